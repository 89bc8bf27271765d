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

namespace {
const QString kMiscOesSection = QStringLiteral("OES-Misc");
} // namespace

CMiscOesPage::CMiscOesPage() : CPropertyPage(TemplateId)
{
    MapCommand(IdSwipeLists, [this] { OnConfigureSwipeLists(); });
    MapCommand(IdMultiLists, [this] { OnConfigureMultiLists(); });
}

void CMiscOesPage::LoadFrom(const CSettingsStore& s)
{
    m_bSwipeBox = s.m_SwipeBox;
    m_bSwipeSuppress = s.m_SwipeSuppress;
    m_nOcoPartFill = s.m_OcoPartFill;
    m_nPosDeltaTol = s.m_PosDeltaTol;
    m_bAhRoundLots = s.m_AhRoundLots;
    m_bTextTips = s.m_L2TextTips;
    m_bAcctInTitle = s.m_AcctInTitle;
    m_bRoundUp = s.m_RoundUp;
    m_bDisableSimLinking = s.m_DisableSimLinking;
    m_bDayToExt = s.m_DayToExt;
    m_bTasLinkOptionsSym = s.m_TasLinkOptionsSym;
    m_bSubPennyAdjust = s.m_SubPennyAdjust;
    m_bCxlAllByTrader = s.m_CxlAllByTrader;
    m_nSoftLmt = s.m_SoftLmt;
    // Copies: nothing of the store changes before OK.
    m_SwipeLists = s.m_SwipeLists;
    m_strDefSwipe = s.m_DefSwipe;
    m_strDefSwipeOpt = s.m_DefSwipeOpt;
    m_MultiLists = s.m_MultiLists;
    m_OptMultiLists = s.m_OptMultiLists;
}

bool CMiscOesPage::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    OeMisc::FillCombo(GetDlgItemAs<CComboBox>(IdOcoPartFill),
                      {LoadResString(TextDoNothing), LoadResString(TextCancelOrders)});
    ShowValues();
    return true;
}

void CMiscOesPage::ShowValues()
{
    CheckDlgButton(IdSwipeBox, m_bSwipeBox);
    CheckDlgButton(IdSwipeSuppress, m_bSwipeSuppress);
    auto* oco = GetDlgItemAs<CComboBox>(IdOcoPartFill);
    oco->SetCurSel(m_nOcoPartFill >= 0 && m_nOcoPartFill < oco->GetCount() ? m_nOcoPartFill : -1);
    SetDlgItemText(IdPosDeltaTol, QString::number(m_nPosDeltaTol));
    CheckDlgButton(IdAhRoundLots, m_bAhRoundLots);
    CheckDlgButton(IdTextTips, m_bTextTips);
    CheckDlgButton(IdAcctInTitle, m_bAcctInTitle);
    CheckDlgButton(IdRoundUp, m_bRoundUp);
    CheckDlgButton(IdDisableSimLinking, m_bDisableSimLinking);
    CheckDlgButton(IdDayToExt, m_bDayToExt);
    CheckDlgButton(IdTasLinkOptionsSym, m_bTasLinkOptionsSym);
    CheckDlgButton(IdSubPennyAdjust, m_bSubPennyAdjust);
    CheckDlgButton(IdCxlAllByTrader, m_bCxlAllByTrader);
    SetDlgItemText(IdSoftLmt, QString::number(m_nSoftLmt));
}

bool CMiscOesPage::OnKillActive()
{
    // The data exchange: the digits-only edits must hold numbers.
    int posDeltaTol = 0, softLmt = 0;
    if (!OeMisc::ReadIntItem(*this, IdPosDeltaTol, posDeltaTol)) return false;
    if (!OeMisc::ReadIntItem(*this, IdSoftLmt, softLmt)) return false;
    m_nPosDeltaTol = posDeltaTol;
    m_nSoftLmt = softLmt;
    m_bSwipeBox = IsDlgButtonChecked(IdSwipeBox) != 0;
    m_bSwipeSuppress = IsDlgButtonChecked(IdSwipeSuppress) != 0;
    m_nOcoPartFill = GetDlgItemAs<CComboBox>(IdOcoPartFill)->GetCurSel();
    m_bAhRoundLots = IsDlgButtonChecked(IdAhRoundLots) != 0;
    m_bTextTips = IsDlgButtonChecked(IdTextTips) != 0;
    m_bAcctInTitle = IsDlgButtonChecked(IdAcctInTitle) != 0;
    m_bRoundUp = IsDlgButtonChecked(IdRoundUp) != 0;
    m_bDisableSimLinking = IsDlgButtonChecked(IdDisableSimLinking) != 0;
    m_bDayToExt = IsDlgButtonChecked(IdDayToExt) != 0;
    m_bTasLinkOptionsSym = IsDlgButtonChecked(IdTasLinkOptionsSym) != 0;
    m_bSubPennyAdjust = IsDlgButtonChecked(IdSubPennyAdjust) != 0;
    m_bCxlAllByTrader = IsDlgButtonChecked(IdCxlAllByTrader) != 0;

    const QString caption = LoadResString(OeMisc::TextMiscCaption);
    if (m_nSoftLmt <= 0) return OeMisc::Refuse(*this, LoadResString(TextSoftLmt), caption, IdSoftLmt);
    if (m_nPosDeltaTol <= 0) return OeMisc::Refuse(*this, LoadResString(TextPosDeltaTol), caption, IdPosDeltaTol);
    if (m_nOcoPartFill < 0) return OeMisc::Refuse(*this, LoadResString(TextOcoPartFill), caption, IdOcoPartFill);
    return true;
}

