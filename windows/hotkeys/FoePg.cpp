#include "windows/hotkeys/FoePg.h"

#include <algorithm>
#include <iterator>
#include <vector>

#include "app/SettingsStore.h"
#include "core/global/SettingsFiles.h"
#include "platform/IniValues.h"
#include "platform/WireFormat.h"
#include "platformgui/ComboBox.h"
#include "windows/hotkeys/HotkeysIds.h"
#include "windows/hotkeys/OePageUtil.h"

namespace {
const QString kFoe = QStringLiteral("OES-Foe");

struct CheckBox {
    int id;
    bool CFoePg::*value;
};
const CheckBox kChecks[] = {
    {CFoePg::IdDomeConfirm, &CFoePg::m_bDomeConfirm},     {CFoePg::IdCursorClick, &CFoePg::m_bCursorClick},
    {CFoePg::IdDisplayOrders, &CFoePg::m_bDisplayOrders}, {CFoePg::IdMineCxl, &CFoePg::m_bMineCxl},
    {CFoePg::IdPriceRecenter, &CFoePg::m_bPriceRecenter}, {CFoePg::IdRClickCursor, &CFoePg::m_bRClickCursor}};

struct ActionList {
    int id;
    int CFoePg::*value;
    QString message;
    QStringList entries;
};
// Built at each use: the texts are the language library's.
std::vector<ActionList> ActionLists()
{
    const std::vector<ActionList> lists = {
        {CFoePg::IdAfterAction,
         &CFoePg::m_nAfterAction,
         OePage::Text(HotkeysIds::IDS_OE_MsgAfterAction, "Please select action to perform after sending order."),
         {OePage::Text(HotkeysIds::IDS_OE_ClearAllFields, "Clear all fields"),
          OePage::Text(HotkeysIds::IDS_OE_ClearQtyPrice, "Clear Quantity and Price fields only"),
          OePage::Text(HotkeysIds::IDS_OE_LeaveUnchanged, "Leave all fields unchanged"),
          OePage::Text(HotkeysIds::IDS_OE_InitDefaults, "Initialize all fields based on default settings")}},
        {CFoePg::IdAfterFocus,
         &CFoePg::m_nAfterFocus,
         OePage::Text(HotkeysIds::IDS_OE_MsgAfterFocus, "Please select field to set focus to after sending order."),
         {OePage::Text(HotkeysIds::IDS_OE_SymbolField, "Symbol field"),
          OePage::Text(HotkeysIds::IDS_OE_PriceField, "Price field")}},
        {CFoePg::IdPosChg,
         &CFoePg::m_nPosChg,
         OePage::Text(HotkeysIds::IDS_OE_MsgPosChg, "Please select action to perform when position changes."),
         {OePage::Text(HotkeysIds::IDS_OE_UpdateQty, "Update Quantity field"),
          OePage::Text(HotkeysIds::IDS_OE_LeaveUnchanged, "Leave all fields unchanged")}},
        {CFoePg::IdSymAcctChg,
         &CFoePg::m_nSymAcctChg,
         OePage::Text(HotkeysIds::IDS_OE_MsgSymAcctChg,
                      "Please select action to perform when Symbol or Account changes."),
         {OePage::Text(HotkeysIds::IDS_OE_UpdateAffected, "Update affected fields"),
          OePage::Text(HotkeysIds::IDS_OE_LeaveUnchanged, "Leave all fields unchanged")}},
    };
    return lists;
}
} // namespace

CFoePg::CFoePg(bool futuresOeFlag) : CPropertyPage(futuresOeFlag ? TemplateIdFuturesOe : TemplateId) {}

void CFoePg::LoadFrom(const CSettingsStore& s)
{
    m_nLeftClick = s.m_FoeLeftClick;
    m_nLastSzDisplay = s.m_FoeLastSzDisplay;
    m_bDomeConfirm = s.m_FoeDomeConfirm;
    m_bCursorClick = s.m_FoeCursorClick;
    m_bDisplayOrders = s.m_FoeDisplayOrders;
    m_bMineCxl = s.m_FoeMineCxl;
    m_bPriceRecenter = s.m_FoePriceRecenter;
    m_bRClickCursor = s.m_FoeRClickCursor;
    m_nDefQty = s.m_FoeDefQty;
    m_nAfterAction = s.m_FoeAfterAction;
    m_nAfterFocus = s.m_FoeAfterFocus;
    m_nPosChg = s.m_FoePosChg;
    m_nSymAcctChg = s.m_FoeSymAcctChg;
    m_strDefQtyText = m_nDefQty < 1 ? CurrentPosText() : QString::number(m_nDefQty);
    SnapshotDefQty();
}

