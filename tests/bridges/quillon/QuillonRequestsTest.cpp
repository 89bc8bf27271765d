// Quillon's numbered requests against the fake vendor: chains, ticks, bars, history, headlines,
// stories, and the replies whose completion never comes.
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "QuillonFixture.h"
#include "common/ScopedCalendar.h"
#include "common/TestFiles.h"
#include "protocol/marketdata/QuoteMsgs.h"
#include "protocol/marketinfo/ChartMsgs.h"
#include "protocol/marketinfo/NewsMsgs.h"
#include "protocol/texts/DateTexts.h"

using namespace Quillon;
using namespace QuillonRecords;
using namespace QuillonTestRecords;

namespace {
// One block of an option chain. With no rows the list field is left out altogether, which is how
// the frame comes to report an empty bundle.
QByteArray ChainTable(const QByteArray& symbol, int number, const QList<QByteArray>& rows)
{
    QByteArray t;
    VendorQ::AppendTextField(t, 13, symbol);
    VendorQ::AppendIntField(t, 141, number);
    if (!rows.isEmpty()) VendorQ::AppendTextListField(t, 495, rows);
    return t;
}

// The row count and byte size are passed apart from the rows so that a test can describe a layout
// that does not fit. The number must be that of the waiting request, and the flag at offset 8
// tells whether more parts follow.
QByteArray Bundle(int number, const QByteArray& symbol, int count, int rowsSize, bool last, const QByteArray& rows)
{
    CRecordWriter w(BundleRowsOffset);
    w.U32(8, last ? BundleLastPart : BundleMoreToCome).I64(24, number).Text(32, symbol, 36).I32(68, count);
    w.I32(72, rowsSize).I64(84, rows.isEmpty() ? 0 : 1).Append(rows);
    return w.Bytes();
}

// The start defaults to today because bar requests for an earlier day are refused. A test that
// wants another start, or none, passes it.
void Chart(CChartRqstMsg& r, const QString& sym, int granularity, const QString& start = GetTodayYmd())
{
    r.m_Sym = sym;
    r.m_Granularity = granularity;
    r.m_Interval = 300;
    r.m_StartTime = start;
    r.m_EndTime = GetTodayYmd();
    r.m_MinItems = 20;
}
} // namespace

// Follows a chain from request to reply: blocks are collected under the request number, and the
// reply leaves only when a data manager message names the list as complete.
TEST_F(QuillonFixture, ChainInTwoBlocksUnderTheWorkstationsSymbol)
{
    ConnectAll();
    CQuoteRqstMsg r;
    r.m_SpecialInst = 2;
    r.m_TimeSalesType = 'T';
    r.m_Sym << QStringLiteral("BRK.B");
    Request(r);
    // The vendor's spelling of the symbol and the six-digit request number are both part of the
    // subscribed text. The number comes back in each block as a plain 1.
    const QByteArray text = "LIST_BRK=B *O [B100|R000001]";
    EXPECT_EQ(vendor.LastCall("DbcAddDMSymbol")->symbol, text);
    EXPECT_EQ(vendor.LastCall("DbcAddDMSymbol")->numbers.value(0), VendorQ::eREQUESTSNAPSHOT);
    const QByteArray row1 = "345|O:BRK 14A190.00|497|OC|123|190.000000|122|20140118";
    const QByteArray row2 = "345|O:BRK 14M190.00|497|OP|123|190.000000|122|20140118";
    Queue(VendorQ::ServiceL1, 28, {}, ChainTable("LIST_BRK=B *O", 1, {row1}));
    Queue(VendorQ::ServiceL1, 28, {}, ChainTable("LIST_BRK=B *O", 1, {row2}));
    // An empty block in the middle is logged but neither ends the request nor discards the two
    // rows already collected.
    Queue(VendorQ::ServiceL1, 28, {}, ChainTable("LIST_BRK=B *O", 1, {}));
    Drain(L1);
    EXPECT_TRUE(host.Logged("ERROR: Chain bundle empty [1]"));
    EXPECT_EQ(host.CountOf(MsgTypes::QuoteRplyMsg), 0);
    // The completing message carries the list name without its bracketed part, so the request is
    // found by the name and not by the number.
    Queue(VendorQ::ServiceL1, 29, {}, DmMessage("LIST_BRK=B *O ", 4));
    Drain(L1);
    ASSERT_EQ(host.CountOf(MsgTypes::QuoteRplyMsg), 1);
    auto reply = SentOf<CQuoteRplyMsg>(host, MsgTypes::QuoteRplyMsg);
    ASSERT_TRUE(reply);
    // The reply names the underlying as the workstation asked for it, not in the vendor's BRK=B
    // form.
    EXPECT_EQ(reply->m_Underlying, QStringLiteral("BRK.B"));
    ASSERT_EQ(reply->ItemCount(), 2);
    CQuoteItem* call = reply->GetFirstItem();
    // The option symbol is built from the row's fields: 20140118 gives 140118, OC gives C, and the
    // strike 190 is written in thousandths as 190000.
    EXPECT_EQ(call->m_Symbol, QStringLiteral("BRK 140118C190000"));
    EXPECT_EQ(call->m_PutCall, 'C');
    EXPECT_EQ(reply->GetNextItem()->m_PutCall, 'P');
    EXPECT_EQ(frame->WaitingReplies(), 0);
}

