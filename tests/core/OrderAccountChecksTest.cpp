// The account limits and rules, buying power and margin of the order road, with scripted
// answers: every limit at its bound and past it, the profit-and-loss rules, the desk checks,
// the buying power by day and night, floating buying power, margin tiers and futures margin.
#include <gtest/gtest.h>

#include "common/CoreTestUtil.h"
#include "core/cache/ItemInfo.h"
#include "core/cache/QuoteInfo.h"
#include "core/cache/RecordForm.h"
#include "core/orders/OrderChecker.h"
#include "OrderCheckTestUi.h"
#include "protocol/accounts/AcctMsgs.h"
#include "protocol/accounts/PositionMsgs.h"
#include "protocol/accounts/RiskItem.h"
#include "protocol/admin/RiskListMsgs.h"
#include "protocol/marketinfo/SymbolMsgs.h"
#include "protocol/orders/OrderMsgs.h"
#include "protocol/orders/OrderUpdateMsgs.h"

namespace {

struct AcctOrderSpec {
    qint32 id = 1;
    const char* sym = "IBM";
    char side = 'B';
    qint32 leaves = 100;
    double limit = 0;
    char instrument = 'E';
    qint32 parent = 0;
    qint32 qty = 0;
    qint32 exec = 0;
    qint32 priceType = 5;
};

struct AcctFixture : OrderRoad<> {
    CAcctItem* account = nullptr;

    explicit AcctFixture(const std::function<void(CAcctItem&)>& setup = {}, char instrument = 'E')
    {
        g.m_cmdInfo.m_strPid = "TRADER1";
        g.m_stationCfg.m_features[0] = 0x20; // futures and GTC rights are not what these tests are about
        ui.settings["OES-General/SoftLmt"] = 0;
        CAcctRplyMsg accounts;
        CAcctItem& acct = AddAccountItem(accounts, "A1");
        acct.m_Instrument = instrument;
        // The sale position rules are not under test here: a sell without a long position goes.
        acct.m_ShortSaleEnforcement = 0;
        acct.m_LongSaleEnforcement = 0;
        if (setup) setup(acct);
        cache().StoreAccounts(accounts);
        cache().BuildAccountAggregates(accounts);
        account = cache().FindAccount(u"A1");
        CItemInfo::Pricing() = CItemPricing();
    }
    ~AcctFixture() { CItemInfo::Pricing() = CItemPricing(); }
    // A day order: a limit order, or a market order without a limit.
    std::unique_ptr<COrderMsg> Order(char side = 'B', int qty = 100, double limit = 10.0, const char* sym = "IBM",
                                     char instrument = 'E')
    {
        auto msg = DayLimitOrder(side, qty, limit, sym, instrument);
        if (limit <= 0) msg->m_PriceType = 1;
        return msg;
    }
    // Every limit of a new entry is off (-1) until the test sets it.
    CRiskItem& Risk(const char* product, char type = 'E')
    {
        auto item = std::make_unique<CRiskItem>();
        item->m_Acct = "A1";
        item->m_Product = product;
        item->m_Type = type;
        item->m_QtyLmt = item->m_PosLmt = item->m_OpenOrderLmt = -1;
        item->m_DollarLmt = item->m_PositionCostLmt = item->m_DayMulti = item->m_NightMulti = -1;
        auto& list = cache().m_riskItems["A1"];
        list.push_back(std::move(item));
        return *list.back();
    }
    CQuoteInfo* Quote(const QString& sym, double bid, double ask, double last, double close = 0, char instrument = 'E')
    {
        return StoreQuote(cache(), sym, bid, ask, last, close, instrument);
    }
    // A position held overnight: its day cost makes its buying power used.
    CPositionItemEx* Position(const char* sym, int qty, double dayCost = 0, char instrument = 'E')
    {
        CPositionItem item;
        FillPosition(item, "A1", sym, qty, 0, 0, instrument);
        item.m_DayOpeningPos = qty;
        item.m_DayPositionCost = dayCost;
        item.m_PositionCost = dayCost;
        return StoreNewPosition(cache(), item);
    }
    void Orders(std::initializer_list<AcctOrderSpec> specs)
    {
        OrderListPages pages;
        for (const AcctOrderSpec& s : specs) {
            COrderUpdateItem& item = pages.Add(s.instrument, s.id, s.sym, s.side, s.leaves);
            item.m_Qty = s.qty ? s.qty : s.leaves;
            item.m_CumExecQty = s.exec;
            item.m_LmtPrice = s.limit;
            item.m_PriceType = s.priceType;
            item.m_Acct = "A1";
            item.m_ParentRecordId = s.parent;
            item.m_Status = OrderStatus::New;
        }
        pages.LoadInto(cache());
    }
    // The one refusal's "title|text", or "sent".
    QString Outcome(COrderMsg& msg)
    {
        const QString result = Send(msg);
        if (!result.isEmpty() && ui.reports.isEmpty()) return QStringLiteral("sent");
        if (ui.reports.size() != 1) return QStringLiteral("%1 reports: %2").arg(ui.reports.size()).arg(ui.reports.join(';'));
        return ui.ReportHeads().value(0);
    }
};

const QString kAcctSent = QStringLiteral("sent");

std::string AcctStr(const QString& text)
{
    return text.toStdString();
}

} // namespace

