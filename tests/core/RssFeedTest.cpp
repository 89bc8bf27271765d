// RSS: the date reader, feed documents and cache files read and written back, the cache limit,
// the bound on nesting, cache files that do not read, and the merge of a download into the stored
// channel.
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTime>
#include <functional>
#include <gtest/gtest.h>

#include "common/FileKinds.h"
#include "common/TestFiles.h"
#include "common/TestHooks.h"
#include "core/global/Global.h"
#include "core/trading/RssFeed.h"
#include "platform/XmlBounds.h"

namespace {
// Expected times built here do not depend on the machine's time zone, so a row that uses this
// holds wherever the tests run.
qint64 Utc(int y, int mo, int d, int h, int mi, int s)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s), Qt::UTC).toSecsSinceEpoch();
}

// Reads the fields in the machine's own zone, so the expected value moves with the machine just as
// the reader's local reading does. Left at zero, the time of day gives local midnight.
qint64 Local(int y, int mo, int d, int h = 0, int mi = 0, int s = 0)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s), Qt::LocalTime).toSecsSinceEpoch();
}

// Passes the current time in instead of asking the clock, so that age limits come out the same on
// any day. With symbols true ReadFeed and ReadCache take the news feed's form of a document, with
// false the plain RSS form.
RssFeed::CReadOptions At(qint64 now, int limit = 5, bool symbols = false)
{
    RssFeed::CReadOptions o;
    o.now = now;
    o.cacheLimitDays = limit;
    o.symbols = symbols;
    return o;
}

// Both arguments go in as raw markup, so the caller has to escape what is meant as text. The
// channel's own date, 20 Nov 2017 08:00, matters to the tests: an item whose date does not read
// takes over its text.
QByteArray Feed(const QByteArray& items, const QByteArray& channelExtra = QByteArray())
{
    return "<?xml version=\"1.0\"?><rss version=\"2.0\"><channel><title>Markets</title><link>http://site/</link>"
           "<description>All the news</description><pubDate>Mon, 20 Nov 2017 08:00:00 GMT</pubDate>" +
           channelExtra + items + "</channel></rss>";
}
} // namespace

TEST(RssDate, Table)
{
    const qint64 unread = RssFeed::UnreadTime();
    // A numeric zone is subtracted: 14:03 at -0400 is 18:03 UTC, and at +0530 it is 08:33. "+0575"
    // has 75 minutes, so it counts as an unknown name and reads as local time. The weekday is not
    // checked against the date: 5 June 2023 was a Monday, yet the row with "Sun" reads. A refused
    // row still hands back the zone if its text has one in the right place.
    const struct {
        const char* text;
        bool read;
        qint64 time;
        const char* zone;
    } cases[] = {
        {"Tue, 21 Nov 2017 14:05:00 GMT", true, Utc(2017, 11, 21, 14, 5, 0), "GMT"},
        {"21 Nov 2017 14:05:00 +0000", true, Utc(2017, 11, 21, 14, 5, 0), "+0000"},
        {"Mon, 05 Jun 2023 14:03:00 -0400", true, Utc(2023, 6, 5, 18, 3, 0), "-0400"},
        {"Mon, 05 Jun 2023 14:03:00 +0530", true, Utc(2023, 6, 5, 8, 33, 0), "+0530"}, // 5 h 30
        {"05 Jun 2023 14:03:00 EST", true, Utc(2023, 6, 5, 19, 3, 0), "EST"},
        {"Sun, 05 Jun 2023 14:03:00 XYZ", true, Local(2023, 6, 5, 14, 3, 0), "XYZ"}, // unknown name: local
        {"Wed, 21 Sept 2017 09:00:00 GMT", true, Utc(2017, 9, 21, 9, 0, 0), "GMT"},
        {"Tue, 05 June 2023 10:00:00 Z", true, Utc(2023, 6, 5, 10, 0, 0), "Z"},
        {"Tue, 21 nov 2017 14:05:00 GMT", false, unread, "GMT"}, // month is case-sensitive
        {"Fri, 31 Dec 1999 23:59:59 GMT", false, unread, "GMT"},
        {"Tue, 21 Nov 2017 24:00:00 GMT", false, unread, "GMT"},
        {"Tue, 21 Nov 2017 14:60:00 GMT", false, unread, "GMT"},
        {"Tue, 00 Nov 2017 14:05:00 GMT", false, unread, "GMT"},
        {"Tue, 32 Nov 2017 14:05:00 GMT", false, unread, "GMT"},
        {"Fri, 30 Feb 2018 10:00:00 GMT", false, unread, "GMT"}, // no such day
        {"Tue, 21 Nov 2017 14:05:00 +0575", true, Local(2017, 11, 21, 14, 5, 0), "+0575"},
        {"2023-06-05T14:03:00Z", false, unread, ""},
        {"", false, unread, ""},
        {"Tue, 21 Nov 2017 14:05:00", false, unread, ""}, // no zone
    };
    for (const auto& c : cases) {
        // Both outputs start with leftovers, because the reader must set them even when it refuses
        // the text: "old" is the zone of no row, so a zone left alone fails the comparison.
        qint64 time = 1;
        QString zone = QStringLiteral("old");
        EXPECT_EQ(RssFeed::ParseRssDate(QString::fromLatin1(c.text), time, zone), c.read) << c.text;
        EXPECT_EQ(time, c.time) << c.text;
        EXPECT_EQ(zone, QString::fromLatin1(c.zone)) << c.text;
    }
    // Over-long fields never overrun: the date just does not read.
    qint64 time = 0;
    QString zone;
    EXPECT_FALSE(RssFeed::ParseRssDate(QString(200, u'W') + QStringLiteral(", 21 Nov 2017 14:05:00 GMT"), time, zone));
    // An over-long zone is treated differently from an over-long weekday: the date still reads,
    // and the zone text is cut to 63 characters.
    EXPECT_TRUE(RssFeed::ParseRssDate(QStringLiteral("21 Nov 2017 14:05:00 ") + QString(200, u'Z'), time, zone));
    EXPECT_EQ(zone.size(), 63);
}

