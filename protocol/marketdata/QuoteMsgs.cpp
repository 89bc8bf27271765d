/*
 * Turns live quotes, quote status, quote requests and quote replies into wire bytes and back. A
 * CQuoteMsg travels in two forms, a masked body from Encode and a compact frame from EncodeFrame,
 * and its Decode picks the reader by the frame's first byte. Both forms leave out fields that are
 * unset or at a default, and a field left out keeps what the receiving object already held, so
 * Reset has to come before a decode. The quote's key, m_Object, supplies parts the compact frame
 * omits. Status, request and reply run through field tables, with callbacks for symbols and quote
 * records.
 */
#include "protocol/framework/ServerObjects.h"
#include "protocol/marketdata/QuoteMsgs.h"

#include <cstring>

#include "protocol/framework/BinCode.h"
#include "protocol/framework/FieldReset.h"
#include "protocol/framework/FieldTable.h"
#include "protocol/framework/ItemList.h"
#include "protocol/framework/ScaledPrice.h"

using namespace QuoteCodec;

namespace {

constexpr int kFrameArea = 4096; // routing (at most 246 bytes), fixed fields and texts of at most 255 bytes

// The Object's key parts: the text before the first '@', and the exchange character
// (the one after the '@'; the Object's last character when there is none).
struct KeyParts {
    // Tells a key without an '@' from one that starts with it: "@N" gives true and an empty
    // symbol, "IBM" gives false and an empty symbol.
    bool hasAt = false;
    // A view into the key's own text, not a copy: it holds only while the string given to SplitKey
    // lives on unchanged.
    QStringView symbol;
    char exch = 0;
};

// Where the first '@' of a key is, -1 without one: a key is a few characters, read here directly.
qsizetype AtOf(const QString& key)
{
    const QChar* c = key.constData();
    for (qsizetype i = 0, n = key.size(); i < n; ++i)
        if (c[i] == u'@') return i;
    return -1;
}

// "IBM@N" gives the symbol "IBM" and 'N'; "IBM@" gives "IBM" and '@', as nothing follows the '@';
// "IBM" gives no symbol and 'M'; an empty key leaves exch at 0.
KeyParts SplitKey(const QString& object)
{
    KeyParts k;
    const qsizetype at = AtOf(object);
    if (at >= 0) {
        k.hasAt = true;
        k.symbol = QStringView(object).left(at);
    }
    if (at >= 0 && at + 1 < object.size())
        k.exch = char(object.at(at + 1).unicode());
    else if (!object.isEmpty())
        k.exch = char(object.at(object.size() - 1).unicode());
    return k;
}

} // namespace

// ---------------------------------------------------------------- CQuoteMsg

CQuoteMsg::CQuoteMsg() : CBaseMsg(MsgTypes::QuoteMsg)
{
    m_Binary = true;
}

CQuoteMsg::CQuoteMsg(CBaseMsg& received)
{
    TakeFrom(received);
}

namespace {

// Every field of a quote update, with the same field of another, through each(field, other's).
template <class Each> void EachQuoteField(QuoteMsgFields& q, const QuoteMsgFields& o, Each&& each)
{
    // Stops the build when the size of the struct changes, so that the list below and the number
    // are brought up to date together.
    static_assert(sizeof(QuoteMsgFields) == 448, "a field added to the quote update is listed here too");
    each(q.m_QuoteService, o.m_QuoteService);
    each(q.m_Market, o.m_Market);
    each(q.m_Symbol, o.m_Symbol);
    each(q.m_Exch, o.m_Exch);
    each(q.m_LastExch, o.m_LastExch);
    each(q.m_LastPrice, o.m_LastPrice);
    each(q.m_LastSize, o.m_LastSize);
    each(q.m_LastTick, o.m_LastTick);
    each(q.m_Bbo, o.m_Bbo);
    each(q.m_BidExch, o.m_BidExch);
    each(q.m_BidPrice, o.m_BidPrice);
    each(q.m_BidSize, o.m_BidSize);
    each(q.m_BidTick, o.m_BidTick);
    each(q.m_AskExch, o.m_AskExch);
    each(q.m_AskPrice, o.m_AskPrice);
    each(q.m_AskSize, o.m_AskSize);
    each(q.m_AskTick, o.m_AskTick);
    each(q.m_MarketMakerId, o.m_MarketMakerId);
    each(q.m_HighPrice, o.m_HighPrice);
    each(q.m_LowPrice, o.m_LowPrice);
    each(q.m_OpenPrice, o.m_OpenPrice);
    each(q.m_CumVolume, o.m_CumVolume);
    each(q.m_TradeCondition, o.m_TradeCondition);
    each(q.m_QuoteCondition, o.m_QuoteCondition);
    each(q.m_UpdateTime, o.m_UpdateTime);
    each(q.m_PriceScale, o.m_PriceScale);
    each(q.m_CountryCode, o.m_CountryCode);
    each(q.m_Level, o.m_Level);
    each(q.m_Aux1, o.m_Aux1);
    each(q.m_AuxValue1, o.m_AuxValue1);
    each(q.m_AuxValue2, o.m_AuxValue2);
    each(q.m_AuxValue3, o.m_AuxValue3);
    each(q.m_ValidFlags, o.m_ValidFlags);
    each(q.m_ExtLastSize, o.m_ExtLastSize);
    each(q.m_TradedValue, o.m_TradedValue);
    each(q.m_OpenInterest, o.m_OpenInterest);
    each(q.m_AuxText1, o.m_AuxText1);
    each(q.m_Aux13, o.m_Aux13);
    each(q.m_AltMarketMakerId, o.m_AltMarketMakerId);
    each(q.m_BidBrokerCode, o.m_BidBrokerCode);
    each(q.m_AuxText6, o.m_AuxText6);
    each(q.m_AskBrokerCode, o.m_AskBrokerCode);
    each(q.m_AuxText7, o.m_AuxText7);
    each(q.m_ShortRestriction, o.m_ShortRestriction);
    each(q.m_AuctionPrice, o.m_AuctionPrice);
    each(q.m_AuctionState, o.m_AuctionState);
    each(q.m_PackedTicks, o.m_PackedTicks);
    each(q.m_presence, o.m_presence);
}

} // namespace

void CQuoteMsg::Reset()
{
    // To one blank set, made once, writing only the fields that differ from it: a reused quote is
    // reset for every frame, and most frames set few of its fields. Never destroyed: a connection's
    // thread may still reset one while the program's statics go.
    static const QuoteMsgFields& blank = *new QuoteMsgFields();
    // The symbol's text stays for the next symbol taken from a key (TakeKeySymbol).
    if (!m_Symbol.isNull()) m_keySymbol = std::move(m_Symbol);
    // Has to follow the move above, because this step overwrites m_Symbol with the blank one and
    // its text would be lost for reuse.
    EachQuoteField(*this, blank, [](auto& field, const auto& value) { AssignChanged(field, value); });
}

