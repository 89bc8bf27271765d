#pragma once
// CStockWatchFrame: the watch list. One row per symbol (or title, or blank separator) in a virtual
// report list; the data-window base keeps one quote subscription per distinct symbol, a quote only
// updates its rows' texts and highlight countdowns, and the quarter-second tick repaints the rows
// that changed. The list is kept in ./Stocks/*.stk files; the window's section names its file, its
// columns, its sort and its look (CStockWatchSettings), which the settings sheet edits and may hand
// to every other stock watch.
#include <QFont>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "app/frames/DataFrame.h"
#include "windows/quotes/StockWatchRows.h"
#include "windows/quotes/StockWatchSettings.h"
#include "controls/SymbolDragList.h"

class CAlertLegendDlg;
class CCmdUI;
class CHotKeyRow;
class CMenu;
class CListCtrl;
class COrderMsg;
class CQuoteInfo;
class CStatusBar;
class CStockWatchList;
class CSymbolDragList;
class CSwGeneralPg;
class CSwMiscPg;
class QLineEdit;
class QObject;

class CStockWatchFrame : public CDataFrame {
public:
    static constexpr int WindowType = 104;
    static constexpr int MarketWatchType = 115;

    CStockWatchFrame();
    ~CStockWatchFrame() override;

    // ---- hooks of the window framework
    void InitFrame() override;
    void ReadSection() override;
    void WriteSection() override;
    void SaveState(int instance) override;
    // At the exit: a changed list is offered for saving, then the section (and the template copy).
    void SaveStateAndClose(int instance) override;
    void OnTick1s() override;
    void OnTick250ms() override;
    void OnTick2s() override { SortNow(); }
    void OnTick5s() override { SortNow(); }
    void OnTick10s() override { SortNow(); }
    void OnTick15s() override { SortNow(); }
    void OnTick30s() override { SortNow(); }
    void OnTick60s() override { SortNow(); }
    bool PreTranslateMessage(MSG* pMsg) override;
    // Activated: the selection is marked and, while Link Windows runs, the offered link group is
    // taken; deactivated: the selection looks unselected.
    void OnActivate(UINT state, bool byMouse) override;
    bool OnCommand(WPARAM wParam, LPARAM lParam) override;
    bool OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

    // ---- the list
    CStockWatchRows& Rows() { return m_rows; }
    const CStockWatchLook& Look() const { return m_settings; }
    const CStockWatchSettings& Settings() const { return m_settings; }
    CStockWatchSettings& Settings() { return m_settings; }
    CListCtrl* List() const;
    // The row limit ("MaxStocks" of the values file).
    int SymbolLimit() const;
    // A symbol typed into a row (-1: a new row at the end); false at the limit (message shown).
    bool EnterSymbol(int index, const QString& text);
    void InsertBlankRow(int index);
    void DeleteRow(int index);
    void MoveRow(int from, int to);
    // Sorts by a column; the same column again reverses the order.
    void SortByColumn(int column);
    int SortColumn() const { return m_sortColumn; }
    // Sorts again by the sort column in its direction (the automatic sort's tick).
    void SortNow();
    // "SortInterval": 0 to 5 choose 2, 5, 10, 15, 30 or 60 seconds; anything else sorts only on request.
    void ApplySortInterval(int interval);
    bool SortAscending() const { return m_sortAscending; }
    int SelectedRow() const;
    QString SelectedSymbol() const;
    // The in-place symbol edit of a row, holding typed when given. For -1 a new row: at newRowAt when
    // given, else before the only selected row, else at the end.
    void BeginEdit(int index, const QString& typed = {}, int newRowAt = -1);
    bool IsEditing() const;
    QLineEdit* EditControl() const { return m_pEdit; }
    // With keep the text is taken; goOn opens the next new row after a new symbol.
    void EndEdit(bool keep, bool goOn = true);
    // Column widths and display texts.
    int ColumnWidth(int column) const { return m_widths[size_t(column)]; }
    // The columns' display order ("Columns"): column ids from left to right.
    std::array<int, CStockWatchRows::ColumnCount> ColumnOrder() const;
    void SetColumnOrder(const std::vector<int>& order);
    void SetColumnWidth(int column, int width);
    QString CellText(int row, int column) const { return m_rows.CellText(row, column, m_settings); }
    // The selected rows in list order.
    std::vector<int> SelectedRows() const;

