#pragma once
// Modal loops that keep the program running: each one is a nested Qt event loop, so timers,
// posted messages and socket notifications go on being delivered while it runs. Loops nest;
// each ends in its own turn (a loop asked to end while a loop opened after it still runs
// returns when that inner one has returned).
//
// While a loop or a pump runs, the code that opened it waits beneath it on the stack (a window
// in its start-up asking a question, the desktop restore, the login): what would tear windows
// down (the program's shutdown) waits with WhenUnwound until they have all returned, and
// CloseAll ends the questions so that they do return.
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

    // Runs until Exit; returns its result. An Exit before Run makes Run return at once, and so
    // does CloseAll (after the loop's cancel).
    int Run();
    void Exit(int result);
    bool IsRunning() const { return m_running; }
    bool HasExited() const { return m_exited; }
    // The window the loop serves (a dialog, a message box), when one.
    void SetWidget(QWidget* widget) { m_widget = widget; }
    QWidget* Widget() const { return m_widget; }
    // How CloseAll ends the loop: as its window's cancel or default button would. Exit(-1) when
    // none is set (as when the program quits under it).
    void SetCancel(std::function<void()> cancel) { m_cancel = std::move(cancel); }

    // The loops running now, innermost last.
    static int Depth();
    static CModalLoop* Innermost();

    // Ends every running loop through its cancel, innermost first, and makes every loop opened
    // later end as soon as it runs, until ReopenAll (the program's shutdown: nothing waits for
    // an answer any more).
    static void CloseAll();
    static void ReopenAll();
    static bool IsClosed();

    // True while a modal loop, a pump or another nested event loop (NestedScope) runs on this
    // thread.
    static bool Nested();
    // Runs fn from the event loop once nothing is nested on this thread: never inside the call,
    // and never while a loop or a pump (and the code that opened it) is on the stack.
    static void WhenUnwound(std::function<void()> fn);

    // Marks a nested event loop that is not a CModalLoop (a popup menu, a drag, a platform
    // dialog, a pump of events) for as long as it lives; CloseAll ends it with cancel, when one.
    class NestedScope {
    public:
        explicit NestedScope(std::function<void()> cancel = {});
        ~NestedScope();
        NestedScope(const NestedScope&) = delete;
        NestedScope& operator=(const NestedScope&) = delete;

    private:
        friend class CModalLoop;
        std::function<void()> m_cancel;
    };

private:
    QEventLoop* m_loop = nullptr;
    QPointer<QWidget> m_widget;
    std::function<void()> m_cancel;
    int m_result = 0;
    bool m_running = false;
    bool m_exited = false;
};

// Delivers events until pred holds or timeoutMs have passed (a negative time-out: no limit);
// returns pred(). Timers, posted messages and socket notifications keep flowing.
bool PumpUntil(const std::function<bool()>& pred, int timeoutMs);
// Delivers every event waiting now.
void PumpMessages();
