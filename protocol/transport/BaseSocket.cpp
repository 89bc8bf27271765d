/*
 * Moves bytes between one quote connection's socket and its link. Incoming bytes, read by
 * ReadSocket or handed to TakeReceived, land in m_buffer, or in m_compIn once compression is on,
 * from where InflateAndCut unpacks them into m_buffer. ProcessReceivedData then cuts whole frames,
 * answers pings on the spot and gives the other messages to the link in one batch, keeping an
 * unfinished tail of m_held bytes for the next pass. Outgoing bytes go straight to the socket
 * while the queue is empty; what does not fit waits for SendQueuedData.
 */
#include "protocol/transport/BaseSocket.h"

#include <QDateTime>
#include <cerrno>
#include <sys/socket.h>
#include <unistd.h>

#include "platform/Net.h"
#include "protocol/transport/DataSocket.h"
#include "protocol/transport/FrameCut.h"
#include "protocol/marketdata/BookMsgs.h"
#include "protocol/marketdata/QuoteMsgs.h"
#include "protocol/session/SessionMsgs.h"
#include "platform/SteadyClock.h"

CBaseSocket::CBaseSocket() : m_buffer(new char[ReceiveBufferSize + 1])
{
    m_inflateReady = inflateInit(&m_inflate) == Z_OK;
    m_compIn.reserve(CompressedInputSize);
    // Both times start at now, so silence is measured from construction and not from zero.
    m_lastPingTime = SteadyClock::NowSecs();
    m_lastFrameMs = SteadyClock::NowMSecs();
}

CBaseSocket::~CBaseSocket()
{
    // m_cut owns its messages until PassOn hands them over.
    qDeleteAll(m_cut);
    if (m_fd >= 0) ::shutdown(m_fd, SHUT_WR);
    Net::Close(m_fd);
    if (m_inflateReady) inflateEnd(&m_inflate);
}

bool CBaseSocket::SetOptions()
{
    return Net::SetNoDelay(m_fd, true) && Net::SetBufferSizes(m_fd, ReceiveBufferSize, CSendBuf::Size);
}

bool CBaseSocket::Connect(const QByteArray& host, int port)
{
    Net::Close(m_fd);
    m_fd = Net::NewTcpSocket();
    // The buffer sizes are set before connecting because TCP settles its window scaling during the
    // handshake.
    if (m_fd < 0 || !SetOptions()) return false;
    return Net::StartConnect(m_fd, host, port) == 0;
}

bool CBaseSocket::Accept(CListenSocket& listener)
{
    Net::Close(m_fd);
    QString ip;
    int port = 0;
    m_fd = listener.AcceptHandle(&ip, &port);
    if (m_fd < 0 || !SetOptions()) return false;
    if (m_link) m_link->SetPeerAddress(ip, port);
    return true;
}

// ---------------------------------------------------------------- sending

bool CBaseSocket::SendMsg(CBaseMsg& msg)
{
    QByteArray bytes;
    if (!msg.Encode(bytes)) return false;
    return SendData(bytes.constData(), int(bytes.size()));
}

bool CBaseSocket::SendData(const char* data, int len)
{
    if (len < 1) len = data ? int(strlen(data)) : 0;
    if (m_fd < 0) return false;
    // Sending directly is allowed only with an empty queue, or new bytes would overtake the
    // waiting ones. SendNow moves data and len past what it sent: of 100 bytes with 60 taken, the
    // last 40 are queued below.
    if (m_queue.Empty() && Net::SendNow(m_fd, data, len) != 0) {
        m_lastError = "Send error";
        return false;
    }
    return len == 0 || QueueData(data, len);
}

// The limit counts buffers, not bytes, and is tested before appending: with 200 waiting the data
// is still taken, with 201 the link fails.
bool CBaseSocket::QueueData(const char* data, int len)
{
    // A full queue fails the link: dropping bytes would corrupt the stream.
    if (m_queue.Count() > QueueLimit) {
        m_lastError = "Msg queue too long";
        if (m_link) m_link->SetLinkBad(m_lastError);
        return false;
    }
    m_queue.Append(data, len);
    return true;
}

// True means no error, not that the queue is empty: a full socket also ends the loop with true.
// The head then keeps its advanced m_sendPtr and m_unsent, so the next call resumes in the middle
// of the buffer.
bool CBaseSocket::SendQueuedData(int& error)
{
    error = 0;
    while (!m_queue.Empty()) {
        CSendBuf* b = m_queue.Head();
        error = Net::SendNow(m_fd, b->m_sendPtr, b->m_unsent);
        if (error != 0) {
            m_lastError = "Send error";
            return false;
        }
        if (b->m_unsent > 0) return true; // would block
        m_queue.PopHead();
    }
    return true;
}

