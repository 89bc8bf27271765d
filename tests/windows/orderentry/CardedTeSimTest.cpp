// The Carded Trade Entry window against orvix-sim: a trade keyed in by keyboard and keypad books at
// the sim; the checks refuse with their texts; a station without the right cannot open it and the
// sim refuses a carded trade from it; without a connection nothing is lost; the list editor and the
// defaults dialog; the window's section saved and reopened; pictures in English and Chinese.
#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMenu>
#include <QStyle>
#include <QComboBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include "app/frames/ModalDialog.h"
#include "app/settings/SettingsStore.h"
#include "app/shell/BaseApp.h"
#include "app/shell/MainFrame.h"
#include "common/AppTestUtil.h"
#include "common/SharedPictures.h"
#include "common/SimBroker.h"
#include "common/TestWait.h"
#include "common/WindowFrames.h"
#include "common/WindowSettingsRestore.h"
#include "tests/windows/orderentry/FormWindowTestUtil.h"
#include "core/cache/BaseCache.h"
#include "core/cache/QuoteInfo.h"
#include "core/global/Global.h"
#include "platform/IniFile.h"
#include "platform/KeyState.h"
#include "platform/VirtualKeys.h"
#include "platform/ResourceIds.h"
#include "platformgui/CheckListBox.h"
#include "platformgui/Menu.h"
#include "protocol/orders/TradeUpdateMsgs.h"
#include "protocol/records/TradeMaintMsgs.h"
#include "windows/orderentry/CardedTeDialogs.h"
#include "windows/orderentry/CardedTeFrame.h"
#include "windows/orderentry/CardedTeIds.h"
#include "windows/orderentry/CardedTeLists.h"
#include "windows/orderentry/CardedTeView.h"
#include "windows/orderentry/OrderEntryFamily.h"

namespace {

using namespace FormWindowTest;
using namespace CardedTeIds;

// Runs the real window inside the test process against a simulated broker, and checks both what
// the form shows and what comes back from the server. A test calls Start(), gives up if the start
// was skipped, opens a window, works it by key events, commands or direct calls, and uses WaitFor
// for whatever the server answers, because booking, quotes and refusals arrive through the event
// loop. Settings, cache, station rights and the desktop file are shared through Global(), and the
// two list files lie in the working folder, so tests set or clear what they depend on before
// opening the window. Message boxes and dialogs block their caller, so the steps that answer them
// are queued beforehand.
class CardedTeSim : public SimAppTest {
protected:
    // The words are handed to the sim; leaving out "carded" gives a station without the right. An
    // ASSERT that fails in here returns from this function alone, and so does a skip, so a caller
    // wraps the call in ASSERT_NO_FATAL_FAILURE and then tests IsSkipped() before it goes on.
    void Start(const QByteArray& words = "accounts=DEMO1,DEMO2 carded")
    {
        RegisterOrderEntryFamily(app);
        // The cache test waits for the very price served earlier to come back, which needs prices
        // that do not move between two requests.
        ASSERT_NO_FATAL_FAILURE(StartDemo(words, {"--quote-rate", "0"}));
        if (IsSkipped()) return;
        // Any words passed in must name DEMO2, or this wait runs out and the test fails. The
        // accounts have to be in the cache before Fill() can pick one in the account box.
        ASSERT_TRUE(WaitFor([] { return Global().GetCache().FindAccount(u"DEMO2") != nullptr; }, 10000));
        ASSERT_TRUE(WaitFor([] { return Global().GetCache().Lists().m_tradeListComplete[0]; }, 10000));
        ASSERT_TRUE(WaitStartedUp()); // the start-up completes before the window opens
    }
    // Gives the last open window, which is not proof that a new one was made: null means that none
    // is open, but if opening failed beside an older window the older one would come back. Tests
    // that open two therefore compare the pointers.
    static CCardedTeFrame* Open()
    {
        Global().OpenCardedTradeEntry();
        return Last();
    }
    // Start(), then the window opened: null when the start was skipped or a step failed, the failure
    // recorded.
    CCardedTeFrame* StartAndOpenForm() { return StartAndOpen([&] { Start(); }, [] { return Open(); }); }
    static CCardedTeFrame* Last() { return LastOpenFrame<CCardedTeFrame>(); }
    static int OpenCount() { return OpenFrameCount<CCardedTeFrame>(); }
    // A complete form: bought 300 GE at 12.5 for DEMO1, contra GS/MS, acronym ABC.
    static void Fill(CCardedTeView* view)
    {
        // True is bought, shown as BOT in English and sent as 'B'; false is sold and sent as 'S'.
        view->SetSide(true);
        view->QtyField().SetWindowText(QStringLiteral("300"));
        view->SymbolBox().SetWindowText(QStringLiteral("GE"));
        view->PriceField().SetWindowText(QStringLiteral("12.5"));
        view->ContraBox().SetWindowText(QStringLiteral("GS/MS"));
        view->AcronymBox().SetWindowText(QStringLiteral("ABC"));
        // FindStringExact gives -1 for an account that is not in the box, and SetCurSel(-1)
        // selects nothing, so the form would then be refused with "Please enter an account".
        view->AccountBox().SetCurSel(view->AccountBox().FindStringExact(-1, QStringLiteral("DEMO1")));
    }
    // Keeps lists saved by one test, such as the GSCO and MSCO of the editor test, from filling
    // the boxes of the next. Removing a file that does not exist merely returns false, so a first
    // run needs no special case.
    void SetUp() override
    {
        SimAppTest::SetUp();
        // The list files are the working folder's: the test's own.
        for (auto kind : {CardedTeLists::Symbols, CardedTeLists::Contras})
            QFile::remove(CardedTeLists::FileOf(kind));
    }
};

TEST_F(CardedTeSim, ATradeKeyedInByKeyboardAndKeypadBooksAtTheSim)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    if (IsSkipped()) return;
    // Written before the window opens, since the view fills its boxes from the file at that point.
    // Both entries go to the drop-down box, but the list box takes those with a 1, so index 0 of
    // the list box is GE further down.
    ASSERT_TRUE(CardedTeLists::Write(CardedTeLists::FileOf(CardedTeLists::Symbols), {{"GE", 1}, {"IBM", 0}}));
    CCardedTeFrame* w = Open();
    ASSERT_NE(w, nullptr);
    CCardedTeView* view = w->View();
    EXPECT_EQ(view->SymbolBox().GetCount(), 2);
    EXPECT_EQ(view->SymbolList().GetCount(), 1) << "only the checked entry";

