// The account aggregate: its account sums, buying power, risk monitors, fees and reset.
#include <gtest/gtest.h>

#include <memory>

#include "common/CoreTestUtil.h"
#include "core/cache/ItemInfo.h"
#include "core/cache/QuoteInfo.h"
#include "core/trading/PositionItemEx.h"
#include "platform/Resources.h"
#include "protocol/accounts/AcctMsgs.h"
#include "protocol/marketinfo/SymbolMsgs.h"
#include "protocol/orders/TradeUpdateMsgs.h"

namespace {

// Sets up one account with its quotes and positions, recalculates the account's aggregate, and
// compares the stored sums with figures worked out by hand. The fixture carries the path: Quote
// puts prices into the cache, Position gives the aggregate a shared position and returns it for
// further changes, and Recalc computes from both. Quotes, account fields and native position
// values have to be set before Recalc, because the checks read what that run stored. The pricing
// settings are static and outlive a test, so the fixture saves them when built and puts them back
// when destroyed. Warnings are read from the host's list of reports.
struct ItemInfoFixture : CoreFixture {
    CItemPricing saved = CItemInfo::Pricing();
    // Being a member of the derived fixture, it is destroyed before the base fixture whose cache
    // it points to.
    std::unique_ptr<CItemInfo> aggregate;
    // Points into the cache's account map, which owns the account, so it must not be used once
    // that entry is erased.
    CAcctItem* acct = nullptr;

    ItemInfoFixture()
    {
        acct = &AddAccountTo(cache(), QStringLiteral("ACC1"));
        aggregate = std::make_unique<CItemInfo>(&cache(), acct, QStringLiteral("ACC1"));
        aggregate->m_accountAggregate = true;
        // The risk monitors stay silent until the position list is complete, so the fixture starts
        // with it complete.
        cache().Lists().m_positionListComplete = true;
    }
    // When two fixtures are alive at once, the second saves the settings the first has already
    // changed. Destruction in reverse order still ends with the original values.
    ~ItemInfoFixture() { CItemInfo::Pricing() = saved; }

    CQuoteInfo* Quote(const char* sym, double bid, double ask, double last, double close = 0)
    {
        return StoreQuote(cache(), QString::fromLatin1(sym), bid, ask, last, close);
    }
    // The cost is signed as cash flow: 100 shares bought at 10 cost -1000, and 100 sold short at
    // 10 cost +1000. The returned reference is valid only while the aggregate holds the position,
    // so not after Reset.
    CPositionItemEx& Position(const char* sym, int opening, double cost, char instrument = 'E')
    {
        CPositionItem item;
        FillPosition(item, "ACC1", sym, opening, 0, 0, instrument);
        item.m_PositionCost = cost;
        auto p = std::make_shared<CPositionItemEx>(item);
        aggregate->AddPosition(p);
        return *p;
    }
    void Recalc() { aggregate->Recalculate(1, 0, 0); }
};

} // namespace

// Unrealized profit is quantity times mark plus the signed cost: 100 * 10.50 - 1000 = 50 for the
// long, -100 * 9.00 + 1000 = 100 for the short. Long and short value are the size of the cost,
// 1000, and not the market value. The gain per share compares the last with the average cost in
// every row, so the row without a bid still shows 0.60.
TEST(ItemInfo, EquityValuesTable)
{
    struct Row {
        int qty;
        double cost, bid, ask, last;
        int markMode;
        double unreal, longValue, shortValue, gain;
    } rows[] = {
        {100, -1000, 10.50, 10.70, 10.60, 0, 50, 1000, 0, 0.60},  // long: the bid
        {-100, 1000, 8.90, 9.00, 9.10, 0, 100, 0, 1000, 0.90},    // short: the ask
        {100, -1000, 10.50, 10.70, 10.60, 2, 60, 1000, 0, 0.60},  // mark mode 2: the last
        {100, -1000, 0, 0, 10.60, 0, 0, 1000, 0, 0.60},           // no bid, no close: no value
    };
    for (const Row& r : rows) {
        ItemInfoFixture t;
        // Set after the fixture is built, so that its saved copy holds the earlier mode and the
        // next row starts from it.
        CItemInfo::Pricing().m_equityMarkMode = r.markMode;
        t.Quote("IBM", r.bid, r.ask, r.last);
        CPositionItemEx& p = t.Position("IBM", r.qty, r.cost);
        t.Recalc();
        const CItemInfo& a = *t.aggregate;
        EXPECT_NEAR(a.m_Unreal, r.unreal, 1e-9) << r.qty << ' ' << r.markMode;
        EXPECT_NEAR(p.m_Unreal, r.unreal, 1e-9);
        EXPECT_DOUBLE_EQ(a.m_LongValue, r.longValue);
        EXPECT_DOUBLE_EQ(a.m_ShortValue, r.shortValue);
        EXPECT_DOUBLE_EQ(a.m_NetValue, r.longValue - r.shortValue);
        EXPECT_DOUBLE_EQ(a.m_GrossValue, r.longValue + r.shortValue);
        EXPECT_NEAR(p.m_GainPerShare, r.gain, 1e-9);
        EXPECT_EQ(a.m_AbsPosition, 100);
        EXPECT_EQ(a.m_NetPosition, r.qty);
        // The only row with a profit of 0 is the one without a usable price, so here 0 also stands
        // for incomplete values.
        EXPECT_EQ(a.m_ValuesComplete, r.unreal != 0 ? 1 : 0);
    }
}