// ---------------------------------------------------------------- receiving

bool CBaseSocket::Fail(const char* text)
{
    // Only the pointer is kept, so text must outlive the socket, as a literal does. Null stands
    // for a peer that closed.
    m_lastError = text;
    if (m_link) m_link->SetLinkBad(text);
    return false;
}

// When compressed, m_compIn is grown by the whole room before the bytes arrive, so the caller must
// cut it back by what it did not fill. With 1000 bytes waiting the room is 9240; after 500 arrive
// the size becomes 10240 - 9240 + 500 = 1500.
int CBaseSocket::ReceiveArea(char*& dst)
{
    if (m_compressed) {
        const int have = int(m_compIn.size());
        const int room = have < CompressedInputSize ? CompressedInputSize - have : 0;
        m_compIn.resize(have + room);
        dst = m_compIn.data() + have;
        return room;
    }
    dst = m_buffer.get() + m_held;
    return qMin(ReceiveBufferSize - m_held, PlainReadSize);
}

bool CBaseSocket::Received(int n)
{
    if (m_compressed) return InflateAndCut();
    m_held += n;
    return ProcessReceivedData();
}

bool CBaseSocket::ReadSocket(int& bytes, int& error)
{
    bytes = 0;
    error = 0;
    if (m_fd < 0) return false;
    // What the last read left uninflated goes first.
    if (m_compressed && m_inflateHeld) return InflateAndCut();
    char* dst;
    const int room = ReceiveArea(dst);
    // Only after a switch that brought more than the input area.
    if (m_compressed && room == 0) return InflateAndCut();
    ssize_t n;
    do {
        n = ::recv(m_fd, dst, size_t(room), 0);
    } while (n < 0 && errno == EINTR);
    // This comes before the checks of n, because after an error or a close the unfilled room would
    // otherwise be inflated as if it had been received.
    if (m_compressed) m_compIn.resize(m_compIn.size() - room + (n > 0 ? n : 0));
    if (n == 0) return Fail(nullptr);
    if (n < 0) {
        // Nothing to read is no failure: the result is true with bytes 0.
        if (errno == EAGAIN || errno == EWOULDBLOCK) return true;
        error = errno;
        return Fail("Receive error");
    }
    bytes = int(n);
    return Received(bytes);
}

bool CBaseSocket::TakeReceived(const char* data, int len)
{
    while (len > 0) {
        char* dst;
        // The area is asked for anew for each piece, since a piece may switch compression on and
        // the rest then belongs in m_compIn. In plain mode with nothing held, 100000 bytes go in
        // as 65536 and 34464.
        const int room = ReceiveArea(dst);
        if (m_compressed && room == 0) {
            if (!InflateAndCut()) return false;
            continue;
        }
        const int n = qMin(room, len);
        memcpy(dst, data, size_t(n));
        if (m_compressed) m_compIn.resize(m_compIn.size() - room + n);
        data += n;
        len -= n;
        if (!Received(n)) return false;
    }
    // A replayed stream is taken whole.
    while (m_inflateHeld)
        if (!InflateAndCut()) return false;
    return true;
}

bool CBaseSocket::InflateAndCut()
{
    if (!m_inflateReady) return Fail("Inflate error");
    bool ok = true;
    m_inflateHeld = false;
    m_inflate.next_in = reinterpret_cast<Bytef*>(m_compIn.data());
    m_inflate.avail_in = uInt(m_compIn.size());
    int inflated = 0;
    for (;;) {
        // Output is bounded by both the free buffer and the remaining budget. With 1000000 bytes
        // held, the first round gets 48576; cutting frames then makes room for the next.
        const uInt space = uInt(qMin(ReceiveBufferSize - m_held, InflateBudget - inflated));
        m_inflate.next_out = reinterpret_cast<Bytef*>(m_buffer.get() + m_held);
        m_inflate.avail_out = space;
        const int rc = inflate(&m_inflate, Z_SYNC_FLUSH);
        m_held += int(space - m_inflate.avail_out);
        inflated += int(space - m_inflate.avail_out);
        // Bytes behind the end of the stream cannot be read: the servers never end it.
        if ((rc != Z_OK && rc != Z_STREAM_END && rc != Z_BUF_ERROR) || (rc == Z_STREAM_END && m_inflate.avail_in > 0)) {
            ok = Fail("Inflate error");
            break;
        }
        // A full output area means zlib may have more to give even when avail_in is 0, so the loop
        // goes on. Z_BUF_ERROR only says that no progress was possible and ends it without
        // failing.
        const bool filled = m_inflate.avail_out == 0;
        if (m_held > 0 && !ProcessReceivedData()) {
            ok = false;
            break;
        }
        if (rc != Z_OK || !filled) break;
        if (inflated >= InflateBudget) {
            m_inflateHeld = true;
            break;
        }
    }
    // Keeps just the unconsumed tail: with 300 of 1000 bytes left, the first 700 go. Until here
    // m_compIn must not change, because next_in points into it.
    m_compIn.remove(0, m_compIn.size() - qsizetype(m_inflate.avail_in));
    return ok;
}

