#include "sim/SimClock.h"

namespace {

qint64 g_offsetMs = 0;

} // namespace

namespace SimClock {

void Start(const QDate& today, const QTime& at)
{
    const QDateTime real = QDateTime::currentDateTime();
    const QDateTime start(today.isValid() ? today : real.date(), at.isValid() ? at : real.time());
    g_offsetMs = real.msecsTo(start);
}

QDateTime Now()
{
    return QDateTime::currentDateTime().addMSecs(g_offsetMs);
}

QDate Today()
{
    return Now().date();
}

qint64 NowMSecs()
{
    return QDateTime::currentMSecsSinceEpoch() + g_offsetMs;
}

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

} // namespace SimClock
