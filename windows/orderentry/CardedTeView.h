#pragma once
// CCardedTeView: the form of the Carded Trade Entry window. The trader keys in an execution done
// outside the workstation (side, quantity, symbol, price, contra, acronym, account) with the
// keyboard or the on-screen keypads; Send checks the form and hands the frame one trade maintenance
// request that adds the execution, marked carded, then shows the defaults again. The window's five
// defaults and its acronym history are kept in its section; the symbol and contra lists are the
// shared list files (CardedTeLists.h).
#include <QString>
#include <QStringList>

#include "controls/EditCombos.h"
#include "controls/PopupText.h"
#include "controls/PriceEdit.h"
#include "controls/QtyEdit.h"
#include "platform/ColorRef.h"
#include "platformgui/ComboBox.h"
#include "platformgui/ListBox.h"
#include "platformgui/UpDown.h"
#include "platformgui/View.h"
#include "windows/orderentry/CardedTeLists.h"

class CBaseMsg;
class CCardedTeFrame;
class CTradeMaintRqstMsg;

class CCardedTeView : public CFormView {
public:
    // The five defaults, in the order of their keys.
    enum Default { DefQty, DefSym, DefContra, DefAck, DefAcct, DefaultCount };

    CCardedTeView();
    ~CCardedTeView() override;

    bool Create(CFrameWnd* pFrame, int nID = IDW_PANE_FIRST) override;
    void OnInitialUpdate() override;
    bool PreTranslateMessage(MSG* pMsg) override;

    void SetFrame(CCardedTeFrame* frame) { m_frame = frame; }

    // ---- settings (the frame's section of the desktop file)
    void LoadWindowSettings();
    // copy 0: the frame's own section; copy 1: "CardedTe-0" as well, only for section "CardedTe-1".
    void SaveWindowSettings(int copy);
    QString m_defaults[DefaultCount];

    // ---- the form
    void ClearForm();
    void SetSide(bool bought);
    void UpdateSideColours();
    void OnSymbolChanged();
    void OnQuoteReply(CBaseMsg& reply);
    void LoadCteList(CardedTeLists::Kind kind);
    void FillAccounts();
    void LoadAcronymHistory();
    QString AcronymHistoryText() const;
    // A keypad button's character for its field.
    void PressKey(UINT id);

    // ---- sending
    // The checks, the confirmation, the request and the send; the form is cleared after a send.
    void SendTrade();
    // The request from the form (checked already); false when a field fails.
    bool CheckForm();
    void BuildRequest(CTradeMaintRqstMsg& rqst) const;
    // "ABC/XYZ" -> "ABC,ABC,XYZ,XYZ" (an empty part one blank); a text without '/' unchanged.
    static QString BuildContraText(const QString& contra);

    // ---- the menu's dialogs
    void RunListEditor(CardedTeLists::Kind kind);

    // ---- fields (the tests drive them)
    CEdit& SideField() { return m_side; }
    CQtyEdit& QtyField() { return m_qty; }
    CSymbolCombo& SymbolBox() { return m_symbol; }
    CListBox& SymbolList() { return m_symbolList; }
    CPriceEdit& PriceField() { return m_price; }
    CJuxCombo& ContraBox() { return m_contra; }
    CListBox& ContraList() { return m_contraList; }
    CJuxCombo& AcronymBox() { return m_acronym; }
    CComboBox& AccountBox() { return m_account; }
    QString CurrentSymbol() const { return m_currentSymbol; }
    COLORREF SideBack() const { return m_sideBack; }
    CPopupText& SentPopup() { return m_sent; }

protected:
    bool OnCtlColor(CWnd* pChild, UINT nCtlColor, CTLCOLOR* pColors) override;
    bool OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

private:
    void MapHandlers();
    bool Refuse(UINT text, CWnd* focus);

    CCardedTeFrame* m_frame = nullptr;
    QString m_currentSymbol;
    QString m_quotedPrice; // the price text the last quote put in the field
    COLORREF m_sideText = 0, m_sideBack = 0;
    bool m_sideColoured = false;

    CEdit m_side;
    CQtyEdit m_qty;
    CSymbolCombo m_symbol;
    CListBox m_symbolList, m_contraList;
    CPriceEdit m_price;
    CJuxCombo m_contra, m_acronym;
    CComboBox m_account;
    CSpinButtonCtrl m_qtySpin, m_priceSpin;
    CPopupText m_sent;
};
