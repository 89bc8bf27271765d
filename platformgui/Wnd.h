#pragma once
// The window base of the window layer: a CWnd is one window of ours on a Qt widget, with the
// stable 32-bit id of the message layer (CMsgProc, platform/WindowMessages.h) and a message
// procedure. Qt input becomes key, character and mouse messages that the windows from the
// target up to its top-level window may pre-translate; controls tell their parent what
// happened with WM_COMMAND and WM_NOTIFY and the platform's codes; timers arrive as WM_TIMER.
//
// Lifetime: Create makes the widget, DestroyWindow (or the widget's deletion by its Qt
// parent) sends WM_DESTROY and then PostNcDestroy, which deletes the object when it is
// auto-deleting (frames, views and the controls that a dialog template made). Deleting a CWnd
// deletes its widget.
#include <QPoint>
#include <QRect>
#include <QString>
#include <functional>
#include <map>
#include <memory>
#include <optional>

#include "platform/ColorRef.h"
#include "platform/MessageIds.h"
#include "platform/ResTemplates.h"
#include "platformgui/CmdTarget.h"

class QWidget;
class QEvent;
class QFont;
class QPaintEvent;
class QPainter;
class CWndHostBase;
class CWndTimers;
class CFrameWnd;

// One message as the input loop sees it.
struct MSG {
    HWND hwnd = 0;
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    quint32 time = 0;
    QPoint pt; // screen position
};

// The header of a WM_NOTIFY message's lParam.
struct NMHDR {
    HWND hwndFrom = 0;
    quintptr idFrom = 0;
    UINT code = 0;
};

// An owner-draw control's drawing request (WM_DRAWITEM): the parent draws the item, by default by
// handing the request back to the control (its DrawItem).
struct DRAWITEMSTRUCT {
    UINT CtlType = 0; // ODT_*
    UINT CtlID = 0;
    UINT itemID = 0;
    UINT itemAction = 0; // ODA_*
    UINT itemState = 0;  // ODS_*
    HWND hwndItem = 0;
    QPainter* hDC = nullptr;
    QRect rcItem;
    quintptr itemData = 0;
};

// An owner-draw control's size question about an item (WM_MEASUREITEM), answered in place.
struct MEASUREITEMSTRUCT {
    UINT CtlType = 0;
    UINT CtlID = 0;
    UINT itemID = 0;
    UINT itemWidth = 0;
    UINT itemHeight = 0;
    quintptr itemData = 0;
};

// A child's colours as its parent chooses them (WM_CTLCOLOR*, wParam this, lParam the child): a
// parent that sets a colour returns non-zero.
struct CTLCOLOR {
    COLORREF text = 0;
    COLORREF back = 0;
    bool textSet = false;
    bool backSet = false;
    void SetTextColor(COLORREF c)
    {
        text = c;
        textSet = true;
    }
    void SetBkColor(COLORREF c)
    {
        back = c;
        backSet = true;
    }
};

// ShowWindow commands.
constexpr int SW_HIDE = 0;
constexpr int SW_SHOWNORMAL = 1;
constexpr int SW_SHOWMINIMIZED = 2;
constexpr int SW_SHOWMAXIMIZED = 3;
constexpr int SW_SHOWNOACTIVATE = 4;
constexpr int SW_SHOW = 5;
constexpr int SW_MINIMIZE = 6;
constexpr int SW_SHOWMINNOACTIVE = 7;
constexpr int SW_SHOWNA = 8;
constexpr int SW_RESTORE = 9;

class CWnd : public CCmdTarget, public CMsgProc {
public:
    CWnd();
    ~CWnd() override;

    // --- lookup ------------------------------------------------------------------------
    // The window of that id on this thread; null when none (or not a CWnd).
    static CWnd* FromHandle(HWND hWnd);
    // The window whose widget this is; null for a widget that stands for no window.
    static CWnd* FromWidget(const QWidget* widget);
    // The window of the widget or of its nearest ancestor that has one.
    static CWnd* FromWidgetOrAncestor(const QWidget* widget);
    QWidget* GetWidget() const { return m_pWidget; }
    bool IsCreated() const { return m_pWidget != nullptr; }

