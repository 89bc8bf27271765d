/*
 * Carries the general Level II settings from the page's members to its controls and back.
 * OnInitDialog fills the controls and OnKillActive reads them, so most edits live in the controls
 * until then. The colours differ: seven buttons serve all the themes in turn, so StoreShownColours
 * writes them to m_crTable before another theme is loaded. m_shownTheme tells whose colours the
 * buttons hold and must not change before that store. The font goes directly into its member.
 */
#include "windows/leveltwo/L2GeneralPg.h"


#include "controls/FontChoice.h"
#include "controls/SwGeneralPg.h"
#include "platformgui/ColourButton.h"
#include "platformgui/ComboBox.h"
#include "platformgui/DragCheckListBox.h"

using namespace LevelTwoSettingsIds;

namespace {

// One row of the theme list. The row's place is the list index, while number is the value kept in
// m_nTheme, so the two must be converted through the table.
struct L2GenTheme {
    UINT text;
    const char* english;
    int number;
};
// In the order of the theme list.
const L2GenTheme kL2GenThemes[] = {
    {IdsL2ThemeClassic, "Classic", CL2ViewSettings::ThemeClassic}, {IdsL2ThemeSoft, "Soft", CL2ViewSettings::ThemeSoft},
    {IdsL2ThemeDark, "Dark", CL2ViewSettings::ThemeDark},          {IdsL2ThemeNeon, "Neon", CL2ViewSettings::ThemeNeon},
    {IdsL2ThemeOcean, "Ocean", CL2ViewSettings::ThemeOcean},       {IdsL2ThemeStorm, "Storm", CL2ViewSettings::ThemeStorm},
    {IdsL2ThemeFog, "Fog", CL2ViewSettings::ThemeFog},             {IdsL2ThemeCopper, "Copper", CL2ViewSettings::ThemeCopper},
    {IdsL2ThemeGold, "Gold", CL2ViewSettings::ThemeGold},          {IdsL2ThemeLava, "Lava", CL2ViewSettings::ThemeLava},
    {IdsL2ThemeCustom, "Custom", CL2ViewSettings::ThemeCustom},
};
// Buttons 1 to 6, then the text button: the seven colours of a theme.
constexpr int kL2GenThemeButtons[CL2ViewSettings::ThemeSetSize] = {
    IdcL2GenLevel1, IdcL2GenLevel2, IdcL2GenLevel3, IdcL2GenLevel4, IdcL2GenLevel5, IdcL2GenLevel6, IdcL2GenText};
// Indexed by column kind, so the rows must follow the order of the kinds. The first row is an
// empty filler that ColumnName does not give out.
const struct {
    UINT text;
    const char* english;
} kL2GenColumns[CL2GeneralPg::ColKindCount] = {{0, ""},
                                               {IdsL2ColMaker, "Maker"},
                                               {IdsL2ColImages, "Images"},
                                               {IdsL2ColPrice, "Price"},
                                               {IdsL2ColSize, "Size"},
                                               {IdsL2ColTime, "Time"},
                                               {IdsL2ColBroker, "Broker Name"}};
constexpr int kL2GenBuiltInGrid = RGB(64, 64, 64);

// A kind missing from the layout gives 0, the same as a hidden column.
int L2GenWidthOf(const CL2ViewSettings::ColumnSet& layout, int kind)
{
    for (const CJuxColumn& c : layout)
        if (c.m_nId == kind) return c.m_nWidth;
    return 0;
}

} // namespace

CL2GeneralPg::CL2GeneralPg() : CPropertyPage(TemplateId)
{
    // Done in the constructor, before OnInitDialog looks these controls up by their own classes.
    for (int id : kL2GenThemeButtons) m_placed.Place<CColourButton>(this, id);
    m_placed.Place<CColourButton>(this, IdGrid);
    m_placed.Place<CDragCheckListBox>(this, IdBidColumns);
    m_placed.Place<CDragCheckListBox>(this, IdAskColumns);
    MapNotify(IdTheme, CBN_SELCHANGE, [this] { OnThemeChosen(); });
    MapNotify(IdBidColumns, CLBN_CHKCHANGE, [this] { OnColumnCheck(IdBidColumns); });
    MapNotify(IdAskColumns, CLBN_CHKCHANGE, [this] { OnColumnCheck(IdAskColumns); });
    MapCommand(IdFont, [this] { OnFont(); });
    MapUpdateCommandUIRange(IdcL2GenLevel1, IdcL2GenLevel6, [this](CCmdUI* ui) {
        // Neon has no stored set of colours to edit, so its buttons are disabled.
        ui->Enable(SelectedTheme() != CL2ViewSettings::ThemeNeon);
    });
    MapUpdateCommandUI(IdText, [this](CCmdUI* ui) {
        ui->Enable(SelectedTheme() != CL2ViewSettings::ThemeNeon);
        // The text button's update handler also carries edited colours into m_crTable, so they
        // arrive there between theme changes too. The store goes by m_shownTheme and not by the
        // list's selection, so it still hits the right set when the selection has just moved.
        StoreShownColours();
    });
}

