#include "windows/hotkeys/LevelTwoPg.h"

#include <algorithm>
#include <iterator>
#include <vector>

#include "core/global/Global.h"
#include "platform/ResourceIds.h"
#include "platform/IniValues.h"
#include "platformgui/ColourButton.h"
#include "platformgui/ComboBox.h"
#include "windows/hotkeys/HotkeysIds.h"
#include "windows/hotkeys/OePageUtil.h"
#include "windows/hotkeys/PrefillActionsDlg.h"
#include "windows/hotkeys/TabOrderDlg.h"

namespace {
const QString kLevelTwoSection = QStringLiteral("OES-LevelTwo");
const QString kCaption = OePage::Text(HotkeysIds::IDS_OE_CaptionLevelTwo, "Order Entry Settings - Level II");

struct LevelTwoCheck {
    int id;
    bool CLevelTwoPg::*value;
};
const LevelTwoCheck kLevelTwoChecks[] = {
    {CLevelTwoPg::IdOpenTasChart, &CLevelTwoPg::m_bOpenTasChart},
    {CLevelTwoPg::IdAutoLink, &CLevelTwoPg::m_bAutoLink},
    {CLevelTwoPg::IdDisableButtons, &CLevelTwoPg::m_bDisableButtons},
    {CLevelTwoPg::IdDisablePrices, &CLevelTwoPg::m_bDisablePrices},
    {CLevelTwoPg::IdDisableSides, &CLevelTwoPg::m_bDisableSides},
    {CLevelTwoPg::IdDisableQty, &CLevelTwoPg::m_bDisableQty},
    {CLevelTwoPg::IdL1Click, &CLevelTwoPg::m_bL1Click},
    {CLevelTwoPg::IdLeftAlignVol, &CLevelTwoPg::m_bLeftAlignVol},
    {CLevelTwoPg::IdPctChange, &CLevelTwoPg::m_bPctChange},
    {CLevelTwoPg::IdLevelTwoBBO, &CLevelTwoPg::m_bLevelTwoBBO},
    {CLevelTwoPg::IdBboWithBooks, &CLevelTwoPg::m_bBboWithBooks},
    {CLevelTwoPg::IdPriceByDest, &CLevelTwoPg::m_bPriceByDest},
    {CLevelTwoPg::IdRoundBidAskPrice, &CLevelTwoPg::m_bRoundBidAskPrice},
    {CLevelTwoPg::IdDisplayOpenBidAsk, &CLevelTwoPg::m_bDisplayOpenBidAsk},
    {CLevelTwoPg::IdRmvWhenOpen, &CLevelTwoPg::m_bRmvWhenOpen},
    {CLevelTwoPg::IdRoundMixedLots, &CLevelTwoPg::m_bRoundMixedLots},
    {CLevelTwoPg::IdExemptBtn, &CLevelTwoPg::m_bExemptBtn},
    {CLevelTwoPg::IdBuyOnLeft, &CLevelTwoPg::m_bBuyOnLeft},
    {CLevelTwoPg::IdSizeHundreds, &CLevelTwoPg::m_bSizeHundreds},
    {CLevelTwoPg::IdTraderOrders, &CLevelTwoPg::m_bTraderOrders},
};

struct ColourSetting {
    int id;
    COLORREF CLevelTwoPg::*value;
    COLORREF byDefault;
};
const ColourSetting kColours[] = {{CLevelTwoPg::IdMdxBack, &CLevelTwoPg::m_clrMdxBack, RGB(0, 0, 0)},
                                  {CLevelTwoPg::IdMdxText, &CLevelTwoPg::m_clrMdxText, RGB(255, 255, 0)},
                                  {CLevelTwoPg::IdBestBack, &CLevelTwoPg::m_clrBestBack, RGB(0, 64, 128)},
                                  {CLevelTwoPg::IdBestText, &CLevelTwoPg::m_clrBestText, RGB(255, 255, 255)}};
} // namespace

