#pragma once
// COoeHistoryDlg: the list of option symbols used before in the window, opened under the view's
// history button. A click or Enter on a row loads it; Escape or a click elsewhere only closes it.
#include <QString>

#include "platformgui/Dialog.h"
#include "platformgui/ListCtrl.h"

class COptionsOeFrame;
class COptionsOeView;

class COoeHistoryDlg : public CDialog {
public:
    // Made and shown modeless under the button; it deletes itself when it closes.
    static COoeHistoryDlg* Open(COptionsOeFrame& frame);
    ~COoeHistoryDlg() override;

    // The row chosen: its symbol loaded when it is another than the one shown; then the list closes.
    void SelectItem(int row);
    CListCtrl& List() { return m_list; }
    bool Chosen() const { return m_chosen; }

protected:
    bool OnInitDialog() override;
    void OnOK() override {} // Enter loads the selected row (PreTranslateMessage)
    void OnCancel() override;
    bool PreTranslateMessage(MSG* pMsg) override;
    void PostNcDestroy() override;

private:
    explicit COoeHistoryDlg(COptionsOeFrame& frame);
    class CDeactivateWatch;
    // The window's view while the window lives (the list may outlive it).
    COptionsOeView* View() const;
    bool FrameAlive() const;
    COptionsOeFrame& m_frame;
    HWND m_frameHwnd = 0;
    CDeactivateWatch* m_watch = nullptr;
    CListCtrl m_list;
    bool m_chosen = false;
    bool m_deactivated = false;
};
