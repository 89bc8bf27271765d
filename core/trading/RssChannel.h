#pragma once
// CRssChannel and CRssFeedItem: one followed feed and one of its stories. A channel owns its
// items, keyed by the item's link; a deleted item stays as a marker so that the next download
// does not bring it back. The RSS reader and the news feed window each keep their channels in a
// map of the data cache, keyed by the address the feed is downloaded from.
#include <QString>
#include <QStringList>
#include <atomic>
#include <map>
#include <memory>

class CRssChannel;

class CRssFeedItem {
public:
    CRssFeedItem() = default;
    CRssFeedItem(QString title, QString description, QString link, QString author, QString pubDate, qint64 pubTime,
                 QString timeZone, qint64 timeAdded, bool read, bool deleted);
    CRssFeedItem(const CRssFeedItem&) = default;
    CRssFeedItem& operator=(const CRssFeedItem&) = default;

    QString m_title;
    QString m_description; // as received: may hold HTML
    QString m_link;
    QString m_pubDate; // the date text as received, or the channel's when it did not read
    QString m_timeZone;
    QString m_author;
    qint64 m_pubTime = 0;   // seconds since 1970 UTC
    qint64 m_timeAdded = 0; // when the item first entered the store
    QStringList m_symbols;  // the news feed window's symbols of an article
    QString m_symbolsText;  // the same joined by ", "
    bool m_deleted = false;
    bool m_read = false;
    CRssChannel* m_channel = nullptr; // not owned
};

class CRssChannel {
public:
    // Items one channel keeps at most: a feed or cache file cannot grow the store without end.
    static constexpr int MaxItems = 2000;
    using ItemMap = std::map<QString, std::unique_ptr<CRssFeedItem>>;

    CRssChannel() = default;
    CRssChannel(QString name, QString description, QString url, QString pubDate, QString lastBuildDate);
    CRssChannel(const CRssChannel&) = delete;
    CRssChannel& operator=(const CRssChannel&) = delete;

    void IncrementUnread() { ++m_unread; }
    // Not held at zero.
    void DecrementUnread() { --m_unread; }
    void SetUnreadCount(int count) { m_unread = count; }
    int GetUnreadCount() const { return m_unread; }

    // Stores the item under its link, replacing (and deleting) one stored there, and points it at
    // this channel; null when the channel is full and the link is new (the item is dropped).
    CRssFeedItem* Put(std::unique_ptr<CRssFeedItem> item);
    CRssFeedItem* Find(const QString& link) const;
    // Removes and deletes the item stored under the link; false when there is none.
    bool Remove(const QString& link);
    const ItemMap& Items() const { return m_items; }

    QString m_name;
    QString m_description;
    QString m_url; // the key in the store; empty for "All Channels"
    QString m_pubDate;
    QString m_lastBuildDate;

private:
    std::atomic<int> m_unread{0};
    ItemMap m_items;
};

// The channels of one reader, keyed by URL ("All Channels" under its name); the map owns them.
using CRssChannelMap = std::map<QString, std::unique_ptr<CRssChannel>>;
