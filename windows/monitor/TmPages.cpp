/*
 * Fills and runs the two-page settings sheet of the trading monitor: one page picks the columns of
 * four tabs, the other the general settings and the font. RunTmSettings copies the caller's values
 * into the pages, so the pages edit their own copies. OnInitDialog loads those copies into the
 * controls, and OnKillActive reads the controls back, except for the fonts and sound files, which
 * are stored as soon as they are chosen. Values go back to the caller on OK, or on Apply when an
 * apply callback was given. The tables near the page code tie control ids to settings by position,
 * so their order matters.
 */
#include "windows/monitor/TmPages.h"

#include <algorithm>

#include "app/frames/ModalDialog.h"
#include "controls/FontChoice.h"
#include "controls/JuxStatic.h"
#include "controls/SwGeneralPg.h"
#include "controls/SwSettingsSheet.h"
#include "platform/Appearance.h"
#include "platform/ResourceIds.h"
#include "platform/Resources.h"
#include "platformgui/Button.h"
#include "platformgui/ColourButton.h"
#include "platformgui/ComboBox.h"
#include "platformgui/FileDialog.h"
#include "windows/monitor/MonitorDlgsIds.h"
#include "windows/monitor/TmCommandIds.h"
#include "windows/monitor/TmWindowIds.h"

using namespace TmCommandIds;

// ------------------------------------------------------------------------------ the column choice

namespace {

// Columns that need the back-office right on each kind of list.
const int tmPgOrderBackOffice[] = {22, 26, 225, 203, 214, 217, 221};
const int tmPgTradeBackOffice[] = {75, 68, 79, 109, 88, 93, 104, 108};
// Offered without the right all the same (the view needs it to show them).
const int tmPgAlwaysOffered[] = {26, 225, 79, 109, 113, 114};

// Offering is true when a column is merely proposed and false when it is taken from a tab's saved
// set. Without the back-office right, order column 26 can be proposed but is not accepted from a
// set, column 22 is refused both ways, and column 5, which is in neither table, passes both ways.
bool TmPgAllowed(int id, bool orders, const TmColumns::Rights& rights, bool offering)
{
    if (offering &&
        std::find(std::begin(tmPgAlwaysOffered), std::end(tmPgAlwaysOffered), id) != std::end(tmPgAlwaysOffered))
        return true;
    // These two depend on their own rights, not on the back-office right, so they are settled
    // before the table lookup, which would let them through.
    if (id == 113) return rights.liqFlag;
    if (id == 114) return rights.liqFee;
    const int* first = orders ? std::begin(tmPgOrderBackOffice) : std::begin(tmPgTradeBackOffice);
    const int* last = orders ? std::end(tmPgOrderBackOffice) : std::end(tmPgTradeBackOffice);
    return std::find(first, last, id) == last || rights.backOffice;
}

// Both ends are included: 29 to 49 gives 21 ids. A from above to gives an empty vector.
std::vector<int> TmPgRange(int from, int to)
{
    std::vector<int> ids;
    for (int id = from; id <= to; ++id)
        ids.push_back(id);
    return ids;
}

} // namespace

// The order in which columns not yet in a tab's set are proposed. Each vector is built on the
// first call and kept for the life of the program, so the returned reference stays valid.
const std::vector<int>& CTmColumnChoice::OfferOrder(bool orders)
{
    static const std::vector<int> orderIds = [] {
        std::vector<int> ids = {1,  8, 5, 6,  7,  9,   18, 15, 16, 17, 2,  26, 225, 226, 27, 228,
                                22, 3, 4, 24, 25, 222, 23, 10, 11, 12, 13, 14, 19,  20,  21, 28};
        for (int id : TmPgRange(29, 49))
            ids.push_back(id);
        for (int id : {200, 201, 202, 203})
            ids.push_back(id);
        for (int id : TmPgRange(204, 213))
            ids.push_back(id);
        for (int id : {214, 215, 216, 217, 218, 219, 220, 221, 223, 224, 227})
            ids.push_back(id);
        for (int id : TmPgRange(229, 238))
            ids.push_back(id);
        return ids;
    }();
    static const std::vector<int> tradeIds = [] {
        std::vector<int> ids = {74,  50, 51, 52, 53, 54,  55, 56, 61, 57, 79, 109,
                                110, 58, 59, 76, 77, 107, 80, 78, 83, 75, 60};
        for (int id : TmPgRange(62, 67))
            ids.push_back(id);
        for (int id : {68, 69, 70, 71, 81, 82, 72, 73, 84, 85, 86, 87, 88, 89, 90, 91, 92, 93})
            ids.push_back(id);
        for (int id : TmPgRange(94, 103))
            ids.push_back(id);
        for (int id : {104, 105, 106, 108, 111, 112, 113, 114})
            ids.push_back(id);
        return ids;
    }();
    return orders ? orderIds : tradeIds;
}

