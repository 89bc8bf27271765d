// The Level II window opened as the Windows menu opens it, trading against orvix-sim: the book fills,
// a click on a book line puts its price and side into the ticket, the ticket sends through the checks
// (Enter on the shown symbol sends the selected side), the order shows in the open orders bar and is
// cancelled from it, and a hot key sends an order; pictures of the whole window in both languages.
#include <QAbstractScrollArea>
#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMouseEvent>
#include <gtest/gtest.h>

#include "app/settings/SettingsStore.h"
#include "app/shell/BaseApp.h"
#include "common/AppTestUtil.h"
#include "common/TestHooks.h"
#include "common/CaseNames.h"
#include "common/SimBroker.h"
#include "common/TestWait.h"
#include "tests/windows/leveltwo/L2TradeTestUtil.h"
#include "controls/GridCtrl.h"
#include "core/cache/BaseCache.h"
#include "core/cache/QuoteInfo.h"
#include "core/global/Global.h"
#include "core/global/HotKeyTable.h"
#include "core/trading/SwRow.h"
#include "platform/VirtualKeys.h"
#include "protocol/orders/OrderUpdateMsgs.h"
#include "windows/leveltwo/L2Cells.h"
#include "windows/leveltwo/L2LevelOneBar.h"
#include "windows/leveltwo/L2OpenOrdersBar.h"
#include "windows/leveltwo/L2OrderEntryBar.h"
#include "windows/leveltwo/LevelTwoFamily.h"
#include "windows/leveltwo/LevelTwoFrame.h"
#include "windows/leveltwo/LevelTwoView.h"
#include "windows/leveltwo/L2BboBar.h"
#include "windows/leveltwo/L2CanadianBar.h"
#include "windows/leveltwo/L2DepthBar.h"
#include "windows/leveltwo/L2DeskBar.h"
#include "windows/leveltwo/L2ExQuoteBar.h"
#include "windows/leveltwo/L2HkButtonBar.h"
#include "windows/leveltwo/L2StatusDlgBar.h"
#include "common/WidgetKeys.h"
#include "tests/windows/SimPictures.h"

namespace {

class LevelTwoTradeSim : public SimAppTest {
protected:
    // simOptions beyond the quote rate (a held quote reply).
    void Start(const QStringList& simOptions = {})
    {
        RegisterLevelTwoFamily(app);
        ASSERT_NO_FATAL_FAILURE(StartApp("DEMO secret12 accounts=DEMO1\n",
                                         QStringList{"--quote-rate", "200"} + simOptions, QStringLiteral("DEMO"),
                                         "secret12", 500));
        if (IsSkipped()) return;
        ASSERT_TRUE(WaitLoggedIn()) << broker.sim.StdErr().constData();
        ASSERT_TRUE(WaitFor([] { return !Global().m_quoteConns.isEmpty(); }, 10000));
        ASSERT_TRUE(WaitFor([] { return Global().GetCache().FindAccount(u"DEMO1") != nullptr; }, 10000));
        Global().m_pSettingsStore->m_CxlConfirm = false;
    }
    void TearDown() override
    {
        ClearHotKeyTable();
        SimAppTest::TearDown();
    }
    // Opens the window as the Windows menu does and enters the symbol by keyboard.
    CLevelTwoFrame* OpenWithSymbol(const QString& symbol)
    {
        Global().OpenLevelTwoWindow(false);
        CLevelTwoFrame* l2 = nullptr;
        for (CBaseFrame* f : Global().m_allFrames)
            if (auto* w = dynamic_cast<CLevelTwoFrame*>(f)) l2 = w;
        if (!l2) return nullptr;
        QApplication::setActiveWindow(l2->GetMainWindow());
        CSymbolCombo& box = l2->LevelOneBar().SymbolBox();
        box.SetFocus();
        Type(box.GetEditWnd(), symbol);
        Key(box.GetEditWnd(), Qt::Key_Return, QStringLiteral("\r"));
        return l2;
    }
    static void Key(CWnd* control, int key, const QString& text, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        KeyOnWidget(control->GetWidget(), key, modifiers, text);
    }
    static void Type(CWnd* control, const QString& text)
    {
        for (QChar c : text) Key(control, c.toUpper().unicode(), QString(c));
    }
    // A left press on a line of a grid, as the mouse gives it.
    static void Click(CGridCtrl& grid, int row, int col)
    {
        QWidget* target = grid.GetWidget();
        if (auto* area = qobject_cast<QAbstractScrollArea*>(target)) target = area->viewport();
        const QPoint at = grid.GetCellRect(row, col).center();
        QMouseEvent press(QEvent::MouseButtonPress, at, target->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, at, target->mapToGlobal(at), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(target, &release);
    }
    static void Fill(CWnd& field, const QString& text)
    {
        field.SetFocus();
        field.SetWindowText(QString());
        CWnd* target = CWnd::GetFocus() ? CWnd::GetFocus() : &field;
        Type(target, text);
    }
};

TEST_F(LevelTwoTradeSim, AClickFillsTheTicketWhichSendsAndTheOpenOrdersBarCancels)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    if (IsSkipped()) return;
    CLevelTwoFrame* l2 = OpenWithSymbol(QStringLiteral("ibm"));
    ASSERT_NE(l2, nullptr);
    CLevelTwoView* view = l2->GetView();
    COrderEntryDlgBar& ticket = l2->OrderEntryBar();
    COpenOrdersBar& open = l2->OpenOrdersBar();
    ASSERT_TRUE(WaitFor([&] { return view->Book().Bids().size() >= 5 && view->Book().Asks().size() >= 5 && view->QuoteItem(); }, 15000))
        << broker.sim.StdErr().constData();
    ASSERT_TRUE(WaitFor([&] { return ticket.m_dest.FindStringExact(-1, QStringLiteral("NSDQ")) >= 0; }, 10000));
    l2->OnTick125ms();

