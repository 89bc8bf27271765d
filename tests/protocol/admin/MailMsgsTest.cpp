// Internal mail messages.
#include "protocol/MsgTestUtil.h"
#include "protocol/admin/MailMsgs.h"

using namespace MsgTest;

// Checks internal mail messages: new mail, a single mail, and the request and reply for a mail
// list. Messages are encoded and compared as text, then decoded; further cases decode hand-written
// bodies. Station names may repeat as separate fields, and list replies carry their mails as
// entries walked with GetFirstItem and GetNextItem. The list messages are also tried with the
// compression flag set, including a reply that has nothing to compress.
TEST(MailMsgs, NewMailBytes)
{
    CNewMailMsg m;
    EXPECT_TRUE(m.m_Propagate);
    // The propagate flag is written even at its default, unlike the other fields, and false goes
    // out as 294=0 below. The receiver therefore gets an explicit value from this encoder.
    EXPECT_EQ(FieldsOf(EncodeOf(m)), QByteArray("294=1~"));

    m.m_Id = "7";
    m.m_Station = {"S1", "S2"};
    m.m_StationType = 'T';
    m.m_Text = "hello";
    m.m_Flags = 1;
    m.m_Propagate = false;
    m.m_OriginPid = "ME";
    EXPECT_EQ(FieldsOf(EncodeOf(m)), QByteArray("234=7~34=S1~34=S2~205=T~94=hello~299=1~294=0~85=ME~"));
}

TEST(MailMsgs, NewMailRoundTripAndPropagate)
{
    CNewMailMsg m;
    m.m_Station = {"S1", "S2"};
    m.m_Text = "hi";
    m.m_Time = "20240102 10:00:00";
    m.m_OriginHostName = "host";
    m.m_OriginIp = "10.0.0.1";
    auto b = RoundTrip<CNewMailMsg>(m);
    ASSERT_TRUE(b);
    EXPECT_EQ(b->m_Station, QStringList({"S1", "S2"}));
    EXPECT_EQ(b->m_Text, "hi");
    EXPECT_EQ(b->m_Time, "20240102 10:00:00");
    EXPECT_TRUE(b->m_Propagate);
    EXPECT_EQ(b->m_OriginHostName, "host");
    EXPECT_EQ(b->m_OriginIp, "10.0.0.1");

    // Of the values tried, 1 turns the flag on, while Y and 0 turn it off. With no 294 field the
    // message keeps its default of true.
    struct {
        const char* body;
        bool propagate;
    } cases[] = {{"294=Y~", false}, {"294=0~", false}, {"294=1~", true}, {"", true}};
    ExpectDecodeCases<CNewMailMsg>(MsgTypes::NewMailMsg, cases,
                                   [](CNewMailMsg& r, const auto& c) { EXPECT_EQ(r.m_Propagate, c.propagate); });
}

TEST(MailMsgs, EmptyStationNameIsNotWritten)
{
    CNewMailMsg m;
    m.m_Station = {"S1", "", "S3"};
    // Leaving out the empty name keeps the message readable: 34=~ fails the decode below, even
    // after a good 34=S1.
    EXPECT_EQ(FieldsOf(EncodeOf(m)), QByteArray("34=S1~34=S3~294=1~"));
    bool ok = true;
    Receive<CNewMailMsg>(TextFrame(MsgTypes::NewMailMsg, "34=S1~34=~"), &ok);
    EXPECT_FALSE(ok);
}

TEST(MailMsgs, MailRoundTrip)
{
    CMailMsg m;
    m.m_Text = "t";
    m.m_Time = "10:00";
    m.m_Station = "S";
    m.m_StationType = 'T';
    m.m_OriginPid = "P";
    m.m_Flags = 3;
    m.m_StationList = {"A", "B"};
    // The single station uses tag 34, whereas the names of the station list repeat tag 504, so the
    // two cannot be mixed up on decoding.
    auto b = RoundTripExpecting<CMailMsg>(m, FieldsOf, "94=t~107=10:00~34=S~205=T~85=P~299=3~504=A~504=B~");
    ASSERT_TRUE(b);
    EXPECT_EQ(b->m_StationList, QStringList({"A", "B"}));
    EXPECT_EQ(b->m_StationType, 'T');
    EXPECT_EQ(b->m_Flags, 3);
}

