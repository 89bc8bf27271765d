// The Options Order Entry window's book: side order, places by position (bounded), recycled rows
// leaving their keys, withdrawn exchanges, the exchange rows, price levels, own orders, level
// colours and the price rounding at every number of decimals.
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QGuiApplication>

#include "core/cache/BaseCache.h"
#include "core/cache/CacheContainers.h"
#include "core/cache/PropDestItemEx.h"
#include "core/global/Global.h"
#include "core/global/NumberFormat.h"
#include "platform/ResourceIds.h"
#include "platform/Resources.h"
#include "core/trading/BidAskRow.h"
#include "core/trading/BookPositions.h"
#include "protocol/marketdata/QuoteItem.h"
#include "protocol/marketdata/QuoteMsgs.h"
#include "protocol/orders/OrderUpdateMsgs.h"
#include "windows/options/orderentry/OptionsOeBook.h"
#include "windows/options/orderentry/OptionsOeCells.h"

namespace {

using Row = COptionsOeBidAskRow;

Row PriceRow(const char* maker, double price, int size, int entryId = -1)
{
    Row r;
    r.m_strMaker = QLatin1String(maker);
    r.m_nBidPrice = OptionsOePrices::Scale(price);
    r.m_nBidSize = size;
    r.m_nEntryId = entryId;
    return r;
}

QuoteMsgFields Quote(char letter, double bid, int bidSize, double ask, int askSize, int condition = 0)
{
    QuoteMsgFields q;
    q.m_BidExch = q.m_AskExch = letter;
    q.m_BidPrice = bid;
    q.m_BidSize = bidSize;
    q.m_AskPrice = ask;
    q.m_AskSize = askSize;
    q.m_QuoteCondition = condition;
    q.m_ValidFlags[0] = QuoteValid::Bid | QuoteValid::Ask;
    q.m_UpdateTime = QStringLiteral("100001");
    return q;
}

CL2BookMsg Entry(char16_t action, int position, qint32 price, qint32 size, const char* maker)
{
    CL2BookMsg e;
    e.m_chAction = action;
    e.m_nPosition = position;
    e.m_nPrice = price;
    e.m_nSize = size;
    e.m_nDecimals = 4;
    e.m_strMaker = QLatin1String(maker);
    return e;
}

QStringList Makers(const COptionsOeBook::Rows& rows)
{
    QStringList out;
    for (const Row* r : rows)
        out.append(r->m_strMaker);
    return out;
}

// A price cell shows every price the row holds, the place-holders of a side without a price too; a
// market row "MKT" whatever its prices.
TEST(OptionsOeBook, APriceCellShowsThePlaceHoldersAndMarketRowsMkt)
{
    const struct {
        double price;
        bool market;
        const char* shown; // empty: the price in the user's format, else the market word
    } cases[] = {{1.2345, false, ""}, {0, false, ""}, {99999, false, ""}, {99999, true, "MKT"}, {2.5, true, "MKT"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.price);
        Row r = PriceRow("CBOE", c.price, 1);
        r.m_bMarket = c.market;
        const QString expected = *c.shown ? LoadResString(IDS_PRICE_MKT) : NumberFormat().FormatPrice(c.price, 2);
        EXPECT_EQ(OptionsOeCellTexts::Price(r, r.m_nBidPrice, 2), expected);
    }
    EXPECT_EQ(OptionsOeCellTexts::Price(PriceRow("CBOE", 0, 1), OptionsOePrices::NoAskPrice, 2),
              NumberFormat().FormatPrice(99999, 2));
}

TEST(OptionsOeBook, EqualPricesListByLargerSizeFirstAndArrivalOrder)
{
    COptionsOeBook book;
    book.AddAskRow(PriceRow("A10", 1.25, 10), {});
    book.AddAskRow(PriceRow("B30", 1.25, 30), {});
    book.AddAskRow(PriceRow("C30", 1.25, 30), {});
    book.AddAskRow(PriceRow("D120", 1.20, 5), {});
    EXPECT_EQ(Makers(book.AskRows()), QStringList({"D120", "B30", "C30", "A10"}));
    book.AddBidRow(PriceRow("X", 1.10, 5), {});
    book.AddBidRow(PriceRow("Y", 1.15, 5), {});
    EXPECT_EQ(Makers(book.BidRows()), QStringList({"Y", "X"}));
}

TEST(OptionsOeBook, AlphabeticalSortPutsOwnOrdersAfterTheExchanges)
{
    COptionsOeBook book;
    book.settings.sortAlphabetical = true;
    Row own = PriceRow("AMEX", 1.30, 1);
    own.m_bOwnOrder = true;
    book.AddBidRow(PriceRow("ISE", 1.20, 1), {});
    book.AddBidRow(own, QStringLiteral("7"));
    book.AddBidRow(PriceRow("CBOE", 1.10, 1), {});
    EXPECT_EQ(Makers(book.BidRows()), QStringList({"CBOE", "ISE", "AMEX"}));
    // A changed row keeps its place.
    book.ApplyQuote(false, Quote('I', 0.50, 9, 0.60, 9), QStringLiteral("ISE"));
    EXPECT_EQ(book.FindRow(false, QStringLiteral("ISE"))->m_nBidSize, 9);
    EXPECT_EQ(Makers(book.BidRows()), QStringList({"CBOE", "ISE", "AMEX"}));
}

TEST(OptionsOeBook, EntriesByPositionPadOnlyUpToTheDeepestPlace)
{
    struct Case {
        const char* what;
        int position;
        size_t rows; // the side's length after one entry into an empty side
    } cases[] = {
        {"position 3: three empty rows first", 3, 4},
        {"position 0", 0, 1},
        {"the deepest place", int(BookPositions::MaxBookPosition), BookPositions::MaxBookPosition + 1},
        {"an id of 2e9: after the last row, no padding", 2000000000, 1},
    };
    for (const Case& c : cases) {
        COptionsOeBook book;
        book.brazil = true;
        book.ApplyBookEntry(false, Entry(u'A', c.position, 12500, 10, "BRKR"));
        ASSERT_EQ(book.BidRows().size(), c.rows) << c.what;
        EXPECT_EQ(book.BidRows().back()->m_strMaker, "BRKR") << c.what;
        EXPECT_LE(book.OwnedRowCount(), c.rows) << c.what;
    }
    // A change at position 7 of a side of 5 rows adds the row there, after two empty rows.
    COptionsOeBook book;
    for (int i = 0; i < 5; ++i)
        book.ApplyBookEntry(true, Entry(u'A', i, 13000 + i, 1, "M"));
    book.ApplyBookEntry(true, Entry(u'C', 7, 14000, 3, "LATE"));
    ASSERT_EQ(book.AskRows().size(), 8u);
    EXPECT_TRUE(book.AskRows()[5]->m_strMaker.isEmpty());
    EXPECT_TRUE(book.AskRows()[6]->m_strMaker.isEmpty());
    EXPECT_EQ(book.AskRows()[7]->m_strMaker, "LATE");
    // A change at a known position changes that row in place.
    book.ApplyBookEntry(true, Entry(u'C', 1, -1, 9, "M2"));
    EXPECT_EQ(book.AskRows()[1]->m_strMaker, "M2");
    EXPECT_EQ(book.AskRows()[1]->m_nBidPrice, 13001);
    EXPECT_EQ(book.AskRows()[1]->m_nBidSize, 9);
}

TEST(OptionsOeBook, ARecycledRowLeavesItsKeySoALaterUpdateCannotWriteIntoAnotherMakersRow)
{
    COptionsOeBook book;
    book.ApplyBookEntry(false, Entry(u'A', 0, 12000, 10, "GONE"));
    ASSERT_NE(book.FindRow(false, QStringLiteral("GONE")), nullptr);
    book.ApplyBookEntry(false, Entry(u'D', 0, 0, 0, "GONE"));
    EXPECT_EQ(book.FindRow(false, QStringLiteral("GONE")), nullptr);
    EXPECT_EQ(book.FreeRowCount(), 1u);
    // The pooled row goes to CBOE; a keyed update of the maker that left makes a row of its own.
    book.ApplyQuote(false, Quote('C', 1.10, 20, 1.20, 20), QStringLiteral("CBOE"));
    book.ApplyQuote(false, Quote('A', 1.05, 7, 1.25, 7), QStringLiteral("GONE"));
    const Row* cboe = book.FindRow(false, QStringLiteral("CBOE"));
    ASSERT_NE(cboe, nullptr);
    EXPECT_EQ(cboe->m_strMaker, "CBOE");
    EXPECT_EQ(cboe->m_nBidPrice, 11000);
    EXPECT_EQ(cboe->m_nBidSize, 20);
    EXPECT_EQ(Makers(book.BidRows()), QStringList({"CBOE", "GONE"}));
    // Every key points to a row of that maker.
    for (const Row* r : book.BidRows())
        EXPECT_EQ(book.FindRow(false, r->m_strKey), r);
}

TEST(OptionsOeBook, AWithdrawnExchangeSortsLastOnTheAsksAndLeavesTheBids)
{
    COptionsOeBook book;
    for (const auto& [letter, key] : {std::pair{'C', "CBOE"}, std::pair{'I', "ISE"}}) {
        book.ApplyQuote(false, Quote(letter, 1.10, 10, 1.20, 10), QLatin1String(key));
        book.ApplyQuote(true, Quote(letter, 1.10, 10, 1.20, 10), QLatin1String(key));
    }
    book.ApplyQuote(true, Quote('C', 1.10, 10, 1.20, 10, 13), QStringLiteral("CBOE"));
    book.ApplyQuote(false, Quote('C', 1.10, 10, 1.20, 10, 13), QStringLiteral("CBOE"));
    ASSERT_EQ(Makers(book.AskRows()), QStringList({"ISE", "CBOE"}));
    EXPECT_EQ(book.AskRows()[1]->m_nBidPrice, OptionsOePrices::NoAskPrice);
    EXPECT_EQ(book.AskRows()[1]->m_nBidSize, 0);
    EXPECT_EQ(Makers(book.BidRows()), QStringList({"ISE"}));
    // Quoted again (condition 0): back on the bids.
    book.ApplyQuote(false, Quote('C', 1.15, 5, 1.20, 10), QStringLiteral("CBOE"));
    EXPECT_EQ(Makers(book.BidRows()), QStringList({"CBOE", "ISE"}));
    // The indication row is an exchange quote.
    book.ApplyQuote(false, Quote(0, 1.15, -1, 1.20, -1), QStringLiteral("IND"));
    EXPECT_TRUE(book.FindRow(false, QStringLiteral("IND"))->m_bExchangeQuote);
    EXPECT_FALSE(book.FindRow(false, QStringLiteral("CBOE"))->m_bExchangeQuote);
}

TEST(OptionsOeBook, ExchangeRowsHoldBothSidesAndAnUpdateChangesOnlyItsSide)
{
    COptionsOeBook book;
    CQuoteItem item;
    item.m_BidExch = item.m_AskExch = 'I';
    item.m_BidPrice = 1.10;
    item.m_AskPrice = 1.20;
    item.m_BidSize = 10;
    item.m_AskSize = 30;
    item.m_ValidFlags[0] = QuoteValid::Bid | QuoteValid::Ask;
    book.AddExchangeQuoteItem(item, QStringLiteral("ISE"), QStringLiteral("ISE"));
    item.m_BidExch = item.m_AskExch = 'C';
    book.AddExchangeQuoteItem(item, QStringLiteral("CBOE"), QStringLiteral("CBOE"));
    ASSERT_EQ(Makers(book.ExchangeRows()), QStringList({"CBOE", "ISE"}));
    book.ApplyExchangeQuote(Quote('I', 1.05, 4, 1.40, 99), QStringLiteral("ISE"), true);
    const Row* ise = book.FindExchangeRow(QStringLiteral("ISE"));
    EXPECT_EQ(ise->m_nBidPrice, 10500);
    EXPECT_EQ(ise->m_nBidSize, 4);
    EXPECT_EQ(ise->m_nAskPrice, 12000);
    EXPECT_EQ(ise->m_nAskSize, 30);
    // A withdrawn exchange in a reply leaves the rows (its prices are 0).
    item.m_QuoteCondition = 53;
    book.AddExchangeQuoteItem(item, QStringLiteral("CBOE"), QStringLiteral("CBOE"));
    EXPECT_EQ(Makers(book.ExchangeRows()), QStringList({"ISE"}));
    EXPECT_EQ(book.FindExchangeRow(QStringLiteral("CBOE")), nullptr);
}

TEST(OptionsOeBook, AggregatedLevelsSumSizesAndTakeTheLatestTime)
{
    COptionsOeBook book;
    book.brazil = true;
    book.aggregateLevels = true;
    for (auto [price, size, time] : {std::tuple{1.25, 10, "100001"}, {1.25, 5, "100007"}, {1.30, 2, "100003"}}) {
        Row r = PriceRow("BRKR", price, size);
        r.m_strTime = QLatin1String(time);
        book.AddAskRow(r, {});
    }
    book.AddGridRow(COptionsOeBook::AskGrid);
    book.Fill(COptionsOeBook::AskGrid);
    const auto& levels = book.Levels(true);
    ASSERT_EQ(levels.size(), 2u);
    EXPECT_EQ(levels[0]->m_nBidPrice, 12500);
    EXPECT_EQ(levels[0]->m_nBidSize, 15);
    EXPECT_EQ(levels[0]->m_strTime, "100007");
    EXPECT_EQ(levels[1]->m_nBidSize, 2);
    EXPECT_EQ(Makers(levels), QStringList({"BVMF", "BVMF"}));
    EXPECT_EQ(book.GridRowsOf(COptionsOeBook::AskGrid)[0]->m_pRow, levels[0]);
    // Fewer prices later: the level left over goes back to the pool.
    book.RecycleAskRow(book.AskRows().back());
    book.Fill(COptionsOeBook::AskGrid);
    EXPECT_EQ(book.Levels(true).size(), 1u);
}

TEST(OptionsOeBook, OwnOrdersShowByRecordIdAndMarketOrdersSortFirst)
{
    COptionsOeBook book;
    book.settings.includeOrders = true;
    book.contractSymbol = QStringLiteral("XYZ 270115C100");
    book.AddBidRow(PriceRow("CBOE", 1.10, 10), {});
    COrderUpdateItem buy;
    buy.m_RecordId = 11;
    buy.m_Sym = book.contractSymbol;
    buy.m_Side = 'B';
    buy.m_LvsQty = 3;
    buy.m_Dest = QStringLiteral("ISE");
    book.OnOrderUpdate('A', buy);
    ASSERT_EQ(Makers(book.BidRows()), QStringList({"ISE", "CBOE"}));
    EXPECT_TRUE(book.BidRows()[0]->m_bMarket);
    EXPECT_EQ(book.BidRows()[0]->m_nOrderKey, 11);
    // Changed to a limit below the market: it moves to its price.
    buy.m_LmtPrice = 1.05;
    book.OnOrderUpdate('C', buy);
    EXPECT_EQ(Makers(book.BidRows()), QStringList({"CBOE", "ISE"}));
    EXPECT_FALSE(book.BidRows()[1]->m_bMarket);
    // A market sell is not shown while zero asks are hidden; another symbol's order never.
    COrderUpdateItem sell = buy;
    sell.m_RecordId = 12;
    sell.m_Side = 'S';
    sell.m_LmtPrice = 0;
    book.OnOrderUpdate('A', sell);
    EXPECT_TRUE(book.AskRows().empty());
    COrderUpdateItem other = buy;
    other.m_RecordId = 13;
    other.m_Sym = QStringLiteral("XYZ 270115P100");
    book.OnOrderUpdate('A', other);
    EXPECT_EQ(book.BidRows().size(), 2u);
    // Filled (nothing left): its row leaves with its key.
    buy.m_LvsQty = 0;
    book.OnOrderUpdate('C', buy);
    EXPECT_EQ(Makers(book.BidRows()), QStringList({"CBOE"}));
    EXPECT_EQ(book.FindRow(false, QStringLiteral("11")), nullptr);
    // A desk order stays out with L2ShowOrders off.
    CBaseCache& cache = Global().GetCache();
    auto route = MakeOwned<CPropDestItemEx>();
    route->m_Dest = route->m_RealDest = QStringLiteral("DESK");
    route->m_Instrument = 'O';
    cache.m_destProperties.push_back(std::move(route));
    book.settings.l2ShowOrders = false;
    COrderUpdateItem desk = buy;
    desk.m_RecordId = 14;
    desk.m_LvsQty = 1;
    desk.m_Dest = QStringLiteral("DESK");
    book.OnOrderUpdate('A', desk);
    EXPECT_EQ(book.BidRows().size(), 1u);
    cache.m_destProperties.pop_back();
    // A sell changed to a market order goes first on the asks, at price 0.
    book.AddAskRow(PriceRow("CBOE", 1.30, 10), {});
    COrderUpdateItem limitSell = sell;
    limitSell.m_RecordId = 15;
    limitSell.m_LmtPrice = 1.40;
    book.OnOrderUpdate('A', limitSell);
    ASSERT_EQ(Makers(book.AskRows()), QStringList({"CBOE", "ISE"}));
    limitSell.m_LmtPrice = 0;
    book.OnOrderUpdate('C', limitSell);
    ASSERT_EQ(Makers(book.AskRows()), QStringList({"ISE", "CBOE"}));
    EXPECT_TRUE(book.AskRows()[0]->m_bMarket);
    EXPECT_EQ(book.AskRows()[0]->m_nBidPrice, 0);
}

TEST(OptionsOeBook, FourteenAskPricesTakeTheSixLevelsTwiceThenTheLast)
{
    COptionsOeBook book;
    book.ApplyTheme(LevelThemes::Classic, LevelThemes::BuiltInRow(1), LevelThemes::BuiltInRows());
    for (int i = 0; i < 14; ++i)
        book.AddAskRow(PriceRow("M", 1.00 + 0.05 * i, 1), QString::number(i));
    for (int i = 0; i < 16; ++i)
        book.AddGridRow(COptionsOeBook::AskGrid);
    book.Fill(COptionsOeBook::AskGrid);
    const int expected[14] = {0, 1, 2, 3, 4, 5, 0, 1, 2, 3, 4, 5, 5, 5};
    const auto& lines = book.GridRowsOf(COptionsOeBook::AskGrid);
    for (int i = 0; i < 14; ++i) {
        ASSERT_NE(lines[size_t(i)]->m_pRow, nullptr);
        EXPECT_EQ(lines[size_t(i)]->m_pRow->m_clrBack, book.LevelBack()[size_t(expected[i])]) << i;
    }
    EXPECT_EQ(lines[14]->m_pRow, nullptr);
    // Bids of one price share a level; sorted by name every row takes level 0.
    struct Walk {
        bool ask, alpha;
        std::vector<std::pair<qint32, qint32>> rows;
        std::vector<int> levels;
    } walks[] = {
        {false, false, {{300, 1}, {300, 2}, {200, 1}, {100, 1}}, {0, 0, 1, 2}},
        {true, false, {{100, 1}, {100, 1}, {200, 1}}, {0, 0, 1}},
        {true, true, {{100, 1}, {200, 1}, {300, 1}}, {0, 0, 0}},
    };
    for (const Walk& w : walks) {
        COptionsOeBook::LevelWalk walk(w.ask, w.alpha);
        std::vector<int> got;
        for (auto [price, size] : w.rows)
            got.push_back(walk.Next(price, size));
        EXPECT_EQ(got, w.levels);
    }
    // Theme 11 is Soft.
    book.ApplyTheme(11, LevelThemes::BuiltInRow(0), LevelThemes::BuiltInRows());
    EXPECT_EQ(book.LevelBack()[0], LevelThemes::BuiltInRow(1)[0]);
}

TEST(OptionsOeBook, RoundedPricesKeepTheirValueAtEveryNumberOfDecimals)
{
    struct Case {
        int decimals;
        double price;
        bool up;
        qint32 scaled;
    } cases[] = {
        {2, 1.234, false, 12300},   {2, 1.234, true, 12400},   {3, 1.2345, false, 12340}, {4, 1.23456, true, 12346},
        {5, 1.23456, false, 12345}, {6, 1.23456, true, 12346}, {6, 1.5, false, 15000},    {0, 1.5, true, 20000},
    };
    for (const Case& c : cases)
        EXPECT_EQ(OptionsOePrices::Round(c.price, c.decimals, c.up), c.scaled) << c.decimals << " " << c.price;
    EXPECT_EQ(OptionsOePrices::FourDecimalFactor(2), 100);
    EXPECT_EQ(OptionsOePrices::FourDecimalFactor(3), 10);
    EXPECT_EQ(OptionsOePrices::FourDecimalFactor(6), 1);
    // A reply's ask rounded at 6 decimals is the ask, not 0.
    COptionsOeBook book;
    book.settings.roundBidAskPrice = true;
    book.settings.decimals = 6;
    CQuoteItem item;
    item.m_AskExch = 'C';
    item.m_AskPrice = 1.25;
    item.m_AskSize = 10;
    item.m_ValidFlags[0] = QuoteValid::Ask;
    book.AddQuoteItem(true, item, QStringLiteral("CBOE"));
    ASSERT_EQ(book.AskRows().size(), 1u);
    EXPECT_EQ(book.AskRows()[0]->m_nBidPrice, 12500);
    // A streamed quote is rounded as a reply's: at 2 decimals the bid down, the ask up, on the sides and
    // in the exchange rows.
    book.settings.decimals = 2;
    const QuoteMsgFields q = Quote('I', 1.2345, 5, 1.2345, 5);
    book.ApplyQuote(false, q, QStringLiteral("ISE"));
    book.ApplyQuote(true, q, QStringLiteral("ISE"));
    EXPECT_EQ(book.FindRow(false, QStringLiteral("ISE"))->m_nBidPrice, 12300);
    EXPECT_EQ(book.FindRow(true, QStringLiteral("ISE"))->m_nBidPrice, 12400);
    const Row* exchange = book.ApplyExchangeQuote(q, QStringLiteral("ISE"), true);
    ASSERT_EQ(book.ApplyExchangeQuote(q, QStringLiteral("ISE"), false), exchange);
    EXPECT_EQ(exchange->m_nBidPrice, 12300);
    EXPECT_EQ(exchange->m_nAskPrice, 12400);
}

TEST(OptionsOeBook, FreeingTheRowsEmptiesEveryMapAndThePool)
{
    COptionsOeBook book;
    book.AddGridRow(COptionsOeBook::BidGrid);
    book.ApplyQuote(false, Quote('C', 1.10, 10, 1.20, 10), QStringLiteral("CBOE"));
    book.ApplyQuote(false, Quote('I', 1.00, 10, 1.20, 10), QStringLiteral("ISE"));
    book.RecycleBidRow(book.BidRows().back());
    book.Fill(COptionsOeBook::BidGrid);
    book.FreeBookRows(false);
    EXPECT_EQ(book.KeyCount(), 0u);
    EXPECT_EQ(book.FreeRowCount(), 0u);
    EXPECT_EQ(book.OwnedRowCount(), 0u);
    ASSERT_EQ(book.GridRowsOf(COptionsOeBook::BidGrid).size(), 1u);
    EXPECT_EQ(book.GridRowsOf(COptionsOeBook::BidGrid)[0]->m_pRow, nullptr);
    book.FreeBookRows(true);
    EXPECT_TRUE(book.GridRowsOf(COptionsOeBook::BidGrid).empty());
}

} // namespace

