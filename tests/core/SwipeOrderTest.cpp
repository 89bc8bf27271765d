// Smart swipe orders driven through scripted market data and child results: the
// subscriptions a swipe makes and drops, where each child goes and at what price, and
// how a swipe ends (filled, no liquidity within the thru price, ten children without an
// execution, a refused child, cancelled).
#include <functional>
#include <gtest/gtest.h>

#include "BookTestUtil.h"
#include "common/CoreTestUtil.h"
#include "core/cache/LevelTwoInfo.h"
#include "core/cache/SwipeOrder.h"
#include "protocol/marketdata/BookMsgs.h"
#include "protocol/orders/OrderUpdateMsgs.h"

namespace {

// The thread id of the main receiver. The scripted replies carry it as their destination, so the
// two must stay equal.
constexpr qint32 kMain = 1;

// A copy of the request's fields, taken at the moment of the call, so that a test can check it
// after the message itself is gone.
struct QuoteRequest {
    int level;
    bool registering;
    int registration;
    int specialInst;
    QStringList syms;
};

struct BookRequest {
    QString object;
    QString origin;
    bool snap;
    int registering;
    int displayType;
};

// One order that a swipe sent out. It is recorded before the answer is given, so a refused child
// counts here too.
struct Child {
    QString dest;
    double price;
    int qty;
    char tif;
    int priceType;
    QString batchId;
    qint32 flags;
};

// The window layer of these tests: it records the requests, the children and the
// reports, and the order checks refuse the children that the test says.
class SwipeHost : public TestHost {
public:
    void SendQuoteRequest(CQuoteRqstMsg& r, CRegBase* requester) override
    {
        // Recorded first, then passed on to the base class; book requests below are recorded and
        // go no further.
        quotes.push_back({r.m_Level, r.m_Registering, r.m_Registration, r.m_SpecialInst, r.m_Sym});
        TestHost::SendQuoteRequest(r, requester);
    }
    void SendBookRequest(CBookRqstMsg& r, CRegBase*) override
    {
        books.push_back({r.m_Object, r.m_Origin, r.m_SnapQuote, r.m_Registering, r.m_DisplayType});
    }
    bool SendOrderMessage(COrderMsg& o, CDataSocket* client, CRegBase* window, bool rateCheck) override
    {
        // These three checks run for each child of each test: a child goes out without a client or
        // a window of its own, and with the rate check on.
        EXPECT_FALSE(client);
        EXPECT_FALSE(window);
        EXPECT_TRUE(rateCheck);
        children.push_back({o.m_Dest, o.m_LmtPrice, o.m_Qty, o.m_Tif, o.m_PriceType, o.m_BatchId, o.m_OrderFlags});
        // Runs after the child is recorded and before the answer is returned, which is where a
        // test can cancel or complete the swipe in the middle of its own step.
        if (duringSend) duringSend();
        // An empty list accepts. Otherwise each call uses up one entry: {false, true} accepts the
        // first child, refuses the second and accepts those after it.
        return refuse.isEmpty() || !refuse.takeFirst();
    }
    void ShowReportModeless(CDataSocket*, CRegBase* window, const CReportNotice& notice) override
    {
        // The notice and its window go into two lists at the same position, so report 0 belongs to
        // owner 0.
        reports.push_back(notice);
        reportOwners.append(window);
    }
    QString ReadSettingString(const QString& section, const QString& key) override
    {
        // The swipe lists are read from here under "section/key"; a key that was not set gives an
        // empty string, which is how a list counts as not configured.
        return texts.value(section + QLatin1Char('/') + key);
    }

    // "origin registering" of every book request, in order.
    QStringList BookLines() const
    {
        // One line per request holds origin, object, registering and display type: "ARB -BOOKARCA-
        // 1 1" subscribes and "ARB -BOOKARCA- 0 1" drops the same book.
        QStringList out;
        for (const BookRequest& b : books)
            out.append(QStringLiteral("%1 %2 %3 %4").arg(b.origin, b.object).arg(b.registering).arg(b.displayType));
        return out;
    }

    std::vector<QuoteRequest> quotes;
    std::vector<BookRequest> books;
    std::vector<Child> children;
    QList<bool> refuse;               // per child, in order: true refuses it
    std::function<void()> duringSend; // what else happens while the checks run (a dialog's messages)
    std::vector<CReportNotice> reports;
    QList<CRegBase*> reportOwners;
};

using SwipeBookEntry = BookEntry;

// The whole setting of one test: the global state, the host that stands for the windows, and two
// receivers. Start sends a swipe in, the reply helpers feed its data through the message handler,
// and Done reports on its child. Sources may answer in any order, but the step that sends the
// first child comes with the last one needed.
struct Swipes {
    CGlobal g;
    SwipeHost host;
    TestReceiver main{kMain, 151};
    TestReceiver window{7};

