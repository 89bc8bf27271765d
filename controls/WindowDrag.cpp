#include "controls/WindowDrag.h"

#include <QWidget>

namespace {
constexpr int kWindowDragClickSquare = 3;
} // namespace

void CWindowDrag::Press(const QWidget& window, QPoint screen)
{
    m_active = true;
    m_offset = screen - window.frameGeometry().topLeft();
    m_clickSquare = QRect(screen - QPoint(kWindowDragClickSquare, kWindowDragClickSquare),
                          QSize(2 * kWindowDragClickSquare + 1, 2 * kWindowDragClickSquare + 1));
}

void CWindowDrag::Move(QWidget& window, QPoint screen) const
{
    if (m_active) window.move(screen - m_offset);
}

bool CWindowDrag::Release(QPoint screen)
{
    if (!m_active) return false;
    m_active = false;
    return m_clickSquare.contains(screen);
}
