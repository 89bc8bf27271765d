// The Level I window against orvix-sim: a typed symbol fills the quote bar, a limit buy at the ask
// sent with Enter fills, and the status bar shows the position.
#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QWidget>
#include <gtest/gtest.h>

#include "app/settings/SettingsStore.h"
#include "app/shell/BaseApp.h"
#include "common/AppTestUtil.h"
#include "common/PageControls.h"
#include "controls/EditCombos.h"
#include "controls/JuxButton.h"
#include "controls/ListCombos.h"
#include "controls/PriceSpinCombo.h"
#include "controls/QtyEdit.h"
#include "common/SimBroker.h"
#include "app/shell/MainFrame.h"
#include "platform/ResourceIds.h"
#include "common/TestHooks.h"
#include "common/TestWait.h"
#include "common/WindowFrames.h"
#include "core/cache/BaseCache.h"
#include "core/cache/QuoteInfo.h"
#include "core/global/Global.h"
#include "protocol/orders/OrderUpdateMsgs.h"
#include "core/trading/SwRow.h"
#include "windows/orderentry/L1QuoteDlgBar.h"
#include "windows/orderentry/L1StatusDlgBar.h"
#include "windows/orderentry/LevelOneFrame.h"
#include "windows/orderentry/OrderEntryIds.h"
#include "tests/windows/orderentry/OrderEntrySimFixture.h"
#include "common/WidgetKeys.h"
#include "platform/KeyState.h"
#include "common/CoreTestUtil.h"
#include "windows/orderentry/LevelOneViewEx.h"