TEST_F(QuillonFixture, RecordTableOfNumberZeroIsAQuoteWithFundamentals)
{
    ConnectAll();
    CQuoteRqstMsg r;
    r.m_Registering = true;
    r.m_Sym << QStringLiteral("IBM");
    Request(r);
    QByteArray t;
    VendorQ::AppendTextField(t, 13, "IBM");
    // Two decimals apply to the integer price in the next field, so 12345 is read as 123.45.
    VendorQ::AppendByteField(t, 1, 2);
    VendorQ::AppendIntField(t, 19, 12345);
    VendorQ::AppendTextField(t, 58, "International Business Machines");
    VendorQ::AppendDoubleField(t, 52, 11.5);
    // Number 0 marks the table as a quote; a chain block carries the number of its request here.
    // Request numbers therefore must never be 0.
    VendorQ::AppendIntField(t, 141, 0);
    Queue(VendorQ::ServiceL1, 28, {}, t);
    Drain(L1);
    auto reply = SentOf<CQuoteRplyMsg>(host, MsgTypes::QuoteRplyMsg);
    ASSERT_TRUE(reply && reply->GetFirstItem());
    EXPECT_DOUBLE_EQ(reply->GetFirstItem()->m_LastPrice, 123.45);
    EXPECT_EQ(reply->GetFirstItem()->m_CompanyName, QStringLiteral("International Business Machines"));
    // A table whose field runs past its bytes is refused whole.
    QByteArray bad = t;
    // Cutting three bytes leaves the last field incomplete, while the fields before it are still
    // whole.
    bad.chop(3);
    Queue(VendorQ::ServiceL1, 28, {}, bad);
    Drain(L1);
    EXPECT_TRUE(host.Logged("ERROR: Error loading data into LRT!"));
    // More than 200 fields: the first 201 are read.
    QByteArray many;
    for (int i = 0; i < 300; ++i)
        VendorQ::AppendIntField(many, 999, i);
    Queue(VendorQ::ServiceL1, 28, {}, many);
    Drain(L1);
    EXPECT_TRUE(host.Logged("ERROR: UpdateLRT error: nFields"));
}