QString CL2GeneralPg::ColumnName(int kind)
{
    if (kind <= ColHidden || kind >= ColKindCount) return {};
    return PageUtil::Text(kL2GenColumns[kind].text, kL2GenColumns[kind].english);
}

int CL2GeneralPg::ThemeAt(int index)
{
    // An index outside the table, such as the -1 of an empty selection, counts as Soft.
    return index >= 0 && index < int(std::size(kL2GenThemes)) ? kL2GenThemes[index].number : CL2ViewSettings::ThemeSoft;
}

CDragCheckListBox* CL2GeneralPg::ColumnList(int id) const
{
    return GetDlgItemAs<CDragCheckListBox>(id);
}

int CL2GeneralPg::SelectedTheme() const
{
    const auto* combo = GetDlgItemAs<CComboBox>(IdTheme);
    return combo && combo->GetCurSel() >= 0 ? ThemeAt(combo->GetCurSel()) : CL2ViewSettings::ThemeSoft;
}

bool CL2GeneralPg::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    auto* precision = GetDlgItemAs<CComboBox>(IdPrecision);
    PageUtil::Fill(precision, {QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5"),
                               QStringLiteral("6"), PageUtil::Text(IdsL2UseGlobal, "Use Global")});
    const int prec = precision->FindStringExact(-1, m_strPrecision);
    // A saved "4" selects row 2. A text that is not among the five digits selects row 5, the
    // global precision, which OnKillActive stores as an empty text.
    precision->SetCurSel(prec >= 0 && prec < 5 ? prec : 5);
    auto* buttons = GetDlgItemAs<CComboBox>(IdButtonHilite);
    PageUtil::Fill(buttons, {PageUtil::Text(IdsL2ButtonAll, "All"), PageUtil::Text(IdsL2ButtonNone, "None"),
                             PageUtil::Text(IdsL2ButtonSingle, "Single button")});
    // The member counts from 1 and the list from 0; OnKillActive adds the 1 back.
    PageUtil::Select(buttons, m_nButtonHilite - 1);
    QStringList themes;
    for (const L2GenTheme& t : kL2GenThemes) themes << PageUtil::Text(t.text, t.english);
    auto* theme = GetDlgItemAs<CComboBox>(IdTheme);
    PageUtil::Fill(theme, themes);
    // Row 1 is Soft, the fallback for an unknown theme number. If the rows of kL2GenThemes move,
    // this index and the one in OnRestoreDefaults must move with them.
    int index = 1;
    for (int i = 0; i < int(std::size(kL2GenThemes)); ++i)
        if (kL2GenThemes[i].number == m_nTheme) index = i;
    theme->SetCurSel(index);
    m_shownTheme = ThemeAt(index);
    ShowTheme(m_shownTheme);
    const std::pair<int, bool> checks[] = {{IdHiliteAskPrice, m_bHiliteAskPrice}, {IdHiliteAskSize, m_bHiliteAskSize},
                                           {IdHiliteBidPrice, m_bHiliteBidPrice}, {IdHiliteBidSize, m_bHiliteBidSize},
                                           {IdHiliteLast, m_bHiliteLastPrice},    {IdGridLines, m_bGridLines},
                                           {IdFlip, m_bFlipColors}};
    for (const auto& [id, on] : checks) CheckDlgButton(id, on ? 1 : 0);
    SetDlgItemText(IdFontText, CSwGeneralPg::FontText(m_font));
    FillColumns(IdBidColumns, m_bidLayout);
    FillColumns(IdAskColumns, m_askLayout);
    // Has to follow ShowTheme: updating the controls also stores the shown colours, and buttons
    // not yet loaded would overwrite the theme's set.
    PageUtil::UpdateControls(this);
    return true;
}

