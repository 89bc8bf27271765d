/*
 * Moves feed texts into items and channels, and keeps a channel's items in one map ordered by
 * link, on which Put, Find and Remove all work. A pointer they hand out lasts until its link is
 * put again or removed, or the channel is destroyed. None of the three touches the unread count;
 * callers keep it in step.
 */
#include "core/trading/RssChannel.h"

#include <utility>

CRssFeedItem::CRssFeedItem(QString title, QString description, QString link, QString author, QString pubDate,
                           qint64 pubTime, QString timeZone, qint64 timeAdded, bool read, bool deleted)
    : m_title(std::move(title)), m_description(std::move(description)), m_link(std::move(link)),
      m_pubDate(std::move(pubDate)), m_timeZone(std::move(timeZone)), m_author(std::move(author)), m_pubTime(pubTime),
      m_timeAdded(timeAdded), m_deleted(deleted), m_read(read)
{
}

CRssChannel::CRssChannel(QString name, QString description, QString url, QString pubDate, QString lastBuildDate)
    : m_name(std::move(name)), m_description(std::move(description)), m_url(std::move(url)),
      m_pubDate(std::move(pubDate)), m_lastBuildDate(std::move(lastBuildDate))
{
}

CRssFeedItem* CRssChannel::Put(std::unique_ptr<CRssFeedItem> item)
{
    auto it = m_items.find(item->m_link);
    if (it == m_items.end()) {
        if (int(m_items.size()) >= MaxItems) return nullptr;
        // The key is copied from the item now, because the item is moved into the empty slot
        // below.
        it = m_items.emplace(item->m_link, nullptr).first;
    }
    item->m_channel = this;
    it->second = std::move(item);
    return it->second.get();
}

CRssFeedItem* CRssChannel::Find(const QString& link) const
{
    const auto it = m_items.find(link);
    return it == m_items.end() ? nullptr : it->second.get();
}

bool CRssChannel::Remove(const QString& link)
{
    return m_items.erase(link) != 0;
}
