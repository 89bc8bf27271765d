// An equity, an option and a futures contract end to end against orvix-sim: market orders fill at
// held quotes, the quote moves, and the position's average, cost, dollars, market value, realised
// and unrealised profit and loss equal the hand computation in the cache, Position Summary, Account
// Values and Options Risk, after the live updates, after the position list of a new login, after a
// reconnect and after a stop and a fresh start.
#include <QDir>
#include <QFontMetrics>
#include <QMainWindow>
#include <optional>
#include <gtest/gtest.h>

#include "app/settings/SettingsStore.h"
#include "common/Pictures.h"
#include "common/TestHooks.h"
#include "common/WindowFrames.h"
#include "controls/ColumnFit.h"
#include "core/cache/ItemInfo.h"
#include "core/global/TradeListTexts.h"
#include "core/trading/PositionItemEx.h"
#include "core/trading/TsSummaryRow.h"
#include "protocol/admin/PositionMaintMsgs.h"
#include "protocol/texts/Formatting.h"
#include "tests/windows/positions/PosWindowTestUtil.h"
#include "windows/positions/AcctValuesCells.h"
#include "windows/positions/AcctValuesFrame.h"
#include "windows/positions/AcctValuesView.h"
#include "windows/positions/OptionsRiskFrame.h"
#include "windows/positions/OptionsRiskValues.h"
#include "windows/positions/OptionsRiskView.h"