// The news feed reads a zone it does not know by its leading number in hundreds of hours: a name
// is UTC, "+05" is 0 and "+0575" is 5 hours; the numeric zones and the known names as above.
TEST(RssDate, NewsFeedZones)
{
    // The hours are the leading number divided by 100, with the rest dropped. "+05" gives 5 / 100
    // = 0, "+0575" gives 5, so 14:03 becomes 09:03, and "-130x" gives -1, so 15:03. "+99999999"
    // comes out as 99 hours, not 999,999: 14:03 on 5 June less 4 days and 3 hours is 11:03 on 1
    // June.
    const struct {
        const char* text;
        qint64 time;
    } cases[] = {
        {"Sun, 05 Jun 2023 14:03:00 XYZ", Utc(2023, 6, 5, 14, 3, 0)},
        {"05 Jun 2023 14:03:00 CET", Utc(2023, 6, 5, 14, 3, 0)},
        {"05 Jun 2023 14:03:00 +05", Utc(2023, 6, 5, 14, 3, 0)},
        {"05 Jun 2023 14:03:00 +0575", Utc(2023, 6, 5, 9, 3, 0)},
        {"05 Jun 2023 14:03:00 -130x", Utc(2023, 6, 5, 15, 3, 0)},
        {"05 Jun 2023 14:03:00 +99999999", Utc(2023, 6, 1, 11, 3, 0)},
        {"05 Jun 2023 14:03:00 EST", Utc(2023, 6, 5, 19, 3, 0)},
        {"Mon, 05 Jun 2023 14:03:00 -0400", Utc(2023, 6, 5, 18, 3, 0)},
    };
    for (const auto& c : cases) {
        qint64 time = 0;
        QString zone;
        // Without this last argument the reader takes an unknown zone as local time, as the XYZ
        // row of the table above expects.
        EXPECT_TRUE(RssFeed::ParseRssDate(QString::fromLatin1(c.text), time, zone, RssFeed::OtherZone::LeadingHours))
            << c.text;
        EXPECT_EQ(time, c.time) << c.text;
    }
    // A news feed document's article takes that reading and keeps no zone text; an RSS item keeps it.
    const QByteArray doc = Feed("<item><title>A</title><link>http://s/a</link>"
                                "<pubDate>Sun, 05 Jun 2023 14:03:00 XYZ</pubDate></item>");
    // The same bytes are read twice, and only the symbols option differs: true here for the news
    // feed, false below for RSS.
    auto feed = RssFeed::ReadFeed(doc, nullptr, At(Utc(2023, 6, 5, 0, 0, 0), 5, true));
    ASSERT_TRUE(feed);
    EXPECT_EQ(feed->Find(QStringLiteral("http://s/a"))->m_pubTime, Utc(2023, 6, 5, 14, 3, 0));
    EXPECT_TRUE(feed->Find(QStringLiteral("http://s/a"))->m_timeZone.isEmpty());
    auto rss = RssFeed::ReadFeed(doc, nullptr, At(Utc(2023, 6, 5, 0, 0, 0)));
    ASSERT_TRUE(rss);
    EXPECT_EQ(rss->Find(QStringLiteral("http://s/a"))->m_pubTime, Local(2023, 6, 5, 14, 3, 0));
    // On a machine that runs on UTC both readings give the same time, and then the kept zone text
    // is what tells them apart.
    EXPECT_EQ(rss->Find(QStringLiteral("http://s/a"))->m_timeZone, QStringLiteral("XYZ"));
}

