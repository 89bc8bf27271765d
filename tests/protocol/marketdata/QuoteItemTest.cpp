// Quote record: binary versions 1 and 2, masks, price codes, malformed records, updates.
#include <gtest/gtest.h>

#include "protocol/MsgTestUtil.h"
#include "protocol/marketdata/QuoteItem.h"
#include "protocol/marketdata/QuoteMsgs.h"

using MsgTest::Bytes;

namespace {

// The record read into q by the reader of its version; the reader's result.
int DecodeRecord(CQuoteItem& q, const QByteArray& rec, int version = 1)
{
    // QByteArray holds plain char, so the bytes are viewed as unsigned for the readers. The end
    // pointer is the end of the array and not of the record, which lets a test put other bytes
    // behind a record. A version other than 1 goes to DecodeV2.
    const auto* p = reinterpret_cast<const unsigned char*>(rec.constData());
    return version == 1 ? q.DecodeV1(p, p + rec.size()) : q.DecodeV2(p, p + rec.size());
}

// Returns the 32-bit field mask number which (0 to 2), put together low byte first. The masks
// follow the record length (lenBytes: one byte in version 1, two in version 2) and one byte of
// header length. The second mask of a version 1 record thus starts at 1 + 1 + 4 = 6.
quint32 Mask(const QByteArray& rec, int lenBytes, int which)
{
    const int at = lenBytes + 1 + 4 * which;
    quint32 v = 0;
    // The cast to quint8 keeps a byte of 0x80 or more from being sign-extended where char is
    // signed, which would set the higher bits of v as well.
    for (int i = 0; i < 4; ++i)
        v |= quint32(quint8(rec[at + i])) << (8 * i);
    return v;
}

// Values are chosen to differ from the defaults, so that the version 2 encoding sets all 32 bits
// of the first two masks and 21 bits of the third. A field put back to its default here could drop
// off the wire and break the mask checks of the round-trip test.
CQuoteItem FullItem()
{
    CQuoteItem q;
    q.m_Instrument = 'O';
    q.m_QuoteService = 5;
    q.m_PriceScale = 12;
    q.m_Market = 'S';
    q.m_Symbol = "IBM";
    q.m_ListingExch = 'N';
    q.m_Exch = '*';
    q.m_LastExch = 'Q';
    q.m_ValidFlags[0] = 0x7F;
    q.m_ValidFlags[1] = 0x08 | 0x10 | 0x20 | 0x80 | 0x04;
    q.m_ValidFlags[2] = 0x01;
    q.m_LastPrice = 101.25;
    q.m_LastSize = 300;
    q.m_LastTick = 'D';
    q.m_LastTime = "093000";
    q.m_Bbo = 'X';
    q.m_BidExch = 'P';
    q.m_BidPrice = 101.2;
    q.m_BidSize = 5;
    q.m_BidTick = 'U';
    q.m_BidTime = "093001";
    q.m_AskExch = 'Z';
    q.m_AskPrice = 101.3;
    q.m_AskSize = 7;
    q.m_AskTick = '*';
    q.m_AskTime = "093002";
    q.m_MarketMakerId = "ARCA";
    q.m_HighPrice = 102;
    q.m_LowPrice = 99.5;
    q.m_OpenPrice = 100;
    q.m_ClosePrice = 100.5;
    q.m_CumVolume = 123456;
    q.m_TradeCondition = '3';
    q.m_QuoteCondition = 12;
    // Letters outside ASCII, so the round trip also tests text encoding and the length stored with
    // a text: in UTF-8 these 15 characters take 18 bytes.
    q.m_CompanyName = QString::fromUtf8("Caf\u00e9 Machines \u20ac");
    q.m_High52Week = 150;
    q.m_Low52Week = 80;
    q.m_Eps = 6.25;
    q.m_SharesOutstanding = 900000000;
    q.m_SpCode = 7;
    q.m_Beta = 1.125;
    q.m_BetaScale = 13;
    q.m_ExDivDate = "20261110";
    q.m_DivFreq = 4;
    q.m_DivAmt = 1.66;
    q.m_AvgVolume = 4000000;
    q.m_Cusip = "459200101";
    q.m_CountryCode = "CA";
    q.m_Aux1 = 3;
    q.m_Aux2 = -9;
    q.m_TradedValue = 12345678.5;
    q.m_Aux3 = 'k';
    q.m_AuxValue1 = 1.5;
    q.m_AuxValue2 = -2.5;
    q.m_AuxValue3 = 3.25;
    q.m_Underlying = "IBM";
    q.m_Maturity = "20270115";
    q.m_StrikePrice = 105;
    q.m_OpenInterest = 1200;
    q.m_AuxText1 = "aux one";
    q.m_Aux4 = -70000;
    // Four distinct pairs, so that swapped slots show: amounts 0.25, 0.5, 0.75 and 1.0 with dates
    // 20270115, 20270215, 20270315 and 20270415. The month is padded to two digits.
    for (int i = 0; i < 4; ++i) {
        q.m_DividendAmount[i] = 0.25 * (i + 1);
        q.m_DividendDate[i] = QString("2027%1%2").arg(i + 1, 2, 10, QChar('0')).arg(15);
    }
    q.m_AuxValue4 = 8.5;
    q.m_Aux5 = 'z';
    q.m_ExtLastPrice = 101.5;
    q.m_Aux6 = 66;
    q.m_Aux7 = 'q';
    q.m_Aux8 = 200;
    q.m_AltMarketMakerId = "ALT";
    q.m_PutCall = 'C';
    q.m_Aux9 = 77;
    q.m_AuxText2 = "t2";
    q.m_AuxText3 = "t3";
    q.m_AuxText4 = "t4";
    q.m_AuxText5 = "t5";
    q.m_BidBrokerCode = "BB";
    q.m_AuxText6 = "t6";
    q.m_AskBrokerCode = "AB";
    q.m_AuxText7 = "t7";
    q.m_ShortRestriction = 2;
    q.m_Aux10 = 10;
    q.m_Aux11 = 11;
    q.m_AuctionPrice = 101.15;
    q.m_AuxText8 = "t8";
    q.m_Aux12 = 12;
    q.m_StateBytes[0] = 1;
    q.m_StateBytes[2] = 1;
    return q;
}

// As much as a one-byte record length holds.
CQuoteItem FullItemV1()
{
    CQuoteItem q = FullItem();
    // Zero amounts, empty dates and the values zeroed below stay off the wire, which clears
    // thirteen bits of the second mask and saves the bytes needed to stay within 255.
    for (int i = 0; i < 4; ++i) {
        q.m_DividendAmount[i] = 0;
        q.m_DividendDate[i].clear();
    }
    // FullItem sets 0xBC in this byte; without 0x38 that leaves 0x84.
    q.m_ValidFlags[1] &= ~0x38;
    q.m_AuxValue1 = q.m_AuxValue2 = q.m_AuxValue3 = q.m_AuxValue4 = 0;
    q.m_StrikePrice = 0;
    q.m_CompanyName = "C";
    return q;
}

// Compares field by field with EXPECT rather than ASSERT, so one run reports each field that
// differs. v2 adds AuxText8 and Aux12, which version 1 records do not carry. The price scale is
// compared too, so pass the source item after it was encoded: encoding may lower its scale.
void ExpectSame(const CQuoteItem& a, const CQuoteItem& b, bool v2)
{
    EXPECT_EQ(a.m_Instrument, b.m_Instrument);
    EXPECT_EQ(a.m_QuoteService, b.m_QuoteService);
    EXPECT_EQ(a.m_PriceScale, b.m_PriceScale);
    EXPECT_EQ(a.m_Market, b.m_Market);
    EXPECT_EQ(a.m_Symbol, b.m_Symbol);
    EXPECT_EQ(a.m_ListingExch, b.m_ListingExch);
    EXPECT_EQ(a.m_Exch, b.m_Exch);
    EXPECT_EQ(a.m_LastExch, b.m_LastExch);
    EXPECT_DOUBLE_EQ(a.m_LastPrice, b.m_LastPrice);
    EXPECT_EQ(a.m_LastSize, b.m_LastSize);
    EXPECT_EQ(a.m_LastTick, b.m_LastTick);
    EXPECT_EQ(a.m_LastTime, b.m_LastTime);
    EXPECT_EQ(a.m_Bbo, b.m_Bbo);
    EXPECT_EQ(a.m_BidExch, b.m_BidExch);
    EXPECT_DOUBLE_EQ(a.m_BidPrice, b.m_BidPrice);
    EXPECT_EQ(a.m_BidSize, b.m_BidSize);
    EXPECT_EQ(a.m_BidTick, b.m_BidTick);
    EXPECT_EQ(a.m_BidTime, b.m_BidTime);
    EXPECT_EQ(a.m_AskExch, b.m_AskExch);
    EXPECT_DOUBLE_EQ(a.m_AskPrice, b.m_AskPrice);
    EXPECT_EQ(a.m_AskSize, b.m_AskSize);
    EXPECT_EQ(a.m_AskTick, b.m_AskTick);
    EXPECT_EQ(a.m_AskTime, b.m_AskTime);
    EXPECT_EQ(a.m_MarketMakerId, b.m_MarketMakerId);
    EXPECT_DOUBLE_EQ(a.m_HighPrice, b.m_HighPrice);
    EXPECT_DOUBLE_EQ(a.m_LowPrice, b.m_LowPrice);
    EXPECT_DOUBLE_EQ(a.m_OpenPrice, b.m_OpenPrice);
    EXPECT_DOUBLE_EQ(a.m_ClosePrice, b.m_ClosePrice);
    EXPECT_EQ(a.m_CumVolume, b.m_CumVolume);
    EXPECT_EQ(a.m_TradeCondition, b.m_TradeCondition);
    EXPECT_EQ(a.m_QuoteCondition, b.m_QuoteCondition);
    EXPECT_EQ(a.m_CompanyName, b.m_CompanyName);
    EXPECT_DOUBLE_EQ(a.m_High52Week, b.m_High52Week);
    EXPECT_DOUBLE_EQ(a.m_Low52Week, b.m_Low52Week);
    EXPECT_DOUBLE_EQ(a.m_Eps, b.m_Eps);
    EXPECT_EQ(a.m_SharesOutstanding, b.m_SharesOutstanding);
    EXPECT_EQ(a.m_SpCode, b.m_SpCode);
    EXPECT_DOUBLE_EQ(a.m_Beta, b.m_Beta);
    EXPECT_EQ(a.m_BetaScale, b.m_BetaScale);
    EXPECT_EQ(a.m_ExDivDate, b.m_ExDivDate);
    EXPECT_EQ(a.m_DivFreq, b.m_DivFreq);
    EXPECT_DOUBLE_EQ(a.m_DivAmt, b.m_DivAmt);
    EXPECT_EQ(a.m_AvgVolume, b.m_AvgVolume);
    EXPECT_EQ(a.m_Cusip, b.m_Cusip);
    EXPECT_EQ(a.m_CountryCode, b.m_CountryCode);
    EXPECT_EQ(a.m_Aux1, b.m_Aux1);
    EXPECT_EQ(a.m_Aux2, b.m_Aux2);
    EXPECT_DOUBLE_EQ(a.m_TradedValue, b.m_TradedValue);
    EXPECT_EQ(a.m_Aux3, b.m_Aux3);
    EXPECT_DOUBLE_EQ(a.m_AuxValue1, b.m_AuxValue1);
    EXPECT_DOUBLE_EQ(a.m_AuxValue2, b.m_AuxValue2);
    EXPECT_DOUBLE_EQ(a.m_AuxValue3, b.m_AuxValue3);
    EXPECT_EQ(a.m_Underlying, b.m_Underlying);
    EXPECT_EQ(a.m_Maturity, b.m_Maturity);
    EXPECT_DOUBLE_EQ(a.m_StrikePrice, b.m_StrikePrice);
    EXPECT_EQ(a.m_OpenInterest, b.m_OpenInterest);
    EXPECT_EQ(a.m_AuxText1, b.m_AuxText1);
    EXPECT_EQ(a.m_Aux4, b.m_Aux4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_DOUBLE_EQ(a.m_DividendAmount[i], b.m_DividendAmount[i]);
        EXPECT_EQ(a.m_DividendDate[i], b.m_DividendDate[i]);
    }
    EXPECT_DOUBLE_EQ(a.m_AuxValue4, b.m_AuxValue4);
    EXPECT_EQ(a.m_Aux5, b.m_Aux5);
    EXPECT_DOUBLE_EQ(a.m_ExtLastPrice, b.m_ExtLastPrice);
    EXPECT_EQ(a.m_Aux6, b.m_Aux6);
    EXPECT_EQ(a.m_Aux7, b.m_Aux7);
    EXPECT_EQ(a.m_Aux8, b.m_Aux8);
    EXPECT_EQ(a.m_AltMarketMakerId, b.m_AltMarketMakerId);
    EXPECT_EQ(a.m_PutCall, b.m_PutCall);
    EXPECT_EQ(a.m_Aux9, b.m_Aux9);
    EXPECT_EQ(a.m_AuxText2, b.m_AuxText2);
    EXPECT_EQ(a.m_AuxText3, b.m_AuxText3);
    EXPECT_EQ(a.m_AuxText4, b.m_AuxText4);
    EXPECT_EQ(a.m_AuxText5, b.m_AuxText5);
    EXPECT_EQ(a.m_BidBrokerCode, b.m_BidBrokerCode);
    EXPECT_EQ(a.m_AuxText6, b.m_AuxText6);
    EXPECT_EQ(a.m_AskBrokerCode, b.m_AskBrokerCode);
    EXPECT_EQ(a.m_AuxText7, b.m_AuxText7);
    EXPECT_EQ(a.m_ShortRestriction, b.m_ShortRestriction);
    EXPECT_EQ(a.m_Aux10, b.m_Aux10);
    EXPECT_EQ(a.m_Aux11, b.m_Aux11);
    EXPECT_DOUBLE_EQ(a.m_AuctionPrice, b.m_AuctionPrice);
    EXPECT_EQ(0, memcmp(a.m_StateBytes, b.m_StateBytes, 3));
    EXPECT_EQ(0, memcmp(a.m_ValidFlags, b.m_ValidFlags, 3));
    if (v2) {
        EXPECT_EQ(a.m_AuxText8, b.m_AuxText8);
        EXPECT_EQ(a.m_Aux12, b.m_Aux12);
    }
}

} // namespace

