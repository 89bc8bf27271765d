// Quillon's frame against the fake vendor: connections, dispatch, quotes, depth and books.
#include <QDate>
#include <gtest/gtest.h>

#include "QuillonFixture.h"
#include "protocol/marketdata/BookMsgs.h"
#include "protocol/marketdata/QuoteMsgs.h"
#include "protocol/session/SessionMsgs.h"

using namespace Quillon;
using namespace QuillonTestRecords;

namespace {
// A snapshot is the opposite of a registering request, so one argument sets both flags. The symbol
// is appended, so a second call on the same message would add to the list.
void QuoteRequest(CQuoteRqstMsg& r, const QString& symbol, int level = 1, bool snap = false)
{
    r.m_Level = level;
    r.m_Registering = !snap;
    r.m_SnapQuote = snap;
    r.m_Sym << symbol;
    r.m_SourceHostName = QStringLiteral("orvix");
    r.m_SourcePort = 4321;
}

// A registering book request of the origin's book of the symbol.
void BookRequest(CBookRqstMsg& r, const QString& origin, const QString& symbol)
{
    r.m_Origin = origin;
    r.m_Sym = symbol;
    r.m_Registering = 1;
}
} // namespace

// Walks the connection sequence by hand instead of through ConnectAll, because the state between
// the reports is what is checked: no L1 handle after four reports, a handle after the fifth, and
// the link to the main server only after L1 itself reports.
TEST_F(QuillonFixture, FiveConnectReportsOpenL1ThenTheLink)
{
    frame->OpenVendorConnections();
    EXPECT_TRUE(host.Logged("Opening Quillon connections(trader)"));
    EXPECT_FALSE(host.Logged("pw-secret"));
    EXPECT_EQ(frame->Handle(L1), 0);
    // Tick twice and History never: the count still reaches five.
    for (int conn : {L2, Tick, Tick, InterTick}) {
        vendor.ReportConnect(ServiceOf(conn));
        Drain(conn);
    }
    EXPECT_EQ(frame->Handle(L1), 0);
    // The fifth report carries a failure status. It turns the icon red and is logged as an error,
    // yet it still counts towards the five that open L1.
    vendor.ReportConnect(ServiceOf(News), 7);
    Drain(News);
    EXPECT_EQ(host.icons[News], IconRed);
    EXPECT_TRUE(host.Logged("ERROR: News NOTIFY_CONNECT ....... [iStatus=7]"));
    ASSERT_NE(frame->Handle(L1), 0);
    // An open L1 handle is not enough to connect to the main server; that waits for L1's own
    // report.
    EXPECT_EQ(host.connects, 0);
    vendor.ReportConnect(VendorQ::ServiceL1, 3);
    Drain(L1);
    // A failed L1 report still subscribes the four commands and connects, without the default command.
    EXPECT_EQ(host.connects, 1);
    EXPECT_EQ(vendor.calls.back().symbol, "ROSCOMMAND_OP");
    EXPECT_EQ(vendor.CallNames().count("DbcAddDMSymbol"), 4);
    vendor.ReportConnect(VendorQ::ServiceL1, 0);
    Drain(L1);
    EXPECT_EQ(host.connects, 2);
    EXPECT_EQ(host.icons[L1], IconGreen);
    // The successful report subscribes the four commands again and adds the default command: 4 + 5
    // = 9.
    EXPECT_EQ(vendor.CallNames().count("DbcAddDMSymbol"), 9);
}

// The counterpart of the five-report rule: with one report short, L1 keeps a zero handle and the
// main link is never asked for, although all four reports succeeded.
TEST_F(QuillonFixture, FourReportsNeverOpenL1)
{
    frame->OpenVendorConnections();
    for (int conn : {L2, Tick, InterTick, History}) {
        vendor.ReportConnect(ServiceOf(conn));
        Drain(conn);
    }
    EXPECT_EQ(frame->Handle(L1), 0);
    EXPECT_EQ(host.connects, 0);
}

