// Tessaro's quote, book and chart handlers against VendorT's fake, a fixture per fault mended.
#include <QDateTime>
#include <gtest/gtest.h>

#include "bridges/tessaro/BookHandler.h"
#include "bridges/tessaro/ChartHandler.h"
#include "bridges/tessaro/QuoteHandler.h"
#include "protocol/marketdata/QuoteMsgs.h"
#include "protocol/marketinfo/ChartMsgs.h"
#include "tests/bridges/TessaroTestUtil.h"

using VendorT::Value;
using namespace TessaroWire;

namespace {

std::unique_ptr<CQuoteRqstMsg> Request(int id, int level = 1, bool snap = false)
{
    auto r = std::make_unique<CQuoteRqstMsg>();
    r->m_RqstId = id;
    r->m_Level = level;
    r->m_Registering = !snap;
    r->m_SnapQuote = snap;
    r->m_SpecialInst = 4;
    r->m_SourceHostName = QStringLiteral("desk");
    r->m_SourceIp = QStringLiteral("127.0.0.1");
    r->m_SourcePort = 4100;
    r->m_SourceThreadId = 77 + id;
    return r;
}

// Today's date at the given time, in the vendor's date form. The handlers send such a time back as
// six digits, so Today(9, 30, 5) is expected as "093005".
double Today(int hour, int minute, int second = 0)
{
    return ToDate(QDateTime(QDate::currentDate(), QTime(hour, minute, second)));
}

// The base fixture is constructed before the handler, so the shared state exists when the handler
// takes it. Each test builds its own fixture, which keeps the fake's call counts and the captured
// frames from leaking between tests.
struct QuoteFixture : CTessaroFixture {
    CQuoteHandler handler{state};

