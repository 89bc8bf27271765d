#pragma once
// The right-button drag of a small window: a right press on the surface and a move drag the frame
// by the point pressed; a release within 3 pixels of the press (right and bottom edges excluded)
// opens the window's popup at the release point instead.
#include <QObject>
#include <QPoint>
#include <QRect>
#include <functional>

class CWnd;
class QWidget;

class CRightDrag : public QObject {
public:
    // The popup at a screen point.
    using Popup = std::function<void(QPoint)>;
    CRightDrag(CWnd& frame, QWidget& surface, Popup popup);

    // The click rectangle around a press point: (x - 3, y - 3) to (x + 3, y + 3), right and bottom excluded.
    static QRect ClickRect(QPoint press) { return QRect(press - QPoint(3, 3), press + QPoint(2, 2)); }

    void Press(QPoint screen);
    void Move(QPoint screen);
    void Release(QPoint screen);
    bool Dragging() const { return m_dragging; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    CWnd& m_frame;
    Popup m_popup;
    bool m_dragging = false;
    QRect m_clickRect;
    QRect m_frameRect;
    QPoint m_grip;
};
