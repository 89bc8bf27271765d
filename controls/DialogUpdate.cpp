#include "controls/DialogUpdate.h"

#include "platformgui/CmdTarget.h"
#include "platformgui/Wnd.h"

void UpdateDialogCommandUI(CWnd* dialog)
{
    CCmdUI state;
    for (CWnd* c : dialog->GetChildren()) {
        if (c->GetDlgCtrlID() <= 0) continue;
        state.m_nID = UINT(c->GetDlgCtrlID());
        state.m_pOther = c;
        state.DoUpdate(dialog, false);
    }
}

void UpdateDialogCommandUIWhenIdle(CWnd* dialog)
{
    dialog->MapMessage(WM_KICKIDLE, [dialog](WPARAM, LPARAM) -> LRESULT {
        UpdateDialogCommandUI(dialog);
        return 0;
    });
}
