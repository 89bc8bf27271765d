// The Level I window's quote bar and status bar: the column texts of quotes, the highlight rules,
// clicks on the line and on the position, the columns kept in the window's section, the paints
// under a burst of quotes, the status bar's texts and the mail indicator.
#include <QApplication>
#include <QDir>
#include <QFontMetrics>
#include <QImage>
#include <QMainWindow>
#include <QPalette>
#include <QWidget>
#include <gtest/gtest.h>

#include "app/frames/BaseFrame.h"
#include "app/shell/BaseApp.h"
#include "app/shell/MainFrame.h"
#include "common/AppTestUtil.h"
#include "common/ColourContrast.h"
#include "common/CoreTestUtil.h"
#include "common/PictureBuild.h"
#include "common/ScopedLocale.h"
#include "common/SharedPictures.h"
#include "common/TestHooks.h"
#include "common/WindowPictures.h"
#include "controls/JuxButton.h"
#include "controls/ListCombos.h"
#include "controls/PriceSpinCombo.h"
#include "controls/QtyEdit.h"
#include "core/cache/Alert.h"
#include "core/cache/MsgHandler.h"
#include "core/cache/QuoteInfo.h"
#include "core/global/Global.h"
#include "core/global/NumberFormat.h"
#include "core/trading/SwRow.h"
#include "platform/IniFile.h"
#include "platform/KeyThemeUtils.h"
#include "platform/ResourceIds.h"
#include "platform/Resources.h"
#include "platformgui/HeaderCtrl.h"
#include "platformgui/QtColour.h"
#include "protocol/marketdata/QuoteMsgs.h"
#include "protocol/marketinfo/AlertMsgs.h"
#include "platformgui/CheckListBox.h"
#include "common/TestWait.h"
#include "windows/orderentry/L1QuoteDlgBar.h"
#include "windows/orderentry/L1Settings.h"
#include "tests/windows/orderentry/L1SettingsKeys.h"
#include "windows/orderentry/L1StatusDlgBar.h"
#include "windows/orderentry/LevelOneFrame.h"
#include "windows/orderentry/OrderEntryFamily.h"
#include "windows/orderentry/OrderEntryIds.h"

using namespace OrderEntryIds;
using Bar = CL1QuoteDlgBar;

namespace {

// IBM up 0.50 from a close of 10, bid 10.49 x 300, ask 10.51 x 250.
CQuoteInfo L1BarQuote()
{
    // The numbers are picked so that each derived column has its own value: 10.50 against the
    // close of 10.00 is 0.50 and 5.00 percent, against the open of 10.20 it is 0.30 and 2.94
    // percent, and the spread is 10.51 - 10.49 = 0.02. The ask size of 250 is no multiple of 100,
    // which the round-lot case needs.
    CQuoteInfo q;
    q.m_Symbol = QStringLiteral("IBM");
    q.m_LastPrice = 10.5;
    q.m_LastSize = 200;
    q.m_LastTick = 'U';
    q.m_ClosePrice = 10.0;
    q.m_OpenPrice = 10.2;
    q.m_HighPrice = 10.6;
    q.m_LowPrice = 9.9;
    q.m_BidPrice = 10.49;
    q.m_BidSize = 300;
    q.m_AskPrice = 10.51;
    q.m_AskSize = 250;
    q.m_CumVolume = 123456;
    q.m_prevLastPrice = 10.4;
    q.m_prevLastSize = 150;
    q.m_updateTime = QStringLiteral("09:31:05");
    return q;
}

class L1BarTest : public MenuWindowsTest {
protected:
    L1BarTest() { RegisterOrderEntryFamily(app); }
    void TearDown() override
    {
        // The row lets go of the fixture's quote before the window closes, so nothing that runs
        // during the close can reach m_quote through it. m_l1 is null when the window did not open
        // or the test has closed it already.
        if (m_l1) {
            m_l1->QuoteRow().m_pQuote = nullptr;
            m_l1->CloseWithoutSaving();
        }
        // The mail flag is static and outlives the window, so a test that failed before clearing
        // it would otherwise hand it on to the next one.
        CBaseFrame::s_bNewMail = false;
        MenuWindowsTest::TearDown();
    }
    // The window opened with IBM's row bound to the test's quote.
    CLevelOneFrame* Open()
    {
        frame->SendMessage(WM_COMMAND, ID_WND_LEVEL_ONE, 0);
        // The command is handled before SendMessage returns, so the new window is the last frame
        // of the list. The empty check must come first, as last() needs an element; a last frame
        // of another type gives null through the cast, and the callers assert on that.
        m_l1 = Global().m_allFrames.isEmpty() ? nullptr : dynamic_cast<CLevelOneFrame*>(Global().m_allFrames.last());
        if (!m_l1) return nullptr;
        CSwRow& row = m_l1->QuoteRow();
        // The row is cleared before the symbol and the quote are put in, so that nothing from the
        // window's opening is left in it. The line is refreshed at the end because binding the
        // pointer by itself does not tell the bar that there is something to show.
        row.Clear();
        row.m_strSymbol = QStringLiteral("IBM");
        row.m_pQuote = &m_quote;
        m_l1->QuoteBar()->RefreshQuoteLine();
        return m_l1;
    }
    static QString Desktop() { return Global().m_desktopFile; }

