// orvix-sim's market data on loopback: quote subscription with streamed binary updates,
// book, top ten, symbol lookup and chart.
#include <QMap>
#include <QSet>
#include <cmath>
#include <limits>
#include <map>
#include <set>
#include <gtest/gtest.h>

#include "common/SimClient.h"
#include "sim/FrameClient.h"
#include "protocol/marketdata/BookMsgs.h"
#include "protocol/marketinfo/ChartMsgs.h"
#include "protocol/marketdata/QuoteMsgs.h"
#include "protocol/marketinfo/SymbolMsgs.h"
#include "protocol/marketinfo/TopTenMsgs.h"

namespace {

// Drives the simulator as a client would: a test sends a typed request over a FrameClient, waits
// for the reply of the matching message type, and then reads the updates streamed behind it. Tests
// on the MarketDataSim fixture use the connection it provides, while the plain tests start a
// SimProcess of their own because they pick the update rate or command-line options. Replies are
// read before updates are counted, and a connection that stays silent is itself a result, showing
// that nothing is subscribed or that the rate is 0. Prices are mostly checked by how they relate
// to each other, not against fixed values.
struct MarketDataSim : QuoteServerSim<100> {};

// Sets the fields the quote tests share and leaves the rest as constructed, so a caller can still
// set m_FundamentalData or m_Level before sending. Symbols are added to what the message already
// holds, so each request starts from a fresh message.
void FillQuoteRqst(CQuoteRqstMsg& r, bool registering, bool snap, const QStringList& symbols)
{
    // The id is fixed, and the subscription test expects the reply to echo this same 7.
    r.m_RqstId = 7;
    r.m_Registering = registering;
    r.m_SnapQuote = snap;
    for (const QString& s : symbols)
        r.AddSymbol(s);
}

// The request of FillQuoteRqst, sent to the quote server.
bool SendQuoteRqst(FrameClient& quotes, bool registering, bool snap, const QStringList& symbols)
{
    CQuoteRqstMsg rqst;
    FillQuoteRqst(rqst, registering, snap, symbols);
    return quotes.Send(rqst);
}

// Follows one subscription through its whole life: the snapshot gives the set of keys, the updates
// must stay inside that set and cover it, and the unsubscribe must end the stream.
TEST_F(MarketDataSim, QuoteSubscriptionSnapshotThenBinaryUpdatesUntilUnsubscribed)
{
    // One symbol is bare and the other names its exchange, so both forms of request are covered.
    ASSERT_TRUE(SendQuoteRqst(quotes, true, true, {QStringLiteral("IBM"), QStringLiteral("MSFT@Q")}));

    auto reply = quotes.NextOf<CQuoteRplyMsg>(MsgTypes::QuoteRplyMsg);
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->m_RqstId, 7);
    EXPECT_EQ(reply->m_Object, QStringLiteral("-QUOTES-"));
    ASSERT_EQ(reply->ItemCount(), 2);
    std::set<QString> keys;
    for (CQuoteItem* it = reply->GetFirstItem(); it; it = reply->GetNextItem()) {
        // Rebuilds the key that updates carry in m_Object. The bare IBM comes back with exchange
        // '*', giving IBM@*, while MSFT@Q keeps its Q.
        keys.insert(it->m_Symbol + '@' + QChar(it->m_Exch));
        EXPECT_GT(it->m_BidPrice, 0);
        EXPECT_LT(it->m_BidPrice, it->m_AskPrice);
        EXPECT_GT(it->m_LastPrice, 0);
        EXPECT_TRUE(it->IsValid(0, QuoteValid::Bid) && it->IsValid(0, QuoteValid::Ask));
    }
    EXPECT_EQ(keys, (std::set<QString>{QStringLiteral("IBM@*"), QStringLiteral("MSFT@Q")}));

    std::set<QString> updated;
    // Twenty updates in a row have to include both symbols, so a stream that serves just one of
    // them fails the comparison after the loop.
    for (int i = 0; i < 20; ++i) {
        auto q = quotes.NextOf<CQuoteMsg>(MsgTypes::QuoteMsg);
        ASSERT_TRUE(q) << "update " << i;
        EXPECT_EQ(q->m_Encoding, MsgEncodings::Binary);
        EXPECT_TRUE(keys.count(q->m_Object)) << q->m_Object.toStdString();
        updated.insert(q->m_Object);
        EXPECT_GT(q->m_BidPrice, 0);
        EXPECT_LT(q->m_BidPrice, q->m_AskPrice);
        EXPECT_GT(q->m_LastPrice, 0);
        EXPECT_GT(q->m_BidSize, 0);
        EXPECT_GT(q->m_AskSize, 0);
        EXPECT_LE(q->m_LowPrice, q->m_HighPrice);
    }
    EXPECT_EQ(updated, keys);

    // Unsubscribing uses the full keys with their exchange, although IBM was subscribed by its
    // bare name; both forms must reach the same subscription.
    ASSERT_TRUE(SendQuoteRqst(quotes, false, false, {QStringLiteral("IBM@*"), QStringLiteral("MSFT@Q")}));
    // Updates already on their way arrive within the grace; after it, nothing more.
    EXPECT_TRUE(QuietAfterTheGrace());
}