TEST_F(QuillonFixture, StatusEventsAndUnknownTypes)
{
    ConnectAll();
    // All four events wait in the queue for a single Drain, so a lost connection in the middle
    // must not stop the ones behind it from being dispatched. The unknown type comes last and is
    // only logged.
    Queue(VendorQ::ServiceL2, 86, {}, {});
    Queue(VendorQ::ServiceL2, 1, {}, {}, 9);
    Queue(VendorQ::ServiceL2, 23, {}, {});
    Queue(VendorQ::ServiceL2, 999, {}, {});
    Drain(L2);
    EXPECT_EQ(host.icons[L2], IconRed);
    EXPECT_TRUE(host.Logged("ERROR: Connection to L2 server lost ....... [status=9]"));
    EXPECT_TRUE(host.Logged("L2-IL"));
    EXPECT_TRUE(host.Logged("ERROR: Unknown L2 message type 999"));
}

TEST_F(QuillonFixture, AnEventOver32KiBGrowsTheBuffer)
{
    ConnectAll();
    // The filler pushes the event past 32768 bytes while a valid quote stays at its front. Bytes
    // behind the record are accepted; only a record that is too short is dropped.
    const QByteArray big = Quote(10, 9.9, 10.1) + QByteArray(40000, 'x');
    // No request is sent in this test, so the symbol is entered in the map by hand.
    frame->SymbolMap().Set("IBM", "IBM");
    Queue(VendorQ::ServiceL1, 23, "IBM", big);
    Queue(VendorQ::ServiceL1, 23, "IBM", Quote(11, 10.9, 11.1));
    Drain(L1);
    // Two updates and an empty queue show that the large event was delivered once after the buffer
    // grew, and that the event behind it was not lost.
    EXPECT_EQ(host.CountOf(MsgTypes::QuoteMsg), 2);
    EXPECT_EQ(vendor.QueuedEvents(VendorQ::ServiceL1), 0);
}

TEST_F(QuillonFixture, ShortRecordsAreDropped)
{
    ConnectAll();
    Queue(VendorQ::ServiceL1, 23, "IBM", QByteArray(100, 0));
    Queue(VendorQ::ServiceL2, 203, {}, QByteArray(20, 0));
    // Here the header is complete and announces no rows, but ten stray bytes follow it. Nothing
    // may be sent for this one either.
    Queue(VendorQ::ServiceL2, 201, {}, Depth(201, "IBM", 2, 2002, {}) + QByteArray(10, 0));
    Drain(L1);
    Drain(L2);
    EXPECT_TRUE(host.Logged("ERROR: Quote record of 100 bytes for IBM dropped"));
    EXPECT_TRUE(host.Logged("ERROR: Depth message of 20 bytes dropped"));
    EXPECT_EQ(host.sent.size(), 0);
    // A row count past the message's bytes.
    QByteArray lying = Depth(201, "IBM", 2, 2002, {OrderRow("1", 0, 10, 100, 1)});
    // Offset 32 is the low byte of the row count, so the header now claims 50 rows while the bytes
    // hold one. The count has to be checked against the length before rows are read.
    lying[32] = 50;
    Queue(VendorQ::ServiceL2, 201, {}, lying);
    Drain(L2);
    EXPECT_TRUE(host.Logged("with 50 rows"));
}