namespace {

struct InstrumentCase;

class PosInstrumentsSim : public PosSimAppTest {
protected:
    // The case's two market orders at its held quote (the n-th orders of the test), the position they
    // leave, then its moved quote in the cache (with its multiplier when the station has it).
    void Trade(const InstrumentCase& c, int& n, bool withMultiplier);
    // The sim trades on a fixed date, and orvix lives on it too: the option series and the futures
    // contracts below are listed, and a fresh start's lists ask for the sim's day.
    void StartOn(const char* date, const char* userWords = "")
    {
        calendar.emplace(QDate::fromString(QString::fromLatin1(date), Qt::ISODate));
        RegisterPositionsFamily(app);
        // The data link goes through a proxy, so that the test can cut it.
        ASSERT_GT(dataProxy.Port(), 0);
        broker.dataProxy = &dataProxy;
        ASSERT_NO_FATAL_FAILURE(StartApp(QByteArray("DEMO secret12 accounts=DEMO1") + userWords + "\n",
                                         QStringList{"--quote-rate", "0"} + calendar->SimOptions(),
                                         QStringLiteral("DEMO"), "secret12", 500));
        if (IsSkipped()) return;
        ASSERT_TRUE(WaitLoggedIn()) << broker.sim.StdErr().constData();
        ASSERT_TRUE(WaitFor([] { return Global().GetCache().Lists().m_positionListComplete; }, 10000));
    }
    // Position Summary and Account Values opened, and Options Risk when asked for: each is checked.
    void OpenWindows(bool withRisk)
    {
        summary = Open();
        ASSERT_NE(summary, nullptr);
        ps = summary->View();
        Global().OpenAccountValues();
        values = LastOpenFrame<CAcctValuesFrame>();
        ASSERT_NE(values, nullptr);
        if (!withRisk) return;
        Global().OpenOptionsRisk();
        risk = LastOpenFrame<COptionsRiskFrame>();
        ASSERT_NE(risk, nullptr);
    }
    // Account Values' row shows the account's unrealised and realised profit and loss.
    void ExpectAccountValues(double unreal, double real)
    {
        values->OnTick2s();
        EXPECT_EQ(values->View()->PosList().GetItemText(0, AcctValues::UnrealPnl), FormatMoney(unreal, false, true));
        EXPECT_EQ(values->View()->PosList().GetItemText(0, AcctValues::RealPnl), FormatMoney(real, false, true));
    }
    // The case's moved quote is in the cache (with its multiplier when asked for).
    static bool QuoteMoved(const InstrumentCase& c, bool withMultiplier);
    bool Hold(const char* sym, double bid, double ask, double last)
    {
        const QByteArray line = QByteArray("quote ") + sym + ' ' + QByteArray::number(bid, 'f', 2) + ' ' +
                                QByteArray::number(ask, 'f', 2) + ' ' + QByteArray::number(last, 'f', 2);
        return broker.sim.Command(line);
    }
    CFaultProxy dataProxy; // a port in the TLS range, as the broker's own
    CFaultProxy quoteProxy; // used by a test that sets it as the broker's before StartOn
    std::optional<ScopedCalendar> calendar;
    CPositionSummaryFrame* summary = nullptr;
    CPositionSummaryView* ps = nullptr;
    CAcctValuesFrame* values = nullptr;
    COptionsRiskFrame* risk = nullptr;
};

QString ShownMoney(double v)
{
    return FormatMoney(v, false, true);
}

// The cache's record of the symbol holds the position, the average price per unit (avgIs says what it
// is), the cost, the unrealised profit and the market value worked out by hand.
void ExpectRecord(const CPositionItemEx& p, int position, double avg, const char* avgIs, double cost, double unreal,
                  double value)
{
    EXPECT_EQ(p.m_position, position);
    EXPECT_NEAR(p.AvgPrice(), avg, 1e-9) << avgIs;
    EXPECT_NEAR(p.m_PositionCost, cost, 1e-6);
    EXPECT_NEAR(p.m_Unreal, unreal, 1e-6);
    EXPECT_NEAR(p.m_marketValue, value, 1e-6);
}

// One instrument: the quote the fills take, a market buy and a market sell (the larger first),
// the quote the open position is then marked at, and what a trader works out by hand.
struct InstrumentCase {
    const char* name;
    char instrument;
    const char* sym; // as ordered, as the position carries it and as the sim's quote command names it
    double bid, ask, last;
    char firstSide;
    int firstQty;
    int secondQty; // the other side
    double bid2, ask2, last2;
    double multiplier;
    // By hand, in dollars: the open position, its average price per unit, its cost (cash paid out
    // negative), the dollars bought and sold, realised, unrealised,
    // the market value (the position at the last price) and what it adds to the account's long value
    // (a long share's or option's cost). The unrealised figures take the default prices: the last
    // for shares and futures, the mid of bid and ask for options.
    int position;
    double avg, cost, dollarsBot, dollarsSld, real, unreal, value, longValue;
};

// Equity IBM: buy 100 at the ask 120.02, sell 40 at the bid 120.00; marked at the last 121.01.
//   cost = -60 x 120.02 = -7,201.20; real = 40 x (120.00 - 120.02) = -0.80;
//   unreal = 60 x 121.01 - 7,201.20 = 59.40; value = 60 x 121.01 = 7,260.60.
// Option IBM Jan 15 2027 120 call, 100 shares: buy 2 at 5.20, sell 1 at 5.00; marked at the mid 6.10.
//   cost = -1 x 5.20 x 100 = -520.00; bought 2 x 5.20 x 100 = 1,040.00; sold 500.00;
//   real = 1 x (5.00 - 5.20) x 100 = -20.00; unreal = 1 x 6.10 x 100 - 520.00 = 90.00; value = 610.00.
// Future ESH7, 50 a point: sell 2 at the bid 77.25, buy 1 at the ask 77.50; marked at the last 77.00.
//   cost = 1 x 77.25 x 50 = 3,862.50; bought 3,875.00; sold 2 x 77.25 x 50 = 7,725.00;
//   real = 1 x (77.25 - 77.50) x 50 = -12.50; unreal = -1 x 77.00 x 50 + 3,862.50 = 12.50;
//   value = -1 x 77.00 x 50 = -3,850.00.
// Future CLG7, 1,000 a point (more than a quote's multiplier byte holds): buy 2 at the ask 70.05,
// sell 1 at the bid 70.00; marked at the last 70.42.
//   cost = -1 x 70.05 x 1,000 = -70,050.00; bought 140,100.00; sold 70,000.00;
//   real = 1 x (70.00 - 70.05) x 1,000 = -50.00; unreal = 1 x 70.42 x 1,000 - 70,050.00 = 370.00;
//   value = 1 x 70.42 x 1,000 = 70,420.00; no long value (a future counts its margin in a futures account only).
const InstrumentCase kCases[] = {
    {"equity", 'E', "IBM", 120.00, 120.02, 120.01, 'B', 100, 40, 121.00, 121.02, 121.01, 1, 60, 120.02, -7201.20,
     12002.00, 4800.00, -0.80, 59.40, 7260.60, 7201.20},
    {"option", 'O', "IBM 270115C120", 5.00, 5.20, 5.10, 'B', 2, 1, 6.00, 6.20, 6.10, 100, 1, 5.20, -520.00, 1040.00,
     500.00, -20.00, 90.00, 610.00, 520.00},
    {"future", 'F', "ESH7", 77.25, 77.50, 77.50, 'S', 2, 1, 76.75, 77.00, 77.00, 50, -1, 77.25, 3862.50, 3875.00,
     7725.00, -12.50, 12.50, -3850.00, 0},
    {"crude", 'F', "CLG7", 70.00, 70.05, 70.02, 'B', 2, 1, 70.40, 70.45, 70.42, 1000, 1, 70.05, -70050.00,
     140100.00, 70000.00, -50.00, 370.00, 70420.00, 0},
};

void PosInstrumentsSim::Trade(const InstrumentCase& c, int& n, bool withMultiplier)
{
    CBaseCache& cache = Global().GetCache();
    ASSERT_TRUE(Hold(c.sym, c.bid, c.ask, c.last)) << broker.sim.StdErr().constData();
    const char second = c.firstSide == 'B' ? 'S' : 'B';
    Send(c.sym, c.firstSide, c.firstQty, QByteArray("NUM-" + QByteArray::number(++n)).constData(), c.instrument);
    Send(c.sym, second, c.secondQty, QByteArray("NUM-" + QByteArray::number(++n)).constData(), c.instrument);
    ASSERT_TRUE(WaitFor(
        [&] {
            const CPositionItemEx* p = cache.FindPosition(u"DEMO1", QString::fromLatin1(c.sym), c.instrument);
            return p && p->m_position == c.position && p->m_SharesBot + p->m_SharesSld == c.firstQty + c.secondQty;
        },
        10000))
        << broker.sim.StdErr().constData();
    ASSERT_TRUE(Hold(c.sym, c.bid2, c.ask2, c.last2));
    // The row subscribes its quote: the moved quote (and its multiplier) reach the cache.
    ASSERT_TRUE(WaitFor([&] { return QuoteMoved(c, withMultiplier); }, 10000))
        << c.sym << " " << broker.sim.StdErr().constData();
}

bool PosInstrumentsSim::QuoteMoved(const InstrumentCase& c, bool withMultiplier)
{
    const CQuoteInfo* q = Global().GetCache().FindPositionQuote(QString::fromLatin1(c.sym), c.instrument);
    return q && qRound64(q->m_BidPrice * 100) == qRound64(c.bid2 * 100) &&
           (!withMultiplier || qAbs(q->m_pointValue - c.multiplier) < 1e-9);
}

TEST_F(PosInstrumentsSim, EveryInstrumentsNumbersAreTheHandComputationLiveAndAfterALogin)
{
    // 29 December 2026: the December index contract expired on the 18th, March is the front.
    ASSERT_NO_FATAL_FAILURE(StartOn("2026-12-29"));
    if (IsSkipped()) return;
    ASSERT_NO_FATAL_FAILURE(OpenWindows(true));
    // A new window's symbol column holds an option's symbol whole.
    EXPECT_GE(ps->GetColumnWidth(CPositionSummaryView::ListColumn(PosColumns::Sym)),
              QFontMetrics(ps->GetWidget()->font()).horizontalAdvance(QString::fromLatin1(kCases[1].sym)) +
                  ColumnFit::CellPadding);
    CBaseCache& cache = Global().GetCache();

    int n = 0;
    for (const InstrumentCase& c : kCases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(Trade(c, n, true));
    }

    const auto check = [&](const char* when) {
        SCOPED_TRACE(when);
        cache.RebuildAccountTotals();
        double real = 0, unreal = 0, longValue = 0;
        for (const InstrumentCase& c : kCases) {
            SCOPED_TRACE(c.name);
            const CPositionItemEx* p = cache.FindPosition(u"DEMO1", QString::fromLatin1(c.sym), c.instrument);
            ASSERT_NE(p, nullptr);
            ExpectRecord(*p, c.position, c.avg, "the average is per unit", c.cost, c.unreal, c.value);
            EXPECT_NEAR(p->m_DollarsBot, c.dollarsBot, 1e-6);
            EXPECT_NEAR(p->m_DollarsSld, c.dollarsSld, 1e-6);
            EXPECT_NEAR(p->m_Real, c.real, 1e-6);
            const CQuoteInfo* quote = cache.FindPositionQuote(p->m_Sym, p->m_Instrument);
            ASSERT_NE(quote, nullptr);
            EXPECT_NEAR(p->m_ClosePrice, quote->m_ClosePrice, 1e-9) << "the position's prior close is the quote's";
            real += c.real;
            unreal += c.unreal;
            longValue += c.longValue;

            // Position Summary shows the record's values.
            ps->RefreshAll(true);
            const auto cell = [&](int column) { return Cell(ps, c.sym, column); };
            EXPECT_EQ(cell(PosColumns::Unreal), ShownMoney(c.unreal));
            EXPECT_EQ(cell(PosColumns::Real), ShownMoney(c.real));
            EXPECT_EQ(cell(PosColumns::DollarsBot), ShownMoney(c.dollarsBot));
            EXPECT_EQ(cell(PosColumns::Value), ShownMoney(c.value));

            // The trade summary's rows: the average price per unit, the side's money as the total cost.
            const TsSummary::CSideFigures bought = TsSummary::SideFigures(*p, TsSummary::BuyGroup);
            EXPECT_NEAR(TradeListTexts::ContractMultiplier(p->m_Sym, p->m_Instrument), c.multiplier, 1e-9);
            CTsSummaryRow row;
            row.Side = TsSummary::BuyGroup.toString();
            row.SetSideFigures(bought.shares, bought.dollars,
                               TradeListTexts::ContractMultiplier(p->m_Sym, p->m_Instrument), 1, 0);
            EXPECT_NEAR(row.AvgPrice, c.dollarsBot / bought.shares / c.multiplier, 1e-9);
            EXPECT_NEAR(bought.dollars, c.dollarsBot, 1e-6);
        }
        const CItemInfo* account = cache.FindAccountItemInfo(u"DEMO1");
        ASSERT_NE(account, nullptr);
        EXPECT_NEAR(account->m_Real, real, 1e-6);
        EXPECT_NEAR(account->m_Unreal, unreal, 1e-6);
        EXPECT_NEAR(account->m_LongValue, longValue, 1e-6) << "the shares' and the option's cost";
        ExpectAccountValues(unreal, real);

        // Options Risk: the underlying's shares and options together.
        risk->View()->Refresh(false);
        const COptionsRiskRow* row = risk->View()->FindRow(QStringLiteral("IBM-DEMO1"));
        ASSERT_TRUE(row && row->m_listIndex >= 0);
        EXPECT_EQ(risk->View()->CellText(row->m_listIndex, OrColumns::Unreal),
                  ShownMoney(kCases[0].unreal + kCases[1].unreal));
        EXPECT_EQ(risk->View()->CellText(row->m_listIndex, OrColumns::Real),
                  ShownMoney(kCases[0].real + kCases[1].real));
    };
    ASSERT_NO_FATAL_FAILURE(check("live"));
#if ORVIX_PICTURES
    // The three windows with every instrument's row, in English and then in Chinese.
    if (!PictureDir().isEmpty()) {
        const auto shoot = [](CBaseFrame* w, const QString& name) {
            PumpEvents(200);
            w->GetMainWindow()->grab().save(QDir(PictureDir()).filePath(name));
        };
        const auto shootAll = [&](const char* language) {
            ps->RefreshAll(true);
            values->OnTick2s();
            risk->View()->Refresh(false);
            shoot(summary, QStringLiteral("posinstruments-summary-%1.png").arg(QLatin1String(language)));
            shoot(values, QStringLiteral("posinstruments-acctvalues-%1.png").arg(QLatin1String(language)));
            shoot(risk, QStringLiteral("posinstruments-optionsrisk-%1.png").arg(QLatin1String(language)));
        };
        shootAll("eng");
        for (CBaseFrame* w : {static_cast<CBaseFrame*>(summary), static_cast<CBaseFrame*>(values),
                              static_cast<CBaseFrame*>(risk)})
            w->CloseWithoutSaving();
        PumpEvents(20);
        ASSERT_TRUE(LoadTestLanguage(true));
        ASSERT_NO_FATAL_FAILURE(OpenWindows(true));
        PumpEvents(200);
        shootAll("chi");
        ASSERT_TRUE(LoadTestLanguage(false));
    }
#endif

    // A new login asks for the futures lists again (the cache's table is emptied until they are in), and
    // its position list replaces every record with what the server keeps.
    ASSERT_TRUE(AskListsAsALogin()) << broker.sim.StdErr().constData();
    ASSERT_NO_FATAL_FAILURE(check("position list"));

    // The data link drops: orvix connects again, logs in, asks for the futures lists and then for the
    // position list, whose snapshot gives the same figures.
    CListProgress& lists = cache.Lists();
    const int loginsBefore = Global().m_loginCount;
    lists.m_positionListComplete = false;
    dataProxy.Cut();
    ASSERT_TRUE(WaitFor(
        [&] {
            return Global().m_loginCount > loginsBefore && Global().IsLoggedIn() && lists.m_positionListComplete &&
                   cache.m_futuresListReplies == -1;
        },
        30000))
        << broker.sim.StdErr().constData();
    EXPECT_EQ(dataProxy.Accepted(), 2);
    ASSERT_NO_FATAL_FAILURE(check("after a reconnect"));

    // orvix stops and starts afresh: an empty cache, a new login, the futures lists, the position list,
    // and the windows opened again give the same figures.
    ASSERT_NO_FATAL_FAILURE(StartAgain());
    EXPECT_EQ(cache.FindPosition(u"DEMO1", QStringLiteral("IBM"), 'E'), nullptr) << "the stop emptied the cache";
    ASSERT_TRUE(WaitLoggedIn()) << broker.sim.StdErr().constData();
    ASSERT_TRUE(WaitFor([&] { return lists.m_positionListComplete && cache.m_futuresListReplies == -1; }, 20000));
    ASSERT_NO_FATAL_FAILURE(OpenWindows(true));
    for (const InstrumentCase& c : kCases)
        ASSERT_TRUE(WaitFor([&] { return QuoteMoved(c, true); }, 10000)) << c.sym;
    ASSERT_NO_FATAL_FAILURE(check("after a fresh start"));
}

// orvix-sim restarts under the station, and orvix logs in again by itself before its quote server is
// back: that login has no one to ask for the futures list. The quote server asked when it connects
// gives the contracts' point values, so a short ESH7 traded after the restart is valued in dollars
// again (kCases[2]: real -12.50, unreal 12.50) rather than left blank.
TEST_F(PosInstrumentsSim, AFuturesPositionIsValuedAfterARestartOfTheServers)
{
    ASSERT_GT(quoteProxy.Port(), 0);
    broker.quoteProxy = &quoteProxy;
    ASSERT_NO_FATAL_FAILURE(StartOn("2026-12-29"));
    if (IsSkipped()) return;
    ASSERT_NO_FATAL_FAILURE(OpenWindows(false));
    CBaseCache& cache = Global().GetCache();
    CGlobal& g = Global();
    ASSERT_FALSE(cache.m_futuresWithoutList);

    const int loginsBefore = g.m_loginCount;
    broker.sim.Stop();
    ASSERT_TRUE(WaitFor([&] { return !g.IsLoggedIn(); }, 10000));
    ASSERT_TRUE(broker.StartAgain()) << broker.sim.StdErr().constData();
    quoteProxy.SetTarget(0); // the quote server's link is refused until the data server took the login
    ASSERT_TRUE(WaitFor(
        [&] { return g.m_loginCount > loginsBefore && g.IsLoggedIn() && cache.Lists().m_positionListComplete; },
        30000))
        << broker.sim.StdErr().constData();
    ASSERT_TRUE(cache.m_futuresWithoutList) << "the login found no quote server to ask";

    quoteProxy.SetTarget(broker.sim.quotePort);
    ASSERT_TRUE(WaitFor(
        [&] { return g.AllQuoteServersInUse() && cache.m_futuresListReplies == -1 && !cache.m_futuresWithoutList; },
        20000))
        << "the quote server is asked for the futures list when it connects";
    ASSERT_NE(cache.FindFuturesSymbol(QStringLiteral("ES")), nullptr);

    int n = 100;
    const InstrumentCase& c = kCases[2];
    ASSERT_NO_FATAL_FAILURE(Trade(c, n, true));
    cache.RebuildAccountTotals();
    const CPositionItemEx* p = cache.FindPosition(u"DEMO1", QString::fromLatin1(c.sym), 'F');
    ASSERT_NE(p, nullptr);
    EXPECT_FALSE(p->m_exFlags & CPositionItemEx::Unvalued);
    ExpectRecord(*p, c.position, c.avg, "the average is per unit", c.cost, c.unreal, c.value);
    EXPECT_NEAR(p->m_Real, c.real, 1e-6);
    ps->RefreshAll(true);
    EXPECT_EQ(Cell(ps, c.sym, PosColumns::Unreal), ShownMoney(c.unreal));
    EXPECT_EQ(Cell(ps, c.sym, PosColumns::Real), ShownMoney(c.real));
    ASSERT_TRUE(ps->Totals().Row().m_position);
    EXPECT_NEAR(ps->Totals().Row().m_position->m_Unreal, c.unreal, 1e-6) << "the window's totals";
    ExpectAccountValues(c.unreal, c.real);
}

// The prices unrealised profit is taken at follow the trader's [General] "UnrealPrice" (1 bid/ask, 2
// last: shares and futures) and "UnrealOpt" (0 bid/ask, 1 mid: options): the start's defaults (2 and
// 1), then each choice applied to the station as the settings sheet applies it, with the account sums
// rebuilt. At the quotes held after the trades (ESH7 then at 76.75 x 77.25, last 77.00):
//   IBM 60 long, cost -7,201.20: at the bid 121.00, 58.80; at the last 121.01, 59.40.
//   The call 1 long, cost -520.00: at the bid 6.00, 80.00; at the mid 6.10, 90.00.
//   ESH7 1 short, cost 3,862.50: at the ask 77.25, -3,862.50 + 3,862.50 = 0.00; at the last 77.00, 12.50.
TEST_F(PosInstrumentsSim, UnrealisedFollowsTheTradersPriceChoices)
{
    ASSERT_NO_FATAL_FAILURE(StartOn("2026-12-29"));
    if (IsSkipped()) return;
    ASSERT_NO_FATAL_FAILURE(OpenWindows(true));
    CBaseCache& cache = Global().GetCache();
    int n = 0;
    for (const InstrumentCase& c : {kCases[0], kCases[1], kCases[2]}) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(Trade(c, n, true));
    }
    ASSERT_TRUE(Hold("ESH7", 76.75, 77.25, 77.00));
    ASSERT_TRUE(WaitFor(
        [&] {
            const CQuoteInfo* q = cache.FindPositionQuote(QStringLiteral("ESH7"), 'F');
            return q && qRound64(q->m_AskPrice * 100) == 7725;
        },
        10000));

