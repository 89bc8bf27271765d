// Feed downloads over the 127.0.0.1 server: answers, HTTP errors, charsets, redirects, bounds on
// size and time (endless answers included), refused schemes, one download per channel, a fetcher
// gone before its answer, and the log line of every failure.
#include <QScopeGuard>
#include <optional>
#include <gtest/gtest.h>

#include "core/global/Global.h"
#include "core/trading/FeedFetcher.h"
#include "tests/common/TestHttpServer.h"
#include "tests/common/TestWait.h"
#include "common/TestHooks.h"

namespace {
const QByteArray Rss =
    "<rss version=\"2.0\"><channel><title>Feed</title><item><title>One</title><link>http://s/1</link>"
    "</item></channel></rss>";
} // namespace

class FeedFetcherTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(server.Listen()); }

    // The answer of one download of the path, and its channel (null when none).
    CFeedFetcher::CResult Get(const QString& path, std::unique_ptr<CRssChannel>* channel = nullptr)
    {
        std::optional<CFeedFetcher::CResult> got;
        const QString url = server.Url(path);
        EXPECT_TRUE(fetcher.Fetch(url, url, [&](const CFeedFetcher::CResult& r) {
            got.emplace();
            got->ok = r.ok;
            got->error = r.error;
            got->body = r.body;
            got->charset = r.charset;
            if (channel) *channel = r.Read(url, RssFeed::CReadOptions());
        }));
        EXPECT_TRUE(WaitFor([&] { return got.has_value(); }, 20000)) << path.toStdString();
        return got ? std::move(*got) : CFeedFetcher::CResult();
    }

    // The answers that fail, each in its own way: a server error, a cut feed, an Atom feed, a byte
    // over the limit, a stall once the headers are out.
    void ServeFailures(qint64 maxBytes)
    {
        TestHttpServer::Route r;
        r.status = 500;
        r.body = Rss;
        server.Set(QStringLiteral("/error"), r);
        r = {};
        r.body = Rss.left(Rss.size() - 20);
        server.Set(QStringLiteral("/truncated"), r);
        r.body = "<feed xmlns=\"http://www.w3.org/2005/Atom\"><title>A</title></feed>";
        server.Set(QStringLiteral("/atom"), r);
        r.body = QByteArray(maxBytes + 1, ' ');
        server.Set(QStringLiteral("/big"), r);
        r = {};
        r.body = Rss;
        r.stall = true;
        server.Set(QStringLiteral("/stall"), r);
    }

    TestHttpServer server;
    CFeedFetcher fetcher;
};

