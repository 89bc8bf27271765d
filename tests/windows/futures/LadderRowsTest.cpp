// The futures ladder's model: scaled prices, rows around the last price, re-centring, contracts
// without a tick, market-by-price levels with their totals, and working orders on their rows.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "LadderTestUtil.h"
#include "platform/WireFormat.h"
#include "protocol/orders/OrderMsgs.h"
#include "windows/futures/DomePrices.h"

namespace {

// Tests the ladder's model without a grid, from the scaling of prices to integers up to the orders
// shown on a row. Prices are scaled by the contract's decimals, and the scaled value is what
// identifies a row. The last trade, the levels and the orders come in through LadderFixture; a
// rebuild or re-centre then makes the rows, highest price first, below a header at row 0. Levels
// reach their rows in RebuildLevelRows, while an order goes to its row as the update is taken, or
// waits until a row for its price exists.
struct ScaleCase {
    double price;
    int decimals;
    qint32 scaled;
};

class LadderScale : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(LadderScale, PriceToScaledInt)
{
    const ScaleCase c = GetParam();
    EXPECT_EQ(PriceToScaledInt(c.price, c.decimals), c.scaled) << c.price << " at " << c.decimals;
}

// The cases cover truncation towards zero on both sides and saturation: 1e12 at two decimals is
// far beyond 32 bits and gives the largest qint32, -1e12 the smallest. The smallest is written as
// a subtraction because 2147483648 does not fit an int literal.
INSTANTIATE_TEST_SUITE_P(Prices, LadderScale,
                         ::testing::Values(ScaleCase{1.15, 2, 115},      // just below 115 without the bias
                                           ScaleCase{1234.6, 0, 1234},   // truncated, not rounded
                                           ScaleCase{0.3, 1, 3},
                                           ScaleCase{101.125, 3, 101125},
                                           ScaleCase{-1.15, 2, -115},    // a spread price keeps its tick
                                           ScaleCase{-0.3, 1, -3},
                                           ScaleCase{-2.07, 2, -207},
                                           ScaleCase{-1234.6, 0, -1234},
                                           ScaleCase{0, 2, 0},
                                           ScaleCase{1e12, 2, 2147483647},
                                           ScaleCase{-1e12, 2, -2147483647 - 1}),
                         [](const auto& info) {
                             // Test names may hold just letters, digits and underscores, so the
                             // sign and the point are spelled out: -1.15 at two decimals becomes
                             // Minus1p15At2. The decimals are part of the name, as names must also
                             // be unique.
                             const QByteArray price = Wire::FormatDouble(info.param.price, 6);
                             std::string name;
                             for (const char* p = price.constData(); *p; ++p)
                                 name += *p == '-' ? "Minus" : *p == '.' ? "p" : *p == '+' ? "" : std::string(1, *p);
                             return name + "At" + std::to_string(info.param.decimals);
                         });

// Down means towards minus infinity, not towards zero. The remainder of -113 by 5 is -3 in C++, so
// subtracting it would give -110, the answer for up. A price already on the grid stays where it is
// in both directions.
TEST(LadderScale, AlignsDownAndUpOnBothSidesOfZero)
{
    EXPECT_EQ(DomePrices::AlignDown(113, 5), 110);
    EXPECT_EQ(DomePrices::AlignUp(113, 5), 115);
    EXPECT_EQ(DomePrices::AlignDown(-113, 5), -115);
    EXPECT_EQ(DomePrices::AlignUp(-113, 5), -110);
    EXPECT_EQ(DomePrices::AlignDown(-115, 5), -115);
    EXPECT_EQ(DomePrices::AlignUp(-115, 5), -115);
}

TEST(LadderRows, AddPriceRowRefusesAPriceTwice)
{
    LadderFixture f;
    // The first price gets row 1 because row 0 is the header. A price that already has a row is
    // refused with -1, so that a scaled price leads to a single row.
    EXPECT_EQ(f.ladder.AddPriceRow(100.0), 1);
    EXPECT_EQ(f.ladder.AddPriceRow(100.0), -1);
    // Inserting at row 1 pushes 100.00 down to row 2; row numbers held from before an insertion
    // are out of date.
    EXPECT_EQ(f.ladder.AddPriceRow(100.25, 1), 1);
    EXPECT_EQ(f.ladder.FindPriceRow(10000), 2);
    EXPECT_EQ(f.ladder.FindPriceRow(10025), 1);
    EXPECT_EQ(f.ladder.FindPriceRow(9975), -1);
}

TEST(LadderRows, RecenterAndExtendWithoutRowsDoNothing)
{
    LadderFixture f;
    // With no price row there is nothing to step from, so both calls must leave the ladder empty
    // instead of making up a price.
    f.ladder.Recenter(20);
    f.ladder.ExtendRowsDown(20, false);
    EXPECT_EQ(f.ladder.DataRowCount(), 0);
}

TEST(LadderRows, RowsAroundTheLastPrice)
{
    LadderFixture f;
    f.SetLast(100.00);
    // A window of 10 puts the last price fifth from the top, 10 / 2 - 1 = 4 rows below it. The
    // same count holds for the other window sizes here: 2 rows above for 6 and 3 for 8.
    f.ladder.RebuildLadder(10);
    // Four rows above the last trade, and rows below until the window is full and one more.
    EXPECT_EQ(f.Prices(), (std::vector<qint32>{10100, 10075, 10050, 10025, 10000, 9975, 9950, 9925, 9900, 9875,
                                               9850}));
    EXPECT_EQ(f.ladder.TopRow(), 1);
    EXPECT_EQ(f.ladder.FindPriceRow(10000), 5);
}

TEST(LadderRows, RecentreOnANewLastScrollsAndAddsRows)
{
    LadderFixture f;
    f.SetLast(100.00);
    f.ladder.RebuildLadder(10);
    f.SetLast(97.00);
    // 97.00 lies below the lowest row, 98.50, so its row has to be added before Recenter can find
    // it to centre on.
    f.ladder.EnsureLastPriceRow();
    const int top = f.ladder.Recenter(10);
    const int centre = f.ladder.FindPriceRow(9700);
    ASSERT_GT(centre, 0);
    EXPECT_EQ(centre - top, 4);
    // RowCount includes the header, and the rows must fill the window of 10 from the top row and
    // go one beyond.
    EXPECT_GE(f.ladder.RowCount(), top + 10 + 1);
    // Highest first; below the new last one row per tick.
    const auto prices = f.Prices();
    for (size_t i = 1; i < prices.size(); ++i) EXPECT_GT(prices[i - 1], prices[i]) << i;
    EXPECT_EQ(f.ladder.RowPrice(centre + 1), 9675);
}

TEST(LadderRows, AnOffGridLastAlignsRowsAboveDownAndRowsBelowUp)
{
    LadderFixture f(2, 0.25);
    f.SetLast(100.10);
    // 10010 aligned down is 10000, and stepping up from there gives 10025 and 10050. Aligned up it
    // is 10025, and stepping down gives 10000, 9975 and so on. Aligning the other way round would
    // leave out the ticks next to the last price.
    f.ladder.RebuildLadder(6);
    // Above: from 100.00 up; below: from 100.25 down.
    EXPECT_EQ(f.Prices(), (std::vector<qint32>{10050, 10025, 10010, 10000, 9975, 9950, 9925}));
}

TEST(LadderRows, NegativeSpreadPricesStayOnTheTickGrid)
{
    LadderFixture f(2, 0.05);
    f.SetLast(-1.13); // a spread's last trade centres the ladder
    // Adds the centre row by hand in place of RebuildLadder, and Recenter fills in both sides.
    // -113 aligned down is -115, so the rows above start at -110; aligned up it is -110, so those
    // below start at -115.
    f.ladder.AddPriceRow(-1.13);
    f.ladder.Recenter(6);
    EXPECT_EQ(f.Prices(), (std::vector<qint32>{-105, -110, -113, -115, -120, -125, -130}));
}

TEST(LadderRows, AContractWithoutATickGetsOnlyTheRowsOfItsKnownPrices)
{
    // At two decimals 0.001 scales to 0. A step of zero or less would never get to the end of the
    // window, so no rows are filled in for such ticks.
    for (double tick : {0.0, -1.0, 0.001}) { // none, nonsense, finer than the two decimals
        LadderFixture f(2, tick);
        f.SetLast(100.00);
        f.ladder.RebuildLadder(40); // terminates
        EXPECT_EQ(f.Prices(), (std::vector<qint32>{10000})) << tick;
        f.ladder.SetLevel(true, 0, true, 99.50, 4);
        f.ladder.SetLevel(false, 0, true, 100.50, 6);
        f.ladder.RebuildLevelRows();
        // The two levels lie outside the single row at 10000, yet they have rows in the end:
        // without a tick, known prices are all the ladder can show. Neither of these calls may add
        // any other.
        f.ladder.Recenter(40);
        f.ladder.ExtendRowsDown(40, false);
        EXPECT_EQ(f.Prices(), (std::vector<qint32>{10050, 10000, 9950})) << tick;
        EXPECT_EQ(f.ladder.BestAskRow(), 1);
        EXPECT_EQ(f.ladder.BestBidRow(), 3);
    }
}

TEST(LadderRows, ExtendRowsDownFillsTheWindow)
{
    LadderFixture f;
    f.ladder.AddPriceRow(100.00);
    // Goes down from the lowest row by the tick, 25 in scaled units, and counts the rows already
    // there: five rows in all, not five more.
    f.ladder.ExtendRowsDown(5, true);
    EXPECT_EQ(f.Prices(), (std::vector<qint32>{10000, 9975, 9950, 9925, 9900}));
    f.ladder.ExtendRowsDown(5, false); // one more row with the header hidden
    EXPECT_EQ(f.ladder.DataRowCount(), 6);
}

TEST(LadderRows, WithoutALastTheInsideMarketIsCentred)
{
    struct Case {
        std::optional<double> bid, ask;
        qint32 centre;
    };
    // With both sides the middle is (9975 + 10050) / 2 = 10012.5, which comes down to the row at
    // 10000. With one side, that side's price is the centre.
    for (const Case& c : {Case{99.75, 100.50, 10000}, Case{99.75, std::nullopt, 9975}, Case{std::nullopt, 100.5, 10050}}) {
        LadderFixture f;
        // The step of 0.25 is exact in binary, so the loop ends on 98.0 without drift and adds
        // each tick once.
        for (double p = 102.0; p >= 98.0; p -= 0.25) f.ladder.AddPriceRow(p);
        if (c.bid) f.ladder.SetLevel(true, 0, true, *c.bid, 1);
        if (c.ask) f.ladder.SetLevel(false, 0, true, *c.ask, 1);
        // Recenter takes the inside market from the levels themselves, as RebuildLevelRows has not
        // been called here.
        const int top = f.ladder.Recenter(8);
        EXPECT_EQ(f.ladder.RowPrice(top + 3), c.centre);
    }
}

TEST(LadderLevels, TotalsAndBestRows)
{
    LadderFixture f;
    f.SetLast(100.00);
    f.ladder.RebuildLadder(20);
    f.ladder.SetLevel(true, 0, true, 99.75, 5);
    f.ladder.SetLevel(true, 1, true, 99.50, 7);
    f.ladder.SetLevel(true, 2, true, 99.25, 3);
    f.ladder.SetLevel(false, 0, true, 100.25, 2);
    f.ladder.SetLevel(false, 1, true, 100.50, 9);
    f.ladder.RebuildLevelRows();
    struct Expect {
        bool bid;
        qint32 price, size, cumulative;
    };
    // The cumulative size grows away from the best price on each side by itself: 5, then 5 + 7 =
    // 12, then 12 + 3 = 15 for the bids.
    for (const Expect& e : {Expect{true, 9975, 5, 5}, Expect{true, 9950, 7, 12}, Expect{true, 9925, 3, 15},
                            Expect{false, 10025, 2, 2}, Expect{false, 10050, 9, 11}}) {
        const CDomeInfo* level = f.ladder.LevelAtRow(e.bid, f.ladder.FindPriceRow(e.price));
        ASSERT_NE(level, nullptr) << e.price;
        EXPECT_EQ(level->m_nSize, e.size);
        EXPECT_EQ(level->m_nCumulative, e.cumulative);
    }
    EXPECT_EQ(f.ladder.BestBidRow(), f.ladder.FindPriceRow(9975));
    EXPECT_EQ(f.ladder.BestAskRow(), f.ladder.FindPriceRow(10025));
    EXPECT_EQ(f.ladder.LevelAtRow(true, f.ladder.FindPriceRow(10000)), nullptr);

    // A level update that clears a side's level: the next rebuild shows no size there.
    f.ladder.SetLevel(true, 1, false, 0, 0);
    f.ladder.RebuildLevelRows();
    EXPECT_EQ(f.ladder.LevelAtRow(true, f.ladder.FindPriceRow(9950)), nullptr);
    // The total skips the cleared level and becomes 5 + 3 = 8; the third level keeps its own place
    // and price.
    EXPECT_EQ(f.ladder.LevelAtRow(true, f.ladder.FindPriceRow(9925))->m_nCumulative, 8);
}

TEST(LadderLevels, LevelsInsideTheRangeGetRowsAndOthersWait)
{
    LadderFixture f(2, 0.25);
    f.ladder.AddPriceRow(101.00);
    f.ladder.AddPriceRow(99.00);
    f.ladder.SetLevel(true, 0, true, 99.60, 1);  // off the grid, inside
    f.ladder.SetLevel(false, 0, true, 105.00, 1); // outside
    // The rows reach from 99.00 to 101.00. A level between them gets its row even off the tick
    // grid, while 105.00 would tear a gap into the ladder and waits. Without a row for the best
    // ask, BestAskRow is -1 although the level is set.
    f.ladder.RebuildLevelRows();
    EXPECT_EQ(f.Prices(), (std::vector<qint32>{10100, 9960, 9900}));
    EXPECT_EQ(f.ladder.BestAskRow(), -1);
}

TEST(LadderLevels, TotalSizeToLevel)
{
    LadderFixture f;
    EXPECT_EQ(f.ladder.TotalSizeToLevel(3, true), 0);
    f.ladder.SetSizeByLevel(true, 0, true, 4);
    f.ladder.SetSizeByLevel(true, 1, true, 6);
    f.ladder.SetSizeByLevel(true, 2, true, 1);
    EXPECT_EQ(f.ladder.TotalSizeToLevel(0, true), 4);
    // The given level is included, 4 + 6 = 10, and the two sides are kept apart. A cleared level
    // counts as nothing, which leaves 6 + 1 = 7 below.
    EXPECT_EQ(f.ladder.TotalSizeToLevel(1, true), 10);
    EXPECT_EQ(f.ladder.TotalSizeToLevel(1, false), 0);
    f.ladder.SetSizeByLevel(true, 0, false, 0);
    EXPECT_EQ(f.ladder.TotalSizeToLevel(2, true), 7);
}

TEST(LadderOrders, OrdersGoOnTheRowsOfTheirDisplayPrices)
{
    LadderFixture f;
    f.SetLast(100.00);
    // A market to limit order has no price of its own and is shown at the quote, so bid and ask
    // must be set before the orders arrive.
    f.quote.m_BidPrice = 99.75;
    f.quote.m_AskPrice = 100.25;
    f.ladder.RebuildLadder(10);
    f.ladder.TakeOrderUpdate('A', f.Order(1, 'B', 3, 99.50));
    f.ladder.TakeOrderUpdate('A', f.Order(2, 'S', 2, 100.50, 100.75)); // the stop is shown
    f.ladder.TakeOrderUpdate('A', f.Order(3, 'B', 4, 0, 0, 15));        // market to limit: the ask
    f.ladder.TakeOrderUpdate('A', f.Order(4, 'B', 5, 0, 0, 1));         // market: unpriced
    f.ladder.TakeOrderUpdate('A', f.Order(5, 'T', 6, 0, 0, 1));
    COrderUpdateItem& other = f.Order(6, 'B', 1, 100.00);
    // An order for another symbol has to be ignored, though 100.00 has a row here.
    other.m_Sym = QStringLiteral("NQZ6");
    f.ladder.TakeOrderUpdate('A', other);

    EXPECT_TRUE(f.ladder.RowOrders(f.ladder.FindPriceRow(9950)).contains(1));
    EXPECT_TRUE(f.ladder.RowOrders(f.ladder.FindPriceRow(10075)).contains(2));
    EXPECT_TRUE(f.ladder.RowOrders(f.ladder.FindPriceRow(10025)).contains(3));
    EXPECT_TRUE(f.ladder.UnpricedBuys().contains(4));
    EXPECT_TRUE(f.ladder.UnpricedSells().contains(5));
    EXPECT_TRUE(f.ladder.RowOrders(f.ladder.FindPriceRow(10000)).isEmpty());

    // A change to another price moves the order; a delete removes it.
    f.orders[0].m_LmtPrice = 99.25;
    f.ladder.TakeOrderUpdate('C', f.orders[0]);
    EXPECT_FALSE(f.ladder.RowOrders(f.ladder.FindPriceRow(9950)).contains(1));
    EXPECT_TRUE(f.ladder.RowOrders(f.ladder.FindPriceRow(9925)).contains(1));
    f.ladder.TakeOrderUpdate('D', f.orders[3]);
    EXPECT_FALSE(f.ladder.UnpricedBuys().contains(4));
}

TEST(LadderOrders, AnOrderWithoutARowWaitsForOne)
{
    LadderFixture f;
    f.SetLast(100.00);
    f.ladder.RebuildLadder(4);
    f.ladder.TakeOrderUpdate('A', f.Order(1, 'B', 3, 90.00)); // below the ladder
    f.ladder.TakeOrderUpdate('A', f.Order(2, 'S', 1, 100.10)); // inside, off the grid
    // A window of 4 gives rows from 100.25 down to 99.25. Within them the order at 100.10 gets a
    // row of its own; the one at 90.00 gets none, but must be kept.
    f.ladder.EnsureOrderPriceRows();
    // Sorting moves rows, so the row of 10010 is looked up after it.
    f.ladder.SortLadderRows();
    EXPECT_EQ(f.ladder.FindPriceRow(9000), -1);
    const int row = f.ladder.FindPriceRow(10010);
    ASSERT_GT(row, 0);
    EXPECT_TRUE(f.ladder.RowOrders(row).contains(2));
    // The row of the far order comes with a later re-centre on its price.
    f.SetLast(90.00);
    f.ladder.EnsureLastPriceRow();
    f.ladder.Recenter(4);
    EXPECT_TRUE(f.ladder.RowOrders(f.ladder.FindPriceRow(9000)).contains(1));
}

TEST(LadderOrders, TheNoOrdersFlagKeepsOrdersOff)
{
    LadderFixture f;
    // Set before the order arrives: the price has a row, so the flag alone keeps the order away.
    f.ladder.m_bNoOrders = true;
    f.ladder.AddPriceRow(100.00);
    f.ladder.TakeOrderUpdate('A', f.Order(1, 'B', 3, 100.00));
    EXPECT_TRUE(f.ladder.RowOrders(1).isEmpty());
}

TEST(LadderOrders, RebuildingTheLadderKeepsTheOrders)
{
    LadderFixture f;
    f.SetLast(100.00);
    f.ladder.RebuildLadder(10);
    f.ladder.TakeOrderUpdate('A', f.Order(1, 'B', 3, 99.50));
    // The rows are made again around the same last price, and order 1 must be back on its row
    // without a new update.
    f.ladder.RebuildLadder(10);
    EXPECT_TRUE(f.ladder.RowOrders(f.ladder.FindPriceRow(9950)).contains(1));
}

TEST(LadderOrders, ACellsOrdersIncludeTheUnpricedOnesItStandsFor)
{
    LadderFixture f;
    f.SetLast(100.00);
    f.ladder.RebuildLadder(10);
    f.ladder.SetLevel(true, 0, true, 99.75, 5);
    f.ladder.SetLevel(false, 0, true, 100.25, 5);
    f.ladder.RebuildLevelRows();
    COrderUpdateItem& pending = f.Order(1, 'B', 3, 100.25);
    pending.m_Status = 1; // pending cancel
    f.Order(2, 'B', 2, 0, 0, 1); // a market buy meets the ask
    f.Order(3, 'S', 0, 100.25);  // filled
    // Pointers into f.orders are collected once all three orders exist, and nothing is added to
    // f.orders while they are in use.
    std::vector<const COrderUpdateItem*> all;
    for (const COrderUpdateItem& o : f.orders) all.push_back(&o);
    f.ladder.PlaceWorkingOrders(all);

    const int askRow = f.ladder.FindPriceRow(10025);
    // The three are the pending cancel and the filled order priced at 100.25, and the market buy,
    // which stands at the best ask. So CellOrders does not filter by state.
    EXPECT_EQ(f.ladder.CellOrders(askRow).size(), 3u);
    // Order 1 comes first but already has a cancel pending, so order 2 is the first that can still
    // be changed. A row without orders gives null.
    const COrderUpdateItem* first = f.ladder.FirstChangeableOrder(askRow);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->m_RecordId, 2);
    EXPECT_EQ(f.ladder.FirstChangeableOrder(f.ladder.FindPriceRow(10000)), nullptr);
    EXPECT_EQ(f.ladder.CellOrders(f.ladder.FindPriceRow(9975)).size(), 0u);

    // Placing again does not count an order twice.
    f.ladder.PlaceWorkingOrders(all);
    EXPECT_EQ(f.ladder.CellOrders(askRow).size(), 3u);

    COrderMsg cancel;
    f.orders[0].m_Acct = QStringLiteral("ACC1");
    // The cancel is filled from the order alone, without a ladder object, so the account must be
    // set on the order beforehand.
    CDomeLadder::FillCancel(cancel, f.orders[0]);
    EXPECT_EQ(cancel.m_Instrument, 'F');
    EXPECT_EQ(cancel.m_RecordId, 1);
    EXPECT_EQ(cancel.m_Acct, QStringLiteral("ACC1"));
    EXPECT_TRUE(cancel.HasReason(4));
    EXPECT_FALSE(cancel.HasReason(5));
}

} // namespace
