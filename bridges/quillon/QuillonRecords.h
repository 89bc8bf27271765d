#pragma once
// The service's records as Quillon reads them: a bounded view that never reads past a record's
// size, the sizes each record must have before its offsets are read, and a writer that lays
// records out the same way (the fake, orvix-vendorsim and the tests build them with it).
#include <QByteArray>
#include <QString>
#include <cstdint>

namespace QuillonRecords {
// Quote record (L1 type 23).
constexpr int QuoteRecordSize = 208;
// Data-manager messages (L1 types 29 and 78).
constexpr int DmMessageSize = 316;
constexpr int DmMessageExSize = 336;
constexpr int DmStatusOffset = 312;
constexpr int DmSecondTextOffset = 56;
// Depth message (L2 types 201, 202, 203, 205).
constexpr int DepthHeaderSize = 56;
constexpr int MakerRowSize = 80;
constexpr int OrderRowSize = 112;
constexpr int MakerOrderRowSize = 72;
constexpr int LevelRowSize = 40;
// Tick and bar bundles (types 82 and 83).
constexpr int BundleRowsOffset = 348;
constexpr int TickRowSmall = 40;
constexpr int TickRowLarge = 96;
constexpr int BarRowSize = 56;
constexpr quint32 BundleLastPart = 1u << 28;
constexpr quint32 BundleMoreToCome = 1u << 29;
// History event (type 77).
constexpr int HistoryRowsOffset = 176;
constexpr int HistoryRowSize = 116;
// Headline entries (type 31) and the story event (type 10).
constexpr int HeadlineEntrySize = 428;
constexpr int StoryEventSize = 156;
constexpr int StoryPathOffset = 12;
constexpr int StoryPathSize = 140;
constexpr int StoryNumberOffset = 152;

// Presence bits of the quote record's first word.
constexpr quint32 Bit(int n)
{
    return 1u << n;
}

int RowSize(int depthType);
inline QString Latin(const QByteArray& b)
{
    return QString::fromLatin1(b);
}
inline QByteArray Num(qint64 n)
{
    return QByteArray::number(n);
}
} // namespace QuillonRecords

// Reads little-endian values inside [0, size); a read that would pass the end gives 0 (or an empty
// text). Callers check the size a record must have first, so such a read never decides anything.
class CRecordView {
public:
    CRecordView() = default;
    CRecordView(const unsigned char* data, int size) : m_p(data), m_size(data ? qMax(size, 0) : 0) {}
    explicit CRecordView(const QByteArray& bytes)
        : m_p(reinterpret_cast<const unsigned char*>(bytes.constData())), m_size(int(bytes.size()))
    {
    }

    int Size() const { return m_size; }
    bool Has(int offset, int bytes) const { return offset >= 0 && bytes >= 0 && offset <= m_size - bytes; }
    const unsigned char* At(int offset) const { return m_p + offset; }
    CRecordView Sub(int offset, int bytes) const
    {
        return Has(offset, bytes) ? CRecordView(m_p + offset, bytes) : CRecordView();
    }

    quint8 U8(int offset) const { return Has(offset, 1) ? m_p[offset] : 0; }
    quint16 U16(int offset) const;
    quint32 U32(int offset) const;
    qint32 I32(int offset) const { return qint32(U32(offset)); }
    // A size in round lots as shares, held within qint32.
    qint32 Lots(int offset) const
    {
        const qint64 shares = qint64(I32(offset)) * 100;
        return qint32(shares > INT32_MAX ? INT32_MAX : shares < INT32_MIN ? INT32_MIN : shares);
    }
    qint64 I64(int offset) const;
    double F64(int offset) const;
    // The zero-ended text at offset, at most max bytes and never past the end.
    QByteArray Text(int offset, int max) const;

private:
    const unsigned char* m_p = nullptr;
    int m_size = 0;
};

class CRecordWriter {
public:
    explicit CRecordWriter(int size = 0) : m_bytes(size, '\0') {}
    CRecordWriter& U8(int offset, quint8 v);
    CRecordWriter& U16(int offset, quint16 v);
    CRecordWriter& U32(int offset, quint32 v);
    CRecordWriter& I32(int offset, qint32 v) { return U32(offset, quint32(v)); }
    CRecordWriter& I64(int offset, qint64 v);
    CRecordWriter& F64(int offset, double v);
    // Writes at most max - 1 bytes and a zero.
    CRecordWriter& Text(int offset, const QByteArray& text, int max);
    CRecordWriter& Append(const QByteArray& bytes);
    const QByteArray& Bytes() const { return m_bytes; }
    int Size() const { return int(m_bytes.size()); }

private:
    void Grow(int end);
    QByteArray m_bytes;
};
