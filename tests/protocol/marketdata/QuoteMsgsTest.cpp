// Streaming quotes, quote feed status, quote request and reply.
#include <gtest/gtest.h>

#include <zlib.h>

#include <cmath>
#include <cstring>

#include "protocol/MsgTestUtil.h"
#include "protocol/framework/BinCode.h"
#include "protocol/marketdata/QuoteMsgs.h"
#include "protocol/transport/ReceivedMsg.h"

using namespace MsgTest;

namespace {

QByteArray FrameOfMsg(CQuoteMsg& m)
{
    const QByteArray frame = BinaryFrameOf(m);
    EXPECT_FALSE(frame.isEmpty());
    return frame;
}

// The symbol IBM.X and exchange P differ from those in the key IBM@N, and market B and level 3
// differ from the S and 1 that the key would give, so a receiver cannot get them right unless they
// travel in the frame. ValidFlags[0] becomes 0xBF, without the extended-hours bit 0x40.
void FillFull(CQuoteMsg& m)
{
    m.m_Object = "IBM@N";
    m.m_QuoteService = 9;
    m.m_Market = 'B';
    m.m_Symbol = "IBM.X";
    m.m_Exch = 'P';
    m.m_LastExch = 'Q';
    m.m_ValidFlags[0] = 0xFF & ~0x40;
    m.m_ValidFlags[1] = 0x1F;
    m.m_LastPrice = 101.25;
    m.m_LastSize = 300;
    m.m_LastTick = 'D';
    m.m_Bbo = 'B';
    m.m_BidExch = 'Z';
    m.m_BidPrice = 101.2;
    m.m_BidSize = 5;
    m.m_BidTick = 'U';
    m.m_AskExch = 'K';
    m.m_AskPrice = 101.3;
    m.m_AskSize = 70000;
    m.m_AskTick = '*';
    m.m_MarketMakerId = "ARCA";
    m.m_HighPrice = 102;
    m.m_LowPrice = 99.5;
    m.m_OpenPrice = 100;
    m.m_CumVolume = 123456;
    m.m_TradeCondition = '5';
    m.m_QuoteCondition = -3;
    m.m_UpdateTime = "153059";
    m.m_PriceScale = 12;
    m.m_CountryCode = "CA";
    m.m_Level = 3;
    m.m_Aux1 = 17;
    m.m_AuxValue1 = 1.5;
    m.m_AuxValue2 = 2.5;
    m.m_AuxValue3 = 3.5;
    m.m_ExtLastSize = 12;
    m.m_TradedValue = 98765.25;
    m.m_OpenInterest = 44;
    m.m_AuxText1 = "aux";
    m.m_Aux13 = -5;
    m.m_AltMarketMakerId = "ALT";
    m.m_BidBrokerCode = "B1";
    m.m_AuxText6 = "six";
    m.m_AskBrokerCode = "A1";
    m.m_AuxText7 = "seven";
    m.m_ShortRestriction = 2;
    m.m_AuctionPrice = 101.1;
    m.m_AuctionState = 1;
}

// Values that both quote forms carry.
void ExpectSameCommon(const CQuoteMsg& a, const CQuoteMsg& b)
{
    // Aux13, AltMarketMakerId and ShortRestriction are left out because the text form does not
    // carry them; the binary round trip checks them itself. Adding one of them here would make the
    // text round trip fail.
    EXPECT_EQ(a.m_QuoteService, b.m_QuoteService);
    EXPECT_EQ(a.m_Market, b.m_Market);
    EXPECT_EQ(a.m_Symbol, b.m_Symbol);
    EXPECT_EQ(a.m_Exch, b.m_Exch);
    EXPECT_EQ(a.m_LastExch, b.m_LastExch);
    EXPECT_DOUBLE_EQ(a.m_LastPrice, b.m_LastPrice);
    EXPECT_EQ(a.m_LastSize, b.m_LastSize);
    EXPECT_EQ(a.m_LastTick, b.m_LastTick);
    EXPECT_EQ(a.m_Bbo, b.m_Bbo);
    EXPECT_EQ(a.m_BidExch, b.m_BidExch);
    EXPECT_DOUBLE_EQ(a.m_BidPrice, b.m_BidPrice);
    EXPECT_EQ(a.m_BidSize, b.m_BidSize);
    EXPECT_EQ(a.m_BidTick, b.m_BidTick);
    EXPECT_EQ(a.m_AskExch, b.m_AskExch);
    EXPECT_DOUBLE_EQ(a.m_AskPrice, b.m_AskPrice);
    EXPECT_EQ(a.m_AskSize, b.m_AskSize);
    EXPECT_EQ(a.m_AskTick, b.m_AskTick);
    EXPECT_EQ(a.m_MarketMakerId, b.m_MarketMakerId);
    EXPECT_DOUBLE_EQ(a.m_HighPrice, b.m_HighPrice);
    EXPECT_DOUBLE_EQ(a.m_LowPrice, b.m_LowPrice);
    EXPECT_DOUBLE_EQ(a.m_OpenPrice, b.m_OpenPrice);
    EXPECT_EQ(a.m_CumVolume, b.m_CumVolume);
    EXPECT_EQ(a.m_TradeCondition, b.m_TradeCondition);
    EXPECT_EQ(a.m_UpdateTime, b.m_UpdateTime);
    EXPECT_EQ(a.m_PriceScale, b.m_PriceScale);
    EXPECT_EQ(a.m_CountryCode, b.m_CountryCode);
    EXPECT_EQ(a.m_Level, b.m_Level);
    EXPECT_EQ(a.m_Aux1, b.m_Aux1);
    EXPECT_DOUBLE_EQ(a.m_AuxValue1, b.m_AuxValue1);
    EXPECT_DOUBLE_EQ(a.m_AuxValue2, b.m_AuxValue2);
    EXPECT_DOUBLE_EQ(a.m_AuxValue3, b.m_AuxValue3);
    EXPECT_EQ(a.m_ValidFlags[0], b.m_ValidFlags[0]);
    EXPECT_EQ(a.m_ValidFlags[1], b.m_ValidFlags[1]);
    EXPECT_EQ(a.m_ExtLastSize, b.m_ExtLastSize);
    EXPECT_DOUBLE_EQ(a.m_TradedValue, b.m_TradedValue);
    EXPECT_EQ(a.m_OpenInterest, b.m_OpenInterest);
    EXPECT_EQ(a.m_AuxText1, b.m_AuxText1);
}

} // namespace

