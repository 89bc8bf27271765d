/*
 * Runs the Level II order entry page, which edits copies of the store's values and gives them back
 * in SaveTo. The constructor binds members to controls and store members, and registers the
 * handlers that enable or disable controls as the checks change. Values that do not fit one
 * control go around the binding: the route type is split over a check and a list, the prefill
 * values and tab order are edited in their own dialogs, and the routes have their own load and
 * save steps. OnKillActive validates the lists and reads the controls, so it has to run before
 * SaveTo can see an edit.
 */
#include "windows/hotkeys/LevelTwoPg.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <vector>

#include "core/global/SettingsFiles.h"
#include "platform/ResourceIds.h"
#include "platformgui/ColourButton.h"
#include "platformgui/ComboBox.h"
#include "windows/hotkeys/HotkeysIds.h"
#include "windows/hotkeys/OePageUtil.h"
#include "windows/hotkeys/PrefillActionsDlg.h"
#include "windows/hotkeys/TabOrderDlg.h"

namespace {
// In the language shown when the page refuses (not the one of the program's start).
QString Caption()
{
    return OePage::Text(HotkeysIds::IDS_OE_CaptionLevelTwo, "Order Entry Settings - Level II");
}

// One row per colour button. The constructor places a button for each row and OnInitDialog gives
// it its default, so a colour control left out of the table would get neither.
struct ColourSetting {
    int id;
    COLORREF CLevelTwoPg::*value;
    // Repeats the initial value of the page member in the header, so the two must change together:
    // RGB(255, 255, 0) for IdMdxText is also where m_clrMdxText starts.
    COLORREF byDefault;
};
const ColourSetting kColours[] = {{CLevelTwoPg::IdMdxBack, &CLevelTwoPg::m_clrMdxBack, RGB(0, 0, 0)},
                                  {CLevelTwoPg::IdMdxText, &CLevelTwoPg::m_clrMdxText, RGB(255, 255, 0)},
                                  {CLevelTwoPg::IdBestBack, &CLevelTwoPg::m_clrBestBack, RGB(0, 64, 128)},
                                  {CLevelTwoPg::IdBestText, &CLevelTwoPg::m_clrBestText, RGB(255, 255, 255)}};
} // namespace

