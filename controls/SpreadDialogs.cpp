/*
 * Maintains a file of two-leg spread formulas through three dialogs: the list, the Add/Edit form
 * and the name form. The list dialog reads the file into m_rows and shows item n from m_rows[n],
 * so each change has to touch both in step. The Add/Edit form hands its result back in m_values,
 * and the list copies it into its rows. Changes stay in memory until OK writes all the rows; a
 * cancel drops them.
 */
#include "controls/SpreadDialogs.h"

#include <cmath>

#include "app/frames/ModalDialog.h"
#include "core/cache/BaseCache.h"
#include "core/cache/RecordForm.h"
#include "core/global/Global.h"
#include "platform/MessageIds.h"
#include "platform/ResourceIds.h"
#include "platform/Resources.h"
#include "platform/VirtualKeys.h"
#include "platformgui/ColumnDefs.h"
#include "platformgui/ListCtrl.h"
#include "platformgui/Menu.h"
#include "platformgui/MessageBox.h"

using namespace SpreadDialogsIds;

namespace {

// Codes of the leg and combining operators: 0 minus, 1 plus, 2 times, 3 divided. Any other code,
// such as -1 from a box without a choice, gives a blank.
QChar SpreadOperatorChar(int code)
{
    static constexpr char16_t ops[] = {u'-', u'+', u'x', u'/'};
    return code >= 0 && code < 4 ? QChar(ops[code]) : QChar(u' ');
}

// The final operator has an order of its own: 2 means plus here but times for a leg, so the two
// functions can't stand in for each other.
QChar SpreadFinalChar(int code)
{
    static constexpr char16_t ops[] = {u'x', u'/', u'+', u'-'};
    return code >= 0 && code < 4 ? QChar(ops[code]) : QChar(u' ');
}

// The seven field texts must have consecutive resource ids, as code 3 loads IdsSpreadFieldFirst +
// 3.
QString SpreadFieldWord(int code)
{
    return code >= 0 && code <= 6 ? LoadResString(IdsSpreadFieldFirst + UINT(code)) : QString();
}

QString SpreadNumber(double value)
{
    // Nine significant digits for display: 1234567.891234 shows as 1234567.89. The file's lines
    // come from FormatLine, not from here.
    return QString::number(value, 'g', 9);
}

// " - 2" after a leg, nothing when the constant changes nothing (times or divided by 1, plus or minus 0).
QString SpreadLegTerm(int op, double constant)
{
    if ((constant == 1 && (op == 2 || op == 3)) || (constant == 0 && (op == 0 || op == 1))) return {};
    return u' ' + QString(SpreadOperatorChar(op)) + u' ' + SpreadNumber(constant);
}

// "%s" filled in order.
QString SpreadFilled(UINT text, std::initializer_list<QString> values)
{
    QString s = LoadResString(text);
    for (const QString& v : values) {
        const qsizetype at = s.indexOf(QLatin1String("%s"));
        // Values beyond the last placeholder are dropped.
        if (at < 0) break;
        s.replace(at, 2, v);
    }
    return s;
}

// An item's index becomes the code kept in CSpreadRow, so the order of the string ids must match
// the code tables above.
void FillCombo(CComboBox& combo, UINT first, int count)
{
    combo.ResetContent();
    for (int i = 0; i < count; ++i)
        combo.AddString(LoadResString(first + UINT(i)));
}

// A constant whose six-decimal text would make the file's line too long to be read back.
bool TooLarge(double constant)
{
    // The negated comparison also catches NaN, for which every less-than is false. 1e15 itself is
    // refused.
    return !(std::abs(constant) < 1e15);
}

// A code out of range clears the choice; the form's OnOK then refuses the empty box, so an unknown
// code can't be saved again unnoticed.
void SelectCode(CComboBox& combo, int code, int count)
{
    combo.SetCurSel(code >= 0 && code < count ? code : -1);
}

} // namespace

// ----------------------------------------------------------------------------- Spreads

