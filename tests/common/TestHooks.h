#pragma once
// Hooks a test installs into the program, each removed when its guard goes, however the test ends
// (a failed assertion returns from the test body at once: a hook left pointing at the body's locals
// would be called by the shutdown after it).
//
//   const ScopedLogSink logHook([&](const QString& line) { log.append(line); }); // Global()'s, or (g, sink)
//   const ScopedMessageBoxes boxHook([&](const QString&, const QString& text) { texts.push_back(text); });
//   const ScopedCalendar calendar(QDate(2027, 1, 15)); // and calendar.SimOptions() for orvix-sim
//   const ScopedWindowRequests requests([&](const CBaseMsg& m, const CRegBase*) { ... }); // quote and book requests
#include <QDate>
#include <QStringList>
#include <QTime>
#include <functional>
#include <utility>

#include "app/frames/WindowManager.h"
#include "core/global/Global.h"
#include "common/ScopedCalendar.h"
#include "platformgui/MessageBox.h"

// Runs its function when it goes.
class ScopeExit {
public:
    explicit ScopeExit(std::function<void()> f) : m_f(std::move(f)) {}
    ~ScopeExit()
    {
        if (m_f) m_f();
    }
    ScopeExit(const ScopeExit&) = delete;
    ScopeExit& operator=(const ScopeExit&) = delete;

private:
    std::function<void()> m_f;
};

// The global's log sink.
class ScopedLogSink {
public:
    explicit ScopedLogSink(CGlobal::LogSink sink) : ScopedLogSink(Global(), std::move(sink)) {}
    ScopedLogSink(CGlobal& global, CGlobal::LogSink sink) : m_global(global) { m_global.SetLogSink(std::move(sink)); }
    ~ScopedLogSink() { m_global.SetLogSink({}); }
    ScopedLogSink(const ScopedLogSink&) = delete;
    ScopedLogSink& operator=(const ScopedLogSink&) = delete;

private:
    CGlobal& m_global;
};

// Message boxes answered by their default button, their texts going to the sink.
class ScopedMessageBoxes {
public:
    explicit ScopedMessageBoxes(MessageBoxSink sink) { SetUnattendedMessageBoxes(std::move(sink)); }
    ~ScopedMessageBoxes() { SetUnattendedMessageBoxes({}); }
    ScopedMessageBoxes(const ScopedMessageBoxes&) = delete;
    ScopedMessageBoxes& operator=(const ScopedMessageBoxes&) = delete;
};

// The quote and book requests the windows hand the window manager, as they hand them.
class ScopedWindowRequests {
public:
    explicit ScopedWindowRequests(std::function<void(const CBaseMsg&, const CRegBase*)> seen)
    {
        if (CWindowManager* manager = CWindowManager::Get()) manager->m_onWindowRequest = std::move(seen);
    }
    ~ScopedWindowRequests()
    {
        if (CWindowManager* manager = CWindowManager::Get()) manager->m_onWindowRequest = nullptr;
    }
    ScopedWindowRequests(const ScopedWindowRequests&) = delete;
    ScopedWindowRequests& operator=(const ScopedWindowRequests&) = delete;
};