TEST(QuoteItem, FreshRecordIs31BytesAndDecodesBack)
{
    CQuoteItem q;
    // The encoder appends, and its result counts the appended bytes without the six of the prefix;
    // mid(6) then cuts out the record alone.
    QByteArray out("prefix");
    EXPECT_EQ(q.EncodeV1(out), 31);
    const QByteArray rec = out.mid(6);
    // The parts add up to 14 + 5 + 8 + 4 = 31. The second byte, 12, is the size of the three masks
    // behind it, low byte first: 0x07000001, 0x40 and 2. The service takes one byte and the
    // condition two, 0xFFFF for -1. The state and flag arrays each start with their length, 3.
    EXPECT_EQ(rec, Bytes({31,  12,   0x01, 0x00, 0x00, 0x07, 0x40, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, // header
                          127, 0xFF, 0xFF, 0x00, 0x00,                // service, cond, ticks
                          3,   0,    0,    0,    3,    0,    0,    0, // state, flags
                          0,   0,    0,    0}));                      // Aux6
    CQuoteItem back;
    EXPECT_EQ(DecodeRecord(back, rec), 31);
    // The full comparison holds even for a version 1 record here, because AuxText8 and Aux12 have
    // their defaults on both sides.
    ExpectSame(q, back, true);
    EXPECT_EQ(back.m_QuoteCondition, -1);
    // Bit 7 of the second mask, 0x40, is clear, so this is the default country and not a value
    // read from the record.
    EXPECT_EQ(back.m_CountryCode, "US");
}

