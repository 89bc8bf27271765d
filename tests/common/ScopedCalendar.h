#pragma once
// The calendar of a test, of its own for the test programs below the application layer (TestHooks.h
// has it too):
//
//   const ScopedCalendar calendar(QDate(2027, 1, 15)); // and calendar.SimOptions() for orvix-sim
#include <QDate>
#include <QStringList>
#include <QTime>

#include "platform/WallClock.h"

// The calendar of a test: the program's clock moved to the day and time of day given (10:30, inside
// the trading session, unless said), and the options that start orvix-sim on the same day and time.
class ScopedCalendar {
public:
    explicit ScopedCalendar(const QDate& day, const QTime& at = QTime(10, 30)) : m_day(day), m_at(at)
    {
        m_before = WallClock::OffsetMSecs();
        WallClock::Start(day, at);
    }
    ~ScopedCalendar() { WallClock::SetOffsetMSecs(m_before); }
    ScopedCalendar(const ScopedCalendar&) = delete;
    ScopedCalendar& operator=(const ScopedCalendar&) = delete;

    QStringList SimOptions() const
    {
        return {QStringLiteral("--today"), m_day.toString(QStringLiteral("yyyy-MM-dd")), QStringLiteral("--time"),
                m_at.toString(QStringLiteral("HH:mm:ss"))};
    }
    const QDate& Day() const { return m_day; }

private:
    QDate m_day;
    QTime m_at;
    qint64 m_before = 0;
};
