#pragma once
// CNewsFeedListView: the news feed window's list: one row per article that the window's symbol
// filter lets through, with its date and time, author, symbols and title.
#include <QFontMetrics>
#include <QString>

#include "windows/news/RssItemList.h"

class CNewsFeedFrame;

class CNewsFeedListView : public CRssItemList {
public:
    explicit CNewsFeedListView(CNewsFeedFrame& frame);

    // Every item of the stored channels that the filter lets through, sorted by the sort column.
    void FillList();
    // A row for the item unless it is deleted or the filter hides it.
    void AddItem(CRssFeedItem* item);
    // Marks the item read and opens its link (http and https only).
    void OpenSelected();
    static QString Title(int column);
    static QString DateText(const CRssFeedItem& item);

protected:
    QString ColumnTitle(int column) const override { return Title(column); }
    int DefaultWidth(int column, int listWidth, const QFontMetrics& metrics) const override;
    QString CellText(const CRssFeedItem& item, int column) const override;
    bool Less(int column, const CRssFeedItem& a, const CRssFeedItem& b) const override;
    void OnOpen() override { OpenSelected(); }
    void OnContextMenu(QPoint screen) override;

private:
    CNewsFeedFrame& m_frame;
};
