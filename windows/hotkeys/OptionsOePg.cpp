/*
 * Holds the order entry settings for options and moves them between the settings store, the page's
 * members and the controls. Plain check boxes and colours go through m_binding; quantity, prices,
 * stops, route type and the word lists are shown by ShowValues and read by OnKillActive. Custom
 * routes and prefill choices are edited in dialogs of their own on the page's copies and reach the
 * store in SaveTo. OnKillActive checks everything before it changes a member, so SaveTo after a
 * refused page would still write the earlier values.
 */
#include "windows/hotkeys/OptionsOePg.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <vector>

#include "app/settings/SettingsStore.h"
#include "core/global/SettingsFiles.h"
#include "platform/ResourceIds.h"
#include "platform/IniValues.h"
#include "platform/Resources.h"
#include "platformgui/ColourButton.h"
#include "platformgui/ComboBox.h"
#include "controls/PriceSpinCombo.h"
#include "protocol/texts/SmallUtils.h"
#include "windows/hotkeys/HotkeysIds.h"
#include "windows/hotkeys/OePageUtil.h"
#include "windows/hotkeys/PrefillActionsDlg.h"

namespace {
struct OptionsColour {
    int id;
    COLORREF COptionsOePg::*value;
    COLORREF byDefault;
};
// One table for the colour buttons: the constructor places a control for each row and OnInitDialog
// gives it its default colour.
const OptionsColour kOptionsColours[] = {{COptionsOePg::IdOrderBack, &COptionsOePg::m_clrOrderBack, RGB(0, 128, 0)},
                                  {COptionsOePg::IdOrderText, &COptionsOePg::m_clrOrderText, RGB(255, 255, 255)},
                                  {COptionsOePg::IdHiliteBorderClr, &COptionsOePg::m_clrHiliteBorder, RGB(0, 0, 255)}};
} // namespace

