/*
 * Moves the highlighting, alert, double-click and auto-sort settings between the public fields and
 * the dialog's controls, and checks them on the way back. Two static tables pair control ids with
 * member pointers, so colours and check boxes are loaded, reset and stored by loops. The combos
 * need translation, because their positions differ from the stored values; OnInitDialog and
 * OnKillActive hold the two directions and must stay inverse to each other. MapEnableRules
 * registers handlers that enable controls according to what others currently show. OnKillActive
 * writes the fields only after its checks have passed.
 */
#include "controls/SwMiscPg.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRegularExpressionValidator>

#include "controls/SwSettingsIds.h"
#include "platformgui/Button.h"
#include "platformgui/CmdTarget.h"
#include "platformgui/ColourButton.h"
#include "platformgui/ComboBox.h"
#include "platformgui/Edit.h"
#include "platformgui/UpDown.h"

using namespace SwSettingsIds;

namespace {
// These are positions in the type combo; m_nHiliteType stores one more, so Row is 1 here and 2 in
// the field.
enum SwHiliteChoice { SwTypeNone = 0, SwTypeRow = 1, SwTypeColumn = 2 };
// Translates a position in the based-on combo to the stored value: position 2, "Open Chg", is
// stored as 22. The order must match the texts that OnInitDialog fills in.
constexpr int kSwBasedOn[] = {2, 3, 22};
constexpr int kSwTenSeconds = 2; // the auto-sort interval chosen when the box is checked without one
// The English text of the refusal in OnKillActive names this limit too, so the two have to change
// together.
constexpr int kSwMaxAlertDuration = 5000;
} // namespace

// The last value of a row serves both as the button's "Default" and as the colour OnDefaults sets.
// The member initialisers in the class repeat these values, so a new default belongs in both
// places. The constructor also places a colour button for each row, which makes a row here enough
// to create, load and store one.
const CSwMiscPg::ColourField CSwMiscPg::kColours[] = {
    {IdcSwHigh, &CSwMiscPg::m_clrHigh, RGB(255, 255, 0)},
    {IdcSwLow, &CSwMiscPg::m_clrLow, RGB(0, 128, 255)},
    {IdcSwAlertBack, &CSwMiscPg::m_clrAlertBg, RGB(255, 104, 32)},
    {IdcSwAlertText, &CSwMiscPg::m_clrAlertTxt, RGB(255, 255, 255)},
    {IdcSwMocBuyColour, &CSwMiscPg::m_clrBuy, RGB(0, 128, 255)},
    {IdcSwMocSellColour, &CSwMiscPg::m_clrSell, RGB(255, 0, 0)},
    {IdcSwOpgIndColour, &CSwMiscPg::m_clrOpgInd, RGB(255, 255, 0)},
    {IdcSwDayBuyColour, &CSwMiscPg::m_clrDayBuy, RGB(0, 0, 255)},
    {IdcSwDaySellColour, &CSwMiscPg::m_clrDaySell, RGB(255, 0, 255)},
    {IdcSwOpenBuyColour, &CSwMiscPg::m_clrOpenBuy, RGB(0, 128, 255)},
    {IdcSwOpenSellColour, &CSwMiscPg::m_clrOpenSell, RGB(255, 0, 0)},
};

// The auto-sort box is not in this table because it has no flag of its own: a negative
// m_nSortInterval means unchecked.
const CSwMiscPg::CheckField CSwMiscPg::kChecks[] = {
    {IdcSwHiliteSymbol, &CSwMiscPg::m_bHiliteSymbol}, {IdcSwHiliteLast, &CSwMiscPg::m_bHiliteLast},
    {IdcSwHiliteBidAsk, &CSwMiscPg::m_bHiliteBidAsk}, {IdcSwHiliteHiLow, &CSwMiscPg::m_bHiliteHiLow},
    {IdcSwHiliteAlerts, &CSwMiscPg::m_bHiliteAlerts}, {IdcSwMocBuy, &CSwMiscPg::m_bHiliteBuy},
    {IdcSwMocSell, &CSwMiscPg::m_bHiliteSell},         {IdcSwDayBuy, &CSwMiscPg::m_bHiliteBuyDay},
    {IdcSwDaySell, &CSwMiscPg::m_bHiliteSellDay},      {IdcSwOpenBuy, &CSwMiscPg::m_bHiliteOpenBuy},
    {IdcSwOpenSell, &CSwMiscPg::m_bHiliteOpenSell},    {IdcSwOpgInd, &CSwMiscPg::m_bHiliteOpgInd},
    {IdcSwOpgBidAsk, &CSwMiscPg::m_bOpgBidAsk},        {IdcSwColDblClk, &CSwMiscPg::m_bColDblClk},
};

