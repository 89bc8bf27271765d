#pragma once
// The longest stretch the event loop went unserved while it runs: a zero-interval timer notes the
// time between its turns; and the most CPU time the thread spent in one stretch (on a loaded machine
// a stretch also holds the time the thread waited for a core).
#include <QElapsedTimer>
#include <QEventLoop>
#include <QObject>
#include <QTimer>
#include <algorithm>
#include <ctime>
#include <sys/resource.h>

class CLoopWatch {
public:
    CLoopWatch()
    {
        m_beat.setInterval(0);
        QObject::connect(&m_beat, &QTimer::timeout, [this] { Beat(); });
    }
    void Start()
    {
        m_longest = m_longestCpu = 0;
        m_since.start();
        m_cpuSince = ThreadCpuNs();
        m_beat.start();
    }
    // Ends the watch, counting the stretch since the last turn.
    void Stop()
    {
        Beat();
        m_beat.stop();
    }
    double LongestMs() const { return double(m_longest) / 1e6; }
    double LongestCpuMs() const { return double(m_longestCpu) / 1e6; }

private:
    static qint64 ThreadCpuNs()
    {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return qint64(t.tv_sec) * 1000000000 + t.tv_nsec;
    }
    void Beat()
    {
        const qint64 cpu = ThreadCpuNs();
        m_longest = std::max(m_longest, m_since.nsecsElapsed());
        m_longestCpu = std::max(m_longestCpu, cpu - m_cpuSince);
        m_since.restart();
        m_cpuSince = cpu;
    }

    QTimer m_beat;
    QElapsedTimer m_since;
    qint64 m_longest = 0;
    qint64 m_cpuSince = 0;
    qint64 m_longestCpu = 0;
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
