/*
 * Edits one column condition by moving it from m_filter into the controls and back. The caller
 * fills in the kind, list, title and m_filter before the dialog opens. OnInitDialog loads the
 * controls, InitChoice then checks one of the three ways (value, text, list), and ShowMode shows
 * only the controls that way needs, again on each change of way. OnOK reads the controls back into
 * m_filter and closes the dialog only if the chosen way has usable content. Texts shown in the
 * user's language are turned back into codes before they are stored.
 */
#include "controls/TmFilterColumnDlg.h"

#include <QDateTime>
#include <QLocale>
#include <QWidget>
#include <algorithm>

#include "core/cache/BaseCache.h"
#include "platform/WallClock.h"
#include "protocol/accounts/AcctMsgs.h"
#include "core/cache/PropDestItemEx.h"
#include "core/global/DisplayTexts.h"
#include "core/global/SharedObjects.h"
#include "core/global/StationRights.h"
#include "platform/ResourceIds.h"
#include "platform/Resources.h"
#include "platformgui/Button.h"
#include "platformgui/ComboBox.h"
#include "platformgui/DateTimeCtrl.h"
#include "platformgui/MessageBox.h"
#include "protocol/texts/DateTexts.h"

using namespace FilterDlgsIds;

namespace {
constexpr quint32 TmFilterGroupsFeatureBit = 0x1000000;

// Switches the group, back-office style group and liquidity lists in ListValues; while the bit is
// off those lists are empty.
bool TmFilterGroupsEnabled()
{
    return (StationRights().m_stationCfg.m_features[0] & TmFilterGroupsFeatureBit) != 0;
}

QStringList TmFilterTexts(std::initializer_list<UINT> ids)
{
    QStringList texts;
    for (UINT id : ids)
        texts << LoadResString(id);
    return texts;
}

// Each cached account's field, non-empty, sorted.
template <class Field>
QStringList TmFilterAccountFields(Field field)
{
    QStringList values;
    for (const auto& [key, account] : GlobalCache().m_accounts) {
        // A cache entry may hold no account; it then gives an empty text and is skipped.
        const QString v = account ? field(key, *account) : QString();
        if (!v.isEmpty()) values << v;
    }
    values.sort();
    // Several accounts can share one field value, such as a group, which must be offered once.
    values.removeDuplicates();
    return values;
}

// Zero counts as no time: the picker then starts at the current moment instead of at 1970.
QDateTime TmFilterPickerTime(TimeValue t)
{
    return t ? QDateTime::fromSecsSinceEpoch(t) : WallClock::Now();
}
} // namespace

CTmFilterColumnDlg::CTmFilterColumnDlg(CWnd* pParent) : CTmFilterColumnDlg(TemplateId, pParent) {}

// Binds the controls for whichever template is given, so a derived dialog with its own template
// gets the same bindings and commands.
CTmFilterColumnDlg::CTmFilterColumnDlg(UINT templateId, CWnd* pParent) : CDialog(templateId, pParent)
{
    m_values.SubclassDlgItem(IdValues, this);
    m_number.SubclassDlgItem(IdNumber, this);
    m_operator.SubclassDlgItem(IdOperator, this);
    m_yesNo.SubclassDlgItem(IdYesNo, this);
    m_date.SubclassDlgItem(IdDate, this);
    m_time.SubclassDlgItem(IdTime, this);
    // Typed letters come out as capitals while Caps Lock is off.
    m_text.SetSwapCase(true);
    m_text.SubclassDlgItem(IdText, this);
    // All three ways run the same handler, because ShowMode finds out for itself which one is
    // checked.
    for (int id : {IdByValue, IdByText, IdByList})
        MapCommand(id, [this] { ShowMode(); });
    MapCommand(IdSelectAll, [this] { CheckAll(1); });
    MapCommand(IdClearAll, [this] { CheckAll(0); });
}

