/*
 * Turns RSS documents into channels, and channels back into a cache document. Each document passes
 * a size and an attribute check before a pull parser walks it: ReadDocument finds the channels,
 * and ReadChannel gathers raw items and builds the channel once its end is reached. A download
 * yields its first channel, while a cache's channels are filed in a map by their URL. Reading and
 * writing take the same options, so a cache written with symbols must be read with symbols to get
 * them back. Merge adds to a stored channel the downloaded items whose links it lacks.
 */
#include "core/trading/RssFeed.h"

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QTime>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <algorithm>
#include <optional>

#include "platform/RefusalLog.h"
#include "platform/RegularFile.h"
#include "platform/XmlBounds.h"

namespace RssFeed {
namespace {
constexpr qint64 SecondsPerDay = 86400;
constexpr qsizetype FieldWidth = 63; // a date's weekday, month and zone fields

// A scanner of the C library's "%[^c]", "%d", "%s" and literal directives, each field at most
// FieldWidth characters and each number clamped.
struct CDateScan {
    QStringView s;
    // The next character to read. A directive that fails does not put it back, so another format
    // has to be tried with a new scanner.
    qsizetype i = 0;

    static bool Space(QChar c) { return c == u' ' || (c >= u'\t' && c <= u'\r'); }
    void Ws()
    {
        while (i < s.size() && Space(s[i]))
            ++i;
    }
    bool Lit(char16_t c)
    {
        if (i < s.size() && s[i] == c) return ++i, true;
        return false;
    }
    // Stops in front of the stop character and leaves it for the next directive. An empty field
    // fails, and a field longer than FieldWidth is cut, so that a Lit of the stop character after
    // it fails.
    bool Until(char16_t stop, QString& out)
    {
        const qsizetype start = i;
        while (i < s.size() && s[i] != stop && i - start < FieldWidth)
            ++i;
        if (i == start) return false;
        out = s.mid(start, i - start).toString();
        return true;
    }
    bool Num(int& v)
    {
        Ws();
        bool negative = false;
        if (i < s.size() && (s[i] == u'-' || s[i] == u'+')) negative = s[i++] == u'-';
        const qsizetype start = i;
        qint64 n = 0;
        while (i < s.size() && s[i] >= u'0' && s[i] <= u'9') {
            // Clamped at each digit: from 1000000000 one more step gives at most 10000000009,
            // which qint64 holds, and the clamped result fits an int with either sign.
            n = std::min<qint64>(n * 10 + (s[i].unicode() - u'0'), 1000000000);
            ++i;
        }
        if (i == start) return false;
        v = int(negative ? -n : n);
        return true;
    }
    bool Word(QString& out)
    {
        Ws();
        const qsizetype start = i;
        while (i < s.size() && !Space(s[i]) && i - start < FieldWidth)
            ++i;
        if (i == start) return false;
        out = s.mid(start, i - start).toString();
        return true;
    }
};

// Seconds east of UTC of a zone field; none for a name we do not know.
std::optional<int> ZoneOffset(const QString& zone)
{
    QStringView z(zone);
    int sign = 1;
    if (!z.isEmpty() && (z[0] == u'+' || z[0] == u'-')) {
        sign = z[0] == u'-' ? -1 : 1;
        z = z.mid(1);
    }
    if (z.size() == 4 && std::all_of(z.begin(), z.end(), [](QChar c) { return c >= u'0' && c <= u'9'; })) {
        // Hours and minutes are read apart: "-0530" gives -(5 * 3600 + 30 * 60) = -19800. Without
        // a sign the digits count as east of UTC.
        const int hours = z.left(2).toInt(), minutes = z.mid(2).toInt();
        if (hours > 23 || minutes > 59) return std::nullopt;
        return sign * (hours * 3600 + minutes * 60);
    }
    static const struct {
        const char16_t* name;
        int hours;
    } names[] = {{u"GMT", 0},  {u"UT", 0},   {u"UTC", 0},  {u"Z", 0},    {u"EST", -5}, {u"EDT", -4},
                 {u"CST", -6}, {u"CDT", -5}, {u"MST", -7}, {u"MDT", -6}, {u"PST", -8}, {u"PDT", -7}};
    // The whole field is compared, sign included and case kept, so neither "+GMT" nor "gmt" is
    // found.
    for (const auto& n : names)
        if (zone == QStringView(n.name)) return n.hours * 3600;
    return std::nullopt;
}

// Drops what XML 1.0 cannot hold, so that a written cache file always reads back.
QString XmlText(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // A proper pair is one character above 0xFFFF and is kept whole. A surrogate without its
        // partner falls through to the next test and is dropped.
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            out += c;
            out += text[++i];
            continue;
        }
        if (c.isSurrogate() || c == QChar(0xFFFE) || c == QChar(0xFFFF)) continue;
        if (c < u' ' && c != u'\t' && c != u'\n' && c != u'\r') continue;
        out += c;
    }
    return out;
}

