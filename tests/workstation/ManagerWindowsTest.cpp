// In manager mode a new Level I, Level II, Mini, Options Order Entry or Algo Order Entry window
// opens behind the window the trader is working in: it is shown without being activated. Outside
// manager mode the new window takes the activation, as every new window does.
// The offscreen platform activates every window it shows, so the manager's case is told by the mark
// the window is mapped with; a display with a window manager leaves the trader's window active.
#include <QApplication>
#include <QWidget>
#include <QWindow>
#include <functional>
#include <gtest/gtest.h>

#include "common/TestHooks.h"
#include "common/TestWait.h"

#include "app/frames/BaseFrame.h"
#include "app/frames/WindowManager.h"
#include "core/global/Global.h"
#include "platformgui/WindowUtils.h"
#include "workstation/DeskSimTest.h"

namespace {

struct MwKind {
    const char* name;
    int type;
    std::function<void(CGlobal&)> open;
};

class ManagerWindowsTest : public DeskSimTest {};

TEST_F(ManagerWindowsTest, InManagerModeANewOrderWindowLeavesTheActiveWindowActive)
{
    ASSERT_NO_FATAL_FAILURE(StartDesk("0"));
    if (IsSkipped()) return;
    CGlobal& g = Global();
    CWnd* mainWnd = CWnd::GetMainWnd();
    ASSERT_NE(mainWnd, nullptr);
    QWidget* main = mainWnd->GetWidget()->window();

    const MwKind kinds[] = {
        {"Level I", 101, [](CGlobal& gl) { gl.OpenLevelOneWindow(false); }},
        {"Level II", 102, [](CGlobal& gl) { gl.OpenLevelTwoWindow(false); }},
        {"Mini", 124, [](CGlobal& gl) { gl.OpenMiniOeWindow(QString(), QString()); }},
        {"Options Order Entry", 141, [](CGlobal& gl) { gl.OpenOptionsOeWindow(false); }},
        {"Algo Order Entry", 163, [](CGlobal& gl) { gl.OpenAlgoOrderEntry(false); }},
    };
    for (const bool manager : {false, true})
        for (const MwKind& k : kinds) {
            SCOPED_TRACE(std::string(k.name) + (manager ? ", manager mode" : ", trader"));
            ManagerMode(manager);
            g.m_pWindowManager->SaveDesktopAndCloseAll(g);
            PumpEvents(20);
            // The trader is working in the main window.
            main->raise();
            main->activateWindow();
            ASSERT_TRUE(WaitFor([&] { return QApplication::activeWindow() == main; }));

            k.open(g);
            CBaseFrame* frame = nullptr;
            for (CBaseFrame* f : g.m_allFrames)
                if (f->m_nWindowType == k.type) frame = f;
            ASSERT_NE(frame, nullptr);
            QWidget* window = frame->GetWidget()->window();
            ASSERT_TRUE(WaitFor([&] { return window->windowHandle() && window->windowHandle()->isExposed(); }));
            // What the window was mapped with: a window shown without activating carries this
            // mark to the platform (offscreen activates every shown window all the same).
            const bool noActivate = window->windowHandle()->property("_q_showWithoutActivating").toBool();
            EXPECT_EQ(noActivate, manager);
            if (!manager) {
                EXPECT_TRUE(WaitFor([&] { return QApplication::activeWindow() == window; }))
                    << "the new window takes the activation";
            }
            EXPECT_FALSE(window->testAttribute(Qt::WA_ShowWithoutActivating)) << "a later showing activates";
            EXPECT_FALSE(IsOpeningBehind(window)) << "once open, a focus given to it activates it";
        }
}

} // namespace
