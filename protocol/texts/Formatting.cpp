/*
 * Writes numbers, prices, sizes, money and dates in the user's locale and reads typed ones back.
 * Number texts start in plain form with '.' as the decimal point; Localise then puts in the user's
 * separator, and Group adds thousands separators to the whole part. Code that searches for '.'
 * therefore has to run before Localise. The date functions take the order of the parts from
 * CurrentDateOrder and fall back to month-day-year. Nothing is cached here: the group separator
 * and the date order are asked of QLocale on each call.
 */
#include "protocol/texts/Formatting.h"

#include <QDate>
#include <QLocale>
#include <cmath>

#include "platform/ResourceIds.h"
#include "platform/Resources.h"
#include "platform/UserNumber.h"
#include "platform/WireFormat.h"

namespace {

QString GroupSeparator()
{
    return QLocale().groupSeparator().left(4);
}

// Inserts the thousands separator into the leading run of digits (after a minus sign).
QString Group(const QString& s)
{
    const qsizetype begin = s.startsWith(u'-') ? 1 : 0;
    qsizetype end = begin;
    // The run ends at the first character that is not a digit, so decimals, an exponent or a
    // suffix are copied unchanged by the final mid().
    while (end < s.size() && s[end].isDigit())
        ++end;
    if (end - begin <= 3) return s;
    const QString sep = GroupSeparator();
    QString out = s.left(begin);
    for (qsizetype i = begin; i < end; ++i) {
        // A separator goes in wherever a multiple of three digits remains: "1234567" gets one
        // before index 1 (6 left) and index 4 (3 left), giving "1,234,567" with a comma as
        // separator. The i > begin test keeps one from leading a run such as "123456".
        if (i > begin && (end - i) % 3 == 0) out += sep;
        out += s[i];
    }
    return out + s.mid(end);
}

// A C-locale number text with the user's decimal separator.
QString Localise(const QString& s)
{
    return UserNumber::FromPlain(s);
}

QString Fixed(double value, int decimals)
{
    return Wire::FormatDoubleText(value, decimals, 'f');
}

int Atoi(QStringView s)
{
    return Wire::ToInt(s.toString());
}

} // namespace

double ParsePriceText(const QString& input)
{
    const QString text = input.trimmed();
    if (text.isEmpty() || text[0].isLetter()) return 0;
    // A text with the user's decimal separator is read as a decimal number here, before the
    // fraction rules, so it cannot end up as a fraction.
    if (text.contains(UserNumber::DecimalSeparator())) return UserNumber::Leading(text);
    const qsizetype slash = text.indexOf(u'/');
    const qsizetype space = text.indexOf(u' ');
    if (slash < 0 && space < 0) return Wire::ToDouble(text);
    // From here on the text has a slash or a space. A slash at either end lacks a numerator or
    // denominator, and a space without a slash ("12 5") is no fraction.
    if (slash == 0 || slash == text.size() - 1 || slash < 0) return -1;
    double whole = 0;
    qsizetype numStart = 0;
    if (space >= 0) {
        if (slash < space) return -1;
        // "12 3/8" has its space at 2 and its slash at 4: whole is 12, num 3, den 8, and the
        // result 12.375. Without a space whole stays 0 and the numerator starts at 0, so "3/8"
        // gives 0.375.
        whole = Atoi(QStringView(text).left(space));
        numStart = space + 1;
    }
    const int num = Atoi(QStringView(text).mid(numStart, slash - numStart));
    const int den = Atoi(QStringView(text).mid(slash + 1));
    if (den == 0) return -1;
    return whole + double(num) / double(den);
}

QString PriceTextForFile(const QString& text)
{
    return UserNumber::ToPlain(text);
}

QString PriceTextFromFile(const QString& text)
{
    return UserNumber::FromPlain(text);
}

double ParseShownNumber(const QString& text)
{
    const QString group = GroupSeparator();
    // Separators have to go before parsing, since ParsePriceText knows only the decimal one.
    return ParsePriceText(group.isEmpty() ? text : QString(text).remove(group));
}

