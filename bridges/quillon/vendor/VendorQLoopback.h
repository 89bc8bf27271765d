#pragma once
// VendorQ's loopback back end: every connection is a framed channel to orvix-vendorsim on the
// host pattern's address ("host:port"); requests go out on the channel of their handle and the
// service's events are queued on that connection (one notification drains them all).
#include <QString>
#include <map>
#include <memory>

#include "bridges/quillon/vendor/VendorQ.h"

namespace Loopback {
class CChannel;
}

class CVendorQLoopback : public CVendorQ {
public:
    CVendorQLoopback();
    ~CVendorQLoopback() override;

    // Asks the service at the host pattern for its build (a short blocking exchange on loopback, as
    // the library's start is); the build stays as it was when the service does not answer.
    bool QueryBuild(const QByteArray& hostPattern, int timeoutMs = 3000);

    // "host:port" of the service; false when the text names none.
    static bool ParseHostPattern(const QByteArray& pattern, QString& host, int& port);
    int ChannelCount() const { return int(m_channels.size()); }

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
    };
    void Send(int service, const QByteArray& frame);

    QByteArray m_pattern, m_user, m_password;
    std::map<int, Channel> m_channels;
    std::map<int, qint64> m_pendingFlags;
};
