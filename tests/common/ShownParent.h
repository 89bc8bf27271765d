#pragma once
// A test whose controls live on a top-level window of its own: the window is made at the size given
// and shown before the test, and destroyed after it however the test ends.
#include <QRect>
#include <gtest/gtest.h>

#include "platformgui/Wnd.h"

template <int Width, int Height> class ShownParentTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(parent.Create(QString(), WS_OVERLAPPEDWINDOW, QRect(0, 0, Width, Height), nullptr, 0));
        parent.ShowWindow(SW_SHOW);
    }
    void TearDown() override { parent.DestroyWindow(); }
    CWnd parent;
};