    Swipes()
    {
        // The host must be in place before a swipe starts, since its subscriptions, settings and
        // children all go through it.
        g.SetWindowHost(&host);
        host.mainWindow = &main;
        host.windows = {&window};
        // Switches on the report at the end of a swipe; a test that wants none sets it to 0.
        host.settings["OES-Misc/SwipeBox"] = 1;
        // NSDQ takes the NASDAQ group (its book: ISB, and BRUT's: BRB), ARCA and EDGX theirs.
        host.texts["OES-SwipeLists/FAST"] = "NSDQ, ARCA,EDGX";
        g.m_stationCfg.m_quoteEntitlement[0] = 0x01000000; // TotalView
        g.m_productTitle = "Orvix";
    }
    // Members are destroyed in reverse order, so the host goes before the global state. Detaching
    // it first keeps the global state from holding a pointer to a dead host.
    ~Swipes() { g.SetWindowHost(nullptr); }
    CBaseCache& cache() { return g.GetCache(); }
    CMsgHandler& handler() { return g.GetMsgHandler(); }

    void Start(const char* tempId, char side, int qty, double delta, const char* sym = "IBM", const char* list = "FAST",
               const char* acct = "A1")
    {
        COrderMsg order;
        FillSwipeOrder(order, tempId, sym, side, qty, list, acct);
        // The limit price field of a swipe carries the delta, not a price: 0.02 lets it go two
        // cents past the inside price, 0 holds it at the inside, and a negative value means no
        // limit.
        order.m_LmtPrice = delta;
        order.m_PriceType = 5;
        // The window given here is the one that later owns the completion report.
        cache().StartSwipeOrder(order, nullptr, &window);
    }
    // A quote reply of the level to the cache's request: one item of the symbol, its bid and ask valid,
    // filled by fill; a reply of the instrument when one is given.
    void QuoteReply(int level, const char* sym, const std::function<void(CQuoteItem&)>& fill, char instrument = 0)
    {
        CQuoteRplyMsg reply;
        reply.m_DestThreadId = kMain;
        // Left at the message's default for equities; only an option reply names its instrument.
        if (instrument) reply.m_Instrument = instrument;
        reply.m_Level = level;
        reply.m_Registering = true;
        CQuoteItem& item = reply.AddItem();
        item.m_Symbol = sym;
        // Marks the bid and the ask as valid. It is set before fill runs, so a caller can still
        // change it.
        item.m_ValidFlags[0] = 0x06;
        fill(item);
        // Goes through the handler and not straight to the cache, so the test covers the way from
        // a reply to the swipe's next step.
        handler().OnQuoteReply(&reply, nullptr);
    }
    // The Level I reply to the cache's request.
    void Level1(double bid, double ask, const char* sym = "IBM")
    {
        QuoteReply(1, sym, [&](CQuoteItem& item) {
            item.m_Exch = '*';
            item.m_BidPrice = bid;
            item.m_AskPrice = ask;
            item.m_BidSize = item.m_AskSize = 100;
        });
    }
    // The Level II quote reply: one maker's quote (a market the lists do not name).
    void Level2(double ask, const char* maker = "XYZ", const char* sym = "IBM")
    {
        // The maker is in no list, so its ask must never draw a child even when it is the best
        // price. The bid of 0.01 keeps it out of the way of the sell tests.
        QuoteReply(2, sym, [&](CQuoteItem& item) {
            item.m_MarketMakerId = maker;
            item.m_AskPrice = ask;
            item.m_AskSize = 1000;
            item.m_BidPrice = 0.01;
            item.m_BidSize = 1000;
        });
    }
    void Book(const char* origin, std::initializer_list<SwipeBookEntry> entries, const char* sym = "IBM")
    {
        // A reply without entries still counts as an answer from its origin; the swipe waits for
        // answers, not for prices.
        CBookRplyMsg reply;
        reply.m_DestThreadId = kMain;
        reply.m_Origin = origin;
        reply.m_Sym = sym;
        AddBookEntries(reply, entries);
        handler().OnBookReply(&reply);
    }
    // Every source that FAST needs, with the given asks from ARB and ISB.
    void AllData(std::initializer_list<SwipeBookEntry> arb, std::initializer_list<SwipeBookEntry> isb = {})
    {
        // ARB comes last on purpose: it completes the needed sources, so the first child is chosen
        // with the whole book in place. The NOB ask of 10.03 gives that source an entry without
        // touching the prices under test.
        Level1(9.99, 10.01);
        Level2(10.00);
        Book("NSDQ", {});
        Book("BRB", {});
        Book("NOB", {{'S', 10.03, 200}});
        Book("ISB", isb);
        Book("ARB", arb);
    }
    // The result of the last child.
    void Done(const char* batchId, int executed)
    {
        // Nothing left to execute means that the child is finished. The executed count is that of
        // this child alone, and the swipe adds them up: 100, 300 and 100 fill an order of 500. The
        // call goes directly to the cache, past the order update handler.
        COrderUpdateMsg update;
        update.m_BatchId = batchId;
        update.m_LvsQty = 0;
        update.m_CumExecQty = executed;
        cache().OnSwipeChildDone(update);
    }
    // Null once the swipe has ended, which is how the tests see the end. Look it up again after
    // each event instead of keeping the pointer, since a result, a refusal or a cancel can remove
    // the swipe.
    CSwipeOrder* Swipe(const char* id) { return cache().FindSwipeOrder(QString::fromLatin1(id)); }
};

} // namespace

