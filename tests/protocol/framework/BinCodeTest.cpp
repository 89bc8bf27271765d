// The binary codec, binary frame routing and scaled prices.
#include <gtest/gtest.h>

#include "protocol/framework/BaseMsg.h"
#include "protocol/framework/BinCode.h"
#include "protocol/transport/ReceivedMsg.h"
#include "protocol/framework/ScaledPrice.h"

namespace {

// Checks the binary building blocks in turn: integers and texts, the routing part of binary
// frames, and prices scaled to integers. Writers advance a pointer passed by reference, which the
// helper here uses to collect what they wrote. Readers take the current position and the end of
// the data, so cut-off input can be tested. Frame tests build quotes with the message's own header
// writer, then read them into new messages or repeatedly into one reused message.
template <class Put>
QByteArray PutBytes(Put put)
{
    // Writers get no end pointer, so whatever is passed in must write at most 64 bytes. The test
    // of a 300-character text brings its own larger buffer for this reason.
    unsigned char area[64];
    unsigned char* p = area;
    put(p);
    return QByteArray(reinterpret_cast<const char*>(area), p - area);
}

// The pointer is valid only while the array lives and stays unchanged, so pass a named array and
// not a temporary.
const unsigned char* U(const QByteArray& b) { return reinterpret_cast<const unsigned char*>(b.constData()); }

// A binary quote frame of the object and instrument with a one-byte body (empty when its length
// does not set).
QByteArray QuoteFrame(const QString& object, char instrument)
{
    CBaseMsg m(MsgTypes::QuoteMsg);
    m.m_Object = object;
    m.m_Instrument = instrument;
    unsigned char area[300];
    const int headerLen = m.EncodeBinaryHeader(area);
    area[headerLen] = 0x81; // a one-byte body
    // The length byte can be filled in only once header and body sizes are known, so this comes
    // last.
    if (!m.SetBinaryLength(area, headerLen + 1)) return {};
    return QByteArray(reinterpret_cast<char*>(area), headerLen + 1);
}

} // namespace

TEST(BinCode, StopBitIntegers)
{
    // Seven bits go into each byte, highest group first, and 0x80 marks the last byte. So 128 is
    // 01 80, that is 1*128 + 0, and 32 bits need up to five bytes. Arrays with an inner zero byte
    // give their length, as the text would otherwise end there.
    struct UCase {
        quint32 v;
        QByteArray bytes;
    } ucases[] = {
        {0, "\x80"},
        {127, "\xFF"},
        {128, QByteArray("\x01\x80", 2)},
        {16383, "\x7F\xFF"},
        {16384, QByteArray("\x01\x00\x80", 3)},
        {0xFFFFFFFFu, QByteArray("\x0F\x7F\x7F\x7F\xFF", 5)},
    };
    for (const auto& c : ucases) {
        EXPECT_EQ(PutBytes([&](unsigned char*& p) { CBinCode::PutUInt(p, c.v); }), c.bytes) << c.v;
        EXPECT_EQ(CBinCode::SizeOfUInt(c.v), c.bytes.size());
        const unsigned char* p = U(c.bytes);
        // Starting at 1 exposes a reader that reports success for the value 0 without storing it.
        quint32 back = 1;
        ASSERT_TRUE(CBinCode::GetUInt(p, p + c.bytes.size(), back));
        EXPECT_EQ(back, c.v);
        // The reader must leave the pointer just past the number, where the next field begins.
        EXPECT_EQ(p, U(c.bytes) + c.bytes.size());
    }

    // Bit 0x40 of the first byte is the sign. 63 fits one byte as BF, but 64 would set that bit
    // and read as -64, so it gets a leading 00. In the same way -65 needs a leading 7F.
    struct SCase {
        qint32 v;
        QByteArray bytes;
    } scases[] = {
        {0, "\x80"},
        {-1, "\xFF"},
        {63, "\xBF"},
        {-64, "\xC0"},
        {64, QByteArray("\x00\xC0", 2)},
        {-65, "\x7F\xBF"},
        {INT_MAX, QByteArray("\x07\x7F\x7F\x7F\xFF", 5)},
        {INT_MIN, QByteArray("\x78\x00\x00\x00\x80", 5)},
    };
    for (const auto& c : scases) {
        EXPECT_EQ(PutBytes([&](unsigned char*& p) { CBinCode::PutInt(p, c.v); }), c.bytes) << c.v;
        EXPECT_EQ(CBinCode::SizeOfInt(c.v), c.bytes.size()) << c.v;
        const unsigned char* p = U(c.bytes);
        qint32 back = 1;
        ASSERT_TRUE(CBinCode::GetInt(p, p + c.bytes.size(), back));
        EXPECT_EQ(back, c.v);
    }
}