    CBaseApp app;
    // gtest builds a new fixture for each test, so changes one test makes to the quote do not
    // reach the next. Within a test the changes stay, also when the window is opened a second
    // time.
    CQuoteInfo m_quote = L1BarQuote();
    CLevelOneFrame* m_l1 = nullptr;
};

// ------------------------------------------------------------------------------ texts

struct L1BarTextCase {
    const char* name;
    // A plain function pointer, so the lambdas of the table can capture nothing and get the quote,
    // the row and the options as arguments. It runs on the standard quote just before the texts
    // are built.
    void (*change)(CQuoteInfo&, CSwRow&, Bar::TextOptions&);
    // Pairs of a column and its expected text. Columns that a case does not list are not checked,
    // so a case names just those its change is about.
    std::vector<std::pair<int, const char*>> texts;
};

TEST_F(L1BarTest, ColumnTextsOfQuotes)
{
    // The texts below are those of an English user (the user's separators are read at start-up).
    const ScopedDisplayLocale english(QLocale(QLocale::English, QLocale::UnitedStates));
    // Puts the separator back when the test ends, also when an assertion leaves it early. The old
    // value is copied as the object is made, so the object has to stand before the assignment that
    // follows.
    struct RestoreSeparator {
        QString kept = Global().m_numberSettings.thousandsSep;
        ~RestoreSeparator() { Global().m_numberSettings.thousandsSep = kept; }
    } restoreSeparator;
    Global().m_numberSettings.thousandsSep = QStringLiteral(",");
    const std::vector<L1BarTextCase> cases = {
        {"a rise",
         [](CQuoteInfo&, CSwRow&, Bar::TextOptions&) {},
         {{Bar::ColSym, "IBM"},          {Bar::ColLast, "10.50"},        {Bar::ColChg, "0.50"},
          {Bar::ColBid, "10.49"},        {Bar::ColAsk, "10.51"},         {Bar::ColSize, "300x250"},
          {Bar::ColHigh, "10.60"},       {Bar::ColLow, "9.90"},          {Bar::ColVol, "123,456"},
          {Bar::ColPctChg, "5.00"},      {Bar::ColOpen, "10.20"},        {Bar::ColLastSize, "200"},
          {Bar::ColAlerts, ""},          {Bar::ColUpdated, "09:31:05"},  {Bar::ColClose, "10.00"},
          {Bar::ColTrdSz1, "2s  10.50"}, {Bar::ColTrdSz2, "150  10.40"}, {Bar::ColSpread, "0.02"},
          {Bar::ColOpnChg, "0.30"},      {Bar::ColPctOpnChg, "2.94"},    {Bar::ColOpgBid, ""},
          {Bar::ColBidSz, "300"},        {Bar::ColAskSz, "250"}}},
        {"a fall with an alternate last",
         [](CQuoteInfo& q, CSwRow&, Bar::TextOptions&) {
             // The change is still counted from the last price: 9.50 - 10.00 = -0.50 and 9.50 -
             // 10.20 = -0.70. The alternate last of 9.60 shows up as the star after 9.50 and
             // enters neither difference.
             q.m_LastPrice = 9.5;
             q.m_ExtLastPrice = 9.6;
         },
         {{Bar::ColLast, "9.50*"}, {Bar::ColChg, "-0.50"}, {Bar::ColPctChg, "-5.00"}, {Bar::ColOpnChg, "-0.70"}}},
        {"no close and no open",
         [](CQuoteInfo& q, CSwRow&, Bar::TextOptions&) {
             // Zero stands for a missing price here. The percentages would divide by it, so they
             // are expected as "0.00", while the plain differences are left empty.
             q.m_ClosePrice = 0;
             q.m_OpenPrice = 0;
         },
         {{Bar::ColPctChg, "0.00"}, {Bar::ColPctOpnChg, "0.00"}, {Bar::ColChg, ""}, {Bar::ColOpnChg, ""}}},
        {"sizes in round lots and the signed last",
         [](CQuoteInfo&, CSwRow&, Bar::TextOptions& o) {
             // In round lots 300 becomes 3 and 200 becomes 2, but 250 is no whole number of lots
             // and keeps its full size with a star. The sign before the last price is the second
             // option and is independent of the lots.
             o.roundLots = true;
             o.priceSign = true;
         },
         {{Bar::ColSize, "3x250*"},
          {Bar::ColBidSz, "3"},
          {Bar::ColAskSz, "250*"},
          {Bar::ColLastSize, "2"},
          {Bar::ColLast, "+ 10.50"}}},
        {"four decimals",
         [](CQuoteInfo&, CSwRow&, Bar::TextOptions& o) { o.decimals = 4; },
         {{Bar::ColBid, "10.4900"}, {Bar::ColChg, "0.5000"}, {Bar::ColPctChg, "5.00"}}},
        {"no trade data",
         [](CQuoteInfo&, CSwRow& row, Bar::TextOptions&) { row.m_bFlags &= quint8(~CSwRow::TradeEntitled); },
         {{Bar::ColLast, ""},
          {Bar::ColVol, ""},
          {Bar::ColTrdSz1, ""},
          {Bar::ColBid, "10.49"},
          {Bar::ColUpdated, "09:31:05"}}},
        {"no quote data",
         [](CQuoteInfo&, CSwRow& row, Bar::TextOptions&) { row.m_bEntitled &= quint8(~CSwRow::BidAskEntitled); },
         {{Bar::ColBid, ""}, {Bar::ColSize, ""}, {Bar::ColSpread, ""}, {Bar::ColLast, "10.50"}}},
        {"no symbol",
         [](CQuoteInfo&, CSwRow& row, Bar::TextOptions&) { row.m_strSymbol.clear(); },
         {{Bar::ColSym, ""}, {Bar::ColLast, ""}, {Bar::ColBid, ""}, {Bar::ColUpdated, ""}}},
    };
    for (const L1BarTextCase& c : cases) {
        // The quote, the row and the options are new for every case, so no change carries over. A
        // new row already shows trade and quote data, which is why the two entitlement cases take
        // bits away and the others set none.
        CQuoteInfo quote = L1BarQuote();
        CSwRow row;
        row.m_strSymbol = QStringLiteral("IBM");
        row.m_pQuote = &quote;
        Bar::TextOptions options;
        c.change(quote, row, options);
        Bar::Texts texts;
        Bar::BuildTexts(row, options, texts);
        for (const auto& [column, text] : c.texts)
            EXPECT_EQ(texts[size_t(column)], QString::fromUtf8(text)) << c.name << ", column " << column;
    }
    // A row without a quote shows nothing.
    CSwRow row;
    // The symbol is set and the quote pointer stays null: even the symbol's own cell is expected
    // to be empty.
    row.m_strSymbol = QStringLiteral("IBM");
    Bar::Texts texts;
    Bar::BuildTexts(row, {}, texts);
    for (const QString& text : texts)
        EXPECT_TRUE(text.isEmpty());
}

// -------------------------------------------------------------------------- highlight

struct L1BarColourCase {
    const char* name;
    // Runs after the loop has put the window's highlight settings, the row and the quote back to
    // their common start, so a case sets only what differs from it.
    void (*set)(CLevelOneFrame&, CSwRow&, CQuoteInfo&);
    int column;
    // A COLORREF has red in its lowest byte: 0x4848ff is red FF, green 48, blue 48. Written the
    // other way round the expected colours would swap red and blue.
    COLORREF text, back;
};

TEST_F(L1BarTest, HighlightRulesColourTheCells)
{
    ASSERT_NE(Open(), nullptr);
    // As the cases below use them, c1 on bg is a cell without highlight, c2 is the text for up and
    // c3 for down, c4 marks a new high, c7 on c6 is a fired alert and c8 lies behind a buy
    // imbalance.
    constexpr COLORREF c1 = 0xe6e6e6, c2 = 0x40ff40, c3 = 0x4848ff, c4 = 0x00ffff, c6 = 0x2068ff, c7 = 0xffffff,
                       c8 = 0xff8000, bg = 0x181818;
    const std::vector<L1BarColourCase> cases = {
        {"plain", [](CLevelOneFrame& f, CSwRow&, CQuoteInfo&) { f.m_hilite.bidAsk = false; }, Bar::ColBid, c1, bg},
        {"bid up, style 3", [](CLevelOneFrame&, CSwRow&, CQuoteInfo& q) { q.m_BidTick = 'U'; }, Bar::ColBid, c2, bg},
        {"ask down, style 1",
         [](CLevelOneFrame& f, CSwRow&, CQuoteInfo& q) {
             // Mode 1 colours the cell's background as well as its text, unlike mode 3 of the case
             // before, which changes the text and leaves bg.
             f.m_hilite.mode = 1;
             q.m_AskTick = 'D';
         },
         Bar::ColAsk, 0xFFFFFF, 0x000040},
        {"last up, other style",
         [](CLevelOneFrame& f, CSwRow&, CQuoteInfo&) {
             // The case sets no tick itself: L1BarQuote already has 'U' as the last tick, and
             // switching on the last-price highlight is enough to make the cell coloured.
             f.m_hilite.mode = 2;
             f.m_hilite.last = true;
         },
         Bar::ColLast, 0x000000, 0x00FF00},
        {"finite, bid counter run out",
         [](CLevelOneFrame& f, CSwRow& row, CQuoteInfo& q) {
             // With finite highlights the tick alone is not enough. The bid is still marked up,
             // but its counter is 0, so the cell is back to the plain colours; the next case has 2
             // left and keeps its colour.
             f.m_hilite.finite = true;
             row.m_nFlashBid = 0;
             q.m_BidTick = 'U';
         },
         Bar::ColBid, c1, bg},
        {"finite, bid counter running",
         [](CLevelOneFrame& f, CSwRow& row, CQuoteInfo& q) {
             f.m_hilite.finite = true;
             row.m_nFlashBid = 2;
             q.m_BidTick = 'D';
         },
         Bar::ColBid, c3, bg},
        {"fired alert over everything",
         [](CLevelOneFrame& f, CSwRow& row, CQuoteInfo&) {
             // The volume has no tick of its own, so the alert's colours on it show that a running
             // alert counter covers the line and not just one price cell.
             f.m_hilite.alerts = true;
             row.m_nFlashAlert = 3;
         },
         Bar::ColVol, c7, c6},
        {"buy imbalance",
         [](CLevelOneFrame& f, CSwRow& row, CQuoteInfo&) {
             f.m_hilite.buy = true;
             row.SetMocImbalance(CSwRow::ImbalanceBuy);
         },
         Bar::ColSym, 0xFFFFFF, c8},
        {"line by the change, type 2",
         [](CLevelOneFrame& f, CSwRow& row, CQuoteInfo&) {
             // In type 2 the line takes one colour. With basedOn at 3 that comes from the row's
             // change tick, so 'D' turns even the volume to the down colour.
             f.m_hilite.type = 2;
             f.m_hilite.basedOn = 3;
             row.m_chChangeTick = u'D';
         },
         Bar::ColVol, c3, bg},
        {"line at a new high, type 2",
         [](CLevelOneFrame& f, CSwRow& row, CQuoteInfo&) {
             // The counter of the high colours the bid cell here, not the high cell, because type
             // 2 applies the highlight to the line.
             f.m_hilite.type = 2;
             f.m_hilite.hiLow = true;
             row.m_nFlashHigh = 4;
         },
         Bar::ColBid, c4, bg},
        {"inactive symbol", [](CLevelOneFrame&, CSwRow& row, CQuoteInfo&) { row.m_bFlags |= CSwRow::TitleRow; },
         Bar::ColSym, c1 ^ 0xFF0000, bg},
        {"last without an open price",
         [](CLevelOneFrame& f, CSwRow&, CQuoteInfo& q) {
             // Without an open price the text is the plain colour with its blue byte inverted:
             // 0xe6e6e6 ^ 0xff0000 = 0x19e6e6. The last-price highlight is on and the tick is 'U',
             // yet this colour wins.
             f.m_hilite.finite = true;
             f.m_hilite.last = true;
             q.m_OpenPrice = 0;
         },
         Bar::ColLast, c1 ^ 0xFF0000, bg},
        {"filler never",
         [](CLevelOneFrame& f, CSwRow& row, CQuoteInfo&) {
             // The same running alert that colours the volume above must leave the filler column
             // plain.
             f.m_hilite.alerts = true;
             row.m_nFlashAlert = 3;
         },
         Bar::ColFiller, c1, bg},
    };
    for (const L1BarColourCase& c : cases) {
        CSwRow& row = m_l1->QuoteRow();
        // All cases share one window, so the row is cleared of the counters, flags and ticks of
        // the case before. m_quote is assigned in place and keeps its address, but Clear means
        // that the pointer has to be bound again.
        row.Clear();
        row.m_strSymbol = QStringLiteral("IBM");
        m_quote = L1BarQuote();
        row.m_pQuote = &m_quote;
        // The common start: type and mode 3, with just the bid and ask highlight on. The case's
        // function must run after these lines, or they would undo its settings.
        m_l1->m_hilite.type = 3;
        m_l1->m_hilite.mode = 3;
        m_l1->m_hilite.basedOn = 3;
        m_l1->m_hilite.finite = m_l1->m_hilite.last = m_l1->m_hilite.hiLow = m_l1->m_hilite.alerts = false;
        m_l1->m_hilite.buy = false;
        m_l1->m_hilite.bidAsk = true;
        c.set(*m_l1, row, m_quote);
        // There is no refresh between the change and this call, so the colours have to be worked
        // out from the row, the quote and the settings as they are now, not from what was drawn
        // last.
        const Bar::CellColours colours = m_l1->QuoteBar()->CellColoursOf(c.column);
        EXPECT_EQ(colours.text, c.text) << c.name;
        EXPECT_EQ(colours.back, c.back) << c.name;
    }
}

// A bridge's feed going down marks the quote line of a symbol it serves: its cells turn the look's
// grey, the bar is painted again at once (no quote comes to do it), and the title says whose quotes
// are stale; back up, the colours return and the bar is painted again.
TEST_F(L1BarTest, TheQuoteLineOfADeadFeedIsGreyUntilItFlowsAgain)
{
    ASSERT_NE(Open(), nullptr);
    CGlobal& g = Global();
    const ScopedQuillonQuotes quillon(g);
    m_l1->m_hilite.type = 3;
    m_l1->m_hilite.bidAsk = true;
    m_quote.m_BidTick = 'U';
    // The colour while quotes flow is kept for the comparison after the feed is back. It must not
    // be the grey itself, or the checks below would pass without any change of colour.
    const COLORREF live = m_l1->QuoteBar()->CellColoursOf(Bar::ColBid).text;
    ASSERT_NE(live, COLORREF(0x808080));
    m_l1->GetMainWindow()->show();
    // The first paint after show() is waited for, so that the count taken next is a base line and
    // a later increase belongs to the feed's change.
    ASSERT_TRUE(WaitFor([&] { return m_l1->QuoteBar()->PaintCount() > 0; }));
    int paints = m_l1->QuoteBar()->PaintCount();
    g.SetFeedDown(false, true);
    for (int column : {int(Bar::ColSym), int(Bar::ColLast), int(Bar::ColBid), int(Bar::ColAsk), int(Bar::ColVol)}) {
        const Bar::CellColours c = m_l1->QuoteBar()->CellColoursOf(column);
        EXPECT_EQ(c.text, COLORREF(0x808080)) << column;
    }
    // Nothing between the count and this wait refreshes the bar or runs one of the window's
    // timers, so the new paint can come only from the change of the feed's state.
    EXPECT_TRUE(WaitFor([&] { return m_l1->QuoteBar()->PaintCount() > paints; }));
    EXPECT_TRUE(m_l1->GetWindowText().startsWith(QStringLiteral("Quillon Quotes Stale - ")))
        << m_l1->GetWindowText().toStdString();
    // A new base line, as the paint for the feed going down has already raised the count.
    paints = m_l1->QuoteBar()->PaintCount();
    g.SetFeedDown(false, false);
    EXPECT_EQ(m_l1->QuoteBar()->CellColoursOf(Bar::ColBid).text, live);
    EXPECT_TRUE(WaitFor([&] { return m_l1->QuoteBar()->PaintCount() > paints; }));
    EXPECT_FALSE(m_l1->GetWindowText().contains(QStringLiteral("Stale")));
}

TEST_F(L1BarTest, TheBidLosesItsColourInTheSecondItsCounterEnds)
{
    ASSERT_NE(Open(), nullptr);
    m_l1->m_hilite.finite = true;
    m_l1->m_hilite.type = 3;
    m_l1->m_hilite.bidAsk = true;
    m_quote.m_BidTick = 'U';
    // Two seconds are left. The first tick brings the counter to 1: the bid keeps its colour and
    // the row is not marked. The second brings it to 0: the colour goes, and the row is marked as
    // changed so that the line is drawn again without a new quote.
    m_l1->QuoteRow().m_nFlashBid = 2;
    // Cleared by hand so that the flag shows what the one-second ticks do and not what opening the
    // window left in it.
    m_l1->m_quoteChanged = false;
    m_l1->OnTick1s();
    EXPECT_FALSE(m_l1->m_quoteChanged);
    EXPECT_EQ(m_l1->QuoteBar()->CellColoursOf(Bar::ColBid).text, COLORREF(0x40ff40));
    m_l1->OnTick1s();
    EXPECT_TRUE(m_l1->m_quoteChanged);
    EXPECT_EQ(m_l1->QuoteBar()->CellColoursOf(Bar::ColBid).text, COLORREF(0xe6e6e6));

    // A fired alert of the symbol flags the row and counts five seconds.
    m_l1->m_hilite.alerts = true;
    CAlert alert;
    alert.m_symbol = QStringLiteral("IBM");
    m_l1->OnAlertTriggered(alert);
    EXPECT_TRUE(m_l1->QuoteRow().m_bFlags & CSwRow::CustomAlert);
    EXPECT_EQ(m_l1->QuoteRow().m_nFlashAlert, 5);
}

// -------------------------------------------------------------------------------- clicks

TEST_F(L1BarTest, ClicksOnBidAndAskFillPriceAndSide)
{
    ASSERT_NE(Open(), nullptr);
    CBuySellCombo* side = m_l1->GetSideCombo();
    ASSERT_NE(side, nullptr);
    // A click on the bid means selling, and the position decides which kind: with 100 held the
    // side is Sell, with 0 or -200 it is Short. A click on the ask gives Buy, here while the
    // position is short.
    struct {
        int column;
        qint32 position;
        const char* price;
        UINT side;
    } const cases[] = {
        {Bar::ColBid, 100, "10.49", IDS_SIDE_SELL},
        {Bar::ColBid, 0, "10.49", IDS_SIDE_SHORT},
        {Bar::ColBid, -200, "10.49", IDS_SIDE_SHORT},
        {Bar::ColAsk, -200, "10.51", IDS_SIDE_BUY},
    };
    for (const auto& c : cases) {
        // No side is selected before each click, so the expected side cannot be left over from the
        // case before.
        side->SetCurSel(-1);
        m_l1->m_position = c.position;
        m_l1->QuoteBar()->OnCellClick(c.column, 5);
        EXPECT_EQ(m_l1->GetPriceCombo()->GetWindowText(), QLatin1String(c.price)) << c.column << " " << c.position;
        EXPECT_EQ(side->GetWindowText(), LoadResString(c.side)) << c.column << " " << c.position;
    }
    // The last fills the price only.
    m_l1->QuoteBar()->OnCellClick(Bar::ColLast, 5);
    EXPECT_EQ(m_l1->GetPriceCombo()->GetWindowText(), "10.50");
    // Buy is what the loop's final case selected; the click on the last price has to leave it as
    // it is.
    EXPECT_EQ(side->GetWindowText(), LoadResString(IDS_SIDE_BUY));

    // Without a quote the line answers no click.
    m_l1->QuoteRow().m_pQuote = nullptr;
    m_l1->QuoteBar()->OnCellClick(Bar::ColBid, 5);
    // The price is still the 10.50 of the click on the last; had the bid been taken, it would read
    // 10.49.
    EXPECT_EQ(m_l1->GetPriceCombo()->GetWindowText(), "10.50");
}

TEST_F(L1BarTest, AClickOnTheIndicatorsMarksThemSeen)
{
    ASSERT_NE(Open(), nullptr);
    CSwRow& row = m_l1->QuoteRow();
    // The news icon comes first: a click there clears the news.
    row.m_bFlags |= CSwRow::NewsFlag;
    m_l1->QuoteBar()->OnCellClick(Bar::ColAlerts, 3);
    EXPECT_FALSE(row.m_bFlags & CSwRow::NewsFlag);
    row.SetTradingState(2);
    row.SetMocImbalance(CSwRow::ImbalanceSell);
    m_l1->m_quoteChanged = false;
    // The same spot as in the click before. With the news icon gone the click now reaches the
    // other indicators, and one click marks both the trading state and the imbalance as viewed.
    m_l1->QuoteBar()->OnCellClick(Bar::ColAlerts, 3);
    EXPECT_EQ(row.TradingState(), CSwRow::ViewedCode);
    EXPECT_EQ(row.MocImbalance(), CSwRow::ViewedCode);
    // The row must be marked as changed, since the indicators are drawn with the line and no quote
    // may come to renew it.
    EXPECT_TRUE(m_l1->m_quoteChanged);
}

TEST_F(L1BarTest, AnExchangeAlertOfTheSymbolSetsItsIndicator)
{
    ASSERT_NE(Open(), nullptr);
    CAlert2Msg alert;
    alert.m_Symbol = QStringLiteral("MSFT");
    // The trading state starts at the third bit: 2 shifted by two places is 0x08, and the row is
    // expected to give back 2. The first delivery names MSFT and must leave the row of IBM
    // untouched.
    alert.m_StatusBits = 0x02 << 2; // a trading state
    m_l1->m_quoteChanged = false;
    m_l1->QuoteBar()->OnExchangeAlert(alert);
    EXPECT_EQ(m_l1->QuoteRow().TradingState(), 0);
    EXPECT_FALSE(m_l1->m_quoteChanged);
    alert.m_Symbol = QStringLiteral("IBM");
    m_l1->QuoteBar()->OnExchangeAlert(alert);
    EXPECT_EQ(m_l1->QuoteRow().TradingState(), 2);
    EXPECT_TRUE(m_l1->m_quoteChanged);
}

// The quote line of a loaded symbol shows the trade and the bid and ask only of a market the station is
// entitled to, and a symbol loaded while halted shows its halt before the next alert.
TEST_F(L1BarTest, AQuoteReplyShowsOnlyEntitledDataAndTheSymbolsHalt)
{
    // Open() is not used here, because it would bind the row to the fixture's quote; in this test
    // the row has to get its quote from the server's reply.
    frame->SendMessage(WM_COMMAND, ID_WND_LEVEL_ONE, 0);
    m_l1 = Global().m_allFrames.isEmpty() ? nullptr : dynamic_cast<CLevelOneFrame*>(Global().m_allFrames.last());
    ASSERT_NE(m_l1, nullptr);
    quint32& entitlement = Global().m_stationCfg.m_quoteEntitlement[0];
    const quint32 kept = entitlement;
    // Writes the entitlement bits back when the test ends, on a failed assertion too, since they
    // belong to the global station settings and not to this window.
    struct Restore {
        quint32& bits;
        quint32 kept;
        ~Restore() { bits = kept; }
    } restore{entitlement, kept};
    constexpr int entitled = 5, notEntitled = 6;
    // One bit for each quote service: bit 5 (0x20) is set and bit 6 (0x40) is cleared, the other
    // bits stay as they were. Both are forced, so the result does not depend on the settings the
    // test starts with.
    entitlement = (entitlement | (1u << entitled)) & ~(1u << notEntitled);
    CAlert2Msg halt;
    halt.m_Symbol = QStringLiteral("IBM");
    halt.m_QuoteService = 127;
    halt.m_StatusBits = 0x04; // trading state 1: halted
    // The halt arrives before the window has any symbol, so no row can take it directly. It must
    // be remembered elsewhere and be brought into the row when IBM is loaded.
    Global().GetMsgHandler().OnExchangeAlert(&halt);
    struct Case {
        int service;
        bool shown;
    };
    // The service without entitlement comes a second time after the entitled one, to show that the
    // trade and the bid and ask are hidden again and not kept from the load before.
    for (const Case& c : {Case{notEntitled, false}, Case{entitled, true}, Case{notEntitled, false}}) {
        SCOPED_TRACE(c.service);
        m_l1->GetSymbolCombo()->SetWindowText(QStringLiteral("IBM"));
        m_l1->SetSymbol(QStringLiteral("IBM"), true, false);
        CQuoteRplyMsg reply;
        // The reply is addressed to this window by its receiver id; the message handler gets it
        // just as it would get one from the server.
        reply.m_DestThreadId = m_l1->ReceiverId();
        reply.m_Registering = true;
        CQuoteItem& item = reply.AddItem();
        // The quote is assigned first, since it also carries a service and an instrument; the
        // lines after it set those for the case and would be overwritten if they came earlier.
        item = L1BarQuote();
        item.m_Exch = '*';
        item.m_QuoteService = c.service;
        item.m_Instrument = 'E';
        Global().GetMsgHandler().OnQuoteReply(&reply, nullptr);
        ASSERT_NE(m_l1->QuoteItem(), nullptr);
        const CL1QuoteDlgBar* bar = m_l1->QuoteBar();
        EXPECT_EQ(bar->CellText(Bar::ColLast).isEmpty(), !c.shown);
        EXPECT_EQ(bar->CellText(Bar::ColBid).isEmpty(), !c.shown);
        EXPECT_EQ(bar->CellText(Bar::ColSym), QStringLiteral("IBM"));
        EXPECT_NE(m_l1->QuoteRow().TradingState(), 0) << "the halt of the imbalance record";
    }
}

// A quote update's trade moves the last-trade trend; a pre- or post-market print (flag 0x40) only where
// the settings count such prints; an update of another instrument than the row's moves nothing.
TEST_F(L1BarTest, PrePostMarketPrintsCountAsTradesOnlyWithTheirSetting)
{
    ASSERT_NE(Open(), nullptr);
    m_quote.m_Instrument = 'E';
    m_quote.m_QuoteService = 127;
    struct Case {
        quint8 flags;
        char instrument;
        bool prePost;
        bool moves;
    };
    // The flag 0x01 moves the trend with the setting off. The flag 0x40 does so only with the
    // setting on, as the second and third case show. The last case is an ordinary trade, but of
    // instrument 'F' while the row's quote is 'E'.
    const Case cases[] = {
        {0x01, 'E', false, true}, {0x40, 'E', false, false}, {0x40, 'E', true, true}, {0x01, 'F', false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.flags) << c.instrument << c.prePost);
        settings.m_PrePostTrades = c.prePost;
        CSwRow& row = m_l1->QuoteRow();
        // The trend is emptied before each update, so a first entry other than 0 means that this
        // very update has pushed a tick.
        row.m_crLastTicks.fill(0);
        CQuoteMsg update;
        update.m_Symbol = QStringLiteral("IBM");
        update.m_QuoteService = 127;
        update.m_Instrument = c.instrument;
        update.m_LastTick = 'U';
        update.m_ValidFlags[0] = c.flags;
        m_l1->OnServerMessage(update, nullptr);
        EXPECT_EQ(row.m_crLastTicks[0] != 0, c.moves);
    }
    settings.m_PrePostTrades = false;
}

