/*
 * Edits a copy of the window's settings in m_settings through one page of controls. The tables
 * below tie combo entries, colour buttons and check boxes to the stored values, and the same
 * tables serve to fill, show and read the controls. The constructor connects commands and enable
 * rules, OnInitDialog fills the controls before ShowSettings selects in them, and OnOK checks the
 * input before it writes the controls back. The font is the exception: OnFont and RestoreDefaults
 * put it into m_settings at once.
 */
#include "windows/quotes/TopTenSettingsDlg.h"

#include <algorithm>

#include "controls/DialogUpdate.h"
#include "controls/FontChoice.h"
#include "controls/SwGeneralPg.h"
#include "controls/SwSettingsIds.h"
#include "core/global/StationRights.h"
#include "platformgui/ColourButton.h"
#include "platformgui/ComboBox.h"
#include "platformgui/Edit.h"
#include "platformgui/MessageBox.h"
#include "platformgui/UpDown.h"
#include "windows/quotes/TopTenCells.h"
#include "windows/quotes/TopTenIds.h"

using namespace TopTenIds;
using namespace SwSettingsIds;

namespace {

// One combo entry: the text's id, its English fallback and the value stored in the settings. The
// position in the table is the combo index, which often differs from the value: in the schemes
// "Night" is index 3 and stores 9.
struct TtEntry {
    UINT id;
    const char* english;
    int value;
};

// The combos' entries in their order, with the values they store.
const TtEntry kTtSchemes[] = {
    {IdsSwThemeNone, "None", 0},     {IdsSwThemeDark, "Dark", 100}, {IdsSwThemeSnow, "Snow", 7},
    {IdsSwThemeNight, "Night", 9},   {IdsSwThemeStorm, "Storm", 1}, {IdsSwThemeIce, "Ice", 2},
    {IdsSwThemeForest, "Forest", 6}, {IdsSwThemeMoney, "Money", 5}, {IdsSwThemeLava, "Lava", 8},
    {IdsSwThemeDesert, "Desert", 4}, {IdsSwThemeGrape, "Grape", 3}, {IdsSwThemeCustom, "Custom", 10}};
const TtEntry kTtTypes[] = {{IdsSwTypeNone, "None", 1}, {IdsSwTypeRow, "Row", 2}, {IdsSwTypeColumn, "Column", 3}};
// Listed in reverse of the stored values, so index 0 is Text with value 3. Convert with TtIndexOf
// and TtValueAt, never by using the index as the value.
const TtEntry kTtStyles[] = {
    {IdsSwStyleText, "Text", 3}, {IdsSwStyleSolid, "Solid", 2}, {IdsSwStyleBorder, "Border", 1}};
const TtEntry kTtBasedOn[] = {
    {IdsSwBasedLast, "Last", 2}, {IdsSwBasedChange, "Change", 3}, {IdsSwBasedOpenChg, "Open Chg", 22}};
// Here the index equals the value, and the code below compares the selection directly with 1 for
// "Specific".
const TtEntry kTtDurations[] = {{IdsSwInfinite, "Infinite", 0}, {IdsSwSpecific, "Specific", 1}};
// The last entry ("Open List OE") is offered only with the ListOE option.
const TtEntry kTtDoubleClicks[] = {{IdsSwDcNone, "None", 0},
                                   {IdsSwDcSetLink, "Set link symbol", 1},
                                   {IdsSwDcFocusWindow, "Switch to focus window", 2},
                                   {IdsSwDcLevelOne, "Open Level I", 3},
                                   {IdsSwDcLevelTwo, "Open Level II", 4},
                                   {IdsSwDcMini, "Open Mini", 5},
                                   {IdsSwDcClassicChart, "Open Classic Chart", 6},
                                   {IdsSwDcChart, "Open Chart", 7},
                                   {IdsSwDcExchangeAlerts, "Open Exchange Alerts", 8},
                                   {IdsSwDcListOe, "Open List OE", 9}};

// Pairs a colour button with the settings member it edits, by pointer to member, so one loop can
// serve all the buttons.
struct TtColourField {
    int id;
    COLORREF CTopTenSettings::*colour;
};
const TtColourField kTtColours[] = {
    {IdcTtsBack1, &CTopTenSettings::SkinFirstColor},  {IdcTtsBack2, &CTopTenSettings::SkinSecondColor},
    {IdcTtsGrid, &CTopTenSettings::SkinGridColor},    {IdcTtsText, &CTopTenSettings::SkinTextColor},
    {IdcTtsPositive, &CTopTenSettings::SkinPosColor}, {IdcTtsNegative, &CTopTenSettings::SkinNegColor},
    {IdcTtsHigh, &CTopTenSettings::SkinHighColor},    {IdcTtsLow, &CTopTenSettings::SkinLowColor},
};

// The same pairing for check boxes and switches.
struct TtCheckField {
    int id;
    bool CTopTenSettings::*flag;
};
const TtCheckField kTtChecks[] = {
    {IdcTtsGridLines, &CTopTenSettings::SkinGridLines},   {IdcTtsColDblClk, &CTopTenSettings::ColDblClk},
    {IdcTtsHiliteSymbol, &CTopTenSettings::HiliteSymbol}, {IdcTtsHiliteLast, &CTopTenSettings::HiliteLast},
    {IdcTtsHiliteBidAsk, &CTopTenSettings::HiliteBidAsk}, {IdcTtsHiliteHiLow, &CTopTenSettings::HiliteHiLow},
};

// Keeps the table's order; the two lookups below depend on the combo having the same order.
template <size_t N> QStringList TtTexts(const TtEntry (&entries)[N])
{
    QStringList texts;
    for (const TtEntry& e : entries)
        texts << PageUtil::Text(e.id, e.english);
    return texts;
}

// Gives -1 for a value not in the table, which as a combo index means no selection.
template <size_t N> int TtIndexOf(const TtEntry (&entries)[N], int value)
{
    for (size_t i = 0; i < N; ++i)
        if (entries[i].value == value) return int(i);
    return -1;
}

// A combo without a selection gives index -1, so the caller's fallback is returned instead of
// reading outside the table.
template <size_t N> int TtValueAt(const TtEntry (&entries)[N], int index, int otherwise)
{
    return index >= 0 && size_t(index) < N ? entries[index].value : otherwise;
}

} // namespace

