#pragma once
// CAlertLegendDlg ("Alert Legend"): the modeless list that explains the icons of the watch list's
// "Alerts" cell, each drawn as the list draws it, with its meaning. A stock watch keeps at most one:
// Open brings the open one forward, else makes a new one; closing it destroys it and clears the slot.
#include <QChar>
#include <QString>

#include "platformgui/Dialog.h"

class CAlertLegendDlg : public CDialog {
public:
    struct Entry {
        QChar icon;  // the icon's letter (SwRowPaint::AlertIcons)
        int code;    // the indicator's code the icon is drawn with
        UINT text;   // its description
    };
    static constexpr int EntryCount = 18;
    static const Entry Entries[EntryCount];

    // The legend over the watch list; slot is the frame's reference to it.
    static CAlertLegendDlg* Open(CWnd* owner, CAlertLegendDlg*& slot);

    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

protected:
    void PostNcDestroy() override;
    void OnSize(UINT nType, int cx, int cy) override;

private:
    CAlertLegendDlg(CWnd* owner, CAlertLegendDlg*& slot);
    void LayOut();
    // Draws the icon column's cells itself.
    LRESULT OnCustomDraw(void* draw);

    CWnd* m_pOwner;
    CAlertLegendDlg*& m_slot;
};