// No control exists yet while this runs. The handlers therefore look the controls up each time
// they are called instead of keeping pointers to them.
CLevelTwoPg::CLevelTwoPg() : CPropertyPage(TemplateId)
{
    using S = CSettingsStore;
    using C = CSettingsBinding::Control;
    // In the order the keys are written. The prefill lists are the prefill dialog's; the route
    // type is shown by the single-click check and its list together.
    const std::array<int S::*, OePage::PrefillListCount> prefill = {
        &S::m_L2ClearAction, &S::m_L2AfterAction, &S::m_L2AfterFocus, &S::m_L2PosChg, &S::m_L2SymAcctChg};
    // No control of this page shows these values, so they are bound for loading and saving only;
    // OnPrefill changes the members.
    for (int i = 0; i < OePage::PrefillListCount; ++i)
        m_binding.Bind(0, C::None, m_nPrefill[i], prefill[size_t(i)]);
    m_binding.Bind(IdDoubleClickAct, C::ComboIndex, m_nDoubleClickAct, &S::m_L2DoubleClickAct);
    m_binding.Bind(IdOpenTasChart, C::Check, m_bOpenTasChart, &S::m_L2OpenTasChart);
    m_binding.Bind(IdAutoLink, C::Check, m_bAutoLink, &S::m_L2AutoLink);
    // Bound without a control kind because one number describes two controls. ShowValues splits it
    // and OnKillActive puts it together again.
    m_binding.Bind(IdRouteType, C::None, m_nRouteType, &S::m_L2RouteType);
    // Each row pairs a control with a page member and a store member, so one loop can bind them
    // all. A new check needs a row at the place where its key is to be written.
    const std::pair<int, std::pair<bool CLevelTwoPg::*, bool S::*>> checks[] = {
        {IdDisableButtons, {&CLevelTwoPg::m_bDisableButtons, &S::m_L2DisableButtons}},
        {IdDisablePrices, {&CLevelTwoPg::m_bDisablePrices, &S::m_L2DisablePrices}},
        {IdLeftAlignVol, {&CLevelTwoPg::m_bLeftAlignVol, &S::m_L2LeftAlignVol}},
        {IdPctChange, {&CLevelTwoPg::m_bPctChange, &S::m_L2PctChange}},
        {IdDisableSides, {&CLevelTwoPg::m_bDisableSides, &S::m_L2DisableSides}},
        {IdDisableQty, {&CLevelTwoPg::m_bDisableQty, &S::m_L2DisableQty}},
        {IdL1Click, {&CLevelTwoPg::m_bL1Click, &S::m_L2L1Click}},
        {IdLevelTwoBBO, {&CLevelTwoPg::m_bLevelTwoBBO, &S::m_L2LevelTwoBBO}},
        {IdPriceByDest, {&CLevelTwoPg::m_bPriceByDest, &S::m_L2PriceByDest}},
        {IdRmvWhenOpen, {&CLevelTwoPg::m_bRmvWhenOpen, &S::m_L2RmvWhenOpen}},
        {IdBboWithBooks, {&CLevelTwoPg::m_bBboWithBooks, &S::m_L2BboWithBooks}},
        {IdRoundBidAskPrice, {&CLevelTwoPg::m_bRoundBidAskPrice, &S::m_L2RoundBidAskPrice}},
        {IdDisplayOpenBidAsk, {&CLevelTwoPg::m_bDisplayOpenBidAsk, &S::m_L2DisplayOpenBidAsk}},
        {IdRoundMixedLots, {&CLevelTwoPg::m_bRoundMixedLots, &S::m_L2RoundMixedLots}},
        {IdExemptBtn, {&CLevelTwoPg::m_bExemptBtn, &S::m_L2ExemptBtn}},
        {IdBuyOnLeft, {&CLevelTwoPg::m_bBuyOnLeft, &S::m_L2BuyOnLeft}},
        {IdSizeHundreds, {&CLevelTwoPg::m_bSizeHundreds, &S::m_L2SizeHundreds}},
        {IdTraderOrders, {&CLevelTwoPg::m_bTraderOrders, &S::m_L2TraderOrders}},
    };
    for (const auto& [id, members] : checks)
        m_binding.Bind(id, C::Check, this->*members.first, members.second);
    m_binding.Bind(IdBookPrefix, C::Edit, m_strBookPrefix, &S::m_L2BookPrefix, &SettingsConverters::Trimmed);
    m_binding.Bind(IdBookSuffix, C::Edit, m_strBookSuffix, &S::m_L2BookSuffix, &SettingsConverters::Trimmed);
    m_binding.Bind(IdMdxBack, C::Colour, m_clrMdxBack, &S::m_L2MdxBack);
    m_binding.Bind(IdMdxText, C::Colour, m_clrMdxText, &S::m_L2MdxText);
    m_binding.Bind(IdBestBack, C::Colour, m_clrBestBack, &S::m_L2BestBack);
    m_binding.Bind(IdBestText, C::Colour, m_clrBestText, &S::m_L2BestText);
    m_tabOrder.fill(CSettingsStore::CTabOrderEntry());
    // OnInitDialog fetches these controls as CColourButton, so each one has to be placed as that
    // class beforehand.
    for (const ColourSetting& c : kColours)
        m_placed.Place<CColourButton>(this, c.id);
    // These controls decide whether others are enabled, so a change in one of them must rerun the
    // update handlers registered below.
    auto update = [this] { OePage::UpdateControls(this); };
    for (int id : {int(IdSingleClick), int(IdL1Click), int(IdLevelTwoBBO), int(IdDisplayOpenBidAsk)})
        MapCommand(id, update);
    MapNotify(IdRouteType, CBN_SELCHANGE, update);
    // The link check takes the state of the opening check both ways, so a separate choice made for
    // it is lost when the opening is toggled.
    MapCommand(IdOpenTasChart, [this] {
        CheckDlgButton(IdAutoLink, IsDlgButtonChecked(IdOpenTasChart));
        OePage::UpdateControls(this);
    });
    MapCommand(IdCustomRoutes, [this] { OnCustomRoutes(); });
    MapCommand(IdPrefill, [this] { OnPrefill(); });
    MapCommand(IdTabOrder, [this] { OnTabOrder(); });

    // While a click opens Level I, the single-click options have no use and are disabled; their
    // check states are kept.
    auto clicks = [this](CCmdUI* ui) { ui->Enable(!ClicksOpenLevelOne()); };
    for (int id :
         {int(IdSingleClick), int(IdDisableButtons), int(IdDisablePrices), int(IdDisableSides), int(IdDisableQty)})
        MapUpdateCommandUI(id, clicks);
    MapUpdateCommandUI(IdRouteType,
                       [this](CCmdUI* ui) { ui->Enable(IsDlgButtonChecked(IdSingleClick) && !ClicksOpenLevelOne()); });
    MapUpdateCommandUI(IdCustomRoutes, [this](CCmdUI* ui) {
        // Entry 1 is "Custom routing", the second text OnInitDialog puts in the list. The button
        // also needs a registered routes editor, or it stays disabled.
        ui->Enable(IsDlgButtonChecked(IdSingleClick) && !ClicksOpenLevelOne() &&
                   GetDlgItemAs<CComboBox>(IdRouteType)->GetCurSel() == 1 && OePage::HasRoutesEditor());
    });
    for (int id : {int(IdBboWithBooks), int(IdPriceByDest)})
        MapUpdateCommandUI(id, [this](CCmdUI* ui) { ui->Enable(IsDlgButtonChecked(IdLevelTwoBBO) != 0); });
    for (int id : {int(IdRmvWhenOpen), int(IdMdxBack), int(IdMdxText)})
        MapUpdateCommandUI(id, [this](CCmdUI* ui) { ui->Enable(IsDlgButtonChecked(IdDisplayOpenBidAsk) != 0); });
    MapUpdateCommandUI(IdAutoLink, [this](CCmdUI* ui) { ui->Enable(IsDlgButtonChecked(IdOpenTasChart) != 0); });
}

