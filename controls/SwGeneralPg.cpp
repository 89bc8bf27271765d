/*
 * Lets the user edit the look of a stock watch, with the controls holding the working state
 * between OnInitDialog, which fills them from the public fields, and OnKillActive, which reads
 * them back. The font is the exception: OnFont and OnDefaults write m_font directly. One table
 * ties a theme's name in the combo to its stored number and its six colours. Picking a theme
 * recolours the buttons, while picking a different colour on a button turns the theme to Custom;
 * m_shown holds the colours that this comparison needs.
 */
#include "controls/SwGeneralPg.h"

#include <algorithm>

#include "controls/FontChoice.h"

#include "controls/SwSettingsIds.h"
#include "platform/Resources.h"
#include "platformgui/Button.h"
#include "platformgui/CmdTarget.h"
#include "platformgui/ColourButton.h"
#include "platformgui/ComboBox.h"

using namespace SwSettingsIds;

namespace {

// The number is what m_nTheme stores and is independent of the row's place: the third row, Snow,
// has number 7. Row 1 must stay Dark, because ThemeColours and ThemeName fall back to
// kSwThemes[1]. The empty colours of Custom are not handed out, since ThemeColours returns before
// reading them.
struct SwTheme {
    UINT text;
    const char* english;
    int number;
    // background 1, background 2, grid, text, positive, negative
    std::array<COLORREF, CSwGeneralPg::ColourCount> colours;
};

// In the order of the theme list.
const SwTheme kSwThemes[] = {
    {IdsSwThemeNone, "None", 0,
     {RGB(0, 0, 0), RGB(0, 0, 0), RGB(80, 80, 80), RGB(255, 255, 255), RGB(0, 255, 0), RGB(255, 96, 96)}},
    {IdsSwThemeDark, "Dark", 100,
     {RGB(24, 24, 24), RGB(12, 12, 12), RGB(45, 45, 45), RGB(230, 230, 230), RGB(64, 255, 64), RGB(255, 72, 72)}},
    {IdsSwThemeSnow, "Snow", 7,
     {RGB(255, 255, 255), RGB(224, 224, 224), RGB(192, 192, 192), RGB(0, 0, 0), RGB(0, 128, 0), RGB(192, 0, 0)}},
    {IdsSwThemeNight, "Night", 9,
     {RGB(0, 0, 64), RGB(0, 0, 0), RGB(80, 80, 80), RGB(255, 255, 255), RGB(0, 255, 0), RGB(255, 96, 96)}},
    {IdsSwThemeStorm, "Storm", 1,
     {RGB(58, 110, 165), RGB(35, 66, 101), RGB(0, 0, 0), RGB(255, 255, 255), RGB(0, 255, 0), RGB(255, 192, 192)}},
    {IdsSwThemeIce, "Ice", 2,
     {RGB(0, 0, 204), RGB(0, 0, 148), RGB(0, 0, 0), RGB(255, 255, 255), RGB(0, 255, 0), RGB(255, 192, 192)}},
    {IdsSwThemeForest, "Forest", 6,
     {RGB(0, 64, 0), RGB(0, 0, 0), RGB(80, 80, 80), RGB(255, 255, 255), RGB(0, 255, 0), RGB(255, 192, 192)}},
    {IdsSwThemeMoney, "Money", 5,
     {RGB(58, 112, 58), RGB(33, 63, 33), RGB(0, 0, 0), RGB(255, 255, 255), RGB(0, 255, 0), RGB(255, 192, 192)}},
    {IdsSwThemeLava, "Lava", 8,
     {RGB(64, 0, 0), RGB(0, 0, 0), RGB(80, 80, 80), RGB(255, 255, 255), RGB(0, 255, 0), RGB(255, 96, 96)}},
    {IdsSwThemeDesert, "Desert", 4,
     {RGB(150, 130, 92), RGB(101, 87, 63), RGB(0, 0, 0), RGB(255, 255, 255), RGB(0, 255, 0), RGB(255, 192, 192)}},
    {IdsSwThemeGrape, "Grape", 3,
     {RGB(88, 128, 120), RGB(131, 75, 131), RGB(0, 0, 0), RGB(255, 255, 255), RGB(0, 255, 0), RGB(255, 192, 192)}},
    {IdsSwThemeCustom, "Custom", CSwGeneralPg::ThemeCustom, {}},
};

// Entry i is the button for colour i of CSwGeneralPg::Colour, so this order must match that enum
// and the colour lists of the themes.
constexpr int kSwColourIds[CSwGeneralPg::ColourCount] = {IdcSwBack1, IdcSwBack2, IdcSwGridColour,
                                                         IdcSwText,  IdcSwPositive, IdcSwNegative};
// Positions in the column list, which are also the indexes of m_columnNames and m_columns.
constexpr int kSwDefaultColumns[] = {0, 1, 2, 4, 5, 6, 7, 8, 9, 14};

// Gives null for a number that no row has: 3 finds Grape, 50 finds nothing. Both callers then use
// Dark.
const SwTheme* SwThemeByNumber(int number)
{
    for (const SwTheme& t : kSwThemes)
        if (t.number == number) return &t;
    return nullptr;
}

} // namespace

