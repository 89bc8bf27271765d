#pragma once
// The Qt side of a CWnd: the widget class of a window is CWndHost<the Qt widget class>, which
// hands the widget's events to its window (input becomes messages, painting may be the
// window's own) and tells the window when the widget is deleted.
#include <QAbstractScrollArea>
#include <QWidget>
#include <type_traits>
#include <utility>

#include "platformgui/Wnd.h"

class CWndHostBase {
public:
    virtual ~CWndHostBase() = default;
    // The window, null once detached.
    CWnd* m_pWnd = nullptr;
    // The widget's own handling of an event (the default of a message).
    virtual bool CallBaseEvent(QEvent* e) = 0;
    virtual QWidget* HostWidget() = 0;
    // A viewport event (scroll areas) is being handled: its default is the viewport handling.
    bool m_inViewport = false;
};

template <class Base> class CWndHost : public Base, public CWndHostBase {
public:
    template <class... Args> explicit CWndHost(CWnd* wnd, Args&&... args) : Base(std::forward<Args>(args)...)
    {
        m_pWnd = wnd;
    }
    ~CWndHost() override
    {
        if (m_pWnd) CWnd::HostDestroyed(this);
    }
    bool CallBaseEvent(QEvent* e) override
    {
        if constexpr (std::is_base_of_v<QAbstractScrollArea, Base>) {
            if (m_inViewport) return Base::viewportEvent(e);
        }
        return Base::event(e);
    }
    QWidget* HostWidget() override { return this; }

protected:
    bool event(QEvent* e) override
    {
        if (!m_pWnd) return Base::event(e);
        // A scroll area's viewport handling may pass an event on to the area itself
        // (layout requests, scrolling): that one is the area's own, not the viewport's.
        const bool inViewport = std::exchange(m_inViewport, false);
        const bool r = CWnd::HandleHostEvent(this, e);
        m_inViewport = inViewport;
        return r;
    }
};

// Scroll areas receive the mouse and painting in their viewport.
template <class Base> class CScrollHost : public CWndHost<Base> {
public:
    using CWndHost<Base>::CWndHost;

protected:
    bool viewportEvent(QEvent* e) override
    {
        if (!this->m_pWnd) return Base::viewportEvent(e);
        this->m_inViewport = true;
        const bool r = CWnd::HandleHostEvent(this, e);
        this->m_inViewport = false;
        return r;
    }
};
