/*
 * Runs the two pages of the chain's settings sheet, moving values between settings and controls.
 * The constructors place the special controls and map the buttons, OnInitDialog fills the controls
 * from the page's members, and OnKillActive takes them back, so the members must be set before the
 * page opens. Tables pair control ids with settings members and serve both directions. The General
 * page accepts whatever is chosen; the Miscellaneous page checks its input first and refuses to be
 * left while something is missing.
 */
#include "windows/options/chain/OcSettingsPages.h"


#include "controls/FontChoice.h"
#include "controls/SwGeneralPg.h"

#include "platformgui/ColourButton.h"
#include "platform/Resources.h"
#include "platformgui/CheckListBox.h"
#include "platformgui/ComboBox.h"
#include "platformgui/Edit.h"
#include "platformgui/MessageBox.h"
#include "windows/options/chain/OptionsChainIds.h"

using namespace OptionsChainIds;

namespace {

struct OcColourControl {
    UINT id;
    COLORREF COcSettings::*member;
    // Handed to the button as its default colour; the colour shown at first comes from the
    // settings.
    COLORREF fallback;
};
const OcColourControl kOcGeneralColours[] = {
    {IdcChainGpFirst, &COcSettings::firstColor, RGB(12, 12, 12)},
    {IdcChainGpSecond, &COcSettings::secondColor, RGB(24, 24, 24)},
    {IdcChainGpText, &COcSettings::textColor, RGB(230, 230, 230)},
    {IdcChainGpGrid, &COcSettings::gridColor, RGB(45, 45, 45)},
    {IdcChainGpUp, &COcSettings::posColor, RGB(64, 255, 64)},
    {IdcChainGpDown, &COcSettings::negColor, RGB(255, 72, 72)},
    {IdcChainGpDescBack, &COcSettings::descBack, RGB(64, 64, 64)},
    {IdcChainGpDescText, &COcSettings::descText, RGB(230, 230, 230)},
};
const OcColourControl kOcMiscColours[] = {
    {IdcChainMpItmColour, &COcSettings::inTheMoneyColor, RGB(0, 64, 0)},
    {IdcChainMpMonthlyColour, &COcSettings::monthlyColor, RGB(32, 32, 255)},
};
// These three arrays run in parallel: index 0 is the underlying, 1 the calls, 2 the puts. The
// layouts arrays in OnInitDialog and OnKillActive must keep the same order.
constexpr UINT kOcGpLists[] = {IdcChainGpL1List, IdcChainGpCallList, IdcChainGpPutList};
constexpr UINT kOcGpSelects[] = {IdcChainGpL1All, IdcChainGpCallAll, IdcChainGpPutAll};
constexpr UINT kOcGpClears[] = {IdcChainGpL1None, IdcChainGpCallNone, IdcChainGpPutNone};

struct OcCheckControl {
    UINT id;
    bool COcSettings::*member;
};
const OcCheckControl kOcMiscChecks[] = {
    {IdcChainMpHiliteLast, &COcSettings::hiliteLast}, {IdcChainMpHiliteBidAsk, &COcSettings::hiliteBidAsk},
    {IdcChainMpItm, &COcSettings::showInTheMoney},    {IdcChainMpMonthly, &COcSettings::showMonthly},
    {IdcChainMpSortTabs, &COcSettings::sortTabs},     {IdcChainMpMini, &COcSettings::miniOptions},
    {IdcChainMpJumbo, &COcSettings::jumboOptions},    {IdcChainMpZeroBids, &COcSettings::showZeroBids},
    {IdcChainMpSymRoot, &COcSettings::symRoot},       {IdcChainMpKeepOc, &COcSettings::keepOpenClose},
};

// The focus moves after the message box returns, so it ends on the field to correct. Callers write
// "return OcWarn(...), false", where the comma makes false the result.
void OcWarn(CWnd* page, UINT text, UINT focus)
{
    ShowMessageBox(page, LoadResString(text), LoadResString(IdsChainSettingsCaption), MB_OK | MB_ICONWARNING);
    if (CWnd* w = page->GetDlgItem(int(focus))) w->SetFocus();
}

} // namespace