// An element with a namespace does not match, so a prefixed title from a feed extension is not
// taken for the item's own title.
bool Plain(const QXmlStreamReader& r, QStringView name)
{
    return r.namespaceUri().isEmpty() && r.name() == name;
}

bool Provider(const QXmlStreamReader& r, QStringView name)
{
    return r.namespaceUri() == ProviderNamespace() && r.name() == name;
}

// An item's texts as the document gave them, held until the whole channel is read: the channel
// dates that an item may fall back on can stand after the items.
struct CRawItem {
    QString title, description, author, link, pubDate, datePosted;
    // Set by the element being there, even an empty one; datePosted is used only when there was no
    // pubDate element.
    bool hasPubDate = false;
    QString read, deleted, timeAdded;
    bool hasTimeAdded = false;
    QStringList symbols;
};

// Whether an element opening at the depth (the root's is 1) is within MaxNesting; past it the
// document is refused with an error.
bool WithinNesting(QXmlStreamReader& r, int depth)
{
    if (depth <= MaxNesting) return true;
    r.raiseError(QStringLiteral("elements nested deeper than %1").arg(MaxNesting));
    return false;
}

// Reads on to the end of the element the reader stands on, at the depth, without recursion: the
// text of the element and of every element inside it when text is given.
void ReadToEnd(QXmlStreamReader& r, int depth, QString* text)
{
    // Elements open below the one the reader stands on. An end element met while this is 0 is that
    // element's own, and the reading stops there.
    int open = 0;
    while (!r.atEnd()) {
        switch (r.readNext()) {
        // CDATA sections arrive as Characters too, so HTML wrapped in one is kept as text with its
        // tags.
        case QXmlStreamReader::Characters:
        case QXmlStreamReader::EntityReference:
            if (text) *text += r.text();
            break;
        case QXmlStreamReader::StartElement:
            // Counted before the test: the first child of an element at depth 3 is tested as depth
            // 4.
            if (!WithinNesting(r, depth + ++open)) return;
            break;
        case QXmlStreamReader::EndElement:
            if (open-- == 0) return;
            break;
        case QXmlStreamReader::Invalid: return;
        default: break;
        }
    }
}

// Text of child elements is joined in document order without their tags; readElementText would by
// default raise an error at the first child.
QString Text(QXmlStreamReader& r, int depth)
{
    QString text;
    ReadToEnd(r, depth, &text);
    return text;
}

// Leaves the reader on the element's end, which readNextStartElement needs to go on to the next
// sibling. The nesting limit holds in skipped parts as well.
void Skip(QXmlStreamReader& r, int depth)
{
    ReadToEnd(r, depth, nullptr);
}

// An item's fields lie at depth 4 (rss, channel, item, field), its symbols at 5.
constexpr int FieldDepth = 4;

