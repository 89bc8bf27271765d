#pragma once
// CBaseMsg: the base of every protocol message, with the text framing, the
// routing part, body compression and the field parser.
//
// A text frame is the 16-byte header "1=%06d~2=%04d~", the routing part ending
// with tag 12, then the reason fields and the class's own fields ("tag=value~").
// A binary frame is '2', a body-length byte, a type byte, the binary routing
// part and a codec body (BinCode.h).
#include <QByteArray>
#include <QList>
#include <QString>
#include <cstddef>
#include <cstring>

#include "platform/WireFormat.h"
#include "protocol/framework/FrameLimits.h"
#include "protocol/framework/MsgTypes.h"
#include "protocol/framework/ProtocolEnums.h"

class FieldWriter;

// A class's field table (FieldTable.h); every class with a flat field list has
// static const FieldTable<C>& Table().
template <class C> class FieldTable;

namespace MsgEncodings {
enum : char { Text = '1', Binary = '2' };
}


// One field read from a text frame: the value points into the frame (no copy).
struct MsgField {
    int tag = 0;
    const char* value = nullptr;
    int len = 0;
    QByteArray bytes() const { return QByteArray(value, len); }
};

// Reads one field at p (never past end). Returns the bytes consumed ('~' included),
// 0 at the end of the text (p == end or a zero byte), -1 when the field is malformed:
// no digit or a seventh digit before '=', a byte other than a digit, an empty value,
// a value longer than limit, or no '~' before the end.
// The length of the value at p, up to its '~' (never past end); -1 when it is empty,
// longer than limit, holds a zero byte or has no '~'.
inline int ScanMsgValue(const char* value, const char* end, int limit)
{
    static_assert(Q_BYTE_ORDER == Q_LITTLE_ENDIAN);
    constexpr quint64 ones = 0x0101010101010101ull, highs = 0x8080808080808080ull;
    const char* p = value;
    // The first '~' or zero byte, eight bytes at a time while eight remain.
    for (; end - p >= 8; p += 8) {
        quint64 w;
        memcpy(&w, p, 8);
        const quint64 t = w ^ (ones * '~');
        const quint64 hit = ((w - ones) & ~w & highs) | ((t - ones) & ~t & highs);
        if (hit) {
            p += __builtin_ctzll(hit) / 8; // little-endian: the lowest flagged byte comes first
            goto found;
        }
    }
    while (p < end && *p != '~' && *p != 0) ++p;
found:
    if (p >= end || *p == 0) return -1;
    const int len = int(p - value);
    if (len == 0 || len > limit) return -1;
    return len;
}

inline int ParseMsgField(const char* p, const char* end, MsgField& field, int limit = Frame::ValueLimit)
{
    static_assert(Q_BYTE_ORDER == Q_LITTLE_ENDIAN);
    if (p >= end || *p == 0) return 0;
    const char* start = p;
    unsigned tag = 0;
    int digits = 0;
    if (end - p >= 8) { // the '=' must come within seven bytes: no end checks needed
        unsigned d;
        while (digits < 7 && (d = unsigned(static_cast<unsigned char>(p[digits])) - '0') <= 9) {
            tag = tag * 10 + d;
            ++digits;
        }
        if (digits > 6) return -1;
        p += digits;
    } else {
        for (;; ++p) {
            if (p >= end) return -1;
            const unsigned d = unsigned(static_cast<unsigned char>(*p)) - '0';
            if (d > 9) break;
            if (++digits > 6) return -1;
            tag = tag * 10 + d;
        }
    }
    if (*p != '=' || digits == 0) return -1;
    const int len = ScanMsgValue(++p, end, limit);
    if (len < 0) return -1;
    field.tag = int(tag);
    field.value = p;
    field.len = len;
    return int(p + len + 1 - start);
}

class CBaseMsg {
public:
    explicit CBaseMsg(int type = 0);
    virtual ~CBaseMsg();
    CBaseMsg(const CBaseMsg&) = delete;
    CBaseMsg& operator=(const CBaseMsg&) = delete;

