/*
 * Waits in a nested event loop until a timer quits it.
 */
#include "core/cache/WindowHost.h"

#include <QEventLoop>
#include <QTimer>

void CWindowHost::WaitMs(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(qMax(0, ms), Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}
