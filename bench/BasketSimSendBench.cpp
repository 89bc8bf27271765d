// A 100-row basket sent end to end: the application logged in to orvix-sim on loopback, the basket
// window opened as the program opens it, "Send" on a market basket, timed until orvix-sim has
// acknowledged all 100 orders (each has its record id), with the longest stretch the event loop went
// unserved meanwhile ("frame_ms"). The road's throttle paces the orders.
// The same from the basket add-on: the real hampery started by the Basket Add-on command, its window
// worked by the tests' driver (tests/automation/drive) over orvix's automation server on the session
// bus: "BUY ASK" on 100 quoted rows, timed from the click until orvix's events brought all 100 orders,
// at the pacing and with it lifted (the users-file word "unpaced"). Run it on a session bus.
#include <QApplication>
#include <QDBusConnection>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "BenchSimApp.h"
#include "LoopWatch.h"
#include "OffscreenMain.h"
#include "common/AppTestUtil.h"
#include "common/TestWait.h"

#include "app/frames/WindowManager.h"
#include "app/shell/MainFrame.h"
#include "automation/AxOrder.h"
#include "automation/AxQuote.h"
#include "automation/AxRegTable.h"
#include "automation/AxServer.h"
#include "core/cache/BaseCache.h"
#include "core/cache/PropDestItemEx.h"
#include "core/global/Global.h"
#include "platform/Process.h"
#include "platform/ResourceIds.h"
#include "platformgui/MessageBox.h"
#include "protocol/orders/OrderUpdateMsgs.h"
#include "windows/baskets/BasketFrame.h"
#include "windows/baskets/BasketIds.h"
#include "windows/baskets/BasketSentViews.h"
#include "windows/baskets/BasketTopView.h"
#include "windows/baskets/BasketsFamily.h"

using namespace BasketIds;

namespace {

constexpr int kRows = 100;

CBasketFrame* FindBasketFrame()
{
    for (CBaseFrame* f : Global().m_allFrames)
        if (auto* w = dynamic_cast<CBasketFrame*>(f)) return w;
    return nullptr;
}

int AcknowledgedOrders(const CBasketFrame& w, qint32 basket)
{
    int n = 0;
    for (const auto& d : w.m_botList)
        if (const COrderUpdateItem* o = d->Order(); o && o->m_BasketRecordId == basket && o->m_RecordId > 0) ++n;
    return n;
}

void BM_BasketSendToSim(benchmark::State& state)
{
    CGlobal& g = Global();
    g.SetTimerPeriods(500, 300);
    CBenchSimApp sim;
    if (SkipIfFailed(state, sim.Start({"--quote-rate", "0"}, RegisterBasketsFamily))) return;
    const bool ready = WaitFor([&] { return g.GetCache().FindAccount(u"DEMO1") != nullptr; }, 10000) &&
                       WaitFor([&] { return g.GetCache().Lists().m_orderListComplete[0]; }, 10000) &&
                       WaitFor(
                           [&] {
                               for (const auto& route : g.GetCache().m_destProperties)
                                   if (route && route->m_Dest == QLatin1String("NSDQ")) return true;
                               return false;
                           },
                           10000);
    CSettingsStore* s = g.GetSettingsStore();
    if (!ready || !s) {
        state.SkipWithError("the login did not complete");
        return;
    }
    s->m_OrderConfirm = false;
    s->m_BasketRound = QStringLiteral("1");
    QDir().mkpath(QStringLiteral("Baskets"));
    g.OpenBasketWindow();
    CBasketFrame* w = FindBasketFrame();
    if (!w) {
        state.SkipWithError("no basket window");
        return;
    }
    auto definition = std::make_unique<CTemplate>();
    definition->Name = QStringLiteral("Send100");
    QStringList symbols;
    for (int i = 0; i < kRows; ++i) {
        auto item = std::make_unique<CTemplateItem>();
        item->Symbol = QStringLiteral("B%1").arg(i);
        item->Quantity = QStringLiteral("100");
        symbols << item->Symbol;
        definition->Items.push_back(std::move(item));
    }
    CTemplate* basket = definition.get();
    w->Store().Add(std::move(definition));
    w->SubscribeQuotes(QString(), symbols, true);
    w->TopView()->AddSymbolRefs(basket);
    const bool quoted = WaitFor(
        [&] {
            for (const QString& sym : symbols) {
                const CQuoteInfo* q = g.GetCache().FindQuoteInfoByKey(sym);
                if (!q || q->m_AskPrice <= 0) return false;
            }
            return true;
        },
        20000);
    if (!quoted) {
        state.SkipWithError("orvix-sim did not quote every symbol");
        return;
    }
    CBasketTopView& top = *w->TopView();
    top.SelectBasket(basket);
    top.RecalcAll();
    top.SetPaneText(IdcBasketAcct, QStringLiteral("DEMO1"));
    top.SetPaneText(IdcBasketDest, QStringLiteral("NSDQ"));
    top.SetPaneText(IdcBasketSide, QStringLiteral("BUY"));
    top.SetPaneText(IdcBasketTif, QStringLiteral("DAY"));
    top.SetPaneText(IdcBasketPrice, QStringLiteral("MKT"));

    CLoopWatch watch;
    int acknowledged = 0;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        watch.Start();
        top.SendBasket(basket);
        const CBasketMidData* sent = nullptr;
        WaitFor(
            [&] {
                for (const auto& d : w->m_midList)
                    if (d->basket.m_BasketName == basket->Name) sent = d.get();
                acknowledged = sent ? AcknowledgedOrders(*w, sent->basket.m_RecordId) : 0;
                return acknowledged == kRows;
            },
            30000);
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
        watch.Stop();
    }
    state.counters["acknowledged"] = acknowledged;
    state.counters["frame_ms"] = watch.LongestMs();
    if (acknowledged != kRows) state.SkipWithError("orvix-sim did not acknowledge every order");
}
BENCHMARK(BM_BasketSendToSim)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

