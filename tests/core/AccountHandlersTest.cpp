// The account list page by page with local clients waiting for it, its reload, the
// account updates and their notices, and the administration replies.
#include <gtest/gtest.h>
#include <map>
#include <unistd.h>

#include "common/CoreTestUtil.h"
#include "core/cache/ItemInfo.h"
#include "protocol/MsgTestUtil.h"
#include "protocol/accounts/AcctMsgs.h"
#include "protocol/accounts/StationMsgs.h"
#include "protocol/admin/AcctMaintMsgs.h"
#include "protocol/admin/CommMsgs.h"
#include "protocol/admin/InterestRateMsgs.h"
#include "protocol/admin/RiskListMsgs.h"
#include "protocol/admin/TradePointMsgs.h"
#include "protocol/session/SessionMsgs.h"

namespace {

QString AcctName(int i)
{
    // Padding to three digits, as in A004, makes name order and number order agree up to A999, so
    // the last account of a page is also its highest name.
    return QStringLiteral("A%1").arg(i, 3, 10, QLatin1Char('0'));
}

// A data server link, two local clients and two windows around one handler. What a message may do
// depends on the link it arrives on, so the tests send the same kinds of message through server
// and through client and compare the effects.
struct Accounts : CoreFixture {
    SocketPair server;
    // The number is the thread id by which a reply finds its client; the station list test routes
    // one to 555.
    SocketPair client{555};
    SocketPair other{556};
    TestReceiver stationWindow{7, 110};
    TestReceiver plainWindow{8, 120};
    Accounts()
    {
        UseDataSocket(server);
        AddClient(client);
        AddClient(other);
        g.m_cmdInfo.m_strPid = "TRADER1";
        host.windows = {&stationWindow, &plainWindow};
    }
    // The base part with g is destroyed after the sockets of this struct, so the client list is
    // emptied while the sockets still exist.
    ~Accounts() { g.m_localClients.clear(); }
    void From(CBaseMsg& msg, CDataSocket* link) { HandleReceived(msg, link); }
    void Server(CBaseMsg& msg) { From(msg, server.raw); }
    // Accounts from..from+count-1 after last, in pages of recordCnt.
    void Page(const QString& last, int from, int count, int recordCnt = 100)
    {
        CAcctRplyMsg page;
        page.m_Station = "TRADER1";
        // Flag 1 marks a page of the account list, flag 2 the detail pass that follows it.
        page.m_Flags = 1;
        // An empty last account marks the first page and starts the list over; otherwise it names
        // the account after which this page continues.
        page.m_LastAcct = last;
        page.m_RecordCnt = recordCnt;
        for (int i = from; i < from + count; ++i)
            AddAccountItem(page, AcctName(i));
        Server(page);
    }
    // The answer to the detail pass, with the groups G0, G1 and G2 in turn: A004 gets G1, since 4
    // % 3 is 1. A count of 0 is a valid answer too and completes the pass.
    void Details(int count)
    {
        CAcctRplyMsg reply;
        reply.m_Flags = 2;
        for (int i = 0; i < count; ++i) {
            auto* g = new CAcctGroupIdItem;
            g->m_Acct = AcctName(i);
            g->m_BoGroupId = QStringLiteral("G%1").arg(i % 3);
            reply.m_groupItems.append(g);
        }
        Server(reply);
    }
    void Ask(SocketPair& who, const char* station = "TRADER1")
    {
        CAcctRqstMsg rqst;
        rqst.m_Station = station;
        rqst.m_Flags = 1;
        From(rqst, who.raw);
    }
    // The account lists a client has received: their sizes.
    std::vector<int> Lists(SocketPair& who)
    {
        // One number for each list received. An empty vector means the client was not answered at
        // all, which differs from a single 0 for an empty list.
        std::vector<int> sizes;
        for (const auto& m : who.Sent(MsgTypes::AcctRplyMsg))
            sizes.push_back(int(static_cast<CAcctRplyMsg&>(*m).m_items.size()));
        return sizes;
    }
    // What the data server has been sent of a type since the last look.
    std::vector<std::unique_ptr<CBaseMsg>> Requests(int type)
    {
        // Sent returns the messages of the type from the beginning each time, so the ones handed
        // out by earlier calls are skipped by count. If one was seen and a second has been sent
        // since, just the second is returned. Some tests call this and drop the result to forget
        // what went out before.
        std::vector<std::unique_ptr<CBaseMsg>> all = server.Sent(type), fresh;
        size_t& seen = m_seen[type];
        for (size_t i = seen; i < all.size(); ++i)
            fresh.push_back(std::move(all[i]));
        seen = all.size();
        return fresh;
    }
    // How many messages of each type were already handed out; a type not asked for yet starts at
    // 0.
    std::map<int, size_t> m_seen;
};

} // namespace

