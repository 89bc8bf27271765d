#pragma once
// CTmList: the trading monitor's list, a virtual report list over the rows of the tab shown.
// It owns the four maps of rows, the column layout and the row filter (as the filter's host),
// applies the updates the frame hands it, and keeps its repaints to the frame's 125 ms tick.
#include <QFont>
#include <QString>
#include <deque>
#include <unordered_set>
#include <functional>
#include <memory>

#include "controls/SymbolDragList.h"
#include "platformgui/ListCtrl.h"
#include "windows/monitor/TmCells.h"
#include "windows/monitor/TmColumns.h"
#include "windows/monitor/TmCounts.h"
#include "windows/monitor/TmFilter.h"
#include "windows/monitor/TmRows.h"
#include "windows/monitor/TmSettings.h"

class CJuxHeaderCtrl;
class COrderListRplyMsg;
class COrderUpdateMsg;
class CTradeListRplyMsg;
class CTradeUpdateMsg;

class CTmList : public CListCtrl, public CTmFilterHost {
public:
    // accounts: the account records rows are made for (default: the data cache's).
    explicit CTmList(CTmRowStore::AcctLookup accounts = {});
    ~CTmList() override;

    bool Create(CWnd* parent, UINT id);

    CTmRowStore& Store() { return m_store; }
    // Whether the instrument bar shows the instrument's rows.
    bool InstrumentShown(char instrument) const;
    CTmColumnLayout& Layout() { return m_layout; }
    CTmFilter& Filter() { return m_filter; }
    CTmSettings& Settings() { return m_settings; }
    const CTmCellContext& Context() const { return m_context; }
    int Tab() const { return m_tab; }
    bool IsOrderTab() const { return TmIsOrderTab(m_tab); }

    // ---- tabs and filling
    // Shows another tab: the list emptied, the columns of the tab built, its rows shown (today's
    // loaded from the cache when its map is empty).
    void SwitchTab(int tab);
    // Empties the list and fills it again from the current tab's map through the filter.
    void RefreshRows() override;
    // Today's orders or executions from the data cache; the frame's loaded mark is set.
    void ReloadOrders();
    void ReloadTrades();
    // The day's rows already in the store (made by the caller) are shown as a reload shows them.
    void TakeTodayRows();
    // Builds the columns of the current tab and puts the headers' sort and filter marks on.
    void SetupColumns();
    // The header's widths and order back into the tab's column set.
    void CaptureColumns();
    // The cell context from the settings and the station's rights.
    void ApplySettings();
    void SortRows();
    // A header click on a position: sorts (twice: the other direction) when the column can be.
    void OnHeaderClick(int position);

    // ---- updates (today's records are the cache's)
    void OnOrderUpdate(const COrderUpdateMsg& msg, COrderUpdateItem* record);
    void OnTradeUpdate(const CTradeUpdateMsg& msg, CTradeUpdateItem* record);
    // A prior date's update: the rows own their records, which take the message's fields.
    void OnPriorOrderUpdate(const COrderUpdateMsg& msg);
    void OnPriorTradeUpdate(const CTradeUpdateMsg& msg);
    // Today's order record changed without an order update (its ids, an event): the row is
    // repainted and refiltered on the order tabs of today.
    void OnOrderRecordChanged(qint32 recordId);
    // The newest live order of a known account (0 and empty: none). An order update about to be
    // applied: the mark stays on its order while it lives and its account is known; a higher record
    // id of a known account becomes the mark (as from an acknowledgement or a returned order).
    void NoteLastOrder(qint32 recordId, const QString& acct, bool live);
    void OfferLastOrder(qint32 recordId, const QString& acct);
    qint32 LastOrderId = 0;
    QString LastOrderAcct;
    // One page of a prior date's list: the records pass to the rows; the page's last record id.
    qint32 AddPriorOrderPage(COrderListRplyMsg& reply);
    qint32 AddPriorTradePage(CTradeListRplyMsg& reply);
    void ClearPriorOrders();
    void ClearPriorTrades();

