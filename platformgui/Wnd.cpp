/*
 * Runs a message-based window class on top of Qt widgets. A key, mouse or menu event that reaches
 * a window's host widget becomes a platform message and goes through WindowProc and OnWndMsg to a
 * handler; key and mouse messages are first offered to the pre-translation chain. When the handler
 * calls Default, DefWindowProc gives the original event to the widget, at most once, using the
 * thread-local frame of the running message. Windows name each other by handle, because a handler
 * may delete windows while code further up the stack still refers to them. Timers, framed
 * geometry, focus, capture and owner drawing build on this base.
 */
#include "platformgui/Wnd.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QCursor>
#include <QDateTime>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMargins>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <QPointer>
#include <QTimer>
#include <QScreen>
#include <QTimerEvent>
#include <QWheelEvent>
#include <QWindow>
#include <QGuiApplication>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#if QT_CONFIG(xcb) && defined(ORVIX_WITH_XCB)
#include <xcb/xcb.h>
// Turns on the direct X server queries further down. Without it WndServerFrame gives null margins
// and WndServerHasWindowManager gives false.
#define ORVIX_WND_XCB 1
#endif

#include "platform/KeyState.h"
#include "platform/VirtualKeys.h"
#include "platformgui/Button.h"
#include "platformgui/FrameWnd.h"
#include "platformgui/IdleUpdate.h"
#include "platformgui/KeyMap.h"
#include "platformgui/KeyboardMoveSize.h"
#include "platformgui/Menu.h"
#include "platformgui/MessageBox.h"
#include "platformgui/QtColour.h"
#include "platformgui/WindowUtils.h"
#include "platformgui/WndHost.h"
#include "platform/SteadyClock.h"

// --- timers ---------------------------------------------------------------------------------

class CWndTimers : public QObject {
public:
    explicit CWndTimers(CWnd* wnd) : m_wnd(wnd) {}
    // Set to null by the window's destructor when a tick is still being dispatched; timerEvent
    // then sees that nobody owns this object any more and deletes it.
    CWnd* m_wnd;
    // A depth rather than a flag: a WM_TIMER handler that runs a nested event loop can be
    // interrupted by another tick, and only the outermost one may delete the object.
    int m_dispatching = 0;
    // Holds the same pairs as m_byQt in the other direction. The two maps change together, or a
    // tick would be dispatched under an id that was already killed.
    std::map<UINT_PTR, int> m_byId; // our id -> Qt's timer id
    std::map<int, UINT_PTR> m_byQt;

    // An id with no timer is ignored, so SetTimer can call this before it starts a timer under the
    // same id.
    void Kill(UINT_PTR id)
    {
        auto it = m_byId.find(id);
        if (it == m_byId.end()) return;
        killTimer(it->second);
        // The Qt id is read through the iterator, so the m_byId entry that holds it is erased
        // last.
        m_byQt.erase(it->second);
        m_byId.erase(it);
    }
    void KillAll()
    {
        for (const auto& [id, qtId] : m_byId)
            killTimer(qtId);
        m_byId.clear();
        m_byQt.clear();
    }

protected:
    void timerEvent(QTimerEvent* e) override
    {
        auto it = m_byQt.find(e->timerId());
        if (it == m_byQt.end() || !m_wnd) return;
        // Copied before the dispatch: the handler may kill this very timer, which erases the map
        // entry the iterator points to.
        const UINT_PTR id = it->second;
        ++m_dispatching;
        m_wnd->WindowProc(WM_TIMER, id, 0);
        if (--m_dispatching == 0 && !m_wnd) deleteLater(); // its window went away meanwhile
    }
};

// --- the input gate ---------------------------------------------------------------------------

// Sees every event of the application: refuses input and drops to disabled top-level windows
// (the platform's disabled windows look the same but take no input) and starts the idle pass
// after input.
class CInputGate : public QObject {
public:
    // Runs at the start of each window creation. Once the gate exists, later calls return at once;
    // while there is no QApplication nothing is installed and the next creation tries again.
    static void Install()
    {
        static CInputGate* gate = nullptr;
        if (gate || !qobject_cast<QApplication*>(QCoreApplication::instance())) return;
        gate = new CInputGate;
        gate->setParent(QCoreApplication::instance());
        QCoreApplication::instance()->installEventFilter(gate);
    }

protected:
    // Asks whether an accelerator wants the key, without running it. Auto-repeats, keys with no
    // platform message and widgets outside our windows are not claimed.
    static bool ClaimedKey(QWidget* widget, const QKeyEvent& e)
    {
        CWnd* wnd = CWnd::FromWidgetOrAncestor(widget);
        KeyMessage km;
        if (!wnd || e.isAutoRepeat() || !KeyEventToMessage(e, km)) return false;
        const Qt::KeyboardModifiers mods = e.modifiers();
        // The modifiers are recorded first, so that an IsAcceleratorKey override which reads the
        // key state sees those of this event and not those left by the previous key.
        Keys::SetKeyDown(VK_SHIFT, mods.testFlag(Qt::ShiftModifier));
        Keys::SetKeyDown(VK_CONTROL, mods.testFlag(Qt::ControlModifier));
        Keys::SetKeyDown(VK_MENU, mods.testFlag(Qt::AltModifier));
        const MSG msg{wnd->GetSafeHwnd(), km.message, WPARAM(km.vk), km.lParam, 0, QCursor::pos()};
        return CWnd::ClaimsKey(&msg);
    }

    // As on the platform, a key or a click in a disabled window brings forward what it waits for: the
    // pop-up over it that takes input (a box, a dialog), or the one over that when it waits too.
    static void ActivateAwaitedPopup(QWidget* top)
    {
        // Follows a chain of waiting windows. If the main window waits for a dialog and the dialog
        // waits for a box, the first round finds the dialog, which is disabled, and the second
        // finds the box and activates it. The depth limit ends the search after eight rounds.
        for (int depth = 0; top && depth < 8; ++depth) {
            QWidget* popup = nullptr;
            // When one window has several visible pop-ups, the last one in Qt's list is taken.
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w != top && w->isVisible() && w->parentWidget() && w->parentWidget()->window() == top) popup = w;
            if (!popup) return;
            const CWnd* wnd = CWnd::FromWidget(popup);
            if (!wnd || !wnd->m_bInputDisabled) {
                popup->raise();
                popup->activateWindow();
                return;
            }
            top = popup;
        }
    }

    // Returning true stops the event before its target sees it. The test is made on the target's
    // top-level window, so a control inside a disabled window is covered although Qt itself counts
    // it as enabled.
    bool eventFilter(QObject* obj, QEvent* e) override
    {
        switch (e->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::Wheel:
        case QEvent::ContextMenu:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
            if (obj->isWidgetType()) {
                QWidget* top = static_cast<QWidget*>(obj)->window();
                CWnd* wnd = CWnd::FromWidget(top);
                if (wnd && wnd->m_bInputDisabled) {
                    // Only the press brings the pop-up forward; the release that follows it is
                    // swallowed without a second activation.
                    if (e->type() == QEvent::KeyPress || e->type() == QEvent::MouseButtonPress)
                        ActivateAwaitedPopup(top);
                    return true;
                }
                NoteIdleWork();
            }
            break;
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::Drop:
            // A disabled window takes no drop either (a question over it waits for its answer).
            if (obj->isWidgetType()) {
                CWnd* wnd = CWnd::FromWidget(static_cast<QWidget*>(obj)->window());
                if (wnd && wnd->m_bInputDisabled) {
                    e->ignore();
                    return true;
                }
            }
            break;
        case QEvent::ShortcutOverride:
            if (obj->isWidgetType()) {
                QWidget* top = static_cast<QWidget*>(obj)->window();
                CWnd* wnd = CWnd::FromWidget(top);
                if (wnd && wnd->m_bInputDisabled) return true;
                // As on the platform, the accelerators translate a key before a menu sees it.
                if (ClaimedKey(static_cast<QWidget*>(obj), *static_cast<QKeyEvent*>(e))) {
                    // Accepting a ShortcutOverride tells Qt to deliver the key as an ordinary
                    // KeyPress instead of triggering a shortcut or menu. That KeyPress then
                    // reaches HandleKey, where pre-translation can act on it.
                    e->accept();
                    return true;
                }
            }
            break;
        case QEvent::WindowActivate:
        case QEvent::WindowDeactivate:
            if (obj->isWidgetType()) NoteIdleWork();
            break;
        default: break;
        }
        return false;
    }
};

// --- dispatch context -------------------------------------------------------------------------

namespace {

// A Qt event bound to the message made of it: the message's default handling is the widget's
// own handling of the event, at most once.
struct BoundEvent {
    // Window and message together identify the dispatch the event belongs to. DefWindowProc uses
    // the event only when both agree with the running frame.
    CWnd* wnd = nullptr;
    UINT message = 0;
    QEvent* event = nullptr;
    CWndHostBase* host = nullptr;
    // False when a different message made of the same event is the one that hands it to the
    // widget: the key-down of a typed letter leaves the event to the WM_CHAR that follows.
    bool allowBase = true;
    bool baseDone = false;
    // The character the Qt event itself would type. A WM_CHAR that arrives with another value is
    // typed through a newly made key event instead.
    WPARAM charCode = 0;
};

// Describes one running WindowProc call. It lives on that call's stack and points to the call it
// interrupted, which is how Default can repeat the innermost message with its original arguments.
struct MsgFrame {
    CWnd* wnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    BoundEvent* bound;
    MsgFrame* prev;
};

// Carries the binding from DispatchBound into the WindowProc call made right after it. WindowProc
// takes it and clears it before any handler runs, so messages a handler sends are not mistaken for
// the Qt event.
thread_local BoundEvent* t_pending = nullptr;
thread_local MsgFrame* t_frame = nullptr;

// Kept as a handle and not as a pointer: looking it up gives null once the window object is gone.
HWND g_mainWnd = 0;
// Runs first in WalkPreTranslateTree; when it returns true, no window sees the message.
std::function<bool(MSG*)> g_appPreTranslate;
CCmdTarget* g_appCmdTarget = nullptr;

// Dispatches a message made of a Qt event.
LRESULT DispatchBound(CWnd* wnd, BoundEvent& b, UINT message, WPARAM wParam, LPARAM lParam)
{
    b.wnd = wnd;
    b.message = message;
    t_pending = &b;
    const LRESULT r = wnd->WindowProc(message, wParam, lParam);
    // Cleared here as well, so that no pointer to the caller's stack object can stay behind after
    // the dispatch.
    t_pending = nullptr;
    return r;
}

UINT MouseFlags(Qt::MouseButtons buttons, Qt::KeyboardModifiers mods)
{
    UINT f = 0;
    if (buttons & Qt::LeftButton) f |= MK_LBUTTON;
    if (buttons & Qt::RightButton) f |= MK_RBUTTON;
    if (buttons & Qt::MiddleButton) f |= MK_MBUTTON;
    if (mods & Qt::ShiftModifier) f |= MK_SHIFT;
    if (mods & Qt::ControlModifier) f |= MK_CONTROL;
    return f;
}

LPARAM PointParam(QPoint p)
{
    // Each coordinate keeps its low 16 bits. The point (-1, -1) becomes two words of 0xFFFF, which
    // the signed GET_X_LPARAM and GET_Y_LPARAM turn back into -1, so places left of or above the
    // origin survive the packing.
    return MAKELPARAM(unsigned(p.x()) & 0xFFFF, unsigned(p.y()) & 0xFFFF);
}

quint32 MessageTime()
{
    // Milliseconds cut to 32 bits wrap around after about 49.7 days; the span between two such
    // times comes out right in unsigned 32-bit arithmetic.
    return quint32(SteadyClock::NowMSecs());
}

} // namespace

