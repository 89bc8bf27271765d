// The order road against the simulated broker, from outside the checks: an order window's
// send through the window manager fills and shows in the cache, a burst of 26 waits for the
// next second with its 26th, the cache's flatten takes the same checks, a local program's
// unchecked order and the orders that break a rule never reach the broker, and an order the
// broker returns under the exchange rules comes back through the confirmation with its line.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QFile>
#include <QRegularExpression>
#include <cerrno>
#include <cmath>
#include <sys/socket.h>

#include "common/DayOrder.h"
#include "app/frames/SharedDialogs.h"
#include "app/frames/WindowManager.h"
#include "app/shell/AppWindowHost.h"
#include "app/shell/MainFrame.h"
#include "common/AppTestUtil.h"
#include "common/SimBroker.h"
#include "common/TestFiles.h"
#include "common/TestHooks.h"
#include "common/TestWait.h"
#include "core/cache/BaseCache.h"
#include "core/cache/QuoteInfo.h"
#include "core/cache/RegBase.h"
#include "core/cache/WindowHost.h"
#include "core/global/Global.h"
#include "core/orders/OrderChecker.h"
#include "platform/Net.h"
#include "platformgui/StatusBar.h"
#include "protocol/marketdata/QuoteMsgs.h"
#include "protocol/orders/OrderMsgs.h"
#include "protocol/orders/OrderUpdateMsgs.h"
#include "protocol/session/LoginMsgs.h"

namespace {

// The checks' clock, moved by the test.
class RoadClock : public IOrderClock {
public:
    qint64 NowSecs() override { return secs; }
    QDateTime NowLocal() override { return QDateTime::fromSecsSinceEpoch(secs); }
    qint64 secs = 0;
};

// The application's host with the order window open, the cache's orders watched on their way,
// the reports kept, and what the main window's status pane showed.
class RoadSimHost : public ReportingAppHost {
public:
    CRegBase* FindWindow(qint32 id) override
    {
        return id == window.ReceiverId() ? &window : CAppWindowHost::FindWindow(id);
    }
    void SendOrder(COrderMsg& order, CRegBase* from, const CQuoteInfo* quote) override
    {
        cacheOrders.append(QString(QChar(order.m_Side)) + QString::number(order.m_Qty));
        CAppWindowHost::SendOrder(order, from, quote);
    }
    void SetStatusText(int pane, const QString& text) override
    {
        CAppWindowHost::SetStatusText(pane, text);
        if (!clock) return; // only what the burst shows
        CMainFrame* frame = GetMainFrame();
        const CStatusBar* bar = frame ? frame->GetStatusBar() : nullptr;
        paneTexts.append(bar ? bar->GetPaneText(pane) : QString());
        if (onStatus) onStatus(text);
    }
    // The throttle's wait: the clock moves to the next second after a few turns.
    void WaitMs(int ms) override
    {
        if (clock && !paneTexts.isEmpty() && !paneTexts.last().isEmpty() && ++waits % 3 == 0) ++clock->secs;
        CAppWindowHost::WaitMs(ms);
    }