    // Sends a start for the vendor symbol under the main symbol, then finds the vendor object that
    // serves it, so that a test can play the vendor and deliver images and updates on it. A null
    // result means no live object carries that symbol.
    std::shared_ptr<VendorT::CQuote> Start(const QString& vendor, const QString& main, int id, int level = 1,
                                           bool snap = false)
    {
        handler.MonitorQuote(vendor, true, *Request(id, level, snap), main);
        const auto monitors = fake->Of("Quote.Monitor");
        // A live id need not belong to a quote, so the pointer is tested before its symbol is
        // read. Asking again for a monitored symbol can therefore be done with the result ignored,
        // as the object found the first time goes on serving it.
        for (qint32 live : root.Live())
            if (auto q = root.Quote(live); q && q->Symbol() == vendor) return q;
        return nullptr;
    }
};

TEST(TessaroQuotes, TwoRequestsBeforeTheImageShareOneMonitorAndOneImage)
{
    QuoteFixture fx;
    auto quote = fx.Start("IBM", "IBM", 1);
    fx.Start("IBM", "IBM", 2);
    ASSERT_TRUE(quote);
    // The second request joins the first while the image is still awaited, so the vendor sees one
    // call and the handler holds two requests.
    EXPECT_EQ(fx.fake->Count("Quote.Monitor"), 1);
    EXPECT_EQ(fx.handler.PendingCount("IBM"), 2);
    // Field 5051 names the symbol the image belongs to, and the handler needs it to find the
    // waiting requests. The one image then answers both, in the order they were asked.
    quote->DeliverImage({{5051, Value::OfText("IBM")}, {2, Value::OfDouble(101.5)}});
    ASSERT_EQ(fx.out.frames.size(), 2);
    EXPECT_EQ(fx.out.As<CQuoteRplyMsg>(0)->m_RqstId, 1);
    EXPECT_EQ(fx.out.As<CQuoteRplyMsg>(1)->m_RqstId, 2);
    // The first image emptied the waiting list, so a further image has nobody to answer and sends
    // nothing.
    quote->DeliverImage({{5051, Value::OfText("IBM")}});
    EXPECT_EQ(fx.out.frames.size(), 2);
    // Monitored with nothing pending: a new request asks for a new image, answered alone.
    fx.Start("IBM", "IBM", 3);
    EXPECT_EQ(fx.fake->Count("Quote.Monitor"), 2);
    quote->DeliverImage({{5051, Value::OfText("IBM")}});
    ASSERT_EQ(fx.out.frames.size(), 3);
    EXPECT_EQ(fx.out.As<CQuoteRplyMsg>(2)->m_RqstId, 3);
}

// Two main symbols can map to one vendor symbol. The map holds one entry per vendor symbol, so the
// later start overwrites the earlier, and the reply looks the name up when the image arrives, not
// when the request was made.
TEST(TessaroQuotes, TheLatestRequestsSymbolIsTheOneRepliesCarry)
{
    QuoteFixture fx;
    auto quote = fx.Start("ABC.L", "ABC.LN", 1);
    fx.Start("ABC.L", "ABC.LN@X", 2);
    EXPECT_EQ(fx.state.vendorSymbols.value("ABC.L"), QStringLiteral("ABC.LN@X"));
    quote->DeliverImage({{5051, Value::OfText("ABC.L")}});
    ASSERT_EQ(fx.out.frames.size(), 2);
    EXPECT_EQ(fx.out.As<CQuoteRplyMsg>(1)->GetFirstItem()->m_Symbol, QStringLiteral("ABC.LN@X"));
}

TEST(TessaroQuotes, LevelOneReplyFromTheImage)
{
    QuoteFixture fx;
    auto quote = fx.Start("BRK.B", "BRK.B", 9, 1, true);
    quote->DeliverImage({{5051, Value::OfText("BRK.B")},
                         {2, Value::OfDouble(410.25)},
                         {3, Value::OfInt(300)},
                         {4, Value::OfDouble(410.2)},
                         {5, Value::OfDouble(410.3)},
                         {6, Value::OfInt(500)},
                         {7, Value::OfInt(600)},
                         {11, Value::OfDate(Today(9, 30, 5))},
                         {1, Value::OfDate(Today(10, 11, 12))},
                         {100, Value::OfInt(123456)},
                         {300, Value::OfDouble(412)},
                         {304, Value::OfDouble(409)},
                         {5600, Value::OfText("+1")},
                         {5124, Value::OfInt(1999)},
                         {406, Value::OfDate(0)},
                         {405, Value::OfDate(ToDate(QDateTime(QDate(2026, 6, 1), QTime(0, 0))))},
                         {400, Value::OfText("Holding Co")},
                         {12, Value::OfText("not a date")}});
    auto reply = fx.out.As<CQuoteRplyMsg>(0);
    ASSERT_TRUE(reply);
    // The request's own bits come back with the record version added, so the 4 set by the request
    // helper must survive.
    EXPECT_EQ(reply->m_SpecialInst, 4 | CQuoteRplyMsg::RecordsV2);
    EXPECT_EQ(reply->m_DestThreadId, 86);
    ASSERT_EQ(reply->ItemCount(), 1);
    const CQuoteItem& item = *reply->GetFirstItem();
    // A one-letter suffix is split off as the exchange, so BRK.B becomes BRK and 'B'. Longer
    // suffixes stay in the symbol, as VOD.LN and 0005.HK do in the tests below.
    EXPECT_EQ(item.m_Symbol, QStringLiteral("BRK"));
    EXPECT_EQ(item.m_Exch, 'B');
    EXPECT_EQ(item.m_LastExch, 'B');
    EXPECT_DOUBLE_EQ(item.m_LastPrice, 410.25);
    EXPECT_EQ(item.m_LastSize, 300);
    EXPECT_DOUBLE_EQ(item.m_BidPrice, 410.2);
    EXPECT_EQ(item.m_AskSize, 600);
    EXPECT_EQ(item.m_BidTime, QStringLiteral("093005"));
    // "Invalid DateTime" does not travel in a six-digit time: it arrives as zeros.
    EXPECT_EQ(item.m_AskTime, QStringLiteral("000000"));
    EXPECT_EQ(item.m_LastTime, QStringLiteral("101112"));
    EXPECT_EQ(item.m_CumVolume, 123456);
    EXPECT_DOUBLE_EQ(item.m_HighPrice, 412);
    // The image has no low price. A missing price stays at -1.0 and its bit stays out of the valid
    // flags, so the flags checked next include High and Close but not Low.
    EXPECT_DOUBLE_EQ(item.m_LowPrice, -1.0);
    EXPECT_DOUBLE_EQ(item.m_ClosePrice, 409);
    EXPECT_EQ(item.m_ValidFlags[0],
              QuoteValid::Last | QuoteValid::Bid | QuoteValid::Ask | QuoteValid::High | QuoteValid::Close);
    EXPECT_EQ(item.m_LastTick, 'U');
    // The average volume travels in whole thousands with the remainder dropped: 1999 arrives as 1,
    // where rounding would give 2.
    EXPECT_EQ(item.m_AvgVolume, 1);
    // A date of 0 means no date and becomes an empty string, while the real dividend date beside
    // it is written as yyyyMMdd.
    EXPECT_TRUE(item.m_ExDivDate.isEmpty());
    EXPECT_EQ(item.m_DividendDate[0], QStringLiteral("20260601"));
    EXPECT_EQ(item.m_CompanyName, QStringLiteral("Holding Co"));
}

TEST(TessaroQuotes, DepthReplyHasTenLevels)
{
    QuoteFixture fx;
    auto quote = fx.Start("0005.HK2", "0005.HK", 4, 2);
    Fields fields = {{5051, Value::OfText("0005.HK2")}, {1, Value::OfDate(Today(11, 0, 1))}};
    // Depth fields are numbered by level: 200 + n is the bid price, 210 + n the bid size and 220 +
    // n the ask price. Level 3 thus has 203 = 59.85, 213 = 3000 and 223 = 60.15. The tenth level
    // gets no ask on purpose, to show that a one-sided level is still sent.
    for (int n = 1; n <= 10; ++n) {
        fields.append({200 + n, Value::OfDouble(60.0 - n * 0.05)});
        fields.append({210 + n, Value::OfInt(1000 * n)});
        if (n < 10) fields.append({220 + n, Value::OfDouble(60.0 + n * 0.05)});
    }
    quote->DeliverImage(fields);
    auto reply = fx.out.As<CQuoteRplyMsg>(0);
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->m_Underlying, QStringLiteral("0005.HK"));
    ASSERT_EQ(reply->ItemCount(), 10);
    int n = 0;
    // The reply keeps the position of the walk itself, so items must be read from the first one
    // onward. Their order is the level order, which is why a plain counter can stand for the
    // level.
    for (CQuoteItem* item = reply->GetFirstItem(); item; item = reply->GetNextItem()) {
        ++n;
        EXPECT_EQ(item->m_Market, '2');
        EXPECT_EQ(item->m_Symbol, QStringLiteral("0005.HK"));
        // The suffix of the main symbol serves as the market maker, and the level number is
        // appended to tell the ten rows apart. The single time field of the image is repeated on
        // every level.
        EXPECT_EQ(item->m_MarketMakerId, QStringLiteral("HK"));
        EXPECT_EQ(item->m_AltMarketMakerId, QStringLiteral("HK_%1").arg(n));
        EXPECT_DOUBLE_EQ(item->m_BidPrice, 60.0 - n * 0.05);
        EXPECT_EQ(item->m_BidSize, 1000 * n);
        EXPECT_EQ(item->m_BidTime, QStringLiteral("110001"));
        // Only level 10 lacks its ask field, so only there must the ask bit be clear.
        EXPECT_EQ(item->IsValid(0, QuoteValid::Ask), n < 10);
    }
}

