#include "platform/IniFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QHash>
#include <QSaveFile>
#include <sys/stat.h>

#include "platform/Cp1252.h"
#include "platform/WireFormat.h"

namespace {

constexpr qint64 kMaxFileSize = 16 * 1024 * 1024;

enum class Encoding { Ansi, Utf16, Utf8 };

struct Doc {
    Encoding encoding = Encoding::Ansi;
    QStringList lines;
};

QMutex& Lock()
{
    static QMutex m;
    return m;
}

// False when the file exists but cannot be read; a missing file reads as empty.
bool ReadFile(const QString& path, Doc& doc)
{
    QFile f(path);
    if (!f.exists()) return true;
    if (f.size() > kMaxFileSize || !f.open(QIODevice::ReadOnly)) return false;
    // As much as the size says and a byte more (a read asks for its whole length at once);
    // a file that has grown since, or reports no size, is read on in pieces, within the bound.
    const qint64 size = f.size();
    QByteArray bytes = f.read(size + 1);
    while (f.error() == QFileDevice::NoError && bytes.size() > size && bytes.size() <= kMaxFileSize) {
        const QByteArray more = f.read(qMin<qint64>(64 * 1024, kMaxFileSize + 1 - bytes.size()));
        if (more.isEmpty()) break;
        bytes += more;
    }
    if (bytes.size() > kMaxFileSize || f.error() != QFileDevice::NoError) return false;
    QString text;
    if (bytes.startsWith("\xFF\xFE")) {
        doc.encoding = Encoding::Utf16;
        const qsizetype units = (bytes.size() - 2) / 2; // an odd last byte is dropped
        text.resize(units);
        const auto* p = reinterpret_cast<const uchar*>(bytes.constData()) + 2;
        for (qsizetype i = 0; i < units; ++i)
            text[i] = QChar(char16_t(p[2 * i] | (p[2 * i + 1] << 8)));
    } else if (bytes.startsWith("\xEF\xBB\xBF")) {
        doc.encoding = Encoding::Utf8;
        text = QString::fromUtf8(bytes.constData() + 3, bytes.size() - 3);
    } else {
        text = Cp1252::Decode(bytes);
    }
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(u'\r', u'\n');
    doc.lines = text.split(u'\n');
    if (!doc.lines.isEmpty() && doc.lines.last().isEmpty()) doc.lines.removeLast();
    return true;
}

// What tells one version of a file from another: every rewrite renames a new
// file into place, so the inode changes too.
struct Stamp {
    bool exists = false;
    quint64 dev = 0, inode = 0;
    qint64 size = 0, mtimeNs = 0;
    bool operator==(const Stamp&) const = default;
};

Stamp StampOf(const QString& path)
{
    Stamp s;
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0) return s;
    s.exists = true;
    s.dev = quint64(st.st_dev);
    s.inode = quint64(st.st_ino);
    s.size = qint64(st.st_size);
    s.mtimeNs = qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    return s;
}

struct Cached {
    Stamp stamp;
    Doc doc;
};
constexpr int kMaxCachedFiles = 32;

QHash<QString, Cached>& Cache()
{
    static QHash<QString, Cached> c;
    return c;
}

// Files held by a batch (Ini::Batch), by their absolute path.
struct Held {
    Doc doc;
    bool readable = true; // false: the file exists but could not be read
    bool changed = false;
    int depth = 0;
};

QHash<QString, Held>& HeldFiles()
{
    static QHash<QString, Held> h;
    return h;
}

