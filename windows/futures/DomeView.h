#pragma once
// CDomeView: the futures ladder's form: the symbol, account and destination, the ladder grid (one
// row per price, its cells reading the CDomeLadder model), the quantity buttons, the order entry
// bar, BUY and SELL, the cancel buttons, the position bar and the status line. A click on a Bid or
// Ask cell trades at that row's price, a click on an Open cell cancels its orders, a click on a
// Price cell re-centres. Every order goes through the window manager's order road.
#include <QObject>
#include <QPoint>
#include <functional>
#include <QString>
#include <array>
#include <memory>
#include <vector>

#include "controls/HkButtonBarDlg.h"
#include "controls/JuxButton.h"
#include "controls/ListCombos.h"
#include "controls/PriceEdit.h"
#include "controls/PriceSpinCombo.h"
#include "controls/QtyEdit.h"
#include "controls/SymbolDragList.h"
#include "controls/TextEdits.h"
#include "platformgui/Button.h"
#include "platformgui/ComboBox.h"
#include "platformgui/View.h"
#include "windows/futures/DomeBarIds.h"
#include "windows/futures/DomeBook.h"
#include "windows/futures/DomeLadder.h"
#include "windows/futures/DomeSettings.h"
#include "windows/futures/DomeStatusBar.h"

class CHotKeyRow;
class CDomeChangeDlg;
class CDomeSettingsDlg;
class CDomePanelRow;
class ComboTree;
class CNumpadDlg;
class CBookRplyMsg;
class CBookUpdateMsg;
class CDomeFrame;
class CGridCtrl;
class CMenu;
class COrderMsg;
class CQuoteInfo;
class CQuoteMsg;
class CQuoteRplyMsg;
class CSettingsStore;

class CDomeView : public CFormView {
public:
    // The ladder grid, made in code over the form's ladder area.
    static constexpr UINT LadderGridId = 51415;

    CDomeView();
    ~CDomeView() override;

    bool Create(CFrameWnd* pFrame, int nID = IDW_PANE_FIRST) override;
    void OnInitialUpdate() override;
    bool PreTranslateMessage(MSG* pMsg) override;

    // ---- model and grid
    CDomeLadder& Ladder() { return m_ladder; }
    CDomeSettings& Settings() { return m_settings; }
    CGridCtrl* Grid() const { return m_grid; }
    CDomeStatusBar& StatusBar() { return m_status; }
    // Rows visible in the grid's height.
    int VisibleRows() const;
    void RebuildLadder();
    // One row more at the top (or the bottom): a row a tick beyond the first (last) when that one
    // is in sight, then the grid scrolled by one row.
    void ScrollRows(bool up);
    // The rows re-centred on the market (made anew around it when it has left them).
    void Recenter();
    void ScrollToTopRow();
    // The tick's redraw: rows for the orders, level rows, the grid in step, repainted.
    void Redraw();
    // The contract's scale and quote record for a newly shown symbol (empty: none).
    void ShowSymbol(const QString& symbol);
    // The ladder shows the contract on the tick and decimals its futures list gives.
    bool ShowsContractAsListed(const QString& symbol) const;
    void TakeQuoteReply(CQuoteRplyMsg& reply, bool snapshotUpdate);
    // A streamed level change (a level-2 quote of the contract; the level number in its first
    // server value): that level of each side set or removed. False for any other quote; true also
    // for a quote of a market the station may not show (it is ignored).
    bool TakeQuote(const CQuoteMsg& quote);
    // Streamed level changes taken since the window opened.
    int m_nLevelChanges = 0;
    // A quote record without a bid (ask) takes the best level's price.
    void FillInsideFromLevels();
    void TakeOrderUpdate(char action, const COrderUpdateItem& order);
    void PlaceWorkingOrders();
    CQuoteInfo* QuoteItem() const;

