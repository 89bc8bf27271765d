// What a Top Ten row shows: the cell texts from the row's quote, and the colours of the highlight
// types and styles.
#include <QFont>
#include <QFontMetricsF>
#include <gtest/gtest.h>

#include "core/cache/MdxInfo.h"
#include "core/cache/QuoteInfo.h"
#include "core/trading/SwRow.h"
#include "windows/quotes/TopTenCells.h"
#include "windows/quotes/TopTenSettings.h"

namespace {

using C = CTopTenCells;
using S = CTopTenSettings;

// Pins what CTopTenCells makes of one CSwRow: its texts, its text and background colours, its
// borders and its highlight countdown. The fixture's row points at the fixture's quote, so a test
// changes the quote, the row's marks or the settings and then asks the static functions again.
// FillRowTexts takes the change marks from the quote and has to run again after the quote or the
// format changes; a test that sets the marks by hand leaves it out. Tables of named cases share
// the same row and settings from one case to the next.
constexpr COLORREF kBack = RGB(24, 24, 24);

// The row holds a plain pointer to the quote beside it, so an edit to the quote is what the next
// call sees. The figures are set independently: m_changePct agrees with the prices (1.0 / 124.5 =
// 0.8032 %), but m_changeFromOpen is -0.5 where 125.5 - 124 would give 1.5. Its sign is the
// opposite of m_change, which lets a test tell the two change marks apart.
struct TopTenCellsTest : testing::Test {
    CQuoteInfo quote;
    CSwRow row;
    S s;
    void SetUp() override
    {
        quote.m_Symbol = QStringLiteral("IBM");
        quote.m_LastPrice = 125.5;
        quote.m_BidPrice = 125.49;
        quote.m_AskPrice = 125.52;
        quote.m_BidSize = 300;
        quote.m_AskSize = 1200;
        quote.m_OpenPrice = 124;
        quote.m_HighPrice = 126;
        quote.m_LowPrice = 123.75;
        quote.m_ClosePrice = 124.5;
        quote.m_CumVolume = 1234567;
        quote.m_LastSize = 200;
        quote.m_change = 1.0;
        quote.m_changePct = 0.8032;
        quote.m_changeFromOpen = -0.5;
        quote.m_changeFromOpenPct = -0.4;
        row.m_strSymbol = QStringLiteral("IBM");
        row.m_pQuote = &quote;
    }
};

TEST_F(TopTenCellsTest, TextsComeFromTheQuote)
{
    C::FillRowTexts(row, 2);
    const struct {
        int column;
        const char* text;
    } cases[] = {
        {C::ColSym, "IBM"},     {C::ColLast, "125.50"}, {C::ColChg, "1.00"},    {C::ColPctChg, "0.80"},
        {C::ColBid, "125.49"},  {C::ColAsk, "125.52"},  {C::ColSize, "300x1200"}, {C::ColHigh, "126.00"},
        {C::ColLow, "123.75"},  {C::ColOpen, "124.00"}, {C::ColClose, "124.50"}, {C::ColPctOpnChg, "-0.40"},
        {C::ColTrdSz2, ""},     {C::ColAlerts, ""},
    };
    // Prices and percentages are rounded to the two decimals passed in, so 0.8032 becomes "0.80"
    // and 124 becomes "124.00". The two empty cases are cells for which this row has no data.
    for (const auto& c : cases)
        EXPECT_EQ(C::CellText(row, c.column, 2), QString::fromLatin1(c.text)) << c.column;
    // The marks come from the signs of the two changes: +1.0 gives U and -0.5 from the open gives
    // D.
    EXPECT_EQ(row.m_chChangeTick, u'U');
    EXPECT_EQ(row.m_chOpenChgTick, u'D');
    EXPECT_FALSE(C::CellText(row, C::ColVol, 2).isEmpty());

    // A row without a symbol shows nothing; without a quote only its symbol.
    row.m_strSymbol.clear();
    // The quote is still attached here, so it is the missing symbol alone that empties the cell.
    EXPECT_TRUE(C::CellText(row, C::ColLast, 2).isEmpty());
    row.m_strSymbol = QStringLiteral("IBM");
    row.m_pQuote = nullptr;
    // FillRowTexts must accept a row without a quote, and must not leave the texts of the former
    // quote behind.
    C::FillRowTexts(row, 2);
    EXPECT_EQ(C::CellText(row, C::ColSym, 2), "IBM");
    EXPECT_TRUE(C::CellText(row, C::ColLast, 2).isEmpty());
    EXPECT_TRUE(C::CellText(row, C::ColBid, 2).isEmpty());
}

// The opening and limit prices come from the row's opening record, and only those that are set.
TEST_F(TopTenCellsTest, OpeningAndLimitPricesComeFromTheOpeningRecord)
{
    CMdxInfo opening;
    opening.IndicatorLow = 125.25;
    opening.IndicatorHigh = 125.75;
    opening.SecondPriceHigh = 131.5;
    const struct {
        int column;
        const char* text;
    } cases[] = {
        {C::ColOpgBid, "125.25"}, {C::ColOpgAsk, "125.75"}, {C::ColLrpHi, "131.50"}, {C::ColLrpLo, ""}};
    // First pass: the quote is there but no opening record, so all four cells stay empty rather
    // than showing zero prices.
    for (const auto& c : cases) EXPECT_TRUE(C::CellText(row, c.column, 2).isEmpty()) << "no record " << c.column;
    row.m_pImbalance = &opening;
    for (const auto& c : cases) EXPECT_EQ(C::CellText(row, c.column, 2), QString::fromLatin1(c.text)) << c.column;
    // The record is still attached; losing the quote is enough to empty the cells.
    row.m_pQuote = nullptr;
    for (const auto& c : cases) EXPECT_TRUE(C::CellText(row, c.column, 2).isEmpty()) << "no quote " << c.column;
    // The record is local to this test while the row belongs to the fixture and lives longer, so
    // the pointer is taken back before the record goes.
    row.m_pImbalance = nullptr;
}

TEST_F(TopTenCellsTest, TextsFollowTheTradersQuoteSettings)
{
    // Six decimals make each precision visible: 125.12 at two, 125.1235 at four (rounded up) and
    // 125.123456 with minPrecision. minPrecision treats the window's decimals as a lower limit, so
    // 126 in a window of four still reads "126.0000".
    quote.m_LastPrice = 125.123456;
    quote.m_LastTick = 'U';
    // A negative change shows the sign handling: "-0.50" normally and "(0.50)" with parentheses,
    // where the minus sign goes. In a window of three decimals it is cut to two, unless
    // minPrecision asks for "-0.500".
    quote.m_change = -0.5;
    const struct {
        const char* name;
        CTopTenFormat format;
        int column;
        const char* text;
    } cases[] = {
        {"sizes as they are", CTopTenFormat(2), C::ColSize, "300x1200"},
        {"sizes in hundreds", [] { CTopTenFormat f(2); f.sizeHundreds = true; return f; }(), C::ColSize, "3x12"},
        {"last size in hundreds", [] { CTopTenFormat f(2); f.sizeHundreds = true; return f; }(), C::ColLastSz, "2"},
        {"bid size in hundreds", [] { CTopTenFormat f(2); f.sizeHundreds = true; return f; }(), C::ColBidSz, "3"},
        {"window decimals", CTopTenFormat(4), C::ColLast, "125.1235"},
        {"up to six with MinPrecision", [] { CTopTenFormat f(2); f.minPrecision = true; return f; }(), C::ColLast,
         "125.123456"},
        {"MinPrecision keeps the window's", [] { CTopTenFormat f(4); f.minPrecision = true; return f; }(), C::ColHigh,
         "126.0000"},
        {"last tick mark", [] { CTopTenFormat f(2); f.showLastTick = true; return f; }(), C::ColLast, "+ 125.12"},
        {"change in parentheses", [] { CTopTenFormat f(2); f.parentheses = true; return f; }(), C::ColChg, "(0.50)"},
        {"change trimmed to two", CTopTenFormat(3), C::ColChg, "-0.50"},
        {"change at MinPrecision", [] { CTopTenFormat f(3); f.minPrecision = true; return f; }(), C::ColChg, "-0.500"},
    };
    for (const auto& c : cases) {
        // The format goes to both calls, and the texts are filled anew for each case so that none
        // is left from the format before.
        C::FillRowTexts(row, c.format);
        EXPECT_EQ(C::CellText(row, c.column, c.format), QString::fromLatin1(c.text)) << c.name;
    }
    // A down-tick shows "- " and the trade size text keeps its own form.
    quote.m_LastTick = 'D';
    CTopTenFormat f(2);
    f.showLastTick = true;
    C::FillRowTexts(row, f);
    EXPECT_EQ(C::CellText(row, C::ColLast, f), "- 125.12");
    // The trade size is in hundreds (200 gives "2s") although sizeHundreds is off in this format,
    // and the price after it carries no tick mark although showLastTick is on.
    EXPECT_EQ(C::CellText(row, C::ColTrdSz1, f), "2s  125.12");
}

TEST_F(TopTenCellsTest, ColoursByHighlightTypeAndStyle)
{
    // The plain text colour, expected wherever no highlight applies.
    const COLORREF t = RGB(230, 230, 230);
    const struct {
        const char* name;
        int type, style, column;
        bool bidAsk, last, hiLow;
        char bidTick, lastTick;
        double open;
        int flashHigh;
        COLORREF text, back;
    } cases[] = {
        {"bid up-tick, text style", S::HiliteColumn, S::StyleText, C::ColBid, true, false, false, 'U', '?', 124, 0,
         RGB(64, 255, 64), kBack},
        {"bid down-tick, solid", S::HiliteColumn, S::StyleSolid, C::ColBid, true, false, false, 'D', '?', 124, 0,
         RGB(255, 255, 255), RGB(255, 0, 0)},
        {"bid highlight off", S::HiliteColumn, S::StyleSolid, C::ColBid, false, false, false, 'D', '?', 124, 0, t, kBack},
        {"last up-tick, border", S::HiliteColumn, S::StyleBorder, C::ColLast, false, true, false, '?', 'U', 124, 0,
         RGB(255, 255, 255), RGB(0, 64, 0)},
        {"last without highlight, no trade today", S::HiliteColumn, S::StyleText, C::ColLast, false, false, false, '?',
         'U', 0, 0, RGB(230, 230, 25), kBack},
        {"change column by sign", S::HiliteColumn, S::StyleText, C::ColChg, false, false, false, '?', '?', 124, 0,
         RGB(64, 255, 64), kBack},
        {"new high, solid", S::HiliteColumn, S::StyleSolid, C::ColHigh, false, false, true, '?', '?', 124, 3,
         RGB(0, 0, 0), RGB(0, 255, 0)},
        {"new high over", S::HiliteColumn, S::StyleSolid, C::ColHigh, false, false, true, '?', '?', 124, 0, t, kBack},
        {"row by change, text", S::HiliteRow, S::StyleText, C::ColVol, false, false, false, '?', '?', 124, 0,
         RGB(64, 255, 64), kBack},
        {"no highlighting", S::HiliteNone, S::StyleText, C::ColBid, true, true, true, 'U', 'U', 124, 3, t, kBack},
    };
    // The settings and the row carry over between cases, so each case sets every field it depends
    // on.
    for (const auto& c : cases) {
        s.HiliteType = c.type;
        s.Hilite = c.style;
        s.HiliteBidAsk = c.bidAsk;
        s.HiliteLast = c.last;
        s.HiliteHiLow = c.hiLow;
        quote.m_BidTick = c.bidTick;
        quote.m_LastTick = c.lastTick;
        quote.m_OpenPrice = c.open;
        row.m_nFlashHigh = c.flashHigh;
        // Refreshes the change mark from m_change, which stays 1.0 throughout. That is why the
        // change column and the row by change expect the up colour even with the bid, last and
        // high/low switches off.
        C::FillRowTexts(row, 2);
        // The background goes in as the row's own and comes back replaced only if the highlight
        // paints one. It is reset for each case, or a solid red would pass on to the next.
        COLORREF back = kBack;
        EXPECT_EQ(C::CellColours(row, c.column, s, back), c.text) << c.name;
        EXPECT_EQ(back, c.back) << c.name;
    }
}

// The Size cell: its "x" at the cell's centre (never left of the cell), and its text colour by the
// row highlight's rule and style.
TEST_F(TopTenCellsTest, TheSizeCellSitsOnItsXInTheRowsColour)
{
    CTopTenFormat f(2);
    f.sizeHundreds = true;
    row.m_bEntitled |= CSwRow::BidAskEntitled;
    // An assertion that stops the test, because the width measured below is that of the "3" left
    // of the x in this very text.
    ASSERT_EQ(C::CellText(row, C::ColSize, f), QStringLiteral("3x12"));
    const QFontMetricsF metrics{QFont(QStringLiteral("DejaVu Sans"), 9)};
    const QRect cell(100, 0, 60, 16);
    const qreal bid = metrics.horizontalAdvance(QStringLiteral("3")), halfX = metrics.horizontalAdvance(u'x') / 2;
    const int left = C::SizeTextLeft(cell, bid, halfX);
    // The centre of the x lies at left + bid + halfX and should meet 100 + 60 / 2 = 130. Left is a
    // whole pixel while the widths are fractions, hence the tolerance of one.
    EXPECT_NEAR(left + bid + halfX, cell.left() + cell.width() / 2.0, 1.0) << "the x on the centre";
    // Here the centre is 105 and the bid text 40 wide, which would put the start below 65; it is
    // held at the cell's left edge, 100.
    EXPECT_EQ(C::SizeTextLeft(QRect(100, 0, 10, 16), 40, halfX), 100) << "never left of the cell";

    const COLORREF t = s.SkinTextColor, white = RGB(255, 255, 255), black = RGB(0, 0, 0);
    const struct {
        const char* name;
        int type, style;
        char16_t change;
        int flashHigh, flashLow;
        COLORREF colour;
    } cases[] = {
        {"column type: the text colour", S::HiliteColumn, S::StyleSolid, u'D', 0, 0, t},
        {"row, down, border", S::HiliteRow, S::StyleBorder, u'D', 0, 0, white},
        {"row, down, text", S::HiliteRow, S::StyleText, u'D', 0, 0, s.SkinNegColor},
        {"row, down, solid", S::HiliteRow, S::StyleSolid, u'D', 0, 0, white},
        {"row, up, text", S::HiliteRow, S::StyleText, u'U', 0, 0, s.SkinPosColor},
        {"row, up, solid", S::HiliteRow, S::StyleSolid, u'U', 0, 0, black},
        {"row, unchanged", S::HiliteRow, S::StyleSolid, u'?', 0, 0, t},
        {"row, new high, text", S::HiliteRow, S::StyleText, u'D', 3, 0, s.SkinHighColor},
        {"row, new low, border", S::HiliteRow, S::StyleBorder, u'U', 0, 3, white},
        {"row, new low, solid", S::HiliteRow, S::StyleSolid, u'U', 0, 3, t},
    };
    // High/low highlighting stays on for all cases. A running high or low counter then wins over
    // the change mark: a row that is down but at a new high takes the high colour. With both
    // counters at 0 the change mark decides.
    s.HiliteHiLow = true;
    s.BasedOn = S::BasedOnChange;
    for (const auto& c : cases) {
        s.HiliteType = c.type;
        s.Hilite = c.style;
        // Set by hand and not followed by FillRowTexts, which would turn the mark back to U from
        // the quote's change of 1.0.
        row.m_chChangeTick = c.change;
        row.m_nFlashHigh = c.flashHigh;
        row.m_nFlashLow = c.flashLow;
        EXPECT_EQ(C::SizeColour(row, s), c.colour) << c.name;
    }
}

// Style Border draws borders: around the row by its mark or its new high or low, or around the
// cells whose ticks are highlighted; the other styles draw none.
TEST_F(TopTenCellsTest, TheBorderStyleDrawsTheBordersOfTheHighlights)
{
    using B = C::Border;
    const COLORREF green = RGB(0, 255, 0), red = RGB(255, 0, 0);
    s.Hilite = S::StyleBorder;
    s.HiliteType = S::HiliteRow;
    s.BasedOn = S::BasedOnChange;
    row.m_chChangeTick = u'D';
    // Column -1 stands for a border around the whole row; other entries name the cell's column.
    EXPECT_EQ(C::HighlightBorders(row, s), (std::vector<B>{{-1, red}}));
    s.HiliteHiLow = true;
    row.m_nFlashHigh = 4;
    // The new high replaces the red border of the down mark, so the row still has a single border.
    EXPECT_EQ(C::HighlightBorders(row, s), (std::vector<B>{{-1, s.SkinHighColor}}));
    row.m_nFlashHigh = 0;

    s.HiliteType = S::HiliteColumn;
    s.HiliteLast = true;
    s.HiliteBidAsk = true;
    // With a finite highlight a cell needs a tick and a counter above 0. The ask has an up-tick
    // but a counter of 0, so it gets no border.
    s.FiniteHilite = true;
    quote.m_LastTick = 'U';
    quote.m_BidTick = 'D';
    quote.m_AskTick = 'U';
    row.m_nFlashLast = 2;
    row.m_nFlashBid = 2;
    row.m_nFlashAsk = 0;
    row.m_nFlashLow = 1;
    // The second trade size takes its colour from the previous tick, the first from the last tick;
    // both go by the highlight switch and counter of the last price.
    row.m_chPrevTick = u'D';
    // The vectors are compared in order, so the sequence of the borders is pinned as well as their
    // colours.
    EXPECT_EQ(C::HighlightBorders(row, s), (std::vector<B>{{C::ColLast, green},
                                                           {C::ColTrdSz1, green},
                                                           {C::ColTrdSz2, red},
                                                           {C::ColBid, red},
                                                           {C::ColLow, red}}));
    // Ticks and counters are left as they were, so the style alone removes the borders.
    s.Hilite = S::StyleSolid;
    EXPECT_TRUE(C::HighlightBorders(row, s).empty());
    s.Hilite = S::StyleBorder;
    row.m_pQuote = nullptr;
    EXPECT_TRUE(C::HighlightBorders(row, s).empty()) << "not for a row without a quote";
}

TEST_F(TopTenCellsTest, RowHighlightOnLastOfASymbolThatHasNotTradedIsAltered)
{
    s.HiliteType = S::HiliteRow;
    s.BasedOn = S::BasedOnLast;
    quote.m_OpenPrice = 0;
    quote.m_LastTick = 'U';
    // An open price of 0 marks the symbol as not traded, and that outranks the up-tick, which
    // would otherwise colour the row green. Columns of different kinds are tried because the whole
    // row takes the altered colour.
    for (int column : {C::ColSym, C::ColLast, C::ColVol, C::ColBid}) {
        COLORREF back = kBack;
        EXPECT_EQ(C::CellColours(row, column, s, back), C::Altered(s.SkinTextColor)) << column;
        EXPECT_EQ(back, kBack);
    }
    // Only blue changes, from 230 to 25, which turns the light grey text yellow.
    EXPECT_EQ(C::Altered(RGB(230, 230, 230)), RGB(230, 230, 25));
    // A row without a quote takes the text colour.
    row.m_pQuote = nullptr;
    COLORREF back = kBack;
    // The quote's open price is still 0, but the row can no longer reach it, so the colour is the
    // plain one and not the altered one.
    EXPECT_EQ(C::CellColours(row, C::ColChg, s, back), s.SkinTextColor);
}

TEST_F(TopTenCellsTest, AFiniteHighlightEndsOnItsLastTick)
{
    // A duration of 2 entered is stored as 3: the up-tick stays lit until the third second.
    s.FiniteHilite = true;
    s.HiliteDuration = 3;
    row.m_nFlashBid = s.HiliteDuration;
    quote.m_BidTick = 'U';
    int ticks = 0;
    COLORREF back = kBack;
    // The bid is lit at counters 3, 2 and 1 and plain at 0, which makes three rounds. The limit of
    // 10 ends the loop if the highlight never goes out. Highlight type, style and the bid/ask
    // switch are left at their defaults, so the test also depends on those lighting the bid in
    // SkinPosColor.
    while (C::CellColours(row, C::ColBid, s, back) == s.SkinPosColor && ticks < 10) {
        C::CountDown(row);
        ++ticks;
    }
    EXPECT_EQ(ticks, 3);
}

TEST(TopTenColumnsTest, TitlesAndAlignment)
{
    // Titles need neither a row nor a window, so this test runs without the fixture. The filler
    // column must have no heading.
    EXPECT_EQ(C::ColumnTitle(C::ColSym), "Sym");
    EXPECT_EQ(C::ColumnTitle(C::ColSpread), "Spread");
    EXPECT_EQ(C::ColumnTitle(C::Col52Hi), "52 Hi");
    EXPECT_TRUE(C::ColumnTitle(C::ColFiller).isEmpty());
}

} // namespace
