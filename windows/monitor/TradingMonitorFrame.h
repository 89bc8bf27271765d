#pragma once
// CTradingMonitorFrame: the Trading Monitor window (kind 156). It subscribes the station's order
// and execution updates for every account and hands them to its list (CTmList) by date, loads
// the prior date's lists page by page, and runs the commands of its menu and row menu.
#include <QDate>
#include <QString>
#include <functional>
#include <memory>

#include "app/frames/SectionSavingFrame.h"
#include "controls/WindowDrag.h"
#include "windows/monitor/TmChangeOrder.h"
#include "windows/monitor/TmCommands.h"

class CDialog;
struct NMLISTVIEW;
class CDialogBar;
class COrderIdMsg;
class COrderMsg;
class CNewAllocationDlg;
class CTmActionDlg;
class CTmQuickChangeDlg;
class CTmAttribLegendDlg;
class CTmOrderRow;
class CJuxStatusBar;
class CProgressWnd;
class CTmList;
namespace ReportPrint {
struct CReport;
struct CSource;
} // namespace ReportPrint
class COrderListRplyMsg;
class CTradeListRplyMsg;
class CTradeUpdateMsg;

class CTradingMonitorFrame : public CSectionSavingFrame {
public:
    static constexpr int WindowType = 156;
    static constexpr int PageSize = 250;

    CTradingMonitorFrame();
    ~CTradingMonitorFrame() override;

    CTmList* List() const { return m_list; }
    CJuxStatusBar* StatusBar() const { return m_statusBar; }
    CDialogBar* TabBar() const { return m_tabBar.get(); }
    CDialogBar* InstrumentBar() const { return m_instBar.get(); }

    // ---- tabs
    void SelectTab(int tab);
    // "Prior &Date...": the date asked; on OK the tab's rows go and the lists of the date are asked.
    void OnPriorDate();
    // The prior-date dialog: true with the chosen date on OK. A plain date dialog unless set.
    std::function<bool(QDate& date)> AskPriorDate;
    void SetTabText(int tab, const QString& text);

    // ---- prior-date lists, page by page per instrument (E, F, O, X)
    void RequestPriorTrades(const QString& date, qint32 start, char instrument);
    void RequestPriorOrders(const QString& date, qint32 start, char instrument);
    bool PriorTradesLoading = false;
    bool PriorTradesComplete = false;
    qint32 PriorTradeLastId = 0;
    bool PriorOrdersLoading = false;
    bool PriorOrdersComplete = false;
    qint32 PriorOrderLastId = 0;
    bool TodayOrdersLoaded = false;
    bool TodayTradesLoaded = false;

    // ---- the order road and the data server (a test may put its own)
    std::function<QString(COrderMsg& order, bool confirm)> SendOrderFn;
    std::function<bool(CBaseMsg& msg)> SendToServerFn;

    // ---- actions on the selection (TmCommandsFrame.cpp, TmCommandsMaint.cpp)
    TmCommands::State CommandState() const;
    void CancelMarked();
    void CancelSelected();
    // The cancels of the visible orders: all, of a side, of the marked account or BO group.
    void CancelVisible(UINT command);
    // The open orders of every account in the symbols of the selected rows (asked first when
    // the settings confirm mass cancels).
    void CancelOrdersOfSelectedSymbols();
    void StatusOrders();
    void ShowHistory();
    // Changes the marked (or the newest working) order in the Order Change dialog.
    void ChangeOrder(bool newest, int focusPrice);
    void ChangeSelected();
    // The price action on the orders waiting for their quote: those quoted (or all); the ones
    // that cannot be changed, and those whose quote has not come in PendingQuoteWaitMs, are
    // counted and reported once.
    void ApplyPendingPriceActions(bool onlyQuoted);
    bool ApplyPriceAction(qint32 recordId, char instrument);
    // A price button of the quick action bar on its order.
    void BarPriceAction(qint32 recordId, int mode, double offset);
    void QuickChange();
    void InPlaceReplace();
    void QuickFill();
    // The Allocate dialog over the executions of the selected filled orders (tab 0).
    void Allocate();
    CNewAllocationDlg* Allocation() const { return m_allocation; }
    void Maintain();
    void MaintainSelected();
    void CloseSelected();
    void CreateOcoGroup();
    void RemoveOcoGroup();
    void SwitchToFocus();
    void OpenLegend(bool trade);
    // The settings sheet (General and Columns); on OK the list takes the new settings.
    void OpenSettings();
    // A command of the hot-key table: the monitor's action of its row; true when it was one.
    bool RunHotKey(UINT id);
    // The monitor's action of a window hot key (kind 3): cancels, changes, filter, ...; others
    // go to the global hot-key actions.
    void RunHotKeyAction(int action);
    // The order id message: the change dialogs of its order close; an IOI asks the trader.
    void OnOrderIdMsg(const COrderIdMsg& msg);
    // The window's level-1 quote of a symbol (the change dialog's).
    void SubscribeQuote(const QString& symbol, bool on);
    // The quote key a symbol is asked under: root and share class.
    static QString QuoteKeyOf(const QString& symbol);
    // The row menu at a screen point; rows stay held (not deleted) while it is open.
    void ShowRowMenu(QPoint screen);
    CTmActionDlg* ActionBar() const { return m_actionBar.get(); }
    CTmAttribLegendDlg* OrderLegend() const { return m_orderLegend; }
    CTmAttribLegendDlg* TradeLegend() const { return m_tradeLegend; }
    CTmChangeOrder& Change() { return m_change; }