    // ---- controls
    CSymbolEdit& SymbolField() { return m_symbol; }
    CComboBox& AccountBox() { return m_account; }
    CComboBox& DestBox() { return m_dest; }
    // The order bar's own account and destination boxes, kept equal to the ones at the top.
    CComboBox& BarAccountBox() { return m_barAccount; }
    CComboBox& BarDestBox() { return m_barDest; }
    CQtyEdit& QtyField() { return m_qty; }
    CPriceEdit& PriceField() { return m_price.GetEdit(); }
    CPriceSpinCombo& PriceBox() { return m_price; }
    CComboBox& PriceTypeBox() { return m_priceType; }
    CComboBox& TifBox() { return m_tif; }
    CComboBox& CurrencyBox() { return m_currency; }
    // The currency the order road gives the destination (and the contract's quote).
    void SelectCurrencyForDestination();
    // The account, destination and currency boxes tell their text in their tool tips.
    void RefreshBoxTips();
    QString GetAccountText() const;
    void FillAccounts();
    void FillDestinations();
    void FillTimeInForce();
    void FillPriceTypes();
    // The price box's list: "(Last)", "(Bid)", "(Ask)", "MKT" and "MTL", those the settings allow.
    void FillPriceList();
    // The bar's account and destination boxes take the top ones' text (when it differs).
    void MirrorBarBoxes();
    void ResetOrderBar(bool applyDefaults, const QString& account);
    int DefaultQuantity() const;
    void ShowDefaultQuantity();
    void SelectQtyButton(int index);
    // The six buttons' captions, the selected one in bold.
    void ShowQuantityButtons();
    // The symbol box in the highlight colours while its text is not the window's contract.
    void MarkSymbolChange();
    void ShowPosition(const QString& account);
    // The account box's account: chosen from its list, the frame's position update (a change of
    // account); typed, its position only.
    void ShowAccountPosition(bool chosen);
    // BUY and Cxl Buys, the bought fields in the buying side's colour; the selling ones in the
    // selling side's.
    void ColourSideControls();
    // The price type only for a priced order, the stop-limit price only for a stop limit.
    void UpdateOrderBarStates();

    // ---- order actions
    // True when the order went to the order road and its checks passed. side: "BUY" or "SELL"
    // (the side's English name, in every language).
    bool PlaceOrder(const QString& side, const QString& priceText, bool stop);
    // BUY and SELL: one order per press (a double-click sends one).
    void OnSideButton(const QString& side);
    void OnGridClick(int row, int col);
    // The pointer over the ladder's cells ([OES-Foe] CursorClick): what a click there would do.
    enum class ClickCursor { Arrow, Buy, Sell, Cancel, Recenter };
    ClickCursor m_clickCursor = ClickCursor::Arrow;
    // heldElsewhere: the left button is held over a cell other than the pressed one.
    void SetClickCursor(int row, int col, bool heldElsewhere);
    // A right click on a ladder row: the row's price and side kept for the menu's items, their
    // labels set (the bid columns take by selling); false off the data rows.
    bool PrepareRowMenu(int row, int col, CMenu& menu);
    void OnGridRightClick(int row, int col, QPoint screen);
    // "Cancel" and "Change" act only on a right-clicked Open cell that holds orders.
    bool RightClickedCellHasOrders() const;
    // The row menu's items: take or join at the right-clicked price (as a stop), or at the market.
    void PlaceFromRowMenu(bool take, bool stop, bool market);
    QString m_strRightClickPrice;
    bool m_bClickedBidSide = false;
    int m_nRightClickRow = -1;
    int m_nRightClickCol = -1;
    // A cell's orders (with the unpriced ones its row stands for), asked first when the settings say so.
    void CancelCellOrders(int row);
    // The symbol cancels of the buttons, the menus and the hot keys; each asks first when the settings
    // say so. The best-priced ones are the cache's choice (a market order is the best, a stop never).
    enum SymbolCancel { CxlAll, CxlBuys, CxlSells, CxlShorts, CxlSellsShorts, CxlBest, CxlBestBuys, CxlBestSells };
    void CancelOrders(SymbolCancel kind);
    void CancelAllOrders() { CancelOrders(CxlAll); }
    void CancelBuyOrders() { CancelOrders(CxlBuys); }
    void CancelSellOrders() { CancelOrders(CxlSells); }
    void CancelShortOrders() { CancelOrders(CxlShorts); }
    void CancelSellShortOrders() { CancelOrders(CxlSellsShorts); }
    void CancelBestOrders() { CancelOrders(CxlBest); }
    void CancelBestBuyOrders() { CancelOrders(CxlBestBuys); }
    void CancelBestSellOrders() { CancelOrders(CxlBestSells); }
    // Every account's position in the contract closed at the market (asked first when the
    // settings say so).
    void CoverPositions();
    bool CancelOrder(const COrderUpdateItem& order);
    // Opens the change dialog for a row's Open cell; on OK every order of the cell is replaced.
    void ChangeCellOrders(int row);
    // The orders of one row's Open cell dragged onto another row's: replaced at that row's price
    // at once, without a question.
    void MoveCellOrders(int fromRow, int toRow);
    // The change dialog filled from one working order: its price, type, stop-limit price and quantities.
    void PrefillChange(CDomeChangeDlg& dlg, const COrderUpdateItem& order) const;
    // Esc: a left press on an Open cell that is still held moves nothing when released; true when
    // there was one.
    bool CancelGridDrag();
    bool ChangeOrder(const COrderUpdateItem& order, const CDomeChangeDlg& dlg);
    QString RowPriceText(int row) const;

