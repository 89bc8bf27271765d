/*
 * Turns text into numbers and numbers into text. Reading comes in a lenient form, which takes the
 * longest numeric beginning, and a strict form, which must account for the whole text; both pick
 * out the characters themselves and leave the conversion to the C locale. Writing starts from a
 * value limited to 15 significant digits and puts in the locale's decimal point afterwards.
 * Picture does its own decimal rounding on those digits, whereas the whole-number functions round
 * the binary value.
 */
#include "addons/common/util/AddonNumbers.h"

#include <cmath>
#include <cstdio>
#include <limits>

#include "platform/WireFormat.h"

namespace {
bool IsDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

bool IsBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}

// Digits [exponent] from i on; the index after what was taken.
qsizetype TakeExponent(const QString& t, qsizetype i)
{
    if (i >= t.size() || (t[i] != QLatin1Char('e') && t[i] != QLatin1Char('E'))) return i;
    qsizetype j = i + 1;
    if (j < t.size() && (t[j] == QLatin1Char('+') || t[j] == QLatin1Char('-'))) ++j;
    // An "e" without digits after it isn't part of the number: in "5e+" the index stays on the
    // "e".
    if (j >= t.size() || !IsDigit(t[j])) return i;
    while (j < t.size() && IsDigit(t[j]))
        ++j;
    return j;
}

double ParseC(const QString& digits)
{
    bool ok = false;
    const double v = QLocale::c().toDouble(digits, &ok);
    return ok ? v : 0;
}

// The decimal digits of |value| rounded to 15 significant ones, and the power of ten of the first.
void Digits(double value, QByteArray& digits, int& exponent)
{
    const QByteArray text = Wire::FormatDouble(std::fabs(value), 14, 'e');
    const qsizetype e = text.indexOf('e');
    digits = text.left(e);
    digits.remove(1, 1);
    exponent = text.mid(e + 1).toInt();
}
} // namespace

