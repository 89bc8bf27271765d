#pragma once
// A simulated server (the data server or a quote server) on 127.0.0.1.
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

#include "platform/Tls.h"
#include "platform/WindowMessages.h"
#include "protocol/transport/DataSocket.h"
#include "sim/SimBook.h"
#include "sim/SimHandlers.h"

class SimConnection;

struct SimUser {
    QString password;
    bool mustChange = false;
    QStringList accounts;
};

// What both servers share for the run.
struct SimOptions {
    QHash<QString, SimUser> users;
    bool compress = false;
    SimBook book;
    int quoteRate = 10; // streamed market-data updates per second, all symbols together
};

void SimLog(const QString& text);

class SimServer : public CMsgProc {
public:
    SimServer(SimRole role, SimOptions& options);
    ~SimServer() override;

    bool Listen(int port);
    // Connections accepted from now on speak TLS (ctx owned).
    void SetTls(SSL_CTX* ctx) { m_tls = ctx; }
    int Port() const { return m_listener.Port(); }
    SimRole Role() const { return m_role; }
    SimOptions& Options() { return m_options; }
    bool UsesTls() const { return m_tls != nullptr; }
    const QList<SimConnection*>& Connections() const { return m_connections; }

    void Dispatch(SimConnection& conn, std::unique_ptr<CBaseMsg> msg);
    void Drop(SimConnection* conn);

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    SimRole m_role;
    SimOptions& m_options;
    SSL_CTX* m_tls = nullptr;
    CListenSocket m_listener;
    QList<SimConnection*> m_connections;
};
