// The Level II window's order ticket by keyboard alone, its side buttons and its checks, and the
// open orders bar fed with order updates.
#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QWidget>
#include <vector>

#include <gtest/gtest.h>

#include "L2TradeTestUtil.h"
#include "windows/leveltwo/L2LevelOneBar.h"
#include "common/TestHooks.h"
#include "platformgui/Menu.h"
#include "windows/leveltwo/L2TradingIds.h"
#include "app/settings/SettingsStore.h"
#include "protocol/orders/OrderUpdateMsgs.h"

namespace {

// Drives the order ticket and the open orders bar of a real window with synthesized keys and
// hand-built order updates, then reads back focus, field texts, row texts and message boxes. The
// base fixture supplies a window on IBM, the account ACC1 and the destinations NSDQ and ARCA. A
// dialog runs inside the call that opens it, so its answer is queued in a ModalScript beforehand,
// and the script's count tells whether it opened. Settings and station rights are shared between
// tests; where a ScopeExit restores them, that also happens when an ASSERT leaves the test early.
class L2TradeTicketTest : public L2TradeWindowTest {
protected:
    // Keys are sent to the top-level widget and not to a named control, so that the focus decides
    // who gets them.
    QWidget* Window() const { return l2->GetWidget()->window(); }
    // Tab until the control has the focus (at most once around the bar).
    bool TabTo(CWnd& control)
    {
        // The bound ends the loop for a control that Tab never reaches. The focus is tested before
        // each key, so a control that already has it costs no Tab.
        for (int i = 0; i < 40; ++i) {
            if (control.HasFocus()) return true;
            KeyTo(Window(), Qt::Key_Tab);
        }
        // The loop looks only before a key, so the effect of the fortieth Tab is seen here.
        return control.HasFocus();
    }
    // A failed ASSERT in here ends only this helper; the calling test goes on and fails at its own
    // next check.
    void Type(const QString& text)
    {
        // Null when no widget of the application has the focus, for instance when the window is
        // not active.
        QWidget* target = QApplication::focusWidget();
        ASSERT_NE(target, nullptr);
        TypeTo(target->window(), text);
    }
    // An update for an IBM order at 101.25 on NSDQ for ACC1. The record number ties later updates
    // to the same row, and leaves is the quantity still open. The tests use action 'A' to list an
    // order, 'C' to change it and 'D' to remove it. The caller owns the message and keeps it alive
    // over the call it is passed to.
    static std::unique_ptr<COrderUpdateMsg> Update(int record, char side, int qty, int leaves, char action = 'A')
    {
        auto msg = std::make_unique<COrderUpdateMsg>();
        msg->m_RecordId = record;
        msg->m_Side = side;
        msg->m_Qty = qty;
        msg->m_LvsQty = leaves;
        msg->m_Sym = QStringLiteral("IBM");
        msg->m_LmtPrice = 101.25;
        msg->m_PriceType = 5;
        msg->m_Dest = QStringLiteral("NSDQ");
        msg->m_Acct = QStringLiteral("ACC1");
        msg->m_Action = action;
        return msg;
    }
    // Every text the dialog's controls show.
    static QString DialogTexts(QWidget* dialog)
    {
        QString all;
        // The search goes down through nested children. A widget without a text property yields an
        // empty string, so it adds just a line break.
        for (QWidget* w : dialog->findChildren<QWidget*>()) all += w->property("text").toString() + QLatin1Char('\n');
        return all;
    }
};

TEST_F(L2TradeTicketTest, AnOrderIsFilledAndSentByKeyboardAlone)
{
    // With the confirmation on, sending stops at a dialog, where the test can read the order and
    // call it off.
    settings.m_OrderConfirm = true;
    Ticket().FillDestinations(QString());
    Ticket().FillTifs();
    Ticket().m_account.SetFocus();
    Type(QStringLiteral("acc1"));
    ASSERT_TRUE(TabTo(Ticket().m_price.GetEdit()));
    Type(QStringLiteral("101.5"));
    ASSERT_TRUE(TabTo(Ticket().m_qty));
    // Selects what the quantity box already holds, so that 200 replaces it instead of being typed
    // into it.
    KeyTo(Window(), Qt::Key_A, Qt::ControlModifier);
    Type(QStringLiteral("200"));
    ASSERT_TRUE(TabTo(Ticket().m_dest));
    // One letter is enough to choose from the list: of NSDQ and ARCA just the second starts with
    // A.
    Type(QStringLiteral("A"));
    EXPECT_EQ(Ticket().m_dest.GetWindowText(), "ARCA");
    ASSERT_TRUE(TabTo(Ticket().m_tif));
    Type(QStringLiteral("D"));
    EXPECT_EQ(Ticket().m_tif.GetWindowText(), "DAY");
    ASSERT_TRUE(TabTo(Ticket().m_buy));

    QString shown;
    ModalScript script;
    // The texts are copied inside the step because the dialog's widgets exist only while it is
    // open. Control texts and box text are joined, so the checks hold for either kind of
    // confirmation.
    script.Then([&](const Modal& m) {
        shown = DialogTexts(m.widget) + m.BoxText();
        m.End(IDCANCEL);
    });
    KeyTo(Window(), Qt::Key_Return);
    EXPECT_EQ(script.Ran(), 1);
    EXPECT_TRUE(shown.contains(QLatin1String("BUY 200 IBM"))) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QLatin1String("ACC1 ARCA"))) << shown.toStdString();
    // Calling off the confirmation leaves the chosen side in place.
    EXPECT_EQ(Ticket().SelectedSideText(), "BUY");
    settings.m_OrderConfirm = false;
}