void ReadItem(QXmlStreamReader& r, const CReadOptions& o, CRawItem& item)
{
    // Taken before reading on, since the reader offers attributes only while it stands on the
    // start element.
    const QXmlStreamAttributes a = r.attributes();
    item.read = a.value(QLatin1StringView("read")).toString();
    item.deleted = a.value(QLatin1StringView("deleted")).toString();
    item.hasTimeAdded = a.hasAttribute(QLatin1StringView("timeAdded"));
    item.timeAdded = a.value(QLatin1StringView("timeAdded")).toString();
    bool title = false, description = false, author = false, link = false, datePosted = false, symbols = false;
    // The first element of a name counts. A repeat must still be read to its end, or the loop
    // below would go on among its children.
    auto once = [&](bool& seen, QString& into) {
        if (seen) return Skip(r, FieldDepth);
        seen = true;
        into = Text(r, FieldDepth);
    };
    while (r.readNextStartElement()) {
        if (Plain(r, u"title"))
            once(title, item.title);
        else if (Plain(r, u"description"))
            once(description, item.description);
        else if (Plain(r, u"author"))
            once(author, item.author);
        else if (Plain(r, u"link"))
            once(link, item.link);
        else if (Plain(r, u"pubDate"))
            once(item.hasPubDate, item.pubDate);
        else if (Plain(r, u"datePosted"))
            once(datePosted, item.datePosted);
        else if (o.symbols && !symbols && Provider(r, u"symbols")) {
            symbols = true;
            while (r.readNextStartElement()) {
                // Symbols past the hundredth are consumed but not kept, so that the inner loop
                // still ends at the end of the symbols element.
                if (Provider(r, u"symbol") && item.symbols.size() < 100)
                    item.symbols.append(Text(r, FieldDepth + 1));
                else
                    Skip(r, FieldDepth + 1);
            }
        } else
            Skip(r, FieldDepth);
    }
}

// The reader stands on a "channel" start element; it ends on its end element.
std::unique_ptr<CRssChannel> ReadChannel(QXmlStreamReader& r, const QString* url, const CReadOptions& o)
{
    QString texts[5]; // title, description, pubDate, lastBuildDate, link
    bool seen[5] = {};
    static const char16_t* const names[5] = {u"title", u"description", u"pubDate", u"lastBuildDate", u"link"};
    std::vector<CRawItem> raw;
    while (r.readNextStartElement()) {
        if (Plain(r, u"item")) {
            raw.emplace_back();
            ReadItem(r, o, raw.back());
            continue;
        }
        int k = 0;
        while (k < 5 && !Plain(r, names[k]))
            ++k;
        // k is 5 for an element that is not kept, and testing it first keeps seen from being read
        // past its end.
        if (k < 5 && !seen[k]) {
            seen[k] = true;
            texts[k] = Text(r, FieldDepth - 1);
        } else
            Skip(r, FieldDepth - 1);
    }
    // The loop above ends at an XML error just as it does at the channel's end, so a channel cut
    // short is told apart here and dropped whole.
    if (r.hasError()) return nullptr;
    // A download's channel takes the address passed in. With a null url the channel's own link is
    // used, which is where WriteCache puts the address.
    auto channel = std::make_unique<CRssChannel>(texts[0], texts[1], url ? *url : texts[4], texts[2], texts[3]);
    for (CRawItem& in : raw) {
        qint64 added = o.now;
        // An item with no timeAdded, or with one that does not read, counts as added now.
        if (in.hasTimeAdded && !ParseTimeAdded(in.timeAdded, added)) added = o.now;
        // Whole days, cut toward zero: with a limit of 3, an age of 3 days and 23 hours passes and
        // one of 4 days does not.
        if ((o.now - added) / SecondsPerDay > o.cacheLimitDays) continue;
        QString date = in.hasPubDate ? in.pubDate : in.datePosted;
        qint64 time = 0;
        QString zone;
        if (!ParseRssDate(date, time, zone, o.symbols ? OtherZone::LeadingHours : OtherZone::Local)) {
            // Only the date text falls back on the channel's. The time stays at UnreadTime, so the
            // item can still be told from one whose date was read.
            if (!channel->m_pubDate.isEmpty())
                date = channel->m_pubDate;
            else if (!channel->m_lastBuildDate.isEmpty())
                date = channel->m_lastBuildDate;
        }
        // Only the exact text "true" counts, so an item without the attribute, as in an ordinary
        // download, starts unread.
        const bool read = in.read == u"true";
        // The news feed's articles keep no zone text.
        auto item = std::make_unique<CRssFeedItem>(in.title, in.description, in.link, in.author, date, time,
                                                   o.symbols ? QString() : zone, added, read, in.deleted == u"true");
        item->m_symbols = in.symbols;
        item->m_symbolsText = in.symbols.join(QStringLiteral(", "));
        // A later item of the same link takes the earlier one's place and its unread count.
        if (const CRssFeedItem* old = channel->Find(in.link); old && !old->m_read) channel->DecrementUnread();
        // Put gives null when the channel is full, and an item that was not stored must not be
        // counted.
        if (channel->Put(std::move(item)) && !read) channel->IncrementUnread();
    }
    return channel;
}