QString HeldKey(const QString& path)
{
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

// The batch holding the file, or null (callers hold the lock).
Held* FindHeld(const QString& path)
{
    if (HeldFiles().isEmpty()) return nullptr;
    const auto it = HeldFiles().find(HeldKey(path));
    return it == HeldFiles().end() ? nullptr : &*it;
}

bool LoadFromDisk(const QString& path, Doc& doc);
bool SaveToDisk(const QString& path, const Doc& doc);

// The parsed file: the batch's copy while one holds it, else from the cache while the file is
// unchanged (callers hold the lock).
bool Load(const QString& path, Doc& doc)
{
    if (const Held* held = FindHeld(path)) {
        doc = held->doc;
        return held->readable;
    }
    return LoadFromDisk(path, doc);
}

// Writes the file, or only the batch's copy while one holds it (callers hold the lock).
bool Save(const QString& path, const Doc& doc)
{
    if (Held* held = FindHeld(path)) {
        held->doc = doc;
        held->changed = true;
        return true;
    }
    return SaveToDisk(path, doc);
}

bool LoadFromDisk(const QString& path, Doc& doc)
{
    const Stamp before = StampOf(path);
    auto it = Cache().constFind(path);
    if (before.exists && it != Cache().constEnd() && it->stamp == before) {
        doc = it->doc;
        return true;
    }
    Cache().remove(path);
    if (!ReadFile(path, doc)) return false;
    if (before.exists && StampOf(path) == before) {
        if (Cache().size() >= kMaxCachedFiles) Cache().clear();
        Cache().insert(path, {before, doc});
    }
    return true;
}

bool SaveToDisk(const QString& path, const Doc& doc)
{
    QString text;
    for (const QString& l : doc.lines)
        text += l + QLatin1String("\r\n");
    QByteArray bytes;
    switch (doc.encoding) {
    case Encoding::Utf16:
        bytes.reserve(2 + text.size() * 2);
        bytes.append("\xFF\xFE", 2);
        for (QChar c : text) {
            bytes.append(char(c.unicode() & 0xFF));
            bytes.append(char(c.unicode() >> 8));
        }
        break;
    case Encoding::Utf8: bytes = "\xEF\xBB\xBF" + text.toUtf8(); break;
    case Encoding::Ansi: bytes = Cp1252::Encode(text); break;
    }
    Cache().remove(path);
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly)) return false;
    // QSaveFile::commit does not see a failed flush of its buffer: flush first.
    if (f.write(bytes) != bytes.size() || !f.flush()) {
        f.cancelWriting();
        return false;
    }
    return f.commit();
}

// "[name]" -> name; null when the line is no section header.
QString SectionName(const QString& line)
{
    const QString t = line.trimmed();
    if (!t.startsWith(u'[')) return {};
    const qsizetype close = t.indexOf(u']');
    return (close < 0 ? t.mid(1) : t.mid(1, close - 1)).trimmed();
}

bool IsComment(const QString& line)
{
    const QString t = line.trimmed();
    return t.isEmpty() || t.startsWith(u';');
}

bool SplitKey(const QString& line, QString& key, QString& value)
{
    const qsizetype eq = line.indexOf(u'=');
    if (eq < 0 || IsComment(line)) return false;
    key = line.left(eq).trimmed();
    value = line.mid(eq + 1);
    return true;
}

QString CleanValue(const QString& raw)
{
    QString v = raw.trimmed();
    if (v.size() >= 2 && (v[0] == u'"' || v[0] == u'\'') && v.back() == v[0]) v = v.mid(1, v.size() - 2);
    return v;
}

// A line break in a written key or value would make lines of its own; '=' in a key would move the split.
QString Line(const QString& key, const QString& value)
{
    QString k = key.trimmed(), v = value;
    k.remove(u'\r').remove(u'\n').remove(u'=');
    v.remove(u'\r').remove(u'\n');
    return k + u'=' + v;
}

bool Same(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// The section's header line and the end of its lines (one past its last line);
// -1 when missing.
int FindSection(const Doc& doc, const QString& section, int& end)
{
    for (int i = 0; i < doc.lines.size(); ++i) {
        const QString name = SectionName(doc.lines[i]);
        if (name.isNull() || !Same(name, section.trimmed())) continue;
        end = i + 1;
        while (end < doc.lines.size() && SectionName(doc.lines[end]).isNull())
            ++end;
        return i;
    }
    end = -1;
    return -1;
}

int FindKey(const Doc& doc, int begin, int end, const QString& key)
{
    QString k, v;
    for (int i = begin; i < end; ++i) {
        if (SplitKey(doc.lines[i], k, v) && Same(k, key.trimmed())) return i;
    }
    return -1;
}

// One past the section's last line that is not blank (where new keys go).
int InsertPoint(const Doc& doc, int header, int end)
{
    int at = end;
    while (at > header + 1 && doc.lines[at - 1].trimmed().isEmpty())
        --at;
    return at;
}

int AppendSection(Doc& doc, const QString& section)
{
    if (!doc.lines.isEmpty() && !doc.lines.last().trimmed().isEmpty()) doc.lines.append(QString());
    doc.lines.append(u'[' + section.trimmed() + u']');
    return int(doc.lines.size()) - 1;
}

} // namespace

