// The Top Ten window driven from outside: hot keys and keyboard-only use observed through the
// windows they reach, double-click actions, the Alerts icons' clicks, the status bar and the
// header used as the caption.
#include <QAbstractScrollArea>
#include <QApplication>
#include <QHeaderView>
#include <QMainWindow>
#include <QMouseEvent>
#include <tuple>
#include <QScopeGuard>
#include <gtest/gtest.h>

#include "app/frames/WindowManager.h"
#include "app/shell/BaseApp.h"
#include "app/shell/MainFrame.h"
#include "controls/SwRowPaint.h"
#include "common/AppTestUtil.h"
#include "common/StatusBarMail.h"
#include "common/TestWait.h"
#include "controls/JuxStatusBar.h"
#include "core/cache/ItemInfo.h"
#include "core/cache/QuoteInfo.h"
#include "core/global/LevelOneOpenValues.h"
#include "core/global/OrderEntryWindowOps.h"
#include "core/global/SharedObjects.h"
#include "app/settings/SettingsStore.h"
#include "core/global/Global.h"
#include "core/global/HotKeyTable.h"
#include "core/trading/SwRow.h"
#include "platform/IniFile.h"
#include "platform/ResourceIds.h"
#include "platform/VirtualKeys.h"
#include "platformgui/HeaderCtrl.h"
#include "platformgui/Menu.h"
#include "windows/quotes/QuotesFamily.h"
#include "windows/quotes/TopTenCells.h"
#include "windows/quotes/TopTenFrame.h"
#include "windows/quotes/TopTenIds.h"
#include "windows/quotes/TopTenView.h"

using namespace TopTenIds;

