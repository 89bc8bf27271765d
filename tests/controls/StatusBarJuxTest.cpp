// The dark status bar: its panes' colours and separators, gauges from either side, over-full and
// empty gauges, text insets, hit tests, double clicks to the parent, and a picture of it.
#include <QApplication>
#include <QDir>
#include <QPainter>
#include <gtest/gtest.h>

#include "common/TestWait.h"
#include "controls/JuxStatusBar.h"
#include "platform/MessageIds.h"
#include "platformgui/ListTestHost.h"

namespace {
// Checks the status bar's panes in two ways: as part of the shown bar, and drawn alone into an
// image where exact columns can be compared. SetUp builds a bar of three panes with texts and a
// fixed size inside a host that records the messages it receives. The gauge and text tests set up
// pane 1, call DrawAlone and read colours or ink from the result. The double-click test sends a
// mouse event to the bar and follows it to the host, then back through the hit test to a pane.
class StatusBarJuxTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(host.Create({}, WS_OVERLAPPEDWINDOW, QRect(0, 0, 420, 60), nullptr, 0));
        ASSERT_TRUE(bar.Create(&host));
        // The panes have no command ids of their own; the tests address them by index.
        static const UINT ids[] = {0, 0, 0};
        ASSERT_TRUE(bar.SetIndicators(ids, 3));
        bar.SetPaneInfo(1, 0, SBPS_NORMAL, 80);
        bar.SetPaneInfo(2, 0, SBPS_NORMAL, 60);
        bar.SetPaneText(0, QStringLiteral("Ready"));
        bar.SetPaneText(1, QStringLiteral("BP 72%"));
        bar.SetPaneText(2, QStringLiteral("12:30"));
        // The size is set by hand, so that column 399 is the bar's last one.
        bar.GetWidget()->setGeometry(0, 0, 400, 24);
        host.ShowWindow(SW_SHOW);
        // The condition never holds, so this simply runs the event loop for 20 ms and lets the
        // shown bar settle before it is measured.
        WaitFor([] { return false; }, 20);
    }
    // Pane i drawn alone into an image of its own, 101 pixels wide.
    QImage DrawAlone(int i, const QString& text = {})
    {
        // Replaces the pane's text, with an empty one by default, so that no letters cover the
        // gauge colours being read.
        bar.SetPaneText(i, text);
        // Wider than the pane's 101 pixels, so that the separator drawn just outside it at column
        // 101 can be read too.
        QImage image(120, 20, QImage::Format_RGB32);
        // Magenta is not among the bar's colours, so a pixel left unpainted fails a comparison.
        image.fill(Qt::magenta);
        QPainter p(&image);
        bar.DrawPane(p, i, QRect(0, 0, 101, 20));
        return image;
    }
    // Row 10 is halfway down the 20-pixel image.
    static QColor At(const QImage& image, int x) { return image.pixel(x, 10); }
    CListTestHost host;
    CJuxStatusBar bar;
    // Start has only red and end only blue, so one pixel tells how far along the gradient it lies.
    const QColor start{200, 0, 0};
    const QColor end{0, 0, 250};
};

TEST_F(StatusBarJuxTest, NewBarIsDark)
{
    const QImage image = bar.GetWidget()->grab().toImage();
    // The top row lies above the panes and shows the bar's own darker colour.
    for (int x : {0, 200, 399})
        EXPECT_EQ(QColor(image.pixel(x, 0)), QColorFromRef(0x1E1E1E)) << x;
    for (int i = 0; i < 3; ++i) {
        const QRect r = bar.GetItemRect(i);
        EXPECT_EQ(QColor(image.pixel(r.left() + 1, r.top() + 1)), QColorFromRef(0x2D2D2D)) << i;
        EXPECT_EQ(bar.GetPaneBkColour(i), QColorFromRef(0x2D2D2D));
        EXPECT_EQ(bar.GetPaneTextColour(i), QColorFromRef(0xE6E6E6));
        EXPECT_EQ(bar.GetPaneTextFormat(i), DT_CENTER);
        EXPECT_FALSE(bar.GetPaneBold(i));
    }
    // The separator right of a pane.
    const QRect r = bar.GetItemRect(1);
    // Left plus width is the first column after the pane, not its last one.
    EXPECT_EQ(QColor(image.pixel(r.left() + r.width(), r.top() + 2)), QColorFromRef(0x1E1E1E));
    EXPECT_EQ(bar.GetPaneText(1), QStringLiteral("BP 72%"));
    EXPECT_EQ(bar.SetPaneTextFormat(1, DT_LEFT), 1);
}