namespace Ini {

QString ReadString(const QString& section, const QString& key, const QString& def, const QString& file)
{
    QMutexLocker lock(&Lock());
    Doc doc;
    int end = 0;
    if (Load(file, doc)) {
        const int header = FindSection(doc, section, end);
        if (header >= 0) {
            const int line = FindKey(doc, header + 1, end, key);
            QString k, v;
            if (line >= 0 && SplitKey(doc.lines[line], k, v)) return CleanValue(v);
        }
    }
    QString d = def;
    while (!d.isEmpty() && d.back().isSpace())
        d.chop(1);
    return d;
}

int ReadInt(const QString& section, const QString& key, int def, const QString& file)
{
    const QString v = ReadString(section, key, QString(), file);
    if (v.isEmpty()) return def;
    if (v.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) return int(v.mid(2).toUInt(nullptr, 16));
    return Wire::ToInt(v);
}

bool WriteString(const QString& section, const QString& key, const QString& value, const QString& file)
{
    QMutexLocker lock(&Lock());
    Doc doc;
    if (!Load(file, doc)) return false;
    int end = 0;
    int header = FindSection(doc, section, end);
    if (key.isNull()) {
        if (header < 0) return true;
        doc.lines.erase(doc.lines.begin() + header, doc.lines.begin() + end);
        return Save(file, doc);
    }
    if (header < 0) {
        if (value.isNull()) return true;
        header = AppendSection(doc, section);
        end = header + 1;
    }
    const int line = FindKey(doc, header + 1, end, key);
    if (value.isNull()) {
        if (line < 0) return true;
        doc.lines.removeAt(line);
    } else if (line >= 0) {
        doc.lines[line] = Line(key, value);
    } else {
        doc.lines.insert(InsertPoint(doc, header, end), Line(key, value));
    }
    return Save(file, doc);
}

QStringList ReadSectionNames(const QString& file)
{
    QMutexLocker lock(&Lock());
    Doc doc;
    QStringList names;
    if (!Load(file, doc)) return names;
    for (const QString& l : doc.lines) {
        const QString n = SectionName(l);
        if (!n.isNull()) names.append(n);
    }
    return names;
}

KeyValues ReadSection(const QString& section, const QString& file)
{
    QMutexLocker lock(&Lock());
    Doc doc;
    KeyValues pairs;
    int end = 0;
    if (!Load(file, doc)) return pairs;
    const int header = FindSection(doc, section, end);
    if (header < 0) return pairs;
    QString k, v;
    for (int i = header + 1; i < end; ++i) {
        if (SplitKey(doc.lines[i], k, v)) pairs.append({k, CleanValue(v)});
    }
    return pairs;
}

bool WriteSection(const QString& section, const KeyValues& pairs, const QString& file)
{
    QMutexLocker lock(&Lock());
    Doc doc;
    if (!Load(file, doc)) return false;
    int end = 0;
    int header = FindSection(doc, section, end);
    if (header < 0) {
        header = AppendSection(doc, section);
        end = header + 1;
    }
    const int keep = InsertPoint(doc, header, end); // blank lines before the next section stay
    doc.lines.erase(doc.lines.begin() + header + 1, doc.lines.begin() + keep);
    int at = header + 1;
    for (const auto& [k, v] : pairs)
        doc.lines.insert(at++, Line(k, v));
    return Save(file, doc);
}

// ---------------------------------------------------------------- batches

Batch::Batch(const QString& file) : m_key(HeldKey(file))
{
    QMutexLocker lock(&Lock());
    auto it = HeldFiles().find(m_key);
    if (it == HeldFiles().end()) {
        Held held;
        held.readable = LoadFromDisk(m_key, held.doc);
        it = HeldFiles().insert(m_key, held);
    }
    ++it->depth;
}

Batch::~Batch()
{
    Commit();
}

bool Batch::Commit()
{
    if (!m_open) return true;
    m_open = false;
    QMutexLocker lock(&Lock());
    const auto it = HeldFiles().find(m_key);
    if (it == HeldFiles().end()) return false;
    if (--it->depth > 0) return it->readable;
    const Held held = *it;
    HeldFiles().erase(it);
    if (!held.readable) return false;
    return !held.changed || SaveToDisk(m_key, held.doc);
}

} // namespace Ini
