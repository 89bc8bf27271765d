#pragma once
// CDeskOrderView: the order desk's upper pane: the desk parent orders (cached orders whose route's
// real destination is "DESK") with their fills, the quantities staged and working in children and
// their symbol's quote, the "Open Desk Orders" / "All Desk Orders" choice, and the commands on a
// parent: Route/Split, the order windows, history, link symbol, a row filter from a cell and the
// dollar-amount add-on.
#include <QPoint>
#include <QSet>
#include <QString>
#include <QStringList>
#include <unordered_map>
#include <vector>

#include "controls/GridCtrl.h"
#include "core/global/DeskFilters.h"
#include "platformgui/ComboBox.h"
#include "windows/desk/DeskFilterCmds.h"
#include "windows/desk/DeskLists.h"

class CDeskFrame;
class QMimeData;
class COrderUpdateItem;

class CDeskOrderView : public DeskList::CListPane {
public:
    using Col = CDeskOrderFilter::Columns;
    static constexpr int ColumnCount = CDeskOrderFilter::ColumnCount;
    // Default widths by column type (0: hidden).
    static const int DefaultWidths[ColumnCount];

    explicit CDeskOrderView(CDeskFrame& frame);

    void OnInitialUpdate() override;
    CComboBox& ViewBox() { return m_viewBox; }

    static QString Heading(int type);

    // ---- rows
    void RefillList() override;
    // The cache frees its orders: the rows, which show its records, go until RefillList.
    void OnOrderListReset();
    void AddOrder(COrderUpdateItem* record);
    void UpdateOrder(COrderUpdateItem* record);
    void RemoveOrder(qint32 recordId);
    void RefreshRecord(qint32 recordId);
    void ReshadeRows();
    void RefreshStagedQty();
    void RefreshWorkingQty(qint32 parentRecordId);
    int FindRow(qint32 recordId) const;
    COrderUpdateItem* RecordOfRow(int row) const;
    COrderUpdateItem* FocusedRecord() const;
    // The shown rows' records, top to bottom.
    std::vector<COrderUpdateItem*> ShownRecords() const;
    int DataRowCount() const { return m_grid.GetRowCount() - 1; }
    void SetViewAll(bool all);
    bool ViewAll() const { return m_viewAll; }
    static bool IsDeskParent(const COrderUpdateItem& record);

    // ---- quotes
    void MarkQuoteRows(const QString& symbol);
    void OnTick1s();
    void RequestAllQuotes();

    // ---- commands
    void RouteSplit();
    void QuickFill();
    void OpenOrderWindow(bool levelTwo);
    void ShowHistory();
    // Whether a command of the list applies to the focused row (its menus' and the window menu's).
    bool CanRun(UINT id) const;
    void SetLinkSymbol();
    void AddReplaceFilter(int row, int col);
    void StartValumo();
    void RunDoubleClickAction(int action);
    // The order-row drag text of the focused order; empty without one or without leaves.
    QString BuildDragText() const;
    // The drag's data (the drag text as plain text); null when there is nothing to drag.
    QMimeData* MakeDragData() const;
    // The add-on's arguments for a dollar-amount desk order, one switch an argument (a value with a
    // '/' or a blank stays whole); empty when the order carries no dollar amount.
    static QStringList ValumoArgs(const COrderUpdateItem& record, const QString& commName, double rate, double minimum);
    static const QString ValumoProgram;

    // Route/Split values, kept with the window.
    int m_splits = 1;
    int m_qtyPct = 100;
    bool m_usePct = false;
    bool m_roundUp = false;
    CDeskOrderFilter m_filter;
    CDeskFilterCommands m_filterCmds;

protected:
    bool OnCommand(WPARAM wParam, LPARAM lParam) override;
    bool OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

private:
    void InitRow(int row, COrderUpdateItem* record);
    void FillRow(int row, const COrderUpdateItem& record);
    // The staged quantity of a parent: from the sums of a refill, else from the cache.
    static std::unordered_map<qint32, qint64> StagedSums();
    qint64 StagedQtyOf(qint32 recordId) const;
    void FillQuoteColumns(int row, const COrderUpdateItem& record);
    void ApplyVisibility(int row, const COrderUpdateItem& record);
    bool IsShown(const COrderUpdateItem& record) const;
    CDeskOrderFilter::RowValues RowValuesOf(const COrderUpdateItem& record) const;
    void SetCell(int row, int type, const QString& text);
    bool OnGridEvent(QObject* target, QEvent* e) override;
    void ShowPopup(QPoint global, bool onHeading);
    void Resort(int type);

    CDeskFrame& m_frame;
    CComboBox m_viewBox;
    DeskList::CHeadingDrag m_headingDrag;
    bool m_viewAll = false;
    QSet<QString> m_markedSymbols;
    std::unordered_map<qint32, qint64> m_stagedSums; // during a refill only
    int m_sortType = -1;
    bool m_sortAscending = true;
    CCellID m_clicked;
    QPoint m_dragFrom{-1, -1}; // a left press on a data row, until the mouse moves far enough
};