// The font chooser is a shared static function object, so replacing it changes the chooser for
// every instance of this dialog.
std::function<bool(QFont&, QWidget*)> CTtSettingsDlg::s_chooseFont = [](QFont& font, QWidget* parent) {
    return FontChoice::Choose(parent, font);
};

CTtSettingsDlg::CTtSettingsDlg(CWnd* parent) : CDialog(IddTtSettings, parent)
{
    m_columns.SubclassDlgItem(IdcTtsColumns, this);
    // The colour buttons and the spin control are placed here, before OnInitDialog looks them up
    // to set colours and range.
    for (const TtColourField& c : kTtColours)
        m_placed.Place<CColourButton>(this, c.id);
    m_placed.Place<CSpinButtonCtrl>(this, IdcTtsSecondsSpin);
    MapCommand(IdcTtsSelectAll, [this] { CheckAllColumns(true); });
    MapCommand(IdcTtsClearAll, [this] { CheckAllColumns(false); });
    MapCommand(IdcTtsDefaults, [this] { RestoreDefaults(); });
    MapCommand(IdcTtsFont, [this] { OnFont(); });
    // Without a selection the scheme falls back to 100, "Dark".
    MapNotify(IdcTtsScheme, CBN_SELCHANGE,
              [this] { ApplyColourScheme(TtValueAt(kTtSchemes, Sel(IdcTtsScheme), 100)); });
    // A colour chosen in any button makes the scheme "Custom".
    MapMessage(CPN_SELENDOK, [this](WPARAM, LPARAM) -> LRESULT {
        // 10 is the stored value, not the index; "Custom" is the last entry, at index 11.
        Select(IdcTtsScheme, TtIndexOf(kTtSchemes, 10));
        return 0;
    });
    MapEnableRules();
}