TEST(SmartSwipe, SubscribesWhatTheListNeedsAndWaitsForIt)
{
    Swipes t;
    t.Start("T1", 'B', 500, 0.02);
    CSwipeOrder* swipe = t.Swipe("T1");
    ASSERT_TRUE(swipe);
    EXPECT_EQ(swipe->m_BatchId, "T1");
    EXPECT_EQ(swipe->m_OldQty, 500);
    // The swipe itself carries the time in force and the 0x100000 flag that its children are later
    // seen to have.
    EXPECT_EQ(swipe->m_Tif, 'I');
    EXPECT_TRUE(swipe->m_OrderFlags & 0x100000);
    // Set while the swipe waits for its sources; the thru price test finds it false once the swipe
    // has stepped.
    EXPECT_TRUE(swipe->m_PossDupe);
    // A start time above zero is what the timer measures from; it stays 0 for an option swipe and
    // for a list that is not configured.
    EXPECT_GT(swipe->m_startTime, 0);
    EXPECT_EQ(swipe->m_neededSources.size(), 6u); // 2, NSDQ, ISB, BRB, ARB, NOB

    ASSERT_EQ(t.host.quotes.size(), 2u);
    EXPECT_EQ(t.host.quotes[0].level, 1);
    EXPECT_EQ(t.host.quotes[0].syms, QStringList({"IBM@*"}));
    EXPECT_EQ(t.host.quotes[1].level, 2);
    EXPECT_TRUE(t.host.quotes[1].registering);
    EXPECT_EQ(t.host.quotes[1].specialInst, 4);
    EXPECT_EQ(t.host.quotes[1].syms, QStringList({"IBM@2"}));
    EXPECT_EQ(t.host.BookLines(), QStringList({"NSDQ -TOTALVIEW- 1 0", "ISB -BOOKISLD- 1 1", "BRB -BOOKBRUT- 1 1",
                                               "ARB -BOOKARCA- 1 1", "NOB -BOOKNOCI- 1 1"}));

    // Nothing goes out until every source has answered.
    t.Level1(9.99, 10.01);
    t.Level2(10.00);
    t.Book("NSDQ", {});
    t.Book("BRB", {});
    t.Book("NOB", {});
    // A listed market now shows a price that could be taken, but ARB has not answered yet, so
    // sending here would ignore part of the book.
    t.Book("ISB", {{'S', 10.01, 100}});
    EXPECT_TRUE(t.host.children.empty());
    t.Book("ARB", {{'S', 10.01, 300}});
    EXPECT_EQ(t.host.children.size(), 1u);
    EXPECT_TRUE(t.cache().m_swipeWaiting.empty()); // stepped: no longer waiting
}