CLevelTwoPg::CLevelTwoPg() : CPropertyPage(TemplateId)
{
    m_tabOrder.fill(CSettingsStore::CTabOrderEntry());
    for (const ColourSetting& c : kColours)
        m_placed.Place<CColourButton>(this, c.id);
    auto update = [this] { OePage::UpdateControls(this); };
    for (int id : {int(IdSingleClick), int(IdL1Click), int(IdLevelTwoBBO), int(IdDisplayOpenBidAsk)})
        MapCommand(id, update);
    MapNotify(IdRouteType, CBN_SELCHANGE, update);
    MapCommand(IdOpenTasChart, [this] {
        CheckDlgButton(IdAutoLink, IsDlgButtonChecked(IdOpenTasChart));
        OePage::UpdateControls(this);
    });
    MapCommand(IdCustomRoutes, [this] { OnCustomRoutes(); });
    MapCommand(IdPrefill, [this] { OnPrefill(); });
    MapCommand(IdTabOrder, [this] { OnTabOrder(); });

    auto clicks = [this](CCmdUI* ui) { ui->Enable(!ClicksOpenLevelOne()); };
    for (int id :
         {int(IdSingleClick), int(IdDisableButtons), int(IdDisablePrices), int(IdDisableSides), int(IdDisableQty)})
        MapUpdateCommandUI(id, clicks);
    MapUpdateCommandUI(IdRouteType,
                       [this](CCmdUI* ui) { ui->Enable(IsDlgButtonChecked(IdSingleClick) && !ClicksOpenLevelOne()); });
    MapUpdateCommandUI(IdCustomRoutes, [this](CCmdUI* ui) {
        ui->Enable(IsDlgButtonChecked(IdSingleClick) && !ClicksOpenLevelOne() &&
                   OePage::Combo(this, IdRouteType)->GetCurSel() == 1 && OePage::HasRoutesEditor());
    });
    for (int id : {int(IdBboWithBooks), int(IdPriceByDest)})
        MapUpdateCommandUI(id, [this](CCmdUI* ui) { ui->Enable(IsDlgButtonChecked(IdLevelTwoBBO) != 0); });
    for (int id : {int(IdRmvWhenOpen), int(IdMdxBack), int(IdMdxText)})
        MapUpdateCommandUI(id, [this](CCmdUI* ui) { ui->Enable(IsDlgButtonChecked(IdDisplayOpenBidAsk) != 0); });
    MapUpdateCommandUI(IdAutoLink, [this](CCmdUI* ui) { ui->Enable(IsDlgButtonChecked(IdOpenTasChart) != 0); });
}

bool CLevelTwoPg::ClicksOpenLevelOne() const
{
    return IsDlgButtonChecked(IdL1Click) != 0;
}

CColourButton* CLevelTwoPg::Colour(int id) const
{
    return dynamic_cast<CColourButton*>(GetDlgItem(id));
}

void CLevelTwoPg::LoadFrom(const CSettingsStore& s)
{
    m_nPrefill[0] = s.m_L2ClearAction;
    m_nPrefill[1] = s.m_L2AfterAction;
    m_nPrefill[2] = s.m_L2AfterFocus;
    m_nPrefill[3] = s.m_L2PosChg;
    m_nPrefill[4] = s.m_L2SymAcctChg;
    m_nDoubleClickAct = s.m_L2DoubleClickAct;
    m_bOpenTasChart = s.m_L2OpenTasChart;
    m_bAutoLink = s.m_L2AutoLink;
    m_nRouteType = s.m_L2RouteType;
    m_bDisableButtons = s.m_L2DisableButtons;
    m_bDisablePrices = s.m_L2DisablePrices;
    m_bDisableSides = s.m_L2DisableSides;
    m_bDisableQty = s.m_L2DisableQty;
    m_bL1Click = s.m_L2L1Click;
    m_bLeftAlignVol = s.m_L2LeftAlignVol;
    m_bPctChange = s.m_L2PctChange;
    m_bLevelTwoBBO = s.m_L2LevelTwoBBO;
    m_bBboWithBooks = s.m_L2BboWithBooks;
    m_bPriceByDest = s.m_L2PriceByDest;
    m_bRoundBidAskPrice = s.m_L2RoundBidAskPrice;
    m_bDisplayOpenBidAsk = s.m_L2DisplayOpenBidAsk;
    m_bRmvWhenOpen = s.m_L2RmvWhenOpen;
    m_bRoundMixedLots = s.m_L2RoundMixedLots;
    m_bExemptBtn = s.m_L2ExemptBtn;
    m_bBuyOnLeft = s.m_L2BuyOnLeft;
    m_bSizeHundreds = s.m_L2SizeHundreds;
    m_bTraderOrders = s.m_L2TraderOrders;
    m_strBookPrefix = s.m_L2BookPrefix;
    m_strBookSuffix = s.m_L2BookSuffix;
    m_clrMdxBack = s.m_L2MdxBack;
    m_clrMdxText = s.m_L2MdxText;
    m_clrBestBack = s.m_L2BestBack;
    m_clrBestText = s.m_L2BestText;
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
    OePage::Fill(OePage::Combo(this, IdRouteType),
                 {OePage::Text(HotkeysIds::IDS_OE_RouteToEcn, "Route to ECN if available"),
                  OePage::Text(HotkeysIds::IDS_OE_CustomRouting, "Custom routing")});
    OePage::Fill(OePage::Combo(this, IdDoubleClickAct),
                 {OePage::Text(HotkeysIds::IDS_OE_NoneChoice, "None"),
                  OePage::Text(HotkeysIds::IDS_OE_OpenLevelOne, "Open Level I")});
    for (const ColourSetting& c : kColours) {
        CColourButton* button = Colour(c.id);
        button->SetDefaultColour(c.byDefault);
        button->SetDefaultText(OePage::Text(HotkeysIds::IDS_OE_DefaultColour, "Default"));
    }
    ShowValues();
    return true;
}

