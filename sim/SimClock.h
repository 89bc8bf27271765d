#pragma once
// The simulated market's calendar: the program's clock (platform/WallClock.h), which its command
// line may start at another date ("--today YYYY-MM-DD") or time of day ("--time HH:MM:SS").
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
inline QDate Today()
{
    return WallClock::Today();
}
inline qint64 NowMSecs()
{
    return WallClock::NowMSecs();
}
// "yyyyMMddHHmmss" of now, as the records carry their times.
QString NowText();
// "yyyyMMdd" of today.
QString TodayText();
// The last weekday before the date: the prior trading day of a date.
QDate PriorWeekday(const QDate& date);
// The month's third Friday, the day its monthly options and index futures expire.
QDate ThirdFriday(int year, int month);

} // namespace SimClock