// ---------------------------------------------------------------- CQuoteMsg, binary frame

TEST(QuoteFrame, BidOnlyUpdateExactBytes)
{
    CQuoteMsg m;
    m.m_Object = "IBM@N";
    m.m_Symbol = "IBM";
    m.m_Exch = 'N';
    m.m_ValidFlags[0] = 0x02;
    m.m_BidPrice = 10.5;
    m.m_BidSize = 100;
    const QByteArray frame = FrameOfMsg(m);
    // The frame has 23 bytes: 3 at the start, 7 of routing (its length counts itself) and 13 of
    // body, so the length byte is 20. Numbers go seven bits to a byte, high part first, with the
    // top bit on the last byte: 6 * 16384 + 52 * 128 + 40 = 105000, which is 10.5 at code 14. The
    // size 100 gets a leading zero byte, because bit 6 of a number's first byte is its sign.
    const QByteArray expect = QByteArray("2") + char(frame.size() - 3) + char(13) +
                              Bytes({7, 0xC0, 'I', 'B', 'M', '@', 'N' | 0x80}) + // routing
                              Bytes({0x4C, 0x98, 127,                            // map, service
                                     0x06, 0x34, 0xA8,                           // 105000
                                     0x00, 0xE4,                                 // 100
                                     0x00, 0x00,                                 // ticks
                                     2, 0x02, 0x00});                            // valid flags
    EXPECT_EQ(frame, expect);

    auto back = ReceiveAs<CQuoteMsg>(frame);
    ASSERT_TRUE(back);
    // Neither symbol nor exchange is in the body, as both equal the parts of the key. The receiver
    // takes them from there, and market S and level 1 as well.
    EXPECT_EQ(back->m_Symbol, "IBM");
    EXPECT_EQ(back->m_Exch, 'N');
    EXPECT_DOUBLE_EQ(back->m_BidPrice, 10.5);
    EXPECT_EQ(back->m_BidSize, 100);
    EXPECT_EQ(back->m_Market, 'S');
    EXPECT_EQ(back->m_Level, 1);
}

TEST(QuoteFrame, KeyCharacterGivesMarketAndLevel)
{
    // The character after the @ decides both values: 2 gives market 2 at level 2, O gives market O
    // at level 1, ^ gives market O at level 2, and N gives S at level 1. The test sets neither
    // market nor level on the sender.
    const struct {
        const char* key;
        char market;
        int level;
    } cases[] = {{"AAPL@2", '2', 2}, {"AAPL@O", 'O', 1}, {"AAPL@^", 'O', 2}, {"AAPL@N", 'S', 1}};
    for (const auto& c : cases) {
        CQuoteMsg m;
        m.m_Object = c.key;
        m.m_Symbol = "AAPL";
        const QByteArray frame = FrameOfMsg(m);
        auto back = ReceiveAs<CQuoteMsg>(frame);
        ASSERT_TRUE(back) << c.key;
        EXPECT_EQ(back->m_Market, c.market) << c.key;
        EXPECT_EQ(back->m_Level, c.level) << c.key;
        EXPECT_EQ(back->m_Symbol, "AAPL");
        EXPECT_EQ(back->m_Exch, c.key[5]);
    }
}

TEST(QuoteFrame, FullRoundTripAndForwardingGivesTheSameBytes)
{
    CQuoteMsg m;
    FillFull(m);
    // Kept as the reference for the last check: a decoded message that is encoded again must give
    // the same bytes, so decoding may not lose which fields were sent.
    const QByteArray frame = FrameOfMsg(m);
    auto back = ReceiveAs<CQuoteMsg>(frame);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->GetType(), MsgTypes::QuoteMsg);
    EXPECT_EQ(back->m_Encoding, MsgEncodings::Binary);
    ExpectSameCommon(m, *back);
    EXPECT_EQ(back->m_QuoteCondition, -3);
    EXPECT_EQ(back->m_Aux13, -5);
    EXPECT_EQ(back->m_AltMarketMakerId, "ALT");
    EXPECT_EQ(back->m_BidBrokerCode, "B1");
    EXPECT_EQ(back->m_AuxText6, "six");
    EXPECT_EQ(back->m_AskBrokerCode, "A1");
    EXPECT_EQ(back->m_AuxText7, "seven");
    EXPECT_EQ(back->m_ShortRestriction, 2);
    EXPECT_DOUBLE_EQ(back->m_AuctionPrice, 101.1);
    EXPECT_EQ(back->m_AuctionState, 1);
    // passed on to a satellite: written again as it came
    EXPECT_EQ(BinaryFrameOf(*back), frame);
}

