#pragma once
// The quote windows' tests against orvix-sim start alike: user DEMO logged in with the account DEMO1,
// the simulator streaming quotes, the program's quote connection up.
#include <QString>
#include <gtest/gtest.h>

#include "common/AppTestUtil.h"
#include "common/TestWait.h"
#include "common/WindowFrames.h"
#include "core/global/Global.h"

class QuoteSimTest : public SimAppTest {
protected:
    // quoteRate: the quotes a second the simulator streams.
    void StartQuoting(int quoteRate)
    {
        ASSERT_NO_FATAL_FAILURE(StartDemo("accounts=DEMO1", {"--quote-rate", QString::number(quoteRate)}));
        if (IsSkipped()) return;
        ASSERT_TRUE(WaitFor([] { return !Global().m_quoteConns.isEmpty(); }, 10000));
    }
};