QStringList CTmFilterColumnDlg::ListValues(int list)
{
    switch (list) {
    case ListAccounts:
        return TmFilterAccountFields([](const QString& key, const CAcctItem&) { return key; });
    case ListGroups:
        if (!TmFilterGroupsEnabled()) return {};
        return TmFilterAccountFields([](const QString&, const CAcctItem& a) { return a.m_GroupId; });
    case ListBoGroups:
        if (!TmFilterGroupsEnabled()) return {};
        return TmFilterAccountFields([](const QString&, const CAcctItem& a) { return a.m_BoGroupId; });
    case ListDestinations: {
        QStringList dests;
        // Leaves out the "*" entry and destinations that are not selected. The rest keep the
        // cache's order, and a destination held by several items appears once.
        for (const auto& item : GlobalCache().m_destProperties)
            if (item && item->m_Dest != u"*" && item->m_Selected && !dests.contains(item->m_Dest))
                dests << item->m_Dest;
        return dests;
    }
    case ListTifs:
        return {QStringLiteral("DAY"), QStringLiteral("GTC"), QStringLiteral("GTX"), QStringLiteral("IOC"),
                QStringLiteral("OPG"), QStringLiteral("EXT"), QStringLiteral("NOW"), QStringLiteral("FOK")};
    case ListSides:
    // Both list numbers offer the same words, order sides first and then execution sides.
    case ListSides2:
        return TmFilterTexts({IDS_SIDE_BUY, IDS_SIDE_SELL, IDS_SIDE_SHORT, IDS_SIDE_BUY_MINUS, IDS_SIDE_SELL_PLUS,
                              IDS_SIDE_SHORT_EXEMPT, IDS_EXEC_SIDE_BOT, IDS_EXEC_SIDE_SLD, IDS_EXEC_SIDE_SLD_SHORT,
                              IDS_EXEC_SIDE_BOT_MINUS, IDS_EXEC_SIDE_SLD_PLUS, IDS_EXEC_SIDE_SLD_SHORT_EXEMPT});
    case ListStatuses:
        return TmFilterTexts({IDS_STATUS_NEW, IDS_STATUS_FILLED, IDS_STATUS_PART_FILL, IDS_STATUS_CANCELED,
                              IDS_STATUS_REPLACED, IDS_REASON_CANCELING, IDS_REASON_REPLACING, IDS_STATUS_STOPPED,
                              IDS_STATUS_REJECTED, IDS_STATUS_STATUSED, IDS_STATUS_ADJUSTED,
                              IDS_STATUS_DONE_FOR_DAY, IDS_STATUS_CALCULATED, IDS_STATUS_SUSPENDED,
                              IDS_STATUS_EXPIRED, IDS_STATUS_ACCEPTED_FOR_BIDDING, IDS_UNKNOWN,
                              IDS_STATUS_EXCH_CANCELING, IDS_STATUS_S_STOPPED, IDS_STATUS_S_HELD,
                              IDS_STATUS_T_STOPPED});
    case ListCommissions: {
        QStringList names;
        for (const auto& [name, item] : GlobalCache().m_commissions)
            if (!name.isEmpty()) names << name;
        names.sort();
        // Added after the sort, and unnamed schedules were skipped above, so the empty entry is
        // first and occurs once.
        names.prepend(QString()); // trades without a commission schedule
        return names;
    }
    case ListLiquidity:
        if (!TmFilterGroupsEnabled()) return {};
        return {QStringLiteral("A"), QStringLiteral("R"), QStringLiteral("X"), QStringLiteral("Y"), QStringLiteral("D")};
    case ListStopTypes:
        return TmFilterTexts({IDS_WORD_STP, IDS_PRICE_STP_LMT, IDS_PRICE_CLO, IDS_WORD_NONE});
    case ListInstruments:
        return TmFilterTexts({IDS_INSTR_EQUITY, IDS_INSTR_FUTURES, IDS_INSTR_OPTIONS, IDS_INSTR_FOREX});
    case ListCodes:
        return {QStringLiteral("N"), QStringLiteral("A"), QStringLiteral("Q"), QStringLiteral("P"), QStringLiteral("BR"),
                QStringLiteral("TO")};
    default: return {};
    }
}