TEST(MailMsgs, ListRequestObjectAndCompression)
{
    CMailListRqstMsg m;
    EXPECT_TRUE(m.m_Compressed);
    m.m_Station = "T1";
    m.m_RqstType = '>';
    m.m_RecordCnt = 250;
    m.m_RecordId = 17;
    const QByteArray out = EncodeOf(m);
    auto b = Receive<CMailListRqstMsg>(out);
    ASSERT_TRUE(b);
    EXPECT_TRUE(b->m_Compressed);
    EXPECT_EQ(b->m_Object, "T1-S");
    // The compression flag travels as 266=1, yet this request's body stays in plain text and 267
    // is zero. The leading count is 65: 15 and 6 bytes for 267 and 266, 18 for the rest of the
    // routing part and 26 for the body.
    EXPECT_EQ(out, QByteArray("1=000065~2=0072~267=0000000000~266=1~3=T1-S~690=1~12=1~34=T1~127=>~128=250~70=17~"));
    EXPECT_EQ(b->m_RqstType, '>');
    EXPECT_EQ(b->m_RecordCnt, 250);
    EXPECT_EQ(b->m_RecordId, 17);

    CMailListRqstMsg keyed;
    // An object set beforehand wins over T1-S, which the station would otherwise give.
    keyed.m_Object = "K";
    keyed.m_Station = "T1";
    EXPECT_EQ(Receive<CMailListRqstMsg>(EncodeOf(keyed))->m_Object, "K");
}

TEST(MailMsgs, ListReplyEntries)
{
    CMailListRplyMsg m;
    EXPECT_EQ(m.GetFirstItem(), nullptr);
    m.m_RqstType = '>';
    m.m_RqstRecordCnt = 250;
    // Without entries the reply still carries the request type and record count.
    EXPECT_EQ(FieldsOf(EncodeOf(m)), QByteArray("127=>~130=250~"));

    m.m_Station = "S";
    for (int i = 1; i <= 2; ++i) {
        CMailItem* it = m.m_items.AddNew();
        it->m_Text = QStringLiteral("mail %1").arg(i);
        it->m_RecordId = i;
        it->m_StationType = 'T';
    }
    EXPECT_EQ(FieldsOf(EncodeOf(m)), QByteArray("34=S~127=>~130=250~25=27~94=mail 1~205=T~70=1~26=27~"
                                              "25=27~94=mail 2~205=T~70=2~26=27~"));
    // The same message is sent both ways, and its content and its compression flag must both
    // survive.
    for (bool compressed : {false, true}) {
        m.m_Compressed = compressed;
        auto b = RoundTrip<CMailListRplyMsg>(m);
        ASSERT_TRUE(b);
        EXPECT_EQ(b->m_Compressed, compressed);
        EXPECT_EQ(b->m_Station, "S");
        CMailItem* first = b->GetFirstItem();
        ASSERT_TRUE(first);
        EXPECT_EQ(first->m_Text, "mail 1");
        CMailItem* second = b->GetNextItem();
        ASSERT_TRUE(second);
        EXPECT_EQ(second->m_RecordId, 2);
        // After the last entry the walk gives null, which is what ends a loop over it.
        EXPECT_EQ(b->GetNextItem(), nullptr);
    }
}

TEST(MailMsgs, ListReplyEmptyCompressedGoesPlain)
{
    CMailListRplyMsg m;
    m.m_Compressed = true;
    // With neither fields nor entries set there is no body to compress, but the flagged reply must
    // still decode, to an empty list.
    auto b = ReceiveAs<CMailListRplyMsg>(EncodeOf(m));
    ASSERT_TRUE(b);
    EXPECT_EQ(b->GetFirstItem(), nullptr);
}

TEST(MailMsgs, ListReplyMalformedEntries)
{
    // The last closing ~ decides between the two unfinished entries: 94=a without it is a broken
    // field and loses the entry, while 94=a~ is complete and the entry counts although its 26=27
    // is missing.
    struct {
        const char* body;
        bool ok;
        int entries;
    } cases[] = {
        {"25=31~94=a~26=31~", true, 1},              // any kind starts a mail entry
        {"25=27~94=a~999=x~26=27~34=S~", true, 1},   // unknown tag inside an entry
        {"25=27~94=a~26=27~25=27~94=~26=27~", false, 1},
        {"25=27~94=a", false, 0},
        {"25=27~94=a~", true, 1},                    // the text ends inside the entry
    };
    ExpectDecodeCases<CMailListRplyMsg>(MsgTypes::MailListRplyMsg, cases, [](CMailListRplyMsg& b, const auto& c) {
        EXPECT_EQ(b.m_items.size(), c.entries) << c.body;
    });
}