void CL2GeneralPg::ShowTheme(int theme)
{
    const QString automatic = PageUtil::Text(IdsL2Default, "Default");
    auto* grid = GetDlgItemAs<CColourButton>(IdGrid);
    grid->SetColour(m_crTable[CL2ViewSettings::GridIndex]);
    grid->SetDefaultColour(kL2GenBuiltInGrid);
    grid->SetDefaultText(automatic);
    const int offset = CL2ViewSettings::ThemeOffset(theme);
    // Custom offers Soft's built-in colours as its defaults, while the colours it shows come from
    // its own set.
    const int builtIn = CL2ViewSettings::ThemeOffset(theme == CL2ViewSettings::ThemeCustom ? CL2ViewSettings::ThemeSoft : theme);
    for (int i = 0; i < CL2ViewSettings::ThemeSetSize; ++i) {
        auto* button = GetDlgItemAs<CColourButton>(kL2GenThemeButtons[i]);
        button->SetDefaultText(automatic);
        if (offset < 0) continue; // Neon: the buttons keep what they show
        button->SetColour(m_crTable[size_t(offset + i)]);
        button->SetDefaultColour(CL2ViewSettings::DefaultColours()[size_t(builtIn + i)]);
    }
}

void CL2GeneralPg::StoreShownColours()
{
    if (!IsCreated()) return;
    // The grid colour is shared by all themes, so it is stored before the offset test and is kept
    // under Neon too.
    m_crTable[CL2ViewSettings::GridIndex] = GetDlgItemAs<CColourButton>(IdGrid)->GetColour();
    const int offset = CL2ViewSettings::ThemeOffset(m_shownTheme);
    if (offset < 0) return;
    for (int i = 0; i < CL2ViewSettings::ThemeSetSize; ++i)
        m_crTable[size_t(offset + i)] = GetDlgItemAs<CColourButton>(kL2GenThemeButtons[i])->GetColour();
}

void CL2GeneralPg::OnThemeChosen()
{
    // The buttons still hold the old theme's colours here. Going from Dark to Fog, they are first
    // stored in Dark's set, and only then does m_shownTheme become Fog and Fog's set fill the
    // buttons. Changing the order would write Dark's colours into Fog.
    StoreShownColours();
    m_shownTheme = SelectedTheme();
    ShowTheme(m_shownTheme);
    PageUtil::UpdateControls(this);
}

void CL2GeneralPg::FillColumns(int id, const CL2ViewSettings::ColumnSet& layout)
{
    CDragCheckListBox* list = ColumnList(id);
    list->ResetContent();
    // Layout order becomes list order. Hidden filler slots and unknown kinds are skipped, and a
    // column of width 0 is listed unchecked so that it can be turned on again.
    for (const CJuxColumn& c : layout)
        if (c.m_nId > ColHidden && c.m_nId < ColKindCount) list->AddItem(ColumnName(c.m_nId), c.m_nWidth > 0, quintptr(c.m_nId));
}

void CL2GeneralPg::OnColumnCheck(int id)
{
    // The price column cannot be hidden.
    CDragCheckListBox* list = ColumnList(id);
    // The price column is found by its item data, as dragging can put it on any row.
    for (int i = 0; i < list->GetCount(); ++i)
        if (list->GetItemData(i) == quintptr(ColPrice) && list->GetCheck(i) != 1) list->SetCheck(i, 1);
}

void CL2GeneralPg::ReadColumns(int id, const CL2ViewSettings::ColumnSet& layout, Columns& out)
{
    // Slots the list does not reach stay hidden, and the loop stops one short of the end, so the
    // last slot is always a hidden one.
    out.fill(CJuxColumn(ColHidden, 0));
    CDragCheckListBox* list = ColumnList(id);
    for (int i = 0; i < list->GetCount() && i < int(out.size()) - 1; ++i) {
        const int kind = int(list->GetItemData(i));
        const int width = L2GenWidthOf(layout, kind);
        // A checked column of width 80 keeps 80, a checked one that had no width gets 50, and an
        // unchecked one gets 0 whatever it had before.
        out[size_t(i)] = CJuxColumn(kind, list->GetCheck(i) == 1 ? (width < 1 ? 50 : width) : 0);
    }
}

