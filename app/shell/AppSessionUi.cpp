#include "app/shell/AppSessionUi.h"

#include <QApplication>

#include "app/frames/ModalDialog.h"
#include "app/frames/WindowManager.h"
#include "app/session/EditPasswordDlg.h"
#include "app/session/LoginConnectionsDlg.h"
#include "app/session/LoginDlg.h"
#include "app/session/LoginProgressDlg.h"
#include "app/session/LoginRejectDlg.h"
#include "app/session/NewPasswordDlg.h"
#include "app/shell/MainFrame.h"
#include "app/shell/OrvixView.h"
#include "core/global/Global.h"
#include "core/session/CmdLineInfo.h"
#include "platform/ResourceIds.h"
#include "platformgui/IdleUpdate.h"
#include "platformgui/MessageBox.h"
#include "platformgui/WindowUtils.h"

CAppSessionUi::CAppSessionUi() = default;

CAppSessionUi::~CAppSessionUi()
{
    if (m_pProgress) {
        m_pProgress->m_onDestroyed = nullptr;
        m_pProgress->DestroyWindow();
    }
}

void CAppSessionUi::ShowProgress(const QString& firstText)
{
    CMainFrame* frame = GetMainFrame();
    if (m_pProgress || Global().m_exiting || (frame && !frame->m_bFullClose)) return;
    m_foreground = QApplication::activeWindow();
    EnableAllFrames(false);
    auto* dlg = new CLoginProgressDlg(firstText, frame);
    dlg->SetAutoDelete(true);
    dlg->m_onDestroyed = [this](bool cancelled) {
        m_pProgress = nullptr;
        EnableAllFrames(true);
        if (cancelled) Global().OnLoginProgressCancelled();
    };
    if (!dlg->Create(CLoginProgressDlg::TemplateId, frame)) {
        dlg->m_onDestroyed = nullptr;
        delete dlg;
        EnableAllFrames(true);
        return;
    }
    m_pProgress = dlg;
    dlg->ShowWindow(SW_SHOW);
    dlg->UpdateWindow();
}

bool CAppSessionUi::IsProgressShown() const
{
    return m_pProgress != nullptr;
}

void CAppSessionUi::AddProgressLine(const QString& line, bool highlighted)
{
    if (m_pProgress) m_pProgress->AddLine(line, highlighted);
}

void CAppSessionUi::CloseProgress()
{
    if (!m_pProgress) return;
    CLoginProgressDlg* dlg = m_pProgress;
    dlg->m_onDestroyed = nullptr;
    m_pProgress = nullptr;
    dlg->DestroyWindow();
    EnableAllFrames(true);
    if (m_foreground) ForceForegroundWindow(m_foreground);
}

bool CAppSessionUi::AskCredentials(QString& trader, bool, QString& password, bool& replaceLogin)
{
    CLoginDlg dlg(GetMainFrame());
    dlg.m_strTrader = trader;
    dlg.m_bReplace = replaceLogin;
    if (DoModalDialog(dlg) != IDOK) return false;
    trader = dlg.m_strTrader;
    password = dlg.m_strPassword;
    WipeText(dlg.m_strPassword);
    replaceLogin = dlg.m_bReplace;
    return true;
}

bool CAppSessionUi::ShowRejection(const QString& reason, bool exitOnly)
{
    CLoginRejectDlg dlg(reason, exitOnly, GetMainFrame());
    return DoModalDialog(dlg) == IDOK;
}

bool CAppSessionUi::AskNewPassword(const QString& reason, QString& newPassword)
{
    CNewPasswordDlg dlg(reason, GetMainFrame());
    if (DoModalDialog(dlg) != IDOK) return false;
    newPassword = dlg.m_strPassword;
    WipeText(dlg.m_strPassword);
    return true;
}

void CAppSessionUi::ShowMessage(const QString& text, const QString& caption, Icon icon)
{
    UINT type = MB_OK;
    switch (icon) {
    case Icon::Information: type |= MB_ICONINFORMATION; break;
    case Icon::Warning: type |= MB_ICONWARNING; break;
    case Icon::Error: type |= MB_ICONERROR; break;
    }
    PlatformMessageBox(GetMainFrame(), text, caption, type);
}

// ---- dialogs
bool CAppSessionUi::ChooseConnections(const CLoginMsg& reply, QStringList& choices)
{
    QList<CLoginServerItem> servers;
    for (const CLoginServerItem* s : reply.m_servers)
        servers.append(*s);
    CLoginConnectionsDlg dlg(servers, GetMainFrame());
    if (DoModalDialog(dlg) != IDOK) return false;
    choices = dlg.m_choices;
    return true;
}

void CAppSessionUi::OnLoginStarting()
{
    // A dialog or sheet that is up ends as cancelled (its windows are enabled again when it
    // returns), then every window hears of the new login.
    if (CWindowManager* manager = CWindowManager::Get())
        manager->BroadcastLoginStarting();
    else
        EndModalDialogs();
}

void CAppSessionUi::OpenEditPasswordDialog()
{
    RunEditPasswordCommand(GetMainFrame());
}
// ---- end dialogs

void CAppSessionUi::OnDataConnectionLost()
{
    if (CWindowManager* manager = CWindowManager::Get()) manager->OnDataConnectionLost();
}

void CAppSessionUi::PostExitCommand(bool confirmExit)
{
    CMainFrame* frame = GetMainFrame();
    if (!frame) return;
    frame->m_bConfirmExit = confirmExit;
    frame->PostMessage(WM_COMMAND, ID_APP_EXIT, 0);
}

bool CAppSessionUi::HasOpenWindows() const
{
    return !Global().m_allFrames.isEmpty();
}

void CAppSessionUi::ResubscribeAll()
{
    if (CWindowManager* manager = CWindowManager::Get()) manager->ResubscribeAll(true);
}

void CAppSessionUi::RunIdlePass()
{
    ::RunIdlePass();
}

void CAppSessionUi::LoadBackgroundBitmap()
{
    if (CMainFrame* frame = GetMainFrame()) {
        if (COrvixView* view = frame->GetConsoleView()) view->LoadBackgroundBitmap();
    }
}
