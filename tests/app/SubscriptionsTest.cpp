// The window manager's requests: quote requests answered from the cache and split by market,
// book and feed subscriptions sent only for the first and after the last receiver, and spreads.
#include <gtest/gtest.h>

#include "app/frames/WindowManager.h"
#include "common/CoreTestUtil.h"
#include "core/cache/SpreadInfo.h"
#include "protocol/MsgFactory.h"
#include "protocol/marketdata/BookMsgs.h"
#include "protocol/marketdata/QuoteMsgs.h"
#include "protocol/marketinfo/ChartMsgs.h"

namespace {
// Requests go into a real window manager on behalf of two receivers, and a peer standing in for
// the quote server keeps the frames that come out, so the tests compare what was asked with what
// was sent. The registrations and the quote cache, both held by the core fixture, are the shared
// state behind whether a request is answered locally, dropped or forwarded. Open has to succeed
// before a test that expects frames sends its requests.
struct RequestFixture {
    CoreFixture f;
    QuotePeer quotes{f.g};
    CWindowManager manager{f.g};
    TestReceiver first{501, 104};
    TestReceiver second{502, 105};
    TempCwd cwd;

    // The mixed-market test sends EUR/USD as a currency pair, so both of its codes are made known
    // here.
    RequestFixture() { f.g.m_currencyCodes = {QStringLiteral("EUR"), QStringLiteral("USD")}; }
    // The quote server, announcing the feeds the tests ask of it.
    bool Open()
    {
        if (!quotes.Open()) return false;
        // All feed keys lead to the same peer, so requests for different markets end up in one
        // list of frames and are told apart by their object.
        for (const char* key : {"-QUOTES-", "-QUOTES.FOR-", "-QUOTES.FUT-", "-QUOTES.OPT-", "-QUOTES.LN-", "-BOOKARCA-",
                                "-NEWS-", "-CHARTS-", "-CHARTS.FUT-", "-CHARTS.OPT-", "-CHARTS.LN-"})
            f.cache().AddRegisteredConnection(QString::fromLatin1(key), quotes.link);
        return true;
    }
    // Members are destroyed in reverse order, so the receivers go before the core fixture. Without
    // this step its table could still hold quote registrations that point to dead receivers.
    ~RequestFixture()
    {
        f.g.GetRegTable().UnregisterType(MsgTypes::QuoteMsg, &first);
        f.g.GetRegTable().UnregisterType(MsgTypes::QuoteMsg, &second);
    }

    // The quote requests that reached the quote server: object and symbol count.
    QStringList SentQuotes(int expected)
    {
        QStringList out;
        // The frames accumulate over the whole test, so the result covers every quote request so
        // far and not just the latest one.
        for (const QByteArray& frame : quotes.Frames(expected)) {
            std::unique_ptr<CBaseMsg> base = MakeReceivedMsg(frame);
            if (!base || base->GetType() != MsgTypes::QuoteRqstMsg) continue;
            bool ok = false;
            // The received frame is first read as a base message, which is enough to filter by
            // type. The symbol list exists only on the concrete type, hence this second
            // conversion.
            std::unique_ptr<CBaseMsg> typed = CreateMessageOfType(*base, &ok);
            auto* request = dynamic_cast<CQuoteRqstMsg*>(typed.get());
            if (request) out << QStringLiteral("%1 %2").arg(request->m_Object).arg(request->m_Sym.size());
        }
        return out;
    }
    // Gives a running total for the test, not the number since the last call. It passes no
    // expected count of its own, so the tests call Frames with one first.
    int SentOfType(int type)
    {
        int n = 0;
        for (const QByteArray& frame : quotes.Frames()) {
            std::unique_ptr<CBaseMsg> base = MakeReceivedMsg(frame);
            if (base && (base->GetType() == type)) ++n;
        }
        return n;
    }
    // A complete cached quote of the symbol.
    CQuoteInfo* Cache(const QString& key)
    {
        auto record = std::make_unique<CQuoteInfo>();
        record->m_Symbol = key;
        record->m_ValidFlags[0] = 0x01;
        record->m_ValidFlags[1] = 0x02;
        // Ownership of the record moves to the cache, so a caller must not delete the returned
        // pointer.
        return f.cache().AddQuoteInfo(key, std::move(record));
    }
};

std::unique_ptr<CQuoteRqstMsg> Subscribe(const QStringList& symbols)
{
    auto request = std::make_unique<CQuoteRqstMsg>();
    request->m_Registering = true;
    for (const QString& s : symbols)
        request->AddSymbol(s);
    return request;
}
} // namespace

