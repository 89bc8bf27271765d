#pragma once
// Dialogs made from dialog templates. DoModal runs the dialog in a modal loop of its own
// (platformgui/ModalLoop.h) with its owner's top-level window disabled meanwhile, as the
// platform does; Create makes a modeless dialog. The dialog keys (Tab, Enter, Escape) are
// pre-translated; IDOK and IDCANCEL call OnOK and OnCancel; closing the window is IDCANCEL.
// Code may place its own control classes before the controls are made (SubclassDlgItem on a
// dialog not yet created) or replace them after (SubclassDlgItem on a created dialog).
#include "platform/ResTemplates.h"
#include "platformgui/Wnd.h"

class CModalLoop;

class CDialog : public CWnd {
public:
    CDialog();
    explicit CDialog(UINT nIDTemplate, CWnd* pParent = nullptr);
    ~CDialog() override;

    // Modeless: a dialog from the library's template (or the one given).
    bool Create(UINT nIDTemplate, CWnd* pParent = nullptr);
    bool CreateIndirect(const CDialogTemplate& t, CWnd* pParent = nullptr);
    // Modal: the result given to EndDialog; -1 when the template cannot be made.
    virtual qintptr DoModal();
    void EndDialog(int nResult);
    bool IsModal() const { return m_pLoop != nullptr; }
    // The template this dialog is made of (set before DoModal for a dialog without a resource).
    void SetTemplate(const CDialogTemplate& t)
    {
        m_template = t;
        m_hasTemplate = true;
    }
    const CDialogTemplate& GetTemplate() const { return m_template; }
    UINT GetTemplateId() const { return m_nIDTemplate; }
    // Dialog units to pixels, in this dialog's font.
    QRect MapDialogRect(const QRect& dialogUnits) const;

    virtual bool OnInitDialog(); // true: the focus goes to the first tab stop
    virtual void OnOK();
    virtual void OnCancel();
    void GotoDlgCtrl(CWnd* pWndCtrl);
    // Refuses what was entered: the warning box under the caption, then the focus on the control
    // (when the dialog has it). Always false, for the check that refuses.
    bool WarnAndFocus(const QString& text, const QString& caption, int focusId);
    void NextDlgCtrl();
    void PrevDlgCtrl();

    bool PreTranslateMessage(MSG* pMsg) override;
    bool OnCmdMsg(UINT nID, int nCode, CCmdUI* pCmdUI, bool probe) override;

protected:
    QWidget* CreateWidget(QWidget* parent) override;
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    bool OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    void OnDestroy() override;

    HWND m_hParentWnd = 0; // the parent given at construction

private:
    bool Build(const CDialogTemplate& t, CWnd* pOwner, bool modal);
    bool LoadTemplate();

    UINT m_nIDTemplate = 0;
    CDialogTemplate m_template;
    bool m_hasTemplate = false;
    int m_nModalResult = -1;
    CModalLoop* m_pLoop = nullptr;
    int m_baseX = 0;
    int m_baseY = 0;
};
