#pragma once
// What the session asks of the application: the login dialogs and the progress window
// (ILoginUi), and the main window's part in the session (ISessionHost).
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>

#include "core/session/SessionUi.h"

class CLoginProgressDlg;

class CAppSessionUi : public ILoginUi, public ISessionHost {
public:
    CAppSessionUi();
    ~CAppSessionUi() override;

    // ILoginUi
    void ShowProgress(const QString& firstText) override;
    bool IsProgressShown() const override;
    void AddProgressLine(const QString& line, bool highlighted) override;
    void CloseProgress() override;
    bool AskCredentials(QString& trader, bool traderEditable, QString& password, bool& replaceLogin) override;
    bool ShowRejection(const QString& reason, bool exitOnly) override;
    bool AskNewPassword(const QString& reason, QString& newPassword) override;
    void ShowMessage(const QString& text, const QString& caption, Icon icon) override;
    // ---- dialogs
    bool ChooseConnections(const CLoginMsg& reply, QStringList& choices) override;
    // ---- end dialogs

    // ISessionHost
    void PostExitCommand(bool confirmExit) override;
    bool HasOpenWindows() const override;
    void RunIdlePass() override;
    void LoadBackgroundBitmap() override;
    // The satellites and every window hear that the data server was lost.
    void OnDataConnectionLost() override;
    // The resubscribe pass of the quote timer: the window manager's (every window registers its
    // subscriptions again; the first pass logs in to the chosen data server).
    void ResubscribeAll() override;
    // ---- dialogs
    void OnLoginStarting() override;
    void OpenEditPasswordDialog() override;
    // ---- end dialogs

    CLoginProgressDlg* Progress() const { return m_pProgress; }

private:
    CLoginProgressDlg* m_pProgress = nullptr;
    QPointer<QWidget> m_foreground; // in front when the progress window opened
};