TEST_F(FeedFetcherTest, AnswersTable)
{
    CFeedFetcher::CLimits limits;
    limits.maxBytes = 64 * 1024;
    limits.stallMs = 400;
    limits.totalMs = 5000;
    limits.maxRedirects = 3;
    fetcher.SetLimits(limits);
    ServeFailures(limits.maxBytes);
    TestHttpServer::Route r;
    r.body = Rss;
    server.Set(QStringLiteral("/ok"), r);
    r.body = QByteArray(limits.maxBytes + 1, ' ');
    r.noLength = true;
    server.Set(QStringLiteral("/big-unsaid"), r);
    r = {};
    r.status = 302;
    for (int i = 0; i < 5; ++i) {
        r.location = server.Url(QStringLiteral("/hop%1").arg(i + 1)).toLatin1();
        server.Set(QStringLiteral("/hop%1").arg(i), r);
    }
    r.location = server.Url(QStringLiteral("/ok")).toLatin1();
    server.Set(QStringLiteral("/hop5"), r);
    server.Set(QStringLiteral("/two-hops"), r);
    r.location = "ftp://127.0.0.1/feed";
    server.Set(QStringLiteral("/to-ftp"), r);
    r.location = "file:///etc/passwd";
    server.Set(QStringLiteral("/to-file"), r);
    r = {};
    r.contentType = "text/xml; charset=ISO-8859-1";
    r.body = "<rss><channel><title>Caf\xE9</title></channel></rss>";
    server.Set(QStringLiteral("/latin1"), r);

    const struct {
        const char* path;
        bool ok;
        const char* title; // of the channel read; null: none
    } cases[] = {
        {"/ok", true, "Feed"},           {"/error", false, nullptr},  {"/missing", false, nullptr},
        {"/truncated", true, nullptr},   {"/atom", true, nullptr},    {"/big", false, nullptr},
        {"/big-unsaid", false, nullptr}, {"/stall", false, nullptr},  {"/two-hops", true, "Feed"},
        {"/hop0", false, nullptr},       {"/to-ftp", false, nullptr}, {"/to-file", false, nullptr},
        {"/latin1", true, "Caf\u00e9"},
    };
    for (const auto& c : cases) {
        std::unique_ptr<CRssChannel> channel;
        const CFeedFetcher::CResult got = Get(QString::fromLatin1(c.path), &channel);
        EXPECT_EQ(got.ok, c.ok) << c.path << " " << got.error.toStdString();
        if (c.title) {
            ASSERT_TRUE(channel) << c.path;
            EXPECT_EQ(channel->m_name, QString::fromUtf8(c.title)) << c.path;
            EXPECT_EQ(channel->m_url, server.Url(QString::fromLatin1(c.path))) << c.path;
        } else
            EXPECT_FALSE(channel) << c.path;
    }
    EXPECT_EQ(server.Hits(QStringLiteral("/ok")), 2);
    EXPECT_EQ(fetcher.InFlight(), 0);
}

TEST_F(FeedFetcherTest, OnlyWebAddressesAndOneDownloadPerChannel)
{
    const char* const refused[] = {
        "ftp://127.0.0.1/feed", "file:///etc/passwd", "javascript:alert(1)", "127.0.0.1/feed", "http://", "", "  "};
    for (const char* a : refused)
        EXPECT_FALSE(fetcher.Fetch(QStringLiteral("k"), QString::fromLatin1(a), {})) << a;
    EXPECT_EQ(CFeedFetcher::FeedUrl(QStringLiteral("  http://127.0.0.1:5/f?a=1  ")),
              QUrl(QStringLiteral("http://127.0.0.1:5/f?a=1")));
    TestHttpServer::Route r;
    r.body = Rss;
    r.stall = true;
    server.Set(QStringLiteral("/slow"), r);
    int answers = 0;
    EXPECT_TRUE(fetcher.Fetch(QStringLiteral("k"), server.Url(QStringLiteral("/slow")),
                              [&](const CFeedFetcher::CResult&) { ++answers; }));
    EXPECT_FALSE(fetcher.Fetch(QStringLiteral("k"), server.Url(QStringLiteral("/slow")), {}));
    EXPECT_TRUE(fetcher.IsFetching(QStringLiteral("k")));
    fetcher.AbortAll();
    EXPECT_EQ(fetcher.InFlight(), 0);
    EXPECT_EQ(answers, 0);
}

TEST_F(FeedFetcherTest, NoAnswerAfterTheFetcherIsGone)
{
    TestHttpServer::Route r;
    r.body = Rss;
    r.stall = true;
    server.Set(QStringLiteral("/slow"), r);
    bool answered = false;
    {
        CFeedFetcher gone;
        ASSERT_TRUE(gone.Fetch(QStringLiteral("k"), server.Url(QStringLiteral("/slow")),
                               [&](const CFeedFetcher::CResult&) { answered = true; }));
        ASSERT_TRUE(WaitFor([&] { return server.Hits(QStringLiteral("/slow")) == 1; }));
    }
    // The next download answers; the one of the fetcher gone never does.
    EXPECT_TRUE(Get(QStringLiteral("/missing")).error.size() > 0);
    EXPECT_FALSE(answered);
}