TEST(TessaroQuotes, UpdatesWithAndWithoutATrade)
{
    QuoteFixture fx;
    auto quote = fx.Start("VOD.L", "VOD.LN", 1);
    // The waiting request has to be answered first and its reply cleared away, so that the frame
    // indexes below count updates alone.
    quote->DeliverImage({{5051, Value::OfText("VOD.L")}});
    fx.out.frames.clear();
    quote->DeliverUpdate({{4, Value::OfDouble(72.1)}, {6, Value::OfInt(900)}});
    // A change of bid without a last price goes out twice, once for the composite object and once
    // for the market's own. No trade frame is sent.
    ASSERT_EQ(fx.out.frames.size(), 2);
    auto composite = fx.out.As<CQuoteMsg>(0);
    auto market = fx.out.As<CQuoteMsg>(1);
    ASSERT_TRUE(composite && market);
    EXPECT_EQ(composite->m_Object, QStringLiteral("VOD.LN@*"));
    EXPECT_DOUBLE_EQ(composite->m_BidPrice, 72.1);
    EXPECT_EQ(market->m_Object, QStringLiteral("VOD.LN@&"));
    EXPECT_DOUBLE_EQ(market->m_BidPrice, 72.1);

    fx.out.frames.clear();
    // A last price makes the update a trade, which adds a third frame for the trade object.
    quote->DeliverUpdate({{2, Value::OfDouble(72.2)}, {3, Value::OfInt(50)}, {5, Value::OfDouble(72.3)}});
    ASSERT_EQ(fx.out.frames.size(), 3);
    const QStringList objects = {"VOD.LN@*", "VOD.LN@&", "VOD.LN@t"};
    for (int i = 0; i < 3; ++i) {
        auto m = fx.out.As<CQuoteMsg>(i);
        ASSERT_TRUE(m);
        EXPECT_EQ(m->m_Object, objects[i]);
        EXPECT_DOUBLE_EQ(m->m_LastPrice, 72.2);
        EXPECT_EQ(m->m_LastSize, 50);
        // The ask that came with the trade travels on the composite frame alone. The market and
        // trade frames carry just the print, so their ask stays at the unset value of -1.0.
        EXPECT_DOUBLE_EQ(m->m_AskPrice, i == 0 ? 72.3 : -1.0);
        EXPECT_EQ(m->m_Level, 1);
    }
}