bool IsValidPriceText(const QString& input, bool allowZero)
{
    const QString text = input.trimmed();
    for (quint32 id : {IDS_PRICE_MKT, IDS_PRICE_MKT_CLO, IDS_PRICE_PEG, IDS_PRICE_MTL, IDS_PRICE_CLO}) {
        // An empty resource text is passed over; otherwise it would equal an empty input and make
        // it valid.
        const QString word = LoadResString(id);
        if (!word.isEmpty() && word == text) return true;
    }
    if (text.startsWith(u'(')) return true;
    // The -1 of a malformed fraction fails both tests below, while an empty text parses to 0 and
    // so passes only with allowZero.
    const double v = ParsePriceText(text);
    if (v > 1e-10) return true;
    return v == 0 && allowZero;
}

QString FormatDoubleGrouped(double value, bool group)
{
    if (value > 0)
        value += 1e-15;
    else if (value < 0)
        value -= 1e-15;
    const QString s = Localise(Wire::FormatDoubleText(value, 10, 'g'));
    return group ? Group(s) : s;
}

QString FormatPriceDecimals(double value, int decimals, bool parens, bool trim)
{
    const bool negative = parens && value < 0;
    if (negative) value = -value;
    QString s;
    if (!trim) {
        s = Fixed(value, std::clamp(decimals, 0, 30));
    } else {
        // Six decimals are written first and zeros are then cut back to the requested count. With
        // decimals 2, 1.5 goes from "1.500000" to "1.50" and 1.2345 to "1.2345"; with decimals 0,
        // 2 becomes "2." and loses its point as well.
        s = Fixed(value, 6);
        if (decimals < 6) {
            const qsizetype point = s.indexOf(u'.');
            const qsizetype keep = point + 1 + std::max(decimals, 0);
            while (s.size() > keep && s.endsWith(u'0'))
                s.chop(1);
            if (s.endsWith(u'.')) s.chop(1);
        }
    }
    // Localising comes last because the trimming above looks for '.'.
    s = Localise(s);
    return negative ? u'(' + s + u')' : s;
}

// With hundreds, 300 gives "3" and 250 gives "250*", the star marking a full quantity among
// hundreds; roundDown turns 250 into "2". Without hundreds, 250 stays "250", or becomes "200" with
// roundDown.
QString FormatShareSize(int quantity, bool hundreds, bool roundDown)
{
    if (hundreds) {
        if (quantity % 100 == 0 || roundDown) return QString::number(quantity / 100);
        return QString::number(quantity) + u'*';
    }
    return QString::number(roundDown ? quantity / 100 * 100 : quantity);
}

QString FormatRoundLotSize(int quantity)
{
    // 300 gives "3s" and 250 gives "250", so the suffix tells lots from shares.
    if (quantity % 100 == 0) return QString::number(quantity / 100) + u's';
    return QString::number(quantity);
}

QString FormatIntParenNegative(int value)
{
    // Widening to qint64 before negating keeps the smallest int from overflowing.
    if (value < 0) return u'(' + QString::number(-qint64(value)) + u')';
    return QString::number(value);
}

QString FormatIntGrouped(int value, bool group, bool parens)
{
    if (parens && value < 0) return u'(' + Group(QString::number(-qint64(value))) + u')';
    const QString s = QString::number(value);
    return group ? Group(s) : s;
}

QString FormatCountInThousands(int count, bool thousands, int threshold)
{
    // The division truncates: with threshold 10000, 25999 gives "25k". The unsigned comparison
    // makes a negative count very large, so it passes a positive threshold too and -25000 gives
    // "-25k".
    if (thousands && quint32(count) >= quint32(threshold)) return Group(QString::number(count / 1000)) + u'k';
    return Group(QString::number(count));
}

QString FormatMoney(double amount, bool dollar, bool cents)
{
    const bool negative = amount < -1e-10;
    // The sign is taken off first so that the '$' lands inside the parentheses: -1234.5 with
    // dollar and cents becomes "($1,234.50)" in a US locale.
    QString s = Group(Localise(Fixed(negative ? -amount : amount, cents ? 2 : 0)));
    if (dollar) s.prepend(u'$');
    return negative ? u'(' + s + u')' : s;
}

