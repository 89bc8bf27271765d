#include "controls/SharedDialogsSetup.h"

#include "app/frames/BaseFrame.h"
#include "app/frames/ModalDialog.h"
#include "app/frames/SharedDialogs.h"
#include "controls/AddToGroupDlg.h"
#include "controls/AlertTriggeredDlg.h"
#include "controls/SymLookupDlg.h"

void InstallSharedDialogs()
{
    CSharedDialogs& hooks = SharedDialogs();
    hooks.askLinkGroup = [](CBaseFrame& frame, const QString& groupsText, int& group) {
        CAddToGroupDlg dlg(groupsText, &frame);
        if (DoModalDialog(dlg) != IDOK) return false;
        group = dlg.Group();
        return true;
    };
    hooks.createSymbolLookup = [](CWnd* parent) -> CWnd* {
        auto* dlg = new CSymLookupDlg(parent);
        if (dlg->Create()) return dlg;
        delete dlg;
        return nullptr;
    };
    hooks.showSymLookupResults = [](CWnd* dialog, const QList<QPair<QString, QString>>& results) {
        if (auto* lookup = dynamic_cast<CSymLookupDlg*>(dialog)) lookup->TakeReply(results);
    };
    hooks.showAlertPopup = &CAlertTriggeredDlg::ShowFiring;
}