    ASSERT_NE(Global().m_pSettingsStore, nullptr);
    CSettingsStore& store = *Global().m_pSettingsStore;
    EXPECT_EQ(store.m_UnrealPrice, 2);
    EXPECT_EQ(store.m_UnrealOpt, 1);
    const struct Choice {
        int unrealPrice, unrealOpt;
        double equity, option, future;
    } choices[] = {
        {2, 1, 59.40, 90.00, 12.50}, // the defaults, as the start read them
        {1, 0, 58.80, 80.00, 0.00},
        {1, 1, 58.80, 90.00, 0.00},
        {2, 0, 59.40, 80.00, 12.50},
    };
    const double real = kCases[0].real + kCases[1].real + kCases[2].real;
    for (const Choice& c : choices) {
        SCOPED_TRACE(testing::Message() << "UnrealPrice " << c.unrealPrice << " UnrealOpt " << c.unrealOpt);
        store.m_UnrealPrice = c.unrealPrice;
        store.m_UnrealOpt = c.unrealOpt;
        store.ReapplyToGlobal();
        cache.RebuildAccountTotals();
        const double unreal = c.equity + c.option + c.future;
        const struct {
            const char* sym;
            char instrument;
            double unreal;
        } rows[] = {{kCases[0].sym, 'E', c.equity}, {kCases[1].sym, 'O', c.option}, {kCases[2].sym, 'F', c.future}};
        ps->RefreshAll(true);
        for (const auto& r : rows) {
            SCOPED_TRACE(r.sym);
            const CPositionItemEx* p = cache.FindPosition(u"DEMO1", QString::fromLatin1(r.sym), r.instrument);
            ASSERT_NE(p, nullptr);
            EXPECT_NEAR(p->m_Unreal, r.unreal, 1e-6);
            EXPECT_EQ(Cell(ps, r.sym, PosColumns::Unreal), ShownMoney(r.unreal));
            EXPECT_EQ(Cell(ps, r.sym, PosColumns::TotalPnl), ShownMoney(r.unreal + p->m_Real));
        }
        ASSERT_TRUE(ps->Totals().Row().m_position);
        EXPECT_NEAR(ps->Totals().Row().m_position->m_Unreal, unreal, 1e-6) << "the window's totals";
        const CItemInfo* account = cache.FindAccountItemInfo(u"DEMO1");
        ASSERT_NE(account, nullptr);
        EXPECT_NEAR(account->m_Unreal, unreal, 1e-6);
        ExpectAccountValues(unreal, real);
        risk->View()->Refresh(false);
        const COptionsRiskRow* row = risk->View()->FindRow(QStringLiteral("IBM-DEMO1"));
        ASSERT_TRUE(row && row->m_listIndex >= 0);
        EXPECT_EQ(risk->View()->CellText(row->m_listIndex, OrColumns::Unreal), ShownMoney(c.equity + c.option));
    }
}

