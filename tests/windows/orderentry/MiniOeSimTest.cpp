// The Mini order entry window against orvix-sim: a typed symbol fills the bid and ask boxes and
// the defaults, and an order entered from the keyboard goes through the checks and fills; order hot
// keys repeat by the station's right, run the after-send action and refuse what their checks refuse.
#include <QApplication>
#include <QKeyEvent>
#include <QWidget>
#include <gtest/gtest.h>

#include "app/settings/SettingsStore.h"
#include "app/shell/BaseApp.h"
#include "common/AppTestUtil.h"
#include "common/CoreTestUtil.h"
#include "common/ScopedLocale.h"
#include "common/SimBroker.h"
#include "common/TestWait.h"
#include "common/WindowFrames.h"
#include "platformgui/Button.h"
#include "tests/windows/orderentry/FormWindowTestUtil.h"
#include "core/global/HotKeyTable.h"
#include "core/cache/BaseCache.h"
#include "controls/OrderDialogsIds.h"
#include "core/cache/RecordForm.h"
#include "core/cache/PropDestItemEx.h"
#include "core/cache/QuoteInfo.h"
#include "core/orders/OrderChecker.h"
#include "core/global/Global.h"
#include "core/trading/SwRow.h"
#include "platform/KeyState.h"
#include "platformgui/Dialog.h"
#include "platformgui/MessageBox.h"
#include "platform/VirtualKeys.h"
#include "protocol/orders/OrderUpdateMsgs.h"
#include "windows/orderentry/MiniIds.h"
#include "windows/orderentry/MiniOeFrame.h"
#include "windows/orderentry/MiniOeView.h"
#include "tests/windows/orderentry/OrderEntrySimFixture.h"

namespace {

class MiniOeSim : public OrderEntrySimTest {
protected:
    void Start()
    {
        ASSERT_NO_FATAL_FAILURE(StartOrderEntry("accounts=DEMO1", {"--quote-rate", "0"}));
        if (IsSkipped()) return;
        // Position updates count once the position list is in.
        ASSERT_TRUE(WaitFor([] { return Global().GetCache().Lists().m_positionListComplete; }, 10000));
    }
    static CMiniOeFrame* Open()
    {
        Global().OpenMiniOeWindow();
        return FirstOpenFrame<CMiniOeFrame>();
    }
    static void Key(CWnd* control, int key, const QString& text, Qt::KeyboardModifiers modifiers = {})
    {
        QWidget* target = control->GetWidget();
        QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
        QApplication::sendEvent(target, &press);
        QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
        QApplication::sendEvent(target, &release);
    }
    static void Type(CWnd* control, const QString& text)
    {
        for (QChar c : text) Key(control, c.toUpper().unicode(), QString(c));
    }
    // The window with IBM typed, loaded and quoted.
    CMiniOeFrame* OpenOnIbm()
    {
        CMiniOeFrame* mini = Open();
        if (!mini) return nullptr;
        CMiniOeView* view = mini->View();
        view->SymbolField().SetFocus();
        Type(&view->SymbolField(), QStringLiteral("ibm"));
        Key(&view->SymbolField(), Qt::Key_Return, QStringLiteral("\r"));
        if (!WaitFor([&] { return view->QuoteItem() && view->QuoteItem()->m_AskPrice > 0; }, 10000)) return nullptr;
        return mini;
    }
    static int OrderCount()
    {
        const auto* orders = Global().GetCache().GetOrderMap('E');
        return orders ? int(orders->size()) : 0;
    }
};

TEST_F(MiniOeSim, ATypedSymbolIsQuotedAndABuyEnteredByKeyboardFills)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    if (IsSkipped()) return;
    // After a send the form keeps symbol and account.
    Global().m_pSettingsStore->m_L2AfterAction = 1;
    CMiniOeFrame* mini = Open();
    ASSERT_NE(mini, nullptr);
    CMiniOeView* view = mini->View();

    // The symbol typed and Return: its quote fills the boxes.
    view->SymbolField().SetFocus();
    Type(&view->SymbolField(), QStringLiteral("ibm"));
    Key(&view->SymbolField(), Qt::Key_Return, QStringLiteral("\r"));
    ASSERT_TRUE(WaitFor([&] { return view->QuoteItem() && view->QuoteItem()->m_AskPrice > 0; }, 10000))
        << broker.sim.StdErr().constData();
    EXPECT_EQ(view->QuoteRow().m_strSymbol, "IBM");
    EXPECT_NE(view->QuoteBoxText(MiniIds::IdcMoeAskPrice), "0");
    EXPECT_NE(view->QuoteBoxText(MiniIds::IdcMoeBidPrice), "0");