COptionsOePg::COptionsOePg() : CPropertyPage(TemplateId)
{
    using S = CSettingsStore;
    using C = CSettingsBinding::Control;
    // In the order the keys are written. The prefill lists are edited by the prefill dialog; the
    // quantity, route type, covered and join/take lists, prices and stops by the page's own code.
    const std::array<int S::*, OePage::PrefillListCount> prefill = {
        &S::m_OoeClearAction, &S::m_OoeAfterAction, &S::m_OoeAfterFocus, &S::m_OoePosChg, &S::m_OoeSymAcctChg};
    for (int i = 0; i < OePage::PrefillListCount; ++i)
        m_binding.Bind(OePage::PrefillIds[i], C::None, m_nPrefill[i], prefill[size_t(i)]);
    // Bound to the stored form of the route type, not to m_nRouteType: SaveTo sets it to -1 when a
    // single click does not use the destination.
    m_binding.Bind(IdRouteType, C::None, m_nStoredRouteType, &S::m_OoeRouteType);
    // Two members share one control: the quantity list shows either a number or the position text,
    // and the flag tells which.
    m_binding.Bind(IdDefQty, C::None, m_nDefQty, &S::m_OoeDefQty);
    m_binding.Bind(IdDefQty, C::None, m_bUsePosAsDefQty, &S::m_OoeUsePosAsDefQty);
    m_binding.Bind(IdClickUseDest, C::Check, m_bClickUseDest, &S::m_OoeClickUseDest);
    m_binding.Bind(IdClickUseQty, C::Check, m_bClickUseQty, &S::m_OoeClickUseQty);
    m_binding.Bind(IdClickUseQtyClicked, C::Check, m_bClickUseQtyClicked, &S::m_OoeClickUseQtyClicked);
    m_binding.Bind(IdClickUsePrice, C::Check, m_bClickUsePrice, &S::m_OoeClickUsePrice);
    m_binding.Bind(IdExchCode, C::Check, m_bExchCode, &S::m_OoeExchCode);
    m_binding.Bind(IdSellOnLeft, C::Check, m_bSellOnLeft, &S::m_OoeSellOnLeft);
    m_binding.Bind(IdExchView, C::Check, m_bExchView, &S::m_OoeExchView);
    m_binding.Bind(IdSortAlphabetical, C::Check, m_bSortAlphabetical, &S::m_OoeSortAlphabetical);
    m_binding.Bind(IdIncludeOrders, C::Check, m_bIncludeOrders, &S::m_OoeIncludeOrders);
    m_binding.Bind(IdHiliteOrders, C::Check, m_bHiliteOrders, &S::m_OoeHiliteOrders);
    m_binding.Bind(IdHiliteBorder, C::Check, m_bHiliteBorder, &S::m_OoeHiliteBorder);
    m_binding.Bind(IdOrderBack, C::Colour, m_clrOrderBack, &S::m_OoeOrderBack);
    m_binding.Bind(IdOrderText, C::Colour, m_clrOrderText, &S::m_OoeOrderText);
    m_binding.Bind(IdHiliteBorderClr, C::Colour, m_clrHiliteBorder, &S::m_OoeHiliteBorderClr);
    // Covered and join/take are stored as the words themselves, not as list indexes, so ShowValues
    // has to look them up in the lists.
    m_binding.Bind(IdCovered, C::None, m_strCovered, &S::m_OoeCovered);
    m_binding.Bind(IdJoinTake, C::None, m_strJoinTake, &S::m_OoeJoinTake);
    m_binding.Bind(IdButtonHilite, C::ComboIndex, m_nButtonHilite, &S::m_OoeButtonHilite,
                   &SettingsConverters::IndexFromOne);
    m_binding.Bind(IdOpenTas, C::Check, m_bOpenTas, &S::m_OoeOpenTas);
    m_binding.Bind(IdAutoLink, C::Check, m_bAutoLink, &S::m_OoeAutoLink);
    m_binding.Bind(IdPrefillOpenClose, C::Check, m_bPrefillOpenClose, &S::m_OoePrefillOpenClose);
    m_binding.Bind(IdShowZeroBid, C::Check, m_bShowZeroBid, &S::m_OoeShowZeroBid);
    m_binding.Bind(IdShowZeroAsk, C::Check, m_bShowZeroAsk, &S::m_OoeShowZeroAsk);
    m_binding.Bind(IdPriceDef, C::Check, m_nPriceDef, &S::m_OoePriceDef);
    m_binding.Bind(IdBuyStp, C::None, m_nBuyStp, &S::m_OoeBuyStp);
    m_binding.Bind(IdSellStp, C::None, m_nSellStp, &S::m_OoeSellStp);
    // A default price is kept in two parts, an amount here and a text below, which ShowValues
    // joins into one text and OnKillActive splits again.
    m_binding.Bind(IdBuyPrice, C::None, m_dBuyInc, &S::m_OoeBuyInc);
    m_binding.Bind(IdSellPrice, C::None, m_dSellInc, &S::m_OoeSellInc);
    m_binding.Bind(IdBuyPrice, C::None, m_strBuyPrice, &S::m_OoeBuyPrice);
    m_binding.Bind(IdSellPrice, C::None, m_strSellPrice, &S::m_OoeSellPrice);
    for (int id : {int(IdBuyPrice), int(IdSellPrice)}) {
        m_placed.Place<CPriceSpinCombo>(this, id);
        // Both typing and picking from the list change the price text, and either one refreshes
        // the price rows.
        MapNotify(id, EN_CHANGE, [this] { OnIdleRefresh(); });
        MapNotify(id, CBN_SELCHANGE, [this] { OnIdleRefresh(); });
    }
    for (const OptionsColour& c : kOptionsColours)
        m_placed.Place<CColourButton>(this, c.id);
    auto update = [this] { OePage::UpdateControls(this); };
    for (int id :
         {int(IdClickUseDest), int(IdClickUseQty), int(IdIncludeOrders), int(IdHiliteOrders), int(IdHiliteBorder)})
        MapCommand(id, update);
    MapNotify(IdRouteType, CBN_SELCHANGE, update);
    MapCommand(IdPriceDef, [this] { OnIdleRefresh(); });
    // AutoLink follows each click on OpenTas: ticking OpenTas ticks both, clearing it clears both.
    // While OpenTas is on, the user can still clear AutoLink alone.
    MapCommand(IdOpenTas, [this] {
        CheckDlgButton(IdAutoLink, IsDlgButtonChecked(IdOpenTas));
        OePage::UpdateControls(this);
    });
    MapCommand(IdCustomRoutes, [this] { OePage::EditRoutes(this, QLatin1Char('O'), m_routes); });
    MapCommand(IdPrefill, [this] { OnPrefill(); });

    MapUpdateCommandUI(IdRouteType, [this](CCmdUI* ui) { ui->Enable(IsDlgButtonChecked(IdClickUseDest) != 0); });
    // Index 1 is the "Custom routing" entry, so this depends on the order in which OnInitDialog
    // fills the list.
    MapUpdateCommandUI(IdCustomRoutes, [this](CCmdUI* ui) {
        ui->Enable(IsDlgButtonChecked(IdClickUseDest) && GetDlgItemAs<CComboBox>(IdRouteType)->GetCurSel() == 1 &&
                   OePage::HasRoutesEditor());
    });
    MapUpdateCommandUI(IdHiliteOrders, [this](CCmdUI* ui) { ui->Enable(IsDlgButtonChecked(IdIncludeOrders) != 0); });
    // The order colours need both boxes: highlighting has no effect on its own while IncludeOrders
    // is off.
    for (int id : {int(IdOrderBack), int(IdOrderText)})
        MapUpdateCommandUI(id, [this](CCmdUI* ui) {
            ui->Enable(IsDlgButtonChecked(IdIncludeOrders) && IsDlgButtonChecked(IdHiliteOrders));
        });
    MapUpdateCommandUI(IdHiliteBorderClr, [this](CCmdUI* ui) { ui->Enable(IsDlgButtonChecked(IdHiliteBorder) != 0); });
    MapUpdateCommandUI(IdClickUseQtyClicked,
                       [this](CCmdUI* ui) { ui->Enable(IsDlgButtonChecked(IdClickUseQty) != 0); });
    MapUpdateCommandUI(IdAutoLink, [this](CCmdUI* ui) { ui->Enable(IsDlgButtonChecked(IdOpenTas) != 0); });
}

