/*
 * Shows a small cancel window over its owner while the caller works; the caller must keep calling
 * Pump, which handles waiting events and reports whether Cancel was pressed.
 */
#include "controls/CancelDialog.h"

#include <QCoreApplication>
#include <QWidget>

#include "platformgui/ModalLoop.h"

using namespace TradeDialogsIds;

CCancelDialog::CCancelDialog(CWnd* owner) : CDialog(TemplateId, owner), m_pOwner(owner) {}

bool CCancelDialog::Create(const QString& title, const QString& text)
{
    m_title = title;
    m_text = text;
    if (!CDialog::Create(TemplateId, m_pOwner)) return false;
    ShowWindow(SW_SHOW);
    return true;
}

bool CCancelDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (!m_title.isEmpty()) SetWindowText(m_title);
    if (!m_text.isEmpty()) SetDlgItemText(IdcCancelText, m_text);
    QWidget* w = GetWidget();
    QWidget* over = m_pOwner && m_pOwner->GetWidget() ? m_pOwner->GetWidget()->window() : nullptr;
    // Centres on the owner's top-level window: centre (500, 400) and size 200 by 100 give the
    // corner (400, 350).
    if (w && over) w->move(over->geometry().center() - QPoint(w->width() / 2, w->height() / 2));
    return true;
}

void CCancelDialog::OnCancel()
{
    // Only the flag is set; the window stays up and the caller decides when to stop.
    m_bStop = true;
}

bool CCancelDialog::Pump()
{
    CModalLoop::NestedScope nested;
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    return m_bStop;
}