namespace {

// A Level I window of the test's own: what reaches it from the Top Ten window.
class TtProbeFrame : public CBaseFrame {
public:
    // The type defaults to 101, the number the fixture registers this class under. The fixture
    // passes other numbers to let the same class stand in for other windows, and LastOfType finds
    // each of them by m_nWindowType.
    explicit TtProbeFrame(int type = 101) { m_nWindowType = type; }
    void TakeOpenValues(const CWindowOpenArgs& args, bool afterFirstUpdate) override
    {
        // Only the call made before the first update is recorded; a later one would otherwise
        // overwrite the values the tests compare.
        if (afterFirstUpdate) return;
        opened = args.symbol;
        side = args.levelOne ? args.levelOne->side : args.text1;
        symbols = args.text2;
        at = QPoint(args.x, args.y);
    }
    // Keeps the symbol and group of the last link message. The company text and the quote that
    // come with it are not looked at.
    void OnLinkedSymbol(const QString& symbol, const QString&, int group, const CLinkQuote&) override
    {
        linked = symbol;
        linkedGroup = group;
    }
    void OnFocusWindowSymbol(CDataSocket*, CBaseFrame*, const QString& symbol) override { focus = symbol; }
    QString opened, linked, focus, side, symbols;
    QPoint at;
    // Stays 0 until a link message arrives, so a check for group 1 also proves that one came.
    int linkedGroup = 0;
};

// Runs the real Top Ten window inside a main frame and puts probes in place of the windows it
// opens. A test opens the window, acts on it by key, command or direct call, then looks in the
// global frame list for what appeared there and what it was given.
class TopTenKeysTest : public MenuWindowsTest {
protected:
    TopTenKeysTest()
    {
        // Window kinds are registered before any test body runs, because the open commands sent
        // later create their windows from these registrations.
        RegisterTopTenWindow(app);
        app.RegisterWindowKind(101, [] { return new TtProbeFrame; });
        // mini order entry, the chart window, the futures ladder, List order entry
        for (int type : {124, 162, 135, 136})
            app.RegisterWindowKind(type, [type] { return new TtProbeFrame(type); });
    }
    void TearDown() override
    {
        // The hot key table and the new mail flag are shared by the whole process, so they are
        // reset here or the next test would start with this one's keys.
        ClearHotKeyTable();
        CBaseFrame::s_bNewMail = false;
        MenuWindowsTest::TearDown();
    }
    // Opens the window through the main frame's command, as a user would, and fills its three
    // rows. The new window is taken to be the last in the frame list; if that one is of another
    // class the result is null, which callers assert on.
    CTopTenFrame* Open()
    {
        frame->SendMessage(WM_COMMAND, ID_WND_TOP_TEN, 0);
        auto* w = Global().m_allFrames.isEmpty() ? nullptr : dynamic_cast<CTopTenFrame*>(Global().m_allFrames.last());
        if (w) FillRows(w);
        return w;
    }
    TtProbeFrame* OpenProbe()
    {
        Global().OpenLevelOneWindow(false);
        return Global().m_allFrames.isEmpty() ? nullptr : dynamic_cast<TtProbeFrame*>(Global().m_allFrames.last());
    }
    // Searches from the newest window back, so with several of one type the latest is returned.
    // Older windows still count: a non-null result proves a new window only if none of that type
    // was open before. It is also null when the newest of that type is not of class Frame.
    template <class Frame = CBaseFrame> Frame* LastOfType(int type) const
    {
        for (auto it = Global().m_allFrames.rbegin(); it != Global().m_allFrames.rend(); ++it)
            if ((*it)->m_nWindowType == type) return dynamic_cast<Frame*>(*it);
        return nullptr;
    }
    // Gives places 0 to 2 the symbols NVDA, AAPL and MSFT with made-up quotes. Prices rise by one
    // per place, so AAPL at place 1 has last 101, bid 100.99 and ask 101.02.
    void FillRows(CTopTenFrame* w)
    {
        const QStringList list{QStringLiteral("NVDA"), QStringLiteral("AAPL"), QStringLiteral("MSFT")};
        QStringList added;
        w->View()->Rows().TakeReply(list, added);
        // Sized before the loop, because the rows keep pointers to the elements and growing the
        // vector later would leave them dangling. A second call asks for the same size and moves
        // nothing.
        quotes.resize(size_t(list.size()));
        for (int i = 0; i < list.size(); ++i) {
            CQuoteInfo& q = quotes[size_t(i)];
            q.m_Symbol = list[i];
            q.m_LastPrice = 100 + i;
            q.m_BidPrice = 99.99 + i;
            q.m_AskPrice = 100.02 + i;
            q.m_BidSize = 300;
            q.m_AskSize = 1200;
            q.m_OpenPrice = 99;
            w->View()->Rows().Row(i).m_pQuote = &q;
            CTopTenCells::FillRowTexts(w->View()->Rows().Row(i), 2);
        }
    }
    // ASSERT_TRUE returns without a value and so compiles only in a function returning void.
    static void Install(const QList<CHotKeyRow>& rows) { ASSERT_TRUE(InstallHotKeyRows(rows)); }
    // The list has the focus; the keys go where the window takes them.
    static void Press(CTopTenFrame* w, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        w->View()->SetFocus();
        KeyTo(w->GetMainWindow(), key, modifiers);
        PumpEvents(10);
    }

