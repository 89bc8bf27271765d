// Text framing: header, routing part, reasons, compression, the field parser.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <set>
#include <thread>
#include <vector>

#include "protocol/framework/BaseMsg.h"
#include "protocol/framework/FieldTable.h"
#include "protocol/marketinfo/AlertMsgs.h"
#include "protocol/MsgTestUtil.h"
#include "protocol/session/SessionMsgs.h"

using namespace MsgTest;

// Builds messages, encodes them and checks the bytes, then reads frames back, from the 16-byte
// header through the routing part to the fields of the body. EncodeOf and EncodeExpecting produce
// frames, and Receive or MakeReceivedMsg takes them in again. The field parser and the header
// reader are also called directly and compared with a reference: a bytewise parser written in the
// test, and sscanf. The remaining tests cover what surrounds the format: the size limit, finishing
// a header in place, reuse of message blocks, and who holds a frame's buffer.
TEST(Framing, PingIsTheHeaderAlone)
{
    // Neither a routing part nor a closing "12=1~" follows, so the announced body length is zero
    // and the frame is 16 bytes long.
    CPingMsg ping;
    EXPECT_EQ(EncodeOf(ping), QByteArray("1=000000~2=0001~"));
}

TEST(Framing, EmptyGeneralMessageIs27Bytes)
{
    CGeneralMsg g;
    // The announced length leaves out the header: "690=1~" is 6 bytes and "12=1~" is 5, which
    // gives 000011, and 16 + 11 = 27.
    const QByteArray out = EncodeOf(g);
    EXPECT_EQ(out, QByteArray("1=000011~2=0032~690=1~12=1~"));
    EXPECT_EQ(out.size(), 27);
    EXPECT_EQ(g.m_BaseFlags & 1u, 1u);
}

TEST(Framing, RoutingFieldsAndDefaults)
{
    CGeneralMsg g;
    g.m_Instrument = 'O';
    g.m_Object = "IBM";
    g.m_SourcePort = 4000;
    g.m_DestThreadId = -7;
    // Tags 3, 6, 11 and 308 appear here because their members were set; the empty message above
    // writes none of them. The expected text fixes their order, with 690 and the closing 12 last.
    const QByteArray out = EncodeExpecting(g, "3=IBM~6=4000~11=-7~308=O~690=1~12=1~");

    auto back = Receive(out);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->m_Object, "IBM");
    EXPECT_EQ(back->m_SourcePort, 4000u);
    EXPECT_EQ(back->m_DestThreadId, -7);
    EXPECT_EQ(back->m_Instrument, 'O');
}

TEST(Framing, ReasonsInOrder)
{
    CGeneralMsg g;
    g.AddMsgReason(1);
    g.AddMsgReason(3);
    g.AddRejectReason(2);
    const QByteArray out = EncodeOf(g);
    // Reasons stand behind "12=1~", outside the routing part: one 27 field per message reason in
    // the order added, then the 28 field for the reject reason.
    EXPECT_TRUE(out.endsWith("12=1~27=1~27=3~28=2~"));
    bool ok = false;
    auto back = Receive(out, &ok);
    ASSERT_TRUE(back);
    EXPECT_TRUE(ok);
    EXPECT_EQ(back->m_msgReasons, (QList<int>{1, 3}));
    EXPECT_EQ(back->m_rejectReasons, (QList<int>{2}));
}

TEST(Framing, SeparatorAndZeroByteNeverTravelInAValue)
{
    CGeneralMsg g;
    // Both bytes are dropped from the value instead of being escaped, so five characters go in and
    // "abc" comes out. The object "~" has nothing left after that, and its field 3 is omitted
    // altogether.
    g.m_Value = QString::fromUtf8("a~b") + QChar(0) + "c";
    g.m_Object = "~";
    const QByteArray out = EncodeExpecting(g, "690=1~12=1~147=abc~");
}

struct ParseCase {
    const char* name;
    QByteArray text;
    int limit;
    int result;
};

