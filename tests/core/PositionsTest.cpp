// Positions in the cache: where they are filed, the list block by block and the updates,
// the snapshots of local clients, the totals, flattening, default accounts, the
// algorithmic strategies' defaults and the automatic hedges, and the spread legs.
#include <QFile>
#include <functional>
#include <limits>
#include <gtest/gtest.h>

#include "common/CoreTestUtil.h"
#include "common/TestHooks.h"
#include "core/cache/AlgoStrat.h"
#include "core/cache/ItemInfo.h"
#include "core/cache/PosRow.h"
#include "core/cache/RecordForm.h"
#include "core/cache/PositionItemEx.h"
#include "core/orders/OrderChecker.h"
#include "platform/IniFile.h"
#include "protocol/accounts/AcctMsgs.h"
#include "protocol/accounts/PositionMsgs.h"
#include "protocol/orders/OrderUpdateMsgs.h"
#include "protocol/orders/TradeUpdateMsgs.h"
#include "protocol/texts/DateTexts.h"

namespace {

// Gives the tests a core with one data socket and three accounts, plus short ways to play the
// server's messages. Single delivers a message, Update and Page build on it, and LoadList runs a
// whole position list through Page. The accounts have to exist first, because a position for an
// account the cache does not hold is refused.
struct Positions : CoreFixture {
    SocketPair server;
    TempCwd cwd;
    Positions()
    {
        UseDataSocket(server);
        // The position requests this station sends carry this id as their station, and a local
        // client naming it is asking for this station's own positions.
        g.m_cmdInfo.m_strPid = "TRADER1";
        for (const char* acct : {"ACC1", "ACC2", "ACC3"})
            AddAccount(acct);
    }
    // Returns the cache's own record, so a test can change its currency or instrument in place
    // afterwards. An account with a group also has its positions summed in that group's aggregate,
    // which StorePosition hands back.
    CAcctItem* AddAccount(const QString& acct, const QString& group = QString())
    {
        CAcctItem* raw = &AddAccountTo(cache(), acct);
        if (!group.isEmpty()) cache().m_accountGroups[acct] = group;
        return raw;
    }
    // With no link given, the message arrives on the data server's socket. Passing a client's raw
    // socket plays a local client instead, and the handlers treat the two differently: a position
    // update from a client is not applied.
    void Single(CBaseMsg& msg, CDataSocket* link = nullptr) { HandleReceived(msg, link ? link : g.m_pDataSocket); }
    // The net quantity is opening plus bought minus sold, so 100, 50 and 20 make 130. The record
    // id matters to the tests that page the list or send updates while it loads; the others leave
    // it at 0.
    static CPositionItem Item(const char* acct, const char* sym, int opening, int bot = 0, int sld = 0,
                              char instrument = 'E', qint32 recordId = 0)
    {
        CPositionItem p;
        FillPosition(p, acct, sym, opening, bot, sld, instrument);
        p.m_RecordId = recordId;
        return p;
    }
    // Plays the server's streamed update of one position. The instrument is set again after ToMsg,
    // so the message carries the caller's letter whatever the conversion filled in.
    void Update(const char* acct, const char* sym, int opening, int bot = 0, int sld = 0, char instrument = 'E',
                qint32 recordId = 0)
    {
        CPositionMsg m;
        CPositionItemEx::ToMsg(Item(acct, sym, opening, bot, sld, instrument, recordId), m);
        m.m_Instrument = instrument;
        Single(m);
    }
    // The number asked for decides what the block means. A block with as many items as asked is
    // full and makes the cache request the next one; a shorter or empty one ends the list. With
    // the default of 1000, the handful of items a test passes is the last block.
    void Page(std::initializer_list<CPositionItem> items, int asked = 1000)
    {
        CPositionRplyMsg reply;
        reply.m_RqstRecordCnt = asked;
        for (const CPositionItem& i : items)
            reply.m_items.append(new CPositionItem(i));
        Single(reply);
    }
    // Sent gives the messages since the socket was opened, not just those since the last look, so
    // this count grows through a test.
    int PositionRequests() { return int(server.Sent(MsgTypes::PositionRqstMsg).size()); }
    // The key is the bare symbol for a share, CBaseCache::QuoteKey's result for an option, or a
    // pair such as USD/GBP. The underlying decides which hedge aggregate a position joins: an
    // option of ACC1 whose record names IBM goes to IBM-ACC1. The cache owns the record, and the
    // returned pointer lets a test move its prices later.
    CQuoteInfo* Quote(const QString& key, double last, const QString& underlying = QString())
    {
        auto q = std::make_unique<CQuoteInfo>();
        q->m_Symbol = key;
        q->m_LastPrice = last;
        q->m_Underlying = underlying;
        return cache().AddQuoteInfo(key, std::move(q));
    }
    // Hedge orders go in round lots, and IBM trades at 100.
    void HedgeIbmInRoundLots()
    {
        host.settings["OES-Misc/AhRoundLots"] = 1;
        Quote(QStringLiteral("IBM"), 100, QStringLiteral("IBM"));
        g.m_stationCfg.m_features[0] |= 0x800000; // the station offers automatic hedges
    }
    // The position list loaded and complete.
    void LoadList(std::initializer_list<CPositionItem> items)
    {
        // The request comes first so that the block answers a list in progress. After this call
        // the list counts as complete, and later updates are taken whatever their record id.
        cache().RequestPositionList(0);
        Page(items);
        // A failed ASSERT leaves only this helper, so the calling test runs on with an incomplete
        // list and may then fail further down.
        ASSERT_TRUE(cache().Lists().m_positionListComplete);
    }
};

} // namespace

TEST(PositionCache, OneRecordPerAccountSymbolAndInstrument)
{
    Positions t;
    t.LoadList({});
    // Three updates leave two records. The second replaces the quantities of the first, 100 + 50 -
    // 20 = 130, instead of adding to them, while the third differs in instrument and so gets a
    // record of its own.
    t.Update("ACC1", "IBM", 100, 50);
    t.Update("ACC1", "IBM", 100, 50, 20);
    t.Update("ACC1", "IBM", 0, 3, 0, 'O');
    ASSERT_EQ(t.cache().CountPositions(), 2);
    EXPECT_EQ(t.cache().GetPositionQty(QStringLiteral("ACC1"), QStringLiteral("IBM"), 'E', false), 130);
    EXPECT_EQ(t.cache().GetPositionQty(QStringLiteral("ACC1"), QStringLiteral("IBM"), 'O', false), 3);

    // Refused: no symbol, no account, an account the cache does not hold.
    t.Update("ACC1", "", 10);
    t.Update("", "MSFT", 10);
    t.Update("NOPE", "MSFT", 10);
    EXPECT_EQ(t.cache().CountPositions(), 2);
    // A refused update must not leave an empty aggregate behind for the unknown account.
    EXPECT_EQ(t.cache().m_accountTotals.count(QStringLiteral("NOPE")), 0u);
}

TEST(PositionCache, RepeatedPositionUpdatesTheHeldRecordInAccountAndGroup)
{
    Positions t;
    t.AddAccount("G1A", "GRP");
    // Starts as true so that the check after the first StorePosition proves the call itself wrote
    // false.
    bool deleted = true;
    auto first = std::make_shared<CPositionItemEx>(Positions::Item("G1A", "IBM", 100));
    // The record goes straight to StorePosition and not through a message, so its net quantity is
    // worked out by hand here.
    first->RecalcTotals();
    CItemInfo* group = t.cache().StorePosition(first, nullptr, deleted);
    ASSERT_TRUE(group);
    EXPECT_FALSE(deleted);
    EXPECT_EQ(group->m_key1, QStringLiteral("GRP"));

    auto again = std::make_shared<CPositionItemEx>(Positions::Item("G1A", "IBM", 100, 40));
    again->RecalcTotals();
    // Watches the second record without owning it. The shared pointer is then moved into
    // StorePosition, so if the cache kept the record anywhere, the weak pointer would still be
    // alive after the call.
    std::weak_ptr<CPositionItemEx> gone = again;
    EXPECT_EQ(t.cache().StorePosition(std::move(again), nullptr, deleted), group);
    // True says the passed record was given up because one with the same account, symbol and
    // instrument was held. Its values went into the held record, which now stands at 100 + 40 =
    // 140, so pointers taken to the first record stay good.
    EXPECT_TRUE(deleted);
    EXPECT_TRUE(gone.expired()); // the new record is freed
    ASSERT_EQ(group->m_positions.size(), 1u);
    EXPECT_EQ(group->m_positions[0].get(), first.get()); // one record in both aggregates
    EXPECT_EQ(first->m_position, 140);
    // The name given here is a group, not an account. A name without an aggregate sums to 0 and is
    // no error.
    EXPECT_EQ(t.cache().SumPositionQty(QStringLiteral("GRP"), QStringLiteral("IBM"), 'E', false), 140);
    EXPECT_EQ(t.cache().SumPositionQty(QStringLiteral("NOGROUP"), QStringLiteral("IBM"), 'E', false), 0);
}

