// CGlobal: the login: trader and password, the login message, the progress lines
// and the answers to the login reply.
#include <QDateTime>
#include <QTime>

#include "core/cache/MsgHandler.h"
#include "core/cache/WindowHost.h"
#include "core/global/Global.h"
#include "core/session/SessionTexts.h"
#include "platform/IniFile.h"
#include "platform/WallClock.h"
#include "protocol/transport/DataSocket.h"

// Chooses where the server comes from: the command line with "ServerParams", otherwise the SCSD
// list. False means that no server could be loaded or selected, and nobody was prompted. True
// means only that the login was begun; a trader who cancels the prompt still gives true, with the
// exit already requested.
bool CGlobal::StartLogin()
{
    WriteLog(QStringLiteral("--- StartLoginProcess ---"));
    if (m_cmdInfo.m_bServerParams) {
        m_scsdMode = false;
        m_dataServer.host = m_cmdInfo.m_strServerIp;
        m_dataServer.port = m_cmdInfo.m_nServerPort;
    } else {
        m_scsdMode = true;
        m_scsdAttempts = 0;
        if (!LoadScsdServers() || !SelectNextScsdServer()) return false;
    }
    PromptLoginAndConnect(false);
    return true;
}

// Makes sure a password is held, then starts connecting. When one is held and force is false,
// nobody is asked, so a repeated login can run unattended; force asks even then.
void CGlobal::PromptLoginAndConnect(bool force)
{
    if (m_password.isEmpty() || force) {
        // The start-up password serves only together with a trader id. A forced prompt skips it,
        // since OnLoginRejected forces one to get new entries after a refusal.
        if (!force && !m_cmdInfo.m_strPid.isEmpty() && !m_cmdInfo.m_strPassword.isEmpty()) {
            // The password handed over at start-up; no copy stays with the command line.
            m_password = m_cmdInfo.m_strPassword;
            m_cmdInfo.ClearPassword();
        } else {
            QString trader = m_cmdInfo.m_strPid;
            QString password;
            bool replace = m_replaceLogin;
            // Without a login UI this is false, the same as a cancelled prompt, so both end in
            // ExitProgram.
            const bool confirmed =
                m_loginUi && m_loginUi->AskCredentials(trader, trader.trimmed().isEmpty(), password, replace);
            if (!confirmed) {
                WipeText(password);
                if (!m_loginUi) WriteLog(QStringLiteral("No trader password to log in with"));
                ExitProgram(!m_localClients.isEmpty() && m_host && m_host->HasOpenWindows());
                return;
            }
            m_cmdInfo.m_strPid = trader.trimmed();
            WriteLog(QStringLiteral("PID:%1").arg(m_cmdInfo.m_strPid));
            // Filled only while empty, so it keeps the first trader id when a later prompt changes
            // m_strPid.
            if (m_cmdInfo.m_strOriginPid.isEmpty()) m_cmdInfo.m_strOriginPid = m_cmdInfo.m_strPid;
            m_replaceLogin = replace;
            // Wiped before the assignment, which would otherwise release the old text without
            // overwriting it.
            WipeText(m_password);
            m_password = password.trimmed();
            WipeText(password);
        }
    }
    // Covers the paths that skipped the prompt, where the trader id came from the command line.
    if (m_cmdInfo.m_strOriginPid.isEmpty()) m_cmdInfo.m_strOriginPid = m_cmdInfo.m_strPid;
    // The progress display must be up first: AddLoginProgress drops lines while it is not shown.
    if (!IsLoginProgressShown()) ShowLoginProgress(SessionText(IDS_PROGRESS_LOGGING_IN));
    AddLoginProgress(SessionText(IDS_PROGRESS_STARTING_LOGIN), false);
    // The Quotes page chooses the bridge's data; it holds from this login on.
    if (GetWindowHost().EsignalQuotesChosen()) m_esignalMode = true;
    if (m_esignalMode) {
        // The bridge's quotes: the time-and-sales history of a quote server is not there.
        m_quoteProvider = 'E';
        const QString values = QStringLiteral("$JuxValues.ini"), section = QStringLiteral("SpecialValues");
        Ini::DeleteKey(section, QStringLiteral("SolidState"), values);
        Ini::WriteString(section, QStringLiteral("QuoteProvider"), QStringLiteral("E"), values);
    }
    // With "ServerParams" the server is already known, so the quote feeds are connected at once.
    // Otherwise the data socket is connected first, and the feeds follow from OnServerListReceived
    // when the reply brings a server list.
    if (m_cmdInfo.m_bServerParams) {
        ConnectQuoteFeeds();
    } else {
        Logout(LogoutStartLogin, -1, false, QString());
        ConnectDataSocket(false);
    }
}