// Asked with fundamentals, a stock's snapshot carries them: the 52-week range, average volume, beta,
// the dividend, the currency, ISIN and IPO date and the traded value.
// A symbol the market does not list (a code typed wrong, one in lower case) is answered with its item
// alone, no quote in it, and never streamed; a listed one beside it is quoted as ever.
TEST_F(MarketDataSim, AnUnlistedSymbolHasNoQuote)
{
    // MSFT is a listed symbol, so msft shows that the match is case-sensitive, and MSFT7 that a
    // listed prefix is not enough.
    ASSERT_TRUE(SendQuoteRqst(quotes, true, true, {QStringLiteral("MSFT7"), QStringLiteral("msft"), QStringLiteral("IBM")}));
    auto reply = quotes.NextOf<CQuoteRplyMsg>(MsgTypes::QuoteRplyMsg);
    ASSERT_TRUE(reply);
    ASSERT_EQ(reply->ItemCount(), 3);
    for (CQuoteItem* it = reply->GetFirstItem(); it; it = reply->GetNextItem()) {
        SCOPED_TRACE(it->m_Symbol.toStdString());
        // Both sides of the checks below are booleans compared with this one, so the same lines
        // demand a quote for IBM and the absence of one for the other two.
        const bool listed = it->m_Symbol == QLatin1String("IBM");
        EXPECT_EQ(it->IsValid(0, QuoteValid::Bid), listed);
        EXPECT_EQ(it->m_LastPrice > 0, listed);
        EXPECT_EQ(it->m_CompanyName.isEmpty(), !listed);
    }
    // All three symbols were registered, yet each of these updates must be IBM's; one update for
    // an unlisted symbol fails the test.
    for (int i = 0; i < 20; ++i) {
        auto q = quotes.NextOf<CQuoteMsg>(MsgTypes::QuoteMsg);
        ASSERT_TRUE(q) << "update " << i;
        EXPECT_EQ(q->m_Object, QStringLiteral("IBM@*"));
    }
}

TEST_F(MarketDataSim, QuoteRepliesCarryFundamentalsWhenAsked)
{
    // The same request runs without and with the flag, so the fields must be absent in the first
    // pass and filled in the second. A server that always sent them would fail at 0.
    for (const int fundamentals : {0, 1}) {
        CQuoteRqstMsg rqst;
        FillQuoteRqst(rqst, false, true, {QStringLiteral("IBM")});
        rqst.m_FundamentalData = fundamentals;
        ASSERT_TRUE(quotes.Send(rqst));
        auto reply = quotes.NextOf<CQuoteRplyMsg>(MsgTypes::QuoteRplyMsg);
        ASSERT_TRUE(reply);
        ASSERT_EQ(reply->ItemCount(), 1);
        const CQuoteItem& it = *reply->GetFirstItem();
        // Comparing the outcome with the flag covers both passes: without fundamentals the high
        // must not exceed the last price, and with them it must.
        EXPECT_EQ(it.m_High52Week > it.m_LastPrice, fundamentals == 1);
        EXPECT_EQ(it.m_Low52Week > 0 && it.m_Low52Week < it.m_LastPrice, fundamentals == 1);
        EXPECT_EQ(it.m_AvgVolume > 0, fundamentals == 1);
        EXPECT_EQ(it.m_DivFreq, fundamentals ? 4 : 0);
        EXPECT_EQ(it.m_ExDivDate.size(), fundamentals ? 8 : 0);
        EXPECT_EQ(it.m_AuxText2, fundamentals ? QStringLiteral("USD") : QString());
        // The auxiliary texts have general names, so their shape is checked: USD as the currency,
        // twelve characters as in an ISIN, and eight for the date.
        EXPECT_EQ(it.m_AuxText3.size(), fundamentals ? 12 : 0);
        EXPECT_EQ(it.m_AuxText4.size(), fundamentals ? 8 : 0);
        EXPECT_EQ(it.m_TradedValue > 0, fundamentals == 1);
    }
}

// A symbol's fundamentals are the same on every request of the day, and differ between symbols.
TEST_F(MarketDataSim, FundamentalsStayTheSameThroughTheDay)
{
    // Fetches one symbol's fundamentals as a list of texts that can be compared as a whole. It
    // uses EXPECT because a fatal ASSERT returns without a value, which a lambda returning a list
    // cannot do; a missing reply gives an empty list instead.
    const auto fundamentals = [&](const char* symbol) {
        CQuoteRqstMsg rqst;
        FillQuoteRqst(rqst, false, true, {QLatin1String(symbol)});
        rqst.m_FundamentalData = 1;
        EXPECT_TRUE(quotes.Send(rqst));
        auto reply = quotes.NextOf<CQuoteRplyMsg>(MsgTypes::QuoteRplyMsg);
        EXPECT_TRUE(reply && reply->ItemCount() == 1);
        const CQuoteItem* it = reply ? reply->GetFirstItem() : nullptr;
        return it ? QStringList{QString::number(it->m_Beta),
                                QString::number(it->m_Eps),
                                it->m_ExDivDate,
                                QString::number(it->m_AvgVolume),
                                it->m_AuxText3,
                                it->m_AuxText4}
                  : QStringList{};
    };
    const QStringList first = fundamentals("AAPL");
    // Six values prove that the fetch worked. Without this check, two failed requests would give
    // two equal empty lists and pass the comparisons below.
    ASSERT_EQ(first.size(), 6);
    EXPECT_EQ(fundamentals("AAPL"), first);
    EXPECT_EQ(fundamentals("AAPL"), first);
    // One differing value among the six is enough for the lists to differ.
    EXPECT_NE(fundamentals("MSFT"), first);
}