// Sets m_Symbol to the first n characters of the key. The text buffer travels between two members:
// Reset moves it from m_Symbol to m_keySymbol, and this method moves it back, so one buffer can
// serve quote after quote. The caller passes the position of the '@' as n; it must not exceed the
// length of m_Object, since the memcpy does not check.
void CQuoteMsg::TakeKeySymbol(qsizetype n)
{
    // Written over when nothing else holds the text: a reused quote then takes its symbol without a
    // new text and without counting an owner of a text the other threads read (as a shared one would).
    constexpr qsizetype Room = 15;
    // A key such as "@N" has no symbol text, so m_Symbol stays as it was.
    if (n <= 0) return;
    QString& own = m_keySymbol;
    // Both tests are needed: writing to a shared text would make Qt copy it first, and a capacity
    // below n would mean a new allocation.
    if (own.isDetached() && own.capacity() >= n) {
        own.resize(n);
        // n counts characters of two bytes each, so "IBM" copies 6 bytes.
        memcpy(static_cast<void*>(own.data()), m_Object.constData(), size_t(n) * sizeof(QChar));
    } else {
        QString fresh;
        // Reserves at least 15 characters even for a short symbol, so that a longer one can follow
        // in the same buffer: after "IBM", "GOOGL" still fits and takes the branch above.
        fresh.reserve(std::max(n, Room));
        fresh.append(QStringView(m_Object).left(n));
        own = std::move(fresh);
    }
    // A move keeps the text at a single owner. A copy would share it, and the isDetached test
    // would then fail for the next quote.
    m_Symbol = std::move(own);
}

// The delegated constructor sets the message type and the binary flag before the fields are
// copied. The key is not set here: BuildObject makes it from the symbol, market and exchange at
// encoding time if m_Object is still empty.
CQuoteMsg::CQuoteMsg(const CQuoteItem& q) : CQuoteMsg()
{
    m_QuoteService = q.m_QuoteService;
    m_PriceScale = q.m_PriceScale;
    m_Market = q.m_Market;
    m_Symbol = q.m_Symbol;
    m_Exch = q.m_Exch;
    m_LastExch = q.m_LastExch;
    m_LastPrice = q.m_LastPrice;
    m_LastSize = q.m_LastSize;
    m_LastTick = q.m_LastTick;
    m_BidExch = q.m_BidExch;
    m_BidPrice = q.m_BidPrice;
    m_BidSize = q.m_BidSize;
    m_BidTick = q.m_BidTick;
    m_AskExch = q.m_AskExch;
    m_AskPrice = q.m_AskPrice;
    m_AskSize = q.m_AskSize;
    m_AskTick = q.m_AskTick;
    m_Bbo = q.m_Bbo;
    m_MarketMakerId = q.m_MarketMakerId;
    m_HighPrice = q.m_HighPrice;
    m_LowPrice = q.m_LowPrice;
    m_OpenPrice = q.m_OpenPrice;
    m_CumVolume = q.m_CumVolume;
    m_TradeCondition = q.m_TradeCondition;
    m_QuoteCondition = q.m_QuoteCondition;
    m_CountryCode = q.m_CountryCode;
    m_Aux1 = q.m_Aux1;
    m_TradedValue = q.m_TradedValue;
    m_AuxValue1 = q.m_AuxValue1;
    m_AuxValue2 = q.m_AuxValue2;
    m_AuxValue3 = q.m_AuxValue3;
    m_OpenInterest = q.m_OpenInterest;
    m_AuxText1 = q.m_AuxText1;
    m_AltMarketMakerId = q.m_AltMarketMakerId;
    m_BidBrokerCode = q.m_BidBrokerCode;
    m_AuxText6 = q.m_AuxText6;
    m_AskBrokerCode = q.m_AskBrokerCode;
    m_AuxText7 = q.m_AuxText7;
    m_ShortRestriction = q.m_ShortRestriction;
    m_AuctionPrice = q.m_AuctionPrice;
    // With level 0 neither encoder sends a level. DecodeFrameBody then works it out from the key:
    // 2 for the characters '2' and '^', otherwise 1.
    m_Level = 0;
}

// A key that is already there wins, so changing the symbol or exchange later does not alter it.
// For symbol "IBM", market '2' or 'B' gives "IBM@2" whatever the exchange is; otherwise exchange
// 'N' gives "IBM@N", and no exchange gives "IBM@".
void CQuoteMsg::BuildObject()
{
    if (!m_Object.isEmpty()) return;
    m_Object = m_Symbol;
    m_Object += QLatin1Char('@');
    if (m_Market == '2' || m_Market == 'B')
        m_Object += QLatin1Char('2');
    else if (m_Exch)
        m_Object += QLatin1Char(m_Exch);
}

