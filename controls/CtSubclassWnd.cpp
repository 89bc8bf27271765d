/*
 * Turns a widget's Qt events into window messages and runs them through a chain of hooks, newest
 * first. The filter translates an event, and Dispatch records it in a per-thread frame and calls
 * the newest hook. Each base WindowProc then forwards to the next hook, and the last one either
 * flags the frame as passed on or calls the window's own procedure. That flag decides whether the
 * filter swallows the event. The map holds just the newest hook of a window; the others are
 * reachable through m_pNext, so HookWindow must keep both in step.
 */
#include "controls/CtSubclassWnd.h"

#include <QAbstractScrollArea>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

#include "platform/WindowMessages.h"
#include "platformgui/KeyMap.h"

namespace {
// The message being run through the hooks of a window (the thread's record of it).
struct CtHookFrame {
    HWND hWnd = 0;
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    bool fromEvent = false; // an event of the window's widget: reaching the window lets it go on
    bool passedOn = false;
    // Dispatch can nest when a hook causes another message, so the outer frame is kept here and
    // restored afterwards.
    CtHookFrame* prev = nullptr;
};
thread_local CtHookFrame* t_ctHookFrame = nullptr;

WPARAM CtMouseFlags(const QMouseEvent& e)
{
    // Qt's buttons() gives the state after the event: a left press with Shift yields MK_LBUTTON |
    // MK_SHIFT (1 | 4 = 5), while the matching release no longer has MK_LBUTTON.
    WPARAM flags = 0;
    if (e.buttons() & Qt::LeftButton) flags |= MK_LBUTTON;
    if (e.buttons() & Qt::RightButton) flags |= MK_RBUTTON;
    if (e.buttons() & Qt::MiddleButton) flags |= MK_MBUTTON;
    if (e.modifiers() & Qt::ShiftModifier) flags |= MK_SHIFT;
    if (e.modifiers() & Qt::ControlModifier) flags |= MK_CONTROL;
    return flags;
}

UINT CtButtonMessage(Qt::MouseButton button, UINT left, UINT right, UINT middle)
{
    switch (button) {
    case Qt::LeftButton: return left;
    case Qt::RightButton: return right;
    case Qt::MiddleButton: return middle;
    // Zero makes CtEventMessage return false, so presses of further buttons bypass the hooks and
    // go straight to the widget.
    default: return 0;
    }
}

// The message a widget event stands for; false for events the hooks do not see.
bool CtEventMessage(QEvent* e, MSG& msg)
{
    switch (e->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove: {
        auto* me = static_cast<QMouseEvent*>(e);
        const QPoint p = me->position().toPoint();
        msg.wParam = CtMouseFlags(*me);
        // Each coordinate is cut to 16 bits, x in the low word and y in the high one. A drag to x
        // = -5 is stored as 0xFFFB, so readers must sign-extend the words to get -5 back.
        msg.lParam = MAKELPARAM(unsigned(p.x()) & 0xFFFF, unsigned(p.y()) & 0xFFFF);
        if (e->type() == QEvent::MouseMove)
            msg.message = WM_MOUSEMOVE;
        else if (e->type() == QEvent::MouseButtonPress)
            msg.message = CtButtonMessage(me->button(), WM_LBUTTONDOWN, WM_RBUTTONDOWN, WM_MBUTTONDOWN);
        else if (e->type() == QEvent::MouseButtonRelease)
            msg.message = CtButtonMessage(me->button(), WM_LBUTTONUP, WM_RBUTTONUP, WM_MBUTTONUP);
        else
            msg.message = CtButtonMessage(me->button(), WM_LBUTTONDBLCLK, WM_RBUTTONDBLCLK, WM_MBUTTONDBLCLK);
        return msg.message != 0;
    }
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        KeyMessage km;
        if (!KeyEventToMessage(*static_cast<QKeyEvent*>(e), km)) return false;
        msg.message = km.message;
        msg.wParam = WPARAM(km.vk);
        msg.lParam = km.lParam;
        return true;
    }
    case QEvent::FocusIn: msg.message = WM_SETFOCUS; return true;
    case QEvent::FocusOut: msg.message = WM_KILLFOCUS; return true;
    case QEvent::Show:
    case QEvent::Hide:
        msg.message = WM_SHOWWINDOW;
        msg.wParam = e->type() == QEvent::Show ? 1 : 0;
        return true;
    case QEvent::Move:
    case QEvent::Resize: msg.message = CCtSubclassWnd::WmWindowPosChanged; return true;
    default: return false;
    }
}
} // namespace