// Moves to the root element; false at a document type declaration or when there is none.
bool ToRoot(QXmlStreamReader& r)
{
    while (!r.atEnd()) {
        switch (r.readNext()) {
        case QXmlStreamReader::StartElement: return true;
        // Entities are defined in this declaration, so no entity of the document's own making is
        // in force for the elements read later.
        case QXmlStreamReader::DTD: return false;
        default: break;
        }
    }
    return false;
}

// Reads every channel under the root "rss" (the first only with firstOnly), then the rest of
// the document so that it is well-formed. wellFormed says whether the XML itself read.
std::vector<std::unique_ptr<CRssChannel>> ReadDocument(QXmlStreamReader& r, const QString* url, const CReadOptions& o,
                                                       bool firstOnly, bool& rssRoot, bool& wellFormed,
                                                       int* leftOut = nullptr)
{
    std::vector<std::unique_ptr<CRssChannel>> channels;
    // wellFormed is set again only at the very end, so each early return reports a document that
    // did not read.
    rssRoot = wellFormed = false;
    if (!ToRoot(r)) return channels;
    rssRoot = Plain(r, u"rss");
    if (!rssRoot) {
        // A foreign root is read to its end too. That tells broken XML from sound XML that is not
        // RSS: ReadCache answers Missing for the first and Error for the second.
        Skip(r, 1);
    } else {
        while (r.readNextStartElement()) {
            if (Plain(r, u"channel") && !(firstOnly && !channels.empty())) {
                if (channels.size() >= size_t(MaxChannels)) {
                    // The caller has to learn of the loss, since writing the cache again would
                    // drop these channels from the file.
                    if (leftOut) ++*leftOut;
                    Skip(r, 2);
                    continue;
                }
                auto channel = ReadChannel(r, url, o);
                if (!channel) return {};
                channels.push_back(std::move(channel));
            } else
                Skip(r, 2);
        }
    }
    // Comments may follow the root, but a second root or stray text is an error that shows only by
    // reading on.
    while (!r.atEnd() && !r.hasError())
        if (r.readNext() == QXmlStreamReader::DTD) return {};
    wellFormed = !r.hasError();
    if (!wellFormed) channels.clear();
    return channels;
}

// Why a document did not read, for the log.
QString NotReadWhy(const QXmlStreamReader& r, bool rss)
{
    if (r.hasError()) return QStringLiteral("line %1: %2").arg(r.lineNumber()).arg(r.errorString());
    // A document turned away at its type declaration carries no parser error and is reported as
    // not RSS.
    return rss ? QStringLiteral("no channel that reads") : QStringLiteral("not an RSS 2.0 document");
}

std::unique_ptr<CRssChannel> ReadFeedFrom(QXmlStreamReader& r, const QString* url, const CReadOptions& o, QString* why)
{
    bool rss = false, wellFormed = false;
    auto channels = ReadDocument(r, url, o, true, rss, wellFormed);
    if (!rss || !wellFormed || channels.empty()) {
        if (why) *why = NotReadWhy(r, rss && wellFormed);
        return nullptr;
    }
    return std::move(channels.front());
}

QString TooLargeWhy()
{
    return QStringLiteral("larger than %1 MB").arg(MaxDocumentBytes / (1024 * 1024));
}

// A document (bytes or text) up to MaxDocumentBytes read as a feed.
template <class Document>
std::unique_ptr<CRssChannel> ReadBoundedFeed(const Document& document, const QString* url, const CReadOptions& options,
                                             QString* why)
{
    // The limit counts bytes for a QByteArray but UTF-16 units for a QString, so text at the limit
    // takes twice the memory. Both checks come before the parser is built, and a refused document
    // is not parsed at all.
    if (document.size() > MaxDocumentBytes) {
        if (why) *why = TooLargeWhy();
        return nullptr;
    }
    if (!XmlBounds::AttributesWithin(document)) {
        if (why) *why = XmlBounds::TooManyAttributesWhy();
        return nullptr;
    }
    QXmlStreamReader r(document);
    return ReadFeedFrom(r, url, options, why);
}
} // namespace

QString AllChannels()
{
    return QStringLiteral("All Channels");
}