TEST(ItemInfo, NoAccountLeavesResetValues)
{
    ItemInfoFixture t;
    t.Quote("IBM", 10, 11, 10.5);
    t.Position("IBM", 100, -1000);
    // This destroys the account that the fixture's acct points to; nothing below may touch that
    // pointer.
    t.cache().m_accounts.erase(QStringLiteral("ACC1"));
    t.cache().m_accounts[QStringLiteral("OTHER")] = std::make_unique<CAcctItem>(); // a new version of the map
    t.Recalc();
    EXPECT_EQ(t.aggregate->m_acct, nullptr);
    // The position of 100 is still held, but without an account the sums are not built and stay at
    // their reset values, -1 for the buying power figures.
    EXPECT_EQ(t.aggregate->m_AbsPosition, 0);
    EXPECT_DOUBLE_EQ(t.aggregate->m_BpRemaining, -1);
    EXPECT_DOUBLE_EQ(t.aggregate->m_DayBp, -1);
    EXPECT_TRUE(t.host.reports.empty());
}

TEST(ItemInfo, BuyingPowerTable)
{
    struct Row {
        qint32 flags;
        double netLiq, marginReq, dayBuyPower;
        double bpUsed, ratio, remaining, marginBp, dayBp;
    } rows[] = {
        {0x4000, 5000, 5000, 0, 5000, 1, 0, 5000, -1},           // used up: ratio 1, nothing left
        {0x4000, 10000, 2500, 0, 2500, 0.25, 7500, 10000, -1},   // a quarter
        {0x40000000, 0, 0, 8000, 1000, 0.125, 7000, -1, 8000},   // day buying power: |DayPositionCost|
    };
    for (const Row& r : rows) {
        ItemInfoFixture t;
        t.acct->m_Flags = r.flags;
        t.acct->m_NetLiq = r.netLiq;
        t.acct->m_DayBuyPower = r.dayBuyPower;
        // Bid, ask and last equal the average cost, so the unrealized profit is 0 and does not
        // blur the figures under test.
        t.Quote("IBM", 10, 10, 10);
        CPositionItemEx& p = t.Position("IBM", 100, -1000);
        p.m_NativeMarginReq = r.marginReq;
        // The cost is negative for a long position; its absolute value, 1000, is what the third
        // row counts as used.
        p.m_NativeDayPositionCost = -1000;
        t.Recalc();
        const CItemInfo& a = *t.aggregate;
        EXPECT_DOUBLE_EQ(a.m_BpUsed, r.bpUsed) << r.flags;
        EXPECT_DOUBLE_EQ(a.m_BpUsedRatio, r.ratio) << r.flags;
        EXPECT_DOUBLE_EQ(a.m_BpRemaining, r.remaining) << r.flags;
        EXPECT_DOUBLE_EQ(a.m_MarginBp, r.marginBp) << r.flags;
        EXPECT_DOUBLE_EQ(a.m_DayBp, r.dayBp) << r.flags;
        // After a single recalculation the peak is simply the current figure.
        EXPECT_DOUBLE_EQ(a.m_PeakBpUsed, r.bpUsed);
    }
}

