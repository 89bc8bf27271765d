// Commission schedule messages.
#include "protocol/MsgTestUtil.h"
#include "protocol/admin/CommMsgs.h"

using namespace MsgTest;

// Checks commission list and maintenance messages by setting fields, encoding, comparing the bytes
// and decoding them back. In these texts a field is tag=value closed by ~, and a list entry sits
// between a 25= and a 26= field. Entries belong to the message's m_items and are reached by index
// or by a GetFirstItem and GetNextItem walk. Hand-written bodies then cover input that the encoder
// would not produce, such as empty values and cut-off fields.
TEST(CommMsgs, ListRequestObject)
{
    // Setting the station alone also fills the object: ABC goes out as 3=ABC-S in the routing part
    // and as 34=ABC in the body.
    CCommListRqstMsg m;
    m.m_Station = "ABC";
    auto b = RoundTripExpecting<CCommListRqstMsg>(m, AfterHeader, "3=ABC-S~690=1~12=1~34=ABC~");
    ASSERT_TRUE(b);
    EXPECT_EQ(b->m_Station, "ABC");
}

TEST(CommMsgs, ListReplyEntryBytesAndRoundTrip)
{
    CCommListRplyMsg m;
    EXPECT_TRUE(m.m_Compressed);
    m.m_Station = "ABC";
    CCommItem* it = m.m_items.AddNew();
    it->m_CommName = "STD";
    it->m_Rate = 0.005;
    // FieldsOf yields readable fields although this reply is compressed by default; the 266=1 mark
    // checked below shows that the frame itself was packed. Fields still at their defaults are
    // left out, so this entry has a name and a rate and nothing else.
    const QByteArray out = EncodeExpecting(m, FieldsOf, "34=ABC~25=30~339=STD~165=0.005~26=30~");
    EXPECT_NE(out.indexOf("266=1~"), -1);

    // The second entry sets every field the checks below read, so a tag missing on either the
    // writing or the reading side shows up here.
    CCommItem* full = m.m_items.AddNew();
    full->m_CommName = "PRO";
    full->m_CommGroupId = "G";
    full->m_Description = "pro rate";
    full->m_Rate = 0.0035;
    full->m_Unit = 'S';
    full->m_Min = 1;
    full->m_Max = 0.005;
    full->m_Addition = 0.25;
    full->m_PassThru = true;
    full->m_Flags = 6;
    auto b = RoundTrip<CCommListRplyMsg>(m);
    ASSERT_TRUE(b);
    EXPECT_EQ(b->m_Station, "ABC");
    ASSERT_EQ(b->m_items.size(), 2);
    const CCommItem* r = b->m_items.At(1);
    EXPECT_EQ(r->m_CommName, "PRO");
    EXPECT_EQ(r->m_CommGroupId, "G");
    EXPECT_EQ(r->m_Description, "pro rate");
    EXPECT_DOUBLE_EQ(r->m_Rate, 0.0035);
    EXPECT_EQ(r->m_Unit, 'S');
    EXPECT_DOUBLE_EQ(r->m_Min, 1);
    EXPECT_DOUBLE_EQ(r->m_Max, 0.005);
    EXPECT_DOUBLE_EQ(r->m_Addition, 0.25);
    EXPECT_TRUE(r->m_PassThru);
    EXPECT_EQ(r->m_Flags, 6);
}

TEST(CommMsgs, ListReplyDecodeCases)
{
    // An empty value or a field without its closing ~ fails the decode and drops the entry being
    // read, while entries finished before it stay. In the last row X is kept and the cut-off
    // second entry is not, giving ok false with one entry.
    struct {
        const char* body;
        bool ok;
        int entries;
        bool passThru;
    } cases[] = {
        {"25=31~339=X~170=1~26=31~", true, 1, true},      // any kind starts a commission entry
        {"25=30~170=0~26=30~", true, 1, false},           // 170=0 clears the entry's flag
        {"25=30~339=X~555=1~26=30~27=4~", true, 1, false}, // unknown tag inside, reason outside
        {"25=30~339=~26=30~", false, 0, false},
        {"25=30~339=X~26=30~25=30~339", false, 1, false},
    };
    ExpectDecodeCases<CCommListRplyMsg>(MsgTypes::CommListRplyMsg, cases, [](CCommListRplyMsg& b, const auto& c) {
        ASSERT_EQ(b.m_items.size(), c.entries) << c.body;
        if (c.entries) {
            EXPECT_EQ(b.GetFirstItem()->m_PassThru, c.passThru) << c.body;
        }
    });
    // An entry without fields is accepted, and the 27=4 after its end is taken as a reason of the
    // message.
    auto r = Receive<CCommListRplyMsg>(TextFrame(MsgTypes::CommListRplyMsg, "25=30~26=30~27=4~"));
    EXPECT_TRUE(r->HasReason(4));
}

TEST(CommMsgs, MaintReplyFieldsAndPassThruPresence)
{
    CCommMaintRplyMsg m;
    EXPECT_EQ(FieldsOf(EncodeOf(m)), QByteArray(""));
    m.m_Result = 1;
    m.m_Action = 'C';
    m.m_CommName = "STD";
    m.m_CommGroupId = "G";
    m.m_Description = "d";
    m.m_Rate = 0.01;
    m.m_Unit = 'S';
    m.m_Min = 1;
    m.m_Max = 2;
    m.m_Addition = 3;
    m.m_PassThru = true;
    m.m_Flags = 4;
    m.m_Text = "x";
    auto b = RoundTripExpecting<CCommMaintRplyMsg>(
        m, FieldsOf, "243=1~146=C~339=STD~340=G~32=d~165=0.01~166=S~167=1~168=2~169=3~170=1~299=4~94=x~");
    ASSERT_TRUE(b);
    EXPECT_EQ(b->m_Result, 1);
    EXPECT_EQ(b->m_Text, "x");
    EXPECT_DOUBLE_EQ(b->m_Addition, 3);

    // In this reply the presence of tag 170 sets the flag whatever its value, so 170=0 decodes to
    // true. A list entry treats the same text as false.
    auto p = Receive<CCommMaintRplyMsg>(TextFrame(MsgTypes::CommMaintRplyMsg, "170=0~"));
    ASSERT_TRUE(p);
    EXPECT_TRUE(p->m_PassThru);
}

TEST(CommMsgs, EntriesCanBeTakenOut)
{
    CCommListRplyMsg m;
    m.m_items.AddNew()->m_CommName = "A";
    m.m_items.AddNew()->m_CommName = "B";
    auto b = RoundTrip<CCommListRplyMsg>(m);
    ASSERT_TRUE(b);
    EXPECT_EQ(b->GetNextItem(), nullptr); // no walk started
    // TakeAll hands the entries to the caller and leaves the list empty. They outlive the message
    // destroyed below, and the caller has to delete them.
    QList<CCommItem*> kept = b->m_items.TakeAll();
    EXPECT_TRUE(b->m_items.IsEmpty());
    EXPECT_EQ(b->GetFirstItem(), nullptr);
    b.reset();
    ASSERT_EQ(kept.size(), 2);
    EXPECT_EQ(kept[1]->m_CommName, "B");
    qDeleteAll(kept);
}
