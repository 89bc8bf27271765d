/*
 * Packs resource entries into one byte array and serves them back by type and id. Build writes a
 * header, a table and then the data, and LoadFromData reads the same layout in reverse, checking
 * each table row against the size before it enters the index. The index holds views into m_data
 * rather than copies, so what Find returns lasts only while that buffer does. Strings pass through
 * StringData on the way in and FindString on the way out.
 */
#include "platform/ResourceBundle.h"

#include <QFile>
#include <QtEndian>
#include <cstring>

namespace {
constexpr char kMagic[8] = {'O', 'R', 'V', 'X', 'R', 'E', 'S', '1'};
constexpr qsizetype kHeaderLen = 12;
constexpr qsizetype kEntryLen = 16;

quint32 ReadU32(const char* p)
{
    return qFromLittleEndian<quint32>(p);
}
quint16 ReadU16(const char* p)
{
    return qFromLittleEndian<quint16>(p);
}

void AppendU32(QByteArray& out, quint32 v)
{
    char b[4];
    qToLittleEndian(v, b);
    out.append(b, 4);
}
void AppendU16(QByteArray& out, quint16 v)
{
    char b[2];
    qToLittleEndian(v, b);
    out.append(b, 2);
}
} // namespace

bool CResourceBundle::Load(const QString& path, QString* error)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        if (error) *error = f.errorString();
        return false;
    }
    const bool ok = LoadFromData(f.readAll(), error);
    // Set on success only; a bundle filled through LoadFromData directly gets no path from it.
    if (ok) m_path = path;
    return ok;
}

bool CResourceBundle::LoadFromData(QByteArray data, QString* error)
{
    m_index.clear();
    m_data.clear();
    auto fail = [&](const char* why) {
        // Drops the rows accepted before the bad one, so a refused bundle answers no lookup.
        m_index.clear();
        if (error) *error = QString::fromLatin1(why);
        return false;
    };
    if (data.size() < kHeaderLen || memcmp(data.constData(), kMagic, sizeof kMagic) != 0)
        return fail("not a resource bundle");
    const quint32 count = ReadU32(data.constData() + 8);
    // Dividing the room left, instead of multiplying count, cannot overflow: 44 bytes leave 32
    // after the header, so at most 2 entries.
    if (count > quint32((data.size() - kHeaderLen) / kEntryLen)) return fail("entry table does not fit the file");
    m_data = std::move(data);
    const char* base = m_data.constData();
    for (quint32 i = 0; i < count; ++i) {
        const char* e = base + kHeaderLen + qsizetype(i) * kEntryLen;
        const quint16 type = ReadU16(e);
        const quint32 id = ReadU32(e + 4);
        const quint32 off = ReadU32(e + 8);
        const quint32 len = ReadU32(e + 12);
        // off is tested first so that the subtraction cannot wrap. With 100 bytes, off 90 and len
        // 11 is refused, while off 100 with len 0 passes as an empty entry.
        if (off > quint64(m_data.size()) || len > quint64(m_data.size()) - off) return fail("entry outside the file");
        // A repeated (type, id) overwrites the earlier row, so the last one wins.
        m_index[{type, id}] = QByteArrayView(base + off, qsizetype(len));
    }
    return true;
}

QByteArrayView CResourceBundle::Find(quint16 type, quint32 id) const
{
    auto it = m_index.find({type, id});
    if (it == m_index.end()) return {};
    return it->second;
}

QString CResourceBundle::FindString(quint32 id) const
{
    const QByteArrayView d = Find(ResTypes::String, id);
    // Two bytes make one unit and an odd last byte is ignored; a missing id gives an empty string.
    QString s(d.size() / 2, Qt::Uninitialized);
    for (qsizetype i = 0; i < s.size(); ++i)
        s[i] = QChar(ReadU16(d.data() + 2 * i));
    return s;
}

QByteArray CResourceBundle::StringData(const QString& text)
{
    QByteArray out;
    out.reserve(text.size() * 2);
    for (QChar c : text)
        AppendU16(out, c.unicode());
    return out;
}

QByteArray CResourceBundle::Build(const std::map<std::pair<quint16, quint32>, QByteArray>& entries)
{
    QByteArray out(kMagic, sizeof kMagic);
    AppendU32(out, quint32(entries.size()));
    // The data starts right after the table: for two entries at 12 + 2 * 16 = 44.
    quint32 offset = quint32(kHeaderLen + qsizetype(entries.size()) * kEntryLen);
    for (const auto& [key, data] : entries) {
        AppendU16(out, key.first);
        AppendU16(out, 0);
        AppendU32(out, key.second);
        AppendU32(out, offset);
        AppendU32(out, quint32(data.size()));
        offset += quint32(data.size());
    }
    // Must walk the map in the same order as the table loop, or the offsets written there point at
    // the wrong data.
    for (const auto& entry : entries)
        out.append(entry.second);
    return out;
}
