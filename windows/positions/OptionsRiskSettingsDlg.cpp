#include "windows/positions/OptionsRiskSettingsDlg.h"

#include "app/frames/ModalDialog.h"
#include "platformgui/Button.h"
#include "platformgui/ColourButton.h"
#include "platformgui/ComboBox.h"
#include "platformgui/MessageBox.h"
#include "windows/positions/OptionsRiskIds.h"
#include "platform/ResourceIds.h"

using namespace OptionsRiskIds;

namespace {

struct OrsScheme {
    UINT text;
    const char* english;
    int index;
};
// The combo's order, with the index each stores.
const OrsScheme kOrsSchemes[] = {
    {IdsOrSchemeNone, "None", 0},     {IdsOrSchemeDark, "Dark", 100},   {IdsOrSchemeWhite, "White", 11},
    {IdsOrSchemeSnow, "Snow", 7},     {IdsOrSchemeNight, "Night", 9},   {IdsOrSchemeStorm, "Storm", 1},
    {IdsOrSchemeIce, "Ice", 2},       {IdsOrSchemeForest, "Forest", 6}, {IdsOrSchemeMoney, "Money", 5},
    {IdsOrSchemeLava, "Lava", 8},     {IdsOrSchemeDesert, "Desert", 4}, {IdsOrSchemeGrape, "Grape", 3},
    {IdsOrSchemeCustom, "Custom", 10},
};
constexpr int kOrsCustom = 10;

// Background 1, background 2, grid lines, text, positive, negative and short, long, totals row.
struct OrsPreset {
    int index;
    COLORREF c[8];
};
const OrsPreset kOrsPresets[] = {
    {11, {RGB(255, 255, 255), RGB(255, 255, 255), RGB(192, 192, 192), RGB(0, 0, 0), RGB(0, 128, 0), RGB(255, 0, 0), RGB(0, 0, 255), RGB(255, 255, 128)}},
    {7, {RGB(255, 255, 255), RGB(224, 224, 224), RGB(192, 192, 192), RGB(0, 0, 0), RGB(0, 128, 0), RGB(255, 0, 0), RGB(0, 0, 255), RGB(255, 255, 128)}},
    {1, {RGB(58, 110, 165), RGB(35, 66, 101), RGB(0, 0, 0), RGB(255, 255, 255), RGB(0, 255, 0), RGB(255, 192, 192), RGB(0, 255, 255), RGB(0, 0, 0)}},
    {2, {RGB(0, 0, 204), RGB(0, 0, 148), RGB(0, 0, 0), RGB(255, 255, 255), RGB(0, 255, 0), RGB(255, 192, 192), RGB(0, 255, 255), RGB(0, 0, 0)}},
    {3, {RGB(88, 128, 120), RGB(131, 75, 131), RGB(0, 0, 0), RGB(255, 255, 255), RGB(0, 255, 0), RGB(255, 192, 192), RGB(0, 255, 255), RGB(0, 0, 0)}},
    {4, {RGB(150, 130, 92), RGB(101, 87, 63), RGB(0, 0, 0), RGB(255, 255, 255), RGB(0, 255, 0), RGB(255, 192, 192), RGB(0, 255, 255), RGB(0, 96, 0)}},
    {5, {RGB(58, 112, 58), RGB(33, 63, 33), RGB(0, 0, 0), RGB(255, 255, 255), RGB(0, 255, 0), RGB(255, 192, 192), RGB(0, 255, 255), RGB(0, 0, 0)}},
    {6, {RGB(0, 64, 0), RGB(0, 0, 0), RGB(80, 80, 80), RGB(255, 255, 255), RGB(0, 255, 0), RGB(255, 192, 192), RGB(0, 255, 255), RGB(0, 0, 0)}},
    {8, {RGB(64, 0, 0), RGB(0, 0, 0), RGB(80, 80, 80), RGB(255, 255, 255), RGB(0, 255, 0), RGB(255, 96, 96), RGB(0, 255, 255), RGB(0, 0, 0)}},
    {9, {RGB(0, 0, 64), RGB(0, 0, 0), RGB(80, 80, 80), RGB(255, 255, 255), RGB(0, 255, 0), RGB(255, 96, 96), RGB(0, 255, 255), RGB(0, 0, 0)}},
    {0, {RGB(0, 0, 0), RGB(0, 0, 0), RGB(80, 80, 80), RGB(255, 255, 255), RGB(0, 255, 0), RGB(255, 96, 96), RGB(0, 255, 255), RGB(0, 0, 0)}},
    {100, {RGB(24, 24, 24), RGB(12, 12, 12), RGB(45, 45, 45), RGB(230, 230, 230), RGB(64, 255, 64), RGB(255, 72, 72), RGB(88, 184, 254), RGB(24, 24, 24)}},
};

struct OrsColourField {
    int id;
    COLORREF COrSettings::* colour;
    int preset; // its place in a preset
};
const OrsColourField kOrsColours[] = {
    {IdcOrsBack1, &COrSettings::SkinFirstColor, 0},  {IdcOrsBack2, &COrSettings::SkinSecondColor, 1},
    {IdcOrsGrid, &COrSettings::SkinGridColor, 2},    {IdcOrsText, &COrSettings::SkinTextColor, 3},
    {IdcOrsPositive, &COrSettings::SkinPosColor, 4}, {IdcOrsNegative, &COrSettings::SkinNegColor, 5},
    {IdcOrsShort, &COrSettings::SkinShortColor, 5},  {IdcOrsLong, &COrSettings::SkinLongColor, 6},
    {IdcOrsTotal, &COrSettings::SkinTotalColor, 7},
};

void OrsFillChecks(CCheckListBox& list, const std::array<QString, COrSettings::DataColumns>& titles,
                   const std::array<bool, COrSettings::DataColumns>& checked)
{
    for (size_t c = 0; c < titles.size(); ++c) {
        list.AddString(titles[c]);
        list.SetCheck(int(c), checked[c] ? 1 : 0);
    }
}

} // namespace

