// The Level I window as a trader uses it against orvix-sim, by keys: a fresh window leaves the side to
// the trader and Send asks for it; refused orders show their text and never reach the broker; the 26th
// order of a second waits for the next; a stop limit order from the expanded form and a hot key there.
#include <QApplication>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <gtest/gtest.h>

#include "app/frames/WindowManager.h"
#include "app/settings/SettingsStore.h"
#include "app/shell/AppWindowHost.h"
#include "app/shell/BaseApp.h"
#include "app/shell/MainFrame.h"
#include "common/AppTestUtil.h"
#include "common/ScopedLocale.h"
#include "common/SimBroker.h"
#include "common/TestWait.h"
#include "common/WindowFrames.h"
#include "core/cache/BaseCache.h"
#include "core/cache/QuoteInfo.h"
#include "core/global/Global.h"
#include "core/global/HotKeyTable.h"
#include "core/orders/OrderChecker.h"
#include "controls/PriceEdit.h"
#include "controls/PriceSpinCombo.h"
#include "core/trading/SwRow.h"
#include "platform/ResourceIds.h"
#include "platform/VirtualKeys.h"
#include "platformgui/StatusBar.h"
#include "protocol/orders/OrderUpdateMsgs.h"
#include "windows/orderentry/L1QuoteDlgBar.h"
#include "windows/orderentry/L1StatusDlgBar.h"
#include "windows/orderentry/LevelOneFrame.h"
#include "windows/orderentry/LevelOneViewEx.h"
#include "tests/windows/orderentry/OrderEntrySimFixture.h"
#include "windows/orderentry/OrderEntryIds.h"
#include "common/WidgetKeys.h"