// A tick the update carries moves its trend even without the field's flag; a print not counted as a
// trade moves no last-trade trend.
TEST_F(L1BarTest, ATickCarriedWithoutItsFlagMovesItsTrend)
{
    ASSERT_NE(Open(), nullptr);
    m_quote.m_Instrument = 'E';
    m_quote.m_QuoteService = 127;
    settings.m_PrePostTrades = false;
    struct Case {
        quint8 flags;
        char last, bid, ask;
        bool lastMoves, bidMoves, askMoves;
    };
    // '?' stands for a tick the update does not carry. With the flags at 0 each carried tick still
    // moves its own trend and no other. In the case with 0x40 the last tick is 'U' but moves
    // nothing, because the setting for such prints is off.
    const Case cases[] = {
        {0x00, 'U', '?', '?', true, false, false},  {0x00, '?', 'D', '?', false, true, false},
        {0x00, '?', '?', 'U', false, false, true},  {0x00, '?', '?', '?', false, false, false},
        {0x02, '?', 'U', 'D', false, true, true},   {0x40, 'U', '?', '?', false, false, false},
        {0x08, 'D', 'U', 'U', true, true, true},
    };
    CSwRow& row = m_l1->QuoteRow();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.flags) << c.last << c.bid << c.ask);
        // The row is shared by all cases, so the three trends are emptied each time; otherwise a
        // tick from an earlier case would look like one of this update.
        row.m_crLastTicks.fill(0);
        row.m_crBidTicks.fill(0);
        row.m_crAskTicks.fill(0);
        CQuoteMsg update;
        update.m_Symbol = QStringLiteral("IBM");
        update.m_Instrument = 'E';
        update.m_LastTick = c.last;
        update.m_BidTick = c.bid;
        update.m_AskTick = c.ask;
        update.m_ValidFlags[0] = c.flags;
        m_l1->OnServerMessage(update, nullptr);
        EXPECT_EQ(row.m_crLastTicks[0] != 0, c.lastMoves);
        EXPECT_EQ(row.m_crBidTicks[0] != 0, c.bidMoves);
        EXPECT_EQ(row.m_crAskTicks[0] != 0, c.askMoves);
    }
}

