#pragma once
// What the option windows show of an option's contract terms: its expiry and strike texts, and
// the expiration kinds the quote record carries.
#include <QString>

namespace OptionTexts {

// The record's expiration kinds.
enum ExpirationKind { Monthly = 0, Quarterly = 1, Weekly = 2 };

// "YYYYMMDD" -> "MM-DD" (month and day); empty for a shorter text.
QString FormatExpiryText(const QString& ymd);
// A month header's text: "Jan 15, 27" with the month's abbreviation in the language shown, followed
// by " Q" for a quarterly and " W" for a weekly; "?" when the text is not a valid date.
QString FormatExpiryDate(const QString& ymd, int kind);
// The strike with trailing zeros cut down to 2 decimals ("100.00", "102.50", "12.125").
QString FormatStrike(double strike);

} // namespace OptionTexts