void COptionsOePg::LoadFrom(const CSettingsStore& s)
{
    m_binding.Load(s);
    // A page saved with ClickUseDest off comes back with -1 here, that is, with no route type
    // chosen.
    m_nRouteType = m_nStoredRouteType;
    // Taken before the page is made, because OnInitDialog builds the stop lists from these two
    // flags.
    m_bOfferStp = OePage::StationOffersStp();
    m_bOfferSStp = OePage::StationOffersSStp();
    CopyRoutesFromGlobal(s);
}

void COptionsOePg::CopyRoutesFromGlobal(const CSettingsStore& s)
{
    // The page edits its own list, so the store's routes stay as they are until SaveRoutes.
    m_routes = OePage::UsableRoutes(s.m_OptRoutes);
}

bool COptionsOePg::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    // The lists are filled before ShowValues, which selects entries by index or by text and would
    // find nothing in an empty list.
    OePage::Fill(GetDlgItemAs<CComboBox>(IdDefQty), {CurrentPosText()});
    OePage::Fill(GetDlgItemAs<CComboBox>(IdCovered), {LoadResString(IDS_WORD_COVERED), LoadResString(IDS_WORD_UNCOVERED)});
    OePage::Fill(GetDlgItemAs<CComboBox>(IdJoinTake), {LoadResString(IDS_WORD_JOINS), LoadResString(IDS_WORD_TAKES)});
    OePage::Fill(GetDlgItemAs<CComboBox>(IdButtonHilite), {OePage::Text(HotkeysIds::IDS_OE_AllChoice, "All"),
                                         OePage::Text(HotkeysIds::IDS_OE_NoneChoice, "None"),
                                         OePage::Text(HotkeysIds::IDS_OE_SingleChoice, "Single")});
    OePage::Fill(GetDlgItemAs<CComboBox>(IdRouteType), {OePage::Text(HotkeysIds::IDS_OE_RouteToEcn, "Route to ECN if available"),
                                      OePage::Text(HotkeysIds::IDS_OE_CustomRouting, "Custom routing")});
    for (int id : {int(IdBuyStp), int(IdSellStp)})
        OePage::Fill(GetDlgItemAs<CComboBox>(id), OePage::StopEntries(m_bOfferStp, m_bOfferSStp));
    OePage::Fill(CPriceSpinCombo::ComboAt(this, IdBuyPrice), OePage::PriceEntries(false));
    OePage::Fill(CPriceSpinCombo::ComboAt(this, IdSellPrice), OePage::PriceEntries(false));
    for (const OptionsColour& c : kOptionsColours) {
        GetDlgItemAs<CColourButton>(c.id)->SetDefaultColour(c.byDefault);
        GetDlgItemAs<CColourButton>(c.id)->SetDefaultText(OePage::Text(HotkeysIds::IDS_OE_DefaultColour, "Default"));
    }
    ShowValues();
    return true;
}

