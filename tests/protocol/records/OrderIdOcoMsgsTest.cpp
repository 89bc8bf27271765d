// Order id confirmation and one-cancels-other group maintenance.
#include "protocol/MsgTestUtil.h"

#include <zlib.h>

#include "protocol/orders/OcoMsgs.h"
#include "protocol/records/OrderIdMsgs.h"
#include "protocol/transport/ReceivedMsg.h"

using namespace MsgTest;

TEST(OrderIdMsg, DecodesPresentFieldsOnly)
{
    auto m = ReceiveAs<COrderIdMsg>(TextFrame(63, "54=A1~56=C12~172=X99~70=345~230=Y~"));
    ASSERT_TRUE(m);
    EXPECT_EQ(m->m_Acct, "A1");
    EXPECT_EQ(m->m_ClOrdId, "C12");
    EXPECT_EQ(m->m_ExchOrderId, "X99");
    EXPECT_EQ(m->m_RecordId, 345);
    EXPECT_EQ(m->m_MsgConfirm, 'Y');
    EXPECT_TRUE(m->m_ExchClOrdId.isEmpty());
    EXPECT_TRUE(m->m_ExchOrderId2.isEmpty());
    EXPECT_TRUE(m->m_SenderPid.isEmpty());
}

TEST(OrderIdMsg, EncodeFillsObjectAndSkipsUnsetFields)
{
    COrderIdMsg m;
    m.m_Acct = "A1";
    m.m_ExchClOrdId = "E1";
    m.m_ExchOrderId2 = "E2";
    m.m_SenderPid = "P";
    const QByteArray out = EncodeExpecting(m, "3=A1~690=1~12=1~54=A1~171=E1~573=E2~562=P~");
    EXPECT_EQ(m.m_Object, "A1");

    COrderIdMsg keep;
    keep.m_Object = "OTHER";
    keep.m_Acct = "A1";
    keep.m_RecordId = 7;
    keep.m_MsgConfirm = 'Y';
    EXPECT_EQ(EncodeOf(keep).mid(16), QByteArray("3=OTHER~690=1~12=1~54=A1~70=7~230=Y~"));
}

TEST(OrderIdMsg, EmptyValueFailsAndKeepsEarlierFields)
{
    auto m = ReceiveAs<COrderIdMsg>(TextFrame(63, "54=A1~56=~70=5~"), false);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->m_Acct, "A1");
    EXPECT_EQ(m->m_RecordId, 0);
}

TEST(OrderIdMsg, CompressedFrameWithReasonsReadsBack)
{
    COrderIdMsg m;
    m.m_Acct = "A1";
    m.m_RecordId = 345;
    m.m_ExchOrderId = "X99";
    m.m_DbsNo = 4;
    m.AddMsgReason(7);
    m.m_Compressed = true;
    auto back = ReceiveAs<COrderIdMsg>(EncodeOf(m));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->m_Acct, "A1");
    EXPECT_EQ(back->m_RecordId, 345);
    EXPECT_EQ(back->m_ExchOrderId, "X99");
    EXPECT_EQ(back->m_DbsNo, 4u);
    EXPECT_EQ(back->m_msgReasons, QList<int>{7});
}

namespace {

void FillCreateGroup(COcoMaintRqstMsg& m)
{
    m.m_Acct = "A1";
    m.m_Action = 'C';
    m.m_Flags = 1;
    m.m_OriginPid = "PID";
    m.m_OriginHostName = "HOST";
    m.m_OriginIp = "10.0.0.1";
    for (int id : {101, 102}) {
        COcoItem i;
        i.m_OrderRecordId = id;
        m.AddItem(i);
    }
}

const QByteArray kCreateGroupBody = "54=A1~146=C~299=1~85=PID~86=HOST~87=10.0.0.1~"
                                    "25=36~308=E~108=101~26=36~25=36~308=E~108=102~26=36~";

} // namespace

