// The Mini order entry window opened as the program opens it: its frame and form at their real
// size, the form driven by the keyboard alone, its checks, its section keys, a layout that
// restores it, and the cancel hot keys that need a shown symbol.
#include <QApplication>
#include <QCursor>
#include <QDrag>
#include <QMimeData>
#include <QDir>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QMainWindow>
#include <QRegularExpression>
#include <QWidget>
#include <QPalette>
#include <QStyle>
#include <gtest/gtest.h>

#include "app/frames/WindowManager.h"
#include "app/settings/SettingsStore.h"
#include "app/shell/BaseApp.h"
#include "app/shell/MainFrame.h"
#include "common/BuildVariant.h"
#include "common/PictureBuild.h"
#include "common/AppTestUtil.h"
#include "common/SharedPictures.h"
#include "common/TestHooks.h"
#include "common/WindowFrames.h"
#include "common/WindowSettingsRestore.h"
#include "tests/windows/orderentry/FormWindowTestUtil.h"
#include "controls/SymbolDragList.h"
#include "core/cache/BaseCache.h"
#include "core/cache/PropDestItemEx.h"
#include "core/cache/QuoteInfo.h"
#include "core/global/Global.h"
#include "core/global/HotKeyTable.h"
#include "core/trading/SwRow.h"
#include "platform/IniFile.h"
#include "platform/KeyState.h"
#include "platform/KeyThemeUtils.h"
#include "platform/ResourceIds.h"
#include "platform/VirtualKeys.h"
#include "platformgui/FileDialog.h"
#include "protocol/accounts/AcctMsgs.h"
#include "protocol/accounts/PositionMsgs.h"
#include "protocol/marketdata/QuoteMsgs.h"
#include "windows/orderentry/LevelOneFrame.h"
#include "windows/orderentry/MiniIds.h"
#include "windows/orderentry/MiniOeFrame.h"
#include "windows/orderentry/MiniOeView.h"
#include "windows/orderentry/OeSymbolCancels.h"
#include "windows/orderentry/OrderEntryFamily.h"
#include "tests/windows/BoxAnswer.h"

using namespace MiniIds;