TEST(OrderAccountChecks, EquityLimitsAtTheirBoundsAndPast)
{
    // A position limit of 1000 with held shares of IBM; a position value limit of 3000 with 200 held at 2000.
    const auto positionLimit = [](int held) {
        return [held](AcctFixture& t, CRiskItem& r) {
            r.m_PosLmt = 1000;
            t.Position("IBM", held);
        };
    };
    const auto positionValueLimit = [](AcctFixture& t, CRiskItem& r) {
        r.m_PositionCostLmt = 3000;
        t.Position("IBM", 200, -2000);
    };
    struct {
        const char* what;
        std::function<void(AcctFixture&, CRiskItem&)> setup;
        char side;
        int qty;
        double limit;
        QString outcome;
    } cases[] = {
        {"open orders below the limit", [](AcctFixture& t, CRiskItem& r) { r.m_OpenOrderLmt = 3; t.Orders({{1}, {2}}); }, 'B',
         100, 10, kAcctSent},
        {"a fourth buy", [](AcctFixture& t, CRiskItem& r) { r.m_OpenOrderLmt = 3; t.Orders({{1}, {2}, {3}}); }, 'B', 100, 10,
         "Maximum Open Orders Per Side Violation|Order would exceed the maximum Open Orders Per Side for this "
         "symbol/account if processed."},
        {"a sell beside three buys", [](AcctFixture& t, CRiskItem& r) { r.m_OpenOrderLmt = 3; t.Orders({{1}, {2}, {3}}); }, 'S',
         100, 10, kAcctSent},
        {"quantity at the limit", [](AcctFixture&, CRiskItem& r) { r.m_QtyLmt = 500; }, 'B', 500, 10, kAcctSent},
        {"quantity past it", [](AcctFixture&, CRiskItem& r) { r.m_QtyLmt = 500; }, 'B', 501, 10,
         "Maximum Order Quantity Violation|Quantity exceeds the maximum Order Quantity for this symbol/account."},
        {"value at the dollar limit", [](AcctFixture&, CRiskItem& r) { r.m_DollarLmt = 1000; }, 'B', 100, 10, kAcctSent},
        {"value past it", [](AcctFixture&, CRiskItem& r) { r.m_DollarLmt = 1000; }, 'B', 101, 10,
         "Dollar Limit Violation|Order value exceeds the Dollar Limit for this symbol/account."},
        {"no quote, no value: goes without the station switch", [](AcctFixture&, CRiskItem& r) { r.m_DollarLmt = 1000; }, 'B',
         100, 0, kAcctSent},
        {"no quote with the switch",
         [](AcctFixture& t, CRiskItem& r) {
             r.m_DollarLmt = 1000;
             t.g.m_stationCfg.m_features[1] = 0x200000;
         },
         'B', 100, 0,
         "Quote Unavailable - Dollar Limit|Quote unavailable - unable to enforce Dollar Limit for this symbol/account."},
        {"position 900, buy 200 past 1000", positionLimit(900), 'B', 200, 10,
         "Maximum Position Violation|Order would exceed the maximum Position for this symbol/account if processed."},
        {"position 900, buy 100 to the limit", positionLimit(900), 'B', 100, 10, kAcctSent},
        {"position 1200, sell 100: shrinks", positionLimit(1200), 'S', 100, 10, kAcctSent},
        {"short 1200, sell 100 more", positionLimit(-1200), 'T', 100, 10,
         "Maximum Position Violation|Order would exceed the maximum Position for this symbol/account if processed."},
        {"position value at the limit", positionValueLimit, 'B', 100, 10, kAcctSent},
        {"position value past it", positionValueLimit, 'B', 101, 10,
         "Maximum Position Value Violation|Order would exceed the maximum Position Value for this symbol/account if "
         "processed."},
        {"position value counts the open buys with Flags3 0x1",
         [](AcctFixture& t, CRiskItem& r) {
             r.m_PositionCostLmt = 3000;
             t.account->m_Flags3 = 0x1;
             t.Orders({{.id = 1, .leaves = 200, .limit = 10}});
         },
         'B', 150, 10,
         "Maximum Position Value Violation|Order would exceed the maximum Position Value for this symbol/account if "
         "processed."},
        {"a sell that only reduces skips the quantity limit",
         [](AcctFixture& t, CRiskItem& r) {
             r.m_QtyLmt = 10;
             r.m_OpenOrderLmt = 5;
             t.Position("IBM", 900);
         },
         'S', 500, 10, kAcctSent},
        {"pending sells count with Flags3 0x1: the sell opens",
         [](AcctFixture& t, CRiskItem& r) {
             r.m_QtyLmt = 300;
             t.account->m_Flags3 = 0x1;
             t.Position("IBM", 900);
             t.Orders({{.id = 1, .side = 'S', .leaves = 800, .limit = 10}});
         },
         'S', 500, 10,
         "Maximum Order Quantity Violation|Quantity exceeds the maximum Order Quantity for this symbol/account."},
        {"an entry without limits (the wire leaves zeros out) limits nothing",
         [](AcctFixture& t, CRiskItem& r) {
             r = CRiskItem();
             r.m_Acct = "A1";
             r.m_Product = "IBM";
             r.m_Type = 'E';
             t.Orders({{1}});
             t.Position("IBM", 100);
         },
         'B', 500, 10, kAcctSent},
        {"an entry of another instrument does not apply",
         [](AcctFixture&, CRiskItem& r) {
             r.m_QtyLmt = 10;
             r.m_Type = 'O';
         },
         'B', 500, 10, kAcctSent},
    };
    for (const auto& k : cases) {
        AcctFixture t;
        k.setup(t, t.Risk("IBM"));
        auto msg = t.Order(k.side, k.qty, k.limit);
        EXPECT_EQ(AcctStr(t.Outcome(*msg)), AcctStr(k.outcome)) << k.what;
        EXPECT_EQ(t.sink.sent.size(), k.outcome == kAcctSent ? 1 : 0) << k.what;
    }
}

TEST(OrderAccountChecks, RiskEntryLookupFallsBackToTheStar)
{
    AcctFixture t;
    t.Risk("*").m_QtyLmt = 50;
    auto msg = t.Order('B', 60);
    EXPECT_EQ(AcctStr(t.Outcome(*msg)), "Maximum Order Quantity Violation|Quantity exceeds the maximum Order Quantity for this "
                               "symbol/account.");
    // The symbol's own entry comes first.
    AcctFixture u;
    u.Risk("*").m_QtyLmt = 50;
    u.Risk("IBM").m_QtyLmt = 100;
    auto other = u.Order('B', 60);
    EXPECT_EQ(AcctStr(u.Outcome(*other)), AcctStr(kAcctSent));
}