// Answers that go on for ever, fast or trickling, from a server that keeps the socket full: the
// bound on bytes or on time closes the connection itself (the server sees it closed), not only the
// answer's use.
TEST_F(FeedFetcherTest, EndlessAnswersEndAtTheirBounds)
{
    server.SetEndless(QStringLiteral("/endless"), QByteArray(64 * 1024, 'x'));
    server.SetEndless(QStringLiteral("/trickle"), QByteArray(256, 'x'), 20);
    // A header that never ends: its bytes are bounded too, and no byte of a body ever comes, so
    // when it trickles the stall bound ends it (or the bound on time when that comes first).
    server.SetEndlessHeader(QStringLiteral("/header"));
    server.SetEndlessHeader(QStringLiteral("/header-long"), 50);
    server.SetEndlessHeader(QStringLiteral("/header-trickle"), 50);
    const struct {
        const char* path;
        int stallMs, totalMs;
        const char* error;
    } cases[] = {{"/endless", 20000, 1500, "too large"},
                 {"/trickle", 20000, 1500, "timed out"},
                 {"/header", 400, 20000, "too large"},
                 {"/header-long", 20000, 1500, "timed out"},
                 {"/header-trickle", 400, 20000, "no data for 0.4 s"}};
    for (const auto& c : cases) {
        CFeedFetcher::CLimits limits;
        limits.maxBytes = 256 * 1024;
        limits.stallMs = c.stallMs;
        limits.totalMs = c.totalMs;
        fetcher.SetLimits(limits);
        const QString path = QString::fromLatin1(c.path);
        const CFeedFetcher::CResult got = Get(path);
        EXPECT_FALSE(got.ok) << c.path;
        EXPECT_EQ(got.error, QString::fromLatin1(c.error)) << c.path;
        EXPECT_TRUE(got.body.isEmpty()) << c.path;
        EXPECT_TRUE(WaitFor([&] { return server.Closed(path) == 1; }, 10000)) << c.path << " still connected";
        // What the server could send after the end is what the socket buffers held (the fault
        // this guards against read gigabytes).
        EXPECT_LT(server.Sent(path), qint64(16) << 20) << c.path << " " << server.Sent(path);
    }
    EXPECT_EQ(fetcher.InFlight(), 0);
}

// Every channel asked for at once (the RSS reader's refresh of 2,000 channels made 2,000 managers,
// threads and connections): a few run at a time, the others wait their turn and are answered in the
// order asked, each once.
TEST_F(FeedFetcherTest, AFewDownloadsRunAtATime)
{
    server.SetBody(QStringLiteral("/ok"), Rss);
    constexpr int channels = 20;
    QStringList answered;
    int mostInFlight = 0;
    for (int i = 0; i < channels; ++i) {
        const QString key = QStringLiteral("k%1").arg(i);
        ASSERT_TRUE(fetcher.Fetch(key, server.Url(QStringLiteral("/ok")), [&, key](const CFeedFetcher::CResult& r) {
            EXPECT_TRUE(r.ok) << r.error.toStdString();
            answered.append(key);
        }));
        EXPECT_FALSE(fetcher.Fetch(key, server.Url(QStringLiteral("/ok")), {})) << "asked for already";
        mostInFlight = std::max(mostInFlight, fetcher.InFlight());
    }
    EXPECT_EQ(fetcher.InFlight(), CFeedFetcher::MaxInFlight);
    EXPECT_EQ(fetcher.Waiting(), channels - CFeedFetcher::MaxInFlight);
    ASSERT_TRUE(WaitFor(
        [&] {
            mostInFlight = std::max(mostInFlight, fetcher.InFlight());
            return answered.size() == channels;
        },
        20000));
    EXPECT_EQ(mostInFlight, CFeedFetcher::MaxInFlight);
    EXPECT_EQ(server.Hits(QStringLiteral("/ok")), channels);
    EXPECT_EQ(fetcher.InFlight() + fetcher.Waiting(), 0);

    // Those waiting go with AbortAll too, unanswered.
    TestHttpServer::Route r;
    r.body = Rss;
    r.stall = true;
    server.Set(QStringLiteral("/slow"), r);
    int late = 0;
    for (int i = 0; i < channels; ++i)
        ASSERT_TRUE(fetcher.Fetch(QStringLiteral("s%1").arg(i), server.Url(QStringLiteral("/slow")),
                                  [&](const CFeedFetcher::CResult&) { ++late; }));
    EXPECT_TRUE(fetcher.IsFetching(QStringLiteral("s%1").arg(channels - 1)));
    fetcher.AbortAll();
    EXPECT_EQ(fetcher.InFlight() + fetcher.Waiting(), 0);
    EXPECT_FALSE(fetcher.IsFetching(QStringLiteral("s%1").arg(channels - 1)));
    EXPECT_TRUE(Get(QStringLiteral("/ok")).ok);
    EXPECT_EQ(late, 0);
}

