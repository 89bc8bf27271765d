/*
 * Turns filter files into lists of conditions and back. Reading limits the size, decodes the bytes
 * into lines and parses what follows the marker; a line starting with '~' opens a condition and
 * the lines after it are its values. Writing builds the same layout and leaves storing it to
 * DataFile.
 */
#include "windows/positions/PosFilterFile.h"

#include <QFile>

#include "core/cache/RecordForm.h"
#include "platform/RegularFile.h"

namespace PosFilterFile {

bool ParseConditionLine(QStringView line, int& column, CFilterItem& item)
{
    if (line.size() > FilterFile::MaxLine || !line.startsWith(u'~')) return false;
    // Past the five numbers: "text,date,time".
    qsizetype pos = 0;
    // In "~1,2,3,4,5,a,b,d,t" pos stops at "a", just past the fifth comma. The last two commas
    // then cut off "d" and "t", which leaves "a,b" as the text.
    for (int i = 0; i < 5 && pos >= 0; ++i) {
        pos = line.indexOf(u',', pos);
        if (pos >= 0) ++pos;
    }
    if (pos < 0) return false;
    const qsizetype lastComma = line.lastIndexOf(u',');
    const qsizetype dateComma = lastComma > pos ? line.lastIndexOf(u',', lastComma - 1) : -1;
    // Fewer than two commas after the numbers means that the text, date or time is missing.
    if (dateComma < pos) return false;
    const QStringView text = line.mid(pos, dateComma - pos);
    if (text.isEmpty() || text.size() > FilterFile::MaxText) return false;
    // The shared reader checks the numbers, the date and the time.
    const QString rest = line.left(pos).toString() + u'x' + line.mid(dateComma).toString();
    if (!FilterFile::ParseConditionLine(rest, column, item)) return false;
    // The shared reader was given "x" for the text, so commas in it could not shift the date and
    // time. The real text is put in here.
    item.Text = text.toString();
    return true;
}

bool ReadLines(const QStringList& lines, QList<FilterFile::Condition>& conditions)
{
    conditions.clear();
    if (lines.isEmpty() || lines.first() != QStringView(Marker)) return false;
    // Tells whether the latest '~' line was accepted. Without it, the values after a dropped
    // condition would be added to the condition before it.
    bool kept = false;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QString& line = lines[i];
        if (line.isEmpty()) continue;
        // A lone line break inside a line never comes from a writer: the line is malformed.
        const bool broken = line.contains(u'\r') || line.contains(u'\n');
        if (line.startsWith(u'~')) {
            FilterFile::Condition c;
            kept = !broken && ParseConditionLine(line, c.ColumnKey, c.Item);
            if (kept) conditions.append(c);
        } else if (kept && !broken && line.size() <= FilterFile::MaxValue) {
            conditions.last().Item.AddValue(line);
        }
    }
    return true;
}

QStringList WriteLines(QList<FilterFile::Condition> conditions)
{
    QStringList lines{QString::fromUtf16(Marker)};
    for (FilterFile::Condition& c : conditions)
        lines += c.Item.Save(c.ColumnKey);
    return lines;
}

ReadResult ReadFile(const QString& path, QList<FilterFile::Condition>& conditions)
{
    conditions.clear();
    QFile f;
    if (RegularFile::OpenForReading(path, f) != RegularFile::Opened::Yes) return ReadResult::NotOpened;
    if (f.size() > MaxFileBytes) return ReadResult::OtherFormat;
    // One byte more than the limit is asked for, so a file that grew after the size check is still
    // noticed.
    const QByteArray bytes = f.read(MaxFileBytes + 1);
    if (bytes.size() > MaxFileBytes) return ReadResult::OtherFormat;
    return ReadLines(DataFile::DecodeLines(bytes, FilterFile::MaxLine), conditions) ? ReadResult::Read
                                                                                     : ReadResult::OtherFormat;
}

bool WriteFile(const QString& path, const QList<FilterFile::Condition>& conditions)
{
    return DataFile::WriteLines(path, WriteLines(conditions));
}

} // namespace PosFilterFile
