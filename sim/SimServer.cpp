#include "sim/SimServer.h"

#include <QTimer>
#include <cstdio>

#include "protocol/MsgFactory.h"
#include "sim/SimConnection.h"

void SimLog(const QString& text)
{
    fprintf(stderr, "orvix-sim: %s\n", text.toLocal8Bit().constData());
    fflush(stderr);
}

SimServer::SimServer(SimRole role, SimOptions& options) : m_role(role), m_options(options), m_listener(GetSafeHwnd()) {}

SimServer::~SimServer()
{
    qDeleteAll(m_connections);
    if (m_tls) Tls::FreeContext(m_tls);
}

bool SimServer::Listen(int port)
{
    return m_listener.Listen(port, 30);
}

LRESULT SimServer::WindowProc(UINT message, WPARAM, LPARAM)
{
    if (message != SocketMsgs::Accept) return 0;
    QString ip;
    int port = 0;
    const int fd = m_listener.AcceptHandle(&ip, &port);
    if (fd >= 0) m_connections.append(new SimConnection(*this, fd, m_tls, ip, port));
    return 0;
}

void SimServer::Dispatch(SimConnection& conn, std::unique_ptr<CBaseMsg> base)
{
    bool ok = true;
    std::unique_ptr<CBaseMsg> msg = CreateMessageOfType(*base, &ok);
    if (!ok) {
        SimLog(QStringLiteral("Decode Error (%1).").arg(MsgTypeName(msg->GetType())));
        return;
    }
    if (SimHandler h = FindSimHandler(m_role, msg->GetType())) h(conn, *msg);
}

void SimServer::Drop(SimConnection* conn)
{
    if (!m_connections.removeOne(conn)) return;
    conn->deleteLater();
}
