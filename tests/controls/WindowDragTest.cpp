// Moving a window by the right button: the drag carries the window along, and a release inside the
// click square (from 3 pixels before the press, as wide as asked) is a click.
#include <QWidget>
#include <gtest/gtest.h>

#include "controls/WindowDrag.h"
#include "platform/MessageIds.h"

namespace {

TEST(WindowDrag, APressDragsTheWindowAndAReleaseInTheSquareIsAClick)
{
    QWidget window;
    window.move(200, 150);
    const QPoint press(250, 170);
    const struct {
        int clickSize;
        QPoint release;
        CWindowDrag::Step step;
    } cases[] = {
        {7, {0, 0}, CWindowDrag::Step::Click},  {7, {-3, -3}, CWindowDrag::Step::Click},
        {7, {3, 3}, CWindowDrag::Step::Click},  {7, {4, 0}, CWindowDrag::Step::Taken},
        {6, {2, 2}, CWindowDrag::Step::Click},  {6, {3, 0}, CWindowDrag::Step::Taken},
        {6, {0, 3}, CWindowDrag::Step::Taken},  {6, {-4, 0}, CWindowDrag::Step::Taken},
    };
    for (const auto& c : cases) {
        CWindowDrag drag;
        EXPECT_EQ(drag.Track(window, WM_RBUTTONDOWN, press, true, c.clickSize), CWindowDrag::Step::Taken);
        EXPECT_EQ(drag.Track(window, WM_RBUTTONUP, press + c.release, true, c.clickSize), c.step)
            << c.clickSize << ": " << c.release.x() << "," << c.release.y();
        EXPECT_FALSE(drag.Active());
    }

    // A drag: the window follows the cursor; messages outside a drag are not its.
    CWindowDrag drag;
    const QPoint start = window.frameGeometry().topLeft();
    EXPECT_EQ(drag.Track(window, WM_MOUSEMOVE, press, true), CWindowDrag::Step::None);
    EXPECT_EQ(drag.Track(window, WM_RBUTTONDOWN, press, false), CWindowDrag::Step::None);
    EXPECT_EQ(drag.Track(window, WM_RBUTTONDOWN, press, true), CWindowDrag::Step::Taken);
    EXPECT_EQ(drag.Track(window, WM_MOUSEMOVE, press + QPoint(40, -20), true), CWindowDrag::Step::Taken);
    EXPECT_EQ(window.frameGeometry().topLeft(), start + QPoint(40, -20));
    EXPECT_EQ(drag.Track(window, WM_LBUTTONDOWN, press, true), CWindowDrag::Step::None);
    EXPECT_EQ(drag.Track(window, WM_RBUTTONUP, press + QPoint(40, -20), true), CWindowDrag::Step::Taken);
    EXPECT_EQ(drag.Track(window, WM_RBUTTONUP, press, true), CWindowDrag::Step::None);
}

} // namespace
