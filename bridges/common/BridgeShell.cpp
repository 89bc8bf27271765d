/*
 * Runs the bridge's end of its link to the main program. Start has to come before ConnectToMain,
 * since it makes the link and installs the callbacks that pass requests to onRequest and turn the
 * link's end into onQuit. Without a link, connecting and sending return false. Feed changes go out
 * over the same link as the replies.
 */
#include "bridges/common/BridgeShell.h"

#include <QDir>

#include "bridges/common/BridgeIds.h"
#include "bridges/common/BridgeTexts.h"
#include "platform/ResFormat.h"
#include "protocol/framework/BaseMsg.h"
#include "protocol/framework/MsgTypes.h"
#include "protocol/marketdata/QuoteMsgs.h"
#include "protocol/transport/DataSocket.h"

namespace {

QString BridgeName(CBridgeCmdLineInfo::Bridge bridge)
{
    return bridge == CBridgeCmdLineInfo::Bridge::Tessaro ? QStringLiteral("Tessaro") : QStringLiteral("Quillon");
}

int ProcessType(CBridgeCmdLineInfo::Bridge bridge)
{
    return bridge == CBridgeCmdLineInfo::Bridge::Tessaro ? CBridgeShell::TessaroProcessType
                                                         : CBridgeShell::QuillonProcessType;
}

} // namespace

// The log's path is built from m_name, which works because m_name is declared before m_log. An
// empty logDir means the current directory.
CBridgeShell::CBridgeShell(CBridgeCmdLineInfo::Bridge bridge, const QString& logDir)
    : m_name(BridgeName(bridge)), m_cmd(bridge),
      m_log(QDir(logDir.isEmpty() ? QDir::currentPath() : logDir).filePath(m_name + QStringLiteral(".log"))),
      m_processType(ProcessType(bridge))
{
}

CBridgeShell::~CBridgeShell()
{
    SatelliteSecret::Wipe(m_password);
}

void CBridgeShell::Start(const QStringList& args)
{
    m_cmd.ParseCommandLine(args);
    m_password = SatelliteSecret::Take();
    m_link = std::make_unique<CSatelliteLink>(m_processType, m_cmd.m_strPid);
    // Both callbacks capture this. The shell owns the link and declares it last, so the link is
    // destroyed before the members they use. onRequest and onQuit are looked up at each call and
    // may be set after Start.
    m_link->onMessage = [this](CBaseMsg& msg) {
        // Only these five request types reach onRequest; other types that arrive here are dropped
        // without a log line.
        switch (msg.GetType()) {
        case MsgTypes::QuoteRqstMsg:
        case MsgTypes::ChartRqstMsg:
        case MsgTypes::BookRqstMsg:
        case MsgTypes::NewsStoryRqstMsg:
        case MsgTypes::NewsHeadlineRqstMsg:
            if (onRequest) onRequest(msg);
            break;
        default: break;
        }
    };
    m_link->onEnd = [this](const QString& reason) {
        m_log.Write(QStringLiteral("Link to Velmar ended(%1)").arg(reason));
        if (onQuit) onQuit();
    };
}

bool CBridgeShell::ConnectToMain(const QString& host, int port)
{
    if (!m_link || !m_link->Connect(host, port)) {
        // One English text serves both the log and the alert's fallback. Its placeholders must
        // stay in this order, host then port. The log gets a space for the line break, so the
        // entry stays on one line.
        constexpr const char* noConnect = "Data socket cannot connect to Base:\nIp=%s, Port=%d";
        // The day log stays in English; the message is in orvix's language.
        m_log.Write(ResFormat(QString::fromLatin1(noConnect), host, port).replace(u'\n', u' '));
        if (onAlert) onAlert(m_name, ResFormat(BridgeTexts::Text(IDS_BRIDGE_NO_CONNECT, noConnect), host, port));
        return false;
    }
    m_log.Write(QStringLiteral("Connected to Velmar(%1:%2)").arg(host).arg(port));
    if (onConnected) onConnected();
    return true;
}

bool CBridgeShell::SendMsg(CBaseMsg& msg)
{
    return m_link && m_link->Send(msg);
}

bool CBridgeShell::SendData(const char* data, int length)
{
    CDataSocket* socket = m_link ? m_link->Socket() : nullptr;
    // A failed send ends the link as in CSatelliteLink::Send.
    return socket && socket->SendData(data, length);
}

void CBridgeShell::ReportFeed(bool up)
{
    // Only a change goes out. m_feedDown starts false, so a first "up" returns here; a "down" is
    // sent, a second "down" returns, and the next "up" is sent.
    if (up == !m_feedDown) return;
    m_feedDown = !up;
    m_log.Write(QStringLiteral("Quote status to Velmar(%1)").arg(up ? QStringLiteral("up") : QStringLiteral("down")));
    CQuoteStatusMsg status;
    status.m_QuoteId = m_name;
    status.m_IsQuoteUp = up;
    SendMsg(status);
}