TEST(RssDate, TimeAddedAndToday)
{
    // The order is month, day, year, so "13/1/2017" fails on its month. 1900 reads and 1899 does
    // not, a day the month lacks is refused, and so are separators other than slashes.
    const struct {
        const char* text;
        bool read;
    } cases[] = {{"11/21/2017", true}, {"1/2/1900", true},    {"13/1/2017", false}, {"2/30/2017", false},
                 {"1/1/1899", false},  {"11-21-2017", false}, {"", false},          {"x/y/z", false}};
    for (const auto& c : cases) {
        qint64 t = 0;
        EXPECT_EQ(RssFeed::ParseTimeAdded(QString::fromLatin1(c.text), t), c.read) << c.text;
    }
    qint64 t = 0;
    ASSERT_TRUE(RssFeed::ParseTimeAdded(u"11/21/2017", t));
    EXPECT_EQ(t, Local(2017, 11, 21));
    // The time of day is lost in the text: 15:30 is written as the bare date, which reads back as
    // local midnight. A time added is therefore exact only to the day.
    EXPECT_EQ(RssFeed::FormatTimeAdded(Local(2017, 11, 21, 15, 30)), QStringLiteral("11/21/2017"));
    // Today is the calendar date, not the day of the month.
    EXPECT_TRUE(RssFeed::IsSameDay(Local(2017, 11, 21, 0, 0, 1), Local(2017, 11, 21, 23, 59, 59)));
    EXPECT_FALSE(RssFeed::IsSameDay(Local(2017, 11, 21, 12), Local(2017, 10, 21, 12)));
    EXPECT_FALSE(RssFeed::IsSameDay(Local(2017, 11, 21, 12), Local(2018, 11, 21, 12)));
}

TEST(RssFeedRead, ChannelAndItems)
{
    const QByteArray doc =
        Feed("<item><title>A &amp; B</title><link>http://s/a</link><description>&lt;b&gt;x&lt;/b&gt;"
             "</description><author>Ann</author><pubDate>Tue, 21 Nov 2017 14:05:00 GMT</pubDate></item>"
             "<item><title>No date</title><link>http://s/b</link><pubDate>garbage</pubDate></item>"
             "<item><title>Posted</title><link>http://s/c</link>"
             "<datePosted>Wed, 22 Nov 2017 10:00:00 GMT</datePosted></item>"
             "<item><title>Again</title><link>http://s/a</link></item>",
             "<lastBuildDate>Mon, 20 Nov 2017 09:00:00 GMT</lastBuildDate><image><title>Logo</title>"
             "</image><atom:link xmlns:atom=\"http://www.w3.org/2005/Atom\" href=\"x\"/>");
    const QString url = QStringLiteral("http://127.0.0.1/feed");
    auto c = RssFeed::ReadFeed(doc, &url, At(Utc(2017, 11, 22, 0, 0, 0)));
    ASSERT_TRUE(c);
    EXPECT_EQ(c->m_name, QStringLiteral("Markets"));
    EXPECT_EQ(c->m_url, url);
    EXPECT_EQ(c->m_description, QStringLiteral("All the news"));
    EXPECT_EQ(c->m_lastBuildDate, QStringLiteral("Mon, 20 Nov 2017 09:00:00 GMT"));
    ASSERT_EQ(c->Items().size(), 3u);
    EXPECT_EQ(c->GetUnreadCount(), 3); // the replaced duplicate is not counted twice
    const CRssFeedItem* a = c->Find(QStringLiteral("http://s/a"));
    EXPECT_EQ(a->m_title, QStringLiteral("Again")); // the later item of a link wins
    const CRssFeedItem* b = c->Find(QStringLiteral("http://s/b"));
    EXPECT_EQ(b->m_pubDate, QStringLiteral("Mon, 20 Nov 2017 08:00:00 GMT"));
    // The item takes the channel's date as text only. Its time stays unread although that text
    // would parse, so nothing may assume that a filled m_pubDate comes with a usable m_pubTime.
    EXPECT_EQ(b->m_pubTime, RssFeed::UnreadTime());
    const CRssFeedItem* p = c->Find(QStringLiteral("http://s/c"));
    // An item without a pubDate takes its date from datePosted, and here the time is read from it
    // as well.
    EXPECT_EQ(p->m_pubDate, QStringLiteral("Wed, 22 Nov 2017 10:00:00 GMT"));
    EXPECT_EQ(p->m_pubTime, Utc(2017, 11, 22, 10, 0, 0));
    // The item holds a plain pointer to its channel, so it may not be used once the channel is
    // gone.
    EXPECT_EQ(p->m_channel, c.get());
    // Without a URL the channel's own link is its URL.
    EXPECT_EQ(RssFeed::ReadFeed(doc, nullptr, At(0))->m_url, QStringLiteral("http://site/"));
}