    // ---- the bars the View menu shows or hides
    void ToggleOeBar();
    void TogglePosBar();
    void ToggleHeaders();
    // A heading dragged onto another column: the settings take the grid's new order.
    void OnLadderColumnMoved();
    void ApplyBars();

    // ---- settings (the frame's section of the desktop file)
    // All of the section at the first display (loadAll); at an order-settings change only what the
    // change notice's mask names (0x20000: the default quantity) and the copies of the order settings,
    // so that what the trader set in this window and has not saved yet stays.
    static constexpr unsigned DefQtyChanged = 0x20000;
    void LoadSettings(bool loadAll, unsigned changeMask = ~0u);
    // The settings' font (when they hold one) on the ladder grid and the book panels.
    void ApplyGridFont();
    void SaveSettings(bool asDefaults);
    int m_nDefQty = 1;

    // ---- hot keys (DomeHotKeys.cpp): a command of the first range prefills the order bar, one of
    // the second range (the id plus 2000) sends the hot key's order through the order road.
    void OnHotKey(UINT id);
    void RunHotKeyButton(int entry);
    // The order hot key of the id (its id kept as the pending one), or null when it is none: a
    // special key runs as the window's, an algorithmic one is refused with a message.
    const CHotKeyRow* OrderHotKeyRow(UINT id);
    void RunPrefillHotKey(UINT id);
    void RunOrderHotKey(UINT id);
    void PrefillFromHotKey();
    void SendHotKeyOrder();
    void RunWindowHotKey();
    bool ValidateHotKeyOrder(const COrderMsg& order);
    // The book reply of a symbol a hot key changed to runs its waiting prefill or order.
    void RunPendingHotKey();
    // The hot-key buttons' saved form: "~id,face,text," for each of the first twelve entries.
    static QString FormatHotKeyButtons(const CHkButtonBarDlg::Slots& entries);
    static CHkButtonBarDlg::Slots ParseHotKeyButtons(const QString& text);
    void LoadHotKeyButtons(const QString& section, const QString& file);
    void SaveHotKeyButtons(const QString& section, const QString& file) const;
    static constexpr int HotKeyButtonCount = 12;
    static constexpr int HotKeyButtonsPerRow = 6;
    static constexpr int HotKeyButtonHeight = 22;
    // Rows of hot-key buttons shown under the ladder (up to the last entry in use).
    int HotKeyButtonRows() const;
    void PlaceHotKeyButtons(const QRect& strip);
    CHkButtonBarDlg::Slots m_hkButtons{};
    quint16 m_nPendingHotKey = 0;
    bool m_bPrefillPending = false;
    bool m_bOrderPending = false;
    // Tests answer the hot-key button setup here; empty runs the dialog.
    std::function<int(CHkButtonBarDlg&)> m_runHkSetup;
    // The confirmation (when the settings ask for it) and the order road; true when the road took it.
    // confirmed: false when the confirmation was declined (nothing went to the road).
    bool ConfirmAndSend(COrderMsg& order, CQuoteInfo* quote, bool* confirmed = nullptr);
    // After a sent order: the order bar as the settings say, and the focus.
    void AfterSend();
    // The Settings... command.
    void OnSettings();
    void FillSettingsDialog(CDomeSettingsDlg& dlg) const;
    void TakeSettingsDialog(const CDomeSettingsDlg& dlg);
    // Tests answer the settings dialog here; empty runs it.
    std::function<int(CDomeSettingsDlg&)> m_runSettings;
    void OnHotButtonSetup();
    void LayoutHotKeyButtons();
    // The hot-key buttons, made in code (the ladder shows the first twelve entries of m_hkButtons).
    std::vector<CButton*> m_hotKeyButtons;