// A missing control reads like an empty selection, so callers need just one check for -1.
int CTtSettingsDlg::Sel(int id) const
{
    const auto* combo = GetDlgItemAs<CComboBox>(id);
    return combo ? combo->GetCurSel() : -1;
}

void CTtSettingsDlg::Select(int id, int index)
{
    if (auto* combo = GetDlgItemAs<CComboBox>(id)) combo->SetCurSel(index);
}

// Registers which controls are enabled for the chosen highlight type. The rules look at the combos
// when they run, not at m_settings, so they follow a choice that has not been confirmed yet. None
// disables all the highlight controls mapped here, Row enables the basis and the high and low
// colours, and Column enables the symbol, last and bid/ask switches.
void CTtSettingsDlg::MapEnableRules()
{
    const auto typeIs = [this](std::initializer_list<int> types) {
        // Without a selection the type becomes 0, which no rule lists, so the controls are
        // disabled.
        const int type = TtValueAt(kTtTypes, Sel(IdcTtsType), 0);
        return std::find(types.begin(), types.end(), type) != types.end();
    };
    for (int id : {int(IdcTtsHiliteSymbol), int(IdcTtsHiliteLast), int(IdcTtsHiliteBidAsk)})
        MapUpdateCommandUI(id, [typeIs](CCmdUI* ui) { ui->Enable(typeIs({CTopTenSettings::HiliteColumn})); });
    for (int id : {int(IdcTtsStyle), int(IdcTtsHiliteHiLow), int(IdcTtsDuration)})
        MapUpdateCommandUI(id, [typeIs](CCmdUI* ui) {
            ui->Enable(typeIs({CTopTenSettings::HiliteRow, CTopTenSettings::HiliteColumn}));
        });
    for (int id : {int(IdcTtsSeconds), int(IdcTtsSecondsSpin)})
        MapUpdateCommandUI(id, [this, typeIs](CCmdUI* ui) {
            // Seconds need a highlight and the duration "Specific", which is index 1.
            ui->Enable(typeIs({CTopTenSettings::HiliteRow, CTopTenSettings::HiliteColumn}) && Sel(IdcTtsDuration) == 1);
        });
    for (int id : {int(IdcTtsBasedOn), int(IdcTtsHigh), int(IdcTtsLow)})
        MapUpdateCommandUI(id, [typeIs](CCmdUI* ui) { ui->Enable(typeIs({CTopTenSettings::HiliteRow})); });
    // Index 9 is "Open List OE"; in the double-click table index and value are the same.
    MapUpdateCommandUI(IdcTtsColDblClk, [this](CCmdUI* ui) { ui->Enable(Sel(IdcTtsDoubleClick) == 9); });
}