// A page with as many accounts as its record count leads to a request for the next one, and a
// shorter page ends the list. The waiting clients are served at that point, while the host hears
// of completion only after the detail pass, which also sets off the requests for everything that
// depends on the accounts.
TEST(AccountHandlers, PagesLoadAndWaitingClientsGetTheWholeList)
{
    Accounts a;
    a.Page("", 0, 100);
    EXPECT_EQ(a.cache().m_accounts.size(), 100u);
    EXPECT_FALSE(a.cache().IsAccountListComplete());
    auto rqsts = a.Requests(MsgTypes::AcctRqstMsg);
    ASSERT_EQ(rqsts.size(), 1u);
    // The next request continues after the last account received. A wrong name here would repeat
    // or skip accounts.
    EXPECT_EQ(static_cast<CAcctRqstMsg&>(*rqsts[0]).m_LastAcct, "A099");

    // Two clients ask while the list loads; one for another station is ignored.
    a.Ask(a.client);
    a.Ask(a.client);
    a.Ask(a.other, "SOMEONE");
    // A client that asks twice is remembered once and so gets one list, not two.
    EXPECT_EQ(a.cache().m_accountWaiters.size(), 1);
    a.Page("A099", 100, 100);
    rqsts = a.Requests(MsgTypes::AcctRqstMsg);
    ASSERT_EQ(rqsts.size(), 1u);
    EXPECT_EQ(static_cast<CAcctRqstMsg&>(*rqsts[0]).m_LastAcct, "A199");
    // 200 accounts are loaded by now, but a partial list is not sent.
    EXPECT_TRUE(a.Lists(a.client).empty());

    // 50 accounts with a record count of 100 end the list at 250.
    a.Page("A199", 200, 50);
    EXPECT_TRUE(a.cache().IsAccountListComplete());
    EXPECT_EQ(a.Lists(a.client), std::vector<int>{250});
    EXPECT_TRUE(a.Lists(a.other).empty());
    rqsts = a.Requests(MsgTypes::AcctRqstMsg);
    ASSERT_EQ(rqsts.size(), 1u); // the detail pass
    EXPECT_EQ(static_cast<CAcctRqstMsg&>(*rqsts[0]).m_Flags, 2);
    EXPECT_EQ(a.host.accountListCompletes, 0);

    a.Details(250);
    EXPECT_EQ(a.host.accountListCompletes, 1);
    EXPECT_EQ(a.cache().m_accountGroups[QStringLiteral("A004")], "G1");
    EXPECT_TRUE(a.cache().m_accountWaiters.isEmpty());
    // What hangs off the accounts is asked for.
    EXPECT_EQ(a.Requests(MsgTypes::RiskListRqstMsg).size(), 1u);
    EXPECT_EQ(a.Requests(MsgTypes::MarginTierRqstMsg).size(), 1u);
    EXPECT_EQ(a.Requests(MsgTypes::CommListRqstMsg).size(), 1u);
    EXPECT_EQ(a.Requests(MsgTypes::InterestRateRqstMsg).size(), 1u);
    // Station lists are asked for account by account, 250 in all. Order and trade lists are not:
    // 250 accounts take 5 and 4 requests.
    EXPECT_EQ(a.Requests(MsgTypes::StationListRqstMsg).size(), 250u);
    EXPECT_EQ(a.Requests(MsgTypes::OrderListRqstMsg).size(), 5u);
    EXPECT_EQ(a.Requests(MsgTypes::TradeListRqstMsg).size(), 4u);
    EXPECT_FALSE(a.Requests(MsgTypes::RegisterMsg).empty());

    // Complete: a client is answered at once.
    a.Ask(a.other);
    EXPECT_EQ(a.Lists(a.other), std::vector<int>{250});
}

