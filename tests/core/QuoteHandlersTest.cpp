// Quote and book handlers: the cached quote records, their keys, the subscriptions
// that quote replies make, and what reaches the subscribers.
#include <gtest/gtest.h>

#include "common/CoreTestUtil.h"
#include "protocol/marketdata/BookMsgs.h"

namespace {

struct Quotes : CoreFixture {
    TestReceiver window{7};
    Quotes() { host.windows = {&window}; }
    // A quote reply from a quote server that caches the items (and, addressed, registers).
    void Reply(std::initializer_list<std::pair<const char*, char>> items, qint32 dest = 0, qint32 special = 0)
    {
        CQuoteRplyMsg reply;
        reply.m_DestThreadId = dest;
        reply.m_Registering = true;
        reply.m_SpecialInst = special;
        for (const auto& [sym, exch] : items) {
            CQuoteItem& item = reply.AddItem();
            item.m_Symbol = sym;
            item.m_Exch = exch;
            item.m_ValidFlags[0] = QuoteValid::Last | QuoteValid::Close | QuoteValid::High | QuoteValid::Low;
            item.m_LastPrice = 50;
            item.m_ClosePrice = 49;
            item.m_HighPrice = 52;
            item.m_LowPrice = 48;
        }
        auto typed = Typed(reply);
        ASSERT_TRUE(typed);
        handler().HandleQueuedMessage(typed.get(), nullptr);
    }
    void Quote(CQuoteMsg& q)
    {
        auto received = ReceivedQuote(q);
        ASSERT_TRUE(received);
        handler().HandleQueuedMessage(received.get(), nullptr);
    }
};

CQuoteMsg* Trade(CQuoteMsg& q, const char* sym, char exch, double last, int size)
{
    q.m_Symbol = sym;
    q.m_Exch = exch;
    q.m_ValidFlags[0] = 0x01;
    q.m_LastPrice = last;
    q.m_LastSize = size;
    q.m_QuoteService = 127;
    return &q;
}

} // namespace

