/*
 * Runs the settings sheet and moves values between the window's settings, the page members and the
 * controls. RunPositionSettings seeds the members from the settings, each page's OnInitDialog
 * shows them, OnKillActive reads the controls back, and a final step copies the members into the
 * settings on Apply or OK. Button and checkbox handlers mostly change the controls alone, so the
 * members lag behind until OnKillActive has run. Small tables tie control ids to members, and the
 * order of their rows matters because loops and stored values use the row number.
 */
#include "windows/positions/PosSettingsPages.h"

#include "app/frames/ModalDialog.h"
#include "app/shell/DrawingResources.h"
#include "controls/DialogUpdate.h"
#include "controls/PageUtil.h"
#include "controls/SwSettingsSheet.h"
#include "platform/ResourceIds.h"
#include "platform/Resources.h"
#include "platformgui/Button.h"
#include "platformgui/ColourButton.h"
#include "platformgui/ComboBox.h"
#include "controls/SwGeneralPg.h"
#include "windows/positions/OptionsRiskIds.h"
#include "windows/positions/PosColourSchemes.h"
#include "windows/positions/PositionsIds.h"
#include "windows/positions/PsGeneralIds.h"

#include "controls/FontChoice.h"

using namespace PositionsIds;
using namespace PsGeneralIds;
namespace PC = PosColumns;

namespace {

// The General page's colour buttons in the order of CPsGeneralPg::m_colours, each with its place
// in a scheme's preset and its settings key.
struct PsColourButton {
    int id;
    // Index into the colour row that PosSchemes::Preset returns.
    int preset;
    // A member pointer, so one loop can both read and write the matching setting.
    COLORREF CPosSettings::*colour;
};
// The loops run to m_colours.size() and index this table, so it needs exactly as many rows as
// m_colours, in the same order. Negative and short share one preset colour but are stored as two
// settings, so the trader can still set them apart.
const PsColourButton kPsColourButtons[] = {
    {IdcPsgBack1, PosSchemes::Back1, &CPosSettings::SkinFirstColor},
    {IdcPsgBack2, PosSchemes::Back2, &CPosSettings::SkinSecondColor},
    {IdcPsgGrid, PosSchemes::Grid, &CPosSettings::SkinGridColor},
    {IdcPsgText, PosSchemes::Text, &CPosSettings::SkinTextColor},
    {IdcPsgPositive, PosSchemes::Positive, &CPosSettings::SkinPosColor},
    {IdcPsgNegative, PosSchemes::NegativeShort, &CPosSettings::SkinNegColor},
    {IdcPsgLong, PosSchemes::Long, &CPosSettings::SkinLongColor},
    {IdcPsgShort, PosSchemes::NegativeShort, &CPosSettings::SkinShortColor},
    {IdcPsgTotal, PosSchemes::Total, &CPosSettings::SkinTotalColor},
};

struct PsText {
    UINT id;
    const char* english;
};

// The row number in this and the next three tables is the combo place and also the stored setting:
// 0 is the top for TotalRowPos, and 2 is 15 seconds for SortInterval. Moving a row would change
// the meaning of settings already saved.
const PsText kPsTotalPlaces[] = {{IdsPsTopOfPage, "Top of page"}, {IdsPsBottomOfPage, "Bottom of page"}};
const PsText kPsIntervals[] = {{IdsPs5Seconds, "5 seconds"},   {IdsPs10Seconds, "10 seconds"},
                               {IdsPs15Seconds, "15 seconds"}, {IdsPs30Seconds, "30 seconds"},
                               {IdsPs60Seconds, "60 seconds"}, {IdsPs5Minutes, "5 minutes"}};
const PsText kPsColourBy[] = {{IdsPsByPosition, "Position"}, {IdsPsByLastTick, "Last tick"}};
const PsText kPsDoubleClicks[] = {
    {IdsPsDcNone, "None"},
    {IdsPsDcDetails, "View details"},
    {IdsPsDcSetLink, "Set link symbol"},
    {IdsPsDcFocus, "Switch to focus window"},
    {IdsPsDcLevelOne, "Open Level I"},
    {IdsPsDcLevelTwo, "Open Level II"},
    {IdsPsDcMini, "Open Mini"},
    {IdsPsDcClassicChart, "Open Classic Chart"},
    {IdsPsDcChart, "Open Chart"},
    {IdsPsDcExchangeAlerts, "Open Exchange Alerts"},
};
// These three are row numbers, not string ids, and must follow the tables above. The ten fixed
// actions take 0 to 9, so "Open List OE", appended when the page opens, is 10.
constexpr int kPsDcLevelOne = 4;
constexpr int kPsDcListOe = 10;
constexpr int kPsSixtySeconds = 4;

template <size_t N> QStringList PsTexts(const PsText (&texts)[N])
{
    QStringList out;
    for (const PsText& t : texts)
        out << PageUtil::Text(t.id, t.english);
    return out;
}

QString PsCaption()
{
    return PageUtil::Text(IdsPsSettingsTitle, "Position Summary Settings");
}

struct PsCheck {
    int id;
    bool CPsMiscPg::*flag;
};
// Only plain switches are listed. The total row and auto-sort boxes are missing because their
// members hold a combo place, with -1 for off, and m_orderConfirm has no box on this page.
const PsCheck kPsChecks[] = {
    {IdcPsmTotalStatus, &CPsMiscPg::m_totalStatus}, {IdcPsmPosOnly, &CPsMiscPg::m_posOnly},
    {IdcPsmIncHidden, &CPsMiscPg::m_incHidden},     {IdcPsmRestoreFilter, &CPsMiscPg::m_restoreFilter},
    {IdcPsmExpAbs, &CPsMiscPg::m_expAbs},           {IdcPsmColorRow, &CPsMiscPg::m_colorRow},
    {IdcPsmColDblClk, &CPsMiscPg::m_colDblClk},
};

} // namespace

