#pragma once
#include <functional>
// CMiniOeView: the form of the Mini order entry window (form 154): symbol, account and
// destination, the bid and ask boxes, side, quantity and price. It keeps the window's own order
// defaults (CMiniOeDefaults), prefills the fields when a symbol's quote comes, checks the fields,
// builds the order and hands it to the window manager, which runs the order checks and sends it.
// The frame (CMiniOeFrame) owns the subscription and the position and filters the keys.
#include <QPoint>
#include <QString>
#include <memory>

#include "controls/PriceEdit.h"
#include "controls/QtyEdit.h"
#include "controls/SymbolDragList.h"
#include "controls/TextEdits.h"
#include "core/trading/SwRow.h"
#include "platform/ColorRef.h"
#include "platformgui/View.h"
#include "windows/orderentry/MiniOeDefaults.h"
#include "windows/orderentry/MiniOeSettingsDlg.h"

class CBaseMsg;
class CDialog;
class CHotKeyRow;
class CMiniOeFrame;
class COrderMsg;
class CQuoteInfo;
class CQuoteMsg;
class CSettingsStore;

class CMiniOeView : public CFormView {
public:
    CMiniOeView();
    ~CMiniOeView() override;

    bool Create(CFrameWnd* pFrame, int nID = IDW_PANE_FIRST) override;
    void OnInitialUpdate() override;
    bool PreTranslateMessage(MSG* pMsg) override;

    CSymbolEdit& SymbolField() { return m_symbol; }
    CAcctEdit& AccountField() { return m_account; }
    CJuxEdit& DestField() { return m_dest; }
    CMoeSideEdit& SideField() { return m_side; }
    CQtyEdit& QtyField() { return m_qty; }
    CPriceEdit& PriceField() { return m_price; }
    QString QuoteBoxText(UINT id) const;
    CSwRow& QuoteRow() const { return *m_quoteRow; }
    CQuoteInfo* QuoteItem() const;
    CMiniOeDefaults& Defaults() { return m_defaults; }

    // ---- settings (the window's section of the desktop file)
    void ApplySettings(bool readWindowKeys, int mask);
    void ApplySectionFont(const QString& section, const QString& file);
    void SaveSettings(bool unsubscribe, bool asDefault, bool quantitiesOnly);
    // "Settings..." (colours and separators) and "Local Order Entry Settings..." (MiniOeSettingsDlg.cpp).
    void OnColourSettings();
    void OnLocalSettings();
    // Tests answer the two dialogs here; empty runs them.
    std::function<int(CDialog&)> m_runSettingsDialog;

    // ---- quotes
    // The level of a quote reply for the shown symbol (1 when none is shown).
    int OnQuoteReply(CBaseMsg& reply);
    void OnQuoteUpdate(const CQuoteMsg& update);
    // The wheel steps the field that has the focus (quantity or price); false elsewhere.
    bool StepByWheel(short delta);
    // The station's entitlement to the shown quote and to its real-time bid and ask.
    bool IsQuoteEntitled() const { return (m_quoteRow->m_bFlags & CSwRow::TradeEntitled) != 0; }
    bool IsQuoteRealTime() const { return (m_quoteRow->m_bEntitled & CSwRow::BidAskEntitled) != 0; }
    void UpdateSymbolColours();
    void UpdateSideColours();
    void ToggleQuickOeMode();
    bool IsQuickOeMode() const { return m_quickOeMode; }

    // ---- symbols and defaults
    void SetSymbol(const QString& text, bool forced, bool broadcast, int option = 0);
    void CommitSymbol(const QString& text);
    void RestoreStartSymbol();
    void RestoreSavedSymbol();
    void ResetEntryFields(bool price);
    void ClearQuoteFields();
    void ApplySymbolDefaults(bool keepSide, bool leaveSideAndQty, const QString& destination);
    void PassSymbolToFrame();
    void ChooseSideFromPosition();
    void ApplySideDefaults(const QString& side, bool keepQuantity);
    qint32 DefaultQuantity(const QString& side, const QString& symbol) const;
    QString DefaultAccount(const QString& symbol, const QString& destination) const;
    QString DefaultDestination(const QString& symbol) const;
    void SetPriceSteps(const QString& symbol);
    void SetQtySteps(const QString& symbol);

