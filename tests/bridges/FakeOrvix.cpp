#include "tests/bridges/FakeOrvix.h"

#include "platform/MessageIds.h"

CFakeOrvix::CFakeOrvix() : m_listener(std::make_unique<CListenSocket>(GetSafeHwnd()))
{
    m_listener->Listen(0);
}

CFakeOrvix::~CFakeOrvix() = default;

LRESULT CFakeOrvix::WindowProc(UINT message, WPARAM, LPARAM lParam)
{
    if (message == SocketMsgs::Accept && m_listener) {
        m_client = std::make_unique<CDataSocket>(GetSafeHwnd());
        if (m_listener->Accept(*m_client)) m_client->m_state = SocketStates::Connected;
    } else if (message == SocketMsgs::Received) {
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
