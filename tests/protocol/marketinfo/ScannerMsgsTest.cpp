// Scanner requests, replies with their hits, and the streamed hit (binary frame).
#include "protocol/MsgTestUtil.h"
#include "protocol/marketinfo/ScannerMsgs.h"
#include "protocol/transport/ReceivedMsg.h"

using namespace MsgTest;

// A field that still has its default is left out of the body, so both requests start out empty.
// EncodeExpecting hands back the frame it checked, which Receive then decodes as the other side
// would.
TEST(ScannerMsgs, Requests)
{
    CScannerRqstMsg r;
    QByteArray out = EncodeExpecting(r, "-SCANNER-", BodyOf, "");
    // Zero is not the default here: the untouched request wrote nothing, while 0 goes out as 19=0~
    // and has to survive the trip.
    r.m_Registering = 0;
    out = EncodeExpecting(r, BodyOf, "19=0~");
    auto back = Receive<CScannerRqstMsg>(out);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->m_Registering, 0);

    CScannerListRqstMsg list;
    out = EncodeExpecting(list, "-SCANNER-", BodyOf, "");
    EXPECT_TRUE(Receive<CScannerListRqstMsg>(out));
}

// No count precedes the names. Tag 668 is repeated once per name, in list order, and a reply
// without names is valid and decodes to an empty list.
TEST(ScannerMsgs, ListReplyCarriesTheNames)
{
    CScannerListRplyMsg reply;
    reply.m_ScannerNames = {QStringLiteral("Gap Up"), QStringLiteral("Volume Spike")};
    const QByteArray out = EncodeExpecting(reply, "-SCANNER-", BodyOf, "668=Gap Up~668=Volume Spike~");
    auto back = Receive<CScannerListRplyMsg>(out);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->m_ScannerNames, reply.m_ScannerNames);
    CScannerListRplyMsg none;
    auto empty = Receive<CScannerListRplyMsg>(EncodeOf(none));
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->m_ScannerNames.isEmpty());
}

// Byte 0 is the record's own length, itself included. Bytes 2 to 5 hold the presence mask, low
// byte first, so 08 02 00 00 reads as 0x208. Changing a default or the layout shows up here first.
TEST(ScannerMsgs, DefaultRecordIs12Bytes)
{
    CScannerItem hit;
    QByteArray rec;
    ASSERT_TRUE(hit.Encode(rec));
    EXPECT_EQ(rec, Bytes({12, 4, 0x08, 0x02, 0, 0, 1, 0, 0, 0, 0, 0}));

    // The length has to fit in one byte, and 200 + 100 characters cannot. Encode then returns
    // false and leaves the buffer at the 12 bytes of the earlier record, so a caller must check
    // the result and not the size.
    hit.m_Symbol = QString(200, 'S');
    hit.m_Time = QString(100, 'T'); // the record would pass 255 bytes
    EXPECT_FALSE(hit.Encode(rec));
    EXPECT_EQ(rec.size(), 12);
}

// A price is carried only when its bit in m_HitFlags is set, whatever the member holds. A receiver
// therefore sees 0.0 for a price without its flag.
TEST(ScannerMsgs, RecordPriceTravelsInTenThousandths)
{
    CScannerItem hit;
    hit.m_HitFlags = CScannerItem::NewHigh;
    hit.m_HighPrice = 12.3456;
    hit.m_LowPrice = 9; // its flag is clear: not carried
    QByteArray rec;
    ASSERT_TRUE(hit.Encode(rec));
    // 12.3456 * 10000 = 123456 = 0x0001E240, stored low byte first at offset 8.
    EXPECT_EQ(rec.mid(8, 4), Bytes({0x40, 0xE2, 0x01, 0x00})); // 123456
    CScannerItem back;
    quint32 presence = 0;
    const auto* p = reinterpret_cast<const unsigned char*>(rec.constData());
    EXPECT_EQ(back.Decode(p, p + rec.size(), &presence), rec.size());
    // The default record's 0x208 plus 0x10 for the one price that was carried.
    EXPECT_EQ(presence, 0x218u);
    EXPECT_DOUBLE_EQ(back.m_HighPrice, 12.3456);
    EXPECT_EQ(back.m_LowPrice, 0.0);
}

TEST(ScannerMsgs, ReplyRoundTrip)
{
    CScannerRplyMsg empty;
    auto emptyBack = ReceiveAs<CScannerRplyMsg>(EncodeOf(empty));
    ASSERT_TRUE(emptyBack);
    EXPECT_TRUE(emptyBack->m_Entries.empty());
    // With compression off the body can be compared as text. The count is written even when it is
    // zero.
    empty.m_Compressed = false;
    EXPECT_EQ(BodyOf(EncodeOf(empty)), QByteArray("25=0~"));

    CScannerRplyMsg reply;
    for (int i = 0; i < 3; ++i) {
        auto hit = std::make_unique<CScannerItem>();
        hit->m_Symbol = QString("SYM%1").arg(i);
        // The flags become 1, 2 and 4, one bit per hit, while three price members are filled in
        // each. The last hit has flag 4, so its 52 week high of 12 arrives and its high price
        // comes back as 0.
        hit->m_HitFlags = quint8(1 << i);
        hit->m_HighPrice = hit->m_LowPrice = hit->m_52WeekHigh = 10 + i;
        hit->m_Time = "101500";
        hit->m_LastSize = 100 * i;
        hit->m_QuoteService = 5;
        hit->m_HitInstrument = 'F';
        reply.m_Entries.push_back(std::move(hit));
    }
    auto back = ReceiveAs<CScannerRplyMsg>(EncodeOf(reply));
    ASSERT_TRUE(back);
    ASSERT_EQ(back->m_Entries.size(), 3u);
    const CScannerItem& h = *back->m_Entries[2];
    EXPECT_EQ(h.m_Symbol, "SYM2");
    EXPECT_EQ(h.m_HitFlags, 4);
    EXPECT_EQ(h.m_HighPrice, 0.0);
    EXPECT_EQ(h.m_52WeekHigh, 12.0);
    EXPECT_EQ(h.m_Time, "101500");
    EXPECT_EQ(h.m_LastSize, 200);
    EXPECT_EQ(h.m_QuoteService, 5);
    EXPECT_EQ(h.m_HitInstrument, 'F');
}