CSpreadListDlg::CSpreadListDlg(CWnd* selectFor, CWnd* parent)
    : CDialog(TemplateId, parent ? parent : selectFor), m_path(CBaseCache::SpreadsFile), m_selectFor(selectFor)
{
    MapCommand(IdcSpreadAdd, [this] { OnAdd(); });
    MapCommand(IdcSpreadEdit, [this] { OnEdit(); });
    MapCommand(IdcSpreadDelete, [this] { OnDelete(); });
    MapCommand(IdcSpreadDeleteAll, [this] { OnDeleteAll(); });
    // A double click edits the row, or in select mode accepts it as OK does.
    MapNotifyMsg(IdcSpreadList, NM_DBLCLK, [this](NMHDR*, LRESULT*) {
        if (!SelectMode()) {
            OnEdit();
        } else if (!GetSelectedName().isEmpty()) {
            OnOK();
        }
    });
    MapNotifyMsg(IdcSpreadList, NM_RCLICK,
                 [this](NMHDR* hdr, LRESULT*) { ShowContextMenu(reinterpret_cast<NMLISTVIEW*>(hdr)->ptAction); });
    MapNotifyMsg(IdcSpreadList, LVN_ITEMCHANGED, [this](NMHDR*, LRESULT*) { UpdateControls(); });
    // The idle message refreshes the buttons after changes that send no item notification.
    MapMessage(WM_KICKIDLE, [this](WPARAM, LPARAM) -> LRESULT {
        UpdateControls();
        return 0;
    });
}

void CSpreadListDlg::RunEditor(CWnd* parent)
{
    CSpreadListDlg dlg(nullptr, parent);
    // The file is written on OK alone, so a cancelled edit needs no refresh of the cache.
    if (DoModalDialog(dlg) == IDOK) Global().GetCache().RefreshSpreads();
}

// All seven pieces go in with one arg call, so a percent sign and digit inside a symbol is not
// taken for a placeholder.
QString CSpreadListDlg::FormatEquation(const CSpreadRow& row)
{
    // The legs go in as they are (a leg may hold brackets of its own); only the final term adds some.
    const QString legs = QStringLiteral("(<%1 %2>%3) %4 (<%5 %6>%7)")
                             .arg(row.leg1, SpreadFieldWord(row.field1), SpreadLegTerm(row.op1, row.constant1),
                                  QString(SpreadOperatorChar(row.combine)), row.leg2, SpreadFieldWord(row.field2),
                                  SpreadLegTerm(row.op2, row.constant2));
    // With legs A and B, fields f1 and f2, op1 2 by 1, op2 2 by 2 and combine 0, legs is "(<A f1>)
    // - (<B f2> x 2)". A final plus 5 makes it "[(<A f1>) - (<B f2> x 2)] + 5".
    const QString bracketed = u'[' + legs + u']';
    const double k = row.finalConstant;
    switch (row.finalOp) {
    // The constant is divided by the spread, not the spread by the constant, so even 1 changes the
    // result and is always shown.
    case 1: return SpreadNumber(k) + QStringLiteral(" / ") + bracketed;
    case 0:
    case 2:
    case 3:
        // Times 1 and plus or minus 0 change nothing, so the brackets and the final term are left
        // out.
        if ((k == 1 && row.finalOp == 0) || (k == 0 && row.finalOp != 0)) return legs;
        return bracketed + u' ' + SpreadFinalChar(row.finalOp) + u' ' + SpreadNumber(k);
    default: return legs;
    }
}

CListCtrl* CSpreadListDlg::List() const
{
    return GetDlgItemAs<CListCtrl>(IdcSpreadList);
}

bool CSpreadListDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    CListCtrl* list = List();
    if (!list) return true;
    list->SetExtendedStyle(list->GetExtendedStyle() | LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    const CColumnDef columns[] = {{0, IdsSpreadColName, 1}, {1, IdsSpreadColEquation, 3, 0, LVCFMT_LEFT, true}};
    ColumnSetup::SetUp(*list, columns, {.divisions = 4});
    LoadSpreads();
    if (list->GetItemCount() > 0) list->SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    UpdateControls();
    list->SetFocus();
    return false;
}