    // The rows point into this vector, so it must not be resized while a window is open. It is
    // declared before app and is therefore destroyed after it.
    std::vector<CQuoteInfo> quotes;
    CBaseApp app;
};

TEST_F(TopTenKeysTest, WindowActionHotKeysActOnTheRowChosenByKeyboard)
{
    // Action 27 on F6 is Set Link Sym and action 30 on F7 is Focus To OE, as the checks below
    // show.
    Install({SpecialHotKey(11001, VK_F6, 0, 27), SpecialHotKey(11002, VK_F7, 0, 30)});
    TtProbeFrame* probe = OpenProbe();
    ASSERT_NE(probe, nullptr);
    // Both windows are put in group 1; the link symbol is expected to reach the probe through that
    // shared group. The probe is opened first so that Open still finds its own window last in the
    // list.
    probe->SetLinkGroup(1);
    CTopTenFrame* w = Open();
    ASSERT_NE(w, nullptr);
    w->SetLinkGroup(1);
    // Keyboard alone: Home then Down selects the second place.
    Press(w, Qt::Key_Home);
    Press(w, Qt::Key_Down);
    // Asserted before the hot keys are pressed, since they act on the selection: place 1 holds
    // AAPL, the symbol expected in both checks.
    ASSERT_EQ(w->View()->SelectedPlaces(), QList<int>{1});
    Press(w, Qt::Key_F6);
    EXPECT_EQ(probe->linked, "AAPL") << "Set Link Sym sends the selected symbol to the link group";
    EXPECT_EQ(probe->linkedGroup, 1);
    Press(w, Qt::Key_F7);
    EXPECT_EQ(probe->focus, "AAPL") << "Focus To OE hands the symbol to the focus window";
}

TEST_F(TopTenKeysTest, OrderHotKeysDoNothingHere)
{
    // Starts from a special key row and turns it into an order row for 100 of the current symbol.
    // Together with the row selected below, the order has a symbol and a quantity, so a missing
    // value is not what keeps the window closed.
    CHotKeyRow order = SpecialHotKey(11003, VK_F8, 0, 1);
    order.Type = CHotKeyRow::TypeOrder;
    order.Symbol = QStringLiteral("Current");
    order.Quantity = 100;
    Install({order});
    CTopTenFrame* w = Open();
    ASSERT_NE(w, nullptr);
    w->View()->SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    // Counting all frames catches an order window of whatever type, which a search for one type
    // number would miss.
    const int before = int(Global().m_allFrames.size());
    Press(w, Qt::Key_F8);
    EXPECT_EQ(int(Global().m_allFrames.size()), before) << "no order window opens";
    EXPECT_TRUE(Global().m_allFrames.contains(w));
}

TEST_F(TopTenKeysTest, EscapeEndsLinkMode)
{
    CTopTenFrame* w = Open();
    ASSERT_NE(w, nullptr);
    manager->StartLinkWindows(QString(), QString());
    // Without this check the last line would also pass if link mode had never started.
    ASSERT_TRUE(manager->IsLinkWindowsOn());
    Press(w, Qt::Key_Escape);
    EXPECT_FALSE(manager->IsLinkWindowsOn());
}

TEST_F(TopTenKeysTest, DoubleClickOpensTheWindowsOfTheRowsSymbol)
{
    CTopTenFrame* w = Open();
    ASSERT_NE(w, nullptr);
    w->View()->SetItemState(2, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    w->View()->Settings().DoubleClkAct = 4;
    // Action 4 opens Level II and action 3 Level I. The handler is called directly with the place
    // and column, so no mouse position has to be worked out.
    w->OnDoubleClick(2, CTopTenCells::ColLast);
    ASSERT_NE(LastOfType(102), nullptr) << "Level II opens for the row";
    w->View()->Settings().DoubleClkAct = 3;
    w->OnDoubleClick(2, CTopTenCells::ColLast);
    auto* probe = LastOfType<TtProbeFrame>(101);
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->opened, "MSFT");
    // Pairs of double-click action and the type of window it opens: 5 gives mini order entry, 7
    // the chart window.
    const struct {
        int action, type;
    } opens[] = {{5, 124}, {7, 162}};
    for (const auto& o : opens) {
        w->View()->Settings().DoubleClkAct = o.action;
        w->OnDoubleClick(2, CTopTenCells::ColLast);
        auto* opened = LastOfType<TtProbeFrame>(o.type);
        ASSERT_NE(opened, nullptr) << o.action;
        EXPECT_EQ(opened->opened, "MSFT") << o.action;
    }
    // The chart program is started, or not, without a word.
    w->View()->Settings().DoubleClkAct = 6;
    ModalScript script;
    // The step would close a message box if one came up. Ran() staying 0 shows that none did.
    script.Then([](const Modal& m) { m.End(IDOK); });
    w->OnDoubleClick(2, CTopTenCells::ColLast);
    EXPECT_EQ(script.Ran(), 0);
}

TEST_F(TopTenKeysTest, AlertIconsShowTheRowsMarksAndTheirClicksOpenTheWindows)
{
    CTopTenFrame* w = Open();
    ASSERT_NE(w, nullptr);
    // A reference to the live row, not a copy: marks set here are the ones the window sees, and
    // what its clicks clear is visible here.
    CSwRow& row = w->View()->Rows().Row(1);
    row.m_bFlags |= CSwRow::NewsFlag | CSwRow::CustomAlert;
    row.SetTradingState(1);
    EXPECT_EQ(SwRowPaint::AlertIcons(row), "NAH");
    // Icons start at x = 1 and follow one another at IconPitch. One pitch further is the second
    // icon, A; three pitches further is past the last of the three and gives a null character.
    EXPECT_EQ(SwRowPaint::AlertIconAt(row, 1 + SwRowPaint::IconPitch), u'A');
    EXPECT_EQ(SwRowPaint::AlertIconAt(row, 1 + 3 * SwRowPaint::IconPitch), QChar());

    // Each case clicks x = 2, inside the first icon, and icons is what remains afterwards. A used
    // mark goes and the others move left, so NAH becomes AH, then H. The cases depend on one
    // another and must keep this order.
    const struct {
        int x;
        int opens;
        const char* icons;
    } cases[] = {
        {2, 120, "AH"},                            // news: the news window
        {2, 123, "H"},                             // the price alert, now first: the alerts window
        {2, 122, "H"},                             // a status mark: exchange alerts, marked seen
    };
    for (const auto& c : cases) {
        w->OnIndicatorClick(1, c.x);
        EXPECT_NE(LastOfType(c.opens), nullptr) << c.opens;
        EXPECT_EQ(SwRowPaint::AlertIcons(row), c.icons) << c.opens;
    }
    // The status mark is not removed by its click: the H is still drawn, but the state has become
    // the viewed one.
    EXPECT_EQ(row.TradingState(), CSwRow::ViewedCode);
    const int before = int(Global().m_allFrames.size());
    w->OnIndicatorClick(0, 2); // a row without marks
    EXPECT_EQ(int(Global().m_allFrames.size()), before);
}

TEST_F(TopTenKeysTest, TheStatusBarShowsMailAndItsPaneOpensTheMessenger)
{
    // Written before the window is opened, because a new window takes its starting values from the
    // TopTen-0 section.
    Ini::WriteString(QStringLiteral("TopTen-0"), QStringLiteral("ControlBars"), QStringLiteral("1,1,0,1"),
                     Global().m_desktopFile);
    CTopTenFrame* w = Open();
    ASSERT_NE(w, nullptr);
    CJuxStatusBar* bar = w->StatusBar();
    ASSERT_NE(bar, nullptr);
    PumpEvents(20);
    EXPECT_TRUE(bar->GetWidget()->isVisible());
    // The columns built again (the settings' OK) and a smaller window under the bar settle.
    w->View()->BuildColumns();
    w->GetMainWindow()->resize(560, 250);
    PumpEvents(20);
    // The helper has assertions of its own; a fatal one ends only the helper, and this wrapper
    // makes it end the test too.
    ASSERT_NO_FATAL_FAILURE(ExpectMailPaneOpensTheMessenger(w, bar));
}

TEST_F(TopTenKeysTest, TheHeaderRightDragMovesTheWindowAndItsClickOffersTheCaptionMenu)
{
    CTopTenFrame* w = Open();
    ASSERT_NE(w, nullptr);
    w->GetMainWindow()->move(100, 100);
    PumpEvents(20);
    QHeaderView* header = w->View()->GetHeaderCtrl()->GetHeaderView();
    ASSERT_NE(header, nullptr);
    QWidget* port = header->viewport();
    const QPoint local(20, 5);
    // Worked out once, before the window moves. From then on the drag is described in screen
    // coordinates.
    const QPoint global = port->mapToGlobal(local);
    // Read back rather than assumed to be (100, 100), since the platform may place the window
    // elsewhere.
    const QPoint start = w->GetMainWindow()->pos();
    // Sends one right-button event at a screen position. The local position is worked out afresh
    // each time, because the header travels with the window and the same screen point falls on
    // another local point after the move.
    const auto send = [&](QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
        QMouseEvent e(type, port->mapFromGlobal(at), at, Qt::RightButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(port, &e);
    };
    send(QEvent::MouseButtonPress, global, Qt::RightButton);
    send(QEvent::MouseMove, global + QPoint(40, 25), Qt::RightButton);
    // On a release Qt reports the buttons still held, which no longer include the one let go.
    send(QEvent::MouseButtonRelease, global + QPoint(40, 25), Qt::NoButton);
    EXPECT_EQ(w->GetMainWindow()->pos(), start + QPoint(40, 25));

    CMenu popup, systemMenu;
    // The menu is built directly instead of being popped up, so its entries can be read without a
    // menu loop waiting for input.
    w->BuildCaptionMenu(popup, systemMenu);
    // Six entries: three submenus at 0 to 2, the two exits at 4 and 5, and position 3, which is
    // counted but not checked.
    ASSERT_EQ(popup.GetMenuItemCount(), 6);
    EXPECT_EQ(popup.GetMenuString(0, MF_BYPOSITION), "System");
    EXPECT_EQ(popup.GetMenuString(1, MF_BYPOSITION), "Actions");
    EXPECT_EQ(popup.GetMenuString(2, MF_BYPOSITION), "View");
    EXPECT_EQ(popup.GetMenuItemID(4), UINT(ID_WINDOW_EXIT));
    EXPECT_EQ(popup.GetMenuItemID(5), UINT(ID_APP_EXIT));
    CMenu* system = popup.GetSubMenu(0);
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(system->GetMenuItemCount(), 7);
    EXPECT_EQ(system->GetMenuItemID(6), UINT(SC_CLOSE));
}

TEST_F(TopTenKeysTest, TheOrderDialogPlaceIsKeptInTheWindowsSectionOnly)
{
    // A place in the defaults section, which a new window must ignore and which saving must leave
    // alone.
    Ini::WriteString(QStringLiteral("TopTen-0"), QStringLiteral("OeDlgPos"), QStringLiteral("5 6"), Global().m_desktopFile);
    CTopTenFrame* w = Open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->m_oeDlgPos, QPoint(-1, -1)) << "a window from the defaults takes no OeDlgPos";
    w->m_oeDlgPos = QPoint(12, 34);
    // Saving under number 1 writes to the TopTen-1 section, and LoadSettings below reads the place
    // back from there.
    w->SaveState(1);
    EXPECT_EQ(Ini::ReadString(QStringLiteral("TopTen-1"), QStringLiteral("OeDlgPos"), {}, Global().m_desktopFile), "12 34");
    EXPECT_EQ(Ini::ReadString(QStringLiteral("TopTen-0"), QStringLiteral("OeDlgPos"), {}, Global().m_desktopFile), "5 6");
    // Puts back the value that means no place, so the 12 34 found after loading can only have come
    // from the file.
    w->m_oeDlgPos = QPoint(-1, -1);
    w->LoadSettings();
    EXPECT_EQ(w->m_oeDlgPos, QPoint(12, 34));
}

TEST_F(TopTenKeysTest, TheLinkGroupIsTakenOnActivationInLinkMode)
{
    CTopTenFrame* w = Open();
    ASSERT_NE(w, nullptr);
    w->SendMessage(WM_COMMAND, ID_WINDOW_LINK_START, 0);
    ASSERT_TRUE(manager->IsLinkWindowsOn());
    const int group = manager->LinkWindowsGroup();
    ASSERT_GT(group, 0);
    // Cleared first, so the group found afterwards must have been set by the activation.
    w->SetLinkGroup(0);
    // A wParam of 1 is WA_ACTIVE, activation by other means than a mouse click.
    w->SendMessage(WM_ACTIVATE, 1, 0);
    EXPECT_EQ(w->GetLinkGroup(), group);
    // Ends link mode so that it does not stay on after the test.
    CancelLinkWindows();
}

} // namespace