// The requests that follow the account list go out as the server expects them: no
// requester on the destination, interest rate and commission lists, and a station list
// with a plain (uncompressed) body.
TEST(AccountHandlers, RequestsAfterTheAccountListAreExact)
{
    // The frames are compared byte for byte and in the order they were sent, so a new field, a
    // changed default or a different order of requests shows up here.
    Accounts a;
    a.g.m_stationType = 'M';
    // Host name and address are written into the frames, so they are fixed to keep the expected
    // text the same on every machine.
    a.server.raw->m_localHostName = "ws1";
    a.server.raw->m_localIp = "10.0.0.5";
    // One account is a short page and ends the list at once, which leaves a single station list
    // request, for A000.
    a.Page("", 0, 1);
    a.Details(1);
    QByteArray seen;
    // Other frames also go out on this link; the four types picked here keep their order among
    // themselves.
    for (const QByteArray& f : a.server.Frames()) {
        for (const char* type : {"~2=0094~", "~2=0148~", "~2=0132~", "~2=0030~"})
            if (f.contains(type)) seen += f + '\n';
    }
    // Only the station list names a requester (this thread).
    const QByteArray from = "4=ws1~5=10.0.0.5~";
    const QByteArray expected =
        MsgTest::TextFrame(MsgTypes::PropDestListRqstMsg, "34=TRADER1~", from + "690=1~12=1~") + '\n' +
        MsgTest::TextFrame(MsgTypes::InterestRateRqstMsg, "", "3=-INTEREST-RATE-~" + from + "690=1~12=1~") + '\n' +
        MsgTest::TextFrame(MsgTypes::CommListRqstMsg, "34=TRADER1~", "3=TRADER1-S~" + from + "690=1~12=1~") + '\n' +
        MsgTest::TextFrame(MsgTypes::StationListRqstMsg, "54=A000~350=1~351=1~352=0~353=0~582=0~",
                           "3=-ALLSTATIONS-~" + from + "7=" + QByteArray::number(qint32(gettid())) +
                               "~492=502~690=1~12=1~") +
        '\n';
    EXPECT_EQ(seen.toStdString(), expected.toStdString());
}

// A first page after a complete list drops the old accounts and makes the list incomplete again.
// Clients are then treated as during the first load, and both the reset and the completion are
// reported to the host a second time.
TEST(AccountHandlers, AReloadServesNobodyUntilItIsComplete)
{
    Accounts a;
    a.Page("", 0, 100);
    a.Page("A099", 100, 20);
    a.Details(120);
    ASSERT_TRUE(a.cache().IsAccountListComplete());
    // Forgets the requests of the first load.
    a.Requests(MsgTypes::AcctRqstMsg);

    // The server lists the accounts again: a client that asks meanwhile waits for
    // the new list instead of getting the first page of it.
    a.Page("", 0, 100);
    // The first load counted as a reset too, so this is the second.
    EXPECT_EQ(a.host.accountListResets, 2);
    EXPECT_FALSE(a.cache().IsAccountListComplete());
    // 100, not 120: the accounts of the old list are gone as soon as the new first page is in.
    EXPECT_EQ(a.cache().m_accounts.size(), 100u);
    a.Ask(a.client);
    EXPECT_TRUE(a.Lists(a.client).empty());
    a.Page("A099", 100, 30);
    EXPECT_EQ(a.Lists(a.client), std::vector<int>{130});
    a.Details(130);
    EXPECT_EQ(a.host.accountListCompletes, 2);
}