// A quote is reused from frame to frame: after a frame that set every field, a frame that sets few
// reads as it does into a new quote, every field the second frame leaves out back at its blank value.
TEST(QuoteFrame, AReusedQuoteReadsLikeANewOne)
{
    CQuoteMsg full;
    FillFull(full);
    const QByteArray first = FrameOfMsg(full);
    CQuoteMsg few;
    // The symbol is left unset, so decoding must take XYZ from the key and not keep the IBM.X of
    // the first frame.
    few.m_Object = "XYZ@Q";
    few.m_ValidFlags[0] = 0x02;
    few.m_BidPrice = 5.25;
    few.m_BidSize = 100;
    const QByteArray second = FrameOfMsg(few);

    CQuoteMsg reused;
    // The order for a reused message is to take the bytes, then Reset, then Decode. Reset runs
    // when the frame is already in place, so it must leave the received bytes alone while it
    // blanks the fields that Decode will not touch.
    ASSERT_TRUE(TakeReceivedFrame(reused, first.constData(), int(first.size())));
    reused.Reset();
    ASSERT_TRUE(reused.Decode());
    // what a handler may have left in it: zeros of either sign, a NaN
    reused.m_AuxValue1 = -0.0;
    // NaN and negative zero are the awkward leftovers: -0.0 compares equal to zero, so a reset
    // that skips fields by comparing them with zero would leave the sign behind, and NaN is
    // unequal even to itself.
    reused.m_AuxValue2 = std::nan("");
    reused.m_TradedValue = -0.0;
    reused.m_AuctionPrice = std::nan("");
    // Empty but not null, a difference that == on QString does not show; the isNull check below
    // does.
    reused.m_DestHostName = QStringLiteral("");
    reused.AddMsgReason(7);
    reused.CBaseMsg::Reset();
    ASSERT_TRUE(TakeReceivedFrame(reused, second.constData(), int(second.size())));
    reused.Reset();
    ASSERT_TRUE(reused.Decode());

    auto fresh = ReceiveAs<CQuoteMsg>(second);
    ASSERT_TRUE(fresh);
    ExpectSameCommon(*fresh, reused);
    EXPECT_EQ(reused.m_Symbol, "XYZ");
    EXPECT_EQ(reused.m_CountryCode, "US");
    for (const double v : {reused.m_AuxValue1, reused.m_AuxValue2, reused.m_TradedValue, reused.m_AuctionPrice}) {
        // Zero of either sign passes this check, so the sign bit is tested as well. A NaN fails
        // it.
        EXPECT_EQ(v, 0.0);
        EXPECT_FALSE(std::signbit(v));
    }
    const QString CQuoteMsg::*texts[] = {&CQuoteMsg::m_MarketMakerId, &CQuoteMsg::m_AltMarketMakerId,
                                         &CQuoteMsg::m_AuxText1,      &CQuoteMsg::m_BidBrokerCode,
                                         &CQuoteMsg::m_AuxText6,      &CQuoteMsg::m_AskBrokerCode,
                                         &CQuoteMsg::m_AuxText7,      &CQuoteMsg::m_DestHostName};
    for (const auto text : texts) {
        EXPECT_EQ(reused.*text, (*fresh).*text);
        EXPECT_EQ((reused.*text).isNull(), ((*fresh).*text).isNull());
    }
    EXPECT_TRUE(reused.m_msgReasons.isEmpty());
    EXPECT_EQ(reused.m_QuoteCondition, 0);
    EXPECT_EQ(reused.m_Aux13, 0);
    EXPECT_EQ(reused.m_ShortRestriction, 0);
    EXPECT_EQ(reused.m_AuctionState, 0);
    // A bit left over in the presence map could make a field of the first frame look as if the
    // second had sent it.
    EXPECT_EQ(memcmp(reused.m_presence, fresh->m_presence, sizeof reused.m_presence), 0);
    EXPECT_EQ(BinaryFrameOf(reused), second);
}

TEST(QuoteFrame, KeyPartsAreNotRepeated)
{
    CQuoteMsg m;
    m.m_Object = "MSFT@Q";
    m.m_Symbol = "MSFT";
    m.m_Exch = 'Q';
    const QByteArray own = FrameOfMsg(m);
    m.m_Symbol = "MSFT.A";
    m.m_Exch = 'T';
    const QByteArray other = FrameOfMsg(m);
    // The search is for MSF because a text ends with the top bit set on its last character, as the
    // N does in the routing part. A repeated symbol could therefore escape a search for the whole
    // of MSFT.
    EXPECT_EQ(own.count("MSF"), 1); // only in the key
    EXPECT_GT(other.size(), own.size() + 6);
    auto back = ReceiveAs<CQuoteMsg>(other);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->m_Symbol, "MSFT.A"); // a symbol sent in the frame is kept
    EXPECT_EQ(back->m_Exch, 'T');
}