// Writes the masked form that DecodeTextBody reads: a length byte, two 32-bit masks, the service
// byte, then the fields whose mask bit is set, in the order of their bits.
bool CQuoteMsg::Encode(QByteArray& out)
{
    BuildObject();
    if (!CBaseMsg::Encode(out)) return false;
    // The masked body follows tag 12 at once, where its reader starts: it carries no reasons.
    out.truncate(m_bodyPos);
    QuoteTicks::Pack(m_PackedTicks, m_LastTick, m_BidTick, m_AskTick, m_Bbo, m_TradeCondition);
    const quint8 f1 = m_ValidFlags[0], f2 = m_ValidFlags[1];
    const bool last = f1 & 0x41;
    // Each price is passed with its valid bit, and the one scale that comes back is used for all
    // prices of the body. It therefore has to be settled before the first price is written.
    const int scale = FitScale(m_PriceScale, {{last, m_LastPrice},
                                              {f1 & 0x02, m_BidPrice},
                                              {f1 & 0x04, m_AskPrice},
                                              {f1 & 0x10, m_HighPrice},
                                              {f1 & 0x20, m_LowPrice},
                                              {f1 & 0x08, m_OpenPrice}});

    unsigned char buf[kFrameArea];
    // Leaves nine bytes free at the front, one for the length of the masks and four for each mask.
    // They are filled in at the end, because the masks are complete only once the fields have been
    // written.
    unsigned char* p = buf + 9;
    // Bit 0 is set from the start, as the service byte is written without a condition;
    // DecodeTextBody reads that byte without testing the bit.
    quint32 m1 = 1, m2 = 0;
    *p++ = quint8(m_QuoteService);
    // Mark sets the bit and hands back the condition, so a mask bit and its bytes stay together.
    // Scale 14 goes unsent, and the reader then uses the value m_PriceScale already holds.
    if (Mark(m1, 1, scale != 14)) *p++ = quint8(scale);
    if (Mark(m1, 2, m_Market)) *p++ = quint8(m_Market);
    if (Mark(m1, 3, !m_Symbol.isEmpty())) PutText8(p, m_Symbol);
    if (Mark(m1, 4, m_Exch)) *p++ = quint8(m_Exch);
    if (Mark(m1, 5, m_LastExch)) *p++ = quint8(m_LastExch);
    if (Mark(m1, 6, last)) PutPrice32(p, scale, m_LastPrice);
    // For sizes and for the volume, a negative value means not set, so a size of 0 is still sent.
    // Prices go by their valid bit instead, which lets a price of 0 through as well.
    if (Mark(m1, 7, m_LastSize >= 0)) CBinCode::PutInt32(p, m_LastSize);
    if (Mark(m1, 8, m_BidExch)) *p++ = quint8(m_BidExch);
    if (Mark(m1, 9, f1 & 0x02)) PutPrice32(p, scale, m_BidPrice);
    if (Mark(m1, 10, m_BidSize >= 0)) CBinCode::PutInt32(p, m_BidSize);
    if (Mark(m1, 11, m_AskExch)) *p++ = quint8(m_AskExch);
    if (Mark(m1, 12, f1 & 0x04)) PutPrice32(p, scale, m_AskPrice);
    if (Mark(m1, 13, m_AskSize >= 0)) CBinCode::PutInt32(p, m_AskSize);
    if (Mark(m1, 14, !m_MarketMakerId.isEmpty())) PutText8(p, m_MarketMakerId);
    if (Mark(m1, 15, f1 & 0x10)) PutPrice32(p, scale, m_HighPrice);
    if (Mark(m1, 16, f1 & 0x20)) PutPrice32(p, scale, m_LowPrice);
    if (Mark(m1, 17, f1 & 0x08)) PutPrice32(p, scale, m_OpenPrice);
    if (Mark(m1, 18, m_CumVolume >= 0)) CBinCode::PutInt32(p, m_CumVolume);
    if (Mark(m1, 19, m_QuoteCondition != 0)) PutU16(p, m_QuoteCondition);
    if (Mark(m1, 20, !m_UpdateTime.isEmpty())) CBinCode::PutSixDigits(p, m_UpdateTime);
    // The ticks and the valid flags go out without a condition. The flags are preceded by their
    // count, 2, because the reader fetches them with GetCounted.
    m1 |= 1u << 21;
    *p++ = m_PackedTicks[0];
    *p++ = m_PackedTicks[1];
    m1 |= 1u << 22;
    *p++ = 2;
    *p++ = f1;
    *p++ = f2;
    if (Mark(m1, 23, m_CountryCode != QLatin1String("US"))) PutText8(p, m_CountryCode);
    if (Mark(m1, 24, m_Level != 0)) PutU16(p, m_Level);
    if (Mark(m1, 25, m_Aux1 != 0)) PutU16(p, m_Aux1);
    if (Mark(m1, 26, m_ExtLastSize >= 0)) CBinCode::PutInt32(p, m_ExtLastSize);
    if (Mark(m1, 27, f1 & 0x80)) PutF64(p, m_TradedValue);
    if (Mark(m1, 28, f2 & 0x01)) PutF64(p, m_AuxValue1);
    if (Mark(m1, 29, f2 & 0x02)) PutF64(p, m_AuxValue2);
    if (Mark(m1, 30, f2 & 0x04)) PutF64(p, m_AuxValue3);
    if (Mark(m1, 31, m_OpenInterest != 0)) CBinCode::PutInt32(p, m_OpenInterest);
    if (Mark(m2, 0, !m_AuxText1.isEmpty())) PutSText(p, m_AuxText1);
    // The 8 is the length of the two masks. The reader skips 1 + 8 bytes and so finds the service
    // byte at buf + 9, where writing began.
    buf[0] = 8;
    PutLE32(buf + 1, m1);
    PutLE32(buf + 5, m2);
    // fromRawData wraps the local buffer without copying it, so this QByteArray must not be kept
    // beyond the call.
    return AppendBodyAndFinish(out, QByteArray::fromRawData(reinterpret_cast<const char*>(buf), p - buf));
}

bool CQuoteMsg::Decode(const char*)
{
    const QByteArray& frame = FrameBuffer();
    if (frame.isEmpty()) return false;
    if (frame[0] == MsgEncodings::Binary) {
        const auto* base = reinterpret_cast<const unsigned char*>(frame.constData());
        // The body position is checked before it serves as an offset. A position equal to the
        // frame's size passes and gives an empty body.
        if (m_bodyPos > frame.size()) return false;
        return DecodeFrameBody(base + m_bodyPos, base + frame.size());
    }
    Body body = GetBody();
    if (!body.ok) return false;
    return DecodeTextBody(reinterpret_cast<const unsigned char*>(body.begin),
                          reinterpret_cast<const unsigned char*>(body.end));
}

// The reader runs only when the field is present, and a failed read ends the enclosing method with
// false. Fields read up to then keep their new values, so a message whose decode failed is partly
// filled.
#define READ(cond, expr)                                                                                               \
    if ((cond) && !(expr)) return false

// The fields carry no tags, so an unknown one could not be skipped: this order and these field
// widths must match those in Encode exactly, and a change to one side needs the same change to the
// other.
bool CQuoteMsg::DecodeTextBody(const unsigned char* p, const unsigned char* e)
{
    if (p >= e) return false;
    const int hdrLen = *p;
    // The first mask has to be whole, and the service byte must follow the header. With the 8 mask
    // bytes that Encode writes, at least 1 + 8 + 1 = 10 bytes are needed.
    if (hdrLen < 4 || e - p < 1 + hdrLen + 1) return false;
    const quint32 m1 = LE32(p + 1, 4);
    // A header of 4 bytes holds the first mask alone; m2 is then 0 and m_AuxText1 is not read.
    const quint32 m2 = hdrLen >= 5 ? LE32(p + 5, hdrLen - 4) : 0;
    p += 1 + hdrLen;
    m_QuoteService = *p++;
    const auto has = [m1](int b) { return (m1 >> b) & 1u; };
    READ(has(1), GetByteInt(p, e, m_PriceScale));
    // Taken only after the scale field had its chance to be read, because the prices below are
    // decoded with it.
    const int scale = m_PriceScale;
    READ(has(2), GetChar(p, e, m_Market));
    READ(has(3), GetText8(p, e, m_Symbol));
    READ(has(4), GetChar(p, e, m_Exch));
    READ(has(5), GetChar(p, e, m_LastExch));
    READ(has(6), GetPrice32(p, e, scale, m_LastPrice));
    READ(has(7), GetI32(p, e, m_LastSize));
    READ(has(8), GetChar(p, e, m_BidExch));
    READ(has(9), GetPrice32(p, e, scale, m_BidPrice));
    READ(has(10), GetI32(p, e, m_BidSize));
    READ(has(11), GetChar(p, e, m_AskExch));
    READ(has(12), GetPrice32(p, e, scale, m_AskPrice));
    READ(has(13), GetI32(p, e, m_AskSize));
    READ(has(14), GetText8(p, e, m_MarketMakerId));
    READ(has(15), GetPrice32(p, e, scale, m_HighPrice));
    READ(has(16), GetPrice32(p, e, scale, m_LowPrice));
    READ(has(17), GetPrice32(p, e, scale, m_OpenPrice));
    READ(has(18), GetI32(p, e, m_CumVolume));
    READ(has(19), GetU16(p, e, m_QuoteCondition));
    READ(has(20), GetTime3(p, e, m_UpdateTime));
    READ(has(21), GetTicks(p, e, m_PackedTicks, m_LastTick, m_BidTick, m_AskTick, m_Bbo, m_TradeCondition));
    READ(has(22), GetCounted(p, e, m_ValidFlags, 2));
    READ(has(23), GetText8(p, e, m_CountryCode));
    READ(has(24), GetU16(p, e, m_Level));
    READ(has(25), GetU16(p, e, m_Aux1));
    READ(has(26), GetI32(p, e, m_ExtLastSize));
    READ(has(27), GetF64(p, e, m_TradedValue));
    READ(has(28), GetF64(p, e, m_AuxValue1));
    READ(has(29), GetF64(p, e, m_AuxValue2));
    READ(has(30), GetF64(p, e, m_AuxValue3));
    READ(has(31), GetI32(p, e, m_OpenInterest));
    READ(m2 & 1u, GetSText(p, e, m_AuxText1));
    return true;
}