bool CTmFilterColumnDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetWindowText(LoadResString(IDS_FILTER_CAPTION) + m_strTitle);
    // The second row only marks a position: ShowMode moves the time picker onto its geometry for a
    // date and time column. It is hidden and disabled so that it can be neither seen nor used.
    if (CWnd* row = GetDlgItem(IdSecondRow)) {
        row->ShowWindow(SW_HIDE);
        row->EnableWindow(false);
    }
    // The price columns' words are kept as their codes and shown in the language.
    const bool prices = ColumnKind() == CFilterItem::KindContains;
    SetDlgItemText(IdText, prices ? ShownPriceWords(m_filter.Text) : m_filter.Text);
    m_number.SetAllowNegative(true);
    m_number.SetDecimals(6);
    m_number.SetWindowText(QString::asprintf("%g", m_filter.Number));
    if (auto* ops = GetDlgItemAs<CComboBox>(IdOperator)) {
        // Equal is added first; ShowMode selects entry 0 for a yes/no column. The current operator
        // is then found by its symbol, not by its code, as the entries are not tied to the code
        // values.
        for (int op : {CFilterItem::OpEqual, CFilterItem::OpLess, CFilterItem::OpGreater, CFilterItem::OpLessOrEqual,
                       CFilterItem::OpGreaterOrEqual, CFilterItem::OpNotEqual})
            ops->AddString(CFilterItem::OperatorSymbol(op));
        ops->SetCurSel(ops->FindStringExact(-1, CFilterItem::OperatorSymbol(m_filter.Operator)));
    }
    if (auto* yesNo = GetDlgItemAs<CComboBox>(IdYesNo)) {
        yesNo->AddString(LoadResString(IDS_FILTER_YES));
        yesNo->AddString(LoadResString(IDS_FILTER_NO));
        // Follows the order of the two AddString calls: entry 0 is yes and entry 1 is no.
        yesNo->SetCurSel(m_filter.YesNo ? 0 : 1);
    }
    if (auto* date = GetDlgItemAs<CDateTimeCtrl>(IdDate)) {
        date->SetFormat(QLocale().dateFormat(QLocale::ShortFormat));
        date->SetTime(TmFilterPickerTime(ParseDateYmd(m_filter.Date.trimmed())));
    }
    if (auto* time = GetDlgItemAs<CDateTimeCtrl>(IdTime)) {
        time->SetFormat(QStringLiteral("HH:mm:ss"));
        time->SetTime(TmFilterPickerTime(ParseTimeHms(m_filter.Time.trimmed())));
    }
    // InitChoice must come first, since ShowMode lays out the dialog from the button that
    // InitChoice checked.
    InitChoice();
    ShowMode();
    return true;
}

void CTmFilterColumnDlg::InitChoice()
{
    // Goes by the kind stored in the condition, not by ColumnKind(), so a fresh condition needs
    // its Kind set before the dialog opens. Only a value set fills the check list, and only there
    // can the user change way, between text and list; the other kinds leave a single way enabled.
    // A kind not named here leaves the buttons as they are.
    switch (m_filter.Kind) {
    case CFilterItem::KindText:
    case CFilterItem::KindContains: SetChoice(IdByText, false, true, false); break;
    case CFilterItem::KindValueSet:
        SetChoice(IdByList, false, true, true);
        FillValueList();
        break;
    case CFilterItem::KindNumber:
    case CFilterItem::KindDate:
    case CFilterItem::KindTime:
    case CFilterItem::KindYesNo:
    case CFilterItem::KindDateTime: SetChoice(IdByValue, true, false, false); break;
    default: break;
    }
}

void CTmFilterColumnDlg::SetChoice(int checkedId, bool value, bool text, bool list)
{
    for (int id : {IdByValue, IdByText, IdByList})
        CheckDlgButton(id, id == checkedId ? BST_CHECKED : BST_UNCHECKED);
    // Being offered is separate from being checked: a value set checks the list but keeps the text
    // way enabled as well.
    const struct {
        int id;
        bool enable;
    } ways[] = {{IdByValue, value}, {IdByText, text}, {IdByList, list}};
    for (const auto& way : ways)
        if (CWnd* w = GetDlgItem(way.id)) w->EnableWindow(way.enable);
}