// The day's prints are kept for the symbols a time-and-sales request asked for, up to their limit;
// such a request asked again has every one of them in one reply (trades alone for trades), a Level I
// request the quote; a stop drops them.
TEST(TessaroQuotes, TimeAndSalesRequestsAskedAgainHaveTheDaysPrints)
{
    QuoteFixture fx;
    // Unlike Start, this sets the time-and-sales type, which is what makes the handler begin
    // keeping prints. 'Q' asks for quotes and trades together, 'T' for trades alone.
    const auto ask = [&](int id, char type) {
        auto r = Request(id);
        r->m_TimeSalesType = type;
        fx.handler.MonitorQuote("VOD.L", true, *r, "VOD.LN");
    };
    auto quote = fx.Start("VOD.L", "VOD.LN", 1);
    quote->DeliverImage({{5051, Value::OfText("VOD.L")}});
    quote->DeliverUpdate({{2, Value::OfDouble(70)}, {3, Value::OfInt(10)}});
    EXPECT_EQ(fx.handler.KeptPrints("VOD.LN"), 0);
    ask(2, 'Q');
    // This answers the 'Q' request before the prints arrive, so it is no longer waiting when the
    // cases below ask again and expect exactly one frame.
    quote->DeliverImage({{5051, Value::OfText("VOD.L")}, {2, Value::OfDouble(70)}});
    // Ten more than the limit, so that the oldest prints have to give way to the newest.
    const int n = CQuoteHandler::DayPrintLimit + 10;
    for (int i = 0; i < n; ++i) {
        // Odd steps are quotes and even steps trades, so the kept prints are half of each. The
        // expected values below rely on DayPrintLimit being even: the last step, n - 1, is then a
        // quote at 71 + (n - 1) * 0.01, and the newest trade is the step before it, at 72 + (n -
        // 2) * 0.01.
        if (i % 2)
            quote->DeliverUpdate({{4, Value::OfDouble(71 + i * 0.01)}, {1, Value::OfDate(Today(9, 0, i % 60))}});
        else
            quote->DeliverUpdate({{2, Value::OfDouble(72 + i * 0.01)}, {3, Value::OfInt(100 + i)}});
    }
    EXPECT_EQ(fx.handler.KeptPrints("VOD.LN"), CQuoteHandler::DayPrintLimit);
    const struct {
        char type;
        int items;
        double newest;
    } cases[] = {{'Q', CQuoteHandler::ReplyPrintLimit, 71 + (n - 1) * 0.01},
                 {'T', CQuoteHandler::DayPrintLimit / 2, 72 + (n - 2) * 0.01}, // every kept trade
                 {0, 1, 72 + (n - 2) * 0.01}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        fx.out.frames.clear();
        if (c.type)
            ask(3, c.type);
        else
            fx.handler.MonitorQuote("VOD.L", true, *Request(3), "VOD.LN");
        quote->DeliverImage({{5051, Value::OfText("VOD.L")}, {2, Value::OfDouble(72 + (n - 2) * 0.01)}});
        ASSERT_EQ(fx.out.frames.size(), 1);
        auto reply = fx.out.As<CQuoteRplyMsg>(0);
        ASSERT_TRUE(reply);
        ASSERT_EQ(reply->ItemCount(), c.items);
        const CQuoteItem* newest = reply->GetFirstItem();
        EXPECT_EQ(newest->m_Symbol, QStringLiteral("VOD.LN"));
        EXPECT_DOUBLE_EQ(c.type == 'Q' ? newest->m_BidPrice : newest->m_LastPrice, c.newest);
        // The walk applies to the trades-only reply. In the 'Q' reply quotes are mixed in, and
        // those have no last price to be flagged.
        if (c.type != 'T') continue;
        for (const CQuoteItem* item = newest; item; item = reply->GetNextItem()) {
            EXPECT_TRUE(item->m_ValidFlags[0] & QuoteValid::Last);
        }
    }
    fx.handler.MonitorQuote("VOD.L", false, *Request(4), "VOD.LN");
    EXPECT_EQ(fx.handler.KeptPrints("VOD.LN"), 0);
}

// For this Shanghai symbol a rise in total volume alone counts as a trade. The handler supplies
// what the update lacks: the price from what it remembers, and the size from the difference
// between the new total and the last one seen, here 1300 - 1000 = 300.
TEST(TessaroQuotes, ChinaVolumeOnlyUpdateCarriesTheRememberedPriceAndTheVolumeStep)
{
    QuoteFixture fx;
    auto quote = fx.Start("600000.SH", "600000.SH", 1);
    quote->DeliverImage({{5051, Value::OfText("600000.SH")}, {2, Value::OfDouble(8.5)}, {100, Value::OfInt(1000)}});
    fx.out.frames.clear();
    quote->DeliverUpdate({{100, Value::OfInt(1300)}});
    ASSERT_EQ(fx.out.frames.size(), 3);
    auto composite = fx.out.As<CQuoteMsg>(0);
    EXPECT_DOUBLE_EQ(composite->m_LastPrice, 8.5);
    EXPECT_EQ(composite->m_LastSize, 300);
    EXPECT_EQ(composite->m_LastExch, '*');
    EXPECT_EQ(fx.out.As<CQuoteMsg>(2)->m_Object, QStringLiteral("600000.SH@t"));
    fx.out.frames.clear();
    // The remembered total moves on with each update. The step is taken from 1300, giving 50;
    // measured from the image's 1000 it would be 350.
    quote->DeliverUpdate({{100, Value::OfInt(1350)}});
    EXPECT_EQ(fx.out.As<CQuoteMsg>(0)->m_LastSize, 50);
}

// Levels go out in the order in which the update first mentions them, not by number. Fields 223
// and 213 both belong to level 3 and merge into one frame, then 201 gives level 1.
TEST(TessaroQuotes, DepthUpdateSendsEachChangedLevelOnceInOrder)
{
    QuoteFixture fx;
    auto quote = fx.Start("0005.HK2", "0005.HK", 1, 2);
    quote->DeliverImage({{5051, Value::OfText("0005.HK2")}});
    fx.out.frames.clear();
    quote->DeliverUpdate({{223, Value::OfDouble(60.2)},
                          {213, Value::OfInt(5)},
                          {201, Value::OfDouble(59.9)},
                          {1, Value::OfDate(Today(9, 0))}});
    ASSERT_EQ(fx.out.frames.size(), 2);
    auto first = fx.out.As<CQuoteMsg>(0);
    auto second = fx.out.As<CQuoteMsg>(1);
    EXPECT_EQ(first->m_AltMarketMakerId, QStringLiteral("HK_3"));
    EXPECT_DOUBLE_EQ(first->m_AskPrice, 60.2);
    EXPECT_EQ(first->m_BidSize, 5);
    EXPECT_EQ(first->m_Object, QStringLiteral("0005.HK@2"));
    EXPECT_EQ(second->m_AltMarketMakerId, QStringLiteral("HK_1"));
    // The time is not a level field and comes last in the update, yet the frames carry it. The
    // whole update therefore has to be read before any level is sent.
    EXPECT_EQ(second->m_UpdateTime, QStringLiteral("090000"));
}

