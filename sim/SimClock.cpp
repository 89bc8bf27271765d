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

} // namespace SimClock
