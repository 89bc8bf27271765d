#include "platformgui/ModalLoop.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>
#include <vector>

namespace {
thread_local std::vector<CModalLoop*> t_loops;
}

CModalLoop::CModalLoop() = default;

CModalLoop::~CModalLoop()
{
    std::erase(t_loops, this);
}

int CModalLoop::Run()
{
    if (m_exited || m_running) return m_result;
    QEventLoop loop;
    m_loop = &loop;
    m_running = true;
    t_loops.push_back(this);
    loop.exec(QEventLoop::AllEvents);
    std::erase(t_loops, this);
    m_running = false;
    m_loop = nullptr;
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

bool PumpUntil(const std::function<bool()>& pred, int timeoutMs)
{
    if (pred()) return true;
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
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}
