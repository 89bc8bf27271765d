// A trader's day against orvix-sim, then an abort: windows opened, a layout saved, the language
// changed and the program started again, the broker restarted under it; the desktop file as the
// abort leaves it brings every window back at the next start.
#include <QByteArray>
#include <QScopeGuard>
#include <QString>
#include <gtest/gtest.h>

#include "app/settings/SettingsStore.h"
#include "app/shell/MainFrame.h"
#include "common/AppTestUtil.h"
#include "common/TestFiles.h"
#include "common/TestWait.h"
#include "core/global/Global.h"
#include "platform/IniFile.h"
#include "platform/ResourceIds.h"
#include "platformgui/FileDialog.h"
#include "workstation/DeskRestore.h"
#include "workstation/DeskSimTest.h"

namespace {

const QString kKinds = QStringLiteral("101 102 104");
QString g_layout; // the file the layout dialog answers

class DesktopAfterCrash : public DeskSimTest {
protected:
    static QString OpenApps()
    {
        return Ini::ReadString(QStringLiteral("Base"), QStringLiteral("OpenApps"), QStringLiteral("<none>"),
                               Global().m_desktopFile);
    }
    // Waits for this start's login and its desktop restore.
    bool WaitRestored(int windows)
    {
        CGlobal& g = Global();
        return WaitLoggedIn(30000) && WaitStartedUp(30000) &&
               WaitFor([&] { return g.m_desktopRestored && int(g.m_allFrames.size()) == windows; }, 20000);
    }
};

TEST_F(DesktopAfterCrash, TheDesktopOfTheDayComesBackAfterAnAbort)
{
    ASSERT_NO_FATAL_FAILURE(StartDesk("0"));
    if (IsSkipped()) return;
    CGlobal& g = Global();
    ASSERT_NO_FATAL_FAILURE(RestoreDeskOf(kKinds));

    // Save Layout As.
    const QString layout = folder->Path(QStringLiteral("Day.lyt"));
    {
        // The save finishes once the satellites have saved too: its notice may come later.
        g_layout = layout;
        CFileDialog::s_answer = [](const CFileDialog&) { return g_layout; };
        const auto restore = qScopeGuard([] { CFileDialog::s_answer = nullptr; });
        ModalScript script;
        script.Then([](const Modal& m) { m.End(IDOK); });
        frame->SendMessage(WM_COMMAND, ID_FILE_SAVE_LAYOUT_AS, 0);
        ASSERT_TRUE(WaitFor([&] { return script.Done(); }, 30000));
    }
    EXPECT_EQ(OpenApps(), kKinds);

    // The language changed: it takes effect at the next start, which the trader makes.
    ASSERT_NE(g.m_pSettingsStore, nullptr);
    ASSERT_TRUE(Ini::WriteString(QStringLiteral("General"), QStringLiteral("Language"), QStringLiteral("2"),
                                 g.m_pSettingsStore->m_globalIni));
    ASSERT_NO_FATAL_FAILURE(StartAgain([&] { g.m_desktopRestored = false; }));
    ASSERT_TRUE(WaitRestored(3)) << g.m_allFrames.size() << " windows; " << OpenApps().toStdString();
    EXPECT_EQ(OpenApps(), kKinds);

    // The broker restarts on the same ports; orvix logs in again by itself.
    const int logins = g.m_loginCount;
    broker.sim.Stop();
    ASSERT_TRUE(WaitFor([&] { return g.m_loginState == 0; }, 15000));
    ASSERT_TRUE(broker.StartAgain());
    ASSERT_TRUE(WaitFor([&] { return g.m_loginState == 1 && g.m_loginCount > logins; }, 30000))
        << broker.sim.StdErr().constData();
    PumpEvents(500);
    EXPECT_EQ(OpenApps(), kKinds);

    // The abort: the program ends without a word, leaving the desktop file as it is now.
    const QByteArray left = ReadFileBytes(g.m_desktopFile);
    ASSERT_NO_FATAL_FAILURE(StartAgain([&] {
        WriteFileBytes(g.m_desktopFile, left);
        g.m_desktopRestored = false;
    }));
    EXPECT_TRUE(WaitRestored(3)) << g.m_allFrames.size() << " windows; " << OpenApps().toStdString();
}

// An exit while the restore is still under way (waiting for a satellite to start): the windows it has still
// to open stay in the desktop after those already open, and come back at the next restore.
TEST_F(DesktopAfterCrash, AnExitDuringTheRestoreKeepsTheWindowsStillToOpen)
{
    ASSERT_NO_FATAL_FAILURE(StartDesk("0"));
    if (IsSkipped()) return;
    CGlobal& g = Global();
    ASSERT_NO_FATAL_FAILURE(RestoreDeskOf(QStringLiteral("101")));
    g.m_pendingWindowsText = QStringLiteral("104 102");
    const auto clear = qScopeGuard([&] { g.m_pendingWindowsText.clear(); });
    g.m_pWindowManager->SaveDesktopAndCloseAll(g);
    PumpEvents(20);
    EXPECT_EQ(OpenApps(), QStringLiteral("101 104 102"));
    g.m_pendingWindowsText.clear();
    g.m_desktopRestored = false;
    g.RestoreDesktop();
    EXPECT_TRUE(WaitFor([&] { return g.m_desktopRestored && g.m_allFrames.size() == 3; }, 20000))
        << g.m_allFrames.size() << " windows";
}

} // namespace
