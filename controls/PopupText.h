#pragma once
// CPopupText: a tooltip-like popup that shows one line of text after a delay (ShowDelayed) and
// hides it again after the display time (0: until Cancel). Setting the text (SetWindowText)
// sizes the popup to it, growing to the left of its anchor when the option's bit 0x1 is set.
// The popup never takes the focus; its owner keeps the object.
#include <QFont>

#include "platformgui/Wnd.h"

class CPopupText : public CWnd {
public:
    static constexpr int OptionAnchorRight = 0x1;
    static constexpr UINT_PTR ShowTimer = 1;
    static constexpr UINT_PTR HideTimer = 2;

    CPopupText();

    // Created hidden at the point with no size.
    bool Create(QPoint point, CWnd* pParent, int option = 0, int nID = 0);
    void ShowDelayed(int msec);
    void SetDisplayTime(int msec) { m_displayTime = msec; }
    int GetDisplayTime() const { return m_displayTime; }
    void Cancel();
    void SetTextFont(const QFont& font) { m_font = font; }
    QFont GetTextFont() const { return m_font; }
    void SetWindowText(const QString& text) override;
    QString GetWindowText() const override { return m_strText; }

protected:
    void OnTimer(UINT_PTR nIDEvent) override;
    bool OnPaintEvent(QPaintEvent* e) override;

private:
    QSize m_margins{4, 4};
    QFont m_font;
    int m_option = 0;
    int m_displayTime = 0;
};
