// The cache's accounts, risk limit entries, margin tiers, commission texts and the
// station configuration that local clients get.
#include <gtest/gtest.h>

#include "common/CoreTestUtil.h"
#include "protocol/accounts/AcctMsgs.h"
#include "protocol/accounts/RiskItem.h"
#include "protocol/accounts/StationConfigMsgs.h"
#include "protocol/admin/AcctMaintMsgs.h"
#include "protocol/admin/RiskListMsgs.h"
#include "protocol/orders/OrderMsgs.h"
#include "protocol/orders/TradeUpdateMsgs.h"
#include "protocol/session/LogMsgs.h"

namespace {

// Hands out a raw pointer without an owner. The callers here push it straight into a message's
// item list, which then takes charge of the entry.
CRiskItem* Risk(const char* acct, const char* product, char type, int qtyLmt)
{
    auto* r = new CRiskItem;
    r->m_Acct = acct;
    r->m_Product = product;
    r->m_Type = type;
    r->m_QtyLmt = qtyLmt;
    return r;
}

CMarginTierItem* Tier(const char* acct, char side, char instrument, double floor, double value)
{
    auto* t = new CMarginTierItem;
    t->m_Acct = acct;
    t->m_Side = side;
    t->m_Instrument = instrument;
    t->m_FloorPrice = floor;
    t->m_Value1 = value;
    return t;
}

// Each risk entry gets its QtyLmt as a mark: which entry a lookup found.
int Found(const CRiskItem* r)
{
    // 0 stands for no entry found, so the marks in the case table start at 1.
    return r ? r->m_QtyLmt : 0;
}

} // namespace

// A lookup for RY.TO tries an entry of that very name, then a product such as *.TO whose text
// after the star ends the symbol, then the plain star. The order of the entries in the list does
// not change this ranking: the star entry comes first in the first case and still loses to mark 3.
// With exactOnly the two fallbacks are left out, so an account without an entry for the symbol
// gives null.
TEST(AccountCache, RiskLookupTakesTheSymbolThenTheSuffixThenTheWildcard)
{
    struct Case {
        const char* what;
        // List order does count among suffix entries. RY.TO ends in both O and .TO, and *O wins
        // with mark 4 because it stands first, although *.TO fits more of the symbol.
        std::vector<std::tuple<const char*, char, int>> entries; // product, type, mark
        const char* sym;
        bool exactOnly;
        int expected;
    } cases[] = {
        {"all three: the symbol's", {{"*", 'E', 1}, {"*.TO", 'E', 2}, {"RY.TO", 'E', 3}}, "RY.TO", false, 3},
        {"no symbol entry: the suffix", {{"*", 'E', 1}, {"*.TO", 'E', 2}}, "RY.TO", false, 2},
        {"only the wildcard", {{"*", 'E', 1}}, "RY.TO", false, 1},
        {"exact only, symbol present", {{"*", 'E', 1}, {"*.TO", 'E', 2}, {"RY.TO", 'E', 3}}, "RY.TO", true, 3},
        {"exact only, no symbol", {{"*", 'E', 1}, {"*.TO", 'E', 2}}, "RY.TO", true, 0},
        {"another instrument never matches", {{"RY.TO", 'O', 3}, {"*", 'O', 1}}, "RY.TO", false, 0},
        {"a suffix that does not end the symbol", {{"*.TO", 'E', 2}}, "IBM", false, 0},
        {"the wildcard is no suffix entry", {{"*.TO", 'E', 2}, {"*", 'E', 1}}, "IBM", false, 1},
        {"the first suffix entry in list order", {{"*O", 'E', 4}, {"*.TO", 'E', 2}}, "RY.TO", false, 4},
    };
    for (const Case& c : cases) {
        // A new fixture for each case keeps the entries of one case from answering the lookup of
        // the next.
        CoreFixture f;
        CAcctMaintRqstMsg update;
        update.m_Action = 'C';
        update.m_Acct = "A1";
        for (const auto& [product, type, mark] : c.entries)
            update.m_riskItems.push_back(Risk("A1", product, type, mark));
        // The account was not stored in the cache beforehand. The risk update creates the list
        // under the account's name all the same.
        f.cache().ApplyAccountRiskUpdate(update);
        COrderMsg order;
        order.m_Acct = "A1";
        order.m_Sym = c.sym;
        order.m_Instrument = 'E';
        EXPECT_EQ(Found(f.cache().FindRiskItem(order, c.exactOnly)), c.expected) << c.what;
        // The star covers symbols, not accounts: A2 gets nothing even where A1 has a wildcard
        // entry.
        order.m_Acct = "A2";
        EXPECT_EQ(f.cache().FindRiskItem(order, c.exactOnly), nullptr) << c.what << ": an account without entries";
    }
}

