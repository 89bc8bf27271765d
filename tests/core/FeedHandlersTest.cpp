// The market-data requests of local client programs (quote requests split by feed key,
// answers from the cache, unsubscriptions, charts, alert lists) and the market feed
// handlers (alerts, alert lists, news, scanner hits, top ten lists, symbol lookups,
// charts, futures symbol lists, the leveraged ETF list).
#include <gtest/gtest.h>

#include "common/CoreTestUtil.h"
#include "platform/Resources.h"
#include "protocol/marketinfo/AlertMsgs.h"
#include "protocol/marketinfo/ChartMsgs.h"
#include "protocol/marketinfo/NewsMsgs.h"
#include "protocol/marketinfo/ScannerMsgs.h"
#include "protocol/marketinfo/SymbolMsgs.h"
#include "protocol/marketinfo/TopTenMsgs.h"
#include "protocol/session/SessionMsgs.h"

namespace {

// The tests expect this id as the requester of whatever the client sends, whichever id the message
// itself carries. It belongs to the client's socket pair, so a second client needs another id, as
// 4343 below.
constexpr qint64 kClientThread = 4242;

// The parts of a decoded quote request that the tests compare. They are copied out, so they
// outlive the message they came from.
struct SentRqst {
    QString object;
    QStringList symbols;
    qint32 requester;
};

// A quote server of the test's, a local client and a window.
struct Feeds : CoreFixture {
    // Built from g, which belongs to the base class and therefore exists before this member does.
    QuotePeer peer{g};
    SocketPair client{kClientThread};
    // The id 7 is what replies name in m_DestThreadId when they are meant for this window.
    TestReceiver window{7};
    // The number of the peer's frames already taken by Sent. It only grows, so each frame is
    // handed out at most once per fixture.
    size_t seen = 0;

    Feeds()
    {
        // The host gets a plain pointer to the member window. A test that adds a window of its own
        // replaces this list and has to clear it before that window is destroyed.
        host.windows = {&window};
        AddClient(client);
        // The two halves of EUR/USD, the pair that the split test expects under the forex key.
        g.m_currencyCodes = {QStringLiteral("EUR"), QStringLiteral("USD")};
    }
    // The server announces the feeds the tests ask of it.
    bool Open()
    {
        if (!peer.Open()) return false;
        // Each key is registered on the same link, so requests under different keys arrive at one
        // peer in one sequence. That is what lets the tests compare the order in which they go
        // out. A test that uses a further key has to add it here.
        for (const char* key :
             {"-MARK-", "-QUOTES-", "-QUOTES.LN-", "-QUOTES.FOR-", "-QUOTES.FUT-", "-QUOTES.OPT-", "-QUOTES.FUT.EU-",
              "-QUOTES.OPT.LN-", "-CHARTS-", "-CHARTS.FUT-", "-CHARTS.OPT-", "-CHARTS.LN-", "-CHARTS.FUT.EU-",
              "-ALERT-", "-NEWS-", "-SCANNER-", "-CMEFQUOTE-", "-BMFBFL1.BR-", "-CMEFL1-"})
            cache().AddRegisteredConnection(QString::fromLatin1(key), peer.link);
        return true;
    }

    // What reached the quote server since the last call, decoded; waits for count frames.
    std::vector<std::unique_ptr<CBaseMsg>> Sent(size_t count)
    {
        // Frames takes a running total, not an increment: with 3 frames seen and count 2 it is
        // asked for 5. The loop then takes whatever has arrived, so frames beyond count are
        // returned too and show up in the callers' size checks.
        const QList<QByteArray>& frames = peer.Frames(int(seen + count));
        std::vector<std::unique_ptr<CBaseMsg>> out;
        for (; seen < size_t(frames.size()); ++seen) {
            // A frame that does not decode is skipped but still counted as seen, so the result can
            // be shorter than count.
            std::unique_ptr<CBaseMsg> base = MakeReceivedMsg(frames[qsizetype(seen)]);
            if (!base) continue;
            bool ok = false;
            // The received message is turned into its concrete class here. The dynamic casts in
            // the callers depend on it.
            std::unique_ptr<CBaseMsg> typed = CreateMessageOfType(*base, &ok);
            if (ok && typed) out.push_back(std::move(typed));
        }
        return out;
    }
    // Takes frames through Sent and keeps the quote requests. Messages of other types are dropped
    // and also count as seen, so a later Sent does not return them.
    std::vector<SentRqst> SentQuoteRqsts(size_t count)
    {
        std::vector<SentRqst> out;
        for (auto& msg : Sent(count))
            if (auto* rqst = dynamic_cast<CQuoteRqstMsg*>(msg.get()))
                out.push_back({rqst->m_Object, rqst->m_Sym, rqst->m_SourceThreadId});
        return out;
    }
    // A request of the client, as the single path takes it.
    void FromClient(CBaseMsg& msg)
    {
        // Set on every request from here, so the checks against kClientThread show that the
        // sender's id comes from the socket and not from the message.
        msg.m_SourceThreadId = 999; // what a client may claim
        HandleReceived(msg, client.raw);
    }
    // Hands a message straight to the queued stage, with no socket. It suits replies of the feed,
    // which the tests do not tie to a connection.
    void Queued(CBaseMsg& msg)
    {
        auto typed = Typed(msg);
        // A failed ASSERT leaves this helper, not the test that called it. The test goes on and
        // fails again at its own checks.
        ASSERT_TRUE(typed);
        handler().HandleQueuedMessage(typed.get(), nullptr);
    }
    // Nothing went out: the next request is the first to arrive.
    bool NothingSent()
    {
        // Waiting cannot prove that nothing was sent, so a marker request follows on the same
        // link. Any quote request sent before it would arrive first and be found in its place. The
        // fixture must have been opened, since Open registers the marker's key, and earlier
        // expected frames must have been taken already.
        CQuoteRqstMsg marker;
        marker.m_Object = QStringLiteral("-MARK-");
        marker.m_Registering = true;
        marker.AddSymbol(QStringLiteral("MARK"), QStringLiteral("N"));
        FromClient(marker);
        const std::vector<SentRqst> sent = SentQuoteRqsts(1);
        return sent.size() == 1 && sent[0].object == QLatin1String("-MARK-");
    }
    // Replaces the whole entitlement set, so an empty list takes every service away. Service n is
    // bit n % 32 of word n / 32: service 40 is bit 8 of word 1, and 96 is bit 0 of word 3.
    void SetEntitled(std::initializer_list<int> services)
    {
        for (quint32& w : g.m_stationCfg.m_quoteEntitlement)
            w = 0;
        for (int n : services)
            g.m_stationCfg.m_quoteEntitlement[n / 32] |= 1u << (n % 32);
    }
};

QStringList List(std::initializer_list<const char*> items)
{
    QStringList out;
    for (const char* s : items)
        out.append(QString::fromLatin1(s));
    return out;
}

// Fills in a request but does not send it. It sets m_Registering to true, so a test that
// unsubscribes has to turn the flag off after this call.
void Subscribe(CQuoteRqstMsg& rqst, const QStringList& symbols, const char* object = "-QUOTES-", char instrument = 'E')
{
    rqst.m_Object = QString::fromLatin1(object);
    rqst.m_Registering = true;
    rqst.m_Instrument = instrument;
    rqst.m_Sym = symbols;
}

} // namespace

