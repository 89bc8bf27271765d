#pragma once
// orvix's side of a bridge's link: a loopback listener that accepts one bridge, keeps what it
// sends and sends it requests.
#include <QList>
#include <memory>
#include <vector>

#include "platform/WindowMessages.h"
#include "protocol/framework/BaseMsg.h"
#include "protocol/transport/DataSocket.h"

class CFakeOrvix : public CMsgProc {
public:
    CFakeOrvix();
    ~CFakeOrvix() override;

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    int Port() const { return m_listener ? m_listener->Port() : 0; }
    void StopListening() { m_listener.reset(); }
    bool HasClient() const { return m_client != nullptr; }
    void DropClient() { m_client.reset(); }
    bool Send(CBaseMsg& msg);
    // The first received message of that type, or null.
    CBaseMsg* Of(int type) const;
    // Every received message of that type, in order.
    std::vector<CBaseMsg*> All(int type) const;
    int Count(int type) const { return int(All(type).size()); }
    void Clear() { received.clear(); }
    // The quote statuses the bridge named quoteId sent, in order: true up, false down.
    QList<bool> FeedStatuses(const QString& quoteId) const;

    std::vector<std::unique_ptr<CBaseMsg>> received;

private:
    std::unique_ptr<CListenSocket> m_listener;
    std::unique_ptr<CDataSocket> m_client;
};
