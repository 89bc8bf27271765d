#pragma once
// CLevelTwoView: the Level II window's client: the bid grid (control 1688) on the left and the ask
// grid (control 1689) on the right, fed from the window's book, with the order defaults, the
// commands, the mouse and drop handling, the hot keys and the orders sent from the book. Every
// bid-side operation has an ask-side twin that differs in the list, the grid, the sort direction
// and the no-price value.
#include <QObject>
#include <QPoint>
#include <QRect>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "core/trading/SwRow.h"
#include "platformgui/View.h"
#include "windows/leveltwo/L2Book.h"
#include "windows/leveltwo/L2DepthBar.h"
#include "windows/leveltwo/L2ViewSettings.h"

class CBaseMsg;
class CBidAskRow;
class CBookRplyMsg;
class CGridCtrl;
class CHotKeyRow;
class CLevelTwoFrame;
class CMenu;
class CDropTarget;
class COrderMsg;
class CQuoteInfo;
class CSwRow;
class CWnd;

class CLevelTwoView : public CView {
public:
    static constexpr int BidGridId = 1688;
    static constexpr int AskGridId = 1689;

    CLevelTwoView();
    ~CLevelTwoView() override;

    CLevelTwoFrame* GetFrame() const { return m_frame; }

    // ---- symbol, book and refresh (LevelTwoView.cpp)
    bool Create(CFrameWnd* pFrame, int nID = IDW_PANE_FIRST) override;
    void OnInitialUpdate() override;
    CL2Book& Book() { return *m_book; }
    const CL2Book& Book() const { return *m_book; }
    CGridCtrl* Grid(bool ask) const { return ask ? m_askGrid : m_bidGrid; }
    CSwRow* QuoteRow() const { return m_quoteRow.get(); }
    QString CurrentSymbol() const;
    // The broker-code table's name of a maker in the symbol's market ("suffix_maker"); empty without a suffix.
    static QString BrokerName(const QString& symbol, const QString& maker);
    // Unsubscribes the shown symbol, empties the book and the quote fields and subscribes the new one.
    // link: a symbol the trader chose here, told to the window's link group (and the link target).
    // An empty text takes the symbol box's; the symbol already shown loads again only with force.
    void ChangeSymbol(const QString& symbol, bool link = false, bool force = false);
    // The book's settings from the settings record, the maker hooks and the grids' look.
    void ApplyBookSettings();
    // The display pass of both sides and one repaint of each grid.
    void RefreshBook();
    // Empties the book; a price-stepping hot key loads its order again on its next press.
    void ClearBook(bool gridLines)
    {
        m_pLastHotKey = nullptr;
        m_book->ClearBook(gridLines);
    }
    void DetachGridRows() { m_book->DetachGridRows(); }
    // Both grids again with this many lines a side.
    // keepColumns: the grids keep their columns as they are (else set up again from the settings).
    void RebuildGrids(int lines = DefaultLines, bool keepColumns = false);
    void ApplyBidBookEntry(const CL2BookMsg& e, bool undecorated) { m_book->ApplyBookEntry(false, e, undecorated); }
    void ApplyAskBookEntry(const CL2BookMsg& e, bool undecorated) { m_book->ApplyBookEntry(true, e, undecorated); }
    void ApplyBidMakerEntry(const CL2BookMsg& e, bool undecorated) { m_book->ApplyMakerEntry(false, e, undecorated); }
    void ApplyAskMakerEntry(const CL2BookMsg& e, bool undecorated) { m_book->ApplyMakerEntry(true, e, undecorated); }
    void ApplyBidPositionEntry(const CL2BookMsg& e) { m_book->ApplyPositionEntry(false, e); }
    void ApplyAskPositionEntry(const CL2BookMsg& e) { m_book->ApplyPositionEntry(true, e); }
    // An exchange alert of the window's symbol: its imbalance record and indicators, and while
    // DisplayOpenBidAsk is on the indicative bid and ask as the "IND" lines.
    void OnExchangeAlert(const CBaseMsg& msg);
    // One side's opening indication: the best-bid-and-offer price before the open, and the "IND" line
    // (before the open, or always without RmvWhenOpen).
    void ShowIndication(bool ask, double price, const QString& time);
    // The symbol's imbalance record bound to the quote line, its indications and the extended quote bar.
    void ShowImbalance();
    void ApplyBidQuote(const CL2QuoteMsg& q, const QString& maker) { m_book->ApplyQuote(false, q, maker); }
    void ApplyAskQuote(const CL2QuoteMsg& q, const QString& maker) { m_book->ApplyQuote(true, q, maker); }
    // A book snapshot into the book; then the columns are fitted and, while the ticket follows
    // the books' best prices, it takes its defaults.
    void OnBookReply(CBookRplyMsg& reply);
    void OnPositionBookReply(CBookRplyMsg& reply);
    void OnMdBookReply(CBookRplyMsg& reply);
    int RemoveCrossedEntries();
    // The symbol's book rules from the symbol, its quote and the status bar's primary market:
    // the book-code table, the removal of crossed entries, London's bids without price and the
    // Brazilian market.
    void ApplyBookRules();
    // The open orders bar lists the symbol's open orders again and, with IncludeOrders on, each
    // shows as an own-order line of the book.
    void ListOpenOrders();
    // A quote reply: the Level I record joins the quote row; a Level II reply fills the makers' lines.
    void ApplyQuoteReply(CBaseMsg& reply);
    static constexpr int DefaultLines = 50;

