#pragma once
// CDeskStageView: the order desk's lower pane: the staged children of every desk parent and the
// child orders sent from them (CDeskStageRows), the buy and sell totals of the shown rows, the
// "Staged", "Open" and "Closed" choices, the trader's edits of a staged child in place, and Send
// and Cancel of the selected rows. The cache's desk item changes and the child orders' updates
// arrive through the frame; the grid is rebuilt from the rows once per pass of the event loop.
#include <QStringList>
#include <map>
#include <memory>
#include <vector>

#include "controls/GridCtrl.h"
#include "core/global/DeskFilters.h"
#include "core/global/DeskStageRows.h"
#include "core/global/DeskStaging.h"
#include "platformgui/Button.h"
#include "windows/desk/DeskIds.h"
#include "platformgui/Static.h"
#include "windows/desk/DeskFilterCmds.h"
#include "windows/desk/DeskLists.h"

class CDeskFrame;
class CDeskStageOrder;
class QMimeData;
class COrderUpdateItem;

class CDeskStageView : public DeskList::CListPane {
public:
    using Col = CDeskStageFilter::Columns;
    static constexpr int ColumnCount = CDeskStageFilter::ColumnCount;
    static const int DefaultWidths[ColumnCount];
    // The "Status" cell of a staged row.
    static constexpr COLORREF StagedStatusBack = 0x808080;
    static constexpr COLORREF StagedStatusFore = 0x181818;

    explicit CDeskStageView(CDeskFrame& frame);

    void OnInitialUpdate() override;
    CDeskStaging& Staging() { return m_staging; }
    const CDeskStaging::Defaults& StagingDefaults() const { return m_staging.m_defaults; }
    const CDeskStageRows& Rows() const { return m_rows; }
    CDeskStageFilter m_filter;
    CDeskFilterCommands m_filterCmds;

    static QString Heading(int type);

    // ---- rows
    void RefillList() override;
    // The cache frees its orders: the child rows go (RefillList makes them again from the new list).
    void OnOrderListReset();
    void OnDeskItemChange(CDeskStageOrder* stage, char action);
    // A desk child's order update ('A', 'C', 'D').
    void OnChildOrderUpdate(COrderUpdateItem* record, char action);
    // The grid follows the rows at once (otherwise at the next pass of the event loop).
    void RefreshNow();
    // The grid row of a model row and back (rows are mirrored one to one).
    int RowCount() const { return m_grid.GetRowCount() - 1; }
    const CDeskStageRows::Row* RowAt(int gridRow) const;
    // The check boxes.
    void SetShown(bool staged, bool open, bool closed);
    bool ShowStaged() const { return m_rows.m_showStaged; }
    bool ShowOpen() const { return m_rows.m_showOpen; }
    bool ShowClosed() const { return m_rows.m_showClosed; }
    QString BuyTotalText() const { return GetDlgItemText(DeskIds::IdcDeskBuyTotal); }
    QString SellTotalText() const { return GetDlgItemText(DeskIds::IdcDeskSellTotal); }