TEST_F(StatusBarJuxTest, GaugeFillsFromTheLeft)
{
    bar.SetPaneGauge(1, true, true, start, end);
    // Half of the 101 columns, rounded down, is 50: columns 0 to 49 are filled and column 50 is
    // background.
    bar.SetPaneGaugeValue(1, 50, 100);
    const QImage image = DrawAlone(1);
    EXPECT_EQ(At(image, 0), start);
    // The gradient runs over the filled part, not the whole pane. At step 49 of 50, red is 200 -
    // 196 = 4 and blue is 245, nearly the end colour.
    EXPECT_EQ(At(image, 49), QColor(200 - 200 * 49 / 50, 0, 250 * 49 / 50));
    EXPECT_EQ(At(image, 50), QColorFromRef(0x2D2D2D));
    EXPECT_EQ(At(image, 101), QColorFromRef(0x1E1E1E)); // the separator at the pane's right edge
}

TEST_F(StatusBarJuxTest, GaugeFillsFromTheRight)
{
    bar.SetPaneGauge(1, true, false, start, end);
    bar.SetPaneGaugeValue(1, 50, 100);
    const QImage image = DrawAlone(1);
    // The mirror image: the start colour sits at the right edge, column 100, and column 51 is 49
    // steps away from it.
    EXPECT_EQ(At(image, 100), start);
    EXPECT_EQ(At(image, 51), QColor(200 - 200 * 49 / 50, 0, 250 * 49 / 50));
    EXPECT_EQ(At(image, 50), QColorFromRef(0x2D2D2D));
}

TEST_F(StatusBarJuxTest, OverfullAndEmptyGauges)
{
    bar.SetPaneGauge(1, true, true, start, end);
    // Both values must be cut to a full gauge. The large one also guards the arithmetic: 100000000
    // times a width of 101 does not fit in 32 bits.
    for (int value : {150, 100000000}) {
        bar.SetPaneGaugeValue(1, value, 100);
        const QImage image = DrawAlone(1);
        EXPECT_EQ(At(image, 0), start) << value;
        EXPECT_NE(At(image, 99), QColorFromRef(0x2D2D2D)) << value;
    }
    // A value below 0 fills nothing, not even the first column.
    bar.SetPaneGaugeValue(1, -5, 100);
    EXPECT_EQ(At(DrawAlone(1), 0), QColorFromRef(0x2D2D2D));
    // Maximum 0: the pane looks like one without a gauge, its text in the pane's colour (the
    // text is drawn twice, so only its solid pixels are compared).
    bar.SetPaneGaugeValue(1, 50, 0);
    bar.SetPaneTextColour(1, QColor(255, 255, 0));
    const QImage gauge = DrawAlone(1, QStringLiteral("MMM"));
    bar.SetPaneGauge(1, false, true, start, end);
    const QImage plain = DrawAlone(1, QStringLiteral("MMM"));
    int solid = 0;
    for (int x = 0; x < 101; ++x) {
        for (int y = 0; y < 20; ++y) {
            // Blended edge pixels are skipped, because drawing the text twice makes them stronger
            // than in the plain pane.
            if (QColor(plain.pixel(x, y)) != QColor(255, 255, 0)) continue;
            EXPECT_EQ(QColor(gauge.pixel(x, y)), QColor(255, 255, 0));
            ++solid;
        }
    }
    // Without solid pixels the loop would have compared nothing and still passed.
    EXPECT_GT(solid, 10);
}

