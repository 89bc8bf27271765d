// The Stock Watch's cells and row commands: the colour rules, the position, imbalance and option
// columns, the cover and cancel commands (a manager station confirms first), the windows opened on a
// row, symbols dropped on the list, and pictures of the window with the new columns in both languages.
#include <QAbstractScrollArea>
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QMainWindow>
#include <QMouseEvent>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <set>
#include <algorithm>
#include <iterator>
#include <QMenu>
#include <QScopeGuard>
#include <vector>

#include "app/settings/SettingsStore.h"
#include "app/shell/BaseApp.h"
#include "app/shell/MainFrame.h"
#include "common/AppTestUtil.h"
#include "common/CaseNames.h"
#include "common/CoreTestUtil.h"
#include "common/TestHooks.h"
#include "common/WindowPictures.h"
#include "common/WindowFrames.h"
#include "common/WindowAccounts.h"
#include "controls/SymbolDragList.h"
#include "core/global/HotKeyRow.h"
#include "core/global/HotKeyTable.h"
#include "protocol/accounts/AcctMsgs.h"
#include "protocol/accounts/PositionMsgs.h"
#include "protocol/orders/OrderMsgs.h"
#include "core/cache/BaseCache.h"
#include "core/cache/ItemInfo.h"
#include "core/cache/MdxInfo.h"
#include "core/cache/QuoteInfo.h"
#include "core/global/Global.h"
#include "core/trading/PositionItemEx.h"
#include "core/global/SharedObjects.h"
#include "platform/IniFile.h"
#include "platform/ResourceIds.h"
#include "platform/VirtualKeys.h"
#include "platformgui/ListCtrl.h"
#include "platformgui/Menu.h"
#include "platformgui/MessageBox.h"
#include "windows/quotes/QuotesFamily.h"
#include "windows/quotes/StockWatchFrame.h"
#include "windows/quotes/StockWatchIds.h"
#include "windows/quotes/StockWatchList.h"
#include "windows/quotes/StockWatchDlgIds.h"
#include "windows/quotes/SwAlertLegendDlg.h"
#include "controls/SpreadDialogs.h"
#include "core/cache/RecordForm.h"
#include "core/cache/SpreadInfo.h"
#include "app/frames/WindowManager.h"
#include "windows/quotes/TimeSalesFrame.h"
#include "tests/windows/TestWindows.h"

using namespace StockWatchIds;

