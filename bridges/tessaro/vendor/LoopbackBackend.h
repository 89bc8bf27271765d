#pragma once
// VendorT's loopback back end: the connection opens a framed channel to the host and port it is
// given (orvix-vendorsim's Tessaro service) and every request becomes a frame; the service's
// frames are delivered into the live objects. A frame that does not read is logged and dropped.
#include <functional>
#include <memory>

#include "bridges/common/LoopbackFrame.h"
#include "bridges/tessaro/vendor/VendorT.h"

namespace VendorT {

class CLoopbackBackend : public CBackend {
public:
    CLoopbackBackend();
    ~CLoopbackBackend() override;

    bool Open(const QString& host, int port, const QString& user, const QString& group,
              const QByteArray& password) override;
    void Close() override;
    bool Monitor(CQuote& quote) override;
    bool StopMonitor(CQuote& quote) override;
    bool Monitor(COrderBook& book) override;
    bool StopMonitor(COrderBook& book) override;
    bool Snapshot(CChart& chart) override;
    void Closed(qint32 id) override;

    // One frame of the service; false when it does not read (nothing is delivered then).
    bool HandleFrame(quint16 kind, const QByteArray& body);

    // A frame that did not read, or the channel's end (the text says which).
    std::function<void(const QString& text)> onFault;

private:
    bool Send(const QByteArray& frame);

    std::unique_ptr<Loopback::CChannel> m_channel;
    QByteArray m_pending; // frames asked before the connect completed
};

} // namespace VendorT
