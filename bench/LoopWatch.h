#pragma once
// The longest stretch the event loop went unserved while it runs: a zero-interval timer notes the
// time between its turns; and the most CPU time the thread spent in one stretch (on a loaded machine
// a stretch also holds the time the thread waited for a core).
#include <QApplication>
#include <QCoreApplication>
#include <QWidget>
#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <QObject>
#include <QTimer>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <cxxabi.h>
#include <string>
#include <cstdio>
#include <ctime>
#include <sys/resource.h>
#include <typeinfo>
#include <vector>

// The CPU time the calling thread has spent, in nanoseconds.
inline qint64 ThreadCpuNs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return qint64(t.tv_sec) * 1000000000 + t.tv_nsec;
}

// What the longest turns of the event loop were made of: CLoopWatch's turns (from one of its beats
// to the next) with the events delivered in each, by type, receiver's class and window, longest first (an
// event runs until the next one is delivered, so an event sent from inside another splits its
// sender's time). Print writes the five longest turns to stderr.
class CTurnLog : public QObject {
public:
    void Start()
    {
        m_turns.clear();
        m_events.clear();
        m_since.start();
        m_turnStart = m_eventStart = 0;
        m_event = {};
        QCoreApplication::instance()->installEventFilter(this);
    }
    void Stop() { QCoreApplication::instance()->removeEventFilter(this); }
    // A turn ended (the watch's beat).
    void EndTurn()
    {
        const qint64 now = m_since.nsecsElapsed();
        CloseEvent(now);
        Turn turn{now - m_turnStart, std::move(m_events)};
        m_events.clear();
        m_turnStart = m_eventStart = now;
        m_event = {};
        if (m_turns.size() == kKept && turn.ns <= m_turns.back().ns) return;
        std::sort(turn.events.begin(), turn.events.end(), [](const Event& a, const Event& b) { return a.ns > b.ns; });
        if (turn.events.size() > 6) turn.events.resize(6);
        m_turns.push_back(std::move(turn));
        std::sort(m_turns.begin(), m_turns.end(), [](const Turn& a, const Turn& b) { return a.ns > b.ns; });
        if (m_turns.size() > kKept) m_turns.pop_back();
    }
    void Print(const char* title) const
    {
        std::fprintf(stderr, "%s: the longest turns and their longest events (type, receiver, its window)\n", title);
        for (const Turn& t : m_turns) {
            std::fprintf(stderr, "  %6.2f ms:", double(t.ns) / 1e6);
            for (const Event& e : t.events)
                std::fprintf(stderr, " %.2f %d %s%s%s%s;", double(e.ns) / 1e6, e.type, Readable(e.receiver).c_str(),
                             e.within[0] ? " in " : "", Readable(e.within).c_str(), WindowTitle(e.object).c_str());
            std::fprintf(stderr, "\n");
        }
    }

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override
    {
        CloseEvent(m_since.nsecsElapsed());
        m_event.type = int(event->type());
        // The dynamic class (the program's own classes need not declare themselves to Qt) and its
        // parent's.
        m_event.receiver = typeid(*receiver).name();
        m_event.object = receiver->isWidgetType() ? static_cast<QWidget*>(receiver)->window() : receiver;
        const QObject* parent = receiver->parent();
        m_event.within = parent ? typeid(*parent).name() : "";
        return false;
    }

private:
    // " (title)" of a top-level window still open, else nothing.
    static std::string WindowTitle(const QObject* object)
    {
        for (const QWidget* w : QApplication::topLevelWidgets())
            if (w == object) return " (" + w->windowTitle().toStdString() + ")";
        return {};
    }
    static std::string Readable(const char* mangled)
    {
        int status = 0;
        char* name = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
        std::string readable = status == 0 && name ? name : mangled;
        std::free(name);
        return readable;
    }
    static constexpr size_t kKept = 5;
    struct Event {
        qint64 ns = 0;
        int type = 0;
        const char* receiver = "";
        const char* within = "";
        const QObject* object = nullptr; // the receiver's window, looked at only while it is open
    };
    struct Turn {
        qint64 ns = 0;
        std::vector<Event> events;
    };
    void CloseEvent(qint64 now)
    {
        if (m_event.receiver[0]) {
            m_event.ns = now - m_eventStart;
            m_events.push_back(m_event);
        }
        m_eventStart = now;
        m_event = {};
    }

    QElapsedTimer m_since;
    qint64 m_turnStart = 0, m_eventStart = 0;
    Event m_event;
    std::vector<Event> m_events;
    std::vector<Turn> m_turns;
};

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
    // Each turn's end goes to log too (null: none).
    void SetTurnLog(CTurnLog* log) { m_log = log; }
    double LongestCpuMs() const { return double(m_longestCpu) / 1e6; }