QString ProviderNamespace()
{
    return QStringLiteral("https://seekingalpha.com/api/1.0");
}

QString ContentNamespace()
{
    return QStringLiteral("http://purl.org/rss/1.0/modules/content/");
}

// The time given to an item whose date does not read: local midnight, so 18000 rather than 0 where
// the zone was five hours behind UTC. It keeps its first value even if the system's zone changes
// during the run.
qint64 UnreadTime()
{
    // Worked out once: each local-time conversion asks the system for its zone (files read), and
    // every date read starts from this value.
    static const qint64 unread = QDateTime(QDate(1970, 1, 1), QTime(0, 0), Qt::LocalTime).toSecsSinceEpoch();
    return unread;
}

// Reads "Tue, 05 Mar 2024 14:30:00 -0500", or the same without the weekday, which is not checked
// against the date. time is UnreadTime from the start and changes only once the whole date is
// accepted, so callers may use it after a false return.
bool ParseRssDate(QStringView text, qint64& time, QString& zone, OtherZone other)
{
    time = UnreadTime();
    zone.clear();
    if (text.isEmpty()) return false;
    QString weekday, month;
    int day = 0, year = 0, hour = 0, minute = 0, second = 0;
    auto rest = [&](CDateScan& s) {
        // Until does not skip white space as Num and Word do, and would fail on the blank before
        // the month, hence the Ws. Seconds and zone are required; text after the zone is ignored.
        return s.Num(day) && (s.Ws(), s.Until(u' ', month)) && s.Num(year) && s.Num(hour) && s.Lit(u':') &&
               s.Num(minute) && s.Lit(u':') && s.Num(second) && s.Word(zone);
    };
    CDateScan a{text};
    bool read = a.Until(u',', weekday) && a.Lit(u',') && (a.Ws(), rest(a));
    if (!read) {
        zone.clear();
        // Starts again at the first character, because the first try has moved on in search of a
        // comma.
        CDateScan b{text};
        read = rest(b);
    }
    if (!read) {
        zone.clear();
        return false;
    }
    // The lower bound also turns away two-digit years: 24 is not taken as 2024. Second 60 is
    // refused because QTime cannot hold it.
    if (year < 2000 || year > 9999 || day < 1 || day > 31 || hour < 0 || hour > 23 || minute < 0 || minute > 59 ||
        second < 0 || second > 59)
        return false;
    static const char16_t* const months[] = {u"Jan", u"Feb", u"Mar", u"Apr", u"May", u"Jun",
                                             u"Jul", u"Aug", u"Sep", u"Oct", u"Nov", u"Dec"};
    int m = 0;
    // A prefix is enough, so "March" reads as Mar, but case counts and "MAR" does not read.
    while (m < 12 && !month.startsWith(QStringView(months[m])))
        ++m;
    if (m == 12) return false;
    const QDate date(year, m + 1, day);
    // Catches days that the range test lets through, such as 30 February.
    if (!date.isValid()) return false;
    const QTime clock(hour, minute, second);
    std::optional<int> offset = ZoneOffset(zone);
    // "+530" is not a four-digit zone, so it gets here and gives 530 / 100 = 5 hours, its minutes
    // dropped. An unknown name holds no number and counts as UTC. With OtherZone::Local the offset
    // stays empty and the clock is read as local time.
    if (!offset && other == OtherZone::LeadingHours) {
        CDateScan z{zone};
        int number = 0;
        if (!z.Num(number)) number = 0;
        offset = std::clamp(number / 100, -99, 99) * 3600; // no zone field has more than two digits of hours
    }
    // The clock is taken as UTC and the seconds east are subtracted: 14:30 at -0500 becomes 14:30
    // + 5 hours = 19:30 UTC.
    if (offset)
        time = QDateTime(date, clock, Qt::UTC).toSecsSinceEpoch() - *offset;
    else
        time = QDateTime(date, clock, Qt::LocalTime).toSecsSinceEpoch();
    return true;
}

std::optional<int> ZoneSeconds(const QString& zone)
{
    return ZoneOffset(zone);
}