// Lists the set's columns first, ticked and in their set order, then the remaining ones unticked
// in OfferOrder. A column of the set that the rights refuse is dropped from the ticked part, yet
// can come back unticked from the second loop: order column 26 without the back-office right does
// so, with the default width.
void CTmColumnChoice::Fill(const CTmColumnSet& set, bool orders, const TmColumns::Rights& rights)
{
    columns.clear();
    entries.clear();
    auto ofKind = [orders](int id) { return orders ? TmColumns::IsOrderColumn(id) : TmColumns::IsTradeColumn(id); };
    // Duplicates are judged by title, ignoring case, not by id. Of two columns that share a title
    // only the first is listed, and as the set is read first, its column wins over one merely
    // offered.
    auto listed = [this](const QString& title) {
        return std::any_of(entries.begin(), entries.end(),
                           [&](const Entry& e) { return e.title.compare(title, Qt::CaseInsensitive) == 0; });
    };
    for (const CJuxColumn& c : set) {
        const CTmColumnInfo* info = TmColumns::Find(c.m_nId);
        if (!info || !ofKind(c.m_nId) || !TmPgAllowed(c.m_nId, orders, rights, false)) continue;
        const QString title = TmColumns::Title(*info);
        if (listed(title)) continue;
        // The whole descriptor is copied, so a width the trader set survives into Rebuild. The
        // entry refers to it by index because the vector may reallocate as it grows.
        columns.push_back(c);
        entries.push_back({int(columns.size()) - 1, true, title});
    }
    for (int id : OfferOrder(orders)) {
        const CTmColumnInfo* info = TmColumns::Find(id);
        if (!info || !TmPgAllowed(id, orders, rights, true)) continue;
        const QString title = TmColumns::Title(*info);
        if (listed(title)) continue;
        columns.emplace_back(id, TmColumns::DefaultWidth);
        entries.push_back({int(columns.size()) - 1, false, title});
    }
}

// Packs the ticked entries from slot 1 on, in list order. Three ticked entries fill slots 1 to 3,
// while slot 0 and the slots after 3 keep the -1 filler. Ticked entries beyond the fixed size of
// the set are left out.
CTmColumnSet CTmColumnChoice::Rebuild() const
{
    CTmColumnSet set;
    set.fill(CJuxColumn(-1, -1));
    size_t at = 1;
    for (const Entry& e : entries)
        if (e.checked && at < set.size()) set[at++] = columns[size_t(e.descriptor)];
    return set;
}

// ------------------------------------------------------------------------------ the Columns page

namespace {
// These three tables run in parallel: index 0 and 1 are the order lists, 2 and 3 the trade lists.
// The same index selects the entry of m_sets and m_choices and the tab in RunTmSettings, so a
// reordering must be made in all of them.
const UINT tmPgLists[] = {IdcTcAllOrders, IdcTcOpenOrders, IdcTcTrades, IdcTcPriorTrades};
const UINT tmPgSelects[] = {IdcTcSelectAllOrders, IdcTcSelectOpenOrders, IdcTcSelectTrades, IdcTcSelectPriorTrades};
const UINT tmPgClears[] = {IdcTcClearAllOrders, IdcTcClearOpenOrders, IdcTcClearTrades, IdcTcClearPriorTrades};
} // namespace

