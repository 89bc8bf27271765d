// Master groups: their member accounts and the sums measured against their limits.
#include <gtest/gtest.h>

#include "common/CoreTestUtil.h"
#include "core/cache/ItemInfo.h"
#include "core/cache/RecordForm.h"
#include "protocol/accounts/AcctMsgs.h"
#include "protocol/framework/ProtocolEnums.h"
#include "protocol/orders/OrderUpdateMsgs.h"
#include "protocol/orders/TradeUpdateMsgs.h"
#include "protocol/session/LogMsgs.h"
#include "protocol/texts/DateTexts.h"

namespace {

// Gives each test a cache of its own holding three accounts. The helpers put groups, trades and
// orders into that cache, and nothing in them calls RecalcMasterGroups, so a test decides what
// triggers the sums.
struct MasterGroupsFixture : CoreFixture {
    MasterGroupsFixture()
    {
        // A1 and A2 in group G1, A3 in G2; A2's back-office group is X.
        CAcctRplyMsg page;
        // Only the first element names std::tuple: the list's element type is deduced from it, and
        // the other braced lists convert to that type.
        for (const auto& [name, group, bo] : {std::tuple{"A1", "G1", ""}, {"A2", "G1", "X"}, {"A3", "G2", ""}}) {
            CAcctItem& a = AddAccountItem(page, name);
            a.m_GroupId = group;
            a.m_BoGroupId = bo;
        }
        cache().StoreAccounts(page);
        cache().BuildAccountAggregates(page);
    }
    // Kind 0 matches the members against m_GroupId, kind 1 against m_BoGroupId. Adding a name
    // again replaces its entry, so a reference from the earlier call must not be used afterwards.
    CMasterGroup& Add(const char* name, int kind, QStringList members, double limit0 = 0)
    {
        auto group = MakeOwned<CMasterGroup>();
        group->m_Name = name;
        group->m_MemberKind = kind;
        group->m_Members = members;
        group->m_Limit[0] = limit0;
        // Taken before the move, because group no longer owns the object once the map has it.
        CMasterGroup& held = *group;
        cache().m_masterGroups.insert_or_assign(QString::fromLatin1(name), std::move(group));
        return held;
    }
    void Trade(qint32 id, const char* acct, int qty, double price)
    {
        CTradeListRplyMsg page;
        page.m_Instrument = 'E';
        auto t = std::make_unique<CTradeUpdateItem>();
        t->m_RecordId = id;
        t->m_Acct = acct;
        t->m_Sym = "IBM";
        t->m_Side = 'B';
        t->m_Qty = qty;
        t->m_ExecPrice = price;
        page.m_TradeUpdateList.push_back(std::move(t));
        cache().LoadTradeReply(page);
    }
    // The order is wholly open, since leaves is also its quantity. All fields must be set before
    // LoadInto hands the pages to the cache.
    void Order(qint32 id, const char* acct, int leaves, double limit, double stop)
    {
        OrderListPages pages;
        COrderUpdateItem& o = pages.Add('E', id, QStringLiteral("MSFT"), 'S', leaves);
        o.m_Acct = acct;
        o.m_Qty = leaves;
        o.m_LmtPrice = limit;
        o.m_StpPrice = stop;
        o.m_Status = OrderStatus::New;
        pages.LoadInto(cache());
    }
};

} // namespace

