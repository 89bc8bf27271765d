// The main window at its first size, in both languages: its picture covers the console view
// to the status bar, and its toolbar buttons are wide enough for their captions.
#include <QAction>
#include <QFontMetrics>
#include <QIcon>
#include <QImage>
#include <QToolBar>
#include <gtest/gtest.h>

#include "common/AppTestUtil.h"
#include "app/shell/MainFrame.h"
#include "app/shell/OrvixView.h"
#include "common/CaseNames.h"
#include "common/TestHooks.h"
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

// The captions are the language's texts drawn by the program over the images: none is left in
// English in Chinese, each fits its button, and the buttons shown fit the window.
TEST_P(MainWindowLook, ToolbarCaptionsAreInTheLanguageAndFitTheirButtons)
{
    const bool chinese = GetParam();
    ASSERT_TRUE(LoadTestLanguage(chinese));
    TestFolder folder;
    CSettingsStore settings;
    auto* frame = new CMainFrame(&settings);
    frame->SetQuitOnDestroy(false);
    ScopeExit destroy([frame] { frame->DestroyWindow(); });
    ASSERT_TRUE(frame->CreateMainWindow());
    frame->ShowWindow(SW_SHOW);
    PumpEvents(100);
    CToolBar* tools = frame->GetToolBar();
    ASSERT_TRUE(tools && tools->GetToolBar());
    QToolBar* bar = tools->GetToolBar();
    const QSize icon = bar->iconSize();
    EXPECT_EQ(icon.width(), 32) << "the captions fit the images";
    int buttons = 0;
    for (int i = 0; i < tools->GetCount(); ++i) {
        if (!tools->GetItemID(i)) continue;
        ++buttons;
        const QString caption = tools->GetImageCaption(i);
        SCOPED_TRACE(caption.toStdString());
        ASSERT_FALSE(caption.isEmpty());
        if (chinese) {
            for (QChar c : caption)
                EXPECT_FALSE(c.isLetter() && c.unicode() < 0x80) << "an English caption in Chinese";
        }
        const QFontMetrics metrics(tools->GetCaptionFont(caption));
        EXPECT_LE(metrics.horizontalAdvance(caption) + 2 * CToolBar::CaptionMargin, icon.width());
        EXPECT_GE(metrics.height(), 11) << "readable";
        // The caption is drawn: white pixels in the middle of the button's image.
        const QImage image = tools->GetButton(i)->icon().pixmap(icon).toImage();
        int white = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                white += image.pixelColor(x, y).lightness() > 200 ? 1 : 0;
        EXPECT_GT(white, 10);
    }
    EXPECT_EQ(buttons, 25);
    // Nothing goes into the bar's overflow menu at the window's first width.
    EXPECT_LE(bar->sizeHint().width(), frame->GetWidget()->width());
}

INSTANTIATE_TEST_SUITE_P(Languages, MainWindowLook, testing::Values(false, true), LanguageCase);

} // namespace
