// Book request, reply with its entry records, and book updates in both frames.
#include <gtest/gtest.h>

#include "platform/WireFormat.h"
#include "protocol/MsgTestUtil.h"
#include "protocol/marketdata/BookMsgs.h"

using namespace MsgTest;

namespace {

// Encodes book requests, replies and updates, compares chosen bytes with the expected layout, and
// decodes the frames to compare the members. Replies carry a counted list of binary records, which
// is also tested record by record through CBookItem. Updates travel in a text frame or a binary
// one, and the binary form can leave symbol, origin and display type to the object key. Malformed
// input is made by putting a new body behind an encoded frame's header and routing part, or by
// cutting a frame short. Encoding sets m_bodyPos, so a message must be encoded before that
// position is used.
QByteArray WithBody(const QByteArray& frame, int bodyPos, const QByteArray& body)
{
    QByteArray f = frame.left(bodyPos) + body;
    // Rewrites the six length digits at offsets 2 to 7 for the new body, not counting the 16
    // header bytes. With the old length the frame could be refused at its header, before the body
    // under test is looked at.
    f.replace(2, 6, QByteArray::number(f.size() - 16).rightJustified(6, '0'));
    return f;
}

} // namespace

TEST(BookRqst, BodyAndRoundTrip)
{
    // A registering value of 2 writes no field 19, and a frame without that field reads back as 2.
    // The values 0 and 1 are both written, so zero does not mean absent here.
    const struct {
        int registering;
        const char* body;
    } cases[] = {{2, "84=NSDQ~29=IBM~52=1~"}, {0, "84=NSDQ~29=IBM~52=1~19=0~"}, {1, "84=NSDQ~29=IBM~52=1~19=1~"}};
    for (const auto& c : cases) {
        CBookRqstMsg r;
        r.m_Origin = "NSDQ";
        r.m_Sym = "IBM";
        r.m_SnapQuote = true;
        r.m_Registering = c.registering;
        const QByteArray out = EncodeOf(r);
        EXPECT_EQ(out.mid(r.m_bodyPos), c.body);
        auto back = ReceiveAs<CBookRqstMsg>(out);
        ASSERT_TRUE(back);
        EXPECT_EQ(back->m_Origin, "NSDQ");
        EXPECT_EQ(back->m_Sym, "IBM");
        EXPECT_TRUE(back->m_SnapQuote);
        EXPECT_EQ(back->m_Registering, c.registering);
    }
    CBookRqstMsg d;
    d.m_DisplayType = 4;
    auto back = ReceiveAs<CBookRqstMsg>(EncodeOf(d));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->m_DisplayType, 4);
    EXPECT_FALSE(back->m_SnapQuote);
}

// ---------------------------------------------------------------- entries and replies

TEST(BookItem, SideOnlyEntryIsFiveBytes)
{
    CBookItem e;
    e.m_Side = 'B';
    QByteArray out;
    e.Encode(out, 14);
    // A record is its own length, the number of mask bytes, the mask, then the values whose bits
    // are set. Here that is 5, 2, the mask bytes 1 and 0, and the side for bit 0.
    EXPECT_EQ(out, Bytes({5, 2, 1, 0, 'B'}));
    CBookItem back;
    const auto* p = reinterpret_cast<const unsigned char*>(out.constData());
    EXPECT_EQ(back.Decode(p, p + out.size(), 14), 5);
    EXPECT_EQ(back.m_Side, 'B');
    // An order id of -1 stands for none: it takes no bytes in the record and is what the decoded
    // entry reports.
    EXPECT_EQ(back.m_OrderId, -1);
}

TEST(BookItem, LongTextsAreCutToFitTheRecord)
{
    CBookItem e;
    e.m_Side = 'S';
    e.m_Qty = 100;
    e.m_Price = 1.25;
    e.m_Time = "120000";
    e.m_OrderId = 7;
    e.m_MarketMakerId = QString(200, 'M');
    e.m_EntryText = QString(200, 'E');
    QByteArray out;
    e.Encode(out, 14);
    // The length of a record is a single byte, so 255 is its largest size, and two texts of 200
    // characters cannot both fit.
    ASSERT_EQ(out.size(), 255);
    EXPECT_EQ(quint8(out[0]), 255);
    CBookItem back;
    const auto* p = reinterpret_cast<const unsigned char*>(out.constData());
    ASSERT_EQ(back.Decode(p, p + out.size(), 14), 255);
    EXPECT_EQ(back.m_MarketMakerId, e.m_MarketMakerId); // the maker is kept whole
    // The entry text gives up the bytes and comes back as a leading part of the original. The
    // order id still has its place in the record, so room for it has to be kept when the text is
    // cut.
    EXPECT_TRUE(e.m_EntryText.startsWith(back.m_EntryText));
    EXPECT_EQ(back.m_OrderId, 7);
}