TEST(SmartSwipe, WorksThroughTheBookLevelByLevelUntilFilled)
{
    Swipes t;
    t.Start("T1", 'B', 500, 0.02);
    // The maker XYZ offers 10.00 but is not in the list; 10.01 is shown by ARCA and NSDQ.
    t.AllData({{'S', 10.01, 300}, {'S', 10.02, 500}}, {{'S', 10.01, 100}});
    ASSERT_EQ(t.host.children.size(), 1u);
    const Child& first = t.host.children[0];
    EXPECT_EQ(first.dest, "NSDQ"); // first in the list's order
    EXPECT_DOUBLE_EQ(first.price, 10.01);
    // The child asks for all that is left, 500, although ISB shows 100 at this price; its result
    // decides what the next one gets.
    EXPECT_EQ(first.qty, 500);
    EXPECT_EQ(first.tif, 'I');
    EXPECT_EQ(first.priceType, 5);
    EXPECT_EQ(first.batchId, "T1");
    EXPECT_TRUE(first.flags & 0x100000);
    EXPECT_DOUBLE_EQ(t.Swipe("T1")->m_StpPrice, 10.03); // ask 10.01 + 0.02

    t.Done("T1", 100); // partial: the rest goes to the next untaken entry
    ASSERT_EQ(t.host.children.size(), 2u);
    EXPECT_EQ(t.host.children[1].dest, "ARCA");
    EXPECT_DOUBLE_EQ(t.host.children[1].price, 10.01);
    EXPECT_EQ(t.host.children[1].qty, 400);

    // 400 were asked and 300 done, so 100 of the 500 remain. ARCA was taken at 10.01, and its next
    // entry is the one at 10.02.
    t.Done("T1", 300);
    ASSERT_EQ(t.host.children.size(), 3u);
    EXPECT_EQ(t.host.children[2].dest, "ARCA");
    EXPECT_DOUBLE_EQ(t.host.children[2].price, 10.02);
    EXPECT_EQ(t.host.children[2].qty, 100);
    EXPECT_TRUE(t.host.reports.empty());

    // Emptied so that what follows holds only the requests made by the end of the swipe.
    t.host.quotes.clear();
    t.host.books.clear();
    // 100 + 300 + 100 makes 500: no further child, the swipe is removed and the report goes out.
    t.Done("T1", 100);
    EXPECT_EQ(t.host.children.size(), 3u);
    EXPECT_FALSE(t.Swipe("T1"));
    ASSERT_EQ(t.host.reports.size(), 1u);
    const CReportNotice& report = t.host.reports[0];
    EXPECT_EQ(report.text, "Smart Swipe has been completed (500 of 500 shares executed) for the following order:");
    EXPECT_EQ(report.heading, "BUY 500 IBM Delta: 0.02 SWIPE A1");
    EXPECT_EQ(report.icon, NoticeIcons::Information);
    EXPECT_EQ(t.host.reportOwners.value(0), &t.window);

    // Its subscriptions go with it: every source the book received, and the book.
    ASSERT_EQ(t.host.quotes.size(), 1u);
    EXPECT_EQ(t.host.quotes[0].level, 2);
    EXPECT_FALSE(t.host.quotes[0].registering);
    EXPECT_EQ(t.host.quotes[0].syms, QStringList({"IBM@2"}));
    QStringList drops = t.host.BookLines();
    // Sorted because the order in which the books are dropped is not part of what is checked.
    drops.sort();
    EXPECT_EQ(drops, QStringList({"ARB -BOOKARCA- 0 1", "BRB -BOOKBRUT- 0 1", "ISB -BOOKISLD- 0 1",
                                  "NOB -BOOKNOCI- 0 1", "NSDQ -TOTALVIEW- 0 0"}));
    EXPECT_FALSE(t.cache().FindLevelTwo(u"IBM"));
    EXPECT_TRUE(t.cache().m_swipeWaiting.empty());
}

TEST(SmartSwipe, AThruDeltaOfZeroTakesTheInsidePriceOnly)
{
    Swipes t;
    t.Start("T1", 'S', 300, 0);
    // For a sale the inside is the bid, so with a delta of 0 the thru price is 10.00.
    t.Level1(10.00, 10.01);
    t.Level2(10.05);
    t.Book("NSDQ", {});
    t.Book("BRB", {});
    t.Book("NOB", {});
    t.Book("ISB", {{'B', 9.99, 500}});
    // Both entries are at the inside price, but after the child for 10.00 the one marked ZZZ gets
    // none of its own.
    t.Book("ARB", {{'B', 10.00, 100}, {'B', 10.00, 100, "ZZZ"}});
    ASSERT_EQ(t.host.children.size(), 1u);
    EXPECT_EQ(t.host.children[0].dest, "ARCA");
    EXPECT_DOUBLE_EQ(t.host.children[0].price, 10.00);
    t.Done("T1", 100);
    // 9.99 is beyond the thru price: the swipe ends with what it got.
    EXPECT_EQ(t.host.children.size(), 1u);
    ASSERT_EQ(t.host.reports.size(), 1u);
    EXPECT_EQ(t.host.reports[0].text,
              "Smart Swipe has been completed (100 of 300 shares executed) for the following order:");
    EXPECT_EQ(t.host.reports[0].heading, "SELL 300 IBM Delta: 0 SWIPE A1");
}