// Fills a login message from the session state and the socket's addresses. A non-empty newPassword
// goes out in place of the held one and sets the NewPassword flag; m_password itself is not
// changed here.
void CGlobal::SendLogin(CDataSocket* socket, const QString& newPassword)
{
    if (!socket) return;
    CLoginMsg login;
    login.m_Pid = m_cmdInfo.m_strPid;
    login.m_Password = newPassword.isEmpty() ? m_password : newPassword;
    login.m_ProcessType = ProcessTypes::Station;
    login.m_LocalHostName = socket->m_localHostName;
    login.m_LocalIp = socket->m_localIp;
    login.m_LocalPort = socket->m_localPort;
    login.m_QuoteProvider = m_quoteProvider;
    login.m_Version = ParseVersionNumber(GetVersionText());
    login.m_QcsIp = GetQuoteServersText();
    login.m_ReplaceLogin = m_replaceLogin;
    login.m_LoginFlags = LoginFlagBits::Request;
    if (m_scsdMode) login.m_LoginFlags |= LoginFlagBits::SecondaryCs;
    if (m_esignalMode) login.m_LoginFlags |= 0x01;
    if (!newPassword.isEmpty()) login.m_LoginFlags |= LoginFlagBits::NewPassword;
    login.m_Brand = QStringLiteral("Brevant_") + m_languageCode;
    login.m_Compressed = true;
    socket->FillSourceInfo(login);
    socket->SendMsg(login);
    WipeText(login.m_Password);
}

void CGlobal::ShowLoginProgress(const QString& text)
{
    if (m_exiting || !m_loginUi) return;
    m_loginUi->ShowProgress(text);
}

void CGlobal::AddLoginProgress(const QString& text, bool highlighted)
{
    if (!m_loginUi || !m_loginUi->IsProgressShown()) return;
    const QString line =
        QStringLiteral("[") + QTime::currentTime().toString(QStringLiteral("HH:mm:ss")) + QStringLiteral("]  ") + text;
    m_loginUi->AddProgressLine(line, highlighted);
}

bool CGlobal::IsLoginProgressShown() const
{
    return m_loginUi && m_loginUi->IsProgressShown();
}

void CGlobal::CloseLoginProgress()
{
    if (m_loginUi) m_loginUi->CloseProgress();
}

void CGlobal::OnLoginProgressCancelled()
{
    ExitProgram(false);
}

// Only posts the exit command, so the caller runs on and has to return by itself. The timer is
// stopped first, so that no reconnect starts while the command waits. Without a host, stopping the
// timer is all that happens.
void CGlobal::ExitProgram(bool confirm)
{
    KillReconnectTimer();
    if (m_host) m_host->PostExitCommand(confirm);
}

// The password can sit in two places, the session and the command line's members, and both are
// wiped.
void CGlobal::ForgetPassword()
{
    WipeText(m_password);
    m_cmdInfo.ClearPassword();
}

// ---------------------------------------------------------------- the login reply

void CGlobal::OnLoginReply(const CLoginMsg& reply)
{
    // The order of the tests matters. An answer to a password change may also carry reject reasons
    // or MustChangePassword, and OnPasswordChangeReply deals with those itself, so it is tested
    // first. A rejection then outranks the remaining flags, and only a reply with none of these
    // counts as accepted.
    if (reply.m_LoginFlags & LoginFlagBits::PasswordChange)
        OnPasswordChangeReply(reply);
    else if (!reply.m_rejectReasons.isEmpty())
        OnLoginRejected(reply);
    else if (reply.m_Flags & LoginReplyFlags::MustChangePassword)
        OnNewPasswordRequired(reply);
    else if (reply.m_Flags & LoginReplyFlags::ServerList)
        OnServerListReceived(reply);
    else
        OnLoginAccepted(reply);
}

