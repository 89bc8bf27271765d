/*
 * Shows the trade summary's settings in a dialog and reads the edited values back into its public
 * members. The caller fills those members after construction and before the dialog is initialised,
 * because OnInitDialog copies them into the controls. Edits stay in the controls until OnOK
 * collects them, except the font, which is kept in m_font as soon as it is chosen or reset.
 */
#include "windows/baskets/TradeSumSettingsDlg.h"

#include "controls/FontChoice.h"
#include "platform/Resources.h"
#include "windows/baskets/TradeSumIds.h"

using namespace TradeSumIds;

namespace {
// Fill falls back to index 2, the "4", so a change to this list must keep that index in step.
const char* const kDecimals[] = {"2", "3", "4", "6", "8"};
// The colour buttons in CTradeSumFrame::Colour's order.
const UINT kColourIds[CTradeSumFrame::ColourCount] = {
    IdcTsumsBack1Colour, IdcTsumsBack2Colour, IdcTsumsTotalBackColour, IdcTsumsBuyColour,
    IdcTsumsSellColour,  IdcTsumsShortColour, IdcTsumsTotalTextColour, IdcTsumsGridColour};
} // namespace

bool (*CTradeSumSettingsDlg::s_fontDialog)(const QFont& initial, QFont& chosen) = nullptr;

// A font set in pixels has no point size, so it is converted at 96 pixels per inch, with 48 added
// to round to the nearest: 13 pixels give (936 + 48) / 96 = 10 points.
QString CTradeSumSettingsDlg::FontText(const QFont& font)
{
    const int points = font.pointSize() > 0 ? font.pointSize() : (font.pixelSize() * 72 + 48) / 96;
    QString text = LoadResString(IdsTsumFontText);
    text.replace(QStringLiteral("%s"), font.family()).replace(QStringLiteral("%d"), QString::number(points));
    if (font.weight() >= QFont::Bold) text += LoadResString(IdsTsumFontBold);
    if (font.italic()) text += LoadResString(IdsTsumFontItalic);
    return text;
}

CTradeSumSettingsDlg::CTradeSumSettingsDlg(CWnd* parent) : CDialog(IddTsumSettings, parent)
{
    m_orderColumns.SubclassDlgItem(IdcTsumsOrderColumns, this);
    m_totalColumns.SubclassDlgItem(IdcTsumsTotalColumns, this);
    m_avgDecimals.SubclassDlgItem(IdcTsumsAvgDecimals, this);
    for (int c = 0; c < CTradeSumFrame::ColourCount; ++c)
        m_colourButtons[size_t(c)].SubclassDlgItem(kColourIds[c], this);
    MapCommand(IdcTsumsFont, [this] { ChooseFont(); });
    // The symbol stays in the orders pane and the side in the totals pane.
    MapCommand(IdcTsumsOrderSelectAll, [this] { CheckAll(m_orderColumns, true, CTradeSumRows::ColSym); });
    MapCommand(IdcTsumsOrderClearAll, [this] { CheckAll(m_orderColumns, false, CTradeSumRows::ColSym); });
    MapCommand(IdcTsumsTotalSelectAll, [this] { CheckAll(m_totalColumns, true, 0); });
    MapCommand(IdcTsumsTotalClearAll, [this] { CheckAll(m_totalColumns, false, 0); });
    MapCommand(IdcTsumsRestoreDefaults, [this] { RestoreDefaults(); });
}

bool CTradeSumSettingsDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    for (size_t c = 0; c < m_orderHeadings.size(); ++c) {
        m_orderColumns.AddString(m_orderHeadings[c]);
        // An item's index is its column number, here and in OnOK, so the headings must be added in
        // column order. The symbol is checked even if the caller passed it as hidden.
        m_orderColumns.SetCheck(int(c), m_orderShown[c] || int(c) == CTradeSumRows::ColSym ? 1 : 0);
    }
    // The symbol always stays.
    m_orderColumns.Enable(CTradeSumRows::ColSym, false);
    for (size_t c = 0; c < m_totalHeadings.size(); ++c) {
        m_totalColumns.AddString(m_totalHeadings[c]);
        m_totalColumns.SetCheck(int(c), m_totalShown[c] ? 1 : 0);
    }
    for (const char* d : kDecimals)
        m_avgDecimals.AddString(QString::fromLatin1(d));
    const auto defaults = CTradeSumFrame::DefaultSettings().colours;
    for (int c = 0; c < CTradeSumFrame::ColourCount; ++c) {
        m_colourButtons[size_t(c)].SetDefaultColour(defaults[size_t(c)]);
        m_colourButtons[size_t(c)].SetDefaultText(LoadResString(IdsTsumDefaultColour));
    }
    // Comes after the decimals are added, since Fill selects one of them.
    Fill(m_settings);
    SetDlgItemText(IdcTsumsFontText, FontText(m_font));
    return true;
}

