#pragma once
// List controls in report view: columns with headers, rows of texts with item data. The parent
// hears WM_NOTIFY with NM_CLICK, NM_RCLICK, NM_DBLCLK and LVN_ITEMCHANGED (a row's state changed).
// Every list paints its own rows (no object per row) over a scroll area.
//
// With LVS_OWNERDATA the list is virtual: it holds a row count and each row's state, no texts.
// It paints itself (no object per row), asks GetDispInfo (by default WM_NOTIFY LVN_GETDISPINFO to
// the parent) for the texts of the rows it shows, offers every row and cell to OnCustomDraw (by
// default WM_NOTIFY NM_CUSTOMDRAW) for colours and font, and with LVS_OWNERDRAWFIXED leaves the
// rows to DrawItem. Its header is a CHeaderCtrl (column ids apart from their order; WM_COLUMNFIT
// and WM_COLUMNORDER go on to the parent); a totals bar of one row may sit under or over it.
// Lists without LVS_OWNERDATA keep their texts, item data and row colours in a row store of their
// own, which answers GetDispInfo; custom draw and the header work the same for them.
// Stored lists with LVS_EX_CHECKBOXES draw a check box before each row's first text: a click on
// it or Space toggles it (LVN_ITEMCHANGED with the state image bits, 1 unchecked, 2 checked).
// With LVS_EDITLABELS, F2 or EditLabel edits the first text in place: LVN_BEGINLABELEDIT may
// refuse, LVN_ENDLABELEDIT (pszText null when Escape cancelled) keeps the text when answered
// non-zero.
#include <QColor>
#include <QFontMetrics>
#include <QFont>
#include <QPen>
#include <QPointer>
#include <QRegion>
#include <algorithm>
#include <array>
#include <QString>
#include <memory>
#include <vector>

#include "platformgui/Wnd.h"

class QPainter;
class QTimer;
class QAbstractScrollArea;
class CHeaderCtrl;
class CReportView;
class CListGlyphs;

constexpr int LVCFMT_LEFT = 0;
constexpr int LVCFMT_RIGHT = 1;
constexpr int LVCFMT_CENTER = 2;
constexpr quint32 LVS_EX_GRIDLINES = 0x00000001;
constexpr quint32 LVS_EX_FULLROWSELECT = 0x00000020;
constexpr quint32 LVS_EX_CHECKBOXES = 0x00000004;
// Hot tracking: the row the pointer rests on for the hover time is selected.
constexpr quint32 LVS_EX_TRACKSELECT = 0x00000008;
// The trader may drag the header's columns to other places; without it only the program moves them.
constexpr quint32 LVS_EX_HEADERDRAGDROP = 0x00000010;
constexpr UINT LVIS_STATEIMAGEMASK = 0xF000;
constexpr UINT LVN_BEGINLABELEDIT = UINT(-175);
constexpr UINT LVN_ENDLABELEDIT = UINT(-176);
constexpr UINT LVNI_ALL = 0;
constexpr UINT LVNI_SELECTED = 2;
constexpr UINT LVIS_FOCUSED = 1;
constexpr UINT LVIS_SELECTED = 2;
constexpr UINT LVNI_FOCUSED = 1;
constexpr UINT LVIF_TEXT = 0x1;
constexpr UINT LVIF_STATE = 0x8;

constexpr UINT LVN_GETDISPINFO = UINT(-177);
constexpr UINT NM_CUSTOMDRAW = UINT(-12);
constexpr quint32 CDDS_PREPAINT = 0x00000001;
constexpr quint32 CDDS_ITEM = 0x00010000;
constexpr quint32 CDDS_ITEMPREPAINT = CDDS_ITEM | CDDS_PREPAINT;
constexpr quint32 CDDS_POSTPAINT = 0x00000002;
constexpr quint32 CDDS_ITEMPOSTPAINT = CDDS_ITEM | CDDS_POSTPAINT;
constexpr quint32 CDDS_SUBITEM = 0x00020000;
constexpr LRESULT CDRF_DODEFAULT = 0x0;
constexpr LRESULT CDRF_NEWFONT = 0x2;
constexpr LRESULT CDRF_SKIPDEFAULT = 0x4;
constexpr LRESULT CDRF_NOTIFYPOSTPAINT = 0x10;
constexpr LRESULT CDRF_NOTIFYITEMDRAW = 0x20;
constexpr LRESULT CDRF_NOTIFYSUBITEMDRAW = 0x20;
constexpr UINT CDIS_SELECTED = 0x1;
constexpr UINT CDIS_FOCUS = 0x10;

