// Quote server: identify (with the compression switch), ping.
#include <QDateTime>

#include "platform/Net.h"
#include "protocol/session/LoginMsgs.h"
#include "protocol/session/SessionMsgs.h"
#include "sim/SimConnection.h"
#include "sim/SimServer.h"

namespace {

void HandleIdentify(SimConnection& conn, CBaseMsg& msg)
{
    const auto& id = static_cast<CIdentifyMsg&>(msg);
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
}

// Answered with the 16-byte header, at most once a second per connection, so that
// two ends that both answer pings do not bounce them forever.
void HandlePing(SimConnection& conn, CBaseMsg& msg)
{
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    if (now - conn.m_lastPingAnswerMs < 1000) return;
    conn.m_lastPingAnswerMs = now;
    conn.SendBytes(msg.FrameBuffer().left(Frame::HeaderLen));
}

const SimHandlerReg kIdentify(SimRole::Quote, MsgTypes::IdentifyMsg, &HandleIdentify);
const SimHandlerReg kPing(SimRole::Quote, MsgTypes::PingMsg, &HandlePing);

} // namespace
