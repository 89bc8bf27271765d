/*
 * Fills a two-column list from the subclass's Rows and fits it to the window at the start and on
 * each resize. OK and Cancel both destroy the window, and PostNcDestroy then clears the opener's
 * slot and frees the object.
 */
#include "controls/LegendDlg.h"

#include <QFrame>
#include <QStyle>
#include <QWidget>

#include "platform/Resources.h"
#include "platformgui/ListCtrl.h"

CLegendDlg::CLegendDlg(UINT templateId, int listId, CWnd* owner, Columns columns)
    : CDialog(templateId, nullptr), m_pOwner(owner), m_listId(listId), m_columns(columns)
{
}

bool CLegendDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    CenterWindow(m_pOwner);
    if (m_pOwner && m_pOwner->GetWidget()) GetWidget()->setWindowIcon(m_pOwner->GetWidget()->windowIcon());
    auto* list = GetDlgItemAs<CListCtrl>(m_listId);
    if (!list) return true;
    list->SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    list->InsertColumn(0, LoadResString(m_columns.keyHeading), LVCFMT_CENTER);
    list->InsertColumn(1, LoadResString(m_columns.textHeading), LVCFMT_LEFT);
    int row = 0;
    for (const auto& [key, text] : Rows()) {
        list->InsertItem(row, key);
        list->SetItemText(row++, 1, text);
    }
    LayOut();
    return true;
}

void CLegendDlg::LayOut()
{
    auto* list = GetDlgItemAs<CListCtrl>(m_listId);
    // A size message may come before the list or the window exists.
    if (!list || !GetWidget()) return;
    const QSize client = GetWidget()->size();
    list->MoveWindow(0, 0, client.width(), client.height());
    // The list's own client width: inside its border, less a vertical scroll bar.
    int w = client.width() - GetWidget()->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    if (const auto* frame = qobject_cast<const QFrame*>(list->GetWidget())) w -= 2 * frame->frameWidth();
    // With keyShare 4, a client width of 300, a scroll bar of 17 and a frame of 1, w is 281: the
    // key column gets 70 and the text column the other 211, so rounding loses no pixel.
    list->SetColumnWidth(0, w / m_columns.keyShare);
    list->SetColumnWidth(1, w - w / m_columns.keyShare);
}

void CLegendDlg::OnSize(UINT nType, int cx, int cy)
{
    CDialog::OnSize(nType, cx, cy);
    LayOut();
}

void CLegendDlg::OnOK()
{
    DestroyWindow();
}

void CLegendDlg::OnCancel()
{
    DestroyWindow();
}

void CLegendDlg::PostNcDestroy()
{
    // The slot is cleared first, since m_forget is a member and goes with the object; nothing may
    // touch the dialog after the delete.
    if (m_forget) m_forget();
    delete this;
}
