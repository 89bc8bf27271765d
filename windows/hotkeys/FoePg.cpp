#include "windows/hotkeys/FoePg.h"

#include <algorithm>
#include <iterator>
#include <vector>

#include "app/settings/SettingsStore.h"
#include "app/settings/SettingsStore.h"
#include "core/global/SettingsFiles.h"
#include "platform/IniValues.h"
#include "platformgui/ComboBox.h"
#include "windows/hotkeys/HotkeysIds.h"
#include "windows/hotkeys/OePageUtil.h"

namespace {
struct ActionList {
    int id;
    QString message;
    QStringList entries;
};
// Built at each use: the texts are the language library's.
std::vector<ActionList> ActionLists()
{
    const std::vector<ActionList> lists = {
        {CFoePg::IdAfterAction,
         OePage::Text(HotkeysIds::IDS_OE_MsgAfterAction, "Please select action to perform after sending order."),
         {OePage::Text(HotkeysIds::IDS_OE_ClearAllFields, "Clear all fields"),
          OePage::Text(HotkeysIds::IDS_OE_ClearQtyPrice, "Clear Quantity and Price fields only"),
          OePage::Text(HotkeysIds::IDS_OE_LeaveUnchanged, "Leave all fields unchanged"),
          OePage::Text(HotkeysIds::IDS_OE_InitDefaults, "Initialize all fields based on default settings")}},
        {CFoePg::IdAfterFocus,
         OePage::Text(HotkeysIds::IDS_OE_MsgAfterFocus, "Please select field to set focus to after sending order."),
         {OePage::Text(HotkeysIds::IDS_OE_SymbolField, "Symbol field"),
          OePage::Text(HotkeysIds::IDS_OE_PriceField, "Price field")}},
        {CFoePg::IdPosChg,
         OePage::Text(HotkeysIds::IDS_OE_MsgPosChg, "Please select action to perform when position changes."),
         {OePage::Text(HotkeysIds::IDS_OE_UpdateQty, "Update Quantity field"),
          OePage::Text(HotkeysIds::IDS_OE_LeaveUnchanged, "Leave all fields unchanged")}},
        {CFoePg::IdSymAcctChg,
         OePage::Text(HotkeysIds::IDS_OE_MsgSymAcctChg,
                      "Please select action to perform when Symbol or Account changes."),
         {OePage::Text(HotkeysIds::IDS_OE_UpdateAffected, "Update affected fields"),
          OePage::Text(HotkeysIds::IDS_OE_LeaveUnchanged, "Leave all fields unchanged")}},
    };
    return lists;
}
} // namespace

CFoePg::CFoePg(bool futuresOeFlag) : CPropertyPage(futuresOeFlag ? TemplateIdFuturesOe : TemplateId)
{
    using S = CSettingsStore;
    using C = CSettingsBinding::Control;
    // In the order the keys are written. The quantity is shown and read as a text of its own.
    m_binding.Bind(IdLeftClick, C::ComboIndex, m_nLeftClick, &S::m_FoeLeftClick);
    m_binding.Bind(IdLastSzDisplay, C::ComboIndex, m_nLastSzDisplay, &S::m_FoeLastSzDisplay);
    m_binding.Bind(IdDomeConfirm, C::Check, m_bDomeConfirm, &S::m_FoeDomeConfirm);
    m_binding.Bind(IdCursorClick, C::Check, m_bCursorClick, &S::m_FoeCursorClick);
    m_binding.Bind(IdDisplayOrders, C::Check, m_bDisplayOrders, &S::m_FoeDisplayOrders);
    m_binding.Bind(IdMineCxl, C::Check, m_bMineCxl, &S::m_FoeMineCxl);
    m_binding.Bind(IdPriceRecenter, C::Check, m_bPriceRecenter, &S::m_FoePriceRecenter);
    m_binding.Bind(IdRClickCursor, C::Check, m_bRClickCursor, &S::m_FoeRClickCursor);
    m_binding.Bind(IdDefQty, C::None, m_nDefQty, &S::m_FoeDefQty);
    m_binding.Bind(IdAfterAction, C::ComboIndex, m_nAfterAction, &S::m_FoeAfterAction);
    m_binding.Bind(IdAfterFocus, C::ComboIndex, m_nAfterFocus, &S::m_FoeAfterFocus);
    m_binding.Bind(IdPosChg, C::ComboIndex, m_nPosChg, &S::m_FoePosChg);
    m_binding.Bind(IdSymAcctChg, C::ComboIndex, m_nSymAcctChg, &S::m_FoeSymAcctChg);
}

void CFoePg::LoadFrom(const CSettingsStore& s)
{
    m_binding.Load(s);
    m_strDefQtyText = m_nDefQty < 1 ? CurrentPosText() : QString::number(m_nDefQty);
    SnapshotDefQty();
}

bool CFoePg::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    OePage::Fill(GetDlgItemAs<CComboBox>(IdLeftClick), {OePage::Text(HotkeysIds::IDS_OE_JoinsBidAsk, "Joins Bid/Ask"),
                                                    OePage::Text(HotkeysIds::IDS_OE_TakesBidAsk, "Takes Bid/Ask"),
                                                    OePage::Text(HotkeysIds::IDS_OE_DoesNothing, "Does Nothing")});
    OePage::Fill(GetDlgItemAs<CComboBox>(IdLastSzDisplay),
                 {OePage::Text(HotkeysIds::IDS_OE_Nowhere, "Nowhere"),
                  OePage::Text(HotkeysIds::IDS_OE_AfterLastPrice, "After the last price"),
                  OePage::Text(HotkeysIds::IDS_OE_InColumnHeader, "In the column header")});
    OePage::Fill(GetDlgItemAs<CComboBox>(IdDefQty), {CurrentPosText()});
    for (const ActionList& list : ActionLists())
        OePage::Fill(GetDlgItemAs<CComboBox>(list.id), list.entries);
    ShowValues();
    return true;
}

void CFoePg::ShowValues()
{
    m_binding.Show(*this);
    GetDlgItemAs<CComboBox>(IdDefQty)->SetWindowText(m_strDefQtyText);
}

void CFoePg::OnRestoreDefaults()
{
    // The quantity's number follows its text when the page is left.
    const int defQty = m_nDefQty;
    m_binding.RestoreDefaults();
    m_nDefQty = defQty;
    m_strDefQtyText = QStringLiteral("10");
    if (IsCreated()) ShowValues();
}

bool CFoePg::OnKillActive()
{
    for (const ActionList& list : ActionLists()) {
        if (GetDlgItemAs<CComboBox>(list.id)->GetCurSel() < 0)
            return WarnAndFocus(list.message,
                                OePage::Text(HotkeysIds::IDS_OE_CaptionLevelTwo, "Order Entry Settings - Level II"),
                                list.id);
    }
    m_binding.Read(*this);
    m_strDefQtyText = GetDlgItemAs<CComboBox>(IdDefQty)->GetWindowText().trimmed();
    // The typed number in the user's grouping; "(Current Pos)" and other words give 0.
    m_nDefQty = OePage::QuantityOf(m_strDefQtyText);
    return true;
}

void CFoePg::SaveTo(CSettingsStore& s)
{
    m_binding.Save(s);
}