// ---------------------------------------------------------------- General

COcGeneralPg::COcGeneralPg() : CPropertyPage(IddChainGeneralPg)
{
    for (int i = 0; i < 3; ++i) {
        m_placed.Place<CCheckListBox>(this, int(kOcGpLists[i]));
        // The index is captured by value because the handler runs long after the loop has ended.
        MapCommand(kOcGpSelects[i], [this, i] { CheckAll(i, true); });
        MapCommand(kOcGpClears[i], [this, i] { CheckAll(i, false); });
    }
    for (const OcColourControl& c : kOcGeneralColours)
        m_placed.Place<CColourButton>(this, int(c.id));
    MapCommand(IdcChainGpFont, [this] { OnFont(); });
}

void COcGeneralPg::OnFont()
{
    // When no font is chosen, the sample text and m_fontChosen stay as they are. A chosen font
    // goes straight into m_font, without waiting for OnKillActive.
    if (!FontChoice::Choose(this, m_font)) return;
    m_fontChosen = true;
    SetDlgItemText(IdcChainGpFontText, CSwGeneralPg::FontText(m_font));
}

CCheckListBox* COcGeneralPg::List(int index) const
{
    return GetDlgItemAs<CCheckListBox>(int(kOcGpLists[index]));
}

// Changes only the ticks; the layouts follow in OnKillActive.
void COcGeneralPg::CheckAll(int index, bool check)
{
    if (CCheckListBox* list = List(index))
        for (int i = 0; i < list->GetCount(); ++i)
            list->SetCheck(i, check ? 1 : 0);
}

bool COcGeneralPg::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    for (const OcColourControl& c : kOcGeneralColours)
        if (auto* b = GetDlgItemAs<CColourButton>(c.id)) {
            b->SetDefaultColour(c.fallback);
            b->SetDefaultText(LoadResString(IdsChainDefault));
            b->SetColour(m_values.*c.member);
        }
    CheckDlgButton(IdcChainGpGridLines, m_values.gridLines ? 1 : 0);
    SetDlgItemText(IdcChainGpFontText, CSwGeneralPg::FontText(m_font));
    const OcColumns::Layout* layouts[] = {&m_l1, &m_calls, &m_puts};
    for (int i = 0; i < 3; ++i) {
        CCheckListBox* list = List(i);
        if (!list) continue;
        for (const CJuxColumn& c : *layouts[i]) {
            const int at = list->AddString(m_title ? m_title(c.m_nId, i == 0) : QString::number(c.m_nId));
            // The row carries its kind as item data, so OnKillActive can identify the column
            // without relying on its title or position.
            list->SetItemData(at, quintptr(c.m_nId));
            list->SetCheck(at, c.m_nWidth > 0 ? 1 : 0);
        }
    }
    return true;
}

bool COcGeneralPg::OnKillActive()
{
    for (const OcColourControl& c : kOcGeneralColours)
        if (auto* b = GetDlgItemAs<CColourButton>(c.id)) m_values.*c.member = b->GetColour();
    m_values.gridLines = IsDlgButtonChecked(IdcChainGpGridLines) != 0;
    OcColumns::Layout* layouts[] = {&m_l1, &m_calls, &m_puts};
    for (int i = 0; i < 3; ++i) {
        CCheckListBox* list = List(i);
        if (!list) continue;
        // Built in the order of the list's rows, which becomes the column order. The old layout is
        // replaced only after the loop, since its widths are looked up for each row.
        OcColumns::Layout chosen;
        for (int at = 0; at < list->GetCount(); ++at) {
            const int kind = int(list->GetItemData(at));
            int width = 0;
            for (const CJuxColumn& c : *layouts[i])
                if (c.m_nId == kind) width = c.m_nWidth;
            // A column of width 72 stays at 72 while ticked. Unticking stores 0, so ticking it
            // again after the page has been left brings it back at 50.
            chosen.emplace_back(kind, list->GetCheck(at) == 1 ? (width > 0 ? width : 50) : 0);
        }
        *layouts[i] = chosen;
    }
    return true;
}