TEST(ItemInfo, MaxLossWarnsOnceUntilReset)
{
    ItemInfoFixture t;
    CItemInfo::Pricing().m_riskMonitors = true;
    t.acct->m_Flags = 0x40000;
    t.acct->m_MaxLoss = 100;
    t.acct->m_MaxLossAction = 'D';
    t.Quote("IBM", 10, 10, 10);
    CPositionItemEx& p = t.Position("IBM", 100, -1000);
    // Realized -250 plus unrealized 0 is a loss of 250, beyond the limit of 100.
    p.m_NativeReal = -250;
    t.Recalc();
    ASSERT_EQ(t.host.reports.size(), 1u);
    EXPECT_EQ(t.host.reports[0].title, QStringLiteral("Maximum Loss Exceeded"));
    EXPECT_TRUE(t.host.reports[0].text.startsWith(QStringLiteral("The maximimum loss for account ACC1 has been exceeded.")));
    // The warning disarms the monitor. That is why the second Recalc, with the same loss, adds no
    // report.
    EXPECT_EQ(t.aggregate->m_MaxLossArmed, 0);
    t.Recalc();
    EXPECT_EQ(t.host.reports.size(), 1u);

    // Reset arms it again (and forgets the positions).
    std::weak_ptr<CPositionItemEx> held = t.aggregate->m_positions.front();
    // Reset drops the aggregate's shared pointers, so the reference p is dead from here on. The
    // weak pointer had to be taken before, while the list still had a front, and does not keep the
    // position alive itself.
    t.aggregate->Reset();
    EXPECT_EQ(t.aggregate->m_MaxLossArmed, 1);
    EXPECT_TRUE(t.aggregate->m_positions.empty());
    EXPECT_TRUE(held.expired()); // released, not leaked
}

// Each row starts from the loss of 250 over a limit of 100 that does warn, and changes one
// condition that has to silence it.
TEST(ItemInfo, MonitorsSilentTable)
{
    struct Row {
        const char* what;
        bool monitors;
        bool listComplete;
        char action;
        qint32 status;
        bool priced;
    } rows[] = {
        {"switch off", false, true, 'D', 0, true},
        {"list incomplete", true, false, 'D', 0, true},
        {"action N", true, true, 'N', 0, true},
        {"already disabled", true, true, 'D', 1, true},
        {"status unchanged", true, true, 'W', 0, true},
        {"not priced", true, true, 'D', 0, false},
    };
    for (const Row& r : rows) {
        ItemInfoFixture t;
        CItemInfo::Pricing().m_riskMonitors = r.monitors;
        t.cache().Lists().m_positionListComplete = r.listComplete;
        t.acct->m_Flags = 0x40000;
        t.acct->m_MaxLoss = 100;
        t.acct->m_MaxLossAction = r.action;
        t.acct->m_AcctStatus = r.status;
        // Without bid and ask the position has no mark, even though its last is 10, so the
        // account's values are incomplete.
        t.Quote("IBM", r.priced ? 10 : 0, r.priced ? 10 : 0, 10);
        t.Position("IBM", 100, -1000).m_NativeReal = -250;
        t.Recalc();
        EXPECT_TRUE(t.host.reports.empty()) << r.what;
        // A suppressed warning must not use up the monitor: it stays armed and can still warn once
        // the condition is gone.
        EXPECT_EQ(t.aggregate->m_MaxLossArmed, 1) << r.what;
    }
}

// The balance monitor compares the net liquidation value, 1000, with the minimum, 2000. The profit
// monitor measures the drop from the highest profit seen, which takes two recalculations.
TEST(ItemInfo, MinBalanceAndLossFromMaxProfit)
{
    ItemInfoFixture t;
    CItemInfo::Pricing().m_riskMonitors = true;
    t.acct->m_Flags = 0x800000;
    t.acct->m_NetLiq = 1000;
    t.acct->m_MinBal = 2000;
    t.acct->m_MinBalAction = 'C';
    t.Quote("IBM", 10, 10, 10);
    t.Position("IBM", 100, -1000);
    t.Recalc();
    EXPECT_EQ(t.aggregate->m_BelowMinBalance, 1);
    ASSERT_EQ(t.host.reports.size(), 1u);
    EXPECT_EQ(t.host.reports[0].title, QStringLiteral("Minimum Balance Violation"));

    // A second fixture gives a new account, aggregate and report list, so the balance warning
    // above cannot be counted here.
    ItemInfoFixture u;
    CItemInfo::Pricing().m_riskMonitors = true;
    u.acct->m_Flags2 = 0x80000;
    u.acct->m_LmpPercent = 40;
    u.acct->m_LmpAction = 'D';
    u.Quote("IBM", 10, 10, 10);
    CPositionItemEx& p = u.Position("IBM", 100, -1000);
    p.m_NativeReal = 1000;
    // This run records the peak of 1000. Without it the later 500 would itself be the peak and
    // nothing would have been lost.
    u.Recalc();
    EXPECT_DOUBLE_EQ(u.aggregate->m_PeakPnl, 1000);
    EXPECT_TRUE(u.host.reports.empty());
    p.m_NativeReal = 500; // half of the peak lost
    // The drop is (1000 - 500) / 1000 = 50%, above the 40% allowed.
    u.Recalc();
    ASSERT_EQ(u.host.reports.size(), 1u);
    EXPECT_EQ(u.host.reports[0].title, QStringLiteral("Loss From Max Profit Exceeded"));
    EXPECT_TRUE(u.host.reports[0].text.contains(QStringLiteral("Current value: 50.00%")));
}