// The tiers of an account are kept apart by side and instrument and are walked in order until a
// floor is not above the price. At 4.99 the 5.00 floor is passed over and the 1.00 floor gives 50;
// at 7.00 the first tier already fits and gives 25. At 0.50 both floors are too high and the
// result is null, shown as -1.
TEST(AccountCache, MarginTierLookupTakesTheFirstFloorAtOrBelowThePrice)
{
    CoreFixture f;
    CMarginTierRplyMsg reply;
    // The higher floor is added first. With a first match rule the 1.00 tier would also fit a
    // price of 7.00, so the order decides which value is found.
    reply.m_items.push_back(Tier("A1", 'B', 'E', 5.00, 25));
    reply.m_items.push_back(Tier("A1", 'B', 'E', 1.00, 50));
    reply.m_items.push_back(Tier("A1", 'S', 'E', 0.00, 100));
    reply.m_items.push_back(Tier("A1", 'B', 'O', 0.00, 75));
    f.cache().AddMarginTiers(reply);
    // The items move into the cache and the reply is left empty, so the two do not both own a
    // tier.
    EXPECT_TRUE(reply.m_items.IsEmpty());
    struct Case {
        char instrument;
        double price;
        char side;
        double expected; // Value1 of the tier found, -1 none
    } cases[] = {
        {'E', 4.99, 'B', 50}, {'E', 5.00, 'B', 25}, {'E', 5.00 - 1e-11, 'B', 25}, {'E', 0.50, 'B', -1},
        {'E', 7.00, 'C', 25}, {'E', 7.00, 'M', 25}, {'E', 7.00, 'S', 100},        {'E', 7.00, 'T', 100},
        {'O', 3.00, 'B', 75}, {'F', 3.00, 'B', -1},
    };
    for (const Case& c : cases) {
        const CMarginTierItem* tier = f.cache().FindMarginTier(c.instrument, u"A1", c.price, c.side);
        EXPECT_EQ(tier ? tier->m_Value1 : -1, c.expected) << c.instrument << ' ' << c.price << ' ' << c.side;
    }
    EXPECT_EQ(f.cache().FindMarginTier('E', u"A2", 10, 'B'), nullptr);
}