    // Side by its button from the keyboard, quantity on the keypad, symbol from the list box.
    view->GetDlgItem(IdcCteBot)->SetFocus();
    // Space presses the focused button, so this goes through the keyboard path and not through a
    // command sent to the view.
    Key(view->GetDlgItem(IdcCteBot)->GetWidget(), Qt::Key_Space, QStringLiteral(" "));
    EXPECT_EQ(view->SideField().GetWindowText(), "BOT");
    EXPECT_EQ(view->SideBack(), RGB(0, 0, 255));
    view->QtyField().SetWindowText(QString());
    // Traced from an empty field: 0 is ignored, 2 gives 2, 00 gives 200, 5 gives 2005, Back takes
    // the 5 off again to 200, and 000 gives 200000.
    for (UINT id : {IdcCteQtyKey0, IdcCteQtyKey2, IdcCteQtyKey00, IdcCteQtyKey5, IdcCteQtyBack, IdcCteQtyKey000})
        view->SendMessage(WM_COMMAND, id, 0);
    EXPECT_EQ(view->QtyField().GetWindowText(), "200000") << "0 on an empty quantity does nothing";
    view->SendMessage(WM_COMMAND, IdcCteQtyClear, 0);
    view->QtyField().SetFocus();
    Type(view->QtyField().GetWidget(), QStringLiteral("250"));
    view->SymbolList().SetCurSel(0);
    // Selecting a row from code sends no notification, unlike a click, so the test sends it: the
    // control's id in the low word, the notification code in the high word.
    view->SendMessage(WM_COMMAND, MAKEWPARAM(IdcCteSymbolList, LBN_SELCHANGE),
                      LPARAM(view->SymbolList().GetSafeHwnd()));
    EXPECT_EQ(view->SymbolBox().GetWindowText(), "GE");
    EXPECT_EQ(view->CurrentSymbol(), "GE");
    // Its quote fills the price.
    ASSERT_TRUE(WaitFor([&] { return !view->PriceField().GetWindowText().isEmpty(); }, 10000))
        << broker.sim.StdErr().constData();
    view->PriceField().SetFocus();
    // The quote has already put a price in the field. Ctrl+A selects it, so that the typed 12.5
    // replaces the price and is not added to it.
    Key(view->PriceField().GetWidget(), Qt::Key_A, QStringLiteral("a"), Qt::ControlModifier);
    Type(view->PriceField().GetWidget(), QStringLiteral("12.5"));
    view->ContraBox().SetWindowText(QStringLiteral("GS/MS"));
    view->AcronymBox().SetWindowText(QStringLiteral("ABC"));
    view->AccountBox().SetCurSel(view->AccountBox().FindStringExact(-1, QStringLiteral("DEMO1")));
    // Moving the window just before the send makes the position checks below prove that the popup
    // is placed from where the Send button is now, not from where it was when the window opened.
    w->GetMainWindow()->move(w->GetMainWindow()->pos() + QPoint(60, 40));
    PumpEvents(20);
    // Ctrl+Return sends even with m_EnterXmit off, so this test has no need to set the key
    // settings.
    Key(view->PriceField().GetWidget(), Qt::Key_Return, QStringLiteral("\r"), Qt::ControlModifier);
    // "Trade Request Sent" shows at once, its right edge 4 pixels left of Send, 4 below its top.
    const QRect send = view->GetDlgItem(IdcCteSend)->GetWindowRect();
    const QWidget* sent = view->SentPopup().GetWidget();
    EXPECT_TRUE(sent->isVisible());
    EXPECT_EQ(view->SentPopup().GetWindowText(), "Trade Request Sent");
    // The sum of x and width is the first pixel past the popup, not its last one as QRect::right()
    // would give. With Send at left 500 and top 300, the popup ends at 496 and starts at y 304.
    EXPECT_EQ(sent->x() + sent->width(), send.left() - 4);
    EXPECT_EQ(sent->y(), send.top() + 4);

