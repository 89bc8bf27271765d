#pragma once
// The whole desk in process: every window family registered as the program registers them, logged in
// to orvix-sim as DEMO and started up.
#include <QByteArray>
#include <gtest/gtest.h>

#include "common/AppTestUtil.h"
#include "core/global/Global.h"

void RegisterWindowFamilies(CBaseApp& app);

class DeskSimTest : public SimAppTest {
protected:
    // The users-file words after DEMO's password and the sim's quotes a second; a test goes on only when
    // it is not skipped.
    void StartDesk(const char* quoteRate, const QByteArray& words = "accounts=DEMO1")
    {
        RegisterWindowFamilies(app);
        ASSERT_NO_FATAL_FAILURE(StartDemo(words, {"--quote-rate", quoteRate}));
        if (IsSkipped()) return;
        ASSERT_TRUE(WaitStartedUp());
    }
    // Manager mode on or off; the test's end turns it off.
    static void ManagerMode(bool on) { Global().m_cmdInfo.m_bMgr = on; }
    void TearDown() override
    {
        ManagerMode(false);
        SimAppTest::TearDown();
    }
};