// When the number of accounts is a multiple of the page size, the last full page looks like any
// other, and it takes an empty page to end the list.
TEST(AccountHandlers, ListEndsOnAnEmptyPage)
{
    Accounts a;
    a.Page("", 0, 100);
    a.Page("A099", 100, 100);
    EXPECT_FALSE(a.cache().IsAccountListComplete());
    a.Page("A199", 0, 0);
    EXPECT_TRUE(a.cache().IsAccountListComplete());
    EXPECT_EQ(a.cache().m_accounts.size(), 200u);
    // A server that leaves the page size out does not loop over the first page.
    Accounts b;
    // With no accounts and a record count of 0 a test for fewer accounts than the count would read
    // 0 < 0 and fail, so an empty page has to end the list by itself.
    b.Page("", 0, 0, 0);
    EXPECT_TRUE(b.cache().IsAccountListComplete());
}

TEST(AccountHandlers, AccountListsComeFromTheDataServerOnly)
{
    Accounts a;
    CAcctRplyMsg forged;
    forged.m_RecordCnt = 100;
    AddAccountItem(forged, "EVIL");
    // The message is a full page in form; what rules it out is the client's link.
    a.From(forged, a.client.raw);
    EXPECT_FALSE(a.cache().IsKnownAccount(u"EVIL"));
    // Before the login has completed a client is neither answered nor remembered.
    a.g.m_loginState = 0;
    a.Ask(a.client);
    EXPECT_TRUE(a.cache().m_accountWaiters.isEmpty());
}

// A notice needs a status that differs from the one in the cache, so the second update of A000 to
// 2 shows none. Forwarding to clients and windows does not depend on that, and neither does taking
// over the other settings of a known account.
TEST(AccountHandlers, StatusChangesAreShownOnce)
{
    Accounts a;
    a.Page("", 0, 2);
    a.host.settings["General/AcctStatusSound"] = 1;
    a.host.settings["General/AcctStatusBeep"] = 1;
    const auto update = [&](const char* acct, int status) {
        CAcctMaintRqstMsg u;
        // Account updates, risk updates and maintenance requests share this class, so the type has
        // to be set by hand to reach the right handling.
        u.m_type = MsgTypes::AcctUpdateMsg;
        u.m_Action = 'C';
        u.m_Acct = acct;
        u.m_AcctStatus = status;
        u.m_Text = "Margin call";
        u.m_CommName = "NEWSCHED";
        a.Server(u);
    };
    update("A000", 2);
    update("A000", 2);
    ASSERT_EQ(a.host.notices.size(), 1u);
    EXPECT_EQ(a.host.notices[0].text, "Account: \tA000\nStatus:    \tClose/Cancel Only\nReason:  \tMargin call");
    EXPECT_EQ(a.host.notices[0].title, "Account Status Change");
    // Both belong to the one notice; the repeated status adds none.
    EXPECT_EQ(a.host.beeps, 2); // the beep, and the sound without a file
    EXPECT_EQ(a.cache().FindAccount(u"A000")->m_CommName, "NEWSCHED");
    // Both updates reach the clients and the windows.
    EXPECT_EQ(a.client.Sent(MsgTypes::AcctUpdateMsg).size(), 2u);
    EXPECT_EQ(a.plainWindow.messages.size(), 2u);

    update("A001", 5);
    ASSERT_EQ(a.host.notices.size(), 2u);
    EXPECT_TRUE(a.host.notices[1].text.contains("Status:    \tEnabled"));
    update("A001", 1);
    EXPECT_TRUE(a.host.notices[2].text.contains("Status:    \tDisabled"));
    // With the box switched off the change from 1 to 0 gives no notice, but the update is still
    // passed on to the clients.
    a.host.settings["OES-Misc/AcctStatusBox"] = 0;
    update("A001", 0);
    EXPECT_EQ(a.host.notices.size(), 3u);

    // An unknown account: nobody hears of it.
    update("NOPE", 2);
    EXPECT_EQ(a.host.notices.size(), 3u);
    // Two updates for A000 and three for A001 make five; the one for the unknown account is not
    // among them.
    EXPECT_EQ(a.client.Sent(MsgTypes::AcctUpdateMsg).size(), 5u);
}