TEST(OrderAccountChecks, SymbolPriceRangeAndAverageVolume)
{
    struct {
        const char* what;
        double min, max, close;
        int minAdv, adv;
        bool quote;
        QString outcome;
    } cases[] = {
        {"no range", 0, 0, 1, 0, 0, false, kAcctSent},
        {"close just under the floor within 1e-10", 5, 0, 4.99999999999, 0, 0, true, kAcctSent},
        {"close under the floor", 5, 0, 4.99, 0, 0, true,
         "Symbol Price Enforcement|Symbol violates the account's min/max price settings."},
        {"close at the ceiling", 0, 50, 50, 0, 0, true, kAcctSent},
        {"close over the ceiling", 0, 50, 50.01, 0, 0, true,
         "Symbol Price Enforcement|Symbol violates the account's min/max price settings."},
        {"range without a quote", 5, 0, 0, 0, 0, false,
         "Symbol Price Enforcement|Quote unavailable - Unable to enforce the account's min/max price settings."},
        {"volume at the minimum", 0, 0, 10, 100000, 100000, true, kAcctSent},
        {"volume under it", 0, 0, 10, 100000, 99999, true,
         "Minimum Average Daily Volume Enforcement|Symbol violates the account's minimum average daily volume setting."},
        {"volume rule without a quote", 0, 0, 0, 100000, 0, false,
         "Minimum Average Daily Volume Enforcement|Quote unavailable - Unable to enforce the account's minimum average "
         "daily volume setting."},
    };
    for (const auto& k : cases) {
        AcctFixture t([&](CAcctItem& a) {
            a.m_MinSymPrice = k.min;
            a.m_MaxSymPrice = k.max;
            a.m_MinAvgDailyVol = k.minAdv;
        });
        if (k.quote) t.Quote("IBM", 9.9, 10.1, 10, k.close)->m_AvgVolume = k.adv;
        auto msg = t.Order();
        EXPECT_EQ(AcctStr(t.Outcome(*msg)), AcctStr(k.outcome)) << k.what;
    }
    // A closing order skips the account rules.
    AcctFixture t([](CAcctItem& a) { a.m_MinSymPrice = 5; });
    t.Position("IBM", 500);
    auto sell = t.Order('S', 100);
    EXPECT_EQ(AcctStr(t.Outcome(*sell)), AcctStr(kAcctSent));
}

namespace {

// The profit-and-loss rules with their readiness conditions met.
struct AcctReady : AcctFixture {
    explicit AcctReady(const std::function<void(CAcctItem&)>& setup) : AcctFixture(setup)
    {
        CItemInfo::Pricing().m_riskMonitors = true;
        cache().Lists().m_positionListComplete = true;
        aggregate.m_ValuesComplete = 1;
        g.m_riskAlertStates["A1"] = CGlobal::CRiskAlertState();
    }
    CItemInfo aggregate{&cache(), nullptr, QStringLiteral("A1")};
};

} // namespace