TEST(Subscriptions, QuoteRequestsLeaveInHundredsPerMarket)
{
    RequestFixture x;
    ASSERT_TRUE(x.Open());
    QStringList symbols;
    // The loop counts accepted symbols, not i, because a name shaped like a future is skipped.
    // Such a name would leave under the futures object and spoil the split of 250 into 100, 100
    // and 50.
    for (int i = 0; symbols.size() < 250; ++i) {
        const QString s = QStringLiteral("Q%1A").arg(i);
        if (!CGlobal::IsFuturesSymbolShape(s)) symbols << s;
    }
    x.manager.SendQuoteRequest(*Subscribe(symbols), &x.first, true, false);
    EXPECT_EQ(x.SentQuotes(3), (QStringList{"-QUOTES- 100", "-QUOTES- 100", "-QUOTES- 50"}));
}

TEST(Subscriptions, MixedMarketsGoUnderTheirOwnObjects)
{
    RequestFixture x;
    ASSERT_TRUE(x.Open());
    auto request = Subscribe({QStringLiteral("IBM"), QStringLiteral("EUR/USD"), QStringLiteral("ESZ6")});
    // The exchange code given here, not the form of the symbol, puts MSFT under the options
    // object. The other three are sorted by their shape: a plain stock, a currency pair and a
    // future.
    request->AddSymbol(QStringLiteral("MSFT"), QStringLiteral("O"));
    x.manager.SendQuoteRequest(*request, &x.first, true, false);
    QStringList sent = x.SentQuotes(4);
    // Sorting leaves the order in which the markets are sent out of the check.
    sent.sort();
    EXPECT_EQ(sent, (QStringList{"-QUOTES- 1", "-QUOTES.FOR- 1", "-QUOTES.FUT- 1", "-QUOTES.OPT- 1"}));
}

TEST(Subscriptions, CachedQuotesAreAnsweredAtOnceExceptTimeAndSales)
{
    RequestFixture x;
    ASSERT_TRUE(x.Open());
    x.Cache(QStringLiteral("IBM"));
    x.manager.SendQuoteRequest(*Subscribe({QStringLiteral("IBM"), QStringLiteral("MSFT")}), &x.first, true, false);
    // IBM has a cached record and MSFT has none, so the window gets one reply holding one quote.
    EXPECT_EQ(x.first.replies, std::vector<int>{MsgTypes::QuoteRplyMsg});
    EXPECT_EQ(x.first.quoteData, 1);
    EXPECT_TRUE(x.f.g.GetRegTable().Holds(QStringLiteral("IBM"), MsgTypes::QuoteMsg, &x.first));
    // And under the key its updates carry (the composite quote's), as a reply would register it: an
    // update reaches the window.
    EXPECT_TRUE(x.f.g.GetRegTable().Holds(QStringLiteral("IBM@*"), MsgTypes::QuoteMsg, &x.first));
    CQuoteMsg update;
    update.m_Object = QStringLiteral("IBM@*");
    // The window is registered under both IBM and IBM@*, yet the update is delivered to it once.
    EXPECT_EQ(x.f.g.DistributeQuoteToSubscribers(update, nullptr), 1);
    ASSERT_EQ(x.first.messages.size(), 1u);
    EXPECT_EQ(x.first.messages[0].key, QStringLiteral("IBM@*"));
    EXPECT_EQ(x.SentQuotes(1), QStringList{"-QUOTES- 1"}); // MSFT only

    // Time and sales of one symbol with a record count: always the server.
    auto tas = Subscribe({QStringLiteral("IBM")});
    tas->m_TimeSalesType = 'T';
    tas->m_RecordCnt = 100;
    x.manager.SendQuoteRequest(*tas, &x.second, true, false);
    EXPECT_TRUE(x.second.replies.empty());
    // The total is two: the earlier request for MSFT and this one. IBM is still cached, but the
    // second receiver got no local reply.
    EXPECT_EQ(x.SentQuotes(2).size(), 2);
}

