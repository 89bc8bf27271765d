/*
 * Downloads feeds with a small HTTP/1.1 client of its own on Qt sockets, driven by socket and
 * timer signals. Fetch queues a request, StartWaiting moves it into m_replies while there is room,
 * Connect sends the GET, Read takes the header and any redirect, and TakeBody collects the body. A
 * started download ends in Finish, which reports to its callback, or in AbortAll, which reports
 * nothing. Finish removes the entry, so code that has called it must return without touching the
 * entry again. Socket handlers first check that their socket is still the one in use for the key.
 */
#include "core/trading/FeedFetcher.h"

#include <QSslSocket>
#include <QStringDecoder>
#include <QTcpSocket>
#include <QTimer>
#include <algorithm>

#include "platform/RefusalLog.h"

namespace {
bool WebScheme(const QUrl& url)
{
    // QUrl holds the scheme in lower case, so an address typed in capitals matches too.
    return url.scheme() == u"http" || url.scheme() == u"https";
}

// Whether the document names its own encoding (a byte order mark or an XML declaration's).
bool SaysItsEncoding(const QByteArray& body)
{
    if (body.startsWith("\xEF\xBB\xBF") || body.startsWith("\xFF\xFE") || body.startsWith("\xFE\xFF")) return true;
    if (!body.startsWith("<?xml")) return false;
    // Only the declaration itself is searched, so the word "encoding" further down in the document
    // does not count.
    const qsizetype end = body.indexOf("?>");
    return end > 0 && body.left(end).contains("encoding");
}
} // namespace

std::unique_ptr<CRssChannel> CFeedFetcher::CResult::Read(const QString& url, const RssFeed::CReadOptions& options) const
{
    const auto notRead = [&](const QString& why) {
        // Not the user name, password or query an address may carry.
        const QString shown = QUrl(url).toString(QUrl::RemoveUserInfo | QUrl::RemoveQuery | QUrl::RemoveFragment);
        RefusalLog::Write(QStringLiteral("Feed not read: %1: %2").arg(shown, why));
        return nullptr;
    };
    if (!ok) return notRead(error);
    QString why;
    std::unique_ptr<CRssChannel> channel;
    bool decoded = false;
    // The charset of the HTTP header is used only when the document names none. With an unknown
    // charset, or bytes that do not fit it, the raw bytes go to the reader below instead.
    if (!charset.isEmpty() && !SaysItsEncoding(body)) {
        QStringDecoder decoder(charset.toLatin1().constData());
        if (decoder.isValid()) {
            // The decoder works only when its result is converted to a QString, so hasError has to
            // be asked after this line. Once the text decodes, a failed parse is final and the raw
            // bytes are not tried.
            const QString text = decoder.decode(body);
            if ((decoded = !decoder.hasError())) channel = RssFeed::ReadFeed(text, &url, options, &why);
        }
    }
    if (!decoded) channel = RssFeed::ReadFeed(body, &url, options, &why);
    if (!channel) return notRead(why);
    return channel;
}

CFeedFetcher::CFeedFetcher() = default;

CFeedFetcher::~CFeedFetcher()
{
    AbortAll();
}

QUrl CFeedFetcher::FeedUrl(const QString& address)
{
    // Strict parsing refuses malformed addresses instead of repairing them. An address without a
    // scheme fails the check below, and every refusal is an empty QUrl, which Fetch tests for.
    const QUrl url(address.trimmed(), QUrl::StrictMode);
    if (!url.isValid() || !WebScheme(url) || url.host().isEmpty()) return QUrl();
    return url;
}

// False means a refused address or a key already waiting or running; done is then dropped without
// being called.
bool CFeedFetcher::Fetch(const QString& key, const QString& address, Done done)
{
    const QUrl url = FeedUrl(address);
    if (url.isEmpty() || IsFetching(key)) return false;
    m_waiting.push_back({key, url, std::move(done)});
    StartWaiting();
    return true;
}

