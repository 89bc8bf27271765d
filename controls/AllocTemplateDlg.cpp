/*
 * Builds and edits allocation templates on screen, and lets the user pick one together with a
 * destination. The editor has no separate data model: the column texts of its list are the
 * entries, and they are parsed back for an edit, a total or a save. In add mode the entry dialog
 * pushes each validated row straight into the editor and stays open; in edit mode it closes with
 * its values and the editor rewrites the row. A blank type column marks a row charged by schedule,
 * and both adding and editing rely on that mark. The chooser stores a path and a destination
 * without reading the file.
 */
#include "controls/AllocTemplateDlg.h"

#include <QFileInfo>

#include "app/frames/ModalDialog.h"
#include "controls/DialogUpdate.h"
#include "controls/NewAllocationDlg.h"
#include "core/global/NumberFormat.h"
#include "platform/ResourceIds.h"
#include "platform/Resources.h"
#include "core/global/SharedObjects.h"
#include "platformgui/Button.h"
#include "platformgui/ComboBox.h"
#include "platformgui/FileDialog.h"
#include "platformgui/ListCtrl.h"
#include "platformgui/MessageBox.h"
#include "protocol/texts/Formatting.h"

using namespace AllocationIds;

namespace {

void AtWarn(CWnd* owner, const QString& text, UINT caption)
{
    PlatformMessageBox(owner, text, LoadResString(caption), MB_OK | MB_ICONWARNING);
}

// Column texts are made here and later parsed back, so maxDecimals also limits what a save can
// keep: with 4 decimals, 33.33333 comes back as 33.3333.
QString AtNumber(double value, int maxDecimals)
{
    return NumberFormat().FormatNumber(value, 0, maxDecimals, false);
}

} // namespace

// An empty result means the user cancelled; both callers then return early and keep the template
// path they had.
QString AllocTemplateOpenPath(CWnd* parent, const QString& start)
{
    CFileDialog dlg(true, QStringLiteral(".txt"), start,
                    OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY, LoadResString(IdsAtTextFilter), parent);
    if (dlg.DoModal() != IDOK) return {};
    return dlg.GetPathName();
}

// ------------------------------------------------------------------------------ editor

CAllocTemplateDlg::CAllocTemplateDlg(CNewAllocationDlg* owner) : CDialog(TemplateId, owner), m_pOwner(owner)
{
    MapCommand(IdAdd, [this] { OnAdd(); });
    MapCommand(IdEdit, [this] { OnEdit(); });
    MapCommand(IdDelete, [this] { OnDelete(); });
    MapCommand(IdDeleteAll, [this] { OnDeleteAll(); });
    MapCommand(IdLoad, [this] { OnLoad(); });
    MapNotify(IdUnit, CBN_SELCHANGE, [this] {
        // Index 1 is shares, in the order OnInitDialog adds the strings. Any other result,
        // including -1 for no selection, counts as percent.
        if (auto* unit = GetDlgItemAs<CComboBox>(IdUnit)) m_percent = unit->GetCurSel() != 1;
        ApplyUnit();
    });
    // A double-click on a row edits it; one on the empty area, which leaves nothing selected,
    // starts an add instead.
    MapNotifyMsg(IdList, NM_DBLCLK, [this](NMHDR*, LRESULT*) {
        if (SelectedRow() >= 0)
            OnEdit();
        else
            OnAdd();
    });
    // OK is enabled only while the list has rows, so the button does not save an empty template.
    MapUpdateCommandUI(IDOK, [this](CCmdUI* ui) { ui->Enable(RowCount() > 0); });
    MapUpdateCommandUI(IdDeleteAll, [this](CCmdUI* ui) { ui->Enable(RowCount() > 0); });
    MapUpdateCommandUI(IdEdit, [this](CCmdUI* ui) { ui->Enable(SelectedRow() >= 0); });
    MapUpdateCommandUI(IdDelete, [this](CCmdUI* ui) { ui->Enable(SelectedRow() >= 0); });
    UpdateDialogCommandUIWhenIdle(this);
}

CListCtrl* CAllocTemplateDlg::List() const
{
    return GetDlgItemAs<CListCtrl>(IdList);
}

int CAllocTemplateDlg::RowCount() const
{
    const CListCtrl* list = List();
    return list ? list->GetItemCount() : 0;
}