TEST(RssFeedRead, WhatIsNotAFeed)
{
    // In the two DOCTYPE rows the title uses an entity declared in the document, one naming an
    // outside file and one built from another entity. The whole document has to be refused; a
    // channel with an expanded or blank title would fail the test.
    const char* const docs[] = {
        "<feed xmlns=\"http://www.w3.org/2005/Atom\"><title>t</title></feed>",           // Atom
        "<rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\"></rdf:RDF>", // RSS 1.0
        "<rss><channel><title>cut",                                                      // truncated
        "<!DOCTYPE rss [<!ENTITY e SYSTEM \"file:///etc/passwd\">]><rss><channel><title>&e;</title></channel></rss>",
        ("<!DOCTYPE rss [<!ENTITY a \"aaaa\"><!ENTITY b "
         "\"&a;&a;&a;\">]><rss><channel><title>&b;</title></channel></rss>"),
        "<rss></rss>", // no channel
        "<html><body>404</body></html>",
        "",
    };
    for (const char* d : docs)
        EXPECT_FALSE(RssFeed::ReadFeed(QByteArray(d), nullptr, At(0))) << d;
    EXPECT_FALSE(RssFeed::ReadFeed(QByteArray(RssFeed::MaxDocumentBytes + 1, ' '), nullptr, At(0)));
}

// Elements nested past the bound, wherever they are (a text read, an element skipped, a root that
// is not "rss"), refuse the document without recursion, from a download and from a cache file
// alike; nesting within the bound reads.
TEST(RssFeedRead, NestingPastTheBoundIsRefused)
{
    // nest(2) gives <b><b>x</b></b>. The text sits at the innermost level, so a title that reads
    // back as "x" shows that the reader went all the way down and up again.
    const auto nest = [](int depth) {
        return QByteArray("<b>").repeated(depth) + "x" + QByteArray("</b>").repeated(depth);
    };
    // So far past the bound that a reader calling itself once for each level would probably run
    // out of stack instead of returning a refusal.
    const int deep = 100000;
    // With a bound of 64 this is 60: four enclosing elements and 60 nested ones make exactly 64
    // levels, which read. The "one past" case adds one level and is refused.
    const int within = RssFeed::MaxNesting - 4; // under rss, channel, item and title
    const struct {
        const char* name;
        QByteArray doc;
        bool reads;
    } cases[] = {
        {"item title", Feed("<item><title>" + nest(deep) + "</title><link>l</link></item>"), false},
        {"channel title", "<rss><channel><title>" + nest(deep) + "</title></channel></rss>", false},
        {"skipped element", Feed("<item><other>" + nest(deep) + "</other></item>"), false},
        {"after the channel", "<rss><channel/><other>" + nest(deep) + "</other></rss>", false},
        {"other root", "<other>" + nest(deep) + "</other>", false},
        {"cut short", "<rss><channel><title>" + QByteArray("<b>").repeated(deep), false},
        {"one past", Feed("<item><title>" + nest(within + 1) + "</title><link>l</link></item>"), false},
        {"within", Feed("<item><title>" + nest(within) + "</title><link>l</link></item>"), true},
    };
    for (const auto& c : cases) {
        QString why;
        auto channel = RssFeed::ReadFeed(c.doc, nullptr, At(0), &why);
        EXPECT_EQ(bool(channel), c.reads) << c.name << " " << why.toStdString();
        if (channel) {
            EXPECT_EQ(channel->Items().begin()->second->m_title, QStringLiteral("x")) << c.name;
        }
        CRssChannelMap map;
        const RssFeed::CacheRead cache = RssFeed::ReadCache(c.doc, map, At(0), false);
        // A cache file refused for its nesting counts as Missing, not as Error. The comparison
        // works in both directions: the document that reads must give something other than
        // Missing.
        EXPECT_EQ(cache == RssFeed::CacheRead::Missing, !c.reads) << c.name;
    }
    QString why;
    RssFeed::ReadFeed(cases[0].doc, nullptr, At(0), &why);
    EXPECT_TRUE(why.contains(QStringLiteral("nested deeper than 64"))) << why.toStdString();
}

