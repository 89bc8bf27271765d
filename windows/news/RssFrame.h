#pragma once
// CRssFeedFrame: the RSS reader window. The channel tree on the left, the item list at the top
// right and the preview under it. It owns what the panes share (fonts, preview colours, cache
// limit, refresh interval), refreshes every channel on its timer, merges the downloads into the
// cache's channel map, and keeps "rss.xml" and its "RSS-n" section.
#include <QColor>
#include <QFont>
#include <QString>
#include <QTimer>
#include <array>
#include <functional>
#include <memory>

#include "windows/news/RssSavedFrame.h"
#include "core/trading/FeedFetcher.h"
#include "core/trading/RssChannel.h"

class CHtmlPreview;
class CRssFeedListView;
class CRssFeedTreeView;
class CSplitterWnd;

class CRssFeedFrame : public CRssSavedFrame {
public:
    static constexpr int WindowType = 152;
    using Downloaded = std::function<void(std::unique_ptr<CRssChannel> channel)>;

    CRssFeedFrame();
    ~CRssFeedFrame() override;

    // The cache's channels ("All Channels" among them once the cache file was read).
    static CRssChannelMap& Channels();
    static QString CacheFile();
    // The refresh interval of an index ("Refresh"): 1 minute for any index not 1 to 4.
    static int RefreshMs(int index);

    CRssFeedTreeView* Tree() const { return m_tree; }
    CRssFeedListView* List() const { return m_list; }
    CHtmlPreview* Preview() const { return m_preview; }

    // Starts the download of the address; done hears the channel read (its URL the address) or
    // null, on the user-interface thread, unless the window goes first. False when the address
    // is refused (not http or https) or the channel is being downloaded.
    bool DownloadFeed(const QString& url, Downloaded done);
    void RefreshAllFeeds();
    // Merges a background download into the stored channel of its URL.
    void MergeDownload(std::unique_ptr<CRssChannel> downloaded);
    void LoadRssCache();
    void SaveRssCache();
    void ManageFeeds();
    void ShowSettings();
    void LoadSettings();
    void SaveSettings(bool defaultsCopy) override;
    void StartRefreshTimer();
    RssFeed::CReadOptions ReadOptions() const;
    void ApplyUnreadStyle();

    QFont m_channelFont, m_unreadChannelFont, m_itemFont, m_unreadItemFont;
    QFont m_defaultFont;
    int m_unreadStyle = 0; // 0 bold, otherwise italic
    int m_refreshIndex = 2;
    int m_cacheLimit = 5;
    COLORREF m_previewBack = 0;
    COLORREF m_previewText = 0;

    // ---- CBaseFrame
    void InitFrame() override;
    bool PreTranslateMessage(MSG* pMsg) override;

protected:
    int OnCreate() override;
    QString SectionKind() const override { return QStringLiteral("RSS"); }

private:
    void MapCommands();
    void ShowWindowMenu(QPoint screen);

    CSplitterWnd* m_outer = nullptr;
    CSplitterWnd* m_inner = nullptr;
    CRssFeedTreeView* m_tree = nullptr;
    CRssFeedListView* m_list = nullptr;
    CHtmlPreview* m_preview = nullptr;
    std::array<int, 6> m_paneSizes{-1, -1, -1, -1, -1, -1};
};