namespace {

// The program's window host, its order-check reports kept as well as shown.
class AcceptHost : public CAppWindowHost {
public:
    void ShowReportModeless(CDataSocket* client, CRegBase* window, const CReportNotice& notice) override
    {
        reports.push_back(notice);
        CAppWindowHost::ShowReportModeless(client, window, notice);
    }
    std::vector<CReportNotice> reports;
};

// The checks' clock: it moves on to the next second once the main window says the orders wait.
class AcceptClock : public IOrderClock {
public:
    qint64 NowSecs() override
    {
        if (!shownAt && PaneText() == QLatin1String("Sending queued orders...")) {
            shownAt = secs;
            ++secs;
        }
        if (++reads > 100000) ++secs; // never a hang when the pane stays silent
        return secs;
    }
    QDateTime NowLocal() override { return QDateTime::fromSecsSinceEpoch(secs); }
    static QString PaneText()
    {
        CMainFrame* frame = GetMainFrame();
        const CStatusBar* bar = frame ? frame->GetStatusBar() : nullptr;
        return bar ? bar->GetPaneText(0) : QString();
    }
    qint64 secs = 0;
    qint64 shownAt = 0;
    int reads = 0;
};

class LevelOneAcceptSim : public OrderEntrySimTest {
protected:
    void Start(const char* quoteRate = "0")
    {
        // The price ticks as a program starts with them (an earlier test's exit let them go).
        Global().GetCache().LoadBuiltinTickSizes();
        ASSERT_NO_FATAL_FAILURE(StartOrderEntry("accounts=DEMO1", {"--quote-rate", quoteRate}, &host));
        if (IsSkipped()) return;
        CSettingsStore* settings = Global().m_pSettingsStore;
        settings->m_OrderConfirm = false;
        settings->m_L1AfterAction = 2; // the fields stay
    }
    void TearDown() override
    {
        Global().GetOrderChecker().SetClock(nullptr);
        ClearHotKeyTable();
        SimAppTest::TearDown();
        // The shutdown's layout save numbered the windows: the tests after this one start afresh.
        Global().ResetInstanceCounters();
    }
    // A fresh window with DEMO1 and NSDQ as its defaults, the destinations in.
    static CLevelOneFrame* Open()
    {
        Global().OpenLevelOneWindow(false);
        CLevelOneFrame* l1 = LastOpenFrame<CLevelOneFrame>();
        if (!l1) return nullptr;
        l1->m_DefAcct = QStringLiteral("DEMO1");
        l1->m_DefDest = QStringLiteral("NSDQ");
        if (!WaitFor([&] { return l1->GetDestCombo()->FindStringExact(-1, QStringLiteral("NSDQ")) >= 0; }, 10000))
            return nullptr;
        return l1;
    }
    // Start(), then a fresh window (Open): null when the start was skipped or a step failed, the failure
    // recorded.
    CLevelOneFrame* StartAndOpenLevelOne() { return StartAndOpen([&] { Start(); }, [] { return Open(); }); }
    // The window switched to the expanded form by its command.
    static CLevelOneViewEx* Expand(CLevelOneFrame* l1)
    {
        l1->SendMessage(WM_COMMAND, OrderEntryIds::IdcL1Expanded, 0);
        PumpEvents(20);
        return l1->ExpandedForm();
    }
    static void Key(QWidget* target, int key, const QString& text = {}, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        KeyOnWidget(target, key, mods, text);
    }
    // The symbol typed into the symbol field and entered, true once its quote is in the window. Typed
    // in lower case: the field swaps the case of typed letters while Caps Lock is off.
    static bool TypeSymbol(CLevelOneFrame* l1, const QString& symbol)
    {
        CSymbolCombo* combo = l1->GetSymbolCombo();
        combo->SetFocus();
        combo->SetWindowText(QString());
        QWidget* edit = combo->GetEditWnd()->GetWidget();
        for (QChar c : symbol) {
            const QChar u = c.toUpper();
            const int key = u.isLetter() ? Qt::Key_A + (u.unicode() - 'A') : u.isDigit() ? Qt::Key_0 + (u.unicode() - '0')
                                                                                       : Qt::Key_Period;
            Key(edit, key, QString(c.toLower()));
        }
        Key(edit, Qt::Key_Return, QStringLiteral("\r"));
        const QString upper = symbol.toUpper();
        const bool ok = WaitFor([&] {
            return l1->m_quoteLoaded && l1->QuoteRow().m_strSymbol == upper && l1->QuoteItem() &&
                   l1->QuoteItem()->m_AskPrice > 0;
        }, 10000);
        if (!ok)
            ADD_FAILURE() << "field " << combo->GetWindowText().toStdString() << " row "
                          << l1->QuoteRow().m_strSymbol.toStdString() << " loaded " << l1->m_quoteLoaded << " item "
                          << (l1->QuoteItem() ? l1->QuoteItem()->m_AskPrice : -1.0);
        return ok;
    }
    // Enter on the Send button; the text of the message box it raised, empty when none.
    static QString Send(CLevelOneFrame* l1)
    {
        ModalScript script;
        QString box;
        script.ThenAnswer(box, IDOK);
        CWnd* send = l1->GetSendButton();
        send->SetFocus();
        Key(send->GetWidget(), Qt::Key_Return, QStringLiteral("\r"));
        return box;
    }
    static void Fill(CLevelOneFrame* l1, const char* side, int qty, double price, const char* account = "DEMO1")
    {
        CBuySellCombo* sides = l1->GetSideCombo();
        sides->SetCurSel(sides->FindStringExact(-1, QLatin1String(side)));
        l1->GetQtyEdit()->SetWindowText(QString::number(qty));
        l1->GetPriceCombo()->SetWindowText(QString::number(price, 'f', 2));
        l1->GetAccountCombo()->SetWindowText(QLatin1String(account));
        CDestCombo* dest = l1->GetDestCombo();
        dest->SetCurSel(dest->FindStringExact(-1, QStringLiteral("NSDQ")));
    }
    // The broker's orders of a symbol as the cache knows them (each with its record id).
    static int BrokerOrders(const QString& sym)
    {
        int n = 0;
        for (const auto& [key, item] : *Global().GetCache().GetOrderMap('E'))
            n += item->m_Sym == sym && item->m_RecordId > 0;
        return n;
    }
    // A market buy from the window that fills: whatever the broker had to say of the orders
    // before it has arrived once its position shows.
    bool Sentinel(CLevelOneFrame* l1)
    {
        if (!TypeSymbol(l1, QStringLiteral("SNTL"))) return false;
        Fill(l1, "BUY", 100, 0);
        l1->GetPriceCombo()->SetWindowText(QStringLiteral("MKT"));
        if (!Send(l1).isEmpty()) return false;
        return WaitFor([] { return Global().GetCache().GetPositionQty(u"DEMO1", u"SNTL", 'E', false) == 100; },
                       10000);
    }