// Gives -1 unless exactly one row is selected. With several selected, Edit and Delete are
// therefore disabled, and OnAdd takes no row as its pattern.
int CAllocTemplateDlg::SelectedRow() const
{
    const CListCtrl* list = List();
    if (!list || list->GetSelectedCount() != 1) return -1;
    return list->GetNextItem(-1, LVNI_SELECTED);
}

// Fills the controls from the public members, so a caller sets m_percent and m_applyOnExit before
// the dialog opens. The file at m_templatePath is not read here; that takes a call to
// LoadTemplate.
bool CAllocTemplateDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (auto* unit = GetDlgItemAs<CComboBox>(IdUnit)) {
        unit->AddString(LoadResString(IdsAtUnitPercent));
        unit->AddString(LoadResString(IdsAtUnitShares));
        unit->SetCurSel(m_percent ? 0 : 1);
    }
    CheckDlgButton(IdApplyOnExit, m_applyOnExit ? BST_CHECKED : BST_UNCHECKED);
    if (CListCtrl* list = List()) {
        static const UINT titles[ColumnCount] = {IdsAtColAccount,      IdsAtColQtyPercent,   IdsAtColBoAccount,
                                                 IdsAllocColCommission, IdsAllocColCommRate, IdsAllocColCommType,
                                                 IdsAllocColSol};
        static const int formats[ColumnCount] = {LVCFMT_LEFT, LVCFMT_RIGHT, LVCFMT_LEFT, LVCFMT_LEFT,
                                                 LVCFMT_RIGHT, LVCFMT_LEFT, LVCFMT_CENTER};
        // Relative widths that add up to 11, the divisor in the loop below: in 660 usable pixels a
        // share of 2 gives 120 and a share of 1 gives 60. A new column needs an entry in all three
        // arrays and a new divisor.
        static const int shares[ColumnCount] = {2, 2, 2, 2, 1, 1, 1};
        list->SetExtendedStyle(list->GetExtendedStyle() | LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
        // Room for the vertical scroll bar is kept free, so that its appearance in a long list
        // does not force a horizontal one.
        const int width = list->GetClientRect().width() - list->GetScrollBarWidth();
        for (int i = 0; i < ColumnCount; ++i)
            list->InsertColumn(i, LoadResString(titles[i]), formats[i], width * shares[i] / 11);
    }
    ApplyUnit();
    UpdateTotal();
    UpdateDialogControls();
    return true;
}

void CAllocTemplateDlg::ApplyUnit()
{
    SetDlgItemText(IdTotalLabel, LoadResString(m_percent ? IdsAtTotalPercent : IdsAtTotalShares));
    if (CListCtrl* list = List()) {
        // Renaming a column: the header's text of column 1.
        const int width = list->GetColumnWidth(ColQty);
        list->DeleteColumn(ColQty);
        list->InsertColumn(ColQty, LoadResString(m_percent ? IdsAtColQtyPercent : IdsAtColQty), LVCFMT_RIGHT, width);
    }
}

// Writes the commission columns as alternatives: a schedule row leaves rate and type blank, a rate
// row leaves the schedule name blank. RowEntry and the edit path tell the two kinds apart by the
// type column, so these blanks carry meaning.
void CAllocTemplateDlg::SetRowTexts(int item, const CAllocRow& e, bool bySchedule)
{
    CListCtrl* list = List();
    if (!list) return;
    list->SetItemText(item, ColAccount, e.m_acct.isEmpty() ? Allocation::SameText() : e.m_acct);
    list->SetItemText(item, ColQty, AtNumber(e.m_qty, 4));
    list->SetItemText(item, ColBoAcct, e.m_boAcct.isEmpty() ? Allocation::DefaultText() : e.m_boAcct);
    list->SetItemText(item, ColCommission,
                      bySchedule ? (e.m_commName.isEmpty() ? Allocation::DefaultText() : e.m_commName) : QString());
    list->SetItemText(item, ColRate, bySchedule ? QString() : AtNumber(e.m_rate, 6));
    list->SetItemText(item, ColType, bySchedule ? QString() : Allocation::ShortTypeText(e.m_typeText));
    list->SetItemText(item, ColSol, e.m_solicited ? QStringLiteral("Y") : QString());
}

// Appends at the end, creating the item with an empty first column that SetRowTexts then fills.
// The total is refreshed here, so the open entry dialog can ask for the remainder straight after
// an add.
void CAllocTemplateDlg::AddRow(const CAllocRow& entry, bool bySchedule)
{
    CListCtrl* list = List();
    if (!list) return;
    const int item = list->InsertItem(list->GetItemCount(), QString());
    SetRowTexts(item, entry, bySchedule);
    UpdateTotal();
}