void COptionsOePg::ShowValues()
{
    // The position text takes the place of the number, while m_nDefQty keeps the last number in
    // the background.
    GetDlgItemAs<CComboBox>(IdDefQty)->SetWindowText(m_bUsePosAsDefQty ? CurrentPosText() : QString::number(m_nDefQty));
    // A stored word that is not in the list gives -1 from the search, and SetCurSel(-1) leaves the
    // list without a selection.
    GetDlgItemAs<CComboBox>(IdCovered)->SetCurSel(GetDlgItemAs<CComboBox>(IdCovered)->FindStringExact(-1, m_strCovered));
    GetDlgItemAs<CComboBox>(IdJoinTake)->SetCurSel(GetDlgItemAs<CComboBox>(IdJoinTake)->FindStringExact(-1, m_strJoinTake));
    m_binding.Show(*this);
    OePage::Select(GetDlgItemAs<CComboBox>(IdRouteType), m_nRouteType);
    GetDlgItemAs<CPriceSpinCombo>(IdBuyPrice)->SetWindowText(FormatPriceOffset(m_strBuyPrice, m_dBuyInc));
    GetDlgItemAs<CPriceSpinCombo>(IdSellPrice)->SetWindowText(FormatPriceOffset(m_strSellPrice, m_dSellInc));
    OePage::Select(GetDlgItemAs<CComboBox>(IdBuyStp), m_nBuyStp);
    OePage::Select(GetDlgItemAs<CComboBox>(IdSellStp), m_nSellStp);
    // These two come last, as they work from the check boxes and lists set above.
    OePage::UpdateControls(this);
    OnIdleRefresh();
}

void COptionsOePg::OnIdleRefresh()
{
    // Without this guard a refresh that arrives before the page is made would look up controls
    // that do not exist yet.
    if (!IsCreated()) return;
    const bool price = IsDlgButtonChecked(IdPriceDef) != 0;
    OePage::RefreshPriceRow(GetDlgItemAs<CPriceSpinCombo>(IdBuyPrice), GetDlgItemAs<CComboBox>(IdBuyStp), price);
    OePage::RefreshPriceRow(GetDlgItemAs<CPriceSpinCombo>(IdSellPrice), GetDlgItemAs<CComboBox>(IdSellStp), price);
}

void COptionsOePg::OnPrefill()
{
    COoeMiscDlg dlg;
    // The dialog gets a copy, so Cancel leaves m_nPrefill as it was; OK changes only the page's
    // member, and the store follows in SaveTo.
    std::copy(std::begin(m_nPrefill), std::end(m_nPrefill), dlg.m_nValues);
    if (dlg.DoModal() == IDOK) std::copy(std::begin(dlg.m_nValues), std::end(dlg.m_nValues), m_nPrefill);
}

