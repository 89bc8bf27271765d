#pragma once
// The news family's windows against orvix-sim: the program logged in with the account DEMO1 and its
// quote connection up.
#include <gtest/gtest.h>

#include "app/shell/BaseApp.h"
#include "common/AppTestUtil.h"
#include "common/SimBroker.h"
#include "common/TestWait.h"
#include "core/global/Global.h"
#include "windows/news/NewsFamily.h"

class NewsFamilySimTest : public SimAppTest {
protected:
    // quoteRate: the quotes a second the simulator streams.
    void Start(const char* quoteRate = "50")
    {
        RegisterNewsFamily(app);
        ASSERT_NO_FATAL_FAILURE(StartDemo("accounts=DEMO1", {"--quote-rate", quoteRate}));
        if (IsSkipped()) return;
        ASSERT_TRUE(WaitFor([] { return !Global().m_quoteConns.isEmpty(); }, 10000));
    }
};
