#pragma once
// CQuoteItem: one symbol's quote and reference record, the list item of the quote
// reply and the record the data cache keeps per symbol.
//
// Binary record (version 1: one-byte length, version 2: two-byte length):
//   length, header length (12), mask 1, mask 2, mask 3, QuoteService, then the
//   fields whose mask bits are set, in bit order.
#include <QByteArray>
#include <QString>
#include <cstring>
#include <initializer_list>
#include <utility>

class CQuoteMsg;

// Tick, Bbo and trade-condition bits shared by the quote record and the quote update.
namespace QuoteTicks {
// '?' 0, '*' 1, 'U'/'+' 2, 'D'/'-' 3; -1 for any other character.
int TickCode(char tick);
char TickChar(int code);
// Refreshes packed[0..1] from the ticks, the Bbo and the trade condition.
void Pack(quint8 packed[2], char lastTick, char bidTick, char askTick, char bbo, char tradeCondition);
// Sets the ticks and the trade condition from packed; bbo only when its bits are not 0.
void Unpack(const quint8 packed[2], char& lastTick, char& bidTick, char& askTick, char& bbo, char& tradeCondition);
} // namespace QuoteTicks

// Validity bits of the record's ValidFlags.
namespace QuoteValid {
enum : quint8 {
    Last = 0x01,
    Bid = 0x02,
    Ask = 0x04,
    Open = 0x08,
    High = 0x10,
    Low = 0x20,
    Close = 0x40, // byte 1
    TradedValue2 = 0x04,
    AuxValue1 = 0x08,
    AuxValue2 = 0x10,
    AuxValue3 = 0x20,
    ExtLast = 0x80,  // byte 2
    Auction3 = 0x01, // byte 3
};
}

// What an update did to the last sale, for the cache's net-change columns.
struct QuoteApplyResult {
    bool lastSet = false;
    double netChange = 0; // last - close, 0 without a close
    double pctChange = 0; // net change in percent of the close, 0 when the close is 0
};

class CQuoteItem {
public:
    CQuoteItem() = default;
    CQuoteItem(const CQuoteItem&) = default;
    CQuoteItem(CQuoteItem&&) noexcept = default;
    CQuoteItem& operator=(const CQuoteItem&) = default;
    CQuoteItem& operator=(CQuoteItem&&) noexcept = default;
    virtual ~CQuoteItem() = default;

    void Reset() { *this = CQuoteItem(); }

    // Append one record to out; the record's length, 0 when a version 1 record would
    // not fit its one-byte length (nothing is appended then). May lower PriceScale;
    // rewrites PackedTicks.
    int EncodeV1(QByteArray& out) { return EncodeRecord(out, 1); }
    int EncodeV2(QByteArray& out) { return EncodeRecord(out, 2); }
    // Read one record at p (never at or past end) into this freshly constructed item.
    // Returns the record length from its header, by which the caller moves on, or -1
    // when the record is malformed or runs past end.
    int DecodeV1(const unsigned char* p, const unsigned char* end) { return DecodeRecord(p, end, 1); }
    int DecodeV2(const unsigned char* p, const unsigned char* end) { return DecodeRecord(p, end, 2); }

    // Applies a streaming update to the record as the data cache does: last sale (with
    // the derived tick, the open taken from the first regular last, the extended-hours
    // last while prePostTrades), bid, ask, day values and the fields the update carries.
    QuoteApplyResult ApplyUpdate(const CQuoteMsg& msg, bool prePostTrades = true);

    bool IsValid(int byte, quint8 bit) const { return (m_ValidFlags[byte] & bit) != 0; }

