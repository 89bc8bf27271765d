#pragma once
// What the session needs of the layers above it. The login dialogs, the login
// progress window and the message boxes are widgets; the main window and the window
// manager are the application's. The application implements both interfaces and
// hands them to CGlobal (SetLoginUi, SetSessionHost); tests implement them with
// scripted answers. Every call comes on the user-interface thread.
#include <QString>
#include <QStringList>

class CLoginMsg;

class ILoginUi {
public:
    enum class Icon { Information, Warning, Error };

    virtual ~ILoginUi() = default;

    // The login progress window: opened with its first text (the windows are
    // disabled meanwhile), one line appended (the time stamp is part of the line;
    // highlighted lines are drawn brighter), closed. Its "Cancel" calls
    // CGlobal::OnLoginProgressCancelled.
    virtual void ShowProgress(const QString& firstText) = 0;
    virtual bool IsProgressShown() const = 0;
    virtual void AddProgressLine(const QString& line, bool highlighted) = 0;
    virtual void CloseProgress() = 0;

    // The login dialog, modal. trader comes filled in; traderEditable when it is
    // empty. False when the trader cancels. The dialog's own checks are
    // CGlobal::CheckLoginEntries.
    virtual bool AskCredentials(QString& trader, bool traderEditable, QString& password, bool& replaceLogin) = 0;
    // The rejection dialog: true for "Login", false for "Exit". With exitOnly only
    // "Exit" can be chosen.
    virtual bool ShowRejection(const QString& reason, bool exitOnly) = 0;
    // The new-password dialog: false when cancelled. The dialog's own checks are
    // CGlobal::CheckNewPasswordEntries.
    virtual bool AskNewPassword(const QString& reason, QString& newPassword) = 0;
    // A message box owned by the main window.
    virtual void ShowMessage(const QString& text, const QString& caption, Icon icon) = 0;
    // ---- dialogs
    // The Login Connections dialog over the servers of a server-list reply: false when the
    // trader cancels; choices get the six texts CS, NA, LA, ASIA, EUROPE, OPT
    // ("address:port", empty when none is chosen).
    virtual bool ChooseConnections(const CLoginMsg& reply, QStringList& choices) { return true; }
    // ---- end dialogs
};

class ISessionHost {
public:
    virtual ~ISessionHost() = default;

    // Posts the application's exit command to the main window; confirmExit is the
    // main window's ask-before-exit flag for this exit.
    virtual void PostExitCommand(bool confirmExit) = 0;
    // True when satellite windows or trading windows are open (the exit then asks).
    virtual bool HasOpenWindows() const { return false; }
    // One idle pass of the application: menus and tool bars show the new state.
    virtual void RunIdlePass() {}
    // Before the login progress opens after a lost session: the window manager
    // tells the windows and closes the order maintenance windows.
    virtual void OnLoginStarting() {}
    // The reconnect timer found the data server lost.
    virtual void OnDataConnectionLost() {}
    // The resubscribe pass: every window registers its subscriptions again.
    virtual void ResubscribeAll() {}
    // A password change while logged in was refused: the Edit Password dialog opens again.
    virtual void OpenEditPasswordDialog() {}
    // The station configuration changed: the console view reloads its background.
    virtual void LoadBackgroundBitmap() {}
};
