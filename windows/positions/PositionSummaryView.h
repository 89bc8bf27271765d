#pragma once
// CPositionSummaryView: the Position Summary window's list. It owns the rows (one per account,
// symbol and instrument in the "Positions" tab, one per spread in the "Spreads" tab), the row
// filter and the total row; the list is virtual and shows the accepted rows in list order. A
// position message re-tests its row, replaces the row's share of the totals and repaints that row;
// quote messages only mark rows dirty, and the frame's quarter-second tick repaints them once.
#include <QColor>
#include <QFontMetrics>
#include <QHash>
#include <QPoint>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platformgui/ListCtrl.h"
#include "windows/positions/PosCellText.h"
#include "windows/positions/PosFilter.h"
#include "windows/positions/PosListGestures.h"
#include "windows/positions/PosSettings.h"
#include "windows/positions/PosSpread.h"
#include "windows/positions/PosTotals.h"
#include "windows/positions/PositionRow.h"

class CHotKeyRow;
class CJuxHeaderCtrl;
class COrderMsg;
class CPositionMsg;
class CPositionSummaryFrame;
class CQuoteInfo;
class QPainter;

class CPositionSummaryView : public CListCtrl, public CPosFilterDialogHost, public CPosRowLookups {
public:
    enum Mode { ModePositions = 0, ModeSpreads = 1 };
    // List columns: the expand box first, column id k at k + 1, the filler last.
    static constexpr int ExpandColumn = 0;
    static constexpr int FillerColumn = CPosSettings::ColumnCount + 1;
    static int ListColumn(int id) { return id + 1; }
    // A column's alignment by its id, as its header has it (printing).
    static Qt::Alignment ColumnAlignment(int id);

    CPositionSummaryView();
    ~CPositionSummaryView() override;

    // The frame, when the parent is one, hears of subscriptions, titles and totals.
    bool Create(CWnd* parent, UINT id);
    CPosSettings& Settings() { return m_settings; }
    const CPosSettings& Settings() const { return m_settings; }
    CPsFilter& Filter() { return m_filter; }
    const CPosTotals& Totals() const { return m_totals; }
    int GetMode() const { return m_mode; }

    // ---- settings and columns
    void ReadSettings(const QString& section, const QString& file);
    // The settings into the section: the keys of the list, and "StartupFilter".
    void SaveSettings(const QString& section, const QString& file);
    void BuildColumns();
    void ApplyColours();
    // The settings as the settings sheet left them: column widths, value options, colours.
    void ApplySettings();
    void ApplyFont();
    void ApplyTotalRowPos();
    // The widths and display order the trader left in the header, into the settings.
    void ReadColumnLayout();
    // A column's width; 0 hides it.
    void SetColumnWidthById(int column, int width);
    // The filter's file as "LastFilter" in the window's own section.
    void WriteLastFilter(const QString& section, const QString& file) const;

    // ---- rows
    void RebuildRows(int mode);
    void OnPositionUpdate(const CPositionMsg& msg, CPositionItemEx* position);
    void OnQuoteUpdate(const QString& symbol);
    bool HasDirtyRows() const { return !m_dirty.isEmpty(); }
    // An account update: the rows of that account take its group, back-office group and
    // description ("Positions" tab); true when a row changed (the list is repainted).
    bool OnAccountUpdate(const QString& acct, const QString& groupId, const QString& boGroupId,
                         const QString& description);
    void RepaintDirtyRows();
    // Re-tests every row (forced) or the rows whose quote or position changed, then the totals.
    void RefreshAll(bool force);
    // Every row to its cached quote record.
    void RelinkQuotes();
    // Detaches the rows from account data that is about to be replaced.
    void DetachPositions();
    // The totals counted again, then the total row and the status panes redrawn.
    void ComputeTotals();
    // The qualified symbols of the rows with a position.
    QStringList RowSymbols() const;
    // Whether a listed row shows the qualified symbol.
    bool ShowsSymbol(const QString& symbol) const { return m_bySymbol.contains(symbol); }

    int RowCount() const { return int(m_list.size()); }
    CPositionRow* RowAt(int index) const;
    CPositionRow* FindRow(const QString& key) const;
    static QString RowKey(const QString& sym, const QString& acct, char instrument);
    QString CellText(int index, int column) const;
    QString TotalText(int column) const;