// A single year digit means the first year from the given one on that ends in it. In 2026, ESZ6 is
// still 26, but ESZ5 has passed and gives 35; in 2019, ESH8 gives 28. Two digits are taken as they
// stand, a spread such as CLH26M27 gives the year of its first leg, and a market suffix after the
// contract does not matter. Without a contract month and year the result is empty.
TEST(FeedSymbols, FuturesContractYears)
{
    struct Case {
        const char* symbol;
        int year;
        const char* digits;
    } cases[] = {
        {"ESZ5", 2026, "35"},     {"ESZ7", 2026, "27"}, {"ESZ6", 2026, "26"},        {"ESZ26", 2026, "26"},
        {"CLH26M27", 2026, "26"}, {"ESH8", 2019, "28"}, {"ESH9", 2019, "19"},        {"ESZ5.CME", 2026, "35"},
        {"ES", 2026, ""},         {"E.Z5", 2026, ""},   {"CLF29G29.NY", 2026, "29"},
    };
    // The year is passed in, so the expected digits do not depend on the day the test runs.
    for (const Case& c : cases)
        EXPECT_EQ(CMsgHandler::FuturesContractYear(QString::fromLatin1(c.symbol), c.year), QLatin1String(c.digits))
            << c.symbol << " in " << c.year;
}

// One request of a client is split into one request per feed key. The parts go out in the
// character order of their keys, not in the order of the symbols: MSFT@Q stands last in its
// request but goes out first, because -QUOTES- sorts before -QUOTES.FOR-.
TEST(ClientRequests, QuoteRequestsGoOutByFeedKey)
{
    struct Case {
        const char* what;
        QStringList symbols;
        const char* object;
        char instrument;
        std::vector<std::pair<const char*, QStringList>> out; // in the order they go out
    };
    // A symbol's suffixes choose its key: @O leads to the options key, and a market such as .LN or
    // .EU is added to the key. VOD.LN@O thus goes to -QUOTES.OPT.LN-. Instrument 'O' overrides
    // this for the whole request, so even ESZ6@* goes to -QUOTES.OPT-, and -CMEFL1- is kept as the
    // client gave it.
    const std::vector<Case> cases = {
        {"equities and a foreign market",
         List({"IBM@N", "VOD.LN@L"}),
         "-QUOTES-",
         'E',
         {{"-QUOTES-", List({"IBM@N"})}, {"-QUOTES.LN-", List({"VOD.LN@L"})}}},
        {"futures, forex and options keys",
         List({"ESZ6@*", "EUR/USD@*", "IBM@O", "MSFT@Q"}),
         "-QUOTES-",
         'E',
         {{"-QUOTES-", List({"MSFT@Q"})},
          {"-QUOTES.FOR-", List({"EUR/USD@*"})},
          {"-QUOTES.FUT-", List({"ESZ6@*"})},
          {"-QUOTES.OPT-", List({"IBM@O"})}}},
        {"an options request takes every symbol",
         List({"IBM@N", "ESZ6@*"}),
         "",
         'O',
         {{"-QUOTES.OPT-", List({"IBM@N", "ESZ6@*"})}}},
        {"empty key",
         List({"ESZ6@*", "VOD.LN@L"}),
         "",
         'E',
         {{"-QUOTES.FUT-", List({"ESZ6@*"})}, {"-QUOTES.LN-", List({"VOD.LN@L"})}}},
        {"a CME futures key stays", List({"ESZ6@*"}), "-CMEFL1-", 'E', {{"-CMEFL1-", List({"ESZ6@*"})}}},
        {"foreign futures and options, market by market",
         List({"VOD.LN@O", "FDXH27.EU@*"}),
         "-QUOTES-",
         'E',
         {{"-QUOTES.FUT.EU-", List({"FDXH27.EU@*"})}, {"-QUOTES.OPT.LN-", List({"VOD.LN@O"})}}},
    };
    for (const Case& c : cases) {
        // A new fixture for each case, so that no registration, cached record or frame count
        // carries over from the one before.
        Feeds f;
        ASSERT_TRUE(f.Open());
        CQuoteRqstMsg rqst;
        Subscribe(rqst, c.symbols, c.object, c.instrument);
        f.FromClient(rqst);
        const std::vector<SentRqst> sent = f.SentQuoteRqsts(c.out.size());
        ASSERT_EQ(sent.size(), c.out.size()) << c.what;
        // Compared position by position, so a part that goes out in the wrong order fails as well
        // as one with the wrong symbols.
        for (size_t i = 0; i < sent.size(); ++i) {
            EXPECT_EQ(sent[i].object, QLatin1String(c.out[i].first)) << c.what;
            EXPECT_EQ(sent[i].symbols, c.out[i].second) << c.what << ": " << qPrintable(sent[i].symbols.join(u','));
            EXPECT_EQ(sent[i].requester, kClientThread) << c.what;
        }
    }
}