TEST(QuoteFrame, MapReservationGrowsWhenNeeded)
{
    // nothing valid: six map bytes reserved; bid valid: two, grown when later fields need more
    CQuoteMsg plain;
    plain.m_Object = "X@N";
    QByteArray f = FrameOfMsg(plain);
    // Offset 8 is the 3 bytes at the start plus 5 of routing: its length, a map byte and X@N.
    // Reserved map bytes that no field uses stay in the frame as zeros, and the sixth carries the
    // top bit as end mark.
    EXPECT_EQ(f.mid(8, 6), Bytes({0x40, 0x18, 0, 0, 0, 0x80}));
    CQuoteMsg bid;
    FillFull(bid);
    // Replaces the flags set by FillFull. With the bid valid only two map bytes are reserved at
    // first, while the auction price needs the sixth, so the map has to grow while the frame is
    // being written.
    bid.m_ValidFlags[0] = 0x02;
    bid.m_ValidFlags[1] = 0x10; // auction price: map byte 6
    f = FrameOfMsg(bid);
    auto back = ReceiveAs<CQuoteMsg>(f);
    ASSERT_TRUE(back);
    EXPECT_DOUBLE_EQ(back->m_AuctionPrice, 101.1);
    EXPECT_EQ(back->m_presence[5] & 0x81, 0x81);
}

TEST(QuoteFrame, TooLongFrameIsNotProduced)
{
    CQuoteMsg m;
    m.m_Object = "IBM@N";
    // The frame's length is a single byte, at most 255, and these two texts alone need 300.
    m.m_AuxText1 = QString(150, 'a');
    m.m_AuxText6 = QString(150, 'b');
    unsigned char area[Frame::MaxBinaryFrameLen];
    EXPECT_EQ(m.EncodeFrame(area), 0);
    m.m_AuxText6.clear();
    EXPECT_GT(m.EncodeFrame(area), 0);
}

TEST(QuoteFrame, TruncatedFramesAndEmptyKeyFail)
{
    CQuoteMsg m;
    FillFull(m);
    const QByteArray frame = FrameOfMsg(m);
    // A fatal failure inside a helper leaves only the helper; the macro makes it end this test
    // too.
    ASSERT_NO_FATAL_FAILURE(ExpectEveryBinaryCutFails(frame));
    CQuoteMsg noKey;
    noKey.m_Symbol.clear();
    QByteArray f = BinaryFrameOf(noKey); // Object "@"
    // drop the Object from the routing part
    QByteArray stripped = f.left(3) + Bytes({2, 0x80}) + f.mid(3 + quint8(f[3]));
    // The routing part is now 2 bytes, its own length and a map byte with nothing but the end
    // mark. The frame length must be made to match, or the frame could fail for a wrong length and
    // not for the missing key.
    stripped[1] = char(stripped.size() - 3);
    // Starts as true, so a false below was set by Receive. The message object is returned even
    // when decoding fails.
    bool ok = true;
    auto msg = Receive(stripped, &ok);
    ASSERT_TRUE(msg);
    EXPECT_FALSE(ok);
}

TEST(QuoteFrame, LargePricesLowerTheScale)
{
    // 300000.5 does not fit 32 bits at code 14: both forms carry it at code 13
    CQuoteMsg m;
    m.m_Object = "BRK.A@N";
    m.m_ValidFlags[0] = 0x01;
    m.m_LastPrice = 300000.5;
    // The same message goes through both encoders in turn. Each picks the lower scale on its own
    // and leaves m at 14, so the first does not prepare the ground for the second.
    auto fromFrame = ReceiveAs<CQuoteMsg>(FrameOfMsg(m));
    auto fromText = ReceiveAs<CQuoteMsg>(EncodeOf(m));
    ASSERT_TRUE(fromFrame && fromText);
    for (const CQuoteMsg* back : {fromFrame.get(), fromText.get()}) {
        EXPECT_EQ(back->m_PriceScale, 13);
        EXPECT_DOUBLE_EQ(back->m_LastPrice, 300000.5);
    }
    EXPECT_EQ(m.m_PriceScale, 14); // the message itself is not changed
}

// ---------------------------------------------------------------- CQuoteMsg, text frame

TEST(QuoteText, FullRoundTrip)
{
    CQuoteMsg m;
    FillFull(m);
    m.m_ValidFlags[0] = 0xFF; // the extended-hours last too
    const QByteArray out = EncodeOf(m);
    EXPECT_TRUE(out.contains("273=1~"));
    EXPECT_EQ(out[m.m_bodyPos], char(8));
    auto back = ReceiveAs<CQuoteMsg>(out);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->m_Object, "IBM@N");
    ExpectSameCommon(m, *back);
    // not carried in this form
    EXPECT_EQ(back->m_Aux13, 0);
    EXPECT_TRUE(back->m_AltMarketMakerId.isEmpty());
    EXPECT_EQ(back->m_ShortRestriction, 0);
}

