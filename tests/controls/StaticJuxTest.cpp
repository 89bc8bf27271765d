// The program's labels and the gradient bar: their colours, separators, alignment and shares.
#include <QApplication>
#include <functional>
#include <QWidget>
#include <QWindow>
#include <gtest/gtest.h>

#include "common/TestWait.h"
#include "controls/JuxStatic.h"

namespace {
// Checks labels and the gradient bar by reading pixels of their rendered images and by counting
// paint events. Each test creates its controls as children of one shown host window. Looks are
// tested with Grab, which renders at once, and InkSpan, which finds the columns covered by text.
// The repaint tests instead put event filters on the widgets and let the event loop run, because
// there the number and timing of paints matter and a grab would add paints of its own.
class StaticJuxTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(host.Create({}, WS_OVERLAPPEDWINDOW, QRect(0, 0, 260, 80), nullptr, 0));
        // Child controls become visible only with their host, and the paint-count tests wait for
        // that first real paint.
        host.ShowWindow(SW_SHOW);
    }
    QImage Grab(CWnd& w) { return w.GetWidget()->grab().toImage(); }
    // The columns that hold text ink (brighter than the background) in an image.
    static std::pair<int, int> InkSpan(const QImage& image)
    {
        // Both stay -1 when no column holds ink, so a caller checks first before it uses the span.
        int first = -1, last = -1;
        for (int x = 0; x < image.width(); ++x) {
            for (int y = 0; y < image.height(); ++y) {
                // The limit of 100 lies between the default background 0x2D2D2D, lightness 45, and
                // the default text 0xE6E6E6, lightness 230.
                if (QColor(image.pixel(x, y)).lightness() > 100) {
                    if (first < 0) first = x;
                    last = x;
                    // One bright pixel is enough for a column, so the rest of it is not read.
                    break;
                }
            }
        }
        return {first, last};
    }
    // A fixture member, so it outlives the labels that the tests create as locals.
    CWnd host;
};

TEST_F(StaticJuxTest, LabelDrawsCentredTextInItsColours)
{
    CJuxStatic label;
    ASSERT_TRUE(label.Create(QStringLiteral("1,250"), WS_CHILD | WS_VISIBLE, QRect(0, 0, 120, 20), &host, 5));
    QImage image = Grab(label);
    // A pixel this near the corner lies outside the centred text, so it shows the plain
    // background.
    EXPECT_EQ(QColor(image.pixel(1, 1)), QColorFromRef(0x2D2D2D));
    const auto [first, last] = InkSpan(image);
    ASSERT_GE(first, 0);
    // The label is 120 wide, so its middle is 60; the 3 pixels of slack allow for the uneven blank
    // space around glyphs.
    EXPECT_NEAR((first + last) / 2.0, 60, 3);
    label.SetTextColour(QColor(255, 0, 0));
    label.SetBkColour(QColor(0, 0, 80));
    EXPECT_EQ(label.GetTextColour(), QColor(255, 0, 0));
    label.DrawBorder();
    image = Grab(label);
    EXPECT_EQ(QColor(image.pixel(1, 1)), QColor(0, 0, 80));
    // Right-aligned text ends near the right edge.
    label.m_format = DT_RIGHT;
    // Back to the default greys, for which the ink limit was chosen.
    label.SetBkColour(QColorFromRef(0x2D2D2D));
    label.SetTextColour(QColorFromRef(0xE6E6E6));
    // The last column is 119, so the text may stop up to 7 pixels short of the edge.
    EXPECT_GE(InkSpan(Grab(label)).second, 112);
    label.m_format = DT_LEFT;
    EXPECT_LE(InkSpan(Grab(label)).first, 4);
}

// The labels a tick changes are painted after it, each once however often its owner asked.
TEST_F(StaticJuxTest, RepaintsAskedForInOneTurnAreOnePaintAfterIt)
{
    CJuxStatic label;
    ASSERT_TRUE(label.Create(QStringLiteral("1,250"), WS_CHILD | WS_VISIBLE, QRect(0, 0, 120, 20), &host, 5));
    struct PaintCount : QObject {
        int paints = 0;
        bool eventFilter(QObject*, QEvent* e) override
        {
            if (e->type() == QEvent::Paint) ++paints;
            // Returning false lets the event go on to the label, so counting does not stop the
            // painting.
            return false;
        }
    } count;
    label.GetWidget()->installEventFilter(&count);
    ASSERT_TRUE(WaitFor([&] { return count.paints > 0; }, 5000)) << "the label is shown";
    // Paints left over from showing the window are worked off before the count is set to 0;
    // otherwise they would be taken for the repaint under test.
    QApplication::processEvents();
    count.paints = 0;
    label.SetBkColour(QColor(0, 0, 80));
    label.SetWindowText(QStringLiteral("1,300"));
    label.DrawBorder();
    label.DrawBorder();
    // No events have run since the changes, so any paint counted here was made directly inside one
    // of the calls.
    EXPECT_EQ(count.paints, 0) << "nothing is painted while the owner works";
    ASSERT_TRUE(WaitFor([&] { return count.paints > 0; }, 5000));
    // WaitFor returns at the first paint. Running the queue once more gives a second one the
    // chance to show up in the count.
    QApplication::processEvents();
    EXPECT_EQ(count.paints, 1);
    // The counter is destroyed before the label, so it is taken off the widget first.
    label.GetWidget()->removeEventFilter(&count);
}