CSwMiscPg::CSwMiscPg() : CPropertyPage(IddSwMiscPg)
{
    for (const ColourField& c : kColours)
        m_placed.Place<CColourButton>(this, c.id);
    MapCommand(IdcSwDefaults, [this] { OnDefaults(); });
    MapEnableRules();
}

// Gives -1 both when nothing is selected and when the control is not there, so callers can test
// for a negative value alone.
int CSwMiscPg::Sel(int id) const
{
    const auto* combo = GetDlgItemAs<CComboBox>(id);
    return combo ? combo->GetCurSel() : -1;
}

void CSwMiscPg::MapEnableRules()
{
    // The handlers below copy this lambda, since they run long after this function has returned.
    // It reads the type combo at each call and therefore follows the user's current choice.
    const auto typeIs = [this](std::initializer_list<int> types) {
        const int type = Sel(IdcSwType);
        for (int t : types)
            if (t == type) return true;
        return false;
    };
    for (int id : {int(IdcSwHiliteSymbol), int(IdcSwHiliteLast), int(IdcSwHiliteBidAsk)})
        MapUpdateCommandUI(id, [typeIs](CCmdUI* ui) { ui->Enable(typeIs({SwTypeColumn})); });
    for (int id : {int(IdcSwStyle), int(IdcSwHiliteHiLow), int(IdcSwDuration)})
        MapUpdateCommandUI(id, [typeIs](CCmdUI* ui) { ui->Enable(typeIs({SwTypeRow, SwTypeColumn})); });
    // The basis of the highlight matters to the Row type only, so the combo is disabled for None
    // and Column.
    MapUpdateCommandUI(IdcSwBasedOn, [typeIs](CCmdUI* ui) { ui->Enable(typeIs({SwTypeRow})); });
    // Position 1 of the duration combo is "Specific". With "Infinite" there is no time to enter,
    // and the seconds, their spin and the symbols choice are disabled.
    for (int id : {int(IdcSwSeconds), int(IdcSwSecondsSpin), int(IdcSwSymbols)})
        MapUpdateCommandUI(id, [this, typeIs](CCmdUI* ui) {
            ui->Enable(typeIs({SwTypeRow, SwTypeColumn}) && Sel(IdcSwDuration) == 1);
        });
    // The two colours need the Row type as well as the high/low box. With Column the box itself
    // can still be checked, but its colours stay disabled.
    for (int id : {int(IdcSwHigh), int(IdcSwLow)})
        MapUpdateCommandUI(id, [this, typeIs](CCmdUI* ui) {
            ui->Enable(typeIs({SwTypeRow}) && IsDlgButtonChecked(IdcSwHiliteHiLow) != 0);
        });
    // Each pair is a check box and a control that depends on it. The alerts box appears three
    // times because it governs two colours and the duration.
    const std::pair<int, int> owners[] = {
        {IdcSwMocBuy, IdcSwMocBuyColour},   {IdcSwMocSell, IdcSwMocSellColour}, {IdcSwDayBuy, IdcSwDayBuyColour},
        {IdcSwDaySell, IdcSwDaySellColour}, {IdcSwOpenBuy, IdcSwOpenBuyColour}, {IdcSwOpenSell, IdcSwOpenSellColour},
        {IdcSwOpgInd, IdcSwOpgIndColour},   {IdcSwHiliteAlerts, IdcSwAlertBack}, {IdcSwHiliteAlerts, IdcSwAlertText},
        {IdcSwHiliteAlerts, IdcSwAlertDuration},
    };
    // The capture makes a named copy of check, because C++17 does not let a lambda capture a
    // structured binding directly.
    for (const auto& [check, control] : owners)
        MapUpdateCommandUI(UINT(control),
                           [this, check = check](CCmdUI* ui) { ui->Enable(IsDlgButtonChecked(check) != 0); });
    // This handler also changes state: if the box is checked while no interval is selected, it
    // selects "10 seconds". An interval already selected is kept, also while the box is unchecked.
    MapUpdateCommandUI(IdcSwSortInterval, [this](CCmdUI* ui) {
        const bool on = IsDlgButtonChecked(IdcSwAutoSort) != 0;
        ui->Enable(on);
        if (on && Sel(IdcSwSortInterval) < 0) GetDlgItemAs<CComboBox>(IdcSwSortInterval)->SetCurSel(kSwTenSeconds);
    });
}

