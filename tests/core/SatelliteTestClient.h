#pragma once
// A satellite program's side of the local link, as the tests play it: it connects to the
// workstation's general listener on 127.0.0.1, identifies itself, subscribes quotes and
// keeps every message it receives.
#include <memory>
#include <vector>

#include "common/SimClient.h"
#include "protocol/MsgFactory.h"

class CSatelliteTestClient {
public:
    bool Connect(int port) { return m_link.Connect(port, false); }
    bool Identify(int appType, qint32 threadId);
    bool SubscribeQuotes(const QString& symbol, const QString& exchange);
    bool Send(CBaseMsg& msg) { return m_link.socket && m_link.socket->SendMsg(msg); }
    void Close() { m_link.socket.reset(); }
    // Every message of that type received so far, decoded.
    template <class T> std::vector<std::unique_ptr<T>> ReceivedOf(int type)
    {
        std::vector<std::unique_ptr<T>> out;
        for (CBaseMsg* m : m_link.owner.Messages()) {
            if (m->GetType() != type) continue;
            CBaseMsg copy(0);
            copy.CopyFrom(*m);
            bool ok = false;
            std::unique_ptr<CBaseMsg> typed = CreateMessageOfType(copy, &ok);
            if (ok && dynamic_cast<T*>(typed.get())) out.emplace_back(static_cast<T*>(typed.release()));
        }
        return out;
    }
    qint32 m_threadId = 0;

private:
    SimLink m_link;
};
