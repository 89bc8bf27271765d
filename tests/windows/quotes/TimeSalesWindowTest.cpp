// The Time and Sales window's behaviour: the description in the title in both orders, linking
// (option symbols, Link Windows mode, the Link Target), dropped symbols, the history keys,
// Backspace in the symbol box, right-button dragging and the context menus, and the Mkt, broker
// name columns of symbols with a market suffix.
#include <QFontMetrics>
#include <QApplication>
#include <QMainWindow>
#include <QMouseEvent>
#include <QMenu>
#include <QWidget>
#include <algorithm>
#include <gtest/gtest.h>

#include "app/frames/WindowManager.h"
#include "app/settings/SettingsStore.h"
#include "app/shell/BaseApp.h"
#include "app/shell/MainFrame.h"
#include "common/AppTestUtil.h"
#include "common/StatusBarMail.h"
#include "controls/GridCtrl.h"
#include "controls/JuxStatusBar.h"
#include "controls/SymbolDragList.h"
#include "common/DropTestUtil.h"
#include "core/cache/AutomationHost.h"
#include "core/global/Global.h"
#include "core/global/OrderEntryWindowOps.h"
#include "platform/IniFile.h"
#include "platform/ResourceIds.h"
#include "platformgui/ComboBox.h"
#include "protocol/marketdata/QuoteItem.h"
#include "protocol/marketdata/QuoteMsgs.h"
#include "windows/quotes/QuotesFamily.h"
#include "windows/quotes/TimeSalesFrame.h"
#include "windows/quotes/TimeSalesIds.h"
#include "tests/windows/TestWindows.h"

using namespace TimeSalesIds;

