// The position record: its totals, the server values it keeps, its copies and messages.
#include <gtest/gtest.h>

#include "common/CoreTestUtil.h"
#include "core/trading/PositionItemEx.h"

namespace {

// The numbers hang together, so totals can be checked by hand: 100 + 50 - 30 = 120 held at a cost
// of 12000 is an average of 100, and the day cost is 3300 - 5000 = -1700.
CPositionItem PositionItemEntry()
{
    CPositionItem p;
    FillPosition(p, "ACC1", "IBM", 100, 50, 30);
    p.m_TicketsBot = 2;
    p.m_TicketsSld = 1;
    p.m_DollarsBot = 5000;
    p.m_DollarsSld = 3300;
    p.m_Real = 12.5;
    p.m_PositionCost = -12000;
    p.m_DayPositionCost = -1700;
    p.m_DollarsSldLong = 3300;
    p.m_SharesSldLong = 30;
    p.m_MarginReq = 600;
    p.m_MarginRelease = 40;
    p.m_ClosePrice = 99.5;
    p.m_LocateBroker = "LB";
    return p;
}

} // namespace

// The average is minus the cost over the position: 12000 / 120 = 100 when long, and 5000 over 50
// short gives 100 as well, so the price stays positive either way. With no shares the average must
// be 0 even when there are dollars, such as the 250 sold in the third row.
TEST(PositionItem, TotalsTable)
{
    struct Row {
        int opening, bot, sld;
        double cost, dollarsBot, dollarsSld;
        int dayNet, position, shares;
        double avg, avgBuy, avgSell;
    } rows[] = {
        {100, 50, 30, -12000, 5000, 3000, 20, 120, 80, 100, 100, 100},
        {0, 10, 10, 500, 1000, 1050, 0, 0, 20, 0, 100, 105},  // flat: no average cost
        {-50, 0, 0, 5000, 0, 250, 0, -50, 0, 100, 0, 0},      // no shares sold: no sell average
        {0, 0, 40, 4000, 0, 4000, -40, -40, 40, 100, 0, 100}, // short today
    };
    for (const Row& r : rows) {
        CPositionItem wire;
        wire.m_OpeningPosition = r.opening;
        wire.m_SharesBot = r.bot;
        wire.m_SharesSld = r.sld;
        wire.m_PositionCost = r.cost;
        wire.m_DollarsBot = r.dollarsBot;
        wire.m_DollarsSld = r.dollarsSld;
        const CPositionItemEx p(wire);
        EXPECT_TRUE(p.m_totalsComputed);
        EXPECT_EQ(p.m_dayNet, r.dayNet) << r.opening << ' ' << r.bot << ' ' << r.sld;
        EXPECT_EQ(p.m_position, r.position);
        EXPECT_EQ(p.m_totalShares, r.shares);
        EXPECT_DOUBLE_EQ(p.AvgPrice(), r.avg);
        EXPECT_DOUBLE_EQ(p.m_avgBot, r.avgBuy);
        EXPECT_DOUBLE_EQ(p.m_avgSld, r.avgSell);
    }
}

// Building the item from a wire record also saves a second set of the money in the Native fields.
// Restoring copies that set back over the live values, whatever was done to them since.
TEST(PositionItem, ServerValuesSavedAndRestored)
{
    CPositionItemEx p(PositionItemEntry());
    EXPECT_DOUBLE_EQ(p.m_NativePositionCost, -12000);
    EXPECT_DOUBLE_EQ(p.m_NativeMarginRelease, 40);
    p.m_PositionCost = -24000;
    p.m_Real = 25;
    p.m_MarginReq = 1;
    p.RestoreServerValues();
    EXPECT_DOUBLE_EQ(p.m_PositionCost, -12000);
    EXPECT_DOUBLE_EQ(p.m_Real, 12.5);
    EXPECT_DOUBLE_EQ(p.m_MarginReq, 600);

    CPositionMsg update;
    update.m_Real = 7;
    update.m_DollarsBot = 8;
    // The saved set is replaced as a whole: this message leaves the position cost at 0, so the
    // earlier -12000 is gone.
    p.SaveServerValues(update);
    EXPECT_DOUBLE_EQ(p.m_NativeReal, 7);
    EXPECT_DOUBLE_EQ(p.m_NativeDollarsBot, 8);
    EXPECT_DOUBLE_EQ(p.m_NativePositionCost, 0);
}