namespace {

// In manager mode the price-alert icon opens nothing and keeps its mark; the news icon still works.
TEST_F(TopTenKeysTest, InManagerModeThePriceAlertIconDoesNothing)
{
    CTopTenFrame* w = Open();
    ASSERT_NE(w, nullptr);
    CSwRow& row = w->View()->Rows().Row(1);
    row.m_bFlags |= CSwRow::NewsFlag | CSwRow::CustomAlert;
    // This local hides the manager that other tests here use for the window manager; in this test
    // the name is just the saved flag.
    const bool manager = Global().m_cmdInfo.m_bMgr;
    Global().m_cmdInfo.m_bMgr = true;
    const int before = int(Global().m_allFrames.size());
    // One pitch to the right of x = 2 lies in the second icon. The row shows NA at this point, so
    // that is the price alert.
    w->OnIndicatorClick(1, 2 + SwRowPaint::IconPitch); // the price alert, second
    EXPECT_EQ(int(Global().m_allFrames.size()), before);
    EXPECT_EQ(SwRowPaint::AlertIcons(row), "NA");
    w->OnIndicatorClick(1, 2);
    EXPECT_NE(LastOfType(120), nullptr);
    EXPECT_EQ(SwRowPaint::AlertIcons(row), "A");
    // The flag is global and is put back by hand. The checks since it was set are all EXPECT,
    // which do not return early; an ASSERT among them would skip this line.
    Global().m_cmdInfo.m_bMgr = manager;
}

} // namespace