TEST(SmartSwipe, ThruPriceFromTheDelta)
{
    struct Case {
        char side;
        double delta;
        double bid, ask; // of the Level I quote; 0: none
        double thru;
    };
    const Case cases[] = {
        {'B', -1, 9.99, 10.01, 999999}, // no limit
        {'M', 0.05, 9.99, 10.01, 10.06}, {'C', 0, 9.99, 10.02, 10.02},
        {'B', 0.05, 9.99, 0, 10.07},                                  // no ask: the book's best ask, 10.02
        {'S', -0.5, 9.99, 10.01, 0},                                  // no limit
        {'T', 0.04, 9.99, 10.01, 9.95},  {'P', 0.04, 0, 10.01, 9.97}, // no bid: the book's best bid, 10.01
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.side << ' ' << c.delta);
        // A new set for each case, as the quote and the book of the one before would otherwise
        // still be in the cache.
        Swipes t;
        t.Start("T1", c.side, 100, c.delta);
        t.Level1(c.bid, c.ask);
        // Worse than the ARB ask, so that the best ask of the book is 10.02 in the case that falls
        // back on it.
        t.Level2(10.50);
        t.Book("NSDQ", {});
        t.Book("BRB", {});
        t.Book("NOB", {});
        t.Book("ISB", {});
        t.Book("ARB", {{'S', 10.02, 100}, {'B', 10.01, 100}});
        CSwipeOrder* swipe = t.Swipe("T1");
        ASSERT_TRUE(swipe);
        // False shows that the swipe has stepped, so the thru price read next has been worked out.
        EXPECT_FALSE(swipe->m_PossDupe);
        EXPECT_NEAR(swipe->m_StpPrice, c.thru, 1e-9);
    }
}

TEST(SmartSwipe, TenChildrenWithoutAnExecutionEndIt)
{
    Swipes t;
    // A delta of -1 sets no thru price; the swipe can then end neither by price nor, with fifteen
    // asks, for want of entries.
    t.Start("T1", 'B', 200, -1);
    std::vector<SwipeBookEntry> asks;
    for (int i = 0; i < 15; ++i)
        asks.push_back({'S', 10.01 + i * 0.01, 100});
    t.Level1(9.99, 10.01);
    t.Level2(10.00);
    t.Book("NSDQ", {});
    t.Book("BRB", {});
    t.Book("NOB", {});
    t.Book("ISB", {});
    // The reply is built by hand because Book takes an initializer list, which cannot be made from
    // a vector filled in a loop.
    CBookRplyMsg reply;
    reply.m_DestThreadId = kMain;
    reply.m_Origin = "ARB";
    reply.m_Sym = "IBM";
    for (const SwipeBookEntry& e : asks) {
        CBookItem& item = reply.AddItem();
        item.m_Side = e.side;
        item.m_Price = e.price;
        item.m_Qty = e.qty;
    }
    t.handler().OnBookReply(&reply);
    // Up to twelve results are offered, but the loop stops as soon as the swipe is gone, so a
    // limit that came too late would show as more than ten children.
    for (int i = 0; i < 12 && t.Swipe("T1"); ++i)
        t.Done("T1", 0);
    EXPECT_EQ(t.host.children.size(), 10u);
    // Each empty result moves on by one entry, so the tenth child is at 10.01 + 9 * 0.01 = 10.10.
    EXPECT_DOUBLE_EQ(t.host.children.back().price, 10.10);
    ASSERT_EQ(t.host.reports.size(), 1u);
    EXPECT_EQ(t.host.reports[0].text,
              "Smart Swipe has been completed (0 of 200 shares executed) for the following order: (Note: process "
              "stopped due to no executions from last ten orders.)");
    EXPECT_EQ(t.host.reports[0].heading, "BUY 200 IBM Delta: None SWIPE A1");
}

TEST(SmartSwipe, ARefusedChildEndsTheSwipe)
{
    Swipes t;
    // The first child is refused, so the swipe must end inside the very call that delivers its
    // last source.
    t.host.refuse = {true};
    t.Start("T1", 'B', 500, 0.02);
    t.host.books.clear();
    t.AllData({{'S', 10.01, 300}});
    ASSERT_EQ(t.host.children.size(), 1u);
    // Not left in progress for ever: ended, reported, its subscriptions dropped.
    EXPECT_FALSE(t.Swipe("T1"));
    ASSERT_EQ(t.host.reports.size(), 1u);
    EXPECT_EQ(t.host.reports[0].text, "Smart Swipe has been completed (0 of 500 shares executed) for the following "
                                      "order: (Note: process stopped because an order was refused.)");
    EXPECT_FALSE(t.cache().FindLevelTwo(u"IBM"));
    EXPECT_TRUE(t.cache().m_swipeWaiting.empty());
    int drops = 0;
    for (const BookRequest& b : t.host.books)
        drops += b.registering == 0;
    // One drop for each book that was subscribed: NSDQ, ISB, BRB, ARB and NOB.
    EXPECT_EQ(drops, 5);
    t.cache().OnSwipeTimer(); // nothing left to step
    EXPECT_EQ(t.host.children.size(), 1u);
}

TEST(SmartSwipe, ARefusalAfterFillsReportsWhatWasDone)
{
    Swipes t;
    // The first child is accepted and does 300; the second, for the remaining 200, is refused. The
    // report must keep the 300 and not fall back to 0.
    t.host.refuse = {false, true};
    t.Start("T1", 'B', 500, 0.02);
    t.AllData({{'S', 10.01, 300}, {'S', 10.02, 300}});
    t.Done("T1", 300);
    EXPECT_EQ(t.host.children.size(), 2u);
    EXPECT_FALSE(t.Swipe("T1"));
    ASSERT_EQ(t.host.reports.size(), 1u);
    EXPECT_TRUE(t.host.reports[0].text.startsWith("Smart Swipe has been completed (300 of 500 shares executed)"));
}