// An update without entries is ambiguous: it may mean no change or no entries left. The cache
// reads it as no change for an account that has a list, and m_NoRisk has to be set to empty that
// list.
TEST(AccountCache, AccountUpdatesReplaceRiskEntriesAndTiersOnlyWhenTheyCarryThem)
{
    CoreFixture f;
    CBaseCache& c = f.cache();
    // A new message is built for each step, because applying one moves its risk entries out and a
    // second use would find none.
    const auto update = [](char action, bool risk, bool tiers) {
        auto u = std::make_unique<CAcctMaintRqstMsg>();
        u->m_Action = action;
        u->m_Acct = "A1";
        if (risk) u->m_riskItems.push_back(Risk("A1", "*", 'E', 7));
        if (tiers) {
            u->m_marginTierItems.push_back(Tier("A1", 'B', 'E', 0, 30));
            u->m_marginTierItems.push_back(Tier("A1", 'S', 'E', 0, 40));
        }
        return u;
    };
    // -1 means the account has no list at all, 0 that it has an empty one. The lookup goes through
    // find, since operator[] would create the list it is meant to look for.
    const auto riskCount = [&] {
        const auto it = c.m_riskItems.find(u"A1");
        return it == c.m_riskItems.end() ? -1 : int(it->second.size());
    };
    // Both tiers have a floor of 0, so a price of 1 finds them whenever they exist.
    const auto tierValue = [&](char side) {
        const CMarginTierItem* t = c.FindMarginTier('E', u"A1", 1, side);
        return t ? t->m_Value1 : -1;
    };
    // The update as the account handler applies it: its risk entries, then its margin tiers.
    const auto apply = [&](CAcctMaintRqstMsg& msg) {
        c.ApplyAccountRiskUpdate(msg);
        c.ApplyAccountMarginTiers(msg);
    };

    // 'A' without entries creates an empty list.
    auto u = update('A', false, false);
    apply(*u);
    EXPECT_EQ(riskCount(), 0);
    u = update('C', true, true);
    apply(*u);
    EXPECT_EQ(riskCount(), 1);
    EXPECT_TRUE(u->m_riskItems.IsEmpty()); // moved into the cache
    EXPECT_EQ(tierValue('B'), 30);
    EXPECT_EQ(tierValue('S'), 40);
    // A change of other settings keeps the entries and the tiers.
    for (char action : {'A', 'C'}) {
        u = update(action, false, false);
        apply(*u);
        EXPECT_EQ(riskCount(), 1) << action;
        EXPECT_EQ(tierValue('B'), 30) << action;
        EXPECT_EQ(tierValue('S'), 40) << action;
    }
    // An update that says the account has no risk entries empties its list; its tiers stay.
    u = update('C', false, false);
    // The flag speaks for the risk entries alone. The message carries no tiers either, and that
    // still means keep them.
    u->m_NoRisk = true;
    apply(*u);
    EXPECT_EQ(riskCount(), 0);
    EXPECT_EQ(tierValue('B'), 30);
    u = update('C', true, false);
    apply(*u);
    EXPECT_EQ(riskCount(), 1);
    // Another action changes nothing; 'D' removes both.
    u = update('X', true, true);
    apply(*u);
    EXPECT_EQ(riskCount(), 1);
    u = update('D', false, false);
    apply(*u);
    // The key itself is gone, not just the entries, which is what tells a deleted account from one
    // without limits.
    EXPECT_EQ(riskCount(), -1);
    EXPECT_EQ(tierValue('B'), -1);
    EXPECT_EQ(c.m_buyMarginTiers.count(u"A1"), 0u);
}

// Unlike an account update, which replaces the whole list, a risk update changes the entry with
// the same product or appends a new one, and returns a pointer to the record in the cache. The
// entries it does not mention stay.
TEST(AccountCache, RiskUpdateMergesByProductAndCreatesTheList)
{
    CoreFixture f;
    CBaseCache& c = f.cache();
    CAcctMaintRqstMsg none;
    none.m_Acct = "A1";
    // Without entries there is nothing to return, and no empty list is left behind for the
    // account.
    EXPECT_EQ(c.ApplyRiskUpdate(none), nullptr);
    EXPECT_EQ(c.m_riskItems.count(u"A1"), 0u);

    CAcctMaintRqstMsg first;
    first.m_Acct = "A1";
    first.m_riskItems.push_back(Risk("A1", "IBM", 'E', 100));
    ASSERT_NE(c.ApplyRiskUpdate(first), nullptr);
    CAcctMaintRqstMsg other;
    other.m_Acct = "A1";
    other.m_riskItems.push_back(Risk("A1", "*", 'E', 5));
    c.ApplyRiskUpdate(other);
    CAcctMaintRqstMsg change;
    change.m_Acct = "A1";
    change.m_riskItems.push_back(Risk("A1", "IBM", 'E', 300));
    // The IBM limit goes from 100 to 300 in the entry at index 0. The size stays 2 and the
    // wildcard keeps its place behind it.
    const CRiskItem* merged = c.ApplyRiskUpdate(change);
    ASSERT_EQ(c.m_riskItems[QStringLiteral("A1")].size(), 2u);
    EXPECT_EQ(merged, c.m_riskItems[QStringLiteral("A1")][0].get()); // changed in place
    EXPECT_EQ(merged->m_QtyLmt, 300);
}

// Replies are appended without a check for duplicates: A2 gets the same wildcard entry twice and
// ends with two, just as A1 ends with IBM and MSFT.
TEST(AccountCache, RiskListRepliesAddUp)
{
    CoreFixture f;
    for (int i = 0; i < 2; ++i) {
        CRiskListRplyMsg reply;
        reply.m_items.push_back(Risk("A1", i ? "MSFT" : "IBM", 'E', 1));
        reply.m_items.push_back(Risk("A2", "*", 'E', 1));
        f.cache().AddRiskItems(reply);
    }
    EXPECT_EQ(f.cache().m_riskItems[QStringLiteral("A1")].size(), 2u);
    EXPECT_EQ(f.cache().m_riskItems[QStringLiteral("A2")].size(), 2u);
}

