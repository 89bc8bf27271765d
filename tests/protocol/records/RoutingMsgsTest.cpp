// Routing entries and the routing reply.
#include "protocol/MsgTestUtil.h"

#include "protocol/records/RoutingMsgs.h"

using namespace MsgTest;

TEST(RoutingItem, WritesOnlySetFields)
{
    struct Case {
        const char* dest;
        const char* giveup;
        char instrument;
        const char* bytes;
    } cases[] = {
        {"ARCA", "", 'E', "68=ARCA~"},
        {"ISE", "GS", 'O', "68=ISE~69=GS~308=O~"},
        {"", "", 'E', ""},
        {"", "", 'F', "308=F~"},
    };
    for (const Case& c : cases) {
        CRoutingItem r;
        r.m_Dest = c.dest;
        r.m_Giveup = c.giveup;
        r.m_Instrument = c.instrument;
        QByteArray out("x");
        EXPECT_EQ(r.Encode(out), int(qstrlen(c.bytes)));
        EXPECT_EQ(out, QByteArray("x") + c.bytes);

        const QByteArray text = out.mid(1) + "26=23~";
        CRoutingItem back;
        EXPECT_EQ(back.Decode(text.constData(), text.constData() + text.size()), int(text.size()));
        EXPECT_EQ(back.m_Dest, c.dest);
        EXPECT_EQ(back.m_Giveup, c.giveup);
        EXPECT_EQ(back.m_Instrument, c.instrument);
    }
}

TEST(RoutingItem, DecodeEndsAtAnyClosingFieldOrTextEnd)
{
    const QByteArray text = "68=A~25=9~26=7~68=B~";
    CRoutingItem r;
    EXPECT_EQ(r.Decode(text.constData(), text.constData() + text.size()), 15);
    EXPECT_EQ(r.m_Dest, "A");

    const QByteArray open = "69=G~";
    CRoutingItem r2;
    EXPECT_EQ(r2.Decode(open.constData(), open.constData() + open.size()), 5);
    EXPECT_EQ(r2.m_Giveup, "G");

    const QByteArray bad = "68=A~69=~26=23~";
    CRoutingItem r3;
    EXPECT_EQ(r3.Decode(bad.constData(), bad.constData() + bad.size()), -1);
}

TEST(RoutingRply, EmptyReplyHasEmptyBody)
{
    CRoutingRplyMsg m;
    EXPECT_EQ(EncodeOf(m), QByteArray("1=000011~2=0051~690=1~12=1~"));
    EXPECT_EQ(m.GetFirstItem(), nullptr);
    EXPECT_EQ(m.GetNextItem(), nullptr);
}

TEST(RoutingRply, RoundTripAndWalk)
{
    CRoutingRplyMsg m;
    m.m_Acct = "A1";
    CRoutingItem a;
    a.m_Dest = "ARCA";
    CRoutingItem b;
    b.m_Dest = "ISE";
    b.m_Giveup = "GS";
    b.m_Instrument = 'O';
    m.m_Routes = {a, b};
    m.m_Compressed = true; // never compressed
    const QByteArray out = EncodeExpecting(m, BodyOf, "54=A1~25=23~68=ARCA~26=23~25=23~68=ISE~69=GS~308=O~26=23~");

    auto back = ReceiveAs<CRoutingRplyMsg>(out);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->m_Acct, "A1");
    const CRoutingItem* r = back->GetFirstItem();
    ASSERT_TRUE(r);
    EXPECT_EQ(r->m_Dest, "ARCA");
    EXPECT_EQ(r->m_Instrument, 'E');
    r = back->GetNextItem();
    ASSERT_TRUE(r);
    EXPECT_EQ(r->m_Giveup, "GS");
    EXPECT_EQ(r->m_Instrument, 'O');
    EXPECT_EQ(back->GetNextItem(), nullptr);
    EXPECT_EQ(back->GetNextItem(), nullptr);
}

TEST(RoutingRply, MalformedItemKeepsEarlierEntries)
{
    auto back = ReceiveAs<CRoutingRplyMsg>(TextFrame(51, "54=A1~25=23~68=X~26=23~25=23~68=~26=23~"), false);
    ASSERT_TRUE(back);
    ASSERT_EQ(back->m_Routes.size(), 1);
    EXPECT_EQ(back->m_Routes[0].m_Dest, "X");

    // An opening field of another kind still starts a routing entry.
    auto other = ReceiveAs<CRoutingRplyMsg>(TextFrame(51, "25=99~68=Y~26=99~27=4~"));
    ASSERT_TRUE(other);
    ASSERT_EQ(other->m_Routes.size(), 1);
    EXPECT_EQ(other->m_Routes[0].m_Dest, "Y");
    EXPECT_EQ(other->m_msgReasons, QList<int>{4});
}

TEST(RoutingRply, BodyIsReadPlainWhateverTheCompressedFlag)
{
    auto m = ReceiveAs<CRoutingRplyMsg>(TextFrame(51, "54=A1~25=23~68=X~26=23~", "267=0000000023~266=1~12=1~"));
    ASSERT_TRUE(m);
    EXPECT_EQ(m->m_Acct, "A1");
    ASSERT_EQ(m->m_Routes.size(), 1);
    EXPECT_EQ(m->m_Routes[0].m_Dest, "X");
}