TEST(ScannerMsgs, StreamedHitRoundTrip)
{
    CScannerMsg m;
    m.m_Symbol = "IBM";
    m.m_HitFlags = CScannerMsg::New52WeekLow | CScannerMsg::NewHigh;
    m.m_HighPrice = 150.25;
    m.m_52WeekLow = 80.5;
    m.m_Time = "093015";
    m.m_LastSize = 300;
    QByteArray frame;
    const int n = m.EncodeBinary(frame);
    ASSERT_GT(n, 0);
    EXPECT_EQ(n, frame.size());
    EXPECT_EQ(frame[0], '2');
    // Three bytes lead the frame: '2', the length and the type. The length leaves those three out,
    // which is why 3 is subtracted.
    EXPECT_EQ(quint8(frame[1]), frame.size() - 3);
    EXPECT_EQ(quint8(frame[2]), MsgTypes::ScannerMsg);

    auto back = ReceiveAs<CScannerMsg>(frame);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->m_Object, "-SCANNER-");
    EXPECT_EQ(back->m_Symbol, "IBM");
    // The sender never set a quote service; 127 is the default and travels like a set value.
    EXPECT_EQ(back->m_QuoteService, 127);
    EXPECT_EQ(back->m_HitFlags, m.m_HitFlags);
    EXPECT_DOUBLE_EQ(back->m_HighPrice, 150.25);
    EXPECT_DOUBLE_EQ(back->m_52WeekLow, 80.5);
    EXPECT_EQ(back->m_LowPrice, 0.0);
    EXPECT_EQ(back->m_Time, "093015");
    EXPECT_EQ(back->m_LastSize, 300);

    // No flags: no price, but the quote service and the flags are there.
    CScannerMsg bare;
    ASSERT_GT(bare.EncodeBinary(frame), 0);
    // The byte at index 3 gives the distance from there to the hit's own fields, so they start at
    // that value plus 3. The comparison runs to the end of the frame, so a stray price would make
    // it fail.
    const int body = quint8(frame[3]) + 3;
    EXPECT_EQ(frame.mid(body), Bytes({0x28, 0x90, 127, 1, 0, 0x80}));
}

// 130 + 130 characters exceed what the one-byte length can express. The frame starts as "x" to
// show that a failed EncodeBinary empties the buffer, unlike the record's Encode, which leaves it
// alone. Encode reports the same failure as false.
TEST(ScannerMsgs, StreamedHitTooLongIsNotEncoded)
{
    CScannerMsg m;
    m.m_Symbol = QString(130, 'S');
    m.m_Time = QString(130, 'T');
    QByteArray frame = "x";
    EXPECT_EQ(m.EncodeBinary(frame), 0);
    EXPECT_TRUE(frame.isEmpty());
    EXPECT_FALSE(m.Encode(frame));
}

// Both good encodings are made first, and several cases are damaged copies of them. That way the
// damage is the one reason for the failure.
TEST(ScannerMsgs, MalformedInputFails)
{
    CScannerItem hit;
    hit.m_Symbol = "IBM";
    QByteArray rec;
    ASSERT_TRUE(hit.Encode(rec));
    CScannerMsg m;
    m.m_Symbol = "IBM";
    m.m_Time = "093015";
    QByteArray streamed;
    ASSERT_GT(m.EncodeBinary(streamed), 0);

    const struct {
        const char* name;
        QByteArray frame;
    } cases[] = {
        {"count above the records", TextFrame(MsgTypes::ScannerRplyMsg, "25=2~" + rec)},
        {"negative count", TextFrame(MsgTypes::ScannerRplyMsg, "25=-1~")},
        {"record past the body", TextFrame(MsgTypes::ScannerRplyMsg, "25=1~" + rec.left(rec.size() - 1))},
        {"record length zero", TextFrame(MsgTypes::ScannerRplyMsg, "25=1~" + Bytes({0, 4, 0, 0, 0, 0}))},
        {"presence past the record", TextFrame(MsgTypes::ScannerRplyMsg, "25=1~" + Bytes({3, 4, 0}))},
        {"malformed field before the list", TextFrame(MsgTypes::ScannerRplyMsg, "x=1~25=0~")},
        {"streamed hit cut short",
         [&] {
             QByteArray f = streamed.left(streamed.size() - 2);
             // The length byte is set to match the shortened frame. Otherwise the frame itself
             // would be inconsistent and the test would not reach the decoding of the hit's
             // fields.
             f[1] = char(f.size() - 3);
             return f;
         }()},
    };
    for (const auto& c : cases) {
        auto base = MakeReceivedMsg(c.frame);
        // The frame must be accepted at this stage; the error has to come from decoding the body
        // by its type.
        ASSERT_TRUE(base) << c.name;
        // Starts as true, so the check below passes only if the call clears it.
        bool ok = true;
        CreateMessageOfType(*base, &ok);
        EXPECT_FALSE(ok) << c.name;
    }
}
