#pragma once
// Buttons: push buttons, check boxes, radio buttons and group boxes, by their style (BS_*).
// A click tells the parent BN_CLICKED; automatic check boxes and radio buttons change their
// state themselves, the others only when code sets it. An owner-draw button (BS_OWNERDRAW) is a push
// button whose parent draws it (WM_DRAWITEM), by default its own DrawItem.
#include "platformgui/Wnd.h"

class QAbstractButton;

constexpr int BST_UNCHECKED = 0;
constexpr int BST_CHECKED = 1;
constexpr int BST_INDETERMINATE = 2;
constexpr int BST_PUSHED = 4;
constexpr int BST_FOCUS = 8;

class CButton : public CWnd {
public:
    CButton() = default;

    int GetCheck() const;
    void SetCheck(int check);
    UINT GetState() const;
    UINT GetButtonStyle() const { return m_style & 0xFFFF; }
    void SetButtonStyle(UINT style);
    // Clicks the button as the user would (BN_CLICKED follows).
    void Click();
    void SetWindowText(const QString& text) override;
    QString GetWindowText() const override;
    bool IsPushButton() const;
    bool IsDefaultButton() const { return (m_style & BS_TYPEMASK) == BS_DEFPUSHBUTTON; }
    // The button widget; null for a group box.
    QAbstractButton* GetButton() const;

protected:
    QWidget* CreateWidget(QWidget* parent) override;
    void OnWidgetCreated(const QString& text) override;
    void ApplyStyle() override;
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    bool IsMouseTransparent() const override { return (m_style & BS_TYPEMASK) == BS_GROUPBOX; }
    // An owner-draw button's face is drawn through WM_DRAWITEM (ODT_BUTTON) instead of the style's.
    bool OnPaintEvent(QPaintEvent* e) override;
    virtual bool IsOwnerDraw() const { return (m_style & BS_TYPEMASK) == BS_OWNERDRAW; }
};