bool CFeedFetcher::IsFetching(const QString& key) const
{
    // Both places count, because a key stays in the queue until it moves to m_replies. Start
    // relies on this to get a fresh entry for its key.
    return m_replies.count(key) != 0 ||
           std::any_of(m_waiting.begin(), m_waiting.end(), [&](const CWaiting& w) { return w.key == key; });
}

void CFeedFetcher::StartWaiting()
{
    // Requests start in the order they were queued. Each is moved out before pop_front destroys
    // its element.
    while (!m_waiting.empty() && int(m_replies.size()) < MaxInFlight) {
        CWaiting next = std::move(m_waiting.front());
        m_waiting.pop_front();
        Start(std::move(next));
    }
}

void CFeedFetcher::Start(CWaiting waiting)
{
    CPending& pending = m_replies[waiting.key];
    // This address stays as asked for and is reported in the result, while url follows the
    // redirects.
    pending.first = waiting.url;
    pending.url = waiting.url;
    pending.done = std::move(waiting.done);
    // The bound on time overall, redirects included.
    pending.total = new QTimer;
    // This timer has no parent, unlike the stall timer, which belongs to the socket: a redirect
    // replaces the socket, and the overall bound must outlast it. Finish or AbortAll deletes it.
    pending.total->setSingleShot(true);
    const QString key = waiting.key;
    QObject::connect(pending.total, &QTimer::timeout, pending.total, [this, key] { Finish(key, QStringLiteral("timed out")); });
    pending.total->start(m_limits.totalMs);
    Connect(key, pending);
}

// Runs once for each hop, so it resets everything that belongs to one connection. The first
// address, the redirect count, the callback and the overall timer carry over.
void CFeedFetcher::Connect(const QString& key, CPending& pending)
{
    const bool tls = pending.url.scheme() == u"https";
    QTcpSocket* socket = tls ? new QSslSocket : new QTcpSocket;
    pending.socket = socket;
    // Bounds what the socket holds unread; the limits on header and body are applied in Read and
    // TakeBody.
    socket->setReadBufferSize(ReadBufferBytes);
    pending.head.clear();
    pending.inBody = false;
    pending.status = 0;
    pending.contentType.clear();
    pending.location.clear();
    pending.length = -1;
    pending.chunked = false;
    pending.raw.clear();
    pending.chunkLeft = -1;
    pending.body.clear();
    // No byte of the body for stallMs (the connect and the header included) ends the download.
    pending.stall = new QTimer(socket);
    pending.stall->setSingleShot(true);
    QObject::connect(pending.stall, &QTimer::timeout, socket, [this, key] {
        Finish(key, QStringLiteral("no data for %1 s").arg(m_limits.stallMs / 1000.0));
    });
    pending.stall->start(m_limits.stallMs);
    QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, key, socket] { Read(key, socket); });
    QObject::connect(socket, &QTcpSocket::disconnected, socket, [this, key, socket] { Closed(key, socket); });
    QObject::connect(socket, &QAbstractSocket::errorOccurred, socket, [this, key, socket](QAbstractSocket::SocketError e) {
        // The server closing the connection is a normal end for a body without a length, so Closed
        // decides whether the answer was complete.
        if (e == QAbstractSocket::RemoteHostClosedError) return Closed(key, socket);
        auto it = m_replies.find(key);
        if (it == m_replies.end() || it->second.socket != socket) return;
        Finish(key, socket->errorString());
    });
    const QUrl url = pending.url;
    QByteArray target = url.path(QUrl::FullyEncoded).toLatin1();
    // A request needs a path even when the address has none. The fragment is not sent.
    if (target.isEmpty()) target = "/";
    if (url.hasQuery()) target += '?' + url.query(QUrl::FullyEncoded).toLatin1();
    const int defaultPort = tls ? 443 : 80;
    QByteArray host = url.host(QUrl::FullyEncoded).toLatin1();
    // QUrl gives an IPv6 host without its brackets, but the Host header needs them to tell the
    // address from the port. The port is added only when it is not the scheme's default.
    if (host.contains(':')) host = '[' + host + ']';
    if (url.port(defaultPort) != defaultPort) host += ':' + QByteArray::number(url.port());
    // "identity" asks for an uncompressed body, as nothing here decompresses one. "Connection:
    // close" lets the end of the connection mark the end of a body that has no length.
    const QByteArray request = "GET " + target + " HTTP/1.1\r\nHost: " + host +
                               "\r\nUser-Agent: Mozilla/5.0 (compatible; Orvix)\r\nAccept: */*\r\n"
                               "Accept-Encoding: identity\r\nConnection: close\r\n\r\n";
    const auto send = [socket, request] { socket->write(request); };
    if (auto* ssl = qobject_cast<QSslSocket*>(socket)) {
        // Over TLS the request waits for the end of the handshake, not just for the connection.
        QObject::connect(ssl, &QSslSocket::encrypted, ssl, send);
        ssl->connectToHostEncrypted(url.host(), quint16(url.port(defaultPort)));
    } else {
        QObject::connect(socket, &QTcpSocket::connected, socket, send);
        socket->connectToHost(url.host(), quint16(url.port(defaultPort)));
    }
}