// A stop while requests wait, then a start: the new object is started, and its image answers them.
TEST(TessaroQuotes, StartAfterAStopWithRequestsPendingMonitorsTheNewObject)
{
    QuoteFixture fx;
    fx.Start("IBM", "IBM", 1);
    // The stop ends the monitoring and closes the vendor object, but the request that was waiting
    // stays in the list. That is why request 1 is answered first by the image of the object
    // started next.
    fx.handler.MonitorQuote("IBM", false, *Request(1), "IBM");
    EXPECT_FALSE(fx.handler.IsMonitored("IBM"));
    EXPECT_EQ(fx.fake->Count("Quote.StopMonitor"), 1);
    EXPECT_EQ(fx.fake->Count("Closed"), 1);
    auto fresh = fx.Start("IBM", "IBM", 2);
    ASSERT_TRUE(fresh);
    EXPECT_EQ(fx.fake->Count("Quote.Monitor"), 2);
    fresh->DeliverImage({{5051, Value::OfText("IBM")}});
    ASSERT_EQ(fx.out.frames.size(), 2);
    EXPECT_EQ(fx.out.As<CQuoteRplyMsg>(0)->m_RqstId, 1);
    EXPECT_EQ(fx.out.As<CQuoteRplyMsg>(1)->m_RqstId, 2);
}

// Goes through the failures in turn: a stop for an unknown symbol, a refused monitor call, data
// without a symbol, a vendor error and a failed creation. The request waiting for IBM gets no
// frame from any of them.
TEST(TessaroQuotes, FaultsAreLoggedAndTheHandlerGoesOn)
{
    QuoteFixture fx;
    // Stopping a quote that was not started is silent, whereas the book handler logs a line for
    // the same case.
    fx.handler.MonitorQuote("IBM", false, *Request(1), "IBM");
    EXPECT_TRUE(fx.out.lines.isEmpty());
    fx.fake->monitorResult = false;
    auto quote = fx.Start("IBM", "IBM", 1);
    EXPECT_TRUE(fx.out.Logged("ERROR: Quote.Monitor failed (IBM)"));
    // Field 5051 is left out, so the handler cannot tell whose data this is. It logs the fault and
    // drops the data, even though the object it came from is known to the test.
    quote->DeliverImage({{2, Value::OfDouble(1)}});
    quote->DeliverUpdate({{2, Value::OfDouble(1)}});
    EXPECT_TRUE(fx.out.Logged("ERROR: Quote.OnDataImage missing symbol"));
    EXPECT_TRUE(fx.out.Logged("ERROR: Quote.OnDataUpdate missing symbol"));
    quote->DeliverError(5, "bad symbol");
    EXPECT_TRUE(fx.out.Logged("Quote.OnError: bad symbol"));
    EXPECT_TRUE(fx.out.frames.isEmpty());
    // With creation failing there is no object to monitor, so the symbol must not be left
    // registered; otherwise IsMonitored would report a symbol that nothing serves.
    fx.root.FailCreates(true);
    fx.handler.MonitorQuote("MSFT", true, *Request(2), "MSFT");
    EXPECT_FALSE(fx.handler.IsMonitored("MSFT"));
    EXPECT_TRUE(fx.out.Logged("ERROR: Quote.Create failed (MSFT)"));
}

struct BookFixture : CTessaroFixture {
    CBookHandler handler{state};
    // Finds the live book by vendor symbol. It has to be called while the object still carries
    // that symbol, before a test blanks it.
    std::shared_ptr<VendorT::COrderBook> Book(const QString& vendor)
    {
        for (qint32 live : root.Live())
            if (auto b = root.Book(live); b && b->Symbol() == vendor) return b;
        return nullptr;
    }
};

// One book row whose values all derive from n, so an expected value can be worked out from the row
// number: Row(7) has bid 10 - 7 = 3.0, ask 17.0 and key KEY7. The number also serves as the
// seconds of the row's time and so must stay below 60.
Fields Row(int n, const char* suffix = "")
{
    return {{1, Value::OfInt(n)},
            {2, Value::OfText(QStringLiteral("KEY%1").arg(n))},
            {3, Value::OfText(QString::fromLatin1(suffix))},
            {5, Value::OfDate(Today(12, 0, n))},
            {7, Value::OfDouble(10.0 - n)},
            {8, Value::OfInt(100 * n)},
            {9, Value::OfDouble(10.0 + n)},
            {10, Value::OfInt(200 * n)}};
}