    // A click on the best ask puts its price into the ticket and selects BUY.
    const int priceColumn = view->Book().GetColumnIndex(true, L2ColPrice);
    ASSERT_GE(priceColumn, 0);
    const CBidAskRow* best = view->Book().LineAtGridRow(true, 1);
    ASSERT_NE(best, nullptr);
    const int bestPrice = best->m_nPrice;
    Click(*view->Grid(true), 1, priceColumn);
    EXPECT_NEAR(ticket.m_price.GetWindowText().toDouble(), bestPrice / 10000.0, 1e-6);
    EXPECT_TRUE(ticket.IsSideSelected(COrderEntryDlgBar::SideBuy));

    // By keyboard: the account, a quantity and a price below the bid (the order rests), then Enter
    // on the symbol shown sends the selected side through the checks (Return sends under EnterXmit).
    const ScopeExit enterSends([] { Global().m_pSettingsStore->m_EnterXmit = false; });
    Global().m_pSettingsStore->m_EnterXmit = true;
    ticket.m_dest.SetCurSel(ticket.m_dest.FindStringExact(-1, QStringLiteral("NSDQ")));
    Fill(ticket.m_account, QStringLiteral("DEMO1"));
    Fill(ticket.m_qty, QStringLiteral("100"));
    const double resting = std::max(1.0, view->QuoteItem()->m_BidPrice - 0.50);
    Fill(ticket.m_price, QString::number(resting, 'f', 2));
    ModalScript script; // a refusal would end here instead of waiting
    QString refusal;
    script.ThenAnswer(refusal, IDOK);
    CSymbolCombo& box = l2->LevelOneBar().SymbolBox();
    box.SetFocus();
    Key(box.GetEditWnd(), Qt::Key_Return, QStringLiteral("\r"));
    ASSERT_TRUE(WaitFor([&] { return open.RowCount() == 1; }, 15000)) << refusal.toStdString() << broker.sim.StdErr().constData();
    EXPECT_EQ(script.Ran(), 0);
    const COrderUpdateItem* order = ExpectFirstOrderBuys100ForDemo1(open);
    ASSERT_NE(order, nullptr);
    EXPECT_NEAR(order->m_LmtPrice, resting, 1e-6);
    // The own order is in the book when the settings include orders.
    EXPECT_EQ(view->Book().FindOwnOrder(order->m_RecordId) != nullptr, view->Settings().m_bIncludeOrders);

    // Cancelled from the open orders bar.
    open.CancelTopOrder();
    EXPECT_TRUE(WaitFor([&] { return open.RowCount() == 0; }, 15000)) << broker.sim.StdErr().constData();

