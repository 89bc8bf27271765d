#pragma once
// The order-entry windows' start against orvix-sim: the family registered, DEMO logged in with the
// users-file words given, and the account DEMO1 and a quote link there before a window opens.
#include <QByteArray>
#include <QStringList>

#include "common/AppTestUtil.h"
#include "common/TestWait.h"
#include "core/cache/BaseCache.h"
#include "core/global/Global.h"
#include "windows/orderentry/OrderEntryFamily.h"

class OrderEntrySimTest : public SimAppTest {
protected:
    // A test goes on only when it is not skipped.
    void StartOrderEntry(const QByteArray& words, const QStringList& simOptions, CWindowHost* host = nullptr)
    {
        RegisterOrderEntryFamily(app);
        ASSERT_NO_FATAL_FAILURE(StartDemo(words, simOptions, host));
        if (IsSkipped()) return;
        ASSERT_TRUE(WaitFor([] { return Global().GetCache().FindAccount(u"DEMO1") != nullptr; }, 10000));
        ASSERT_TRUE(WaitFor([] { return !Global().m_quoteConns.isEmpty(); }, 10000));
    }
};