TEST(OrderAccountChecks, MaxLossMinBalanceAndLossFromMaxProfit)
{
    struct {
        const char* what;
        std::function<void(CAcctItem&)> setup;
        int rule; // 0 max loss, 1 min balance, 2 loss from max profit
        double pnl, unreal;
        double peak;
        bool passes;
        const char* text; // the report's text, when there is one
        const char* title;
    } cases[] = {
        {"loss at the limit", [](CAcctItem& a) { a.m_MaxLoss = 1000; a.m_MaxLossAction = 'C'; }, 0, -1000, 0, 0, true,
         nullptr, nullptr},
        {"loss past it, close only", [](CAcctItem& a) { a.m_MaxLoss = 1000; a.m_MaxLossAction = 'C'; }, 0, -1000.5, 0,
         0, false, "The maximimum loss for account A1 has been exceeded: ($1,000.50).  ",
         "Maximum Loss Exceeded"},
        {"loss past it, warning only", [](CAcctItem& a) { a.m_MaxLoss = 1000; a.m_MaxLossAction = 'W'; }, 0, -2000, 0,
         0, true,
         "The maximimum loss for account A1 has been exceeded: ($2,000.00).  ",
         "Maximum Loss Exceeded"},
        {"rule off", [](CAcctItem& a) { a.m_MaxLoss = 1000; a.m_MaxLossAction = 'N'; }, 0, -5000, 0, 0, true, nullptr,
         nullptr},
        {"loss in percent of net liquidation",
         [](CAcctItem& a) {
             a.m_MaxLossPct = 5;
             a.m_Flags = 0x400;
             a.m_Flags3 = 0x400;
             a.m_NetLiq = 100000;
             a.m_MaxLossAction = 'D';
         },
         0, -6000, 0, 0, false,
         "The maximimum loss for account A1 has been exceeded: (6)%.  ",
         "Maximum Loss Exceeded"},
        {"loss under the percent limit of the third flag word",
         [](CAcctItem& a) {
             a.m_MaxLossPct = 5;
             a.m_Flags3 = 0x400;
             a.m_NetLiq = 100000;
             a.m_MaxLossAction = 'D';
         },
         0, -4000, 0, 0, true, nullptr, nullptr},
        {"lite account's percent limit",
         [](CAcctItem& a) {
             a.m_MaxLossPct = 5;
             a.m_MaxLossPctLite = 3;
             a.m_Flags3 = 0x4000 | 0x2000;
             a.m_NetLiq = 100000;
             a.m_MaxLossAction = 'C';
         },
         0, -4000, 0, 0, false, "The maximimum loss for account A1 has been exceeded: (4)%.  ", "Maximum Loss Exceeded"},
        {"the first flag word's bits make no percent limit",
         [](CAcctItem& a) {
             a.m_MaxLoss = 1000;
             a.m_Flags = 0x400;
             a.m_NetLiq = 100000;
             a.m_MaxLossAction = 'C';
         },
         0, -1500, 0, 0, false, "The maximimum loss for account A1 has been exceeded: ($1,500.00).  ",
         "Maximum Loss Exceeded"},
        {"balance at the minimum", [](CAcctItem& a) { a.m_NetLiq = 10000; a.m_MinBal = 9000; a.m_MinBalAction = 'C'; }, 1,
         -1000, 0, 0, true, nullptr, nullptr},
        {"balance under it", [](CAcctItem& a) { a.m_NetLiq = 10000; a.m_MinBal = 9000; a.m_MinBalAction = 'C'; }, 1,
         -1000.01, 0, 0, false,
         "The balance for account A1 has fallen below the minimum: $8,999.99.  ",
         "Minimum Balance Violation"},
        {"maintenance excess as the base",
         [](CAcctItem& a) {
             a.m_NetLiq = 100000;
             a.m_MaintExcess = 5000;
             a.m_Flags3 = 0x8000000;
             a.m_MinBal = 9000;
             a.m_MinBalAction = 'C';
         },
         1, 0, 0, 0, false,
         "The balance for account A1 has fallen below the minimum: $5,000.00.  ",
         "Minimum Balance Violation"},
        {"loss from max profit at the percent",
         [](CAcctItem& a) { a.m_LmpPercent = 50; a.m_LmpThreshold = 100; a.m_LmpAction = 'C'; }, 2, 500, 0, 1000, true,
         nullptr, nullptr},
        {"loss from max profit past it",
         [](CAcctItem& a) { a.m_LmpPercent = 50; a.m_LmpThreshold = 100; a.m_LmpAction = 'C'; }, 2, 499, 0, 1000, false,
         "The loss from max profit for account A1 has been exceeded: 50.10%.  ",
         "Loss From Max Profit Exceeded"},
        {"max profit under the threshold",
         [](CAcctItem& a) { a.m_LmpPercent = 50; a.m_LmpThreshold = 1000; a.m_LmpAction = 'C'; }, 2, 0, 0, 1000, true,
         nullptr, nullptr},
        {"total profit with Flags2 0x100000",
         [](CAcctItem& a) {
             a.m_LmpPercent = 50;
             a.m_LmpAction = 'C';
             a.m_Flags2 = 0x100000;
         },
         2, 100, 400, 1000, true, nullptr, nullptr},
    };
    for (const auto& k : cases) {
        AcctReady t(k.setup);
        auto msg = t.Order();
        msg->m_Instrument = 'E';
        CLocalAcctInfo& day = t.cache().GetLocalAcctInfo(u"A1");
        day.m_PeakB = k.peak;
        day.m_PeakC = k.peak;
        bool passes = false;
        switch (k.rule) {
        case 0:
            passes = t.checker.CheckMaxLoss("IBM", *msg, *t.account, nullptr, nullptr, &t.window, k.pnl, &t.aggregate);
            break;
        case 1:
            passes = t.checker.CheckMinBalance("IBM", *msg, *t.account, nullptr, nullptr, &t.window, k.pnl, &t.aggregate);
            break;
        default:
            passes = t.checker.CheckLossFromMaxProfit("IBM", *msg, *t.account, nullptr, nullptr, &t.window, k.pnl,
                                                      k.unreal, &t.aggregate);
        }
        EXPECT_EQ(passes, k.passes) << k.what;
        if (!k.text) {
            EXPECT_TRUE(t.host.notices.empty()) << k.what;
            continue;
        }
        ASSERT_EQ(t.host.notices.size(), 1u) << k.what;
        // The resource text that follows is "The following order will not be sent:" or "...has continued processing:".
        EXPECT_EQ(AcctStr(t.host.notices[0].text), k.text) << k.what;
        EXPECT_EQ(t.host.notices[0].icon, k.passes ? NoticeIcons::Information : NoticeIcons::Exclamation) << k.what;
        EXPECT_EQ(AcctStr(t.host.notices[0].title), k.title) << k.what;
    }
}

TEST(OrderAccountChecks, ProfitAndLossRulesWaitForReadiness)
{
    const auto setup = [](CAcctItem& a) {
        a.m_MaxLoss = 100;
        a.m_MaxLossAction = 'C';
    };
    for (int missing = 0; missing < 3; ++missing) {
        AcctReady t(setup);
        if (missing == 0) CItemInfo::Pricing().m_riskMonitors = false;
        if (missing == 1) t.aggregate.m_ValuesComplete = 0;
        if (missing == 2) t.cache().Lists().m_positionListComplete = false;
        auto msg = t.Order();
        EXPECT_TRUE(t.checker.CheckMaxLoss("IBM", *msg, *t.account, nullptr, nullptr, &t.window, -5000, &t.aggregate))
            << missing;
        EXPECT_TRUE(t.host.notices.empty()) << missing;
    }
}

TEST(OrderAccountChecks, MaxLossOnTheRoadStopsTheOrder)
{
    AcctReady t([](CAcctItem& a) {
        a.m_Flags = 0x40000;
        a.m_MaxLoss = 100;
        a.m_MaxLossAction = 'C';
    });
    // The cache's aggregate of an account without positions: realised 0, nothing lost.
    auto msg = t.Order();
    EXPECT_EQ(AcctStr(t.Outcome(*msg)), AcctStr(kAcctSent));
    t.account->m_MaxLoss = -1; // any result is past a negative limit
    CItemInfo* agg = t.cache().FindAccountItemInfo(u"A1");
    ASSERT_TRUE(agg);
    agg->Recalculate(1, 0, 0);
    EXPECT_EQ(agg->m_ValuesComplete, 1);
    EXPECT_TRUE(t.checker.RiskRulesReady(agg));
    auto next = t.Order();
    EXPECT_TRUE(t.Send(*next).isEmpty());
    ASSERT_EQ(t.host.notices.size(), 1u);
    EXPECT_EQ(t.host.notices[0].title, "Maximum Loss Exceeded");
    EXPECT_EQ(t.sink.sent.size(), 1);
}