TEST(QuoteRecords, KeysOfTheQuoteMap)
{
    struct Case {
        const char* symbol;
        char16_t cls;
        const char* key;
    } cases[] = {
        {"IBM", u'N', "IBM.N"},       {"IBM", u'*', "IBM"},     {"IBM", 0, "IBM"},
        {"VOD.LN", u'A', "VOD.A.LN"}, {"MSFT", u'O', "MSFT.O"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CBaseCache::QuoteKey(QString::fromLatin1(c.symbol), c.cls), QString::fromLatin1(c.key)) << c.key;
}

TEST(QuoteRecords, QuoteUpdatesItsRecordAndReachesSubscribers)
{
    Quotes t;
    t.Reply({{"IBM", 'N'}, {"IBM", '*'}});
    ASSERT_EQ(t.cache().QuoteCount(), 2);
    EXPECT_TRUE(t.cache().IsQuotedSymbol(u"IBM"));
    t.g.GetRegTable().Register("IBM@N", MsgTypes::QuoteMsg, &t.window);

    // Kind 127 passes without any entitlement bit.
    CQuoteMsg q;
    t.Quote(*Trade(q, "IBM", 'N', 51.25, 300));
    CQuoteInfo* rec = t.cache().FindQuoteInfo(u"IBM", u'N');
    ASSERT_TRUE(rec);
    EXPECT_DOUBLE_EQ(rec->m_LastPrice, 51.25);
    EXPECT_EQ(rec->m_LastSize, 300);
    EXPECT_DOUBLE_EQ(rec->m_prevLastPrice, 50);
    EXPECT_NEAR(rec->m_change, 2.25, 1e-9);
    EXPECT_EQ(rec->m_changed, 1);
    ASSERT_EQ(t.window.messages.size(), 1u);
    EXPECT_EQ(t.window.messages[0].item, rec);
    EXPECT_DOUBLE_EQ(t.cache().FindQuoteInfo(u"IBM", u'*')->m_LastPrice, 50); // another record

    // A trade feed key is distributed but never applied to the record.
    CQuoteMsg tape;
    Trade(tape, "IBM", 'N', 99, 1);
    tape.m_Object = "IBM@t";
    t.g.GetRegTable().Register("IBM@t", MsgTypes::QuoteMsg, &t.window);
    t.Quote(tape);
    EXPECT_DOUBLE_EQ(rec->m_LastPrice, 51.25);
    ASSERT_EQ(t.window.messages.size(), 2u);
    EXPECT_EQ(t.window.messages[1].item, nullptr);

    // A symbol without a record is still distributed, without an item.
    t.g.GetRegTable().Register("DELL@Q", MsgTypes::QuoteMsg, &t.window);
    CQuoteMsg other;
    t.Quote(*Trade(other, "DELL", 'Q', 20, 100));
    ASSERT_EQ(t.window.messages.size(), 3u);
    EXPECT_EQ(t.window.messages[2].item, nullptr);
}

// The quotes of one key, one after another, while its subscribers and its record change between them
// and inside a delivery: each quote reaches the windows subscribed when it comes, in their order, with
// the record the cache holds for its symbol and exchange then.
TEST(QuoteRecords, QuotesOfAKeyFollowItsSubscribersAndRecordAsTheyChange)
{
    Quotes t;
    TestReceiver second{8}, third{9};
    t.host.windows = {&t.window, &second, &third};
    CRegTable& table = t.g.GetRegTable();
    t.Reply({{"IBM", 'N'}, {"MSFT", 'N'}});
    const auto quote = [&t](const char* sym, const char* key) {
        CQuoteMsg q;
        Trade(q, sym, 'N', 51, 100);
        if (key) q.m_Object = QString::fromLatin1(key);
        t.Quote(q);
    };
    const auto got = [](const TestReceiver& r) { return r.messages.size(); };
    table.Register("IBM@N", MsgTypes::QuoteMsg, &t.window);
    table.Register("IBM@N", MsgTypes::QuoteMsg, &second);
    quote("IBM", nullptr);
    CQuoteInfo* ibm = t.cache().FindQuoteInfo(u"IBM", u'N');
    ASSERT_EQ(got(t.window), 1u);
    ASSERT_EQ(got(second), 1u);
    EXPECT_EQ(t.window.messages[0].item, ibm);

    // Inside the delivery the first window leaves and a third joins behind the second: the walk goes
    // on along the live chain and reaches both.
    t.window.onMessage = [&](CBaseMsg&, void*) {
        table.Unregister("IBM@N", MsgTypes::QuoteMsg, &t.window);
        table.Register("IBM@N", MsgTypes::QuoteMsg, &third);
    };
    quote("IBM", nullptr);
    t.window.onMessage = nullptr;
    EXPECT_EQ(got(t.window), 2u);
    EXPECT_EQ(got(second), 2u);
    EXPECT_EQ(got(third), 1u);
    quote("IBM", nullptr);
    EXPECT_EQ(got(t.window), 2u);
    EXPECT_EQ(got(second), 3u);
    ASSERT_EQ(got(third), 2u);

    // The last subscriber leaves inside its delivery and comes back: the entry goes and is made again.
    second.onMessage = [&](CBaseMsg&, void*) {
        table.Unregister("IBM@N", MsgTypes::QuoteMsg, &third);
        table.Unregister("IBM@N", MsgTypes::QuoteMsg, &second);
        table.Register("IBM@N", MsgTypes::QuoteMsg, &second);
    };
    quote("IBM", nullptr);
    second.onMessage = nullptr;
    EXPECT_EQ(got(second), 4u);
    EXPECT_EQ(got(third), 2u); // removed before its turn
    quote("IBM", nullptr);
    EXPECT_EQ(got(second), 5u);
    EXPECT_EQ(got(third), 2u);

    // The record goes from the cache: the next quote has none; a new one comes: the next has it.
    ASSERT_TRUE(t.cache().m_quotes.Erase(CBaseCache::QuoteKey(u"IBM", u'N')));
    quote("IBM", nullptr);
    EXPECT_EQ(second.messages.back().item, nullptr);
    t.Reply({{"IBM", 'N'}});
    quote("IBM", nullptr);
    EXPECT_EQ(second.messages.back().item, t.cache().FindQuoteInfo(u"IBM", u'N'));
    ASSERT_NE(second.messages.back().item, nullptr);

    // A quote under the key whose own symbol is another's takes that symbol's record.
    quote("MSFT", "IBM@N");
    EXPECT_EQ(second.messages.back().key, QStringLiteral("IBM@N"));
    EXPECT_EQ(second.messages.back().item, t.cache().FindQuoteInfo(u"MSFT", u'N'));
    quote("IBM", nullptr);
    EXPECT_EQ(second.messages.back().item, t.cache().FindQuoteInfo(u"IBM", u'N'));
    EXPECT_EQ(got(t.window), 2u);
}

TEST(QuoteRecords, ApplyRules)
{
    CQuoteInfo rec;
    rec.m_ValidFlags[0] = QuoteValid::High | QuoteValid::Low | QuoteValid::Close;
    rec.m_HighPrice = 0;
    rec.m_LowPrice = 0;
    rec.m_ClosePrice = 10;
    rec.m_High52Week = 11;
    rec.m_Low52Week = 9.5;

    const auto apply = [&](quint8 flags, double price) {
        CQuoteMsg m;
        m.m_ValidFlags[0] = flags;
        m.m_LastPrice = m.m_HighPrice = m.m_LowPrice = m.m_AskPrice = price;
        rec.ApplyQuoteMsg(m);
    };
    apply(0x10, 10.5); // the first high of the day is taken
    EXPECT_DOUBLE_EQ(rec.m_HighPrice, 10.5);
    apply(0x10, 10.2); // a lower one is not
    EXPECT_DOUBLE_EQ(rec.m_HighPrice, 10.5);
    apply(0x10, 12); // a new high lifts the 52-week high
    EXPECT_DOUBLE_EQ(rec.m_High52Week, 12);
    apply(0x20, 9.8);
    apply(0x20, 9.9);
    EXPECT_DOUBLE_EQ(rec.m_LowPrice, 9.8);
    EXPECT_DOUBLE_EQ(rec.m_Low52Week, 9.5);
    apply(0x20, 9.0);
    EXPECT_DOUBLE_EQ(rec.m_Low52Week, 9.0);
    apply(0x04, 99999); // no ask
    EXPECT_DOUBLE_EQ(rec.m_AskPrice, 0);
    apply(0x01, 10.4); // the first trade opens the day
    EXPECT_DOUBLE_EQ(rec.m_OpenPrice, 10.4);
    EXPECT_NEAR(rec.m_openChange, 0.4, 1e-9);
    EXPECT_NEAR(rec.m_changePct, 4.0, 1e-9);
}

TEST(QuoteRecords, RepliesRegisterTheirRequester)
{
    {
        Quotes t;
        t.Reply({{"IBM", 'N'}, {"MSFT", 'Q'}}, 7);
        EXPECT_TRUE(t.g.GetRegTable().Holds(QStringLiteral("IBM@N"), MsgTypes::QuoteMsg, &t.window));
        EXPECT_TRUE(t.g.GetRegTable().Holds(QStringLiteral("MSFT@Q"), MsgTypes::QuoteMsg, &t.window));
        EXPECT_EQ(t.window.replies.size(), 1u);
        EXPECT_EQ(t.window.quoteData, 1);
    }
    {
        Quotes t;
        t.Reply({{"IBM", 'N'}}, 7, 0x08); // the reply asks for no registration
        EXPECT_EQ(t.g.GetRegTable().KeyCount(), 0);
        EXPECT_EQ(t.window.replies.size(), 1u);
    }
    {
        // A level 2 futures reply: the first item's symbol followed by "@2", for 13 and 187.
        Quotes t;
        CQuoteRplyMsg reply;
        reply.m_DestThreadId = 7;
        reply.m_Registering = true;
        reply.m_Level = 2;
        reply.m_Instrument = 'F';
        reply.AddItem().m_Symbol = "ESZ5";
        reply.AddItem().m_Symbol = "ESH6";
        auto typed = Typed(reply);
        t.handler().HandleQueuedMessage(typed.get(), nullptr);
        EXPECT_TRUE(t.g.GetRegTable().Holds(QStringLiteral("ESZ5@2"), MsgTypes::QuoteMsg, &t.window));
        EXPECT_TRUE(t.g.GetRegTable().Holds(QStringLiteral("ESZ5@2"), MsgTypes::L2QuoteSnapUpdateMsg, &t.window));
        EXPECT_FALSE(t.g.GetRegTable().HoldsKey(QStringLiteral("ESH6@2")));
        EXPECT_EQ(t.cache().QuoteCount(), 0); // level 2 replies are not cached as quotes
    }
    {
        // A local client as requester is entered in the clients' registry.
        Quotes t;
        SocketPair client(55);
        t.AddClient(client);
        t.Reply({{"IBM", 'N'}}, 55);
        EXPECT_TRUE(t.g.GetOldRegistration().HoldsKey(QStringLiteral("IBM@N")));
        EXPECT_FALSE(t.g.GetRegTable().HoldsKey(QStringLiteral("IBM@N")));
    }
    {
        // An unaddressed reply only fills the cache.
        Quotes t;
        t.Reply({{"IBM", 'N'}}, 0);
        EXPECT_EQ(t.cache().QuoteCount(), 1);
        EXPECT_EQ(t.g.GetRegTable().KeyCount(), 0);
    }
}

TEST(QuoteRecords, BookMessagesNeedTheirEntitlement)
{
    Quotes t;
    t.g.m_stationCfg.m_quoteEntitlement[0] = 1u << 5;
    t.g.GetRegTable().Register("IBM@ISLD-1", MsgTypes::BookUpdateMsg, &t.window);
    for (const auto& [service, reaches] : {std::pair{5, true}, std::pair{6, false}, std::pair{127, true}}) {
        CBookUpdateMsg book;
        book.m_Object = "IBM@ISLD-1";
        book.m_Sym = "IBM";
        book.m_Origin = "ISLD";
        book.m_QuoteEntitlement0 = service;
        book.m_Action = 'A';
        book.m_Side = 'B';
        book.m_Qty = 100;
        book.m_Price = 10;
        const size_t before = t.window.messages.size();
        auto typed = Typed(book);
        ASSERT_TRUE(typed);
        t.handler().HandleQueuedMessage(typed.get(), nullptr);
        EXPECT_EQ(t.window.messages.size() - before, reaches ? 1u : 0u) << service;
    }
}

TEST(QuoteRecords, Quote2TradeBranch)
{
    Quotes t;
    t.cache().QuoteSettings().m_prePostTrades = false;
    t.Reply({{"IBM", '*'}, {"IBM", 'N'}});
    for (const char* key : {"IBM@*", "IBM@N", "IBM@&", "IBM@t"})
        t.g.GetRegTable().Register(key, MsgTypes::QuoteMsg, &t.window);
    std::vector<std::pair<QString, double>> lastSizes;
    t.window.onMessage = [&](CBaseMsg& m, void*) {
        auto& q = static_cast<CQuoteMsg&>(m);
        lastSizes.emplace_back(q.m_Object, (q.m_ValidFlags[0] & 0x01) ? q.m_LastSize : -99);
    };
    CQuote2Msg trade;
    trade.m_Object = "IBM@x";
    trade.m_Symbol = "IBM";
    trade.m_QuoteService = 127;
    trade.m_LastExch = "N";
    trade.m_LastPrice = 51;
    trade.m_LastSize = 200;
    trade.m_CompositeVolume = 1000;
    trade.m_ExchVolume = 400;
    trade.m_ValidFlags[0] = 0x01;
    trade.m_ValidFlags[1] = 0x02;
    trade.m_ValidFlags[2] = 0x04; // before the market opened
    t.handler().OnQuote2(&trade);
    // The records take it as a pre-market sale (not a last sale while "PrePostTrades" is
    // off); the tape keys see an ordinary last sale with its size.
    EXPECT_DOUBLE_EQ(t.cache().FindQuoteInfo(u"IBM", u'*')->m_LastPrice, 50);
    EXPECT_EQ(t.cache().FindQuoteInfo(u"IBM", u'*')->m_CumVolume, 1000);
    EXPECT_EQ(t.cache().FindQuoteInfo(u"IBM", u'N')->m_CumVolume, 400);
    ASSERT_EQ(lastSizes.size(), 4u);
    EXPECT_EQ(lastSizes[2], std::make_pair(QString("IBM@&"), 200.0));
    EXPECT_EQ(lastSizes[3], std::make_pair(QString("IBM@t"), 200.0));

    // With the setting on, the same trade is a last sale of the records.
    t.cache().QuoteSettings().m_prePostTrades = true;
    t.handler().OnQuote2(&trade);
    EXPECT_DOUBLE_EQ(t.cache().FindQuoteInfo(u"IBM", u'*')->m_LastPrice, 51);

    // An auction trade marks both records, without a last sale.
    trade.m_ValidFlags[0] = 0;
    trade.m_ValidFlags[1] = 0;
    trade.m_ValidFlags[2] = 0x08;
    trade.m_LastPrice = 53;
    t.handler().OnQuote2(&trade);
    for (char16_t c : {u'*', u'N'}) {
        CQuoteInfo* rec = t.cache().FindQuoteInfo(u"IBM", c);
        EXPECT_EQ(rec->m_StateBytes[2], 1);
        EXPECT_DOUBLE_EQ(rec->m_LastPrice, 51);
    }

    // Another kind of key is dropped.
    const size_t before = t.window.messages.size();
    trade.m_Object = "IBM@z";
    t.handler().OnQuote2(&trade);
    EXPECT_EQ(t.window.messages.size(), before);
}

TEST(QuoteRecords, ConnectionGoneClearsItsRecords)
{
    Quotes t;
    CQuoteRplyMsg reply;
    reply.AddItem().m_Symbol = "IBM";
    auto typed = Typed(reply);
    auto* link = reinterpret_cast<CSocketThread*>(quintptr(0x1000));
    t.handler().HandleQueuedMessage(typed.get(), link);
    CQuoteInfo* rec = t.cache().FindQuoteInfo(u"IBM", 0);
    ASSERT_TRUE(rec);
    EXPECT_EQ(rec->m_connection, link);
    EXPECT_EQ(rec->m_subscribed, 1);
    t.cache().ResetQuoteConnection(link);
    EXPECT_EQ(rec->m_subscribed, 0);
    EXPECT_EQ(rec->m_connection, nullptr);
}