// Every failed answer, whatever its kind, leaves one line in the log with the address and why;
// an address's user name, password and query stay out of it.
TEST_F(FeedFetcherTest, EachFailureIsLoggedOnce)
{
    CFeedFetcher::CLimits limits;
    limits.maxBytes = 1024 * 1024;
    limits.stallMs = 400;
    fetcher.SetLimits(limits);
    QStringList log;
    const ScopedLogSink logHook([&](const QString& line) { log.append(line); });
    ServeFailures(limits.maxBytes);
    TestHttpServer::Route r;
    r.body = "<rss><channel><title>" + QByteArray("<b>").repeated(100000) + "</title></channel></rss>";
    server.Set(QStringLiteral("/deep"), r);
    server.SetBody(QStringLiteral("/ok"), Rss);
    const struct {
        const char* path;
        const char* why; // null: no line
    } cases[] = {
        {"/error", "HTTP status 500"},
        {"/missing", "HTTP status 404"},
        {"/truncated", "line 1: "},
        {"/atom", "not an RSS 2.0 document"},
        {"/deep", "nested deeper than 64"},
        {"/big", "too large"},
        {"/stall", "no data for 0.4 s"},
        {"/ok", nullptr},
    };
    for (const auto& c : cases) {
        log.clear();
        std::unique_ptr<CRssChannel> channel;
        Get(QString::fromLatin1(c.path), &channel);
        const QString prefix = QStringLiteral("Feed not read: ") + server.Url(QString::fromLatin1(c.path)) + ": ";
        if (!c.why) {
            EXPECT_TRUE(channel) << c.path;
            EXPECT_TRUE(log.filter(QStringLiteral("Feed not read")).isEmpty()) << c.path;
            continue;
        }
        EXPECT_FALSE(channel) << c.path;
        ASSERT_EQ(log.filter(QStringLiteral("Feed not read")).size(), 1) << c.path << " " << log.join(u'|').toStdString();
        EXPECT_TRUE(log.last().startsWith(prefix) && log.last().contains(QLatin1String(c.why)))
            << c.path << ": " << log.last().toStdString();
    }
    // The user name, password and query of an address are not written.
    log.clear();
    QString url = server.Url(QStringLiteral("/missing"));
    url.replace(QStringLiteral("http://"), QStringLiteral("http://trader:secret@"));
    bool done = false;
    ASSERT_TRUE(fetcher.Fetch(QStringLiteral("k"), url + QStringLiteral("?token=abc"),
                              [&](const CFeedFetcher::CResult& result) {
                                  result.Read(url + QStringLiteral("?token=abc"), RssFeed::CReadOptions());
                                  done = true;
                              }));
    ASSERT_TRUE(WaitFor([&] { return done; }, 20000));
    ASSERT_EQ(log.size(), 1);
    EXPECT_FALSE(log[0].contains(QStringLiteral("secret")) || log[0].contains(QStringLiteral("token")))
        << log[0].toStdString();
}