// Reads the compact form written by EncodeFrame: a presence map of up to 6 bytes, then the present
// fields by rising number, 0 to 41. As in the masked form there are no tags, so the order must
// match the writer's. What the frame leaves out is then filled in from the key.
bool CQuoteMsg::DecodeFrameBody(const unsigned char* p, const unsigned char* e)
{
    // The code after the fields reads the last character of the key, which an empty key does not
    // have.
    if (m_Object.isEmpty()) return false; // no key character
    PresenceMap has;
    if (!ReadPresenceMap(p, e, m_presence, 6, has)) return false;
    READ(has(0), GetByteInt(p, e, m_QuoteService));
    READ(has(1), GetByteInt(p, e, m_PriceScale));
    const int scale = m_PriceScale;
    READ(has(2), GetChar(p, e, m_BidExch));
    READ(has(3), GetSPrice(p, e, scale, m_BidPrice));
    READ(has(4), GetSInt(p, e, m_BidSize));
    READ(has(5), GetChar(p, e, m_AskExch));
    READ(has(6), GetSPrice(p, e, scale, m_AskPrice));
    READ(has(7), GetSInt(p, e, m_AskSize));
    READ(has(8), GetSText(p, e, m_MarketMakerId));
    READ(has(9), GetTicks(p, e, m_PackedTicks, m_LastTick, m_BidTick, m_AskTick, m_Bbo, m_TradeCondition));
    READ(has(10), GetCounted(p, e, m_ValidFlags, 2));
    READ(has(11), GetTime3(p, e, m_UpdateTime));
    READ(has(12), GetChar(p, e, m_Exch));
    READ(has(13), GetChar(p, e, m_Market));
    READ(has(14), GetChar(p, e, m_LastExch));
    READ(has(15), GetSPrice(p, e, scale, m_LastPrice));
    READ(has(16), GetSInt(p, e, m_LastSize));
    READ(has(17), GetSInt(p, e, m_CumVolume));
    READ(has(18), GetF64(p, e, m_TradedValue));
    READ(has(19), GetSInt(p, e, m_QuoteCondition));
    READ(has(20), GetSText(p, e, m_Symbol));
    READ(has(21), GetSPrice(p, e, scale, m_HighPrice));
    READ(has(22), GetSPrice(p, e, scale, m_LowPrice));
    READ(has(23), GetByteInt(p, e, m_Level));
    READ(has(24), GetSInt(p, e, m_Aux1));
    READ(has(25), GetF64(p, e, m_AuxValue1));
    READ(has(26), GetF64(p, e, m_AuxValue2));
    READ(has(27), GetF64(p, e, m_AuxValue3));
    READ(has(28), GetSInt(p, e, m_ExtLastSize));
    READ(has(29), GetSPrice(p, e, scale, m_OpenPrice));
    READ(has(30), GetSInt(p, e, m_OpenInterest));
    READ(has(31), GetSText(p, e, m_AuxText1));
    READ(has(32), GetSText(p, e, m_CountryCode));
    READ(has(33), GetSInt(p, e, m_Aux13));
    READ(has(34), GetSText(p, e, m_AltMarketMakerId));
    READ(has(35), GetSText(p, e, m_BidBrokerCode));
    READ(has(36), GetSText(p, e, m_AuxText6));
    READ(has(37), GetSText(p, e, m_AskBrokerCode));
    READ(has(38), GetSText(p, e, m_AuxText7));
    READ(has(39), GetSInt(p, e, m_ShortRestriction));
    READ(has(40), GetCounted(p, e, &m_AuctionState, 1));
    READ(has(41), GetSPrice(p, e, scale, m_AuctionPrice));

    // What the key carries: the symbol, the exchange, and from its exchange character
    // the market and level left out of the frame. A symbol sent in the frame is kept.
    bool split = false;
    char keyCh = 0;
    // The '@' is looked for only if the frame left out the symbol or the exchange. When both were
    // sent, the key's last character is enough for the market and level.
    if (m_Symbol.isEmpty() || m_Exch == 0) {
        const qsizetype at = AtOf(m_Object);
        if (at >= 0) {
            if (m_Symbol.isEmpty()) TakeKeySymbol(at);
            if (at + 1 < m_Object.size()) {
                keyCh = char(m_Object.at(at + 1).unicode());
                if (m_Exch == 0) m_Exch = keyCh;
                split = true;
            }
        }
    }
    // Also reached for a key without '@' and for one that ends in it: "IBM@" gives '@', which
    // leads to market 'S' and level 1 below.
    if (!split) keyCh = char(m_Object.at(m_Object.size() - 1).unicode());
    // Applies only where the frame sent no market. Together with the next line, "IBM@2" gives
    // market '2' and level 2, "IBM@^" gives 'O' and 2, "IBM@O" gives 'O' and 1, and "IBM@N" gives
    // 'S' and 1.
    if (m_Market == 0) m_Market = keyCh == '2' ? '2' : (keyCh == 'O' || keyCh == '^') ? 'O' : 'S';
    if (m_Level == 0) m_Level = (keyCh == '2' || keyCh == '^') ? 2 : 1;
    // Without an alternative id of its own, the quote takes over the market maker id just read.
    if (m_AltMarketMakerId.isEmpty()) AssignChanged(m_AltMarketMakerId, m_MarketMakerId);
    return true;
}

