/*
 * Schedules and runs the update pass over the registered frames, with all its data in one static
 * state. Posted messages reach NoteIdleWork through an observer; it starts a single-shot timer
 * whose timeout calls RunIdlePass. Timer and observer are set up together, on the first call that
 * finds an application object.
 */
#include "platformgui/IdleUpdate.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <set>
#include <vector>

#include "platform/MessageIds.h"
#include "platformgui/ModalLoop.h"
#include "platformgui/Wnd.h"

namespace {

struct IdleState {
    QTimer* timer = nullptr;
    QElapsedTimer sinceLast;
    std::set<UINT> exempt{WM_TIMER, WM_SOCKET_NOTIFY};
    std::vector<HWND> frames;
    int passes = 0;
    bool running = false;
};

IdleState& State()
{
    static IdleState s;
    return s;
}

void OnPosted(HWND, UINT message)
{
    if (!IsIdleExempt(message)) NoteIdleWork();
}

QTimer* Timer()
{
    IdleState& s = State();
    if (!s.timer && QCoreApplication::instance()) {
        s.timer = new QTimer(QCoreApplication::instance());
        s.timer->setSingleShot(true);
        QObject::connect(s.timer, &QTimer::timeout, s.timer, [] { RunIdlePass(); });
        SetPostedMessageObserver(&OnPosted);
    }
    return s.timer;
}

} // namespace

void NoteIdleWork()
{
    QTimer* timer = Timer();
    // A timer already running absorbs further events, so a burst gives one pass.
    if (!timer || timer->isActive()) return;
    IdleState& s = State();
    const qint64 since = s.sinceLast.isValid() ? s.sinceLast.elapsed() : IdleMinIntervalMs;
    // An event 20 ms after the last pass waits 30 ms; after 50 ms or more it waits 0.
    timer->start(int(qMax<qint64>(0, IdleMinIntervalMs - since)));
}

void RunIdlePass()
{
    IdleState& s = State();
    // A handler that asks for a pass during a pass returns here instead of nesting.
    if (s.running) return;
    s.running = true;
    if (s.timer) s.timer->stop();
    ++s.passes;
    // Handlers may register or unregister frames, which would invalidate iterators into the live
    // list.
    const std::vector<HWND> frames = s.frames;
    for (HWND h : frames) {
        CWnd* frame = CWnd::FromHandle(h);
        if (!frame || !frame->IsWindowVisible()) continue;
        frame->SendMessage(WM_IDLEUPDATECMDUI, 1, 0);
        // Looked up again because the first message may have destroyed the frame.
        if (CWnd::FromHandle(h)) frame->SendMessageToDescendants(WM_IDLEUPDATECMDUI, 1, 0);
    }
    // The window of the innermost modal loop (a dialog, a property sheet) hears that its loop
    // went idle, as the class library's modal loop tells it.
    if (CModalLoop* loop = CModalLoop::Innermost()) {
        if (CWnd* modal = loop->Widget() ? CWnd::FromWidget(loop->Widget()) : nullptr) modal->SendMessage(WM_KICKIDLE, 0, 0);
    }
    s.sinceLast.start();
    s.running = false;
}

void SetIdleExempt(UINT message, bool exempt)
{
    if (exempt)
        State().exempt.insert(message);
    else
        State().exempt.erase(message);
}

bool IsIdleExempt(UINT message)
{
    return State().exempt.count(message) != 0;
}

int IdlePassCount()
{
    return State().passes;
}

bool IdlePassPending()
{
    return State().timer && State().timer->isActive();
}

void RegisterIdleFrame(HWND hWnd)
{
    Timer();
    std::vector<HWND>& f = State().frames;
    // A second registration keeps the frame's first place.
    if (std::find(f.begin(), f.end(), hWnd) == f.end()) f.push_back(hWnd);
}

void UnregisterIdleFrame(HWND hWnd)
{
    std::erase(State().frames, hWnd);
}