TEST(BookRply, PricesEntriesAndRoundTrip)
{
    CBookRplyMsg r;
    r.m_Origin = "ARB";
    r.m_Sym = "IBM";
    r.m_DisplayType = 1;
    r.m_Underlying = "U";
    // The entries mix present and absent values. The second has no order id (-1) while the third
    // has id 0, and the two must stay distinct after the round trip.
    const struct {
        char side;
        int qty;
        double price;
        const char* time;
        const char* mm;
        const char* text;
        int orderId;
    } entries[] = {
        {'B', 100, 12.5, "093000", "NSDQ", "", 5}, {'S', 200, 12.75, "", "", "txt", -1}, {'B', 0, 0, "", "", "", 0}};
    for (const auto& e : entries) {
        CBookItem& item = r.AddItem();
        item.m_Side = e.side;
        item.m_Qty = e.qty;
        item.m_Price = e.price;
        item.m_Time = e.time;
        item.m_MarketMakerId = e.mm;
        item.m_EntryText = e.text;
        item.m_OrderId = e.orderId;
    }
    // Compression is switched off so that the body can be compared byte by byte; the loop further
    // down covers both settings.
    r.m_Compressed = false;
    const QByteArray plain = EncodeOf(r);
    const QByteArray body = plain.mid(r.m_bodyPos);
    // Text fields come first, and 25 gives the number of binary records that follow directly
    // behind its separator.
    EXPECT_TRUE(body.startsWith("261=127~84=ARB~29=IBM~269=1~473=U~25=3~")) << body.constData();
    EXPECT_FALSE(body.contains("253="));
    // the first entry's price: 125000 at code 14, least significant byte first
    EXPECT_TRUE(body.contains(Bytes({0x48, 0xE8, 0x01, 0x00})));

    for (bool compressed : {false, true}) {
        r.m_Compressed = compressed;
        auto back = ReceiveAs<CBookRplyMsg>(EncodeOf(r));
        ASSERT_TRUE(back);
        EXPECT_EQ(back->m_Compressed, compressed);
        EXPECT_EQ(back->m_Origin, "ARB");
        EXPECT_EQ(back->m_Underlying, "U");
        EXPECT_EQ(back->m_PriceDisplay, 14);
        // Asserted before the walk because i indexes the three expected entries.
        ASSERT_EQ(back->ItemCount(), 3);
        int i = 0;
        // GetNextItem takes no position, so the walk has to begin with GetFirstItem. Entries come
        // back in the order they were added.
        for (CBookItem* b = back->GetFirstItem(); b; b = back->GetNextItem(), ++i) {
            EXPECT_EQ(b->m_Side, entries[i].side);
            EXPECT_EQ(b->m_Qty, entries[i].qty);
            EXPECT_DOUBLE_EQ(b->m_Price, entries[i].price);
            EXPECT_EQ(b->m_Time, entries[i].time);
            EXPECT_EQ(b->m_MarketMakerId, entries[i].mm);
            EXPECT_EQ(b->m_EntryText, entries[i].text);
            EXPECT_EQ(b->m_OrderId, entries[i].orderId);
        }
    }
}

TEST(BookRply, LargePricesLowerTheScale)
{
    CBookRplyMsg r;
    // At code 14 a price is multiplied by 10000, as 12.5 became 125000. This one would be
    // 3,000,005,000, above the signed 32-bit maximum of 2,147,483,647, so the reply drops to code
    // 13.
    r.AddItem().m_Price = 300000.5;
    r.AddItem().m_Price = 1.25;
    auto back = ReceiveAs<CBookRplyMsg>(EncodeOf(r));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->m_PriceDisplay, 13);
    EXPECT_DOUBLE_EQ(back->GetFirstItem()->m_Price, 300000.5);
    // One code serves the whole reply, so the small price is sent at the lower scale too and must
    // still come back exactly.
    EXPECT_DOUBLE_EQ(back->GetNextItem()->m_Price, 1.25);

    CBookUpdateMsg u;
    u.m_Object = "BRK.A@NYB-0";
    u.m_Price = 300000.5;
    // An update lowers its scale in the same way, in the text frame as well as in the binary one.
    for (const QByteArray& f : {EncodeOf(u), BinaryFrameOf(u)}) {
        auto b = ReceiveAs<CBookUpdateMsg>(f);
        ASSERT_TRUE(b);
        EXPECT_EQ(b->m_PriceDisplay, 13);
        EXPECT_DOUBLE_EQ(b->m_Price, 300000.5);
    }
}