    // ---- selection
    QList<int> SelectedIndexes() const;
    CPositionRow* SelectedRow() const;
    void SelectOnlyIndex(int index);

    // ---- sorting (column ids; -1 unsorted)
    void SortByColumn(int column);
    void SortRows(int column, bool ascending);
    void Resort();
    int SortColumn() const { return m_sortColumn; }
    bool SortAscending() const { return m_sortAscending; }
    // Whether rows can be ordered or filtered by the column.
    static bool IsSortable(int column);
    static bool IsFilterable(int column);
    // <0, 0, >0: a before, equal, after b in ascending order.
    static int CompareRows(const CPositionRow& a, const CPositionRow& b, int column, const PosColumns::Options& options);

    // ---- row editing
    bool CanInsertBlankRow() const;
    void InsertBlankRow();
    bool CanDeleteRow() const;
    void DeleteBlankRow();
    bool CanMoveRow(bool up) const;
    void MoveRow(bool up);
    void HideSelectedRows();
    void RestoreHiddenRows();
    bool HasHiddenRows() const { return !m_hiddenRows.isEmpty(); }

    // ---- texts out
    // The shown columns' headers, the total row when shown, then the selected rows; tab separated.
    QString CopyText() const;
    // Every listed row as comma separated values, fields quoted where they need it.
    QString ExportText() const;

    // The column under a point of the list's viewport, -1 when none.
    int ColumnIdAt(int x) const;
    // The row drawing shows the selection in the highlight colour only while the frame is active.
    void SetActiveFrame(bool active);

    // ---- commands and orders (PosCommands.cpp, PosOrders.cpp)
    // OpeningPosition + SharesBot - SharesSld.
    static qint32 NetPosition(const CPositionItemEx& position);
    // Whether some row the view made (listed or not) has a position that passes the test.
    bool AnyPosition(const std::function<bool(const CPositionItemEx&)>& test) const;
    // AnyPosition for the editors' dialogs (PsPositionSearch).
    std::function<bool(const std::function<bool(const CPositionItemEx&)>&)> PositionSearch() const;
    // The commands' enablement (Cover, Selected, All Visible, Cancel All Selected / Visible,
    // Buy/Sell/Short, Details, maintenance, Set Link Symbol).
    bool CanCover() const;
    bool CanCloseSelected() const;
    bool CanCloseAllVisible() const;
    bool CanCancelSelected() const;
    bool CanCancelVisible() const;
    bool CanOpenOrderWindow() const;
    bool CanShowDetails() const;
    bool CanAdjustOpening() const;
    bool CanCreateOpening() const;
    bool CanAdjustLocate() const;
    bool CanCreateLocate() const;
    bool CanConvert() const;
    bool CanLinkSymbol() const;
    bool CanAllocate() const;
    bool CanExercise() const;
    // An order window filled from the selected row ("BUY", "SELL", "SSHRT", or with cover the
    // words "Close", "Half", "Quarter"); a spread group row sends its closing spread order.
    void OpenOrderWindow(const QString& sideText, bool cover);
    // The List order entry window for the selected rows' symbols (futures left out) on the side,
    // with the ListOE option; placed at the last selected row.
    void OpenListOrderEntry(const QString& sideText);
    // The side an order window is given for a Cover word and the net position.
    static QString OrderWindowSide(const QString& sideText, qint32 net);
    // The spread order that closes a spread group row, its legs first, every order through the
    // order checks; false when nothing or not all of it went out.
    bool CoverSpreadRow(CPositionRow& row, const QString& sideText);
    // The close requests of the selected rows handed to the cache; the number handed.
    int CloseSelectedPositions(UINT command, int percent, bool confirm, bool onClose, bool defaultPrice);
    // The All Visible commands: every row selected, then closed.
    int CloseAllVisible(UINT command);
    // A Selected or All Visible command with its percentage and switches.
    int RunCloseCommand(UINT command);
    // The cancel requests of the selected rows (side by command); the number handed.
    int CancelSelectedOrders(UINT command);
    // Every listed row of the selected row's account (or back-office group); the number handed.
    int CancelVisibleOrders(bool byGroup);
    void ShowDetails();
    void LinkSelectedSymbol();
    // The double click's action (DoubleClkAct) on the selected row; column: the column id under it.
    void OnDoubleClick(int column);
    // The windows a row opens (the window commands and the double click): options order entry
    // for an option and the futures ladder for a future in place of the order windows; the
    // charts take an option's underlying. Column: the double-clicked column, -1 for a command.
    enum class RowWindow { LevelOne, LevelTwo, Mini, ClassicChart, Chart, TimeSales };
    // One selected row with a position, not a leg.
    bool CanOpenRowWindow() const;
    void OpenRowWindow(RowWindow window, int column = -1);
    // With ColDblClk, the side a double click on the Bid or Ask column gives (empty elsewhere).
    QString BidAskSide(int column, qint32 net) const;
    // The maintenance dialogs and their requests to the data server; true when a request went.
    bool EditOpeningPosition(bool create);
    bool EditLocate(bool create);
    // Conversion and opening position requests of the selected rows with an opening position.
    int ConvertSelected();
    // The allocation dialog over the executions of the selected equity and option positions.
    void AllocateSelected();
    // The exercise of the selected option position: the contracts asked, then the option's sale at
    // 0 and the underlying's trade at the strike booked on the server; true when both went.
    bool ExerciseOption();