void CMiscOesPage::OnConfigureSwipeLists()
{
    CSwipeListDlg dlg(this, CSwipeListDlg::Mode::Swipe);
    dlg.m_strDefSwipe = m_strDefSwipe;
    dlg.m_strDefSwipeOpt = m_strDefSwipeOpt;
    if (dlg.DoModal() != IDOK) return;
    m_strDefSwipe = dlg.m_strDefSwipe;
    m_strDefSwipeOpt = dlg.m_strDefSwipeOpt;
}

void CMiscOesPage::OnConfigureMultiLists()
{
    CSwipeListDlg dlg(this, CSwipeListDlg::Mode::Multi);
    dlg.DoModal();
}

void CMiscOesPage::SaveTo(CSettingsStore& s)
{
    s.m_RoundUp = m_bRoundUp;
    s.m_SoftLmt = m_nSoftLmt;
    s.m_DisableSimLinking = m_bDisableSimLinking;
    s.m_SwipeBox = m_bSwipeBox;
    s.m_AcctInTitle = m_bAcctInTitle;
    s.m_SwipeSuppress = m_bSwipeSuppress;
    s.m_DefSwipe = m_strDefSwipe;
    s.m_DefSwipeOpt = m_strDefSwipeOpt;
    s.m_DayToExt = m_bDayToExt;
    s.m_AhRoundLots = m_bAhRoundLots;
    s.m_PosDeltaTol = m_nPosDeltaTol;
    s.m_TasLinkOptionsSym = m_bTasLinkOptionsSym;
    s.m_OcoPartFill = m_nOcoPartFill;
    s.m_SubPennyAdjust = m_bSubPennyAdjust;
    s.m_CxlAllByTrader = m_bCxlAllByTrader;
    s.m_L2TextTips = m_bTextTips;

    const QString& file = SettingsFiles().m_desktopFile;
    auto flag = [&](const char* key, bool on) { WriteIniInt(kMiscOesSection, QLatin1String(key), on ? 1 : 0, file); };
    auto text = [](const QString& value) { return value.isNull() ? QStringLiteral("") : value; };
    flag("RoundUp", m_bRoundUp);
    WriteIniInt(QStringLiteral("OES-General"), QStringLiteral("SoftLmt"), m_nSoftLmt, file);
    flag("DisableSimLinking", m_bDisableSimLinking);
    flag("SwipeBox", m_bSwipeBox);
    flag("AcctInTitle", m_bAcctInTitle);
    flag("SwipeSuppress", m_bSwipeSuppress);
    WriteIniString(kMiscOesSection, QStringLiteral("DefSwipe"), text(m_strDefSwipe), s.m_globalIni);
    WriteIniString(kMiscOesSection, QStringLiteral("DefSwipeOpt"), text(m_strDefSwipeOpt), s.m_globalIni);
    flag("DayToExt", m_bDayToExt);
    flag("AhRoundLots", m_bAhRoundLots);
    WriteIniInt(kMiscOesSection, QStringLiteral("PosDeltaTol"), m_nPosDeltaTol, file);
    flag("TasLinkOptionsSym", m_bTasLinkOptionsSym);
    WriteIniInt(kMiscOesSection, QStringLiteral("OcoPartFill"), m_nOcoPartFill, file);
    flag("SubPennyAdjust", m_bSubPennyAdjust);
    flag("CxlAllByTrader", m_bCxlAllByTrader);
    WriteIniInt(QStringLiteral("OES-LevelTwo"), QStringLiteral("TextTips"), m_bTextTips ? 1 : 0, file);

    s.ClearSwipeLists();
    s.m_SwipeLists = m_SwipeLists;
    s.BuildSwipeRouting();
    s.SaveSwipeLists();
    s.ClearMultiLists();
    s.m_MultiLists = m_MultiLists;
    s.m_OptMultiLists = m_OptMultiLists;
    s.SaveMultiLists();
}