int CTmFilterColumnDlg::CheckedChoice() const
{
    // Text is the fallback, so a dialog with no way checked is treated as a text condition.
    for (int id : {IdByValue, IdByList})
        if (IsDlgButtonChecked(id)) return id;
    return IdByText;
}

void CTmFilterColumnDlg::Show(std::initializer_list<int> ids, bool show)
{
    // Ids that the template does not have are skipped, so templates with fewer controls can share
    // this code.
    for (int id : ids)
        if (CWnd* w = GetDlgItem(id)) w->ShowWindow(show ? SW_SHOW : SW_HIDE);
}

void CTmFilterColumnDlg::ShowMode()
{
    const int kind = ColumnKind();
    switch (CheckedChoice()) {
    case IdByValue: {
        // Hides the inputs of every way first, then shows the one or two that fit the column's
        // kind, so nothing stays visible from the way chosen before.
        Show({IdSelectAll, IdClearAll, IdText, IdValues, IdNumber, IdDate, IdTime, IdYesNo}, false);
        Show({IdOperator, IdHint}, true);
        CWnd* ops = GetDlgItem(IdOperator);
        if (ops) ops->EnableWindow(true);
        SetDlgItemText(IdGroup, LoadResString(IDS_FILTER_CONDITION_GROUP));
        SetDlgItemText(IdHint, LoadResString(IDS_FILTER_CONDITION_HINT));
        if (kind == CFilterItem::KindNumber) Show({IdNumber}, true);
        if (kind == CFilterItem::KindDate) Show({IdDate}, true);
        if (kind == CFilterItem::KindTime) Show({IdTime}, true);
        // A yes/no value has no ordering, so the operator is set to the first entry and locked.
        // The EnableWindow(true) above unlocks it for the other kinds.
        if (kind == CFilterItem::KindYesNo) {
            if (auto* box = GetDlgItemAs<CComboBox>(IdOperator)) box->SetCurSel(0);
            if (ops) ops->EnableWindow(false);
            Show({IdYesNo}, true);
        }
        // Date and time are both visible here, so the time picker moves to the second row; for a
        // time column it keeps its place from the template.
        if (kind == CFilterItem::KindDateTime) {
            CWnd* row = GetDlgItem(IdSecondRow);
            CWnd* time = GetDlgItem(IdTime);
            if (row && time) time->MoveWindow(row->GetWidget()->geometry());
            Show({IdDate, IdTime}, true);
        }
        break;
    }
    case IdByList:
        Show({IdSelectAll, IdClearAll, IdValues}, true);
        Show({IdOperator, IdNumber, IdText, IdDate, IdTime, IdYesNo, IdHint}, false);
        SetDlgItemText(IdGroup, LoadResString(IDS_FILTER_ITEMS_GROUP));
        break;
    default: {
        // Makes the fallback of CheckedChoice visible when no button was checked.
        CheckDlgButton(IdByText, BST_CHECKED);
        Show({IdSelectAll, IdClearAll, IdDate, IdTime, IdYesNo, IdOperator, IdNumber, IdValues}, false);
        Show({IdText, IdHint}, true);
        const bool contains = kind == CFilterItem::KindContains;
        SetDlgItemText(IdGroup, LoadResString(contains ? IDS_FILTER_SUBSTRING_GROUP : IDS_FILTER_TEXT_GROUP));
        SetDlgItemText(IdHint, LoadResString(contains ? IDS_FILTER_SUBSTRING_HINT : IDS_FILTER_TEXT_HINT));
        break;
    }
    }
}

void CTmFilterColumnDlg::FillValueList()
{
    // Emptied first so that a refill does not keep old entries. The checks come from m_filter
    // through AddValue, not from what was checked in the list before.
    m_values.ResetContent();
    for (const QString& value : ListValues(ValueList()))
        AddValue(value);
}

int CTmFilterColumnDlg::AddValue(const QString& value)
{
    // A time in force is kept as its code and shown in the language.
    const QString shown = ValueList() == ListTifs ? ShownTif(value) : value;
    // Duplicates are judged by the shown text, but the check is looked up by the stored value. For
    // a time in force the two can differ, so HasValue must get the code and not the shown text.
    if (m_values.FindStringExact(-1, shown) >= 0) return -1;
    const int index = m_values.AddString(shown);
    if (index >= 0 && m_filter.HasValue(value)) m_values.SetCheck(index, 1);
    return index;
}

