/*
 * Counts down from the order time and decides when the order may go unchanged. OnInitDialog shows
 * the first value through Tick, then starts the timer that repeats it; OnCommand ends the dialog
 * with the chosen send code. Tick works from the clock, not from a counter, so a late tick cannot
 * make the countdown drift.
 */
#include "controls/NysePlus30SecDlg.h"

#include <QWidget>

#include "core/global/Global.h"
#include "platform/KeyThemeUtils.h"
#include "platformgui/QtColour.h"
#include "protocol/orders/OrderMsgs.h"

using namespace OrderDialogsIds;

CNysePlus30SecDlg::CNysePlus30SecDlg(const COrderMsg& order, const QString& orderTime, CWnd* pParent)
    : COrderWarningDlg(TemplateId, pParent), m_order(order), m_orderTime(ParseDateTimeYmdHms(orderTime))
{
    m_countdown.SubclassDlgItem(IdcNyseCountdown, this);
}

QString CNysePlus30SecDlg::OrderText(const COrderMsg& order)
{
    return OrderHead(order) + QLatin1Char(' ') + PriceText(order) + QLatin1Char(' ') + order.m_Dest;
}

qint64 CNysePlus30SecDlg::Remaining(TimeValue orderTime, TimeValue now)
{
    // An order time of 1000 gives 18 at 1012, and 0 from 1030 on.
    return qMax<qint64>(0, orderTime + 30 - now);
}

bool CNysePlus30SecDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    InitWarning(OrderText(m_order), Icon::Warning);
    if (m_countdown.GetWidget()) {
        QFont bold = m_countdown.GetWidget()->font();
        bold.setBold(true);
        m_countdown.SetLogFont(bold);
    }
    m_countdown.SetTextColour(QColor(88, 184, 254));
    m_countdown.SetBkColour(QColorFromRef(GetDarkThemeColor(15)));
    // Called before the timer starts, so the number and the button state are right during the
    // first second too.
    Tick();
    SetTimer(CountdownTimer, 1000);
    return true;
}

void CNysePlus30SecDlg::Tick()
{
    const TimeValue now = m_clock ? m_clock() : Global().GetServerTime();
    const qint64 left = Remaining(m_orderTime, now);
    m_countdown.SetWindowText(QString::number(left));
    if (CWnd* asIs = GetDlgItem(IdcNyseSendAsIs)) asIs->EnableWindow(left == 0);
}

void CNysePlus30SecDlg::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent == CountdownTimer)
        Tick();
    else
        CDialog::OnTimer(nIDEvent);
}

bool CNysePlus30SecDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(wParam);
    if (HIWORD(wParam) == BN_CLICKED && (id == IdcNyseSendAsIs || id == IdcNyseSendAsNyse)) {
        // A click code for a disabled button is swallowed, so the order cannot go unchanged while
        // seconds are left.
        if (CWnd* button = GetDlgItem(int(id)); button && !button->IsWindowEnabled()) return true;
        EndDialog(id == IdcNyseSendAsIs ? SendAsIs : SendAsNyse);
        return true;
    }
    return CDialog::OnCommand(wParam, lParam);
}