TEST(PositionCache, OptionWaitsForItsQuoteThenJoinsItsHedgeAggregate)
{
    Positions t;
    t.LoadList({Positions::Item("ACC1", "IBM  261218C00150000", 5, 0, 0, 'O'), Positions::Item("ACC1", "IBM", 100)});
    // Neither symbol has a quote record yet, so the underlying is unknown and both positions wait.
    // The waiting list is keyed by symbol, a dash and the instrument letter.
    EXPECT_EQ(t.cache().m_waitingPositions.size(), 2u);
    ASSERT_EQ(t.cache().m_waitingPositions.count(QStringLiteral("IBM  261218C00150000-O")), 1u);

    CQuoteInfo* option = t.Quote(CBaseCache::QuoteKey(u"IBM  261218C00150000", u'O'), 2.5, QStringLiteral("IBM"));
    option->m_delta = 0.4; // its model's
    // Files the positions whose quote record has come and leaves the rest waiting. The first
    // position to arrive creates the aggregate and announces it to the host; the share that
    // follows joins the same one without a second announcement.
    t.cache().FileWaitingPositions();
    EXPECT_EQ(t.cache().m_waitingPositions.size(), 1u); // the equity's quote is still missing
    ASSERT_EQ(t.cache().m_hedgeTotals.count(QStringLiteral("IBM-ACC1")), 1u);
    EXPECT_EQ(t.host.aggregatesMade, QStringList{QStringLiteral("IBM-ACC1")});

    t.Quote(QStringLiteral("IBM"), 150, QStringLiteral("IBM"));
    t.cache().FileWaitingPositions();
    EXPECT_TRUE(t.cache().m_waitingPositions.empty());
    CItemInfo& hedge = *t.cache().m_hedgeTotals.at(QStringLiteral("IBM-ACC1"));
    EXPECT_EQ(hedge.m_positions.size(), 2u);
    EXPECT_EQ(hedge.m_key1, QStringLiteral("IBM"));
    EXPECT_EQ(hedge.m_key2, QStringLiteral("ACC1"));
    EXPECT_EQ(t.host.aggregatesMade.size(), 1); // announced once
    // A share counts 1 and an option contract its delta times 100, so this gives 100 + 200 = 300.
    t.cache().RecalcHedgeAggregates(0);
    EXPECT_DOUBLE_EQ(hedge.m_hedgeQty, 100 + 5 * 0.4 * 100); // the shares and the option's delta
}

TEST(PositionHandlers, ListBlockByBlockAndUpdatesWhileItLoads)
{
    Positions t;
    t.cache().RequestPositionList(0);
    // Asking again while the first request is unanswered sends nothing, so several callers can ask
    // without loading the list twice.
    t.cache().RequestPositionList(0);
    EXPECT_EQ(t.PositionRequests(), 1);
    // A full block asks for the next one after its last record.
    t.Page({Positions::Item("ACC1", "IBM", 100, 0, 0, 'E', 7), Positions::Item("ACC1", "MSFT", 10, 0, 0, 'E', 9)}, 2);
    auto sent = t.server.Sent(MsgTypes::PositionRqstMsg);
    ASSERT_EQ(sent.size(), 2u);
    auto* next = static_cast<CPositionRqstMsg*>(sent[1].get());
    EXPECT_EQ(next->m_RecordId, 9);
    // The follow-up asks for 1000 records again, although the block just answered was marked as a
    // reply to a request for 2.
    EXPECT_EQ(next->m_RecordCnt, 1000);
    EXPECT_EQ(next->m_Station, QStringLiteral("TRADER1"));
    EXPECT_EQ(t.cache().Lists().m_positionRequestStart, 9);

    // While it loads: an update above the start of the last request waits for the list.
    t.Update("ACC1", "AAPL", 5, 0, 0, 'E', 12);
    EXPECT_EQ(t.cache().FindPosition(u"ACC1", u"AAPL", 'E'), nullptr);
    // Record 7 is not above 9, the start of the last request, so the list has already passed it
    // and the update is applied at once: 100 + 1 = 101. Record 12 lies in the part still to come
    // and is not filed yet.
    t.Update("ACC1", "IBM", 100, 1, 0, 'E', 7);
    EXPECT_EQ(t.cache().GetPositionQty(u"ACC1", u"IBM", 'E', false), 101);

    // The empty last block ends the list and the start-up.
    t.Page({}, 1000);
    EXPECT_TRUE(t.cache().Lists().m_positionListComplete);
    EXPECT_FALSE(t.cache().Lists().m_positionListRequested);
    EXPECT_EQ(t.host.startups, 1);
    EXPECT_EQ(t.PositionRequests(), 2);
    t.Update("ACC1", "AAPL", 5, 0, 0, 'E', 12);
    EXPECT_EQ(t.cache().GetPositionQty(u"ACC1", u"AAPL", 'E', false), 5);
    // A later request from the start is not sent again; one from a record id always is.
    t.cache().RequestPositionList(0);
    EXPECT_EQ(t.PositionRequests(), 2);
    t.cache().RequestPositionList(1234);
    EXPECT_EQ(t.PositionRequests(), 3);
}

TEST(PositionHandlers, LocalClientsGetSnapshotsOfTheirOwn)
{
    Positions t;
    SocketPair a, b;
    t.AddClient(a);
    t.AddClient(b);
    // The first client names no station and the second names this one. Both are asking for this
    // station's positions, so both wait for the list instead of having their requests passed to
    // the server.
    CPositionRqstMsg ask;
    t.Single(ask, a.raw);
    ask.m_Station = "TRADER1";
    t.Single(ask, b.raw);
    EXPECT_EQ(t.cache().m_positionWaiters.size(), 2);
    t.LoadList({Positions::Item("ACC1", "IBM", 100), Positions::Item("ACC2", "IBM", -50)});
    EXPECT_TRUE(t.cache().m_positionWaiters.isEmpty());

    QStringList names;
    for (SocketPair* client : {&a, &b}) {
        auto replies = client->Sent(MsgTypes::PositionRplyMsg);
        ASSERT_EQ(replies.size(), 1u);
        auto* reply = static_cast<CPositionRplyMsg*>(replies[0].get());
        EXPECT_TRUE(reply->HasReason(22));
        // The reply carries a file name instead of the positions. The name has no directory part,
        // since the reader joins it to PositionSnapshotDir itself.
        EXPECT_TRUE(CPositionRplyMsg::IsBareFileName(reply->m_FileName)) << reply->m_FileName.toStdString();
        EXPECT_TRUE(reply->m_FileName.startsWith(QStringLiteral("POS")));
        names.append(reply->m_FileName);
    }
    // The names must differ because reading a snapshot removes its file: with a shared one, the
    // second client would find nothing.
    EXPECT_NE(names[0], names[1]);
    const QString dir = CBaseCache::PositionSnapshotDir();
    ASSERT_FALSE(dir.isEmpty());
    // The positions are private to the user running the station, so group and others may not list
    // the directory, and others may not write into it.
    EXPECT_EQ(QFile::permissions(dir) & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteOther), 0);
    for (const QString& name : names) {
        // Returns the stored reply and deletes the file in one step, so a name is good for one
        // call.
        std::unique_ptr<CPositionRplyMsg> snapshot = CBaseCache::TakePositionSnapshot(name);
        ASSERT_TRUE(snapshot);
        EXPECT_EQ(snapshot->m_items.size(), 2);
        EXPECT_FALSE(QFile::exists(dir + QLatin1Char('/') + name)); // removed once read
    }
    EXPECT_FALSE(CBaseCache::TakePositionSnapshot(QStringLiteral("../") + names[0]));

    // Loaded: answered at once, addressed to the request's source.
    ask.m_SourceThreadId = 4242;
    t.Single(ask, a.raw);
    auto replies = a.Sent(MsgTypes::PositionRplyMsg);
    ASSERT_EQ(replies.size(), 2u);
    EXPECT_EQ(replies[1]->m_DestThreadId, 4242);
    EXPECT_TRUE(CBaseCache::TakePositionSnapshot(static_cast<CPositionRplyMsg*>(replies[1].get())->m_FileName));

    // Another station's positions come from the server.
    ask.m_Station = "OTHER";
    t.Single(ask, a.raw);
    // Two requests in all: the one for this station's own list and the one passed on for the other
    // station. The loaded list does not answer a request that names someone else.
    EXPECT_EQ(t.PositionRequests(), 2);
    t.cache().Shutdown();
}

// A later session's list (after a new login) may hold other positions: every local client that had the
// snapshot gets the new one, once; a client that never asked gets none.
TEST(PositionHandlers, ALaterSessionsListGoesToTheClientsThatHadTheSnapshot)
{
    Positions t;
    SocketPair a, b, c;
    for (SocketPair* client : {&a, &b, &c})
        t.AddClient(*client);
    CPositionRqstMsg ask;
    t.Single(ask, a.raw); // waits for the list
    t.LoadList({Positions::Item("ACC1", "IBM", 100)});
    t.Single(ask, b.raw); // answered at once
    ASSERT_EQ(a.Sent(MsgTypes::PositionRplyMsg).size(), 1u);
    ASSERT_EQ(b.Sent(MsgTypes::PositionRplyMsg).size(), 1u);

    // The new login's lists: asked again, and the position list comes with other positions.
    CListProgress& lists = t.cache().Lists();
    // Both flags have to go. A request from the start is not sent while one is outstanding, nor
    // once the list is complete, so with either still set LoadList would ask for nothing.
    lists.m_positionListComplete = lists.m_positionListRequested = false;
    // This client is now on two counts due a reply, as one that waits and as one that had the
    // earlier snapshot. The count of two replies below shows it is served once per list.
    t.Single(ask, a.raw); // waiting again, as well as known
    t.LoadList({Positions::Item("ACC1", "IBM", 300)});
    for (SocketPair* client : {&a, &b}) {
        auto replies = client->Sent(MsgTypes::PositionRplyMsg);
        ASSERT_EQ(replies.size(), 2u);
        std::unique_ptr<CPositionRplyMsg> snapshot =
            CBaseCache::TakePositionSnapshot(static_cast<CPositionRplyMsg*>(replies[1].get())->m_FileName);
        ASSERT_TRUE(snapshot);
        ASSERT_EQ(snapshot->m_items.size(), 1);
        // The opening quantity tells the lists apart: 100 in the first session, 300 in this one,
        // so the file was written from the new list.
        EXPECT_EQ(snapshot->m_items[0]->m_OpeningPosition, 300);
    }
    EXPECT_TRUE(c.Sent(MsgTypes::PositionRplyMsg).empty());
    t.cache().Shutdown();
}

