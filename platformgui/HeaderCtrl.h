#pragma once
// The header of report lists on QHeaderView: numeric column ids (the logical sections) separate
// from the order on screen, so a column dragged elsewhere keeps its id. The owner window may
// draw each column itself (DrawItem) and decide which columns may be resized or dragged and
// where a dragged column may drop. After a resize the header posts WM_COLUMNFIT, after an
// accepted drop WM_COLUMNORDER, to its report target (its parent, the list).
#include <QHeaderView>
#include <QRect>
#include <vector>

#include "platform/WindowMessages.h"
#include "platformgui/Wnd.h"

constexpr UINT WM_COLUMNFIT = WM_APP + 0x206;
constexpr UINT WM_COLUMNORDER = WM_APP + 0x209;

constexpr int HDF_LEFT = 0x0000;
constexpr int HDF_RIGHT = 0x0001;
constexpr int HDF_CENTER = 0x0002;
constexpr int HDF_JUSTIFYMASK = 0x0003;
constexpr int HDF_OWNERDRAW = 0x8000;

// The header's notifications to its parent (WM_NOTIFY); a non-zero answer refuses the action.
constexpr UINT HDN_DIVIDERDBLCLICK = UINT(-325);
constexpr UINT HDN_BEGINTRACK = UINT(-326);

struct NMHEADER {
    NMHDR hdr;
    int iItem = -1;
    int iButton = 0;
};

class QPainter;
class CHeaderCtrl;
class CHeaderModel;

// The Qt widget of a header: the columns' texts, formats and tool tips, and the owner's hooks.
class CHeaderView : public QHeaderView {
public:
    explicit CHeaderView(QWidget* parent = nullptr);
    ~CHeaderView() override;

    CHeaderModel* Columns() const { return m_columns; }
    void SetOwner(CHeaderCtrl* owner) { m_owner = owner; }
    // Whether the trader may drag a column to another place: off until the list around the header
    // asks for it (LVS_EX_HEADERDRAGDROP). Programs move columns whatever it says.
    void SetDragDrop(bool on);
    bool IsDragDrop() const { return m_dragDrop; }
    // The divider under x (viewport coordinates): the column whose right edge it is, -1 when none.
    int DividerAt(int x) const;
    void PaintDefault(QPainter* painter, const QRect& rect, int logicalIndex) const
    {
        QHeaderView::paintSection(painter, rect, logicalIndex);
    }

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;

private:
    CHeaderModel* m_columns = nullptr;
    CHeaderCtrl* m_owner = nullptr;
    int m_tracking = -1; // the column being resized
    int m_pressed = -1;  // the column pressed for a drag
    int m_pressedVisual = -1;
    bool m_refused = false;
    bool m_dragDrop = false;
};

class CHeaderCtrl : public CWnd {
public:
    CHeaderCtrl() = default;
    ~CHeaderCtrl() override;

    int GetItemCount() const;
    // Inserts column id nCol (the ids from nCol on move up by one); the id it got, -1 on failure.
    int InsertItem(int nCol, const QString& text, int format = HDF_LEFT, int width = 100);
    bool DeleteItem(int nCol);
    QString GetItemText(int nCol) const;
    bool SetItemText(int nCol, const QString& text);
    int GetItemFormat(int nCol) const;
    bool SetItemFormat(int nCol, int format);
    int GetItemWidth(int nCol) const;
    bool SetItemWidth(int nCol, int width);
    void SetItemToolTip(int nCol, const QString& tip);
    bool HideItem(int nCol, bool hide);
    bool IsItemHidden(int nCol) const;
    // The column's rectangle in the header's client coordinates (empty for a hidden column).
    QRect GetItemRect(int nCol) const;
    // The column shown at place nOrder, -1 when none.
    int OrderToIndex(int nOrder) const;
    int IndexToOrder(int nCol) const;
    std::vector<int> GetOrderArray() const;
    bool SetOrderArray(const std::vector<int>& order);
    // The window that hears the header's reports (the parent unless the owner says otherwise).
    virtual CWnd* GetReportTarget() const;
    // The height the list gives the header.
    virtual int GetLayoutHeight() const;

    CHeaderView* GetHeaderView() const;

    // The owner's hooks, on the user's actions. The defaults draw the platform's look and allow all.
    using CWnd::DrawItem; // the owner-drawn control's, beside the column's
    virtual void DrawItem(QPainter& painter, int nCol, const QRect& rect);
    virtual bool OnBeginTrack(int nCol);
    virtual void OnEndTrack(int nCol);
    virtual bool OnDividerDblClick(int nCol);
    virtual bool OnBeginDrag(int nCol);
    // Whether column nCol may drop at x (client coordinates).
    virtual bool OnEndDrag(int nCol, int x);
    virtual void OnColumnOrderChanged();

protected:
    QWidget* CreateWidget(QWidget* parent) override;
    // WM_NOTIFY to the parent; its answer.
    LRESULT NotifyParent(UINT code, int nCol);
    friend class CHeaderView;
};