// A long request is cut into parts of at most 100 symbols, so 250 give 100, 100 and 50. The last
// symbol, S249@N, ends the last part, which shows that the order is kept over the cuts.
TEST(ClientRequests, BatchesOfAHundred)
{
    Feeds f;
    ASSERT_TRUE(f.Open());
    CQuoteRqstMsg rqst;
    Subscribe(rqst, {});
    for (int i = 0; i < 250; ++i)
        rqst.m_Sym.append(QStringLiteral("S%1@N").arg(i));
    f.FromClient(rqst);
    const std::vector<SentRqst> sent = f.SentQuoteRqsts(3);
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[0].symbols.size(), 100);
    EXPECT_EQ(sent[1].symbols.size(), 100);
    EXPECT_EQ(sent[2].symbols.size(), 50);
    EXPECT_EQ(sent[2].symbols.back(), QLatin1String("S249@N"));
}

// A request can be answered partly from the cache and partly by the server. The cached symbol is
// taken out of what goes on, and the rest is still split by feed key.
TEST(ClientRequests, SymbolsTheCacheHoldsAreAnsweredAtOnce)
{
    Feeds f;
    ASSERT_TRUE(f.Open());
    // Puts a record into the cache. Cache keys join symbol and exchange with a dot, as in IBM.N,
    // while requests and registrations use IBM@N.
    const auto record = [&](const char* key, const char* symbol, char instrument, bool full) {
        auto info = std::make_unique<CQuoteInfo>();
        info->m_Symbol = QString::fromLatin1(symbol);
        info->m_CompanyName = QStringLiteral("Company");
        info->m_Instrument = instrument;
        info->m_LastPrice = 101.5;
        // This bit marks a record as holding its full data. Without it the record is passed over
        // and the symbol is asked of the server, as MSFT shows.
        if (full) info->m_ValidFlags[1] |= 0x02;
        f.cache().AddQuoteInfo(QString::fromLatin1(key), std::move(info));
    };
    record("IBM.N", "IBM", 'E', true);
    record("MSFT.Q", "MSFT", 'E', false); // without its full data
    record("ESZ6", "ESZ6", 'F', true);    // a futures record is never answered here
    CQuoteRqstMsg rqst;
    Subscribe(rqst, List({"IBM@N", "MSFT@Q", "ESZ6@*"}));
    rqst.m_RqstId = -999;
    f.FromClient(rqst);

    auto replies = f.client.Sent(MsgTypes::QuoteRplyMsg);
    ASSERT_EQ(replies.size(), 1u);
    auto* reply = static_cast<CQuoteRplyMsg*>(replies[0].get());
    ASSERT_EQ(reply->ItemCount(), 1);
    const CQuoteItem* item = reply->GetFirstItem();
    EXPECT_EQ(item->m_Symbol, QLatin1String("IBM"));
    EXPECT_DOUBLE_EQ(item->m_LastPrice, 101.5);
    // The test sets no bit in the record's first flag word, yet the answer has its low four bits
    // set.
    EXPECT_EQ(item->m_ValidFlags[0] & 0x0F, 0x0F);
    EXPECT_EQ(reply->m_DestThreadId, kClientThread);
    // With no server reply to wait for, the client has to be registered together with the cached
    // answer, or it would miss the later updates.
    ASSERT_NE(f.g.GetOldRegistration().Entries(u"IBM@N"), nullptr);

    // Two symbols are left and they belong to different keys, MSFT@Q to -QUOTES- and ESZ6@* to
    // -QUOTES.FUT-, so two requests arrive. IBM@N is in neither.
    const std::vector<SentRqst> sent = f.SentQuoteRqsts(2);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].symbols, List({"MSFT@Q"}));
    EXPECT_EQ(sent[1].symbols, List({"ESZ6@*"}));
    // The client is registered for the others when their replies come back.
    EXPECT_EQ(f.g.GetOldRegistration().Entries(u"MSFT@Q"), nullptr);
}

