/*
 * Serves blocks of rows from a saved workbook file, parsing it again only when its size, its time
 * or the rows asked for have changed. Attach must succeed before ReadBlock; both go through Parse,
 * which picks the reader by file suffix and turns its result into an error number. The remembered
 * size, time and range decide whether a block is still current, and a second set tells a save
 * under way from a file that stays damaged.
 */
#include "addons/sheetquotes/SheetSource.h"

#include <QFile>
#include <QFileInfo>

#include "platform/RegularFile.h"

namespace Tabulon {

namespace {
enum class Kind { Csv, Xlsx, Ods, Other };
Kind KindOf(const QString& path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("csv")) return Kind::Csv;
    if (suffix == QLatin1String("xlsx")) return Kind::Xlsx;
    if (suffix == QLatin1String("ods")) return Kind::Ods;
    return Kind::Other;
}
} // namespace

QString SavedWorkbook::WorkbookName() const
{
    return QFileInfo(m_path).fileName();
}

SourceError SavedWorkbook::Attach(const QString& sheet)
{
    m_attached = false;
    m_sheet = sheet;
    // No file has this size, so the next ReadBlock is sure to parse.
    m_size = -1;
    if (m_path.isEmpty() || !QFileInfo(m_path).isFile())
        return {Errors::CannotCreate,
                QStringLiteral("No saved workbook at ") + (m_path.isEmpty() ? QStringLiteral("(none)") : m_path)};
    if (KindOf(m_path) == Kind::Other)
        return {Errors::CannotCreate, QStringLiteral("The workbook is not a .csv, .xlsx or .ods file.")};
    // Reading row 1 alone is enough to prove that the file opens and holds the sheet.
    if (const SourceError e = Parse({1, 1}); e) return e;
    m_attached = true;
    return {};
}

SourceError SavedWorkbook::Parse(RowRange rows)
{
    QFile f;
    if (RegularFile::OpenForReading(m_path, f) != RegularFile::Opened::Yes) return {Errors::ObjectNotSet, QStringLiteral("The workbook cannot be read.")};
    if (f.size() > MaxFileBytes) return {Errors::Unavailable, QStringLiteral("The workbook is too large.")};
    // The read is bounded as well, in case the file grows after its size was checked.
    const QByteArray bytes = f.read(MaxFileBytes);
    ++m_parses;
    switch (KindOf(m_path)) {
    case Kind::Csv: m_parsed = ReadCsv(bytes, rows); break;
    case Kind::Xlsx: m_parsed = ReadXlsx(bytes, m_sheet, rows); break;
    case Kind::Ods: m_parsed = ReadOds(bytes, m_sheet, rows); break;
    case Kind::Other: return {Errors::CannotCreate, QStringLiteral("Not a workbook.")};
    }
    m_range = rows;
    // A file caught half saved reads as damaged: like a busy spreadsheet, the next pass tries again. The
    // same file read damaged again, unchanged since, is no save under way: it cannot be read.
    if (!m_parsed.error.isEmpty()) {
        // Forgets the last good state, so the next pass parses again even if the file has not
        // changed.
        m_size = -1;
        const QFileInfo info(m_path);
        const bool again = info.size() == m_damagedSize && info.lastModified() == m_damagedTime;
        m_damagedSize = info.size();
        m_damagedTime = info.lastModified();
        if (again)
            return {Errors::ApplicationDefined, QStringLiteral("The workbook cannot be read: ") + m_parsed.error};
        return {Errors::CallRejected, m_parsed.error};
    }
    m_damagedSize = -1;
    if (!m_parsed.sheetFound) return {Errors::SubscriptOutOfRange, QStringLiteral("Subscript out of range")};
    return {};
}

SourceError SavedWorkbook::ReadBlock(int firstRow, int lastRow, Block& block)
{
    if (!m_attached) return {Errors::ObjectNotSet, QStringLiteral("Object variable not set")};
    if (firstRow > lastRow) std::swap(firstRow, lastRow);
    if (firstRow < 1 || lastRow > MaxRows)
        return {Errors::ApplicationDefined, QStringLiteral("The rows lie outside the worksheet.")};
    ++m_stats;
    const QFileInfo info(m_path);
    if (!info.exists()) return {Errors::ObjectNotSet, QStringLiteral("The workbook is no longer there.")};
    const RowRange range{firstRow, lastRow};
    const qsizetype count = lastRow - firstRow + 1;
    // The block itself must also have the right number of rows: a caller that emptied it gets it
    // filled again although the file is the same.
    block.unchanged = info.size() == m_size && info.lastModified() == m_time && range.first == m_range.first &&
                      range.last == m_range.last && block.rows.size() == count;
    if (block.unchanged) return {};
    // Size and time are taken before parsing. If the file is saved meanwhile, they no longer match
    // it and the next pass reads again.
    const qint64 size = info.size();
    const QDateTime time = info.lastModified();
    // On failure the rows of block stay as they were, and the size and time are not updated.
    if (const SourceError e = Parse(range); e) return e;
    m_size = size;
    m_time = time;
    // The reader's grid may end early. For rows 2 to 101 of a sheet ending at row 40 it holds 39
    // rows, and the other 61 become empty cells, so rows deleted from the sheet show as cleared.
    block.rows.resize(count);
    for (qsizetype i = 0; i < count; ++i)
        block.rows[i] = i < m_parsed.rows.size() ? m_parsed.rows[i] : QList<Cell>(Columns);
    return {};
}

} // namespace Tabulon
