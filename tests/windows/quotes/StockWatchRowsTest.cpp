// The watch list's rows without a window: symbol, title and blank rows, the symbol limit, sorting by
// value and text with the blank rows kept, quote updates and their highlight countdowns, and the
// symbol list file with its limit.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/cache/MdxInfo.h"
#include "core/cache/QuoteInfo.h"
#include "core/cache/SpreadInfo.h"
#include "windows/quotes/StockWatchRows.h"

namespace {

// A row for Fill. The text of symbol decides the kind of row, and the three numbers reach a record
// only when that kind is a symbol row, so titles and blanks pass zeros.
struct SwQuote {
    const char* symbol;
    double last;
    double change;
    int volume;
};

// Rows keep plain pointers to the quote records, and the records vector owns them. A record must
// therefore stay alive for as long as a row bound to it is updated, sorted or read.
class StockWatchRowsTest : public testing::Test {
protected:
    // Rows of the symbols bound to records of their own; "" adds a blank row, "*x" a title.
    void Fill(const std::vector<SwQuote>& quotes)
    {
        for (const SwQuote& q : quotes) {
            const QString text = QString::fromLatin1(q.symbol);
            if (text.isEmpty()) {
                rows.InsertBlank(-1);
                continue;
            }
            // The star marks the title in the input and is cut off here, so "*Tech" gives a row
            // whose display text is "Tech".
            if (text.startsWith(QLatin1Char('*'))) {
                rows.InsertTitle(-1, text.mid(1));
                continue;
            }
            // Each record is allocated on its own, so its address stays the same when the vector
            // grows. Records held by value would move and leave the rows bound earlier with dead
            // pointers.
            auto record = std::make_unique<CQuoteInfo>();
            record->m_Symbol = text;
            record->m_LastPrice = q.last;
            record->m_change = q.change;
            record->m_CumVolume = q.volume;
            const int at = rows.InsertSymbol(-1, text);
            // The record is filled before it is bound, so the row starts from the quote's values
            // and not from an empty record.
            rows.BindQuote(at, record.get(), look);
            records.push_back(std::move(record));
        }
    }
    // Gives the rows from top to bottom as text, with "-" for a blank row. A title appears without
    // its star, which is why the sort test strips the star from its expected orders.
    QStringList Order() const
    {
        QStringList out;
        for (int i = 0; i < rows.Count(); ++i)
            out << (rows.IsBlank(i) ? QStringLiteral("-") : rows.Row(i)->m_strDisplay);
        return out;
    }