    StandInWindow window{4811, 101}; // the order window the orders are sent from
    RoadClock* clock = nullptr;
    int waits = 0;
    QStringList cacheOrders;
    QStringList paneTexts;
    std::function<void(const QString&)> onStatus;
};

void RoadOrder(COrderMsg& order, const char* acct, const char* sym, char side, int qty, double limit = 0)
{
    FillDayOrder(order, QString::fromLatin1(acct), QString::fromLatin1(sym), side, qty, limit);
    order.m_Dest = QStringLiteral("NSDQ");
}

// The broker's orders of a symbol as the cache knows them (each with its record id).
int BrokerOrders(CBaseCache& cache, const QString& sym)
{
    int n = 0;
    if (CBaseCache::COrderMap* all = cache.GetOrderMap('E'))
        for (const auto& [key, item] : *all)
            n += item->m_Sym == sym && item->m_RecordId > 0;
    return n;
}

// A local program on the workstation's loopback listener, writing whole messages.
class RoadLocalProgram {
public:
    ~RoadLocalProgram() { Net::Close(m_fd); }
    bool Connect(int port)
    {
        m_fd = Net::NewTcpSocket();
        return m_fd >= 0 && Net::StartConnect(m_fd, "127.0.0.1", port) == 0;
    }
    bool Send(CBaseMsg& msg)
    {
        QByteArray bytes;
        if (!msg.Encode(bytes)) return false;
        qsizetype done = 0;
        return WaitFor([&] {
                   const ssize_t n = ::send(m_fd, bytes.constData() + done, size_t(bytes.size() - done), MSG_NOSIGNAL);
                   if (n > 0) done += n;
                   return done == bytes.size() ||
                          (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != ENOTCONN);
               }) &&
               done == bytes.size();
    }

private:
    int m_fd = -1;
};

class OrderRoadSim : public SimAppTest {
protected:
    // The broker with the account DEMO1 (and the options), the application logged in, the test's
    // host in place and the session's lists in.
    void Start(QStringList simOptions = {})
    {
        simOptions << "--quote-rate"
                   << "0";
        // The price ticks as a program starts with them (an earlier test's exit let them go).
        Cache().LoadBuiltinTickSizes();
        ASSERT_NO_FATAL_FAILURE(StartDemo("accounts=DEMO1", simOptions, &host));
        if (IsSkipped()) return;
        ASSERT_TRUE(WaitFor([&] { return Cache().Lists().m_positionListComplete; }, 10000));
        ASSERT_TRUE(WaitFor([&] { return Cache().FindAccount(u"DEMO1") != nullptr; }, 10000));
        ASSERT_NE(Global().m_pWindowManager, nullptr);
    }
    CBaseCache& Cache() { return Global().GetCache(); }
    // The quotes of the symbols in the cache, as an order window holds them.
    bool Quotes(const QStringList& symbols)
    {
        AskQuotes(symbols, host.window.ReceiverId());
        return WaitFor([&] {
            for (const QString& sym : symbols)
                if (!Cache().FindQuoteInfo(sym, 0)) return false;
            return true;
        });
    }
    QString Send(COrderMsg& order, const CQuoteInfo* quote = nullptr)
    {
        return Global().m_pWindowManager->SendOrder(order, &host.window, quote);
    }
    // A market order that goes after the others and fills: whatever the broker had to say of
    // the orders before it has arrived once its position shows.
    bool Sentinel()
    {
        COrderMsg order;
        RoadOrder(order, "DEMO1", "SNTL", 'B', 100);
        if (Send(order).isEmpty()) return false;
        return WaitFor([&] { return Cache().GetPositionQty(u"DEMO1", u"SNTL", 'E', false) == 100; }, 10000);
    }

    RoadSimHost host;
};

TEST_F(OrderRoadSim, BuyAtTheAskThroughTheWindowManagerFills)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    if (IsSkipped()) return;
    ASSERT_TRUE(Quotes({"FILX"}));
    const CQuoteInfo* quote = Cache().FindQuoteInfo(u"FILX", 0);
    ASSERT_GT(quote->m_AskPrice, 0);

    COrderMsg buy;
    RoadOrder(buy, "DEMO1", "FILX", 'B', 100, quote->m_AskPrice);
    const QString id = Send(buy, quote);
    ASSERT_TRUE(id.startsWith(QStringLiteral("DEMO-"))) << id.toStdString();
    EXPECT_TRUE(buy.m_TempId.isEmpty()) << "a message sent again takes a new TempId";
    ASSERT_TRUE(WaitFor([&] { return Cache().GetPositionQty(u"DEMO1", u"FILX", 'E', false) == 100; }, 10000))
        << broker.sim.StdErr().constData();
    const COrderUpdateItem* order = nullptr;
    for (const auto& [key, item] : *Cache().GetOrderMap('E'))
        if (item->m_Sym == QLatin1String("FILX") && item->m_RecordId > 0) order = item;
    ASSERT_NE(order, nullptr);
    ASSERT_TRUE(WaitFor([&] { return order->m_Status == OrderStatus::Filled; }));
    EXPECT_EQ(order->m_CumExecQty, 100);
    EXPECT_TRUE(host.reports.empty());

    // Checked but not sent: recorded in the cache, and the broker never hears of it.
    COrderMsg kept;
    RoadOrder(kept, "DEMO1", "KEPT", 'B', 100);
    EXPECT_FALSE(Global().m_pWindowManager->SendOrder(kept, &host.window, nullptr, false).isEmpty());
    ASSERT_TRUE(Sentinel());
    EXPECT_EQ(BrokerOrders(Cache(), "KEPT"), 0);
}

