#pragma once
// CLevelOneFrame: the Level I order entry window. It owns the symbol's quote subscription and
// quote row, the position of the context account, the per-window order defaults and the hot
// keys; its client area holds the quick form (CLevelOneView) or the expanded form
// (CLevelOneViewEx), with the quote bar above and the status bar below. The forms build and send
// the orders; the frame keeps their fields consistent with the symbol, the position and the
// settings.
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>
#include <memory>

#include "app/frames/BaseFrame.h"
#include "controls/QuoteBarHilite.h"
#include "controls/WindowDrag.h"
#include "platform/ColorRef.h"

class CAcctCombo;
class CButton;
class CBuySellCombo;
class CCurrencyCombo;
class CDestCombo;
class CJuxButton;
class CJuxCombo;
class CJuxEdit;
class CL1QuoteDlgBar;
class CL1StatusDlgBar;
class CHotKeyRow;
class CLevelOneForm;
class CLevelOneHotKeyOrders;
class CLevelOneView;
class CLevelOneViewEx;
struct CLevelOneOpenValues;
class CSettingsStore;
class CAlert;
class CBaseMsg;
class CDataSocket;
class CCmdUI;
struct CWindowOpenArgs;
class COrderMsg;
class COrderUpdateItem;
class CPriceEdit;
class CPriceSpinCombo;
class CQtyEdit;
class CQuoteInfo;
class CSwRow;
class CSymbolCombo;
class CTifCombo;
class CTraderCombo;
class CTypeCombo;
class CView;
class CWnd;

class CLevelOneFrame : public CBaseFrame {
public:
    static constexpr int WindowType = 101;

    CLevelOneFrame();
    ~CLevelOneFrame() override;

    // ---- hooks of the window framework
    void InitFrame() override;
    void TakeOpenValues(const CWindowOpenArgs& args, bool afterFirstUpdate) override;
    void OnServerMessage(CBaseMsg& msg, void* item) override;
    void OnRequestReply(CBaseMsg& msg) override;
    void OnBlink() override;
    void OnFocusWindowSymbol(CDataSocket* originClient, CBaseFrame* sender, const QString& symbol) override;
    void SaveStateAndClose(int instance) override;
    void SaveState(int instance) override;
    void OnLinkedSymbol(const QString& symbol, const QString& text, int group, const CLinkQuote& quote) override;
    void OnOrderSettingsChanged(int value, const QString& mask) override;
    void RegisterSubscriptions() override;
    int SymbolReplies() const { return m_symbolReplies; }
    void OnTick250ms() override;
    void OnTick1s() override;
    void OnAlertTriggered(CAlert& alert) override;
    void OnQuoteItemCreated(CQuoteInfo& item) override;
    void OnRouteListLoaded() override;
    void OnSymbolEntered() override;
    void OnAccountListReset() override;
    void OnOrderListReset(char instrument) override;
    void OnOrderListLoaded(char instrument) override;
    void OnAccountListComplete() override;
    void OnStartupComplete() override;
    bool PreTranslateMessage(MSG* pMsg) override;
    // The window's own keys (link mode, window cycling, quick mode, the keypad, Enter, letters
    // typed into the quantity or price); true when the key was used.
    bool TranslateFormKey(MSG* pMsg);
    // The right button pressed in the window drags it; released where it was pressed, it opens
    // the context menu. True when the mouse message was used.
    bool TranslateRightButton(const MSG& msg);
    // The context menu: "Actions" and "View" (the menu's popups), "System", "Exit", "Exit All".
    void BuildContextMenu(CMenu& popup) const;
    // Asked before an arrow key steps the price: whether the price may be stepped.
    bool PrepareArrowPriceStep();

    // ---- the active form's controls (null without a form, or where the quick form has none)
    CView* GetActiveForm() const;
    bool IsExpandedForm() const;
    CSymbolCombo* GetSymbolCombo() const;
    CBuySellCombo* GetSideCombo() const;
    CQtyEdit* GetQtyEdit() const;
    CAcctCombo* GetAccountCombo() const;
    CDestCombo* GetDestCombo() const;
    CPriceSpinCombo* GetPriceCombo() const;
    CJuxButton* GetSendButton() const;
    CTifCombo* GetTifCombo() const;
    CTypeCombo* GetPriceTypeCombo() const;
    CPriceEdit* GetStopPriceEdit() const;
    CCurrencyCombo* GetCurrencyCombo() const;
    CJuxCombo* GetCommissionCombo() const;
    CTraderCombo* GetTraderCombo() const;
    CJuxEdit* GetPrefEdit() const;
    CButton* GetSolicitedCheck() const;