    CStockWatchLook look;
    CStockWatchRows rows;
    std::vector<std::unique_ptr<CQuoteInfo>> records;
};

// The order is a list parted by spaces, with "-" for a blank row. The star on "*Tech" only helps
// the reader and is removed before comparing.
struct SwSortCase {
    int column;
    bool ascending;
    const char* order;
};

TEST_F(StockWatchRowsTest, SortsByColumnAndKeepsBlankRowsAfterTheSortedOnes)
{
    const SwSortCase cases[] = {
        {0, true, "IBM MSFT *Tech ZZ - -"}, // text, ordinal (the title by its text)
        {0, false, "ZZ *Tech MSFT IBM - -"},
        {1, true, "*Tech MSFT IBM ZZ - -"}, // last: the title has no quote and counts as 0
        {1, false, "ZZ IBM MSFT *Tech - -"},
        {7, false, "MSFT ZZ IBM *Tech - -"}, // volume
        {2, true, "ZZ *Tech IBM MSFT - -"},  // change, negative first
        {6, true, "IBM - MSFT *Tech - ZZ"},  // "Size" does not sort: the order stays
    };
    for (const SwSortCase& c : cases) {
        // The rows go first and the records after them, so that no row is left pointing at a freed
        // record. Refilling for each case also gives every sort the same starting order.
        rows.Clear();
        records.clear();
        Fill({{"IBM", 120, 1, 300},
              {"", 0, 0, 0},
              {"MSFT", 50, 2, 900},
              {"*Tech", 0, 0, 0},
              {"", 0, 0, 0},
              {"ZZ", 130, -1, 500}});
        // With column 2 going up, the changes are ZZ -1, the title 0, IBM 1 and MSFT 2, which
        // gives "ZZ *Tech IBM MSFT". The two blank rows follow in both directions.
        rows.Sort(c.column, c.ascending);
        QStringList expected = QString::fromLatin1(c.order).split(QLatin1Char(' '));
        for (QString& e : expected)
            if (e == QStringLiteral("*Tech")) e = QStringLiteral("Tech");
        EXPECT_EQ(Order(), expected) << "column " << c.column << (c.ascending ? " up" : " down");
        EXPECT_EQ(rows.Count(), 6) << "no row is lost by a sort";
        // A row stores its own position, so a sort has to renumber the rows as well as reorder
        // them.
        for (int i = 0; i < rows.Count(); ++i)
            EXPECT_EQ(rows.Row(i)->m_nIndex, i);
    }
}

TEST_F(StockWatchRowsTest, CountsDistinctSymbolsAgainstTheLimit)
{
    // Five rows, but two distinct symbols: the second IBM adds nothing to the count, and neither
    // do the title and the blank row.
    Fill({{"IBM", 1, 0, 0}, {"IBM", 1, 0, 0}, {"MSFT", 1, 0, 0}, {"*Title", 0, 0, 0}, {"", 0, 0, 0}});
    EXPECT_EQ(rows.SymbolCount(), 2);
    // ORCL would be the third distinct symbol, so it fits a limit of 3 and is refused at 2. The
    // limit itself is still allowed.
    EXPECT_TRUE(rows.CanAddSymbol(QStringLiteral("ORCL"), 3));
    EXPECT_FALSE(rows.CanAddSymbol(QStringLiteral("ORCL"), 2));
    EXPECT_TRUE(rows.CanAddSymbol(QStringLiteral("ibm"), 2)) << "a symbol already shown counts once";
    // The list has one entry for each row, repeats included, and an empty string for a title or a
    // blank, so an index into it is also a row index.
    EXPECT_EQ(rows.RowSymbols(), (QStringList{"IBM", "IBM", "MSFT", "", ""}));
}

TEST_F(StockWatchRowsTest, EditingKeepsTitlesTitlesAndMovesRows)
{
    Fill({{"*Tech", 0, 0, 0}, {"IBM", 1, 0, 0}, {"", 0, 0, 0}});
    // The new text has no star, yet the row stays a title: the kind comes from the row being
    // edited and not from what was typed.
    rows.SetRowText(0, QStringLiteral("Banks"));
    EXPECT_TRUE(rows.Row(0)->IsTitle());
    // Text typed into a blank row makes it a symbol row. The spaces around it are dropped and the
    // letters raised, so " jpm " becomes "JPM".
    rows.SetRowText(2, QStringLiteral(" jpm "));
    EXPECT_EQ(rows.Row(2)->m_strSymbol, "JPM");
    EXPECT_TRUE(rows.MoveRow(2, 0));
    EXPECT_EQ(Order(), (QStringList{"JPM", "Banks", "IBM"}));
    // With three rows the last valid target is 2. A target of 3 is refused rather than taken as
    // "after the last row".
    EXPECT_FALSE(rows.MoveRow(0, 3));
    EXPECT_TRUE(rows.DeleteRow(1));
    // Deleting "Banks" from position 1 moves IBM up from 2 to 1, and its stored index must follow.
    EXPECT_EQ(rows.Row(1)->m_nIndex, 1);
}

TEST_F(StockWatchRowsTest, QuoteUpdatesSetTextsAndHighlightCountdowns)
{
    look.hiliteDuration = 2;
    Fill({{"IBM", 100, 1, 1000}});
    // The row reads this same record through its pointer, so a test changes the record first and
    // then tells the row with ApplyQuote what has changed.
    CQuoteInfo& q = *records[0];
    q.m_LastPrice = 101.5;
    q.m_LastTick = 'U';
    q.m_change = 2.5;
    q.m_changePct = 2.52;
    q.m_BidTick = 'D';
    CStockWatchRows::QuoteChange change;
    change.bits = CStockWatchRows::LastChanged | CStockWatchRows::HighChanged;
    change.tick = 'U';
    ASSERT_TRUE(rows.ApplyQuote(0, change, look));
    const CSwRow& row = *rows.Row(0);
    // The up tick puts "+ " before the price while the look shows the last tick. Tests that
    // compare bare prices switch showLastTick off.
    EXPECT_EQ(rows.CellText(0, 1, look), "+ 101.50");
    EXPECT_EQ(rows.CellText(0, 2, look), "2.50");
    EXPECT_EQ(rows.CellText(0, 3, look), "2.52");
    EXPECT_EQ(row.m_nFlashLast, 2);
    EXPECT_EQ(row.m_nFlashHigh, 5) << "a new high is shown at least five seconds";
    // The record's bid tick was set above, but the update did not name the bid, so no bid
    // highlight starts. The countdowns follow the update and not the record.
    EXPECT_EQ(row.m_nFlashBid, 0);
    EXPECT_EQ(row.m_crLastTicks[0], CSwRow::TickColor(u'U'));

    // A bid size alone pushes a bid tick and restarts the bid highlight.
    CStockWatchRows::QuoteChange sizeOnly;
    // No change bit is set here; the carried size is enough to count as bid activity. The
    // direction of the tick comes from the record's m_BidTick, still 'D'.
    sizeOnly.bidSize = 300;
    rows.ApplyQuote(0, sizeOnly, look);
    EXPECT_EQ(row.m_nFlashBid, 2);
    EXPECT_EQ(row.m_crBidTicks[0], CSwRow::TickColor(u'D'));

    // The first second takes last and bid from 2 to 1 and high from 5 to 4. Nothing reaches 0, so
    // no row is reported.
    EXPECT_TRUE(rows.CountDown().empty());
    // The second one ends last and bid together, and row 0 is listed once although two of its
    // highlights ran out. High is then at 3.
    EXPECT_EQ(rows.CountDown(), std::vector<int>{0}) << "last and bid end together";
    EXPECT_EQ(row.m_nFlashHigh, 3);
}

// Each case: what the update says changed, and which of the texts show the record's new values.
struct SwChangedTextsCase {
    const char* name;
    int bits;
    // A value of -1 here or in carriedVolume is used by the cases whose update brings no size or
    // no volume.
    int carriedSize;
    qint32 carriedVolume;
    // These flags stand for columns 1, 8, 9, 10, 7 and 11 in that order. A trade is expected to
    // remake the open text too, even when it carries nothing but a size.
    bool last, high, low, open, volume, size;
};

TEST_F(StockWatchRowsTest, AnUpdateRemakesOnlyTheTextsOfTheFieldsItChanged)
{
    look.showLastTick = false;
    const SwChangedTextsCase cases[] = {
        {"trade", CStockWatchRows::LastChanged, -1, -1, true, false, false, true, false, false},
        {"size-only trade", 0, 300, -1, true, false, false, true, false, true},
        {"new high", CStockWatchRows::HighChanged, -1, -1, false, true, false, false, false, false},
        {"new low", CStockWatchRows::LowChanged, -1, -1, false, false, true, false, false, false},
        {"open", CStockWatchRows::OpenChanged, -1, -1, false, false, false, true, false, false},
        {"volume", 0, -1, 5000, false, false, false, false, true, false},
        {"bid", CStockWatchRows::BidChanged, -1, -1, false, false, false, false, false, false},
    };
    for (const SwChangedTextsCase& c : cases) {
        SCOPED_TRACE(c.name);
        rows.Clear();
        records.clear();
        Fill({{"IBM", 100, 1, 1000}});
        CQuoteInfo& q = *records[0];
        q.m_HighPrice = 101;
        q.m_LowPrice = 99;
        q.m_OpenPrice = 99.5;
        q.m_LastSize = 100;
        q.m_BidPrice = 99.9;
        // Binding again makes the texts from the values just set. Without it, the texts taken as
        // "before" would not reflect the high, low, open and size given above.
        rows.BindQuote(0, &q, look);
        // The order here must match the cells array below, because the two are compared by the
        // same index.
        const QString before[] = {rows.CellText(0, 1, look),  rows.CellText(0, 8, look), rows.CellText(0, 9, look),
                                  rows.CellText(0, 10, look), rows.CellText(0, 7, look), rows.CellText(0, 11, look)};
        // The record takes new values everywhere; the update names only some of them.
        q.m_LastPrice = 102;
        q.m_change = -3;
        q.m_HighPrice = 103;
        q.m_LowPrice = 98;
        q.m_OpenPrice = 98.5;
        q.m_CumVolume = 5000;
        q.m_LastSize = 300;
        q.m_BidPrice = 100.1;
        CStockWatchRows::QuoteChange change;
        change.bits = c.bits;
        change.lastSize = c.carriedSize;
        change.volume = c.carriedVolume;
        ASSERT_TRUE(rows.ApplyQuote(0, change, look));
        // The values the colours and the sort read are current before any text is made.
        EXPECT_EQ(rows.Row(0)->m_chChangeTick, u'D');
        // The range is worked out from the new values whatever the update named: (102 - 98) / (103
        // - 98) is 4 of 5, or 80 percent.
        EXPECT_DOUBLE_EQ(rows.Row(0)->m_dPctRange, 80);
        // The texts expected once a field is remade. The size is shown in hundreds, so a last size
        // of 300 reads "3".
        const struct {
            int column;
            bool changed;
            const char* now;
        } cells[] = {{1, c.last, "102.00"}, {8, c.high, "103.00"},  {9, c.low, "98.00"},
                     {10, c.open, "98.50"}, {7, c.volume, "5,000"}, {11, c.size, "3"}};
        for (size_t i = 0; i < std::size(cells); ++i)
            EXPECT_EQ(rows.CellText(0, cells[i].column, look),
                      cells[i].changed ? QString::fromLatin1(cells[i].now) : before[i])
                << "column " << cells[i].column;
        EXPECT_EQ(rows.CellText(0, 4, look), "100.10") << "the bid is read from the record";
    }
}

TEST_F(StockWatchRowsTest, UpdatesBeforeTheNextReadShowTheLatestValuesAndTheLook)
{
    look.showLastTick = false;
    Fill({{"IBM", 100, 1, 1000}});
    CQuoteInfo& q = *records[0];
    CStockWatchRows::QuoteChange trade;
    trade.bits = CStockWatchRows::LastChanged;
    // Nothing is read between the three trades, so the row may put off making its text; what
    // counts is that the next read shows 100.75.
    for (double last : {100.25, 100.5, 100.75}) {
        q.m_LastPrice = last;
        rows.ApplyQuote(0, trade, look);
    }
    q.m_HighPrice = 101.25;
    CStockWatchRows::QuoteChange high;
    high.bits = CStockWatchRows::HighChanged;
    // This update names only the high. It must not cancel the last price still waiting from the
    // trades, so both texts are checked after it.
    rows.ApplyQuote(0, high, look);
    EXPECT_EQ(rows.CellText(0, 1, look), "100.75");
    EXPECT_EQ(rows.CellText(0, 8, look), "101.25");
    // A new precision remakes every text of the row.
    look.precision = 3;
    rows.RefreshTexts(look);
    EXPECT_EQ(rows.CellText(0, 1, look), "100.750");
    EXPECT_EQ(rows.CellText(0, 8, look), "101.250");
}

TEST_F(StockWatchRowsTest, InfiniteHighlightSetsNoValueCountdownButHighsStillFlash)
{
    look.finiteHilite = false;
    look.hiliteDuration = 8;
    Fill({{"IBM", 100, 1, 1000}});
    CStockWatchRows::QuoteChange change;
    // Last and bid are value highlights, which get no countdown when the highlight is infinite.
    // The low still counts down, and its duration of 8 stands because it is above the minimum of
    // five seconds.
    change.bits = CStockWatchRows::LastChanged | CStockWatchRows::BidChanged | CStockWatchRows::LowChanged;
    rows.ApplyQuote(0, change, look);
    EXPECT_EQ(rows.Row(0)->m_nFlashLast, 0);
    EXPECT_EQ(rows.Row(0)->m_nFlashBid, 0);
    EXPECT_EQ(rows.Row(0)->m_nFlashLow, 8);
}

TEST_F(StockWatchRowsTest, AnUnboundRowTakesNoUpdate)
{
    rows.InsertSymbol(-1, QStringLiteral("IBM"));
    // Without a record there is nothing to read, so the update reports false. The symbol column
    // still shows its text, while the price column is empty.
    EXPECT_FALSE(rows.ApplyQuote(0, {}, look));
    EXPECT_EQ(rows.CellText(0, 0, look), "IBM");
    EXPECT_EQ(rows.CellText(0, 1, look), "");
}

TEST_F(StockWatchRowsTest, ListFileRoundTripKeepsTitlesAndBlankRows)
{
    Fill({{"*Tech", 0, 0, 0}, {"IBM", 1, 0, 0}, {"", 0, 0, 0}, {"MSFT", 1, 0, 0}});
    const QByteArray bytes = rows.EncodeList();
    // The file starts with the byte order mark of little-endian UTF-16.
    ASSERT_TRUE(bytes.startsWith("\xFF\xFE"));
    // A blank row is written as "~~~", since an empty line would be skipped on reading and the row
    // lost. A title gets its star back.
    EXPECT_EQ(CStockWatchRows::DecodeLines(bytes), (QStringList{"*Tech", "IBM", "~~~", "MSFT"}));
    CStockWatchRows back;
    // Starts as true so that the check for false below proves LoadLines set it. The limit tests
    // use the opposite start for the same reason.
    bool truncated = true;
    back.LoadLines(CStockWatchRows::DecodeLines(bytes), 250, truncated);
    EXPECT_FALSE(truncated);
    ASSERT_EQ(back.Count(), 4);
    EXPECT_TRUE(back.Row(0)->IsTitle());
    EXPECT_EQ(back.Row(0)->m_strDisplay, "Tech");
    EXPECT_TRUE(back.IsBlank(2));
    EXPECT_EQ(back.EncodeList(), bytes);
}

TEST_F(StockWatchRowsTest, ReadingStopsAtTheLimitAndCutsLongLines)
{
    QStringList lines;
    for (int i = 0; i < 300; ++i)
        lines << QStringLiteral("S%1").arg(i);
    CStockWatchRows loaded;
    bool truncated = false;
    loaded.LoadLines(lines, 250, truncated);
    EXPECT_TRUE(truncated);
    EXPECT_EQ(loaded.SymbolCount(), 250);
    // The lines before the limit are the ones kept: row 249 is the 250th and last, and "S250"
    // onwards is dropped.
    EXPECT_EQ(loaded.Row(249)->m_strSymbol, "S249");

    // Plain text without a byte order mark, mixing both kinds of line ending. The first line is
    // longer than a list line may be and gets cut, not refused.
    const QByteArray text = QByteArray("\n\n") + QByteArray(80, 'A') + "\r\n*Title\r\n";
    const QStringList decoded = CStockWatchRows::DecodeLines(text);
    ASSERT_EQ(decoded.size(), 2) << "blank lines are skipped";
    EXPECT_EQ(decoded[0].size(), CStockWatchRows::MaxLineLength);
}

// Reading a list, each symbol line counts towards the limit, a symbol repeated too: a file of one
// symbol on 10,000 lines brings the limit's rows, not 10,000. Titles and blank rows do not count
// towards the symbols, but every row counts towards MaxRows: a file of titles only (1 MB of them
// made 130,000 rows, 2 GB) brings MaxRows rows.
TEST_F(StockWatchRowsTest, EverySymbolLineCountsTowardsTheLimit)
{
    const QStringList repeated(10000, QStringLiteral("A"));
    QStringList titles(CStockWatchRows::MaxRows * 4, QStringLiteral("*T"));
    QStringList mixed;
    // Blank and symbol lines alternate, so when MaxRows rows are in, only half of them are
    // symbols. The row limit ends the reading well before the symbol limit does.
    for (int i = 0; i < CStockWatchRows::MaxRows; ++i)
        mixed << QStringLiteral("~~~") << QStringLiteral("S%1").arg(i);
    // In "repeats within the limit" the symbol lines are A, A and B, which is exactly 3, so all
    // five rows load and nothing is cut.
    const struct {
        const char* name;
        QStringList lines;
        int limit;
        int rows;
        bool truncated;
    } cases[] = {
        {"one symbol 10,000 times", repeated, 250, 250, true},
        {"repeats within the limit", {"*Tech", "A", "~~~", "A", "B"}, 3, 5, false},
        {"a repeat past the limit", {"A", "A", "A", "A"}, 3, 3, true},
        {"titles and blanks", {"*T", "~~~", "*U", "~~~"}, 1, 4, false},
        {"titles only", titles, 250, CStockWatchRows::MaxRows, true},
        {"blanks between symbols", mixed, CStockWatchRows::MaxRows, CStockWatchRows::MaxRows, true},
    };
    for (const auto& c : cases) {
        CStockWatchRows rows;
        bool truncated = !c.truncated;
        rows.LoadLines(c.lines, c.limit, truncated);
        EXPECT_EQ(rows.Count(), c.rows) << c.name;
        EXPECT_EQ(truncated, c.truncated) << c.name;
    }
}

// "MaxStocks" asks for no more symbols than the window holds rows (100,000,000 took 2.9 GB).
TEST_F(StockWatchRowsTest, TheSymbolLimitStaysWithinTheRows)
{
    // The configured number is held between 0 and MaxRows: -5 gives 0, and 100000000 gives
    // MaxRows.
    const struct {
        int configured, limit;
    } cases[] = {{250, 250}, {0, 0}, {-5, 0}, {CStockWatchRows::MaxRows, CStockWatchRows::MaxRows},
                 {100000000, CStockWatchRows::MaxRows}};
    for (const auto& c : cases)
        EXPECT_EQ(CStockWatchRows::SymbolLimit(c.configured), c.limit) << c.configured;
}

TEST_F(StockWatchRowsTest, ListNamesStayInTheirFolder)
{
    // The ".stk" ending is added only when the name lacks it, so "tech" and "a.stk" both end up
    // with one.
    EXPECT_EQ(CStockWatchRows::ListPath(QStringLiteral("./Stocks"), QStringLiteral("tech")), "./Stocks/tech.stk");
    EXPECT_EQ(CStockWatchRows::ListPath(QStringLiteral("./Stocks"), QStringLiteral("a.stk")), "./Stocks/a.stk");
    // Names with a separator, a parent folder or a drive colon, and the empty name, give an empty
    // path. A caller has to check for that before opening a file.
    for (const char* bad : {"../x", "/etc/passwd", "a/b", "..", "", "c:x"})
        EXPECT_TRUE(CStockWatchRows::ListPath(QStringLiteral("./Stocks"), QLatin1String(bad)).isEmpty()) << bad;
}

} // namespace

