// orvix-sim's option books on loopback: an option's quote at each exchange (level 2, "SYM@^"),
// with two exchanges withdrawn and an indication at the option's own quote, kept on their side of
// the inside as it moves; and a Brazilian option's book by position.
#include <QDate>
#include <map>
#include <set>
#include <gtest/gtest.h>

#include "common/SimClient.h"
#include "platform/WallClock.h"
#include "protocol/marketdata/BookMsgs.h"
#include "protocol/marketdata/QuoteMsgs.h"
#include "sim/FrameClient.h"

namespace {

// A reply item without a condition decodes it as -1.
bool Withdrawn(const CQuoteItem& item)
{
    // The default of -1 counts as live just as 0 does; only the two conditions named here take a
    // quote out of the price checks.
    return item.m_QuoteCondition == 13 || item.m_QuoteCondition == 53;
}

// Fifteen letters. The first test compares this set with the letters found in the book, so a
// missing exchange and an extra one both fail. K is left out and serves there as the unknown
// exchange.
const std::set<char> kExchanges = {'A', 'B', 'C', 'E', 'H', 'I', 'J', 'M', 'N', 'Q', 'S', 'T', 'W', 'X', 'Z'};

// Each test calls Start itself because the tests need different quote rates. The client is
// declared after the process, so it is destroyed first, while the sim object still exists.
struct OptionBookSim : ::testing::Test {
    SimProcess sim;
    FrameClient quotes;

    // Returns void because the ASSERT macros leave the function with a bare return.
    void Start(const char* rate)
    {
        ASSERT_NO_FATAL_FAILURE(StartQuoteServer(sim, quotes, QLatin1String(rate)));
        // The underlying is priced before any option list is asked for. At 101.00 the nearest
        // strike on a grid of 5 is 100, the one Series looks for.
        ASSERT_TRUE(sim.Command("quote XYZ 100.99 101.01 101.00"));
    }

    // Gives null when the request can't be sent or no reply is read, so callers test the pointer
    // before using it.
    std::unique_ptr<CQuoteRplyMsg> Ask(CQuoteRqstMsg& r)
    {
        if (!quotes.Send(r)) return nullptr;
        return quotes.NextOf<CQuoteRplyMsg>(MsgTypes::QuoteRplyMsg);
    }

    // The underlying's series with its strike nearest 100 in the second monthly, as the list gives it.
    CQuoteItem Series(const QString& underlying, char putCall)
    {
        CQuoteRqstMsg r;
        r.m_SnapQuote = true;
        r.m_Instrument = 'O';
        // This value and the "@$" suffix together ask for an underlying's option list rather than
        // for a quote.
        r.m_SpecialInst = 2;
        r.m_Sym.append(underlying + QStringLiteral("@$"));
        auto list = Ask(r);
        // The yyyyMMdd keys sort as dates, so the map's order is the order of expiry. emplace
        // keeps the first series found for a maturity and ignores later ones.
        std::map<QString, CQuoteItem> byMaturity;
        const QString today = WallClock::Today().toString(QStringLiteral("yyyyMMdd"));
        // A null list skips the loop. The space after the underlying keeps out roots such as XYZ1,
        // whose symbols also begin with XYZ.
        for (CQuoteItem* it = list ? list->GetFirstItem() : nullptr; it; it = list->GetNextItem())
            if (it->m_StrikePrice == 100 && it->m_PutCall == putCall && it->m_Maturity >= today &&
                it->m_Symbol.startsWith(underlying + u' ') && it->m_Aux4 == 100)
                byMaturity.emplace(it->m_Maturity, *it);
        // The second entry is the second earliest unexpired maturity that has a matching series.
        // With fewer than two, the default item comes back, and callers recognise it by its empty
        // symbol.
        return byMaturity.size() < 2 ? CQuoteItem() : std::next(byMaturity.begin())->second;
    }

    // Level 2 of an option: SnapQuote and Registration as the order entry window sends them.
    std::unique_ptr<CQuoteRplyMsg> Book(const QString& symbol, bool subscribe)
    {
        CQuoteRqstMsg r;
        r.m_Instrument = 'O';
        r.m_Level = 2;
        r.m_SnapQuote = subscribe;
        r.m_Registration = subscribe ? 1 : 0;
        r.m_Sym.append(symbol);
        // No reply is awaited when unsubscribing. An empty message stands for a successful send,
        // so that callers can test the result the same way in both cases.
        if (!subscribe) return quotes.Send(r) ? std::make_unique<CQuoteRplyMsg>() : nullptr;
        return Ask(r);
    }