// Commission schedules are keyed by name and the later item wins, so two STD items leave one
// schedule at 0.02. A list for another station, or one that comes over a client's link, does not
// touch them.
TEST(AdminHandlers, CommissionsAndInterestRates)
{
    Accounts a;
    CCommListRplyMsg comm;
    comm.m_Station = "TRADER1";
    for (double rate : {0.01, 0.02}) {
        CCommItem* item = comm.m_items.AddNew();
        item->m_CommName = "STD";
        item->m_Rate = rate;
    }
    a.Server(comm);
    ASSERT_EQ(a.cache().m_commissions.size(), 1u);
    EXPECT_DOUBLE_EQ(a.cache().FindCommission(u"STD")->m_Rate, 0.02);
    comm.m_Station = "OTHER";
    comm.m_items.Clear();
    a.Server(comm);
    EXPECT_EQ(a.cache().m_commissions.size(), 1u);
    comm.m_Station = "TRADER1";
    a.From(comm, a.client.raw); // not the data server
    EXPECT_EQ(a.cache().m_commissions.size(), 1u);

    // With the setting at 0 the server's rates go into their own map and fill only the months that
    // have no rate yet: 202701 stays at 0.01 and 202702 becomes 0.06. With the setting at 1 the
    // server's 0.05 replaces the 0.01.
    a.host.settings["General/ServerIntRates"] = 0;
    a.cache().m_interestRates[QStringLiteral("202701")] = 0.01;
    CInterestRateRplyMsg rates;
    for (const auto& [month, rate] : {std::pair{"202701", 0.05}, std::pair{"202702", 0.06}}) {
        CInterestRateItem* item = rates.m_items.AddNew();
        item->m_Date = month;
        item->m_Rate = rate;
    }
    a.Server(rates);
    EXPECT_DOUBLE_EQ(a.cache().m_serverInterestRates[QStringLiteral("202701")], 0.05);
    EXPECT_DOUBLE_EQ(a.cache().m_interestRates[QStringLiteral("202701")], 0.01);
    EXPECT_DOUBLE_EQ(a.cache().m_interestRates[QStringLiteral("202702")], 0.06);
    a.host.settings["General/ServerIntRates"] = 1;
    a.Server(rates);
    EXPECT_DOUBLE_EQ(a.cache().m_interestRates[QStringLiteral("202701")], 0.05);

    // Drops the requests sent so far, so that the counts below belong to the maintenance replies.
    a.Requests(MsgTypes::InterestRateRqstMsg);
    CInterestRateMaintRplyMsg maint;
    a.Server(maint);
    EXPECT_EQ(a.Requests(MsgTypes::InterestRateRqstMsg).size(), 1u);
    EXPECT_TRUE(a.host.boxes.isEmpty());
    // The rates are asked for again whether the change was accepted or not; the rejection adds the
    // message box.
    maint.m_Result = -1;
    a.Server(maint);
    EXPECT_EQ(a.Requests(MsgTypes::InterestRateRqstMsg).size(), 1u);
    EXPECT_EQ(a.host.boxes, QStringList{"Interest rate maintenance request rejected."});
}