// A new high counts down the high cell's highlight, a new low the low cell's, each on its own.
TEST_F(L1BarTest, ANewHighAndANewLowEachSetTheirOwnCounter)
{
    ASSERT_NE(Open(), nullptr);
    m_quote.m_Instrument = 'E';
    CSwRow& row = m_l1->QuoteRow();
    // Value highlighting is switched on in the row once for all cases; the counters below are
    // tested under this flag.
    row.m_bFlags |= CSwRow::ValueHighlight;
    struct Case {
        quint8 flags;
        bool high, low;
    };
    // 0x10 reports a new high and 0x20 a new low, and 0x30 is both at once. The update carries no
    // prices, so the flags are what starts the counters.
    for (const Case& c : {Case{0x10, true, false}, Case{0x20, false, true}, Case{0x30, true, true}}) {
        SCOPED_TRACE(int(c.flags));
        row.m_nFlashHigh = row.m_nFlashLow = 0;
        CQuoteMsg update;
        update.m_Symbol = QStringLiteral("IBM");
        update.m_Instrument = 'E';
        update.m_ValidFlags[0] = c.flags;
        m_l1->OnServerMessage(update, nullptr);
        EXPECT_EQ(row.m_nFlashHigh > 0, c.high);
        EXPECT_EQ(row.m_nFlashLow > 0, c.low);
    }
}

