/*
 * Carries plain text between windows over Qt's drag and drop, translating between Qt's actions and
 * the DROPEFFECT values. Register puts an event filter on the window's widget, and on the viewport
 * of a scroll area; the filter turns Qt's events into calls of the CDropTarget virtuals. A target
 * counts as registered as long as m_filter lives, and GetWindow gives null without it. DoDragText
 * is the source side and returns once the drag has ended.
 */
#include "platformgui/DragDrop.h"

#include <QAbstractScrollArea>
#include <QDrag>
#include <QDropEvent>
#include <QMimeData>
#include <QPointer>
#include <QWidget>

#include "platformgui/ModalLoop.h"

namespace {

Qt::DropActions DragDropActions(UINT effects)
{
    Qt::DropActions a;
    if (effects & DROPEFFECT_COPY) a |= Qt::CopyAction;
    if (effects & DROPEFFECT_MOVE) a |= Qt::MoveAction;
    return a;
}

UINT DragDropEffect(Qt::DropAction action)
{
    switch (action) {
    case Qt::CopyAction: return DROPEFFECT_COPY;
    case Qt::MoveAction: return DROPEFFECT_MOVE;
    default: return DROPEFFECT_NONE;
    }
}

// Hands the drag events of the window's widget (or its viewport) to the target.
class CDragDropFilter : public QObject {
public:
    CDragDropFilter(CDropTarget* target, QObject* parent) : QObject(parent), m_target(target) {}

    bool eventFilter(QObject* watched, QEvent* e) override
    {
        CWnd* wnd = m_target->GetWindow();
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!wnd || !widget || !wnd->GetWidget()) return false;
        switch (e->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            // QDragEnterEvent derives from QDragMoveEvent, so one cast serves both events.
            auto* de = static_cast<QDragMoveEvent*>(e);
            const QString text = CDropTarget::TextOf(de->mimeData(), m_target->GetMaxTextChars());
            // The event may come from the viewport, whose origin can differ from that of the
            // window's widget, so the point goes through screen coordinates.
            const QPoint p = wnd->GetWidget()->mapFromGlobal(widget->mapToGlobal(de->position().toPoint()));
            const UINT effect = e->type() == QEvent::DragEnter ? m_target->OnDragEnter(wnd, text, p)
                                                                : m_target->OnDragOver(wnd, text, p);
            // The target's answer is narrowed to what the source offers, and copy wins when both
            // remain: a target that answers copy and move gets a move from a source that offers
            // only that.
            const Qt::DropActions allowed = DragDropActions(effect) & de->possibleActions();
            if (allowed) {
                de->setDropAction(allowed & Qt::CopyAction ? Qt::CopyAction : Qt::MoveAction);
                de->accept();
            } else {
                de->ignore();
            }
            // The event is consumed even when refused, so the widget's own drag handling doesn't
            // run.
            return true;
        }
        case QEvent::DragLeave:
            m_target->OnDragLeave(wnd);
            return true;
        case QEvent::Drop: {
            auto* de = static_cast<QDropEvent*>(e);
            const QString text = CDropTarget::TextOf(de->mimeData(), m_target->GetMaxTextChars());
            const QPoint p = wnd->GetWidget()->mapFromGlobal(widget->mapToGlobal(de->position().toPoint()));
            const Qt::DropAction action = de->dropAction() == Qt::MoveAction ? Qt::MoveAction : Qt::CopyAction;
            if (m_target->OnDrop(wnd, text, DragDropEffect(action), p)) {
                de->setDropAction(action);
                de->accept();
            } else {
                de->ignore();
            }
            return true;
        }
        default: return false;
        }
    }

private:
    CDropTarget* m_target;
};

} // namespace

CDropTarget::~CDropTarget()
{
    // The filter holds a plain pointer to this target and must be gone before the target is.
    Revoke();
}

bool CDropTarget::Register(CWnd* pWnd)
{
    // The old window is released before the new one is checked, so a failed call leaves the target
    // without a window.
    Revoke();
    if (!pWnd || !pWnd->GetWidget()) return false;
    QWidget* widget = pWnd->GetWidget();
    m_hWnd = pWnd->GetSafeHwnd();
    // The widget owns the filter; when the widget is destroyed, the QPointer turns null.
    m_filter = new CDragDropFilter(this, widget);
    widget->setAcceptDrops(true);
    widget->installEventFilter(m_filter);
    if (auto* area = qobject_cast<QAbstractScrollArea*>(widget)) {
        area->viewport()->setAcceptDrops(true);
        area->viewport()->installEventFilter(m_filter);
    }
    return true;
}

void CDropTarget::Revoke()
{
    // This has to precede the deletion of the filter, since GetWindow finds the window only while
    // the filter exists.
    if (CWnd* wnd = GetWindow(); wnd && wnd->GetWidget()) {
        wnd->GetWidget()->setAcceptDrops(false);
        if (auto* area = qobject_cast<QAbstractScrollArea*>(wnd->GetWidget())) area->viewport()->setAcceptDrops(false);
    }
    delete m_filter.data(); // a filter's deletion removes it from the widgets
    m_hWnd = 0;
}

CWnd* CDropTarget::GetWindow() const
{
    return m_filter ? CWnd::FromHandle(m_hWnd) : nullptr;
}

UINT CDropTarget::OnDragEnter(CWnd*, const QString& text, QPoint)
{
    return text.isEmpty() ? DROPEFFECT_NONE : DROPEFFECT_COPY;
}

UINT CDropTarget::OnDragOver(CWnd* pWnd, const QString& text, QPoint point)
{
    // Overriding OnDragEnter alone therefore decides the effect for the moves too.
    return OnDragEnter(pWnd, text, point);
}

void CDropTarget::OnDragLeave(CWnd*) {}

bool CDropTarget::OnDrop(CWnd*, const QString&, UINT, QPoint)
{
    // The default refuses the drop, so a target that wants the text must override this, whatever
    // effect it showed while dragging.
    return false;
}

QString CDropTarget::TextOf(const QMimeData* data, int maxChars)
{
    if (!data || !data->hasText() || maxChars <= 0) return {};
    QString text = data->text();
    if (text.size() > maxChars) text.truncate(maxChars);
    return text;
}

UINT DoDragText(CWnd* pSource, const QString& text, UINT allowedEffects)
{
    if (!pSource || !pSource->GetWidget() || text.isEmpty()) return DROPEFFECT_NONE;
    auto* drag = new QDrag(pSource->GetWidget());
    auto* data = new QMimeData;
    data->setText(text);
    drag->setMimeData(data);
    const Qt::DropActions allowed = DragDropActions(allowedEffects);
    // The scope lives across exec, which runs an event loop of its own, and carries the call that
    // cancels the drag.
    CModalLoop::NestedScope nested([] { QDrag::cancel(); });
    const Qt::DropAction result = drag->exec(allowed, allowed & Qt::CopyAction ? Qt::CopyAction : Qt::MoveAction);
    return DragDropEffect(result);
}