    ASSERT_TRUE(WaitFor([] { return FindTrade(QStringLiteral("GE")) != nullptr; }, 10000))
        << broker.sim.StdErr().constData();
    const CTradeUpdateItem* trade = FindTrade(QStringLiteral("GE"));
    EXPECT_EQ(trade->m_Acct, "DEMO1");
    EXPECT_EQ(trade->m_Side, 'B');
    EXPECT_EQ(trade->m_Qty, 250);
    EXPECT_DOUBLE_EQ(trade->m_ExecPrice, 12.5);
    // The form's GS/MS reaches the trade in the four-part form made by BuildContraText, each side
    // of the slash given twice.
    EXPECT_EQ(trade->m_Contra, "GS,GS,MS,MS");
    EXPECT_EQ(trade->m_Acronym, "ABC");
    // Masked before comparing, so both bits must be set while other flags on the booked trade do
    // not matter. The request carries the same 0x1800 in m_Flags.
    EXPECT_EQ(trade->m_TradeFlags & 0x1800, 0x1800);
    EXPECT_EQ(trade->m_Source, 'T');
    // The form shows the defaults again; the acronym heads the history, once.
    EXPECT_TRUE(view->SideField().GetWindowText().isEmpty());
    EXPECT_TRUE(view->PriceField().GetWindowText().isEmpty());
    EXPECT_EQ(view->AcronymBox().GetLBText(0), "ABC");
    EXPECT_EQ(view->AcronymBox().GetCount(), 1);
    EXPECT_EQ(w->m_rejections, 0);
    // One quote at a time: a new symbol lets the old one go.
    EXPECT_FALSE(w->RegisteredQuoteKeys({QStringLiteral("GE")}).isEmpty());
    // GE's quote is still registered although the send has cleared the form; choosing another
    // symbol is what releases it. The text is set from code, so OnSymbolChanged is called by hand,
    // and the release is waited for.
    view->SymbolBox().SetWindowText(QStringLiteral("IBM"));
    view->OnSymbolChanged();
    EXPECT_TRUE(WaitFor([&] { return w->RegisteredQuoteKeys({QStringLiteral("GE")}).isEmpty(); }, 10000));
    w->CloseWithoutSaving();
    PumpEvents(20);
}

TEST_F(CardedTeSim, AQuoteAnsweredFromTheCacheIsAskedOfTheServerAgain)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    if (IsSkipped()) return;
    const auto choose = [](CCardedTeView* view, const QString& symbol) {
        view->SymbolBox().SetWindowText(symbol);
        view->OnSymbolChanged();
    };
    CCardedTeFrame* first = Open();
    ASSERT_NE(first, nullptr);
    choose(first->View(), QStringLiteral("IBM"));
    ASSERT_TRUE(WaitFor([&] { return !first->View()->PriceField().GetWindowText().isEmpty(); }, 10000))
        << broker.sim.StdErr().constData();
    const QString served = first->View()->PriceField().GetWindowText();
    // Lets answers still under way for the first window arrive now. One that came after the record
    // is altered below would put the served price back, and the second window would have nothing
    // stale to show.
    PumpEvents(100);

    // The cache's record goes stale; a second window choosing the symbol is answered from it at
    // once, then from the server.
    CQuoteInfo* cached = Global().GetCache().FindQuoteInfo(u"IBM", u'\0');
    ASSERT_NE(cached, nullptr);
    // Moves the cached price well away from the served one, so that the text in the second window
    // tells which of the two sources answered.
    cached->m_LastPrice += 50;
    cached->m_ValidFlags[0] |= 0x01;
    cached->m_ValidFlags[1] |= 0x02;
    CCardedTeFrame* second = Open();
    ASSERT_NE(second, nullptr);
    ASSERT_NE(second, first);
    CCardedTeView* view = second->View();
    choose(view, QStringLiteral("IBM"));
    // No events are run between the choice and this check, so the price cannot have come from the
    // server. A WaitFor here would hide a cache answer that came late or not at all.
    ASSERT_FALSE(view->PriceField().GetWindowText().isEmpty()) << "the cache's answer comes at once";
    EXPECT_NE(view->PriceField().GetWindowText(), served);
    EXPECT_TRUE(WaitFor([&] { return view->PriceField().GetWindowText() == served; }, 10000))
        << view->PriceField().GetWindowText().toStdString();
    // Once a symbol: the server's answer asks nothing more.
    PumpEvents(200);
    // Compared again after more events, because a second round of asking and answering could
    // change the price after it had first matched.
    EXPECT_EQ(view->PriceField().GetWindowText(), served);
    second->CloseWithoutSaving();
    first->CloseWithoutSaving();
    PumpEvents(20);
}