// The three monitors warn in the trader's language, the figures in them as they are.
TEST(ItemInfo, TheMonitorsWarnInTheLanguage)
{
    // The resource library is shared by the whole test program and other tests compare English
    // titles. A destructor brings English back even when an ASSERT leaves the test early, so it is
    // declared before the Chinese library is loaded.
    struct Restore {
        ~Restore() { LoadResourceLibrary(QStringLiteral(ORVIX_BINARY_DIR "/OrvixRes_ENG")); }
    } restore;
    ASSERT_TRUE(LoadResourceLibrary(QStringLiteral(ORVIX_BINARY_DIR "/OrvixRes_CHI")));
    struct Case {
        const char* what;
        // A plain function pointer is enough because the lambdas capture nothing; each one fills
        // the account and position for its own monitor.
        void (*set)(ItemInfoFixture&, CPositionItemEx&);
        const char *title, *text;
    };
    const Case cases[] = {
        {"maximum loss",
         [](ItemInfoFixture& t, CPositionItemEx& p) {
             t.acct->m_Flags = 0x40000;
             t.acct->m_MaxLoss = 100;
             t.acct->m_MaxLossAction = 'D';
             p.m_NativeReal = -250;
         },
         "超过最大亏损", "账户 ACC1 已超过最大亏损。\n\n当前值："},
        {"minimum balance",
         [](ItemInfoFixture& t, CPositionItemEx&) {
             t.acct->m_Flags = 0x800000;
             t.acct->m_NetLiq = 1000;
             t.acct->m_MinBal = 2000;
             t.acct->m_MinBalAction = 'C';
         },
         "最低余额违规", "账户 ACC1 的余额已低于最低要求。\n\n当前值："},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ItemInfoFixture t;
        CItemInfo::Pricing().m_riskMonitors = true;
        t.Quote("IBM", 10, 10, 10);
        CPositionItemEx& p = t.Position("IBM", 100, -1000);
        // The case changes the account and position after they exist and before the one Recalc
        // that is to raise the warning.
        c.set(t, p);
        t.Recalc();
        ASSERT_EQ(t.host.reports.size(), 1u);
        EXPECT_EQ(t.host.reports[0].title, QString::fromUtf8(c.title));
        // Only the start is compared, up to the label of the current value, so the figures that
        // follow are left open.
        EXPECT_TRUE(t.host.reports[0].text.startsWith(QString::fromUtf8(c.text))) << t.host.reports[0].text.toStdString();
    }
    // The profit monitor needs a peak first and then a drop, which the single Recalc of the table
    // cannot give.
    ItemInfoFixture u;
    CItemInfo::Pricing().m_riskMonitors = true;
    u.acct->m_Flags2 = 0x80000;
    u.acct->m_LmpPercent = 40;
    u.acct->m_LmpAction = 'D';
    u.Quote("IBM", 10, 10, 10);
    CPositionItemEx& p = u.Position("IBM", 100, -1000);
    p.m_NativeReal = 1000;
    u.Recalc();
    p.m_NativeReal = 500;
    u.Recalc();
    ASSERT_EQ(u.host.reports.size(), 1u);
    EXPECT_EQ(u.host.reports[0].title, QString::fromUtf8("超过最大盈利回撤"));
    // The whole text is compared here: the figure reads 50.00% just as in English.
    EXPECT_EQ(u.host.reports[0].text, QString::fromUtf8("账户 ACC1 已超过最大盈利回撤。\n\n当前值：50.00%\n\n"));
}

