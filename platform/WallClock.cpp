/*
 * Keeps one atomic millisecond offset that the reading functions add to the system's clock, so any
 * thread may read the time while another moves it.
 */
#include "platform/WallClock.h"

#include <atomic>

namespace {

std::atomic<qint64> g_offsetMs{0};

} // namespace

namespace WallClock {

void Start(const QDate& today, const QTime& at)
{
    const QDateTime real = QDateTime::currentDateTime();
    // An invalid part is taken from the same reading, so it adds nothing to the offset.
    const QDateTime start(today.isValid() ? today : real.date(), at.isValid() ? at : real.time());
    g_offsetMs = real.msecsTo(start);
}

void Reset()
{
    g_offsetMs = 0;
}

qint64 OffsetMSecs()
{
    return g_offsetMs;
}

void SetOffsetMSecs(qint64 offset)
{
    g_offsetMs = offset;
}

QDateTime Now()
{
    const qint64 offset = g_offsetMs;
    return offset ? QDateTime::currentDateTime().addMSecs(offset) : QDateTime::currentDateTime();
}

QDate Today()
{
    return Now().date();
}

qint64 NowSecs()
{
    return NowMSecs() / 1000;
}

qint64 NowMSecs()
{
    return QDateTime::currentMSecsSinceEpoch() + g_offsetMs;
}

} // namespace WallClock