    // ---- sending
    void SendOrderCommand();
    // The order attributes dialog, then one send with them.
    void OpenOrderAttributes();
    // True when the order went to the window manager.
    bool SendFormOrder();
    bool ValidateForm();
    bool ReportEntryError(const QString& text, CWnd* control);
    void RunAfterSendAction();

    // ---- hot keys
    void OnLoadHotKey(UINT id);
    void OnSendHotKey(UINT id);
    void LoadHotKeyIntoForm();
    void SendCurrentHotKey();
    void RunSpecialHotKey();

    // Set by the frame's Enter on a symbol still to load; the order goes with its quote.
    bool m_formSendPending = false;
    bool m_hotKeySendPending = false;
    bool m_hotKeyLoadPending = false;
    bool m_toolTips = false;
    bool m_commas = false;
    COLORREF m_symColours[2] = {RGB(24, 24, 24), RGB(230, 230, 230)};   // back, text
    COLORREF m_acctColours[2] = {RGB(24, 24, 24), RGB(230, 230, 230)};  // back, text
    COLORREF m_quoteColours[2] = {RGB(45, 45, 45), RGB(230, 230, 230)}; // back, text
    COLORREF m_symBack = RGB(24, 24, 24), m_symText = RGB(230, 230, 230);
    COLORREF m_sideBack = 0, m_sideText = 0;

protected:
    bool OnCtlColor(CWnd* pChild, UINT nCtlColor, CTLCOLOR* pColors) override;
    void OnIdleUpdateCmdUI(WPARAM wParam) override;
    void OnLButtonDown(UINT nFlags, QPoint point) override;
    bool OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void MapHandlers();
    void ApplyToolTips();
    void SetFieldText(CEdit& field, const QString& text);
    void ApplyUnskinnedFonts();
    bool HasOpenPrice() const;
    // The quantity field's number in the user's grouping; 0 when it holds none.
    qint32 TypedQuantity() const;
    CMiniOeDefaults::SymbolQuantities SymbolQuantities(const QString& symbol) const;
    const CHotKeyRow* CurrentHotKeyRow() const;
    // The current hot key's order row; a special key runs here, and any other row is none.
    const CHotKeyRow* CurrentOrderHotKey();
    // A row of another symbol shows that symbol first, pending (the send or the load) then waiting for
    // its quote: true.
    bool ShowHotKeySymbolFirst(const CHotKeyRow& row, bool& pending);
    bool ValidateHotKeyOrder(const COrderMsg& order);
    // The row's orders, repeated; true when they went (or none was due) and the after-send action was
    // due, which runs here with afterSend.
    bool SendHotKeyOrder(const CHotKeyRow& row, const QString& destination, bool afterSend = true);

    bool DropSymbols(const CSymbolDragList& list);
    CSymbolDropHandler m_dropTarget{[this](CSymbolDragList& list) { return DropSymbols(list); }};

    CMiniOeFrame* m_frame = nullptr;
    CSymDragEdit m_symbol;
    CAcctEdit m_account;
    CJuxEdit m_dest;
    CMoeSideEdit m_side;
    CQtyEdit m_qty;
    CPriceEdit m_price;
    std::unique_ptr<CSwRow> m_quoteRow;
    CMiniOeDefaults m_defaults;
    // "RqDlgPos": kept from the section and written back.
    QPoint m_storedPos{-1, -1};
    bool m_quickOeMode = false;
    bool m_swipeInProgress = false;
    quint16 m_hotKeyCommand = 0;
};
