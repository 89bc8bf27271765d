/*
 * Tool tips run on an event filter installed on each watched widget: it turns Qt's tool-tip event
 * into a lookup among the control's tools and shows the text found through QToolTip. Create must
 * come first, as AddTool fails without the filter it makes. Windows are kept as handles, and the
 * owner is looked up again when its text is needed.
 */
#include "platformgui/ToolTip.h"

#include <QHelpEvent>
#include <QToolTip>
#include <QWidget>

class CToolTipFilter : public QObject {
public:
    explicit CToolTipFilter(CToolTipCtrl* ctrl) : m_ctrl(ctrl) {}
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        // False passes the event on to the widget, so an inactive control leaves Qt's own tool-tip
        // handling in place.
        if (e->type() != QEvent::ToolTip || !m_ctrl->m_active) return false;
        auto* widget = qobject_cast<QWidget*>(watched);
        CWnd* wnd = CWnd::FromWidget(widget);
        if (!wnd) return false;
        auto* he = static_cast<QHelpEvent*>(e);
        const QString text = m_ctrl->GetTipTextAt(wnd, he->pos());
        if (text.isEmpty()) {
            QToolTip::hideText();
            e->ignore();
        } else {
            QToolTip::showText(he->globalPos(), text, widget);
        }
        return true;
    }

private:
    CToolTipCtrl* m_ctrl;
};

CToolTipCtrl::~CToolTipCtrl()
{
    // Qt takes a deleted filter off the widgets it was installed on, so none can call back into
    // the destroyed control.
    delete m_filter;
}

bool CToolTipCtrl::Create(CWnd* pOwner)
{
    if (!pOwner || m_filter) return false;
    m_hOwner = pOwner->GetSafeHwnd();
    m_filter = new CToolTipFilter(this);
    return true;
}

void CToolTipCtrl::Watch(CWnd* pWnd)
{
    // One filter serves all tools of a window. DelTool leaves it installed, and the lookup then
    // simply finds no text.
    if (m_watched.contains(pWnd->GetSafeHwnd()) || !pWnd->GetWidget()) return;
    m_watched.append(pWnd->GetSafeHwnd());
    pWnd->GetWidget()->installEventFilter(m_filter);
}

bool CToolTipCtrl::AddTool(CWnd* pWnd, const QString& text, const QRect& rect, UINT_PTR nIDTool)
{
    if (!m_filter || !pWnd || !pWnd->GetWidget()) return false;
    DelTool(pWnd, nIDTool);
    Tool t;
    t.hwnd = pWnd->GetSafeHwnd();
    t.id = rect.isEmpty() ? UINT_PTR(t.hwnd) : nIDTool;
    t.rect = rect;
    t.text = text;
    m_tools.append(t);
    Watch(pWnd);
    return true;
}

void CToolTipCtrl::DelTool(CWnd* pWnd, UINT_PTR nIDTool)
{
    if (!pWnd) return;
    const HWND h = pWnd->GetSafeHwnd();
    m_tools.removeIf([&](const Tool& t) { return t.hwnd == h && (t.id == nIDTool || t.id == UINT_PTR(h)); });
}

void CToolTipCtrl::UpdateTipText(const QString& text, CWnd* pWnd, UINT_PTR nIDTool)
{
    if (!pWnd) return;
    for (Tool& t : m_tools) {
        if (t.hwnd == pWnd->GetSafeHwnd() && (t.id == nIDTool || t.id == UINT_PTR(t.hwnd))) t.text = text;
    }
}

QString CToolTipCtrl::GetTipTextAt(CWnd* pWnd, QPoint point)
{
    if (!pWnd) return {};
    const HWND h = pWnd->GetSafeHwnd();
    // Rectangles first, then the whole window.
    const Tool* found = nullptr;
    for (const Tool& t : m_tools) {
        if (t.hwnd != h) continue;
        if (!t.rect.isEmpty() && t.rect.contains(point)) {
            found = &t;
            break;
        }
        // The search goes on after a whole-window match, because a rectangle later in the list
        // still takes precedence.
        if (t.rect.isEmpty() && !found) found = &t;
    }
    if (!found) return {};
    if (!found->text.isEmpty()) return found->text;
    CWnd* owner = CWnd::FromHandle(m_hOwner);
    if (!owner) return {};
    NMTTDISPINFO info;
    info.hdr.hwndFrom = GetSafeHwnd();
    info.hdr.code = TTN_NEEDTEXTW;
    info.hdr.idFrom = found->id;
    info.uFlags = found->rect.isEmpty() ? TTF_IDISHWND : 0;
    // The owner fills info while SendMessage runs, so its text can be read from the local struct
    // straight afterwards.
    owner->SendMessage(WM_NOTIFY, WPARAM(found->id), LPARAM(&info));
    return info.szText;
}