TEST(AdminHandlers, TradePointRefusals)
{
    struct Case {
        int result;
        char action;
        const char* text; // empty: none shown
    } cases[] = {{0, 'A', ""},
                 {3, 'X', "Unable to delete all trade point(s)."},
                 {1, 'A', "Unable to add trade point(s)."},
                 {1, 'C', "Unable to edit trade point(s)."},
                 {1, 'D', "Unable to delete trade point(s)."},
                 {2, 'Q', "Unable to ??? trade point(s)."}};
    for (const Case& c : cases) {
        // A new fixture for each case, so the boxes hold this reply's text alone.
        Accounts a;
        CEpMaintRplyMsg reply;
        reply.m_Result = c.result;
        reply.m_Action = c.action;
        a.Server(reply);
        // Joined, no box at all compares equal to the empty text of the first case, and an extra
        // box would make the text differ.
        EXPECT_EQ(a.host.boxes.join(""), c.text) << c.result << c.action;
    }
}

TEST(AdminHandlers, RiskAndTierRepliesAndRiskUpdates)
{
    Accounts a;
    a.Page("", 0, 2);
    // Two replies with one entry each add up to two entries; the second does not replace the
    // first.
    for (int i = 0; i < 2; ++i) {
        CRiskListRplyMsg reply;
        CRiskItem* r = reply.m_items.AddNew();
        r->m_Acct = "A000";
        r->m_Product = i ? "*" : "IBM";
        r->m_Type = 'E';
        a.Server(reply);
    }
    EXPECT_EQ(a.cache().m_riskItems[QStringLiteral("A000")].size(), 2u);

    CMarginTierRplyMsg tiers;
    // B goes to the buy tiers. S goes to the sell tiers and so does the unknown side X, which
    // makes one and two.
    for (char side : {'B', 'S', 'X'}) {
        CMarginTierItem* t = tiers.m_items.AddNew();
        t->m_Acct = "A001";
        t->m_Side = side;
        t->m_Instrument = 'E';
    }
    a.Server(tiers);
    EXPECT_EQ(a.cache().m_buyMarginTiers[QStringLiteral("A001")].size(), 1u);
    EXPECT_EQ(a.cache().m_sellMarginTiers[QStringLiteral("A001")].size(), 2u);

    CAcctMaintRqstMsg update;
    update.m_type = MsgTypes::RiskUpdateMsg;
    update.m_Acct = "A000";
    CRiskItem* r = update.m_riskItems.AddNew();
    r->m_Acct = "A000";
    r->m_Product = "IBM";
    r->m_Type = 'E';
    r->m_QtyLmt = 42;
    a.Server(update);
    // The IBM entry at index 0 is changed in place and the wildcard behind it stays.
    EXPECT_EQ(a.cache().m_riskItems[QStringLiteral("A000")][0]->m_QtyLmt, 42);
    update.m_Acct = "UNKNOWN";
    a.Server(update);
    // count looks without inserting; operator[] would itself create the list that must not be
    // there.
    EXPECT_EQ(a.cache().m_riskItems.count(u"UNKNOWN"), 0u);
    // Not passed on.
    EXPECT_TRUE(a.client.Sent(MsgTypes::RiskUpdateMsg).empty());
    // A risk update is the data server's only.
    update.m_Acct = "A001";
    a.From(update, a.client.raw);
    EXPECT_EQ(a.cache().m_riskItems.count(u"A001"), 0u);
}

