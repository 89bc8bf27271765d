#include "protocol/framework/BinCode.h"

#include <cstring>

#include "platform/Cp1252.h"

namespace {

int TwoDigits(const QString& text, int pos)
{
    int v = 0;
    for (int i = pos; i < pos + 2 && i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c < '0' || c > '9') break;
        v = v * 10 + (c - '0');
    }
    return v;
}

bool GetDigits(const unsigned char*& p, const unsigned char* end, int count, QString& text)
{
    if (end - p < count) return false;
    char buf[8] = {};
    for (int i = 0; i < count; ++i) {
        if (p[i] > 99) return false;
        buf[2 * i] = char('0' + p[i] / 10);
        buf[2 * i + 1] = char('0' + p[i] % 10);
    }
    text = QString::fromLatin1(buf, 2 * count);
    p += count;
    return true;
}

template <class T>
bool ReadStopBit(const unsigned char*& p, const unsigned char* end, quint32 start, T& value)
{
    const unsigned char* q = p;
    quint32 v = start;
    for (int i = 0; i < 5 && q < end; ++i) {
        const unsigned char b = *q++;
        v = (v << 7) | (b & 0x7F);
        if (b & 0x80) {
            value = static_cast<T>(v);
            p = q;
            return true;
        }
    }
    return false;
}

} // namespace

int CBinCode::SizeOfUInt(quint32 v)
{
    return v < (1u << 7) ? 1 : v < (1u << 14) ? 2 : v < (1u << 21) ? 3 : v < (1u << 28) ? 4 : 5;
}

int CBinCode::SizeOfInt(qint32 v)
{
    if (v >= -64 && v <= 63) return 1;
    if (v >= -8192 && v <= 8191) return 2;
    if (v >= -1048576 && v <= 1048575) return 3;
    if (v >= -134217728 && v <= 134217727) return 4;
    return 5;
}

void CBinCode::PutUInt(unsigned char*& p, quint32 v)
{
    const int n = SizeOfUInt(v);
    for (int k = n - 1; k > 0; --k) *p++ = static_cast<unsigned char>((v >> (7 * k)) & 0x7F);
    *p++ = static_cast<unsigned char>((v & 0x7F) | 0x80);
}

void CBinCode::PutInt(unsigned char*& p, qint32 value)
{
    const int n = SizeOfInt(value);
    const quint32 v = static_cast<quint32>(value);
    for (int k = n - 1; k > 0; --k) {
        // arithmetic shift keeps the sign in the top group
        *p++ = static_cast<unsigned char>((value >> (7 * k)) & 0x7F);
    }
    *p++ = static_cast<unsigned char>((v & 0x7F) | 0x80);
}

bool CBinCode::GetUInt(const unsigned char*& p, const unsigned char* end, quint32& value)
{
    return ReadStopBit(p, end, 0u, value);
}

bool CBinCode::GetInt(const unsigned char*& p, const unsigned char* end, qint32& value)
{
    if (p >= end) return false;
    return ReadStopBit(p, end, (*p & 0x40) ? 0xFFFFFFFFu : 0u, value);
}

void CBinCode::PutShortString(unsigned char*& p, const QString& text)
{
    QByteArray b = Cp1252::Encode(text);
    if (b.size() > 255) b.truncate(255);
    *p++ = static_cast<unsigned char>(b.size());
    memcpy(p, b.constData(), size_t(b.size()));
    p += b.size();
}

bool CBinCode::GetShortString(const unsigned char*& p, const unsigned char* end, QString& text)
{
    if (p >= end) return false;
    const int n = *p;
    if (end - p - 1 < n) return false;
    text = Cp1252::Decode(reinterpret_cast<const char*>(p + 1), n);
    p += 1 + n;
    return true;
}

void CBinCode::PutLongString(unsigned char*& p, const QString& text)
{
    const QByteArray b = Cp1252::Encode(text);
    PutInt32(p, qint32(b.size()));
    memcpy(p, b.constData(), size_t(b.size()));
    p += b.size();
}

bool CBinCode::GetLongString(const unsigned char*& p, const unsigned char* end, QString& text)
{
    const unsigned char* q = p;
    qint32 n = 0;
    if (!GetInt32(q, end, n) || n < 0 || end - q < n) return false;
    text = Cp1252::Decode(reinterpret_cast<const char*>(q), n);
    p = q + n;
    return true;
}

