/*
 * Edits a copy of the scanner window's settings held in the dialog's public members. The caller
 * fills those members before running the dialog; OnInitDialog moves them into the controls, and
 * OnOK reads the controls back before the base class closes the dialog. The column list works
 * differently: its headings and ticks come from the frame's view, and OnOK returns the ticks by
 * position, left to right. Nothing here changes the window itself, so the caller must apply the
 * values after OK.
 */
#include "windows/news/ScannerDialogs.h"

#include "controls/DialogUpdate.h"
#include "controls/FontChoice.h"
#include "controls/SwGeneralPg.h"
#include "controls/SwSettingsIds.h"
#include "platform/Resources.h"
#include "platformgui/ColourButton.h"
#include "platformgui/ComboBox.h"
#include "platformgui/HeaderCtrl.h"
#include "platformgui/MessageBox.h"
#include "windows/news/ScannerFrame.h"
#include "windows/news/ScannerIds.h"
#include "windows/news/ScannerView.h"

using namespace ScannerIds;
using namespace SwSettingsIds;

namespace {
// The colour buttons in the order of the colours, with their defaults.
struct ScColourButton {
    int id;
    COLORREF byDefault;
};
const ScColourButton kScColours[] = {
    {IdcScsBack, RGB(92, 92, 92)},          {IdcScsText, RGB(0, 0, 0)},
    {IdcScsGrid, RGB(45, 45, 45)},          {IdcScs52HighColour, RGB(89, 193, 116)},
    {IdcScsHighColour, RGB(160, 220, 175)}, {IdcScs52LowColour, RGB(233, 112, 112)},
    {IdcScsLowColour, RGB(243, 180, 180)},  {IdcScsLastSizeColour, RGB(241, 236, 180)},
};
// The filter check boxes by condition code 1 to 5.
const int kScFilterBoxes[] = {IdcScs52High, IdcScsHigh, IdcScs52Low, IdcScsLow, IdcScsLastSize};
// The double-click entries, index = action.
const std::pair<UINT, const char*> kScDoubleClicks[] = {
    {IdsSwDcNone, "None"},
    {IdsSwDcSetLink, "Set link symbol"},
    {IdsSwDcFocusWindow, "Switch to focus window"},
    {IdsSwDcLevelOne, "Open Level I"},
    {IdsSwDcLevelTwo, "Open Level II"},
    {IdsSwDcMini, "Open Mini"},
    {IdsSwDcClassicChart, "Open Classic Chart"},
    {IdsSwDcChart, "Open Chart"},
    {IdsSwDcExchangeAlerts, "Open Exchange Alerts"},
};
} // namespace

// ------------------------------------------------------------------------------- settings

std::function<bool(QFont&, QWidget*)> CScannerSettingsDlg::s_chooseFont = [](QFont& font, QWidget* parent) {
    return FontChoice::Choose(parent, font);
};

CScannerSettingsDlg::CScannerSettingsDlg(CScannerFrame* frame, CWnd* parent)
    : CDialog(IddScSettings, parent), m_frame(frame)
{
    // The column list and the colour buttons are attached here, because OnInitDialog and OnOK look
    // the buttons up by id as CColourButton and skip an id that gives none.
    m_columns.SubclassDlgItem(IdcScsColumns, this);
    for (const ScColourButton& c : kScColours)
        m_placed.Place<CColourButton>(this, c.id);
    MapCommand(IdcScsFont, [this] { OnFont(); });
}

