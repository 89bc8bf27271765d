// Session control messages, name tables and compressed bodies.
#include <gtest/gtest.h>

#include <clocale>
#include <string>

#include "protocol/framework/FieldTable.h"
#include "protocol/MsgTestUtil.h"
#include "protocol/session/SessionMsgs.h"

using namespace MsgTest;

namespace {

// A compressing class made for the tests: one text and one number through a table.
class CTestListMsg : public CBaseMsg {
public:
    // For sending: the message borrows an existing type number, as the framework needs one, and
    // asks for a compressed body.
    CTestListMsg() : CBaseMsg(MsgTypes::LogListRplyMsg) { m_Compressed = true; }
    // For receiving: takes over a message that has already been split into header and body. Decode
    // must still be called to fill the two fields.
    explicit CTestListMsg(CBaseMsg& received) { TakeFrom(received); }
    bool Encode(QByteArray& out) override { return MsgBody::EncodeWithTable(*this, Table(), out); }
    bool Decode(const char* = nullptr) override { return MsgBody::DecodeWithTable(*this, Table()); }
    // Encode and Decode share this one table, so the tags they use cannot drift apart. It is built
    // at the first call and holds member pointers, not values, and therefore serves any number of
    // messages.
    static const FieldTable<CTestListMsg>& Table()
    {
        // The order of the entries is the order of the fields in the body: 94 first, then 128.
        static const FieldTable<CTestListMsg> t{FText(MsgTags::Text, &CTestListMsg::m_Text),
                                                FInt(MsgTags::RecordCnt, &CTestListMsg::m_RecordCnt)};
        return t;
    }
    QString m_Text;
    qint32 m_RecordCnt = 0;
};

} // namespace

TEST(SessionMsgs, Register)
{
    CRegisterMsg r;
    // The flag is written in both states, so a receiver sees 19=0 and need not infer it from a
    // missing tag.
    EXPECT_EQ(BodyOf(r), "19=1~");
    r.m_Registering = false;
    EXPECT_EQ(BodyOf(r), "19=0~");

    r.m_Registering = true;
    r.AddObject("IBM@*");
    // With true as second argument the name gets the -S suffix at once. It becomes part of the
    // stored text, and the receiver below gets trader1-S back, not trader1.
    r.AddObject("trader1", true);
    r.AddMsgType(MsgTypes::QuoteMsg);
    r.AddMsgType(MsgTypes::BookUpdateMsg);
    EXPECT_EQ(BodyOf(r), "19=1~20=IBM@*~20=trader1-S~21=13~21=45~");

    auto back = ReceiveEncoded(r);
    ASSERT_TRUE(back);
    EXPECT_TRUE(back->m_Registering);
    EXPECT_EQ(back->m_RegisterObject, (QStringList{"IBM@*", "trader1-S"}));
    EXPECT_EQ(back->m_RegisterMsgType, (QList<int>{13, 45}));
}

TEST(SessionMsgs, GeneralMessageCarriesLargeValues)
{
    // a writer sends at most 65,535 bytes of value; a reader takes up to 131,072
    CGeneralMsg g;
    g.m_Value = QString(100000, 'v');
    // The size is made of "147=", the 65,535 characters that are let through and the closing "~".
    // The longer value is cut without failing the encode, and the unset action is not written.
    EXPECT_EQ(BodyOf(g).size(), 4 + 65535 + 1);

    // Written by hand because the encoder would cut the value. The body comes to 11 + 5 + 7 + 4 +
    // 100000 + 1 = 100028 bytes, which just fills the six length digits.
    const QByteArray body = "690=1~12=1~27=2~146=26~147=" + QByteArray(100000, 'v') + "~";
    const QByteArray frame = "1=" + QByteArray::number(body.size()).rightJustified(6, '0') + "~2=0032~" + body;
    auto base = MakeReceivedMsg(frame);
    ASSERT_TRUE(base);
    bool ok = false;
    auto msg = CreateMessageOfType(*base, &ok);
    // The factory returns a base pointer; the cast gives null if it built some other class.
    auto* back = dynamic_cast<CGeneralMsg*>(msg.get());
    ASSERT_TRUE(back);
    EXPECT_TRUE(ok);
    EXPECT_EQ(back->m_Action, 26);
    EXPECT_EQ(back->m_Value.size(), 100000);
    EXPECT_EQ(back->m_msgReasons, (QList<int>{2}));

    // One class serves several message types. The type set by the sender must come through the
    // factory and not fall back to the class's usual one.
    for (int type : {MsgTypes::EtbInfoRqstMsg, MsgTypes::EtbInfoRplyMsg}) {
        CGeneralMsg variant;
        variant.m_type = type;
        variant.m_Value = "x";
        auto v = ReceiveEncoded(variant);
        ASSERT_TRUE(v);
        EXPECT_EQ(v->m_type, type);
    }
}