    // BUY 100 at the ask to NSDQ for DEMO1, sent with Ctrl+Return from the price.
    view->AccountField().SetFocus();
    view->AccountField().SetSel(0, -1);
    Type(&view->AccountField(), QStringLiteral("DEMO1"));
    EXPECT_EQ(view->AccountField().GetWindowText(), "DEMO1");
    view->DestField().SetWindowText(QStringLiteral("NSDQ"));
    view->SideField().SetWindowText(QStringLiteral("B"));
    view->QtyField().SetFocus();
    view->QtyField().SetSel(0, -1);
    Type(&view->QtyField(), QStringLiteral("100"));
    view->PriceField().SetFocus();
    view->PriceField().SetSel(0, -1);
    Type(&view->PriceField(), QString::number(view->QuoteItem()->m_AskPrice, 'f', 2));
    Keys::SetKeyDown(VK_CONTROL, true);
    Key(&view->PriceField(), Qt::Key_Return, QStringLiteral("\r"), Qt::ControlModifier);
    Keys::SetKeyDown(VK_CONTROL, false);

    CBaseCache& cache = Global().GetCache();
    ASSERT_TRUE(WaitFor([&] { return cache.GetPositionQty(u"DEMO1", u"IBM", 'E', false) == 100; }, 15000))
        << broker.sim.StdErr().constData();
    ASSERT_EQ(cache.GetOrderMap('E')->size(), 1u);
    const COrderUpdateItem* order = cache.GetOrderMap('E')->begin()->second;
    EXPECT_EQ(order->m_Qty, 100);
    EXPECT_EQ(order->m_Side, 'B');
    EXPECT_EQ(order->m_Sym, "IBM");
    EXPECT_EQ(order->m_Acct, "DEMO1");
    EXPECT_EQ(order->m_Dest, "NSDQ");
    EXPECT_EQ(view->SymbolField().GetWindowText(), "IBM");
    // The window follows the position it now holds, and offers side and quantity for it.
    EXPECT_TRUE(WaitFor([&] { return mini->m_position == 100; }, 5000)) << mini->m_position;
    EXPECT_FALSE(view->SideField().GetWindowText().isEmpty());
}

TEST_F(MiniOeSim, OrderHotKeysRepeatByTheStationsRightAndRefuseWhatTheirChecksRefuse)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    if (IsSkipped()) return;
    CSettingsStore& settings = *Global().m_pSettingsStore;
    settings.m_L2AfterAction = 1; // after a send: quantity 0, no price, no side
    settings.m_HkRepeatBox = false;
    CMiniOeFrame* mini = OpenOnIbm();
    ASSERT_NE(mini, nullptr) << broker.sim.StdErr().constData();
    CMiniOeView* view = mini->View();
    // Buy 100 of the shown symbol far under the market (it rests), to NSDQ for DEMO1.
    const auto sendKey = [](int id, int key, int action, int repeat) {
        CHotKeyRow row = SendKey(id, key, action, QStringLiteral("1.01"), QStringLiteral("Current"));
        row.RepeatCount = repeat;
        return row;
    };
    ASSERT_TRUE(InstallHotKeyRows({sendKey(12001, VK_F5, 1, 3), sendKey(12002, VK_F6, 7, 1)}));
    const auto press = [&](int key) {
        view->QtyField().SetFocus();
        KeyTo(view->GetWidget()->window(), key);
    };

    // Without the station's repeat right a repeat count of 3 sends one order, asking nothing.
    quint32& rights = Global().m_stationCfg.m_features[0];
    rights &= ~0x2000000u;
    press(Qt::Key_F5);
    ASSERT_TRUE(WaitFor([] { return OrderCount() == 1; }, 10000)) << broker.sim.StdErr().constData();
    EXPECT_EQ(view->QtyField().GetWindowText(), "0"); // the after-send action
    EXPECT_EQ(view->SideField().GetWindowText(), "");
    // With it, three.
    rights |= 0x2000000u;
    PumpEvents(1100); // the road's throttle: one second's worth
    press(Qt::Key_F5);
    ASSERT_TRUE(WaitFor([] { return OrderCount() == 4; }, 10000)) << broker.sim.StdErr().constData();

    // Close the position while flat: a quantity of 0, refused by the hot-key checks.
    view->SideField().SetWindowText(QStringLiteral("B"));
    const QString box = FormWindowTest::BoxOf([&] { press(Qt::Key_F6); });
    EXPECT_EQ(box, "Hotkey order contains an invalid quantity.");
    EXPECT_EQ(view->SideField().GetWindowText(), "B"); // no after-send action

    PumpEvents(300);
    EXPECT_EQ(OrderCount(), 4);
    ClearHotKeyTable();
}