    // ---- complex option orders: legs show only under their expanded parent
    // The legs of a parent on its day's map that may show (a record; on tab 4 of the prior date),
    // in record order.
    std::vector<CTmOrderRow*> LegsOf(const CTmOrderRow& parent) const;
    // The parent of a BatchId takes its executed and leaves quantities from its legs; it is
    // then repainted and refiltered when its day is shown.
    void UpdateSpreadParent(const QString& batchId, bool prior);
    // A click in the lead column of a spread parent: its legs shown under it, or hidden again.
    bool ToggleSpreadRow(int index);
    // The cache let go of its records (a new list or account list): every row goes.
    void DropTodayRows(bool orders);
    void DetachAll();
    // While held (a menu or dialog on the rows is open) a deleted order or execution keeps its
    // row; the deletions run when the last hold ends.
    void HoldRows() { ++m_holds; }
    void ReleaseRows();
    bool RowsHeld() const { return m_holds > 0; }

    // ---- rows shown
    int RowCount() const { return int(m_shown.size()); }
    CTmOrderRow* OrderRowAt(int index) const;
    CTmTradeRow* TradeRowAt(int index) const;
    int IndexOfRow(const void* row) const;
    std::vector<CTmOrderRow*> SelectedOrderRows() const;
    std::vector<CTmTradeRow*> SelectedTradeRows() const;
    // The row at the selection mark (the focused row, else the first selected).
    int MarkedIndex() const;
    QString CellText(int index, int position) const;
    // The symbols of the selected rows as a drag takes them: each qualified with its instrument,
    // its underlying (else the symbol) as the second text.
    CSymbolDragList DragList() const;
    // The tip of a header column while more than one row is selected: the total of the selected
    // rows' quantities, or their average execution price, for the columns that have one.
    QString HeaderTipText(int position) const;
    // The list position (column) under a point of the list's viewport, -1 when none.
    int PositionAt(QPoint viewportPoint) const;
    CTmCounts Counts() const;

    // ---- the "Cxl" cell under the mouse, drawn in the hover colours
    // A mouse move over the list at a viewport point: the cells it leaves and enters repainted.
    void OnHoverMove(QPoint viewportPoint);
    // The mouse went over the header or left the list: the hovered cell is forgotten.
    void ForgetHover();
    int HoverItem() const { return m_hoverItem; }
    bool HoverInCxl() const { return m_hoverInCxl; }

    // ---- repainting: updates only mark rows; the frame's tick repaints them
    void RepaintChanged();
    bool HasChanges() const { return m_allChanged || !m_changed.empty(); }
    int RepaintCount() const { return m_repaints; }

    // ---- the filter's host
    int ColumnPosOf(int columnId) const override { return m_layout.ColumnPosOf(columnId); }
    int HeaderCount() const override;
    QString HeaderText(int position) const override;
    void SetHeaderText(int position, const QString& text) override;
    void SetHeaderFiltered(int position, bool filtered) override;
    void SetFilterTitle(const QString& fileName) override;
    void ShowFileError(const QString& path) override;
    Answer AskSave(const QString& question, bool allowCancel) override;
    QString AskSavePath(const QString& initialName) override;