// A reply without a destination fills the cache for its account, and the first one stays: S9 does
// not replace S1 and S2. A reply with a destination thread belongs to the client that asked and is
// passed on without being cached.
TEST(AdminHandlers, StationListsAreKeptOnceAndGoToClientsWithoutPasswords)
{
    Accounts a;
    const auto reply = [](const char* acct, std::initializer_list<const char*> stations) {
        auto r = std::make_unique<CStationListRplyMsg>();
        r->m_Acct = acct;
        for (const char* s : stations) {
            auto* item = new CStationItem;
            item->m_Station = s;
            item->m_Password = "stationpw";
            item->m_EqpPassword = "feedpw";
            r->m_items.append(item);
        }
        return r;
    };
    auto first = reply("A1", {"S1", "", "S2"});
    a.Server(*first);
    // The entry with an empty station name is left out.
    EXPECT_EQ(a.cache().m_stationLists[QStringLiteral("A1")], (QStringList{"S1", "S2"}));
    auto second = reply("A1", {"S9"});
    a.Server(*second);
    EXPECT_EQ(a.cache().m_stationLists[QStringLiteral("A1")], (QStringList{"S1", "S2"}));
    EXPECT_EQ(a.cache().CountStations(), 2);

    // A client's own request is answered to it alone, without the passwords.
    auto routed = reply("B1", {"S3"});
    routed->m_DestThreadId = 555;
    a.Server(*routed);
    EXPECT_EQ(a.cache().m_stationLists.count(u"B1"), 0u);
    a.client.Frames();
    // One frame in all: the two replies without a destination were not sent to the clients.
    ASSERT_EQ(a.client.frames.size(), 1);
    EXPECT_FALSE(a.client.frames[0].contains("stationpw"));
    EXPECT_FALSE(a.client.frames[0].contains("feedpw"));
    EXPECT_TRUE(a.client.frames[0].contains("S3"));
    EXPECT_TRUE(a.other.Frames().isEmpty());
}

// An update for another station is merely shown to the station window. One for this station also
// changes its rights and features, and only when it comes from the data server.
TEST(AdminHandlers, StationUpdates)
{
    Accounts a;
    CStationMaintRqstMsg update;
    update.m_type = MsgTypes::StationUpdateMsg;
    update.m_Station = "SOMEONE";
    update.m_AllowAcctMaint = true;
    update.m_Features = 0x40;
    a.Server(update);
    EXPECT_FALSE(a.handler().AllowsAcctMaint());
    EXPECT_EQ(a.g.m_stationCfg.m_features[0], 0u);
    ASSERT_EQ(a.stationWindow.messages.size(), 1u);
    EXPECT_EQ(a.stationWindow.messages[0].type, MsgTypes::StationUpdateMsg);
    EXPECT_TRUE(a.plainWindow.messages.empty());

    update.m_Station = "TRADER1";
    a.Server(update);
    EXPECT_TRUE(a.handler().AllowsAcctMaint());
    EXPECT_EQ(a.g.m_stationCfg.m_features[0], 0x40u);
    EXPECT_EQ(a.stationWindow.messages.size(), 2u);
    // From a local client it is dropped.
    update.m_AllowAcctMaint = false;
    a.From(update, a.client.raw);
    // The dropped update would have withdrawn the right, so it must still be there.
    EXPECT_TRUE(a.handler().AllowsAcctMaint());
}

TEST(AdminHandlers, StationConfigGoesToClientsWithoutPasswords)
{
    Accounts a;
    a.client.raw->m_state = SocketStates::Ok;
    CStationConfigMsg cfg;
    cfg.m_Station = "TRADER1";
    cfg.m_EqpPassword = "feedpw";
    cfg.m_SymbolLimit = 300;
    cfg.m_items.append(new CStationConfigItem("Acct", "A1"));
    cfg.m_items.append(new CStationConfigItem("EqpPassword", "hiddenpw"));
    // The broadcast is called directly, without a received message. The password stands both in
    // its own field and among the items, and the client's copy must have neither, while settings
    // such as the symbol limit get through.
    a.handler().BroadcastStationConfig(cfg);
    auto sent = a.client.Sent(MsgTypes::StationConfigMsg);
    ASSERT_EQ(sent.size(), 1u);
    auto& got = static_cast<CStationConfigMsg&>(*sent[0]);
    EXPECT_TRUE(got.m_EqpPassword.isEmpty());
    EXPECT_EQ(got.m_SymbolLimit, 300);
    ASSERT_EQ(got.m_items.size(), 1);
    EXPECT_EQ(got.m_items[0]->m_Key, "Acct");
    // The window gets the configuration as well, not just the clients.
    EXPECT_EQ(a.plainWindow.messages.size(), 1u);
}