// The order attributes dialog over the mini order entry: its values, seeded from the destination's
// record and the settings, reach the order the form sends (as it leaves the order road): the
// all-or-none minimum quantity, the discretion, a pegged order's type, difference and preset limit,
// and the automatic trailing stop, which the dialog may also turn off.
TEST_F(MiniOeSim, TheOrderAttributesReachTheSentOrder)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    if (IsSkipped()) return;
    CSettingsStore& settings = *Global().m_pSettingsStore;
    settings.m_L2AfterAction = 4; // the form stays as it is
    settings.m_OrderConfirm = false;
    CMiniOeFrame* mini = OpenOnIbm();
    ASSERT_NE(mini, nullptr) << broker.sim.StdErr().constData();
    CMiniOeView* view = mini->View();
    CPropDestItemEx* nsdq = Global().FindDestination(QStringLiteral("NSDQ"), 'E');
    ASSERT_NE(nsdq, nullptr);
    quint32& rights = Global().m_stationCfg.m_features[0];
    const quint32 savedRights = rights;
    rights |= 0x10000; // trailing stops
    const double bid = view->QuoteItem()->m_BidPrice;
    const QString limit = QString::number(bid - 0.5, 'f', 2);
    COrderCapture capture(Global());
    using Sent = COrderCapture::Sent;
    struct Case {
        const char* name;
        QString price;
        std::function<void()> setup;
        std::function<void(CDialog&)> inDialog; // before OK
        std::function<void(const Sent&)> check;
    };
    const Case cases[] = {
        {"all or none from the destination", limit, [nsdq] { nsdq->m_MinQty = -1; }, {},
         [](const Sent& s) {
             EXPECT_EQ(s.minQty, 500);
             EXPECT_TRUE(s.execInst.contains(u'G')) << s.execInst.toStdString();
         }},
        {"all or none chosen in the dialog", limit, {},
         [](CDialog& d) { d.GetDlgItem(OrderDialogsIds::IdcAttrMinQty)->SetWindowText(QStringLiteral("All or None")); },
         [](const Sent& s) {
             EXPECT_EQ(s.minQty, 500);
             EXPECT_TRUE(s.execInst.contains(u'G')) << s.execInst.toStdString();
         }},
        {"a minimum quantity", limit, [nsdq] { nsdq->m_MinQty = 200; }, {},
         [](const Sent& s) {
             EXPECT_EQ(s.minQty, 200);
             EXPECT_FALSE(s.execInst.contains(u'G')) << s.execInst.toStdString();
         }},
        {"the destination's discretion", limit, [nsdq] { nsdq->m_Discretion = 0.05; }, {},
         [](const Sent& s) { EXPECT_DOUBLE_EQ(s.discretion, 0.05); }},
        {"a pegged order", QStringLiteral("PEG"),
         [nsdq] {
             nsdq->m_PegType = 'M';
             nsdq->m_PegOffset = 0.02;
             nsdq->m_LimitBase = QStringLiteral("(Bid)");
             nsdq->m_LimitOffset = -0.1;
         },
         {},
         [bid](const Sent& s) {
             EXPECT_EQ(s.priceType, 14);
             EXPECT_DOUBLE_EQ(s.pegDiff, 0.02);
             EXPECT_NEAR(s.lmtPrice, bid - 0.1, 1e-6);
             EXPECT_TRUE(s.execInst.contains(u'M')) << s.execInst.toStdString();
         }},
        {"the automatic trailing stop of the settings", limit,
         [&settings] {
             settings.m_AutoTstp = true;
             settings.m_TrailAmt = 0.3;
             settings.m_TrailInc = 0.05;
         },
         {},
         [](const Sent& s) {
             EXPECT_EQ(s.orderFlags & 0x40000, 0x40000);
             EXPECT_DOUBLE_EQ(s.trailAmt, 0.3);
             EXPECT_DOUBLE_EQ(s.trailInc, 0.05);
         }},
        {"the automatic trailing stop turned off in the dialog", limit,
         [&settings] {
             settings.m_AutoTstp = true;
             settings.m_TrailAmt = 0.3;
         },
         [](CDialog& d) { d.CheckDlgButton(OrderDialogsIds::IdcAttrAutoTstp, BST_UNCHECKED); },
         [](const Sent& s) {
             EXPECT_EQ(s.orderFlags & 0x40000, 0);
             EXPECT_EQ(s.trailAmt, 0);
         }},
    };
    const CPropDestItemEx original = *nsdq;
    for (const Case& c : cases) {
        *nsdq = original;
        settings.m_AutoTstp = false;
        if (c.setup) c.setup();
        view->AccountField().SetWindowText(QStringLiteral("DEMO1"));
        view->DestField().SetWindowText(QStringLiteral("NSDQ"));
        view->SideField().SetWindowText(QStringLiteral("B"));
        view->QtyField().SetWindowText(QStringLiteral("500"));
        view->PriceField().SetWindowText(c.price);
        capture.sent.clear();
        bool shown = false;
        QStringList unexpected;
        ModalScript script;
        script.Then([&](const Modal& m) {
            auto* dialog = dynamic_cast<CDialog*>(m.wnd);
            shown = dialog != nullptr;
            if (!dialog) return m.End(IDCANCEL);
            if (c.inDialog) c.inDialog(*dialog);
            dialog->SendMessage(WM_COMMAND, IDOK, 0);
        });
        for (int i = 0; i < 3; ++i)
            script.Then([&](const Modal& m) {
                unexpected << (m.wnd ? m.wnd->GetWindowText() : QString()) + QStringLiteral(": ") + m.BoxText();
                m.End(IDCANCEL);
            });
        view->OpenOrderAttributes();
        EXPECT_TRUE(shown) << c.name;
        EXPECT_TRUE(unexpected.isEmpty()) << c.name << ": " << unexpected.join(u'|').toStdString();
        EXPECT_FALSE(Global().GetOrderChecker().m_attributesSet) << c.name << ": they last for one send";
        ASSERT_EQ(capture.sent.size(), 1u) << c.name;
        EXPECT_EQ(capture.sent[0].qty, 500) << c.name;
        c.check(capture.sent[0]);
    }
    *nsdq = original;
    rights = savedRights;
}