void CBinCode::PutSixDigits(unsigned char*& p, const QString& text)
{
    const int len = int(text.size());
    *p++ = static_cast<unsigned char>(TwoDigits(text, 0));
    *p++ = static_cast<unsigned char>(TwoDigits(text, len / 2 - 1));
    *p++ = static_cast<unsigned char>(TwoDigits(text, len - 2));
}

bool CBinCode::GetSixDigits(const unsigned char*& p, const unsigned char* end, QString& text)
{
    return GetDigits(p, end, 3, text);
}

void CBinCode::PutEightDigits(unsigned char*& p, const QString& text)
{
    const int len = int(text.size());
    *p++ = static_cast<unsigned char>(TwoDigits(text, 0));
    *p++ = static_cast<unsigned char>(TwoDigits(text, 2));
    *p++ = static_cast<unsigned char>(TwoDigits(text, 4));
    *p++ = static_cast<unsigned char>(TwoDigits(text, len - 2));
}

bool CBinCode::GetEightDigits(const unsigned char*& p, const unsigned char* end, QString& text)
{
    return GetDigits(p, end, 4, text);
}

void CBinCode::PutStopBitBytes(const unsigned char* bytes, int count, unsigned char*& p)
{
    if (count <= 0) return;
    memcpy(p, bytes, size_t(count));
    p[count - 1] |= 0x80;
    p += count;
}

void CBinCode::PutInt32(unsigned char*& p, qint32 value)
{
    const quint32 v = static_cast<quint32>(value);
    for (int i = 0; i < 4; ++i) *p++ = static_cast<unsigned char>(v >> (8 * i));
}

bool CBinCode::GetByte(const unsigned char*& p, const unsigned char* end, unsigned char& value)
{
    if (p >= end) return false;
    value = *p++;
    return true;
}

int PutStopBitString(unsigned char*& p, const QString& text)
{
    if (text.isEmpty()) {
        *p++ = 0x80;
        return 1;
    }
    const QByteArray b = Cp1252::Encode(text);
    for (qsizetype i = 0; i < b.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(b[i]);
        p[i] = c < 0x80 ? c : '?';
    }
    p[b.size() - 1] |= 0x80;
    p += b.size();
    return int(b.size());
}

int GetStopBitString(const unsigned char*& p, const unsigned char* end, QString& text)
{
    const unsigned char* q = p;
    while (q < end && !(*q & 0x80)) ++q;
    if (q >= end) return -1;
    const int n = int(q - p) + 1;
    if (n == 1 && *p == 0x80) {
        text.clear(); // the empty text
    } else if (text.isDetached() && text.capacity() >= n) {
        // A text of its own large enough (a reused message's) is written over.
        text.resize(n);
        char16_t* d = reinterpret_cast<char16_t*>(text.data());
        for (int i = 0; i < n; ++i) d[i] = char16_t(p[i] & 0x7F);
    } else {
        QString s(n, Qt::Uninitialized);
        char16_t* d = reinterpret_cast<char16_t*>(s.data());
        for (int i = 0; i < n; ++i) d[i] = char16_t(p[i] & 0x7F);
        text = std::move(s);
    }
    p = q + 1;
    return n;
}

int GetStopBitBytes(unsigned char* buffer, const unsigned char*& p, const unsigned char* end, int size)
{
    const unsigned char* q = p;
    while (q < end && !(*q & 0x80)) ++q;
    if (q >= end) return -1;
    const int n = int(q - p) + 1;
    const int copied = n < size ? n : size;
    memcpy(buffer, p, size_t(copied));
    p = q + 1;
    return copied;
}

bool GetBinRecordHead(const unsigned char* p, const unsigned char* end, int lengthBytes, BinRecordHead& head)
{
    if (end - p < lengthBytes + 1) return false;
    const int length = lengthBytes == 2 ? p[0] | p[1] << 8 : p[0];
    if (length < lengthBytes + 1 || length > end - p) return false;
    const int count = p[lengthBytes];
    if (lengthBytes + 1 + count > length) return false;
    const unsigned char* map = p + lengthBytes + 1;
    head.presence = 0;
    for (int i = 0; i < count && i < 4; ++i) head.presence |= quint32(map[i]) << (8 * i);
    head.fields = map + count;
    head.end = p + length;
    head.length = length;
    return true;
}
