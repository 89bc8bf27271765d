#pragma once
// CRssFeedListView: the RSS reader's item pane. One row per item of the channel chosen in the
// channel tree (every channel's for "All Channels"): date, channel, title and the start of the
// description, unread items in the window's unread font. The focus on a row shows the item in
// the preview; the focus leaving it marks the item read. Rows point at items the channels own.
#include <QString>
#include <array>
#include <memory>
#include <vector>

#include "core/trading/RssChannel.h"
#include "platformgui/ListCtrl.h"

class CJuxHeaderCtrl;
class CRssFeedFrame;

class CRssFeedListView : public CListCtrl {
public:
    static constexpr int ColumnCount = 4; // Date Published, Channel, Title, Description
    static constexpr qint64 TombstoneSeconds = 259200;

    explicit CRssFeedListView(CRssFeedFrame& frame);
    ~CRssFeedListView() override;
    bool Create(CWnd* parent, UINT id);

    void AddItem(CRssFeedItem* item);
    void Clear();
    void ShowChannel(CRssChannel* channel);
    void ShowAllChannels();
    void SortByColumn(int column);
    void DeleteSelectedItems();
    void MarkSelectedRead();
    void MarkSelectedUnread();
    void OpenInBrowser();
    void ShowPreview(int row);
    void ShowCurrentPreview();
    void LoadSettings(const QString& section, const QString& file);
    void SaveSettings(const QString& section, const QString& file);
    void BuildColumns();
    void ApplyColors();
    void ApplyFont();

    CRssFeedItem* ItemAt(int row) const;
    int RowOf(const CRssFeedItem* item) const;
    int FocusedRow() const { return GetNextItem(-1, LVNI_FOCUSED); }
    // Moves the focus (and the selection) to the row, as the keyboard does.
    void FocusRow(int row);
    CJuxHeaderCtrl* Header() const { return m_header.get(); }
    // The date column's text of an item, now being the time the list is drawn.
    static QString DateText(const CRssFeedItem& item, qint64 now);
    static QString ColumnTitle(int column);

    COLORREF m_itemBack = 0;
    COLORREF m_itemText = 0;
    std::array<int, ColumnCount> m_order{-1, -1, -1, -1};
    std::array<int, ColumnCount> m_widths{-1, -1, -1, -1};
    bool m_ascending = false;
    int m_sortColumn = 0;

protected:
    void GetDispInfo(NMLVDISPINFO& info) override;
    LRESULT OnCustomDraw(NMLVCUSTOMDRAW& cd) override;
    bool OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

private:
    void MarkRead(CRssFeedItem& item);
    void SetRows(std::vector<CRssFeedItem*> rows, CRssFeedItem* focus, const std::vector<CRssFeedItem*>& selected);
    std::vector<CRssFeedItem*> SelectedItems() const;
    void TakeFocusOff(int row);
    void ShowContextMenu(QPoint screen);

    CRssFeedFrame& m_frame;
    std::unique_ptr<CJuxHeaderCtrl> m_header;
    std::vector<CRssFeedItem*> m_rows;
    bool m_quiet = false; // states set by the list itself: no read marks, no preview
};