// A plain Return in the symbol box sends only under EnterXmit without EnterXmitSymbol; otherwise it
// loads what the box holds and sends nothing.
TEST_F(L2TradeTicketTest, AReturnInTheSymbolBoxSendsOnlyUnderEnterXmit)
{
    // The three switches go back together, since a leftover EnterXmit would change what Return
    // does in later tests.
    const ScopeExit restore([&] {
        settings.m_OrderConfirm = false;
        settings.m_EnterXmit = false;
        settings.m_EnterXmitSymbol = false;
    });
    settings.m_OrderConfirm = true;
    // Under mode 3 the ticket keeps the side chosen below, and the Return has a side to send.
    // Under mode 1 the selected side text stays empty, as the test of the side buttons shows.
    view->Settings().m_nButtonHilite = 3;
    Ticket().FillDestinations(QString());
    Ticket().FillTifs();
    Ticket().m_account.SetWindowText(QStringLiteral("ACC1"));
    Ticket().m_qty.SetWindowText(QStringLiteral("200"));
    Ticket().m_price.SetWindowText(QStringLiteral("101.5"));
    Ticket().m_dest.SetCurSel(Ticket().m_dest.FindStringExact(-1, QStringLiteral("ARCA")));
    Ticket().m_tif.SetCurSel(Ticket().m_tif.FindStringExact(-1, QStringLiteral("DAY")));
    Ticket().SelectSide(COrderEntryDlgBar::SideButtonId(COrderEntryDlgBar::SideBuy));
    struct Case {
        bool enterXmit, enterXmitSymbol;
        int sent;
    };
    // The confirmation stands for the send: just the pair true, false lets Return in the symbol
    // box reach it.
    for (const Case c : {Case{false, false, 0}, Case{true, false, 1}, Case{true, true, 0}}) {
        settings.m_EnterXmit = c.enterXmit;
        settings.m_EnterXmitSymbol = c.enterXmitSymbol;
        // Each round sets symbol and focus anew, because the Return of the round before may have
        // changed either.
        l2->LevelOneBar().SymbolBox().SetWindowText(QStringLiteral("IBM"));
        l2->LevelOneBar().SymbolBox().SetFocus();
        // A new script per round makes Ran count this round alone; its step stays unused when
        // nothing is sent.
        ModalScript script;
        script.Then([](const Modal& m) { m.End(IDCANCEL); });
        KeyTo(Window(), Qt::Key_Return);
        // Lets events posted by the Return run before the count is read, so that a dialog opened
        // late is counted too.
        PumpEvents(2);
        EXPECT_EQ(script.Ran(), c.sent) << c.enterXmit << c.enterXmitSymbol;
    }
}

