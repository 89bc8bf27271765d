#pragma once
// The server half of our DDE layer: a local socket named after the service in the user's runtime
// folder, one connection per conversation, each peer's uid checked. A frame that breaks the rules
// ends that conversation only.
#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>

#include "dde/layer/DdeFrame.h"

class QLocalServer;
class QTimer;
class QLocalSocket;
class CDdeServer;

class CDdeConversation {
public:
    const QByteArray& Topic() const { return m_topic; }
    quint64 Id() const { return m_id; }
    // A pushed value of an advise loop; false when it could not go (the peer is gone or reads
    // nothing).
    bool Advise(const QByteArray& item, quint16 format, const QByteArray& data);
    // The same with the frames made already (Dde::EncodeAdviseDataTo), back to back, frame i ending at
    // ends[i] (an empty one cannot go): conversations that push the same value under the same item name
    // share its bytes. Queued in one piece when every one can go, else one by one. The index of the
    // first that could not go, -1 when all went.
    int AdviseFrames(const char* frames, const qsizetype* ends, int count, bool allMade);
    // Room for total bytes of such frames, which the caller writes there at once; null when they could
    // not all go (AdviseFrames then tells which).
    char* AdviseRoom(qsizetype total);
    // The answer to a request, now or later; hasData false: no data.
    void Reply(quint32 number, bool hasData, quint16 format, const QByteArray& data);

private:
    friend class CDdeServer;
    bool Send(const Dde::Frame& frame);
    // Appends a frame of size bytes, written by write(at), to what goes to the peer at the end of
    // the turn; a size of 0 or less is a frame that cannot go.
    template <class Write> bool Queue(qsizetype size, Write&& write);
    char* Room(qsizetype n);

    CDdeServer* m_server = nullptr;
    QLocalSocket* m_socket = nullptr;
    // The frames of this turn (the first m_outUsed bytes), written to the socket at once when the
    // event loop comes back; the room after them is kept from turn to turn.
    QByteArray m_out;
    qsizetype m_outUsed = 0;
    qint64 m_unsent = 0;   // what the socket held unwritten when this turn's first frame came
    bool m_queued = false; // on the server's list of conversations to write
    Dde::CFrameReader m_reader;
    QByteArray m_topic;
    quint64 m_id = 0;
    bool m_connected = false;
    bool m_urgent = false;   // an answer is queued: written at the turn's end
    qint64 m_writtenAt = -1; // when the socket was last written (SteadyClock ms)
};

// What the program behind the service does with the transactions.
class IDdeHandler {
public:
    virtual ~IDdeHandler() = default;
    virtual bool OnConnect(CDdeConversation& conv, const QByteArray& topic) = 0;
    virtual void OnDisconnect(CDdeConversation& conv) = 0;
    virtual bool OnAdviseStart(CDdeConversation& conv, quint16 format, const QByteArray& item) = 0;
    virtual void OnAdviseStop(CDdeConversation& conv, const QByteArray& item) = 0;
    // Answered through conv.Reply, at once or later.
    virtual void OnRequest(CDdeConversation& conv, quint32 number, quint16 format, const QByteArray& item) = 0;
    virtual bool OnPoke(CDdeConversation& conv, const QByteArray& item, const QByteArray& data) = 0;
};

class CDdeServer : public QObject {
public:
    static constexpr const char* ServiceName = "JUXDDE";
    // A peer that leaves this much unread is dropped rather than buffered without end.
    static constexpr qint64 MaxUnsentBytes = 16 << 20;
    // Tests drop a peer sooner.
    void SetMaxUnsentBytes(qint64 bytes) { m_maxUnsent = bytes; }
    // Pushed values wait while every conversation that has some was written within this many ms, until
    // that long after the first of those writes, so that a busy feed costs each peer's wake-up once per
    // interval, not once per turn; an answer or a quiet conversation's values go at the end of the turn,
    // with all the others'. 0: every turn.
    static constexpr int WriteIntervalMs = 4;
    void SetWriteInterval(int ms) { m_writeInterval = ms; }
    int WriteInterval() const { return m_writeInterval; }
    // The sockets written so far (each a send), for the benchmarks and the tests.
    qint64 Writes() const { return m_writes; }

    explicit CDdeServer(IDdeHandler& handler, QObject* parent = nullptr);
    ~CDdeServer() override;

    // The socket's path: the service's name in the user's runtime folder; empty without one.
    static QString SocketPath(const QString& service = QString::fromLatin1(ServiceName));
    // Listens at path, replacing a file left there: only the copy that holds the program's
    // single-instance lock may call it.
    bool Listen(const QString& path);

    // The uid of the peer of a connected local socket (SO_PEERCRED), -1 when it cannot be told;
    // tests put another in its place.
    std::function<qint64(qintptr fd)> peerUid;

    int ConversationCount() const { return int(m_conversations.size()); }
    // Refused peers and malformed frames, for the log and the tests.
    int RefusedPeers() const { return m_refusedPeers; }
    int BadFrames() const { return m_badFrames; }

private:
    friend class CDdeConversation;
    void OnNewConnection();
    void OnReadyRead(CDdeConversation* conv);
    bool Handle(CDdeConversation& conv, const Dde::Frame& frame);
    void Drop(CDdeConversation* conv);
    // The frames conversations queued go to their sockets (one write each) at the turn's end, or, while
    // every one of them was written less than the interval ago and none holds an answer, when the first
    // one's interval is up.
    void QueueWrite(CDdeConversation* conv);
    void PostWrite();
    void WriteQueued();
    void Write(CDdeConversation& conv);

    IDdeHandler& m_handler;
    QLocalServer* m_server = nullptr;
    std::vector<std::unique_ptr<CDdeConversation>> m_conversations;
    std::vector<CDdeConversation*> m_toWrite;
    bool m_writePosted = false;
    QTimer* m_heldTimer = nullptr; // the held conversations' next write
    int m_writeInterval = WriteIntervalMs;
    qint64 m_writes = 0;
    quint64 m_nextId = 1;
    int m_refusedPeers = 0;
    int m_badFrames = 0;
    qint64 m_maxUnsent = MaxUnsentBytes;
};

namespace Dde {
// SO_PEERCRED of a connected local socket; -1 when it cannot be told.
qint64 SocketPeerUid(qintptr fd);
} // namespace Dde