// Builds the frame in a local buffer as header, presence map and fields. The map's final length is
// known only after the last field, so room for it is reserved first and corrected at the end.
// FinishBinaryFrame then makes the result in the caller's area.
int CQuoteMsg::EncodeFrame(unsigned char* area)
{
    BuildObject();
    // Needs the key from BuildObject. The parts decide below which fields the receiver can get
    // from the key, so those rules and the end of DecodeFrameBody have to change together.
    const KeyParts key = SplitKey(m_Object);
    QuoteTicks::Pack(m_PackedTicks, m_LastTick, m_BidTick, m_AskTick, m_Bbo, m_TradeCondition);
    const quint8 f1 = m_ValidFlags[0], f2 = m_ValidFlags[1];
    const bool last = f1 & 0x41;
    const int scale = FitScale(m_PriceScale, {{last, m_LastPrice},
                                              {f1 & 0x02, m_BidPrice},
                                              {f1 & 0x04, m_AskPrice},
                                              {f1 & 0x10, m_HighPrice},
                                              {f1 & 0x20, m_LowPrice},
                                              {f1 & 0x08, m_OpenPrice},
                                              {f2 & 0x10, m_AuctionPrice}});

    unsigned char buf[kFrameArea];
    const int hdr = EncodeBinaryHeader(buf);
    // An estimate of the map's length from the kind of quote: 2 bytes with a valid bid or ask, 3
    // with only a last price, 6 otherwise. A wrong estimate costs a memmove or some spare map
    // bytes, not a wrong frame.
    const int reserved = (f1 & 0x06) ? 2 : last ? 3 : 6;
    unsigned char* fields = buf + hdr + reserved;
    unsigned char* p = fields;
    quint8 map[6] = {0, 0, 0, 0, 0, 0};
    const auto put = [&map](int field, bool cond = true) { return SetPresent(map, field, cond); };

    put(0);
    *p++ = quint8(m_QuoteService);
    if (put(1, scale != 14)) *p++ = quint8(scale);
    if (put(2, m_BidExch)) *p++ = quint8(m_BidExch);
    if (put(3, f1 & 0x02)) PutSPrice(p, scale, m_BidPrice);
    if (put(4, m_BidSize >= 0)) CBinCode::PutInt(p, m_BidSize);
    if (put(5, m_AskExch)) *p++ = quint8(m_AskExch);
    if (put(6, f1 & 0x04)) PutSPrice(p, scale, m_AskPrice);
    if (put(7, m_AskSize >= 0)) CBinCode::PutInt(p, m_AskSize);
    if (put(8, !m_MarketMakerId.isEmpty())) PutSText(p, m_MarketMakerId);
    put(9);
    *p++ = m_PackedTicks[0];
    *p++ = m_PackedTicks[1];
    put(10);
    *p++ = 2;
    *p++ = f1;
    *p++ = f2;
    if (put(11, !m_UpdateTime.isEmpty())) CBinCode::PutSixDigits(p, m_UpdateTime);
    // Left out when it matches the key's character: for "IBM@N", exchange 'N' is not sent but 'P'
    // is.
    if (put(12, m_Exch && m_Exch != key.exch)) *p++ = quint8(m_Exch);
    // 'S' is what the reader assumes when no market arrives, and for '2', 'O' and '^' it gets the
    // market from the key character.
    if (put(13, key.exch != '2' && key.exch != 'O' && key.exch != '^' && m_Market != 0 && m_Market != 'S'))
        *p++ = quint8(m_Market);
    if (put(14, m_LastExch && last)) *p++ = quint8(m_LastExch);
    if (put(15, last)) PutSPrice(p, scale, m_LastPrice);
    if (put(16, m_LastSize >= 0)) CBinCode::PutInt(p, m_LastSize);
    if (put(17, m_CumVolume >= 0)) CBinCode::PutInt(p, m_CumVolume);
    if (put(18, f1 & 0x80)) PutF64(p, m_TradedValue);
    if (put(19, m_QuoteCondition != 0)) CBinCode::PutInt(p, m_QuoteCondition);
    // Sent only where the key does not spell it. With key "IBM@N" and symbol "IBM" the field is
    // left out, and the reader takes the three characters before the '@'.
    if (put(20, !m_Symbol.isEmpty() && !(key.hasAt && key.symbol == m_Symbol))) PutSText(p, m_Symbol);
    if (put(21, f1 & 0x10)) PutSPrice(p, scale, m_HighPrice);
    if (put(22, f1 & 0x20)) PutSPrice(p, scale, m_LowPrice);
    // Level 1 is the reader's own default. For the key characters listed no level is sent either,
    // and the reader gives 2 for '2' and '^' and 1 for the rest.
    if (key.exch != '&' && key.exch != '*' && key.exch != '2' && key.exch != 'O' && key.exch != '^' && m_Level != 0 &&
        m_Level != 1) {
        put(23);
        *p++ = quint8(m_Level);
    }
    if (put(24, m_Aux1 != 0)) CBinCode::PutInt(p, m_Aux1);
    if (put(25, f2 & 0x01)) PutF64(p, m_AuxValue1);
    if (put(26, f2 & 0x02)) PutF64(p, m_AuxValue2);
    if (put(27, f2 & 0x04)) PutF64(p, m_AuxValue3);
    if (put(28, m_ExtLastSize >= 0)) CBinCode::PutInt(p, m_ExtLastSize);
    if (put(29, f1 & 0x08)) PutSPrice(p, scale, m_OpenPrice);
    if (put(30, m_OpenInterest != 0)) CBinCode::PutInt(p, m_OpenInterest);
    if (put(31, !m_AuxText1.isEmpty())) PutSText(p, m_AuxText1);
    if (put(32, m_CountryCode != QLatin1String("US"))) PutSText(p, m_CountryCode);
    if (put(33, m_Aux13 != 0)) CBinCode::PutInt(p, m_Aux13);
    if (put(34, !m_AltMarketMakerId.isEmpty())) PutSText(p, m_AltMarketMakerId);
    if (put(35, !m_BidBrokerCode.isEmpty())) PutSText(p, m_BidBrokerCode);
    if (put(36, !m_AuxText6.isEmpty())) PutSText(p, m_AuxText6);
    if (put(37, !m_AskBrokerCode.isEmpty())) PutSText(p, m_AskBrokerCode);
    if (put(38, !m_AuxText7.isEmpty())) PutSText(p, m_AuxText7);
    if (put(39, m_ShortRestriction != 0)) CBinCode::PutInt(p, m_ShortRestriction);
    // The state is governed by a valid flag and not by its value, so a state of 0 can be sent too.
    // The leading 1 is the byte count that GetCounted expects.
    if (f2 & 0x08) {
        put(40);
        *p++ = 1;
        *p++ = m_AuctionState;
    }
    if (put(41, f2 & 0x10)) PutSPrice(p, scale, m_AuctionPrice);

    // Finds the last map byte with a field in it. The count cannot fall below 1, and field 0 is
    // present in each frame anyway.
    int needed = 6;
    while (needed > 1 && map[needed - 1] == 0)
        --needed;
    int mapLen = reserved;
    if (needed > reserved) {
        // The map outgrew its reserve, so the fields move up to make room: with 2 bytes reserved
        // and 4 needed they shift by 2. Source and target overlap, which memmove allows and memcpy
        // does not. A map shorter than its reserve is not closed up; it goes out at the reserved
        // length.
        memmove(fields + (needed - reserved), fields, size_t(p - fields));
        p += needed - reserved;
        mapLen = needed;
    }
    ClosePresence(map, mapLen, buf + hdr);
    // Keeps the map in the member that DecodeFrameBody also fills, so it describes the latest
    // frame written or read.
    memcpy(m_presence, map, sizeof map);
    return FinishBinaryFrame(buf, p, area);
}

// ---------------------------------------------------------------- CQuote2Msg

CQuote2Msg::CQuote2Msg() : CBaseMsg(MsgTypes::Quote2Msg)
{
    m_Binary = true;
}

CQuote2Msg::CQuote2Msg(CBaseMsg& received)
{
    TakeFrom(received);
}

