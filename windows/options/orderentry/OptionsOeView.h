#pragma once
// COptionsOeView: the Options Order Entry form. The trader types an underlying and Enter; the
// window asks for its option list and offers its expirations, then the strikes of the expiration
// and call or put; the contract so chosen is subscribed and its Level I line, greeks and the
// trader's position show. BUY, SELL and Send check the fields (each failure a message and the
// field to mend) and send the order through the order road.
#include <QFont>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QStringList>
#include <array>
#include <map>
#include <memory>
#include <vector>

#include "controls/EditCombos.h"
#include "controls/HkButtonBarDlg.h"
#include "controls/PageUtil.h"
#include "controls/PriceEdit.h"
#include "controls/QtyEdit.h"
#include "core/trading/LevelThemes.h"
#include "platformgui/UpDown.h"
#include "platformgui/View.h"
#include "protocol/marketdata/QuoteItem.h"
#include "windows/options/orderentry/OptionsOeCells.h"
#include "windows/options/orderentry/OptionsOeLevelOne.h"
#include "windows/options/orderentry/OptionsOeOrder.h"

class CComboBox;
class CCurrencyCombo;
class CPriceSpinCombo;
class CGridCtrl;
class CJuxStatic;
class CJuxButton;
class COptionsOeBidAskRow;
class COptionsOeBook;
class COrderMsg;
class COrderUpdateItem;
class CQuoteMsg;
class CBookRplyMsg;
class CBookUpdateMsg;
struct COptionsOeCellLook;
class CHotKeyRow;
class CDropTarget;
class CEdit;
class COptionsOeFrame;
class COptionsOeGeneralPg;
class COptionsOeL2Pg;
class CQuoteInfo;
class CQuoteRplyMsg;
class CAlert2Msg;
class CSwRow;
class CToolTipCtrl;
class QWidget;

class COptionsOeView : public CFormView {
public:
    explicit COptionsOeView(COptionsOeFrame& frame);
    ~COptionsOeView() override;

    // The form with its price field: a price list with a spin on the template's price box.
    bool Create(CFrameWnd* pFrame, int nID = IDW_PANE_FIRST) override;
    void OnInitialUpdate() override;

    // A new underlying (Enter): its option list asked for, the contract fields and (unless
    // "SymAcctChg") the order fields emptied. The same one again changes nothing unless forced;
    // with broadcast the window's link group hears of it. keepOrder: the underlying of a contract
    // asked for by its symbol, which leaves the order fields as they are.
    void SetUnderlying(const QString& symbol, bool force = false, bool broadcast = false, bool keepOrder = false);
    // A contract given whole (an opener, a restore, a link, a drop, a hot key): its underlying and
    // terms chosen once its quote record is known; the order fields stay.
    // newOrder (loaded by its symbol: the history list, Enter in the symbol field): another contract
    // starts a new order unless "SymAcctChg".
    void SetContract(const QString& optionSymbol, bool newOrder = false);
    // After a quote reconnect (or a new login): the underlying, its option list, the contract's
    // level 1 quote and its book asked for again, the window's fields as they are.
    void Resubscribe();
    const QString& Underlying() const { return m_underlying; }
    const QString& ContractSymbol() const { return m_contract; }
    CQuoteInfo* ContractQuote() const;
    // The contract's first quote has not yet prefilled the price (a price typed before then is replaced).
    bool AwaitsContractQuote() const { return m_awaitContractQuote; }
    // A contract asked for by its symbol whose terms are not yet known.
    bool AwaitsContract() const { return !m_pendingContract.isEmpty(); }
    // The underlying's listed series the contract lists come from; none before they came. Taken
    // from the cache's list once per underlying (and again with each of its lists that comes): a
    // series whose quote record the cache no longer holds is not offered.
    const std::vector<CQuoteItem>* Chain() const;

