#pragma once
// CLevelOneViewEx: the expanded form of the Level I order entry window (dialog 203): the quick
// form's fields and, besides them, the price type with a stop limit price, the time in force with
// a good-till date, currency, preference, commission schedule, trader and the boxes AON, DNI, DNR,
// Solicited and T+1.
#include <QDateTime>

#include "controls/JuxDateTimeCtrl.h"
#include "controls/PriceEdit.h"
#include "platformgui/Button.h"
#include "windows/orderentry/LevelOneView.h"

class CLevelOneViewEx : public CLevelOneForm {
public:
    CLevelOneViewEx();

    void OnInitialUpdate() override;
    void ClearForNewSymbol(bool clearSymbol) override;
    void ReapplyDefaults() override;
    CWnd* GetTabControl(int index) override;

    void SwitchToQuick();
    // Switching back loses nothing of what the form holds now.
    bool CanSwitchToQuick();
    void UpdateAonFromDestination();
    void SelectDestinationCurrency();
    void SelectDestinationTif();
    void OnTifChanged();
    void OnPriceTypeChosen();
    void OnPriceWordChosen();
    void UpdateTraderList();
    // Places DNI after AON and DNR after DNI in the tab order; returns DNR.
    CWnd* OrderCheckBoxesTabOrder();
    // The boxes' instruction letters: E (DNI), F (DNR), G (AON), one space apart.
    static QString ExecInstText(bool dni, bool dnr, bool aon);

    CTifCombo& TifField() { return m_tif; }
    CTypeCombo& PriceTypeField() { return m_priceType; }
    CPriceEdit& StopPriceField() { return m_stopPrice; }
    CCurrencyCombo& CurrencyField() { return m_currency; }
    CJuxCombo& CommissionField() { return m_commission; }
    CTraderCombo& TraderField() { return m_trader; }
    CJuxEdit& PrefField() { return m_pref; }
    CButton& AonBox() { return m_aon; }
    CButton& DniBox() { return m_dni; }
    CButton& DnrBox() { return m_dnr; }
    CButton& SolicitedBox() { return m_solicited; }
    CJuxDateTimeCtrl& GtdDate() { return m_gtdDate; }
    QDateTime CreationTime() const { return m_created; }

protected:
    void SubclassOwnControls() override;
    void MapOwnHandlers() override;
    bool ValidateBeforePrice() override;
    bool AcceptsZeroPrice() override;
    bool ValidateAfterDestination() override;
    void FillOwnFields(COrderMsg& order) const override;
    void SetPriceType(COrderMsg& order, CQuoteInfo* quote) const override;
    QString PriceLabelText() override;
    void OnDestinationChanged() override;
    void OnAccountChanged() override;

private:
    bool IsSwipe();
    bool TakesStopLimitPrice();
    // The destination record's display quantity is -1 ("All or None").
    bool DestinationIsAllOrNone();

    CTraderCombo m_trader;
    CJuxCombo m_commission;
    CJuxEdit m_pref;
    CPriceEdit m_stopPrice;
    CTifCombo m_tif;
    CCurrencyCombo m_currency;
    CTypeCombo m_priceType;
    CButton m_aon, m_dni, m_dnr, m_solicited, m_tPlusOne;
    CSpinButtonCtrl m_stopSpin;
    CJuxDateTimeCtrl m_gtdDate;
    QDateTime m_created;
};
