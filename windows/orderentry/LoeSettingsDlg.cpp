/*
 * Shows the caller's columns as a check list and, on OK, turns the ticks back into widths; the ids
 * and their order stay as they were given.
 */
#include "windows/orderentry/LoeSettingsDlg.h"

#include "platformgui/Button.h"
#include "windows/orderentry/ListOeIds.h"

using namespace ListOeIds;

CLoeSettingsDlg::CLoeSettingsDlg(CWnd* parent) : CDialog(IddLoeSettings, parent)
{
    m_list.SubclassDlgItem(IdcLoesColumns, this);
    MapCommand(IdcLoesSelectAll, [this] { CheckAll(true); });
    MapCommand(IdcLoesClearAll, [this] { CheckAll(false); });
}

bool CLoeSettingsDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_list.ResetContent();
    for (const CLoeColumn& c : m_columns) {
        const int i = m_list.AddString(c.id >= 0 && c.id < 4 ? m_headers[c.id] : QString());
        // The logical id goes with the entry, so OnOK can match it to a width whatever the grid
        // order is.
        m_list.SetItemData(i, quintptr(c.id));
        m_list.SetCheck(i, c.width > 0 ? 1 : 0);
    }
    if (auto* box = GetDlgItemAs<CButton>(IdcLoesNotSentBox)) box->SetCheck(m_notSentBox ? 1 : 0);
    return true;
}

void CLoeSettingsDlg::CheckAll(bool on)
{
    for (int i = 0; i < m_list.GetCount(); ++i)
        m_list.SetCheck(i, on ? 1 : 0);
}

void CLoeSettingsDlg::OnOK()
{
    if (auto* box = GetDlgItemAs<CButton>(IdcLoesNotSentBox)) m_notSentBox = box->GetCheck() == 1;
    // The loop overwrites m_columns while it still looks up old widths by id, so it reads from a
    // copy.
    const CLoeColumns before = m_columns;
    for (int i = 0; i < 4 && i < m_list.GetCount(); ++i) {
        const int id = int(m_list.GetItemData(i));
        int width = 0;
        for (const CLoeColumn& c : before)
            if (c.id == id) width = c.width;
        // A ticked column of 121 keeps 121.
        m_columns[size_t(i)] = {id, m_list.GetCheck(i) == 1 ? (width > 0 ? width : ShownWidth) : 0};
    }
    CDialog::OnOK();
}