// The same seed gives the same market in every run; rate 0 streams nothing.
TEST(MarketDataSimOptions, SameMarketEachRunAndRateZeroStreamsNothing)
{
    double bid[2] = {0, 0}, ask[2] = {0, 0};
    for (int run = 0; run < 2; ++run) {
        // Both objects live for one pass of the loop, so the second run talks to a new process and
        // not to the state left by the first. The client is declared last and therefore destroyed
        // before the process it is connected to.
        SimProcess sim;
        FrameClient quotes;
        // A fatal assertion inside a helper returns only from that helper. This macro ends the
        // test as well, so nothing is sent to a server that did not start.
        ASSERT_NO_FATAL_FAILURE(StartQuoteServer(sim, quotes, QStringLiteral("0")));
        ASSERT_TRUE(SendQuoteRqst(quotes, true, true, {QStringLiteral("ORCL")}));
        auto reply = quotes.NextOf<CQuoteRplyMsg>(MsgTypes::QuoteRplyMsg);
        ASSERT_TRUE(reply);
        ASSERT_EQ(reply->ItemCount(), 1);
        bid[run] = reply->GetFirstItem()->m_BidPrice;
        ask[run] = reply->GetFirstItem()->m_AskPrice;
        if (run == 0) {
            // The request registered for updates, so silence here comes from the rate of 0 and not
            // from a missing subscription. One run is enough to show it, which spares the second
            // run the wait.
            EXPECT_FALSE(quotes.Next(400));
        }
    }
    // Exact equality is intended: the same seed must give the same numbers, not merely close ones.
    EXPECT_EQ(bid[0], bid[1]);
    EXPECT_EQ(ask[0], ask[1]);
}

// A single subscription streams at the full rate, many updates per timer tick (the window
// benchmarks need tens of thousands a second, which they measure): thousands of updates come
// without a pause.
TEST(MarketDataSimOptions, OneSubscriptionStreamsAtTheFullRate)
{
    SimProcess sim;
    FrameClient quotes;
    ASSERT_NO_FATAL_FAILURE(StartQuoteServer(sim, quotes, QStringLiteral("40000")));
    ASSERT_TRUE(SendQuoteRqst(quotes, true, true, {QStringLiteral("IBM")}));
    // The reply and a first update are taken off the connection before counting, so the loop below
    // measures a stream that is already running.
    ASSERT_TRUE(quotes.NextOf<CQuoteRplyMsg>(MsgTypes::QuoteRplyMsg));
    ASSERT_TRUE(quotes.NextOf<CQuoteMsg>(MsgTypes::QuoteMsg));
    int updates = 0;
    // The count is tested first, so no further message is awaited once 8000 are in. A wait of 5000
    // that brings nothing ends the loop early, and the count then shows how far the stream got.
    while (updates < 8000 && quotes.Next(5000))
        ++updates;
    EXPECT_EQ(updates, 8000);
}

// Names by instrument, and a walk that stays near the close: a contract streamed for thousands
// of updates wanders, but never to the edge of a fifth of its price.
TEST(MarketDataSimOptions, NamesByInstrumentAndAWalkThatStaysNearTheClose)
{
    SimProcess sim;
    FrameClient quotes;
    ASSERT_NO_FATAL_FAILURE(StartQuoteServer(sim, quotes, QStringLiteral("40000")));
    // The three symbols stand for three ways to a name: a futures contract, a known company, and a
    // symbol whose name is made from the symbol itself.
    ASSERT_TRUE(
        SendQuoteRqst(quotes, true, true, {QStringLiteral("ESZ6"), QStringLiteral("AAPL"), QStringLiteral("ZQXW")}));
    auto reply = quotes.NextOf<CQuoteRplyMsg>(MsgTypes::QuoteRplyMsg);
    ASSERT_TRUE(reply);
    QMap<QString, QString> names;
    double close = 0;
    for (CQuoteItem* it = reply->GetFirstItem(); it; it = reply->GetNextItem()) {
        names[it->m_Symbol] = it->m_CompanyName;
        // The close from the snapshot is the fixed centre against which the whole walk is
        // measured.
        if (it->m_Symbol == QLatin1String("ESZ6")) close = it->m_ClosePrice;
    }
    // The prefix stops after the first two digits of the year, so the check holds the product and
    // month but leaves the exact year open.
    EXPECT_TRUE(names[QStringLiteral("ESZ6")].startsWith(QStringLiteral("E-mini S&P 500 Dec 20")))
        << names[QStringLiteral("ESZ6")].toStdString();
    EXPECT_EQ(names[QStringLiteral("AAPL")], QStringLiteral("Apple Inc"));
    EXPECT_EQ(names[QStringLiteral("ZQXW")], QStringLiteral("ZQXW Corp"));
    ASSERT_GT(close, 0);

    int seen = 0;
    for (int i = 0; i < 6000; ++i) {
        auto q = quotes.NextOf<CQuoteMsg>(MsgTypes::QuoteMsg);
        ASSERT_TRUE(q) << "update " << i;
        // Updates of the three symbols arrive mixed, and the close kept above belongs to this
        // contract alone.
        if (q->m_Object != QLatin1String("ESZ6@*")) continue;
        ++seen;
        // The bound is 5 percent either way: with a close of 6000 the bid may stand between 5700
        // and 6300. The tiny addend absorbs floating-point rounding.
        EXPECT_LE(std::abs(q->m_BidPrice - close), close * 0.05 + 1e-9) << "update " << i;
    }
    // Guards against a loop that passes because it checked next to nothing. An even split of 6000
    // updates over three symbols would give about 2000 for this one.
    EXPECT_GT(seen, 1000);
}

