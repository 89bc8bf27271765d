#include "windows/hotkeys/OptionsOePg.h"

#include <algorithm>
#include <iterator>
#include <vector>

#include "app/settings/SettingsStore.h"
#include "core/global/SettingsFiles.h"
#include "platform/ResourceIds.h"
#include "platform/IniValues.h"
#include "platform/Resources.h"
#include "platform/WireFormat.h"
#include "platformgui/ColourButton.h"
#include "platformgui/ComboBox.h"
#include "platformgui/PriceSpinCombo.h"
#include "protocol/texts/SmallUtils.h"
#include "windows/hotkeys/HotkeysIds.h"
#include "windows/hotkeys/OePageUtil.h"
#include "windows/hotkeys/PrefillActionsDlg.h"

namespace {
const QString kOoe = QStringLiteral("OES-Ooe");

struct OptionsCheck {
    int id;
    bool COptionsOePg::*value;
};
const OptionsCheck kOptionsChecks[] = {{COptionsOePg::IdPrefillOpenClose, &COptionsOePg::m_bPrefillOpenClose},
                            {COptionsOePg::IdPriceDef, &COptionsOePg::m_bPriceDef},
                            {COptionsOePg::IdClickUsePrice, &COptionsOePg::m_bClickUsePrice},
                            {COptionsOePg::IdClickUseQty, &COptionsOePg::m_bClickUseQty},
                            {COptionsOePg::IdClickUseQtyClicked, &COptionsOePg::m_bClickUseQtyClicked},
                            {COptionsOePg::IdClickUseDest, &COptionsOePg::m_bClickUseDest},
                            {COptionsOePg::IdIncludeOrders, &COptionsOePg::m_bIncludeOrders},
                            {COptionsOePg::IdHiliteOrders, &COptionsOePg::m_bHiliteOrders},
                            {COptionsOePg::IdExchCode, &COptionsOePg::m_bExchCode},
                            {COptionsOePg::IdSortAlphabetical, &COptionsOePg::m_bSortAlphabetical},
                            {COptionsOePg::IdHiliteBorder, &COptionsOePg::m_bHiliteBorder},
                            {COptionsOePg::IdExchView, &COptionsOePg::m_bExchView},
                            {COptionsOePg::IdShowZeroBid, &COptionsOePg::m_bShowZeroBid},
                            {COptionsOePg::IdShowZeroAsk, &COptionsOePg::m_bShowZeroAsk},
                            {COptionsOePg::IdSellOnLeft, &COptionsOePg::m_bSellOnLeft},
                            {COptionsOePg::IdOpenTas, &COptionsOePg::m_bOpenTas},
                            {COptionsOePg::IdAutoLink, &COptionsOePg::m_bAutoLink}};

struct OptionsColour {
    int id;
    COLORREF COptionsOePg::*value;
    COLORREF byDefault;
};
const OptionsColour kOptionsColours[] = {{COptionsOePg::IdOrderBack, &COptionsOePg::m_clrOrderBack, RGB(0, 128, 0)},
                                  {COptionsOePg::IdOrderText, &COptionsOePg::m_clrOrderText, RGB(255, 255, 255)},
                                  {COptionsOePg::IdHiliteBorderClr, &COptionsOePg::m_clrHiliteBorder, RGB(0, 0, 255)}};
} // namespace