// --- lookup and life ----------------------------------------------------------------------------

CWnd::CWnd() = default;

// Covers a window object that is deleted while its widget still exists. Derived parts are
// destroyed already at this point, so no message is sent from here.
CWnd::~CWnd()
{
    KillAllTimers();
    if (m_timers) {
        m_timers->m_wnd = nullptr;
        // During a tick the timer object is still on the call stack. It is then only orphaned, and
        // timerEvent deletes it when the outermost dispatch returns.
        if (!m_timers->m_dispatching) delete m_timers;
        m_timers = nullptr;
    }
    if (CWnd* parent = FromHandle(m_hWndParent)) parent->m_children.removeAll(GetSafeHwnd());
    if (m_pWidget) {
        // The window goes with its object (without WM_DESTROY: the class's part is gone).
        QWidget* widget = m_pWidget;
        // The link is cut before hide(), because the events caused by hiding would otherwise be
        // dispatched to a half-destroyed object.
        if (m_pHost) m_pHost->m_pWnd = nullptr;
        m_pHost = nullptr;
        m_pWidget = nullptr;
        widget->hide();
        widget->deleteLater();
    }
    if (g_mainWnd == GetSafeHwnd()) g_mainWnd = 0;
}

// Doubles as the test for whether a window is still alive. The dynamic_cast makes a handle that
// belongs to some other kind of message receiver give null, just as zero does.
CWnd* CWnd::FromHandle(HWND hWnd)
{
    if (!hWnd) return nullptr;
    return dynamic_cast<CWnd*>(FindMsgProc(hWnd));
}

// A plain Qt widget gives null, and so does a host whose window has already been parted from it.
CWnd* CWnd::FromWidget(const QWidget* widget)
{
    auto* host = dynamic_cast<const CWndHostBase*>(widget);
    return host ? host->m_pWnd : nullptr;
}

// Finds the window responsible for a widget that has no CWnd of its own, such as an inner part of
// a composite control.
CWnd* CWnd::FromWidgetOrAncestor(const QWidget* widget)
{
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        if (CWnd* wnd = FromWidget(w)) return wnd;
    }
    return nullptr;
}

QWidget* CWnd::CreateWidget(QWidget* parent)
{
    return new CWndHost<QWidget>(this, parent);
}

// Creates the widget, links it to its parent, applies style and text, sends WM_CREATE and shows
// the window last, so a handler can finish the layout before anything appears. It fails for an
// object that already has a widget, for a child without a live parent, and when WM_CREATE answers
// -1.
bool CWnd::CreateEx(quint32 exStyle, const QString& text, quint32 style, const QRect& rect, CWnd* pParent, int nID)
{
    if (m_pWidget) return false;
    CInputGate::Install();
    const bool child = (style & WS_CHILD) && pParent && pParent->m_pWidget;
    // WS_CHILD without a parent that has a widget is an error; it does not quietly turn into a
    // top-level window.
    if ((style & WS_CHILD) && !child) return false;
    m_style = style;
    m_exStyle = exStyle;
    m_nID = nID;
    QWidget* qtParent = nullptr;
    if (child) {
        m_hWndParent = pParent->GetSafeHwnd();
        m_hWndOwner = 0;
        qtParent = pParent->GetClientWidget();
    } else {
        m_hWndParent = 0;
        // The owner is taken at its top level: naming a button inside a dialog makes the dialog
        // both the owner and the Qt parent.
        CWnd* owner = pParent ? pParent->GetTopLevelParent() : nullptr;
        m_hWndOwner = owner ? owner->GetSafeHwnd() : 0;
        qtParent = owner ? owner->GetWidget() : nullptr;
    }
    QWidget* widget = CreateWidget(qtParent);
    // The widget has to be a CWndHostBase too, since events reach the window through that
    // interface. Anything else is deleted again and the creation fails.
    auto* host = dynamic_cast<CWndHostBase*>(widget);
    if (!widget || !host) {
        delete widget;
        return false;
    }
    m_pWidget = widget;
    m_pHost = host;
    if (!child) {
        // CustomizeWindowHint switches off Qt's default title bar and buttons, so just the ones
        // that TitleBarHints derives from the style appear.
        Qt::WindowFlags flags = (qtParent ? Qt::Dialog : Qt::Window) | Qt::CustomizeWindowHint;
        if (!(style & WS_CAPTION) && !(style & WS_THICKFRAME)) flags |= Qt::FramelessWindowHint;
        flags |= TitleBarHints(style);
        // Only the window type is exchanged; the hint bits gathered so far stay.
        if (exStyle & WS_EX_TOOLWINDOW) flags = (flags & ~Qt::WindowType_Mask) | Qt::Tool;
        if (exStyle & WS_EX_TOPMOST) flags |= Qt::WindowStaysOnTopHint;
        widget->setWindowFlags(flags);
        // Keeps Qt from ending the application because this window was the last one closed.
        widget->setAttribute(Qt::WA_QuitOnClose, false);
    }
    // Without tracking, Qt reports moves only while a button is held, and WM_MOUSEMOVE would be
    // missing for plain hovering.
    widget->setMouseTracking(true);
    if (!rect.isNull()) {
        if (child) {
            widget->setGeometry(rect);
        } else {
            // For a top-level window the position is that of the frame while the size is that of
            // the client area; setGeometry would place the client area instead.
            widget->move(rect.topLeft());
            widget->resize(rect.size());
        }
    }
    // Linked before WM_CREATE, so the handler can already find the window among its parent's
    // children.
    if (child) pParent->AddChild(this);
    OnWidgetCreated(text);
    const HWND self = GetSafeHwnd();
    if (WindowProc(WM_CREATE, 0, 0) == -1) {
        // The handler may have deleted this object, so the handle is looked up before any member
        // is used.
        if (FromHandle(self) == this) DestroyWindow();
        return false;
    }
    // The handler may also have destroyed the window and still reported success.
    if (!m_pWidget) return false;
    if (style & WS_VISIBLE)
        m_pWidget->show();
    else
        m_pWidget->hide();
    return true;
}

void CWnd::OnWidgetCreated(const QString& text)
{
    ApplyStyle();
    // A top-level window is disabled by a flag that CInputGate checks, because Qt's own disabling
    // would grey every control in it. A child uses Qt's state.
    if (m_style & WS_DISABLED) {
        if (IsTopLevel())
            m_bInputDisabled = true;
        else
            m_pWidget->setEnabled(false);
    }
    SetWindowText(text);
}

void CWnd::ApplyStyle()
{
    if (!m_pWidget || IsTopLevel()) return;
    // Without WS_TABSTOP a control still takes the focus by a click, but Tab passes it by.
    m_pWidget->setFocusPolicy((m_style & WS_TABSTOP) ? Qt::StrongFocus : Qt::ClickFocus);
}

void CWnd::SetWindowFlagsInPlace(Qt::WindowFlags flags)
{
    QWidget* w = m_pWidget;
    if (!w || w->windowFlags() == flags) return;
    // New flags re-create the window: it keeps its place (with its frame) and size, and a window
    // not placed yet is left to its placement.
    const bool placed = w->testAttribute(Qt::WA_Moved);
    const QPoint at = w->pos();
    const QSize size = w->size();
    const bool visible = w->isVisible();
    w->setWindowFlags(flags);
    if (placed) MoveTopLeft(at);
    w->resize(size);
    // setWindowFlags leaves the window hidden, so one that was visible has to be shown again.
    if (visible) w->show();
}

// Removal comes before adding, so a bit named in both ends up set. Only WS_TABSTOP on a child and
// WS_CAPTION on a top-level window take effect here; other bits, WS_VISIBLE for instance, change
// just the stored style. Returns false when the style stays the same.
bool CWnd::ModifyStyle(quint32 remove, quint32 add)
{
    const quint32 old = m_style;
    m_style = (m_style & ~remove) | add;
    if (m_style == old) return false;
    ApplyStyle();
    if (IsTopLevel() && ((old ^ m_style) & WS_CAPTION)) ApplyCaptionStyle();
    return true;
}

Qt::WindowFlags CWnd::TitleBarHints(quint32 style)
{
    // Qt puts a title bar on any window with one of its buttons: without a caption there are none.
    Qt::WindowFlags hints;
    // On the platform WS_CAPTION combines two bits, the border and the dialog frame. Comparing
    // with the whole mask keeps a window with a border alone from getting a title bar.
    if ((style & WS_CAPTION) != WS_CAPTION) return hints;
    hints |= Qt::WindowTitleHint;
    if (style & WS_SYSMENU) hints |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (style & WS_MINIMIZEBOX) hints |= Qt::WindowMinimizeButtonHint;
    if (style & WS_MAXIMIZEBOX) hints |= Qt::WindowMaximizeButtonHint;
    return hints;
}

void CWnd::ApplyCaptionStyle()
{
    if (!m_pWidget) return;
    // The caption bits decide whether the window system draws a title bar; a frameless window
    // (one that draws its own bar, or has no frame at all) is left as it is.
    const Qt::WindowFlags flags = m_pWidget->windowFlags();
    const bool caption = (m_style & WS_CAPTION) == WS_CAPTION;
    // Also returns when the title bar already agrees with the style, which spares the window from
    // being re-created.
    if (flags.testFlag(Qt::FramelessWindowHint) || flags.testFlag(Qt::WindowTitleHint) == caption) return;
    constexpr Qt::WindowFlags titleHints =
        Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint;
    // All title bar hints are dropped and derived anew from the style, so the buttons come back
    // together with the caption.
    SetWindowFlagsInPlace((flags & ~titleHints) | Qt::CustomizeWindowHint | TitleBarHints(m_style));
}

// Adds a child or moves one that is in the list already. The position counts after the removal:
// with A, B, C in the list, moving A to 2 first leaves B, C and then gives B, C, A. A position out
// of range appends. The order decides which control GetDlgItem finds first and how Tab travels.
void CWnd::AddChild(CWnd* child, qsizetype position)
{
    const HWND h = child->GetSafeHwnd();
    m_children.removeAll(h);
    if (position < 0 || position > m_children.size())
        m_children.append(h);
    else
        m_children.insert(position, h);
}

// The list is a snapshot, so a caller can loop over it while children come and go. Handles that no
// longer resolve are left out, but a pointer in it can still go stale during the loop.
QList<CWnd*> CWnd::GetChildren() const
{
    QList<CWnd*> out;
    for (HWND h : m_children) {
        if (CWnd* w = FromHandle(h)) out.append(w);
    }
    return out;
}

void CWnd::UpdateDialogControls()
{
    CCmdUI state;
    for (CWnd* c : GetChildren()) {
        // Only positive ids take part; as an unsigned command id, -1 would turn into 4294967295.
        if (c->GetDlgCtrlID() <= 0) continue;
        state.m_nID = UINT(c->GetDlgCtrlID());
        state.m_pOther = c;
        state.DoUpdate(this, false);
    }
}

// Tells the window first and its descendants after it, while their widgets still exist, so a
// WM_DESTROY handler can still read its controls. Timers stop before that.
void CWnd::SendDestroy()
{
    KillAllTimers();
    // Copied because the handler may destroy children, which changes m_children.
    const QList<HWND> children = m_children;
    const HWND self = GetSafeHwnd();
    WindowProc(WM_DESTROY, 0, 0);
    // The handler deleted the object; from here on only locals may be used.
    if (FromHandle(self) != this) return;
    for (HWND h : children) {
        if (CWnd* c = FromHandle(h); c && c->m_pWidget) c->SendDestroy();
    }
}

