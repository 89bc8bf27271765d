// The accounts against the simulated broker: the list in pages, what hangs off it
// (risk limits, margin tiers, commissions, interest rates, station lists), a local
// client waiting through a reload, and an account status change made on the server.
#include <gtest/gtest.h>

#include "common/SimBroker.h"
#include "common/TestWait.h"
#include "common/CoreTestUtil.h"
#include "protocol/accounts/AcctMsgs.h"
#include "protocol/accounts/RiskItem.h"
#include "protocol/admin/AcctMaintMsgs.h"
#include "protocol/admin/CommMsgs.h"
#include "protocol/admin/RiskListMsgs.h"

namespace {

// The number is padded with zeros to three digits, so 7 gives A007 and 249 gives A249. The tests
// look accounts up by these literal names.
QString SimAcctName(int i)
{
    return QStringLiteral("A%1").arg(i, 3, 10, QLatin1Char('0'));
}

struct AccountsSim : SimSession {
    TempCwd cwd;
    SimBroker broker;
    SocketPair client{901};

    // The members of this struct are destroyed before the base, so the client list must be emptied
    // while the socket pair still exists.
    ~AccountsSim() { g.m_localClients.clear(); } // before the client goes
    // The trader DEMO with the accounts A000, A001, ..., listed in pages.
    bool Start(int accounts, int page)
    {
        QStringList names;
        for (int i = 0; i < accounts; ++i)
            names << SimAcctName(i);
        // The && keeps the order: the login starts only once the broker has started with its
        // accounts and page size.
        return broker.Start("DEMO secret1 accounts=" + names.join(',').toLatin1() + "\n",
                            {"--quote-rate", "0", "--account-page", QString::number(page)}, false, true) &&
               StartLogin(broker, QStringLiteral("DEMO"), "secret1");
    }
    // One entry for each account reply sent to the client, holding its number of accounts.
    // Comparing the whole vector checks both how many replies went out and that none was partial.
    std::vector<int> Lists()
    {
        std::vector<int> sizes;
        for (const auto& m : client.Sent(MsgTypes::AcctRplyMsg))
            sizes.push_back(int(static_cast<CAcctRplyMsg&>(*m).m_items.size()));
        return sizes;
    }
};

} // namespace

TEST(AccountsSim, TheCacheHoldsTheAccountsThatTheServerLists)
{
    AccountsSim s;
    ASSERT_TRUE(s.Start(250, 100));
    // At 100 to a page, 250 accounts take three pages (100, 100, 50), yet completion must be
    // reported once.
    ASSERT_TRUE(WaitFor([&] { return s.host.accountListCompletes == 1; }, 15000)) << s.broker.sim.StdErr().constData();
    CBaseCache& cache = s.cache();
    EXPECT_TRUE(cache.IsAccountListComplete());
    ASSERT_EQ(cache.m_accounts.size(), 250u);
    EXPECT_TRUE(cache.IsKnownAccount(u"A000"));
    EXPECT_TRUE(cache.IsKnownAccount(u"A249"));
    EXPECT_EQ(cache.m_accountGroups.size(), 250u);

    // What hangs off the accounts follows.
    ASSERT_TRUE(WaitFor(
        [&] {
            return cache.m_riskItems.size() == 250 && cache.m_buyMarginTiers.size() == 250 &&
                   cache.m_commissions.size() == 2 && cache.m_serverInterestRates.size() == 12 &&
                   cache.m_stationLists.size() == 250;
        },
        10000))
        << cache.m_riskItems.size() << ' ' << cache.m_commissions.size();
    // A missing item reads as 0, so the expectation fails with a value and no null pointer is
    // followed.
    const auto risk = [&](const char* sym) {
        const CRiskItem* r = cache.FindRiskItem(u"A007", QString::fromLatin1(sym), 'E', false);
        return r ? r->m_QtyLmt : 0;
    };
    EXPECT_EQ(risk("SHOP.CA"), 1000);
    EXPECT_EQ(risk("IBM"), 10000);
    const CMarginTierItem* tier = cache.FindMarginTier('E', u"A007", 4.99, 'B');
    ASSERT_TRUE(tier);
    EXPECT_EQ(tier->m_Value1, 100);
    EXPECT_EQ(cache.FindMarginTier('E', u"A007", 5.00, 'S')->m_Value1, 25);
    EXPECT_DOUBLE_EQ(cache.FindCommission(u"STD")->m_Rate, 0.005);
    EXPECT_EQ(cache.m_stationLists[QStringLiteral("A100")], QStringList{"DEMO"});
}

TEST(AccountsSim, AClientWaitsThroughAReloadAndGetsTheWholeList)
{
    AccountsSim s;
    ASSERT_TRUE(s.Start(230, 100));
    ASSERT_TRUE(WaitFor([&] { return s.host.accountListCompletes == 1; }, 15000)) << s.broker.sim.StdErr().constData();
    s.AddClient(s.client);
    CAcctRqstMsg ask;
    ask.m_Station = "DEMO";
    ask.m_Flags = 1;
    s.HandleReceived(ask, s.client.raw);
    // The list is complete at this point, so the request is answered at once, with the 230
    // accounts of all three pages in one reply.
    EXPECT_EQ(s.Lists(), std::vector<int>{230});

    // The accounts are listed again: the client asks when the first page has come.
    s.host.onAccountListReset = [&] {
        // This runs inside the reset, while the list is being refilled. An answer given now would
        // appear in Lists() with fewer than 230 accounts.
        s.HandleReceived(ask, s.client.raw);
    };
    s.g.RequestAccounts(QString());
    ASSERT_TRUE(WaitFor([&] { return s.host.accountListCompletes == 2; }, 15000)) << s.broker.sim.StdErr().constData();
    // One reset belongs to the login's list and one to the reload.
    EXPECT_EQ(s.host.accountListResets, 2);
    EXPECT_EQ(s.Lists(), (std::vector<int>{230, 230}));
    // The reload replaces the accounts: adding to them would give 460 if repeated names were kept.
    EXPECT_EQ(s.cache().m_accounts.size(), 230u);
}

TEST(AccountsSim, AStatusChangeOnTheServerReachesTheCacheAndTheTrader)
{
    AccountsSim s;
    ASSERT_TRUE(s.Start(3, 100));
    ASSERT_TRUE(WaitFor([&] { return s.host.accountListCompletes == 1; }, 15000)) << s.broker.sim.StdErr().constData();
    CAcctMaintRqstMsg change;
    change.m_Action = 'C';
    change.m_Acct = "A001";
    change.m_AcctStatus = 2;
    change.m_Text = "Margin deficit";
    ASSERT_TRUE(s.g.SendToServer(change));
    // The poll follows the pointer without a test, which relies on A001 being listed before the
    // change is sent.
    ASSERT_TRUE(WaitFor([&] { return s.cache().FindAccount(u"A001")->m_AcctStatus == 2; }, 5000));
    ASSERT_EQ(s.host.notices.size(), 1u);
    EXPECT_EQ(s.host.notices[0].text, "Account: \tA001\nStatus:    \tClose/Cancel Only\nReason:  \tMargin deficit");
    // The change updates A001 in place and files no fourth account.
    EXPECT_EQ(s.cache().m_accounts.size(), 3u);
}