// When no font is chosen, m_font and its text stay as they were.
void CTradeSumSettingsDlg::ChooseFont()
{
    QFont chosen;
    if (!FontChoice::Run(this, m_font, chosen, s_fontDialog)) return;
    m_font = chosen;
    SetDlgItemText(IdcTsumsFontText, FontText(m_font));
}

// Writes to the controls alone and leaves m_settings as it is, which lets RestoreDefaults show
// other values before OK.
void CTradeSumSettingsDlg::Fill(const CTradeSumFrame::CSettings& s)
{
    CheckDlgButton(IdcTsumsGridLines, s.gridLines ? 1 : 0);
    CheckDlgButton(IdcTsumsTotalDecimals, s.totalDecimals ? 1 : 0);
    CheckDlgButton(IdcTsumsSameExpFile, s.sameExpFile ? 1 : 0);
    CheckDlgButton(IdcTsumsRestoreFilter, s.restoreFilter ? 1 : 0);
    // A value that is not in the list, such as 5, selects "4" instead.
    if (m_avgDecimals.SelectString(-1, QString::number(s.avgDecimals)) < 0) m_avgDecimals.SetCurSel(2);
    for (int c = 0; c < CTradeSumFrame::ColourCount; ++c)
        m_colourButtons[size_t(c)].SetColour(s.colours[size_t(c)]);
}

// Changes the controls and m_font; m_settings keeps its opening values until OnOK, which is why
// the filter option can be read from it here.
void CTradeSumSettingsDlg::RestoreDefaults()
{
    CTradeSumFrame::CSettings defaults = CTradeSumFrame::DefaultSettings();
    defaults.gridLines = false;
    defaults.sameExpFile = false;
    // The filter option goes back to what it was when the dialog opened.
    defaults.restoreFilter = m_settings.restoreFilter;
    Fill(defaults);
    m_font = m_defaultFont;
    SetDlgItemText(IdcTsumsFontText, FontText(m_font));
    CheckAll(m_orderColumns, true, CTradeSumRows::ColSym);
    CheckAll(m_totalColumns, true, 0);
}

// With item 0 kept, clearing a list of three leaves the checks at 1, 0, 0.
void CTradeSumSettingsDlg::CheckAll(CCheckListBox& list, bool check, int kept)
{
    for (int i = 0; i < list.GetCount(); ++i)
        list.SetCheck(i, check || i == kept ? 1 : 0);
}

// Everything is read from the controls before the base class ends the dialog.
void CTradeSumSettingsDlg::OnOK()
{
    for (size_t c = 0; c < m_orderShown.size(); ++c)
        m_orderShown[c] = m_orderColumns.GetCheck(int(c)) == 1 || int(c) == CTradeSumRows::ColSym;
    for (size_t c = 0; c < m_totalShown.size(); ++c)
        m_totalShown[c] = m_totalColumns.GetCheck(int(c)) == 1;
    m_settings.gridLines = IsDlgButtonChecked(IdcTsumsGridLines) != 0;
    m_settings.totalDecimals = IsDlgButtonChecked(IdcTsumsTotalDecimals) != 0;
    m_settings.sameExpFile = IsDlgButtonChecked(IdcTsumsSameExpFile) != 0;
    m_settings.restoreFilter = IsDlgButtonChecked(IdcTsumsRestoreFilter) != 0;
    const auto defaults = CTradeSumFrame::DefaultSettings().colours;
    for (int c = 0; c < CTradeSumFrame::ColourCount; ++c) {
        const COLORREF colour = m_colourButtons[size_t(c)].GetColour();
        // A button left on its automatic colour gives the default for its place, so the settings
        // receive a real colour and not the marker.
        m_settings.colours[size_t(c)] = colour == CLR_AUTOMATIC ? defaults[size_t(c)] : colour;
    }
    bool ok = false;
    const int decimals = m_avgDecimals.GetWindowText().toInt(&ok);
    // Text that is not a whole number gives 4, the same fallback as in Fill.
    m_settings.avgDecimals = ok ? decimals : 4;
    CDialog::OnOK();
}