// ------------------------------------------------------------------- totals row columns

COrTotalColsDlg::COrTotalColsDlg(CWnd* parent) : CDialog(IddOrTotalCols, parent)
{
    m_columns.SubclassDlgItem(IdcOrtColumns, this);
}

bool COrTotalColsDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    OrsFillChecks(m_columns, m_titles, m_chosen);
    return true;
}

void COrTotalColsDlg::OnOK()
{
    for (size_t c = 0; c < m_chosen.size(); ++c)
        m_chosen[c] = m_columns.GetCheck(int(c)) == 1;
    CDialog::OnOK();
}

// ------------------------------------------------------------------------- the settings

COrSettingsDlg::COrSettingsDlg(CWnd* parent) : CDialog(IddOrSettings, parent)
{
    m_columns.SubclassDlgItem(IdcOrsColumns, this);
    for (const OrsColourField& c : kOrsColours)
        m_placed.Place<CColourButton>(this, c.id);
    m_runTotalCols = [](COrTotalColsDlg& dlg) { return DoModalDialog(dlg) == IDOK; };
    MapCommand(IdcOrsSelectAll, [this] {
        for (int i = 0; i < m_columns.GetCount(); ++i)
            m_columns.SetCheck(i, 1);
    });
    MapCommand(IdcOrsClearAll, [this] {
        for (int i = 0; i < m_columns.GetCount(); ++i)
            m_columns.SetCheck(i, 0);
    });
    MapCommand(IdcOrsTotalsRow, [this] { EnableTotals(); });
    MapCommand(IdcOrsTotalCols, [this] { OnTotalCols(); });
    MapNotify(IdcOrsScheme, CBN_SELCHANGE, [this] { ApplyColourScheme(SchemeIndex(Sel(IdcOrsScheme))); });
}

int COrSettingsDlg::Sel(int id) const
{
    const auto* combo = GetDlgItemAs<CComboBox>(id);
    return combo ? combo->GetCurSel() : -1;
}

int COrSettingsDlg::SchemeIndex(int comboIndex)
{
    return comboIndex >= 0 && size_t(comboIndex) < std::size(kOrsSchemes) ? kOrsSchemes[comboIndex].index : 100;
}

void COrSettingsDlg::ApplyColourScheme(int scheme)
{
    if (scheme == kOrsCustom) return;
    const OrsPreset* preset = &kOrsPresets[std::size(kOrsPresets) - 1];
    for (const OrsPreset& p : kOrsPresets)
        if (p.index == scheme) preset = &p;
    for (const OrsColourField& c : kOrsColours)
        if (auto* button = GetDlgItemAs<CColourButton>(c.id)) {
            button->SetColour(preset->c[c.preset]);
            button->SetDefaultColour(preset->c[c.preset]);
        }
}