COptionsOePg::COptionsOePg() : CPropertyPage(TemplateId)
{
    for (int id : {int(IdBuyPrice), int(IdSellPrice)}) {
        m_placed.Place<CPriceSpinCombo>(this, id);
        MapNotify(id, CBN_EDITCHANGE, [this] { OnIdleRefresh(); });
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
    MapCommand(IdOpenTas, [this] {
        CheckDlgButton(IdAutoLink, IsDlgButtonChecked(IdOpenTas));
        OePage::UpdateControls(this);
    });
    MapCommand(IdCustomRoutes, [this] { OePage::EditRoutes(this, QLatin1Char('O'), m_routes); });
    MapCommand(IdPrefill, [this] { OnPrefill(); });

    MapUpdateCommandUI(IdRouteType, [this](CCmdUI* ui) { ui->Enable(IsDlgButtonChecked(IdClickUseDest) != 0); });
    MapUpdateCommandUI(IdCustomRoutes, [this](CCmdUI* ui) {
        ui->Enable(IsDlgButtonChecked(IdClickUseDest) && GetDlgItemAs<CComboBox>(IdRouteType)->GetCurSel() == 1 &&
                   OePage::HasRoutesEditor());
    });
    MapUpdateCommandUI(IdHiliteOrders, [this](CCmdUI* ui) { ui->Enable(IsDlgButtonChecked(IdIncludeOrders) != 0); });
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
    m_nPrefill[0] = s.m_OoeClearAction;
    m_nPrefill[1] = s.m_OoeAfterAction;
    m_nPrefill[2] = s.m_OoeAfterFocus;
    m_nPrefill[3] = s.m_OoePosChg;
    m_nPrefill[4] = s.m_OoeSymAcctChg;
    m_nDefQty = s.m_OoeDefQty;
    m_bUsePosAsDefQty = s.m_OoeUsePosAsDefQty;
    m_strCovered = s.m_OoeCovered;
    m_bPrefillOpenClose = s.m_OoePrefillOpenClose;
    m_bPriceDef = s.m_OoePriceDef != 0;
    m_strBuyPrice = s.m_OoeBuyPrice;
    m_strSellPrice = s.m_OoeSellPrice;
    m_dBuyInc = s.m_OoeBuyInc;
    m_dSellInc = s.m_OoeSellInc;
    m_nBuyStp = s.m_OoeBuyStp;
    m_nSellStp = s.m_OoeSellStp;
    m_bClickUsePrice = s.m_OoeClickUsePrice;
    m_bClickUseQty = s.m_OoeClickUseQty;
    m_bClickUseQtyClicked = s.m_OoeClickUseQtyClicked;
    m_bClickUseDest = s.m_OoeClickUseDest;
    m_nRouteType = s.m_OoeRouteType;
    m_strJoinTake = s.m_OoeJoinTake;
    m_bIncludeOrders = s.m_OoeIncludeOrders;
    m_bHiliteOrders = s.m_OoeHiliteOrders;
    m_clrOrderBack = s.m_OoeOrderBack;
    m_clrOrderText = s.m_OoeOrderText;
    m_bExchCode = s.m_OoeExchCode;
    m_bSortAlphabetical = s.m_OoeSortAlphabetical;
    m_bHiliteBorder = s.m_OoeHiliteBorder;
    m_clrHiliteBorder = s.m_OoeHiliteBorderClr;
    m_bExchView = s.m_OoeExchView;
    m_bShowZeroBid = s.m_OoeShowZeroBid;
    m_bShowZeroAsk = s.m_OoeShowZeroAsk;
    m_nButtonHilite = s.m_OoeButtonHilite;
    m_bSellOnLeft = s.m_OoeSellOnLeft;
    m_bOpenTas = s.m_OoeOpenTas;
    m_bAutoLink = s.m_OoeAutoLink;
    m_bOfferStp = OePage::StationOffersStp();
    m_bOfferSStp = OePage::StationOffersSStp();
    CopyRoutesFromGlobal(s);
}

void COptionsOePg::CopyRoutesFromGlobal(const CSettingsStore& s)
{
    m_routes = OePage::UsableRoutes(s.m_OptRoutes);
}

bool COptionsOePg::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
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
    GetDlgItemAs<CPriceSpinCombo>(IdBuyPrice)->FillStandard(false);
    GetDlgItemAs<CPriceSpinCombo>(IdSellPrice)->FillStandard(false);
    for (const OptionsColour& c : kOptionsColours) {
        GetDlgItemAs<CColourButton>(c.id)->SetDefaultColour(c.byDefault);
        GetDlgItemAs<CColourButton>(c.id)->SetDefaultText(OePage::Text(HotkeysIds::IDS_OE_DefaultColour, "Default"));
    }
    ShowValues();
    return true;
}