void CFeedFetcher::Read(const QString& key, QTcpSocket* socket)
{
    auto it = m_replies.find(key);
    if (it == m_replies.end() || it->second.socket != socket) return;
    CPending& p = it->second;
    QByteArray raw = socket->readAll();
    // Goes round again only after an interim answer, with raw then holding the bytes that followed
    // it.
    while (!p.inBody) {
        // The header: bounded, and no sign of life for the stall bound (a header that never ends).
        const qsizetype seen = p.head.size();
        p.head += raw;
        // The blank line may be split between two reads, so the search steps back three bytes:
        // with 100 bytes seen before, it starts at 97.
        const qsizetype end = p.head.indexOf("\r\n\r\n", std::max<qsizetype>(0, seen - 3));
        if (end < 0) {
            if (p.head.size() > MaxHeaderBytes) return Finish(key, QStringLiteral("too large"));
            return;
        }
        if (end > MaxHeaderBytes) return Finish(key, QStringLiteral("too large"));
        // What follows the four bytes of the blank line is already body, or the next header after
        // an interim answer.
        raw = p.head.mid(end + 4);
        const QList<QByteArray> lines = p.head.left(end).split('\n');
        p.head.clear();
        // "HTTP/1.1 200 OK" gives 200 as the second part. Splitting at '\n' leaves a '\r' on each
        // line, which trimmed removes here and from the values below.
        const QList<QByteArray> status = lines.value(0).trimmed().split(' ');
        bool numeric = false;
        p.status = status.value(1).toInt(&numeric);
        if (!status.value(0).startsWith("HTTP/1.") || !numeric || p.status < 100 || p.status > 999)
            return Finish(key, QStringLiteral("not an HTTP answer"));
        if (p.status < 200) continue; // an interim answer; the real one follows
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const QByteArray& line = lines[i];
            const qsizetype colon = line.indexOf(':');
            if (colon <= 0) continue;
            const QByteArray name = line.left(colon).trimmed().toLower();
            const QByteArray value = line.mid(colon + 1).trimmed();
            // When a header is repeated, the last one counts.
            if (name == "content-length") {
                bool ok = false;
                const qint64 n = value.toLongLong(&ok);
                if (!ok || n < 0) return Finish(key, QStringLiteral("not an HTTP answer"));
                p.length = n;
            } else if (name == "transfer-encoding")
                p.chunked = value.toLower().contains("chunked");
            else if (name == "content-type")
                p.contentType = value;
            else if (name == "location")
                p.location = value;
        }
        if (p.status >= 300 && p.status < 400 && p.status != 304 && !p.location.isEmpty()) {
            // A relative Location is resolved against the address of the current hop, not the
            // first one.
            const QUrl to = p.url.resolved(QUrl::fromEncoded(p.location));
            if (!WebScheme(to) || to.host().isEmpty())
                return Finish(key, QStringLiteral("redirected to %1").arg(to.scheme()));
            // A download begun over TLS is not carried on in plain text.
            if (p.url.scheme() == u"https" && to.scheme() != u"https")
                return Finish(key, QStringLiteral("redirected to %1").arg(to.scheme()));
            // With maxRedirects at 5, five hops are followed and the sixth ends the download.
            if (++p.redirects > m_limits.maxRedirects) return Finish(key, QStringLiteral("too many redirects"));
            p.stall->stop();
            // Signals are cut before abort, which would otherwise report a disconnect. The socket
            // may be emitting the signal being handled, so it is deleted later rather than here.
            socket->disconnect();
            socket->abort();
            socket->deleteLater();
            p.url = to;
            return Connect(key, p);
        }
        // The empty error is deliberate: Finish makes the "HTTP status" text from the status.
        if (p.status >= 300) return Finish(key, QString()); // its body is not wanted
        // Chunks mark their own end, so a length sent along with them is ignored.
        if (p.chunked) p.length = -1;
        // A declared length over the limit ends the download before any of the body is kept.
        if (p.length > m_limits.maxBytes) return Finish(key, QStringLiteral("too large"));
        p.inBody = true;
        // No body will come, so the download ends now instead of waiting for the connection to
        // close.
        if (p.status == 204 || p.status == 304 || p.length == 0) return Finish(key, QString());
    }
    if (!raw.isEmpty()) TakeBody(key, p, raw);
}

