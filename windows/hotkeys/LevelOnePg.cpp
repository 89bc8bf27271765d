#include "windows/hotkeys/LevelOnePg.h"

#include <algorithm>
#include <iterator>
#include <vector>

#include "core/global/SettingsFiles.h"
#include "platform/ResourceIds.h"
#include "platform/IniValues.h"
#include "platformgui/ComboBox.h"
#include "windows/hotkeys/HotkeysIds.h"
#include "windows/hotkeys/OePageUtil.h"
#include "windows/hotkeys/TabOrderDlg.h"

namespace {
const QString kLevelOne = QStringLiteral("OES-LevelOne");
} // namespace

CLevelOnePg::CLevelOnePg() : CPropertyPage(TemplateId)
{
    m_tabOrder.fill(CSettingsStore::CTabOrderEntry());
    MapCommand(IdOpenTasChart, [this] { OnOpenTasChart(); });
    MapCommand(IdTabOrder, [this] { OnTabOrder(); });
    MapUpdateCommandUI(IdAutoLink, [this](CCmdUI* ui) { ui->Enable(IsDlgButtonChecked(IdOpenTasChart) != 0); });
}

void CLevelOnePg::LoadFrom(const CSettingsStore& s)
{
    m_nPrefill[0] = s.m_L1ClearAction;
    m_nPrefill[1] = s.m_L1AfterAction;
    m_nPrefill[2] = s.m_L1AfterFocus;
    m_nPrefill[3] = s.m_L1PosChg;
    m_nPrefill[4] = s.m_L1SymAcctChg;
    m_bOpenTasChart = s.m_L1OpenTasChart;
    m_bAutoLink = s.m_L1AutoLink;
    m_bColorCtrls = s.m_L1ColorCtrls;
    m_tabOrder = s.m_L1TabOrder;
}

bool CLevelOnePg::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    ShowValues();
    return true;
}

void CLevelOnePg::ShowValues()
{
    OePage::ShowPrefill(this, OePage::PrefillKind::LevelOne, m_nPrefill);
    CheckDlgButton(IdOpenTasChart, m_bOpenTasChart);
    CheckDlgButton(IdAutoLink, m_bAutoLink);
    CheckDlgButton(IdColorCtrls, m_bColorCtrls);
    OePage::UpdateControls(this);
}

void CLevelOnePg::OnOpenTasChart()
{
    // Linking follows the opening of the two windows: on with it, off without it.
    CheckDlgButton(IdAutoLink, IsDlgButtonChecked(IdOpenTasChart));
    OePage::UpdateControls(this);
}

void CLevelOnePg::OnTabOrder()
{
    CTabOrderDlg dlg;
    dlg.m_nWindowKind = CTabOrderDlg::LevelOneWindow;
    dlg.m_table = m_tabOrder;
    if (dlg.DoModal() == IDOK) m_tabOrder = dlg.m_table;
}

void CLevelOnePg::OnRestoreDefaults()
{
    const int defaults[5] = {0, 1, 0, 1, 0};
    std::copy(std::begin(defaults), std::end(defaults), m_nPrefill);
    m_bOpenTasChart = false;
    m_bAutoLink = false;
    m_bColorCtrls = true;
    CSettingsStore::ParseTabOrder(QLatin1String(DefaultTabOrder), m_tabOrder);
    if (IsCreated()) ShowValues();
}

bool CLevelOnePg::OnKillActive()
{
    int values[5];
    if (!OePage::ReadPrefill(this, OePage::Text(HotkeysIds::IDS_OE_CaptionLevelOne, "Order Entry Settings - Level I"),
                             values))
        return false;
    std::copy(std::begin(values), std::end(values), m_nPrefill);
    m_bOpenTasChart = IsDlgButtonChecked(IdOpenTasChart) != 0;
    m_bAutoLink = IsDlgButtonChecked(IdAutoLink) != 0;
    m_bColorCtrls = IsDlgButtonChecked(IdColorCtrls) != 0;
    return true;
}

void CLevelOnePg::SaveTo(CSettingsStore& s)
{
    s.m_L1ClearAction = m_nPrefill[0];
    s.m_L1AfterAction = m_nPrefill[1];
    s.m_L1AfterFocus = m_nPrefill[2];
    s.m_L1PosChg = m_nPrefill[3];
    s.m_L1SymAcctChg = m_nPrefill[4];
    s.m_L1OpenTasChart = m_bOpenTasChart;
    s.m_L1AutoLink = m_bAutoLink;
    s.m_L1ColorCtrls = m_bColorCtrls;
    const QString& file = SettingsFiles().m_desktopFile;
    const std::pair<const char*, int> keys[] = {
        {"ClearAction", s.m_L1ClearAction}, {"AfterAction", s.m_L1AfterAction}, {"AfterFocus", s.m_L1AfterFocus},
        {"PosChg", s.m_L1PosChg},           {"SymAcctChg", s.m_L1SymAcctChg},   {"OpenTasChart", s.m_L1OpenTasChart},
        {"AutoLink", s.m_L1AutoLink},       {"ColorCtrls", s.m_L1ColorCtrls}};
    for (const auto& [key, value] : keys)
        WriteIniInt(kLevelOne, QLatin1String(key), value, file);
    SaveTabOrder(s);
}

void CLevelOnePg::SaveTabOrder(CSettingsStore& s)
{
    s.m_L1TabOrder = m_tabOrder;
    OePage::WriteText(kLevelOne, QStringLiteral("TabOrder"), CSettingsStore::FormatTabOrder(m_tabOrder),
                      SettingsFiles().m_desktopFile);
}