// ----------------------------------------------------------------------- Totals Row Columns

CPsTotalColsDlg::CPsTotalColsDlg(CWnd* parent) : CDialog(IddPsTotalCols, parent)
{
    // The zeros from the member's initialiser would name column 0 in every place.
    m_places.fill(-1);
    m_list.SubclassDlgItem(IdcPstList, this);
    MapCommand(IdcPstSelectAll, [this] { CheckAll(true); });
    MapCommand(IdcPstClearAll, [this] { CheckAll(false); });
}

// Line i of the list box stands for the column id at place i here, and both OnInitDialog and OnOK
// depend on that. The 44 ids fit easily into the 91 places.
const std::vector<int>& CPsTotalColsDlg::LineColumns()
{
    static const std::vector<int> lines = {
        PC::QtyBot,   PC::QtySld,     PC::QtySldLong, PC::QtySldShort,    PC::TotalQty,        PC::Exes,
        PC::Pos,      PC::OpgPos,     PC::DayPos,     PC::Located,        PC::Conver,          PC::Hedges,
        PC::Leverage, PC::PosAvgPrc,  PC::AepBot,     PC::AepSld,         PC::AepSldLong,      PC::AepSldShort,
        PC::Fees,     PC::DollarsBot, PC::DollarsSld, PC::DollarsSldLong, PC::DollarsSldShort, PC::Real,
        PC::Unreal,   PC::TotalPnl,   PC::NetPnl,     PC::Exposure,       PC::DayExposure,     PC::PnlPerShare,
        PC::DailyPnl, PC::Value,      PC::BpUsed,     PC::PctOfPort,      PC::PosDelta,        PC::PosGamma,
        PC::PosTheta, PC::DeltaExp,   PC::DeltaLev,   PC::RealNc,         PC::UnrealNc,        PC::TotalNc,
        PC::NetNc,    PC::BpUsedNc,
    };
    return lines;
}

// Follows the same rule as CPosSettings::IsTotalColumn: ids after the first empty place do not
// count. With 4, -1, 12 the id 12 is not held.
bool CPsTotalColsDlg::Holds(const Places& places, int id)
{
    for (int place : places) {
        if (place < 0) return false;
        if (place == id) return true;
    }
    return false;
}

