#pragma once
// SIGTERM, which a desktop session sends to its programs at logout (and the
// program's own stand-in for the registered message "JuxAppShutdown"), and SIGINT
// (Ctrl-C in the terminal; left ignored when the program started with it ignored) reach
// the event loop through a pipe that the signal handler writes one byte into:
// the callback runs on the thread that created the object, never inside the
// handler. One object per process; its destruction restores the default action.
#include <QObject>
#include <functional>

class QSocketNotifier;

class CShutdownSignal : public QObject {
public:
    explicit CShutdownSignal(std::function<void()> onShutdown, QObject* parent = nullptr);
    ~CShutdownSignal() override;

    // False when the pipe or the handlers could not be set up (then both signals keep
    // their default action).
    bool IsInstalled() const { return m_notifier != nullptr; }

private:
    void OnReadable();

    std::function<void()> m_onShutdown;
    QSocketNotifier* m_notifier = nullptr;
};