// Reads a day as FormatTimeAdded writes it, month first: "03/05/2024" is local midnight of 5
// March. time is written only on success, and text after the year is ignored.
bool ParseTimeAdded(QStringView text, qint64& time)
{
    CDateScan s{text};
    int month = 0, day = 0, year = 0;
    if (!(s.Num(month) && s.Lit(u'/') && s.Num(day) && s.Lit(u'/') && s.Num(year))) return false;
    if (year < 1900 || year > 9999) return false;
    const QDate date(year, month, day);
    if (!date.isValid()) return false;
    time = QDateTime(date, QTime(0, 0), Qt::LocalTime).toSecsSinceEpoch();
    return true;
}

// Keeps the local day and drops the time of day, so an item read back from the cache was added at
// midnight and may seem up to a day older than before.
QString FormatTimeAdded(qint64 time)
{
    return QDateTime::fromSecsSinceEpoch(time, Qt::LocalTime).date().toString(QStringLiteral("MM/dd/yyyy"));
}

// Compares calendar days in local time, not a span of 24 hours: two times a minute apart on either
// side of midnight are different days.
bool IsSameDay(qint64 a, qint64 b)
{
    return QDateTime::fromSecsSinceEpoch(a, Qt::LocalTime).date() ==
           QDateTime::fromSecsSinceEpoch(b, Qt::LocalTime).date();
}

std::unique_ptr<CRssChannel> ReadFeed(const QByteArray& document, const QString* url, const CReadOptions& options,
                                      QString* why)
{
    return ReadBoundedFeed(document, url, options, why);
}

// For text already decoded: the parser then ignores an encoding named in the XML declaration,
// whereas for bytes it works the encoding out itself.
std::unique_ptr<CRssChannel> ReadFeed(const QString& document, const QString* url, const CReadOptions& options,
                                      QString* why)
{
    return ReadBoundedFeed(document, url, options, why);
}

namespace {
// Nothing is put into the map until the whole document has read, so a Missing result leaves it as
// it was.
CacheRead ReadCacheWhy(const QByteArray& document, CRssChannelMap& into, const CReadOptions& options, bool firstOnly,
                       QString& why, int* leftOut = nullptr)
{
    if (document.size() > MaxDocumentBytes) {
        why = TooLargeWhy();
        return CacheRead::Missing;
    }
    if (!XmlBounds::AttributesWithin(document)) {
        why = XmlBounds::TooManyAttributesWhy();
        return CacheRead::Missing;
    }
    QXmlStreamReader r(document);
    bool rss = false, wellFormed = false;
    // A channel that does not read ends the document's reading: what came before is kept.
    std::vector<std::unique_ptr<CRssChannel>> channels =
        ReadDocument(r, nullptr, options, firstOnly, rss, wellFormed, leftOut);
    if (!wellFormed) {
        why = NotReadWhy(r, rss);
        return CacheRead::Missing;
    }
    for (auto& channel : channels) {
        // Copied before the channel is moved away. A channel already under this key is deleted
        // with its items, so pointers to them must not be kept across a read. Of two channels with
        // the same link the later one stays.
        QString key = channel->m_url;
        into[key] = std::move(channel);
    }
    return rss ? CacheRead::Read : CacheRead::Error;
}
} // namespace

// Drops the reason and the number of channels left out; ReadCacheFile is the one that logs them.
CacheRead ReadCache(const QByteArray& document, CRssChannelMap& into, const CReadOptions& options, bool firstOnly)
{
    QString why;
    return ReadCacheWhy(document, into, options, firstOnly, why);
}

CacheRead ReadCacheFile(const QString& path, CRssChannelMap& into, const CReadOptions& options, bool firstOnly)
{
    QByteArray bytes;
    if (!RegularFile::ReadAllLogged(path, bytes, MaxDocumentBytes)) return CacheRead::Missing;
    QString why;
    int leftOut = 0;
    const CacheRead read = ReadCacheWhy(bytes, into, options, firstOnly, why, &leftOut);
    if (read == CacheRead::Missing) RefusalLog::Write(QStringLiteral("Not read: %1: %2").arg(path, why));
    if (leftOut > 0 && read != CacheRead::Missing)
        RefusalLog::Write(QStringLiteral("Not read: %1: %2 channels past the first %3").arg(path).arg(leftOut).arg(MaxChannels));
    // What was not read is the trader's still: the file is not written over in this run.
    if (read != CacheRead::Read || leftOut > 0) RegularFile::MarkRefused(path);
    return read;
}