namespace {

// Every case starts from one shared quote with the bid tick up, a new row and a copy of the
// default settings, changes one thing and looks at one cell. The bid column (4) would react to
// that tick by itself, so the cases on other columns show which rule was chosen and not merely
// that some highlight was on.
TEST(StockWatchCells, ColourRulesTakeTheFirstThatHolds)
{
    CStockWatchSettings s;
    CQuoteInfo quote;
    quote.m_Symbol = QStringLiteral("IBM");
    quote.m_OpenPrice = 10;
    quote.m_BidTick = 'U';
    const COLORREF back = RGB(24, 24, 24);
    // These three expected colours are read from the default settings, so a change of the default
    // palette does not break the cases. The solid and row styles are compared with literal colours
    // instead, because they do not use the palette.
    const COLORREF text = s.colours[CStockWatchSettings::Text];
    const COLORREF pos = s.colours[CStockWatchSettings::Positive];
    const COLORREF neg = s.colours[CStockWatchSettings::Negative];
    struct Case {
        const char* name;
        // A rule can depend on the row's state, on the window's settings or on both, so a setup
        // receives both and may change either.
        std::function<void(CSwRow&, CStockWatchSettings&)> setup;
        int column;
        COLORREF text, back;
    };
    // Two cases share this setup so that the column alone makes the difference: with the alert
    // flash running, column 7 takes the alert colours and column 14 keeps the plain ones.
    const auto alertFlashing = [](CSwRow& r, CStockWatchSettings& x) {
        x.hiliteAlerts = true;
        r.m_nFlashAlert = 3;
    };
    const Case cases[] = {
        {"plain", [](CSwRow&, CStockWatchSettings&) {}, 7, text, back},
        {"change up", [](CSwRow& r, CStockWatchSettings&) { r.m_chChangeTick = u'U'; }, 2, pos, back},
        {"change down", [](CSwRow& r, CStockWatchSettings&) { r.m_chChangeTick = u'D'; }, 3, neg, back},
        {"alert highlight", alertFlashing, 7, s.alertText, s.alertBack},
        {"alert highlight spares the trend", alertFlashing, 14, text, back},
        {"MOC buy imbalance",
         [](CSwRow& r, CStockWatchSettings& x) {
             // The highlight needs both halves, the setting switched on and the imbalance marked
             // on the row. It then colours column 1 white on the buy colour.
             x.hiliteBuy = true;
             r.SetMocImbalance(CSwRow::ImbalanceBuy);
         },
         1, RGB(255, 255, 255), s.buyColour},
        {"bid tick, text style", [](CSwRow&, CStockWatchSettings& x) { x.hilite = 3; }, 4, pos, back},
        {"bid tick, solid style", [](CSwRow&, CStockWatchSettings& x) { x.hilite = 2; }, 4, RGB(0, 0, 0),
         RGB(0, 255, 0)},
        {"bid tick ended (finite)",
         [](CSwRow& r, CStockWatchSettings& x) {
             // With finite highlighting the flash counter decides, not the tick. The quote's bid
             // tick is still 'U', but a counter of 0 means the highlight has run out, so column 4
             // goes back to plain text on the row's background.
             x.finiteHilite = true;
             r.m_nFlashBid = 0;
         },
         4, text, back},
        {"row style follows the change",
         [](CSwRow& r, CStockWatchSettings& x) {
             // A hiliteType of 2 colours the whole row and a hilite of 2 is the solid style.
             // Column 9 shows the effect: the change tick 'D' turns it white on red although the
             // bid tick of the same quote is up.
             x.hiliteType = 2;
             x.hilite = 2;
             r.m_chChangeTick = u'D';
         },
         9, RGB(255, 255, 255), RGB(255, 0, 0)},
    };
    for (const Case& c : cases) {
        // The row is built anew for every case, because flags and flash counters set by one setup
        // would otherwise decide the colours of the next.
        CSwRow row;
        row.m_strSymbol = row.m_strDisplay = QStringLiteral("IBM");
        row.m_pQuote = &quote;
        // The setup works on a copy; the defaults in s stay as they were, since the expected
        // colours of the table and the title check below come from them.
        CStockWatchSettings settings = s;
        c.setup(row, settings);
        const CStockWatchList::CellColours got = CStockWatchList::CellColoursOf(row, c.column, settings, back);
        EXPECT_EQ(got.text, c.text) << c.name;
        EXPECT_EQ(got.back, c.back) << c.name;
    }
    // A title row needs no quote. Its text colour has the blue byte inverted, because a COLORREF
    // holds blue in bits 16 to 23: white, 0xFFFFFF, would become 0x00FFFF, which is yellow.
    CSwRow title;
    title.m_bFlags |= CSwRow::TitleRow;
    EXPECT_EQ(CStockWatchList::CellColoursOf(title, 0, s, back).text, text ^ 0xFF0000) << "a title's flipped colour";
}

// While a bridge's feed is down every cell of a symbol it serves is drawn in the look's grey text on
// the row's background, whatever its highlight; other symbols keep their colours; back up, all do.
TEST(StockWatchCells, TheSymbolsOfABridgeWhoseFeedIsDownAreGrey)
{
    CGlobal& g = Global();
    // A plain TEST has no fixture to put global state back, so the feature word is saved here and
    // the guard below restores it on every way out. Tests that run later in the same process would
    // otherwise see a station with the London bit set.
    const quint32 features = g.m_stationCfg.m_features[3];
    const ScopeExit restore([&] {
        g.m_stationCfg.m_features[3] = features;
        g.m_tessaroFeedDown = g.m_quillonFeedDown = g.m_esignalMode = false;
    });
    g.m_stationCfg.m_features[3] |= 0x1; // London comes from Tessaro
    CStockWatchSettings s;
    // Alert highlighting is on, and each row made below has a running alert flash, so a live cell
    // has the alert text colour. Finding grey instead shows that the feed rule comes before the
    // highlights.
    s.hiliteAlerts = true;
    const COLORREF back = RGB(24, 24, 24);
    const COLORREF grey = RGB(128, 128, 128);
    CQuoteInfo quote;
    quote.m_OpenPrice = 10;
    // Builds a new row for the symbol on each call and returns the colours of one cell. The row is
    // gone when the call ends, so nothing carries over from one column or case to the next.
    const auto colours = [&](const char* symbol, int column) {
        CSwRow row;
        row.m_strSymbol = row.m_strDisplay = QString::fromLatin1(symbol);
        row.m_pQuote = &quote;
        row.m_nFlashAlert = 3;
        return CStockWatchList::CellColoursOf(row, column, s, back);
    };
    struct Case {
        const char* name;
        bool tessaroDown, quillonMode, quillonDown;
        const char* symbol;
        bool grey;
    };
    // The last case has Tessaro's flag down as well, yet VOD.LN stays live: in the mode where
    // Quillon serves all symbols only Quillon's own state counts. IBM shows the opposite side,
    // live while Tessaro is down and grey once the feed that serves everything is.
    const Case cases[] = {
        {"all up", false, false, false, "VOD.LN", false},
        {"Tessaro down, its symbol", true, false, false, "VOD.LN", true},
        {"Tessaro down, another symbol", true, false, false, "IBM", false},
        {"Quillon serves all, down", false, true, true, "IBM", true},
        {"Quillon serves all, up", true, true, false, "VOD.LN", false},
    };
    for (const Case& c : cases) {
        g.m_tessaroFeedDown = c.tessaroDown;
        g.m_esignalMode = c.quillonMode;
        g.m_quillonFeedDown = c.quillonDown;
        // Four columns stand for the row, among them the symbol and bid columns, whose highlights
        // have rules of their own. Grey has to replace the text colour in each of them.
        for (int column : {0, 1, 4, 9}) {
            const CStockWatchList::CellColours got = colours(c.symbol, column);
            if (c.grey) {
                EXPECT_EQ(got.text, grey) << c.name << " " << column;
                EXPECT_EQ(got.back, back) << c.name << " " << column;
            } else {
                // Only the text colour is compared for a live symbol; it is enough to tell an
                // alert-coloured cell from a grey one.
                EXPECT_EQ(got.text, s.alertText) << c.name << " " << column;
            }
        }
    }
    // A title row is never marked.
    g.m_esignalMode = g.m_quillonFeedDown = true;
    // The title is tried while Quillon is down and serves all symbols, the state in which any
    // symbol row would be grey. A title has no symbol that a feed could leave stale.
    CSwRow title;
    title.m_bFlags |= CSwRow::TitleRow;
    EXPECT_NE(CStockWatchList::CellColoursOf(title, 0, s, back).text, grey);
}

// The "Border" highlight style: a border around the row (row highlighting) or around the cells
// whose ticks are highlighted (column highlighting), green up and red down; no border in the
// other styles, for titles or rows without a quote.
TEST(StockWatchCells, TheBorderStyleDrawsTheBordersOfTheHighlights)
{
    using B = CStockWatchList::Border;
    const COLORREF green = RGB(0, 255, 0), red = RGB(255, 0, 0);
    CQuoteInfo quote;
    quote.m_Symbol = QStringLiteral("IBM");
    quote.m_OpenPrice = 10;
    // The last and ask ticks point down and the bid tick up, so the colour of a border tells which
    // tick it came from. A green border around the row cannot be the last or the ask tick's.
    quote.m_LastTick = 'D';
    quote.m_BidTick = 'U';
    quote.m_AskTick = 'D';
    CSwRow row;
    row.m_strSymbol = row.m_strDisplay = QStringLiteral("IBM");
    row.m_pQuote = &quote;
    CStockWatchSettings s;
    // The numbers select the style: hilite 1 is the border, hiliteType 2 puts it around the whole
    // row and, further down, 3 puts it around single columns.
    s.hilite = 1;
    s.hiliteType = 2;
    s.basedOn = 3;
    row.m_chChangeTick = u'U';
    // Column -1 in a Border means the whole row. With the change tick up, the result is exactly
    // one green border.
    EXPECT_EQ(CStockWatchList::HighlightBorders(row, s), (std::vector<B>{{-1, green}}));
    // High and low highlighting is added to a row whose change is still up. The result remains one
    // border, now in the low colour, so the new low replaces the border of the change and does not
    // join it.
    s.hiliteHiLow = true;
    row.m_nFlashLow = 3;
    EXPECT_EQ(CStockWatchList::HighlightBorders(row, s), (std::vector<B>{{-1, s.lowColour}})) << "a new low wins";
    // The low's flash is ended before the column style is tried, or it could put a border of its
    // own into the list expected below.
    row.m_nFlashLow = 0;

    s.hiliteType = 3;
    s.hiliteLast = true;
    s.hiliteBidAsk = true;
    s.finiteHilite = true;
    // Last, bid and high still have flashes to run and the ask has none. That leaves column 1 red
    // for the last tick down, column 4 green for the bid tick up and column 8 green for the new
    // high; the ask, also down, gives no border because finite highlighting is on.
    row.m_nFlashLast = 2;
    row.m_nFlashBid = 2;
    row.m_nFlashAsk = 0; // its highlight is over
    row.m_nFlashHigh = 1;
    EXPECT_EQ(CStockWatchList::HighlightBorders(row, s), (std::vector<B>{{1, red}, {4, green}, {8, green}}));
    // Everything that produced three borders stays set and only the style changes to 3, the text
    // style, so an empty result can come only from the style.
    s.hilite = 3;
    EXPECT_TRUE(CStockWatchList::HighlightBorders(row, s).empty()) << "only the Border style";
    s.hilite = 1;
    // The title flag is set last because it stays on the row. The border style has just been
    // switched back on, so the empty list is due to the flag alone.
    row.m_bFlags |= CSwRow::TitleRow;
    EXPECT_TRUE(CStockWatchList::HighlightBorders(row, s).empty()) << "not for a title";
}

// Reads the cells through the row store without opening a window: first with no position, then
// with a position and an imbalance attached, then with the instrument changed to an option.
TEST(StockWatchCells, PositionImbalanceAndOptionColumns)
{
    CStockWatchRows rows;
    CStockWatchLook look;
    CQuoteInfo quote;
    quote.m_Symbol = QStringLiteral("IBM");
    quote.m_LastPrice = 10;
    // An index of -1 appends the row, and the call returns where it landed. That index is then
    // used for binding the quote and for every cell read.
    const int at = rows.InsertSymbol(-1, QStringLiteral("IBM"));
    rows.BindQuote(at, &quote, look);
    CMdxInfo imbalance;
    // The negative sign marks the side of the imbalance. Column 17 shows the size alone, so
    // -125000 reads "125,000".
    imbalance.Imbalance = -125000;
    CItemInfo position(&GlobalCache(), nullptr, QStringLiteral("IBM"));
    // The three figures are chosen to tell the columns apart. A short position is written in
    // brackets, "(1,200)", while a loss keeps its minus sign, "-34.50". Column 29 is the sum of
    // the two results: 1234.5 - 34.5 = 1200, shown as "1,200.00".
    position.m_netQty = -1200;
    position.m_realized = 1234.5;
    position.m_unrealized = -34.5;
    CSwRow* row = rows.Row(at);
    EXPECT_EQ(rows.CellText(at, 26, look), "");
    EXPECT_EQ(rows.CellText(at, 30, look), "0.0000") << "no position";
    // The row keeps plain pointers to these two local objects, so a figure changed in them would
    // be seen by the next cell read. The row does not own them.
    row->m_pImbalance = &imbalance;
    row->m_pPosition = &position;
    struct Case {
        int column;
        const char* text;
    };
    // Column 41 is expected to be empty here because the quote is not yet an option; the same cell
    // is read again further down after the instrument changes.
    for (const Case& c : {Case{17, "125,000"}, Case{26, "(1,200)"}, Case{27, "1,234.50"}, Case{28, "-34.50"},
                          Case{29, "1,200.00"}, Case{41, ""}, Case{48, "0.00"}})
        EXPECT_EQ(rows.CellText(at, c.column, look), QLatin1String(c.text)) << c.column;
    // Turning the same record into an option is enough to fill the delta column, with three
    // decimals: 0.5 reads "0.500". No new binding is needed, because the row looks at the record
    // each time.
    quote.m_Instrument = 'O';
    quote.m_delta = 0.5;
    EXPECT_EQ(rows.CellText(at, 41, look), "0.500");
    const CStockWatchSettings s;
    // The sign of the figure picks the colour: the short position of -1200 is drawn in the
    // negative colour and the realized gain of 1234.5 in the positive one.
    EXPECT_EQ(CStockWatchList::CellColoursOf(*row, 26, s, 0).text, s.colours[CStockWatchSettings::Negative]);
    EXPECT_EQ(CStockWatchList::CellColoursOf(*row, 27, s, 0).text, s.colours[CStockWatchSettings::Positive]);
}

// The fixture for the tests that need a real Stock Watch window. Open() creates the window,
// AddQuoted() fills it and Select() marks rows before a command is run. Quotes belong to the
// fixture while the window's rows hold bare pointers to them, so the rows must be emptied before
// the records go; TearDown sees to that for every open Stock Watch.
class StockWatchCommandsTest : public MenuWindowsTest {
protected:
    // The window family has to be registered with the application before the menu command can
    // create a Stock Watch. The body of the constructor runs after all members exist, so app is
    // ready although it is declared further down.
    StockWatchCommandsTest() { RegisterQuotesFamily(app); }
    // The order matters. Rows are released while the windows are still open and the records still
    // alive, the base class then takes the session down, and the records are freed last, with the
    // fixture itself.
    void TearDown() override
    {
        // The test's windows let go of the rows bound to its records, however the test ended.
        for (CBaseFrame* open : Global().m_allFrames)
            if (auto* sw = dynamic_cast<CStockWatchFrame*>(open)) Release(sw);
        // Several tests switch the station to manager mode in a loop and may leave it there, so it
        // is reset here for the next test.
        Global().m_cmdInfo.m_bMgr = false;
        // A handler that does nothing takes any message box raised while the base class shuts
        // down, so a box cannot hold up the run. The empty handler set after that call removes it
        // again.
        SetUnattendedMessageBoxes([](const QString&, const QString&) {});
        MenuWindowsTest::TearDown();
        SetUnattendedMessageBoxes({});
    }
    // Opens the window the way a user does, through the main frame's menu command, and looks it up
    // among the open frames. The result is null when none was created, so callers assert it before
    // use.
    CStockWatchFrame* Open()
    {
        frame->SendMessage(WM_COMMAND, ID_WND_STOCK_WATCH, 0);
        return FirstOpenFrame<CStockWatchFrame>();
    }
    // A symbol row bound to a record of the test's own.
    int AddQuoted(CStockWatchFrame* sw, const QString& symbol, double last)
    {
        // The bid and ask lie one cent either side of the last price and the open one point below
        // it: 180 gives 179.99, 180.01 and 179, so the row shows a rise. Sizes and volume are
        // fixed values.
        auto q = std::make_unique<CQuoteInfo>();
        q->m_Symbol = symbol;
        q->m_LastPrice = last;
        q->m_BidPrice = last - 0.01;
        q->m_AskPrice = last + 0.01;
        q->m_BidSize = 300;
        q->m_AskSize = 500;
        q->m_OpenPrice = last - 1;
        q->m_CumVolume = 1234567;
        // Rows are appended, so in a test that adds rows only through here the returned index
        // counts 0, 1, 2 in the order of the calls.
        const int at = sw->Rows().InsertSymbol(-1, symbol);
        sw->Rows().BindQuote(at, q.get(), sw->Look());
        // Moving the owner into the vector does not move the record, so the pointer just bound to
        // the row stays good even when the vector grows. The newest record is always
        // records.back(), which some tests use to change the instrument of the row they added
        // last.
        records.push_back(std::move(q));
        // The list control does not follow the row store by itself here; until it is told the new
        // count, the row cannot be selected. Tests that insert titles, blanks or spreads directly
        // have to make this call too.
        sw->List()->SetItemCount(sw->Rows().Count());
        return at;
    }
    // Leaves exactly the given rows selected, whatever was selected before; an empty list clears
    // the selection. Indexes must be below the list's item count.
    static void Select(CStockWatchFrame* sw, std::initializer_list<int> rows)
    {
        for (int i = 0; i < sw->List()->GetItemCount(); ++i)
            sw->List()->SetItemState(i, 0, LVIS_SELECTED | LVIS_FOCUSED);
        // Each row receives the focus along with the selection, so the last index in the list is
        // the one that was focused last.
        for (int i : rows)
            sw->List()->SetItemState(i, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    }
    // Empties the row store and sets the list's count to match, so neither refers to a record any
    // more. It may be called twice, as happens when a test releases its rows early and TearDown
    // does it again.
    static void Release(CStockWatchFrame* sw)
    {
        sw->Rows().Clear();
        sw->List()->SetItemCount(0);
    }

    CBaseApp app;
    // Held through pointers so that each record keeps its address while the vector grows. The
    // vector is declared after app and is therefore destroyed before it.
    std::vector<std::unique_ptr<CQuoteInfo>> records;
};

// Three rows with two different symbols are selected, IBM twice. The expected count of 2 shows
// that positions are covered per symbol and not per row, so a symbol listed twice is not closed
// twice.
TEST_F(StockWatchCommandsTest, CoveringOnAManagerStationAsksFirst)
{
    CStockWatchFrame* sw = Open();
    ASSERT_NE(sw, nullptr);
    AddQuoted(sw, QStringLiteral("IBM"), 180);
    AddQuoted(sw, QStringLiteral("IBM"), 180);
    AddQuoted(sw, QStringLiteral("MSFT"), 400);
    Select(sw, {0, 1, 2});
    // The confirmation setting is on throughout, yet the trader station's first case asks nothing:
    // the plain cover command on such a station goes ahead unless the caller passes ask. The
    // manager station asks for the same command.
    settings.m_MultiCoverConfirm = true;
    struct Case {
        bool manager;
        UINT kind;
        int percent;
        bool ask;
        int answer; // 0: no question expected
        int covered;
    };
    // Answering No covers nothing, so the count is 0. The last case shows the other way to the
    // question: a trader station with ask set is questioned as well.
    const Case cases[] = {
        {false, IDC_SWWND_COVER_SELECTED, 100, false, 0, 2}, // "Position" on a trader station goes at once
        {true, IDC_SWWND_COVER_SELECTED, 100, false, IDNO, 0},
        {true, IDC_SWWND_COVER_SELECTED, 50, false, IDYES, 2},
        {false, IDC_SWWND_COVER_LONGS, 100, true, IDNO, 0},
    };
    for (const Case& c : cases) {
        Global().m_cmdInfo.m_bMgr = c.manager;
        QString asked;
        // The script answers dialogs in the order queued. When no question is expected nothing is
        // queued, and Ran() must then be 0; otherwise it must be exactly 1.
        ModalScript script;
        if (c.answer) script.ThenAnswer(asked, c.answer);
        EXPECT_EQ(sw->CoverPositions(c.kind, c.percent, c.ask), c.covered) << c.manager << c.percent;
        EXPECT_EQ(script.Ran(), c.answer ? 1 : 0) << c.manager << c.percent;
        // The text is compared for the 50% case only, where the percentage has to appear in the
        // question.
        if (c.answer && c.percent == 50) {
            EXPECT_EQ(asked, "Are you sure you want to cover all of the positions (50%) for the selected symbols?");
        }
    }
}

// A symbol row and a title row are both selected. The count of 1 shows that titles are passed
// over, and the question has to name the side that the command cancels.
TEST_F(StockWatchCommandsTest, CancellingAsksWithTheSideAndCountsTheRows)
{
    CStockWatchFrame* sw = Open();
    ASSERT_NE(sw, nullptr);
    AddQuoted(sw, QStringLiteral("IBM"), 180);
    sw->Rows().InsertTitle(-1, QStringLiteral("Tech"));
    // The title went straight into the row store, so the list is told about it here; row 1 could
    // not be selected otherwise.
    sw->List()->SetItemCount(sw->Rows().Count());
    Select(sw, {0, 1});
    settings.m_MultiCxlConfirm = true;
    QString asked;
    ModalScript script;
    // The answer is queued before the call, because CancelOpenOrders puts its question while it
    // runs and returns only after the answer.
    script.ThenAnswer(asked, IDYES);
    EXPECT_EQ(sw->CancelOpenOrders(IDC_SWWND_CANCEL_BUYS), 1) << "the title row is no symbol";
    EXPECT_EQ(asked, "Are you sure you want to cancel all of the open BUY orders for the selected symbols?");
}

TEST_F(StockWatchCommandsTest, TimeAndSalesOpensOnTheRowsSymbol)
{
    CStockWatchFrame* sw = Open();
    ASSERT_NE(sw, nullptr);
    AddQuoted(sw, QStringLiteral("IBM"), 180);
    Select(sw, {0});
    // The number of frames is taken after the Stock Watch is open, so exactly one more must be the
    // window that the command created. The newest frame is the last in the list.
    const int before = int(Global().m_allFrames.size());
    sw->SendMessage(WM_COMMAND, IDC_SWWND_TAS, 0);
    ASSERT_EQ(int(Global().m_allFrames.size()), before + 1);
    EXPECT_NE(dynamic_cast<CTimeSalesFrame*>(Global().m_allFrames.last()), nullptr);
    // Without a single quoted row nothing opens.
    Select(sw, {});
    // The same command with nothing selected must leave the count at before + 1, the one window
    // opened above.
    sw->SendMessage(WM_COMMAND, IDC_SWWND_TAS, 0);
    EXPECT_EQ(int(Global().m_allFrames.size()), before + 1);
}

TEST_F(StockWatchCommandsTest, DroppedSymbolsLoadUpToTheLimit)
{
    CStockWatchFrame* sw = Open();
    ASSERT_NE(sw, nullptr);
    // The limit of 3 is written to the values file before any symbol is entered, so the whole test
    // runs under it.
    Ini::WriteString(QStringLiteral("SpecialValues"), QStringLiteral("MaxStocks"), QStringLiteral("3"),
                     Global().m_valuesFile);
    sw->EnterSymbol(-1, QStringLiteral("IBM"));
    sw->EnterSymbol(-1, QStringLiteral("MSFT"));
    QStringList boxes;
    // Message boxes are recorded rather than shown for as long as this object lives, which lets
    // the test count them and read the refusal.
    const ScopedMessageBoxes boxHook([&](const QString&, const QString& text) { boxes << text; });
    CSymbolDragList list;
    // The two lists run side by side, one entry per dropped symbol. The second entry has no symbol
    // of its own and offers IBM as its second text.
    list.m_symbols = QStringList{QStringLiteral("AAPL"), QString(), QStringLiteral("ORCL")};
    list.m_secondTexts = QStringList{QString(), QStringLiteral("IBM"), QString()};
    EXPECT_TRUE(sw->DropSymbols(list));
    QStringList shown;
    for (int i = 0; i < sw->Rows().Count(); ++i)
        shown << sw->Rows().Row(i)->m_strDisplay;
    // The four rows hold three different symbols, which is the limit: the second IBM row is
    // accepted because it is no new symbol. ORCL would be a fourth and is refused with the single
    // message box.
    EXPECT_EQ(shown, (QStringList{"IBM", "MSFT", "AAPL", "IBM"})) << "an entry without a symbol takes its second text";
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes.first().startsWith(QLatin1String("Unable to add symbol to list.")));
    // Dragged: the selected rows that have a quote, an option's underlying as the second text.
    for (const int at : {2, 3}) {
        // Row 2 becomes an option with an underlying and row 3 an equity without one. The records
        // go to the fixture so that they outlive the rows bound to them.
        auto q = std::make_unique<CQuoteInfo>();
        q->m_Symbol = sw->Rows().Row(at)->m_strSymbol;
        q->m_Instrument = at == 2 ? 'O' : 'E';
        q->m_Underlying = at == 2 ? QStringLiteral("AAPLU") : QString();
        sw->Rows().BindQuote(at, q.get(), sw->Look());
        records.push_back(std::move(q));
    }
    Select(sw, {0, 2, 3});
    // Row 0 stays selected but loses its quote, so it has to be absent from the dragged symbols.
    // That proves that selection alone is not enough.
    sw->Rows().Row(0)->m_pQuote = nullptr;
    const CSymbolDragList dragged = sw->DragList();
    // The option carries its underlying as second text, AAPLU, while the equity repeats its own
    // symbol, IBM. The two lists keep the same length, as a drop expects.
    EXPECT_EQ(dragged.m_symbols, (QStringList{"AAPL", "IBM"}));
    EXPECT_EQ(dragged.m_secondTexts, (QStringList{"AAPLU", "IBM"}));
}

// Each case spoils one part of an otherwise usable buy key, so the message tells which check
// stopped it. No order may go out and exactly one box must appear.
TEST_F(StockWatchCommandsTest, HotKeyOrdersAreRefusedWithTheirReason)
{
    CStockWatchFrame* sw = Open();
    ASSERT_NE(sw, nullptr);
    AddQuoted(sw, QStringLiteral("IBM"), 180);
    QStringList boxes;
    const ScopedMessageBoxes boxHook([&](const QString&, const QString& text) { boxes << text; });
    struct Case {
        const char* name;
        bool select;
        int type;
        const char* symbol;
        int quantity;
        const char* price;
        const char* message;
    };
    // "Current" is accepted as a symbol, where it stands for the selected row, but not as a price.
    // Both uses occur in the table, so a change to one must not affect the other.
    const Case cases[] = {
        {"no row", false, CHotKeyRow::TypeOrder, "Current", 100, "(Ask)",
         "A single row must be selected for hotkey orders."},
        {"not an order key", true, 2, "Current", 100, "(Ask)", "Hotkey not valid."},
        {"another symbol", true, CHotKeyRow::TypeOrder, "MSFT", 100, "(Ask)",
         "Hotkey symbol does not match selected row."},
        {"current price", true, CHotKeyRow::TypeOrder, "IBM", 100, "Current",
         "'Current' price is not valid from this window."},
        {"no quantity", true, CHotKeyRow::TypeOrder, "Current", 0, "(Ask)",
         "Hotkey order contains an invalid quantity."},
        {"best", true, CHotKeyRow::TypeOrder, "Current", 100, "[Best]",
         "'Best' hotkey orders are not valid from this window."},
    };
    for (const Case& c : cases) {
        // Both arms spell out the initializer_list type because a bare braced list cannot be an
        // operand of the conditional operator.
        Select(sw, c.select ? std::initializer_list<int>{0} : std::initializer_list<int>{});
        CHotKeyRow key;
        key.Type = c.type;
        key.Action = 1; // buy
        key.Symbol = QLatin1String(c.symbol);
        key.Quantity = c.quantity;
        key.Price = QLatin1String(c.price);
        // Destination, account and time in force are the same valid values in every case, so none
        // of them can be the cause of a refusal.
        key.Destination = QStringLiteral("ARCA");
        key.Account = QStringLiteral("ACCT1");
        key.Tif = QStringLiteral("DAY");
        boxes.clear();
        EXPECT_FALSE(sw->RunHotKey(key)) << c.name;
        // Comparing the whole list checks two things at once: the text of the message, and that
        // the first failed check ends the run without a second box.
        EXPECT_EQ(boxes, QStringList{QLatin1String(c.message)}) << c.name;
    }
}

// Icons are packed from the left without gaps, so a position in the cell means a different icon
// once one has been removed. The test clicks the same spot twice to show it.
TEST_F(StockWatchCommandsTest, AClickOnAnAlertIconHandlesThatIconOnly)
{
    CStockWatchFrame* sw = Open();
    ASSERT_NE(sw, nullptr);
    const int at = AddQuoted(sw, QStringLiteral("IBM"), 180);
    CSwRow* row = sw->Rows().Row(at);
    // News, price alert and imbalance are all set, which fills three slots of 14 pixels each.
    // Position 60 lies beyond the third, whose last pixel is 41.
    row->m_bFlags |= CSwRow::NewsFlag | CSwRow::CustomAlert;
    row->SetMocImbalance(CSwRow::ImbalanceBuy);
    // Icons: news at 1-13, the alert at 15-27, the imbalance at 29-41.
    EXPECT_FALSE(sw->OnAlertsCellClick(at, 60)) << "past the icons";
    // Position 16 falls in the second slot, 15 to 27, which holds the price alert. The click
    // removes that flag and leaves its neighbours alone.
    EXPECT_TRUE(sw->OnAlertsCellClick(at, 16)) << "the alert";
    EXPECT_EQ(row->m_bFlags & CSwRow::CustomAlert, 0);
    EXPECT_NE(row->m_bFlags & CSwRow::NewsFlag, 0) << "the news stays";
    // The imbalance icon moved into the second slot.
    EXPECT_TRUE(sw->OnAlertsCellClick(at, 16));
    // The imbalance is not erased by the click but changed to the viewed code, so the row still
    // knows that there was one. The news flag, in the first slot, has survived both clicks.
    EXPECT_EQ(row->MocImbalance(), CSwRow::ViewedCode);
    EXPECT_NE(row->m_bFlags & CSwRow::NewsFlag, 0);
}

// The window at its real size with the position, alerts, trend and imbalance columns shown.
using StockWatchColumnsPicture = InParamLanguage<StockWatchCommandsTest>;

TEST_P(StockWatchColumnsPicture, TheNewColumnsAreDrawn)
{
    CStockWatchFrame* sw = Open();
    ASSERT_NE(sw, nullptr);
    // A width of 0 hides a column. These four make room so that the added columns fit into the
    // window without scrolling.
    for (int c : {3, 7, 8, 9})
        sw->SetColumnWidth(c, 0);
    for (int c : {12, 15, 17, 26, 29})
        sw->SetColumnWidth(c, c == 12 ? 74 : 70);
    // IBM gets a position, flags and ticks, MSFT an imbalance and ticks, and AAPL nothing, so the
    // picture also has a plain row to compare with.
    const int ibm = AddQuoted(sw, QStringLiteral("IBM"), 182.35);
    const int msft = AddQuoted(sw, QStringLiteral("MSFT"), 412.10);
    AddQuoted(sw, QStringLiteral("AAPL"), 228.72);
    CItemInfo position(&GlobalCache(), nullptr, QStringLiteral("IBM"));
    position.m_netQty = 500;
    position.m_realized = 120.5;
    position.m_unrealized = -20;
    CMdxInfo imbalance;
    imbalance.Imbalance = 45000;
    // The rows let go of the position and the imbalance before they end.
    const ScopeExit release([sw] { Release(sw); });
    CSwRow* row = sw->Rows().Row(ibm);
    row->m_pPosition = &position;
    row->m_bFlags |= CSwRow::NewsFlag | CSwRow::CustomAlert;
    row->SetMocImbalance(CSwRow::ImbalanceBuy);
    CSwRow* second = sw->Rows().Row(msft);
    second->m_pImbalance = &imbalance;
    // Six ticks per row fill the trend column. The ask gets the opposite tick each time, so its
    // marks can be told from those of the last and bid.
    for (char16_t tick : {u'U', u'D', u'U', u'U', u'D', u'U'}) {
        for (CSwRow* r : {row, second}) {
            r->PushLastTickColor(tick);
            r->PushBidTickColor(tick);
            r->PushAskTickColor(tick == u'U' ? u'D' : u'U');
        }
    }
    // The rows were changed through pointers, which the list does not notice. They are redrawn
    // explicitly, and the events are run so that the painting is done before the grab.
    sw->List()->RedrawItems(0, sw->Rows().Count() - 1);
    PumpEvents(50);
    // Plain numbers are compared because the test runs once per language and these texts are the
    // same in both.
    EXPECT_EQ(sw->CellText(ibm, 26), "500");
    EXPECT_EQ(sw->CellText(msft, 17), "45,000");
    // The whole top-level window is grabbed, frame widget and all, not just the list. The width
    // check makes sure that it had its real size and not that of an unlaid-out widget.
    const QImage shot = sw->GetWidget()->window()->grab().toImage();
    EXPECT_GE(shot.width(), 600);
#if ORVIX_PICTURES
    // Files are written only when the environment variable names a directory; without it the test
    // still makes all its checks. The parameter picks the name, true for Chinese and false for
    // English, so the second run does not overwrite the first.
    const QByteArray dir = qgetenv("ORVIX_SCREENSHOT_DIR");
    if (!dir.isEmpty())
        shot.save(QDir(QString::fromLocal8Bit(dir))
                      .filePath(GetParam() ? QStringLiteral("stock-watch-columns-chi.png")
                                           : QStringLiteral("stock-watch-columns-eng.png")));
#endif
}

// Bool() yields false and true, so each test of the suite runs in English and in Chinese, and
// LanguageCase names the two runs.
INSTANTIATE_TEST_SUITE_P(Languages, StockWatchColumnsPicture, testing::Bool(), LanguageCase);

#if ORVIX_PICTURES
// A watch list with a London symbol while Tessaro's feed is down: its row grey, the others live, the
// title saying whose quotes are stale.
TEST_P(StockWatchColumnsPicture, AStaleSymbolBesideLiveOnes)
{
    CStockWatchFrame* sw = Open();
    ASSERT_NE(sw, nullptr);
    CGlobal& g = Global();
    // The feature word is saved and restored by the guard together with the feed's state, because
    // both are global and outlast the window.
    const quint32 features = g.m_stationCfg.m_features[3];
    const ScopeExit restore([&] {
        g.m_stationCfg.m_features[3] = features;
        g.SetFeedDown(true, false);
    });
    g.m_stationCfg.m_features[3] |= 0x1;
    AddQuoted(sw, QStringLiteral("IBM"), 182.35);
    // The London symbol stands between two others, so the picture shows a grey row directly beside
    // live ones.
    AddQuoted(sw, QStringLiteral("VOD.LN"), 85.72);
    AddQuoted(sw, QStringLiteral("MSFT"), 412.10);
    // The feed goes down through SetFeedDown once the rows exist, so the window is told of it and
    // can change its title. Setting the flag directly, as the cell test does, would colour the
    // cells but is not meant to reach the windows.
    g.SetFeedDown(true, true);
    sw->List()->RedrawItems(0, sw->Rows().Count() - 1);
    sw->GetWidget()->window()->show();
    PumpEvents(200);
    EXPECT_TRUE(SaveWindowPicture(sw->GetWidget()->window(), GetParam() ? QStringLiteral("stock-watch-stale-chi")
                                                                        : QStringLiteral("stock-watch-stale-eng")));
}
#endif

} // namespace