TEST(QuoteItem, FullRecordRoundTripsInBothVersions)
{
    for (int version : {1, 2}) {
        SCOPED_TRACE(version);
        CQuoteItem q = version == 1 ? FullItemV1() : FullItem();
        // version 1 leaves out the dividends, AuxValue1-4 and the strike
        const quint32 mask2 = version == 1 ? 0x803D8FFFu : 0xFFFFFFFFu;
        QByteArray rec;
        const int len = version == 1 ? q.EncodeV1(rec) : q.EncodeV2(rec);
        ASSERT_GT(len, 0);
        ASSERT_EQ(len, rec.size());
        const int lenBytes = version == 1 ? 1 : 2;
        EXPECT_EQ(version == 1 ? quint8(rec[0]) : quint8(rec[0]) | quint8(rec[1]) << 8, len);
        EXPECT_EQ(Mask(rec, lenBytes, 0), 0xFFFFFFFFu);
        // 0x803D8FFF has thirteen clear bits: eight for the four dividend amounts and dates, four
        // for AuxValue1 to 4 and one for the strike.
        EXPECT_EQ(Mask(rec, lenBytes, 1), mask2);
        // Version 1 stops at bit 18; version 2 adds bits 19 and 20 for AuxText8 and Aux12.
        EXPECT_EQ(Mask(rec, lenBytes, 2), version == 1 ? 0x7FFFFu : 0x1FFFFFu);

        CQuoteItem back;
        EXPECT_EQ(DecodeRecord(back, rec, version), len);
        ExpectSame(q, back, version == 2);
        if (version == 1) {
            EXPECT_TRUE(back.m_AuxText8.isEmpty());
            EXPECT_EQ(back.m_Aux12, 0);
        }
    }
}

