// The Allocate dialog's rules without its windows: buy-to-cover splits, original positions, the
// Calc values, the two requests, the template file and the splits a template makes.
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <numeric>

#include "common/AppTestUtil.h"
#include "controls/AllocTemplate.h"
#include "controls/AllocationModel.h"
#include "tests/controls/AllocationTestUtil.h"

namespace {

// Checks the allocation rules directly on executions, positions, lines and templates, with no
// dialog or event loop. Executions are built through Trade and owned by the fixture; the functions
// under test get plain pointers to them, and the positions or lines they return are compared with
// worked numbers. Data runs the way a submit takes it: buys are split into cover and rest, summed
// into positions, allocated by hand or by template, then sorted into an equities and an options
// request. The template tests add the file format with its limits and defaults.
class AllocationModel : public testing::Test {
protected:
    // A failed assertion in SetUp keeps the test body from running, so no test compares texts
    // without the language loaded.
    void SetUp() override { ASSERT_TRUE(LoadTestLanguage(false, QStringLiteral("OrvixRes"))); }

    // Adds an execution the fixture owns and returns it for further changes. The defaults make a
    // clearable equity; only an option, instrument 'O', gets an open/close mark.
    CTradeUpdateItem* Trade(const char* acct, const char* sym, char side, int qty, double price, const char* dest,
                            qint32 orderId, bool clear = true, char instrument = 'E')
    {
        CTradeUpdateItem* t = trades.Add(acct, sym, side, qty, price, dest, orderId);
        t->m_Clear = clear;
        t->m_Instrument = instrument;
        t->m_OpenClose = instrument == 'O' ? 'O' : 0;
        t->m_Currency = QStringLiteral("USD");
        return t;
    }
    std::vector<CTradeUpdateItem*> All() const { return trades.All(); }
    // Gives the plain pointers that the Calc functions take. They own nothing, so the rows passed
    // in must outlive the result.
    static std::vector<const CAllocPositionRow*> View(const std::vector<std::unique_ptr<CAllocPositionRow>>& rows)
    {
        std::vector<const CAllocPositionRow*> view;
        for (const auto& r : rows)
            view.push_back(r.get());
        return view;
    }
    AllocTestTrades trades;
};

// Covers a buy that covered a short in part, in full and not at all. Only the first gives two
// executions; the others keep their number and differ only in the side text.
TEST_F(AllocationModel, BuysThatCoveredAShortSplitIntoCoverAndRest)
{
    const struct {
        int qty, cover;
        std::vector<int> qtys; // of the executions after the split
        std::vector<QString> sides;
    } cases[] = {
        {300, 200, {200, 100}, {"BUY CVR", "BUY"}},
        {300, 300, {300}, {"BUY CVR"}},
        {300, 0, {300}, {"BUY"}},
    };
    for (const auto& c : cases) {
        // Drops the previous case's execution, as All would otherwise return it along with the new
        // one.
        trades.owned.clear();
        Trade("A1", "IBM", 'B', c.qty, 10, "ARCA", 1)->m_CoverQty = c.cover;
        std::vector<CTradeUpdateItem*> list = All();
        // Owns the executions the split creates while the list merely points at them, so it has to
        // live as long as the list is used.
        std::vector<std::unique_ptr<CTradeUpdateItem>> copies;
        Allocation::SplitBuyToCoverTrades(list, copies);
        ASSERT_EQ(list.size(), c.qtys.size()) << c.cover;
        const auto rows = Allocation::BuildOriginalPositions(list, false);
        ASSERT_EQ(rows.size(), c.qtys.size());
        for (size_t i = 0; i < list.size(); ++i) {
            EXPECT_EQ(list[i]->m_Qty, c.qtys[i]);
            // Builds positions from one execution at a time, which yields the side text of that
            // execution alone, in the order the split left the list.
            EXPECT_EQ(Allocation::BuildOriginalPositions({list[i]}, false)[0]->m_sideText, c.sides[i]);
        }
        // The cache's execution is not touched.
        EXPECT_EQ(trades.owned[0]->m_Qty, c.qty);
    }
}

// The first two executions share account, symbol and side and become one position; the sale of the
// same symbol stays apart.
TEST_F(AllocationModel, OriginalPositionsSumByKeyAndMarkMixedDestinations)
{
    Trade("A1", "IBM", 'B', 100, 10.00, "ARCA", 1);
    Trade("A1", "IBM", 'B', 300, 10.40, "NSDQ", 2);
    Trade("A1", "IBM", 'S', 50, 11.00, "ARCA", 3);
    // The last argument marks the execution as not clearable, so it shows up only in calls whose
    // switch is true.
    Trade("A1", "MSFT", 'B', 70, 20.00, "ARCA", 4, false);
    const auto rows = Allocation::BuildOriginalPositions(All(), false);
    ASSERT_EQ(rows.size(), 2u);
    const CAllocPositionRow& buy = *rows[0];
    EXPECT_EQ(buy.m_sideText, "BUY");
    EXPECT_EQ(buy.m_qty, 400);
    // Weighted by quantity: (100 * 10.00 + 300 * 10.40) / 400 = 10.30. A plain mean of the two
    // prices would give 10.20.
    EXPECT_DOUBLE_EQ(buy.m_avgPrice, 10.30);
    EXPECT_EQ(buy.m_dest, "MULTPL");
    EXPECT_EQ(rows[1]->m_sideText, "SELL");
    // Non-clearable executions only with the switch.
    EXPECT_EQ(Allocation::BuildOriginalPositions(All(), true).size(), 3u);
    EXPECT_EQ(Allocation::CommonDestination(All(), false), "MULTPL");
    // The second execution is not clearable and is skipped, which leaves one destination. If
    // nothing remains after the filter, as in the next line, the text is empty.
    EXPECT_EQ(Allocation::CommonDestination({trades.owned[0].get(), trades.owned[3].get()}, false), "ARCA");
    EXPECT_EQ(Allocation::CommonDestination({trades.owned[3].get()}, false), "");
}

TEST_F(AllocationModel, CommissionTypeTexts)
{
    // Both the long and the short text of a type are accepted, but only in their exact case:
    // "gross amt" gives 0, the same as an empty text.
    const struct {
        const char* text;
        char type;
    } cases[] = {{"Dollars Per Order", 'D'}, {"$/Order", 'D'}, {"Dollars Per Share", 'C'}, {"$/Share", 'C'},
                 {"Gross Amount", 'G'},      {"Gross Amt", 'G'}, {"gross amt", 0},          {"", 0}};
    for (const auto& c : cases)
        EXPECT_EQ(Allocation::CommTypeFromText(QString::fromUtf8(c.text)), c.type) << c.text;
    // The second argument selects the short text. An unknown type letter gives an empty text.
    EXPECT_EQ(Allocation::CommTypeText('C', true), "$/Share");
    EXPECT_EQ(Allocation::CommTypeText('G', false), "Gross Amount");
    EXPECT_EQ(Allocation::CommTypeText('X', false), "");
}

// Cover and plain buys share the side letter 'B', so remaining quantities have to be kept apart by
// side text. Matching by letter would take both lines off both positions.
TEST_F(AllocationModel, CalcSubtractsOnlyLinesOfTheSameSideText)
{
    Trade("A1", "IBM", 'B', 300, 10, "ARCA", 1)->m_CoverQty = 200;
    std::vector<CTradeUpdateItem*> list = All();
    std::vector<std::unique_ptr<CTradeUpdateItem>> copies;
    Allocation::SplitBuyToCoverTrades(list, copies);
    const auto rows = Allocation::BuildOriginalPositions(list, false);
    CTradeAllocItem cover;
    // FillLine turns the side text into the letter 'B' plus the cover flag, the pair from which
    // the side text can be told again later.
    Allocation::FillLine(cover, {.sideText = "BUY CVR", .sym = "IBM", .acct = "B1", .qty = 50, .price = 10}, false);
    EXPECT_EQ(cover.m_Side, 'B');
    EXPECT_TRUE(cover.m_Flags & Allocation::BuyToCoverFlag);
    CTradeAllocItem plain;
    Allocation::FillLine(plain, {.sideText = "BUY", .sym = "IBM", .acct = "B1", .qty = 30, .price = 10}, false);
    const std::vector<const CTradeAllocItem*> lines = {&cover, &plain};
    // Cover: 200 - 50 = 150. Plain buy, next line: 100 - 30 = 70. A side with no position gives 0
    // for quantity and price alike, not an error.
    EXPECT_EQ(Allocation::RemainingQuantity(View(rows), lines, "BUY CVR", "IBM"), 150);
    EXPECT_EQ(Allocation::RemainingQuantity(View(rows), lines, "BUY", "IBM"), 70);
    EXPECT_EQ(Allocation::RemainingQuantity(View(rows), lines, "SELL", "IBM"), 0);
    EXPECT_DOUBLE_EQ(Allocation::AveragePrice(View(rows), "BUY", "IBM"), 10);
    EXPECT_DOUBLE_EQ(Allocation::AveragePrice(View(rows), "SELL", "IBM"), 0);

    // Editing a cover line to SELL drops the cover bit.
    Allocation::FillLine(cover, {.sideText = "SELL", .sym = "IBM", .acct = "B1", .qty = 50, .price = 10}, true);
    // The line was filled as a cover buy before, so the flag has to be cleared on refill and not
    // merely left unset.
    EXPECT_EQ(cover.m_Side, 'S');
    EXPECT_FALSE(cover.m_Flags & Allocation::BuyToCoverFlag);
}

// One submit can carry both kinds of instrument, but they go out as two requests, each with its
// own account, order ids and lines.
TEST_F(AllocationModel, RequestsSplitOptionsFromTheRest)
{
    // Two executions of order 11 must give its id once. Order 12 is not clearable, so its id is
    // left out, as the switches do not admit such executions.
    Trade("A1", "IBM", 'B', 100, 10, "ARCA", 11);
    Trade("A1", "IBM", 'B', 100, 10, "ARCA", 11);
    Trade("A1", "IBM", 'B', 100, 10, "ARCA", 12, false);
    CTradeUpdateItem* option = Trade("A2", "IBM 250117C150", 'B', 5, 2.5, "ISE", 21, true, 'O');
    option->m_Underlying = QStringLiteral("IBM");
    option->m_PutCall = 'C';
    option->m_StrikePrice = 150;
    std::vector<CTradeAllocItem> lines(3);
    lines[0].m_Sym = QStringLiteral("IBM");
    lines[0].m_Qty = 200;
    // The default mark is a display text; the request carries an empty account in its place.
    lines[0].m_BoAcct = QStringLiteral("<Default>");
    lines[1].m_Sym = QStringLiteral("IBM 250117C150");
    lines[1].m_Qty = 5;
    // No execution has this symbol. The line is still sent, among the equities, but has no
    // execution to take a currency from.
    lines[2].m_Sym = QStringLiteral("NOPE");
    Allocation::CSwitches switches;
    switches.oldClear = true;
    Allocation::CRequests out;
    Allocation::BuildRequests(All(), lines, switches, 'S', QStringLiteral("PID7"), out);
    EXPECT_EQ(out.equities.m_Instrument, 'E');
    EXPECT_EQ(out.equities.m_Acct, "A1");
    EXPECT_EQ(out.equities.m_OrderRecordId, QList<qint32>({11}));
    ASSERT_EQ(out.equities.m_AllocItems.size(), 2);
    EXPECT_EQ(out.equities.m_AllocItems[0].m_Currency, "USD");
    EXPECT_EQ(out.equities.m_AllocItems[0].m_BoAcct, "");
    EXPECT_EQ(out.equities.m_AllocItems[1].m_Currency, ""); // no execution of its symbol
    EXPECT_TRUE(out.equities.m_OldClear);
    // Never set in this test, so it shows the switch's default; m_OldClear was turned on above.
    EXPECT_TRUE(out.equities.m_NewClear);
    EXPECT_EQ(out.equities.m_Source, 'S');
    EXPECT_EQ(out.equities.m_OriginPid, "PID7");
    EXPECT_EQ(out.options.m_Instrument, 'O');
    EXPECT_EQ(out.options.m_Acct, "A2");
    EXPECT_EQ(out.options.m_OrderRecordId, QList<qint32>({21}));
    ASSERT_EQ(out.options.m_AllocItems.size(), 1);
    // The option terms are not on the line but come from the execution with the same symbol.
    EXPECT_EQ(out.options.m_AllocItems[0].m_Underlying, "IBM");
    EXPECT_EQ(out.options.m_AllocItems[0].m_PutCall, 'C');
    EXPECT_EQ(out.options.m_AllocItems[0].m_CoverUncover, 'U');
}

// ---- templates

CAllocPositionRow AllocPosition(qint64 qty, const char* side = "BUY")
{
    // A position with fixed symbol, account and price; the template tests vary only its quantity
    // and, where it matters, its side.
    CAllocPositionRow row;
    row.m_sym = QStringLiteral("IBM");
    row.m_acct = QStringLiteral("A1");
    row.m_sideText = QString::fromLatin1(side);
    row.m_qty = qty;
    row.m_avgPrice = 10.25;
    return row;
}

// Entries are rounded to whole shares one by one, and when the percentages make up the whole, the
// last line takes what is left. For 7 shares at 10, 10 and 80 percent: 0.7 gives 1 twice, and the
// last gets 7 - 2 = 5, though 5.6 alone would round to 6. A lone 50 percent entry is not filled up
// to the position.
TEST_F(AllocationModel, TemplateLinesAlwaysAddUpToThePosition)
{
    const struct {
        bool percent;
        qint64 position;
        std::vector<double> entries;
        std::vector<qint32> qtys;
    } cases[] = {
        {true, 301, {50, 50}, {151, 150}},           // per-line rounding up made 302 of 301
        {true, 301, {33.3333, 33.3333, 33.3334}, {100, 100, 101}},
        {true, 100, {25, 25, 25, 25}, {25, 25, 25, 25}},
        {true, 7, {10, 10, 80}, {1, 1, 5}},
        {true, 1, {50, 50}, {1, 0}},
        {true, 300, {50}, {150}},                    // half of the position
        {false, 301, {33.3, 100}, {33, 100}},        // shares are cut
    };
    for (const auto& c : cases) {
        CAllocTemplate tmpl;
        tmpl.percent = c.percent;
        for (double q : c.entries) {
            CAllocRow row;
            row.m_qty = q;
            tmpl.rows.push_back(row);
        }
        const auto lines = Allocation::ApplyTemplate(tmpl, AllocPosition(c.position), "ARCA", true);
        std::vector<qint32> got;
        for (const auto& l : lines)
            got.push_back(l.m_Qty);
        EXPECT_EQ(got, c.qtys) << c.position;
        // The entries are doubles whose sum may fall just short of 100, so the test allows a small
        // margin. Share templates and those for part of a position need not add up and are left
        // out.
        if (c.percent && std::accumulate(c.entries.begin(), c.entries.end(), 0.0) > 99.99) {
            EXPECT_EQ(std::accumulate(got.begin(), got.end(), qint64(0)), c.position);
        }
    }
}

TEST_F(AllocationModel, TemplateLinesTakeThePositionsTermsAndTheEntrysAccount)
{
    CAllocTemplate tmpl;
    // Fields are numbered and may stand in any order: 2 is the quantity, 1 the account, 4 the
    // back-office account, 7 and 6 the commission type and rate, 8 the solicited mark.
    tmpl.Parse(QByteArray("bQtyPercent=1\n2=60~1=B7~4=BO9~7=Gross Amt~6=0.5~8=1~\n2=40~1=<SAME>~3=<Default>~\n"));
    ASSERT_EQ(tmpl.rows.size(), 2u);
    const auto lines = Allocation::ApplyTemplate(tmpl, AllocPosition(200, "BUY CVR"), "NSDQ", false);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].m_Acct, "B7");
    EXPECT_EQ(lines[0].m_BoAcct, "BO9");
    EXPECT_EQ(lines[0].m_CommType, 'G');
    EXPECT_DOUBLE_EQ(lines[0].m_CommRate, 0.5);
    EXPECT_EQ(lines[0].m_Flags & Allocation::SolicitedFlag, 0); // the station does not allow it
    EXPECT_EQ(lines[0].m_Side, 'B');
    EXPECT_TRUE(lines[0].m_Flags & Allocation::BuyToCoverFlag);
    EXPECT_EQ(lines[0].m_Dest, "NSDQ");
    EXPECT_DOUBLE_EQ(lines[0].m_ExecPrice, 10.25);
    // The <SAME> entry takes the position's account, and the <Default> commission name becomes
    // empty.
    EXPECT_EQ(lines[1].m_Acct, "A1");
    EXPECT_EQ(lines[1].m_CommName, "");
    // 60 and 40 percent of 200 are 120 and 80, so nothing is lost between the lines.
    EXPECT_EQ(lines[0].m_Qty + lines[1].m_Qty, 200);
}

