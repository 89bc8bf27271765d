// The order road keeps the last quantity of a new order per symbol while the cache's option
// ("QtyPerSym") is on, and the order windows read it back through the order defaults.
#include <gtest/gtest.h>

#include "common/CoreTestUtil.h"
#include "core/cache/RecordForm.h"
#include "core/global/OrderEntryOps.h"
#include "core/orders/OrderChecker.h"
#include "OrderCheckTestUi.h"
#include "protocol/accounts/AcctMsgs.h"
#include "protocol/orders/OrderMsgs.h"

namespace {

struct LastQtyRoad : OrderRoad<> {
    TempCwd cwd; // the symbol file is written here
    LastQtyRoad() { StoreAccountList(cache(), QStringLiteral("A1")); }
    QString Send(const char* sym, int qty, int reason = MsgReasons::Create)
    {
        COrderMsg msg;
        msg.AddMsgReason(reason);
        msg.m_Acct = "A1";
        msg.m_Sym = sym;
        msg.m_Side = 'B';
        msg.m_Qty = qty;
        msg.m_PriceType = 5;
        msg.m_LmtPrice = 10;
        msg.m_Tif = 'D';
        msg.m_Dest = "NSDQ";
        msg.m_RecordId = reason == MsgReasons::Create ? 0 : 55;
        return checker.CheckAndSendOrder(msg, nullptr, &window);
    }
    qint32 Last(const QString& sym) const { return static_cast<const COrderEntryOps&>(g).GetSymbolLastQty(sym); }
};

} // namespace

TEST(LastOrderQty, TheRoadKeepsANewOrdersQuantityWhileTheOptionIsOn)
{
    struct {
        const char* what;
        bool option;
        const char* sym;
        int qty;
        int reason;
        qint32 expected; // the symbol's last quantity afterwards
    } cases[] = {
        {"option off", false, "IBM", 300, MsgReasons::Create, 0},
        {"new order", true, "IBM", 300, MsgReasons::Create, 300},
        {"no quantity", true, "IBM", 0, MsgReasons::Create, 0},
        {"a replace", true, "IBM", 700, MsgReasons::Replace, 0},
        {"a cancel", true, "IBM", 700, MsgReasons::Cancel, 0},
    };
    for (const auto& c : cases) {
        LastQtyRoad t;
        t.cache().m_fileOptions.lastOrderQty = c.option;
        t.Send(c.sym, c.qty, c.reason);
        EXPECT_EQ(t.Last(QString::fromLatin1(c.sym)), c.expected) << c.what;
    }
}

TEST(LastOrderQty, ALaterOrderReplacesTheQuantityAndTheFileKeepsIt)
{
    LastQtyRoad t;
    t.cache().m_fileOptions.lastOrderQty = true;
    EXPECT_FALSE(t.Send("IBM", 300).isEmpty());
    EXPECT_FALSE(t.Send("MSFT", 50).isEmpty());
    EXPECT_FALSE(t.Send("IBM", 1200).isEmpty());
    EXPECT_EQ(t.sink.sent.size(), 3);
    EXPECT_EQ(t.Last("IBM"), 1200);
    EXPECT_EQ(t.Last("MSFT"), 50);
    EXPECT_EQ(t.Last("AAPL"), 0) << "no order sent for it";
    // The next run reads the quantities back.
    t.cache().LoadSymInfo();
    EXPECT_EQ(t.Last("IBM"), 1200);
    EXPECT_EQ(t.Last("MSFT"), 50);
}