    // ---- symbol, quote and account data
    void SetSymbol(const QString& symbol, bool clear, bool broadcast, int flag = 0);
    void SetSymbolIfChanged(const QString& symbol = {});
    void SubscribeQuote(const QString& symbol, bool subscribe, int flag = 0);
    // accountChosen: the trader chose another account in the form (its price stays).
    void UpdateContext(bool fromUser, const QString& symbol, const QString& account, bool accountChosen = false);
    void RefreshSubscriptions(int flag);
    void RegisterAccountFeeds(bool reg);
    void ApplyQuoteReply(CBaseMsg& reply);
    // The quote row's halt and imbalance indicators from the symbol's imbalance record.
    void RefreshStatusIndicators();
    // A new station configuration: the lists, the currency and Solicited fields, the quote again.
    void ApplyStationConfig();
    void ApplyPresetOrderItem();
    void ApplyPresetOrderMsg();
    void RequestSymbolFlags();
    // Enter changed the symbol: once its quote has come, the context is updated and the order sent.
    void CompletePendingSend();
    // The quote row's symbol split into root and share class ("*" for none).
    QString QuoteRoot() const;

    // ---- settings and prefill
    void LoadSettings(bool fromSection, int mask);
    void SaveSettings(bool unsubscribe, bool defaultSection, bool defaultsOnly);
    void SaveWindowPos();
    qint32 DefaultQuantity(const QString& sideText, const QString& symbol, bool usePreset);
    // The quantity offered for a position that is not flat: closing it (QtyToClose's rule) or
    // adding to it (QtyToInc's rule, rounded to the next multiple of QtyToOpen).
    static qint32 PositionQuantity(qint32 position, bool closing, qint32 qtyToOpen, qint32 qtyToClose, qint32 qtyToInc,
                                   bool roundUp);
    // The side text closes the position (a buy against a short one, anything else against a long one).
    static bool ClosesPosition(qint32 position, const QString& sideText);
    void PrefillFromPosition(bool selectSide);
    // keepPrice: the price the trader set stays (another account chosen for the same ticket).
    void PrefillQuantity(const QString& sideText, bool keepQuantity, bool keepPrice = false);
    void PrefillPrice(const QString& sideText);
    QString DefaultAccountFor(const QString& symbol, const QString& destination);
    QString DefaultDestinationFor(const QString& symbol);
    // The instrument whose destinations the symbol's orders take: 'F' for a futures contract, else 'E'.
    char DestinationInstrument(const QString& symbol) const;
    void ApplySymbolDefaults();
    // "&Local Order Entry Settings..."
    void OnLocalSettings();

    // ---- hot keys, cancels and order attributes (LevelOneHotKeys.cpp)
    // Command 18 and the two hot-key ranges, then the normal routing.
    bool OnCommand(WPARAM wParam, LPARAM lParam) override;
    // The key offered to the hot-key accelerators; true when it gave a command.
    bool TranslateHotKey(const MSG& msg);
    void RunHotKey(UINT id);
    void RunOffsetHotKey(UINT id);
    // The row id becomes the pending hot key: a window action runs at once; the row when it is an
    // order row, else null.
    const CHotKeyRow* StartHotKey(UINT id);
    // An order row on its symbol: at once on the window's own, else once that symbol's quote has come.
    void RunOrderRowForSymbol(const CHotKeyRow& row, bool& waiting, void (CLevelOneHotKeyOrders::*run)());
    void RunActionHotKey();
    // The symbol's open orders of a bulk-cancel mode (59 to 63), the best-priced ones (54 to
    // 56), the ones priced away from the market; each after "MultiCxlConfirm"'s question.
    void CancelOpenOrders(int mode);
    void CancelBestOrders(int mode);
    void CancelOutsideOrders();
    void CancelLastOrder();
    void StepDestination(bool next);
    bool ValidateHotKeyOrder(const COrderMsg& order);
    bool ReportHotKeyOrderError(const QString& text, const COrderMsg* order);
    void ShowOrderAttributes();
    // The pending hot key's row, null when none.
    const CHotKeyRow* PendingHotKeyRow() const;
    // The quote reply of a symbol a hot key set: the waiting hot key is loaded or run. True
    // when one waited.
    bool RunWaitingHotKey();
    // The active form's send and after-send action.
    void RunFormSend();
    void RunFormAfterSendAction();
    // A Level I window opened for a refused hot-key order joins this link group.
    static int s_hotKeyOpenLinkGroup;