// The driver's report: the number after word on its last line that has it; -1 when none has.
double Reported(const QString& file, const QString& word)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) return -1;
    double value = -1;
    for (const QString& line : QString::fromUtf8(f.readAll()).split(u'\n')) {
        const QStringList words = line.split(u' ');
        const qsizetype at = words.indexOf(word);
        if (at >= 0 && at + 1 < words.size()) value = words[at + 1].toDouble();
    }
    return value;
}

void BM_HamperySendToSim(benchmark::State& state)
{
    const QString built = QStringLiteral(ORVIX_BINARY_DIR "/workstation/hampery");
    const QString drive = QStringLiteral(ORVIX_BINARY_DIR "/tests/hampery_drive.so");
    if (!QFile::exists(built) || !QFile::exists(drive) || !QDBusConnection::sessionBus().isConnected()) {
        state.SkipWithError("hampery, its driver or the session bus is missing");
        return;
    }
    const bool unpaced = state.range(0) == 1;
    CBenchSimApp sim;
    if (SkipIfFailed(state, sim.Start(
                                {"--quote-rate", "0"}, [](CBaseApp&) {},
                                unpaced ? "DEMO secret12 accounts=DEMO1 unpaced\n" : "DEMO secret12 accounts=DEMO1\n")))
        return;
    CGlobal& g = Global();
    if (!WaitFor([&] { return g.m_pWindowManager && g.m_pWindowManager->m_bDesktopRestored; }, 20000)) {
        state.SkipWithError("the start-up did not end");
        return;
    }
    const QString service = QStringLiteral("com.brevant.OrvixHamperyBench.P%1").arg(QCoreApplication::applicationPid());
    CAxServer server(QDBusConnection::sessionBus(), service);
    CAxGlobalOutlet outlet;
    RegisterAxOrderClasses(server);
    server.RegTable().SetOutlet(&outlet);
    outlet.findQuoteObject = [&server](qint32 id) -> CRegBase* { return CAxQuote::FindByObjectId(server, id); };
    QString error;
    if (!server.Start(&error)) {
        state.SkipWithError("the automation server did not start");
        return;
    }
    g.SetAutomationHost(&server);

    QTemporaryDir install;
    const QString report = install.filePath(QStringLiteral("drive.txt"));
    QFile::copy(built, install.filePath(QStringLiteral("hampery")));
    QFile accounts(install.filePath(QStringLiteral("account.txt")));
    if (accounts.open(QIODevice::WriteOnly)) accounts.write("DEMO1\r\n");
    accounts.close();
    QByteArray basket;
    for (int i = 0; i < kRows; ++i)
        basket += "H" + QByteArray::number(i) + "\t100\r\n";
    qputenv("ORVIX_AUTOMATION_SERVICE", service.toUtf8());
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("LD_PRELOAD", drive.toUtf8());
    qputenv("HAMPERY_DRIVE", report.toUtf8());
    qputenv("HAMPERY_DRIVE_BASKET", basket);
    qputenv("HAMPERY_DRIVE_ACCOUNT", "DEMO1");
    SetInstallDirectory(install.path());
    GetMainFrame()->SendMessage(WM_COMMAND, ID_BASKET_ADDON, 0);
    SetInstallDirectory(QString());
    for (const char* name :
         {"ORVIX_AUTOMATION_SERVICE", "LD_PRELOAD", "HAMPERY_DRIVE", "HAMPERY_DRIVE_BASKET", "HAMPERY_DRIVE_ACCOUNT"})
        qunsetenv(name);
    for (auto _ : state) {
        if (!WaitFor([&] { return Reported(report, QStringLiteral("all-orders-ms")) >= 0; }, 180000)) {
            state.SkipWithError("not every order came");
            break;
        }
        state.SetIterationTime(Reported(report, QStringLiteral("all-orders-ms")) / 1e3);
    }
    const double cpu = Reported(report, QStringLiteral("cpu-ms"));
    state.counters["send_ms"] = Reported(report, QStringLiteral("send-ms"));
    state.counters["client_cpu_ms"] = cpu;
    state.counters["client_cpu_per_order_ms"] = cpu / kRows;
    server.Stop();
    g.SetAutomationHost(nullptr);
    // hampery hears OnJUXShutdown and ends.
    const QString program = install.filePath(QStringLiteral("hampery"));
    WaitFor(
        [&] {
            for (const QString& pid : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
                if (QFile::symLinkTarget(QStringLiteral("/proc/%1/exe").arg(pid)) == program) return false;
            return true;
        },
        10000);
}
BENCHMARK(BM_HamperySendToSim)
    ->ArgName("unpaced")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return RunOffscreenBenchmarks(argc, argv);
}
