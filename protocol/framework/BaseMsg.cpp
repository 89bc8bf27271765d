#include "protocol/framework/BaseMsg.h"

#include <cstring>
#include <zlib.h>

#include "platform/Cp1252.h"
#include "platform/WireFormat.h"
#include "protocol/framework/BinCode.h"
#include "protocol/framework/FieldReset.h"
#include "protocol/framework/FieldWriter.h"

// ---------------------------------------------------------------- writers

namespace MsgWrite {

void Text(QByteArray& out, int tag, const QString& value) { FieldWriter(out).Text(tag, value); }
void Int(QByteArray& out, int tag, qint64 value) { FieldWriter(out).Int(tag, value); }
void UInt(QByteArray& out, int tag, quint64 value) { FieldWriter(out).UInt(tag, value); }
void Char(QByteArray& out, int tag, char value) { FieldWriter(out).Char(tag, value); }
void Flag(QByteArray& out, int tag) { FieldWriter(out).Flag(tag); }

void Double(QByteArray& out, int tag, double value, int precision, bool nudge)
{
    FieldWriter(out).Double(tag, value, precision, nudge);
}

} // namespace MsgWrite

namespace MsgRead {

QString Text(const MsgField& f) { return Cp1252::Decode(f.value, f.len); }

} // namespace MsgRead

// ---------------------------------------------------------------- CBaseMsg

CBaseMsg::CBaseMsg(int type) : m_type(type) {}

namespace {

// The message blocks a thread keeps: plain storage, there until the thread ends. Once the thread's
// objects are going (closed), blocks go back to the heap at once.
struct MsgBlocks {
    static constexpr int Slots = 4;
    void* block[Slots];
    std::size_t size[Slots];
    int count;
    bool closed;
};
constinit thread_local MsgBlocks t_msgBlocks{};

// Made on a thread when it first keeps a block; frees the blocks kept when the thread ends.
struct MsgBlocksRelease {
    ~MsgBlocksRelease()
    {
        MsgBlocks& b = t_msgBlocks;
        b.closed = true;
        while (b.count > 0) {
            --b.count;
            ::operator delete(b.block[b.count]);
        }
    }
};
thread_local MsgBlocksRelease t_msgBlocksRelease;

} // namespace

void* CBaseMsg::operator new(std::size_t size)
{
    MsgBlocks& b = t_msgBlocks;
    for (int i = b.count - 1; i >= 0; --i) {
        if (b.size[i] != size) continue;
        void* block = b.block[i];
        --b.count;
        b.block[i] = b.block[b.count];
        b.size[i] = b.size[b.count];
        return block;
    }
    return ::operator new(size);
}

void CBaseMsg::operator delete(void* block, std::size_t size) noexcept
{
    MsgBlocks& b = t_msgBlocks;
    if (b.closed || !block) {
        ::operator delete(block);
        return;
    }
    if (b.count == 0) (void)&t_msgBlocksRelease; // made once per thread, to free what is kept
    if (b.count == MsgBlocks::Slots) {
        // The oldest goes back to the heap; the newest, the likeliest to be asked for, is kept.
        ::operator delete(b.block[0]);
        memmove(b.block, b.block + 1, sizeof b.block - sizeof b.block[0]);
        memmove(b.size, b.size + 1, sizeof b.size - sizeof b.size[0]);
        --b.count;
    }
    b.block[b.count] = block;
    b.size[b.count] = size;
    ++b.count;
}

CBaseMsg::~CBaseMsg() = default;

