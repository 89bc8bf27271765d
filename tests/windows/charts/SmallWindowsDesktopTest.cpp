// The small windows saved with the desktop and reopened by its restore, each in its section, at its
// place and with its settings.
#include <gtest/gtest.h>

#include "ChartsSimTest.h"
#include "app/frames/WindowManager.h"
#include "core/global/SettingsFiles.h"
#include "platform/IniFile.h"
#include "windows/charts/ActLogFrame.h"
#include "windows/charts/ClockFrame.h"
#include "windows/charts/MailMsgFrame.h"

namespace {

class SmallWindowsDesktop : public ChartsSimTest {
protected:
    static CBaseFrame* Find(int type)
    {
        for (CBaseFrame* f : Global().m_allFrames)
            if (f->WindowType() == type) return f;
        return nullptr;
    }
};

TEST_F(SmallWindowsDesktop, SavedAndRestoredWhereTheyWere)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    if (IsSkipped()) return;
    Global().OpenActivityLog(false);
    Global().OpenNotificationLog(false);
    Global().OpenClock(false);
    Global().OpenMessenger(false);
    struct Case {
        int type;
        const char* section;
        QPoint place;
    };
    const Case cases[] = {{CActLogFrame::ActivityLogType, "ActivityLog-0", {40, 50}},
                          {CActLogFrame::NotificationLogType, "NotifLog-0", {60, 70}},
                          {CClockFrame::WindowType, "Clock-0", {80, 90}},
                          {CMailMsgFrame::WindowType, "Messenger-0", {100, 110}}};
    for (const Case& c : cases) {
        CBaseFrame* f = Find(c.type);
        ASSERT_NE(f, nullptr) << c.type;
        f->MoveWindow(QRect(c.place, f->GetWindowRect().size()));
    }
    auto* clock = dynamic_cast<CClockFrame*>(Find(CClockFrame::WindowType));
    ASSERT_NE(clock, nullptr);
    clock->m_settingsShown = [](CClockSettingsDlg& dlg) {
        dlg.CheckDlgButton(SmallIds::IdcClkDigital, 0);
        dlg.SendMessage(WM_COMMAND, IDOK, 0);
    };
    clock->OpenSettings();
    PumpEvents(20);
    CWindowManager::Get()->SaveDesktopAndCloseAll(Global());
    PumpEvents(20);
    for (const Case& c : cases) {
        EXPECT_EQ(Find(c.type), nullptr) << c.type;
        EXPECT_FALSE(
            Ini::ReadString(QLatin1String(c.section), QStringLiteral("WindowPos"), {}, SettingsFiles().m_desktopFile)
                .isEmpty())
            << c.section;
    }
    Global().m_desktopRestored = false;
    Global().RestoreDesktop();
    for (const Case& c : cases) {
        CBaseFrame* f = nullptr;
        ASSERT_TRUE(WaitFor([&] { return (f = Find(c.type)) != nullptr; }, 10000)) << c.section;
        EXPECT_EQ(f->m_strSection, QLatin1String(c.section));
        EXPECT_EQ(f->GetWindowRect().topLeft(), c.place) << c.section;
    }
    clock = dynamic_cast<CClockFrame*>(Find(CClockFrame::WindowType));
    ASSERT_NE(clock, nullptr);
    EXPECT_FALSE(clock->Settings().digital);
    auto* notification = dynamic_cast<CActLogFrame*>(Find(CActLogFrame::NotificationLogType));
    ASSERT_NE(notification, nullptr);
    EXPECT_TRUE(notification->IsNotification());
    for (const Case& c : cases)
        if (CBaseFrame* f = Find(c.type)) f->CloseWithoutSaving();
    PumpEvents(20);
}

} // namespace