TEST(SessionMsgs, GeneralEvent)
{
    // m_ValidFields is a bit mask: 1 admits the record id (tag 108) and 2 the trigger price (tag
    // 431). With mask 0 the values 5 and 1.5 are left out; with mask 1 a record id of 0 is still
    // written. A trigger price of 0 is left out even when its bit is set, as the third row shows.
    struct Case {
        int valid;
        int recordId;
        double trigger;
        QByteArray body;
    } cases[] = {
        {0, 5, 1.5, "433=7~432=0~"},
        {1, 0, 0, "433=7~432=1~108=0~"},
        {2, 5, 0, "433=7~432=2~"},
        {3, 5, 0.1, "433=7~432=3~108=5~431=0.1~"},
    };
    for (const auto& c : cases) {
        CGeneralEventMsg e;
        e.m_Event = 7;
        e.m_ValidFields = c.valid;
        e.m_OrderRecordId = c.recordId;
        e.m_TriggerPrice = c.trigger;
        EXPECT_EQ(BodyOf(e), c.body) << c.valid;
    }
    CGeneralEventMsg e;
    e.m_Event = 4;
    e.m_ValidFields = 3;
    e.m_OrderRecordId = 99;
    e.m_TriggerPrice = 12.25;
    auto back = ReceiveEncoded(e);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->m_OrderRecordId, 99);
    // 12.25 has an exact binary form, so the plain comparison is sound after the trip through
    // text.
    EXPECT_EQ(back->m_TriggerPrice, 12.25);
    back->Clear();
    EXPECT_EQ(back->m_Event, 0);
    EXPECT_EQ(back->m_ValidFields, 0);
}

TEST(SessionMsgs, Compression)
{
    CCompressionMsg c;
    // Off is sent explicitly here, whereas a CIdentifyMsg with nothing set leaves tag 543 out.
    EXPECT_EQ(BodyOf(c), "543=0~");
    c.m_CompressMsgs = true;
    EXPECT_EQ(BodyOf(c), "543=1~");
    auto back = ReceiveEncoded(c);
    ASSERT_TRUE(back);
    EXPECT_TRUE(back->m_CompressMsgs);
}

TEST(SessionMsgs, UnknownTypeStaysABaseMessage)
{
    CBaseMsg m(MsgTypes::UdpAdminMsg);
    QByteArray out;
    // A bare CBaseMsg is encoded in two steps on the same buffer, Encode and then FinishEncode.
    // The table-driven class above yields the whole frame from Encode alone.
    ASSERT_TRUE(m.Encode(out));
    ASSERT_TRUE(m.FinishEncode(out));
    auto base = MakeReceivedMsg(out);
    ASSERT_TRUE(base);
    auto msg = CreateMessageOfType(*base);
    const auto& msgObject = *msg;
    EXPECT_EQ(typeid(msgObject), typeid(CBaseMsg));
    EXPECT_EQ(msg->m_type, MsgTypes::UdpAdminMsg);
}

TEST(CompressedBody, EmptyBodyKeepsTheReservedFields)
{
    CTestListMsg m;
    QByteArray out;
    ASSERT_TRUE(m.Encode(out));
    EXPECT_EQ(out, "1=000032~2=0027~267=0000000000~266=1~690=1~12=1~");
    // Encode changes the message: with no body to compress, the mark the constructor set is off
    // afterwards, though the reserved tags were written.
    EXPECT_FALSE(m.m_Compressed);
}