// The index contract moves at a believable pace: a tick wide, its bid a tick at most an update.
TEST(MarketDataSimOptions, TheIndexContractMovesATickAtATime)
{
    SimProcess sim;
    FrameClient quotes;
    ASSERT_NO_FATAL_FAILURE(StartQuoteServer(sim, quotes, QStringLiteral("40000")));
    ASSERT_TRUE(SendQuoteRqst(quotes, true, true, {QStringLiteral("ESZ6")}));
    auto reply = quotes.NextOf<CQuoteRplyMsg>(MsgTypes::QuoteRplyMsg);
    ASSERT_TRUE(reply && reply->GetFirstItem());
    // Starting from the snapshot's bid means the very first update is held to the one-tick limit
    // too.
    double bid = reply->GetFirstItem()->m_BidPrice;
    int moved = 0;
    for (int i = 0; i < 2000; ++i) {
        auto q = quotes.NextOf<CQuoteMsg>(MsgTypes::QuoteMsg);
        ASSERT_TRUE(q) << "update " << i;
        EXPECT_NEAR(q->m_AskPrice - q->m_BidPrice, 0.25, 1e-9) << "update " << i;
        // Each bid is compared with the one just before it, so from 6000.00 the next may be
        // 5999.75, 6000.00 or 6000.25. An update lost on the way could show up here as a larger
        // step.
        EXPECT_LE(std::abs(q->m_BidPrice - bid), 0.25 + 1e-9) << "update " << i;
        moved += q->m_BidPrice != bid;
        bid = q->m_BidPrice;
    }
    // It moves, one update in four or so.
    EXPECT_GT(moved, 200);
    // With 2000 updates, one move in four is about 500. The limits of 200 and 1000 accept between
    // a tenth and a half, which rules out both a frozen price and one that moves nearly every
    // time.
    EXPECT_LT(moved, 1000);
}

// Level II's header and its best lines show one market: after every Level I update the best maker
// bid and offer are that quote's bid and ask, from the first image on, among the dealers' lines alone
// too (a depth window that shows an exchange's book hides that exchange's maker line).
TEST(MarketDataSimOptions, LevelTwoMakersMeetTheLevelOneQuote)
{
    SimProcess sim;
    FrameClient quotes;
    ASSERT_NO_FATAL_FAILURE(StartQuoteServer(sim, quotes, QStringLiteral("2000")));
    ASSERT_TRUE(SendQuoteRqst(quotes, true, true, {QStringLiteral("IBM")}));
    CQuoteRqstMsg makers;
    // Both requests carry the same id, so the replies are told apart below by the maker id of
    // their items.
    FillQuoteRqst(makers, true, true, {QStringLiteral("IBM")});
    makers.m_Level = 2;
    ASSERT_TRUE(quotes.Send(makers));
    // Whole cents can be compared exactly. A price of 182.37 times 100 may land a hair below 18237
    // in floating point, and rounding, unlike truncation, still gives 18237.
    const auto cents = [](double price) { return qRound64(price * 100); };
    // Holds each maker's latest bid and ask in cents. A new line for a maker replaces its old one,
    // so the best price can also get worse.
    QMap<QString, std::pair<qint64, qint64>> book;
    qint64 bid = 0, ask = 0;
    bool levelOne = false;
    int checked = 0;
    // Makers' lines use up messages without being checked, so up to 4000 messages are allowed for
    // reaching 400 checks.
    for (int i = 0; i < 4000 && checked < 400; ++i) {
        // Takes the next message of whatever type, because the order between the two streams is
        // what is being tested. The casts below rest on GetType, and the unique_ptr keeps
        // ownership, so their pointers are valid within this pass only.
        std::unique_ptr<CBaseMsg> m = quotes.Next();
        ASSERT_TRUE(m) << "message " << i;
        if (m->GetType() == MsgTypes::QuoteRplyMsg) {
            auto* reply = static_cast<CQuoteRplyMsg*>(m.get());
            for (CQuoteItem* it = reply->GetFirstItem(); it; it = reply->GetNextItem()) {
                if (!it->m_MarketMakerId.isEmpty()) {
                    book[it->m_MarketMakerId] = {cents(it->m_BidPrice), cents(it->m_AskPrice)};
                } else {
                    bid = cents(it->m_BidPrice), ask = cents(it->m_AskPrice);
                    levelOne = true;
                }
            }
        } else if (m->GetType() == MsgTypes::QuoteMsg) {
            auto* q = static_cast<CQuoteMsg*>(m.get());
            if (q->m_Level == 2) {
                book[q->m_MarketMakerId] = {cents(q->m_BidPrice), cents(q->m_AskPrice)};
                continue;
            }
            bid = cents(q->m_BidPrice), ask = cents(q->m_AskPrice);
        } else {
            continue;
        }
        if (!levelOne || book.isEmpty()) continue;
        // The starting values lose to any real price, so the first dealer's line sets both.
        qint64 bestBid = 0, bestAsk = std::numeric_limits<qint64>::max();
        for (auto m = book.cbegin(); m != book.cend(); ++m) {
            // Exchange lines are left out, so the dealers alone must match the quote. If just ARCA
            // stood at the best bid, the dealers' best would be lower and the check would fail.
            if (m.key() == QLatin1String("ARCA") || m.key() == QLatin1String("EDGX") || m.key() == QLatin1String("BATS"))
                continue;
            bestBid = std::max(bestBid, m.value().first);
            bestAsk = std::min(bestAsk, m.value().second);
        }
        ++checked;
        EXPECT_EQ(bestBid, bid) << "message " << i;
        EXPECT_EQ(bestAsk, ask) << "message " << i;
    }
    // Reaching 400 proves that the comparisons took place and that the loop did not simply run out
    // of messages.
    EXPECT_EQ(checked, 400);
}

