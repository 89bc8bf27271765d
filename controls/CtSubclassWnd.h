#pragma once
// CCtSubclassWnd: a hook that an object puts on a window of somebody else to see its messages
// first, without deriving from the window's class. Any number of hooks may sit on one window;
// the newest sees each message first and hands it on (WindowProc of the base) to the one put
// on before it, the oldest to the window itself. A hook that does not hand a message on takes
// it away from the window. Hooks come off in any order; the window's destruction takes them
// all off (their window becomes null).
//
// On Qt the hooks are one event filter per window (CCtSubclassWndMap keeps the newest hook of
// each window): the window's input and placement events reach the hooks as the messages the
// window would get (mouse buttons, mouse moves, keys, focus, show, move and size as
// WM_WINDOWPOSCHANGED), and the window's title, activation, palette and font changes as
// notifications that the window handles whatever the hooks answer.
#include <QHash>
#include <QObject>

#include "platformgui/Wnd.h"

class CCtSubclassWnd;

// The filter on one hooked window that turns its events into messages for the hook chain.
class CCtSubclassFilter : public QObject {
public:
    explicit CCtSubclassFilter(HWND hWnd) : m_hWnd(hWnd) {}
    bool eventFilter(QObject* watched, QEvent* e) override;
    HWND GetHwnd() const { return m_hWnd; }

private:
    HWND m_hWnd;
};

class CCtSubclassWnd {
public:
    // Messages of the hooks beyond the window layer's own.
    static constexpr UINT WmWindowPosChanging = 0x0046;
    static constexpr UINT WmWindowPosChanged = 0x0047;
    static constexpr UINT WmNcDestroy = 0x0082;
    // Notifications a hook sees and the window handles anyway: its title changed (WM_SETTEXT), it was
    // activated or deactivated (wParam the new state), the palette or the fonts changed.
    static constexpr UINT WmSetText = 0x000C;
    static constexpr UINT WmNcActivate = 0x0086;
    static constexpr UINT WmSysColorChange = 0x0015;
    static constexpr UINT WmSettingChange = 0x001A;

    CCtSubclassWnd() = default;
    virtual ~CCtSubclassWnd(); // comes off its window when still on one
    CCtSubclassWnd(const CCtSubclassWnd&) = delete;
    CCtSubclassWnd& operator=(const CCtSubclassWnd&) = delete;

    // Puts the hook on that window; 0 takes it off the window it sits on. Always true.
    bool HookWindow(HWND hWnd);
    bool HookWindow(CWnd* pWnd) { return HookWindow(pWnd ? pWnd->GetSafeHwnd() : HWND(0)); }
    bool IsHooked() const { return m_hWnd != 0; }
    HWND GetHwnd() const { return m_hWnd; }

    // Hands the message on to the hook put on before this one, else to the window.
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // Hands on the message being processed.
    LRESULT Default();

private:
    friend class CCtSubclassWndMap;
    friend class CCtSubclassFilter;
    HWND m_hWnd = 0;
    CCtSubclassFilter* m_pOldWndProc = nullptr; // the window's own handling, shared by its hooks
    CCtSubclassWnd* m_pNext = nullptr;          // the hook put on the same window before this one
};

// The one table of hooked windows: window -> its newest hook.
class CCtSubclassWndMap {
public:
    static CCtSubclassWndMap& GetHookMap();

    CCtSubclassWnd* Lookup(HWND hWnd) const { return m_hooks.value(hWnd, nullptr); }
    void Add(HWND hWnd, CCtSubclassWnd* hook) { m_hooks.insert(hWnd, hook); }
    void Remove(HWND hWnd) { m_hooks.remove(hWnd); }
    // Runs a message of a hooked window through its hooks, newest first. *passedOn tells
    // whether it reached the window's own handling. Without hooks the window gets it.
    LRESULT Dispatch(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam, bool* passedOn = nullptr);
    // The window is going: every hook comes off, newest first.
    void UnhookAll(HWND hWnd);

private:
    CCtSubclassWndMap() = default;
    QHash<HWND, CCtSubclassWnd*> m_hooks;
};