bool CSwMiscPg::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    using PageUtil::Fill;
    using PageUtil::Text;
    Fill(GetDlgItemAs<CComboBox>(IdcSwType),
         {Text(IdsSwTypeNone, "None"), Text(IdsSwTypeRow, "Row"), Text(IdsSwTypeColumn, "Column")});
    Fill(GetDlgItemAs<CComboBox>(IdcSwStyle),
         {Text(IdsSwStyleText, "Text"), Text(IdsSwStyleSolid, "Solid"), Text(IdsSwStyleBorder, "Border")});
    Fill(GetDlgItemAs<CComboBox>(IdcSwDuration), {Text(IdsSwInfinite, "Infinite"), Text(IdsSwSpecific, "Specific")});
    Fill(GetDlgItemAs<CComboBox>(IdcSwSymbols), {Text(IdsSwAll, "All"), Text(IdsSwSpecific, "Specific")});
    Fill(GetDlgItemAs<CComboBox>(IdcSwBasedOn),
         {Text(IdsSwBasedLast, "Last"), Text(IdsSwBasedChange, "Change"), Text(IdsSwBasedOpenChg, "Open Chg")});
    // The position in this list is what m_nSortInterval stores, and kSwTenSeconds counts on "10
    // seconds" being at position 2.
    Fill(GetDlgItemAs<CComboBox>(IdcSwSortInterval),
         {Text(IdsSwSeconds2, "2 seconds"), Text(IdsSwSeconds5, "5 seconds"), Text(IdsSwSeconds10, "10 seconds"),
          Text(IdsSwSeconds15, "15 seconds"), Text(IdsSwSeconds30, "30 seconds"), Text(IdsSwSeconds60, "60 seconds")});
    QStringList actions = {Text(IdsSwDcNone, "None"),
                           Text(IdsSwDcEditSymbol, "Edit symbol"),
                           Text(IdsSwDcSetLink, "Set link symbol"),
                           Text(IdsSwDcFocusWindow, "Switch to focus window"),
                           Text(IdsSwDcLevelOne, "Open Level I"),
                           Text(IdsSwDcLevelTwo, "Open Level II"),
                           Text(IdsSwDcMini, "Open Mini"),
                           Text(IdsSwDcClassicChart, "Open Classic Chart"),
                           Text(IdsSwDcChart, "Open Chart"),
                           Text(IdsSwDcExchangeAlerts, "Open Exchange Alerts")};
    // The optional action goes last, at position 10, so that the stored positions 0 to 9 mean the
    // same whether or not it is offered.
    if (m_bListOeAllowed) actions << Text(IdsSwDcListOe, "Open List OE");
    Fill(GetDlgItemAs<CComboBox>(IdcSwDoubleClick), actions);
    auto* alert = GetDlgItemAs<CComboBox>(IdcSwAlertDuration);
    // "Infinite" is the one list entry; other durations are typed into the combo's edit.
    Fill(alert, {Text(IdsSwInfinite, "Infinite")});
    // The alert duration's edit takes digits only.
    if (QComboBox* box = alert->GetComboBox(); box && box->lineEdit())
        box->lineEdit()->setValidator(
            new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), box->lineEdit()));

    for (const ColourField& c : kColours) {
        auto* button = GetDlgItemAs<CColourButton>(c.id);
        button->SetDefaultColour(c.byDefault);
        button->SetDefaultText(Text(IdsSwDefaultColour, "Default"));
        button->SetColour(this->*c.colour);
    }
    for (const CheckField& c : kChecks)
        CheckDlgButton(c.id, this->*c.flag);

    // Positions start at 0 and the field at 1, so the stored 3 selects "Column".
    PageUtil::Select(GetDlgItemAs<CComboBox>(IdcSwType), m_nHiliteType - 1);
    // The style runs backwards: 3 selects position 0, "Text", 2 selects "Solid" and 1 selects
    // position 2, "Border".
    PageUtil::Select(GetDlgItemAs<CComboBox>(IdcSwStyle), 3 - m_nHilite);
    // Stays -1 when the field holds none of the three known values.
    int based = -1;
    for (int i = 0; i < 3; ++i)
        if (kSwBasedOn[i] == m_nBasedOn) based = i;
    PageUtil::Select(GetDlgItemAs<CComboBox>(IdcSwBasedOn), based);
    PageUtil::Select(GetDlgItemAs<CComboBox>(IdcSwDuration), m_bFiniteHilite ? 1 : 0);
    PageUtil::Select(GetDlgItemAs<CComboBox>(IdcSwSymbols), m_bHiliteAll ? 0 : 1);
    SetDlgItemText(IdcSwSeconds, QString::number(m_nDuration));
    // A single field carries two controls: -1 leaves the box unchecked, while 0 or more checks it
    // and gives the interval's position.
    CheckDlgButton(IdcSwAutoSort, m_nSortInterval >= 0);
    PageUtil::Select(GetDlgItemAs<CComboBox>(IdcSwSortInterval), m_nSortInterval);
    PageUtil::Select(GetDlgItemAs<CComboBox>(IdcSwDoubleClick), m_nDoubleClkAct);
    // Zero or less shows as "Infinite"; a value such as 30 is put into the edit as text, as the
    // list has no entry for it.
    if (m_nAlertDuration <= 0)
        alert->SetCurSel(0);
    else
        alert->SetWindowText(QString::number(m_nAlertDuration));
    PageUtil::UpdateControls(this);
    return true;
}