void CGlobal::OnPasswordChangeReply(const CLoginMsg& reply)
{
    const QString caption = SessionText(IDS_NEWPW_CAPTION);
    if (!reply.m_rejectReasons.isEmpty() || (reply.m_Flags & LoginReplyFlags::MustChangePassword)) {
        if (m_loginUi) m_loginUi->ShowMessage(reply.m_Text1, caption, ILoginUi::Icon::Warning);
        // State 0 means that no login has been accepted yet, so the new password is asked for as
        // part of the login. After OnLoginAccepted has set 1, the change came from a running
        // session and the host's dialog is opened again.
        if (m_loginState == 0) {
            // Asked again as at the login; the refusal's reasons are not the server's to hear back.
            CLoginMsg again(reply);
            again.ClearRejectReasons();
            OnNewPasswordRequired(again);
        } else if (m_host)
            m_host->OpenEditPasswordDialog();
        return;
    }
    WipeText(m_password);
    // Taken from the reply, so later logins send the password the server answered with.
    m_password = reply.m_Password;
    WriteLog(QStringLiteral("Password changed"));
    if (m_loginUi)
        m_loginUi->ShowMessage(QStringLiteral("Password changed successfully."), caption, ILoginUi::Icon::Information);
}

// The server's own text wins over the built-in ones. exitOnly is set before that early return, so
// it is valid whichever text is chosen.
QString CGlobal::LoginRejectText(const CLoginMsg& reply, bool& exitOnly)
{
    exitOnly = reply.HasRejectReason(MsgRejectReasons::MaxFailedLogins);
    if (!reply.m_Text1.isEmpty()) return reply.m_Text1;
    static const struct {
        int reason;
        int text;
    } kReasons[] = {
        {MsgRejectReasons::DupeLogin, IDS_LOGIN_REASON_DUPE},
        {MsgRejectReasons::UnknownPid, IDS_LOGIN_REASON_UNKNOWN_PID},
        {MsgRejectReasons::InvalidPassword, IDS_LOGIN_REASON_BAD_PASSWORD},
        {MsgRejectReasons::AccessDenied, IDS_LOGIN_REASON_ACCESS_DENIED},
        {MsgRejectReasons::Version, IDS_LOGIN_REASON_VERSION},
    };
    // The order of the reply's reasons decides, not that of the table: Version followed by
    // DupeLogin gives the version text. A reason missing from the table is passed over, and the
    // unknown text is used only when none matches.
    for (int reason : reply.m_rejectReasons) {
        for (const auto& r : kReasons) {
            if (r.reason == reason) return SessionText(r.text);
        }
    }
    return SessionText(IDS_LOGIN_REASON_UNKNOWN);
}

void CGlobal::OnLoginRejected(const CLoginMsg& reply)
{
    // While still on the SCSD list a refusal is not shown to the trader; the login is tried again
    // through Relogin.
    if (m_scsdMode) {
        Relogin();
        return;
    }
    if (reply.HasRejectReason(MsgRejectReasons::AccessDenied)) {
        const QString text = reply.m_Text1.isEmpty() ? SessionText(IDS_PROGRESS_CS_ACCESS_DENIED) : reply.m_Text1;
        AddLoginProgress(text, false);
        // The connected peer is logged when there is a socket, otherwise the configured server.
        const QString ip = m_pDataSocket ? m_pDataSocket->m_peerIp : m_dataServer.host;
        const int port = m_pDataSocket ? m_pDataSocket->m_peerPort : m_dataServer.port;
        WriteLog(QStringLiteral("%1(%2:%3)").arg(text, ip).arg(port));
        if (reply.HasRejectReason(MsgRejectReasons::Critical)) {
            if (m_loginUi) m_loginUi->ShowMessage(text, m_productTitle, ILoginUi::Icon::Error);
            ExitProgram(false);
            return;
        }
        // A refusal that is not critical condemns this server, not the session: it is noted as the
        // one to avoid and the session logs out without exiting.
        m_csToAvoid = m_dataServer;
        Logout(LogoutAccessDenied, -1, false, QString());
        return;
    }
    KillReconnectTimer();
    bool exitOnly = false;
    const QString reason = LoginRejectText(reply, exitOnly);
    WriteLog(QStringLiteral("Login rejected: %1").arg(reason));
    // exitOnly is tested last so that the reason is still shown when no further try is allowed. A
    // new prompt follows only if the trader wants one and exitOnly is false.
    if (!m_loginUi || !m_loginUi->ShowRejection(reason, exitOnly) || exitOnly) {
        ExitProgram(false);
        return;
    }
    const bool dupe = reply.HasRejectReason(MsgRejectReasons::DupeLogin);
    Logout(LogoutLoginAgain, dupe ? MsgReasons::LoginInProgress : -1, false, QString());
    // Presets the replace choice of the next prompt: after a duplicate login it starts as true,
    // after another refusal as false.
    m_replaceLogin = dupe;
    // Forced, because m_password may still hold the refused password and an unforced call would
    // send it again.
    PromptLoginAndConnect(true);
}