// Positions held overnight, set through the opening position maintenance as the position window's
// command sends it: each costs its close, so the station values it from there, in dollars.
// IBM 100 long closed at 119.00, marked at the last 120.01: cost -11,900.00; unreal 101.00; value at
//   the last 12,001.00; long value 11,900.00.
// IBM Jan 15 2027 120 call, 1 long closed at 6.80, marked at the mid 7.10: cost -680.00; unreal 30.00;
//   value at the mid 7.10: 710.00; long value 680.00.
// ESH7, 2 short closed at 77.25, marked at the last 77.50: cost 7,725.00; unreal -7,750.00 + 7,725.00 =
//   -25.00; value -7,750.00.
TEST_F(PosInstrumentsSim, PositionsHeldOvernightAreValuedFromTheirCloseInDollars)
{
    ASSERT_NO_FATAL_FAILURE(StartOn("2026-12-29"));
    if (IsSkipped()) return;
    ASSERT_NO_FATAL_FAILURE(OpenWindows(false));
    CBaseCache& cache = Global().GetCache();

    struct Held {
        char instrument;
        const char* sym;
        double bid, ask, last;
        int qty;
        double close, multiplier;
        double cost, unreal, value, longValue;
    } held[] = {
        {'E', "IBM", 120.00, 120.02, 120.01, 100, 119.00, 1, -11900.00, 101.00, 12001.00, 11900.00},
        {'O', "IBM 270115C120", 7.00, 7.20, 7.10, 1, 6.80, 100, -680.00, 30.00, 710.00, 680.00},
        {'F', "ESH7", 77.25, 77.50, 77.50, -2, 77.25, 50, 7725.00, -25.00, -7750.00, 0},
    };
    for (const Held& h : held) {
        SCOPED_TRACE(h.sym);
        ASSERT_TRUE(Hold(h.sym, h.bid, h.ask, h.last)) << broker.sim.StdErr().constData();
        COpeningPositionMaintRqstMsg opening;
        opening.m_Acct = QStringLiteral("DEMO1");
        opening.m_Sym = QString::fromLatin1(h.sym);
        opening.m_Instrument = h.instrument;
        opening.m_Position = h.qty;
        opening.m_ClosePrice = h.close;
        ASSERT_TRUE(Global().SendToServer(opening));
        ASSERT_TRUE(WaitFor(
            [&] {
                const CPositionItemEx* p = cache.FindPosition(u"DEMO1", QString::fromLatin1(h.sym), h.instrument);
                const CQuoteInfo* q = cache.FindPositionQuote(QString::fromLatin1(h.sym), h.instrument);
                return p && p->m_OpeningPosition == h.qty && q &&
                       qRound64(q->m_BidPrice * 100) == qRound64(h.bid * 100) &&
                       qAbs(q->m_pointValue - h.multiplier) < 1e-9;
            },
            10000))
            << broker.sim.StdErr().constData();
    }

    cache.RebuildAccountTotals();
    double unreal = 0, longValue = 0;
    for (const Held& h : held) {
        SCOPED_TRACE(h.sym);
        const CPositionItemEx* p = cache.FindPosition(u"DEMO1", QString::fromLatin1(h.sym), h.instrument);
        ASSERT_NE(p, nullptr);
        ExpectRecord(*p, h.qty, h.close, "the average is the close, per unit", h.cost, h.unreal, h.value);
        unreal += h.unreal;
        longValue += h.longValue;
        ps->RefreshAll(true);
        EXPECT_EQ(Cell(ps, h.sym, PosColumns::Unreal), ShownMoney(h.unreal));
        EXPECT_EQ(Cell(ps, h.sym, PosColumns::Value), ShownMoney(h.value));
    }
    const CItemInfo* account = cache.FindAccountItemInfo(u"DEMO1");
    ASSERT_NE(account, nullptr);
    EXPECT_NEAR(account->m_Unreal, unreal, 1e-6);
    EXPECT_NEAR(account->m_LongValue, longValue, 1e-6) << "the shares' and the option's cost";
    values->OnTick2s();
    EXPECT_EQ(values->View()->PosList().GetItemText(0, AcctValues::UnrealPnl), ShownMoney(unreal));
}