TEST(PositionHandlers, OnlyTheDataServerChangesPositions)
{
    Positions t;
    SocketPair client;
    t.AddClient(client);
    t.LoadList({Positions::Item("ACC1", "IBM", 100)});
    CPositionMsg forged;
    // Applied, this message would take IBM from 100 to -100. It is well formed, and the link it
    // came in on is what decides that it is not used.
    CPositionItemEx::ToMsg(Positions::Item("ACC1", "IBM", 0, 0, 100), forged);
    t.Single(forged, client.raw);
    // The same check for the other way in: a list block from a client must not add its MSFT
    // position either.
    CPositionRplyMsg block;
    block.m_RqstRecordCnt = 1000;
    block.m_items.append(new CPositionItem(Positions::Item("ACC1", "MSFT", 5)));
    t.Single(block, client.raw);
    EXPECT_EQ(t.cache().GetPositionQty(u"ACC1", u"IBM", 'E', false), 100);
    EXPECT_EQ(t.cache().FindPosition(u"ACC1", u"MSFT", 'E'), nullptr);
}

TEST(PositionHandlers, RequestBeforeLoginGetsNoAnswer)
{
    Positions t;
    // With the login state at 0 the request is neither answered nor put among the waiters, so the
    // list of the login to come will not be sent on its account.
    t.g.m_loginState = 0;
    SocketPair a;
    t.AddClient(a);
    CPositionRqstMsg ask;
    t.Single(ask, a.raw);
    EXPECT_TRUE(t.cache().m_positionWaiters.isEmpty());
    EXPECT_TRUE(a.Sent(MsgTypes::PositionRplyMsg).empty());
}

TEST(PositionTotals, RebuildSumsSharesAndSymbolAggregates)
{
    Positions t;
    t.Quote(QStringLiteral("IBM"), 100);
    t.Quote(QStringLiteral("MSFT"), 50);
    t.LoadList({Positions::Item("ACC1", "IBM", 100), Positions::Item("ACC2", "IBM", -50),
                Positions::Item("ACC2", "MSFT", 200), Positions::Item("ACC3", "FLAT", 0)});
    EXPECT_EQ(t.host.totalsUpdated, 1) << "the list's last block values its positions";
    t.cache().RebuildAccountTotals();
    EXPECT_EQ(t.host.totalsUpdated, 2);
    // The cache total adds absolute values, so the short position counts 5000 and is not taken
    // off. This total is what the shares are measured against.
    EXPECT_DOUBLE_EQ(t.cache().m_cacheTotal, 10000 + 5000 + 10000);

    struct Row {
        const char* acct;
        const char* sym;
        double value;
        double share;
    } rows[] = {
        {"ACC1", "IBM", 10000, 40}, {"ACC2", "IBM", -5000, 20}, {"ACC2", "MSFT", 10000, 40}, {"ACC3", "FLAT", 0, 0}};
    // A share is the absolute value as a percentage of the cache total: the short is 5000 / 25000
    // * 100 = 20, positive though its value is negative. FLAT has no quote and no quantity, so
    // both its figures are 0.
    for (const Row& r : rows) {
        const CPositionItemEx* p = t.cache().FindPosition(QString::fromLatin1(r.acct), QString::fromLatin1(r.sym), 'E');
        ASSERT_TRUE(p) << r.acct << r.sym;
        EXPECT_DOUBLE_EQ(p->m_marketValue, r.value) << r.acct << r.sym;
        EXPECT_DOUBLE_EQ(p->m_share, r.share) << r.acct << r.sym;
        EXPECT_FALSE(p->m_changed);
    }
    // The net value sets the short against the long, 10000 - 5000 = 5000, while the exposure adds
    // their sizes, 15000.
    const CItemInfo& acc2 = *t.cache().m_accountTotals.at(QStringLiteral("ACC2"));
    EXPECT_DOUBLE_EQ(acc2.m_marketValue, 5000);
    EXPECT_DOUBLE_EQ(acc2.m_longValue, 10000);
    EXPECT_DOUBLE_EQ(acc2.m_shortValue, -5000);
    EXPECT_DOUBLE_EQ(acc2.m_exposure, 15000);
    // This aggregate runs across accounts and is keyed by symbol and instrument: 100 in ACC1 and
    // -50 in ACC2 net to 50, worth 5000 at a price of 100.
    const CItemInfo& ibm = *t.cache().m_symbolTotals.at(QStringLiteral("IBM-E"));
    EXPECT_EQ(ibm.m_positions.size(), 2u);
    EXPECT_EQ(ibm.m_netQty, 50);
    EXPECT_DOUBLE_EQ(ibm.m_marketValue, 5000);

    // Again: the symbol aggregates keep their lists and sum afresh.
    t.cache().RebuildAccountTotals();
    EXPECT_EQ(ibm.m_positions.size(), 2u);
    EXPECT_EQ(ibm.m_netQty, 50);
    EXPECT_DOUBLE_EQ(t.cache().m_cacheTotal, 25000);

    // Nothing valued: every share is 0.
    t.cache().m_quotes.clear();
    for (auto& [acct, total] : t.cache().m_accountTotals)
        for (auto& p : total->m_positions) {
            // The close price goes as well as the quotes, so that no price is left to value the
            // position with.
            p->m_ClosePrice = 0;
            p->RecalcTotals();
        }
    t.cache().RebuildAccountTotals();
    // With a total of 0 there is nothing to divide by, so the shares must come out as 0 and not as
    // a number that is none.
    EXPECT_DOUBLE_EQ(t.cache().m_cacheTotal, 0);
    EXPECT_DOUBLE_EQ(t.cache().FindPosition(u"ACC1", u"IBM", 'E')->m_share, 0);
}

TEST(PositionTotals, CurrenciesConvertAtTheSubscribedMid)
{
    Positions t;
    t.AddAccount("GB1")->m_BaseCurrency = "GBP";
    t.Quote(QStringLiteral("VOD"), 10);
    // The pair runs from the symbol's currency to the account's, and its mid is multiplied in: 100
    // shares at 10 dollars times 0.8 make 800 pounds. The mid is left unused until the record is
    // marked as subscribed, even though it is already filled in.
    CQuoteInfo* pair = t.Quote(QStringLiteral("USD/GBP"), 0);
    pair->m_mid = 0.8;
    t.cache().m_symbolCurrencies[QStringLiteral("VOD")] = QStringLiteral("USD");
    t.LoadList({Positions::Item("GB1", "VOD", 100)});
    t.cache().RebuildAccountTotals();
    EXPECT_DOUBLE_EQ(t.cache().FindPosition(u"GB1", u"VOD", 'E')->m_marketValue, 1000); // not subscribed: 1.0
    pair->m_subscribed = 1;
    t.cache().RebuildAccountTotals();
    EXPECT_DOUBLE_EQ(t.cache().FindPosition(u"GB1", u"VOD", 'E')->m_marketValue, 800);

    struct Case {
        const char* from;
        const char* to;
        double mid;
        double rate;
    } cases[] = {{"GBX", "GBP", 0, 0.01}, // pence are a hundredth of a pound, no pair needed
                 {"USD", "USD", 0, 1.0},
                 {"GBX", "USD", 1.25, 0.0125},
                 {"USD", "GBX", 0.8, 80},
                 {"EUR", "USD", 0, 1.0}};
    // Pence use the pound's pair and a factor of 100: GBX to USD is 1.25 * 0.01 = 0.0125, and USD
    // to GBX is 0.8 * 100 = 80. A row with mid 0 files no record, and EUR to USD shows that a
    // missing pair converts at 1.0.
    for (const Case& c : cases) {
        if (c.mid > 0) {
            CQuoteInfo* q = t.Quote(CGlobal::MakeCurrencyPair(c.from, c.to), 0);
            q->m_mid = c.mid;
            q->m_subscribed = 1;
        }
        EXPECT_DOUBLE_EQ(t.g.GetCurrencyRate(c.from, c.to), c.rate) << c.from << c.to;
    }
    EXPECT_EQ(CGlobal::MakeCurrencyPair("GBX", "USD"), QStringLiteral("GBP/USD"));
}

TEST(PositionTotals, MultiCurrencyUpdateSubscribesSymbolAndPair)
{
    Positions t;
    t.g.m_multiCurrency = true;
    // A currency of blanks counts as none. The update writes USD into the account's record, which
    // is why the pair asked for below ends in USD.
    t.AddAccount("GB1")->m_BaseCurrency = "  ";
    t.LoadList({});
    t.cache().m_symbolCurrencies[QStringLiteral("SAP")] = QStringLiteral("EUR");
    t.Update("GB1", "SAP", 10);
    ASSERT_EQ(t.host.quoteRequests.size(), 1);
    // The symbol and its pair go out together in one request, so a single update does not cause
    // two.
    EXPECT_EQ(t.host.quoteRequests[0], (QStringList{"SAP@*", "EUR/USD@*"}));
    EXPECT_EQ(t.cache().m_accounts.at(QStringLiteral("GB1"))->m_BaseCurrency, QStringLiteral("USD"));

    // A position in pence against a pound account needs no pair.
    t.AddAccount("GB2")->m_BaseCurrency = "GBP";
    t.cache().m_symbolCurrencies[QStringLiteral("VOD")] = QStringLiteral("GBX");
    t.Update("GB2", "VOD", 10);
    ASSERT_EQ(t.host.quoteRequests.size(), 2);
    EXPECT_EQ(t.host.quoteRequests[1], QStringList{"VOD@*"});
}