// A market whose numbers agree with each other: the index contract near an index level (its 12,000
// margin a few percent of a contract's 50 dollars a point), crude's calendar spread the difference of
// its legs and named as a spread, below 0 when the later month is dearer (and held there if need be),
// and a stock's VWAP, its traded value over its volume, inside the day's range as it streams.
TEST(MarketDataSimOptions, AMarketWhoseNumbersAgree)
{
    SimProcess sim;
    FrameClient quotes;
    // The fixed day keeps the contract months and the spread's name the same whenever the test
    // runs.
    ASSERT_NO_FATAL_FAILURE(
        StartQuoteServer(sim, quotes, QStringLiteral("2000"), {QStringLiteral("--today"), QStringLiteral("2026-12-29")}));
    // Fetches quotes without subscribing, so no stream gets between the requests. Items are copied
    // into the map because the reply that owns them is gone when the lambda returns; a failure
    // gives an empty map.
    const auto snapshot = [&](const QStringList& symbols) {
        std::map<QString, CQuoteItem> items;
        if (!SendQuoteRqst(quotes, false, true, symbols)) return items;
        auto reply = quotes.NextOf<CQuoteRplyMsg>(MsgTypes::QuoteRplyMsg);
        if (!reply) return items;
        for (CQuoteItem* it = reply->GetFirstItem(); it; it = reply->GetNextItem())
            items[it->m_Symbol] = *it;
        return items;
    };
    const QString spread = QStringLiteral("CLG27H27");
    auto items = snapshot({QStringLiteral("ESH7"), QStringLiteral("CLG7"), QStringLiteral("CLH7"), spread});
    // The size is checked before the lookups because operator[] would quietly add a blank item for
    // a missing symbol.
    ASSERT_EQ(items.size(), 4u);
    const CQuoteItem& es = items[QStringLiteral("ESH7")];
    // At 5000 a contract is worth 5000 times 50, or 250,000 dollars, and a margin of 12,000 is 4.8
    // percent of it. The range of 4000 to 7000 keeps that share between about 6 and 3.4 percent.
    EXPECT_GE(es.m_LastPrice, 4000);
    EXPECT_LE(es.m_LastPrice, 7000);
    const CQuoteItem& front = items[QStringLiteral("CLG7")];
    const CQuoteItem& back = items[QStringLiteral("CLH7")];
    const CQuoteItem& s = items[spread];
    EXPECT_NEAR(s.m_LastPrice, front.m_LastPrice - back.m_LastPrice, 1e-6);
    // Selling the spread sells the front month at its bid and buys the back month at its ask. With
    // legs of 70.09 to 70.11 and 70.59 to 70.61, the bid is 70.09 less 70.61, or -0.52, and the
    // ask 70.11 less 70.59, or -0.48. All legs come from one reply, so they belong to the same
    // moment.
    EXPECT_NEAR(s.m_BidPrice, front.m_BidPrice - back.m_AskPrice, 1e-6);
    EXPECT_NEAR(s.m_AskPrice, front.m_AskPrice - back.m_BidPrice, 1e-6);
    EXPECT_LT(s.m_BidPrice, s.m_AskPrice);
    EXPECT_LT(s.m_LastPrice, 0) << "crude's later month is dearer";
    EXPECT_GT(s.m_LastPrice, -5);
    EXPECT_EQ(s.m_CompanyName, QStringLiteral("Crude Oil Feb 2027-Mar 2027 Spread"));
    // Sets the spread's prices by hand; the third number is the last price, which the next
    // snapshot must show. A negative price is accepted for a spread and refused for a share.
    ASSERT_TRUE(sim.Command("quote CLG27H27 -1.10 -0.90 -1.00"));
    EXPECT_NEAR(snapshot({spread})[spread].m_LastPrice, -1.00, 1e-9);
    EXPECT_FALSE(sim.Command("quote IBM -1.10 -0.90 -1.00")) << "a share has no price below 0";

    ASSERT_TRUE(SendQuoteRqst(quotes, true, true, {QStringLiteral("IBM")}));
    ASSERT_TRUE(quotes.NextOf<CQuoteRplyMsg>(MsgTypes::QuoteRplyMsg));
    int seen = 0;
    for (int i = 0; i < 300; ++i) {
        auto q = quotes.NextOf<CQuoteMsg>(MsgTypes::QuoteMsg);
        ASSERT_TRUE(q) << "update " << i;
        // The flag is asserted before the traded value is read, since the average below means
        // nothing without that field.
        ASSERT_TRUE(q->m_ValidFlags[0] & 0x80) << "each update carries the traded value";
        // The volume is the divisor of the next step, so zero has to stop the test here.
        ASSERT_GT(q->m_CumVolume, 0);
        // Traded value over volume is the average price paid. If 1000 shares trade at 100 and 3000
        // at 102, it is 406,000 over 4000, or 101.5, which lies between the low and the high.
        const double vwap = q->m_TradedValue / q->m_CumVolume;
        EXPECT_GE(vwap, q->m_LowPrice - 1e-6) << "update " << i;
        EXPECT_LE(vwap, q->m_HighPrice + 1e-6) << "update " << i;
        ++seen;
    }
    EXPECT_EQ(seen, 300);
}