TEST_F(QuillonFixture, TicksOfAQuoteOnlyRequest)
{
    ConnectAll();
    CQuoteRqstMsg r;
    r.m_Registering = true;
    r.m_TimeSalesType = 'Q';
    r.m_RecordCnt = 50;
    // Each symbol becomes a tick request with its own number, 1 for IBM and 2 for MSFT, and each
    // is answered by its own reply.
    r.m_Sym << QStringLiteral("IBM") << QStringLiteral("MSFT");
    Request(r);
    const VendorQ::Call* tick = vendor.LastCall("DbcRequestTicDataMx");
    ASSERT_TRUE(tick);
    EXPECT_EQ(tick->text, "SEGMENT=T FORMT=T NTICS=50 QUOTEONLY=T");
    EXPECT_EQ(vendor.LastCall("DbcAddDMSymbol")->symbol, "MSFT=*");
    // Three rows of 120 bytes fit no layout; the last part still sends the reply.
    Queue(VendorQ::ServiceTick, 82, {}, Bundle(1, "IBM", 3, 360, true, QByteArray(360, 0)));
    // This bundle has the number of the MSFT request and is flagged as the last part, but its
    // symbol is $TSDAYS. It must not complete that request, so the count below stays at one reply.
    Queue(VendorQ::ServiceTick, 82, {}, Bundle(2, "$TSDAYS", 0, 0, true, {}));
    Drain(Tick);
    EXPECT_TRUE(host.Logged("ERROR: Failed getting tick data"));
    ASSERT_EQ(host.CountOf(MsgTypes::QuoteRplyMsg), 1);
    // One row of 40 bytes, a size the frame can read, with the price at offset 8. It answers
    // number 2, which is still waiting.
    auto second = Bundle(2, "MSFT", 1, 40, true, CRecordWriter(40).U8(4, 1).F64(8, 50.5).I32(16, 300).Bytes());
    Queue(VendorQ::ServiceTick, 82, {}, second);
    Drain(Tick);
    ASSERT_EQ(host.CountOf(MsgTypes::QuoteRplyMsg), 2);
    auto reply = SentOf<CQuoteRplyMsg>(host, MsgTypes::QuoteRplyMsg, 1);
    ASSERT_TRUE(reply && reply->GetFirstItem());
    // The reply is marked B although the request asked with Q.
    EXPECT_EQ(reply->m_TimeSalesType, 'B');
    EXPECT_DOUBLE_EQ(reply->GetFirstItem()->m_LastPrice, 50.5);
    // A time-and-sales trade record: the plain update, "&" and "t".
    host.sent.clear();
    host.sentTypes.clear();
    Queue(VendorQ::ServiceL1, 23, "IBM=*", Quote(10, 9.9, 10.1));
    Drain(L1);
    // One record under the "=*" name goes out three times, under different objects. The suffix is
    // removed, so the last of them is IBM@t.
    EXPECT_EQ(host.CountOf(MsgTypes::QuoteMsg), 3);
    EXPECT_EQ(SentOf<CQuoteMsg>(host, MsgTypes::QuoteMsg, 2)->m_Object, QStringLiteral("IBM@t"));
}