namespace {

// The tags every frame's routing part may carry, made when the program is.
constexpr WireTag kBinaryTag(MsgTags::Binary), kObjectTag(MsgTags::Object),
    kSourceHostNameTag(MsgTags::SourceHostName), kSourceIpTag(MsgTags::SourceIp),
    kSourcePortTag(MsgTags::SourcePort), kSourceThreadIdTag(MsgTags::SourceThreadId),
    kDestHostNameTag(MsgTags::DestHostName), kDestIpTag(MsgTags::DestIp), kDestPortTag(MsgTags::DestPort),
    kDestThreadIdTag(MsgTags::DestThreadId), kInstrumentTag(MsgTags::Instrument),
    kEncodingTag(MsgTags::Encoding), kMsgVersionTag(MsgTags::MsgVersion), kBaseFlagsTag(MsgTags::BaseFlags),
    kDbsNoTag(MsgTags::DbsNo), kEndOfRoutingInfoTag(MsgTags::EndOfRoutingInfo), kMsgReasonTag(MsgTags::MsgReason),
    kMsgRejectReasonTag(MsgTags::MsgRejectReason);

// Texts of the routing part: a station's frames share the strings of their connection, so the same
// string is the common case. Kept, an equal text from another string takes its place, to be the same
// string next time.
[[gnu::noinline]] bool SameTextOfOtherString(const QString& text, QString& kept)
{
    if (text != kept) return false;
    kept = text;
    return true;
}

[[gnu::always_inline]] inline bool SameText(const QString& text, QString& kept)
{
    if (text.size() != kept.size()) return false;
    return text.data_ptr().data() == kept.data_ptr().data() || SameTextOfOtherString(text, kept);
}

// The routing part of the last frame a thread wrote (from the writer's start to tag 12) and what it was
// written from: the frames a connection sends one after another carry the same routing, copied
// rather than written field by field.
struct RoutingPrefix {
    QString object, sourceHostName, sourceIp, destHostName, destIp;
    quint32 sourcePort = 0, destPort = 0, msgVersion = 0, baseFlags = 0, dbsNo = 0;
    qint32 sourceThreadId = 0, destThreadId = 0;
    char instrument = 0, encoding = 0;
    bool binary = false;
    bool made = false;
    QByteArray bytes;

    bool Matches(const CBaseMsg& m)
    {
        return made && m.m_SourcePort == sourcePort && m.m_SourceThreadId == sourceThreadId &&
               m.m_DestPort == destPort && m.m_DestThreadId == destThreadId && m.m_MsgVersion == msgVersion &&
               m.m_BaseFlags == baseFlags && m.m_DbsNo == dbsNo && m.m_Instrument == instrument &&
               m.m_Encoding == encoding && m.m_Binary == binary && SameText(m.m_Object, object) &&
               SameText(m.m_SourceHostName, sourceHostName) && SameText(m.m_SourceIp, sourceIp) &&
               SameText(m.m_DestHostName, destHostName) && SameText(m.m_DestIp, destIp);
    }
    void Keep(const CBaseMsg& m, const char* written, qsizetype n)
    {
        object = m.m_Object;
        sourceHostName = m.m_SourceHostName;
        sourceIp = m.m_SourceIp;
        destHostName = m.m_DestHostName;
        destIp = m.m_DestIp;
        sourcePort = m.m_SourcePort;
        destPort = m.m_DestPort;
        msgVersion = m.m_MsgVersion;
        baseFlags = m.m_BaseFlags;
        dbsNo = m.m_DbsNo;
        sourceThreadId = m.m_SourceThreadId;
        destThreadId = m.m_DestThreadId;
        instrument = m.m_Instrument;
        encoding = m.m_Encoding;
        binary = m.m_Binary;
        bytes = QByteArray(written, n);
        made = true;
    }
};

thread_local RoutingPrefix t_routingPrefix;

} // namespace

bool CBaseMsg::Encode(QByteArray& out)
{
    FieldWriter w(out);
    return EncodeHead(w);
}

