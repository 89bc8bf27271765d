// The List order entry window's rules without a window: the price cell's texts, a row's saved
// line and the entry fields' key (every text comes back as it was), the column set-up, the
// opening text of a local program and a row's default quantity.
#include <gtest/gtest.h>

#include "common/AppTestUtil.h"
#include "common/CaseNames.h"
#include "core/global/LoeOpenText.h"
#include "core/trading/StagedOrder.h"
#include "protocol/texts/DateTexts.h"
#include "protocol/marketdata/QuoteItem.h"
#include "windows/orderentry/LoePriceCell.h"
#include "windows/orderentry/LoeRows.h"

namespace {

// Every test in this file builds on this fixture, the price cell table through LoePriceCellTest,
// so each starts with the language loaded.
class ListOeRules : public testing::Test {
protected:
    // A fatal failure in SetUp keeps the test body from running, so a failed language load is
    // reported here once and not as a row of wrong texts.
    void SetUp() override { ASSERT_TRUE(LoadTestLanguage(false)); }
};

// ---- the price cell

struct LoeCellCase {
    const char* name;
    int kind;
    // entitled sets both entitlement flags of the cell at once; withQuote false leaves the cell's
    // quote pointer null.
    bool numbersOn, active, entitled, withQuote;
    double offset;
    const char* before; // the price text before
    // The expected return value of ComputeText. False goes with a text left as it was; an empty
    // text or "0" still counts as produced.
    bool produced;
    const char* text;
};

// The rows work on the quote built in ComputesItsText: last 10.25 plus 0.05 gives "10.3" with
// numbers on, and the same cell gives "(Last) + 0.05" with numbers off. The two rows that produce
// nothing carry a text beforehand, so that keeping it can be told from clearing it.
const LoeCellCase kLoeCellCases[] = {
    {"last plus offset, numbers on", CLoePriceCell::Last, true, true, true, true, 0.05, "", true, "10.3"},
    {"last plus offset, numbers off", CLoePriceCell::Last, false, true, true, true, 0.05, "", true, "(Last) + 0.05"},
    {"bid minus, numbers off", CLoePriceCell::Bid, false, true, true, true, -0.1, "", true, "(Bid) - 0.1"},
    {"ask alone, numbers off", CLoePriceCell::Ask, false, true, true, true, 0, "", true, "(Ask)"},
    {"not entitled gives nothing", CLoePriceCell::Last, true, true, false, true, 0, "9", true, ""},
    {"no quote keeps the text", CLoePriceCell::Last, true, true, true, false, 0, "9.5", false, "9.5"},
    {"opening ask while stopped keeps", CLoePriceCell::OpenAsk, true, false, true, true, 0, "7", false, "7"},
    {"opening ask without record", CLoePriceCell::OpenAsk, true, true, true, true, 0, "7", true, "0"},
    {"opening ask without quote", CLoePriceCell::OpenAsk, true, true, true, false, 0, "7", true, "0"},
    {"a number is itself", CLoePriceCell::Number, true, true, false, false, 0, "12.5", true, "12.5"},
    {"a word is itself", CLoePriceCell::Word, true, true, false, false, 0, "MKT", true, "MKT"},
    {"no price", CLoePriceCell::NoPrice, true, true, true, true, 0, "5", true, ""},
    {"yesterday's close", CLoePriceCell::YClose, true, true, true, true, 0, "", true, "9.8"},
};

class LoePriceCellTest : public ListOeRules, public testing::WithParamInterface<LoeCellCase> {};

// Builds quote, context and cell anew from one table row, then checks both the return value and
// the text stored in the cell.
TEST_P(LoePriceCellTest, ComputesItsText)
{
    const LoeCellCase& c = GetParam();
    CQuoteItem quote;
    quote.m_QuoteService = 5;
    quote.m_LastPrice = 10.25;
    quote.m_BidPrice = 10.2;
    quote.m_AskPrice = 10.3;
    quote.m_ClosePrice = 9.8;
    CLoePriceContext context;
    context.numbersOn = c.numbersOn;
    context.active = c.active;
    context.marketEnabled = [](int) { return true; };
    // There is no per-exchange record in any row, which is why the opening ask gives "0" although
    // the quote itself has an ask of 10.3.
    context.perExchange = [](const CQuoteItem&) -> const CQuoteItem* { return nullptr; };
    // Ten significant digits hide the binary tail of sums such as 10.25 + 0.05, so the expected
    // texts can be short decimals.
    context.formatPrice = [](double v) { return QString::number(v, 'g', 10); };
    CLoePriceCell cell;
    cell.m_kind = c.kind;
    cell.m_offset = c.offset;
    cell.m_entitledLast = cell.m_entitledBidAsk = c.entitled;
    cell.m_quote = c.withQuote ? &quote : nullptr;
    // The earlier text has to be in place before the call, since a call that produces nothing must
    // leave exactly this text.
    cell.m_priceText = QString::fromUtf8(c.before);
    QString text;
    EXPECT_EQ(cell.ComputeText(context, text), c.produced) << c.name;
    EXPECT_EQ(cell.m_priceText, QString::fromUtf8(c.text)) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Cases, LoePriceCellTest, testing::ValuesIn(kLoeCellCases), NamedCase());

// One cell is computed three times while only the record's ask or the market switch changes.
// numbersOn and active keep the context's defaults; a context that is not active would produce
// nothing for this kind, as the stopped row of the table shows.
TEST_F(ListOeRules, OpeningPricesComeFromThePerExchangeRecordWhileItsMarketIsEnabled)
{
    CQuoteItem quote, exch;
    quote.m_QuoteService = exch.m_QuoteService = 9;
    // Only the per-exchange record gets an ask, so a result of 20.5 (20 plus the offset 0.5)
    // cannot come from the quote itself.
    exch.m_AskPrice = 20;
    bool enabled = true;
    CLoePriceContext context;
    // Captured by reference, so that setting the local variable later switches the market off for
    // the last call.
    context.marketEnabled = [&enabled](int) { return enabled; };
    context.perExchange = [&exch](const CQuoteItem&) -> const CQuoteItem* { return &exch; };
    context.formatPrice = [](double v) { return QString::number(v); };
    CLoePriceCell cell;
    cell.m_kind = CLoePriceCell::OpenAsk;
    cell.m_offset = 0.5;
    cell.m_entitledLast = cell.m_entitledBidAsk = true;
    cell.m_quote = &quote;
    QString text;
    EXPECT_TRUE(cell.ComputeText(context, text));
    EXPECT_EQ(text, "20.5");
    // Without an opening ask the result is "0", not "0.5": the offset is not added to a missing
    // price.
    exch.m_AskPrice = 0;
    EXPECT_TRUE(cell.ComputeText(context, text));
    EXPECT_EQ(text, "0");
    // The ask is put back first, so that the "0" expected next can only come from the disabled
    // market.
    exch.m_AskPrice = 20;
    enabled = false;
    EXPECT_TRUE(cell.ComputeText(context, text));
    EXPECT_EQ(text, "0");
}

struct LoeDisplayCase {
    const char* dest;
    const char* type;
    // The stop price, or for "T-STP" the amount shown after "Inc".
    double stop;
    const char* shown;
};

TEST_F(ListOeRules, TheShownTextCarriesDestinationAndType)
{
    // NSDQ is left out of the text while SWIPE goes in front, and with SWIPE the stop part is
    // dropped even though a stop of 1 is set. "T-STP" stands before the price, the other stop
    // types after it, and a stop of 0 shows the type without a number.
    const LoeDisplayCase cases[] = {
        {"NSDQ", "", 0, "10.5"},
        {"SWIPE", "STP LMT", 1, "SWIPE 10.5"},
        {"NSDQ", "STP LMT", 10.25, "10.5 STP 10.25"},
        {"NSDQ", "S-STP LMT", 10.25, "10.5 S-STP 10.25"},
        {"NSDQ", "T-STP", 0.1, "T-STP 10.5 Inc 0.1"},
        {"NSDQ", "STP", 0, "10.5 STP"},
    };
    for (const LoeDisplayCase& c : cases) {
        CLoePriceCell cell;
        cell.m_priceText = QStringLiteral("10.5");
        cell.m_dest = QString::fromUtf8(c.dest);
        cell.m_typeText = QString::fromUtf8(c.type);
        cell.m_stopPrice = c.stop;
        EXPECT_EQ(cell.DisplayText(), QString::fromUtf8(c.shown));
    }
}

TEST_F(ListOeRules, PriceTextsNameTheirKinds)
{
    // The flag widens the set of names: "(Opn)" is known only with it, while "(OpA)" is known
    // without it too.
    const std::tuple<const char*, bool, int> cases[] = {
        {"(Last)", false, CLoePriceCell::Last},  {"(Bid)", false, CLoePriceCell::Bid},
        {"(Ask)", true, CLoePriceCell::Ask},     {"(YClo)", true, CLoePriceCell::YClose},
        {"(Opn)", true, CLoePriceCell::Open},    {"(Opn)", false, 0},
        {"(High)", true, CLoePriceCell::High},   {"(Low)", true, CLoePriceCell::Low},
        {"(OpB)", true, CLoePriceCell::OpenBid}, {"(OpA)", false, CLoePriceCell::OpenAsk},
        {"MKT", true, CLoePriceCell::Word},      {"No Delta", true, CLoePriceCell::Word},
        {"10.5", true, CLoePriceCell::Number},
    };
    // The flag also picks the third argument. "(Opn)" without the flag gives back the 0 passed
    // there, whereas "MKT" is a word even though Number was passed.
    for (const auto& [text, all, kind] : cases)
        EXPECT_EQ(CLoePriceCell::KindOfText(QString::fromUtf8(text), all, all ? CLoePriceCell::Number : 0), kind)
            << text;
}

// The entry expression writes the offset without its leading zero, ".05", unlike the cell's own
// text with numbers off, which has "0.05".
TEST_F(ListOeRules, TheEntryExpressionOfACell)
{
    CLoePriceCell cell;
    cell.m_kind = CLoePriceCell::Ask;
    cell.m_offset = 0.05;
    EXPECT_EQ(cell.GetEntryPriceText(), "(Ask) + .05");
    cell.m_kind = CLoePriceCell::Number;
    // The offset is still 0.05 here, but a plain number is given back without it.
    cell.m_priceText = QStringLiteral("12");
    EXPECT_EQ(cell.GetEntryPriceText(), "12");
    // The price text is still "12", so the empty result comes from the kind alone.
    cell.m_kind = CLoePriceCell::NoPrice;
    EXPECT_EQ(cell.GetEntryPriceText(), "");
}

// ---- the staged order and the saved rows

TEST_F(ListOeRules, AStagedOrderReadsBackEveryFieldItWrites)
{
    CStagedOrder order;
    order.SetInt(CStagedOrder::Selected, 1);
    order.SetInt(CStagedOrder::Qty, 500);
    // Too large for 32 bits, so the field has to keep its full 64-bit value through writing and
    // reading.
    order.SetInt(31, 1234567890123LL);
    order.SetDouble(CStagedOrder::PriceOffset, 0.0125);
    order.SetDouble(10, 3.25);
    order.SetText(CStagedOrder::Sym, QStringLiteral("IBM"));
    order.SetTime(CStagedOrder::StartTime, ParseTimeHms(QStringLiteral("100000")));
    const QString line = order.FormatText();
    EXPECT_TRUE(line.startsWith(QLatin1String("1=1~2=500~")));
    EXPECT_TRUE(line.contains(QLatin1String("25=0.0125~")));
    EXPECT_TRUE(line.contains(QLatin1String("10=3.25~")));
    EXPECT_TRUE(line.contains(QLatin1String("21=100000~")));
    CStagedOrder back;
    ASSERT_TRUE(back.ParseText(line));
    EXPECT_EQ(back, order);
    // Tif was never set, so "DAY" is a default that the round trip has to leave in place.
    EXPECT_EQ(back.Text(CStagedOrder::Tif), "DAY");
}

TEST_F(ListOeRules, AStagedOrderStopsAtMalformedFieldsAndRenamesCsfb)
{
    // One order takes all the texts in turn, so a value from an earlier text stays until a later
    // one replaces it.
    CStagedOrder order;
    // Field 99 is passed over without failing the text, and the old destination code is replaced
    // while reading.
    EXPECT_TRUE(order.ParseText(u"18=CSFB~2=7~99=ignored~"));
    EXPECT_EQ(order.Text(CStagedOrder::Dest), "FBCO");
    EXPECT_EQ(order.Int(CStagedOrder::Qty), 7);
    // A value that is no number is not a malformed field: the parse succeeds and the quantity goes
    // from 7 to 0.
    EXPECT_TRUE(order.ParseText(u"2=x~"));
    EXPECT_EQ(order.Int(CStagedOrder::Qty), 0);
    EXPECT_FALSE(order.ParseText(u"noequals~"));
    // Overlong input is refused on both sides of the equals sign, first as a field number of 2000
    // digits, then as a value of 1025 characters.
    EXPECT_FALSE(order.ParseText(QString(2000, u'1') + QStringLiteral("=1~")));
    EXPECT_FALSE(order.ParseText(QStringLiteral("17=") + QString(1025, u'A') + QStringLiteral("~")));
    // "nan" would convert to a double that spreads through every later sum, so it must read as 0.
    EXPECT_TRUE(order.ParseText(u"25=nan~"));
    EXPECT_EQ(order.Double(CStagedOrder::PriceOffset), 0);
    // An empty value fails the whole text, although the field before it is well formed.
    EXPECT_FALSE(order.ParseText(u"2=5~17=~"));
}

// Each text has its own value, so a field that is lost or swapped on the way shows up in the
// comparison.
CLoeRowValues LoeSampleRow()
{
    CLoeRowValues row;
    row.send = false;
    row.qty = 300;
    row.sym = QStringLiteral("IBM");
    row.priceText = QStringLiteral("(Ask)");
    row.kind = CLoePriceCell::Ask;
    row.offset = 0.02;
    row.stopPrice = 10.5;
    row.typeText = QStringLiteral("STP LMT");
    row.tifText = QStringLiteral("GTC");
    row.dest = QStringLiteral("NSDQ");
    row.account = QStringLiteral("DEMO1");
    return row;
}

TEST_F(ListOeRules, ASavedRowComesBackWithEveryTextAsItWas)
{
    // These hold the characters that the line uses itself and texts that already look like
    // escapes. "A%7CB" must not come back as "A|B", nor "%25" as "%", so the percent sign has to
    // be escaped as well.
    const char* const awkward[] = {"A=B", "A|B", "A~B", "50%", "A%7CB", "a,b", "=|~%,", "%25"};
    for (const char* text : awkward) {
        CLoeRowValues row = LoeSampleRow();
        row.sym = row.account = row.dest = row.typeText = row.tifText = row.priceText = QString::fromUtf8(text);
        const QString line = LoeRows::FormatOrderLine(row);
        // Saved lines use bars between number and value, so even the text "A=B" may not put an
        // equals sign into the line.
        EXPECT_FALSE(line.contains(u'=')) << text;
        EXPECT_LE(line.size(), LoeRows::MaxOrderLine);
        CLoeRowValues back;
        ASSERT_TRUE(LoeRows::ParseOrderLine(line, back)) << text;
        EXPECT_EQ(back, row) << text;
    }
}

// A saved row read, saved and read again is the same row, and a third save writes the same line: runs
// of "%" (each written as three characters) and texts too long for a line are cut once, as the
// writer cuts them; numbers come at the written precision.
TEST_F(ListOeRules, ASavedRowSurvivesTwoSaves)
{
    // Written as three characters each, 340 signs grow to 1020, so a text that fits when read may
    // not fit when saved again.
    const QString percents(340, u'%');
    struct Case {
        QString line;
        QString sym; // as read
        QString dest;
    };
    // Only a complete escape is decoded: "%%7E%%" reads as "%~%%" and "%25%" as "%%", while the
    // unfinished "A%2" stays as it is. An empty expected text means that the field is not
    // compared.
    const Case cases[] = {
        {QStringLiteral("1|1~2|100~17|") + percents + QStringLiteral("~18|NSDQ~"), QString(), QStringLiteral("NSDQ")},
        {QStringLiteral("1|1~2|100~17|%%7E%%~18|%25%~"), QStringLiteral("%~%%"), QStringLiteral("%%")},
        {QStringLiteral("1|1~2|100~17|IBM~18|") + QString(300, u'%') + QStringLiteral("~"), QStringLiteral("IBM"),
         QString()},
        {QStringLiteral("1|1~2|100~17|A%2~25|0.123456789012345~"), QStringLiteral("A%2"), QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line.left(40).toStdString());
        CLoeRowValues first;
        ASSERT_TRUE(LoeRows::ParseOrderLine(c.line, first));
        if (!c.sym.isEmpty()) {
            EXPECT_EQ(first.sym, c.sym);
        }
        if (!c.dest.isEmpty()) {
            EXPECT_EQ(first.dest, c.dest);
        }
        const QString saved = LoeRows::FormatOrderLine(first);
        EXPECT_LE(saved.size(), LoeRows::MaxOrderLine);
        CLoeRowValues second;
        ASSERT_TRUE(LoeRows::ParseOrderLine(saved, second));
        // Equality here means that the first read already cut texts and numbers to what the writer
        // can carry; otherwise a row would change a little with each save.
        EXPECT_EQ(second, first);
        EXPECT_EQ(LoeRows::FormatOrderLine(second), saved);
    }
    // A row typed with a long run of "%" is saved within the bound and reads back as it was saved.
    CLoeRowValues typed = LoeSampleRow();
    typed.sym = QString(600, u'%');
    const QString line = LoeRows::FormatOrderLine(typed);
    EXPECT_LE(line.size(), LoeRows::MaxOrderLine);
    CLoeRowValues back;
    ASSERT_TRUE(LoeRows::ParseOrderLine(line, back));
    // The symbol may lose characters at its end only, and the next check keeps the cut from taking
    // more than needed.
    EXPECT_TRUE(typed.sym.startsWith(back.sym));
    EXPECT_GT(back.sym.size(), 200);
    // The overlong symbol must not push the fields after it out of the line.
    EXPECT_EQ(back.account, typed.account);
    // A number that the written precision cannot carry is refused at once, not lost at the next start.
    EXPECT_FALSE(LoeRows::ParseOrderLine(QStringLiteral("1|1~2|100~17|IBM~25|1.7976931348623157e308~"), back));
}

TEST_F(ListOeRules, AnOlderSavedRowWithBarsForEqualsReads)
{
    CLoeRowValues back;
    // Field 13 comes after 25, so the reader does not depend on number order; the old destination
    // code is replaced as in a staged order.
    ASSERT_TRUE(LoeRows::ParseOrderLine(QStringLiteral("1|1~2|200~17|MSFT~18|CSFB~24|2~25|-0.01~13|(Bid)~"), back));
    EXPECT_EQ(back.sym, "MSFT");
    EXPECT_EQ(back.qty, 200);
    EXPECT_EQ(back.dest, "FBCO");
    EXPECT_EQ(back.kind, CLoePriceCell::Bid);
    EXPECT_DOUBLE_EQ(back.offset, -0.01);
    EXPECT_FALSE(LoeRows::ParseOrderLine(QString(), back));
    EXPECT_FALSE(LoeRows::ParseOrderLine(QString(1024, u'x'), back));
}

TEST_F(ListOeRules, TheFieldsKeyReadsBackItsValues)
{
    CLoeEntryFields f;
    f.side = QStringLiteral("SELL");
    f.qty = 500;
    f.priceText = QStringLiteral("(Bid)");
    f.tifText = QStringLiteral("DAY");
    f.dest = QStringLiteral("<Default>");
    f.active = 1;
    const QString text = LoeRows::FormatFields(f);
    // Texts are written with a blank in front and numbers without one, so an unset text leaves
    // just " ,". Reading must take that blank off again for the values to compare equal.
    EXPECT_EQ(text, " SELL,500, (Bid), DAY, ,0.000000, <Default>, ,1");
    CLoeEntryFields back;
    LoeRows::ParseFields(text, back);
    EXPECT_EQ(back, f);
    // A shorter text leaves the rest as it was; a comma in a text comes back.
    CLoeEntryFields partial = f;
    // The text ends after two values, so the price text keeps the "(Bid)" copied from f.
    LoeRows::ParseFields(QStringLiteral(" BUY,100"), partial);
    EXPECT_EQ(partial.side, "BUY");
    EXPECT_EQ(partial.qty, 100);
    EXPECT_EQ(partial.priceText, "(Bid)");
    // Written plainly, this comma would split the price in two and shift the values behind it by
    // one place.
    f.priceText = QStringLiteral("1,000.5");
    LoeRows::ParseFields(LoeRows::FormatFields(f), back);
    EXPECT_EQ(back.priceText, "1,000.5");
}

// ---- columns

TEST_F(ListOeRules, ColumnsGiveEveryLogicalColumnOnePlace)
{
    struct ColCase {
        const char* cols;
        const char* widths;
        std::array<int, 4> ids;
        std::array<int, 4> w;
    };
    // Unknown and repeated ids are dropped and the missing ones appended in order, so "7 -1 2"
    // becomes 2 0 1 3. Widths go by place, not by id: in "10 x -5 99999" the 10 belongs to column
    // 3, which stands first, and each unusable width falls back to the default of the column at
    // its place, 70, 70 and 121.
    const ColCase cases[] = {
        {"", "", {0, 1, 2, 3}, {70, 70, 121, 0}},
        {"2 0 1 3 ", "121 70 70 40 ", {2, 0, 1, 3}, {121, 70, 70, 40}},
        {"1 1 1 1", "", {1, 0, 2, 3}, {70, 70, 121, 0}},
        {"7 -1 2", "", {2, 0, 1, 3}, {121, 70, 70, 0}},
        {"3", "10 x -5 99999", {3, 0, 1, 2}, {10, 70, 70, 121}},
        {"0 1 2 3 0 1", "", {0, 1, 2, 3}, {70, 70, 121, 0}},
    };
    for (const ColCase& c : cases) {
        const CLoeColumns got = LoeRows::ReadColumns(QString::fromUtf8(c.cols), QString::fromUtf8(c.widths));
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(got[size_t(i)].id, c.ids[size_t(i)]) << c.cols << " " << i;
            EXPECT_EQ(got[size_t(i)].width, c.w[size_t(i)]) << c.cols << " " << i;
        }
    }
}