    // ---- settings (LevelTwoViewSettings.cpp)
    CL2ViewSettings& Settings() { return m_settings; }
    const CL2ViewSettings& Settings() const { return m_settings; }
    // Copies the global order defaults of the mask's groups, then with fromFile reads the record from
    // the frame's section; hands it to the book and lays out the columns.
    void LoadSettings(bool fromFile, int mask);
    // Writes the record and the symbol into the frame's section; with unsubscribe the symbol's data is dropped.
    void SaveSettings(bool unsubscribe);
    // The symbol the opener handed to the frame, or the section's saved one.
    void RestoreFrameSymbol();
    void RestoreSavedSymbol();
    bool DisplayOpenBidAsk() const { return m_bDisplayOpenBidAsk; }
    bool HasQuoteIndicator() const;

    // ---- columns, quote line and entry controls (LevelTwoViewColumns.cpp)
    void SetupBidColumns(const CL2ViewSettings::ColumnSet& columns, bool savedWidths)
    {
        SetupColumns(false, columns, savedWidths);
    }
    void SetupAskColumns(const CL2ViewSettings::ColumnSet& columns, bool savedWidths)
    {
        SetupColumns(true, columns, savedWidths);
    }
    void SetupColumns(bool ask, const CL2ViewSettings::ColumnSet& columns, bool savedWidths);
    // The kind and width of each of the seven columns, for saving.
    CGridCtrl* GetColumns(bool ask, CL2ViewSettings::ColumnSet& columns) const;
    void AutoSizeColumns(bool force);
    void ApplyHeaderHeight();
    // The grid font (SkinFont, else the window's) to both grids; the lines are as tall as its text.
    void ApplyGridFont();
    // The ask grid carries the vertical scroll bar of both (ShowScroll); the bid grid follows it.
    void ApplyScrollBars();
    // The tool tips of the grids and of every bar of the window, on or off.
    void EnableToolTips(bool on);
    bool ToolTipsEnabled() const { return !m_toolTipGate; }
    // The Level I bar, the BBO bar and the extended quote bar from the quote record.
    void UpdateQuoteLine();
    bool IsQuickEntryMode() const { return m_bQuickEntry; }
    // The ticket's controls in the order "TabOrder" gives; the shown neighbours of the symbol field are kept.
    void ApplyTabOrder();
    CWnd* m_pBeforeSymbol = nullptr;
    CWnd* m_pAfterSymbol = nullptr;
    // The shown fields one further from the symbol field, standing in for a disabled "+" or currency field.
    CWnd* m_pBeforeBeforeSymbol = nullptr;
    CWnd* m_pAfterAfterSymbol = nullptr;
    // Where Tab (back: Shift+Tab) in the symbol box goes: the neighbour, or past it when it cannot take
    // the focus; without one, the ticket's first (last) field while any field is shown.
    CWnd* SymbolTabTarget(bool back) const;
    std::vector<CWnd*> m_tabChain; // the shown fields in tab order, the symbol field left out
    void ToggleEntryMode();
    // The ticket's price steps for the symbol: its tick as the smallest price and the Up/Down step
    // (0.05 for a tick-pilot symbol), the settings' other three steps.
    void ApplyPriceSteps(const QString& symbol);
    // The ticket's quantity steps: the symbol's board lot, else QtyInc from 100 up.
    void ApplyQuantitySteps(const QString& symbol);
    void ResetBookFilters() { m_settings.ResetBookFilters(); }
    // The best-bid-and-offer bar's remembered sizes are forgotten: its next quote paints no change.
    void ForgetBestSizes() { m_nLastBidSize = m_nLastAskSize = -1; }
    bool m_bAutoSizePending = false;
    bool m_bIndicationsRemoved = false;
    CQuoteInfo* QuoteItem() const;
    // The frame's owner sets it; the orders and bars reach the frame through it.
    void SetFrame(CLevelTwoFrame* frame) { m_frame = frame; }

