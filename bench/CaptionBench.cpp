// The unskinned build's captions: a repaint of a bar from its cached image, a burst of repaints after
// each size change of a resize (each state drawn once per size), and switching the active window
// among 50 framed windows, both bars repainted.
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>
#include "OffscreenMain.h"
#include <memory>
#include <vector>

#include "platformgui/FrameWnd.h"
#include "unskinned/Caption.h"

namespace {

struct CaptionedFrame {
    CFrameWnd* frame = new CFrameWnd; // deletes itself when destroyed
    CSingleLineCaption caption;
    CaptionedFrame(int i)
    {
        frame->Create(QStringLiteral("Stock Watch %1 - a framed window of the desk").arg(i), WS_OVERLAPPEDWINDOW,
                      QRect(20 + i, 20 + i, 420, 240));
        caption.Hook(frame);
        caption.GetBackground()->SetColors(RGB(0, 96, 160), RGB(128, 160, 192));
    }
    ~CaptionedFrame()
    {
        caption.Hook(nullptr);
        frame->DestroyWindow();
    }
};

// What the bar's paint does: its image copied to the screen's (here an image's) pixels.
void Repaint(CCaption& caption, QImage& screen, const QSize& size)
{
    QPainter p(&screen);
    p.drawImage(0, 0, caption.Image(size));
}

void BM_CaptionRepaintFromCache(benchmark::State& state)
{
    CaptionedFrame f(0);
    const QSize size(420, CCaption::Height);
    QImage screen(size, QImage::Format_ARGB32_Premultiplied);
    Repaint(f.caption, screen, size);
    const int renders = f.caption.RenderCount();
    for (auto _ : state)
        Repaint(f.caption, screen, size);
    state.counters["renders"] = f.caption.RenderCount() - renders;
}
BENCHMARK(BM_CaptionRepaintFromCache)->Unit(benchmark::kMicrosecond);

// A resize of 100 steps, 20 repaints after each in both states: renders per state and size.
void BM_CaptionResizeBurst(benchmark::State& state)
{
    CaptionedFrame f(0);
    QImage screen(QSize(620, CCaption::Height), QImage::Format_ARGB32_Premultiplied);
    int renders = 0, sizes = 0;
    for (auto _ : state) {
        const int before = f.caption.RenderCount();
        for (int step = 0; step < 100; ++step) {
            const QSize size(420 + 2 * step, CCaption::Height);
            for (int i = 0; i < 20; ++i) {
                f.caption.WindowProc(CCtSubclassWnd::WmNcActivate, i % 2, 0);
                Repaint(f.caption, screen, size);
            }
        }
        renders += f.caption.RenderCount() - before;
        sizes += 100;
    }
    state.counters["renders_per_state_and_size"] = double(renders) / (2.0 * sizes);
}
BENCHMARK(BM_CaptionResizeBurst)->Unit(benchmark::kMillisecond);

// The active window moves from one of 50 framed windows to the next: the old one's bar turns
// inactive, the new one's active, both repainted.
void BM_CaptionSwitchAmong50(benchmark::State& state)
{
    std::vector<std::unique_ptr<CaptionedFrame>> frames;
    for (int i = 0; i < 50; ++i)
        frames.push_back(std::make_unique<CaptionedFrame>(i));
    const QSize size(420, CCaption::Height);
    QImage screen(size, QImage::Format_ARGB32_Premultiplied);
    size_t active = 0;
    for (auto _ : state) {
        const size_t next = (active + 1) % frames.size();
        CCaption& from = frames[active]->caption;
        CCaption& to = frames[next]->caption;
        from.WindowProc(CCtSubclassWnd::WmNcActivate, 0, 0);
        to.WindowProc(CCtSubclassWnd::WmNcActivate, 1, 0);
        Repaint(from, screen, size);
        Repaint(to, screen, size);
        active = next;
    }
}
BENCHMARK(BM_CaptionSwitchAmong50)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    return RunOffscreenBenchmarks(argc, argv);
}
