// Price alerts against streamed quotes: 10,000 alerts on 1,000 symbols (ten each, on the
// last, bid and ask), quote updates of changing prices arriving round the symbols. The
// figure is alert checks per second (items): every alert of the quote's symbol counts,
// whether its watched fields changed or not. Prices stay inside the alerts' bands, so
// nothing fires and nothing is written.
#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

#include "core/cache/Alert.h"
#include "core/cache/BaseCache.h"
#include "core/global/Global.h"
#include "protocol/marketdata/QuoteMsgs.h"

namespace {

constexpr int kSymbols = 1000;
constexpr int kPerSymbol = 10;

struct AlertBook {
    QTemporaryDir dir;
    QString old = QDir::currentPath();
    std::unique_ptr<CGlobal> g;
    std::vector<QString> symbols;
    std::vector<std::unique_ptr<CQuoteInfo>> records;

    AlertBook()
    {
        QDir::setCurrent(dir.path());
        g = std::make_unique<CGlobal>();
        CBaseCache& c = g->GetCache();
        for (int s = 0; s < kSymbols; ++s) {
            const QString sym = QStringLiteral("S%1").arg(s);
            symbols.push_back(sym);
            records.push_back(std::make_unique<CQuoteInfo>());
            for (int k = 0; k < kPerSymbol; ++k) {
                auto* a = new CAlert;
                a->m_id = s * kPerSymbol + k + 1;
                a->m_symbol = sym;
                const int field = k % 3;
                a->m_cond1 = {field, k % 2 ? CAlert::OpGreaterEqual : CAlert::OpLessEqual,
                              k % 2 ? 1000.0 + k : 1.0 + k * 0.01, 0};
                if (k % 4 == 0) {
                    a->m_secondMarker = 0;
                    a->m_cond2 = {(field + 1) % 3, CAlert::OpGreater, 2000.0, 0};
                }
                a->m_watched = quint8(1 << field);
                c.FilePriceAlert(a);
            }
        }
    }
    ~AlertBook()
    {
        g.reset();
        QDir::setCurrent(old);
    }
};

void BM_PriceAlertChecks(benchmark::State& state)
{
    AlertBook book;
    CBaseCache& c = book.g->GetCache();
    CQuoteMsg update;
    std::int64_t checks = 0;
    int i = 0;
    for (auto _ : state) {
        const int s = i % kSymbols;
        const double price = 100.0 + (i % 97) * 0.01;
        CQuoteInfo& record = *book.records[s];
        record.m_LastPrice = price;
        record.m_BidPrice = price - 0.01;
        record.m_AskPrice = price + 0.01;
        update.m_ValidFlags[0] = quint8(1 << (i % 3)) | (i % 5 == 0 ? 0x07 : 0);
        c.EvaluatePriceAlerts(update, record, book.symbols[s]);
        checks += kPerSymbol;
        ++i;
    }
    state.SetItemsProcessed(checks);
    if (!c.m_triggeredAlerts.isEmpty()) state.SkipWithError("an alert fired");
}
BENCHMARK(BM_PriceAlertChecks);

} // namespace

BENCHMARK_MAIN();
