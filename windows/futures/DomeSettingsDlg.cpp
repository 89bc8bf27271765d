/*
 * Runs one settings dialog for two layouts, the ladder and the book panels, told apart by the
 * template ID. OnInitDialog copies the members into the controls, and OnOK checks the input,
 * copies it back and closes the dialog. In between, the theme buttons show one row of m_themes at
 * a time, and m_strTheme names the row they belong to; StoreThemeColours and ApplyTheme move
 * colours between buttons and row. Edited theme colours and a browsed sound file reach the members
 * before OK is pressed. Controls are matched to values by position in the ID tables.
 */
#include "windows/futures/DomeSettingsDlg.h"

#include <QFileInfo>
#include <QWidget>

#include "controls/FontChoice.h"
#include "platform/ResourceIds.h"
#include "platform/Resources.h"
#include "platformgui/CmdTarget.h"
#include "platformgui/ColourButton.h"
#include "platformgui/ComboBox.h"
#include "platformgui/FileDialog.h"
#include "platformgui/MessageBox.h"
#include "windows/futures/DomeDlgsIds.h"
#include "windows/futures/DomeIds.h"

using namespace DomeDlgsIds;

// Static, so one function serves every instance of the dialog; OnChooseFont hands it to
// FontChoice::Run.
std::function<bool(const QFont&, QFont&)> CDomeSettingsDlg::s_fontDialog;

namespace {
// The position is the index into m_qtyButtons.
constexpr UINT kDsQtyIds[6] = {IdcDsQty1, IdcDsQty2, IdcDsQty3, IdcDsQty4, IdcDsQty5, IdcDsQty6};
// Follows the layout of a ThemeRow, six level backs and then the text colour, so button i shows
// value i of the row.
constexpr UINT kDsThemeIds[7] = {IdcDsTheme1, IdcDsTheme2, IdcDsTheme3, IdcDsTheme4,
                                 IdcDsTheme5, IdcDsTheme6, IdcDsThemeText};
// m_gridColours and GridDefaults use this same order; a control moved here alone would show and
// store another one's colour.
constexpr UINT kDsGridIds[9] = {IdcDsGridBack, IdcDsGridText, IdcDsGridLines, IdcDsLastBack, IdcDsLastText,
                                IdcDsBidBack,  IdcDsBidText,  IdcDsAskBack,   IdcDsAskText};
constexpr UINT kDsHiliteIds[5] = {IdcDsHilite1, IdcDsHilite2, IdcDsHilite3, IdcDsHilite4, IdcDsHilite5};

// The controls that only one layout shows.
constexpr UINT kDsLadderOnly[] = {IdcDsColumnsLabel, IdcDsColumns, IdcDsQtyGroup, IdcDsQty1, IdcDsQty2, IdcDsQty3,
                                  IdcDsQty4, IdcDsQty5, IdcDsQty6, IdcDsGridGroup, IdcDsGridBack, IdcDsGridText,
                                  IdcDsLastBack, IdcDsLastText, IdcDsBidBack, IdcDsBidText, IdcDsAskBack, IdcDsAskText};
constexpr UINT kDsBookOnly[] = {IdcDsDefaultsGroup, IdcDsDefQty, IdcDsBrokerCode, IdcDsBrokerName, IdcDsAutosize,
                                IdcDsShowGrid, IdcDsColorsGroup, IdcDsTheme, IdcDsTheme1, IdcDsTheme2, IdcDsTheme3,
                                IdcDsTheme4, IdcDsTheme5, IdcDsTheme6, IdcDsThemeText, IdcDsHiliteGroup,
                                IdcDsHilite1, IdcDsHilite2, IdcDsHilite3, IdcDsHilite4, IdcDsHilite5};

struct DsThemeEntry {
    UINT name;
    int index;
};
// The position is the entry number in the theme combo. Other code counts on it: ThemeName(3) has
// to be Neon, ThemeName(10) Custom, and entry 1 Soft.
constexpr DsThemeEntry kDsThemeEntries[CDomeSettingsDlg::ThemeNameCount] = {
    {IdsDsThemeClassic, CDomeSettings::Classic}, {IdsDsThemeSoft, CDomeSettings::Soft},
    {IdsDsThemeDark, CDomeSettings::Dark},       {IdsDsThemeNeon, CDomeSettings::Neon},
    {IdsDsThemeOcean, CDomeSettings::Ocean},     {IdsDsThemeStorm, CDomeSettings::Storm},
    {IdsDsThemeFog, CDomeSettings::Fog},         {IdsDsThemeCopper, CDomeSettings::Copper},
    {IdsDsThemeGold, CDomeSettings::Gold},       {IdsDsThemeLava, CDomeSettings::Lava},
    {IdsDsThemeCustom, CDomeSettings::Custom}};

// Indexed by LadderKind, so the order must follow that enum.
constexpr UINT kDsColumnTitles[CDomeSettings::LadderKindCount] = {
    DomeIds::IdsDomeColBidTot, DomeIds::IdsDomeColBid,    DomeIds::IdsDomeColPrice, DomeIds::IdsDomeColAsk,
    DomeIds::IdsDomeColAskTot, DomeIds::IdsDomeColOpen, DomeIds::IdsDomeColLast};

// The ladder always shows these three; ForceMandatoryColumns ticks them again when they are
// cleared.
bool DsIsMandatoryKind(int kind)
{
    return kind == CDomeSettings::Bid || kind == CDomeSettings::Ask || kind == CDomeSettings::Price;
}
} // namespace