TEST_F(MarketDataSim, SnapshotAloneDoesNotSubscribe)
{
    ASSERT_TRUE(SendQuoteRqst(quotes, false, true, {QStringLiteral("GE")}));
    auto reply = quotes.NextOf<CQuoteRplyMsg>(MsgTypes::QuoteRplyMsg);
    ASSERT_TRUE(reply);
    ASSERT_EQ(reply->ItemCount(), 1);
    EXPECT_EQ(reply->GetFirstItem()->m_Symbol, QStringLiteral("GE"));
    // The first test shows that this fixture streams to a subscriber, so silence here means the
    // snapshot left no subscription behind.
    EXPECT_FALSE(quotes.Next(500));
}

TEST_F(MarketDataSim, BookReplySortedThenUpdatesUntilUnsubscribed)
{
    CBookRqstMsg rqst;
    rqst.m_Sym = QStringLiteral("AAPL");
    rqst.m_Origin = QStringLiteral("NSDQ");
    rqst.m_SnapQuote = true;
    rqst.m_Registering = 1;
    // A request that names no feed, or another book's, is not served: the first reply is the next one's.
    for (const char* object : {"", "-BOOKARCA-"}) {
        rqst.m_Object = QString::fromLatin1(object);
        // The requests that must be ignored ask for display type 1 and the real one for 0. A reply
        // to one of them would arrive first and fail the checks on feed and display type.
        rqst.m_DisplayType = 1;
        ASSERT_TRUE(quotes.Send(rqst));
    }
    rqst.m_Object = QStringLiteral("-TOTALVIEW-");
    rqst.m_DisplayType = 0;
    ASSERT_TRUE(quotes.Send(rqst));

    auto reply = quotes.NextOf<CBookRplyMsg>(MsgTypes::BookRplyMsg);
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->m_Object, QStringLiteral("-TOTALVIEW-"));
    EXPECT_EQ(reply->m_DisplayType, 0);
    EXPECT_EQ(reply->m_Sym, QStringLiteral("AAPL"));
    EXPECT_EQ(reply->m_Origin, QStringLiteral("NSDQ"));
    // The reply is one list with both sides in it. Splitting it by side keeps the order of
    // arrival, which is what the sort checks examine.
    std::vector<double> bids, asks;
    for (CBookItem* it = reply->GetFirstItem(); it; it = reply->GetNextItem()) {
        ASSERT_TRUE(it->m_Side == 'B' || it->m_Side == 'S');
        EXPECT_GT(it->m_Qty, 0);
        EXPECT_GT(it->m_Price, 0);
        (it->m_Side == 'B' ? bids : asks).push_back(it->m_Price);
    }
    // Three levels a side make the sort checks meaningful, and front() below needs a list that is
    // not empty.
    ASSERT_GE(bids.size(), 3u);
    ASSERT_GE(asks.size(), 3u);
    EXPECT_TRUE(std::is_sorted(bids.rbegin(), bids.rend())); // best (highest) bid first
    EXPECT_TRUE(std::is_sorted(asks.begin(), asks.end()));   // best (lowest) ask first
    EXPECT_LT(bids.front(), asks.front());

    for (int i = 0; i < 5; ++i) {
        auto u = quotes.NextOf<CBookUpdateMsg>(MsgTypes::BookUpdateMsg);
        ASSERT_TRUE(u) << "update " << i;
        // Updates are keyed by symbol and origin, not by the feed name that the request and the
        // reply carry.
        EXPECT_EQ(u->m_Object, QStringLiteral("AAPL@NSDQ-0"));
        EXPECT_TRUE(u->m_Side == 'B' || u->m_Side == 'S');
        EXPECT_GT(u->m_Price, 0);
        EXPECT_GT(u->m_Qty, 0);
    }

    // The unsubscribe is a new message that names the feed, symbol and origin again, with
    // m_Registering at 0.
    CBookRqstMsg unsub;
    unsub.m_Object = QStringLiteral("-TOTALVIEW-");
    unsub.m_Sym = QStringLiteral("AAPL");
    unsub.m_Origin = QStringLiteral("NSDQ");
    unsub.m_Registering = 0;
    ASSERT_TRUE(quotes.Send(unsub));
    EXPECT_TRUE(QuietAfterTheGrace());
}