// A position whose quote record (and currency pair) already streams for a window is held by the main
// window too: the window that asked for it leaving does not leave the key to nobody (which erases
// the record). A position carried from yesterday, with no execution today, takes the record's
// currency: its pair is asked for, and its value converted.
TEST(PositionTotals, APositionsStreamingRecordIsHeldByTheMainWindowAndNamesItsCurrency)
{
    Positions t;
    TestReceiver main(1), watch(2);
    t.host.mainWindow = &main;
    t.g.m_multiCurrency = true;
    t.AddAccount("US1")->m_BaseCurrency = "USD";
    t.LoadList({});
    CQuoteInfo* ry = t.Quote(QStringLiteral("RY"), 100);
    // The symbol has no entry in m_symbolCurrencies, so the currency can come only from this field
    // of the quote record.
    ry->m_AuxText2 = QStringLiteral("CAD");
    ry->m_subscribed = 1;
    CRegTable& table = t.g.GetRegTable();
    table.Register(QStringLiteral("RY@*"), MsgTypes::QuoteMsg, &watch);

    t.Update("US1", "RY", 10);
    // The record streams: not asked again; its pair is, from the record's currency.
    ASSERT_EQ(t.host.quoteRequests.size(), 1);
    EXPECT_EQ(t.host.quoteRequests[0], QStringList{"CAD/USD@*"});
    // The registration table drops its last window for this key here unless the position update
    // has registered the main window too, which the next line checks.
    table.Unregister(QStringLiteral("RY@*"), MsgTypes::QuoteMsg, &watch);
    EXPECT_TRUE(table.HoldsKey(u"RY@*"));

    // The pair's record streaming: held by the main window as well, and the value converted.
    CQuoteInfo* pair = t.Quote(QStringLiteral("CAD/USD"), 0);
    pair->m_mid = 0.75;
    pair->m_subscribed = 1;
    table.Register(QStringLiteral("CAD/USD@*"), MsgTypes::QuoteMsg, &watch);
    // The update is what makes the main window hold the pair as well, so it comes after the other
    // window's registration and before that window leaves. Both records already stream, so the
    // count of requests stays at 1.
    t.Update("US1", "RY", 20);
    EXPECT_EQ(t.host.quoteRequests.size(), 1);
    table.Unregister(QStringLiteral("CAD/USD@*"), MsgTypes::QuoteMsg, &watch);
    EXPECT_TRUE(table.HoldsKey(u"CAD/USD@*"));
    t.cache().RebuildAccountTotals();
    EXPECT_DOUBLE_EQ(t.cache().FindPosition(u"US1", u"RY", 'E')->m_marketValue, 20 * 100 * 0.75);

    // The post-login reload does the same for every position (and asks for nothing).
    table.UnregisterReceiver(&main);
    EXPECT_FALSE(table.HoldsKey(u"RY@*"));
    const qsizetype asked = t.host.quoteRequests.size();
    t.cache().SubscribePositionCurrencyRates();
    EXPECT_EQ(t.host.quoteRequests.size(), asked) << t.host.quoteRequests.last().join(u' ').toStdString();
    EXPECT_TRUE(table.HoldsKey(u"RY@*"));
    EXPECT_TRUE(table.HoldsKey(u"CAD/USD@*"));
}

// Numbers no position or execution holds (not a number, infinite, a negative count) are refused where
// the server's message is read, each with a line in the log; the cache keeps the last sound values.
TEST(PositionTotals, ServerNumbersThatAreNotNumbersAreRefusedAndTheLastSoundValuesStay)
{
    Positions t;
    QStringList log;
    const ScopedLogSink logHook(t.g, [&](const QString& line) { log.append(line); });
    t.LoadList({});
    // 100 IBM at a cost of -1000, 5 realised; with a spoiler, 200 at -2000.
    const auto position = [](CPositionMsg& m, const std::function<void(CPositionFields&)>& spoil) {
        CPositionItemEx::ToMsg(Positions::Item("ACC1", "IBM", 0, spoil ? 200 : 100), m);
        m.m_PositionCost = spoil ? -2000 : -1000;
        m.m_Real = 5;
        if (spoil) spoil(m);
    };
    CPositionMsg sound;
    position(sound, nullptr);
    t.Single(sound);
    ASSERT_EQ(t.cache().GetPositionQty(u"ACC1", u"IBM", 'E', false), 100);

    const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
    const struct {
        std::function<void(CPositionFields&)> spoil;
        const char* said;
    } positionCases[] = {
        {[&](CPositionFields& p) { p.m_PositionCost = nan; }, "PositionCost nan"},
        {[&](CPositionFields& p) { p.m_ClosePrice = inf; }, "ClosePrice inf"},
        {[&](CPositionFields& p) { p.m_Real = -inf; }, "Real -inf"},
        {[&](CPositionFields& p) { p.m_DollarsBot = nan; }, "DollarsBot nan"},
        {[&](CPositionFields& p) { p.m_MarkToMkt = inf; }, "MarkToMkt inf"},
        {[&](CPositionFields& p) { p.m_SharesBot = -200; }, "SharesBot -200"},
        {[&](CPositionFields& p) { p.m_SharesSld = -1; }, "SharesSld -1"},
        {[&](CPositionFields& p) { p.m_TicketsBot = -3; }, "TicketsBot -3"},
    };
    // Each bad message is for the position already held, so a refusal has something to protect.
    // The log must name both the field with its value and the symbol, in one line.
    for (const auto& c : positionCases) {
        SCOPED_TRACE(c.said);
        CPositionMsg bad;
        position(bad, c.spoil);
        log.clear();
        t.Single(bad);
        const CPositionItemEx* held = t.cache().FindPosition(u"ACC1", u"IBM", 'E');
        ASSERT_NE(held, nullptr);
        EXPECT_EQ(held->m_position, 100);
        EXPECT_DOUBLE_EQ(held->m_PositionCost, -1000);
        EXPECT_DOUBLE_EQ(held->m_Real, 5);
        ASSERT_EQ(log.size(), 1) << log.join(u'\n').toStdString();
        EXPECT_TRUE(log[0].contains(QLatin1String(c.said)) && log[0].contains(QLatin1String("IBM"))) << log[0].toStdString();
        // In a list block: that record is refused, the others are taken.
        CPositionRplyMsg page;
        auto* spoiled = new CPositionItem(Positions::Item("ACC1", "IBM", 0, 300, 0, 'E', 4));
        c.spoil(*spoiled);
        page.m_items.append(spoiled);
        page.m_items.append(new CPositionItem(Positions::Item("ACC1", "GE", 0, 10, 0, 'E', 5)));
        // The refused record does not stop the block: the call returns 5, the id of the last
        // record, which is where the list goes on from. The second log line belongs to this block,
        // the first to the update before it.
        EXPECT_EQ(t.cache().LoadPositionReply(page), 5);
        EXPECT_EQ(t.cache().GetPositionQty(u"ACC1", u"IBM", 'E', false), 100);
        EXPECT_EQ(t.cache().GetPositionQty(u"ACC1", u"GE", 'E', false), 10);
        EXPECT_EQ(log.size(), 2);
    }

    // The list of equity executions is asked for and answered with an empty block first, so the
    // executions below arrive after the list and not in the middle of it.
    t.cache().RequestTradeList(0, 'E');
    CTradeListRplyMsg none;
    none.m_Instrument = 'E';
    none.m_RqstRecordCnt = 250;
    t.Single(none);
    // Execution 7: 100 IBM at 10; with a spoiler, 50 at 11.
    const auto execution = [](CTradeUpdateFields& e, qint32 id, const std::function<void(CTradeUpdateFields&)>& spoil) {
        e.m_RecordId = id;
        e.m_Acct = "ACC1";
        e.m_Sym = "IBM";
        e.m_Side = 'B';
        e.m_Qty = spoil ? 50 : 100;
        e.m_ExecPrice = spoil ? 11 : 10;
        e.m_Currency = "USD";
        if (spoil) spoil(e);
    };
    CTradeUpdateMsg fill;
    execution(fill, 7, nullptr);
    t.Single(fill);
    ASSERT_NE(t.cache().FindTrade(7), nullptr);
    const struct {
        std::function<void(CTradeUpdateFields&)> spoil;
        const char* said;
    } tradeCases[] = {
        {[&](CTradeUpdateFields& e) { e.m_ExecPrice = nan; }, "ExecPrice nan"},
        {[&](CTradeUpdateFields& e) { e.m_ExecPrice = inf; }, "ExecPrice inf"},
        {[&](CTradeUpdateFields& e) { e.m_LmtPrice = -inf; }, "LmtPrice -inf"},
        {[&](CTradeUpdateFields& e) { e.m_Qty = -100; }, "Qty -100"},
        {[&](CTradeUpdateFields& e) { e.m_LvsQty = -1; }, "LvsQty -1"},
    };
    for (const auto& c : tradeCases) {
        SCOPED_TRACE(c.said);
        CTradeUpdateMsg bad;
        // Uses the id of the execution already held, so it would overwrite 100 at 10 if it were
        // let through.
        execution(bad, 7, c.spoil);
        log.clear();
        t.Single(bad);
        const CTradeUpdateItem* held = t.cache().FindTrade(7);
        ASSERT_NE(held, nullptr);
        EXPECT_EQ(held->m_Qty, 100);
        EXPECT_DOUBLE_EQ(held->m_ExecPrice, 10);
        ASSERT_EQ(log.size(), 1) << log.join(u'\n').toStdString();
        EXPECT_TRUE(log[0].contains(QLatin1String(c.said))) << log[0].toStdString();
        CTradeListRplyMsg page;
        page.m_Instrument = 'E';
        auto spoiled = std::make_unique<CTradeUpdateItem>();
        // In the block the refused execution has an id of its own, 8, so it must be absent
        // afterwards, while 9 behind it is filed and its id is what the call returns.
        execution(*spoiled, 8, c.spoil);
        auto other = std::make_unique<CTradeUpdateItem>();
        execution(*other, 9, nullptr);
        page.m_TradeUpdateList.push_back(std::move(spoiled));
        page.m_TradeUpdateList.push_back(std::move(other));
        EXPECT_EQ(t.cache().LoadTradeReply(page), 9);
        EXPECT_EQ(t.cache().FindTrade(8), nullptr);
        EXPECT_NE(t.cache().FindTrade(9), nullptr);
        EXPECT_EQ(log.size(), 2);
    }
}

