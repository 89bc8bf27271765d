#include "sim/SimClock.h"

namespace SimClock {

QString NowText()
{
    return Now().toString(QStringLiteral("yyyyMMddHHmmss"));
}

QString TodayText()
{
    return Today().toString(QStringLiteral("yyyyMMdd"));
}

QDate PriorWeekday(const QDate& date)
{
    QDate d = date.addDays(-1);
    while (d.dayOfWeek() > 5)
        d = d.addDays(-1);
    return d;
}

QDate ThirdFriday(int year, int month)
{
    QDate d(year, month, 1);
    while (d.dayOfWeek() != Qt::Friday)
        d = d.addDays(1);
    return d.addDays(14);
}

} // namespace SimClock