TEST(QuoteText, ExtendedHoursLastAndUnsentCondition)
{
    CQuoteMsg m;
    m.m_Symbol = "IBM";
    m.m_Exch = 'N';
    m.m_ValidFlags[0] = 0x40;
    m.m_LastPrice = 99.5;
    const QByteArray out = EncodeOf(m);
    EXPECT_EQ(m.m_Object, "IBM@N"); // built from the symbol and exchange
    const QByteArray body = out.mid(m.m_bodyPos);
    quint32 m1 = 0;
    for (int i = 0; i < 4; ++i)
        m1 |= quint32(quint8(body[1 + i])) << (8 * i);
    EXPECT_TRUE(m1 & (1u << 6));   // LastPrice
    EXPECT_FALSE(m1 & (1u << 19)); // QuoteCondition 0
    auto back = ReceiveAs<CQuoteMsg>(out);
    ASSERT_TRUE(back);
    EXPECT_DOUBLE_EQ(back->m_LastPrice, 99.5);
    // The extended-hours bit alone is enough for the last price to be sent. It comes back without
    // 0x01, so a receiver can still tell this price from a regular last.
    EXPECT_EQ(back->m_ValidFlags[0], 0x40);
}

TEST(QuoteText, ObjectForLevelTwoMarkets)
{
    CQuoteMsg m;
    m.m_Symbol = "IBM";
    m.m_Exch = 'N';
    // Market B gives the key character 2 even though the exchange is N, which gave IBM@N in the
    // test above. The encode below is run for this effect on m_Object.
    m.m_Market = 'B';
    EncodeOf(m);
    EXPECT_EQ(m.m_Object, "IBM@2");
}

TEST(QuoteText, TruncatedBodiesFail)
{
    CQuoteMsg m;
    FillFull(m);
    const QByteArray out = EncodeOf(m);
    ASSERT_NO_FATAL_FAILURE(ExpectEveryTextCutFails(out, m.m_bodyPos));
}

TEST(QuoteMsg, FromRecord)
{
    CQuoteItem q;
    q.m_Symbol = "IBM";
    q.m_Exch = 'N';
    q.m_BidPrice = 10;
    q.m_LastTick = 'U';
    q.m_AuctionPrice = 9.5;
    q.m_CumVolume = 77;
    CQuoteMsg m(q);
    EXPECT_EQ(m.GetType(), MsgTypes::QuoteMsg);
    EXPECT_TRUE(m.m_Binary);
    EXPECT_EQ(m.m_Symbol, "IBM");
    EXPECT_DOUBLE_EQ(m.m_BidPrice, 10);
    EXPECT_EQ(m.m_LastTick, 'U');
    EXPECT_DOUBLE_EQ(m.m_AuctionPrice, 9.5);
    EXPECT_EQ(m.m_CumVolume, 77);
    // The record's values are copied but no valid flags are set, and the level is 0 where a
    // decoded quote at the first level has 1. Code that sends such a message has to mark what is
    // valid itself.
    EXPECT_EQ(m.m_Level, 0);
    EXPECT_EQ(m.m_ValidFlags[0], 0);
}

// ---------------------------------------------------------------- CQuote2Msg

TEST(Quote2, ConditionsAndRoundTrip)
{
    CQuote2Msg m;
    m.m_Object = "IBM@b";
    m.m_Symbol = "IBM";
    m.m_Instrument = 'O';
    // The flag bits are not those of CQuoteMsg: here 0x20 is set along with a bid, where CQuoteMsg
    // uses 0x02, so flags cannot be copied from one type to the other.
    m.m_ValidFlags[0] = 0x01 | 0x20 | 0x40;
    m.m_ValidFlags[2] = 0x08;
    m.m_UpdateTime = "101010";
    m.m_PriceScale = 11;
    m.m_MarketMakerId = "MM";
    m.m_BidExch = "Q";
    m.m_BidPrice = 10.1;
    m.m_BidSize = 3;
    m.m_AskExch = "P";
    m.m_AskPrice = 10.3;
    m.m_AskSize = 4;
    m.m_QuoteConditions[0] = 'A';
    m.m_QuoteConditions[1] = 'B';
    m.m_LastExch = "N";
    m.m_LastPrice = 10.2;
    m.m_LastSize = 100;
    m.m_CompositeVolume = 5000;
    m.m_ExchVolume = 400;
    m.m_TradedValue = 51000.5;
    m.m_Aux1 = 1;
    m.m_AltMarketMakerId = "ALT";
    m.m_OpenInterest = 9;
    m.m_AuxText1 = "x";
    m.m_Aux14 = -14;
    m.m_ShortRestriction = 1;
    m.m_BidBrokerCode = "BB";
    m.m_AskBrokerCode = "AB";
    m.m_AuctionPrice = 10.2;
    const QByteArray frame = BinaryFrameOf(m);
    ASSERT_FALSE(frame.isEmpty());
    // The conditions travel as two-byte characters, low byte first, behind a byte count: A and B
    // make 4 bytes. Unused zero entries at the end are not sent and read back as zero.
    EXPECT_TRUE(frame.contains(Bytes({4, 0x41, 0x00, 0x42, 0x00})));
    // frame[3] is the routing length, which counts itself, so this is the offset of the first map
    // byte and body + 4 that of the fifth.
    const int body = 3 + quint8(frame[3]);
    EXPECT_EQ(quint8(frame[body + 4]) & 0x80, 0x80); // the fifth map byte ends the map

    auto back = ReceiveAs<CQuote2Msg>(frame);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->m_Symbol, "IBM");
    EXPECT_EQ(back->m_Instrument, 'O');
    EXPECT_EQ(back->m_UpdateTime, "101010");
    EXPECT_EQ(back->m_PriceScale, 11);
    EXPECT_EQ(back->m_MarketMakerId, "MM");
    EXPECT_EQ(back->m_BidExch, "Q");
    EXPECT_DOUBLE_EQ(back->m_BidPrice, 10.1);
    EXPECT_EQ(back->m_BidSize, 3);
    EXPECT_EQ(back->m_AskExch, "P");
    EXPECT_DOUBLE_EQ(back->m_AskPrice, 10.3);
    EXPECT_EQ(back->m_AskSize, 4);
    EXPECT_EQ(back->m_QuoteConditions[0], u'A');
    EXPECT_EQ(back->m_QuoteConditions[1], u'B');
    EXPECT_EQ(back->m_QuoteConditions[2], 0);
    EXPECT_EQ(back->m_LastExch, "N");
    EXPECT_DOUBLE_EQ(back->m_LastPrice, 10.2);
    EXPECT_EQ(back->m_LastSize, 100);
    EXPECT_EQ(back->m_CompositeVolume, 5000);
    EXPECT_EQ(back->m_ExchVolume, 400);
    EXPECT_DOUBLE_EQ(back->m_TradedValue, 51000.5);
    EXPECT_EQ(back->m_Aux1, 1);
    EXPECT_EQ(back->m_AltMarketMakerId, "ALT");
    EXPECT_EQ(back->m_OpenInterest, 9);
    EXPECT_EQ(back->m_AuxText1, "x");
    EXPECT_EQ(back->m_Aux14, -14);
    EXPECT_EQ(back->m_ShortRestriction, 1);
    EXPECT_EQ(back->m_BidBrokerCode, "BB");
    EXPECT_EQ(back->m_AskBrokerCode, "AB");
    EXPECT_DOUBLE_EQ(back->m_AuctionPrice, 10.2);
    EXPECT_EQ(back->m_ValidFlags[2], 0x08);
    EXPECT_EQ(BinaryFrameOf(*back), frame);

    CQuote2Msg one;
    one.m_Object = "X@2";
    one.m_QuoteConditions[0] = 'C';
    EXPECT_TRUE(BinaryFrameOf(one).contains(Bytes({2, 0x43, 0x00})));
}

