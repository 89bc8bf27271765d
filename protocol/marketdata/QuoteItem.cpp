/*
 * Codes quote records, supplies byte-level helpers to the message codecs and merges an update into
 * a stored quote. EncodeRecord fits a price scale, packs the ticks, writes the present fields and
 * fills in the length and the three masks last; DecodeRecord walks the same fields in the same bit
 * order. The Get helpers share one contract: a cursor, an end, and false when the bytes run short.
 * Short texts pass through a per-thread table, so repeated symbols and times share one string.
 * ApplyUpdate copies what an update carries and returns the resulting net change.
 */
#include "protocol/marketdata/QuoteItem.h"

#include <cstring>

#include "platform/Cp1252.h"
#include "protocol/framework/BinCode.h"
#include "protocol/marketdata/QuoteMsgs.h"
#include "protocol/framework/ScaledPrice.h"

// ---------------------------------------------------------------- ticks

namespace QuoteTicks {

// Two characters share a code for up and for down, so + comes back from TickChar as U and - as D.
// The -1 tells Pack to keep the old bits.
int TickCode(char tick)
{
    switch (tick) {
    case '?': return 0;
    case '*': return 1;
    case '+':
    case 'U': return 2;
    case '-':
    case 'D': return 3;
    default: return -1;
    }
}

// Masking with 3 lets Unpack pass a shifted byte without clearing the higher bits first.
char TickChar(int code)
{
    static const char kChars[4] = {'?', '*', 'U', 'D'};
    return kChars[code & 3];
}

// Byte 0 holds two bits each for last, bid, ask and bbo, from the lowest up. Last U, bid D, ask *
// and bbo B give 2 + 12 + 16 + 64 = 0x5E.
void Pack(quint8 packed[2], char lastTick, char bidTick, char askTick, char bbo, char tradeCondition)
{
    quint8 b = packed[0];
    const char ticks[3] = {lastTick, bidTick, askTick};
    for (int i = 0; i < 3; ++i) {
        const int code = TickCode(ticks[i]);
        // An unknown tick character leaves its two bits as they were, so packed must hold
        // meaningful bytes on entry.
        if (code >= 0) b = quint8((b & ~(3 << (2 * i))) | (code << (2 * i)));
    }
    const int bboCode = bbo == 'A' ? 2 : bbo == 'B' ? 1 : bbo == 'X' ? 3 : 0;
    packed[0] = quint8((b & 0x3F) | (bboCode << 6));
    // Only the low three bits are replaced. The digit '5' is 0x35 and gives 5; a zero character
    // gives 0, the same as '0'.
    packed[1] = quint8((packed[1] & ~7) | (tradeCondition & 7));
}

void Unpack(const quint8 packed[2], char& lastTick, char& bidTick, char& askTick, char& bbo, char& tradeCondition)
{
    lastTick = TickChar(packed[0]);
    bidTick = TickChar(packed[0] >> 2);
    askTick = TickChar(packed[0] >> 4);
    static const char kBbo[4] = {0, 'B', 'A', 'X'};
    // Code 0 leaves the caller's bbo as it was instead of clearing it.
    if (packed[0] >> 6) bbo = kBbo[packed[0] >> 6];
    tradeCondition = char('0' + (packed[1] & 7));
}

} // namespace QuoteTicks

// ---------------------------------------------------------------- field forms