bool CBaseMsg::EncodeHead(FieldWriter& w)
{
    w.Clear(); // keeps the storage for the next frame
    w.Fill(' ', Frame::HeaderLen);
    if (m_type == MsgTypes::PingMsg) {
        m_bodyPos = Frame::HeaderLen;
        return true;
    }
    m_BaseFlags |= 1;
    // The announced length is the compressed body's that this encode makes (AppendBodyAndFinish),
    // never one left from a received frame: a class that writes its body plainly announces 0.
    m_OrigBodyLen = 0;
    if (m_Compressed) {
        static constexpr char compressed[] = "267=0000000000~266=1~";
        w.Raw(compressed, sizeof compressed - 1);
    }
    RoutingPrefix& prefix = t_routingPrefix;
    if (prefix.Matches(*this)) {
        w.Raw(prefix.bytes.constData(), prefix.bytes.size());
    } else {
        const qsizetype from = w.Size();
        if (m_Binary) w.Flag(kBinaryTag);
        w.Text(kObjectTag, m_Object);
        w.Text(kSourceHostNameTag, m_SourceHostName);
        w.Text(kSourceIpTag, m_SourceIp);
        if (m_SourcePort) w.Int(kSourcePortTag, qint32(m_SourcePort));
        if (m_SourceThreadId) w.Int(kSourceThreadIdTag, m_SourceThreadId);
        w.Text(kDestHostNameTag, m_DestHostName);
        w.Text(kDestIpTag, m_DestIp);
        if (m_DestPort) w.Int(kDestPortTag, qint32(m_DestPort));
        if (m_DestThreadId) w.Int(kDestThreadIdTag, m_DestThreadId);
        if (m_Instrument != 'E' && m_Instrument != 0) w.Char(kInstrumentTag, m_Instrument);
        if (m_Encoding != MsgEncodings::Text) w.Char(kEncodingTag, m_Encoding);
        if (m_MsgVersion) w.Int(kMsgVersionTag, qint32(m_MsgVersion));
        if (m_BaseFlags) w.Int(kBaseFlagsTag, qint32(m_BaseFlags));
        if (m_DbsNo) w.Int(kDbsNoTag, qint32(m_DbsNo));
        w.Int(kEndOfRoutingInfoTag, qint32(1));
        prefix.Keep(*this, w.Data() + from, w.Size() - from);
    }
    m_bodyPos = int(w.Size());
    // A binary body begins right after tag 12: such a message carries no reasons.
    if (!m_Binary) {
        for (int r : std::as_const(m_msgReasons)) w.Int(kMsgReasonTag, qint32(r));
        for (int r : std::as_const(m_rejectReasons)) w.Int(kMsgRejectReasonTag, qint32(r));
    }
    return true;
}

bool CBaseMsg::FinishEncode(QByteArray& out)
{
    const qsizetype total = out.size();
    if (total < Frame::HeaderLen) return false;
    const qsizetype body = total - Frame::HeaderLen;
    if (body > Frame::MaxBodyLen || m_type < 0 || m_type > Frame::MaxType) return false;
    // The header and the compressed body's announced length over their placeholders, in place.
    constexpr qsizetype compressedLen = 15; // "267=%010d~"
    if (m_Compressed && (total < Frame::HeaderLen + compressedLen || m_OrigBodyLen < 0)) return false;
    m_totalLen = int(total);
    m_bodyLen = int(body);
    char* h = out.data();
    // "1=%06d" and "~2=%04d~", eight bytes each (both values within their widths, checked above).
    const quint64 length = FieldWriter::Digits8(quint32(body) / 10000, quint32(body) % 10000) + FieldWriter::AsciiZeros;
    const quint64 type = FieldWriter::Digits8(0, quint32(m_type)) + FieldWriter::AsciiZeros;
    const quint64 first = quint64('1') | quint64('=') << 8 | (length & ~quint64(0xFFFF)); // the last six digits
    const quint64 second = quint64('~') | quint64('2') << 8 | quint64('=') << 16 | (type >> 32) << 24 |
                           quint64('~') << 56;
    memcpy(h, &first, 8);
    memcpy(h + 8, &second, 8);
    h += Frame::HeaderLen;
    if (m_Compressed) {
        memcpy(h, "267=", 4);
        h = Wire::WriteZeroPadded(h + 4, m_OrigBodyLen, 10);
        *h++ = '~';
    }
    return true;
}

bool CBaseMsg::AppendBodyAndFinish(QByteArray& out, const QByteArray& body, int level)
{
    if (m_Compressed && m_bodyPos >= Frame::HeaderLen && out.size() > m_bodyPos) {
        // Reason fields after the routing part travel inside the compressed body,
        // where the receiver starts to inflate.
        QByteArray whole = out.mid(m_bodyPos) + body;
        out.truncate(m_bodyPos);
        return AppendBodyAndFinish(out, whole, level);
    }
    if (m_Compressed) {
        m_OrigBodyLen = int(body.size());
        if (body.isEmpty()) {
            m_Compressed = false; // the reserved 267 and 266 stay, under a plain header
        } else {
            uLongf cap = uLongf(12 + qint64(1.1 * double(body.size())));
            const qsizetype start = out.size();
            out.resize(start + qsizetype(cap));
            if (compress2(reinterpret_cast<Bytef*>(out.data() + start), &cap,
                          reinterpret_cast<const Bytef*>(body.constData()), uLong(body.size()), level) != Z_OK) {
                out.truncate(start);
                return false;
            }
            out.truncate(start + qsizetype(cap));
        }
    } else {
        out.append(body);
    }
    return FinishEncode(out);
}

