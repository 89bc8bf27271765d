// Algo Order Entry, offscreen, opened as the program opens it on a BAML VWAP order for IBM: a quote
// into the cache's record, the window's quote row and the quote bar's texts (to compare with
// LevelOneBarBench's BM_LevelOneQuoteIntoBarTexts); one repaint of the quote bar's line, what each
// 250 ms tick costs at most; a strategy change (the panel rebuilt and loaded); Send to the order
// road's sink without confirmation; a send hot key for the window's symbol, its quote cached.
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QWidget>
#include <benchmark/benchmark.h>
#include <memory>

#include "BenchAccounts.h"
#include "BenchDesk.h"
#include "OffscreenMain.h"
#include "StreamTrade.h"

#include "core/cache/PropDestItemEx.h"
#include "core/global/HotKeyRow.h"
#include "core/global/HotKeyTable.h"
#include "core/orders/OrderChecker.h"
#include "platform/ResourceIds.h"
#include "platform/Resources.h"
#include "platformgui/ComboBox.h"
#include "protocol/marketdata/QuoteMsgs.h"
#include "protocol/orders/OrderMsgs.h"
#include "windows/algo/AlgoFamily.h"
#include "windows/algo/AlgoOeFrame.h"
#include "windows/algo/AlgoOePanelDlg.h"
#include "windows/algo/AlgoOeQuoteBar.h"
#include "windows/algo/AlgoOeView.h"
#include "windows/algo/AlgoOeWindowIds.h"

namespace {

using namespace AlgoOeWindowIds;
constexpr UINT kAlgoOeSendKey = 11005;
constexpr int kAlgoOeClearEvery = 4096; // sent orders kept in the cache between clears

class AlgoOeBenchUi : public IOrderCheckUi {
public:
    bool AskYesNo(CRegBase*, const QString&, const QString&, bool) override { return false; }
    void ShowReport(CDataSocket*, CRegBase*, const QString&, const QString&, const QString&) override {}
    void ShowMessage(CRegBase*, const QString&, const QString&, int) override {}
    void SetStatusText(int, const QString&) override {}
    void Pump() override {}
    int ReadSettingInt(const QString&, const QString&, int defaultValue) override { return defaultValue; }
    double ReadSettingDouble(const QString&, const QString&, double defaultValue) override { return defaultValue; }
};

class AlgoOeBenchSink : public IOrderSendSink {
public:
    bool Send(COrderMsg&) override
    {
        ++sent;
        return true;
    }
    int sent = 0;
};

struct AlgoOeDesk : CBenchDesk {
    QString old = QDir::currentPath();
    AlgoOeBenchUi ui;
    AlgoOeBenchSink sink;
    CQuoteInfo* quote = nullptr;
    CAlgoFrame* frame = nullptr;
    CQuoteMsg msg;

