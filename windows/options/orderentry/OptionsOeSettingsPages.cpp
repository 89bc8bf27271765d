/*
 * Two property pages edit copies of the window's settings, and RunOptionsOeSettings carries them
 * from the view to the pages and back. OnInitDialog puts a page's members into its controls and
 * OnKillActive reads the controls back, so most members are up to date only after a page has been
 * left. Theme colours are the exception: one row of buttons serves every theme, so the shown
 * colours are stored in the page before another theme is shown. The view takes the members on
 * Apply and on OK; cancelling hands over nothing more.
 */
#include "windows/options/orderentry/OptionsOeSettingsPages.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QStyle>
#include <QFontMetrics>
#include <QLatin1String>
#include <algorithm>

#include "controls/FontChoice.h"
#include "controls/HighlightedMakersDlg.h"
#include "controls/SwGeneralPg.h"
#include "controls/SwSettingsSheet.h"
#include "platform/Resources.h"
#include "platformgui/ColourButton.h"
#include "platformgui/ComboBox.h"
#include "platformgui/DragCheckListBox.h"
#include "windows/options/orderentry/OptionsOeCells.h"
#include "windows/options/orderentry/OptionsOeFrame.h"
#include "windows/options/orderentry/OptionsOeView.h"

using namespace OptionsOeIds;

namespace {
// Joins an exchange's name to its check box. ExchangeControl searches by name, so this order need
// not follow the book's exchange list, whose positions index m_exchanges.
constexpr std::pair<const char*, UINT> kOoeL2ExchangeBoxes[] = {
    {"AMEX", IdcOoeL2Amex}, {"BOSX", IdcOoeL2Bosx}, {"CBOE", IdcOoeL2Cboe}, {"C2", IdcOoeL2C2},
    {"ISE", IdcOoeL2Ise},   {"PSEX", IdcOoeL2Psex}, {"PHLX", IdcOoeL2Phlx}, {"NASD", IdcOoeL2Nasd},
    {"NQBX", IdcOoeL2Nqbx}, {"BATS", IdcOoeL2Bats}, {"MIAX", IdcOoeL2Miax}, {"GEM", IdcOoeL2Gem},
    {"MCRY", IdcOoeL2Mcry}, {"EDGO", IdcOoeL2Edgo}, {"MPRL", IdcOoeL2Mprl}};

// The theme list in its order, with each entry's theme number.
constexpr std::pair<UINT, int> kOoeGenThemes[] = {
    {IdsOoeThemeClassic, LevelThemes::Classic}, {IdsOoeThemeSoft, LevelThemes::Soft},
    {IdsOoeThemeDark, LevelThemes::Dark},       {IdsOoeThemeNeon, LevelThemes::Neon},
    {IdsOoeThemeOcean, LevelThemes::Ocean},     {IdsOoeThemeStorm, LevelThemes::Storm},
    {IdsOoeThemeFog, LevelThemes::Fog},         {IdsOoeThemeCopper, LevelThemes::Copper},
    {IdsOoeThemeGold, LevelThemes::Gold},       {IdsOoeThemeLava, LevelThemes::Lava},
    {IdsOoeThemeCustom, LevelThemes::Custom}};
// Levels 1 to 6, then the text colour.
constexpr UINT kOoeGenColourButtons[LevelThemes::LevelCount + 1] = {IdcOoeGenLevel1, IdcOoeGenLevel2, IdcOoeGenLevel3,
                                                                    IdcOoeGenLevel4, IdcOoeGenLevel5, IdcOoeGenLevel6,
                                                                    IdcOoeGenText};
// Indexed by grid number: bid, ask, exchange, the same order as m_layouts and m_columns.
constexpr UINT kOoeGenColumnLists[3] = {IdcOoeGenBidColumns, IdcOoeGenAskColumns, IdcOoeGenExchColumns};
// The Level I switches in their stored order.
constexpr UINT kOoeGenHilites[7] = {IdcOoeGenHiliteAskPrice, IdcOoeGenHiliteLast,    IdcOoeGenHiliteBidPrice,
                                    IdcOoeGenHiliteBidSize,  IdcOoeGenHiliteAskSize, IdcOoeGenHiliteChange,
                                    IdcOoeGenHilitePctChange};
// Goes by the positions of the switches above: on are ask price, last, bid price and change; off
// are both sizes and the percent change.
constexpr std::array<bool, 7> kOoeGenDefaultHilites{true, true, true, false, false, true, false};
constexpr int kOoeGenDecimalChoices = 5; // "2" to "6", then "Use Global"

// The built-in colours of a theme (the custom theme's are Soft's).
const LevelThemes::ThemeRow& OoeBuiltInRow(int theme)
{
    for (int i = 0; i < LevelThemes::StoredThemeCount; ++i)
        if (LevelThemes::StoredThemeNumber(i) == theme) return LevelThemes::BuiltInRow(i);
    // Reached for the custom theme and for Neon, as neither has a stored row.
    return LevelThemes::BuiltInRow(1);
}

// The bid and ask lists offer every column but "Cxl".
bool OoeGenListed(bool exchange, int id)
{
    // An unused slot has a negative id and fails the first test. The upper bound depends on the
    // grid, since the exchange grid and the side grids number their own columns.
    return id >= 0 && id < (exchange ? OptionsOeGrids::ExchangeColumnCount : OptionsOeGrids::SideColumnCount) &&
           (exchange || id != OptionsOeGrids::ButtonColumn);
}

} // namespace