TEST(QuoteItem, PriceScaleIsLoweredToFitAndTicksAreNormalised)
{
    CQuoteItem q;
    q.m_ValidFlags[0] = 0x01;
    // Code 14, the default, multiplies a price by 10000, and 3000005000 is above 2147483647, the
    // largest signed 32-bit value. The encoder therefore steps down to code 13, where the price
    // fits.
    q.m_LastPrice = 300000.5;
    q.m_LastTick = '+';
    q.m_BidTick = '-';
    QByteArray rec;
    q.EncodeV1(rec);
    // The lower code is written back into q itself, so encoding changes the record. A CQuoteMsg,
    // by contrast, keeps its own scale when it is encoded.
    EXPECT_EQ(q.m_PriceScale, 13);
    CQuoteItem back;
    ASSERT_GT(DecodeRecord(back, rec), 0);
    EXPECT_EQ(back.m_PriceScale, 13);
    EXPECT_DOUBLE_EQ(back.m_LastPrice, 300000.5);
    EXPECT_EQ(back.m_LastTick, 'U');
    EXPECT_EQ(back.m_BidTick, 'D');
}

TEST(QuoteItem, FractionCodesCarryTheLastPrice)
{
    const struct {
        int code;
        // Codes 0 and 1 scale by 256 and 64: 12.5 * 256 = 3200 and 12.5 * 64 = 800.
        qint32 wire;
    } cases[] = {{0, 3200}, {1, 800}};
    for (const auto& c : cases) {
        CQuoteItem q;
        // A code other than the default is sent as a byte of its own. A record at the default
        // scale has no such byte, and its price would start one byte earlier.
        q.m_PriceScale = c.code;
        q.m_ValidFlags[0] = 0x01;
        q.m_LastPrice = 12.5;
        QByteArray rec;
        q.EncodeV1(rec);
        // header 14, service, scale byte, then the price
        const QByteArray price = rec.mid(16, 4);
        qint32 v = 0;
        for (int i = 0; i < 4; ++i)
            v |= qint32(quint8(price[i])) << (8 * i);
        EXPECT_EQ(v, c.wire) << c.code;
        CQuoteItem back;
        ASSERT_GT(DecodeRecord(back, rec), 0);
        EXPECT_DOUBLE_EQ(back.m_LastPrice, 12.5);
    }
}