// A row's text asked of the owner: it writes into *pszText (a buffer the list keeps).
struct LVITEM {
    UINT mask = LVIF_TEXT;
    int iItem = -1;
    int iSubItem = 0;
    UINT state = 0;
    QString* pszText = nullptr;
};

struct NMLVDISPINFO {
    NMHDR hdr;
    LVITEM item;
};

struct NMCUSTOMDRAW {
    NMHDR hdr;
    quint32 dwDrawStage = 0;
    QPainter* hdc = nullptr;
    QRect rc;
    quintptr dwItemSpec = 0; // the row
    UINT uItemState = 0;     // CDIS_*
};

// Custom draw of a row (CDDS_ITEMPREPAINT) and of a cell (| CDDS_SUBITEM): the owner may set the
// colours, and the font when it answers CDRF_NEWFONT. Invalid colours: the list's own. A row whose
// answer holds CDRF_NOTIFYPOSTPAINT is handed back (CDDS_ITEMPOSTPAINT, the row's rectangle) once
// its cells and grid lines are drawn.
struct NMLVCUSTOMDRAW {
    NMCUSTOMDRAW nmcd;
    QColor clrText;
    QColor clrTextBk;
    int iSubItem = 0;
    const QFont* font = nullptr;
};

// An owner-drawn row (LVS_OWNERDRAWFIXED).
struct LISTDRAWITEM {
    QPainter* painter = nullptr;
    int itemID = -1;
    QRect rcItem;
    UINT itemState = 0; // LVIS_*
};

// WM_NOTIFY's lParam for the list control's notifications.
struct NMLISTVIEW {
    NMHDR hdr;
    int iItem = -1;
    int iSubItem = 0;
    UINT uNewState = 0;
    UINT uOldState = 0;
    UINT uChanged = 0;
    QPoint ptAction; // NM_CLICK, NM_RCLICK, NM_DBLCLK: the point in client coordinates
    LPARAM lParam = 0;
};

class CListCtrl : public CWnd {
public:
    CListCtrl();
    ~CListCtrl() override;

    int InsertColumn(int nCol, const QString& heading, int nFormat = LVCFMT_LEFT, int nWidth = -1);
    bool DeleteColumn(int nCol);
    bool SetColumnWidth(int nCol, int cx);
    int GetColumnWidth(int nCol) const;
    int GetColumnCount() const;
    int InsertItem(int nItem, const QString& text); // the row it got, -1 on failure
    bool SetItemText(int nItem, int nSubItem, const QString& text);
    QString GetItemText(int nItem, int nSubItem) const;
    bool DeleteItem(int nItem);
    bool DeleteAllItems();
    int GetItemCount() const;
    bool SetItemData(int nItem, quintptr data);
    quintptr GetItemData(int nItem) const;
    bool EnsureVisible(int nItem, bool bPartialOK = false);
    // The next row after nItem (-1: from the start) with the flags (LVNI_SELECTED), -1 when none.
    int GetNextItem(int nItem, UINT nFlags) const;
    bool SetItemState(int nItem, UINT nState, UINT nMask);
    // The colours of a stored row's texts and background (an invalid colour: the list's own).
    void SetItemTextColor(int nItem, const QColor& colour);
    QColor GetItemTextColor(int nItem) const;
    void SetItemBkColor(int nItem, const QColor& colour);
    QColor GetItemBkColor(int nItem) const;
    // The list's own colours: texts, the texts' background and the background below the rows.
    void SetTextColor(const QColor& colour);
    QColor GetTextColor() const { return m_text; }
    void SetTextBkColor(const QColor& colour);
    QColor GetTextBkColor() const { return m_back; }
    void SetBkColor(const QColor& colour);
    QColor GetBkColor() const { return m_empty.isValid() ? m_empty : m_back; }
    int GetSelectedCount() const;
    // The check box of a stored row (LVS_EX_CHECKBOXES); SetCheck notifies a change.
    bool SetCheck(int nItem, bool check = true);
    bool GetCheck(int nItem) const;
    // Edits the row's first text in place (LVS_EDITLABELS); false when refused. The editor while
    // it is open, else null.
    bool EditLabel(int nItem);
    QWidget* GetEditControl() const;
    // Ends the edit: keeps the typed text (when the owner accepts it) or drops it.
    void EndEditLabel(bool keep);
    // Orders the stored rows by less(item data a, item data b), stable; states go with their rows.
    template <typename Less> void SortItems(Less less)
    {
        std::vector<int> order(m_rows.size());
        for (size_t i = 0; i < order.size(); ++i)
            order[i] = int(i);
        std::stable_sort(order.begin(), order.end(),
                         [&](int a, int b) { return less(m_rows[size_t(a)].data, m_rows[size_t(b)].data); });
        ReorderRows(order);
    }
    quint32 SetExtendedStyle(quint32 exStyle);
    quint32 GetExtendedStyle() const { return m_listExStyle; }
    // How long (ms) the pointer rests on a row before hot tracking selects it; the old time back.
    int SetHoverTime(int ms);
    int GetHoverTime() const { return m_hoverTime; }
    // The width a vertical scroll bar takes.
    int GetScrollBarWidth() const;