TEST_F(ListOeRules, MovingPriceInFrontOfSymStoresItFirst)
{
    CLoeColumns columns = LoeRows::DefaultColumns();
    // Takes the column at place 2 and puts it in front of place 0; its width of 121 moves with it.
    ASSERT_TRUE(LoeRows::MoveColumn(columns, 2, 0));
    EXPECT_EQ(LoeRows::FormatColumnIds(columns), "2 0 1 3 ");
    EXPECT_EQ(LoeRows::FormatColumnWidths(columns), "121 70 70 0 ");
    // The target counts places before the column is taken out, so 4 means behind the last one: 2 0
    // 1 3 becomes 0 1 3 2.
    ASSERT_TRUE(LoeRows::MoveColumn(columns, 0, 4));
    EXPECT_EQ(LoeRows::FormatColumnIds(columns), "0 1 3 2 ");
    EXPECT_FALSE(LoeRows::MoveColumn(columns, 5, 0));
}

// ---- the opening text of a local program

TEST_F(ListOeRules, AnOpeningTextGivesOnlyASideAPlaceAndSymbols)
{
    CLoeOpenRequest r;
    // Symbols are trimmed and put in capitals, and the empty place between two commas gives no
    // symbol.
    ASSERT_TRUE(LoeOpenText::Parse(QStringLiteral("SELL,10,20,ibm, MSFT ,,BRK.B"), r));
    EXPECT_EQ(r.side, "SELL");
    EXPECT_EQ(r.x, 10);
    EXPECT_EQ(r.y, 20);
    EXPECT_EQ(r.symbols, QStringList({"IBM", "MSFT", "BRK.B"}));
    // Unfit symbols are dropped one by one without failing the text. The empty list also shows
    // that the three symbols from the previous call are cleared.
    ASSERT_TRUE(LoeOpenText::Parse(QStringLiteral("BUY,5,5,A B,$(rm -rf),") + QString(40, u'X'), r));
    EXPECT_TRUE(r.symbols.isEmpty());
    // A place out of range does not fail the text either: x becomes -1, the value the sim tests
    // pass when they open a window without a place.
    ASSERT_TRUE(LoeOpenText::Parse(QStringLiteral("SSHRT EX,999999,1,IBM"), r));
    EXPECT_EQ(r.x, -1);
    for (const char* bad : {"", "SELL", "SELL,1", "HOLD,1,2,IBM", "SELL,a,2,IBM", "SELL,1,2b,IBM"})
        EXPECT_FALSE(LoeOpenText::Parse(QString::fromUtf8(bad), r)) << bad;
    EXPECT_FALSE(LoeOpenText::Parse(QString(LoeOpenText::MaxText + 1, u'A'), r));
    QString many = QStringLiteral("BUY,1,1");
    // 50 symbols too many, all different, so the list is cut at the limit and the text is not
    // refused. It has to stay within MaxText to get that far.
    for (int i = 0; i < LoeOpenText::MaxSymbols + 50; ++i)
        many += QStringLiteral(",S%1").arg(i);
    ASSERT_TRUE(LoeOpenText::Parse(many, r));
    EXPECT_EQ(r.symbols.size(), LoeOpenText::MaxSymbols);
}