// The unit line counts only as the first line; further down it is read as an entry, which makes
// two rows in the third case. Blank lines and either line ending are accepted, and a unit line
// without a value still counts as present and as percent.
TEST_F(AllocationModel, TemplateFileUnitLine)
{
    const struct {
        const char* text;
        bool percent, hasUnitLine;
        size_t rows;
    } cases[] = {
        {"bQtyPercent=0\n2=10~\n", false, true, 1},
        {"bQtyPercent=1\r\n\r\n2=10~\r\n2=5~\r\n", true, true, 2},
        {"2=10~\nbQtyPercent=0\n", true, false, 2}, // no unit line: percent, and the line is an entry
        {"", true, false, 0},
        {"bQtyPercent=1\n", true, true, 0},
        {"bQtyPercent=", true, true, 0},
    };
    for (const auto& c : cases) {
        CAllocTemplate tmpl;
        tmpl.Parse(QByteArray(c.text));
        EXPECT_EQ(tmpl.percent, c.percent) << c.text;
        EXPECT_EQ(tmpl.hasUnitLine, c.hasUnitLine) << c.text;
        EXPECT_EQ(tmpl.rows.size(), c.rows) << c.text;
    }
}

// Applied to a position, a read file's unit line means percent only when it says 1; the editor
// takes any other than 0 as percent.
TEST_F(AllocationModel, AnAppliedFilesUnitLineMeansPercentOnlyWithOne)
{
    // With a position of 200 the two readings of 25 are easy to tell apart: 25 percent gives 50
    // shares, a plain count gives 25.
    const struct {
        const char* text;
        bool editorPercent;
        qint32 applied; // of a position of 200
    } cases[] = {
        {"bQtyPercent=1\n2=25~\n", true, 50},
        {"bQtyPercent=0\n2=25~\n", false, 25},
        {"bQtyPercent=2\n2=25~\n", true, 25},
        {"bQtyPercent=\n2=25~\n", true, 25},
        {"2=25~\n", true, 50}, // no unit line: percent
    };
    for (const auto& c : cases) {
        CAllocTemplate tmpl;
        tmpl.Parse(QByteArray(c.text));
        // For the value 2 and for the empty value this flag is true, yet the applied quantity
        // below is 25 shares. The flag alone thus does not decide how a parsed template is
        // applied.
        EXPECT_EQ(tmpl.percent, c.editorPercent) << c.text;
        const auto lines = Allocation::ApplyTemplate(tmpl, AllocPosition(200), "ARCA", true);
        ASSERT_EQ(lines.size(), 1u) << c.text;
        EXPECT_EQ(lines[0].m_Qty, c.applied) << c.text;
    }
}