// Parts this window and its descendants from their widgets; auto-deleting descendants go.
void CWnd::DetachTree()
{
    // Copied because a child that deletes itself in PostNcDestroy takes its handle out of
    // m_children in its destructor.
    const QList<HWND> children = m_children;
    for (HWND h : children) {
        CWnd* c = FromHandle(h);
        if (!c) continue;
        c->DetachTree();
        // Comes last for the child, since an auto-deleting one no longer exists afterwards.
        c->PostNcDestroy();
    }
    m_children.clear();
    if (m_pHost) m_pHost->m_pWnd = nullptr;
    m_pHost = nullptr;
    m_pWidget = nullptr;
}

// Sends WM_DESTROY through the tree, unlinks the window from its parent, parts objects from
// widgets, and finally lets an auto-deleting object go. False for a window without a widget and
// for a call made while its own destruction is running.
bool CWnd::DestroyWindow()
{
    if (!m_pWidget || m_bDestroying) return false;
    m_bDestroying = true;
    const HWND self = GetSafeHwnd();
    // A guarded pointer, since a WM_DESTROY handler may cause the widget to be deleted.
    QPointer<QWidget> widget = m_pWidget;
    SendDestroy();
    // The object deleted itself during WM_DESTROY, so only the widget is left to clean up, through
    // the local pointer.
    if (FromHandle(self) != this) {
        if (widget) widget->deleteLater();
        return true;
    }
    if (CWnd* parent = FromHandle(m_hWndParent)) parent->m_children.removeAll(self);
    DetachTree();
    // Later: the widget may be in the middle of its own event handling.
    if (widget) {
        widget->hide();
        widget->deleteLater();
    }
    // An object that is not auto-deleted may be created again, so its flags return to their
    // starting state.
    m_bDestroying = false;
    m_bInputDisabled = false;
    if (g_mainWnd == self) g_mainWnd = 0;
    // Nothing may touch a member after this call, because it may have deleted the object.
    PostNcDestroy();
    return true;
}

// Handles the opposite order of death: the widget goes first, for example together with its Qt
// parent. WM_DESTROY is still sent, but the window has no widget by then, so a handler that reads
// controls has to cope with null.
void CWnd::HostDestroyed(CWndHostBase* host)
{
    CWnd* w = host->m_pWnd;
    host->m_pWnd = nullptr;
    // A host that the window has already let go, or exchanged for another, must not take the
    // window down with it.
    if (!w || w->m_pHost != host) return;
    const HWND self = w->GetSafeHwnd();
    w->m_pHost = nullptr;
    w->m_pWidget = nullptr;
    w->KillAllTimers();
    w->WindowProc(WM_DESTROY, 0, 0);
    if (FromHandle(self) != w) return;
    if (CWnd* parent = FromHandle(w->m_hWndParent)) parent->m_children.removeAll(self);
    w->m_children.clear();
    if (g_mainWnd == self) g_mainWnd = 0;
    w->PostNcDestroy();
}

void CWnd::PostNcDestroy()
{
    if (m_bAutoDelete) delete this;
}

// Puts this object in the place of control nID. While the parent has no widget, only the handle is
// noted for PlacedControl to hand out later. Otherwise the existing control's geometry, text,
// style and font are copied to a new widget and the old control is destroyed.
bool CWnd::SubclassDlgItem(int nID, CWnd* pParent)
{
    if (!pParent || m_pWidget) return false;
    if (!pParent->m_pWidget) {
        pParent->m_pendingControls[nID] = GetSafeHwnd();
        return true;
    }
    CWnd* old = pParent->GetDlgItem(nID);
    if (!old || old == this) return false;
    const qsizetype position = pParent->m_children.indexOf(old->GetSafeHwnd());
    QWidget* oldWidget = old->m_pWidget;
    const QRect geometry = oldWidget->geometry();
    const QString text = old->GetWindowText();
    // Visibility comes from the widget and not from the style bit. isHidden() is the right
    // question: a control in a dialog that is not shown yet is not visible, but it is not hidden
    // either.
    const quint32 style = (old->m_style & ~WS_VISIBLE) | (oldWidget->isHidden() ? 0 : WS_VISIBLE);
    const bool enabled = oldWidget->isEnabled();
    if (!CreateEx(old->m_exStyle, text, style, geometry, pParent, nID)) return false;
    // CreateEx appended the new control, so it is moved to the old one's index. From A, old, B,
    // new the list becomes A, new, old, B, and after the old control is destroyed A, new, B.
    pParent->AddChild(this, position);
    m_pWidget->setFont(oldWidget->font());
    m_pWidget->stackUnder(oldWidget);
    if (!enabled) EnableWindow(false);
    old->DestroyWindow();
    // The focus chain follows the children's order.
    QWidget* prev = nullptr;
    for (CWnd* c : pParent->GetChildren()) {
        if (!c->m_pWidget) continue;
        if (prev) QWidget::setTabOrder(prev, c->m_pWidget);
        prev = c->m_pWidget;
    }
    return true;
}

// Each noted object is handed out once: the entry is erased even if the object turns out to be
// gone or to have a widget already, and both of those cases give null.
CWnd* CWnd::PlacedControl(int nID)
{
    auto it = m_pendingControls.find(nID);
    if (it == m_pendingControls.end()) return nullptr;
    const HWND h = it->second;
    m_pendingControls.erase(it);
    CWnd* w = FromHandle(h);
    return w && !w->m_pWidget ? w : nullptr;
}

// --- messages -------------------------------------------------------------------------------------

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Every message passes through this frame. The Qt event is attached only if window and message
    // both match the pending binding; otherwise the message counts as one sent by code.
    MsgFrame frame{this, message, wParam, lParam, nullptr, t_frame};
    if (t_pending && t_pending->wnd == this && t_pending->message == message) frame.bound = t_pending;
    t_pending = nullptr;
    t_frame = &frame;
    LRESULT result = 0;
    if (!OnWndMsg(message, wParam, lParam, &result)) result = DefWindowProc(message, wParam, lParam);
    // Only the stack frame is used from here on, since the handler may have deleted this object.
    t_frame = frame.prev;
    return result;
}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    return ::SendMessage(GetSafeHwnd(), message, wParam, lParam);
}

bool CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    return ::PostMessage(GetSafeHwnd(), message, wParam, lParam);
}

void CWnd::PostToSelf(std::function<void()> work)
{
    if (!m_pWidget) return;
    // Qt drops the call if the widget is destroyed first. The handle check covers the other case:
    // the window object is gone while its widget still waits for deleteLater.
    QTimer::singleShot(0, m_pWidget, [self = GetSafeHwnd(), work = std::move(work)] {
        if (FromHandle(self)) work();
    });
}

// Each child gets the message before its own children do. The handle is resolved again after
// sending, because the message may have destroyed the child.
void CWnd::SendMessageToDescendants(UINT message, WPARAM wParam, LPARAM lParam)
{
    const QList<HWND> children = m_children;
    for (HWND h : children) {
        CWnd* c = FromHandle(h);
        if (!c) continue;
        c->SendMessage(message, wParam, lParam);
        if (CWnd* again = FromHandle(h)) again->SendMessageToDescendants(message, wParam, lParam);
    }
}

// Repeats the innermost message with the arguments it arrived with, whatever the handler did to
// its own copies. Outside a message, or when the innermost one belongs to another window, it does
// nothing and returns 0.
LRESULT CWnd::Default()
{
    MsgFrame* f = t_frame;
    if (!f || f->wnd != this) return 0;
    return DefWindowProc(f->message, f->wParam, f->lParam);
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    MsgFrame* f = t_frame;
    BoundEvent* b = (f && f->wnd == this && f->message == message) ? f->bound : nullptr;
    if (b) {
        if ((message == WM_CHAR || message == WM_SYSCHAR) && wParam != b->charCode) {
            SynthesizeKey(message, wParam, lParam); // the handler changed the character
        } else if (b->allowBase && !b->baseDone && b->host && b->host->m_pWnd == this) {
            // Marked before the call, so that a second Default() or a re-entry from the widget's
            // handling cannot give the widget the same event twice.
            b->baseDone = true;
            b->host->CallBaseEvent(b->event);
        }
        return 0;
    }
    switch (message) {
    case WM_CLOSE: DestroyWindow(); return 0;
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_SYSKEYDOWN:
    case WM_SYSKEYUP:
    case WM_CHAR: SynthesizeKey(message, wParam, lParam); return 0;
    case WM_SYSCOMMAND:
        if (!m_pWidget) return 0;
        // The platform keeps the low four bits of a system command for itself: 0xF012 masked with
        // 0xFFF0 gives 0xF010, which is SC_MOVE.
        switch (wParam & 0xFFF0) {
        // Takes the way through WM_CLOSE, so an OnClose override can still refuse.
        case SC_CLOSE: SendMessage(WM_CLOSE); break;
        case SC_MINIMIZE: m_pWidget->showMinimized(); break;
        case SC_MAXIMIZE: m_pWidget->showMaximized(); break;
        case SC_RESTORE: m_pWidget->showNormal(); break;
        case SC_MOVE:
        case SC_SIZE: KeyboardMoveSize::Start(m_pWidget, (wParam & 0xFFF0) == SC_SIZE); break;
        default: break;
        }
        return 0;
    case WM_CONTEXTMENU:
        // A request sent by code climbs from parent to parent until a window handles it, and ends
        // at the top-level window; wParam still names the window it started from.
        if (!IsTopLevel()) {
            if (CWnd* parent = GetParent()) return parent->SendMessage(message, wParam, lParam);
        }
        return 0;
    default: return 0;
    }
}

// A key message sent by code: the widget handles a key event made of it.
void CWnd::SynthesizeKey(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The events made here go straight to the widget's own handling and not through HandleKey, so
    // no further messages arise from them.
    if (!m_pHost) return;
    Qt::KeyboardModifiers mods;
    if (Keys::IsKeyDown(VK_SHIFT)) mods |= Qt::ShiftModifier;
    if (Keys::IsKeyDown(VK_CONTROL)) mods |= Qt::ControlModifier;
    if (Keys::IsKeyDown(VK_MENU)) mods |= Qt::AltModifier;
    if (message == WM_CHAR || message == WM_SYSCHAR) {
        // A character stands for itself: only the control characters carry Ctrl.
        mods = Qt::NoModifier;
        const QChar c = QChar(char16_t(wParam));
        // A character without a key of its own, such as an accented letter, keeps Key_unknown and
        // is typed by its text alone.
        int key = Qt::Key_unknown;
        QString text(c);
        switch (c.unicode()) {
        case 8: key = Qt::Key_Backspace; break;
        case 9: key = Qt::Key_Tab; break;
        case 13: key = Qt::Key_Return; break;
        case 27: key = Qt::Key_Escape; break;
        default:
            if (c.unicode() >= 1 && c.unicode() <= 26) {
                // The control characters 1 to 26 stand for Ctrl+A to Ctrl+Z: 3 gives Key_A + 2,
                // which is Key_C with Ctrl. Backspace (8), Tab (9) and Return (13) lie in the same
                // range and are therefore picked out before.
                key = Qt::Key_A + (c.unicode() - 1);
                mods |= Qt::ControlModifier;
            } else if (c.unicode() < 0x80 && c.isLetterOrNumber()) {
                // For ASCII letters and digits Qt's key code is the upper-case character: 'a'
                // gives 0x41, Key_A.
                key = c.toUpper().unicode();
            } else if (c.unicode() == ' ') {
                key = Qt::Key_Space;
            }
        }
        QKeyEvent ev(QEvent::KeyPress, key, mods, text);
        m_pHost->CallBaseEvent(&ev);
        return;
    }
    // Bit 24 of lParam marks an extended key, which tells the keypad's Enter from the main one.
    const bool extended = (quint32(lParam) >> 24) & 1;
    Qt::KeyboardModifiers keypad;
    const int key = VirtualKeyToQtKey(int(wParam), extended, &keypad);
    if (key == Qt::Key_unknown) return;
    const bool up = message == WM_KEYUP || message == WM_SYSKEYUP;
    // Carries no text, so a sent WM_KEYDOWN types nothing; the character takes a WM_CHAR of its
    // own.
    QKeyEvent ev(up ? QEvent::KeyRelease : QEvent::KeyPress, key, mods | keypad);
    m_pHost->CallBaseEvent(&ev);
}

