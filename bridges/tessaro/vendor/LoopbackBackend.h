#pragma once
// VendorT's loopback back end: the connection opens a framed channel to the host and port it is
// given (orvix-vendorsim's Tessaro service) and every request becomes a frame; the service's
// frames are delivered into the live objects. A frame that does not read is logged and dropped.
// The channel is watched with keep-alives; when it ends (the service closed it, stopped answering,
// or sent a stream that does not read) the connection reports status 26 and the back end opens a
// new channel and logs in again, waiting longer each time the service stays away.
#include <QTimer>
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

    // A frame that did not read, the channel's end, or a new channel (the text says which).
    std::function<void(const QString& text)> onFault;

    void SetTimings(const Loopback::CLinkTimings& timings) { m_timings = timings; }

private:
    bool Send(const QByteArray& frame);
    void StartChannel();
    void ChannelEnded(const QString& reason);

    std::unique_ptr<Loopback::CChannel> m_channel;
    QByteArray m_pending; // requests asked before the connect completed
    // The login, kept for the next channel: the password stays in memory only.
    QString m_host, m_user, m_group;
    int m_port = 0;
    QByteArray m_password;
    bool m_open = false;
    Loopback::CLinkTimings m_timings;
    int m_reopenMs = 0;
    QTimer m_reopen;
};

} // namespace VendorT