// ------------------------------------------------------------------------ General

COptionsOeGeneralPg::COptionsOeGeneralPg() : CPropertyPage(IddOoeGeneralPage)
{
    for (UINT id : kOoeGenColourButtons)
        m_placed.Place<CColourButton>(this, int(id));
    for (UINT id : kOoeGenColumnLists)
        m_placed.Place<CDragCheckListBox>(this, int(id));
    MapNotify(IdcOoeGenTheme, CBN_SELENDOK, [this] { OnThemeChosen(); });
    // g is captured by value, so each list's handler keeps its own grid number after the loop has
    // ended.
    for (int g = 0; g < 3; ++g)
        MapNotify(kOoeGenColumnLists[g], CLBN_CHKCHANGE, [this, g] { OnColumnCheck(g); });
    MapCommand(IdcOoeGenFont, [this] { OnFont(); });
}

// A list with nothing selected gives index -1, which counts as Soft.
int COptionsOeGeneralPg::ThemeAt(int index)
{
    return index >= 0 && index < int(std::size(kOoeGenThemes)) ? kOoeGenThemes[index].second : LevelThemes::Soft;
}

// The reverse of ThemeAt. The theme number comes from the section unchecked, so one that no entry
// has is shown as Soft instead of leaving the list without a selection.
int COptionsOeGeneralPg::IndexOfTheme(int theme)
{
    for (int i = 0; i < int(std::size(kOoeGenThemes)); ++i)
        if (kOoeGenThemes[i].second == theme) return i;
    return 1; // Soft
}

CDragCheckListBox* COptionsOeGeneralPg::ColumnList(int grid) const
{
    return GetDlgItemAs<CDragCheckListBox>(int(kOoeGenColumnLists[grid]));
}

int COptionsOeGeneralPg::SelectedTheme() const
{
    const auto* combo = GetDlgItemAs<CComboBox>(IdcOoeGenTheme);
    return combo ? ThemeAt(combo->GetCurSel()) : LevelThemes::Soft;
}

// Points into the page's own rows, so writing through it changes what the view will take. The
// result is null for a theme without a row, and callers have to test for that.
LevelThemes::ThemeRow* COptionsOeGeneralPg::Slot(int theme)
{
    if (theme == LevelThemes::Custom) return &m_customColours;
    for (int i = 0; i < LevelThemes::StoredThemeCount; ++i)
        if (LevelThemes::StoredThemeNumber(i) == theme) return &m_themeRows[size_t(i)];
    return nullptr; // Neon keeps no colours
}