TEST_F(L1BarTest, TheLineDrawsIconsAndTrendBars)
{
    ASSERT_NE(Open(), nullptr);
    CSwRow& row = m_l1->QuoteRow();
    // The last push decides the newest tick: at i = 3 the remainder is 1, so the last trade ends
    // with 'U', which the pixel check at the end relies on. The bid gets ups only and the ask
    // downs only.
    for (int i = 0; i < 4; ++i) {
        row.PushLastTickColor(i % 2 ? u'U' : u'D');
        row.PushBidTickColor(u'U');
        row.PushAskTickColor(u'D');
    }
    row.m_bFlags |= CSwRow::NewsFlag | CSwRow::CustomAlert;
    row.SetTradingState(2);
    CFixedListCtrl& list = m_l1->QuoteBar()->List();
    // These columns have no width in a new window. At 60 pixels a tenth of a trend cell is 6
    // pixels wide, enough to hit with the pixel check.
    for (const int column : {Bar::ColAlerts, Bar::ColLastTrend, Bar::ColQuoteTrend})
        list.SetColumnWidth(column, 60);
    // The drawn columns next to the symbol.
    std::vector<int> order{Bar::ColSym, Bar::ColAlerts, Bar::ColLastTrend, Bar::ColQuoteTrend};
    // Starts at 1, as the symbol is already placed, and runs up to ColumnCount itself, because the
    // header has one section more than the data columns. The three columns placed by hand are left
    // out, so each index occurs once.
    for (int i = 1; i <= Bar::ColumnCount; ++i)
        if (i != Bar::ColAlerts && i != Bar::ColLastTrend && i != Bar::ColQuoteTrend) order.push_back(i);
    list.GetHeaderCtrl()->SetOrderArray(order);
    m_l1->QuoteBar()->RefreshQuoteLine();
    PumpEvents(30);
    const QImage shot = m_l1->QuoteBar()->GetWidget()->grab().toImage();
#if ORVIX_PICTURES
    if (const QByteArray dir = qgetenv("ORVIX_SCREENSHOT_DIR"); !dir.isEmpty())
        shot.save(QDir(QString::fromLocal8Bit(dir)).filePath(QStringLiteral("level-one-quote-bar-icons.png")));
#endif
    // The newest last tick (up) fills the first tenth of the trend cell.
    const QRect rowRect = list.GetItemRect(0);
    QWidget* viewport = list.GetScrollArea()->viewport();
    // Two pixels from the cell's left edge lie within its first tenth, which is 6 pixels at a
    // width of 60. The section's position follows the header's new order.
    const int x = list.GetHeaderCtrl()->GetHeaderView()->sectionViewportPosition(Bar::ColLastTrend) + 2;
    // The point is found in the list's viewport but the picture is of the whole bar, so it has to
    // be mapped to the bar before the pixel is read.
    const QPoint at = viewport->mapTo(m_l1->QuoteBar()->GetWidget(), QPoint(x, rowRect.center().y()));
    EXPECT_EQ(QColor(shot.pixel(at)), QColorFromRef(CSwRow::TickColor(u'U')));
}

// ------------------------------------------------------------------------------- columns

TEST_F(L1BarTest, ANewWindowShowsNineColumnsSharingTheWidth)
{
    ASSERT_NE(Open(), nullptr);
    CL1QuoteDlgBar* bar = m_l1->QuoteBar();
    int shown = 0;
    for (int i = 0; i < Bar::ColumnCount; ++i) {
        if (bar->ColumnWidth(i) > 0) ++shown;
        // Columns from index 9 on must have no width. Together with the count of 9 after the loop
        // this also proves that none of the first nine is hidden.
        if (i >= 9) {
            EXPECT_EQ(bar->ColumnWidth(i), 0) << i;
        }
    }
    EXPECT_EQ(shown, 9);
    // A ninth each (the last price 4 more, the change 4 less than the symbol), or the width of the
    // column's widest value when that is more.
    EXPECT_GE(bar->ColumnWidth(Bar::ColLast) - bar->ColumnWidth(Bar::ColSym), 4);
    EXPECT_GE(bar->ColumnWidth(Bar::ColChg) - bar->ColumnWidth(Bar::ColSym), -4);
}