bool CFoePg::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    OePage::Fill(OePage::Combo(this, IdLeftClick), {OePage::Text(HotkeysIds::IDS_OE_JoinsBidAsk, "Joins Bid/Ask"),
                                                    OePage::Text(HotkeysIds::IDS_OE_TakesBidAsk, "Takes Bid/Ask"),
                                                    OePage::Text(HotkeysIds::IDS_OE_DoesNothing, "Does Nothing")});
    OePage::Fill(OePage::Combo(this, IdLastSzDisplay),
                 {OePage::Text(HotkeysIds::IDS_OE_Nowhere, "Nowhere"),
                  OePage::Text(HotkeysIds::IDS_OE_AfterLastPrice, "After the last price"),
                  OePage::Text(HotkeysIds::IDS_OE_InColumnHeader, "In the column header")});
    OePage::Fill(OePage::Combo(this, IdDefQty), {CurrentPosText()});
    for (const ActionList& list : ActionLists())
        OePage::Fill(OePage::Combo(this, list.id), list.entries);
    ShowValues();
    return true;
}

void CFoePg::ShowValues()
{
    OePage::Select(OePage::Combo(this, IdLeftClick), m_nLeftClick);
    OePage::Select(OePage::Combo(this, IdLastSzDisplay), m_nLastSzDisplay);
    for (const CheckBox& c : kChecks)
        CheckDlgButton(c.id, this->*c.value);
    OePage::Combo(this, IdDefQty)->SetWindowText(m_strDefQtyText);
    for (const ActionList& list : ActionLists())
        OePage::Select(OePage::Combo(this, list.id), this->*list.value);
}

void CFoePg::OnRestoreDefaults()
{
    m_nLeftClick = 1;
    m_nLastSzDisplay = 1;
    m_bDomeConfirm = false;
    m_bCursorClick = true;
    m_bDisplayOrders = false;
    m_bMineCxl = true;
    m_bPriceRecenter = true;
    m_bRClickCursor = false;
    m_strDefQtyText = QStringLiteral("10");
    m_nAfterAction = 3;
    m_nAfterFocus = 0;
    m_nPosChg = 1;
    m_nSymAcctChg = 0;
    if (IsCreated()) ShowValues();
}

bool CFoePg::OnKillActive()
{
    for (const ActionList& list : ActionLists()) {
        if (OePage::Combo(this, list.id)->GetCurSel() < 0)
            return OePage::Refuse(this, list.message,
                                  OePage::Text(HotkeysIds::IDS_OE_CaptionLevelTwo, "Order Entry Settings - Level II"),
                                  list.id);
    }
    for (const ActionList& list : ActionLists())
        this->*list.value = OePage::Combo(this, list.id)->GetCurSel();
    m_nLeftClick = OePage::Combo(this, IdLeftClick)->GetCurSel();
    m_nLastSzDisplay = OePage::Combo(this, IdLastSzDisplay)->GetCurSel();
    for (const CheckBox& c : kChecks)
        this->*c.value = IsDlgButtonChecked(c.id) != 0;
    m_strDefQtyText = OePage::Combo(this, IdDefQty)->GetWindowText().trimmed();
    // The number the text begins with; "(Current Pos)" and other texts give 0.
    m_nDefQty = Wire::ToInt(m_strDefQtyText);
    return true;
}

void CFoePg::SaveTo(CSettingsStore& s)
{
    s.m_FoeLeftClick = m_nLeftClick;
    s.m_FoeLastSzDisplay = m_nLastSzDisplay;
    s.m_FoeDomeConfirm = m_bDomeConfirm;
    s.m_FoeCursorClick = m_bCursorClick;
    s.m_FoeDisplayOrders = m_bDisplayOrders;
    s.m_FoeMineCxl = m_bMineCxl;
    s.m_FoePriceRecenter = m_bPriceRecenter;
    s.m_FoeRClickCursor = m_bRClickCursor;
    s.m_FoeDefQty = m_nDefQty;
    s.m_FoeAfterAction = m_nAfterAction;
    s.m_FoeAfterFocus = m_nAfterFocus;
    s.m_FoePosChg = m_nPosChg;
    s.m_FoeSymAcctChg = m_nSymAcctChg;
    const std::pair<const char*, int> keys[] = {{"LeftClick", s.m_FoeLeftClick},
                                                {"LastSzDisplay", s.m_FoeLastSzDisplay},
                                                {"DomeConfirm", s.m_FoeDomeConfirm},
                                                {"CursorClick", s.m_FoeCursorClick},
                                                {"DisplayOrders", s.m_FoeDisplayOrders},
                                                {"MineCxl", s.m_FoeMineCxl},
                                                {"PriceRecenter", s.m_FoePriceRecenter},
                                                {"RClickCursor", s.m_FoeRClickCursor},
                                                {"DefQty", s.m_FoeDefQty},
                                                {"AfterAction", s.m_FoeAfterAction},
                                                {"AfterFocus", s.m_FoeAfterFocus},
                                                {"PosChg", s.m_FoePosChg},
                                                {"SymAcctChg", s.m_FoeSymAcctChg}};
    for (const auto& [key, value] : keys)
        WriteIniInt(kFoe, QLatin1String(key), value, SettingsFiles().m_desktopFile);
}