// An element of more attributes than the bound (the reader checks each against every earlier one:
// 200,000 on one item held the start a minute) refuses the document before it is read, a download
// and a cache file alike, whatever its encoding; up to the bound it reads.
TEST(RssFeedRead, ElementsOfManyAttributesAreRefused)
{
    // attributes(2) gives " a0='0' a1='1'". The names have to differ, because a repeated attribute
    // is not well-formed XML and the document would then be refused for the wrong reason.
    const auto attributes = [](int n) {
        QByteArray out;
        for (int i = 0; i < n; ++i)
            out += " a" + QByteArray::number(i) + "='" + QByteArray::number(i) + "'";
        return out;
    };
    const auto item = [&](int n) { return Feed("<item" + attributes(n) + "><title>x</title><link>l</link></item>"); };
    const QByteArray over = item(XmlBounds::MaxAttributes + 1);
    const QString overText = QString::fromUtf8(over);
    // The bytes FF FE announce little-endian UTF-16. utf16() yields units in the machine's own
    // byte order, so mark and text agree on a little-endian machine. size() counts 16-bit units,
    // hence the doubling to get bytes.
    const QByteArray overUtf16 =
        "\xFF\xFE" + QByteArray(reinterpret_cast<const char*>(overText.utf16()), overText.size() * 2);
    // The last two rows hold 1000 attributes inside a comment and a CDATA section. There they are
    // plain text and not part of an element, so the count must pass over them and the document
    // must read.
    const struct {
        const char* name;
        QByteArray doc;
        bool reads;
    } cases[] = {
        {"at the bound", item(XmlBounds::MaxAttributes), true},
        {"one past", over, false},
        {"in UTF-16", overUtf16, false},
        {"on the channel", "<rss><channel" + attributes(1000) + "><title>T</title></channel></rss>", false},
        {"in a comment", Feed("<!--<item" + attributes(1000) + ">-->"), true},
        {"in a CDATA section", Feed("<item><title><![CDATA[<b" + attributes(1000) + ">]]></title></item>"), true},
    };
    for (const auto& c : cases) {
        QString why;
        EXPECT_EQ(bool(RssFeed::ReadFeed(c.doc, nullptr, At(0), &why)), c.reads) << c.name << " " << why.toStdString();
        if (!c.reads) {
            EXPECT_TRUE(why.contains(QStringLiteral("more than 256 attributes"))) << c.name;
        }
        CRssChannelMap map;
        EXPECT_EQ(RssFeed::ReadCache(c.doc, map, At(0), false) == RssFeed::CacheRead::Missing, !c.reads) << c.name;
    }
    QString why;
    // ReadFeed also takes text that is already decoded, and the bound has to hold on that way in
    // too.
    EXPECT_FALSE(RssFeed::ReadFeed(overText, nullptr, At(0), &why)) << "decoded text";
}

// The channels a cache file brings are bounded (each is a download at every refresh); those
// after are left out with a line in the log.
TEST(RssCache, ChannelsPastTheBoundAreLeftOut)
{
    QByteArray doc = "<rss>";
    // Each channel needs a link of its own, because a later channel with the same URL replaces the
    // earlier one and the map would never reach the bound.
    for (int i = 0; i < RssFeed::MaxChannels + 20; ++i)
        doc += "<channel><title>C</title><link>http://s/" + QByteArray::number(i) + "</link></channel>";
    doc += "</rss>";
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("rss.xml"));
    {
        // The inner block closes the file, which flushes it, before ReadCacheFile opens the same
        // path.
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly) && f.write(doc) == doc.size());
    }
    QStringList log;
    // The list is declared before the hook, so it is still alive when the hook is destroyed at the
    // end of the test.
    const ScopedLogSink logHook([&](const QString& line) { log.append(line); });
    CRssChannelMap map;
    // Leaving channels out is no failure: the result is still Read. The first ones in file order
    // are kept, so with a bound of 500 links 0 to 499 stay and 500 is the first to go.
    EXPECT_EQ(RssFeed::ReadCacheFile(path, map, At(0), false), RssFeed::CacheRead::Read);
    EXPECT_EQ(int(map.size()), RssFeed::MaxChannels);
    EXPECT_EQ(map.count(QStringLiteral("http://s/0")), 1u);
    EXPECT_EQ(map.count(QStringLiteral("http://s/%1").arg(RssFeed::MaxChannels)), 0u);
    ASSERT_EQ(log.size(), 1);
    EXPECT_EQ(log[0], QStringLiteral("Not read: %1: 20 channels past the first 500").arg(path));
}

