/*
 * Splits an imported line into its four fields, joins export rows into the bytes of a file, and
 * works out the file name and destination to offer as defaults.
 */
#include "addons/common/basketdb/BasketText.h"

#include "platform/Cp1252.h"

namespace BasketText {
ImportLine ParseLine(const QString& line)
{
    ImportLine out;
    QString* fields[4] = {&out.symbol, &out.quantity, &out.destination, &out.price};
    int field = 0;
    for (QChar c : line) {
        if (c == QLatin1Char(',')) {
            // Stopping at the fourth comma also keeps the index into fields in range. Missing
            // fields stay empty: "A,100" leaves destination and price blank.
            if (++field >= 4) break;
            continue;
        }
        fields[field]->append(c);
    }
    return out;
}

QByteArray ExportBytes(const std::vector<ExportRow>& rows)
{
    QString text;
    for (const ExportRow& r : rows)
        text += r.symbol + QLatin1Char(',') + r.quantity + QLatin1Char(',') + r.destination + QLatin1String("\r\n");
    return Cp1252::Encode(text);
}

QString ProposedFileName(const QString& basketName)
{
    QString name;
    for (QChar c : basketName) {
        if (c.isSpace() || c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char(':') || c == QChar(0))
            continue;
        name.append(c);
    }
    // Dots alone would name a folder.
    if (name.count(QLatin1Char('.')) == name.size()) name.clear();
    // "a/b c" becomes "abc.txt", and ".." becomes ".txt".
    return name + QLatin1String(".txt");
}

QString DefaultDestination(const QString& symbol, const QString& listed, const QString& otc)
{
    return symbol.size() > 3 ? otc : listed;
}
} // namespace BasketText