bool CTtSettingsDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    PageUtil::Fill(GetDlgItemAs<CComboBox>(IdcTtsScheme), TtTexts(kTtSchemes));
    PageUtil::Fill(GetDlgItemAs<CComboBox>(IdcTtsType), TtTexts(kTtTypes));
    PageUtil::Fill(GetDlgItemAs<CComboBox>(IdcTtsStyle), TtTexts(kTtStyles));
    PageUtil::Fill(GetDlgItemAs<CComboBox>(IdcTtsBasedOn), TtTexts(kTtBasedOn));
    PageUtil::Fill(GetDlgItemAs<CComboBox>(IdcTtsDuration), TtTexts(kTtDurations));
    QStringList doubleClicks = TtTexts(kTtDoubleClicks);
    // Only the last entry may be removed this way: the other indices then still match the table,
    // which keeps all ten.
    if (!StationRights().m_cmdInfo.m_bListOe) doubleClicks.removeLast();
    PageUtil::Fill(GetDlgItemAs<CComboBox>(IdcTtsDoubleClick), doubleClicks);
    // The index is LocalPrec itself: "2" is 0, "6" is 4 and "Use Global" is 5.
    PageUtil::Fill(GetDlgItemAs<CComboBox>(IdcTtsDecimals),
                   {QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5"),
                    QStringLiteral("6"), PageUtil::Text(IdsSwUseGlobal, "Use Global")});
    if (auto* spin = GetDlgItemAs<CSpinButtonCtrl>(IdcTtsSecondsSpin)) {
        // The spin control's own position is not the number shown. It sits in the middle of its
        // range, and OnNotify answers each step so that it stays there, leaving room for both
        // arrows.
        spin->SetRange32(0, 32767);
        spin->SetPos32(16383);
    }
    for (const TtColourField& c : kTtColours)
        if (auto* button = GetDlgItemAs<CColourButton>(c.id)) {
            // The button's default is the colour in use when the dialog opens, until a scheme is
            // applied.
            button->SetDefaultColour(m_settings.*c.colour);
            button->SetDefaultText(PageUtil::Text(IdsSwDefaultColour, "Default"));
        }
    // Columns are added in number order because the rest of the dialog uses the list index as the
    // column number. A width above 0 counts as shown.
    for (int c = 0; c < CTopTenSettings::ColumnCount; ++c) {
        m_columns.AddString(CTopTenCells::ColumnTitle(c));
        m_columns.SetCheck(c, m_settings.widths[size_t(c)] > 0 ? 1 : 0);
    }
    // Must follow the filling of the combos, as an empty combo has no entry to select.
    ShowSettings(m_settings);
    ShowFont();
    UpdateDialogCommandUIWhenIdle(this);
    return true;
}

// Copies the given settings to the controls without touching m_settings, which lets
// RestoreDefaults show a fresh set that takes effect only with OK. Column checks and font text are
// handled by the callers.
void CTtSettingsDlg::ShowSettings(const CTopTenSettings& s)
{
    for (const TtColourField& c : kTtColours)
        if (auto* button = GetDlgItemAs<CColourButton>(c.id)) button->SetColour(s.*c.colour);
    for (const TtCheckField& c : kTtChecks)
        CheckDlgButton(c.id, s.*c.flag ? 1 : 0);
    const int scheme = TtIndexOf(kTtSchemes, s.SkinTheme);
    // A stored theme that is not in the table shows as "Dark".
    Select(IdcTtsScheme, scheme >= 0 ? scheme : TtIndexOf(kTtSchemes, 100));
    Select(IdcTtsType, TtIndexOf(kTtTypes, s.HiliteType));
    Select(IdcTtsStyle, TtIndexOf(kTtStyles, s.Hilite));
    Select(IdcTtsBasedOn, TtIndexOf(kTtBasedOn, s.BasedOn));
    Select(IdcTtsDuration, s.FiniteHilite ? 1 : 0);
    Select(IdcTtsDoubleClick, TtIndexOf(kTtDoubleClicks, s.DoubleClkAct));
    Select(IdcTtsDecimals, std::clamp(s.LocalPrec, 0, 5));
    // The stored duration is one more than the seconds shown: 6 shows as 5, while 0 and 1 both
    // show as 0. OnOK adds the one again.
    SetDlgItemText(IdcTtsSeconds, QString::number(s.HiliteDuration < 2 ? 0 : s.HiliteDuration - 1));
}