bool COptionsOeGeneralPg::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    // Accounts in alphabetical order after "*" and an empty entry, the list wide enough for the longest.
    QStringList accounts = COptionsOeView::AccountNames();
    // Sorted before the two entries are put in front. The empty one goes in first and "*" after
    // it, so "*" ends up at index 0, where OnRestoreDefaults expects it.
    std::sort(accounts.begin(), accounts.end());
    accounts.prepend(QString());
    accounts.prepend(QStringLiteral("*"));
    auto* account = GetDlgItemAs<CComboBox>(IdcOoeGenAccount);
    PageUtil::Fill(account, accounts);
    if (auto* box = qobject_cast<QComboBox*>(account->GetWidget()); box && box->view()) {
        int widest = 0;
        for (const QString& name : accounts)
            widest = std::max(widest, QFontMetrics(box->font()).horizontalAdvance(name));
        // Room for the longest name, the scroll bar and 8 pixels more: a name of 120 pixels and a
        // bar of 16 give 144.
        box->view()->setMinimumWidth(widest + box->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 8);
    }
    PageUtil::Select(account, account->FindStringExact(-1, m_account));
    // The default destination is a route of its own: never the swipe.
    QStringList destinations = COptionsOeView::OptionDestinations(false);
    destinations.prepend(QString());
    destinations.prepend(QStringLiteral("*"));
    auto* destination = GetDlgItemAs<CComboBox>(IdcOoeGenDest);
    PageUtil::Fill(destination, destinations);
    PageUtil::Select(destination, destination->FindStringExact(-1, m_destination));
    auto* decimals = GetDlgItemAs<CComboBox>(IdcOoeGenDecimals);
    PageUtil::Fill(decimals, {QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5"),
                              QStringLiteral("6"), LoadResString(IdsOoeUseGlobal)});
    // "4" is found at index 2 and selected. Empty text, a number not offered or the last entry's
    // own text all end at index 5, "Use Global".
    const int d = m_decimalText.isEmpty() ? -1 : decimals->FindStringExact(-1, m_decimalText);
    decimals->SetCurSel(d >= 0 && d < kOoeGenDecimalChoices ? d : kOoeGenDecimalChoices);
    QStringList themes;
    for (const auto& [text, number] : kOoeGenThemes)
        themes.append(LoadResString(text));
    auto* theme = GetDlgItemAs<CComboBox>(IdcOoeGenTheme);
    PageUtil::Fill(theme, themes);
    theme->SetCurSel(IndexOfTheme(m_theme));
    // Taken from the selected entry and not from m_theme, so an unknown theme number that is shown
    // as Soft also has its colours stored as Soft's.
    m_shownTheme = ThemeAt(theme->GetCurSel());
    ShowLevelOne();
    CheckDlgButton(IdcOoeGenNoChain, m_noChain ? 1 : 0);
    SetDlgItemText(IdcOoeGenFontText, CSwGeneralPg::FontText(m_font));
    // All three lists are filled, even those hidden below, because OnKillActive reads all three
    // back and an empty list would name no columns.
    for (int g = 0; g < 3; ++g)
        FillColumns(g, m_layouts[size_t(g)]);
    for (UINT id :
         {UINT(IdcOoeGenBidColumns), UINT(IdcOoeGenAskColumns), UINT(IdcOoeGenBidLabel), UINT(IdcOoeGenAskLabel)})
        GetDlgItem(int(id))->ShowWindow(m_exchangeView ? SW_HIDE : SW_SHOW);
    GetDlgItem(IdcOoeGenExchColumns)->ShowWindow(m_exchangeView ? SW_SHOW : SW_HIDE);
    ShowTheme(m_shownTheme);
    return true;
}

void COptionsOeGeneralPg::ShowLevelOne()
{
    for (size_t i = 0; i < std::size(kOoeGenHilites); ++i)
        CheckDlgButton(int(kOoeGenHilites[i]), m_levelOneHilite[i] ? 1 : 0);
}

// Puts a theme's colours on the buttons. Colours picked for the theme shown before are
// overwritten, so they must have been stored by StoreShownColours first.
void COptionsOeGeneralPg::ShowTheme(int theme)
{
    const bool neon = theme == LevelThemes::Neon;
    const QString automatic = LoadResString(IdsOoeDefaultColour);
    const LevelThemes::ThemeRow* slot = Slot(theme);
    const LevelThemes::ThemeRow& builtIn = OoeBuiltInRow(theme);
    for (size_t i = 0; i < std::size(kOoeGenColourButtons); ++i) {
        auto* button = GetDlgItemAs<CColourButton>(int(kOoeGenColourButtons[i]));
        button->EnableWindow(!neon);
        if (!slot) continue; // Neon: the buttons keep what they show
        button->SetColour((*slot)[i]);
        // The button's default is the built-in colour, not the stored one, so a trader can undo a
        // single changed colour without restoring the whole page.
        button->SetDefaultColour(builtIn[i]);
        button->SetDefaultText(automatic);
    }
}

