/*
 * Converts between Frame structs and their bytes on the socket, and builds the one-cell table
 * data. Encoding appends to a caller's buffer: Open reserves the length word, the fields follow,
 * and Close fills in the length or takes the frame off again. AdviseData goes a shorter way, with
 * its size computed first and its bytes then written in one pass. On the receiving side
 * CFrameReader finds the frame limits in the buffered stream, and DecodeBody checks the body
 * through Fields.
 */
#include "dde/layer/DdeFrame.h"

#include <cstring>

namespace Dde {
namespace {

void PutWord(QByteArray& out, quint16 v)
{
    out.append(char(v >> 8)).append(char(v & 0xff));
}

void PutLong(QByteArray& out, quint32 v)
{
    out.append(char(v >> 24)).append(char((v >> 16) & 0xff)).append(char((v >> 8) & 0xff)).append(char(v & 0xff));
}

bool PutText(QByteArray& out, const QByteArray& text)
{
    if (text.size() > MaxTextBytes) return false;
    out.append(char(text.size())).append(text);
    return true;
}

// Reads the fields of a body front to back; any read past its end fails the body.
class Fields {
public:
    // m_at stays between 0 and m_n. The bytes are not copied here, so they must outlive this
    // object.
    Fields(const char* p, qsizetype n) : m_p(reinterpret_cast<const uchar*>(p)), m_n(n) {}
    bool Byte(quint8& v)
    {
        if (m_n - m_at < 1) return false;
        v = m_p[m_at++];
        return true;
    }
    bool Word(quint16& v)
    {
        if (m_n - m_at < 2) return false;
        v = quint16(m_p[m_at] << 8 | m_p[m_at + 1]);
        m_at += 2;
        return true;
    }
    bool Long(quint32& v)
    {
        if (m_n - m_at < 4) return false;
        // The casts come before the shifts: a uchar is promoted to a signed int, too small for a
        // top byte of 0x80 or more shifted by 24.
        v = quint32(m_p[m_at]) << 24 | quint32(m_p[m_at + 1]) << 16 | quint32(m_p[m_at + 2]) << 8 | m_p[m_at + 3];
        m_at += 4;
        return true;
    }
    bool Text(QByteArray& v)
    {
        quint8 len = 0;
        if (!Byte(len) || m_n - m_at < len) return false;
        v = QByteArray(reinterpret_cast<const char*>(m_p + m_at), len);
        m_at += len;
        return true;
    }
    void Rest(QByteArray& v)
    {
        // A deep copy, so the frame stays valid when the reader's buffer changes. With nothing
        // left the data is empty, which is accepted.
        v = QByteArray(reinterpret_cast<const char*>(m_p + m_at), m_n - m_at);
        m_at = m_n;
    }
    bool AtEnd() const { return m_at == m_n; }

private:
    const uchar* m_p;
    qsizetype m_n;
    qsizetype m_at = 0;
};

bool KnownFormat(quint16 format)
{
    return format == Format::Text || format == Format::Table;
}

// Opens a frame at the end of out: its length comes at Close.
qsizetype Open(QByteArray& out, quint8 kind)
{
    const qsizetype start = out.size();
    out.append("\0\0\0\0", 4);
    out.append(char(kind));
    return start;
}

// Writes the length of the frame opened at start; false, with the frame taken off, when it is
// too long or ok is false.
bool Close(QByteArray& out, qsizetype start, bool ok)
{
    // The length word does not count itself: AdviseStop for item "A" has a kind, a length byte and
    // one letter, so body is 3 and the frame 7 bytes.
    const qsizetype body = out.size() - start - 4;
    if (!ok || body > MaxFrameBytes) {
        out.truncate(start);
        return false;
    }
    const quint32 n = quint32(body);
    char* length = out.data() + start;
    length[0] = char(n >> 24);
    length[1] = char((n >> 16) & 0xff);
    length[2] = char((n >> 8) & 0xff);
    length[3] = char(n & 0xff);
    return true;
}

} // namespace

qsizetype AdviseDataSize(const QByteArray& item, const QByteArray& data)
{
    // Kind, format and item length take 4 bytes: item "ABC,1" with data "10" gives a body of 4 + 5
    // + 2 = 11 and a size of 15.
    const qsizetype body = 1 + 2 + 1 + item.size() + data.size();
    if (item.size() > MaxTextBytes || body > MaxFrameBytes) return -1;
    return 4 + body;
}

// Checks nothing itself: at needs room for the size AdviseDataSize gives for the same item and
// data, and that size must not be -1.
void WriteAdviseData(char* at, quint16 format, const QByteArray& item, const QByteArray& data)
{
    // The hot path of every pushed value: written in one piece.
    auto* p = reinterpret_cast<uchar*>(at);
    const quint32 n = quint32(1 + 2 + 1 + item.size() + data.size());
    *p++ = uchar(n >> 24);
    *p++ = uchar((n >> 16) & 0xff);
    *p++ = uchar((n >> 8) & 0xff);
    *p++ = uchar(n & 0xff);
    *p++ = AdviseData;
    *p++ = uchar(format >> 8);
    *p++ = uchar(format & 0xff);
    *p++ = uchar(item.size());
    if (!item.isEmpty()) memcpy(p, item.constData(), size_t(item.size()));
    p += item.size();
    if (!data.isEmpty()) memcpy(p, data.constData(), size_t(data.size()));
}

bool EncodeAdviseDataTo(quint16 format, const QByteArray& item, const QByteArray& data, QByteArray& out)
{
    const qsizetype size = AdviseDataSize(item, data);
    if (size < 0) return false;
    const qsizetype start = out.size();
    out.resize(start + size);
    WriteAdviseData(out.data() + start, format, item, data);
    return true;
}

bool EncodeTo(const Frame& f, QByteArray& out)
{
    if (f.kind == AdviseData) return EncodeAdviseDataTo(f.format, f.item, f.data, out);
    const qsizetype start = Open(out, f.kind);
    // A case may stop halfway, or append data after a failed text; Close removes the partial frame
    // when ok is false.
    bool ok = true;
    switch (f.kind) {
    case Connect: ok = PutText(out, f.service) && PutText(out, f.topic); break;
    case AdviseStart:
        PutWord(out, f.format);
        ok = PutText(out, f.item);
        break;
    case AdviseStop: ok = PutText(out, f.item); break;
    case Request:
        PutLong(out, f.number);
        PutWord(out, f.format);
        ok = PutText(out, f.item);
        break;
    case Poke:
        ok = PutText(out, f.item);
        out.append(f.data);
        break;
    case Execute: out.append(f.data); break;
    case Disconnect: break;
    case Ack:
        out.append(char(f.answered)).append(char(f.result));
        ok = PutText(out, f.item);
        break;
    case Reply:
        PutLong(out, f.number);
        out.append(char(f.result));
        PutWord(out, f.format);
        out.append(f.data);
        break;
    default: ok = false;
    }
    return Close(out, start, ok);
}

QByteArray Encode(const Frame& f)
{
    QByteArray out;
    if (!EncodeTo(f, out)) return {};
    return out;
}

bool DecodeBody(const char* body, qsizetype size, Frame& f)
{
    // Clears what an earlier frame left, since callers reuse one Frame. After a false return the
    // fields can be partly filled.
    f = Frame();
    if (size < 1 || size > MaxFrameBytes) return false;
    Fields in(body, size);
    in.Byte(f.kind);
    bool ok = true;
    switch (f.kind) {
    // AtEnd refuses spare bytes after the last field; kinds that end in data take the rest instead
    // and need no such test.
    case Connect: ok = in.Text(f.service) && in.Text(f.topic) && in.AtEnd(); break;
    case AdviseStart: ok = in.Word(f.format) && KnownFormat(f.format) && in.Text(f.item) && in.AtEnd(); break;
    case AdviseStop: ok = in.Text(f.item) && in.AtEnd(); break;
    case Request:
        ok = in.Long(f.number) && in.Word(f.format) && KnownFormat(f.format) && in.Text(f.item) && in.AtEnd();
        break;
    case Poke:
        ok = in.Text(f.item);
        if (ok) in.Rest(f.data);
        break;
    case Execute: in.Rest(f.data); break;
    case Disconnect: ok = in.AtEnd(); break;
    case Ack: ok = in.Byte(f.answered) && in.Byte(f.result) && f.result <= 1 && in.Text(f.item) && in.AtEnd(); break;
    case AdviseData:
        ok = in.Word(f.format) && KnownFormat(f.format) && in.Text(f.item);
        if (ok) in.Rest(f.data);
        break;
    case Reply:
        ok = in.Long(f.number) && in.Byte(f.result) && f.result <= 1 && in.Word(f.format) && KnownFormat(f.format);
        if (ok) in.Rest(f.data);
        break;
    default: ok = false;
    }
    return ok;
}

// Gives at most one frame per call, so callers loop until NeedMore. Frames are consumed by moving
// m_offset, which saves shifting the buffer for each one; a half-received frame stays where it is
// and its length is read again next time.
CFrameReader::Result CFrameReader::Next(Frame& frame)
{
    if (m_bad) return Result::Bad;
    const qsizetype held = m_buffer.size() - m_offset;
    if (held < 4) {
        if (m_offset > 0) {
            m_buffer.remove(0, m_offset);
            m_offset = 0;
        }
        return Result::NeedMore;
    }
    const auto* p = reinterpret_cast<const uchar*>(m_buffer.constData() + m_offset);
    const quint32 len = quint32(p[0]) << 24 | quint32(p[1]) << 16 | quint32(p[2]) << 8 | p[3];
    // Tested before waiting for the body, so an oversized length ends the stream at once instead
    // of filling the buffer.
    if (len < 1 || len > quint32(MaxFrameBytes)) {
        m_bad = true;
        return Result::Bad;
    }
    if (held - 4 < qsizetype(len)) return Result::NeedMore;
    if (!DecodeBody(m_buffer.constData() + m_offset + 4, len, frame)) {
        m_bad = true;
        return Result::Bad;
    }
    // Bytes 00 00 00 01 07 give len 1 and a Disconnect; m_offset becomes 5, the buffer's size, and
    // both are reset.
    m_offset += 4 + len;
    if (m_offset == m_buffer.size()) {
        m_buffer.clear();
        m_offset = 0;
    }
    return Result::Frame;
}

namespace {
QByteArray TableHeader()
{
    // table record: type 0x0010, size 4, one row, one column (little-endian words)
    return QByteArray("\x10\x00\x04\x00\x01\x00\x01\x00", 8);
}
} // namespace

QByteArray TableCell(double value)
{
    QByteArray out = TableHeader();
    out.append("\x01\x00\x08\x00", 4);
    quint64 bits;
    // The loop below puts the lowest byte first whatever the host's byte order: 1.0, bits
    // 0x3FF0000000000000, gives six zero bytes, then F0 3F.
    std::memcpy(&bits, &value, 8);
    for (int i = 0; i < 8; ++i)
        out.append(char((bits >> (8 * i)) & 0xff));
    return out;
}

QByteArray TableCell(const QByteArray& text)
{
    const QByteArray t = text.left(255);
    QByteArray out = TableHeader();
    // The size counts the text's own length byte: "ABC" gives 4. A full 255 bytes give 256, so the
    // size needs its high byte too.
    const int size = int(t.size()) + 1;
    out.append("\x02\x00", 2).append(char(size & 0xff)).append(char(size >> 8));
    out.append(char(t.size())).append(t);
    return out;
}

} // namespace Dde