    // --- creation -----------------------------------------------------------------------
    // Makes the widget of this class for the style at rect (pixels of the parent's client
    // area; screen for a window without parent) and gives it the control id.
    bool CreateEx(quint32 exStyle, const QString& text, quint32 style, const QRect& rect, CWnd* pParent, int nID);
    bool Create(const QString& text, quint32 style, const QRect& rect, CWnd* pParent, int nID)
    {
        return CreateEx(0, text, style, rect, pParent, nID);
    }
    virtual bool DestroyWindow();
    // Auto-deleting windows delete themselves after their destruction.
    void SetAutoDelete(bool on) { m_bAutoDelete = on; }
    bool IsAutoDelete() const { return m_bAutoDelete; }
    // Makes this object the control of that id in pParent, of this class: at once when pParent
    // has the control (the old one is replaced in its place, tab order and text), otherwise
    // when pParent's template is loaded.
    bool SubclassDlgItem(int nID, CWnd* pParent);

    // --- messages -------------------------------------------------------------------------
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    bool PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    // Runs work once the event being handled is done, unless the window is gone by then: a window's
    // object goes before its widget, so one closed meanwhile runs nothing.
    void PostToSelf(std::function<void()> work);
    void SendMessageToDescendants(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    // The default handling of the message being handled (or of the one given).
    LRESULT Default();
    virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // Called for input messages of this window and its descendants before they are
    // dispatched; true takes the message away.
    virtual bool PreTranslateMessage(MSG* pMsg);
    // The pre-translation of a message: the target window and its parents up to its top-level
    // window (and pStop), then the program's main window for the other top-level windows.
    static bool WalkPreTranslateTree(MSG* pMsg);
    // Whether the window's pre-translation turns the key message into a command (its accelerators):
    // such a key reaches the window before the shortcuts of the menus and buttons (their mnemonics).
    virtual bool IsAcceleratorKey(const MSG* pMsg) const;
    // The same question along the pre-translation path of the key's window.
    static bool ClaimsKey(const MSG* pMsg);
    // A control's notification code sent to its parent as WM_COMMAND (lParam this window).
    void NotifyParent(UINT nCode);
    // A control's notification record sent to its parent as WM_NOTIFY, its
    // header naming this window, its id and the code: the parent's answer, or noParent where the
    // window is top level or has no parent (then nothing is sent).
    LRESULT SendNotifyToParent(NMHDR& hdr, UINT code, LRESULT noParent = 0);

    // --- timers -------------------------------------------------------------------------
    // Sets timer nIDEvent (an existing one starts again with the new period; periods below
    // 10 ms are 10 ms); WM_TIMER with wParam nIDEvent arrives every period. 0 on failure.
    UINT_PTR SetTimer(UINT_PTR nIDEvent, UINT nElapse);
    bool KillTimer(UINT_PTR nIDEvent);

    // --- window state -------------------------------------------------------------------
    int GetDlgCtrlID() const { return m_nID; }
    void SetDlgCtrlID(int nID) { m_nID = nID; }
    quint32 GetStyle() const { return m_style; }
    quint32 GetExStyle() const { return m_exStyle; }
    bool ModifyStyle(quint32 remove, quint32 add);
    virtual void SetWindowText(const QString& text);
    virtual QString GetWindowText() const;
    int GetWindowTextLength() const { return int(GetWindowText().size()); }
    bool ShowWindow(int nCmdShow); // true when it was visible before
    bool IsWindowVisible() const;
    bool EnableWindow(bool enable = true); // true when it was disabled before
    bool IsWindowEnabled() const;
    CWnd* SetFocus(); // the window that had the focus
    static CWnd* GetFocus();
    bool HasFocus() const;
    static CWnd* GetActiveWindow();
    void SetActiveWindow();
    void SetFont(const QFont& font);
    QFont GetFont() const;
    void MoveWindow(int x, int y, int nWidth, int nHeight, bool bRepaint = true);
    // A top-level window's top-left with its frame (a child's in its parent); the size stays.
    void MoveTopLeft(QPoint topLeft);
    // A top-level window's new window flags, keeping its place, size and visibility.
    void SetWindowFlagsInPlace(Qt::WindowFlags flags);
    void MoveWindow(const QRect& rect, bool bRepaint = true)
    {
        MoveWindow(rect.x(), rect.y(), rect.width(), rect.height(), bRepaint);
    }
    QRect GetClientRect() const;
    QRect GetWindowRect() const; // screen coordinates, the frame included
    // The size of a top-level window with its frame (a child's size).
    void SetWindowSize(int nWidth, int nHeight);
    QPoint ClientToScreen(QPoint p) const;
    QPoint ScreenToClient(QPoint p) const;
    void Invalidate();
    // Repaints only that part of the client area (bErase: the background first, as always on Qt).
    void InvalidateRect(const QRect& rect, bool bErase = true);
    void UpdateWindow();
    void CenterWindow(CWnd* pAlternateOwner = nullptr);
    bool IsIconic() const;
    bool IsZoomed() const;

    // --- mouse --------------------------------------------------------------------------
    // All mouse input goes to this window until ReleaseCapture (or another window's capture,
    // which tells this one WM_CAPTURECHANGED). Returns the window that had the capture.
    CWnd* SetCapture();
    static CWnd* GetCapture();
    static bool ReleaseCapture();
    // WM_MOUSELEAVE once when the mouse next leaves this window (TrackMouseEvent with TME_LEAVE).
    void TrackMouseLeave() { m_bTrackLeave = true; }

    // --- colours and owner drawing --------------------------------------------------------------
    // Asks the parent for this control's colours (WM_CTLCOLOREDIT, ...BTN, ...LISTBOX, ...STATIC by
    // the widget's kind) and applies those it sets; done before each paint of a child.
    void ApplyCtlColor();
    // The WM_CTLCOLOR* message this window sends.
    UINT CtlColorMessage() const;
    // An owner-draw item: WM_DRAWITEM to the parent (the control itself without one).
    void SendDrawItem(QPainter& painter, const QRect& rect, UINT ctlType, UINT itemState, UINT itemID = 0,
                      quintptr itemData = 0, UINT itemAction = ODA_DRAWENTIRE);
    // An owner-draw item's height: WM_MEASUREITEM to the parent, starting from defaultHeight.
    UINT SendMeasureItem(UINT ctlType, UINT itemID, UINT defaultHeight, quintptr itemData = 0);
    // What an owner-draw control draws and measures (the parent's default hands requests back here).
    virtual void DrawItem(DRAWITEMSTRUCT* pDrawItem);
    virtual void MeasureItem(MEASUREITEMSTRUCT* pMeasureItem);

    // --- relations ----------------------------------------------------------------------
    bool IsTopLevel() const { return m_hWndParent == 0; }
    CWnd* GetParent() const; // a child's parent; a top-level window's owner
    CWnd* GetOwner() const;  // the owner, else the parent
    void SetOwner(CWnd* pOwner);
    CWnd* GetTopLevelParent() const;
    CFrameWnd* GetParentFrame() const;
    CFrameWnd* GetTopLevelFrame() const;
    CWnd* GetDlgItem(int nID) const;
    // The child of that id as that control class; null when there is none or it is of another class.
    template <class T> T* GetDlgItemAs(int nID) const { return dynamic_cast<T*>(GetDlgItem(nID)); }
    // The child windows in creation order (the template's order, which is the tab order).
    QList<CWnd*> GetChildren() const;
    // The command-update handlers (MapUpdateCommandUI) asked for each child control with an id, as a
    // dialog's or a sheet's idle pass does (enable and disable by the window's rules).
    void UpdateDialogControls();
    // The next (or previous) child that takes the focus by Tab: visible, enabled, WS_TABSTOP.
    CWnd* GetNextDlgTabItem(CWnd* pCtl, bool bPrevious) const;
    void SetDlgItemText(int nID, const QString& text);
    QString GetDlgItemText(int nID) const;
    void CheckDlgButton(int nID, int check);
    int IsDlgButtonChecked(int nID) const;
    int MessageBox(const QString& text, const QString& caption = {}, UINT type = 0);
    // The dialog keys of this window's controls: Tab and Shift+Tab move the focus along the tab
    // stops, Enter presses the focused push button or else the default button, Escape sends
    // IDCANCEL. True when the message was such a key.
    bool IsDialogMessage(MSG* pMsg);
    // The default push button's id (the BS_DEFPUSHBUTTON child), IDOK when none.
    UINT GetDefID() const;
    // Makes that push button the default one (the old default one becomes a plain push button).
    void SetDefID(UINT nID);

    // The widget that children's widgets are placed in (the window's own, for most).
    virtual QWidget* GetClientWidget() const { return m_pWidget; }

    // --- handler tables -----------------------------------------------------------------
    // Another message's handler; it returns the message's result.
    void MapMessage(UINT message, std::function<LRESULT(WPARAM, LPARAM)> handler);
    void MapNotifyMsg(UINT nID, UINT nCode, std::function<void(NMHDR*, LRESULT*)> handler);

    // The window of the program (the class library's main window); the main window
    // pre-translates the messages of the other top-level windows too.
    static CWnd* GetMainWnd();
    static void SetMainWnd(CWnd* pWnd);
    // The program's own pre-translation, before the window walk; true takes the message.
    static void SetAppPreTranslate(std::function<bool(MSG*)> fn);
    // The program's command target, asked by frames after their view and themselves.
    static void SetAppCmdTarget(CCmdTarget* target);
    static CCmdTarget* GetAppCmdTarget();

    // The window placed for control nID before the template was loaded (taken away), or null.
    CWnd* PlacedControl(int nID);

    // Called by the widget host (internal).
    static bool HandleHostEvent(CWndHostBase* host, QEvent* e);
    static void HostDestroyed(CWndHostBase* host);

protected:
    // The widget of this window class for m_style (a plain widget by default).
    virtual QWidget* CreateWidget(QWidget* parent);
    // After the widget exists: applies m_style and the text. The base applies WS_VISIBLE,
    // WS_DISABLED, WS_TABSTOP and the text.
    virtual void OnWidgetCreated(const QString& text);
    virtual void PostNcDestroy();
    // Paints instead of the widget's own painting; false paints as the widget does.
    virtual bool OnPaintEvent(QPaintEvent* e);
    // The mouse goes to the parent, as for a static without SS_NOTIFY.
    virtual bool IsMouseTransparent() const { return false; }

    // Message dispatch: true when handled (with *pResult set).
    virtual bool OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    virtual bool OnCommand(WPARAM wParam, LPARAM lParam);
    virtual bool OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    // A notification of this control reflected back to it before the parent handles it.
    virtual bool OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);

