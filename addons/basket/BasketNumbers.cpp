#include "addons/basket/BasketNumbers.h"

#include <QLocale>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>

#include "platform/WireFormat.h"

namespace BasketNumbers {

namespace {

bool IsDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

std::optional<double> FromC(const std::string& s)
{
    double value = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

} // namespace

double LeadingNumber(const QString& text)
{
    std::string s;
    s.reserve(size_t(text.size()));
    for (QChar c : text) {
        if (c == u' ' || c == u'\t' || c == u'\n') continue;
        s.push_back(c.unicode() < 128 ? char(c.unicode()) : '\x01');
    }
    size_t i = 0;
    std::string number;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) number.push_back(s[i++]);
    size_t digits = 0;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9')
        number.push_back(s[i++]), ++digits;
    if (i < s.size() && s[i] == '.') {
        number.push_back(s[i++]);
        while (i < s.size() && s[i] >= '0' && s[i] <= '9')
            number.push_back(s[i++]), ++digits;
    }
    if (digits == 0) return 0;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        size_t j = i + 1;
        std::string exponent = "e";
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) exponent.push_back(s[j++]);
        const size_t start = j;
        while (j < s.size() && s[j] >= '0' && s[j] <= '9')
            exponent.push_back(s[j++]);
        if (j > start) number += exponent;
    }
    if (number.front() == '+') number.erase(0, 1);
    if (number.back() == '.') number.pop_back();
    return FromC(number).value_or(0);
}

std::optional<double> StrictNumber(const QString& text, const QLocale& locale)
{
    const QString t = text.trimmed();
    const QString group = locale.groupSeparator();
    const QString point = locale.decimalPoint();
    std::string number;
    qsizetype i = 0;
    if (i < t.size() && (t[i] == u'+' || t[i] == u'-')) {
        if (t[i] == u'-') number.push_back('-');
        ++i;
    }
    // Whole part: digits, and separators only between groups of three.
    int run = 0, wholeDigits = 0;
    bool grouped = false;
    while (i < t.size()) {
        if (IsDigit(t[i])) {
            number.push_back(char(t[i].unicode()));
            ++run, ++wholeDigits, ++i;
        } else if (!group.isEmpty() && t.mid(i, group.size()) == group) {
            if (run == 0 || (grouped && run != 3) || (!grouped && run > 3)) return std::nullopt;
            grouped = true;
            run = 0;
            i += group.size();
        } else {
            break;
        }
    }
    if (grouped && run != 3) return std::nullopt;
    int fractionDigits = 0;
    if (i < t.size() && t.mid(i, point.size()) == point) {
        i += point.size();
        number.push_back('.');
        while (i < t.size() && IsDigit(t[i]))
            number.push_back(char(t[i++].unicode())), ++fractionDigits;
    }
    if (wholeDigits + fractionDigits == 0) return std::nullopt;
    if (i < t.size() && (t[i] == u'e' || t[i] == u'E')) {
        number.push_back('e');
        ++i;
        if (i < t.size() && (t[i] == u'+' || t[i] == u'-')) number.push_back(char(t[i++].unicode()));
        int exponentDigits = 0;
        while (i < t.size() && IsDigit(t[i]))
            number.push_back(char(t[i++].unicode())), ++exponentDigits;
        if (exponentDigits == 0) return std::nullopt;
    }
    if (i != t.size()) return std::nullopt;
    if (number.back() == '.') number.pop_back();
    return FromC(number);
}

std::optional<double> StrictNumber(const QString& text)
{
    return StrictNumber(text, QLocale());
}

std::optional<double> StoredNumber(const QString& text)
{
    if (auto value = StrictNumber(text, QLocale::c())) return value;
    return StrictNumber(text);
}

double RoundHalfEven(double value)
{
    return std::nearbyint(value);
}

QString GeneralC(double value)
{
    if (value == 0) return QStringLiteral("0");
    QString s = Wire::FormatDoubleText(value, 15);
    // "1e-05" in the form the readers take back: "1E-05".
    s.replace(u'e', u'E');
    return s;
}

QString General(double value, const QLocale& locale)
{
    QString s = GeneralC(value);
    if (locale.decimalPoint() != QStringLiteral(".")) s.replace(u'.', locale.decimalPoint());
    return s;
}

QString General(double value)
{
    return General(value, QLocale());
}

QString DotTwo(double value, const QLocale& locale)
{
    QString s = Wire::FormatDoubleText(value, 2, 'f');
    if (s.startsWith(QStringLiteral("0.")))
        s.remove(0, 1);
    else if (s.startsWith(QStringLiteral("-0.")))
        s.remove(1, 1);
    if (s == QStringLiteral("-.00")) s = QStringLiteral(".00");
    if (locale.decimalPoint() != QStringLiteral(".")) s.replace(u'.', locale.decimalPoint());
    return s;
}

QString DotTwo(double value)
{
    return DotTwo(value, QLocale());
}

} // namespace BasketNumbers
