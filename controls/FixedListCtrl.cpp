/*
 * Keeps a list's columns at their width by refusing the header's resize notices, and watches the
 * scroll bars so that the parent can fit the columns when the room changes. OnWidgetCreated
 * installs the watcher, since the bars exist only from then on.
 */
#include "controls/FixedListCtrl.h"

#include <QAbstractScrollArea>
#include <QEvent>
#include <QScrollBar>

#include "platformgui/HeaderCtrl.h"

namespace {
// Tells the list when one of its scroll bars is shown or hidden.
class CFixedListBarWatch : public QObject {
public:
    CFixedListBarWatch(QObject* parent, HWND list) : QObject(parent), m_list(list) {}

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        // Spontaneous events come from the window system, not from the list's own layout, so they
        // ask for no new fit.
        if ((e->type() == QEvent::Show || e->type() == QEvent::Hide) && !e->spontaneous()) {
            if (auto* l = dynamic_cast<CFixedListCtrl*>(CWnd::FromHandle(m_list)); l && l->GetItemCount() > 0) {
                // Posted rather than sent, so the parent fits the columns after this event has
                // been dealt with.
                if (CWnd* parent = l->GetParent()) parent->PostMessage(WM_COLUMNFIT);
            }
        }
        return QObject::eventFilter(o, e);
    }

private:
    HWND m_list;
};
} // namespace

void CFixedListCtrl::OnWidgetCreated(const QString& text)
{
    CListCtrl::OnWidgetCreated(text);
    auto* area = qobject_cast<QAbstractScrollArea*>(m_pWidget);
    if (!area) return;
    // The area owns the watcher and deletes it.
    auto* watch = new CFixedListBarWatch(area, GetSafeHwnd());
    // The area shows and hides the containers of its bars.
    for (QScrollBar* bar : {area->verticalScrollBar(), area->horizontalScrollBar()})
        (bar->parentWidget() && bar->parentWidget() != area ? bar->parentWidget() : bar)->installEventFilter(watch);
}

bool CFixedListCtrl::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    const auto* nm = reinterpret_cast<const NMHDR*>(lParam);
    if (m_fixedColumns && nm && (nm->code == HDN_BEGINTRACK || nm->code == HDN_DIVIDERDBLCLICK)) {
        // A result of 1 tells the header not to begin the drag.
        if (pResult) *pResult = 1;
        return true;
    }
    return CListCtrl::OnNotify(wParam, lParam, pResult);
}