TEST(Quote2, TruncatedFramesFail)
{
    CQuote2Msg m;
    m.m_Object = "IBM@x";
    m.m_Symbol = "IBM";
    m.m_ValidFlags[0] = 0x20;
    m.m_BidPrice = 1.5;
    m.m_QuoteConditions[0] = 'Z';
    m.m_AuxText1 = "text";
    const QByteArray frame = BinaryFrameOf(m);
    ASSERT_NO_FATAL_FAILURE(ExpectEveryBinaryCutFails(frame));
}

// ---------------------------------------------------------------- CQuoteStatusMsg

TEST(QuoteStatus, BodyAndFlagValues)
{
    CQuoteStatusMsg s;
    s.m_QuoteId = "Q1";
    s.m_IsQuoteUp = true;
    const QByteArray out = EncodeOf(s);
    EXPECT_EQ(out.mid(s.m_bodyPos), "563=Q1~53=1~");
    auto back = ReceiveAs<CQuoteStatusMsg>(out);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->m_QuoteId, "Q1");
    EXPECT_TRUE(back->m_IsQuoteUp);

    // Only the single character 1 means up. These other values decode without an error and leave
    // the flag false.
    for (const char* v : {"Y", "11", "0"}) {
        QByteArray f = out;
        f.replace("53=1~", QByteArray("53=") + v + "~");
        // The six digits at offset 2 give the number of bytes after the first 16. They are written
        // anew because "11" makes the frame one byte longer than the count it was encoded with.
        f.replace(2, 6, QByteArray::number(f.size() - 16).rightJustified(6, '0'));
        auto m = ReceiveAs<CQuoteStatusMsg>(f);
        ASSERT_TRUE(m);
        EXPECT_FALSE(m->m_IsQuoteUp) << v;
    }

    CQuoteStatusMsg empty; // no QuoteId: no field, still decodable
    const QByteArray e = EncodeOf(empty);
    EXPECT_EQ(e.mid(empty.m_bodyPos), "53=0~");
    auto b2 = ReceiveAs<CQuoteStatusMsg>(e);
    ASSERT_TRUE(b2);
    EXPECT_TRUE(b2->m_QuoteId.isEmpty());
}

// ---------------------------------------------------------------- CQuoteRqstMsg

