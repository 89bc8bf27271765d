#pragma once
// COptionsRiskView: the options risk window's list: one row per account and underlying (the data
// cache's hedge aggregates), the rows the trader inserted as separators, and a totals row in the
// list's totals bar. The list is virtual: it keeps the rows in list order and asks for the texts of
// the rows it paints. Rows follow the cache: a refresh re-tests every row, re-totals and repaints.
#include <QFont>
#include <QString>
#include <memory>
#include <unordered_map>
#include <vector>

#include "controls/JuxHeaderCtrl.h"
#include "controls/SymbolDragList.h"
#include "windows/positions/PosListGestures.h"
#include "platformgui/ListCtrl.h"
#include "windows/positions/OptionsRiskFilter.h"
#include "windows/positions/OptionsRiskSettings.h"
#include "windows/positions/OptionsRiskValues.h"

class CBaseCache;
class CBaseFrame;
class CItemInfo;
class CPositionMsg;

class COptionsRiskView : public CListCtrl, public CPosFilterDialogHost {
public:
    COptionsRiskView();
    ~COptionsRiskView() override;

    bool Create(CWnd* parent, UINT id);
    COrSettings& Settings() { return m_settings; }
    COrFilter& Filter() { return m_filter; }
    // The frame whose title the filter sets and that owns the filter's dialogs.
    void SetFrame(CBaseFrame* frame) { m_frame = frame; }
    CJuxHeaderCtrl& Header() { return *m_header; }

    // ---- rows
    // One row per hedge aggregate of the cache; the list shows those the filter accepts.
    void BuildRows(CBaseCache& cache);
    // A new aggregate of the cache (key: underlying, "-", account).
    void AddAggregateRow(const QString& key, CItemInfo* aggregate, bool managerMode);
    // Every row, its aggregate gone and out of the list (the cache is about to delete the aggregates);
    // a row comes back when the cache makes its aggregate again.
    void ForgetAggregates();
    void DeleteAllRows();
    // The row of the position's underlying and account re-tested and the totals recomputed.
    void OnPositionUpdate(CBaseCache& cache, const CPositionMsg& msg, bool managerMode);
    // 0 nothing changed, 1 inserted, 2 removed.
    int RefilterRow(COptionsRiskRow& row);
    // Every row re-tested (changedOnly: the rows whose positions or quote changed), totals
    // recomputed, the rows in view repainted.
    void Refresh(bool changedOnly);
    void RecalcTotals();
    const COrValues& Totals() const { return m_totals; }

    // ---- the list's order
    // A header click: the same column reverses, another sorts ascending; the filler never sorts.
    void OnSortColumnClicked(int column);
    // Sorts the rows in the list; the trader's blank rows keep their places.
    void SortRows();
    void AutoResort();
    int SortColumn() const { return m_sortColumn; }
    bool SortAscending() const { return m_sortAscending; }
    void SetSort(int column, bool ascending);

    // ---- the trader's commands on rows
    void HideSelectedRows();
    void RestoreHiddenRows();
    int HiddenRowCount() const { return int(m_hiddenRows.size()); }
    bool CanMoveRow(int delta) const;
    void MoveRow(int delta);
    bool CanInsertBlankRow() const;
    void InsertBlankRow();
    bool CanDeleteRow() const;
    void DeleteBlankRow();
    // A click in the AH cell of the item: the aggregate's automatic hedge flipped; true when it
    // changed (the other windows are then told).
    bool OnAutoHedgeClick(int item, bool live);
    // The totals row's automatic hedge, and every listed row's set to it (the ones now on
    // recalculated at once).
    bool TotalsAutoHedge() const { return m_totalsAutoHedge; }
    void SetAutoHedgeAll(bool on);