TEST(RssFeedRead, ItemsPerChannelAreBounded)
{
    QByteArray items;
    // Distinct links again, since items with the same link replace each other and would not fill
    // the channel.
    for (int i = 0; i < CRssChannel::MaxItems + 50; ++i)
        items += "<item><link>l" + QByteArray::number(i) + "</link></item>";
    auto c = RssFeed::ReadFeed(Feed(items), nullptr, At(0));
    ASSERT_TRUE(c);
    EXPECT_EQ(int(c->Items().size()), CRssChannel::MaxItems);
    // Items that were left out must not be counted as unread either, or the count would exceed
    // what the channel can show.
    EXPECT_EQ(c->GetUnreadCount(), CRssChannel::MaxItems);
}

TEST(RssCache, CacheLimitOnReading)
{
    // Late in the evening on purpose. A cache file stores only the day, so ages run from midnight
    // and count in whole days: from 22 November it is 5, which a limit of 5 keeps, and from 21
    // November it is 6, which it drops.
    const qint64 now = Local(2017, 11, 27, 23, 0, 0);
    const struct {
        const char* added;
        int limit;
        bool kept;
    } cases[] = {
        {"11/22/2017", 5, true},  // 5 days 23 hours back
        {"11/21/2017", 5, false}, // 6 days 23 hours
        {"11/27/2017", 0, true},  {"11/26/2017", 0, false},
        {"13/45/2017", 5, true}, // no date: taken as added now, like a live item
    };
    for (const auto& c : cases) {
        const QByteArray doc = "<rss><channel><title>T</title><link>http://x/</link><item timeAdded=\"" +
                               QByteArray(c.added) + "\" read=\"true\"><link>i</link></item></channel></rss>";
        CRssChannelMap map;
        EXPECT_EQ(RssFeed::ReadCache(doc, map, At(now, c.limit), false), RssFeed::CacheRead::Read) << c.added;
        // The channel stays even when its only item is too old: the limit removes items, not
        // subscriptions.
        ASSERT_EQ(map.size(), 1u);
        EXPECT_EQ(map.begin()->second->Items().size(), c.kept ? 1u : 0u) << c.added << " " << c.limit;
    }
}