namespace QuoteCodec {

namespace {

// Short texts of the hot paths (symbols, keys, exchanges, times) repeat from one
// message to the next: a small per-thread table hands out the text decoded before,
// shared, instead of a new string each time.
enum class Form : quint8 { Ansi = 1, StopBit = 2, Digits = 3 };

// The tag is part of the match: the same bytes read differently in another form, and the length
// tells a short text from one with trailing zero bytes. Forms start at 1, so a filled entry never
// has tag 0.
struct InternEntry {
    quint64 key[2] = {0, 0};
    quint32 tag = 0; // form and length; 0 for an empty slot
    QString text;
};

// Two entries per set, the one used less recently replaced: a feed's thousands of
// symbols and its times keep their entries instead of pushing each other out.
constexpr int kInternSets = 2048;
// Sixteen bytes are just what the two 64-bit key words hold; a larger limit needs a wider key. Mid
// sizes its stack buffer by it as well.
constexpr int kInternMaxLen = 16;

struct InternSet {
    InternEntry ways[2];
    quint8 recent = 0; // the way used last
};

struct InternTable {
    InternSet sets[kInternSets];
};

// A plain pointer per thread (no per-access initialisation check); the owner frees
// the table when the thread ends.
thread_local InternTable* tIntern = nullptr;

// Its only work is the destructor. Clearing the pointer after the delete keeps it from dangling
// during the rest of the thread's shutdown.
struct InternOwner {
    ~InternOwner()
    {
        delete tIntern;
        tIntern = nullptr;
    }
};

InternTable& Table()
{
    if (Q_UNLIKELY(!tIntern)) {
        // The owner is constructed when a thread first needs the table, so a thread that never
        // interns a text pays for neither.
        static thread_local InternOwner owner;
        tIntern = new InternTable;
    }
    return *tIntern;
}

// The text of n bytes in form from the table, or decoded and entered; false when
// the text is too long for the table (the caller decodes it).
bool Intern(const unsigned char* bytes, int n, Form form, QString& text)
{
    if (n > kInternMaxLen) return false;
    quint64 key[2] = {0, 0};
    // Packs the bytes low end first, eight to a word: 0x41 0x42 gives key[0] = 0x4241. Unused
    // bytes stay zero, which the comparison below relies on.
    for (int i = 0; i < n; ++i)
        key[i >> 3] |= quint64(bytes[i]) << (8 * (i & 7));
    const quint32 tag = quint32(form) << 8 | quint32(n);
    const quint64 h = (key[0] * 0x9E3779B97F4A7C15ull) ^ (key[1] * 0xC2B2AE3D27D4EB4Full) ^ tag;
    // Bits 40 to 50 of the hash choose the set. Different texts may meet in one set without harm,
    // because the whole key and the tag are compared.
    InternSet& set = Table().sets[(h >> 40) % kInternSets];
    for (quint8 w = 0; w < 2; ++w) {
        const InternEntry& e = set.ways[w];
        if (e.tag == tag && e.key[0] == key[0] && e.key[1] == key[1]) {
            set.recent = w;
            text = QString(e.text);
            return true;
        }
    }
    // Neither way matched, so the flip selects the one used less recently and marks it as the
    // latest in the same step. In a new set the first text therefore goes into way 1.
    set.recent ^= 1;
    InternEntry& e = set.ways[set.recent];
    // The results of the decoders are not looked at and the text is stored regardless, so the
    // caller must have checked the bytes for the form beforehand.
    switch (form) {
    case Form::Ansi: text = Cp1252::Decode(reinterpret_cast<const char*>(bytes), n); break;
    case Form::StopBit: {
        const unsigned char* p = bytes;
        GetStopBitString(p, bytes + n, text);
        break;
    }
    case Form::Digits: {
        const unsigned char* p = bytes;
        CBinCode::GetSixDigits(p, bytes + n, text);
        break;
    }
    }
    // Key, tag and text are replaced together; a key left beside another entry's text would hand
    // out the wrong string from then on.
    e.key[0] = key[0];
    e.key[1] = key[1];
    e.tag = tag;
    e.text = text;
    return true;
}

// Writes at most 255 bytes of the text in the ANSI code page; the count written.
int PutAnsi(unsigned char* p, const QString& text, bool sevenBit)
{
    // The destination needs room for up to 255 bytes, as no end is passed. Longer text is cut
    // without notice.
    const char16_t* src = reinterpret_cast<const char16_t*>(text.constData());
    const qsizetype n = text.size();
    int w = 0;
    for (qsizetype i = 0; i < n && w < 255; ++i) {
        char16_t ch = src[i];
        // A surrogate pair is one character outside the code page, so it becomes a single question
        // mark rather than two.
        if (ch >= 0xD800 && ch <= 0xDBFF && i + 1 < n && src[i + 1] >= 0xDC00 && src[i + 1] <= 0xDFFF) {
            ++i;
            ch = '?';
        }
        unsigned char b = Cp1252::FromUnicode(ch);
        // In stop-bit text the high bit marks the last character, so a character that needs it
        // would end the text early.
        if (sevenBit && b >= 0x80) b = '?';
        p[w++] = b;
    }
    return w;
}
} // namespace

void PutU16(unsigned char*& p, qint32 v)
{
    *p++ = quint8(v);
    *p++ = quint8(v >> 8);
}

void PutF64(unsigned char*& p, double v)
{
    // Copying the bits into an integer and shifting them out gives low byte first on any host byte
    // order.
    quint64 bits;
    memcpy(&bits, &v, 8);
    for (int i = 0; i < 8; ++i)
        *p++ = quint8(bits >> (8 * i));
}

// The reader must use the same code: 12.5 at code 14 goes out as 125000, and at code 12 as 1250.
void PutPrice32(unsigned char*& p, int code, double price)
{
    CBinCode::PutInt32(p, EncodeScaledPrice(code, price));
}

void PutText8(unsigned char*& p, const QString& text)
{
    // The characters go in behind the gap first, because their count is known only after
    // conversion and cutting.
    const int n = PutAnsi(p + 1, text, false);
    *p = quint8(n);
    p += 1 + n;
}

void PutSText(unsigned char*& p, const QString& text)
{
    const int n = PutAnsi(p, text, true);
    // An empty text has no last character to mark, so a lone 0x80 stands for it.
    if (n == 0) {
        *p++ = 0x80;
        return;
    }
    // The mark on the last byte takes the place of a length: "AB" becomes 0x41 0xC2.
    p[n - 1] |= 0x80;
    p += n;
}

void PutSPrice(unsigned char*& p, int code, double price)
{
    CBinCode::PutInt(p, EncodeScaledPrice(code, price));
}

bool GetU16(const unsigned char*& p, const unsigned char* end, qint32& v)
{
    if (end - p < 2) return false;
    // The cast to qint16 extends the sign, so the bytes FF FF read as -1 and not as 65535.
    v = qint16(quint16(p[0] | (p[1] << 8)));
    p += 2;
    return true;
}

bool GetF64(const unsigned char*& p, const unsigned char* end, double& v)
{
    if (end - p < 8) return false;
    quint64 bits = 0;
    // Starts with the last byte, the highest one, to undo the low-first order of PutF64.
    for (int i = 7; i >= 0; --i)
        bits = (bits << 8) | p[i];
    memcpy(&v, &bits, 8);
    p += 8;
    return true;
}

bool GetPrice32(const unsigned char*& p, const unsigned char* end, int code, double& price)
{
    qint32 v = 0;
    // The price is assigned only after a complete read, so a failure leaves the old one.
    if (!CBinCode::GetInt32(p, end, v)) return false;
    price = DecodeScaledPrice(v, code);
    return true;
}

bool GetText8(const unsigned char*& p, const unsigned char* end, QString& text)
{
    if (p >= end) return false;
    const int n = *p;
    // The count byte itself is taken off first, so n may reach exactly to end. On failure p has
    // not moved.
    if (end - p - 1 < n) return false;
    // An empty text is settled here and needs no table entry.
    if (n == 0)
        text.clear();
    else if (!Intern(p + 1, n, Form::Ansi, text))
        text = Cp1252::Decode(reinterpret_cast<const char*>(p + 1), n);
    p += 1 + n;
    return true;
}

bool GetSText(const unsigned char*& p, const unsigned char* end, QString& text)
{
    const unsigned char* q = p;
    // Looks for the marked last byte before anything is decoded. Without one before end the text
    // is incomplete, and p stays where it was.
    while (q < end && !(*q & 0x80))
        ++q;
    if (q >= end) return false;
    // n includes the marked byte, which therefore becomes part of the table key.
    const int n = int(q - p) + 1;
    if (n == 1 && *p == 0x80)
        text.clear(); // the empty text
    else if (!Intern(p, n, Form::StopBit, text))
        GetStopBitString(p, end, text);
    p = q + 1;
    return true;
}

// Gives the same text as QString::mid, but shared from the table when it is short and plain.
// Ranges that do not lie inside s go to QString::mid, which has its own rules for them.
QString Mid(const QString& s, qsizetype at, qsizetype n)
{
    if (at >= 0 && n >= 0 && n <= kInternMaxLen && at + n <= s.size()) {
        unsigned char bytes[kInternMaxLen];
        const char16_t* u = reinterpret_cast<const char16_t*>(s.constData()) + at;
        qsizetype i = 0;
        // Below 0x80 a character and its ANSI byte are the same, so the key matches the one that
        // GetText8 makes for this text. Any higher character ends the loop early and sends the
        // text to the ordinary way.
        for (; i < n && u[i] < 0x80; ++i)
            bytes[i] = quint8(u[i]);
        QString text;
        if (i == n && Intern(bytes, int(n), Form::Ansi, text)) return text;
    }
    return s.mid(at, n);
}

QString Left(const QString& s, qsizetype n)
{
    return Mid(s, 0, n);
}

bool GetTime3(const unsigned char*& p, const unsigned char* end, QString& text)
{
    if (end - p < 3) return false;
    // Each byte stands for two decimal digits. The check must come before Intern, which would
    // store whatever it decodes; it tests the digits and not the clock, so 99 passes.
    if (p[0] > 99 || p[1] > 99 || p[2] > 99) return false;
    // Three bytes always fit the table, so Intern cannot refuse and its result is not needed.
    Intern(p, 3, Form::Digits, text);
    p += 3;
    return true;
}

bool GetSPrice(const unsigned char*& p, const unsigned char* end, int code, double& price)
{
    qint32 v = 0;
    if (!CBinCode::GetInt(p, end, v)) return false;
    price = DecodeScaledPrice(v, code);
    return true;
}

bool GetChar(const unsigned char*& p, const unsigned char* end, char& c)
{
    if (p >= end) return false;
    c = char(*p++);
    return true;
}

bool GetSInt(const unsigned char*& p, const unsigned char* end, qint32& v)
{
    return CBinCode::GetInt(p, end, v);
}

// Copies what both sides have room for but steps over all n bytes. A longer list keeps the
// following fields aligned, and a shorter one leaves the remaining bytes of the target unchanged.
bool GetCounted(const unsigned char*& p, const unsigned char* end, quint8* bytes, int size)
{
    if (p >= end) return false;
    const int n = *p;
    if (end - p - 1 < n) return false;
    memcpy(bytes, p + 1, size_t(n < size ? n : size));
    p += 1 + n;
    return true;
}

int FitScale(int code, std::initializer_list<std::pair<bool, double>> prices)
{
    // FitPriceScaleCode would turn such a code into 19, so it is passed through unchanged.
    if (code > 19) return code;
    // The code can only go down from price to price, so the result suits all of the used ones.
    // From 14, a price of 300000 needs 13 and a following 5000000 needs 12.
    for (const auto& [use, price] : prices) {
        if (use) FitPriceScaleCode(code, price);
    }
    return code;
}

// The map ends at the first byte with its high bit set. The result counts all of its bytes and may
// exceed keep; bytes beyond keep are read but not stored, and with a shorter map the rest of the
// array is not written.
int ReadPresence(const unsigned char*& p, const unsigned char* end, quint8* map, int keep)
{
    int n = 0;
    for (;;) {
        if (p >= end) return -1;
        const quint8 b = *p++;
        if (n < keep) map[n] = b;
        ++n;
        if (b & 0x80) return n;
    }
}

void PutLE32(unsigned char* p, quint32 v)
{
    for (int i = 0; i < 4; ++i)
        p[i] = quint8(v >> (8 * i));
}

// Bytes beyond avail count as zero, so a shortened mask reads as if its missing bits were clear.
quint32 LE32(const unsigned char* p, int avail)
{
    quint32 v = 0;
    for (int i = 0; i < 4 && i < avail; ++i)
        v |= quint32(p[i]) << (8 * i);
    return v;
}

bool GetByteInt(const unsigned char*& p, const unsigned char* end, qint32& v)
{
    if (p >= end) return false;
    v = *p++;
    return true;
}

bool GetI32(const unsigned char*& p, const unsigned char* end, qint32& v)
{
    return CBinCode::GetInt32(p, end, v);
}

bool GetTicks(const unsigned char*& p, const unsigned char* end, quint8 packed[2], char& lastTick, char& bidTick,
              char& askTick, char& bbo, char& tradeCondition)
{
    if (end - p < 2) return false;
    packed[0] = p[0];
    packed[1] = p[1];
    p += 2;
    QuoteTicks::Unpack(packed, lastTick, bidTick, askTick, bbo, tradeCondition);
    return true;
}

} // namespace QuoteCodec

