// The small windows saved with the desktop and reopened by its restore, each in its section, at its
// place and with its settings.
#include <functional>
#include <QMainWindow>

#include <gtest/gtest.h>

#include "ChartsSimTest.h"
#include "app/frames/WindowManager.h"
#include "common/AppTestUtil.h"
#include "core/global/HotKeyRow.h"
#include "core/global/HotKeyTable.h"
#include "core/global/SettingsFiles.h"
#include "platform/IniFile.h"
#include "platform/VirtualKeys.h"
#include "windows/charts/ActLogFrame.h"
#include "windows/charts/ClockFrame.h"
#include "windows/charts/MailMsgFrame.h"
#include "windows/charts/SmallIds.h"

namespace {

// Takes the activity log, the notification log, the clock and the messenger through a desktop save
// and restore, and through the hot keys that minimize them. Each test starts the fixture, opens
// the four windows, looks them up by type in the global frame list and acts on them, pumping
// events between steps. Frames, hot-key table, desktop file and hot-key file are shared state, so
// a test ends by closing its frames without saving, and the hot-key test also empties the rows it
// wrote.
class SmallWindowsDesktop : public ChartsSimTest {
protected:
    // Gives the first frame of the type in list order, or null when there is none, so it also
    // serves to check that a window has gone. Look a frame up again after a close instead of
    // keeping the pointer.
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
    // A skip inside Start() returns from Start() alone, so the test body has to leave by itself.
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
    // Four different places, so that two windows restored in each other's position would fail the
    // check.
    const Case cases[] = {{CActLogFrame::ActivityLogType, "ActivityLog-0", {40, 50}},
                          {CActLogFrame::NotificationLogType, "NotifLog-0", {60, 70}},
                          {CClockFrame::WindowType, "Clock-0", {80, 90}},
                          {CMailMsgFrame::WindowType, "Messenger-0", {100, 110}}};
    for (const Case& c : cases) {
        CBaseFrame* f = Find(c.type);
        ASSERT_NE(f, nullptr) << c.type;
        // Only the top-left corner changes; the present size is handed back with it.
        f->MoveWindow(QRect(c.place, f->GetWindowRect().size()));
    }
    auto* clock = dynamic_cast<CClockFrame*>(Find(CClockFrame::WindowType));
    ASSERT_NE(clock, nullptr);
    // The hook has to be set before OpenSettings(): it answers the dialog itself, clearing the
    // digital box and sending IDOK. The cleared box is the setting looked for after the restore.
    clock->m_settingsShown = [](CClockSettingsDlg& dlg) {
        dlg.CheckDlgButton(SmallIds::IdcClkDigital, 0);
        dlg.SendMessage(WM_COMMAND, IDOK, 0);
    };
    clock->OpenSettings();
    PumpEvents(20);
    CWindowManager::Get()->SaveDesktopAndCloseAll(Global());
    PumpEvents(20);
    // Both halves of the save are checked: the frame has left the list, and its section holds a
    // window position for the restore to read.
    for (const Case& c : cases) {
        EXPECT_EQ(Find(c.type), nullptr) << c.type;
        EXPECT_FALSE(
            Ini::ReadString(QLatin1String(c.section), QStringLiteral("WindowPos"), {}, SettingsFiles().m_desktopFile)
                .isEmpty())
            << c.section;
    }
    // Reset by hand so that the restore starts as on a desktop not yet restored.
    Global().m_desktopRestored = false;
    Global().RestoreDesktop();
    for (const Case& c : cases) {
        CBaseFrame* f = nullptr;
        // The windows may appear some time after the call, hence the wait of up to ten seconds.
        // The assignment in the condition leaves the found frame in f for the checks below.
        ASSERT_TRUE(WaitFor([&] { return (f = Find(c.type)) != nullptr; }, 10000)) << c.section;
        EXPECT_EQ(f->m_strSection, QLatin1String(c.section));
        EXPECT_EQ(f->GetWindowRect().topLeft(), c.place) << c.section;
    }
    // The earlier pointer belongs to the clock closed by the save, so the restored one is looked
    // up afresh.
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

// A window-action hot key ("Minimize All") runs from each small window: pressed on the window, and as
// the command its accelerator window gets (the list, the clock's view, the messenger's frame). A hot
// key on Ctrl+Right is taken before the window cycling.
TEST_F(SmallWindowsDesktop, WindowHotKeysRunFromTheAcceleratorWindow)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    if (IsSkipped()) return;
    // The two rows differ in id and key but end in the same argument, so both keys are expected to
    // minimize. The file must be written before the table is built below.
    ASSERT_TRUE(HotKeyFile::WriteRows(
        HotKeyFile::FileName(), {},
        {SpecialHotKey(11050, VK_F7, 0, 37), SpecialHotKey(11051, VK_RIGHT, CHotKeyRow::ModCtrl, 37)}));
    CHotKeyTable& table = Global().GetHotKeyTable();
    table.m_hotKeyMode = 0;
    table.BuildAcceleratorTable(false);
    ASSERT_TRUE(table.BuildAcceleratorTable(true));
    Global().OpenActivityLog(false);
    Global().OpenNotificationLog(false);
    Global().OpenClock(false);
    Global().OpenMessenger(false);
    // Use it only while the log of that type is open, as the cast's result is used at once; the
    // loop below asserts the frame first.
    const auto log = [](int type) -> CWnd* { return dynamic_cast<CActLogFrame*>(Find(type))->List(); };
    struct Case {
        int type;
        std::function<CWnd*()> acceleratorWindow;
    };
    // The accelerator windows are held as functions, so each is looked up when its case runs and
    // not when the table is filled.
    const Case cases[] = {
        {CActLogFrame::ActivityLogType, [&] { return log(CActLogFrame::ActivityLogType); }},
        {CActLogFrame::NotificationLogType, [&] { return log(CActLogFrame::NotificationLogType); }},
        {CClockFrame::WindowType, [] { return dynamic_cast<CClockFrame*>(Find(CClockFrame::WindowType))->View(); }},
        {CMailMsgFrame::WindowType, [] { return Find(CMailMsgFrame::WindowType); }},
    };
    for (const Case& c : cases) {
        CBaseFrame* f = Find(c.type);
        ASSERT_NE(f, nullptr) << c.type;
        // Every trigger leaves the window minimized, so this runs before each one and once more at
        // the end of a case. Events are pumped after showing and again after activating, before
        // the state is read.
        const auto restore = [&] {
            f->ShowWindow(SW_RESTORE);
            PumpEvents(10);
            f->GetMainWindow()->activateWindow();
            PumpEvents(10);
            return !f->IsIconic();
        };
        ASSERT_TRUE(restore()) << c.type;
        KeyTo(f->GetMainWindow(), Qt::Key_F7);
        EXPECT_TRUE(WaitFor([&] { return f->IsIconic(); }, 5000)) << c.type << ": F7";
        ASSERT_TRUE(restore()) << c.type;
        KeyTo(f->GetMainWindow(), Qt::Key_Right, Qt::ControlModifier);
        EXPECT_TRUE(WaitFor([&] { return f->IsIconic(); }, 5000)) << c.type << ": Ctrl+Right";
        ASSERT_TRUE(restore()) << c.type;
        CWnd* target = c.acceleratorWindow();
        ASSERT_NE(target, nullptr) << c.type;
        // Sends the first row's id directly as a command, so this step passes by the key handling
        // the two presses went through.
        target->SendMessage(WM_COMMAND, WPARAM(11050), 0);
        EXPECT_TRUE(WaitFor([&] { return f->IsIconic(); }, 5000)) << c.type << ": the accelerator window's command";
        ASSERT_TRUE(restore()) << c.type;
    }
    // The table is global: without emptying the rows and building again, F7 and Ctrl+Right would
    // stay bound for later tests.
    ASSERT_TRUE(HotKeyFile::WriteRows(HotKeyFile::FileName(), {}, {}));
    table.BuildAcceleratorTable(false);
    table.BuildAcceleratorTable(true);
    for (const Case& c : cases)
        if (CBaseFrame* f = Find(c.type)) f->CloseWithoutSaving();
    PumpEvents(20);
}

} // namespace