TEST(SmartSwipe, NoChildBeforeTheQuoteRecordArrives)
{
    Swipes t;
    t.Start("T1", 'B', 100, 0.02);
    t.Level2(10.00);
    t.Book("NSDQ", {});
    t.Book("BRB", {});
    t.Book("NOB", {});
    t.Book("ISB", {});
    t.Book("ARB", {{'S', 10.01, 300}});
    EXPECT_TRUE(t.host.children.empty());
    // Moves the start well past the two seconds of the timer, so that the missing quote is the
    // only thing holding the swipe back.
    t.Swipe("T1")->m_startTime -= 5;
    t.cache().OnSwipeTimer();
    EXPECT_TRUE(t.host.children.empty());
    // The arrival of the quote is enough to step the swipe; no further timer call is needed.
    t.Level1(9.99, 10.01);
    ASSERT_EQ(t.host.children.size(), 1u);
    EXPECT_EQ(t.host.children[0].dest, "ARCA");
}

TEST(SmartSwipe, TheTimerStepsASwipeWhoseSourcesNeverAllCame)
{
    Swipes t;
    t.Start("T1", 'B', 100, 0.02);
    t.Level1(9.99, 10.01);
    t.Level2(10.00);
    t.Book("ARB", {{'S', 10.01, 300}}); // the other books never answer
    EXPECT_TRUE(t.host.children.empty());
    t.cache().OnSwipeTimer(); // started less than 2 s ago
    EXPECT_TRUE(t.host.children.empty());
    // The start time counts in seconds; moving it back by two takes the place of waiting.
    t.Swipe("T1")->m_startTime -= 2;
    t.cache().OnSwipeTimer();
    ASSERT_EQ(t.host.children.size(), 1u);
    t.cache().OnSwipeTimer(); // in progress: the timer leaves it to the child's result
    EXPECT_EQ(t.host.children.size(), 1u);
}

TEST(SmartSwipe, TheLastSwipeOfASymbolDropsItsSubscriptions)
{
    Swipes t;
    t.Start("T1", 'B', 100, 0.02);
    t.Start("T2", 'B', 100, 0.02);
    t.AllData({{'S', 10.01, 300}, {'S', 10.02, 300}});
    // Both swipes wait on the same symbol, so the one reply from ARB steps each of them.
    ASSERT_EQ(t.host.children.size(), 2u);
    t.host.books.clear();
    t.host.quotes.clear();
    t.Done("T1", 100);
    EXPECT_FALSE(t.Swipe("T1"));
    EXPECT_TRUE(t.cache().FindLevelTwo(u"IBM")); // T2 still needs them
    EXPECT_TRUE(t.host.books.empty());
    t.Done("T2", 100);
    EXPECT_FALSE(t.Swipe("T2"));
    EXPECT_FALSE(t.cache().FindLevelTwo(u"IBM"));
    // The five books are dropped once, with the last swipe, and not once per swipe.
    EXPECT_EQ(t.host.books.size(), 5u);
    EXPECT_EQ(t.host.reports.size(), 2u);
}

TEST(SmartSwipe, NoReportWithoutTheSetting)
{
    Swipes t;
    // Overrides the value set by the constructor; the swipe must still end as usual, only without
    // a report.
    t.host.settings["OES-Misc/SwipeBox"] = 0;
    t.Start("T1", 'B', 100, 0.02);
    t.AllData({{'S', 10.01, 300}});
    t.Done("T1", 100);
    EXPECT_FALSE(t.Swipe("T1"));
    EXPECT_TRUE(t.host.reports.empty());
}

TEST(SmartSwipe, ChildResultsThroughTheOrderUpdateHandler)
{
    Swipes t;
    t.Start("T1", 'B', 100, 0.02);
    t.AllData({{'S', 10.01, 300}});
    ASSERT_EQ(t.host.children.size(), 1u);
    t.cache().Lists().m_orderListComplete[0] = true;
    COrderUpdateMsg update;
    update.m_Object = "A1";
    update.m_Acct = "A1";
    update.m_Sym = "IBM";
    update.m_RecordId = 77;
    update.m_BatchId = "T1";
    // With 0x200000 set the update does not finish the child, although nothing is left and 100 are
    // executed. The same update without that bit ends the swipe.
    update.m_OrderFlags = 0x100000 | 0x200000; // not the last word on the child
    update.m_LvsQty = 0;
    update.m_CumExecQty = 100;
    t.handler().OnOrderUpdate(&update, 'E');
    EXPECT_TRUE(t.Swipe("T1"));
    update.m_OrderFlags = 0x100000;
    t.handler().OnOrderUpdate(&update, 'E');
    EXPECT_FALSE(t.Swipe("T1"));
    ASSERT_EQ(t.host.reports.size(), 1u);
}

