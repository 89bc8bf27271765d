#pragma once
// What both quote-feed bridges share around their vendor side: the command line, the day log,
// the service password from the inherited descriptor, and the link to orvix (connect back,
// identify, dispatch of orvix's requests, the end of the program when the link ends or orvix
// says so, the logout on close).
#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>

#include "addons/common/SatelliteLink.h"
#include "bridges/common/BridgeCmdLine.h"
#include "bridges/common/FeedLog.h"

class CBaseMsg;

class CBridgeShell {
public:
    static constexpr int TessaroProcessType = 160;
    static constexpr int QuillonProcessType = 157;

    // name: "Tessaro" or "Quillon" (the log is name + ".log" in the working directory).
    explicit CBridgeShell(CBridgeCmdLineInfo::Bridge bridge, const QString& logDir = QString());
    ~CBridgeShell();
    CBridgeShell(const CBridgeShell&) = delete;
    CBridgeShell& operator=(const CBridgeShell&) = delete;

    const QString& Name() const { return m_name; }
    // Parses the arguments (without the program's name) and takes the password from the
    // descriptor ORVIX_SECRET_FD names.
    void Start(const QStringList& args);
    const CBridgeCmdLineInfo& Cmd() const { return m_cmd; }
    CBridgeCmdLineInfo& Cmd() { return m_cmd; }
    CFeedLog& Log() { return m_log; }
    // Only for the outside service's login; never logged, shown or written.
    const QByteArray& Password() const { return m_password; }

    // Connects the link to orvix (replacing any, without a logout) and identifies; false, with
    // the message shown, when it cannot connect.
    bool ConnectToMain(const QString& host, int port);
    CSatelliteLink::State LinkState() const { return m_link ? m_link->LinkState() : CSatelliteLink::State::None; }
    bool HasLink() const { return m_link && m_link->HasLink(); }
    // A reply with the link's source routing fields; dropped without a link.
    bool SendMsg(CBaseMsg& msg);
    // Bytes already encoded (the binary quote updates); dropped without a link.
    bool SendData(const char* data, int length);
    // Tells orvix that the outside service's quotes stopped (up false) or came back (a quote
    // status under the bridge's name), with a line in the log; "came back" only after a stop.
    void ReportFeed(bool up);
    // Sends the logout and drops the link (closing the bridge).
    void Logout()
    {
        if (m_link) m_link->Logout();
    }

    // orvix's requests: quote (14), chart (68), book (46), story (77), headlines (79).
    std::function<void(CBaseMsg& msg)> onRequest;
    // The bridge closes: the link ended, or orvix told it to.
    std::function<void()> onQuit;
    // A message box over the bridge's window (caption, text).
    std::function<void(const QString& caption, const QString& text)> onAlert;
    // The link connected (the window's title becomes the Pid).
    std::function<void()> onConnected;

private:
    QString m_name;
    CBridgeCmdLineInfo m_cmd;
    CFeedLog m_log;
    QByteArray m_password;
    int m_processType;
    bool m_feedDown = false;
    // Made at Start, with the Pid of the command line.
    std::unique_ptr<CSatelliteLink> m_link;
};