// Checks the text of an entry, the bytes at the start of the file and the values read back, so
// writer and reader cannot drift apart together unnoticed.
TEST_F(AllocationModel, TemplateFileRoundTripsInUtf16)
{
    CAllocTemplate tmpl;
    tmpl.percent = false;
    CAllocRow a;
    a.m_qty = 33.25;
    a.m_acct = QStringLiteral("B1");
    a.m_boAcct = QStringLiteral("<default>");
    a.m_commName = QStringLiteral("<Default>");
    a.m_solicited = true;
    CAllocRow b;
    b.m_qty = 100;
    b.m_acct = QStringLiteral("<SAME>");
    b.m_typeText = QStringLiteral("$/Share");
    b.m_rate = 0.0125;
    tmpl.rows = {a, b};
    // Default marks in either case and empty fields are left out of the line, while the rate and
    // the solicited mark are written even when 0.
    EXPECT_EQ(a.Format(), "2=33.25~1=B1~6=0~8=1~");
    EXPECT_EQ(b.Format(), "2=100~7=$/Share~6=0.0125~8=0~");
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("split.txt"));
    ASSERT_TRUE(tmpl.Write(path));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The file starts with the little-endian UTF-16 byte order mark. The literal is split after
    // \xFE because the b that follows is a hex digit and would be read as part of the escape.
    EXPECT_TRUE(file.readAll().startsWith("\xFF\xFE" "b\0Q\0"));
    CAllocTemplate back;
    ASSERT_TRUE(back.Read(path));
    EXPECT_FALSE(back.percent);
    ASSERT_EQ(back.rows.size(), 2u);
    EXPECT_EQ(back.rows[0].m_acct, "B1");
    EXPECT_DOUBLE_EQ(back.rows[0].m_qty, 33.25);
    EXPECT_TRUE(back.rows[0].m_solicited);
    // <SAME> was not written, so it comes back as an empty account; both stand for the position's
    // own.
    EXPECT_EQ(back.rows[1].m_acct, "");
    EXPECT_EQ(back.rows[1].m_typeText, "$/Share");
    EXPECT_DOUBLE_EQ(back.rows[1].m_rate, 0.0125);
    EXPECT_FALSE(back.Read(dir.filePath(QStringLiteral("missing.txt"))));
}