// The form's quantity as the trader types it, in the user's grouping: what the order carries, or the
// quantity's refusal for a text that is no whole number in that grouping.
TEST_F(MiniOeSim, TheFormsQuantityIsReadInTheUsersGrouping)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    if (IsSkipped()) return;
    CSettingsStore& settings = *Global().m_pSettingsStore;
    settings.m_L2AfterAction = 4; // the form stays as it is
    settings.m_OrderConfirm = false;
    CMiniOeFrame* mini = OpenOnIbm();
    ASSERT_NE(mini, nullptr) << broker.sim.StdErr().constData();
    CMiniOeView* view = mini->View();
    const QString limit = QString::number(view->QuoteItem()->m_BidPrice - 0.5, 'f', 2);
    COrderCapture capture(Global());
    struct Case {
        QLocale locale;
        const char* qty;
        qint32 sent; // 0: refused
    } const cases[] = {
        {QLocale(QLocale::English, QLocale::UnitedStates), "1,500", 1500},
        {QLocale(QLocale::English, QLocale::UnitedStates), "1500", 1500},
        {QLocale(QLocale::German, QLocale::Germany), "1.500", 1500},
        {QLocale(QLocale::German, QLocale::Germany), "2500", 2500},
        {QLocale(QLocale::German, QLocale::Germany), "1,5", 0},
        {QLocale(QLocale::English, QLocale::UnitedStates), "1.5", 0},
    };
    for (const Case& c : cases) {
        const ScopedDisplayLocale locale(c.locale);
        view->AccountField().SetWindowText(QStringLiteral("DEMO1"));
        view->DestField().SetWindowText(QStringLiteral("NSDQ"));
        view->SideField().SetWindowText(QStringLiteral("B"));
        view->QtyField().SetWindowText(QLatin1String(c.qty));
        view->PriceField().SetWindowText(limit);
        capture.sent.clear();
        const QString box = FormWindowTest::BoxOf([&] { view->SendOrderCommand(); }, IDOK, c.sent ? 300 : 5000);
        if (c.sent == 0) {
            EXPECT_EQ(box, "Quantity must be greater than zero.") << c.qty;
            EXPECT_TRUE(capture.sent.empty()) << c.qty;
            continue;
        }
        EXPECT_EQ(box, "") << c.qty;
        ASSERT_EQ(capture.sent.size(), 1u) << c.qty;
        EXPECT_EQ(capture.sent[0].qty, c.sent) << c.qty;
    }
}

