#include "platform/UserNumber.h"

#include <QLocale>
#include <QRegularExpression>

#include "platform/WireFormat.h"

namespace UserNumber {

QString DecimalSeparator()
{
    const QString dec = QLocale().decimalPoint().left(4);
    return dec.isEmpty() ? QStringLiteral(".") : dec;
}

QString ToPlain(const QString& text)
{
    const QString dec = DecimalSeparator();
    return dec == QLatin1String(".") ? text : QString(text).replace(dec, QStringLiteral("."));
}

QString FromPlain(const QString& text)
{
    const QString dec = DecimalSeparator();
    return dec == QLatin1String(".") ? text : QString(text).replace(u'.', dec);
}

double Leading(const QString& text)
{
    return Wire::ToDouble(ToPlain(text));
}

bool Read(const QString& text, double& value)
{
    static const QRegularExpression form(QStringLiteral("^\\s*[-+]?(\\d+\\.?\\d*|\\.\\d+)([eE][-+]?\\d+)?\\s*$"));
    const QString plain = ToPlain(text);
    if (!form.match(plain).hasMatch()) return false;
    value = Wire::ToDouble(plain.trimmed());
    return true;
}

} // namespace UserNumber