    AlgoOeDesk()
    {
        QDir::setCurrent(dir.path());
        CGlobal& g = Global();
        settings.m_Tifs = {QStringLiteral("DAY")};
        settings.m_PriceChoices = {LoadResString(IDS_PRICE_MKT)};
        g.m_cmdInfo.m_strPid = QStringLiteral("TRADER1");
        g.m_stationCfg.m_features[0] |= 1u << 15;   // the algo orders right
        g.m_stationCfg.m_features[0] |= 0x10000000; // no throttle
        g.GetOrderChecker().SetUi(&ui);
        g.GetOrderChecker().SetSendSink(&sink);
        RegisterAlgoFamily(app);
        g.GetCache().LoadAlgoStrategies();
        StoreOneAccount(g.GetCache(), QStringLiteral("ALGO1"));
        auto route = MakeOwned<CPropDestItemEx>();
        route->m_Dest = route->m_RealDest = QStringLiteral("BAML");
        route->m_Instrument = 'A';
        g.GetCache().m_destProperties.push_back(std::move(route));
        auto q = std::make_unique<CQuoteInfo>();
        q->m_Symbol = QStringLiteral("IBM");
        q->m_ClosePrice = 180.25;
        q->m_OpenPrice = 181.0;
        q->m_HighPrice = 186.0;
        q->m_LowPrice = 179.5;
        q->m_LastPrice = 182.0;
        q->m_BidPrice = 181.99;
        q->m_AskPrice = 182.01;
        q->m_CumVolume = 4200000;
        q->m_updateTime = QStringLiteral("10:15:02");
        quote = g.GetCache().AddQuoteInfo(QStringLiteral("IBM"), std::move(q));
        msg.m_Symbol = QStringLiteral("IBM");
        msg.m_QuoteService = 127;

        CHotKeyRow key;
        key.NewFormat = true;
        key.CommandId = quint16(kAlgoOeSendKey);
        key.Type = CHotKeyRow::TypeOrder;
        key.IsAlgo = true;
        key.Mode = CHotKeyRow::ModeLoadAndGo;
        key.Action = 1; // BUY
        key.Quantity = 100;
        key.Price = QStringLiteral("MKT");
        key.Destination = QStringLiteral("BAML");
        key.Preference = QStringLiteral("VWAP");
        key.Account = QStringLiteral("ALGO1");
        key.Tif = QStringLiteral("DAY");
        key.VirtualKey = 0x7A; // F11
        // The key reaches the window as a key press does: through the accelerator table's command.
        HotKeyFile::WriteRows(HotKeyFile::FileName(), {}, {key});
        g.GetHotKeyTable().BuildAcceleratorTable(true);

        g.OpenAlgoOrderEntry(false);
        for (CBaseFrame* f : g.m_allFrames)
            if (auto* w = dynamic_cast<CAlgoFrame*>(f)) frame = w;
        CAlgoView& v = *frame->View();
        v.FillAccountList();
        v.FillDestinationList();
        v.SelectText(IdcAlgoOeDest, QStringLiteral("BAML"));
        v.FillStrategyList(QStringLiteral("BAML"));
        v.SelectText(IdcAlgoOeStrategy, QStringLiteral("VWAP"));
        v.ShowStrategyDialog(QStringLiteral("BAML"), QStringLiteral("VWAP"), nullptr);
        v.SetSideCode(QStringLiteral("BUY"));
        v.SetDlgItemText(IdcAlgoOeQty, QStringLiteral("100"));
        v.SelectText(IdcAlgoOeAccount, QStringLiteral("ALGO1"));
        v.SelectText(IdcAlgoOePrice, LoadResString(IDS_PRICE_MKT));
        v.SelectText(IdcAlgoOeTif, QStringLiteral("DAY"));
        frame->LoadSymbol(QStringLiteral("IBM"), true, true);
        frame->ShowWindow(SW_SHOW);
        QApplication::processEvents();
    }
    ~AlgoOeDesk()
    {
        frame->CloseWithoutSaving();
        QApplication::processEvents();
        Global().GetOrderChecker().SetUi(nullptr);
        Global().GetOrderChecker().SetSendSink(nullptr);
        QDir::setCurrent(old);
    }
    // Message i of the bars' stream into the record and the window.
    void Quote(int i)
    {
        SetStreamTrade(msg, i);
        quote->ApplyQuoteMsg(msg);
        frame->OnServerMessage(msg, nullptr);
    }
    void ClearOrders(int n)
    {
        if (n % kAlgoOeClearEvery == 0) Global().GetCache().ClearOrders('E');
    }
};

AlgoOeDesk& TheAlgoOeDesk()
{
    return OffscreenFixture<AlgoOeDesk>();
}

void BM_AlgoOeQuoteIntoBarTexts(benchmark::State& state)
{
    AlgoOeDesk& d = TheAlgoOeDesk();
    CQuoteDlgBar::Texts texts;
    const CQuoteDlgBar::TextOptions options;
    int i = 0;
    for (auto _ : state) {
        d.Quote(i++);
        CQuoteDlgBar::BuildTexts(d.frame->QuoteRow(), options, texts);
        benchmark::DoNotOptimize(texts[CQuoteDlgBar::ColLast].constData());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_AlgoOeQuoteIntoBarTexts)->Unit(benchmark::kMicrosecond);

// A tick's repaint: the row's texts taken and the bar's list painted into an image.
void BM_AlgoOeBarRepaint(benchmark::State& state)
{
    AlgoOeDesk& d = TheAlgoOeDesk();
    CAlgoQuoteBar& bar = *d.frame->QuoteBar();
    QWidget* list = bar.List().GetWidget();
    QImage image(list->size(), QImage::Format_RGB32);
    int i = 0;
    for (auto _ : state) {
        d.Quote(i++);
        bar.RefreshQuoteLine();
        list->render(&image);
    }
}
BENCHMARK(BM_AlgoOeBarRepaint)->Unit(benchmark::kMicrosecond);

// The panel of another strategy shown and loaded from its defaults, and back.
void BM_AlgoOeStrategyChange(benchmark::State& state)
{
    AlgoOeDesk& d = TheAlgoOeDesk();
    CAlgoView& v = *d.frame->View();
    int i = 0;
    for (auto _ : state) {
        v.ShowStrategyDialog(QStringLiteral("BAML"), (i++ % 2) ? QStringLiteral("VWAP") : QStringLiteral("POV"),
                             nullptr);
        QApplication::processEvents();
    }
    v.ShowStrategyDialog(QStringLiteral("BAML"), QStringLiteral("VWAP"), nullptr);
}
BENCHMARK(BM_AlgoOeStrategyChange)->Unit(benchmark::kMillisecond);

void BM_AlgoOeSend(benchmark::State& state)
{
    AlgoOeDesk& d = TheAlgoOeDesk();
    CAlgoView& v = *d.frame->View();
    int n = 0, refused = 0;
    for (auto _ : state) {
        refused += !v.SendOrder();
        state.PauseTiming();
        d.ClearOrders(++n);
        state.ResumeTiming();
    }
    if (refused) state.SkipWithError("the order was refused");
}
BENCHMARK(BM_AlgoOeSend)->Unit(benchmark::kMicrosecond);

void BM_AlgoOeSendHotKey(benchmark::State& state)
{
    AlgoOeDesk& d = TheAlgoOeDesk();
    int n = 0;
    const int before = d.sink.sent;
    for (auto _ : state) {
        d.frame->SendMessage(WM_COMMAND, WPARAM(kAlgoOeSendKey + CHotKeyTable::OffsetCommand), 0);
        state.PauseTiming();
        d.ClearOrders(++n);
        state.ResumeTiming();
    }
    if (d.sink.sent - before != n) state.SkipWithError("the hot key did not send every time");
}
BENCHMARK(BM_AlgoOeSendHotKey)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    return RunOffscreenBenchmarks(argc, argv);
}
