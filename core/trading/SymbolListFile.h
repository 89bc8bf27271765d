#pragma once
// Symbol list files (".stk", ".idx", ".txt"): UTF-16 text with a byte-order mark (either order; a file
// without one is read as UTF-8), one entry a line, each written with CR LF. A line "*text" is a title,
// "~~~" a blank row; the Stock Watch keeps both, the symbol list dialogs skip them.
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace SymbolListFile {

// Far above any real list; the rest of a larger file is not read.
constexpr qsizetype MaxBytes = qsizetype(4) << 20;
// The line length the symbol list dialogs keep (a symbol is far shorter).
constexpr int MaxLine = 255;
constexpr char BlankLine[] = "~~~";

// The lines of a file's first maxBytes: zero characters and trailing CRs removed, each cut at
// maxLine characters; lines of nothing but blanks left out.
QStringList DecodeLines(const QByteArray& bytes, int maxLine, qsizetype maxBytes = MaxBytes);
// The symbol lines of decoded lines: titles and blank rows left out.
QStringList SymbolLines(const QStringList& lines);
// The symbol lines of the file; false when it does not open (lines then empty).
bool ReadSymbols(const QString& path, QStringList& lines);

// The mark, then every line followed by CR LF (a line break inside a line is left out).
QByteArray EncodeLines(const QStringList& lines);
// Every non-empty entry in order, the file replaced whole; false when it cannot be written.
bool WriteSymbols(const QString& path, const QStringList& symbols);

} // namespace SymbolListFile
