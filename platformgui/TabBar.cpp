/*
 * Puts a QTabBar into a bar docked at an edge of the frame and passes the user's actions to two
 * callbacks. InsertItem, DeleteItem and SetCurSel raise m_setting while they work, and the
 * currentChanged handler stays silent as long as it is set. Until Create has made the tab bar, the
 * item methods answer -1, 0, false or an empty text.
 */
#include "platformgui/TabBar.h"

#include <QHBoxLayout>
#include <QMainWindow>
#include <QTabBar>
#include <QToolBar>

#include "platformgui/FrameWnd.h"

bool CTabBar::Create(CWnd* pParentWnd, quint32 nStyle, int nID)
{
    auto* frame = dynamic_cast<CFrameWnd*>(pParentWnd);
    if (!frame || !frame->GetMainWindow()) return false;
    // The bar's own style is kept here; CreateEx gets only plain child styles.
    m_barStyle = nStyle;
    if (!CreateEx(0, {}, WS_CHILD | WS_VISIBLE, {}, frame, nID)) return false;
    auto* layout = new QHBoxLayout(m_pWidget);
    layout->setContentsMargins(0, 0, 0, 0);
    m_tabs = new QTabBar(m_pWidget);
    m_tabs->setShape(Area() == Qt::BottomToolBarArea ? QTabBar::RoundedSouth : QTabBar::RoundedNorth);
    m_tabs->setDrawBase(false);
    m_tabs->setExpanding(false);
    m_tabs->setUsesScrollButtons(true);
    m_tabs->setFocusPolicy(Qt::StrongFocus);
    m_tabs->setContextMenuPolicy(Qt::CustomContextMenu);
    layout->addWidget(m_tabs, 1);
    QObject::connect(m_tabs, &QTabBar::currentChanged, m_pWidget, [this](int index) {
        if (!m_setting && index >= 0 && onSelChange) onSelChange(index);
    });
    QObject::connect(m_tabs, &QWidget::customContextMenuRequested, m_pWidget, [this](QPoint at) {
        // A right click beside the tabs passes -1 as the index.
        if (onRightClick) onRightClick(m_tabs->tabAt(at), m_tabs->mapToGlobal(at));
    });
    m_dock = DockInFrame(frame);
    return true;
}

int CTabBar::InsertItem(int index, const QString& text)
{
    if (!m_tabs) return -1;
    // The first tab put into an empty bar becomes current, which would otherwise reach the owner
    // as a user's choice. The former value is restored afterwards, not false, so a nested call
    // leaves the guard up.
    const bool was = std::exchange(m_setting, true);
    const int at = m_tabs->insertTab(index, text);
    m_setting = was;
    return at;
}

bool CTabBar::DeleteItem(int index)
{
    if (!m_tabs || index < 0 || index >= m_tabs->count()) return false;
    const bool was = std::exchange(m_setting, true);
    m_tabs->removeTab(index);
    m_setting = was;
    return true;
}

void CTabBar::DeleteAllItems()
{
    while (GetItemCount() > 0)
        DeleteItem(GetItemCount() - 1);
}

int CTabBar::GetItemCount() const
{
    return m_tabs ? m_tabs->count() : 0;
}

QString CTabBar::GetItemText(int index) const
{
    return m_tabs ? m_tabs->tabText(index) : QString();
}

int CTabBar::GetCurSel() const
{
    return m_tabs ? m_tabs->currentIndex() : -1;
}

int CTabBar::SetCurSel(int index)
{
    if (!m_tabs) return -1;
    const int previous = m_tabs->currentIndex();
    const bool was = std::exchange(m_setting, true);
    m_tabs->setCurrentIndex(index);
    m_setting = was;
    return previous;
}

int CTabBar::HitTest(QPoint at) const
{
    // The point comes in the bar's coordinates, while tabAt wants those of the QTabBar inside it.
    return m_tabs ? m_tabs->tabAt(m_tabs->mapFrom(m_pWidget, at)) : -1;
}

QWidget* CTabBar::GetDockWidget() const
{
    return m_dock;
}
