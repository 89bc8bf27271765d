#include "platform/UserNumber.h"

#include <QLocale>
#include <QRegularExpression>
#include <limits>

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

bool ReadWhole(const QString& text, int& value)
{
    const QString t = text.trimmed();
    const QString group = QLocale().groupSeparator();
    qint64 n = 0;
    bool digitBefore = false;
    for (qsizetype i = 0; i < t.size();) {
        if (t[i] >= u'0' && t[i] <= u'9') {
            n = n * 10 + (t[i].unicode() - u'0');
            if (n > std::numeric_limits<int>::max()) return false;
            digitBefore = true;
            ++i;
        } else if (!group.isEmpty() && digitBefore && QStringView(t).mid(i).startsWith(group) &&
                   i + group.size() < t.size() && t[i + group.size()].isDigit()) {
            digitBefore = false; // one separator between digits
            i += group.size();
        } else {
            return false;
        }
    }
    if (!digitBefore) return false;
    value = int(n);
    return true;
}

} // namespace UserNumber
