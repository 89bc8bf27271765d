/*
 * Passes a docked bar's mouse messages to the frame's view, converting the point through screen
 * coordinates.
 */
#include "windows/leveltwo/L2ViewMouseBar.h"

#include "platform/MessageIds.h"
#include "windows/leveltwo/LevelTwoFrame.h"
#include "windows/leveltwo/LevelTwoView.h"

void CL2ViewMouseBar::OnMouseMove(UINT nFlags, QPoint point)
{
    CDialogBar::OnMouseMove(nFlags, point);
    ForwardToView(WM_MOUSEMOVE, nFlags, point);
}

void CL2ViewMouseBar::ForwardToView(UINT message, UINT flags, QPoint point)
{
    CLevelTwoView* view = m_frame ? m_frame->GetView() : nullptr;
    if (!view || !view->GetWidget()) return;
    const QPoint at = view->ScreenToClient(ClientToScreen(point));
    // Each coordinate keeps its low 16 bits: -5 travels as 65531, which reads as -5 again when
    // taken as signed.
    view->SendMessage(message, flags, MAKELPARAM(unsigned(quint16(at.x())), unsigned(quint16(at.y()))));
}