TEST(Framing, FieldParser)
{
    // A positive result is the number of bytes consumed, separator included: "123456=1~" gives 6 +
    // 1 + 1 + 1 = 9, and a value at the limit gives 2 + 1024 + 1 = 1027. Zero means there is
    // nothing to read, and -1 means a malformed field.
    const ParseCase cases[] = {
        {"plain", "27=5~", 1024, 5},
        {"empty text", "", 1024, 0},
        {"seven digit tag", "1234567=1~", 1024, -1},
        {"six digit tag", "123456=1~", 1024, 9},
        {"empty value", "12=~", 1024, -1},
        {"no tag", "=1~", 1024, -1},
        {"letter in tag", "1a=1~", 1024, -1},
        {"missing separator", "12=1", 1024, -1},
        {"value at limit", "1=" + QByteArray(1024, 'x') + "~", 1024, 1027},
        {"value over limit", "1=" + QByteArray(1025, 'x') + "~", 1024, -1},
        // with eight bytes or more ahead the parser reads a word at a time
        {"eight digit tag", "12345678=1~", 1024, -1},
        {"tag then more fields", "27=5~28=6~29=7~", 1024, 5},
        {"colon after digits", "1:=1~2=2~3=3~", 1024, -1},
        {"slash after digits", "9/=1~2=2~3=3~", 1024, -1},
        {"high bytes in tag", "\xff\xfa=1~2=2~3=3~", 1024, -1},
        {"digit then high byte", "4\xfa=1~2=2~3=3~", 1024, -1},
        {"zero byte in value", QByteArray("12=ab\0cd~3=3~", 14), 1024, -1},
        {"zero byte at eight", QByteArray("1=abcdefg\0~3=3~", 16), 1024, -1},
        {"separator at byte nine", "1=abcdefg~3=3~", 1024, 10},
        {"separator at byte ten", "1=abcdefgh~3=3~", 1024, 11},
        {"separator at byte eleven", "1=abcdefghi~", 1024, 12},
        {"long value without separator", "1=abcdefghijklmnopq", 1024, -1},
        {"separator as the last byte", "1=abcdefghijklmnop~", 1024, 19},
    };
    for (const auto& c : cases) {
        MsgField f;
        const char* p = c.text.constData();
        EXPECT_EQ(ParseMsgField(p, p + c.text.size(), f, c.limit), c.result) << c.name;
    }
}

TEST(Framing, FieldParserReadsWhatAByteAtATimeReads)
{
    // Texts of every length up to fourteen from bytes that test each rule (digits, the separators,
    // bytes next to the digits, high bytes, zero), read as the parser's definition says.
    const auto reference = [](const QByteArray& t, MsgField& f, int limit) {
        // A leading zero byte counts as the end of the text, not as an error; a zero byte further
        // on yields -1.
        if (t.isEmpty() || t[0] == 0) return 0;
        int i = 0;
        unsigned tag = 0;
        for (; i < t.size() && t[i] >= '0' && t[i] <= '9'; ++i) {
            // Reached with a seventh digit in hand, so six digits are the longest tag and the sum
            // in tag stays below 1,000,000.
            if (i == 6) return -1;
            tag = tag * 10 + unsigned(t[i] - '0');
        }
        if (i == 0 || i >= t.size() || t[i] != '=') return -1;
        const int value = ++i;
        while (i < t.size() && t[i] != '~' && t[i] != 0) ++i;
        // The bounds test must come before t[i] is read. After it come the zero byte, the empty
        // value and the limit, which counts the value alone. For "27=5~" value is 3 and i stops at
        // 4, so the length is 1 and the result 5.
        if (i >= t.size() || t[i] == 0 || i == value || i - value > limit) return -1;
        f = MsgField{int(tag), t.constData() + value, i - value};
        return i + 1;
    };
    const char alphabet[] = {'0', '1', '5', '9', '=', '~', 'a', ':', '/', char(0xFA), char(0xFF), 0};
    quint32 bits = 0x2545F491u;
    for (int n = 0; n < 200000; ++n) {
        NextBits(bits);
        QByteArray text;
        quint32 pick = bits;
        // The remainder by 15 gives lengths 0 to 14, on both sides of the eight bytes at which the
        // parser changes to whole words.
        const int len = int(pick % 15);
        for (int i = 0; i < len; ++i) {
            // mostly digits up front, so that tags of every length come
            const int from = i < int(bits >> 28) ? 4 : 0;
            // Within the front part, bit 3 of pick chooses between a digit (index 0 to 3) and one
            // of the other bytes (4 + 0 to 7, so 11 at most, the last index). Behind it the index
            // runs from 0 to 7, which mixes digits with '=', '~', 'a' and ':'.
            text.append(i < int(bits >> 28) && (pick & 8) ? alphabet[pick % 4] : alphabet[from + (pick >> 4) % 8]);
            // Steps the generator for the next byte; the unsigned product wraps, which is well
            // defined.
            pick = pick * 1103515245u + 12345u;
        }
        MsgField got, want;
        // Limits of 1 to 5 are small enough for values in these short texts to exceed them.
        const int limit = int(bits >> 24) % 5 + 1;
        const int r = ParseMsgField(text.constData(), text.constData() + text.size(), got, limit);
        ASSERT_EQ(r, reference(text, want, limit)) << text.toHex().constData();
        // The reference fills its field on success alone, so there is nothing to compare
        // otherwise. The value check compares pointers: both parsers must point at the same byte
        // of text, not merely at equal characters.
        if (r > 0) {
            EXPECT_EQ(got.tag, want.tag) << text.toHex().constData();
            EXPECT_EQ(got.value, want.value) << text.toHex().constData();
            EXPECT_EQ(got.len, want.len) << text.toHex().constData();
        }
    }
}