TEST(MasterGroupSums, MembersByGroupOrBackOfficeGroupAndTheirExposure)
{
    MasterGroupsFixture f;
    f.Trade(1, "A1", 100, 10.0);
    f.Trade(2, "A2", 50, 20.0);
    f.Trade(3, "A3", 1000, 1.0); // another group
    f.Order(4, "A1", 10, 5.0, 0);   // the limit price
    f.Order(5, "A2", 20, 0, 3.0);   // no limit: the stop price
    f.Order(6, "A2", 30, 0, 0);     // no price and no quote: nothing
    // G1 brings in A1 and A2; NONE matches no account and adds no member total, hence the two
    // expected below.
    CMasterGroup& byGroup = f.Add("M", 0, {"G1", "NONE"}, 5000);
    CMasterGroup& byBo = f.Add("B", 1, {"X"});
    f.cache().RecalcMasterGroups();

    EXPECT_EQ(byGroup.m_memberTotals.size(), 2);
    EXPECT_DOUBLE_EQ(byGroup.m_sum[CMasterGroup::ExecExposure], 100 * 10.0 + 50 * 20.0);
    EXPECT_DOUBLE_EQ(byGroup.m_sum[CMasterGroup::OrderExposure], 10 * 5.0 + 20 * 3.0);
    EXPECT_DOUBLE_EQ(byGroup.m_sum[CMasterGroup::TotalExposure], 2110);
    // 2110 against the limit of 5000 is 42.2 percent.
    EXPECT_DOUBLE_EQ(byGroup.m_pct[0], 2110.0 / 5000 * 100);
    EXPECT_EQ(byGroup.m_pct[1], 0); // no limit: no percentage
    EXPECT_DOUBLE_EQ(byGroup.m_Peak[0], 2110);

    // Asserted rather than expected, because the next line indexes the first element.
    ASSERT_EQ(byBo.m_memberTotals.size(), 1);
    EXPECT_EQ(byBo.m_memberTotals[0]->m_key1, "A2");
    // A2 counts in both groups: 1000 traded plus 60 on order gives 1060 here.
    EXPECT_DOUBLE_EQ(byBo.m_sum[CMasterGroup::TotalExposure], 50 * 20.0 + 20 * 3.0);
}

TEST(MasterGroupSums, PeaksStayWhenTheValuesFall)
{
    MasterGroupsFixture f;
    CMasterGroup& group = f.Add("M", 0, {"G2"});
    group.m_Peak[0] = 9999; // the day's peak read from the file
    f.Trade(1, "A3", 10, 1.0);
    f.cache().RecalcMasterGroups();
    EXPECT_DOUBLE_EQ(group.m_sum[0], 10);
    EXPECT_DOUBLE_EQ(group.m_Peak[0], 9999);
    // With the stored peak cleared, the unchanged sum of 10 is the higher value and becomes the
    // peak.
    group.m_Peak[0] = 0;
    f.cache().RecalcMasterGroups();
    EXPECT_DOUBLE_EQ(group.m_Peak[0], 10);
}

TEST(MasterGroupSums, ALogItemOfTheGroupRecomputesIt)
{
    MasterGroupsFixture f;
    CMasterGroup& group = f.Add("M", 0, {"G1"});
    CMasterGroup& other = f.Add("N", 0, {"G1"});
    f.Trade(1, "A1", 10, 2.0);
    CLogMsg msg;
    msg.m_Acct = "A1";
    msg.m_RecordId = 1;
    msg.m_MasterGroupId = "M";
    // Nothing here calls RecalcMasterGroups, so the 20 in M can only come from storing this item.
    // N has the same members and would show 20 too if every group were summed.
    f.cache().StoreLogItem(msg);
    EXPECT_DOUBLE_EQ(group.m_sum[CMasterGroup::ExecExposure], 20);
    EXPECT_EQ(other.m_sum[CMasterGroup::ExecExposure], 0); // only the group named
}

TEST(MasterGroupSums, LoadedGroupsAreSummedBeforeTheWindowsHear)
{
    // Declared before the fixture, so it is destroyed after it; the data file below is written
    // under a relative name.
    TempCwd cwd;
    MasterGroupsFixture f;
    f.Trade(1, "A1", 10, 2.0);
    // The first line carries today's date, the second the group as numbered fields between tildes.
    // Field 2 is the limit of 100 behind the percentage checked last: 20 / 100 * 100 = 20.
    ASSERT_TRUE(DataFile::WriteLines("$JuxMasterGroups.dat", {"~" + GetTodayYmd(), "1=M~8=0~2=100~4=G1~"}));
    f.cache().m_fileOptions.masterGroups = true;
    // The trade is already in the cache, and loading alone must leave the sums filled.
    f.cache().LoadMasterGroups();
    const CMasterGroup& group = *f.cache().m_masterGroups.at("M");
    EXPECT_EQ(group.m_memberTotals.size(), 2);
    EXPECT_DOUBLE_EQ(group.m_sum[CMasterGroup::ExecExposure], 20);
    EXPECT_DOUBLE_EQ(group.m_pct[0], 20);
}