TEST_F(QuillonFixture, TwoQuoteRequestsAnsweredByTheFirstRecord)
{
    ConnectAll();
    CQuoteRqstMsg a;
    QuoteRequest(a, QStringLiteral("BRK.B"));
    CQuoteRqstMsg b;
    QuoteRequest(b, QStringLiteral("BRK.B"), 1, true);
    a.m_RqstId = 1;
    b.m_RqstId = 2;
    Request(a);
    Request(b);
    // Both requests wait under the vendor's spelling, BRK=B for BRK.B, so a single record can
    // answer them together.
    EXPECT_EQ(frame->PendingQuoteCount("BRK=B"), 2);
    EXPECT_EQ(vendor.LastCall("DbcAddDMSymbol")->symbol, "BRK=B");
    EXPECT_EQ(frame->SnapshotsKept(), 1);
    EXPECT_TRUE(host.Logged("stays subscribed (1 kept)"));
    Queue(VendorQ::ServiceL1, 23, "BRK=B", Quote(100.5, 100.25, 100.75, 5, 7));
    Drain(L1);
    // Each waiting request gets its own reply, in the order asked and with its own id, while the
    // record goes out as an update just once.
    ASSERT_EQ(host.CountOf(MsgTypes::QuoteRplyMsg), 2);
    EXPECT_EQ(host.CountOf(MsgTypes::QuoteMsg), 1);
    auto first = SentOf<CQuoteRplyMsg>(host, MsgTypes::QuoteRplyMsg, 0);
    auto second = SentOf<CQuoteRplyMsg>(host, MsgTypes::QuoteRplyMsg, 1);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->m_RqstId, 1);
    EXPECT_EQ(second->m_RqstId, 2);
    CQuoteItem* item = first->GetFirstItem();
    ASSERT_TRUE(item);
    // The class suffix is split off: BRK=B becomes symbol BRK with exchange B, and the update's
    // object joins the two as BRK@B.
    EXPECT_EQ(item->m_Symbol, QStringLiteral("BRK"));
    EXPECT_EQ(item->m_Exch, 'B');
    EXPECT_DOUBLE_EQ(item->m_LastPrice, 100.5);
    // Sizes arrive in hundreds for this symbol: 5 in the record becomes 500.
    EXPECT_EQ(item->m_BidSize, 500);
    auto update = SentOf<CQuoteMsg>(host, MsgTypes::QuoteMsg);
    ASSERT_TRUE(update);
    EXPECT_EQ(update->m_Object, QStringLiteral("BRK@B"));
    EXPECT_EQ(frame->PendingQuoteCount("BRK=B"), 0);
    // The snapshot was not unsubscribed: updates keep coming.
    EXPECT_EQ(vendor.CallNames().count("DbcDeleteDMSymbol"), 0);
}

TEST_F(QuillonFixture, SizesOfSymbolsWithAnExchangeSuffixStayAsTheyCame)
{
    ConnectAll();
    CQuoteRqstMsg r;
    QuoteRequest(r, QStringLiteral("VOD.LN"));
    Request(r);
    // The request said VOD.LN but the vendor's record comes under VOD-LON, so the reply is found
    // only if both spellings lead to the same key. The size 5 is passed on as 5, where BRK=B would
    // give 500.
    Queue(VendorQ::ServiceL1, 23, "VOD-LON", Quote(2.5, 2.4, 2.6, 5, 7));
    Drain(L1);
    auto reply = SentOf<CQuoteRplyMsg>(host, MsgTypes::QuoteRplyMsg);
    ASSERT_TRUE(reply && reply->GetFirstItem());
    EXPECT_EQ(reply->GetFirstItem()->m_BidSize, 5);
}

TEST_F(QuillonFixture, LevelTwoMakersAndTheirUpdates)
{
    ConnectAll();
    CQuoteRqstMsg r;
    QuoteRequest(r, QStringLiteral("IBM"), 2);
    Request(r);
    // Level II requests use the depth key 3001, and the pending list is indexed by symbol and key
    // together, as IBM_3001.
    EXPECT_EQ(vendor.LastCall("SubscribeDepthSymbol")->numbers.value(0), 3001);
    EXPECT_EQ(frame->PendingLevelTwoCount("IBM_3001"), 1);
    // Keyed below 1000: the Level II key all the same.
    Queue(VendorQ::ServiceL2, 203, {},
          Depth(203, "IBM", 1, 0, {MakerRow("ARCA", 10, 3, 10.1, 4), MakerRow("NSDQ", 9.9, 1, 10.2, 2)}));
    // The first message used up the waiting request, so this one finds none and goes out as an
    // update instead.
    Queue(VendorQ::ServiceL2, 203, {}, Depth(203, "IBM", 1, 3001, {MakerRow("EDGX", 10, 5, 10.1, 6)}));
    Drain(L2);
    auto reply = SentOf<CQuoteRplyMsg>(host, MsgTypes::QuoteRplyMsg);
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->ItemCount(), 2);
    EXPECT_EQ(reply->m_Underlying, QStringLiteral("IBM"));
    EXPECT_EQ(reply->GetFirstItem()->m_MarketMakerId, QStringLiteral("ARCA"));
    EXPECT_EQ(reply->GetFirstItem()->m_BidSize, 300);
    auto update = SentOf<CQuoteMsg>(host, MsgTypes::QuoteMsg);
    // Index 0 must be the EDGX row, with 6 * 100 = 600 on the ask. Had the first message been sent
    // as updates too, ARCA with 400 would stand here.
    ASSERT_TRUE(update);
    EXPECT_EQ(update->m_Object, QStringLiteral("IBM@2"));
    EXPECT_EQ(update->m_AskSize, 600);
    // SpecialInst 4 asks nothing of the service.
    CQuoteRqstMsg none;
    QuoteRequest(none, QStringLiteral("MSFT"), 2);
    none.m_SpecialInst = 4;
    // Comparing the number of vendor calls before and after catches any kind of call, not just a
    // depth subscription.
    const size_t calls = vendor.calls.size();
    Request(none);
    EXPECT_EQ(vendor.calls.size(), calls);
}