// A new window's columns hold their widest values uncut, in either language.
TEST_F(L1BarTest, TheDefaultColumnsHoldTheirWidestValues)
{
    // Values with many digits: the close stays at 10.00, so the change is 12345.67 - 10.00 =
    // 12335.67, and the sizes read 120000x450000. Each must fit without widening a column by hand.
    m_quote.m_LastPrice = 12345.67;
    m_quote.m_HighPrice = 12399.99;
    m_quote.m_LowPrice = 12001.01;
    m_quote.m_BidPrice = 12345.66;
    m_quote.m_AskPrice = 12345.68;
    m_quote.m_BidSize = 120000;
    m_quote.m_AskSize = 450000;
    m_quote.m_CumVolume = 105943000;
    for (const bool chinese : {false, true}) {
        SCOPED_TRACE(chinese ? "chinese" : "english");
        // The language is loaded before the window opens, so that the window and its column widths
        // are made with that language's texts.
        ASSERT_TRUE(LoadTestLanguage(chinese));
        ASSERT_NE(Open(), nullptr);
        CL1QuoteDlgBar* bar = m_l1->QuoteBar();
        m_l1->QuoteRow().m_bFlags |= CSwRow::TradeEntitled;
        m_l1->QuoteRow().m_bEntitled |= CSwRow::BidAskEntitled;
        bar->RefreshQuoteLine();
        const QFontMetrics metrics(bar->GetWidget()->font());
        for (int column : {Bar::ColLast, Bar::ColChg, Bar::ColBid, Bar::ColAsk, Bar::ColSize, Bar::ColHigh, Bar::ColLow,
                           Bar::ColVol}) {
            const QString text = bar->CellText(column);
            EXPECT_FALSE(text.isEmpty()) << column;
            // The text's width in the bar's own font plus 6 pixels must fit in the column; without
            // the addition a text that just touches the cell's edges would pass.
            EXPECT_LE(metrics.horizontalAdvance(text) + 6, bar->ColumnWidth(column)) << text.toStdString();
        }
        if (const QByteArray dir = qgetenv("ORVIX_SCREENSHOT_DIR"); !dir.isEmpty())
            m_l1->GetMainWindow()->grab().save(QDir(QString::fromLocal8Bit(dir))
                                                   .filePath(chinese ? QStringLiteral("level-one-wide-chi.png")
                                                                     : QStringLiteral("level-one-wide-eng.png")));
        m_l1->QuoteRow().m_pQuote = nullptr;
        m_l1->CloseWithoutSaving();
        // m_l1 goes back to null once its window is closed, so that TearDown does not use it
        // again, also when the next Open() fails.
        m_l1 = nullptr;
        PumpEvents(20);
    }
    // The last pass left Chinese loaded; English is put back for what follows.
    ASSERT_TRUE(LoadTestLanguage(false));
}

#if ORVIX_PICTURES
// The window on a symbol whose bridge's feed is down, in both languages: the stale title and the
// grey quote line.
TEST_F(L1BarTest, TheStaleWindowPictures)
{
    CGlobal& g = Global();
    const ScopedQuillonQuotes quillon(g);
    InEachLanguage([&](bool chinese, const QString&) {
        ASSERT_NE(Open(), nullptr);
        m_l1->QuoteRow().m_bFlags |= CSwRow::TradeEntitled;
        m_l1->QuoteRow().m_bEntitled |= CSwRow::BidAskEntitled;
        // The feed goes down after the window is bound to its quote, and the line is refreshed
        // after that, so the picture has the grey cells as well as the stale title.
        g.SetFeedDown(false, true);
        m_l1->QuoteBar()->RefreshQuoteLine();
        m_l1->GetMainWindow()->show();
        PumpEvents(200);
        EXPECT_TRUE(SaveWindowPicture(m_l1->GetMainWindow(),
                                      chinese ? QStringLiteral("level-one-stale-chi") : QStringLiteral("level-one-stale-eng")));
        // The feed is set running again before the window closes, so the second language starts
        // from a live feed like the first.
        g.SetFeedDown(false, false);
        m_l1->QuoteRow().m_pQuote = nullptr;
        m_l1->CloseWithoutSaving();
        m_l1 = nullptr;
        PumpEvents(20);
    });
}

// The window while mail waits, in both languages: the status bar's new-mail picture and its "M".
TEST_F(L1BarTest, TheMailWaitingPictures)
{
    // Clears the static flag also when an assertion ends the test between setting and clearing it.
    const ScopeExit noMail([] { CBaseFrame::s_bNewMail = false; });
    InEachLanguage([&](bool chinese, const QString&) {
        ASSERT_NE(Open(), nullptr);
        CBaseFrame::s_bNewMail = true;
        // Setting the flag changes nothing on the screen by itself; the blink carries it to the
        // status bar, so it must run before the picture is taken.
        m_l1->OnBlink();
        m_l1->GetMainWindow()->show();
        PumpEvents(100);
        EXPECT_TRUE(SaveWindowPicture(m_l1->GetMainWindow(), chinese ? QStringLiteral("level-one-mail-chi")
                                                                     : QStringLiteral("level-one-mail-eng")));
        CBaseFrame::s_bNewMail = false;
        m_l1->CloseWithoutSaving();
        m_l1 = nullptr;
        PumpEvents(20);
    });
}
#endif

// The quote line is in the window's list font, "SkinFont" of its section (the built-in one without).
TEST_F(L1BarTest, TheQuoteLineTakesTheSectionsListFont)
{
    const QString section = QStringLiteral("OrderEntry-0");
    // The font key is removed from the desktop file when the test ends, so that windows opened
    // later in this section do not find it.
    const ScopeExit clean([section] { Ini::DeleteKey(section, QStringLiteral("SkinFont"), Global().m_desktopFile); });
    const struct {
        // Null means that the key is deleted, so that the built-in font is used.
        const char* value;
        // 11 points are 11 * 96 / 72 = 14.67 pixels, rounded to 15. The built-in font of the
        // second case is given as 11 pixels and is not bold.
        int pixels; // the points at 96 dots an inch
        bool bold;
    } cases[] = {{"Courier New,11,1,0,0,0,0,0,0,1,3,2,1,49", 15, true}, {nullptr, 11, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value ? c.value : "no font");
        // The key is written or deleted before the window opens, as the test makes no later call
        // that would have the font read again.
        if (c.value)
            Ini::WriteString(section, QStringLiteral("SkinFont"), QString::fromLatin1(c.value), Global().m_desktopFile);
        else
            Ini::DeleteKey(section, QStringLiteral("SkinFont"), Global().m_desktopFile);
        ASSERT_NE(Open(), nullptr);
        // The section's name was assumed before the window existed. If the window had another one,
        // the font checks below would be about the wrong keys.
        ASSERT_EQ(m_l1->m_strSection, section);
        const QFont font = m_l1->QuoteBar()->List().GetWidget()->font();
        EXPECT_EQ(font.pixelSize(), c.pixels);
        EXPECT_EQ(font.bold(), c.bold);
        m_l1->QuoteRow().m_pQuote = nullptr;
        m_l1->CloseWithoutSaving();
        m_l1 = nullptr;
        PumpEvents(20);
    }
}

TEST_F(L1BarTest, AWiderWindowWidensTheLineAndTheInfoText)
{
    ASSERT_NE(Open(), nullptr);
    // The layout settles first; widths read before that would make the differences of 120 below
    // wrong.
    PumpEvents(20);
    QWidget* list = m_l1->QuoteBar()->List().GetWidget();
    QWidget* info = m_l1->StatusBar()->Label(IdcL1InfoText).GetWidget();
    QWidget* mail = m_l1->StatusBar()->Label(IdcL1MailText).GetWidget();
    const int listWidth = list->width(), infoWidth = info->width(), mailLeft = mail->x();
    QWidget* top = m_l1->GetWidget()->window();
    // The height stays the same and the width grows by 120. The list and the information text are
    // expected to take all of it, while the mail indicator keeps to the right edge and moves by
    // the same amount.
    top->resize(top->width() + 120, top->height());
    PumpEvents(50);
    EXPECT_EQ(list->width(), listWidth + 120);
    EXPECT_EQ(info->width(), infoWidth + 120);
    EXPECT_EQ(mail->x(), mailLeft + 120);
}

