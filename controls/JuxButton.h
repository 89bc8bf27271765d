#pragma once
// CJuxButton: the dark theme's owner-drawn push button. It lights up while the mouse is over it:
// a blue face with a light-blue border and a white caption; otherwise the face is the style's,
// or faceColour inside a one-pixel margin when an owner sets another colour. A disabled button's
// caption is the palette's greyed button text, whatever colour the owner set.
#include "platform/ColorRef.h"
#include "platformgui/Button.h"

class CJuxButton : public CButton {
public:
    static constexpr COLORREF kStyleFace = 0x2D2D2D; // leaves the face as the style draws it
    static constexpr COLORREF kHotBorder = 0xF79000;
    static constexpr COLORREF kHotFace = 0xC67200;
    static constexpr COLORREF kHotText = 0xFFFFFF;

    CJuxButton() = default;

    bool IsHot() const { return m_bHot; }
    void DrawItem(DRAWITEMSTRUCT* pDrawItem) override;

    // The caption's colour until an owner sets another: the dark look's light text, or in the unskinned
    // build the system's button text.
    static COLORREF DefaultText();

    // Owners may change these before the button is drawn.
    COLORREF m_crFace = kStyleFace;
    COLORREF m_crText = DefaultText();

protected:
    void OnWidgetCreated(const QString& text) override;
    // Owner-drawn whatever the push-button kind, so that a default button stays the default one.
    bool IsOwnerDraw() const override { return true; }
    void OnMouseMove(UINT nFlags, QPoint point) override;
    bool OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

private:
    bool m_bHot = false;
};