bool CPsTotalColsDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_list.ResetContent();
    const std::vector<int>& lines = LineColumns();
    for (int i = 0; i < int(lines.size()); ++i) {
        // The column name strings are numbered in parallel with the column ids, so the string is
        // found by adding the id to the first one.
        m_list.AddString(LoadResString(IdsPsColumnFirst + UINT(lines[size_t(i)])));
        m_list.SetCheck(i, Holds(m_places, lines[size_t(i)]) ? 1 : 0);
    }
    return true;
}

// Changes the ticks only; m_places stays as it was until OnOK, so leaving by Cancel drops the
// change.
void CPsTotalColsDlg::CheckAll(bool check)
{
    for (int i = 0; i < m_list.GetCount(); ++i)
        m_list.SetCheck(i, check ? 1 : 0);
}

void CPsTotalColsDlg::OnOK()
{
    // Built anew from the ticks, so the ids come out packed and in line order, whatever order they
    // had before. An id that has no line in the list is dropped.
    m_places.fill(-1);
    const std::vector<int>& lines = LineColumns();
    int used = 0;
    for (int i = 0; i < int(lines.size()) && i < m_list.GetCount(); ++i)
        if (m_list.GetCheck(i) == 1) m_places[size_t(used++)] = lines[size_t(i)];
    CDialog::OnOK();
}

// ------------------------------------------------------------------------------ General

CPsGeneralPg::CPsGeneralPg() : CPropertyPage(IddPsGeneralPg)
{
    m_list.SubclassDlgItem(IdcPsgColumns, this);
    for (const PsColourButton& b : kPsColourButtons)
        m_placed.Place<CColourButton>(this, b.id);
    // Starting colours for a page used by itself; RunPositionSettings replaces them with the
    // window's own.
    const COLORREF* dark = PosSchemes::Preset(PosSchemes::Dark);
    for (size_t i = 0; i < m_colours.size(); ++i)
        m_colours[i] = dark[kPsColourButtons[i].preset];
    m_chooseFont = [this](QFont& font) { return FontChoice::Choose(this, font); };
    MapCommand(IdcPsgSelectAll, [this] { CheckAll(true); });
    MapCommand(IdcPsgClearAll, [this] { CheckAll(false); });
    MapCommand(IdcPsgDefaults, [this] { OnDefaults(); });
    MapCommand(IdcPsgFont, [this] { OnFont(); });
    MapNotify(IdcPsgScheme, CBN_SELCHANGE, [this] { OnSchemeChosen(); });
    // A colour chosen in any button makes the scheme the trader's own.
    MapMessage(CPN_SELENDOK, [this](WPARAM, LPARAM) -> LRESULT {
        // Only the combo moves here. ShowScheme is not called, so the colour just chosen and the
        // other buttons stay as they are.
        if (auto* combo = GetDlgItemAs<CComboBox>(IdcPsgScheme))
            combo->SetCurSel(PosSchemes::PlaceOfIndex(PosSchemes::Custom));
        return 0;
    });
}

// Fills the buttons only; m_colours catches up in OnKillActive.
void CPsGeneralPg::ShowScheme(int scheme)
{
    PosSchemes::ShowOnButtons(*this, scheme, kPsColourButtons);
}

void CPsGeneralPg::OnSchemeChosen()
{
    const auto* combo = GetDlgItemAs<CComboBox>(IdcPsgScheme);
    // The combo's place and the stored scheme index are different numbers, so every passage
    // between them has to go through IndexOfPlace or PlaceOfIndex.
    if (combo) ShowScheme(PosSchemes::IndexOfPlace(combo->GetCurSel()));
}

void CPsGeneralPg::OnFont()
{
    // The chooser works on a copy, so a cancelled dialog leaves m_font and m_fontChosen alone.
    QFont font = m_font;
    if (!m_chooseFont || !m_chooseFont(font)) return;
    m_font = font;
    m_fontChosen = true;
    SetDlgItemText(IdcPsgFontText, CSwGeneralPg::FontText(m_font));
}

