#pragma once
// The core's tests against orvix-sim as ann: the workstation's core (SimSession) in a working folder of
// the test's, logged in to an orvix-sim of its own that streams no quotes and sends no pings.
#include <gtest/gtest.h>

#include <QByteArray>

#include "common/CoreTestUtil.h"
#include "common/SimBroker.h"

struct AnnSimTest : SimSession, ::testing::Test {
    TempCwd cwd;
    SimBroker broker;

    void SetUp() override { ASSERT_NO_FATAL_FAILURE(StartAsAnn()); }
    // orvix-sim started with the users (ann, password "secret", among them) on plain low ports, and ann
    // logged in: the login waits for the day's lists, which updates are applied on top of.
    void StartAsAnn(const QByteArray& users = "ANN secret accounts=A1\n")
    {
        ASSERT_TRUE(broker.Start(users, {"--quote-rate", "0", "--ping-ms", "0"}, false, true));
        ASSERT_TRUE(LogIn(broker, QStringLiteral("ann"), "secret")) << broker.sim.StdErr().constData();
    }
};
