// Order and trade maintenance; trade allocation and account allocation lists.
#include "protocol/MsgTestUtil.h"

#include "protocol/records/AllocMsgs.h"
#include "protocol/framework/FieldTable.h"
#include "protocol/records/OrderMaintMsgs.h"
#include "protocol/records/TradeMaintMsgs.h"
#include "protocol/transport/ReceivedMsg.h"

using namespace MsgTest;

namespace {

template <class T> std::unique_ptr<T> DecodeBodyAs(int type, const QByteArray& body, bool expectOk = true)
{
    bool ok = false;
    auto m = DecodeDirect<T>(TextFrame(type, body), &ok);
    EXPECT_TRUE(m);
    EXPECT_EQ(ok, expectOk);
    return m;
}

} // namespace

TEST(OrderMaint, DefaultBodyIsTheThreeMasks)
{
    COrderMaintRqstMsg m;
    EXPECT_EQ(BodyOf(EncodeOf(m)), QByteArray("302=2147483647~442=4194303~296=511~"));
    m.m_Flags = 5;
    EXPECT_EQ(BodyOf(EncodeOf(m)), QByteArray("302=2147483647~299=5~442=4194303~296=511~"));
    m.m_Flags = 0;
    m.m_AvgExecPrice = 0.5;
    m.m_LmtPrice = 0.5;
    EXPECT_EQ(BodyOf(EncodeOf(m)), QByteArray("103=0.500000000000001~62=0.5~302=2147483647~442=4194303~296=511~"));
}

TEST(OrderMaint, ObjectRuleKeepsTheCopy)
{
    COrderMaintRqstMsg m;
    m.m_Acct = "ACC1";
    m.m_Action = 'C';
    EXPECT_EQ(EncodeOf(m).mid(16, 10), QByteArray("3=ACC1~690"));
    m.m_Acct = "ACC2";
    EXPECT_EQ(m.m_Object, "ACC1");
    EXPECT_EQ(EncodeOf(m).mid(16, 10), QByteArray("3=ACC1~690"));
}

TEST(OrderMaint, DecodeStartsFromZeroMasks)
{
    auto m = DecodeBodyAs<COrderMaintRqstMsg>(58, "54=ACC1~");
    ASSERT_TRUE(m);
    EXPECT_EQ(m->m_Acct, "ACC1");
    EXPECT_EQ(m->m_FlagsMask, 0);
    EXPECT_EQ(m->m_Flags2Mask, 0);
    EXPECT_EQ(m->m_FieldMask, 0);

    EXPECT_TRUE(DecodeBodyAs<COrderMaintRqstMsg>(58, "197=1~")->m_Open);
    EXPECT_FALSE(DecodeBodyAs<COrderMaintRqstMsg>(58, "197=0~")->m_Open);
    DecodeBodyAs<COrderMaintRqstMsg>(58, "54=A~29=~", false);

    auto plain = Receive(TextFrame(58, "54=ACC1~"));
    ASSERT_TRUE(plain);
    const auto& plainObject = *plain;
    EXPECT_EQ(typeid(plainObject), typeid(CBaseMsg));
}

TEST(OrderMaint, ReplyRoundTrip)
{
    COrderMaintRplyMsg r;
    r.m_Action = 'C';
    r.m_Acct = "ACC1";
    r.m_SeqNo = 3;
    r.m_RecordId = 44;
    r.m_Text = "no";
    r.AddRejectReason(9);
    auto back =
        RoundTripExpecting<COrderMaintRplyMsg>(r, AfterHeader, "690=1~12=1~28=9~146=C~54=ACC1~55=3~70=44~94=no~");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->m_Action, 'C');
    EXPECT_EQ(back->m_RecordId, 44);
    EXPECT_EQ(back->m_Text, "no");
    EXPECT_TRUE(back->HasRejectReason(9));
}

TEST(TradeMaint, DefaultsAndClearFlag)
{
    CTradeMaintRqstMsg m;
    EXPECT_EQ(BodyOf(EncodeOf(m)), QByteArray("302=1048575~296=32767~442=1~"));
    m.m_RecordId = 9;
    m.m_Clear = false;
    EXPECT_EQ(BodyOf(EncodeOf(m)), QByteArray("70=9~206=0~302=1048575~296=32767~442=1~"));
    m.m_Clear = true;
    m.m_Flags2Mask = 0;
    EXPECT_EQ(BodyOf(EncodeOf(m)), QByteArray("70=9~302=1048575~296=32767~"));
}

