/*
 * Lets session tests run without a user, a real working directory or a real broker. Scripted
 * answers replace the dialogs and everything shown is recorded, while a message handler passes
 * login replies and station configurations on to the session and counts them. The fake server
 * accepts sockets through window messages, stores what arrives and answers the nth login with the
 * nth scripted reply. Replies must therefore be in place before the login they answer arrives.
 */
#include "session/SessionTestUtil.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>

#include "common/TestFiles.h"
#include "core/cache/MsgHandler.h"
#include "platform/Cp1252.h"
#include "platform/Net.h"
#include "protocol/MsgFactory.h"
#include "protocol/accounts/StationConfigMsgs.h"

// ---------------------------------------------------------------- TempWorkDir

TempWorkDir::TempWorkDir() : m_old(QDir::currentPath())
{
    QDir::setCurrent(m_dir.path());
}

// The destructor body runs before the members are destroyed, so the process has left the temporary
// directory by the time m_dir goes.
TempWorkDir::~TempWorkDir()
{
    QDir::setCurrent(m_old);
}

// A leading FF FE marks UTF-16; a file without it is read as code page 1252. Tests can thus read
// both kinds through one call.
QString TempWorkDir::Read(const QString& name) const
{
    const QByteArray bytes = ReadFileBytes(Path(name));
    return bytes.startsWith("\xFF\xFE") ? Utf16FileText(bytes) : Cp1252::Decode(bytes);
}

// ---------------------------------------------------------------- ScriptedSession

void ScriptedSession::ShowProgress(const QString& firstText)
{
    progressShown = true;
    progressTitles.append(firstText);
}

void ScriptedSession::AddProgressLine(const QString& line, bool highlighted)
{
    progressLines.append(line);
    progressHighlighted.append(highlighted);
}

// What the dialog was given is recorded before the answer, so a cancelled dialog can be checked
// too. Cancelling leaves the caller's values alone. An empty `trader` keeps the name passed in,
// and a negative `replace` keeps the caller's flag.
bool ScriptedSession::AskCredentials(QString& traderText, bool traderEditable, QString& passwordText,
                                     bool& replaceLogin)
{
    ++credentialsAsked;
    traderWasEditable = traderEditable;
    traderShown = traderText;
    if (!confirmCredentials) return false;
    if (!trader.isEmpty()) traderText = trader;
    passwordText = password;
    if (replace >= 0) replaceLogin = replace != 0;
    return true;
}

// Answers are used up in order. When none is left the result is false, which stands for choosing
// Exit, so an unscripted rejection cannot loop.
bool ScriptedSession::ShowRejection(const QString& reason, bool exitOnly)
{
    rejections.append(reason);
    rejectionExitOnly.append(exitOnly);
    return !rejectAnswers.isEmpty() && rejectAnswers.takeFirst();
}

bool ScriptedSession::AskNewPassword(const QString& reason, QString& newPassword)
{
    newPasswordReasons.append(reason);
    if (newPasswords.isEmpty()) return false;
    newPassword = newPasswords.takeFirst();
    return true;
}

void ScriptedSession::ShowMessage(const QString& text, const QString& caption, Icon)
{
    messages.append(caption + ": " + text);
}

// Only records the request: the program keeps running, so a test can go on to cause a second exit.
void ScriptedSession::PostExitCommand(bool confirmExit)
{
    ++exits;
    lastExitConfirm = confirmExit;
}

// Joins the recorded texts so that a test can check in one search that a password was never shown.
QString ScriptedSession::AllText() const
{
    return (progressTitles + progressLines + rejections + newPasswordReasons + messages).join('\n');
}

// ---------------------------------------------------------------- SessionHandler

SessionHandler::SessionHandler(CGlobal& g) : global(g)
{
    // The callback holds `this`, so the handler must live as long as the session may deliver
    // messages. A message that converts to neither type below is only noted in `types`.
    g.SetMessageHandler([this](CBaseMsg& base, CDataSocket* link) {
        types.append(base.GetType());
        std::unique_ptr<CBaseMsg> msg = global.CreateMessageOfType(base);
        if (auto* login = dynamic_cast<CLoginMsg*>(msg.get())) {
            ++loginReplies;
            global.OnLoginReply(*login);
        } else if (auto* config = dynamic_cast<CStationConfigMsg*>(msg.get())) {
            ++stationConfigs;
            global.GetMsgHandler().OnStationConfig(config, link); // the program's own handler
        }
    });
    // `again` is false for a first login and true for a later one, so a reconnect leaves {false,
    // true}.
    g.AddLoggedInListener([this](const CLoginMsg&, bool again) { loggedIn.push_back(again); });
}

