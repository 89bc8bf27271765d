// The feed readers' user-interface work. BM_ParseOneMegabyte reads a 1 MB RSS 2.0 document (about
// 1,770 items with their dates and descriptions). BM_RefreshOfFiftyChannels answers a refresh of 50
// channels of 50 items each as the window does, one download at a time on the user-interface thread:
// the document read and merged into its stored channel (ten new items each time); the counter
// max_channel_ms is the longest single answer, the longest the window is held at once.
#include <QDateTime>
#include <benchmark/benchmark.h>
#include <chrono>

#include "core/trading/RssChannel.h"
#include "core/trading/RssFeed.h"

namespace {

QByteArray FeedDocument(int items, int first, int descriptionChars)
{
    QByteArray doc = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<rss version=\"2.0\"><channel><title>Wire</title>"
                     "<link>http://127.0.0.1/</link><description>Markets</description>"
                     "<pubDate>Tue, 21 Nov 2017 14:05:00 GMT</pubDate>\n";
    const QByteArray description(descriptionChars, 'x');
    for (int i = first; i < first + items; ++i)
        doc += "<item><title>Shares of company " + QByteArray::number(i) +
               " rise after the quarter</title><link>http://127.0.0.1/a/" + QByteArray::number(i) +
               "</link><author>Ann Writer</author><pubDate>Tue, 21 Nov 2017 14:05:00 +0530</pubDate>"
               "<description>" +
               description + "</description></item>\n";
    return doc + "</channel></rss>\n";
}

RssFeed::CReadOptions Options()
{
    RssFeed::CReadOptions options;
    options.now = QDateTime::currentSecsSinceEpoch();
    return options;
}

void BM_ParseOneMegabyte(benchmark::State& state)
{
    const QByteArray doc = FeedDocument(1770, 0, 380);
    const RssFeed::CReadOptions options = Options();
    const QString url = QStringLiteral("http://127.0.0.1/feed.xml");
    size_t items = 0;
    for (auto _ : state) {
        std::unique_ptr<CRssChannel> channel = RssFeed::ReadFeed(doc, &url, options);
        items = channel ? channel->Items().size() : 0;
        benchmark::DoNotOptimize(channel);
    }
    state.counters["bytes"] = double(doc.size());
    state.counters["items"] = double(items);
}
BENCHMARK(BM_ParseOneMegabyte)->Unit(benchmark::kMillisecond);

void BM_RefreshOfFiftyChannels(benchmark::State& state)
{
    constexpr int kChannels = 50;
    const RssFeed::CReadOptions options = Options();
    CRssChannelMap stored;
    std::vector<QString> urls;
    for (int c = 0; c < kChannels; ++c) {
        urls.push_back(QStringLiteral("http://127.0.0.1/feed%1.xml").arg(c));
        stored[urls.back()] = RssFeed::ReadFeed(FeedDocument(50, 0, 300), &urls.back(), options);
    }
    int round = 0;
    double longest = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ++round;
        std::vector<QByteArray> answers;
        for (int c = 0; c < kChannels; ++c)
            answers.push_back(FeedDocument(50, round * 10, 300));
        state.ResumeTiming();
        for (int c = 0; c < kChannels; ++c) {
            const auto start = std::chrono::steady_clock::now();
            std::unique_ptr<CRssChannel> downloaded = RssFeed::ReadFeed(answers[size_t(c)], &urls[size_t(c)], options);
            if (downloaded) RssFeed::Merge(*stored[urls[size_t(c)]], *downloaded);
            longest = std::max(
                longest, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        }
    }
    state.counters["max_channel_ms"] = longest;
    state.counters["stored_items"] = double(stored.begin()->second->Items().size());
}
BENCHMARK(BM_RefreshOfFiftyChannels)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace

BENCHMARK_MAIN();