TEST_F(QuillonFixture, AggregatedBookEntersItsRowsOnceForSeveralRequests)
{
    ConnectAll();
    CBookRqstMsg book;
    BookRequest(book, QStringLiteral("ARB"), QStringLiteral("IBM"));
    // The same message can be sent twice because Request encodes it into a new frame each time.
    // Both copies wait under one key.
    Request(book);
    Request(book);
    EXPECT_EQ(frame->PendingBookCount("IBM_1003"), 2);
    // Keyed below 1000: number 3 and its book type 1 give 1003.
    Queue(VendorQ::ServiceL2, 201, {},
          Depth(201, "IBM", 3, 0,
                {OrderRow("1", 0, 10.0, 100, 1, "ARCA"), OrderRow("2", 0, 10.0, 200, 1, "ARCA"),
                 OrderRow("3", 1, 10.5, 50, 1, "ARCA")}));
    Drain(L2);
    ASSERT_EQ(host.CountOf(MsgTypes::BookRplyMsg), 2);
    auto reply = SentOf<CBookRplyMsg>(host, MsgTypes::BookRplyMsg, 1);
    ASSERT_TRUE(reply);
    // Orders are merged by side and price: 100 + 200 on side 0 at 10.0 make one level of 300, and
    // the order on side 1 at 10.5 makes the second.
    ASSERT_EQ(reply->ItemCount(), 2);
    CBookItem* level = reply->GetFirstItem();
    EXPECT_EQ(level->m_Qty, 300);
    EXPECT_EQ(level->m_Side, 'B');
    EXPECT_EQ(level->m_MarketMakerId, QStringLiteral("ARB"));
    // Three orders, not six: the rows enter the book once per message, however many requests it
    // answers. Entering them per reply would double the level sizes.
    EXPECT_EQ(frame->Book().OrderCount(), 3);
    // The book keys prices as integers in ten-thousandths, so 10.0 is looked up as 100000.
    EXPECT_EQ(frame->Book().LevelSize("IBM", "ARCA", 0, 100000), 300);

    // A change whose price moved: the old level loses the order, the new one gains it.
    host.sent.clear();
    host.sentTypes.clear();
    Queue(VendorQ::ServiceL2, 201, {}, Depth(201, "IBM", 3, 1003, {OrderRow("2", 0, 10.5, 200, 2, "ARCA")}));
    Drain(L2);
    ASSERT_EQ(host.CountOf(MsgTypes::BookUpdateMsg), 2);
    auto loses = SentOf<CBookUpdateMsg>(host, MsgTypes::BookUpdateMsg, 0);
    auto gains = SentOf<CBookUpdateMsg>(host, MsgTypes::BookUpdateMsg, 1);
    // Order 2 leaves the level at 10.0, which drops from 300 to 100 and is sent as a change. It
    // then opens a level at 10.5 with 200, sent as an addition: the level already at 10.5 is on
    // the other side and does not count.
    EXPECT_EQ(loses->m_Action, 'C');
    EXPECT_EQ(loses->m_Qty, 100);
    EXPECT_EQ(gains->m_Action, 'A');
    EXPECT_EQ(gains->m_Qty, 200);
    EXPECT_EQ(gains->m_Object, QStringLiteral("IBM@ARB-0"));
    // A delete empties the level.
    Queue(VendorQ::ServiceL2, 201, {}, Depth(201, "IBM", 3, 1003, {OrderRow("1", 0, 10.0, 100, 3, "ARCA")}));
    Drain(L2);
    // Only order 1 with its 100 was left at 10.0, so removing it ends the level and the action is
    // D, not C. The index is 2 because the two updates of the price move are still in the list.
    EXPECT_EQ(SentOf<CBookUpdateMsg>(host, MsgTypes::BookUpdateMsg, 2)->m_Action, 'D');
    // A book list nobody waits for.
    Queue(VendorQ::ServiceL2, 202, {}, Depth(202, "IBM", 3, 1003, {QByteArray(40, 0), QByteArray(40, 0)}));
    Drain(L2);
    EXPECT_TRUE(host.Logged("ERROR: Unable to find book rply [IBM_1003]"));
}