TEST(PositionTotals, StationTypeSRecalculatesNothingOnUpdates)
{
    Positions t;
    t.g.m_stationType = 'S';
    t.Quote(QStringLiteral("IBM"), 100);
    t.LoadList({});
    t.Update("ACC1", "IBM", 10);
    EXPECT_DOUBLE_EQ(t.cache().FindPosition(u"ACC1", u"IBM", 'E')->m_marketValue, 0);
    // The same update is sent again under the other station type. No rebuild runs in between, so
    // the 10 * 100 = 1000 comes from the update itself, and the 0 before it from the station type
    // alone.
    t.g.m_stationType = 'T';
    t.Update("ACC1", "IBM", 10);
    EXPECT_DOUBLE_EQ(t.cache().FindPosition(u"ACC1", u"IBM", 'E')->m_marketValue, 1000);
}

TEST(PositionLookups, RootsHedgeTotalsAndTrades)
{
    Positions t;
    // Contracts as the futures lists name them: root, month letter, the year's last digit.
    t.LoadList({Positions::Item("ACC1", "ESZ6", 2, 0, 0, 'F'), Positions::Item("ACC1", "ESH7", -1, 0, 0, 'F'),
                Positions::Item("ACC1", "NQZ6", 4, 0, 0, 'F')});
    struct Case {
        const char* sym;
        bool byRoot;
        int qty;
    } cases[] = {{"ESZ6", false, 2}, {"ESZ6", true, 1}, {"ESH7", true, 1}, {"NQZ6", true, 4}, {"CLZ6", false, 0}};
    // By root, the contract named only supplies the root: ESZ6 and ESH7 both give 2 - 1 = 1.
    // Without it the exact contract counts, and one not held, such as CLZ6, gives 0.
    for (const Case& c : cases)
        EXPECT_EQ(t.cache().GetPositionQty(u"ACC1", QString::fromLatin1(c.sym), 'F', c.byRoot), c.qty) << c.sym;
    // Lookups that find nothing answer 0 or null, here for an account the cache does not hold, an
    // underlying without an aggregate and an unknown execution.
    EXPECT_EQ(t.cache().SumRootPositionQty(u"ACC9", u"ES"), 0);
    EXPECT_EQ(t.cache().SumHedgeTotal(u"IBM", u"", 0), 0);
    EXPECT_EQ(t.cache().FindTrade(5), nullptr);
}

TEST(PositionSpreads, ExecutionsOfSpreadLegsFillTheirRows)
{
    Positions t;
    // Set before the execution so that the order of steps shows: the row takes CAD, and only then
    // does the execution's USD replace it as the symbol's currency.
    t.cache().m_symbolCurrencies[QStringLiteral("IBM")] = QStringLiteral("CAD");
    CTradeUpdateMsg fill;
    fill.m_Instrument = 'E';
    fill.m_RecordId = 11;
    fill.m_Acct = "ACC1";
    fill.m_Sym = "IBM";
    fill.m_Side = 'B';
    fill.m_Qty = 100;
    fill.m_ExecPrice = 10;
    fill.m_SpreadId = "SP1";
    fill.m_Currency = "USD";
    ASSERT_TRUE(t.cache().UpdateTrade(fill));
    ASSERT_EQ(t.cache().m_spreadRows.count(QStringLiteral("SP1")), 1u);
    // The rows are filed by spread id and then by symbol, so each leg of a spread has a row of its
    // own.
    CPosRow& row = *t.cache().m_spreadRows.at(QStringLiteral("SP1")).at(QStringLiteral("IBM"));
    EXPECT_TRUE(row.m_new);
    EXPECT_EQ(row.m_currency, QStringLiteral("CAD")); // the symbol's currency before this execution
    EXPECT_TRUE(row.m_position->m_exFlags & CPositionItemEx::SpreadLeg);
    EXPECT_EQ(row.m_trades.size(), 1u);
    EXPECT_EQ(t.cache().LookupStringValue(u"IBM"), QStringLiteral("USD"));
    EXPECT_EQ(t.cache().m_spreadIds.count(QStringLiteral("SP1")), 1u);
    // The execution marked its spread id as changed. The rebuild works out the row's position from
    // the executions and then empties the set of marked ids.
    t.cache().RebuildAccountTotals();
    EXPECT_EQ(row.m_position->m_position, 100);
    EXPECT_TRUE(t.cache().m_spreadIds.empty());

    // A deletion of an execution never cached changes nothing; a cached one leaves its row.
    fill.m_Action = 'D';
    fill.m_RecordId = 99;
    EXPECT_EQ(t.cache().UpdateTrade(fill), nullptr);
    EXPECT_EQ(row.m_trades.size(), 1u);
    fill.m_RecordId = 11;
    EXPECT_TRUE(t.cache().UpdateTrade(fill));
    EXPECT_TRUE(row.m_trades.empty());
    EXPECT_EQ(t.cache().FindTrade(11), nullptr);
    // Clearing the executions leaves no row referring to them.
    fill.m_Action = 'C';
    fill.m_RecordId = 12;
    // Puts an execution back, since the deletion above left the row empty. The row refers to
    // executions held elsewhere, so ClearTrades has to take them out of the row as well.
    t.cache().UpdateTrade(fill);
    t.cache().ClearTrades('E');
    EXPECT_TRUE(row.m_trades.empty());
}

TEST(Flatten, CloseQuantitiesWithAndWithoutLots)
{
    CGlobal g;
    struct Case {
        bool lots;
        int qty;
        int percent;
        int close;
    } cases[] = {
        {true, 150, 50, 100},  {true, 250, 40, 200}, {true, 150, 100, 150}, {false, 150, 50, 75},
        {true, -150, 50, 100}, {true, 99, 50, 49},   {true, 300, 50, 200},  {true, 200, 50, 100},
        {true, 1000, 1, 100},  {false, 1000, 1, 10}, {true, 0, 100, 0},     {false, -7, 100, 7},
    };
    // Without lots the result is the plain percentage: 150 at 50 gives 75. With lots a part close
    // comes out in hundreds, so 1000 at 1 gives 100 and 250 at 40 gives 200, not the 100 of the
    // plain percentage. A holding below a lot is not rounded, 99 at 50 giving 49, and 100 percent
    // closes the odd shares too. The result is positive for a short, as the side is chosen
    // elsewhere.
    for (const Case& c : cases) {
        g.m_roundCloseLots = c.lots;
        EXPECT_EQ(g.GetCloseQuantity(c.qty, c.percent), c.close) << c.lots << " " << c.qty << " " << c.percent;
    }
}

TEST(Flatten, FiltersSidesAndPrices)
{
    Positions t;
    t.LoadList({Positions::Item("ACC1", "IBM", -300), Positions::Item("ACC2", "IBM", 150),
                Positions::Item("ACC3", "IBM", 0), Positions::Item("ACC1", "IBM", 4, 0, 0, 'O')});
    CBaseCache::CFlattenRequest request;
    request.symbol = "IBM";
    request.percent = 100;
    request.dest = "NSDQ";
    request.tif = "DAY";
    struct Case {
        int filter;
        const char* account;
        std::vector<std::pair<const char*, char>> orders; // account, side
    } cases[] = {
        {19, "", {{"ACC1", 'B'}, {"ACC2", 'S'}}},
        {20, "", {{"ACC2", 'S'}}},
        {21, "", {{"ACC1", 'B'}}},
        {20, "ACC1", {}},
        {19, "ACC1", {{"ACC1", 'B'}}},
        {58, "", {}}, // option type not 'P'
        {7, "", {}},
    };
    // By the table, 19 closes both directions, 20 the longs and 21 the shorts. A long is closed by
    // a sell and a short by a buy, ACC3 at 0 gets no order, and the option position is left alone
    // because the request does not ask for options. Naming ACC1 with 20 gives nothing, since its
    // position is short.
    for (const Case& c : cases) {
        t.host.orders.clear();
        request.account = c.account;
        t.cache().FlattenPositions(request, c.filter, nullptr);
        std::vector<std::pair<QString, char>> got, want;
        for (const auto& o : t.host.orders)
            got.push_back({o->m_Acct, o->m_Side});
        for (const auto& [acct, side] : c.orders)
            want.push_back({QString::fromLatin1(acct), side});
        // The orders follow the order in which the cache walks its accounts, which the test does
        // not rely on, so they are sorted; the expected rows are written in account order already.
        std::sort(got.begin(), got.end());
        EXPECT_EQ(got, want) << c.filter << c.account;
    }

    // The order: reason Create, the close quantity, market or market-on-close, the request's route.
    t.host.orders.clear();
    request.account = "ACC2";
    request.percent = 50;
    request.marketOnClose = true;
    t.cache().FlattenPositions(request, 19, nullptr);
    ASSERT_EQ(t.host.orders.size(), 1u);
    const COrderMsg& o = *t.host.orders[0];
    EXPECT_TRUE(o.HasReason(MsgReasons::Create));
    // 50 percent of 150, not rounded to a lot, since this core has the lots setting off.
    EXPECT_EQ(o.m_Qty, 75);
    EXPECT_EQ(o.m_PriceType, PriceTypes::MktClo);
    EXPECT_EQ(o.m_Dest, QStringLiteral("NSDQ"));
    EXPECT_EQ(o.m_Tif, 'D');
    EXPECT_EQ(o.m_Sym, QStringLiteral("IBM"));

    // Price settings: the set of the side, a limit at the base price plus the offset.
    t.host.orders.clear();
    CQuoteInfo* quote = t.Quote(QStringLiteral("IBM"), 100);
    quote->m_BidPrice = 99.5;
    t.g.m_closePriceEquity = true;
    // The set a sell of ACC2's long position reads: base price, offset, type. The bid of 99.5 less
    // 0.05 gives the 99.45 expected below.
    t.g.m_equityClosePrice[1][0] = {QStringLiteral("(Bid)"), -0.05, 0};
    // The request still has market-on-close switched on from the block before, and the order below
    // is a limit all the same: with price settings in use, the set decides the price type.
    request.usePriceSettings = true;
    request.percent = 100;
    t.cache().FlattenPositions(request, 19, nullptr);
    ASSERT_EQ(t.host.orders.size(), 1u);
    EXPECT_EQ(t.host.orders[0]->m_PriceType, PriceTypes::Lmt);
    EXPECT_DOUBLE_EQ(t.host.orders[0]->m_LmtPrice, 99.45);

    // The set's price type as the order windows read it: stops, server stops, stop limits
    // with no limit of their own, a trailing stop by its amount.
    struct PriceCase {
        int type;
        int priceType;
        double stop, limit, trail;
        int flags;
    } priceCases[] = {
        {1, PriceTypes::LmtStp, 99.45, 0, 0, 0},
        {2, PriceTypes::LmtStp, 99.45, 0, 0, COrderChecker::FlagServerStop},
        {3, PriceTypes::LmtStpLmt, 99.45, 0, 0, 0},
        {4, PriceTypes::LmtStpLmt, 99.45, 0, 0, COrderChecker::FlagServerStop},
        {5, PriceTypes::Mkt, 0, 0, 99.45, COrderChecker::FlagTrailStop},
    };
    // The price stays 99.45 through these cases and the type decides which field it goes into: the
    // stop, or the trail amount for type 5. The other fields are checked for 0 so that a price
    // left in a second field would be noticed.
    for (const PriceCase& c : priceCases) {
        t.host.orders.clear();
        t.g.m_equityClosePrice[1][0].type = c.type;
        t.cache().FlattenPositions(request, 19, nullptr);
        ASSERT_EQ(t.host.orders.size(), 1u) << c.type;
        const COrderMsg& close = *t.host.orders[0];
        EXPECT_EQ(close.m_PriceType, c.priceType) << c.type;
        EXPECT_DOUBLE_EQ(close.m_StpPrice, c.stop) << c.type;
        EXPECT_DOUBLE_EQ(close.m_LmtPrice, c.limit) << c.type;
        EXPECT_DOUBLE_EQ(close.m_TrailAmt, c.trail) << c.type;
        // Masks the order's flags down to the two under test, so other flags the order may carry
        // do not matter.
        EXPECT_EQ(int(close.m_OrderFlags & (COrderChecker::FlagServerStop | COrderChecker::FlagTrailStop)), c.flags)
            << c.type;
    }
    t.g.m_equityClosePrice[1][0].type = 0;

    // Puts: the option type of the request, the option's own fields.
    t.host.orders.clear();
    // Clears the account, percentage and price settings of the earlier cases. The percentage is
    // then left at its default, which closes the whole position of 4.
    request = {};
    request.symbol = "IBM";
    request.instrument = 'O';
    request.optionType = 'P';
    t.cache().FlattenPositions(request, 58, nullptr);
    ASSERT_EQ(t.host.orders.size(), 1u);
    EXPECT_EQ(t.host.orders[0]->m_OpenClose, 'C');
    EXPECT_EQ(t.host.orders[0]->m_Side, 'S');
    EXPECT_EQ(t.host.orders[0]->m_Qty, 4);
}