    // What the list asks of its frame: the loaded marks, the counts, the title.
    std::function<void(bool orders)> m_onTodayLoaded;
    std::function<void()> m_onCountsChanged;
    std::function<void(const QString&)> m_onFilterTitle;
    // The prior dates ("yyyyMMdd") of tabs 3 and 4.
    QString PriorTradeDate;
    QString PriorOrderDate;

protected:
    void GetDispInfo(NMLVDISPINFO& info) override;
    LRESULT OnCustomDraw(NMLVCUSTOMDRAW& cd) override;
    // A left drag over selected rows drags their symbols out (the copy effect).
    bool OnDragMouse(UINT message, QPoint point, Qt::KeyboardModifiers mods) override;
    // The cells drawn by hand (CDDS_SUBITEM): the "Cxl" cell of a working order, the lead
    // cell of a spread parent (its box) and of a leg (its tree lines).
    LRESULT DrawCell(NMLVCUSTOMDRAW& cd, int index);
    // AlwaysHilite: a selected row drawn while another window is active takes the theme's
    // selection colours in its cells.
    bool KeepsSelectionLit(const NMLVCUSTOMDRAW& cd) const;
    static LRESULT LightSelection(NMLVCUSTOMDRAW& cd);
    LRESULT DrawCancelCell(NMLVCUSTOMDRAW& cd, int index);
    void DrawTreeCell(QPainter& p, const QRect& cell, const CTmOrderRow& row, COLORREF text) const;

private:
    bool OrderRowShows(CTmOrderRow& row);
    bool TradeRowShows(CTmTradeRow& row);
    // No row shown and none selected (the list's count is the caller's to set).
    void UnlistRows();
    // A row whose item leaves the list is not visible until it is tested again.
    void MarkUnlisted(void* row) const;
    // A prior date's update without the live sort that follows it.
    void ApplyPriorOrderUpdate(const COrderUpdateMsg& msg);
    void ApplyPriorTradeUpdate(const CTradeUpdateMsg& msg);
    // One page of a prior date's orders or trades: each record takes the reply's instrument and goes
    // to the store through file; while tab is shown, the new rows that shows passes are listed in
    // page order. The page's last record id.
    template <class Item, class Row>
    qint32 ListPriorPage(std::vector<std::unique_ptr<Item>>& list, char instrument, int tab,
                         Row* (CTmRowStore::*file)(std::unique_ptr<Item>), bool (CTmList::*shows)(Row&));
    // Puts a row in the list (at the top, or at the end when appending or sorting live).
    void InsertShown(void* row, bool append);
    void RemoveShown(const void* row);
    void MarkChanged(const void* row);
    // A changed row: repainted, or put in or taken out as the filter and the tab say.
    void RefilterOrderRow(CTmOrderRow& row, bool mayInsert);
    void RefilterTradeRow(CTmTradeRow& row);
    // countsNow: the status bar's counts at once; otherwise at the next repaint (a list loaded page by
    // page counts its rows once a tick, not once a page).
    void CommitItemCount(bool countsNow = true);
    // The symbol column widens to show the symbol of the row given (every shown row without one)
    // whole; it never narrows, and a column the trader hid stays hidden.
    void FitSymbolColumn(const void* row = nullptr);
    void ShowFromMap();
    CTmRowStore::Spreads& SpreadsOfTab() { return m_tab == TmTabPriorOrders ? m_store.PriorSpreads : m_store.TodaySpreads; }
    const CTmRowStore::Spreads& SpreadsOfTab() const
    {
        return m_tab == TmTabPriorOrders ? m_store.PriorSpreads : m_store.TodaySpreads;
    }
    bool LegMayShow(const CTmOrderRow& leg) const;
    // Leg items out of the list, and back in after each expanded parent (the last one marked).
    void RemoveLegItems();
    void InsertExpandedLegs();
    void RelayLegs();
    // A change of the rows shown that keeps the selection and focus on their rows.
    void KeepSelection(const std::function<void()>& change);
    // An order update of a spread parent or leg on its day's map.
    void FollowSpreadUpdate(CTmOrderRow& row, bool prior);
    // Today's order row deleted ('D'): out of the list and the map; a leg's parent recomputed.
    void RemoveOrderRow(CTmOrderRow& row, const QString& key);

    CTmRowStore m_store;
    CTmColumnLayout m_layout;
    CTmFilter m_filter;
    CTmSettings m_settings;
    CTmCellContext m_context;
    std::unique_ptr<CJuxHeaderCtrl> m_header;
    std::deque<void*> m_shown; // CTmOrderRow* on order tabs, CTmTradeRow* on execution tabs
    std::unordered_set<const void*> m_shownSet; // the rows of m_shown, to ask without a search
    std::vector<const void*> m_changed;
    bool m_allChanged = false;
    bool m_countChanged = false;
    int m_tab = TmTabAllOrders;
    int m_repaints = 0;
    int m_holds = 0;
    // Today's maps hold every row of the cache's lists (loaded, and kept by the updates since).
    bool m_todayOrders = false;
    bool m_todayTrades = false;
    QRect CancelCellRect(int index) const;
    void RepaintCancelCell(int index);
    QPoint m_dragFrom{-1, -1};
    QString m_today; // "yyyyMMdd" of the paint under way
    int m_hoverItem = -1;
    bool m_hoverInCxl = false;
    QFont m_secondFont; // the unconfirmed orders' font, made from the list's at painting
    std::unique_ptr<QObject> m_mouseWatch;
    std::vector<QString> m_heldOrderDeletes;
    std::vector<QString> m_heldTradeDeletes;
};