// Asks the control and not m_bL1Click, because the member follows the check only when the page is
// left.
bool CLevelTwoPg::ClicksOpenLevelOne() const
{
    return IsDlgButtonChecked(IdL1Click) != 0;
}

void CLevelTwoPg::LoadFrom(const CSettingsStore& s)
{
    m_binding.Load(s);
    // The table is copied, so edits in the tab order dialog reach the store only through
    // SaveTabOrder.
    m_tabOrder = s.m_L2TabOrder;
    CopyRoutesFromGlobal(s);
}

void CLevelTwoPg::CopyRoutesFromGlobal(const CSettingsStore& s)
{
    m_routes = OePage::UsableRoutes(s.m_Routes);
}

bool CLevelTwoPg::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    // The position in this list is the saved route type, so reordering the texts would change the
    // meaning of stored settings and break the test for custom routing.
    OePage::Fill(GetDlgItemAs<CComboBox>(IdRouteType),
                 {OePage::Text(HotkeysIds::IDS_OE_RouteToEcn, "Route to ECN if available"),
                  OePage::Text(HotkeysIds::IDS_OE_CustomRouting, "Custom routing")});
    OePage::Fill(GetDlgItemAs<CComboBox>(IdDoubleClickAct),
                 {OePage::Text(HotkeysIds::IDS_OE_NoneChoice, "None"),
                  OePage::Text(HotkeysIds::IDS_OE_OpenLevelOne, "Open Level I")});
    for (const ColourSetting& c : kColours) {
        CColourButton* button = GetDlgItemAs<CColourButton>(c.id);
        button->SetDefaultColour(c.byDefault);
        button->SetDefaultText(OePage::Text(HotkeysIds::IDS_OE_DefaultColour, "Default"));
    }
    // Comes after the lists are filled, since a stored index can only be selected once its entry
    // exists.
    ShowValues();
    return true;
}

