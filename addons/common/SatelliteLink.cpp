#include "addons/common/SatelliteLink.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include "platform/MessageIds.h"
#include "platform/Net.h"
#include "protocol/session/LoginMsgs.h"
#include "protocol/session/SessionMsgs.h"
#include "protocol/transport/DataSocket.h"

namespace {

// The receiver of one link's socket notices. Each link has its own, freed with its socket, so
// that a notice of a link dropped is freed by the message layer with its receiver and never
// reaches a later link, whatever address the later socket has.
class CLinkNotices : public CMsgProc {
public:
    explicit CLinkNotices(CMsgProc& link) : m_link(link) {}
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        return m_link.WindowProc(message, wParam, lParam);
    }

private:
    CMsgProc& m_link;
};

} // namespace

CSatelliteLink::CSatelliteLink(int processType, const QString& pid) : m_processType(processType), m_pid(pid) {}

CSatelliteLink::~CSatelliteLink()
{
    Logout();
}

bool CSatelliteLink::Connect(const QString& host, int port)
{
    DropSocket();
    m_state = State::Connecting;
    sockaddr_in addr;
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    bool ok = fd >= 0 && port > 0 && port < 65536 && Net::Resolve(host.toLatin1(), port, addr);
    if (ok) {
        int r;
        do
            r = ::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        while (r != 0 && errno == EINTR);
        ok = r == 0;
    }
    if (ok) ok = ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK) == 0;
    if (!ok) {
        Net::Close(fd);
        m_state = State::None;
        return false;
    }
    Net::SetBufferSizes(fd, BufferSize, BufferSize);
    m_notices = std::make_unique<CLinkNotices>(*this);
    m_socket = std::make_unique<CDataSocket>(m_notices->GetSafeHwnd());
    m_socket->m_connectHost = host;
    m_socket->Attach(fd);
    m_socket->m_state = SocketStates::Connected;
    m_state = State::Connected;

    CIdentifyMsg identify;
    identify.m_Pid = m_pid;
    identify.m_ProcessType = m_processType;
    identify.m_ThreadId = qint32(gettid());
    identify.m_LocalHostName = m_socket->m_localHostName.left(80);
    identify.m_LocalIp = m_socket->m_localIp;
    identify.m_LocalPort = m_socket->m_localPort;
    return Send(identify);
}

bool CSatelliteLink::Send(CBaseMsg& msg)
{
    if (!m_socket) return false;
    m_socket->FillSourceInfo(msg);
    // A send that finds the link gone is reported like a close: the socket reads no more once it
    // has failed, and the program would outlive orvix's end otherwise.
    return m_socket->SendMsg(msg);
}

void CSatelliteLink::Logout()
{
    if (!m_socket) return;
    CLogoutMsg logout;
    QByteArray bytes;
    if (logout.Encode(bytes)) m_socket->SendData(bytes.constData(), int(bytes.size()), false);
    DropSocket();
    m_state = State::None;
}

void CSatelliteLink::DropSocket()
{
    m_socket.reset();
    m_notices.reset();
}

LRESULT CSatelliteLink::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!m_socket || wParam != WPARAM(m_socket.get())) {
        if (message == SocketMsgs::Received) delete reinterpret_cast<CBaseMsg*>(lParam);
        return 0;
    }
    switch (message) {
    case SocketMsgs::Received: {
        std::unique_ptr<CBaseMsg> msg(reinterpret_cast<CBaseMsg*>(lParam));
        if (msg) Dispatch(*msg);
        break;
    }
    case SocketMsgs::Closed: End(QStringLiteral("closed")); break;
    case SocketMsgs::Failed:
        End(lParam ? QString::fromLatin1(reinterpret_cast<const char*>(lParam)) : QStringLiteral("failed"));
        break;
    default: break;
    }
    return 0;
}

void CSatelliteLink::Dispatch(CBaseMsg& msg)
{
    switch (msg.GetType()) {
    case MsgTypes::IdentifyMsg:
        m_state = State::Identified;
        if (m_socket) m_socket->m_state = SocketStates::Ok;
        if (onIdentified) onIdentified();
        return;
    case MsgTypes::GeneralMsg: {
        CGeneralMsg general(msg);
        if (!general.Decode()) return;
        if (general.m_Action == ActionClose || general.m_Action == ActionSaveAndClose) {
            End(QStringLiteral("general %1").arg(general.m_Action));
            return;
        }
        break;
    }
    default: break;
    }
    if (onMessage) onMessage(msg);
}

void CSatelliteLink::End(const QString& reason)
{
    if (m_ended) return;
    m_ended = true;
    if (onEnd) onEnd(reason);
}

namespace SatelliteSecret {

QByteArray Take()
{
    const QByteArray named = qgetenv(Variable);
    ::unsetenv(Variable);
    bool ok = false;
    const int fd = named.toInt(&ok);
    // 0 to 2 are the standard streams, never a secret.
    if (!ok || fd < 3) return {};
    QByteArray secret;
    char buffer[512];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        const qsizetype room = MaxBytes - secret.size();
        secret.append(buffer, qMin<qsizetype>(n, room));
        if (secret.size() >= MaxBytes) break;
    }
    ::explicit_bzero(buffer, sizeof buffer);
    ::close(fd);
    return secret;
}

void Wipe(QByteArray& secret)
{
    // A shared copy is not ours to overwrite.
    if (!secret.isEmpty() && secret.isDetached()) ::explicit_bzero(secret.data(), size_t(secret.size()));
    secret.clear();
}

} // namespace SatelliteSecret
