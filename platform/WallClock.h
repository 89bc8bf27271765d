#pragma once
// The calendar clock of a program: the date and time of day it lives on. It is the system's clock
// unless Start moved it to another date or time of day (orvix-sim's --today and --time; a test that
// sets its calendar); from there it runs on with the system's clock. Intervals are measured with the
// monotonic timers, never with this clock.
#include <QDate>
#include <QDateTime>
#include <QTime>

namespace WallClock {

// Moves the clock to the date and time of day given (an invalid one keeps the system's) as of now.
void Start(const QDate& today, const QTime& at = QTime());
// Back to the system's clock.
void Reset();
// How far the clock is from the system's, in milliseconds.
qint64 OffsetMSecs();
void SetOffsetMSecs(qint64 offset);

QDateTime Now();
QDate Today();
qint64 NowSecs();
qint64 NowMSecs();

} // namespace WallClock