// Holders are kept in two tables, local clients in the old registration and windows in the
// registration table. Both have to be free of a key before the server is told to stop, and only
// then does the cached record go.
TEST(ClientRequests, UnsubscriptionsOnlyOfWhatNobodyElseHolds)
{
    Feeds f;
    ASSERT_TRUE(f.Open());
    SocketPair other(4343);
    f.AddClient(other);
    COldRegistration& registry = f.g.GetOldRegistration();
    registry.AddSubscription(QStringLiteral("IBM@N"), MsgTypes::QuoteMsg, f.client.raw);
    registry.AddSubscription(QStringLiteral("IBM@N"), MsgTypes::QuoteMsg, other.raw);
    registry.AddSubscription(QStringLiteral("GE@N"), MsgTypes::QuoteMsg, f.client.raw);
    f.g.GetRegTable().Register(QStringLiteral("GE@N"), MsgTypes::QuoteMsg, &f.window);
    auto info = std::make_unique<CQuoteInfo>();
    info->m_Symbol = QStringLiteral("IBM");
    f.cache().AddQuoteInfo(QStringLiteral("IBM.N"), std::move(info));

    CQuoteRqstMsg off;
    Subscribe(off, List({"IBM@N", "GE@N"}));
    off.m_Registering = false;
    f.FromClient(off); // another client still holds IBM@N, a window GE@N
    // The client's own holds are gone at this point. The marker has to be the first request to
    // arrive, which also takes its frame, so the next count starts behind it.
    EXPECT_TRUE(f.NothingSent());
    EXPECT_NE(f.cache().FindQuoteInfoByKey(u"IBM.N"), nullptr);

    CQuoteRqstMsg last;
    Subscribe(last, List({"IBM@N"}));
    last.m_Registering = false;
    // FromClient speaks for the fixture's own client, so the second client's request is given to
    // the handler directly with its socket.
    f.handler().OnClientQuoteRequest(&last, other.raw);
    const std::vector<SentRqst> sent = f.SentQuoteRqsts(1);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].symbols, List({"IBM@N"}));
    EXPECT_EQ(f.cache().FindQuoteInfoByKey(u"IBM.N"), nullptr);
    // The host is told once, for the one record that went. The earlier unsubscription must not
    // have counted.
    EXPECT_EQ(f.host.quoteRecordsRemoved, 1);
    EXPECT_FALSE(registry.HoldsKey(u"IBM@N"));
    // other is declared after the fixture and is destroyed before it, so its pointer has to leave
    // the list of clients while the socket still exists.
    f.g.m_localClients.removeAll(other.raw);
}

// The last holder's unsubscription lets the record go as a window's does: an option's series
// stays listed and is asked for again, and the symbol no longer counts as quoted.
TEST(ClientRequests, TheLastClientsUnsubscriptionForgetsTheRecordAsAWindowsDoes)
{
    Feeds f;
    ASSERT_TRUE(f.Open());
    f.g.GetOldRegistration().AddSubscription(QStringLiteral("XYZ C50@O"), MsgTypes::QuoteMsg, f.client.raw);
    auto info = std::make_unique<CQuoteInfo>();
    info->m_Symbol = QStringLiteral("XYZ C50");
    info->m_Instrument = 'O';
    f.cache().AddQuoteInfo(QStringLiteral("XYZ C50.O"), std::move(info));
    // The same option appears in three spellings here: XYZ C50@O in the registration, XYZ C50.O as
    // the cache key and XYZ C50 in the set of quoted symbols. The unsubscription has to clear all
    // three.
    f.cache().m_quotedSymbols.insert(QStringLiteral("XYZ C50"));

    CQuoteRqstMsg off;
    Subscribe(off, List({"XYZ C50@O"}));
    off.m_Registering = false;
    f.FromClient(off);
    // Waits for the request to the server before looking at the cache.
    ASSERT_EQ(f.SentQuoteRqsts(1).size(), 1u);
    EXPECT_EQ(f.cache().FindQuoteInfoByKey(u"XYZ C50.O"), nullptr);
    EXPECT_EQ(f.cache().m_forgottenOptions.count(QStringLiteral("XYZ C50.O")), 1u);
    EXPECT_FALSE(f.cache().IsQuotedSymbol(u"XYZ C50"));
    EXPECT_EQ(f.host.quoteRecordsRemoved, 1);
}

// A client that goes away sends no unsubscription, so removing its socket has to produce one for
// each quote it alone held. The news key is dropped without a quote request, since it is no quote.
TEST(ClientRequests, DepartingClientUnsubscribesWhatItAloneHeld)
{
    Feeds f;
    ASSERT_TRUE(f.Open());
    COldRegistration& registry = f.g.GetOldRegistration();
    registry.AddSubscription(QStringLiteral("IBM@N"), MsgTypes::QuoteMsg, f.client.raw);
    registry.AddSubscription(QStringLiteral("-NEWS-"), MsgTypes::NewsHeadlineMsg, f.client.raw);
    registry.RemoveSocket(f.client.raw);
    const std::vector<SentRqst> sent = f.SentQuoteRqsts(1);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].symbols, List({"IBM@N"}));
    // Both registrations are gone, the news one too, so nothing still points at the departed
    // socket.
    EXPECT_EQ(registry.KeyCount(), 0);
}