TEST(Framing, BodyLimit)
{
    // routing "690=1~12=1~" (11) + "19=1~" (5) + 995 fields of 1004 bytes + one of 1003 = 999,999
    CRegisterMsg r;
    for (int i = 0; i < 995; ++i) r.AddObject(QString(1000, 'x'));
    r.AddObject(QString(999, 'y'));
    QByteArray out;
    ASSERT_TRUE(r.Encode(out));
    EXPECT_EQ(out.left(9), QByteArray("1=999999~"));
    EXPECT_EQ(out.size(), 999999 + 16);
    // One more byte would make the body 1,000,000 long, which no longer fits the six digits of the
    // header, so encoding must fail.
    r.m_RegisterObject.last().append('y');
    EXPECT_FALSE(r.Encode(out));
}

TEST(Framing, AnnouncedLengthThatCannotBeWrittenInItsPlaceFails)
{
    // The header goes over its placeholder in place: a negative announced length (which need not fit
    // its ten places) or a frame too short for the placeholder fails and leaves the frame as it was.
    CBaseMsg m(MsgTypes::UdpAdminMsg);
    m.m_Compressed = true;
    QByteArray out;
    ASSERT_TRUE(m.Encode(out));
    // Stands in for the six bytes of compressed body that a caller would add between Encode and
    // FinishEncode.
    out.append("5=abc~");
    const QByteArray before = out;
    m.m_OrigBodyLen = -1;
    EXPECT_FALSE(m.FinishEncode(out));
    EXPECT_EQ(out, before);
    // The announced length field "267=0000000006~" takes 4 + 10 + 1 = 15 bytes, so this frame is
    // one byte too short to hold it behind the header.
    QByteArray shortFrame(Frame::HeaderLen + 14, ' ');
    m.m_OrigBodyLen = 6;
    EXPECT_FALSE(m.FinishEncode(shortFrame));
    EXPECT_EQ(shortFrame, QByteArray(Frame::HeaderLen + 14, ' '));
    // Works on the same frame as the first failed call, which is possible because that call
    // changed nothing. The length written counts the 267 field along with the body, but not the 16
    // header bytes.
    EXPECT_TRUE(m.FinishEncode(out));
    EXPECT_EQ(out.left(Frame::HeaderLen + 15), "1=" + QByteArray::number(out.size() - 16).rightJustified(6, '0') +
                                                   "~2=" + QByteArray::number(MsgTypes::UdpAdminMsg).rightJustified(4, '0') +
                                                   "~267=0000000006~");
}

