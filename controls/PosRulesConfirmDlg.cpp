#include "controls/PosRulesConfirmDlg.h"

bool CPosRulesConfirmDlg::OnInitDialog()
{
    CPosRulesStrictDlg::OnInitDialog();
    GotoDlgCtrl(GetDlgItem(IDCANCEL));
    return false;
}