    // ---- spreads, column fit and row drags (PosSpreadRows.cpp)
    // A click in the expand box of a spread group row: its legs shown below it or taken away.
    bool ToggleSpread(int index);
    void ExpandSpread(CPositionRow& group);
    void CollapseSpread(CPositionRow& group);
    // The legs of every expanded group inserted again below it (after a sort).
    void ReexpandSpreads();
    // The cache's periodic recalculation ended: the groups from their legs, the changed spreads'
    // legs made again, new spreads added.
    void OnSpreadTotalsUpdated();
    // Whether a point of the list's viewport lies in the expand-box column.
    bool IsExpandBoxAt(int x) const;
    // A divider's double click: the column as wide as its widest text (rows, and the total row
    // when shown) plus 12; the width, -1 for no such column.
    int FitColumnToContent(int listColumn);
    // Moving a row by hand (Alt and a drag with one row selected, "Positions" tab). The drop
    // index is the row 10 pixels below the pointer, the end of the list below the last row.
    bool BeginRowDrag();
    void MoveRowDrag(QPoint point);
    bool EndRowDrag(QPoint point, bool overList);
    void CancelRowDrag();
    bool IsRowDragging() const { return m_dragIndex >= 0; }
    int DropIndexAt(QPoint point) const;
    // The row at from placed before the row at to (to = RowCount(): last), selected.
    bool MoveRowTo(int from, int to);
    // A drag without Alt: a band or the symbols dragged out, by [General] ClickDrag.
    CPosListGestures& Gestures() { return m_gestures; }
    // Esc: a band in progress ends and every row is deselected; false when none ran.
    bool CancelBandSelection();
    // The selected rows with a quote record and a qualified symbol, in list order: the qualified
    // symbol (field 1), the quote's underlying or else the qualified symbol (2), the account (3).
    CSymbolDragList DragList() const;
    // [General] ClickDrag; a test may set its own (-1: the settings').
    int m_clickDrag = -1;

    // ---- hot keys (PosOrders.cpp)
    // A hot-key command of either range; false for any other command.
    bool OnHotKeyCommand(UINT id);
    void RunHotKeyAction(const CHotKeyRow& key);
    bool RunHotKeyOrder(const CHotKeyRow& key);
    bool SendHotKeyOrder(const CHotKeyRow* key, const QString& destOverride);
    bool ValidateHotKeyOrder(COrderMsg& order);
    // The refusal's box; false (the order is not sent).
    bool RejectHotKeyOrder(UINT text, const COrderMsg* order);
    QString DefaultDestination(const CQuoteInfo* quote) const;
    QString DefaultAccount(const QString& dest, const QString& sym, char instrument) const;
    qint32 DefaultQuantity(const QString& sideText, const QString& sym, qint32 net, char instrument) const;
    UINT HotKeyCommandId() const { return m_hotKeyCommand; }

