// The Level I quote bar's model and its line: a quote update (the cache's record updated from the
// message, the row's tick history, the 26 column texts) and the texts alone; then the one-row
// list of the bar painted into an image, what each 250 ms tick costs at most.
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

#include "OffscreenMain.h"
#include "StreamTrade.h"

#include "core/cache/QuoteInfo.h"
#include "core/trading/SwRow.h"
#include "platformgui/ListCtrl.h"
#include "protocol/marketdata/QuoteMsgs.h"
#include "windows/orderentry/L1QuoteDlgBar.h"

namespace {

using Bar = CL1QuoteDlgBar;

struct LevelOneBarModel {
    CQuoteInfo quote;
    CSwRow row;
    CQuoteMsg msg;
    Bar::Texts texts;
    Bar::TextOptions options;
    LevelOneBarModel()
    {
        quote.m_Symbol = QStringLiteral("IBM");
        quote.m_ClosePrice = 180.25;
        quote.m_OpenPrice = 181.0;
        quote.m_HighPrice = 186.0;
        quote.m_LowPrice = 179.5;
        quote.m_CumVolume = 4200000;
        quote.m_updateTime = QStringLiteral("10:15:02");
        row.m_strSymbol = QStringLiteral("IBM");
        row.m_pQuote = &quote;
        msg.m_Symbol = QStringLiteral("IBM");
    }
    // Message i of the bars' stream into the record, the row's tick colours and the bar's texts.
    void Apply(int i)
    {
        SetStreamTrade(msg, i);
        quote.ApplyQuoteMsg(msg);
        row.PushLastTickColor(char16_t(quint8(quote.m_LastTick)));
        row.PushBidTickColor(char16_t(quint8(quote.m_BidTick)));
        row.PushAskTickColor(char16_t(quint8(quote.m_AskTick)));
        Bar::BuildTexts(row, options, texts);
    }
};

void BM_LevelOneQuoteIntoBarTexts(benchmark::State& state)
{
    LevelOneBarModel m;
    int i = 0;
    for (auto _ : state) {
        m.Apply(i++);
        benchmark::DoNotOptimize(m.texts[Bar::ColLast].constData());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_LevelOneQuoteIntoBarTexts)->Unit(benchmark::kMicrosecond);

void BM_LevelOneBarTextsOnly(benchmark::State& state)
{
    LevelOneBarModel m;
    m.Apply(0);
    for (auto _ : state) {
        Bar::BuildTexts(m.row, m.options, m.texts);
        benchmark::DoNotOptimize(m.texts[Bar::ColSize].constData());
    }
}
BENCHMARK(BM_LevelOneBarTextsOnly)->Unit(benchmark::kMicrosecond);

// The bar's list: one row, the 26 columns and the filler, the first nine shown, texts from the model.
class CLevelOneBarBenchList : public CListCtrl {
public:
    explicit CLevelOneBarBenchList(const Bar::Texts& texts) : m_texts(texts) {}

protected:
    void GetDispInfo(NMLVDISPINFO& info) override
    {
        if (info.item.iSubItem < Bar::ColumnCount) *info.item.pszText = m_texts[size_t(info.item.iSubItem)];
    }
    LRESULT OnCustomDraw(NMLVCUSTOMDRAW& cd) override
    {
        if (cd.nmcd.dwDrawStage == CDDS_PREPAINT) return CDRF_NOTIFYITEMDRAW;
        if (cd.nmcd.dwDrawStage == CDDS_ITEMPREPAINT) return CDRF_NOTIFYSUBITEMDRAW;
        cd.clrText = (cd.iSubItem % 3) ? m_up : m_text;
        return CDRF_DODEFAULT;
    }

private:
    const Bar::Texts& m_texts;
    QColor m_up{64, 255, 64}, m_text{230, 230, 230};
};

void BM_LevelOneBarLinePaint(benchmark::State& state)
{
    LevelOneBarModel m;
    m.Apply(0);
    CWnd host;
    host.Create({}, WS_OVERLAPPEDWINDOW, QRect(0, 0, 560, 60), nullptr, 0);
    CLevelOneBarBenchList list(m.texts);
    list.Create({}, WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_OWNERDATA, QRect(0, 0, 540, 40), &host, 1179);
    for (int c = 0; c <= Bar::ColumnCount; ++c)
        list.InsertColumn(c, QStringLiteral("C%1").arg(c), c ? LVCFMT_RIGHT : LVCFMT_LEFT, c < 9 ? 58 : 0);
    list.SetItemCount(1);
    host.ShowWindow(SW_SHOW);
    QApplication::processEvents();
    QImage image(540, list.GetRowHeight(), QImage::Format_RGB32);
    QPainter p(&image);
    int i = 0;
    for (auto _ : state) {
        m.Apply(i++);
        list.PaintRows(p, image.rect());
    }
}
BENCHMARK(BM_LevelOneBarLinePaint)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    return RunOffscreenBenchmarks(argc, argv);
}
