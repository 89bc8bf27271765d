#pragma once
// The Mini order entry window's settings dialogs. CMoeOeSettingsDlg ("Local Order Entry
// Settings..."): the window's own quantity, side and price prefill rules, with "Restore to Global"
// taking the order entry settings' values. CMoeSettingsDlg ("Settings..."): the form's six colours
// and the thousands separator of the quantity. Both only edit their fields: the view fills them
// before the run and takes them after OK.
#include <QString>
#include <array>

#include "controls/PageUtil.h"
#include "platform/ColorRef.h"
#include "platformgui/Dialog.h"
#include "controls/TextEdits.h"
#include "platformgui/Edit.h"

class CMiniOeDefaults;
class CSettingsStore;

class CMoeOeSettingsDlg : public CDialog {
public:
    explicit CMoeOeSettingsDlg(CWnd* parent);

    enum CloseUnit { UnitNone = -1, UnitPercent = 0, UnitShares = 1 };

    int m_nOpenQty = 0;
    QString m_strFlatSide;
    QString m_strIncText;
    int m_nIncQty = 0;   // -1: "Balance"
    int m_nCloseQty = 0; // in: signed (0 or less: shares); after OK: the magnitude with m_nCloseUnit
    int m_nCloseUnit = UnitNone;
    QString m_strPrefill;
    bool m_bPriceDef = false;
    QString m_strBuyPrice, m_strSellPrice;
    double m_dBuyInc = 0, m_dSellInc = 0;
    COLORREF m_crCloseLabel = 0, m_crIncLabel = 0;
    // What "Restore to Global" reads; null: the order entry settings.
    const CSettingsStore* m_global = nullptr;

    // The window's copy into the fields, and the fields (after OK) back into it.
    void TakeDefaults(const CMiniOeDefaults& defaults);
    void GiveDefaults(CMiniOeDefaults& defaults) const;

    bool OnInitDialog() override;
    void OnOK() override;
    void OnRestoreGlobal();
    // The idle pass: the label colours by the prefill choice, the price combos by "Price".
    void UpdateStates();

protected:
    bool OnCtlColor(CWnd* pChild, UINT nCtlColor, CTLCOLOR* pColors) override;

private:
    void Normalise();
    void ShowFields();

    PageUtil::CPlacedControls m_placed;
};

class CMoeSettingsDlg : public CDialog {
public:
    explicit CMoeSettingsDlg(CWnd* parent);

    static constexpr int ColourCount = 6;
    // Symbol back and text, account-destination back and text, quotes back and text.
    std::array<COLORREF, ColourCount> m_colours{};
    bool m_bCommas = false;
    // The theme colour each button offers as its default.
    static COLORREF DefaultColour(int index);

    bool OnInitDialog() override;
    void OnOK() override;
    void OnRestoreDefaults();

private:
    PageUtil::CPlacedControls m_placed;
};

// CMoeSideEdit: the form's side field: it takes Backspace and the letters B, C, S and T only, and
// receiving the focus selects its text so that typing replaces the side.
class CMoeSideEdit : public CJuxEdit {
public:
    CMoeSideEdit() : CJuxEdit(false, false) {}
    static bool IsSideKey(UINT nChar);

protected:
    void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    void OnSetFocus(CWnd* pOldWnd) override;
};

// CSymDragEdit: the form's symbol field; a left press is handed on to the form (its parent), which
// drags the symbol out of it.
class CSymDragEdit : public CSymbolEdit {
protected:
    void OnLButtonDown(UINT nFlags, QPoint point) override;
};