    void OnQuoteReply(const CQuoteRplyMsg& reply);
    // The underlying's own quote answered: its symbol shown in the field and first in its list (true).
    bool ShowAnsweredUnderlying(const CQuoteRplyMsg& reply);
    // The status bar's primary market: the underlying's exchange.
    void ShowPrimaryMarket();
    // A streamed level 1 quote of the underlying or the contract: its bar is drawn on the next tick.
    void OnQuoteUpdate(const QString& symbol);
    void OnQuoteTick();
    void OnPositionChanged();
    void FillAccounts();
    // The options destinations, then "SWIPE" where the station may swipe; the text shown kept.
    void FillDestinations();
    // The price words the order-entry lists offer (and "No Delta" where the station may swipe);
    // the text shown kept.
    void FillPriceList();
    // "DAY", "OPG", "IOC", "GTC", "FOK" as the lists offer them; a limited station only "DAY".
    void FillTifs();
    // The price field: its list, a spin and the arrow keys stepping by the options price increments.
    CPriceSpinCombo* PriceField() const;
    void ApplyPriceSteps();
    // The order-entry settings changed: the lists, the steps and the side buttons follow.
    void OnOrderSettingsChanged();
    // The broker codes changed: the book's rows take their makers' names again.
    void RefreshBrokerNames();
    // A new station configuration: its rights and entitlements from now on.
    void OnStationConfig();
    // The accounts the cache knows and the options destinations (multi-destination lists included
    // where the station may use them) the window offers.
    static QStringList AccountNames();
    static QStringList OptionDestinations(bool withSwipe = true);

    // The side buttons: the one highlighted is the side Send and Ctrl+Enter use.
    void HighlightSide(const QString& side);
    QString HighlightedSide() const { return m_highlighted; }
    // One order per destination of a multi-destination list, else one order.
    // True when every order went.
    bool SendWithSide(const QString& side);
    // Checks, builds, confirms, links and sends one order; true when the road took it.
    bool SendOrder(const QString& side);
    // The fields as the form shows them.
    OptionsOeOrder::Fields ReadFields() const;
    qint32 Position() const;
    // Position x shares per contract x delta x the position account's exchange rate.
    double PositionDelta(const CQuoteInfo& quote) const;
    QString MessageText() const; // the messages shown, one a line
    // Where the focus goes for the side: the left side button.
    UINT ShownSideControl() const;
    // The side buttons' colours by the highlight mode ("ButtonHilite") and the side chosen.
    void PaintSideButtons();
    void ShowMessage(const QString& text);

    // The form's Enter: the keypad's Enter (with TransmitKey), Ctrl+Enter and, with EnterXmit, any
    // Enter (with EnterXmitSymbol not in the contract fields) transmit; else Enter in the underlying
    // loads it and Enter on BUY or SELL sends that side. True when the key was used.
    bool TranslateKey(const MSG& msg);
    // With NumPadQty the keypad's digits fill the quantity: with QuickOeQty the keypad quantity of
    // the digit (Ctrl and digits with ExactQty: the digits typed), else the digit itself, the focus
    // and the caret then in the quantity. Not in the display quantity.
    bool TranslateQuickOeKeypad(const MSG& msg);
    bool TranslateKeypadQty(const MSG& msg);
    // With AlphaSym a letter typed in the quantity or the price moves to the underlying field (the
    // field remembered: Enter in the underlying loads it and returns there, its text selected).
    bool TranslateLetter(const MSG& msg);
    // Up and Down in the quantity or the stop price step it as its spin's arrows do.
    bool TranslateSpinKey(const MSG& msg);
    bool IsKeyIn(const MSG& msg, UINT id) const;
    // Ctrl+Enter: with the symbol bar still showing the contract, the highlighted side is sent when
    // ButtonHilite is 3 (true then); a changed bar or no underlying is refused with its warning.
    bool TransmitHighlighted();
    // The symbol bar names the contract the window shows: the underlying, the contract and its terms
    // (with no contract, nothing chosen).
    bool ShowsContract() const;
    // The symbol field and the contract lists in the window's colours while they name the contract
    // shown, in the highlight colours once the trader's choices differ.
    void UpdateSymbolColors();
    COLORREF SymbolFieldBack() const { return m_symbolBack; }
    bool PreTranslateMessage(MSG* pMsg) override;