// ---------------------------------------------------------------- record coding

using namespace QuoteCodec;

namespace {

constexpr int kMaxRecord = 8192; // header, fixed fields and 17 texts of at most 255 bytes

// The field takes four bytes in the record but only the lowest counts: 0x103 gives 3.
bool GetLowByte(const unsigned char*& p, const unsigned char* end, qint32& v)
{
    if (!CBinCode::GetInt32(p, end, v)) return false;
    v &= 0xFF;
    return true;
}

} // namespace

// Appends one record and returns its length, or returns 0 and appends nothing when the length does
// not fit the version's prefix. It is not const in effect: m_PriceScale and m_PackedTicks are
// updated on the way, even if the result is 0.
int CQuoteItem::EncodeRecord(QByteArray& out, int version)
{
    using namespace QuoteValid;
    // A price joins the fitting only when its flag or a nonzero value says it is in use, so a
    // stale number in an invalid field costs the others no decimals.
    const int scale = FitScale(m_PriceScale, {{IsValid(0, Last), m_LastPrice},
                                              {IsValid(0, Bid), m_BidPrice},
                                              {IsValid(0, Ask), m_AskPrice},
                                              {IsValid(0, High), m_HighPrice},
                                              {IsValid(0, Low), m_LowPrice},
                                              {IsValid(0, Open), m_OpenPrice},
                                              {IsValid(0, Close), m_ClosePrice},
                                              {m_High52Week != 0, m_High52Week},
                                              {m_Low52Week != 0, m_Low52Week},
                                              {IsValid(1, ExtLast), m_ExtLastPrice},
                                              {IsValid(2, Auction3), m_AuctionPrice}});
    m_PriceScale = scale;
    // Must run before the two packed bytes are written below, or the record would carry the ticks
    // of an earlier state.
    QuoteTicks::Pack(m_PackedTicks, m_LastTick, m_BidTick, m_AskTick, m_Bbo, m_TradeCondition);

    unsigned char buf[kMaxRecord];
    const int lenBytes = version == 1 ? 1 : 2;
    // Length prefix, one byte for the mask size and twelve mask bytes: 14 bytes in version 1,
    // otherwise 15. The fields start behind this gap, and the header is filled in once the masks
    // are complete.
    const int headerEnd = lenBytes + 1 + 12;
    unsigned char* p = buf + headerEnd;
    // Bit 0 is set from the start because the service byte is written without a condition.
    quint32 m1 = 1, m2 = 0, m3 = 0;
    *p++ = quint8(m_QuoteService);

    // mask 1
    if (Mark(m1, 1, scale != 14)) *p++ = quint8(scale);
    // The fields carry neither tag nor length, so their position depends on all the fields before
    // them. Moving one here without moving it in DecodeRecord garbles everything behind it.
    if (Mark(m1, 2, m_Market)) *p++ = quint8(m_Market);
    if (Mark(m1, 3, !m_Symbol.isEmpty())) PutText8(p, m_Symbol);
    if (Mark(m1, 4, m_ListingExch)) *p++ = quint8(m_ListingExch);
    if (Mark(m1, 5, m_Exch)) *p++ = quint8(m_Exch);
    if (Mark(m1, 6, m_LastExch)) *p++ = quint8(m_LastExch);
    if (Mark(m1, 7, IsValid(0, Last))) PutPrice32(p, scale, m_LastPrice);
    // Zero is a real size and is sent; a negative one means that the size is not known.
    if (Mark(m1, 8, m_LastSize >= 0)) CBinCode::PutInt32(p, m_LastSize);
    if (Mark(m1, 9, !m_LastTime.isEmpty())) CBinCode::PutSixDigits(p, m_LastTime);
    if (Mark(m1, 10, m_BidExch)) *p++ = quint8(m_BidExch);
    if (Mark(m1, 11, IsValid(0, Bid))) PutPrice32(p, scale, m_BidPrice);
    if (Mark(m1, 12, m_BidSize >= 0)) CBinCode::PutInt32(p, m_BidSize);
    if (Mark(m1, 13, !m_BidTime.isEmpty())) CBinCode::PutSixDigits(p, m_BidTime);
    if (Mark(m1, 14, m_AskExch)) *p++ = quint8(m_AskExch);
    if (Mark(m1, 15, IsValid(0, Ask))) PutPrice32(p, scale, m_AskPrice);
    if (Mark(m1, 16, m_AskSize >= 0)) CBinCode::PutInt32(p, m_AskSize);
    if (Mark(m1, 17, !m_AskTime.isEmpty())) CBinCode::PutSixDigits(p, m_AskTime);
    if (Mark(m1, 18, !m_MarketMakerId.isEmpty())) PutText8(p, m_MarketMakerId);
    if (Mark(m1, 19, IsValid(0, High))) PutPrice32(p, scale, m_HighPrice);
    if (Mark(m1, 20, IsValid(0, Low))) PutPrice32(p, scale, m_LowPrice);
    if (Mark(m1, 21, IsValid(0, Open))) PutPrice32(p, scale, m_OpenPrice);
    if (Mark(m1, 22, IsValid(0, Close))) PutPrice32(p, scale, m_ClosePrice);
    if (Mark(m1, 23, m_CumVolume >= 0)) CBinCode::PutInt32(p, m_CumVolume);
    if (Mark(m1, 24, m_QuoteCondition != 0)) PutU16(p, m_QuoteCondition);
    // The packed ticks go into each record, since a code of 0 is a value of its own.
    m1 |= 1u << 25;
    *p++ = m_PackedTicks[0];
    *p++ = m_PackedTicks[1];
    // The 3 is a count byte, which lets GetCounted step over a list of another length.
    m1 |= 1u << 26;
    *p++ = 3;
    for (quint8 b : m_StateBytes)
        *p++ = b;
    if (Mark(m1, 27, !m_CompanyName.isEmpty())) PutText8(p, m_CompanyName);
    // One bit covers both prices. If either is nonzero both are written, as the reader expects two
    // values.
    if (m_High52Week != 0 || m_Low52Week != 0) {
        m1 |= 1u << 28;
        PutPrice32(p, scale, m_High52Week);
        PutPrice32(p, scale, m_Low52Week);
    }
    if (Mark(m1, 29, m_Eps != 0)) PutPrice32(p, scale, m_Eps);
    if (Mark(m1, 30, m_SharesOutstanding != 0)) CBinCode::PutInt32(p, m_SharesOutstanding);
    if (Mark(m1, 31, m_SpCode != 0)) PutU16(p, m_SpCode);

    // mask 2
    if (m_Beta != 0) {
        // Beta brings its own scale code in front, independent of the one fitted for the prices.
        m2 |= 1u << 0;
        *p++ = quint8(m_BetaScale);
        PutPrice32(p, m_BetaScale, m_Beta);
    }
    if (Mark(m2, 1, !m_ExDivDate.isEmpty())) CBinCode::PutEightDigits(p, m_ExDivDate);
    if (Mark(m2, 2, m_DivFreq != 0)) *p++ = quint8(m_DivFreq);
    if (Mark(m2, 3, m_DivAmt != 0)) PutPrice32(p, scale, m_DivAmt);
    if (Mark(m2, 4, m_AvgVolume != 0)) CBinCode::PutInt32(p, m_AvgVolume);
    if (Mark(m2, 5, !m_Cusip.isEmpty())) PutText8(p, m_Cusip);
    // The flags go out without a condition: they let the receiver tell a price of 0 that is valid
    // from one that is not set.
    m2 |= 1u << 6;
    *p++ = 3;
    for (quint8 b : m_ValidFlags)
        *p++ = b;
    // US is the value left out. An empty country differs from it and is sent as an empty text, so
    // the two stay distinct.
    if (Mark(m2, 7, m_CountryCode != QLatin1String("US"))) PutText8(p, m_CountryCode);
    if (Mark(m2, 8, m_Aux1 != 0)) PutU16(p, m_Aux1);
    if (Mark(m2, 9, m_Aux2 != 0)) CBinCode::PutInt32(p, m_Aux2);
    if (Mark(m2, 10, m_TradedValue != 0)) PutF64(p, m_TradedValue);
    if (Mark(m2, 11, m_Aux3 != 0)) *p++ = quint8(m_Aux3);
    if (Mark(m2, 12, IsValid(1, AuxValue1))) PutF64(p, m_AuxValue1);
    if (Mark(m2, 13, IsValid(1, AuxValue2))) PutF64(p, m_AuxValue2);
    if (Mark(m2, 14, IsValid(1, AuxValue3))) PutF64(p, m_AuxValue3);
    if (Mark(m2, 15, !m_Underlying.isEmpty())) PutText8(p, m_Underlying);
    if (Mark(m2, 16, !m_Maturity.isEmpty())) CBinCode::PutEightDigits(p, m_Maturity);
    if (Mark(m2, 17, m_StrikePrice != 0)) PutF64(p, m_StrikePrice);
    if (Mark(m2, 18, m_OpenInterest != 0)) CBinCode::PutInt32(p, m_OpenInterest);
    if (Mark(m2, 19, m_Instrument != 'E')) *p++ = quint8(m_Instrument);
    if (Mark(m2, 20, !m_AuxText1.isEmpty())) PutText8(p, m_AuxText1);
    // This number is written with PutInt, not PutInt32 like its neighbours, and the reader has to
    // match it with GetInt.
    if (Mark(m2, 21, m_Aux4 != 0)) CBinCode::PutInt(p, m_Aux4);
    // Bits 22 to 25 are the amounts and 26 to 29 the dates. Two loops are needed because all the
    // amounts come before the first date.
    for (int i = 0; i < 4; ++i) {
        if (Mark(m2, 22 + i, m_DividendAmount[i] != 0)) PutF64(p, m_DividendAmount[i]);
    }
    for (int i = 0; i < 4; ++i) {
        if (Mark(m2, 26 + i, !m_DividendDate[i].isEmpty())) CBinCode::PutEightDigits(p, m_DividendDate[i]);
    }
    if (Mark(m2, 30, m_AuxValue4 != 0)) PutF64(p, m_AuxValue4);
    if (Mark(m2, 31, m_Aux5 != 0)) *p++ = quint8(m_Aux5);

    // mask 3
    if (Mark(m3, 0, IsValid(1, ExtLast))) PutPrice32(p, scale, m_ExtLastPrice);
    if (Mark(m3, 1, m_Aux6 >= 0)) CBinCode::PutInt32(p, m_Aux6);
    if (Mark(m3, 2, m_Aux7 != 0)) *p++ = quint8(m_Aux7);
    if (Mark(m3, 3, m_Aux8 != 0)) *p++ = quint8(m_Aux8);
    if (Mark(m3, 4, !m_AltMarketMakerId.isEmpty())) PutText8(p, m_AltMarketMakerId);
    if (Mark(m3, 5, m_PutCall != 0)) *p++ = quint8(m_PutCall);
    if (Mark(m3, 6, m_Aux9 != 0)) CBinCode::PutInt32(p, m_Aux9);
    // The position in this array decides the bit, from 7 to 14. DecodeRecord holds the same list
    // in the same order, and both must change together.
    const QString* texts[8] = {&m_AuxText2,      &m_AuxText3, &m_AuxText4,      &m_AuxText5,
                               &m_BidBrokerCode, &m_AuxText6, &m_AskBrokerCode, &m_AuxText7};
    for (int i = 0; i < 8; ++i) {
        if (Mark(m3, 7 + i, !texts[i]->isEmpty())) PutText8(p, *texts[i]);
    }
    if (Mark(m3, 15, m_ShortRestriction != 0)) CBinCode::PutInt32(p, m_ShortRestriction);
    if (Mark(m3, 16, m_Aux10 != 0)) CBinCode::PutInt32(p, m_Aux10);
    if (Mark(m3, 17, m_Aux11 != 0)) CBinCode::PutInt32(p, m_Aux11);
    if (Mark(m3, 18, IsValid(2, Auction3))) PutPrice32(p, scale, m_AuctionPrice);
    // These fields stand at the end and exist only from version 2 on, so a version 1 record keeps
    // its layout.
    if (version >= 2) {
        if (Mark(m3, 19, !m_AuxText8.isEmpty())) PutText8(p, m_AuxText8);
        if (Mark(m3, 20, m_Aux12 != 0)) CBinCode::PutInt32(p, m_Aux12);
    }

    const int len = int(p - buf);
    // The length counts the whole record, prefix included, so version 1 ends at 255 bytes.
    if (len > (version == 1 ? 0xFF : 0xFFFF)) return 0;
    buf[0] = quint8(len);
    if (version >= 2) buf[1] = quint8(len >> 8);
    buf[lenBytes] = 12;
    PutLE32(buf + lenBytes + 1, m1);
    PutLE32(buf + lenBytes + 5, m2);
    PutLE32(buf + lenBytes + 9, m3);
    out.append(reinterpret_cast<const char*>(buf), len);
    return len;
}

