/*
 * Turns right-button messages over a list's column header into a window drag or a popup menu. The
 * first overload decides whether the message concerns a header, feeds it to the drag tracker and
 * builds the menu on a click. The second passes on to it with the frame's own menu as the filler.
 * The caller keeps the CWindowDrag between calls, since one gesture spans several messages.
 */
#include "windows/alerts/AlertsHeaderMenu.h"

#include <QMainWindow>

#include "controls/WindowDrag.h"
#include "platform/Resources.h"
#include "platformgui/HeaderCtrl.h"
#include "platformgui/ListCtrl.h"
#include "platformgui/Menu.h"

bool TrackHeaderRightButton(QMainWindow& window, CWnd& target, CWindowDrag& drag, const MSG& msg,
                            std::initializer_list<CListCtrl*> lists, const std::function<void(CMenu&)>& fill,
                            UINT menuBar, UINT viewText, QStringList& shown)
{
    CWnd* wnd = CWnd::FromHandle(msg.hwnd);
    QWidget* under = wnd ? wnd->GetWidget() : nullptr;
    bool onHeader = false;
    for (CListCtrl* list : lists) {
        CHeaderCtrl* header = list ? list->GetHeaderCtrl() : nullptr;
        QWidget* view = header ? header->GetHeaderView() : nullptr;
        // The message may be addressed to the header view or to a child widget inside it, so both
        // count.
        if (view && under && (under == view || view->isAncestorOf(under))) onHeader = true;
    }
    // A drag under way keeps getting messages after the pointer has left the header; anything else
    // is left to other handlers.
    if (!onHeader && !drag.Active()) return false;
    const CWindowDrag::Step step = drag.Track(window, msg.message, msg.pt, onHeader, CDragClick{3, 6});
    if (step == CWindowDrag::Step::Click) {
        CMenu popup;
        popup.CreatePopupMenu();
        fill(popup);
        // popup is given a pointer to this bar's submenu, so bar has to live until TrackPopupMenu
        // has returned.
        CMenu bar;
        if (bar.LoadMenu(menuBar))
            if (CMenu* view = bar.GetSubMenu(2)) {
                popup.InsertMenu(4, MF_BYPOSITION | MF_POPUP, UINT_PTR(view), LoadResString(viewText));
                popup.InsertMenu(5, MF_BYPOSITION | MF_SEPARATOR);
            }
        shown.clear();
        for (int i = 0; i < popup.GetMenuItemCount(); ++i)
            shown << popup.GetMenuString(UINT(i), MF_BYPOSITION);
        popup.TrackPopupMenu(TPM_LEFTBUTTON, msg.pt.x(), msg.pt.y(), &target);
    }
    return step != CWindowDrag::Step::None;
}

bool TrackHeaderRightButton(CBaseFrame& frame, CWindowDrag& drag, const MSG& msg,
                            std::initializer_list<CListCtrl*> lists, const CBaseFrame::CRightClickMenu& menu,
                            UINT viewText, QStringList& shown)
{
    return TrackHeaderRightButton(
        *frame.GetMainWindow(), frame, drag, msg, lists,
        [&frame, &menu](CMenu& popup) { frame.AppendRightClickMenu(popup, menu); }, menu.menuBar, viewText, shown);
}
