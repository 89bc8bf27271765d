/*
 * Restores a feed window's bars and place from the desktop file, and ends its timer and downloads
 * both on closing and on destruction.
 */
#include "windows/news/RssSavedFrame.h"

#include <memory>

#include "core/global/OrderEntryWindowOps.h"
#include "core/global/SettingsFiles.h"
#include "platform/IniFile.h"
#include "platformgui/Menu.h"

void CRssSavedFrame::ReadBarsAndPlace(int windowType)
{
    const bool first = OrderEntryWindowOps().CountWindowsOfType(windowType) <= 1;
    const QString file = SettingsFiles().m_desktopFile;
    const QStringList bars =
        Ini::ReadString(m_strSection, QStringLiteral("ControlBars"), QStringLiteral("1,1,0,1"), file)
            .left(80)
            .split(u',');
    // A missing entry reads as off: "1" alone shows the title bar and hides the menu bar.
    m_bShowTitleBar = bars.value(0).trimmed().toInt() != 0;
    m_bShowMenuBar = bars.value(1).trimmed().toInt() != 0;
    ApplyTitleSwitch();
    int v[4];
    if (ReadWindowPosNumbers(file, v)) {
        // The numbers are left, top, right and bottom: 100, 50, 750, 450 gives 650 × 400 at (100,
        // 50).
        const QPoint topLeft(v[0], v[1]);
        PlaceWindowAt(QSize(v[2] - v[0], v[3] - v[1]), IsTemplateSection() && !first ? nullptr : &topLeft);
    } else {
        PlaceWindowAt(QSize(650, 400), nullptr);
    }
}

CRssSavedFrame::~CRssSavedFrame()
{
    m_refreshTimer.stop();
    m_fetcher.AbortAll();
}

void CRssSavedFrame::OnClosing()
{
    m_refreshTimer.stop();
    m_fetcher.AbortAll();
}
