#include "windows/news/RssSavedFrame.h"

#include <memory>

#include "core/global/OrderEntryWindowOps.h"
#include "core/global/SettingsFiles.h"
#include "platform/IniFile.h"
#include "platformgui/Menu.h"

QString CRssSavedFrame::SaveTarget(bool defaultsCopy) const
{
    if (!defaultsCopy) return m_strSection;
    return m_strSection == SectionKind() + QStringLiteral("-1") ? SectionKind() + QStringLiteral("-0") : QString();
}

void CRssSavedFrame::ReadBarsAndPlace(int windowType)
{
    const bool first = OrderEntryWindowOps().CountWindowsOfType(windowType) <= 1;
    const QString file = SettingsFiles().m_desktopFile;
    const QStringList bars =
        Ini::ReadString(m_strSection, QStringLiteral("ControlBars"), QStringLiteral("1,1,0,1"), file)
            .left(80)
            .split(u',');
    m_bShowTitleBar = bars.value(0).trimmed().toInt() != 0;
    m_bShowMenuBar = bars.value(1).trimmed().toInt() != 0;
    if (!m_bShowTitleBar) ModifyStyle(WS_CAPTION, 0);
    int v[4];
    if (ReadWindowPosNumbers(file, v)) {
        const QPoint topLeft(v[0], v[1]);
        PlaceWindowAt(QSize(v[2] - v[0], v[3] - v[1]), IsTemplateSection() && !first ? nullptr : &topLeft);
    } else {
        PlaceWindowAt(QSize(650, 400), nullptr);
    }
}

void CRssSavedFrame::WriteControlBars(const QString& section, const QString& file)
{
    Ini::WriteString(section, QStringLiteral("ControlBars"),
                     QStringLiteral("%1,%2,0,0").arg(m_bShowTitleBar ? 1 : 0).arg(GetMenu() ? 1 : 0), file);
}

void CRssSavedFrame::ToggleMenuBar(UINT menuId)
{
    if (GetMenu()) {
        SetMenu(nullptr);
        m_bShowMenuBar = false;
        return;
    }
    auto menu = std::make_unique<CMenu>();
    if (menu->LoadMenu(menuId)) SetMenu(menu.get());
    m_bShowMenuBar = true;
}

void CRssSavedFrame::SaveState(int instance)
{
    m_strSection = SectionKind() + QStringLiteral("-%1").arg(instance);
    SaveSettings(false);
    SaveSettings(true);
}

void CRssSavedFrame::SaveStateAndClose(int instance)
{
    m_saving = true;
    SaveState(instance);
    m_bSaveOnClose = false;
    m_saving = false;
    m_closed = true;
    SendMessage(WM_CLOSE);
}

void CRssSavedFrame::CloseWithoutSaving()
{
    m_bSaveOnClose = false;
    m_closed = true;
    SendMessage(WM_CLOSE);
}

void CRssSavedFrame::OnClose()
{
    if (m_saving) return;
    if (!m_closed && m_bSaveOnClose) {
        m_strSection = SectionKind() + QStringLiteral("-0");
        SaveSettings(false);
    }
    m_closed = true;
    OnClosing();
    CBaseFrame::OnClose();
}
