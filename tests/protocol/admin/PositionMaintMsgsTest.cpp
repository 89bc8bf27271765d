// Opening position, conversion and bullet maintenance messages.
#include "protocol/MsgTestUtil.h"
#include "protocol/admin/PositionMaintMsgs.h"

using namespace MsgTest;

// Checks request and reply messages for opening positions, conversions and bullets. Each test
// fills a message or builds a frame by hand, then compares bytes or decoded fields. Requests take
// their object from the account unless one was set before. The closing tests fix what the text
// reader refuses and how long a value may be.
TEST(PositionMaintMsgs, DefaultBodiesAreEmpty)
{
    COpeningPositionMaintRqstMsg a;
    COpeningPositionMaintRplyMsg b;
    CConversionMaintRqstMsg c;
    CConversionMaintRplyMsg d;
    CBulletMaintRqstMsg e;
    CBulletMaintRplyMsg f;
    // The pointers to the base class let one loop encode six different types. The frames differ
    // just in the type number in field 2, as no default value reaches the body.
    const std::pair<CBaseMsg*, const char*> cases[] = {
        {&a, "1=000011~2=0065~690=1~12=1~"}, {&b, "1=000011~2=0066~690=1~12=1~"},
        {&c, "1=000011~2=0111~690=1~12=1~"}, {&d, "1=000011~2=0112~690=1~12=1~"},
        {&e, "1=000011~2=0115~690=1~12=1~"}, {&f, "1=000011~2=0116~690=1~12=1~"},
    };
    for (const auto& [msg, bytes] : cases) EXPECT_EQ(EncodeOf(*msg), QByteArray(bytes));
}

TEST(PositionMaintMsgs, OpeningPositionRequestBytesAndObject)
{
    COpeningPositionMaintRqstMsg m;
    m.m_Acct = "A1";
    m.m_Sym = "IBM";
    m.m_Position = -100;
    m.m_ClosePrice = 12.5;
    m.m_OriginPid = "T1";
    m.m_MarkToMkt = 0.1;
    // The account A1 appears twice, as the object in field 3 and as field 54 of the body. The
    // position keeps its sign.
    const QByteArray out = EncodeExpecting(m, "3=A1~690=1~12=1~54=A1~29=IBM~212=-100~46=12.5~85=T1~533=0.1~");

    m.m_ClosePrice = 1e-16;
    m.m_MarkToMkt = 123456789012.0;
    // Prices are written with up to nine significant digits, so 123456789012 becomes
    // 1.23456789e+11 and loses its last three digits. At the other end 1e-16 goes out as 1.1e-15,
    // so values that small do not survive unchanged.
    EXPECT_EQ(FieldsOf(EncodeOf(m)), QByteArray("54=A1~29=IBM~212=-100~46=1.1e-15~85=T1~533=1.23456789e+11~"));

    COpeningPositionMaintRqstMsg zero;
    // The object set here is kept even though an account follows. Position and both prices are
    // still zero and are left out of the bytes.
    zero.m_Object = "KEY";
    zero.m_Acct = "A1";
    EXPECT_EQ(EncodeOf(zero).mid(16), QByteArray("3=KEY~690=1~12=1~54=A1~"));
}