TEST(SmartSwipe, CancelBySymbolSideAndAccount)
{
    struct Case {
        int filter;
        const char* acct;
        const char* left; // the swipes left, by key
    };
    // 59 cancels both sides, 60 the buys, 61 the sides S and P, 62 side T, and 63 all three sale
    // sides; 64 matches none of these swipes. An empty account matches each account, while "A1"
    // spares S2, which belongs to A2.
    const Case cases[] = {
        {59, "", ""},         {59, "A1", "S2"}, {60, "", "S1,S2,S3"},    {61, "", "B1,S3"},
        {62, "", "B1,S1,S2"}, {63, "", "B1"},   {64, "", "B1,S1,S2,S3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.filter);
        Swipes t;
        t.Start("B1", 'B', 100, 0.02);
        t.Start("S1", 'S', 100, 0.02);
        t.Start("S2", 'P', 100, 0.02, "IBM", "FAST", "A2");
        t.Start("S3", 'T', 100, 0.02);
        // The same side and account as B1 but another symbol, so it must survive each filter.
        t.Start("X1", 'B', 100, 0.02, "MSFT");
        t.cache().CancelSwipeOrders("IBM", c.filter, c.acct, 'E');
        QStringList left;
        for (const char* id : {"B1", "S1", "S2", "S3"})
            if (t.Swipe(id)) left.append(id);
        EXPECT_EQ(left.join(','), c.left);
        EXPECT_TRUE(t.Swipe("X1"));
        // The entry of a symbol goes when its last waiting swipe does; an empty list must not stay
        // behind under the key.
        EXPECT_EQ(t.cache().m_swipeWaiting.count(QStringView(u"IBM")), left.isEmpty() ? 0u : 1u);
        if (!left.isEmpty()) {
            EXPECT_EQ(t.cache().m_swipeWaiting.at("IBM").size(), left.size());
        }
    }
}

TEST(SmartSwipe, CancelAllAsksFirstWhenTheSettingSaysSo)
{
    Swipes t;
    t.Start("T1", 'B', 100, 0.02);
    t.Start("T2", 'S', 100, 0.02, "MSFT");
    t.Level1(9.99, 10.01);
    t.Level2(10.00);
    t.cache().CancelAllSwipeOrders(nullptr, &t.window, true); // answered No
    EXPECT_EQ(t.host.questions, QStringList({"Are you sure you want to cancel all of the smart swipe orders?"}));
    EXPECT_TRUE(t.Swipe("T1"));

    // With the setting at 0 the same call cancels at once: the number of questions stays at 1.
    t.host.settings["OES-Misc/MultiCxlConfirm"] = 0;
    t.host.books.clear();
    t.cache().CancelAllSwipeOrders(nullptr, &t.window, true);
    EXPECT_EQ(t.host.questions.size(), 1);
    EXPECT_TRUE(t.cache().m_swipeOrders.empty());
    EXPECT_TRUE(t.cache().m_swipeWaiting.empty());
    EXPECT_FALSE(t.cache().FindLevelTwo(u"IBM"));
    EXPECT_TRUE(t.host.reports.empty()); // cancelled, not completed
}

TEST(SmartSwipe, AListThatIsNotConfiguredLeavesTheSwipeWaiting)
{
    Swipes t;
    // No list text exists under this name, so the start time stays 0 and the timer below does not
    // step the swipe, even with all the data there.
    t.Start("T1", 'B', 100, 0.02, "IBM", "NOSUCH");
    EXPECT_EQ(t.Swipe("T1")->m_startTime, 0);
    EXPECT_EQ(t.Swipe("T1")->m_neededSources.size(), 2u);
    t.AllData({{'S', 10.01, 300}});
    t.cache().OnSwipeTimer();
    EXPECT_TRUE(t.host.children.empty());
    EXPECT_TRUE(t.Swipe("T1"));
}

TEST(SmartSwipe, ASwipeCancelledWhileItsChildIsCheckedIsLeftAlone)
{
    Swipes t;
    t.host.refuse = {true};
    // The cancel runs inside the send of the child, so the swipe is gone by the time the refusal
    // comes back. Code that goes on after the send must find the swipe again before using it.
    t.host.duringSend = [&] { t.cache().CancelAllSwipeOrders(nullptr, nullptr, false); };
    t.Start("T1", 'B', 100, 0.02);
    t.AllData({{'S', 10.01, 300}});
    ASSERT_EQ(t.host.children.size(), 1u);
    EXPECT_TRUE(t.cache().m_swipeOrders.empty());
    EXPECT_TRUE(t.host.reports.empty()); // cancelled, so no completion report
    EXPECT_FALSE(t.cache().FindLevelTwo(u"IBM"));
}

TEST(SmartSwipe, AChildResultThatEndsTheSwipeWhileTheNextChildIsChecked)
{
    Swipes t;
    t.Start("T1", 'B', 200, 0.02);
    t.AllData({{'S', 10.01, 100}, {'S', 10.02, 100}});
    ASSERT_EQ(t.host.children.size(), 1u);
    // While the second child is checked, a result arrives that completes the swipe; the
    // refusal that follows finds nothing left to end.
    t.host.refuse = {true};
    t.host.duringSend = [&] {
        t.host.duringSend = nullptr;
        t.Done("T1", 100);
    };
    // This result leaves 100 of the 200 and sends the second child. The result nested in that send
    // brings the count to 200, so the swipe ends and reports there; the refusal must not add a
    // second report.
    t.Done("T1", 100);
    EXPECT_FALSE(t.Swipe("T1"));
    EXPECT_EQ(t.host.reports.size(), 1u);
}

TEST(SmartSwipe, AnOptionSwipeUsesTheOptionListAndTheOptionFeeds)
{
    Swipes t;
    // Options read their list under the name with "_^" added. The plain FAST list, which starts
    // with NSDQ, is still set and must not be used.
    t.host.texts["OES-SwipeLists/FAST_^"] = "ARCA";
    COrderMsg order;
    FillSwipeOrder(order, "O1", "IBM", 'B', 10, "FAST", "A1");
    order.m_Instrument = 'O';
    order.m_LmtPrice = 0.05;
    t.cache().StartSwipeOrder(order);
    CSwipeOrder* swipe = t.Swipe("O1");
    ASSERT_TRUE(swipe);
    EXPECT_EQ(swipe->m_startTime, 0); // no books for options
    EXPECT_EQ(swipe->m_neededSources.size(), 1u);
    ASSERT_EQ(t.host.quotes.size(), 2u);
    EXPECT_EQ(t.host.quotes[0].syms, QStringList({"IBM@O"}));
    EXPECT_EQ(t.host.quotes[1].syms, QStringList({"IBM@^"}));
    // Option Level II subscribes with registration 1 and is dropped with 0 at the end of the test.
    EXPECT_EQ(t.host.quotes[1].registration, 1);
    EXPECT_TRUE(t.host.books.empty());

    t.QuoteReply(
        1, "IBM",
        [](CQuoteItem& quote) {
            quote.m_Instrument = 'O';
            quote.m_Exch = 'O';
            quote.m_BidPrice = 1.10;
            quote.m_AskPrice = 1.20;
        },
        'O');
    ASSERT_TRUE(t.cache().FindQuoteInfoByKey(CBaseCache::LevelTwoKey("IBM", 'O')));

    // Built by hand because QuoteReply makes a single item, and this book needs three exchanges in
    // one reply.
    CQuoteRplyMsg level2;
    level2.m_DestThreadId = kMain;
    level2.m_Instrument = 'O';
    level2.m_Level = 2;
    level2.m_Registration = 1;
    for (const auto& [exch, ask] : {std::pair<char, double>{'C', 1.20}, {'P', 1.20}, {'W', 1.21}}) {
        CQuoteItem& item = level2.AddItem();
        item.m_Symbol = "IBM";
        item.m_Instrument = 'O';
        item.m_AskExch = exch;
        item.m_AskPrice = ask;
        item.m_AskSize = 10;
        // Only the ask is marked as valid; no bid is given.
        item.m_ValidFlags[0] = 0x04;
    }
    t.handler().OnQuoteReply(&level2, nullptr);
    // An option's book is stored under a key made from the symbol and the instrument, so the bare
    // symbol finds nothing.
    EXPECT_FALSE(t.cache().FindLevelTwo(u"IBM")); // the equity's book is another one
    ASSERT_EQ(t.host.children.size(), 1u);
    EXPECT_EQ(t.host.children[0].dest, "ARCA"); // CBOE (C) is not in the list, ARCA (P) is
    EXPECT_DOUBLE_EQ(t.host.children[0].price, 1.20);

    t.host.quotes.clear();
    t.Done("O1", 10);
    EXPECT_FALSE(t.Swipe("O1"));
    ASSERT_EQ(t.host.quotes.size(), 1u);
    EXPECT_EQ(t.host.quotes[0].syms, QStringList({"IBM@^"}));
    EXPECT_EQ(t.host.quotes[0].registration, 0);
    EXPECT_FALSE(t.cache().FindLevelTwo(CBaseCache::LevelTwoKey("IBM", 'O')));
}