CSwGeneralPg::CSwGeneralPg() : CPropertyPage(IddSwGeneralPg)
{
    m_listColumns.SubclassDlgItem(IdcSwColumns, this);
    for (int id : kSwColourIds)
        m_placed.Place<CColourButton>(this, id);
    MapNotify(IdcSwTheme, CBN_SELCHANGE, [this] { OnThemeChosen(); });
    // A colour button tells its choice with its id in lParam.
    MapMessage(CPN_SELENDOK, [this](WPARAM, LPARAM lParam) -> LRESULT {
        OnColourChosen(int(lParam));
        return 0;
    });
    MapCommand(IdcSwFont, [this] { OnFont(); });
    MapCommand(IdcSwDefaults, [this] { OnDefaults(); });
    MapCommand(IdcSwSelectAll, [this] { CheckAllColumns(true); });
    MapCommand(IdcSwClearAll, [this] { CheckAllColumns(false); });
    // The mode combo is usable only while the propagate box is checked; the handler reads the box
    // afresh each time it runs.
    MapUpdateCommandUI(IdcSwPropagateMode, [this](CCmdUI* ui) { ui->Enable(IsDlgButtonChecked(IdcSwPropagate) != 0); });
}

bool CSwGeneralPg::ThemeColours(int theme, Colours& colours)
{
    // Custom must be caught before the lookup, which would find its row and hand out zeros as
    // colours.
    if (theme == ThemeCustom) return false;
    const SwTheme* t = SwThemeByNumber(theme);
    colours = (t ? *t : kSwThemes[1]).colours;
    return true;
}

QString CSwGeneralPg::FontText(const QFont& font)
{
    return FontChoice::PixelFontDescription(font, LoadResString(IdsSwFontText), LoadResString(IdsSwFontBold),
                                            LoadResString(IdsSwFontItalic));
}

QString CSwGeneralPg::ThemeName(int theme) const
{
    // The name comes from the same PageUtil::Text call that fills the combo, so SelectTheme can
    // find it there by exact text.
    const SwTheme* t = SwThemeByNumber(theme);
    if (!t) t = &kSwThemes[1];
    return PageUtil::Text(t->text, t->english);
}

bool CSwGeneralPg::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    QStringList themes;
    for (const SwTheme& t : kSwThemes)
        themes << PageUtil::Text(t.text, t.english);
    // The names have to be in the combo before SelectTheme searches for one further down.
    PageUtil::Fill(GetDlgItemAs<CComboBox>(IdcSwTheme), themes);
    // Each button's "Default" is the colour it had when the page opened.
    for (int i = 0; i < ColourCount; ++i) {
        auto* button = GetDlgItemAs<CColourButton>(kSwColourIds[i]);
        button->SetDefaultColour(m_colours[size_t(i)]);
        button->SetDefaultText(PageUtil::Text(IdsSwDefaultColour, "Default"));
    }
    ShowColours(m_colours);

    // Names beyond ColumnCount are dropped, as m_columns has no entry for them.
    const int names = int(std::min<qsizetype>(m_columnNames.size(), ColumnCount));
    for (int i = 0; i < names; ++i) {
        m_listColumns.AddString(m_columnNames[i]);
        m_listColumns.SetCheck(i, m_columns[size_t(i)] ? 1 : 0);
    }

    auto* decimals = GetDlgItemAs<CComboBox>(IdcSwDecimals);
    PageUtil::Fill(decimals, {QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5"),
                              QStringLiteral("6"), PageUtil::Text(IdsSwUseGlobal, "Use Global")});
    // Positions 0 to 4 are the numbers 2 to 6, and position 5 is the global setting. A stored "4"
    // is found at 2; an empty or unknown text gives -1 and ends at 5.
    const int prec = m_strLocalPrec.isEmpty() ? -1 : decimals->FindStringExact(-1, m_strLocalPrec);
    decimals->SetCurSel(prec >= 0 && prec < 5 ? prec : 5);

    CheckDlgButton(IdcSwGridLines, m_bGridLines);
    CheckDlgButton(IdcSwPropagate, m_bPropagate);
    auto* mode = GetDlgItemAs<CComboBox>(IdcSwPropagateMode);
    PageUtil::Fill(mode, {PageUtil::Text(IdsSwAllSettings, "All settings"),
                          PageUtil::Text(IdsSwChangesOnly, "Changes only")});
    PageUtil::Select(mode, m_nPropagateMode);
    SetDlgItemText(IdcSwFontText, FontText(m_font));
    SelectTheme(m_nTheme);
    PageUtil::UpdateControls(this);
    return true;
}