TEST(TradeMaint, DeleteRequestBytes)
{
    CTradeMaintRqstMsg m;
    m.m_Action = 'D';
    m.m_Acct = "ACC1";
    m.m_OrderRecordId = 7;
    m.m_RecordId = 9;
    const QByteArray out = EncodeExpecting(m, "3=ACC1~690=1~12=1~146=D~54=ACC1~108=7~70=9~302=1048575~296=32767~442=1~");
    auto plain = Receive(out);
    ASSERT_TRUE(plain);
    const auto& plainObject = *plain;
    EXPECT_EQ(typeid(plainObject), typeid(CBaseMsg));
    auto reply = Receive(TextFrame(57, "146=D~"));
    ASSERT_TRUE(reply);
    const auto& replyObject = *reply;
    EXPECT_EQ(typeid(replyObject), typeid(CBaseMsg));
}

TEST(TradeMaint, DecodeFlagsAndMasks)
{
    struct Case {
        const char* body;
        bool clear, coverPos;
        int flagsMask, fieldMask, flags2Mask;
    } cases[] = {
        {"206=0~", false, false, 0, 0, 1},
        {"206=1~289=0~", true, true, 0, 0, 1},
        {"302=5~296=6~442=0~", true, false, 5, 6, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        auto m = DecodeBodyAs<CTradeMaintRqstMsg>(56, c.body);
        ASSERT_TRUE(m);
        EXPECT_EQ(m->m_Clear, c.clear);
        EXPECT_TRUE(m->m_EcnFee);
        EXPECT_EQ(m->m_CoverPos, c.coverPos);
        EXPECT_EQ(m->m_FlagsMask, c.flagsMask);
        EXPECT_EQ(m->m_FieldMask, c.fieldMask);
        EXPECT_EQ(m->m_Flags2Mask, c.flags2Mask);
    }
}

TEST(TradeAlloc, RequestBytesAndRoundTrip)
{
    CTradeAllocRqstMsg m;
    m.m_Acct = "ACC1";
    m.m_OrderRecordId = {101, 102};
    CTradeAllocItem line;
    line.m_Acct = "SUB1";
    line.m_Side = 'B';
    line.m_Qty = 100;
    m.m_AllocItems.append(line);
    const QByteArray out = EncodeExpecting(m, "3=ACC1~690=1~12=1~54=ACC1~108=101~108=102~25=32~54=SUB1~58=B~60=100~26=32~");

    CTradeAllocItem opt;
    opt.m_ExecPrice = 0.5;
    opt.m_CommRate = 0.5;
    opt.m_OpenClose = 'O';
    opt.m_PutCall = 'C';
    QByteArray item;
    opt.Encode(item);
    EXPECT_EQ(item, QByteArray("89=0.500000000000001~177=0.5~476=O~477=C~"));
    CTradeAllocItem empty;
    item.clear();
    EXPECT_EQ(empty.Encode(item), 0);

    m.m_OldClear = true;
    m.m_Source = 'S';
    m.m_Text = "t";
    m.m_OriginPid = "P";
    m.m_AllocItems.append(opt);
    m.m_Compressed = true;
    auto back = ReceiveAs<CTradeAllocRqstMsg>(EncodeOf(m));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->m_Acct, "ACC1");
    EXPECT_TRUE(back->m_OldClear);
    EXPECT_FALSE(back->m_NewClear);
    EXPECT_EQ(back->m_Source, 'S');
    EXPECT_EQ(back->m_OrderRecordId, (QList<qint32>{101, 102}));
    ASSERT_EQ(back->m_AllocItems.size(), 2);
    EXPECT_EQ(back->m_AllocItems[0].m_Acct, "SUB1");
    EXPECT_EQ(back->m_AllocItems[1].m_ExecPrice, 0.500000000000001);
    EXPECT_EQ(back->m_AllocItems[1].m_PutCall, 'C');
}

TEST(TradeAlloc, DecodeEdges)
{
    auto m = ReceiveAs<CTradeAllocRqstMsg>(TextFrame(142, "394=0~108=7~108=7~25=32~54=S~26=99~95=M~"));
    ASSERT_TRUE(m);
    EXPECT_TRUE(m->m_OldClear);
    EXPECT_EQ(m->m_OrderRecordId, (QList<qint32>{7, 7}));
    ASSERT_EQ(m->m_AllocItems.size(), 1);
    EXPECT_EQ(m->m_Source, 'M');

    auto bad = ReceiveAs<CTradeAllocRqstMsg>(TextFrame(142, "25=32~54=S~26=32~25=32~60=~26=32~"), false);
    ASSERT_TRUE(bad);
    EXPECT_EQ(bad->m_AllocItems.size(), 1);
}

