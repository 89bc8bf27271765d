#pragma once
// Numbers, prices, quantities, money and dates as the user sees them, in the
// user's locale (QLocale's default: thousands and decimal separators, date order).
#include <QString>

// A price or quantity typed by the user: decimals in the user's form, "n/d" and
// "w n/d" fractions. -1 marks a malformed fraction (a zero denominator included);
// an empty text or one beginning with a letter gives 0.
double ParsePriceText(const QString& text);
// A number as the windows show it (a grid cell): the user's thousands separators left out, then
// ParsePriceText.
double ParseShownNumber(const QString& text);
// A trader's price text ("10,5", "(Bid)+0,05") with the user's decimal separator as '.', as a file
// keeps it; and a kept one in the user's separator again.
QString PriceTextForFile(const QString& text);
QString PriceTextFromFile(const QString& text);
// True for the localised words without a limit price (MKT, MKT CLO, PEG, MTL,
// CLO), a text beginning with '(' (an offset price), or a price above 1e-10 (or
// exactly 0 with allowZero).
bool IsValidPriceText(const QString& text, bool allowZero);

// "%.10lg" of the value moved 1e-15 away from zero; grouped with the flag.
QString FormatDoubleGrouped(double value, bool group);
// "%.*lf"; with trim "%.6lf" without trailing zeros but keeping at least the
// given decimals; with parens a negative value as its magnitude in parentheses.
QString FormatPriceDecimals(double value, int decimals, bool parens, bool trim);
QString FormatShareSize(int quantity, bool hundreds, bool roundDown);
QString FormatRoundLotSize(int quantity);
QString FormatIntParenNegative(int value);
QString FormatIntGrouped(int value, bool group, bool parens);
QString FormatCountInThousands(int count, bool thousands, int threshold);
QString FormatMoney(double amount, bool dollar, bool cents);

// "YYYYMMDD..." (8 or 14 characters) -> the date with two-digit parts in the
// locale's date order, separated by '/'; empty for other lengths.
QString FormatDateForDisplay(const QString& text);
// An 8-character date typed in the locale's order -> "20YYMMDD000000"; empty for
// other lengths and for an impossible date.
QString ParseDisplayDate(const QString& text);

// The order of day, month and year in the locale's short date format.
enum class DateOrder { None, DayMonthYear, MonthDayYear, YearMonthDay, YearDayMonth };
DateOrder CurrentDateOrder();
// The display format of a date picker in that order, as FormatDateForDisplay writes dates but
// with four-digit years: "MM/dd/yyyy" for month-day-year and the fallback.
QString DisplayDateFormat();