namespace {

class LevelOneSim : public OrderEntrySimTest {
protected:
    void Start() { StartOrderEntry("accounts=DEMO1", {"--quote-rate", "0"}); }
    static CLevelOneFrame* Open()
    {
        Global().OpenLevelOneWindow(false);
        return FirstOpenFrame<CLevelOneFrame>();
    }
    // Start(), then the window opened: null when the start was skipped or a step failed, the failure recorded.
    CLevelOneFrame* StartAndOpenLevelOne() { return StartAndOpen([&] { Start(); }, [&] { return Open(); }); }
    // Enter pressed in a control of the window.
    static void Enter(CWnd* control)
    {
        KeyOnWidget(control->GetWidget(), Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    }
    // Once the destinations are in (their list's arrival applies the symbol's defaults too), the symbol
    // typed and entered; false when its reply does not come (one reply, or two when the quote servers'
    // registration came before it and the symbol is asked again).
    static bool EnterSymbolAfterTheRoutes(CLevelOneFrame* l1, const QString& text)
    {
        CDestCombo* dest = l1->GetDestCombo();
        if (!WaitFor([&] { return dest->FindStringExact(-1, QStringLiteral("NSDQ")) >= 0; }, 10000)) return false;
        CSymbolCombo* symbol = l1->GetSymbolCombo();
        symbol->SetFocus();
        symbol->SetWindowText(text);
        Enter(symbol->GetEditWnd());
        return WaitFor([&] { return l1->SymbolReplies() >= 1; }, 10000);
    }
};

TEST_F(LevelOneSim, ATypedSymbolIsQuotedAndABuyAtTheAskFills)
{
    CLevelOneFrame* l1 = StartAndOpenLevelOne();
    if (!l1) return;
    l1->GetAccountCombo()->SetWindowText(QStringLiteral("DEMO1"));

    // The symbol typed and entered: the quote comes and the bar shows it.
    CSymbolCombo* symbol = l1->GetSymbolCombo();
    symbol->SetFocus();
    symbol->SetWindowText(QStringLiteral("ibm"));
    ASSERT_NE(symbol->GetEditWnd(), nullptr);
    Enter(symbol->GetEditWnd());
    ASSERT_TRUE(WaitFor([&] { return l1->QuoteItem() && l1->QuoteItem()->m_AskPrice > 0; }, 10000))
        << broker.sim.StdErr().constData();
    ASSERT_TRUE(WaitFor([&] { return !l1->QuoteBar()->CellText(CL1QuoteDlgBar::ColAsk).isEmpty(); }, 5000));
    EXPECT_EQ(l1->QuoteBar()->CellText(CL1QuoteDlgBar::ColSym), "IBM");
    EXPECT_FALSE(l1->QuoteBar()->CellText(CL1QuoteDlgBar::ColBid).isEmpty());
    EXPECT_EQ(l1->QuoteRow().m_strSymbol, "IBM");
#if ORVIX_PICTURES
    if (const QByteArray dir = qgetenv("ORVIX_SCREENSHOT_DIR"); !dir.isEmpty())
        l1->GetWidget()->window()->grab().save(
            QDir(QString::fromLocal8Bit(dir)).filePath(QStringLiteral("level-one-quote.png")));
#endif

    // BUY 100 at the ask to NSDQ, sent by Enter on Send.
    CBuySellCombo* side = l1->GetSideCombo();
    side->SetCurSel(side->FindStringExact(-1, QStringLiteral("BUY")));
    l1->GetQtyEdit()->SetWindowText(QStringLiteral("100"));
    l1->GetPriceCombo()->SetWindowText(QString::number(l1->QuoteItem()->m_AskPrice, 'f', 2));
    l1->GetAccountCombo()->SetWindowText(QStringLiteral("DEMO1"));
    CDestCombo* dest = l1->GetDestCombo();
    ASSERT_TRUE(WaitFor([&] { return dest->FindStringExact(-1, QStringLiteral("NSDQ")) >= 0; }, 10000));
    dest->SetCurSel(dest->FindStringExact(-1, QStringLiteral("NSDQ")));
    l1->GetSendButton()->SetFocus();
    Enter(l1->GetSendButton());

    CBaseCache& cache = Global().GetCache();
    ASSERT_TRUE(WaitFor([&] { return cache.GetPositionQty(u"DEMO1", u"IBM", 'E', false) == 100; }, 15000))
        << broker.sim.StdErr().constData();
    EXPECT_TRUE(WaitFor([&] { return l1->StatusBar()->PositionText().contains(QLatin1String("100")); }, 5000))
        << l1->StatusBar()->PositionText().toStdString();
    EXPECT_EQ(l1->m_position, 100);
    // One limit order of the form's fields went.
    ASSERT_EQ(cache.GetOrderMap('E')->size(), 1u);
    const COrderUpdateItem* order = cache.GetOrderMap('E')->begin()->second;
    EXPECT_EQ(order->m_Qty, 100);
    EXPECT_EQ(order->m_Side, 'B');
    EXPECT_EQ(order->m_PriceType, PriceTypes::Lmt);
    EXPECT_EQ(order->m_Acct, "DEMO1");
    EXPECT_EQ(order->m_Dest, "NSDQ");
}

// MKT chosen, then the account picked from its list: the price stays MKT (the account's position sets the
// quantity only), and a market order goes.
TEST_F(LevelOneSim, PickingTheAccountAfterMktKeepsTheMarketOrder)
{
    CLevelOneFrame* l1 = StartAndOpenLevelOne();
    if (!l1) return;
    ASSERT_TRUE(EnterSymbolAfterTheRoutes(l1, QStringLiteral("IBM"))) << broker.sim.StdErr().constData();
    ASSERT_TRUE(WaitFor([&] { return l1->QuoteItem() && l1->QuoteItem()->m_AskPrice > 0; }, 10000));
    CDestCombo* dest = l1->GetDestCombo();
    PumpEvents(50);
    CBuySellCombo* side = l1->GetSideCombo();
    side->SetCurSel(side->FindStringExact(-1, QStringLiteral("BUY")));
    l1->GetPriceCombo()->SetWindowText(QStringLiteral("MKT"));
    dest->SetCurSel(dest->FindStringExact(-1, QStringLiteral("NSDQ")));
    CAcctCombo* account = l1->GetAccountCombo();
    const int demo1 = account->FindStringExact(-1, QStringLiteral("DEMO1"));
    ASSERT_GE(demo1, 0);
    ChooseOnPage(*account->GetParent(), OrderEntryIds::IdcL1Account, demo1);
    EXPECT_EQ(account->GetWindowText().toStdString(), "DEMO1");
    EXPECT_EQ(l1->GetPriceCombo()->GetWindowText().toStdString(), "MKT");

    l1->GetQtyEdit()->SetWindowText(QStringLiteral("100"));
    l1->GetSendButton()->SetFocus();
    Enter(l1->GetSendButton());
    CBaseCache& cache = Global().GetCache();
    ASSERT_TRUE(WaitFor([&] { return cache.GetOrderMap('E') && cache.GetOrderMap('E')->size() == 1; }, 15000))
        << broker.sim.StdErr().constData();
    EXPECT_EQ(cache.GetOrderMap('E')->begin()->second->m_PriceType, PriceTypes::Mkt);
}

// A reconnect subscribes the symbol again: its reply leaves the ticket the trader made (the symbol's defaults
// came with the first reply only).
TEST_F(LevelOneSim, AQuoteReplyAfterAReconnectLeavesTheTicket)
{
    CLevelOneFrame* l1 = StartAndOpenLevelOne();
    if (!l1) return;
    ASSERT_TRUE(EnterSymbolAfterTheRoutes(l1, QStringLiteral("IBM"))) << broker.sim.StdErr().constData();
    CDestCombo* dest = l1->GetDestCombo();
    CSymbolCombo* symbol = l1->GetSymbolCombo();
    ASSERT_TRUE(WaitFor([&] { return dest->FindStringExact(-1, QStringLiteral("NSDQ")) >= 0; }, 10000));
    // The trader's ticket: another account, destination and quantity than the defaults give.
    l1->GetQtyEdit()->SetWindowText(QStringLiteral("700"));
    dest->SetCurSel(dest->FindStringExact(-1, QStringLiteral("NSDQ")));
    l1->GetAccountCombo()->SetWindowText(QStringLiteral("DEMO1"));
    const int replies = l1->SymbolReplies();
    l1->RegisterSubscriptions();
    ASSERT_TRUE(WaitFor([&] { return l1->SymbolReplies() > replies; }, 10000)) << broker.sim.StdErr().constData();
    EXPECT_EQ(l1->GetQtyEdit()->GetWindowText(), "700");
    EXPECT_EQ(dest->GetWindowText(), "NSDQ");
    EXPECT_EQ(l1->GetAccountCombo()->GetWindowText(), "DEMO1");
    // A symbol entered anew takes its defaults again.
    const int beforeMsft = l1->SymbolReplies();
    symbol->SetWindowText(QStringLiteral("MSFT"));
    Enter(symbol->GetEditWnd());
    ASSERT_TRUE(
        WaitFor([&] { return l1->SymbolReplies() > beforeMsft && l1->QuoteRow().m_strSymbol == u"MSFT"; }, 10000))
        << broker.sim.StdErr().constData();
    EXPECT_NE(l1->GetQtyEdit()->GetWindowText(), "700");
}

TEST_F(LevelOneSim, EnterInTheQuantityLoadsTheTypedSymbolAndSendsOnItsQuote)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    if (IsSkipped()) return;
    CSettingsStore* settings = Global().m_pSettingsStore;
    ASSERT_NE(settings, nullptr);
    settings->m_EnterXmit = true;
    settings->m_EnterXmitSymbol = false;
    CLevelOneFrame* l1 = Open();
    ASSERT_NE(l1, nullptr);
    l1->m_DefAcct = QStringLiteral("DEMO1");
    l1->m_DefDest = QStringLiteral("NSDQ");
    ASSERT_TRUE(WaitFor([&] { return l1->GetDestCombo()->FindStringExact(-1, QStringLiteral("NSDQ")) >= 0; }, 10000));
    CBuySellCombo* side = l1->GetSideCombo();
    side->SetCurSel(side->FindStringExact(-1, QStringLiteral("BUY")));
    l1->GetSymbolCombo()->SetWindowText(QStringLiteral("MSFT"));
    l1->GetQtyEdit()->SetFocus();
    ModalScript script; // a field warning would end here instead of waiting
    script.Then([](const Modal& m) { m.End(IDOK); });
    Enter(l1->GetQtyEdit());
    EXPECT_TRUE(l1->m_sendWaiting);

