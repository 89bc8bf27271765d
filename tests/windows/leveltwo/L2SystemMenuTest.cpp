// The context menu's System submenu: "Move" and "Size" run by keyboard on the Level II window.
#include <QMainWindow>
#include <QWidget>
#include <gtest/gtest.h>

#include "common/AppTestUtil.h"
#include "tests/windows/leveltwo/L2TradeTestUtil.h"
#include "platform/MessageIds.h"
#include "platformgui/KeyboardMoveSize.h"
#include "platformgui/Menu.h"
#include "windows/leveltwo/LevelTwoFrame.h"
#include "windows/leveltwo/LevelTwoView.h"

namespace {

// Drives KeyboardMoveSize through the commands of the context menu's System submenu. Run sends a
// command and then the keys that move or size the window, and the tests compare the geometry
// before and after. An arrow key is worth 8 pixels.
class L2SystemMenuTest : public L2OwnWindowTest {
protected:
    void SetUp() override
    {
        L2OwnWindowTest::SetUp();
        // A fatal failure in the base SetUp returns from that call alone, so without this check l2
        // would be used after a failed start.
        if (HasFatalFailure()) return;
        PumpEvents(10);
        window = l2->GetMainWindow()->window();
    }
    // The submenu's command as the menu sends it, then the keys.
    void Run(WPARAM command, std::initializer_list<int> keys)
    {
        CMenu menu;
        l2->GetView()->BuildContextMenu(menu, nullptr);
        // The submenu is found by its zero-based position, so an entry added ahead of it in
        // BuildContextMenu shifts this index.
        CMenu* system = menu.GetSubMenu(7);
        ASSERT_NE(system, nullptr);
        // GetMenuState returns 0xFFFFFFFF when the menu has no such command.
        ASSERT_NE(system->GetMenuState(UINT(command), MF_BYCOMMAND), 0xFFFFFFFFu);
        l2->SendMessage(WM_COMMAND, command, 0);
        PumpEvents(5);
        ASSERT_TRUE(KeyboardMoveSize::Active());
        for (int key : keys)
            KeyTo(window, key);
        PumpEvents(5);
    }

    QWidget* window = nullptr;
};

TEST_F(L2SystemMenuTest, MoveAndSizeFollowTheArrowKeysUntilEnter)
{
    // The offscreen platform takes its frame margins off the window's first placement.
    Run(SC_MOVE, {Qt::Key_Right, Qt::Key_Left, Qt::Key_Return});
    // Taken after the first run, whose Right and Left cancel out, so later offsets are free of the
    // margin shift.
    const QRect start = window->geometry();
    Run(SC_MOVE, {Qt::Key_Right, Qt::Key_Right, Qt::Key_Down, Qt::Key_Return});
    EXPECT_FALSE(KeyboardMoveSize::Active());
    // Two Rights make 2 * 8 = 16 and one Down makes 8.
    EXPECT_EQ(window->geometry().topLeft(), start.topLeft() + QPoint(16, 8));
    EXPECT_EQ(window->size(), start.size());
    KeyTo(window, Qt::Key_Left);
    PumpEvents(5);
    EXPECT_EQ(window->geometry().topLeft(), start.topLeft() + QPoint(16, 8)) << "the keys go back to the window after Enter";

    const QSize before = window->size();
    // Sizing moves the right and bottom edges: Right adds 8 to the width, Up takes 8 off the
    // height, and the top left corner stays.
    Run(SC_SIZE, {Qt::Key_Right, Qt::Key_Up, Qt::Key_Enter});
    EXPECT_EQ(window->size(), before + QSize(8, -8));
    EXPECT_EQ(window->geometry().topLeft(), start.topLeft() + QPoint(16, 8));
}

TEST_F(L2SystemMenuTest, EscapePutsTheWindowBack)
{
    const QRect start = window->geometry();
    Run(SC_MOVE, {Qt::Key_Left, Qt::Key_Up, Qt::Key_Escape});
    EXPECT_FALSE(KeyboardMoveSize::Active());
    EXPECT_EQ(window->geometry(), start);
    Run(SC_SIZE, {Qt::Key_Down, Qt::Key_Down, Qt::Key_Escape});
    EXPECT_EQ(window->geometry(), start);
}

TEST_F(L2SystemMenuTest, AMaximisedWindowIsNeitherMovedNorSized)
{
    l2->SendMessage(WM_SYSCOMMAND, SC_MAXIMIZE, 0);
    PumpEvents(10);
    // Sent straight to the frame, because Run requires the keyboard mode to become active.
    l2->SendMessage(WM_SYSCOMMAND, SC_MOVE, 0);
    EXPECT_FALSE(KeyboardMoveSize::Active());
    l2->SendMessage(WM_SYSCOMMAND, SC_SIZE, 0);
    EXPECT_FALSE(KeyboardMoveSize::Active());
}

} // namespace