    // A hot key (load and go) sends its order at once.
    CHotKeyRow row = SpecialHotKey(5101, VK_F9, 0, 1);
    row.Type = CHotKeyRow::TypeOrder;
    row.Mode = CHotKeyRow::ModeLoadAndGo;
    row.Symbol = QStringLiteral("Current");
    row.Tif = QStringLiteral("DAY");
    row.Currency = QStringLiteral("Current");
    row.Preference = QStringLiteral("Current");
    row.DisplayQty = CHotKeyRow::DisplayCurrent;
    row.Action = 1; // BUY
    row.Quantity = 200;
    row.Price = QString::number(resting, 'f', 2);
    row.Account = QStringLiteral("DEMO1");
    row.Destination = QStringLiteral("NSDQ");
    ASSERT_TRUE(InstallHotKeyRows({row}));
    box.SetFocus();
    Key(box.GetEditWnd(), Qt::Key_F9, QString());
    ASSERT_TRUE(WaitFor([&] { return open.RowCount() == 1; }, 15000)) << refusal.toStdString() << broker.sim.StdErr().constData();
    EXPECT_EQ(open.OrderAt(0)->m_Qty, 200);
    open.CancelTopOrder();
    EXPECT_TRUE(WaitFor([&] { return open.RowCount() == 0; }, 15000));
}

#if ORVIX_PICTURES
// Pictures of the whole window at its real size with a live book, the ticket filled and an open
// order, in English and Chinese: written to ORVIX_SCREENSHOT_DIR, skipped without it.
class LevelTwoTradePicture : public SimPictures<LevelTwoTradeSim> {};

TEST_P(LevelTwoTradePicture, TheWholeWindowTrading)
{
    ASSERT_NO_FATAL_FAILURE(StartInLanguage());
    if (IsSkipped()) return;
    CLevelTwoFrame* l2 = OpenWithSymbol(QStringLiteral("ibm"));
    ASSERT_NE(l2, nullptr);
    for (CControlBar* bar : std::initializer_list<CControlBar*>{&l2->OpenOrdersBar(), &l2->ExQuoteBar()})
        l2->ShowControlBar(bar, true);
    CLevelTwoView* view = l2->GetView();
    COrderEntryDlgBar& ticket = l2->OrderEntryBar();
    ASSERT_TRUE(WaitFor([&] { return view->Book().Bids().size() >= 10 && view->QuoteItem(); }, 15000));
    ASSERT_TRUE(WaitFor([&] { return ticket.m_dest.FindStringExact(-1, QStringLiteral("NSDQ")) >= 0; }, 10000));
    ticket.m_dest.SetCurSel(ticket.m_dest.FindStringExact(-1, QStringLiteral("NSDQ")));
    Fill(ticket.m_account, QStringLiteral("DEMO1"));
    Fill(ticket.m_qty, QStringLiteral("100"));
    Fill(ticket.m_price, QString::number(std::max(1.0, view->QuoteItem()->m_BidPrice - 0.50), 'f', 2));
    ticket.SelectSide(1219);
    ModalScript script;
    QString refusal;
    script.ThenAnswer(refusal, IDOK);
    view->SendSelectedSide();
    ASSERT_TRUE(WaitFor([&] { return l2->OpenOrdersBar().RowCount() == 1; }, 15000)) << refusal.toStdString();
    PumpEvents(400);
    l2->OnTick125ms();
    PumpEvents(50);
    const QString path = dir + (GetParam() ? QStringLiteral("/l2-trading-chi.png") : QStringLiteral("/l2-trading-eng.png"));
    EXPECT_TRUE(l2->GetMainWindow()->grab().save(path));
    l2->OpenOrdersBar().CancelTopOrder();
    WaitFor([&] { return l2->OpenOrdersBar().RowCount() == 0; }, 10000);
    ASSERT_TRUE(LoadTestLanguage(false));
}

INSTANTIATE_TEST_SUITE_P(Languages, LevelTwoTradePicture, testing::Bool(), LanguageCase);
#endif

} // namespace