// With the symbol field in the middle of the tab order, Tab on the field before it and Shift+Tab on
// the field after it go to the symbol box.
TEST_F(L2TradeTicketTest, TabNextToTheSymbolFieldGoesToTheSymbolBox)
{
    const auto saved = settings.m_L2TabOrder;
    const ScopeExit restore([&] {
        settings.m_L2TabOrder = saved;
        view->ApplyTabOrder();
    });
    // Clears the whole table first, so that no entry of the saved order is left behind the six
    // written below.
    settings.m_L2TabOrder = {};
    // Here 2 is the symbol field. Its neighbours 1 and 3 are the quantity and the price, which the
    // two pointer checks below confirm.
    const int order[] = {4, 1, 2, 3, 5, 9};
    for (size_t i = 0; i < std::size(order); ++i) settings.m_L2TabOrder[i] = {order[i], 1};
    // Writing the settings is not enough: the neighbours of the symbol field are checked only
    // after the view has applied the order.
    view->ApplyTabOrder();
    ASSERT_EQ(view->m_pBeforeSymbol, &Ticket().m_qty);
    ASSERT_EQ(view->m_pAfterSymbol, &Ticket().m_price);
    CWnd& box = l2->LevelOneBar().SymbolBox();
    Ticket().m_qty.SetFocus();
    KeyTo(Window(), Qt::Key_Tab);
    // The focus may rest on a child of the box, such as its edit part. isAncestorOf does not count
    // the box itself, so HasFocus covers that case.
    EXPECT_TRUE(box.GetWidget()->isAncestorOf(QApplication::focusWidget()) || box.HasFocus());
    Ticket().m_price.GetEdit().SetFocus();
    KeyTo(Window(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_TRUE(box.GetWidget()->isAncestorOf(QApplication::focusWidget()) || box.HasFocus());
    // Elsewhere Tab moves on as usual.
    Ticket().m_account.SetFocus();
    KeyTo(Window(), Qt::Key_Tab);
    EXPECT_FALSE(box.GetWidget()->isAncestorOf(QApplication::focusWidget()) || box.HasFocus());
    // A disabled "+" just before the symbol field: the field before it stands in.
    const int withPlus[] = {4, 1, 15, 2, 3, 5, 9};
    settings.m_L2TabOrder = {};
    for (size_t i = 0; i < std::size(withPlus); ++i) settings.m_L2TabOrder[i] = {withPlus[i], 1};
    view->ApplyTabOrder();
    // The pointer names the "+" even while it is disabled, so passing over it is left to the key
    // handling: Tab on the quantity must still reach the symbol box.
    ASSERT_EQ(view->m_pBeforeSymbol, &Ticket().m_nysePlus);
    ASSERT_FALSE(Ticket().m_nysePlus.IsWindowEnabled());
    Ticket().m_qty.SetFocus();
    KeyTo(Window(), Qt::Key_Tab);
    EXPECT_TRUE(box.GetWidget()->isAncestorOf(QApplication::focusWidget()) || box.HasFocus());
}

// Tab in the symbol box goes to the field after it in the tab order, Shift+Tab to the one before it;
// past a neighbour that cannot take the focus; without one, to the ticket's first or last field.
TEST_F(L2TradeTicketTest, TabInTheSymbolBoxGoesToItsNeighbours)
{
    const auto saved = settings.m_L2TabOrder;
    const ScopeExit restore([&] {
        settings.m_L2TabOrder = saved;
        view->ApplyTabOrder();
    });
    struct Case {
        std::vector<int> order;
        bool back;
        int focused; // the focus target's kind
    };
    // In {2, 4, 1, 3} the symbol field comes first, so Shift+Tab finds nothing before it and goes
    // round to 3. In {4, 1, 2} it comes last, so Tab goes round to 4.
    const Case cases[] = {
        {{4, 1, 2, 3, 5, 9}, false, 3}, {{4, 1, 2, 3, 5, 9}, true, 1}, // both neighbours
        {{2, 4, 1, 3}, false, 4},       {{2, 4, 1, 3}, true, 3},       // none before: the last field
        {{4, 1, 2}, false, 4},                                         // none after: the first field
        {{4, 1, 2, 15, 3}, false, 3},                                  // a disabled "+" is passed
    };
    // The last case relies on this: an enabled "+" would be a proper stop for Tab, and 3 would be
    // the wrong answer.
    ASSERT_FALSE(Ticket().m_nysePlus.IsWindowEnabled());
    CWnd& box = l2->LevelOneBar().SymbolBox();
    for (const Case& c : cases) {
        settings.m_L2TabOrder = {};
        for (size_t i = 0; i < c.order.size(); ++i) settings.m_L2TabOrder[i] = {c.order[i], 1};
        view->ApplyTabOrder();
        box.SetFocus();
        // Without the focus in the box at the start, the key would test some other field's Tab.
        ASSERT_TRUE(box.GetWidget()->isAncestorOf(QApplication::focusWidget()) || box.HasFocus());
        if (c.back)
            KeyTo(Window(), Qt::Key_Backtab, Qt::ShiftModifier);
        else
            KeyTo(Window(), Qt::Key_Tab);
        // The target is looked up by the same numbers the tab order uses, so the table needs no
        // control pointers.
        CWnd* target = view->GetHotKeyFocusControl(c.focused);
        ASSERT_NE(target, nullptr);
        EXPECT_TRUE(target->GetWidget()->isAncestorOf(QApplication::focusWidget()) || target->HasFocus())
            << c.order.size() << (c.back ? " back " : " on ") << c.focused;
    }
}

TEST_F(L2TradeTicketTest, TheTicketsChecksNameTheFieldAndStop)
{
    struct Case {
        const char* qty;
        const char* account;
        const char* dest;
        const char* message;
    };
    Ticket().FillDestinations(QString());
    Ticket().FillTifs();
    Ticket().m_tif.SetCurSel(Ticket().m_tif.FindStringExact(-1, QStringLiteral("DAY")));
    Ticket().m_price.SetWindowText(QStringLiteral("101.5"));
    // Each case spoils a single field and leaves the others good, so the message shows which check
    // stopped the order.
    for (const Case c : {Case{"0", "ACC1", "NSDQ", "Quantity must be greater than zero."},
                         Case{"100", "", "NSDQ", "Please enter or select an account."},
                         Case{"100", "ZZZ9", "NSDQ", "Entered account is not valid for this trader."},
                         Case{"100", "ACC1", "", "Please select a destination."}}) {
        Ticket().m_qty.SetWindowText(QLatin1String(c.qty));
        Ticket().m_account.SetWindowText(QLatin1String(c.account));
        // FindStringExact gives -1 for a name the list does not hold, and SetCurSel(-1) clears the
        // choice, so such a case runs with no destination.
        Ticket().m_dest.SetCurSel(Ticket().m_dest.FindStringExact(-1, QLatin1String(c.dest)));
        QString box;
        ModalScript script;
        script.ThenAnswer(box, IDOK);
        // The side comes as an argument, so no side button has to be chosen first. False means
        // that the order was stopped.
        EXPECT_FALSE(view->SendOrderFromBar(QStringLiteral("SELL")));
        EXPECT_EQ(box, QLatin1String(c.message));
    }
}

TEST_F(L2TradeTicketTest, SideButtonsColourByTheHighlightMode)
{
    view->Settings().m_nButtonHilite = 1;
    // The buttons are laid out again after every change of mode, before a side is chosen and the
    // colours are read.
    Ticket().LayoutSideButtons();
    Ticket().SelectSide(COrderEntryDlgBar::SideButtonId(COrderEntryDlgBar::SideSell));
    // Mode 1 colours the buttons for good and keeps no chosen side, even right after SelectSide.
    EXPECT_EQ(Ticket().SelectedSideText(), "");
    // A COLORREF holds blue in its high byte and red in its low one, so 0xFF0000 is blue for buy
    // and 0x0000FF is red for sell.
    EXPECT_EQ(Ticket().m_buy.m_crFace, COLORREF(0xFF0000));
    EXPECT_EQ(Ticket().m_sell.m_crFace, COLORREF(0x0000FF));
    view->Settings().m_nButtonHilite = 3;
    Ticket().LayoutSideButtons();
    // SellingSide leaves the choice between sell and short to the ticket, which decides by the
    // position.
    Ticket().SelectSide(COrderEntryDlgBar::SellingSide);
    EXPECT_EQ(Ticket().SelectedSideText(), "SSHRT"); // flat: the selling side is a short
    EXPECT_EQ(Ticket().m_short.m_crFace, COLORREF(0x800080));
    // In mode 3 just the chosen button has its colour; buy, not chosen, is dark grey.
    EXPECT_EQ(Ticket().m_buy.m_crFace, COLORREF(0x2D2D2D));
    // BC exists only with ExemptBtn.
    Ticket().SelectSide(COrderEntryDlgBar::SideButtonId(COrderEntryDlgBar::SideBuyCover));
    // Asking for a side that has no button clears the choice; the short chosen before does not
    // stay.
    EXPECT_EQ(Ticket().SelectedSideText(), "");
}

TEST_F(L2TradeTicketTest, OpenOrdersFollowTheirUpdatesNewestOnTop)
{
    COpenOrdersBar& bar = OpenOrders();
    auto first = Update(11, 'B', 300, 300);
    bar.OnOrderUpdate(first.get(), nullptr);
    auto second = Update(12, 'S', 100, 100);
    bar.OnOrderUpdate(second.get(), nullptr);
    ASSERT_EQ(bar.RowCount(), 2);
    // The later order 12 takes row 0 and pushes order 11 down to row 1.
    EXPECT_EQ(bar.CellText(0, COpenOrdersBar::ColSide), "SELL");
    EXPECT_EQ(bar.CellText(0, COpenOrdersBar::ColCxl), "x");
    // The line shows the order quantity first and the open quantity in brackets, so an untouched
    // order of 300 reads 300 (300).
    EXPECT_TRUE(bar.CellText(1, COpenOrdersBar::ColQty).startsWith(QLatin1String("300 (300) IBM")))
        << bar.CellText(1, COpenOrdersBar::ColQty).toStdString();
    EXPECT_TRUE(bar.CellText(1, COpenOrdersBar::ColQty).endsWith(QLatin1String("NSDQ ACC1")));
    // A part fill changes the line; the fill of the rest removes it.
    auto part = Update(11, 'B', 300, 200, 'C');
    bar.OnOrderUpdate(part.get(), nullptr);
    // The row is found by record number and changed in place: 100 of 300 are filled, 200 stay
    // open, and the order keeps row 1.
    EXPECT_TRUE(bar.CellText(1, COpenOrdersBar::ColQty).startsWith(QLatin1String("300 (200)")));
    // Nothing is left open, so the row goes even though the action is a change and not a delete.
    auto filled = Update(11, 'B', 300, 0, 'C');
    bar.OnOrderUpdate(filled.get(), nullptr);
    ASSERT_EQ(bar.RowCount(), 1);
    EXPECT_FALSE(bar.IsListed(11));
    // Here the action alone removes the row, with all 100 still open.
    auto deleted = Update(12, 'S', 100, 100, 'D');
    bar.OnOrderUpdate(deleted.get(), nullptr);
    EXPECT_EQ(bar.RowCount(), 0);
    // A late update of a gone order lists nothing.
    bar.OnOrderUpdate(filled.get(), nullptr);
    EXPECT_EQ(bar.RowCount(), 0);
}

// The open orders' context menu greys what the top row does not allow: Cancel a row waiting for its
// cancel, Quick Change... a row that may not change (type, pending, server stop, the station's right),
// History with no row.
TEST_F(L2TradeTicketTest, TheOpenOrdersMenuGreysWhatTheTopRowDoesNotAllow)
{
    quint32& features3 = Global().m_stationCfg.m_features[3];
    // The old value is copied into the lambda before any case changes the word, while the
    // reference writes it back to the station's configuration.
    const ScopeExit restore([&features3, was = features3] { features3 = was; });
    // Read by column: Cancel is grey without a row or at status 1, but not at status 2. Quick
    // Change needs a limit order with status 0 and the station's right. History needs only a row.
    const struct {
        const char* name;
        bool row;
        int priceType, status, flags;
        bool mayChange;
        bool cancel, change, history;
    } cases[] = {
        {"no row", false, 5, 0, 0, true, false, false, false},
        {"an open limit", true, 5, 0, 0, true, true, true, true},
        {"a market order", true, 1, 0, 0, true, true, false, true},
        {"waiting for its cancel", true, 5, 1, 0, true, false, false, true},
        {"waiting for its replace", true, 5, 2, 0, true, true, false, true},
        {"a server stop", true, 7, 0, 0x100, true, true, false, true},
        {"no change right", true, 5, 0, 0, false, true, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        COpenOrdersBar& bar = OpenOrders();
        // Empties the bar for each case. In the first round record 41 is not listed yet and the
        // delete changes nothing.
        auto gone = Update(41, 'B', 100, 100, 'D');
        bar.OnOrderUpdate(gone.get(), nullptr);
        ASSERT_EQ(bar.RowCount(), 0);
        if (c.row) {
            auto order = Update(41, 'B', 100, 100);
            order->m_PriceType = c.priceType;
            order->m_Status = c.status;
            order->m_OrderFlags = c.flags;
            bar.OnOrderUpdate(order.get(), nullptr);
            ASSERT_EQ(bar.RowCount(), 1);
        }
        // The right is set or cleared in every round, since the value of the round before would
        // otherwise carry over.
        if (c.mayChange)
            features3 |= 1u << 30;
        else
            features3 &= ~(1u << 30);
        // A new menu per case, so that an item greyed in one round cannot pass for greyed in the
        // next. The popup belongs to it and is used only while it lives.
        CMenu menu;
        ASSERT_TRUE(menu.LoadMenu(L2TradingIds::IdrL2OrdersMenu));
        CMenu* popup = menu.GetSubMenu(0);
        ASSERT_NE(popup, nullptr);
        bar.EnableMenuItems(*popup);
        const auto enabled = [popup](UINT id) { return (popup->GetMenuState(id, MF_BYCOMMAND) & MF_GRAYED) == 0; };
        EXPECT_EQ(enabled(L2TradingIds::IdcL2OoCancel), c.cancel);
        EXPECT_EQ(enabled(L2TradingIds::IdcL2OoQuickChange), c.change);
        EXPECT_EQ(enabled(L2TradingIds::IdcL2OoHistory), c.history);
    }
}

TEST_F(L2TradeTicketTest, DeskOrdersStayOutUnlessShown)
{
    // The order names DSK1; it is the record's real destination, DESK, that marks it as a desk
    // order.
    AddDestination(QStringLiteral("DSK1"), QStringLiteral("DESK"), QStringLiteral("*"));
    auto desk = Update(21, 'B', 100, 100);
    desk->m_Dest = QStringLiteral("DSK1");
    settings.m_DeskL2ShowOrders = false;
    OpenOrders().OnOrderUpdate(desk.get(), nullptr);
    EXPECT_EQ(OpenOrders().RowCount(), 0);
    settings.m_DeskL2ShowOrders = true;
    // The same update is given again because the first one left no row behind; now the switch lets
    // it in.
    OpenOrders().OnOrderUpdate(desk.get(), nullptr);
    EXPECT_EQ(OpenOrders().RowCount(), 1);
}

TEST_F(L2TradeTicketTest, ACancelAskedAndRefusedSendsNothing)
{
    settings.m_CxlConfirm = true;
    auto order = Update(31, 'B', 100, 100);
    OpenOrders().OnOrderUpdate(order.get(), nullptr);
    QString box;
    ModalScript script;
    script.ThenAnswer(box, IDNO);
    OpenOrders().CancelTopOrder();
    EXPECT_TRUE(box.startsWith(QLatin1String("Cancel this order?\n\nBUY 100 IBM"))) << box.toStdString();
    // Pending cancel: no question, no cancel.
    auto pending = Update(31, 'B', 100, 100, 'C');
    // Status 1 on the same record turns the listed row into one that waits for its cancel.
    pending->m_Status = 1;
    OpenOrders().OnOrderUpdate(pending.get(), nullptr);
    OpenOrders().CancelTopOrder();
    // Still the one question from before, so the second call asked nothing.
    EXPECT_EQ(script.Ran(), 1);
    settings.m_CxlConfirm = false;
}

// The list shows one order at a time: Cancel and the context menu act on the order in view, not on
// the newest one above it.
TEST_F(L2TradeTicketTest, TheOpenOrdersCommandsActOnTheOrderInView)
{
    settings.m_CxlConfirm = true;
    const ScopeExit confirm([this] { settings.m_CxlConfirm = false; });
    auto older = Update(51, 'B', 100, 100);
    older->m_Status = 1; // waiting for its cancel
    OpenOrders().OnOrderUpdate(older.get(), nullptr);
    auto newer = Update(52, 'S', 300, 300);
    OpenOrders().OnOrderUpdate(newer.get(), nullptr);
    ASSERT_EQ(OpenOrders().RowCount(), 2);
    // Two orders are listed, but the newest is the one in view, so the first cancel below must ask
    // about SELL 300.
    ASSERT_EQ(OpenOrders().List().GetTopIndex(), 0);

    CMenu menu;
    ASSERT_TRUE(menu.LoadMenu(L2TradingIds::IdrL2OrdersMenu));
    CMenu* popup = menu.GetSubMenu(0);
    ASSERT_NE(popup, nullptr);
    // The greying is worked out from the row in view at the moment of the call, so every query
    // runs EnableMenuItems again.
    const auto cancelEnabled = [&] {
        OpenOrders().EnableMenuItems(*popup);
        return (popup->GetMenuState(L2TradingIds::IdcL2OoCancel, MF_BYCOMMAND) & MF_GRAYED) == 0;
    };
    QString box;
    ModalScript script;
    script.ThenAnswer(box, IDNO);
    EXPECT_TRUE(cancelEnabled());
    OpenOrders().CancelTopOrder();
    EXPECT_TRUE(box.startsWith(QLatin1String("Cancel this order?\n\nSELL 300 IBM"))) << box.toStdString();

    // The trader scrolls to the older order, which waits for its cancel: nothing to cancel there.
    OpenOrders().List().EnsureVisible(1);
    // There is room for one row, so making row 1 visible also makes it the top one.
    ASSERT_EQ(OpenOrders().List().GetTopIndex(), 1);
    EXPECT_EQ(OpenOrders().TopOrder(), OpenOrders().OrderAt(1));
    EXPECT_FALSE(cancelEnabled());
    OpenOrders().CancelTopOrder();
    EXPECT_EQ(script.Ran(), 1);
}

// The quick change opens only for a station that may change orders (the right of its fourth flag
// word), and a manager station lists no orders at all.
TEST_F(L2TradeTicketTest, QuickChangeNeedsTheOrderChangeRightAndManagersListNothing)
{
    auto order = Update(41, 'B', 100, 100);
    OpenOrders().OnOrderUpdate(order.get(), nullptr);
    ASSERT_EQ(OpenOrders().RowCount(), 1);
    quint32* features = Global().m_stationCfg.m_features;
    const quint32 saved3 = features[3], saved4 = features[4];
    // Captures the saved words by value, and writes them back through Global() when the test ends.
    const ScopeExit restore([=] {
        Global().m_stationCfg.m_features[3] = saved3;
        Global().m_stationCfg.m_features[4] = saved4;
    });
    ModalScript script;
    script.Then([](const Modal& m) { m.End(IDCANCEL); });
    features[3] &= ~0x40000000u;
    // The same bit in the next word is set on purpose: a check that read the wrong word would open
    // the dialog here.
    features[4] |= 0x40000000u;
    OpenOrders().QuickChangeTopOrder();
    EXPECT_EQ(script.Ran(), 0);
    features[3] |= 0x40000000u;
    OpenOrders().QuickChangeTopOrder();
    EXPECT_EQ(script.Ran(), 1);

    const ScopeExit trader([] { Global().m_cmdInfo.m_bMgr = false; });
    Global().m_cmdInfo.m_bMgr = true;
    auto another = Update(42, 'S', 100, 100);
    OpenOrders().OnOrderUpdate(another.get(), nullptr);
    // The row listed before stays, and the manager's new order 42 adds none.
    EXPECT_EQ(OpenOrders().RowCount(), 1);
}

TEST_F(L2TradeTicketTest, BarsInBothLanguagesAreGrabbed)
{
#if ORVIX_PICTURES
    // Pictures are taken only when the variable names a directory; otherwise the test just checks
    // that the ticket exists.
    if (const QByteArray dir = qgetenv("ORVIX_SCREENSHOT_DIR"); !dir.isEmpty()) {
        Ticket().FillDestinations(QString());
        Ticket().m_account.SetWindowText(QStringLiteral("ACC1"));
        Ticket().m_qty.SetWindowText(QStringLiteral("200"));
        Ticket().m_price.SetWindowText(QStringLiteral("101.50"));
        Ticket().SelectSide(COrderEntryDlgBar::SideButtonId(COrderEntryDlgBar::SideBuy));
        auto order = Update(41, 'B', 200, 200);
        OpenOrders().OnOrderUpdate(order.get(), nullptr);
        const ScopeExit noMail([] { CBaseFrame::s_bNewMail = false; });
        CBaseFrame::s_bNewMail = true; // the status bar's new-mail picture
        // Called directly, so that the picture does not have to wait for the blink timer; the
        // pumped events then paint it.
        l2->OnBlink();
        PumpEvents(20);
        const QString name = chinese ? QStringLiteral("l2-trading-bars-chi.png") : QStringLiteral("l2-trading-bars.png");
        Window()->grab().save(QDir(QString::fromLocal8Bit(dir)).filePath(name));
    }
#endif
    EXPECT_TRUE(Ticket().IsCreated());
}

class L2TradeTicketChiTest : public L2TradeTicketTest {
protected:
    // The constructor runs before SetUp, which builds the windows, so the language is chosen in
    // time. Setting it in the test body would be too late for them.
    L2TradeTicketChiTest() { chinese = true; }
};

TEST_F(L2TradeTicketChiTest, BarsInChineseAreGrabbed)
{
#if ORVIX_PICTURES
    if (const QByteArray dir = qgetenv("ORVIX_SCREENSHOT_DIR"); !dir.isEmpty()) {
        Ticket().m_account.SetWindowText(QStringLiteral("ACC1"));
        Ticket().m_qty.SetWindowText(QStringLiteral("200"));
        auto order = Update(41, 'S', 200, 200);
        OpenOrders().OnOrderUpdate(order.get(), nullptr);
        const ScopeExit noMail([] { CBaseFrame::s_bNewMail = false; });
        CBaseFrame::s_bNewMail = true;
        l2->OnBlink();
        PumpEvents(20);
        Window()->grab().save(QDir(QString::fromLocal8Bit(dir)).filePath(QStringLiteral("l2-trading-bars-chi.png")));
    }
#endif
    // The check of the Chinese label runs with or without pictures.
    EXPECT_EQ(Ticket().m_display.GetWindowText(), QString::fromUtf8("委托量"));
}

TEST_F(L2TradeTicketTest, DeskModeNeedsTheMatchingDeskOrder)
{
    Ticket().FillDestinations(QString());
    Ticket().FillTifs();
    Ticket().m_tif.SetCurSel(Ticket().m_tif.FindStringExact(-1, QStringLiteral("DAY")));
    Ticket().m_dest.SetCurSel(Ticket().m_dest.FindStringExact(-1, QStringLiteral("NSDQ")));
    Ticket().m_price.SetWindowText(QStringLiteral("101.5"));
    Ticket().m_qty.SetWindowText(QStringLiteral("100"));
    Ticket().m_account.SetWindowText(QStringLiteral("ACC1"));
    // The fields above are all valid, so what stops the order from here on is the desk order
    // alone.
    l2->m_bDeskAttached = true;
    COrderUpdateItem desk;
    desk.m_Sym = QStringLiteral("MSFT");
    desk.m_Side = 'B';
    desk.m_RecordId = 77;
    struct Case {
        const COrderUpdateItem* desk;
        const char* message;
    };
    // The second case has the side that is sent, B for BUY, and differs from the window in its
    // symbol: MSFT against IBM.
    for (const Case c : {Case{nullptr, "No desk order is currently selected."},
                         Case{&desk, "Symbol does not match currently selected desk order."}}) {
        l2->m_pDeskOrder = c.desk;
        QString box;
        ModalScript script;
        script.ThenAnswer(box, IDOK);
        EXPECT_FALSE(view->SendOrderFromBar(QStringLiteral("BUY")));
        EXPECT_EQ(box, QLatin1String(c.message));
    }
    // The frame holds a bare pointer to a local of this test, and the window lives on until
    // TearDown, so the pointer is cleared before the local goes.
    l2->m_pDeskOrder = nullptr;
}

} // namespace
