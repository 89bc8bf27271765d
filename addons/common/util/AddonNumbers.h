#pragma once
// The add-ons' number conversions: the leading number of a text, the strict number under the
// user's locale, the general form written into a box or cell, rounding to a whole number (halves
// to even) and picture patterns ("#0.00", "#,###").
#include <QLocale>
#include <QString>
#include <optional>

namespace AddonNumbers {
// Where the blanks a leading number skips may stand: before it, or anywhere (blanks, tabs and line
// feeds taken out wherever they stand: " 1 2\t3" is 123).
enum class Blanks { Leading, Anywhere };
// Blanks skipped, then the longest beginning that forms a number ("12abc" 12, "2.5" 2.5, "-1e3" -1000,
// "." 0); 0 when there is none. The point is always ".".
double LeadingNumber(const QString& text, Blanks blanks = Blanks::Leading);
// The whole text (blanks around it allowed) as a number under locale: its decimal point, its
// thousands separator only between groups of three digits ("1.234,5" under de_DE; "0.05" there is no
// number), an optional sign and exponent. False for anything else.
bool StrictNumber(const QString& text, double* value, const QLocale& locale = QLocale());
std::optional<double> StrictNumber(const QString& text, const QLocale& locale = QLocale());
// A number of a settings file: locale-free, or as the user's locale wrote it.
std::optional<double> StoredNumber(const QString& text);
// To the nearest whole number, halves to even.
double RoundHalfEven(double value);
// The shortest general form with at most 15 significant digits, with locale's decimal point and no
// separators ("0.05", "1234.5", "1E+20").
QString GeneralText(double value, const QLocale& locale = QLocale());
// To the nearest whole number, halves to even; false when it does not fit 32 bits.
bool ToLong(double value, qint32* out);
// The value under a picture pattern: 0 a digit always shown, # a digit shown only when
// significant, "," thousands separators (locale's), "." the decimal point (locale's); rounded
// (halves away from zero) to the last place shown.
QString Picture(double value, const QString& pattern, const QLocale& locale = QLocale());
} // namespace AddonNumbers