namespace {

// The value of the n decimal digits at p; false when one of them is not a digit.
template <int N> bool ReadFixedDigits(const char* p, int& value)
{
    unsigned acc = 0;
    for (int i = 0; i < N; ++i) {
        const unsigned d = unsigned(static_cast<unsigned char>(p[i])) - '0';
        if (d > 9) return false;
        acc = acc * 10 + d;
    }
    value = int(acc);
    return true;
}

} // namespace

bool CBaseMsg::ReadTextHeader(const char* h, int& bodyLen, int& type)
{
    // The form a header is written in, "1=dddddd~2=dddd~", read at fixed places; any other takes the
    // general reading below, which reads this form the same.
    static_assert(Frame::HeaderLen == 16 && Frame::MaxBodyLen == 999999);
    int fixedLen = 0, fixedType = 0;
    if (h[0] == '1' && h[1] == '=' && h[8] == '~' && h[9] == '2' && h[10] == '=' && h[15] == '~' &&
        ReadFixedDigits<6>(h + 2, fixedLen) && ReadFixedDigits<4>(h + 11, fixedType)) {
        bodyLen = fixedLen;
        type = fixedType;
        return true;
    }
    // The same reading as sscanf(h, "1=%d~2=%d~"), confined to the 16 header bytes.
    const char* end = h + Frame::HeaderLen;
    auto readInt = [&](const char*& p, int& v) {
        while (p < end && (*p == ' ' || (*p >= '\t' && *p <= '\r'))) ++p;
        bool neg = false;
        if (p < end && (*p == '+' || *p == '-')) neg = *p++ == '-';
        if (p >= end || *p < '0' || *p > '9') return false;
        qint64 acc = 0;
        while (p < end && *p >= '0' && *p <= '9') {
            acc = acc * 10 + (*p++ - '0');
            if (acc > 99999999) return false;
        }
        v = int(neg ? -acc : acc);
        return true;
    };
    const char* p = h;
    if (p[0] != '1' || p[1] != '=') return false;
    p += 2;
    int len = 0, t = 0;
    if (!readInt(p, len)) return false;
    if (end - p < 3 || p[0] != '~' || p[1] != '2' || p[2] != '=') return false;
    p += 3;
    if (!readInt(p, t)) return false;
    if (len < 0 || len > Frame::MaxBodyLen) return false;
    bodyLen = len;
    type = t;
    return true;
}

bool CBaseMsg::Decode(const char* text)
{
    if (!text) return false;
    const char* p = text;
    const char* end = text + strlen(text);
    bool seenLen = false, seenType = false;
    MsgField f;
    for (;;) {
        const int n = ParseMsgField(p, end, f);
        if (n == 0) break;
        if (n < 0) return false;
        p += n;
        if (f.tag == MsgTags::MsgBodyLen) {
            const int len = MsgRead::Int(f);
            if (len < 0 || len > Frame::MaxBodyLen) return false;
            m_bodyLen = len;
            m_totalLen = len + Frame::HeaderLen;
            seenLen = true;
        } else if (f.tag == MsgTags::MsgType) {
            m_type = MsgRead::Int(f);
            seenType = true;
        }
    }
    m_bodyPos = int(p - text);
    return seenLen && seenType;
}

bool CBaseMsg::SetFrame(QByteArray frame)
{
    if (frame.isEmpty()) return false;
    // Read only: a frame held elsewhere too (a copy of the caller's) stays shared, not copied.
    if (frame.at(0) == MsgEncodings::Binary) {
        if (frame.size() < Frame::BinaryHeaderLen) return false;
        const auto* b = reinterpret_cast<const unsigned char*>(frame.constData());
        m_bodyLen = b[1];
        m_totalLen = m_bodyLen + Frame::BinaryHeaderLen;
        m_type = b[2];
        m_Encoding = MsgEncodings::Binary;
        m_bodyPos = Frame::BinaryHeaderLen;
    } else {
        if (frame.size() < Frame::HeaderLen) return false;
        int len = 0, type = 0;
        if (!ReadTextHeader(frame.constData(), len, type)) return false;
        m_bodyLen = len;
        m_totalLen = len + Frame::HeaderLen;
        m_type = type;
        m_Encoding = MsgEncodings::Text;
        m_bodyPos = Frame::HeaderLen;
    }
    if (frame.size() != m_totalLen) return false;
    m_frame = std::move(frame);
    m_routingEnd = 0; // its routing part is still to be read
    m_routingTags = 0;
    return true;
}

