// Quote server: identify (with the compression switch), or a redirect to another quote
// server once when the run asks for one.
#include "platform/Net.h"
#include "protocol/session/LoginMsgs.h"
#include "protocol/session/SessionMsgs.h"
#include "sim/FeedHandlers.h"
#include "sim/SimConnection.h"
#include "sim/SimServer.h"

namespace {

void HandleIdentify(SimConnection& conn, CBaseMsg& msg)
{
    const auto& id = static_cast<CIdentifyMsg&>(msg);
    int port = 0;
    if (conn.Server().TakeRedirect(port)) {
        // Unaddressed: the workstation handles a connect info only when it names no requester.
        SimLog(QStringLiteral("quote client %1 redirected to 127.0.0.1:%2").arg(id.m_Pid).arg(port));
        CConnectInfoMsg redirect;
        redirect.m_QcsIp = QStringLiteral("127.0.0.1");
        redirect.m_QcsPort = port;
        conn.Send(redirect);
        return;
    }
    SimLog(QStringLiteral("quote client %1 identified (binary %2, compression %3)")
               .arg(id.m_Pid)
               .arg(id.m_Encoding == MsgEncodings::Binary ? 1 : 0)
               .arg(id.m_CompressMsgs ? 1 : 0));
    if (id.m_CompressMsgs && conn.Server().Options().compress) {
        CCompressionMsg cm;
        cm.m_CompressMsgs = true;
        conn.Send(cm);
        conn.StartCompression();
    }
    CIdentifyMsg reply;
    reply.m_Pid = QStringLiteral("orvix-sim");
    reply.m_LocalHostName = Net::ComputerName();
    reply.m_LocalIp = QStringLiteral("127.0.0.1");
    reply.m_LocalPort = conn.Server().Port();
    reply.m_QuoteProvider = 'S';
    conn.Send(reply);
    AnnounceFeedKeys(conn);
}

const SimHandlerReg kIdentify(SimRole::Quote, MsgTypes::IdentifyMsg, &HandleIdentify);

} // namespace