// The limit counts symbols already watched. With a limit of 2 and IBM in the cache, one place is
// left for the three new symbols: GE takes it, F and T are dropped. IBM@N is not new and goes out
// with the request whatever the limit.
TEST(ClientRequests, SymbolLimitDropsTheNewSymbolsBeyondIt)
{
    Feeds f;
    ASSERT_TRUE(f.Open());
    // The text of the message box comes from this library, so it has to be loaded before the
    // request is handled.
    LoadResourceLibrary(QStringLiteral(ORVIX_BINARY_DIR "/OrvixRes_ENG"));
    f.g.m_stationCfg.m_features[0] |= 1u << 27; // the station's symbol limit is on
    f.g.m_stationCfg.m_symbolLimit = 2;
    f.cache().AddQuoteInfo(QStringLiteral("IBM"), std::make_unique<CQuoteInfo>()); // watched already
    CQuoteRqstMsg rqst;
    Subscribe(rqst, List({"IBM@N", "GE@N", "F@N", "T@N"}));
    f.FromClient(rqst);
    const std::vector<SentRqst> sent = f.SentQuoteRqsts(1);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].symbols, List({"IBM@N", "GE@N"}));
    // The user is told once per request, not once per dropped symbol.
    ASSERT_EQ(f.host.boxes.size(), 1);
    EXPECT_EQ(
        f.host.boxes[0],
        QLatin1String("You are authorized to watch 1 of the 3 new symbol(s) for which you have requested quotes."));
    // The symbol that was let in is recorded as counting against the limit. The dropped one is
    // not, so it takes no place.
    EXPECT_TRUE(f.cache().m_limitedSymbols.count(QStringLiteral("GE")));
    EXPECT_FALSE(f.cache().m_limitedSymbols.count(QStringLiteral("F")));
}

// The chart key is worked out from the symbol even when the client gives a general one: ESZ6 under
// -CHARTS- goes out under -CHARTS.FUT-. A futures contract is recognized with or without its @*
// suffix, a market is added to the key, and -MDCHARTS- becomes -CHARTS- for IBM@N.
TEST(ClientRequests, ChartRequestsTakeTheirChartKey)
{
    struct Case {
        const char* sym;
        char instrument;
        const char* object;
        const char* sent;
    } cases[] = {
        {"ESZ6@*", 'E', "", "-CHARTS.FUT-"},       {"ESZ6", 'E', "-CHARTS-", "-CHARTS.FUT-"},
        {"IBM@O", 'O', "", "-CHARTS.OPT-"},        {"IBM@N", 'E', "-CHARTS-", "-CHARTS-"},
        {"VOD.LN@L", 'E', "", "-CHARTS.LN-"},      {"VOD.LN@L", 'E', "-CHARTS-", "-CHARTS.LN-"},
        {"FDXH27.EU", 'E', "", "-CHARTS.FUT.EU-"}, {"IBM@N", 'E', "-MDCHARTS-", "-CHARTS-"},
    };
    for (const Case& c : cases) {
        Feeds f;
        ASSERT_TRUE(f.Open());
        CChartRqstMsg rqst;
        rqst.m_Sym = QString::fromLatin1(c.sym);
        rqst.m_Instrument = c.instrument;
        rqst.m_Object = QString::fromLatin1(c.object);
        f.FromClient(rqst);
        auto sent = f.Sent(1);
        ASSERT_EQ(sent.size(), 1u) << c.sym;
        EXPECT_EQ(sent[0]->GetType(), MsgTypes::ChartRqstMsg);
        EXPECT_EQ(sent[0]->m_Object, QLatin1String(c.sent)) << c.sym << " " << c.object;
        EXPECT_EQ(sent[0]->m_SourceThreadId, kClientThread);
    }
}

// The keys of the list pass through unchanged, and the requester is replaced by the id of the
// client's socket.
TEST(ClientRequests, AlertListRequestGoesOutUnderItsKey)
{
    Feeds f;
    ASSERT_TRUE(f.Open());
    CMdxListRqst2Msg rqst;
    rqst.m_Object = QStringLiteral("-ALERT-");
    rqst.m_Keys = List({"IBM"});
    f.FromClient(rqst);
    auto sent = f.Sent(1);
    ASSERT_EQ(sent.size(), 1u);
    auto* out = dynamic_cast<CMdxListRqst2Msg*>(sent[0].get());
    ASSERT_TRUE(out);
    EXPECT_EQ(out->m_Object, QLatin1String("-ALERT-"));
    EXPECT_EQ(out->m_Keys, List({"IBM"}));
    EXPECT_EQ(out->m_SourceThreadId, kClientThread);
}

// A satellite's futures list request (the DDE server's, for its positions' point values) goes on as its
// alert lists do, under its key, the default one when it names none.
TEST(ClientRequests, FuturesListRequestGoesOutUnderItsKey)
{
    // The two named keys are among those that Open registers. For the empty one, the default has
    // to be registered as well, or the request would have no link to go out on.
    for (const char* key : {"", "-CMEFQUOTE-", "-BMFBFL1.BR-"}) {
        Feeds f;
        ASSERT_TRUE(f.Open());
        CFuturesSymListRqstMsg rqst;
        rqst.m_Object = QString::fromLatin1(key);
        f.FromClient(rqst);
        auto sent = f.Sent(1);
        ASSERT_EQ(sent.size(), 1u) << key;
        EXPECT_EQ(sent[0]->GetType(), MsgTypes::FuturesSymListRqstMsg);
        EXPECT_EQ(sent[0]->m_Object, QLatin1String(*key ? key : "-CMEFQUOTE-"));
        EXPECT_EQ(sent[0]->m_SourceThreadId, kClientThread);
    }
}