// An order hot key's words as they reach the order: a price read from the price field with the
// key's offset, the window's default price with the settings' price type, the stop limit price with
// its offset, the key's currency by the station's right; a key due no repetition sends nothing and
// still runs the after-send action.
TEST_F(MiniOeSim, HotKeyOrdersTakeTheirPricesStopLimitAndCurrencyAsTheKeySays)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    if (IsSkipped()) return;
    CSettingsStore& settings = *Global().m_pSettingsStore;
    settings.m_L2AfterAction = 4;
    settings.m_OrderConfirm = false;
    settings.m_HkRepeatBox = false;
    CMiniOeFrame* mini = OpenOnIbm();
    ASSERT_NE(mini, nullptr) << broker.sim.StdErr().constData();
    CMiniOeView* view = mini->View();
    const CQuoteInfo* quote = view->QuoteItem();
    const double bid = quote->m_BidPrice, ask = quote->m_AskPrice;
    const QString under = QString::number(bid - 0.5, 'f', 2);
    quint32* rights = Global().m_stationCfg.m_features;
    const quint32 saved[2] = {rights[0], rights[1]};
    const QString defaultCurrency = Global().GetOrderCurrency(quote, QStringLiteral("NSDQ"), 'E');
    COrderCapture capture(Global());
    using Sent = COrderCapture::Sent;
    struct Case {
        const char* name;
        std::function<void(CHotKeyRow&)> key;
        std::function<void()> setup;
        std::function<void(const std::vector<Sent>&)> check;
    };
    const Case cases[] = {
        {"the price field's number plus the key's offset",
         [](CHotKeyRow& k) {
             k.Price = QStringLiteral("(Current)");
             k.PriceOffset = 0.05;
         },
         [&] { view->PriceField().SetWindowText(under); },
         [&](const std::vector<Sent>& s) {
             ASSERT_EQ(s.size(), 1u);
             EXPECT_EQ(s[0].priceType, 5);
             EXPECT_NEAR(s[0].lmtPrice, bid - 0.45, 1e-6);
         }},
        {"the price field's quote expression plus the key's offset",
         [](CHotKeyRow& k) {
             k.Price = QStringLiteral("(Current)");
             k.PriceOffset = -0.25;
         },
         [&] { view->PriceField().SetWindowText(QStringLiteral("(Bid) - .25")); },
         [&](const std::vector<Sent>& s) {
             ASSERT_EQ(s.size(), 1u);
             EXPECT_NEAR(s[0].lmtPrice, bid - 0.5, 1e-6);
         }},
        {"the window's default price with the settings' price type",
         [](CHotKeyRow& k) { k.Price = QStringLiteral("Default"); },
         [&] {
             CMiniOeDefaults& d = view->Defaults();
             d.m_PriceDef = true;
             d.m_BuyPrice = d.m_BuyPricePre = QStringLiteral("(Ask)");
             d.m_BuyInc = d.m_BuyIncPre = 1;
             settings.m_BuyStp = settings.m_BuyStpPre = 1; // STP
         },
         [&](const std::vector<Sent>& s) {
             ASSERT_EQ(s.size(), 1u);
             EXPECT_EQ(s[0].priceType, 7);
             EXPECT_NEAR(s[0].stpPrice, ask + 1, 1e-6);
         }},
        {"a stop limit price with its offset",
         [&](CHotKeyRow& k) {
             k.PriceType = 3; // STP LMT
             k.Price = QStringLiteral("(Ask)");
             k.PriceOffset = 1;
             k.StopPrice = QString::number(ask + 1, 'f', 2);
             k.StopOffset = 0.05;
         },
         {},
         [&](const std::vector<Sent>& s) {
             ASSERT_EQ(s.size(), 1u);
             EXPECT_EQ(s[0].priceType, 8);
             EXPECT_NEAR(s[0].stpPrice, ask + 1, 1e-6);
             EXPECT_NEAR(s[0].lmtPrice, ask + 1.05, 1e-6);
         }},
        {"the key's currency with the right", [](CHotKeyRow& k) { k.Currency = QStringLiteral("CAD"); },
         [&] { rights[1] |= 0x8000; },
         [](const std::vector<Sent>& s) {
             ASSERT_EQ(s.size(), 1u);
             EXPECT_EQ(s[0].currency, "CAD");
         }},
        {"the default currency without it", [](CHotKeyRow& k) { k.Currency = QStringLiteral("CAD"); },
         [&] { rights[1] &= ~0x8000u; },
         [&](const std::vector<Sent>& s) {
             ASSERT_EQ(s.size(), 1u);
             EXPECT_EQ(s[0].currency, defaultCurrency);
         }},
        {"no repetition due",
         {},
         [&] {
             // The file holds at least one: the table's row is given none.
             CHotKeyTable& table = Global().GetHotKeyTable();
             CHotKeyRow row = *table.FindRow(12001);
             row.RepeatCount = 0;
             table.Clear();
             table.AddRow(row);
             rights[0] |= 0x2000000u;
             settings.m_L2AfterAction = 1; // quantity 0, no price, no side
         },
         [&](const std::vector<Sent>& s) {
             EXPECT_TRUE(s.empty());
             EXPECT_EQ(view->QtyField().GetWindowText(), "0");
             EXPECT_EQ(view->SideField().GetWindowText(), "");
         }},
    };
    for (const Case& c : cases) {
        CHotKeyRow key = SendKey(12001, VK_F5, 1, under, QStringLiteral("Current"));
        key.Tif = QStringLiteral("DAY");
        key.RepeatCount = 1;
        if (c.key) c.key(key);
        ASSERT_TRUE(InstallHotKeyRows({key})) << c.name;
        settings.m_L2AfterAction = 4;
        view->Defaults().m_PriceDef = false;
        view->QtyField().SetWindowText(QStringLiteral("100"));
        view->SideField().SetWindowText(QStringLiteral("B"));
        if (c.setup) c.setup();
        capture.sent.clear();
        QStringList boxes;
        ModalScript script;
        for (int i = 0; i < 3; ++i)
            script.ThenAnswer(boxes, IDOK);
        view->OnSendHotKey(12001);
        EXPECT_TRUE(boxes.isEmpty()) << c.name << ": " << boxes.join(u'|').toStdString();
        SCOPED_TRACE(c.name);
        c.check(capture.sent);
    }
    rights[0] = saved[0];
    rights[1] = saved[1];
    settings.m_BuyStp = settings.m_BuyStpPre = 0;
    ClearHotKeyTable();
}

