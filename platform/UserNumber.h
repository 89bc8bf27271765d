#pragma once
// A number a trader types, read under the user's display locale (QLocale's default): its decimal
// separator or a plain '.' marks the fraction; no thousands separator is taken. Numbers of files and
// of the wire go through platform/WireFormat.h instead.
#include <QString>

namespace UserNumber {

// The user's decimal separator (at most four characters; "." when the locale gives none).
QString DecimalSeparator();
// The text with the user's decimal separator written as '.', everything else as it stands.
QString ToPlain(const QString& text);
// A text written with '.' ("12.5", a file's or the wire's form) in the user's decimal separator.
QString FromPlain(const QString& text);
// The leading number of the text as atof reads it, the point being the user's separator or '.'
// ("0,05" and "0.05" both 0.05 under a decimal comma); 0 when there is none.
double Leading(const QString& text);
// The whole text (blanks around it allowed) as a number: an optional sign, digits with at most one
// point (the user's separator or '.'), an optional exponent. False for anything else, so a text
// holding a thousands separator ("1.234,5") is refused, never misread.
bool Read(const QString& text, double& value);
// A whole quantity (blanks around it allowed): an optional sign and digits, grouped by threes with
// the user's thousands separator (or ',' where that is not the decimal separator) or not at all.
// False for a fraction or anything else; the value is then left.
bool ReadWhole(const QString& text, qint64& value);
// A count the trader types (a quantity, a number of contracts): ReadWhole's text, not negative and
// within an int. False otherwise, the value then left as it is.
bool ReadCount(const QString& text, int& value);

} // namespace UserNumber