    // ---- the forms and their fields
    void SaveSymbolList(CSymbolCombo& combo);
    void RestoreSymbolList();
    void UpdateSideColors();
    void UpdateSymbolColor();
    void SwitchView(bool expanded);
    bool OnDropSymbols(const QString& dropText);
    void UpdateTitle(const QString& account);
    void ToggleQuickMode();
    void ApplyTabOrder();
    void SetPriceSteps(const QString& symbol);
    void SetQuantityStep(const QString& symbol);
    void FillAccountCombo();
    void FillCommissionCombo();
    void FillDestinationCombo(const QString& symbol = {});
    void FillPriceList();
    void FillTifCombo();
    void FillPriceTypeCombo();
    void SelectCommissionForAccount(const QString& account);
    void UpdateFunariPriceType(const QString& symbol, CTypeCombo& combo);

    // The order-entry settings in force (the settings store's).
    static const CSettingsStore& OeSettings();
    CL1QuoteDlgBar* QuoteBar() const { return m_quoteBar; }
    CL1StatusDlgBar* StatusBar() const { return m_statusBar; }
    // The frame's repeat count of the form's send (1 unless the opener gave another).
    qint32 m_repeatCount = 1;
    // Set while a form sends to the entries of a multi-destination list, cleared before the last one.
    bool m_multiDest = false;
    // The section's own-window keys, read again by a settings change.
    CSwRow& QuoteRow() const { return *m_quoteRow; }
    // The quote row's cached quote, null until one is attached.
    CQuoteInfo* QuoteItem() const;
    // What the quote bar reads: the watch list's highlight settings below, the section, the
    // position; the mark that the bar repaints its line at the next tick; and where a click on its
    // bid, ask or last puts the price and the side.
    const QuoteBarHilite& Hilite() const { return m_hilite; }
    const QString& Section() const { return m_strSection; }
    qint32 PositionQty() const { return m_position; }
    void MarkQuoteChanged() { m_quoteChanged = true; }
    void PutQuotePrice(const QString& text);
    void PutQuoteSide(UINT sideText);