TEST(BinCode, ReadersStopAtTheEnd)
{
    // No byte here has 0x80 set, so the end of the data is reached before the end of the number.
    const QByteArray noStop("\x01\x02\x03", 3);
    const unsigned char* p = U(noStop);
    quint32 u = 0;
    EXPECT_FALSE(CBinCode::GetUInt(p, p + noStop.size(), u));
    // A failed read leaves the pointer where it was.
    EXPECT_EQ(p, U(noStop));
    QString s;
    EXPECT_EQ(GetStopBitString(p, p + noStop.size(), s), -1);
    // The literal is split because a and b are hex digits and would otherwise become part of the
    // \x escape.
    const QByteArray shortCut("\x05" "ab", 3); // announces 5 bytes, has 2
    p = U(shortCut);
    EXPECT_FALSE(CBinCode::GetShortString(p, p + shortCut.size(), s));
    EXPECT_EQ(p, U(shortCut));
}

TEST(BinCode, Texts)
{
    const QByteArray ibm = PutBytes([](unsigned char*& p) { PutStopBitString(p, "IBM"); });
    // The last letter carries the stop bit: M is 4D and becomes CD. An empty text has no letter to
    // mark, so it is the single byte 80.
    EXPECT_EQ(ibm, "\x49\x42\xCD");
    EXPECT_EQ(PutBytes([](unsigned char*& p) { PutStopBitString(p, ""); }), "\x80");

    QString s = "x";
    const unsigned char* p = U(ibm);
    // This reader returns the number of bytes used, or -1 on failure, and leaves moving the
    // pointer to its caller.
    EXPECT_EQ(GetStopBitString(p, p + 3, s), 3);
    EXPECT_EQ(s, "IBM");
    const QByteArray empty("\x80");
    p = U(empty);
    // The text still holds IBM from the read above, so this also shows that an empty text clears
    // the target.
    EXPECT_EQ(GetStopBitString(p, p + 1, s), 1);
    EXPECT_TRUE(s.isEmpty());

    const QByteArray shortText = PutBytes([](unsigned char*& p) { CBinCode::PutShortString(p, "AB"); });
    EXPECT_EQ(shortText, "\x02" "AB");
    p = U(shortText);
    ASSERT_TRUE(CBinCode::GetShortString(p, p + 3, s));
    EXPECT_EQ(s, "AB");
    p = U(shortText);
    EXPECT_FALSE(CBinCode::GetShortString(p, p + 2, s)); // one byte missing

    unsigned char big[300];
    unsigned char* w = big;
    CBinCode::PutShortString(w, QString(300, 'z'));
    // One length byte plus the 255 characters it can announce; the other 45 are dropped.
    EXPECT_EQ(w - big, 256);
    EXPECT_EQ(big[0], 255);

    const QByteArray longText = PutBytes([](unsigned char*& p) { CBinCode::PutLongString(p, "hello"); });
    // The long form has a four-byte little-endian length in front of the text.
    EXPECT_EQ(longText, QByteArray("\x05\x00\x00\x00hello", 9));
    p = U(longText);
    ASSERT_TRUE(CBinCode::GetLongString(p, p + 9, s));
    EXPECT_EQ(s, "hello");
    // These four bytes read as -1 when signed. Such a length must be refused before it is used to
    // compute an end position.
    const QByteArray negative("\xFF\xFF\xFF\xFF", 4);
    p = U(negative);
    EXPECT_FALSE(CBinCode::GetLongString(p, p + 4, s));
}