    // The orders of Change Selected (and of the bar's Bid, Ask and MKT) waiting for a quote.
    struct PendingChange {
        qint32 recordId;
        char instrument;
        qint64 deadline; // ms since the epoch
    };
    static constexpr int PendingQuoteWaitMs = 10000;
    // The request id of the quotes the pending changes wait for.
    static constexpr qint32 PendingQuotesRqstId = -1;
    std::vector<PendingChange> PendingChanges;
    int PriceMode = 0;
    double PriceOffset = 0;
    QString QuoteSymbol;

    // ---- copy and export (TmExport.cpp): the selected rows; export All selects every row first
    void CopySelection();
    // The file is the settings' ExportFile without asking when SameExpFile is on, else the one
    // chosen in the save dialog; false when cancelled or not written.
    bool ExportRows(bool all);
    // Export to Basket (order tabs only): the selected orders (all first selected when asked) as
    // a basket file chosen in the save dialog; false when cancelled, not an order tab or not written.
    bool ExportRowsToBasket(bool all);
    // Sees the export's progress window when it shows and at each new percent.
    std::function<void(CProgressWnd&)> OnExportProgress;

    // ---- filters (TmFilterCmds.cpp): the header menu of a column position at a screen point
    void ShowHeaderMenu(int position, QPoint screen);
    // The header's mouse reports (at: header point): a right drag moves the window, a right
    // click (no move beyond the drag square) opens the header menu; a move forgets the hovered cell.
    void OnHeaderMouse(UINT code, QPoint at, QPoint screen);
    void AddEditFilter(int position);
    void RemoveFilter(int position);
    void LoadFilters();
    int HeaderMenuPosition() const { return m_headerPosition; }
    // The column id under the header menu's point; -1 for the lead, the filler or none.
    int HeaderMenuColumnId() const;
    // The row and column position of a right click in the list, kept by record id.
    void RememberRightClick(const NMLISTVIEW& click);
    void SetRightClick(int index, int position);
    // "Add/Replace Filter": the condition the right-clicked cell makes for its column.
    bool AddReplaceFilter();
    bool MayAddReplaceFilter() const;
    // The filter dialog while it runs.
    CDialog* FilterDialog() const { return m_filterDialog; }

    // ---- printing (TmPrint.cpp): the rows (the selected ones when asked) to the printer or a PDF
    bool PrintRows(bool selection, const QString& pdfPath = {}, QString* printedTo = nullptr);
    // The report of the rows for the print dialog and the preview.
    ReportPrint::CReport MakeReport(bool selection);

    // The execution alerts of the settings: beep, sound, report window.
    void AlertExecution(const CTradeUpdateMsg& update);
    void UpdateCounts();
    void ApplyInstrumentBoxes();