namespace {

// The ListOE option and the settings a test changes, put back afterwards.
struct TtOrderEntryScope {
    // The store may be null, so both the saving here and the restoring are conditional. Tests that
    // change the store assert on the pointer first.
    TtOrderEntryScope() : store(OrderEntryWindowOps().GetSettingsStore())
    {
        listOe = Global().m_cmdInfo.m_bListOe;
        if (store) saved = {store->m_OeWnd, store->m_TakeJoin, store->m_QtyIsClose, store->m_FlatPrice};
    }
    // Being a destructor, this also runs when a failed ASSERT leaves the test early.
    ~TtOrderEntryScope()
    {
        Global().m_cmdInfo.m_bListOe = listOe;
        // The members are listed in the same order as in the constructor. A setting added to one
        // list must be added to the other and to the tuple type.
        if (store) std::tie(store->m_OeWnd, store->m_TakeJoin, store->m_QtyIsClose, store->m_FlatPrice) = saved;
    }
    // Borrowed from the program and never deleted here.
    CSettingsStore* store;
    bool listOe = false;
    std::tuple<int, bool, bool, QString> saved;
};

TEST_F(TopTenKeysTest, BuyOnRowsChosenByKeyboardOpensListOrderEntryWithListOe)
{
    TtOrderEntryScope scope;
    ASSERT_NE(scope.store, nullptr);
    CTopTenFrame* w = Open();
    ASSERT_NE(w, nullptr);
    // Places 1 to 3 by keyboard: the first row, then Shift+Down twice.
    w->View()->SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    Press(w, Qt::Key_Down, Qt::ShiftModifier);
    Press(w, Qt::Key_Down, Qt::ShiftModifier);
    ASSERT_EQ(w->View()->SelectedPlaces(), (QList<int>{0, 1, 2}));
    // The command as its menu entry sends it; the window of the type it opened.
    const auto run = [&](UINT command, int type) {
        w->SendMessage(WM_COMMAND, command, 0);
        PumpEvents(10);
        return LastOfType<TtProbeFrame>(type);
    };
    // Off comes first because LastOfType would also find a list window left by the other pass.
    // With the option off and three rows selected, nothing may open.
    for (bool on : {false, true}) {
        Global().m_cmdInfo.m_bListOe = on;
        EXPECT_EQ(w->CanOpenOrderEntry(), on) << on;
        auto* list = run(IdcTtBuy, 136);
        ASSERT_EQ(list != nullptr, on);
        if (!list) continue;
        EXPECT_EQ(list->side, "BUY");
        // The symbols are passed in list order, joined by commas.
        EXPECT_EQ(list->symbols, "NVDA,AAPL,MSFT");
        EXPECT_GE(list->at.x(), 0);
        EXPECT_GE(list->at.y(), 0);
    }
    // One row with OeWnd on opens the list window too; with OeWnd 0 the single-order window.
    Press(w, Qt::Key_Up);
    // After Shift+Down twice the focus is on place 2. Up without Shift moves it to place 1 and
    // drops the rest of the selection.
    ASSERT_EQ(w->View()->SelectedPlaces(), (QList<int>{1}));
    // The ListOE option is still on from the last pass of the loop, which both commands below rely
    // on.
    scope.store->m_OeWnd = 1;
    auto* list = run(IdcTtShort, 136);
    ASSERT_NE(list, nullptr);
    // The list window from the loop is still there with BUY, so this side shows that the one found
    // is new.
    EXPECT_EQ(list->side, "SSHRT");
    EXPECT_EQ(list->symbols, "AAPL");
    scope.store->m_OeWnd = 0;
    auto* single = run(IdcTtSell, 101);
    ASSERT_NE(single, nullptr);
    EXPECT_EQ(single->opened, "AAPL");
    EXPECT_EQ(single->side, "SELL");
}

TEST_F(TopTenKeysTest, AFuturesRowOpensTheLadderOnTheSide)
{
    TtOrderEntryScope scope;
    CTopTenFrame* w = Open();
    ASSERT_NE(w, nullptr);
    // The row holds a pointer to this quote, so the change reaches the window at once. It has to
    // follow Open, which fills the vector.
    quotes[2].m_Instrument = 'F';
    const quint32 features = Global().m_stationCfg.m_features[0];
    Global().m_stationCfg.m_features[0] |= 1u << 12; // futures trading
    w->View()->SetItemState(2, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    w->SendMessage(WM_COMMAND, IdcTtBuy, 0);
    PumpEvents(10);
    auto* ladder = LastOfType<TtProbeFrame>(135);
    ASSERT_NE(ladder, nullptr);
    EXPECT_EQ(ladder->opened, "MSFT");
    EXPECT_EQ(ladder->side, "BUY");
    EXPECT_EQ(LastOfType(101), nullptr) << "no Level I for a futures row";
    Global().m_stationCfg.m_features[0] = features;
}

TEST_F(TopTenKeysTest, DoubleClickingAFuturesRowOpensTheLadderForEveryOrderWindow)
{
    CTopTenFrame* w = Open();
    ASSERT_NE(w, nullptr);
    quotes[2].m_Instrument = 'F';
    quint32& features = Global().m_stationCfg.m_features[0];
    // The guard copies the old value before the bit is set and writes it back on every way out,
    // including a failed ASSERT in the loop.
    const auto restore = qScopeGuard([&features, was = features] { features = was; });
    features |= 1u << 12; // futures trading
    w->View()->SetItemState(2, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    // For the other rows these actions open Level I, Level II and mini order entry. A futures row
    // must get the ladder for all three.
    for (int action : {3, 4, 5}) {
        w->View()->Settings().DoubleClkAct = action;
        const int before = int(Global().m_allFrames.size());
        w->OnDoubleClick(2, CTopTenCells::ColLast);
        auto* ladder = LastOfType<TtProbeFrame>(135);
        ASSERT_NE(ladder, nullptr) << action;
        EXPECT_EQ(ladder->opened, "MSFT") << action;
        EXPECT_EQ(int(Global().m_allFrames.size()), before + 1) << action << ": the ladder alone";
        // Closed in each pass, so the ladder found in the next pass is that pass's own. Pumping
        // events lets the closing finish before the frames are counted again.
        ladder->CloseWithoutSaving();
        PumpEvents(10);
    }
    EXPECT_EQ(LastOfType(101), nullptr) << "no Level I for a futures row";
    EXPECT_EQ(LastOfType(102), nullptr) << "no Level II for a futures row";
    EXPECT_EQ(LastOfType(124), nullptr) << "no mini order entry for a futures row";
}

TEST_F(TopTenKeysTest, ListOeDoubleClickTakesItsSideFromTheColumnOrThePosition)
{
    TtOrderEntryScope scope;
    ASSERT_NE(scope.store, nullptr);
    Global().m_cmdInfo.m_bListOe = true;
    CTopTenFrame* w = Open();
    ASSERT_NE(w, nullptr);
    w->View()->SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    // Action 9 is Open List OE.
    w->View()->Settings().DoubleClkAct = 9;
    CItemInfo position(&GlobalCache(), nullptr, QStringLiteral("NVDA"));
    // With colDblClk the Bid column buys and the Ask column sells, and takeJoin swaps the two.
    // Selling is SELL with 200 held and SSHRT with none. With no position and colDblClk off, flat
    // decides: Long buys, Short sells short. On the Last column the position decides: with
    // qtyIsClose, 300 gives SELL and -300 gives BUY, as closing would; without it, 300 gives BUY
    // and -300 gives SELL.
    const struct {
        bool colDblClk, takeJoin, qtyIsClose;
        qint64 quantity;
        const char* flat;
        int column;
        const char* side;
    } cases[] = {
        {true, false, false, 0, "", CTopTenCells::ColBid, "BUY"},
        {true, false, false, 0, "", CTopTenCells::ColAsk, "SSHRT"},
        {true, false, false, 200, "", CTopTenCells::ColAsk, "SELL"},
        {true, true, false, 200, "", CTopTenCells::ColBid, "SELL"},
        {true, true, false, 0, "", CTopTenCells::ColAsk, "BUY"},
        {false, false, false, 0, "Long", CTopTenCells::ColAsk, "BUY"},
        {false, false, false, 0, "Short", CTopTenCells::ColLast, "SSHRT"},
        {true, false, true, 300, "", CTopTenCells::ColLast, "SELL"},
        {true, false, true, -300, "", CTopTenCells::ColLast, "BUY"},
        {true, false, false, 300, "", CTopTenCells::ColLast, "BUY"},
        {true, false, false, -300, "", CTopTenCells::ColLast, "SELL"},
    };
    for (const auto& c : cases) {
        w->View()->Settings().ColDblClk = c.colDblClk;
        scope.store->m_TakeJoin = c.takeJoin;
        scope.store->m_QtyIsClose = c.qtyIsClose;
        scope.store->m_FlatPrice = QString::fromLatin1(c.flat);
        position.m_netQty = c.quantity;
        // A quantity of 0 is tested as no position at all, not as a position of size zero.
        w->View()->Rows().Row(0).m_pPosition = c.quantity ? &position : nullptr;
        // With OeWnd 0 a single row goes to the single-order window, type 101, where the probe
        // records the side.
        scope.store->m_OeWnd = 0;
        w->OnDoubleClick(0, c.column);
        PumpEvents(10);
        auto* opened = LastOfType<TtProbeFrame>(101);
        ASSERT_NE(opened, nullptr);
        EXPECT_EQ(opened->side, c.side) << c.column << " " << c.quantity << " " << c.takeJoin;
        // Emptied so that a later case cannot pass on this side: if no window took new values, the
        // search would find this probe again with nothing in it.
        opened->side.clear();
    }
    // The position is a local of this test while the window stays open after it, so the row must
    // let go of the pointer first.
    w->View()->Rows().Row(0).m_pPosition = nullptr;
}

} // namespace