CDomeSettingsDlg::CDomeSettingsDlg(UINT templateId, CDomeView* view, CWnd* parent)
    : CDialog(templateId, parent), m_pView(view), m_themes(BuiltInThemes()), m_gridColours(GridDefaults()),
      m_nTemplate(templateId)
{
    m_list.SubclassDlgItem(IdcDsColumns, this);
    // Buttons are placed for the IDs of both layouts. Later code looks them up with GetDlgItemAs
    // and skips those it doesn't get.
    for (UINT id : kDsThemeIds) m_placed.Place<CColourButton>(this, int(id));
    for (UINT id : kDsGridIds) m_placed.Place<CColourButton>(this, int(id));
    MapCommand(IdcDsBrowseSound, [this] { OnBrowseSound(); });
    MapCommand(IdcDsFont, [this] { OnChooseFont(); });
    // The order matters: m_strTheme still names the theme being left, so its button colours are
    // stored first. ApplyTheme then changes m_strTheme and overwrites the buttons; the other way
    // round, edits to the old theme would be lost.
    MapNotify(IdcDsTheme, CBN_SELCHANGE, [this] {
        StoreThemeColours();
        ApplyTheme();
    });
    MapNotify(IdcDsColumns, CLBN_CHKCHANGE, [this] { ForceMandatoryColumns(); });
    MapUpdateCommandUI(IdcDsBrowseSound, [this](CCmdUI* ui) { ui->Enable(IsDlgButtonChecked(IdcDsPlaySound) == BST_CHECKED); });
    // Entry 3, Neon, has no row in the theme table, so its colours can't be edited and the buttons
    // are disabled while it is selected.
    if (m_nTemplate == IddDomeSettingsBook)
        for (UINT id : kDsThemeIds)
            MapUpdateCommandUI(id, [this](CCmdUI* ui) {
                ui->Enable(PageUtil::SelectedText(GetDlgItemAs<CComboBox>(IdcDsTheme)) != ThemeName(3));
            });
    // The idle pass refreshes the enabled states, then copies the buttons into the current theme's
    // row, so that an edited colour is kept without a handler for each button.
    MapMessage(WM_KICKIDLE, [this](WPARAM, LPARAM) -> LRESULT {
        UpdateDialogControls();
        StoreThemeColours();
        ForceMandatoryColumns();
        return 0;
    });
}

CDomeSettingsDlg::ThemeTable CDomeSettingsDlg::BuiltInThemes()
{
    ThemeTable table{};
    // Row 0 belongs to Custom, so stored theme i sits in row i + 1: Dark is stored theme 2 and has
    // row 3.
    for (int i = 0; i < CDomeSettings::StoredThemeCount; ++i) table[size_t(i + 1)] = CDomeSettings::BuiltInRow(i);
    // Custom has no built-in row of its own and starts with the colours of Soft.
    table[0] = CDomeSettings::BuiltInRow(1); // Soft
    return table;
}

QString CDomeSettingsDlg::ThemeName(int entry)
{
    // An entry out of range gives an empty name, which ThemeRowOfName answers with -1.
    return entry >= 0 && entry < ThemeNameCount ? LoadResString(kDsThemeEntries[entry].name) : QString();
}

