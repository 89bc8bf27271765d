// Top ten requests, replies and streamed lists.
#include "protocol/MsgTestUtil.h"
#include "protocol/marketinfo/TopTenMsgs.h"

using namespace MsgTest;

// The body follows a fixed field order, not the order of assignment: 19 lands between the symbol
// and 52. While m_Registering is untouched, its field is left out.
TEST(TopTenMsgs, RequestBodies)
{
    CTopTenRqstMsg r;
    r.m_Sym = ">ACT";
    r.m_SnapQuote = true;
    QByteArray out = EncodeExpecting(r, "-QUOTES-", BodyOf, "29=>ACT~52=1~");

    r.m_Registering = 1;
    out = EncodeExpecting(r, BodyOf, "29=>ACT~19=1~52=1~");

    auto back = ReceiveAs<CTopTenRqstMsg>(out);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->m_Sym, ">ACT");
    EXPECT_EQ(back->m_Registering, 1);
    EXPECT_TRUE(back->m_SnapQuote);
    EXPECT_EQ(back->m_Object, "-QUOTES-");
}

// The snap quote flag is read from the mere presence of tag 52, so even 52=0~ turns it on. A
// missing tag 19 leaves m_Registering at 2, its default.
TEST(TopTenMsgs, RequestReadsSnapQuoteOnPresenceAndDefaultsRegistering)
{
    auto back = Receive<CTopTenRqstMsg>(TextFrame(MsgTypes::TopTenRqstMsg, "29=>NCU~52=0~"));
    ASSERT_TRUE(back);
    EXPECT_TRUE(back->m_SnapQuote);
    EXPECT_EQ(back->m_Registering, 2);
}

// The object depends on the list's name. Two of these names lead to an object with a suffix of its
// own; the other two get the plain -QUOTES-.
TEST(TopTenMsgs, ObjectOfAList)
{
    const struct {
        const char* list;
        const char* object;
    } cases[] = {{">PCDBR", "-QUOTES.BR-"}, {">NCUTE", "-QUOTES.TO-"}, {">ACT", "-QUOTES-"}, {">PCU", "-QUOTES-"}};
    for (const auto& c : cases)
        EXPECT_EQ(TopTenObjectForList(c.list), c.object) << c.list;
}

TEST(TopTenMsgs, ListObjectDefaults)
{
    CTopTenMsg streamed;
    streamed.m_Sym = ">ACT";
    // A streamed list without an object is addressed by its own symbol.
    EXPECT_TRUE(EncodeOf(streamed).contains("~3=>ACT~"));

    CTopTenRplyMsg reply;
    reply.m_Sym = ">ACT";
    // Encoded only for its effect on the message: a reply must not be given an object on the way,
    // unlike the streamed list.
    EncodeOf(reply);
    EXPECT_TRUE(reply.m_Object.isEmpty());
}

TEST(TopTenMsgs, ListRoundTripKeepsOrderAndDropsEmptyEntries)
{
    CTopTenRplyMsg reply;
    reply.m_Sym = ">ACT";
    reply.m_Exch = 'Q';
    // The empty entry has to be dropped when writing, because a 332 without a value makes the
    // reader fail.
    reply.m_SymList = {"MSFT", "", "IBM", "AAPL"};
    const QByteArray out = EncodeExpecting(reply, BodyOf, "29=>ACT~36=Q~332=MSFT~332=IBM~332=AAPL~");

    auto back = ReceiveAs<CTopTenRplyMsg>(out);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->m_Exch, 'Q');
    EXPECT_EQ(back->m_SymList, (QStringList{"MSFT", "IBM", "AAPL"}));

    CTopTenMsg streamed;
    streamed.m_SymList = {"A", "B"};
    auto back2 = Receive<CTopTenMsg>(EncodeOf(streamed));
    ASSERT_TRUE(back2);
    EXPECT_EQ(back2->m_SymList, (QStringList{"A", "B"}));
}

// A reply without entries is valid. An entry with an empty value is not, and the message then
// holds a partial list, so callers must look at the decode result before using it.
TEST(TopTenMsgs, EmptyAndMalformedLists)
{
    auto empty = ReceiveAs<CTopTenRplyMsg>(TextFrame(MsgTypes::TopTenRplyMsg, "29=>ACT~"));
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->m_SymList.isEmpty());

    auto bad = ReceiveAs<CTopTenRplyMsg>(TextFrame(MsgTypes::TopTenRplyMsg, "332=IBM~332=~"), false);
    ASSERT_TRUE(bad);
    EXPECT_EQ(bad->m_SymList, (QStringList{"IBM"})); // what came before stays
}

TEST(TopTenMsgs, BodiesAreReadPlainWhateverTheRoutingAnnounces)
{
    // These routing fields announce a compressed body, but the text that follows is plain. For
    // these types the reader must not try to unpack it.
    const QByteArray routing = "267=0000000000~266=1~12=1~";
    auto rq = ReceiveAs<CTopTenRqstMsg>(TextFrame(MsgTypes::TopTenRqstMsg, "29=>ACT~52=1~", routing));
    ASSERT_TRUE(rq);
    EXPECT_EQ(rq->m_Sym, ">ACT");
    auto list = Receive<CTopTenMsg>(TextFrame(MsgTypes::TopTenMsg, "332=IBM~", routing));
    ASSERT_TRUE(list);
    EXPECT_EQ(list->m_SymList, (QStringList{"IBM"}));

    // ... and written plain again.
    const QByteArray out = EncodeOf(*list);
    EXPECT_FALSE(out.contains("266="));
    EXPECT_EQ(BodyOf(out), QByteArray("332=IBM~"));
}
