#pragma once
// Property pages: a dialog template (WS_CHILD) shown as one page of a settings sheet. The sheet
// calls OnSetActive when the page is shown and OnKillActive before it leaves the page (false
// keeps the page: it has told the user why); "Restore Defaults" (command 1041) calls
// OnRestoreDefaults on pages that have one. A shown page marks itself changed when the trader
// edits one of its fields (an edit's text, a check or radio box, a list's choice, a check list's
// box, a colour chosen) or when the page says so (SetModified); a changed page lights the sheet's Apply.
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

    // Marks the page changed (or not) and tells its sheet.
    void SetModified(bool changed = true);
    bool IsModified() const { return m_bModified; }
    // Set by the sheet while the page is shown to the trader: only then do the fields' change
    // notices mark the page (not while the page fills its own fields).
    void WatchChanges(bool on) { m_bWatching = on; }

protected:
    bool OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

private:
    bool IsChangeNotice(WPARAM wParam, LPARAM lParam) const;
    bool m_bModified = false;
    bool m_bWatching = false;
};