    // ---- CPosFilterHost
    QString TraderName() override;
    void RefillList() override;
    CBaseFrame* FilterDialogParent() override;
    CJuxHeaderCtrl& FilterHeader() override;

    // ---- CPosRowLookups
    double AcctFxRate(const QString& sym, const CQuoteInfo* quote, const QString& acct) override;
    const CPositionItemEx* FindPosition(const QString& acct, const QString& sym, char instrument) override;
    const COrderUpdateItem* FindOrder(qint32 recordId) override;

protected:
    void GetDispInfo(NMLVDISPINFO& info) override;
    bool OnDragMouse(UINT message, QPoint point, Qt::KeyboardModifiers mods) override;
    LRESULT OnCustomDraw(NMLVCUSTOMDRAW& cd) override;

private:
    CPositionRow& AddRow(const QString& key, std::unique_ptr<CPositionRow> row);
    void FillAccountTexts(CPositionRow& row) const;
    void BuildPositionRows();
    void BuildSpreadRows();
    // A spread's legs from the cache's spread-leg map, recomputed, not yet the view's.
    std::vector<std::unique_ptr<CPositionRow>> MakeLegRows(const QString& spreadKey);
    void RecalcSpreadGroup(CPositionRow& group);
    // A new group row for a spread key, offered to the list; true when listed.
    bool AddSpreadGroup(const QString& spreadKey);
    // The spread's leg rows taken off the list and deleted; the quote symbols no row shows now.
    QStringList DropLegRows(const QString& spreadKey);
    void InstallRowDragFilter();
    bool IsRowVisible(CPositionRow& row) const;
    // Appends the row when the filter accepts it and it is visible.
    bool OfferRow(CPositionRow& row);
    // 0 unchanged, 1 appended, 2 removed.
    int RefreshRow(CPositionRow& row);
    void ReindexRows();
    void ListChanged();
    // The columns shown, in the settings' order (a column of no width is not shown).
    std::vector<int> ShownColumnIds() const;
    // The totals anew, then the list in its sort order (or as it stands, unsorted).
    void TotalAndShow();
    CPosTotals::Rules TotalRules() const;
    void RefreshCellOptions();
    void ShowTotalTexts();
    COLORREF CellColour(const CPositionRow& row, int column) const;
    void DrawSize(QPainter& p, const QRect& cell, const CPositionRow& row, const QColor& text) const;
    void DrawGridLines(QPainter& p, const QRect& cell) const;
    // RowHilite 1: the selected row's frame, drawn cell by cell between the first and the last
    // shown columns in display order.
    void FindFrameEdges();
    void DrawRowFrame(QPainter& p, const QRect& rowRect) const;

    CPositionSummaryFrame* m_frame = nullptr;
    std::unique_ptr<CJuxHeaderCtrl> m_header;
    CPosSettings m_settings;
    PosCellText::Options m_cellOptions;
    CPsFilter m_filter;
    CPosTotals m_totals;
    int m_mode = ModePositions;
    // Every row the view knows, in the order made; the key map points into it.
    std::vector<std::unique_ptr<CPositionRow>> m_rows;
    QHash<QString, CPositionRow*> m_byKey;
    // The listed rows in list order.
    std::vector<CPositionRow*> m_list;
    QHash<QString, QList<int>> m_bySymbol;
    QSet<int> m_dirty;
    QList<CPositionRow*> m_hiddenRows;
    int m_sortColumn = -1;
    bool m_sortAscending = true;
    bool m_activeFrame = true;
    int m_blankCount = 0;
    int m_dragIndex = -1;
    int m_dropIndex = -1;
    std::unique_ptr<QObject> m_rowDragFilter;
    CPosListGestures m_gestures{*this, [this] { return DragList(); }};
    UINT m_hotKeyCommand = 0;
    // The font measure of a paint, and the text of the cell the list draws next (the list asks
    // for it right after the cell's custom draw).
    std::optional<QFontMetrics> m_metrics;
    QFont m_paintFont; // the list's font at the start of a paint
    int m_rowHilite = 0;
    QColor m_frameColour;
    int m_frameLeft = -1; // viewport x of the frame's edges, -1 without shown columns
    int m_frameRight = -1;
    int m_drawnIndex = -1;
    int m_drawnColumn = -1;
    QString m_drawnText;
};
