/*
 * Moves the order message settings between the settings store, the page's own members and the
 * dialog controls. The constructor ties a control, a member and a store field together in one
 * binding, and the load, show, read, save and restore steps run through it. Data goes from
 * LoadFrom to the members, from ShowValues to the controls, back through OnKillActive, and out
 * through SaveTo. LoadFrom has to come before OnInitDialog, and OnKillActive before SaveTo,
 * because each step works on what the previous one left in the members. A table of check boxes
 * decides which amounts and units are enabled.
 */
#include "windows/hotkeys/MessagesPage.h"

#include <QLocale>
#include <array>

#include "app/settings/SettingsStore.h"
#include "platform/Resources.h"
#include "platformgui/ComboBox.h"
#include "windows/hotkeys/OeMiscPageUtil.h"

namespace {
constexpr int AmountDecimals = 6;

// A check box and the controls it enables.
struct MessagesEnabling {
    int check;
    // Rows with fewer than five controls leave the rest of the array zero, and UpdateControls
    // skips an id of 0.
    std::array<int, 5> enables;
};
// A control belongs to one row only; listed twice, it would take the state of the later row. The
// check box of a new row must also join the MapCommand loop in the constructor, or clicking it
// would not refresh its controls.
constexpr MessagesEnabling kMessagesEnabling[] = {
    {CMessagesPage::IdPriceWarnConfirm,
     {CMessagesPage::IdBelowBid, CMessagesPage::IdAboveAsk, CMessagesPage::IdBidUnit, CMessagesPage::IdAskUnit}},
    {CMessagesPage::IdLastPriceConfirm, {CMessagesPage::IdAwayFromLast, CMessagesPage::IdLastUnit}},
    {CMessagesPage::IdPriceWarnConfirmOpt,
     {CMessagesPage::IdBelowBidOpt, CMessagesPage::IdAboveAskOpt, CMessagesPage::IdBidUnitOpt,
      CMessagesPage::IdAskUnitOpt, CMessagesPage::IdPriceWarnSpread}},
    {CMessagesPage::IdLastPriceConfirmOpt, {CMessagesPage::IdAwayFromLastOpt, CMessagesPage::IdLastUnitOpt}},
    {CMessagesPage::IdEnableMultOverCfrm, {CMessagesPage::IdMultOverCfrm}},
    {CMessagesPage::IdEnableDeltaOverCfrm, {CMessagesPage::IdDeltaOverCfrm}},
};
// The currency-or-percent lists.
constexpr int kMessagesUnitIds[] = {CMessagesPage::IdBidUnit,    CMessagesPage::IdAskUnit,
                                    CMessagesPage::IdLastUnit,   CMessagesPage::IdBidUnitOpt,
                                    CMessagesPage::IdAskUnitOpt, CMessagesPage::IdLastUnitOpt};
} // namespace