// A send key of another symbol switches to it and sends once its quote is in, a second press meanwhile
// being ignored; a key of the symbol already loaded sends at once, though the field shows a symbol
// still being typed.
TEST_F(MiniOeSim, ASendKeyOfAnotherSymbolWaitsForItsQuoteAndOfTheLoadedOneSendsAtOnce)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    if (IsSkipped()) return;
    CSettingsStore& settings = *Global().m_pSettingsStore;
    settings.m_L2AfterAction = 4;
    settings.m_OrderConfirm = false;
    settings.m_HkRepeatBox = false;
    CMiniOeFrame* mini = OpenOnIbm();
    ASSERT_NE(mini, nullptr) << broker.sim.StdErr().constData();
    CMiniOeView* view = mini->View();
    COrderCapture capture(Global());
    // Far under any price, so that each order rests.
    ASSERT_TRUE(InstallHotKeyRows({SendKey(12001, VK_F5, 1, QStringLiteral("1.01"), QStringLiteral("MSFT")),
                                   SendKey(12002, VK_F6, 1, QStringLiteral("1.01"), QStringLiteral("IBM"))}));
    QStringList boxes;
    ModalScript script;
    for (int i = 0; i < 3; ++i)
        script.ThenAnswer(boxes, IDOK);

    view->OnSendHotKey(12001);
    view->OnSendHotKey(12001);
    EXPECT_TRUE(capture.sent.empty()); // waiting for MSFT's quote
    ASSERT_TRUE(WaitFor([&] { return !capture.sent.empty(); }, 10000)) << broker.sim.StdErr().constData();
    PumpEvents(300);
    ASSERT_EQ(capture.sent.size(), 1u);
    EXPECT_EQ(capture.sent[0].sym, "MSFT");

    // Back on IBM, a symbol typed but not loaded: the IBM key sends at once, each time.
    view->OnSendHotKey(12002);
    ASSERT_TRUE(WaitFor([&] { return capture.sent.size() == 2; }, 10000)) << broker.sim.StdErr().constData();
    view->SymbolField().SetWindowText(QStringLiteral("ORC"));
    view->OnSendHotKey(12002);
    ASSERT_EQ(capture.sent.size(), 3u);
    EXPECT_EQ(capture.sent[2].sym, "IBM");
    EXPECT_EQ(view->SymbolField().GetWindowText(), "IBM");
    view->OnSendHotKey(12002);
    EXPECT_EQ(capture.sent.size(), 4u);
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(u'|').toStdString();
    ClearHotKeyTable();
}

