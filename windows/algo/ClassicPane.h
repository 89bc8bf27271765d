#pragma once
// CAoePane: what the two panes of the classic algo window share: the form and grid (on the grid
// panes of controls/), the column model from a column table, row insertion with the cells' kinds
// and choices, the row tag on each row's Side cell, stripes, sorting, the check-box selection,
// the buy and sell totals, the right-button menus and window drag, and the pre-send check.
#include <QString>
#include <functional>
#include <initializer_list>
#include <optional>
#include <span>
#include <vector>

#include "controls/GridCtrl.h"
#include "controls/GridPanes.h"
#include "windows/algo/ClassicColumns.h"

class CAoeFrame;
class COrderMsg;
class COrderUpdateItem;

// What a row carries that no column shows.
struct CAoeRowTag {
    COrderUpdateItem* order = nullptr; // the order pane's order; null on the stage
    QString user;
    QString batchId;
    qint32 parentRecordId = 0;
    bool flag100 = false;
    bool flag1000000 = false;
};

class CAoePane : public GridPane::CPaneForm {
public:
    CAoePane(CAoeFrame& frame, UINT form, int gridId, UINT menu, UINT buyId, UINT sellId,
             std::span<const ClassicColumns::Def> table);
    ~CAoePane() override;

    void OnInitialUpdate() override;
    CGridCtrl& Grid() { return m_grid; }
    const CGridCtrl& Grid() const { return m_grid; }
    CAoeFrame& Frame() { return m_frame; }
    bool IsStage() const;
    std::span<const ClassicColumns::Def> Table() const { return m_table; }
    int ColumnCount() const { return int(m_table.size()); }

    // ---- columns
    // The built-in widths by column id (0: hidden).
    static std::vector<int> DefaultWidths(std::span<const ClassicColumns::Def> table);
    void BuildColumns(const GridPane::Columns& columns);
    GridPane::Columns GetColumns() const;
    // A heading the trader dragged from one place to another (the grid's column-dragged message).
    void OnMoveColumn(int from, int to);
    int GetColumnIndex(int id) const;
    int GetColumnType(int index) const;
    // The grid column of a column name (-1: none).
    int Col(const QString& name) const;
    // The ids of the rules' parameter and colour columns in this pane's table (-1: not in it).
    const std::vector<int>& ParameterIds() const { return m_parameterIds; }
    const std::vector<int>& ColourIds() const { return m_colourIds; }

    // ---- rows
    int RowCount() const { return m_grid.GetRowCount() - 1; }
    // While held, the grid's layout waits and the rows inserted share the choice lists of the
    // first (a file, an import, a column rebuild filled row by row).
    void HoldRows(bool hold);
    int InsertRow();
    CAoeRowTag* Tag(int row) const;
    CAoeRowTag& EnsureTag(int row);
    void DeleteRow(int row);
    void DeleteAllRows();
    QString Text(int row, const QString& name) const;
    void SetText(int row, const QString& name, const QString& text);
    qint64 Time(int row, const QString& name) const;
    void SetTime(int row, const QString& name, qint64 time);
    bool Editable(int row, const QString& name) const;
    void SetEditable(int row, const QString& name, bool editable);
    void SetOptions(int row, const QString& name, const QStringList& options);
    bool Checked(int row) const;
    void SetChecked(int row, bool on);
    void ColourSide(int row);
    void RestripeRows();
    void SortRows();
    // The buy and sell totals from every row.
    void UpdateTotals();
    // A row's share of the totals.
    struct TotalPart {
        bool buy = false;
        qint64 qty = 0;
    };
    TotalPart RowTotalPart(int row) const;
    // The totals after one row changed from before to its share now (the other rows as counted).
    void UpdateTotals(int row, TotalPart before);
    int CountCheckedRows() const;
    bool HasCheckedRows() const { return CountCheckedRows() > 0; }
    void SelectAll();
    void ClearAll();
    // The pre-send check; a refusal's reason is added to the error text.
    bool ValidateOrder(COrderMsg& order);
    QString m_errorText;

    // "Edit Order..." applies to the focused row: a strategy and a destination with a real destination.
    bool CanEditOrder() const;
    // "Edit Order..." on the focused row: its dialog, then with Send the row sent by send (false: refused,
    // reported with the error text).
    void EditOrder(const std::function<bool(int row)>& send);
    // Whether a command applies now (Select All and Clear All here; the panes add theirs).
    virtual bool CanRun(UINT id) const;
    // The parameter cells the trader may type, into the order (the columns named by wholeColumns
    // are left to the caller); Min Qty among them keeps the order's minimum quantity.
    void PutParameters(int row, COrderMsg& order, std::initializer_list<const char*> wholeColumns);
    // Risk Factor and the peg of the row into the order.
    void PutRiskAndPeg(int row, COrderMsg& order, const QString& pegColumn);
    // Asks (ask, caption with the count), runs run on each checked row from the bottom up and reports
    // those it refused (failed, failedCaption with the count and the error text); the refused number.
    int RunOnChecked(UINT ask, UINT caption, UINT failed, UINT failedCaption, const std::function<bool(int row)>& run);
    // The rules an edit of the column runs on its row (the strategy list and cells, the lock, the
    // totals, on the stage the price type).
    void ApplyEditRules(int row, int id);
    // Each cell of the row from text (times from time).
    void FillCells(int row, const std::function<QString(const ClassicColumns::Def&, qint64& time)>& text);

    // The destination choices: the enabled algo destinations of the order settings.
    static QStringList DestinationChoices();
    // The settings pages' "Default all MLEU orders to GTC".
    static QString TifWhenLocked(const QString& dest, bool mleuGtc);

protected:
    void OnSize(UINT nType, int cx, int cy) override;
    bool OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnIdleUpdateCmdUI(WPARAM wParam) override;
    // The form's two buttons, enabled by CanRun.
    UINT m_buttons[2] = {};
    bool OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    // The buy total in the buy colour, the sell total in the sell colour.
    bool OnCtlColor(CWnd* pChild, UINT nCtlColor, CTLCOLOR* pColors) override;
    virtual void OnEndEdit(int row, int id) = 0;
    // The rows are kept across a column rebuild (the stage) or loaded again (the orders).
    virtual void BeforeColumns() {}
    virtual void AfterColumns() {}
    virtual bool OnPaneEvent(QObject*, QEvent*) { return false; }
    void ShowPopup(QPoint global);

    CAoeFrame& m_frame;
    CGridCtrl m_grid;
    UINT m_menu;
    UINT m_buyId;
    UINT m_sellId;
    std::span<const ClassicColumns::Def> m_table;
    std::vector<int> m_indexOfType;
    std::vector<int> m_parameterIds;
    bool m_rowsHeld = false;
    std::vector<std::optional<QStringList>> m_heldChoices; // by column id
    std::vector<int> m_colourIds;
    int m_sortId = -1;
    qint64 m_buys = 0;
    qint64 m_sells = 0;
    bool m_sortAscending = true;

private:
    bool OnGridEvent(QObject* target, QEvent* e);
    void ShowTotals();
    int CompareCells(int rowA, int rowB, int id) const;
    GridPane::CGridEvents m_events;
    GridPane::CHeadingDrag m_headingDrag;
    GridPane::CHeadingClick m_headingClick;
    bool m_gridReady = false;
};