// Returns the record's length as the step to the next one, or -1 when it is malformed. The version
// is not stored in the record, so the caller must pass the one it was written with. Absent fields
// keep their old values, and after -1 the fields read so far stay changed.
int CQuoteItem::DecodeRecord(const unsigned char* rec, const unsigned char* end, int version)
{
    const int lenBytes = version == 1 ? 1 : 2;
    // Makes sure that the length prefix and the mask size byte can be read at all.
    if (end - rec < lenBytes + 1) return -1;
    const int len = version == 1 ? rec[0] : rec[0] | (rec[1] << 8);
    const int hdrLen = rec[lenBytes];
    // the masks 1 and 2 and the service byte must lie inside the record
    if (hdrLen < 8 || len < lenBytes + 1 + hdrLen + 1 || len > end - rec) return -1;
    const unsigned char* e = rec + len;
    const unsigned char* h = rec + lenBytes + 1;
    const quint32 m1 = LE32(h, 4);
    const quint32 m2 = LE32(h + 4, 4);
    // The third mask may be missing or short: a header of 8 bytes gives 0, one of 9 gives its
    // lowest eight bits, and bytes beyond 12 are ignored.
    const quint32 m3 = hdrLen >= 9 ? LE32(h + 8, hdrLen - 8) : 0;
    // Steps by the header's own size, so a longer header does not shift the fields.
    const unsigned char* p = h + hdrLen;
    m_QuoteService = *p++;

    // A record without a scale byte has prices at code 14, which the writer leaves out.
    int scale = 14;
    const auto has1 = [m1](int b) { return (m1 >> b) & 1u; };
    const auto has2 = [m2](int b) { return (m2 >> b) & 1u; };
    const auto has3 = [m3](int b) { return (m3 >> b) & 1u; };
#define READ(cond, expr)                                                                                               \
    if ((cond) && !(expr)) return -1
    qint32 v = 0;
    // Has to come before the prices, as each of them is converted with this code while it is read.
    if (has1(1)) {
        if (!GetByteInt(p, e, v)) return -1;
        scale = v;
        m_PriceScale = v;
    }
    READ(has1(2), GetChar(p, e, m_Market));
    READ(has1(3), GetText8(p, e, m_Symbol));
    READ(has1(4), GetChar(p, e, m_ListingExch));
    READ(has1(5), GetChar(p, e, m_Exch));
    READ(has1(6), GetChar(p, e, m_LastExch));
    READ(has1(7), GetPrice32(p, e, scale, m_LastPrice));
    READ(has1(8), GetI32(p, e, m_LastSize));
    READ(has1(9), GetTime3(p, e, m_LastTime));
    READ(has1(10), GetChar(p, e, m_BidExch));
    READ(has1(11), GetPrice32(p, e, scale, m_BidPrice));
    READ(has1(12), GetI32(p, e, m_BidSize));
    READ(has1(13), GetTime3(p, e, m_BidTime));
    READ(has1(14), GetChar(p, e, m_AskExch));
    READ(has1(15), GetPrice32(p, e, scale, m_AskPrice));
    READ(has1(16), GetI32(p, e, m_AskSize));
    READ(has1(17), GetTime3(p, e, m_AskTime));
    READ(has1(18), GetText8(p, e, m_MarketMakerId));
    READ(has1(19), GetPrice32(p, e, scale, m_HighPrice));
    READ(has1(20), GetPrice32(p, e, scale, m_LowPrice));
    READ(has1(21), GetPrice32(p, e, scale, m_OpenPrice));
    READ(has1(22), GetPrice32(p, e, scale, m_ClosePrice));
    READ(has1(23), GetI32(p, e, m_CumVolume));
    READ(has1(24), GetU16(p, e, m_QuoteCondition));
    READ(has1(25), GetTicks(p, e, m_PackedTicks, m_LastTick, m_BidTick, m_AskTick, m_Bbo, m_TradeCondition));
    READ(has1(26), GetCounted(p, e, m_StateBytes, 3));
    READ(has1(27), GetText8(p, e, m_CompanyName));
    // The && reads high before low, the order in which they were written; if either is cut off,
    // the record is refused.
    READ(has1(28), GetPrice32(p, e, scale, m_High52Week) && GetPrice32(p, e, scale, m_Low52Week));
    READ(has1(29), GetPrice32(p, e, scale, m_Eps));
    READ(has1(30), GetI32(p, e, m_SharesOutstanding));
    READ(has1(31), GetU16(p, e, m_SpCode));

    if (has2(0)) {
        if (!GetByteInt(p, e, v)) return -1;
        m_BetaScale = qint16(v);
        // Uses the code just read for beta, not the record's scale.
        if (!GetPrice32(p, e, v, m_Beta)) return -1;
    }
    READ(has2(1), CBinCode::GetEightDigits(p, e, m_ExDivDate));
    READ(has2(2), GetByteInt(p, e, m_DivFreq));
    READ(has2(3), GetPrice32(p, e, scale, m_DivAmt));
    READ(has2(4), GetI32(p, e, m_AvgVolume));
    READ(has2(5), GetText8(p, e, m_Cusip));
    READ(has2(6), GetCounted(p, e, m_ValidFlags, 3));
    READ(has2(7), GetText8(p, e, m_CountryCode));
    READ(has2(8), GetU16(p, e, m_Aux1));
    READ(has2(9), GetI32(p, e, m_Aux2));
    READ(has2(10), GetF64(p, e, m_TradedValue));
    READ(has2(11), GetChar(p, e, m_Aux3));
    READ(has2(12), GetF64(p, e, m_AuxValue1));
    READ(has2(13), GetF64(p, e, m_AuxValue2));
    READ(has2(14), GetF64(p, e, m_AuxValue3));
    READ(has2(15), GetText8(p, e, m_Underlying));
    READ(has2(16), CBinCode::GetEightDigits(p, e, m_Maturity));
    READ(has2(17), GetF64(p, e, m_StrikePrice));
    READ(has2(18), GetI32(p, e, m_OpenInterest));
    READ(has2(19), GetChar(p, e, m_Instrument));
    READ(has2(20), GetText8(p, e, m_AuxText1));
    READ(has2(21), CBinCode::GetInt(p, e, m_Aux4));
    for (int i = 0; i < 4; ++i)
        READ(has2(22 + i), GetF64(p, e, m_DividendAmount[i]));
    for (int i = 0; i < 4; ++i)
        READ(has2(26 + i), CBinCode::GetEightDigits(p, e, m_DividendDate[i]));
    READ(has2(30), GetF64(p, e, m_AuxValue4));
    READ(has2(31), GetChar(p, e, m_Aux5));

    READ(has3(0), GetPrice32(p, e, scale, m_ExtLastPrice));
    READ(has3(1), GetI32(p, e, m_Aux6));
    READ(has3(2), GetChar(p, e, m_Aux7));
    READ(has3(3), GetByteInt(p, e, m_Aux8));
    // If this is still empty at the end, m_MarketMakerId takes its place.
    READ(has3(4), GetText8(p, e, m_AltMarketMakerId));
    READ(has3(5), GetChar(p, e, m_PutCall));
    READ(has3(6), GetLowByte(p, e, m_Aux9));
    QString* texts[8] = {&m_AuxText2,      &m_AuxText3, &m_AuxText4,      &m_AuxText5,
                         &m_BidBrokerCode, &m_AuxText6, &m_AskBrokerCode, &m_AuxText7};
    for (int i = 0; i < 8; ++i)
        READ(has3(7 + i), GetText8(p, e, *texts[i]));
    READ(has3(15), GetLowByte(p, e, m_ShortRestriction));
    READ(has3(16), GetI32(p, e, m_Aux10));
    READ(has3(17), GetI32(p, e, m_Aux11));
    READ(has3(18), GetPrice32(p, e, scale, m_AuctionPrice));
    // In a version 1 record these two bits are not acted on, even when they are set.
    if (version >= 2) {
        READ(has3(19), GetText8(p, e, m_AuxText8));
        READ(has3(20), GetI32(p, e, m_Aux12));
    }
#undef READ
    // Fields this reader does not know (higher bits) are skipped by the record length.
    if (m_AltMarketMakerId.isEmpty()) m_AltMarketMakerId = m_MarketMakerId;
    return len;
}