CTmColumnPage::CTmColumnPage() : CPropertyPage(MonitorDlgsIds::IddTmColumnPage)
{
    for (int i = 0; i < 4; ++i) {
        m_placed.Place<CCheckListBox>(this, int(tmPgLists[i]));
        // The index is captured by value because the handlers run long after the loop variable is
        // gone.
        MapCommand(tmPgSelects[i], [this, i] { CheckAll(i, true); });
        MapCommand(tmPgClears[i], [this, i] { CheckAll(i, false); });
    }
}

// Null for an index outside 0 to 3 or when the control can't be found, so callers test the result.
CCheckListBox* CTmColumnPage::List(int index) const
{
    return index >= 0 && index < 4 ? GetDlgItemAs<CCheckListBox>(tmPgLists[index]) : nullptr;
}

bool CTmColumnPage::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    for (int i = 0; i < 4; ++i) {
        CTmColumnChoice& choice = m_choices[size_t(i)];
        // m_sets and m_rights must be filled in before the page is created, as they are read here.
        // The first two lists hold order columns, hence i < 2.
        choice.Fill(m_sets[size_t(i)], i < 2, m_rights);
        CCheckListBox* list = List(i);
        if (!list) continue;
        list->ResetContent();
        for (const CTmColumnChoice::Entry& e : choice.entries)
            list->SetCheck(list->AddString(e.title), e.checked ? 1 : 0);
    }
    return true;
}

void CTmColumnPage::CheckAll(int index, bool check)
{
    if (CCheckListBox* list = List(index))
        for (int i = 0; i < list->GetCount(); ++i)
            list->SetCheck(i, check ? 1 : 0);
    SetModified();
}

bool CTmColumnPage::OnKillActive()
{
    for (int i = 0; i < 4; ++i) {
        CTmColumnChoice& choice = m_choices[size_t(i)];
        const CCheckListBox* list = List(i);
        if (!list) continue;
        // Row n of the list is taken to be entry n, so the list must keep the order in which
        // OnInitDialog added the titles. Only a state of exactly 1 counts as ticked.
        for (int row = 0; row < list->GetCount() && row < int(choice.entries.size()); ++row)
            choice.entries[size_t(row)].checked = list->GetCheck(row) == 1;
        // A list without its control is skipped above, which leaves its set as it was given rather
        // than rebuilding it from entries that were never filled.
        m_sets[size_t(i)] = choice.Rebuild();
    }
    return true;
}

// ------------------------------------------------------------------------------ the General page

