#pragma once
// The simulated market's calendar. It trades on the real date and time unless its command line
// gave a date ("--today YYYY-MM-DD") or a time of day ("--time HH:MM:SS") to start at; from there
// its clock runs on with the real one, so that a run given a date trades on that date whatever
// the machine's calendar says.
#include <QDate>
#include <QDateTime>
#include <QTime>

namespace SimClock {

// Starts the clock at the date and time of day given (an invalid one keeps the real one).
void Start(const QDate& today, const QTime& at);

QDateTime Now();
QDate Today();
qint64 NowMSecs();
// "yyyyMMddHHmmss" of now, as the records carry their times.
QString NowText();
// "yyyyMMdd" of today.
QString TodayText();
// The last weekday before the date: the prior trading day of a date.
QDate PriorWeekday(const QDate& date);

} // namespace SimClock