TEST_F(QuillonFixture, BarRequestsForTodayOnly)
{
    ConnectAll();
    CChartRqstMsg old;
    Chart(old, QStringLiteral("IBM"), 2, QDate::currentDate().addDays(-1).toString("yyyyMMdd"));
    Request(old);
    EXPECT_TRUE(host.Logged("ERROR: Bar request not for today"));
    // The refusal comes before anything is kept, so no reply is left waiting for bars that were
    // never asked for.
    EXPECT_EQ(frame->WaitingReplies(), 0);
    CChartRqstMsg empty;
    // An empty start is taken as today, unlike yesterday's date above.
    Chart(empty, QStringLiteral("IBM"), 2, QString());
    Request(empty);
    EXPECT_EQ(frame->WaitingReplies(), 1);
    // The vendor takes the bar length in minutes: 300 seconds become 5.
    EXPECT_EQ(vendor.LastCall("DbcRequestBarDataMx")->numbers.value(2), 5);
    CChartRqstMsg hours;
    Chart(hours, QStringLiteral("VOD.LN"), 4);
    hours.m_Interval = 2;
    Request(hours);
    const VendorQ::Call* call = vendor.LastCall("DbcRequestBarDataMx");
    // With granularity 4 the interval counts hours, so 2 becomes 120 minutes.
    EXPECT_EQ(call->numbers.value(2), 120);
    EXPECT_EQ(call->handle, frame->Handle(InterTick));
    // Newest first, as the service sends them.
    CRecordWriter rows(2 * BarRowSize);
    rows.F64(40, 11).F64(BarRowSize + 40, 10);
    // Number 2 belongs to the request in hours, as the refused one takes no number. The bundle
    // uses the vendor's VOD-LON for the requested VOD.LN.
    Queue(VendorQ::ServiceInterTick, 83, {}, Bundle(2, "VOD-LON", 2, 2 * BarRowSize, true, rows.Bytes()));
    Drain(InterTick);
    auto reply = SentOf<CChartRplyMsg>(host, MsgTypes::ChartRplyMsg);
    ASSERT_TRUE(reply);
    ASSERT_EQ(reply->m_Items.size(), 2u);
    // The rows arrive newest first and must keep that order: 11 stays in front of 10.
    EXPECT_DOUBLE_EQ(reply->m_Items[0]->m_ClosePrice, 11);
    EXPECT_TRUE(reply->m_Items[0]->m_BarTime.startsWith(GetTodayYmd()));
}

