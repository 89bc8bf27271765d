#include "core/session/SocketThread.h"

#include <cerrno>
#include <poll.h>
#include <unistd.h>

#include <mutex>
#include <unordered_set>

#include "core/global/Global.h"
#include "platform/Cp1252.h"
#include "platform/Net.h"
#include "protocol/MsgFactory.h"
#include "protocol/transport/DataSocket.h"

namespace {
std::mutex g_liveLock;
std::unordered_set<const CSocketThread*>& LiveLinks()
{
    static std::unordered_set<const CSocketThread*> live;
    return live;
}
} // namespace

CSocketThread::CSocketThread(HWND owner, CGlobal* global)
    : m_owner(owner), m_computerName(Net::ComputerName()), m_global(global ? global : &Global())
{
    std::lock_guard<std::mutex> g(g_liveLock);
    LiveLinks().insert(this);
}

CSocketThread::~CSocketThread()
{
    {
        std::lock_guard<std::mutex> g(g_liveLock);
        LiveLinks().erase(this);
    }
    m_stop = true;
    if (m_worker.joinable()) m_worker.join();
    m_socket.reset();
    qDeleteAll(m_cut);
    m_global->DropReceivedMsgs(this);
}

bool CSocketThread::IsLive(const CSocketThread* link)
{
    std::lock_guard<std::mutex> g(g_liveLock);
    return link && LiveLinks().count(link) != 0;
}

CSocketThread* CSocketThread::FromNotice(WPARAM wParam)
{
    auto* link = reinterpret_cast<CSocketThread*>(wParam);
    return IsLive(link) ? link : nullptr;
}

bool CSocketThread::StartWorker()
{
    if (m_worker.joinable()) return true;
    try {
        m_worker = std::thread([this] { ThreadProc(); });
    } catch (...) {
        return false;
    }
    return true;
}

template <class OpenFn> bool CSocketThread::Open(const OpenFn& open)
{
    if (!StartWorker()) return false;
    std::lock_guard<std::mutex> g(m_lock);
    if (m_socket) return false;
    m_socket = std::make_unique<CBaseSocket>();
    m_socket->SetConnection(this);
    m_state = Connecting;
    if (!open(*m_socket)) {
        m_state = Bad;
        m_socket.reset();
        return false;
    }
    return true;
}

bool CSocketThread::Connect(const QString& host, int port)
{
    m_serverAddress = host;
    m_serverPort = port;
    const QByteArray host8 = Cp1252::Encode(host);
    return Open([&](CBaseSocket& s) { return s.Connect(host8, port); });
}

bool CSocketThread::AcceptConnection(CListenSocket& listener)
{
    return Open([&](CBaseSocket& s) { return s.Accept(listener); });
}

bool CSocketThread::SendMsg(CBaseMsg& msg)
{
    std::lock_guard<std::mutex> g(m_lock);
    if (!m_socket || m_state == Bad) return false;
    if (m_socket->SendMsg(msg)) return true;
    m_state = Bad;
    return false;
}

void CSocketThread::FillSourceInfo(CBaseMsg& msg)
{
    std::lock_guard<std::mutex> g(m_lock);
    msg.m_SourceHostName = m_computerName;
    msg.m_SourceIp = m_localAddress;
    msg.m_SourcePort = quint32(m_localPort);
    if (msg.m_SourceThreadId == 0) msg.m_SourceThreadId = qint32(gettid());
}

qint64 CSocketThread::GetLastPingTime()
{
    std::lock_guard<std::mutex> g(m_lock);
    return m_socket ? m_socket->LastPingTime() : 0;
}

int CSocketThread::GetState()
{
    std::lock_guard<std::mutex> g(m_lock);
    return m_state;
}

void CSocketThread::SetState(int state)
{
    std::lock_guard<std::mutex> g(m_lock);
    m_state = state;
}

bool CSocketThread::IsCompressed()
{
    std::lock_guard<std::mutex> g(m_lock);
    return m_socket && m_socket->Compressed();
}