TEST(OcoMaint, CreateAndRemoveGroupBytes)
{
    COcoMaintRqstMsg create;
    FillCreateGroup(create);
    const QByteArray out = EncodeOf(create);
    EXPECT_EQ(out.left(16), QByteArray("1=000113~2=0168~"));
    EXPECT_EQ(BodyOf(out), kCreateGroupBody);
    EXPECT_EQ(create.m_Object, "A1");

    COcoMaintRqstMsg remove;
    remove.m_Action = 'D';
    COcoItem group;
    group.m_Instrument = 'F';
    group.m_OcoId = 7;
    remove.AddItem(group);
    EXPECT_EQ(BodyOf(EncodeOf(remove)), QByteArray("146=D~25=36~308=F~534=7~26=36~"));
}

TEST(OcoMaint, FactoryLeavesItPlainButItDecodes)
{
    COcoMaintRqstMsg create;
    FillCreateGroup(create);
    const QByteArray out = EncodeOf(create);
    auto plain = Receive(out);
    ASSERT_TRUE(plain);
    const auto& plainObject = *plain;
    EXPECT_EQ(typeid(plainObject), typeid(CBaseMsg));

    auto base = MakeReceivedMsg(out);
    ASSERT_TRUE(base);
    COcoMaintRqstMsg back(*base);
    ASSERT_TRUE(back.Decode());
    EXPECT_EQ(back.m_Acct, "A1");
    EXPECT_EQ(back.m_Action, 'C');
    EXPECT_EQ(back.m_Flags, 1);
    EXPECT_EQ(back.m_OriginIp, "10.0.0.1");
    ASSERT_EQ(back.m_OcoItems.size(), 2);
    EXPECT_EQ(back.m_OcoItems[1].m_OrderRecordId, 102);
    EXPECT_EQ(back.m_OcoItems[1].m_Instrument, 'E');
}

TEST(OcoMaint, CompressedBodyIsTheWholeBodyAtBestLevel)
{
    COcoMaintRqstMsg m;
    FillCreateGroup(m);
    m.m_Compressed = true;
    const QByteArray out = EncodeOf(m);
    EXPECT_EQ(m.m_OrigBodyLen, kCreateGroupBody.size());
    EXPECT_EQ(out.mid(16, 15), QByteArray("267=0000000097~"));
    const qsizetype bodyAt = out.indexOf("12=1~") + 5;
    QByteArray expected(12 + qsizetype(1.1 * double(kCreateGroupBody.size())), '\0');
    uLongf len = uLongf(expected.size());
    ASSERT_EQ(compress2(reinterpret_cast<Bytef*>(expected.data()), &len,
                        reinterpret_cast<const Bytef*>(kCreateGroupBody.constData()), uLong(kCreateGroupBody.size()),
                        9),
              Z_OK);
    expected.truncate(qsizetype(len));
    EXPECT_EQ(out.mid(bodyAt), expected);

    auto back = DecodeDirectAs<COcoMaintRqstMsg>(out);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->m_OcoItems.size(), 2);

    // A body that does not inflate to its announced length fails the decode.
    QByteArray broken = out;
    broken.replace(16, 15, "267=0000000096~");
    EXPECT_TRUE(DecodeDirectAs<COcoMaintRqstMsg>(broken, false));
}

TEST(OcoMaint, ItemDecoding)
{
    struct Case {
        const char* body;
        bool ok;
        int items;
        char instrument;
        int recordId;
    } cases[] = {
        {"25=36~308=FUT~108=5~26=36~", true, 1, 'F', 5},
        {"25=36~308=O~108=9~", true, 1, 'O', 9},                   // text ends before the closing field
        {"25=36~108=9~26=36~25=36~108=~26=36~", false, 1, 'E', 9}, // the malformed item is not kept
        {"25=36~999=1~108=4~26=1~", true, 1, 'E', 4},              // unknown tags skipped, any closing value
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        auto m = DecodeDirectAs<COcoMaintRqstMsg>(TextFrame(168, c.body), c.ok);
        ASSERT_TRUE(m);
        ASSERT_EQ(m->m_OcoItems.size(), c.items);
        EXPECT_EQ(m->m_OcoItems[0].m_Instrument, c.instrument);
        EXPECT_EQ(m->m_OcoItems[0].m_OrderRecordId, c.recordId);
    }
}