bool CWnd::PreTranslateMessage(MSG*)
{
    return false;
}

// Asked while Qt is still deciding about shortcuts, before the KeyPress arrives. A command run
// from an override would run ahead of its key message.
bool CWnd::IsAcceleratorKey(const MSG*) const
{
    return false;
}

// Asks the windows from the key's target up to its top-level window, in the same order as
// WalkPreTranslateTree, so that a claimed key finds its taker there.
bool CWnd::ClaimsKey(const MSG* pMsg)
{
    HWND top = 0;
    for (CWnd* w = FromHandle(pMsg->hwnd); w;) {
        if (w->IsAcceleratorKey(pMsg)) return true;
        if (w->IsTopLevel()) {
            top = w->GetSafeHwnd();
            break;
        }
        w = FromHandle(w->m_hWndParent);
    }
    CWnd* main = GetMainWnd();
    // The main window is asked last, and only about keys of another top-level window; for its own
    // keys the loop has asked it already.
    return main && top && top != main->GetSafeHwnd() && main->IsAcceleratorKey(pMsg);
}

// Offers a message to the application, then to the target and its parents up to the top-level
// window, then to the main window. True means it is used up. A PreTranslateMessage may also change
// the message in place, and the callers dispatch it as it was left.
bool CWnd::WalkPreTranslateTree(MSG* pMsg)
{
    if (g_appPreTranslate && g_appPreTranslate(pMsg)) return true;
    HWND top = 0;
    for (CWnd* w = FromHandle(pMsg->hwnd); w;) {
        // Handle, kind and parent are read before the call, because PreTranslateMessage may delete
        // the window.
        const HWND h = w->GetSafeHwnd();
        const bool topLevel = w->IsTopLevel();
        const HWND parent = w->m_hWndParent;
        if (w->PreTranslateMessage(pMsg)) return true;
        if (topLevel) {
            top = h;
            break;
        }
        w = FromHandle(parent);
    }
    CWnd* main = GetMainWnd();
    if (main && top && top != main->GetSafeHwnd()) return main->PreTranslateMessage(pMsg);
    return false;
}

void CWnd::NotifyParent(UINT nCode)
{
    // GetParent gives a top-level window its owner, and owners are not meant to get control
    // notifications, hence the extra test.
    CWnd* parent = IsTopLevel() ? nullptr : GetParent();
    if (parent) parent->SendMessage(WM_COMMAND, MAKEWPARAM(unsigned(m_nID), nCode), LPARAM(GetSafeHwnd()));
}

// The message is handled before this returns, so hdr may live on the caller's stack. noParent is
// returned only when there is nobody to ask; a parent without a handler for the code ends in
// DefWindowProc, which returns 0.
LRESULT CWnd::SendNotifyToParent(NMHDR& hdr, UINT code, LRESULT noParent)
{
    CWnd* parent = IsTopLevel() ? nullptr : GetParent();
    if (!parent) return noParent;
    hdr.hwndFrom = GetSafeHwnd();
    hdr.idFrom = quintptr(m_nID);
    hdr.code = code;
    return parent->SendMessage(WM_NOTIFY, WPARAM(m_nID), LPARAM(&hdr));
}

bool CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    auto mapped = m_messageHandlers.find(message);
    // Handlers set with MapMessage win over the virtual ones, for the standard messages too.
    if (mapped != m_messageHandlers.end()) {
        // Copied because the handler may map the message anew or delete the window, which would
        // destroy the function object while it runs.
        auto fn = mapped->second;
        *pResult = fn(wParam, lParam);
        return true;
    }
    switch (message) {
    case WM_CREATE: *pResult = OnCreate(); return true;
    case WM_COMMAND: return OnCommand(wParam, lParam);
    case WM_NOTIFY: return OnNotify(wParam, lParam, pResult);
    case WM_TIMER: OnTimer(wParam); return true;
    case WM_CLOSE: OnClose(); return true;
    case WM_DESTROY: OnDestroy(); return true;
    // For the key messages the low word of lParam is the repeat count and the high word holds the
    // flags.
    case WM_KEYDOWN: OnKeyDown(UINT(wParam), LOWORD(quintptr(lParam)), HIWORD(quintptr(lParam))); return true;
    case WM_KEYUP: OnKeyUp(UINT(wParam), LOWORD(quintptr(lParam)), HIWORD(quintptr(lParam))); return true;
    case WM_CHAR: OnChar(UINT(wParam), LOWORD(quintptr(lParam)), HIWORD(quintptr(lParam))); return true;
    case WM_SYSKEYDOWN: OnSysKeyDown(UINT(wParam), LOWORD(quintptr(lParam)), HIWORD(quintptr(lParam))); return true;
    case WM_SYSKEYUP: OnSysKeyUp(UINT(wParam), LOWORD(quintptr(lParam)), HIWORD(quintptr(lParam))); return true;
    case WM_SYSCHAR: OnSysChar(UINT(wParam), LOWORD(quintptr(lParam)), HIWORD(quintptr(lParam))); return true;
    case WM_MOUSEMOVE: OnMouseMove(UINT(wParam), {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}); return true;
    case WM_LBUTTONDOWN: OnLButtonDown(UINT(wParam), {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}); return true;
    case WM_LBUTTONUP: OnLButtonUp(UINT(wParam), {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}); return true;
    case WM_LBUTTONDBLCLK: OnLButtonDblClk(UINT(wParam), {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}); return true;
    case WM_RBUTTONDOWN: OnRButtonDown(UINT(wParam), {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}); return true;
    case WM_RBUTTONUP: OnRButtonUp(UINT(wParam), {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}); return true;
    // The wheel distance is signed: a high word of 0xFF88 is read as -120, one notch towards the
    // user. The point is in screen coordinates, unlike those of the button messages.
    case WM_MOUSEWHEEL:
        *pResult = OnMouseWheel(LOWORD(wParam), short(HIWORD(wParam)), {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        return true;
    case WM_CONTEXTMENU:
        OnContextMenu(FromHandle(HWND(wParam)), {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        return true;
    // Focus changes that come from Qt carry no handle, so the handlers get null for the other
    // window unless code sends the message with one.
    case WM_SETFOCUS: OnSetFocus(FromHandle(HWND(wParam))); return true;
    case WM_KILLFOCUS: OnKillFocus(FromHandle(HWND(wParam))); return true;
    case WM_SIZE: OnSize(UINT(wParam), GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)); return true;
    case WM_MOVE: OnMove(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)); return true;
    case WM_SHOWWINDOW: OnShowWindow(wParam != 0, UINT(lParam)); return true;
    case WM_SYSCOMMAND: OnSysCommand(UINT(wParam), lParam); return true;
    case WM_INITMENUPOPUP:
        OnInitMenuPopup(reinterpret_cast<CMenu*>(wParam), LOWORD(quintptr(lParam)), HIWORD(quintptr(lParam)) != 0);
        return true;
    case WM_MENUSELECT: OnMenuSelect(LOWORD(wParam), HIWORD(wParam)); return true;
    case WM_IDLEUPDATECMDUI: OnIdleUpdateCmdUI(wParam); return true;
    case WM_DRAWITEM:
        OnDrawItem(int(wParam), reinterpret_cast<DRAWITEMSTRUCT*>(lParam));
        *pResult = 1;
        return true;
    case WM_MEASUREITEM:
        OnMeasureItem(int(wParam), reinterpret_cast<MEASUREITEMSTRUCT*>(lParam));
        *pResult = 1;
        return true;
    // For these messages wParam points to the colours to fill in and lParam names the control. A
    // result of 1 tells ApplyCtlColor that the colours are to be used.
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC:
        *pResult = OnCtlColor(FromHandle(HWND(lParam)), message, reinterpret_cast<CTLCOLOR*>(wParam)) ? 1 : 0;
        return true;
    // Messages without a case, such as WM_MOUSELEAVE, WM_ENABLE and WM_CAPTURECHANGED, are handled
    // here only if they were mapped with MapMessage.
    default: return false;
    }
}

namespace {
// The state a command's update handler gives, to decide whether the command may run.
class CTestCmdUI : public CCmdUI {
public:
    // Starts as true, so a command that has no update handler may run.
    bool m_bEnabled = true;
    void Enable(bool on) override
    {
        m_bEnabled = on;
        m_bEnableChanged = true;
    }
    void SetCheck(int) override {}
    void SetText(const QString&) override {}
};
} // namespace

bool CWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT nID = LOWORD(wParam);
    int nCode = int(HIWORD(wParam));
    const HWND hCtl = HWND(lParam);
    // A control handle marks a notification, and the control itself may take it before the parent
    // does. Without a handle it is a menu or accelerator command, whose own code is replaced by
    // CN_COMMAND so that both find the same handler.
    if (hCtl) {
        CWnd* ctl = FromHandle(hCtl);
        if (ctl && ctl != this && ctl->OnChildNotify(WM_COMMAND, wParam, lParam, nullptr)) return true;
    } else {
        // A menu item or an accelerator: a command that its update handler disables does not run.
        CTestCmdUI state;
        state.m_nID = nID;
        OnCmdMsg(nID, CN_UPDATE_COMMAND_UI, &state, false);
        // The command counts as handled, so it is not tried anywhere else.
        if (!state.m_bEnabled) return true;
        nCode = CN_COMMAND;
    }
    return OnCmdMsg(nID, nCode, nullptr, false);
}

// The sending control gets the first chance, then the handler mapped for this pair of id and code.
// Returning false lets the message go on to DefWindowProc.
bool CWnd::OnNotify(WPARAM, LPARAM lParam, LRESULT* pResult)
{
    auto* nm = reinterpret_cast<NMHDR*>(lParam);
    if (!nm) return false;
    CWnd* ctl = FromHandle(nm->hwndFrom);
    if (ctl && ctl != this && ctl->OnChildNotify(WM_NOTIFY, WPARAM(nm->idFrom), lParam, pResult)) return true;
    auto it = m_notifyHandlers.find({UINT(nm->idFrom), nm->code});
    if (it == m_notifyHandlers.end()) return false;
    // Copied for the same reason as in OnWndMsg: the handler may change the map or end the window.
    auto fn = it->second;
    LRESULT r = 0;
    fn(nm, &r);
    if (pResult) *pResult = r;
    return true;
}

// An override that returns true takes the notification for the control, and the parent's handlers
// do not see it.
bool CWnd::OnChildNotify(UINT, WPARAM, LPARAM, LRESULT*)
{
    return false;
}

void CWnd::MapMessage(UINT message, std::function<LRESULT(WPARAM, LPARAM)> handler)
{
    m_messageHandlers[message] = std::move(handler);
}