    // ---- settings and bars
    // "Settin&gs...": the sheet with the General and Miscellaneous pages; OK applies and saves.
    void OnSettings();
    // The settings sheet's pages on the window (after OK or Apply).
    void TakeSettingsPages(const CSwGeneralPg& general, const CSwMiscPg& misc);
    // Settings taken (from the sheet or another stock watch): precision, texts, highlights,
    // columns, colours, bars and the sort interval.
    void ApplySettings();
    // The sheet's values after OK: [StockWatch-Prop] written (all, or the changes from before) and
    // every other stock watch told.
    void PropagateSettings(const CStockWatchSettings& before, bool changesOnly, bool columnsChanged);
    void OnSameTypeSettingsChanged() override;
    // The global settings changed: the precision and the [General] look, the texts made again.
    void OnOrderSettingsChanged(int value, const QString& mask) override;
    // A record created for a symbol a row shows: the symbol is asked for again.
    void OnQuoteItemCreated(CQuoteInfo& item) override;
    // The option rows are repainted (their model values were computed again).
    void OnCacheRefresh5s() override;
    static QString SharedSettingsFile();
    void ToggleMenuBar();
    void ToggleStatusBar();
    void ToggleHeader();
    CStatusBar* StatusBar() const { return m_pStatus; }
    // Runs before the sheet opens (tests fill or check the pages here).
    std::function<void(CSwGeneralPg&, CSwMiscPg&)> m_beforeSheet;

    // ---- list files (names are plain file names in the Stocks folder)
    static QString StocksFolder();
    bool LoadList(const QString& path);
    bool SaveList(const QString& path);
    QString ListFile() const { return m_listFile; }
    bool IsModified() const { return m_modified; }
    // Before the list is replaced or the window closes: false when the trader cancelled.
    bool SaveListIfModified(bool allowCancel, bool ask);
    void NewList();
    bool SaveListAs();
    void LoadListDialog();

