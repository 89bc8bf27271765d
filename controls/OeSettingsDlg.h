#pragma once
// COeSettingsDlg: the order defaults of one order entry window ("Level I Order Entry Settings",
// dialog 202, unless its form says otherwise: the Level II window's is dialog 282). The window sets
// the values below, runs the dialog and, after IDOK, takes them back; Cancel leaves them as they
// were. "Set to Global" shows the order-entry settings' global defaults (from the settings store
// given at construction; without one it is disabled). The templates live with their windows: the
// controls keep the ids below, the "Price" check's id is the form's, and a form without the two
// preference fields leaves them alone.
#include <QString>

#include "controls/PageUtil.h"
#include "platformgui/Dialog.h"

class CComboBox;
class CPriceSpinCombo;
class CSettingsStore;

class COeSettingsDlg : public CDialog {
public:
    static constexpr UINT TemplateId = 202; // the Level I window's form
    enum Controls {
        IdQtyToOpen = 1243,
        IdFlatPrice = 1244,
        IdQtyToInc = 1245,
        IdQtyToClose = 1246,
        IdCloseUnit = 1254,
        IdQtyChoice = 1247,
        IdPriceDef = 1255, // the Level I form's; a form may give another
        IdPriceAsNum = 1253,
        IdUpdatePrice = 1260,
        IdBuyStp = 1258,
        IdSellStp = 1259,
        IdBuyPrice = 501,
        IdSellPrice = 502,
        IdAccount = 1160,
        IdDestination = 1162,
        IdDefListed = 2260,
        IdDefOtc = 2261,
        IdSetToGlobal = 1041,
    };
    // The refusals' texts (held by the order entry windows' scripts) and the Level I caption's.
    enum Texts : UINT {
        IdsQtyToOpen = 2825,
        IdsLevelOneCaption = 2826,
        IdsClosePercent = 2827,
        IdsCloseShares = 2828,
        IdsQtyToInc = 2829,
        IdsQtyChoice = 2830,
        IdsFlatPrice = 2831,
        IdsBuyPrice = 2832,
        IdsSellPrice = 2833,
        IdsBalance = 2819,
        IdsShares = 2820,
        IdsPercent = 3510,
    };
    // The close unit's entries.
    enum CloseUnit { ClosePercent = 0, CloseShares = 1 };

    // What differs between the windows' forms of the dialog.
    struct CForm {
        UINT templateId = TemplateId;
        UINT captionText = IdsLevelOneCaption; // the refusals' caption
        const char* caption = "Level I Order Entry Settings";
        int priceDefId = IdPriceDef;
        bool preferences = true; // the listed and OTC preference fields
    };

    // The Level I form.
    explicit COeSettingsDlg(CWnd* parent = nullptr, const CSettingsStore* settings = nullptr);
    COeSettingsDlg(CWnd* parent, const CSettingsStore* settings, const CForm& form);
    const CForm& Form() const { return m_form; }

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
    CForm m_form;
    PageUtil::CPlacedControls m_placed;
};
