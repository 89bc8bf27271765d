/*
 * Edits the miscellaneous order-entry settings on private copies and gives them to the settings
 * store only in SaveTo. Simple values travel through a binding between store, members and
 * controls, while the swipe and multi lists are copied as whole maps. OnKillActive first checks
 * that the texts are numbers, then reads the controls, then checks the ranges. Two buttons open
 * the list dialog in its swipe or multi mode.
 */
#include "windows/hotkeys/MiscOesPage.h"

#include "app/settings/SettingsStore.h"
#include "core/global/SettingsFiles.h"
#include "core/session/IniTranslate.h"
#include "platform/IniValues.h"
#include "platform/ResourceIds.h"
#include "platform/Resources.h"
#include "platformgui/ComboBox.h"
#include "windows/hotkeys/OeMiscPageUtil.h"
#include "windows/hotkeys/SwipeListDlg.h"

CMiscOesPage::CMiscOesPage() : CPropertyPage(TemplateId)
{
    using S = CSettingsStore;
    using C = CSettingsBinding::Control;
    // In the order the keys are written; the default swipe lists are the list dialog's.
    m_binding.Bind(IdRoundUp, C::Check, m_bRoundUp, &S::m_RoundUp);
    m_binding.Bind(IdSoftLmt, C::Edit, m_nSoftLmt, &S::m_SoftLmt);
    m_binding.Bind(IdDisableSimLinking, C::Check, m_bDisableSimLinking, &S::m_DisableSimLinking);
    m_binding.Bind(IdSwipeBox, C::Check, m_bSwipeBox, &S::m_SwipeBox);
    m_binding.Bind(IdAcctInTitle, C::Check, m_bAcctInTitle, &S::m_AcctInTitle);
    m_binding.Bind(IdSwipeSuppress, C::Check, m_bSwipeSuppress, &S::m_SwipeSuppress);
    // The two default names have no control of their own, hence Control::None and the shared
    // button id. The binding still loads and saves them; OnConfigureSwipeLists changes them.
    m_binding.Bind(IdSwipeLists, C::None, m_strDefSwipe, &S::m_DefSwipe);
    m_binding.Bind(IdSwipeLists, C::None, m_strDefSwipeOpt, &S::m_DefSwipeOpt);
    m_binding.Bind(IdDayToExt, C::Check, m_bDayToExt, &S::m_DayToExt);
    m_binding.Bind(IdAhRoundLots, C::Check, m_bAhRoundLots, &S::m_AhRoundLots);
    m_binding.Bind(IdPosDeltaTol, C::Edit, m_nPosDeltaTol, &S::m_PosDeltaTol);
    m_binding.Bind(IdTasLinkOptionsSym, C::Check, m_bTasLinkOptionsSym, &S::m_TasLinkOptionsSym);
    m_binding.Bind(IdOcoPartFill, C::ComboIndex, m_nOcoPartFill, &S::m_OcoPartFill);
    m_binding.Bind(IdSubPennyAdjust, C::Check, m_bSubPennyAdjust, &S::m_SubPennyAdjust);
    m_binding.Bind(IdCxlAllByTrader, C::Check, m_bCxlAllByTrader, &S::m_CxlAllByTrader);
    m_binding.Bind(IdTextTips, C::Check, m_bTextTips, &S::m_L2TextTips);
    MapCommand(IdSwipeLists, [this] { OnConfigureSwipeLists(); });
    MapCommand(IdMultiLists, [this] { OnConfigureMultiLists(); });
}

void CMiscOesPage::LoadFrom(const CSettingsStore& s)
{
    m_binding.Load(s);
    // Copies: nothing of the store changes before OK.
    m_SwipeLists = s.m_SwipeLists;
    // Assigning a QMap shares the data until one side is changed, so edits on the page do not
    // reach the store's maps.
    m_MultiLists = s.m_MultiLists;
    m_OptMultiLists = s.m_OptMultiLists;
}

bool CMiscOesPage::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    // The entry order fixes the stored value: 0 does nothing, 1 cancels orders. The list has to be
    // filled before ShowValues selects by index.
    OeMisc::FillCombo(GetDlgItemAs<CComboBox>(IdOcoPartFill),
                      {LoadResString(TextDoNothing), LoadResString(TextCancelOrders)});
    ShowValues();
    return true;
}

void CMiscOesPage::ShowValues()
{
    m_binding.Show(*this);
}

bool CMiscOesPage::OnKillActive()
{
    // The data exchange: the digits-only edits must hold numbers.
    int number = 0;
    // This pass tests only the form of the texts; until both are whole numbers no member changes.
    if (!OeMisc::ReadIntItem(*this, IdPosDeltaTol, number)) return false;
    if (!OeMisc::ReadIntItem(*this, IdSoftLmt, number)) return false;
    // The range checks below look at the members, so the read comes first. A "0" in IdSoftLmt
    // passes the form test, lands in m_nSoftLmt and is then refused; the page stays, and the next
    // attempt reads the controls again.
    m_binding.Read(*this);

    const QString caption = LoadResString(OeMisc::TextMiscCaption);
    if (m_nSoftLmt <= 0) return WarnAndFocus(LoadResString(TextSoftLmt), caption, IdSoftLmt);
    if (m_nPosDeltaTol <= 0) return WarnAndFocus(LoadResString(TextPosDeltaTol), caption, IdPosDeltaTol);
    // A negative index means that no entry is selected.
    if (m_nOcoPartFill < 0) return WarnAndFocus(LoadResString(TextOcoPartFill), caption, IdOcoPartFill);
    return true;
}

void CMiscOesPage::OnConfigureSwipeLists()
{
    CSwipeListDlg dlg(this, CSwipeListDlg::Mode::Swipe);
    dlg.m_strDefSwipe = m_strDefSwipe;
    dlg.m_strDefSwipeOpt = m_strDefSwipeOpt;
    // Anything but OK leaves both default names as they were.
    if (dlg.DoModal() != IDOK) return;
    m_strDefSwipe = dlg.m_strDefSwipe;
    m_strDefSwipeOpt = dlg.m_strDefSwipeOpt;
}

void CMiscOesPage::OnConfigureMultiLists()
{
    // No default names go in or come out in this mode, so there is no result to fetch after the
    // dialog closes.
    CSwipeListDlg dlg(this, CSwipeListDlg::Mode::Multi);
    dlg.DoModal();
}

void CMiscOesPage::SaveTo(CSettingsStore& s)
{
    m_binding.Save(s);
    s.ClearSwipeLists();
    s.m_SwipeLists = m_SwipeLists;
    // Takes no lists as argument and works from the store, so it must follow the assignment of the
    // new lists.
    s.BuildSwipeRouting();
    s.SaveSwipeLists();
    s.ClearMultiLists();
    s.m_MultiLists = m_MultiLists;
    s.m_OptMultiLists = m_OptMultiLists;
    s.SaveMultiLists();
}