TEST(QuoteItem, DefaultsThatAreNotSent)
{
    CQuoteItem q;
    QByteArray rec;
    q.EncodeV1(rec);
    EXPECT_FALSE(Mask(rec, 1, 1) & (1u << 7));  // CountryCode US
    EXPECT_FALSE(Mask(rec, 1, 1) & (1u << 19)); // Instrument E
    q.m_CountryCode = "GB";
    q.m_Instrument = 'O';
    q.m_MarketMakerId = "NSDQ";
    // The encoders append, so without this the masks read below would still be those of the first
    // record.
    rec.clear();
    q.EncodeV1(rec);
    EXPECT_TRUE(Mask(rec, 1, 1) & (1u << 7));
    EXPECT_TRUE(Mask(rec, 1, 1) & (1u << 19));
    CQuoteItem back;
    ASSERT_GT(DecodeRecord(back, rec), 0);
    EXPECT_EQ(back.m_CountryCode, "GB");
    EXPECT_EQ(back.m_Instrument, 'O');
    EXPECT_EQ(back.m_AltMarketMakerId, "NSDQ"); // empty on the wire: takes the maker
}

TEST(QuoteItem, CopyKeepsBetaScale)
{
    CQuoteItem q;
    q.m_Beta = 1.5;
    q.m_BetaScale = 11;
    CQuoteItem copy;
    copy = q;
    QByteArray a, b;
    q.EncodeV1(a);
    copy.EncodeV1(b);
    EXPECT_EQ(a, b);
    CQuoteItem back;
    ASSERT_GT(DecodeRecord(back, b), 0);
    EXPECT_EQ(back.m_BetaScale, 11);
    EXPECT_DOUBLE_EQ(back.m_Beta, 1.5);
}