    // ---- CBaseFrame
    void InitFrame() override;
    void TakeOpenValues(const CWindowOpenArgs& args, bool afterFirstUpdate) override;
    void RegisterSubscriptions() override;
    void OnServerMessage(CBaseMsg& msg, void* item) override;
    void OnRequestReply(CBaseMsg& msg) override;
    // The answer to the quotes the pending changes asked for: their subscription ends.
    void RequestQuoteData(CBaseMsg& reply) override;
    void OnTick125ms() override;
    void OnTick1s() override;
    void OnTick2s() override;
    void OnActivate(UINT state, bool byMouse) override;
    void OnOrderListReset(char instrument) override;
    void OnTradeListReset(char instrument) override;
    void OnOrderListLoaded(char instrument) override;
    void OnTradeListLoaded(char instrument) override;
    void OnAccountListComplete() override;
    void OnStartupComplete() override;
    void OnOrderSettingsChanged(int value, const QString& mask) override;
    bool PreTranslateMessage(MSG* pMsg) override;
    bool OnCommand(WPARAM wParam, LPARAM lParam) override;
    // A local client's commands: to the front, changing the newest open order (the price
    // focused, or the first field), or showing the open orders.
    void OnClientCommand9() override;
    void OnClientCommand10() override;
    void OnClientCommand13() override;
    // A login is starting: an order change in progress ends unsent.
    void OnLoginStarting() override;

    // Reads the window's section into the list; writes it (own section, or the template copy).
    // Saved by CSectionSavingFrame's rule: "SingleMonitor-n" and its template copy, the trader's
    // close writing "SingleMonitor-0".
    void LoadSettings();
    void SaveSettings(bool templateCopy) override;

protected:
    int OnCreate() override;
    QString SectionKind() const override { return QStringLiteral("SingleMonitor"); }
    // An order change in progress ends unsent, and the updates' subscription ends.
    void OnClosing() override;
    // Changed filter conditions are offered for saving (Yes or No) before the window's keys go.
    void OfferChanges(bool closing) override;

private:
    void MapCommands();
    void ReadBarSwitches();
    // The section's last filter file, and its start-up file when the settings restore it and the
    // opener put no condition.
    void StartFilters();
    bool CreateBars();
    void Subscribe(bool registering);
    void OnPriorOrderPage(COrderListRplyMsg& reply);
    void OnPriorTradePage(CTradeListRplyMsg& reply);
    void ShowMessage(const QString& text);
    // The export's result told: "Unable to open export file." or "Data exported successfully.".
    bool ExportDone(bool written);
    QString TypeName() const;
    void MapRowCommands();
    void MapFilterCommands();
    void MapPrintCommands(); // TmPrint.cpp
    // The row of an order on the tab shown, looked up again by its record id.
    CTmOrderRow* FindOrderRow(qint32 recordId) const;
    int Box(const QString& text, const QString& caption, UINT type);
    QString SendOrderMsg(COrderMsg& order, bool confirm);
    bool SendServerMsg(CBaseMsg& msg);
    void SendCancel(qint32 recordId, const QString& acct, char side, char instrument);
    // The quotes that the waiting price actions need (request id -1).
    void RequestPendingQuotes(const QStringList& symbols);

    CTmList* m_list = nullptr;
    CJuxStatusBar* m_statusBar = nullptr;
    std::unique_ptr<CDialogBar> m_tabBar;
    std::unique_ptr<CDialogBar> m_instBar;
    bool m_showInstBar = false;
    char m_monitorInstrument = 0;
    QString m_symbolFilter;
    QString m_accountFilter;
    char m_pendingOrderInstrument = 0;
    qint32 m_pendingOrderId = 0;
    CTmChangeOrder m_change;
    std::unique_ptr<CTmActionDlg> m_actionBar;
    CTmAttribLegendDlg* m_orderLegend = nullptr;
    CTmAttribLegendDlg* m_tradeLegend = nullptr;
    CTmQuickChangeDlg* m_quickChange = nullptr; // the Quick Change popup while it runs
    CNewAllocationDlg* m_allocation = nullptr;
    int m_headerPosition = -1;
    int m_headerPressPosition = -1;
    CWindowDrag m_drag;
    CDialog* m_filterDialog = nullptr;
    int m_cancelCellTicks = 0;
    qint32 m_rightClickRecord = 0;
    bool m_rightClickTrade = false;
    int m_rightClickPosition = -1;
};
