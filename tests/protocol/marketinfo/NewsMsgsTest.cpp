// News requests, replies and streamed headlines.
#include "protocol/MsgTestUtil.h"
#include "protocol/marketinfo/NewsMsgs.h"
#include "protocol/transport/ReceivedMsg.h"

using namespace MsgTest;

TEST(NewsMsgs, HeadlineRequestBody)
{
    CNewsHeadlineRqstMsg r;
    r.m_Key = "IBM";
    r.m_Date = "20261216";
    r.m_RqstRecordCnt = 100;
    QByteArray out = EncodeExpecting(r, "-NEWS-", BodyOf, "181=IBM~106=20261216~130=100~");

    r.m_RqstRecordCnt = 0;
    r.m_Hot = true;
    r.m_QuoteType = 'E';
    out = EncodeExpecting(r, BodyOf, "181=IBM~132=E~106=20261216~255=1~");

    auto back = ReceiveAs<CNewsHeadlineRqstMsg>(out);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->m_RqstRecordCnt, 0);
    EXPECT_TRUE(back->m_Hot);
    EXPECT_EQ(back->m_QuoteType, 'E');
}

TEST(NewsMsgs, HeadlineReplyRoundTripCompressed)
{
    CNewsHeadlineRplyMsg reply;
    reply.m_Key = "IBM";
    reply.m_RqstRecordCnt = 100;
    for (int i = 0; i < 3; ++i) {
        auto item = std::make_unique<CNewsHeadlineItem>();
        item->m_Service = "DJ";
        item->m_SeqNo = QString("S%1").arg(i);
        item->m_Time = "093000";
        item->m_Hot = i == 1;
        item->m_Key = {"IBM", "", "HPQ"};
        item->m_Text = QString("Headline %1").arg(i);
        reply.m_Items.push_back(item.release());
    }
    reply.AddMsgReason(1); // travels inside the compressed body
    const QByteArray out = EncodeOf(reply);
    EXPECT_TRUE(out.mid(16, 15).startsWith("267=")); // the 31-byte header
    EXPECT_EQ(out.at(30), '~');

    auto back = ReceiveAs<CNewsHeadlineRplyMsg>(out);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->m_Key, "IBM");
    EXPECT_EQ(back->m_RqstRecordCnt, 100);
    EXPECT_EQ(back->m_msgReasons, (QList<int>{1}));
    int n = 0;
    for (CNewsHeadlineItem* it = back->GetFirstItem(); it; it = back->GetNextItem(), ++n) {
        EXPECT_EQ(it->m_SeqNo, QString("S%1").arg(n));
        EXPECT_EQ(it->m_QuoteEntitlement0, 127);
        EXPECT_EQ(it->m_Hot, n == 1);
        EXPECT_EQ(it->m_Key, (QStringList{"IBM", "HPQ"})); // the empty key is not written
        EXPECT_EQ(it->m_Text, QString("Headline %1").arg(n));
    }
    EXPECT_EQ(n, 3);
}

TEST(NewsMsgs, HeadlineItemEncodesInItsOrder)
{
    CNewsHeadlineItem item;
    item.m_Service = "DJ";
    item.m_Date = "20261216";
    item.m_Key = {"IBM"};
    item.m_QuoteType = 'E';
    item.m_Text = "Up";
    QByteArray out = "x";
    const int n = item.Encode(out);
    EXPECT_EQ(n, out.size() - 1);
    EXPECT_EQ(out, QByteArray("x261=127~254=DJ~106=20261216~181=IBM~132=E~94=Up~"));
}

TEST(NewsMsgs, HeadlineReplyReading)
{
    // BeginListItem with any value starts an item; unknown item tags are skipped; Hot
    // is set by its presence; a character field takes the first character; an item
    // that reaches the end without EndListItem stays.
    const QByteArray body = "181=IBM~27=3~25=5~261=4~999=x~255=0~132=EQ~94=One~26=28~25=28~94=Two~";
    auto back = ReceiveAs<CNewsHeadlineRplyMsg>(TextFrame(MsgTypes::NewsHeadlineRplyMsg, body));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->m_msgReasons, (QList<int>{3}));
    ASSERT_EQ(back->m_Items.size(), 2);
    EXPECT_EQ(back->m_Items.At(0)->m_QuoteEntitlement0, 4);
    EXPECT_TRUE(back->m_Items.At(0)->m_Hot);
    EXPECT_EQ(back->m_Items.At(0)->m_QuoteType, 'E');
    EXPECT_EQ(back->m_Items.At(1)->m_Text, "Two");
}

