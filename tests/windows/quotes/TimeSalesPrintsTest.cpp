// The prints of the Time and Sales window apart from the window: the filters, tick marks, quote
// completion, market texts, colours, the bounded row ring, the symbol list and history pages.
#include <gtest/gtest.h>

#include "common/CaseNames.h"
#include "windows/quotes/TsPrints.h"

namespace {

// Feeds hand-built trades and quotes to CTsPrintModel without any window. HandlePrint returns
// whether an update made a row, and row 0 is then the newest, with its texts, tick mark and place
// against the quote filled in. The model remembers earlier trades and quotes, so the order of the
// calls within a test matters. History pages and the symbol list are tested on models of their
// own.
CTsPrint Trade(double price, int size, char market = 'N', int condition = 0)
{
    CTsPrint p;
    p.symbol = QStringLiteral("IBM");
    p.flags = CTsPrint::HasTrade;
    p.last = price;
    p.lastSize = size;
    p.lastMkt = market;
    p.condition = condition;
    p.rawTime = QStringLiteral("093000");
    return p;
}

// A market of 0 leaves that side out: its flag stays clear, so a one-sided quote can be told from
// one with a price of zero. For instance Quote(0, 0, -1, 'N', 10.05, 300) carries an ask alone.
CTsPrint Quote(char bidMkt, double bid, int bidSize, char askMkt = 0, double ask = 0, int askSize = -1, char bbo = 0)
{
    CTsPrint p;
    p.symbol = QStringLiteral("IBM");
    p.bidMkt = bidMkt;
    p.bid = bid;
    p.bidSize = bidSize;
    p.askMkt = askMkt;
    p.ask = ask;
    p.askSize = askSize;
    p.bbo = bbo;
    p.flags = (bidMkt ? CTsPrint::HasBid : 0) | (askMkt ? CTsPrint::HasAsk : 0);
    return p;
}

struct TsModel : ::testing::Test {
    CTsPrintModel model;
    void SetUp() override
    {
        // 1 lets prints of every market through, where the default 0 goes by the letter of the
        // symbol. The mode stays at its default of 2, trades only, so tests that expect quote rows
        // set it to 1.
        model.m_settings.market = 1;
        model.SetSymbol(QStringLiteral("IBM"));
    }
};

TEST_F(TsModel, TickMarksRunUpNeutralDownAndIgnoreIrregularTrades)
{
    // The first trade has nothing to be compared with and counts as up. A trade at the same price
    // keeps the last direction in its neutral form: '+' after an up tick, '-' after a down tick.
    ASSERT_TRUE(model.HandlePrint(Trade(10.00, 100)));
    EXPECT_EQ(model.Row(0).tick, 'U');
    ASSERT_TRUE(model.HandlePrint(Trade(10.00, 100)));
    EXPECT_EQ(model.Row(0).tick, '+');
    ASSERT_TRUE(model.HandlePrint(Trade(12.00, 100, 'N', 12))); // irregular: leaves the record
    ASSERT_TRUE(model.HandlePrint(Trade(9.00, 100)));
    EXPECT_EQ(model.Row(0).tick, 'D');
    ASSERT_TRUE(model.HandlePrint(Trade(9.00, 100)));
    EXPECT_EQ(model.Row(0).tick, '-');
}

TEST_F(TsModel, ANewSymbolStartsItsTicksAfresh)
{
    model.HandlePrint(Trade(50.00, 100));
    CTsPrint other = Trade(10.00, 100);
    other.symbol = QStringLiteral("MSFT");
    model.SetSymbol(QStringLiteral("MSFT"));
    ASSERT_TRUE(model.HandlePrint(other));
    // Against the 50.00 of the old symbol, 10.00 would be a down tick. 'U' shows that the record
    // was dropped.
    EXPECT_EQ(model.Row(0).tick, 'U');
}

struct TsFilterCase {
    const char* name;
    int mode;
    // The options packed as SetBits takes them. The cases use 2 for the size filter, 4 for the
    // irregular filter and 32 for mixed lots.
    int bits;
    // Matters in the cases where bit 2 is set; the others leave it at 0.
    int filterSize;
    bool useExceptions;
    CTsPrint update;
    // The result expected from HandlePrint, true when the update makes a row.
    bool shown;
};

class TsFilters : public ::testing::TestWithParam<TsFilterCase> {};

TEST_P(TsFilters, DecideWhichUpdatesMakeRows)
{
    const TsFilterCase& c = GetParam();
    // A new model for each case, so no trade or quote record passes from one case to the next.
    CTsPrintModel model;
    model.m_settings.market = 1;
    model.m_settings.mode = c.mode;
    model.m_settings.SetBits(c.bits);
    model.m_settings.filterSize = c.filterSize;
    model.m_settings.useExceptions = c.useExceptions;
    // The same list for every case: condition 12 is listed and 13 is not. It has an effect when
    // useExceptions is on.
    model.m_settings.exceptions = {12};
    model.SetSymbol(QStringLiteral("IBM"));
    EXPECT_EQ(model.HandlePrint(c.update), c.shown) << c.name;
}

// With mixed lots, sizes below 100 and whole multiples of 100 pass, so 50, 100 and 200 make rows
// and 150 does not. The size filter looks at trades, which is why a quote for 100 gets past a
// limit of 500. Conditions 12 and 13 count as irregular, 70 does not.
INSTANTIATE_TEST_SUITE_P(
    Cases, TsFilters,
    ::testing::Values(TsFilterCase{"trades only: a quote makes no row", 2, 0, 0, false, Quote('N', 10, 100), false},
                      TsFilterCase{"quotes only: a trade makes no row", 3, 0, 0, false, Trade(10, 100), false},
                      TsFilterCase{"all: a quote makes a row", 1, 0, 0, false, Quote('N', 10, 100), true},
                      TsFilterCase{"mixed lots: 50 shown", 2, 32, 0, false, Trade(10, 50), true},
                      TsFilterCase{"mixed lots: 100 shown", 2, 32, 0, false, Trade(10, 100), true},
                      TsFilterCase{"mixed lots: 200 shown", 2, 32, 0, false, Trade(10, 200), true},
                      TsFilterCase{"mixed lots: 150 hidden", 2, 32, 0, false, Trade(10, 150), false},
                      TsFilterCase{"size 500: 400 hidden", 2, 2, 500, false, Trade(10, 400), false},
                      TsFilterCase{"size 500: a quote passes in mode 1", 1, 2, 500, false, Quote('N', 10, 100), true},
                      TsFilterCase{"irregular hidden", 2, 4, 0, false, Trade(10, 100, 'N', 12), false},
                      TsFilterCase{"irregular listed exception shown", 2, 4, 0, true, Trade(10, 100, 'N', 12), true},
                      TsFilterCase{"irregular unlisted hidden", 2, 4, 0, true, Trade(10, 100, 'N', 13), false},
                      TsFilterCase{"condition 70 is regular", 2, 4, 0, false, Trade(10, 100, 'N', 70), true}),
                         NamedCase());

TEST_F(TsModel, QuoteRecordsFollowQuotesEvenInTradesOnlyMode)
{
    model.m_settings.mode = 2;
    // Makes no row in mode 2, yet N's ask of 10.05 for 300 is remembered. The bid that follows in
    // mode 1 brings no ask of its own, and its row is completed from that record to 10.00 by
    // 10.05, sizes 2x3.
    EXPECT_FALSE(model.HandlePrint(Quote(0, 0, -1, 'N', 10.05, 300)));
    model.m_settings.mode = 1;
    ASSERT_TRUE(model.HandlePrint(Quote('N', 10.00, 200)));
    const CTsPrint& row = model.Row(0);
    EXPECT_EQ(row.text[TsKind::Ask], QStringLiteral("10.05"));
    EXPECT_EQ(row.text[TsKind::Mkt], QStringLiteral("NxN"));
    EXPECT_EQ(row.text[TsKind::Size], QStringLiteral("2x3")) << "in round lots";
}

// [General] "SizeHundreds": sizes in round lots, an odd lot whole with its mark.
TEST_F(TsModel, SizesAreInRoundLotsWithSizeHundreds)
{
    // With round lots on, 300 becomes "3" while 150 is not a multiple of 100 and stays whole with
    // a star. Zero divides evenly and gets no mark. The ask size is always 200, hence "x2" or
    // "x200".
    const struct {
        bool hundreds;
        int size;
        const char *lastSize, *sizes;
    } cases[] = {{true, 300, "3", "3x2"},    {true, 150, "150*", "150*x2"}, {true, 0, "0", "0x2"},
                 {false, 300, "300", "300x200"}, {false, 150, "150", "150x200"}};
    model.m_settings.mode = 1;
    for (const auto& c : cases) {
        model.m_sizeHundreds = c.hundreds;
        model.ClearRows();
        ASSERT_TRUE(model.HandlePrint(Trade(10, c.size)));
        EXPECT_EQ(model.Row(0).text[TsKind::LastSz], QLatin1String(c.lastSize)) << c.hundreds << " " << c.size;
        ASSERT_TRUE(model.HandlePrint(Quote('N', 10, c.size, 'N', 10.01, 200)));
        EXPECT_EQ(model.Row(0).text[TsKind::Size], QLatin1String(c.sizes)) << c.hundreds << " " << c.size;
    }
}

TEST_F(TsModel, ABidWithoutAnyAskFromItsMarketLeavesTheAskEmpty)
{
    model.m_settings.mode = 1;
    ASSERT_TRUE(model.HandlePrint(Quote('N', 10.00, 200)));
    // No ask from N has been seen, so there is nothing to complete the row with. The cell stays
    // empty instead of showing a zero price, and the market text ends after the "x".
    EXPECT_EQ(model.Row(0).text[TsKind::Ask], QString());
    EXPECT_EQ(model.Row(0).text[TsKind::Mkt], QStringLiteral("Nx"));
}

TEST_F(TsModel, ABestBidWhoseBestOfferFailsTheMarketListFallsBackToItsOwnMarket)
{
    model.m_settings.mode = 1;
    model.m_settings.market = 2;
    model.m_settings.marketList = QStringLiteral("N");
    model.HandlePrint(Quote(0, 0, -1, 'N', 10.10, 100));              // N's own ask
    model.HandlePrint(Quote('P', 10.00, 100, 'P', 10.05, 100, 'X'));  // best offer at P
    // As best bid, this update would be paired with the best offer, P's 10.05. P is not in the
    // list "N", so the ask comes from N's own record, 10.10.
    ASSERT_TRUE(model.HandlePrint(Quote('N', 10.00, 200, 0, 0, -1, 'B')));
    EXPECT_EQ(model.Row(0).bbo, 'B');
    EXPECT_EQ(model.Row(0).text[TsKind::Ask], QStringLiteral("10.10"));
}

TEST_F(TsModel, MarketFilterOfTheSymbolBlanksTheTradeOfAnotherMarket)
{
    model.m_settings.market = 0;
    model.m_settings.mode = 1;
    // Set again after the market filter was changed to 0, now with a letter, so that N is the
    // market allowed.
    model.SetSymbol(QStringLiteral("IBM.N"));
    // A trade at P has nothing left to show once the trade is filtered out, so no row is made.
    // With N's bid added below, the row appears, but its price cell is blank.
    EXPECT_FALSE(model.HandlePrint(Trade(10, 100, 'P')));
    CTsPrint withQuote = Trade(10, 100, 'P');
    withQuote.bidMkt = 'N';
    withQuote.bid = 9.99;
    withQuote.bidSize = 100;
    withQuote.flags |= CTsPrint::HasBid;
    ASSERT_TRUE(model.HandlePrint(withQuote));
    EXPECT_EQ(model.Row(0).text[TsKind::Price], QString());
    EXPECT_EQ(model.Row(0).text[TsKind::Bid], QStringLiteral("9.99"));
}

TEST_F(TsModel, ConditionTextsAndColours)
{
    // For an option the condition is shown as the character with that code, and 65 is "A". For the
    // equity below, condition 12 is shown as a number.
    CTsPrint option = Trade(1.5, 10, 'W', 65);
    option.instrument = 'O';
    // Called directly, so the texts are tested without the filters and records of HandlePrint.
    model.FormatRow(option);
    EXPECT_EQ(option.text[TsKind::Cond], QStringLiteral("A"));
    CTsPrint equity = Trade(1.5, 10, 'N', 12);
    model.FormatRow(equity);
    EXPECT_EQ(equity.text[TsKind::Cond], QStringLiteral("12"));
    EXPECT_EQ(model.TextColour(equity, TsKind::Price), model.m_settings.colours[TsColour::Irregular]);

    // tradePos runs from '1', below the bid, to '5', over the ask; '0' falls back to the colour
    // for other trades.
    struct { char pos; int colour; } byPosition[] = {{'1', TsColour::BelowBid}, {'2', TsColour::AtBid},
        {'3', TsColour::MidMkt}, {'4', TsColour::AtAsk}, {'5', TsColour::OverAsk}, {'0', TsColour::Other}};
    model.m_settings.colours[TsColour::AtAsk] = RGB(1, 2, 3); // tell the pairs apart
    model.m_settings.colours[TsColour::BelowBid] = RGB(4, 5, 6);
    for (const auto& c : byPosition) {
        CTsPrint t = Trade(10, 100);
        t.tradePos = c.pos;
        EXPECT_EQ(model.TextColour(t, TsKind::Price), model.m_settings.colours[size_t(c.colour)]) << c.pos;
    }
    // From here the tick decides the colour of a trade in place of its position, and the Time cell
    // takes that colour too.
    model.m_settings.colourByTick = true;
    CTsPrint t = Trade(10, 100);
    t.tick = '-';
    EXPECT_EQ(model.TextColour(t, TsKind::Time), model.m_settings.colours[TsColour::DownNeutral]);
    // 'B' marks the bid side alone as best, so the bid cell is highlighted and the ask cell of the
    // same row is not.
    const CTsPrint bbo = Quote('N', 10, 100, 'N', 10.1, 100, 'B');
    EXPECT_EQ(model.TextColour(bbo, TsKind::Bid), model.m_settings.colours[TsColour::Bbo]);
    EXPECT_EQ(model.TextColour(bbo, TsKind::Ask), model.m_settings.colours[TsColour::Other]);
}

TEST_F(TsModel, TradesArePlacedAgainstTheBestQuote)
{
    model.m_settings.mode = 1;
    // Gives the model a best quote of 10.00 by 10.10 to compare with. A trade at 10.10 is at the
    // ask, '4', and one at 9.90 is below the bid, '1'.
    model.HandlePrint(Quote('N', 10.00, 100, 'N', 10.10, 100, 'X'));
    ASSERT_TRUE(model.HandlePrint(Trade(10.10, 100)));
    EXPECT_EQ(model.Row(0).tradePos, '4');
    ASSERT_TRUE(model.HandlePrint(Trade(9.90, 100)));
    EXPECT_EQ(model.Row(0).tradePos, '1');
}

TEST_F(TsModel, RowsAreBoundedToTheNewest150)
{
    // The size is the number of the print, so the rows can be checked by it: 300 is in row 0, and
    // the last row, 149 further on, holds 151.
    for (int i = 1; i <= 300; ++i)
        model.HandlePrint(Trade(10 + i * 0.01, i));
    EXPECT_EQ(model.RowCount(), CTsPrintModel::RowLimit);
    EXPECT_EQ(model.Row(0).lastSize, 300);
    EXPECT_EQ(model.Row(CTsPrintModel::RowLimit - 1).lastSize, 151);
    // Reading the flag clears it, so 300 prints are reported as a single change and a second call
    // finds nothing new.
    EXPECT_TRUE(model.TakeChanged());
    EXPECT_FALSE(model.TakeChanged());
}

TEST(TsSymbolList, SharesARootAndKeepsTheTextAfterTheLastComma)
{
    CTsPrintModel model;
    model.m_settings.multiSymbol = true;
    model.AddListSymbol(QStringLiteral("IBM"));
    model.AddListSymbol(QStringLiteral("IBM.N"));
    // Both entries have the root IBM, which is listed once.
    EXPECT_EQ(model.ListRoots(), QStringList{QStringLiteral("IBM")});
    EXPECT_TRUE(model.HandlePrint(Trade(10, 100, 'P'))); // the letters hold '*'
    // Returns true when the last entry of a root goes. IBM.N still needs the root here, so the
    // first removal gives false.
    EXPECT_FALSE(model.RemoveListSymbol(QStringLiteral("IBM")));
    EXPECT_TRUE(model.RemoveListSymbol(QStringLiteral("IBM.N")));
    // Starts as true so that the call has to clear it for a list that fits.
    bool overflow = true;
    EXPECT_EQ(CTsPrintModel::ParseSymbolList(QStringLiteral("AAA,BBB"), overflow),
              (QStringList{QStringLiteral("AAA"), QStringLiteral("BBB")}));
    EXPECT_FALSE(overflow);
    QString many;
    // 101 symbols are one test's worth of overflow: the list is cut at the limit and the flag
    // reports it.
    for (int i = 0; i < 101; ++i)
        many += QStringLiteral("S%1,").arg(i);
    EXPECT_EQ(CTsPrintModel::ParseSymbolList(many, overflow).size(), CTsPrintModel::SymbolListLimit);
    EXPECT_TRUE(overflow);
    CTsPrintModel saved;
    saved.AddListSymbol(QStringLiteral("IBM"));
    saved.AddListSymbol(QStringLiteral("IBM.N"));
    // Each entry is written out in full, although the two share a root.
    EXPECT_EQ(saved.SymbolListText(), QStringLiteral("IBM,IBM.N,"));
}

TEST(TsHistory, PagesThroughStoredItemsAndAsksForMore)
{
    CTsPrintModel model;
    model.SetSymbol(QStringLiteral("IBM"));
    model.m_history = true;
    std::vector<CTsPrint> items;
    // The items go from newest to oldest: the first is 10.25 at 093059, the last 10.01 at 093035.
    // The falling prices make the newest an up tick over the one before it.
    for (int i = 0; i < 25; ++i) {
        CTsPrint t = Trade(10 + (25 - i) * 0.01, 100);
        t.rawTime = QStringLiteral("0930%1").arg(59 - i, 2, 10, QLatin1Char('0'));
        items.push_back(t);
    }
    model.StoreHistory(items, 25, false);
    EXPECT_EQ(model.HistoryCount(), 25);
    auto page = model.HistoryPage(10);
    ASSERT_EQ(page.size(), 10u);
    EXPECT_EQ(page.front().time, QStringLiteral("09:30:59"));
    EXPECT_EQ(page.front().tick, 'U'); // the newest is above the one before it
    QString anchor;
    // Moves ten items back, to the one at 09:30:49. The next call finds fewer than ten items left,
    // so it returns false and hands out the raw time of the oldest, 093035, as the point to ask
    // for more from.
    EXPECT_TRUE(model.PageOlder(10, anchor));
    EXPECT_EQ(model.HistoryPage(10).front().time, QStringLiteral("09:30:49"));
    EXPECT_FALSE(model.PageOlder(10, anchor));
    EXPECT_EQ(anchor, QStringLiteral("093035"));
    std::vector<CTsPrint> older(1, Trade(9, 100));
    older[0].rawTime = QStringLiteral("093000");
    // With true the items are added behind the stored ones, making 26; the earlier call with false
    // began the list.
    model.StoreHistory(older, 1, true);
    EXPECT_EQ(model.HistoryCount(), 26);
    EXPECT_EQ(model.HistoryPage(10).back().time, QStringLiteral("09:30:00"));
    EXPECT_TRUE(model.PageNewer(10, anchor));
    model.ClearHistory();
    EXPECT_EQ(model.HistoryCount(), 0);
}

TEST(TsSettingsKeys, DefaultsAndTheBitsRoundTrip)
{
    CTsSettings s;
    EXPECT_EQ(s.mode, 2);
    EXPECT_EQ(s.market, 0);
    // All combinations of six options are tried on the same object, so SetBits also has to turn
    // off what the round before turned on.
    for (int bits = 0; bits < 64; ++bits) {
        s.SetBits(bits);
        EXPECT_EQ(s.Bits(), bits);
    }
    // Text that is not a number is skipped rather than read as 0, and the closing comma adds no
    // entry.
    EXPECT_EQ(CTsSettings::ParseExceptions(QStringLiteral("12,x,70,")), (QList<int>{12, 70}));
}

} // namespace
