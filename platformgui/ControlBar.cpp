/*
 * Ties a bar to its frame. Commands and notifications the bar does not handle itself go up to the
 * frame, and the idle pass comes down through OnIdleUpdateCmdUI to the bar's own OnUpdateCmdUI.
 * CreateBar stores the bar style first, because Area reads it when the bar is docked.
 */
#include "platformgui/ControlBar.h"

#include <QMainWindow>
#include <QToolBar>
#include <QWidget>

#include "platformgui/FrameWnd.h"

bool CControlBar::IsVisible() const
{
    QWidget* dock = GetDockWidget();
    // isHidden, unlike isVisible, stays false for a shown bar whose frame is not on screen.
    return dock && !dock->isHidden();
}

CFrameWnd* CControlBar::GetOwnerFrame() const
{
    return GetParentFrame();
}

bool CControlBar::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (CWnd::OnCommand(wParam, lParam)) return true;
    CFrameWnd* frame = GetOwnerFrame();
    if (!frame) return false;
    frame->SendMessage(WM_COMMAND, wParam, lParam);
    return true;
}

bool CControlBar::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (CWnd::OnNotify(wParam, lParam, pResult)) return true;
    CFrameWnd* frame = GetOwnerFrame();
    if (!frame) return false;
    const LRESULT r = frame->SendMessage(WM_NOTIFY, wParam, lParam);
    if (pResult) *pResult = r;
    return true;
}

void CControlBar::OnIdleUpdateCmdUI(WPARAM wParam)
{
    if (CFrameWnd* frame = GetOwnerFrame(); frame && IsWindowVisible()) OnUpdateCmdUI(frame, wParam != 0);
}

Qt::ToolBarArea CControlBar::Area() const
{
    // Bottom wins when several sides are set, as in CBRS_ALIGN_ANY; no side means top.
    if (m_barStyle & CBRS_ALIGN_BOTTOM) return Qt::BottomToolBarArea;
    if (m_barStyle & CBRS_ALIGN_LEFT) return Qt::LeftToolBarArea;
    if (m_barStyle & CBRS_ALIGN_RIGHT) return Qt::RightToolBarArea;
    return Qt::TopToolBarArea;
}

bool CControlBar::CreateBar(CWnd* pParentWnd, quint32 dwStyle, int nID,
                            const std::function<void(QMainWindow&)>& takeBar)
{
    m_barStyle = dwStyle;
    // The CBRS_ bits fill the low 16 bits and are no window styles: CBRS_BOTTOM (0x8200) is masked
    // out, WS_CHILD stays.
    if (!CreateEx(0, {}, (dwStyle | WS_CHILD) & ~0xFFFF, {}, pParentWnd, nID)) return false;
    if (auto* frame = dynamic_cast<CFrameWnd*>(pParentWnd); frame && frame->GetMainWindow())
        takeBar(*frame->GetMainWindow());
    return true;
}

QToolBar* CControlBar::DockInFrame(CFrameWnd* frame)
{
    auto* dock = new QToolBar(frame->GetMainWindow());
    dock->setMovable(false);
    dock->setFloatable(false);
    // The toolbar becomes the parent of the bar's widget.
    dock->addWidget(m_pWidget);
    frame->GetMainWindow()->addToolBar(Area(), dock);
    dock->show();
    m_pWidget->show();
    return dock;
}
