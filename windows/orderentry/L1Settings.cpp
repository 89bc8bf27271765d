/*
 * Shows the quote bar columns as a check list, ticked from m_widths on opening and written to
 * m_results on OK.
 */
#include "windows/orderentry/L1Settings.h"

#include "controls/QuoteDlgBar.h"
#include "platformgui/CheckListBox.h"

CL1Settings::CL1Settings(CWnd* parent) : CDialog(TemplateId, parent)
{
    m_placed.Place<CCheckListBox>(this, IdColumns);
    MapCommand(IdSelectAll, [this] { CheckAll(true); });
    MapCommand(IdClearAll, [this] { CheckAll(false); });
}

QString CL1Settings::ColumnTitle(int index)
{
    return CQuoteDlgBar::ColumnTitle(index);
}

CCheckListBox* CL1Settings::List() const
{
    return GetDlgItemAs<CCheckListBox>(IdColumns);
}

bool CL1Settings::OnInitDialog()
{
    CDialog::OnInitDialog();
    CCheckListBox* list = List();
    for (int i = 0; i < ColumnCount; ++i) {
        list->AddString(ColumnTitle(i));
        // Row i is column i, which OnOK relies on. A width of 80 starts checked, 0 unchecked.
        list->SetCheck(i, m_widths[i] > 0 ? 1 : 0);
    }
    return true;
}

void CL1Settings::CheckAll(bool checked)
{
    CCheckListBox* list = List();
    for (int i = 0; i < list->GetCount(); ++i)
        list->SetCheck(i, checked ? 1 : 0);
}

void CL1Settings::OnOK()
{
    CCheckListBox* list = List();
    // Copied before the base class closes the dialog; on Cancel m_results is not touched.
    for (int i = 0; i < ColumnCount; ++i)
        m_results[i] = list->GetCheck(i) == 1 ? 1 : 0;
    CDialog::OnOK();
}