TEST_F(L1BarTest, TheColumnChooserHidesAndShowsColumns)
{
    ASSERT_NE(Open(), nullptr);
    CL1QuoteDlgBar* bar = m_l1->QuoteBar();
    // The script must stand ready before the command is sent: the chooser is modal, so SendMessage
    // comes back only after the script has worked through it.
    ModalScript script;
    // By keys: "Sym" off, "% Chg" on.
    script.Then([](const Modal& m) { ToggleL1ColumnsByKeys(m, Bar::ColPctChg); });
    const int lastWidth = bar->ColumnWidth(Bar::ColLast);
    m_l1->SendMessage(WM_COMMAND, IdcL1ColumnSettings, 0);
    EXPECT_EQ(script.Ran(), 1);
    EXPECT_EQ(bar->ColumnWidth(Bar::ColSym), 0);
    // A column switched on here gets the fixed FillerWidth. The width that the hidden symbol
    // column gives up is not shared out, as the last price's unchanged width shows.
    EXPECT_EQ(bar->ColumnWidth(Bar::ColPctChg), Bar::FillerWidth);
    EXPECT_EQ(bar->ColumnWidth(Bar::ColLast), lastWidth);
    // The section has them at once.
    const QStringList widths =
        Ini::ReadString(m_l1->m_strSection, QStringLiteral("ColWidths"), {}, Desktop()).split(u' ', Qt::SkipEmptyParts);
    // Fatal, because the lines after it index into the list. The saved widths cover the data
    // columns and leave out the extra section behind them.
    ASSERT_EQ(widths.size(), Bar::ColumnCount);
    EXPECT_EQ(widths[Bar::ColSym], "0");
    EXPECT_EQ(widths[Bar::ColPctChg], QString::number(Bar::FillerWidth));
}

TEST_F(L1BarTest, ColumnsRoundTripThroughTheSection)
{
    ASSERT_NE(Open(), nullptr);
    CL1QuoteDlgBar* bar = m_l1->QuoteBar();
    CFixedListCtrl& list = bar->List();
    // The test uses a width of its own for a column that is hidden by default, and 0 to hide one
    // that is shown, so both directions must survive the saving.
    list.SetColumnWidth(Bar::ColPctChg, 55);
    list.SetColumnWidth(Bar::ColVol, 0);
    std::vector<int> order(Bar::ColumnCount + 1);
    for (int i = 0; i <= Bar::ColumnCount; ++i)
        order[size_t(i)] = i;
    // Places 1 and 3 change over, which gives the saved order "0 3 2 1 4" and so on.
    std::swap(order[1], order[3]);
    list.GetHeaderCtrl()->SetOrderArray(order);
    m_l1->SaveSettings(false, false, false);
    const QString section = m_l1->m_strSection;
    const QStringList widths =
        Ini::ReadString(section, QStringLiteral("ColWidths"), {}, Desktop()).split(u' ', Qt::SkipEmptyParts);
    ASSERT_EQ(widths.size(), Bar::ColumnCount);
    EXPECT_EQ(widths[Bar::ColPctChg], "55");
    EXPECT_EQ(widths[Bar::ColVol], "0");
    EXPECT_TRUE(
        Ini::ReadString(section, QStringLiteral("Columns"), {}, Desktop()).startsWith(QLatin1String("0 3 2 1 4")));

    // The defaults, then the section's columns again.
    m_l1->SendMessage(WM_COMMAND, IdcL1RestoreColumns, 0);
    EXPECT_EQ(bar->ColumnWidth(Bar::ColPctChg), 0);
    EXPECT_GT(bar->ColumnWidth(Bar::ColVol), 0);
    EXPECT_EQ(list.GetHeaderCtrl()->GetOrderArray()[1], 1);
    Ini::WriteString(section, QStringLiteral("WindowPosSaved"), QStringLiteral("1"), Desktop());
    // Reading and applying are two steps: ReadColumnKeys takes the section's keys into the bar,
    // and ResetColumns(false) then puts them on the list. The checks above have shown the
    // defaults, so the values after this can only come from the section.
    bar->ReadColumnKeys(section, Desktop());
    bar->ResetColumns(false);
    EXPECT_EQ(bar->ColumnWidth(Bar::ColPctChg), 55);
    EXPECT_EQ(bar->ColumnWidth(Bar::ColVol), 0);
    EXPECT_EQ(list.GetHeaderCtrl()->GetOrderArray()[1], 3);

    // A short list keeps the other columns at their places; a spoilt one changes nothing.
    Ini::WriteString(section, QStringLiteral("Columns"), QStringLiteral("2 0 1"), Desktop());
    bar->ReadColumnKeys(section, Desktop());
    // From "2 0 1" the first three places are 2, 0 and 1, and from place 3 on each column keeps
    // its own index, up to 26 at the end.
    EXPECT_EQ(bar->ColumnOrder()[0], 2);
    EXPECT_EQ(bar->ColumnOrder()[2], 1);
    EXPECT_EQ(bar->ColumnOrder()[3], 3);
    EXPECT_EQ(bar->ColumnOrder()[26], 26);
    // A repeated column, a word that is no number and an index beyond the last column. The order
    // read before stays, so place 0 still has column 2.
    Ini::WriteString(section, QStringLiteral("Columns"), QStringLiteral("1 1 x 99"), Desktop());
    bar->ReadColumnKeys(section, Desktop());
    EXPECT_EQ(bar->ColumnOrder()[0], 2);
}

// -------------------------------------------------------------------------------- paints

TEST_F(L1BarTest, ABurstOfQuotesPaintsTheLineOncePerTick)
{
    ASSERT_NE(Open(), nullptr);
    PumpEvents(50);
    CL1QuoteDlgBar* bar = m_l1->QuoteBar();
    // Taken after the events of the opening have run, so that its paints are not counted as paints
    // of the burst.
    const int before = bar->PaintCount();
    CQuoteMsg msg;
    msg.m_Symbol = QStringLiteral("IBM");
    for (int i = 0; i < 500; ++i) {
        msg.m_ValidFlags[0] = 0x07;
        // The price runs from 10.50 to 10.56 and starts over after seven messages. The last one
        // has i = 499, and 499 % 7 = 2, so the line must end up showing 10.52.
        msg.m_LastPrice = 10.5 + (i % 7) * 0.01;
        msg.m_LastSize = 100;
        msg.m_BidPrice = msg.m_LastPrice - 0.01;
        msg.m_AskPrice = msg.m_LastPrice + 0.01;
        // No server feeds the quote here, so the test applies each message to it by hand, and then
        // tells the window, which finds the new values already in place.
        m_quote.ApplyQuoteMsg(msg);
        m_l1->OnServerMessage(msg, nullptr);
    }
    // The events are run so that any paint asked for by the messages would take place now and show
    // up in the count.
    PumpEvents(30);
    // The messages only mark the row.
    EXPECT_EQ(bar->PaintCount(), before);
    EXPECT_TRUE(m_l1->m_quoteChanged);
    const int refreshes = bar->RefreshCount();
    // The first tick finds the row marked and refreshes the line. The two after it find nothing
    // new, which the counts of exactly one more refresh and one more paint prove.
    for (int tick = 0; tick < 3; ++tick) {
        m_l1->OnTick250ms();
        PumpEvents(30);
    }
    // One repaint for the burst; the quiet ticks paint nothing.
    EXPECT_EQ(bar->RefreshCount(), refreshes + 1);
    EXPECT_EQ(bar->PaintCount(), before + 1);
    EXPECT_EQ(bar->CellText(Bar::ColLast), NumberFormat().FormatPrice(m_quote.m_LastPrice, 2));
}

// ---------------------------------------------------------------------------- status bar