// A station without the futures right asks for no futures list, and a quote's multiplier keeps only
// its low byte (CL's 1,000 reads 232): a contract it still holds has no point value from anywhere.
// Its money is not shown (never 232 or 1 times the points), the account's dollar figures are left
// blank and its values are not complete, so no loss monitor acts on them; a share beside it keeps
// its hand-computed figures.
TEST_F(PosInstrumentsSim, AContractWithoutItsPointValueShowsNoDollars)
{
    ASSERT_NO_FATAL_FAILURE(StartOn("2026-12-29", " nofutures"));
    if (IsSkipped()) return;
    ASSERT_FALSE(Global().CanTradeFutures());
    CBaseCache& cache = Global().GetCache();
    EXPECT_TRUE(cache.m_futuresWithoutList);
    EXPECT_TRUE(cache.m_futuresSymbols.empty());
    ASSERT_NO_FATAL_FAILURE(OpenWindows(false));

    int n = 0;
    for (const InstrumentCase& c : {kCases[0], kCases[3]}) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(Trade(c, n, false));
    }
    // The crude quote's own multiplier is the low byte of 1,000.
    const CQuoteInfo* crudeQuote = cache.FindPositionQuote(QStringLiteral("CLG7"), 'F');
    ASSERT_NE(crudeQuote, nullptr);
    EXPECT_EQ(crudeQuote->m_pointValue, 232);

    const auto check = [&](const char* when) {
        SCOPED_TRACE(when);
        cache.RebuildAccountTotals();
        const CPositionItemEx* crude = cache.FindPosition(u"DEMO1", QStringLiteral("CLG7"), 'F');
        const CPositionItemEx* shares = cache.FindPosition(u"DEMO1", QStringLiteral("IBM"), 'E');
        ASSERT_TRUE(crude && shares);
        EXPECT_TRUE(crude->m_exFlags & CPositionItemEx::Unvalued);
        EXPECT_FALSE(shares->m_exFlags & CPositionItemEx::Unvalued);
        EXPECT_NEAR(crude->AvgPrice(), 70.05, 1e-9) << "the average is a price, known without the point value";
        const CItemInfo* account = cache.FindAccountItemInfo(u"DEMO1");
        ASSERT_NE(account, nullptr);
        EXPECT_EQ(account->m_ValuesComplete, 0);
        EXPECT_EQ(account->m_UnvaluedPositions, 1);

        ps->RefreshAll(true);
        for (int column : {PosColumns::Unreal, PosColumns::Real, PosColumns::DollarsBot, PosColumns::Value})
            EXPECT_EQ(Cell(ps, "CLG7", column), QString()) << column;
        EXPECT_EQ(Cell(ps, "CLG7", PosColumns::Pos), QStringLiteral("1"));
        EXPECT_EQ(Cell(ps, "IBM", PosColumns::Unreal), ShownMoney(kCases[0].unreal));
        EXPECT_EQ(Cell(ps, "IBM", PosColumns::DollarsBot), ShownMoney(kCases[0].dollarsBot));
        values->OnTick2s();
        EXPECT_EQ(values->View()->PosList().GetItemText(0, AcctValues::UnrealPnl), QString());
        EXPECT_EQ(values->View()->PosList().GetItemText(0, AcctValues::RealPnl), QString());

    };
    ASSERT_NO_FATAL_FAILURE(check("live"));