namespace {

// Pairs a check box with the flag it edits. ShowValues, RestoreDefaults and OnKillActive all walk
// the table, so a new plain check box needs just one row here, besides its control and its flag.
struct TmPgCheck {
    UINT id;
    bool CTmSettings::*flag;
};
const TmPgCheck tmPgChecks[] = {
    {IdcTgGridLines, &CTmSettings::SkinGridLines},     {IdcTgAbbrevSide, &CTmSettings::AbbrevSide},
    {IdcTgAlwaysHilite, &CTmSettings::AlwaysHilite},   {IdcTgColorBySide, &CTmSettings::ColorBySide},
    {IdcTgColorPartial, &CTmSettings::ColorPartial},   {IdcTgOrangeCxl, &CTmSettings::OrangeCxl},
    {IdcTgSaveSort, &CTmSettings::SaveSort},           {IdcTgLiveSort, &CTmSettings::LiveSort},
    {IdcTgRestoreFilter, &CTmSettings::RestoreFilter}, {IdcTgSameExpFile, &CTmSettings::SameExpFile},
    {IdcTgActionPopup, &CTmSettings::ActionPopup},     {IdcTgTradePopup, &CTmSettings::TradePopup},
    {IdcTgTradeBeep, &CTmSettings::TradeBeep},         {IdcTgTradeSound, &CTmSettings::TradeSound},
};

// The themes in radio order: the code and the two swatches.
struct TmPgTheme {
    // The code is what SkinTheme stores; the row number is the radio button. Row i also owns
    // swatches 2i and 2i+1 counted from IdcTgSwatch1, so the eight rows use all sixteen.
    int code;
    COLORREF first, second;
};
const TmPgTheme tmPgThemes[] = {
    {11, RGB(255, 255, 255), RGB(255, 255, 255)},
    {7, RGB(255, 255, 255), RGB(224, 224, 224)},
    {8, RGB(64, 0, 0), RGB(0, 0, 0)},
    {5, RGB(58, 112, 58), RGB(33, 63, 33)},
    {6, RGB(0, 64, 0), RGB(0, 0, 0)},
    {9, RGB(0, 0, 64), RGB(0, 0, 0)},
    {100, RGB(24, 24, 24), RGB(12, 12, 12)},
    {0, RGB(0, 0, 0), RGB(0, 0, 0)},
};
// The row of code 100 in the table above; it must move along with that row.
constexpr int tmPgDarkRadio = 6;

// A COLORREF keeps red in its lowest byte and blue in the third: RGB(0, 0, 64) is 0x400000 and
// becomes QColor(0, 0, 64).
QColor TmPgColour(COLORREF c)
{
    return QColor(int(c & 0xff), int((c >> 8) & 0xff), int((c >> 16) & 0xff));
}

// Accepts both kinds of slash. Without one, lastIndexOf gives -1, so mid starts at 0 and the whole
// name is returned; an empty path stays empty.
QString TmPgFileName(const QString& path)
{
    QString name = path;
    name.replace(u'\\', u'/');
    return name.mid(name.lastIndexOf(u'/') + 1);
}

} // namespace

CTmGeneralPage::CTmGeneralPage() : CPropertyPage(MonitorDlgsIds::IddTmGeneralPage)
{
    m_placed.Place<CColourButton>(this, IdcTgPartialColor);
    m_placed.Place<CColourButton>(this, IdcTgCxlColor);
    for (UINT id = IdcTgSwatch1; id <= IdcTgSwatch16; ++id)
        m_placed.Place<CJuxStatic>(this, int(id));
    MapCommand(IdcTgFont, [this] { ChooseFont(); });
    MapCommand(IdcTgFullWav, [this] { ChooseSound(false); });
    MapCommand(IdcTgPartWav, [this] { ChooseSound(true); });
    MapCommand(IdcTgDefaults, [this] { RestoreDefaults(); });
    // Each of these boxes governs whether other controls are enabled, so a click runs the update
    // handlers mapped below at once.
    for (UINT box : {IdcTgColorPartial, IdcTgOrangeCxl, IdcTgTradeSound})
        MapCommand(box, [this] { PageUtil::UpdateControls(this); });
    MapUpdateCommandUI(IdcTgPartialColor, [this](CCmdUI* ui) { ui->Enable(IsDlgButtonChecked(IdcTgColorPartial)); });
    MapUpdateCommandUI(IdcTgCxlColor, [this](CCmdUI* ui) { ui->Enable(IsDlgButtonChecked(IdcTgOrangeCxl)); });
    for (UINT id : {IdcTgFullWav, IdcTgFullWavText, IdcTgPartWav, IdcTgPartWavText})
        MapUpdateCommandUI(id, [this](CCmdUI* ui) { ui->Enable(IsDlgButtonChecked(IdcTgTradeSound)); });
}

int CTmGeneralPage::ThemeOfRadio(int radio)
{
    return radio >= 0 && radio < int(std::size(tmPgThemes)) ? tmPgThemes[radio].code : 100;
}

// An unknown code selects the dark radio. As OnKillActive stores the code of the ticked radio, an
// unknown 42 shows as radio 6 and is saved as 100.
int CTmGeneralPage::RadioOfTheme(int theme)
{
    for (int i = 0; i < int(std::size(tmPgThemes)); ++i)
        if (tmPgThemes[i].code == theme) return i;
    return tmPgDarkRadio;
}