void CSwGeneralPg::SelectTheme(int theme)
{
    auto* combo = GetDlgItemAs<CComboBox>(IdcSwTheme);
    if (combo) combo->SetCurSel(combo->FindStringExact(-1, ThemeName(theme)));
}

void CSwGeneralPg::ShowColours(const Colours& colours)
{
    for (int i = 0; i < ColourCount; ++i)
        if (auto* button = GetDlgItemAs<CColourButton>(kSwColourIds[i])) button->SetColour(colours[size_t(i)]);
    // Keeping the set here lets OnColourChosen tell a real change from a repeated choice of the
    // same colour.
    m_shown = colours;
}

void CSwGeneralPg::OnThemeChosen()
{
    // The choice is matched by text, not position. For Custom, ThemeColours returns false and the
    // buttons keep their colours.
    const QString name = PageUtil::SelectedText(GetDlgItemAs<CComboBox>(IdcSwTheme));
    for (const SwTheme& t : kSwThemes) {
        if (PageUtil::Text(t.text, t.english) != name) continue;
        Colours colours;
        if (ThemeColours(t.number, colours)) ShowColours(colours);
        return;
    }
}

void CSwGeneralPg::OnColourChosen(int id)
{
    for (int i = 0; i < ColourCount; ++i) {
        if (kSwColourIds[i] != id) continue;
        const COLORREF now = GetDlgItemAs<CColourButton>(id)->GetColour();
        // With Dark shown, picking RGB(64, 255, 64) again for Positive leaves Dark selected; a
        // different colour moves the combo to Custom.
        if (now != m_shown[size_t(i)]) {
            m_shown[size_t(i)] = now;
            SelectTheme(ThemeCustom);
        }
    }
}

void CSwGeneralPg::CheckAllColumns(bool check)
{
    for (int i = 0; i < m_listColumns.GetCount(); ++i)
        m_listColumns.SetCheck(i, check ? 1 : 0);
}

void CSwGeneralPg::OnFont()
{
    if (!FontChoice::Choose(this, m_font)) return;
    SetDlgItemText(IdcSwFontText, FontText(m_font));
}

// Apart from m_font, only controls change here, and the fields follow in OnKillActive. The
// propagation box and its mode keep their state.
void CSwGeneralPg::OnDefaults()
{
    SelectTheme(ThemeDark);
    Colours colours;
    ThemeColours(ThemeDark, colours);
    ShowColours(colours);
    // Position 5 is the global setting, which OnKillActive stores as an empty string.
    GetDlgItemAs<CComboBox>(IdcSwDecimals)->SetCurSel(5);
    CheckDlgButton(IdcSwGridLines, false);
    m_font = m_globalFont;
    SetDlgItemText(IdcSwFontText, FontText(m_font));
    // Clearing first leaves just the default columns checked. The bound below skips a default such
    // as 14 when the list has fewer than 15 entries.
    CheckAllColumns(false);
    for (int column : kSwDefaultColumns)
        if (column < m_listColumns.GetCount()) m_listColumns.SetCheck(column, 1);
}

bool CSwGeneralPg::OnKillActive()
{
    for (int i = 0; i < ColourCount; ++i)
        m_colours[size_t(i)] = GetDlgItemAs<CColourButton>(kSwColourIds[i])->GetColour();
    const QString name = PageUtil::SelectedText(GetDlgItemAs<CComboBox>(IdcSwTheme));
    // Dark stands if the combo's text matches no theme name.
    m_nTheme = ThemeDark;
    for (const SwTheme& t : kSwThemes)
        if (PageUtil::Text(t.text, t.english) == name) m_nTheme = t.number;
    // A column without a list entry keeps the flag it had.
    for (int i = 0; i < ColumnCount; ++i)
        if (i < m_listColumns.GetCount()) m_columns[size_t(i)] = m_listColumns.GetCheck(i) == 1;
    m_bGridLines = IsDlgButtonChecked(IdcSwGridLines) != 0;
    const auto* decimals = GetDlgItemAs<CComboBox>(IdcSwDecimals);
    m_strLocalPrec = decimals->GetCurSel() >= 0 && decimals->GetCurSel() < 5 ? decimals->GetLBText(decimals->GetCurSel())
                                                                             : QString();
    m_bPropagate = IsDlgButtonChecked(IdcSwPropagate) != 0;
    // No selection reads as -1 and is stored as 0, all settings.
    m_nPropagateMode = std::max(0, GetDlgItemAs<CComboBox>(IdcSwPropagateMode)->GetCurSel());
    return true;
}