#if ORVIX_PICTURES
    if (!PictureDir().isEmpty()) {
        for (const bool chinese : {false, true}) {
            if (chinese) { // the windows take the language they open in
                summary->CloseWithoutSaving();
                values->CloseWithoutSaving();
                PumpEvents(20);
                ASSERT_TRUE(LoadTestLanguage(true));
                ASSERT_NO_FATAL_FAILURE(OpenWindows(false));
            }
            ps->RefreshAll(true);
            values->OnTick2s();
            PumpEvents(200);
            const QString language = QLatin1String(chinese ? "chi" : "eng");
            summary->GetMainWindow()->grab().save(
                QDir(PictureDir()).filePath(QStringLiteral("posunvalued-summary-%1.png").arg(language)));
            values->GetMainWindow()->grab().save(
                QDir(PictureDir()).filePath(QStringLiteral("posunvalued-acctvalues-%1.png").arg(language)));
        }
        ASSERT_TRUE(LoadTestLanguage(false));
    }
#endif
    // A new login asks for no futures list again, and its position list gives the same.
    EXPECT_FALSE(Global().RequestFuturesSymbols());
    CListProgress& lists = cache.Lists();
    lists.m_positionListRequested = false;
    lists.m_positionListComplete = false;
    cache.RequestPositionList(0);
    ASSERT_TRUE(WaitFor([&] { return lists.m_positionListComplete; }, 10000));
    ASSERT_NO_FATAL_FAILURE(check("position list"));
}

} // namespace