    // ---- orders and windows from a row
    // Buy ('B') or sell ('S') the selected row's default quantity at the far side, through the
    // order road; the order's reference text, or empty when nothing went.
    QString SendRowOrder(char side);
    void OpenLevelOne();
    // Buy, Sell, Short ("BUY", "SELL", "SSHRT"): one quoted row selected (and "OeWnd" 0) opens its
    // order window (options, futures ladder or Level I); otherwise, with the ListOE option, the list
    // order window for the selected symbols below the first selected row.
    void OpenOrderDialog(const QString& side);
    // The selected rows' symbols the list order window takes (no titles, spreads or futures).
    QStringList ListOrderSymbols() const;
    bool CanOpenOrderDialog() const;
    // The side a double-click opens the list order window on: the Bid or Ask cell's with "ColDblClk",
    // else from the row's position.
    QString DoubleClickSide(int column, int row) const;
    // "Switch to Focus Window": the selected symbol to the focus window.
    void SendSelectedToFocusWindow();
    // "Spread...": the spread list dialog; the spread chosen is added as a row.
    void InsertSpreadFromList();
    // A spread row before the only selected row (else at the end); -1 at the limit
    // (message shown) or for an empty name.
    int AddSpreadRow(const QString& name);
    // "Alert Legend...": the open legend brought forward, else a new one.
    void OpenAlertLegend();
    CAlertLegendDlg* AlertLegend() const { return m_pAlertLegend; }
    // "Buy Basket...", "Sell Basket...": the display symbols of the selected rows to the basket window;
    // two rows or more, not in manager mode.
    void OpenBasket(const QString& side);
    QStringList BasketSymbols() const;
    bool CanOpenBasket() const;
    // The double-click action ("DoubleClkAct") on a row (column: the cell's, -1 unknown).
    void OnDoubleClick(int row, int column);
    // Level I or II, Time and Sales, the chart window or the chart program on the selected row.
    void OpenWindowForRow(UINT command);
    // "Cancel All Selected": the open orders of the selected symbols on the command's side, after the
    // question when asked for; the symbols cancelled.
    int CancelOpenOrders(UINT command);
    // "Cover": the positions of the selected symbols (every account) closed at the percent; the
    // question comes when asked for and always on a manager station. The symbols covered.
    int CoverPositions(UINT kind, int percent, bool ask);
    // The row's symbol to the link group.
    void SetLinkSymbol();
    // "Specific Highlighting" of the selected row's symbol.
    void ToggleSpecificHighlight();
    // The alert highlights of the selected rows (or all).
    void RemoveAlertHighlights(bool all);
    // The symbols of a drop (or a paste): loaded under the limit, the automation told.
    bool DropSymbols(const CSymbolDragList& list);
    // The selected symbol rows as a drag text.
    CSymbolDragList DragList() const;
    // Drags the selected rows out; with Alt the row moves inside the list instead.
    void BeginRowDrag(int row, bool move);
    // The selection band from the height where it started to the pointer: every row whose top or bottom
    // lies between the two is selected, and the row under the pointer; the others are not.
    void SelectRowsBetween(int startY, QPoint at);
    // A row moved in the list (Alt held): the drop mark follows the pointer (viewport point); the
    // release moves the row above the marked row, or to the end below the last; Esc or the right
    // button cancels.
    void TrackRowDrag(QPoint at);
    void EndRowDrag(QPoint at);
    void CancelRowDrag();
    bool IsRowDragging() const { return m_dragFrom >= 0; }
    // Ends a selection band (Esc); false when none was being dragged.
    bool EndSelectDrag();
    void OnBlink() override;
    // A click x pixels into a row's "Alerts" cell: the news, the alerts or the exchange alerts of
    // the icon there (the indicators then count as seen); false when no icon was hit.
    bool OnAlertsCellClick(int row, int x);
    // The positions of the rows' symbols (after position totals change).
    void BindPositions();

    // ---- hot keys
    // A key of the hot-key table: its command runs (true when it was one).
    bool TranslateHotKey(const MSG& msg);
    // A hot key of the table on the selected row: an action key runs its action, an order key
    // sends its order (repeated as the key says); false when refused (the reason shown).
    bool RunHotKey(const CHotKeyRow& row, const QString& destination = QString());
    // An order key for the selected row: once, or once for each destination of the multi-destination
    // list its destination names (the row's instrument's lists, where the station allows them).
    void RunHotKeyForSelection(const CHotKeyRow& row);
    // The action of a special hot key.
    void RunWindowHotKey(int action);
    quint64 QuotesTaken() const { return m_quotesTaken; }