// ---------------------------------------------------------------- Miscellaneous

COcMiscPg::COcMiscPg() : CPropertyPage(IddChainMiscPg)
{
    for (const OcColourControl& c : kOcMiscColours)
        m_placed.Place<CColourButton>(this, int(c.id));
    MapCommand(IdcChainMpSecondsUp, [this] { OnSecondsSpin(1); });
    MapCommand(IdcChainMpSecondsDown, [this] { OnSecondsSpin(-1); });
    MapNotify(IdcChainMpDuration, CBN_SELCHANGE, [this] {
        const auto* duration = GetDlgItemAs<CComboBox>(IdcChainMpDuration);
        // Selection 1 is the specific duration, the only one that uses the seconds field;
        // OnInitDialog sets the same state from finiteHilite.
        if (CWnd* edit = GetDlgItem(IdcChainMpSeconds)) edit->EnableWindow(duration && duration->GetCurSel() == 1);
    });
}

QString COcMiscPg::CountText(int value)
{
    return value < 0 ? LoadResString(IdsChainAllCount) : QString::number(value);
}

// Reverses CountText, except that all negative values come back as -1. Text that isn't a number
// gives 0 through toInt, which OnKillActive refuses for strikes.
int COcMiscPg::CountOf(const QString& text)
{
    if (text.trimmed() == LoadResString(IdsChainAllCount)) return -1;
    return text.trimmed().toInt();
}

void COcMiscPg::OnSecondsSpin(int step)
{
    // Stops at 0 going down; an empty or unreadable field counts as 0, so a step up gives 1.
    const int seconds = std::max(0, GetDlgItemText(IdcChainMpSeconds).trimmed().toInt() + (step > 0 ? 1 : -1));
    SetDlgItemText(IdcChainMpSeconds, QString::number(seconds));
    if (auto* edit = GetDlgItemAs<CEdit>(IdcChainMpSeconds)) edit->SetSel(0, -1);
}

bool COcMiscPg::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    // The order of these entries is part of the stored value: hilite is the index plus 1, so 1 is
    // Border, 2 Solid and 3 Text. The double-click list below is stored by its plain index.
    PageUtil::Fill(GetDlgItemAs<CComboBox>(IdcChainMpStyle),
                   {LoadResString(IdsChainBorder), LoadResString(IdsChainSolid), LoadResString(IdsChainTextStyle)});
    PageUtil::Fill(GetDlgItemAs<CComboBox>(IdcChainMpDuration),
                   {LoadResString(IdsChainInfinite), LoadResString(IdsChainSpecific)});
    PageUtil::Fill(GetDlgItemAs<CComboBox>(IdcChainMpDoubleClick),
                   {LoadResString(IdsChainDcNone), LoadResString(IdsChainDcLink), LoadResString(IdsChainDcFocus),
                    LoadResString(IdsChainDcOptionsOe)});
    // Widens the dropped list by a third, for example from 120 to 160.
    if (auto* dc = GetDlgItemAs<CComboBox>(IdcChainMpDoubleClick)) dc->SetDroppedWidth(dc->GetDroppedWidth() * 4 / 3);
    const std::pair<UINT, CEdit*> counts[] = {{IdcChainMpMonths, &m_monthsField}, {IdcChainMpStrikes, &m_strikesField}};
    for (const auto& [id, field] : counts) {
        auto* box = GetDlgItemAs<CComboBox>(id);
        PageUtil::Fill(box, {LoadResString(IdsChainAllCount)});
        if (box && box->SetEditWnd(field)) field->ModifyStyle(0, ES_NUMBER);
    }
    for (const OcColourControl& c : kOcMiscColours)
        if (auto* b = GetDlgItemAs<CColourButton>(c.id)) {
            b->SetDefaultColour(c.fallback);
            b->SetDefaultText(LoadResString(IdsChainDefault));
            b->SetColour(m_values.*c.member);
        }
    for (const OcCheckControl& c : kOcMiscChecks)
        CheckDlgButton(int(c.id), m_values.*c.member ? 1 : 0);
    // The selections can be set only now that the lists have been filled.
    if (auto* style = GetDlgItemAs<CComboBox>(IdcChainMpStyle)) style->SetCurSel(m_values.hilite - 1);
    if (auto* duration = GetDlgItemAs<CComboBox>(IdcChainMpDuration))
        duration->SetCurSel(m_values.finiteHilite ? 1 : 0);
    if (auto* dc = GetDlgItemAs<CComboBox>(IdcChainMpDoubleClick)) dc->SetCurSel(m_values.doubleClickAction);
    // The stored duration is one more than the seconds shown: 11 shows as 10, while 0 and 1 both
    // show as 0.
    SetDlgItemText(IdcChainMpSeconds, QString::number(m_values.hiliteDuration >= 2 ? m_values.hiliteDuration - 1 : 0));
    if (CWnd* edit = GetDlgItem(IdcChainMpSeconds)) edit->EnableWindow(m_values.finiteHilite);
    SetDlgItemText(IdcChainMpMonths, CountText(m_values.expanded));
    SetDlgItemText(IdcChainMpStrikes, CountText(m_values.strikes));
    return true;
}