// Books differ from quotes here: each start calls the vendor again, even while an earlier one is
// waiting, and the requests still share the one image.
TEST(TessaroBooks, EveryStartMonitorsAndOneImageAnswersThemAll)
{
    BookFixture fx;
    fx.handler.MonitorBook("VOD.L2", true, *Request(1, 2), "VOD.LN");
    fx.handler.MonitorBook("VOD.L2", true, *Request(2, 2), "VOD.LN");
    EXPECT_EQ(fx.fake->Count("Book.Monitor"), 2);
    auto book = fx.Book("VOD.L2");
    ASSERT_TRUE(book);
    EXPECT_EQ(book->Setting(), 0);
    // A row without its own market maker text takes the suffix of the main symbol, LN from VOD.LN.
    // The second row brings XL and keeps it.
    book->DeliverImage({Row(0, ""), Row(1, "XL")});
    ASSERT_EQ(fx.out.frames.size(), 2);
    auto reply = fx.out.As<CQuoteRplyMsg>(0);
    EXPECT_EQ(reply->m_RqstId, 1);
    EXPECT_EQ(fx.out.As<CQuoteRplyMsg>(1)->m_RqstId, 2);
    EXPECT_EQ(reply->m_Underlying, QStringLiteral("VOD.LN"));
    ASSERT_EQ(reply->ItemCount(), 2);
    CQuoteItem* first = reply->GetFirstItem();
    EXPECT_EQ(first->m_MarketMakerId, QStringLiteral("LN"));
    EXPECT_EQ(first->m_AltMarketMakerId, QStringLiteral("KEY0"));
    EXPECT_EQ(first->m_BidTime, QStringLiteral("120000"));
    CQuoteItem* second = reply->GetNextItem();
    EXPECT_EQ(second->m_MarketMakerId, QStringLiteral("XL"));
    EXPECT_DOUBLE_EQ(second->m_AskPrice, 11.0);
    EXPECT_EQ(second->m_AskSize, 200);
    // An empty image with nobody waiting sends nothing, but with a request waiting, as after the
    // next start, it is answered by a reply without items. The requester thus learns that the book
    // is empty.
    book->DeliverImage({});
    EXPECT_EQ(fx.out.frames.size(), 2);
    fx.handler.MonitorBook("VOD.L2", true, *Request(3, 2), "VOD.LN");
    book->DeliverImage({});
    EXPECT_EQ(fx.out.As<CQuoteRplyMsg>(2)->ItemCount(), 0);
}

TEST(TessaroBooks, RowEventsSendTheRowAsItIsNow)
{
    BookFixture fx;
    fx.handler.MonitorBook("VOD.L2", true, *Request(1, 2), "VOD.LN");
    auto book = fx.Book("VOD.L2");
    book->DeliverImage({Row(0), Row(1), Row(2), Row(3), Row(4), Row(5)});
    fx.out.frames.clear();
    // The row is removed before the handler reads the index. Among KEY0 to KEY5, taking out index
    // 4 moves KEY5 into its place, so the frame carries KEY5 and not KEY4.
    ASSERT_TRUE(book->DeliverRow(DeletedRow, 4, 4, {}));
    auto deleted = fx.out.As<CQuoteMsg>(0);
    ASSERT_TRUE(deleted);
    EXPECT_EQ(deleted->m_AltMarketMakerId, QStringLiteral("KEY5"));
    EXPECT_EQ(deleted->m_Object, QStringLiteral("VOD.LN@2"));
    EXPECT_EQ(deleted->m_Level, 2);
    // A move sends one frame with the row's new content, not one for each of the two positions.
    ASSERT_TRUE(book->DeliverRow(MoveRow, 1, 3, Row(9)));
    ASSERT_EQ(fx.out.frames.size(), 2);
    EXPECT_EQ(fx.out.As<CQuoteMsg>(1)->m_AltMarketMakerId, QStringLiteral("KEY9"));
    ASSERT_TRUE(book->DeliverRow(AddRow, 0, 0, Row(7, "QQ")));
    auto added = fx.out.As<CQuoteMsg>(2);
    EXPECT_EQ(added->m_MarketMakerId, QStringLiteral("QQ"));
    EXPECT_DOUBLE_EQ(added->m_BidPrice, 3.0);
    // Index 40 lies past the end of the book, so the fake refuses the event and the frame count
    // stays at three.
    EXPECT_FALSE(book->DeliverRow(UpdateRow, 40, 40, Row(1)));
    EXPECT_EQ(fx.out.frames.size(), 3);
}

