/*
 * Lets the user change the colours, font and visible columns of the book of brokers on copies held
 * in the dialog. The caller fills the public members before showing it, OnInitDialog carries them
 * into the controls, and OnOK reads colours and columns back. The font is kept in the members as
 * soon as it is chosen, so the caller must take the members over after OK alone.
 */
#include "windows/alerts/BobSettingsDlg.h"

#include "controls/FontChoice.h"
#include "platform/Resources.h"
#include "platformgui/CheckListBox.h"
#include "platformgui/ColourButton.h"
#include "windows/alerts/BobIds.h"

using namespace BobIds;

std::function<bool(const QFont&, QFont&)> CBOBSettingsDlg::s_fontDialog;

namespace {

constexpr COLORREF kBobBackDefault = RGB(24, 24, 24), kBobTextDefault = RGB(230, 230, 230);
constexpr int kBobShownAgainWidth = 70;

// The settings' name of a column: "Broker Code" where the grid says "Code".
QString SettingsName(int type)
{
    // The heading texts are numbered in column type order, so the type is the offset from the
    // first one.
    return type == CBobRows::ColBrokerCode ? LoadResString(IdsBobsColBrokerCode)
                                           : LoadResString(IdsBobColSymbol + UINT(type));
}

} // namespace

CBOBSettingsDlg::CBOBSettingsDlg(CWnd* parent) : CDialog(IddBobSettings, parent)
{
    m_placed.Place<CCheckListBox>(this, IdcBobsColumns);
    m_placed.Place<CColourButton>(this, int(IdcBobsBack));
    m_placed.Place<CColourButton>(this, int(IdcBobsText));
    MapCommand(IdcBobsFont, [this] { OnFont(); });
    MapCommand(IdcBobsDefaults, [this] { OnRestoreDefaults(); });
    // Until the caller assigns its own columns, all are present in type order and visible at the
    // width of 70.
    for (int i = 0; i < CBobRows::ColumnCount; ++i)
        m_columns[size_t(i)] = CJuxColumn(i, kBobShownAgainWidth);
}

QString CBOBSettingsDlg::FontText(const QFont& font)
{
    return FontChoice::Description(font, LoadResString(IdsBobsFontText), LoadResString(IdsBobsBold),
                                   LoadResString(IdsBobsItalic));
}

void CBOBSettingsDlg::ShowFontText()
{
    // Without a font of its own the window shows no description here, unlike after Restore
    // Defaults.
    SetDlgItemText(int(IdcBobsFontText), m_hasFont ? FontText(m_font) : QString());
}

bool CBOBSettingsDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    for (const auto& [id, colour, fallback] :
         {std::tuple{IdcBobsBack, m_back, kBobBackDefault}, std::tuple{IdcBobsText, m_text, kBobTextDefault}})
        if (auto* b = GetDlgItemAs<CColourButton>(int(id))) {
            b->SetDefaultColour(fallback);
            b->SetDefaultText(LoadResString(IdsBobsDefault));
            b->SetColour(colour);
        }
    // Items are added in the order of m_columns, so item i stands for m_columns[i]; OnOK relies on
    // this when it reads the checks.
    if (auto* list = GetDlgItemAs<CCheckListBox>(int(IdcBobsColumns)))
        for (const CJuxColumn& c : m_columns) {
            const int item = list->AddString(SettingsName(c.m_nId));
            // Symbol, Broker Name and Broker Code are always kept: checked, and not to be changed.
            const bool kept = c.m_nId <= CBobRows::ColBrokerCode;
            list->SetCheck(item, c.m_nWidth > 0 || kept ? 1 : 0);
            if (kept) list->Enable(item, false);
        }
    ShowFontText();
    return true;
}

void CBOBSettingsDlg::OnFont()
{
    // If no font is chosen, m_hasFont keeps its value and a window on the program's font stays on
    // it.
    if (!FontChoice::Choose(this, m_font, s_fontDialog)) return;
    m_hasFont = true;
    ShowFontText();
}

// Resets the controls and the font members. Colours and checks reach the members in OnOK; the
// order of the columns and the widths of visible ones are not reset.
void CBOBSettingsDlg::OnRestoreDefaults()
{
    // The program's font: the window keeps none of its own, and the description names it.
    m_font = m_defaultFont;
    m_hasFont = false;
    SetDlgItemText(int(IdcBobsFontText), FontText(m_defaultFont));
    if (auto* b = GetDlgItemAs<CColourButton>(int(IdcBobsBack))) b->SetColour(kBobBackDefault);
    if (auto* b = GetDlgItemAs<CColourButton>(int(IdcBobsText))) b->SetColour(kBobTextDefault);
    if (auto* list = GetDlgItemAs<CCheckListBox>(int(IdcBobsColumns)))
        for (int i = 0; i < list->GetCount(); ++i)
            list->SetCheck(i, 1);
}

void CBOBSettingsDlg::OnOK()
{
    if (auto* b = GetDlgItemAs<CColourButton>(int(IdcBobsBack))) m_back = b->GetColour();
    if (auto* b = GetDlgItemAs<CColourButton>(int(IdcBobsText))) m_text = b->GetColour();
    if (auto* list = GetDlgItemAs<CCheckListBox>(int(IdcBobsColumns)))
        for (int i = 0; i < CBobRows::ColumnCount && i < list->GetCount(); ++i) {
            CJuxColumn& c = m_columns[size_t(i)];
            // the three columns a mode hides stay in the grid whatever the box says
            const bool kept = list->GetCheck(i) == 1 || c.m_nId <= CBobRows::ColBrokerCode;
            // A checked column of width 110 keeps 110, a checked one that was hidden (0) gets 70,
            // and an unchecked one becomes 0, which means hidden.
            c.m_nWidth = !kept ? 0 : (c.m_nWidth > 0 ? c.m_nWidth : kBobShownAgainWidth);
        }
    // The base call comes last, after the members hold the choices, because it ends the dialog.
    CDialog::OnOK();
}
