// The small windows in the unskinned build, against orvix-sim: the clock and the messenger open with
// the unskinned defaults under the keys without "Skin"; the two log windows take their theme from
// their own "Theme" key, else from [General] LogTheme, and their black palette is the unskinned one.
#include <gtest/gtest.h>

#include "ChartsSimTest.h"

#include "common/AppTestUtil.h"
#include "common/BuildVariant.h"
#include "common/TestWait.h"
#include "common/WindowFrames.h"
#include "core/global/Global.h"
#include "core/global/SettingsFiles.h"
#include "platform/IniFile.h"
#include "platform/IniValues.h"
#include "windows/charts/ActLogFrame.h"
#include "windows/charts/ClockFrame.h"
#include "windows/charts/MailMsgFrame.h"
#include "windows/charts/OrderHistoryFrame.h"

namespace {

// Opens the small windows with the unskinned build switched on and checks which ini keys they read
// and write. Each test prepares sections of the desktop file first, since a window's settings
// follow from what the file holds when it opens; it then opens the window through Global(),
// compares its settings, saves its state and reads the keys back. Both log windows are of one
// class, so the activity log is found by passing over the notification one. Frames are closed
// without saving, so that only the explicit SaveState() calls decide what the next opening finds.
CActLogFrame* ActivityLog()
{
    for (CBaseFrame* f : Global().m_allFrames)
        if (auto* w = dynamic_cast<CActLogFrame*>(f); w && !w->IsNotification()) return w;
    return nullptr;
}

QString File()
{
    return SettingsFiles().m_desktopFile;
}

// Closes without saving, so the section keeps what the test or SaveState() put there, and pumps
// events to let the close finish. Treat f as gone afterwards.
void Close(CBaseFrame* f)
{
    f->CloseWithoutSaving();
    PumpEvents(20);
}

using SmallWindowsUnskinned = ChartsSimTest;

TEST_F(SmallWindowsUnskinned, TheClockAndTheMessengerOpenWithTheUnskinnedDefaults)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    if (IsSkipped()) return;
    // Held to the end of the test, so every window below opens and saves as unskinned.
    ScopedBuild build(true);
    Ini::DeleteSection(QStringLiteral("Clock-0"), File());
    // A planted skinned colour that must be neither read nor overwritten: the clock still opens
    // black, and the value is still "1 2 3" after its save.
    Ini::WriteString(QStringLiteral("Clock-0"), QStringLiteral("SkinBackColor"), QStringLiteral("1 2 3"), File());
    Global().OpenClock(false);
    CClockFrame* clock = FirstOpenFrame<CClockFrame>();
    ASSERT_NE(clock, nullptr);
    EXPECT_EQ(clock->Settings().back, RGB(0, 0, 0));
    EXPECT_EQ(clock->Settings().text, RGB(0, 255, 0));
    EXPECT_EQ(clock->Settings().font.family(), QStringLiteral("Microsoft Sans Serif"));
    EXPECT_EQ(clock->Settings().font.pointSize(), 36);
    clock->SaveState(0);
    EXPECT_EQ(Ini::ReadString(QStringLiteral("Clock-0"), QStringLiteral("SkinBackColor"), {}, File()), "1 2 3");
    // Colours are stored as decimal red, green and blue with spaces between, so RGB(0, 255, 0)
    // becomes "0 255 0".
    EXPECT_EQ(Ini::ReadString(QStringLiteral("Clock-0"), QStringLiteral("ForeColor"), {}, File()), "0 255 0");
    EXPECT_EQ(Ini::ReadString(QStringLiteral("Clock-0"), QStringLiteral("FontSize"), {}, File()), "36");
    Close(clock);

    // Whatever an earlier run left is removed, so the colours below are the defaults and an absent
    // skinned key means the save did not write it.
    Ini::DeleteSection(QStringLiteral("Messenger-0"), File());
    Global().OpenMessenger(false);
    CMailMsgFrame* mail = FirstOpenFrame<CMailMsgFrame>();
    ASSERT_NE(mail, nullptr);
    EXPECT_EQ(mail->Settings().inBack, RGB(0, 128, 255));
    EXPECT_EQ(mail->Settings().inText, RGB(255, 255, 255));
    EXPECT_EQ(mail->Settings().outBack, RGB(255, 255, 255));
    EXPECT_EQ(mail->Settings().outText, RGB(0, 0, 0));
    mail->SaveState(0);
    EXPECT_EQ(Ini::ReadString(QStringLiteral("Messenger-0"), QStringLiteral("InboxBackColor"), {}, File()),
              "0 128 255");
    EXPECT_TRUE(
        Ini::ReadString(QStringLiteral("Messenger-0"), QStringLiteral("SkinInboxBackColor"), {}, File()).isEmpty());
    Close(mail);
}

TEST_F(SmallWindowsUnskinned, TheLogWindowsTakeTheirThemeOrTheGeneralOne)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    if (IsSkipped()) return;
    ScopedBuild build(true);
    const QString log = QStringLiteral("ActivityLog-0");
    Ini::DeleteSection(log, File());
    // The general theme is 1 and the window's section is empty, so a scheme of 1 can only come
    // from the general key.
    Ini::WriteString(QStringLiteral("General"), QStringLiteral("LogTheme"), QStringLiteral("1"), File());
    Global().OpenActivityLog(false);
    CActLogFrame* w = ActivityLog();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->ColourScheme(), 1) << "no Theme of its own: the general one";
    // Differs from the general 1 on purpose: when the log is opened again, 0 proves that its own
    // key was taken.
    w->SetColourScheme(0); // "&Black"
    w->SaveState(0);
    EXPECT_EQ(Ini::ReadString(log, QStringLiteral("Theme"), {}, File()), "0");
    EXPECT_TRUE(Ini::ReadString(log, QStringLiteral("SkinTheme"), {}, File()).isEmpty());
    Close(w);
    Global().OpenActivityLog(false);
    w = ActivityLog();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->ColourScheme(), 0) << "its own Theme wins over the general one";
    Close(w);
    // A number other than 0 and 1 is the black palette with neither entry checked.
    Ini::WriteString(log, QStringLiteral("Theme"), QStringLiteral("2"), File());
    Global().OpenActivityLog(false);
    w = ActivityLog();
    ASSERT_NE(w, nullptr);
    // The number is kept as read and not brought back to 0 or 1; only the palette lookup treats it
    // like 0.
    EXPECT_EQ(w->ColourScheme(), 2);
    EXPECT_EQ(CLogFrame::SchemeColours(w->ColourScheme()), CLogFrame::SchemeColours(0));
    Close(w);

    // Neither key: the order history's black palette, black background, white text, buys in cyan.
    Ini::DeleteKey(QStringLiteral("General"), QStringLiteral("LogTheme"), File());
    Ini::DeleteSection(QStringLiteral("OrderHistory-0"), File());
    Global().OpenOrderHistoryWindow(0, 0, 'E');
    COrderHistoryFrame* history = FirstOpenFrame<COrderHistoryFrame>();
    ASSERT_NE(history, nullptr);
    EXPECT_EQ(history->ColourScheme(), 0);
    // The palette is read by index, so the order of its entries matters as well as their colours.
    const auto black = CLogFrame::SchemeColours(0);
    EXPECT_EQ(black[0], RGB(0, 0, 0));
    EXPECT_EQ(black[1], RGB(255, 255, 255));
    EXPECT_EQ(black[2], RGB(0, 255, 255));
    EXPECT_EQ(black[5], RGB(255, 255, 0));
    Close(history);
}

} // namespace
