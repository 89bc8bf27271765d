#pragma once
// COrderEntryDlgBar: the Level II window's order ticket (dialog bar 207, id 502): side buttons,
// quantity, price, account, destination and the order's other fields, in two or three rows. It
// holds no order: the view's order builder reads its controls when an order is sent.
#include <QDateTime>
#include <QString>

#include "controls/EditCombos.h"
#include "controls/JuxButton.h"
#include "controls/JuxDateTimeCtrl.h"
#include "controls/ListCombos.h"
#include "controls/PriceSpinCombo.h"
#include "controls/QtyEdit.h"
#include "platformgui/DialogBar.h"
#include "platformgui/Edit.h"
#include "platformgui/UpDown.h"

class CLevelTwoFrame;
class COrderUpdateItem;
class CLevelTwoView;

class COrderEntryDlgBar : public CDialogBar {
public:
    // The five side buttons in the order the order builder tests them.
    enum SideIndex { SideBuy, SideSell, SideShort, SideBuyCover, SideShortExempt, SideCount };
    // SelectSide's value for the selling side of the position (SELL when long, else SHRT).
    static constexpr int SellingSide = 1;

    COrderEntryDlgBar();
    ~COrderEntryDlgBar() override;
    bool Create(CLevelTwoFrame* frame);

    void InitControls();
    void ClearEntry(bool clearPrice);
    void OnSymbolChanged(const QString& destination);
    void ApplyDefaults();
    void TakeAsk();
    void TakeBid();
    void TakeLast();
    void ApplyQuotePrice();
    void SelectSide(int buttonId);
    // Fills the ticket from the window's selected desk order and the values staged for it
    // (account, TIF, price, destination).
    void LoadDeskOrder(const COrderUpdateItem& order);
    // The quantity a desk order loads by [OES-Desk] DragQty (the leaves, the part not yet sent to
    // child orders, or the window's defaults for the position); the edit never gets more than the
    // leaves.
    qint32 GetDeskOrderQty(const COrderUpdateItem& order) const;
    void SetDeskOrderQty(const COrderUpdateItem& order);
    void LayoutSideButtons();
    void FillAccounts();
    void FillCommissions();
    void FillDestinations(const QString& symbol);
    void FillPriceList();
    void FillTifs();
    // The trader combo's list for the account field's account: the cached list, else asked of the
    // server and waited for (at most 5 seconds); the typed text stays.
    void UpdateTraderList();
    void SelectCommissionForAccount(const QString& account);
    void SelectTifForDest(const QString& destination);
    void SetDisplayQtyForDest(const QString& destination, bool fromDesk);
    void SelectCurrencyForDest(const QString& destination);
    QString SelectDefaultDest(const QString& symbol);
    void UpdateFunariTif(const QString& symbol);
    void SetDisplayQty(int quantity);
    void SetExpanded(bool expanded);
    // The TIF choice: "GTD" enables the date picker, any other resets and greys it.
    void OnTifChanged();
    // "P": the position's size into the quantity.
    void FillQuantityWithPosition();

    // The side buttons: mode 1 all coloured, 3 one selected, else none (the view's ButtonHilite).
    int HiliteMode() const;
    bool IsSideSelected(SideIndex side) const { return m_selected[side]; }
    // The side text of the first selected button ("BUY", "SELL", "SSHRT", "BUY CVR", "SSHRT EX"),
    // empty with none.
    QString SelectedSideText() const;
    static QString SideText(SideIndex side);
    static UINT SideButtonId(SideIndex side);
    // The side of a button id, -1 for another control.
    static int SideOfButton(UINT id);

    // The fields, as the order builder and the hot keys read and write them.
    CAcctCombo m_account;
    CJuxButton m_clear;
    CPriceSpinCombo m_price;
    CQtyEdit m_qty;
    CSpinButtonCtrl m_qtySpin;
    CDestCombo m_dest;
    CTifCombo m_tif;
    CJuxButton m_cancelFirstLast;
    CJuxEdit m_pref;
    CJuxButton m_position;
    CJuxButton m_buy, m_sell, m_short, m_buyCover, m_shortExempt;
    CJuxButton m_nysePlus;
    CQtyCombo m_display;
    CJuxCombo m_commission;
    CJuxCombo m_trader;
    CCurrencyCombo m_currency;
    CJuxDateTimeCtrl m_gtd;

    // The exchanged values (UpdateData from the controls).
    qint32 m_nQty = 0;
    QString m_strAccount, m_strDest, m_strPref, m_strTif, m_strCommission, m_strCurrency, m_strTrader,
        m_strDisplay;
    // Reads the controls into the exchanged values.
    void TakeFieldValues();
    // The display quantity field as a number: "Ordr qty" the order quantity, empty -1.
    int DisplayQuantity(int orderQty) const;

    void OnUpdateCmdUI(CFrameWnd* pTarget, bool bDisableIfNoHndler) override;
    bool PreTranslateMessage(MSG* pMsg) override;
    // Tab or Shift+Tab next to the symbol field in the window's tab order goes to the symbol box.
    bool TabToSymbol(MSG* pMsg);

protected:
    bool OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    CLevelTwoView* View() const;
    void PaintSideButton(SideIndex side, bool highlighted);
    void SetPriceText(const QString& text);
    bool FrameReady() const;
    // A side button pressed (click or Return): the side is selected and the order sent.
    void SendSide(SideIndex side);

    CLevelTwoFrame* m_frame = nullptr;
    CJuxButton* m_sideButtons[SideCount] = {};
    bool m_selected[SideCount] = {};
    QDateTime m_created;
};
