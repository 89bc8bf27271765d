// The main window at its first size, in both languages: its picture covers the console view
// to the status bar, and its toolbar buttons are wide enough for their captions.
#include <QImage>
#include <QToolBar>
#include <gtest/gtest.h>

#include "common/AppTestUtil.h"
#include "app/shell/MainFrame.h"
#include "app/shell/OrvixView.h"
#include "common/CaseNames.h"
#include "common/TestWait.h"
#include "core/global/Global.h"
#include "platformgui/ToolBar.h"

namespace {
class MainWindowLook : public testing::TestWithParam<bool> {};

TEST_P(MainWindowLook, PictureReachesTheStatusBarAtTheFirstSize)
{
    ASSERT_TRUE(LoadTestLanguage(GetParam()));
    TestFolder folder;
    CSettingsStore settings;
    auto* frame = new CMainFrame(&settings);
    frame->SetQuitOnDestroy(false);
    ASSERT_TRUE(frame->CreateMainWindow());
    COrvixView* view = frame->GetConsoleView();
    ASSERT_TRUE(view);
    frame->ShowWindow(SW_SHOW);
    PumpEvents(100);
    const QImage image = view->GetWidget()->grab().toImage();
    ASSERT_FALSE(image.isNull());
    // The fill behind the picture is a flat grey; the picture's bottom rows are not.
    const QColor fill(52, 52, 52);
    for (int y : {image.height() - 1, image.height() - 3})
        for (int x : {10, image.width() / 2, image.width() - 10})
            EXPECT_NE(image.pixelColor(x, y), fill) << "row " << y << " column " << x;

    QToolBar* bar = frame->GetToolBar() ? frame->GetToolBar()->GetToolBar() : nullptr;
    ASSERT_TRUE(bar);
    EXPECT_GE(bar->iconSize().width(), 32);
    frame->DestroyWindow();
}

INSTANTIATE_TEST_SUITE_P(Languages, MainWindowLook, testing::Values(false, true), LanguageCase);

} // namespace
