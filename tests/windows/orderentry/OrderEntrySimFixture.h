#pragma once
// The order-entry windows' start against orvix-sim: the family registered, DEMO logged in with the
// users-file words given, and the account DEMO1 and a quote link there before a window opens.
#include <QByteArray>
#include <QString>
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
    // A hot key that loads its order and sends it: 100 of symbol at price, to NSDQ for DEMO1.
    static CHotKeyRow SendKey(int id, int key, int action, const QString& price,
                              const QString& symbol = QStringLiteral("IBM"))
    {
        CHotKeyRow row = SpecialHotKey(id, key, 0, action);
        row.Type = CHotKeyRow::TypeOrder;
        row.Mode = CHotKeyRow::ModeLoadAndGo;
        row.Symbol = symbol;
        row.Quantity = 100;
        row.Price = price;
        row.Destination = QStringLiteral("NSDQ");
        row.Account = QStringLiteral("DEMO1");
        return row;
    }
};
