// Hard-to-borrow maintenance reply.
#include "protocol/MsgTestUtil.h"
#include "protocol/admin/HtbMsgs.h"

using namespace MsgTest;

// Checks the hard-to-borrow maintenance reply from untouched defaults, through a full set of
// fields, to list names that are empty. Zero and empty fields are left off the wire and come back
// as the same defaults on decoding.
TEST(HtbMsgs, DefaultsEncodeToAnEmptyBody)
{
    CHtbMaintRplyMsg m;
    const QByteArray out = EncodeOf(m);
    // The first field counts the bytes after the first two fields: 690=1~ is 6 and 12=1~ is 5,
    // hence 000011.
    EXPECT_EQ(out, QByteArray("1=000011~2=0102~690=1~12=1~"));
    auto b = ReceiveAs<CHtbMaintRplyMsg>(out);
    ASSERT_TRUE(b);
    EXPECT_EQ(b->m_Result, 0);
    EXPECT_EQ(b->m_Action, 0);
    EXPECT_TRUE(b->m_ListName.isEmpty());
}

TEST(HtbMsgs, FieldsInOrderAndRoundTrip)
{
    CHtbMaintRplyMsg m;
    m.m_Result = -2;
    m.m_Action = 'A';
    m.m_Text = "added";
    m.m_Sym = "GME";
    m.m_PosLmt = 1000;
    m.m_LocateBroker = "MS";
    m.m_ListName = {"HTB1", "HTB2"};
    // The list of names becomes one 529 field per name, in list order, and the result keeps its
    // minus sign.
    auto b = RoundTripExpecting<CHtbMaintRplyMsg>(m, FieldsOf,
                                                  "243=-2~146=A~94=added~29=GME~392=1000~444=MS~529=HTB1~529=HTB2~");
    ASSERT_TRUE(b);
    EXPECT_EQ(b->m_Result, -2);
    EXPECT_EQ(b->m_Action, 'A');
    EXPECT_EQ(b->m_Text, "added");
    EXPECT_EQ(b->m_Sym, "GME");
    EXPECT_EQ(b->m_PosLmt, 1000);
    EXPECT_EQ(b->m_LocateBroker, "MS");
    EXPECT_EQ(b->m_ListName, QStringList({"HTB1", "HTB2"}));
}

TEST(HtbMsgs, EmptyListNameIsNotWrittenAndDoesNotDecode)
{
    CHtbMaintRplyMsg m;
    m.m_ListName = {"", "L"};
    // The writer skips the empty name because the reader refuses an empty value, as the hand-made
    // 529=~ below shows.
    EXPECT_EQ(FieldsOf(EncodeOf(m)), QByteArray("529=L~"));
    bool ok = true;
    Receive<CHtbMaintRplyMsg>(TextFrame(MsgTypes::HtbMaintRplyMsg, "529=~"), &ok);
    EXPECT_FALSE(ok);
}