TEST(BookRply, SnapUpdateTypeAndUnknownEntryBits)
{
    // two records whose masks carry bits above 6 with their bytes: read by their lengths
    const QByteArray recs =
        Bytes({9, 2, 0x81, 0x00, 'S', 0xEE, 0xEE, 0xEE, 0xEE}) + Bytes({6, 3, 0x01, 0x00, 0x77, 'B'});
    CBookRplyMsg r;
    r.m_Compressed = false;
    const QByteArray out = EncodeOf(r);
    // The first record has bit 7 set besides the side, with four bytes for it: 2 + 2 + 1 + 4 = 9.
    // The second has a third mask byte: 2 + 3 + 1 = 6. Finding the second side depends on stepping
    // over the first record by its length byte, not by the values understood.
    QByteArray f = WithBody(out, r.m_bodyPos, "261=5~25=2~" + recs);
    f.replace(12, 4, "0184");
    auto back = ReceiveAs<CBookRplyMsg>(f);
    ASSERT_TRUE(back);
    // The reply class also reads this second message type, and GetType tells the two apart.
    EXPECT_EQ(back->GetType(), MsgTypes::BookSnapUpdateMsg);
    EXPECT_EQ(back->m_QuoteEntitlement0, 5);
    ASSERT_EQ(back->ItemCount(), 2);
    EXPECT_EQ(back->GetFirstItem()->m_Side, 'S');
    EXPECT_EQ(back->GetNextItem()->m_Side, 'B');
}

TEST(BookRply, MalformedListsFail)
{
    CBookRplyMsg r;
    r.m_Compressed = false;
    const QByteArray out = EncodeOf(r);
    // The well-formed record from which the cases below depart, one byte or count at a time.
    const QByteArray rec = Bytes({5, 2, 1, 0, 'B'});
    const struct {
        QByteArray body;
        bool ok;
    } cases[] = {
        {"25=1~" + rec, true},
        {"25=2~" + rec, false},                       // count beyond the records
        {"25=99999~" + rec, false},                   // count beyond the bytes
        {"25=1~" + Bytes({9, 2, 1, 0, 'B'}), false},  // length beyond the body
        {"25=1~" + Bytes({0, 2, 1, 0, 'B'}), false},  // zero length
        {"25=1~" + Bytes({5, 2, 0x02, 0, 1}), false}, // quantity beyond the record
        {"25=1~" + Bytes({5, 9, 1, 0, 'B'}), false},  // mask beyond the record
        {"25=1~" + Bytes({5, 2, 0x10, 0, 9}), false}, // text beyond the record
    };
    for (const auto& c : cases) {
        // Starts as the opposite of the expected result, so a flag that Receive leaves unset fails
        // the check.
        bool ok = !c.ok;
        // A message is returned even when its list is malformed; the failure is reported through
        // ok alone.
        ASSERT_TRUE(Receive(WithBody(out, r.m_bodyPos, c.body), &ok));
        EXPECT_EQ(ok, c.ok) << c.body.toHex().constData();
    }
}

// ---------------------------------------------------------------- updates

TEST(BookUpdate, KeyAndTextFrameBody)
{
    CBookUpdateMsg u;
    u.m_Sym = "IBM";
    u.m_Origin = "ARB";
    // With m_Object empty, encoding builds the key from symbol, origin and display type, giving
    // "IBM@ARB-0". The body starts with the number of mask bytes, 2; 0x84 and 0x02 set bits 2, 7
    // and 9. Texts carry a length byte in front, and the entitlement is a single byte.
    const QByteArray out = EncodeOf(u);
    EXPECT_EQ(u.m_Object, "IBM@ARB-0");
    EXPECT_TRUE(out.contains("273=1~"));
    // mask: Sym, Origin and the entitlement (always, even at 127)
    EXPECT_EQ(out.mid(u.m_bodyPos), Bytes({2, 0x84, 0x02, 3, 'I', 'B', 'M', 3, 'A', 'R', 'B', 127}));
    auto back = ReceiveAs<CBookUpdateMsg>(out);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->m_Action, 0); // nothing is defaulted in a text frame
    EXPECT_EQ(back->m_Side, 0);
    EXPECT_EQ(back->m_Sym, "IBM");
    EXPECT_EQ(back->m_QuoteEntitlement0, 127);
}