TEST(QuoteRqst, DefaultsAndSymbolSuffixes)
{
    CQuoteRqstMsg r;
    EXPECT_EQ(r.m_Object, "-QUOTES-");
    r.AddSymbol("IBM");
    r.AddSymbol("MSFT@Q");
    // The default market * becomes the suffix of a symbol that has none, while MSFT@Q keeps its
    // own.
    EXPECT_EQ(BodyOf(r), "199=*~140=1~29=IBM@*~29=MSFT@Q~");

    // A suffix that comes from the level or the time-sales type replaces even one the symbol
    // already has, so MSFT@Q becomes MSFT@^. At level 2, instrument O gives ^, special 4 gives r
    // and the plain case gives 2. At level 1, T gives t, while Q and L give &. With market 0 there
    // is nothing to add: IBM ends in a bare @ and MSFT@Q stays.
    const struct {
        int level;
        char instrument;
        int specialInst;
        char timeSales;
        char market;
        const char* ibm;
        const char* msft;
        const char* extra;
    } cases[] = {
        {2, 'O', 0, 'N', '*', "IBM@^", "MSFT@^", ""},       {2, 'E', 4, 'N', '*', "IBM@r", "MSFT@r", "336=4~"},
        {2, 'E', 0, 'N', '*', "IBM@2", "MSFT@2", ""},       {1, 'E', 0, 'T', '*', "IBM@t", "MSFT@t", "148=T~"},
        {1, 'E', 0, 'Q', '*', "IBM@&", "MSFT@&", "148=Q~"}, {1, 'E', 0, 'L', '*', "IBM@&", "MSFT@&", "148=L~"},
        {1, 'E', 0, 'N', 0, "IBM@", "MSFT@Q", ""},
    };
    for (const auto& c : cases) {
        CQuoteRqstMsg m;
        m.m_Level = c.level;
        m.m_Instrument = c.instrument;
        m.m_SpecialInst = c.specialInst;
        m.m_TimeSalesType = c.timeSales;
        m.m_Market = c.market;
        m.AddSymbol("IBM");
        m.AddSymbol("MSFT@Q");
        const QByteArray body = BodyOf(m);
        EXPECT_TRUE(body.contains(QByteArray("29=") + c.ibm + "~29=" + c.msft + "~")) << body.constData();
        EXPECT_TRUE(body.contains(c.extra)) << body.constData();
        EXPECT_EQ(m.GetFirstSymbol(), "IBM"); // the list keeps what was added
    }
}

TEST(QuoteRqst, AddSymbolAndWalk)
{
    CQuoteRqstMsg r;
    EXPECT_EQ(r.GetFirstSymbol(), "");
    // A suffix passed as second argument replaces the one in the symbol; without it the symbol is
    // stored as it stands. These two calls therefore make two entries, IBM@2 and IBM@N.
    r.AddSymbol("IBM@N", "2");
    r.AddSymbol("IBM@N");
    r.AddSymbol("AAPL", "Q");
    EXPECT_EQ(r.GetFirstSymbol(), "IBM@2");
    // The message itself keeps the position of the walk: GetFirstSymbol starts over, GetNextSymbol
    // moves on, and an empty text marks the end or an empty list.
    EXPECT_EQ(r.GetNextSymbol(), "IBM@N");
    EXPECT_EQ(r.GetNextSymbol(), "AAPL@Q");
    EXPECT_EQ(r.GetNextSymbol(), "");
    r.Reset();
    EXPECT_EQ(r.m_Market, '*');
    EXPECT_EQ(r.m_Level, 1);
    EXPECT_EQ(r.m_RqstFields, -1);
    EXPECT_EQ(r.m_Registration, 2);
    EXPECT_EQ(r.GetFirstSymbol(), "");
}

TEST(QuoteRqst, RoundTripKeepsReceivedSymbols)
{
    CQuoteRqstMsg r;
    r.m_RqstId = -3;
    r.m_Registering = true;
    r.m_SnapQuote = true;
    r.m_RecordCnt = 10;
    r.m_RqstFields = 5;
    r.m_FundamentalData = 1;
    r.m_Time = "093000";
    r.m_RqstType = 'R';
    r.m_LongTime = 1234;
    r.m_Registration = 1;
    r.m_Id = "id";
    r.m_Level = 2;
    // Added without a suffix. Level 2 turns it into IBM@2 while the request is written, and the
    // receiver stores that text.
    r.AddSymbol("IBM");
    auto back = ReceiveAs<CQuoteRqstMsg>(EncodeOf(r));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->m_RqstId, -3);
    EXPECT_TRUE(back->m_Registering);
    EXPECT_TRUE(back->m_SnapQuote);
    EXPECT_EQ(back->m_RecordCnt, 10);
    EXPECT_EQ(back->m_RqstFields, 5);
    EXPECT_EQ(back->m_FundamentalData, 1);
    EXPECT_EQ(back->m_Time, "093000");
    EXPECT_EQ(back->m_RqstType, 'R');
    EXPECT_EQ(back->m_LongTime, 1234);
    EXPECT_EQ(back->m_Registration, 1);
    EXPECT_EQ(back->m_Id, "id");
    EXPECT_EQ(back->m_Level, 2);
    EXPECT_EQ(back->m_Sym, QStringList{"IBM@2"}); // as it came, suffix included
    EXPECT_EQ(back->m_Object, "-QUOTES-");
}

// ---------------------------------------------------------------- CQuoteRplyMsg

namespace {

CQuoteItem Item(const char* sym, double last)
{
    CQuoteItem q;
    q.m_Symbol = sym;
    q.m_ValidFlags[0] = 0x01;
    q.m_LastPrice = last;
    // Version 1 records do not carry AuxText8, so reading it back tells which record version was
    // used.
    q.m_AuxText8 = "v2";
    return q;
}

// A reply frame with a plain body made by hand: fields text then raw bytes.
QByteArray ReplyFrame(const QByteArray& body, int type = MsgTypes::QuoteRplyMsg)
{
    return TextFrame(type, body, "690=1~12=1~");
}

} // namespace

TEST(QuoteRply, DefaultsBody)
{
    CQuoteRplyMsg r;
    EXPECT_TRUE(r.m_Compressed);
    r.m_Compressed = false;
    EXPECT_EQ(BodyOf(r), "140=1~148=N~25=0~");
}