TEST_F(L1BarTest, TheStatusBarShowsPositionAndFlags)
{
    ASSERT_NE(Open(), nullptr);
    CL1StatusDlgBar* status = m_l1->StatusBar();
    struct {
        qint32 position;
        const char* text;
        COLORREF back;
    } const cases[] = {{300, "Long 300", 0x800000}, {-300, "Short 300", 0x000080}, {0, "Flat", 0}};
    for (const auto& c : cases) {
        m_l1->m_position = c.position;
        status->Refresh();
        EXPECT_EQ(status->PositionText(), QLatin1String(c.text));
        // A back colour of 0 in the table means that the colour is not checked, which is the case
        // for "Flat"; the test of the unskinned window looks at that one.
        if (c.back) {
            EXPECT_EQ(status->Label(IdcL1PositionText).GetBkColour(), QColorFromRef(c.back)) << c.text;
            EXPECT_EQ(status->Label(IdcL1PositionText).GetTextColour(), QColorFromRef(0xFFFFFF)) << c.text;
        }
    }
    // A click on the position puts its magnitude into the quantity.
    m_l1->m_position = -300;
    status->Refresh();
    status->OnPositionClick();
    EXPECT_EQ(m_l1->GetQtyEdit()->GetWindowText(), "300");

    EXPECT_EQ(status->FlagText(IdcL1FlagEtb), "");
    m_l1->m_symbolFlag1 = true;
    m_l1->m_symbolFlag2 = true;
    // The restriction is read from the quote, while the other two flags are members of the window.
    // The value 2 shows "SSR"; with the 1 set further down the pane is empty.
    m_quote.m_ShortRestriction = 2;
    status->Refresh();
    EXPECT_EQ(status->FlagText(IdcL1FlagEtb), "ETB");
    EXPECT_EQ(status->FlagText(IdcL1FlagSsr), "SSR");
    EXPECT_EQ(status->FlagText(IdcL1FlagTpp), "TPP");
    // Reset clears the window's own flags, but the quote belongs to the test, so its restriction
    // is changed here by hand.
    m_quote.m_ShortRestriction = 1;
    status->Reset();
    EXPECT_FALSE(m_l1->m_symbolFlag1);
    EXPECT_EQ(status->FlagText(IdcL1FlagEtb), "");
    EXPECT_EQ(status->FlagText(IdcL1FlagSsr), "");
    EXPECT_EQ(status->FlagText(IdcL1FlagTpp), "");
    EXPECT_EQ(status->InfoText(), "");
}

// The unskinned build on the platform's light palette: the Clear button's caption reads on its face while
// it is enabled and is greyed only while it is disabled; the status bar's panes are the system's colours
// (the information line, the flags and the mail indicator the face, "Flat" the window colour), their
// texts readable on them. Pictures of the window in both languages.
TEST_F(L1BarTest, TheUnskinnedWindowShowsItsClearButtonAndStatusPanesInTheSystemColours)
{
    InEachLanguage([&](bool chinese, const QString&) {
        // Made before the window opens, so that the window is built without the skin, and
        // destroyed at the end of the pass, after the window has been closed.
        PictureBuild unskinned(true);
        ASSERT_NE(Open(), nullptr);
        m_l1->GetMainWindow()->show();
        m_l1->m_position = 0;
        m_l1->m_symbolFlag1 = true;
        m_quote.m_ShortRestriction = 2;
        m_l1->m_infoText = QStringLiteral("IBM 100 @ 10.50");
        m_l1->StatusBar()->Refresh();
        PumpEvents(50);

        auto* clear = dynamic_cast<CJuxButton*>(m_l1->GetActiveForm()->GetDlgItem(IdcL1Clear));
        ASSERT_NE(clear, nullptr);
        ASSERT_TRUE(clear->IsWindowEnabled());
        const QColor face = clear->GetWidget()->palette().color(QPalette::Button);
        // Takes a fresh picture at each call, so it can be used before and after the button is
        // disabled. The margins of 4 and 3 pixels keep the button's border out of the search for
        // the text's colour.
        const auto caption = [&] {
            const QImage image = clear->GetWidget()->grab().toImage();
            return DrawnTextColour(image, face, image.rect().adjusted(4, 3, -4, -3));
        };
        const QColor enabled = caption();
        // A ratio of 4.5 is the usual minimum contrast for normal text in the WCAG accessibility
        // guidelines.
        EXPECT_GE(ContrastRatio(enabled, face), 4.5)
            << enabled.name().toStdString() << " on " << face.name().toStdString();
        clear->EnableWindow(false);
        const QColor disabled = caption();
        // Enabled again at once, so that the picture saved at the end shows the button in its
        // normal state.
        clear->EnableWindow(true);
        // No fixed limit is set for the disabled caption: it has to stand out less than the
        // enabled one on the same face.
        EXPECT_LT(ContrastRatio(disabled, face), ContrastRatio(enabled, face)) << disabled.name().toStdString();

        CL1StatusDlgBar* status = m_l1->StatusBar();
        const QColor window = RgbFromColorRef(GetDarkThemeColor(5)),
                     buttonFace = RgbFromColorRef(GetDarkThemeColor(15));
        // The condition for the pane checks: if the theme's button face differed from the
        // application's palette, the panes would be compared with colours that are not the
        // system's.
        ASSERT_EQ(buttonFace, QApplication::palette().color(QPalette::Button)) << "the system's colours";
        const struct {
            UINT id;
            QColor back;
        } panes[] = {{IdcL1InfoText, buttonFace}, {IdcL1FlagEtb, buttonFace},  {IdcL1FlagSsr, buttonFace},
                     {IdcL1FlagTpp, buttonFace},  {IdcL1MailText, buttonFace}, {IdcL1PositionText, window}};
        // Each pane is checked twice: its background must be the expected colour exactly, and its
        // text must have enough contrast with the background it really has.
        for (const auto& p : panes) {
            CJuxStatic& pane = status->Label(p.id);
            EXPECT_EQ(pane.GetBkColour(), p.back) << p.id << ": " << pane.GetBkColour().name().toStdString();
            EXPECT_GE(ContrastRatio(pane.GetTextColour(), pane.GetBkColour()), 4.5) << p.id;
        }
#if ORVIX_PICTURES
        EXPECT_TRUE(SaveWindowPicture(m_l1->GetMainWindow(), chinese ? QStringLiteral("level-one-unskinned-chi")
                                                                     : QStringLiteral("level-one-unskinned-eng")));
#else
        (void)chinese;
#endif
        // m_quote is shared by both language passes, so the restriction is taken back before the
        // next window is bound to it.
        m_quote.m_ShortRestriction = 0;
        m_l1->QuoteRow().m_pQuote = nullptr;
        m_l1->CloseWithoutSaving();
        m_l1 = nullptr;
        PumpEvents(20);
    });
}

TEST_F(L1BarTest, TheMailIndicatorFollowsTheBlink)
{
    ASSERT_NE(Open(), nullptr);
    CJuxStatic& mail = m_l1->StatusBar()->Label(IdcL1MailText);
    // The state without mail is checked first, so that the change after the blink is known to come
    // from the flag.
    EXPECT_EQ(mail.GetWindowText(), "");
    EXPECT_EQ(mail.GetBkColour(), QColorFromRef(0x2D2D2D));
    CBaseFrame::s_bNewMail = true;
    // The indicator reads the flag at the blink, so each change of the flag is followed by OnBlink
    // before the label is looked at.
    m_l1->OnBlink();
    EXPECT_EQ(mail.GetWindowText(), "M");
    EXPECT_EQ(mail.GetBkColour(), QColorFromRef(0xC67200));
    EXPECT_EQ(mail.GetTextColour(), QColorFromRef(0xFFFFFF));
    CBaseFrame::s_bNewMail = false;
    // Switching off takes the same way: the blink after the flag is cleared empties the label and
    // gives back the text colour for no mail.
    m_l1->OnBlink();
    EXPECT_EQ(mail.GetWindowText(), "");
    EXPECT_EQ(mail.GetTextColour(), QColorFromRef(0xE6E6E6));
}

} // namespace