int CDomeSettingsDlg::ThemeIndexOfEntry(int entry)
{
    return entry >= 0 && entry < ThemeNameCount ? kDsThemeEntries[entry].index : int(CDomeSettings::Soft);
}

int CDomeSettingsDlg::ThemeIndexOfName(const QString& name)
{
    // Compares the texts loaded from the resources, so the theme names must differ from one
    // another; of two equal ones the first would win. An unknown or empty name gives Soft.
    for (int e = 0; e < ThemeNameCount; ++e)
        if (ThemeName(e) == name) return kDsThemeEntries[e].index;
    return CDomeSettings::Soft;
}

int CDomeSettingsDlg::EntryOfThemeIndex(int index)
{
    if (index < 0 || index > CDomeSettings::Storm) index = CDomeSettings::Soft;
    for (int e = 0; e < ThemeNameCount; ++e)
        if (kDsThemeEntries[e].index == index) return e;
    return 1;
}

// Gives the row of m_themes for a theme name: 0 for Custom, s + 1 for stored theme s, and -1 for
// an empty or unknown name or a theme without a row, such as Neon. Callers must test for -1 before
// indexing.
int CDomeSettingsDlg::ThemeRowOfName(const QString& name)
{
    if (name.isEmpty()) return -1;
    if (name == ThemeName(10)) return 0;
    for (int e = 0; e < ThemeNameCount; ++e) {
        if (ThemeName(e) != name) continue;
        for (int s = 0; s < CDomeSettings::StoredThemeCount; ++s)
            if (CDomeSettings::StoredThemeNumber(s) == kDsThemeEntries[e].index) return s + 1;
    }
    return -1;
}

const std::array<COLORREF, 9>& CDomeSettingsDlg::GridDefaults()
{
    // COLORREF keeps red in the lowest byte, so 0xFF0000 is the blue of the bid back and 0x0000FF
    // the red of the ask back. These equal the dark fallbacks in CDomeSettings::Load, and a change
    // to one needs the other.
    static const std::array<COLORREF, 9> defaults = {0x181818, 0xE6E6E6, 0x2D2D2D, 0x444444, 0xE6E6E6,
                                                     0xFF0000, 0xE6E6E6, 0x0000FF, 0xE6E6E6};
    return defaults;
}

QString CDomeSettingsDlg::FontText(const QFont& font)
{
    return FontChoice::PixelFontDescription(font, LoadResString(IdsDsFontText), LoadResString(IdsDsFontBold),
                                            LoadResString(IdsDsFontItalic));
}

bool CDomeSettingsDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    ShowControlsOfLayout();
    // Only a copy for display is changed. With forward slashes QFileInfo finds the name on every
    // platform: "C:\Sounds\ding.wav" shows as "ding.wav", while m_strSoundFile keeps its full
    // path.
    SetDlgItemText(IdcDsSoundFile, QFileInfo(QString(m_strSoundFile).replace(QLatin1Char('\\'), QLatin1Char('/'))).fileName());
    // Zero or less stands for the current position and is shown as that text. OnOK turns the text
    // back into 0.
    m_strDefQty = m_nDefQty > 0 ? QString::number(m_nDefQty) : LoadResString(IdsDsCurrentPos);
    if (auto* combo = GetDlgItemAs<CComboBox>(IdcDsDefQty)) combo->AddString(LoadResString(IdsDsCurrentPos));
    m_list.ResetContent();
    for (const CJuxColumn& c : m_columns) {
        // The kind indexes the title table below, so one out of range is left out of the list.
        if (c.m_nId < 0 || c.m_nId >= CDomeSettings::LadderKindCount) continue;
        // A width above 0 means the column is shown and gets a tick. The kind travels as item
        // data, from which OnOK rebuilds the columns.
        m_list.AddItem(LoadResString(kDsColumnTitles[c.m_nId]), c.m_nWidth > 0 ? 1 : 0, quintptr(c.m_nId));
    }
    // Comes after the combo has been given its text, because ShowFields looks for that text in its
    // list.
    ShowFields();
    if (auto* combo = GetDlgItemAs<CComboBox>(IdcDsTheme)) {
        for (int e = 0; e < ThemeNameCount; ++e) combo->AddString(ThemeName(e));
        combo->SetCurSel(EntryOfThemeIndex(m_nTheme));
    }
    // Reads the combo's selection, so the entry must have been selected just above.
    ApplyTheme();
    SetDlgItemText(IdcDsFontText, m_font ? FontText(*m_font) : QString());
    const auto& defaults = GridDefaults();
    for (int i = 0; i < 9; ++i)
        if (auto* button = GetDlgItemAs<CColourButton>(kDsGridIds[i])) {
            button->SetColour(m_gridColours[size_t(i)]);
            button->SetDefaultColour(defaults[size_t(i)]);
            button->SetDefaultText(LoadResString(IdsDsDefault));
        }
    ForceMandatoryColumns();
    return true;
}