    // A dropped text: a desk order's "_JUX~" text links the window to that desk order; any other
    // text is a symbol list whose first symbol becomes the contract or the underlying.
    bool OnDropText(const QString& text);
    // The contract dragged out of the symbol field (a press the field leaves to the view, while the
    // desk bar or "NoChain" turns it off): the contract with its ".O" and the underlying, or empty.
    QString ContractDragText() const;
    void OnLButtonDown(UINT flags, QPoint point) override;
    // The desk order the window works on (0: none): each order then carries the link and must
    // match its symbol and side. An order the cache does not hold, or not an options order, is
    // refused with a warning and links nothing.
    void LinkDeskOrder(qint32 recordId);
    // A listed desk order taken: the link, its contract and the fields its drop brought.
    void TakeDeskOrder(const COrderUpdateItem& desk);
    qint32 LinkedDeskOrder() const { return m_deskRecordId; }
    // What a dropped desk order brought: its no-forward flag and its default texts.
    struct DeskPrefill {
        bool flag = false;
        QString account, tif, price, destination;
    };
    std::map<qint32, DeskPrefill> m_deskPrefill;
    // The fields from the linked desk order and what its drop brought, while its contract is shown
    // and the window is still on its first load; no remembered drop: nothing is filled.
    void PrefillFromDeskOrder();
    // The quantity a desk order hands down by "DragQty": its leaves (1), what it has not placed yet
    // (2), else the default quantity; never above its leaves, its leaves for nothing.
    qint32 DeskOrderQuantity(const COrderUpdateItem& desk) const;
    // The time-in-force entry of a code, -1 when the list has none; the code of the entry shown.
    int FindTif(const QString& code) const;
    QString TifCode() const;

    // A hot key of the table (send: its offset command, which sends at once). Runs on a copy of the
    // trader's row; one naming another contract runs once that contract's quote is in.
    void RunHotKey(UINT id, bool send);
    // Fills the fields from the key (side, quantity, price, destination, time in force, account).
    void ApplyHotKey(const CHotKeyRow& row);
    // Sends the key's order, built from its row and not from the form: to each destination of the
    // multi-destination list the row's destination names, else to the row's own. The after-send rule
    // once, after the last destination took its orders.
    void SendHotKeyOrder(const CHotKeyRow& row);
    // The row's order to one destination (empty: the row's own), as often as its repeat count says
    // where the station allows repeats (asked first with HkRepeatBox); false when a check, a
    // confirmation or the road refused one (no later repetition goes).
    bool SendHotKeyOrderTo(CHotKeyRow& row, const QString& destination);

