#pragma once
// CAxPacedReplies: at most n calls a second for the bus calls that the automation server
// throttles (the order actions, the quote and book registrations). A call that finds its
// second full is not held inside the bus call: its reply is delayed and it runs, and is
// answered, when its turn comes in a later second. Calls run and are answered in the order
// they came.
#include <QDBusConnection>
#include <QDBusMessage>
#include <QObject>
#include <QTimer>
#include <deque>
#include <functional>

class CAxPacedReplies : public QObject {
public:
    // The work of a call: its reply (call.createReply(...) or an error reply).
    using Work = std::function<QDBusMessage(const QDBusMessage& call)>;
    // Milliseconds of a clock; the system clock when none is given.
    using Clock = std::function<qint64()>;

    explicit CAxPacedReplies(int perSecond, Clock clock = {}, QObject* parent = nullptr);
    // Another clock; none: the system clock again.
    void SetClock(Clock clock);

    // Runs work now when the current second has room and nothing waits, else queues it.
    void Submit(const QDBusMessage& call, const QDBusConnection& bus, Work work);
    // Runs the queued calls that the current second has room for (the timer's own step).
    void RunDue();

    int Pending() const { return int(m_queue.size()); }
    // Takes the slots from a count that others share (take: true and counted when the current
    // second has room); none: the pacer's own count of n a second.
    void ShareCount(std::function<bool()> take) { m_sharedTake = std::move(take); }
    // Lifts the limit (a station permission); queued calls then run at the next step.
    void SetUnlimited(bool unlimited) { m_unlimited = unlimited; }
    // Calls still waiting are answered with this error when the server goes.
    void AbandonAll(const QString& errorName, const QString& text);
    // The waiting calls that which picks are answered with this error and never run (their object
    // or client is gone); how many.
    int Abandon(const std::function<bool(const QDBusMessage& call)>& which, const QString& errorName,
                const QString& text);

private:
    struct Waiting {
        QDBusMessage call;
        QDBusConnection bus;
        Work work;
    };
    bool TakeSlot();
    void Arm();

    int m_perSecond;
    Clock m_clock;
    bool m_unlimited = false;
    std::function<bool()> m_sharedTake;
    qint64 m_second = -1;
    int m_count = 0;
    std::deque<Waiting> m_queue;
    QTimer m_timer;
};