// The text comes from the first source that has one: the execution's commission name, its rate if
// it also has a type, the account's schedule name, and last the account's own rates. An options
// trade takes the options rate, unit and addition instead of the stock ones, and an unknown
// account gives an empty text.
TEST(AccountCache, CommissionTexts)
{
    CoreFixture f;
    CAcctRplyMsg page;
    CAcctItem* acct = &AddAccountItem(page, "A1");
    acct->m_Rate = 0.005;
    acct->m_Unit = 'C';
    acct->m_Min = 1;
    acct->m_Max = 5;
    acct->m_OptionsRate = 1.25;
    acct->m_OptionsUnit = 'E';
    acct->m_OptionsAddition = -0.5;
    f.cache().StoreAccounts(page);

    struct Case {
        const char* what;
        const char* commName;
        char commType;
        double commRate;
        const char* acct;
        char instrument;
        const char* expected;
    } cases[] = {
        {"the execution's name", "PRO", 'C', 0.01, "A1", 'E', "PRO"},
        {"the execution's rate", "", 'D', 4.95, "A1", 'E', "4.95 /ord"},
        {"a rate of g/a as money", "", 'G', 12.5, "A1", 'E', "12.50 g/a"},
        {"a rate without a type: the account's", "", 0, 2, "A1", 'E', "0.005 /shr Min 1Max 5"},
        {"options: the options schedule", "", 0, 0, "A1", 'O', "1.25 /exe Add -0.5"},
        {"an unknown account", "", 0, 0, "ZZ", 'E', ""},
    };
    for (const Case& c : cases) {
        CTradeUpdateItem trade;
        trade.m_CommName = c.commName;
        trade.m_CommType = c.commType;
        trade.m_CommRate = c.commRate;
        trade.m_Acct = c.acct;
        trade.m_Instrument = c.instrument;
        trade.m_OrderRecordId = 77;
        EXPECT_EQ(f.cache().GetTradeCommissionText(trade).toStdString(), c.expected) << c.what;
    }
    // The account is looked up again so that the name is set on the record the cache reads, not on
    // the item of the page.
    acct = f.cache().FindAccount(u"A1");
    ASSERT_TRUE(acct);
    acct->m_CommName = "SCHED";
    CTradeUpdateItem trade;
    trade.m_Acct = "A1";
    EXPECT_EQ(f.cache().GetTradeCommissionText(trade), "SCHED");
    EXPECT_EQ(CBaseCache::GetCommUnitSuffix('N'), "%not");
    EXPECT_EQ(CBaseCache::GetCommUnitSuffix('Y'), "/day");
    // A unit without a suffix of its own still gives a visible text rather than an empty one.
    EXPECT_EQ(CBaseCache::GetCommUnitSuffix('Q'), "/?");
}

// Storing a page returns its last account in page order, here A1 after B1, which is the point from
// which the next page is asked for. The list handed out is in name order instead, so A1 comes
// first there.
TEST(AccountCache, AccountListPagesAndTheirReset)
{
    CoreFixture f;
    CBaseCache& c = f.cache();
    CAcctRplyMsg page;
    for (const char* name : {"B1", "A1"})
        AddAccountItem(page, name).m_Flags3 = name[0] == 'A' ? 0x8000 : 0;
    EXPECT_EQ(c.StoreAccounts(page), "A1");
    c.BuildAccountAggregates(page);
    EXPECT_EQ(c.Lists().m_positionRequestType, 1);
    CAcctItem* held = c.FindAccount(u"B1");
    // The same account again keeps its record.
    page.m_items[0]->m_Description = "again";
    c.StoreAccounts(page);
    // Others may hold a pointer to the record, so a repeated account refills it in place and the
    // pointer stays good.
    EXPECT_EQ(c.FindAccount(u"B1"), held);
    EXPECT_EQ(held->m_Description, "again");

    CAcctRplyMsg out;
    c.FillAccountListMsg(out);
    ASSERT_EQ(out.m_items.size(), 2);
    EXPECT_EQ(out.m_items[0]->m_Acct, "A1");
    EXPECT_EQ(out.m_items[1], held); // lent, not copied
    // The pointers still belong to the cache, so the message has to let go of them before it ends.
    out.m_items.clear();

    CAcctRplyMsg groups;
    auto* g = new CAcctGroupIdItem;
    g->m_Acct = "A1";
    g->m_BoGroupId = "G7";
    groups.m_groupItems.append(g);
    c.StoreAccountGroups(groups);
    EXPECT_EQ(c.m_accountGroups[QStringLiteral("A1")], "G7");

    // Set to true first, so that the check after the reset sees a real change.
    c.SetAccountListComplete(true);
    c.ResetAccountState();
    EXPECT_FALSE(c.IsAccountListComplete());
    EXPECT_FALSE(c.IsKnownAccount(u"A1"));
    EXPECT_TRUE(c.m_accountGroups.empty());
    EXPECT_EQ(c.Lists().m_positionRequestType, 0);
}