TEST(CompressedBody, RoundTrip)
{
    CTestListMsg m;
    m.m_Text = QString(1000, 'a');
    m.m_RecordCnt = 12;
    QByteArray out;
    ASSERT_TRUE(m.Encode(out));
    const QByteArray plain = "94=" + QByteArray(1000, 'a') + "~128=12~";
    // The ten digits give the length before compression: 1004 bytes for the text field and 7 for
    // the count, so 0000001011. The field itself is 4 + 10 + 1 = 15 characters long.
    EXPECT_EQ(out.mid(16, 15), "267=" + QByteArray::number(plain.size()).rightJustified(10, '0') + "~");
    // This holds because a run of one letter compresses well; a short or random text could come
    // out longer than it went in.
    EXPECT_LT(out.size(), plain.size());

    auto base = MakeReceivedMsg(out);
    ASSERT_TRUE(base);
    EXPECT_TRUE(base->m_Compressed);
    EXPECT_EQ(base->m_OrigBodyLen, plain.size());
    CTestListMsg back(*base);
    ASSERT_TRUE(back.Decode());
    EXPECT_EQ(back.m_Text, m.m_Text);
    EXPECT_EQ(back.m_RecordCnt, 12);
}

TEST(CompressedBody, BadLengthsFailTheDecode)
{
    CTestListMsg m;
    m.m_Text = "hello";
    QByteArray good;
    ASSERT_TRUE(m.Encode(good));
    // Encode leaves the uncompressed length in the message, here 9 for "94=hello~". The first two
    // cases are thus one above and one below the truth.
    const int announced = m.m_OrigBodyLen;

    const struct {
        const char* name;
        QByteArray length; // ten digits in the header
    } cases[] = {
        {"one more than inflated", QByteArray::number(announced + 1).rightJustified(10, '0')},
        {"one less", QByteArray::number(announced - 1).rightJustified(10, '0')},
        {"absurd", "2000000000"},
    };
    for (const auto& c : cases) {
        QByteArray frame = good;
        // Offset 20 is the 16-byte header plus "267=". Ten digits replace ten digits, so the frame
        // length stays right and only the announced length is wrong.
        frame.replace(20, 10, c.length);
        ASSERT_TRUE(DecodeDirectAs<CTestListMsg>(frame, false)) << c.name;
    }
    QByteArray corrupt = good;
    // XOR with a mask that is not zero is sure to change the byte, and the sizes stay as they
    // were, so only inflating the body can reveal the damage.
    corrupt[corrupt.size() - 3] = char(corrupt[corrupt.size() - 3] ^ 0x55);
    EXPECT_TRUE(DecodeDirectAs<CTestListMsg>(corrupt, false));
}

// A small body announced for a zlib bomb (64 MiB of zeros in some 64 KiB): the decode
// inflates no more than it announced and fails; announced whole, it is above the limit.
TEST(CompressedBody, BombIsRefused)
{
    const QByteArray zeros(64 << 20, '\0');
    const QByteArray bomb = CompressedFrame(MsgTypes::GeneralMsg, zeros);
    // The frame must fit the limit for compressed bodies, or it would be turned down for its size
    // before the inflating is put to the test.
    ASSERT_LT(bomb.size(), Frame::MaxBodyLen);
    const QByteArray whole = "267=" + QByteArray::number(zeros.size()).rightJustified(10, '0') + "~";
    // If this text were missing, replace() below would change nothing and the loop would not test
    // the smaller announcements.
    ASSERT_TRUE(bomb.contains(whole));
    // One announcement is tiny and one is the largest allowed. Both are below the real 67,108,864
    // bytes, so the stream still has data when the announced room is full.
    for (const QByteArray& announced : {QByteArray("16"), QByteArray::number(Frame::MaxInflatedLen)}) {
        QByteArray frame = bomb;
        frame.replace(whole, "267=" + announced.rightJustified(10, '0') + "~");
        auto base = MakeReceivedMsg(frame);
        // Receiving the frame succeeds in each case; the refusal comes from GetBody, and no partly
        // inflated data is handed out.
        ASSERT_TRUE(base) << announced.constData();
        const CBaseMsg::Body b = base->GetBody();
        EXPECT_FALSE(b.ok) << announced.constData();
        EXPECT_TRUE(b.inflated.isEmpty()) << announced.constData();
    }
    auto base = MakeReceivedMsg(bomb);
    ASSERT_TRUE(base);
    EXPECT_FALSE(base->GetBody().ok);
}

