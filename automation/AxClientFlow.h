#pragma once
// CAxClientFlow: how many events each client has not read yet, so that one that stops reading
// cannot make the bus daemon hold without end what the server sends it.
//
// The bus keeps the messages of one sender to one receiver in order, so a ping sent after the
// n-th event is answered only once the client has read the n events before it. Every PingEvery
// events (and while a client is held back) the server pings the client (org.freedesktop.DBus.Peer,
// which every bus library answers by itself); what it has sent and not had answered is what the
// client has outstanding. Past MaxOutstanding the client is held back: what its quote and book
// objects are sent stays in the server (CAxQuoteEvents::QueueOrHold), in order, until an answer
// shows that it reads again. Values where only the newest counts merge: Level I quotes into one
// update per object and symbol (the newest of each field), level-2 and book entries into the
// newest of each side and entry, greeks into the newest of each symbol. Headlines, scanner hits,
// snapshots and lists are kept as they came, up to a bound of events and bytes for each client
// (CAxQuoteEvents::MaxHeldEvents, MaxHeldBytes): past it the oldest are dropped, the log says so
// once in each hold, and each object's DroppedEventCount counts its own. Orders, trades,
// positions and accounts still go: they are few and none may be lost.
//
// Sent runs on the event workers' threads; the rest on the user-interface thread.
#include <QDBusConnection>
#include <QHash>
#include <QObject>
#include <QString>
#include <functional>
#include <mutex>

class CAxClientFlow : public QObject {
public:
    // About 2 KB an event: a client held back has at most some 4 MB waiting in the bus daemon.
    static constexpr int MaxOutstanding = 2048;
    static constexpr int PingEvery = 256;
    // A ping not answered within this is sent again (a client that stays stopped costs one ping
    // in this time).
    static constexpr int PingTimeoutMs = 5000;

    explicit CAxClientFlow(const QDBusConnection& bus);

    // Events to creator are counted from now on (it holds an object).
    void Track(const QString& creator);
    // An event went to creator (any thread).
    void Sent(const QString& creator);
    // Whether creator's quotes are held back now; the first time it is, the log says so.
    bool Holding(const QString& creator);
    // An update merged into one held back for creator (an older quote that will not go).
    void CountMerged(const QString& creator);
    // Held events of creator's dropped, past the bounds named (the first time in a hold, the log
    // says so).
    void CountDropped(const QString& creator, qint64 dropped, qsizetype maxEvents, qsizetype maxBytes);
    // Events sent to creator that it has not been seen to read.
    qint64 Outstanding(const QString& creator) const;
    // Called once a held-back client reads again.
    void SetOnResume(std::function<void(const QString& creator)> resume) { m_onResume = std::move(resume); }
    // The client left the bus.
    void Forget(const QString& creator);

private:
    struct State {
        qint64 sent = 0;
        qint64 acked = 0;    // sent when the last answered ping went
        qint64 pingedAt = 0; // sent when the last ping went
        bool pinging = false;
        bool held = false;
        qint64 merged = 0;
        qint64 dropped = 0;
    };
    // With m_mutex held: whether a ping should go now, and marks it going.
    bool TakePing(State& state);
    void Ping(const QString& creator, qint64 at);
    void Answered(const QString& creator, qint64 at, bool read);

    QDBusConnection m_bus;
    std::function<void(const QString&)> m_onResume;
    int m_maxOutstanding = MaxOutstanding;
    int m_pingEvery = PingEvery;
    int m_pingTimeoutMs = PingTimeoutMs;
    mutable std::mutex m_mutex;
    QHash<QString, State> m_states; // by creator
};
