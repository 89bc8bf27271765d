// The options chain window offscreen at 1920 x 1080, fed the cache's records directly (no server):
// an option list of 5,000 series into sorted rows with the first month expanded; one repaint of the
// chain grid with all 61 columns shown; a quarter-second tick of 2,000 quotes a second over the 500
// options in sight (each dirty row painted once); and the cache's 5-second pass over 2,000 options
// with either model.
#include <QApplication>
#include <QDate>
#include <QImage>
#include <QMainWindow>
#include <QPainter>
#include <benchmark/benchmark.h>
#include <random>
#include <set>

#include "BenchDesk.h"
#include "OffscreenMain.h"
#include "controls/GridCtrl.h"
#include "core/trading/OptionModel.h"
#include "core/trading/SwRow.h"
#include "protocol/accounts/AcctMsgs.h"
#include "protocol/orders/OrderMsgs.h"
#include "windows/options/chain/OcSpreadLink.h"
#include "windows/options/spreadmonitor/OcSpreadView.h"
#include <functional>
#include "protocol/marketdata/QuoteMsgs.h"
#include "windows/options/OptionsFamily.h"
#include "windows/options/chain/OcCells.h"
#include "windows/options/chain/OptionsChainFrame.h"
#include "windows/options/chain/OptionsChainView.h"