// The session log after a fill, a resting order and its cancel, and a refusal: one line each, as
// the file holds them.
TEST_F(OrderRoadSim, TheLogHoldsTheOrdersSentCancelledFilledAndRefused)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    if (IsSkipped()) return;
    ASSERT_TRUE(Global().IsLogOpen());
    ASSERT_TRUE(Quotes({"LOGF", "LOGR"}));
    const CQuoteInfo* quote = Cache().FindQuoteInfo(u"LOGF", 0);
    COrderMsg buy;
    RoadOrder(buy, "DEMO1", "LOGF", 'B', 100, quote->m_AskPrice);
    const QString id = Send(buy, quote);
    ASSERT_FALSE(id.isEmpty());
    ASSERT_TRUE(WaitFor([&] { return Cache().GetPositionQty(u"DEMO1", u"LOGF", 'E', false) == 100; }, 10000));

    COrderMsg rest;
    RoadOrder(rest, "DEMO1", "LOGR", 'B', 1, 1.0); // rests below the market
    ASSERT_FALSE(Send(rest, Cache().FindQuoteInfo(u"LOGR", 0)).isEmpty());
    const COrderUpdateItem* resting = nullptr;
    ASSERT_TRUE(WaitFor([&] {
        for (const auto& [key, item] : *Cache().GetOrderMap('E'))
            if (item->m_Sym == QLatin1String("LOGR") && item->m_RecordId > 0) resting = item;
        return resting != nullptr;
    }));
    const int restingId = resting->m_RecordId;
    COrderMsg cancel;
    cancel.AddMsgReason(MsgReasons::Cancel);
    cancel.m_Instrument = 'E';
    cancel.m_RecordId = restingId;
    cancel.m_Acct = QStringLiteral("DEMO1");
    ASSERT_FALSE(Send(cancel).isEmpty());
    ASSERT_TRUE(WaitFor([&] {
        const COrderUpdateItem* o = Cache().FindOrder(restingId);
        return o && o->m_LvsQty == 0;
    }));

    COrderMsg gtc;
    RoadOrder(gtc, "DEMO1", "LOGX", 'B', 100);
    gtc.m_Tif = 'G'; // the trader has no GTC right
    EXPECT_TRUE(Send(gtc).isEmpty());

    const QByteArray bytes = ReadFileBytes(QStringLiteral("$JuxLog.txt"));
    ASSERT_GE(bytes.size(), 2);
    const QString log = Utf16FileText(bytes);
    const auto has = [&log](const QString& line) {
        EXPECT_TRUE(log.contains(line)) << line.toStdString() << "\n" << log.toStdString();
    };
    has(QStringLiteral("] Order sent(%1): BUY 100 LOGF ").arg(id));
    has(QStringLiteral("BUY 1 LOGR 1 NSDQ DEMO1"));
    has(QStringLiteral("] Cancel sent(RecID %1): BUY 1 LOGR 1 NSDQ DEMO1").arg(restingId));
    has(QStringLiteral("] Execution(RecID "));
    has(QStringLiteral("): BOT 100 LOGF "));
    has(QStringLiteral("] Order refused(Trader Not Enabled For GTC/GTX Orders): BUY 100 LOGX MKT NSDQ DEMO1"));
    EXPECT_FALSE(log.contains(QStringLiteral("secret12")));
}

TEST_F(OrderRoadSim, TheTwentySixthOrderOfASecondWaitsForTheNext)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    if (IsSkipped()) return;
    ASSERT_TRUE(Quotes({"BRST"})); // no price warning for a limit below the ask
    const CQuoteInfo* quote = Cache().FindQuoteInfo(u"BRST", 0);
    RoadClock clock;
    clock.secs = QDateTime::currentSecsSinceEpoch() + 1000; // a second of its own
    host.clock = &clock;
    COrderChecker& checker = Global().GetOrderChecker();
    checker.SetClock(&clock);
    int sent = 0, sentWhenShown = -1;
    qint64 secondWhenShown = 0;
    host.onStatus = [&](const QString& text) {
        if (text.isEmpty()) return;
        sentWhenShown = sent;
        secondWhenShown = clock.secs;
    };
    const qint64 first = clock.secs;
    for (int i = 0; i < 26; ++i) {
        COrderMsg order;
        RoadOrder(order, "DEMO1", "BRST", 'B', 1, 1.0); // rests below the market
        EXPECT_FALSE(Send(order, quote).isEmpty()) << i;
        ++sent;
    }
    checker.SetClock(nullptr);
    host.clock = nullptr;
    EXPECT_EQ(sentWhenShown, 25);
    EXPECT_EQ(secondWhenShown, first);
    EXPECT_EQ(clock.secs, first + 1) << "the 26th went in the next second";
    ASSERT_EQ(host.paneTexts.size(), 2);
    EXPECT_EQ(host.paneTexts[0], QStringLiteral("Sending queued orders..."));
    EXPECT_EQ(host.paneTexts[1], QString()) << "cleared once it went";
    ASSERT_TRUE(WaitFor([&] { return BrokerOrders(Cache(), "BRST") == 26; }, 10000)) << BrokerOrders(Cache(), "BRST");
}

