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
                a->m_enabled = true;
                a->m_source1 = field;
                a->m_operator1 = k % 2 ? CAlert::OpAtOrAbove : CAlert::OpAtOrBelow;
                a->m_value1 = k % 2 ? 1000.0 + k : 1.0 + k * 0.01;
                if (k % 4 == 0) {
                    a->m_join = CAlert::JoinAnd;
                    a->m_source2 = (field + 1) % 3;
                    a->m_value2 = 2000.0;
                }
                a->m_watchedFields = 1 << field;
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

// 100 armed rules of one symbol, of every check form (bands on the three prices, gains and
// loses, hits a new, two conditions), and one quote update that changes the last, bid and
// ask: the time of one evaluation of them all. Nothing fires.
void BM_HundredRulesOneSymbol(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString old = QDir::currentPath();
    QDir::setCurrent(dir.path());
    {
        auto g = std::make_unique<CGlobal>();
        CBaseCache& c = g->GetCache();
        const QString sym = QStringLiteral("IBM");
        for (int k = 0; k < 100; ++k) {
            auto* a = new CAlert;
            a->m_id = k + 1;
            a->m_enabled = true;
            a->m_symbol = sym;
            a->m_source1 = k % 3;
            switch (k % 5) {
            case 0: a->m_operator1 = CAlert::OpAtOrAbove, a->m_value1 = 1000 + k; break;
            case 1: a->m_operator1 = CAlert::OpAtOrBelow, a->m_value1 = 1 + k * 0.01; break;
            case 2: a->m_operator1 = CAlert::OpGains, a->m_units1 = 0, a->m_value1 = 50; break;
            case 3: a->m_operator1 = CAlert::OpLoses, a->m_units1 = 0, a->m_value1 = 50; break;
            default: a->m_source1 = 0, a->m_operator1 = CAlert::OpHitsNew, a->m_value1 = -(k % 4); break;
            }
            if (k % 4 == 0) {
                a->m_join = CAlert::JoinAnd;
                a->m_source2 = (a->m_source1 + 1) % 3;
                a->m_value2 = 2000;
            }
            a->m_watchedFields =
                CAlert::WatchedBit(a->m_source1) | (a->m_join >= 0 ? CAlert::WatchedBit(a->m_source2) : 0);
            c.FilePriceAlert(a);
        }
        CQuoteInfo record;
        record.m_ClosePrice = 100;
        record.m_HighPrice = 102;
        record.m_LowPrice = 98;
        record.m_High52Week = 150;
        record.m_Low52Week = 50;
        CQuoteMsg update;
        update.m_ValidFlags[0] = 0x07;
        int i = 0;
        for (auto _ : state) {
            const double price = 100.0 + (i++ % 97) * 0.01;
            c.NoteQuoteBeforeUpdate(record);
            record.m_LastPrice = price;
            record.m_BidPrice = price - 0.01;
            record.m_AskPrice = price + 0.01;
            c.EvaluatePriceAlerts(update, record, sym);
        }
        state.SetItemsProcessed(state.iterations() * 100);
        if (!c.m_triggeredAlerts.isEmpty()) state.SkipWithError("an alert fired");
    }
    QDir::setCurrent(old);
}
BENCHMARK(BM_HundredRulesOneSymbol);

} // namespace

BENCHMARK_MAIN();