// A password can arrive in the message's own field and again among the key and value items. Both
// ways are closed, while the remaining items keep their order.
TEST(AccountCache, StationConfigForLocalClientsCarriesNoPassword)
{
    CoreFixture f;
    f.g.m_cmdInfo.m_strPid = "TRADER1";
    f.g.m_stationCfg.m_features[0] = 0x11;
    // The message counts the feature words from one, so index 7 comes out in m_Features8 and index
    // 0 in m_Features. The entitlement field has the same number as its index.
    f.g.m_stationCfg.m_features[7] = 0x80;
    f.g.m_stationCfg.m_quoteEntitlement[2] = 0x4;
    f.g.m_stationCfg.m_regionFlags = 0x8;
    CStationConfigMsg received;
    received.m_EqpPassword = "feedpass";
    received.m_items.append(new CStationConfigItem("Acct", "A1"));
    received.m_items.append(new CStationConfigItem("EqpPassword", "hidden1"));
    received.m_items.append(new CStationConfigItem("FtpPassword", "hidden2"));
    received.m_items.append(new CStationConfigItem("Layout", "2"));
    f.cache().ReplaceStationConfig(received);

    CStationConfigMsg out;
    // The outgoing message starts with a password in it, so filling it must clear the field and
    // not merely skip it.
    out.m_EqpPassword = "stale";
    f.cache().FillStationConfigMsg(out);
    EXPECT_EQ(out.m_Station, "TRADER1");
    EXPECT_EQ(out.m_Features, 0x11u);
    EXPECT_EQ(out.m_Features8, 0x80u);
    EXPECT_EQ(out.m_QuoteEntitlement2, 0x4u);
    EXPECT_EQ(out.m_RegionFlags, 0x8);
    EXPECT_TRUE(out.m_EqpPassword.isEmpty());
    QStringList keys;
    for (const CStationConfigItem* item : out.m_items)
        keys << item->m_Key;
    EXPECT_EQ(keys, (QStringList{"Acct", "Layout"}));
    QByteArray bytes;
    // The encoded bytes are searched as well, which also covers fields the checks above do not
    // name.
    ASSERT_TRUE(out.Encode(bytes));
    EXPECT_FALSE(bytes.contains("hidden"));
    EXPECT_FALSE(bytes.contains("feedpass"));
}

// Master group and record id together are the key. The same pair refills the item already there,
// so its pointer stays valid; record 9 under an empty group is a second item.
TEST(AccountCache, LogItemsAreFiledByMasterGroupAndRecordId)
{
    CoreFixture f;
    CLogMsg msg;
    msg.m_Acct = "A1";
    msg.m_RecordId = 9;
    msg.m_MasterGroupId = "M";
    msg.m_LogMsg = "first";
    msg.m_Type = 'R';
    msg.m_Instrument = 'O';
    CLogItem* item = f.cache().StoreLogItem(msg);
    ASSERT_TRUE(item);
    EXPECT_EQ(item->m_Instrument, 'O');
    msg.m_LogMsg = "second";
    EXPECT_EQ(f.cache().StoreLogItem(msg), item); // refilled
    EXPECT_EQ(item->m_LogMsg, "second");
    msg.m_MasterGroupId = "";
    EXPECT_NE(f.cache().StoreLogItem(msg), item);
    EXPECT_EQ(f.cache().m_logItems.size(), 2u);
}