namespace {

// Adds to the order entry fixture what these tests share: a way to open the window by its menu
// command, a reader for the desktop file and a typist. Windows, settings and key states belong to
// the whole program, so a test that changes them puts them back itself or leaves it to TearDown.
class MiniOeFrameTest : public OrderEntryWindowTest {
protected:
    // Runs also after a failed ASSERT has left a test early, so a test may end with Control still
    // down, as the one with the empty symbol does.
    void TearDown() override
    {
        Keys::SetKeyDown(VK_CONTROL, false);
        OrderEntryWindowTest::TearDown();
    }
    // Sends the menu command to the main frame and takes the newest entry of the frame list. The
    // result is null when the list is empty or its last frame is of another kind. Were nothing
    // opened, an earlier Mini window could come back, which is why tests with two windows also
    // assert that they differ.
    CMiniOeFrame* OpenFromMenu()
    {
        frame->SendMessage(WM_COMMAND, ID_WND_MINI_OE, 0);
        return Global().m_allFrames.isEmpty() ? nullptr : dynamic_cast<CMiniOeFrame*>(Global().m_allFrames.last());
    }
    static QString Get(const QString& section, const char* key)
    {
        return Ini::ReadString(section, QLatin1String(key), QStringLiteral("<none>"), Global().m_desktopFile);
    }
    static void Type(CWnd* window, const QString& text)
    {
        for (QChar c : text)
            Press(window, c.toUpper().unicode(), QString(c));
    }
};

// The form must be at rest: zeros in the quote boxes, side B, quantity 0 and no account. Tests
// further down rely on these starting texts.
TEST_F(MiniOeFrameTest, TheMenuOpensASmallFramedWindowWithItsFormAtRest)
{
    CMiniOeFrame* mini = OpenFromMenu();
    ASSERT_NE(mini, nullptr);
    ASSERT_NE(mini->View(), nullptr);
    EXPECT_TRUE(mini->m_strSection.startsWith(QLatin1String("MiniOe-")));
    // An ordinary window: with its caption, not over the others until the trader asks.
    EXPECT_FALSE(mini->m_bTopmost);
    EXPECT_FALSE(mini->GetMainWindow()->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_FALSE(mini->GetMainWindow()->windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_TRUE(mini->m_bShowTitleBar);
    CMiniOeView* view = mini->View();
    for (UINT id : {IdcMoeBidPrice, IdcMoeBidSize, IdcMoeAskSize, IdcMoeAskPrice})
        EXPECT_EQ(view->QuoteBoxText(id), "0");
    EXPECT_EQ(view->SideField().GetWindowText(), "B");
    EXPECT_EQ(view->QtyField().GetWindowText(), "0");
    EXPECT_EQ(view->AccountField().GetWindowText(), "");
    // A small window: wider than its form, never as big as a Level I window.
    const QSize size = mini->GetMainWindow()->size();
    EXPECT_GE(size.width(), view->GetFormSize().width());
    EXPECT_LT(size.width(), 400);
    EXPECT_LT(size.height(), 200);
    // The side's colour follows its text.
    view->SideField().SetWindowText(QStringLiteral("SS"));
    // Setting the text alone recolours the field, with no idle message in between, unlike the
    // symbol field's colours.
    EXPECT_EQ(view->m_sideBack, RGB(192, 0, 192));
    view->SideField().SetWindowText(QStringLiteral("X"));
    // X is no side, so the short sale's colour must go again and not linger from the SS before it.
    EXPECT_NE(view->m_sideBack, RGB(192, 0, 192));
}

// The place must be kept although the dialog is left by Escape, without its data being accepted.
// The two calls use the same view, so the second can only know the place from the first.
TEST_F(MiniOeFrameTest, TheOrderAttributesDialogOpensWhereTheTraderLeftIt)
{
    CMiniOeFrame* mini = OpenFromMenu();
    ASSERT_NE(mini, nullptr);
    CMiniOeView* view = mini->View();
    const QPoint leftAt(123, 77);
    // Starts at a point that differs from leftAt, so the last check fails if the second step never
    // ran.
    QPoint openedAt(-1, -1);
    // The steps are used up one per dialog in the order given and have to be in place before the
    // calls that open the dialogs.
    ModalScript script;
    // Moved and left with "Do Not Send"; opened again, it comes back there.
    script.Then([&](const Modal& m) {
        ASSERT_NE(m.wnd, nullptr);
        // Only the corner is moved; the dialog keeps the size it has.
        m.wnd->MoveWindow(QRect(leftAt, m.wnd->GetWindowRect().size()));
        KeyTo(m.widget, Qt::Key_Escape);
    });
    script.Then([&](const Modal& m) {
        ASSERT_NE(m.wnd, nullptr);
        openedAt = m.wnd->GetWindowRect().topLeft();
        m.End(IDCANCEL);
    });
    view->OpenOrderAttributes();
    view->OpenOrderAttributes();
    // Proves that both dialogs came up, since the checks inside a step say nothing when the step
    // does not run.
    EXPECT_EQ(script.Ran(), 2);
    EXPECT_EQ(openedAt, leftAt);
}

// One button has two meanings, told apart by the distance between press and release: a drag moves
// the frame, a click opens the menu. The last part shows that the link mode takes over the cursor
// and gives it back.
TEST_F(MiniOeFrameTest, TheRightButtonMovesTheWindowAndAClickOpensItsWindowMenu)
{
    CMiniOeFrame* mini = OpenFromMenu();
    ASSERT_NE(mini, nullptr);
    QWidget* form = mini->View()->GetWidget();
    // A known place with free room around it; the pump lets the move take effect before the start
    // corner is read.
    mini->GetMainWindow()->move(100, 100);
    PumpEvents(20);
    // Sends an event straight to the form and puts the real cursor at the same spot, so code that
    // reads the cursor and code that reads the event agree. As Qt has it, a move carries no button
    // of its own but the one held down, and a release no longer counts its button as held.
    const auto mouse = [&](QEvent::Type type, QPoint local) {
        const QPoint global = form->mapToGlobal(local);
        QCursor::setPos(global);
        QMouseEvent e(type, QPointF(local), QPointF(global), type == QEvent::MouseMove ? Qt::NoButton : Qt::RightButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::RightButton, Qt::NoModifier);
        QApplication::sendEvent(form, &e);
    };
    // A drag moves the window (the cursor keeps its place on it) and opens nothing.
    const QPoint start = mini->GetWindowRect().topLeft();
    // A point of the form near its left edge; all the offsets below count from it.
    const QPoint press(4, 40);
    // PopupItems runs the mouse steps and returns the entries of the menu they open, so an empty
    // list stands for no menu.
    const QStringList none = FormWindowTest::PopupItems([&] {
        mouse(QEvent::MouseButtonPress, press);
        mouse(QEvent::MouseMove, press + QPoint(25, 15));
        mouse(QEvent::MouseButtonRelease, press + QPoint(25, 15));
    });
    EXPECT_TRUE(none.isEmpty()) << none.join(u' ').toStdString();
    // The window must follow by exactly the cursor's way, 25 right and 15 down, and the release
    // must not shift it further.
    EXPECT_EQ(mini->GetWindowRect().topLeft(), start + QPoint(25, 15));

    // Released within the square reaching 3 pixels before the press and 2 after it: the window menu.
    const struct {
        // An offset from the press. The square is not symmetric: -3 still counts as a click but 3
        // does not, and 2 is the last offset on the other side.
        QPoint release;
        bool opens;
    } clicks[] = {{{0, 0}, true}, {{-3, -3}, true}, {{2, 2}, true}, {{3, 0}, false}, {{0, 3}, false}};
    for (const auto& c : clicks) {
        const QStringList menu = FormWindowTest::PopupItems(
            [&] {
                mouse(QEvent::MouseButtonPress, press);
                mouse(QEvent::MouseButtonRelease, press + c.release);
            },
            QStringLiteral("mini-oe-menu-eng.png"));
        EXPECT_EQ(!menu.isEmpty(), c.opens) << c.release.x() << "," << c.release.y();
        // The checks below read the first entry and count back from the end, which an empty list
        // does not allow.
        if (!c.opens || menu.isEmpty()) continue;
        // A window of fixed size: no Size, no Maximize.
        const QStringList system = {"System",   "[",         "~Restore", "Move",  "~Size",
                                    "Minimize", "~Maximize", "-",        "Close", "]"};
        // In the flat list "[" and "]" enclose a submenu, "-" is a separator and "~" marks an
        // entry that cannot be chosen.
        EXPECT_EQ(menu.first(), "Actions");
        EXPECT_EQ(menu.at(menu.indexOf("View") - 1), "-");
        // Starts one entry before "System" to take in the separator: 11 entries against the
        // separator and the 10 of the submenu.
        EXPECT_EQ(menu.mid(menu.indexOf("System") - 1, system.size() + 1), QStringList{"-"} + system);
        EXPECT_EQ(menu.mid(menu.size() - 3), (QStringList{"-", "Exit", "Exit All"}));
    }

    // Link Windows started from the window: the link cursor over it until the mode ends (Escape).
    mini->SendMessage(WM_COMMAND, ID_WINDOW_LINK_START, 0);
    EXPECT_EQ(mini->GetMainWindow()->cursor().shape(), Qt::PointingHandCursor);
    // The mode belongs to the window manager, not to this window, so the check after the key asks
    // the manager.
    Press(mini, Qt::Key_Escape);
    EXPECT_FALSE(CWindowManager::Get()->IsLinkWindowsOn());
    // The form gets one more mouse move before its cursor is looked at.
    mouse(QEvent::MouseMove, press);
    EXPECT_EQ(mini->GetMainWindow()->cursor().shape(), Qt::ArrowCursor);
    // Closes without writing the section; the pump then gives work posted by the close its turn
    // before the fixture is taken down.
    mini->CloseWithoutSaving();
    PumpEvents(20);
}

// The title holds the company's description and the symbol whole ("[symbol] description" with
// [General] SymOnLeft; " []" before a symbol is loaded), then the link group; the window's narrow
// title bar is the system's to cut.
TEST_F(MiniOeFrameTest, TheTitleIsTheDescriptionAndTheSymbolThenTheLinkGroup)
{
    // The title is built by UpdateTitle from the quote row and the store's setting. The test calls
    // it after each change of either, since neither is expected to refresh the title by itself.
    CMiniOeFrame* mini = OpenFromMenu();
    ASSERT_NE(mini, nullptr);
    CSettingsStore* store = Global().GetSettingsStore();
    ASSERT_NE(store, nullptr);
    // The store outlives the test, so the setting is put back on every way out, a failed ASSERT
    // included.
    const RestoreOnExit restore(store->m_SymOnLeft);
    store->m_SymOnLeft = false;
    // Reads the title of the top-level widget, which the system shows, and not a text kept by the
    // frame.
    const auto title = [mini] { return mini->GetWidget()->window()->windowTitle(); };
    // No symbol yet: the same format with both parts empty.
    mini->UpdateTitle();
    // Description, blank and bracketed symbol with nothing filled in leave " []". The test looks
    // only at the end of the title, so whatever stands before it is left open.
    EXPECT_TRUE(title().endsWith(QStringLiteral(" []"))) << title().toStdString();
    CMiniOeView* view = mini->View();
    auto quote = std::make_unique<CQuoteInfo>();
    quote->m_Symbol = QStringLiteral("MSFT");
    quote->m_CompanyName = QStringLiteral("Microsoft Corp");
    // The reply below carries just the symbol, so the company's name has to be in the cache before
    // the view handles it.
    Global().GetCache().AddQuoteInfo(CBaseCache::QuoteKey(u"MSFT", u'\0'), std::move(quote));
    // Set by hand in place of a request, so that the reply is for the symbol the view is showing.
    view->QuoteRow().m_strSymbol = QStringLiteral("MSFT");
    CQuoteRplyMsg reply;
    reply.AddItem().m_Symbol = QStringLiteral("MSFT");
    EXPECT_EQ(view->OnQuoteReply(reply), 1);
    mini->UpdateTitle();
    EXPECT_TRUE(title().endsWith(QStringLiteral("Microsoft Corp [MSFT]"))) << title().toStdString();
    store->m_SymOnLeft = true;
    mini->UpdateTitle();
    EXPECT_TRUE(title().endsWith(QStringLiteral("[MSFT] Microsoft Corp"))) << title().toStdString();
    mini->SetLinkGroup(3);
    // No UpdateTitle before this check: setting the link group has to refresh the title on its
    // own.
    EXPECT_TRUE(title().endsWith(QStringLiteral("[MSFT] Microsoft Corp - (3)"))) << title().toStdString();
}

// Follows one quote through the view: reply, entitlement, update, then the symbol colours and the
// wheel. The cached quote supplies the numbers; the messages tell the view when to look and for
// which symbol.
TEST_F(MiniOeFrameTest, TheQuoteShowsOnlyWhereTheStationIsEntitledAndTheWheelStepsTheFocusedField)
{
    CMiniOeFrame* mini = OpenFromMenu();
    ASSERT_NE(mini, nullptr);
    CMiniOeView* view = mini->View();
    auto quote = std::make_unique<CQuoteInfo>();
    quote->m_Symbol = QStringLiteral("IBM");
    quote->m_BidPrice = 181.25;
    quote->m_AskPrice = 181.5;
    quote->m_BidSize = 300;
    quote->m_AskSize = 500;
    Global().GetCache().AddQuoteInfo(CBaseCache::QuoteKey(u"IBM", u'\0'), std::move(quote));
    view->QuoteRow().m_strSymbol = QStringLiteral("IBM");
    CQuoteRplyMsg reply;
    CQuoteItem& item = reply.AddItem();
    item.m_Symbol = QStringLiteral("IBM");
    // The service number is a bit position in the station's entitlement words: 5 falls into the
    // first word as 1u << 5, which is 32.
    item.m_QuoteService = 5;
    // A reference into the program's own configuration, so clearing and setting the bit acts at
    // once; kept holds the whole word for putting it back.
    quint32& bits = Global().m_stationCfg.m_quoteEntitlement[0];
    const quint32 kept = bits;

    // Without the market's entitlement the boxes keep "0"; with it they show the quote.
    bits &= ~(1u << 5);
    // The reply is taken, hence the 1, even though its prices may not be shown.
    EXPECT_EQ(view->OnQuoteReply(reply), 1);
    EXPECT_FALSE(view->IsQuoteEntitled());
    for (UINT id : {IdcMoeBidPrice, IdcMoeBidSize, IdcMoeAskSize, IdcMoeAskPrice})
        EXPECT_EQ(view->QuoteBoxText(id), "0");
    bits |= 1u << 5;
    // The same reply handled again is enough to show the quote, so the entitlement is judged per
    // reply and not once for the window.
    EXPECT_EQ(view->OnQuoteReply(reply), 1);
    EXPECT_TRUE(view->IsQuoteEntitled() && view->IsQuoteRealTime());
    EXPECT_EQ(view->QuoteBoxText(IdcMoeBidPrice), "181.25");
    // 181.5 is shown with two decimals.
    EXPECT_EQ(view->QuoteBoxText(IdcMoeAskPrice), "181.50");
    EXPECT_NE(view->QuoteBoxText(IdcMoeAskSize), "0");
    // Put back before the updates below, which therefore rest on what the last reply decided and
    // not on the bit.
    bits = kept;

    // An update of another class of the same root changes nothing; one of the symbol shows its bid.
    for (const char* symbol : {"IBM.B", "IBM"}) {
        CQuoteMsg update;
        update.m_Symbol = QString::fromLatin1(symbol);
        update.m_BidPrice = 182.5;
        update.m_ValidFlags[0] = 0x02;
        // The cache is written by hand for each case. For "IBM.B" it keeps 181.25 while the
        // message says 182.5, so a view that copied another class's bid out of the message would
        // show 182.50 and fail.
        Global().GetCache().FindQuoteInfo(u"IBM", u'\0')->m_BidPrice = update.m_Symbol == "IBM" ? 182.5 : 181.25;
        view->OnQuoteUpdate(update);
        EXPECT_EQ(view->QuoteBoxText(IdcMoeBidPrice), update.m_Symbol == "IBM" ? "182.50" : "181.25") << symbol;
    }

    // The symbol field shows the typing colours while its text is not the shown quote's.
    view->SendMessage(WM_IDLEUPDATECMDUI, 0, 0);
    // The colours are worked out in the idle update, so each change of the text needs this message
    // before the check.
    EXPECT_EQ(view->m_symBack, view->m_symColours[0]);
    view->SymbolField().SetWindowText(QStringLiteral("MS"));
    view->SendMessage(WM_IDLEUPDATECMDUI, 0, 0);
    // "MS" differs from the shown IBM, so the field counts as being typed in; typing IBM back
    // restores the normal pair without a new quote.
    EXPECT_EQ(view->m_symBack, GetDarkThemeColor(13));
    view->SymbolField().SetWindowText(QStringLiteral("IBM"));
    view->SendMessage(WM_IDLEUPDATECMDUI, 0, 0);
    EXPECT_EQ(view->m_symBack, view->m_symColours[0]);

    // The wheel steps the quantity or the price that has the focus, up and back down.
    const auto wheel = [](CWnd& field, int notches) {
        // Builds a wheel event over the middle of the field's widget and sends it there directly.
        // Qt counts 120 for one notch, so 1 is a notch up and -1 a notch down.
        QWidget* w = field.GetWidget();
        const QPointF at(w->width() / 2.0, w->height() / 2.0);
        QWheelEvent e(at, w->mapToGlobal(at), QPoint(), QPoint(0, 120 * notches), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
        QApplication::sendEvent(w, &e);
    };
    view->QtyField().SetWindowText(QStringLiteral("500"));
    view->QtyField().SetFocus();
    wheel(view->QtyField(), 1);
    // The step's size depends on the defaults and is left open; only the direction and the exact
    // way back are checked. Separators are removed first, as toInt would read "1,000" as 0.
    EXPECT_GT(view->QtyField().GetWindowText().remove(u',').toInt(), 500);
    wheel(view->QtyField(), -1);
    EXPECT_EQ(view->QtyField().GetWindowText().remove(u','), "500");
    view->PriceField().SetWindowText(QStringLiteral("10.00"));
    view->PriceField().SetFocus();
    wheel(view->PriceField(), 1);
    EXPECT_GT(view->PriceField().GetWindowText().toDouble(), 10.0);
    wheel(view->PriceField(), -1);
    // Compared as a number, so the text may come back with other decimals than it had.
    EXPECT_DOUBLE_EQ(view->PriceField().GetWindowText().toDouble(), 10.0);
    // Elsewhere the wheel changes nothing.
    view->SideField().SetFocus();
    wheel(view->SideField(), 1);
    // The quantity still holds the 500 it was stepped back to, so a wheel passed on from the side
    // field would show here.
    EXPECT_EQ(view->QtyField().GetWindowText().remove(u','), "500");
    mini->CloseWithoutSaving();
    PumpEvents(20);
}

// Needs to be the first window of its kind, so others are closed first, over a copy of the frame
// list because closing changes the list itself. After that come the place from the section and the
// side from position messages.
TEST_F(MiniOeFrameTest, ItsSectionPlacesItAndAPositionMessageRechoosesTheSide)
{
    // The first window of its kind takes the place and (at least 200 by 140) the size of its section; a
    // window without a title bar keeps its menu bar.
    for (CBaseFrame* f : QList<CBaseFrame*>(Global().m_allFrames))
        if (dynamic_cast<CMiniOeFrame*>(f)) f->CloseWithoutSaving();
    PumpEvents(20);
    Global().ResetInstanceCounters(); // as after a desktop restore: a user's window takes "MiniOe-0"
    // Both keys have to be in the file before the window opens, as it reads its section then.
    Ini::WriteString(QStringLiteral("MiniOe-0"), QStringLiteral("WindowPos"), QStringLiteral("100 100 250 200"),
                     Global().m_desktopFile);
    // The first number is the title bar: 0 here hides it, where the window with its caption saves
    // "1,1,0,0".
    Ini::WriteString(QStringLiteral("MiniOe-0"), QStringLiteral("ControlBars"), QStringLiteral("0,1,0,0"),
                     Global().m_desktopFile);
    CMiniOeFrame* mini = OpenFromMenu();
    ASSERT_NE(mini, nullptr);
    PumpEvents(20);
    const QRect placed = mini->GetWindowRect();
    EXPECT_EQ(placed.topLeft(), QPoint(100, 100));
    // Lower bounds only, since the window may need more room than the minimum of 200 by 140.
    EXPECT_GE(placed.width(), 200);
    EXPECT_GE(placed.height(), 140);
    // Without a caption the menu bar is the visible way to the window's commands, so it has to
    // stay.
    EXPECT_EQ(mini->GetStyle() & WS_CAPTION, 0u);
    EXPECT_NE(mini->GetMenu(), nullptr);
    // A second one on the same section takes its size, not its place.
    CMiniOeFrame* second = OpenFromMenu();
    ASSERT_NE(second, nullptr);
    ASSERT_NE(second, mini);
    PumpEvents(20);
    EXPECT_EQ(second->GetWindowRect().size(), placed.size());
    // At the same place the second window would cover the first completely.
    EXPECT_NE(second->GetWindowRect().topLeft(), QPoint(100, 100));
    second->CloseWithoutSaving();
    PumpEvents(20);

    // A position message for the tracked account and symbol: 500 + 200 - 300 is long 400, and the
    // side turns to selling (to close it); one for another account changes nothing.
    CMiniOeView* view = mini->View();
    auto quote = std::make_unique<CQuoteInfo>();
    quote->m_Symbol = QStringLiteral("IBM");
    Global().GetCache().AddQuoteInfo(CBaseCache::QuoteKey(u"IBM", u'\0'), std::move(quote));
    view->QuoteRow().m_strSymbol = QStringLiteral("IBM");
    // The row is filled by hand, quote and symbol together, as no reply comes in this test.
    view->QuoteRow().m_pQuote = Global().GetCache().FindQuoteInfo(u"IBM", u'\0');
    mini->m_symbolLoaded = true;
    // From here on the frame compares each position message with this symbol and account.
    mini->SetPositionContext(QStringLiteral("IBM"), QStringLiteral("ACC1"), false);
    // Starts on the side that the defaults would also give for adding to a long. Only with the
    // close flag set below does a long of 400 turn it to S, so the change can be seen.
    view->SideField().SetWindowText(QStringLiteral("B"));
    view->Defaults().m_QtyIsClose = true; // the prefill closes the position
    const struct {
        // ACC2 comes first, while the position is still 0 and the side B, so a message that
        // wrongly got through would change both.
        const char* account;
        qint32 position;
        const char* side;
    } messages[] = {{"ACC2", 0, "B"}, {"ACC1", 400, "S"}};
    for (const auto& m : messages) {
        CPositionMsg position;
        position.m_Sym = QStringLiteral("IBM");
        position.m_Acct = QString::fromLatin1(m.account);
        position.m_OpeningPosition = 500;
        position.m_SharesBot = 200;
        position.m_SharesSld = 300;
        mini->OnServerMessage(position, nullptr);
        // The same numbers go out for both accounts; only the account decides whether 500 + 200 -
        // 300 = 400 is stored.
        EXPECT_EQ(mini->m_position, m.position) << m.account;
        EXPECT_EQ(view->SideField().GetWindowText(), m.side) << m.account;
    }
    mini->CloseWithoutSaving();
    PumpEvents(20);
}

// Drives the form as a trader would, with keys sent to the frame and not to the field, so the
// frame's own key handling and focus take part. Then the send command is repeated, each time with
// one more field put right.
TEST_F(MiniOeFrameTest, TheFormIsFilledByTheKeyboardAndItsChecksSpeakInOrder)
{
    CMiniOeFrame* mini = OpenFromMenu();
    ASSERT_NE(mini, nullptr);
    CMiniOeView* view = mini->View();
    // Tab runs symbol, side, quantity, price: the account and destination take no tab stop.
    view->SymbolField().SetFocus();
    // Typed in lower case; the field turns it into capitals.
    Type(mini, QStringLiteral("ibm"));
    EXPECT_EQ(view->SymbolField().GetWindowText(), "IBM");
    Press(mini, Qt::Key_Tab);
    EXPECT_EQ(Focused(mini), &view->SideField());
    // Selects the whole text, so that the typed one replaces what the window put there: without it
    // the "s" would join the default "B".
    view->SideField().SetSel(0, -1);
    Type(mini, QStringLiteral("s"));
    EXPECT_EQ(view->SideField().GetWindowText(), "S");
    Press(mini, Qt::Key_Tab);
    EXPECT_EQ(Focused(mini), &view->QtyField());
    view->QtyField().SetSel(0, -1);
    Type(mini, QStringLiteral("300"));
    Press(mini, Qt::Key_Tab);
    EXPECT_EQ(Focused(mini), &view->PriceField());
    view->PriceField().SetSel(0, -1);
    Type(mini, QStringLiteral("12.5"));
    EXPECT_EQ(view->QtyField().GetWindowText(), "300");
    EXPECT_EQ(view->PriceField().GetWindowText(), "12.5");

    // Sending the loaded symbol: each missing field is named in turn.
    view->QuoteRow().m_strSymbol = QStringLiteral("IBM");
    QStringList texts;
    ModalScript script;
    // One answer for each of the three sends; the texts are collected in order and compared at the
    // end in one go.
    for (int i = 0; i < 3; ++i)
        script.ThenAnswer(texts, IDOK);
    // Control is set both as a key state and as the event's modifier, so code that asks for either
    // sees it held.
    Keys::SetKeyDown(VK_CONTROL, true);
    Press(mini, Qt::Key_Return, QStringLiteral("\r"), Qt::ControlModifier);
    Keys::SetKeyDown(VK_CONTROL, false);
    // A refusal also puts the focus on the field to correct, here the empty account.
    EXPECT_EQ(Focused(mini), &view->AccountField());
    view->AccountField().SetWindowText(QStringLiteral("NOSUCH"));
    view->SendOrderCommand();
    // Makes ACC1 one of the trader's accounts, so the third send passes the check that refused
    // NOSUCH and reaches the destination.
    AddAccount(QStringLiteral("ACC1"));
    view->AccountField().SetWindowText(QStringLiteral("ACC1"));
    view->SendOrderCommand();
    // Had one of the sends shown no box, the list would be short and the later texts would not
    // line up.
    EXPECT_EQ(texts, (QStringList{"Please enter or select an account.", "Entered account is not valid for this trader.",
                                  "Please select a destination."}));
    EXPECT_EQ(Focused(mini), &view->DestField());
}

// The account is left empty in each row, so a row whose side, quantity and price are accepted ends
// at the account's message. That is how the last two rows show that their price is valid.
TEST_F(MiniOeFrameTest, PriceAndQuantityRefusalsComeBeforeTheAccount)
{
    CMiniOeFrame* mini = OpenFromMenu();
    ASSERT_NE(mini, nullptr);
    CMiniOeView* view = mini->View();
    // Filled in so that the missing symbol does not speak first.
    view->SymbolField().SetWindowText(QStringLiteral("IBM"));
    // The rows follow the order of the checks: side, quantity, price, then account. "No Delta"
    // passes or fails by the destination alone, and "1,500" shows that a quantity with a separator
    // is read as a number above zero.
    struct Case {
        const char* side;
        const char* qty;
        const char* price;
        const char* dest;
        const char* message;
    } const cases[] = {
        {"", "100", "10", "", "Please enter a side."},
        {"B", "0", "10", "", "Quantity must be greater than zero."},
        {"B", "100", "No Delta", "NSDQ", "'No Delta' is only valid for destination 'SWIPE'."},
        {"B", "100", "abc", "NSDQ", "Invalid price."},
        {"B", "100", "No Delta", "SWIPE", "Please enter or select an account."},
        {"B", "1,500", "MKT", "NSDQ", "Please enter or select an account."},
    };
    for (const Case& c : cases) {
        view->SideField().SetWindowText(QLatin1String(c.side));
        view->QtyField().SetWindowText(QLatin1String(c.qty));
        view->PriceField().SetWindowText(QLatin1String(c.price));
        view->DestField().SetWindowText(QLatin1String(c.dest));
        QString text;
        // A new script per row, so an answer that one row left unused cannot serve the next.
        ModalScript script;
        script.ThenAnswer(text, IDOK);
        EXPECT_FALSE(view->ValidateForm());
        EXPECT_EQ(text, QLatin1String(c.message)) << c.price;
    }
}

// The symbol is asked for before side, quantity or account, although those are not filled in
// either.
TEST_F(MiniOeFrameTest, EnterWithAnEmptySymbolAsksForOne)
{
    CMiniOeFrame* mini = OpenFromMenu();
    ASSERT_NE(mini, nullptr);
    QString text, caption;
    ModalScript script;
    script.Then(AnswerKeepingCaption(text, caption, IDOK));
    // The focus begins elsewhere, so finding it in the symbol field at the end proves that the
    // refusal moved it.
    mini->View()->QtyField().SetFocus();
    // Left down at the end of the test; TearDown lets it go.
    Keys::SetKeyDown(VK_CONTROL, true);
    Press(mini, Qt::Key_Return, QStringLiteral("\r"), Qt::ControlModifier);
    EXPECT_EQ(text, "Please enter a symbol.");
    EXPECT_EQ(caption, "Mini Order Entry");
    EXPECT_EQ(Focused(mini), &mini->View()->SymbolField());
}

// The symbol stays empty on purpose: a key that sends stops at the request for a symbol, so no
// order can go out and the message box tells whether the key meant to send.
TEST_F(MiniOeFrameTest, TheReturnKeysSendByTheOrderEntryKeySettings)
{
    CMiniOeFrame* mini = OpenFromMenu();
    ASSERT_NE(mini, nullptr);
    CMiniOeView* view = mini->View();
    // With no symbol a key that sends asks for one; a key that does not send asks nothing.
    const struct {
        const char* what;
        // The first three are settings of the program, the last two tell how the key is pressed.
        // EnterXmitSymbol takes the symbol field out of EnterXmit: Return there no longer sends,
        // while in the price it still does.
        bool transmitKey, enterXmit, enterXmitSymbol, keypad, ctrl;
        CWnd* field;
        bool sends;
    } cases[] = {
        {"keypad Enter with TransmitKey", true, false, false, true, false, &view->PriceField(), true},
        {"keypad Enter without TransmitKey", false, false, false, true, false, &view->PriceField(), false},
        {"Ctrl+Return", false, false, false, false, true, &view->QtyField(), true},
        {"Return", false, false, false, false, false, &view->PriceField(), false},
        {"Return with EnterXmit", false, true, false, false, false, &view->PriceField(), true},
        {"Return with EnterXmit in the symbol", false, true, false, false, false, &view->SymbolField(), true},
        {"Return with EnterXmitSymbol in the symbol", false, true, true, false, false, &view->SymbolField(), false},
        {"Return with EnterXmitSymbol in the price", false, true, true, false, false, &view->PriceField(), true},
    };
    for (const auto& c : cases) {
        // All three are written in each row, so no row inherits a setting from the one before.
        settings.m_TransmitKey = c.transmitKey;
        settings.m_EnterXmit = c.enterXmit;
        settings.m_EnterXmitSymbol = c.enterXmitSymbol;
        // Emptied again for each row, as the keys of the previous one went to this form.
        view->SymbolField().SetWindowText(QString());
        c.field->SetFocus();
        Keys::SetKeyDown(VK_CONTROL, c.ctrl);
        // Qt gives the keypad its own key, Key_Enter, and a modifier; the main key is Key_Return.
        // Both have to fit for the form to tell them apart.
        const Qt::KeyboardModifiers modifiers = c.keypad ? Qt::KeypadModifier
                                                : c.ctrl ? Qt::ControlModifier
                                                         : Qt::NoModifier;
        // BoxOf gives back the text of the box or an empty one if none came. Where a box is
        // expected the wait may last 5 seconds; where none is, the wait always runs out, so it is
        // kept at 300 ms.
        const QString box = FormWindowTest::BoxOf(
            [&] { Press(mini, c.keypad ? Qt::Key_Enter : Qt::Key_Return, QStringLiteral("\r"), modifiers); }, IDOK,
            c.sends ? 5000 : 300);
        Keys::SetKeyDown(VK_CONTROL, false);
        EXPECT_EQ(box, c.sends ? QStringLiteral("Please enter a symbol.") : QString()) << c.what;
    }
}

// PreparePriceStep only gets the price ready and says whether a step may follow; the step itself
// is not taken here, so 12.5 stays 12.5.
TEST_F(MiniOeFrameTest, AnArrowOnAPriceWordStepsFromTheSidesPriceAndALinkedOptionLoadsItsSecondText)
{
    CMiniOeFrame* mini = OpenFromMenu();
    ASSERT_NE(mini, nullptr);
    CMiniOeView* view = mini->View();
    auto quote = std::make_unique<CQuoteInfo>();
    quote->m_Symbol = QStringLiteral("IBM");
    quote->m_AskPrice = 20.0;
    quote->m_OpenPrice = 19.5;
    Global().GetCache().AddQuoteInfo(CBaseCache::QuoteKey(u"IBM", u'\0'), std::move(quote));
    view->QuoteRow().m_strSymbol = QStringLiteral("IBM");
    view->QuoteRow().m_pQuote = Global().GetCache().FindQuoteInfo(u"IBM", u'\0');
    view->SideField().SetWindowText(QStringLiteral("B"));
    view->Defaults().m_BuyPrice = QStringLiteral("(Ask)");
    view->Defaults().m_BuyInc = 0.05;
    // A number steps as it is; a price word does not step without PriceDef, and with it becomes the
    // side's price first.
    const struct {
        // The last row turns the word into a number: side B takes "(Ask)" with its increment, 20.0
        // + 0.05, and leaves "20.05" to be stepped. Without PriceDef the same word is refused and
        // stays.
        const char* price;
        bool priceDef;
        bool steps;
        const char* after;
    } cases[] = {{"12.5", false, true, "12.5"}, {"MKT", false, false, "MKT"}, {"MKT", true, true, "20.05"}};
    for (const auto& c : cases) {
        // Set per row, since it decides between the second and the third, which have the same
        // text.
        view->Defaults().m_PriceDef = c.priceDef;
        view->PriceField().SetWindowText(QString::fromLatin1(c.price));
        EXPECT_EQ(mini->PreparePriceStep(), c.steps) << c.price;
        EXPECT_EQ(view->PriceField().GetWindowText(), c.after) << c.price;
    }

    // A linked symbol: an option symbol (".O") loads the second text.
    mini->SetLinkGroup(3);
    // The window is in group 3, as is the call. The first text is an option of IBM, so the second
    // one is loaded.
    mini->OnLinkedSymbol(QStringLiteral("IBM.O 240119C150"), QStringLiteral("MSFT"), 3, {});
    EXPECT_EQ(view->SymbolField().GetWindowText(), "MSFT");
    // No option, so the first text is taken and the second passed over.
    mini->OnLinkedSymbol(QStringLiteral("AAPL"), QStringLiteral("ignored"), 3, {});
    EXPECT_EQ(view->SymbolField().GetWindowText(), "AAPL");
    mini->OnLinkedSymbol(QStringLiteral("GE"), QString(), 4, {}); // another group's
    EXPECT_EQ(view->SymbolField().GetWindowText(), "AAPL");
    mini->CloseWithoutSaving();
    PumpEvents(20);
}

// Writes rows to the hot key file, lets the table read them and then loads them by id. Each row
// fills the form without sending it; the cases run on one window and build on each other.
TEST_F(MiniOeFrameTest, ALoadHotKeyFillsTheFormByItsRow)
{
    CMiniOeFrame* mini = OpenFromMenu();
    ASSERT_NE(mini, nullptr);
    CMiniOeView* view = mini->View();
    AddAccount(QStringLiteral("ACC1"));
    auto quote = std::make_unique<CQuoteInfo>();
    quote->m_Symbol = QStringLiteral("IBM");
    quote->m_BidPrice = 20.0;
    quote->m_AskPrice = 20.1;
    Global().GetCache().AddQuoteInfo(CBaseCache::QuoteKey(u"IBM", u'\0'), std::move(quote));
    // Field, row and quote all name IBM, which is what a row with the symbol "Current" takes.
    view->SymbolField().SetWindowText(QStringLiteral("IBM"));
    view->QuoteRow().m_strSymbol = QStringLiteral("IBM");
    view->QuoteRow().m_pQuote = Global().GetCache().FindQuoteInfo(u"IBM", u'\0');
    view->Defaults().m_PriceDef = true;
    // Makes a row that loads an order and does not send it. The key comes from the last digit of
    // the id, so 13001 to 13004 lie on F6 to F9 and do not clash.
    const auto loadKey = [](int id, int action, int quantity, const char* price) {
        CHotKeyRow row = SpecialHotKey(id, VK_F5 + id % 10, 0, action);
        row.Type = CHotKeyRow::TypeOrder;
        row.Mode = CHotKeyRow::ModeLoad;
        row.Symbol = QStringLiteral("Current");
        row.Quantity = quantity;
        row.Price = QString::fromLatin1(price);
        // Only a price word in brackets gets the offset: "(Bid)" means 20.0 - 0.02 = 19.98, while
        // "MKT" and "Current" stay without one.
        row.PriceOffset = price[0] == '(' ? -0.02 : 0;
        row.Destination = QStringLiteral("NSDQ");
        row.Account = QStringLiteral("ACC1");
        return row;
    };
    CHotKeyRow algo = loadKey(13004, 1, 100, "MKT");
    // Differs from the others in the flag alone, so its refusal below can only come from that.
    algo.IsAlgo = true;
    // The file must be written before the table is built from it, and a failed write ends the test
    // here and not in misleading field checks.
    ASSERT_TRUE(
        HotKeyFile::WriteRows(HotKeyFile::FileName(), {},
                              {loadKey(13001, 2, 300, "(Bid)"), loadKey(13002, 0, CHotKeyRow::QtyCurrent, "Current"),
                               loadKey(13003, 7, 100, "MKT"), algo}));
    CHotKeyTable& table = Global().GetHotKeyTable();
    table.m_hotKeyMode = 0;
    table.BuildAcceleratorTable(false);
    ASSERT_TRUE(table.BuildAcceleratorTable(true));
    // The order matters: the second row keeps the quantity and price that the first one loaded,
    // hence 300 and 19.98 again, and only empties the side. In the third the position is 0, so
    // there is nothing to close and the quantity is 0.
    const struct {
        const char* what;
        UINT id;
        const char *side, *qty, *price;
    } cases[] = {
        {"sell 300 at the bid less 2 cents", 13001, "S", "300", "19.98"},
        {"no side, the quantity and price as they are", 13002, "", "300", "19.98"},
        {"close the position while flat: short, no quantity", 13003, "SS", "0", "MKT"},
    };
    for (const auto& c : cases) {
        view->OnLoadHotKey(c.id);
        EXPECT_EQ(view->SideField().GetWindowText(), c.side) << c.what;
        EXPECT_EQ(view->QtyField().GetWindowText(), c.qty) << c.what;
        EXPECT_EQ(view->PriceField().GetWindowText(), c.price) << c.what;
        EXPECT_EQ(view->DestField().GetWindowText(), "NSDQ") << c.what;
        EXPECT_EQ(view->AccountField().GetWindowText(), "ACC1") << c.what;
    }
    // An algorithmic row is not loaded here.
    EXPECT_EQ(FormWindowTest::BoxOf([&] { view->OnLoadHotKey(13004); }),
              "Algo hotkeys can only be loaded in Algo Order Entry.");
    EXPECT_EQ(view->PriceField().GetWindowText(), "MKT");
    // The table belongs to the program; the rows must not stay for the next test.
    ClearHotKeyTable();
    mini->CloseWithoutSaving();
    PumpEvents(20);
}

// One row per action is installed and run by id as if its key had been pressed. Steps are checked
// there and back, the cycle at both ends of the list and for a text outside it.
TEST_F(MiniOeFrameTest, SpecialHotKeysStepTheFieldsCycleTheDestinationsAndClearTheSymbol)
{
    CMiniOeFrame* mini = OpenFromMenu();
    ASSERT_NE(mini, nullptr);
    CMiniOeView* view = mini->View();
    // The quick order entry destinations, as the settings store hands them on when it reads them.
    settings.m_QuickOeDestList = {QStringLiteral("NSDQ"), QStringLiteral("ARCA"), QStringLiteral("BATS")};
    Global().SetQuickOeCycle(settings.m_QuickOeDestList);
    QList<CHotKeyRow> rows;
    // Each row gets the next function key, F2 to F10 for the nine actions, so no two share one.
    int key = VK_F2;
    // The id is 14000 plus the action, which lets run find a row by its action: run(48) sends
    // 14048.
    for (int action : {17, 31, 32, 48, 49, 50, 51, 52, 53})
        rows << SpecialHotKey(14000 + action, key++, 0, action);
    ASSERT_TRUE(InstallHotKeyRows(rows));
    const auto run = [&](int action) { view->OnSendHotKey(UINT(14000 + action)); };

    // Quantity and price steps, up and back down.
    view->QtyField().SetWindowText(QStringLiteral("500"));
    run(48);
    // Without the separators, so that a larger quantity shown with commas still reads as a number.
    const int raised = view->QtyField().GetWindowText().remove(u',').toInt();
    EXPECT_GT(raised, 500);
    run(49);
    EXPECT_EQ(view->QtyField().GetWindowText().remove(u','), "500");
    view->PriceField().SetWindowText(QStringLiteral("10.00"));
    run(50);
    EXPECT_GT(view->PriceField().GetWindowText().toDouble(), 10.0);
    run(51);
    EXPECT_DOUBLE_EQ(view->PriceField().GetWindowText().toDouble(), 10.0);

    // The quick order entry destinations, round and round; a text not in the list starts at an end.
    const struct {
        // Action 52 goes forward through NSDQ, ARCA, BATS and 53 backward. BATS forward wraps to
        // NSDQ and NSDQ backward to BATS; the unknown XX enters at NSDQ going forward and at BATS
        // going backward.
        const char* from;
        int action;
        const char* to;
    } cycles[] = {{"ARCA", 52, "BATS"}, {"BATS", 52, "NSDQ"}, {"ARCA", 53, "NSDQ"},
                  {"NSDQ", 53, "BATS"}, {"XX", 52, "NSDQ"},   {"XX", 53, "BATS"}};
    for (const auto& c : cycles) {
        // Set anew for each case, so the cases do not depend on where the last one ended.
        view->DestField().SetWindowText(QString::fromLatin1(c.from));
        run(c.action);
        EXPECT_EQ(view->DestField().GetWindowText(), c.to) << c.from << " " << c.action;
    }

    // The quantity field takes the focus; quick order entry mode goes on and off; the symbol clears.
    view->SideField().SetFocus();
    run(17);
    EXPECT_EQ(Focused(mini), &view->QtyField());
    // The mode may be on or off at the start, so the test compares with what it finds: the first
    // run must change it, the second bring it back.
    const bool quick = view->IsQuickOeMode();
    run(31);
    EXPECT_NE(view->IsQuickOeMode(), quick);
    run(31);
    EXPECT_EQ(view->IsQuickOeMode(), quick);
    view->SymbolField().SetWindowText(QStringLiteral("IBM"));
    run(32);
    EXPECT_EQ(view->SymbolField().GetWindowText(), "");
    EXPECT_EQ(Focused(mini), &view->SymbolField());
    ClearHotKeyTable();
    // The cycle is kept by the program and not by the window, so closing the window would not
    // empty it.
    Global().SetQuickOeCycle({});
    mini->CloseWithoutSaving();
    PumpEvents(20);
}

// A hot-key order its checks refuse goes, with the settings' hand-over, to a new Level I window that sends it
// as often as the key says; no message is shown.
TEST_F(MiniOeFrameTest, ARefusedHotKeyOrderGoesToLevelOneWithItsRepeatCount)
{
    CMiniOeFrame* mini = OpenFromMenu();
    ASSERT_NE(mini, nullptr);
    CMiniOeView* view = mini->View();
    AddAccount(QStringLiteral("ACC1"));
    settings.m_HotKeysLevelOne = true;
    // With the repeat box off, no question about the count can come in between.
    settings.m_HkRepeatBox = false;
    CHotKeyRow key = SpecialHotKey(12001, VK_F5, 0, 1);
    key.Type = CHotKeyRow::TypeOrder;
    key.Mode = CHotKeyRow::ModeLoadAndGo;
    key.Symbol = QStringLiteral("Current");
    // Together with the price, destination and time in force below this makes the row complete, so
    // that the account is what the checks refuse.
    key.Quantity = 200;
    key.Price = QStringLiteral("10.00");
    key.Destination = QStringLiteral("NSDQ");
    key.Account = QStringLiteral("NOSUCH"); // not the trader's
    key.Tif = QStringLiteral("DAY");
    key.RepeatCount = 3;
    ASSERT_TRUE(InstallHotKeyRows({key}));
    view->SymbolField().SetWindowText(QStringLiteral("IBM"));
    QStringList boxes;
    {
        // Catches a box if one comes after all, so the test fails on its text and does not hang.
        // The braces end the script before the checks.
        ModalScript script;
        script.ThenAnswer(boxes, IDOK);
        view->OnSendHotKey(12001);
    }
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(u'|').toStdString();
    CLevelOneFrame* l1 = LastOpenFrame<CLevelOneFrame>();
    ASSERT_NE(l1, nullptr);
    // The row's count goes over as it is, 3 for three sends.
    EXPECT_EQ(l1->m_repeatCount, 3);
    settings.m_HotKeysLevelOne = false;
    ClearHotKeyTable();
}

// "Focus To OE" in the Focus Window brings back the window its symbol came from; without one, or in a
// window that is not the Focus Window, nothing comes forward and nothing is said to the other windows.
TEST_F(MiniOeFrameTest, FocusToOeBringsBackTheWindowTheSymbolCameFrom)
{
    // Two Mini windows take part: one as the source of a symbol, the other as the Focus Window. A
    // hook in the window manager records which frame is asked to come forward.
    CMiniOeFrame* source = OpenFromMenu();
    ASSERT_NE(source, nullptr);
    CMiniOeFrame* mini = OpenFromMenu();
    ASSERT_NE(mini, nullptr);
    ASSERT_NE(mini, source);
    CWindowManager* manager = CWindowManager::Get();
    ASSERT_NE(manager, nullptr);
    // Has to be declared before the guard below: the hook holds a reference to this list, and
    // locals are destroyed in reverse order, so the hook is gone before the list is.
    QList<CBaseFrame*> fronted;
    manager->m_bringToFront = [&fronted](CBaseFrame* f) { fronted << f; };
    // Takes the hook out on every way out of the test. Left in place, it would write into a list
    // that no longer exists.
    struct Restore {
        CWindowManager* manager;
        ~Restore() { manager->m_bringToFront = nullptr; }
    } restore{manager};
    ASSERT_TRUE(InstallHotKeyRows({SpecialHotKey(12030, VK_F11, 0, 30)}));
    // The flags are set by hand on both, so that exactly one of the two is the Focus Window.
    mini->m_bFocusWindow = true;
    source->m_bFocusWindow = false;
    const auto focusToOe = [&] { mini->View()->OnSendHotKey(12030); };
    focusToOe();
    EXPECT_TRUE(fronted.isEmpty()) << "no symbol came yet";
    // Tells the Focus Window where its symbol comes from; this source is what the hot key goes
    // back to.
    mini->OnFocusWindowSymbol(nullptr, source, QStringLiteral("IBM"));
    // Whatever the arriving symbol itself brought forward is not counted, only the key's own
    // effect.
    fronted.clear();
    focusToOe();
    EXPECT_EQ(fronted, QList<CBaseFrame*>{source});
    // The source is still remembered, so an empty list now shows that the flag is asked first.
    mini->m_bFocusWindow = false;
    fronted.clear();
    focusToOe();
    EXPECT_TRUE(fronted.isEmpty());
    ClearHotKeyTable();
}

// With AlphaSym a letter typed into the quantity is not lost: it begins the symbol, and the form
// remembers the field it came from.
TEST_F(MiniOeFrameTest, ALetterTypedInTheQuantityStartsASymbolAndReturnGoesBack)
{
    settings.m_AlphaSym = true;
    CMiniOeFrame* mini = OpenFromMenu();
    ASSERT_NE(mini, nullptr);
    CMiniOeView* view = mini->View();
    view->QtyField().SetFocus();
    Press(mini, Qt::Key_I, QStringLiteral("i"));
    // The letter that caused the change is also the symbol's first one, in capitals, and need not
    // be typed again.
    EXPECT_EQ(view->SymbolField().GetWindowText(), "I");
    EXPECT_EQ(Focused(mini), &view->SymbolField());
    Press(mini, Qt::Key_Return, QStringLiteral("\r"));
    // Return here goes back to the quantity and does not send: EnterXmit is not set in this test.
    EXPECT_EQ(Focused(mini), &view->QtyField());
    settings.m_AlphaSym = false;
}

// Under NumPadQty a keypad digit is the quantity's wherever it is typed: the price keeps its text.
TEST_F(MiniOeFrameTest, AKeypadDigitSetsTheQuantityFromAnyField)
{
    // The key goes to the frame, which handles it before the focused field would take it as text.
    CMiniOeFrame* mini = OpenFromMenu();
    ASSERT_NE(mini, nullptr);
    CMiniOeView* view = mini->View();
    // Both settings are shared by the program's windows and are put back even when an ASSERT ends
    // the test.
    const auto restore = qScopeGuard([this] {
        settings.m_NumPadQty = false;
        settings.m_QuickOeQty = false;
    });
    const struct {
        // The third row turns on the keypad quantities: a 3 then stands for a quantity from the
        // program's table. The expected text is asked from that table, so the test holds whatever
        // the table says.
        const char* what;
        bool quick;
        CWnd* field;
        Qt::Key key;
        QString qty;
    } cases[] = {
        {"a digit from the price", false, &view->PriceField(), Qt::Key_5, QStringLiteral("5")},
        {"a digit from the side", false, &view->SideField(), Qt::Key_7, QStringLiteral("7")},
        {"the keypad quantity from the price", true, &view->PriceField(), Qt::Key_3,
         OrderEntryWindowOps().KeypadQtyText(3, false)},
    };
    for (const auto& c : cases) {
        settings.m_NumPadQty = true;
        settings.m_QuickOeQty = c.quick;
        // A start value that shows how the digit is taken: 5 must replace 200 and give "5", not
        // "2005".
        view->QtyField().SetWindowText(QStringLiteral("200"));
        view->PriceField().SetWindowText(QStringLiteral("25.5"));
        c.field->SetFocus();
        // Qt numbers the digit keys in a row, so Key_5 less Key_0 is 5 and the character '5'.
        const char digit = char('0' + (c.key - Qt::Key_0));
        Press(mini, c.key, QString(QChar(digit)), Qt::KeypadModifier);
        EXPECT_EQ(view->QtyField().GetWindowText(), c.qty) << c.what;
        EXPECT_EQ(view->PriceField().GetWindowText(), QStringLiteral("25.5")) << c.what;
        // A plain digit takes the focus along, so the next one can follow in the quantity. For the
        // keypad quantity the focus is not checked here.
        if (!c.quick) {
            EXPECT_EQ(Focused(mini), &view->QtyField()) << c.what;
        }
    }
}

// In quick order entry mode every key is the window's: B, S and T are the side, a digit a keypad
// quantity, M the market price and a shortcut letter its text in the destination field; nothing is
// typed into the field that has the focus.
TEST_F(MiniOeFrameTest, QuickOrderEntryKeysFillTheOrder)
{
    // The mode is switched on with the shortcut letter in place, then each key is checked against
    // all four fields, to see both what it changes and what it leaves alone.
    CMiniOeFrame* mini = OpenFromMenu();
    ASSERT_NE(mini, nullptr);
    CMiniOeView* view = mini->View();
    // The letter table belongs to the program; N is entered here so that the test does not depend
    // on a trader's own letters.
    Global().m_orderKeys.shortcutLetters.insert(u'N', QStringLiteral("NSDQ"));
    // Empties the letters and leaves the mode. The guard runs at the end of the test's body,
    // before TearDown, while the window and its view are still there.
    const auto restore = qScopeGuard([view] {
        Global().m_orderKeys.shortcutLetters.clear();
        if (view->IsQuickOeMode()) view->ToggleQuickOeMode();
    });
    view->SymbolField().SetWindowText(QString());
    // ToggleQuickOeMode only reverses the mode, so it is asked first: a blind toggle could switch
    // it off.
    if (!view->IsQuickOeMode()) view->ToggleQuickOeMode();
    ASSERT_TRUE(view->IsQuickOeMode());
    view->PriceField().SetWindowText(QStringLiteral("25.10"));
    // The rows add up: after B has set the side, N changes only the destination and M only the
    // price, so the last row still has side B and NSDQ.
    const struct {
        Qt::Key key;
        const char* text;
        const char *side, *qty, *price, *dest;
    } keys[] = {
        {Qt::Key_S, "s", "S", "0", "25.10", ""},
        {Qt::Key_T, "t", "T", "0", "25.10", ""},
        {Qt::Key_B, "b", "B", "0", "25.10", ""},
        {Qt::Key_N, "n", "B", "0", "25.10", "NSDQ"},
        {Qt::Key_M, "m", "B", "0", "MKT", "NSDQ"},
    };
    // The quantity begins at 0 and the destination empty, as the first row expects to find them.
    view->QtyField().SetWindowText(QStringLiteral("0"));
    view->DestField().SetWindowText(QString());
    for (const auto& k : keys) {
        Press(mini, k.key, QLatin1String(k.text));
        EXPECT_EQ(view->SideField().GetWindowText(), k.side) << k.text;
        EXPECT_EQ(view->QtyField().GetWindowText(), k.qty) << k.text;
        EXPECT_EQ(view->PriceField().GetWindowText(), k.price) << k.text;
        EXPECT_EQ(view->DestField().GetWindowText(), k.dest) << k.text;
    }
    // An ordinary digit without the keypad modifier, which in this mode counts as a keypad
    // quantity all the same.
    Press(mini, Qt::Key_3, QStringLiteral("3"));
    EXPECT_EQ(view->QtyField().GetWindowText(), OrderEntryWindowOps().KeypadQtyText(3, false));
}

// A left press in the symbol field reaches the form, which drags the symbol out of it.
TEST_F(MiniOeFrameTest, APressInTheSymbolFieldDragsTheSymbol)
{
    // The press is sent to the edit field itself, to show that the field hands it on to the form
    // and does not keep it for selecting text.
    CMiniOeFrame* mini = OpenFromMenu();
    ASSERT_NE(mini, nullptr);
    CMiniOeView* view = mini->View();
    view->SymbolField().SetWindowText(QStringLiteral("IBM"));
    QWidget* field = view->SymbolField().GetWidget();
    // Near the left edge at half height, so the point lies on the text and inside the field.
    const QPoint at(4, field->height() / 2);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), field->mapToGlobal(QPointF(at)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(field, &press);
    QCoreApplication::sendPostedEvents(); // the press handed on to the form
    // The drag object is looked for among the form's children: its being there is the proof, and
    // no drop is needed.
    const QDrag* drag = view->GetWidget()->findChild<QDrag*>();
    EXPECT_NE(drag, nullptr) << "the press starts a drag";
    // EXPECT lets the test go on after a failure, so the pointer still has to be tested before its
    // data is read.
    if (drag && drag->mimeData()) {
        // The text is read back through the program's own list class, so the test checks the
        // symbols and not how they are written.
        CSymbolDragList list;
        list.Decode(drag->mimeData()->text());
        EXPECT_EQ(list.m_symbols, QStringList{QStringLiteral("IBM")});
    }
    // Ends the press, so that no button counts as held when the window closes.
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(at), field->mapToGlobal(QPointF(at)), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(field, &release);
    mini->CloseWithoutSaving();
    PumpEvents(20);
}

// With ExactQty, Control empties the quantity and the keypad digits typed under it make it up, so
// that 1 and 0 give 10 whatever the field held before.
TEST_F(MiniOeFrameTest, ControlStartsAnExactKeypadQuantity)
{
    // The same three keys run twice, with and without ExactQty. Only then does Control empty the
    // field and the digits join up.
    CMiniOeFrame* mini = OpenFromMenu();
    ASSERT_NE(mini, nullptr);
    CMiniOeView* view = mini->View();
    // Also lets Control go, so a failed ASSERT leaves neither the settings nor the key behind.
    const auto restore = qScopeGuard([this] {
        settings.m_NumPadQty = settings.m_QuickOeQty = settings.m_ExactQty = false;
        Keys::SetKeyDown(VK_CONTROL, false);
    });
    const struct {
        const char* what;
        // Off, each digit is a keypad quantity of its own and the last one stands. That is the 0,
        // which counts as the tenth key, hence the 10 asked from the table.
        bool exactQty;
        QString qty;
    } cases[] = {
        {"exact", true, QStringLiteral("10")},
        {"not exact: the keypad quantity of the last digit", false, OrderEntryWindowOps().KeypadQtyText(10, false)},
    };
    for (const auto& c : cases) {
        settings.m_NumPadQty = settings.m_QuickOeQty = true;
        settings.m_ExactQty = c.exactQty;
        // An old quantity that must not survive: digits simply added to it would give "50010".
        view->QtyField().SetWindowText(QStringLiteral("500"));
        view->PriceField().SetFocus();
        Keys::SetKeyDown(VK_CONTROL, true);
        // The press of Control alone starts the new quantity; it has to come before the digits and
        // stay down while they are typed.
        Press(mini, Qt::Key_Control, QString(), Qt::ControlModifier);
        Press(mini, Qt::Key_1, QStringLiteral("1"), Qt::ControlModifier | Qt::KeypadModifier);
        Press(mini, Qt::Key_0, QStringLiteral("0"), Qt::ControlModifier | Qt::KeypadModifier);
        Keys::SetKeyDown(VK_CONTROL, false);
        EXPECT_EQ(view->QtyField().GetWindowText(), c.qty) << c.what;
        // The focus stays in the price, whereas a plain keypad digit in the earlier test moves it
        // to the quantity.
        EXPECT_EQ(Focused(mini), &view->PriceField()) << c.what;
    }
}

// The default account is the symbol's, the position rule's or the destination's (its "*" record standing
// in), also before a symbol is loaded; with none of them the field stays empty, even for a trader with
// one account.
TEST_F(MiniOeFrameTest, TheDefaultAccountIsOnlyWhatItsRulesName)
{
    // ACC1 is the trader's one account and must not be chosen just for being the only one, which
    // is what the first row checks.
    AddAccount(QStringLiteral("ACC1"));
    auto& destinations = Global().GetCache().m_destProperties;
    // The records are in the program's cache and outlive the window, so they are cleared on every
    // way out.
    const auto restore = qScopeGuard([&destinations] { destinations.clear(); });
    const struct {
        const char* what;
        const char* destAccount; // of the "*" equity record; null: no record
        const char* symbol;
        const char* account;
    } cases[] = {
        {"no rule names one", nullptr, "IBM", ""},
        {"the destination's", "ACC9", "IBM", "ACC9"},
        {"the destination's before a symbol", "ACC9", "", "ACC9"},
    };
    for (const auto& c : cases) {
        // Each row begins without records, so the row with none really has none.
        destinations.clear();
        if (c.destAccount) {
            auto item = MakeOwned<CPropDestItemEx>();
            // A "*" record holds for destinations without one of their own; the question below is
            // for NSDQ, which has none, so it answers for it.
            item->m_Dest = QStringLiteral("*");
            item->m_Instrument = 'E';
            item->m_DefAcct = QLatin1String(c.destAccount);
            destinations.push_back(std::move(item));
        }
        // Opened only after the record is in the cache, because a new window fills its account
        // field while it opens.
        CMiniOeFrame* mini = OpenFromMenu();
        ASSERT_NE(mini, nullptr);
        EXPECT_EQ(mini->View()->DefaultAccount(QLatin1String(c.symbol), QStringLiteral("NSDQ")), c.account) << c.what;
        // Tests for an empty symbol, not for null: the first character of an empty text is its
        // closing zero.
        if (!*c.symbol) {
            // A new window shows it at once.
            EXPECT_EQ(mini->View()->AccountField().GetWindowText(), c.account) << c.what;
        }
        mini->CloseWithoutSaving();
        PumpEvents(20);
    }
}

// Loading a symbol: the shown one again does nothing unless forced; another one asks its quote and empties side,
// quantity and price, unless SymAcctChg keeps them.
TEST_F(MiniOeFrameTest, LoadingASymbolStartsANewOrderUnlessTheSettingsKeepIt)
{
    // Each row puts the window into the same state, loads a symbol and looks at three things:
    // whether a quote was asked, what the order fields hold, and that the position is 0.
    CMiniOeFrame* mini = OpenFromMenu();
    ASSERT_NE(mini, nullptr);
    CMiniOeView* view = mini->View();
    for (const char* symbol : {"IBM", "MSFT"}) {
        auto quote = std::make_unique<CQuoteInfo>();
        quote->m_Symbol = QLatin1String(symbol);
        // The key is made before the call: the quote is moved away in it, and its symbol could no
        // longer be read there with certainty, as the order of arguments is open.
        const QString key = CBaseCache::QuoteKey(quote->m_Symbol, u'\0');
        Global().GetCache().AddQuoteInfo(key, std::move(quote));
    }
    CWindowManager* manager = CWindowManager::Get();
    ASSERT_NE(manager, nullptr);
    // Declared before the guard that removes the hook, because the hook writes into it by
    // reference.
    QStringList requests;
    // Notes the quote requests of this window alone: "+" before the symbols for a subscription,
    // "-" for its end. Other messages and other windows are passed over.
    manager->m_onWindowRequest = [&requests, mini](const CBaseMsg& msg, const CRegBase* window) {
        if (const auto* q = dynamic_cast<const CQuoteRqstMsg*>(&msg); q && window == mini)
            requests << (q->m_Registering ? QStringLiteral("+") : QStringLiteral("-")) + q->m_Sym.join(u',');
    };
    const auto restore = qScopeGuard([this, manager] {
        manager->m_onWindowRequest = {};
        settings.m_L2SymAcctChg = 0;
    });
    const struct {
        const char* what;
        const char* symbol;
        bool forced;
        int symAcctChg;
        // Tells whether a new request is expected. The setting saves the fields only when the
        // symbol really changes: MSFT with it on keeps S, 700 and 25.10, while IBM forced is
        // reloaded and emptied in spite of it.
        bool reloads;
        const char *side, *qty, *price;
    } cases[] = {
        {"the shown one", "IBM", false, 0, false, "S", "700", "25.10"},
        {"the shown one forced", "IBM", true, 0, true, "B", "0", "0"},
        {"another", "MSFT", false, 0, true, "B", "0", "0"},
        {"another, SymAcctChg on", "MSFT", false, 1, true, "S", "700", "25.10"},
        {"the shown one forced, SymAcctChg on", "IBM", true, 1, true, "B", "0", "0"},
    };
    for (const auto& c : cases) {
        settings.m_L2SymAcctChg = c.symAcctChg;
        // Forced, so IBM is loaded anew even when the row before left IBM or MSFT shown.
        view->SetSymbol(QStringLiteral("IBM"), true, false); // shown and subscribed
        // No server answers here, so the shown quote is put in by hand, as a reply would do.
        view->QuoteRow().m_pQuote = Global().GetCache().FindQuoteInfo(u"IBM", u'\0');
        view->SideField().SetWindowText(QStringLiteral("S"));
        view->QtyField().SetWindowText(QStringLiteral("700"));
        view->PriceField().SetWindowText(QStringLiteral("25.10"));
        // Drops the requests made while getting the row ready; only those of the next call count.
        requests.clear();
        view->SetSymbol(QLatin1String(c.symbol), c.forced, false);
        EXPECT_EQ(view->QuoteRow().m_strSymbol, c.symbol) << c.what;
        // The request names the root and its share class, "IBM@*" for a symbol without one.
        EXPECT_EQ(requests.contains(u'+' + QLatin1String(c.symbol) + QStringLiteral("@*")), c.reloads)
            << c.what << ": " << requests.join(u' ').toStdString();
        // After a reload the fields are back at what a new window shows: side B and zeros for
        // quantity and price.
        EXPECT_EQ(view->SideField().GetWindowText(), c.side) << c.what;
        EXPECT_EQ(view->QtyField().GetWindowText(), c.qty) << c.what;
        EXPECT_EQ(view->PriceField().GetWindowText(), c.price) << c.what;
        EXPECT_EQ(mini->m_position, 0) << c.what;
    }
    mini->CloseWithoutSaving();
    PumpEvents(20);
}

// A window without a quote passes null to the cancel functions. Each must answer false, meaning
// that nothing was cancelled, and must not take the missing symbol as a wildcard.
TEST_F(MiniOeFrameTest, CancelsWithoutAShownSymbolCancelNothing)
{
    CMiniOeFrame* mini = OpenFromMenu();
    ASSERT_NE(mini, nullptr);
    // Nothing shown: an empty symbol would reach every order of every account.
    ASSERT_EQ(mini->View()->QuoteItem(), nullptr);
    for (int mode : {CBaseCache::CxlAllSides, CBaseCache::CxlBuys, CBaseCache::CxlSellsShorts})
        EXPECT_FALSE(OeSymbolCancels::CancelOpenOrders(*mini, nullptr, mode)) << mode;
    EXPECT_FALSE(OeSymbolCancels::CancelBestOrders(*mini, nullptr, CBaseCache::CxlBestBoth));
    EXPECT_FALSE(OeSymbolCancels::CancelOutsideOrders(*mini, nullptr));
    EXPECT_FALSE(OeSymbolCancels::CancelLastOrder(mini, nullptr));
}

// Section 0 is the template that new windows start from; a window's own section has its number.
// The first window saves to both, the second to its own only.
TEST_F(MiniOeFrameTest, TheSectionKeepsTheWindowsKeysAndOnlyTheFirstWritesTheTemplate)
{
    CMiniOeFrame* first = OpenFromMenu();
    ASSERT_NE(first, nullptr);
    first->View()->Defaults().m_QtyToOpen = 700;
    first->View()->QuoteRow().m_strSymbol = QStringLiteral("MSFT");
    // Writes section 1 and, this being the first window, the template; the pump lets the close
    // finish before the file is read.
    first->SaveStateAndClose(1);
    PumpEvents(50);
    EXPECT_EQ(Get(QStringLiteral("MiniOe-1"), "Symbol"), "MSFT");
    // QtyToOpen is the first of the four numbers in this key, so the 700 stands at its start,
    // followed by a comma.
    EXPECT_TRUE(Get(QStringLiteral("MiniOe-1"), "DefQuantities").startsWith(QLatin1String("700,")));
    EXPECT_EQ(Get(QStringLiteral("MiniOe-1"), "ControlBars"), "1,1,0,0");
    EXPECT_EQ(Get(QStringLiteral("MiniOe-1"), "Topmost"), "0");
    EXPECT_NE(Get(QStringLiteral("MiniOe-1"), "WindowPos"), "<none>");
    // The template takes the look, never the symbol or the quantities.
    EXPECT_EQ(Get(QStringLiteral("MiniOe-0"), "Symbol"), "<none>");
    EXPECT_EQ(Get(QStringLiteral("MiniOe-0"), "DefQuantities"), "<none>");
    EXPECT_NE(Get(QStringLiteral("MiniOe-0"), "SkinSymColor"), "<none>");

    CMiniOeFrame* second = OpenFromMenu();
    ASSERT_NE(second, nullptr);
    // A change the first window did not have, so the two sections can be told apart by it.
    second->View()->m_commas = true;
    second->SaveStateAndClose(2);
    PumpEvents(50);
    EXPECT_EQ(Get(QStringLiteral("MiniOe-2"), "Commas"), "1");
    // Still the first window's 0: had the second one written the template too, it would be 1.
    EXPECT_EQ(Get(QStringLiteral("MiniOe-0"), "Commas"), "0");
}

// The unskinned build opens a section of the standard build with its own light pairs and bold fields,
// and its save writes the plain keys beside the untouched "Skin" ones.
TEST_F(MiniOeFrameTest, TheUnskinnedBuildKeepsItsOwnColourPairsAndBoldFields)
{
    // Stands for a section left by the standard build, with numbers that are no default, so a
    // rewrite of the key would be noticed.
    Ini::WriteString(QStringLiteral("MiniOe-1"), QStringLiteral("SkinSymColor"), QStringLiteral("1,2,3,4,5,6"),
                     Global().m_desktopFile);
    // Holds until the end of the test, so that opening and saving both happen in the unskinned
    // build.
    ScopedBuild unskinned(true);
    CMiniOeFrame* mini = OpenFromMenu();
    ASSERT_NE(mini, nullptr);
    const QFont symbol = mini->View()->SymbolField().GetWidget()->font();
    const QFont qty = mini->View()->QtyField().GetWidget()->font();
    EXPECT_TRUE(symbol.bold());
    // In this build the symbol is set larger than the other fields, 19 pixels against 15, and both
    // are bold.
    EXPECT_EQ(symbol.pixelSize(), 19);
    EXPECT_TRUE(qty.bold());
    EXPECT_EQ(qty.pixelSize(), 15);
    mini->SaveStateAndClose(1);
    PumpEvents(50);
    const COLORREF face = GetDarkThemeColor(15);
    // A pair is six numbers, red, green and blue of one colour and then of the other. The first is
    // the theme's face colour, asked and not written out here; the second is 0,0,255.
    const QString quotes =
        QStringLiteral("%1,%2,%3,0,0,255").arg(GetRValue(face)).arg(GetGValue(face)).arg(GetBValue(face));
    // The three plain keys hold the build's own pairs. Of the "Skin" keys one keeps what it had
    // and the other, which was missing, is not created.
    const struct {
        const char* key;
        QString value;
    } cases[] = {
        {"SymColor", QStringLiteral("255,255,0,0,0,0")},
        {"AcctDestColor", QStringLiteral("255,255,255,0,0,0")},
        {"QuotesColor", quotes},
        {"SkinSymColor", QStringLiteral("1,2,3,4,5,6")},
        {"SkinAcctDestColor", QStringLiteral("<none>")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Get(QStringLiteral("MiniOe-1"), c.key), c.value) << c.key;
}

// A stored pair (here in the template a new window starts from) is read as it is in either build: an empty one is black on black, a short one has its
// missing numbers 0; only a missing one takes the build's default.
TEST_F(MiniOeFrameTest, AStoredColourPairIsReadAsItIsWithMissingNumbersZero)
{
    // Runs the same texts through both builds; the two use different key names, so the second pass
    // does not meet the first one's values.
    for (const bool unskinnedBuild : {false, true}) {
        // The standard build's keys carry the prefix "Skin", the unskinned ones have none:
        // "SkinSymColor" beside "SymColor".
        const QString prefix = unskinnedBuild ? QString() : QStringLiteral("Skin");
        const auto key = [&](const char* name) { return prefix + QLatin1String(name); };
        // The key is there with nothing after it. This must not count as missing, or the build's
        // default would come in place of 0,0,0,0,0,0.
        Ini::WriteString(QStringLiteral("MiniOe-0"), key("SymColor"), QStringLiteral(""), Global().m_desktopFile);
        // Two numbers of six: the other four are read as 0, giving "10,20,0,0,0,0".
        Ini::WriteString(QStringLiteral("MiniOe-0"), key("AcctDestColor"), QStringLiteral("10,20"),
                         Global().m_desktopFile);
        Ini::WriteString(QStringLiteral("MiniOe-0"), key("QuotesColor"), QStringLiteral("1,2,3,4,5,6"),
                         Global().m_desktopFile);
        ScopedBuild build(unskinnedBuild);
        CMiniOeFrame* mini = OpenFromMenu();
        ASSERT_NE(mini, nullptr);
        // Saving is how the test sees what was read: the pairs come from section 0 and go out,
        // completed, to section 1.
        mini->SaveStateAndClose(1);
        PumpEvents(50);
        const struct {
            const char* key;
            const char* value;
        } cases[] = {
            {"SymColor", "0,0,0,0,0,0"},
            {"AcctDestColor", "10,20,0,0,0,0"},
            {"QuotesColor", "1,2,3,4,5,6"},
        };
        for (const auto& c : cases)
            EXPECT_EQ(Ini::ReadString(QStringLiteral("MiniOe-1"), key(c.key), QStringLiteral("<none>"),
                                      Global().m_desktopFile),
                      QLatin1String(c.value))
                << c.key << (unskinnedBuild ? " unskinned" : " standard");
    }
}

// Symbol and defaults go through a layout file and come back in a new window object, so what
// matches below was stored and not just left in memory.
TEST_F(MiniOeFrameTest, ALayoutSavesAndReopensItWithItsSymbolAndDefaults)
{
    CMiniOeFrame* mini = OpenFromMenu();
    ASSERT_NE(mini, nullptr);
    mini->View()->SymbolField().SetWindowText(QStringLiteral("MSFT"));
    // Typing alone does not load a symbol; this call puts it into the quote row, which is what is
    // checked after the restore.
    mini->View()->SetSymbol(QStringLiteral("MSFT"), false, false);
    mini->View()->Defaults().m_QtyToOpen = 900;
    mini->View()->Defaults().m_BuyPrice = QStringLiteral("(Ask)");

    CMiniOeFrame* restored = nullptr;
    // A fatal failure inside a helper ends only the helper. The wrapper ends this test as well, so
    // restored is not used while it is still null.
    ASSERT_NO_FATAL_FAILURE(RoundTripLayout(QStringLiteral("Mini.lyt"), "MiniOe-1", restored));
    EXPECT_EQ(restored->View()->QuoteRow().m_strSymbol, "MSFT");
    EXPECT_EQ(restored->View()->SymbolField().GetWindowText(), "MSFT");
    EXPECT_EQ(restored->View()->Defaults().m_QtyToOpen, 900);
    EXPECT_EQ(restored->View()->Defaults().m_BuyPrice, "(Ask)");
}

// A plain window is opened first to learn the program's font. Then the sections get a font of
// their own, which has to reach the fields in both languages.
TEST_F(MiniOeFrameTest, TheSectionsFontIsTheFormsAndWithoutOneTheProgramsStays)
{
    CMiniOeFrame* plain = OpenFromMenu();
    ASSERT_NE(plain, nullptr);
    // A copy, as the widget it comes from is closed before the comparison.
    const QFont programs = plain->View()->QtyField().GetWidget()->font();
    plain->CloseWithoutSaving();
    PumpEvents(20);

    // Written to the template and to section 1, so the window finds the font whichever of the two
    // it starts from.
    for (const char* section : {"MiniOe-0", "MiniOe-1"})
        Ini::WriteString(QLatin1String(section), QStringLiteral("SkinFont"),
                         QStringLiteral("DejaVu Sans,14,1,0,0,0,0,0,0,1,3,2,1,34"), Global().m_desktopFile);
    InEachLanguage([&](bool chinese, const QString&) {
        CMiniOeFrame* mini = OpenFromMenu();
        ASSERT_NE(mini, nullptr);
        // The two fields may be of different classes; the casts give the list one type to hold.
        for (CWnd* field :
             {static_cast<CWnd*>(&mini->View()->QtyField()), static_cast<CWnd*>(&mini->View()->SymbolField())}) {
            const QFont font = field->GetWidget()->font();
            // 14 * 96 / 72 is 18.67, rounded to 19.
            EXPECT_EQ(font.pixelSize(), 19); // 14 points at 96 pixels an inch
            EXPECT_TRUE(font.bold());
            // Makes sure the size and weight are not simply those the program uses anyway.
            EXPECT_NE(font, programs);
        }
        mini->View()->SymbolField().SetWindowText(QStringLiteral("IBM"));
        mini->View()->QtyField().SetWindowText(QStringLiteral("100"));
        FormWindowTest::Shoot(mini->GetMainWindow(), chinese ? QStringLiteral("mini-oe-font-chi.png")
                                                             : QStringLiteral("mini-oe-font-eng.png"));
        mini->CloseWithoutSaving();
        PumpEvents(20);
    });
}

// The window menu of a Chinese start, with its submenus: no English word in it.
TEST_F(MiniOeFrameTest, TheWindowMenuInChinese)
{
    // The language has to be loaded before the window opens, since that is when its texts are
    // made.
    ASSERT_TRUE(LoadTestLanguage(true));
    CMiniOeFrame* mini = OpenFromMenu();
    ASSERT_NE(mini, nullptr);
    QWidget* form = mini->View()->GetWidget();
    const QPoint press(4, 40);
    const QStringList menu = FormWindowTest::PopupItems(
        [&] {
            // Press and release at the same point are a click, which opens the menu; with some
            // pixels between them it would be a drag.
            for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
                const QPoint global = form->mapToGlobal(press);
                QCursor::setPos(global);
                QMouseEvent e(type, QPointF(press), QPointF(global), Qt::RightButton,
                              type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::RightButton, Qt::NoModifier);
                QApplication::sendEvent(form, &e);
            }
        },
        QStringLiteral("mini-oe-menu-chi.png"));
    // The loop below would pass on an empty list without having looked at a single entry.
    ASSERT_FALSE(menu.isEmpty());
    // Key names ("Tab 切换窗口": the window is in the Ctrl+Tab round) are the keyboard's.
    static const QRegularExpression english(QStringLiteral("\\b(?!(?:Tab|Ctrl|Shift|Alt)\\b)[A-Za-z]{2,}"));
    // The pattern finds words of two or more Latin letters except Tab, Ctrl, Shift and Alt as
    // whole words. A single letter, such as a shortcut's, passes.
    for (const QString& item : menu)
        EXPECT_FALSE(english.match(item).hasMatch()) << item.toStdString();
    mini->CloseWithoutSaving();
    PumpEvents(20);
    // English again, as the language holds for the program and later tests compare English texts.
    ASSERT_TRUE(LoadTestLanguage(false));
}

// Started in either language, the form shows its default price word in it (the send check puts it
// into an empty price box) and its DefPrices key keeps the language-free words: a key that an English
// start wrote reads as the Chinese price words (the flat side stays its code), and writes back as it was.
TEST_F(MiniOeFrameTest, TheWindowInEnglishAndChinese)
{
    // The account is added once, before the loop, so that ValidateForm gets past the account check
    // in both languages.
    AddAccount(QStringLiteral("ACC1"));
    // Written in the form PricesText gives, with the blank before each word and six decimals,
    // since it is compared with its output character by character.
    const QString englishKey = QStringLiteral(" Long, (Ask), (Bid),0.000000,0.000000");
    for (const bool chinese : {false, true}) {
        // Sets the language as at a start, so defaults are made in it; switching an open window
        // would test something else.
        ASSERT_TRUE(FormWindowTest::StartInLanguage(chinese, settings));
        CMiniOeFrame* mini = OpenFromMenu();
        ASSERT_NE(mini, nullptr);
        CMiniOeView* view = mini->View();
        // The settings' flat side, shown as 多头 in Chinese, opens a buy.
        EXPECT_EQ(view->Defaults().ChooseSide(0, {}, false).side, QStringLiteral("B"));
        // Lets the form fill an empty price from the side's default; with the price emptied below,
        // ValidateForm has to do so.
        view->Defaults().m_PriceDef = true;
        view->SideField().SetWindowText(QStringLiteral("B"));
        view->SymbolField().SetWindowText(QStringLiteral("IBM"));
        view->QtyField().SetWindowText(QStringLiteral("100"));
        view->AccountField().SetWindowText(QStringLiteral("ACC1"));
        view->DestField().SetWindowText(QStringLiteral("NSDQ"));
        view->PriceField().SetWindowText(QString());
        // True means every check passed, so no box came up. It has also changed the form: the
        // price now holds the word for side B.
        EXPECT_TRUE(view->ValidateForm());
        EXPECT_EQ(view->PriceField().GetWindowText(), chinese ? QString::fromUtf8("(卖价)") : QStringLiteral("(Ask)"));
        // The English words are turned into the window's language while they are read, and back
        // again by PricesText. The flat side is a code and stays "Long" both ways.
        view->Defaults().ReadPricesText(englishKey);
        EXPECT_EQ(view->Defaults().m_BuyPrice, chinese ? QString::fromUtf8("(卖价)") : QStringLiteral("(Ask)"));
        EXPECT_EQ(view->Defaults().m_FlatPrice, QStringLiteral("Long"));
        EXPECT_EQ(view->Defaults().PricesText(), englishKey);
        // Gives the form time to lay itself out and paint before it is grabbed.
        PumpEvents(50);
        const QImage shot = mini->GetMainWindow()->grab().toImage();
        // Only tells that a real window was grabbed; how it looks is for the saved pictures.
        EXPECT_GT(shot.width(), 150);
#if ORVIX_PICTURES
        // Pictures are written only when the variable names a folder; unset or empty, the test
        // does without them.
        if (const QByteArray dir = qgetenv("ORVIX_SCREENSHOT_DIR"); !dir.isEmpty())
            shot.save(QDir(QString::fromLocal8Bit(dir))
                          .filePath(chinese ? QStringLiteral("mini-oe-chi.png") : QStringLiteral("mini-oe-eng.png")));
        // The unskinned build's window beside it, on the platform's palette.
        if (const QByteArray dir = qgetenv("ORVIX_SCREENSHOT_DIR"); !dir.isEmpty()) {
            // Lasts to the end of this block, so the window opened next is unskinned and the
            // following pass is standard again.
            PictureBuild unskinned(true);
            CMiniOeFrame* light = OpenFromMenu();
            ASSERT_NE(light, nullptr);
            light->View()->SideField().SetWindowText(QStringLiteral("B"));
            light->View()->SymbolField().SetWindowText(QStringLiteral("IBM"));
            light->View()->QtyField().SetWindowText(QStringLiteral("100"));
            light->View()->AccountField().SetWindowText(QStringLiteral("ACC1"));
            light->View()->DestField().SetWindowText(QStringLiteral("NSDQ"));
            PumpEvents(50);
            light->GetMainWindow()->grab().save(QDir(QString::fromLocal8Bit(dir))
                                                    .filePath(chinese ? QStringLiteral("mini-oe-unskinned-chi.png")
                                                                      : QStringLiteral("mini-oe-unskinned-eng.png")));
            // Closed before the outer window and before the block ends, so it is gone when the
            // build is switched back.
            light->CloseWithoutSaving();
            PumpEvents(20);
        }
#endif
        mini->CloseWithoutSaving();
        PumpEvents(20);
    }
    // Back to an English start for the tests that follow, whichever language the loop ended in.
    ASSERT_TRUE(FormWindowTest::StartInLanguage(false, settings));
}

} // namespace
