#pragma once
// CFeedFetcher: the background download of RSS feeds over HTTP/1.1 (TLS for https), for the RSS
// reader and the news feed window. Only http and https addresses are fetched; each download is
// bounded in bytes (its header too), in time without data of the body and in time overall, and in
// redirects (which must stay on http or https, and on https once there); a bound reached closes the
// download's socket at once.
// At most one download per key (a channel) is asked for at a time, and at most MaxInFlight run at
// once; the others wait their turn in the order asked. Everything runs on the user-interface
// thread; none answers after the fetcher is gone.
#include <QByteArray>
#include <QString>
#include <QUrl>
#include <deque>
#include <functional>
#include <map>
#include <memory>

#include "core/trading/RssFeed.h"

class QTcpSocket;
class QTimer;

class CFeedFetcher {
public:
    struct CLimits {
        qint64 maxBytes = 4 * 1024 * 1024;
        int stallMs = 15000; // no byte for this long (the connect included) ends the download
        int totalMs = 30000;
        int maxRedirects = 5;
    };
    struct CResult {
        QString key;
        QUrl url;
        bool ok = false;
        QString error;   // why it failed, for the log
        QByteArray body; // the answer's bytes
        QString charset; // of the answer's content type, lower case; empty when none
        // The answer's first RSS channel, its URL the given one; null when it is none. A failed
        // download, or an answer that is no RSS 2.0 document, is written to the log with the URL and
        // why (one line for each answer read).
        std::unique_ptr<CRssChannel> Read(const QString& url, const RssFeed::CReadOptions& options) const;
    };
    using Done = std::function<void(const CResult&)>;

    CFeedFetcher();
    ~CFeedFetcher();
    CFeedFetcher(const CFeedFetcher&) = delete;
    CFeedFetcher& operator=(const CFeedFetcher&) = delete;

    // The address trimmed, when it is an http or https URL with a host; else an empty URL.
    static QUrl FeedUrl(const QString& address);
    static constexpr int MaxInFlight = 4;
    void SetLimits(const CLimits& limits) { m_limits = limits; }
    // Asks for the download of the address under the key (started at once, or when one of those
    // running ends); false when the address is refused or a download of the key is asked for
    // already (done is then never called).
    bool Fetch(const QString& key, const QString& address, Done done);
    bool IsFetching(const QString& key) const;
    // Downloads running, and those waiting their turn.
    int InFlight() const { return int(m_replies.size()); }
    int Waiting() const { return int(m_waiting.size()); }
    // Ends every download, running or waiting, without an answer.
    void AbortAll();

private:
    struct CWaiting {
        QString key;
        QUrl url;
        Done done;
    };
    struct CPending;
    void Start(CWaiting waiting);
    void StartWaiting();
    void Connect(const QString& key, CPending& pending);
    void Read(const QString& key, QTcpSocket* socket);
    void Closed(const QString& key, QTcpSocket* socket);
    // Reads the body bytes of raw; false when the download has ended.
    bool TakeBody(const QString& key, CPending& pending, const QByteArray& raw);
    // Ends the download: its socket closed, its answer given (failed when error is set).
    void Finish(const QString& key, const QString& error);

    static constexpr qint64 MaxHeaderBytes = 64 * 1024;
    static constexpr qint64 ReadBufferBytes = 256 * 1024;
    struct CPending {
        QTcpSocket* socket = nullptr; // owned; its timers are its children
        QTimer* stall = nullptr;      // a child of the socket
        QTimer* total = nullptr;      // owned
        QUrl first; // the address asked for
        QUrl url;   // the address of this connection (after redirects)
        int redirects = 0;
        QByteArray head; // the status line and header fields read so far
        bool inBody = false;
        int status = 0;
        QByteArray contentType;
        QByteArray location;
        qint64 length = -1; // Content-Length; -1 when none
        bool chunked = false;
        QByteArray raw;       // chunked: bytes not yet decoded
        qint64 chunkLeft = 0; // of the chunk being read; -1 before its size line; -2 for its CRLF
        QByteArray body;
        Done done;
    };
    CLimits m_limits;
    std::map<QString, CPending> m_replies;
    std::deque<CWaiting> m_waiting;
    std::shared_ptr<int> m_alive = std::make_shared<int>(0); // what the done handlers' callers check
};