TEST_F(AllocationModel, TemplateFileIsReadWithinBounds)
{
    // A malformed field keeps the fields before it; over-long lines and too many entries are cut.
    CAllocRow row;
    // False reports the malformed tail, yet the two complete fields before it are already stored,
    // so a caller that ignores the result still has a usable row.
    EXPECT_FALSE(row.Parse(u"1=B1~2=50~junk"));
    EXPECT_EQ(row.m_acct, "B1");
    EXPECT_DOUBLE_EQ(row.m_qty, 50);
    CAllocRow inf;
    // 1e999 overflows a double and nan is no number. Both end as 0, so neither can reach the
    // quantity arithmetic.
    inf.Parse(u"2=1e999~6=nan~");
    EXPECT_EQ(inf.m_qty, 0);
    EXPECT_EQ(inf.m_rate, 0);
    QByteArray many = "bQtyPercent=0\n";
    // Fifty entries more than allowed, to show that the surplus is dropped and not stored.
    for (int i = 0; i < CAllocTemplate::MaxEntries + 50; ++i)
        many += "2=1~\n";
    // A last line three times the permitted length and without a line end, so the reader also has
    // to cope with a line that never finishes.
    many += QByteArray(CAllocTemplate::MaxLineChars * 3, 'x');
    CAllocTemplate tmpl;
    tmpl.Parse(many);
    EXPECT_EQ(int(tmpl.rows.size()), CAllocTemplate::MaxEntries);
}

} // namespace