// Rows and items are both emptied first, so a second call doesn't append the file again.
void CSpreadListDlg::LoadSpreads()
{
    m_rows.clear();
    if (CListCtrl* list = List()) list->DeleteAllItems();
    for (const CSpreadRow& row : CSpreadDefinition::ReadFile(m_path))
        AddRow(row);
}

// The row goes into m_rows before its item is inserted, because ShowRow reads the texts from
// there. Both go at the end, which keeps the indices equal.
void CSpreadListDlg::AddRow(const CSpreadRow& row)
{
    m_rows.push_back(row);
    if (CListCtrl* list = List()) {
        list->InsertItem(list->GetItemCount(), row.name);
        ShowRow(int(m_rows.size()) - 1);
    }
}

// The item must be a valid index into m_rows; it isn't checked here.
void CSpreadListDlg::ShowRow(int item)
{
    if (CListCtrl* list = List()) {
        list->SetItemText(item, 0, m_rows[size_t(item)].name);
        list->SetItemText(item, 1, FormatEquation(m_rows[size_t(item)]));
    }
}

bool CSpreadListDlg::SaveSpreads()
{
    QStringList lines;
    for (const CSpreadRow& row : m_rows)
        lines << row.FormatLine();
    return DataFile::WriteLines(m_path, lines);
}

// Compares exactly, case included, and returns the index of the first match or -1.
int CSpreadListDlg::NameExists(const QString& name) const
{
    for (size_t i = 0; i < m_rows.size(); ++i)
        if (m_rows[i].name == name) return int(i);
    return -1;
}

// Returns -1 for several selected rows as well as for none, so Edit and Delete work on exactly
// one.
int CSpreadListDlg::SelectedRow() const
{
    const CListCtrl* list = List();
    if (!list || list->GetSelectedCount() != 1) return -1;
    return list->GetNextItem(-1, LVNI_SELECTED);
}

// The bounds check matters while the list still has more items than m_rows, as in OnDelete between
// the erase and DeleteItem.
QString CSpreadListDlg::GetSelectedName() const
{
    const int row = SelectedRow();
    return row >= 0 && row < int(m_rows.size()) ? m_rows[size_t(row)].name : QString();
}

// In edit mode OK stays enabled even with no rows, since an emptied list can be saved too. In
// select mode it needs exactly one row.
void CSpreadListDlg::UpdateControls()
{
    const bool edit = !SelectMode();
    const bool one = SelectedRow() >= 0;
    const auto enable = [this](int id, bool on) {
        if (CWnd* w = GetDlgItem(id)) w->EnableWindow(on);
    };
    enable(IdcSpreadAdd, edit);
    enable(IdcSpreadEdit, edit && one);
    enable(IdcSpreadDelete, edit && one);
    enable(IdcSpreadDeleteAll, edit && !m_rows.empty());
    enable(IDOK, edit || one);
}

void CSpreadListDlg::ShowContextMenu(QPoint client)
{
    // The commands enabled below change the list, which select mode doesn't allow.
    if (SelectMode()) return;
    CListCtrl* list = List();
    CMenu menu;
    if (!list || !menu.LoadMenu(IdrSpreadListMenu)) return;
    CMenu* popup = menu.GetSubMenu(0);
    if (!popup) return;
    const bool one = SelectedRow() >= 0;
    popup->EnableMenuItem(IdcSpreadEdit, one ? MF_ENABLED : MF_GRAYED);
    popup->EnableMenuItem(IdcSpreadDelete, one ? MF_ENABLED : MF_GRAYED);
    popup->EnableMenuItem(IdcSpreadDeleteAll, m_rows.empty() ? MF_GRAYED : MF_ENABLED);
    // The click comes in the list's client coordinates, while the menu is placed in screen
    // coordinates.
    const QPoint at = list->ClientToScreen(client);
    popup->TrackPopupMenu(TPM_LEFTBUTTON, at.x(), at.y(), this);
}