// A send key on a smart swipe list sends one order per destination and runs the after-send action once,
// after the last: clearing the symbol after the first would leave the others without one.
TEST_F(MiniOeSim, ASendKeyOnASwipeListSendsEachDestinationThenRunsTheAfterSendActionOnce)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    if (IsSkipped()) return;
    CSettingsStore& settings = *Global().m_pSettingsStore;
    settings.m_OrderConfirm = false;
    settings.m_HkRepeatBox = false;
    CMiniOeFrame* mini = OpenOnIbm();
    ASSERT_NE(mini, nullptr) << broker.sim.StdErr().constData();
    CMiniOeView* view = mini->View();
    settings.m_SwipeLists[QStringLiteral("FAST")] = QStringList{"NSDQ", "", "ARCA"};
    quint32& fanOut = Global().m_stationCfg.m_features[1];
    const quint32 saved = fanOut;
    fanOut |= 0x1;
    settings.m_L2AfterAction = 0; // the symbol cleared
    CHotKeyRow key = SendKey(12001, VK_F5, 1, QStringLiteral("1.01"), QStringLiteral("Current"));
    key.Destination = QStringLiteral("FAST");
    ASSERT_TRUE(InstallHotKeyRows({key}));
    COrderCapture capture(Global());
    QStringList boxes;
    {
        ModalScript script;
        for (int i = 0; i < 3; ++i)
            script.ThenAnswer(boxes, IDOK);
        view->OnSendHotKey(12001);
    }
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(u'|').toStdString();
    ASSERT_EQ(capture.sent.size(), 2u);
    EXPECT_EQ(capture.sent[0].dest, "NSDQ");
    EXPECT_EQ(capture.sent[1].dest, "ARCA");
    EXPECT_EQ(capture.sent[1].sym, "IBM");
    EXPECT_EQ(view->SymbolField().GetWindowText(), "");
    fanOut = saved;
    settings.m_SwipeLists.remove(QStringLiteral("FAST"));
    ClearHotKeyTable();
}