    CBaseCache& cache = Global().GetCache();
    ASSERT_TRUE(WaitFor([&] { return cache.GetOrderMap('E')->size() == 1; }, 10000)) << broker.sim.StdErr().constData();
    const COrderUpdateItem* order = cache.GetOrderMap('E')->begin()->second;
    EXPECT_EQ(order->m_Sym, "MSFT");
    EXPECT_EQ(order->m_Side, 'B');
    EXPECT_EQ(order->m_Acct, "DEMO1");
    EXPECT_EQ(order->m_Dest, "NSDQ");
    EXPECT_GT(order->m_Qty, 0);
    EXPECT_FALSE(l1->m_sendWaiting);
    EXPECT_EQ(script.Ran(), 0);
    settings->m_EnterXmit = false;
}

TEST_F(LevelOneSim, TheServersSymbolFlagsSetThePriceStep)
{
    CLevelOneFrame* l1 = StartAndOpenLevelOne();
    if (!l1) return;
    l1->GetAccountCombo()->SetWindowText(QStringLiteral("DEMO1"));
    // GE trades in nickels at orvix-sim: its answer sets the second flag.
    l1->GetSymbolCombo()->SetWindowText(QStringLiteral("GE"));
    l1->SetSymbolIfChanged();
    ASSERT_TRUE(WaitFor([&] { return l1->m_symbolFlag2; }, 10000)) << broker.sim.StdErr().constData();
    EXPECT_TRUE(l1->m_symbolFlag1);
    EXPECT_DOUBLE_EQ(l1->GetPriceCombo()->GetEdit().GetStep(), 0.05);
    // IBM does not: the flag goes with the new context.
    l1->GetSymbolCombo()->SetWindowText(QStringLiteral("IBM"));
    l1->SetSymbolIfChanged();
    ASSERT_TRUE(
        WaitFor([&] { return l1->QuoteRow().m_strSymbol == QLatin1String("IBM") && l1->m_quoteLoaded; }, 10000));
    ASSERT_TRUE(WaitFor([&] { return l1->m_symbolFlag1; }, 10000));
    EXPECT_FALSE(l1->m_symbolFlag2);
    EXPECT_DOUBLE_EQ(l1->GetPriceCombo()->GetEdit().GetStep(), 0.01);
}

// A fresh window from the menu, two accounts: the first order goes by the keyboard alone, each key typed
// where the focus is. The side's letter moves on to the quantity; Tab out of the symbol loads it (its
// quantity and price come); the account is typed, the destination picked by its first letter, and Enter
// on Send sends.
TEST_F(LevelOneSim, AFreshWindowSendsItsFirstOrderByTypingAndEnter)
{
    ASSERT_NO_FATAL_FAILURE(StartOrderEntry("accounts=DEMO1,DEMO2", {"--quote-rate", "0"}));
    if (IsSkipped()) return;
    ASSERT_TRUE(WaitStartedUp());
    ASSERT_TRUE(WaitFor([] { return Global().GetCache().FindAccount(u"DEMO2") != nullptr; }, 10000));
    frame->SendMessage(WM_COMMAND, ID_WND_LEVEL_ONE, 0);
    CLevelOneFrame* l1 = LastOpenFrame<CLevelOneFrame>();
    ASSERT_NE(l1, nullptr);
    QWidget* window = l1->GetWidget()->window();
    window->show();
    window->activateWindow();
    PumpEvents(50);
    ASSERT_TRUE(WaitFor([&] { return l1->GetDestCombo()->GetCount() > 0; }, 10000));
    const auto focus = [window] {
        QWidget* now = QApplication::focusWidget();
        return now ? now : window;
    };
    // The field that has the focus.
    const auto at = [&] {
        QWidget* f = focus();
        const struct {
            CWnd* wnd;
            const char* name;
        } fields[] = {{l1->GetSideCombo(), "side"},       {l1->GetQtyEdit(), "quantity"},
                      {l1->GetSymbolCombo(), "symbol"},   {l1->GetPriceCombo(), "price"},
                      {l1->GetAccountCombo(), "account"}, {l1->GetDestCombo(), "destination"},
                      {l1->GetSendButton(), "send"}};
        for (const auto& field : fields)
            if (QWidget* w = field.wnd->GetWidget(); w && (w == f || w->isAncestorOf(f))) return QString::fromLatin1(field.name);
        return QString::fromLatin1(f->metaObject()->className());
    };
    const auto key = [&](int code, const QString& text = {}) {
        QKeyEvent press(QEvent::KeyPress, code, Qt::NoModifier, text);
        QApplication::sendEvent(focus(), &press);
        QKeyEvent release(QEvent::KeyRelease, code, Qt::NoModifier, text);
        QApplication::sendEvent(focus(), &release);
        PumpEvents(5);
    };
    const auto type = [&](const QString& text) {
        for (const QChar c : text)
            key(c.isDigit() ? Qt::Key_0 + (c.unicode() - u'0') : Qt::Key_A + (c.unicode() - u'a'), QString(c));
    };
    EXPECT_EQ(at(), "side");
    type(QStringLiteral("b"));
    EXPECT_EQ(l1->GetSideCombo()->GetWindowText(), "BUY");
    EXPECT_EQ(at(), "quantity");
    key(Qt::Key_Tab);
    EXPECT_EQ(at(), "symbol");
    type(QStringLiteral("ibm"));
    key(Qt::Key_Tab);
    EXPECT_EQ(at(), "price");
    ASSERT_TRUE(WaitFor([&] { return l1->QuoteItem() && l1->QuoteItem()->m_AskPrice > 0; }, 10000))
        << broker.sim.StdErr().constData();
    ASSERT_TRUE(WaitFor([&] { return l1->GetQtyEdit()->GetWindowText().toInt() > 0; }, 5000));
    EXPECT_FALSE(l1->GetPriceCombo()->GetWindowText().isEmpty());
    key(Qt::Key_Tab);
    EXPECT_EQ(at(), "account");
    type(QStringLiteral("demo1"));
    key(Qt::Key_Tab);
    EXPECT_EQ(l1->GetAccountCombo()->GetWindowText(), "DEMO1");
    EXPECT_EQ(at(), "destination");
    type(QStringLiteral("n"));
    const QString dest = l1->GetDestCombo()->GetWindowText();
    EXPECT_TRUE(dest.startsWith(u'N')) << dest.toStdString();
    key(Qt::Key_Tab);
    EXPECT_EQ(at(), "send");
    ModalScript script; // a question or a refusal would end here instead of waiting
    QString said;
    script.ThenAnswer(said, IDOK);
    key(Qt::Key_Return, QStringLiteral("\r"));
    CBaseCache& cache = Global().GetCache();
    ASSERT_TRUE(WaitFor([&] { return cache.GetOrderMap('E')->size() == 1; }, 10000))
        << said.toStdString() << broker.sim.StdErr().constData();
    const COrderUpdateItem* order = cache.GetOrderMap('E')->begin()->second;
    EXPECT_EQ(order->m_Sym, "IBM");
    EXPECT_EQ(order->m_Side, 'B');
    EXPECT_EQ(order->m_Acct, "DEMO1");
    EXPECT_EQ(order->m_Dest, dest);
    EXPECT_GT(order->m_Qty, 0);
    EXPECT_EQ(script.Ran(), 0) << said.toStdString();
}

// The expanded form driven by keys: a symbol typed and entered takes the listed preference from the
// broker's quote, a keypad digit typed in the price gives the quantity, and Ctrl+Enter sends the order
// with that preference to the broker, where it fills.
TEST_F(LevelOneSim, TheExpandedFormByKeysSendsTheListedPreferenceAndAKeypadQuantity)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    if (IsSkipped()) return;
    CSettingsStore* settings = Global().m_pSettingsStore;
    ASSERT_NE(settings, nullptr);
    struct Restore {
        CSettingsStore& s;
        ~Restore() { s.m_NumPadQty = s.m_QuickOeQty = false; }
    } restore{*settings};
    settings->m_NumPadQty = true;
    settings->m_QuickOeQty = false;
    CLevelOneFrame* l1 = Open();
    ASSERT_NE(l1, nullptr);
    l1->SwitchView(true);
    CLevelOneViewEx* ex = l1->ExpandedForm();
    ASSERT_NE(ex, nullptr);
    l1->m_DefAcct = QStringLiteral("DEMO1");
    l1->m_DefDest = QStringLiteral("NSDQ");
    l1->m_DefListed = QStringLiteral("LST");
    l1->m_DefOtc = QStringLiteral("OTC");
    l1->m_PriceDef = true;
    l1->m_BuyPrice = QStringLiteral("(Ask)");
    l1->m_BuyInc = 0;
    l1->m_BuyStp = 0;
    CBuySellCombo* side = l1->GetSideCombo();
    side->SetCurSel(side->FindStringExact(-1, QStringLiteral("BUY")));
    ASSERT_TRUE(EnterSymbolAfterTheRoutes(l1, QStringLiteral("ibm"))) << broker.sim.StdErr().constData();
    ASSERT_TRUE(WaitFor([&] { return l1->QuoteItem() && l1->QuoteItem()->m_AskPrice > 0; }, 10000));
    EXPECT_EQ(ex->PrefField().GetWindowText(), QStringLiteral("LST"));
    EXPECT_FALSE(l1->QuoteBar()->CellText(CL1QuoteDlgBar::ColLast).isEmpty()) << "an entitled market";
    EXPECT_EQ(l1->GetDestCombo()->GetWindowText(), QStringLiteral("NSDQ"));
    // A keypad 3 typed in the price is the quantity's.
    CWnd& price = l1->GetPriceCombo()->GetEdit();
    price.SetFocus();
    KeyOnWidget(price.GetWidget(), Qt::Key_3, Qt::KeypadModifier, QStringLiteral("3"));
    EXPECT_EQ(l1->GetQtyEdit()->GetWindowText(), QStringLiteral("3"));
    l1->GetQtyEdit()->SetWindowText(QStringLiteral("300"));
    COrderCapture capture(Global(), true);
    ModalScript script; // a warning or a question would end here instead of waiting
    QString said;
    script.ThenAnswer(said, IDOK);
    KeyOnWidget(l1->GetQtyEdit()->GetWidget(), Qt::Key_Return, Qt::ControlModifier, QStringLiteral("\r"));
    Keys::ReleaseAllKeys();
    CBaseCache& cache = Global().GetCache();
    ASSERT_TRUE(WaitFor([&] { return cache.GetPositionQty(u"DEMO1", u"IBM", 'E', false) == 300; }, 15000))
        << said.toStdString() << broker.sim.StdErr().constData();
    ASSERT_EQ(capture.sent.size(), 1u);
    EXPECT_EQ(capture.sent[0].execBroker, QStringLiteral("LST"));
    EXPECT_EQ(capture.sent[0].side, 'B');
    EXPECT_EQ(capture.sent[0].qty, 300);
    EXPECT_EQ(capture.sent[0].dest, QStringLiteral("NSDQ"));
    EXPECT_EQ(script.Ran(), 0) << said.toStdString();
}