void CSwMiscPg::StepDuration(int delta)
{
    // Text that is not a number counts as 0, so a step of 1 on an empty edit gives 1. A step that
    // would go below zero stops there: 3 with a step of -5 gives 0.
    bool ok = false;
    int value = GetDlgItemText(IdcSwSeconds).trimmed().toInt(&ok);
    if (!ok) value = 0;
    value = std::max(0, value + delta);
    SetDlgItemText(IdcSwSeconds, QString::number(value));
    // Selecting the whole number lets the next typed digit replace it.
    if (auto* edit = GetDlgItemAs<CEdit>(IdcSwSeconds)) edit->SetSel(0, -1);
}

bool CSwMiscPg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    const auto* hdr = reinterpret_cast<const NMHDR*>(lParam);
    // Only the step notification of this one spin is handled here; the rest goes to the base
    // class.
    if (hdr && hdr->idFrom == IdcSwSecondsSpin && hdr->code == UDN_DELTAPOS) {
        StepDuration(reinterpret_cast<const NMUPDOWN*>(lParam)->iDelta);
        *pResult = 1; // the number lives in the edit, not in the spin's position
        return true;
    }
    return CPropertyPage::OnNotify(wParam, lParam, pResult);
}

// Resets the controls, not the fields, which change when OnKillActive stores the page. The
// positions chosen here translate to the fields' initial values: style 0 is stored as 3, and basis
// 1 as 3, "Change".
void CSwMiscPg::OnDefaults()
{
    PageUtil::Select(GetDlgItemAs<CComboBox>(IdcSwType), SwTypeColumn);
    PageUtil::Select(GetDlgItemAs<CComboBox>(IdcSwStyle), 0);
    PageUtil::Select(GetDlgItemAs<CComboBox>(IdcSwBasedOn), 1);
    PageUtil::Select(GetDlgItemAs<CComboBox>(IdcSwDuration), 0);
    SetDlgItemText(IdcSwSeconds, QStringLiteral("0"));
    PageUtil::Select(GetDlgItemAs<CComboBox>(IdcSwSymbols), 0);
    PageUtil::Select(GetDlgItemAs<CComboBox>(IdcSwDoubleClick), 1);
    // The bid/ask box ends up checked and the other boxes in the table unchecked.
    for (const CheckField& c : kChecks)
        CheckDlgButton(c.id, c.id == int(IdcSwHiliteBidAsk));
    CheckDlgButton(IdcSwAutoSort, false);
    GetDlgItemAs<CComboBox>(IdcSwAlertDuration)->SetCurSel(0);
    for (const ColourField& c : kColours)
        GetDlgItemAs<CColourButton>(c.id)->SetColour(c.byDefault);
    PageUtil::UpdateControls(this);
}

