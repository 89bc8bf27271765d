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
#include "tests/windows/QuoteSimTest.h"

class NewsFamilySimTest : public QuoteSimTest {
protected:
    // quoteRate: the quotes a second the simulator streams.
    void Start(int quoteRate = 50)
    {
        RegisterNewsFamily(app);
        StartQuoting(quoteRate);
    }
};