void CL2GeneralPg::OnFont()
{
    if (!FontChoice::Choose(this, m_font)) return;
    SetDlgItemText(IdFontText, CSwGeneralPg::FontText(m_font));
}

void CL2GeneralPg::OnRestoreDefaults()
{
    m_crTable = CL2ViewSettings::DefaultColours();
    const int soft = CL2ViewSettings::ThemeOffset(CL2ViewSettings::ThemeSoft);
    // The first LevelCount entries take Soft's colours in place of their own defaults. The whole
    // table must be ready before ShowTheme loads the buttons from it.
    for (int i = 0; i < CL2ViewSettings::LevelCount; ++i) m_crTable[size_t(i)] = m_crTable[size_t(soft + i)];
    m_crTable[CL2ViewSettings::TextIndex] = RGB(0, 0, 0);
    auto* theme = GetDlgItemAs<CComboBox>(IdTheme);
    theme->SetCurSel(1);
    // No StoreShownColours here, unlike in OnThemeChosen: the buttons still show the old colours
    // and would overwrite the restored table.
    m_shownTheme = CL2ViewSettings::ThemeSoft;
    ShowTheme(m_shownTheme);
    // Row 5 is the global precision and, below, row 2 the single button style. These and the check
    // boxes change only the controls; their members follow in OnKillActive.
    GetDlgItemAs<CComboBox>(IdPrecision)->SetCurSel(5);
    GetDlgItemAs<CComboBox>(IdButtonHilite)->SetCurSel(2);
    for (int id : {IdHiliteAskPrice, IdHiliteAskSize, IdHiliteBidSize, IdHiliteLast, IdGridLines, IdFlip}) CheckDlgButton(id, 0);
    CheckDlgButton(IdHiliteBidPrice, 1);
    m_font = m_defaultFont;
    SetDlgItemText(IdFontText, CSwGeneralPg::FontText(m_font));
    CL2ViewSettings::ColumnSet defaults;
    // Each kind goes to slot kind - 1, so the columns are listed in the order of the kinds. The
    // broker column gets width 0 and comes up unchecked.
    for (int kind = ColMaker; kind < ColKindCount; ++kind) defaults[size_t(kind - 1)] = CJuxColumn(kind, kind == ColBroker ? 0 : 50);
    defaults[ColKindCount - 1] = CJuxColumn(ColHidden, 0);
    FillColumns(IdBidColumns, defaults);
    FillColumns(IdAskColumns, defaults);
    PageUtil::UpdateControls(this);
}

bool CL2GeneralPg::OnKillActive()
{
    StoreShownColours();
    m_nTheme = SelectedTheme();
    const auto* buttons = GetDlgItemAs<CComboBox>(IdButtonHilite);
    // Without a choice the page warns and returns before the settings below are read; the colours
    // and the theme are already stored by then.
    if (buttons->GetCurSel() < 0)
        return WarnAndFocus(PageUtil::Text(IdsL2NeedButtonHilite, "Please select a side button highlight style."),
                            PageUtil::Text(IdsL2GeneralCaption, "Level II Settings - General"), IdButtonHilite);
    m_nButtonHilite = buttons->GetCurSel() + 1;
    const auto* precision = GetDlgItemAs<CComboBox>(IdPrecision);
    m_strPrecision = precision->GetCurSel() >= 0 && precision->GetCurSel() < 5 ? precision->GetLBText(precision->GetCurSel())
                                                                               : QString();
    m_bHiliteAskPrice = IsDlgButtonChecked(IdHiliteAskPrice) != 0;
    m_bHiliteAskSize = IsDlgButtonChecked(IdHiliteAskSize) != 0;
    m_bHiliteBidPrice = IsDlgButtonChecked(IdHiliteBidPrice) != 0;
    m_bHiliteBidSize = IsDlgButtonChecked(IdHiliteBidSize) != 0;
    m_bHiliteLastPrice = IsDlgButtonChecked(IdHiliteLast) != 0;
    m_bGridLines = IsDlgButtonChecked(IdGridLines) != 0;
    m_bFlipColors = IsDlgButtonChecked(IdFlip) != 0;
    // The old layout only supplies the widths; order and visibility come from the list, and the
    // result goes into a separate array, leaving the layout unchanged.
    ReadColumns(IdBidColumns, m_bidLayout, m_arrBidColumns);
    ReadColumns(IdAskColumns, m_askLayout, m_arrAskColumns);
    return CPropertyPage::OnKillActive();
}