// Services 5, 40 and 96 are entitled by their bits, in words 0, 1 and 3. Service 127 passes
// although its bit is not set, while 0 and 126 do not.
TEST(FeedHandlers, EntitlementDecidesWhatGoesOn)
{
    // Alerts and headlines reach their subscribers whatever their service; scanner hits
    // only when the station is entitled to it or the service is 127.
    struct Case {
        int service;
        bool entitled;
    } cases[] = {{5, true}, {6, false}, {40, true}, {127, true}, {126, false}, {0, false}, {96, true}};
    for (const Case& c : cases) {
        Feeds f;
        f.SetEntitled({5, 40, 96});
        EXPECT_EQ(f.g.IsMarketEnabled(c.service), c.entitled) << c.service;
        // The window registers every type under every key, so a missing scanner hit can only come
        // from the entitlement and not from a missing registration.
        for (const char* key : {"-SCANNER-", "-ALERT-", "-NEWS-"})
            for (int type : {MsgTypes::ScannerMsg, MsgTypes::Alert2Msg, MsgTypes::NewsHeadlineMsg})
                f.g.GetRegTable().Register(QString::fromLatin1(key), type, &f.window);

        CScannerMsg hit;
        hit.m_Object = QStringLiteral("-SCANNER-");
        hit.m_Symbol = QStringLiteral("IBM");
        hit.m_QuoteService = c.service;
        QByteArray frame;
        // The hit takes the way of a received frame: it is encoded, rebuilt from its bytes and
        // handed over without being turned into its concrete class first.
        ASSERT_GT(hit.EncodeBinary(frame), 0);
        auto received = MakeReceivedMsg(frame);
        ASSERT_TRUE(received);
        f.handler().HandleQueuedMessage(received.get(), nullptr);

        CAlert2Msg alert;
        alert.m_Object = QStringLiteral("-ALERT-");
        alert.m_Symbol = QStringLiteral("IBM");
        alert.m_QuoteService = c.service;
        alert.m_StatusBits = 0x100;
        f.Queued(alert);

        CNewsHeadlineMsg news;
        news.m_Object = QStringLiteral("-NEWS-");
        news.m_QuoteEntitlement0 = quint32(c.service);
        news.m_Text = QStringLiteral("Headline");
        f.Queued(news);

        std::vector<int> got;
        for (const auto& m : f.window.messages)
            got.push_back(m.type);
        // The expected types stand in the order the messages were queued, so the comparison covers
        // order and duplicates as well as what was left out.
        std::vector<int> want;
        if (c.entitled) want.push_back(MsgTypes::ScannerMsg);
        want.push_back(MsgTypes::Alert2Msg);
        want.push_back(MsgTypes::NewsHeadlineMsg);
        EXPECT_EQ(got, want) << c.service;
    }
}

// The markets share one message class and differ in m_type. With no service entitled, an alert of
// service 61 still has to arrive for each of the five types.
TEST(FeedHandlers, MarketAlertsOfEveryMarketReachTheirSubscribers)
{
    Feeds f;
    f.SetEntitled({});
    for (int type : {MsgTypes::Alert2Msg, MsgTypes::NasdaqAlertMsg, MsgTypes::BovespaAlertMsg, MsgTypes::TmxAlertMsg,
                     MsgTypes::ArcaAlertMsg})
        f.g.GetRegTable().Register(QStringLiteral("-ALERT-"), type, &f.window);
    for (int type : {MsgTypes::Alert2Msg, MsgTypes::NasdaqAlertMsg, MsgTypes::BovespaAlertMsg, MsgTypes::TmxAlertMsg,
                     MsgTypes::ArcaAlertMsg}) {
        CAlert2Msg alert;
        alert.m_type = type;
        alert.m_Object = QStringLiteral("-ALERT-");
        alert.m_Symbol = QStringLiteral("IBM");
        alert.m_QuoteService = 61;
        f.Queued(alert);
    }
    // Five messages for five alerts: each is delivered once, under its own type, and not turned
    // into the general alert type.
    ASSERT_EQ(f.window.messages.size(), 5u);
    EXPECT_EQ(f.window.messages[1].type, MsgTypes::NasdaqAlertMsg);
    EXPECT_EQ(f.window.messages[3].type, MsgTypes::TmxAlertMsg);
}