TEST(PositionItem, MessageLiveOrSavedDiffersOnlyInMoney)
{
    CPositionItemEx p(PositionItemEntry());
    p.m_Real *= 2;
    p.m_DollarsBot *= 2;
    p.m_DollarsSld *= 2;
    p.m_DollarsSldLong *= 2;
    p.m_PositionCost *= 2;
    p.m_DayPositionCost *= 2;
    p.m_MarginReq *= 2;
    p.m_MarginRelease *= 2;
    CPositionMsg live, saved;
    p.ToPositionMsg(live, false);
    p.ToPositionMsg(saved, true);
    EXPECT_DOUBLE_EQ(live.m_PositionCost, -24000);
    EXPECT_DOUBLE_EQ(saved.m_PositionCost, -12000);
    EXPECT_DOUBLE_EQ(saved.m_Real, 12.5);
    EXPECT_DOUBLE_EQ(saved.m_MarginRelease, 40);
    // With the money of one taken into the other, the two are alike.
    live.m_Real = saved.m_Real;
    live.m_DollarsBot = saved.m_DollarsBot;
    live.m_DollarsSld = saved.m_DollarsSld;
    live.m_DollarsSldLong = saved.m_DollarsSldLong;
    live.m_DollarsSldShort = saved.m_DollarsSldShort;
    live.m_PositionCost = saved.m_PositionCost;
    live.m_DayPositionCost = saved.m_DayPositionCost;
    live.m_MarginReq = saved.m_MarginReq;
    live.m_MarginRelease = saved.m_MarginRelease;
    // Comparing the encoded bytes catches a difference in any field that is sent, which checks of
    // single fields could miss.
    QByteArray a, b;
    live.Encode(a);
    saved.Encode(b);
    EXPECT_EQ(a, b);
    EXPECT_EQ(saved.m_Sym, QStringLiteral("IBM"));
    EXPECT_EQ(saved.m_LocateBroker, QStringLiteral("LB"));
    EXPECT_EQ(saved.m_OpeningPosition, 100);
}

TEST(PositionItem, CopyIsFullButNotFiled)
{
    CPositionItemEx p(PositionItemEntry());
    p.m_Unreal = 33;
    p.m_Fees = -2;
    p.m_share = 12;
    p.m_exFlags = CPositionItemEx::SpreadLeg;
    p.m_valuation = 4;
    // This only has to be non-null, so that the copy can be seen to drop it; the test never
    // follows the pointer.
    p.m_symbolTotal = reinterpret_cast<CItemInfo*>(&p);
    const CPositionItemEx copy(p);
    EXPECT_EQ(copy.m_Sym, p.m_Sym);
    EXPECT_EQ(copy.m_position, 120);
    EXPECT_DOUBLE_EQ(copy.m_Unreal, 33);
    EXPECT_DOUBLE_EQ(copy.m_Fees, -2);
    EXPECT_DOUBLE_EQ(copy.m_NativePositionCost, -12000);
    EXPECT_DOUBLE_EQ(copy.m_share, 12);
    EXPECT_EQ(copy.m_exFlags, CPositionItemEx::SpreadLeg);
    // The copy has no symbol total and a valuation of -1, as it is not filed where its source is.
    // Share, flags and saved values do come along.
    EXPECT_EQ(copy.m_symbolTotal, nullptr);
    EXPECT_EQ(copy.m_valuation, -1);
}

TEST(PositionItem, ResetAndWireCopy)
{
    CPositionItemEx p(PositionItemEntry());
    p.m_Delta = 5;
    p.Reset();
    EXPECT_FALSE(p.m_totalsComputed);
    EXPECT_EQ(p.m_position, 0);
    EXPECT_DOUBLE_EQ(p.m_Delta, 0);
    EXPECT_DOUBLE_EQ(p.m_NativeReal, 0);
    EXPECT_TRUE(p.m_Sym.isEmpty());
    // Reset goes back to the defaults, which for the instrument is 'E' and not zero.
    EXPECT_EQ(p.m_Instrument, 'E');

    CPositionItemEx q(PositionItemEntry());
    q.m_Delta = 5;
    CPositionItem other = PositionItemEntry();
    other.m_Sym = "MSFT";
    other.m_Real = 1;
    // The saved values are not part of this copy: the new Real of 1 sits beside the old saved 12.5
    // until the server values are saved or restored.
    q.CopyWireFields(other);
    EXPECT_EQ(q.m_Sym, QStringLiteral("MSFT"));
    EXPECT_DOUBLE_EQ(q.m_Real, 1);
    EXPECT_DOUBLE_EQ(q.m_NativeReal, 12.5); // saved values stay
    EXPECT_DOUBLE_EQ(q.m_Delta, 5);
}

TEST(PositionItem, RefreshTakesTheServerValues)
{
    CPositionItem wire = PositionItemEntry();
    wire.m_Instrument = 'O';
    CPositionItemEx p(wire);
    // An account pass took the money per contract (x100).
    p.m_PositionCost *= 100;
    p.m_DollarsBot *= 100;
    // The averages are worked out from the saved values, 12000 / 120 and 5000 / 50, both 100.
    // Taken from the live money, now a hundredfold, they would come out at 10000.
    p.Refresh();
    EXPECT_DOUBLE_EQ(p.AvgPrice(), 100);
    EXPECT_DOUBLE_EQ(p.m_avgBot, 100);
    EXPECT_DOUBLE_EQ(p.m_PositionCost, -1200000); // the live values stay
}
