#pragma once
// CGenOesPage (dialog 123, "Equities"): the equities order defaults, trailing stop and locate broker.
// The settings sheet fills it from the settings store (LoadFrom) before it is shown and,
// after OK, has it write its keys and update the store (SaveTo). The page keeps the defaults
// as they were when the sheet opened (Snapshot) so that the sheet can tell which of them the
// trader changed (Current) and offer to push them into the open order windows.
#include <QString>

#include "app/settings/SettingsBinding.h"
#include "app/settings/SettingsStore.h"
#include "platformgui/PropertyPage.h"
#include "windows/hotkeys/OePageUtil.h"
#include "windows/hotkeys/HotkeysIds.h"

class CComboBox;
class CPriceSpinCombo;

class CGenOesPage : public CPropertyPage {
public:
    static constexpr UINT TemplateId = HotkeysIds::IddGenOesPage;
    enum Controls {
        IdQtyToOpen = HotkeysIds::IdcGenOesPageQtyToOpen,
        IdFlatPrice = HotkeysIds::IdcGenOesPageFlatPrice,
        IdQtyToInc = HotkeysIds::IdcGenOesPageQtyToInc,
        IdQtyToClose = HotkeysIds::IdcGenOesPageQtyToClose,
        IdQtyIsClose = HotkeysIds::IdcGenOesPageQtyIsClose,
        IdPriceAsNum = HotkeysIds::IdcGenOesPagePriceAsNum,
        IdCloseUnit = HotkeysIds::IdcGenOesPageCloseUnit,
        IdPriceDef = HotkeysIds::IdcGenOesPagePriceDef,
        IdBuyStp = HotkeysIds::IdcGenOesPageBuyStp,
        IdSellStp = HotkeysIds::IdcGenOesPageSellStp,
        IdBuyStpPre = HotkeysIds::IdcGenOesPageBuyStpPre,
        IdSellStpPre = HotkeysIds::IdcGenOesPageSellStpPre,
        IdAcctByPos = HotkeysIds::IdcGenOesPageAcctByPos,
        IdAcctRule = HotkeysIds::IdcGenOesPageAcctRule,
        IdLocateBroker = HotkeysIds::IdcGenOesPageLocateBroker,
        IdTrailAmt = HotkeysIds::IdcGenOesPageTrailAmt,
        IdTrailInc = HotkeysIds::IdcGenOesPageTrailInc,
        IdPropagate = HotkeysIds::IdcGenOesPagePropagate,
        IdTakeJoin = HotkeysIds::IdcGenOesPageTakeJoin,
        IdLocateLabel = HotkeysIds::IdcGenOesPageLocateLabel,
        IdQtyPerSym = HotkeysIds::IdcGenOesPageQtyPerSym,
        IdAutoTstp = HotkeysIds::IdcGenOesPageAutoTstp,
        // the price combos
        IdBuyPrice = HotkeysIds::IdcGenOesPageBuyPrice,
        IdSellPrice = HotkeysIds::IdcGenOesPageSellPrice,
        IdBuyPricePre = HotkeysIds::IdcGenOesPageBuyPricePre,
        IdSellPricePre = HotkeysIds::IdcGenOesPageSellPricePre,
    };
    enum Texts : UINT {
        TextBalance = HotkeysIds::IdsGenOesPageBalance,
        TextShares = HotkeysIds::IdsGenOesPageShares,
        TextPercent = HotkeysIds::IdsGenOesPagePercent,
        TextActivity = HotkeysIds::IdsGenOesPageActivity,
        TextOpgPos = HotkeysIds::IdsGenOesPageOpgPos,
        TextCaption = HotkeysIds::IdsGenOesPageCaption,           // "Order Entry Settings - Defaults"
        TextCaptionMisc = HotkeysIds::IdsGenOesPageCaptionMisc,   // "Order Entry Settings - Miscellaneous"
        TextLocateBroker = HotkeysIds::IdsGenOesPageLocateBroker, // "Locate broker:"
    };

    CGenOesPage();

    // The values the page shows and returns, in the page's forms: the closing quantity as its
    // magnitude with its unit, the prefill choice as its text, AcctByPos -1 while its box is clear.
    int m_nQtyToOpen = 1000;
    QString m_strFlatPrice;
    int m_nQtyToInc = 1000; // -1: "Balance"
    int m_nQtyToClose = 1000;
    bool m_bCloseInShares = true; // the unit: "shares", else "%"
    QString m_strPrefillChoice;   // "Qty if increasing pos" or "Qty if closing pos"
    bool m_bPriceDef = true;
    QString m_strBuyPrice, m_strSellPrice, m_strBuyPricePre, m_strSellPricePre;
    double m_dBuyInc = 0, m_dSellInc = 0, m_dBuyIncPre = 0, m_dSellIncPre = 0;
    int m_nBuyStp = 0, m_nSellStp = 0, m_nBuyStpPre = 0, m_nSellStpPre = 0;
    bool m_bPriceAsNum = true;
    int m_nAcctByPos = -1; // -1 off, 0 by activity, 1 by opening position
    bool m_bTakeJoin = true;
    bool m_bQtyPerSym = false;
    bool m_bPropagate = true;
    bool m_bAutoTstp = false;
    double m_dTrailAmt = 1;
    double m_dTrailInc = 0.25;
    QString m_strDefLocateBroker;
    // What the station offers (taken from the session by LoadFrom): "STP" (not on a Lite
    // account), "S-STP" (server-held stops), the trailing-stop controls.
    bool m_bOfferStp = true;
    bool m_bOfferSStp = false;
    bool m_bTrailingAllowed = true;

    // Copies the store's values in, fixes them for display and takes the snapshot.
    void LoadFrom(const CSettingsStore& store);
    // Writes [OES-General] and [OES-Misc] keys in the run's order and sets the store's members.
    void SaveTo(CSettingsStore& store);
    // The stored forms of QtyToClose and QtyIsClose for the values shown.
    int StoredQtyToClose() const;
    bool StoredQtyIsClose() const;

    // The display fixes of the loaded values, then the copy the sheet compares with.
    void NormaliseLoaded(int storedQtyToClose, bool storedQtyIsClose);
    void TakeSnapshot();
    // The order defaults when the sheet opened and as the page holds them now (after OK), in
    // the store's forms; the futures quantity is the futures page's (left 0 here).
    CSettingsStore::COrderDefaults Snapshot() const { return m_snapshot; }
    CSettingsStore::COrderDefaults Current() const;

    bool OnInitDialog() override;
    bool OnKillActive() override;
    // While the page is active, on each idle pass of the sheet: the price combos follow "Price",
    // a stop list is usable only for a price with a base in parentheses.
    void OnIdleRefresh();

private:
    void ShowValues();
    void ShowPrice(CPriceSpinCombo* combo, const QString& base, double inc, bool preMarket);
    bool Refuse(const QString& text, int focusId, UINT caption = TextCaption);
    QString UnitText(bool shares) const;

    CSettingsStore::COrderDefaults m_snapshot;
    // QtyToClose and QtyIsClose as stored; the page shows and reads them in its own forms.
    int m_nStoredQtyToClose = 0;
    bool m_bStoredQtyIsClose = false;
    CSettingsBinding m_binding;
    OePage::CPlacedControls m_placed;
};