// The destination decides alone. With 0 the list hook of both windows runs, with 7 that window
// gets a plain reply and no hook runs, and with 55, which no window has, the reply goes nowhere.
TEST(FeedHandlers, AlertListRepliesForEveryWindowOrTheirRequester)
{
    struct Case {
        int type;
        qint32 dest;
        int broadcasts; // windows whose list hook ran
        int replies;    // replies to window 7
    } cases[] = {
        {MsgTypes::MdxListRply2Msg, 0, 2, 0},      {MsgTypes::MdxListRply2Msg, 7, 0, 1},
        {MsgTypes::TmxMdxListRplyMsg, 0, 2, 0},    {MsgTypes::NasdaqMdxListRplyMsg, 0, 2, 0},
        {MsgTypes::NasdaqMdxListRplyMsg, 7, 0, 1}, {MsgTypes::ArcaMdxListRplyMsg, 55, 0, 0},
    };
    for (const Case& c : cases) {
        Feeds f;
        TestReceiver second{8};
        f.host.windows = {&f.window, &second};
        // Registered for the very key and type of the reply, so that a delivery by key would show
        // up in the window's messages.
        f.g.GetRegTable().Register(QStringLiteral("-ALERT-"), c.type, &f.window);
        CMdxListRply2Msg reply;
        reply.m_type = c.type;
        reply.m_Object = QStringLiteral("-ALERT-");
        reply.m_DestThreadId = c.dest;
        reply.m_Exch = QStringLiteral("N");
        auto entry = std::make_unique<CMdx2Item>();
        entry->m_Symbol = QStringLiteral("IBM");
        reply.m_Entries.push_back(std::move(entry));
        f.Queued(reply);
        EXPECT_EQ(int(f.window.mdxReplies.size() + second.mdxReplies.size()), c.broadcasts) << c.type;
        EXPECT_EQ(int(f.window.replies.size()), c.replies) << c.type;
        // Never by its key.
        EXPECT_TRUE(f.window.messages.empty()) << c.type;
        // The second window is destroyed before the fixture, so the host must not keep its
        // pointer.
        f.host.windows.clear();
    }
}

// The list is delivered by its feed key, -QUOTES-. The window is not registered for the list's own
// symbol, >ACT, nor for the symbols in it.
TEST(FeedHandlers, TopTenListsGoByTheirKey)
{
    Feeds f;
    f.g.GetRegTable().Register(QStringLiteral("-QUOTES-"), MsgTypes::TopTenMsg, &f.window);
    CTopTenMsg list;
    list.m_Object = QStringLiteral("-QUOTES-");
    list.m_Sym = QStringLiteral(">ACT");
    list.m_SymList = List({"IBM", "GE"});
    f.Queued(list);
    ASSERT_EQ(f.window.messages.size(), 1u);
    EXPECT_EQ(f.window.messages[0].type, MsgTypes::TopTenMsg);
}

// The window is registered for the reply's key and type, yet gets nothing in either case: the
// results go to the host's dialog and not through the registration table.
TEST(FeedHandlers, SymbolLookupRepliesFillAnOpenDialogOnly)
{
    for (bool open : {true, false}) {
        Feeds f;
        f.host.lookupOpen = open;
        f.g.GetRegTable().Register(QStringLiteral("-QUOTES-"), MsgTypes::SymLookupRplyMsg, &f.window);
        CSymLookupRplyMsg reply;
        reply.m_Object = QStringLiteral("-QUOTES-");
        for (const char* s : {"IBM", "IBKR"}) {
            CSymItem* item = reply.m_Items.AddNew();
            item->m_Sym = QString::fromLatin1(s);
            item->m_CompanyName = QString::fromLatin1(s) + QStringLiteral(" Corp");
        }
        f.Queued(reply);
        if (open) {
            ASSERT_EQ(f.host.lookupResults.size(), 2);
            EXPECT_EQ(f.host.lookupResults[1], qMakePair(QStringLiteral("IBKR"), QStringLiteral("IBKR Corp")));
        }
        EXPECT_TRUE(f.window.messages.empty());
    }
}

// Each reply's service is remembered by symbol, except 127: IBM gives 5 and F gives 9, but GE
// leaves no entry, so two remain. Delivery is separate from this. The reply without a destination
// is remembered but reaches no window.
TEST(FeedHandlers, ChartRepliesKeepTheirServiceAndGoToTheirRequester)
{
    Feeds f;
    for (qint32 service : {5, 127}) {
        CChartRplyMsg reply;
        reply.m_Sym = service == 5 ? QStringLiteral("IBM") : QStringLiteral("GE");
        reply.m_QuoteEntitlement0 = service;
        reply.m_DestThreadId = 7;
        f.Queued(reply);
    }
    CChartRplyMsg unaddressed;
    unaddressed.m_Sym = QStringLiteral("F");
    unaddressed.m_QuoteEntitlement0 = 9;
    f.Queued(unaddressed);
    EXPECT_EQ(f.cache().m_chartServices.size(), 2u);
    EXPECT_EQ(f.cache().m_chartServices[QStringLiteral("IBM")], 5);
    EXPECT_EQ(f.cache().m_chartServices[QStringLiteral("F")], 9);
    EXPECT_EQ(f.window.replies, (std::vector<int>{MsgTypes::ChartRplyMsg, MsgTypes::ChartRplyMsg}));
}

