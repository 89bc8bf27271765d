#include "platformgui/ModalLoop.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>
#include <algorithm>
#include <utility>
#include <vector>

namespace {
thread_local std::vector<CModalLoop*> t_loops;
thread_local std::vector<CModalLoop::NestedScope*> t_scopes; // pumps and other nested loops
thread_local std::vector<std::function<void()>> t_whenUnwound;
thread_local bool t_unwoundPosted = false;
bool g_closed = false;

void RunUnwound();

// Posts the run of the waiting work once nothing is nested (at most one post at a time).
void PostUnwound()
{
    if (t_whenUnwound.empty() || t_unwoundPosted || CModalLoop::Nested()) return;
    t_unwoundPosted = true;
    QTimer::singleShot(0, QCoreApplication::instance(), [] { RunUnwound(); });
}

void RunUnwound()
{
    t_unwoundPosted = false;
    // Delivered inside a loop or a pump opened meanwhile: again once that has returned.
    if (CModalLoop::Nested()) return;
    std::vector<std::function<void()>> work;
    work.swap(t_whenUnwound);
    for (auto& fn : work)
        fn();
}

void LeaveNested()
{
    if (!CModalLoop::Nested()) PostUnwound();
}
} // namespace

CModalLoop::CModalLoop() = default;

CModalLoop::~CModalLoop()
{
    std::erase(t_loops, this);
}

int CModalLoop::Run()
{
    if (g_closed && !m_exited && !m_running) {
        if (m_cancel) m_cancel();
        Exit(-1); // no effect when the cancel has ended it
    }
    if (m_exited || m_running) return m_result;
    QEventLoop loop;
    m_loop = &loop;
    m_running = true;
    t_loops.push_back(this);
    loop.exec(QEventLoop::AllEvents);
    std::erase(t_loops, this);
    m_running = false;
    m_loop = nullptr;
    LeaveNested();
    return m_result;
}

void CModalLoop::Exit(int result)
{
    if (m_exited) return;
    m_result = result;
    m_exited = true;
    if (m_loop) m_loop->exit(result);
}

int CModalLoop::Depth()
{
    return int(t_loops.size());
}

CModalLoop* CModalLoop::Innermost()
{
    return t_loops.empty() ? nullptr : t_loops.back();
}

void CModalLoop::CloseAll()
{
    g_closed = true;
    // Innermost first; a cancel may end or open other loops, so the list is read afresh.
    for (size_t guard = t_loops.size() * 2 + 1; guard > 0; --guard) {
        CModalLoop* open = nullptr;
        for (auto it = t_loops.rbegin(); it != t_loops.rend() && !open; ++it)
            if (!(*it)->m_exited) open = *it;
        if (!open) break;
        if (open->m_cancel) open->m_cancel();
        open->Exit(-1);
    }
    // The other nested loops that can be ended (menus, platform dialogs), once each.
    const std::vector<NestedScope*> scopes = t_scopes;
    for (auto it = scopes.rbegin(); it != scopes.rend(); ++it) {
        if (std::find(t_scopes.begin(), t_scopes.end(), *it) == t_scopes.end()) continue;
        std::function<void()> cancel = std::exchange((*it)->m_cancel, {});
        if (cancel) cancel();
    }
}

void CModalLoop::ReopenAll()
{
    g_closed = false;
}

bool CModalLoop::IsClosed()
{
    return g_closed;
}

bool CModalLoop::Nested()
{
    return !t_loops.empty() || !t_scopes.empty();
}

void CModalLoop::WhenUnwound(std::function<void()> fn)
{
    t_whenUnwound.push_back(std::move(fn));
    PostUnwound();
}

CModalLoop::NestedScope::NestedScope(std::function<void()> cancel) : m_cancel(std::move(cancel))
{
    t_scopes.push_back(this);
}

CModalLoop::NestedScope::~NestedScope()
{
    std::erase(t_scopes, this);
    LeaveNested();
}

bool PumpUntil(const std::function<bool()>& pred, int timeoutMs)
{
    if (pred()) return true;
    CModalLoop::NestedScope nested;
    QDeadlineTimer deadline(timeoutMs < 0 ? QDeadlineTimer(QDeadlineTimer::Forever) : QDeadlineTimer(timeoutMs));
    // A timer wakes the wait at the deadline even when nothing else happens.
    QTimer wake;
    wake.setSingleShot(true);
    wake.setTimerType(Qt::PreciseTimer);
    while (!pred()) {
        if (deadline.hasExpired()) return pred();
        if (timeoutMs >= 0) wake.start(int(qMax<qint64>(1, deadline.remainingTime())));
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
    return true;
}

void PumpMessages()
{
    CModalLoop::NestedScope nested;
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}