TEST(DefaultAccount, LargestPositionOrVolume)
{
    Positions t;
    CPositionItem a = Positions::Item("ACC1", "BRK", -500);
    a.m_TicketsBot = 2;
    CPositionItem b = Positions::Item("ACC2", "BRK", 300);
    b.m_TicketsBot = 3;
    b.m_TicketsSld = 1;
    t.LoadList({a, b, Positions::Item("ACC3", "IBM", 900)});
    // Size counts without sign, so the short 500 beats the long 300. ACC3's 900 is larger than
    // either but in another symbol.
    EXPECT_EQ(t.cache().FindAccountByLargestPosition(u"BRK"), QStringLiteral("ACC1"));
    // Volume here is the number of tickets on both sides, not shares: ACC2 has 3 + 1 = 4 against
    // ACC1's 2, although its position is the smaller one.
    EXPECT_EQ(t.cache().FindAccountByLargestVolume(u"BRK"), QStringLiteral("ACC2"));
    EXPECT_EQ(t.cache().FindAccountByLargestVolume(u"MSFT"), QString());
    t.g.m_defaultAcctByPosition = true;
    // No account holds BRK.B, so the answer comes from BRK. The setting chooses between the two
    // measures, and the symbol is built so that they disagree.
    EXPECT_EQ(t.cache().FindAccountForSymbol(u"BRK.B"), QStringLiteral("ACC1")); // the share class taken off
    t.g.m_defaultAcctByPosition = false;
    EXPECT_EQ(t.cache().FindAccountForSymbol(u"BRK.B"), QStringLiteral("ACC2"));

    // Equal values: the first account met wins; 0 never does.
    Positions u;
    u.LoadList(
        {Positions::Item("ACC1", "XYZ", 300), Positions::Item("ACC2", "XYZ", -300), Positions::Item("ACC3", "XYZ", 0)});
    QString first;
    // The expected account is read from the map in its own order instead of being assumed to be
    // ACC1. Looking at the first position alone is enough because each account here was given
    // exactly one.
    for (const auto& [acct, total] : u.cache().m_accountTotals)
        if (total->m_positions[0]->m_OpeningPosition != 0) {
            first = acct;
            break;
        }
    EXPECT_EQ(u.cache().FindAccountByLargestPosition(u"XYZ"), first);
    // None of these positions has a ticket, so all volumes are 0 and no account is chosen, even
    // though two of them hold shares.
    EXPECT_EQ(u.cache().FindAccountByLargestVolume(u"XYZ"), QString());
}

TEST(AlgoStrategies, BuiltInDefaultsAndStoredDefinitions)
{
    Positions t;
    t.cache().LoadAlgoStrategies();
    EXPECT_EQ(t.cache().m_algoStrategies.size(), 57u);
    CAlgoStrat* qmoc = t.cache().GetAlgoStrategy("BAML", "QMOC");
    EXPECT_EQ(FormatTimeHms(qmoc->m_startTime), QStringLiteral("093000"));
    EXPECT_EQ(qmoc->m_endTime, ParseTimeHms(QStringLiteral("160000"))); // absent: the reset's end time
    EXPECT_EQ(qmoc->m_auction, QStringLiteral("Close Included"));
    EXPECT_EQ(t.cache().GetAlgoStrategy("CITADEL", "POV")->m_targetPctVolume, 10.0);
    EXPECT_TRUE(t.cache().GetAlgoStrategy("CITADEL", "POV")->m_excludeBlocks);
    EXPECT_EQ(t.cache().GetAlgoStrategy("CLEARPOOL", "AUCTION")->m_display, -1);
    EXPECT_EQ(FormatTimeHms(t.cache().GetAlgoStrategy("WEDBUSH", "VWAP")->m_endTime), QStringLiteral("160000"));
    EXPECT_EQ(t.cache().GetAlgoStrategy("ITG", "DYNAMIC IS")->FormatText(),
              QStringLiteral("21=093000~22=160000~104=0.0500~105=0.0500~63=Medium~101=Today~102=Min total risk~"
                             "103=Disabled~78=0~79=0~80=0~83=0~84=0~85=0~92=0~93=0~"));

    ASSERT_TRUE(Ini::WriteString("AlgoOE", "ITG_VWAP", "21=100000~", "./$JuxGlobal.ini"));
    // The third piece has no tag and value. Reading stops there, so the field before it is set and
    // the valid piece after it is not.
    ASSERT_TRUE(Ini::WriteString("AlgoOE", "LIME_SORT", "21=093000~53=Y~bad~54=N~", "./$JuxGlobal.ini"));
    t.cache().LoadAlgoStrategies();
    CAlgoStrat* vwap = t.cache().GetAlgoStrategy("ITG", "VWAP");
    EXPECT_EQ(FormatTimeHms(vwap->m_startTime), QStringLiteral("100000"));
    // A stored line takes the place of the built-in defaults and is not merged with them: these
    // tags are missing from the stored text, so they come out empty.
    for (int tag : {91, 53, 54, 96, 97, 98})
        EXPECT_TRUE(vwap->Text(tag).isEmpty()) << tag;
    CAlgoStrat* sort = t.cache().GetAlgoStrategy("LIME", "SORT");
    EXPECT_EQ(sort->m_openPart, QStringLiteral("Y")); // kept up to the fault
    EXPECT_TRUE(sort->m_closePart.isEmpty());

    // Save as Default writes the line that the next load reads.
    CAlgoStrat* baml = t.cache().GetAlgoStrategy("BAML", "VWAP");
    // Starts from the reset state so that the written line holds the values set below and nothing
    // left over from the built-in defaults.
    baml->Reset();
    baml->m_startTime = ParseTimeHms(QStringLiteral("100000"));
    baml->m_endTime = ParseTimeHms(QStringLiteral("153000"));
    baml->m_maxPctVolume = 20;
    baml->m_auction = QStringLiteral("On Open");
    baml->m_settlement = QStringLiteral("Regular");
    ASSERT_TRUE(t.cache().SaveAlgoStrategy("BAML", "VWAP"));
    // Texts and numbers that are not set are left out of the line, while the tags from 78 on are
    // written even when they are 0.
    EXPECT_EQ(
        Ini::ReadString("AlgoOE", "BAML_VWAP", "", "./$JuxGlobal.ini"),
        QStringLiteral("21=100000~22=153000~7=20~77=On Open~82=Regular~78=0~79=0~80=0~83=0~84=0~85=0~92=0~93=0~"));
    ASSERT_TRUE(Ini::WriteString("AlgoOE", "ACME_X", "7=33~", "./$JuxGlobal.ini"));
    t.cache().LoadAlgoStrategies();
    // The strategy is looked up again after the reload, which shows the value came back from the
    // file.
    EXPECT_EQ(t.cache().GetAlgoStrategy("BAML", "VWAP")->m_maxPctVolume, 20);

    CAlgoStrat* other = t.cache().GetAlgoStrategy("ACME", "X");
    EXPECT_EQ(other->m_maxPctVolume, 0); // a key outside the built-in table is not read
    EXPECT_EQ(other->FormatText(), CAlgoStrat().FormatText());
    // Asking for an unknown strategy makes a record with the reset values and keeps it, so the
    // second call returns the same one.
    EXPECT_EQ(t.cache().GetAlgoStrategy("ACME", "X"), other);
}