// A history reply goes out newest first with one bar for the current day or week, which the next
// quote record completes: a new bar in front when the newest the service sent is of an earlier
// period, else that bar brought up to date. The service sends its rows oldest first.
TEST_F(QuillonFixture, HistoryCompletedByTheNextQuoteNewestFirst)
{
    ConnectAll();
    // The day is fixed so that the dates of the rows and of the current bar do not depend on when
    // the test runs.
    const ScopedCalendar calendar(QDate(2027, 1, 13)); // a Wednesday
    const QDate today = calendar.Day();
    const struct {
        const char* name;
        int granularity;
        QList<int> ages; // days before today of the service's rows, oldest first
        bool newBar;
        int volume; // of the current bar: the record's day volume is 1000, each row's 600
    } cases[] = {
        {"daily up to yesterday", 5, {3, 2, 1}, true, 1000},
        // Today's bar already holds part of the day's volume: the day's is not added to it.
        {"daily with today's bar", 5, {2, 1, 0}, false, 1000},
        {"weekly, last bar 7 days old", 6, {14, 7}, true, 1000},
        {"weekly, last bar 6 days old", 6, {13, 6}, false, 600 + 1000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one host, so the lists are emptied for SentOf to find this case's reply
        // at index 0.
        host.sent.clear();
        host.sentTypes.clear();
        CChartRqstMsg r;
        Chart(r, QStringLiteral("IBM"), c.granularity);
        Request(r);
        // Numbers keep rising from case to case, so the one just given is read back and put into
        // the event, where the frame looks for it.
        const int n = frame->RequestCounter();
        CRecordWriter ev(HistoryRowsOffset);
        ev.I32(4, int(c.ages.size())).Text(8, "IBM", 36).U8(164, 1).I32(172, n);
        for (const int age : c.ages) {
            CRecordWriter row(HistoryRowSize);
            row.I32(0, today.addDays(-age).toString("yyyyMMdd").toInt()).F64(8, 9).F64(16, 12);
            // The volume has a fraction on purpose: 600.4 counts as 600, so the last weekly case
            // ends at exactly 1600.
            row.F64(24, 8).F64(32, 10).F64(40, 600.4);
            ev.Append(row.Bytes());
        }
        Queue(VendorQ::ServiceHistory, 77, {}, ev.Bytes());
        Drain(History);
        // The rows alone must not release the reply: the bar for the current period is still
        // missing until a quote arrives.
        EXPECT_EQ(host.CountOf(MsgTypes::ChartRplyMsg), 0);
        Queue(VendorQ::ServiceL1, 23, "IBM", Quote(13, 12.9, 13.1));
        Drain(L1);
        auto reply = SentOf<CChartRplyMsg>(host, MsgTypes::ChartRplyMsg);
        ASSERT_TRUE(reply);
        ASSERT_EQ(reply->m_Items.size(), size_t(c.ages.size()) + (c.newBar ? 1 : 0));
        // Newest first, every time one a chart reads (date and 0000).
        for (size_t i = 0; i < reply->m_Items.size(); ++i) {
            EXPECT_EQ(reply->m_Items[i]->m_BarTime.size(), 12) << i;
            if (i > 0) {
                // Comparing the times as text gives their order in time because each is twelve
                // digits with the year first.
                EXPECT_GT(reply->m_Items[i - 1]->m_BarTime, reply->m_Items[i]->m_BarTime) << i;
            }
        }
        const CChartItem& current = *reply->m_Items.front();
        EXPECT_DOUBLE_EQ(current.m_ClosePrice, 13);
        const int age = c.newBar ? 0 : c.ages.back();
        // A new bar is dated today, but a bar brought up to date keeps the service's date. In the
        // last weekly case that is 202701070000.
        EXPECT_EQ(current.m_BarTime, today.addDays(-age).toString("yyyyMMdd") + QStringLiteral("0000"));
        EXPECT_EQ(current.m_Volume, c.volume);
    }
}

TEST_F(QuillonFixture, HeadlinesCappedAtTheirCount)
{
    ConnectAll();
    CNewsHeadlineRqstMsg r;
    r.m_Key = QStringLiteral("IBM");
    r.m_RqstRecordCnt = 2;
    Request(r);
    const VendorQ::Call* call = vendor.LastCall("DbcRequestHeadlines");
    ASSERT_TRUE(call);
    EXPECT_EQ(call->numbers.value(1), 2);
    QByteArray entries;
    // One entry more than the request allows, all joined in a single event. The reply must stop at
    // two.
    for (int i = 0; i < 3; ++i) {
        CRecordWriter e(HeadlineEntrySize);
        e.Text(27, "Big~news=today", 100).Text(152, "IBM", 100).U16(412, 7).I32(416, 100 + i);
        // Only the first entry carries the request number; the entries after it belong to the same
        // request by position.
        if (i == 0) e.I32(424, frame->RequestCounter());
        entries += e.Bytes();
    }
    Queue(VendorQ::ServiceNews, 31, {}, entries);
    // A separate event holding nothing but the number follows the entries.
    Queue(VendorQ::ServiceNews, 34, {}, CRecordWriter(4).I32(0, frame->RequestCounter()).Bytes());
    Drain(News);
    auto reply = SentOf<CNewsHeadlineRplyMsg>(host, MsgTypes::NewsHeadlineRplyMsg);
    ASSERT_TRUE(reply);
    ASSERT_EQ(reply->m_Items.size(), 2);
    CNewsHeadlineItem* first = reply->GetFirstItem();
    // The separators ~ and = in the service's text are turned into spaces.
    EXPECT_EQ(first->m_Text, QStringLiteral("Big news today"));
    // The sequence number joins 7, padded to five digits, with 100. A story request takes the same
    // text apart again.
    EXPECT_EQ(first->m_SeqNo, QStringLiteral("00007100"));
}

TEST_F(QuillonFixture, StoriesOnlyFromTheStoryFolder)
{
    QTemporaryDir dir;
    QDir(dir.path()).mkdir(QStringLiteral("stories"));
    const QString folder = dir.filePath(QStringLiteral("stories"));
    // The fixture's frame has no story folder, so it is replaced before anything is connected.
    // Vendor and host stay the same, which lets the other helpers work unchanged.
    frame = std::make_unique<CQuillonFrame>(vendor, host,
                                            CQuillonFrame::Settings{"*", "trader", "pw", QFile::encodeName(folder)});
    ConnectAll();
    // The length is given because the text contains a zero byte, at which a plain literal would
    // end. The story must stop there and leave out "tail".
    WriteFileBytes(folder + QStringLiteral("/s1.txt"), QByteArray("The story.\0tail", 15));
    WriteFileBytes(dir.filePath(QStringLiteral("outside.txt")), "secret");
    // The link's own path lies inside the folder, so comparing path text would let it through; the
    // target has to be resolved first.
    QFile::link(dir.filePath(QStringLiteral("outside.txt")), folder + QStringLiteral("/link.txt"));
    const struct {
        const char* name;
        QString path;
        QString text;
    } cases[] = {
        {"inside", folder + QStringLiteral("/s1.txt"), QStringLiteral("The story.")},
        {"outside", dir.filePath(QStringLiteral("outside.txt")), QString()},
        {"up and out", folder + QStringLiteral("/../outside.txt"), QString()},
        {"a link out", folder + QStringLiteral("/link.txt"), QString()},
        {"the folder", folder, QString()},
    };
    int i = 0;
    for (const auto& c : cases) {
        CNewsStoryRqstMsg r;
        r.m_SeqNo = QStringLiteral("00007100");
        Request(r);
        const VendorQ::Call* call = vendor.LastCall("DbcRequestStory");
        ASSERT_TRUE(call);
        // 00007100 is split back into 7 and 100, the two values the headline was made from.
        EXPECT_EQ(call->numbers.value(0), 7);
        EXPECT_EQ(call->numbers.value(1), 100);
        CRecordWriter e(StoryEventSize);
        e.Text(StoryPathOffset, QFile::encodeName(c.path), StoryPathSize)
            .I32(StoryNumberOffset, frame->RequestCounter());
        Queue(VendorQ::ServiceNews, 10, {}, e.Bytes());
        Drain(News);
        // Replies pile up over the cases, so the index rises by one each time. This holds only if
        // a refused path is answered too, with an empty text, and does not leave the workstation
        // waiting.
        auto reply = SentOf<CNewsStoryRplyMsg>(host, MsgTypes::NewsStoryRplyMsg, i++);
        ASSERT_TRUE(reply) << c.name;
        EXPECT_EQ(reply->m_Text, c.text) << c.name;
    }
    EXPECT_TRUE(host.Logged("ERROR: Unable to open Story"));
}

TEST_F(QuillonFixture, RepliesStayOpenUntilTheServiceCompletesThem)
{
    ConnectAll();
    CQuoteRqstMsg chain;
    chain.m_SpecialInst = 2;
    chain.m_Sym << QStringLiteral("IBM");
    Request(chain);
    CNewsStoryRqstMsg story;
    story.m_SeqNo = QStringLiteral("000011");
    Request(story);
    // The counter holds the latest number, so it must be read after the story request and before
    // any further one.
    const int storyNumber = frame->RequestCounter();
    EXPECT_EQ(frame->WaitingReplies(), 2);
    // However late the service completes a reply, it is answered.
    host.now += 30 * 60 * 1000;
    CRecordWriter e(StoryEventSize);
    // The file does not exist, but the event still completes the request: a story that cannot be
    // read is answered, not kept.
    e.Text(StoryPathOffset, "/nonexistent/story.txt", StoryPathSize).I32(StoryNumberOffset, storyNumber);
    Queue(VendorQ::ServiceNews, 10, {}, e.Bytes());
    Drain(News);
    EXPECT_TRUE(SentOf<CNewsStoryRplyMsg>(host, MsgTypes::NewsStoryRplyMsg, 0));
    // The chain has had no completing message, so it alone is still waiting.
    EXPECT_EQ(frame->WaitingReplies(), 1);
}

TEST_F(QuillonFixture, RequestNumbersWrap)
{
    // The largest number that fits the six digits in a chain request's text. The next is 1 and not
    // 0, since a record table with number 0 is read as a quote.
    frame->SetRequestCounter(999999);
    EXPECT_EQ(frame->NextRequestNumber(), 1);
    EXPECT_EQ(frame->NextRequestNumber(), 2);
}