TEST(RssCache, WrittenAndReadBack)
{
    const qint64 now = Local(2017, 11, 21, 12, 0, 0);
    for (const bool symbols : {false, true}) {
        CRssChannelMap map;
        // This entry stands for all channels together and is no feed of its own. WriteCache has to
        // skip it, so the file read back holds one channel, not two.
        map[RssFeed::AllChannels()] = std::make_unique<CRssChannel>();
        map[RssFeed::AllChannels()]->m_name = RssFeed::AllChannels();
        // The name, description and URL contain markup characters, so they survive the round trip
        // only if writing escapes them and reading undoes it.
        auto ch = std::make_unique<CRssChannel>(QStringLiteral("My <name>"), QStringLiteral("d & e"),
                                                QStringLiteral("http://127.0.0.1:1/f?a=1&b=2"), QStringLiteral("p"),
                                                QStringLiteral("l"));
        auto item = [&](const char* link, bool read, bool deleted, qint64 added) {
            // The control character in the title is not allowed in XML 1.0. It has to be dropped
            // on writing, or the file could not be read back; the title returns as "Title". The
            // publication time is passed as 0, so the right time found later must come from the
            // date text.
            auto i = std::make_unique<CRssFeedItem>(QStringLiteral("T\x01itle"), QStringLiteral("<script>x</script>"),
                                                    QString::fromLatin1(link), QStringLiteral("Ann"),
                                                    QStringLiteral("Tue, 21 Nov 2017 14:05:00 GMT"), 0, QString(),
                                                    added, read, deleted);
            if (symbols) i->m_symbols = QStringList{QStringLiteral("IBM"), QStringLiteral("MSFT")};
            ch->Put(std::move(i));
        };
        item("http://s/read", true, false, now);
        item("http://s/unread", false, false, now - 86400);
        item("http://s/deleted", true, true, now);
        // Seven days old against a limit of five: the limit applies on writing too, so this item
        // never reaches the file.
        item("http://s/old", false, false, now - 7 * 86400);
        // std::move is only a cast, so the key is still read through ch before the assignment
        // empties it. After this line the lambda above must not be called, since it uses ch.
        map[ch->m_url] = std::move(ch);
        const QByteArray bytes = RssFeed::WriteCache(map, At(now, 5, symbols));
        EXPECT_FALSE(bytes.startsWith("<?xml"));
        EXPECT_TRUE(
            bytes.startsWith(symbols ? "<rss xmlns:sa=" : "<rss>\n\t<channel>\n\t\t<title>My &lt;name&gt;</title>"))
            << bytes.constData();
        EXPECT_TRUE(bytes.contains("<item timeAdded=\"11/21/2017\" read=\"true\" deleted=\"true\">\n\t\t\t<title>"));
        EXPECT_EQ(bytes.contains("\n\t\t\t<author>Ann</author>"), symbols);
        EXPECT_EQ(bytes.contains("<sa:symbols>\n\t\t\t\t<sa:symbol>IBM</sa:symbol>\n\t\t\t\t<sa:symbol>MSFT</sa:symbol>"
                                 "</sa:symbols></item>"),
                  symbols);
        EXPECT_FALSE(bytes.contains("All Channels"));
        EXPECT_FALSE(bytes.contains("http://s/old"));
        EXPECT_TRUE(bytes.endsWith("</channel>\n</rss>"));

        CRssChannelMap back;
        ASSERT_EQ(RssFeed::ReadCache(bytes, back, At(now, 5, symbols), false), RssFeed::CacheRead::Read);
        ASSERT_EQ(back.size(), 1u);
        const CRssChannel& c = *back.begin()->second;
        EXPECT_EQ(c.m_name, QStringLiteral("My <name>"));
        EXPECT_EQ(c.m_url, QStringLiteral("http://127.0.0.1:1/f?a=1&b=2"));
        ASSERT_EQ(c.Items().size(), 3u);
        // Of the three items that come back, only one is unread; the deleted item was also marked
        // read and does not count.
        EXPECT_EQ(c.GetUnreadCount(), 1);
        EXPECT_TRUE(c.Find(QStringLiteral("http://s/deleted"))->m_deleted);
        EXPECT_TRUE(c.Find(QStringLiteral("http://s/read"))->m_read);
        const CRssFeedItem* u = c.Find(QStringLiteral("http://s/unread"));
        EXPECT_EQ(u->m_description, QStringLiteral("<script>x</script>"));
        EXPECT_EQ(u->m_title, QStringLiteral("Title"));
        // Added at noon on 20 November, it returns as midnight of that day, because the file keeps
        // only the date.
        EXPECT_EQ(u->m_timeAdded, Local(2017, 11, 20));
        EXPECT_EQ(u->m_pubTime, Utc(2017, 11, 21, 14, 5, 0));
        EXPECT_EQ(u->m_symbolsText, symbols ? QStringLiteral("IBM, MSFT") : QString());
    }
}

TEST(RssCache, FilesMissingBrokenAndPartlyRead)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("rss.xml"));
    CRssChannelMap map;
    EXPECT_EQ(RssFeed::ReadCacheFile(path, map, At(0), false), RssFeed::CacheRead::Missing);
    // No channel: the root holds only a line feed.
    ASSERT_TRUE(RssFeed::WriteCacheFile(path, map, At(0)));
    EXPECT_EQ(ExpectFileBytes(path), QByteArray("<rss>\n</rss>"));
    // A well-formed document with another root is an Error, while one that is not well-formed
    // counts as Missing. The cut document contains a complete channel, yet the map stays empty:
    // nothing read before the break is handed over.
    const struct {
        const char* doc;
        RssFeed::CacheRead result;
        size_t channels;
    } cases[] = {
        {"<rss><channel><link>a</link></channel><channel><link>b</link></channel></rss>", RssFeed::CacheRead::Read, 2},
        {"<rss><channel><title>1</title><link>a</link></channel><channel><title>2</title><link>a</link></channel></"
         "rss>",
         RssFeed::CacheRead::Read, 1},
        {"<other/>", RssFeed::CacheRead::Error, 0},
        {"<rss><channel><link>a</link></channel>", RssFeed::CacheRead::Missing, 0}, // not well-formed
        {"not xml", RssFeed::CacheRead::Missing, 0},
    };
    for (const auto& c : cases) {
        CRssChannelMap m;
        EXPECT_EQ(RssFeed::ReadCache(QByteArray(c.doc), m, At(0), false), c.result) << c.doc;
        EXPECT_EQ(m.size(), c.channels) << c.doc;
    }
    CRssChannelMap m;
    RssFeed::ReadCache("<rss><channel><title>1</title><link>a</link></channel><channel><title>2</title><link>a</link>"
                       "</channel></rss>",
                       m, At(0), false);
    EXPECT_EQ(m.begin()->second->m_name, QStringLiteral("2")); // the later channel of a URL wins
    m.clear();
    RssFeed::ReadCache("<rss><channel><link>a</link></channel><channel><link>b</link></channel></rss>", m, At(0), true);
    EXPECT_EQ(m.size(), 1u); // the news feed reads its first channel only
}