TEST_F(OrderRoadSim, FlattenReachesTheBrokerThroughTheChecks)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    if (IsSkipped()) return;
    CBaseCache& cache = Cache();
    COrderMsg buy;
    RoadOrder(buy, "DEMO1", "FLTX", 'B', 100);
    const QString id = Global().GetOrderChecker().CheckAndSendOrder(buy, nullptr, nullptr);
    ASSERT_FALSE(id.isEmpty());
    EXPECT_TRUE(id.startsWith(QStringLiteral("DEMO-"))) << id.toStdString();
    ASSERT_TRUE(WaitFor([&] { return cache.GetPositionQty(u"DEMO1", u"FLTX", 'E', false) == 100; }, 15000))
        << broker.sim.StdErr().constData();

    // A rule the flatten breaks (the trader has no GTC right) refuses it before the broker.
    CBaseCache::CFlattenRequest request;
    request.symbol = QStringLiteral("FLTX");
    request.account = QStringLiteral("DEMO1");
    request.dest = QStringLiteral("NSDQ");
    request.tif = QStringLiteral("GTC");
    cache.FlattenPositions(request, 19, &host.window);
    EXPECT_EQ(host.cacheOrders, QStringList{"S100"});
    ASSERT_EQ(host.reports.size(), 1u);
    EXPECT_EQ(host.reports[0].heading, QStringLiteral("Trader Not Enabled For GTC/GTX Orders"));
    EXPECT_TRUE(host.reports[0].text.contains(QStringLiteral("100 FLTX"))) << host.reports[0].text.toStdString();
    ASSERT_TRUE(Sentinel());
    EXPECT_EQ(cache.GetPositionQty(u"DEMO1", u"FLTX", 'E', false), 100);
    EXPECT_EQ(BrokerOrders(cache, "FLTX"), 1);

    request.tif = QStringLiteral("DAY");
    cache.FlattenPositions(request, 19, nullptr);
    EXPECT_EQ(host.cacheOrders, QStringList({"S100", "S100"}));
    ASSERT_TRUE(WaitFor([&] { return cache.GetPositionQty(u"DEMO1", u"FLTX", 'E', false) == 0; }, 15000))
        << broker.sim.StdErr().constData();
    EXPECT_EQ(host.reports.size(), 1u);
}

// Whom the broker hears an order come from: a trader's order carries the trader id and 'S'; in
// manager mode every order carries 'M' and the origin trader id of the command line, or the trader
// id when the command line gives none.
TEST_F(OrderRoadSim, AManagersOrdersReachTheBrokerWithTheOriginAndSourceM)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    if (IsSkipped()) return;
    CJxCmdLineInfo& cmd = Global().m_cmdInfo;
    const ScopeExit trader([&cmd] {
        cmd.m_bMgr = false;
        cmd.m_strOriginPid.clear();
    });
    const auto arrived = [&](const QString& tempId, const char* origin, char source) {
        const QRegularExpression line(QStringLiteral("order %1 of DEMO from \\S* \\(\\S*\\) origin %2 source %3\\n")
                                          .arg(QRegularExpression::escape(tempId), QLatin1String(origin))
                                          .arg(QChar(source)));
        return WaitFor([&] { return line.match(QString::fromLocal8Bit(broker.sim.StdErr())).hasMatch(); }, 10000);
    };
    struct Case {
        const char* name;
        bool manager;
        const char* originPid; // the command line's "OriginPid:"
        const char* sym;
        const char* origin; // what the broker hears
        char source;
    };
    const Case cases[] = {
        {"a trader", false, "", "MGRA", "DEMO", 'S'},
        {"a trader whose command line names an origin", false, "MGR7", "MGRB", "DEMO", 'S'},
        {"a manager", true, "MGR7", "MGRC", "MGR7", 'M'},
        {"a manager without an origin", true, "", "MGRD", "DEMO", 'M'},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cmd.m_bMgr = c.manager;
        cmd.m_strOriginPid = QString::fromLatin1(c.originPid);
        COrderMsg order;
        RoadOrder(order, "DEMO1", c.sym, 'B', 100);
        const QString id = Send(order);
        ASSERT_TRUE(id.startsWith(QStringLiteral("DEMO-"))) << id.toStdString();
        EXPECT_EQ(order.m_Source, c.source);
        EXPECT_EQ(order.m_OriginPid, QLatin1String(c.origin));
        EXPECT_TRUE(arrived(id, c.origin, c.source)) << broker.sim.StdErr().constData();
    }
    EXPECT_TRUE(host.reports.empty());
}

