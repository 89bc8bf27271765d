#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

#include "common/SimClient.h"
#include "platformgui/WindowUtils.h"

namespace {

class PaintCounter : public QWidget {
public:
    int paints = 0;

protected:
    void paintEvent(QPaintEvent*) override { ++paints; }
};

bool WaitExposed(QWidget& w)
{
    return WaitFor([&] { return w.windowHandle() && w.windowHandle()->isExposed(); });
}

} // namespace

TEST(WindowUtils, MouseMessagePointsGoToTheScreen)
{
    QWidget top;
    top.setGeometry(200, 150, 300, 200);
    QWidget child(&top);
    child.setGeometry(10, 20, 100, 100);
    top.show();
    ASSERT_TRUE(WaitExposed(top));
    const QPoint origin = top.geometry().topLeft() + QPoint(10, 20);

    const struct {
        LPARAM lParam;
        QPoint client;
    } cases[] = {
        {0x00140005, {5, 20}},
        {LPARAM(0xFFFEFFFCu), {-4, -2}},        // both halves negative
        {LPARAM(qint32(0xFFFEFFFC)), {-4, -2}}, // the same sign-extended to 64 bits
        {LPARAM(0x80007FFFu), {32767, -32768}},
        {LPARAM(0x123400050006ll), {6, 5}}, // bits above 32 do not count
    };
    for (const auto& c : cases) {
        const QPoint screen = origin + c.client;
        EXPECT_EQ(ClientPointToScreen(&child, c.lParam), screen) << c.lParam;
        const QRect drag = MakeDragRect(&child, c.lParam);
        EXPECT_EQ(drag, QRect(screen.x() - 3, screen.y() - 3, 6, 6));
        // {x-3, y-3, x+3, y+3} with the right and bottom edges outside.
        EXPECT_TRUE(drag.contains(screen - QPoint(3, 3)));
        EXPECT_TRUE(drag.contains(screen + QPoint(2, 2)));
        EXPECT_FALSE(drag.contains(screen + QPoint(3, 0)));
        EXPECT_FALSE(drag.contains(screen + QPoint(0, 3)));
        EXPECT_FALSE(drag.contains(screen - QPoint(4, 0)));
    }
}

TEST(WindowUtils, ForegroundTakesOverFromTheActiveWindow)
{
    EXPECT_FALSE(ForceForegroundWindow(nullptr));

    QWidget active;
    active.setGeometry(0, 0, 200, 100);
    PaintCounter target;
    target.setGeometry(50, 50, 200, 100);
    QWidget child(&target);
    target.show();
    ASSERT_TRUE(WaitExposed(target));
    target.showMinimized();
    active.show();
    active.activateWindow();
    ASSERT_TRUE(WaitFor([&] { return QApplication::activeWindow() == &active; }));
    ASSERT_TRUE(target.isMinimized());

    const int paintsBefore = target.paints;
    EXPECT_TRUE(ForceForegroundWindow(&child));
    EXPECT_FALSE(target.isMinimized());
    EXPECT_GT(target.paints, paintsBefore); // repainted at once, not at the next pass of the loop
    EXPECT_TRUE(WaitFor([&] { return QApplication::activeWindow() == &target; }));
}

TEST(WindowUtils, NoForegroundWindowToTakeOverFrom)
{
    QWidget target;
    target.setGeometry(50, 50, 200, 100);
    target.setWindowState(Qt::WindowMinimized);
    ASSERT_TRUE(WaitFor([] { return QGuiApplication::focusWindow() == nullptr; }));
    EXPECT_FALSE(ForceForegroundWindow(&target));
    EXPECT_FALSE(target.isMinimized()); // restored all the same
    QApplication::processEvents();
    EXPECT_EQ(QApplication::activeWindow(), nullptr);
}
