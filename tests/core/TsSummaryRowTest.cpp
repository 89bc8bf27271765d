// The trade summary's row: side groups and keys, figures and SEC fee, commissions, net amounts.
#include <gtest/gtest.h>
#include <map>

#include "core/trading/TsSummaryRow.h"
#include "protocol/accounts/AcctMsgs.h"
#include "protocol/admin/CommMsgs.h"
#include "protocol/orders/OrderUpdateMsgs.h"
#include "protocol/orders/TradeUpdateMsgs.h"

namespace {

// A small cache: executions, orders, accounts and schedules by key.
struct FakeCache {
    // The maps hand out addresses of their entries, which std::map keeps valid while other entries
    // are added; erasing an entry ends its address.
    std::map<qint32, CTradeUpdateItem> trades;
    std::map<qint32, COrderUpdateItem> orders;
    std::map<QString, CAcctItem> accounts;
    std::map<QString, CCommItem> schedules;

    // Each finder returns the address of the cached entry, or null when the key is absent. The
    // lambdas hold this cache's own address, so the source must not be used after the cache is
    // gone.
    CTsCommSource Source()
    {
        CTsCommSource s;
        s.findTrade = [this](qint32 id) -> const CTradeUpdateItem* {
            auto it = trades.find(id);
            return it == trades.end() ? nullptr : &it->second;
        };
        s.findOrder = [this](qint32 id) -> const COrderUpdateItem* {
            auto it = orders.find(id);
            return it == orders.end() ? nullptr : &it->second;
        };
        s.findAccount = [this](QStringView a) -> const CAcctItem* {
            auto it = accounts.find(a.toString());
            return it == accounts.end() ? nullptr : &it->second;
        };
        s.findCommission = [this](QStringView n) -> const CCommItem* {
            auto it = schedules.find(n.toString());
            return it == schedules.end() ? nullptr : &it->second;
        };
        return s;
    }
    // Adds or overwrites the execution with this id, on account ACC1, with no commission name or
    // type set here. The returned reference points into the map, so a test can go on changing the
    // cached execution through it.
    CTradeUpdateItem& Trade(qint32 id, qint32 order, qint32 qty, double price, char instrument = 'E')
    {
        CTradeUpdateItem& t = trades[id];
        t.m_RecordId = id;
        t.m_OrderRecordId = order;
        t.m_Acct = "ACC1";
        t.m_Qty = qty;
        t.m_ExecPrice = price;
        t.m_Instrument = instrument;
        return t;
    }
    // The map key and m_CommName are the same name. A min or max left at 0 sets no bound: a row's
    // commission of 5.00 with a maximum of 0 stays 5.00.
    CCommItem& Schedule(const char* name, char unit, double rate, double min = 0, double max = 0, double add = 0)
    {
        CCommItem& c = schedules[QString::fromUtf8(name)];
        c.m_CommName = name;
        c.m_Unit = unit;
        c.m_Rate = rate;
        c.m_Min = min;
        c.m_Max = max;
        c.m_Addition = add;
        return c;
    }
};

TEST(TsSummaryRowTest, SideGroupsAndKeys)
{
    // Several side codes fold into one of three groups, and a code outside them, such as X, gives
    // an empty group rather than a default one.
    const std::pair<char, const char*> sides[] = {{'B', "B"}, {'C', "B"},  {'M', "B"},  {'S', "S"},
                                                  {'P', "S"}, {'T', "SS"}, {'E', "SS"}, {'X', ""}};
    for (const auto& [side, group] : sides)
        EXPECT_EQ(TsSummary::SideGroup(side), QString::fromUtf8(group)) << side;
    EXPECT_EQ(TsSummary::GroupKey("ACC1", "IBM", u"SS", u'E'), "ACC1_IBM_SS_E");

    CPositionItem p;
    // The three groups get different figures, so reading the wrong pair of fields shows up as a
    // wrong number. An empty group must give zero shares, not those of one of the sides.
    p.m_SharesBot = 100;
    p.m_DollarsBot = 2500;
    p.m_SharesSldLong = 40;
    p.m_DollarsSldLong = 1000;
    p.m_SharesSldShort = 7;
    p.m_DollarsSldShort = 70;
    EXPECT_EQ(TsSummary::SideFigures(p, u"B").shares, 100);
    EXPECT_EQ(TsSummary::SideFigures(p, u"S").dollars, 1000);
    EXPECT_EQ(TsSummary::SideFigures(p, u"SS").shares, 7);
    EXPECT_EQ(TsSummary::SideFigures(p, u"").shares, 0);
}

TEST(TsSummaryRowTest, FiguresAndSecFee)
{
    // The average is dollars / (shares * multiplier * fx): 1000 / (2 * 100 * 1) = 5.00 for the
    // options and 2000 / (100 * 1 * 2) = 10.00 for the other currency. The fee is dollars * rate /
    // 1,000,000, rounded up to the cent: 25000 * 22.10 / 1,000,000 = 0.5525 gives 0.56, where
    // rounding to nearest would give 0.55. With no shares the fee is 0 as well, though there are
    // dollars and a rate.
    struct Case {
        const char* name;
        const char* side;
        qint32 shares;
        double dollars, multiplier, fx, rate;
        double avg, fee;
    };
    const Case cases[] = {
        {"a sale of 1,000 at 25.00 at 22.10 a million", "S", 1000, 25000, 1, 1, 22.10, 25.00, 0.56},
        {"a short sale pays the fee too", "SS", 1000, 25000, 1, 1, 22.10, 25.00, 0.56},
        {"a buy pays none", "B", 1000, 25000, 1, 1, 22.10, 25.00, 0},
        {"no rate, no fee", "S", 1000, 25000, 1, 1, 0, 25.00, 0},
        // Two option contracts for 1,000: 5.00 a share, from the cache and from an update alike.
        {"options per share", "B", 2, 1000, 100, 1, 0, 5.00, 0},
        {"an account in another currency", "B", 100, 2000, 1, 2, 0, 10.00, 0},
        {"no shares, no division", "S", 0, 100, 1, 1, 22.10, 0, 0},
        {"a multiplier or rate not above 0 counts as 1", "B", 10, 100, 0, -1, 0, 10.00, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CTsSummaryRow row;
        // SetSideFigures is not passed a side and takes it from the row, so Side has to be set
        // first: the fee depends on it.
        row.Side = c.side;
        row.SetSideFigures(c.shares, c.dollars, c.multiplier, c.fx, c.rate);
        EXPECT_EQ(row.Shares, c.shares);
        EXPECT_DOUBLE_EQ(row.AvgPrice, c.avg);
        EXPECT_DOUBLE_EQ(row.SecFee, c.fee);
    }
}

TEST(TsSummaryRowTest, CommissionOfOneExecution)
{
    // The setup is a plain function pointer, so its lambdas capture nothing and work only on the
    // cache and execution they are given. Terms lists minimum, maximum, addition and per-order
    // amount, in that order.
    struct Case {
        const char* name;
        void (*setup)(FakeCache&, CTradeUpdateItem&);
        double commission;
        CCommTerms terms;
    };
    const Case cases[] = {
        {"no account, no rule", [](FakeCache&, CTradeUpdateItem& t) { t.m_Acct = "NONE"; }, 0, {}},
        {"account rule C per share",
         [](FakeCache& f, CTradeUpdateItem&) {
             // 50 shares * 0.01 = 0.50, below the minimum of 1, and it is returned as it is.
             // Bounds and addition only travel out in the terms, because they apply to a whole
             // order and not to one fill.
             CAcctItem& a = f.accounts["ACC1"];
             a.m_Unit = 'C';
             a.m_Rate = 0.01;
             a.m_Min = 1;
             a.m_Max = 10;
             a.m_Addition = 0.5;
         },
         0.5,
         {1, 10, 0.5, 0}},
        {"schedule E per execution",
         [](FakeCache& f, CTradeUpdateItem& t) {
             // Unit E charges its rate once for the execution, so the 50 shares do not enter into
             // the 2.5.
             f.Schedule("FLAT", 'E', 2.5);
             t.m_CommName = "FLAT";
         },
         2.5,
         {}},
        {"schedule N percent of the money",
         [](FakeCache& f, CTradeUpdateItem& t) {
             // The rate is a percentage of quantity times price: 50 * 20.00 = 1000, and 0.1
             // percent of that is 1.00.
             f.Schedule("PCT", 'N', 0.1);
             t.m_CommName = "PCT";
         },
         50 * 20.0 * 0.1 / 100,
         {}},
        {"schedule D goes to the order",
         [](FakeCache& f, CTradeUpdateItem& t) {
             // The execution itself costs 0 and the 4.95 comes back in perOrder. Returning it as
             // the commission would charge it again for each fill of the order.
             f.Schedule("TICKET", 'D', 4.95, 1, 0, 0.25);
             t.m_CommName = "TICKET";
         },
         0,
         {1, 0, 0.25, 4.95}},
        {"a schedule the cache lacks gives 0",
         [](FakeCache& f, CTradeUpdateItem& t) {
             // No schedule is stored under GONE, so findCommission returns null, which has to be
             // handled as a commission of 0 with empty terms.
             f.accounts["ACC1"].m_Unit = 'E';
             t.m_CommName = "GONE";
         },
         0,
         {}},
        {"the execution's own type before its order's and account's names",
         [](FakeCache& f, CTradeUpdateItem& t) {
             // 50 * 0.02 = 1.00 comes from the execution's own type and rate; had either name won,
             // the result would be 9. Order 7 is the one the execution was created with.
             f.Schedule("ORD", 'E', 9);
             f.orders[7].m_CommName = "ORD";
             f.accounts["ACC1"].m_CommName = "ORD";
             t.m_CommType = 'C';
             t.m_CommRate = 0.02;
         },
         1.0,
         {}},
        {"the execution's own name before its own type",
         [](FakeCache& f, CTradeUpdateItem& t) {
             // The name's flat 3 wins over the type's 50 * 0.02 = 1.00.
             f.Schedule("OWN", 'E', 3);
             t.m_CommName = "OWN";
             t.m_CommType = 'C';
             t.m_CommRate = 0.02;
         },
         3,
         {}},
        {"the order's schedule before the account's",
         [](FakeCache& f, CTradeUpdateItem&) {
             // The order's schedule gives 9, while the account's own rule would give 1, so the
             // result tells which was used.
             f.Schedule("ORD", 'E', 9);
             f.orders[7].m_CommName = "ORD";
             f.accounts["ACC1"].m_Unit = 'E';
             f.accounts["ACC1"].m_Rate = 1;
         },
         9,
         {}},
        {"an option uses the account's options fields, not its equity name",
         [](FakeCache& f, CTradeUpdateItem& t) {
             // 50 contracts * 0.75 = 37.50, counted per contract with no multiplier. The equity
             // schedule would have given 9, and the minimum in the terms comes from the options
             // fields too.
             f.Schedule("EQ", 'E', 9);
             CAcctItem& a = f.accounts["ACC1"];
             a.m_CommName = "EQ";
             a.m_OptionsUnit = 'C';
             a.m_OptionsRate = 0.75;
             a.m_OptionsMin = 1.5;
             t.m_Instrument = 'O';
         },
         37.5,
         {1.5, 0, 0, 0}},
        {"an unknown unit gives 0",
         [](FakeCache& f, CTradeUpdateItem&) {
             // The rate of 5 is ignored when the unit is not a known one.
             f.accounts["ACC1"].m_Unit = 'Z';
             f.accounts["ACC1"].m_Rate = 5;
         },
         0,
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeCache cache;
        // The execution is cached before the setup runs, so that the setup can change it. The
        // reference stays good because the setups erase no executions.
        CTradeUpdateItem& trade = cache.Trade(1, 7, 50, 20.0);
        c.setup(cache, trade);
        // The terms start out non-zero, so the zeros expected below show that the function clears
        // what an earlier call left in them.
        CCommTerms terms{9, 9, 9, 9};
        EXPECT_DOUBLE_EQ(CalcExecutionCommission(&trade, cache.Source(), terms), c.commission);
        EXPECT_DOUBLE_EQ(terms.min, c.terms.min);
        EXPECT_DOUBLE_EQ(terms.max, c.terms.max);
        EXPECT_DOUBLE_EQ(terms.addition, c.terms.addition);
        EXPECT_DOUBLE_EQ(terms.perOrder, c.terms.perOrder);
    }
    // A null execution must also clear the terms, not just return 0.
    CCommTerms terms{1, 1, 1, 1};
    EXPECT_EQ(CalcExecutionCommission(nullptr, FakeCache().Source(), terms), 0);
    EXPECT_EQ(terms.min + terms.max + terms.addition + terms.perOrder, 0);
}

TEST(TsSummaryRowTest, CommissionOfARow)
{
    struct Exec {
        qint32 id, order, qty;
    };
    // The uncached ids are executions the row has already been given and the cache then loses;
    // orders is the number of distinct orders, not of executions.
    struct Case {
        const char* name;
        char unit;
        double rate, min, max, add;
        std::vector<Exec> execs;
        std::vector<qint32> uncached;
        double commission;
        int orders;
    };
    // Bounds and addition work on each order's sum. Fills of 50 and 30 at 0.01 make 0.80, raised
    // once to 1.00; raising each fill would make 2.00. Two per-order charges of 4.95 are each
    // raised to 6 and get 1 added, so 7 + 7 = 14.00. Orders of 0.50 and 3.00 give 1.00 + 3.00 =
    // 4.00, where a minimum on the whole row would leave 3.50.
    const Case cases[] = {
        {"two fills of one order raised to the minimum", 'C', 0.01, 1.00, 0, 0, {{1, 7, 50}, {2, 7, 30}}, {}, 1.00, 1},
        {"above the minimum stays", 'C', 0.01, 1.00, 0, 0, {{1, 7, 500}}, {}, 5.00, 1},
        {"held at the maximum", 'C', 0.01, 0, 2.00, 0, {{1, 7, 500}}, {}, 2.00, 1},
        {"the addition after the bounds", 'C', 0.01, 1.00, 0, 0.25, {{1, 7, 50}}, {}, 1.25, 1},
        {"per order whatever its fills", 'D', 4.95, 0, 0, 0, {{1, 7, 50}, {2, 7, 30}, {3, 7, 1}}, {}, 4.95, 1},
        {"per order bounded and added to", 'D', 4.95, 6, 0, 1, {{1, 7, 50}, {2, 8, 30}}, {}, 14.00, 2},
        {"each order its own minimum", 'C', 0.01, 1, 0, 0, {{1, 7, 50}, {2, 8, 300}}, {}, 4.00, 2},
        // An execution no longer cached adds nothing, but its order still counts.
        {"an uncached execution", 'C', 0.01, 0, 0, 0, {{1, 7, 100}, {2, 8, 100}}, {2}, 1.00, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeCache cache;
        CAcctItem& acct = cache.accounts["ACC1"];
        acct.m_Unit = c.unit;
        acct.m_Rate = c.rate;
        acct.m_Min = c.min;
        acct.m_Max = c.max;
        acct.m_Addition = c.add;
        CTsSummaryRow row;
        // On a buy the commission is added to the cost, which is why the net expected below is
        // 1000 plus the commission.
        row.Side = "B";
        row.TtlCost = 1000;
        for (const Exec& e : c.execs) {
            cache.Trade(e.id, e.order, e.qty, 10);
            row.AddExecution(e.id, e.order);
        }
        // Erasing after AddExecution leaves the row with ids that findTrade no longer knows. The
        // row has to look each execution up again and accept a null.
        for (const qint32 id : c.uncached)
            cache.trades.erase(id);
        // This also brings NetAmt up to date, as the check below reads it without a call to
        // CalcNetAmount.
        row.RecalcCommission(cache.Source());
        // Sums of amounts such as 0.01 * 50 are not exact in binary, hence a tolerance instead of
        // equality.
        EXPECT_NEAR(row.Commission, c.commission, 1e-9);
        EXPECT_EQ(row.OrderCount(), c.orders);
        EXPECT_NEAR(row.NetAmt, 1000 + c.commission, 1e-9);
        // A second pass gives the same (nothing is added twice).
        row.RecalcCommission(cache.Source());
        EXPECT_NEAR(row.Commission, c.commission, 1e-9);
    }
}

TEST(TsSummaryRowTest, NetAmountAndCost)
{
    struct Case {
        const char* side;
        double cost, fee, commission, net;
    };
    // A buy pays the commission on top: 1000 + 5 = 1005. Both kinds of sale lose fee and
    // commission: 1000 - 0.56 - 5 = 994.44.
    const Case cases[] = {
        {"B", 1000, 0, 5, 1005},
        {"S", 1000, 0.56, 5, 994.44},
        {"SS", 1000, 0.56, 5, 994.44},
        {"S", 2, 0.56, 5, -3.56}, // a negative result stays negative
    };
    for (const Case& c : cases) {
        CTsSummaryRow row;
        row.Side = c.side;
        row.TtlCost = c.cost;
        row.SecFee = c.fee;
        row.Commission = c.commission;
        row.CalcNetAmount();
        EXPECT_NEAR(row.NetAmt, c.net, 1e-9) << c.side;
    }

    // The three dollar fields differ, so each side can only match its own. This pointer is the
    // position's owner here, as the rows do not keep it alive.
    auto position = std::make_shared<CPositionItemEx>();
    position->m_DollarsBot = 100;
    position->m_DollarsSldLong = 200;
    position->m_DollarsSldShort = 300;
    const std::pair<const char*, double> costs[] = {{"B", 100}, {"S", 200}, {"SS", 300}};
    for (const auto& [side, cost] : costs) {
        CTsSummaryRow row;
        row.Side = side;
        row.Position = position;
        row.RefreshCost();
        EXPECT_EQ(row.TtlCost, cost) << side;
    }
    // A position the cache has freed gives a cost of 0, never a read of freed memory.
    CTsSummaryRow row;
    row.Side = "B";
    // The old cost of 5 has to be overwritten; leaving it in place when the position is gone would
    // fail the check.
    row.TtlCost = 5;
    row.Position = position;
    position.reset();
    row.RefreshCost();
    EXPECT_EQ(row.TtlCost, 0);
}

} // namespace