    char m_Instrument = 'E';
    qint32 m_QuoteService = 127;
    qint32 m_PriceScale = 14;
    char m_Market = 0;
    QString m_Symbol;
    char m_ListingExch = 0;
    char m_Exch = 0;
    char m_LastExch = 0;
    double m_LastPrice = -1.0;
    qint32 m_LastSize = -1;
    char m_LastTick = '?';
    QString m_LastTime;
    char m_Bbo = 0;
    char m_BidExch = 0;
    double m_BidPrice = -1.0;
    qint32 m_BidSize = -1;
    char m_BidTick = '?';
    QString m_BidTime;
    char m_AskExch = 0;
    double m_AskPrice = -1.0;
    qint32 m_AskSize = -1;
    char m_AskTick = '?';
    QString m_AskTime;
    QString m_MarketMakerId;
    double m_HighPrice = -1.0;
    double m_LowPrice = -1.0;
    double m_OpenPrice = -1.0;
    double m_ClosePrice = -1.0;
    qint32 m_CumVolume = -1;
    char m_TradeCondition = '0';
    qint32 m_QuoteCondition = -1;
    QString m_CompanyName;
    double m_High52Week = 0;
    double m_Low52Week = 0;
    double m_Eps = 0;
    qint32 m_SharesOutstanding = 0;
    qint32 m_SpCode = 0;
    double m_Beta = 0;
    QString m_ExDivDate;
    qint32 m_DivFreq = 0;
    double m_DivAmt = 0;
    qint32 m_AvgVolume = 0;
    QString m_Cusip;
    QString m_CountryCode = QStringLiteral("US");
    qint32 m_Aux1 = 0;
    qint32 m_Aux2 = 0;
    double m_TradedValue = 0;
    char m_Aux3 = 0;
    double m_AuxValue1 = 0;
    double m_AuxValue2 = 0;
    double m_AuxValue3 = 0;
    QString m_Underlying;
    QString m_Maturity;
    double m_StrikePrice = 0;
    qint32 m_OpenInterest = 0;
    QString m_AuxText1;
    qint32 m_Aux4 = 0;
    double m_DividendAmount[4] = {0, 0, 0, 0}; // DividendAmount1..4
    QString m_DividendDate[4];                 // DividendDate1..4
    double m_AuxValue4 = 0;
    char m_Aux5 = 0;
    double m_ExtLastPrice = 0;
    qint32 m_Aux6 = 0;
    char m_Aux7 = 0;
    qint32 m_Aux8 = 0;
    QString m_AltMarketMakerId;
    char m_PutCall = 0;
    qint32 m_Aux9 = 0;
    QString m_AuxText2;
    QString m_AuxText3;
    QString m_AuxText4;
    QString m_AuxText5;
    QString m_BidBrokerCode;
    QString m_AuxText6;
    QString m_AskBrokerCode;
    QString m_AuxText7;
    qint32 m_ShortRestriction = 0;
    qint32 m_Aux10 = 0;
    qint32 m_Aux11 = 0;
    double m_AuctionPrice = 0;
    QString m_AuxText8; // version 2 only
    qint32 m_Aux12 = 0; // version 2 only
    quint8 m_StateBytes[3] = {0, 0, 0};
    quint8 m_ValidFlags[3] = {0, 0, 0};
    qint16 m_BetaScale = 13;
    quint8 m_PackedTicks[2] = {0, 0};

private:
    int EncodeRecord(QByteArray& out, int version);
    int DecodeRecord(const unsigned char* p, const unsigned char* end, int version);
};

