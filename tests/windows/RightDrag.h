#pragma once
// The right-button drag a window's controls take for its caption, as the window tests drive it.
#include <QPoint>
#include <gtest/gtest.h>

#include "platformgui/Wnd.h"

// The right button pressed on the window's control at the screen point `at`, moved by `by` and released
// there: the window takes each message and moves by as much. Gives back the release, for a step that
// goes on from where the button came up.
inline MSG RightDragMovesWindow(CWnd& window, HWND control, QPoint at, QPoint by)
{
    const QPoint start = window.GetWindowRect().topLeft();
    MSG msg;
    msg.hwnd = control;
    msg.pt = at;
    for (const UINT message : {UINT(WM_RBUTTONDOWN), UINT(WM_MOUSEMOVE), UINT(WM_RBUTTONUP)}) {
        msg.message = message;
        if (message == WM_MOUSEMOVE) msg.pt += by;
        EXPECT_TRUE(window.PreTranslateMessage(&msg)) << "message " << message;
    }
    EXPECT_EQ(window.GetWindowRect().topLeft(), start + by);
    return msg;
}