    // ---- commands, mouse and drop (LevelTwoViewCommands.cpp)
    // The grids side by side over the client area; the ask grid carries the scroll bar.
    void LayoutGrids();
    static void GridPlaces(int width, int height, bool scroll, int scrollWidth, QRect& bid, QRect& ask);
    bool PreTranslateMessage(MSG* pMsg) override;
    // A left press on a grid line (point in the grid's coordinates); true when the press was used up.
    bool OnClickGrid(bool ask, QPoint point);
    void OnDblClick(bool ask, QPoint point);
    // A right press on a grid line: the line is remembered for the line commands.
    bool OnGridRightPress(bool ask, QPoint point, QPoint screen);
    void OnGridRightClick(QPoint screen);
    void FillOrderFromRow(const CBidAskRow& line);
    void OpenLevelOneFromRow(const CBidAskRow& line, const QString& side);
    // The line under the last right press, looked up again in the book: null when it has left
    // the book or its place holds another maker's line since.
    CBidAskRow* ClickedRow() const;
    void SetClickedRow(const CBidAskRow* line);
    // The context menu (the frame's menu 419 gives "Actions" and "View" when it has one).
    void BuildContextMenu(CMenu& menu, CMenu* frameMenu) const;
    void ShowContextMenu(QPoint screen);
    void OnHighlightMaker();
    void OnRemoveHighlight();
    void OnRemoveQuote();
    void OnQuickChange();
    void OnColumnMoved(int gridId, int oldIndex, int newIndex);
    void OnHotButtonBarSetup();
    void OnSettings();
    // The record the settings sheet gave back: the book's feeds as before are dropped, the book, the
    // grids and the bars take the new values and the symbol is asked again.
    void TakeSettings(const CL2ViewSettings& before);
    void OnLocalOrderSettings();
    void OnSaveAsDefault();
    // A dropped text: a desk order from the order desk or a symbol drag list; true when taken.
    bool OnDropText(const QString& text);
    bool IsRoutableMaker(const QString& maker) const;
    // The custom route of a destination name ([OES-Routes]), else of the symbol's "Other Listed" or
    // "Other OTC"; a route of "Default" is the symbol's default destination. False when none.
    bool ResolveDestination(QString& name);
    bool IsHighlightedMaker(const QString& maker) const;
    void RemoveMakerRows(const QString& maker);
    void RemoveMarkedRows();
    void ChangeSymbolFromText(const QString& text);
    // The depth bar's picture: the six level sizes of each side in the theme's level colours.
    CL2DepthPicture DepthPicture() const;
    // The order entry and open orders bars' operations that clicks and line commands use; the
    // frame connects them when it creates those bars (side button id; own order record id).
    struct CL2BarOps {
        std::function<void(int buttonId)> selectSide;
        std::function<void(int recordId)> cancelOrder;
        std::function<void(int recordId)> quickChange;
        std::function<bool(int recordId)> canQuickChange;
    };
    CL2BarOps m_barOps;
    bool m_bRightDrag = false;
    QPoint m_ptPress;
    QRect m_rcClickBox;

