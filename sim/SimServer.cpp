#include "sim/SimServer.h"

#include <QTimer>
#include <cstdio>

#include "protocol/MsgFactory.h"
#include "protocol/session/SessionMsgs.h"
#include "sim/AlgoHandlers.h"
#include "sim/SimConnection.h"

void SimLog(const QString& text)
{
    fprintf(stderr, "orvix-sim: %s\n", text.toLocal8Bit().constData());
    fflush(stderr);
}

SimServer::SimServer(SimRole role, SimOptions& options) : m_role(role), m_options(options), m_listener(GetSafeHwnd())
{
    QObject::connect(&m_pingTimer, &QTimer::timeout, &m_pingTimer, [this] { SendPings(); });
}

SimServer::~SimServer()
{
    SimAlgo::Forget(*this);
    qDeleteAll(m_connections);
    if (m_tls) Tls::FreeContext(m_tls);
}

bool SimServer::Listen(int port)
{
    return m_listener.Listen(port, 30);
}

void SimServer::SetPingPeriod(int periodMs)
{
    m_pingTimer.stop();
    if (periodMs > 0) m_pingTimer.start(periodMs);
}

void SimServer::SendPings()
{
    CPingMsg ping;
    QByteArray bytes;
    if (!ping.Encode(bytes)) return;
    const QList<SimConnection*> all = m_connections; // a failed send drops from the list
    for (SimConnection* conn : all)
        conn->SendPing(bytes);
}

bool SimServer::TakeRedirect(int& port)
{
    if (m_redirectPort < 0) return false;
    port = m_redirectPort == 0 ? Port() : m_redirectPort;
    m_redirectPort = -1;
    return true;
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