// Once the detail pass is answered, three registrations go out in this order: the accounts, the
// station, the groups. A positions-only session sends the same three but leaves order updates out
// of the first.
TEST(AccountHandlers, RegistrationsOfTheAccountsTheirGroupsAndAPositionsOnlySession)
{
    for (bool positionsOnly : {false, true}) {
        Accounts a;
        a.g.m_positionsOnly = positionsOnly;
        CAcctRplyMsg page;
        page.m_Station = "TRADER1";
        page.m_Flags = 1;
        page.m_RecordCnt = 100;
        // A4 is not flagged, so its group OTHER is not registered, and A3 is flagged but has no
        // group name. GRP appears twice and is registered once. ALPHA comes last here and first in
        // the registration, since the groups go out in name order.
        const struct {
            const char* acct;
            qint32 flags;
            const char* group;
        } accounts[] = {{"A1", 0x8000, "GRP"}, {"A2", 0x8000, "GRP"}, {"A3", 0x8000, ""}, {"A4", 0, "OTHER"},
                        {"A5", 0x8000, "ALPHA"}};
        for (const auto& acct : accounts) {
            CAcctItem& item = AddAccountItem(page, acct.acct);
            item.m_Flags = acct.flags;
            item.m_GroupId = acct.group;
        }
        a.Server(page);
        // No groups come with the details, but the answer is needed: the registrations wait for
        // it.
        a.Details(0);
        QList<QStringList> keys;
        QList<QList<int>> types;
        for (const auto& m : a.Requests(MsgTypes::RegisterMsg)) {
            const auto& r = static_cast<CRegisterMsg&>(*m);
            keys << r.m_RegisterObject;
            types << r.m_RegisterMsgType;
        }
        ASSERT_EQ(keys.size(), 3) << positionsOnly;
        EXPECT_EQ(keys[0], (QStringList{"A1", "A2", "A3", "A4", "A5"}));
        EXPECT_EQ(types[0].contains(MsgTypes::OrderUpdateMsg), !positionsOnly);
        EXPECT_TRUE(types[0].contains(MsgTypes::PositionMsg));
        EXPECT_EQ(keys[1], QStringList{"TRADER1"});
        // Each flagged group once, with a name.
        EXPECT_EQ(keys[2], (QStringList{"ALPHA-B", "GRP-B"}));
        EXPECT_EQ(types[2], QList<int>{MsgTypes::PositionMsg});
    }
}

// Every account of a page gets its aggregate at once, before any position of it arrives;
// a new list starts them over.
TEST(AccountHandlers, EachAccountGetsItsAggregate)
{
    Accounts a;
    // Three of three accounts make a full page, so the list goes on and the next page adds two for
    // five.
    a.Page("", 0, 3, 3);
    a.Page(AcctName(2), 3, 2, 3);
    ASSERT_EQ(a.cache().m_accountTotals.size(), 5u);
    for (int i = 0; i < 5; ++i) {
        const auto it = a.cache().m_accountTotals.find(AcctName(i));
        ASSERT_NE(it, a.cache().m_accountTotals.end()) << i;
        EXPECT_TRUE(it->second->m_accountAggregate);
        // The aggregate points at the cache's own account record, not at a copy or at the item of
        // the page.
        EXPECT_EQ(it->second->m_acct, a.cache().m_accounts.at(AcctName(i)).get());
        EXPECT_TRUE(it->second->m_positions.empty());
    }
    // An empty last account starts a new list. The five old aggregates go with their accounts;
    // left in place, they would point at records that are no longer in the list.
    a.Page("", 7, 1, 100);
    ASSERT_EQ(a.cache().m_accountTotals.size(), 1u);
    EXPECT_EQ(a.cache().m_accountTotals.begin()->first, AcctName(7));
}
