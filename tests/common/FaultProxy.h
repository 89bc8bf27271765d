#pragma once
// A loopback proxy for fault tests: it listens on 127.0.0.1, passes each connection on to the target
// port (the workstation the client, the server behind it), and on command cuts, stalls, corrupts or
// floods what passes. It runs on a thread of its own, so the links keep flowing while the test's
// thread waits. Bounded: at most MaxHeldBytes held per link and direction (beyond that it reads no
// further), a flood of at most MaxFloodBytes, and after LifetimeMs it closes every link and stops.
#include <QByteArray>
#include <QtGlobal>
#include <atomic>
#include <mutex>
#include <thread>

class CFaultProxy {
public:
    static constexpr int MaxHeldBytes = 1 << 20;
    static constexpr qint64 MaxFloodBytes = qint64(256) << 20;
    static constexpr int LifetimeMs = 120000;

    // Listens on the port, 0 for one the system chooses (above the plain ports, so a data link
    // through it is TLS; LowFreePort() for a plain one); Port() is 0 when it could not.
    explicit CFaultProxy(int port = 0);
    ~CFaultProxy();
    CFaultProxy(const CFaultProxy&) = delete;
    CFaultProxy& operator=(const CFaultProxy&) = delete;

    int Port() const { return m_port; }
    // The server's port on 127.0.0.1; a connection taken without one is closed.
    void SetTarget(int port) { m_target = port; }

    // Closes every open link at both ends at once; later connections pass as before.
    void Cut();
    // While on, nothing passes either way and the links stay open.
    void Stall(bool on) { m_stalled = on; }
    // The next count bytes from the server to the client become 'X' (a frame that starts there
    // has no header that reads; inside TLS a record that fails).
    void Corrupt(int count) { m_corrupt += count; }
    // Sends the unit to the client of every link open now, again and again, bytes in all (whole
    // units, at most MaxFloodBytes); the server's bytes wait meanwhile. The client's answers pass
    // on to the server.
    void Flood(const QByteArray& unit, qint64 bytes);

    int Accepted() const { return m_accepted; }  // connections taken so far
    int Open() const { return m_open; }          // links open now
    qint64 Flooded() const { return m_flooded; } // flood bytes handed to clients so far
    qint64 FromClients() const { return m_fromClients; } // bytes the clients sent, so far
    bool FloodDone() const;                      // no flood bytes left to send

private:
    struct Link;
    void Run();

    int m_listenFd = -1;
    int m_port = 0;
    std::atomic<int> m_target{0};
    std::atomic<bool> m_stalled{false}, m_stop{false}, m_cut{false};
    std::atomic<int> m_corrupt{0};
    std::atomic<int> m_accepted{0}, m_open{0};
    std::atomic<qint64> m_flooded{0}, m_floodLeft{0}, m_fromClients{0};
    std::mutex m_floodMutex;
    QByteArray m_floodUnit;
    std::atomic<bool> m_floodArmed{false};
    std::thread m_thread;
};
