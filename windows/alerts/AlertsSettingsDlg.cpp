/*
 * Lets the trader edit a copy of the window's look and hands it back in m_values. The caller fills
 * m_values first, OnInitDialog moves it into the controls, and OnOK reads the controls back.
 * Between the two, scheme, default and colour handlers change only the controls, and the font
 * waits in m_editedFont, so a cancelled dialog leaves m_values as it was filled. The colour
 * buttons are driven by one table, whose order the scheme and default code depends on.
 */
#include "windows/alerts/AlertsSettingsDlg.h"

#include "platform/Resources.h"
#include "platformgui/ColourButton.h"
#include "platformgui/ComboBox.h"
#include "windows/alerts/PriceAlertForm.h"
#include "windows/alerts/PriceAlertsIds.h"

using namespace PriceAlertsIds;

FontChoice::Hook CAlertsSettingsDlg::s_fontDialog;

namespace {

// Pairs a colour button with the CValues member it edits, so one loop can load or store all the
// colours.
struct CPaColourField {
    UINT id;
    COLORREF CAlertsSettingsDlg::CValues::*colour;
};
// The order matters: ApplyScheme writes entries 0 to 3 as odd, even, text and grid, and
// RestoreDefaults writes entries 4 and 5 as the log's background and text.
const CPaColourField kPaColours[] = {
    {IdcPaSetOdd, &CAlertsSettingsDlg::CValues::odd},         {IdcPaSetEven, &CAlertsSettingsDlg::CValues::even},
    {IdcPaSetText, &CAlertsSettingsDlg::CValues::text},       {IdcPaSetGrid, &CAlertsSettingsDlg::CValues::grid},
    {IdcPaSetLogBack, &CAlertsSettingsDlg::CValues::logBack}, {IdcPaSetLogText, &CAlertsSettingsDlg::CValues::logText},
};

// The combo box is filled in AlertSchemes() order, so a scheme number has to be turned into its
// position there; a number not in the list selects position 1.
int SchemeIndex(int number)
{
    const auto& schemes = AlertSchemes();
    for (size_t i = 0; i < schemes.size(); ++i)
        if (schemes[i].number == number) return int(i);
    return 1; // Dark
}

} // namespace

CAlertsSettingsDlg::CAlertsSettingsDlg(CWnd* parent) : CDialog(IddPaSettings, parent)
{
    m_ruleColumns.SubclassDlgItem(int(IdcPaSetRuleColumns), this);
    m_logColumns.SubclassDlgItem(int(IdcPaSetLogColumns), this);
    for (const CPaColourField& c : kPaColours)
        m_placed.Place<CColourButton>(this, int(c.id));
    MapNotify(IdcPaSetScheme, CBN_SELCHANGE, [this] {
        const auto* box = GetDlgItemAs<CComboBox>(int(IdcPaSetScheme));
        const int at = box ? box->GetCurSel() : -1;
        // GetCurSel gives -1 when nothing is selected, so the index is checked at both ends before
        // it is used.
        if (at >= 0 && at < int(AlertSchemes().size())) ApplyScheme(AlertSchemes()[size_t(at)].number);
    });
    // A colour chosen by hand makes the scheme "Custom".
    MapMessage(CPN_SELENDOK, [this](WPARAM, LPARAM) -> LRESULT {
        if (auto* box = GetDlgItemAs<CComboBox>(int(IdcPaSetScheme))) box->SetCurSel(SchemeIndex(AlertSchemeCustom));
        return 0;
    });
    MapCommand(IdcPaSetDefaults, [this] { RestoreDefaults(); });
    MapCommand(IdcPaSetFont, [this] { OnFont(); });
}

bool CAlertsSettingsDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    for (const auto& s : AlertSchemes())
        if (auto* box = GetDlgItemAs<CComboBox>(int(IdcPaSetScheme))) box->AddString(LoadResString(s.name));
    for (const QString& t : m_values.ruleTitles)
        m_ruleColumns.AddString(t);
    for (const QString& t : m_values.logTitles)
        m_logColumns.AddString(t);
    for (const CPaColourField& c : kPaColours)
        if (auto* button = GetDlgItemAs<CColourButton>(int(c.id))) {
            // The button's default is the colour the dialog opened with, until a scheme or Restore
            // Defaults replaces it.
            button->SetDefaultColour(m_values.*c.colour);
            button->SetDefaultText(LoadResString(IdsPaDefaultColour));
        }
    // Font changes go to this copy and reach m_values only in OnOK.
    m_editedFont = m_values.font;
    ToControls();
    ShowFontText();
    return true;
}