TEST_F(CardedTeSim, ReturnSendsByTheOrderEntryKeySettings)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    if (IsSkipped()) return;
    CSettingsStore& settings = *Global().GetSettingsStore();
    // Holds the values from before the changes below and puts them back when the test leaves, also
    // through a failed ASSERT. The settings belong to the whole process, so later tests would
    // otherwise run with these.
    const RestoreOnExit restore(settings.m_EnterXmit, settings.m_EnterXmitSymbol);
    settings.m_EnterXmit = true;
    settings.m_EnterXmitSymbol = true;
    CCardedTeFrame* w = Open();
    ASSERT_NE(w, nullptr);
    CCardedTeView* view = w->View();
    Fill(view);
    // In the symbol field Return does not send; in the price field it does.
    Key(view->SymbolBox().GetEditWnd()->GetWidget(), Qt::Key_Return, QStringLiteral("\r"));
    // A send clears the form, so a side that still reads BOT shows that Return sent nothing. The
    // same sign is used after m_EnterXmit is turned off.
    EXPECT_EQ(view->SideField().GetWindowText(), "BOT");
    Key(view->PriceField().GetWidget(), Qt::Key_Return, QStringLiteral("\r"));
    ASSERT_TRUE(WaitFor([] { return FindTrade(QStringLiteral("GE")) != nullptr; }, 10000))
        << broker.sim.StdErr().constData();
    EXPECT_TRUE(view->SideField().GetWindowText().isEmpty());
    // Without EnterXmit only Ctrl+Return sends.
    settings.m_EnterXmit = false;
    Fill(view);
    // The GE trade is already booked and would satisfy the wait at once, so the second trade needs
    // a symbol of its own.
    view->SymbolBox().SetWindowText(QStringLiteral("F"));
    Key(view->PriceField().GetWidget(), Qt::Key_Return, QStringLiteral("\r"));
    EXPECT_EQ(view->SideField().GetWindowText(), "BOT");
    Key(view->PriceField().GetWidget(), Qt::Key_Return, QStringLiteral("\r"), Qt::ControlModifier);
    EXPECT_TRUE(WaitFor([] { return FindTrade(QStringLiteral("F")) != nullptr; }, 10000));
    w->CloseWithoutSaving();
    PumpEvents(20);
}

TEST_F(CardedTeSim, ChecksRefuseWithTheirTextsAndNothingIsLostWithoutAConnection)
{
    CCardedTeFrame* w = StartAndOpenForm();
    if (!w) return;
    CCardedTeView* view = w->View();
    // A case spoils one field of a form that Fill() has just completed, so the text that comes up
    // can have one cause alone. The tiny price is above zero and must still be refused, so a plain
    // comparison with 0 would not be enough.
    const struct {
        const char* what;
        std::function<void()> change;
        const char* text;
        CWnd* focus; // the field named
    } cases[] = {
        {"no side", [&] { view->SideField().SetWindowText(QString()); }, "Please select a side", &view->SideField()},
        {"quantity 0", [&] { view->QtyField().SetWindowText(QStringLiteral("0")); }, "Please enter a quantity",
         &view->QtyField()},
        {"quantity of letters", [&] { view->QtyField().SetWindowText(QStringLiteral("abc")); },
         "Please enter a quantity", &view->QtyField()},
        {"no symbol", [&] { view->SymbolBox().SetWindowText(QStringLiteral("  ")); }, "Please enter a symbol",
         &view->SymbolBox()},
        {"price 0", [&] { view->PriceField().SetWindowText(QStringLiteral("0")); }, "Please enter a price",
         &view->PriceField()},
        {"tiny price", [&] { view->PriceField().SetWindowText(QStringLiteral("0.00000000001")); },
         "Please enter a price", &view->PriceField()},
        {"no account", [&] { view->AccountBox().SetCurSel(-1); }, "Please enter an account", &view->AccountBox()},
    };
    QWidget* window = w->GetWidget()->window();
    for (const auto& c : cases) {
        Fill(view);
        c.change();
        // Parks the focus on a button that is in none of the cases. Without this, the focus could
        // already be in the expected field, and the check would pass without the refusal having
        // moved it.
        view->GetDlgItem(IdcCteClear)->SetFocus();
        EXPECT_EQ(BoxOf([&] { view->SendTrade(); }), QString::fromUtf8(c.text)) << c.what;
        // Asked of the window and not of the application, so the answer does not depend on the
        // window being active on the desktop. In a combo box the focus can sit in an inner edit
        // field, which is why a descendant of the named control counts too.
        QWidget* focus = window->focusWidget();
        EXPECT_TRUE(focus && (focus == c.focus->GetWidget() || c.focus->GetWidget()->isAncestorOf(focus))) << c.what;
    }
    // Digits followed by letters are read up to the first letter.
    Fill(view);
    view->QtyField().SetWindowText(QStringLiteral("300xy"));
    EXPECT_TRUE(view->CheckForm());
    // A fraction is read as a price.
    Fill(view);
    // Whole number, space and fraction add up: 12 and 1/2 give 12.5.
    view->PriceField().SetWindowText(QStringLiteral("12 1/2"));
    CTradeMaintRqstMsg rqst;
    ASSERT_TRUE(view->CheckForm());
    // Fills a message of the test's own without SendTrade(), so the fields can be read as they
    // would go out, before a server turns them into a trade.
    view->BuildRequest(rqst);
    EXPECT_DOUBLE_EQ(rqst.m_ExecPrice, 12.5);
    EXPECT_EQ(rqst.m_Action, 'A');
    EXPECT_EQ(rqst.m_PriceType, 5);
    EXPECT_EQ(rqst.m_Tif, 'D');
    EXPECT_EQ(rqst.m_Flags, 0x1800);
    EXPECT_EQ(rqst.m_Instrument, 'E');

    // The data server gone: the trader is told and the form keeps the trade.
    broker.sim.Stop();
    // Stopping the sim does not close the socket on this side at once. Until the application has
    // seen the loss, SendTrade() could still take the connection for a live one.
    ASSERT_TRUE(WaitFor([] { return !CDataSocket::IsLive(Global().GetDataSocket()); }, 10000));
    Fill(view);
    EXPECT_EQ(BoxOf([&] { view->SendTrade(); }), "Not connected to the data server: the trade was not sent.");
    EXPECT_EQ(view->QtyField().GetWindowText(), "300");
    EXPECT_EQ(view->SideField().GetWindowText(), "BOT");
    w->CloseWithoutSaving();
    PumpEvents(20);
}

