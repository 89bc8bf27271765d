/*
 * Shows the filter's columns in a list box and passes edits and removals on to the filter by
 * column number. m_columns runs parallel to the lines and turns the selected line into a column.
 * After each action the list is filled again from the filter, which alone holds the conditions.
 */
#include "windows/positions/PosFilterListDlg.h"

#include "controls/PageUtil.h"
#include "platformgui/ListBox.h"
#include "windows/positions/PosFilter.h"

using namespace PosFilterListIds;

CPosFilterListDlg::CPosFilterListDlg(CPosRowFilter& filter, CWnd* parent) : CDialog(TemplateId, parent), m_filter(filter)
{
    MapCommand(IdcPflEdit, [this] { EditSelected(); });
    MapCommand(IdcPflRemove, [this] { RemoveSelected(); });
    MapNotify(IdcPflColumns, LBN_DBLCLK, [this] { EditSelected(); });
    // Another line may or may not have a condition, so the buttons are enabled afresh.
    MapNotify(IdcPflColumns, LBN_SELCHANGE, [this] { PageUtil::UpdateControls(this); });
    MapUpdateCommandUI(IdcPflEdit, [this](CCmdUI* ui) { ui->Enable(SelectedColumn() >= 0); });
    MapUpdateCommandUI(IdcPflRemove, [this](CCmdUI* ui) {
        const int column = SelectedColumn();
        ui->Enable(column >= 0 && m_filter.Condition(column));
    });
}

CListBox* CPosFilterListDlg::List() const
{
    return GetDlgItemAs<CListBox>(IdcPflColumns);
}

int CPosFilterListDlg::SelectedColumn() const
{
    const int line = List() ? List()->GetCurSel() : -1;
    // No list, no selection or a line without a column gives -1, which the callers take as nothing
    // to do.
    return line >= 0 && line < m_columns.size() ? m_columns[line] : -1;
}

bool CPosFilterListDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    FillList();
    if (CListBox* list = List()) {
        // The first filtered column, else the first column.
        int first = 0;
        for (int i = 0; i < m_columns.size(); ++i)
            if (m_filter.Condition(m_columns[i])) {
                first = i;
                break;
            }
        list->SetCurSel(m_columns.isEmpty() ? -1 : first);
        GotoDlgCtrl(list);
    }
    PageUtil::UpdateControls(this);
    // False tells the dialog code that the focus has been set here and must not be moved to the
    // default control.
    return false;
}

void CPosFilterListDlg::FillList()
{
    CListBox* list = List();
    if (!list) return;
    // Must be read before ResetContent, which clears the selection.
    const int selected = list->GetCurSel();
    list->ResetContent();
    m_columns.clear();
    for (const CPosRowFilter::ColumnLine& line : m_filter.ColumnLines()) {
        m_columns.append(line.column);
        // The list box must keep the order of insertion, or its lines would no longer match
        // m_columns.
        list->AddString(line.text);
    }
    // Kept within the new lines: 4 selected with 3 lines left becomes 2, and with no lines it
    // becomes -1.
    if (selected >= 0) list->SetCurSel(std::min(selected, int(m_columns.size()) - 1));
    PageUtil::UpdateControls(this);
}

void CPosFilterListDlg::EditSelected()
{
    const int column = SelectedColumn();
    if (column < 0) return;
    m_filter.EditColumn(column);
    FillList();
}

void CPosFilterListDlg::RemoveSelected()
{
    const int column = SelectedColumn();
    if (column < 0 || !m_filter.Condition(column)) return;
    m_filter.RemoveColumn(column);
    FillList();
}