    // ---- the option's book (its quote at each exchange, a Brazilian depth book, own orders)
    COptionsOeBook& Book() const { return *m_book; }
    CGridCtrl* BookGrid(int grid) const { return m_grids[size_t(grid)]; }
    const COptionsOeCellLook& CellLook() const { return *m_look; }
    // The exchange view: one row per exchange holding both sides (not for a Brazilian underlying).
    bool ExchangeView() const;
    // A level 2 reply of the contract: its book made anew.
    void OnBookReply(CQuoteRplyMsg& reply);
    // One exchange's level 2 quote of the contract.
    void OnBookQuote(const CQuoteMsg& quote);
    // A Brazilian contract's book by position: the reply made anew, then each place's change.
    void OnPositionBookReply(CBookRplyMsg& reply);
    void OnPositionBookEntry(const CBookUpdateMsg& update);
    void OnOrderUpdate(char action, const COrderUpdateItem& order);
    // Once a tick: when the book changed, the grids are filled, their columns fitted and repainted
    // (true then).
    bool OnBookTick();
    int BookRepaints() const { return m_bookRepaints; }
    // The grids emptied, 50 lines each.
    void ResetGrids();
    void LayoutGrids();
    void FitColumns(bool force);
    // The station's open orders of the contract into the book anew (once they are all in).
    void ShowStationOrders();
    // A new login's lists: the cache frees the orders the book shows, which come back with the new
    // order list (ShowStationOrders).
    void DropStationOrders();
    // The book's subscription ended (level 2 at the options feed, or the Brazilian book's).
    void DropBook();
    // Cancels one of the station's orders shown in the book, after the confirmation the settings ask
    // for; true when it went to the road.
    bool CancelBookOrder(qint32 recordId);
    // A click on a book row (a grid line, its column): the row framed; the side, destination, price
    // and quantity from it as the click settings say; a click on an own order's maker cell cancels it.
    void OnBookGridClick(int grid, int row, int col);
    // A right click on a book row remembers its maker (ForgetRightClick: a click elsewhere).
    void OnBookGridRightClick(int grid, int row);
    void ForgetRightClick() { m_rightClickedMaker.clear(); }
    // 0: no row's maker, 1: a maker not highlighted, 2: a highlighted one.
    int RightClickedMakerState() const;
    // "Highlight" adds the maker to the highlighted list, "Remove Highlight" takes its first entry
    // out; the rows follow, the focus goes to the price.
    void HighlightRightClickedMaker(bool on);
    // The destination of an exchange or maker name: "NSDQ" itself, else the first enabled options
    // destination at that exchange; empty for none.
    static QString GetDestForMaker(const QString& maker);
    // The options route of a maker ("OES-OoeRoutes"), else of "Other Listed" or "Other OTC" for the
    // underlying; "Default" is the window's default destination.
    QString GetRouteForMaker(const QString& maker) const;
    // The side a click on a price takes by "JoinTake": a bid joined buys and taken sells, an ask the
    // other way; empty for neither.
    static QString JoinTakeSide(bool bid);
    // An exchange letter's name, for an exchange the window shows (empty otherwise).
    QString ExchangeName(char16_t letter) const;
    void PrefillFromBookRow(COptionsOeBidAskRow& row, bool bidRow, bool sizeClicked, bool exchangeRow, bool bidHalf,
                            bool askHalf);
    // The window's [OES-Ooe] and [OES-LevelTwo] switches into the book and its cells.
    void ReadBookSettings();
    void OnSize(UINT nType, int cx, int cy) override;