void CWnd::MapNotifyMsg(UINT nID, UINT nCode, std::function<void(NMHDR*, LRESULT*)> handler)
{
    m_notifyHandlers[{nID, nCode}] = std::move(handler);
}

// The default result is 0, which lets CreateEx go on; an override that returns -1 makes it destroy
// the window again.
int CWnd::OnCreate()
{
    return int(Default());
}
void CWnd::OnTimer(UINT_PTR)
{
    Default();
}
// The default destroys the window. An override that does not call it keeps the window open.
void CWnd::OnClose()
{
    Default();
}
void CWnd::OnDestroy()
{
    Default();
}
void CWnd::OnKeyDown(UINT, UINT, UINT)
{
    Default();
}
void CWnd::OnKeyUp(UINT, UINT, UINT)
{
    Default();
}
// Default() gives the original key event to the widget, so an override that leaves it out keeps an
// edit from typing the character. For a key that types something the event is handed over here and
// not in OnKeyDown.
void CWnd::OnChar(UINT, UINT, UINT)
{
    Default();
}
void CWnd::OnSysKeyDown(UINT, UINT, UINT)
{
    Default();
}
void CWnd::OnSysKeyUp(UINT, UINT, UINT)
{
    Default();
}
void CWnd::OnSysChar(UINT, UINT, UINT)
{
    Default();
}
void CWnd::OnMouseMove(UINT, QPoint)
{
    Default();
}
void CWnd::OnLButtonDown(UINT, QPoint)
{
    Default();
}
void CWnd::OnLButtonUp(UINT, QPoint)
{
    Default();
}
void CWnd::OnLButtonDblClk(UINT, QPoint)
{
    Default();
}
void CWnd::OnRButtonDown(UINT, QPoint)
{
    Default();
}
void CWnd::OnRButtonUp(UINT, QPoint)
{
    Default();
}
bool CWnd::OnMouseWheel(UINT, short, QPoint)
{
    return Default() != 0;
}
void CWnd::OnContextMenu(CWnd*, QPoint)
{
    Default();
}
// Sent after the widget has dealt with the Qt event, so Default() has nothing left to pass on. The
// same holds for the focus loss, size, move and show handlers when Qt caused them.
void CWnd::OnSetFocus(CWnd*)
{
    Default();
}
void CWnd::OnKillFocus(CWnd*)
{
    Default();
}
void CWnd::OnSize(UINT, int, int)
{
    Default();
}
void CWnd::OnMove(int, int)
{
    Default();
}
void CWnd::OnShowWindow(bool, UINT)
{
    Default();
}
void CWnd::OnSysCommand(UINT, LPARAM)
{
    Default();
}
void CWnd::OnInitMenuPopup(CMenu*, UINT, bool)
{
    Default();
}

void CWnd::OnMenuSelect(UINT nItemID, UINT nFlags)
{
    // A window's own popup (a list's right-button menu) prompts in its frame's status line.
    if (CFrameWnd* frame = GetTopLevelFrame(); frame && frame != this)
        frame->SendMessage(WM_MENUSELECT, MAKEWPARAM(nItemID, nFlags), 0);
}
void CWnd::OnIdleUpdateCmdUI(WPARAM)
{
    Default();
}

// True means the window has painted itself; the widget's own painting is then left out.
bool CWnd::OnPaintEvent(QPaintEvent*)
{
    return false;
}

namespace {
bool WndServerHasWindowManager();
} // namespace

// --- Qt events to messages ---------------------------------------------------------------------

bool CWnd::HandleHostEvent(CWndHostBase* host, QEvent* e)
{
    // The host must still have its window on entry. Input, paint and close are dealt with first,
    // and the widget's own handling happens inside that, if at all. The remaining events go to the
    // widget first and are reported as messages afterwards.
    CWnd* w = host->m_pWnd;
    switch (e->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease: return w->HandleKey(host, e);
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel: return w->HandleMouse(host, e);
    case QEvent::ContextMenu: {
        auto* ce = static_cast<QContextMenuEvent*>(e);
        const bool keyboard = ce->reason() == QContextMenuEvent::Keyboard;
        // A menu asked for by key has no place; the platform marks that with (-1, -1).
        const QPoint p = keyboard ? QPoint(-1, -1) : ce->globalPos();
        // The message names the window clicked in (or holding the focus), which may be a child of
        // this one: a child's menu event goes on to its parents, as the desktop forwards it.
        CWnd* origin = w;
        const QWidget* at = keyboard ? QApplication::focusWidget() : QApplication::widgetAt(ce->globalPos());
        if (at && host->HostWidget()->isAncestorOf(at)) {
            if (CWnd* inner = CWnd::FromWidgetOrAncestor(at)) origin = inner;
        }
        BoundEvent b;
        b.event = e;
        b.host = host;
        DispatchBound(w, b, WM_CONTEXTMENU, WPARAM(origin->GetSafeHwnd()), PointParam(p));
        // Whether Qt offers the event to the parent widget next depends on its accepted flag and
        // not on this result; a plain widget's default handling clears that flag.
        return true;
    }
    case QEvent::Paint:
        if (!w->IsTopLevel() && !host->m_inViewport) w->ApplyCtlColor();
        // A window is framed before it is first painted, though no move may follow: its place and size
        // are set again after this paint.
        if (w->IsTopLevel() && (w->m_pendingFrameTopLeft || !w->m_pendingOuterSize.isEmpty()))
            w->PostToSelf([w] { w->FitPendingOuterSize(true); });
        if (w->OnPaintEvent(static_cast<QPaintEvent*>(e))) return true;
        return host->CallBaseEvent(e);
    case QEvent::Close:
        // Qt must not close the widget by itself. WM_CLOSE decides, and its default handling
        // destroys the window.
        e->ignore();
        if (!host->m_inViewport) w->SendMessage(WM_CLOSE);
        return true;
    default: break;
    }
    // The widget's own handling first, then the message.
    const bool r = host->CallBaseEvent(e);
    // Read again, because the widget's handling may have parted it from its window.
    w = host->m_pWnd;
    if (!w || host->m_inViewport) return r;
    switch (e->type()) {
    case QEvent::FocusIn: w->WindowProc(WM_SETFOCUS, 0, 0); break;
    case QEvent::FocusOut: w->WindowProc(WM_KILLFOCUS, 0, 0); break;
    case QEvent::Resize: {
        w->FitPendingOuterSize();
        // Read only after the fit, which may have resized the widget once more.
        const QSize s = host->HostWidget()->size();
        const WPARAM kind = host->HostWidget()->isMaximized() ? SIZE_MAXIMIZED : SIZE_RESTORED;
        w->WindowProc(WM_SIZE, kind, MAKELPARAM(unsigned(s.width()), unsigned(s.height())));
        break;
    }
    case QEvent::WindowStateChange:
        // Only minimising is reported from here; the maximised and restored kinds are worked out
        // in the Resize case.
        if (host->HostWidget()->isMinimized()) w->WindowProc(WM_SIZE, SIZE_MINIMIZED, 0);
        break;
    case QEvent::Move: {
        w->FitPendingOuterSize();
        const QPoint p = host->HostWidget()->pos();
        w->WindowProc(WM_MOVE, 0, PointParam(p));
        break;
    }
    case QEvent::Leave:
        // Leaving is reported once per request: the flag is cleared before the message, so the
        // handler can ask for the next one.
        if (w->m_bTrackLeave) {
            w->m_bTrackLeave = false;
            w->WindowProc(WM_MOUSELEAVE, 0, 0);
        }
        break;
    case QEvent::Show:
        // Under a window manager a window shown before its frame is known is framed soon after,
        // often with no event to tell: its place and size are set again once the frame is there.
        if (!e->spontaneous() && w->IsTopLevel() && (w->m_pendingFrameTopLeft || !w->m_pendingOuterSize.isEmpty()) &&
            WndServerHasWindowManager()) {
            // Looks at once and then every 10 ms, at most 200 more times, about two seconds, and
            // stops as soon as nothing is pending. The function holds only a weak reference to
            // itself; a strong one would be a cycle that never gets freed. The waiting timer keeps
            // it alive in between.
            auto poll = std::make_shared<std::function<void(int)>>();
            *poll = [self = w->GetSafeHwnd(), widget = QPointer<QWidget>(host->HostWidget()),
                     weak = std::weak_ptr<std::function<void(int)>>(poll)](int left) {
                CWnd* wnd = FromHandle(self);
                if (!wnd || !widget) return;
                wnd->FitPendingOuterSize();
                if (left > 0 && (wnd->m_pendingFrameTopLeft || !wnd->m_pendingOuterSize.isEmpty()))
                    if (auto again = weak.lock())
                        QTimer::singleShot(10, widget, [again, left] { (*again)(left - 1); });
            };
            QTimer::singleShot(0, host->HostWidget(), [poll] { (*poll)(200); });
        }
        [[fallthrough]];
    case QEvent::Hide:
        // Spontaneous shows and hides come from the window system, for example when the user
        // minimises the window, and give no message.
        if (!e->spontaneous()) w->WindowProc(WM_SHOWWINDOW, e->type() == QEvent::Show ? 1 : 0, 0);
        break;
    default: break;
    }
    return r;
}

bool CWnd::HandleKey(CWndHostBase* host, QEvent* e)
{
    auto* ke = static_cast<QKeyEvent*>(e);
    // The platform repeats key-down messages only: the releases of auto-repeat are dropped.
    if (ke->type() == QEvent::KeyRelease && ke->isAutoRepeat()) return host->CallBaseEvent(e);
    KeyMessage km;
    const bool hasKey = KeyEventToMessage(*ke, km);
    const QString chars = KeyEventChars(*ke);
    if (!hasKey && chars.isEmpty()) return host->CallBaseEvent(e);
    // The key state is updated before pre-translation, so the handlers see this key as already
    // pressed or released.
    if (hasKey) RecordKeyState(*ke, km.vk);
    const HWND self = GetSafeHwnd();
    // Accepted up front: when a pre-translation or a handler uses the key up, Qt does not offer it
    // to the parent widget. A widget that ignores the key in its own handling undoes this.
    ke->accept();
    // One binding serves the key-down and the characters made of the event, so baseDone holds
    // across all of them.
    BoundEvent b;
    b.event = e;
    b.host = host;
    if (hasKey) {
        MSG msg{self, km.message, WPARAM(km.vk), km.lParam, MessageTime(), QCursor::pos()};
        // A key-down used up here produces no characters either.
        if (WalkPreTranslateTree(&msg)) return true;
        // For a cursor key, which has no characters, the key-down hands over the event. For a
        // letter it does not, because the first character will.
        b.allowBase = chars.isEmpty();
        // Read from the host again, since a pre-translation may have ended the window.
        CWnd* target = host->m_pWnd;
        if (!target) return true;
        DispatchBound(target, b, msg.message, msg.wParam, msg.lParam);
    }
    // Ctrl and Alt together is how AltGr can arrive, so characters typed that way stay ordinary
    // WM_CHAR messages.
    const bool alt = ke->modifiers().testFlag(Qt::AltModifier) && !ke->modifiers().testFlag(Qt::ControlModifier);
    // Text without a key of its own still needs an lParam, so one is made up with key code 0.
    const LPARAM lParam = hasKey ? km.lParam : MakeKeyLParam(0, false, false, ke->isAutoRepeat(), alt);
    for (qsizetype i = 0; i < chars.size(); ++i) {
        CWnd* target = host->m_pWnd;
        if (!target) break;
        MSG msg{self, alt ? WM_SYSCHAR : WM_CHAR, WPARAM(chars[i].unicode()), lParam, MessageTime(), QCursor::pos()};
        if (WalkPreTranslateTree(&msg)) continue;
        target = host->m_pWnd;
        if (!target) break;
        b.charCode = chars[i].unicode(); // a pre-translation that changed it makes Default() type the new one
        // Only the first character carries the event, whose text holds the whole string; handing
        // it over again for the second would type everything twice.
        b.allowBase = i == 0 && !alt;
        DispatchBound(target, b, msg.message, msg.wParam, msg.lParam);
    }
    return true;
}