// Returns false once it has called Finish; p no longer exists then and must not be used. True
// means more data is awaited.
bool CFeedFetcher::TakeBody(const QString& key, CPending& p, const QByteArray& raw)
{
    p.stall->start(m_limits.stallMs);
    if (!p.chunked) {
        if (p.body.size() + raw.size() > m_limits.maxBytes) return Finish(key, QStringLiteral("too large")), false;
        p.body += raw;
        // Bytes beyond the declared length are dropped: with a length of 10, a body of 8 and 5
        // more bytes, 13 are cut to 10.
        if (p.length >= 0 && p.body.size() >= p.length) {
            p.body.truncate(p.length);
            return Finish(key, QString()), false;
        }
        return true;
    }
    // Chunks need not line up with reads, so bytes are gathered in p.raw and chunkLeft remembers
    // the place: -1 before a size line, -2 before the line end after data, above 0 the data bytes
    // still due. "5\r\nhello\r\n0\r\n" yields "hello", then ends at the 0.
    p.raw += raw;
    qsizetype at = 0;
    for (;;) {
        if (p.chunkLeft == -1) { // the size line
            const qsizetype eol = p.raw.indexOf('\n', at);
            if (eol < 0) {
                // An unfinished size line is waited for, but only up to 1024 bytes.
                if (p.raw.size() - at > 1024) return Finish(key, QStringLiteral("not an HTTP answer")), false;
                break;
            }
            QByteArray size = p.raw.mid(at, eol - at).trimmed();
            if (const qsizetype ext = size.indexOf(';'); ext >= 0) size.truncate(ext);
            bool ok = false;
            // Sizes are hexadecimal and an extension after ';' is dropped: "1a;x=1" means 26
            // bytes.
            const qint64 n = size.trimmed().toLongLong(&ok, 16);
            if (!ok || n < 0) return Finish(key, QStringLiteral("not an HTTP answer")), false;
            at = eol + 1;
            if (n == 0) return Finish(key, QString()), false; // the trailer is not read
            // Checked against the announced size, before the chunk's data is stored.
            if (p.body.size() + n > m_limits.maxBytes) return Finish(key, QStringLiteral("too large")), false;
            p.chunkLeft = n;
        } else if (p.chunkLeft == -2) { // the CRLF after a chunk's data
            const qsizetype eol = p.raw.indexOf('\n', at);
            if (eol < 0) {
                if (p.raw.size() - at > 2) return Finish(key, QStringLiteral("not an HTTP answer")), false;
                break;
            }
            at = eol + 1;
            p.chunkLeft = -1;
        } else {
            const qint64 take = std::min<qint64>(p.chunkLeft, p.raw.size() - at);
            if (take == 0) break;
            p.body += p.raw.mid(at, take);
            at += take;
            p.chunkLeft -= take;
            if (p.chunkLeft == 0) p.chunkLeft = -2;
        }
    }
    // Only handled bytes are removed; a partial line stays for the next read to complete.
    p.raw.remove(0, at);
    return true;
}

