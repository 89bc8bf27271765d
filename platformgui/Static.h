#pragma once
// Static controls: texts (SS_LEFT, SS_CENTER, SS_RIGHT; words wrap as on the platform unless
// SS_LEFTNOWORDWRAP or SS_SIMPLE), pictures (SS_ICON, SS_BITMAP) and frames and lines
// (SS_BLACKFRAME..., SS_ETCHEDHORZ, SS_ETCHEDVERT). The mouse goes through to the parent unless
// SS_NOTIFY, which tells the parent STN_CLICKED and STN_DBLCLK. A '&' marks the mnemonic of
// the buddy (the next control), "&&" is one '&', unless SS_NOPREFIX.
#include <QPixmap>

#include "platformgui/Wnd.h"

class QLabel;

class CStatic : public CWnd {
public:
    CStatic() = default;

    void SetWindowText(const QString& text) override;
    QString GetWindowText() const override { return m_strText; }
    // A picture (SS_ICON, SS_BITMAP): the control takes the picture's size unless
    // SS_REALSIZECONTROL or SS_CENTERIMAGE, which fit or centre it in the control's rectangle.
    void SetBitmap(const QPixmap& picture);
    void SetIcon(const QPixmap& icon) { SetBitmap(icon); }
    QPixmap GetBitmap() const { return m_picture; }
    // The control whose mnemonic this text shows.
    void SetBuddy(CWnd* pBuddy);
    QLabel* GetLabel() const;

    // The text as shown: the prefix characters taken out when there is no buddy.
    static QString StripPrefix(const QString& text);

protected:
    QWidget* CreateWidget(QWidget* parent) override;
    void ApplyStyle() override;
    bool IsMouseTransparent() const override { return !(m_style & SS_NOTIFY); }
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void ShowText();
    QPixmap m_picture;
    HWND m_hBuddy = 0;
};
