#pragma once
// Readers of a saved workbook (.csv, .xlsx, .ods): the cells of columns A to I of one worksheet, rows
// firstRow to lastRow. Every reader is bounded: the file, each zip entry, the XML depth and the repeated rows and
// cells.
#include <QByteArray>
#include <QList>
#include <QString>

namespace Tabulon {

struct Cell {
    // Date: a number the workbook shows as a date or time (no number to a numeric column).
    enum Kind { Empty, Number, Text, Error, Date };
    Kind kind = Empty;
    double number = 0;
    QString text; // a number's text too; a date's as the user's locale writes it
};

constexpr int Columns = 9;       // A to I
constexpr int MaxRows = 1048576; // the last row a worksheet has
constexpr qint64 MaxFileBytes = 64 << 20;
constexpr qint64 MaxEntryBytes = 64 << 20;
constexpr int MaxXmlDepth = 64;
constexpr int MaxTextChars = 32767; // a cell's text
constexpr int MaxSharedStrings = 1 << 20;

struct ParsedSheet {
    // rows[r - firstRow] holds the Columns cells of worksheet row r, up to the last row read.
    int firstRow = 1;
    QList<QList<Cell>> rows;
    bool sheetFound = false;
    QString error; // the file could not be read (not a workbook, cut short, over a bound)
};

struct RowRange {
    int first = 1, last = 1; // 1 <= first <= last <= MaxRows
};
ParsedSheet ReadCsv(const QByteArray& bytes, RowRange rows);
// The worksheet named sheet (exact name).
ParsedSheet ReadXlsx(const QByteArray& bytes, const QString& sheet, RowRange rows);
ParsedSheet ReadOds(const QByteArray& bytes, const QString& sheet, RowRange rows);

// Whether an .xlsx number format shows a date or time: the built-in ids of dates and times, or a code
// with a day, month, year, hour or second part outside quoted texts and brackets.
bool IsDateFormat(int numFmtId, const QString& code);

// Column letters and row of a cell name ("B12" gives 2 and 12); false when it is none.
bool ParseCellName(QStringView name, int* col, int* row);

} // namespace Tabulon