namespace {

// With "OrderConfirm" on, a hot-key order waits for the confirmation; Cancel sends nothing.
TEST_F(StockWatchCommandsTest, AHotKeyOrderIsConfirmedFirst)
{
    CStockWatchFrame* sw = Open();
    ASSERT_NE(sw, nullptr);
    AddQuoted(sw, QStringLiteral("IBM"), 180);
    Select(sw, {0});
    QStringList boxes;
    // Boxes are recorded so that a refusal before the confirmation shows up in the failure message
    // below and does not leave an unexplained missing dialog.
    const ScopedMessageBoxes boxHook([&](const QString&, const QString& text) { boxes << text; });
    // The key names this account, so it is put into the cache for the test and erased again at the
    // end.
    AddCacheAccount(QStringLiteral("ACCT1"));
    CSettingsStore& store = *Global().m_pSettingsStore;
    // The store is global, so the old value is kept and written back after the checks.
    const bool confirm = store.m_OrderConfirm;
    store.m_OrderConfirm = true;
    const CHotKeyRow key = OrderHotKey(1, 100, QStringLiteral("(Ask)"), QStringLiteral("ARCA"), QStringLiteral("ACCT1"));
    QString shown;
    ModalScript script;
    // The texts of all child widgets are gathered through their "text" property, so the check does
    // not depend on which control shows the symbol. Widgets without such a property add only a
    // space. Ending with IDCANCEL is what the result below relies on.
    script.Then([&](const Modal& m) {
        for (QWidget* w : m.widget->findChildren<QWidget*>())
            shown += w->property("text").toString() + QLatin1Char(' ');
        m.End(IDCANCEL);
    });
    // Cancelling makes RunHotKey return false, the same result as for a refused key. The count of
    // one finished dialog is what tells the two apart.
    EXPECT_FALSE(sw->RunHotKey(key));
    EXPECT_EQ(script.Ran(), 1) << boxes.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(shown.contains(QLatin1String("IBM"))) << shown.toStdString();
    store.m_OrderConfirm = confirm;
    Global().GetCache().m_accounts.erase(QStringLiteral("ACCT1"));
}

// Buy/Sell/Short, from the menu or a window hot key: one quoted row opens its own order window; several
// rows (or "OeWnd" set) open one List order entry window with the ListOE option, and nothing without it.
TEST_F(StockWatchCommandsTest, BuyOpensTheOrderWindowOrListOrderEntry)
{
    CStockWatchFrame* sw = Open();
    ASSERT_NE(sw, nullptr);
    AddQuoted(sw, QStringLiteral("IBM"), 180);
    AddQuoted(sw, QStringLiteral("MSFT"), 400);
    // Type 136 is the List order entry window. With true the lambda counts those; with false it
    // counts every other frame except Stock Watches, so any single order window is covered
    // whatever its type.
    const auto count = [](bool listOe) {
        int n = 0;
        for (CBaseFrame* f : Global().m_allFrames)
            n += (f->m_nWindowType == 136) == listOe && !dynamic_cast<CStockWatchFrame*>(f);
        return n;
    };
    struct Case {
        const char* name;
        std::vector<int> rows;
        bool listOe;
        int oeWnd;
        int action; // 0: the menu's Buy, else that window hot key
        int single, list;
    };
    // A single row opens its own window even without the ListOE option, but OeWnd sends even one
    // row to the list window. Two rows without the option open nothing at all, and neither does an
    // empty selection.
    const Case cases[] = {
        {"one row", {0}, true, 0, 0, 1, 0},
        {"one row by hot key", {0}, false, 0, 13, 1, 0},
        {"two rows", {0, 1}, true, 0, 0, 0, 1},
        {"two rows by the short key", {0, 1}, true, 0, 15, 0, 1},
        {"two rows without ListOE", {0, 1}, false, 0, 0, 0, 0},
        {"one row with OeWnd", {0}, true, 1, 0, 0, 1},
        {"nothing selected", {}, true, 0, 0, 0, 0},
    };
    // Both values are saved before the loop, since every case overwrites them, and are put back
    // after it.
    const bool listOe = Global().m_cmdInfo.m_bListOe;
    const int oeWnd = settings.m_OeWnd;
    for (const Case& c : cases) {
        Global().m_cmdInfo.m_bListOe = c.listOe;
        settings.m_OeWnd = c.oeWnd;
        // Select() takes a braced list while the rows of a case are in a vector, so the call only
        // clears the selection and the loop below marks the rows itself.
        Select(sw, {});
        for (int i : c.rows)
            sw->List()->SetItemState(i, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        // The windows of earlier cases stay open, so each case is measured by the difference from
        // the counts taken just before its command.
        const int single = count(false), list = count(true);
        if (c.action)
            sw->RunWindowHotKey(c.action);
        else
            sw->SendMessage(WM_COMMAND, IDC_SWWND_BUY, 0);
        PumpEvents(20);
        EXPECT_EQ(count(false) - single, c.single) << c.name;
        EXPECT_EQ(count(true) - list, c.list) << c.name;
    }
    Global().m_cmdInfo.m_bListOe = listOe;
    settings.m_OeWnd = oeWnd;
}

// The list order window takes the selected symbol rows in list order: titles, blank rows and spreads stay out.
TEST_F(StockWatchCommandsTest, ListOrderEntryTakesTheSymbolRowsOnly)
{
    CStockWatchFrame* sw = Open();
    ASSERT_NE(sw, nullptr);
    AddQuoted(sw, QStringLiteral("IBM"), 180);
    sw->Rows().InsertTitle(-1, QStringLiteral("Tech"));
    sw->Rows().InsertBlank(-1);
    sw->Rows().InsertSpread(-1, QStringLiteral("IBM:MSFT"));
    // MSFT has to come last: this call gives the list its new item count, which also takes in the
    // title, blank and spread rows inserted directly above. All five rows can then be selected.
    AddQuoted(sw, QStringLiteral("MSFT"), 400);
    Select(sw, {0, 1, 2, 3, 4});
    // Out of five selected rows only the first and the last are symbols, and they keep the order
    // of the list.
    EXPECT_EQ(sw->ListOrderSymbols(), QStringList({"IBM", "MSFT"}));
    const bool listOe = Global().m_cmdInfo.m_bListOe;
    Global().m_cmdInfo.m_bListOe = false;
    // The selection stays the same and only the option changes, so the two answers depend on it
    // alone. Since several rows are selected, the list window is the only one that could open.
    EXPECT_FALSE(sw->CanOpenOrderDialog()) << "several rows need the ListOE option";
    Global().m_cmdInfo.m_bListOe = true;
    EXPECT_TRUE(sw->CanOpenOrderDialog());
    Global().m_cmdInfo.m_bListOe = listOe;
}

// The side of the List OE double-click: the Bid or Ask cell's with "ColDblClk", else the position's.
TEST_F(StockWatchCommandsTest, TheDoubleClickSideFollowsTheCellOrThePosition)
{
    CStockWatchFrame* sw = Open();
    ASSERT_NE(sw, nullptr);
    AddQuoted(sw, QStringLiteral("IBM"), 180);
    CItemInfo position(&GlobalCache(), nullptr, QStringLiteral("IBM"));
    // The row points at a local object, so changing its quantity in the loop is enough to give the
    // row another position. The pointer is cleared at the end of the test because TearDown runs
    // after the object is gone.
    sw->Rows().Row(0)->m_pPosition = &position;
    struct Case {
        bool colDblClk, takeJoin, closing;
        int column, net;
        QString flat;
        const char* side;
    };
    const QString longText = QStringLiteral("Long");
    // With colDblClk the Bid cell buys and the Ask cell sells; takeJoin swaps them, and a sale
    // without a position becomes SSHRT. Without it the column does not matter: a flat row follows
    // the flat setting, and a position is added to, or closed when closing is set. So -100 gives
    // SELL to add and BUY to close.
    const Case cases[] = {
        {true, false, false, 4, 0, longText, "BUY"},
        {true, false, false, 5, 0, longText, "SSHRT"},
        {true, false, false, 5, 100, longText, "SELL"},
        {true, true, false, 5, 0, longText, "BUY"},
        {true, true, false, 4, 100, longText, "SELL"},
        {false, false, false, 4, 0, longText, "BUY"},
        {false, false, false, 4, 0, QStringLiteral("Short"), "SSHRT"},
        {false, false, false, 7, -100, longText, "SELL"},
        {false, false, true, 7, -100, longText, "BUY"},
        {false, false, false, 7, 100, longText, "BUY"},
        {false, false, true, 7, 100, longText, "SELL"},
    };
    // The three application settings are saved here, as each case sets all of them.
    const bool takeJoin = settings.m_TakeJoin, closing = settings.m_QtyIsClose;
    const QString flat = settings.m_FlatPrice;
    for (const Case& c : cases) {
        // This switch belongs to the window's own settings, unlike the other three, and goes away
        // with the window.
        sw->Settings().colDblClk = c.colDblClk;
        settings.m_TakeJoin = c.takeJoin;
        settings.m_QtyIsClose = c.closing;
        settings.m_FlatPrice = c.flat;
        // The position is changed in place; the row sees it at once through its pointer, with no
        // new binding.
        position.m_netQty = c.net;
        EXPECT_EQ(sw->DoubleClickSide(c.column, 0), QLatin1String(c.side))
            << c.column << " " << c.net << " " << c.takeJoin << " " << c.closing;
    }
    settings.m_TakeJoin = takeJoin;
    settings.m_QtyIsClose = closing;
    settings.m_FlatPrice = flat;
    sw->Rows().Row(0)->m_pPosition = nullptr;
}

// An option hot-key order carries its contract, covered as the options order entry says, and opens or
// closes against the position.
TEST(StockWatchHotKeyOptions, TheOrderCarriesTheContract)
{
    // The contract is described once, on the quote. Only the side and the position vary between
    // the cases, since they decide whether the order opens or closes.
    CQuoteInfo quote;
    quote.m_Instrument = 'O';
    quote.m_Underlying = QStringLiteral("IBM");
    quote.m_Maturity = QStringLiteral("20270115");
    quote.m_StrikePrice = 180;
    quote.m_PutCall = 'C';
    struct Case {
        char side;
        int position;
        char openClose;
    };
    // A buy closes only against a short position and a sale only against a long one. So B with -5
    // and S with 5 give 'C', while B with 0, S with -5 and T with 0 give 'O'.
    for (const Case c :
         {Case{'B', 0, 'O'}, Case{'B', -5, 'C'}, Case{'S', 5, 'C'}, Case{'S', -5, 'O'}, Case{'T', 0, 'O'}}) {
        COrderMsg order;
        order.m_Side = c.side;
        // The method is static and takes the order, the quote and the position, so the rule can be
        // tried without a window or a cache.
        CStockWatchFrame::SetOptionFields(order, quote, c.position);
        EXPECT_EQ(order.m_OpenClose, c.openClose) << c.side << " " << c.position;
        EXPECT_EQ(order.m_Underlying, "IBM");
        EXPECT_EQ(order.m_Maturity, "20270115");
        EXPECT_EQ(order.m_StrikePrice, 180);
        EXPECT_EQ(order.m_PutCall, 'C');
    }
}

// The spread list's formula text, by the rules of the leg terms and the final operation.
TEST(StockWatchSpreadList, TheEquationShowsOnlyTheTermsThatChangeSomething)
{
    // The field names in the formula, such as "Last" and "Bid", come from the loaded language, so
    // English is loaded before the texts are compared.
    ASSERT_TRUE(LoadTestLanguage(false));
    struct Case {
        int op1, field1, combine, field2, finalOp;
        double c1, k;
        const char* text;
    };
    // A term appears only when it has an effect. Operation 2 with constant 1 leaves a leg bare,
    // while operation 0 with 2 adds " - 2" and operation 3 with 4 adds " / 4". A final operation
    // of 0 multiplies, so k = 2 gives "[...] x 2" and k = 1 drops both factor and brackets. A
    // final operation of 1 puts the constant first: "100 / [...]".
    const Case cases[] = {
        {2, 0, 0, 0, 2, 1, 0, "(<IBM Last>) - (<MSFT Last>)"},
        {0, 0, 0, 0, 2, 2, 0, "(<IBM Last> - 2) - (<MSFT Last>)"},
        {2, 2, 1, 1, 2, 1, 0, "(<IBM Ask>) + (<MSFT Bid>)"},
        {2, 0, 0, 0, 0, 1, 2, "[(<IBM Last>) - (<MSFT Last>)] x 2"},
        {2, 0, 0, 0, 0, 1, 1, "(<IBM Last>) - (<MSFT Last>)"},
        {2, 0, 3, 0, 1, 1, 100, "100 / [(<IBM Last>) / (<MSFT Last>)]"},
        {3, 6, 0, 5, 3, 4, 0.5, "[(<IBM Close> / 4) - (<MSFT Open>)] - 0.5"},
    };
    for (const Case& c : cases) {
        CSpreadDefinition row;
        row.leg1 = QStringLiteral("IBM");
        row.leg2 = QStringLiteral("MSFT");
        row.op1 = c.op1;
        // The second leg always has operation 2 with constant 1, so it stays without a term and
        // every difference in the text comes from the fields in the table.
        row.op2 = 2;
        row.constant1 = c.c1;
        row.constant2 = 1;
        row.field1 = c.field1;
        row.field2 = c.field2;
        row.combine = c.combine;
        row.finalOp = c.finalOp;
        row.finalConstant = c.k;
        EXPECT_EQ(CSpreadListDlg::FormatEquation(row), QLatin1String(c.text)) << c.text;
    }
}

// Legs with brackets (or "%" texts) show as the file holds them, with or without the final term.
TEST(StockWatchSpreadList, TheEquationKeepsTheLegsAsTheyWereRead)
{
    ASSERT_TRUE(LoadTestLanguage(false));
    struct Case {
        const char* line;
        const char* text;
    };
    // Brackets inside a symbol must not be mistaken for those of the formula, and "%1" as a leg
    // must not be taken for a placeholder when the text is put together. The last line has a final
    // operation of 9, which stands for no operation, so its constant 2 is not shown.
    const Case cases[] = {
        {"S1,[A],B],2,2,0,0,0,2,0,1,1", "(<[A] Last>) - (<B] Last>)"},
        {"S2,[A],B],2,2,0,0,0,0,1,1,1", "(<[A] Last>) - (<B] Last>)"},
        {"S3,[A],B],2,2,0,0,0,0,2,1,1", "[(<[A] Last>) - (<B] Last>)] x 2"},
        {"S4,A[1],%1,2,2,1,0,0,1,3,1,1", "3 / [(<A[1] Last>) + (<%1 Last>)]"},
        {"S5,],[,2,2,0,0,0,9,2,1,1", "(<] Last>) - (<[ Last>)"},
    };
    for (const Case& c : cases) {
        CSpreadDefinition row;
        // The line is parsed first, so the test covers the way from the file's text to the
        // formula. The assertion ends the test on a line that does not parse, since the formula of
        // such a row would mean nothing.
        ASSERT_TRUE(CSpreadDefinition::ParseLine(QLatin1String(c.line), row)) << c.line;
        EXPECT_EQ(CSpreadListDlg::FormatEquation(row), QLatin1String(c.text)) << c.line;
    }
}

// A line of the spreads file gives all twelve fields or nothing.
TEST(StockWatchSpreadList, ALineGivesAllTwelveFieldsOrNothing)
{
    // A name of 51 characters, used in a line that is otherwise correct, shows that a name can be
    // refused for its length alone.
    const QString longName(51, u'A');
    struct Case {
        QString line;
        bool ok;
    };
    // After the name and the two legs come the two leg operations, the combination, the two
    // fields, the final operation and its constant, and then the two leg constants. Text after the
    // twelfth number is tolerated, but a missing field, an empty leg or a word where a number
    // belongs makes the line fail.
    const Case cases[] = {
        {"IBM:MSFT,IBM,MSFT,2,2,0,1,2,3,4.000000,1.500000,1.000000", true},
        {"IBM:MSFT,IBM,MSFT,2,2,0,1,2,3,4.000000,1.500000,1.000000 more", true},
        {"IBM:MSFT,IBM,MSFT,2,2,0,1,2,3,4.000000,1.500000", false},
        {"IBM:MSFT,IBM,MSFT,2,x,0,1,2,3,4.000000,1.500000,1.000000", false},
        {"IBM:MSFT,,MSFT,2,2,0,1,2,3,4.000000,1.500000,1.000000", false},
        {longName + ",IBM,MSFT,2,2,0,1,2,3,4.000000,1.500000,1.000000", false},
        {"IBM:MSFT,IBM,MSFT,2,2,0,1,2,3,four,1.500000,1.000000", false},
    };
    for (const Case& c : cases) {
        CSpreadDefinition row;
        EXPECT_EQ(CSpreadDefinition::ParseLine(c.line, row), c.ok) << c.line.toStdString();
        // The contents of a row are looked at only after a successful parse; a refused line is
        // judged by the return value alone.
        if (!c.ok) continue;
        EXPECT_EQ(row.name, "IBM:MSFT");
        // The four whole numbers after the leg operations are 0, 1, 2 and 3, all different, so two
        // fields read in the wrong order would be noticed. The constants 4 and 1.5 do the same for
        // the decimals.
        EXPECT_EQ(row.combine, 0);
        EXPECT_EQ(row.field1, 1);
        EXPECT_EQ(row.field2, 2);
        EXPECT_EQ(row.finalOp, 3);
        EXPECT_EQ(row.finalConstant, 4);
        EXPECT_EQ(row.constant1, 1.5);
    }
}

// Adds the language parameter and the saving of pictures to the command fixture. Tests built on it
// run once per language and compare literal texts only in the English run.
class StockWatchDialogsTest : public InParamLanguage<StockWatchCommandsTest> {
protected:
    // Writes nothing unless pictures are compiled in and the environment names a directory, so
    // tests can call it without a condition of their own.
    static void Save(QWidget* widget, const QString& name)
    {
#if ORVIX_PICTURES
        const QByteArray dir = qgetenv("ORVIX_SCREENSHOT_DIR");
        if (!dir.isEmpty()) widget->grab().save(QDir(QString::fromLocal8Bit(dir)).filePath(name));
#endif
    }
    // Gives each language its own file name, so the two runs of a test do not overwrite each
    // other's picture.
    QString Suffix() const
    {
        return GetParam() ? QStringLiteral("-chi.png") : QStringLiteral("-eng.png");
    }
};

// "Spread..." by keyboard: Down and Enter pick the second spread of the file, which goes in above the
// selected row; Escape adds nothing.
TEST_P(StockWatchDialogsTest, ASpreadOfTheListIsAddedAboveTheSelectedRow)
{
    // The file has to be there before the command opens the dialog, which reads its list from it.
    // The second line multiplies by 10 at the end, so its formula shows brackets and a factor
    // while the first shows neither.
    ASSERT_TRUE(
        DataFile::WriteLines(CBaseCache::SpreadsFile, {"IBM:MSFT,IBM,MSFT,2,2,0,0,0,2,0.000000,1.000000,1.000000",
                                                       "SPY-QQQ,SPY,QQQ,2,2,0,0,0,0,10.000000,1.000000,1.000000"}));
    CStockWatchFrame* sw = Open();
    ASSERT_NE(sw, nullptr);
    AddQuoted(sw, QStringLiteral("IBM"), 180);
    AddQuoted(sw, QStringLiteral("MSFT"), 400);
    // MSFT at index 1 is the selected row, so the spread must land at index 1 and push MSFT to 2.
    Select(sw, {1});
    QStringList shown;
    ModalScript script;
    // Both dialogs are scripted before the first command, because each command returns only when
    // its dialog has closed. The first step reads the list, takes the picture and then chooses by
    // keyboard; the second just cancels.
    script.Then([&](const Modal& m) {
        auto* dlg = dynamic_cast<CSpreadListDlg*>(m.wnd);
        // An assertion inside a lambda leaves only the lambda, not the test. It protects the lines
        // below from a null dialog.
        ASSERT_NE(dlg, nullptr);
        for (int i = 0; i < dlg->List()->GetItemCount(); ++i)
            shown << dlg->List()->GetItemText(i, 0) + u'=' + dlg->List()->GetItemText(i, 1);
        Save(m.widget, QStringLiteral("stock-watch-spread-list") + Suffix());
        KeyTo(m.widget, Qt::Key_Down);
        KeyTo(m.widget, Qt::Key_Return);
    });
    script.Then([&](const Modal& m) { KeyTo(m.widget, Qt::Key_Escape); });
    sw->SendMessage(WM_COMMAND, IDC_SWWND_INSERT_SPREAD, 0);
    // The field names are translated, so the formulas are compared in English only. The number of
    // entries is checked in both languages.
    if (!GetParam()) {
        EXPECT_EQ(shown,
                  QStringList({"IBM:MSFT=(<IBM Last>) - (<MSFT Last>)", "SPY-QQQ=[(<SPY Last>) - (<QQQ Last>)] x 10"}));
    }
    EXPECT_EQ(shown.size(), 2);
    // Asserted, not merely expected, because the checks that follow read row 1.
    ASSERT_EQ(sw->Rows().Count(), 3);
    EXPECT_TRUE(sw->Rows().Row(1)->IsSpread());
    EXPECT_EQ(sw->Rows().Row(1)->m_strSymbol, "SPY-QQQ");
    // The second run uses up the Escape step. Three rows before and after show that cancelling
    // leaves the list as it was.
    sw->SendMessage(WM_COMMAND, IDC_SWWND_INSERT_SPREAD, 0);
    EXPECT_EQ(script.Ran(), 2);
    EXPECT_EQ(sw->Rows().Count(), 3) << "Escape adds nothing";
}

// "Alert Legend..." twice leaves one legend; closed, the command opens a new one. Its 18 rows explain
// the icons, "Viewed" three times.
TEST_P(StockWatchDialogsTest, TheAlertLegendIsOneWindowWithEighteenRows)
{
    CStockWatchFrame* sw = Open();
    ASSERT_NE(sw, nullptr);
    sw->SendMessage(WM_COMMAND, IDC_SWWND_ALERT_LEGEND, 0);
    // The pointer is kept so that the second command can be shown to return to the same window and
    // not to open another.
    CAlertLegendDlg* legend = sw->AlertLegend();
    ASSERT_NE(legend, nullptr);
    sw->SendMessage(WM_COMMAND, IDC_SWWND_ALERT_LEGEND, 0);
    EXPECT_EQ(sw->AlertLegend(), legend);
    // The control is fetched by its dialog id, and the assertion guards the reads below against a
    // missing or different control.
    auto* list = legend->GetDlgItemAs<CListCtrl>(StockWatchDlgIds::IdcSwLegendList);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->GetItemCount(), 18);
    // The three "Viewed" rows, at 3, 7 and 11, are compared with each other, which works in either
    // language. The English word itself is checked only in the English run.
    const QString viewed = list->GetItemText(3, 1);
    EXPECT_EQ(list->GetItemText(7, 1), viewed);
    EXPECT_EQ(list->GetItemText(11, 1), viewed);
    if (!GetParam()) {
        EXPECT_EQ(viewed, "Viewed");
        EXPECT_EQ(list->GetItemText(17, 1), "Open - Sell Imbalance");
    }
    PumpEvents(30);
    const QImage shot = legend->GetWidget()->grab().toImage();
    EXPECT_GE(shot.height(), 200);
    Save(legend->GetWidget(), QStringLiteral("stock-watch-alert-legend") + Suffix());
    // Escape closes it.
    KeyTo(legend->GetWidget(), Qt::Key_Escape);
    // Closing is completed by the event loop, so events are run before the pointer is expected to
    // be null. The command after that must create a new legend.
    PumpEvents(20);
    EXPECT_EQ(sw->AlertLegend(), nullptr);
    sw->SendMessage(WM_COMMAND, IDC_SWWND_ALERT_LEGEND, 0);
    EXPECT_NE(sw->AlertLegend(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Languages, StockWatchDialogsTest, testing::Bool(), LanguageCase);

// A spread row past the symbol limit is refused with its message.
TEST_F(StockWatchCommandsTest, ASpreadRowAtTheLimitIsRefused)
{
    CStockWatchFrame* sw = Open();
    ASSERT_NE(sw, nullptr);
    QStringList boxes;
    const ScopedMessageBoxes boxHook([&](const QString&, const QString& text) { boxes << text; });
    // The rows are filled up to the window's own limit with symbols that all differ, since
    // repeated symbols would not use it up. They go straight into the row store, without the
    // checks of the normal entry.
    for (int i = 0; i < sw->SymbolLimit(); ++i)
        sw->Rows().InsertSymbol(-1, QStringLiteral("S%1").arg(i));
    // A refused spread returns -1 in place of a row index, and the user sees exactly one message.
    EXPECT_EQ(sw->AddSpreadRow(QStringLiteral("IBM:MSFT")), -1);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes.front().startsWith(QLatin1String("Unable to add spread to list.")))
        << boxes.front().toStdString();
}

// The double-click actions 4-6 open the row's window by its instrument: an option the options order
// window, a future the ladder, else Level I, Level II or Mini.
TEST_F(StockWatchCommandsTest, TheDoubleClickOpensTheWindowOfTheInstrument)
{
    CStockWatchFrame* sw = Open();
    ASSERT_NE(sw, nullptr);
    AddQuoted(sw, QStringLiteral("IBM"), 180);
    // Counts the open frames of one window type. Windows of earlier cases stay open, so the loop
    // compares with the count taken before each double-click.
    const auto opened = [](int type) {
        int n = 0;
        for (CBaseFrame* f : Global().m_allFrames)
            n += f->m_nWindowType == type;
        return n;
    };
    struct Case {
        int action;
        char instrument;
        int type;
    };
    const auto features = Global().m_stationCfg.m_features[0];
    Global().m_stationCfg.m_features[0] |= 1u << 20; // options trading
    // For an equity the action picks the window, type 102 for 5 and type 124 for 6. For an option
    // the instrument decides, so actions 4 and 5 both open type 141.
    for (const Case c : {Case{5, 'E', 102}, Case{6, 'E', 124}, Case{4, 'O', 141}, Case{5, 'O', 141}}) {
        // IBM is the only record, so the last one is the row's own quote. Changing its instrument
        // is enough to make the row an equity or an option.
        records.back()->m_Instrument = c.instrument;
        Select(sw, {0});
        sw->Settings().doubleClickAction = c.action;
        const int before = opened(c.type);
        // The double-click goes to column 7, which is neither the Bid nor the Ask cell, so the
        // outcome depends on the action and the instrument only.
        sw->OnDoubleClick(0, 7);
        PumpEvents(10);
        EXPECT_EQ(opened(c.type), before + 1) << c.action << " " << c.instrument;
    }
    Global().m_stationCfg.m_features[0] = features;
    sw->Settings().doubleClickAction = 1;
}

// The Level I and Level II commands open an option's options order window and a future's ladder.
TEST_F(StockWatchCommandsTest, TheOrderWindowCommandsOpenTheWindowOfTheInstrument)
{
    CStockWatchFrame* sw = Open();
    ASSERT_NE(sw, nullptr);
    AddQuoted(sw, QStringLiteral("IBM"), 180);
    // Counts the open frames of one type, so that type 141, which two of the cases open, can still
    // be checked as one more window each time.
    const auto opened = [](int type) {
        int n = 0;
        for (CBaseFrame* f : Global().m_allFrames)
            n += f->m_nWindowType == type;
        return n;
    };
    const auto features = Global().m_stationCfg.m_features[0];
    Global().m_stationCfg.m_features[0] |= 1u << 20; // options trading
    // The equity rows of the table show the two commands leading to different windows, 101 and
    // 102. With an option both lead to 141, so the instrument takes precedence over the command.
    const struct {
        UINT command;
        char instrument;
        int type;
    } cases[] = {{IDC_SWWND_LEVEL_ONE, 'E', 101}, {IDC_SWWND_LEVEL_TWO, 'E', 102}, {IDC_SWWND_LEVEL_ONE, 'O', 141},
                 {IDC_SWWND_LEVEL_TWO, 'O', 141}};
    for (const auto& c : cases) {
        // Changes the quote of the only row in place; the command reads the instrument when it
        // runs.
        records.back()->m_Instrument = c.instrument;
        Select(sw, {0});
        const int before = opened(c.type);
        sw->SendMessage(WM_COMMAND, c.command, 0);
        PumpEvents(10);
        EXPECT_EQ(opened(c.type), before + 1) << c.command << " " << c.instrument;
    }
    Global().m_stationCfg.m_features[0] = features;
}

// A spread is watched while a row shows it: two rows of it subscribe once, and deleting the last drops it.
TEST_F(StockWatchCommandsTest, ASpreadIsWatchedWhileARowShowsIt)
{
    CStockWatchFrame* sw = Open();
    ASSERT_NE(sw, nullptr);
    // Tells whether this window is registered with the spread. A spread that the manager no longer
    // knows gives 0, so the lambda can also be used after the last row is gone.
    const auto watched = [&] {
        CSpreadInfo* spread = manager->Spreads().value(QStringLiteral("IBM:MSFT"));
        return spread ? int(spread->m_windows.count(sw)) : 0;
    };
    // Nothing is selected, so the spreads are appended and the returned indexes are 0 and 1.
    Select(sw, {});
    ASSERT_EQ(sw->AddSpreadRow(QStringLiteral("IBM:MSFT")), 0);
    ASSERT_EQ(sw->AddSpreadRow(QStringLiteral("IBM:MSFT")), 1);
    EXPECT_EQ(watched(), 1);
    // After this the second row moves up to index 0, which is why the next deletion uses 0 again.
    // The window must stay registered as long as that row remains.
    sw->DeleteRow(0);
    EXPECT_EQ(watched(), 1);
    sw->DeleteRow(0);
    EXPECT_EQ(watched(), 0);
    // The manager drops the spread itself once no window watches it, not only this window's entry.
    EXPECT_FALSE(manager->Spreads().contains(QStringLiteral("IBM:MSFT")));
}

// "Buy Basket..." takes two rows or more and hands their display symbols to the basket window.
TEST_F(StockWatchCommandsTest, BasketsTakeTheSelectedRowsSymbols)
{
    CStockWatchFrame* sw = Open();
    ASSERT_NE(sw, nullptr);
    AddQuoted(sw, QStringLiteral("IBM"), 180);
    sw->Rows().InsertBlank(-1);
    AddQuoted(sw, QStringLiteral("MSFT"), 400);
    // One row is too few for a basket even though it is a valid symbol.
    Select(sw, {0});
    EXPECT_FALSE(sw->CanOpenBasket());
    // The blank row lies between the two symbols and is selected with them. It adds nothing to the
    // basket, which receives IBM and MSFT in list order.
    Select(sw, {0, 1, 2});
    EXPECT_TRUE(sw->CanOpenBasket());
    EXPECT_EQ(sw->BasketSymbols(), QStringList({"IBM", "MSFT"}));
}

// Manager mode (the "Mgr" switch) turns the basket commands off and leaves a fired price alert
// alone; the "Admin" switch changes neither.
TEST_F(StockWatchCommandsTest, ManagerModeBarsTheBasketsAndThePriceAlertClick)
{
    CStockWatchFrame* sw = Open();
    ASSERT_NE(sw, nullptr);
    AddQuoted(sw, QStringLiteral("IBM"), 180);
    const int at = AddQuoted(sw, QStringLiteral("MSFT"), 400);
    auto& cmd = Global().m_cmdInfo;
    // The old values are captured when the guard is made, before the loop changes them, and come
    // back on every way out.
    ScopeExit restore([&cmd, admin = cmd.m_bAdmin, mgr = cmd.m_bMgr] {
        cmd.m_bAdmin = admin;
        cmd.m_bMgr = mgr;
    });
    struct Case {
        const char* name;
        bool admin, mgr;
    };
    // All four combinations of the two switches are tried. The expectations use mgr alone, so any
    // influence of the Admin switch would make a case fail.
    const Case cases[] = {{"trader", false, false}, {"Admin", true, false}, {"Mgr", false, true}, {"both", true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cmd.m_bAdmin = c.admin;
        cmd.m_bMgr = c.mgr;
        Select(sw, {0, 1});
        EXPECT_EQ(sw->CanOpenBasket(), !c.mgr);
        CSwRow* row = sw->Rows().Row(at);
        // Set again in each case, because a click in trader mode removes it.
        row->m_bFlags |= CSwRow::CustomAlert;
        // The price-alert icon alone is in the first slot (1-13).
        EXPECT_EQ(sw->OnAlertsCellClick(at, 5), !c.mgr);
        // The flag must survive exactly when the click was refused, so a click that reports false
        // and still clears the alert would be caught.
        EXPECT_EQ((row->m_bFlags & CSwRow::CustomAlert) != 0, c.mgr);
        // In manager mode the alert is still there; it is cleared so that each case starts from
        // the same row.
        row->m_bFlags &= ~CSwRow::CustomAlert;
    }
}

} // namespace

namespace {

// With [General] ClickDrag 1 a drag over the rows selects the rows it spans, and nothing is dragged out.
// The ids of the enabled and the greyed leaves of a menu, as it opened.
struct MenuLeaves {
    // Ordered sets, because the row menu test passes one of them to set_intersection, which needs
    // sorted input.
    std::set<UINT> enabled, greyed;
};
// Walks the submenus recursively and sorts each leaf by its state into one of the two sets. An
// entry that only opens a submenu is not recorded, and one without a command id, such as a
// separator, gives 0 and is skipped.
void ReadLeaves(QMenu* menu, MenuLeaves& into)
{
    for (QAction* a : menu->actions()) {
        if (a->menu()) {
            ReadLeaves(a->menu(), into);
            continue;
        }
        const UINT id = a->property("orvixCmdId").toUInt();
        if (id) (a->isEnabled() ? into.enabled : into.greyed).insert(id);
    }
}

// The trader selects a row by a click or by the keys, opens the row menu with a right click and
// finds its leaves enabled; one of them runs. The menu bar's list commands are enabled too.
TEST_F(StockWatchCommandsTest, TheRowMenuOfASelectedRowIsEnabledAndRuns)
{
    CStockWatchFrame* sw = Open();
    ASSERT_NE(sw, nullptr);
    for (const char* symbol : {"IBM", "MSFT", "AAPL"})
        AddQuoted(sw, QLatin1String(symbol), 100);
    sw->SetLinkGroup(1);
    // The window needs a size and has to be shown, because the clicks below are aimed at the
    // rectangles of the rows. It is also activated, as the menu and the keys belong to an active
    // window.
    sw->GetMainWindow()->resize(700, 300);
    sw->GetMainWindow()->show();
    sw->GetMainWindow()->activateWindow();
    sw->SendMessage(WM_ACTIVATE, 1, 0);
    PumpEvents(20);
    // Mouse events of a scroll area arrive at its viewport, so they are sent there and the row
    // rectangles are taken as viewport coordinates.
    QWidget* port = sw->List()->GetScrollArea()->viewport();
    // On a release Qt reports the set of held buttons without the one just let go, so it is empty
    // then; on a press it holds the button. sendEvent delivers at once, so the effect is there
    // when the call returns.
    const auto mouse = [&](QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::KeyboardModifiers mods = {}) {
        QMouseEvent e(type, at, port->mapToGlobal(at), button,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button), mods);
        QApplication::sendEvent(port, &e);
    };
    // Press and release at the centre of the row, with the modifiers of a Ctrl or Shift click if
    // they are given.
    const auto click = [&](int row, Qt::KeyboardModifiers mods = {}) {
        mouse(QEvent::MouseButtonPress, sw->List()->GetItemRect(row).center(), Qt::LeftButton, mods);
        mouse(QEvent::MouseButtonRelease, sw->List()->GetItemRect(row).center(), Qt::LeftButton, mods);
    };
    // Opens the row menu over the row and reads it; with a command, chooses that leaf.
    const auto rowMenu = [&](int row, UINT choose = 0) {
        MenuLeaves leaves;
        QObject watch;
        OnNextPopupMenu(
            [&](QMenu* menu) {
                // The states are read before anything is triggered, as running a command could
                // change them. Only direct entries of the menu are searched for the chosen
                // command, not those of its submenus. Closing the menu at the end lets the right
                // click come back.
                ReadLeaves(menu, leaves);
                for (QAction* a : menu->actions())
                    if (choose && a->property("orvixCmdId").toUInt() == choose) a->trigger();
                menu->close();
            },
            &watch);
        // The hook is already in place when the right click is sent, because the menu opens during
        // these events.
        mouse(QEvent::MouseButtonPress, sw->List()->GetItemRect(row).center(), Qt::RightButton);
        mouse(QEvent::MouseButtonRelease, sw->List()->GetItemRect(row).center(), Qt::RightButton);
        PumpEvents(10);
        return leaves;
    };
    // These commands must not be grey for one selected symbol row. The check looks for them among
    // the greyed leaves only, so it does not require each of them to be in the menu.
    const std::set<UINT> rowLeaves = {IDC_SWWND_BUY,         IDC_SWWND_SELL,         IDC_SWWND_SHORT,
                                      IDC_SWWND_SET_LINK,    IDC_SWWND_EDIT_SYMBOL,  IDC_SWWND_MOVE_UP,
                                      IDC_SWWND_MOVE_DOWN,   IDC_SWWND_DELETE_ROW,   IDC_SWWND_LEVEL_ONE,
                                      IDC_SWWND_LEVEL_TWO,   IDC_SWWND_TAS,          IDC_SWWND_CHART,
                                      IDC_SWWND_CLASSIC_CHART, IDC_SWWND_INSERT_BLANK, IDC_SWWND_COVER_POSITION,
                                      IDC_SWWND_CANCEL_ALL};
    struct Way {
        const char* name;
        std::function<void()> select;
    };
    // Both ways end on row 1. The second clicks row 0 first and moves down one row, so the
    // selection is really made by the key.
    const Way ways[] = {
        {"a click", [&] { click(1); }},
        {"the keys",
         [&] {
             click(0);
             KeyTo(sw->List()->GetScrollArea(), Qt::Key_Down);
         }},
    };
    for (const Way& way : ways) {
        way.select();
        // Asserted, because the menu is judged for row 1 and would say nothing useful if another
        // row were selected.
        ASSERT_EQ(sw->SelectedRow(), 1) << way.name;
        const MenuLeaves leaves = rowMenu(1);
        std::vector<UINT> greyed;
        // Collects the expected commands that are grey, so a failure prints their ids and not just
        // that one was found.
        std::set_intersection(rowLeaves.begin(), rowLeaves.end(), leaves.greyed.begin(), leaves.greyed.end(),
                              std::back_inserter(greyed));
        EXPECT_TRUE(greyed.empty()) << way.name << ": " << testing::PrintToString(greyed);
        EXPECT_TRUE(leaves.enabled.count(IDC_SWWND_TAS)) << way.name;
        EXPECT_TRUE(leaves.greyed.count(IDC_SWWND_BUY_BASKET)) << way.name << ": a basket takes two rows";
    }
    // Two rows: the baskets, and not the one-row commands.
    click(2, Qt::ControlModifier);
    // The right click is made on row 2, which is part of the selection. It must keep both rows
    // selected, or the basket command would be grey as it was with one row.
    const MenuLeaves two = rowMenu(2);
    EXPECT_TRUE(two.enabled.count(IDC_SWWND_BUY_BASKET));
    EXPECT_TRUE(two.greyed.count(IDC_SWWND_EDIT_SYMBOL));
    EXPECT_TRUE(two.greyed.count(IDC_SWWND_TAS));
    // One leaf runs: Time and Sales opens on the row's symbol.
    click(2);
    const int before = int(Global().m_allFrames.size());
    // Only the effect matters here, so the leaves returned are ignored.
    rowMenu(2, IDC_SWWND_TAS);
    PumpEvents(10);
    ASSERT_EQ(int(Global().m_allFrames.size()), before + 1);
    EXPECT_NE(dynamic_cast<CTimeSalesFrame*>(Global().m_allFrames.last()), nullptr);
    // The menu bar's list commands.
    CMenu* bar = sw->GetMenu();
    ASSERT_NE(bar, nullptr);
    MenuLeaves barLeaves;
    // The menu bar is read without opening it. Sending aboutToShow lets the states be brought up
    // to date as they would be just before a submenu appears; entries without a submenu are passed
    // over.
    for (int i = 0; i < bar->GetMenuItemCount(); ++i) {
        CMenu* sub = bar->GetSubMenu(i);
        if (!sub || !sub->GetQMenu()) continue;
        emit sub->GetQMenu()->aboutToShow();
        ReadLeaves(sub->GetQMenu(), barLeaves);
    }
    for (const UINT id : {IDC_SWWND_NEW_LIST, IDC_SWWND_LOAD_LIST, IDC_SWWND_SAVE_LIST, IDC_SWWND_SAVE_LIST_AS})
        EXPECT_TRUE(barLeaves.enabled.count(id)) << id;
#if ORVIX_PICTURES
    // The row menu as it opens over a selected row, in both languages.
    MakePictureDir();
    // The language is switched with the window open, and the menu is built on each right click, so
    // each picture shows the texts of its language.
    for (const bool chinese : {false, true}) {
        ASSERT_TRUE(LoadTestLanguage(chinese));
        click(1);
        QObject watch;
        OnNextPopupMenu(
            [&](QMenu* menu) {
                // Running the events first gives the menu time to be painted before it is grabbed.
                PumpEvents(20);
                menu->grab().save(PictureDir() + QStringLiteral("/stock-watch-row-menu-%1.png")
                                                     .arg(chinese ? QStringLiteral("chi") : QStringLiteral("eng")));
                menu->close();
            },
            &watch);
        mouse(QEvent::MouseButtonPress, sw->List()->GetItemRect(1).center(), Qt::RightButton);
        mouse(QEvent::MouseButtonRelease, sw->List()->GetItemRect(1).center(), Qt::RightButton);
        PumpEvents(10);
    }
    // English is loaded again, since the last picture was taken in Chinese and the language is
    // shared by the whole process.
    ASSERT_TRUE(LoadTestLanguage(false));
#endif
}

TEST_F(StockWatchCommandsTest, WithClickDragOneADragSelectsTheRowsItSpans)
{
    CStockWatchFrame* sw = Open();
    ASSERT_NE(sw, nullptr);
    for (const char* symbol : {"IBM", "MSFT", "AAPL", "INTC", "CSCO"})
        AddQuoted(sw, QLatin1String(symbol), 100);
    // Starts with nothing selected, so the rows found at the end can only come from the drag.
    Select(sw, {});
    CSettingsStore& store = *Global().m_pSettingsStore;
    const int mode = store.m_ClickDrag;
    store.m_ClickDrag = 1;
    sw->GetMainWindow()->resize(700, 300);
    // The resize has to be carried out before the row rectangles are read, as the events are aimed
    // at them.
    QApplication::processEvents();
    QWidget* port = sw->List()->GetScrollArea()->viewport();
    const QPoint from = sw->List()->GetItemRect(1).center(), to = sw->List()->GetItemRect(3).center();
    // For a move Qt reports no causing button but does report the held ones, so the two are passed
    // separately.
    const auto send = [&](QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons buttons) {
        QMouseEvent e(type, at, port->mapToGlobal(at), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(port, &e);
    };
    send(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    // A short first move of 12 pixels starts the drag while still near the row it began on; the
    // next move then stretches it to row 3.
    send(QEvent::MouseMove, from + QPoint(0, 12), Qt::NoButton, Qt::LeftButton);
    send(QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
    std::vector<int> selected;
    for (int i = 0; i < sw->List()->GetItemCount(); ++i)
        if (sw->List()->GetItemState(i, LVIS_SELECTED)) selected.push_back(i);
    // The drag went from row 1 to row 3, and the row passed over, 2, is selected with both ends.
    // Rows 0 and 4 stay out.
    EXPECT_EQ(selected, (std::vector<int>{1, 2, 3}));

    // Esc during a band ends it with no row selected; the pointer then selects nothing more.
    send(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    send(QEvent::MouseMove, from + QPoint(0, 12), Qt::NoButton, Qt::LeftButton);
    send(QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
    // Sent while the left button is still down, so the band is cancelled in the middle. The move
    // to row 4 and the release that follow must find no band to extend.
    KeyTo(sw->List()->GetWidget(), Qt::Key_Escape);
    send(QEvent::MouseMove, sw->List()->GetItemRect(4).center(), Qt::NoButton, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, sw->List()->GetItemRect(4).center(), Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(sw->List()->GetSelectedCount(), 0);
    store.m_ClickDrag = mode;
}

} // namespace

namespace {

// The stock watch's order hot keys as their orders leave the order road: a "Default" quantity
// follows the position rules (the symbol's last quantity first with "QtyPerSym"), an algorithmic
// key sends its strategy, and the display quantity, the automatic trailing stop and the account's
// commission come along; algorithmic keys need the station's right and an equity row.
class StockWatchHotKeyOrders : public StockWatchCommandsTest {
protected:
    // Prepares a long position of 1000 IBM in ACCT1 and quantity settings chosen to give round
    // results. The base class goes first, as the cache and the settings used here belong to its
    // session.
    void SetUp() override
    {
        StockWatchCommandsTest::SetUp();
        features = Global().m_stationCfg.m_features[0];
        // The commission name is set on the cached account, and each sent order is later expected
        // to carry it.
        AddCacheAccount(QStringLiteral("ACCT1")).m_CommName = QStringLiteral("CM1");
        CPositionItem p;
        p.m_Acct = QStringLiteral("ACCT1");
        p.m_Sym = QStringLiteral("IBM");
        p.m_OpeningPosition = 1000;
        p.m_ClosePrice = 180;
        CPositionMsg msg;
        // The position enters the cache as a message through UpdatePosition, not by a direct
        // write, so everything that the update derives is there as well.
        CPositionItemEx::ToMsg(p, msg);
        msg.m_Instrument = 'E';
        Global().GetCache().UpdatePosition(msg);
        // These are the figures behind the default quantities: closing takes 50 percent of the
        // position, 1000 / 2 = 500, and buying more goes up to the next multiple of 400, which is
        // 1200, so 200 are bought.
        settings.m_QtyToOpen = 400;
        settings.m_QtyToClose = 50;
        settings.m_QtyToInc = -1;
        settings.m_RoundUp = false;
        // Confirmation is off, so a key sends its order without a dialog that the test would have
        // to answer.
        settings.m_OrderConfirm = false;
    }
    // The data that the orders left in the cache is removed before the base class closes the
    // session, because the cache outlives the single test.
    void TearDown() override
    {
        Global().m_stationCfg.m_features[0] = features;
        Global().GetCache().m_symInfo.clear();
        // The orders sent are cached; none may outlive the test (the cache goes only at exit).
        Global().GetCache().ClearOrders('E');
        Global().GetCache().ClearAccountTotals();
        Global().GetCache().m_accounts.erase(QStringLiteral("ACCT1"));
        StockWatchCommandsTest::TearDown();
    }
    // A complete and valid key at the bid price. Tests take it and change one field, so that field
    // alone explains the result.
    static CHotKeyRow Key(int action, int quantity)
    {
        return OrderHotKey(action, quantity, QStringLiteral("(Bid)"), QStringLiteral("ARCA"), QStringLiteral("ACCT1"));
    }
    // The window with an IBM row and an option row under it.
    CStockWatchFrame* OpenWithOptionRow()
    {
        // Row 0 is the equity and row 1 the option. The record added last belongs to row 1, which
        // is why its instrument is set through records.back().
        CStockWatchFrame* sw = Open();
        if (!sw) return nullptr;
        AddQuoted(sw, QStringLiteral("IBM"), 180);
        AddQuoted(sw, QStringLiteral("IBM 27C180"), 5);
        records.back()->m_Instrument = 'O';
        return sw;
    }
    quint32 features = 0;
};

TEST_F(StockWatchHotKeyOrders, TheSentOrderFollowsThePositionRulesAndTheKey)
{
    CStockWatchFrame* sw = Open();
    ASSERT_NE(sw, nullptr);
    AddQuoted(sw, QStringLiteral("IBM"), 180);
    Select(sw, {0});
    // Both rights are added to the feature word and not set in its place, so the other features
    // stay. TearDown restores the saved word.
    Global().m_stationCfg.m_features[0] |= 0x10000 | (1u << 15); // trailing stops, algorithmic orders
    // Collects the orders that the window sends, so the tests can look at their fields.
    COrderCapture capture(Global());
    using Sent = COrderCapture::Sent;
    struct Case {
        const char* name;
        CHotKeyRow key;
        std::function<void()> setup;
        std::function<void(const Sent&)> check;
    };
    // The lambda is called on the spot, which allows the finished key to be const. The strategy
    // name travels in the key's Preference field.
    const auto algoKey = [] {
        CHotKeyRow key = Key(1, 100);
        key.IsAlgo = true;
        key.Preference = QStringLiteral("VWAP");
        return key;
    }();
    const auto displayKey = [] {
        CHotKeyRow key = Key(1, 300);
        // A marker, not a number: it asks for the order's own quantity to be displayed, so an
        // order for 300 shows 300.
        key.DisplayQty = CHotKeyRow::DisplayOrderQty;
        return key;
    }();
    const Case cases[] = {
        {"a sale closes half the long position",
         Key(2, CHotKeyRow::QtyDefault),
         {},
         [](const Sent& s) {
             // A default sale against the long 1000 closes half of it, as QtyToClose is 50: 500
             // shares, side 'S' and not a short sale.
             EXPECT_EQ(s.side, 'S');
             EXPECT_EQ(s.qty, 500);
         }},
        {"a buy adds up to the next multiple of the opening quantity",
         Key(1, CHotKeyRow::QtyDefault),
         {},
         [](const Sent& s) {
             // From 1000 the next multiple of the opening quantity 400 is 1200, which leaves 200
             // to buy. A flat 400 would be the opening order and not an addition.
             EXPECT_EQ(s.side, 'B');
             EXPECT_EQ(s.qty, 200);
         }},
        {"the symbol's last quantity comes first", Key(1, CHotKeyRow::QtyDefault),
         [this] {
             // With QtyPerSym on, the 700 last used for IBM is taken in place of the 200 that the
             // position rule gave in the case before.
             settings.m_QtyPerSym = true;
             auto info = MakeOwned<CSymInfoItem>();
             info->m_Sym = QStringLiteral("IBM");
             info->m_LastQty = 700;
             Global().GetCache().m_symInfo.insert_or_assign(QStringLiteral("IBM"), std::move(info));
         },
         [](const Sent& s) { EXPECT_EQ(s.qty, 700); }},
        {"an algorithmic key sends its strategy",
         algoKey,
         {},
         [](const Sent& s) {
             // The name from the key's Preference arrives as the strategy, and the order's own
             // preference stays empty, so it is not sent twice with two meanings.
             EXPECT_EQ(s.orderFlags & 0x4000, 0x4000);
             EXPECT_EQ(s.strategy, "VWAP");
             EXPECT_TRUE(s.preference.isEmpty());
         }},
        {"a plain key sends no strategy",
         Key(1, 100),
         {},
         [](const Sent& s) {
             // The counterpart of the case before: without IsAlgo neither the flag nor a strategy
             // appears, and without the automatic stop the trailing amount is 0.
             EXPECT_EQ(s.orderFlags & 0x4000, 0);
             EXPECT_TRUE(s.strategy.isEmpty());
             EXPECT_EQ(s.trailAmt, 0);
         }},
        {"the display quantity is the order's",
         displayKey,
         {},
         [](const Sent& s) {
             EXPECT_EQ(s.qty, 300);
             EXPECT_EQ(s.display, 300);
         }},
        {"the automatic trailing stop", Key(1, 100),
         [this] {
             // The trailing stop comes from the settings, not from the key, which is the same
             // plain key as two cases above.
             settings.m_AutoTstp = true;
             settings.m_TrailAmt = 0.5;
             settings.m_TrailInc = 0.1;
         },
         [](const Sent& s) {
             EXPECT_EQ(s.orderFlags & 0x40000, 0x40000);
             EXPECT_DOUBLE_EQ(s.trailAmt, 0.5);
             EXPECT_DOUBLE_EQ(s.trailInc, 0.1);
         }},
    };
    for (const Case& c : cases) {
        // The switches and the quantities per symbol are reset before each setup, so what one case
        // turned on cannot reach the next.
        settings.m_QtyPerSym = false;
        settings.m_AutoTstp = false;
        Global().GetCache().m_symInfo.clear();
        // Most cases have no setup; an empty std::function would throw if called, so it is tested
        // first.
        if (c.setup) c.setup();
        capture.sent.clear();
        QStringList boxes;
        // Three answers are queued as a reserve and should not be used. If a box does appear, it
        // is cancelled and its text ends up in boxes, so the failure says why no order went out.
        ModalScript script;
        for (int i = 0; i < 3; ++i)
            script.ThenAnswer(boxes, IDCANCEL);
        EXPECT_TRUE(sw->RunHotKey(c.key)) << c.name;
        EXPECT_TRUE(boxes.isEmpty()) << c.name << ": " << boxes.join(u'|').toStdString();
        // Asserted because the following lines read the first order; it also shows that one key
        // press sends exactly one order.
        ASSERT_EQ(capture.sent.size(), 1u) << c.name;
        EXPECT_EQ(capture.sent[0].commName, "CM1") << c.name;
        EXPECT_EQ(capture.sent[0].acct, "ACCT1") << c.name;
        c.check(capture.sent[0]);
    }
}

TEST_F(StockWatchHotKeyOrders, ClosingOrdersGoToTheSymbolsOwnOrTheCoverDestination)
{
    const struct {
        const char* symbolDest; // the symbol's own destination, none when empty
        const char* expected;
    } cases[] = {
        {"", "CVRD"}, // the exchange's cover destination, never its entry route
        {"EDGX", "EDGX"},
    };
    CBaseCache& cache = Global().GetCache();
    // The test's own listing-exchange table; the one the session loaded comes back however the test ends.
    struct CTableSwap {
        CBaseCache& cache;
        // Takes the table out when the object is made and the destructor puts it back. It is
        // declared after the reference because members are initialized in that order and this one
        // uses it.
        decltype(CBaseCache::m_listExchInfo) saved = std::move(cache.m_listExchInfo);
        ~CTableSwap() { cache.m_listExchInfo = std::move(saved); }
    } swap{cache};
    // A moved-from container is valid but its contents are not specified, so it is cleared before
    // the test's own entry goes in.
    cache.m_listExchInfo.clear();
    auto info = MakeOwned<CListExchInfo>();
    // The exchange "N" and instrument 'E' match the quote and position made below, so this entry
    // is the one found. Entry route and cover destination differ, which shows which of the two was
    // used.
    info->m_ListExch = QStringLiteral("N");
    info->m_Inst = u'E';
    info->m_Dest = QStringLiteral("NYSE");
    info->m_CoverDest = QStringLiteral("CVRD");
    // The key is built while info still owns the record; in the next line the ownership moves into
    // the table.
    const QString key = info->Key();
    cache.m_listExchInfo.emplace(key, std::move(info));
    CPositionItem p;
    p.m_Acct = QStringLiteral("ACCT1");
    p.m_Sym = QStringLiteral("SWCVR");
    // Long 300, so covering must sell 300. The symbol is one of the test's own, apart from the IBM
    // position made in SetUp.
    p.m_OpeningPosition = 300;
    p.m_ClosePrice = 20;
    CPositionMsg msg;
    CPositionItemEx::ToMsg(p, msg);
    msg.m_Instrument = 'E';
    cache.UpdatePosition(msg);
    auto record = std::make_unique<CQuoteInfo>();
    record->m_Symbol = QStringLiteral("SWCVR");
    record->m_Exch = 'N';
    record->m_LastPrice = 20;
    // Unlike the records of AddQuoted, this one belongs to the cache, filed under its qualified
    // symbol. The returned pointer is used for the row and for changing the destination in the
    // loop.
    CQuoteInfo* quote = cache.AddQuoteInfo(CBaseCache::QualifySymbol(QStringLiteral("SWCVR"), 'E'), std::move(record));
    ASSERT_NE(quote, nullptr);
    CStockWatchFrame* sw = Open();
    ASSERT_NE(sw, nullptr);
    const int at = sw->Rows().InsertSymbol(-1, QStringLiteral("SWCVR"));
    sw->Rows().BindQuote(at, quote, sw->Look());
    sw->List()->SetItemCount(sw->Rows().Count());
    Select(sw, {at});
    COrderCapture capture(Global());
    for (const auto& c : cases) {
        // The only thing that changes between the cases: an empty destination falls back to the
        // cover destination of the exchange, while EDGX set on the symbol wins over it.
        quote->m_defaultDest = QLatin1String(c.symbolDest);
        capture.sent.clear();
        // Sent orders are captured and not filled, so the position is still 300 for the second
        // case and both cases expect the same side and quantity.
        EXPECT_EQ(sw->CoverPositions(IDC_SWWND_COVER_SELECTED, 100, false), 1);
        ASSERT_EQ(capture.sent.size(), 1u) << c.symbolDest;
        EXPECT_EQ(capture.sent[0].dest, QLatin1String(c.expected));
        EXPECT_EQ(capture.sent[0].side, 'S');
        EXPECT_EQ(capture.sent[0].qty, 300);
    }
    // The record stays in the cache after the test, so the destination of the last case is removed
    // from it.
    quote->m_defaultDest.clear();
}

// A "Default" account is the symbol's own, then the account holding it only when the settings pick
// accounts by position (0 or 1), then the destination's.
TEST_F(StockWatchHotKeyOrders, ADefaultAccountIsTheHoldingOneOnlyWhenPickedByPosition)
{
    CStockWatchFrame* sw = Open();
    ASSERT_NE(sw, nullptr);
    AddQuoted(sw, QStringLiteral("IBM"), 180);
    Select(sw, {0});
    QStringList boxes;
    const ScopedMessageBoxes boxHook([&](const QString&, const QString& text) { boxes << text; });
    COrderCapture capture(Global());
    CHotKeyRow key = Key(1, 100);
    // "Default" leaves the choice of account to the rules. Everything else in the key is valid, so
    // a refusal can come only from the account.
    key.Account = QStringLiteral("Default");
    // The settings come back however the test ends.
    const auto restore = qScopeGuard([this, byPosition = settings.m_AcctByPos,
                                      largest = Global().m_defaultAcctByPosition] {
        // Both old values were captured when the guard was created, before the lines below change
        // them.
        settings.m_AcctByPos = byPosition;
        Global().m_defaultAcctByPosition = largest;
    });
    Global().m_defaultAcctByPosition = true; // the holding account is the largest position's
    // ACCT1 is the account that holds IBM in this fixture. The settings 0 and 1 find it by that
    // position; -1 and 2 do not look at positions, and as no other default applies, the order is
    // refused.
    const struct {
        int acctByPos;
        const char* account; // nullptr: refused, nothing sent
    } cases[] = {{-1, nullptr}, {0, "ACCT1"}, {1, "ACCT1"}, {2, nullptr}};
    for (const auto& c : cases) {
        settings.m_AcctByPos = c.acctByPos;
        capture.sent.clear();
        boxes.clear();
        // The return value is not used; the captured orders and boxes show the outcome.
        sw->RunHotKey(key);
        if (c.account) {
            ASSERT_EQ(capture.sent.size(), 1u) << c.acctByPos << " " << boxes.join(u'|').toStdString();
            EXPECT_EQ(capture.sent[0].acct, QLatin1String(c.account)) << c.acctByPos;
        } else {
            EXPECT_TRUE(capture.sent.empty()) << c.acctByPos;
            // A refusal has to be told to the user, once, and not just end without an order.
            EXPECT_EQ(boxes.size(), 1) << c.acctByPos;
        }
    }
}

// An order key's load command has nothing to load into here and sends nothing, whatever the key's
// mode; its load-and-go command sends the order.
TEST_F(StockWatchHotKeyOrders, AnOrderKeySendsOnlyByItsLoadAndGoCommand)
{
    CStockWatchFrame* sw = Open();
    ASSERT_NE(sw, nullptr);
    AddQuoted(sw, QStringLiteral("IBM"), 180);
    Select(sw, {0});
    COrderCapture capture(Global());
    CHotKeyRow key = Key(1, 100);
    key.NewFormat = true;
    key.CommandId = 12100;
    key.VirtualKey = VK_F9;
    // The table is installed in load mode on purpose: the result must depend on the command that
    // arrives, not on the mode of the keys.
    ASSERT_TRUE(InstallHotKeyRows({key}, CHotKeyRow::ModeLoad));
    // Clears the global key table in its destructor, so the keys are gone even if an assertion
    // below ends the test.
    struct ClearKeys {
        ~ClearKeys() { ClearHotKeyTable(); }
    } clearKeys;
    // One row answers to two command numbers, its own 12100 and the same plus OffsetCommand. Both
    // are checked first, so that an unsent order below cannot be blamed on an unknown command.
    ASSERT_TRUE(GlobalHotKeyTable().IsHotKeyCommand(12100));
    ASSERT_TRUE(GlobalHotKeyTable().IsOffsetHotKeyCommand(12100 + CHotKeyTable::OffsetCommand));
    sw->SendMessage(WM_COMMAND, WPARAM(12100), 0);
    EXPECT_TRUE(capture.sent.empty());
    // The second number sends the order with the key's own destination, and as nothing was sent
    // before, exactly one is captured.
    sw->SendMessage(WM_COMMAND, WPARAM(12100 + CHotKeyTable::OffsetCommand), 0);
    ASSERT_EQ(capture.sent.size(), 1u);
    EXPECT_EQ(capture.sent[0].dest, QStringLiteral("ARCA"));
}

// An order key whose destination names a multi-destination list sends one order to each of its
// destinations (at most four where the station limits them), where the station allows the lists.
TEST_F(StockWatchHotKeyOrders, AKeyOfAMultiDestinationListSendsAnOrderToEachDestination)
{
    CStockWatchFrame* sw = Open();
    ASSERT_NE(sw, nullptr);
    AddQuoted(sw, QStringLiteral("IBM"), 180);
    Select(sw, {0});
    COrderCapture capture(Global());
    // Copies are kept because the whole lists are replaced below; they are written back at the
    // end.
    const auto multiLists = settings.m_MultiLists;
    const auto optMultiLists = settings.m_OptMultiLists;
    // [TWO] has an empty entry in the middle, which must be skipped and not end the list. [FIVE]
    // has one destination more than the limit of four.
    settings.m_MultiLists = {{QStringLiteral("[TWO]"), {QStringLiteral("ARCA"), QString(), QStringLiteral("NSDQ")}},
                             {QStringLiteral("[FIVE]"),
                              {QStringLiteral("ARCA"), QStringLiteral("NSDQ"), QStringLiteral("BATS"),
                               QStringLiteral("EDGX"), QStringLiteral("NYSE")}}};
    // The option lists use the same name [TWO] with other destinations, so an equity order that
    // looked in the wrong place would show CBOE or ISE.
    settings.m_OptMultiLists = {{QStringLiteral("[TWO]"), {QStringLiteral("CBOE"), QStringLiteral("ISE")}}};
    quint32* words = Global().m_stationCfg.m_features;
    // Two words are involved: bit 0x1 of word 1 allows the lists and bit 0x10 of word 4 limits
    // them to four. Both are saved here and put back after the loop.
    const quint32 listWord = words[1], limitWord = words[4];
    const struct {
        const char* name;
        const char* destination;
        bool lists, limited;
        QStringList sentTo;
    } cases[] = {
        {"the equity list, its empty entry skipped", "[TWO]", true, false, {"ARCA", "NSDQ"}},
        {"five destinations", "[FIVE]", true, false, {"ARCA", "NSDQ", "BATS", "EDGX", "NYSE"}},
        {"five destinations, four at most", "[FIVE]", true, true, {"ARCA", "NSDQ", "BATS", "EDGX"}},
        {"a destination of its own", "ARCA", true, false, {"ARCA"}},
    };
    for (const auto& c : cases) {
        // Each bit is set or cleared explicitly from the saved word, so a case does not depend on
        // what the station or the case before had.
        words[1] = c.lists ? (listWord | 0x1) : (listWord & ~0x1u);
        words[4] = c.limited ? (limitWord | 0x10) : (limitWord & ~0x10u);
        CHotKeyRow key = Key(1, 100);
        key.Destination = QLatin1String(c.destination);
        capture.sent.clear();
        // Goes through the method that works on the selected row and may send several orders for
        // one key.
        sw->RunHotKeyForSelection(key);
        QStringList sentTo;
        for (const COrderCapture::Sent& s : capture.sent)
            sentTo << s.dest;
        // The comparison includes the order: destinations are served as they stand in the list, so
        // with the limit it is NYSE, the fifth, that is left out.
        EXPECT_EQ(sentTo, c.sentTo) << c.name;
    }
    words[1] = listWord;
    words[4] = limitWord;
    settings.m_MultiLists = multiLists;
    settings.m_OptMultiLists = optMultiLists;
}

TEST_F(StockWatchHotKeyOrders, AlgorithmicKeysNeedTheRightAndAnEquityRow)
{
    CStockWatchFrame* sw = OpenWithOptionRow();
    ASSERT_NE(sw, nullptr);
    QStringList boxes;
    const ScopedMessageBoxes boxHook([&](const QString&, const QString& text) { boxes << text; });
    COrderCapture capture(Global());
    CHotKeyRow key = Key(1, 100);
    // The same algorithmic key is used for both cases; only the right and the row change, so each
    // box belongs to exactly one of the two conditions.
    key.IsAlgo = true;
    key.Preference = QStringLiteral("VWAP");
    const struct {
        const char* name;
        bool right;
        int row;
        const char* box;
    } cases[] = {
        {"no right", false, 0, "Trader not enabled for Algo hotkeys."},
        {"an option row", true, 1, "Algo hotkeys are only supported for equity orders."},
    };
    for (const auto& c : cases) {
        // Built from the word that SetUp saved, so the right is truly on or off whatever the case
        // before did.
        Global().m_stationCfg.m_features[0] = c.right ? (features | (1u << 15)) : (features & ~(1u << 15));
        Select(sw, {c.row});
        boxes.clear();
        EXPECT_FALSE(sw->RunHotKey(key)) << c.name;
        EXPECT_EQ(boxes, QStringList{QLatin1String(c.box)}) << c.name;
        // Beside the box and the false result, nothing may have been sent.
        EXPECT_TRUE(capture.sent.empty()) << c.name;
    }
}

} // namespace

namespace {

// With the Level I hand-over ("LevelOne"), a "Current" field is left empty: an equity order that then
// fails its checks opens Level I to be finished there (no box, nothing sent); a complete one is sent; an
// option's order is refused with the check's reason.
TEST_F(StockWatchHotKeyOrders, CurrentFieldsGoToLevelOneWithTheHandOver)
{
    CStockWatchFrame* sw = OpenWithOptionRow();
    ASSERT_NE(sw, nullptr);
    QStringList boxes;
    const ScopedMessageBoxes boxHook([&](const QString&, const QString& text) { boxes << text; });
    COrderCapture capture(Global());
    const bool levelOne = settings.m_HotKeysLevelOne;
    const auto levelOneWindows = [] {
        int n = 0;
        for (CBaseFrame* f : Global().m_allFrames)
            n += f->m_nWindowType == 101;
        return n;
    };
    // Returns a valid key with one change made by the caller, so each line of the table names just
    // the field it turns to "Current".
    const auto with = [](std::function<void(CHotKeyRow&)> change) {
        CHotKeyRow key = Key(1, 100);
        change(key);
        return key;
    };
    struct Case {
        const char* name;
        bool handOver;
        int row;
        CHotKeyRow key;
        int levelOneOpened;
        size_t sent;
        const char* box;
    };
    // A preference is not needed for a valid order, so leaving it empty sends the order at once,
    // while an empty quantity, destination, account, time in force or price opens Level I. Without
    // the hand-over a "Current" field is refused by name, and the option row gets the message of
    // the failed quantity check.
    const Case cases[] = {
        {"quantity", true, 0, Key(1, CHotKeyRow::QtyCurrent), 1, 0, nullptr},
        {"destination", true, 0, with([](CHotKeyRow& k) { k.Destination = QStringLiteral("Current"); }), 1, 0, nullptr},
        {"account", true, 0, with([](CHotKeyRow& k) { k.Account = QStringLiteral("Current"); }), 1, 0, nullptr},
        {"time in force", true, 0, with([](CHotKeyRow& k) { k.Tif = QStringLiteral("Current"); }), 1, 0, nullptr},
        {"price", true, 0, with([](CHotKeyRow& k) { k.Price = QStringLiteral("Current"); }), 1, 0, nullptr},
        {"preference: the order is complete", true, 0,
         with([](CHotKeyRow& k) { k.Preference = QStringLiteral("Current"); }), 0, 1, nullptr},
        {"an option's quantity", true, 1, Key(1, CHotKeyRow::QtyCurrent), 0, 0,
         "Hotkey order contains an invalid quantity."},
        {"stop without the hand-over", false, 0, with([](CHotKeyRow& k) { k.StopPrice = QStringLiteral("Current"); }),
         0, 0, "'Current' stop price is not valid from this window."},
        {"quantity without the hand-over", false, 0, Key(1, CHotKeyRow::QtyCurrent), 0, 0,
         "'Current' quantity is not valid from this window."},
    };
    for (const Case& c : cases) {
        settings.m_HotKeysLevelOne = c.handOver;
        Select(sw, {c.row});
        boxes.clear();
        capture.sent.clear();
        const int before = levelOneWindows();
        EXPECT_EQ(sw->RunHotKey(c.key), c.sent == 1) << c.name;
        EXPECT_EQ(levelOneWindows() - before, c.levelOneOpened) << c.name;
        EXPECT_EQ(capture.sent.size(), c.sent) << c.name;
        EXPECT_EQ(boxes, c.box ? QStringList{QLatin1String(c.box)} : QStringList{}) << c.name;
    }
    settings.m_HotKeysLevelOne = levelOne;
}

} // namespace
