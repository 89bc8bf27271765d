#pragma once
// A workstation logged in to orvix-sim, which streams its quotes at 20 a second, and the automation
// server of the test (a class of its own that watches what the cache hands it) as its automation
// host, its registrations going to the global outlet. Tests skip without a session bus.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <memory>

#include "AxBusClient.h"
#include "app/shell/MainFrame.h"
#include "automation/AxRegTable.h"
#include "automation/AxServer.h"
#include "common/AppTestUtil.h"
#include "common/SimBroker.h"
#include "common/TestWait.h"
#include "core/global/Global.h"

template <class Server> class AxQuoteSimFixture : public SimAppTest {
protected:
    // Logged in, the quote image in.
    void StartQuoting(const QByteArray& users, const QStringList& more = {})
    {
        ASSERT_NO_FATAL_FAILURE(
            StartApp(users, QStringList{"--quote-rate", "20"} + more, QStringLiteral("DEMO"), "secret12", 500));
        if (IsSkipped()) return;
        if (!HaveSessionBus()) GTEST_SKIP() << "no session bus";
        ASSERT_TRUE(WaitLoggedIn()) << broker.sim.StdErr().constData();
        ASSERT_TRUE(WaitFor([&] { return frame->m_quoteImage == 609; }, 10000));
    }
    void StartServer()
    {
        server = std::make_unique<Server>(QDBusConnection::sessionBus(), AxTestService());
        QString error;
        ASSERT_TRUE(server->Start(&error)) << error.toStdString();
        server->RegTable().SetOutlet(&outlet);
        Global().SetAutomationHost(server.get());
    }
    void TearDown() override
    {
        Global().SetAutomationHost(nullptr);
        server.reset();
        SimAppTest::TearDown();
    }

    CAxGlobalOutlet outlet;
    std::unique_ptr<Server> server;
};