bool CPsGeneralPg::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    m_list.ResetContent();
    // List line i is column id i. The names may be fewer than the columns, and m_columns has no
    // place beyond ColumnCount, so both limits are needed.
    for (int i = 0; i < int(m_columnNames.size()) && i < CPosSettings::ColumnCount; ++i) {
        m_list.AddString(m_columnNames[i]);
        m_list.SetCheck(i, m_columns[size_t(i)] ? 1 : 0);
    }
    CheckDlgButton(IdcPsgGridLines, m_gridLines ? BST_CHECKED : BST_UNCHECKED);
    const QString automatic = PageUtil::Text(OptionsRiskIds::IdsOrDefault, "Default");
    for (size_t i = 0; i < m_colours.size(); ++i)
        if (auto* button = GetDlgItemAs<CColourButton>(kPsColourButtons[i].id)) {
            button->SetColour(m_colours[i]);
            button->SetDefaultColour(m_colours[i]);
            // Background 1 and the totals row offer their scheme's colour as "Default".
            if (kPsColourButtons[i].id == IdcPsgBack1 || kPsColourButtons[i].id == IdcPsgTotal)
                button->SetDefaultText(automatic);
        }
    PageUtil::Fill(GetDlgItemAs<CComboBox>(IdcPsgScheme), PosSchemes::Names());
    // The names must be in the combo before one of them can be selected.
    if (auto* combo = GetDlgItemAs<CComboBox>(IdcPsgScheme)) combo->SetCurSel(PosSchemes::PlaceOfIndex(m_scheme));
    SetDlgItemText(IdcPsgFontText, CSwGeneralPg::FontText(m_font));
    return true;
}

void CPsGeneralPg::CheckAll(bool check)
{
    for (int i = 0; i < m_list.GetCount(); ++i)
        m_list.SetCheck(i, check ? 1 : 0);
}

// Most of this reaches the members through OnKillActive. The font is set directly, since the page
// shows it only as text that cannot be read back, and m_fontChosen makes the program's font count
// as a choice to be stored.
void CPsGeneralPg::OnDefaults()
{
    if (auto* combo = GetDlgItemAs<CComboBox>(IdcPsgScheme))
        combo->SetCurSel(PosSchemes::PlaceOfIndex(PosSchemes::Dark));
    ShowScheme(PosSchemes::Dark);
    m_font = m_globalFont;
    m_fontChosen = true;
    SetDlgItemText(IdcPsgFontText, CSwGeneralPg::FontText(m_font));
    CheckDlgButton(IdcPsgGridLines, BST_UNCHECKED);
    CheckAll(false);
    // The same first eight ids that the CPosSettings constructor gives a width. The loop must
    // follow CheckAll(false), which would clear them again.
    for (int i = 0; i < 8 && i < m_list.GetCount(); ++i)
        m_list.SetCheck(i, 1);
}

// Nothing on this page can be invalid, so leaving it is never refused. A control that is not found
// leaves its member unchanged.
bool CPsGeneralPg::OnKillActive()
{
    for (int i = 0; i < m_list.GetCount() && i < CPosSettings::ColumnCount; ++i)
        m_columns[size_t(i)] = m_list.GetCheck(i) == 1;
    m_gridLines = IsDlgButtonChecked(IdcPsgGridLines) != 0;
    for (size_t i = 0; i < m_colours.size(); ++i)
        if (const auto* button = GetDlgItemAs<CColourButton>(kPsColourButtons[i].id))
            m_colours[i] = button->GetColour();
    if (const auto* combo = GetDlgItemAs<CComboBox>(IdcPsgScheme))
        m_scheme = PosSchemes::IndexOfPlace(combo->GetCurSel());
    return true;
}

// ------------------------------------------------------------------------ Miscellaneous