TEST(TessaroBooks, StopsAndFaults)
{
    BookFixture fx;
    fx.handler.MonitorBook("IBM2", false, *Request(1, 2), "IBM");
    EXPECT_EQ(fx.out.lines, QStringList{"Book.StopMonitor (IBM2)"});
    fx.handler.MonitorBook("IBM2", true, *Request(1, 2), "IBM");
    auto book = fx.Book("IBM2");
    // The book handler takes the symbol from the object itself, not from a field as the quote
    // handler does. Blanking it there makes the image and both row events arrive without a symbol.
    book->SetSymbol(QString());
    book->DeliverImage({});
    book->DeliverRow(AddRow, 0, 0, Row(1));
    book->DeliverRow(DeletedRow, 0, 0, {});
    EXPECT_TRUE(fx.out.Logged("ERROR: Book.OnDataImage missing symbol"));
    EXPECT_TRUE(fx.out.Logged("ERROR: Book.OnAddRow missing symbol"));
    EXPECT_TRUE(fx.out.Logged("ERROR: Book.OnDeleteRow missing symbol"));
    EXPECT_TRUE(fx.out.frames.isEmpty());
    book->SetSymbol("IBM2");
    fx.handler.MonitorBook("IBM2", false, *Request(1, 2), "IBM");
    EXPECT_FALSE(fx.handler.IsMonitored("IBM2"));
    // Two stops were asked for but only this one reached the vendor; the first, for a book not yet
    // started, ended at its log line.
    EXPECT_EQ(fx.fake->Count("Book.StopMonitor"), 1);
}

// Chart tests run on a clock of their own, so that expiry can be tested without waiting. The clock
// function holds a pointer to the fixture, which must therefore stay where it was built. It is
// installed after the handler is constructed, so the handler has to read it through the state at
// each use.
struct ChartFixture : CTessaroFixture {
    CChartHandler handler{state};
    qint64 now = 1000;
    ChartFixture()
    {
        state.nowMs = [this] { return now; };
    }
    // The symbol and thread id are the ones the reply must bring back, and the minimum of 50 items
    // is what the vendor's chart is asked for. The defaults stand for five-minute bars.
    std::unique_ptr<CChartRqstMsg> Request(const QString& start, int granularity = 3, int interval = 5)
    {
        auto r = std::make_unique<CChartRqstMsg>();
        r->m_Sym = QStringLiteral("VOD.LN@L");
        r->m_StartTime = start;
        r->m_Granularity = granularity;
        r->m_Interval = interval;
        r->m_MinItems = 50;
        r->m_SourceThreadId = 31;
        return r;
    }
    // Picks the last live object, so it must be called right after the request whose chart is
    // wanted. With two requests open, the first chart has to be fetched before the second request
    // is made.
    std::shared_ptr<VendorT::CChart> Last()
    {
        const auto live = root.Live();
        return live.empty() ? nullptr : root.Chart(live.back());
    }
};

QString TodayYmd()
{
    return QDate::currentDate().toString("yyyyMMdd");
}

// A start with or without a time of day is accepted as long as its date is today. Yesterday and
// text that is no date are refused alike, before the vendor is called and without leaving an open
// reply behind.
TEST(TessaroCharts, OnlyTodaysBarsAreAskedAndAnEmptyStartIsToday)
{
    const struct {
        QString start;
        bool served;
    } cases[] = {
        {TodayYmd() + "093000", true},
        {TodayYmd(), true},
        {QString(), true},
        {QDate::currentDate().addDays(-1).toString("yyyyMMdd") + "093000", false},
        {"garbage", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.start.toStdString());
        ChartFixture fx;
        fx.handler.RequestSnapshot("VOD.L", *fx.Request(c.start), "VOD.LN");
        EXPECT_EQ(fx.fake->Count("Chart.Snapshot"), c.served ? 1 : 0);
        EXPECT_EQ(fx.out.Logged("ERROR: Bar request not for today"), !c.served);
        EXPECT_EQ(fx.handler.OpenReplies(), c.served ? 1 : 0);
    }
}

