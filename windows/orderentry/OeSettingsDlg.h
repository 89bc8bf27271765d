#pragma once
// COeSettingsDlg (dialog 202, "Level I Order Entry Settings"): the order defaults of one Level I
// order entry window. The window sets the values below, runs the dialog and, after IDOK, takes
// them back; Cancel leaves them as they were. "Set to Global" shows the order-entry settings'
// global defaults (from the settings store given at construction; without one it is disabled).
#include <QString>

#include "controls/PageUtil.h"
#include "platformgui/Dialog.h"
#include "windows/orderentry/OeSettingsIds.h"

class CComboBox;
class CPriceSpinCombo;
class CSettingsStore;

class COeSettingsDlg : public CDialog {
public:
    static constexpr UINT TemplateId = OeSettingsIds::IddOeSettingsDlg;
    enum Controls {
        IdQtyToOpen = OeSettingsIds::IdcOeQtyToOpen,
        IdFlatPrice = OeSettingsIds::IdcOeFlatPrice,
        IdQtyToInc = OeSettingsIds::IdcOeQtyToInc,
        IdQtyToClose = OeSettingsIds::IdcOeQtyToClose,
        IdCloseUnit = OeSettingsIds::IdcOeCloseUnit,
        IdQtyChoice = OeSettingsIds::IdcOeQtyChoice,
        IdPriceDef = OeSettingsIds::IdcOePriceDef,
        IdPriceAsNum = OeSettingsIds::IdcOePriceAsNum,
        IdUpdatePrice = OeSettingsIds::IdcOeUpdatePrice,
        IdBuyStp = OeSettingsIds::IdcOeBuyStp,
        IdSellStp = OeSettingsIds::IdcOeSellStp,
        IdBuyPrice = OeSettingsIds::IdcOeBuyPrice,
        IdSellPrice = OeSettingsIds::IdcOeSellPrice,
        IdAccount = OeSettingsIds::IdcOeAccount,
        IdDestination = OeSettingsIds::IdcOeDestination,
        IdDefListed = OeSettingsIds::IdcOeDefListed,
        IdDefOtc = OeSettingsIds::IdcOeDefOtc,
        IdSetToGlobal = OeSettingsIds::IdcOeSetToGlobal,
    };
    // The close unit's entries.
    enum CloseUnit { ClosePercent = 0, CloseShares = 1 };

    explicit COeSettingsDlg(CWnd* parent = nullptr, const CSettingsStore* settings = nullptr);

    // ---- the window's values (in before DoModal, out after IDOK)
    int m_nQtyToOpen = 0; // below 0 shows 1000
    // In: the window's QtyToClose (above 0 a percentage, else minus a number of shares) with the
    // unit -1; out: its magnitude and the unit. StoredQtyToClose() gives the window's form back.
    int m_nQtyToClose = 0;
    int m_nCloseUnit = -1;
    int m_nQtyToInc = 0;     // -1: "Balance"
    QString m_strQtyChoice;  // "Qty if closing pos" or "Qty if increasing pos" (QtyIsClose())
    QString m_strFlatPrice;  // "Long" or "Short"
    bool m_bPriceDef = false;
    bool m_bPriceAsNum = false;
    bool m_bUpdatePrice = false;
    QString m_strBuyPrice, m_strSellPrice; // price words, such as "(Bid)"
    double m_dBuyInc = 0, m_dSellInc = 0;  // their offsets
    int m_nBuyStp = -1, m_nSellStp = -1;   // 0 none, 1 "STP", 2 "S-STP"; -1 not set
    QString m_strDefAcct, m_strDefDest;    // "*": none
    QString m_strDefListed, m_strDefOtc;

    // The window's forms of the closing quantity and of the choice for a position that is not flat.
    int StoredQtyToClose() const;
    bool QtyIsClose() const;
    void SetQtyIsClose(bool close);

    bool OnInitDialog() override;
    void OnOK() override;
    void OnSetToGlobal();
    // The enabled states: the price switches and the two price rows.
    void UpdateStates();

private:
    void FillLists();
    void ShowValues();
    void RefreshPriceRow(int priceId, int stopId, bool priceOn);
    bool Refuse(UINT textId, const char* english, int focusId);
    CPriceSpinCombo* PriceCombo(int id) const;
    CComboBox* Combo(int id) const;

    const CSettingsStore* m_pSettings = nullptr;
    PageUtil::CPlacedControls m_placed;
};