TEST(Framing, HeaderChecks)
{
    struct Case {
        QByteArray header;
        bool ok;
    } cases[] = {
        {"1=000011~2=0032~", true},
        {"1=999999~2=0032~", true},
        {"1=-00001~2=0032~", false},
        {"2=000011~1=0032~", false},
        {"1=00001x~2=0032~", false},
        {"xxxxxxxxxxxxxxxx", false},
    };
    for (const auto& c : cases) {
        int len = 0, type = 0;
        EXPECT_EQ(CBaseMsg::ReadTextHeader(c.header.constData(), len, type), c.ok) << c.header.constData();
    }
}

TEST(Framing, HeaderReadsAsTheLibraryReadsIt)
{
    // The written form and its near neighbours against sscanf's "1=%d~2=%d~" on the 16 bytes.
    const char* headers[] = {"1=000011~2=0032~", "1=000000~2=0000~", "1=999999~2=9999~", "1=000011~2=00321",
                             "1=00011~~2=0032~", "1= 00011~2=0032~", "1=000011~2= 032~", "1=+00011~2=0032~",
                             "1=000011~2=-032~", "1=000011~3=0032~", "1=000011+2=0032~", "0=000011~2=0032~",
                             "1:000011~2=0032~", "1=000011~2:0032~", "1=00/011~2=0032~", "1=000011~2=00:2~",
                             "1=11~2=32~~~~~~~", "1=000011~2=0032x"};
    for (const char* h : headers) {
        // The extra zero byte ends the string for sscanf, which would otherwise read past the 16
        // bytes.
        char copy[Frame::HeaderLen + 1] = {};
        memcpy(copy, h, Frame::HeaderLen);
        int refLen = 0, refType = 0;
        // sscanf counts conversions, so a result of 2 says nothing about the last '~': "2=0032x"
        // still gives type 32 and "2=00321" gives 321. %d also takes leading blanks and signs. The
        // range test covers the length alone, so a type of -32 is accepted.
        const bool refOk = sscanf(copy, "1=%d~2=%d~", &refLen, &refType) == 2 && refLen >= 0 &&
                           refLen <= Frame::MaxBodyLen;
        // No header in the list yields -7, so an output left unset on success would show up.
        int len = -7, type = -7;
        ASSERT_EQ(CBaseMsg::ReadTextHeader(h, len, type), refOk) << h;
        if (!refOk) continue;
        EXPECT_EQ(len, refLen) << h;
        EXPECT_EQ(type, refType) << h;
    }
}

TEST(Framing, EveryLiveMessageHasABlockOfItsOwn)
{
    // Freed messages leave their blocks for the next messages of their size: live ones never share a
    // block, whichever thread freed the one before, and a thread that ends gives its kept blocks back.
    for (int round = 0; round < 3; ++round) {
        std::vector<std::unique_ptr<CBaseMsg>> live;
        for (int i = 0; i < 12; ++i) {
            if (i % 3 == 0) live.push_back(std::make_unique<CPingMsg>());
            else live.push_back(std::make_unique<CGeneralMsg>());
        }
        std::set<const void*> blocks;
        for (const auto& m : live) EXPECT_TRUE(blocks.insert(m.get()).second) << round;
        // Frees six messages made by the other thread, then makes and frees one here before
        // ending. The join right after it lets both threads use live without a lock, even though
        // push_back may move its storage.
        std::thread([&live] {
            for (int i = 0; i < 6; ++i) live[size_t(i)].reset();
            live.push_back(std::make_unique<CGeneralMsg>());
            live.back().reset();
        }).join();
        // Frees the remaining six on the main thread, so the next round can draw on blocks
        // released by both threads.
        live.clear();
    }
    auto used = std::make_unique<CGeneralMsg>();
    used->m_Object = QStringLiteral("ACC");
    used->AddMsgReason(5);
    used.reset();
    const auto fresh = std::make_unique<CGeneralMsg>(); // made in a kept block, as new as any other
    EXPECT_TRUE(fresh->m_Object.isEmpty());
    EXPECT_TRUE(fresh->m_msgReasons.isEmpty());
    EXPECT_EQ(EncodeOf(*fresh), QByteArray("1=000011~2=0032~690=1~12=1~"));
}