bool CTmGeneralPage::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    const QString automatic = LoadResString(IdsTgDefault);
    // The same two colours are written in RestoreDefaults; keep both places alike.
    const std::pair<UINT, COLORREF> buttons[] = {{IdcTgPartialColor, RGB(255, 255, 128)},
                                                 {IdcTgCxlColor, RGB(255, 128, 0)}};
    for (const auto& [id, fallback] : buttons)
        if (auto* button = GetDlgItemAs<CColourButton>(id)) {
            button->SetDefaultColour(fallback);
            button->SetDefaultText(automatic);
        }
    // The position in this list is the tab number that StartupTab stores, 0 to 4.
    QStringList tabs = {LoadResString(TmWindowIds::IdsTmTabAllOrders), LoadResString(TmWindowIds::IdsTmTabOpenOrders),
                        LoadResString(TmWindowIds::IdsTmTabExecutions), LoadResString(IdsTgPriorDateTrades),
                        LoadResString(IdsTgPriorDateOrders)};
    PageUtil::Fill(GetDlgItemAs<CComboBox>(IdcTgStartupTab), tabs);
    for (int i = 0; i < int(std::size(tmPgThemes)); ++i) {
        const UINT first = IdcTgSwatch1 + UINT(2 * i);
        if (auto* s = GetDlgItemAs<CJuxStatic>(first)) s->SetBkColour(TmPgColour(tmPgThemes[i].first));
        if (auto* s = GetDlgItemAs<CJuxStatic>(first + 1)) s->SetBkColour(TmPgColour(tmPgThemes[i].second));
    }
    ShowValues();
    return true;
}

// Overwrites the controls from m_settings and m_font. Ticks, colours, theme and startup tab not
// yet taken over by OnKillActive are lost by a call.
void CTmGeneralPage::ShowValues()
{
    for (const TmPgCheck& c : tmPgChecks)
        CheckDlgButton(int(c.id), m_settings.*c.flag ? 1 : 0);
    if (auto* b = GetDlgItemAs<CColourButton>(IdcTgPartialColor)) b->SetColour(m_settings.PartialColor);
    if (auto* b = GetDlgItemAs<CColourButton>(IdcTgCxlColor)) b->SetColour(m_settings.CxlColor);
    SetDlgItemText(IdcTgFullWavText, TmPgFileName(m_settings.TradeWav));
    SetDlgItemText(IdcTgPartWavText, TmPgFileName(m_settings.PartialTradeWav));
    SetDlgItemText(IdcTgFontText, CSwGeneralPg::FontText(m_font));
    const int radio = RadioOfTheme(m_settings.SkinTheme);
    for (int i = 0; i < int(std::size(tmPgThemes)); ++i)
        CheckDlgButton(int(IdcTgThemeWhite) + i, i == radio ? 1 : 0);
    PageUtil::Select(GetDlgItemAs<CComboBox>(IdcTgStartupTab), m_settings.StartTab());
    // Must come last, since the enabled states are worked out from the ticks just set.
    PageUtil::UpdateControls(this);
}

void CTmGeneralPage::RestoreDefaults()
{
    for (const TmPgCheck& c : tmPgChecks)
        m_settings.*c.flag = false;
    // Has to follow the loop, which clears this flag along with the others in the table.
    m_settings.ActionPopup = true;
    m_settings.TradeWav.clear();
    m_settings.PartialTradeWav.clear();
    m_settings.StartupTab = 0;
    m_settings.PartialColor = RGB(255, 255, 128);
    m_settings.CxlColor = RGB(255, 128, 0);
    // Without a default font supplied, the current font is kept.
    if (m_defaultFont) m_font = *m_defaultFont;
    m_settings.SkinTheme = IsUnskinnedBuild() ? 9 : 100;
    // Before the window exists only the values change; OnInitDialog shows them later.
    if (GetSafeHwnd()) {
        ShowValues();
        SetModified();
    }
}

void CTmGeneralPage::ChooseFont()
{
    if (!FontChoice::Choose(this, m_font)) return;
    SetDlgItemText(IdcTgFontText, CSwGeneralPg::FontText(m_font));
    SetModified();
}