void CSocketThread::SetLinkBad(const char* text)
{
    m_state = Bad;
    if (text) m_failText = text;
}

void CSocketThread::SetPeerAddress(const QString& ip, int port)
{
    m_serverAddress = ip;
    m_serverPort = port;
}

void CSocketThread::QueueReceived(const std::vector<CBaseMsg*>& msgs)
{
    m_cut.insert(m_cut.end(), msgs.begin(), msgs.end());
}

void CSocketThread::PassOn(std::vector<CBaseMsg*>& msgs)
{
    for (CBaseMsg*& msg : msgs) {
        bool ok = true;
        std::unique_ptr<CBaseMsg> typed = CreateMessageOfType(*msg, &ok);
        if (ok) {
            delete msg;
            msg = typed.release();
        } else {
            msg->TakeFrom(*typed); // the user-interface thread reports it
        }
    }
    // Only the entry that makes the list non-empty is announced; the rest ride on it.
    if (m_global->QueueReceivedMsgs(msgs, this) == 0) Post(SocketMsgs::Received, 0);
    msgs.clear();
}

void CSocketThread::Post(UINT msg, LPARAM lParam)
{
    PostMessage(m_owner, msg, WPARAM(this), lParam);
}

void CSocketThread::ThreadProc()
{
    while (!m_stop) {
        pollfd pfd{-1, 0, 0};
        int state;
        {
            std::lock_guard<std::mutex> g(m_lock);
            state = m_state;
            if (m_socket && m_state != Bad && !m_connectFailed) {
                pfd.fd = m_socket->Handle();
                pfd.events = POLLIN;
                if (m_state == Connecting || m_socket->HasQueuedData()) pfd.events |= POLLOUT;
            }
        }
        if (pfd.fd < 0) {
            usleep(1000);
            continue;
        }
        const int rc = ::poll(&pfd, 1, 100);
        if (rc < 0) {
            if (errno == EINTR) continue;
            std::lock_guard<std::mutex> g(m_lock);
            m_state = Bad;
            Post(SocketMsgs::Failed, LPARAM("Select error"));
            return;
        }
        if (rc == 0) continue;

        std::vector<CBaseMsg*> cut;
        bool end = false;
        UINT notice = 0;
        LPARAM noticeParam = 0;
        {
            std::lock_guard<std::mutex> g(m_lock);
            if (!m_socket || m_state == Bad || m_connectFailed) continue;
            const int fd = m_socket->Handle();
            if (state == Connecting) {
                // A connect that failed shows as ready with a pending error.
                if (pfd.revents & (POLLERR | POLLHUP) || Net::PendingError(fd) != 0) {
                    Post(SocketMsgs::Connect, -1);
                    m_connectFailed = true;
                    continue;
                }
                if (pfd.revents & POLLOUT) {
                    m_state = Connected;
                    Net::LocalAddress(fd, m_localAddress, m_localPort);
                    Post(SocketMsgs::Connect, 0);
                }
            } else if (pfd.revents & POLLOUT) {
                int error = 0;
                if (!m_socket->SendQueuedData(error)) {
                    m_state = Bad;
                    Post(SocketMsgs::Failed, LPARAM("Send error"));
                    return;
                }
            }
            if (pfd.revents & (POLLIN | POLLHUP | POLLERR)) {
                int bytes = 0, error = 0;
                if (!m_socket->ReadSocket(bytes, error)) {
                    m_state = Bad;
                    if (bytes == 0 && error == 0 && !m_failText) {
                        notice = SocketMsgs::Closed;
                    } else {
                        notice = SocketMsgs::Failed;
                        noticeParam = LPARAM(m_failText ? m_failText : "Receive error");
                    }
                    end = error != 0;
                }
            }
            cut.swap(m_cut);
        }
        // Messages cut before a failure go on ahead of its notice.
        if (!cut.empty()) PassOn(cut);
        if (notice) Post(notice, noticeParam);
        if (end) return;
    }
}