TEST(BinCode, Digits)
{
    const QByteArray time = PutBytes([](unsigned char*& p) { CBinCode::PutSixDigits(p, "093000"); });
    // Each pair of digits becomes one byte holding its value: 09, 30 and 00 give 09 1E 00. The
    // date below works alike with four pairs, 20 26 12 16.
    EXPECT_EQ(time, QByteArray("\x09\x1E\x00", 3));
    QString s;
    const unsigned char* p = U(time);
    ASSERT_TRUE(CBinCode::GetSixDigits(p, p + 3, s));
    EXPECT_EQ(s, "093000");

    const QByteArray date = PutBytes([](unsigned char*& p) { CBinCode::PutEightDigits(p, "20261216"); });
    EXPECT_EQ(date, QByteArray("\x14\x1A\x0C\x10", 4));
    p = U(date);
    ASSERT_TRUE(CBinCode::GetEightDigits(p, p + 4, s));
    EXPECT_EQ(s, "20261216");

    const QByteArray bad("\x09\x64\x00", 3); // 100 is not two digits
    p = U(bad);
    EXPECT_FALSE(CBinCode::GetSixDigits(p, p + 3, s));
}

TEST(BinaryFrame, RoutingBytes)
{
    // The first routing byte is its own length, counting itself. In the presence byte 0x80 ends
    // the presence bytes, 0x40 announces the object and 0x20 the instrument. IBM with O thus takes
    // 1+1+3+1 = 6 bytes. Instrument E is the default and is not written.
    struct Case {
        QString object;
        char instrument;
        QByteArray routing; // from offset 3 to the body
    } cases[] = {
        {"", 'E', QByteArray("\x02\x80", 2)},
        {"IBM", 'E', QByteArray("\x05\xC0\x49\x42\xCD", 5)},
        {"IBM", 'O', QByteArray("\x06\xE0\x49\x42\xCD\x4F", 6)},
        {"", 'F', QByteArray("\x03\xA0\x46", 3)},
    };
    for (const auto& c : cases) {
        const QByteArray frame = QuoteFrame(c.object, c.instrument);
        ASSERT_FALSE(frame.isEmpty());
        const int headerLen = int(frame.size()) - 1;
        EXPECT_EQ(headerLen, 3 + c.routing.size());
        EXPECT_EQ(frame.mid(3, headerLen - 3), c.routing);
        EXPECT_EQ(frame[0], '2');
        // The length byte does not count the three bytes in front of the routing part. For IBM
        // with E the header is 8 bytes, and with the one-byte body the value is 8+1-3 = 6.
        EXPECT_EQ(uchar(frame[1]), headerLen + 1 - 3);
        EXPECT_EQ(uchar(frame[2]), 13);

        auto back = MakeReceivedMsg(frame);
        ASSERT_TRUE(back);
        EXPECT_EQ(back->m_Object, c.object);
        EXPECT_EQ(back->m_Instrument, c.instrument);
        EXPECT_EQ(back->m_bodyPos, headerLen);
        EXPECT_EQ(back->m_Encoding, '2');
    }
}