    // The window's look and book settings in its section (the hot-button bar has its own).
    void LoadSettings(const QString& section, const QString& file);
    void SaveSettings(const QString& section, const QString& file) const;
    // "Settings...": the pages filled from the window's settings and, after OK or Apply, taken back
    // into the book and the section.
    void OnSettings();
    // "Greeks Bar Setup...": true when the trader took the dialog's choice.
    bool OnGreeksBarSetup();
    // The greeks bar's values in order (1 Delta ... 9 Change; 0: unused), key "Greeks".
    std::array<int, 7> m_greeksBarItems{1, 2, 3, 4, 5, 0, 0};
    // One greeks item's text ("Delta 0.565"): items 1 Delta ... 9 Change; empty for another number.
    QString GreekText(int item, const CQuoteInfo& quote) const;
    // The label of an item (0 for another number).
    static UINT GreekLabelId(int item);
    // The items' values, with the position delta and the change in their colours; only the position
    // delta with positionOnly. A contract whose market the station does not take changes nothing.
    void UpdateGreeksBar(bool positionOnly);
    void ClearGreeksBar();
    // An item's text as its label has room for it: the name shortened first, the value whole.
    static QString FittedGreekText(int item, const QString& text, const CJuxStatic& label);
    // The used items side by side up to the C/P box's right edge; shown with the greeks bar.
    void LayoutGreeksBar();
    // The option symbols shown before in the window, newest first; the history button's list.
    const QStringList& History() const { return m_history; }
    void OnHistoryButton();
    qint64 m_historyClosedAt = 0; // when the list last lost activation (SteadyClock, ms)
    void FillSettingsPages(COptionsOeGeneralPg& general, COptionsOeL2Pg& levelTwo) const;
    void TakeSettingsPages(const COptionsOeGeneralPg& general, const COptionsOeL2Pg& levelTwo);
    // The grids' column lists (bid, ask, exchange; keys BidCols/BidWidths ...), as the grids show them.
    std::array<OptionsOeGrids::Columns, 3> m_columns{OptionsOeGrids::DefaultColumns(false),
                                                     OptionsOeGrids::DefaultColumns(false),
                                                     OptionsOeGrids::DefaultColumns(true)};
    // A grid's present columns (its list in grid order).
    OptionsOeGrids::Columns ReadGridColumns(int grid) const;
    // The grids' columns rebuilt from the lists and the contract's book asked for again.
    void RebuildBookColumns();
    // A heading dragged in grid g from one grid column to another: the column types follow it, the
    // grids are rebuilt and the book asked for again.
    void OnColumnMoved(int g, int from, int to);
    // The Level I bars' highlight switches in the stored order: ask price, last, bid price, bid size,
    // ask size, change, % change (key LevelOneHilite).
    OptionsOeLevelOne::Switches m_levelOneHilite{true, true, true, false, false, true, false};
    bool m_noChain = false;
    // What Enter in the symbol field loads: an underlying ("Under", key Under) or an option symbol
    // ("Sym").
    bool UnderMode() const;
    void SetUnderMode(bool under);
    // The window's own defaults; "*" takes the program's.
    QString m_defaultAccount = QStringLiteral("*"), m_defaultDestination = QStringLiteral("*");
    // The grid font (key SkinFont); the form's font while none is kept.
    bool m_hasGridFont = false;
    QFont m_gridFont;
    QFont GridFont() const;
    void ApplyGridFont();
    COptionsOeFrame& Frame() const { return m_frame; }
    bool AutosizeColumns() const { return m_autosizeColumns; }
    // The price decimals of a "Decimal" text: below 2 the program's precision, at most 6.
    static int DecimalsOf(const QString& decimalText, int generalPrecision);
    int m_theme = 4;
    LevelThemes::ThemeRow m_customColours{};
    LevelThemes::StoredRows m_themeRows{};
    QString m_decimalText;

    // A hot key's window action of this window (the cancels of the contract's orders, the book's
    // price levels): false for an action that is not this window's.
    bool RunCancelAction(int action);

    // ---- the hot-button bar (at the top of the book)
    // Manager mode (the "Mgr" switch): no hot buttons, the bar's commands off.
    static bool HotButtonsBarred();
    void LoadHotButtons(const QString& section, const QString& file);
    void SaveHotButtons(const QString& section, const QString& file) const;
    void CreateHotButtons();
    void RunHotButton(int slot);
    void ShowHotButtonBar(bool show);
    bool HotButtonBarShown() const { return m_showHotButtonBar; }
    // "Hot Button Bar Setup...": true when the trader took the dialog's choice.
    bool OnHotButtonBarSetup();
    const CHkButtonBarDlg::Slots& HotButtonSlotsShown() const { return m_hotSlots; }
    size_t HotButtonCount() const { return m_hotButtons.size(); }
    int HotButtonTop(size_t i) const;
    CJuxButton* HotButton(size_t i) const { return m_hotButtons[i].get(); }
    // The height the bar takes above the grids (0 when hidden or empty).
    int HotButtonBand() const;
    CHkButtonBarDlg::Slots m_hotSlots{};
    int m_hotRows = 1;

    // ---- the form's bars, in the order "OptionalBars" keeps their flags.
    enum Bar {
        SymbolBar,
        UnderlyingQuoteBar,
        OrderBar,
        ExpandedOrderBar,
        BookBar,
        HotButtonBar,
        GreeksBar,
        OptionQuoteBar,
        DeskBar,
        BarCount
    };
    using Bars = std::array<bool, BarCount>;
    static Bars ParseBars(const QString& text, const Bars& unchanged);
    static QString BarsText(const Bars& bars);
    bool BarShown(Bar bar) const;
    // Hiding the desk bar ends the window's desk order link.
    void ShowBar(Bar bar, bool show);
    // The contract controls and the history button: off while the desk bar is shown or the window
    // asks for no option lists.
    void EnableContractControls();
    // The expanded bar's price type (off for "SWIPE" or a price without a number) and its stop price
    // (only for "STP LMT").
    void EnableExpandedFields();
    void FillPriceTypes();
    void FillSwipeLists();
    // The desk bar's list: each desk order linked, its record id as the entry's data.
    void ListDeskOrder(qint32 recordId);
    // A desk order as the desk bar lists it.
    static QString DeskOrderText(const COrderUpdateItem& order);
    void OnDeskOrderChosen();