QByteArray WriteCache(const CRssChannelMap& channels, const CReadOptions& o)
{
    QByteArray out;
    QXmlStreamWriter w(&out);
    w.writeStartElement(QStringLiteral("rss"));
    if (o.symbols) {
        // The prefix is declared as an ordinary attribute and spelled out in the element names
        // below. On reading, the parser resolves it to the namespace that Provider compares.
        w.writeAttribute(QStringLiteral("xmlns:sa"), ProviderNamespace());
        w.writeAttribute(QStringLiteral("xmlns:content"), ContentNamespace());
        w.writeAttribute(QStringLiteral("version"), QStringLiteral("2.0"));
    }
    // Line breaks and tabs are written by hand between elements, where the reader passes over
    // them.
    auto element = [&](const QString& indent, const QString& name, const QString& text) {
        w.writeCharacters(indent);
        w.writeTextElement(name, XmlText(text));
    };
    const QString t2 = QStringLiteral("\n\t\t"), t3 = QStringLiteral("\n\t\t\t");
    for (const auto& [key, channel] : channels) {
        // This channel is filed under its name and has no address, while the cache reader files by
        // address, so it would not come back in its place.
        if (channel->m_name == AllChannels()) continue;
        w.writeCharacters(QStringLiteral("\n\t"));
        w.writeStartElement(QStringLiteral("channel"));
        element(t2, QStringLiteral("title"), channel->m_name);
        element(t2, QStringLiteral("link"), channel->m_url);
        element(t2, QStringLiteral("description"), channel->m_description);
        for (const auto& [link, item] : channel->Items()) {
            // The same age rule as in ReadChannel. Deleted items are written too, and once such a
            // marker is too old, a feed that still carries the link can bring the story back after
            // a reload.
            if ((o.now - item->m_timeAdded) / SecondsPerDay > o.cacheLimitDays) continue;
            w.writeCharacters(t2);
            w.writeStartElement(QStringLiteral("item"));
            w.writeAttribute(QStringLiteral("timeAdded"), FormatTimeAdded(item->m_timeAdded));
            w.writeAttribute(QStringLiteral("read"), item->m_read ? QStringLiteral("true") : QStringLiteral("false"));
            w.writeAttribute(QStringLiteral("deleted"),
                             item->m_deleted ? QStringLiteral("true") : QStringLiteral("false"));
            element(t3, QStringLiteral("title"), item->m_title);
            element(t3, QStringLiteral("description"), item->m_description);
            element(t3, QStringLiteral("link"), item->m_link);
            if (o.symbols) element(t3, QStringLiteral("author"), item->m_author);
            // The time is not written; the next read works it out again from this text.
            element(t3, QStringLiteral("pubDate"), item->m_pubDate);
            if (o.symbols) {
                w.writeCharacters(t3);
                w.writeStartElement(QStringLiteral("sa:symbols"));
                for (const QString& symbol : item->m_symbols)
                    element(QStringLiteral("\n\t\t\t\t"), QStringLiteral("sa:symbol"), symbol);
                w.writeEndElement();
            }
            w.writeEndElement();
        }
        w.writeEndElement();
    }
    w.writeCharacters(QStringLiteral("\n"));
    w.writeEndElement();
    return out;
}

bool WriteCacheFile(const QString& path, const CRssChannelMap& channels, const CReadOptions& options)
{
    return RegularFile::WriteAll(path, WriteCache(channels, options));
}

std::vector<CRssFeedItem*> Merge(CRssChannel& stored, const CRssChannel& downloaded)
{
    std::vector<CRssFeedItem*> added;
    for (const auto& [link, item] : downloaded.Items()) {
        // A stored item wins, deleted or not: its read mark stays, and a title changed in the feed
        // is not taken over.
        if (stored.Find(link)) continue;
        // Put points the copy at the stored channel, while the downloaded channel keeps its own
        // item. The returned pointers belong to the stored channel.
        CRssFeedItem* copy = stored.Put(std::make_unique<CRssFeedItem>(*item));
        // Null means the channel is full, and each further new link would be refused as well.
        // Items come in link order, so it is the link and not the age that decides which ones
        // still fit.
        if (!copy) break;
        if (!copy->m_read) stored.IncrementUnread();
        added.push_back(copy);
    }
    return added;
}
} // namespace RssFeed
