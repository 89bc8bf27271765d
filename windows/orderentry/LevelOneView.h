#pragma once
// CLevelOneForm: what the two forms of the Level I order entry window share: side, quantity with
// its spin, symbol, price, account and destination, Send and Clear, the field checks, the send
// loop (repeat count, confirmation, desk order, multi-destination lists) and the after-send action.
// CLevelOneView is the quick form (dialog 204); CLevelOneViewEx (LevelOneViewEx.h) the expanded one.
// A form checks its fields, builds the order, asks for confirmation where the settings say so and
// hands it to the window manager, which runs the order checks and sends it.
#include <QString>

#include "controls/EditCombos.h"
#include "controls/JuxButton.h"
#include "controls/ListCombos.h"
#include "controls/PriceSpinCombo.h"
#include "controls/QtyEdit.h"
#include "controls/SymbolDragList.h"
#include "platformgui/UpDown.h"
#include "platformgui/View.h"

class CHotKeyRow;
class CLevelOneFrame;
class COrderMsg;
class CQuoteInfo;

class CLevelOneForm : public CFormView {
public:
    explicit CLevelOneForm(UINT templateId);

    bool Create(CFrameWnd* pFrame, int nID = IDW_PANE_FIRST) override;
    void OnInitialUpdate() override;
    bool PreTranslateMessage(MSG* pMsg) override;

    // How one build-and-send of the form's order ended.
    enum class SendResult { Sent, Refused, Interrupted, Invalid };

    // The Send button, its menu command and the frame's Enter: to each entry of a
    // multi-destination list, else once.
    void OnSend();
    SendResult SendFormOrder();
    bool ValidateForm();
    bool ShowFieldWarning(const QString& text, CWnd* control);
    void OnClear();
    virtual void ClearForNewSymbol(bool clearSymbol);
    virtual void ReapplyDefaults() = 0;
    bool DestinationNeedsExpandedForm();
    // The control of the tab-order table's index (null for indexes the form lacks).
    virtual CWnd* GetTabControl(int index);
    void SetPriceTabStop(bool on);
    // The after-send action ("AfterAction") and the focus that follows it ("AfterFocus").
    void RunAfterSendAction();
    // The hot-key orders (shared with the expanded form, LevelOneHotKeyOrders.cpp).
    void ApplyHotKeyRow();
    void RunHotKeyOrder();
    void SendHotKeyOrder(const CHotKeyRow& row, const QString& destination);
    QString ResolveRowDestination(const CHotKeyRow& row) const;

    CSymbolCombo& SymbolField() { return m_symbol; }
    CBuySellCombo& SideField() { return m_side; }
    CQtyEdit& QtyField() { return m_qty; }
    CAcctCombo& AccountField() { return m_account; }
    CDestCombo& DestField() { return m_dest; }
    CPriceSpinCombo& PriceField() { return m_price; }
    CJuxButton& SendButton() { return m_send; }
    CJuxButton& ClearButton() { return m_clear; }

    // The symbol field's focus loss loads a changed symbol while armed.
    bool m_symbolCheckArmed = true;
    // The desk order the window was opened for: symbol and side must match (the form's orders and
    // its hot keys' alike); a match makes the order its child.
    bool CheckDeskOrder(COrderMsg& order);

protected:
    bool OnCtlColor(CWnd* pChild, UINT nCtlColor, CTLCOLOR* pColors) override;
    // A press on the form's background drags its symbol out.
    void OnLButtonDown(UINT nFlags, QPoint point) override;
    void OnIdleUpdateCmdUI(WPARAM wParam) override;

    // ---- what a form adds to the shared behaviour
    virtual void SubclassOwnControls() {}
    virtual void MapOwnHandlers() {}
    // Checks between the symbol's and the price's (the expanded form's time in force).
    virtual bool ValidateBeforePrice() { return true; }
    // A price that is not valid passes as 0 (the expanded form's stop limit price decides).
    virtual bool AcceptsZeroPrice() { return false; }
    // Checks after the destination's.
    virtual bool ValidateAfterDestination() { return true; }
    // The form's own fields over the shared ones, and the price type and prices.
    virtual void FillOwnFields(COrderMsg&) const {}
    virtual void SetPriceType(COrderMsg& order, CQuoteInfo* quote) const;
    virtual QString PriceLabelText();
    virtual void OnDestinationChanged() = 0;
    virtual void OnAccountChanged();
    // Switching to the other form: the fields are kept by the frame.
    void SwitchForm(bool expanded);

    CLevelOneFrame* m_frame = nullptr;
    CSymbolCombo m_symbol;
    CJuxButton m_clear;
    CJuxButton m_send;
    CQtyEdit m_qty;
    CAcctCombo m_account;
    CDestCombo m_dest;
    CBuySellCombo m_side;
    CSpinButtonCtrl m_spin;
    CPriceSpinCombo m_price;

private:
    void MapHandlers();
    // Builds the order of the fields (its price type and prices still to set).
    void BuildOrder(COrderMsg& order, const QString& root) const;
    // A price field that is empty or "0" with the frame's price defaults on: filled from them.
    bool PrefillEmptyPrice();
    // Symbols dropped on the form go to the frame.
    bool DropSymbols(const CSymbolDragList& list);
    CSymbolDropHandler m_dropTarget{[this](CSymbolDragList& list) { return DropSymbols(list); }};
};

// The quick form (dialog 204): the shared fields only.
class CLevelOneView : public CLevelOneForm {
public:
    CLevelOneView();

    void ReapplyDefaults() override;
    void SwitchToExpanded();

protected:
    void MapOwnHandlers() override;
    void OnDestinationChanged() override;
};
