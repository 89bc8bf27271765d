// Two Options Order Entry windows on orvix-sim: the application logged in on loopback, each window
// on its own contract, whose book orvix-sim streams at 1,000 level 2 quotes a second across its 15
// exchanges. Over ten seconds of that flow: the program's CPU share (all its threads, the share of
// one core) and each window's repaints a second; over five more, the longest stretch the event loop
// went unserved ("frame_ms").
#include <QApplication>
#include <QDate>
#include <QTimer>
#include <benchmark/benchmark.h>

#include "BenchSimApp.h"
#include "LoopWatch.h"
#include "OffscreenMain.h"
#include "core/cache/BaseCache.h"
#include "core/global/Global.h"
#include "protocol/marketdata/QuoteItem.h"
#include "windows/options/OptionsFamily.h"
#include "windows/options/orderentry/OptionsOeBook.h"
#include "windows/options/orderentry/OptionsOeFrame.h"
#include "windows/options/orderentry/OptionsOeView.h"

namespace {

constexpr int kOoeSimSeconds = 10;

std::vector<COptionsOeFrame*> OoeFrames()
{
    std::vector<COptionsOeFrame*> out;
    for (CBaseFrame* f : Global().m_allFrames)
        if (auto* w = dynamic_cast<COptionsOeFrame*>(f)) out.push_back(w);
    return out;
}

// The first expiration still to come: its 100 call and its 100 put.
QStringList OoeTwoContracts(const QString& underlying)
{
    const auto& chains = Global().GetCache().m_optionsChains;
    const auto it = chains.find(QStringView(underlying));
    if (it == chains.end()) return {};
    const QString today = QDate::currentDate().toString(QStringLiteral("yyyyMMdd"));
    QString expiry;
    for (const CQuoteItem& item : it->second)
        if (item.m_Maturity > today && (expiry.isEmpty() || item.m_Maturity < expiry)) expiry = item.m_Maturity;
    QStringList out;
    for (char putCall : {'C', 'P'})
        for (const CQuoteItem& item : it->second)
            if (item.m_Maturity == expiry && item.m_StrikePrice == 100 && item.m_PutCall == putCall &&
                item.m_Symbol.startsWith(underlying + u' ')) {
                out.append(item.m_Symbol);
                break;
            }
    return out;
}

void BM_TwoOptionsOeWindowsOnSim(benchmark::State& state)
{
    CGlobal& g = Global();
    CBenchSimApp sim;
    if (SkipIfFailed(state, sim.StartWithQuotes({"--quote-rate", "1000"}, RegisterOptionsFamily))) return;
    if (!sim.broker.sim.Command("quote XYZ 100.99 101.01 101.00")) {
        state.SkipWithError("orvix-sim took no command");
        return;
    }
    g.OpenOptionsOeWindow(false);
    g.OpenOptionsOeWindow(false);
    std::vector<COptionsOeFrame*> frames = OoeFrames();
    if (frames.size() != 2) {
        state.SkipWithError("the windows did not open");
        return;
    }
    frames[0]->View()->SetUnderlying(QStringLiteral("XYZ"));
    QStringList contracts;
    WaitFor(
        [&] {
            contracts = OoeTwoContracts(QStringLiteral("XYZ"));
            return contracts.size() == 2;
        },
        20000);
    if (contracts.size() != 2) {
        state.SkipWithError("orvix-sim listed no options");
        return;
    }
    for (size_t i = 0; i < 2; ++i)
        frames[i]->View()->SetContract(contracts[int(i)]);
    const bool booked = WaitFor(
        [&] {
            for (COptionsOeFrame* f : frames)
                if (f->View()->ContractSymbol().isEmpty() || f->View()->Book().BidRows().size() < 15) return false;
            return true;
        },
        20000);
    if (!booked) {
        state.SkipWithError("the books did not fill");
        return;
    }
    WaitFor([] { return false; }, 1000); // past the first replies

    // The CPU share over a plain event loop (the watch's zero timer would keep the loop busy), then
    // the longest unserved stretch with the watch on.
    const DeskLoopRun run = RunDeskLoops(state, kOoeSimSeconds, [&frames] {
        qint64 repaints = 0;
        for (COptionsOeFrame* f : frames)
            repaints += f->View()->BookRepaints();
        return repaints;
    });
    state.counters["repaints_per_s_per_window"] = run.PerSecond(double(frames.size()));
}
BENCHMARK(BM_TwoOptionsOeWindowsOnSim)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);

} // namespace

int main(int argc, char** argv)
{
    return RunOffscreenBenchmarks(argc, argv);
}
