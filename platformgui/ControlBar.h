#pragma once
// Control bars: the toolbars, status bar and dialog bars of a frame. Each one belongs to a
// frame (its parent), sends its commands to it and is brought up to date by it in the idle
// pass (WM_IDLEUPDATECMDUI).
#include <functional>

#include "platformgui/Wnd.h"

class CFrameWnd;
class QMainWindow;
class QToolBar;

constexpr quint32 CBRS_BORDER_LEFT = 0x0100;
constexpr quint32 CBRS_BORDER_TOP = 0x0200;
constexpr quint32 CBRS_BORDER_RIGHT = 0x0400;
constexpr quint32 CBRS_BORDER_BOTTOM = 0x0800;
constexpr quint32 CBRS_ALIGN_LEFT = 0x1000;
constexpr quint32 CBRS_ALIGN_TOP = 0x2000;
constexpr quint32 CBRS_ALIGN_RIGHT = 0x4000;
constexpr quint32 CBRS_ALIGN_BOTTOM = 0x8000;
constexpr quint32 CBRS_ALIGN_ANY = 0xF000;
constexpr quint32 CBRS_TOOLTIPS = 0x0010;
constexpr quint32 CBRS_FLYBY = 0x0020;
constexpr quint32 CBRS_LEFT = CBRS_ALIGN_LEFT | CBRS_BORDER_RIGHT;
constexpr quint32 CBRS_TOP = CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM;
constexpr quint32 CBRS_RIGHT = CBRS_ALIGN_RIGHT | CBRS_BORDER_LEFT;
constexpr quint32 CBRS_BOTTOM = CBRS_ALIGN_BOTTOM | CBRS_BORDER_TOP;

class CControlBar : public CWnd {
public:
    CControlBar() = default;

    CFrameWnd* GetOwnerFrame() const;
    quint32 GetBarStyle() const { return m_barStyle; }
    // Brings the bar's items up to date through the target's update handlers.
    virtual void OnUpdateCmdUI(CFrameWnd* pTarget, bool bDisableIfNoHndler) = 0;
    // The widget that the frame docks, shows and hides for the bar (the bar's own for most).
    virtual QWidget* GetDockWidget() const { return m_pWidget; }
    // Shown in its frame (the frame's ShowControlBar).
    bool IsVisible() const;

protected:
    // Commands of the bar's own controls go to the frame.
    bool OnCommand(WPARAM wParam, LPARAM lParam) override;
    bool OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    void OnIdleUpdateCmdUI(WPARAM wParam) override;
    Qt::ToolBarArea Area() const;
    // Puts the bar's widget in a fixed toolbar of the frame, on the bar's side; the toolbar.
    QToolBar* DockInFrame(CFrameWnd* frame);
    // Makes the bar a child of the parent, its bar style kept; a parent frame's main window then
    // takes it (takeBar). False when the bar could not be made.
    bool CreateBar(CWnd* pParentWnd, quint32 dwStyle, int nID, const std::function<void(QMainWindow&)>& takeBar);

    quint32 m_barStyle = 0;
};