bool COrSettingsDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    for (const OrsColourField& c : kOrsColours)
        if (auto* button = GetDlgItemAs<CColourButton>(c.id)) {
            button->SetColour(m_settings.*c.colour);
            button->SetDefaultColour(m_settings.*c.colour);
            button->SetDefaultText(PageUtil::Text(IdsOrDefault, "Default"));
        }
    OrsFillChecks(m_columns, m_titles, m_shown);
    PageUtil::Fill(GetDlgItemAs<CComboBox>(IdcOrsTotalsPlace),
                   {PageUtil::Text(IdsOrTop, "Top of page"), PageUtil::Text(IdsOrBottom, "Bottom of page")});
    QStringList schemes;
    int scheme = 1; // Dark
    for (size_t i = 0; i < std::size(kOrsSchemes); ++i) {
        schemes << PageUtil::Text(kOrsSchemes[i].text, kOrsSchemes[i].english);
        if (kOrsSchemes[i].index == m_settings.SkinTheme) scheme = int(i);
    }
    PageUtil::Fill(GetDlgItemAs<CComboBox>(IdcOrsScheme), schemes);
    if (auto* combo = GetDlgItemAs<CComboBox>(IdcOrsScheme)) combo->SetCurSel(scheme);
    if (auto* combo = GetDlgItemAs<CComboBox>(IdcOrsTotalsPlace)) combo->SetCurSel(m_settings.TotalRowPos);
    CheckDlgButton(IdcOrsGridLines, m_settings.SkinGridLines ? 1 : 0);
    CheckDlgButton(IdcOrsTotalsRow, m_settings.TotalRowPos >= 0 ? 1 : 0);
    CheckDlgButton(IdcOrsRestoreFilter, m_settings.RestoreFilter ? 1 : 0);
    EnableTotals();
    return true;
}

void COrSettingsDlg::EnableTotals()
{
    const bool on = IsDlgButtonChecked(IdcOrsTotalsRow) == 1;
    if (CWnd* w = GetDlgItem(IdcOrsTotalCols)) w->EnableWindow(on);
    if (auto* combo = GetDlgItemAs<CComboBox>(IdcOrsTotalsPlace)) {
        combo->EnableWindow(on);
        if (on && combo->GetCurSel() < 0) combo->SetCurSel(0);
    }
}

void COrSettingsDlg::OnTotalCols()
{
    COrTotalColsDlg dlg(this);
    dlg.m_titles = m_titles;
    dlg.m_chosen = m_settings.totalCols;
    if (m_runTotalCols && m_runTotalCols(dlg)) m_settings.totalCols = dlg.m_chosen;
}

void COrSettingsDlg::OnOK()
{
    for (const OrsColourField& c : kOrsColours)
        if (auto* button = GetDlgItemAs<CColourButton>(c.id)) m_settings.*c.colour = button->GetColour();
    m_settings.SkinTheme = SchemeIndex(Sel(IdcOrsScheme));
    const bool totals = IsDlgButtonChecked(IdcOrsTotalsRow) == 1;
    if (totals && Sel(IdcOrsTotalsPlace) < 0) {
        ShowMessageBox(this, PageUtil::Text(IdsOrNeedPlace, "Please select a position for the 'Totals' row."),
                       PageUtil::Text(IdsOrSettingsCaption, "Options Risk Settings"), MB_OK | MB_ICONWARNING);
        if (CWnd* w = GetDlgItem(IdcOrsTotalsPlace)) w->SetFocus();
        return;
    }
    m_settings.TotalRowPos = totals ? Sel(IdcOrsTotalsPlace) : -1;
    m_settings.SkinGridLines = IsDlgButtonChecked(IdcOrsGridLines) == 1;
    m_settings.RestoreFilter = IsDlgButtonChecked(IdcOrsRestoreFilter) == 1;
    for (size_t c = 0; c < m_shown.size(); ++c)
        m_shown[c] = m_columns.GetCheck(int(c)) == 1;
    CDialog::OnOK();
}