// An options order's loss rules are asked before its margin control refuses it for want of a quote.
TEST(OrderAccountChecks, OptionsLossRulesComeBeforeTheMissingQuote)
{
    AcctReady t([](CAcctItem& a) {
        a.m_Flags = 0x40000 | 0x4000;
        a.m_MaxLoss = 1000;
        a.m_MaxLossAction = 'C';
    });
    t.g.m_stationCfg.m_features[1] = 0x200000;
    auto msg = t.Order('B', 5, 0, "IBM 261218C150", 'O');
    EXPECT_FALSE(t.checker.CheckOptionsLimits(*msg, *t.account, nullptr, &t.window, false, 5, 0, true, -5000, 0,
                                              &t.aggregate, false, false));
    ASSERT_EQ(t.host.notices.size(), 1u);
    EXPECT_EQ(t.host.notices[0].title, "Maximum Loss Exceeded");
    EXPECT_TRUE(t.ui.reports.isEmpty()) << t.ui.reports.join(';').toStdString();
}

// An options order reads the account's sums fresh: the loss rule sees the recalculated aggregate.
TEST(OrderAccountChecks, OptionsOrderRecalculatesTheAggregate)
{
    AcctReady t([](CAcctItem& a) {
        a.m_Flags = 0x40000;
        a.m_MaxLoss = -1; // any result is past a negative limit
        a.m_MaxLossAction = 'C';
    });
    CItemInfo* agg = t.cache().FindAccountItemInfo(u"A1");
    ASSERT_TRUE(agg);
    agg->m_ValuesComplete = 0; // not summed since the accounts came
    t.g.m_stationCfg.m_features[0] |= 0x100000; // options
    auto msg = t.Order('B', 5, 2.5, "IBM 261218C150", 'O');
    EXPECT_TRUE(t.Send(*msg).isEmpty());
    ASSERT_EQ(t.host.notices.size(), 1u) << t.ui.reports.join(';').toStdString();
    EXPECT_EQ(t.host.notices[0].title, "Maximum Loss Exceeded");
    EXPECT_TRUE(t.sink.sent.isEmpty());
}

TEST(OrderAccountChecks, DeskQuantityAndPrice)
{
    struct {
        const char* what;
        bool replace;
        int qty;
        double limit;
        char side;
        bool qtyHolds, priceHolds;
    } cases[] = {
        // Parent 1000 at 20.00: children filled 300, open 400 (one of them the replaced order, 150).
        {"new child to the parent's quantity", false, 300, 19, 'B', true, true},
        {"new child past it", false, 301, 19, 'B', false, true},
        {"a replace does not count its own leaves", true, 450, 20, 'B', true, true},
        {"a replace past the parent", true, 451, 20, 'B', false, true},
        {"buy above the parent's limit", false, 100, 20.01, 'B', true, false},
        {"sell below it", false, 100, 19.99, 'S', true, false},
        {"sell at it", false, 100, 20, 'S', true, true},
    };
    for (const auto& k : cases) {
        AcctFixture t;
        t.Orders({{.id = 10, .leaves = 0, .limit = 20, .qty = 1000},
                  {.id = 11, .leaves = 0, .limit = 19, .parent = 10, .qty = 300, .exec = 300},
                  {.id = 12, .leaves = 250, .limit = 19, .parent = 10},
                  {.id = 13, .leaves = 150, .limit = 19, .parent = 10}});
        auto msg = t.Order(k.side, k.qty, k.limit);
        msg->m_ParentRecordId = 10;
        if (k.replace) {
            msg->SetMsgReason(MsgReasons::Replace);
            msg->m_RecordId = 13;
            msg->m_LvsQty = k.qty;
        }
        EXPECT_EQ(t.checker.CheckDeskQty(*msg), k.qtyHolds) << k.what;
        EXPECT_EQ(t.checker.CheckDeskPrice(*msg), k.priceHolds) << k.what;
    }
    // On the road, with the settings on and the desk flag set.
    AcctFixture t;
    t.Orders({{.id = 10, .leaves = 0, .limit = 20, .qty = 100}});
    t.ui.settings["OES-Desk/EnforceQty"] = 1;
    t.ui.settings["OES-Desk/EnforcePrice"] = 1;
    auto over = t.Order('B', 101, 19);
    over->m_ParentRecordId = 10;
    over->m_OrderFlags = COrderChecker::FlagDesk;
    EXPECT_EQ(AcctStr(t.Outcome(*over)),
              "Desk Order Quantity Enforcement|Total desk order quantity would be exceeded with this order.");
    t.ui.reports.clear();
    auto dear = t.Order('B', 100, 21);
    dear->m_ParentRecordId = 10;
    dear->m_OrderFlags = COrderChecker::FlagDesk;
    EXPECT_EQ(AcctStr(t.Outcome(*dear)), "Desk Order Price Enforcement|Desk order price is outside of the allowable range.");
}

TEST(OrderAccountChecks, NetAgainstPosition)
{
    struct {
        qint32 overnight, signedQty, qty;
        bool isBuy;
        qint32 netted, overnightAfter;
    } cases[] = {
        {-300, 100, 100, true, 0, -200},   // a buy that only covers nets to 0
        {-300, 500, 500, true, 200, 0},    // past the short: the rest opens
        {300, -100, 100, false, 0, 200},   // a sell out of the long
        {300, -500, 500, false, -200, 0},
        {300, 100, 100, true, 100, 300},   // a buy on a long: nothing changes
        {0, -100, 100, false, -100, 0},
    };
    for (const auto& k : cases) {
        BPINFO row;
        row.overnightQty = k.overnight;
        qint32 q = k.signedQty;
        COrderChecker::NetAgainstPosition(row, q, k.qty, k.isBuy);
        EXPECT_EQ(q, k.netted) << k.overnight << ' ' << k.signedQty;
        EXPECT_EQ(row.overnightQty, k.overnightAfter) << k.overnight << ' ' << k.signedQty;
    }
}