// The numeric keypad's digits type the quantity from any field, as in the other order windows.
TEST_F(CardedTeSim, KeypadDigitsTypeTheQuantityByTheOrderEntrySettings)
{
    CCardedTeFrame* w = StartAndOpenForm();
    if (!w) return;
    CCardedTeView* view = w->View();
    CSettingsStore& settings = *Global().GetSettingsStore();
    const RestoreOnExit restore(settings.m_NumPadQty, settings.m_QuickOeQty, settings.m_ExactQty,
                                settings.m_ShiftThousands);
    settings.m_NumPadQty = true;
    settings.m_ShiftThousands = true;
    // The quantity starts at 2 in every case, which tells replacing from appending: a plain 5
    // leaves 5 and not 25, while Ctrl with exact quantities turns 2 into 27. In the quick cases
    // the expected text comes from KeypadQtyText, so it follows the configured quantities.
    const struct {
        const char* what;
        bool quick, exact;
        int heldKey; // 0: none
        Qt::Key key;
        QString qty;
    } cases[] = {
        {"the digit itself, the field focused", false, false, 0, Qt::Key_5, QStringLiteral("5")},
        {"the keypad quantity of the digit", true, false, 0, Qt::Key_3, Global().KeypadQtyText(3, false)},
        {"0 stands for 10", true, false, 0, Qt::Key_0, Global().KeypadQtyText(10, false)},
        {"thousands with Shift", true, false, VK_SHIFT, Qt::Key_2, Global().KeypadQtyText(2, true)},
        {"Ctrl appends an exact quantity", true, true, VK_CONTROL, Qt::Key_7, QStringLiteral("27")},
    };
    QWidget* window = w->GetWidget()->window();
    for (const auto& c : cases) {
        settings.m_QuickOeQty = c.quick;
        settings.m_ExactQty = c.exact;
        view->QtyField().SetWindowText(QStringLiteral("2"));
        view->PriceField().SetWindowText(QStringLiteral("25.5"));
        view->PriceField().SetFocus();
        // KeypadModifier is what marks the digit as one from the numeric keypad; the same key code
        // without it is the digit of the main row.
        Qt::KeyboardModifiers modifiers = Qt::KeypadModifier;
        if (c.heldKey == VK_SHIFT) modifiers |= Qt::ShiftModifier;
        if (c.heldKey == VK_CONTROL) modifiers |= Qt::ControlModifier;
        // A held Shift or Ctrl is given twice, in the event's modifiers and in the application's
        // own key state, so that both ways of asking agree. It is released right after the key, or
        // the next case would start with it still down.
        if (c.heldKey) Keys::SetKeyDown(c.heldKey, true);
        // The text is worked out from the key code: Key_7 less Key_0 is 7, which added to the
        // character 0 gives "7".
        Key(view->PriceField().GetWidget(), c.key, QString(QChar(char16_t(u'0' + (c.key - Qt::Key_0)))), modifiers);
        Keys::ReleaseAllKeys();
        EXPECT_EQ(view->QtyField().GetWindowText(), c.qty) << c.what;
        // The digit was typed with the focus in the price field, so this shows that it was taken
        // for the quantity and did not land in the price as well.
        EXPECT_EQ(view->PriceField().GetWindowText(), QStringLiteral("25.5")) << c.what;
        if (!c.quick) {
            EXPECT_EQ(window->focusWidget(), view->QtyField().GetWidget()) << c.what;
        }
    }
    w->CloseWithoutSaving();
    PumpEvents(20);
}

// The account list drops down as wide as its widest account; minimising keeps the normal placement
// for the next window too.
TEST_F(CardedTeSim, TheAccountListFitsItsAccountsAndMinimisingKeepsThePlacement)
{
    ASSERT_NO_FATAL_FAILURE(Start("accounts=DEMO1,DEMO2,WIDEACCOUNTNUMBER00001 carded"));
    if (IsSkipped()) return;
    // Start() waits for DEMO2 alone, so the wide account needs a wait of its own before the window
    // opens.
    ASSERT_TRUE(WaitFor([] { return Global().GetCache().FindAccount(u"WIDEACCOUNTNUMBER00001") != nullptr; }, 10000));
    CCardedTeFrame* w = Open();
    ASSERT_NE(w, nullptr);
    CComboBox& account = w->View()->AccountBox();
    QComboBox* box = account.GetComboBox();
    ASSERT_NE(box, nullptr);
    // The room for a scroll bar is added to the text, as a bar in the dropped list would otherwise
    // cover the end of the widest account.
    EXPECT_GE(account.GetDroppedWidth(), box->fontMetrics().horizontalAdvance(QStringLiteral("WIDEACCOUNTNUMBER00001")) +
                                              box->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, box));

    w->GetMainWindow()->move(150, 80);
    PumpEvents(20);
    const QString desktop = Global().m_desktopFile;
    // Emptied first, so that finding the placement here afterwards proves that minimising wrote it
    // and that it is no leftover from an earlier window.
    Ini::WriteString(QStringLiteral("CardedTe-0"), QStringLiteral("WindowPos"), QString(), desktop);
    w->SendMessage(WM_SYSCOMMAND, SC_MINIMIZE, 0);
    PumpEvents(20);
    const QString own = Ini::ReadString(w->m_strSection, QStringLiteral("WindowPos"), {}, desktop);
    EXPECT_FALSE(own.isEmpty());
    EXPECT_EQ(Ini::ReadString(QStringLiteral("CardedTe-0"), QStringLiteral("WindowPos"), {}, desktop), own);
    w->CloseWithoutSaving();
    PumpEvents(20);
}