    // ---- drags in the list: Alt+drag moves the single selected row to the drop mark; without
    // Alt, [General] ClickDrag 1 (Ctrl not held) drags a rubber band that selects, Ctrl or
    // ClickDrag 0 drags the selected rows out as symbols.
    bool OnDragMouse(UINT message, QPoint point, Qt::KeyboardModifiers mods) override;
    // Esc: a row move, else a rubber band, ends; false when neither ran.
    bool CancelDrag();
    bool IsMovingRow() const { return m_moveSource >= 0; }
    bool IsBanding() const { return m_gestures.IsBanding(); }
    CPosListGestures& Gestures() { return m_gestures; }
    // The row of item to the place before item to (the list's count: the end); it stays selected.
    void MoveRowTo(int from, int to);
    // The focused row's underlying (fields 1 and 2) and account (field 3), then the other
    // selected rows with an underlying, in list order.
    CSymbolDragList DragList() const;
    // [General] ClickDrag; a test may set its own (-1: the settings').
    int m_clickDrag = -1;

    // ---- the filter and Details
    // A condition on the column from the cell of the listed item (nothing for an empty cell).
    void AddReplaceFilter(int item, int column);
    // Exactly one selected row with an underlying.
    bool CanShowDetails() const;
    // The position summary of the selected row's account and underlying.
    void ShowDetails();
    // The title: the station's trader name, else "Options Risk".
    static QString TraderTitle();

    // ---- CPosFilterHost
    QString TraderName() override { return TraderTitle(); }
    void RefillList() override;

    // ---- queries
    int ListedCount() const { return int(m_list.size()); }
    COptionsRiskRow* ListedRow(int item) const;
    int SingleSelection() const;
    COptionsRiskRow* FindRow(const QString& key) const;
    int RowCount() const { return int(m_rows.size()); }
    QString CellText(int item, int column) const;
    // The copy text: the titles, the totals row when shown, then each selected row; the first 13
    // display places, columns of width 0 left out; cells by tabs, lines by CR LF.
    QString BuildCopyText() const;
    // The underlying of the single selected row, empty otherwise.
    QString SelectedUnderlying() const;
    void SelectAll();

    // ---- look and columns
    void BuildColumns();
    void ApplyColours();
    // The settings' font to the list and its header (the totals bar follows the list).
    void ApplyFont();
    void ApplyTotalsPlace();
    // The widths and order the trader left in the header, into the settings.
    void ReadColumnLayout();
    void SetActiveFrame(bool active) { m_activeFrame = active; }
    // The AH boxes are drawn greyed while clicks cannot switch them.
    void SetAutoHedgeLive(bool live) { m_autoHedgeLive = live; }
    // The AH check box of a cell (a row's, or the totals row's).
    static QRect AutoHedgeBox(const QRect& cell);
    // The trader's price decimals and ShowLastTick, as they are now.
    static OptionsRisk::CellFormat CurrentCellFormat();

protected:
    CBaseFrame* FilterDialogParent() override;
    CJuxHeaderCtrl& FilterHeader() override;
    void GetDispInfo(NMLVDISPINFO& info) override;
    LRESULT OnCustomDraw(NMLVCUSTOMDRAW& cd) override;
    bool PaintTotalCell(QPainter& p, int column, const QRect& cell) override;

private:
    void DrawAutoHedgeBox(QPainter& p, const QRect& cell, bool checked) const;
    void ListChanged();
    void ReindexRows();
    bool Accepts(COptionsRiskRow& row) const;
    void InsertIfShown(COptionsRiskRow& row);
    COptionsRiskRow& MakeRow(const QString& key, CItemInfo* aggregate);
    QColor ColourOf(OptionsRisk::Colour colour) const;

    COrSettings m_settings;
    COrFilter m_filter{*this};
    CBaseFrame* m_frame = nullptr;
    std::unique_ptr<CJuxHeaderCtrl> m_header;
    std::unordered_map<QString, std::unique_ptr<COptionsRiskRow>> m_rows;
    std::vector<std::unique_ptr<COptionsRiskRow>> m_blankRows;
    std::vector<COptionsRiskRow*> m_list;
    std::vector<COptionsRiskRow*> m_hiddenRows;
    COrValues m_totals;
    int m_sortColumn = OrColumns::Acct;
    bool m_sortAscending = true;
    bool m_activeFrame = true;
    bool m_autoHedgeLive = true;
    bool m_totalsAutoHedge = false;
    int m_moveSource = -1;
    int m_moveTarget = -1;
    CPosListGestures m_gestures{*this, [this] { return DragList(); }};
};