// Changes the colour buttons alone; m_settings takes the colours in OnOK. A scheme for which
// ThemeColours returns false leaves the buttons as they are.
void CTtSettingsDlg::ApplyColourScheme(int scheme)
{
    CSwGeneralPg::Colours six{};
    if (!CSwGeneralPg::ThemeColours(scheme, six)) return;
    // A temporary carrier, so that the colour table can hand the colours to the buttons; its other
    // members are not used.
    CTopTenSettings s;
    s.SkinFirstColor = six[CSwGeneralPg::Back1];
    s.SkinSecondColor = six[CSwGeneralPg::Back2];
    s.SkinGridColor = six[CSwGeneralPg::Grid];
    s.SkinTextColor = six[CSwGeneralPg::Text];
    s.SkinPosColor = six[CSwGeneralPg::Positive];
    s.SkinNegColor = six[CSwGeneralPg::Negative];
    // The theme supplies six colours without high and low, so these two are the same for every
    // scheme.
    s.SkinHighColor = RGB(255, 255, 0);
    s.SkinLowColor = RGB(0, 128, 255);
    for (const TtColourField& c : kTtColours)
        if (auto* button = GetDlgItemAs<CColourButton>(c.id)) {
            button->SetColour(s.*c.colour);
            button->SetDefaultColour(s.*c.colour);
        }
}

// Fills the controls from fresh settings with no grid lines and the global decimals. Apart from
// the font nothing reaches m_settings before OK.
void CTtSettingsDlg::RestoreDefaults()
{
    CTopTenSettings s;
    s.SkinGridLines = false;
    s.LocalPrec = 5;
    ShowSettings(s);
    // Written to m_settings directly and sets hasFont, so the default font counts as a chosen one
    // from here on.
    m_settings.SetListFont(m_defaultFont);
    ShowFont();
    // Has to come after ShowSettings, which would otherwise put the colours of s back on the
    // buttons.
    ApplyColourScheme(100);
    // Checks columns 0 to 2 and 7 to 10, a set of its own that differs from DefaultWidths.
    for (int c = 0; c < CTopTenSettings::ColumnCount; ++c)
        m_columns.SetCheck(c, (c <= 2 || (c >= 7 && c <= 10)) ? 1 : 0);
}

void CTtSettingsDlg::ShowFont()
{
    SetDlgItemText(IdcTtsFontText, CSwGeneralPg::FontText(m_settings.hasFont ? m_settings.ListFont() : m_defaultFont));
}

void CTtSettingsDlg::OnFont()
{
    // The chooser starts from the font in effect: the window's own, else the default one.
    QFont font = m_settings.hasFont ? m_settings.ListFont() : m_defaultFont;
    // An empty chooser or a false result leaves the font and its text unchanged.
    if (!s_chooseFont || !s_chooseFont(font, GetWidget())) return;
    m_settings.SetListFont(font);
    ShowFont();
}

void CTtSettingsDlg::CheckAllColumns(bool check)
{
    for (int c = 0; c < CTopTenSettings::ColumnCount; ++c)
        m_columns.SetCheck(c, check ? 1 : 0);
}

// Handles the arrows beside the seconds: the step is added to the number in the edit, and the
// result is selected there. Text that is no number counts as 0 and the result stops at 0, so a
// step of -1 from 0 stays at 0. The edit is the one place that holds the value; other
// notifications go to the base class.
bool CTtSettingsDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    const auto* hdr = reinterpret_cast<const NMHDR*>(lParam);
    if (hdr && hdr->idFrom == IdcTtsSecondsSpin && hdr->code == UDN_DELTAPOS) {
        bool ok = false;
        int value = GetDlgItemText(IdcTtsSeconds).trimmed().toInt(&ok);
        value = std::max(0, (ok ? value : 0) + reinterpret_cast<const NMUPDOWN*>(lParam)->iDelta);
        SetDlgItemText(IdcTtsSeconds, QString::number(value));
        if (auto* edit = GetDlgItemAs<CEdit>(IdcTtsSeconds)) edit->SetSel(0, -1);
        *pResult = 1; // the number lives in the edit
        return true;
    }
    return CDialog::OnNotify(wParam, lParam, pResult);
}