// Cache files that cannot be read start the reader empty, at once, with a line in the log: nested
// too deep (the file that crashed every start), not well-formed, a pipe (which would hold the
// start for ever), a folder, too large.
TEST(RssCache, FilesThatDoNotReadAreLogged)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("rss.xml"));
    QStringList log;
    const ScopedLogSink logHook([&](const QString& line) { log.append(line); });
    // The file closes when the lambda returns, so the bytes are on disk before the reader opens
    // the path. A short write makes it return false and stops the test.
    const auto write = [&](const QByteArray& bytes) {
        QFile f(path);
        return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
    };
    const struct {
        const char* name;
        // The cases share one path, so each is a function that is run only when its turn comes.
        std::function<bool()> make;
        const char* why;
    } cases[] = {
        {"deep",
         [&] {
             return write("<rss><channel><title>" + QByteArray("<b>").repeated(100000) + "x" +
                          QByteArray("</b>").repeated(100000) + "</title><link>a</link></channel></rss>");
         },
         "nested deeper than 64"},
        {"cut", [&] { return write("<rss><channel><link>a</link>"); }, "line 1: "},
        {"pipe", [&] { return MakeFileKind(path, FileKind::Pipe, 0); }, "is not a regular file"},
        {"folder", [&] { return MakeFileKind(path, FileKind::Folder, 0); }, "is not a regular file"},
        {"large", [&] { return MakeFileKind(path, FileKind::Large, RssFeed::MaxDocumentBytes + 1); },
         "is larger than 8 MB"},
    };
    for (const auto& c : cases) {
        // One call removes a file or pipe, the other an empty folder. Whichever does not fit what
        // the last case left simply fails, and its result is ignored.
        QFile::remove(path);
        QDir().rmdir(path);
        ASSERT_TRUE(c.make()) << c.name;
        // Emptied for each case, so that the single line expected below belongs to this read.
        log.clear();
        CRssChannelMap map;
        EXPECT_EQ(RssFeed::ReadCacheFile(path, map, At(0), false), RssFeed::CacheRead::Missing) << c.name;
        EXPECT_TRUE(map.empty()) << c.name;
        ASSERT_EQ(log.size(), 1) << c.name;
        EXPECT_TRUE(log[0].startsWith(QStringLiteral("Not read: ") + path) && log[0].contains(QLatin1String(c.why)))
            << c.name << ": " << log[0].toStdString();
    }
}

TEST(RssMerge, NewItemsOnlyAndDeletedStayDeleted)
{
    CRssChannel stored(QStringLiteral("Mine"), QString(), QStringLiteral("u"), QString(), QString());
    auto put = [](CRssChannel& c, const char* link, bool read, bool deleted) {
        c.Put(std::make_unique<CRssFeedItem>(QStringLiteral("t"), QString(), QString::fromLatin1(link), QString(),
                                             QString(), 0, QString(), 0, read, deleted));
    };
    put(stored, "a", true, false);
    put(stored, "gone", true, true);
    // Both stored items are read, so the count starts from zero and the 2 expected below comes
    // from the merge alone.
    stored.SetUnreadCount(0);
    // The download differs in name and description, and it has "a" unread and "gone" not deleted.
    // None of this may overwrite what the user has in the stored channel.
    CRssChannel down(QStringLiteral("Theirs"), QStringLiteral("x"), QStringLiteral("u"), QString(), QString());
    put(down, "a", false, false);
    put(down, "gone", false, false);
    put(down, "new1", false, false);
    put(down, "new2", false, false);
    const auto added = RssFeed::Merge(stored, down);
    ASSERT_EQ(added.size(), 2u);
    // An added item has to point at the stored channel; a pointer to the download would dangle
    // once the download is discarded.
    EXPECT_EQ(added[0]->m_channel, &stored);
    EXPECT_EQ(stored.GetUnreadCount(), 2);
    EXPECT_TRUE(stored.Find(QStringLiteral("gone"))->m_deleted);
    EXPECT_TRUE(stored.Find(QStringLiteral("a"))->m_read);
    EXPECT_EQ(stored.m_name, QStringLiteral("Mine"));
    // A second merge of the same answer adds nothing.
    EXPECT_TRUE(RssFeed::Merge(stored, down).empty());
    EXPECT_EQ(stored.GetUnreadCount(), 2);
    // Three decrements from 2 give -1.
    stored.DecrementUnread();
    stored.DecrementUnread();
    stored.DecrementUnread();
    EXPECT_EQ(stored.GetUnreadCount(), -1); // not held at zero
}