    // ---- the Level I bars: the option's and the underlying's last, change, % change, high, low,
    // volume, bid, ask and sizes, coloured as the Level I highlight switches say.
    enum QuoteBar { OptionQuote, UnderlyingQuote };
    void ShowUnderlyingQuote();
    void ShowQuoteBar(QuoteBar bar, const CQuoteInfo* quote);
    // An exchange alert of the underlying: its bar shown again with the symbol's status (the cache's
    // imbalance record, which the alert has updated).
    void OnExchangeAlert(const CAlert2Msg& alert);
    // The underlying's exchange indicators, taken from the cache's imbalance record of its exchange.
    const CSwRow& UnderlyingStatus() const { return *m_underlyingStatus; }
    const OptionsOeLevelOne::BarValues& LevelOneBar(QuoteBar bar) const { return m_levelOne[size_t(bar)]; }
    // The station's entitlement to a bar's market, taken from its symbol's quote reply (127 needs none).
    void TakeQuoteEntitlement(QuoteBar bar, qint32 quoteService);
    CJuxStatic* QuoteLabel(UINT id) const;
    void CreateQuoteLabels();
    // The shown bars stacked from the top, each control keeping its place across and taking its
    // bar's row down the form; the hot buttons and the grids below the last.
    void LayoutBars();
    // Where each bar starts (-1 hidden), in the bars' order, the hot-button bar and last the top of
    // the grids (BarCount); and a control's row within its bar (-1 for one no bar shows).
    struct BarPlace {
        Bar bar;
        int top;
    };
    QList<BarPlace> BarPlaces() const;
    int GridTop() const { return m_bookArea.top() + HotButtonBand() + 2; }
    bool m_showHeader = false, m_showScroll = false, m_showToolTips = false;
    // The grids' header line (1.44 lines high, or none) and the ask and exchange grids' scroll bar.
    void ApplyColumnHeaders();
    void ApplyScrollBars();
    void SetToolTipsActive(bool on);
    // The tip of a form control (empty: none); what a tool tip shows while tips are on.
    QString ToolTipText(UINT id) const;
    QString ToolTipAt(UINT id, QPoint point);

    CComboBox* Combo(UINT id) const;
    // A choice from the history list: Enter in the symbol field no longer goes back to the field a
    // letter came from.
    void ForgetLetterField() { m_letterField = 0; }
    CEdit* Edit(UINT id) const;
    // The focus is in the underlying's field (its edit).
    bool SymbolFieldHasFocus() const;

    // The preset fields an opener hands over, taken once the contract is chosen.
    QString m_presetSide, m_presetAccount;
    qint32 m_presetQty = 0;
    // A desk order linked for another contract fills the fields once that contract has loaded.
    bool m_deskPrefillPending = false;
    double m_presetPrice = 0;
    QString m_presetDestination;
    // A price clicked in another window (the opener's or a link's): the side by "JoinTake", the
    // clicked exchange's destination and the price, taken with the contract; the fields are prefilled.
    void PresetClickedPrice(bool bid, double price, char16_t exchange);