TEST(QuoteItem, TruncatedAndMalformedRecordsFail)
{
    for (int version : {1, 2}) {
        CQuoteItem q = version == 1 ? FullItemV1() : FullItem();
        QByteArray rec;
        ASSERT_GT(version == 1 ? q.EncodeV1(rec) : q.EncodeV2(rec), 0);
        const auto decode = [version](const QByteArray& r) {
            CQuoteItem x;
            return DecodeRecord(x, r, version);
        };
        // the record's length runs past the bytes there
        for (qsizetype cut = 0; cut < rec.size(); ++cut)
            EXPECT_EQ(decode(rec.left(cut)), -1) << version << " " << cut;
        // the length says the record ends before its fields do
        for (int shorter : {1, 5, 40}) {
            // The buffer keeps all its bytes and only the stored length shrinks, so the reader
            // must stop at the record's own end and not at the end pointer it was given.
            QByteArray r = rec;
            const int len = int(rec.size()) - shorter;
            r[0] = char(len);
            if (version == 2) r[1] = char(len >> 8);
            EXPECT_EQ(decode(r), -1) << version << " " << shorter;
        }
        // a header too short for the masks
        QByteArray r = rec;
        // The version doubles as an index: the header length comes after one length byte in
        // version 1 and after two in version 2. A header of 4 bytes has room for one mask of the
        // three.
        r[version] = 4;
        EXPECT_EQ(decode(r), -1);
    }
}