bool CWnd::HandleMouse(CWndHostBase* host, QEvent* e)
{
    if (IsMouseTransparent()) return host->CallBaseEvent(e);
    const HWND self = GetSafeHwnd();
    MSG msg{self, 0, 0, 0, MessageTime(), QCursor::pos()};
    if (e->type() == QEvent::Wheel) {
        auto* we = static_cast<QWheelEvent*>(e);
        // One notch of a usual wheel is 120. Purely horizontal scrolling has a vertical part of 0
        // and still gives a message.
        const int delta = we->angleDelta().y();
        msg.message = WM_MOUSEWHEEL;
        msg.wParam = MAKEWPARAM(MouseFlags(we->buttons(), we->modifiers()), unsigned(qint16(delta)));
        // The wheel message carries a screen point; the button and move messages below carry one
        // relative to the widget.
        msg.lParam = PointParam(we->globalPosition().toPoint());
    } else {
        auto* me = static_cast<QMouseEvent*>(e);
        const Qt::MouseButton button = me->button();
        const int which = button == Qt::LeftButton     ? 0
                          : button == Qt::RightButton  ? 1
                          : button == Qt::MiddleButton ? 2
                                                       : -1;
        static const UINT downs[] = {WM_LBUTTONDOWN, WM_RBUTTONDOWN, WM_MBUTTONDOWN};
        static const UINT ups[] = {WM_LBUTTONUP, WM_RBUTTONUP, WM_MBUTTONUP};
        static const UINT dbls[] = {WM_LBUTTONDBLCLK, WM_RBUTTONDBLCLK, WM_MBUTTONDBLCLK};
        switch (e->type()) {
        case QEvent::MouseMove: msg.message = WM_MOUSEMOVE; break;
        case QEvent::MouseButtonPress: msg.message = which >= 0 ? downs[which] : 0; break;
        case QEvent::MouseButtonRelease: msg.message = which >= 0 ? ups[which] : 0; break;
        default: msg.message = which >= 0 ? dbls[which] : 0; break;
        }
        // Buttons beyond left, right and middle have no message here and stay with the widget.
        if (!msg.message) return host->CallBaseEvent(e);
        // The buttons held after the event: the WM_LBUTTONUP of a single click has no MK_LBUTTON.
        msg.wParam = MouseFlags(me->buttons(), me->modifiers());
        msg.lParam = PointParam(me->position().toPoint());
    }
    e->accept();
    if (WalkPreTranslateTree(&msg)) return true;
    CWnd* target = host->m_pWnd;
    if (!target) return true;
    BoundEvent b;
    b.event = e;
    b.host = host;
    DispatchBound(target, b, msg.message, msg.wParam, msg.lParam);
    // Accepted a second time, because the widget's handling may have ignored the event. Qt would
    // then pass it to the parent widget, and the parent window would get the same click as its
    // own.
    e->accept();
    return true;
}

// --- timers ---------------------------------------------------------------------------------------

UINT_PTR CWnd::SetTimer(UINT_PTR nIDEvent, UINT nElapse)
{
    // 0 is the failure result and therefore cannot be an id.
    if (nIDEvent == 0) return 0;
    if (!m_timers) m_timers = new CWndTimers(this);
    // Setting an id that is running restarts it with the new interval.
    m_timers->Kill(nIDEvent);
    // At least 10 ms, so an interval of 0 does not keep the event loop busy, and at most
    // 0x7FFFFFFF, so the conversion to int cannot overflow.
    const int qtId = m_timers->startTimer(int(qBound<UINT>(10, nElapse, 0x7FFFFFFF)));
    if (qtId == 0) return 0;
    m_timers->m_byId[nIDEvent] = qtId;
    m_timers->m_byQt[qtId] = nIDEvent;
    return nIDEvent;
}

bool CWnd::KillTimer(UINT_PTR nIDEvent)
{
    if (!m_timers || !m_timers->m_byId.count(nIDEvent)) return false;
    m_timers->Kill(nIDEvent);
    return true;
}

void CWnd::KillAllTimers()
{
    if (m_timers) m_timers->KillAll();
}

// --- window state ---------------------------------------------------------------------------------

void CWnd::SetWindowText(const QString& text)
{
    // A top-level window keeps its text as the widget's title. A child, or a window without a
    // widget yet, keeps it in m_strText, and GetWindowText chooses in the same way.
    if (m_pWidget && IsTopLevel()) {
        m_pWidget->setWindowTitle(text);
    } else {
        m_strText = text;
        if (m_pWidget) m_pWidget->update();
    }
}

QString CWnd::GetWindowText() const
{
    if (m_pWidget && IsTopLevel()) return m_pWidget->windowTitle();
    return m_strText;
}

bool CWnd::ShowWindow(int nCmdShow)
{
    if (!m_pWidget) return false;
    // Asks for the window's own state: a child that is shown inside a hidden parent counts as
    // visible here.
    const bool was = !m_pWidget->isHidden();
    const bool top = IsTopLevel();
    switch (nCmdShow) {
    case SW_HIDE:
        m_pWidget->hide();
        m_style &= ~WS_VISIBLE;
        return was;
    case SW_SHOWNOACTIVATE:
    case SW_SHOWNA:
    case SW_SHOWMINNOACTIVE:
        // Set only around the showing, so that a later normal show activates the window again.
        m_pWidget->setAttribute(Qt::WA_ShowWithoutActivating, true);
        if (nCmdShow == SW_SHOWMINNOACTIVE)
            m_pWidget->showMinimized();
        else
            m_pWidget->show();
        m_pWidget->setAttribute(Qt::WA_ShowWithoutActivating, false);
        break;
    case SW_SHOWMINIMIZED:
    case SW_MINIMIZE: m_pWidget->showMinimized(); break;
    case SW_SHOWMAXIMIZED: m_pWidget->showMaximized(); break;
    case SW_RESTORE:
    case SW_SHOWNORMAL:
        if (top)
            m_pWidget->showNormal();
        else
            m_pWidget->show();
        break;
    default: m_pWidget->show(); break;
    }
    m_style |= WS_VISIBLE;
    // The commands that show without activating, and SW_MINIMIZE, leave the stacking and the
    // active window as they are.
    if (top && nCmdShow != SW_SHOWNOACTIVATE && nCmdShow != SW_SHOWNA && nCmdShow != SW_SHOWMINNOACTIVE &&
        nCmdShow != SW_MINIMIZE) {
        RaiseWindow(m_pWidget);
        m_pWidget->activateWindow();
    }
    return was;
}

bool CWnd::IsWindowVisible() const
{
    return m_pWidget && m_pWidget->isVisible();
}

// Returns whether the window was disabled before, not whether the call worked; a window without a
// widget gives false.
bool CWnd::EnableWindow(bool enable)
{
    if (!m_pWidget) return false;
    const bool wasDisabled = !IsWindowEnabled();
    if (IsTopLevel())
        m_bInputDisabled = !enable;
    else
        m_pWidget->setEnabled(enable);
    if (enable)
        m_style &= ~WS_DISABLED;
    else
        m_style |= WS_DISABLED;
    // True exactly when the state changes: disabled before and enabled now compares true with
    // true, enabled before and disabled now false with false.
    if (wasDisabled == enable) SendMessage(WM_ENABLE, enable ? 1 : 0);
    return wasDisabled;
}

bool CWnd::IsWindowEnabled() const
{
    if (!m_pWidget) return false;
    if (IsTopLevel()) return !m_bInputDisabled;
    // Tells whether this control was itself disabled; isEnabled() would also be false for a
    // control in a disabled parent.
    return !m_pWidget->testAttribute(Qt::WA_ForceDisabled);
}

CWnd* CWnd::SetFocus()
{
    CWnd* old = GetFocus();
    if (!m_pWidget) return old;
    if (QWidget* top = m_pWidget->window(); !top->isActiveWindow() && !IsOpeningBehind(top)) top->activateWindow();
    m_pWidget->setFocus(Qt::OtherFocusReason);
    return old;
}

CWnd* CWnd::GetFocus()
{
    return FromWidgetOrAncestor(QApplication::focusWidget());
}

bool CWnd::HasFocus() const
{
    QWidget* f = QApplication::focusWidget();
    // Compares the nearest window above the focus widget. The focus in an inner part of this
    // control counts, while the focus in a child window with its own CWnd does not.
    return f && m_pWidget && FromWidgetOrAncestor(f) == this;
}

CWnd* CWnd::GetActiveWindow()
{
    return FromWidget(QApplication::activeWindow());
}

void CWnd::SetActiveWindow()
{
    if (!m_pWidget) return;
    RaiseWindow(m_pWidget);
    m_pWidget->window()->activateWindow();
}

void CWnd::SetFont(const QFont& font)
{
    if (m_pWidget) m_pWidget->setFont(font);
}

QFont CWnd::GetFont() const
{
    return m_pWidget ? m_pWidget->font() : QApplication::font();
}