void CBaseSocket::PassOn()
{
    if (m_cut.empty()) return;
    if (m_link)
        m_link->QueueReceived(m_cut);
    else
        qDeleteAll(m_cut);
    m_cut.clear();
}

bool CBaseSocket::AnswerPing(const char* header, int len)
{
    return SendData(header, len);
}

bool CBaseSocket::ProcessReceivedData()
{
    char* buf = m_buffer.get();
    bool ok = true;
    bool switched = false;
    // The bulk of a quote link's traffic, binary quotes and book updates, is cut straight into
    // spare messages of the connection: the builder decodes them in place.
    const auto make = [this](const char* frame, int len, const char** error) -> std::unique_ptr<CBaseMsg> {
        // The type byte of a binary frame is its third, hence the length check. Text frames, other
        // types and a link without spares take the general path below.
        if (m_link && frame[0] == MsgEncodings::Binary && len > 2) {
            CBaseMsg* spare = nullptr;
            if (quint8(frame[2]) == MsgTypes::QuoteMsg)
                spare = m_link->TakeSpareQuote();
            else if (quint8(frame[2]) == MsgTypes::BookUpdateMsg)
                spare = m_link->TakeSpareBookUpdate();
            if (spare) {
                std::unique_ptr<CBaseMsg> msg(spare);
                if (!TakeReceivedFrame(*msg, frame, len, error)) return nullptr;
                return msg;
            }
        }
        return MakeReceivedMsg(QByteArray(frame, len), error);
    };
    // The callback returns false to stop the cutting. After a switch this is essential, as the
    // bytes behind it are no longer frames.
    const FrameCut::CutResult cut = FrameCut::CutFramesWith(buf, m_held, make, [&](std::unique_ptr<CBaseMsg> msg) {
        const int type = msg->GetType();
        if (type == MsgTypes::PingMsg) {
            m_lastPingTime = SteadyClock::NowSecs();
            // The answer is the ping's own header; a ping with a body, or a binary one, gets an
            // empty text ping instead: its header alone would announce bytes that never follow.
            static constexpr char kEmptyPing[] = "1=000000~2=0001~";
            static_assert(sizeof kEmptyPing - 1 == Frame::HeaderLen);
            const QByteArray& frame = msg->FrameBuffer();
            const bool plain = msg->m_Encoding == MsgEncodings::Text && msg->m_bodyLen == 0;
            if (!AnswerPing(plain ? frame.constData() : kEmptyPing, Frame::HeaderLen)) {
                // A closed socket makes SendData fail without setting m_lastError, hence the
                // fallback text.
                ok = Fail(m_lastError ? m_lastError : "Send error");
                return false;
            }
            return true; // answered here, never queued
        } else if (type == MsgTypes::CompressionMsg) {
            CCompressionMsg cm(*msg);
            cm.Decode();
            // Everything behind the compression message is the compressed stream.
            switched = cm.m_CompressMsgs && !m_compressed;
            return !switched;
        }
        m_cut.push_back(msg.release());
        return true;
    });
    if (cut.error) ok = Fail(cut.error);
    const int pos = cut.used;
    // An unfinished frame does not count as a sign of life; only a completed one moves the time.
    if (pos > 0) m_lastFrameMs = SteadyClock::NowMSecs();
    if (switched) {
        m_compressed = true;
        // With 5000 bytes held and 1200 used, 3800 move to the compressed input. PassOn comes
        // before the inflation, so messages cut ahead of the switch reach the link even if
        // inflating fails. InflateAndCut calls back into this method, but with m_compressed set no
        // second switch can happen.
        m_compIn.append(buf + pos, m_held - pos);
        m_held = 0;
        PassOn();
        return InflateAndCut();
    }
    // This runs after a failure too: messages cut before the bad frame are still delivered.
    PassOn();
    if (pos > 0) {
        memmove(buf, buf + pos, size_t(m_held - pos));
        m_held -= pos;
    }
    return ok;
}