// The form's Send on a smart swipe list: one order per destination (empty entries skipped), the
// after-send action once, after the last; with after-send action 2 the list's name comes back into the
// destination. A price of "0" with the window's default prices on is the side's default price.
TEST_F(MiniOeSim, TheFormOnASwipeListSendsEachDestinationAndAZeroPriceTakesTheDefault)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    if (IsSkipped()) return;
    CSettingsStore& settings = *Global().m_pSettingsStore;
    settings.m_OrderConfirm = false;
    CMiniOeFrame* mini = OpenOnIbm();
    ASSERT_NE(mini, nullptr) << broker.sim.StdErr().constData();
    CMiniOeView* view = mini->View();
    const double bid = view->QuoteItem()->m_BidPrice;
    settings.m_SwipeLists[QStringLiteral("FAST")] = QStringList{"NSDQ", "", "ARCA", "NSDQ"};
    quint32& fanOut = Global().m_stationCfg.m_features[1];
    const quint32 saved = fanOut;
    fanOut |= 0x1;
    COrderCapture capture(Global());
    struct Case {
        int afterAction;
        const char* symbolAfter;
        const char* destAfter;
    } const cases[] = {{0, "", ""}, {2, "IBM", "FAST"}};
    for (const Case& c : cases) {
        settings.m_L2AfterAction = c.afterAction;
        if (view->SymbolField().GetWindowText().isEmpty()) {
            view->SymbolField().SetWindowText(QStringLiteral("IBM"));
            view->SetSymbol(QString(), false, false);
            ASSERT_TRUE(WaitFor([&] { return view->QuoteItem() != nullptr; }, 10000));
        }
        CMiniOeDefaults& d = view->Defaults();
        d.m_PriceDef = true;
        d.m_BuyPrice = d.m_BuyPricePre = QStringLiteral("(Bid)");
        d.m_BuyInc = d.m_BuyIncPre = -0.5;
        view->AccountField().SetWindowText(QStringLiteral("DEMO1"));
        view->DestField().SetWindowText(QStringLiteral("FAST"));
        view->SideField().SetWindowText(QStringLiteral("B"));
        view->QtyField().SetWindowText(QStringLiteral("100"));
        view->PriceField().SetWindowText(QStringLiteral("0"));
        capture.sent.clear();
        QStringList boxes;
        {
            ModalScript script;
            for (int i = 0; i < 3; ++i)
                script.ThenAnswer(boxes, IDOK);
            view->SendOrderCommand();
        }
        EXPECT_TRUE(boxes.isEmpty()) << c.afterAction << ": " << boxes.join(u'|').toStdString();
        ASSERT_EQ(capture.sent.size(), 3u) << c.afterAction;
        const char* dests[] = {"NSDQ", "ARCA", "NSDQ"};
        for (size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(capture.sent[i].dest, dests[i]) << c.afterAction;
            EXPECT_EQ(capture.sent[i].sym, "IBM") << c.afterAction;
            EXPECT_EQ(capture.sent[i].side, 'B') << c.afterAction;
            EXPECT_NEAR(capture.sent[i].lmtPrice, bid - 0.5, 1e-6) << c.afterAction;
        }
        EXPECT_EQ(view->SymbolField().GetWindowText(), c.symbolAfter) << c.afterAction;
        EXPECT_EQ(view->DestField().GetWindowText(), c.destAfter) << c.afterAction;
    }
    fanOut = saved;
    settings.m_SwipeLists.remove(QStringLiteral("FAST"));
}

} // namespace
namespace {
// Return on a symbol not yet loaded loads it and sends the form once its quote has come, with the
// defaults its quote gave: one order.
TEST_F(MiniOeSim, EnterOnASymbolNotYetLoadedSendsOnceItsQuoteHasCome)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    if (IsSkipped()) return;
    // Equities route to NSDQ by the listing exchanges' default record.
    auto& routes = Global().GetCache().m_listExchInfo;
    const QString key = QStringLiteral("*_E");
    if (routes.find(QStringView(key)) == routes.end()) {
        auto route = MakeOwned<CListExchInfo>();
        route->m_ListExch = QStringLiteral("*");
        route->m_Inst = u'E';
        routes.emplace(route->Key(), std::move(route));
    }
    CListExchInfo& route = *routes.find(QStringView(key))->second;
    const QString keptDest = route.m_Dest;
    route.m_Dest = QStringLiteral("NSDQ");
    QStringList boxes;
    SetUnattendedMessageBoxes([&boxes](const QString& caption, const QString& text) { boxes << caption + "|" + text; });
    const auto restore = qScopeGuard([&route, keptDest] {
        route.m_Dest = keptDest;
        SetUnattendedMessageBoxes({});
    });
    CMiniOeFrame* mini = Open();
    ASSERT_NE(mini, nullptr);
    CMiniOeView* view = mini->View();
    mini->m_openingAccount = QStringLiteral("DEMO1");
    CMiniOeDefaults& d = view->Defaults();
    d.m_QtyToOpen = 100;
    d.m_FlatPrice = QStringLiteral("Long");
    d.m_PriceDef = true;
    d.m_BuyPrice = d.m_BuyPricePre = QStringLiteral("(Ask)");
    d.m_BuyInc = d.m_BuyIncPre = 0;
    view->SymbolField().SetFocus();
    Type(&view->SymbolField(), QStringLiteral("ibm"));
    view->PriceField().SetFocus();
    Keys::SetKeyDown(VK_CONTROL, true);
    Key(&view->PriceField(), Qt::Key_Return, QStringLiteral("\r"), Qt::ControlModifier);
    Keys::SetKeyDown(VK_CONTROL, false);
    EXPECT_EQ(OrderCount(), 0) << "nothing goes before the quote";
    ASSERT_TRUE(WaitFor([&] { return !view->m_formSendPending; }, 10000));
    ASSERT_TRUE(boxes.isEmpty()) << boxes.join(u'\n').toStdString();
    CBaseCache& cache = Global().GetCache();
    ASSERT_TRUE(WaitFor([&] { return cache.GetPositionQty(u"DEMO1", u"IBM", 'E', false) == 100; }, 15000))
        << broker.sim.StdErr().constData();
    ASSERT_EQ(OrderCount(), 1);
    const COrderUpdateItem* order = cache.GetOrderMap('E')->begin()->second;
    EXPECT_EQ(order->m_Sym, "IBM");
    EXPECT_EQ(order->m_Side, 'B');
    EXPECT_EQ(order->m_Qty, 100);
    EXPECT_EQ(order->m_Acct, "DEMO1");
    EXPECT_EQ(order->m_Dest, "NSDQ");
    EXPECT_FALSE(view->m_formSendPending);
}
} // namespace