    // Whether a test or the window's opener answers the confirmation instead of the dialog.
    std::function<int(COrderMsg&)> m_confirm;
    std::function<int(CDomeChangeDlg&)> m_runChange;
    // Levels came since the rows' levels were last rebuilt (the tick or a paint rebuilds them).
    bool m_bLevelRowsStale = false;
    // The opener gave a side: the window sends one order and closes.
    bool m_bOneOrder = false;

    // The ladder grid takes the height the window gives; the bars below it follow.
    void LayoutControls();

    // ---- the book layout (the station's ladder flag off; DomeBookPanels.cpp): two panels, bids
    // and asks, showing CDomeBook's lines in place of the ladder.
    static constexpr UINT BidPanelId = DomeBarIds::DomeBidPanelWnd;
    static constexpr UINT AskPanelId = DomeBarIds::DomeAskPanelWnd;
    static constexpr int PanelRowCount = 50;
    bool IsBookLayout() const { return !m_ladder.m_bLadderLayout; }
    CDomeBook& Book() { return m_book; }
    CGridCtrl* Panel(bool bid) const { return m_panels[bid ? 0 : 1]; }
    int PanelRows(bool bid) const { return int(m_panelRows[bid ? 0 : 1].size()); }
    // The panels' rows anew (PanelRowCount each); deleteAll frees every book line as well.
    void ResetBookPanels(bool deleteAll);
    // The lines dealt to the panels' rows (totals, colour levels) and the panels repainted.
    void BindBookPanels();
    // A level-2 reply's levels as the book's lines ("1" the best of each side).
    void TakeBookLevels(CQuoteRplyMsg& reply);
    // The panels show one line per price (Brazilian contracts; the hot key's switch).
    bool m_bAggregateBook = false;
    bool IsBrazilContract() const;
    // A by-position book (Brazilian contracts): a reply replaces the book, an update ('A', 'C', 'D',
    // 'X') changes one place; in the ladder layout the book's prices become the levels.
    void TakeBookReply(CBookRplyMsg& reply);
    void TakeBookUpdate(const CBookUpdateMsg& update);
    // A click on a panel row: its price into the price box, which takes the focus.
    void PriceFromPanelClick(bool bid, int row);
    // A right press on a panel row: with the settings' right-click cursor and the order bar shown,
    // its price into the price box and the pointer onto SELL (bids) or BUY (asks); true then,
    // false when the press moves the window instead.
    bool PanelRightPress(bool bid, int row);
    // Grid lines and text tips: the ladder always draws its lines, the panels by ShowGrid; all three
    // grids show tips of clipped texts by [OES-LevelTwo] TextTips.
    void ApplyGridOptions();
    // A tool-tip request over a panel's viewport: the clipped text of the cell under the pointer
    // (the cells paint texts they do not store); false leaves the request to the grid.
    bool ShowPanelTip(QObject* viewport, QPoint at, QPoint global);
    // The panels' columns sized to the lines in sight (force: even with AutosizeCols off); the
    // last column given a width takes the rest of the panel's width.
    void AutosizePanels(bool force);
    // A reply rebound the panels: the next tick sizes their columns.
    bool m_bPanelAutosize = false;
    // The View menu's "Scroll Bar": the ask panel's scroll bar, which moves both panels.
    void ToggleScrollBar();
    void ApplyPanelScroll();
    // The broker names of the book's lines looked up again (the broker codes changed).
    void RefreshBrokerNames();
    // The broker name of a maker in the contract's market ("suffix_maker"; none without a suffix).
    QString BrokerNameOf(const QString& maker) const;

    // ---- the quote fields over the panels (book layout): last, bid, ask and their sizes
    void RefreshQuoteFields();
    void ClearQuoteFields();
    // A click in the last, bid or ask field puts that price into the price box.
    void PriceFromQuoteField(UINT field);

    // ---- spins and number pads of the order bar
    // A step of the quantity (by one contract) or of the stop-limit price (by one tick).
    void StepQuantity(int delta);
    void StepStopLimit(int delta);
    // The number pad over a box: whole numbers for the quantity, decimals for the prices; OK puts
    // the pad's text into the box.
    void OpenNumberPad(UINT padButton);
    // Tests answer the number pad here; empty runs it.
    std::function<int(CNumpadDlg&)> m_runPad;

