#pragma once
// CFoePg ("Futures OE"): the futures ladder's behaviour and default quantity. Dialog 172
// while the station's futures order-entry flag is set, else 1718 (same controls, laid out
// differently). The settings sheet fills it from the settings store (LoadFrom, which also
// remembers the default quantity shown) before it is shown and, after OK, has it write its
// keys and update the store (SaveTo).
#include "app/settings/SettingsBinding.h"
#include "platformgui/PropertyPage.h"
#include "windows/hotkeys/HotkeysIds.h"
#include "windows/hotkeys/OePageUtil.h"

class CSettingsStore;

class CFoePg : public CPropertyPage {
public:
    static constexpr UINT TemplateId = HotkeysIds::IddFoePg;
    static constexpr UINT TemplateIdFuturesOe = HotkeysIds::IddFoePgFuturesOe;
    enum Controls {
        IdLeftClick = HotkeysIds::IdcFoePgLeftClick,
        IdLastSzDisplay = HotkeysIds::IdcFoePgLastSzDisplay,
        IdDomeConfirm = HotkeysIds::IdcFoePgDomeConfirm,
        IdCursorClick = HotkeysIds::IdcFoePgCursorClick,
        IdDisplayOrders = HotkeysIds::IdcFoePgDisplayOrders,
        IdMineCxl = HotkeysIds::IdcFoePgMineCxl,
        IdPriceRecenter = HotkeysIds::IdcFoePgPriceRecenter,
        IdRClickCursor = HotkeysIds::IdcFoePgRClickCursor,
        IdDefQty = HotkeysIds::IdcFoePgDefQty,
        IdAfterAction = HotkeysIds::IdcFoePgAfterAction,
        IdAfterFocus = HotkeysIds::IdcFoePgAfterFocus,
        IdPosChg = HotkeysIds::IdcFoePgPosChg,
        IdSymAcctChg = HotkeysIds::IdcFoePgSymAcctChg,
    };

    explicit CFoePg(bool futuresOeFlag);

    int m_nLeftClick = 1;
    int m_nLastSzDisplay = 1;
    bool m_bDomeConfirm = false;
    bool m_bCursorClick = true;
    bool m_bDisplayOrders = false;
    bool m_bMineCxl = true;
    bool m_bPriceRecenter = true;
    bool m_bRClickCursor = false;
    int m_nDefQty = 1; // 0 or below: the current position
    int m_nAfterAction = 3;
    int m_nAfterFocus = 0;
    int m_nPosChg = 1;
    int m_nSymAcctChg = 0;

    void LoadFrom(const CSettingsStore& store);
    // Writes [OES-Foe] in the run's order and sets the store's members.
    void SaveTo(CSettingsStore& store);
    // Remembers the default quantity as the sheet opened with it (LoadFrom does so); the sheet
    // compares DefQty with DefQtySnapshot for the propagation of changed defaults.
    void SnapshotDefQty() { m_nDefQtySnapshot = m_nDefQty; }
    int DefQtySnapshot() const { return m_nDefQtySnapshot; }
    int DefQty() const { return m_nDefQty; }

    bool OnInitDialog() override;
    bool OnKillActive() override;
    void OnRestoreDefaults() override;

    // The quantity list's entry for the current position.
    static QString CurrentPosText() { return OePage::Text(HotkeysIds::IDS_OE_CurrentPos, "(Current Pos)"); }

private:
    CSettingsBinding m_binding;
    void ShowValues();
    QString m_strDefQtyText; // what the quantity combo shows
    int m_nDefQtySnapshot = 1;
};