// Field forms shared by the quote record and the quote update bodies: little-endian
// fixed widths, scaled prices, short texts written from QString without a temporary.
namespace QuoteCodec {
void PutU16(unsigned char*& p, qint32 v);
void PutF64(unsigned char*& p, double v);
void PutPrice32(unsigned char*& p, int code, double price);
// One length byte and at most 255 bytes of the text in the ANSI code page.
void PutText8(unsigned char*& p, const QString& text);
// Stop-bit text of at most 255 bytes (a longer one is cut).
void PutSText(unsigned char*& p, const QString& text);
// Signed stop-bit integer of the scaled price (0 when the code is above 19).
void PutSPrice(unsigned char*& p, int code, double price);

// Readers never read at or past end; false when the form runs past it.
bool GetU16(const unsigned char*& p, const unsigned char* end, qint32& v); // sign-extended
bool GetF64(const unsigned char*& p, const unsigned char* end, double& v);
bool GetPrice32(const unsigned char*& p, const unsigned char* end, int code, double& price);
bool GetText8(const unsigned char*& p, const unsigned char* end, QString& text);
bool GetSText(const unsigned char*& p, const unsigned char* end, QString& text);
// The first n characters of s, and the n characters from at (shared with an earlier equal text
// where it can).
QString Left(const QString& s, qsizetype n);
QString Mid(const QString& s, qsizetype at, qsizetype n);
// A six-digit time (three bytes of two digits).
bool GetTime3(const unsigned char*& p, const unsigned char* end, QString& text);
bool GetSPrice(const unsigned char*& p, const unsigned char* end, int code, double& price);
bool GetChar(const unsigned char*& p, const unsigned char* end, char& c);
bool GetSInt(const unsigned char*& p, const unsigned char* end, qint32& v);
bool GetByteInt(const unsigned char*& p, const unsigned char* end, qint32& v); // one unsigned byte
bool GetI32(const unsigned char*& p, const unsigned char* end, qint32& v);
// The two tick bytes, and the ticks, Bbo and trade condition they carry.
bool GetTicks(const unsigned char*& p, const unsigned char* end, quint8 packed[2], char& lastTick, char& bidTick,
              char& askTick, char& bbo, char& tradeCondition);
// The code at which every price marked for use fits (a decimal code is lowered; a code
// above 19 stays).
int FitScale(int code, std::initializer_list<std::pair<bool, double>> prices);
// Sets the mask bit (bit number, or the bits themselves) when cond holds; returns cond.
template <class M> inline bool Mark(M& mask, int bit, bool cond)
{
    if (cond) mask |= M(1u << bit);
    return cond;
}
template <class M> inline bool MarkBits(M& mask, unsigned bits, bool cond)
{
    if (cond) mask |= M(bits);
    return cond;
}

// Presence maps of binary frames: seven field bits a byte from 0x40 down, 0x80 on the
// last byte. ReadPresence reads the map bytes up to and including the last, keeping
// the first keep of them; their count, -1 when none ends the map.
int ReadPresence(const unsigned char*& p, const unsigned char* end, quint8* map, int keep);
inline bool Present(const quint8* map, int kept, int field)
{
    return field / 7 < kept && (map[field / 7] & (0x40 >> (field % 7))) != 0;
}
// Sets the field's bit when cond holds; returns cond.
inline bool SetPresent(quint8* map, int field, bool cond = true)
{
    if (cond) map[field / 7] |= quint8(0x40 >> (field % 7));
    return cond;
}
// A received frame's presence map: has(field) tells whether the frame carries the field.
struct PresenceMap {
    const quint8* map = nullptr;
    int kept = 0;
    bool operator()(int field) const { return Present(map, kept, field); }
};
// Reads the map (ReadPresence, its first keep bytes into map) for has; false when no byte ends it.
inline bool ReadPresenceMap(const unsigned char*& p, const unsigned char* end, quint8* map, int keep,
                            PresenceMap& has)
{
    const int n = ReadPresence(p, end, map, keep);
    if (n < 0) return false;
    has = {map, n < keep ? n : keep};
    return true;
}
// Ends a written map of len bytes (0x80 on its last) and puts it at its place in the frame.
inline void ClosePresence(quint8* map, int len, unsigned char* at)
{
    map[len - 1] |= 0x80;
    memcpy(at, map, size_t(len));
}

// A mask of four bytes, least significant first; bytes beyond avail count as 0.
void PutLE32(unsigned char* p, quint32 v);
quint32 LE32(const unsigned char* p, int avail);
// A count byte and that many bytes, of which at most size are copied into bytes.
bool GetCounted(const unsigned char*& p, const unsigned char* end, quint8* bytes, int size);
} // namespace QuoteCodec