void CAlertsSettingsDlg::ShowFontText()
{
    SetDlgItemText(int(IdcPaSetFontText),
                   FontChoice::Description(m_editedFont, LoadResString(IdsPaFontText), LoadResString(IdsPaFontBold),
                                           LoadResString(IdsPaFontItalic)));
}

void CAlertsSettingsDlg::OnFont()
{
    if (!FontChoice::Choose(this, m_editedFont, s_fontDialog)) return;
    ShowFontText();
}

void CAlertsSettingsDlg::ToControls()
{
    if (auto* box = GetDlgItemAs<CComboBox>(int(IdcPaSetScheme))) box->SetCurSel(SchemeIndex(m_values.scheme));
    for (const CPaColourField& c : kPaColours)
        if (auto* button = GetDlgItemAs<CColourButton>(int(c.id))) button->SetColour(m_values.*c.colour);
    CheckDlgButton(int(IdcPaSetGridLines), m_values.gridLines);
    CheckDlgButton(int(IdcPaSetNewAtBottom), m_values.newAtBottom);
    for (int i = 0; i < 5; ++i)
        m_ruleColumns.SetCheck(i, m_values.ruleColumns[size_t(i)] > 0);
    for (int i = 0; i < 4; ++i)
        m_logColumns.SetCheck(i, m_values.logColumns[size_t(i)] > 0);
}

void CAlertsSettingsDlg::ApplyScheme(int number)
{
    // The custom scheme stands for whatever the buttons hold now, so choosing it must not
    // overwrite them.
    if (number == AlertSchemeCustom) return;
    const CAlertScheme& s = AlertSchemeOf(number);
    const COLORREF four[] = {s.odd, s.even, s.text, s.grid};
    for (int i = 0; i < 4; ++i)
        if (auto* button = GetDlgItemAs<CColourButton>(int(kPaColours[i].id))) {
            button->SetColour(four[i]);
            // The default moves with the scheme, so a button's default choice gives the chosen
            // scheme's colour and not the one the dialog opened with.
            button->SetDefaultColour(four[i]);
        }
}

// Resets the controls and the edited font but not m_values, so the defaults still need OK to take
// effect. The Dark scheme sets the four rule list colours; the log's two lie outside the schemes
// and are set here.
void CAlertsSettingsDlg::RestoreDefaults()
{
    m_editedFont = m_values.defaultFont;
    ShowFontText();
    if (auto* box = GetDlgItemAs<CComboBox>(int(IdcPaSetScheme))) box->SetCurSel(SchemeIndex(AlertSchemeDark));
    ApplyScheme(AlertSchemeDark);
    const COLORREF log[] = {RGB(24, 24, 24), RGB(230, 230, 230)};
    for (int i = 0; i < 2; ++i)
        if (auto* button = GetDlgItemAs<CColourButton>(int(kPaColours[4 + i].id))) {
            button->SetColour(log[i]);
            button->SetDefaultColour(log[i]);
        }
    CheckDlgButton(int(IdcPaSetGridLines), 1);
    CheckDlgButton(int(IdcPaSetNewAtBottom), 0);
    for (int i = 0; i < 5; ++i)
        m_ruleColumns.SetCheck(i, 1);
    for (int i = 0; i < 4; ++i)
        m_logColumns.SetCheck(i, 1);
}

// Reads the controls into m_values before the base class ends the dialog. A colour whose button is
// not found keeps its earlier value.
void CAlertsSettingsDlg::OnOK()
{
    for (const CPaColourField& c : kPaColours)
        if (auto* button = GetDlgItemAs<CColourButton>(int(c.id))) m_values.*c.colour = button->GetColour();
    const auto* box = GetDlgItemAs<CComboBox>(int(IdcPaSetScheme));
    const int at = box ? box->GetCurSel() : -1;
    // With no valid selection the scheme is stored as Dark, while the colours stay as read from
    // the buttons.
    m_values.scheme = at >= 0 && at < int(AlertSchemes().size()) ? AlertSchemes()[size_t(at)].number : AlertSchemeDark;
    m_values.gridLines = IsDlgButtonChecked(int(IdcPaSetGridLines));
    m_values.newAtBottom = IsDlgButtonChecked(int(IdcPaSetNewAtBottom));
    for (int i = 0; i < 5; ++i)
        m_values.ruleColumns[size_t(i)] = m_ruleColumns.GetCheck(i) > 0 ? 1 : 0;
    for (int i = 0; i < 4; ++i)
        m_values.logColumns[size_t(i)] = m_logColumns.GetCheck(i) > 0 ? 1 : 0;
    m_values.font = m_editedFont;
    CDialog::OnOK();
}