namespace {
// The last frame a window manager put around one of our top-level windows, and the last by the kind
// of frame the window asks for (a window, a dialog or a tool window; with or without its title bar).
// Qt learns a window's frame only once it is mapped; a window placed before that is sized with the
// last one of its kind, or else the last one.
QMargins g_wndLastFrame;
std::map<int, QMargins> g_wndLastFrames;

int WndFrameKind(const QWidget* w)
{
    // The title bar buttons are left out of the key, so windows that differ only in those share
    // one remembered frame.
    return int(w->windowFlags() & (Qt::WindowType_Mask | Qt::WindowTitleHint | Qt::FramelessWindowHint));
}

QMargins WndOwnFrame(const QWidget* w)
{
    const QRect frame = w->frameGeometry();
    const QRect client = w->geometry();
    // A frame at (100, 100) of 208 by 128 around a client area at (104, 124) of 200 by 100 gives
    // the margins 4, 24, 4, 4. They are all 0 until Qt knows the frame.
    return {client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
            frame.bottom() - client.bottom()};
}

// The frame the X server has around a shown top-level window, which Qt may not have learnt yet:
// a window manager frames a window before mapping it, but Qt learns the frame only from a later
// configure event (if any), so a window placed or sized meanwhile would be put by its client area.
QMargins WndServerFrame(const QWidget* w)
{
#ifdef ORVIX_WND_XCB
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    const QWindow* handle = w->windowHandle();
    // Null margins tell the callers that no frame was found, so a window that cannot be asked
    // about and a failed query both end that way.
    if (!x11 || !x11->connection() || !handle || !handle->handle() || !w->isVisible()) return {};
    xcb_connection_t* c = x11->connection();
    const auto client = xcb_window_t(w->winId());
    xcb_window_t frame = client, root = XCB_WINDOW_NONE;
    // A window manager may nest the client in several windows. The climb stops at the one whose
    // parent is the root, which is the outer frame, and the limit bounds the number of round trips
    // to the server.
    for (int depth = 0; depth < 16; ++depth) {
        xcb_query_tree_reply_t* tree = xcb_query_tree_reply(c, xcb_query_tree(c, frame), nullptr);
        if (!tree) return {};
        root = tree->root;
        const xcb_window_t parent = tree->parent;
        std::free(tree);
        if (parent == root || parent == XCB_WINDOW_NONE) break;
        frame = parent;
    }
    // The client sits directly under the root, so nothing has framed it so far.
    if (frame == client) return {};
    // All from the server, the client's place taken inside the frame: a move or resize still on its
    // way (Qt's size, the frame's place on the screen) changes no margin.
    const xcb_get_geometry_cookie_t frameCookie = xcb_get_geometry(c, frame);
    const xcb_get_geometry_cookie_t clientCookie = xcb_get_geometry(c, client);
    const xcb_translate_coordinates_cookie_t atCookie = xcb_translate_coordinates(c, client, frame, 0, 0);
    // The three requests are on their way already, so waiting for the answers costs about one
    // round trip instead of three.
    xcb_get_geometry_reply_t* g = xcb_get_geometry_reply(c, frameCookie, nullptr);
    xcb_get_geometry_reply_t* own = xcb_get_geometry_reply(c, clientCookie, nullptr);
    xcb_translate_coordinates_reply_t* at = xcb_translate_coordinates_reply(c, atCookie, nullptr);
    QMargins m;
    if (g && own && at) {
        // The client's place is measured inside the frame's border, so the border is added. A
        // frame of 206 by 126 with border 1 and a client of 200 by 100 at (3, 23) gives left 4,
        // top 24, width 208, height 128, and so right 4 and bottom 4.
        const int left = at->dst_x + g->border_width, top = at->dst_y + g->border_width;
        const int width = g->width + 2 * g->border_width, height = g->height + 2 * g->border_width;
        const int right = width - left - own->width, bottom = height - top - own->height;
        // A negative margin means the two sizes do not belong together, for instance in the middle
        // of a resize, and is thrown away. The server counts device pixels and Qt logical ones,
        // hence the division.
        if (right >= 0 && bottom >= 0) m = QMargins(left, top, right, bottom) / w->devicePixelRatio();
    }
    std::free(g);
    std::free(own);
    std::free(at);
    return m;
#else
    Q_UNUSED(w);
    return {};
#endif
}

// Whether a window manager runs on the X server: it alone redirects the root window's children.
bool WndServerHasWindowManager()
{
#ifdef ORVIX_WND_XCB
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !x11->connection()) return false;
    xcb_connection_t* c = x11->connection();
    // Only the first screen of the connection is asked.
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    if (!screen) return false;
    xcb_get_window_attributes_reply_t* a =
        xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, screen->root), nullptr);
    const bool managed = a && (a->all_event_masks & XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT);
    std::free(a);
    return managed;
#else
    return false;
#endif
}

// The frame as Qt knows it, or else as the server has it.
QMargins WndLiveFrame(const QWidget* w)
{
    const QMargins own = WndOwnFrame(w);
    const QMargins live = own.isNull() ? WndServerFrame(w) : own;
    // A frame that is found is also remembered, for later windows that have to be sized before
    // they are framed.
    if (!live.isNull() && w->isVisible()) g_wndLastFrame = g_wndLastFrames[WndFrameKind(w)] = live;
    return live;
}

// Moves a shown top-level window so that its frame is at topLeft, given the frame it has.
void WndMoveFrameTo(QWidget* w, QPoint topLeft, const QMargins& frame)
{
    // QWidget::move adds the frame Qt knows; the rest of the live frame is added here.
    const QMargins known = WndOwnFrame(w);
    // If Qt knows no frame yet and the live one has left 4 and top 24, asking for (100, 100) moves
    // the widget to (104, 124), which puts the frame at (100, 100). Once Qt knows the frame, the
    // difference is 0.
    w->move(topLeft + QPoint(frame.left() - known.left(), frame.top() - known.top()));
}

// The frame a top-level window has, or else the one it will get: none on a shown window with no
// window manager to frame it.
QMargins WndFrameMargins(const QWidget* w)
{
    const QMargins live = w->isVisible() ? WndLiveFrame(w) : QMargins();
    if (!live.isNull() || (w->isVisible() && !WndServerHasWindowManager())) return live;
    // Before any window was framed both memories hold nothing and the margins are 0. The size is
    // then set too large at first, and FitPendingOuterSize corrects it.
    const auto last = g_wndLastFrames.find(WndFrameKind(w));
    return last == g_wndLastFrames.end() ? g_wndLastFrame : last->second;
}
} // namespace

void CWnd::MoveWindow(int x, int y, int nWidth, int nHeight, bool bRepaint)
{
    if (!m_pWidget) return;
    if (IsTopLevel()) {
        MoveTopLeft(QPoint(x, y));
        SetWindowSize(nWidth, nHeight);
    } else {
        m_pWidget->setGeometry(x, y, nWidth, nHeight);
    }
    if (bRepaint) m_pWidget->update();
}

// For a top-level window the size includes the frame: 400 by 300 with margins 4, 24, 4, 4 gives a
// client area of 392 by 272. A child is sized directly.
void CWnd::SetWindowSize(int nWidth, int nHeight)
{
    if (!m_pWidget) return;
    if (!IsTopLevel()) {
        m_pWidget->resize(nWidth, nHeight);
        return;
    }
    const QMargins live = m_pWidget->isVisible() ? WndLiveFrame(m_pWidget) : QMargins();
    const bool frameKnown = !live.isNull();
    const QMargins m = frameKnown ? live : WndFrameMargins(m_pWidget);
    // With a guessed frame the wanted outer size is kept, so that FitPendingOuterSize can work it
    // out again from the real one.
    m_pendingOuterSize = frameKnown ? QSize() : QSize(nWidth, nHeight);
    // Remembered so that a later correction can tell whether somebody has resized the window
    // since.
    m_pendingClientSize = QSize(qMax(0, nWidth - m.left() - m.right()), qMax(0, nHeight - m.top() - m.bottom()));
    m_pWidget->resize(m_pendingClientSize);
}

void CWnd::MoveTopLeft(QPoint topLeft)
{
    if (!m_pWidget) return;
    if (!IsTopLevel()) {
        m_pWidget->move(topLeft);
        return;
    }
    // The place with its frame, the frame as Qt knows it or else as the X server has it. A window
    // whose native window exists but is not framed yet is put there by its client area (the frame
    // then lands a title bar higher), so the place is set again once the window manager has framed it.
    const QMargins live = m_pWidget->isVisible() ? WndLiveFrame(m_pWidget) : QMargins();
    const bool frameKnown = !live.isNull();
    // A new call replaces the place still pending from an earlier one, and clears it when the
    // frame is known.
    m_pendingFrameTopLeft = frameKnown ? std::nullopt : std::optional<QPoint>(topLeft);
    if (frameKnown)
        WndMoveFrameTo(m_pWidget, topLeft, live);
    else
        m_pWidget->move(topLeft);
}

// Sets the size and place again once the real frame is known. It may be called as often as wanted:
// with nothing pending, or while the window is not visible, it returns at once.
void CWnd::FitPendingOuterSize(bool painted)
{
    if ((m_pendingOuterSize.isEmpty() && !m_pendingFrameTopLeft) || !m_pWidget || !m_pWidget->isVisible()) return;
    const QMargins m = WndLiveFrame(m_pWidget);
    if (m.isNull()) {
        // Not framed yet; painted unframed with no window manager running, it never will be.
        if (painted && !WndServerHasWindowManager()) {
            // With no window manager the size and place already given are final, and giving up
            // here ends the repeated attempts.
            m_pendingOuterSize = QSize();
            m_pendingFrameTopLeft.reset();
        }
        return;
    }
    const bool placed = !m_pWidget->isMaximized() && !m_pWidget->isMinimized();
    if (!m_pendingOuterSize.isEmpty()) {
        const QSize outer = m_pendingOuterSize;
        // Cleared before the resize, because that causes a Resize event which calls this method
        // again.
        m_pendingOuterSize = QSize();
        const QSize client(qMax(0, outer.width() - m.left() - m.right()),
                           qMax(0, outer.height() - m.top() - m.bottom()));
        // Corrected only if the window still has the size SetWindowSize gave it; a size chosen
        // since then is kept.
        if (m_pWidget->size() != client && m_pWidget->size() == m_pendingClientSize && placed)
            m_pWidget->resize(client);
    }
    if (m_pendingFrameTopLeft) {
        // Only a window put by its client area is moved: not one the window manager placed by its
        // frame, nor one moved since.
        const QPoint topLeft = *m_pendingFrameTopLeft;
        m_pendingFrameTopLeft.reset();
        // With (100, 100) asked for, the client area at (100, 100) and margins of 4 and 24, the
        // frame lies at (96, 76), so the window is moved. If the window manager had put the frame
        // at (100, 100), the client area would be at (104, 124) and nothing would happen.
        const QPoint client = m_pWidget->geometry().topLeft();
        if (placed && client - QPoint(m.left(), m.top()) != topLeft && client == topLeft)
            WndMoveFrameTo(m_pWidget, topLeft, m);
    }
}

QRect CWnd::GetClientRect() const
{
    return m_pWidget ? m_pWidget->rect() : QRect();
}

QRect CWnd::GetWindowRect() const
{
    if (!m_pWidget) return {};
    if (IsTopLevel()) {
        // Before the window manager has framed it, the frame it will get. One put by its client area
        // where its frame was asked (not moved since) has its frame put there once it is framed.
        const QMargins live = m_pWidget->isVisible() ? WndLiveFrame(m_pWidget) : QMargins();
        const QRect client = m_pWidget->geometry();
        QRect frame = client.marginsAdded(live.isNull() ? WndFrameMargins(m_pWidget) : live);
        if (m_pendingFrameTopLeft && client.topLeft() == *m_pendingFrameTopLeft) frame.moveTopLeft(client.topLeft());
        return frame;
    }
    // A child is reported in screen coordinates too, not relative to its parent.
    return QRect(m_pWidget->mapToGlobal(QPoint(0, 0)), m_pWidget->size());
}

QPoint CWnd::ClientToScreen(QPoint p) const
{
    return m_pWidget ? m_pWidget->mapToGlobal(p) : p;
}

QPoint CWnd::ScreenToClient(QPoint p) const
{
    return m_pWidget ? m_pWidget->mapFromGlobal(p) : p;
}

void CWnd::Invalidate()
{
    if (m_pWidget) m_pWidget->update();
}

void CWnd::InvalidateRect(const QRect& rect, bool)
{
    if (m_pWidget) m_pWidget->update(rect);
}

void CWnd::UpdateWindow()
{
    // Paints before it returns, while Invalidate only asks for a paint from the event loop.
    if (m_pWidget) m_pWidget->repaint();
}

void CWnd::CenterWindow(CWnd* pAlternateOwner)
{
    if (!m_pWidget) return;
    QRect area;
    CWnd* owner = pAlternateOwner ? pAlternateOwner : GetOwner();
    if (IsTopLevel()) {
        // An owner that is hidden or minimised gives no useful centre, so the screen's work area
        // is used instead.
        if (owner && owner->m_pWidget && owner->m_pWidget->isVisible() && !owner->m_pWidget->isMinimized())
            area = owner->GetWindowRect();
        else if (QScreen* s = m_pWidget->screen())
            area = s->availableGeometry();
        const QRect frame = m_pWidget->frameGeometry();
        QRect r(QPoint(0, 0), frame.size());
        r.moveCenter(area.center());
        if (QScreen* s = m_pWidget->screen()) {
            const QRect screen = s->availableGeometry();
            // Keeps the window on the screen. With a screen from 0 to 1919 a window 500 wide
            // starts at 1420 at most. For one 2000 wide the limit would be -80; the inner maximum
            // makes it 0, so the left edge with its controls stays reachable.
            r.moveLeft(qBound(screen.left(), r.left(), qMax(screen.left(), screen.right() - r.width() + 1)));
            r.moveTop(qBound(screen.top(), r.top(), qMax(screen.top(), screen.bottom() - r.height() + 1)));
        }
        m_pWidget->move(r.topLeft());
    } else if (QWidget* p = m_pWidget->parentWidget()) {
        QRect r = m_pWidget->geometry();
        r.moveCenter(p->rect().center());
        m_pWidget->move(r.topLeft());
    }
}