// The trader's close leaves the window's defaults, history and place to the next window, but not its
// own keys; a second window opened beside an open one does not cover it.
TEST_F(CardedTeSim, ClosingLeavesTheDefaultsToTheNextWindowWhichASecondDoesNotCover)
{
    CCardedTeFrame* w = StartAndOpenForm();
    if (!w) return;
    const QString desktop = Global().m_desktopFile;
    // Differs from the 300 that Fill() types, so the next window shows whether it took the default
    // (700) or the last quantity entered.
    w->View()->m_defaults[CCardedTeView::DefQty] = QStringLiteral("700");
    Fill(w->View());
    w->View()->SendTrade();
    ASSERT_TRUE(WaitFor([] { return FindTrade(QStringLiteral("GE")) != nullptr; }, 10000));
    // Turned on so that there is a value that could leak: the Topmost key must still be empty in
    // the shared section after the close.
    w->m_bTopmost = true;
    w->GetMainWindow()->move(170, 90);
    PumpEvents(20);
    // Read back after the events have run, not assumed to be 170, 90, because the window system
    // may have the last word on where a window goes.
    const QPoint place = w->GetMainWindow()->pos();
    w->SendMessage(WM_CLOSE);
    PumpEvents(20);
    const QString section = QStringLiteral("CardedTe-0");
    EXPECT_EQ(Ini::ReadString(section, QStringLiteral("DefQty"), {}, desktop), "700");
    // The history is stored as one text with a comma after each acronym, the last one included.
    EXPECT_EQ(Ini::ReadString(section, QStringLiteral("Acronym"), {}, desktop), "ABC,");
    EXPECT_FALSE(Ini::ReadString(section, QStringLiteral("WindowPos"), {}, desktop).isEmpty());
    for (const char* key : {"Tabstop", "Topmost", "SnapParent", "SnapGroup", "SnapSide"})
        EXPECT_TRUE(Ini::ReadString(section, QString::fromLatin1(key), {}, desktop).isEmpty()) << key;

    CCardedTeFrame* first = Open();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->View()->QtyField().GetWindowText(), "700");
    EXPECT_EQ(first->View()->AcronymBox().GetLBText(0), "ABC");
    EXPECT_EQ(first->GetMainWindow()->pos(), place);
    CCardedTeFrame* second = Open();
    ASSERT_NE(second, nullptr);
    ASSERT_NE(second, first);
    EXPECT_NE(second->GetMainWindow()->pos(), place);
    second->CloseWithoutSaving();
    first->CloseWithoutSaving();
    PumpEvents(20);
}

TEST_F(CardedTeSim, StationsWithoutTheRightCannotOpenItAndTheSimRefusesTheirTrades)
{
    ASSERT_NO_FATAL_FAILURE(Start("accounts=DEMO1,DEMO2"));
    if (IsSkipped()) return;
    EXPECT_EQ(Global().m_stationCfg.m_features[0] & (1u << 18), 0u);
    EXPECT_EQ(Open(), nullptr);
    // The menu command is a second way in besides OpenCardedTradeEntry(), and it must be barred as
    // well.
    frame->SendMessage(WM_COMMAND, ID_WND_CARDED_TRADE_ENTRY, 0);
    EXPECT_EQ(OpenCount(), 0);
    // Opened all the same (the right given here only), its trade is refused by the server and told.
    Global().m_stationCfg.m_features[0] |= 1u << 18;
    // Setting the bit in this process is enough to open the window, but the sim still knows the
    // station as one without the right, so the refusal that follows is the server's.
    frame->SendMessage(WM_COMMAND, ID_WND_CARDED_TRADE_ENTRY, 0);
    CCardedTeFrame* w = Last();
    ASSERT_NE(w, nullptr);
    Fill(w->View());
    w->View()->SendTrade();
    EXPECT_TRUE(WaitFor([&] { return w->m_rejections == 1; }, 10000)) << broker.sim.StdErr().constData();
    // Looked up after the refusal has arrived; before that, a missing trade could simply mean that
    // no answer had come yet.
    EXPECT_EQ(FindTrade(QStringLiteral("GE")), nullptr);
    w->CloseWithoutSaving();
    PumpEvents(20);
}