void COptionsOePg::ShowValues()
{
    GetDlgItemAs<CComboBox>(IdDefQty)->SetWindowText(m_bUsePosAsDefQty ? CurrentPosText() : QString::number(m_nDefQty));
    GetDlgItemAs<CComboBox>(IdCovered)->SetCurSel(GetDlgItemAs<CComboBox>(IdCovered)->FindStringExact(-1, m_strCovered));
    GetDlgItemAs<CComboBox>(IdJoinTake)->SetCurSel(GetDlgItemAs<CComboBox>(IdJoinTake)->FindStringExact(-1, m_strJoinTake));
    OePage::Select(GetDlgItemAs<CComboBox>(IdButtonHilite), m_nButtonHilite - 1);
    for (const OptionsCheck& c : kOptionsChecks)
        CheckDlgButton(c.id, this->*c.value);
    OePage::Select(GetDlgItemAs<CComboBox>(IdRouteType), m_nRouteType);
    GetDlgItemAs<CPriceSpinCombo>(IdBuyPrice)->SetWindowText(FormatPriceOffset(m_strBuyPrice, m_dBuyInc));
    GetDlgItemAs<CPriceSpinCombo>(IdSellPrice)->SetWindowText(FormatPriceOffset(m_strSellPrice, m_dSellInc));
    OePage::Select(GetDlgItemAs<CComboBox>(IdBuyStp), m_nBuyStp);
    OePage::Select(GetDlgItemAs<CComboBox>(IdSellStp), m_nSellStp);
    for (const OptionsColour& c : kOptionsColours)
        GetDlgItemAs<CColourButton>(c.id)->SetColour(this->*c.value);
    OePage::UpdateControls(this);
    OnIdleRefresh();
}

void COptionsOePg::OnIdleRefresh()
{
    if (!IsCreated()) return;
    const bool price = IsDlgButtonChecked(IdPriceDef) != 0;
    OePage::RefreshPriceRow(GetDlgItemAs<CPriceSpinCombo>(IdBuyPrice), GetDlgItemAs<CComboBox>(IdBuyStp), price);
    OePage::RefreshPriceRow(GetDlgItemAs<CPriceSpinCombo>(IdSellPrice), GetDlgItemAs<CComboBox>(IdSellStp), price);
}

void COptionsOePg::OnPrefill()
{
    COoeMiscDlg dlg;
    std::copy(std::begin(m_nPrefill), std::end(m_nPrefill), dlg.m_nValues);
    if (dlg.DoModal() == IDOK) std::copy(std::begin(dlg.m_nValues), std::end(dlg.m_nValues), m_nPrefill);
}