CPsMiscPg::CPsMiscPg() : CPropertyPage(IddPsMiscPg)
{
    m_totalCols.fill(-1);
    MapCommand(IdcPsmDefaults, [this] { OnDefaults(); });
    MapCommand(IdcPsmTotalCols, [this] { OnTotalCols(); });
    // Switching a choice on with nothing chosen picks the usual one.
    MapCommand(IdcPsmAutoSort, [this] {
        // An earlier choice is kept: with 15 seconds chosen, switching the box off and on again
        // still shows 15 seconds. Only an empty combo gets 60 seconds.
        if (IsDlgButtonChecked(IdcPsmAutoSort) && Sel(IdcPsmSortInterval) < 0)
            Select(IdcPsmSortInterval, kPsSixtySeconds);
    });
    MapCommand(IdcPsmTotalRow, [this] {
        if (IsDlgButtonChecked(IdcPsmTotalRow) && Sel(IdcPsmTotalPos) < 0) Select(IdcPsmTotalPos, 0);
    });
    MapEnableRules();
}

// A missing combo and an empty selection both give -1, so callers need only test for a negative
// value.
int CPsMiscPg::Sel(int id) const
{
    const auto* combo = GetDlgItemAs<CComboBox>(id);
    return combo ? combo->GetCurSel() : -1;
}

void CPsMiscPg::Select(int id, int index)
{
    PageUtil::Select(GetDlgItemAs<CComboBox>(id), index);
}

void CPsMiscPg::MapEnableRules()
{
    // Makes an enable rule that follows one checkbox. The id is captured by value because the rule
    // is called long after this function has returned.
    const auto checked = [this](int id) { return [this, id](CCmdUI* ui) { ui->Enable(IsDlgButtonChecked(id) != 0); }; };
    MapUpdateCommandUI(IdcPsmSortInterval, checked(IdcPsmAutoSort));
    MapUpdateCommandUI(IdcPsmTotalPos, checked(IdcPsmTotalRow));
    MapUpdateCommandUI(IdcPsmTotalCols, checked(IdcPsmTotalRow));
    MapUpdateCommandUI(IdcPsmColorRowBy, checked(IdcPsmColorRow));
    // A disabled box keeps its tick, and OnKillActive still stores it.
    MapUpdateCommandUI(IdcPsmIncHidden, checked(IdcPsmPosOnly));
    MapUpdateCommandUI(IdcPsmColDblClk, [this](CCmdUI* ui) {
        const int action = Sel(IdcPsmDoubleClick);
        // The setting applies to just two of the actions, places 4 and 10, so the rule looks at
        // the combo and not at a checkbox.
        ui->Enable(action == kPsDcLevelOne || action == kPsDcListOe);
    });
}

bool CPsMiscPg::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    PageUtil::Fill(GetDlgItemAs<CComboBox>(IdcPsmTotalPos), PsTexts(kPsTotalPlaces));
    PageUtil::Fill(GetDlgItemAs<CComboBox>(IdcPsmSortInterval), PsTexts(kPsIntervals));
    PageUtil::Fill(GetDlgItemAs<CComboBox>(IdcPsmColorRowBy), PsTexts(kPsColourBy));
    QStringList actions = PsTexts(kPsDoubleClicks);
    // Added last, so that the places 0 to 9 mean the same whether or not this action is allowed.
    if (m_listOeAllowed) actions << PageUtil::Text(IdsPsDcListOe, "Open List OE");
    PageUtil::Fill(GetDlgItemAs<CComboBox>(IdcPsmDoubleClick), actions);
    for (const PsCheck& c : kPsChecks)
        CheckDlgButton(c.id, this->*c.flag ? BST_CHECKED : BST_UNCHECKED);
    // A negative place stands for off, so a single member carries both the box and the combo.
    CheckDlgButton(IdcPsmTotalRow, m_totalRowPos >= 0 ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IdcPsmAutoSort, m_sortInterval >= 0 ? BST_CHECKED : BST_UNCHECKED);
    Select(IdcPsmTotalPos, m_totalRowPos);
    Select(IdcPsmSortInterval, m_sortInterval);
    Select(IdcPsmColorRowBy, m_colorRowBy);
    Select(IdcPsmDoubleClick, m_doubleClkAct);
    // Comes last because the enable rules read the boxes and combos filled above.
    PageUtil::UpdateControls(this);
    return true;
}

