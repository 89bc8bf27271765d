#pragma once
// CL2StatusDlgBar: the Level II window's status bar (dialog bar 205, id 510): the last order, trade or log text, the position, "ETB", "TPP" and the mail icon.
#include <QString>
#include <memory>

#include "controls/JuxStatic.h"
#include "controls/MailStatic.h"
#include "controls/StretchingPaneRow.h"
#include "platform/ColorRef.h"
#include "platformgui/DialogBar.h"

class CLevelTwoFrame;
class QObject;

class CL2StatusDlgBar : public CDialogBar {
public:
    CL2StatusDlgBar();
    ~CL2StatusDlgBar() override;

    bool Create(CLevelTwoFrame* frame);
    // Empties the message, market and position cells and clears the frame's ETB and TPP flags.
    void Clear();
    void ShowMessage(const QString& text, COLORREF colour);
    void ShowMarket(const QString& text);
    // The primary market as last shown.
    const QString& MarketText() const { return m_marketText; }
    // "Long %d" white on dark blue, "Short %d" (the magnitude) white on dark red, "Flat".
    void ShowPosition();
    void ClearPosition();
    void ShowEtb();
    void ShowTpp();
    // "M" on the accent colour while mail waits, else empty.
    void ShowMailIcon();
    void OnUpdateCmdUI(CFrameWnd* pTarget, bool bDisableIfNoHndler) override;
    CJuxStatic& Cell(UINT id);

protected:
    void OnSize(UINT nType, int cx, int cy) override;
    CLevelTwoFrame* m_frame = nullptr;

private:
    class CClickWatch;
    QString m_marketText;
    CJuxStatic m_message, m_market, m_ssr, m_tpp, m_etb, m_position;
    CMailStatic m_mail;
    std::unique_ptr<QObject> m_clickWatch;
    CStretchingPaneRow m_row; // the message stretches; the other cells move with the right edge
};