bool CScannerSettingsDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // The window's columns left to right, ticked while shown.
    if (CScannerView* view = m_frame ? m_frame->View() : nullptr) {
        // k is a position on the screen and order[k] the column id standing there. The ticks keep
        // the position, so RunSettings needs the shown order again to turn them back into ids.
        const std::vector<int> order = view->ShownOrder();
        for (int k = 0; k < int(order.size()); ++k) {
            m_columns.AddString(view->ColumnHeading(order[size_t(k)]));
            // There is no separate flag for a hidden column: width 0 means hidden.
            m_columns.SetCheck(k, view->GetColumnWidth(order[size_t(k)]) > 0 ? 1 : 0);
        }
    }
    PageUtil::Fill(GetDlgItemAs<CComboBox>(IdcScsColourMode),
                   {LoadResString(IdsScColorBackground), LoadResString(IdsScColorText)});
    // i indexes both kScColours and m_colours, so the table's order and length must stay in step
    // with the array.
    for (size_t i = 0; i < std::size(kScColours); ++i)
        if (auto* button = GetDlgItemAs<CColourButton>(kScColours[i].id)) {
            button->SetColour(m_colours[i]);
            button->SetDefaultColour(kScColours[i].byDefault);
            button->SetDefaultText(PageUtil::Text(IdsSwDefaultColour, "Default"));
        }
    QStringList actions;
    for (const auto& [id, english] : kScDoubleClicks)
        actions << PageUtil::Text(id, english);
    PageUtil::Fill(GetDlgItemAs<CComboBox>(IdcScsDoubleClick), actions);
    if (auto* combo = GetDlgItemAs<CComboBox>(IdcScsColourMode))
        combo->SetCurSel(m_colorMode == 0 || m_colorMode == 1 ? m_colorMode : -1);
    // The action comes from the settings file unchecked. With nine entries 0 to 8 are valid; a 9
    // selects nothing, and OnOK then asks for a choice.
    if (auto* combo = GetDlgItemAs<CComboBox>(IdcScsDoubleClick))
        combo->SetCurSel(m_doubleClkAct >= 0 && m_doubleClkAct < int(std::size(kScDoubleClicks)) ? m_doubleClkAct : -1);
    // The box table starts at code 1 while m_filters leaves slot 0 unused, hence code - 1 on one
    // side: code 5 is box 4 and filter 5.
    for (int code = 1; code <= 5; ++code)
        CheckDlgButton(kScFilterBoxes[code - 1], m_filters[size_t(code)] ? 1 : 0);
    CheckDlgButton(IdcScsGridLines, m_gridLines ? 1 : 0);
    CheckDlgButton(IdcScsMultiSym, m_multiSym ? 1 : 0);
    SetDlgItemText(IdcScsFontText, m_hasFont ? CSwGeneralPg::FontText(m_font) : QString());
    return true;
}

void CScannerSettingsDlg::OnFont()
{
    // Works on a copy, so a dismissed chooser leaves m_font as it was. The choice is kept when the
    // caller has set m_hasFont, as RunSettings does.
    QFont font = m_font;
    if (!s_chooseFont || !s_chooseFont(font, GetWidget())) return;
    SetDlgItemText(IdcScsFontText, CSwGeneralPg::FontText(font));
    if (m_hasFont) m_font = font;
}

void CScannerSettingsDlg::OnOK()
{
    for (size_t i = 0; i < std::size(kScColours); ++i)
        if (auto* button = GetDlgItemAs<CColourButton>(kScColours[i].id)) m_colours[i] = button->GetColour();
    for (int c = 0; c < int(m_ticked.size()); ++c)
        m_ticked[size_t(c)] = m_columns.GetCheck(c) == 1;
    // A missing action keeps the dialog open by returning before the base OnOK. The colours and
    // ticks are already copied by then, but they reach the window only if the dialog later ends
    // with OK.
    const auto* actions = GetDlgItemAs<CComboBox>(IdcScsDoubleClick);
    if (!actions || actions->GetCurSel() < 0) {
        ShowMessageBox(this, PageUtil::Text(IdsSwNeedDoubleClick, "Please select a double-click action."),
                       LoadResString(IdsScSettingsCaption), MB_OK | MB_ICONWARNING);
        if (CWnd* control = GetDlgItem(IdcScsDoubleClick)) control->SetFocus();
        return;
    }
    m_doubleClkAct = actions->GetCurSel();
    // No selection reads as -1 and becomes 0, the background mode.
    if (const auto* mode = GetDlgItemAs<CComboBox>(IdcScsColourMode)) m_colorMode = std::max(0, mode->GetCurSel());
    for (int code = 1; code <= 5; ++code)
        m_filters[size_t(code)] = IsDlgButtonChecked(kScFilterBoxes[code - 1]) != 0;
    m_gridLines = IsDlgButtonChecked(IdcScsGridLines) != 0;
    m_multiSym = IsDlgButtonChecked(IdcScsMultiSym) != 0;
    CDialog::OnOK();
}