// An exchange's letter from its name, the inverse of the names the quotes' letters give: an own
// order's row sorts and shows by the letter of its destination's exchange, not the name's first.
TEST(OptionsOeBook, AnExchangesLetterIsTheOneItsQuotesCarry)
{
    for (const OptionsOeExchanges::Exchange& exchange : OptionsOeExchanges::All()) {
        const QString name = QLatin1String(exchange.name);
        EXPECT_EQ(OptionsOeExchanges::CodeOf(name), exchange.letter) << exchange.name;
        std::array<bool, OptionsOeExchanges::Count> enabled{};
        enabled.fill(true);
        EXPECT_EQ(OptionsOeExchanges::NameOf(char16_t(exchange.letter), false, enabled), name);
    }
    EXPECT_EQ(OptionsOeExchanges::CodeOf(QStringLiteral("PHLX")), 'X');
    EXPECT_EQ(OptionsOeExchanges::CodeOf(QStringLiteral("C2")), 'W');
    EXPECT_EQ(OptionsOeExchanges::CodeOf(QStringLiteral("BVMF")), 'B');
    EXPECT_EQ(OptionsOeExchanges::CodeOf(QStringLiteral("ARCA")), 0);
    EXPECT_EQ(OptionsOeExchanges::CodeOf(QString()), 0);
}

