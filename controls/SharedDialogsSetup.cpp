/*
 * Fills the hook table returned by SharedDialogs() with functions that build a dialog, run it and
 * pass its answer back, so callers reach the dialogs through the table. The modal ones live on the
 * stack for the length of DoModalDialog, and their results are copied out before they go. The menu
 * dialogs are registered with the application object instead.
 */
#include "controls/SharedDialogsSetup.h"

#include "app/frames/BaseFrame.h"
#include "app/frames/ModalDialog.h"
#include "app/frames/SharedDialogs.h"
#include "app/shell/BaseApp.h"
#include "controls/AddToGroupDlg.h"
#include "controls/AlertTriggeredDlg.h"
#include "controls/BrokerCodeDlgs.h"
#include "controls/ExposureLmtDlg.h"
#include "controls/NysePlus30SecDlg.h"
#include "controls/NysePlusCfrmDlg.h"
#include "controls/OpenSellConfirmDlg.h"
#include "controls/PosRulesConfirmDlg.h"
#include "controls/LocateOfferDlg.h"
#include "controls/ScannerTriggeredDlg.h"
#include "controls/SpreadDialogs.h"
#include "controls/SymLookupDlg.h"
#include "platform/ResourceIds.h"
#include "protocol/orders/OrderMsgs.h"

void InstallSharedDialogs()
{
    CSharedDialogs& hooks = SharedDialogs();
    hooks.askLinkGroup = [](CBaseFrame& frame, const QString& groupsText, int& group) {
        CAddToGroupDlg dlg(groupsText, &frame);
        // On cancel the caller's group is left as it was.
        if (DoModalDialog(dlg) != IDOK) return false;
        group = dlg.Group();
        return true;
    };
    hooks.createSymbolLookup = [](CWnd* parent) -> CWnd* {
        auto* dlg = new CSymLookupDlg(parent);
        // A created lookup is handed to the caller as a plain window pointer; one that failed to
        // create is deleted here and null is returned.
        if (dlg->Create()) return dlg;
        delete dlg;
        return nullptr;
    };
    hooks.showSymLookupResults = [](CWnd* dialog, const QList<QPair<QString, QString>>& results) {
        // The caller holds the lookup as a CWnd, so the cast finds the real type; a null or other
        // window is ignored.
        if (auto* lookup = dynamic_cast<CSymLookupDlg*>(dialog)) lookup->TakeReply(results);
    };
    hooks.showAlertPopup = &CAlertTriggeredDlg::ShowFiring;
    hooks.showScannerPopup = &CScannerTriggeredDlg::ShowFiring;
    hooks.showLocateOffer = &CLocateOfferDlg::ShowUpdate;
    hooks.confirmNysePlus = [](CWnd* owner, const COrderMsg& order, bool locateForm, const QString& defaultBroker,
                               QString& broker, qint32& qty, qint64& time) {
        CNysePlusCfrmDlg dlg(order);
        dlg.m_locateForm = locateForm;
        dlg.m_pWarnOwner = owner;
        dlg.m_defLocateBroker = defaultBroker;
        // Broker, quantity and time go both ways: they start the dialog's fields and are written
        // back after OK, so a cancel leaves the caller's values unchanged.
        dlg.m_locateBroker = broker;
        dlg.m_locateQty = qty;
        dlg.m_locateTime = time;
        if (DoModalDialog(dlg) != IDOK) return false;
        broker = dlg.m_locateBroker;
        qty = dlg.m_locateQty;
        time = dlg.m_locateTime;
        return true;
    };
    hooks.askNysePlus30Sec = [](CWnd* owner, const COrderMsg& order, const QString& orderTime) {
        CNysePlus30SecDlg dlg(order, orderTime);
        dlg.m_pWarnOwner = owner;
        return int(DoModalDialog(dlg));
    };
    // The sale position rules: the dialogs write their own header and caption in the language.
    hooks.confirmOpenSells = [](CWnd* owner, const COrderMsg& order) {
        COpenSellConfirmDlg dlg(order);
        dlg.m_bReplaceTexts = true;
        dlg.m_pWarnOwner = owner;
        return DoModalDialog(dlg) == IDOK;
    };
    hooks.showPositionRules = [](CWnd* owner, bool shortSale, bool strict, const QString& orderLine) {
        // Taking the dialog by reference keeps the temporary whole, and it lives until the call's
        // full expression ends, which covers the modal run.
        const auto run = [&](CPosRulesStrictDlg&& dlg) {
            dlg.SetRule(shortSale, orderLine);
            dlg.m_pWarnOwner = owner;
            return int(DoModalDialog(dlg));
        };
        return strict ? run(CPosRulesStrictDlg()) : run(CPosRulesConfirmDlg());
    };

    // ---- order checks: the exposure limit
    hooks.showExposureLimit = [](CWnd* owner, const COrderMsg& order, double exposure, double limit, bool symbolLevel,
                                 bool margin, bool floating, bool includingOrder) {
        CExposureLmtDlg dlg(order, exposure, limit);
        dlg.m_pWarnOwner = owner;
        dlg.m_symbolLevel = symbolLevel;
        dlg.m_margin = margin;
        dlg.m_floatingBp = floating;
        dlg.m_includingOrder = includingOrder;
        // The result is dropped: this hook informs and gives the caller no answer.
        DoModalDialog(dlg);
    };

    // ---- the main window's "Spreads...": the formula spreads kept in their list
    if (CBaseApp* app = TheApp()) app->RegisterMenuDialog(ID_VIEW_SPREADS, &CSpreadListDlg::RunEditor);
    // Without an application object there is no menu to serve, but the hooks above are set all the
    // same.
    if (CBaseApp* app = TheApp()) app->RegisterMenuDialog(ID_VIEW_BROKER_CODES, &CBrokerCodeListDlg::Run);
}