TEST(QuoteRply, CompressedRoundTripInBothVersions)
{
    for (int special : {0, CQuoteRplyMsg::RecordsV2}) {
        CQuoteRplyMsg r;
        r.m_SpecialInst = special;
        r.m_CompanyName = "International";
        r.m_Underlying = "IBM";
        r.m_AvgVolume = 5;
        r.m_SharesPerContract = 100;
        r.m_RegFlags = 2;
        r.m_Market = 'N';
        // Fifty records that differ only in price, 100 to 149, which shows below that their order
        // is kept.
        for (int i = 0; i < 50; ++i)
            r.AddItem(Item("IBM", 100 + i));
        const QByteArray out = EncodeOf(r);
        EXPECT_TRUE(out.startsWith("1=")) << out.left(40).constData();
        // The body starts at offset 16 with 267=, then ten digits for the inflated length and a ~,
        // 15 bytes in all.
        EXPECT_TRUE(out.mid(16, 15).startsWith("267="));
        auto back = ReceiveAs<CQuoteRplyMsg>(out);
        ASSERT_TRUE(back);
        EXPECT_TRUE(back->m_Compressed);
        EXPECT_EQ(back->ItemCount(), 50);
        EXPECT_EQ(back->m_CompanyName, "International");
        EXPECT_EQ(back->m_Underlying, "IBM");
        EXPECT_EQ(back->m_SharesPerContract, 100);
        EXPECT_EQ(back->m_RegFlags, 2);
        EXPECT_EQ(back->m_Market, 'N');
        int i = 0;
        // GetNextItem gives null after the last record. i counts the steps, so the check behind
        // the loop catches a walk that ends too early.
        for (CQuoteItem* q = back->GetFirstItem(); q; q = back->GetNextItem(), ++i) {
            EXPECT_EQ(q->m_Symbol, "IBM");
            EXPECT_DOUBLE_EQ(q->m_LastPrice, 100 + i);
            EXPECT_EQ(q->m_AuxText8, special ? "v2" : "");
        }
        EXPECT_EQ(i, 50);
    }
}

TEST(QuoteRply, SharedTypesDecodeAsReply)
{
    for (int type : {MsgTypes::BookOfBrokersRplyMsg, MsgTypes::L2QuoteSnapUpdateMsg}) {
        QByteArray rec;
        Item("BHP", 1).EncodeV1(rec);
        auto back = ReceiveAs<CQuoteRplyMsg>(ReplyFrame("140=1~25=1~" + rec, type));
        ASSERT_TRUE(back);
        EXPECT_EQ(back->GetType(), type);
        ASSERT_EQ(back->ItemCount(), 1);
        EXPECT_EQ(back->GetFirstItem()->m_Symbol, "BHP");
    }
}

TEST(QuoteRply, VersionComesFromSpecialInstReadBeforeTheList)
{
    QByteArray v1, v2;
    Item("A", 1).EncodeV1(v1);
    Item("A", 1).EncodeV2(v2);
    // 336 after 25 is never read: the records are version 1, and the trailing fields are ignored
    auto late = ReceiveAs<CQuoteRplyMsg>(ReplyFrame("25=1~" + v1 + "336=512~275=Late~"));
    ASSERT_TRUE(late);
    EXPECT_EQ(late->m_SpecialInst, 0);
    EXPECT_TRUE(late->m_CompanyName.isEmpty());
    ASSERT_EQ(late->ItemCount(), 1);
    // Field 336 has to come first, because field 25 opens the list and the record version must be
    // known by then. An encoder that wrote the two in the other order would break version 2
    // replies.
    auto early = ReceiveAs<CQuoteRplyMsg>(ReplyFrame("336=512~25=1~" + v2));
    ASSERT_TRUE(early);
    ASSERT_EQ(early->ItemCount(), 1);
    EXPECT_EQ(early->GetFirstItem()->m_AuxText8, "v2");
}

TEST(QuoteRply, CountsAndRecordsBeyondTheBodyFail)
{
    QByteArray recs;
    // Each call appends, so recs holds two records back to back with nothing between them; the
    // length at the start of one leads to the next.
    Item("A", 1).EncodeV1(recs);
    Item("B", 2).EncodeV1(recs);
    const struct {
        QByteArray body;
        bool ok;
    } cases[] = {
        {"25=2~" + recs, true},
        {"25=3~" + recs, false},                       // one record more than there are
        {"25=1000000~" + recs, false},                 // a count the bytes cannot hold
        {"25=-1~" + recs, false},                      // negative count
        {"25=2~" + recs.left(recs.size() - 1), false}, // the last record cut short
        {"25=0~", true},
    };
    for (const auto& c : cases) {
        // Starts as the opposite of the expected result, so a flag that Receive left alone would
        // fail the check.
        bool ok = !c.ok;
        auto msg = Receive(ReplyFrame(c.body), &ok);
        ASSERT_TRUE(msg);
        EXPECT_EQ(ok, c.ok) << c.body.left(12).constData();
    }
    // a compressed body that does not inflate to its announced length
    CQuoteRplyMsg r;
    r.AddItem(Item("IBM", 1));
    QByteArray out = EncodeOf(r);
    // Offset 20 is where the ten digits of the announced length start, after 16 header bytes and
    // 267=. 99999 is far more than a single record inflates to.
    out.replace(20, 10, "0000099999");
    bool ok = true;
    ASSERT_TRUE(Receive(out, &ok));
    EXPECT_FALSE(ok);
}