// Granularity 2 counts seconds and drops the part minute, so 90 gives 1 and 30 gives 0. 3 counts
// minutes and 4 hours, so 2 gives 120. 5 is a day of 1440 minutes whatever the interval, 6 a week
// and 7 thirty days. Anything that gives no whole minute, such as granularity 1 here, is 0.
TEST(TessaroCharts, BarIntervalFromGranularity)
{
    const struct {
        int granularity, interval, minutes;
    } cases[] = {{2, 90, 1},   {2, 30, 0},    {3, 15, 15},   {4, 2, 120},
                 {5, 9, 1440}, {6, 1, 10080}, {7, 1, 43200}, {1, 5, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(CChartHandler::IntervalMinutes(c.granularity, c.interval), c.minutes) << c.granularity;
    ChartFixture fx;
    fx.handler.RequestSnapshot("VOD.L", *fx.Request(TodayYmd(), 2, 90), "VOD.LN");
    EXPECT_EQ(fx.Last()->Interval(), 1);
    EXPECT_EQ(fx.Last()->Count(), 50);
    EXPECT_TRUE(fx.out.Logged("Chart.Snapshot (VOD.L,1,1)"));
}

// The date is written in full on the first and last bar and where the day changes; a bar between
// them on the same day carries hour and minute alone, as "1001" does. The two-day case therefore
// has the date on all three bars.
TEST(TessaroCharts, HistoryBecomesOneReplyNewestFirst)
{
    const QDate today = QDate::currentDate();
    const auto at = [](QDate d, int h, int m) { return Value::OfDate(ToDate(QDateTime(d, QTime(h, m)))); };
    const struct {
        const char* name;
        QList<Value> times;
        QStringList expected;
    } cases[] = {
        {"one day",
         {at(today, 10, 2), at(today, 10, 1), at(today, 10, 0)},
         {today.toString("yyyyMMdd") + "1002", "1001", today.toString("yyyyMMdd") + "1000"}},
        {"two days",
         {at(today, 9, 0), at(today.addDays(-1), 16, 0), at(today.addDays(-1), 15, 0)},
         {today.toString("yyyyMMdd") + "0900", today.addDays(-1).toString("yyyyMMdd") + "1600",
          today.addDays(-1).toString("yyyyMMdd") + "1500"}},
        {"one bar", {at(today, 8, 30)}, {today.toString("yyyyMMdd") + "0830"}},
        // "Invalid DateTime" does not travel in the digits of a bar's time: it arrives as zeros.
        {"not a date", {Value::OfText("soon")}, {"000000000000"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ChartFixture fx;
        fx.handler.RequestSnapshot("VOD.L", *fx.Request(TodayYmd()), "VOD.LN");
        QList<Value> highs;
        for (int i = 0; i < c.times.size(); ++i)
            highs.append(Value::OfDouble(100 + i));
        // History comes as columns, and the column of times decides how many bars there are. The
        // volume column has a single value on purpose: the bars beyond its end get 0 and are not
        // dropped.
        fx.Last()->DeliverHistory(0, {{1000072, c.times}, {1000075, highs}, {1000071, {Value::OfInt(7)}}});
        auto reply = fx.out.As<CChartRplyMsg>(0);
        ASSERT_TRUE(reply);
        EXPECT_EQ(reply->m_Sym, QStringLiteral("VOD.LN@L"));
        EXPECT_EQ(reply->m_DestThreadId, 31);
        ASSERT_EQ(reply->m_Items.size(), size_t(c.expected.size()));
        for (int i = 0; i < c.expected.size(); ++i) {
            EXPECT_EQ(reply->m_Items[i]->m_BarTime, c.expected[i]) << i;
            EXPECT_DOUBLE_EQ(reply->m_Items[i]->m_HighPrice, 100 + i);
            EXPECT_EQ(reply->m_Items[i]->m_Volume, i == 0 ? 7 : 0);
        }
        EXPECT_EQ(fx.handler.OpenReplies(), 0);
    }
}

// The second chart answers first, so a handler that paired histories with requests by arrival
// would swap the record ids. An empty history still completes its request with a reply.
TEST(TessaroCharts, TwoRequestsAreMatchedByTheirNumbers)
{
    ChartFixture fx;
    auto first = fx.Request(TodayYmd());
    first->m_RecordId = 1;
    auto second = fx.Request(TodayYmd());
    second->m_RecordId = 2;
    fx.handler.RequestSnapshot("VOD.L", *first, "VOD.LN");
    auto chart1 = fx.Last();
    fx.handler.RequestSnapshot("VOD.L", *second, "VOD.LN");
    auto chart2 = fx.Last();
    EXPECT_NE(chart1, chart2);
    chart2->DeliverHistory(0, {});
    chart1->DeliverHistory(0, {});
    ASSERT_EQ(fx.out.frames.size(), 2);
    EXPECT_EQ(fx.out.As<CChartRplyMsg>(0)->m_RecordId, 2);
    EXPECT_EQ(fx.out.As<CChartRplyMsg>(1)->m_RecordId, 1);
    // The first history closed reply 1, so a repeated one finds nothing to fill. It is logged and
    // no second reply goes out.
    chart1->DeliverHistory(0, {});
    EXPECT_TRUE(fx.out.Logged("ERROR: Unable to find chart rply [1]"));
}

// A history that never comes: the reply is dropped after a minute with a log line.
TEST(TessaroCharts, RepliesWithoutHistoryExpire)
{
    ChartFixture fx;
    fx.handler.RequestSnapshot("VOD.L", *fx.Request(TodayYmd()), "VOD.LN");
    auto chart = fx.Last();
    // One millisecond short of the lifetime the reply must still be open; at exactly the lifetime
    // it goes. The chart object is released along with it.
    fx.now += CChartHandler::ReplyLifetimeMs - 1;
    fx.handler.Expire();
    EXPECT_EQ(fx.handler.OpenReplies(), 1);
    fx.now += 1;
    fx.handler.Expire();
    EXPECT_EQ(fx.handler.OpenReplies(), 0);
    EXPECT_EQ(fx.handler.Charts(), 0);
    EXPECT_TRUE(fx.out.Logged("ERROR: Chart rply [1] expired without history (VOD.LN@L)"));
    // The test's own pointer keeps the chart alive after the handler has let go of it, which
    // allows a late history to be delivered. It must not produce a reply any more.
    chart->DeliverHistory(0, {});
    EXPECT_TRUE(fx.out.frames.isEmpty());
}

// The counter starts again at 1 and not at 0, so the number after 999999 is the same as the first
// one a fresh handler uses.
TEST(TessaroCharts, RequestNumbersWrapAfter999999)
{
    ChartFixture fx;
    fx.state.requestCounter = 999998;
    EXPECT_EQ(fx.state.NextRequestId(), 999999);
    EXPECT_EQ(fx.state.NextRequestId(), 1);
}

} // namespace
