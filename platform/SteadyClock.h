#pragma once
// The monotonic clock that every silence, timeout, throttle and interval is measured on: it runs
// from an arbitrary start (above 0) and never steps with the calendar clock (an NTP step, a resumed
// machine, WallClock moved by orvix-sim or a test). Never a date or a time of day: see WallClock.
#include <QtGlobal>
#include <chrono>

namespace SteadyClock {

inline qint64 NowMSecs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count() + 1;
}

inline qint64 NowSecs()
{
    return NowMSecs() / 1000;
}

} // namespace SteadyClock
