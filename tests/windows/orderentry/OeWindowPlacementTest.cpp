// Where the Level I and Mini order entry windows open and come back: new windows do not pile up
// in one corner, and the exit's desktop brings each back to the pixel, restart after restart.
#include <QApplication>
#include <QMainWindow>
#include <QScreen>
#include <QWidget>
#include <gtest/gtest.h>

#include "app/frames/WindowManager.h"
#include "app/shell/BaseApp.h"
#include "app/shell/MainFrame.h"
#include "common/AppTestUtil.h"
#include "common/TestWait.h"
#include "core/global/Global.h"
#include "platform/IniFile.h"
#include "platform/ResourceIds.h"
#include "platformgui/WindowUtils.h"
#include "windows/orderentry/LevelOneFrame.h"
#include "windows/orderentry/MiniOeFrame.h"
#include "windows/orderentry/OrderEntryFamily.h"

namespace {

class OeWindowPlacementTest : public MenuWindowsTest {
protected:
    OeWindowPlacementTest() { RegisterOrderEntryFamily(app); }
    CBaseFrame* OpenFromMenu(UINT command)
    {
        frame->SendMessage(WM_COMMAND, command, 0);
        PumpEvents(20);
        return Global().m_allFrames.isEmpty() ? nullptr : Global().m_allFrames.last();
    }
    static QString Get(const QString& section, const char* key)
    {
        return Ini::ReadString(section, QLatin1String(key), QStringLiteral("<none>"), Global().m_desktopFile);
    }
    // The exit's save, then the start's restore of "OpenApps".
    static void Restart()
    {
        CWindowManager::Get()->SaveDesktopAndCloseAll(Global());
        PumpEvents(20);
        RestoreDesktopAgain();
    }
    static QPoint Outer(CBaseFrame* f) { return f->GetMainWindow()->frameGeometry().topLeft(); }

