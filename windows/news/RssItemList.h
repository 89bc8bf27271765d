#pragma once
// CRssItemList: the list of feed items that the RSS reader and the news feed window share. One row
// per item (the items belong to their channels), four text columns and a filler, unread items in
// the unread font. The focus leaving a row marks its item read; deleting keeps recently added
// items as hidden markers so that the next download does not bring them back. The columns' order,
// widths and the two colours live in the window's section.
#include <QFont>
#include <QPoint>
#include <QFontMetrics>
#include <QString>
#include <array>
#include <memory>
#include <vector>

#include "core/trading/RssChannel.h"
#include "platformgui/ListCtrl.h"

class CJuxHeaderCtrl;

class CRssItemList : public CListCtrl {
public:
    static constexpr int ColumnCount = 4;
    static constexpr qint64 TombstoneSeconds = 259200;

    CRssItemList();
    ~CRssItemList() override;
    bool Create(CWnd* parent, UINT id);

    CRssFeedItem* ItemAt(int row) const;
    int RowOf(const CRssFeedItem* item) const;
    int FocusedRow() const { return GetNextItem(-1, LVNI_FOCUSED); }
    // Moves the focus (and the selection) to the row, as the keyboard does.
    void FocusRow(int row);
    void AppendRow(CRssFeedItem* item);
    void Clear() { SetRows({}, nullptr, {}); }
    void SortByColumn(int column);
    void MarkSelectedRead();
    void MarkSelectedUnread();
    void DeleteSelectedItems();
    void LoadSettings(const QString& section, const QString& file);
    void SaveSettings(const QString& section, const QString& file);
    void BuildColumns();
    void ApplyColors();
    void ApplyFont(const QFont& font);
    CJuxHeaderCtrl* Header() const { return m_header.get(); }
    // Each column hidden when its flag is off; a hidden column shown again gets width 70.
    void ShowColumns(const std::array<bool, ColumnCount>& shown);
    std::array<bool, ColumnCount> ShownColumns() const;

    COLORREF m_itemBack = 0;
    COLORREF m_itemText = 0;
    std::array<int, ColumnCount> m_order{-1, -1, -1, -1};
    std::array<int, ColumnCount> m_widths{-1, -1, -1, -1};
    bool m_ascending = false;
    int m_sortColumn = 0;
    const QFont* m_readFont = nullptr;
    const QFont* m_unreadFont = nullptr;

protected:
    virtual QString ColumnTitle(int column) const = 0;
    virtual int DefaultWidth(int column, int listWidth, const QFontMetrics& metrics) const = 0;
    virtual QString CellText(const CRssFeedItem& item, int column) const = 0;
    // Less of two items by the column (false for both orders: equal).
    virtual bool Less(int column, const CRssFeedItem& a, const CRssFeedItem& b) const = 0;
    virtual void OnFocusGained(int row) {}
    virtual void OnReadChanged() {}
    virtual void OnOpen() {}
    using CListCtrl::OnContextMenu;
    virtual void OnContextMenu(QPoint screen) {}
    void SetRows(std::vector<CRssFeedItem*> rows, CRssFeedItem* focus, const std::vector<CRssFeedItem*>& selected);
    std::vector<CRssFeedItem*> SelectedItems() const;
    static void MarkRead(CRssFeedItem& item);
    const std::vector<CRssFeedItem*>& Rows() const { return m_rows; }

    void GetDispInfo(NMLVDISPINFO& info) override;
    LRESULT OnCustomDraw(NMLVCUSTOMDRAW& cd) override;
    bool OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

private:
    void TakeFocusOff(int row);
    std::unique_ptr<CJuxHeaderCtrl> m_header;
    std::vector<CRssFeedItem*> m_rows;
    bool m_quiet = false; // states set by the list itself: no read marks, no focus hooks
};