namespace {

// The columns that sort by a record other than the quote: the imbalance, the position and a spread's
// value; a row without the record counts 0.
TEST_F(StockWatchRowsTest, ImbalancePositionAndSpreadValuesSort)
{
    Fill({{"AAA", 10, 0, 0}, {"BBB", 20, 0, 0}, {"CCC", 30, 0, 0}});
    CMdxInfo imbalances[2];
    imbalances[0].Imbalance = 500;
    imbalances[1].Imbalance = -200;
    rows.Row(0)->m_pImbalance = &imbalances[0];
    rows.Row(2)->m_pImbalance = &imbalances[1];
    // The middle row has no imbalance record and counts as 0, which places it between -200 and
    // 500: CCC, BBB, AAA.
    rows.Sort(17, true);
    EXPECT_EQ(Order(), (QStringList{"CCC", "BBB", "AAA"})) << "Cur Imb";

    // The records keep the order of filling, whatever the sort above did to the rows, so index 0
    // is still AAA. No update is applied: the sort reads the records directly.
    records[0]->m_High52Week = 50; // AAA
    records[1]->m_High52Week = 70; // BBB
    records[2]->m_High52Week = 60; // CCC
    rows.Sort(37, false);
    EXPECT_EQ(Order(), (QStringList{"BBB", "CCC", "AAA"})) << "52 Hi";

    CStockWatchRows spreads;
    CSpreadInfo a(QStringLiteral("A:B")), b(QStringLiteral("C:D"));
    a.m_value = 3.5;
    b.m_value = -1.25;
    spreads.InsertSpread(-1, QStringLiteral("A:B"));
    spreads.InsertSpread(-1, QStringLiteral("C:D"));
    // The pointers are set by row, so this relies on the spreads still standing in the order they
    // were inserted. The sort then puts -1.25 before 3.5.
    spreads.Row(0)->m_pSpread = &a;
    spreads.Row(1)->m_pSpread = &b;
    spreads.Sort(1, true);
    EXPECT_EQ(spreads.Row(0)->m_strDisplay, QStringLiteral("C:D")) << "a spread sorts by its value";
    // The imbalances live on this test's stack while the rows belong to the fixture and outlive
    // them, so the pointers are cleared before the array goes.
    for (int i = 0; i < 3; ++i)
        rows.Row(i)->m_pImbalance = nullptr;
}

} // namespace