bool CBaseMsg::SetFrame(const char* bytes, int len)
{
    if (len <= 0) return false;
    QByteArray frame = std::move(m_frame);
    if (frame.isDetached() && frame.capacity() >= len)
        frame.resize(len);
    else
        frame = QByteArray(len, Qt::Uninitialized);
    memcpy(frame.data(), bytes, size_t(len));
    return SetFrame(std::move(frame));
}

namespace {

constexpr quint32 RoutingBitOf(int tag)
{
    switch (tag) {
    case MsgTags::MsgBodyLen:
    case MsgTags::MsgType: return CBaseMsg::HeaderTags;
    case MsgTags::Object: return 1u << 0;
    case MsgTags::SourceHostName: return 1u << 1;
    case MsgTags::SourceIp: return 1u << 2;
    case MsgTags::SourcePort: return 1u << 3;
    case MsgTags::SourceThreadId: return 1u << 4;
    case MsgTags::DestHostName: return 1u << 5;
    case MsgTags::DestIp: return 1u << 6;
    case MsgTags::DestPort: return 1u << 7;
    case MsgTags::DestThreadId: return 1u << 8;
    case MsgTags::EndOfRoutingInfo: return 1u << 9;
    case MsgTags::Compressed: return 1u << 10;
    case MsgTags::OrigBodyLen: return 1u << 11;
    case MsgTags::Binary: return 1u << 12;
    case MsgTags::Instrument: return 1u << 13;
    case MsgTags::DbsNo: return 1u << 14;
    case MsgTags::MsgVersion: return 1u << 15;
    case MsgTags::BaseFlags: return 1u << 16;
    case MsgTags::Encoding: return 1u << 17;
    default: return CBaseMsg::OtherTag;
    }
}

} // namespace

quint32 CBaseMsg::RoutingTagBit(int tag)
{
    return RoutingBitOf(tag);
}

bool CBaseMsg::DecodeRouting()
{
    m_routingEnd = 0;
    m_routingTags = 0;
    if (m_frame.isNull()) return true;
    const char* base = m_frame.constData();
    const char* p = base + Frame::HeaderLen;
    const char* end = base + m_frame.size();
    quint32 tags = HeaderTags;
    MsgField f;
    for (;;) {
        const int n = ParseMsgField(p, end, f);
        if (n <= 0) return false;
        p += n;
        // Each tag's bit is a constant of its case.
#define ORVIX_ROUTING_CASE(tag, ...)                                                                               \
    case MsgTags::tag:                                                                                             \
        tags |= RoutingBitOf(MsgTags::tag);                                                                        \
        __VA_ARGS__;                                                                                               \
        break;
        switch (f.tag) {
        case MsgTags::EndOfRoutingInfo:
            m_bodyPos = int(p - base);
            m_routingEnd = m_bodyPos;
            m_routingTags = tags | RoutingBitOf(MsgTags::EndOfRoutingInfo);
            return true;
        ORVIX_ROUTING_CASE(Object, m_Object = MsgRead::Text(f))
        ORVIX_ROUTING_CASE(SourceHostName, m_SourceHostName = MsgRead::Text(f))
        ORVIX_ROUTING_CASE(SourceIp, m_SourceIp = MsgRead::Text(f))
        ORVIX_ROUTING_CASE(SourcePort, m_SourcePort = quint32(MsgRead::Int(f)))
        ORVIX_ROUTING_CASE(SourceThreadId, m_SourceThreadId = MsgRead::Int(f))
        ORVIX_ROUTING_CASE(DestHostName, m_DestHostName = MsgRead::Text(f))
        ORVIX_ROUTING_CASE(DestIp, m_DestIp = MsgRead::Text(f))
        ORVIX_ROUTING_CASE(DestPort, m_DestPort = quint32(MsgRead::Int(f)))
        ORVIX_ROUTING_CASE(DestThreadId, m_DestThreadId = MsgRead::Int(f))
        ORVIX_ROUTING_CASE(Compressed, m_Compressed = true)
        ORVIX_ROUTING_CASE(OrigBodyLen, m_OrigBodyLen = MsgRead::Int(f))
        ORVIX_ROUTING_CASE(Binary, m_Binary = true)
        ORVIX_ROUTING_CASE(Instrument, m_Instrument = MsgRead::Char(f))
        ORVIX_ROUTING_CASE(DbsNo, DecodeCommonField(f))
        ORVIX_ROUTING_CASE(MsgVersion, DecodeCommonField(f))
        ORVIX_ROUTING_CASE(BaseFlags, DecodeCommonField(f))
        ORVIX_ROUTING_CASE(Encoding, DecodeCommonField(f))
        default:
            tags |= OtherTag; // the reasons among them
            DecodeCommonField(f);
            break;
        }
#undef ORVIX_ROUTING_CASE
    }
}

