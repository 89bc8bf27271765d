#pragma once
// The user-interface thread's CPU time in the drains of the received list (the queued road's
// messages handled and delivered), counted only while switched on: the benchmarks' measure of the
// message path. User-interface thread.
#include <QtGlobal>

namespace DrainClock {
void SetOn(bool on);
// Nanoseconds counted so far.
qint64 CpuNs();
} // namespace DrainClock