void CLevelTwoPg::ShowValues()
{
    for (const LevelTwoCheck& c : kLevelTwoChecks)
        CheckDlgButton(c.id, this->*c.value);
    OePage::Select(OePage::Combo(this, IdDoubleClickAct), m_nDoubleClickAct);
    CheckDlgButton(IdSingleClick, m_nRouteType >= 0);
    OePage::Select(OePage::Combo(this, IdRouteType), m_nRouteType);
    SetDlgItemText(IdBookPrefix, m_strBookPrefix);
    SetDlgItemText(IdBookSuffix, m_strBookSuffix);
    for (const ColourSetting& c : kColours)
        Colour(c.id)->SetColour(this->*c.value);
    OePage::UpdateControls(this);
}

void CLevelTwoPg::OnCustomRoutes()
{
    OePage::EditRoutes(this, QLatin1Char('E'), m_routes);
}

void CLevelTwoPg::OnPrefill()
{
    CLevelTwoMiscDlg dlg;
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
    for (const ColourSetting& c : kColours)
        this->*c.value = Colour(c.id)->GetColour();
    if (OePage::Combo(this, IdDoubleClickAct)->GetCurSel() < 0)
        return OePage::Refuse(this,
                              OePage::Text(HotkeysIds::IDS_OE_MsgDoubleClick, "Please select a double-click action."),
                              kCaption, IdDoubleClickAct);
    const bool singleClick = IsDlgButtonChecked(IdSingleClick) != 0;
    if (singleClick && OePage::Combo(this, IdRouteType)->GetCurSel() < 0)
        return OePage::Refuse(this,
                              OePage::Text(HotkeysIds::IDS_OE_MsgRouteType, "Please select single-click route type."),
                              kCaption, IdRouteType);
    for (const LevelTwoCheck& c : kLevelTwoChecks)
        this->*c.value = IsDlgButtonChecked(c.id) != 0;
    m_nDoubleClickAct = OePage::Combo(this, IdDoubleClickAct)->GetCurSel();
    m_nRouteType = singleClick ? OePage::Combo(this, IdRouteType)->GetCurSel() : -1;
    m_strBookPrefix = GetDlgItemText(IdBookPrefix).trimmed();
    m_strBookSuffix = GetDlgItemText(IdBookSuffix).trimmed();
    return true;
}