CMessagesPage::CMessagesPage() : CPropertyPage(TemplateId)
{
    using S = CSettingsStore;
    using C = CSettingsBinding::Control;
    // In the order the keys are written.
    m_binding.Bind(IdOrderConfirm, C::Check, m_bOrderConfirm, &S::m_OrderConfirm);
    m_binding.Bind(IdCxlConfirm, C::Check, m_bCxlConfirm, &S::m_CxlConfirm);
    m_binding.Bind(IdStatusConfirm, C::Check, m_bStatusConfirm, &S::m_StatusConfirm);
    m_binding.Bind(IdPriceWarnConfirm, C::Check, m_bPriceWarnConfirm, &S::m_PriceWarnConfirm);
    m_binding.Bind(IdLastPriceConfirm, C::Check, m_bLastPriceConfirm, &S::m_LastPriceConfirm);
    m_binding.Bind(IdPriceWarnConfirmOpt, C::Check, m_bPriceWarnConfirmOpt, &S::m_PriceWarnConfirmOpt);
    m_binding.Bind(IdPriceWarnSpread, C::Check, m_bPriceWarnSpread, &S::m_PriceWarnSpread);
    m_binding.Bind(IdLastPriceConfirmOpt, C::Check, m_bLastPriceConfirmOpt, &S::m_LastPriceConfirmOpt);
    m_binding.Bind(IdCxlBox, C::Check, m_bCxlBox, &S::m_CxlBox);
    m_binding.Bind(IdOpenSellsBox, C::Check, m_bOpenSellsBox, &S::m_OpenSellsBox);
    m_binding.Bind(IdMultiCxlConfirm, C::Check, m_bMultiCxlConfirm, &S::m_MultiCxlConfirm);
    m_binding.Bind(IdMultiCoverConfirm, C::Check, m_bMultiCoverConfirm, &S::m_MultiCoverConfirm);
    // The member starts false, but the restore value given here is true, so the two defaults must
    // not be merged.
    m_binding.Bind(IdTradeMaintCfrm, C::Check, m_bTradeMaintCfrm, &S::m_TradeMaintCfrm).RestoreTo(true);
    m_binding.Bind(IdHkRepeatBox, C::Check, m_bHkRepeatBox, &S::m_HkRepeatBox);
    m_binding.Bind(IdEnableMultOverCfrm, C::Check, m_bEnableMultOverCfrm, &S::m_EnableMultOverCfrm);
    m_binding.Bind(IdEnableDeltaOverCfrm, C::Check, m_bEnableDeltaOverCfrm, &S::m_EnableDeltaOverCfrm);
    m_binding.Bind(IdBelowBid, C::Decimal, m_dBelowBid, &S::m_BelowBid);
    m_binding.Bind(IdAboveAsk, C::Decimal, m_dAboveAsk, &S::m_AboveAsk);
    m_binding.Bind(IdAwayFromLast, C::Decimal, m_dAwayFromLast, &S::m_AwayFromLast);
    m_binding.Bind(IdBelowBidOpt, C::Decimal, m_dBelowBidOpt, &S::m_BelowBidOpt);
    m_binding.Bind(IdAboveAskOpt, C::Decimal, m_dAboveAskOpt, &S::m_AboveAskOpt);
    m_binding.Bind(IdAwayFromLastOpt, C::Decimal, m_dAwayFromLastOpt, &S::m_AwayFromLastOpt);
    m_binding.Bind(IdMultOverCfrm, C::Decimal, m_dMultOverCfrm, &S::m_MultOverCfrm);
    m_binding.Bind(IdDeltaOverCfrm, C::Decimal, m_dDeltaOverCfrm, &S::m_DeltaOverCfrm);
    // A unit is the list index itself. OnKillActive does not ask for a selection in the unit
    // lists.
    m_binding.Bind(IdBidUnit, C::ComboIndex, m_nBidUnit, &S::m_BidUnit).KeepUnchosen();
    m_binding.Bind(IdAskUnit, C::ComboIndex, m_nAskUnit, &S::m_AskUnit).KeepUnchosen();
    m_binding.Bind(IdLastUnit, C::ComboIndex, m_nLastUnit, &S::m_LastUnit).KeepUnchosen();
    m_binding.Bind(IdBidUnitOpt, C::ComboIndex, m_nBidUnitOpt, &S::m_BidUnitOpt).KeepUnchosen();
    m_binding.Bind(IdAskUnitOpt, C::ComboIndex, m_nAskUnitOpt, &S::m_AskUnitOpt).KeepUnchosen();
    m_binding.Bind(IdLastUnitOpt, C::ComboIndex, m_nLastUnitOpt, &S::m_LastUnitOpt).KeepUnchosen();
    // These are the check boxes of kMessagesEnabling; the other boxes on the page have no
    // dependent controls, so they need no handler here.
    for (int id : {IdPriceWarnConfirm, IdLastPriceConfirm, IdPriceWarnConfirmOpt, IdLastPriceConfirmOpt,
                   IdEnableMultOverCfrm, IdEnableDeltaOverCfrm})
        MapCommand(id, [this] { UpdateControls(); });
    // m_amounts[i] belongs to AmountIds[i]; OnInitDialog relies on the same pairing when it sets
    // decimals and steps.
    for (size_t i = 0; i < AmountIds.size(); ++i) m_amounts[i].SubclassDlgItem(AmountIds[i], this);
}

void CMessagesPage::LoadFrom(const CSettingsStore& s)
{
    m_binding.Load(s);
    // The increment is copied by hand, outside the binding, so it is input for the spin step only
    // and SaveTo does not write it back.
    m_dPriceInc = s.m_PriceInc;
}

bool CMessagesPage::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    // Indexes 0 to 5 get the step as well as the decimals; 6 and 7, the multiplier and the delta,
    // get only the decimals.
    for (size_t i = 0; i < AmountIds.size(); ++i) {
        m_amounts[i].SetDecimals(AmountDecimals);
        // The six price amounts step by the equity price increment.
        if (i < 6) m_amounts[i].SetStep(m_dPriceInc);
    }
    // A locale without a currency symbol falls back to "$", so entry 0 is not blank.
    const QString currency = QLocale().currencySymbol();
    // The order of the two entries gives the stored number its meaning: a unit of 1 selects
    // percent. The lists must be filled before ShowValues, as an index can't be selected in an
    // empty list.
    for (int id : kMessagesUnitIds)
        OeMisc::FillCombo(GetDlgItemAs<CComboBox>(id),
                          {currency.isEmpty() ? QStringLiteral("$") : currency, LoadResString(OeMisc::TextPercent)});
    ShowValues();
    return true;
}

void CMessagesPage::ShowValues()
{
    m_binding.Show(*this);
    // Must follow Show, because the enabling is worked out from the check boxes as they stand on
    // screen.
    UpdateControls();
}

// Reads the boxes, not the members: the members only catch up with the user's clicks in
// OnKillActive.
void CMessagesPage::UpdateControls()
{
    for (const MessagesEnabling& e : kMessagesEnabling) {
        const bool on = IsDlgButtonChecked(e.check) != 0;
        for (int id : e.enables)
            if (CWnd* control = id ? GetDlgItem(id) : nullptr) control->EnableWindow(on);
    }
}

void CMessagesPage::OnRestoreDefaults()
{
    // Works on the page's values alone; the store keeps its settings until SaveTo runs.
    m_binding.RestoreDefaults();
    ShowValues();
}

bool CMessagesPage::OnKillActive()
{
    // The numbers first: a text that is no number keeps the page and changes nothing.
    double number = 0;
    // All eight amounts are tested, also those disabled by an unticked box. The parsed number is
    // thrown away, since the binding reads the controls itself once every text has passed. With a
    // bad text in the last edit, the first seven are therefore not taken over either.
    for (int id : AmountIds)
        if (!OeMisc::ReadDoubleItem(*this, id, number)) return false;
    m_binding.Read(*this);
    return true;
}

void CMessagesPage::SaveTo(CSettingsStore& s)
{
    // Writes the members, not the controls, so what the user typed counts only after OnKillActive
    // has accepted it.
    m_binding.Save(s);
}