// Each live futures contract of 29 December 2026 (the index's March and June, crude's February and
// March), typed into Level I and bought at its ask, fills as a contract and the status bar shows it.
// The trader has a desk account too, so the desk's route is a futures destination as well: Level I
// lists the futures destinations for a contract and takes the broker's first (GLBX), where it fills.
TEST_F(LevelOneSim, EachListedFuturesContractTradesFromLevelOne)
{
    const ScopedCalendar calendar(QDate(2026, 12, 29));
    ASSERT_NO_FATAL_FAILURE(
        StartOrderEntry("accounts=DEMO1,DESK1", QStringList{"--quote-rate", "0"} + calendar.SimOptions()));
    if (IsSkipped()) return;
    CBaseCache& cache = Global().GetCache();
    ASSERT_TRUE(WaitFor([&] { return !cache.m_futuresSymbols.empty(); }, 10000));
    CLevelOneFrame* l1 = Open();
    ASSERT_NE(l1, nullptr);
    for (const char* contract : {"ESH7", "ESM7", "CLG7", "CLH7"}) {
        SCOPED_TRACE(contract);
        const QString sym = QLatin1String(contract);
        l1->GetAccountCombo()->SetWindowText(QStringLiteral("DEMO1"));
        CSymbolCombo* symbol = l1->GetSymbolCombo();
        symbol->SetFocus();
        symbol->SetWindowText(sym);
        Enter(symbol->GetEditWnd());
        ASSERT_TRUE(WaitFor(
            [&] { return l1->QuoteItem() && l1->QuoteItem()->m_AskPrice > 0 && l1->QuoteRow().m_strSymbol == sym; },
            10000))
            << broker.sim.StdErr().constData();
        CBuySellCombo* side = l1->GetSideCombo();
        side->SetCurSel(side->FindStringExact(-1, QStringLiteral("BUY")));
        l1->GetQtyEdit()->SetWindowText(QStringLiteral("1"));
        l1->GetPriceCombo()->SetWindowText(QString::number(l1->QuoteItem()->m_AskPrice, 'f', 2));
        CDestCombo* dest = l1->GetDestCombo();
        EXPECT_EQ(dest->GetCount(), 2) << "GLBX and DESK, no share route";
        EXPECT_GE(dest->FindStringExact(-1, QStringLiteral("DESK")), 0);
        EXPECT_LT(dest->FindStringExact(-1, QStringLiteral("ARCA")), 0);
        ASSERT_EQ(dest->GetWindowText(), "GLBX");
        l1->GetSendButton()->SetFocus();
        Enter(l1->GetSendButton());
        // Bought as a futures contract (not refused as a restricted one, nor taken for a share).
        ASSERT_TRUE(WaitFor([&] { return cache.GetPositionQty(u"DEMO1", sym, 'F', false) == 1; }, 10000))
            << broker.sim.StdErr().constData();
        const COrderUpdateItem* sent = nullptr;
        for (const auto& [id, order] : *cache.GetOrderMap('F'))
            if (order->m_Sym == sym) sent = order;
        ASSERT_NE(sent, nullptr);
        EXPECT_EQ(sent->m_Dest, "GLBX");
        EXPECT_TRUE(WaitFor([&] { return l1->StatusBar()->PositionText() == QLatin1String("Long 1"); }, 5000))
            << l1->StatusBar()->PositionText().toStdString();
    }
}
} // namespace