private:
    void Beat()
    {
        const qint64 cpu = ThreadCpuNs();
        m_longest = std::max(m_longest, m_since.nsecsElapsed());
        m_longestCpu = std::max(m_longestCpu, cpu - m_cpuSince);
        m_since.restart();
        m_cpuSince = cpu;
        if (m_log) m_log->EndTurn();
    }

    QTimer m_beat;
    QElapsedTimer m_since;
    qint64 m_longest = 0;
    qint64 m_cpuSince = 0;
    qint64 m_longestCpu = 0;
    CTurnLog* m_log = nullptr;
};

// The longest single delivery of one kind of event to one object (a list's viewport's paint, say),
// wall-clock and CPU time of the thread: the event is delivered from inside the filter, between two
// readings of the clocks, so nothing before or after it (the window's flush) is counted.
class CEventTimer : public QObject {
public:
    CEventTimer(QObject* target, QEvent::Type type) : m_target(target), m_type(type) {}
    void Start()
    {
        m_longest = m_longestCpu = m_totalCpu = 0;
        m_count = 0;
        if (m_target) m_target->installEventFilter(this);
    }
    void Stop()
    {
        if (m_target) m_target->removeEventFilter(this);
    }
    double LongestMs() const { return double(m_longest) / 1e6; }
    double LongestCpuMs() const { return double(m_longestCpu) / 1e6; }
    quint64 Count() const { return m_count; }
    double MeanCpuMs() const { return m_count ? double(m_totalCpu) / 1e6 / double(m_count) : 0; }

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override
    {
        if (receiver != m_target || event->type() != m_type || m_inside) return false;
        m_inside = true;
        QElapsedTimer clock;
        clock.start();
        const qint64 cpu = ThreadCpuNs();
        QCoreApplication::sendEvent(receiver, event);
        const qint64 spent = ThreadCpuNs() - cpu;
        m_longestCpu = std::max(m_longestCpu, spent);
        m_totalCpu += spent;
        m_longest = std::max(m_longest, clock.nsecsElapsed());
        ++m_count;
        m_inside = false;
        return true;
    }

private:
    QObject* m_target;
    QEvent::Type m_type;
    bool m_inside = false;
    qint64 m_longest = 0, m_longestCpu = 0, m_totalCpu = 0;
    quint64 m_count = 0;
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

// The event loop served for ms milliseconds with no watch on (its zero timer would keep the loop
// busy): the wall time it took and the program's CPU share of it.
struct PlainLoopRun {
    qint64 wallNs = 0;
    double cpuShare = 0;
    double Seconds() const { return double(wallNs) / 1e9; }
};
inline PlainLoopRun RunPlainLoopFor(int ms)
{
    QElapsedTimer clock;
    clock.start();
    const qint64 cpu = ProcessCpuNs();
    RunEventLoopFor(ms);
    const qint64 wall = clock.nsecsElapsed();
    return {wall, double(ProcessCpuNs() - cpu) / double(wall)};
}

// The event loop served for ms milliseconds with the watch on, for its longest stretch.
inline void RunWatchedLoopFor(CLoopWatch& watch, int ms)
{
    watch.Start();
    RunEventLoopFor(ms);
    watch.Stop();
}

// What a run of the desk on the simulator counted, as the benchmark's last iteration saw it.
struct DeskLoopRun {
    qint64 counted = 0; // what count() went up by over the plain loop
    double seconds = 0; // the plain loop's wall time
    // What was counted a second, over `among` (windows, say); 0 when no loop ran.
    double PerSecond(double among = 1) const { return seconds > 0 ? double(counted) / among / seconds : 0; }
};

// Each iteration of a benchmark that runs the desk on the simulator: `seconds` of a plain event loop
// (its wall time is the iteration's, with the program's CPU share and what count() went up by in it),
// then half as long with the watch on for the longest unserved stretch. Sets the counters "cpu_share"
// (of the last plain loop) and "frame_ms" (of all the watched ones).
template <class Count> DeskLoopRun RunDeskLoops(benchmark::State& state, int seconds, const Count& count)
{
    CLoopWatch watch;
    double share = 0;
    DeskLoopRun last;
    for (auto _ : state) {
        const qint64 before = count();
        const PlainLoopRun run = RunPlainLoopFor(seconds * 1000);
        share = run.cpuShare;
        last = {count() - before, run.Seconds()};
        state.SetIterationTime(run.Seconds());
        RunWatchedLoopFor(watch, seconds * 1000 / 2);
    }
    state.counters["cpu_share"] = share;
    state.counters["frame_ms"] = watch.LongestMs();
    return last;
}