void CTmGeneralPage::ChooseSound(bool partial)
{
    CFileDialog dlg(true, QStringLiteral("wav"), QStringLiteral(".wav"),
                    OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR,
                    LoadResString(IdsTgSoundFilter) + QStringLiteral("|*.wav||"), this);
    if (dlg.DoModal() != IDOK) return;
    QString& file = partial ? m_settings.PartialTradeWav : m_settings.TradeWav;
    file = dlg.GetPathName();
    // Only this one text is refreshed; ShowValues would put back the ticks that m_settings doesn't
    // know of yet.
    SetDlgItemText(partial ? IdcTgPartWavText : IdcTgFullWavText, TmPgFileName(file));
    SetModified();
}

// Works on a copy and assigns it at the end, so a refused page leaves m_settings untouched. The
// copy starts from m_settings because the sound files were stored there when chosen.
bool CTmGeneralPage::OnKillActive()
{
    CTmSettings s = m_settings;
    for (const TmPgCheck& c : tmPgChecks)
        s.*c.flag = IsDlgButtonChecked(int(c.id)) != 0;
    // Trade sounds need both files. The focus goes to the full-trade button if its file is
    // missing, otherwise to the partial one.
    if (s.TradeSound && (s.TradeWav.isEmpty() || s.PartialTradeWav.isEmpty()))
        return WarnAndFocus(LoadResString(IdsTgSelectSound), LoadResString(IdsTgGeneralCaption),
                            s.TradeWav.isEmpty() ? IdcTgFullWav : IdcTgPartWav);
    if (auto* b = GetDlgItemAs<CColourButton>(IdcTgPartialColor)) s.PartialColor = b->GetColour();
    if (auto* b = GetDlgItemAs<CColourButton>(IdcTgCxlColor)) s.CxlColor = b->GetColour();
    // If no radio is ticked, the earlier theme stays.
    for (int i = 0; i < int(std::size(tmPgThemes)); ++i)
        if (IsDlgButtonChecked(int(IdcTgThemeWhite) + i)) s.SkinTheme = ThemeOfRadio(i);
    const auto* tabs = GetDlgItemAs<CComboBox>(IdcTgStartupTab);
    const int tab = tabs ? tabs->GetCurSel() : 0;
    // No selection gives -1, which falls back to tab 0.
    s.StartupTab = tab >= 0 && tab <= 4 ? tab : 0;
    m_settings = s;
    return true;
}

// ------------------------------------------------------------------------------ the sheet

bool RunTmSettings(CWnd* parent, CTmSettings& settings, CTmColumnLayout& layout, QFont& font,
                   const TmColumns::Rights& rights, const std::function<void()>& applied)
{
    CSwSettingsSheet sheet(LoadResString(IdsTgSettingsCaption), parent);
    CTmGeneralPage general;
    general.m_settings = settings;
    general.m_font = font;
    general.m_defaultFont = QFont(); // the program's list font, which a section without "SkinFont" keeps
    CTmColumnPage columns;
    columns.m_rights = rights;
    // Covers tabs 0 to 3 only; the column set of tab 4 is not edited here.
    for (int i = 0; i < 4; ++i)
        columns.m_sets[size_t(i)] = layout.SetOfTab(i);
    sheet.AddPage(&general);
    sheet.AddPage(&columns);
    // Reads the pages' members, not their controls, so edits count only once OnKillActive has
    // stored them. Used by both Apply and OK.
    const auto copyBack = [&] {
        settings = general.m_settings;
        font = general.m_font;
        for (int i = 0; i < 4; ++i)
            layout.SetOfTab(i) = columns.m_sets[size_t(i)];
    };
    if (applied)
        sheet.SetApplyHandler([&] {
            // The caller's objects must be up to date before the callback runs, as it may read
            // them.
            copyBack();
            applied();
            return true;
        });
    // False means the sheet did not end with OK, not that nothing changed: values taken over by an
    // earlier Apply stay in the caller's objects.
    if (DoModalSheet(sheet) != IDOK) return false;
    copyBack();
    return true;
}