    AcceptHost host;
};

TEST_F(LevelOneAcceptSim, AFreshWindowLeavesTheSideToTheTraderAndSendAsksForIt)
{
    CLevelOneFrame* l1 = StartAndOpenLevelOne();
    if (!l1) return;
    l1->m_PriceAsNum = false;
    l1->m_BuyPrice = QStringLiteral("(Ask)");
    l1->m_SellPrice = QStringLiteral("(Bid)");
    l1->m_BuyInc = l1->m_SellInc = 0;
    ASSERT_TRUE(TypeSymbol(l1, QStringLiteral("ibm"))) << broker.sim.StdErr().constData();

    // Flat and fresh: no side is chosen for the trader; the quantity (IBM's board lot), account and
    // destination are, and the price of a side that is not a buy.
    EXPECT_EQ(l1->GetSideCombo()->GetWindowText(), QString());
    EXPECT_EQ(l1->GetQtyEdit()->GetWindowText(), QStringLiteral("100"));
    EXPECT_EQ(l1->GetPriceCombo()->GetWindowText(), QStringLiteral("(Bid)"));
    EXPECT_EQ(l1->GetAccountCombo()->GetWindowText(), QStringLiteral("DEMO1"));
    EXPECT_EQ(l1->GetDestCombo()->GetWindowText(), QStringLiteral("NSDQ"));

#if ORVIX_PICTURES
    if (const QByteArray dir = qgetenv("ORVIX_SCREENSHOT_DIR"); !dir.isEmpty())
        l1->GetWidget()->window()->grab().save(
            QDir(QString::fromLocal8Bit(dir)).filePath(QStringLiteral("level-one-fresh-symbol.png")));
#endif
    EXPECT_EQ(Send(l1), QStringLiteral("Please select a side."));
    PumpEvents(20);
    EXPECT_EQ(l1->GetWidget()->window()->focusWidget(), l1->GetSideCombo()->GetWidget());
    EXPECT_EQ(Global().GetCache().GetOrderMap('E')->size(), 0u);

    // 'B' in the side field picks BUY and the price follows the buy default.
    Key(l1->GetSideCombo()->GetWidget(), Qt::Key_B, QStringLiteral("b"));
    PumpEvents(20);
    EXPECT_EQ(l1->GetSideCombo()->GetWindowText(), QStringLiteral("BUY"));
    EXPECT_EQ(l1->GetPriceCombo()->GetWindowText(), QStringLiteral("(Ask)"));
    EXPECT_EQ(Send(l1), QString());
    ASSERT_TRUE(WaitFor([] { return BrokerOrders(QStringLiteral("IBM")) == 1; }, 10000));
    const COrderUpdateItem* order = Global().GetCache().GetOrderMap('E')->begin()->second;
    EXPECT_EQ(order->m_Side, 'B');
    EXPECT_EQ(order->m_Acct, "DEMO1");
}

TEST_F(LevelOneAcceptSim, ARefusedOrderShowsWhyAndNothingReachesTheBroker)
{
    CLevelOneFrame* l1 = StartAndOpenLevelOne();
    if (!l1) return;
    ASSERT_TRUE(TypeSymbol(l1, QStringLiteral("IBM"))) << broker.sim.StdErr().constData();

    // An account the trader does not have: the form says so and keeps the order.
    Fill(l1, "BUY", 100, l1->QuoteItem()->m_BidPrice, "NOPE1");
    EXPECT_EQ(Send(l1), QStringLiteral("Entered account is not valid for this trader."));
    EXPECT_TRUE(host.reports.empty());

    // A price off the symbol's tick: the checks' report with the order line, the fields kept.
    ASSERT_TRUE(TypeSymbol(l1, QStringLiteral("5.HK"))) << broker.sim.StdErr().constData();
    const double last = l1->QuoteItem()->m_LastPrice;
    ASSERT_GT(last, 20); // 0.05 a tick between 20 and 100
    ASSERT_LT(last, 100);
    const double offTick = std::floor(l1->QuoteItem()->m_BidPrice) + 0.02;
    Fill(l1, "BUY", 400, offTick);
    EXPECT_EQ(Send(l1), QString());
    ASSERT_EQ(host.reports.size(), 1u);
    EXPECT_EQ(host.reports[0].heading, QStringLiteral("Order price is not a multiple of the symbol's price tick (0.05)."));
    EXPECT_EQ(host.reports[0].title, QStringLiteral("Invalid Order Price"));
    EXPECT_TRUE(host.reports[0].text.contains(QStringLiteral("400 5.HK"))) << host.reports[0].text.toStdString();
    EXPECT_EQ(l1->GetSymbolCombo()->GetWindowText(), QStringLiteral("5.HK"));
    EXPECT_EQ(l1->GetPriceCombo()->GetWindowText(), QString::number(offTick, 'f', 2));

    ASSERT_TRUE(Sentinel(l1)) << broker.sim.StdErr().constData();
    EXPECT_EQ(BrokerOrders(QStringLiteral("IBM")), 0);
    EXPECT_EQ(BrokerOrders(QStringLiteral("5.HK")), 0);
}

TEST_F(LevelOneAcceptSim, TheTwentySixthOrderOfASecondWaitsForTheNext)
{
    CLevelOneFrame* l1 = StartAndOpenLevelOne();
    if (!l1) return;
    ASSERT_TRUE(TypeSymbol(l1, QStringLiteral("BRST"))) << broker.sim.StdErr().constData();
    Fill(l1, "BUY", 1, l1->QuoteItem()->m_BidPrice); // rests at the bid

    AcceptClock clock;
    clock.secs = QDateTime::currentSecsSinceEpoch() + 1000; // a second of its own
    const qint64 first = clock.secs;
    Global().GetOrderChecker().SetClock(&clock);
    int sentBeforeTheWait = -1;
    for (int i = 0; i < 26; ++i) {
        EXPECT_EQ(Send(l1), QString()) << i;
        if (clock.shownAt && sentBeforeTheWait < 0) sentBeforeTheWait = i;
    }
    Global().GetOrderChecker().SetClock(nullptr);
    EXPECT_EQ(sentBeforeTheWait, 25) << "the 26th waited";
    EXPECT_EQ(clock.shownAt, first);
    EXPECT_EQ(clock.secs, first + 1) << "and went in the next second";
    EXPECT_EQ(AcceptClock::PaneText(), QString()) << "the pane is cleared once it went";
    ASSERT_TRUE(WaitFor([] { return BrokerOrders(QStringLiteral("BRST")) == 26; }, 10000))
        << BrokerOrders(QStringLiteral("BRST"));
}

TEST_F(LevelOneAcceptSim, AStopLimitOrderFromTheExpandedFormArrivesWithItsPriceType)
{
    CLevelOneFrame* l1 = StartAndOpenLevelOne();
    if (!l1) return;
    CLevelOneViewEx* ex = Expand(l1);
    ASSERT_NE(ex, nullptr);
    ASSERT_TRUE(TypeSymbol(l1, QStringLiteral("IBM"))) << broker.sim.StdErr().constData();
    const double ask = l1->QuoteItem()->m_AskPrice;
    Fill(l1, "BUY", 100, ask + 0.50);
    ex->PriceTypeField().SetCurSel(ex->PriceTypeField().FindStringExact(-1, QStringLiteral("STP LMT")));
    ex->StopPriceField().SetWindowText(QString::number(ask + 0.60, 'f', 2));
    ex->TifField().SetCurSel(ex->TifField().FindStringExact(-1, QStringLiteral("DAY")));
    EXPECT_EQ(Send(l1), QString());
    ASSERT_TRUE(WaitFor([] { return BrokerOrders(QStringLiteral("IBM")) == 1; }, 10000))
        << broker.sim.StdErr().constData();
    const COrderUpdateItem* order = Global().GetCache().GetOrderMap('E')->begin()->second;
    EXPECT_EQ(order->m_PriceType, PriceTypes::LmtStpLmt);
    EXPECT_NEAR(order->m_StpPrice, ask + 0.50, 1e-6);
    EXPECT_NEAR(order->m_LmtPrice, ask + 0.60, 1e-6);
    EXPECT_EQ(order->m_Qty, 100);
}

// Under a decimal comma the trader types the limit and the stop limit with ',' or with '.': the order
// arrives at the broker with the prices meant, and the form shows them with ','; the quantity grouped
// as the user's locale groups it ("1.500") arrives whole.
TEST_F(LevelOneAcceptSim, PricesTypedUnderADecimalCommaArriveAsMeant)
{
    const ScopedDisplayLocale german(QLocale(QLocale::German, QLocale::Germany));
    CLevelOneFrame* l1 = StartAndOpenLevelOne();
    if (!l1) return;
    CLevelOneViewEx* ex = Expand(l1);
    ASSERT_NE(ex, nullptr);
    ASSERT_TRUE(TypeSymbol(l1, QStringLiteral("IBM"))) << broker.sim.StdErr().constData();
    const double ask = l1->QuoteItem()->m_AskPrice;
    // The keys of a price text, as the keyboard sends them.
    const auto type = [](QWidget* edit, const QString& text) {
        for (const QChar c : text)
            Key(edit,
                c == u','   ? Qt::Key_Comma
                : c == u'.' ? Qt::Key_Period
                            : Qt::Key_0 + (c.unicode() - '0'),
                QString(c));
    };
    int sent = 0;
    for (const QChar point : {QChar(u','), QChar(u'.')}) {
        SCOPED_TRACE(QString(point).toStdString());
        const double stop = std::floor(ask) + 1.25, limit = stop + 0.5;
        const auto typed = [&](double v) { return QString::number(v, 'f', 2).replace(u'.', point); };
        Fill(l1, "BUY", 100, 0);
        l1->GetQtyEdit()->SetWindowText(QStringLiteral("1.500"));
        CPriceEdit& price = l1->GetPriceCombo()->GetEdit();
        price.SetWindowText(QString());
        price.SetFocus();
        type(price.GetWidget(), typed(stop));
        EXPECT_EQ(l1->GetPriceCombo()->GetWindowText(), typed(stop).replace(u'.', u','));
        CTypeCombo& types = ex->PriceTypeField();
        types.SetCurSel(types.FindStringExact(-1, QStringLiteral("STP LMT")));
        ex->SendMessage(WM_COMMAND, MAKEWPARAM(types.GetDlgCtrlID(), CBN_SELENDOK), LPARAM(types.GetSafeHwnd()));
        PumpEvents(5);
        ASSERT_TRUE(ex->StopPriceField().IsWindowEnabled());
        ex->StopPriceField().SetWindowText(QString());
        ex->StopPriceField().SetFocus();
        type(ex->StopPriceField().GetWidget(), typed(limit));
        EXPECT_EQ(ex->StopPriceField().GetWindowText(), typed(limit).replace(u'.', u','));
        ex->TifField().SetCurSel(ex->TifField().FindStringExact(-1, QStringLiteral("DAY")));
        EXPECT_EQ(Send(l1), QString());
        ++sent;
        ASSERT_TRUE(WaitFor([&] { return BrokerOrders(QStringLiteral("IBM")) == sent; }, 10000))
            << broker.sim.StdErr().constData();
        const COrderUpdateItem* order = nullptr;
        for (const auto& [key, item] : *Global().GetCache().GetOrderMap('E'))
            if (item->m_Sym == QLatin1String("IBM") && item->m_RecordId > 0 &&
                (!order || item->m_RecordId > order->m_RecordId))
                order = item;
        ASSERT_NE(order, nullptr);
        EXPECT_EQ(order->m_PriceType, PriceTypes::LmtStpLmt);
        EXPECT_NEAR(order->m_StpPrice, stop, 1e-6);
        EXPECT_NEAR(order->m_LmtPrice, limit, 1e-6);
        EXPECT_EQ(order->m_Qty, 1500);
    }
}

TEST_F(LevelOneAcceptSim, AHotKeyOnTheExpandedFormSendsItsOrder)
{
    CLevelOneFrame* l1 = StartAndOpenLevelOne();
    if (!l1) return;
    ASSERT_NE(Expand(l1), nullptr);
    ASSERT_TRUE(InstallHotKeyRows({SendKey(11001, VK_F5, 1, QStringLiteral("(Ask)"))}));

    l1->GetSymbolCombo()->SetFocus();
    KeyTo(l1->GetWidget()->window(), Qt::Key_F5);
    ASSERT_TRUE(WaitFor([] { return Global().GetCache().GetPositionQty(u"DEMO1", u"IBM", 'E', false) == 100; },
                        15000))
        << broker.sim.StdErr().constData();
    EXPECT_TRUE(l1->IsExpandedForm());
    const COrderUpdateItem* order = Global().GetCache().GetOrderMap('E')->begin()->second;
    EXPECT_EQ(order->m_Side, 'B');
    EXPECT_EQ(order->m_Dest, "NSDQ");
}

// Paint events of a widget.
class AcceptPaintCounter : public QObject {
public:
    bool eventFilter(QObject*, QEvent* e) override
    {
        paints += e->type() == QEvent::Paint;
        return false;
    }
    int paints = 0;
};

TEST_F(LevelOneAcceptSim, UnderAFastQuoteStreamTheWindowStillSendsByKeys)
{
    ASSERT_NO_FATAL_FAILURE(Start("20000"));
    if (IsSkipped()) return;
    // Opened from the Windows menu, as a trader does.
    ASSERT_NE(GetMainFrame(), nullptr);
    // The menu's command is enabled once the start-up is done and the station's rights are in.
    ASSERT_TRUE(WaitFor([] { return GetMainFrame()->m_bStartupDone && Global().MayOpen(101); }, 10000));
    GetMainFrame()->SendMessage(WM_COMMAND, ID_WND_LEVEL_ONE, 0);
    CLevelOneFrame* l1 = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (l1 = LastOpenFrame<CLevelOneFrame>()) != nullptr; }, 5000));
    l1->m_DefAcct = QStringLiteral("DEMO1");
    l1->m_DefDest = QStringLiteral("NSDQ");
    ASSERT_TRUE(WaitFor([&] { return l1->GetDestCombo()->FindStringExact(-1, QStringLiteral("NSDQ")) >= 0; }, 10000));
    ASSERT_TRUE(TypeSymbol(l1, QStringLiteral("ibm"))) << broker.sim.StdErr().constData();

    // What the stream costs the window: the bar's refreshes and paints, the event loop's longest stall.
    AcceptPaintCounter counter;
    QWidget* bar = l1->QuoteBar()->GetWidget();
    bar->installEventFilter(&counter);
    const int refreshesBefore = l1->QuoteBar()->RefreshCount();
    QElapsedTimer clock;
    clock.start();
    qint64 last = 0, longest = 0;
    int turns = 0, backlog = 0;
    while (clock.elapsed() < 1500) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        const qint64 now = clock.elapsed();
        longest = std::max(longest, now - last);
        last = now;
        ++turns;
        backlog = std::max(backlog, Global().ReceivedCount());
    }
    bar->removeEventFilter(&counter);
    const double secs = double(clock.elapsed()) / 1000.0;
    std::printf("level-one under 20000 quotes/s: %.1f bar refreshes/s, %.1f bar paints/s, %d loop turns, "
                "longest turn %lld ms, received backlog at most %d\n",
                (l1->QuoteBar()->RefreshCount() - refreshesBefore) / secs, counter.paints / secs, turns,
                static_cast<long long>(longest), backlog);
    EXPECT_GT(l1->QuoteBar()->RefreshCount(), refreshesBefore);

    Key(l1->GetSideCombo()->GetWidget(), Qt::Key_B, QStringLiteral("b"));
    l1->GetPriceCombo()->SetWindowText(QStringLiteral("MKT"));
    EXPECT_EQ(Send(l1), QString());
    ASSERT_TRUE(WaitFor([] { return Global().GetCache().GetPositionQty(u"DEMO1", u"IBM", 'E', false) > 0; }, 15000))
        << broker.sim.StdErr().constData();
    EXPECT_TRUE(WaitFor([&] { return !l1->StatusBar()->PositionText().isEmpty(); }, 5000));
}

} // namespace
