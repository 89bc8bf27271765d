#pragma once
// CL1StatusDlgBar: the status bar below the Level I form (dialog bar 199, id 502): the position of
// the window's account in its symbol and the last order, execution or log text about the symbol.
#include <QString>

#include "platform/ColorRef.h"
#include "platformgui/DialogBar.h"

class CLevelOneFrame;

class CL1StatusDlgBar : public CDialogBar {
public:
    bool Create(CLevelOneFrame* frame);

    // Takes the frame's position and info text.
    void Refresh();
    // The info text's colour (0: the bar's own).
    void SetInfoColor(COLORREF color) { m_infoColor = color; }
    COLORREF InfoColor() const { return m_infoColor; }
    // The new-mail indicator: "M" on the accent colour while mail waits, empty otherwise.
    void ShowMail(bool mail);
    bool MailShown() const { return m_mail; }
    QString PositionText() const;
    QString InfoText() const;

protected:
    bool OnCtlColor(CWnd* pChild, UINT nCtlColor, CTLCOLOR* pColors) override;

private:
    CLevelOneFrame* m_frame = nullptr;
    COLORREF m_infoColor = 0;
    bool m_mail = false;
};