    // ---- the order fields' defaults and prefills
    // Set at creation and by each new underlying, cleared by a resubscription: while set the
    // defaults and prefills below fill the order fields.
    bool m_firstLoad = true;
    // The opener handed over side, price or quantity: those win over the defaults.
    bool m_prefilled = false;
    // What the opener (or the window's section) gave; empty or 0: the defaults.
    QString m_openAccount, m_openDestination, m_openTif;
    qint32 m_openQty = 0;
    // Every order field without a value; with defaults the destination's defaults and the price
    // prefill follow.
    void ClearOrderFields(bool withDefaults);
    // The defaults of a destination (empty: the window's default one) into the order fields.
    void ApplyOrderDefaults(const QString& destination);
    QString DefaultDestination() const;
    QString DefaultAccount(const QString& destination) const;
    qint32 DefaultQuantity() const;
    // The quantity field's number, the user's thousands separators allowed; false for no whole number.
    bool ReadQuantity(qint32& qty) const;
    // "OPEN", "CLOSE" or nothing for a side, from the position in the contract.
    QString DeriveOpenClose(const QString& side) const;
    // The open/close box: enabled for an account that marks open/close, and prefilled from the
    // side and the position with "PrefillOpenClose".
    void UpdateOpenCloseBox();
    void RepaintSideCombo();
    void ApplyDestinationCurrency(const QString& destination);
    void ApplyDestinationDisplayQuantity(const QString& destination);
    // The price for a new contract as "PriceDef", "BuyPrice"/"SellPrice", "BuyInc"/"SellInc" and
    // "BuyStp"/"SellStp" say.
    void PrefillPrice();
    void PrefillQuantity();
    // The desk bar's entry of an updated order follows it; a done order leaves the list (and the
    // window, when it was the one worked).
    void UpdateDeskOrderEntry(const COrderUpdateItem& order);
    // The Clear button, as "ClearAction" says.
    void OnClear();
    // A position message of the contract and account shown: with "PosChg" 0 the quantity and the
    // open/close box follow it.
    void OnPositionMessage();
    // The position pane and the greeks follow the position; with "PosChg" 0 for a changed position,
    // or "SymAcctChg" 0 for another contract or account, the quantity prefill and the open/close box
    // too (not while a desk order is worked).
    void UpdatePosition(bool positionChanged, bool contractOrAccountChanged);
    // BUY and SELL in their places, exchanged with "SellOnLeft".
    void PlaceSideButtons();

private:
    void FillExpirations();
    // The strikes of the expiration shown; true when the strike shown before is among them.
    bool FillStrikes();
    void FillCallPut();
    // The expiration picked: with the strike shown still listed the contract of the terms, else the
    // contract shown goes (its quote and its book).
    void OnExpirationChosen();
    // A strike or call/put picked: the contract of the terms.
    void OnStrikeOrTypeChosen();
    void ChooseContract();
    void ShowContractQuote();
    // The opener's fields; true when they brought a price.
    bool ApplyPresets();
    // The new contract's first quote: its price prefilled.
    void OnContractQuote();
    // The after-send rule ("AfterAction", not while a desk order is worked), then the focus ("AfterFocus").
    void RunAfterSend(bool clearFields);
    bool ShowFieldError(quint32 text, UINT field);
    // fromCache: a subscription the cache's complete record may answer (a resubscription goes to the
    // server whatever the cache holds).
    void SubscribeContract(const QString& symbol, bool subscribe, bool fromCache = true);

    COptionsOeFrame& m_frame;
    QString m_underlying, m_contract, m_pendingContract;
    // The series Chain() offers and the underlying they were taken for.
    mutable std::vector<CQuoteItem> m_chain;
    mutable QString m_chainOf;
    QStringList m_history;
    QString m_highlighted;
    bool m_multiDestinationSending = false;
    COLORREF m_symbolBack = 0, m_symbolText = 0;
    // The built order confirmed (OrderConfirm), linked to the desk order and handed to the road, its
    // line shown; false when refused.
    bool ConfirmAndSend(COrderMsg& order, CQuoteInfo* quote, const QString& priceShown);
    UINT m_letterField = 0; // the field a letter left for the underlying (AlphaSym)
    qint32 m_deskRecordId = 0;
    std::unique_ptr<CHotKeyRow> m_pendingHotKey; // a key waiting for its contract's quote
    bool m_pendingHotKeySend = false;
    void RunPendingHotKey();
    std::unique_ptr<CDropTarget> m_dropTarget;

