#pragma once
// Shared pieces of the session tests: a working directory of each test's own, the
// dialogs and the main window as scripted answers, the message handler's session
// part and a hand-driven data server.
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <ostream>
#include <vector>

#include "common/SimClient.h"
#include "common/TestNet.h"
#include "core/global/Global.h"
#include "core/session/SessionUi.h"

inline std::ostream& operator<<(std::ostream& os, const QString& s)
{
    return os << s.toStdString();
}
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

// The test runs in a directory of its own: the log and the server-list file live there.
class TempWorkDir {
public:
    TempWorkDir();
    ~TempWorkDir();
    QString Path(const QString& name) const { return m_dir.filePath(name); }
    QString Read(const QString& name) const; // a UTF-16 or 8-bit text file

private:
    QTemporaryDir m_dir;
    QString m_old;
};

class ScriptedSession : public ILoginUi, public ISessionHost {
public:
    // ILoginUi
    void ShowProgress(const QString& firstText) override;
    bool IsProgressShown() const override { return progressShown; }
    void AddProgressLine(const QString& line, bool highlighted) override;
    void CloseProgress() override { progressShown = false; }
    bool AskCredentials(QString& trader, bool traderEditable, QString& password, bool& replaceLogin) override;
    bool ShowRejection(const QString& reason, bool exitOnly) override;
    bool AskNewPassword(const QString& reason, QString& newPassword) override;
    void ShowMessage(const QString& text, const QString& caption, Icon icon) override;
    // ISessionHost
    void PostExitCommand(bool confirmExit) override;
    void OnLoginStarting() override { ++loginStarting; }
    void OnDataConnectionLost() override { ++connectionLost; }
    void ResubscribeAll() override { ++resubscribes; }
    void LoadBackgroundBitmap() override { ++backgroundLoads; }

    // Everything the dialogs and the progress window were shown, in one list.
    QString AllText() const;

    // Answers.
    bool confirmCredentials = true;
    QString trader; // what the login dialog returns (empty: as given)
    QString password;
    int replace = -1;          // the check box: -1 as it comes
    QList<bool> rejectAnswers; // true: "Login"; none left: "Exit"
    QStringList newPasswords;  // none left: "Cancel"
    // What was asked and shown.
    int credentialsAsked = 0;
    bool traderWasEditable = false;
    QString traderShown;
    QStringList rejections;
    QList<bool> rejectionExitOnly;
    QStringList newPasswordReasons;
    QStringList messages;
    bool progressShown = false;
    QStringList progressTitles;
    QStringList progressLines;
    QList<bool> progressHighlighted;
    int exits = 0;
    bool lastExitConfirm = false;
    int loginStarting = 0;
    int connectionLost = 0;
    int resubscribes = 0;
    int backgroundLoads = 0;
};

// What the message handler does with the session's own messages, for the tests.
struct SessionHandler {
    explicit SessionHandler(CGlobal& g);
    CGlobal& global;
    int loginReplies = 0;
    int stationConfigs = 0;
    QList<int> types;           // every message type received on the data-server connection
    std::vector<bool> loggedIn; // the listener's "again" flags
};

// A data server that the test drives: it records what arrives and answers each
// login with the next scripted reply.
class FakeDataServer : public CMsgProc {
public:
    ~FakeDataServer() override;
    // On a port below the TLS ports.
    bool Listen();
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void Send(CBaseMsg& msg);
    void DropClient();
    std::unique_ptr<CBaseMsg> Received(int index) const; // decoded
    int Count(int type) const;

    int port = 0;
    std::vector<std::function<void(const CLoginMsg& login, CLoginMsg& reply)>> replies;
    std::vector<std::unique_ptr<CBaseMsg>> received; // base messages, in order
    std::vector<std::unique_ptr<CLoginMsg>> logins;  // every login message, decoded
    int accepted = 0;

private:
    std::unique_ptr<CListenSocket> m_listener;
    bool IsClient(WPARAM socket) const;
    std::vector<std::unique_ptr<CDataSocket>> m_clients; // the last one is the current
    CDataSocket* m_client = nullptr;
};