bool CWnd::IsIconic() const
{
    return m_pWidget && m_pWidget->isMinimized();
}

bool CWnd::IsZoomed() const
{
    return m_pWidget && m_pWidget->isMaximized();
}

// --- relations --------------------------------------------------------------------------------

CWnd* CWnd::GetParent() const
{
    // A top-level window answers with its owner. Code that means a real parent has to test
    // IsTopLevel first, as NotifyParent does.
    return FromHandle(IsTopLevel() ? m_hWndOwner : m_hWndParent);
}

CWnd* CWnd::GetOwner() const
{
    if (IsTopLevel()) return FromHandle(m_hWndOwner);
    return FromHandle(m_hWndParent);
}

void CWnd::SetOwner(CWnd* pOwner)
{
    // Changes the stored owner only; the Qt parent chosen in CreateEx stays. For a child the call
    // does nothing.
    if (IsTopLevel()) m_hWndOwner = pOwner ? pOwner->GetSafeHwnd() : 0;
}

CWnd* CWnd::GetTopLevelParent() const
{
    const CWnd* w = this;
    while (!w->IsTopLevel()) {
        CWnd* p = FromHandle(w->m_hWndParent);
        // A child whose parent can no longer be found counts as the top of what is left.
        if (!p) break;
        w = p;
    }
    return const_cast<CWnd*>(w);
}

CFrameWnd* CWnd::GetParentFrame() const
{
    // Starts at the parent, so a frame does not find itself, and it does not go on from a
    // top-level window to its owner.
    for (CWnd* w = IsTopLevel() ? nullptr : FromHandle(m_hWndParent); w;) {
        if (auto* f = dynamic_cast<CFrameWnd*>(w)) return f;
        if (w->IsTopLevel()) break;
        w = FromHandle(w->m_hWndParent);
    }
    return nullptr;
}

CFrameWnd* CWnd::GetTopLevelFrame() const
{
    return dynamic_cast<CFrameWnd*>(GetTopLevelParent());
}

// Looks at direct children only. If two share an id, the first in the list is found.
CWnd* CWnd::GetDlgItem(int nID) const
{
    for (HWND h : m_children) {
        CWnd* w = FromHandle(h);
        if (w && w->m_nID == nID) return w;
    }
    return nullptr;
}

CWnd* CWnd::GetNextDlgTabItem(CWnd* pCtl, bool bPrevious) const
{
    const QList<CWnd*> all = GetChildren();
    QList<CWnd*> stops;
    for (CWnd* c : all) {
        // The starting control is kept even if it is hidden or disabled, so that its place in the
        // order is known.
        if (c == pCtl ||
            ((c->m_style & WS_TABSTOP) && c->m_pWidget && !c->m_pWidget->isHidden() && c->IsWindowEnabled()))
            stops.append(c);
    }
    if (stops.isEmpty()) return nullptr;
    qsizetype i = pCtl ? stops.indexOf(pCtl) : -1;
    for (qsizetype n = 0; n < stops.size(); ++n) {
        if (i < 0)
            i = bPrevious ? stops.size() - 1 : 0;
        else
            i = (i + (bPrevious ? stops.size() - 1 : 1)) % stops.size();
        if (stops[i] != pCtl) return stops[i];
    }
    return nullptr;
}

void CWnd::SetDlgItemText(int nID, const QString& text)
{
    if (CWnd* w = GetDlgItem(nID)) w->SetWindowText(text);
}

QString CWnd::GetDlgItemText(int nID) const
{
    CWnd* w = GetDlgItem(nID);
    return w ? w->GetWindowText() : QString();
}

// An id that is missing, or that belongs to something other than a CButton, is ignored.
void CWnd::CheckDlgButton(int nID, int check)
{
    if (auto* b = GetDlgItemAs<CButton>(nID)) b->SetCheck(check);
}

int CWnd::IsDlgButtonChecked(int nID) const
{
    auto* b = GetDlgItemAs<CButton>(nID);
    return b ? b->GetCheck() : 0;
}

int CWnd::MessageBox(const QString& text, const QString& caption, UINT type)
{
    return PlatformMessageBox(this, text, caption, type);
}

CWnd* CWnd::GetMainWnd()
{
    return FromHandle(g_mainWnd);
}

void CWnd::SetMainWnd(CWnd* pWnd)
{
    // The main window is not owned by this; destroying it resets the handle.
    g_mainWnd = pWnd ? pWnd->GetSafeHwnd() : 0;
}

void CWnd::SetAppPreTranslate(std::function<bool(MSG*)> fn)
{
    g_appPreTranslate = std::move(fn);
}

void CWnd::SetAppCmdTarget(CCmdTarget* target)
{
    // Stored as given and not owned, so the target has to stay alive until another one or null is
    // set.
    g_appCmdTarget = target;
}

CCmdTarget* CWnd::GetAppCmdTarget()
{
    return g_appCmdTarget;
}

// --- mouse capture ---------------------------------------------------------------------------------

CWnd* CWnd::SetCapture()
{
    CWnd* old = GetCapture();
    if (!m_pWidget) return old;
    // Also true when an inner widget of this window holds the mouse; the grab then stays where it
    // is.
    if (old == this) return old;
    if (old) old->m_pWidget->releaseMouse();
    m_pWidget->grabMouse();
    // Told last, when the mouse already belongs to the new window, so a handler that calls
    // GetCapture sees the final state.
    if (old) old->SendMessage(WM_CAPTURECHANGED, 0, LPARAM(GetSafeHwnd()));
    return old;
}

CWnd* CWnd::GetCapture()
{
    return FromWidgetOrAncestor(QWidget::mouseGrabber());
}

bool CWnd::ReleaseCapture()
{
    QWidget* grabber = QWidget::mouseGrabber();
    if (!grabber) return true;
    CWnd* old = FromWidgetOrAncestor(grabber);
    // Released before the message is sent, so the handler finds the mouse free and may capture it
    // anew.
    grabber->releaseMouse();
    if (old) old->SendMessage(WM_CAPTURECHANGED, 0, 0);
    return true;
}

// --- colours and owner drawing ---------------------------------------------------------------------

UINT CWnd::CtlColorMessage() const
{
    const QWidget* w = m_pWidget;
    if (!w) return WM_CTLCOLORSTATIC;
    // The kind follows the Qt class of the widget, derived classes included. Whatever matches none
    // of the tests is coloured as a static control.
    if (w->inherits("QLineEdit") || w->inherits("QAbstractSpinBox") || w->inherits("QTextEdit") ||
        w->inherits("QPlainTextEdit") || w->inherits("QComboBox"))
        return WM_CTLCOLOREDIT;
    if (w->inherits("QAbstractItemView")) return WM_CTLCOLORLISTBOX;
    if (w->inherits("QScrollBar")) return WM_CTLCOLORSCROLLBAR;
    if (w->inherits("QPushButton") || w->inherits("QToolButton")) return WM_CTLCOLORBTN;
    if (w->isWindow()) return WM_CTLCOLORDLG;
    return WM_CTLCOLORSTATIC;
}

// Asks the parent for this control's colours and puts them into its palette. It runs before a
// child is painted, so a change of colour needs no more than a repaint.
void CWnd::ApplyCtlColor()
{
    CWnd* parent = IsTopLevel() ? nullptr : GetParent();
    if (!parent || !m_pWidget) return;
    CTLCOLOR colors;
    // The parent fills the structure during the call. A result of 0 leaves the palette as it is.
    if (!parent->SendMessage(CtlColorMessage(), WPARAM(&colors), LPARAM(GetSafeHwnd()))) return;
    // The parent's handler may have destroyed this control.
    if (!m_pWidget) return;
    QPalette pal = m_pWidget->palette();
    if (colors.textSet) {
        for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
            pal.setColor(role, QColorFromRef(colors.text));
    }
    if (colors.backSet) {
        for (QPalette::ColorRole role : {QPalette::Window, QPalette::Base, QPalette::Button})
            pal.setColor(role, QColorFromRef(colors.back));
    }
    // Setting a palette asks for another paint, and the next paint comes back here; without this
    // test the control would repaint forever.
    if (pal == m_pWidget->palette()) return;
    m_pWidget->setPalette(pal);
    // A plain widget does not fill its background by itself, so the new colour would stay unseen.
    if (colors.backSet) m_pWidget->setAutoFillBackground(true);
}

bool CWnd::OnCtlColor(CWnd*, UINT, CTLCOLOR*)
{
    return false;
}

// The painter and the structure are valid only during this call. The parent gets WM_DRAWITEM
// first, and its default OnDrawItem hands the work back to this control's DrawItem. A window
// without a parent draws directly.
void CWnd::SendDrawItem(QPainter& painter, const QRect& rect, UINT ctlType, UINT itemState, UINT itemID,
                        quintptr itemData, UINT itemAction)
{
    DRAWITEMSTRUCT dis;
    dis.CtlType = ctlType;
    dis.CtlID = UINT(m_nID);
    dis.itemID = itemID;
    dis.itemAction = itemAction;
    dis.itemState = itemState;
    dis.hwndItem = GetSafeHwnd();
    dis.hDC = &painter;
    dis.rcItem = rect;
    dis.itemData = itemData;
    if (CWnd* parent = IsTopLevel() ? nullptr : GetParent())
        parent->SendMessage(WM_DRAWITEM, WPARAM(m_nID), LPARAM(&dis));
    else
        DrawItem(&dis);
}

UINT CWnd::SendMeasureItem(UINT ctlType, UINT itemID, UINT defaultHeight, quintptr itemData)
{
    MEASUREITEMSTRUCT mis;
    mis.CtlType = ctlType;
    mis.CtlID = UINT(m_nID);
    mis.itemID = itemID;
    // The height goes in as the default and comes out as the answer; if nobody changes it, the
    // default is returned.
    mis.itemHeight = defaultHeight;
    mis.itemWidth = m_pWidget ? UINT(m_pWidget->width()) : 0;
    mis.itemData = itemData;
    if (CWnd* parent = IsTopLevel() ? nullptr : GetParent())
        parent->SendMessage(WM_MEASUREITEM, WPARAM(m_nID), LPARAM(&mis));
    else
        MeasureItem(&mis);
    return mis.itemHeight;
}

void CWnd::OnDrawItem(int, DRAWITEMSTRUCT* pDrawItem)
{
    if (CWnd* ctl = pDrawItem ? FromHandle(pDrawItem->hwndItem) : nullptr) ctl->DrawItem(pDrawItem);
}

void CWnd::OnMeasureItem(int nIDCtl, MEASUREITEMSTRUCT* pMeasureItem)
{
    // The structure holds no window handle, so the control is found by its id among this window's
    // children, whereas OnDrawItem uses the handle it is given.
    if (CWnd* ctl = pMeasureItem ? GetDlgItem(nIDCtl) : nullptr) ctl->MeasureItem(pMeasureItem);
}

void CWnd::DrawItem(DRAWITEMSTRUCT*) {}

void CWnd::MeasureItem(MEASUREITEMSTRUCT*) {}