TEST(NewsMsgs, MalformedReplies)
{
    const struct {
        const char* name;
        QByteArray frame;
    } cases[] = {
        {"malformed item field", TextFrame(MsgTypes::NewsHeadlineRplyMsg, "25=28~94=~26=28~")},
        {"malformed body field", TextFrame(MsgTypes::NewsHeadlineRplyMsg, "181=IBM~x=1~")},
        {"headline over 1024", TextFrame(MsgTypes::NewsHeadlineRplyMsg, "25=28~94=" + QByteArray(1025, 'a') + "~")},
        {"story over 15360", TextFrame(MsgTypes::NewsStoryRplyMsg, "94=" + QByteArray(15361, 'a') + "~")},
        {"body that does not inflate", TextFrame(MsgTypes::NewsStoryRplyMsg, "garbage", "267=0000000050~266=1~12=1~")},
        {"announced length above what inflates",
         [] {
             QByteArray f = CompressedFrame(MsgTypes::NewsStoryRplyMsg, "94=Story~");
             return f.replace("267=0000000009~", "267=0000000010~");
         }()},
    };
    for (const auto& c : cases) {
        bool ok = true;
        auto back = MakeReceivedMsg(c.frame);
        ASSERT_TRUE(back) << c.name;
        CreateMessageOfType(*back, &ok);
        EXPECT_FALSE(ok) << c.name;
    }
}

TEST(NewsMsgs, StoryReply)
{
    CNewsStoryRplyMsg story;
    story.m_Service = "DJ";
    story.m_SeqNo = "S1";
    story.m_TempPerm = 'P';
    story.m_HeadlineLen = 8;
    story.m_Key = {"IBM", "", "HPQ"};
    story.m_Text = "Headline" + QString(15000, 'b');
    auto back = ReceiveAs<CNewsStoryRplyMsg>(EncodeOf(story));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->m_Text, story.m_Text);
    EXPECT_EQ(back->m_Key, (QStringList{"IBM", "HPQ"}));
    EXPECT_EQ(back->m_HeadlineLen, 8);
    EXPECT_EQ(back->m_TempPerm, 'P');

    // Compressed with nothing to say: no body, a plain header, decodes empty.
    CNewsStoryRplyMsg empty;
    const QByteArray out = EncodeOf(empty);
    EXPECT_EQ(out, QByteArray("1=000032~2=0078~267=0000000000~266=1~690=1~12=1~"));
    auto emptyBack = ReceiveAs<CNewsStoryRplyMsg>(out);
    ASSERT_TRUE(emptyBack);
    EXPECT_TRUE(emptyBack->m_Text.isEmpty());

    // Several TempPerm characters: the first one counts.
    auto multi = Receive<CNewsStoryRplyMsg>(TextFrame(MsgTypes::NewsStoryRplyMsg, "258=TP~"));
    ASSERT_TRUE(multi);
    EXPECT_EQ(multi->m_TempPerm, 'T');
}

TEST(NewsMsgs, StoryRequestAndStreamedHeadline)
{
    CNewsStoryRqstMsg rq;
    rq.m_Service = "DJ";
    rq.m_Date = "20261216";
    rq.m_SeqNo = "S1";
    const QByteArray out = EncodeExpecting(rq, "-NEWS-", BodyOf, "254=DJ~106=20261216~55=S1~");
    auto rqBack = Receive<CNewsStoryRqstMsg>(out);
    ASSERT_TRUE(rqBack);
    EXPECT_EQ(rqBack->m_SeqNo, "S1");

    CNewsHeadlineMsg h;
    h.m_QuoteEntitlement0 = 4294967295u;
    h.m_Key = {"IBM", "MSFT"};
    h.m_Text = "Hi";
    QByteArray hOut = EncodeExpecting(h, BodyOf, "261=4294967295~181=IBM~181=MSFT~94=Hi~");
    EXPECT_TRUE(hOut.contains("~3=-NEWS-~"));
    auto hBack = Receive<CNewsHeadlineMsg>(hOut);
    ASSERT_TRUE(hBack);
    EXPECT_EQ(hBack->m_QuoteEntitlement0, 4294967295u);
    EXPECT_EQ(hBack->m_Key, (QStringList{"IBM", "MSFT"}));

    CNewsHeadlineMsg other;
    other.m_Object = "-NEWS.BR-";
    EXPECT_TRUE(EncodeOf(other).contains("~3=-NEWS.BR-~"));
}