TEST(AutoHedges, StoredListMarksAggregates)
{
    Positions t;
    t.g.m_desktopFile = "./$JuxLast.ini";
    ASSERT_TRUE(Ini::WriteString("OES-Misc", "AutoHedges", "IBM-ACC1,,MSFT-ACC2,IBM,", t.g.m_desktopFile));
    t.cache().LoadAutoHedges();
    // The empty entry between the two commas and the one after the last comma are skipped, leaving
    // three aggregates.
    ASSERT_EQ(t.cache().m_hedgeTotals.size(), 3u);
    const CItemInfo& ibm = *t.cache().m_hedgeTotals.at(QStringLiteral("IBM-ACC1"));
    EXPECT_TRUE(ibm.m_autoHedge);
    EXPECT_EQ(ibm.m_key1, QStringLiteral("IBM"));
    EXPECT_TRUE(ibm.m_acct);
    // An entry without a dash is taken as the second key, with an empty first key and no account.
    // Its key in the map is still the text as stored.
    const CItemInfo& bare = *t.cache().m_hedgeTotals.at(QStringLiteral("IBM"));
    EXPECT_EQ(bare.m_key1, QString());
    EXPECT_EQ(bare.m_key2, QStringLiteral("IBM"));
    EXPECT_EQ(bare.m_acct, nullptr);

    t.cache().m_hedgeTotals.at(QStringLiteral("IBM"))->m_autoHedge = false;
    t.cache().SaveAutoHedges();
    // Only marked aggregates are written, so the one just switched off is missing. A comma follows
    // the last entry too, and LoadAutoHedges accepts the list in that form.
    EXPECT_EQ(Ini::ReadString("OES-Misc", "AutoHedges", "", t.g.m_desktopFile), QStringLiteral("IBM-ACC1,MSFT-ACC2,"));
    t.cache().ClearAutoHedgeFlags();
    t.cache().SaveAutoHedges();
    // The default is given as x to tell two cases apart: an entry that was still the old list or
    // missing altogether would not read back as empty text, so this shows the empty list was
    // really written.
    EXPECT_EQ(Ini::ReadString("OES-Misc", "AutoHedges", "x", t.g.m_desktopFile), QString());
}

TEST(AutoHedges, OrdersBringTheQuantityBack)
{
    Positions t;
    t.g.m_hedgeThreshold = 50;
    t.g.m_defaultDest[0] = "NSDQ";
    CQuoteInfo* quote = t.Quote(QStringLiteral("IBM"), 100, QStringLiteral("IBM"));
    quote->m_ListingExch = 'N';
    // Stands outside the cache's own aggregates, so the test can set the hedge quantity directly
    // and no rebuild changes it.
    CItemInfo aggregate(&t.cache(), nullptr, QStringLiteral("IBM"), QStringLiteral("ACC1"));
    struct Case {
        int roundLots;
        double qty;
        char side; // 0: nothing sent
        int sent;
    } cases[] = {{1, -250, 'B', 200}, {1, 99, 0, 0},      {0, 99, 'S', 99}, {1, 50, 0, 0},
                 {0, 50, 0, 0},       {1, 150, 'S', 100}, {0, -51, 'B', 51}};
    // The order takes the opposite side: a negative quantity buys, a positive one sells. The
    // quantity has to be beyond the threshold, so 50 sends nothing and -51 buys 51. In round lots
    // it is cut down to full hundreds, 250 to 200, and 99 leaves nothing to send.
    for (const Case& c : cases) {
        t.host.orders.clear();
        t.host.settings["OES-Misc/AhRoundLots"] = c.roundLots;
        aggregate.m_hedgeQty = c.qty;
        t.cache().SendAutoHedgeOrder(aggregate, quote);
        ASSERT_EQ(t.host.orders.size(), c.side ? 1u : 0u) << c.qty;
        if (!c.side) continue;
        const COrderMsg& o = *t.host.orders[0];
        EXPECT_EQ(o.m_Side, c.side);
        EXPECT_EQ(o.m_Qty, c.sent);
        EXPECT_EQ(o.m_Sym, QStringLiteral("IBM"));
        EXPECT_EQ(o.m_Acct, QStringLiteral("ACC1"));
        EXPECT_EQ(o.m_Dest, QStringLiteral("NSDQ"));
        EXPECT_EQ(o.m_ListingExch, 'N');
        // This bit marks the order as an automatic hedge. The same bit on the open order further
        // down is how HasOpenAutoHedgeOrder recognises it.
        EXPECT_EQ(o.m_OrderFlags & 0x08000000, 0x08000000);
        EXPECT_EQ(o.m_PriceType, PriceTypes::Mkt);
        EXPECT_EQ(o.m_Tif, 'D');
    }

    // The order goes to the listing exchange's route where the table has one.
    auto route = MakeOwned<CListExchInfo>();
    route->m_ListExch = QStringLiteral("N");
    route->m_Inst = u'E';
    route->m_Dest = QStringLiteral("NYSE");
    const QString routeKey = route->Key();
    t.cache().m_listExchInfo.emplace(routeKey, std::move(route));
    quote->m_Exch = 'N';
    t.host.orders.clear();
    aggregate.m_hedgeQty = -250;
    t.cache().SendAutoHedgeOrder(aggregate, quote);
    ASSERT_EQ(t.host.orders.size(), 1u);
    EXPECT_EQ(t.host.orders[0]->m_Dest, QStringLiteral("NYSE"));

    // An open auto-hedge order of the symbol and account holds the next one back.
    COrderMsg open;
    open.m_Instrument = 'E';
    open.m_TempId = "T-9";
    open.m_Sym = "IBM";
    open.m_Acct = "ACC1";
    open.m_Qty = 100;
    open.m_OrderFlags = 0x08000000;
    ASSERT_TRUE(t.cache().AddSentOrder(open));
    EXPECT_TRUE(t.cache().HasOpenAutoHedgeOrder(aggregate, quote));
    t.host.orders.clear();
    // The same quantity sent an order a few lines up. The only change since is the open order, so
    // that is what holds this one back and keeps a second hedge from being added before the first
    // has filled.
    aggregate.m_hedgeQty = -250;
    t.cache().SendAutoHedgeOrder(aggregate, quote);
    EXPECT_TRUE(t.host.orders.empty());
}

// A marked aggregate hedges when its quantity moves by more than a share in a pass, or at once when
// the trader switches its hedging on; an account that trades no equities never hedges.
TEST(AutoHedges, MarkedHedgeAggregateHedgesWhenItsQuantityMovesOrWhenSwitchedOn)
{
    Positions t;
    t.HedgeIbmInRoundLots();
    // The quote with its underlying has to be filed before the list. The position then joins
    // IBM-ACC1 while the list loads; otherwise it would be waiting and the lookup below would
    // throw.
    t.LoadList({Positions::Item("ACC1", "IBM", 300)});
    CItemInfo& hedge = *t.cache().m_hedgeTotals.at(QStringLiteral("IBM-ACC1"));
    t.cache().RebuildAccountTotals();
    EXPECT_TRUE(t.host.orders.empty()); // not marked
    hedge.m_autoHedge = true;
    t.cache().RebuildAccountTotals();
    EXPECT_TRUE(t.host.orders.empty()) << "marked without the switch, and the quantity did not move";
    // The last argument, 1, stands for the switch being turned on. It hedges the standing quantity
    // of 300 at once, although nothing has moved.
    hedge.Recalculate(0, 0, 1); // the options risk window switching it on
    ASSERT_EQ(t.host.orders.size(), 1u);
    EXPECT_EQ(t.host.orders[0]->m_Side, 'S');
    EXPECT_EQ(t.host.orders[0]->m_Qty, 300);

    t.host.orders.clear();
    t.cache().RebuildAccountTotals();
    EXPECT_TRUE(t.host.orders.empty()) << "nothing moved since";
    t.Update("ACC1", "IBM", 500);
    t.cache().RebuildAccountTotals();
    ASSERT_EQ(t.host.orders.size(), 1u) << "the quantity moved by 200";
    // The movement of 200 only triggers the order. Its size is the whole quantity now held, 500,
    // since the earlier order was never filled in this test.
    EXPECT_EQ(t.host.orders[0]->m_Qty, 500);

    t.host.orders.clear();
    // From here on neither trigger may work: the switch is turned on again and the quantity then
    // moves by 400, and both would have sent an order for an equity account.
    t.cache().m_accounts.find(QStringView(u"ACC1"))->second->m_Instrument = 'F';
    hedge.Recalculate(0, 0, 1);
    t.Update("ACC1", "IBM", 900);
    t.cache().RebuildAccountTotals();
    EXPECT_TRUE(t.host.orders.empty()) << "a futures account";
}

// A station that does not offer automatic hedges sends none for a marked aggregate.
TEST(AutoHedges, AStationWithoutTheFeatureHedgesNothing)
{
    Positions t;
    t.HedgeIbmInRoundLots();
    // Takes back just the bit the helper set. Quote, round lots, mark and position are as in a
    // case that could hedge, so the station's feature alone makes the difference.
    t.g.m_stationCfg.m_features[0] &= ~0x800000u;
    t.LoadList({Positions::Item("ACC1", "IBM", 300)});
    t.cache().m_hedgeTotals.at(QStringLiteral("IBM-ACC1"))->m_autoHedge = true;
    t.cache().RebuildAccountTotals();
    EXPECT_TRUE(t.host.orders.empty());
}