TEST(QuoteItem, UnknownTrailingFieldsAreSkippedByLength)
{
    CQuoteItem q;
    q.m_Symbol = "MSFT";
    QByteArray rec;
    q.EncodeV2(rec);
    // a newer writer: mask 3 bit 25, four more bytes, and two more header bytes
    QByteArray newer = rec.left(3);
    // Fourteen header bytes are the 12 of the masks and two more. The reader must find the fields
    // where the header length puts them, at 2 + 1 + 14 = 17, and not at a fixed offset of 15.
    newer[2] = 14;
    QByteArray masks = rec.mid(3, 12);
    masks[11] = char(masks[11] | 0x02);
    newer += masks + Bytes({0xAA, 0xBB}) + rec.mid(15) + Bytes({1, 2, 3, 4});
    const int len = int(newer.size());
    newer[0] = char(len);
    newer[1] = char(len >> 8);
    // Stands for whatever follows in a list. The result must still be len, because a caller steps
    // to the next record by it.
    newer += "next";
    CQuoteItem back;
    EXPECT_EQ(DecodeRecord(back, newer, 2), len);
    EXPECT_EQ(back.m_Symbol, "MSFT");
}

TEST(QuoteItem, Version1RecordThatWouldNotFitIsRefused)
{
    CQuoteItem q;
    q.m_CompanyName = QString(200, 'C');
    q.m_Underlying = QString(100, 'U');
    QByteArray out("x");
    EXPECT_EQ(q.EncodeV1(out), 0);
    EXPECT_EQ(out, "x");
    const int len = q.EncodeV2(out);
    EXPECT_GT(len, 255);
    CQuoteItem back;
    // Taken after the append, because appending can move the array's storage. The + 1 skips the
    // "x".
    const auto* p = reinterpret_cast<const unsigned char*>(out.constData()) + 1;
    EXPECT_EQ(back.DecodeV2(p, p + len), len);
    EXPECT_EQ(back.m_CompanyName, q.m_CompanyName);
}

TEST(QuoteItem, TextsAreCutTo255Bytes)
{
    CQuoteItem q;
    q.m_CompanyName = QString(300, 'n');
    QByteArray rec;
    q.EncodeV2(rec);
    CQuoteItem back;
    ASSERT_GT(DecodeRecord(back, rec, 2), 0);
    EXPECT_EQ(back.m_CompanyName, QString(255, 'n'));
}

// ---------------------------------------------------------------- applying updates

TEST(QuoteItemUpdate, LastSaleTickOpenAndNetChange)
{
    CQuoteItem q;
    q.m_ClosePrice = 100;
    q.m_ValidFlags[0] = 0x40;

    CQuoteMsg m;
    m.m_ValidFlags[0] = 0x01;
    m.m_LastPrice = 101;
    m.m_LastSize = 200;
    m.m_TradeCondition = '2';
    m.m_UpdateTime = "093001";
    QuoteApplyResult r = q.ApplyUpdate(m);
    EXPECT_TRUE(r.lastSet);
    EXPECT_DOUBLE_EQ(q.m_LastPrice, 101);
    EXPECT_EQ(q.m_LastSize, 200);
    EXPECT_EQ(q.m_LastTick, '?');         // nothing to compare with yet
    EXPECT_DOUBLE_EQ(q.m_OpenPrice, 101); // the first regular last opens the day
    EXPECT_TRUE(q.IsValid(0, QuoteValid::Open));
    EXPECT_EQ(q.m_TradeCondition, '2');
    EXPECT_EQ(q.m_LastTime, "093001");
    EXPECT_DOUBLE_EQ(r.netChange, 1);
    EXPECT_DOUBLE_EQ(r.pctChange, 1);

    // Each row is compared with the last price of the row before, so their order matters: 101 to
    // 101.5 is up, an unchanged 101.5 keeps U, and 101.0 is down. In the final row the message
    // brings a tick of its own, '*', which wins over the comparison.
    const struct {
        double last;
        char msgTick;
        char expect;
    } ticks[] = {{101.5, '?', 'U'}, {101.5, '?', 'U'}, {101.0, '?', 'D'}, {101.0, '*', '*'}};
    for (const auto& t : ticks) {
        m.m_LastPrice = t.last;
        m.m_LastTick = t.msgTick;
        q.ApplyUpdate(m);
        EXPECT_EQ(q.m_LastTick, t.expect) << t.last;
    }
    EXPECT_DOUBLE_EQ(q.m_OpenPrice, 101); // the open stays
}