// Stores under m_shownTheme and not under the list's selection: when a new theme is chosen the
// list has already moved on while the buttons still show the old theme's colours.
void COptionsOeGeneralPg::StoreShownColours()
{
    LevelThemes::ThemeRow* slot = Slot(m_shownTheme);
    if (!slot) return;
    for (size_t i = 0; i < std::size(kOoeGenColourButtons); ++i)
        (*slot)[i] = GetDlgItemAs<CColourButton>(int(kOoeGenColourButtons[i]))->GetColour();
}

void COptionsOeGeneralPg::OnThemeChosen()
{
    // StoreShownColours uses the buttons without a null test, so a notification that comes before
    // the page exists must stop here.
    if (!IsCreated()) return;
    // The order matters. Going from Dark to Gold, the buttons are stored as Dark's, m_shownTheme
    // becomes Gold, and only then are Gold's colours shown. Storing after the switch would write
    // Dark's colours into Gold.
    StoreShownColours();
    m_shownTheme = SelectedTheme();
    ShowTheme(m_shownTheme);
}

// The check stands for a width above 0. The column id travels as the item's data, so it can still
// be told after the trader has dragged the entries into another order.
void COptionsOeGeneralPg::FillColumns(int grid, const OptionsOeGrids::Columns& layout)
{
    const bool exchange = grid == 2;
    CDragCheckListBox* list = ColumnList(grid);
    list->ResetContent();
    for (const CJuxColumn& c : layout)
        if (OoeGenListed(exchange, c.m_nId))
            list->AddItem(OptionsOeGrids::ColumnName(exchange, c.m_nId), c.m_nWidth > 0 ? 1 : 0, quintptr(c.m_nId));
}

void COptionsOeGeneralPg::OnColumnCheck(int grid)
{
    // "Price" and "Exch" cannot be hidden.
    CDragCheckListBox* list = ColumnList(grid);
    // The column that must stay has id 0 in the exchange list and id 1 in the bid and ask lists.
    // It is looked up by id, as dragging can put it at any position.
    const quintptr fixed = grid == 2 ? 0 : 1;
    for (int i = 0; i < list->GetCount(); ++i)
        if (list->GetItemData(i) == fixed && list->GetCheck(i) != 1) list->SetCheck(i, 1);
}

void COptionsOeGeneralPg::OnFont()
{
    if (!FontChoice::Choose(this, m_font)) return;
    SetDlgItemText(IdcOoeGenFontText, CSwGeneralPg::FontText(m_font));
}

void COptionsOeGeneralPg::OnRestoreDefaults()
{
    auto* theme = GetDlgItemAs<CComboBox>(IdcOoeGenTheme);
    theme->SetCurSel(IndexOfTheme(LevelThemes::Soft));
    // The index just past the numbers is "Use Global".
    GetDlgItemAs<CComboBox>(IdcOoeGenDecimals)->SetCurSel(kOoeGenDecimalChoices);
    PageUtil::Select(GetDlgItemAs<CComboBox>(IdcOoeGenAccount), 0);
    PageUtil::Select(GetDlgItemAs<CComboBox>(IdcOoeGenDest), 0);
    m_levelOneHilite = kOoeGenDefaultHilites;
    ShowLevelOne();
    CheckDlgButton(IdcOoeGenNoChain, 0);
    m_customColours = OoeBuiltInRow(LevelThemes::Custom);
    m_themeRows = LevelThemes::BuiltInRows();
    // The buttons still hold the colours being given up, so they are not stored first. The rows
    // are already reset at this point, and ShowTheme fills the buttons from Soft's.
    m_shownTheme = LevelThemes::Soft;
    ShowTheme(m_shownTheme);
    m_font = m_defaultFont;
    SetDlgItemText(IdcOoeGenFontText, CSwGeneralPg::FontText(m_font));
    // Only order and checks are reset. m_layouts stays as it was, and OnKillActive takes its
    // widths from there.
    for (int g = 0; g < 3; ++g)
        FillColumns(g, OptionsOeGrids::DefaultColumns(g == 2));
    SetModified();
}