TEST(PositionMaintMsgs, RoundTrips)
{
    {
        COpeningPositionMaintRqstMsg m;
        m.m_Acct = "A1";
        m.m_Sym = "IBM";
        m.m_Position = 250;
        m.m_ClosePrice = 101.25;
        m.m_OriginPid = "T1";
        m.m_OriginHostName = "h";
        m.m_OriginIp = "1.2.3.4";
        m.m_MarkToMkt = 99.5;
        // Whole numbers and short fractions are used so that the decoded prices can equal the
        // originals.
        auto b = RoundTrip<COpeningPositionMaintRqstMsg>(m);
        ASSERT_TRUE(b);
        EXPECT_EQ(b->m_Acct, "A1");
        EXPECT_EQ(b->m_Sym, "IBM");
        EXPECT_EQ(b->m_Position, 250);
        EXPECT_DOUBLE_EQ(b->m_ClosePrice, 101.25);
        EXPECT_EQ(b->m_OriginHostName, "h");
        EXPECT_EQ(b->m_OriginIp, "1.2.3.4");
        EXPECT_DOUBLE_EQ(b->m_MarkToMkt, 99.5);
    }
    {
        COpeningPositionMaintRplyMsg m;
        m.m_Acct = "A1";
        m.m_Sym = "MSFT";
        auto b = RoundTrip<COpeningPositionMaintRplyMsg>(m);
        ASSERT_TRUE(b);
        // The reply, like the request, derives its object from the account.
        EXPECT_EQ(b->m_Object, "A1");
        EXPECT_EQ(b->m_Sym, "MSFT");
    }
    {
        CConversionMaintRqstMsg m;
        m.m_Acct = "A2";
        m.m_Sym = "X";
        m.m_Conversion = 300;
        m.m_OriginPid = "T";
        auto b = RoundTrip<CConversionMaintRqstMsg>(m);
        ASSERT_TRUE(b);
        EXPECT_EQ(b->m_Object, "A2");
        EXPECT_EQ(b->m_Conversion, 300);
        EXPECT_EQ(b->m_OriginPid, "T");
    }
    {
        CBulletMaintRqstMsg m;
        m.m_Acct = "A3";
        m.m_Sym = "Y";
        m.m_Locate = 500;
        m.m_LocateBroker = "GS";
        auto b = RoundTripExpecting<CBulletMaintRqstMsg>(m, FieldsOf, "54=A3~29=Y~578=500~444=GS~");
        ASSERT_TRUE(b);
        EXPECT_EQ(b->m_Locate, 500);
        EXPECT_EQ(b->m_LocateBroker, "GS");
    }
    // The loop value is known at run time, while Receive needs its message type when compiled,
    // hence the branch inside. Both replies share one body with a text and a reason.
    for (int type : {MsgTypes::ConversionMaintRplyMsg, MsgTypes::BulletMaintRplyMsg}) {
        bool ok = false;
        const QByteArray frame = TextFrame(type, "94=done~27=5~");
        if (type == MsgTypes::ConversionMaintRplyMsg) {
            auto b = Receive<CConversionMaintRplyMsg>(frame, &ok);
            ASSERT_TRUE(b);
            EXPECT_EQ(b->m_Text, "done");
            EXPECT_TRUE(b->HasReason(5));
        } else {
            auto b = Receive<CBulletMaintRplyMsg>(frame, &ok);
            ASSERT_TRUE(b);
            EXPECT_EQ(b->m_Text, "done");
        }
        EXPECT_TRUE(ok);
    }
}

TEST(PositionMaintMsgs, ReplyLeavesObjectAlone)
{
    CConversionMaintRplyMsg m;
    // Nothing in this reply gives it an object, so field 3 is absent. Adding a text changes the
    // body but not the routing part.
    EXPECT_EQ(EncodeOf(m).mid(16), QByteArray("690=1~12=1~"));
    m.m_Text = "ok";
    EXPECT_EQ(EncodeOf(m).mid(16), QByteArray("690=1~12=1~94=ok~"));
}

TEST(PositionMaintMsgs, MalformedFieldFailsDecode)
{
    // In turn: an empty value, a last field without its ~, a tag that is not a number, and a tag
    // of seven digits.
    for (const char* body : {"54=~", "54=A1~29=IBM", "54=A1~x=1~", "1234567=1~"}) {
        // Starting from true means the check below passes only if the decode really reports the
        // failure.
        bool ok = true;
        auto b = Receive<COpeningPositionMaintRqstMsg>(TextFrame(MsgTypes::OpeningPositionMaintRqstMsg, body), &ok);
        // A failed body still yields a message object; ok alone tells that it must not be used as
        // complete.
        ASSERT_TRUE(b) << body;
        EXPECT_FALSE(ok) << body;
    }
    // A value may hold 1024 bytes. The frame with one more, 1025, has to fail.
    const QByteArray max(1024, 'a');
    bool ok = false;
    auto b = Receive<CBulletMaintRplyMsg>(TextFrame(MsgTypes::BulletMaintRplyMsg, "94=" + max + "~"), &ok);
    EXPECT_TRUE(ok);
    Receive<CBulletMaintRplyMsg>(TextFrame(MsgTypes::BulletMaintRplyMsg, "94=" + max + "a~"), &ok);
    EXPECT_FALSE(ok);
}
