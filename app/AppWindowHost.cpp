#include "app/AppWindowHost.h"

#include "core/cache/BaseCache.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>

#include "app/MainFrame.h"
#include "app/SettingsStore.h"
#include "core/global/Global.h"
#include "platform/IniFile.h"
#include "platform/ResourceIds.h"
#include "platformgui/IdleUpdate.h"
#include "platformgui/MessageBox.h"

namespace {
QMessageBox::Icon BoxIcon(int icon)
{
    switch (icon) {
    case NoticeIcons::Information: return QMessageBox::Information;
    case NoticeIcons::Error: return QMessageBox::Critical;
    default: return QMessageBox::Warning;
    }
}

// The one report window that "single" notices share; each adds its text.
QPointer<QMessageBox> g_singleReport;
} // namespace

int CAppWindowHost::ReadSettingInt(const QString& section, const QString& key, int defaultValue)
{
    return Ini::ReadInt(section, key, defaultValue, Global().m_desktopFile);
}

QString CAppWindowHost::ReadSettingString(const QString& section, const QString& key)
{
    // ---- settings store: the swipe lists live in ".\$JuxGlobal.ini" and in the store.
    if (section.compare(QLatin1String("OES-SwipeLists"), Qt::CaseInsensitive) == 0 && Global().m_pSettingsStore)
        return Global().m_pSettingsStore->m_SwipeLists.value(key).join(QLatin1Char(','));
    return Ini::ReadString(section, key, QString(), Global().m_desktopFile);
}

void CAppWindowHost::ShowReportWindow(const CReportNotice& notice)
{
    // Modeless: the trader keeps working while it is up, and it takes no focus.
    const QString text = notice.heading.isEmpty() ? notice.text : notice.heading + QStringLiteral("\n\n") + notice.text;
    if (notice.single && g_singleReport) {
        g_singleReport->setText(g_singleReport->text() + QStringLiteral("\n") + notice.text);
        return;
    }
    CMainFrame* frame = GetMainFrame();
    auto* box = new QMessageBox(BoxIcon(notice.icon),
                                notice.title.isEmpty() ? Global().m_productTitle : notice.title, text,
                                QMessageBox::Ok, frame ? frame->GetWidget() : nullptr);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setAttribute(Qt::WA_ShowWithoutActivating);
    box->setModal(false);
    box->show();
    if (notice.single) g_singleReport = box;
}

void CAppWindowHost::ShowMessageBox(const QString& text, int icon)
{
    UINT type = MB_OK;
    switch (icon) {
    case NoticeIcons::Information: type |= MB_ICONINFORMATION; break;
    case NoticeIcons::Error: type |= MB_ICONERROR; break;
    default: type |= MB_ICONWARNING; break;
    }
    PlatformMessageBox(GetMainFrame(), text, Global().m_productTitle, type);
}

void CAppWindowHost::SetWaitCursor(bool on)
{
    if (on)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

bool CAppWindowHost::AskYesNo(const QString& text, int icon)
{
    UINT type = MB_YESNO;
    switch (icon) {
    case NoticeIcons::Information: type |= MB_ICONINFORMATION; break;
    case NoticeIcons::Error: type |= MB_ICONERROR; break;
    default: type |= MB_ICONQUESTION; break;
    }
    return PlatformMessageBox(GetMainFrame(), text, Global().m_productTitle, type) == IDYES;
}

void CAppWindowHost::Beep()
{
    QApplication::beep();
}

void CAppWindowHost::PlaySoundFile(const QString& file)
{
    // No sound files are played yet: the warning beep stands for them.
    QApplication::beep();
}

void CAppWindowHost::ExitProgram(bool confirm)
{
    CMainFrame* frame = GetMainFrame();
    if (!frame) return;
    frame->m_bConfirmExit = confirm;
    frame->PostMessage(WM_COMMAND, ID_APP_EXIT, 0);
}

void CAppWindowHost::SetClosedByServer()
{
    if (CMainFrame* frame = GetMainFrame()) frame->m_bConfirmExit = false;
}

void CAppWindowHost::SetMainTitle(const QString& title)
{
    if (CMainFrame* frame = GetMainFrame()) frame->SetFrameTitle(title);
}

void CAppWindowHost::RequestPositionsNow()
{
    Global().GetCache().RequestPositionList(0); // once per session: the cache keeps the mark
}

void CAppWindowHost::CompleteStartup()
{
    // Once per run: the files that are read when the start-up completes.
    if (m_startupCompleted) return;
    m_startupCompleted = true;
    CBaseCache& cache = Global().GetCache();
    cache.LoadDeskFile();
    cache.LoadMasterGroups();
    cache.ReloadAlertsAndSubscribe();
    // satellites: the sheet-quote add-on and the DDE server
    Global().StartSatellitesAtStartup();
}

void CAppWindowHost::RunIdleOnce()
{
    ::RunIdlePass();
}

void CAppWindowHost::ShowToolbarButtonsByRights()
{
    if (CMainFrame* frame = GetMainFrame()) frame->ShowToolbarButtonsByRights();
}

// ---------------------------------------------------------------- satellites

int CAppWindowHost::MainLinkGroup()
{
    CMainFrame* frame = GetMainFrame();
    return frame ? frame->GetLinkGroup() : 0;
}

bool CAppWindowHost::GetEsignalCredentials(QString& user, QString& password)
{
    // The settings store keeps them ([General]; the password stored protected).
    const CSettingsStore* store = Global().m_pSettingsStore;
    if (!store) return false;
    user = store->m_ESignalUsername;
    password = store->m_ESignalPassword;
    return !user.isEmpty();
}

bool CAppWindowHost::IsDemoSession()
{
    return CBaseFrame::s_bDemoSystem;
}