namespace AddonNumbers {
double LeadingNumber(const QString& text, Blanks blanks)
{
    if (blanks == Blanks::Anywhere) {
        QString kept;
        kept.reserve(text.size());
        for (QChar c : text)
            if (!IsBlank(c) && c != QLatin1Char('\n')) kept.append(c);
        return LeadingNumber(kept, Blanks::Leading);
    }
    qsizetype i = 0;
    while (i < text.size() && IsBlank(text[i]))
        ++i;
    // The blanks are passed; the sign belongs to the text that gets converted.
    const qsizetype start = i;
    if (i < text.size() && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-'))) ++i;
    qsizetype digits = 0;
    while (i < text.size() && IsDigit(text[i]))
        ++i, ++digits;
    if (i < text.size() && text[i] == QLatin1Char('.')) {
        ++i;
        while (i < text.size() && IsDigit(text[i]))
            ++i, ++digits;
    }
    // Digits on both sides of the point count together, so ".5" is a number while "-" and "." are
    // not.
    if (!digits) return 0;
    i = TakeExponent(text, i);
    const double v = ParseC(text.mid(start, i - start));
    return std::isfinite(v) ? v : 0;
}

// Rebuilds the text in C form in c while checking it, so "1.234,5" under de_DE becomes "1234.5".
// The output is written only on success.
bool StrictNumber(const QString& text, double* value, const QLocale& locale)
{
    const QString t = text.trimmed();
    const QString groupText = locale.groupSeparator();
    const QChar point = locale.decimalPoint().at(0), group = groupText.isEmpty() ? QChar() : groupText.at(0);
    const QString minus = locale.negativeSign(), plus = locale.positiveSign();
    QString c;
    qsizetype i = 0;
    if (t.startsWith(QLatin1Char('-')) || (!minus.isEmpty() && t.startsWith(minus))) {
        c += QLatin1Char('-');
        i = t.startsWith(QLatin1Char('-')) ? 1 : minus.size();
    } else if (t.startsWith(QLatin1Char('+')) || (!plus.isEmpty() && t.startsWith(plus))) {
        i = t.startsWith(QLatin1Char('+')) ? 1 : plus.size();
    }
    // Whole part: groups of three after the first when separated.
    qsizetype whole = 0, run = 0;
    bool grouped = false;
    for (; i < t.size(); ++i) {
        if (IsDigit(t[i])) {
            c += t[i];
            ++whole, ++run;
        } else if (!group.isNull() && t[i] == group && whole > 0 && i + 1 < t.size() && IsDigit(t[i + 1])) {
            // The first group may have one to three digits, each later one exactly three. A
            // separator without a digit after it ends the loop and is refused further down.
            if (grouped ? run != 3 : run > 3) return false;
            grouped = true;
            run = 0;
        } else {
            break;
        }
    }
    // The last group has no separator after it, so it is checked here: "0.05" under de_DE ends
    // with a run of 2 and fails.
    if (grouped && run != 3) return false;
    qsizetype fraction = 0;
    if (i < t.size() && t[i] == point) {
        c += QLatin1Char('.');
        for (++i; i < t.size() && IsDigit(t[i]); ++i, ++fraction)
            c += t[i];
    }
    if (whole + fraction == 0) return false;
    const qsizetype end = TakeExponent(t, i);
    c += t.mid(i, end - i);
    // Anything left over, such as a unit or a second decimal point, makes the whole text invalid.
    if (end != t.size()) return false;
    bool ok = false;
    const double v = QLocale::c().toDouble(c, &ok);
    if (!ok || !std::isfinite(v)) return false;
    if (value) *value = v;
    return true;
}

std::optional<double> StrictNumber(const QString& text, const QLocale& locale)
{
    double value = 0;
    if (!StrictNumber(text, &value, locale)) return std::nullopt;
    return value;
}

std::optional<double> StoredNumber(const QString& text)
{
    // The C reading wins when both are possible: "1.234" is a little over one even where the
    // user's locale groups with points.
    if (auto value = StrictNumber(text, QLocale::c())) return value;
    return StrictNumber(text);
}

double RoundHalfEven(double value)
{
    // Relies on the default floating-point rounding mode: 2.5 becomes 2 and 3.5 becomes 4.
    return std::nearbyint(value);
}

QString GeneralText(double value, const QLocale& locale)
{
    if (!std::isfinite(value)) return QString::number(value);
    // Returned early so that a negative zero shows no sign.
    if (value == 0) return QStringLiteral("0");
    QString text = Wire::FormatDoubleText(value, 15).toUpper();
    return text.replace(QLatin1Char('.'), locale.decimalPoint());
}

bool ToLong(double value, qint32* out)
{
    if (!std::isfinite(value)) return false;
    const double whole = std::nearbyint(value);
    if (whole < std::numeric_limits<qint32>::min() || whole > std::numeric_limits<qint32>::max()) return false;
    // A null out is allowed and just tests whether the value fits; on failure out is left
    // unchanged.
    if (out) *out = qint32(whole);
    return true;
}

QString Picture(double value, const QString& pattern, const QLocale& locale)
{
    const qsizetype dot = pattern.indexOf(QLatin1Char('.'));
    const QString wholePart = dot < 0 ? pattern : pattern.left(dot);
    const QString fractionPart = dot < 0 ? QString() : pattern.mid(dot + 1);
    const bool grouping = wholePart.contains(QLatin1Char(','));
    const int minWhole = int(wholePart.count(QLatin1Char('0')));
    const int places = int(fractionPart.count(QLatin1Char('0')) + fractionPart.count(QLatin1Char('#')));
    // Counts the zeros before the first other character of the fraction; these places are always
    // shown.
    int minPlaces = 0;
    for (QChar ch : fractionPart)
        if (ch == QLatin1Char('0'))
            ++minPlaces;
        else
            break;

    // Decimal digits of the value, rounded half away from zero at the last place shown.
    QByteArray digits;
    int exponent = 0;
    QByteArray whole, fraction;
    if (std::isfinite(value) && value != 0) {
        // Rounding works on decimal digits, not on the binary value: 1.005 under "0.00" has the
        // digits 1005..., so its 5 rounds up to 1.01, although the stored double lies slightly
        // below 1.005.
        Digits(value, digits, exponent);
        // Place values: digit k has the power exponent - k.
        const int keep = exponent + 1 + places; // digits up to the last place shown
        QByteArray d = digits;
        // The value is below a tenth of the last place shown, so no digit can round up into it.
        if (keep < 0) {
            d.clear();
        } else if (keep < d.size()) {
            // 1234.565 with two places has exponent 3 and keeps 3 + 1 + 2 = 6 digits; the next one
            // is 5, so 123456 becomes 123457.
            const bool up = d[keep] >= '5';
            d.truncate(keep);
            if (up) {
                int k = int(d.size()) - 1;
                for (; k >= 0 && d[k] == '9'; --k)
                    d[k] = '0';
                if (k >= 0)
                    ++d[k];
                else
                    d.prepend('1'), ++exponent;
            }
        }
        // Spread into the whole and the fraction digits.
        for (int k = 0; k < d.size(); ++k) {
            const int power = exponent - k;
            if (power >= 0)
                whole.append(d[k]);
            else if (-power <= places)
                fraction.append(d[k]);
        }
        // Whole places beyond the available digits: 1e20 has 15 digits and exponent 20, so six
        // zeros follow.
        for (int power = exponent - int(d.size()); power >= 0; --power)
            whole.append('0');
        // Zeros between the point and the first digit, as in 0.01, limited to the places shown.
        if (exponent < -1) fraction.prepend(QByteArray(std::min(-exponent - 1, places), '0'));
    }
    while (whole.startsWith('0'))
        whole.remove(0, 1);
    while (fraction.size() < places)
        fraction.append('0');
    // Judged on the rounded digits before the whole part is padded, so that -0.001 under "0.00"
    // shows no minus sign.
    const bool zero = whole.isEmpty() && fraction.count('0') == fraction.size();
    while (whole.size() < minWhole)
        whole.prepend('0');
    // Drops zeros at the places marked "#": 1.5 under "0.0#" is "1.5", not "1.50".
    while (fraction.size() > minPlaces && fraction.endsWith('0'))
        fraction.chop(1);

    QString out = QString::fromLatin1(whole);
    // Works from the right, so an inserted separator doesn't shift the positions still to come:
    // 1234567 becomes 1234,567 and then 1,234,567.
    if (grouping)
        for (qsizetype k = out.size() - 3; k > 0; k -= 3)
            out.insert(k, locale.groupSeparator());
    if (!fraction.isEmpty()) out += locale.decimalPoint() + QString::fromLatin1(fraction);
    if (value < 0 && !zero) out.prepend(QLatin1Char('-'));
    return out;
}
} // namespace AddonNumbers