    CBaseApp app;
};

TEST_F(OeWindowPlacementTest, EachWindowComesBackToThePixelRestartAfterRestart)
{
    CBaseFrame* l1 = OpenFromMenu(ID_WND_LEVEL_ONE);
    CBaseFrame* mini = OpenFromMenu(ID_WND_MINI_OE);
    ASSERT_TRUE(l1 && mini);
    l1->GetMainWindow()->move(300, 150);
    mini->GetMainWindow()->move(640, 410);
    PumpEvents(20);
    const QPoint l1At = Outer(l1), miniAt = Outer(mini);
    const QSize l1Size = l1->GetMainWindow()->frameGeometry().size();
    const QSize miniSize = mini->GetMainWindow()->frameGeometry().size();
    for (int round = 0; round < 2; ++round) {
        Restart();
        // The size saved is the size the window had, from the first save on.
        const QStringList n = Get(QStringLiteral("OrderEntry-1"), "WindowPos").split(u' ');
        ASSERT_EQ(n.size(), 4) << "round " << round;
        EXPECT_EQ(QSize(n[2].toInt() - n[0].toInt(), n[3].toInt() - n[1].toInt()), l1Size) << "round " << round;
        ASSERT_EQ(Global().m_allFrames.size(), 2)
            << "round " << round << " OpenApps=" << Get(Global().GetMainSectionName(), "OpenApps").toStdString();
        CBaseFrame* a = nullptr;
        CBaseFrame* b = nullptr;
        for (CBaseFrame* f : Global().m_allFrames)
            (f->m_nWindowType == 101 ? a : b) = f;
        ASSERT_TRUE(a && b);
        EXPECT_EQ(Outer(a), l1At) << "round " << round;
        EXPECT_EQ(Outer(b), miniAt) << "round " << round;
        EXPECT_EQ(a->GetMainWindow()->frameGeometry().size(), l1Size) << "round " << round;
        EXPECT_EQ(b->GetMainWindow()->frameGeometry().size(), miniSize) << "round " << round;
    }
}

// A window opened once the frame of another is known saves the size it has, frame and all.
TEST_F(OeWindowPlacementTest, ANewWindowAfterAFramedOneSavesItsOwnSize)
{
    const auto framed = [](CBaseFrame* f) {
        return WaitFor([f] { return f->GetMainWindow()->frameGeometry() != f->GetMainWindow()->geometry(); });
    };
    CBaseFrame* first = OpenFromMenu(ID_WND_LEVEL_ONE);
    ASSERT_TRUE(first && framed(first));
    CBaseFrame* second = OpenFromMenu(ID_WND_LEVEL_ONE);
    ASSERT_TRUE(second && framed(second));
    const QString section = second->m_strSection;
    const QSize size = second->GetMainWindow()->frameGeometry().size();
    CWindowManager::Get()->SaveDesktopAndCloseAll(Global());
    PumpEvents(20);
    const QStringList n = Get(section, "WindowPos").split(u' ');
    ASSERT_EQ(n.size(), 4) << section.toStdString();
    EXPECT_EQ(QSize(n[2].toInt() - n[0].toInt(), n[3].toInt() - n[1].toInt()), size);
}

TEST_F(OeWindowPlacementTest, NewWindowsCascadeInsteadOfPilingUp)
{
    QList<QPoint> places;
    for (UINT command : {ID_WND_LEVEL_ONE, ID_WND_MINI_OE, ID_WND_LEVEL_ONE, ID_WND_MINI_OE, ID_WND_LEVEL_ONE}) {
        CBaseFrame* f = OpenFromMenu(command);
        ASSERT_NE(f, nullptr);
        QWidget* w = f->GetMainWindow();
        EXPECT_FALSE(w->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        EXPECT_FALSE(places.contains(Outer(f))) << Outer(f).x() << "," << Outer(f).y();
        EXPECT_NE(Outer(f), QPoint(0, 0));
        places.append(Outer(f));
    }
}

// New windows go to free space first: each covers neither the main window nor an earlier one
// while the screen has room.
TEST_F(OeWindowPlacementTest, NewWindowsTakeFreeSpaceBeforeTheyCascade)
{
    QList<QRect> placed{frame->GetWindowRect()};
    for (UINT command : {ID_WND_LEVEL_ONE, ID_WND_MINI_OE, ID_WND_LEVEL_ONE}) {
        CBaseFrame* f = OpenFromMenu(command);
        ASSERT_NE(f, nullptr);
        const QRect r = f->GetWindowRect();
        const QRect area = f->GetWidget()->screen()->availableGeometry();
        if (!CBaseFrame::FreePlace(area, r.size(), placed)) break; // the screen is full: the cascade
        for (const QRect& other : placed)
            EXPECT_FALSE(r.intersects(other)) << r.x() << "," << r.y() << " over " << other.x() << "," << other.y();
        placed.append(r);
    }
    EXPECT_GE(placed.size(), 2);
}

// The exit's desktop keeps the stacking: after the restart the windows stand in the order they were
// stacked, the active one on top and active again.
TEST_F(OeWindowPlacementTest, TheRestartStacksTheWindowsAsTheyWereTheActiveOneOnTop)
{
    CBaseFrame* first = OpenFromMenu(ID_WND_LEVEL_ONE);
    CBaseFrame* mini = OpenFromMenu(ID_WND_MINI_OE);
    CBaseFrame* second = OpenFromMenu(ID_WND_LEVEL_ONE);
    ASSERT_TRUE(first && mini && second);
    // The trader brings the first Level I up over the others, then the Mini over it.
    ASSERT_TRUE(ForceForegroundWindow(first->GetWidget()));
    ASSERT_TRUE(ForceForegroundWindow(mini->GetWidget()));
    PumpEvents(20);
    const auto rank = [](CBaseFrame* f) { return WindowStackRank(f->GetWidget()); };
    ASSERT_LT(rank(second), rank(first));
    ASSERT_LT(rank(first), rank(mini));
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        Restart();
        // OpenApps keeps the opening order; StackOrder lists the places bottom first.
        EXPECT_EQ(Get(Global().GetMainSectionName(), "OpenApps"), "101 124 101");
        EXPECT_EQ(Get(Global().GetMainSectionName(), "StackOrder"), "-1 2 0 1");
        ASSERT_EQ(Global().m_allFrames.size(), 3);
        CBaseFrame* a = Global().m_allFrames[0];
        CBaseFrame* m = Global().m_allFrames[1];
        CBaseFrame* b = Global().m_allFrames[2];
        EXPECT_EQ(a->m_strSection, "OrderEntry-1");
        EXPECT_EQ(b->m_strSection, "OrderEntry-2");
        EXPECT_LT(WindowStackRank(frame->GetWidget()), rank(b));
        EXPECT_LT(rank(b), rank(a));
        EXPECT_LT(rank(a), rank(m));
        EXPECT_TRUE(WaitFor([m] { return m->GetWidget()->isActiveWindow(); }));
    }
}

// Every key of the Mini window's save step reaches its section at the exit.
TEST_F(OeWindowPlacementTest, TheExitWritesEveryKeyOfTheMiniWindow)
{
    CBaseFrame* mini = OpenFromMenu(ID_WND_MINI_OE);
    ASSERT_NE(mini, nullptr);
    CWindowManager::Get()->SaveDesktopAndCloseAll(Global());
    PumpEvents(20);
    EXPECT_EQ(Get(Global().GetMainSectionName(), "OpenApps"), "124");
    for (const char* key : {"DefQuantities", "DefPrices", "PriceDef", "ControlBars", "Commas", "ToolTips",
                            "SkinSymColor", "SkinAcctDestColor", "SkinQuotesColor", "LinkGroup", "FocusWnd", "Tabstop",
                            "Topmost", "QuickOeMode", "SnapParent", "SnapGroup", "SnapSide", "RqDlgPos", "WindowPos"})
        EXPECT_NE(Get(QStringLiteral("MiniOe-1"), key), "<none>") << key;
    EXPECT_EQ(Get(QStringLiteral("MiniOe-1"), "ControlBars"), "1,1,0,0");
    EXPECT_EQ(Get(QStringLiteral("MiniOe-1"), "Topmost"), "0");
    // The template takes the look of the first window, never its per-window keys.
    for (const char* key : {"ControlBars", "SkinSymColor", "WindowPos"})
        EXPECT_NE(Get(QStringLiteral("MiniOe-0"), key), "<none>") << key;
    for (const char* key : {"DefQuantities", "LinkGroup", "Topmost", "Symbol"})
        EXPECT_EQ(Get(QStringLiteral("MiniOe-0"), key), "<none>") << key;
}

} // namespace