// Single exchange characters become one-character strings here, 'N' turning into "N"; a zero
// character leaves the string as it was, so that no string holding a null character is made.
CQuote2Msg::CQuote2Msg(const CQuoteItem& q) : CQuote2Msg()
{
    m_QuoteService = q.m_QuoteService;
    m_Instrument = q.m_Instrument;
    m_Symbol = q.m_Symbol;
    if (q.m_LastExch) m_LastExch = QString(QLatin1Char(q.m_LastExch));
    m_LastPrice = q.m_LastPrice;
    m_LastSize = q.m_LastSize;
    m_Bbo = q.m_Bbo;
    if (q.m_BidExch) m_BidExch = QString(QLatin1Char(q.m_BidExch));
    m_BidPrice = q.m_BidPrice;
    m_BidSize = q.m_BidSize;
    if (q.m_AskExch) m_AskExch = QString(QLatin1Char(q.m_AskExch));
    m_AskPrice = q.m_AskPrice;
    m_AskSize = q.m_AskSize;
    m_MarketMakerId = q.m_MarketMakerId;
    // An item has one volume, while this message keeps two: exchange '*' puts it in the composite
    // volume, any other exchange in the exchange volume.
    if (q.m_Exch == '*')
        m_CompositeVolume = q.m_CumVolume;
    else
        m_ExchVolume = q.m_CumVolume;
    m_TradedValue = q.m_TradedValue;
    m_TradeCondition = q.m_TradeCondition;
    m_PriceScale = q.m_PriceScale;
    m_Aux1 = q.m_Aux1;
    m_OpenInterest = q.m_OpenInterest;
    m_AuxText1 = q.m_AuxText1;
    m_AltMarketMakerId = q.m_AltMarketMakerId;
    m_BidBrokerCode = q.m_BidBrokerCode;
    m_AskBrokerCode = q.m_AskBrokerCode;
    m_ShortRestriction = q.m_ShortRestriction;
    m_AuctionPrice = q.m_AuctionPrice;
    // The valid bits are set one by one because this message numbers them differently from
    // CQuoteMsg: there 0x02 and 0x04 govern the bid and ask price, here Bid becomes 0x20 and Ask
    // 0x40.
    if (q.IsValid(0, QuoteValid::Last)) m_ValidFlags[0] |= 0x01;
    if (q.IsValid(0, QuoteValid::Bid)) m_ValidFlags[0] |= 0x20;
    if (q.IsValid(0, QuoteValid::Ask)) m_ValidFlags[0] |= 0x40;
    if (q.IsValid(2, QuoteValid::Auction3)) m_ValidFlags[2] |= 0x08;
}

void CQuote2Msg::Reset()
{
    static_cast<Quote2MsgFields&>(*this) = Quote2MsgFields();
    // Must follow the assignment above, which would overwrite it. EncodeFrame does not send 'E',
    // so a decoded message has to start from that value.
    m_Instrument = 'E';
}

// Takes binary frames only, with a presence map of up to 5 bytes and the fields 0 to 28 in the
// order EncodeFrame writes them.
bool CQuote2Msg::Decode(const char*)
{
    const QByteArray& frame = FrameBuffer();
    if (frame.isEmpty() || frame[0] != MsgEncodings::Binary || m_bodyPos > frame.size()) return false;
    const auto* p = reinterpret_cast<const unsigned char*>(frame.constData()) + m_bodyPos;
    const auto* e = reinterpret_cast<const unsigned char*>(frame.constData()) + frame.size();
    PresenceMap has;
    if (!ReadPresenceMap(p, e, m_presence, 5, has)) return false;
    READ(has(0), GetByteInt(p, e, m_QuoteService));
    READ(has(1), GetSText(p, e, m_Symbol));
    READ(has(2), GetChar(p, e, m_Instrument));
    READ(has(3), GetCounted(p, e, m_ValidFlags, 3));
    READ(has(4), GetTime3(p, e, m_UpdateTime));
    READ(has(5), GetByteInt(p, e, m_PriceScale));
    const int scale = m_PriceScale;
    READ(has(6), GetSText(p, e, m_MarketMakerId));
    READ(has(7), GetSText(p, e, m_BidExch));
    READ(has(8), GetSPrice(p, e, scale, m_BidPrice));
    READ(has(9), GetSInt(p, e, m_BidSize));
    READ(has(10), GetSText(p, e, m_AskExch));
    READ(has(11), GetSPrice(p, e, scale, m_AskPrice));
    READ(has(12), GetSInt(p, e, m_AskSize));
    if (has(13)) {
        // Zeroed first, so that conditions beyond the bytes sent come out as 0, the value
        // EncodeFrame takes as the end of the list.
        quint8 bytes[8] = {0, 0, 0, 0, 0, 0, 0, 0};
        if (!GetCounted(p, e, bytes, 8)) return false;
        // Joins two bytes, the low one first: 0x41 0x00 becomes 0x0041, the letter 'A'.
        for (int i = 0; i < 4; ++i)
            m_QuoteConditions[i] = char16_t(bytes[2 * i] | (bytes[2 * i + 1] << 8));
    }
    READ(has(14), GetSText(p, e, m_LastExch));
    READ(has(15), GetSPrice(p, e, scale, m_LastPrice));
    READ(has(16), GetSInt(p, e, m_LastSize));
    READ(has(17), GetSInt(p, e, m_CompositeVolume));
    READ(has(18), GetSInt(p, e, m_ExchVolume));
    READ(has(19), GetF64(p, e, m_TradedValue));
    READ(has(20), GetSInt(p, e, m_Aux1));
    READ(has(21), GetSText(p, e, m_AltMarketMakerId));
    READ(has(22), GetSInt(p, e, m_OpenInterest));
    READ(has(23), GetSText(p, e, m_AuxText1));
    READ(has(24), GetSInt(p, e, m_Aux14));
    READ(has(25), GetSInt(p, e, m_ShortRestriction));
    READ(has(26), GetSText(p, e, m_BidBrokerCode));
    READ(has(27), GetSText(p, e, m_AskBrokerCode));
    READ(has(28), GetSPrice(p, e, scale, m_AuctionPrice));
    return true;
}

#undef READ