TEST_F(QuillonFixture, BookKeysOfExchange79AgreeBothWays)
{
    ConnectAll();
    CBookRqstMsg book;
    BookRequest(book, QStringLiteral("BR"), QStringLiteral("PETR4"));
    Request(book);
    // The book key is 1000 plus the exchange number, here 1000 + 79 = 1079. The message below
    // carries key 0, so the frame must derive the same 1079 from the exchange or the request would
    // stay unanswered.
    EXPECT_EQ(frame->PendingBookCount("PETR4_1079"), 1);
    Queue(VendorQ::ServiceL2, 201, {}, Depth(201, "PETR4", 79, 0, {QByteArray(112, 0), QByteArray(112, 0)}));
    Drain(L2);
    EXPECT_EQ(host.CountOf(MsgTypes::BookRplyMsg), 1);
}

TEST_F(QuillonFixture, GeneralMessagesAndDataManagerLines)
{
    ConnectAll();
    for (int action : {2, 1, 8}) {
        CGeneralMsg g;
        g.m_Action = action;
        Request(g);
    }
    // Two of the three actions end the program; the remaining one must leave it running.
    EXPECT_EQ(host.exits, 2);
    Queue(VendorQ::ServiceL1, 29, {}, DmMessage("quiet", 12));
    Queue(VendorQ::ServiceL1, 29, {}, DmMessage("loud", 2, "second"));
    // Status 12 keeps a type 29 message out of the log, as with "quiet" above, but the same status
    // under type 78 is logged.
    Queue(VendorQ::ServiceL1, 78, {}, DmMessage("ex", 12));
    Queue(VendorQ::ServiceL1, 29, {}, QByteArray(300, 0));
    Drain(L1);
    EXPECT_FALSE(host.Logged("quiet"));
    EXPECT_TRUE(host.Logged("DM_MESSAGE: [status=2] loud second"));
    EXPECT_TRUE(host.Logged("DM_MESSAGE_EX: [status=12] ex"));
}

TEST(QuillonBook, PurgeTakesOnlyItsPrefix)
{
    CBookState book;
    BookRecord r;
    r.exchange = "NYB";
    r.orderId = "1";
    r.size = 10;
    r.action = BookRecord::Add;
    book.Apply("IBM", r);
    // The order id stays "1", so two orders are counted only if the exchange is part of the key.
    // NY is also the start of NYB, which a careless prefix match could confuse.
    r.exchange = "NY";
    book.Apply("IBM", r);
    EXPECT_EQ(book.OrderCount(), 2);
    book.Purge("IBM", "NYB");
    EXPECT_EQ(book.OrderCount(), 1);
    // The record still says NY here, so this asks for the order that the purge of NYB had to leave
    // alone.
    EXPECT_TRUE(book.HasOrder("IBM", r));
    EXPECT_EQ(book.LevelCount(), 1);
    EXPECT_EQ(SumBookRecordSizes({}), 0);
}
