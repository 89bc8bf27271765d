/*
 * Moves the first focus to Cancel; returning false keeps it there.
 */
#include "controls/PosRulesConfirmDlg.h"

#include "platform/ResourceIds.h"

bool CPosRulesConfirmDlg::OnInitDialog()
{
    CPosRulesStrictDlg::OnInitDialog();
    GotoDlgCtrl(GetDlgItem(IDCANCEL));
    return false;
}
