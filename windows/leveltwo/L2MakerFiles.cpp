/*
 * Turns two kinds of maker file into values and back: filters, found by name in a folder, and
 * highlight rows, found by a path the caller gives. Both directions run in short chains: Read
 * takes bounded bytes through Decode to Parse, and Write sends the result of Lines to
 * DataFile::WriteLines. The filter functions that touch a single file build its path with PathOf,
 * so a refused name ends there as an empty path. No state is kept between calls.
 */
#include "windows/leveltwo/L2MakerFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "core/cache/RecordForm.h"

namespace {

// Bytes past maxBytes are ignored rather than treated as an error. When the file does not open,
// bytes keeps its former content.
bool MakerFilesReadBounded(const QString& path, int maxBytes, QByteArray& bytes)
{
    QFile f;
    if (RegularFile::OpenForReading(path, f) != RegularFile::Opened::Yes) return false;
    bytes = f.read(maxBytes);
    return true;
}

// Blanks go; so do CR and LF, which the writer leaves out of a line (a row holding one would read
// back otherwise).
QString MakerFilesNoBlanks(QString text)
{
    text.remove(QLatin1Char(' '));
    text.remove(QLatin1Char('\t'));
    text.remove(QLatin1Char('\r'));
    text.remove(QLatin1Char('\n'));
    return text;
}

} // namespace

namespace L2MakerFilterFile {

bool IsFileName(const QString& name)
{
    // Comparing with the trimmed text refuses " Tech" instead of quietly opening "Tech".
    if (name.isEmpty() || name.size() > MaxName || name != name.trimmed()) return false;
    if (name == QStringView(DefaultName) || name.startsWith(QLatin1Char('.'))) return false;
    return DataFile::IsPlainName(name);
}

QString PathOf(const QString& folder, const QString& name)
{
    if (!IsFileName(name)) return {};
    return folder + QLatin1Char('/') + name + QStringLiteral(".ltf");
}

bool IsMaker(const QString& text)
{
    if (text.isEmpty() || text.size() > MaxMaker || text != text.trimmed()) return false;
    if (text == QStringView(ShowWord) || text == QStringView(HideWord)) return false;
    // A control character does not survive the file (a line break splits the line, and the
    // writer leaves CR and LF out), so such a maker would read back as something else.
    for (const QChar c : text)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F) return false;
    return true;
}

Filter Parse(const QStringList& lines)
{
    Filter filter;
    for (const QString& raw : lines) {
        const QString line = raw.trimmed();
        if (line == QStringView(ShowWord) || line == QStringView(HideWord)) {
            // A later action word overrides an earlier one. Without any, hides stays false and
            // actionRead tells that apart from a real "<Show>".
            filter.hides = line == QStringView(HideWord);
            // The repeat check is case-sensitive, so "ARCA" and "arca" are both kept.
            filter.actionRead = true;
        } else if (IsMaker(line) && !filter.makers.contains(line)) {
            filter.makers.append(line);
        }
    }
    return filter;
}

Filter Decode(const QByteArray& bytes)
{
    return Parse(DataFile::DecodeLines(bytes.left(MaxFileBytes), MaxMaker));
}

bool Read(const QString& folder, const QString& name, Filter& filter)
{
    // Cleared first, so a failed read leaves an empty filter, never the previous one's makers.
    filter = {};
    const QString path = PathOf(folder, name);
    QByteArray bytes;
    if (path.isEmpty() || !MakerFilesReadBounded(path, MaxFileBytes, bytes)) return false;
    filter = Decode(bytes);
    return true;
}

QStringList Lines(bool hides, const QStringList& makers)
{
    QStringList sorted;
    for (const QString& m : makers) {
        // The second trim matters after the cut: if the 31st character of a longer text is a
        // blank, the cut leaves it at the end and IsMaker would refuse the maker.
        const QString maker = m.trimmed().left(MaxMaker).trimmed();
        if (IsMaker(maker)) sorted.append(maker);
    }
    sorted.sort();
    sorted.removeDuplicates();
    // Added after sorting because '<' sorts behind digits: a maker "1ABC" would otherwise come
    // before the action word.
    sorted.prepend(QString::fromUtf16(hides ? HideWord : ShowWord));
    return sorted;
}

bool Write(const QString& folder, const QString& name, bool hides, const QStringList& makers)
{
    const QString path = PathOf(folder, name);
    return !path.isEmpty() && DataFile::WriteLines(path, Lines(hides, makers));
}

bool Remove(const QString& folder, const QString& name)
{
    const QString path = PathOf(folder, name);
    return !path.isEmpty() && QFile::remove(path);
}

QStringList List(const QString& folder)
{
    QStringList names;
    const QDir dir(folder);
    for (const QFileInfo& info : dir.entryInfoList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name)) {
        const QString file = info.fileName();
        const qsizetype at = file.indexOf(QLatin1String(".ltf"));
        // Skips files without the ending (-1) and a bare ".ltf" (0), which has no name.
        if (at <= 0) continue;
        const QString name = file.left(at);
        if (IsFileName(name) && !names.contains(name)) names.append(name);
    }
    return names;
}

} // namespace L2MakerFilterFile

namespace L2HighlightFile {

QList<Row> Parse(const QStringList& lines)
{
    QList<Row> rows;
    for (const QString& line : lines) {
        if (line.size() > MaxLine) continue;
        const qsizetype comma = line.indexOf(QLatin1Char(','));
        // "MSFT" alone gives -1 and ",ARCA" gives 0; neither has a symbol in front of a comma.
        if (comma <= 0) continue;
        // " MSFT , ARCA, NSDQ" becomes symbol "MSFT" and makers "ARCA,NSDQ". The length check
        // below sees the symbol without its blanks. Rows with the same symbol are not merged.
        const QString symbol = MakerFilesNoBlanks(line.left(comma));
        const QString makers = MakerFilesNoBlanks(line.mid(comma + 1));
        if (symbol.isEmpty() || symbol.size() > MaxSymbol || makers.isEmpty()) continue;
        rows.append({symbol, makers});
    }
    return rows;
}

QList<Row> Decode(const QByteArray& bytes)
{
    return Parse(DataFile::DecodeLines(bytes.left(MaxFileBytes), MaxLine));
}

bool Read(const QString& path, QList<Row>& rows)
{
    QByteArray bytes;
    // Unlike the filter's Read, a failure here leaves the caller's rows as they were.
    if (!MakerFilesReadBounded(path, MaxFileBytes, bytes)) return false;
    rows = Decode(bytes);
    return true;
}

QStringList Lines(const QList<Row>& rows)
{
    QStringList lines;
    for (const Row& row : rows)
        lines.append(MakerFilesNoBlanks(row.symbol) + QLatin1Char(',') + MakerFilesNoBlanks(row.makers));
    return lines;
}

bool Write(const QString& path, const QList<Row>& rows)
{
    return DataFile::WriteLines(path, Lines(rows));
}

} // namespace L2HighlightFile
