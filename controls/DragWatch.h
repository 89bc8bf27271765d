#pragma once
// An event filter that sees a drag start on a widget: a left press and a move beyond the drag distance.
#include <QObject>
#include <QPoint>
#include <functional>

class CLeftDragWatch : public QObject {
public:
    // start runs once a press (the filter takes the move when it returns true).
    explicit CLeftDragWatch(std::function<bool()> start) : m_startDrag(std::move(start)) {}

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    std::function<bool()> m_startDrag;
    QPoint m_start;
    bool m_pressed = false;
};
