#pragma once
// The Level II window's maker files: the market-maker filters (".\Filters\<name>.ltf", a line
// "<Show>" or "<Hide>" and one maker a line) and the highlighted-makers lists that the trader loads
// and saves ("SYMBOL,MAKER,MAKER" a line). Both are UTF-16 text with a byte-order mark and CR LF line
// ends; both are read with a bound on the file and on every line, and a filter name never leaves the
// filters folder.
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

namespace L2MakerFilterFile {

// The filter that lives in each window's settings rather than in a file.
inline constexpr char16_t DefaultName[] = u"<Default>";
inline constexpr char16_t ShowWord[] = u"<Show>";
inline constexpr char16_t HideWord[] = u"<Hide>";
constexpr int MaxMaker = 31;        // a longer maker line is skipped
constexpr int MaxName = 64;         // a filter name
constexpr int MaxFileBytes = 1 << 20;
inline const QString Folder = QStringLiteral("./Filters");

struct Filter {
    bool hides = false;      // the action read, when actionRead
    bool actionRead = false; // a "<Show>" or "<Hide>" line was in the file
    QStringList makers;      // in file order, no repeats
};

// A name a filter file may carry: not "<Default>", no path, at most MaxName characters.
bool IsFileName(const QString& name);
// folder/<name>.ltf, empty when the name is not a file name.
QString PathOf(const QString& folder, const QString& name);
// A text a filter file keeps as a maker line: not empty, at most MaxMaker characters, no blanks
// around it, no control character, not an action word.
bool IsMaker(const QString& text);
// The lines of a filter file (the action word wherever it stands; lines that are not makers skipped).
Filter Parse(const QStringList& lines);
Filter Decode(const QByteArray& bytes);
// False when the name is not a file name or the file does not open.
bool Read(const QString& folder, const QString& name, Filter& filter);
// The file's lines: the action, then the makers sorted (each trimmed and cut to MaxMaker); texts
// that are not makers left out, so that the file reads back as the same filter.
QStringList Lines(bool hides, const QStringList& makers);
bool Write(const QString& folder, const QString& name, bool hides, const QStringList& makers);
// Deletes the filter's file; false when there was none or the name is not a file name.
bool Remove(const QString& folder, const QString& name);
// The filters of the folder: each "<name>.ltf" file's name, sorted; names that are not file names skipped.
QStringList List(const QString& folder);

} // namespace L2MakerFilterFile

namespace L2HighlightFile {

constexpr int MaxLine = 1023;
constexpr int MaxSymbol = 49;
constexpr int MaxFileBytes = 1 << 20;

struct Row {
    QString symbol;
    QString makers; // comma separated, no blanks
    bool operator==(const Row& other) const { return symbol == other.symbol && makers == other.makers; }
};

// The rows of the lines: the symbol before the first comma, the makers after it (blanks removed);
// a line without a symbol, without makers or with a symbol over MaxSymbol is skipped.
QList<Row> Parse(const QStringList& lines);
QList<Row> Decode(const QByteArray& bytes);
bool Read(const QString& path, QList<Row>& rows);
QStringList Lines(const QList<Row>& rows);
bool Write(const QString& path, const QList<Row>& rows);

} // namespace L2HighlightFile