// One message taking frame after frame (as a connection reuses its quotes): each frame's object and
// instrument and nothing of the frame before, the object null where the frame has none, and a copy
// of an earlier object kept elsewhere left as it was.
TEST(BinaryFrame, AReusedMessageHoldsOnlyItsLastFramesRouting)
{
    // The order matters: a frame without an object follows one that has it, and AAPL arrives while
    // the copy of XY is held, so writing over shared text would show.
    struct Case {
        QString object;
        char instrument;
    } cases[] = {{"IBM", 'O'}, {"", 'E'}, {"MSFT", 'E'}, {"XY", 'E'}, {"AAPL", 'E'}, {"", 'F'}};
    CBaseMsg reused(0);
    QString kept;
    for (const auto& c : cases) {
        const QByteArray frame = QuoteFrame(c.object, c.instrument);
        ASSERT_FALSE(frame.isEmpty());
        const int headerLen = int(frame.size()) - 1;
        const auto fresh = MakeReceivedMsg(frame);
        ASSERT_TRUE(fresh);
        const QString before = kept;
        ASSERT_TRUE(TakeReceivedFrame(reused, frame));
        EXPECT_EQ(reused.m_Object, c.object);
        // QString treats null and empty as equal when comparing, so nullness needs its own check
        // against a newly made message.
        EXPECT_EQ(reused.m_Object.isNull(), fresh->m_Object.isNull()) << c.object.toStdString();
        EXPECT_EQ(reused.m_bodyPos, headerLen);
        EXPECT_EQ(kept, before);
        if (reused.m_Object.size() == 2) kept = reused.m_Object; // shared from here on
        // Without this, the O of the first frame would remain for the second, because a frame
        // leaves out the instrument E.
        reused.m_Instrument = 'E'; // the base fields go back to a new message's, as the connection does
    }
    // Compared with a literal, since the copy named before shares its data with kept.
    EXPECT_EQ(kept, "XY");
}

// Frames taken from a cut buffer one after another: each written into the message's own buffer
// (zero-terminated) while nothing else holds it, and a copy of an earlier frame held elsewhere left
// as it was.
TEST(BinaryFrame, AReusedMessageWritesItsFramesIntoItsOwnBuffer)
{
    // The longest frame comes first, 10 bytes against 9 for the others, so the later ones fit into
    // the buffer it leaves.
    const QByteArray frames[] = {QuoteFrame("MSFT", 'E'), QuoteFrame("IBM", 'E'), QuoteFrame("XY", 'O')};
    CBaseMsg reused(0);
    ASSERT_TRUE(TakeReceivedFrame(reused, frames[0].constData(), int(frames[0].size())));
    const char* own = reused.FrameBuffer().constData();
    ASSERT_TRUE(TakeReceivedFrame(reused, frames[1].constData(), int(frames[1].size())));
    EXPECT_EQ(reused.FrameBuffer(), frames[1]);
    // The same address shows that the second frame was copied into the existing buffer and no new
    // one was allocated.
    EXPECT_EQ(reused.FrameBuffer().constData(), own);
    EXPECT_EQ(reused.FrameBuffer().constData()[frames[1].size()], '\0');
    EXPECT_EQ(reused.m_Object, "IBM");
    EXPECT_EQ(reused.m_totalLen, frames[1].size());

    // QByteArray copies share their data. From here on the message is no longer the sole holder,
    // and the next frame must not be written over these bytes.
    const QByteArray held = reused.FrameBuffer();
    ASSERT_TRUE(TakeReceivedFrame(reused, frames[2].constData(), int(frames[2].size())));
    EXPECT_EQ(held, frames[1]);
    EXPECT_EQ(reused.FrameBuffer(), frames[2]);
    EXPECT_EQ(reused.m_Object, "XY");
    EXPECT_EQ(reused.m_Instrument, 'O');

    const char* error = nullptr;
    // Two bytes are fewer than the three that precede the routing part, so the header cannot be
    // read. An empty frame fails as well.
    EXPECT_FALSE(TakeReceivedFrame(reused, frames[2].constData(), 2, &error));
    EXPECT_STREQ(error, "Msg header decode error");
    EXPECT_FALSE(TakeReceivedFrame(reused, frames[2].constData(), 0, &error));
}

TEST(BinaryFrame, LengthLimits)
{
    CBaseMsg m(MsgTypes::QuoteMsg);
    unsigned char area[400] = {};
    // The length byte holds the total minus 3: 258 gives 255, the largest value a byte can take,
    // and 259 would need 256.
    EXPECT_TRUE(m.SetBinaryLength(area, 258));
    EXPECT_EQ(area[1], 255);
    EXPECT_FALSE(m.SetBinaryLength(area, 259));
}

