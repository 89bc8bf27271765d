// The DDE layer's frames and the one-cell table format, byte for byte.
#include <gtest/gtest.h>

#include "dde/layer/DdeFrame.h"

namespace {
// Pins the wire layout by comparing encoded frames with literal bytes, then feeds encoded bytes
// back through the stream reader. Encoding is checked both as a frame returned on its own and as
// one appended to a queue, and the two must agree. The reader takes bytes in through Append and
// gives them up through Next, which yields a frame, asks for more or turns bad. The one-cell
// table, which travels as a frame's data, is pinned as bytes too.
Dde::Frame Make(quint8 kind, QByteArray item = {}, QByteArray data = {})
{
    Dde::Frame f;
    f.kind = kind;
    f.item = item;
    f.data = data;
    return f;
}
} // namespace

TEST(DdeFrame, WorkedExampleOfTheArchitecture)
{
    // A request of item "IBM,1" in text, number 7.
    Dde::Frame f = Make(Dde::Request, "IBM,1");
    f.number = 7;
    // The first four bytes hold the length of what follows, high byte first: kind 1 + number 4 +
    // format 2 + item length 1 + item 5 = 13, or 0d.
    EXPECT_EQ(Dde::Encode(f).toHex(' '), QByteArray("00 00 00 0d 04 00 00 00 07 00 01 05 49 42 4d 2c 31"));
    // Its reply: "101.500000" and the terminating zero.
    Dde::Frame r;
    r.kind = Dde::Reply;
    r.number = 7;
    r.result = 1;
    // Size 11 is the ten characters plus the literal's own zero, which the constructor would leave
    // out without an explicit size.
    r.data = QByteArray("101.500000", 11);
    // Kind 1 + number 4 + result 1 + format 2 + data 11 = 19, or 13 in hex. The data has no length
    // of its own and runs to the end of the frame.
    EXPECT_EQ(Dde::Encode(r).toHex(' '),
              QByteArray("00 00 00 13 83 00 00 00 07 01 00 01 31 30 31 2e 35 30 30 30 30 30 00"));
    // A pushed value of that item, appended to what a conversation has queued this turn.
    QByteArray queued("Q");
    ASSERT_TRUE(Dde::EncodeAdviseDataTo(Dde::Text, "IBM,1", QByteArray("101.5", 6), queued));
    EXPECT_EQ(queued.toHex(' '), QByteArray("51 00 00 00 0f 82 00 01 05 49 42 4d 2c 31 31 30 31 2e 35 00"));
    Dde::Frame a = Make(Dde::AdviseData, "IBM,1", QByteArray("101.5", 6));
    EXPECT_EQ(Dde::Encode(a), queued.mid(1));
}

TEST(DdeFrame, EveryKindSurvivesTheRoundTrip)
{
    std::vector<Dde::Frame> frames;
    Dde::Frame c = Make(Dde::Connect);
    c.service = "JUXDDE";
    c.topic = "Q";
    frames.push_back(c);
    Dde::Frame a = Make(Dde::AdviseStart, "IBM,1");
    a.format = Dde::Table;
    frames.push_back(a);
    frames.push_back(Make(Dde::AdviseStop, "IBM,1"));
    Dde::Frame q = Make(Dde::Request, "~Q,GE");
    // A number with its top bit set must come back unchanged, as an unsigned value.
    q.number = 0xfffffffe;
    frames.push_back(q);
    frames.push_back(Make(Dde::Poke, "REGARRAY", "IBM,GE,"));
    frames.push_back(Make(Dde::Execute, {}, "[x]"));
    frames.push_back(Make(Dde::Disconnect));
    Dde::Frame k = Make(Dde::Ack, "IBM,1");
    k.answered = Dde::AdviseStart;
    k.result = 1;
    frames.push_back(k);
    // 255 is the longest item a one-byte length can state, and zeros inside the data must not end
    // it early.
    frames.push_back(Make(Dde::AdviseData, QByteArray(255, 'x'), QByteArray(1000, '\0')));
    Dde::Frame r = Make(Dde::Reply, {}, "EMPTY");
    r.number = 3;
    frames.push_back(r);

    Dde::CFrameReader reader;
    QByteArray all;
    for (const auto& f : frames)
        all += Dde::Encode(f);
    // Fed a byte at a time, every frame comes out whole, in order.
    for (char ch : all)
        reader.Append(&ch, 1);
    for (const auto& want : frames) {
        Dde::Frame got;
        ASSERT_EQ(reader.Next(got), Dde::CFrameReader::Result::Frame) << int(want.kind);
        EXPECT_EQ(got.kind, want.kind);
        EXPECT_EQ(got.item, want.item);
        EXPECT_EQ(got.data, want.data);
        EXPECT_EQ(got.service, want.service);
        EXPECT_EQ(got.topic, want.topic);
        EXPECT_EQ(got.number, want.number);
        EXPECT_EQ(got.format, want.format);
        EXPECT_EQ(got.result, want.result);
    }
    Dde::Frame none;
    // With all frames taken, no byte may be left over, or the next frame would start at the wrong
    // place.
    EXPECT_EQ(reader.Next(none), Dde::CFrameReader::Result::NeedMore);
    EXPECT_EQ(reader.Buffered(), 0);
}

