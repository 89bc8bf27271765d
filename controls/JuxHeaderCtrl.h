#pragma once
// The header of the list windows: dark columns drawn by the header itself with a sort arrow and
// marks for sorted (green) and filtered (blue) columns, a filler last column that always reaches
// the list's right edge, limits on resizing and dragging, and mouse reports to the window.
#include <QColor>
#include <QFont>
#include <array>
#include <optional>

#include "platformgui/HeaderCtrl.h"

// WM_COMMAND codes of the header's mouse reports (high word; low word the header's id).
constexpr unsigned HeaderMouseMove = 0x0200;
constexpr unsigned HeaderRButtonDown = 0x0204;
constexpr unsigned HeaderRButtonUp = 0x8204;

class CJuxHeaderCtrl : public CHeaderCtrl {
public:
    static constexpr int MaxColumns = 100;
    CJuxHeaderCtrl() = default;

    int SetColumnFiltered(int column, bool on);
    void ClearFilteredColumns() { m_filtered.fill(false); }
    void SetColumnSorted(int column, bool on) { m_sorted[size_t(column)] = on; }
    bool IsColumnFiltered(int column) const { return m_filtered[size_t(column)]; }
    bool IsColumnSorted(int column) const { return m_sorted[size_t(column)]; }
    void SetSortColumn(int column) { m_sortColumn = column; }
    int GetSortColumn() const { return m_sortColumn; }
    void SetSortAscending(bool on) { m_sortAscending = on; }
    void SetAutoHeight(bool on) { m_autoHeight = on; }
    void SetNotifyGrandparent(bool on) { m_notifyGrandparent = on; }
    void SetFirstColumnFixed(bool on) { m_firstColumnFixed = on; }
    // Fits the filler (last) column to the list's right edge; true when its width is above 0.
    bool StretchLastColumn();
    // The column (by id) under a screen point, -1 when none.
    int HitTestColumn(QPoint screen) const;
    QString GetColumnText(int column) const;
    void SetColumnText(int column, const QString& text);
    void SetOwnerDraw(bool on);
    void ReleaseFont() { m_ownFont.reset(); }
    // Unmarked headings in these colours instead of the dark ones (the unskinned build's grids).
    void SetHeadingColours(const QColor& back, const QColor& text)
    {
        m_headingBack = back;
        m_headingText = text;
    }
    int GetLayoutHeight() const override;

    CWnd* GetReportTarget() const override;
    void DrawItem(QPainter& painter, int nCol, const QRect& rect) override;
    bool OnBeginTrack(int nCol) override;
    void OnEndTrack(int nCol) override;
    bool OnDividerDblClick(int nCol) override;
    bool OnBeginDrag(int nCol) override;
    bool OnEndDrag(int nCol, int x) override;
    void OnColumnOrderChanged() override;

protected:
    void OnSize(UINT nType, int cx, int cy) override;
    void OnMouseMove(UINT nFlags, QPoint point) override;
    void OnRButtonDown(UINT nFlags, QPoint point) override;
    void OnRButtonUp(UINT nFlags, QPoint point) override;

private:
    void Report(unsigned code, QPoint point);
    void FitReported();
    bool Movable(int nCol) const;
    std::array<bool, MaxColumns> m_filtered{};
    std::array<bool, MaxColumns> m_sorted{};
    bool m_autoHeight = false;
    bool m_notifyGrandparent = false;
    bool m_firstColumnFixed = false;
    int m_sortColumn = -1;
    bool m_sortAscending = false;
    std::optional<QFont> m_ownFont;
    std::optional<QColor> m_headingBack;
    std::optional<QColor> m_headingText;
};