    // ---- the contract tree of the symbol box (market | category | root | contract)
    ComboTree* ContractTree() const { return m_contractTree; }
    // The tree anew from the futures contracts the data cache holds; the cache keeps its paths.
    void FillContractTree();
    // A contract picked in the tree loads in the window (and its link group).
    void OnContractPicked();
    // The tree path of a contract (empty when the tree has none).
    QString TreePathOf(const QString& symbol) const;
    // The path selected in the tree.
    void SelectTreePath(const QString& path);

protected:
    void OnSize(UINT nType, int cx, int cy) override;

private:
    // The order entry settings (defaults before the main window has its store).
    static const CSettingsStore& OrderSettings();
    void MapHandlers();
    bool ShowInputError(quint32 textId, CWnd* control);
    bool CheckPriceText(const QString& priceText, double stopLimit) const;

    CDomeFrame* m_frame = nullptr;
    CDomeLadder m_ladder;
    CDomeSettings m_settings;
    CDomeStatusBar m_status;
    CGridCtrl* m_grid = nullptr;
    CDomeBook m_book;
    // The book update last taken (reused for every one).
    CL2BookMsg m_bookEntry;
    ComboTree* m_contractTree = nullptr;
    size_t m_nTreeContracts = 0;
    std::array<CGridCtrl*, 2> m_panels{}; // bids, asks
    std::array<std::vector<std::unique_ptr<CDomePanelRow>>, 2> m_panelRowStore;
    std::array<std::vector<CDomePanelRow*>, 2> m_panelRows;
    bool CreateBookPanels();
    void CreateContractTree();
    void SetUpPanelColumns(bool bid);
    void AddPanelRow(bool bid);
    void PlaceBookPanels(const QRect& area);
    void SetUpBookLayout();
    // A quote field in its colours: normal (0), the up (1) or down (-1) colours of a change, or
    // those of a last price before the open.
    static constexpr int PreOpenColours = 2;
    void ColourQuoteField(UINT field, int direction);
    // The sizes the fields showed last (-1 none), for the colour of the next change.
    qint32 m_nShownBidSize = -1;
    qint32 m_nShownAskSize = -1;
    // The ask panel's scroll bar moves the bid panel.
    QMetaObject::Connection m_panelScrollLink;
    class CPanelPresses : public QObject {
    public:
        bool eventFilter(QObject* watched, QEvent* event) override;
        CDomeView* m_view = nullptr;
    } m_panelPresses;
    // The book emptied before a new reply (the panels back to their rows when they grew).
    void ResetBookForReply();
    // Ladder layout: the first twenty prices of each side of the book as the levels.
    void LevelsFromBook();
    CSymbolEdit m_symbol;
    CComboBox m_account;
    CComboBox m_dest;
    CAcctCombo m_barAccount;
    CComboBox m_barDest;
    // The bar's boxes are being filled or set from the top ones: their notices are no trader's change.
    bool m_bMirroring = false;
    CQtyEdit m_qty;
    CPriceSpinCombo m_price;
    CComboBox m_priceType;
    CEdit m_stopLimit;
    CComboBox m_tif;
    CCurrencyCombo m_currency;
    CJuxButton m_coverPos; // the program's drawn button in the unskinned build
    // A symbol dropped on the window loads there (without telling the link group).
    bool DropSymbols(CSymbolDragList& list);
    CSymbolDropHandler m_dropTarget{[this](CSymbolDragList& list) { return DropSymbols(list); }};

public:
    CSymbolDropTarget& DropTarget() { return m_dropTarget; }
    // The loaded contract dragged out of the symbol box (a left drag begun in it); tests take the
    // list here, empty runs the drag.
    std::function<void(const CSymbolDragList&)> m_dragSymbols;
    void DragSymbolOut();

private:
    // Right presses on the ladder's rows open the row menu; a left press on one Open cell released
    // on another moves the orders.
    class CRightClicks : public QObject {
    public:
        bool eventFilter(QObject* watched, QEvent* event) override;
        CDomeView* m_view = nullptr;
        int m_pressedRow = -1;
        int m_pressedCol = -1;
    } m_rightClicks;
    // A left press in the symbol box that moves far enough starts a symbol drag.
    class CSymbolDragStart : public QObject {
    public:
        bool eventFilter(QObject* watched, QEvent* event) override;
        CDomeView* m_view = nullptr;
        QPoint m_pressedAt;
        bool m_pressed = false;
    } m_symbolDragStart;
    bool m_bSending = false;
    // The form's controls below the ladder, with their places in the form's first layout.
    std::vector<std::pair<CWnd*, QRect>> m_below;
    QRect m_gridArea;
    QSize m_formPixels;
};
