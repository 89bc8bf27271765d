#include "bridges/quillon/QuillonRecords.h"

#include <cstring>

int QuillonRecords::RowSize(int depthType)
{
    switch (depthType) {
    case 201: return OrderRowSize;
    case 202: return LevelRowSize;
    case 203: return MakerRowSize;
    case 205: return MakerOrderRowSize;
    default: return 0;
    }
}

quint16 CRecordView::U16(int offset) const
{
    return Has(offset, 2) ? quint16(m_p[offset] | m_p[offset + 1] << 8) : 0;
}

quint32 CRecordView::U32(int offset) const
{
    if (!Has(offset, 4)) return 0;
    const unsigned char* p = m_p + offset;
    return quint32(p[0]) | quint32(p[1]) << 8 | quint32(p[2]) << 16 | quint32(p[3]) << 24;
}

qint64 CRecordView::I64(int offset) const
{
    if (!Has(offset, 8)) return 0;
    return qint64(quint64(U32(offset)) | quint64(U32(offset + 4)) << 32);
}

double CRecordView::F64(int offset) const
{
    if (!Has(offset, 8)) return 0;
    double v;
    std::memcpy(&v, m_p + offset, 8);
    return v;
}

QByteArray CRecordView::Text(int offset, int max) const
{
    if (offset < 0 || offset >= m_size || max <= 0) return {};
    const int avail = qMin(max, m_size - offset);
    const char* p = reinterpret_cast<const char*>(m_p + offset);
    const void* zero = std::memchr(p, 0, size_t(avail));
    return QByteArray(p, zero ? int(static_cast<const char*>(zero) - p) : avail);
}

void CRecordWriter::Grow(int end)
{
    if (end > m_bytes.size()) m_bytes.append(QByteArray(end - int(m_bytes.size()), '\0'));
}

CRecordWriter& CRecordWriter::U8(int offset, quint8 v)
{
    Grow(offset + 1);
    m_bytes[offset] = char(v);
    return *this;
}

CRecordWriter& CRecordWriter::U16(int offset, quint16 v)
{
    U8(offset, quint8(v & 0xff));
    return U8(offset + 1, quint8(v >> 8));
}

CRecordWriter& CRecordWriter::U32(int offset, quint32 v)
{
    for (int i = 0; i < 4; ++i)
        U8(offset + i, quint8((v >> (8 * i)) & 0xff));
    return *this;
}

CRecordWriter& CRecordWriter::I64(int offset, qint64 v)
{
    U32(offset, quint32(quint64(v) & 0xffffffffu));
    return U32(offset + 4, quint32(quint64(v) >> 32));
}

CRecordWriter& CRecordWriter::F64(int offset, double v)
{
    Grow(offset + 8);
    std::memcpy(m_bytes.data() + offset, &v, 8);
    return *this;
}

CRecordWriter& CRecordWriter::Text(int offset, const QByteArray& text, int max)
{
    const int n = qMin(int(text.size()), max - 1);
    Grow(offset + n + 1);
    std::memcpy(m_bytes.data() + offset, text.constData(), size_t(qMax(n, 0)));
    m_bytes[offset + qMax(n, 0)] = 0;
    return *this;
}

CRecordWriter& CRecordWriter::Append(const QByteArray& bytes)
{
    m_bytes.append(bytes);
    return *this;
}
