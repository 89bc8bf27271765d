/*
 * Runs the settings dialog of the options risk window and the smaller dialog that picks the totals
 * row's columns. The caller fills the members before the dialog opens, OnInitDialog shows them in
 * the controls, and OnOK takes the controls' state back. The font and the totals columns work
 * differently: their buttons change the members at once, while the dialog is still open. Check
 * lists are matched to columns by position, so an item's index is its column number.
 */
#include "windows/positions/OptionsRiskSettingsDlg.h"

#include "app/frames/ModalDialog.h"
#include "platformgui/Button.h"
#include "platformgui/ColourButton.h"
#include "platformgui/ComboBox.h"
#include "platformgui/MessageBox.h"
#include "windows/positions/OptionsRiskIds.h"
#include "windows/positions/PosColourSchemes.h"
#include "windows/positions/PsGeneralIds.h"
#include "app/shell/DrawingResources.h"
#include "controls/SwGeneralPg.h"

#include "controls/FontChoice.h"
#include "platform/ResourceIds.h"

using namespace OptionsRiskIds;

namespace {

// Joins a colour button to the setting it edits and to its place in a colour scheme. Building,
// filling, applying a scheme and reading back all loop over the table below, so a new colour needs
// one row there and its button in the dialog.
struct OrsColourField {
    int id;
    COLORREF COrSettings::* colour;
    int preset; // its place in a preset
};
// Negative and short share one scheme colour, so a scheme sets both alike, though the trader can
// still change each button alone.
const OrsColourField kOrsColours[] = {
    {IdcOrsBack1, &COrSettings::SkinFirstColor, PosSchemes::Back1},
    {IdcOrsBack2, &COrSettings::SkinSecondColor, PosSchemes::Back2},
    {IdcOrsGrid, &COrSettings::SkinGridColor, PosSchemes::Grid},
    {IdcOrsText, &COrSettings::SkinTextColor, PosSchemes::Text},
    {IdcOrsPositive, &COrSettings::SkinPosColor, PosSchemes::Positive},
    {IdcOrsNegative, &COrSettings::SkinNegColor, PosSchemes::NegativeShort},
    {IdcOrsShort, &COrSettings::SkinShortColor, PosSchemes::NegativeShort},
    {IdcOrsLong, &COrSettings::SkinLongColor, PosSchemes::Long},
    {IdcOrsTotal, &COrSettings::SkinTotalColor, PosSchemes::Total},
};

// Items go in by column number and are read back by the same index, so the list must keep the
// order of insertion.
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

// The choice is stored on OK only, so m_chosen keeps the caller's values after a cancel.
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
    // This runner and the font chooser below are replaceable members: a caller can put in its own
    // function to answer without opening a dialog. Their users test for an empty one and then
    // change nothing.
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
    MapCommand(PsGeneralIds::IdcOrsFont, [this] { OnFont(); });
    m_chooseFont = [this](QFont& font) { return FontChoice::Choose(this, font); };
    MapNotify(IdcOrsScheme, CBN_SELCHANGE, [this] { ApplyColourScheme(SchemeIndex(Sel(IdcOrsScheme))); });
    // A colour chosen in any button makes the scheme the trader's own.
    MapMessage(CPN_SELENDOK, [this](WPARAM, LPARAM) -> LRESULT {
        if (auto* combo = GetDlgItemAs<CComboBox>(IdcOrsScheme)) combo->SetCurSel(PosSchemes::PlaceOfIndex(PosSchemes::Custom));
        return 0;
    });
}

// Gives -1 both when the combo is absent and when nothing is selected in it.
int COrSettingsDlg::Sel(int id) const
{
    const auto* combo = GetDlgItemAs<CComboBox>(id);
    return combo ? combo->GetCurSel() : -1;
}

// A scheme's place in the combo and its stored index are different numbers. SkinTheme holds the
// index, so each way between the two must go through PosSchemes.
int COrSettingsDlg::SchemeIndex(int comboIndex)
{
    return PosSchemes::IndexOfPlace(comboIndex);
}

// Changes the buttons only. The settings take the new colours in OnOK, which reads them from the
// buttons.
void COrSettingsDlg::ApplyColourScheme(int scheme)
{
    PosSchemes::ShowOnButtons(*this, scheme, kOrsColours);
}

