#pragma once
// CBaseSocket: the socket of one quote connection. Its connection's worker thread
// reads, cuts frames and drains the send queue; the user-interface thread sends.
// Every call happens under the connection's lock. After a compression message with
// its flag set, the rest of the received stream is zlib-inflated.
#include <QByteArray>
#include <QString>
#include <memory>
#include <vector>
#include <zlib.h>

#include "protocol/framework/BaseMsg.h"
#include "protocol/transport/SendBuf.h"

class CListenSocket;
class CQuoteMsg;
class CBookUpdateMsg;

// What a quote-link socket needs of the connection that owns it.
class CQuoteLink {
public:
    // The link failed: the connection becomes Bad; text names the failure.
    virtual void SetLinkBad(const char* text) = 0;
    virtual void SetPeerAddress(const QString& ip, int port) = 0;
    // Takes the messages over (into the global received list), in order.
    virtual void QueueReceived(const std::vector<CBaseMsg*>& msgs) = 0;
    // A blank quote (every field at its reset value, no frame) that a binary quote frame
    // is cut into, owned by the caller from then on; null: a received base message is made.
    virtual CQuoteMsg* TakeSpareQuote() { return nullptr; }
    // The same for a binary book update frame.
    virtual CBookUpdateMsg* TakeSpareBookUpdate() { return nullptr; }

protected:
    ~CQuoteLink() = default;
};

class CBaseSocket {
public:
    static constexpr int ReceiveBufferSize = 1 << 20;
    static constexpr int CompressedInputSize = 10240;
    // The most plain bytes one read takes: some two thousand quote frames. A larger read
    // cuts more messages than the stages behind it hold in the processor's cache.
    static constexpr int PlainReadSize = 64 * 1024;
    static constexpr int QueueLimit = 200;
    // The most bytes one read inflates; the rest of the compressed input waits (HasHeldInput)
    // until the connection takes it, so a small compressed burst cannot become a flood at once.
    static constexpr int InflateBudget = 256 * 1024;

    CBaseSocket();
    virtual ~CBaseSocket();
    CBaseSocket(const CBaseSocket&) = delete;
    CBaseSocket& operator=(const CBaseSocket&) = delete;

    void SetConnection(CQuoteLink* link) { m_link = link; }

    bool Connect(const QByteArray& host, int port);
    // Accepts the pending connection of the listener (during its WM_APP+5).
    bool Accept(CListenSocket& listener);

    bool SendMsg(CBaseMsg& msg);
    // len below 1: up to the terminating zero byte. False on a send error, or when the
    // queue cannot take the bytes (the link has failed then).
    bool SendData(const char* data, int len);
    bool QueueData(const char* data, int len);
    bool SendQueuedData(int& error);
    // One receive, inflation when on, frame cutting. False when the link failed:
    // bytes 0 means the peer closed, error a socket error code.
    bool ReadSocket(int& bytes, int& error);
    // Takes bytes that arrived another way (a replayed stream) as ReadSocket takes what
    // it reads: inflated when on (all of them, past the budget), then cut. False when the
    // link failed.
    bool TakeReceived(const char* data, int len);
    bool ProcessReceivedData();

    int Handle() const { return m_fd; }
    bool HasQueuedData() const { return !m_queue.Empty(); }
    int QueuedBuffers() const { return m_queue.Count(); }
    qint64 LastPingTime() const { return m_lastPingTime; }
    // When the last whole frame (a ping included) arrived, in ms since 1970.
    qint64 LastFrameTime() const { return m_lastFrameMs; }
    // Compressed input that the last read left uninflated: the next ReadSocket takes it first,
    // whether the socket has more or not.
    bool HasHeldInput() const { return m_inflateHeld; }
    bool Compressed() const { return m_compressed; }
    const char* LastError() const { return m_lastError; }

protected:
    // Answers a ping with one whole frame (header) of 16 bytes; false when that cannot be sent.
    virtual bool AnswerPing(const char* header, int len);

private:
    bool Fail(const char* text);
    // Where the next received bytes go and how many fit there.
    int ReceiveArea(char*& dst);
    bool Received(int n);
    bool InflateAndCut();
    void PassOn();
    bool SetOptions();

    int m_fd = -1;
    CQuoteLink* m_link = nullptr;
    CSendQueue<CSendBuf> m_queue;
    bool m_compressed = false;
    z_stream m_inflate{};
    bool m_inflateReady = false;
    QByteArray m_compIn; // compressed bytes not yet consumed by inflate
    std::unique_ptr<char[]> m_buffer;
    int m_held = 0;
    qint64 m_lastPingTime = 0;
    qint64 m_lastFrameMs = 0;
    bool m_inflateHeld = false;
    const char* m_lastError = nullptr;
    std::vector<CBaseMsg*> m_cut; // cut in this pass, not yet passed on
};