bool COptionsOePg::OnKillActive()
{
    const QString qtyText = GetDlgItemAs<CComboBox>(IdDefQty)->GetWindowText().trimmed();
    const bool usePos = qtyText == CurrentPosText();
    // With the position chosen the earlier number is kept: if m_nDefQty was 10, it stays 10 and
    // only the flag changes.
    const int defQty = usePos ? m_nDefQty : OePage::QuantityOf(qtyText);
    if (GetDlgItemAs<CComboBox>(IdButtonHilite)->GetCurSel() < 0)
        return WarnAndFocus(OePage::Text(HotkeysIds::IDS_OE_MsgButtonHilite, "Please select a button highlight style."),
                            OePage::Text(HotkeysIds::IDS_OE_CaptionOptions, "Order Entry Settings - Options"),
                            IdButtonHilite);
    const bool useDest = IsDlgButtonChecked(IdClickUseDest) != 0;
    // A route type is demanded only while a single click uses the destination; with that box off,
    // an empty selection is accepted.
    if (useDest && GetDlgItemAs<CComboBox>(IdRouteType)->GetCurSel() < 0)
        return WarnAndFocus(OePage::Text(HotkeysIds::IDS_OE_MsgRouteType, "Please select single-click route type."),
                            OePage::Text(HotkeysIds::IDS_OE_CaptionLevelTwo, "Order Entry Settings - Level II"),
                            IdRouteType);
    const bool price = IsDlgButtonChecked(IdPriceDef) != 0;
    const QString defaultsCaption = OePage::Text(4532, "Order Entry Settings - Defaults");
    const QString buy = GetDlgItemAs<CPriceSpinCombo>(IdBuyPrice)->GetWindowText().trimmed();
    const QString sell = GetDlgItemAs<CPriceSpinCombo>(IdSellPrice)->GetWindowText().trimmed();
    // An empty price is refused only when default prices are on.
    if (price && buy.isEmpty())
        return WarnAndFocus(OePage::Text(HotkeysIds::IDS_OE_MsgBuyPrice, "Please select a default Buy price."),
                            defaultsCaption, IdBuyPrice);
    if (price && sell.isEmpty())
        return WarnAndFocus(OePage::Text(HotkeysIds::IDS_OE_MsgSellPrice, "Please select a default Sell price."),
                            defaultsCaption, IdSellPrice);

    // The checks are done and nothing below refuses, so the members change together or not at all.
    m_bUsePosAsDefQty = usePos;
    m_nDefQty = defQty;
    m_binding.Read(*this);
    m_nRouteType = GetDlgItemAs<CComboBox>(IdRouteType)->GetCurSel();
    // With default prices off, the price and stop members keep their earlier values, so turning
    // the option on again brings those back.
    if (price) {
        ParsePriceOffset(buy, m_strBuyPrice, m_dBuyInc);
        ParsePriceOffset(sell, m_strSellPrice, m_dSellInc);
        m_nBuyStp = GetDlgItemAs<CComboBox>(IdBuyStp)->GetCurSel();
        m_nSellStp = GetDlgItemAs<CComboBox>(IdSellStp)->GetCurSel();
    }
    m_strCovered = OePage::SelectedText(GetDlgItemAs<CComboBox>(IdCovered));
    m_strJoinTake = OePage::SelectedText(GetDlgItemAs<CComboBox>(IdJoinTake));
    return true;
}

void COptionsOePg::SaveTo(CSettingsStore& s)
{
    // Must come before Save, which writes m_nStoredRouteType. With route type 1 and ClickUseDest
    // off, -1 is stored, while m_nRouteType keeps the 1 for this page.
    m_nStoredRouteType = m_bClickUseDest ? m_nRouteType : -1;
    m_binding.Save(s);
    SaveRoutes(s);
}

void COptionsOePg::SaveRoutes(CSettingsStore& s)
{
    // Routes are not part of m_binding, so they are handed over separately, with the store's list
    // and the desktop file as targets.
    OePage::SaveRoutes(QStringLiteral("OES-OoeRoutes"), m_routes, s.m_OptRoutes, SettingsFiles().m_desktopFile);
}