bool CBaseMsg::DecodeCommonField(int tag, const char* value, int len)
{
    const MsgField f{tag, value, len};
    switch (tag) {
    case MsgTags::MsgReason: m_msgReasons.append(MsgRead::Int(f)); return true;
    case MsgTags::MsgRejectReason: m_rejectReasons.append(MsgRead::Int(f)); return true;
    case MsgTags::DbsNo: m_DbsNo = quint32(MsgRead::Int(f)); return true;
    case MsgTags::MsgVersion: m_MsgVersion = quint32(MsgRead::Int(f)); return true;
    case MsgTags::BaseFlags: m_BaseFlags = quint32(MsgRead::Int(f)); return true;
    case MsgTags::Encoding: m_Encoding = MsgRead::Char(f); return true;
    default: return false;
    }
}

CBaseMsg::Body CBaseMsg::GetBody() const
{
    Body b;
    if (m_frame.isNull() || m_bodyPos > m_frame.size()) {
        b.begin = b.end = "";
        b.ok = m_frame.isNull();
        return b;
    }
    const char* start = m_frame.constData() + m_bodyPos;
    const char* stop = m_frame.constData() + m_frame.size();
    // A frame may carry the compressed flag with an announced length of 0 ahead of a
    // plain body (list requests, the login): that body is read as it stands.
    if (!m_Compressed || m_OrigBodyLen == 0) {
        b.begin = start;
        b.end = stop;
        return b;
    }
    if (m_OrigBodyLen < 0 || m_OrigBodyLen > Frame::MaxInflatedLen) {
        b.begin = b.end = "";
        b.ok = false;
        return b;
    }
    b.inflated.resize(m_OrigBodyLen);
    uLongf outLen = uLongf(m_OrigBodyLen);
    const int rc = uncompress(reinterpret_cast<Bytef*>(b.inflated.data()), &outLen,
                              reinterpret_cast<const Bytef*>(start), uLong(stop - start));
    if (rc != Z_OK || outLen != uLongf(m_OrigBodyLen)) {
        b.inflated.clear();
        b.begin = b.end = "";
        b.ok = false;
        return b;
    }
    b.begin = b.inflated.constData();
    b.end = b.begin + b.inflated.size();
    return b;
}

int CBaseMsg::EncodeBinaryHeader(unsigned char* area)
{
    area[0] = static_cast<unsigned char>(MsgEncodings::Binary);
    area[2] = static_cast<unsigned char>(m_type);
    unsigned char presence = 0;
    unsigned char* p = area + 5;
    if (!m_Object.isEmpty()) {
        presence |= 0x40;
        QByteArray obj = Cp1252::Encode(m_Object);
        if (obj.size() > 240) obj.truncate(240);
        for (qsizetype i = 0; i < obj.size(); ++i) *p++ = static_cast<unsigned char>(obj[i]) & 0x7F;
        p[-1] |= 0x80;
    }
    if (m_Instrument != 'E') {
        presence |= 0x20;
        *p++ = static_cast<unsigned char>(m_Instrument);
    }
    area[3] = static_cast<unsigned char>(p - (area + 3));
    area[4] = presence | 0x80;
    m_bodyPos = int(p - area);
    m_Encoding = MsgEncodings::Binary;
    return m_bodyPos;
}

bool CBaseMsg::SetBinaryLength(unsigned char* area, int totalLen)
{
    const int body = totalLen - Frame::BinaryHeaderLen;
    if (body < 0 || body > Frame::MaxBinaryBodyLen) return false;
    area[1] = static_cast<unsigned char>(body);
    m_bodyLen = body;
    m_totalLen = totalLen;
    return true;
}