namespace {
// The notification a window event stands for; 0 for none.
UINT CtNotification(QEvent::Type type)
{
    switch (type) {
    case QEvent::WindowTitleChange: return CCtSubclassWnd::WmSetText;
    case QEvent::ActivationChange: return CCtSubclassWnd::WmNcActivate;
    case QEvent::PaletteChange: return CCtSubclassWnd::WmSysColorChange;
    case QEvent::FontChange: return CCtSubclassWnd::WmSettingChange;
    default: return 0;
    }
}
} // namespace

bool CCtSubclassFilter::eventFilter(QObject* watched, QEvent* e)
{
    if (const UINT note = CtNotification(e->type())) {
        const CWnd* wnd = CWnd::FromHandle(m_hWnd);
        // The filter may also sit on a scroll area's viewport, which gets font and palette changes
        // of its own; this test keeps those from being reported as the window's.
        if (wnd && wnd->GetWidget() == watched) {
            const WPARAM active = note == CCtSubclassWnd::WmNcActivate && wnd->GetWidget()->isActiveWindow();
            // Passing the pointer marks the frame as coming from an event, so the end of the chain
            // sets a flag instead of calling the window's procedure. The value itself is ignored,
            // because the widget gets the event in any case.
            bool passedOn = true;
            CCtSubclassWndMap::GetHookMap().Dispatch(m_hWnd, note, active, 0, &passedOn);
        }
        return false;
    }
    MSG msg;
    if (!CtEventMessage(e, msg)) return QObject::eventFilter(watched, e);
    // Of a scroll area's viewport only the mouse belongs to the window's messages.
    const CWnd* wnd = CWnd::FromHandle(m_hWnd);
    if ((!wnd || wnd->GetWidget() != watched) && !dynamic_cast<QMouseEvent*>(e)) return false;
    bool passedOn = true;
    CCtSubclassWndMap::GetHookMap().Dispatch(m_hWnd, msg.message, msg.wParam, msg.lParam, &passedOn);
    // True stops the event before the widget sees it, which happens when some hook returned
    // without calling the base WindowProc or Default.
    return !passedOn;
}

// ---- CCtSubclassWnd ------------------------------------------------------------------------------

CCtSubclassWnd::~CCtSubclassWnd()
{
    // The map and the neighbouring hooks hold raw pointers to this object, so it must leave the
    // chain before its memory goes.
    if (m_hWnd) HookWindow(HWND(0));
}

