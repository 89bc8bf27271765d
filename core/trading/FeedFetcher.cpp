#include "core/trading/FeedFetcher.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QStringDecoder>
#include <QTimer>
#include <algorithm>

#include "platform/RefusalLog.h"

namespace {
bool WebScheme(const QUrl& url)
{
    return url.scheme() == u"http" || url.scheme() == u"https";
}

// Whether the document names its own encoding (a byte order mark or an XML declaration's).
bool SaysItsEncoding(const QByteArray& body)
{
    if (body.startsWith("\xEF\xBB\xBF") || body.startsWith("\xFF\xFE") || body.startsWith("\xFE\xFF")) return true;
    if (!body.startsWith("<?xml")) return false;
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
    if (!charset.isEmpty() && !SaysItsEncoding(body)) {
        QStringDecoder decoder(charset.toLatin1().constData());
        if (decoder.isValid()) {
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
    const QUrl url(address.trimmed(), QUrl::StrictMode);
    if (!url.isValid() || !WebScheme(url) || url.host().isEmpty()) return QUrl();
    return url;
}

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
    return m_replies.count(key) != 0 ||
           std::any_of(m_waiting.begin(), m_waiting.end(), [&](const CWaiting& w) { return w.key == key; });
}

void CFeedFetcher::StartWaiting()
{
    while (!m_waiting.empty() && int(m_replies.size()) < MaxInFlight) {
        CWaiting next = std::move(m_waiting.front());
        m_waiting.pop_front();
        Start(std::move(next));
    }
}

void CFeedFetcher::Start(CWaiting waiting)
{
    const QString key = waiting.key;
    // A manager of its own for each download (and so at most MaxInFlight of them): an aborted
    // reply leaves its connection to the manager, which goes on reading what the server sends (an
    // endless body or header), and only the manager's end closes it.
    auto network = std::make_unique<QNetworkAccessManager>();
    QNetworkRequest request(waiting.url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setMaximumRedirectsAllowed(m_limits.maxRedirects);
    request.setTransferTimeout(m_limits.stallMs);
    QNetworkReply* reply = network->get(request);
    // What the network thread may hold for the reply before this thread takes it.
    reply->setReadBufferSize(ReadBufferBytes);
    CPending& pending = m_replies[key];
    pending.network = std::move(network);
    pending.reply = reply;
    pending.done = std::move(waiting.done);
    const qint64 maxBytes = m_limits.maxBytes;
    const std::weak_ptr<int> alive = m_alive;
    auto fail = [this, alive, key, reply](const QString& why) {
        if (alive.expired()) return;
        auto it = m_replies.find(key);
        if (it == m_replies.end() || it->second.reply != reply) return;
        it->second.error = why;
        reply->abort();
    };
    auto redirects = std::make_shared<int>(0);
    const int maxRedirects = m_limits.maxRedirects;
    QObject::connect(reply, &QNetworkReply::redirected, reply, [fail, redirects, maxRedirects](const QUrl& to) {
        if (!WebScheme(to)) return fail(QStringLiteral("redirected to %1").arg(to.scheme()));
        if (++*redirects > maxRedirects) fail(QStringLiteral("too many redirects"));
    });
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [reply, fail, maxBytes] {
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        if (length.isValid() && length.toLongLong() > maxBytes) fail(QStringLiteral("too large"));
    });
    QObject::connect(reply, &QNetworkReply::readyRead, reply, [this, alive, key, reply, fail, maxBytes] {
        if (alive.expired()) return;
        auto it = m_replies.find(key);
        if (it == m_replies.end() || it->second.reply != reply) return;
        if (it->second.body.size() + reply->bytesAvailable() > maxBytes) return fail(QStringLiteral("too large"));
        it->second.body += reply->readAll();
    });
    QObject::connect(reply, &QNetworkReply::finished, reply, [this, alive, key, reply] {
        if (!alive.expired()) Finish(key, reply, QString());
    });
    QTimer::singleShot(m_limits.totalMs, reply, [fail] { fail(QStringLiteral("timed out")); });
}

void CFeedFetcher::Finish(const QString& key, QNetworkReply* reply, const QString& error)
{
    auto it = m_replies.find(key);
    if (it == m_replies.end() || it->second.reply != reply) return;
    CPending pending = std::move(it->second);
    m_replies.erase(it);
    reply->disconnect();
    // The manager (and the reply, its child) goes once the reply's signal has returned: its end
    // closes the connection.
    pending.network.release()->deleteLater();
    CResult result;
    result.key = key;
    result.url = reply->request().url();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (!pending.error.isEmpty())
        result.error = pending.error;
    else if (!error.isEmpty())
        result.error = error;
    else if (status == 0 && reply->error() == QNetworkReply::NoError)
        result.error = QStringLiteral("no answer");
    else if (status >= 300)
        result.error = QStringLiteral("HTTP status %1").arg(status);
    else if (reply->error() == QNetworkReply::OperationCanceledError) // the transfer timeout
        result.error = QStringLiteral("no data for %1 s").arg(m_limits.stallMs / 1000.0);
    else if (reply->error() != QNetworkReply::NoError)
        result.error = reply->errorString();
    result.ok = result.error.isEmpty();
    if (result.ok) {
        result.body = pending.body + reply->readAll();
        if (result.body.size() > m_limits.maxBytes) {
            result.ok = false;
            result.error = QStringLiteral("too large");
            result.body.clear();
        }
        const QString type = reply->header(QNetworkRequest::ContentTypeHeader).toString();
        for (const QString& part : type.split(u';')) {
            const QString p = part.trimmed();
            if (p.startsWith(QLatin1StringView("charset="), Qt::CaseInsensitive))
                result.charset = p.mid(8).remove(u'"').toLower();
        }
    }
    const std::weak_ptr<int> alive = m_alive;
    if (pending.done) pending.done(result);
    if (!alive.expired()) StartWaiting();
}

void CFeedFetcher::AbortAll()
{
    m_waiting.clear();
    std::map<QString, CPending> replies;
    replies.swap(m_replies);
    for (auto& [key, pending] : replies) {
        if (pending.reply) {
            pending.reply->disconnect();
            pending.reply->abort();
        }
        pending.network.reset(); // with its reply; none of them is in a signal of its own here
    }
}
