/*
 * Reads the shared millisecond clock, preferring an injected nowMs function.
 */
#include "bridges/tessaro/TessaroState.h"

#include <QDeadlineTimer>

qint64 CTessaroState::NowMs() const
{
    return nowMs ? nowMs() : QDeadlineTimer::current().deadline();
}