TEST(BookUpdate, TextFrameRoundTrip)
{
    CBookUpdateMsg u;
    u.m_Action = 'A';
    u.m_Sym = "IBM";
    u.m_Side = 'S';
    u.m_Qty = 300;
    u.m_Price = 101.5;
    u.m_Time = "101500";
    u.m_Origin = "NSDQ";
    u.m_PriceDisplay = 12;
    u.m_DisplayType = 4;
    u.m_QuoteEntitlement0 = 3;
    u.m_EntryText = "entry";
    auto back = ReceiveAs<CBookUpdateMsg>(EncodeOf(u));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->m_Action, 'A');
    EXPECT_EQ(back->m_Sym, "IBM");
    EXPECT_EQ(back->m_Side, 'S');
    EXPECT_EQ(back->m_Qty, 300);
    EXPECT_DOUBLE_EQ(back->m_Price, 101.5);
    EXPECT_EQ(back->m_Time, "101500");
    EXPECT_EQ(back->m_Origin, "NSDQ");
    EXPECT_EQ(back->m_PriceDisplay, 12);
    EXPECT_EQ(back->m_DisplayType, 4);
    EXPECT_EQ(back->m_QuoteEntitlement0, 3);
    EXPECT_EQ(back->m_EntryText, "entry");
    // The key was not set above; it is put together from the symbol, the origin and display type
    // 4.
    EXPECT_EQ(back->m_Object, "IBM@NSDQ-4");
}

TEST(BookUpdate, BinaryFrameTakesTheKeyApart)
{
    CBookUpdateMsg u;
    // The '-' in the symbol stands before the '@' and must not be taken for the one that
    // introduces the display type.
    u.m_Object = "BRK-B@ARB-0";
    u.m_Action = 'C';
    u.m_Side = 'B';
    u.m_Qty = 500;
    u.m_Price = 412.25;
    // Zero is a real order id, so it gets a bit in the map; -1 would leave it out.
    u.m_OrderId = 0;
    const QByteArray frame = BinaryFrameOf(u);
    ASSERT_FALSE(frame.isEmpty());
    // The byte at offset 3 gives the distance from itself to the body, hence the 3 added to it.
    // The cast to quint8 keeps a large distance from turning negative.
    const int body = 3 + quint8(frame[3]);
    EXPECT_EQ(quint8(frame[body]), 0x06);     // Qty, Price
    // Unlike the text frame's body, this map has no count in front: 0x80 marks its last byte and
    // 0x04 is the order id. Action 'C' and side 'B' have no bit here, yet they are expected back
    // after decoding.
    EXPECT_EQ(quint8(frame[body + 1]), 0x84); // OrderId, end of map
    auto back = ReceiveAs<CBookUpdateMsg>(frame);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->m_Sym, "BRK-B");
    EXPECT_EQ(back->m_Origin, "ARB");
    EXPECT_EQ(back->m_DisplayType, 0);
    EXPECT_EQ(back->m_Action, 'C');
    EXPECT_EQ(back->m_Side, 'B');
    EXPECT_EQ(back->m_Qty, 500);
    EXPECT_DOUBLE_EQ(back->m_Price, 412.25);
    EXPECT_EQ(back->m_OrderId, 0);
    // Decoding followed by encoding gives the same bytes, so the parts taken from the key are not
    // written a second time as fields.
    EXPECT_EQ(BinaryFrameOf(*back), frame);

    CBookUpdateMsg keyed;
    // The last '-' splits off the display type, so the origin keeps its own: "AB-C" and 5. Action
    // 'D' and side 'S' differ from the first update's values and must survive as well.
    keyed.m_Object = "IBM@AB-C-5";
    keyed.m_Action = 'D';
    keyed.m_Side = 'S';
    keyed.m_Time = "093000";
    keyed.m_QuoteEntitlement0 = 4;
    keyed.m_EntryText = "t";
    const QByteArray f2 = BinaryFrameOf(keyed);
    auto b2 = ReceiveAs<CBookUpdateMsg>(f2);
    ASSERT_TRUE(b2);
    EXPECT_EQ(b2->m_Sym, "IBM");
    EXPECT_EQ(b2->m_Origin, "AB-C");
    EXPECT_EQ(b2->m_DisplayType, 5);
    EXPECT_EQ(b2->m_Action, 'D');
    EXPECT_EQ(b2->m_Side, 'S');
    EXPECT_EQ(b2->m_Time, "093000");
    EXPECT_EQ(b2->m_QuoteEntitlement0, 4);
    EXPECT_EQ(b2->m_EntryText, "t");
}

