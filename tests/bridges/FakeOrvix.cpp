/*
 * Plays orvix's end of the link on window messages: an accept message makes the client socket, a
 * received one adds its message to the shared store, and the look-ups search that store in order
 * of arrival. There is one client at a time, a new accept replacing the socket before it. The
 * look-ups hand out pointers the store still owns, so they are good only until Clear() or the end
 * of this object.
 */
#include "tests/bridges/FakeOrvix.h"

#include "platform/MessageIds.h"
#include "protocol/marketdata/QuoteMsgs.h"

CFakeOrvix::CFakeOrvix() : m_listener(std::make_unique<CListenSocket>(GetSafeHwnd()))
{
    // Port 0 lets the system choose a free port; Port() then tells the test which one to give the
    // bridge.
    m_listener->Listen(0);
}

CFakeOrvix::~CFakeOrvix() = default;

LRESULT CFakeOrvix::WindowProc(UINT message, WPARAM, LPARAM lParam)
{
    if (message == SocketMsgs::Accept && m_listener) {
        m_client = std::make_unique<CDataSocket>(GetSafeHwnd());
        if (m_listener->Accept(*m_client)) m_client->m_state = SocketStates::Connected;
    } else if (message == SocketMsgs::Received) {
        // lParam carries the message as a bare pointer, and the store becomes its owner here.
        received.emplace_back(reinterpret_cast<CBaseMsg*>(lParam));
    }
    return 0;
}

bool CFakeOrvix::Send(CBaseMsg& msg)
{
    return m_client && m_client->SendMsg(msg);
}

CBaseMsg* CFakeOrvix::Of(int type) const
{
    for (const auto& m : received)
        if (m->GetType() == type) return m.get();
    return nullptr;
}

std::vector<CBaseMsg*> CFakeOrvix::All(int type) const
{
    std::vector<CBaseMsg*> out;
    for (const auto& m : received)
        if (m->GetType() == type) out.push_back(m.get());
    return out;
}

QList<bool> CFakeOrvix::FeedStatuses(const QString& quoteId) const
{
    QList<bool> out;
    for (CBaseMsg* m : All(MsgTypes::QuoteStatusMsg)) {
        // Read from a copy of the frame: the received message stays as it came.
        CBaseMsg copy;
        if (!copy.SetFrame(m->FrameBuffer()) || !copy.DecodeRouting()) continue;
        CQuoteStatusMsg status(copy);
        if (status.Decode() && status.m_QuoteId == quoteId) out << status.m_IsQuoteUp;
    }
    return out;
}
