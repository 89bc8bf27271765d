/*
 * Turns test messages into the form the program receives and gives tests a socket whose other end
 * they can read. Received, Typed and ReceivedQuote run the real encoding, and the last two also
 * build the message's own class; each returns null when a step fails. The host's two book methods
 * just note symbol and origin.
 */
#include "core/CoreTestUtil.h"

#include <fcntl.h>

#include "protocol/marketdata/BookMsgs.h"

void TestHost::SendBookRequest(CBookRqstMsg& request, CRegBase*)
{
    bookRequests.append(request.m_Sym + QLatin1Char('@') + request.m_Origin);
}

void TestHost::SendMdBookRequest(CBookRqstMsg& request, CRegBase*)
{
    mdBookRequests.append(request.m_Sym + QLatin1Char('@') + request.m_Origin);
}

std::unique_ptr<CBaseMsg> Received(CBaseMsg& msg)
{
    QByteArray bytes;
    if (!msg.Encode(bytes)) return nullptr;
    return MakeReceivedMsg(bytes);
}

std::unique_ptr<CBaseMsg> Typed(CBaseMsg& msg)
{
    std::unique_ptr<CBaseMsg> base = Received(msg);
    if (!base) return nullptr;
    bool ok = false;
    std::unique_ptr<CBaseMsg> typed = CreateMessageOfType(*base, &ok);
    return ok ? std::move(typed) : nullptr;
}

std::unique_ptr<CBaseMsg> ReceivedQuote(CQuoteMsg& quote)
{
    unsigned char area[Frame::MaxBinaryFrameLen];
    const int n = quote.EncodeFrame(area);
    if (n <= 0) return nullptr;
    std::unique_ptr<CBaseMsg> base = MakeReceivedMsg(QByteArray(reinterpret_cast<const char*>(area), n));
    if (!base) return nullptr;
    bool ok = false;
    std::unique_ptr<CBaseMsg> typed = CreateMessageOfType(*base, &ok);
    return ok ? std::move(typed) : nullptr;
}

SocketPair::SocketPair(qint64 threadId, int state) : socket(std::make_unique<CDataSocket>())
{
    int fds[2] = {-1, -1};
    ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds);
    ::fcntl(fds[0], F_SETFL, O_NONBLOCK);
    ::fcntl(fds[1], F_SETFL, O_NONBLOCK);
    socket->Attach(fds[0], false);
    far = fds[1];
    socket->m_peerThreadId = threadId;
    socket->m_state = state;
}

SocketPair::~SocketPair()
{
    // Only the far end is closed by hand; the near one was given to the CDataSocket. After Release
    // the pointer is empty and the reset does nothing.
    socket.reset();
    if (far >= 0) ::close(far);
}

QByteArray SocketPair::Read()
{
    QByteArray all;
    char buf[65536];
    for (;;) {
        // The far end is non-blocking, so recv returns -1 once nothing is waiting and the loop
        // ends instead of hanging the test.
        const ssize_t n = ::recv(far, buf, sizeof buf, 0);
        if (n <= 0) break;
        all.append(buf, n);
    }
    return all;
}
