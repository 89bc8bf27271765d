#pragma once
// The longest stretch the event loop went unserved while it runs: a zero-interval timer notes the
// time between its turns.
#include <QElapsedTimer>
#include <QEventLoop>
#include <QObject>
#include <QTimer>
#include <algorithm>
#include <sys/resource.h>

class CLoopWatch {
public:
    CLoopWatch()
    {
        m_beat.setInterval(0);
        QObject::connect(&m_beat, &QTimer::timeout, [this] {
            m_longest = std::max(m_longest, m_since.nsecsElapsed());
            m_since.restart();
        });
    }
    void Start()
    {
        m_longest = 0;
        m_since.start();
        m_beat.start();
    }
    // Ends the watch, counting the stretch since the last turn.
    void Stop()
    {
        m_longest = std::max(m_longest, m_since.nsecsElapsed());
        m_beat.stop();
    }
    double LongestMs() const { return double(m_longest) / 1e6; }

private:
    QTimer m_beat;
    QElapsedTimer m_since;
    qint64 m_longest = 0;
};

// The CPU time of the whole program (all its threads) so far, in nanoseconds.
inline qint64 ProcessCpuNs()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return (qint64(u.ru_utime.tv_sec) + u.ru_stime.tv_sec) * 1000000000 +
           (qint64(u.ru_utime.tv_usec) + u.ru_stime.tv_usec) * 1000;
}

// Serves the event loop for ms milliseconds.
inline void RunEventLoopFor(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}