namespace {

// A trade of the composite market ('*').
CTsPrint CompositeTrade(const QString& symbol)
{
    CTsPrint trade;
    trade.symbol = symbol;
    trade.lastMkt = '*';
    trade.last = 72.5;
    trade.lastSize = 1000;
    // Marks the print as carrying a trade and nothing else. A test that needs broker codes fills
    // them in on its own copy.
    trade.flags = CTsPrint::HasTrade;
    return trade;
}

// Fixture for tests that need no quote server: symbols are typed or set on the model, and replies,
// prints and link messages are handed straight to the window or model. The constructor's body runs
// after the members are built, so app exists when the window family is registered with it. The
// family must be registered before Open sends its menu command.
class TimeSalesWindowTest : public MenuWindowsTest {
protected:
    TimeSalesWindowTest() { RegisterQuotesFamily(app); }
    void TearDown() override
    {
        // These settings sit in the global store and outlast a test, so a test that turns one on
        // would change the next. They are reset before the base class tears down, and skipped when
        // there is no store.
        if (CSettingsStore* store = Global().m_pSettingsStore) {
            store->m_SymOnLeft = false;
            store->m_TasLinkOptionsSym = false;
        }
        MenuWindowsTest::TearDown();
    }
    CTimeSalesFrame* Open()
    {
        frame->SendMessage(WM_COMMAND, ID_WND_TAS, 0);
        // The new window is taken to be the last frame in the list. An empty list or a last frame
        // of another type gives null, which is why callers assert the result before using it.
        return Global().m_allFrames.isEmpty() ? nullptr : dynamic_cast<CTimeSalesFrame*>(Global().m_allFrames.last());
    }
    static void TypeSymbol(CTimeSalesFrame* ts, const QString& symbol)
    {
        EnterInField(ts->SymbolBox(), symbol, ts->GetMainWindow());
    }
    // Plays the server's part: builds a reply with one item and passes it to the window directly,
    // so the title can be checked right after the call without waiting.
    static void Describe(CTimeSalesFrame* ts, const QString& symbol, const QString& company)
    {
        CQuoteRplyMsg reply;
        reply.m_RqstId = -2;
        // Must be a reference: the item belongs to the reply, and filling in a copy would send the
        // window an empty one.
        CQuoteItem& item = reply.AddItem();
        item.m_Symbol = symbol;
        item.m_CompanyName = company;
        ts->OnRequestReply(reply);
    }
    CBaseApp app;
};

TEST_F(TimeSalesWindowTest, TheDescriptionNamesTheWindowInTheOrderSymOnLeftSays)
{
    CTimeSalesFrame* ts = Open();
    ASSERT_NE(ts, nullptr);
    CSettingsStore* store = Global().m_pSettingsStore;
    ASSERT_NE(store, nullptr);
    TypeSymbol(ts, QStringLiteral("ibm.n"));
    EXPECT_EQ(ts->GetTitle(), QStringLiteral("[IBM.N]"));
    // Taken before the description arrives, to show below that the reply adds no row.
    const int rows = ts->Model().RowCount();
    // The reply names the bare root "IBM" while the window shows "IBM.N"; it is accepted for the
    // root.
    Describe(ts, QStringLiteral("IBM"), QStringLiteral("INTL BUSINESS MACHINES"));
    EXPECT_EQ(ts->GetTitle(), QStringLiteral("INTL BUSINESS MACHINES [IBM.N]"));
    EXPECT_EQ(ts->Model().RowCount(), rows) << "a description is no print";
    store->m_SymOnLeft = true;
    // Changing the flag does not redraw the title; this notification does. The description already
    // held is used again, with no new reply.
    ts->OnOrderSettingsChanged(0, QString());
    EXPECT_EQ(ts->GetTitle(), QStringLiteral("[IBM.N] INTL BUSINESS MACHINES"));
    // A late description of the symbol before is ignored; a new symbol empties the description.
    TypeSymbol(ts, QStringLiteral("MSFT"));
    Describe(ts, QStringLiteral("IBM"), QStringLiteral("INTL BUSINESS MACHINES"));
    // The reply for IBM no longer matches the loaded root, so the title stays at the symbol alone
    // until the one for MSFT comes.
    EXPECT_EQ(ts->GetTitle(), QStringLiteral("[MSFT]"));
    Describe(ts, QStringLiteral("MSFT"), QStringLiteral("MICROSOFT CORP"));
    EXPECT_EQ(ts->GetTitle(), QStringLiteral("[MSFT] MICROSOFT CORP"));
}

TEST_F(TimeSalesWindowTest, ALinkedOptionSymbolLoadsTheSecondTextUnlessTheSettingSaysOtherwise)
{
    CTimeSalesFrame* ts = Open();
    ASSERT_NE(ts, nullptr);
    ts->SetLinkGroup(3);
    // The arguments are the first text, the second text and the link group. The group has to equal
    // the window's, here 3, for the symbol to be taken.
    ts->OnLinkedSymbol(QStringLiteral("IBM 250117C150.O"), QStringLiteral("IBM"), 3, {});
    EXPECT_EQ(ts->Model().DisplaySymbol(), QStringLiteral("IBM"));
    Global().m_pSettingsStore->m_TasLinkOptionsSym = true;
    ts->OnLinkedSymbol(QStringLiteral("MSFT.O"), QStringLiteral("MSFT"), 3, {});
    EXPECT_EQ(ts->Model().Root(), QStringLiteral("MSFT"));
    // The letter proves which text was loaded: the first, "MSFT.O", carries the O, while the
    // second, "MSFT", has none.
    EXPECT_EQ(ts->Model().Letter(), 'O');
    // Another group's symbol is not for this window.
    ts->OnLinkedSymbol(QStringLiteral("CSCO"), QString(), 5, {});
    EXPECT_EQ(ts->Model().Root(), QStringLiteral("MSFT"));
}

TEST_F(TimeSalesWindowTest, ActivatedInLinkWindowsModeItJoinsTheGroupAndEscapeEndsTheMode)
{
    CTimeSalesFrame* ts = Open();
    ASSERT_NE(ts, nullptr);
    TypeSymbol(ts, QStringLiteral("CSCO"));
    ts->SendMessage(WM_COMMAND, IdcTsLinkStart, 0);
    ASSERT_TRUE(manager->IsLinkWindowsOn());
    // The mode started from the window offers that window's own symbol to the others.
    EXPECT_EQ(manager->LinkText1(), QStringLiteral("CSCO"));
    // The mode is ended and started again with another symbol, as if from elsewhere, so that the
    // activation below has something new to bring in.
    manager->StopLinkWindows();
    manager->StartLinkWindows(QStringLiteral("IBM.N"), QString());
    // Sent by hand, with 1 for an ordinary activation, so the result does not depend on which
    // window the desktop really has in front.
    ts->SendMessage(WM_ACTIVATE, 1, 0);
    EXPECT_EQ(ts->GetLinkGroup(), manager->LinkWindowsGroup());
    EXPECT_EQ(ts->Model().DisplaySymbol(), QStringLiteral("IBM.N"));
    ts->SymbolBox()->SetFocus();
    KeyTo(ts->GetMainWindow(), Qt::Key_Escape);
    EXPECT_FALSE(manager->IsLinkWindowsOn());
}

TEST_F(TimeSalesWindowTest, ADroppedSymbolLoadsAndGoesToTheAutomationClients)
{
    CTimeSalesFrame* ts = Open();
    ASSERT_NE(ts, nullptr);
    // Has to exist before the drop, as it collects the drop events the window sends out.
    CDropEventRecorder host;
    ts->SetLinkGroup(2);
    CSymbolDragList list;
    list.m_symbols << QStringLiteral("csco") << QStringLiteral("INTC");
    // One second text for two symbols: it belongs to the first, by position.
    list.m_secondTexts << QStringLiteral("ORCL");
    EXPECT_TRUE(ts->OnDropSymbols(list.Encode()));
    EXPECT_FALSE(ts->OnDropSymbols(QStringLiteral("not a drag text")));
    // Of the two symbols dropped the first is loaded, in capitals.
    EXPECT_EQ(ts->Model().DisplaySymbol(), QStringLiteral("CSCO"));
    ASSERT_EQ(host.drops.size(), 1) << "nothing for a text without a symbol";
    // The event carries the link group as text, the symbol as it was dropped, still in lower case,
    // and its second text.
    EXPECT_EQ(host.drops[0], (QStringList{QStringLiteral("2"), QStringLiteral("csco"), QStringLiteral("ORCL")}));
}

TEST_F(TimeSalesWindowTest, CtrlEndBringsBackTheNewestPageOnlyTowardTheNewestEnd)
{
    CTimeSalesFrame* ts = Open();
    ASSERT_NE(ts, nullptr);
    // The symbol and the history flag are set on the model directly. Typing the symbol or clicking
    // the box could send a request of its own, and the checks below need to start with none
    // outstanding.
    ts->Model().SetSymbol(QStringLiteral("IBM"));
    ts->Model().m_history = true;
    // Puts the newest prints at the bottom, so End is the key toward the newest and Home the one
    // away from it.
    ts->Model().m_settings.newestAtBottom = true;
    ts->SymbolBox()->SetFocus();
    ASSERT_FALSE(ts->RequestOutstanding());
    KeyTo(ts->GetMainWindow(), Qt::Key_Home, Qt::ControlModifier);
    EXPECT_FALSE(ts->RequestOutstanding()) << "Ctrl+Home does nothing with the newest at the bottom";
    KeyTo(ts->GetMainWindow(), Qt::Key_End, Qt::ControlModifier);
    EXPECT_TRUE(ts->RequestOutstanding());
    // Typed text that is not the loaded symbol shows on the highlight colour.
    ts->SymbolBox()->SetWindowText(QStringLiteral("ibm"));
    // The box is compared with the loaded symbol on this tick; calling it here saves waiting for
    // the timer. Case does not count: "ibm" matches the loaded IBM, "IB" does not.
    ts->OnTick125ms();
    EXPECT_TRUE(ts->SymbolBoxShowsLoaded());
    ts->SymbolBox()->SetWindowText(QStringLiteral("IB"));
    ts->OnTick125ms();
    EXPECT_FALSE(ts->SymbolBoxShowsLoaded());
    // Backspace in the symbol box empties it.
    ts->SymbolBox()->SetWindowText(QStringLiteral("IBM"));
    KeyTo(ts->GetMainWindow(), Qt::Key_Backspace);
    EXPECT_TRUE(ts->SymbolBox()->GetWindowText().isEmpty());
}

TEST_F(TimeSalesWindowTest, TheRightButtonDragsTheWindowAndAClickOpensItsMenus)
{
    CTimeSalesFrame* ts = Open();
    ASSERT_NE(ts, nullptr);
    ts->GetMainWindow()->move(100, 100);
    // Presses at a point inside the window and drags by 25 and 15 pixels. The message it returns
    // is used again below for the click, so that press and release share one window and one
    // position.
    MSG msg = RightDragMovesWindow(*ts, ts->SymbolBox()->GetSafeHwnd(), ts->GetWindowRect().topLeft() + QPoint(40, 30),
                                   QPoint(25, 15));
    EXPECT_FALSE(ts->IsRightDragging());
    // A drag must not end in a menu, so nothing has been recorded yet.
    EXPECT_TRUE(ts->m_lastContextMenu.isEmpty());
    // A click that stays in place opens the window menu.
    OnNextPopupMenu([](QMenu* menu) { menu->close(); });
    msg.message = WM_RBUTTONDOWN;
    EXPECT_TRUE(ts->PreTranslateMessage(&msg));
    msg.message = WM_RBUTTONUP;
    // The hook set above closes the menu as it opens; without it the popup would wait for a user
    // and the test would hang.
    EXPECT_TRUE(ts->PreTranslateMessage(&msg));
    EXPECT_EQ(ts->m_lastContextMenu,
              (QStringList{QStringLiteral("Actions"), QString(), QStringLiteral("View"), QString(),
                           QStringLiteral("System"), QString(), QStringLiteral("Exit"), QStringLiteral("Exit All")}));
}

TEST_F(TimeSalesWindowTest, ASuffixSymbolShowsItsSuffixAsTheCompositeMarketAndBrokerNames)
{
    // A model by itself is enough here; the names come from the lookup given to it below.
    CTsPrintModel model;
    // Stands in for the broker table. The key is the market suffix, an underscore and the broker
    // code, so VOD.LN with code MS asks for "LN_MS". An unknown key gives an empty name.
    model.m_brokerCodes = [](const QString& key) {
        return key == QStringLiteral("LN_MS") ? QStringLiteral("Morgan Stanley") : QString();
    };
    model.SetSymbol(QStringLiteral("VOD.LN"));
    CTsPrint trade = CompositeTrade(QStringLiteral("VOD.LN"));
    trade.bidCode = QStringLiteral("MS");
    trade.askCode = QStringLiteral("GS");
    ASSERT_TRUE(model.HandlePrint(trade));
    const CTsPrint& row = model.Row(0);
    // The print's market is '*', yet the column shows the symbol's suffix.
    EXPECT_EQ(row.text[TsKind::Mkt], QStringLiteral("LN"));
    EXPECT_EQ(row.text[TsKind::BidName], QStringLiteral("Morgan Stanley"));
    // "LN_GS" is not in the lookup, and the name is left empty rather than showing the code.
    EXPECT_TRUE(row.text[TsKind::AskName].isEmpty());
    // Without a suffix no names and the letter itself.
    EXPECT_TRUE(TsMarketSuffix(QStringLiteral("IBM")).isEmpty());
    // A single letter after the dot is a market letter and no suffix.
    EXPECT_TRUE(TsMarketSuffix(QStringLiteral("IBM.N")).isEmpty());
    // A suffix needs a symbol in front of the dot.
    EXPECT_TRUE(TsMarketSuffix(QStringLiteral(".LN")).isEmpty());
    // MS has a name under LN, but without a suffix there is no market to look it up in.
    EXPECT_TRUE(model.BrokerName(QStringLiteral("IBM"), QStringLiteral("MS")).isEmpty());
}

} // namespace

