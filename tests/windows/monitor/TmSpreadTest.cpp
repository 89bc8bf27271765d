// Complex option orders in the list: legs under their expanded parent, the parent's quantities
// from its legs, and the legs following sorts, updates and deletions.
#include <QApplication>
#include <QDate>
#include <gtest/gtest.h>
#include <map>

#include "TmTestUtil.h"
#include "common/AppTestUtil.h"
#include "platform/WallClock.h"
#include "platformgui/Wnd.h"
#include "windows/monitor/TmList.h"

namespace {

class TmSpreadTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CreateTmList(account, host, list);
        list->MoveWindow(0, 0, 900, 400, false);
        const QString today = WallClock::Today().toString(QStringLiteral("yyyyMMdd"));
        // A plain order, a spread parent (batch "B1") with legs of ratio 1 and 2, and another order.
        orders[1] = TmOrder(1, QStringLiteral("ACC1"), QStringLiteral("AAA"));
        orders[2] = Parent(2, QStringLiteral("B1"));
        orders[3] = Leg(3, QStringLiteral("B1"), 1, 10, 0);
        orders[4] = Leg(4, QStringLiteral("B1"), 2, 20, 0);
        orders[5] = TmOrder(5, QStringLiteral("ACC1"), QStringLiteral("ZZZ"));
        for (auto& [id, o] : orders) {
            o.m_OrderTime = today + QStringLiteral("0930%1").arg(id, 2, 10, QLatin1Char('0'));
            list->Store().ApplyOrder(&o);
        }
        list->SetupColumns();
        list->TakeTodayRows();
        for (const auto& [batch, parent] : list->Store().TodaySpreads.parents) list->UpdateSpreadParent(batch, false);
    }

    static COrderUpdateItem Parent(int id, const QString& batch)
    {
        COrderUpdateItem o = TmOrder(id, QStringLiteral("ACC1"), QStringLiteral("SPX"));
        o.m_Instrument = 'O';
        o.m_OrderFlags2 = 0x8;
        o.m_BatchId = batch;
        o.m_Qty = 30;
        o.m_LvsQty = 30;
        return o;
    }
    static COrderUpdateItem Leg(int id, const QString& batch, int ratio, int cum, int lvs)
    {
        COrderUpdateItem o = TmOrder(id, QStringLiteral("ACC1"), QStringLiteral("SPX %1").arg(id));
        o.m_Instrument = 'O';
        o.m_OrderFlags2 = 0x10;
        o.m_BatchId = batch;
        o.m_LegRatioQty = ratio;
        o.m_Qty = 30 * ratio;
        o.m_CumExecQty = cum;
        o.m_LvsQty = lvs;
        return o;
    }
    // The record ids of the rows shown, in list order.
    std::vector<int> Shown() const
    {
        std::vector<int> ids;
        for (int i = 0; i < list->RowCount(); ++i) ids.push_back(list->OrderRowAt(i)->Order->m_RecordId);
        return ids;
    }
    int IndexOf(int recordId) const
    {
        for (int i = 0; i < list->RowCount(); ++i)
            if (list->OrderRowAt(i)->Order->m_RecordId == recordId) return i;
        return -1;
    }

    std::unique_ptr<CAcctItem> account;
    std::map<int, COrderUpdateItem> orders;
    CWnd host;
    std::unique_ptr<CTmList> list;
};

