#pragma once
// Reading and writing RSS: one reader of RSS dates, the reading of a feed document or a cache
// file into channels, the merge of a download into the stored channel, and the cache files
// ("rss.xml" of the RSS reader, "SeekingAlpha.xml" of the news feed window), written atomically.
// Documents are read with QXmlStreamReader, without recursion; a document type declaration is
// refused, so no entity, internal or external, is ever expanded.
#include <QByteArray>
#include <QString>
#include <QStringView>
#include <optional>
#include <vector>

#include "core/trading/RssChannel.h"

namespace RssFeed {
// The largest document read (a feed download or a cache file).
constexpr qint64 MaxDocumentBytes = 8 * 1024 * 1024;
// The most channels a cache file brings (each is a download at every refresh); those after are
// left out, with a line in the log.
constexpr int MaxChannels = 500;
// The deepest nesting of elements read (the root at 1, an item's title at 4); a document nesting
// deeper does not read.
constexpr int MaxNesting = 64;
// The name of the pseudo-channel that stands for every channel.
QString AllChannels();
// The provider's and the content module's namespaces of the news feed's documents.
QString ProviderNamespace();
QString ContentNamespace();

struct CReadOptions {
    qint64 now = 0;         // seconds since 1970 UTC, taken once per document
    int cacheLimitDays = 5; // items whose time added lies more whole days back are dropped
    bool symbols = false;   // read the provider's "sa:symbols" (the news feed's documents)
};

// 1970-01-01 00:00:00 local time: the time of a date that does not read.
qint64 UnreadTime();

// Reads "Tue, 21 Nov 2017 14:05:00 GMT" or the same without the weekday. The zone is applied:
// a numeric zone in hours and minutes (+0530 is 5 h 30 east), GMT, UT, UTC and Z as zero, the
// North American zone names of RFC 822; another name leaves the time as local time. zone
// receives the last field (also when a later check fails). False, with UnreadTime(), when the
// text does not read.
// other says how a zone field that is neither a numeric zone nor a known name counts: as local
// time (the RSS reader), or as the news feed reads it, by its leading signed number in hundreds
// of hours, the minutes left out (letters read as 0, so such a name is UTC; "+05" is 0).
enum class OtherZone { Local, LeadingHours };
bool ParseRssDate(QStringView text, qint64& time, QString& zone, OtherZone other = OtherZone::Local);

// Seconds east of UTC of a date's zone field as ParseRssDate applies it; none for a name it does
// not know.
std::optional<int> ZoneSeconds(const QString& zone);

// "%d/%d/%d" as month, day and year (year from 1900): local midnight of that date; false when
// the text does not give a valid date.
bool ParseTimeAdded(QStringView text, qint64& time);
QString FormatTimeAdded(qint64 time);

// Whether two instants fall on the same local calendar date.
bool IsSameDay(qint64 a, qint64 b);

// The first "channel" of a document whose root is "rss", its URL the given one (the text of
// its "link" when url is null). Null when the document is not RSS 2.0 or does not read; why then
// says what was wrong, for the log.
std::unique_ptr<CRssChannel> ReadFeed(const QByteArray& document, const QString* url, const CReadOptions& options,
                                      QString* why = nullptr);
// The same for a document already decoded (a charset given by the HTTP answer).
std::unique_ptr<CRssChannel> ReadFeed(const QString& document, const QString* url, const CReadOptions& options,
                                      QString* why = nullptr);

enum class CacheRead { Missing, Read, Error };
// Every channel of a cache file (the first only with firstOnly) into the map under its URL; a
// later channel of one URL replaces an earlier one. Missing: no file or not well-formed. Error:
// no "rss" root or a channel that does not read; the channels read before stay in the map. A file
// that is there but does not read (not well-formed, nested too deep, not a regular file or too
// large) is named in the program's log.
CacheRead ReadCacheFile(const QString& path, CRssChannelMap& into, const CReadOptions& options, bool firstOnly);
CacheRead ReadCache(const QByteArray& document, CRssChannelMap& into, const CReadOptions& options, bool firstOnly);
// The cache file's bytes for the map ("All Channels" and items past the cache limit left out),
// and its atomic write; false when the file could not be written (the old one stays).
QByteArray WriteCache(const CRssChannelMap& channels, const CReadOptions& options);
bool WriteCacheFile(const QString& path, const CRssChannelMap& channels, const CReadOptions& options);

// Copies the downloaded channel's items whose links the stored channel lacks into it (unread
// ones raise its unread count) and returns the copies; stored items, deleted ones included, stay
// as they are, and nothing is added once the stored channel is full.
std::vector<CRssFeedItem*> Merge(CRssChannel& stored, const CRssChannel& downloaded);
} // namespace RssFeed