namespace {

// A heading dragged onto another column moves its column, with its width, and the order is saved.
// A print's row is one line of the grid's font; the heading 1.44 times a row.
TEST_F(TimeSalesWindowTest, RowsAreOneLineOfTheFontUnderAHeadingOfOneAndAHalf)
{
    CTimeSalesFrame* ts = Open();
    ASSERT_NE(ts, nullptr);
    CGridCtrl* grid = ts->Grid();
    ASSERT_NE(grid, nullptr);
    // Measured from the grid's own font, so the expected heights hold whatever font the machine
    // gives.
    const int line = QFontMetrics(grid->GetFont()).height();
    EXPECT_EQ(grid->GetRowHeight(1), line + 3);
    // Whole-number arithmetic, multiplying first: a line of 15 gives a row of 18, and 18 * 144 /
    // 100 is 25. Dividing first would make the factor 1.
    EXPECT_EQ(grid->GetHeaderRowHeight(), (line + 3) * 144 / 100);
}

TEST_F(TimeSalesWindowTest, AHeadingDraggedOntoAnotherColumnMovesItsColumn)
{
    CTimeSalesFrame* ts = Open();
    ASSERT_NE(ts, nullptr);
    CGridCtrl* grid = ts->Grid();
    ASSERT_NE(grid, nullptr);
    // A copy of the order before the drag. A pair holds a column's kind and its width, and its
    // index is the column's number in the grid.
    const std::vector<std::pair<int, int>> before = ts->m_columns;
    std::vector<int> shown; // the columns with a width
    // A column of width 0 is hidden and has no heading to grab.
    for (int c = 0; c < int(before.size()); ++c)
        if (before[size_t(c)].second > 0) shown.push_back(c);
    ASSERT_GE(shown.size(), 3u);
    // Skips one shown column, so the drag has to shift the columns between and not merely swap two
    // neighbours.
    const int a = shown[0], b = shown[2];
    const QString heading = grid->GetItemText(0, a);
    ts->GetMainWindow()->resize(600, 300);
    // Lets the resize take effect first: the cell rectangles read next depend on the laid-out
    // grid.
    QApplication::processEvents();
    const QPoint from = grid->GetCellRect(0, a).center(), to = grid->GetCellRect(0, b).center();
    QWidget* view = grid->GetViewport();
    ASSERT_NE(view, nullptr);
    // The events go straight to the viewport, in its own coordinates, so the real mouse plays no
    // part. The press lists the left button as held; the release lists none.
    QMouseEvent press(QEvent::MouseButtonPress, from, view->mapToGlobal(from), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(view, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, to, view->mapToGlobal(to), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(view, &release);
    EXPECT_EQ(grid->GetItemText(0, b), heading);
    std::vector<std::pair<int, int>> expected = before;
    // Moves the pair at a to b and shifts those between one place left: with a = 0 and b = 2, A B
    // C D becomes B C A D. Whole pairs move, so the width stays with its kind. The end is b + 1
    // because the range excludes its last position.
    std::rotate(expected.begin() + a, expected.begin() + a + 1, expected.begin() + b + 1);
    EXPECT_EQ(ts->m_columns, expected);
    // The lookup by kind has to follow the move too, or texts would land under the wrong heading.
    EXPECT_EQ(ts->ColumnOfKind(before[size_t(a)].first), b);
}

} // namespace

namespace {

// The status bar follows "ControlBars" and its menu switch, and is saved; its mail pane shows "M" while
// mail waits and opens the messenger on a double click.
TEST_F(TimeSalesWindowTest, TheStatusBarShowsMailAndItsPaneOpensTheMessenger)
{
    // Written before the window is opened, because the window takes its bars from this key when it
    // is made.
    Ini::WriteString(QStringLiteral("TimeAndSales-0"), QStringLiteral("ControlBars"), QStringLiteral("1,1,0,1"),
                     OrderEntryWindowOps().GetSettingsStore()->m_defIni);
    CTimeSalesFrame* ts = Open();
    ASSERT_NE(ts, nullptr);
    CJuxStatusBar* bar = ts->StatusBar();
    ASSERT_NE(bar, nullptr);
    PumpEvents(20);
    EXPECT_TRUE(bar->IsVisible());
    ASSERT_NO_FATAL_FAILURE(ExpectMailPaneOpensTheMessenger(ts, bar));
    // The same command switches the bar both ways; it was visible, so this hides it.
    ts->SendMessage(WM_COMMAND, IdcTsStatusBarShown, 0);
    EXPECT_FALSE(bar->IsVisible());
    // The key was put in the shared default file, so it is removed again for the windows of later
    // tests.
    Ini::DeleteKey(QStringLiteral("TimeAndSales-0"), QStringLiteral("ControlBars"),
                   OrderEntryWindowOps().GetSettingsStore()->m_defIni);
}

} // namespace

namespace {

// With a home market configured, a symbol without a suffix is that market's: the composite market shows
// as its suffix.
TEST_F(TimeSalesWindowTest, AHomeMarketSymbolShowsTheHomeSuffixAsTheCompositeMarket)
{
    CTimeSalesFrame* ts = Open();
    ASSERT_NE(ts, nullptr);
    // The home market is global. It is kept here and put back at the end of the test.
    const QString home = Global().m_homeMarket;
    // Set before the symbol and the print, so both are handled with the home market in force.
    Global().m_homeMarket = QStringLiteral("LN");
    CTsPrintModel& model = ts->Model();
    model.SetSymbol(QStringLiteral("VOD"));
    const CTsPrint trade = CompositeTrade(QStringLiteral("VOD"));
    ASSERT_TRUE(model.HandlePrint(trade));
    // "VOD" has no suffix of its own, so LN can come from the home market alone.
    EXPECT_EQ(model.Row(0).text[TsKind::Mkt], QStringLiteral("LN"));
    Global().m_homeMarket = home;
}

} // namespace

namespace {

// Every key the window writes at the exit, then the desktop started twice: the window in its place
// with its symbol, columns and Link Target.
TEST_F(TimeSalesWindowTest, TheExitWritesEveryKeyAndTheWindowComesBackTwice)
{
    // Saved because the flag is global and the restores below can change it; it is put back at the
    // end.
    const bool restored = Global().m_desktopRestored;
    CTimeSalesFrame* ts = Open();
    ASSERT_NE(ts, nullptr);
    TypeSymbol(ts, QStringLiteral("IBM"));
    ts->SendMessage(WM_COMMAND, ID_WINDOW_LINK_TARGET, 0);
    ts->MoveWindow(140, 150, 320, 400, false);
    PumpEvents(5);
    // The place is read back from the window once the events have run, instead of trusting the
    // numbers asked for, so the later comparison is with where it really stood.
    const QRect place = ts->GetWindowRect();
    const auto columns = ts->m_columns;
    manager->SaveDesktopAndCloseAll(Global());
    PumpEvents(20);
    ASSERT_TRUE(Global().m_allFrames.isEmpty());
    // The saved section is numbered from 1, and the restored window must carry the same name.
    const QString section = QStringLiteral("TimeAndSales-1");
    const char* keys[] = {
        "ControlBars", "ShowSymbol", "ShowHeader",    "ShowScroll",     "UseExceptions",  "Mode",
        "Market",      "FilterSize", "SkinBackColor", "SkinAtBidColor", "SkinTickColors", "SkinNeutralTickColors",
        "MarketList",  "GridLines",  "Symbol",        "ExceptionList",  "Tabstop",        "Topmost",
        "LinkGroup",   "LinkTarget", "SnapParent",    "SnapGroup",      "SnapSide",       "SymbolList",
        "TasSettings", "WindowPos",  "Columns",       "ColWidths"};
    for (const char* key : keys)
        EXPECT_NE(Ini::ReadString(section, QLatin1String(key), QStringLiteral("<none>"), Global().m_desktopFile),
                  "<none>")
            << key;
    EXPECT_EQ(Ini::ReadString(section, QStringLiteral("LinkTarget"), {}, Global().m_desktopFile), "1");
    // The first start reads what the original window wrote; the second reads what the restored
    // window wrote. A value lost or shifted in the rewriting shows up in the second round.
    for (int start = 1; start <= 2; ++start) {
        SCOPED_TRACE(start);
        CTimeSalesFrame* back = nullptr;
        // The helper fills in the pointer. A fatal failure inside it would end just the helper, so
        // the wrapper stops the test before the pointer is used.
        ASSERT_NO_FATAL_FAILURE(RestoreOneWindow(back));
        EXPECT_EQ(back->m_strSection, section);
        EXPECT_EQ(back->GetWindowRect(), place) << "in its place to the pixel";
        EXPECT_EQ(back->SymbolBox()->GetWindowText(), "IBM");
        EXPECT_EQ(back->m_columns, columns);
        EXPECT_TRUE(back->m_bLinkTarget);
        // Writes the desktop anew and closes the window, which gives the next round its input.
        manager->SaveDesktopAndCloseAll(Global());
        PumpEvents(20);
        ASSERT_TRUE(Global().m_allFrames.isEmpty());
    }
    Global().ResetInstanceCounters(); // the exits numbered the window
    Global().m_desktopRestored = restored;
}

} // namespace
