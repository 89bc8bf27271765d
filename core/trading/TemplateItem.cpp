/*
 * Builds the text of a basket file in two steps. FormatRecord turns one row into a tagged line,
 * cleaning each value through RecordValue, and Bytes joins such lines and encodes them.
 */
#include "core/trading/TemplateItem.h"

#include <QStringEncoder>
#include <utility>

QString CTemplateItem::FormatRecord() const
{
    // The order here is the order in the line: Symbol "IBM" and Price "5%" give "1=IBM~6=5#~".
    const std::pair<int, const QString*> fields[] = {
        {1, &Symbol},      {2, &Side},     {3, &Account},    {4, &Destination}, {5, &Tif},        {6, &Price},
        {7, &IndexShares}, {8, &Quantity}, {9, &Preference}, {15, &PriceType},  {16, &StopPrice}, {17, &DisplayQty},
    };
    QString line;
    for (const auto& [tag, text] : fields) {
        QString value = BasketFile::RecordValue(*text);
        // Tested after the cleaning, so a value of only '~' writes no field either.
        if (value.isEmpty()) continue;
        if (tag == 6) value.replace(QLatin1Char('%'), QLatin1Char('#'));
        line += QString::number(tag) + QLatin1Char('=') + value + QLatin1Char('~');
    }
    if (!line.isEmpty()) line += QLatin1Char('\n');
    return line;
}

namespace BasketFile {

QString RecordValue(QString value)
{
    value.remove(QLatin1Char('~'));
    value.remove(QLatin1Char('\r'));
    value.remove(QLatin1Char('\n'));
    return value;
}

QByteArray Bytes(const QStringList& records)
{
    QString text;
    for (const QString& record : records)
        text += record;
    // Relies on records without CRs, as "\r\n" would become "\r\r\n".
    text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    auto encoder = QStringEncoder(QStringConverter::Utf16LE, QStringConverter::Flag::WriteBom);
    return encoder.encode(text);
}

} // namespace BasketFile