bool COcMiscPg::OnKillActive()
{
    // Changes go into a copy, so a refused page leaves m_values untouched.
    COcSettings v = m_values;
    for (const OcCheckControl& c : kOcMiscChecks)
        v.*c.member = IsDlgButtonChecked(int(c.id)) != 0;
    for (const OcColourControl& c : kOcMiscColours)
        if (auto* b = GetDlgItemAs<CColourButton>(c.id)) v.*c.member = b->GetColour();
    const auto* style = GetDlgItemAs<CComboBox>(IdcChainMpStyle);
    const auto* duration = GetDlgItemAs<CComboBox>(IdcChainMpDuration);
    const auto* dc = GetDlgItemAs<CComboBox>(IdcChainMpDoubleClick);
    const int durationSel = duration ? duration->GetCurSel() : -1;
    const int seconds = GetDlgItemText(IdcChainMpSeconds).trimmed().toInt();
    // The duration matters only when some highlighting is on; with both switches off, a missing
    // choice or 0 seconds passes.
    if (v.hiliteLast || v.hiliteBidAsk) {
        if (durationSel < 0) return OcWarn(this, IdsChainNoDuration, IdcChainMpDuration), false;
        if (durationSel == 1 && seconds < 1) return OcWarn(this, IdsChainNoSeconds, IdcChainMpSeconds), false;
    }
    if (!dc || dc->GetCurSel() < 0) return OcWarn(this, IdsChainNoDoubleClick, IdcChainMpDoubleClick), false;
    const QString strikes = GetDlgItemText(IdcChainMpStrikes).trimmed();
    // The text for all strikes is compared first because toInt would turn it into 0 and refuse it.
    // Empty text, 0 and negative numbers are refused.
    if (strikes != LoadResString(IdsChainAllCount) && strikes.toInt() < 1)
        return OcWarn(this, IdsChainNoStrikes, IdcChainMpStrikes), false;
    // Without a selection the style becomes 3, the same as the default of COcSettings.
    v.hilite = (style && style->GetCurSel() >= 0 ? style->GetCurSel() : 2) + 1;
    v.finiteHilite = durationSel == 1;
    // Adds the one that OnInitDialog takes off: 10 seconds are stored as 11.
    v.hiliteDuration = seconds + 1;
    v.doubleClickAction = dc->GetCurSel();
    // Months have no lower limit here, so empty text is stored as 0.
    v.expanded = CountOf(GetDlgItemText(IdcChainMpMonths));
    v.strikes = CountOf(strikes);
    m_values = v;
    return true;
}
