#pragma once
// The basket window's two readings of a typed number and its written forms.
//
// The leading number skips every blank, tab and line feed and takes the longest beginning that
// forms a number ("." always the decimal point); it never fails. The strict number reads the
// whole text under a locale and fails on anything else; thousands separators count only between
// groups of three digits, so "0.05" under a decimal comma is refused rather than read as 5.
#include <QString>
#include <optional>

class QLocale;

namespace BasketNumbers {

double LeadingNumber(const QString& text);
std::optional<double> StrictNumber(const QString& text, const QLocale& locale);
// Under the user's locale.
std::optional<double> StrictNumber(const QString& text);
// A number of a settings file: locale-free, or as the user's locale wrote it.
std::optional<double> StoredNumber(const QString& text);

// Rounded to the nearest whole number, ties to the even one.
double RoundHalfEven(double value);
// The shortest general form with at most 15 significant digits ("150", "0.015"), with the
// locale's decimal separator.
QString General(double value, const QLocale& locale);
QString General(double value);
// The same, locale-free (settings files).
QString GeneralC(double value);
// "#.00": two decimals, no thousands separators, no digit before the point below 1 (".00").
QString DotTwo(double value, const QLocale& locale);
QString DotTwo(double value);

} // namespace BasketNumbers