TEST(ItemInfo, OptionCloseSourceTable)
{
    // Settings other than 0 and 1 take the quote's close, never a close left from another position.
    struct Row {
        int source;
        // Quantity 1 times 100 per contract times price less close: 50 with the quote's close of
        // 1.5, 100 with the position's own close of 1.0.
        double dayPnl;
    } rows[] = {{0, 1 * 100 * (2.0 - 1.5)}, {1, 1 * 100 * (2.0 - 1.0)}, {2, 1 * 100 * (2.0 - 1.5)}};
    for (const Row& r : rows) {
        ItemInfoFixture t;
        CItemInfo::Pricing().m_optionCloseSource = r.source;
        // A close of 30 carried over to the option would give 100 * (2 - 30) = -2800, far from any
        // expected value.
        t.Quote("AAA", 10, 10, 10, 30); // a first position with another close
        t.Position("AAA", 1, -10);
        CQuoteInfo* option = t.Quote("IBM.O", 1.9, 2.1, 2.0, 1.5);
        option->m_Instrument = 'O';
        CPositionItemEx& p = t.Position("IBM.O", 1, -1, 'O');
        // Differs from the quote's 1.5 on purpose, so the result shows which close was taken.
        p.m_ClosePrice = 1.0;
        t.Recalc();
        EXPECT_NEAR(p.m_DayPnl, r.dayPnl, 1e-9) << r.source;
    }
}

// Fees come out negative and are added to the total profit. Per order, three trades of two orders
// cost 2 * 1.00; per share, 150 shares cost 150 * 0.01 = 1.50. The SEC fee on a sale of 1000 is
// 1000 * 22.90 / 1000000 = 0.0229, rounded up to 0.03 where ordinary rounding would give 0.02.
TEST(ItemInfo, FeesTable)
{
    struct Trade {
        qint32 order;
        char side;
        qint32 qty;
        double price;
    };
    struct Row {
        const char* what;
        int commKind;
        double comm;
        bool secFee;
        std::vector<Trade> trades;
        double fees;
    } rows[] = {
        {"per order", 1, 1.00, false, {{1, 'B', 100, 10}, {1, 'B', 100, 10}, {2, 'B', 100, 10}}, -2.00},
        {"per share", 0, 0.01, false, {{1, 'B', 100, 10}, {2, 'B', 50, 10}}, -1.50},
        {"SEC fee rounded up", 0, 0, true, {{1, 'S', 100, 10}}, -0.03},
        {"no SEC fee on a buy", 0, 0, true, {{1, 'B', 100, 10}}, 0},
    };
    for (const Row& r : rows) {
        ItemInfoFixture t;
        t.cache().m_fees.m_EquityCommKind = r.commKind;
        t.cache().m_fees.m_EquityComm = r.comm;
        t.cache().m_fees.m_SecFee = r.secFee;
        t.cache().m_fees.m_SecRate = 22.90;
        // The map key counts trades, not orders: two trades of order 1 need separate entries, or
        // the second would replace the first.
        qint32 id = 0;
        for (const Trade& tr : r.trades) {
            auto trade = std::make_unique<CTradeUpdateItem>();
            trade->m_Acct = "ACC1";
            trade->m_Sym = "IBM";
            trade->m_OrderRecordId = tr.order;
            trade->m_Side = tr.side;
            trade->m_Qty = tr.qty;
            trade->m_ExecPrice = tr.price;
            (*t.cache().GetTradeMap('E'))[++id] = std::move(trade);
        }
        CPositionItemEx& p = t.Position("IBM", 0, 0);
        // Set by hand, because CalcPositionFees is called directly and no recalculation has
        // produced a total.
        p.m_TotalPnl = 10;
        t.aggregate->CalcPositionFees(p);
        EXPECT_NEAR(p.m_Fees, r.fees, 1e-9) << r.what;
        EXPECT_NEAR(p.m_NetPnl, 10 + r.fees, 1e-9) << r.what;
    }
}

TEST(ItemInfo, SymbolAggregateTakesStoredValues)
{
    ItemInfoFixture t;
    t.Quote("IBM", 10.5, 10.7, 10.6);
    CPositionItemEx& p = t.Position("IBM", 100, -1000);
    // The symbol aggregate adds up what the position already stores, so the account's run has to
    // come first.
    t.Recalc();
    CItemInfo symbol(&t.cache(), nullptr, QStringLiteral("IBM"));
    symbol.AddPosition(p, nullptr, nullptr, 1.0);
    // Adding the same position twice doubles the sums, while the average gain per share stays at
    // 0.60.
    symbol.AddPosition(p, nullptr, nullptr, 1.0);
    EXPECT_EQ(symbol.m_AbsPosition, 200);
    EXPECT_DOUBLE_EQ(symbol.m_LongValue, 2000);
    EXPECT_DOUBLE_EQ(symbol.m_Unreal, 100);
    EXPECT_NEAR(symbol.m_AvgGainPerShare, 0.60, 1e-9);
    EXPECT_DOUBLE_EQ(symbol.m_MarginRelease, 0); // not summed here
}