    void CreateBookGrids();
    void SetUpGridColumns(int grid);
    void SetEdgeColumns();
    void SubscribeBook(const QString& symbol, bool subscribe);
    // The book's subscription of the contract shown sent (again).
    void RequestBook(bool fromCache = true);
    // The underlying's level 1 quote (its fundamentals with it) and its option list asked for.
    void RequestUnderlying(const QString& symbol, bool fromCache = true);
    void RequestChain(const QString& symbol);
    void LoadStationOrders();
    std::unique_ptr<COptionsOeBook> m_book;
    std::unique_ptr<COptionsOeCellLook> m_look;
    std::array<CGridCtrl*, 3> m_grids{};
    // Per grid, the grid column of each column type (-1: not shown).
    std::array<std::array<int, 7>, 3> m_columnIndex{};
    // Per grid, a bit per column type the last fitting narrowed to nothing for want of room: the
    // column stays in the trader's list, shown again when the grid widens and saved as listed.
    std::array<unsigned, 3> m_squeezedColumns{};
    // The trader's list shows the column type: its entry is wider than nothing.
    bool ListShowsColumn(int grid, int type) const;
    QString m_bookSymbol;
    QRect m_bookArea;
    QStringList m_messages;
    QSize m_formPixels;
    bool m_bookChanged = false;
    bool m_autosizeColumns = true;
    void MapHotButtons();
    bool AskCancel(quint32 question, quint32 caption);
    std::vector<std::unique_ptr<CJuxButton>> m_hotButtons;
    QString m_rightClickedMaker;
    bool m_showHotButtonBar = false;
    int m_bookRepaints = 0;
    Bars m_bars{true, true, true, false, true, false, false, true, false};
    std::unique_ptr<CToolTipCtrl> m_toolTips;
    void RefreshToolTips();
    std::vector<std::unique_ptr<CJuxStatic>> m_quoteLabels;
    std::unique_ptr<CCurrencyCombo> m_currencyCombo;
    PageUtil::CPlacedControls m_placed;
    CQtyEdit m_qtyEdit;
    // The display quantity: its arrow keys step by 100, down to 0.
    CQtyCombo m_displayQty;
    // The underlying's field: its list holds the underlyings quoted, newest first.
    CSymbolCombo m_symbolCombo;
    CSpinButtonCtrl m_qtySpin;
    CPriceEdit m_stopPriceEdit;
    CSpinButtonCtrl m_stopSpin;
    // The quantity field's steps: "OptQtyInc" contracts, or (-1) the position, else the default quantity.
    void ApplyQuantityStep();
    std::array<OptionsOeLevelOne::BarValues, 2> m_levelOne{};
    struct QuoteEntitlement {
        bool trades = true, quotes = true;
    };
    std::array<QuoteEntitlement, 2> m_quoteEntitled{};
    std::unique_ptr<CSwRow> m_underlyingStatus;
    void TakeUnderlyingStatus(const CQuoteInfo* quote);
    void TakeContract(const QString& symbol);
    // The account shown changed: open/close box, position and quantity follow.
    void OnAccountChanged();
    // The underlying's own quote came: its defaults (or the desk order's fields) into the order.
    void OnUnderlyingQuote();
    bool m_awaitUnderlyingQuote = false;
    bool m_chainAfterUnderlying = false; // a reconnect asks the option list once the underlying answers
    bool m_underlyingQuoteChanged = false, m_optionQuoteChanged = false;
    bool m_awaitContractQuote = false;
    // The opener's or a link's price was put into the field: the first quote prefills none.
    bool m_pricePreset = false;
    // Inside TakeContract: a quote reply the subscription brings at once waits for its end.
    bool m_takingContract = false, m_replyWhileTaking = false;
    std::array<QRect, 2> m_sideButtonPlaces{}; // BUY's and SELL's places in the form
    void BroadcastToLinkGroup(const QString& symbol, const QString& text);
    // The book of the contract shown has come: its link group hears of it and of its underlying.
    void BroadcastLoadedContract();
    void TakeContractWithoutChain();
    void SyncBookScrolling();
};