namespace {

// A new symbol typed and sent with Ctrl+Return loads first; the order goes with the ticket's fields
// once the symbol's quote has come (the broker holds that quote until the test lets it go).
TEST_F(LevelTwoTradeSim, ANewSymbolSentFromTheBoxGoesOnceItHasLoaded)
{
    ASSERT_NO_FATAL_FAILURE(Start({"--hold-quote", "MSFT"}));
    if (IsSkipped()) return;
    Global().m_pSettingsStore->m_L2SymAcctChg = 1; // the ticket keeps its fields over a symbol change
    Global().m_pSettingsStore->m_OrderConfirm = true;
    // A window without order defaults of its own opens with the global quantity.
    const int toOpen = Global().m_pSettingsStore->m_QtyToOpen;
    const ScopeExit restore([toOpen] { Global().m_pSettingsStore->m_QtyToOpen = toOpen; });
    Global().m_pSettingsStore->m_QtyToOpen = 100;
    CLevelTwoFrame* l2 = OpenWithSymbol(QStringLiteral("ibm"));
    ASSERT_NE(l2, nullptr);
    CLevelTwoView* view = l2->GetView();
    COrderEntryDlgBar& ticket = l2->OrderEntryBar();
    ASSERT_TRUE(WaitFor([&] { return view->QuoteItem() != nullptr; }, 15000)) << broker.sim.StdErr().constData();
    // The route a new symbol gets must be in the ticket's list, which the server's destinations fill.
    ASSERT_TRUE(WaitFor([&] { return ticket.m_dest.FindStringExact(-1, QStringLiteral("NSDQ")) >= 0; }, 10000));
    view->Settings().m_strDefAcct = QStringLiteral("DEMO1"); // the account and route a new symbol gets
    view->Settings().m_strDefDest = QStringLiteral("NSDQ");
    Fill(ticket.m_account, QStringLiteral("DEMO1"));
    Fill(ticket.m_qty, QStringLiteral("100"));
    Fill(ticket.m_price, QStringLiteral("1.00"));
    ticket.SelectSide(COrderEntryDlgBar::SideButtonId(COrderEntryDlgBar::SideBuy));

    QString shown;
    ModalScript script;
    script.Then([&](const Modal& m) {
        for (QWidget* w : m.widget->findChildren<QWidget*>()) shown += w->property("text").toString() + QLatin1Char('\n');
        shown += m.BoxText();
        m.End(IDCANCEL);
    });
    CSymbolCombo& box = l2->LevelOneBar().SymbolBox();
    box.SetFocus();
    box.SetWindowText(QString());
    Type(box.GetEditWnd(), QStringLiteral("msft"));
    Key(box.GetEditWnd(), Qt::Key_Return, QStringLiteral("\r"), Qt::ControlModifier);
    EXPECT_EQ(view->CurrentSymbol(), "MSFT");
    ASSERT_TRUE(WaitFor([&] { return broker.QuoteHeld(QStringLiteral("MSFT")); }, 15000))
        << broker.sim.StdErr().constData();
    EXPECT_EQ(script.Ran(), 0); // nothing goes before the quote
    EXPECT_TRUE(view->m_bSendAfterLoad);
    ASSERT_TRUE(broker.ReleaseQuote(QStringLiteral("MSFT")));
    // The confirmation's step has run (a step runs just after the script counts it).
    ASSERT_TRUE(WaitFor([&] { return script.Ran() == 1 && !shown.isEmpty(); }, 15000)) << broker.sim.StdErr().constData();
    EXPECT_TRUE(shown.contains(QLatin1String("BUY 100 MSFT"))) << shown.toStdString();
    EXPECT_FALSE(view->m_bSendAfterLoad);
    Global().m_pSettingsStore->m_L2SymAcctChg = 0;
}

// A window opened with an account (as a position row opens it) keeps that account in the ticket once
// the symbol's quote has come.
TEST_F(LevelTwoTradeSim, TheOpenersAccountStaysOnceTheQuoteHasCome)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    if (IsSkipped()) return;
    // Without one the ticket has no account here (the station names no default).
    for (const char* account : {"", "DEMO1"}) {
        SCOPED_TRACE(account);
        Global().OpenLevelTwoWindow(false, QStringLiteral("IBM"), QLatin1String(account));
        CLevelTwoFrame* l2 = nullptr;
        for (CBaseFrame* f : Global().m_allFrames)
            if (auto* w = dynamic_cast<CLevelTwoFrame*>(f)) l2 = w;
        ASSERT_NE(l2, nullptr);
        ASSERT_TRUE(WaitFor([&] { return l2->m_bQuoteReplySeen && l2->GetView()->QuoteItem(); }, 15000));
        PumpEvents(50);
        EXPECT_EQ(l2->OrderEntryBar().m_account.GetWindowText(), QLatin1String(account));
        l2->CloseWithoutSaving();
        PumpEvents(20);
    }
}
} // namespace
