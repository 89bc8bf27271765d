#include "app/AppWindowHost.h"

#include "core/cache/BaseCache.h"

#include <QApplication>

#include "app/MainFrame.h"
#include "app/ModalDialog.h"
#include "app/SettingsStore.h"
#include "core/global/Global.h"
#include "platform/IniFile.h"
#include "platform/ResourceIds.h"
#include "platformgui/IdleUpdate.h"
#include "platformgui/MessageBox.h"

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

// ---- dialogs: the notices of the cache and the message handler become execution reports
namespace {
int NoticeReportIcon(int icon)
{
    switch (icon) {
    case NoticeIcons::Information: return ReportIcons::Asterisk;
    case NoticeIcons::Error: return ReportIcons::SystemHand;
    default: return ReportIcons::Exclamation;
    }
}

// The heading is the message and the text the order or trade text; a notice without a
// heading has its text as the message.
void NoticeTexts(const CReportNotice& notice, QString& text1, QString& text2)
{
    text1 = notice.heading.isEmpty() ? notice.text : notice.heading;
    text2 = notice.heading.isEmpty() ? QString() : notice.text;
}
} // namespace

void CAppWindowHost::ShowReportWindow(const CReportNotice& notice)
{
    ShowReportModeless(nullptr, nullptr, notice);
}

void CAppWindowHost::ShowReportModeless(CDataSocket* client, CRegBase* window, const CReportNotice& notice)
{
    QString text1, text2;
    NoticeTexts(notice, text1, text2);
    // A single report adds its text to the kept one; its first text is the message.
    if (notice.single && notice.heading.isEmpty()) std::swap(text1, text2);
    ::ShowReportModeless(client, window, text1, text2, notice.title, NoticeReportIcon(notice.icon), 0,
                         notice.hasBackground ? notice.background : ReportDefaultColour, notice.single);
}

void CAppWindowHost::ShowReport(const CReportNotice& notice)
{
    QString text1, text2;
    NoticeTexts(notice, text1, text2);
    ::ShowReport(nullptr, nullptr, text1, text2, notice.title, NoticeReportIcon(notice.icon), 0,
                 notice.hasBackground ? notice.background : ReportDefaultColour);
}
// ---- end dialogs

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
}

void CAppWindowHost::RunIdleOnce()
{
    ::RunIdlePass();
}

void CAppWindowHost::ShowToolbarButtonsByRights()
{
    if (CMainFrame* frame = GetMainFrame()) frame->ShowToolbarButtonsByRights();
}
