/*
 * Turns typed text into numbers by two routes. Fractions get the locale's decimal separator
 * rewritten to '.' before the Wire conversion; whole quantities lose their group separators and
 * are converted directly. Read and ReadWhole match the full text against a pattern first and set
 * value only on success.
 */
#include "platform/UserNumber.h"

#include <QLocale>
#include <QRegularExpression>
#include <QStringList>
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
    // Under a decimal comma "1.234,5" arrives as "1.234.5", and its second point fails the match.
    static const QRegularExpression form(QStringLiteral("^\\s*[-+]?(\\d+\\.?\\d*|\\.\\d+)([eE][-+]?\\d+)?\\s*$"));
    const QString plain = ToPlain(text);
    if (!form.match(plain).hasMatch()) return false;
    value = Wire::ToDouble(plain.trimmed());
    return true;
}

bool ReadWhole(const QString& text, qint64& value)
{
    // Eighteen digits always fit a qint64, so toLongLong cannot overflow.
    static const QRegularExpression plain(QStringLiteral("^[-+]?\\d{1,18}$"));
    QString t = text.trimmed();
    QStringList groups;
    const QString group = QLocale().groupSeparator();
    // The first separator found does the splitting; one that is also the decimal separator is
    // skipped.
    for (const QString& separator : {group, QStringLiteral(",")}) {
        if (separator.isEmpty() || separator == DecimalSeparator() || !t.contains(separator)) continue;
        groups = t.split(separator);
        break;
    }
    if (!groups.isEmpty()) {
        // "-1,234" splits into "-1" and "234" and joins to -1234; "1,23" fails on its
        // two-character group.
        for (qsizetype i = 1; i < groups.size(); ++i)
            if (groups[i].size() != 3) return false;
        const QString first = groups.front();
        const qsizetype digits = first.size() - ((first.startsWith(u'-') || first.startsWith(u'+')) ? 1 : 0);
        if (digits < 1 || digits > 3) return false;
        t = groups.join(QString());
    }
    if (!plain.match(t).hasMatch()) return false;
    value = t.toLongLong();
    return true;
}

bool ReadCount(const QString& text, int& value)
{
    qint64 n = 0;
    // The range is checked before narrowing, so int(n) keeps the value.
    if (!ReadWhole(text, n) || n < 0 || n > std::numeric_limits<int>::max()) return false;
    value = int(n);
    return true;
}

} // namespace UserNumber
