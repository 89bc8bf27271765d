// The automation registration table and its requests, against a recording outlet.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QObject>
#include <memory>

#include "automation/AxRegTable.h"
#include "common/CoreTestUtil.h"
#include "common/TestWait.h"
#include "core/cache/RegBase.h"
#include "protocol/marketdata/BookMsgs.h"
#include "protocol/marketdata/QuoteMsgs.h"
#include "protocol/session/SessionMsgs.h"

namespace {

struct AxSentQuote {
    // The outlet fills these fields by position, so their order has to match the list in
    // FlushQuoteRequest.
    QStringList symbols;
    QString object;
    bool registering;
    qint32 requestId;
    // Taken from the message's m_SourceThreadId, where the tests expect the receiver's id.
    qint32 requester;
    qint32 fields;
    qint32 fundamentals;
};

// The three kinds of registration share one record type and one list, so a test can also check
// their order among each other.
struct AxSentRegister {
    QString kind; // "news", "alerts", "general"
    bool registering;
    QStringList objects;
    QList<int> types;
};

struct AxSentBook {
    QString sym, origin, object;
    int registering;
    // The receiver's id, or 0 if the request came without a requester.
    qint32 requester;
};

// Takes the place of the global outlet. Its questions are answered from sets a test fills or by
// simple rules on the symbol's text, and its requests are copied into lists instead of being sent.
class AxRecordingOutlet : public CAxRequestOutlet {
public:
    // Whole keys such as "AAPL@*" that a window holds. The table must send no unsubscription for
    // them.
    QSet<QString> heldElsewhere;
    QSet<QString> refused;
    // Quote objects by request id. An id that is not in here yields null, which stands for an
    // object that is no longer alive.
    QHash<qint32, CRegBase*> quoteObjects;
    std::vector<AxSentQuote> quotes;
    std::vector<AxSentBook> books;
    std::vector<AxSentRegister> registers;
    std::vector<std::pair<QString, int>> links;

    bool OthersHoldKey(const QString& key) override { return heldElsewhere.contains(key); }
    // The slash must stand after the first character: "EUR/USD" gives 3 and is a pair, "/ESZ6"
    // gives 0 and is a future, "IBM" gives -1 and is neither.
    bool IsForexPair(const QString& symbol) override
    {
        return symbol.indexOf(QLatin1Char('/')) > 0;
    }
    bool IsFuturesSymbol(const QString& symbol) override { return symbol.startsWith(QLatin1Char('/')); }
    QString MarketSuffix(const QString& symbol) override
    {
        return symbol.contains(QLatin1String(".LN")) ? QStringLiteral(".LN") : QString();
    }
    QString OptionsExchange() override { return QStringLiteral("OPRA"); }
    QString BookKey(const QString& origin) override { return QStringLiteral("-BOOK%1-").arg(origin); }
    bool RefuseSymbol(const QString& symbol) override { return refused.contains(symbol); }
    CRegBase* FindQuoteObject(qint32 id) override { return quoteObjects.value(id); }
    void FlushQuoteRequest(CQuoteRqstMsg& r) override
    {
        quotes.push_back({r.m_Sym, r.m_Object, r.m_Registering, r.m_RqstId, r.m_SourceThreadId, r.m_RqstFields,
                          r.m_FundamentalData});
        // Checked for every quote request of every test: the level is 1, and a snapshot is asked
        // for exactly when registering.
        EXPECT_EQ(r.m_Level, 1);
        EXPECT_EQ(r.m_SnapQuote, r.m_Registering);
    }
    // The requester may be null, so its id is read only if there is one.
    void SendBookRequest(CBookRqstMsg& r, CRegBase* requester) override
    {
        books.push_back({r.m_Sym, r.m_Origin, r.m_Object, r.m_Registering, requester ? requester->ReceiverId() : 0});
    }
    void Record(const char* kind, const CRegisterMsg& r)
    {
        registers.push_back({QLatin1String(kind), r.m_Registering, r.m_RegisterObject, r.m_RegisterMsgType});
    }
    void SendNewsRegister(CRegisterMsg& r) override { Record("news", r); }
    void SendAlertRegister(CRegisterMsg& r) override { Record("alerts", r); }
    void SendGeneralRegister(CRegisterMsg& r) override { Record("general", r); }
    void BroadcastLinkedSymbol(const QString& symbol, int group) override { links.emplace_back(symbol, group); }
};

class AxRegTableTest : public ::testing::Test {
protected:
    // Must stay declared before table, which is given its address and is destroyed first.
    AxRecordingOutlet outlet;
    CAxRegTable table{&outlet};
    StandInWindow a{0x7F000001}, b{0x7F000002};

