#pragma once
// A desktop of the given window kinds restored after the login: the windows the start-up reopened
// saved and closed first, then one window of each kind opened as the desktop restore opens them.
#include <QString>
#include <gtest/gtest.h>

#include "app/frames/WindowManager.h"
#include "common/AppTestUtil.h"
#include "common/TestWait.h"
#include "core/global/Global.h"
#include "platform/IniFile.h"

// A complete trader profile: the end of a desktop restore asks for none.
inline void CompleteTraderProfile()
{
    CStationCfg& cfg = Global().m_stationCfg;
    cfg.m_name = cfg.m_email = cfg.m_city = cfg.m_state = cfg.m_country = QStringLiteral("X");
}

// The windows open saved and closed, the desktop's "OpenApps" made kinds ("101 102 ...") and the trader
// profile completed, so that the restore's end asks for none.
inline void PrepareDeskOf(const QString& kinds)
{
    CGlobal& g = Global();
    CWindowManager* manager = g.m_pWindowManager;
    ASSERT_NE(manager, nullptr);
    manager->SaveDesktopAndCloseAll(g);
    PumpEvents(20);
    ASSERT_TRUE(g.m_allFrames.isEmpty());
    Ini::WriteString(QStringLiteral("Base"), QStringLiteral("OpenApps"), kinds, g.m_desktopFile);
    CompleteTraderProfile();
}

// kinds: the "OpenApps" text. Fails the test when the windows are not all back.
inline void RestoreDeskOf(const QString& kinds)
{
    ASSERT_NO_FATAL_FAILURE(PrepareDeskOf(kinds));
    CGlobal& g = Global();
    const int count = int(kinds.count(u' ')) + 1;
    g.m_desktopRestored = false;
    g.RestoreDesktop();
    ASSERT_TRUE(WaitFor([&] { return g.m_desktopRestored && int(g.m_allFrames.size()) == count; }, 20000))
        << g.m_allFrames.size() << " of " << count << " windows";
}