namespace {
constexpr int kOcExpiries = 25;
constexpr int kOcStrikes = 100; // 50 to 149, a call and a put each: 5,000 series
constexpr int kOcQuotesPerTick = 500;

QString OcSymbol(int expiry, int strike, char pc)
{
    const QDate date = QDate::currentDate().addDays(7 * (expiry + 1));
    return QStringLiteral("XYZ %1%2%3").arg(date.toString(QStringLiteral("yyMMdd"))).arg(QChar(pc)).arg(50 + strike);
}

struct OcDesk : CBenchDesk {
    COptionsChainFrame* frame = nullptr;
    CQuoteRplyMsg list;
    QStringList shown; // the options that stream
    OcDesk()
    {
        RegisterOptionsFamily(app);
        AddQuote(QStringLiteral("XYZ"), 100.99);
        for (int e = 0; e < kOcExpiries; ++e)
            for (int k = 0; k < kOcStrikes; ++k)
                for (char pc : {'C', 'P'}) {
                    CQuoteItem item;
                    item.m_Instrument = 'O';
                    item.m_Symbol = OcSymbol(e, k, pc);
                    item.m_Underlying = QStringLiteral("XYZ");
                    item.m_Maturity = QDate::currentDate().addDays(7 * (e + 1)).toString(QStringLiteral("yyyyMMdd"));
                    item.m_StrikePrice = 50 + k;
                    item.m_PutCall = pc;
                    item.m_BidPrice = 1 + k * 0.01;
                    item.m_AskPrice = item.m_BidPrice + 0.05;
                    auto q = std::make_unique<CQuoteInfo>();
                    q->m_Instrument = 'O';
                    q->m_Symbol = item.m_Symbol;
                    q->m_Underlying = item.m_Underlying;
                    q->m_Maturity = item.m_Maturity;
                    q->m_StrikePrice = item.m_StrikePrice;
                    q->m_PutCall = pc;
                    q->m_BidPrice = item.m_BidPrice;
                    q->m_AskPrice = item.m_AskPrice;
                    q->m_LastPrice = q->m_mid = item.m_BidPrice + 0.025;
                    Global().GetCache().AddQuoteInfo(CBaseCache::QualifySymbol(item.m_Symbol, 'O'), std::move(q));
                    list.AddItem(item);
                }
        list.m_Underlying = QStringLiteral("XYZ");
        list.m_Instrument = 'O';
        // Options trading (word 0 bit 20) and multi-leg option orders (word 2 bit 15).
        Global().m_stationCfg.m_features[0] |= 1u << 20;
        Global().m_stationCfg.m_features[2] |= 0x18000u;
        Global().OpenOptionsChain();
        for (auto it = Global().m_allFrames.rbegin(); it != Global().m_allFrames.rend() && !frame; ++it)
            frame = dynamic_cast<COptionsChainFrame*>(*it);
        frame->GetMainWindow()->resize(1920, 1080);
        QApplication::processEvents();
        frame->LoadUnderlying(QStringLiteral("XYZ"), true, false);
        CQuoteRplyMsg underlying;
        CQuoteItem& u = underlying.AddItem();
        u.m_Symbol = QStringLiteral("XYZ");
        u.m_Instrument = 'E';
        frame->OnRequestReply(underlying);
        LoadList();
    }
    // The options of the first rows shown, all months expanded.
    void ShowOptions(int count)
    {
        COptionsChainView& v = *frame->ChainView();
        v.ExpandCollapseAll(true, -1, false);
        Snapshot([](const CSwRow&) { return true; });
        shown.clear();
        for (int row = 1; row < v.ChainGrid().GetRowCount() && int(shown.size()) < count; ++row)
            if (const COcCpDescCell* cell = v.DescCell(row);
                cell && !cell->m_bHeader && v.ChainGrid().GetRowHeight(row) > 0)
                for (const CSwRow* side : {cell->m_pCall, cell->m_pPut})
                    if (side && int(shown.size()) < count) shown << side->m_strBaseSymbol;
    }
    // The list, then the snapshots of the options it subscribed (the first month around the money).
    void LoadList()
    {
        frame->OnRequestReply(list);
        const QStringList& asked = frame->ChainView()->FirstSubscription().m_Sym;
        Snapshot([&](const CSwRow& row) { return asked.contains(row.m_strBaseSymbol + QStringLiteral("@O")); });
    }
    // The snapshot reply of the options the test picks: their rows show.
    template <class Pick> void Snapshot(Pick pick)
    {
        CQuoteRplyMsg snapshot;
        for (CSwRow* row : frame->ChainView()->OptionRows())
            if (pick(*row)) {
                CQuoteItem& item = snapshot.AddItem();
                item.m_Instrument = 'O';
                item.m_Symbol = row->m_strBaseSymbol;
            }
        frame->OnRequestReply(snapshot);
        frame->OnTick250ms();
    }
    ~OcDesk()
    {
        frame->CloseWithoutSaving();
        QApplication::processEvents();
    }
};

OcDesk& TheOcDesk()
{
    return OffscreenFixture<OcDesk>();
}

// The list of 5,000 series into rows, sorted, under month headers, the first month expanded
// around the money.
void BM_OcChainLoad5000(benchmark::State& state)
{
    OcDesk& d = TheOcDesk();
    for (auto _ : state)
        d.LoadList();
    state.counters["rows"] = d.frame->ChainView()->ChainGrid().GetRowCount();
}
BENCHMARK(BM_OcChainLoad5000)->Unit(benchmark::kMillisecond);

// One repaint of the chain grid at the window's size with every one of the 61 columns shown and
// every month expanded.
void BM_OcRepaint61Columns(benchmark::State& state)
{
    OcDesk& d = TheOcDesk();
    COptionsChainView& v = *d.frame->ChainView();
    CGridCtrl& grid = v.ChainGrid();
    std::vector<int> widths;
    for (int col = 0; col < grid.GetColumnCount(); ++col) {
        widths.push_back(grid.GetColumnWidth(col));
        if (grid.GetColumnWidth(col) == 0) grid.SetColumnWidth(col, 48);
    }
    d.ShowOptions(0);
    QApplication::processEvents();
    QWidget* viewport = grid.GetViewport();
    QImage image(viewport->size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter painter(&image);
        grid.PaintCells(painter, image.rect());
    }
    state.counters["columns"] = grid.GetColumnCount();
    state.counters["width"] = image.width();
    state.counters["height"] = image.height();
    for (int col = 0; col < int(widths.size()); ++col)
        grid.SetColumnWidth(col, widths[size_t(col)]);
    d.LoadList();
}
BENCHMARK(BM_OcRepaint61Columns)->Unit(benchmark::kMillisecond);

// A quarter second at 2,000 quotes a second over the 500 options in sight: each quote changes its
// record's bid and marks its row; the tick paints each marked row once.
void BM_OcQuoteTick(benchmark::State& state)
{
    OcDesk& d = TheOcDesk();
    COptionsChainView& v = *d.frame->ChainView();
    d.ShowOptions(kOcQuotesPerTick);
    std::mt19937 rng(40);
    std::vector<CQuoteMsg> quotes(kOcQuotesPerTick);
    std::vector<CQuoteInfo*> records(kOcQuotesPerTick);
    for (int i = 0; i < kOcQuotesPerTick; ++i) {
        const QString& symbol = d.shown[int(rng() % unsigned(d.shown.size()))];
        quotes[size_t(i)].m_Symbol = symbol;
        records[size_t(i)] = v.OptionRows().value(symbol) ? v.OptionRows().value(symbol)->m_pQuote : nullptr;
    }
    QWidget* viewport = v.ChainGrid().GetViewport();
    QImage image(viewport->size(), QImage::Format_ARGB32_Premultiplied);
    size_t dirty = 0;
    double bid = 1;
    for (auto _ : state) {
        bid = bid > 2 ? 1 : bid + 0.01;
        for (size_t i = 0; i < quotes.size(); ++i) {
            if (records[i]) records[i]->m_BidPrice = bid;
            d.frame->OnServerMessage(quotes[i], nullptr);
        }
        dirty = v.DirtyRows().size();
        // The rows the tick repaints, each once (those in sight).
        std::vector<QRect> rects;
        for (int row : v.DirtyRows())
            if (const QRect cell = v.ChainGrid().GetCellRect(row, 0); !cell.isEmpty())
                rects.emplace_back(0, cell.top(), image.width(), cell.height());
        d.frame->OnTick250ms();
        QPainter painter(&image);
        for (const QRect& r : rects)
            v.ChainGrid().PaintCells(painter, r);
    }
    state.counters["dirty_rows"] = double(dirty);
}
BENCHMARK(BM_OcQuoteTick)->Unit(benchmark::kMillisecond);

// The cache's 5-second pass over 2,000 option records of one underlying: Black-Scholes (model 0)
// and the 30-step binomial tree (model 1).
void BM_OcCachePass2000(benchmark::State& state)
{
    OcDesk& d = TheOcDesk();
    (void)d;
    CBaseCache& cache = Global().GetCache();
    static bool made = false;
    static const CQuoteInfo* probe = nullptr;
    if (!made) {
        made = true;
        auto base = std::make_unique<CQuoteInfo>();
        base->m_Symbol = QStringLiteral("ABC");
        base->m_BidPrice = base->m_AskPrice = base->m_LastPrice = 100;
        cache.AddQuoteInfo(QStringLiteral("ABC"), std::move(base));
        for (int i = 0; i < 2000; ++i) {
            auto q = std::make_unique<CQuoteInfo>();
            q->m_Instrument = 'O';
            q->m_Symbol = QStringLiteral("ABC %1%2").arg(QChar(i % 2 ? u'P' : u'C')).arg(i);
            q->m_Underlying = QStringLiteral("ABC");
            q->m_Maturity = QDate::currentDate().addDays(30 + i % 200).toString(QStringLiteral("yyyyMMdd"));
            q->m_PutCall = i % 2 ? 'P' : 'C';
            q->m_StrikePrice = 60 + (i / 2) % 80;
            // Quoted near the model's value at 25% (a price under the option's intrinsic value has
            // no implied volatility and costs the search its whole cap).
            const double t = (30 + i % 200 + 1) / 365.0, k = q->m_StrikePrice;
            const double fair = std::max(0.05, i % 2 ? COptionModel::BlackScholesPut(100, k, 0, 0.25, t)
                                                     : COptionModel::BlackScholesCall(100, k, 0, 0.25, t));
            q->m_BidPrice = fair - 0.05;
            q->m_AskPrice = fair + 0.05;
            q->m_LastPrice = q->m_mid = fair;
            const QString key = CBaseCache::QualifySymbol(q->m_Symbol, 'O');
            const CQuoteInfo* added = cache.AddQuoteInfo(key, std::move(q));
            if (i == 100) probe = added;
        }
        cache.NoteOptionUnderlying(QStringLiteral("ABC"));
    }
    const int model = int(state.range(0));
    const int was = cache.QuoteSettings().m_greekModel;
    cache.QuoteSettings().m_greekModel = model;
    cache.QuoteSettings().m_binomSteps = 30;
    for (auto _ : state)
        cache.RecalcOptionQuotes(QStringLiteral("ABC"), true);
    // One record's implied volatility and model value, to see the pass priced.
    if (probe) {
        state.counters["iv"] = probe->m_impliedVol;
        state.counters["theo"] = probe->m_theoPrice;
    }
    cache.QuoteSettings().m_greekModel = was;
}
BENCHMARK(BM_OcCachePass2000)->Arg(0)->Arg(1)->ArgName("model")->Unit(benchmark::kMillisecond);

// Send of one BUY Condor (four option legs) without dialogs: each leg through the single-order
// checks and the order road, then the parent.
void BM_OcSpreadSend4Legs(benchmark::State& state)
{
    OcDesk& d = TheOcDesk();
    auto* pane = dynamic_cast<COcSpreadView*>(d.frame->SpreadPane());
    auto* link = dynamic_cast<COcSpreadLink*>(d.frame->SpreadMonitor());
    COptionsChainView& v = *d.frame->ChainView();
    CGlobal& g = Global();
    // A station without the road's throttle: each send is measured, not the wait for the next second
    // that the throttle makes after a second's worth.
    const quint32 features = g.m_stationCfg.m_features[0];
    g.m_stationCfg.m_features[0] |= 0x10000000u;
    if (!g.GetCache().FindAccount(QStringLiteral("ACC1"))) {
        auto account = std::make_unique<CAcctItem>();
        account->m_Acct = QStringLiteral("ACC1");
        account->m_Flags2 |= 0x40; // may sell options to open
        g.GetCache().m_accounts[account->m_Acct] = std::move(account);
    }
    const CSwRow* chosen = nullptr;
    for (int row = 1; row < v.ChainGrid().GetRowCount() && !chosen; ++row)
        if (const COcCpDescCell* cell = v.DescCell(row); cell && !cell->m_bHeader && cell->m_pCall &&
                                                         cell->m_pCall->m_pQuote &&
                                                         cell->m_pCall->m_pQuote->m_StrikePrice == 95)
            chosen = cell->m_pCall;
    if (!pane || !link || !chosen) {
        state.SkipWithError("no spread monitor or no 95 call");
        return;
    }
    QString said;
    pane->m_messageBox = [&](const QString& text, const QString&, UINT) {
        said = text;
        return IDYES;
    };
    const std::function<bool(COrderMsg&)> road = pane->m_sendParent;
    long long parents = 0;
    pane->m_sendParent = [&](COrderMsg& order) {
        ++parents;
        return road ? road(order) : true;
    };
    const int row = pane->NewSpreadFromChain(40907, QStringLiteral("CONDOR"), *chosen, *link);
    pane->Grid().SetItemText(row, COcSpreadView::ColAcct, QStringLiteral("ACC1"));
    pane->Grid().SetItemText(row, COcSpreadView::ColDest, QStringLiteral("CBOE"));
    for (auto _ : state)
        pane->SendSpread(row);
    state.counters["legs"] = double(pane->LegFacts((row - 1) / 2).size());
    state.counters["parents_sent"] = double(parents);
    pane->m_sendParent = road;
    g.m_stationCfg.m_features[0] = features;
    if (parents == 0) state.SkipWithError(("nothing sent: " + said + d.host.last).toStdString().c_str());
}
BENCHMARK(BM_OcSpreadSend4Legs)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return RunOffscreenBenchmarks(argc, argv);
}