// The interval, total place and colour-by combos keep their choices, as does m_totalCols, so
// ticking a box again brings the previous choice back.
void CPsMiscPg::OnDefaults()
{
    for (const PsCheck& c : kPsChecks)
        CheckDlgButton(c.id, BST_UNCHECKED);
    CheckDlgButton(IdcPsmTotalRow, BST_UNCHECKED);
    CheckDlgButton(IdcPsmAutoSort, BST_UNCHECKED);
    // Set directly, as no control on this page carries it.
    m_orderConfirm = true;
    Select(IdcPsmDoubleClick, 1);
    PageUtil::UpdateControls(this);
}

void CPsMiscPg::OnTotalCols()
{
    CPsTotalColsDlg dlg(this);
    // The dialog edits a copy, which is taken back only after IDOK.
    dlg.m_places = m_totalCols;
    const int result = m_runTotalCols ? m_runTotalCols(dlg) : int(DoModalDialog(dlg));
    if (result == IDOK) m_totalCols = dlg.m_places;
}

bool CPsMiscPg::OnKillActive()
{
    const bool autoSort = IsDlgButtonChecked(IdcPsmAutoSort) != 0;
    const bool colorRow = IsDlgButtonChecked(IdcPsmColorRow) != 0;
    const bool totalRow = IsDlgButtonChecked(IdcPsmTotalRow) != 0;
    const QString caption = PsCaption();
    // All checks come before the first member is written, so a warning leaves every member as it
    // was. A combo is checked only while its box is ticked, since an unused one may be empty.
    if (autoSort && Sel(IdcPsmSortInterval) < 0)
        return WarnAndFocus(PageUtil::Text(IdsPsNoSortInterval, "Please select an auto-sort interval."), caption,
                            IdcPsmSortInterval);
    if (colorRow && Sel(IdcPsmColorRowBy) < 0)
        return WarnAndFocus(PageUtil::Text(IdsPsNoColorRow, "Please select a color row option."), caption,
                            IdcPsmColorRowBy);
    if (totalRow && Sel(IdcPsmTotalPos) < 0)
        return WarnAndFocus(PageUtil::Text(IdsPsNoTotalRowPos, "Please select a position for the 'Totals' row."),
                            caption, IdcPsmTotalPos);
    // No box switches the action off ("None" is itself a choice), so a selection is always
    // required.
    if (Sel(IdcPsmDoubleClick) < 0)
        return WarnAndFocus(PageUtil::Text(IdsPsNoDoubleClick, "Please select a double-click action."), caption,
                            IdcPsmDoubleClick);
    for (const PsCheck& c : kPsChecks)
        this->*c.flag = IsDlgButtonChecked(c.id) != 0;
    // With the box off, the place still chosen in the combo is dropped: 15 seconds gives 2 when
    // ticked and -1 when not.
    m_sortInterval = autoSort ? Sel(IdcPsmSortInterval) : -1;
    m_totalRowPos = totalRow ? Sel(IdcPsmTotalPos) : -1;
    // With row colouring off the combo may be empty, and -1 then becomes 0, the position sign.
    m_colorRowBy = std::max(Sel(IdcPsmColorRowBy), 0);
    m_doubleClkAct = Sel(IdcPsmDoubleClick);
    return true;
}

// -------------------------------------------------------------------------------- sheet