    // ---- commands
    // Asks, then sends the selected staged rows through the order road (and the selected open child
    // orders as replaces of their edited texts); reports the rows not sent, and gives their number.
    int SendSelected();
    // Asks, then cancels the open child orders among the selected rows; the number of cancels sent.
    int CancelSelected();
    // The groups of "Cancel All Visible" (by side, or the focused row's batch id).
    enum class CancelGroup { Orders, Buys, Sells, Shorts, SellsShorts, Batch };
    // Asks when [OES-Misc] "MultiCxlConfirm" is on; the number of cancels sent.
    int CancelAllVisible(CancelGroup group);
    // Deletes the selected staged rows.
    void DeleteSelected();
    // Asks, then deletes every staged row, hidden ones included.
    void DeleteAll();
    void SelectAll();
    void ClearSelection();
    // The focused row's batch id when the focused cell is in the "Batch ID" column, else empty.
    QString FocusedBatchId() const;
    // Selects every row of the focused batch id, hidden ones included; the number selected.
    int SelectBatchId();
    // In-place editing of the focused cell, when it is editable.
    void EditSelected();
    void AddReplaceFilter(int gridRow, int col);
    // The row menu at a point of the screen.
    void ShowPopup(QPoint global);
    // "History": the order history window of the focused child order.
    void ShowOrderHistory();
    // Whether a command of the list (its menu's, the frame's or its buttons') applies now.
    bool CanRun(UINT id) const;
    // The desk-file lines of the selected staged rows, each ended by a line feed: the text a drag
    // out of the list offers.
    QString StagedDragText() const;
    // The drag's data: that text, marked with the stage ids for a drop target (controls/StageDrag.h);
    // null when no staged order is selected.
    QMimeData* StagedDragData() const;
    // Deletes the staged orders of the ids that the cache still holds (a drop took them).
    void RemoveStaged(const std::vector<int>& stageIds);

protected:
    void OnIdleUpdateCmdUI(WPARAM wParam) override;
    // The buy total in the buying side's colour, the sell total in the selling side's.
    bool OnCtlColor(CWnd* pChild, UINT nCtlColor, CTLCOLOR* pColors) override;
    bool OnCommand(WPARAM wParam, LPARAM lParam) override;
    bool OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

private:
    bool OnDragEvent(QEvent* e);
    QPoint m_dragFrom{-1, -1}; // a left press on the selection, until the mouse moves far enough
    // Subscribes the quotes of the open child orders listed, in one request.
    void RequestChildQuotes();
    void ScheduleRebuild();
    void Rebuild();
    void FillRow(int gridRow, const CDeskStageRows::Row& row, int shownIndex);
    void SetEditors(int gridRow, const CDeskStageOrder& stage);
    void SetChildEditors(int gridRow, const CDeskStageRows::Row& row);
    // "Locate time" edits with the grid's time picker, set to the staged order's time of today (now
    // without one); the cell keeps the row's "HH:MM:SS" text.
    void SetLocateTimeEditor(int gridRow, const CDeskStageOrder& stage);
    // The time picker of this cell is open.
    bool PickingTime(int gridRow, int col) const;
    void ApplyEdit(int gridRow, int col, const QString& text);
    void UpdateTotals();
    // A cancel of the row's open child order through the order road.
    bool CancelRow(const CDeskStageRows::Row& row);
    // Before acting on count selected rows: the "none selected" warning when there are none, else
    // whether the trader answers Yes to askId (its "%d" the count).
    bool AskForSelected(size_t count, UINT askId, UINT captionId);
    // A warning of textId (its "%d" the count) when some rows failed.
    void WarnFailed(int failed, UINT textId, UINT captionId);
    std::vector<int> SelectedModelRows() const;
    bool OnGridEvent(QObject* target, QEvent* e) override;

    CDeskFrame& m_frame;
    CButton m_showStaged;
    CButton m_showOpen;
    CButton m_showClosed;
    CDeskStageRows m_rows{m_filter};
    CDeskStaging m_staging;
    DeskList::CHeadingDrag m_headingDrag;
    bool m_rebuildPending = false;
    // The editors' choices, taken once per rebuild.
    QStringList m_accountChoices;
    // The cells' choices, taken at each rebuild from the settings and the station.
    struct Choices {
        QStringList prices, tifs, priceTypes, locateBrokers;
        double priceStep = 0, priceShiftStep = 0, priceSideStep = 0, priceShiftSideStep = 0;
    } m_choices;
    void SetPriceSteps(int gridRow);
    // The cell edited as kind, from options (a combo box of that style) when there are any.
    void SetCellEditor(int gridRow, int col, GridCellKind kind, const QStringList& options, UINT style);
    std::map<char, QStringList> m_destChoices;
    int m_sortType = -1;
    bool m_sortAscending = true;
};
