#pragma once
// Property pages: a dialog template (WS_CHILD) shown as one page of a settings sheet. The sheet
// calls OnSetActive when the page is shown and OnKillActive before it leaves the page (false
// keeps the page: it has told the user why); "Restore Defaults" (command 1041) calls
// OnRestoreDefaults on pages that have one.
#include "platformgui/CmdTarget.h"
#include "platformgui/Dialog.h"

constexpr UINT ID_RESTORE_DEFAULTS = 1041;

class CPropertyPage : public CDialog {
public:
    explicit CPropertyPage(UINT nIDTemplate) : CDialog(nIDTemplate, nullptr)
    {
        MapCommand(ID_RESTORE_DEFAULTS, [this] { OnRestoreDefaults(); });
    }
    virtual bool OnSetActive() { return true; }
    virtual bool OnKillActive() { return true; }
    virtual void OnRestoreDefaults() {}
    // Enter and Escape belong to the sheet, not to the page.
    void OnOK() override {}
    void OnCancel() override {}
    // A page inside a dialog (its sheet) leaves the dialog keys to that dialog, which walks
    // its own controls and the page's as one tab order.
    bool PreTranslateMessage(MSG* pMsg) override
    {
        if (dynamic_cast<CDialog*>(GetParent())) return CWnd::PreTranslateMessage(pMsg);
        return CDialog::PreTranslateMessage(pMsg);
    }
};