bool RunPositionSettings(CWnd* parent, CPosSettings& s, const QStringList& columnNames, const QFont& listFont,
                         const QFont& programFont, const std::function<void(CPsGeneralPg&, CPsMiscPg&)>& beforeRun,
                         const std::function<void()>& applied)
{
    // The sheet is given the addresses of these local pages, so they must live until DoModalSheet
    // returns.
    CSwSettingsSheet sheet(PsCaption(), parent);
    CPsGeneralPg general;
    CPsMiscPg misc;
    general.m_columnNames = columnNames;
    for (int i = 0; i < CPosSettings::ColumnCount; ++i)
        general.m_columns[size_t(i)] = s.widths[size_t(i)] > 0;
    general.m_gridLines = s.SkinGridLines;
    general.m_scheme = s.SkinTheme;
    for (size_t i = 0; i < general.m_colours.size(); ++i)
        general.m_colours[i] = s.*kPsColourButtons[i].colour;
    general.m_font = listFont;
    general.m_globalFont = programFont;
    misc.m_totalStatus = s.TotalStatus;
    // Values outside the combo's range become -1 here and in the next line, so a stored 7 shows as
    // off and is saved as -1 after OK.
    misc.m_totalRowPos = s.TotalRowShown() ? s.TotalRowPos : -1;
    misc.m_sortInterval = s.SortInterval >= 0 && s.SortInterval <= 5 ? s.SortInterval : -1;
    misc.m_posOnly = s.PosOnly;
    misc.m_incHidden = s.IncHidden;
    misc.m_restoreFilter = s.RestoreFilter;
    misc.m_expAbs = s.ExpAbs;
    misc.m_colorRow = s.ColorRow;
    misc.m_colorRowBy = s.ColorRowBy;
    misc.m_doubleClkAct = s.DoubleClkAct;
    misc.m_colDblClk = s.ColDblClk;
    misc.m_orderConfirm = s.OrderConfirm;
    misc.m_totalCols = s.totalCols;
    sheet.AddPage(&general);
    sheet.AddPage(&misc);
    // Called after the settings were copied in, so the caller can override them and set what they
    // do not hold, such as m_listOeAllowed.
    if (beforeRun) beforeRun(general, misc);
    // Shared by Apply and OK. It reads only the page members, never the controls, so it relies on
    // OnKillActive having stored them.
    const auto take = [&] {
        s.SkinGridLines = general.m_gridLines;
        s.SkinTheme = general.m_scheme;
        for (size_t i = 0; i < general.m_colours.size(); ++i)
            s.*kPsColourButtons[i].colour = general.m_colours[i];
        // Without a choice the settings keep their hasFont, so a window with no font of its own
        // does not gain one just by pressing OK.
        if (general.m_fontChosen) {
            s.hasFont = true;
            s.font = LogFontFromFont(general.m_font);
        }
        // A column that stays shown keeps its width, and a newly shown one gets 70. Hiding a
        // column loses its width: one of 120 that is hidden, applied and shown again comes back at
        // 70. The filler lies outside the loop and is untouched.
        for (int i = 0; i < CPosSettings::ColumnCount; ++i) {
            int& width = s.widths[size_t(i)];
            if (!general.m_columns[size_t(i)])
                width = 0;
            else if (width <= 0)
                width = 70;
        }
        s.TotalStatus = misc.m_totalStatus;
        s.TotalRowPos = misc.m_totalRowPos;
        s.SortInterval = misc.m_sortInterval;
        s.PosOnly = misc.m_posOnly;
        s.IncHidden = misc.m_incHidden;
        s.RestoreFilter = misc.m_restoreFilter;
        s.ExpAbs = misc.m_expAbs;
        s.ColorRow = misc.m_colorRow;
        s.ColorRowBy = misc.m_colorRowBy;
        s.DoubleClkAct = misc.m_doubleClkAct;
        s.ColDblClk = misc.m_colDblClk;
        s.OrderConfirm = misc.m_orderConfirm;
        s.totalCols = misc.m_totalCols;
    };
    if (applied)
        sheet.SetApplyHandler([&] {
            // The settings must be filled before the callback, which works from them. They keep
            // these values even if the sheet is cancelled later and the function returns false.
            take();
            applied();
            return true;
        });
    if (DoModalSheet(sheet) != IDOK) return false;
    // Needed even after an Apply, as the pages may have changed since; taking the same values
    // twice changes nothing.
    take();
    return true;
}