namespace {

// Buying-power control: day buying power 100000, multiplier 4.
struct AcctBp : AcctFixture {
    explicit AcctBp(const std::function<void(CAcctItem&)>& more = {})
        : AcctFixture([&](CAcctItem& a) {
              a.m_Flags = 0x40000000;
              a.m_DayBuyPower = 100000;
              a.m_NightBuyPower = 50000;
              a.m_DayMulti = 4;
              a.m_NightMulti = 2;
              if (more) more(a);
          })
    {
    }
};

} // namespace

TEST(OrderAccountChecks, BuyingPowerDayAndNight)
{
    struct {
        const char* what;
        bool day;
        int qty;
        double limit;
        QString outcome;
    } cases[] = {
        {"day: at the buying power", true, 1000, 100, kAcctSent},
        {"day: past it", true, 1001, 100,
         "Buying Power Exceeded|The following order would exceed your account's Buying Power if processed:"},
        {"night: at its buying power", false, 500, 100, kAcctSent},
        {"night: past it", false, 501, 100,
         "Buying Power Exceeded|The following order would exceed your account's Buying Power if processed:"},
    };
    for (const auto& k : cases) {
        AcctBp t;
        CItemInfo::Pricing().m_daySession = k.day;
        auto msg = t.Order('B', k.qty, k.limit);
        EXPECT_EQ(AcctStr(t.Outcome(*msg)), AcctStr(k.outcome)) << k.what;
    }
}

TEST(OrderAccountChecks, BuyingPowerCountsProfitPositionsAndOrders)
{
    // Realised profit counted: the limit is 100000 + 4 x 1000.
    AcctBp t([](CAcctItem& a) { a.m_Flags |= 0x10000; });
    auto msg = t.Order('B', 1040, 100);
    EXPECT_TRUE(t.checker.CheckBuyingPower(*msg, nullptr, &t.window, 100000, 100000, 4, *t.account, 1000, false, true,
                                           true));
    auto over = t.Order('B', 1041, 100);
    EXPECT_FALSE(t.checker.CheckBuyingPower(*over, nullptr, &t.window, 100000, 100000, 4, *t.account, 1000, false,
                                            true, true));
    ASSERT_EQ(t.ui.reports.size(), 1);
    EXPECT_TRUE(t.ui.reports[0].endsWith("BP used, including order: $104,100.00\nBuying Power: $104,000.00"))
        << t.ui.reports[0].toStdString();

    // A position of 60000 and open buys of 30000: an order of 10000.01 is one cent too many.
    AcctBp u([](CAcctItem& a) { a.m_Flags |= 0x8; });
    u.Position("MSFT", 1000, -60000);
    u.Orders({{.id = 1, .sym = "AAPL", .leaves = 300, .limit = 100}});
    auto fits = u.Order('B', 100, 100);
    EXPECT_EQ(AcctStr(u.Outcome(*fits)), AcctStr(kAcctSent));
    auto cent = u.Order('B', 1, 100.01 + 9900);
    EXPECT_EQ(AcctStr(u.Outcome(*cent).section('|', 0, 0)), "Buying Power Exceeded");
}

TEST(OrderAccountChecks, BuyingPowerWorstSideAndCover)
{
    // Open sells of 40000 and buys of 10000 in one symbol count the sell side alone.
    AcctBp t([](CAcctItem& a) {
        a.m_Flags |= 0x8;
        a.m_DayBuyPower = 50000;
    });
    t.Orders({{.id = 1, .side = 'T', .leaves = 400, .limit = 100}, {.id = 2, .side = 'B', .leaves = 100, .limit = 100}});
    auto fits = t.Order('B', 100, 100); // 10000 more buys: buys 20000, sells 40000
    EXPECT_EQ(AcctStr(t.Outcome(*fits)), AcctStr(kAcctSent));
    t.ui.reports.clear();
    auto over = t.Order('T', 101, 100); // sells 50100
    EXPECT_EQ(AcctStr(t.Outcome(*over).section('|', 0, 0)), "Buying Power Exceeded");

    // A buy that only covers a short held overnight adds nothing, even with no buying power left.
    AcctBp u([](CAcctItem& a) { a.m_DayBuyPower = 30000; });
    u.Position("IBM", -300, 30000);
    auto cover = u.Order('B', 300, 100);
    EXPECT_EQ(AcctStr(u.Outcome(*cover)), AcctStr(kAcctSent));
}

TEST(OrderAccountChecks, SymbolBuyingPowerFromTheRiskEntry)
{
    AcctBp t([](CAcctItem& a) { a.m_NetLiq = 10000; });
    t.Risk("IBM").m_DayMulti = 2; // the symbol may use 20000
    auto fits = t.Order('B', 200, 100);
    EXPECT_EQ(AcctStr(t.Outcome(*fits)), AcctStr(kAcctSent));
    auto over = t.Order('B', 201, 100);
    EXPECT_EQ(AcctStr(t.Outcome(*over)),
              "Buying Power Exceeded|The following order would exceed your symbol's Buying Power if processed:");
}

TEST(OrderAccountChecks, FloatingBuyingPowerIsASecondTest)
{
    // The first test counts the positions alone against the buying power (a money value against a
    // money value, whatever the floating switch's bit is); the second the positions, the open
    // orders and the order against the floating buying power.
    struct {
        const char* what;
        double dayBp, floatBp;
        int qty;
        QString outcome;
    } cases[] = {
        {"both pass", 100000, 80000, 200, kAcctSent},
        {"positions alone over the buying power", 50000, 500000, 1,
         "Buying Power Exceeded|Your account's Buying Power has been exceeded:"},
        {"with the order over the floating buying power", 100000, 80000, 201,
         "Floating BP Exceeded|The following order would exceed your account's Floating BP if processed:"},
        {"the order is not counted in the first test", 60001, 500000, 4000, kAcctSent},
    };
    for (const auto& k : cases) {
        AcctBp t([&](CAcctItem& a) {
            a.m_Flags3 = 0x100;
            a.m_DayBuyPower = k.dayBp;
            a.m_DayFloatBp = k.floatBp;
        });
        t.Position("MSFT", 1000, -60000);
        auto msg = t.Order('B', k.qty, 100);
        EXPECT_EQ(AcctStr(t.Outcome(*msg)), AcctStr(k.outcome)) << k.what;
    }
}

