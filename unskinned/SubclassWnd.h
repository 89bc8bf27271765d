#pragma once
// CSubclassWnd: an object that is not a window sees, and answers, the messages of a window that
// exists already. It sits on the window hooks' one chain (controls/CtSubclassWnd.h): newest first,
// each handing on what it does not handle. Unlike its model it comes off its window when it is
// destroyed first, so no dangling hook stays behind.
#include "controls/CtSubclassWnd.h"

class CSubclassWnd : public CCtSubclassWnd {
public:
    CSubclassWnd() = default;
    ~CSubclassWnd() override = default; // the base takes the hook off while it is on

    // Hooks this object into the window; none: unhooks it. Always true.
    bool Hook(CWnd* pWnd) { return HookWindow(pWnd); }
    CWnd* HookedWindow() const { return CWnd::FromHandle(GetHwnd()); }
    // The default processing of the message being handled.
    LRESULT CallDefault() { return Default(); }
    // A caption draws itself again; the plain hook has nothing to draw.
    virtual void Refresh() {}
};
