#pragma once
// The column header of a quote window (Top Ten, Stock Watch) as its caption: a right-button drag on
// the header moves the window; a right click released within the 6 x 6 pixels around its press asks
// for the caption menu, whose window commands ("System") and exits both windows build alike.
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <functional>

#include "controls/WindowDrag.h"
#include "platform/WindowMessages.h"

class CMenu;
class QWidget;

class CQuotesHeaderCaption : public QObject {
public:
    // Watches the header's viewport and is owned by it; onClick gets the release point (screen).
    static CQuotesHeaderCaption* Attach(QWidget* headerViewport, QWidget* window, std::function<void(QPoint)> onClick);

    // The "System" popup (Restore, Move, Size, Minimize, Maximize, Close) appended to popup.
    static void AppendSystem(CMenu& popup, CMenu& system);
    // A separator, "Exit" (this window, by exitId) and "Exit All".
    static void AppendExits(CMenu& popup, UINT exitId);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    CQuotesHeaderCaption(QWidget* window, std::function<void(QPoint)> onClick);
    QPointer<QWidget> m_window;
    std::function<void(QPoint)> m_onClick;
    CWindowDrag m_drag;
};