// All checks come before the first assignment, so a refused OK leaves the settings as they were
// and the dialog open.
void CTtSettingsDlg::OnOK()
{
    const QString caption = PageUtil::Text(IdsTtsCaption, "Top Ten Settings");
    // Shows the reason and moves the focus to the control that needs an answer.
    const auto refuse = [&](UINT text, const char* english, int focus) {
        ShowMessageBox(this, PageUtil::Text(text, english), caption, MB_OK | MB_ICONWARNING);
        if (CWnd* control = GetDlgItem(focus)) control->SetFocus();
    };
    const int type = TtValueAt(kTtTypes, Sel(IdcTtsType), CTopTenSettings::HiliteNone);
    bool ok = false;
    const int seconds = GetDlgItemText(IdcTtsSeconds).trimmed().toInt(&ok);
    // With the type None the duration is not checked, since its controls are disabled then.
    if (type != CTopTenSettings::HiliteNone) {
        if (Sel(IdcTtsDuration) < 0)
            return refuse(IdsSwNeedDuration, "Please select a highlight duration.", IdcTtsDuration);
        // "Specific" needs a whole number of at least 1; text that does not parse is refused like
        // an empty field.
        if (Sel(IdcTtsDuration) == 1 && (!ok || seconds < 1))
            return refuse(IdsSwEnterDuration, "Please enter a highlight duration.", IdcTtsSeconds);
    }
    if (Sel(IdcTtsDoubleClick) < 0)
        return refuse(IdsSwNeedDoubleClick, "Please select a double-click action.", IdcTtsDoubleClick);
    CTopTenSettings& s = m_settings;
    s.HiliteType = type;
    s.Hilite = TtValueAt(kTtStyles, Sel(IdcTtsStyle), CTopTenSettings::StyleText);
    s.BasedOn = TtValueAt(kTtBasedOn, Sel(IdcTtsBasedOn), CTopTenSettings::BasedOnChange);
    for (const TtColourField& c : kTtColours)
        if (auto* button = GetDlgItemAs<CColourButton>(c.id)) s.*c.colour = button->GetColour();
    s.SkinTheme = TtValueAt(kTtSchemes, Sel(IdcTtsScheme), 100);
    // The checks are kept in m_shown as well, and ApplyShownColumns below turns them into widths.
    for (int c = 0; c < CTopTenSettings::ColumnCount; ++c)
        m_shown[size_t(c)] = m_columns.GetCheck(c) == 1;
    s.FiniteHilite = Sel(IdcTtsDuration) == 1;
    // Stored one higher than entered: 5 becomes 6, and an empty field becomes 1. ShowSettings
    // takes the one off again.
    s.HiliteDuration = (ok ? std::max(seconds, 0) : 0) + 1;
    for (const TtCheckField& c : kTtChecks)
        s.*c.flag = IsDlgButtonChecked(c.id) != 0;
    // The index is the stored value; without a selection it becomes 0, which means two decimals.
    s.LocalPrec = std::max(Sel(IdcTtsDecimals), 0);
    s.DoubleClkAct = TtValueAt(kTtDoubleClicks, Sel(IdcTtsDoubleClick), 0);
    ApplyShownColumns(s, m_shown);
    CDialog::OnOK();
}

// Expresses visibility through the widths, where 0 means hidden. A shown column keeps its width
// and a newly shown one gets 70. Hiding forgets the old width: a column of 120 that is hidden and
// later shown again returns with 70. The display order is not changed.
void CTtSettingsDlg::ApplyShownColumns(CTopTenSettings& s, const std::array<bool, CTopTenSettings::ColumnCount>& shown)
{
    for (int c = 0; c < CTopTenSettings::ColumnCount; ++c) {
        int& width = s.widths[size_t(c)];
        if (!shown[size_t(c)])
            width = 0;
        else if (width <= 0)
            width = 70;
    }
}
