// CMainFrame: the main window's options in section "Base" (loaded by the console view at its
// initial update, saved at the close), and the commands of the satellite programs.
#include <QMainWindow>
#include <QWidget>

#include "app/shell/MainFrame.h"
#include "app/shell/OrvixView.h"
#include "core/global/Global.h"
#include "core/session/IniTranslate.h"
#include "platform/IniFile.h"
#include "platform/ResourceIds.h"
#include "platformgui/StatusBar.h"

namespace {

const QString kBase = QStringLiteral("Base");
const QString kOptionsGeneral = QStringLiteral("General");
const QString kGlobalFile = QStringLiteral("./$JuxGlobal.ini");
const QString kValuesFile = QStringLiteral("./$JuxValues.ini");

// The default is passed as text and parsed like a stored value. Text that is no whole number, such
// as "yes" or an empty entry, fails toInt and gives the default too.
int ReadBaseInt(const QString& key, int defaultValue)
{
    bool ok = false;
    const int value =
        ReadIniString(kBase, key, QString::number(defaultValue), Global().m_desktopFile).trimmed().toInt(&ok);
    return ok ? value : defaultValue;
}

void WriteBaseInt(const QString& key, int value)
{
    WriteIniString(kBase, key, QString::number(value), Global().m_desktopFile);
}

} // namespace

// Reads back the keys that SaveMainWindowOptions writes, so a key or default changed here must be
// changed there as well. With withLayoutsBar false the layouts bar is left as it is.
void CMainFrame::LoadMainWindowOptions(bool withLayoutsBar)
{
    m_bTabStop = ReadBaseInt(QStringLiteral("Tabstop"), 0) != 0;
    m_bTopmost = ReadBaseInt(QStringLiteral("Topmost"), 0) != 0;
    // The flag is touched only when it differs from the option, so an unchanged option causes no
    // hiding and showing.
    if (QWidget* w = GetWidget(); w && bool(w->windowFlags() & Qt::WindowStaysOnTopHint) != m_bTopmost) {
        // A change of the flag hides the window: it is shown again as it was.
        const bool visible = w->isVisible();
        w->setWindowFlag(Qt::WindowStaysOnTopHint, m_bTopmost);
        if (visible) w->show();
    }
    m_bSnapParent = ReadBaseInt(QStringLiteral("SnapParent"), 0) != 0;
    m_nSnapGroup = ReadBaseInt(QStringLiteral("SnapGroup"), 0);
    m_nSnapSide = ReadBaseInt(QStringLiteral("SnapSide"), 0);
    // The toolbar and the status bar default to 1: without saved entries both are shown, while the
    // other options start at 0.
    ShowToolbar(ReadBaseInt(QStringLiteral("ShowTool"), 1) != 0);
    if (QWidget* bar = m_pStatusBar ? m_pStatusBar->GetWidget() : nullptr)
        bar->setVisible(ReadBaseInt(QStringLiteral("ShowStatus"), 1) != 0);
    // The layouts bar is reached through a callback that may be unset. Its entry is in
    // kGlobalFile, not in the desktop file, and text that is no number counts as hidden.
    if (withLayoutsBar && m_showLayoutsBar) {
        bool ok = false;
        const int show =
            ReadIniString(kBase, QStringLiteral("ShowLayouts"), QStringLiteral("0"), kGlobalFile).trimmed().toInt(&ok);
        m_showLayoutsBar(ok && show != 0);
    }
    if (QMainWindow* main = GetMainWindow()) main->updateGeometry();
}

void CMainFrame::SaveMainWindowOptions()
{
    // Stays in scope to the end of the function, so it spans the ShowLayouts write further down.
    Ini::Batch globalBatch(kGlobalFile);
    WriteBaseInt(QStringLiteral("Tabstop"), m_bTabStop ? 1 : 0);
    WriteBaseInt(QStringLiteral("Topmost"), m_bTopmost ? 1 : 0);
    WriteBaseInt(QStringLiteral("ShowTool"), IsToolbarVisible() ? 1 : 0);
    QWidget* status = m_pStatusBar ? m_pStatusBar->GetWidget() : nullptr;
    // isHidden() and not isVisible(): a bar inside a window that is not on screen reports
    // isVisible() false, which would store 0 for a bar the user had left on.
    WriteBaseInt(QStringLiteral("ShowStatus"), status && !status->isHidden() ? 1 : 0);
    // Without the callback the bar is stored as hidden.
    const bool layouts = m_isLayoutsBarVisible && m_isLayoutsBarVisible();
    WriteIniString(kBase, QStringLiteral("ShowLayouts"), QString::number(layouts ? 1 : 0), kGlobalFile);
    WriteBaseInt(QStringLiteral("SnapParent"), m_bSnapParent ? 1 : 0);
    WriteBaseInt(QStringLiteral("SnapGroup"), m_nSnapGroup);
    WriteBaseInt(QStringLiteral("SnapSide"), m_nSnapSide);
    if (m_saveLayoutsBarState) m_saveLayoutsBarState();
    WriteIniString(kOptionsGeneral, QStringLiteral("StartDDE"), Global().IsDdeServerRunning() ? QStringLiteral("1")
                                                                                       : QStringLiteral("0"),
                   kValuesFile);
}

// Key messages addressed to the frame itself are offered to the view first, so the view's hot keys
// also work while the frame has the focus. Messages for child windows, and those the view does not
// take, go the base class's way.
bool CMainFrame::PreTranslateMessage(MSG* pMsg)
{
    constexpr UINT FirstKeyMessage = 0x0100, LastKeyMessage = 0x0109;
    if (m_pView && pMsg->hwnd == GetSafeHwnd() && pMsg->message >= FirstKeyMessage &&
        pMsg->message <= LastKeyMessage && m_pView->PreTranslateMessage(pMsg))
        return true;
    return CBaseFrame::PreTranslateMessage(pMsg);
}

// ---------------------------------------------------------------- satellites

void CMainFrame::MapSatelliteCommands()
{
    MapCommand(ID_DDE_SERVER, [] { Global().ToggleDdeServer(); });
    MapCommand(ID_SHEET_QUOTE_SERVER, [] { Global().StartSheetQuoteServer(); });
    MapCommand(ID_BASKET_ADDON, [] { Global().StartBasketAddon(); });
    // The symbol is worked out when the command runs, not when it is mapped, so it follows the
    // link state of that moment.
    MapCommand(ID_WND_CLASSIC_CHART, [this] { Global().LaunchChartProgram(false, MenuLinkSymbol(false)); });
}
