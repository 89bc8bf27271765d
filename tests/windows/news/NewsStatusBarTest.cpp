// The status bars of News and Fundamental Data: shown as their section says, saved, the mail pane
// showing "M" while mail waits and opening the messenger on a double click; Fundamental Data moved
// by the right button, a right click opening its window menu.
#include <algorithm>
#include <QMainWindow>
#include <QMenu>
#include <gtest/gtest.h>

#include "app/shell/BaseApp.h"
#include "app/shell/MainFrame.h"
#include "common/AppTestUtil.h"
#include "common/StatusBarMail.h"
#include "controls/JuxStatusBar.h"
#include "core/global/Global.h"
#include "core/global/SettingsFiles.h"
#include "platform/IniFile.h"
#include "platform/ResourceIds.h"
#include "platformgui/HeaderCtrl.h"
#include "platformgui/ListCtrl.h"
#include "windows/news/FunDataFrame.h"
#include "windows/news/FunDataView.h"
#include "windows/news/NewsFamily.h"
#include "windows/news/NewsFrame.h"

namespace {

// Opens the News and Fundamental Data windows by sending their menu commands to the main frame,
// then checks their status bars, what they save and how they take the right button. The tests
// share the desktop settings file: a key written to a window's "-0" section before the command
// decides how the new window starts, and SaveState writes to the section of the number it is
// given. Each new window is picked up from the global frame list right after its command.
class NewsStatusBarTest : public MenuWindowsTest {
protected:
    NewsStatusBarTest() { RegisterNewsFamily(app); }
    // Searches the global frame list from its end, so with windows of earlier loop passes still
    // listed the newest match wins; null when no frame has the type.
    template <class Frame> Frame* Last()
    {
        for (qsizetype i = Global().m_allFrames.size(); i-- > 0;)
            if (auto* f = dynamic_cast<Frame*>(Global().m_allFrames[i])) return f;
        return nullptr;
    }
    CBaseApp app;
};

TEST_F(NewsStatusBarTest, ShownAsSavedWithItsMailPane)
{
    const QString file = SettingsFiles().m_desktopFile;
    // Each row pairs the section read on opening with the one written by SaveState(4). They
    // differ, so a value read back cannot be the one the test itself wrote.
    const struct {
        const char* window;
        UINT command;
        const char* templateSection;
        const char* key;
        const char* shown;
        const char* section; // saved as
    } cases[] = {
        {"News", ID_WND_NEWS, "News-0", "ControlBars", "1,1,0,1", "News-4"},
        {"Fundamental Data", ID_WND_FUNDAMENTAL_DATA, "FunData-0", "ShowStatus", "1", "FunData-4"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.window);
        const QString templateSection = QLatin1String(c.templateSection);
        // Has to precede the command, as the window takes its bar's state from here while opening.
        Ini::WriteString(templateSection, QLatin1String(c.key), QLatin1String(c.shown), file);
        frame->SendMessage(WM_COMMAND, c.command, 0);
        CBaseFrame* w = Last<CBaseFrame>();
        ASSERT_NE(w, nullptr);
        auto* news = dynamic_cast<CNewsFrame*>(w);
        auto* funData = dynamic_cast<CFunDataFrame*>(w);
        // Exactly one cast succeeds for a row; without this check the next line could call through
        // a null funData.
        ASSERT_TRUE(news || funData);
        CJuxStatusBar* bar = news ? news->StatusBar() : funData->StatusBar();
        ASSERT_NE(bar, nullptr);
        PumpEvents(20);
        EXPECT_TRUE(bar->IsVisible());
        // A fatal failure inside the helper only leaves the helper; the macro makes it end this
        // test too.
        ASSERT_NO_FATAL_FAILURE(ExpectMailPaneOpensTheMessenger(w, bar));
        // Saved shown; hidden, saved hidden.
        const QString section = QLatin1String(c.section);
        // Reads the file anew at each call. A missing key gives an empty string, which fails both
        // checks below.
        const auto saved = [&] { return Ini::ReadString(section, QLatin1String(c.key), QString(), file); };
        w->SaveState(4);
        EXPECT_EQ(saved(), QLatin1String(c.shown));
        w->ShowControlBar(bar, false);
        w->SaveState(4);
        // Fits both formats: the bar's flag is the last field of "1,1,0,1" and the whole of "1".
        EXPECT_TRUE(saved().endsWith(u'0')) << saved().toStdString();
        // Later windows start from this section too, so the key must not outlive its row.
        Ini::DeleteKey(templateSection, QLatin1String(c.key), file);
    }
}

// Without the key the bar is hidden.
TEST_F(NewsStatusBarTest, HiddenByDefault)
{
    for (UINT command : {UINT(ID_WND_NEWS), UINT(ID_WND_FUNDAMENTAL_DATA)}) {
        frame->SendMessage(WM_COMMAND, command, 0);
        CBaseFrame* w = Last<CBaseFrame>();
        ASSERT_NE(w, nullptr);
        auto* news = dynamic_cast<CNewsFrame*>(w);
        auto* funData = dynamic_cast<CFunDataFrame*>(w);
        // Null for any other frame type, so the assertion below reports the command.
        CJuxStatusBar* bar = news ? news->StatusBar() : funData ? funData->StatusBar() : nullptr;
        ASSERT_NE(bar, nullptr) << command;
        EXPECT_FALSE(bar->IsVisible()) << command;
    }
}

TEST_F(NewsStatusBarTest, FundamentalDataMovesByTheRightButton)
{
    frame->SendMessage(WM_COMMAND, ID_WND_FUNDAMENTAL_DATA, 0);
    auto* w = Last<CFunDataFrame>();
    ASSERT_NE(w, nullptr);
    w->GetMainWindow()->move(100, 100);
    // Lets the move take effect before screen positions are computed from the header.
    PumpEvents(50);
    CListCtrl* list = w->View();
    ASSERT_NE(list, nullptr);
    CHeaderCtrl* header = list->GetHeaderCtrl();
    ASSERT_NE(header, nullptr);
    QWidget* headerView = header->GetHeaderView();
    ASSERT_NE(headerView, nullptr);
    // A drag past the press point's square moves the window and opens no menu.
    MSG msg = RightDragMovesWindow(*w, header->GetSafeHwnd(),
                                   headerView->mapToGlobal(QPoint(20, headerView->height() / 2)), QPoint(25, 15));
    EXPECT_TRUE(w->LastContextMenu().isEmpty());
    // A click on the list opens the window's menu.
    msg.hwnd = list->GetSafeHwnd();
    // Computed only now because the drag has moved the window; press and release share this point,
    // which makes them a click.
    msg.pt = list->ClientToScreen(QPoint(30, list->GetWidget()->height() / 2));
    msg.message = WM_RBUTTONDOWN;
    EXPECT_TRUE(w->PreTranslateMessage(&msg));
    // Must be set before the release, since the menu opens while that message is handled.
    OnNextPopupMenu([](QMenu* menu) { menu->close(); });
    msg.message = WM_RBUTTONUP;
    EXPECT_TRUE(w->PreTranslateMessage(&msg));
    EXPECT_EQ(w->LastContextMenu(),
              (QStringList{QStringLiteral("Actions"), QString(), QStringLiteral("View"), QString(),
                           QStringLiteral("System"), QString(), QStringLiteral("Exit"), QStringLiteral("Exit All")}));
}
} // namespace