// The reverse of SetRowTexts, working on display texts: placeholders such as "<SAME>" come back as
// they are shown, and the type comes back in its short form, which is why callers convert it with
// LongTypeText before an entry dialog gets it.
CAllocRow CAllocTemplateDlg::RowEntry(int item) const
{
    CAllocRow e;
    const CListCtrl* list = List();
    if (!list) return e;
    e.m_acct = list->GetItemText(item, ColAccount);
    e.m_qty = ParsePriceText(list->GetItemText(item, ColQty));
    e.m_boAcct = list->GetItemText(item, ColBoAcct);
    e.m_commName = list->GetItemText(item, ColCommission);
    e.m_rate = ParsePriceText(list->GetItemText(item, ColRate));
    e.m_typeText = list->GetItemText(item, ColType);
    e.m_solicited = list->GetItemText(item, ColSol) == QLatin1String("Y");
    return e;
}

// hasUnitLine is set because the unit is always known here, whatever the loaded file contained.
// Placeholders stay in the rows; CAllocRow::Format leaves them out of the file.
CAllocTemplate CAllocTemplateDlg::Entries() const
{
    CAllocTemplate tmpl;
    tmpl.percent = m_percent;
    tmpl.hasUnitLine = true;
    for (int i = 0; i < RowCount(); ++i)
        tmpl.rows.push_back(RowEntry(i));
    return tmpl;
}

// Sums the quantities as displayed, not as they were typed or loaded, and returns the sum so that
// callers can work out what is left of 100 percent.
double CAllocTemplateDlg::UpdateTotal()
{
    double total = 0;
    if (const CListCtrl* list = List())
        for (int i = 0; i < list->GetItemCount(); ++i)
            total += ParsePriceText(list->GetItemText(i, ColQty));
    SetDlgItemText(IdTotal, AtNumber(total, 4));
    return total;
}

void CAllocTemplateDlg::LoadTemplate()
{
    // The list is emptied before the read, so a file that fails to open or is too large leaves an
    // empty list and not the rows of the previous template.
    if (CListCtrl* list = List()) list->DeleteAllItems();
    UpdateTotal();
    CAllocTemplate tmpl;
    if (!tmpl.Read(m_templatePath)) {
        // The message text carries a literal "%s" that is replaced as plain text; it never acts as
        // a format string, so percent signs in a path do no harm.
        AtWarn(this, LoadResString(IdsAtReadFailed).replace(QLatin1String("%s"), m_templatePath), IdsAllocRejected);
        return;
    }
    // A file without a unit line leaves the unit the editor already shows.
    if (tmpl.hasUnitLine) m_percent = tmpl.percent;
    for (CAllocRow& row : tmpl.rows) {
        if (row.m_acct.isEmpty()) row.m_acct = Allocation::SameText();
        if (row.m_boAcct.isEmpty()) row.m_boAcct = Allocation::DefaultText();
        if (row.m_commName.isEmpty()) row.m_commName = Allocation::DefaultText();
        // An entry without a type text is taken as charged by schedule. One that has a type shows
        // its rate, and its schedule name is not displayed.
        AddRow(row, row.m_typeText.isEmpty());
    }
    if (auto* unit = GetDlgItemAs<CComboBox>(IdUnit)) unit->SetCurSel(m_percent ? 0 : 1);
    ApplyUnit();
}

void CAllocTemplateDlg::OnLoad()
{
    const QString path = AllocTemplateOpenPath(this, m_templatePath);
    if (path.isEmpty()) return;
    m_templatePath = path;
    LoadTemplate();
}

// The dialog adds its rows itself through AddRow, possibly several before it closes, so its result
// is ignored. A selected row serves as the pattern for all fields but the quantity.
void CAllocTemplateDlg::OnAdd()
{
    CAllocTemplateEntryDlg dlg(this, true, m_percent);
    if (const int selected = SelectedRow(); selected >= 0) {
        const CAllocRow e = RowEntry(selected);
        dlg.m_entry.m_acct = e.m_acct;
        dlg.m_entry.m_boAcct = e.m_boAcct;
        dlg.m_entry.m_commName = e.m_commName;
        dlg.m_entry.m_rate = e.m_rate;
        dlg.m_entry.m_typeText = Allocation::LongTypeText(e.m_typeText);
        dlg.m_entry.m_solicited = e.m_solicited;
        dlg.m_bySchedule = e.m_typeText.isEmpty();
    }
    // Proposes what is missing from 100 percent: with rows of 30 and 45 it offers 25, and with 120
    // already entered it offers 0, not -20. In shares the dialog keeps its own default of 100.
    if (m_percent) dlg.m_entry.m_qty = std::max(0.0, 100 - UpdateTotal());
    DoModalDialog(dlg);
}