void CDomeSettingsDlg::ShowControlsOfLayout()
{
    const bool ladder = m_nTemplate == IddDomeSettingsLadder;
    const auto hide = [this](UINT id) {
        if (CWnd* w = GetDlgItem(id)) {
            w->ShowWindow(SW_HIDE);
            // Disabled as well as hidden, so that an access key can't reach a control nobody sees.
            w->EnableWindow(false);
        }
    };
    if (ladder)
        for (UINT id : kDsBookOnly) hide(id);
    else
        for (UINT id : kDsLadderOnly) hide(id);
}

void CDomeSettingsDlg::ShowFields()
{
    for (int i = 0; i < 6; ++i) SetDlgItemText(kDsQtyIds[i], QString::number(m_qtyButtons[size_t(i)]));
    if (auto* combo = GetDlgItemAs<CComboBox>(IdcDsDefQty)) {
        const int at = combo->FindStringExact(-1, m_strDefQty);
        // A quantity that isn't in the list, such as a typed number, goes into the combo's edit
        // field instead.
        if (at >= 0)
            combo->SetCurSel(at);
        else
            combo->SetWindowText(m_strDefQty);
    }
    CheckDlgButton(IdcDsPlaySound, m_bPlaySound ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IdcDsBrokerCode, m_bBrokerCode ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IdcDsBrokerName, m_bBrokerName ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IdcDsAutosize, m_bAutosize ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IdcDsShowGrid, m_bShowGrid ? BST_CHECKED : BST_UNCHECKED);
    for (int i = 0; i < 5; ++i) CheckDlgButton(kDsHiliteIds[i], m_hilite[size_t(i)] ? BST_CHECKED : BST_UNCHECKED);
}

// Leaves the six quantities out: OnOK reads them itself, because they can fail to parse.
void CDomeSettingsDlg::TakeFields()
{
    if (auto* combo = GetDlgItemAs<CComboBox>(IdcDsDefQty)) m_strDefQty = combo->GetWindowText().trimmed();
    const auto checked = [this](UINT id) { return IsDlgButtonChecked(id) == BST_CHECKED; };
    m_bPlaySound = checked(IdcDsPlaySound);
    m_bBrokerCode = checked(IdcDsBrokerCode);
    m_bBrokerName = checked(IdcDsBrokerName);
    m_bAutosize = checked(IdcDsAutosize);
    m_bShowGrid = checked(IdcDsShowGrid);
    for (int i = 0; i < 5; ++i) m_hilite[size_t(i)] = checked(kDsHiliteIds[i]);
    m_strTheme = PageUtil::SelectedText(GetDlgItemAs<CComboBox>(IdcDsTheme));
}

void CDomeSettingsDlg::ApplyTheme()
{
    m_strTheme = PageUtil::SelectedText(GetDlgItemAs<CComboBox>(IdcDsTheme));
    const int row = ThemeRowOfName(m_strTheme);
    const ThemeTable builtIn = BuiltInThemes();
    for (int i = 0; i < 7; ++i) {
        auto* button = GetDlgItemAs<CColourButton>(kDsThemeIds[i]);
        if (!button) continue;
        // Without a row, as for Neon, the buttons keep the colours of the theme shown before.
        // StoreThemeColours does nothing for such a theme, so those colours don't end up in a
        // wrong row.
        if (row >= 0) {
            button->SetColour(m_themes[size_t(row)][size_t(i)]);
            button->SetDefaultColour(builtIn[size_t(row)][size_t(i)]);
        }
        button->SetDefaultText(LoadResString(IdsDsDefault));
    }
}

void CDomeSettingsDlg::StoreThemeColours()
{
    if (m_nTemplate != IddDomeSettingsBook) return;
    // Goes by m_strTheme, not by the combo, whose selection may already be the next theme when
    // this runs.
    const int row = ThemeRowOfName(m_strTheme);
    if (row < 0) return;
    for (int i = 0; i < 7; ++i)
        if (auto* button = GetDlgItemAs<CColourButton>(kDsThemeIds[i]))
            m_themes[size_t(row)][size_t(i)] = button->GetColour();
}