// Reads the controls into the members that TakeSettingsPages copies. Until this has run, choices
// other than the font and colours already stored exist only in the controls.
bool COptionsOeGeneralPg::OnKillActive()
{
    // Changing a button's colour stores nothing by itself, so the theme on show is stored here as
    // it is when another theme is chosen.
    StoreShownColours();
    m_theme = SelectedTheme();
    const auto* decimals = GetDlgItemAs<CComboBox>(IdcOoeGenDecimals);
    const int d = decimals->GetCurSel();
    // "Use Global" and no selection both give empty text, which DecimalsOf turns into the general
    // precision.
    m_decimalText = d >= 0 && d < kOoeGenDecimalChoices ? decimals->GetLBText(d) : QString();
    m_account = PageUtil::SelectedText(GetDlgItemAs<CComboBox>(IdcOoeGenAccount));
    m_destination = PageUtil::SelectedText(GetDlgItemAs<CComboBox>(IdcOoeGenDest));
    for (size_t i = 0; i < std::size(kOoeGenHilites); ++i)
        m_levelOneHilite[i] = IsDlgButtonChecked(int(kOoeGenHilites[i])) != 0;
    m_noChain = IsDlgButtonChecked(IdcOoeGenNoChain) != 0;
    for (int g = 0; g < 3; ++g) {
        OptionsOeGrids::Columns& out = m_columns[size_t(g)];
        // Slots after the listed columns keep the id -1, which the view reads as unused. Without
        // this, entries from an earlier Apply could remain behind a shorter list.
        out.fill(CJuxColumn(-1, 0));
        CDragCheckListBox* list = ColumnList(g);
        for (int i = 0; i < list->GetCount() && i < int(out.size()); ++i) {
            const int id = int(list->GetItemData(i));
            int width = 0;
            for (const CJuxColumn& c : m_layouts[size_t(g)])
                if (c.m_nId == id) width = c.m_nWidth;
            // A checked column keeps its width, say 80; one that had been hidden has no width to
            // return to and gets 50. An unchecked column gets 0, which is how a hidden column is
            // marked.
            out[size_t(i)] = CJuxColumn(id, list->GetCheck(i) == 1 ? (width <= 0 ? 50 : width) : 0);
        }
    }
    return CPropertyPage::OnKillActive();
}

// ------------------------------------------------------------------------ Level II

COptionsOeL2Pg::COptionsOeL2Pg() : CPropertyPage(IddOoeL2Page)
{
    m_exchanges.fill(true);
    m_placed.Place<CColourButton>(this, IdcOoeL2SpecBack);
    m_placed.Place<CColourButton>(this, IdcOoeL2SpecText);
    MapCommand(IdcOoeL2HiliteSpec, [this] { ShowSpecState(); });
    MapCommand(IdcOoeL2Exchanges, [this] { OnExchanges(); });
}

// The dialog edits its own copy of the names, and only OK brings it back to the page.
void COptionsOeL2Pg::OnExchanges()
{
    CSpecificEcnsDlg dialog(this);
    dialog.m_arrMakers = m_specificExchanges;
    if (dialog.DoModal() == IDOK) m_specificExchanges = dialog.m_arrMakers;
}

// exchange is an index into OptionsOeExchanges::All() and must be in its range. The result 0 means
// the page has no box for that exchange, and callers skip it.
UINT COptionsOeL2Pg::ExchangeControl(int exchange)
{
    const char* name = OptionsOeExchanges::All()[size_t(exchange)].name;
    for (const auto& [boxName, id] : kOoeL2ExchangeBoxes)
        if (QLatin1String(boxName) == QLatin1String(name)) return id;
    return 0;
}

bool COptionsOeL2Pg::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    const QString automatic = LoadResString(IdsOoeDefaultColour);
    const std::pair<UINT, COLORREF> defaults[] = {{IdcOoeL2SpecBack, DefaultSpecBack},
                                                  {IdcOoeL2SpecText, DefaultSpecText}};
    // The defaults of the two colour buttons never change, so they are set once here; ShowValues
    // sets only the current colours and can run again on a restore.
    for (const auto& [id, colour] : defaults) {
        auto* button = GetDlgItemAs<CColourButton>(int(id));
        button->SetDefaultColour(colour);
        button->SetDefaultText(automatic);
    }
    ShowValues();
    return true;
}

