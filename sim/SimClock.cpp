#include "sim/SimClock.h"

#include <limits>

namespace SimClock {

namespace {

// The local date and time of one second since the epoch, made when that second is first asked for.
struct LocalSecond {
    qint64 second = std::numeric_limits<qint64>::min();
    QDate date;
    QString stamp; // "yyyyMMddHHmmss"
    QString dayText;
    QString timeText;

    const LocalSecond& At(qint64 msecs)
    {
        // Whole seconds toward minus infinity: a moment before the epoch belongs to the second it is in.
        const qint64 s = msecs >= 0 ? msecs / 1000 : -((-msecs + 999) / 1000);
        if (s != second) {
            const QDateTime local = QDateTime::fromMSecsSinceEpoch(s * 1000);
            second = s;
            date = local.date();
            stamp = local.toString(QStringLiteral("yyyyMMddHHmmss"));
            dayText = date.toString(QStringLiteral("yyyyMMdd"));
            timeText = local.time().toString(QStringLiteral("HHmmss"));
        }
        return *this;
    }
};

// The clock's (moved by --today and --time) and the system's.
thread_local LocalSecond t_clock;
thread_local LocalSecond t_system;

} // namespace

QDate Today()
{
    return t_clock.At(WallClock::NowMSecs()).date;
}

QString NowText()
{
    return t_clock.At(WallClock::NowMSecs()).stamp;
}

QString TodayText()
{
    return t_clock.At(WallClock::NowMSecs()).dayText;
}

QString TimeText()
{
    return t_system.At(QDateTime::currentMSecsSinceEpoch()).timeText;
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

namespace {
// Easter Sunday of the Gregorian calendar (the anonymous algorithm).
QDate EasterSunday(int y)
{
    const int a = y % 19, b = y / 100, c = y % 100, d = b / 4, e = b % 4, f = (b + 8) / 25, g = (b - f + 1) / 3;
    const int h = (19 * a + b - d - g + 15) % 30, i = c / 4, k = c % 4, l = (32 + 2 * e + 2 * i - h - k) % 7;
    const int m = (a + 11 * h + 22 * l) / 451;
    const int month = (h + l - 7 * m + 114) / 31, day = (h + l - 7 * m + 114) % 31 + 1;
    return QDate(y, month, day);
}

// A fixed-date holiday as observed: on the Friday before a Saturday, the Monday after a Sunday.
bool Observed(const QDate& date, int month, int day)
{
    for (const int year : {date.year() - 1, date.year(), date.year() + 1}) {
        QDate d(year, month, day);
        if (d.dayOfWeek() == Qt::Saturday) d = d.addDays(-1);
        if (d.dayOfWeek() == Qt::Sunday) d = d.addDays(1);
        if (d == date) return true;
    }
    return false;
}
} // namespace

bool IsHoliday(const QDate& date)
{
    if (date.dayOfWeek() > Qt::Friday) return false;
    // New Year's Day on a Saturday is not moved back into the old year.
    const bool newYear = date.month() == 1 && (date.day() == 1 || (date.day() == 2 && date.dayOfWeek() == Qt::Monday));
    return newYear || date == EasterSunday(date.year()).addDays(-2) || Observed(date, 7, 4) || Observed(date, 12, 25);
}

QDate ExpiryDay(const QDate& date)
{
    QDate d = date;
    while (d.dayOfWeek() > Qt::Friday || IsHoliday(d))
        d = d.addDays(-1);
    return d;
}

} // namespace SimClock
