#pragma once
// orvix-vendorsim: the simulated outside market-data services on 127.0.0.1. Every connection
// opens with a hello naming its service by letter; its frames then go to that service until it
// closes. Services are registered in Services.cpp.
#include <QObject>
#include <QTcpServer>
#include <map>
#include <memory>

#include "bridges/common/LoopbackFrame.h"
#include "bridges/vendorsim/SimOptions.h"

// One simulated service: its connections' frames, in order, on the event loop's thread.
class IVendorService {
public:
    virtual ~IVendorService() = default;
    virtual void OnOpen(Loopback::CChannel& channel) = 0;
    virtual void OnFrame(Loopback::CChannel& channel, quint16 kind, const QByteArray& body) = 0;
    // The channel is deleted after the call.
    virtual void OnClosed(Loopback::CChannel& channel) = 0;
    // A stalled service sends nothing at all, keep-alives included.
    virtual bool Stalled() const { return false; }
};

class CVendorSim : public QObject {
public:
    explicit CVendorSim(CSimOptions options);
    ~CVendorSim() override;

    const CSimOptions& Options() const { return m_options; }
    void AddService(char letter, std::unique_ptr<IVendorService> service);
    IVendorService* Service(char letter) const;
    // Listens on 127.0.0.1 (the port of --port, 0 for any); false when it cannot.
    bool Listen();
    int Port() const { return m_server.serverPort(); }

private:
    struct Connection {
        std::unique_ptr<Loopback::CChannel> channel;
        IVendorService* service = nullptr;
    };
    void Accept();
    void Frame(Loopback::CChannel* channel, quint16 kind, const QByteArray& body);
    void Closed(Loopback::CChannel* channel);

    CSimOptions m_options;
    QTcpServer m_server;
    std::map<char, std::unique_ptr<IVendorService>> m_services;
    std::map<Loopback::CChannel*, Connection> m_channels;
};

// Registers every simulated service (Services.cpp).
void RegisterVendorServices(CVendorSim& sim);
