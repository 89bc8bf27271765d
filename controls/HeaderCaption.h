#pragma once
// A list's column header as its window's caption: a right-button drag on the header moves the
// window; a right click released within the 6 x 6 pixels around its press asks for the caption
// menu.
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <functional>

#include "controls/WindowDrag.h"

class QWidget;

class CHeaderCaption : public QObject {
public:
    // Watches the header's viewport and is owned by it; onClick gets the release point (screen). Without
    // movesWindow the drag only decides whether the release is a click.
    static CHeaderCaption* Attach(QWidget* headerViewport, QWidget* window, std::function<void(QPoint)> onClick,
                                  bool movesWindow = true);

protected:
    CHeaderCaption(QWidget* window, std::function<void(QPoint)> onClick);
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> m_window;
    std::function<void(QPoint)> m_onClick;
    CWindowDrag m_drag;
    bool m_movesWindow = true;
};