// The volume column is as wide as the widest volume a shown row holds, grouped as the grid shows it;
// a row past the grid's lines widens nothing.
TEST(OptionsOeBook, TheVolumeColumnFitsTheWidestVolumeOfTheRowsShown)
{
    constexpr int kVolume = 5;
    const QFontMetrics fm(QGuiApplication::font());
    const int margin = 2 * fm.horizontalAdvance(QStringLiteral("  "));
    COptionsOeBook book;
    Row small = PriceRow("CBOE", 1.10, 10);
    small.m_nVolume = 12;
    book.AddBidRow(small, QStringLiteral("CBOE"));
    book.AddGridRow(COptionsOeBook::BidGrid);
    book.Fill(COptionsOeBook::BidGrid);
    EXPECT_EQ(OptionsOeColumnFit::Measure(book, fm, false, true)[kVolume],
              fm.horizontalAdvance(QStringLiteral("10000")) + margin);
    Row big = PriceRow("ISE", 1.05, 10);
    big.m_nVolume = 987654;
    book.AddBidRow(big, QStringLiteral("ISE"));
    book.Fill(COptionsOeBook::BidGrid);
    // One line: only the best bid is measured.
    EXPECT_EQ(OptionsOeColumnFit::Measure(book, fm, false, true)[kVolume],
              fm.horizontalAdvance(QStringLiteral("10000")) + margin);
    book.AddGridRow(COptionsOeBook::BidGrid);
    book.Fill(COptionsOeBook::BidGrid);
    EXPECT_EQ(OptionsOeColumnFit::Measure(book, fm, false, true)[kVolume],
              fm.horizontalAdvance(QStringLiteral("987,654")) + margin);
}