void CLevelTwoPg::ShowValues()
{
    m_binding.Show(*this);
    // Any value from 0 up means single click is on: 1 checks the box and selects "Custom routing",
    // while -1 leaves the box unchecked.
    CheckDlgButton(IdSingleClick, m_nRouteType >= 0);
    OePage::Select(GetDlgItemAs<CComboBox>(IdRouteType), m_nRouteType);
    OePage::UpdateControls(this);
}

void CLevelTwoPg::OnCustomRoutes()
{
    OePage::EditRoutes(this, QLatin1Char('E'), m_routes);
}

void CLevelTwoPg::OnPrefill()
{
    CLevelTwoMiscDlg dlg;
    // Neither copy checks lengths, so the dialog's array and m_nPrefill must hold the same number
    // of values.
    std::copy(std::begin(m_nPrefill), std::end(m_nPrefill), dlg.m_nValues);
    if (dlg.DoModal() == IDOK) std::copy(std::begin(dlg.m_nValues), std::end(dlg.m_nValues), m_nPrefill);
}

void CLevelTwoPg::OnTabOrder()
{
    CTabOrderDlg dlg;
    dlg.m_nWindowKind = CTabOrderDlg::LevelTwoWindow;
    dlg.m_table = m_tabOrder;
    if (dlg.DoModal() == IDOK) m_tabOrder = dlg.m_table;
}

bool CLevelTwoPg::OnKillActive()
{
    // GetCurSel gives -1 when no entry is selected. Both checks return before the binding reads,
    // so a refusal leaves the members unchanged.
    if (GetDlgItemAs<CComboBox>(IdDoubleClickAct)->GetCurSel() < 0)
        return WarnAndFocus(OePage::Text(HotkeysIds::IDS_OE_MsgDoubleClick, "Please select a double-click action."),
                            Caption(), IdDoubleClickAct);
    const bool singleClick = IsDlgButtonChecked(IdSingleClick) != 0;
    // A missing route type matters only with single click on; otherwise the list is ignored.
    if (singleClick && GetDlgItemAs<CComboBox>(IdRouteType)->GetCurSel() < 0)
        return WarnAndFocus(OePage::Text(HotkeysIds::IDS_OE_MsgRouteType, "Please select single-click route type."),
                            Caption(), IdRouteType);
    m_binding.Read(*this);
    // Set by hand because the binding has no control for it. A checked box with the second entry
    // gives 1; an unchecked box gives -1 whatever the list shows, so the list choice is not
    // remembered.
    m_nRouteType = singleClick ? GetDlgItemAs<CComboBox>(IdRouteType)->GetCurSel() : -1;
    return true;
}

void CLevelTwoPg::SaveTo(CSettingsStore& s)
{
    m_binding.Save(s);
    SaveRoutes(s);
    SaveTabOrder(s);
}

void CLevelTwoPg::SaveRoutes(CSettingsStore& s)
{
    // The routes are a map with a section of their own in the desktop file, outside the binding.
    // The store's map is passed along with the page's so that both can be handled in one call.
    OePage::SaveRoutes(QStringLiteral("OES-Routes"), m_routes, s.m_Routes, SettingsFiles().m_desktopFile);
}

void CLevelTwoPg::SaveTabOrder(CSettingsStore& s)
{
    // The store must hold the new table before WriteKey runs, because that call is given only the
    // key and not the page's table.
    s.m_L2TabOrder = m_tabOrder;
    s.WriteKey(*CSettingsStore::KeyOf(&CSettingsStore::m_L2TabOrder));
}
