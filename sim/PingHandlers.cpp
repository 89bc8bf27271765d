// Every server: pings. A client's ping is answered with its 16-byte header, at most once
// a second per connection, so that two ends that both answer pings cannot bounce one
// forever. A quote client answers every ping: on the quote server, the first ping after
// the server's own (within a few seconds) is that answer and gets none.
#include <QDateTime>

#include "sim/SimConnection.h"
#include "platform/SteadyClock.h"

namespace {

constexpr qint64 kAnswerWindowMs = 5000;

void HandlePing(SimConnection& conn, CBaseMsg& msg)
{
    const qint64 now = SteadyClock::NowMSecs();
    if (conn.Role() == SimRole::Quote && conn.m_pingSentMs != 0) {
        const bool answer = now - conn.m_pingSentMs < kAnswerWindowMs;
        conn.m_pingSentMs = 0;
        if (answer) return;
    }
    if (now - conn.m_lastPingAnswerMs < 1000) return;
    conn.m_lastPingAnswerMs = now;
    conn.SendBytes(msg.FrameBuffer().left(Frame::HeaderLen));
}

const SimHandlerReg kData(SimRole::Data, MsgTypes::PingMsg, &HandlePing);
const SimHandlerReg kQuote(SimRole::Quote, MsgTypes::PingMsg, &HandlePing);
const SimHandlerReg kScsd(SimRole::Scsd, MsgTypes::PingMsg, &HandlePing);

} // namespace
