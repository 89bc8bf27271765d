// Windows through the window manager, offscreen: one window opened (created, registered,
// initialised, shown) and closed (destroyed, unregistered, deleted); and a desktop of 50
// windows of ten kinds saved into the desktop file as the program's exit saves it (every
// window writes its section and closes; the file is written once) and restored from it
// (every window read from its section, created at its saved place, registered and shown).
#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "OffscreenMain.h"
#include <memory>

#include "app/frames/BaseFrame.h"
#include "app/frames/WindowManager.h"
#include "core/global/Global.h"
#include "platform/Resources.h"

namespace {
const char* const kKinds[] = {"OrderEntry", "LevelTwo", "StockWatch", "TimeAndSales", "PositionSummary",
                              "TradingMonitor", "News", "Chart", "TopTen", "AccountValues"};
const int kTypes[] = {101, 102, 104, 105, 106, 156, 120, 162, 126, 164};

class CBenchFrame : public CBaseFrame {
public:
    CBenchFrame(int type, const QString& kind) : m_kind(kind) { m_nWindowType = type; }
    QString KindName() const override { return m_kind; }
    void InitFrame() override
    {
        SetFrameTitle(m_kind);
        if (m_bRestoring) ReadSection();
    }
    QString m_kind;
};

struct Desk {
    QTemporaryDir dir;
    std::unique_ptr<CWindowManager> manager;
    CBenchFrame* main = nullptr;
    Desk()
    {
        QDir::setCurrent(dir.path());
        Global().m_desktopFile = dir.path() + QStringLiteral("/$JuxLast.ini");
        LoadResourceLibrary(QStringLiteral(ORVIX_BINARY_DIR "/OrvixRes_ENG"));
        manager = std::make_unique<CWindowManager>(Global());
        main = new CBenchFrame(151, QString());
        main->Create(QStringLiteral("Main"), WS_OVERLAPPEDWINDOW, QRect(0, 0, 400, 300));
        manager->SetMainWindow(main);
    }
    ~Desk()
    {
        CloseAll();
        main->DestroyWindow();
        Flush();
    }
    static void Flush() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
    CBenchFrame* Open(int i, int instance, bool restoring)
    {
        auto* frame = new CBenchFrame(kTypes[i % 10], QLatin1String(kKinds[i % 10]));
        frame->m_strSection = frame->m_kind + QLatin1Char('-') + QString::number(instance);
        frame->m_bRestoring = restoring;
        QRect place(20 * (i % 10), 15 * (i / 10), 320, 240);
        if (restoring) frame->ReadWindowPos(Global().m_desktopFile, place);
        frame->Create(frame->m_kind, WS_OVERLAPPEDWINDOW, place);
        manager->RegisterFrame(frame);
        frame->InitFrame();
        frame->ShowWindow(SW_SHOWNOACTIVATE);
        return frame;
    }
    void CloseAll()
    {
        for (CBaseFrame* frame : QList<CBaseFrame*>(manager->Frames()))
            frame->DestroyWindow();
        Flush();
    }
    // The exit save as the program makes it: every window its next instance number per kind,
    // its section written and closed, the whole desktop file written once.
    void SaveDesktop()
    {
        Global().ResetInstanceCounters();
        CWindowManager::SaveDesktopAndCloseAll(Global());
        Flush();
    }
};

void BM_OpenCloseWindow(benchmark::State& state)
{
    Desk desk;
    for (auto _ : state) {
        CBenchFrame* frame = desk.Open(0, 0, false);
        frame->DestroyWindow();
        Desk::Flush();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_OpenCloseWindow)->Unit(benchmark::kMicrosecond);

void BM_DesktopSave50(benchmark::State& state)
{
    Desk desk;
    for (auto _ : state) {
        state.PauseTiming();
        for (int i = 0; i < 50; ++i)
            desk.Open(i, 0, false)->SetLinkGroup(1 + i % 5);
        state.ResumeTiming();
        desk.SaveDesktop();
    }
}
BENCHMARK(BM_DesktopSave50)->Unit(benchmark::kMillisecond);

void BM_DesktopRestore50(benchmark::State& state)
{
    Desk desk;
    for (int i = 0; i < 50; ++i)
        desk.Open(i, 0, false)->SetLinkGroup(1 + i % 5);
    desk.SaveDesktop();
    for (auto _ : state) {
        for (int i = 0; i < 50; ++i)
            desk.Open(i, 1 + i / 10, true);
        QCoreApplication::processEvents();
        state.PauseTiming();
        if (desk.manager->Frames().size() != 50 || desk.manager->Frames().last()->GetLinkGroup() != 5)
            state.SkipWithError("the desktop did not come back");
        desk.CloseAll();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_DesktopRestore50)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv)
{
    return RunOffscreenBenchmarks(argc, argv);
}