bool CSpreadListDlg::PreTranslateMessage(MSG* pMsg)
{
    // The Delete key removes the row only while the list itself has the focus; elsewhere it passes
    // on as usual.
    if (pMsg->message == WM_KEYDOWN && int(pMsg->wParam) == VK_DELETE && !SelectMode()) {
        CListCtrl* list = List();
        if (list && GetFocus() == list) {
            OnDelete();
            return true;
        }
    }
    return CDialog::PreTranslateMessage(pMsg);
}

void CSpreadListDlg::OnAdd()
{
    if (SelectMode()) return;
    CSpreadDlg dlg(*this, true, this);
    if (dlg.DoModal() != IDOK) return;
    // m_replace means the trader agreed to overwrite a spread of this name. Its row is then
    // replaced whole and keeps its place; otherwise the new row is appended.
    const int existing = dlg.m_replace ? NameExists(dlg.m_values.name) : -1;
    if (existing < 0) {
        AddRow(dlg.m_values);
        return;
    }
    m_rows[size_t(existing)] = dlg.m_values;
    ShowRow(existing);
}

void CSpreadListDlg::OnEdit()
{
    const int row = SelectMode() ? -1 : SelectedRow();
    if (row < 0) return;
    CSpreadDlg dlg(*this, false, this);
    // Set before DoModal because OnInitDialog fills the controls from m_values, where an empty
    // name would bring in the defaults.
    dlg.m_values = m_rows[size_t(row)];
    if (dlg.DoModal() != IDOK) return;
    // The name and the symbols stay; the codes and constants change.
    CSpreadRow& kept = m_rows[size_t(row)];
    const CSpreadRow& v = dlg.m_values;
    kept.op1 = v.op1, kept.op2 = v.op2, kept.combine = v.combine;
    kept.field1 = v.field1, kept.field2 = v.field2, kept.finalOp = v.finalOp;
    kept.finalConstant = v.finalConstant, kept.constant1 = v.constant1, kept.constant2 = v.constant2;
    ShowRow(row);
}

void CSpreadListDlg::OnDelete()
{
    const int row = SelectMode() ? -1 : SelectedRow();
    if (row < 0) return;
    // The row goes first, so any handler run by DeleteItem already sees the new m_rows.
    m_rows.erase(m_rows.begin() + row);
    if (CListCtrl* list = List()) list->DeleteItem(row);
    UpdateControls();
}

