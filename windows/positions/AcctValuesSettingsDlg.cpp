/*
 * Lists the columns of both lists with a tick for each shown one and returns the ticks on OK; the
 * caller fills the title and shown arrays before the dialog runs, because OnInitDialog copies them
 * into the check lists.
 */
#include "windows/positions/AcctValuesSettingsDlg.h"

#include "windows/positions/AcctValuesIds.h"

using namespace AcctValuesIds;

CAcctValuesSettingsDlg::CAcctValuesSettingsDlg(CWnd* parent) : CDialog(IddAvSettings, parent)
{
    m_acctColumns.SubclassDlgItem(IdcAvsAcctColumns, this);
    m_posColumns.SubclassDlgItem(IdcAvsPosColumns, this);
    MapCommand(IdcAvsAcctSelectAll, [this] { CheckAll(m_acctColumns, true); });
    MapCommand(IdcAvsAcctClearAll, [this] { CheckAll(m_acctColumns, false); });
    // The buttons beside "Position Columns" act on their own list.
    MapCommand(IdcAvsPosSelectAll, [this] { CheckAll(m_posColumns, true); });
    MapCommand(IdcAvsPosClearAll, [this] { CheckAll(m_posColumns, false); });
}

bool CAcctValuesSettingsDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // Strings are added in column order, so row c stands for column c; OnOK relies on this when it
    // reads the ticks by row.
    for (size_t c = 0; c < m_acctTitles.size(); ++c) {
        m_acctColumns.AddString(m_acctTitles[c]);
        m_acctColumns.SetCheck(int(c), m_acctShown[c] ? 1 : 0);
    }
    for (size_t c = 0; c < m_posTitles.size(); ++c) {
        m_posColumns.AddString(m_posTitles[c]);
        m_posColumns.SetCheck(int(c), m_posShown[c] ? 1 : 0);
    }
    return true;
}

void CAcctValuesSettingsDlg::CheckAll(CCheckListBox& list, bool check)
{
    for (int i = 0; i < list.GetCount(); ++i)
        list.SetCheck(i, check ? 1 : 0);
}

void CAcctValuesSettingsDlg::OnOK()
{
    // The dialog changes the shown arrays only here, so leaving it without OK keeps the states
    // handed in. A check state other than 1 counts as not shown.
    for (size_t c = 0; c < m_acctShown.size(); ++c)
        m_acctShown[c] = m_acctColumns.GetCheck(int(c)) == 1;
    for (size_t c = 0; c < m_posShown.size(); ++c)
        m_posShown[c] = m_posColumns.GetCheck(int(c)) == 1;
    CDialog::OnOK();
}
