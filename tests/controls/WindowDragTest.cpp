// Moving a window by the right button: the drag carries the window along, and a release inside the
// click square (from 3 pixels before the press, as wide as asked) is a click.
#include <QList>
#include <QWidget>
#include <gtest/gtest.h>

#include "controls/WindowDrag.h"
#include "platform/MessageIds.h"
#include "platformgui/Wnd.h"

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

// The windows' own click rules: Level I a release at the press point, Time and Sales a 3-pixel square
// around the press in which the window stays put.
TEST(WindowDrag, EachWindowsClickRuleDecidesTheClickAndWhetherTheWindowWaits)
{
    const QPoint press(250, 170);
    const struct {
        const char* name;
        CDragClick rule;
        QPoint move; // a move before the release, from the press
        bool moved;  // the window followed it
        QPoint release;
        CWindowDrag::Step step;
    } cases[] = {
        {"press point", {0, 1}, {0, 0}, false, {0, 0}, CWindowDrag::Step::Click},
        {"one pixel off", {0, 1}, {1, 0}, true, {1, 0}, CWindowDrag::Step::Taken},
        {"back to the press", {0, 1}, {5, 5}, true, {0, 0}, CWindowDrag::Step::Click},
        {"inside the square", {1, 3, true}, {1, 1}, false, {1, -1}, CWindowDrag::Step::Click},
        {"out of the square", {1, 3, true}, {2, 0}, true, {2, 0}, CWindowDrag::Step::Taken},
    };
    for (const auto& c : cases) {
        QWidget window;
        window.move(200, 150);
        const QPoint start = window.frameGeometry().topLeft();
        CWindowDrag drag;
        EXPECT_EQ(drag.Track(window, WM_RBUTTONDOWN, press, true, c.rule), CWindowDrag::Step::Taken) << c.name;
        EXPECT_EQ(drag.Track(window, WM_MOUSEMOVE, press + c.move, true, c.rule), CWindowDrag::Step::Taken) << c.name;
        EXPECT_EQ(window.frameGeometry().topLeft(), c.moved ? start + c.move : start) << c.name;
        EXPECT_EQ(drag.Track(window, WM_RBUTTONUP, press + c.release, true, c.rule), c.step) << c.name;
    }
}

// The drag then menu of a window: the menu opens once, at the release point of a click; a drag or a
// message off the window's area opens none, and without a window nothing is taken.
TEST(WindowDrag, AClickOpensTheMenuAtItsReleaseAndADragOpensNone)
{
    QWidget window;
    window.move(200, 150);
    QList<QPoint> opened;
    const auto menu = [&opened](QPoint at) { opened.append(at); };
    const auto send = [&](CWindowDrag& drag, QWidget* target, UINT message, QPoint at, bool mayStart) {
        MSG msg;
        msg.message = message;
        msg.pt = at;
        return drag.TrackThenMenu(target, msg, mayStart, CDragClick{3, 6}, menu);
    };
    const QPoint press(250, 170);

    CWindowDrag drag;
    EXPECT_FALSE(send(drag, &window, WM_RBUTTONDOWN, press, false));
    EXPECT_FALSE(send(drag, &window, WM_RBUTTONUP, press, false));
    EXPECT_TRUE(send(drag, &window, WM_RBUTTONDOWN, press, true));
    EXPECT_TRUE(send(drag, &window, WM_RBUTTONUP, press + QPoint(2, -3), false));
    EXPECT_EQ(opened, QList<QPoint>{press + QPoint(2, -3)});

    opened.clear();
    const QPoint start = window.frameGeometry().topLeft();
    EXPECT_TRUE(send(drag, &window, WM_RBUTTONDOWN, press, true));
    EXPECT_TRUE(send(drag, &window, WM_MOUSEMOVE, press + QPoint(30, 10), false));
    EXPECT_TRUE(send(drag, &window, WM_RBUTTONUP, press + QPoint(30, 10), false));
    EXPECT_EQ(window.frameGeometry().topLeft(), start + QPoint(30, 10));
    EXPECT_TRUE(opened.isEmpty());

    CWindowDrag none;
    EXPECT_FALSE(send(none, nullptr, WM_RBUTTONDOWN, press, true));
    EXPECT_FALSE(none.Active());
}

} // namespace