void CSpreadListDlg::OnDeleteAll()
{
    if (SelectMode() || m_rows.empty()) return;
    if (ShowMessageBox(this, LoadResString(IdsSpreadDeleteAllAsk), LoadResString(IdsSpreadDeleteAllCaption),
                       MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    CListCtrl* list = List();
    // Removing from the end makes the new size the index of the item to delete: with three rows,
    // the first pass leaves two and deletes item 2.
    while (!m_rows.empty()) {
        m_rows.pop_back();
        if (list) list->DeleteItem(int(m_rows.size()));
    }
    UpdateControls();
}

void CSpreadListDlg::OnOK()
{
    if (SelectMode()) {
        m_selected = GetSelectedName();
        // Without exactly one named row there is nothing to choose, so the dialog stays open.
        if (m_selected.isEmpty()) return;
        CDialog::OnOK();
        return;
    }
    // A file that cannot be written keeps the list open, so that nothing the trader did is lost.
    if (!SaveSpreads()) {
        ShowMessageBox(this, SpreadFilled(IdsSpreadCannotWrite, {QStringLiteral(".\\") + m_path}),
                       LoadResString(IdsSpreadListCaption), MB_OK | MB_ICONWARNING);
        return;
    }
    // Reloads the cache's names only when the file just written is the shared one; a list on
    // another path leaves them alone.
    if (m_path == CBaseCache::SpreadsFile) Global().GetCache().LoadSpreadNames();
    CDialog::OnOK();
}

// ------------------------------------------------------------------- Add / Edit Spread

CSpreadDlg::CSpreadDlg(CSpreadListDlg& owner, bool add, CWnd* parent)
    : CDialog(TemplateId, parent ? parent : &owner), m_owner(owner), m_add(add)
{
    m_symbol1.SubclassDlgItem(IdcSpreadSymbol1, this);
    m_symbol2.SubclassDlgItem(IdcSpreadSymbol2, this);
    m_constant1.SubclassDlgItem(IdcSpreadConstant1, this);
    m_constant2.SubclassDlgItem(IdcSpreadConstant2, this);
    m_constant.SubclassDlgItem(IdcSpreadConstant, this);
    m_data1.SubclassDlgItem(IdcSpreadData1, this);
    m_data2.SubclassDlgItem(IdcSpreadData2, this);
    m_operator1.SubclassDlgItem(IdcSpreadOperator1, this);
    m_operator2.SubclassDlgItem(IdcSpreadOperator2, this);
    m_operator.SubclassDlgItem(IdcSpreadOperator, this);
    m_final.SubclassDlgItem(IdcSpreadFinal, this);
    MapCommand(IdcSpreadChangeName, [this] { OnChangeName(); });
    // The preview and the automatic name are refreshed on idle, which spares a change handler for
    // each box.
    MapMessage(WM_KICKIDLE, [this](WPARAM, LPARAM) -> LRESULT {
        UpdatePreview();
        return 0;
    });
}

bool CSpreadDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetWindowText(LoadResString(m_add ? IdsSpreadAddCaption : IdsSpreadEditCaption));
    // Symbols and name can be changed only while adding, which matches OnEdit: it copies back the
    // codes and constants alone.
    for (CSymbolEdit* edit : {&m_symbol1, &m_symbol2}) {
        edit->SetLimitText(30);
        edit->EnableWindow(m_add);
    }
    if (CWnd* change = GetDlgItem(IdcSpreadChangeName)) change->EnableWindow(m_add);
    for (CDoubleEdit* edit : {&m_constant1, &m_constant2, &m_constant}) {
        edit->SetDecimals(6);
        edit->SetAllowNegative(true);
    }
    FillCombo(m_data1, IdsSpreadFieldFirst, 7);
    FillCombo(m_data2, IdsSpreadFieldFirst, 7);
    for (CComboBox* combo : {&m_operator1, &m_operator2, &m_operator})
        FillCombo(*combo, IdsSpreadOperatorFirst, 4);
    FillCombo(m_final, IdsSpreadFinalFirst, 4);

    CSpreadRow& v = m_values;
    // An empty name marks a new spread. The defaults amount to the first leg minus the second:
    // each leg times 1, combined with minus, then plus 0, which FormatEquation shows without any
    // constant.
    if (v.name.isEmpty()) {
        v = CSpreadRow();
        v.op1 = v.op2 = 2; // times 1
        v.constant1 = v.constant2 = 1;
        v.combine = 0; // minus
        v.finalOp = 2; // add 0
    }
    m_name = v.name;
    SetDlgItemText(IdcSpreadNameText, m_name);
    m_symbol1.SetWindowText(v.leg1);
    m_symbol2.SetWindowText(v.leg2);
    SelectCode(m_data1, v.field1, 7);
    SelectCode(m_data2, v.field2, 7);
    SelectCode(m_operator1, v.op1, 4);
    SelectCode(m_operator2, v.op2, 4);
    SelectCode(m_operator, v.combine, 4);
    SelectCode(m_final, v.finalOp, 4);
    m_constant1.SetValue(v.constant1);
    m_constant2.SetValue(v.constant2);
    m_constant.SetValue(v.finalConstant);
    UpdatePreview();
    // The symbol boxes are disabled in an edit, so the focus starts on the first data box instead.
    GotoDlgCtrl(m_add ? static_cast<CWnd*>(&m_symbol1) : &m_data1);
    return false;
}

// Returns false at the first constant that can't be read. The name, symbols and codes are filled
// in before that, so UpdatePreview can use them even then. A box without a choice gives -1.
bool CSpreadDlg::ReadControls(CSpreadRow& row)
{
    row.name = m_name;
    row.leg1 = m_symbol1.GetWindowText().trimmed();
    row.leg2 = m_symbol2.GetWindowText().trimmed();
    row.field1 = m_data1.GetCurSel();
    row.field2 = m_data2.GetCurSel();
    row.op1 = m_operator1.GetCurSel();
    row.op2 = m_operator2.GetCurSel();
    row.combine = m_operator.GetCurSel();
    row.finalOp = m_final.GetCurSel();
    const std::pair<CDoubleEdit*, double*> numbers[] = {
        {&m_constant1, &row.constant1}, {&m_constant2, &row.constant2}, {&m_constant, &row.finalConstant}};
    for (const auto& [edit, value] : numbers) {
        // An empty constant counts as 0, which OnOK accepts for plus and minus but refuses for
        // times and divided.
        if (edit->GetWindowText().trimmed().isEmpty()) {
            *value = 0;
        } else if (!edit->GetValue(*value)) {
            return false;
        }
    }
    return true;
}

void CSpreadDlg::UpdatePreview()
{
    CSpreadRow row;
    // Code -1 makes FormatEquation stop after the legs, so an unreadable number hides the final
    // term.
    if (!ReadControls(row)) row.finalOp = -1;
    // Until the trader picks a name, it follows the symbols: A and B give "A:B".
    if (m_add && !m_nameChanged) {
        const QString name = row.leg1 + u':' + row.leg2;
        if (name != m_name) {
            m_name = name;
            SetDlgItemText(IdcSpreadNameText, m_name);
        }
    }
    const QString text = CSpreadListDlg::FormatEquation(row);
    // This runs on every idle, so the text is set only when it differs.
    if (GetDlgItemText(IdcSpreadPreview) != text) SetDlgItemText(IdcSpreadPreview, text);
}

void CSpreadDlg::OnChangeName()
{
    UpdatePreview(); // the name of the symbols as they stand
    CSpreadNameDlg dlg(m_name, this);
    if (dlg.DoModal() != IDOK) return;
    m_name = dlg.m_name;
    // From here on UpdatePreview leaves the name alone, even when the symbols change.
    m_nameChanged = true;
    SetDlgItemText(IdcSpreadNameText, m_name);
}

// Shows the message, then moves to the control at fault. It doesn't end the dialog, so the caller
// must return without calling CDialog::OnOK.
void CSpreadDlg::Refuse(UINT text, CWnd* focus)
{
    ShowMessageBox(this, LoadResString(text), LoadResString(m_add ? IdsSpreadAddCaption : IdsSpreadEditCaption),
                   MB_OK | MB_ICONWARNING);
    GotoDlgCtrl(focus);
}

void CSpreadDlg::OnOK()
{
    UpdatePreview(); // the name follows the symbols as they stand
    CSpreadRow v;
    if (!ReadControls(v)) {
        // ReadControls tells only that some constant is bad; this loop finds the first one, so the
        // focus can go to it.
        for (CDoubleEdit* edit : {&m_constant1, &m_constant2, &m_constant}) {
            double ignored = 0;
            if (!edit->GetWindowText().trimmed().isEmpty() && !edit->GetValue(ignored)) {
                Refuse(IdsSpreadBadNumber, edit);
                return;
            }
        }
    }
    CWnd* change = GetDlgItem(IdcSpreadChangeName);
    const bool timesOrDivided1 = v.op1 == 2 || v.op1 == 3;
    const bool timesOrDivided2 = v.op2 == 2 || v.op2 == 3;
    // The file holds a name and symbols of at most 50 characters, separated by commas.
    const bool comma = v.name.contains(u',') || v.leg1.contains(u',') || v.leg2.contains(u',');
    // The conditions are all worked out here, and the loop below reports the first that failed.
    // The order therefore decides the message: a missing name or symbol comes before a missing
    // choice, and a missing operator before a bad constant.
    const std::pair<bool, std::pair<UINT, CWnd*>> tests[] = {
        {v.name.isEmpty(), {IdsSpreadNoName, change}},
        {v.name.size() > CSpreadDefinition::MaxText, {IdsSpreadNameTooLong, change}},
        {v.leg1.isEmpty(), {IdsSpreadNoSymbol1, &m_symbol1}},
        {v.leg2.isEmpty(), {IdsSpreadNoSymbol2, &m_symbol2}},
        {comma,
         {IdsSpreadNameComma, v.leg1.contains(u',')   ? &m_symbol1
                              : v.leg2.contains(u',') ? &m_symbol2
                                                      : change}},
        {v.field1 < 0, {IdsSpreadNoData1, &m_data1}},
        {v.field2 < 0, {IdsSpreadNoData2, &m_data2}},
        {v.op1 < 0, {IdsSpreadNoOperator1, &m_operator1}},
        {v.op2 < 0, {IdsSpreadNoOperator2, &m_operator2}},
        {v.combine < 0, {IdsSpreadNoOperator, &m_operator}},
        {v.finalOp < 0, {IdsSpreadNoFinal, &m_final}},
        {(v.constant1 == 0 && timesOrDivided1) || TooLarge(v.constant1), {IdsSpreadBadConstant1, &m_constant1}},
        {(v.constant2 == 0 && timesOrDivided2) || TooLarge(v.constant2), {IdsSpreadBadConstant2, &m_constant2}},
        {(v.finalConstant == 0 && (v.finalOp == 0 || v.finalOp == 1)) || TooLarge(v.finalConstant),
         {IdsSpreadBadConstant, &m_constant}},
    };
    for (const auto& [failed, what] : tests) {
        if (!failed) continue;
        Refuse(what.first, what.second);
        return;
    }
    m_replace = false;
    // Not asked in an edit, where the unchanged name would find its own row. Answering No keeps
    // the form open with m_values untouched.
    if (m_add && m_owner.NameExists(v.name) >= 0) {
        if (ShowMessageBox(this, SpreadFilled(IdsSpreadExists, {v.leg1, v.leg2}), LoadResString(IdsSpreadAddCaption),
                           MB_YESNO | MB_ICONQUESTION) != IDYES)
            return;
        m_replace = true;
    }
    // Set only once every test has passed, so the list reads a complete row after IDOK.
    m_values = v;
    CDialog::OnOK();
}

// ------------------------------------------------------------------ Change Spread Name

CSpreadNameDlg::CSpreadNameDlg(const QString& name, CWnd* parent) : CDialog(TemplateId, parent), m_name(name)
{
    m_prefix.SubclassDlgItem(IdcSpreadPrefix, this);
    m_suffix.SubclassDlgItem(IdcSpreadSuffix, this);
}

bool CSpreadNameDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // Splits at the first colon: "A:B:C" gives "A" and "B:C". A name without one leaves both boxes
    // unfilled.
    const qsizetype colon = m_name.indexOf(u':');
    if (colon >= 0) {
        m_prefix.SetWindowText(m_name.left(colon));
        m_suffix.SetWindowText(m_name.mid(colon + 1));
    }
    return true;
}

