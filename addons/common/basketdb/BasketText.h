#pragma once
// The basket text files that Import Basket reads and Export Basket writes: single-byte text, one stock a
// line (symbol,quantity,destination[,price]), commas without quoting, CR LF at the end of every line
// written; a last line without a break is read too.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

namespace BasketText {
// An import file is read to this size at most (a longer file is refused).
constexpr qint64 MaxFileBytes = 16 * 1024 * 1024;

struct ImportLine {
    // Blanks are part of their field; characters after a fourth comma are dropped.
    QString symbol, quantity, destination, price;
};
ImportLine ParseLine(const QString& line);

struct ExportRow {
    QString symbol, quantity, destination;
};
// Every row ends with CR LF (an empty basket gives no bytes).
QByteArray ExportBytes(const std::vector<ExportRow>& rows);

// The name proposed for a basket's export file: its name without blanks and without anything that
// would name another folder, followed by ".txt".
QString ProposedFileName(const QString& basketName);

// The default destination of a line without one: the OTC one for a symbol longer than three
// characters (blanks count), the listed one otherwise.
QString DefaultDestination(const QString& symbol, const QString& listed, const QString& otc);
} // namespace BasketText