void CGlobal::OnNewPasswordRequired(const CLoginMsg& reply)
{
    // No reconnect may fire while the dialog is open; the timer is set again once the change has
    // been sent.
    KillReconnectTimer();
    QString newPassword;
    if (!m_loginUi || !m_loginUi->AskNewPassword(reply.m_Text1, newPassword)) {
        WipeText(newPassword);
        ExitProgram(false);
        return;
    }
    // Starts from the reply, so its other fields go back as they came. The reply flags are
    // cleared, which keeps MustChangePassword out of the request.
    CLoginMsg change(reply);
    change.m_Password = newPassword;
    change.m_Flags = 0;
    change.m_LoginFlags = LoginFlagBits::CarriesNewPassword;
    change.m_Compressed = true;
    SendToServer(change, true);
    WipeText(change.m_Password);
    WipeText(newPassword);
    SetReconnectTimer();
}

void CGlobal::OnServerListReceived(const CLoginMsg& reply)
{
    if (m_cmdInfo.m_bTorvane) {
        // In this mode the list is not used: the session logs out and begins a fresh login, with
        // no dialog and no quote feeds from here.
        Logout(LogoutQuietServerList, MsgReasons::LoginInProgress, false, QString());
        StartLogin();
        return;
    }
    const QString ip = m_pDataSocket ? m_pDataSocket->m_peerIp : m_dataServer.host;
    const int port = m_pDataSocket ? m_pDataSocket->m_peerPort : m_dataServer.port;
    WriteLog(QStringLiteral("Server List Received(%1:%2)").arg(ip).arg(port));
    // From here on SendLogin leaves out SecondaryCs, and OnLoginRejected handles a refusal itself
    // where it called Relogin before.
    m_scsdMode = false;
    m_stationCfg.SetPermissionsFromLogin(reply);
    RefreshFuturesWindows(); // the futures ladders follow the futures order-entry flag
    m_serverList.clear();
    for (const CLoginServerItem* s : reply.m_servers)
        m_serverList.append(*s);
    PingServerList();
    // ---- dialogs: the trader picks the servers, once per run, when the station asks for it
    if (!m_connectionsDlgDone && (quint32(reply.m_Features2) & 0x800000u)) {
        // Set before the dialog opens, so a further server list arriving meanwhile cannot open a
        // second one.
        m_connectionsDlgDone = true;
        if (m_loginUi) {
            QStringList choices;
            if (!m_loginUi->ChooseConnections(reply, choices)) {
                ExitProgram(false);
                return;
            }
            ApplyConnectionChoices(choices);
        }
    }
    // ---- end dialogs
    ConnectQuoteFeeds();
}

// Whole seconds to add to the local clock to match the server's. The stamp has no milliseconds, so
// its middle is used by adding 500. Stamp 10:00:05 read at 10:00:02.200 gives 2800 + 500 = 3300,
// and (3300 + 499) / 1000 = 3. Read at 10:00:07.300 it gives -1800 and so -2.
qint64 CGlobal::ServerClockOffset(const QDateTime& stamp, const QDateTime& now)
{
    const qint64 ms = now.msecsTo(stamp) + 500;
    // Half a second rounds toward 0: on a clock equal to the server's, a reply read in the very
    // millisecond its second began is half a second before the stamp's middle.
    return ms >= 0 ? (ms + 499) / 1000 : -((-ms + 499) / 1000);
}