bool CCtSubclassWnd::HookWindow(HWND hWnd)
{
    CCtSubclassWndMap& map = CCtSubclassWndMap::GetHookMap();
    if (hWnd) {
        // This must come before the lookup. Were this hook already the newest on hWnd, m_pNext
        // would otherwise point to itself and WindowProc would recurse without end. Hooking the
        // same window again therefore moves the hook to the front.
        if (m_hWnd) HookWindow(HWND(0)); // one window at a time
        CCtSubclassWnd* newest = map.Lookup(hWnd);
        m_pNext = newest;
        map.Add(hWnd, this);
        if (newest) {
            // One filter serves the whole chain; a second one would deliver each event to the
            // hooks twice.
            m_pOldWndProc = newest->m_pOldWndProc;
        } else {
            auto* filter = new CCtSubclassFilter(hWnd);
            if (CWnd* wnd = CWnd::FromHandle(hWnd); wnd && wnd->GetWidget()) {
                QWidget* widget = wnd->GetWidget();
                widget->installEventFilter(filter);
                // A scroll area's client area is its viewport: the mouse arrives there.
                if (auto* area = qobject_cast<QAbstractScrollArea*>(widget))
                    area->viewport()->installEventFilter(filter);
                // With the filter as context object, the connection ends when the filter is
                // deleted, so it cannot fire for a window that has no hooks left.
                QObject::connect(widget, &QObject::destroyed, filter,
                                 [hWnd] { CCtSubclassWndMap::GetHookMap().UnhookAll(hWnd); });
            }
            m_pOldWndProc = filter;
        }
        m_hWnd = hWnd;
        return true;
    }
    if (!m_hWnd) return true;
    CCtSubclassWnd* newest = map.Lookup(m_hWnd);
    if (newest == this) {
        if (m_pNext) {
            // Inserting under an existing key replaces the entry, so the next older hook becomes
            // the newest and the shared filter stays in place.
            map.Add(m_hWnd, m_pNext);
        } else {
            map.Remove(m_hWnd);
            // The window has its own handling again. The filter may be in the middle of the
            // window's destruction: it goes once the event loop comes round.
            if (CWnd* wnd = CWnd::FromHandle(m_hWnd); wnd && wnd->GetWidget()) {
                wnd->GetWidget()->removeEventFilter(m_pOldWndProc);
                if (auto* area = qobject_cast<QAbstractScrollArea*>(wnd->GetWidget()))
                    area->viewport()->removeEventFilter(m_pOldWndProc);
            }
            m_pOldWndProc->deleteLater();
        }
    } else {
        // An older hook is unlinked through its predecessor. With C -> B -> A and C the newest,
        // removing B sets C's m_pNext to A, and the map entry stays C.
        for (CCtSubclassWnd* at = newest; at; at = at->m_pNext) {
            if (at->m_pNext == this) {
                at->m_pNext = m_pNext;
                break;
            }
        }
    }
    m_pNext = nullptr;
    m_pOldWndProc = nullptr;
    m_hWnd = 0;
    return true;
}

LRESULT CCtSubclassWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (m_pNext) return m_pNext->WindowProc(message, wParam, lParam);
    CtHookFrame* frame = t_ctHookFrame;
    // The window test matters when dispatches nest, since the current frame may belong to another
    // window. For an event, calling the procedure here as well would handle it twice: the widget
    // receives it once the filter returns false.
    if (frame && frame->hWnd == m_hWnd && frame->fromEvent) {
        frame->passedOn = true; // the widget handles its event itself
        return 0;
    }
    CMsgProc* proc = FindMsgProc(m_hWnd);
    return proc ? proc->WindowProc(message, wParam, lParam) : 0;
}

LRESULT CCtSubclassWnd::Default()
{
    const CtHookFrame* frame = t_ctHookFrame;
    if (!frame) return 0;
    // The qualified call skips the override that is probably running now, which would otherwise
    // call itself again. The arguments come from the frame, so changes a hook made to its own
    // parameters are not handed on.
    return CCtSubclassWnd::WindowProc(frame->message, frame->wParam, frame->lParam);
}

// ---- CCtSubclassWndMap ---------------------------------------------------------------------------

CCtSubclassWndMap& CCtSubclassWndMap::GetHookMap()
{
    static CCtSubclassWndMap map;
    return map;
}

LRESULT CCtSubclassWndMap::Dispatch(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam, bool* passedOn)
{
    // The frame lives on this call's stack, so it has to be unlinked before returning.
    CtHookFrame frame{hWnd, message, wParam, lParam, passedOn != nullptr, false, t_ctHookFrame};
    t_ctHookFrame = &frame;
    LRESULT result = 0;
    if (CCtSubclassWnd* newest = Lookup(hWnd)) {
        result = newest->WindowProc(message, wParam, lParam);
    } else if (passedOn) {
        frame.passedOn = true;
    } else if (CMsgProc* proc = FindMsgProc(hWnd)) {
        result = proc->WindowProc(message, wParam, lParam);
    }
    t_ctHookFrame = frame.prev;
    if (passedOn) *passedOn = frame.passedOn;
    return result;
}

void CCtSubclassWndMap::UnhookAll(HWND hWnd)
{
    // Each pass takes off the newest hook, which puts its successor in the map or removes the
    // entry, so the loop ends once the chain is empty.
    while (CCtSubclassWnd* newest = Lookup(hWnd))
        newest->HookWindow(HWND(0));
}
