#pragma once
// CMessagesPage (dialog 182, "Messages"): which warnings and confirmations the order windows
// and the order checks show, and the thresholds of the price warnings (separately for
// options). The settings sheet fills it from the settings store (LoadFrom) before it is shown
// and, after OK, has it write its keys and update the store (SaveTo).
#include <array>

#include "app/settings/SettingsBinding.h"
#include "platformgui/DoubleEdit.h"
#include "platformgui/PropertyPage.h"
#include "windows/hotkeys/HotkeysIds.h"

class CComboBox;

class CMessagesPage : public CPropertyPage {
public:
    static constexpr UINT TemplateId = HotkeysIds::IddMessagesPage;
    enum Controls {
        IdPriceWarnConfirm = HotkeysIds::IdcMessagesPagePriceWarnConfirm,
        IdBelowBid = HotkeysIds::IdcMessagesPageBelowBid,
        IdBidUnit = HotkeysIds::IdcMessagesPageBidUnit,
        IdAboveAsk = HotkeysIds::IdcMessagesPageAboveAsk,
        IdAskUnit = HotkeysIds::IdcMessagesPageAskUnit,
        IdLastPriceConfirm = HotkeysIds::IdcMessagesPageLastPriceConfirm,
        IdAwayFromLast = HotkeysIds::IdcMessagesPageAwayFromLast,
        IdLastUnit = HotkeysIds::IdcMessagesPageLastUnit,
        IdPriceWarnConfirmOpt = HotkeysIds::IdcMessagesPagePriceWarnConfirmOpt,
        IdBelowBidOpt = HotkeysIds::IdcMessagesPageBelowBidOpt,
        IdBidUnitOpt = HotkeysIds::IdcMessagesPageBidUnitOpt,
        IdAboveAskOpt = HotkeysIds::IdcMessagesPageAboveAskOpt,
        IdAskUnitOpt = HotkeysIds::IdcMessagesPageAskUnitOpt,
        IdPriceWarnSpread = HotkeysIds::IdcMessagesPagePriceWarnSpread,
        IdLastPriceConfirmOpt = HotkeysIds::IdcMessagesPageLastPriceConfirmOpt,
        IdAwayFromLastOpt = HotkeysIds::IdcMessagesPageAwayFromLastOpt,
        IdLastUnitOpt = HotkeysIds::IdcMessagesPageLastUnitOpt,
        IdOrderConfirm = HotkeysIds::IdcMessagesPageOrderConfirm,
        IdStatusConfirm = HotkeysIds::IdcMessagesPageStatusConfirm,
        IdCxlConfirm = HotkeysIds::IdcMessagesPageCxlConfirm,
        IdTradeMaintCfrm = HotkeysIds::IdcMessagesPageTradeMaintCfrm,
        IdMultiCxlConfirm = HotkeysIds::IdcMessagesPageMultiCxlConfirm,
        IdMultiCoverConfirm = HotkeysIds::IdcMessagesPageMultiCoverConfirm,
        IdHkRepeatBox = HotkeysIds::IdcMessagesPageHkRepeatBox,
        IdEnableMultOverCfrm = HotkeysIds::IdcMessagesPageEnableMultOverCfrm,
        IdMultOverCfrm = HotkeysIds::IdcMessagesPageMultOverCfrm,
        IdEnableDeltaOverCfrm = HotkeysIds::IdcMessagesPageEnableDeltaOverCfrm,
        IdDeltaOverCfrm = HotkeysIds::IdcMessagesPageDeltaOverCfrm,
        IdCxlBox = HotkeysIds::IdcMessagesPageCxlBox,
        IdOpenSellsBox = HotkeysIds::IdcMessagesPageOpenSellsBox
    };

    CMessagesPage();

    // The values the page shows and returns ([OES-Misc]); units: 0 currency, 1 percent.
    bool m_bPriceWarnConfirm = true;
    double m_dBelowBid = 0;
    int m_nBidUnit = 0;
    double m_dAboveAsk = 0;
    int m_nAskUnit = 0;
    bool m_bLastPriceConfirm = false;
    double m_dAwayFromLast = 0;
    int m_nLastUnit = 0;
    bool m_bPriceWarnConfirmOpt = true;
    double m_dBelowBidOpt = 0;
    int m_nBidUnitOpt = 0;
    double m_dAboveAskOpt = 0;
    int m_nAskUnitOpt = 0;
    bool m_bPriceWarnSpread = false;
    bool m_bLastPriceConfirmOpt = false;
    double m_dAwayFromLastOpt = 0;
    int m_nLastUnitOpt = 0;
    bool m_bOrderConfirm = false;
    bool m_bStatusConfirm = false;
    bool m_bCxlConfirm = false;
    bool m_bTradeMaintCfrm = false;
    bool m_bMultiCxlConfirm = true;
    bool m_bMultiCoverConfirm = true;
    bool m_bHkRepeatBox = true;
    bool m_bEnableMultOverCfrm = false;
    double m_dMultOverCfrm = 0;
    bool m_bEnableDeltaOverCfrm = false;
    double m_dDeltaOverCfrm = 0;
    bool m_bCxlBox = true;
    bool m_bOpenSellsBox = false;
    // The equity price increment: the spin step of the six price amounts.
    double m_dPriceInc = 0.01;

    void LoadFrom(const CSettingsStore& store);
    void SaveTo(CSettingsStore& store);

    bool OnInitDialog() override;
    bool OnKillActive() override;
    void OnRestoreDefaults() override;

    // The amounts and units follow their check boxes.
    void UpdateControls();

private:
    void ShowValues();
    // The eight amount edits: the six price amounts, then the basket multiplier and delta.
    static constexpr std::array<int, 8> AmountIds = {IdBelowBid,    IdAboveAsk,        IdAwayFromLast, IdBelowBidOpt,
                                                     IdAboveAskOpt, IdAwayFromLastOpt, IdMultOverCfrm, IdDeltaOverCfrm};
    std::array<CDoubleEdit, 8> m_amounts;
    CSettingsBinding m_binding;
};
