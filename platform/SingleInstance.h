#pragma once
// One running workstation per user: a lock file stands for the named mutex of the
// desktop platform, and a local socket beside it lets a second start ask the
// running instance to come to the front. Both live in the user's runtime folder
// (XDG_RUNTIME_DIR, else the temporary folder) and carry the user's id in their
// names; the socket accepts connections of the same user only. Without XDG_RUNTIME_DIR they go
// into a folder of the user's own (mode 0700) in the temporary folder, never straight into it.
#include <QObject>
#include <QString>
#include <functional>
#include <memory>

class QLocalServer;

// XDG_RUNTIME_DIR, else a folder of the user's own in the temporary folder (mode 0700, owned by
// the user, no link): another user can neither hold a lock nor answer in our place there. Empty
// when no such folder can be had.
QString UserRuntimeFolder();

class QLockFile;

class CSingleInstance : public QObject {
public:
    static constexpr const char* DefaultName = "BrevantTrader-Orvix";
    // The DDE server's lock: juxdde holds it, orvix looks at it to know whether one runs.
    static constexpr const char* DdeServerName = "JuxDde";

    explicit CSingleInstance(const QString& name = QString::fromLatin1(DefaultName), QObject* parent = nullptr);
    ~CSingleInstance() override;

    enum class Result {
        First,   // this instance holds the lock and listens
        Second,  // another instance runs; it was asked to come to the front
        Failed,  // no private folder or lock file could be had (the program runs without the check)
    };
    Result Acquire();

    // Called on the event loop when a later start asks this instance to come to the front.
    void SetRaiseHandler(std::function<void()> handler) { m_onRaise = std::move(handler); }

    // Whether the lock of this name is held, read without taking it and judged as Acquire judges it:
    // its record names a process of this computer that still runs the program that took it, or
    // another computer. False without a folder.
    bool IsHeld() const;

    QString LockPath() const;
    QString SocketPath() const;

private:
    void OnConnection();

    QString m_base;
    std::unique_ptr<QLockFile> m_lock;
    QLocalServer* m_server = nullptr;
    std::function<void()> m_onRaise;
};