    // The handlers of the common messages; each one's default is Default().
    virtual int OnCreate(); // -1 fails the creation
    virtual void OnTimer(UINT_PTR nIDEvent);
    virtual void OnClose();
    virtual void OnDestroy();
    virtual void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    virtual void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags);
    virtual void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    virtual void OnSysKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    virtual void OnSysKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags);
    virtual void OnSysChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    virtual void OnMouseMove(UINT nFlags, QPoint point);
    virtual void OnLButtonDown(UINT nFlags, QPoint point);
    virtual void OnLButtonUp(UINT nFlags, QPoint point);
    virtual void OnLButtonDblClk(UINT nFlags, QPoint point);
    virtual void OnRButtonDown(UINT nFlags, QPoint point);
    virtual void OnRButtonUp(UINT nFlags, QPoint point);
    virtual bool OnMouseWheel(UINT nFlags, short zDelta, QPoint point);
    virtual void OnContextMenu(CWnd* pWnd, QPoint point);
    virtual void OnSetFocus(CWnd* pOldWnd);
    virtual void OnKillFocus(CWnd* pNewWnd);
    virtual void OnSize(UINT nType, int cx, int cy);
    virtual void OnMove(int x, int y);
    virtual void OnShowWindow(bool bShow, UINT nStatus);
    virtual void OnSysCommand(UINT nID, LPARAM lParam);
    virtual void OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, bool bSysMenu);
    // A menu item of this window's menu highlighted (nFlags 0xFFFF: the menu closed); a window that is
    // not a frame hands it to its frame, whose status line shows the item's prompt.
    virtual void OnMenuSelect(UINT nItemID, UINT nFlags);
    virtual void OnIdleUpdateCmdUI(WPARAM wParam);
    // The parent's side of owner drawing; the defaults hand the request to the control.
    virtual void OnDrawItem(int nIDCtl, DRAWITEMSTRUCT* pDrawItem);
    virtual void OnMeasureItem(int nIDCtl, MEASUREITEMSTRUCT* pMeasureItem);
    // A child's colours (nCtlColor the WM_CTLCOLOR* message); true when colours were set.
    virtual bool OnCtlColor(CWnd* pChild, UINT nCtlColor, CTLCOLOR* pColors);

    // Applies a style change to the widget (visibility, enabling, focus policy and the class's own).
    virtual void ApplyStyle();
    // A top-level window's caption bits after a change: the window system's title bar on or off.
    void ApplyCaptionStyle();
    // The title bar and its buttons a top-level window of that style has (none without a caption).
    static Qt::WindowFlags TitleBarHints(quint32 style);
    // Adds a child created with this window as its parent (at the position of a replaced one).
    void AddChild(CWnd* child, qsizetype position = -1);
    friend class CCmdUI;

    QWidget* m_pWidget = nullptr;
    CWndHostBase* m_pHost = nullptr;
    quint32 m_style = 0;
    quint32 m_exStyle = 0;
    int m_nID = 0;
    bool m_bAutoDelete = false;
    HWND m_hWndParent = 0; // the parent window of a child
    HWND m_hWndOwner = 0;  // the owner of a top-level window
    QString m_strText;     // the text of a window that shows none itself
    QList<HWND> m_children;
    // Controls waiting for this window's template: id -> the window that takes it.
    std::map<int, HWND> m_pendingControls;

private:
    void DetachTree();
    void SendDestroy();
    bool HandleKey(CWndHostBase* host, QEvent* e);
    bool HandleMouse(CWndHostBase* host, QEvent* e);
    void SynthesizeKey(UINT message, WPARAM wParam, LPARAM lParam);
    void FitPendingOuterSize(bool painted = false);
    void KillAllTimers();
    bool m_bDestroying = false;
    bool m_bTrackLeave = false;
    bool m_bInputDisabled = false; // a disabled top-level window: input is refused
    // A top-level window placed before its frame was known: its outer size, corrected once
    // the window manager has framed it, and the size it was given for it (a window resized
    // since keeps its own size).
    QSize m_pendingOuterSize;
    QSize m_pendingClientSize;
    // Its top-left with the frame, set again once it is framed.
    std::optional<QPoint> m_pendingFrameTopLeft;
    CWndTimers* m_timers = nullptr;
    std::map<UINT, std::function<LRESULT(WPARAM, LPARAM)>> m_messageHandlers;
    std::map<std::pair<UINT, UINT>, std::function<void(NMHDR*, LRESULT*)>> m_notifyHandlers;
    friend class CWndTimers;
    friend class CInputGate;
};