TEST(NameTables, Lookups)
{
    // The lookups share one signature, so a row can name its function. Rows sit at the edges of
    // the tables: 195 is the last message type and 196 is Unknown, as is -1. A gap inside the
    // range, such as 74, gives a placeholder name instead.
    struct Case {
        const char16_t* (*fn)(int);
        int value;
        const char16_t* name;
    } cases[] = {
        {GetMsgTypeName, 0, u"Unknown"},
        {GetMsgTypeName, 1, u"PingMsg"},
        {GetMsgTypeName, 74, u"(reserved)"}, // a number without a type
        {GetMsgTypeName, 76, u"NewsHeadlineMsg"},
        {GetMsgTypeName, 195, u"AcctBalanceUpdateMsg"},
        {GetMsgTypeName, 196, u"Unknown"},
        {GetMsgTypeName, -1, u"Unknown"},
        {GetFieldTagName, 12, u"EndOfRoutingInfo"},
        {GetFieldTagName, 276, u"52WeekHigh"}, // a name that is no identifier
        {GetFieldTagName, 716, u"MktValue"},
        {GetFieldTagName, 717, u"Unknown"},
        {GetMsgReasonName, 53, u"GetMarginTiers"},
        {GetMsgReasonName, 54, u"Unknown"},
        {GetMsgRejectReasonName, 41, u"Critical"},
        {GetMsgRejectReasonName, 42, u"Unknown"},
        {GetSocketStateName, 6, u"Disconnecting"},
        {GetSocketStateName, 7, u"Unknown"},
        {GetObjectKindName, 0, u"Unknow"},
        {GetOrderStatusName, -1, u"Unknown"},
        {GetPriceTypeName, 28, u"Funari"},
        {GetQuoteServiceName, 61, u"ArcaImbalance"},
        {GetQuoteServiceName, 31, u"_LseCoveredWarrantsL1"},
        {GetProcessTypeName, 8, u"Station"},
        {GetLinkStateName, 5, u"Idle"},
        {GetAdminCommandName, 2, u"Shutdown"},
        {GetExchMsgKindName, 13, u"EndOfMsg"},
    };
    for (const auto& c : cases) {
        // Converted to QString because comparing the raw pointers would compare addresses, not
        // texts.
        EXPECT_EQ(QString::fromUtf16(c.fn(c.value)), QString::fromUtf16(c.name)) << c.value;
    }
}

TEST(SessionMsgs, NumbersIgnoreTheUserLocale)
{
    // With a null argument setlocale only asks for the current name. A later call may overwrite
    // the returned text, so Restore copies it into a string before the locale is changed.
    const char* previous = setlocale(LC_ALL, nullptr);
    // The program's locale back however the test ends.
    const struct Restore {
        std::string locale;
        // Runs on the early return of a skipped test or a failed ASSERT as well, so later tests do
        // not inherit the German locale.
        ~Restore() { setlocale(LC_ALL, locale.c_str()); }
    } restore{previous ? previous : "C"};
    if (!setlocale(LC_ALL, "de_DE.UTF-8")) GTEST_SKIP() << "no de_DE.UTF-8 locale";
    CGeneralEventMsg e;
    e.m_ValidFields = 2;
    e.m_TriggerPrice = 1.5;
    // German writes 1,5, but the message must carry a point whatever the locale is.
    EXPECT_EQ(BodyOf(e), "433=0~432=2~431=1.5~");
    auto back = ReceiveEncoded(e);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->m_TriggerPrice, 1.5);
    // The locale is still the German one, so coding the number did not get its point by switching
    // the process's locale and leaving it switched.
    EXPECT_STREQ(setlocale(LC_ALL, nullptr), "de_DE.UTF-8");
}