    // A thread that reads frames makes a message a frame and frees it soon after: the last few
    // blocks freed on a thread are kept there for its next messages of the same size.
    static void* operator new(std::size_t size);
    static void operator delete(void* block, std::size_t size) noexcept;

    // Empties out and writes the header placeholder, the routing part and the
    // reason fields (none before a binary body). A class's Encode
    // calls it first, then appends its own fields, then FinishEncode.
    virtual bool Encode(QByteArray& out);
    // The same into a writer that the class goes on writing its own fields with (one writer a frame):
    // the writer's output starts again from nothing.
    bool EncodeHead(FieldWriter& w);
    // The base version checks a frame header ("1=%d~2=%d~") in text. A class
    // reads its own frame buffer and ignores the argument.
    virtual bool Decode(const char* text = nullptr);

    // Writes the real header over the placeholder; fails when the body is longer
    // than a frame can announce.
    bool FinishEncode(QByteArray& out);
    // Encodes the class's own fields (in body) after the routing part, compressing
    // them when the compressed flag is set, then finishes the frame.
    // level is zlib's compression level (-1 its default).
    bool AppendBodyAndFinish(QByteArray& out, const QByteArray& body, int level = 9);

    bool DecodeRouting();
    // One bit per tag DecodeRouting reads: the tags the base message keeps from a routing part
    // have a bit each, the frame header's two share HeaderTags, and every other tag (the reasons
    // among them) is OtherTag.
    static constexpr quint32 HeaderTags = 1u << 30, OtherTag = 1u << 31;
    static quint32 RoutingTagBit(int tag);
    // True when DecodeRouting read the routing part of the frame held, every field there of a tag
    // the base message keeps, and none of a tag in tableTags (RoutingTagBit of a table's tags):
    // a class reading its frame from its first byte may then begin at m_routingEnd.
    bool RoutingReadApartFrom(quint32 tableTags) const
    {
        return m_routingEnd > 0 && !(m_routingTags & (tableTags | OtherTag));
    }
    bool DecodeCommonField(int tag, const char* value, int len);
    bool DecodeCommonField(const MsgField& f) { return DecodeCommonField(f.tag, f.value, f.len); }

    // The text of the class's own fields: from the body position of the frame buffer,
    // inflated first when the frame is compressed. Empty with ok false when a compressed
    // body does not inflate to its announced length.
    struct Body {
        const char* begin = nullptr;
        const char* end = nullptr;
        QByteArray inflated; // owns the text when the frame was compressed
        bool ok = true;
    };
    Body GetBody() const;

    // Binary frames (BinCode.h has the codec). EncodeBinaryHeader writes '2', the
    // type, the routing length, the presence byte and the routing items into area
    // (at least 4 + 256 bytes) and returns the header length, which becomes the body
    // position. SetBinaryLength stores total - 3 as the body length (offset 1); false
    // when that is above 255. DecodeBinaryRouting reads the routing part of a received
    // binary frame, never past its end.
    int EncodeBinaryHeader(unsigned char* area);
    bool SetBinaryLength(unsigned char* area, int totalLen);
    // The binary frame built from frame up to end, its length set, copied to area: its length, 0 (area
    // untouched) when the body is longer than a binary frame carries.
    int FinishBinaryFrame(unsigned char* frame, const unsigned char* end, unsigned char* area);
    bool DecodeBinaryRouting();

    // Reads a text frame header ("1=%d~2=%d~" in its 16 bytes); false unless the
    // body length is 0 to 999,999.
    static bool ReadTextHeader(const char* header16, int& bodyLen, int& type);

    // Takes a received frame, header included: sets the lengths, the type, the
    // Encoding and the body position from its header (text or binary). False when
    // the header does not read or the buffer's size differs from the frame's length.
    bool SetFrame(QByteArray frame);
    // The same with the frame's bytes copied into the message's own buffer, which a reused message
    // keeps from frame to frame while nothing else holds it.
    bool SetFrame(const char* bytes, int len);
    const QByteArray& FrameBuffer() const { return m_frame; }
    bool HasFrame() const { return !m_frame.isNull(); }