// The map is always sent with its full 5 bytes, so the fields start at a known place and need not
// be moved afterwards, as they may be in CQuoteMsg::EncodeFrame.
int CQuote2Msg::EncodeFrame(unsigned char* area)
{
    const int scale = FitScale(m_PriceScale, {{BidValid(), m_BidPrice},
                                              {AskValid(), m_AskPrice},
                                              {LastValid(), m_LastPrice},
                                              {AuctionValid(), m_AuctionPrice}});
    unsigned char buf[kFrameArea];
    const int hdr = EncodeBinaryHeader(buf);
    unsigned char* p = buf + hdr + 5;
    quint8 map[5] = {0, 0, 0, 0, 0};
    const auto put = [&map](int field, bool cond = true) { return SetPresent(map, field, cond); };

    put(0);
    *p++ = quint8(m_QuoteService);
    if (put(1, !m_Symbol.isEmpty())) PutSText(p, m_Symbol);
    if (put(2, m_Instrument != 'E')) *p++ = quint8(m_Instrument);
    put(3);
    *p++ = 3;
    for (quint8 b : m_ValidFlags)
        *p++ = b;
    if (put(4, !m_UpdateTime.isEmpty())) CBinCode::PutSixDigits(p, m_UpdateTime);
    if (put(5, scale != 14)) *p++ = quint8(scale);
    if (put(6, !m_MarketMakerId.isEmpty())) PutSText(p, m_MarketMakerId);
    if (put(7, !m_BidExch.isEmpty())) PutSText(p, m_BidExch);
    if (put(8, BidValid())) PutSPrice(p, scale, m_BidPrice);
    if (put(9, m_BidSize >= 0)) CBinCode::PutInt(p, m_BidSize);
    if (put(10, !m_AskExch.isEmpty())) PutSText(p, m_AskExch);
    if (put(11, AskValid())) PutSPrice(p, scale, m_AskPrice);
    if (put(12, m_AskSize >= 0)) CBinCode::PutInt(p, m_AskSize);
    // Conditions are sent up to the first zero, at most four. With 'A', 'B', 0, 'C' the count byte
    // is 4, the bytes 41 00 42 00 follow, and the 'C' is not sent.
    if (m_QuoteConditions[0] != 0) {
        put(13);
        int count = 0;
        while (count < 4 && m_QuoteConditions[count] != 0)
            ++count;
        *p++ = quint8(2 * count);
        for (int i = 0; i < count; ++i) {
            *p++ = quint8(m_QuoteConditions[i]);
            *p++ = quint8(m_QuoteConditions[i] >> 8);
        }
    }
    if (put(14, !m_LastExch.isEmpty())) PutSText(p, m_LastExch);
    if (put(15, LastValid())) PutSPrice(p, scale, m_LastPrice);
    if (put(16, m_LastSize >= 0)) CBinCode::PutInt(p, m_LastSize);
    if (put(17, m_CompositeVolume >= 0)) CBinCode::PutInt(p, m_CompositeVolume);
    if (put(18, m_ExchVolume >= 0)) CBinCode::PutInt(p, m_ExchVolume);
    if (put(19, m_TradedValue > 0)) PutF64(p, m_TradedValue);
    if (put(20, m_Aux1 != 0)) CBinCode::PutInt(p, m_Aux1);
    if (put(21, !m_AltMarketMakerId.isEmpty())) PutSText(p, m_AltMarketMakerId);
    if (put(22, m_OpenInterest != 0)) CBinCode::PutInt(p, m_OpenInterest);
    if (put(23, !m_AuxText1.isEmpty())) PutSText(p, m_AuxText1);
    if (put(24, m_Aux14 != 0)) CBinCode::PutInt(p, m_Aux14);
    if (put(25, m_ShortRestriction != 0)) CBinCode::PutInt(p, m_ShortRestriction);
    if (put(26, !m_BidBrokerCode.isEmpty())) PutSText(p, m_BidBrokerCode);
    if (put(27, !m_AskBrokerCode.isEmpty())) PutSText(p, m_AskBrokerCode);
    if (put(28, AuctionValid())) PutSPrice(p, scale, m_AuctionPrice);

    ClosePresence(map, 5, buf + hdr);
    memcpy(m_presence, map, 5);
    return FinishBinaryFrame(buf, p, area);
}

// ---------------------------------------------------------------- CQuoteStatusMsg

const FieldTable<CQuoteStatusMsg>& CQuoteStatusMsg::Table()
{
    using M = CQuoteStatusMsg;
    static const FieldTable<M> t{
        // An empty value cannot travel in a field: an empty QuoteId is left out.
        FText(MsgTags::QuoteId, &M::m_QuoteId),
        FFlag(MsgTags::IsQuoteUp, &M::m_IsQuoteUp).Always(),
    };
    return t;
}

bool CQuoteStatusMsg::Encode(QByteArray& out)
{
    return MsgBody::EncodeWithTable(*this, Table(), out);
}

ORVIX_TABLE_DECODE(CQuoteStatusMsg)

// ---------------------------------------------------------------- CQuoteRqstMsg

const FieldTable<CQuoteRqstMsg>& CQuoteRqstMsg::Table()
{
    using M = CQuoteRqstMsg;
    static const FieldTable<M> t{
        FInt(MsgTags::RqstId, &M::m_RqstId),
        FChar(MsgTags::Market, &M::m_Market),
        FInt(MsgTags::Level, &M::m_Level).Unset(1).Always(),
        FFlag(MsgTags::Registering, &M::m_Registering),
        FFlag(MsgTags::SnapQuote, &M::m_SnapQuote),
        FChar(MsgTags::TimeSalesType, &M::m_TimeSalesType).UnsetChar('N'),
        FInt(MsgTags::RecordCnt, &M::m_RecordCnt),
        FInt(MsgTags::RqstFields, &M::m_RqstFields).Unset(-1),
        FInt(MsgTags::FundamentalData, &M::m_FundamentalData),
        FText(MsgTags::Time, &M::m_Time),
        FChar(MsgTags::RqstType, &M::m_RqstType),
        FInt(MsgTags::SpecialInst, &M::m_SpecialInst),
        FInt(MsgTags::LongTime, &M::m_LongTime),
        FInt(MsgTags::Registration, &M::m_Registration).Unset(2),
        FText(MsgTags::Id, &M::m_Id),
    };
    return t;
}

namespace {

// Cuts a symbol at its first '@', so that a new suffix replaces the old one instead of being added
// to it; a symbol without '@' comes back unchanged.
QString Root(const QString& s)
{
    const qsizetype at = s.indexOf(QLatin1Char('@'));
    return at >= 0 ? s.left(at) : s;
}
} // namespace

CQuoteRqstMsg::CQuoteRqstMsg() : CBaseMsg(MsgTypes::QuoteRqstMsg)
{
    // A request is addressed to the quote server's object and carries its symbols in the body,
    // whereas a quote has its own key in m_Object.
    m_Object = ServerObjects::Quotes();
}

CQuoteRqstMsg::CQuoteRqstMsg(CBaseMsg& received)
{
    TakeFrom(received);
}

void CQuoteRqstMsg::Reset()
{
    Table().Reset(*this);
    // The market is also a table field, so this has to come after the table's reset to remain in
    // force.
    m_Market = '*';
    m_Sym.clear();
    m_cursor = 0;
}

// Without an exchange the symbol is kept exactly as given, including an '@' part it may have. With
// one, that part is replaced: "IBM@N" and "P" give "IBM@P". Duplicates are kept.
void CQuoteRqstMsg::AddSymbol(const QString& symbol, const QString& exchange)
{
    if (exchange.isEmpty() || exchange[0].isNull()) {
        m_Sym.append(symbol);
        return;
    }
    m_Sym.append(Root(symbol) + QLatin1Char('@') + exchange);
}

QString CQuoteRqstMsg::GetFirstSymbol()
{
    m_cursor = 0;
    return GetNextSymbol();
}

