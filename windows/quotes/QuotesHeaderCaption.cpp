#include "windows/quotes/QuotesHeaderCaption.h"

#include <QMouseEvent>
#include <QWidget>

#include "controls/PageUtil.h"
#include "platform/ResourceIds.h"
#include "platformgui/Menu.h"
#include "windows/quotes/TopTenIds.h"

using namespace TopTenIds;

CQuotesHeaderCaption::CQuotesHeaderCaption(QWidget* window, std::function<void(QPoint)> onClick)
    : m_window(window), m_onClick(std::move(onClick))
{
}

CQuotesHeaderCaption* CQuotesHeaderCaption::Attach(QWidget* headerViewport, QWidget* window,
                                                   std::function<void(QPoint)> onClick)
{
    if (!headerViewport) return nullptr;
    auto* caption = new CQuotesHeaderCaption(window, std::move(onClick));
    caption->setParent(headerViewport);
    headerViewport->installEventFilter(caption);
    return caption;
}

bool CQuotesHeaderCaption::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease)
        return QObject::eventFilter(watched, event);
    auto* me = static_cast<QMouseEvent*>(event);
    const QPoint at = me->globalPosition().toPoint();
    if (type == QEvent::MouseButtonPress && me->button() == Qt::RightButton) {
        if (m_window) m_drag.Press(*m_window, at, 6);
        return true;
    }
    if (type == QEvent::MouseMove && m_drag.Active()) {
        if (m_window) m_drag.Move(*m_window, at);
        return true;
    }
    if (type == QEvent::MouseButtonRelease && me->button() == Qt::RightButton && m_drag.Active()) {
        if (m_drag.Release(at) && m_onClick) m_onClick(at);
        return true;
    }
    return QObject::eventFilter(watched, event);
}

void CQuotesHeaderCaption::AppendSystem(CMenu& popup, CMenu& system)
{
    static constexpr struct {
        UINT id;
        UINT text;
        const char* english;
    } items[] = {{SC_RESTORE, IdsTtCapRestore, "Restore"},   {SC_MOVE, IdsTtCapMove, "Move"},
                 {SC_SIZE, IdsTtCapSize, "Size"},            {SC_MINIMIZE, IdsTtCapMinimize, "Minimize"},
                 {SC_MAXIMIZE, IdsTtCapMaximize, "Maximize"}};
    system.CreatePopupMenu();
    for (const auto& item : items)
        system.AppendMenu(MF_STRING, item.id, PageUtil::Text(item.text, item.english));
    system.AppendMenu(MF_SEPARATOR);
    system.AppendMenu(MF_STRING, SC_CLOSE, PageUtil::Text(IDS_WORD_CLOSE, "Close"));
    popup.AppendMenu(MF_POPUP, UINT_PTR(&system), PageUtil::Text(IdsTtCapSystem, "System"));
}

void CQuotesHeaderCaption::AppendExits(CMenu& popup, UINT exitId)
{
    popup.AppendMenu(MF_SEPARATOR);
    popup.AppendMenu(MF_STRING, exitId, PageUtil::Text(IdsTtCapExit, "Exit"));
    popup.AppendMenu(MF_STRING, ID_APP_EXIT, PageUtil::Text(IdsTtCapExitAll, "Exit All"));
}