TEST(AcctAllocList, UnframedEntries)
{
    CAcctAllocListRplyMsg m;
    CAcctAllocItem a;
    a.m_Parent = "A1";
    a.m_Child = "B1";
    a.m_Rate = 0.5;
    CAcctAllocItem b;
    b.m_Parent = "A1";
    b.m_Child = "C1";
    m.m_AllocItems = {a, b};
    auto back = RoundTripExpecting<CAcctAllocListRplyMsg>(m, BodyOf, "333=A1~334=B1~165=0.5~333=A1~334=C1~");
    ASSERT_TRUE(back);
    ASSERT_EQ(back->m_AllocItems.size(), 2);
    EXPECT_EQ(back->m_AllocItems[1].m_Child, "C1");
    EXPECT_EQ(back->m_AllocItems[1].m_Rate, 0);

    CAcctAllocListRplyMsg empty;
    EXPECT_EQ(EncodeOf(empty), QByteArray("1=000011~2=0125~690=1~12=1~"));
}

TEST(AcctAllocList, EntryWithoutParentDoesNotMergeIntoItsNeighbour)
{
    CAcctAllocListRplyMsg m;
    CAcctAllocItem a;
    a.m_Parent = "A1";
    a.m_Child = "B1";
    CAcctAllocItem orphan;
    orphan.m_Child = "X1";
    orphan.m_Rate = 3;
    CAcctAllocItem c;
    c.m_Parent = "A2";
    m.m_AllocItems = {a, orphan, c};
    m.m_Compressed = true;
    auto back = ReceiveAs<CAcctAllocListRplyMsg>(EncodeOf(m));
    ASSERT_TRUE(back);
    ASSERT_EQ(back->m_AllocItems.size(), 2);
    EXPECT_EQ(back->m_AllocItems[0].m_Child, "B1");
    EXPECT_EQ(back->m_AllocItems[0].m_Rate, 0);
    EXPECT_EQ(back->m_AllocItems[1].m_Parent, "A2");
}

TEST(AcctAllocList, DecodeEdges)
{
    struct Case {
        const char* body;
        bool ok;
        int entries;
        const char* child;
        double rate;
    } cases[] = {
        {"334=X~165=2~333=A1~334=B1~", true, 1, "B1", 0},
        {"333=A1~165=1~165=2~", true, 1, "", 2},
        {"333=A1~25=7~334=B1~26=7~", true, 1, "B1", 0},
        {"333=A1~334=B1~165=~", false, 1, "B1", 0},
    };
    ExpectDecodeCases<CAcctAllocListRplyMsg>(125, cases, [](CAcctAllocListRplyMsg& m, const auto& c) {
        ASSERT_EQ(m.m_AllocItems.size(), c.entries);
        EXPECT_EQ(m.m_AllocItems[0].m_Parent, "A1");
        EXPECT_EQ(m.m_AllocItems[0].m_Child, c.child);
        EXPECT_EQ(m.m_AllocItems[0].m_Rate, c.rate);
    });
}

TEST(AllocLists, ReceivedListsAreCapped)
{
    QByteArray entries;
    QByteArray ids;
    for (int i = 0; i < MsgBody::MaxListItems; ++i) {
        entries += "333=A~";
        ids += "108=1~";
    }
    auto full = ReceiveAs<CAcctAllocListRplyMsg>(TextFrame(125, entries));
    ASSERT_TRUE(full);
    EXPECT_EQ(full->m_AllocItems.size(), MsgBody::MaxListItems);
    auto over = ReceiveAs<CAcctAllocListRplyMsg>(TextFrame(125, entries + "333=B~"), false);
    ASSERT_TRUE(over);
    EXPECT_EQ(over->m_AllocItems.size(), MsgBody::MaxListItems);

    auto idsOver = ReceiveAs<CTradeAllocRqstMsg>(TextFrame(142, ids + "108=2~"), false);
    ASSERT_TRUE(idsOver);
    EXPECT_EQ(idsOver->m_OrderRecordId.size(), MsgBody::MaxListItems);
}