TEST_F(OrderRoadSim, ALocalProgramsUncheckedOrderNeverReachesTheBroker)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    if (IsSkipped()) return;
    CGlobal& g = Global();
    ASSERT_GT(g.m_generalPort, 0);
    RoadLocalProgram program;
    ASSERT_TRUE(program.Connect(g.m_generalPort));
    ASSERT_TRUE(WaitFor([&] { return g.m_localClients.size() == 1; }));
    CIdentifyMsg identify;
    identify.m_Pid = QStringLiteral("DEMO");
    identify.m_ProcessType = CGlobal::DdeServerType;
    ASSERT_TRUE(program.Send(identify));
    ASSERT_TRUE(WaitFor([&] { return g.m_localClients.last()->m_peerIdentified; }));

    COrderMsg unchecked;
    RoadOrder(unchecked, "DEMO1", "LOCX", 'B', 100);
    unchecked.m_OrderFlags2 |= 0x8;
    ASSERT_TRUE(program.Send(unchecked));
    // The same order without the flag takes the checks and goes.
    COrderMsg checked;
    RoadOrder(checked, "DEMO1", "LOCY", 'B', 100);
    ASSERT_TRUE(program.Send(checked));
    ASSERT_TRUE(WaitFor([&] { return Cache().GetPositionQty(u"DEMO1", u"LOCY", 'E', false) == 100; }, 10000))
        << broker.sim.StdErr().constData();
    ASSERT_TRUE(Sentinel());
    EXPECT_EQ(BrokerOrders(Cache(), "LOCX"), 0);
    EXPECT_EQ(Cache().GetPositionQty(u"DEMO1", u"LOCX", 'E', false), 0);
}

TEST_F(OrderRoadSim, OrdersThatBreakARuleAreRefusedBeforeTheBroker)
{
    ASSERT_NO_FATAL_FAILURE(Start({"--restricted", "XYZ"}));
    if (IsSkipped()) return;
    ASSERT_TRUE(Quotes({"5.HK", "XYZ"}));
    const CQuoteInfo* hk = Cache().FindQuoteInfo(u"5.HK", 0);
    ASSERT_GT(hk->m_LastPrice, 20); // 0.05 a tick between 20 and 100
    ASSERT_LT(hk->m_LastPrice, 100);

    const struct {
        const char* acct;
        const char* sym;
        double limit;
        const char* heading;
        const char* title;
    } cases[] = {
        {"NOPE1", "ACCX", 0, "Invalid Account", nullptr},
        {"DEMO1", "5.HK", std::floor(hk->m_LastPrice) + 0.02,
         "Order price is not a multiple of the symbol's price tick (0.05).", "Invalid Order Price"},
    };
    for (const auto& k : cases) {
        host.reports.clear();
        COrderMsg order;
        RoadOrder(order, k.acct, k.sym, 'B', 400, k.limit);
        EXPECT_TRUE(Send(order).isEmpty()) << k.heading;
        ASSERT_EQ(host.reports.size(), 1u) << k.heading;
        EXPECT_EQ(host.reports[0].heading, QString::fromLatin1(k.heading));
        EXPECT_EQ(host.reports[0].title, k.title ? QString::fromLatin1(k.title) : CGlobal::GetProductTitle());
        EXPECT_EQ(host.reports[0].text, Global().GetOrderChecker().DescribeOrder(order)) << "the order line";
    }
    ASSERT_TRUE(Sentinel());
    EXPECT_EQ(BrokerOrders(Cache(), "ACCX"), 0);
    EXPECT_EQ(BrokerOrders(Cache(), "5.HK"), 0);

    // A short sale of a symbol the broker holds restricted passes the checks here (the trader
    // is not asked for a locate) and comes back refused, shown over the sending window.
    host.reports.clear();
    COrderMsg shortSale;
    RoadOrder(shortSale, "DEMO1", "XYZ", 'T', 100);
    EXPECT_FALSE(Send(shortSale).isEmpty());
    ASSERT_TRUE(WaitFor([&] { return !host.reports.empty(); }, 10000));
    EXPECT_EQ(host.reports[0].title, QStringLiteral("Order Rejected"));
    EXPECT_EQ(host.reports[0].heading, QStringLiteral("Order has been rejected for the following reason:"));
    EXPECT_EQ(host.reports[0].text, QStringLiteral("XYZ is hard to borrow: a short sale needs located shares"));
    EXPECT_EQ(Cache().GetPositionQty(u"DEMO1", u"XYZ", 'E', false), 0);
}