void CTmFilterColumnDlg::CheckAll(int check)
{
    for (int i = 0; i < m_values.GetCount(); ++i)
        m_values.SetCheck(i, check);
}

QString CTmFilterColumnDlg::TakeText() const
{
    return GetDlgItemText(IdText).trimmed();
}

// Only warns and moves the focus; the dialog stays open because OnOK returns with this call and
// does not reach EndDialog.
void CTmFilterColumnDlg::Refuse(UINT text, int focusId)
{
    WarnAndFocus(LoadResString(text), LoadResString(IDS_FILTER_COLUMN_CAPTION), focusId);
}

void CTmFilterColumnDlg::OnOK()
{
    // A number that does not read keeps the dialog open, as any control that fails to read.
    double number = 0;
    // This test comes before any write, so a number that cannot be read leaves m_filter untouched.
    // Without a number control, number stays 0 and 0 is stored.
    if (m_number.GetSafeHwnd() && !m_number.GetValue(number)) return GotoDlgCtrl(&m_number);
    // Reverses the ShownPriceWords step of OnInitDialog, so the condition holds codes whatever the
    // language.
    m_filter.Text = ColumnKind() == CFilterItem::KindContains ? PriceCodeOfShown(TakeText()) : TakeText();
    m_filter.Number = number;
    // Date, time and yes/no are stored whenever their control exists, even if the chosen way does
    // not use them; without the control the old value stays.
    if (auto* date = GetDlgItemAs<CDateTimeCtrl>(IdDate)) m_filter.Date = FormatDateYmd(date->GetTime().toSecsSinceEpoch());
    if (auto* time = GetDlgItemAs<CDateTimeCtrl>(IdTime)) m_filter.Time = FormatTimeHms(time->GetTime().toSecsSinceEpoch());
    if (GetDlgItem(IdYesNo)) m_filter.YesNo = GetDlgItemText(IdYesNo) == LoadResString(IDS_FILTER_YES) ? 1 : 0;
    switch (CheckedChoice()) {
    // The value and text ways take their kind from the column, while the list way always gives a
    // value set. A condition that came in as a set therefore becomes a text or contains condition
    // if the user switched to the text way.
    case IdByValue: m_filter.Kind = ColumnKind(); break;
    case IdByList: m_filter.Kind = CFilterItem::KindValueSet; break;
    default:
        m_filter.Kind = ColumnKind() == CFilterItem::KindContains ? CFilterItem::KindContains : CFilterItem::KindText;
        break;
    }
    const QString op = GetDlgItemText(IdOperator);
    // Equal is the starting value and stays if the combo's text matches none of the symbols tried
    // below, for instance when it is empty.
    m_filter.Operator = CFilterItem::OpEqual;
    for (int code = CFilterItem::OpLess; code <= CFilterItem::OpGreaterOrEqual; ++code)
        if (op == CFilterItem::OperatorSymbol(code)) m_filter.Operator = code;
    // The set is rebuilt from the check marks, so old values must go first. If the list was not
    // filled, the set ends up empty.
    m_filter.ClearValues();
    for (int i = 0; i < m_values.GetCount(); ++i)
        if (m_values.GetCheck(i) == 1)
            m_filter.AddValue(ValueList() == ListTifs ? TifCodeOfShown(m_values.GetText(i)) : m_values.GetText(i));
    // Only the chosen way is checked for content: an empty text does not matter for a value set,
    // nor an empty set for a number. By this point m_filter already holds the new input, so the
    // caller may rely on it only after IDOK.
    const bool textKind = m_filter.Kind == CFilterItem::KindText || m_filter.Kind == CFilterItem::KindContains;
    if (textKind && m_filter.Text.isEmpty()) return Refuse(IDS_FILTER_ENTER_TEXT, IdText);
    if (m_filter.Kind == CFilterItem::KindValueSet && m_filter.Values().isEmpty())
        return Refuse(IDS_FILTER_SELECT_ITEMS, IdValues);
    EndDialog(IDOK);
}