    void TakeFrom(CBaseMsg& src);
    void CopyFrom(const CBaseMsg& other);
    void SetDestFromSource(const CBaseMsg& received);

    void AddMsgReason(int code) { m_msgReasons.append(code); }
    void AddRejectReason(int code) { m_rejectReasons.append(code); }
    void SetMsgReason(int code) { m_msgReasons = {code}; }
    void SetRejectReason(int code) { m_rejectReasons = {code}; }
    void RemoveMsgReason(int code) { m_msgReasons.removeOne(code); }
    void RemoveRejectReason(int code) { m_rejectReasons.removeOne(code); }
    void ClearMsgReasons() { m_msgReasons.clear(); }
    void ClearRejectReasons() { m_rejectReasons.clear(); }
    bool HasReason(int code) const { return m_msgReasons.contains(code); }
    bool HasRejectReason(int code) const { return m_rejectReasons.contains(code); }

    void Reset();

    int GetType() const { return m_type; }

    // Frame lengths and type.
    int m_totalLen = 0;
    int m_bodyLen = 0;
    int m_type = 0;
    // Routing part.
    QString m_Object;
    QString m_SourceHostName;
    QString m_SourceIp;
    quint32 m_SourcePort = 0;
    qint32 m_SourceThreadId = 0;
    QString m_DestHostName;
    QString m_DestIp;
    quint32 m_DestPort = 0;
    qint32 m_DestThreadId = 0;
    QList<int> m_msgReasons;
    QList<int> m_rejectReasons;
    // Body position in the frame buffer: where the class's own fields begin.
    int m_bodyPos = Frame::HeaderLen;
    bool m_Compressed = false;
    qint32 m_OrigBodyLen = 0;
    bool m_Binary = false;
    char m_Instrument = 'E';
    quint32 m_MsgVersion = 0;
    quint32 m_BaseFlags = 0;
    quint32 m_DbsNo = 0;
    char m_Encoding = MsgEncodings::Text;
    quint8 m_binRoutingLen = 0;
    quint8 m_firstPresence = 0;
    // Where the routing part of the frame held ends, and RoutingTagBit of every tag read there, as
    // DecodeRouting found them; 0 until it has read that frame.
    int m_routingEnd = 0;
    quint32 m_routingTags = 0;

protected:
    void CopyFields(const CBaseMsg& other);
    QByteArray m_frame; // the whole frame as received, zero-terminated by QByteArray
};

// Text fields as the wire writes them. The field separator '~' and the zero byte
// cannot travel inside a value: the writers leave them out of the value (one rule
// for every field of every message), and cut a value at 65,535 bytes.
namespace MsgWrite {
void Text(QByteArray& out, int tag, const QString& value);          // when not empty
void Int(QByteArray& out, int tag, qint64 value);                   // "%d", always
void UInt(QByteArray& out, int tag, quint64 value);                 // "%u", always
void Char(QByteArray& out, int tag, char value);                    // "%c", always
void Flag(QByteArray& out, int tag);                                // "=1~"
// value + 1e-15 (when nudge) with "%.<precision>lg", always
void Double(QByteArray& out, int tag, double value, int precision = 10, bool nudge = true);
} // namespace MsgWrite

namespace MsgRead {
QString Text(const MsgField& f);
inline qint32 Int(const MsgField& f) { return Wire::ToInt(f.value, f.len); }
inline quint32 UInt(const MsgField& f) { return Wire::ToUInt(f.value, f.len); }
inline double Double(const MsgField& f) { return Wire::ToDouble(f.value, f.len); }
inline char Char(const MsgField& f) { return f.len > 0 ? f.value[0] : 0; }
inline bool FlagIsOne(const MsgField& f) { return f.len == 1 && f.value[0] == '1'; }
} // namespace MsgRead