TEST(BinaryFrame, MalformedRoutingFails)
{
    // The frames start with 32, the character 2, then the length byte and the type 13 as 0D. R is
    // the fourth byte, the length of the routing part.
    const QByteArray cases[] = {
        QByteArray("\x32\x01\x0D\x09", 4),                 // R runs past the frame
        QByteArray("\x32\x02\x0D\x02\x00", 5),             // presence bytes never end
        QByteArray("\x32\x04\x0D\x04\xC0\x49\x42", 7),     // Object never ends
        QByteArray("\x32\x02\x0D\x02\xA0", 5),             // Instrument missing
    };
    for (const auto& frame : cases) {
        const char* error = nullptr;
        EXPECT_FALSE(MakeReceivedMsg(frame, &error)) << frame.toHex().constData();
        EXPECT_STREQ(error, "Error decoding routing info");
    }
    // an unknown further presence byte is skipped; the body starts at R + 3
    const QByteArray extra("\x32\x04\x0D\x03\x00\x80\x85", 7);
    auto m = MakeReceivedMsg(extra);
    ASSERT_TRUE(m);
    // R is 3, for itself and two presence bytes, so the body begins at 3+3 = 6, where 85 stands.
    EXPECT_EQ(m->m_bodyPos, 6);
}

TEST(ScaledPrice, Table)
{
    // Codes 10 to 19 scale by a power of ten, code minus 10 decimals, so 12.3456 at 14 is 123456.
    // Code 9 drops the fraction, 2.99 giving 2, and codes 0 and 1 multiply by 256 and 64. The
    // other codes listed give 0. The row with 0.29 needs care in rounding: 0.29 * 100 falls just
    // below 29 in floating point and plain truncation would yield 28.
    struct Case {
        int code;
        double price;
        qint32 scaled;
        double back;
    } cases[] = {
        {14, 12.3456, 123456, 12.3456}, {11, 1.1, 11, 1.1},    {12, 0.29, 29, 0.29}, {14, -1.5, -15000, -1.5},
        {10, -3, -3, -3},               {10, 3, 3, 3},         {1, 10.5, 672, 10.5}, {0, 10.5, 2688, 10.5},
        {2, 10.5, 0, 0},                {3, 1, 0, 0},          {4, 7, 0, 0},         {9, 2.99, 2, 2},
        {19, 1.5, 1500000000, 1.5},     {25, 1.0, 0, 0},       {-1, 1.0, 0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(EncodeScaledPrice(c.code, c.price), c.scaled) << c.code << " " << c.price;
        EXPECT_DOUBLE_EQ(DecodeScaledPrice(c.scaled, c.code), c.back) << c.code;
    }
    // At nine decimals 5.0 would be 5000000000, beyond the 32-bit maximum of 2147483647.
    EXPECT_EQ(EncodeScaledPrice(19, 5.0), INT_MIN); // does not fit: carried as the minimum
}

TEST(ScaledPrice, Fit)
{
    int code = 14;
    // The code is lowered until the scaled price fits: 500000 with four decimals is 5000000000,
    // too large, but with three it is 500000000.
    FitPriceScaleCode(code, 500000);
    EXPECT_EQ(code, 13);
    code = 14;
    FitPriceScaleCode(code, 3000000000.0);
    // Lowering stops at code 10, no decimals, even though 3000000000 does not fit there either. A
    // caller cannot take the resulting code as proof that the price fits.
    EXPECT_EQ(code, 10);
    code = 9;
    FitPriceScaleCode(code, 1e12);
    // Codes below 10 are left unchanged, however large the price.
    EXPECT_EQ(code, 9);
    code = 14;
    FitPriceScaleCode(code, 1.0);
    EXPECT_EQ(code, 14);
}
