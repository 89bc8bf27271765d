/*
 * Carries messages between threads by id: a locked table maps each HWND to its receiver, its
 * thread and that thread's Dispatcher. PostMessage wraps a message in a PostedEvent and queues it
 * to the Dispatcher, whose event() looks the id up again and calls WindowProc. SendMessage skips
 * the queue and calls WindowProc directly. The table lock is never held while WindowProc runs,
 * because handlers may themselves post, send, or create and destroy receivers.
 */
#include "platform/WindowMessages.h"

#include <QCoreApplication>
#include <QEvent>
#include <QHash>
#include <QObject>
#include <QThread>
#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace {

const QEvent::Type kPostedType = static_cast<QEvent::Type>(QEvent::registerEventType());

class PostedEvent : public QEvent {
public:
    PostedEvent(HWND h, UINT m, WPARAM w, LPARAM l, PayloadDeleter d)
        : QEvent(kPostedType), hWnd(h), message(m), wParam(w), lParam(l), freePayload(d)
    {
    }
    ~PostedEvent() override
    {
        // Runs wherever Qt drops the event, including when a Dispatcher is destroyed with events
        // still queued, so an undelivered payload doesn't leak.
        if (freePayload && lParam) freePayload(lParam);
    }
    HWND hWnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    PayloadDeleter freePayload; // cleared on delivery: the receiver owns the payload then
};

// One per thread that has receivers: all posts to that thread's receivers go through
// its queue, so they arrive in the order they were posted.
class Dispatcher : public QObject {
public:
    bool event(QEvent* e) override;
};

struct Entry {
    CMsgProc* proc;
    Dispatcher* dispatcher;
    QThread* thread;
};

std::mutex g_lock;
QHash<HWND, Entry> g_windows;
HWND g_nextId = 0x10000;

// Created on the thread it serves, which gives the QObject its thread affinity: Qt then runs
// event() there.
thread_local std::unique_ptr<Dispatcher> t_dispatcher;
std::atomic<PostedMessageObserver> g_postedObserver{nullptr};

Dispatcher* ThreadDispatcher()
{
    if (!t_dispatcher) t_dispatcher = std::make_unique<Dispatcher>();
    return t_dispatcher.get();
}

bool Dispatcher::event(QEvent* e)
{
    if (e->type() != kPostedType) return QObject::event(e);
    auto* pe = static_cast<PostedEvent*>(e);
    CMsgProc* proc = nullptr;
    {
        std::lock_guard<std::mutex> g(g_lock);
        // The id is looked up again at delivery because the receiver may have been destroyed while
        // the event was queued.
        auto it = g_windows.constFind(pe->hWnd);
        if (it != g_windows.constEnd()) proc = it->proc;
    }
    if (!proc) return true; // the receiver is gone: the event frees the payload
    // Must come before WindowProc: Qt deletes the event after this returns, and a deleter still
    // set would free a payload the receiver now owns.
    pe->freePayload = nullptr;
    if (PostedMessageObserver observe = g_postedObserver.load(std::memory_order_relaxed))
        observe(pe->hWnd, pe->message);
    proc->WindowProc(pe->message, pe->wParam, pe->lParam);
    return true;
}

} // namespace

CMsgProc::CMsgProc()
{
    Dispatcher* d = ThreadDispatcher();
    std::lock_guard<std::mutex> g(g_lock);
    // When the 32-bit counter wraps, 0 and ids still in use are passed over, so an id names one
    // live receiver at a time.
    do {
        m_hWnd = g_nextId++;
    } while (m_hWnd == 0 || g_windows.contains(m_hWnd));
    g_windows.insert(m_hWnd, Entry{this, d, QThread::currentThread()});
}

CMsgProc::~CMsgProc()
{
    std::lock_guard<std::mutex> g(g_lock);
    g_windows.remove(m_hWnd);
}

bool PostMessage(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam, PayloadDeleter freePayload)
{
    auto* e = new PostedEvent(hWnd, message, wParam, lParam, freePayload);
    // Held across lookup and posting, so the receiver can't leave the table between the two.
    std::lock_guard<std::mutex> g(g_lock);
    auto it = g_windows.constFind(hWnd);
    if (it == g_windows.constEnd()) {
        delete e;
        return false;
    }
    QCoreApplication::postEvent(it->dispatcher, e);
    return true;
}

LRESULT SendMessage(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    CMsgProc* proc = nullptr;
    {
        std::lock_guard<std::mutex> g(g_lock);
        auto it = g_windows.constFind(hWnd);
        // A receiver on another thread also gives 0, which the caller can't tell from a WindowProc
        // that returned 0.
        if (it == g_windows.constEnd() || it->thread != QThread::currentThread()) return 0;
        proc = it->proc;
    }
    return proc->WindowProc(message, wParam, lParam);
}

bool IsWindow(HWND hWnd)
{
    std::lock_guard<std::mutex> g(g_lock);
    return g_windows.contains(hWnd);
}

CMsgProc* FindMsgProc(HWND hWnd)
{
    std::lock_guard<std::mutex> g(g_lock);
    auto it = g_windows.constFind(hWnd);
    if (it == g_windows.constEnd() || it->thread != QThread::currentThread()) return nullptr;
    return it->proc;
}

UINT RegisterWindowMessage(const char* name)
{
    if (!name || !*name) return 0;
    static std::mutex lock;
    static std::map<std::string, UINT> numbers;
    std::lock_guard<std::mutex> g(lock);
    auto it = numbers.find(name);
    if (it != numbers.end()) return it->second;
    // The last number given is 0xC000 + 0x3FFF = 0xFFFF. Names already known are still found when
    // the table is full.
    if (numbers.size() >= 0x4000) return 0;
    const UINT number = UINT(0xC000 + numbers.size());
    numbers.emplace(name, number);
    return number;
}

void SetPostedMessageObserver(PostedMessageObserver observer)
{
    g_postedObserver.store(observer, std::memory_order_relaxed);
}