TEST(QuoteItemUpdate, ExtendedHoursLastOnlyWhilePrePostTrades)
{
    for (bool prePost : {false, true}) {
        CQuoteItem q;
        CQuoteMsg m;
        m.m_ValidFlags[0] = 0x40;
        m.m_LastPrice = 55;
        m.m_ExtLastSize = 10;
        const QuoteApplyResult r = q.ApplyUpdate(m, prePost);
        // The price goes to ExtLastPrice in both cases. Only with prePost does it also become the
        // last price, with its size taken from ExtLastSize; otherwise the last price and size stay
        // at -1, the default of a record without a last sale.
        EXPECT_EQ(r.lastSet, prePost);
        EXPECT_DOUBLE_EQ(q.m_LastPrice, prePost ? 55 : -1.0);
        EXPECT_EQ(q.m_LastSize, prePost ? 10 : -1);
        EXPECT_DOUBLE_EQ(q.m_ExtLastPrice, 55);
        EXPECT_FALSE(q.IsValid(0, QuoteValid::Open)); // not a regular last
    }
}

TEST(QuoteItemUpdate, BidAskAndCarriedFieldsOnlyWhenPresent)
{
    CQuoteItem q = FullItem();
    const CQuoteItem before = q;
    CQuoteMsg m;
    m.m_ValidFlags[0] = 0x02;
    m.m_BidPrice = 99.75;
    m.m_BidSize = 400;
    m.m_BidExch = 'Q';
    m.m_PriceScale = 12;
    q.ApplyUpdate(m);
    EXPECT_DOUBLE_EQ(q.m_BidPrice, 99.75);
    EXPECT_EQ(q.m_BidSize, 400);
    EXPECT_EQ(q.m_BidExch, 'Q');
    // everything the update does not carry stays
    EXPECT_DOUBLE_EQ(q.m_AskPrice, before.m_AskPrice);
    EXPECT_DOUBLE_EQ(q.m_LastPrice, before.m_LastPrice);
    EXPECT_EQ(q.m_LastSize, before.m_LastSize);
    EXPECT_EQ(q.m_MarketMakerId, before.m_MarketMakerId);
    EXPECT_EQ(q.m_CountryCode, before.m_CountryCode);
    EXPECT_EQ(q.m_CumVolume, before.m_CumVolume);
    EXPECT_EQ(q.m_Bbo, before.m_Bbo);

    // Assigned and not added, so the bid bit 0x02 is gone and this update carries ask, high and
    // auction price. CumVolume and Bbo have no bit set for them here and are taken over because
    // the update brings values; in the first update they were at their defaults and left the
    // record alone.
    m.m_ValidFlags[0] = 0x04 | 0x10;
    m.m_ValidFlags[1] = 0x10;
    m.m_AskPrice = 100.25;
    m.m_HighPrice = 110;
    m.m_AuctionPrice = 100.1;
    m.m_CumVolume = 999;
    m.m_Bbo = 'A';
    q.ApplyUpdate(m);
    EXPECT_DOUBLE_EQ(q.m_AskPrice, 100.25);
    EXPECT_DOUBLE_EQ(q.m_HighPrice, 110);
    EXPECT_DOUBLE_EQ(q.m_AuctionPrice, 100.1);
    EXPECT_EQ(q.m_CumVolume, 999);
    EXPECT_EQ(q.m_Bbo, 'A');
}
