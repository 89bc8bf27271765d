#pragma once
// The application logged in to orvix-sim on loopback for a benchmark (user DEMO, account DEMO1), in a
// folder of its own, and closed again when it goes.
#include <QStringList>
#include <benchmark/benchmark.h>
#include <functional>
#include <optional>

#include "common/AppTestUtil.h"
#include "common/TestWait.h"

#include "app/shell/BaseApp.h"
#include "app/shell/MainFrame.h"
#include "core/global/Global.h"
#include "platformgui/MessageBox.h"

struct CBenchSimApp {
    // Empty once logged in, else what failed. families registers the window families the benchmark opens;
    // users is orvix-sim's users file.
    const char* Start(const QStringList& simArgs, const std::function<void(CBaseApp&)>& families,
                      const QByteArray& users = "DEMO secret12 accounts=DEMO1\n")
    {
        if (!broker.Start(users, simArgs) || !broker.Tls()) return "orvix-sim did not start with a TLS data port";
        folder.emplace();
        broker.SetLoginEnvironment("secret12");
        families(app);
        app.m_bCheckInstance = false;
        app.m_bShowLoadFailure = false;
        SetUnattendedMessageBoxes([](const QString&, const QString&) {});
        if (!app.InitInstance(broker.LoginArgs(QStringLiteral("DEMO"))) || !GetMainFrame())
            return "the application did not start";
        GetMainFrame()->SetQuitOnDestroy(false);
        started = true;
        if (!WaitFor([] { return Global().m_loginState == 1; }, 20000)) return "the login did not complete";
        return nullptr;
    }
    // Start, and the quote connection up: empty, else what failed.
    const char* StartWithQuotes(const QStringList& simArgs, const std::function<void(CBaseApp&)>& families)
    {
        if (const char* failed = Start(simArgs, families)) return failed;
        if (!WaitFor([] { return !Global().m_quoteConns.isEmpty(); }, 10000)) return "no quote connection";
        return nullptr;
    }
    ~CBenchSimApp()
    {
        if (started) {
            CBaseApp::OnTerminateRequest();
            WaitFor([] { return GetMainFrame() == nullptr; }, 5000);
            app.ExitInstance();
        }
        Global().SetWindowHost(nullptr);
        Global().m_exiting = false;
        SetUnattendedMessageBoxes({});
    }

    SimBroker broker;
    std::optional<TestFolder> folder;
    CBaseApp app;
    bool started = false;
};

// A start that names what failed (CBenchSimApp::Start, say): when it failed, the benchmark is
// skipped with that text and true is returned.
inline bool SkipIfFailed(benchmark::State& state, const char* failed)
{
    if (failed) state.SkipWithError(failed);
    return failed != nullptr;
}