    // Builds the request the table takes ownership of. With id 0 a deregistration means the given
    // receiver; another id makes the table look the object up through the outlet.
    std::unique_ptr<CAxQuoteRequest> Quote(const QString& symbol, const QString& exchange, CRegBase* receiver,
                                           qint32 id = 0)
    {
        return std::make_unique<CAxQuoteRequest>(CAxQuoteRequest{symbol, exchange, receiver, id});
    }
};

TEST_F(AxRegTableTest, TheFirstAndTheLastReceiverOfAKeyAreReported)
{
    // True means the first receiver of this key and type, the moment at which a subscription is
    // needed.
    EXPECT_TRUE(table.AddRegistration("IBM@*", 13, &a));
    EXPECT_FALSE(table.AddRegistration("IBM@*", 13, &b));
    EXPECT_FALSE(table.AddRegistration("IBM@*", 13, &b)); // already there: nothing added
    // Receivers come in the order they were added, and b is listed once although it was added
    // twice.
    EXPECT_EQ(table.Receivers("IBM@*", 13), (QList<CRegBase*>{&a, &b}));
    EXPECT_TRUE(table.QuoteSymbols().contains("IBM"));
    EXPECT_TRUE(table.AddRegistration("IBM@*", 76, &a)); // another type of the same key is a new entry

    EXPECT_FALSE(table.RemoveRegistration("IBM@*", 13, &a));
    EXPECT_TRUE(table.QuoteSymbols().contains("IBM"));
    EXPECT_TRUE(table.RemoveRegistration("IBM@*", 13, &b));
    // The symbol goes with the last receiver of type 13, although type 76 still holds the key, as
    // the next line shows.
    EXPECT_FALSE(table.QuoteSymbols().contains("IBM"));
    EXPECT_TRUE(table.HoldsKey("IBM@*"));
    EXPECT_TRUE(table.RemoveRegistration("IBM@*", 76, &a));
    EXPECT_FALSE(table.HoldsKey("IBM@*"));
    EXPECT_FALSE(table.HoldsReceiver(&a));
}

TEST_F(AxRegTableTest, RemovingWhatIsNotThereChangesNothing)
{
    table.AddRegistration("IBM@*", 13, &a);
    // One part is wrong in each call: the key, the type, the receiver, then a null receiver. False
    // alone could also mean that others remain, so the list is checked afterwards.
    EXPECT_FALSE(table.RemoveRegistration("MSFT@*", 13, &a));
    EXPECT_FALSE(table.RemoveRegistration("IBM@*", 45, &a));
    EXPECT_FALSE(table.RemoveRegistration("IBM@*", 13, &b));
    EXPECT_FALSE(table.RemoveRegistration("IBM@*", 13, nullptr));
    EXPECT_EQ(table.Receivers("IBM@*", 13), QList<CRegBase*>{&a});
}

// Types 6 and 152 return false even for their first receiver, yet the receiver is stored and can
// be found.
TEST_F(AxRegTableTest, OrdersAndBasketOrdersNeverCountAsNew)
{
    EXPECT_FALSE(table.AddRegistration("ACCT1", 6, &a));
    EXPECT_FALSE(table.AddRegistration("ACCT1", 152, &a));
    EXPECT_EQ(table.Receivers("ACCT1", 6), QList<CRegBase*>{&a});
}

TEST_F(AxRegTableTest, LevelTwoKeysLeaveTheSymbolMapAlone)
{
    table.AddRegistration("IBM@2", 13, &a);
    EXPECT_TRUE(table.QuoteSymbols().isEmpty());
}

TEST_F(AxRegTableTest, ASymbolStaysWhileAnotherOfItsKeysIsHeld)
{
    table.AddRegistration("IBM@*", 13, &a);
    table.AddRegistration("IBM@N", 13, &b);
    // True, as b was the last receiver of "IBM@N". The symbol still stays, because a holds it
    // under "IBM@*".
    EXPECT_TRUE(table.RemoveRegistration("IBM@N", 13, &b));
    EXPECT_TRUE(table.QuoteSymbols().contains("IBM"));
}

TEST_F(AxRegTableTest, BookKeysKeepTheBookHoldersAndSendNoUnsubscription)
{
    // A key of display type 1 yields its holder by joining symbol and origin: "IBM@ISB-1" gives
    // "IBMISB".
    table.AddRegistration("IBM@ISB-1", 45, &a);
    table.AddRegistration("IBM@ARCA-2", 45, &a); // only display type 1 has a holder
    table.AddRegistration("IBMISB-1", 45, &a);   // unreadable: no holder
    EXPECT_EQ(table.BookHolders(), QSet<QString>{"IBMISB"});
    table.RemoveReceiver(&a);
    EXPECT_TRUE(table.BookHolders().isEmpty());
    ASSERT_EQ(outlet.books.size(), 1u); // IBM@ARCA-2: its key has no "-1"
    // Symbol and origin are read back out of the key: "IBM@ARCA-2" gives IBM and ARCA.
    EXPECT_EQ(outlet.books[0].sym, "IBM");
    EXPECT_EQ(outlet.books[0].origin, "ARCA");
    EXPECT_EQ(outlet.books[0].object, "-BOOKARCA-");
    EXPECT_EQ(outlet.books[0].registering, 0);
    EXPECT_EQ(table.KeyCount(), 0);
}

// Gives one receiver a registration of each kind and removes it in a single call, then checks
// which unsubscriptions go out and that the table forgets the receiver even where none is sent.
TEST_F(AxRegTableTest, AReleasedReceiverUnsubscribesWhatNobodyElseHolds)
{
    table.AddRegistration("EUR/USD@*", 13, &a);
    table.AddRegistration("-NEWS-", 76, &a);
    table.AddRegistration("-ALERT-", 90, &a);
    table.AddRegistration("-ALERT-", 193, &a);
    table.AddRegistration("VOD.LN@*", 13, &a);
    table.AddRegistration("-FEED-", 200, &a);
    table.AddRegistration("MSFT@*", 13, &a);
    table.AddRegistration("MSFT@*", 13, &b);  // b still holds it
    table.AddRegistration("AAPL@*", 13, &a);
    outlet.heldElsewhere.insert("AAPL@*"); // a window holds it
    table.RemoveReceiver(&a);

    // Four quote keys were held by a, but only EUR/USD and VOD.LN are unsubscribed: b still has
    // MSFT, and a window has AAPL.
    ASSERT_EQ(outlet.quotes.size(), 2u);
    EXPECT_EQ(outlet.quotes[0].symbols, QStringList{"EUR/USD@*"});
    EXPECT_EQ(outlet.quotes[0].object, "-MDQUOTES.FOR-");
    EXPECT_FALSE(outlet.quotes[0].registering);
    // The market suffix goes inside the object's name, so ".LN" turns "-QUOTES-" into
    // "-QUOTES.LN-".
    EXPECT_EQ(outlet.quotes[1].object, "-QUOTES.LN-");
    // Four registrations make three requests, because the two alert types travel together in one.
    ASSERT_EQ(outlet.registers.size(), 3u);
    EXPECT_EQ(outlet.registers[0].kind, "news");
    EXPECT_FALSE(outlet.registers[0].registering);
    EXPECT_EQ(outlet.registers[0].objects, QStringList{"-NEWS-"});
    EXPECT_EQ(outlet.registers[0].types, QList<int>{76});
    EXPECT_EQ(outlet.registers[1].kind, "alerts");
    EXPECT_EQ(outlet.registers[1].objects, QStringList{"-ALERT-"});
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(outlet.registers[1].types, (QList<int>{90, 193}));
    EXPECT_EQ(outlet.registers[2].kind, "general");
    EXPECT_EQ(outlet.registers[2].objects, QStringList{"-FEED-"});
    EXPECT_FALSE(table.HoldsReceiver(&a));
    EXPECT_EQ(table.Receivers("MSFT@*", 13), QList<CRegBase*>{&b});
    // Another holder only suppresses the request. The table's own entry goes all the same.
    EXPECT_FALSE(table.HoldsKey("AAPL@*"));
}

TEST_F(AxRegTableTest, AnOptionKeyIsUnsubscribedOnTheOptionsExchange)
{
    // The table keeps the exchange as "O", and only the request that goes out carries the outlet's
    // OPRA in its place.
    table.AddRegistration("IBM@O", 13, &a);
    table.RemoveReceiver(&a);
    ASSERT_EQ(outlet.quotes.size(), 1u);
    EXPECT_EQ(outlet.quotes[0].object, "-MDQUOTES.OPT-");
    EXPECT_EQ(outlet.quotes[0].symbols, QStringList{"IBM@OPRA"});
}

// What a caller passes in, and the key and object that must go out for it.
struct AxQuoteCase {
    const char* symbol;
    const char* exchange;
    const char* sentSymbol;
    const char* object;
};

TEST_F(AxRegTableTest, AQuoteRegistrationAsksTheQuoteServers)
{
    // An empty exchange becomes '*', "N  " loses its trailing blanks, and "O" becomes OPRA. The
    // object follows from the kind of symbol or, for options, from the exchange.
    const AxQuoteCase cases[] = {
        {"IBM", "", "IBM@*", "-QUOTES-"},
        {"IBM", "N  ", "IBM@N", "-QUOTES-"},
        {"/ESZ6", "*", "/ESZ6@*", "-MDQUOTES.FUT-"},
        {"IBM", "O", "IBM@OPRA", "-MDQUOTES.OPT-"},
        {"VOD.LN", "*", "VOD.LN@*", "-QUOTES.LN-"},
        {"EUR/USD", "*", "EUR/USD@*", "-MDQUOTES.FOR-"},
    };
    for (const AxQuoteCase& c : cases) {
        SCOPED_TRACE(c.symbol);
        // The outlet lives through all the cases, so the previous request is cleared to leave
        // exactly one to check.
        outlet.quotes.clear();
        table.RegisterQuote(Quote(c.symbol, c.exchange, &a, 7));
        ASSERT_EQ(outlet.quotes.size(), 1u);
        EXPECT_EQ(outlet.quotes[0].symbols, QStringList{c.sentSymbol});
        EXPECT_EQ(outlet.quotes[0].object, c.object);
        EXPECT_TRUE(outlet.quotes[0].registering);
        EXPECT_EQ(outlet.quotes[0].requestId, 7);
        EXPECT_EQ(outlet.quotes[0].requester, a.ReceiverId());
        EXPECT_EQ(outlet.quotes[0].fields, -1);
        EXPECT_EQ(outlet.quotes[0].fundamentals, 1);
    }
    // The registration itself comes with the reply.
    EXPECT_EQ(table.KeyCount(), 0);
}

TEST_F(AxRegTableTest, ARefusedSymbolSendsNothing)
{
    outlet.refused.insert("IBM");
    table.RegisterQuote(Quote("IBM", "*", &a));
    // A null request is ignored: nothing is sent and nothing is read from it.
    table.RegisterQuote(nullptr);
    EXPECT_TRUE(outlet.quotes.empty());
}

TEST_F(AxRegTableTest, AQuoteDeregistrationUnsubscribesOnlyTheLastHolder)
{
    table.AddRegistration("IBM@*", 13, &a);
    table.AddRegistration("IBM@*", 13, &b);
    table.UnregisterQuote(Quote("IBM", "", &a));
    EXPECT_TRUE(outlet.quotes.empty());
    // Set before b lets go, so that b is the table's last holder but not the only one showing the
    // key.
    outlet.heldElsewhere.insert("IBM@*");
    table.UnregisterQuote(Quote("IBM", " ", &b));
    EXPECT_TRUE(outlet.quotes.empty()); // a window shows it
    EXPECT_FALSE(table.HoldsKey("IBM@*"));

    table.AddRegistration("MSFT@N", 13, &b);
    outlet.quoteObjects.insert(42, &b);
    // The request names a as receiver, but id 42 leads to b, and it is b's registration that goes.
    // Going by a would have left the key in place and sent nothing.
    table.UnregisterQuote(Quote("MSFT", "N", &a, 42)); // the object of the request id
    ASSERT_EQ(outlet.quotes.size(), 1u);
    EXPECT_EQ(outlet.quotes[0].symbols, QStringList{"MSFT@N"});
    EXPECT_FALSE(outlet.quotes[0].registering);
    // The registration's request but for its registering, snapshot and request id.
    EXPECT_EQ(outlet.quotes[0].requestId, 0);
    EXPECT_EQ(outlet.quotes[0].fields, -1);
    EXPECT_EQ(outlet.quotes[0].fundamentals, 1);
    // An id that names no live object removes nothing.
    table.AddRegistration("MSFT@N", 13, &b);
    // Id 43 finds no object, and the table does not fall back on the receiver given in the
    // request.
    table.UnregisterQuote(Quote("MSFT", "N", &a, 43));
    EXPECT_TRUE(table.HoldsKey("MSFT@N"));
}

// Unlike a quote, a book is entered in the table at once, without waiting for a reply, and each
// registration sends a request even if the book is already held. Only the last holder's
// deregistration sends one.
TEST_F(AxRegTableTest, ABookRegistrationAlwaysSendsItsRequest)
{
    table.RegisterBook(Quote("IBM", "ISB", &a));
    table.RegisterBook(Quote("IBM", "ISB", &b));
    ASSERT_EQ(outlet.books.size(), 2u);
    EXPECT_EQ(outlet.books[1].object, "-BOOKISB-");
    EXPECT_EQ(outlet.books[1].registering, 1);
    EXPECT_EQ(outlet.books[1].requester, b.ReceiverId());
    // The book's key carries display type 1 after the origin: IBM on ISB becomes "IBM@ISB-1".
    EXPECT_EQ(table.Receivers("IBM@ISB-1", 45), (QList<CRegBase*>{&a, &b}));
    EXPECT_TRUE(table.BookHolders().contains("IBMISB"));

    table.UnregisterBook(Quote("IBM", "ISB", &a));
    EXPECT_EQ(outlet.books.size(), 2u);
    table.UnregisterBook(Quote("IBM", "ISB", &b));
    ASSERT_EQ(outlet.books.size(), 3u);
    EXPECT_EQ(outlet.books[2].registering, 0);
    EXPECT_TRUE(table.BookHolders().isEmpty());

    // A symbol with a market suffix passes it on to the book's object, where LSE becomes "LSE.LN".
    table.RegisterBook(Quote("VOD.LN", "LSE", &a));
    EXPECT_EQ(outlet.books.back().object, "-BOOKLSE.LN-");
}

TEST_F(AxRegTableTest, ALinkGoesToItsGroupAndGroupZeroChangesNothing)
{
    // Groups 0 and -1 send nothing, so the one link recorded below has to be that of group 3.
    table.LinkSymbol(std::make_unique<CAxLinkRequest>(CAxLinkRequest{0, "IBM"}));
    table.LinkSymbol(std::make_unique<CAxLinkRequest>(CAxLinkRequest{-1, "IBM"}));
    table.LinkSymbol(std::make_unique<CAxLinkRequest>(CAxLinkRequest{3, "BRK.B"}));
    ASSERT_EQ(outlet.links.size(), 1u);
    EXPECT_EQ(outlet.links[0], std::make_pair(QStringLiteral("BRK.B"), 3));
}

TEST_F(AxRegTableTest, PostedRequestsRunLaterInOrder)
{
    QStringList ran;
    QObject owner, other;
    CAxRegTable::Post(&owner, [&] { ran << "first"; });
    CAxRegTable::Post(&other, [&] { ran << "second"; });
    CAxRegTable::Post(&owner, [&] { ran << "third"; });
    // Nothing runs inside Post itself. The work waits for the event loop, which gets its turn in
    // WaitFor.
    EXPECT_TRUE(ran.isEmpty());
    ASSERT_TRUE(WaitFor([&] { return ran.size() == 3; }));
    // The order holds across different owners, not just within one.
    EXPECT_EQ(ran, (QStringList{"first", "second", "third"}));
}

TEST_F(AxRegTableTest, WorkPostedForAServerThatHasGoneIsDropped)
{
    QStringList ran;
    auto owner = std::make_unique<QObject>();
    CAxRegTable::Post(owner.get(), [&] { ran << "gone"; });
    // The owner goes while its work is still waiting, and the work must go with it.
    owner.reset();
    QObject marker;
    // Posted work runs in order, so once "after" has run, "gone" would have run before it. This
    // spares the test a fixed wait to prove that nothing happens.
    CAxRegTable::Post(&marker, [&] { ran << "after"; });
    ASSERT_TRUE(WaitFor([&] { return ran.contains("after"); }));
    EXPECT_EQ(ran, QStringList{"after"});
}

} // namespace