void CLevelTwoPg::SaveTo(CSettingsStore& s)
{
    s.m_L2ClearAction = m_nPrefill[0];
    s.m_L2AfterAction = m_nPrefill[1];
    s.m_L2AfterFocus = m_nPrefill[2];
    s.m_L2PosChg = m_nPrefill[3];
    s.m_L2SymAcctChg = m_nPrefill[4];
    s.m_L2DoubleClickAct = m_nDoubleClickAct;
    s.m_L2OpenTasChart = m_bOpenTasChart;
    s.m_L2AutoLink = m_bAutoLink;
    s.m_L2RouteType = m_nRouteType;
    s.m_L2DisableButtons = m_bDisableButtons;
    s.m_L2DisablePrices = m_bDisablePrices;
    s.m_L2LeftAlignVol = m_bLeftAlignVol;
    s.m_L2PctChange = m_bPctChange;
    s.m_L2DisableSides = m_bDisableSides;
    s.m_L2DisableQty = m_bDisableQty;
    s.m_L2L1Click = m_bL1Click;
    s.m_L2LevelTwoBBO = m_bLevelTwoBBO;
    s.m_L2PriceByDest = m_bPriceByDest;
    s.m_L2RmvWhenOpen = m_bRmvWhenOpen;
    s.m_L2BboWithBooks = m_bBboWithBooks;
    s.m_L2RoundBidAskPrice = m_bRoundBidAskPrice;
    s.m_L2DisplayOpenBidAsk = m_bDisplayOpenBidAsk;
    s.m_L2RoundMixedLots = m_bRoundMixedLots;
    s.m_L2ExemptBtn = m_bExemptBtn;
    s.m_L2BuyOnLeft = m_bBuyOnLeft;
    s.m_L2SizeHundreds = m_bSizeHundreds;
    s.m_L2TraderOrders = m_bTraderOrders;
    s.m_L2BookPrefix = m_strBookPrefix;
    s.m_L2BookSuffix = m_strBookSuffix;
    s.m_L2MdxBack = m_clrMdxBack;
    s.m_L2MdxText = m_clrMdxText;
    s.m_L2BestBack = m_clrBestBack;
    s.m_L2BestText = m_clrBestText;

    const QString& file = Global().m_desktopFile;
    const std::pair<const char*, int> ints[] = {{"ClearAction", s.m_L2ClearAction},
                                                {"AfterAction", s.m_L2AfterAction},
                                                {"AfterFocus", s.m_L2AfterFocus},
                                                {"PosChg", s.m_L2PosChg},
                                                {"SymAcctChg", s.m_L2SymAcctChg},
                                                {"DoubleClickAct", s.m_L2DoubleClickAct},
                                                {"OpenTasChart", s.m_L2OpenTasChart},
                                                {"AutoLink", s.m_L2AutoLink},
                                                {"RouteType", s.m_L2RouteType},
                                                {"DisableButtons", s.m_L2DisableButtons},
                                                {"DisablePrices", s.m_L2DisablePrices},
                                                {"LeftAlignVol", s.m_L2LeftAlignVol},
                                                {"PctChange", s.m_L2PctChange},
                                                {"DisableSides", s.m_L2DisableSides},
                                                {"DisableQty", s.m_L2DisableQty},
                                                {"L1Click", s.m_L2L1Click},
                                                {"LevelTwoBBO", s.m_L2LevelTwoBBO},
                                                {"PriceByDest", s.m_L2PriceByDest},
                                                {"RmvWhenOpen", s.m_L2RmvWhenOpen},
                                                {"BboWithBooks", s.m_L2BboWithBooks},
                                                {"RoundBidAskPrice", s.m_L2RoundBidAskPrice},
                                                {"DisplayOpenBidAsk", s.m_L2DisplayOpenBidAsk},
                                                {"RoundMixedLots", s.m_L2RoundMixedLots},
                                                {"ExemptBtn", s.m_L2ExemptBtn},
                                                {"BuyOnLeft", s.m_L2BuyOnLeft},
                                                {"SizeHundreds", s.m_L2SizeHundreds},
                                                {"TraderOrders", s.m_L2TraderOrders}};
    for (const auto& [key, value] : ints)
        WriteIniInt(kLevelTwoSection, QLatin1String(key), value, file);
    OePage::WriteText(kLevelTwoSection, QStringLiteral("BookPrefix"), s.m_L2BookPrefix, file);
    OePage::WriteText(kLevelTwoSection, QStringLiteral("BookSuffix"), s.m_L2BookSuffix, file);
    const std::pair<const char*, COLORREF> colours[] = {{"MdxBack", s.m_L2MdxBack},
                                                        {"MdxText", s.m_L2MdxText},
                                                        {"BestBack", s.m_L2BestBack},
                                                        {"BestText", s.m_L2BestText}};
    for (const auto& [key, value] : colours)
        WriteIniColor(kLevelTwoSection, QLatin1String(key), value, file);
    SaveRoutes(s);
    SaveTabOrder(s);
}

void CLevelTwoPg::SaveRoutes(CSettingsStore& s)
{
    OePage::SaveRoutes(QStringLiteral("OES-Routes"), m_routes, s.m_Routes, Global().m_desktopFile);
}

void CLevelTwoPg::SaveTabOrder(CSettingsStore& s)
{
    s.m_L2TabOrder = m_tabOrder;
    OePage::WriteText(kLevelTwoSection, QStringLiteral("TabOrder"), CSettingsStore::FormatTabOrder(m_tabOrder),
                      Global().m_desktopFile);
}