TEST_F(MarketDataSim, TopTenListsAreRankedSymbols)
{
    const struct {
        const char* list;
        int count;
    } cases[] = {{">ACT", 20}, {">NCU", 20}, {">PCDBR", 20}, {">NOPE", 0}};
    // The unknown list >NOPE is still answered, with no symbols, so a client waiting for the reply
    // is not left hanging.
    for (const auto& c : cases) {
        CTopTenRqstMsg rqst;
        rqst.m_Sym = QString::fromLatin1(c.list);
        rqst.m_SnapQuote = true;
        rqst.m_Registering = 1;
        ASSERT_TRUE(quotes.Send(rqst));
        auto reply = quotes.NextOf<CTopTenRplyMsg>(MsgTypes::TopTenRplyMsg);
        ASSERT_TRUE(reply) << c.list;
        EXPECT_EQ(reply->m_Sym, rqst.m_Sym);
        EXPECT_EQ(reply->m_SymList.size(), c.count) << c.list;
        // A set drops duplicates, so equal sizes mean that no symbol is listed twice.
        const QSet<QString> unique(reply->m_SymList.begin(), reply->m_SymList.end());
        EXPECT_EQ(unique.size(), reply->m_SymList.size()) << c.list;
        if (rqst.m_Sym != QStringLiteral(">ACT")) continue;
        // The most active list runs by volume, highest first.
        ASSERT_TRUE(SendQuoteRqst(quotes, false, true, reply->m_SymList));
        auto quotesReply = quotes.NextOf<CQuoteRplyMsg>(MsgTypes::QuoteRplyMsg);
        ASSERT_TRUE(quotesReply);
        std::vector<qint32> volumes;
        for (CQuoteItem* it = quotesReply->GetFirstItem(); it; it = quotesReply->GetNextItem())
            volumes.push_back(it->m_CumVolume);
        // Each ranked symbol must be quoted. The items are read in reply order, so the next check
        // also relies on the quotes coming back in the order they were asked for.
        ASSERT_EQ(volumes.size(), size_t(c.count));
        // Sorted when read backwards means highest first when read forwards, and equal volumes
        // next to each other are allowed.
        EXPECT_TRUE(std::is_sorted(volumes.rbegin(), volumes.rend()));
    }
}

TEST_F(MarketDataSim, SymbolLookupBySymbolAndByCompany)
{
    const struct {
        const char* text;
        char type;
        bool some;
    } cases[] = {{"M", 'S', true}, {"ibm", 'S', true}, {"motor", 'C', true}, {"ZZZ", 'S', false}};
    // Lower-case ibm finds a match here, unlike in a quote request, and a search without results
    // still gets a reply that echoes the text.
    for (const auto& c : cases) {
        CSymLookupRqstMsg rqst;
        rqst.m_Text = QString::fromLatin1(c.text);
        rqst.m_Type = c.type;
        ASSERT_TRUE(quotes.Send(rqst));
        auto reply = quotes.NextOf<CSymLookupRplyMsg>(MsgTypes::SymLookupRplyMsg);
        ASSERT_TRUE(reply) << c.text;
        EXPECT_EQ(reply->m_Text, rqst.m_Text);
        EXPECT_EQ(reply->m_Items.size() > 0, c.some) << c.text;
        for (CSymItem* it = reply->m_Items.GetFirstItem(); it; it = reply->m_Items.GetNextItem()) {
            EXPECT_FALSE(it->m_CompanyName.isEmpty());
            // Type 'S' matches the start of the symbol, while 'C' matches anywhere in the company
            // name; both ignore case.
            const bool match = c.type == 'S' ? it->m_Sym.startsWith(rqst.m_Text, Qt::CaseInsensitive)
                                             : it->m_CompanyName.contains(rqst.m_Text, Qt::CaseInsensitive);
            EXPECT_TRUE(match) << it->m_Sym.toStdString();
        }
    }
}

TEST_F(MarketDataSim, ChartBarsAreConsistentAndNewestFirst)
{
    CChartRqstMsg rqst;
    rqst.m_Sym = QStringLiteral("IBM@*");
    rqst.m_Exch = '*';
    rqst.m_Granularity = 5;
    rqst.m_Interval = 1;
    rqst.m_MinItems = 60;
    ASSERT_TRUE(quotes.Send(rqst));
    auto reply = quotes.NextOf<CChartRplyMsg>(MsgTypes::ChartRplyMsg);
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->m_Sym, rqst.m_Sym);
    ASSERT_EQ(reply->m_Items.size(), 60u);
    QString previous;
    for (CChartItem* bar = reply->GetFirstItem(); bar; bar = reply->GetNextItem()) {
        EXPECT_GT(bar->m_LowPrice, 0);
        EXPECT_LE(bar->m_LowPrice, std::min(bar->m_OpenPrice, bar->m_ClosePrice));
        EXPECT_GE(bar->m_HighPrice, std::max(bar->m_OpenPrice, bar->m_ClosePrice));
        EXPECT_GT(bar->m_Volume, 0);
        // Times are compared as text below, which agrees with their order in time only when all
        // have the same length.
        ASSERT_EQ(bar->m_BarTime.size(), 12);
        if (!previous.isEmpty()) {
            // The comparison is strict, so two bars with the same time fail as well as bars in the
            // wrong order.
            EXPECT_GT(previous, bar->m_BarTime);
        }
        previous = bar->m_BarTime;
        // A bar's id is its time, and the paging test hands such an id back to ask for older bars.
        EXPECT_EQ(bar->m_BarId, bar->m_BarTime);
    }
}