void CAllocTemplateDlg::OnEdit()
{
    const int selected = SelectedRow();
    if (selected < 0) return;
    CAllocTemplateEntryDlg dlg(this, false, m_percent);
    dlg.m_entry = RowEntry(selected);
    // The list holds the short form, while the type combo box of the dialog is filled with long
    // forms, so the text is converted before it can be matched.
    dlg.m_entry.m_typeText = Allocation::LongTypeText(dlg.m_entry.m_typeText);
    dlg.m_bySchedule = dlg.m_entry.m_typeText.isEmpty();
    if (DoModalDialog(dlg) != IDOK) return;
    SetRowTexts(selected, dlg.m_entry, dlg.m_bySchedule);
    UpdateTotal();
}

void CAllocTemplateDlg::OnDelete()
{
    const int selected = SelectedRow();
    if (selected < 0) return;
    if (CListCtrl* list = List()) list->DeleteItem(selected);
    UpdateTotal();
}

void CAllocTemplateDlg::OnDeleteAll()
{
    if (PlatformMessageBox(this, LoadResString(IdsAtDeleteAllText), LoadResString(IdsAtDeleteAllCaption),
                           MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    if (CListCtrl* list = List()) list->DeleteAllItems();
    UpdateTotal();
}

// Saving is the only way to close with IDOK. A cancelled file dialog or a failed write returns
// early and leaves the editor open with its rows.
void CAllocTemplateDlg::OnOK()
{
    m_applyOnExit = IsDlgButtonChecked(IdApplyOnExit) == BST_CHECKED;
    CFileDialog dlg(false, QStringLiteral(".txt"), m_templatePath, OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY,
                    LoadResString(IdsAtTextFilter), this);
    if (dlg.DoModal() != IDOK || dlg.GetPathName().isEmpty()) return;
    // Kept even if the write then fails, so the next attempt starts from the path just chosen.
    m_templatePath = dlg.GetPathName();
    if (!Entries().Write(m_templatePath)) {
        AtWarn(this, LoadResString(IdsAtWriteFailed).replace(QLatin1String("%s"), m_templatePath), IdsAtCaption);
        return;
    }
    EndDialog(IDOK);
}

// ------------------------------------------------------------------------------ entry

CAllocTemplateEntryDlg::CAllocTemplateEntryDlg(CAllocTemplateDlg* editor, bool addMode, bool percent)
    : CDialog(TemplateId, editor), m_pEditor(editor), m_addMode(addMode), m_percent(percent)
{
    m_qty.SubclassDlgItem(IdQty, this);
    m_rate.SubclassDlgItem(IdRate, this);
    m_rateSpin.SubclassDlgItem(IdRateSpin, this);
    m_entry.m_acct = Allocation::SameText();
    m_entry.m_boAcct = Allocation::DefaultText();
    m_entry.m_commName = Allocation::DefaultText();
    m_entry.m_qty = 100;
    m_accounts = AllocationLists::Accounts();
    m_boAccounts = AllocationLists::BoAccounts();
    // Schedule names come from the allocation dialog that owns the editor. Without an editor or
    // owner the list stays empty and the combo box offers only "<Default>".
    if (editor && editor->Owner()) m_schedules = editor->Owner()->m_commScheduleNames;
    m_solicitedAllowed = AllocationLists::SolicitedAllowed();
    // The two buttons have ids of their own instead of IDOK and IDCANCEL, so they are routed to
    // the standard handlers by hand.
    MapCommand(IdAddButton, [this] { OnOK(); });
    MapCommand(IdCloseButton, [this] { OnCancel(); });
    MapCommand(IdBySchedule, [this] { OnCommissionChoice(); });
    MapCommand(IdByRate, [this] { OnCommissionChoice(); });
}

bool CAllocTemplateEntryDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetWindowText(LoadResString(m_addMode ? IdsAteAddTitle : IdsAteEditTitle));
    if (!m_addMode) {
        SetDlgItemText(IdAddButton, LoadResString(IdsAllocChange));
        SetDlgItemText(IdCloseButton, LoadResString(IdsAllocCancel));
    }
    SetDlgItemText(IdQtyLabel, LoadResString(m_percent ? IdsAteQtyPercent : IdsAteQtyShares));
    AllocationLists::FillCombo(this, IdAccount, m_accounts + QStringList{Allocation::SameText()}, m_entry.m_acct);
    AllocationLists::FillCombo(this, IdBoAcct, m_boAccounts + QStringList{Allocation::DefaultText()},
                m_entry.m_boAcct.isEmpty() ? Allocation::DefaultText() : m_entry.m_boAcct);
    AllocationLists::FillCombo(this, IdSchedule, m_schedules + QStringList{Allocation::DefaultText()},
                m_entry.m_commName.isEmpty() ? Allocation::DefaultText() : m_entry.m_commName);
    AllocationLists::FillCombo(this, IdType, {Allocation::CommTypeText('D', false), Allocation::CommTypeText('C', false)},
                m_entry.m_typeText);
    m_qty.SetDecimals(4);
    m_qty.SetAllowNegative(false);
    m_qty.SetValue(m_entry.m_qty);
    m_rate.SetStep(0.0001);
    m_rate.SetMaxDecimals(6);
    SetDlgItemText(IdRate, m_entry.m_rate != 0 ? AtNumber(m_entry.m_rate, 6) : QString());
    m_rateSpin.SetRange32(0, 32767);
    // The position of the spin control is not the rate; it starts in the middle of its range to
    // leave room in both directions. The rate changes through the delta handled in OnNotify.
    m_rateSpin.SetPos32(16383);
    // A type text wins over m_bySchedule, so an entry that carries a type opens by rate even if
    // the flag was left at its default of true.
    const bool byRate = !m_entry.m_typeText.isEmpty() || !m_bySchedule;
    CheckDlgButton(IdBySchedule, byRate ? BST_UNCHECKED : BST_CHECKED);
    CheckDlgButton(IdByRate, byRate ? BST_CHECKED : BST_UNCHECKED);
    OnCommissionChoice();
    CheckDlgButton(IdSolicited, m_entry.m_solicited ? BST_CHECKED : BST_UNCHECKED);
    if (CWnd* sol = GetDlgItem(IdSolicited)) sol->EnableWindow(m_solicitedAllowed);
    return true;
}

bool CAllocTemplateEntryDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    const auto* hdr = reinterpret_cast<const NMHDR*>(lParam);
    if (hdr && hdr->code == UDN_DELTAPOS && hdr->idFrom == IdRateSpin) {
        m_rate.Step(reinterpret_cast<const NMUPDOWN*>(lParam)->iDelta, true, false, true);
        // A result of zero lets the up-down control carry out its own position change.
        if (pResult) *pResult = 0;
        return true;
    }
    return CDialog::OnNotify(wParam, lParam, pResult);
}