void CDomeSettingsDlg::ForceMandatoryColumns()
{
    // Runs at every idle pass, so it touches only items that have lost their tick.
    for (int i = 0; i < m_list.GetCount(); ++i)
        if (DsIsMandatoryKind(int(m_list.GetItemData(i))) && m_list.GetCheck(i) != 1) m_list.SetCheck(i, 1);
}

void CDomeSettingsDlg::OnBrowseSound()
{
    CFileDialog dlg(true, LoadResString(IdsDsSoundExt), m_strSoundFile,
                    OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR,
                    LoadResString(IdsDsSoundFilter), this);
    // On cancel the earlier file and its shown name stay as they are.
    if (dlg.DoModal() != IDOK) return;
    m_strSoundFile = dlg.GetPathName();
    SetDlgItemText(IdcDsSoundFile, QFileInfo(m_strSoundFile).fileName());
}

void CDomeSettingsDlg::OnChooseFont()
{
    // The font dialog starts from the chosen font, else from the one the dialog itself uses, else
    // from Qt's default.
    const QFont initial = m_font ? *m_font : (GetWidget() ? GetWidget()->font() : QFont());
    QFont chosen;
    if (!FontChoice::Run(this, initial, chosen, s_fontDialog)) return;
    SetDlgItemText(IdcDsFontText, FontText(chosen));
    if (m_font) m_font = chosen;
}

void CDomeSettingsDlg::OnOK()
{
    const bool ladder = m_nTemplate == IddDomeSettingsLadder;
    // Works on a copy, so m_qtyButtons stays unchanged if a check below fails and the dialog
    // remains open.
    std::array<int, 6> qty = m_qtyButtons;
    // Only the shown edits are the trader's to mend; hidden ones pass through.
    for (int i = 0; ladder && i < 6; ++i) {
        bool ok = false;
        // The whole text has to be a number that fits an int: an empty field or "5x" clears ok and
        // brings the warning.
        qty[size_t(i)] = GetDlgItemText(kDsQtyIds[i]).trimmed().toInt(&ok);
        if (!ok) {
            WarnAndFocus(LoadResString(IdsDsEnterInteger), LoadResString(IdsDsCaption), int(kDsQtyIds[i]));
            return;
        }
    }
    // Has to run before the sound check and the theme lines below, which use m_bPlaySound and
    // m_strTheme.
    TakeFields();
    bool numeric = false;
    // The text for the current position isn't a number and becomes 0, which OnInitDialog shows as
    // that text again.
    m_nDefQty = m_strDefQty.toInt(&numeric);
    if (!numeric) m_nDefQty = 0;
    for (int i = 0; i < 6; ++i)
        if (qty[size_t(i)] < 0) {
            WarnAndFocus(LoadResString(IdsDsQtyNegative), LoadResString(IdsDsCaption), int(kDsQtyIds[i]));
            return;
        }
    m_qtyButtons = qty;
    if (m_bPlaySound && m_strSoundFile.isEmpty()) {
        WarnAndFocus(LoadResString(IdsDsSelectSound), LoadResString(IdsDsGeneralSettings), IdcDsBrowseSound);
        return;
    }
    // Picks up a colour changed since the last idle pass.
    StoreThemeColours();
    m_nTheme = ThemeIndexOfName(m_strTheme);
    // The list's order becomes the column order. A ticked column takes the width held for its
    // kind, or 50 if there is none: Price with 60 in m_gridWidths gets 60, with 0 it gets 50. An
    // unticked column gets 0, which OnInitDialog reads as hidden.
    m_columns.clear();
    for (int i = 0; i < m_list.GetCount(); ++i) {
        const int kind = int(m_list.GetItemData(i));
        const int width = kind >= 0 && kind < CDomeSettings::LadderKindCount ? m_gridWidths[size_t(kind)] : 0;
        m_columns.emplace_back(kind, m_list.GetCheck(i) == 1 ? (width > 0 ? width : 50) : 0);
    }
    for (int i = 0; i < 9; ++i)
        if (auto* button = GetDlgItemAs<CColourButton>(kDsGridIds[i])) m_gridColours[size_t(i)] = button->GetColour();
    // Reached only when all checks have passed; each failed one returns earlier with the dialog
    // still open.
    EndDialog(IDOK);
}
