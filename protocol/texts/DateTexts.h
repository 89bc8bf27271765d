#pragma once
// Date and time digit texts of the wire and the data files, all in local time:
// a date YYYYMMDD, a time HHMMSS, a time stamp YYYYMMDDHHMMSS.
//
// Time values are seconds since 1970-01-01 UTC; 0 is the empty time.
#include <QString>

using TimeValue = qint64;

QString GetTodayYmd();
QString GetNowHms();
QString GetNowYmdHms();

// Empty texts for the empty time.
QString FormatDateYmd(TimeValue t);
QString FormatTimeHms(TimeValue t);
QString FormatDateTimeYmdHms(TimeValue t);

// The empty time for a short text or an impossible date or time (month 13, day
// 31 of a 30-day month, year before 1970, hour 24, minute 60, ...). The parts are
// read as atoi reads them; the seconds come from the last two characters.
TimeValue ParseDateYmd(const QString& text); // local midnight of the date
TimeValue ParseTimeHms(const QString& text); // today at that time
TimeValue ParseDateTimeYmdHms(const QString& text);
// ParseTimeHms on the local day of now.
TimeValue ParseTimeHmsAt(const QString& text, TimeValue now);

// "HH:MM:SS" -> today's time stamp at that time; empty unless exactly 8 characters.
QString TodayStampFromTimeText(const QString& text);
// Date or time stamp text -> "MM/DD/YY"; empty unless 8 or 14 characters.
QString FormatDateSlashMdy(const QString& text);
// "MM/DD/YY" -> "20YYMMDD000000"; empty unless exactly 8 characters.
QString ParseSlashDateMdy(const QString& text);
// "HHMMSS", or the last six characters of a time stamp -> "HH:MM:SS"; empty for other lengths.
QString FormatTimeWithColons(const QString& text);
