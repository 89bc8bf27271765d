// orvix-sim as the algo broker of the classic algo window: the algo destinations in the
// destination list, a rejected strategy's new order coming back with a reason, and the order id
// confirmation after an algo order is created (limit orders far below the market, so nothing fills).
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "common/DayOrder.h"
#include "protocol/orders/OrderMsgs.h"
#include "protocol/orders/OrderUpdateMsgs.h"
#include "protocol/records/OrderIdMsgs.h"
#include "protocol/records/PropDestMsgs.h"
#include "sim/SimSession.h"

namespace {

class ClassicAlgoSim : public SimWithAnn {
protected:
    void SetUp() override { StartWithAnn("ann secret accounts=A1\n", {"--reject-strategy", "TWAP,SVT"}); }

    bool SendAlgo(const char* dest, const char* strategy, qint32 flags)
    {
        COrderMsg o;
        FillDayOrder(o, QStringLiteral("A1"), QStringLiteral("XYZ"), 'B', 334, 0.01,
                     QStringLiteral("T-%1").arg(QLatin1String(strategy)));
        o.m_Dest = QLatin1String(dest);
        o.m_Strategy = QLatin1String(strategy);
        o.m_OrderFlags = flags;
        return ann.Send(o);
    }
};

TEST_F(ClassicAlgoSim, ListsAnAlgoAndAnEquityRecordForEachAlgoDestination)
{
    CPropDestListRqstMsg rqst;
    rqst.m_Station = QStringLiteral("ann");
    auto reply = ann.Ask<CPropDestListRplyMsg>(rqst);
    ASSERT_TRUE(reply);
    for (const char* name : {"FBCO", "BOFA", "BEST", "ML", "MLEU", "MLASIA", "MLCAN", "LHMS", "NITE", "DTTX", "BAML"}) {
        QString kinds;
        for (const CPropDestItem& item : reply->m_Dests)
            if (item.m_Dest == QLatin1String(name)) {
                EXPECT_EQ(item.m_RealDest, item.m_Dest);
                kinds += QLatin1Char(item.m_Instrument);
            }
        EXPECT_EQ(kinds, "AE") << name;
    }
}

TEST_F(ClassicAlgoSim, RejectsANamedStrategyAndConfirmsTheIdOfACreatedOrder)
{
    ASSERT_TRUE(SendAlgo("FBCO", "TWAP", 0x4000));
    auto refused = ann.Next<COrderMsg>();
    ASSERT_TRUE(refused);
    EXPECT_TRUE(refused->HasRejectReason(MsgRejectReasons::CannotCreate));
    EXPECT_EQ(refused->m_Text, "Strategy TWAP not accepted by FBCO");
    EXPECT_EQ(refused->m_TempId, "T-TWAP");

    ASSERT_TRUE(SendAlgo("FBCO", "VWAP", 0x4000));
    auto created = ann.Next<COrderUpdateMsg>();
    ASSERT_TRUE(created);
    EXPECT_EQ(created->m_OrderFlags & 0x4000, 0x4000);
    auto id = ann.Next<COrderIdMsg>();
    ASSERT_TRUE(id);
    EXPECT_EQ(id->m_RecordId, created->m_RecordId);
    EXPECT_EQ(id->m_Acct, "A1");

    // An order that is no algo order is neither refused for its strategy nor confirmed by id.
    ASSERT_TRUE(SendAlgo("NSDQ", "TWAP", 0));
    auto plain = ann.Next<COrderUpdateMsg>();
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->m_Status, OrderStatus::New);
    EXPECT_TRUE(ann.Quiet());
}

} // namespace