    // --- virtual lists (LVS_OWNERDATA) ------------------------------------------------------
    bool IsVirtual() const { return m_style & LVS_OWNERDATA; }
    void SetItemCount(int nItems);
    UINT GetItemState(int nItem, UINT nMask) const;
    // Repaints rows nFirst to nLast at the next paint; Update repaints one row.
    bool RedrawItems(int nFirst, int nLast);
    bool Update(int nItem) { return RedrawItems(nItem, nItem); }
    // The row's rectangle in the list's client (viewport) coordinates; empty when out of view.
    QRect GetItemRect(int nItem) const;
    int HitTest(QPoint point) const; // the row at a client point, -1 when none
    int GetTopIndex() const;
    int GetCountPerPage() const;
    int GetRowHeight() const { return m_rowHeight; }
    // The header a virtual list uses: set before Create to use a class of one's own (not owned).
    void SetHeaderCtrl(CHeaderCtrl* header) { m_pHeader = header; }
    CHeaderCtrl* GetHeaderCtrl() const { return m_pHeader; }
    // The totals bar: one row under the list (or over it, under the header) whose cells follow
    // the columns; texts by column id.
    void ShowTotals(bool show, bool top = false);
    void SetTotalText(int nCol, const QString& text);
    QWidget* GetTotalsWidget() const;
    // The scroll area whose viewport shows the rows.
    QAbstractScrollArea* GetScrollArea() const;
    // The list's colours (text, background, selection) and the lines of LVS_EX_GRIDLINES.
    void SetColours(const QColor& text, const QColor& back, const QColor& selText, const QColor& selBack,
                    const QColor& lines);
    // Paints the rows that meet clip (client coordinates) with p; the view's paint and the bench.
    void PaintRows(QPainter& p, const QRect& clip);
    void PaintTotals(QPainter& p);
    // The width of text in font as the list draws it: from the list's glyph tables when they hold
    // every character, else measured. A custom draw that tests whether a text fits uses it.
    qreal TextWidth(const QFont& font, const QString& text);
    // A drop mark: a line above the item, or below it when after; -1 for none.
    void SetInsertMark(int item, bool after = false);
    int GetInsertMark() const { return m_insertMark; }
    bool IsInsertMarkAfter() const { return m_insertMarkAfter; }

protected:
    QWidget* CreateWidget(QWidget* parent) override;
    void OnWidgetCreated(const QString& text) override;
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // The header's notifications go on to the parent, whose answer is the header's.
    bool OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    // The texts of a virtual list: the default asks the parent (WM_NOTIFY LVN_GETDISPINFO).
    virtual void GetDispInfo(NMLVDISPINFO& info);
    // A totals cell drawn by the list's owner (true) rather than as its text (false, the default).
    virtual bool PaintTotalCell(QPainter& p, int column, const QRect& cell);
    // Custom draw: the default asks the parent (WM_NOTIFY NM_CUSTOMDRAW).
    virtual LRESULT OnCustomDraw(NMLVCUSTOMDRAW& cd);
    // The region the view's paint under way covers (viewport coordinates); null outside it (rows
    // painted through PaintRows alone, into an image).
    const QRegion* PaintRegion() const { return m_paintRegion; }
    // Owner draw (LVS_OWNERDRAWFIXED): the default fills the row and leaves it blank.
    using CWnd::DrawItem; // the owner-drawn control's, beside the row's
    virtual void DrawItem(LISTDRAWITEM& item);
    // The left button's press, moves while held, and release (WM_LBUTTONDOWN, WM_MOUSEMOVE,
    // WM_LBUTTONUP) at a client point, for the owner's drags; a press it takes (true) does not
    // select.
    virtual bool OnDragMouse(UINT message, QPoint point, Qt::KeyboardModifiers mods)
    {
        (void)message, (void)point, (void)mods;
        return false;
    }

private:
    friend class CReportView;
    void SendNotify(UINT code, int item, QPoint point = {});
    struct CStoredRow {
        std::vector<QString> texts; // by column id
        quintptr data = 0;
        QColor text, back;
        bool checked = false;
    };
    CStoredRow* StoredRow(int item);
    const CStoredRow* StoredRow(int item) const;
    // A stored row's own text or background colour (colourOf): set and repainted; read, the list's
    // colour where the row has none.
    void SetRowColour(int nItem, QColor CStoredRow::*colourOf, const QColor& colour);
    QColor RowColour(int nItem, QColor CStoredRow::*colourOf, const QColor& listColour) const;
    void ReorderRows(const std::vector<int>& order);
    void RowsChanged();
    void BlendLines();
    void PaintInsertMark(QPainter& p);
    int m_insertMark = -1;
    bool m_insertMarkAfter = false;
    void SendStateChange(int item, UINT oldState, UINT newState);
    CReportView* GetReportView() const;
    void LayoutView();
    void ScrollToColumns();
    void SetState(int item, UINT state, UINT mask, bool notify);
    QRect CheckBoxRect(const QRect& cell) const;
    bool HasCheckBoxes() const { return (m_listExStyle & LVS_EX_CHECKBOXES) && !IsVirtual(); }
    QPointer<QWidget> m_labelEdit;
    int m_labelItem = -1;
    void SelectOnly(int item);
    void SetFocusRow(int item, bool select, bool extend, bool toggle);
    void OnViewMouse(QPoint point, Qt::KeyboardModifiers mods, bool dbl, bool right = false);
    // A selected row of a selection of several lies at the point (a press there waits for its release).
    bool KeepsSelectionAt(QPoint point) const;
    bool OnViewKey(int key, Qt::KeyboardModifiers mods);
    void OnViewFocus();
    // The pointer moved over the rows with no button held; Leave: it left them.
    void OnViewHover(QPoint point);
    void OnViewLeave();
    void SelectHoveredRow();
    int m_hoverTime = 400;
    QPoint m_hoverPoint;
    std::unique_ptr<QTimer> m_hoverTimer;
    void OnViewFontChange(); // rows as tall as the new font needs
    int RowHeightFor(const QFontMetrics& metrics) const;
    quint32 m_listExStyle = 0;
    const QRegion* m_paintRegion = nullptr;
    int m_itemCount = 0;
    std::vector<quint8> m_states;
    std::vector<CStoredRow> m_rows; // lists without LVS_OWNERDATA
    int m_focus = -1;
    int m_anchor = -1;
    int m_rowHeight = 18;
    CHeaderCtrl* m_pHeader = nullptr;
    std::unique_ptr<CHeaderCtrl> m_ownHeader;
    bool m_totalsShown = false;
    bool m_totalsTop = false;
    std::vector<QString> m_totals;
    QString m_textBuf;
    std::unique_ptr<CListGlyphs> m_glyphs;
    // Pens of the last colours painted with: a pen made anew allocates.
    void UsePen(QPainter& p, const QColor& colour);
    std::array<QPen, 8> m_pens;
    size_t m_nextPen = 0;
    QColor m_text{0, 0, 0}, m_back{255, 255, 255}, m_selText{255, 255, 255}, m_selBack{0, 120, 215},
        m_lines{208, 208, 208};
    QColor m_empty; // below the rows; invalid: m_back
};