TEST(Subscriptions, UnsubscribingKeepsWhatOthersStillReceive)
{
    RequestFixture x;
    ASSERT_TRUE(x.Open());
    x.Cache(QStringLiteral("IBM"));
    x.Cache(QStringLiteral("MSFT"));
    CRegTable& table = x.f.g.GetRegTable();
    // Registering straight in the table sends nothing, so the frames read later come from the
    // unsubscription alone.
    table.Register(QStringLiteral("IBM@N"), MsgTypes::QuoteMsg, &x.first);
    table.Register(QStringLiteral("MSFT@2"), MsgTypes::QuoteMsg, &x.first);
    table.Register(QStringLiteral("AAPL@N"), MsgTypes::QuoteMsg, &x.first);
    // A satellite still receives IBM.
    auto client = std::make_unique<CDataSocket>();
    // This subscription lives in a separate registration from the windows' table, and it alone
    // must hold IBM back once the first window has left.
    x.f.g.GetOldRegistration().AddSubscription(QStringLiteral("IBM@N"), MsgTypes::QuoteMsg, client.get());

    CQuoteRqstMsg request;
    request.m_Registering = false;
    request.m_Sym = {QStringLiteral("IBM@N"), QStringLiteral("MSFT@2"), QStringLiteral("AAPL@N")};
    x.manager.SendQuoteRequest(request, &x.first, true, false);
    // IBM: nothing sent, the record kept; MSFT@2: sent, its level-1 record kept; AAPL: sent.
    EXPECT_EQ(x.SentQuotes(1), QStringList{"-QUOTES- 2"});
    EXPECT_TRUE(x.f.cache().FindQuoteInfoByKey(QStringLiteral("IBM")));
    EXPECT_TRUE(x.f.cache().FindQuoteInfoByKey(QStringLiteral("MSFT")));
    // The socket is declared after the fixture and is destroyed before it, so it is taken out of
    // the registration while it still exists.
    x.f.g.GetOldRegistration().RemoveSocket(client.get());
}

TEST(Subscriptions, OneBookRequestForTwoWindows)
{
    RequestFixture x;
    ASSERT_TRUE(x.Open());
    const auto book = [](int registering) {
        auto request = std::make_unique<CBookRqstMsg>();
        request->m_Sym = QStringLiteral("IBM");
        request->m_Origin = QStringLiteral("ARCA");
        request->m_Object = QStringLiteral("-BOOKARCA-");
        request->m_Registering = registering;
        return request;
    };
    x.manager.SendBookRequest(*book(1), &x.first);
    x.manager.SendBookRequest(*book(1), &x.second);
    x.quotes.Frames(1);
    // The second window joins a book that is already subscribed, so its request stays local and
    // the total is 1.
    EXPECT_EQ(x.SentOfType(MsgTypes::BookRqstMsg), 1);
    x.manager.SendBookRequest(*book(0), &x.first);
    x.quotes.Frames(1);
    // The total is still 1, because the second window goes on receiving the book.
    EXPECT_EQ(x.SentOfType(MsgTypes::BookRqstMsg), 1);
    x.manager.SendBookRequest(*book(0), &x.second);
    x.quotes.Frames(2);
    // With the last receiver gone the unsubscription is sent: one frame for subscribing plus one
    // for leaving.
    EXPECT_EQ(x.SentOfType(MsgTypes::BookRqstMsg), 2);
    EXPECT_FALSE(x.f.g.GetRegTable().HoldsKey(QStringLiteral("IBM@ARCA-0")));
}

// Unlike a book, a news feed is subscribed on the server for each window. Two subscriptions and
// two unsubscriptions therefore give three frames, as only the first unsubscription is held back.
TEST(Subscriptions, NewsRegistrationOnlyForTheFirstAndAfterTheLast)
{
    RequestFixture x;
    ASSERT_TRUE(x.Open());
    const auto news = [](bool on) {
        auto request = std::make_unique<CRegisterMsg>();
        request->m_Registering = on;
        request->AddObject(QStringLiteral("-NEWS-"));
        request->AddMsgType(MsgTypes::NewsHeadlineMsg);
        return request;
    };
    x.manager.SendRegisterRequest(*news(true), &x.first);
    x.manager.SendRegisterRequest(*news(true), &x.second);
    x.manager.SendRegisterRequest(*news(false), &x.first);
    x.quotes.Frames(2);
    // Both subscriptions are sent (the quote servers count them); the first unsubscription is not.
    EXPECT_EQ(x.SentOfType(MsgTypes::RegisterMsg), 2);
    x.manager.SendRegisterRequest(*news(false), &x.second);
    x.quotes.Frames(3);
    EXPECT_EQ(x.SentOfType(MsgTypes::RegisterMsg), 3);
}