void CGlobal::OnLoginAccepted(const CLoginMsg& reply)
{
    // Tested before any session state changes, so a refused trader leaves the login state and the
    // clock offset untouched.
    if (m_cmdInfo.m_bMgr && reply.m_StationType == 'T') {
        if (m_loginUi) m_loginUi->ShowMessage(QStringLiteral("Access denied. Managers only."), m_productTitle,
                                              ILoginUi::Icon::Error);
        ExitProgram(false);
        return;
    }
    // The reply's times came shifted by the offset held so far (ConvertReceived).
    const QDateTime serverTime = QDateTime::fromString(reply.m_Time, QStringLiteral("yyyyMMddHHmmss"));
    // Added, not assigned, because the stamp already contains the held offset: with 3 held and 1
    // measured, the new offset is 4. An unreadable stamp keeps the old one.
    if (serverTime.isValid()) m_serverTimeOffset += ServerClockOffset(serverTime, WallClock::Now());
    m_marketOpenTime = QTime::fromString(reply.m_MarketOpenTime, QStringLiteral("HHmmss"));
    m_marketCloseTime = QTime::fromString(reply.m_MarketCloseTime, QStringLiteral("HHmmss"));
    UpdateDaySession();
    if (m_pDataSocket) m_pDataSocket->m_state = SocketStates::Ok;
    WriteLog(QStringLiteral("Logged in to DBS"));
    AddLoginProgress(SessionText(IDS_PROGRESS_LOGGED_IN_DBS), true);
    m_loginState = 1;
    m_stationType = reply.m_StationType;
    m_loginReplyFlags = reply.m_Flags;
    // The date part of yyyyMMddHHmmss: "20240305143000" gives "20240305".
    m_tradeDate = reply.m_Time.left(8);
    m_settleDate = reply.m_SettlementDate.left(8);
    m_replaceLogin = false;
    SetReconnectTimer();
    if (m_cmdInfo.m_strOriginPid.isEmpty()) m_cmdInfo.m_strOriginPid = m_cmdInfo.m_strPid;
    // A later session asks again: logging in again empties the cache's account aggregates.
    if (m_loginCount > 0) m_accountsRequested = false;
    // Must follow the test above, since this call raises m_loginCount. At the first login the test
    // sees 0 and leaves m_accountsRequested alone; at later ones it is cleared.
    NotifyLoggedIn(reply);
    // Accounts are requested here only if the station configuration has already arrived.
    if (GetMsgHandler().StationConfigReceived()) RequestAccountsOnce();
}

// The listeners are called on a copy of the list, so one that adds or removes listeners does not
// disturb the loop. The second argument is false for the first login of the run and true
// afterwards.
void CGlobal::NotifyLoggedIn(const CLoginMsg& reply)
{
    const bool again = ++m_loginCount > 1;
    const auto listeners = m_loggedInListeners;
    for (const LoggedInListener& l : listeners)
        l(reply, again);
}

// ---------------------------------------------------------------- the dialogs' checks

int CGlobal::CheckLoginEntries(const QString& trader, const QString& password, int& field)
{
    // The return value is 0 when the entries will do, otherwise the text to show; field (0 trader,
    // 1 password) is set only then. Both are tested trimmed because PromptLoginAndConnect trims
    // them, and a password of blanks would become empty.
    if (trader.trimmed().isEmpty()) {
        field = 0;
        return IDS_LOGIN_TRADER_NEEDED;
    }
    if (password.trimmed().isEmpty()) {
        field = 1;
        return IDS_LOGIN_PASSWORD_NEEDED;
    }
    return 0;
}

int CGlobal::CheckNewPasswordEntries(const QString& first, const QString& second, int& field)
{
    // Emptiness of both fields comes before the rules, so a first entry that breaks them with an
    // empty second one reports the missing repeat.
    if (first.isEmpty()) {
        field = 0;
        return IDS_NEWPW_ENTER;
    }
    if (second.isEmpty()) {
        field = 1;
        return IDS_NEWPW_REENTER;
    }
    if (!IsValidNewPassword(first)) {
        field = 0;
        return IDS_NEWPW_RULES;
    }
    // Compared only once the first entry is valid; a difference points at the second field, the
    // one to retype.
    if (first != second) {
        field = 1;
        return IDS_NEWPW_MISMATCH;
    }
    return 0;
}