void COptionsOeL2Pg::ShowValues()
{
    CheckDlgButton(IdcOoeL2ShowSeconds, m_showSeconds ? 1 : 0);
    CheckDlgButton(IdcOoeL2Autosize, m_autosizeColumns ? 1 : 0);
    CheckDlgButton(IdcOoeL2HiliteSpec, m_hiliteSpecific ? 1 : 0);
    GetDlgItemAs<CColourButton>(IdcOoeL2SpecBack)->SetColour(m_specBack);
    GetDlgItemAs<CColourButton>(IdcOoeL2SpecText)->SetColour(m_specText);
    for (int i = 0; i < OptionsOeExchanges::Count; ++i)
        if (const UINT id = ExchangeControl(i)) CheckDlgButton(int(id), m_exchanges[size_t(i)] ? 1 : 0);
    // Has to come after the boxes are set, because it reads the highlight box from the control.
    ShowSpecState();
}

void COptionsOeL2Pg::ShowSpecState()
{
    // The control is asked and not m_hiliteSpecific, since that member is brought up to date only
    // in OnKillActive and would lag behind a click.
    const bool on = IsDlgButtonChecked(IdcOoeL2HiliteSpec) != 0;
    for (UINT id : {IdcOoeL2SpecBack, IdcOoeL2SpecText, IdcOoeL2Exchanges})
        GetDlgItem(int(id))->EnableWindow(on);
}

// Resets the members first and then shows them. The list of special makers is left as the trader
// made it.
void COptionsOeL2Pg::OnRestoreDefaults()
{
    m_showSeconds = false;
    m_autosizeColumns = true;
    m_hiliteSpecific = false;
    m_specBack = DefaultSpecBack;
    m_specText = DefaultSpecText;
    m_exchanges.fill(true);
    ShowValues();
    SetModified();
}

bool COptionsOeL2Pg::OnKillActive()
{
    const auto checked = [this](UINT id) { return IsDlgButtonChecked(int(id)) != 0; };
    m_showSeconds = checked(IdcOoeL2ShowSeconds);
    m_autosizeColumns = checked(IdcOoeL2Autosize);
    m_hiliteSpecific = checked(IdcOoeL2HiliteSpec);
    m_specBack = GetDlgItemAs<CColourButton>(IdcOoeL2SpecBack)->GetColour();
    m_specText = GetDlgItemAs<CColourButton>(IdcOoeL2SpecText)->GetColour();
    // An exchange without a box keeps the value the view filled in, so leaving the page does not
    // switch it off.
    for (int i = 0; i < OptionsOeExchanges::Count; ++i)
        if (const UINT id = ExchangeControl(i)) m_exchanges[size_t(i)] = checked(id);
    return CPropertyPage::OnKillActive();
}

// Runs the sheet on the view's settings; beforeRun, if given, can change the filled pages before
// they are shown. True means closed with OK. After Apply and then Cancel the result is false,
// though the applied values stay in the view.
bool RunOptionsOeSettings(COptionsOeView& view,
                          const std::function<void(COptionsOeGeneralPg&, COptionsOeL2Pg&)>& beforeRun)
{
    CSwSettingsSheet sheet(IdsOoeCaption, &view.Frame());
    COptionsOeGeneralPg general;
    COptionsOeL2Pg levelTwo;
    view.FillSettingsPages(general, levelTwo);
    sheet.AddPage(&general);
    sheet.AddPage(&levelTwo);
    if (beforeRun) beforeRun(general, levelTwo);
    // The handler refers to the local pages and view. That holds because it is called while
    // DoModal runs, inside the life of all three.
    sheet.SetApplyHandler([&] {
        view.TakeSettingsPages(general, levelTwo);
        return true;
    });
    if (sheet.DoModal() != IDOK) return false;
    // Works after the sheet has closed because TakeSettingsPages reads the pages' members and not
    // their controls.
    view.TakeSettingsPages(general, levelTwo);
    return true;
}
