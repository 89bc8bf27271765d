// Windows through the opening operations, offscreen: one window opened and closed, a desktop of 50
// windows restored from "OpenApps" (goal: under 300 ms), and the same desktop saved to a layout.
// The kinds open as their placeholder windows where their family is not built.
#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "app/frames/BaseFrame.h"
#include "app/frames/WindowManager.h"
#include "app/shell/AppWindowHost.h"
#include "core/global/Global.h"
#include "platform/IniFile.h"
#include "platform/Resources.h"
#include "platformgui/SystemColors.h"
#include "OffscreenMain.h"

namespace {

// The application's window layer without boxes to answer.
class QuietHost : public CAppWindowHost {
public:
    void ShowMessageBox(const QString&, int) override {}
};

struct Desk {
    QTemporaryDir dir;
    QuietHost host;
    CWindowManager manager{Global()}; // closed windows leave the lists through it
    Desk()
    {
        LoadResourceLibrary(QStringLiteral(ORVIX_BINARY_DIR "/OrvixRes_ENG"));
        CGlobal& g = Global();
        g.m_desktopFile = dir.filePath(QStringLiteral("$JuxLast.ini"));
        g.SetWindowHost(&host);
        // Futures, order desk, algorithmic orders and options: every kind of the desktop may open.
        g.m_stationCfg.m_features[0] |= (1u << 12) | (1u << 13) | (1u << 15) | (1u << 20);
    }
    ~Desk() { Global().SetWindowHost(nullptr); }
    static void CloseAll()
    {
        for (CBaseFrame* frame : QList<CBaseFrame*>(Global().m_allFrames))
            frame->CloseWithoutSaving();
        QApplication::processEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

// 50 windows of 25 kinds, two of each.
QString FiftyWindows()
{
    const int kinds[] = {101, 102, 104, 105, 106, 120, 122, 140, 125, 126, 129, 132, 134,
                         135, 139, 141, 145, 156, 161, 162, 163, 164, 144, 103, 128};
    QStringList list;
    for (int round = 0; round < 2; ++round)
        for (int kind : kinds)
            list << QString::number(kind);
    return list.join(u' ');
}

void BM_OpenCloseWindow(benchmark::State& state)
{
    Desk desk;
    for (auto _ : state) {
        Global().OpenAccountValues();
        Desk::CloseAll();
    }
}
BENCHMARK(BM_OpenCloseWindow)->Unit(benchmark::kMillisecond);

void BM_RestoreDesktop50(benchmark::State& state)
{
    Desk desk;
    CGlobal& g = Global();
    Ini::WriteString(QStringLiteral("Base"), QStringLiteral("OpenApps"), FiftyWindows(), g.m_desktopFile);
    for (auto _ : state) {
        g.m_desktopRestored = false;
        g.RestoreDesktop();
        QApplication::processEvents(); // what the restore posted
        state.PauseTiming();
        state.counters["windows"] = double(g.m_allFrames.size());
        Desk::CloseAll();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_RestoreDesktop50)->Unit(benchmark::kMillisecond);

void BM_SaveLayout50(benchmark::State& state)
{
    Desk desk;
    CGlobal& g = Global();
    Ini::WriteString(QStringLiteral("Base"), QStringLiteral("OpenApps"), FiftyWindows(), g.m_desktopFile);
    g.m_desktopRestored = false;
    g.RestoreDesktop();
    const QString layout = desk.dir.filePath(QStringLiteral("Bench.lyt"));
    for (auto _ : state)
        g.SaveLayout(layout);
    Desk::CloseAll();
}
BENCHMARK(BM_SaveLayout50)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return RunOffscreenBenchmarks(argc, argv, InstallSystemColorReader);
}