// ---------------------------------------------------------------- update

namespace {
// Leaving an equal value alone keeps the string that the item already holds and avoids replacing
// its shared data.
template <class T> inline void SetIfDiffers(T& dst, const T& src)
{
    if (!(dst == src)) dst = src;
}
} // namespace

// An update marks what it carries by flag bits, and otherwise by a size of at least 0, a nonzero
// character or number, a tick other than '?' or a nonempty text. What is not marked keeps its old
// value. prePostTrades lets an extended-hours trade count as the last price too.
QuoteApplyResult CQuoteItem::ApplyUpdate(const CQuoteMsg& m, bool prePostTrades)
{
    using namespace QuoteValid;
    QuoteApplyResult r;
    // The bits of the update are laid out differently from the item's own flags: traded value is
    // bit 0x80 of byte 0 here but belongs to byte 1 of the item. So each flag is translated by
    // name and the bytes are never copied over.
    const quint8 f1 = m.m_ValidFlags[0];
    const quint8 f2 = m.m_ValidFlags[1];

    m_PriceScale = m.m_PriceScale;
    if (m.m_Market) m_Market = m.m_Market;

    const bool regularLast = (f1 & 0x01) != 0;
    const bool extLast = (f1 & 0x40) != 0;
    // The extended-hours price is kept in its own field whatever prePostTrades says.
    if (extLast) {
        m_ExtLastPrice = m.m_LastPrice;
        m_ValidFlags[1] |= ExtLast;
    }
    if (regularLast || (extLast && prePostTrades)) {
        // Old price and old validity are saved before both are overwritten, because the tick is
        // derived from them.
        const double old = m_LastPrice;
        const bool hadLast = IsValid(0, Last);
        // A tick sent with the update wins. Otherwise the price decides: 10.00 to 10.05 gives U,
        // while a change within 1e-10 keeps the previous tick. With no earlier last price there is
        // nothing to compare.
        if (m.m_LastTick != '?') {
            m_LastTick = m.m_LastTick;
        } else if (hadLast) {
            if (m.m_LastPrice > old + 1e-10)
                m_LastTick = 'U';
            else if (m.m_LastPrice < old - 1e-10)
                m_LastTick = 'D';
        }
        m_LastPrice = m.m_LastPrice;
        m_ValidFlags[0] |= Last;
        r.lastSet = true;
        if (m.m_LastExch) m_LastExch = m.m_LastExch;
        m_TradeCondition = m.m_TradeCondition;
        if (!m.m_UpdateTime.isEmpty()) SetIfDiffers(m_LastTime, m.m_UpdateTime);
        // The first regular trade also serves as the open while none is known. An extended-hours
        // trade does not, and an open carried by this update takes precedence below.
        if (regularLast && !IsValid(0, Open) && !(f1 & 0x08)) {
            m_OpenPrice = m.m_LastPrice;
            m_ValidFlags[0] |= Open;
        }
    }
    // Stands outside the price block, so a size that comes without a price is still taken. The
    // extended-hours size is used only when there is no regular one.
    if (m.m_LastSize >= 0)
        m_LastSize = m.m_LastSize;
    else if (prePostTrades && m.m_ExtLastSize >= 0)
        m_LastSize = m.m_ExtLastSize;

    if (f1 & 0x02) {
        m_BidPrice = m.m_BidPrice;
        m_ValidFlags[0] |= Bid;
        if (!m.m_UpdateTime.isEmpty()) SetIfDiffers(m_BidTime, m.m_UpdateTime);
    }
    // Size, exchange and tick have their own marks and may change without the price; the bid time
    // moves only with the price.
    if (m.m_BidSize >= 0) m_BidSize = m.m_BidSize;
    if (m.m_BidExch) m_BidExch = m.m_BidExch;
    if (m.m_BidTick != '?') m_BidTick = m.m_BidTick;
    if (f1 & 0x04) {
        m_AskPrice = m.m_AskPrice;
        m_ValidFlags[0] |= Ask;
        if (!m.m_UpdateTime.isEmpty()) SetIfDiffers(m_AskTime, m.m_UpdateTime);
    }
    if (m.m_AskSize >= 0) m_AskSize = m.m_AskSize;
    if (m.m_AskExch) m_AskExch = m.m_AskExch;
    if (m.m_AskTick != '?') m_AskTick = m.m_AskTick;
    if (m.m_Bbo) m_Bbo = m.m_Bbo;

    if (f1 & 0x08) {
        m_OpenPrice = m.m_OpenPrice;
        m_ValidFlags[0] |= Open;
    }
    if (f1 & 0x10) {
        m_HighPrice = m.m_HighPrice;
        m_ValidFlags[0] |= High;
    }
    if (f1 & 0x20) {
        m_LowPrice = m.m_LowPrice;
        m_ValidFlags[0] |= Low;
    }
    if (m.m_CumVolume >= 0) m_CumVolume = m.m_CumVolume;
    // Zero means not carried, so an update cannot set the condition back to 0.
    if (m.m_QuoteCondition != 0) m_QuoteCondition = m.m_QuoteCondition;
    if (f1 & 0x80) {
        m_TradedValue = m.m_TradedValue;
        m_ValidFlags[1] |= TradedValue2;
    }
    if (f2 & 0x01) {
        m_AuxValue1 = m.m_AuxValue1;
        m_ValidFlags[1] |= AuxValue1;
    }
    if (f2 & 0x02) {
        m_AuxValue2 = m.m_AuxValue2;
        m_ValidFlags[1] |= AuxValue2;
    }
    if (f2 & 0x04) {
        m_AuxValue3 = m.m_AuxValue3;
        m_ValidFlags[1] |= AuxValue3;
    }
    // Only the third state byte comes from updates; the other two stay as the record set them.
    if (f2 & 0x08) m_StateBytes[2] = m.m_AuctionState;
    if (f2 & 0x10) {
        m_AuctionPrice = m.m_AuctionPrice;
        m_ValidFlags[2] |= Auction3;
    }
    if (m.m_Aux1 != 0) m_Aux1 = m.m_Aux1;
    if (m.m_OpenInterest != 0) m_OpenInterest = m.m_OpenInterest;
    if (m.m_ShortRestriction != 0) m_ShortRestriction = m.m_ShortRestriction;
    if (!m.m_MarketMakerId.isEmpty()) SetIfDiffers(m_MarketMakerId, m.m_MarketMakerId);
    if (!m.m_AltMarketMakerId.isEmpty()) SetIfDiffers(m_AltMarketMakerId, m.m_AltMarketMakerId);
    if (!m.m_AuxText1.isEmpty()) SetIfDiffers(m_AuxText1, m.m_AuxText1);
    if (!m.m_BidBrokerCode.isEmpty()) SetIfDiffers(m_BidBrokerCode, m.m_BidBrokerCode);
    if (!m.m_AskBrokerCode.isEmpty()) SetIfDiffers(m_AskBrokerCode, m.m_AskBrokerCode);
    if (!m.m_AuxText6.isEmpty()) SetIfDiffers(m_AuxText6, m.m_AuxText6);
    if (!m.m_AuxText7.isEmpty()) SetIfDiffers(m_AuxText7, m.m_AuxText7);
    // "US" is the update's unset value: it carries no country then
    if (m.m_CountryCode != QLatin1String("US") && !m.m_CountryCode.isEmpty())
        SetIfDiffers(m_CountryCode, m.m_CountryCode);

    // Worked out whenever both prices are valid, even if this update brought no trade: last 10.5
    // and close 10 give 0.5 and 5 percent. It comes last so that it sees the new price.
    if (IsValid(0, Last) && IsValid(0, Close)) {
        r.netChange = m_LastPrice - m_ClosePrice;
        // A close of 0 can be flagged valid, and the test avoids dividing by it.
        r.pctChange = m_ClosePrice != 0 ? r.netChange * 100.0 / m_ClosePrice : 0;
    }
    return r;
}