TEST(OrderAccountChecks, BuyingPowerNeedsAValueWithTheStationSwitch)
{
    AcctBp t;
    t.g.m_stationCfg.m_features[1] = 0x200000;
    auto msg = t.Order('B', 100, 0);
    EXPECT_EQ(AcctStr(t.Outcome(*msg)), "Quote Unavailable - Buying Power|Quote unavailable - unable to enforce Buying Power.");
    AcctFixture m([](CAcctItem& a) { a.m_Flags = 0x4000; });
    m.g.m_stationCfg.m_features[1] = 0x200000;
    auto margin = m.Order('B', 100, 0);
    EXPECT_EQ(AcctStr(m.Outcome(*margin)), "Quote Unavailable - Margin Control|Quote unavailable - unable to enforce Margin Control.");
}

TEST(OrderAccountChecks, OrderMarginAndTiers)
{
    AcctFixture t([](CAcctItem& a) { a.m_Flags3 = 0x10; });
    auto msg = t.Order('B', 100, 20);
    // No entry, no record, no tier: the whole value.
    EXPECT_DOUBLE_EQ(t.checker.OrderMargin(*msg, 100, *t.account, nullptr), 2000);
    CRiskItem& risk = t.Risk("IBM");
    risk.m_MarginAdj = 30;
    EXPECT_DOUBLE_EQ(t.checker.OrderMargin(*msg, 100, *t.account, &risk), 600);
    auto sym = std::make_unique<CSymItem>();
    sym->m_Sym = "IBM";
    sym->m_MarginMulti = 2;
    CSymItem* record = sym.get();
    t.cache().m_symbolInfo["IBM"] = std::move(sym);
    EXPECT_DOUBLE_EQ(t.checker.OrderMargin(*msg, 100, *t.account, nullptr), 2000 * 2 * 0.25);
    auto sell = t.Order('S', 100, 20);
    EXPECT_DOUBLE_EQ(t.checker.OrderMargin(*sell, -100, *t.account, nullptr), -2000 * 2 * 0.30);
    record->m_MarginPct = 40;
    EXPECT_DOUBLE_EQ(t.checker.OrderMargin(*msg, 100, *t.account, nullptr), 800);

    // Margin tiers by floor price: the first whose floor is at most the price.
    AcctFixture u;
    CMarginTierRplyMsg tiers;
    for (const auto& [floor, type1, value1, type2, value2] :
         {std::tuple{50.0, 'P', 50.0, 'D', 0.0}, std::tuple{10.0, 'D', 2.0, 'P', 10.0}, std::tuple{0.0, 'P', 100.0, char(0), 0.0}}) {
        auto* tier = new CMarginTierItem;
        tier->m_Instrument = 'E';
        tier->m_Acct = "A1";
        tier->m_Side = 'B';
        tier->m_FloorPrice = floor;
        tier->m_Type1 = type1;
        tier->m_Value1 = value1;
        tier->m_Type2 = type2;
        tier->m_Value2 = value2;
        tiers.m_items.push_back(tier);
    }
    u.cache().AddMarginTiers(tiers);
    auto cheap = u.Order('B', 100, 5);
    EXPECT_DOUBLE_EQ(u.checker.OrderMargin(*cheap, 100, *u.account, nullptr), 500);          // 100%
    auto mid = u.Order('B', 100, 20);
    EXPECT_DOUBLE_EQ(u.checker.OrderMargin(*mid, 100, *u.account, nullptr), 200 + 200);      // $2 a share + 10%
    auto dear = u.Order('B', 100, 60);
    EXPECT_DOUBLE_EQ(u.checker.OrderMargin(*dear, 100, *u.account, nullptr), 3000);          // 50%
    // A quote's contract multiplier scales a tier.
    CMarginTierItem tier;
    tier.m_Acct = "A1";
    tier.m_Type1 = 'D';
    tier.m_Value1 = 3;
    CQuoteInfo* quote = u.Quote("ESZ6", 0, 0, 0, 0, 'F');
    quote->m_Aux9 = 50;
    EXPECT_DOUBLE_EQ(u.checker.TierMargin(tier, 2, 4000, nullptr, {}), 6);
    EXPECT_DOUBLE_EQ(u.checker.TierMargin(tier, 2, 4000, quote, {}), 300);
}

TEST(OrderAccountChecks, MarginControl)
{
    // Equity 20000 and realised profit: a margin of 50% on each order.
    const auto setup = [](CAcctItem& a) {
        a.m_Flags = 0x4000 | 0x8;
        a.m_NetLiq = 20000;
    };
    AcctFixture t(setup);
    t.Risk("*").m_MarginAdj = 50;
    t.Orders({{.id = 1, .sym = "MSFT", .leaves = 100, .limit = 100}}); // 5000
    auto fits = t.Order('B', 300, 100);                                   // 15000
    EXPECT_EQ(AcctStr(t.Outcome(*fits)), AcctStr(kAcctSent));
    auto over = t.Order('B', 301, 100);
    EXPECT_EQ(AcctStr(t.Outcome(*over)), "Margin Exceeded|The following order would exceed your account's Margin if processed:");

    // The margin release counts with Flags3 0x40 (the aggregate's, none here) and the maintenance
    // excess stands for the equity with Flags3 0x8000000.
    AcctFixture u([&](CAcctItem& a) {
        setup(a);
        a.m_MaintExcess = 10000;
        a.m_Flags3 = 0x8000000;
    });
    u.Risk("*").m_MarginAdj = 50;
    auto half = u.Order('B', 200, 100);
    EXPECT_EQ(AcctStr(u.Outcome(*half)), AcctStr(kAcctSent));
    auto past = u.Order('B', 201, 100);
    EXPECT_EQ(AcctStr(u.Outcome(*past).section('|', 0, 0)), "Margin Exceeded");
}