bool COrSettingsDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    for (const OrsColourField& c : kOrsColours)
        if (auto* button = GetDlgItemAs<CColourButton>(c.id)) {
            button->SetColour(m_settings.*c.colour);
            // The default offered by a button is the colour the dialog opened with, not a colour
            // of the scheme.
            button->SetDefaultColour(m_settings.*c.colour);
            button->SetDefaultText(PageUtil::Text(IdsOrDefault, "Default"));
        }
    OrsFillChecks(m_columns, m_titles, m_shown);
    PageUtil::Fill(GetDlgItemAs<CComboBox>(IdcOrsTotalsPlace),
                   {PageUtil::Text(IdsOrTop, "Top of page"), PageUtil::Text(IdsOrBottom, "Bottom of page")});
    PageUtil::Fill(GetDlgItemAs<CComboBox>(IdcOrsScheme), PosSchemes::Names());
    if (auto* combo = GetDlgItemAs<CComboBox>(IdcOrsScheme)) combo->SetCurSel(PosSchemes::PlaceOfIndex(m_settings.SkinTheme));
    // Without a totals row no place is selected, whatever other value TotalRowPos holds.
    if (auto* combo = GetDlgItemAs<CComboBox>(IdcOrsTotalsPlace)) combo->SetCurSel(m_settings.TotalRowShown() ? m_settings.TotalRowPos : -1);
    CheckDlgButton(IdcOrsGridLines, m_settings.SkinGridLines ? 1 : 0);
    SetDlgItemText(PsGeneralIds::IdcOrsFontText, CSwGeneralPg::FontText(m_font));
    CheckDlgButton(IdcOrsTotalsRow, m_settings.TotalRowShown() ? 1 : 0);
    CheckDlgButton(IdcOrsRestoreFilter, m_settings.RestoreFilter ? 1 : 0);
    // Must come after the totals box is set and the place combo is filled, because it reads the
    // one and may select in the other.
    EnableTotals();
    return true;
}

void COrSettingsDlg::EnableTotals()
{
    const bool on = IsDlgButtonChecked(IdcOrsTotalsRow) == 1;
    if (CWnd* w = GetDlgItem(IdcOrsTotalCols)) w->EnableWindow(on);
    if (auto* combo = GetDlgItemAs<CComboBox>(IdcOrsTotalsPlace)) {
        combo->EnableWindow(on);
        // Ticking the box with no place chosen selects the first, the top. A window with
        // TotalRowPos -1 therefore opens with an empty, disabled combo and gets place 0 once the
        // box is ticked. Unticking leaves the selection, so ticking again brings the same place
        // back.
        if (on && combo->GetCurSel() < 0) combo->SetCurSel(0);
    }
}

void COrSettingsDlg::OnFont()
{
    // The chooser works on a copy, so a cancel leaves m_font as it was.
    QFont font = m_font;
    if (!m_chooseFont || !m_chooseFont(font)) return;
    m_font = font;
    // Tells OnOK that the trader picked a font. Without it the font shown on opening would be
    // stored as the window's own.
    m_fontChosen = true;
    SetDlgItemText(PsGeneralIds::IdcOrsFontText, CSwGeneralPg::FontText(m_font));
}

void COrSettingsDlg::OnTotalCols()
{
    COrTotalColsDlg dlg(this);
    dlg.m_titles = m_titles;
    dlg.m_chosen = m_settings.totalCols;
    // OnOK does not touch totalCols again, so the accepted choice already stands in m_settings
    // here.
    if (m_runTotalCols && m_runTotalCols(dlg)) m_settings.totalCols = dlg.m_chosen;
}

void COrSettingsDlg::OnOK()
{
    for (const OrsColourField& c : kOrsColours)
        if (auto* button = GetDlgItemAs<CColourButton>(c.id)) m_settings.*c.colour = button->GetColour();
    m_settings.SkinTheme = SchemeIndex(Sel(IdcOrsScheme));
    const bool totals = IsDlgButtonChecked(IdcOrsTotalsRow) == 1;
    // A totals row needs a place, since -1 means no row. The dialog stays open with the focus on
    // the combo. By then the colours and the scheme are already in m_settings, so the caller
    // should use the members only after the dialog ends with OK.
    if (totals && Sel(IdcOrsTotalsPlace) < 0) {
        ShowMessageBox(this, PageUtil::Text(IdsOrNeedPlace, "Please select a position for the 'Totals' row."),
                       PageUtil::Text(IdsOrSettingsCaption, "Options Risk Settings"), MB_OK | MB_ICONWARNING);
        if (CWnd* w = GetDlgItem(IdcOrsTotalsPlace)) w->SetFocus();
        return;
    }
    // The combo's places 0 and 1 are the stored values for top and bottom, so its entries must
    // keep that order.
    m_settings.TotalRowPos = totals ? Sel(IdcOrsTotalsPlace) : -1;
    m_settings.SkinGridLines = IsDlgButtonChecked(IdcOrsGridLines) == 1;
    m_settings.RestoreFilter = IsDlgButtonChecked(IdcOrsRestoreFilter) == 1;
    // If no font was picked, hasFont and font stay as the caller gave them, and a window that
    // follows the program's font goes on doing so.
    if (m_fontChosen) {
        m_settings.hasFont = true;
        m_settings.font = LogFontFromFont(m_font);
    }
    // Only the visibility flags are gathered here, by column number. Turning them into widths is
    // left to the caller.
    for (size_t c = 0; c < m_shown.size(); ++c)
        m_shown[c] = m_columns.GetCheck(int(c)) == 1;
    CDialog::OnOK();
}