// OnKillActive returns this result as its own, so the warning and the answer to leaving the page
// come from one call.
bool CSwMiscPg::Refuse(UINT text, const char* english, int focusId)
{
    return WarnAndFocus(PageUtil::Text(text, english),
                        PageUtil::Text(IdsSwMiscCaption, "Stock Watch Settings - Miscellaneous"), focusId);
}

// The checks come before the first assignment, so a refusal leaves the fields as they were.
bool CSwMiscPg::OnKillActive()
{
    const bool autoSort = IsDlgButtonChecked(IdcSwAutoSort) != 0;
    if (autoSort && Sel(IdcSwSortInterval) < 0)
        return Refuse(IdsSwNeedSortInterval, "Please select an auto-sort interval.", IdcSwSortInterval);
    if (Sel(IdcSwDoubleClick) < 0)
        return Refuse(IdsSwNeedDoubleClick, "Please select a double-click action.", IdcSwDoubleClick);
    const int type = Sel(IdcSwType);
    const int style = Sel(IdcSwStyle);
    const int based = Sel(IdcSwBasedOn);
    // With None chosen, the duration and symbols controls are disabled, so the user is not asked
    // to complete them.
    if (type != SwTypeNone) {
        if (Sel(IdcSwDuration) < 0)
            return Refuse(IdsSwNeedDuration, "Please select a highlight duration.", IdcSwDuration);
        if (Sel(IdcSwDuration) == 1) {
            // toInt gives 0 for empty or non-numeric text, so one comparison covers a missing
            // number as well as 0.
            if (GetDlgItemText(IdcSwSeconds).trimmed().toInt() < 1) return Refuse(IdsSwEnterDuration, "Please enter a highlight duration.", IdcSwSeconds);
        }
        if (Sel(IdcSwSymbols) < 0)
            return Refuse(IdsSwNeedSymbols, "Please select the symbols to highlight.", IdcSwSymbols);
    }
    const auto* alert = GetDlgItemAs<CComboBox>(IdcSwAlertDuration);
    const QString alertText = alert->GetWindowText().trimmed();
    int alertDuration = 0;
    if (alertText.isEmpty())
        return Refuse(IdsSwEnterAlertDuration, "Please enter or select an alert duration.", IdcSwAlertDuration);
    // The text is compared with the list's own entry, so this works in whatever language
    // "Infinite" is shown; alertDuration then stays 0.
    if (alertText != alert->GetLBText(0)) {
        bool ok = false;
        // A number too large for an int clears ok and is refused in the same way as 0 or 5001.
        alertDuration = alertText.toInt(&ok);
        if (!ok || alertDuration < 1 || alertDuration > kSwMaxAlertDuration)
            return Refuse(IdsSwBadAlertDuration,
                          "Invalid alert duration.  Please enter a number from 1 to 5000, or choose \"Infinite\".",
                          IdcSwAlertDuration);
    }

    // Reverses the translation in OnInitDialog: position 1, "Row", is stored as 2. No selection is
    // stored as 1, none.
    m_nHiliteType = type < 0 ? 1 : type + 1;
    // Without a selection the style and the basis keep their earlier values, as there is no
    // position to translate.
    if (style >= 0) m_nHilite = 3 - style;
    if (based >= 0) m_nBasedOn = kSwBasedOn[based];
    m_bFiniteHilite = Sel(IdcSwDuration) == 1;
    m_bHiliteAll = Sel(IdcSwSymbols) == 0;
    // The seconds are stored even when the duration is infinite, so the number reappears when the
    // page is next filled from the fields.
    m_nDuration = std::max(0, GetDlgItemText(IdcSwSeconds).trimmed().toInt());
    m_nSortInterval = autoSort ? Sel(IdcSwSortInterval) : -1;
    m_nDoubleClkAct = Sel(IdcSwDoubleClick);
    m_nAlertDuration = alertDuration;
    for (const CheckField& c : kChecks)
        this->*c.flag = IsDlgButtonChecked(c.id) != 0;
    for (const ColourField& c : kColours)
        this->*c.colour = GetDlgItemAs<CColourButton>(c.id)->GetColour();
    return true;
}