bool COptionsOePg::OnKillActive()
{
    const QString qtyText = GetDlgItemAs<CComboBox>(IdDefQty)->GetWindowText().trimmed();
    const bool usePos = qtyText == CurrentPosText();
    const int defQty = usePos ? m_nDefQty : Wire::ToInt(qtyText);
    for (const OptionsColour& c : kOptionsColours)
        this->*c.value = GetDlgItemAs<CColourButton>(c.id)->GetColour();
    if (GetDlgItemAs<CComboBox>(IdButtonHilite)->GetCurSel() < 0)
        return OePage::Refuse(
            this, OePage::Text(HotkeysIds::IDS_OE_MsgButtonHilite, "Please select a button highlight style."),
            OePage::Text(HotkeysIds::IDS_OE_CaptionOptions, "Order Entry Settings - Options"), IdButtonHilite);
    const bool useDest = IsDlgButtonChecked(IdClickUseDest) != 0;
    if (useDest && GetDlgItemAs<CComboBox>(IdRouteType)->GetCurSel() < 0)
        return OePage::Refuse(
            this, OePage::Text(HotkeysIds::IDS_OE_MsgRouteType, "Please select single-click route type."),
            OePage::Text(HotkeysIds::IDS_OE_CaptionLevelTwo, "Order Entry Settings - Level II"), IdRouteType);
    const bool price = IsDlgButtonChecked(IdPriceDef) != 0;
    const QString defaultsCaption = OePage::Text(4532, "Order Entry Settings - Defaults");
    const QString buy = GetDlgItemAs<CPriceSpinCombo>(IdBuyPrice)->GetWindowText().trimmed();
    const QString sell = GetDlgItemAs<CPriceSpinCombo>(IdSellPrice)->GetWindowText().trimmed();
    if (price && buy.isEmpty())
        return OePage::Refuse(this, OePage::Text(HotkeysIds::IDS_OE_MsgBuyPrice, "Please select a default Buy price."),
                              defaultsCaption, IdBuyPrice);
    if (price && sell.isEmpty())
        return OePage::Refuse(this,
                              OePage::Text(HotkeysIds::IDS_OE_MsgSellPrice, "Please select a default Sell price."),
                              defaultsCaption, IdSellPrice);

    m_bUsePosAsDefQty = usePos;
    m_nDefQty = defQty;
    m_nButtonHilite = GetDlgItemAs<CComboBox>(IdButtonHilite)->GetCurSel() + 1;
    m_nRouteType = GetDlgItemAs<CComboBox>(IdRouteType)->GetCurSel();
    for (const OptionsCheck& c : kOptionsChecks)
        this->*c.value = IsDlgButtonChecked(c.id) != 0;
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
    s.m_OoeClearAction = m_nPrefill[0];
    s.m_OoeAfterAction = m_nPrefill[1];
    s.m_OoeAfterFocus = m_nPrefill[2];
    s.m_OoePosChg = m_nPrefill[3];
    s.m_OoeSymAcctChg = m_nPrefill[4];
    s.m_OoeRouteType = m_bClickUseDest ? m_nRouteType : -1;
    s.m_OoeDefQty = m_nDefQty;
    s.m_OoeUsePosAsDefQty = m_bUsePosAsDefQty;
    s.m_OoeClickUseDest = m_bClickUseDest;
    s.m_OoeClickUseQty = m_bClickUseQty;
    s.m_OoeClickUseQtyClicked = m_bClickUseQtyClicked;
    s.m_OoeClickUsePrice = m_bClickUsePrice;
    s.m_OoeExchCode = m_bExchCode;
    s.m_OoeSellOnLeft = m_bSellOnLeft;
    s.m_OoeExchView = m_bExchView;
    s.m_OoeSortAlphabetical = m_bSortAlphabetical;
    s.m_OoeIncludeOrders = m_bIncludeOrders;
    s.m_OoeHiliteOrders = m_bHiliteOrders;
    s.m_OoeHiliteBorder = m_bHiliteBorder;
    s.m_OoeOrderBack = m_clrOrderBack;
    s.m_OoeOrderText = m_clrOrderText;
    s.m_OoeHiliteBorderClr = m_clrHiliteBorder;
    s.m_OoeCovered = m_strCovered;
    s.m_OoeJoinTake = m_strJoinTake;
    s.m_OoeButtonHilite = m_nButtonHilite;
    s.m_OoeOpenTas = m_bOpenTas;
    s.m_OoeAutoLink = m_bAutoLink;
    s.m_OoePrefillOpenClose = m_bPrefillOpenClose;
    s.m_OoeShowZeroBid = m_bShowZeroBid;
    s.m_OoeShowZeroAsk = m_bShowZeroAsk;
    s.m_OoePriceDef = m_bPriceDef ? 1 : 0;
    s.m_OoeBuyStp = m_nBuyStp;
    s.m_OoeSellStp = m_nSellStp;
    s.m_OoeBuyInc = m_dBuyInc;
    s.m_OoeSellInc = m_dSellInc;
    s.m_OoeBuyPrice = m_strBuyPrice;
    s.m_OoeSellPrice = m_strSellPrice;

    const QString& file = SettingsFiles().m_desktopFile;
    auto writeInt = [&](const char* key, int value) { WriteIniInt(kOoe, QLatin1String(key), value, file); };
    const std::pair<const char*, int> first[] = {{"ClearAction", s.m_OoeClearAction},
                                                 {"AfterAction", s.m_OoeAfterAction},
                                                 {"AfterFocus", s.m_OoeAfterFocus},
                                                 {"PosChg", s.m_OoePosChg},
                                                 {"SymAcctChg", s.m_OoeSymAcctChg},
                                                 {"RouteType", s.m_OoeRouteType},
                                                 {"DefQty", s.m_OoeDefQty},
                                                 {"UsePosAsDefQty", s.m_OoeUsePosAsDefQty},
                                                 {"ClickUseDest", s.m_OoeClickUseDest},
                                                 {"ClickUseQty", s.m_OoeClickUseQty},
                                                 {"ClickUseQtyClicked", s.m_OoeClickUseQtyClicked},
                                                 {"ClickUsePrice", s.m_OoeClickUsePrice},
                                                 {"ExchCode", s.m_OoeExchCode},
                                                 {"SellOnLeft", s.m_OoeSellOnLeft},
                                                 {"ExchView", s.m_OoeExchView},
                                                 {"SortAlphabetical", s.m_OoeSortAlphabetical},
                                                 {"IncludeOrders", s.m_OoeIncludeOrders},
                                                 {"HiliteOrders", s.m_OoeHiliteOrders},
                                                 {"HiliteBorder", s.m_OoeHiliteBorder}};
    for (const auto& [key, value] : first)
        writeInt(key, value);
    WriteIniColor(kOoe, QStringLiteral("OrderBack"), s.m_OoeOrderBack, file);
    WriteIniColor(kOoe, QStringLiteral("OrderText"), s.m_OoeOrderText, file);
    WriteIniColor(kOoe, QStringLiteral("HiliteBorderClr"), s.m_OoeHiliteBorderClr, file);
    OePage::WriteText(kOoe, QStringLiteral("Covered"), s.m_OoeCovered, file);
    OePage::WriteText(kOoe, QStringLiteral("JoinTake"), s.m_OoeJoinTake, file);
    const std::pair<const char*, int> second[] = {{"ButtonHilite", s.m_OoeButtonHilite},
                                                  {"OpenTas", s.m_OoeOpenTas},
                                                  {"AutoLink", s.m_OoeAutoLink},
                                                  {"PrefillOpenClose", s.m_OoePrefillOpenClose},
                                                  {"ShowZeroBid", s.m_OoeShowZeroBid},
                                                  {"ShowZeroAsk", s.m_OoeShowZeroAsk},
                                                  {"PriceDef", s.m_OoePriceDef},
                                                  {"BuyStp", s.m_OoeBuyStp},
                                                  {"SellStp", s.m_OoeSellStp}};
    for (const auto& [key, value] : second)
        writeInt(key, value);
    WriteIniDouble(kOoe, QStringLiteral("BuyInc"), s.m_OoeBuyInc, file);
    WriteIniDouble(kOoe, QStringLiteral("SellInc"), s.m_OoeSellInc, file);
    OePage::WriteText(kOoe, QStringLiteral("BuyPrice"), s.m_OoeBuyPrice, file);
    OePage::WriteText(kOoe, QStringLiteral("SellPrice"), s.m_OoeSellPrice, file);
    SaveRoutes(s);
}

void COptionsOePg::SaveRoutes(CSettingsStore& s)
{
    OePage::SaveRoutes(QStringLiteral("OES-OoeRoutes"), m_routes, s.m_OptRoutes, SettingsFiles().m_desktopFile);
}