TEST(Framing, ATakenFrameHeldElsewhereTooIsNotCopied)
{
    CGeneralMsg g;
    g.m_Object = QStringLiteral("ACC");
    const QByteArray frame = EncodeOf(g);
    const char binary[] = {'2', 4, 32, 2, char(0x80), 'a', 'b'}; // its body's four bytes after the type
    for (const QByteArray& held : {frame, QByteArray(binary, sizeof binary)}) {
        CBaseMsg m;
        ASSERT_TRUE(m.SetFrame(held));
        // Equal addresses show that the message shares the buffer. held and the list still refer
        // to it, so a writing access inside SetFrame would detach and give a different address.
        EXPECT_EQ(m.FrameBuffer().constData(), held.constData());
    }
}

TEST(Framing, RoutingWithoutEndFails)
{
    const char* error = nullptr;
    // The six announced bytes are there, but no 12 field closes the routing part. In the second
    // frame below the header announces 9 bytes where 6 follow, so it fails earlier with a
    // different error.
    EXPECT_FALSE(MakeReceivedMsg("1=000006~2=0032~3=IBM~", &error));
    ASSERT_TRUE(error);
    EXPECT_STREQ(error, "Error decoding routing info");
    EXPECT_FALSE(MakeReceivedMsg("1=000009~2=0032~3=IBM~", &error));
    EXPECT_STREQ(error, "Msg header decode error");
}

TEST(Framing, TakeFromMovesTheFrame)
{
    auto base = MakeReceivedMsg("1=000011~2=0032~690=1~12=1~");
    ASSERT_TRUE(base);
    // The constructor takes the frame out of base, which is left without one, and the new message
    // must still be able to decode it.
    CGeneralMsg g(*base);
    EXPECT_FALSE(base->HasFrame());
    EXPECT_TRUE(g.HasFrame());
    EXPECT_TRUE(g.Decode());
}

TEST(Framing, ReceivedMessagesWriteFramesThatReadAgain)
{
    auto text = [](int type, const QByteArray& rest) {
        QByteArray h("1=");
        Wire::AppendZeroPadded(h, rest.size(), 6);
        h.append("~2=");
        Wire::AppendZeroPadded(h, type, 4);
        return h + '~' + rest;
    };
    auto compressed = [&](int type, const QByteArray& plain) {
        // qCompress puts the plain size in four bytes ahead of the zlib data. They are cut off
        // because field 267 announces that size here.
        return text(type, "267=" + QByteArray::number(plain.size()) + "~266=1~12=1~" + qCompress(plain).mid(4));
    };
    // A binary body as its class writes it (behind "12=1~").
    auto bodyOf = [](CBaseMsg&& m) {
        const QByteArray f = EncodeOf(m);
        return f.mid(f.indexOf("12=1~") + 5);
    };
    const QByteArray frames[] = {
        // Received compressed by classes that write plainly: the announced length is not kept.
        compressed(MsgTypes::OrderMsg, "55=IBM~54=B~38=100~44=12.5~"),
        compressed(MsgTypes::OrderUpdateMsg, "3=S~146=C~54=S~"),
        compressed(MsgTypes::RegisterMsg, "19=1~"),
        // A binary body received without its flag, behind a reason: written again, no reason
        // comes before the body.
        text(MsgTypes::Alert2Msg, "27=31~3=IBM~12=1~" + bodyOf(CAlert2Msg())),
        text(MsgTypes::MdxListRqst2Msg, "27=31~12=1~" + bodyOf(CMdxListRqst2Msg())),
    };
    for (const QByteArray& frame : frames) {
        bool ok = false;
        auto first = Receive(frame, &ok);
        ASSERT_TRUE(first && ok) << frame.toPercentEncoding("~=").constData();
        // The written frame may differ from the received one, for instance plain where compressed
        // data came in. What must hold is that it reads again and that encoding it once more gives
        // the same bytes.
        const QByteArray written = EncodeOf(*first);
        bool againOk = false;
        auto again = Receive(written, &againOk);
        ASSERT_TRUE(again) << written.toPercentEncoding("~=").constData();
        EXPECT_TRUE(againOk) << written.toPercentEncoding("~=").constData();
        EXPECT_EQ(EncodeOf(*again), written);
    }
}
