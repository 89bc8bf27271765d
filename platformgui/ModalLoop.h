#pragma once
// Modal loops that keep the program running: each one is a nested Qt event loop, so timers,
// posted messages and socket notifications go on being delivered while it runs. Loops nest;
// each ends in its own turn (a loop asked to end while a loop opened after it still runs
// returns when that inner one has returned).
#include <QPointer>
#include <QWidget>
#include <functional>

class QEventLoop;

class CModalLoop {
public:
    CModalLoop();
    ~CModalLoop();
    CModalLoop(const CModalLoop&) = delete;
    CModalLoop& operator=(const CModalLoop&) = delete;

    // Runs until Exit; returns its result. An Exit before Run makes Run return at once.
    int Run();
    void Exit(int result);
    bool IsRunning() const { return m_running; }
    bool HasExited() const { return m_exited; }
    // The window the loop serves (a dialog, a message box), when one.
    void SetWidget(QWidget* widget) { m_widget = widget; }
    QWidget* Widget() const { return m_widget; }

    // The loops running now, innermost last.
    static int Depth();
    static CModalLoop* Innermost();

private:
    QEventLoop* m_loop = nullptr;
    QPointer<QWidget> m_widget;
    int m_result = 0;
    bool m_running = false;
    bool m_exited = false;
};

// Delivers events until pred holds or timeoutMs have passed (a negative time-out: no limit);
// returns pred(). Timers, posted messages and socket notifications keep flowing.
bool PumpUntil(const std::function<bool()>& pred, int timeoutMs);
// Delivers every event waiting now.
void PumpMessages();
