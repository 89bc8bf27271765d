#include "platform/IniFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QHash>
#include <QSet>
#include <sys/stat.h>

#include "platform/Cp1252.h"
#include "platform/RefusalLog.h"
#include "platform/RegularFile.h"
#include "platform/WireFormat.h"

namespace {

constexpr qint64 kMaxFileSize = 16 * 1024 * 1024;

enum class Encoding { Ansi, Utf16, Utf8 };

// A file as its sections: the lines before the first header, then each header line with the lines up
// to the next header. Sections are found through an index by folded name (the first of equal names
// wins, as in a scan), so a lookup costs the same in a file of one section and of 100,000; a deleted
// section stays as an empty slot until the file is written.
struct Section {
    QString header;
    QStringList lines;
    bool deleted = false;
};

QString SectionKey(const QString& name)
{
    return name.trimmed().toCaseFolded();
}

struct Doc {
    Encoding encoding = Encoding::Ansi;
    QStringList preamble;
    QList<Section> sections;
    QHash<QString, QList<int>> index; // folded name -> its live sections in file order

    const Section* Find(const QString& name) const
    {
        const auto it = index.constFind(SectionKey(name));
        return it == index.constEnd() || it->isEmpty() ? nullptr : &sections.at(it->first());
    }
    Section* FindToEdit(const QString& name)
    {
        const auto it = index.constFind(SectionKey(name));
        return it == index.constEnd() || it->isEmpty() ? nullptr : &sections[it->first()];
    }
    void Add(const QString& key, const QString& header)
    {
        index[key].append(int(sections.size()));
        sections.append({header, {}, false});
    }
    void Remove(const QString& name)
    {
        const auto it = index.find(SectionKey(name));
        if (it == index.end() || it->isEmpty()) return;
        Section& s = sections[it->takeFirst()];
        s.deleted = true;
        s.header.clear();
        s.lines.clear();
        if (it->isEmpty()) index.erase(it);
    }
    // The last line in the file (blank handling of a new section).
    const QString* LastLine() const
    {
        for (qsizetype i = sections.size() - 1; i >= 0; --i) {
            const Section& s = sections[i];
            if (s.deleted) continue;
            return s.lines.isEmpty() ? &s.header : &s.lines.last();
        }
        return preamble.isEmpty() ? nullptr : &preamble.last();
    }
};

QString SectionName(const QString& line);

void AddLine(Doc& doc, const QString& line)
{
    const QString name = SectionName(line);
    if (!name.isNull())
        doc.Add(SectionKey(name), line);
    else if (doc.sections.isEmpty())
        doc.preamble.append(line);
    else
        doc.sections.last().lines.append(line);
}

QMutex& Lock()
{
    static QMutex m;
    return m;
}

// The refusals of files that are no regular files or too large, each logged once until the file
// reads again, and the lines for the log, written when the lock is let go (callers hold the lock).
QSet<QString>& RefusedFiles()
{
    static QSet<QString> r;
    return r;
}

QStringList& RefusalLines()
{
    static QStringList l;
    return l;
}

QString HeldKey(const QString& path);

// Once for the file, however its path is spelled.
void Refuse(const QString& path, const QString& line)
{
    const QString key = HeldKey(path);
    if (RefusedFiles().size() < 1000 && !RefusedFiles().contains(key)) {
        RefusedFiles().insert(key);
        RefusalLines().append(line);
    }
}

// The module's lock, held for one read or write; the refusals found under it go to the log after.
class Locked {
public:
    Locked() : m_lock(&Lock()) {}
    ~Locked()
    {
        QStringList lines;
        lines.swap(RefusalLines());
        m_lock.unlock();
        for (const QString& line : std::as_const(lines))
            RefusalLog::Write(line);
    }
    Locked(const Locked&) = delete;
    Locked& operator=(const Locked&) = delete;

private:
    QMutexLocker<QMutex> m_lock;
};

// False when the file exists but cannot be read; a missing file reads as empty. Only a regular
// file is opened: a pipe would hold the reader until a writer came.
bool ReadFile(const QString& path, Doc& doc)
{
    QFile f;
    switch (RegularFile::OpenForReading(path, f)) {
    case RegularFile::Opened::Yes: break;
    case RegularFile::Opened::Missing: return true;
    case RegularFile::Opened::NotAFile: Refuse(path, RegularFile::NotAFileLine(path)); return false;
    case RegularFile::Opened::Link: Refuse(path, RegularFile::LinkLine(path)); return false;
    case RegularFile::Opened::Failed: return false;
    }
    if (f.size() > kMaxFileSize) {
        Refuse(path, RegularFile::TooLargeLine(path, kMaxFileSize));
        return false;
    }
    if (!RefusedFiles().isEmpty()) RefusedFiles().remove(HeldKey(path));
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
    QStringList lines = text.split(u'\n');
    text.clear();
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    for (const QString& line : lines)
        AddLine(doc, line);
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

// The parsed file to read or edit in place: the batch's copy while one holds it, else the cached
// copy while the file is unchanged, else scratch filled from the file; null when the file exists
// but cannot be read (callers hold the lock).
Doc* Open(const QString& path, Doc& scratch)
{
    if (Held* held = FindHeld(path)) return held->readable ? &held->doc : nullptr;
    if (!LoadFromDisk(path, scratch)) return nullptr;
    const auto it = Cache().find(path);
    return it == Cache().end() ? &scratch : &it->doc;
}

// After an edit of what Open gave: the batch's copy is marked changed, a file is rewritten
// (callers hold the lock).
bool Save(const QString& path, Doc& doc)
{
    if (Held* held = FindHeld(path)) {
        held->changed = true;
        return true;
    }
    return SaveToDisk(path, doc);
}

bool LoadFromDisk(const QString& path, Doc& doc)
{
    const Stamp before = StampOf(path);
    auto it = Cache().constFind(path);
    if (before.exists && it != Cache().constEnd() && it->stamp == before) return true;
    Cache().remove(path);
    if (!ReadFile(path, doc)) return false;
    if (before.exists && StampOf(path) == before) {
        if (Cache().size() >= kMaxCachedFiles) Cache().clear();
        Cache().insert(path, {before, std::move(doc)});
        doc = {};
    }
    return true;
}

bool SaveToDisk(const QString& path, const Doc& doc)
{
    QString text;
    const auto add = [&text](const QString& line) { text += line + QLatin1String("\r\n"); };
    for (const QString& l : doc.preamble)
        add(l);
    for (const Section& section : doc.sections) {
        if (section.deleted) continue;
        add(section.header);
        for (const QString& l : section.lines)
            add(l);
    }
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
    return RegularFile::WriteAll(path, bytes);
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

int FindKey(const QStringList& lines, const QString& key)
{
    QString k, v;
    const QString wanted = key.trimmed();
    for (int i = 0; i < lines.size(); ++i) {
        if (SplitKey(lines[i], k, v) && Same(k, wanted)) return i;
    }
    return -1;
}

// One past the section's last line that is not blank (where new keys go).
int InsertPoint(const QStringList& lines)
{
    int at = int(lines.size());
    while (at > 0 && lines[at - 1].trimmed().isEmpty())
        --at;
    return at;
}

Section& AppendSection(Doc& doc, const QString& section)
{
    if (const QString* last = doc.LastLine(); last && !last->trimmed().isEmpty()) {
        if (doc.sections.isEmpty())
            doc.preamble.append(QString());
        else
            doc.sections.last().lines.append(QString());
    }
    doc.Add(SectionKey(section), u'[' + section.trimmed() + u']');
    return doc.sections.last();
}

} // namespace

namespace Ini {

QString ReadString(const QString& section, const QString& key, const QString& def, const QString& file)
{
    Locked lock;
    Doc scratch;
    if (const Doc* doc = Open(file, scratch)) {
        if (const Section* s = doc->Find(section)) {
            const int line = FindKey(s->lines, key);
            QString k, v;
            if (line >= 0 && SplitKey(s->lines[line], k, v)) return CleanValue(v);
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
    Locked lock;
    Doc scratch;
    Doc* doc = Open(file, scratch);
    if (!doc) return false;
    Section* s = doc->FindToEdit(section);
    if (key.isNull()) {
        if (!s) return true;
        doc->Remove(section);
        return Save(file, *doc);
    }
    if (!s) {
        if (value.isNull()) return true;
        s = &AppendSection(*doc, section);
    }
    const int line = FindKey(s->lines, key);
    if (value.isNull()) {
        if (line < 0) return true;
        // Every line of the key goes: a later one of the same key would come to light otherwise.
        const QString wanted = key.trimmed();
        QString k, v;
        s->lines.removeIf([&](const QString& l) { return SplitKey(l, k, v) && Same(k, wanted); });
    } else if (line >= 0) {
        const QString text = Line(key, value);
        // The same line again leaves the file as it is.
        if (s->lines[line] == text) return true;
        s->lines[line] = text;
    } else {
        s->lines.insert(InsertPoint(s->lines), Line(key, value));
    }
    return Save(file, *doc);
}

QStringList ReadSectionNames(const QString& file)
{
    Locked lock;
    Doc scratch;
    QStringList names;
    const Doc* doc = Open(file, scratch);
    if (!doc) return names;
    for (const Section& s : doc->sections) {
        if (!s.deleted) names.append(SectionName(s.header));
    }
    return names;
}

KeyValues ReadSection(const QString& section, const QString& file)
{
    Locked lock;
    Doc scratch;
    KeyValues pairs;
    const Doc* doc = Open(file, scratch);
    const Section* s = doc ? doc->Find(section) : nullptr;
    if (!s) return pairs;
    QString k, v;
    for (const QString& l : s->lines) {
        if (SplitKey(l, k, v)) pairs.append({k, CleanValue(v)});
    }
    return pairs;
}

bool WriteSection(const QString& section, const KeyValues& pairs, const QString& file)
{
    Locked lock;
    Doc scratch;
    Doc* doc = Open(file, scratch);
    if (!doc) return false;
    Section* s = doc->FindToEdit(section);
    if (!s) s = &AppendSection(*doc, section);
    // blank lines before the next section stay
    QStringList lines;
    lines.reserve(pairs.size() + s->lines.size());
    for (const auto& [k, v] : pairs)
        lines.append(Line(k, v));
    for (qsizetype i = InsertPoint(s->lines); i < s->lines.size(); ++i)
        lines.append(s->lines[i]);
    s->lines = std::move(lines);
    return Save(file, *doc);
}

// ---------------------------------------------------------------- batches

Batch::Batch(const QString& file) : m_key(HeldKey(file))
{
    Locked lock;
    auto it = HeldFiles().find(m_key);
    if (it == HeldFiles().end()) {
        Held held;
        const Doc* doc = Open(m_key, held.doc);
        held.readable = doc != nullptr;
        if (doc && doc != &held.doc) held.doc = *doc;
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
    Locked lock;
    const auto it = HeldFiles().find(m_key);
    if (it == HeldFiles().end()) return false;
    if (--it->depth > 0) return it->readable;
    const Held held = *it;
    HeldFiles().erase(it);
    if (!held.readable) return false;
    return !held.changed || SaveToDisk(m_key, held.doc);
}

} // namespace Ini