TEST(Subscriptions, OneSpreadEntryPerWindow)
{
    RequestFixture x;
    // Asking twice from the same window must leave one entry with one window in it. Otherwise the
    // single removal below would not empty the list.
    x.manager.RequestSpreadQuotes(QStringLiteral("SPR1"), &x.first, true);
    x.manager.RequestSpreadQuotes(QStringLiteral("SPR1"), &x.first, true);
    ASSERT_EQ(x.manager.Spreads().size(), 1);
    EXPECT_EQ(x.manager.Spreads().value(QStringLiteral("SPR1"))->m_windows.size(), 1);
    x.manager.RequestSpreadQuotes(QStringLiteral("SPR1"), &x.first, false);
    EXPECT_TRUE(x.manager.Spreads().isEmpty());

    x.manager.RequestSpreadQuotes(QStringLiteral("SPR2"), &x.first, true);
    x.manager.RequestSpreadQuotes(QStringLiteral("SPR2"), &x.second, true);
    // Dropping takes no symbol, only the window. SPR2 stays while the second window still uses it
    // and disappears with that one.
    x.manager.DropSpreadSubscriptions(&x.first);
    EXPECT_EQ(x.manager.Spreads().size(), 1);
    x.manager.DropSpreadSubscriptions(&x.second);
    EXPECT_TRUE(x.manager.Spreads().isEmpty());
}

// A window's chart request goes under its market's chart key: a future's, an option's (named by its
// exchange code 'O'), a symbol's market suffix.
TEST(Subscriptions, ChartRequestsTakeTheirMarketsChartKey)
{
    // The object column is what the window puts in its request, and sent is the key expected on
    // the wire. The option appears with both a general key and an empty one, since either has to
    // end up as the options key.
    const struct {
        const char* sym;
        char exch;
        const char* object;
        const char* sent;
    } cases[] = {
        {"IBM@*", '*', "-CHARTS-", "-CHARTS-"},
        {"IBM 270115C150@O", 'O', "-CHARTS-", "-CHARTS.OPT-"},
        {"IBM 270115C150@O", 'O', "", "-CHARTS.OPT-"},
        {"ESZ6@*", '*', "-CHARTS-", "-CHARTS.FUT-"},
        {"VOD.LN@*", '*', "", "-CHARTS.LN-"},
    };
    // A new fixture for each case starts with an empty frame list, so exactly one chart object is
    // expected every time.
    for (const auto& c : cases) {
        RequestFixture x;
        ASSERT_TRUE(x.Open());
        CChartRqstMsg request;
        request.m_Sym = QString::fromLatin1(c.sym);
        request.m_Exch = c.exch;
        request.m_Object = QString::fromLatin1(c.object);
        x.manager.SendChartRequest(request, &x.first);
        QStringList objects;
        for (const QByteArray& frame : x.quotes.Frames(1)) {
            std::unique_ptr<CBaseMsg> base = MakeReceivedMsg(frame);
            if (base && base->GetType() == MsgTypes::ChartRqstMsg) objects << base->m_Object;
        }
        EXPECT_EQ(objects, QStringList{QString::fromLatin1(c.sent)}) << c.sym << " " << c.object;
    }
}

// The exchange separator becomes a dot, as IBM@N turns into IBM.N, while a symbol that already
// contains a dot, such as BRK.B, passes through unchanged.
TEST(Subscriptions, LookupKeys)
{
    EXPECT_EQ(CWindowManager::QuoteLookupKey(QStringLiteral("IBM")), QStringLiteral("IBM"));
    EXPECT_EQ(CWindowManager::QuoteLookupKey(QStringLiteral("IBM@N")), QStringLiteral("IBM.N"));
    EXPECT_EQ(CWindowManager::QuoteLookupKey(QStringLiteral("BRK.B")), QStringLiteral("BRK.B"));
}
