#include "core/global/Global.h"

#include "platform/MessageIds.h"

#include <QDebug>
#include <vector>

#include "protocol/transport/DataSocket.h"
#include "protocol/MsgFactory.h"

CGlobal& Global()
{
    static CGlobal global;
    return global;
}

CGlobal::~CGlobal()
{
    for (const CReceivedMsg& e : m_received)
        delete e.m_msg;
}

int CGlobal::QueueReceivedMsg(CBaseMsg* msg, CSocketThread* link)
{
    std::lock_guard<std::mutex> g(m_receivedLock);
    m_received.push_back(CReceivedMsg{msg, link});
    return int(m_received.size());
}

int CGlobal::QueueReceivedMsgs(const std::vector<CBaseMsg*>& msgs, CSocketThread* link)
{
    std::lock_guard<std::mutex> g(m_receivedLock);
    const int before = int(m_received.size());
    for (CBaseMsg* m : msgs)
        m_received.push_back(CReceivedMsg{m, link});
    return before;
}

int CGlobal::ReceivedCount()
{
    std::lock_guard<std::mutex> g(m_receivedLock);
    return int(m_received.size());
}

int CGlobal::DrainReceivedMsgs(const MsgHandler& handle, int max)
{
    std::vector<CReceivedMsg> batch;
    int left;
    {
        std::lock_guard<std::mutex> g(m_receivedLock);
        const size_t n = std::min(m_received.size(), size_t(std::max(max, 0)));
        batch.assign(m_received.begin(), m_received.begin() + qsizetype(n));
        m_received.erase(m_received.begin(), m_received.begin() + qsizetype(n));
        left = int(m_received.size());
    }
    for (const CReceivedMsg& e : batch) {
        if (handle) handle(*e.m_msg, e.m_link);
        delete e.m_msg;
    }
    return left;
}

void CGlobal::OnQuoteMsgReceived(HWND hWnd, const MsgHandler& handle)
{
    if (DrainReceivedMsgs(handle) > 0) PostMessage(hWnd, SocketMsgs::Received, 0, 0);
}

void CGlobal::DropReceivedMsgs(const CSocketThread* link)
{
    std::vector<CBaseMsg*> dropped;
    {
        std::lock_guard<std::mutex> g(m_receivedLock);
        for (auto it = m_received.begin(); it != m_received.end();) {
            if (it->m_link == link) {
                dropped.push_back(it->m_msg);
                it = m_received.erase(it);
            } else {
                ++it;
            }
        }
    }
    for (CBaseMsg* m : dropped)
        delete m;
}

std::unique_ptr<CBaseMsg> CGlobal::CreateMessageOfType(CBaseMsg& received)
{
    const int type = received.GetType();
    bool ok = true;
    std::unique_ptr<CBaseMsg> msg = ::CreateMessageOfType(received, &ok);
    if (!ok) WriteLog(QStringLiteral("Decode Error (%1).").arg(MsgTypeName(type)));
    return msg;
}

bool CGlobal::IsLiveSocket(const CDataSocket* socket) const
{
    return CDataSocket::IsLive(socket);
}

void CGlobal::WriteLog(const QString& text)
{
    LogSink sink;
    {
        std::lock_guard<std::mutex> g(m_logLock);
        sink = m_logSink;
    }
    if (sink)
        sink(text);
    else
        qInfo().noquote() << text;
}

void CGlobal::SetLogSink(LogSink sink)
{
    std::lock_guard<std::mutex> g(m_logLock);
    m_logSink = std::move(sink);
}