TEST(ItemInfo, MissingCurrencyRateMarksValuesIncomplete)
{
    ItemInfoFixture t;
    CItemInfo::Pricing().m_riskMonitors = true;
    t.acct->m_BaseCurrency = "GBP";
    t.acct->m_Flags = 0x40000;
    t.acct->m_MaxLoss = 100;
    t.acct->m_MaxLossAction = 'D';
    // The symbol trades in USD and the account is kept in GBP, with no rate between them set up.
    t.cache().m_symbolCurrencies[QStringLiteral("IBM")] = QStringLiteral("USD");
    t.Quote("IBM", 10.5, 10.7, 10.6);
    // The loss is -500 + 50 = -450, well over the limit of 100, so only the incomplete values can
    // hold the warning back.
    t.Position("IBM", 100, -1000).m_NativeReal = -500;
    t.Recalc();
    EXPECT_EQ(t.aggregate->m_ValuesComplete, 0);
    EXPECT_DOUBLE_EQ(t.aggregate->m_Unreal, 50); // at 1.0 meanwhile
    EXPECT_TRUE(t.host.reports.empty());         // no warning from incomplete values
}

// Contracts of one root net before they are valued: 2 - 1 = 1 contract at a margin of 5000. The
// buying power used is not netted: 3 * 5000 = 15000. So 100000 - 15000 = 85000 of buying power
// remains, but 100000 - 5000 = 95000 of exposure.
TEST(ItemInfo, FuturesRootNetsBeforeItsValue)
{
    ItemInfoFixture t;
    t.acct->m_Instrument = 'F';
    t.acct->m_Flags = 0x4000;
    t.acct->m_ExposureLmt = 100000;
    auto root = std::make_unique<CSymItem>();
    root->m_Sym = "ES";
    root->m_Margin = 5000;
    t.cache().m_futuresSymbols[QStringLiteral("ES")] = std::move(root);
    t.Quote("ESZ6", 4000, 4001, 4000);
    t.Quote("ESH7", 4010, 4011, 4010);
    t.Position("ESZ6", 2, -400000, 'F');
    t.Position("ESH7", -1, 200500, 'F');
    t.Recalc();
    const CItemInfo& a = *t.aggregate;
    EXPECT_DOUBLE_EQ(a.m_LongValue, 5000); // the root nets to 1
    EXPECT_DOUBLE_EQ(a.m_ShortValue, 0);
    EXPECT_DOUBLE_EQ(a.m_BpUsed, 15000);
    EXPECT_DOUBLE_EQ(a.m_DayBp, 100000);
    EXPECT_DOUBLE_EQ(a.m_NightBp, 100000);
    EXPECT_DOUBLE_EQ(a.m_BpRemaining, 85000);
    EXPECT_DOUBLE_EQ(a.m_ExposureRemaining, 95000);
}

// While the futures list is awaited, a contract whose root it has not given yet may carry only its
// quote's multiplier byte: the account's values are not complete (no loss monitor acts on them).
TEST(ItemInfo, AContractIsNotCompleteUntilTheFuturesListGivesItsRoot)
{
    ItemInfoFixture t;
    // One list expected and no reply counted means the futures list is still awaited.
    t.cache().m_futuresListExpected = 1;
    t.cache().m_futuresListReplies = 0;
    t.Quote("CLG7", 70.00, 70.05, 70.02);
    t.Position("CLG7", 1, -70.05, 'F');
    t.Recalc();
    EXPECT_EQ(t.aggregate->m_ValuesComplete, 0);
    auto root = std::make_unique<CSymItem>();
    root->m_Sym = "CL";
    root->m_PointValue = 1000;
    t.cache().m_futuresSymbols[QStringLiteral("CL")] = std::move(root);
    // The reply count is still 0, so it is the stored root alone that makes the values complete.
    t.Recalc();
    EXPECT_EQ(t.aggregate->m_ValuesComplete, 1);
}