// Minute bars end at EndTime and page back from an Id: the page before continues the series with
// the same prices a longer request gives.
TEST_F(MarketDataSim, ChartPagesContinueTheSeries)
{
    // Asks for five-minute bars up to a fixed end time, so the requests differ just in count, type
    // and start id and their answers can be compared bar by bar.
    const auto ask = [&](int minItems, char type, const QString& id) {
        CChartRqstMsg rqst;
        rqst.m_Sym = QStringLiteral("IBM@*");
        rqst.m_Exch = '*';
        rqst.m_Granularity = 3;
        rqst.m_Interval = 5;
        rqst.m_MinItems = minItems;
        rqst.m_RqstType = type;
        rqst.m_EndTime = QStringLiteral("20261218235959");
        rqst.m_Id = id;
        EXPECT_TRUE(quotes.Send(rqst));
        return quotes.NextOf<CChartRplyMsg>(MsgTypes::ChartRplyMsg);
    };
    auto whole = ask(200, '=', QString());
    ASSERT_TRUE(whole);
    ASSERT_EQ(whole->m_Items.size(), 200u);
    // A bar is named by its start: the last one before the 16:00 close is 15:55.
    EXPECT_EQ(whole->m_Items.front()->m_BarTime, QStringLiteral("202612181555"));
    for (const auto& bar : whole->m_Items) {
        // The last four characters are the time of day. A regular day from 09:30 to 16:00 has 78
        // such bars, so 200 bars reach over several days and none may fall in the hours between.
        const QString hhmm = bar->m_BarTime.right(4);
        EXPECT_TRUE(hhmm >= QStringLiteral("0930") && hhmm < QStringLiteral("1600")) << bar->m_BarTime.toStdString();
    }
    auto first = ask(100, '=', QString());
    // The id is that of the oldest bar already held, and the older page begins after it. The new
    // page's item 0 must equal item 100 of the long request, with no bar repeated or skipped.
    auto older = ask(100, '<', first->m_Items.back()->m_BarId);
    ASSERT_TRUE(first && older);
    ASSERT_EQ(older->m_Items.size(), 100u);
    for (size_t i = 0; i < 100; ++i) {
        EXPECT_EQ(older->m_Items[i]->m_BarTime, whole->m_Items[100 + i]->m_BarTime) << i;
        EXPECT_EQ(older->m_Items[i]->m_ClosePrice, whole->m_Items[100 + i]->m_ClosePrice) << i;
    }
}

} // namespace

namespace {

// With --extended-hours the minute bars run from 04:00 to 20:00: the pre- and post-market sessions too.
TEST(MarketDataSimExtendedHours, MinuteBarsTakeInThePreAndPostMarket)
{
    SimProcess sim;
    FrameClient quotes;
    ASSERT_NO_FATAL_FAILURE(StartQuoteServer(sim, quotes, QStringLiteral("0"), {QStringLiteral("--extended-hours")}));
    CChartRqstMsg rqst;
    rqst.m_Sym = QStringLiteral("IBM@*");
    rqst.m_Exch = '*';
    rqst.m_Granularity = 3;
    rqst.m_Interval = 5;
    // Sixteen hours of twelve five-minute bars make 192, so the request covers exactly the one
    // day, from 04:00 to 19:55.
    rqst.m_MinItems = 192; // one day of 16 hours
    rqst.m_EndTime = QStringLiteral("20261218235959");
    ASSERT_TRUE(quotes.Send(rqst));
    auto reply = quotes.NextOf<CChartRplyMsg>(MsgTypes::ChartRplyMsg);
    ASSERT_TRUE(reply);
    ASSERT_EQ(reply->m_Items.size(), 192u);
    EXPECT_EQ(reply->m_Items.front()->m_BarTime, QStringLiteral("202612181955"));
    EXPECT_EQ(reply->m_Items.back()->m_BarTime, QStringLiteral("202612180400"));
    int pre = 0, post = 0;
    for (const auto& bar : reply->m_Items) {
        const QString hhmm = bar->m_BarTime.right(4);
        pre += hhmm < QStringLiteral("0930");
        post += hhmm >= QStringLiteral("1600");
    }
    // From 04:00 to 09:30 is five and a half hours, or 66 bars, and from 16:00 to 20:00 four
    // hours, or 48. The 78 left over are the regular session.
    EXPECT_EQ(pre, 66);
    EXPECT_EQ(post, 48);
}

// A quote reply carries a CUSIP for a stock: nine characters that pass the CUSIP check digit, the
// same for the symbol on every request.
TEST(MarketDataSimCusip, StocksCarryACheckedCusip)
{
    SimProcess sim;
    FrameClient quotes;
    ASSERT_NO_FATAL_FAILURE(StartQuoteServer(sim, quotes, QStringLiteral("0")));
    QMap<QString, QString> first;
    // The first pass records each CUSIP and the second compares with it, so a value made up anew
    // for each request would fail.
    for (int pass = 0; pass < 2; ++pass) {
        ASSERT_TRUE(SendQuoteRqst(quotes, false, true, {QStringLiteral("IBM"), QStringLiteral("MSFT")}));
        auto reply = quotes.NextOf<CQuoteRplyMsg>(MsgTypes::QuoteRplyMsg);
        ASSERT_TRUE(reply);
        for (CQuoteItem* it = reply->GetFirstItem(); it; it = reply->GetNextItem()) {
            const QString cusip = it->m_Cusip;
            ASSERT_EQ(cusip.size(), 9) << it->m_Symbol.toStdString();
            int sum = 0;
            for (int i = 0; i < 8; ++i) {
                // Every second digit is doubled and the digits of each result are added. For
                // 12345678 the parts are 1, 4, 3, 8, 5, 3, 7 and 7, which sum to 38.
                int v = cusip[i].digitValue();
                if (i % 2 == 1) v *= 2;
                sum += v / 10 + v % 10;
            }
            // The check digit lifts the sum to the next multiple of ten: 38 needs 2. The outer
            // remainder turns 10 into 0 when the sum is already a multiple.
            EXPECT_EQ(cusip[8].digitValue(), (10 - sum % 10) % 10) << cusip.toStdString();
            if (pass == 0)
                first[it->m_Symbol] = cusip;
            else
                EXPECT_EQ(first[it->m_Symbol], cusip);
        }
    }
    EXPECT_NE(first[QStringLiteral("IBM")], first[QStringLiteral("MSFT")]);
}

} // namespace
