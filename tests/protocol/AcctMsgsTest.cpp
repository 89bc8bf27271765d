// Account items, account group entries, account request and reply.
#include "AccountTestUtil.h"

#include "protocol/AcctGroupIdItem.h"

using namespace AccountTest;

TEST(AcctGroupIdItem, FieldsInOrderAndBack)
{
    CAcctGroupIdItem g;
    QByteArray out;
    EXPECT_EQ(g.Encode(out), 0);
    g.m_Acct = "A1";
    g.m_Description = "d";
    g.m_GroupId = "G";
    g.m_BoGroupId = "BG";
    g.m_NetLiq = 1234567.891234;
    g.m_MaintExcess = -1;
    g.m_SeqNo = 9;
    g.m_CommName = "C";
    g.m_Equity = 1234567.891234;
    g.m_SMA = 0.5;
    g.m_CashAvailable = 2;
    const int n = g.Encode(out);
    EXPECT_EQ(n, out.size());
    EXPECT_EQ(out, QByteArray("54=A1~32=d~204=G~292=BG~321=1234567.89123~687=-1~55=9~339=C~363=1234567.891~693=0.5~"
                              "694=2~"));
    for (const char* close : {"657=40~", "26=40~", "26=1~"}) {
        CAcctGroupIdItem back;
        const QByteArray text = out + "999=x~" + close + "54=next~";
        EXPECT_EQ(DecodeItem(back, text), int(text.size() - 8)) << close;
        EXPECT_EQ(back.m_Acct, "A1");
        EXPECT_EQ(back.m_BoGroupId, "BG");
        EXPECT_EQ(back.m_NetLiq, 1234567.89123);
        EXPECT_EQ(back.m_SeqNo, 9);
    }
    CAcctGroupIdItem partial;
    EXPECT_EQ(DecodeItem(partial, "54=A2~292=X~"), 12);
    EXPECT_EQ(partial.m_BoGroupId, "X");
    EXPECT_EQ(DecodeItem(partial, "54=A2~1234567=1~"), -1);
}
