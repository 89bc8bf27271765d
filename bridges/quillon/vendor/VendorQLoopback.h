#pragma once
// VendorQ's loopback back end: every connection is a framed channel to orvix-vendorsim on the
// host pattern's address ("host:port"); requests go out on the channel of their handle and the
// service's events are queued on that connection (one notification drains them all). Each
// channel is watched with keep-alives; a channel that ends without being closed (the service
// dropped it, stopped answering or sent a stream that does not read) is reported as the library
// reports a lost connection and is opened and logged in again, the wait doubling while the
// service stays away; the service's connect report then follows as after the first open.
#include <QString>
#include <QTimer>
#include <map>
#include <memory>

#include "bridges/quillon/vendor/VendorQ.h"

#include "bridges/common/LoopbackFrame.h"

class CVendorQLoopback : public CVendorQ {
public:
    CVendorQLoopback();
    ~CVendorQLoopback() override;

    // Asks the service at the host pattern for its build (a short blocking exchange on loopback, as
    // the library's start is); the build stays as it was when the service does not answer.
    bool QueryBuild(const QByteArray& hostPattern, int timeoutMs = 3000);

    // "host:port" of the service; false when the text names none.
    static bool ParseHostPattern(const QByteArray& pattern, QString& host, int& port);
    void SetTimings(const Loopback::CLinkTimings& timings) { m_timings = timings; }

protected:
    int Forward(const VendorQ::Call& call) override;
    void TakePassword(const QByteArray& password) override { m_password = password; }
    void Opened(int service) override;
    void Closed(int service) override;

private:
    struct Channel {
        std::unique_ptr<Loopback::CChannel> channel;
        QList<QByteArray> waiting; // frames before the connect completes
        bool connected = false;
        int reopenMs = 0; // the wait before the next channel after a loss
        std::unique_ptr<QTimer> reopen;
    };
    void Send(int service, const QByteArray& frame);
    // A new channel of the service, its hello and login first.
    void StartChannel(int service);
    void ChannelLost(int service);
    Loopback::CLinkTimings m_timings;

    QByteArray m_pattern, m_user, m_password;
    std::map<int, Channel> m_channels;
    std::map<int, qint64> m_pendingFlags;
};