// A label asked to repaint paints again only when what it shows changed since its last paint
// (a tick asks every label of a quote line, most of them as they were).
TEST_F(StaticJuxTest, RepaintAskedForIsSkippedWhileTheLabelLooksAsPainted)
{
    // A paint that does not come cannot be waited for. The witness is repainted in every case, and
    // once its paint has arrived, the label's would have arrived too.
    CJuxStatic label, witness;
    ASSERT_TRUE(label.Create(QStringLiteral("1,250"), WS_CHILD | WS_VISIBLE, QRect(0, 0, 120, 20), &host, 5));
    ASSERT_TRUE(witness.Create(QStringLiteral("W"), WS_CHILD | WS_VISIBLE, QRect(0, 30, 60, 20), &host, 6));
    struct PaintCount : QObject {
        int paints = 0;
        bool eventFilter(QObject*, QEvent* e) override
        {
            if (e->type() == QEvent::Paint) ++paints;
            return false;
        }
    } labelPaints, witnessPaints;
    label.GetWidget()->installEventFilter(&labelPaints);
    witness.GetWidget()->installEventFilter(&witnessPaints);
    ASSERT_TRUE(WaitFor([&] { return labelPaints.paints > 0 && witnessPaints.paints > 0; }, 5000));
    QApplication::processEvents();
    // The cases run in order on one label, each starting from the state the last one left: "the
    // same text colour" is unchanged only because the case before it set red.
    const struct {
        const char* change;
        std::function<void()> apply;
        bool paints;
    } cases[] = {
        {"nothing", [] {}, false},
        {"the same text again", [&] { label.SetWindowText(QStringLiteral("1,250")); }, false},
        {"the text", [&] { label.SetWindowText(QStringLiteral("1,300")); }, true},
        {"the text colour", [&] { label.SetTextColour(QColor(255, 0, 0)); }, true},
        {"the same text colour", [&] { label.SetTextColour(QColor(255, 0, 0)); }, false},
        {"the back colour", [&] { label.SetBkColour(QColor(0, 0, 80)); }, true},
        {"the alignment", [&] { label.m_format = DT_RIGHT; }, true},
        {"the separator", [&] { label.m_rightSeparator = true; }, true},
    };
    for (const auto& c : cases) {
        labelPaints.paints = witnessPaints.paints = 0;
        c.apply();
        // Asked for in every case, also where a plain field such as m_format was written, so only
        // the label's comparison with its last paint decides.
        label.DrawBorder();
        // The witness's repaint comes in the same paint of the window as the label's would.
        witness.GetWidget()->update();
        ASSERT_TRUE(WaitFor([&] { return witnessPaints.paints > 0; }, 5000)) << c.change;
        QApplication::processEvents();
        EXPECT_EQ(labelPaints.paints > 0, c.paints) << c.change;
    }
    label.GetWidget()->removeEventFilter(&labelPaints);
    witness.GetWidget()->removeEventFilter(&witnessPaints);
}

TEST_F(StaticJuxTest, RightSeparatorIsTheLastColumn)
{
    CJuxStatic label;
    ASSERT_TRUE(label.Create(QStringLiteral("Bid"), WS_CHILD | WS_VISIBLE, QRect(0, 0, 60, 20), &host, 5));
    label.m_rightSeparator = true;
    const QImage image = Grab(label);
    // The label is 60 wide, so the separator is column 59 over the full height, and column 58 is
    // background again.
    for (int y = 0; y < 20; ++y)
        EXPECT_EQ(QColor(image.pixel(59, y)), QColorFromRef(0x1E1E1E)) << y;
    EXPECT_EQ(QColor(image.pixel(58, 10)), QColorFromRef(0x2D2D2D));
    // With a bitmap the label shows the bitmap only.
    QPixmap picture(60, 20);
    picture.fill(QColor(10, 200, 10));
    label.SetBitmap(picture);
    // The separator is still switched on, yet column 59 must show the picture's green.
    EXPECT_EQ(QColor(Grab(label).pixel(59, 5)), QColor(10, 200, 10));
}

TEST_F(StaticJuxTest, GradientBarShowsItsShare)
{
    CGradStatic bar;
    ASSERT_TRUE(bar.Create({}, WS_CHILD | WS_VISIBLE, QRect(0, 0, 200, 16), &host, 6));
    // Half of 200 pixels fills columns 0 to 99. The colours are spread over the full width, not
    // over the filled part, so the fill ends near yellow instead of red.
    bar.m_share = 0.5;
    QImage image = Grab(bar);
    const QColor left(image.pixel(0, 8));
    EXPECT_GT(left.green(), 100);
    EXPECT_LT(left.red(), 30);
    const QColor mid(image.pixel(99, 8)); // close to the yellow at the middle of the full width
    EXPECT_GT(mid.red(), 170);
    EXPECT_GT(mid.green(), 170);
    for (int x : {100, 150, 199})
        EXPECT_EQ(QColor(image.pixel(x, 8)), QColorFromRef(0x2D2D2D)) << x;
    // A share of 0 must leave even column 0 as background.
    bar.m_share = 0.0;
    image = Grab(bar);
    for (int x : {0, 50, 199})
        EXPECT_EQ(QColor(image.pixel(x, 8)), QColorFromRef(0x2D2D2D)) << x;
    bar.m_share = 1.0;
    // Only a full bar reaches the red end of the gradient.
    const QColor right(Grab(bar).pixel(199, 8));
    EXPECT_GT(right.red(), 110);
    EXPECT_LT(right.green(), 20);
}

} // namespace