void CSpreadNameDlg::OnOK()
{
    const QString prefix = m_prefix.GetWindowText().trimmed();
    const QString suffix = m_suffix.GetWindowText().trimmed();
    const QString name = prefix + u':' + suffix;
    // The length test covers the joined name, so the colon counts towards MaxText. For a comma the
    // focus goes to the prefix when it holds one, else to the suffix.
    const std::pair<bool, std::pair<UINT, CWnd*>> tests[] = {
        {prefix.isEmpty(), {IdsSpreadNoPrefix, &m_prefix}},
        {suffix.isEmpty(), {IdsSpreadNoSuffix, &m_suffix}},
        {name.size() > CSpreadDefinition::MaxText, {IdsSpreadNameTooLong, &m_prefix}},
        {name.contains(u','), {IdsSpreadNameComma, prefix.contains(u',') ? &m_prefix : &m_suffix}},
    };
    for (const auto& [failed, what] : tests) {
        if (!failed) continue;
        ShowMessageBox(this, LoadResString(what.first), LoadResString(IdsSpreadNameCaption), MB_OK | MB_ICONWARNING);
        GotoDlgCtrl(what.second);
        return;
    }
    // Replaced only after all tests pass; OnChangeName takes it over when the dialog returns IDOK.
    m_name = name;
    CDialog::OnOK();
}