DateOrder CurrentDateOrder()
{
    const QString f = QLocale().dateFormat(QLocale::ShortFormat);
    // The first place of each letter is compared, so "d/M/yy" and "dd/MM/yyyy" give the same
    // order. The search is case-sensitive: 'M' is the month in Qt formats.
    const qsizetype d = f.indexOf(u'd'), m = f.indexOf(u'M'), y = f.indexOf(u'y');
    if (d < 0 || m < 0 || y < 0) return DateOrder::None;
    if (d < m && m < y) return DateOrder::DayMonthYear;
    if (m < d && d < y) return DateOrder::MonthDayYear;
    if (y < m && m < d) return DateOrder::YearMonthDay;
    if (y < d && d < m) return DateOrder::YearDayMonth;
    // Orders with the year in the middle end here. Callers treat None through their default
    // branch.
    return DateOrder::None;
}

QString FormatDateForDisplay(const QString& text)
{
    if (text.size() != 8 && text.size() != 14) return {};
    // Both accepted lengths begin with YYYYMMDD, so the same offsets serve both: "20240315" gives
    // 24, 03 and 15, shown as "03/15/24" in month-day-year order.
    const QString y = text.mid(2, 2), m = text.mid(4, 2), d = text.mid(6, 2);
    const QChar sl = u'/';
    switch (CurrentDateOrder()) {
    case DateOrder::DayMonthYear: return d + sl + m + sl + y;
    case DateOrder::YearMonthDay: return y + sl + m + sl + d;
    case DateOrder::YearDayMonth: return y + sl + d + sl + m;
    default: return m + sl + d + sl + y;
    }
}

QString DisplayDateFormat()
{
    switch (CurrentDateOrder()) {
    case DateOrder::DayMonthYear: return QStringLiteral("dd/MM/yyyy");
    case DateOrder::YearMonthDay: return QStringLiteral("yyyy/MM/dd");
    case DateOrder::YearDayMonth: return QStringLiteral("yyyy/dd/MM");
    default: return QStringLiteral("MM/dd/yyyy");
    }
}

QString ParseDisplayDate(const QString& text)
{
    if (text.size() != 8) return {};
    // Three numbers as "%d/%d/%d" reads them; a number that does not read stays 0.
    int n[3] = {0, 0, 0};
    qsizetype pos = 0;
    for (int i = 0; i < 3; ++i) {
        if (i > 0) {
            // The slash must directly follow the previous number. Stopping early leaves the
            // remaining numbers 0, and a month or day of 0 fails the date check below.
            if (pos >= text.size() || text[pos] != u'/') break;
            ++pos;
        }
        qsizetype end = pos;
        while (end < text.size() && text[end].isSpace())
            ++end;
        if (end < text.size() && (text[end] == u'-' || text[end] == u'+')) ++end;
        const qsizetype digits = end;
        while (end < text.size() && text[end].isDigit())
            ++end;
        if (end == digits) break;
        n[i] = Atoi(QStringView(text).mid(pos, end - pos));
        pos = end;
    }
    int y, m, d;
    // This must map the parts as FormatDateForDisplay orders them, or a shown date would not read
    // back. "03/15/24" in month-day-year order gives m 3, d 15, y 24 and the result
    // "20240315000000".
    switch (CurrentDateOrder()) {
    case DateOrder::DayMonthYear: d = n[0], m = n[1], y = n[2]; break;
    case DateOrder::YearMonthDay: y = n[0], m = n[1], d = n[2]; break;
    case DateOrder::YearDayMonth: y = n[0], d = n[1], m = n[2]; break;
    default: m = n[0], d = n[1], y = n[2]; break;
    }
    // The century is added before the check so that 29 February is judged for the year actually
    // written.
    if (y < 0 || y > 99 || !QDate(2000 + y, m, d).isValid()) return {};
    return QString::asprintf("20%02d%02d%02d000000", y, m, d);
}