// The Actions menu's items are enabled as it opens, and one runs: Symbol List... opens its editor.
TEST_F(CardedTeSim, TheActionsMenuIsEnabledAndRuns)
{
    CCardedTeFrame* w = StartAndOpenForm();
    if (!w) return;
    CMenu* bar = w->GetMenu();
    ASSERT_NE(bar, nullptr);
    CMenu* actions = bar->GetSubMenu(0);
    ASSERT_TRUE(actions && actions->GetQMenu());
    // Qt emits this signal just before a menu is shown. Emitting it by hand runs the enabling and
    // ticking without putting a menu on the screen, and it is repeated below because the ticks are
    // brought up to date at that moment.
    emit actions->GetQMenu()->aboutToShow();
    QAction* symbols = nullptr;
    for (QAction* a : actions->GetQMenu()->actions()) {
        if (a->isSeparator()) continue;
        EXPECT_TRUE(a->isEnabled()) << a->text().toStdString();
        // Found by the command id kept on the action, as the text of an item changes with the
        // language.
        if (a->property("orvixCmdId").toUInt() == CmdCteSymbolList) symbols = a;
    }
    ASSERT_NE(symbols, nullptr);
    // The window's switches carry their ticks.
    w->m_bSnapParent = false;
    w->m_bTopmost = true;
    w->m_bTabStop = true;
    emit actions->GetQMenu()->aboutToShow();
    const std::pair<UINT, bool> ticks[] = {{CmdCteSnapParent, false}, {CmdCteTopmost, true}, {CmdCteTabbed, true}};
    for (const auto& [id, ticked] : ticks) {
        QAction* item = nullptr;
        for (QAction* a : actions->GetQMenu()->actions())
            if (a->property("orvixCmdId").toUInt() == id) item = a;
        ASSERT_NE(item, nullptr) << id;
        EXPECT_EQ(item->isChecked(), ticked) << item->text().toStdString();
    }
    w->m_bTopmost = false;
    w->m_bTabStop = false;
    QString title;
    ModalScript script;
    // Queued before the item is triggered, because the dialog runs its own event loop and would
    // otherwise wait for a user. The step keeps the title in a local and cancels, and the title is
    // compared once the dialog has gone.
    script.Then([&](const Modal& m) {
        title = m.widget->windowTitle();
        m.End(IDCANCEL);
    });
    symbols->trigger();
    ASSERT_TRUE(WaitFor([&] { return script.Ran() == 1; }, 5000));
    EXPECT_EQ(title, "Symbol List");
}

TEST_F(CardedTeSim, TheListEditorAndTheDefaultsDialog)
{
    CCardedTeFrame* w = StartAndOpenForm();
    if (!w) return;
    QTemporaryDir dir;
    {
        CCteListDlg dlg(CardedTeLists::Contras, w);
        // Steps are used up in the order in which modal windows appear: first the editor itself,
        // then the box about the duplicate, then the box about the file that cannot be opened.
        ModalScript script;
        bool filled = false; // the first step has run (a step runs after the script counts it)
        script.Then([&](const Modal& m) {
            ASSERT_EQ(m.wnd, &dlg);
            EXPECT_EQ(dlg.GetWindowText(), "Contra List");
            // Entered with blanks around it and read back from the file at the end as GSCO, so the
            // editor trims what is added.
            dlg.SetDlgItemText(IdcCteListEntry, QStringLiteral(" GSCO "));
            dlg.OnAdd();
            dlg.SetDlgItemText(IdcCteListEntry, QStringLiteral("MSCO"));
            dlg.OnAdd();
            dlg.Items().SetCheck(dlg.Items().FindStringExact(-1, QStringLiteral("MSCO")), 1);
            filled = true;
        });
        script.Then([&](const Modal& m) { // a duplicate in another case
            EXPECT_EQ(m.BoxText(), "Item is already on list.");
            m.End(IDOK);
        });
        script.Then([&](const Modal& m) { // a list that cannot be written keeps the dialog open
            EXPECT_EQ(m.BoxText(), QStringLiteral("Unable to open %1.").arg(dlg.m_path));
            m.End(IDOK);
        });
        // Queued before DoModalDialog() blocks, so it runs inside the dialog's event loop. It
        // waits for the first step to finish because the duplicate opens a box of its own, which
        // must meet the second step of the script.
        QTimer::singleShot(0, [&] {
            WaitFor([&] { return dlg.IsCreated() && filled; }, 5000);
            dlg.SetDlgItemText(IdcCteListEntry, QStringLiteral("Gsco"));
            dlg.OnAdd();
            dlg.m_path = dir.filePath(QStringLiteral("no/such/folder.dat"));
            dlg.OnListOk();
            // The failed write must leave the dialog open with its entries, so that the next
            // OnListOk(), with a path that can be written, saves them and ends it with IDOK.
            EXPECT_TRUE(dlg.IsCreated());
            dlg.m_path = CardedTeLists::FileOf(CardedTeLists::Contras);
            dlg.OnListOk();
        });
        EXPECT_EQ(DoModalDialog(dlg), IDOK);
    }
    EXPECT_EQ(CardedTeLists::Read(CardedTeLists::FileOf(CardedTeLists::Contras)),
              (QList<CardedTeLists::Entry>{{"GSCO", 0}, {"MSCO", 1}}));
    // The view filled its boxes before the editor changed the file, so the list is read again.
    // MSCO alone is checked, hence two entries in the drop-down box and one in the list box.
    w->View()->LoadCteList(CardedTeLists::Contras);
    EXPECT_EQ(w->View()->ContraBox().GetCount(), 2);
    EXPECT_EQ(w->View()->ContraList().GetCount(), 1);

    // Defaults: taken on OK, shown at the next Clear.
    ModalScript script;
    script.Then([&](const Modal& m) {
        auto* dlg = dynamic_cast<CCteSettings*>(m.wnd);
        ASSERT_NE(dlg, nullptr);
        dlg->SetDlgItemText(IdcCteSetQty, QStringLiteral("500"));
        dlg->GetDlgItemAs<CComboBox>(IdcCteSetContra)->SetWindowText(QStringLiteral("MSCO"));
        auto* account = dlg->GetDlgItemAs<CComboBox>(IdcCteSetAccount);
        account->SetCurSel(account->FindStringExact(-1, QStringLiteral("DEMO2")));
        dlg->SendMessage(WM_COMMAND, IDOK, 0);
    });
    // Does not return until the script has ended the dialog with OK, so the new defaults can be
    // read on the next line. The form itself takes them when it is cleared.
    w->SendMessage(WM_COMMAND, CmdCteSettings, 0);
    EXPECT_EQ(w->View()->m_defaults[CCardedTeView::DefQty], "500");
    w->View()->ClearForm();
    EXPECT_EQ(w->View()->QtyField().GetWindowText(), "500");
    EXPECT_EQ(w->View()->ContraBox().GetWindowText(), "MSCO");
    EXPECT_EQ(w->View()->AccountBox().GetWindowText(), "DEMO2");
    w->CloseWithoutSaving();
    PumpEvents(20);
}