    // ---- state
    qint32 m_position = 0;
    CWindowDrag m_drag;
    qint32 m_presetOrderId = 0;
    // Order defaults.
    qint32 m_QtyToOpen = 0, m_QtyToClose = 0, m_QtyToInc = 0;
    qint32 m_BuyStp = 0, m_SellStp = 0;
    qint32 m_lastStopKind = 0;
    // Highlight settings of the watch list's section.
    QuoteBarHilite m_hilite;
    bool m_contextFromUser = true;
    bool m_PriceAsNum = false, m_PriceDef = true, m_UpdatePrice = false, m_QtyIsClose = false;
    bool m_quoteLoaded = false;
    bool m_OpenEx = false;
    bool m_hotKeyWaiting = false, m_secondHotKeyWaiting = false;
    bool m_sendWaiting = false;
    bool m_formCleared = false;
    bool m_quickMode = false;
    // Where the order attributes dialog was last left ("RqDlgPos"; negative: none yet).
    QPoint m_attribDlgPos{-1, -1};
    bool m_sending = false;
    bool m_traderListLoaded = false;
    bool m_preset = false;
    bool m_quoteChanged = false;
    bool m_firstReply = true;
    // The symbol whose quote reply made the ticket (its defaults, a preset or a waiting hot key's order), and
    // how many replies for the window's symbol came.
    QString m_ticketSymbol;
    int m_symbolReplies = 0;
    bool m_symbolFlag1 = false, m_symbolFlag2 = false;
    bool m_symbolSet = false;
    double m_BuyInc = 0, m_SellInc = 0;
    quint16 m_pendingHotKey = 0;
    QString m_contextSymbol, m_contextAccount;
    QString m_presetSide, m_presetSymbol, m_presetAccount, m_presetTif, m_presetPrice, m_presetDest;
    qint32 m_presetQty = 0;
    qint32 m_openerOptionWord = 0;
    bool m_openerOption = false;
    bool m_restoreCursor = false;
    // The window or automation client the Focus Window's symbol came from ("Focus To OE" goes back to it).
    qint64 m_focusSourceId = 0;
    COrderUpdateItem* m_presetOrderItem = nullptr; // not owned
    std::unique_ptr<COrderMsg> m_presetOrderMsg;
    CQuoteInfo* m_presetQuoteItem = nullptr; // not owned
    QString m_DefListed, m_DefOtc;
    QString m_BuyPrice, m_SellPrice, m_FlatPrice;
    QString m_DefAcct = QStringLiteral("*"), m_DefDest = QStringLiteral("*");
    QString m_infoText;
    COLORREF m_sideText = 0, m_sideBack = 0, m_sendBack = 0, m_symbolBack = 0, m_symbolText = 0;
    QPoint m_savedCursorPos;
    QStringList m_symbolList;
    CWnd* m_typingTarget = nullptr;
    CWnd* m_firstTabStop = nullptr;
    // The form's controls in the settings' tab order, each with its tab-stop flag.
    QList<QPair<CWnd*, bool>> m_tabChain;
    // Opener windows' remembered points (x, y; -1 for none), not owned.
    QPoint* m_openerPositions[3] = {nullptr, nullptr, nullptr};

    // ---- the two forms and the opener's values
    CLevelOneForm* Form() const;
    CLevelOneViewEx* ExpandedForm() const;
    // The staged desk order the window sends a child of (not owned); with the desk flag the
    // child also carries order flag 0x100.
    COrderUpdateItem* m_deskOrderItem = nullptr;
    qint32 m_deskOrderId = 0; // its record id: the record is found again after a new order list
    bool m_deskFlag = false;
    // The window the new one was centred on when no opener holder placed it (not owned).
    CBaseFrame* m_centreOn = nullptr;
    CBaseFrame* m_openerOwners[3] = {nullptr, nullptr, nullptr};
    // Takes the opener's values and places the window by its holders or its centring window.
    void TakeOpenerValues(const CLevelOneOpenValues& values);
    void PlaceFromOpener();
    // The fields the new form takes over from the old one.
    void CopyFormFields(CLevelOneForm& from, CLevelOneForm& to);

protected:
    int OnCreate() override;
    bool OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    void OnClose() override;
    // In Link Windows mode an activated window joins the mode's group and loads its text.
    void OnActivate(UINT state, bool byMouse) override;

private:
    class CKeyFields;
    void PlaceWindow();
    void ReadBarSwitches();
    void MapCommands();
    bool HandleEnterKey(const MSG& msg);
    bool HandleTypedLetter(const MSG& msg);
    bool HandleQuickModeKey(const MSG& msg);
    // Tab and Shift+Tab in the form: the next or previous tab stop of the settings' tab order.
    bool HandleTabKey(const MSG& msg);
    void ApplyQuoteUpdate(const CBaseMsg& msg);
    QString ReadOwnString(const QString& key, const QString& def) const;
    int ReadOwnInt(const QString& key, int def) const;
    void WriteOwn(const QString& section, const QString& key, const QString& value) const;
    void ReadGlobalDefaults(int mask);
    void ReadSectionDefaults();
    void WritePriceDefaults(const QString& section) const;
    QString QuantityText() const;

    std::unique_ptr<CSwRow> m_quoteRow;
    CL1QuoteDlgBar* m_quoteBar = nullptr;   // owned by its window
    CL1StatusDlgBar* m_statusBar = nullptr; // owned by its window
    CView* m_form = nullptr;                // owned by its window
    bool m_closing = false;
};
