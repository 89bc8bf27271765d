/*
 * Accepts loopback TCP connections, wraps each socket in a channel and routes its frames to the
 * service its hello named. Accept files the channel under its own address, Frame binds the service
 * on the first frame and hands it the later ones, and Closed tells the service before erasing the
 * entry, which deletes the channel. Services have to be added before a client's hello arrives,
 * because an unknown letter closes the connection.
 */
#include "bridges/vendorsim/VendorSim.h"

#include <QTcpSocket>
#include <QTimer>

CVendorSim::CVendorSim(CSimOptions options) : m_options(std::move(options))
{
    connect(&m_server, &QTcpServer::newConnection, this, [this] { Accept(); });
}

CVendorSim::~CVendorSim()
{
    // The services may still name channels; the channels go first, quietly.
    for (auto& [pointer, connection] : m_channels)
        connection.channel->onClosed = nullptr;
    m_channels.clear();
}

void CVendorSim::AddService(char letter, std::unique_ptr<IVendorService> service)
{
    m_services[letter] = std::move(service);
}

IVendorService* CVendorSim::Service(char letter) const
{
    const auto it = m_services.find(letter);
    return it == m_services.end() ? nullptr : it->second.get();
}

bool CVendorSim::Listen()
{
    // Without a port option this asks for port 0, so the system picks a free one and Port()
    // reports it.
    return m_server.listen(QHostAddress::LocalHost, quint16(m_options.Int(QStringLiteral("port"), 0)));
}

void CVendorSim::Accept()
{
    while (QTcpSocket* socket = m_server.nextPendingConnection()) {
        auto channel = std::make_unique<Loopback::CChannel>(socket);
        Loopback::CChannel* key = channel.get();
        channel->onFrame = [this, key](quint16 kind, const QByteArray& body) { Frame(key, kind, body); };
        channel->onClosed = [this, key](const QString&) {
            // The channel is deleted outside its own notification.
            QTimer::singleShot(0, this, [this, key] { Closed(key); });
        };
        m_channels[key].channel = std::move(channel);
    }
}

void CVendorSim::Frame(Loopback::CChannel* channel, quint16 kind, const QByteArray& body)
{
    const auto it = m_channels.find(channel);
    if (it == m_channels.end()) return;
    Connection& connection = it->second;
    // Keep-alives are answered here and never reach the service's OnFrame; those of a stalled
    // service get no reply. Before the hello there is no service yet, so a keep-alive falls
    // through and closes the connection.
    if (connection.service && kind == Loopback::KeepAliveKind) {
        if (!connection.service->Stalled()) channel->Send(Loopback::CFrameWriter(Loopback::KeepAliveKind).Frame());
        return;
    }
    if (connection.service) {
        connection.service->OnFrame(*channel, kind, body);
        return;
    }
    // The first frame says which service the connection is for.
    IVendorService* service = kind == Loopback::HelloKind && body.size() == 1 ? Service(body[0]) : nullptr;
    if (!service) {
        channel->Close();
        return;
    }
    connection.service = service;
    service->OnOpen(*channel);
}

void CVendorSim::Closed(Loopback::CChannel* channel)
{
    const auto it = m_channels.find(channel);
    if (it == m_channels.end()) return;
    if (it->second.service) it->second.service->OnClosed(*channel);
    m_channels.erase(it);
}