namespace {

struct AcctFutures : AcctFixture {
    explicit AcctFutures(const std::function<void(CAcctItem&)>& setup = {}) : AcctFixture(setup, 'F')
    {
        g.m_stationCfg.m_features[0] = 0x20 | (1u << 12);
        auto es = std::make_unique<CSymItem>();
        es->m_Sym = "ES";
        es->m_Margin = 5000;
        cache().m_futuresSymbols["ES"] = std::move(es);
    }
};

} // namespace

TEST(OrderAccountChecks, FuturesContractLimits)
{
    struct {
        const char* what;
        std::function<void(AcctFutures&)> setup;
        char side;
        int qty;
        QString outcome;
    } cases[] = {
        {"no entry for the root", [](AcctFutures&) {}, 'B', 1, "Restricted Contract|Account not enabled for this contract."},
        {"root entry", [](AcctFutures& t) { t.Risk("ES", 'F'); }, 'B', 1, kAcctSent},
        {"contract quantity at the limit",
         [](AcctFutures& t) {
             t.account->m_Flags = 0x200000;
             t.Risk("ES", 'F');
             t.Risk("ESZ6", 'F').m_QtyLmt = 5;
         },
         'B', 5, kAcctSent},
        {"contract quantity past it",
         [](AcctFutures& t) {
             t.account->m_Flags = 0x200000;
             t.Risk("ES", 'F');
             t.Risk("ESZ6", 'F').m_QtyLmt = 5;
         },
         'B', 6,
         "Maximum Order Quantity Violation|Quantity exceeds the maximum order quantity for this contract/account."},
        {"the quantity limit is off without Flags 0x200000",
         [](AcctFutures& t) {
             t.Risk("ES", 'F');
             t.Risk("ESZ6", 'F').m_QtyLmt = 5;
         },
         'B', 6, kAcctSent},
        {"root position past its limit",
         [](AcctFutures& t) {
             t.account->m_Flags = 0x100000;
             t.Risk("ES", 'F').m_PosLmt = 10;
             t.Position("ESZ6", 8, 0, 'F');
         },
         'B', 3,
         "Maximum Position Violation|Order would exceed the maximum position for this contract/account if processed."},
        {"root position to its limit",
         [](AcctFutures& t) {
             t.account->m_Flags = 0x100000;
             t.Risk("ES", 'F').m_PosLmt = 10;
             t.Position("ESZ6", 8, 0, 'F');
         },
         'B', 2, kAcctSent},
    };
    for (const auto& k : cases) {
        AcctFutures t;
        k.setup(t);
        auto msg = t.Order(k.side, k.qty, 4000, "ESZ6", 'F');
        EXPECT_EQ(AcctStr(t.Outcome(*msg)), AcctStr(k.outcome)) << k.what;
    }
}

TEST(OrderAccountChecks, FuturesMargin)
{
    // Exposure limit 20000 at 5000 a contract: four contracts.
    const auto setup = [](CAcctItem& a) {
        a.m_Flags = 0x4000;
        a.m_ExposureLmt = 20000;
    };
    struct {
        const char* what;
        int position;
        char side;
        int qty;
        int marginAdj;
        QString outcome;
    } cases[] = {
        {"to the limit", 0, 'B', 4, 100, kAcctSent},
        {"past it", 0, 'B', 5, 100,
         "Buying Power Exceeded|The following order would exceed your account's Buying Power if processed:"},
        {"half the exchange margin", 0, 'B', 8, 50, kAcctSent},
        {"an entry without an adjustment takes the whole margin", 0, 'B', 5, 0,
         "Buying Power Exceeded|The following order would exceed your account's Buying Power if processed:"},
        {"a reducing order passes over the limit", 6, 'S', 2, 100, kAcctSent},
    };
    for (const auto& k : cases) {
        AcctFutures t(setup);
        t.Risk("ES", 'F').m_MarginAdj = k.marginAdj;
        if (k.position) t.Position("ESZ6", k.position, 0, 'F');
        auto msg = t.Order(k.side, k.qty, 4000, "ESZ6", 'F');
        EXPECT_EQ(AcctStr(t.Outcome(*msg)), AcctStr(k.outcome)) << k.what;
    }
}

TEST(OrderAccountChecks, ExposureReportWithoutWindowIsSilent)
{
    AcctBp t;
    auto msg = t.Order('B', 5000, 100);
    EXPECT_TRUE(t.checker.CheckAndSendOrder(*msg, nullptr, nullptr).isEmpty());
    EXPECT_TRUE(t.ui.reports.isEmpty());
    EXPECT_TRUE(t.sink.sent.isEmpty());
}

TEST(OrderAccountChecks, AccountGoneDuringAQuestion)
{
    // A warning lets the order go on: the account is read again after it; when it has gone meanwhile
    // the order is refused.
    AcctReady t([](CAcctItem& a) {
        a.m_Flags = 0x40000 | 0x800000;
        a.m_MaxLoss = -1;
        a.m_MaxLossAction = 'W';
        a.m_MinBalAction = 'N';
    });
    auto msg = t.Order();
    t.cache().m_accounts.erase(QStringLiteral("A1"));
    CAcctItem gone;
    gone.m_Acct = "A1";
    gone.m_Flags = 0x40000 | 0x800000;
    gone.m_MaxLoss = -1;
    gone.m_MaxLossAction = 'W';
    CAcctItem* account = &gone;
    COrderChecker::AccountState state;
    state.aggregate = &t.aggregate;
    EXPECT_FALSE(t.checker.CheckAccountRules(*msg, account, nullptr, &t.window, state, false));
    EXPECT_EQ(account, nullptr);
    EXPECT_EQ(t.ui.ReportHeads().value(0), CGlobal::GetProductTitle() + "|Invalid Account");
}