TEST_F(CardedTeSim, TheSectionIsSavedAndReopenedAndPicturedInBothLanguages)
{
    CCardedTeFrame* w = StartAndOpenForm();
    if (!w) return;
    w->View()->m_defaults[CCardedTeView::DefSym] = QStringLiteral("IBM");
    w->View()->AcronymBox().AddString(QStringLiteral("XYZ"));
    w->m_bTopmost = true;
    w->GetMainWindow()->move(140, 70);
    PumpEvents(20);
    // The number picks the section, here CardedTe-1. Defaults and history are written to
    // CardedTe-0 too, where a newly opened window finds them, while the Topmost switch stays with
    // the window's own section.
    w->SaveStateAndClose(1);
    PumpEvents(20);
    const QString desktop = Global().m_desktopFile;
    for (const char* section : {"CardedTe-1", "CardedTe-0"}) {
        EXPECT_EQ(Ini::ReadString(QString::fromLatin1(section), QStringLiteral("DefSym"), {}, desktop), "IBM")
            << section;
        EXPECT_EQ(Ini::ReadString(QString::fromLatin1(section), QStringLiteral("Acronym"), {}, desktop), "XYZ,")
            << section;
    }
    EXPECT_EQ(Ini::ReadString(QStringLiteral("CardedTe-1"), QStringLiteral("Topmost"), {}, desktop), "1");
    EXPECT_TRUE(Ini::ReadString(QStringLiteral("CardedTe-0"), QStringLiteral("Topmost"), {}, desktop).isEmpty());
    // Starts the numbering of windows afresh, as in a new session, so that the restored window
    // gets CardedTe-1 and reads back what was saved there.
    Global().ResetInstanceCounters();
    Global().RestoreWindowOfType(CCardedTeFrame::WindowType);
    w = Last();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->m_strSection, "CardedTe-1");
    EXPECT_EQ(w->View()->SymbolBox().GetWindowText(), "IBM");
    EXPECT_TRUE(w->m_bTopmost);
    EXPECT_EQ(w->GetMainWindow()->pos(), QPoint(140, 70));
    w->CloseWithoutSaving();
    PumpEvents(20);

    InEachLanguage([&](bool, const QString& lang) {
        w = Open();
        ASSERT_NE(w, nullptr);
        Fill(w->View());
        // The side shown in the language is sent as its letter.
        for (const auto& [bought, letter] : {std::pair{false, 'S'}, std::pair{true, 'B'}}) {
            // The side field shows a word in the current language, so the letter in the request
            // must not be taken from the displayed text; both sides are tried in each language.
            w->View()->SetSide(bought);
            CTradeMaintRqstMsg rqst;
            w->View()->BuildRequest(rqst);
            EXPECT_EQ(rqst.m_Side, letter) << lang.toStdString();
        }
        EXPECT_GT(Shoot(w->GetWidget()->window(), QStringLiteral("carded-te-%1.png").arg(lang)).width(), 400);
#if ORVIX_PICTURES
        // One entry checked and one not, written before the dialog is made, so the picture shows
        // both states.
        ASSERT_TRUE(CardedTeLists::Write(CardedTeLists::FileOf(CardedTeLists::Contras), {{"GSCO", 1}, {"MSCO", 0}}));
        CCteListDlg list(CardedTeLists::Contras, w);
        SaveModalPicture(list, QStringLiteral("carded-te-list-%1").arg(lang));
        CCteSettings defaults(w->m_strSection, w);
        SaveModalPicture(defaults, QStringLiteral("carded-te-settings-%1").arg(lang));
#endif
        w->CloseWithoutSaving();
        PumpEvents(20);
    });
}

} // namespace
