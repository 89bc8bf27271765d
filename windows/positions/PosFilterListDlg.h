#pragma once
// CPosFilterListDlg ("Add/Edit Filter"): a position window's filter as a list of its columns,
// each with its condition; Edit (Enter, a double click) runs the column's own condition dialog,
// Remove Filter takes the column's condition away. The filter acts at once; Close ends it.
#include "platformgui/Dialog.h"
#include "windows/positions/PosFilterListIds.h"

class CListBox;
class CPosRowFilter;

class CPosFilterListDlg : public CDialog {
public:
    static constexpr UINT TemplateId = PosFilterListIds::IddPsFilterList;
    CPosFilterListDlg(CPosRowFilter& filter, CWnd* parent = nullptr);

    bool OnInitDialog() override;
    void OnOK() override { EditSelected(); }
    void EditSelected();
    void RemoveSelected();
    // The lines again from the filter, the selection kept.
    void FillList();
    CListBox* List() const;

private:
    int SelectedColumn() const;

    CPosRowFilter& m_filter;
    QList<int> m_columns; // the column of each line
};