// ---- default quantity

struct LoeQtyCase {
    const char* name;
    LoeRows::CQtyInputs in;
    qint32 qty;
};

TEST_F(ListOeRules, TheDefaultQuantityOfARow)
{
    // Sets the five inputs that the cases vary; the symbol's own quantity and the lot size keep
    // their defaults unless set afterwards.
    const auto with = [](qint32 position, bool buying, qint32 open, qint32 close, qint32 inc) {
        LoeRows::CQtyInputs in;
        in.position = position;
        in.buying = buying;
        in.qtyToOpen = open;
        in.qtyToClose = close;
        in.qtyToInc = inc;
        return in;
    };
    LoeRows::CQtyInputs symbolQty = with(0, true, 1000, -1000, 1000);
    symbolQty.symbolOrderQty = 25;
    LoeRows::CQtyInputs lot = with(0, true, 1000, -1000, 1000);
    lot.lotSize = 10;
    // A positive quantity to close is a percentage of the position, 50 of 300 giving 150, and a
    // negative one a fixed number, -1000 giving 1000 even for a short of 250. An increment of -1
    // fills the position up to the opening quantity: 1000 - 300 = 700. A symbol quantity or lot
    // size replaces the opening 1000.
    const LoeQtyCase cases[] = {
        {"flat opens", with(0, true, 1000, -1000, 1000), 1000},
        {"long sold by half", with(300, false, 1000, 50, 1000), 150},
        {"long added to the next lot", with(300, true, 1000, -1000, -1), 700},
        {"short bought back by a number", with(-250, true, 1000, -1000, 1000), 1000},
        {"long sold by percent", with(300, false, 1000, 30, 1000), 90},
        {"symbol quantity first", symbolQty, 25},
        {"lot size next", lot, 10},
    };
    for (const LoeQtyCase& c : cases)
        EXPECT_EQ(LoeRows::DefaultQuantity(c.in), c.qty) << c.name;
}

} // namespace