// Each list counts towards the expected two. The second one asks for the positions and sets the
// counter to -1, which keeps a late list from asking again while its symbols are still taken into
// the cache.
TEST(FeedHandlers, FuturesSymbolListsFillTheCacheAndAskForThePositions)
{
    Feeds f;
    f.cache().m_futuresListExpected = 2;
    f.cache().m_futuresListReplies = 0;
    const auto list = [&](std::initializer_list<const char*> symbols, double tick) {
        CFuturesSymListRplyMsg reply;
        reply.m_Object = QStringLiteral("-QUOTES-");
        for (const char* s : symbols) {
            reply.m_Sym.append(QString::fromLatin1(s));
            CSymItem* item = reply.m_Items.AddNew();
            item->m_Sym = QString::fromLatin1(s);
            item->m_TickInc = tick;
        }
        f.Queued(reply);
    };
    list({"ESZ6", "CLH26M27", "ES"}, 0.25);
    EXPECT_EQ(f.host.positionRequests, 0);
    // Sends ESZ6 again with another tick, so the later list has to replace the earlier entry.
    list({"ESZ6"}, 0.5);
    EXPECT_EQ(f.host.positionRequests, 1);
    EXPECT_EQ(f.cache().m_futuresListReplies, -1);
    list({"NQZ6"}, 0.25); // a late list asks for nothing more
    EXPECT_EQ(f.host.positionRequests, 1);

    EXPECT_EQ(f.cache().m_futuresYears[QStringLiteral("CLH26M27")], QLatin1String("26"));
    // ES names no contract, so it gets no year entry, although it counts among the four symbols:
    // ESZ6, CLH26M27, ES and NQZ6.
    EXPECT_EQ(f.cache().m_futuresYears.count(QStringLiteral("ES")), 0u);
    EXPECT_EQ(f.cache().m_futuresSymbols.size(), 4u);
    EXPECT_DOUBLE_EQ(f.cache().m_futuresSymbols[QStringLiteral("ESZ6")]->m_TickInc, 0.5);
}

// A futures quote that comes before the futures list carries its multiplier's low byte only (crude's
// 1,000 reads 232): the list's root record gives every cached contract its point value, and a later
// quote reply keeps it.
TEST(FeedHandlers, AFutureQuotedBeforeTheListTakesItsRootsPointValueFromTheList)
{
    Feeds f;
    f.cache().m_futuresListExpected = 1;
    f.cache().m_futuresListReplies = 0;
    CQuoteItem item;
    item.m_Symbol = QStringLiteral("CLG7");
    item.m_Instrument = 'F';
    // 1000 is 3 * 256 + 232, so the low byte alone is 232.
    item.m_Aux9 = 1000 & 0xFF;
    // Applies the same quote to the cached record, adding the record at the first call. The cache
    // owns it, and the pointer returned stays in use below, so the list must update the record in
    // place and not replace it.
    const auto quoteReply = [&] {
        CQuoteRplyMsg reply;
        CQuoteInfo* record = f.cache().FindQuoteInfoByKey(CBaseCache::QualifySymbol(item.m_Symbol, 'F'));
        if (!record)
            record = f.cache().AddQuoteInfo(CBaseCache::QualifySymbol(item.m_Symbol, 'F'),
                                            std::make_unique<CQuoteInfo>());
        record->ApplyQuoteItem(item, reply, true, nullptr);
        return record;
    };
    const CQuoteInfo* record = quoteReply();
    EXPECT_DOUBLE_EQ(record->ContractMultiplier(), 232);

    CFuturesSymListRplyMsg list;
    list.m_Object = QStringLiteral("-CMEFQUOTE-");
    list.m_Sym = {QStringLiteral("CLG7")};
    // The root CL comes as an item beside the contract, although m_Sym names the contract alone.
    for (const char* sym : {"CLG7", "CL"}) {
        CSymItem* entry = list.m_Items.AddNew();
        entry->m_Sym = QString::fromLatin1(sym);
        entry->m_PointValue = 1000;
    }
    f.Queued(list);
    EXPECT_DOUBLE_EQ(record->ContractMultiplier(), 1000);
    // The general lookup has to agree with the record, since callers can reach the value either
    // way.
    EXPECT_DOUBLE_EQ(f.g.GetContractMultiplier(QStringLiteral("CLG7"), 'F'), 1000);
    EXPECT_DOUBLE_EQ(quoteReply()->ContractMultiplier(), 1000) << "a later reply keeps the root's value";
}

// A list from a local client is ignored and leaves OLD in place. One from the data server replaces
// the table instead of adding to it, so afterwards SSO and QLD are there and OLD is gone.
TEST(FeedHandlers, LeveragedEtfListOnlyFromTheDataServer)
{
    Feeds f;
    SocketPair server;
    // Makes this socket the data server's link. The handler tells the two senders apart by the
    // socket a message came in on, as both send the same list.
    f.UseDataSocket(server);
    f.cache().m_symbolInfo[QStringLiteral("OLD")] = std::make_unique<CSymItem>();
    const auto list = [&](CDataSocket* link) {
        CSymInfoRplyMsg msg;
        msg.m_type = MsgTypes::LeveragedEtfMsg;
        for (const char* s : {"SSO", "QLD"}) {
            CSymItem* item = msg.m_Items.AddNew();
            item->m_Sym = QString::fromLatin1(s);
        }
        f.HandleReceived(msg, link);
    };
    list(f.client.raw);
    EXPECT_EQ(f.cache().m_symbolInfo.size(), 1u);
    list(server.raw);
    EXPECT_EQ(f.cache().m_symbolInfo.size(), 2u);
    EXPECT_TRUE(f.cache().m_symbolInfo.count(QStringLiteral("QLD")));
    EXPECT_FALSE(f.cache().m_symbolInfo.count(QStringLiteral("OLD")));
}