// The parts a binary frame's key gives: symbols and origins short and long, and the
// display type read as any number field of the wire is.
TEST(BookUpdate, KeyPartsOfEveryForm)
{
    const struct {
        const char* key;
        const char* sym;
        const char* origin;
        const char* number; // the text after the last '-' after the '@'; null without one
    } cases[] = {
        {"IBM@NSDQ-12", "IBM", "NSDQ", "12"},
        {"IBM@-3", "IBM", "", "3"},
        {"IBM@NSDQ", "IBM", "NSDQ", nullptr},
        {"@ARCA-1", "", "ARCA", "1"},
        {"ABCDEFGHIJKLMNOPQRSTU@ORIGINOFTWENTYCHARS-2", "ABCDEFGHIJKLMNOPQRSTU", "ORIGINOFTWENTYCHARS", "2"},
        {"IBM@NSDQ-", "IBM", "NSDQ", ""},
        {"IBM@NSDQ--7", "IBM", "NSDQ-", "7"},
        {"IBM@NSDQ-x9", "IBM", "NSDQ", "x9"},
        {"IBM@NSDQ-99999999999", "IBM", "NSDQ", "99999999999"},
        {"IBM@NSDQ-123456789012345678901234567890123456789", "IBM", "NSDQ", "123456789012345678901234567890123456789"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        CBookUpdateMsg u;
        u.m_Object = QString::fromUtf8(c.key);
        u.m_Side = 'B';
        u.m_Qty = 100;
        auto back = ReceiveAs<CBookUpdateMsg>(BinaryFrameOf(u));
        ASSERT_TRUE(back);
        EXPECT_EQ(back->m_Object, QString::fromUtf8(c.key));
        EXPECT_EQ(back->m_Sym, QString::fromUtf8(c.sym));
        EXPECT_EQ(back->m_Origin, QString::fromUtf8(c.origin));
        // The expected number comes from Wire::ToInt, so "x9", an empty text or too many digits
        // follow the wire's rule for numbers instead of constants repeated here. A key with no '-'
        // behind the '@' gives 0.
        EXPECT_EQ(back->m_DisplayType, c.number ? Wire::ToInt(QString::fromUtf8(c.number)) : 0);
    }
}

TEST(BookUpdate, SymbolInTheFrameWhenTheKeyDoesNotCarryIt)
{
    CBookUpdateMsg u;
    u.m_Object = "-BOOKS-";
    // This key has no '@' and cannot be taken apart. Clearing the flag before encoding makes the
    // symbol, origin and display type travel as values of their own.
    u.m_KeyCarriesSymbol = false;
    u.m_Sym = "IBM";
    u.m_Origin = "NYB";
    u.m_DisplayType = 5;
    u.m_Action = 'C';
    u.m_Side = 'B';
    auto back = ReceiveAs<CBookUpdateMsg>(BinaryFrameOf(u));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->m_Sym, "IBM");
    EXPECT_EQ(back->m_Origin, "NYB");
    EXPECT_EQ(back->m_DisplayType, 5);
}

TEST(BookUpdate, OversizedAndTruncatedFrames)
{
    CBookUpdateMsg big;
    big.m_Object = "IBM@ARB-0";
    big.m_EntryText = QString(250, 'x');
    unsigned char area[Frame::BinaryHeaderLen + Frame::MaxBinaryBodyLen];
    // An update that does not fit the binary frame gives 0 and is not shortened, unlike the entry
    // text of a book record. A caller must check for 0 before using the area.
    EXPECT_EQ(big.EncodeBinary(area), 0);

    CBookUpdateMsg u;
    u.m_Object = "IBM@ARB-0";
    // 70000 is more than 16 bits can hold, so the quantity takes a wider form, and the cuts below
    // also fall inside it.
    u.m_Qty = 70000;
    u.m_Price = 3.5;
    u.m_Time = "101010";
    u.m_EntryText = "abc";
    u.m_OrderId = 12345;
    const QByteArray frame = BinaryFrameOf(u);
    // A failed ASSERT inside the helper leaves only the helper; this wrapper makes it end the test
    // too.
    ASSERT_NO_FATAL_FAILURE(ExpectEveryBinaryCutFails(frame));
    const QByteArray text = EncodeOf(u);
    // The cuts are made relative to the body, whose position was set by the EncodeOf call just
    // above.
    ASSERT_NO_FATAL_FAILURE(ExpectEveryTextCutFails(text, u.m_bodyPos));
}
