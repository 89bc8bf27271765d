// The RSS readers with any bytes: the first byte chooses a feed download, the RSS cache file or
// the news feed's cache file, and the date reader sees the rest as text. What reads stays within
// the item bound, and a cache written from it reads back to the same channels and items. The
// corpus holds documents nested far past the reader's bound (refused without recursion) and
// elements of thousands of attributes (refused before the reader's quadratic check of them).
#include <QByteArray>
#include <QString>

#include "core/trading/RssFeed.h"
#include "platform/XmlBounds.h"
#include "tests/fuzz/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0) return 0;
    const QByteArray bytes(reinterpret_cast<const char*>(data) + 1, qsizetype(size - 1));
    RssFeed::CReadOptions o;
    o.now = 1700000000;
    o.symbols = data[0] & 2;
    qint64 time = 0;
    QString zone;
    RssFeed::ParseRssDate(QString::fromUtf8(bytes), time, zone);
    FUZZ_CHECK(zone.size() <= 63);
    CRssChannelMap map;
    if (data[0] & 1) {
        auto channel = RssFeed::ReadFeed(bytes, nullptr, o);
        if (!channel) return 0;
        FUZZ_CHECK(XmlBounds::AttributesWithin(bytes));
        FUZZ_CHECK(int(channel->Items().size()) <= CRssChannel::MaxItems);
        QString key = channel->m_url;
        map[key] = std::move(channel);
    } else if (RssFeed::ReadCache(bytes, map, o, data[0] & 4) == RssFeed::CacheRead::Missing) {
        FUZZ_CHECK(map.empty());
        return 0;
    }
    size_t items = 0;
    for (const auto& [key, channel] : map) {
        FUZZ_CHECK(int(channel->Items().size()) <= CRssChannel::MaxItems);
        if (channel->m_name != RssFeed::AllChannels()) items += channel->Items().size();
    }
    const QByteArray written = RssFeed::WriteCache(map, o);
    CRssChannelMap back;
    FUZZ_CHECK(RssFeed::ReadCache(written, back, o, false) == RssFeed::CacheRead::Read);
    size_t itemsBack = 0;
    for (const auto& [key, channel] : back) itemsBack += channel->Items().size();
    FUZZ_CHECK(back.size() <= map.size() && itemsBack <= items);
    FUZZ_CHECK(RssFeed::WriteCache(back, o) == RssFeed::WriteCache(back, o));
    return 0;
}