TEST_F(TmSpreadTest, LegsShowOnlyUnderTheirExpandedParent)
{
    // Collapsed: the legs are not rows of the list; the parent's quantities come from its legs.
    EXPECT_EQ(list->RowCount(), 3);
    EXPECT_EQ(IndexOf(3), -1);
    EXPECT_EQ(orders[2].m_CumExecQty, 10); // (10 + 20) / (1 + 2)
    EXPECT_EQ(orders[2].m_LvsQty, 0);

    const int parent = IndexOf(2);
    list->SetItemState(-1, 0, LVIS_SELECTED | LVIS_FOCUSED); // the filled list marked its first row
    list->SetItemState(parent, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    ASSERT_TRUE(list->ToggleSpreadRow(parent));
    ASSERT_EQ(list->RowCount(), 5);
    EXPECT_EQ(IndexOf(3), parent + 1);
    EXPECT_EQ(IndexOf(4), parent + 2);
    EXPECT_FALSE(list->OrderRowAt(parent + 1)->LastLeg);
    EXPECT_TRUE(list->OrderRowAt(parent + 2)->LastLeg);
    // The selection stays on the parent.
    EXPECT_EQ(list->GetNextItem(-1, LVNI_SELECTED), parent);
    // The counts leave the legs out.
    EXPECT_EQ(list->Counts().orders, 3);
    // A plain row does not toggle.
    EXPECT_FALSE(list->ToggleSpreadRow(IndexOf(1)));

    ASSERT_TRUE(list->ToggleSpreadRow(IndexOf(2)));
    EXPECT_EQ(list->RowCount(), 3);
    EXPECT_EQ(IndexOf(4), -1);
}

// The header's totals are of the selected rows, the legs shown under their parent among them.
TEST_F(TmSpreadTest, HeaderTipsTotalSelectedLegsToo)
{
    ASSERT_TRUE(LoadTestLanguage());
    list->SetItemState(-1, 0, LVIS_SELECTED | LVIS_FOCUSED);
    list->SetItemState(IndexOf(2), LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    ASSERT_TRUE(list->ToggleSpreadRow(IndexOf(2)));
    list->SetItemState(-1, 0, LVIS_SELECTED);
    for (int id : {3, 4}) list->SetItemState(IndexOf(id), LVIS_SELECTED, LVIS_SELECTED);
    const int qty = list->Layout().ColumnPosOf(6);
    ASSERT_GE(qty, 0);
    EXPECT_EQ(list->HeaderTipText(qty), QStringLiteral("Total Qty:  90")); // 30 + 60
}

TEST_F(TmSpreadTest, SortingKeepsTheLegsUnderTheirParent)
{
    list->ToggleSpreadRow(IndexOf(2));
    // Symbol descending: ZZZ, SPX, AAA; the legs (whose symbols would sort elsewhere) follow SPX.
    const int sym = list->Layout().ColumnPosOf(TmColumnIds::OrderSym);
    ASSERT_GE(sym, 0);
    list->OnHeaderClick(sym);
    if (Shown().front() != 5) list->OnHeaderClick(sym);
    EXPECT_EQ(Shown(), (std::vector<int>{5, 2, 3, 4, 1}));
    list->OnHeaderClick(sym);
    EXPECT_EQ(Shown(), (std::vector<int>{1, 2, 3, 4, 5}));
}

TEST_F(TmSpreadTest, LegUpdatesAndDeletionsFollowTheParent)
{
    list->ToggleSpreadRow(IndexOf(2));
    COrderUpdateMsg msg;
    // A leg fills further: the parent follows.
    orders[3].m_CumExecQty = 25;
    orders[4].m_CumExecQty = 50;
    msg.m_RecordId = 3;
    list->OnOrderUpdate(msg, &orders[3]);
    EXPECT_EQ(orders[2].m_CumExecQty, 25);
    EXPECT_EQ(list->RowCount(), 5);

    // A new leg of the expanded parent takes its place under it, marked the last.
    orders[6] = Leg(6, QStringLiteral("B1"), 1, 0, 30);
    orders[6].m_OrderTime = orders[3].m_OrderTime;
    msg.m_RecordId = 6;
    list->OnOrderUpdate(msg, &orders[6]);
    ASSERT_EQ(IndexOf(6), IndexOf(2) + 3);
    EXPECT_TRUE(list->OrderRowAt(IndexOf(6))->LastLeg);
    EXPECT_EQ(orders[2].m_LvsQty, 30 / 4);

    // A leg deleted: its row goes and the parent is recomputed from the others.
    msg.m_RecordId = 6;
    msg.m_Action = 'D';
    list->OnOrderUpdate(msg, nullptr);
    EXPECT_EQ(IndexOf(6), -1);
    EXPECT_EQ(orders[2].m_LvsQty, 0);
    EXPECT_TRUE(list->OrderRowAt(IndexOf(4))->LastLeg);

    // The parent deleted: its legs leave the list with it and stay filed for nothing.
    msg.m_RecordId = 2;
    list->OnOrderUpdate(msg, nullptr);
    EXPECT_EQ(list->RowCount(), 2);
    EXPECT_GE(IndexOf(1), 0);
    EXPECT_GE(IndexOf(5), 0);
    EXPECT_TRUE(list->Store().TodaySpreads.parents.empty());
}

TEST_F(TmSpreadTest, LegsWithoutRatiosLeaveTheParentItsOwnQuantities)
{
    orders[7] = Parent(7, QStringLiteral("B2"));
    orders[7].m_CumExecQty = 4;
    orders[7].m_LvsQty = 26;
    orders[8] = Leg(8, QStringLiteral("B2"), 0, 10, 10);
    for (int id : {7, 8}) {
        orders[id].m_OrderTime = orders[2].m_OrderTime;
        COrderUpdateMsg msg;
        msg.m_RecordId = id;
        list->OnOrderUpdate(msg, &orders[id]);
    }
    EXPECT_EQ(orders[7].m_CumExecQty, 4);
    EXPECT_EQ(orders[7].m_LvsQty, 26);
    EXPECT_GE(IndexOf(7), 0);
}

TEST_F(TmSpreadTest, OpenOrdersTabShowsAParentWhileItsLegsWork)
{
    list->SwitchTab(TmTabOpenOrders);
    // Every leg done: the parent's leaves quantity is 0 and it is not an open order.
    EXPECT_EQ(IndexOf(2), -1);
    orders[4].m_LvsQty = 40;
    COrderUpdateMsg msg;
    msg.m_RecordId = 4;
    list->OnOrderUpdate(msg, &orders[4]);
    EXPECT_EQ(orders[2].m_LvsQty, 13);
    EXPECT_GE(IndexOf(2), 0);
}

} // namespace