int CBaseMsg::FinishBinaryFrame(unsigned char* frame, const unsigned char* end, unsigned char* area)
{
    const int total = int(end - frame);
    if (!SetBinaryLength(frame, total)) return 0;
    memcpy(area, frame, size_t(total));
    return total;
}

bool CBaseMsg::DecodeBinaryRouting()
{
    const auto* base = reinterpret_cast<const unsigned char*>(m_frame.constData());
    const int size = int(m_frame.size());
    int pos = m_bodyPos;
    if (pos >= size) return false;
    m_binRoutingLen = base[pos];
    const int bodyStart = m_binRoutingLen + Frame::BinaryHeaderLen;
    if (m_binRoutingLen < 2 || bodyStart > size) return false;
    ++pos;
    m_firstPresence = base[pos];
    while (pos < bodyStart && !(base[pos] & 0x80)) ++pos;
    if (pos >= bodyStart) return false;
    ++pos;
    // The object is set either way: a reused message holds the one of its last frame.
    if (m_firstPresence & 0x40) {
        const unsigned char* p = base + pos;
        if (GetStopBitString(p, base + bodyStart, m_Object) < 0) return false;
        pos = int(p - base);
    } else {
        m_Object = QString();
    }
    if (m_firstPresence & 0x20) {
        if (pos >= bodyStart) return false;
        m_Instrument = char(base[pos++]);
    }
    m_bodyPos = bodyStart;
    return true;
}

void CBaseMsg::TakeFrom(CBaseMsg& src)
{
    CopyFields(src);
    m_frame = std::move(src.m_frame);
    src.m_frame = QByteArray();
}

void CBaseMsg::CopyFrom(const CBaseMsg& other)
{
    CopyFields(other);
    m_frame = other.m_frame; // implicitly shared; detached on write
}

namespace {

// Every field of the base message, with the same field of another, through each(field, other's).
template <class Each> void EachBaseField(CBaseMsg& m, const CBaseMsg& o, Each&& each)
{
    each(m.m_totalLen, o.m_totalLen);
    each(m.m_bodyLen, o.m_bodyLen);
    each(m.m_type, o.m_type);
    each(m.m_Object, o.m_Object);
    each(m.m_SourceHostName, o.m_SourceHostName);
    each(m.m_SourceIp, o.m_SourceIp);
    each(m.m_SourcePort, o.m_SourcePort);
    each(m.m_SourceThreadId, o.m_SourceThreadId);
    each(m.m_DestHostName, o.m_DestHostName);
    each(m.m_DestIp, o.m_DestIp);
    each(m.m_DestPort, o.m_DestPort);
    each(m.m_DestThreadId, o.m_DestThreadId);
    each(m.m_msgReasons, o.m_msgReasons);
    each(m.m_rejectReasons, o.m_rejectReasons);
    each(m.m_bodyPos, o.m_bodyPos);
    each(m.m_Compressed, o.m_Compressed);
    each(m.m_OrigBodyLen, o.m_OrigBodyLen);
    each(m.m_Binary, o.m_Binary);
    each(m.m_Instrument, o.m_Instrument);
    each(m.m_MsgVersion, o.m_MsgVersion);
    each(m.m_BaseFlags, o.m_BaseFlags);
    each(m.m_DbsNo, o.m_DbsNo);
    each(m.m_Encoding, o.m_Encoding);
    each(m.m_binRoutingLen, o.m_binRoutingLen);
    each(m.m_firstPresence, o.m_firstPresence);
    each(m.m_routingEnd, o.m_routingEnd);
    each(m.m_routingTags, o.m_routingTags);
}

} // namespace

void CBaseMsg::CopyFields(const CBaseMsg& o)
{
    EachBaseField(*this, o, [](auto& field, const auto& value) { field = value; });
}

void CBaseMsg::SetDestFromSource(const CBaseMsg& received)
{
    m_DestHostName = received.m_SourceHostName;
    m_DestIp = received.m_SourceIp;
    m_DestPort = received.m_SourcePort;
    m_DestThreadId = received.m_SourceThreadId;
}

void CBaseMsg::Reset()
{
    // To one blank message, made once, writing only the fields that differ from it: a reused
    // message is reset for every frame. Never destroyed: a connection's thread may still reset
    // one while the program's statics go.
    static const CBaseMsg& blank = *new CBaseMsg(0);
    EachBaseField(*this, blank, [](auto& field, const auto& value) { AssignChanged(field, value); });
}