// ---------------------------------------------------------------- FakeDataServer

FakeDataServer::~FakeDataServer() = default;

bool FakeDataServer::Listen()
{
    m_listener = std::make_unique<CListenSocket>(GetSafeHwnd());
    // Another process can take the free port between the lookup and the listen, so a failure tries
    // a new one, up to 20 times.
    for (int tries = 0; tries < 20; ++tries) {
        if (m_listener->Listen(LowFreePort())) {
            port = m_listener->Port();
            return true;
        }
    }
    return false;
}

LRESULT FakeDataServer::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case SocketMsgs::Accept: {
        auto client = std::make_unique<CDataSocket>(GetSafeHwnd());
        if (m_listener->Accept(*client)) {
            client->m_state = SocketStates::Connected;
            ++accepted;
            // Send() goes to the newest connection. Older sockets stay in m_clients, so their
            // messages are still accepted.
            m_client = client.get();
            m_clients.push_back(std::move(client));
        }
        break;
    }
    case SocketMsgs::Received: {
        // Takes ownership before the sender is checked, so a message from a client already dropped
        // is freed as well.
        std::unique_ptr<CBaseMsg> base(reinterpret_cast<CBaseMsg*>(lParam));
        if (!IsClient(wParam)) break;
        // The copy is stored before the type is examined, so messages other than logins are
        // recorded too.
        auto copy = std::make_unique<CBaseMsg>(0);
        copy->CopyFrom(*base);
        received.push_back(std::move(copy));
        if (base->GetType() != MsgTypes::LoginMsg) break;
        bool ok = false;
        std::unique_ptr<CBaseMsg> msg = CreateMessageOfType(*base, &ok);
        auto* login = dynamic_cast<CLoginMsg*>(msg.get());
        if (!login) break;
        logins.emplace_back(static_cast<CLoginMsg*>(msg.release()));
        const size_t n = logins.size() - 1;
        // A login beyond the scripted replies is kept but gets no answer: with one reply, the
        // second login has n = 1 and stops here.
        if (n >= replies.size()) break;
        CLoginMsg reply;
        reply.SetDestFromSource(*logins.back());
        reply.m_Pid = logins.back()->m_Pid;
        // The script runs after the address and m_Pid are filled in, so it can override them.
        replies[n](*logins.back(), reply);
        Send(reply);
        break;
    }
    case SocketMsgs::Closed:
    case SocketMsgs::Failed:
        if (m_client && wParam == WPARAM(m_client)) m_client = nullptr;
        break;
    default: break;
    }
    return 0;
}

void FakeDataServer::Send(CBaseMsg& msg)
{
    if (m_client) m_client->SendMsg(msg);
}

void FakeDataServer::DropClient()
{
    // Destroys the sockets, which leaves m_client dangling until it is cleared. Messages still
    // queued for them then fail IsClient().
    m_clients.clear();
    m_client = nullptr;
}

// Compares addresses without dereferencing the value, which may belong to a socket already
// destroyed.
bool FakeDataServer::IsClient(WPARAM socket) const
{
    for (const auto& c : m_clients) {
        if (WPARAM(c.get()) == socket) return true;
    }
    return false;
}

std::unique_ptr<CBaseMsg> FakeDataServer::Received(int index) const
{
    // The negative test comes first because the cast to size_t would turn -1 into a huge index.
    if (index < 0 || size_t(index) >= received.size()) return nullptr;
    // Converting a copy keeps the stored message intact, so the same index can be read again.
    CBaseMsg copy(0);
    copy.CopyFrom(*received[size_t(index)]);
    return CreateMessageOfType(copy);
}

int FakeDataServer::Count(int type) const
{
    int n = 0;
    for (const auto& m : received)
        n += m->GetType() == type;
    return n;
}