// Every contract the futures list gives on the sim's date passes the order checks (the account's
// entry for its root) and fills; on the index contract's last day the expiring month still trades.
TEST_F(OrderRoadSim, EveryListedFuturesContractTradesThroughTheChecks)
{
    ASSERT_NO_FATAL_FAILURE(Start({"--today", "2026-12-18"}));
    if (IsSkipped()) return;
    ASSERT_TRUE(WaitFor([&] { return !Cache().m_futuresYears.empty(); }, 10000));
    QStringList contracts;
    for (const auto& [symbol, year] : Cache().m_futuresYears)
        if (!IsFuturesSpreadSymbol(symbol)) contracts.append(symbol);
    contracts.sort();
    EXPECT_EQ(contracts.join(u' '), QStringLiteral("CLF7 CLG7 ESH7 ESZ6"));
    for (const QString& contract : std::as_const(contracts)) {
        QString root;
        EXPECT_TRUE(Global().GetFuturesRoot(contract, root)) << contract.toStdString();
        EXPECT_EQ(root, contract.left(2));
        host.reports.clear();
        COrderMsg order;
        RoadOrder(order, "DEMO1", contract.toLatin1().constData(), 'B', 2);
        order.m_Instrument = 'F';
        EXPECT_FALSE(Send(order).isEmpty())
            << contract.toStdString() << ": "
            << (host.reports.empty() ? std::string() : host.reports[0].text.toStdString());
        EXPECT_TRUE(WaitFor([&] { return Cache().GetPositionQty(u"DEMO1", contract, 'F', false) == 2; }, 10000))
            << contract.toStdString() << broker.sim.StdErr().constData();
    }
}

TEST_F(OrderRoadSim, AnOrderReturnedUnderTheExchangeRulesIsConfirmedWithItsLine)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    if (IsSkipped()) return;
    CSharedDialogs saved = SharedDialogs();
    QStringList lines;
    QList<bool> locateForms;
    SharedDialogs().confirmNysePlus = [&](CWnd*, const COrderMsg& order, bool locateForm, const QString&,
                                          QString& brokerName, qint32& qty, qint64&) {
        lines.append(QStringLiteral("%1 %2 %3").arg(QChar(order.m_Side)).arg(order.m_Qty).arg(order.m_Sym));
        locateForms.append(locateForm);
        brokerName = QStringLiteral("LB1");
        qty = 100;
        return true;
    };
    // A short sale to NYSE+ without a locate comes back; confirmed with one, it goes again.
    COrderMsg shortSale;
    RoadOrder(shortSale, "DEMO1", "NYPL", 'T', 100);
    shortSale.m_Dest = QStringLiteral("NYSE+");
    EXPECT_FALSE(Send(shortSale).isEmpty());
    const bool filled = WaitFor([&] { return Cache().GetPositionQty(u"DEMO1", u"NYPL", 'E', false) == -100; }, 10000);
    SharedDialogs() = saved;
    ASSERT_TRUE(filled) << broker.sim.StdErr().constData();
    EXPECT_EQ(lines, QStringList{"T 100 NYPL"});
    EXPECT_EQ(locateForms, QList<bool>{false});
    EXPECT_TRUE(host.reports.empty());
}

} // namespace
