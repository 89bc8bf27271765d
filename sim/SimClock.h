#pragma once
// The simulated market's calendar: the program's clock (platform/WallClock.h), which its command
// line may start at another date ("--today YYYY-MM-DD") or time of day ("--time HH:MM:SS").
//
// Today and the texts below are read on every streamed update: the local date and time of a second
// are worked out once, when the second begins (a conversion to local time looks the time zone up on
// the file system), and read from there for the rest of it.
#include <QString>

#include "platform/WallClock.h"

namespace SimClock {

inline void Start(const QDate& today, const QTime& at)
{
    WallClock::Start(today, at);
}
inline QDateTime Now()
{
    return WallClock::Now();
}
inline qint64 NowMSecs()
{
    return WallClock::NowMSecs();
}
// The clock's date.
QDate Today();
// "yyyyMMddHHmmss" of now, as the records carry their times.
QString NowText();
// "yyyyMMdd" of today.
QString TodayText();
// "HHmmss" of the system's time of day (not moved by --today or --time), as streamed updates carry it.
QString TimeText();
// The last weekday before the date: the prior trading day of a date.
QDate PriorWeekday(const QDate& date);
// The month's third Friday, the day its monthly options and index futures expire.
QDate ThirdFriday(int year, int month);
// The exchanges close: New Year's Day, Good Friday, Independence Day and Christmas (a Saturday's
// holiday on the Friday before, a Sunday's on the Monday after).
bool IsHoliday(const QDate& date);
// An expiry that falls on a holiday comes on the trading day before it.
QDate ExpiryDay(const QDate& date);

} // namespace SimClock
