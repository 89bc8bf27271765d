#pragma once
// CL2ViewMouseBar: a docked bar of the Level II window that passes right-button presses and releases
// and mouse moves to the view in the view's coordinates, so that the view's context menu and window
// dragging work over the bar as over the book.
#include "platformgui/DialogBar.h"

class CLevelTwoFrame;

class CL2ViewMouseBar : public CDialogBar {
protected:
    void OnRButtonDown(UINT nFlags, QPoint point) override { ForwardToView(WM_RBUTTONDOWN, nFlags, point); }
    void OnRButtonUp(UINT nFlags, QPoint point) override { ForwardToView(WM_RBUTTONUP, nFlags, point); }
    void OnMouseMove(UINT nFlags, QPoint point) override;
    void ForwardToView(UINT message, UINT flags, QPoint point);

    CLevelTwoFrame* m_frame = nullptr;
};