    // ---- order defaults, orders from the book and hot keys (LevelTwoViewOrders.cpp, LevelTwoHotKeys.cpp)
    // The best usable line of a side (own orders skipped, by destination and decoration as the
    // settings say) and its price; the prices fall back to the quote unless LevelTwoBBO.
    CBidAskRow* GetBestBidRow();
    CBidAskRow* GetBestAskRow();
    double GetBestBidPrice();
    double GetBestAskPrice();
    qint32 GetDefaultQuantity(const QString& sideText, const QString& symbol);
    QString GetDefaultAccount(const QString& symbol, const QString& destination);
    void PickAccountByPosition(const QString& symbol);
    QString GetDefaultDestination(const QString& symbol);
    QString GetHotKeyDestination(const CHotKeyRow& row);
    static void MakerToDestination(QString& maker, const QString& destination);
    // The book walk for "[Best]": each request of the same row moves one line deeper.
    void SelectNextBestRow(bool buy, const QString& symbol, const CHotKeyRow* requester, QString& price,
                           QString& destination, QString& third);
    QString GetClickSide(bool bid);
    void CancelBestBuys();
    void CancelBestOrders();
    void CancelBestSells();
    void CancelBuys();
    void CancelAllOrders();
    void CancelSells();
    void CancelSellsShorts();
    void CancelShorts();
    void CancelOutsideOrders();
    void OpenOrderAttributes();
    void SendSelectedSide();
    // Orders from the ticket and from hot keys.
    void SendToSwipeDestinations(const QString& sideText);
    bool SendOrderFromBar(const QString& sideText);
    bool ValidateBarOrder(const QString& sideText);
    void OnHotKeyOrderCommand(UINT id);
    void SendHotKeyToSwipeDestinations();
    bool SendHotKeyOrder(const CHotKeyRow& row, const QString& destination);
    bool ValidateHotKeyOrder(const COrderMsg& order);
    // The warning box captioned "Level II Order Entry", then the focus to the field.
    bool ReportOrderProblem(const QString& text, CWnd* field);
    // Desk mode: the order becomes a child of the selected desk order; false after a warning.
    bool ApplyDeskOrder(COrderMsg& order);
    // The order's price type and prices from the window's price and type texts; their shown words
    // (MKT, STP and the others) are read as their codes, so an order is the same in every language.
    void SetOrderPriceType(COrderMsg& order, const QString& price, const QString& type, double second,
                           const CQuoteInfo* quote) const;
    void RunAfterSendAction();
    // Hot keys: command 18 and the two hot-key ranges.
    bool OnCommand(WPARAM wParam, LPARAM lParam) override;
    void RunHotKey(UINT id);
    void LoadHotKeyOrder();
    void RunSpecialHotKey();
    CWnd* GetHotKeyFocusControl(int target);
    void SetPriceTabStop(bool on);
    double EvaluatePriceBase(const QString& text, double offset, const CQuoteInfo* quote);
    // The "Default" price of a side: base text, offset and stop choice as the window's settings
    // (or, before the open, the global ones) give them; empty with PriceDef off.
    QString DefaultPriceText(bool buy, int* stopChoice = nullptr);
    // The symbol of the window's orders (the frame's, trimmed, upper case) and its root.
    QString OrderSymbol() const;
    QString OrderRoot() const;

    // The hot-key row the book walk's pick was made for.
    const CHotKeyRow* m_pBestOwnerRow = nullptr;
    quint16 m_nCurrentHotKey = 0;
    const CHotKeyRow* m_pLastHotKey = nullptr;
    bool m_bHotKeyPending = false;
    bool m_bHotKeySendPending = false;
    // A symbol typed and entered: its order is sent once its quote has come.
    bool m_bSendAfterLoad = false;
    // Set while more sends of a swipe list follow.
    bool m_bMoreSwipeSends = false;
    QString m_strAutoAccount;

protected:
    void OnSize(UINT nType, int cx, int cy) override;
    CLevelTwoFrame* m_frame = nullptr;
    std::unique_ptr<CL2Book> m_book;
    std::unique_ptr<CSwRow> m_quoteRow;
    CL2ViewSettings m_settings;
    CGridCtrl* m_bidGrid = nullptr;
    CGridCtrl* m_askGrid = nullptr;
    bool m_bWindowKeysRead = false;
    int m_nLastBidSize = -1;
    int m_nLastAskSize = -1;
    bool m_bQuickEntry = false;
    bool m_bDisplayOpenBidAsk = false;

    // ---- commands, mouse and drop (LevelTwoViewCommands.cpp)
    void OnRButtonDown(UINT nFlags, QPoint point) override;
    void OnRButtonUp(UINT nFlags, QPoint point) override;
    void OnMouseMove(UINT nFlags, QPoint point) override;

private:
    void AfterBookReply();
    // ---- commands, mouse and drop (LevelTwoViewCommands.cpp)
    CBidAskRow* LineAt(bool ask, QPoint point) const;
    void MapViewCommands();
    void FocusPriceField();
    void RepaintGrids();
    CL2LineRef m_clickedRef;
    QPoint m_ptFrameOffset;
    QRect m_rcFrameAtPress;
    bool m_bCommandsMapped = false;
    std::unique_ptr<CDropTarget> m_dropTarget;
    std::unique_ptr<QObject> m_toolTipGate; // holds back the window's tool tips while they are off
    bool m_bScrollCoupled = false;
};
