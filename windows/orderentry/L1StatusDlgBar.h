#pragma once
// CL1StatusDlgBar: the status bar below the Level I form (dialog bar 199, id 502): the last order,
// execution or log text about the symbol, the symbol's flags ("ETB", "SSR", "TPP"), the position
// of the window's account in its symbol and the new-mail indicator.
#include <QString>
#include <memory>

#include "controls/JuxStatic.h"
#include "controls/MailStatic.h"
#include "controls/StretchingPaneRow.h"
#include "platform/ColorRef.h"
#include "platformgui/DialogBar.h"

class CLevelOneFrame;
class QObject;

class CL1StatusDlgBar : public CDialogBar {
public:
    CL1StatusDlgBar();
    ~CL1StatusDlgBar() override;
    bool Create(CLevelOneFrame* frame);

    // Takes the frame's position, info text and symbol flags.
    void Refresh();
    // The position line: "Long %d" white on dark blue, "Short %d" (the magnitude) white on dark
    // red, "Flat" in the theme's colours.
    void UpdatePositionLine();
    // "ETB" and "TPP" from the frame's two symbol flags, "SSR" from the quote's restriction.
    void UpdateFlagLines();
    // Empties the info and position lines and clears the frame's symbol flags.
    void Reset();
    // The info text's colour (0: the bar's own).
    void SetInfoColor(COLORREF color) { m_infoColor = color; }
    COLORREF InfoColor() const { return m_infoColor; }
    // The new-mail indicator: "M" on the accent colour while mail waits, empty otherwise.
    void ShowMail(bool mail);
    // The same from the blink state of the program's mail.
    void UpdateMailIndicator();
    bool MailShown() const { return m_mail; }
    QString PositionText() const;
    QString InfoText() const;
    QString FlagText(UINT id) const;
    CJuxStatic& Label(UINT id);

    // A click on the position line puts its magnitude into the form's quantity; a double click
    // on the mail indicator opens the messenger.
    void OnPositionClick();
    void OnMailDoubleClick();

    void OnUpdateCmdUI(CFrameWnd* pTarget, bool bDisableIfNoHndler) override;

protected:
    void OnSize(UINT nType, int cx, int cy) override;

private:
    class CClickWatch;
    CLevelOneFrame* m_frame = nullptr;
    CJuxStatic m_position, m_etb, m_ssr, m_tpp, m_info;
    CMailStatic m_mailLabel;
    std::unique_ptr<QObject> m_clickWatch;
    COLORREF m_infoColor = 0;
    bool m_mail = false;
    bool m_mailDrawn = false;
    CStretchingPaneRow m_row; // the info line stretches; the flags, position and mail move
};
