#pragma once
// A blocking loopback client that speaks plain frames with a simulated server and sees
// everything it sends, pings included.
#include <QByteArray>
#include <QElapsedTimer>
#include <arpa/inet.h>
#include <memory>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "common/SimClient.h"
#include "protocol/MsgFactory.h"
#include "protocol/framework/BaseMsg.h"
#include "protocol/marketdata/BookMsgs.h"
#include "protocol/transport/FrameCut.h"
#include "protocol/transport/ReceivedMsg.h"

class FrameClient {
public:
    ~FrameClient()
    {
        if (m_fd >= 0) ::close(m_fd);
    }

    bool Connect(int port)
    {
        m_fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(quint16(port));
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        return m_fd >= 0 && ::connect(m_fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
    }

    bool SendBytes(const QByteArray& bytes)
    {
        return ::send(m_fd, bytes.constData(), size_t(bytes.size()), MSG_NOSIGNAL) == bytes.size();
    }

    bool Send(CBaseMsg& msg)
    {
        QByteArray bytes;
        return msg.Encode(bytes) && SendBytes(bytes);
    }

    // The next decoded message, or none when nothing whole arrives within timeoutMs.
    std::unique_ptr<CBaseMsg> Next(int timeoutMs = 3000)
    {
        QElapsedTimer t;
        t.start();
        for (;;) {
            int total = 0;
            const FrameCut::Peek peek = FrameCut::PeekFrame(m_in.constData(), int(m_in.size()), total);
            if (peek == FrameCut::Peek::Bad) return nullptr;
            if (peek == FrameCut::Peek::Ready && m_in.size() >= total) {
                std::unique_ptr<CBaseMsg> base = MakeReceivedMsg(m_in.left(total));
                m_in.remove(0, total);
                if (!base) return nullptr;
                bool ok = false;
                std::unique_ptr<CBaseMsg> msg = CreateMessageOfType(*base, &ok);
                return ok ? std::move(msg) : nullptr;
            }
            const qint64 left = timeoutMs - t.elapsed();
            pollfd p{m_fd, POLLIN, 0};
            if (left <= 0 || ::poll(&p, 1, int(left)) <= 0) return nullptr;
            char buf[65536];
            const ssize_t n = ::recv(m_fd, buf, sizeof buf, 0);
            if (n <= 0) return nullptr;
            m_in.append(buf, n);
        }
    }

    // The next message of the type, skipping others; none on timeout.
    template <class M> std::unique_ptr<M> NextOf(int type, int timeoutMs = 3000)
    {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < timeoutMs) {
            std::unique_ptr<CBaseMsg> m = Next(int(timeoutMs - t.elapsed()));
            if (!m) return nullptr;
            if (m->GetType() == type) return std::unique_ptr<M>(static_cast<M*>(m.release()));
        }
        return nullptr;
    }

private:
    int m_fd = -1;
    QByteArray m_in;
};

// orvix-sim started streaming its quotes at the rate a second (with the further options), and the client
// connected to its quote port.
inline void StartQuoteServer(SimProcess& sim, FrameClient& quotes, const QString& rate, const QStringList& options = {})
{
    ASSERT_TRUE(sim.Start(QStringList{QStringLiteral("--quote-rate"), rate} + options));
    ASSERT_TRUE(quotes.Connect(sim.quotePort));
}

// A subscription to a Brazilian book by position (display type 4), sent on the client: the market's
// book object, the contract and the origin it answers under, a snapshot first. The snapshot, or none
// when the request cannot be sent or nothing answers it.
inline std::unique_ptr<CBookRplyMsg> SubscribeBookByPosition(FrameClient& client, CBookRqstMsg& rqst,
                                                             const QString& object, const QString& sym,
                                                             const QString& origin)
{
    rqst.m_Object = object;
    rqst.m_Sym = sym;
    rqst.m_Origin = origin;
    rqst.m_DisplayType = 4;
    rqst.m_SnapQuote = true;
    rqst.m_Registering = 1;
    if (!client.Send(rqst)) return nullptr;
    return client.NextOf<CBookRplyMsg>(MsgTypes::BookRplyMsg);
}

// orvix-sim streaming its quotes at the given rate a second, and a frame client on its quote port.
template <int QuoteRate> struct QuoteServerSim : ::testing::Test {
    SimProcess sim;
    FrameClient quotes;

    void SetUp() override { ASSERT_NO_FATAL_FAILURE(StartQuoteServer(sim, quotes, QString::number(QuoteRate))); }

    // After an unsubscription: what was already on its way comes within a grace of 300 ms, then
    // nothing more arrives for 600 ms.
    bool QuietAfterTheGrace()
    {
        QElapsedTimer grace;
        grace.start();
        while (grace.elapsed() < 300 && quotes.Next(50)) {
        }
        return !quotes.Next(600);
    }
};