TEST_F(StatusBarJuxTest, TextInsets)
{
    // Finds the first and last text column as a pair, or -1 for both without text. The limit of
    // 150 leaves out faint glyph edges.
    const auto ink = [](const QImage& image) {
        int first = -1, last = -1;
        for (int x = 0; x < 101; ++x) {
            for (int y = 0; y < 20; ++y) {
                if (QColor(image.pixel(x, y)).lightness() > 150) {
                    if (first < 0) first = x;
                    last = x;
                    break;
                }
            }
        }
        return std::make_pair(first, last);
    };
    bar.SetPaneTextFormat(1, DT_LEFT | DT_SINGLELINE | DT_VCENTER);
    const int withFlags = ink(DrawAlone(1, QStringLiteral("IIII"))).first;
    bar.SetPaneTextFormat(1, DT_LEFT);
    // With the alignment alone the text keeps one more pixel from the edge than with the extra
    // flags. The right side below mirrors this, so there the last ink column is one less.
    EXPECT_EQ(ink(DrawAlone(1, QStringLiteral("IIII"))).first, withFlags + 1);
    bar.SetPaneTextFormat(1, DT_RIGHT | DT_SINGLELINE);
    const int rightFlags = ink(DrawAlone(1, QStringLiteral("IIII"))).second;
    bar.SetPaneTextFormat(1, DT_RIGHT);
    EXPECT_EQ(ink(DrawAlone(1, QStringLiteral("IIII"))).second, rightFlags - 1);
    bar.SetPaneBold(1, true);
    EXPECT_TRUE(bar.GetPaneBold(1));
    EXPECT_EQ(bar.GetPaneFont(true).weight(), QFont::Bold);
}

TEST_F(StatusBarJuxTest, DoubleClickReachesTheParentWhichFindsThePane)
{
    const QRect r = bar.GetItemRect(2);
    const QPoint at = r.center();
    ListTestMouse(bar.GetWidget(), QEvent::MouseButtonDblClick, at, Qt::LeftButton);
    // Exactly one message: the bar must pass the double click on, and not twice.
    ASSERT_EQ(host.Count(WM_LBUTTONDBLCLK), 1);
    for (const auto& m : host.got) {
        if (m.message != WM_LBUTTONDBLCLK) continue;
        // The bar sits at 0,0 in the host, so the point in the message has the same numbers in
        // both windows.
        QPoint p(GET_X_LPARAM(m.lParam), GET_Y_LPARAM(m.lParam));
        EXPECT_EQ(p, at);
        EXPECT_EQ(bar.HitTestPane(&p), 2);
    }
    QPoint between(r.left() - 1, r.center().y());
    // Checked only where the column left of pane 2 is a gap; if pane 1 reaches that far, the point
    // belongs to it.
    if (!bar.GetItemRect(1).contains(between)) { EXPECT_EQ(bar.HitTestPane(&between), -1); }
    // The bar is 400 wide, so this point is past its end. Like a null pointer, it finds no pane
    // and gives -1.
    QPoint beyond(500, 5);
    EXPECT_EQ(bar.HitTestPane(&beyond), -1);
    EXPECT_EQ(bar.HitTestPane(nullptr), -1);
}

#if ORVIX_PICTURES
// Draws a typical bar for people to look at; the test itself checks only that the picture was
// saved.
TEST_F(StatusBarJuxTest, GrabbedToPng)
{
    const QString dir = qEnvironmentVariable("ORVIX_SCREENSHOT_DIR");
    bar.SetPaneTextFormat(0, DT_LEFT | DT_SINGLELINE | DT_VCENTER);
    bar.SetPaneGauge(1, true, true, QColorFromRef(0x408000), QColorFromRef(0x00C4C4));
    bar.SetPaneGaugeValue(1, 72, 100);
    bar.SetPaneTextColour(1, QColor(Qt::black));
    bar.SetPaneBold(1, true);
    bar.SetPaneTextFormat(1, DT_CENTER | DT_SINGLELINE | DT_VCENTER);
    bar.SetPaneTextFormat(2, DT_RIGHT | DT_SINGLELINE | DT_VCENTER);
    bar.SetPaneText(1, QStringLiteral("BP 72%"));
    // Saving does not create folders, so the target folder is made first.
    QDir().mkpath(dir);
    EXPECT_TRUE(bar.GetWidget()->grab().save(dir + QStringLiteral("/StatusBar_dark.png")));
}
#endif

} // namespace