// GetFirstSymbol and this method share one cursor, so two loops over the same request disturb each
// other. A null string marks the end.
QString CQuoteRqstMsg::GetNextSymbol()
{
    if (m_cursor >= m_Sym.size()) return QString();
    return m_Sym[m_cursor++];
}

// The tests go by precedence: level 2 decides first, then the time and sales type, and only a
// plain quote request keeps its own suffix. "IBM@N" becomes "IBM@2" at level 2 and "IBM@t" for
// type 'T'; a plain "IBM" with market '*' becomes "IBM@*".
QString CQuoteRqstMsg::WireSymbol(const QString& e) const
{
    if (m_Level == 2) {
        const char* suffix = m_Instrument == 'O' ? "@^" : (m_SpecialInst & 4) ? "@r" : "@2";
        return Root(e) + QLatin1String(suffix);
    }
    if (m_TimeSalesType == 'T') return Root(e) + QLatin1String("@t");
    if (m_TimeSalesType == 'L' || m_TimeSalesType == 'Q') return Root(e) + QLatin1String("@&");
    if (e.isEmpty() || !e.contains(QLatin1Char('@'))) {
        QString s = e + QLatin1Char('@');
        if (m_Market) s += QLatin1Char(m_Market);
        return s;
    }
    return e;
}

bool CQuoteRqstMsg::Encode(QByteArray& out)
{
    return MsgBody::EncodeWithTable(*this, Table(), out, [this](QByteArray& body) {
        body.reserve(body.size() + 32 * m_Sym.size());
        // The suffix is added on the way out and m_Sym stays unchanged, while the receiver's list
        // holds the suffixed form.
        for (const QString& s : m_Sym)
            MsgWrite::Text(body, MsgTags::Sym, WireSymbol(s));
    });
}

bool CQuoteRqstMsg::Decode(const char*)
{
    // The callback answers 0 for a tag that is not its own, 1 for a symbol taken and -1 when the
    // list is already full, so the number of symbols a message can bring is bounded.
    return MsgBody::DecodeWithTable(*this, Table(), [this](const MsgField& f, const char*&, const char*) {
        if (f.tag != MsgTags::Sym) return 0;
        if (m_Sym.size() >= MsgBody::MaxListItems) return -1;
        m_Sym.append(MsgRead::Text(f));
        return 1;
    });
}

// ---------------------------------------------------------------- CQuoteRplyMsg

const FieldTable<CQuoteRplyMsg>& CQuoteRplyMsg::Table()
{
    using M = CQuoteRplyMsg;
    static const FieldTable<M> t{
        FInt(MsgTags::RqstId, &M::m_RqstId),
        FChar(MsgTags::Market, &M::m_Market),
        FInt(MsgTags::Level, &M::m_Level).Unset(1).Always(),
        FFlag(MsgTags::Registering, &M::m_Registering),
        FFlag(MsgTags::SnapQuote, &M::m_SnapQuote),
        FChar(MsgTags::TimeSalesType, &M::m_TimeSalesType).UnsetChar('N').Always(),
        FInt(MsgTags::RecordCnt, &M::m_RecordCnt),
        FText(MsgTags::Time, &M::m_Time),
        FChar(MsgTags::RqstType, &M::m_RqstType),
        FInt(MsgTags::RqstFields, &M::m_RqstFields),
        FText(MsgTags::CompanyName, &M::m_CompanyName),
        FInt(MsgTags::AvgVolume, &M::m_AvgVolume),
        FText(MsgTags::Underlying, &M::m_Underlying),
        FInt(MsgTags::SpecialInst, &M::m_SpecialInst),
        FInt(MsgTags::Registration, &M::m_Registration).Unset(2),
        FInt(MsgTags::SharesPerContract, &M::m_SharesPerContract),
        FInt(MsgTags::RegFlags, &M::m_RegFlags),
    };
    return t;
}

CQuoteRplyMsg::CQuoteRplyMsg() : CBaseMsg(MsgTypes::QuoteRplyMsg)
{
    m_Compressed = true;
}

CQuoteRplyMsg::CQuoteRplyMsg(CBaseMsg& received)
{
    TakeFrom(received);
}

CQuoteRplyMsg::~CQuoteRplyMsg() = default;

void CQuoteRplyMsg::Reset()
{
    Table().Reset(*this);
    m_items.clear();
    m_cursor = 0;
}

CQuoteItem* CQuoteRplyMsg::GetFirstItem()
{
    m_cursor = 0;
    return GetNextItem();
}

// The pointer leads into m_items and the message keeps ownership: it must not be deleted, nor used
// after Reset. Null marks the end.
CQuoteItem* CQuoteRplyMsg::GetNextItem()
{
    if (m_cursor >= m_items.size()) return nullptr;
    return &m_items[m_cursor++];
}

bool CQuoteRplyMsg::Encode(QByteArray& out)
{
    return MsgBody::EncodeWithTable(*this, Table(), out, [this](QByteArray& body) {
        const bool v2 = (m_SpecialInst & RecordsV2) != 0;
        // The count stands before the records but is known only after they are encoded, so they
        // are collected in a buffer of their own first.
        QByteArray records;
        records.reserve(qsizetype(256 * m_items.size()));
        int count = 0;
        for (CQuoteItem& item : m_items) {
            // a version 1 record that does not fit its length byte is left out
            if ((v2 ? item.EncodeV2(records) : item.EncodeV1(records)) > 0) ++count;
        }
        MsgWrite::Int(body, MsgTags::BeginListItem, count);
        body.append(records);
    });
}

// The record version comes from m_SpecialInst, which is itself a field of the message and must
// have been read before the list begins.
bool CQuoteRplyMsg::DecodeItems(int count, const char*& p, const char* end)
{
    // Every record holds at least its length, header length, masks and service byte.
    const bool v2 = (m_SpecialInst & RecordsV2) != 0;
    // This makes 11 bytes for version 1 and 12 for version 2. With 30 bytes left, 30 / 11 = 2, so
    // a count of 3 is refused before memory is reserved for it. Dividing the bytes left also
    // avoids a product that could overflow.
    const qsizetype minRecord = (v2 ? 2 : 1) + 1 + 8 + 1;
    if (count < 0 || count > MsgBody::MaxListItems || count > (end - p) / minRecord) return false;
    m_items.reserve(m_items.size() + size_t(count));
    const auto* q = reinterpret_cast<const unsigned char*>(p);
    const auto* e = reinterpret_cast<const unsigned char*>(end);
    for (int i = 0; i < count; ++i) {
        CQuoteItem& item = m_items.emplace_back();
        const int len = v2 ? item.DecodeV2(q, e) : item.DecodeV1(q, e);
        // A zero length is refused as well, since the next record would start at the same place.
        // The items decoded so far stay in the list when this fails.
        if (len <= 0) return false;
        q += len;
    }
    p = end; // nothing after the items is read
    return true;
}

bool CQuoteRplyMsg::Decode(const char*)
{
    return MsgBody::DecodeWithLists(*this, Table(), [this](int count, const char*& p, const char* end) {
        return DecodeItems(count, p, end);
    });
}
