/*
 * A view is a child window that Create also registers with its frame as client and active view;
 * its paint events end in OnDraw. A form view loads a dialog template, takes font and units from
 * it and then makes the controls.
 */
#include "platformgui/View.h"

#include <QPainter>
#include <QPaintEvent>
#include <QWidget>

#include "platform/Resources.h"
#include "platformgui/DialogTemplate.h"

CView::CView()
{
    m_bAutoDelete = true;
}

bool CView::Create(CFrameWnd* pFrame, int nID)
{
    if (!pFrame || !pFrame->GetWidget()) return false;
    if (!CreateEx(0, {}, WS_CHILD | WS_VISIBLE, {}, pFrame, nID)) return false;
    pFrame->SetClient(this);
    pFrame->SetActiveView(this);
    return true;
}

void CView::OnInitialUpdate() {}

void CView::OnDraw(QPainter*) {}

bool CView::OnPaintEvent(QPaintEvent* e)
{
    QPainter painter(m_pWidget);
    painter.setClipRegion(e->region());
    OnDraw(&painter);
    return true;
}

CFormView::CFormView(UINT nIDTemplate) : m_nIDTemplate(nIDTemplate) {}

bool CFormView::Create(CFrameWnd* pFrame, int nID)
{
    CDialogTemplate t;
    // The template is loaded before any window exists, so a missing one fails without leaving an
    // empty view in the frame.
    if (!LoadResDialog(m_nIDTemplate, t)) return false;
    if (!CView::Create(pFrame, nID)) return false;
    const QFont font = DialogFont(t);
    m_pWidget->setFont(font);
    const CDialogUnits units = DialogUnits(t);
    m_formSize = units.MapSize(t.cx, t.cy);
    CreateDialogControls(this, t, units);
    return true;
}

bool CFormView::CreateInPane(CWnd* parent, int nID,
                             const std::function<void(const CDialogTemplate&, const CDialogUnits&)>& readTemplate)
{
    CDialogTemplate t;
    if (!parent || !LoadResDialog(m_nIDTemplate, t)) return false;
    // Calls CreateEx directly instead of CView::Create, so the parent need not be a frame and no
    // client or active view changes.
    if (!CreateEx(0, {}, WS_CHILD | WS_VISIBLE, {}, parent, nID)) return false;
    const QFont font = DialogFont(t);
    m_pWidget->setFont(font);
    const CDialogUnits units = DialogUnits(t);
    // The window and its font already exist here, but no controls do.
    if (readTemplate) readTemplate(t, units);
    return CreateDialogControls(this, t, units);
}

bool CFormView::PreTranslateMessage(MSG* pMsg)
{
    return IsDialogMessage(pMsg);
}