// Only enables and disables; values in the disabled controls stay, so switching back and forth
// loses nothing. Validate ignores the side that is not chosen.
void CAllocTemplateEntryDlg::OnCommissionChoice()
{
    const bool byRate = IsDlgButtonChecked(IdByRate) == BST_CHECKED;
    for (int id : {int(IdType), int(IdRate), int(IdRateSpin)})
        if (CWnd* w = GetDlgItem(id)) w->EnableWindow(byRate);
    if (CWnd* w = GetDlgItem(IdSchedule)) w->EnableWindow(!byRate);
}

// A focusId of 0 leaves the focus where it is.
void CAllocTemplateEntryDlg::Refuse(UINT text, UINT caption, int focusId)
{
    PlatformMessageBox(this, LoadResString(text), LoadResString(caption), MB_OK | MB_ICONWARNING);
    if (focusId) GotoDlgCtrl(GetDlgItem(focusId));
}

// Collects the controls into a local entry and copies it to m_entry only after every check has
// passed, so a refusal leaves the previous values untouched. The checks run in order and the first
// failure is the one reported.
bool CAllocTemplateEntryDlg::Validate()
{
    // Blank numbers become a visible 0 first. A blank quantity is then refused below as not
    // positive, and a blank rate is refused only when charging by rate.
    for (int id : {int(IdRate), int(IdQty)})
        if (GetDlgItemText(id).trimmed().isEmpty()) SetDlgItemText(id, QStringLiteral("0"));
    CAllocRow e;
    e.m_acct = GetDlgItemText(IdAccount).trimmed();
    e.m_qty = ParsePriceText(GetDlgItemText(IdQty));
    e.m_boAcct = GetDlgItemText(IdBoAcct).trimmed();
    const bool byRate = IsDlgButtonChecked(IdByRate) == BST_CHECKED;
    e.m_commName = byRate ? QString() : GetDlgItemText(IdSchedule);
    e.m_rate = byRate ? ParsePriceText(GetDlgItemText(IdRate)) : 0;
    e.m_typeText = byRate ? GetDlgItemText(IdType) : QString();
    e.m_solicited = IsDlgButtonChecked(IdSolicited) == BST_CHECKED;
    if (e.m_acct.isEmpty()) return Refuse(IdsAllocSelectAccount, IdsAtCaption, 0), false;
    // Written as a negated comparison so that a value that is not a number is refused too.
    if (!(e.m_qty > 0)) return Refuse(IdsAllocEnterQty, IdsAtCaption, 0), false;
    if (!byRate && e.m_commName.isEmpty()) return Refuse(IdsAllocChooseSchedule, IdsAddAllocCaption, IdSchedule), false;
    if (byRate && e.m_typeText.isEmpty()) return Refuse(IdsAllocSelectType, IdsAddAllocCaption, IdType), false;
    if (byRate && e.m_rate == 0) return Refuse(IdsAllocEnterRate, IdsAddAllocCaption, IdRate), false;
    m_entry = e;
    m_bySchedule = !byRate;
    return true;
}

