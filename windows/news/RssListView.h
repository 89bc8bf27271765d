#pragma once
// CRssFeedListView: the RSS reader's item pane. One row per item of the channel chosen in the
// channel tree (every channel's for "All Channels"): date, channel, title and the start of the
// description. The focus on a row shows the item in the preview.
#include <QFontMetrics>
#include <QString>

#include "windows/news/RssItemList.h"

class CRssFeedFrame;

class CRssFeedListView : public CRssItemList {
public:
    explicit CRssFeedListView(CRssFeedFrame& frame);

    void AddItem(CRssFeedItem* item);
    void ShowChannel(CRssChannel* channel);
    void ShowAllChannels();
    void OpenInBrowser();
    void ShowPreview(int row);
    void ShowCurrentPreview();
    // The date column's text of an item, now being the time the list is drawn.
    static QString DateText(const CRssFeedItem& item, qint64 now);
    static QString Title(int column);

protected:
    QString ColumnTitle(int column) const override { return Title(column); }
    int DefaultWidth(int column, int listWidth, const QFontMetrics& metrics) const override;
    QString CellText(const CRssFeedItem& item, int column) const override;
    bool Less(int column, const CRssFeedItem& a, const CRssFeedItem& b) const override;
    void OnFocusGained(int row) override { ShowPreview(row); }
    void OnReadChanged() override;
    void OnOpen() override { OpenInBrowser(); }
    void OnContextMenu(QPoint screen) override;

private:
    CRssFeedFrame& m_frame;
};