    std::unique_ptr<CQuoteMsg> NextQuote() { return quotes.NextOf<CQuoteMsg>(MsgTypes::QuoteMsg); }
};

TEST_F(OptionBookSim, EachExchangeQuotesTheOptionWithTwoWithdrawnAndAnIndicationAtItsQuote)
{
    // The book's prices are compared with those of a list fetched earlier, and each command below
    // must be answered by the very next quote, so this test starts with a rate of 0.
    Start("0");
    const CQuoteItem call = Series(QStringLiteral("XYZ"), 'C');
    ASSERT_FALSE(call.m_Symbol.isEmpty());
    ASSERT_GT(call.m_BidPrice, 0);
    auto book = Book(call.m_Symbol, true);
    ASSERT_TRUE(book);
    EXPECT_EQ(book->m_Level, 2);
    EXPECT_EQ(book->m_Instrument, 'O');
    EXPECT_EQ(book->m_Underlying, QStringLiteral("XYZ"));
    // Fifteen exchanges and the one indication.
    ASSERT_EQ(book->ItemCount(), 16);

    std::set<char> letters;
    std::map<int, int> conditions;
    bool atBid = false, atAsk = false, indication = false;
    for (CQuoteItem* it = book->GetFirstItem(); it; it = book->GetNextItem()) {
        EXPECT_EQ(it->m_Symbol, call.m_Symbol);
        EXPECT_TRUE(it->IsValid(0, 0x02) && it->IsValid(0, 0x04)) << "both prices present";
        EXPECT_EQ(it->m_BidTime.size(), 6);
        if (it->m_MarketMakerId == u"IND") {
            // No exchange's: the option's own quote.
            indication = true;
            // The zero exchange also keeps the indication from being picked as the live exchange
            // further down.
            EXPECT_EQ(it->m_BidExch, 0);
            EXPECT_EQ(it->m_AskExch, 0);
            EXPECT_DOUBLE_EQ(it->m_BidPrice, call.m_BidPrice);
            EXPECT_DOUBLE_EQ(it->m_AskPrice, call.m_AskPrice);
            continue;
        }
        // Both sides carry the same letter, so the rest of the test identifies an exchange by its
        // bid letter alone.
        EXPECT_EQ(it->m_BidExch, it->m_AskExch);
        letters.insert(it->m_BidExch);
        // Live quotes share key 0 whatever their own condition, so 15 exchanges less the two
        // withdrawn must give 13 there.
        ++conditions[Withdrawn(*it) ? it->m_QuoteCondition : 0];
        // A withdrawn quote has been counted by letter and condition, but its prices aren't held
        // to the inside.
        if (Withdrawn(*it)) continue;
        // A live quote never crosses the inside.
        EXPECT_LE(it->m_BidPrice, call.m_BidPrice + 1e-9) << it->m_BidExch;
        EXPECT_GE(it->m_AskPrice, call.m_AskPrice - 1e-9) << it->m_AskExch;
        EXPECT_GT(it->m_AskSize, 0);
        // The two flags may be set by different exchanges. With an inside of 4.10 by 4.30, a quote
        // of 4.05 by 4.30 sets only atAsk.
        atBid |= std::abs(it->m_BidPrice - call.m_BidPrice) < 1e-9;
        atAsk |= std::abs(it->m_AskPrice - call.m_AskPrice) < 1e-9;
    }
    EXPECT_TRUE(indication);
    EXPECT_EQ(letters, kExchanges);
    EXPECT_EQ(conditions, (std::map<int, int>{{0, 13}, {13, 1}, {53, 1}}));
    EXPECT_TRUE(atBid && atAsk) << "some exchange is at the inside bid, some at the ask";

    // A test withdraws an exchange's quote and quotes it again: each change streams at once.
    char live = 0;
    // Leaves the last live exchange of the book in the variable.
    for (CQuoteItem* it = book->GetFirstItem(); it; it = book->GetNextItem())
        if (!Withdrawn(*it) && it->m_BidExch) live = it->m_BidExch;
    ASSERT_NE(live, 0);
    struct Case {
        int condition;
    };
    // The exchange starts live, so each step is a real change: withdrawn with 13, then with 53,
    // then live again with 0.
    for (const Case c : {Case{13}, Case{53}, Case{0}}) {
        // The option symbol itself holds a space, so a line reads like "option-exchange XYZ
        // 270115C100 C 13".
        const QByteArray line =
            "option-exchange " + call.m_Symbol.toLatin1() + ' ' + live + ' ' + QByteArray::number(c.condition);
        ASSERT_TRUE(sim.Command(line)) << line.constData();
        auto quote = NextQuote();
        ASSERT_TRUE(quote) << c.condition;
        EXPECT_EQ(quote->m_Object, call.m_Symbol + QStringLiteral("@^"));
        EXPECT_EQ(quote->m_Level, 2);
        EXPECT_EQ(quote->m_Market, 'O');
        EXPECT_EQ(quote->m_BidExch, live);
        EXPECT_EQ(quote->m_QuoteCondition, c.condition);
    }
    // Neither an unknown exchange nor an unlisted option is commanded.
    EXPECT_FALSE(sim.Command("option-exchange " + call.m_Symbol.toLatin1() + " K 13"));
    // Each of the two commands has one wrong part: the first a listed option with a letter outside
    // kExchanges, this one a known letter with an option that isn't listed.
    EXPECT_FALSE(sim.Command("option-exchange XYZ 990101C100 C 13"));
}

TEST_F(OptionBookSim, TheExchangesFollowTheInsideAsTheUnderlyingMoves)
{
    Start("200");
    const CQuoteItem call = Series(QStringLiteral("XYZ"), 'C');
    ASSERT_FALSE(call.m_Symbol.isEmpty());
    ASSERT_TRUE(Book(call.m_Symbol, true));
    // Up 4 dollars: the call's inside moves up, and every exchange is quoted again after the
    // indication that shows it.
    ASSERT_TRUE(sim.Command("quote XYZ 104.99 105.01 105.00"));
    // The latest indication seen. It starts from the list's quote so that exchange quotes arriving
    // before the first indication have something to be compared with.
    double indBid = call.m_BidPrice, indAsk = call.m_AskPrice;
    // Stays at -1 until an indication shows a higher bid than the list's, then counts the exchange
    // quotes that follow it.
    int after = -1, upTicks = 0;
    // Stops after 30 exchange quotes, two rounds of the fifteen, or after 200 messages if the
    // inside never moves.
    for (int n = 0; n < 200 && after < 30; ++n) {
        auto q = NextQuote();
        ASSERT_TRUE(q);
        ASSERT_EQ(q->m_Object, call.m_Symbol + QStringLiteral("@^"));
        if (q->m_MarketMakerId == u"IND") {
            indBid = q->m_BidPrice;
            indAsk = q->m_AskPrice;
            // The test on the counter lets only the first higher indication start the count; later
            // ones would otherwise set it back to 0.
            if (indBid > call.m_BidPrice && after < 0) after = 0;
            continue;
        }
        // Counted before the condition is looked at, because a full round of fifteen includes the
        // withdrawn exchanges.
        if (after >= 0) ++after;
        // Only the first round after the move is examined. More than 10 of its 15 quotes must tick
        // up, which leaves room for four that don't.
        if (after >= 0 && after <= 15 && q->m_BidTick == 'U') ++upTicks;
        if (q->m_QuoteCondition != 0) continue;
        EXPECT_LE(q->m_BidPrice, indBid + 1e-9) << q->m_BidExch;
        EXPECT_GE(q->m_AskPrice, indAsk - 1e-9) << q->m_AskExch;
    }
    EXPECT_GE(after, 15) << "the inside moved up and the exchanges followed";
    EXPECT_GT(upTicks, 10) << "their bids ticked up";

    // Unsubscribed with Registration 0: the sim stops the stream.
    ASSERT_TRUE(Book(call.m_Symbol, false));
    // Unsubscribing brings no reply to read, so the sim's own log line is the evidence.
    EXPECT_TRUE(WaitFor([&] { return sim.StdErr().contains("option book unsubscribed"); }, 5000));
}

TEST_F(OptionBookSim, ABrazilianOptionsBookIsByPositionWithBrokersSharingPrices)
{
    Start("200");
    CQuoteRqstMsg list;
    list.m_SnapQuote = true;
    list.m_Instrument = 'O';
    list.m_SpecialInst = 2;
    list.m_Sym.append(QStringLiteral("PETR4.BR@$"));
    auto series = Ask(list);
    ASSERT_TRUE(series);
    EXPECT_EQ(series->m_Underlying, QStringLiteral("PETR4.BR"));
    ASSERT_GT(series->ItemCount(), 4);
    QString option;
    for (CQuoteItem* it = series->GetFirstItem(); it; it = series->GetNextItem()) {
        EXPECT_EQ(it->m_Underlying, QStringLiteral("PETR4.BR"));
        EXPECT_TRUE(it->m_Symbol.endsWith(QLatin1String(".BR"))) << it->m_Symbol.toStdString();
        // The month letter: calls A to L, puts M to X.
        const int month = it->m_Maturity.mid(4, 2).toInt();
        // For a maturity of 20270319 the month is 3, so a call has 'A' + 2 = 'C' and a put 'M' + 2
        // = 'O'. With a strike of 30 the call's whole symbol is PETRC30.BR.
        EXPECT_EQ(it->m_Symbol.at(4), QChar((it->m_PutCall == 'C' ? 'A' : 'M') + month - 1));
        EXPECT_EQ(it->m_Symbol, it->m_Symbol.left(5) + QString::number(qint64(it->m_StrikePrice)) + ".BR");
        if (option.isEmpty() && it->m_PutCall == 'C' && it->m_BidPrice > 0) option = it->m_Symbol;
    }
    ASSERT_FALSE(option.isEmpty());

    CBookRqstMsg rqst;
    auto book =
        SubscribeBookByPosition(quotes, rqst, QStringLiteral("-BOOKBMFB.OPT-"), option, QStringLiteral("BMFBO"));
    ASSERT_TRUE(book);
    EXPECT_EQ(book->m_Sym, option);
    EXPECT_EQ(book->m_Origin, QStringLiteral("BMFBO"));
    EXPECT_EQ(book->m_Underlying, QStringLiteral("PETR4.BR"));
    // The next place expected on each side, starting from 0. After the loop it holds the number of
    // orders on each side.
    std::map<char, int> places;
    std::map<std::pair<char, double>, int> atPrice;
    // The starting values let the first order of each side pass: any bid is below 1e9 and any ask
    // above 0. After that bids may only fall or repeat, and asks only rise or repeat.
    std::map<char, double> previous{{'B', 1e9}, {'S', 0}};
    for (CBookItem* it = book->GetFirstItem(); it; it = book->GetNextItem()) {
        EXPECT_EQ(it->m_OrderId, places[it->m_Side]++) << "each order at its place";
        EXPECT_EQ(it->m_Qty % 100, 0) << "lots of 100";
        EXPECT_FALSE(it->m_MarketMakerId.isEmpty());
        if (it->m_Side == 'B')
            EXPECT_LE(it->m_Price, previous['B']);
        else
            EXPECT_GE(it->m_Price, previous['S']);
        previous[it->m_Side] = it->m_Price;
        ++atPrice[{it->m_Side, it->m_Price}];
    }
    EXPECT_EQ(places, (std::map<char, int>{{'B', 15}, {'S', 15}}));
    EXPECT_GT(previous['S'], 0);
    EXPECT_TRUE(std::any_of(atPrice.begin(), atPrice.end(), [](const auto& p) { return p.second > 1; }))
        << "several orders at one price, for the aggregated view";

    // Then changes of single places.
    auto change = quotes.NextOf<CBookUpdateMsg>(MsgTypes::BookUpdateMsg);
    ASSERT_TRUE(change);
    EXPECT_EQ(change->m_Sym, option);
    EXPECT_EQ(change->m_DisplayType, 4);
    EXPECT_EQ(change->m_Action, 'C');
    EXPECT_GE(change->m_OrderId, 0);
    // Places run from 0 to 14, as the snapshot had fifteen on each side.
    EXPECT_LT(change->m_OrderId, 15);

    // Its Level I quote is an option's, with its underlying.
    CQuoteRqstMsg l1;
    l1.m_SnapQuote = true;
    l1.m_Instrument = 'O';
    l1.m_Sym.append(option + QStringLiteral("@O"));
    auto quote = Ask(l1);
    ASSERT_TRUE(quote);
    ASSERT_EQ(quote->ItemCount(), 1);
    EXPECT_EQ(quote->GetFirstItem()->m_Instrument, 'O');
    EXPECT_EQ(quote->GetFirstItem()->m_Underlying, QStringLiteral("PETR4.BR"));
}

} // namespace