// In add mode nothing closes the dialog here: the row goes to the editor and the focus returns to
// the account for the next one. In edit mode the editor reads m_entry after IDOK.
void CAllocTemplateEntryDlg::OnOK()
{
    if (!Validate()) return;
    if (!m_addMode) {
        EndDialog(IDOK);
        return;
    }
    if (!m_pEditor) return;
    m_pEditor->AddRow(m_entry, m_bySchedule);
    GotoDlgCtrl(GetDlgItem(IdAccount));
    // The editor's total already includes the row just added: after a first row of 60 the field
    // proposes 40.
    if (m_percent) m_qty.SetValue(std::max(0.0, 100 - m_pEditor->UpdateTotal()));
}

// ------------------------------------------------------------------------------ chooser

CLoadAllocTemplateDlg::CLoadAllocTemplateDlg(CWnd* pParent) : CDialog(TemplateId, pParent)
{
    m_destinations = AllocationLists::Destinations();
    MapCommand(IdBrowse, [this] { OnBrowse(); });
}

bool CLoadAllocTemplateDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // QFileInfo takes a backslash as a separator only on Windows, so the path is normalised first
    // to get the bare file name.
    SetDlgItemText(IdFileName, QFileInfo(QString(m_templatePath).replace(u'\\', u'/')).fileName());
    AllocationLists::FillCombo(this, IdDest, m_destinations, QString());
    if (auto* dest = GetDlgItemAs<CComboBox>(IdDest); dest && !m_destination.isEmpty()) {
        const int at = dest->FindString(-1, m_destination);
        if (at >= 0)
            dest->SetCurSel(at);
        else
            dest->SetWindowText(m_destination);
    }
    return true;
}

void CLoadAllocTemplateDlg::OnBrowse()
{
    const QString path = AllocTemplateOpenPath(this, m_templatePath);
    if (path.isEmpty()) return;
    m_templatePath = path;
    SetDlgItemText(IdFileName, QFileInfo(path).fileName());
}

// Both a template and a destination are required. m_destination is written only once both checks
// pass, while a browsed path is kept from the moment it is picked.
void CLoadAllocTemplateDlg::OnOK()
{
    const QString dest = GetDlgItemText(IdDest).trimmed();
    if (m_templatePath.isEmpty()) {
        AtWarn(this, LoadResString(IdsLatSelectTemplate), IdsLatCaption);
        GotoDlgCtrl(GetDlgItem(IdBrowse));
        return;
    }
    if (dest.isEmpty()) {
        AtWarn(this, LoadResString(IdsAllocSelectDest), IdsLatCaption);
        GotoDlgCtrl(GetDlgItem(IdDest));
        return;
    }
    m_destination = dest;
    EndDialog(IDOK);
}