void CFeedFetcher::Closed(const QString& key, QTcpSocket* socket)
{
    auto it = m_replies.find(key);
    if (it == m_replies.end() || it->second.socket != socket) return;
    // Data may still be buffered when the connection closes. Reading it can finish the download or
    // follow a redirect, so the entry is looked up again afterwards.
    if (socket->bytesAvailable() > 0) {
        Read(key, socket);
        it = m_replies.find(key);
        if (it == m_replies.end() || it->second.socket != socket) return;
    }
    // A body that reached its length or its last chunk has already been finished by Read, so one
    // still open here is incomplete unless only the close could end it.
    const CPending& p = it->second;
    if (!p.inBody)
        return Finish(key, p.status == 0 && p.head.isEmpty() ? QStringLiteral("no answer") : QStringLiteral("cut off"));
    // A body without length or chunks ends with the connection.
    Finish(key, p.length < 0 && !p.chunked ? QString() : QStringLiteral("cut off"));
}

void CFeedFetcher::Finish(const QString& key, const QString& error)
{
    auto it = m_replies.find(key);
    if (it == m_replies.end()) return;
    // The entry leaves the map before anything else happens, so a second call for the key finds
    // nothing and the callback may fetch the same key again.
    CPending pending = std::move(it->second);
    m_replies.erase(it);
    // The connection ends here, whatever the server goes on sending; the socket itself (and its
    // timers) goes once the signal that brought us here has returned.
    if (pending.socket) {
        pending.socket->disconnect();
        pending.stall->stop();
        pending.socket->abort();
        pending.socket->deleteLater();
    }
    if (pending.total) {
        pending.total->disconnect();
        pending.total->stop();
        pending.total->deleteLater();
    }
    CResult result;
    result.key = key;
    result.url = pending.first;
    // A given error takes precedence over the status; a status of 300 or more counts as a failure
    // even when the exchange itself went well.
    if (!error.isEmpty())
        result.error = error;
    else if (pending.status >= 300)
        result.error = QStringLiteral("HTTP status %1").arg(pending.status);
    result.ok = result.error.isEmpty();
    if (result.ok) {
        result.body = std::move(pending.body);
        for (const QByteArray& part : pending.contentType.split(';')) {
            const QString p = QString::fromLatin1(part.trimmed());
            // "text/xml; charset=\"UTF-8\"" gives "utf-8": the eight characters of "charset=" and
            // the quotes are removed.
            if (p.startsWith(QLatin1StringView("charset="), Qt::CaseInsensitive))
                result.charset = p.mid(8).remove(u'"').toLower();
        }
    }
    // The callback may delete this fetcher. The weak pointer and pending are locals, so both can
    // still be used afterwards, and the queue is touched only if the object lives.
    const std::weak_ptr<int> alive = m_alive;
    if (pending.done) pending.done(result);
    if (!alive.expired()) StartWaiting();
}

void CFeedFetcher::AbortAll()
{
    // Callbacks of waiting and running downloads are dropped without being called.
    m_waiting.clear();
    std::map<QString, CPending> replies;
    // The map is emptied before any socket is aborted, so nothing can find these entries while
    // they are being taken down.
    replies.swap(m_replies);
    // None of these sockets is in a signal of its own here (Finish takes a download out first).
    for (auto& [key, pending] : replies) {
        delete pending.total;
        if (!pending.socket) continue;
        pending.socket->disconnect();
        pending.socket->abort();
        // The stall timer is the socket's child and goes with it.
        delete pending.socket;
    }
}