    // The header's caption menu: the menu bar's popups, the window commands ("System") and the exits;
    // system lives as long as popup.
    void BuildCaptionMenu(CMenu& popup, CMenu& system) const;

protected:
    int OnCreate() override;
    // Closed by the trader: a changed list is offered for saving first.
    void OnClose() override;
    int RowCount() const override { return m_rows.Count(); }
    bool OnRowMessage(int row, CBaseMsg& msg, void* item) override;
    void OnOtherMessage(CBaseMsg& msg, void* item) override;
    void RepaintRow(int row) override;
    void OnPositionTotalsUpdated() override { BindPositions(); }
    void OnAlertTriggered(CAlert& alert) override;
    void OnSpreadUpdated(CSpreadInfo& spread) override;
    void OnAccountListReset() override;
    void RegisterSubscriptions() override;
    // Level 1 with fundamentals, the quote kind of time and sales, and the close as the day's base
    // price when [General] "UseClosePrice" says so.
    void FillQuoteRequest(CQuoteRqstMsg& request) override;

private:
    // Binds a row to the cache's record with the station's entitlement to its market, and takes the
    // symbol's halt and imbalance state from its imbalance record.
    void BindRow(int row, CQuoteInfo* record);
    void ApplyImbalanceStatus(CSwRow& row);
    // The precision and the settings store's [General] values the rows' texts follow.
    void ReadGlobalLook();
    // The list's own font, shown while the window has no font of its own.
    std::optional<QFont> m_listFontSaved;
    void RowsChanged();
    // Subscribes the spreads that rows now show and drops those no row shows any more.
    void SyncSpreadSubscriptions();
    void UpdateTitle();
    void BuildColumns();
    // The order the header shows now, kept for the next build and the section.
    void TakeColumnOrder();
    // "Columns" of a section, over the current order when the key is there.
    void ReadColumnOrder(const QString& section, const QString& file, const QString& byDefault);
    QString ColumnOrderText() const;
    // The section's keys once more in "StockWatch-0" (without the window's own keys) for the
    // first stock watch.
    void WriteTemplateCopy();
    void ShowContextMenu(QPoint global);
    void MapCommands();
    // The enable rules of the menu bar's and the row menu's commands.
    void UpdateCommand(CCmdUI* ui) const;
    void RunCommand(UINT id);
    void ShowLimitMessage(const QString& text);
    void ApplyBars();
    void RegisterFeeds(bool subscribe);
    void CreateInputHandlers();
    // The commands beyond the list's own (bars, settings, orders, windows, highlights).
    bool OnWatchCommand(UINT id);
    void RepaintChangedRuns();
    bool ConfirmOrderAction(UINT question, UINT caption, const QString& side, const QString& percent);
    // Shows the refusal, or with the Level I hand-over finishes an equity order there (repeat: the
    // key's send count). False.
    bool ReportHotKeyProblem(UINT text, const COrderMsg* order = nullptr, int repeat = 1);
    // The checks of an order a hot key built; false (the reason shown or the order handed over) when one fails.
    bool ValidateHotKeyOrder(COrderMsg& order, int repeat = 1);

public:
    // An option order's contract fields from its quote, covered as [OES-Ooe] "Covered" says, opening
    // or closing against the position.
    static void SetOptionFields(COrderMsg& order, const CQuoteInfo& quote, int position);
    // The quantity of an order hot key whose quantity is "Default": the symbol's own quantities,
    // the instrument's default, then the position rules for the side.
    qint32 DefaultHotKeyQuantity(const QString& sideText, const QString& symbol, int position, char instrument) const;

private:
    QString RowQuoteSymbol(int row, bool underlyingForOption) const;

    CStockWatchRows m_rows;
    CStockWatchSettings m_settings;
    CStockWatchList* m_pList = nullptr;
    CStatusBar* m_pStatus = nullptr;
    std::unique_ptr<QObject> m_mouseFilter;
    std::unique_ptr<CSymbolDropTarget> m_dropTarget;
    std::vector<int> m_changedVisible;
    bool m_changedQueued = false; // the rest of the changed rows are asked for in a later turn
    int m_dragFrom = -1;
    QLineEdit* m_pEdit = nullptr;
    int m_editRow = -1;
    bool m_editNewRow = false;
    QString m_listFile;
    bool m_modified = false;
    int m_sortColumn = -1;
    bool m_sortAscending = false;
    int m_sortInterval = -1;
    bool m_closing = false;
    std::array<int, CStockWatchRows::ColumnCount> m_widths{};
    std::array<int, CStockWatchRows::ColumnCount> m_order{};
    std::unique_ptr<QObject> m_editFilter;
    bool m_listOffered = false;  // the exit's question about the list was asked
    bool m_widthsFitted = false; // the default widths were fitted to the font, or widths were read
    quint64 m_quotesTaken = 0;
    CAlertLegendDlg* m_pAlertLegend = nullptr; // destroys itself, clearing this
    QStringList m_spreadsShown;                // the spreads subscribed for the rows
};