TEST(PositionTotals, OptionsCountTheirQuoteRecordsModelValues)
{
    // 10 calls with their model's delta, gamma and theta, and 200 shares of the underlying.
    Positions t;
    t.HedgeIbmInRoundLots();
    const QString call = CBaseCache::QuoteKey(u"IBM  261218C00150000", u'O');
    CQuoteInfo* option = t.Quote(call, 2.5, QStringLiteral("IBM"));
    option->m_delta = 0.5;
    option->m_gamma = 0.02;
    option->m_theta = -0.03;
    t.LoadList({Positions::Item("ACC1", "IBM  261218C00150000", 10, 0, 0, 'O'), Positions::Item("ACC1", "IBM", 200)});
    t.cache().FileWaitingPositions();
    t.cache().RebuildAccountTotals();
    ASSERT_EQ(t.cache().m_hedgeTotals.count(QStringLiteral("IBM-ACC1")), 1u);
    CItemInfo& hedge = *t.cache().m_hedgeTotals.at(QStringLiteral("IBM-ACC1"));
    ASSERT_EQ(hedge.m_positions.size(), 2u);
    // Each sum weighs the value by quantity and contract multiplier (100 a contract).
    EXPECT_DOUBLE_EQ(hedge.m_optionTotals[0], 200 + 0.5 * 10 * 100);
    EXPECT_DOUBLE_EQ(hedge.m_optionTotals[1], 0.02 * 10 * 100);
    EXPECT_DOUBLE_EQ(hedge.m_optionTotals[2], -0.03 * 10 * 100);
    EXPECT_DOUBLE_EQ(t.cache().SumHedgeTotal(u"IBM", u"ACC1", 0), 700);
    EXPECT_DOUBLE_EQ(hedge.m_hedgeQty, 700);

    // A new model value counts at the next pass; the marked aggregate hedges the options too.
    option->m_delta = 0.6;
    hedge.m_autoHedge = true;
    t.cache().RebuildAccountTotals();
    EXPECT_DOUBLE_EQ(hedge.m_optionTotals[0], 800);
    ASSERT_EQ(t.host.orders.size(), 1u);
    EXPECT_EQ(t.host.orders[0]->m_Sym, QStringLiteral("IBM"));
    EXPECT_EQ(t.host.orders[0]->m_Side, 'S');
    EXPECT_EQ(t.host.orders[0]->m_Qty, 800);
}

TEST(AutoHedges, AnOptionPositionAloneHedgesByItsDelta)
{
    Positions t;
    t.HedgeIbmInRoundLots();
    CQuoteInfo* put = t.Quote(CBaseCache::QuoteKey(u"IBM  261218P00090000", u'O'), 1.5, QStringLiteral("IBM"));
    put->m_delta = -0.25;
    t.LoadList({Positions::Item("ACC1", "IBM  261218P00090000", 8, 0, 0, 'O')});
    t.cache().FileWaitingPositions();
    // The aggregate bears the underlying's name even though the account holds no shares of it; the
    // option's quote record supplies the name.
    ASSERT_EQ(t.cache().m_hedgeTotals.count(QStringLiteral("IBM-ACC1")), 1u);
    CItemInfo& hedge = *t.cache().m_hedgeTotals.at(QStringLiteral("IBM-ACC1"));
    hedge.m_autoHedge = true;
    hedge.Recalculate(0, 0, 1); // switched on
    ASSERT_EQ(t.host.orders.size(), 1u);
    EXPECT_EQ(t.host.orders[0]->m_Side, 'B') << "long puts are hedged by buying shares";
    // The quantity is 8 * -0.25 * 100 = -200, and a negative quantity is brought back to 0 by
    // buying.
    EXPECT_EQ(t.host.orders[0]->m_Qty, 200);
}

TEST(PositionTotals, SymbolAndHedgeSumsValueUnrealisedAsTheAccountDoes)
{
    // A long of 100 bought at 50.02 and a short of 40 sold at 50.00 (their costs as cash goes),
    // marked at the bid and the ask: the symbol and hedge sums agree with the account's.
    struct Case {
        int qty;
        double cost;
        double unreal;
    } cases[] = {{100, -5002, 100 * 51.02 - 5002}, {-40, 2000, -40 * 49.04 + 2000}};
    // The long is marked at the bid: 5102 - 5002 = 100. The short is marked at the ask: -1961.60 +
    // 2000 = 38.40. Valuing at the last price of 60 would give 998 for the long, so a sum that
    // used it would stand out.
    for (const Case& c : cases) {
        Positions t;
        CQuoteInfo* quote = t.Quote(QStringLiteral("IBM"), 60.00, QStringLiteral("IBM")); // the last is no mark
        quote->m_BidPrice = 51.02;
        quote->m_AskPrice = 49.04;
        CPositionItem item = Positions::Item("ACC1", "IBM", c.qty);
        item.m_PositionCost = c.cost;
        t.LoadList({item});
        t.cache().FileWaitingPositions();
        t.cache().RebuildAccountTotals();
        const CItemInfo* account = t.cache().FindAccountItemInfo(u"ACC1");
        ASSERT_NE(account, nullptr);
        EXPECT_NEAR(account->m_Unreal, c.unreal, 1e-9) << c.qty;
        ASSERT_EQ(t.cache().m_hedgeTotals.count(QStringLiteral("IBM-ACC1")), 1u);
        EXPECT_NEAR(t.cache().m_hedgeTotals.at(QStringLiteral("IBM-ACC1"))->m_unrealized, c.unreal, 1e-9) << c.qty;
        EXPECT_NEAR(t.cache().m_symbolTotals.at(QStringLiteral("IBM-E"))->m_unrealized, c.unreal, 1e-9) << c.qty;
    }
}

TEST(PositionCache, AQuoteReplyFilesThePositionsThatWaitedForIt)
{
    // A position filled before its symbol's quote record joins its hedge aggregate with the reply.
    Positions t;
    t.LoadList({Positions::Item("ACC1", "WAIT", 100)});
    ASSERT_EQ(t.cache().m_waitingPositions.count(QStringLiteral("WAIT-E")), 1u);
    EXPECT_EQ(t.cache().m_hedgeTotals.count(QStringLiteral("WAIT-ACC1")), 0u);
    CQuoteRplyMsg reply;
    reply.m_Level = 1;
    reply.m_SnapQuote = true;
    CQuoteItem& item = reply.AddItem();
    item.m_Symbol = "WAIT";
    item.m_Exch = '*'; // the bare symbol's record
    // Marks the last price as one of the fields this item really carries.
    item.m_ValidFlags[0] = QuoteValid::Last;
    item.m_LastPrice = 50;
    auto typed = Typed(reply);
    ASSERT_TRUE(typed);
    t.handler().HandleQueuedMessage(typed.get(), nullptr);
    ASSERT_TRUE(t.cache().FindQuoteInfo(u"WAIT", 0));
    // The test never calls FileWaitingPositions itself: handling the reply has to file the quote
    // record first and then the positions that waited for it.
    EXPECT_TRUE(t.cache().m_waitingPositions.empty());
    ASSERT_EQ(t.cache().m_hedgeTotals.count(QStringLiteral("WAIT-ACC1")), 1u);
    EXPECT_EQ(t.host.aggregatesMade, QStringList{QStringLiteral("WAIT-ACC1")});
}

TEST(PositionTotals, PositionGreeksSumTheOptionsOfAnUnderlyingByAccount)
{
    // Calls in two accounts and a put in one, a stock position and another underlying's option.
    Positions t;
    t.Quote(QStringLiteral("IBM"), 100, QStringLiteral("IBM"));
    const QString callSym = QStringLiteral("IBM 270115C100");
    const QString putSym = QStringLiteral("IBM 270115P95");
    const QString otherSym = QStringLiteral("XYZ 270115C50");
    CQuoteInfo* call = t.Quote(CBaseCache::QuoteKey(callSym, u'O'), 2.5, QStringLiteral("IBM"));
    CQuoteInfo* put = t.Quote(CBaseCache::QuoteKey(putSym, u'O'), 1.5, QStringLiteral("IBM"));
    CQuoteInfo* other = t.Quote(CBaseCache::QuoteKey(otherSym, u'O'), 1.0, QStringLiteral("XYZ"));
    call->m_delta = 0.5, call->m_gamma = 0.02, call->m_theta = -0.03;
    put->m_delta = -0.25, put->m_gamma = 0.01, put->m_theta = -0.02;
    other->m_delta = 0.9, other->m_gamma = 0.5, other->m_theta = -1;
    t.LoadList({Positions::Item("ACC1", "IBM 270115C100", 10, 0, 0, 'O'),
                Positions::Item("ACC2", "IBM 270115C100", -4, 0, 0, 'O'),
                Positions::Item("ACC1", "IBM 270115P95", 8, 0, 0, 'O'), Positions::Item("ACC1", "IBM", 200),
                Positions::Item("ACC1", "XYZ 270115C50", 3, 0, 0, 'O')});
    t.cache().FileWaitingPositions();
    struct Case {
        const char16_t* underlying;
        const char16_t* acct;
        double delta, gamma, theta;
    };
    // Contracts are summed without the multiplier of 100 that the hedge aggregates use, and the
    // 200 shares add nothing. An empty account takes them all: 10 - 4 = 6 calls and 8 puts give a
    // delta of 3 - 2 = 1. The XYZ option has large values so that counting it by mistake would
    // show.
    const Case cases[] = {
        {u"IBM", u"", 0.5 * 6 - 0.25 * 8, 0.02 * 6 + 0.01 * 8, -0.03 * 6 - 0.02 * 8},
        {u"IBM", u"ACC1", 0.5 * 10 - 0.25 * 8, 0.02 * 10 + 0.01 * 8, -0.03 * 10 - 0.02 * 8},
        {u"IBM", u"ACC2", -0.5 * 4, -0.02 * 4, 0.03 * 4},
        {u"IBM", u"ACC3", 0, 0, 0},
        {u"MSFT", u"", 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.acct).toStdString());
        EXPECT_NEAR(t.cache().SumPositionDelta(c.underlying, c.acct), c.delta, 1e-12);
        EXPECT_NEAR(t.cache().SumPositionGamma(c.underlying, c.acct), c.gamma, 1e-12);
        EXPECT_NEAR(t.cache().SumPositionTheta(c.underlying, c.acct), c.theta, 1e-12);
    }
}