TEST(DdeFrame, OutOfBoundsFieldsAreNotEncoded)
{
    EXPECT_TRUE(Dde::Encode(Make(Dde::AdviseStop, QByteArray(256, 'x'))).isEmpty());
    // The data alone fills the whole allowance, so kind, format and item no longer fit.
    EXPECT_TRUE(Dde::Encode(Make(Dde::Poke, "X", QByteArray(Dde::MaxFrameBytes, 'x'))).isEmpty());
    EXPECT_TRUE(Dde::Encode(Make(0x42)).isEmpty());
    // Appended to a buffer, a frame that cannot go leaves it as it was.
    QByteArray queued("kept");
    EXPECT_FALSE(Dde::EncodeTo(Make(Dde::AdviseStop, QByteArray(256, 'x')), queued));
    EXPECT_FALSE(Dde::EncodeAdviseDataTo(Dde::Text, QByteArray(256, 'x'), "1", queued));
    EXPECT_FALSE(Dde::EncodeAdviseDataTo(Dde::Text, "X", QByteArray(Dde::MaxFrameBytes, 'x'), queued));
    EXPECT_EQ(queued, QByteArray("kept"));
}

TEST(DdeFrame, BrokenFramesMakeTheReaderBad)
{
    struct Case {
        const char* name;
        QByteArray bytes;
    };
    // Sizes are given because the bytes hold zeros. "Too long" has only its length, 0x00100001, so
    // it must be refused without waiting for a body. "Text past the end" states an item of 5 with
    // one byte left.
    const Case cases[] = {
        {"zero length", QByteArray("\0\0\0\0", 4)},
        {"too long", QByteArray("\x00\x10\x00\x01", 4)},
        {"unknown kind", QByteArray("\0\0\0\1\x42", 5)},
        {"text past the end", QByteArray("\0\0\0\3\x03\x05I", 7)},
        {"bytes after the item", QByteArray("\0\0\0\4\x03\x01IX", 8)},
        {"unknown format", QByteArray("\0\0\0\5\x02\x00\x03\x01I", 9)},
        {"disconnect with a body", QByteArray("\0\0\0\2\x07x", 6)},
        {"ack result 2", QByteArray("\0\0\0\4\x81\x02\x02\x00", 8)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Dde::CFrameReader reader;
        reader.Append(c.bytes);
        Dde::Frame f;
        EXPECT_EQ(reader.Next(f), Dde::CFrameReader::Result::Bad);
        // Bad for good, whatever follows.
        reader.Append(Dde::Encode(Make(Dde::Disconnect)));
        EXPECT_EQ(reader.Next(f), Dde::CFrameReader::Result::Bad);
    }
}

TEST(DdeFrame, TableCellBytes)
{
    // 16-bit words, low byte first: a header of 8 bytes, then type 1 and size 8, then the double,
    // so 8 + 4 + 8 = 20.
    EXPECT_EQ(Dde::TableCell(1.5).toHex(' '),
              QByteArray("10 00 04 00 01 00 01 00 01 00 08 00 00 00 00 00 00 00 f8 3f"));
    EXPECT_EQ(Dde::TableCell(1.5).size(), 20);
    EXPECT_EQ(Dde::TableCell(QByteArray("12:30:05")).toHex(' '),
              QByteArray("10 00 04 00 01 00 01 00 02 00 09 00 08 31 32 3a 33 30 3a 30 35"));
    // Header 8, type and size 4, and a length byte of 0 make 13.
    EXPECT_EQ(Dde::TableCell(QByteArray()).size(), 13);
    // A text over 255 is cut to what its length byte, at offset 12, can state.
    const QByteArray longest = Dde::TableCell(QByteArray(300, 'x'));
    EXPECT_EQ(longest.size(), 255 + 13);
    EXPECT_EQ(quint8(longest[12]), 255);
}
