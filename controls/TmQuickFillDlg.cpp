#include "controls/TmQuickFillDlg.h"

#include <QDateTime>

#include "app/settings/SettingsStore.h"
#include "core/global/Global.h"
#include "platform/ResourceIds.h"
#include "platform/Resources.h"
#include "platform/VirtualKeys.h"
#include "platformgui/Button.h"
#include "platformgui/DateTimeCtrl.h"
#include "platformgui/MessageBox.h"
#include "protocol/orders/OrderUpdateMsgs.h"
#include "protocol/texts/Formatting.h"

using namespace TradeDlgsIds;

CTmQuickFillDlg::CTmQuickFillDlg(const COrderUpdateItem* order, CWnd* pParent)
    : CDialog(TemplateId, pParent), m_pOrder(order)
{
    m_price.SubclassDlgItem(IdPrice, this);
}

CTmQuickFillDlg::Steps CTmQuickFillDlg::StepsFor(const COrderUpdateItem& order, const CSettingsStore& settings)
{
    Steps steps;
    steps.qty = qMax(1, settings.m_QtyInc);
    steps.price = order.m_Instrument == 'F' ? Global().GetPriceStep(order.m_Sym)
                                            : Global().GetTickSize(order.m_Sym, settings.m_PriceInc);
    return steps;
}

TimeValue CTmQuickFillDlg::ServerTime() const
{
    return m_serverTime ? m_serverTime : Global().GetServerTime();
}

bool CTmQuickFillDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    const QString symbol = m_pOrder ? m_pOrder->m_Sym : QString();
    SetWindowText(QLatin1Char('[') + symbol + LoadResString(IDS_QUICK_FILL_TITLE));
    m_price.SetAllowNegative(false);
    m_price.SetDecimals(6);
    m_price.SetStep(m_steps.price);
    SetDlgItemText(IdQty, QString::number(m_pOrder ? m_pOrder->m_LvsQty : 0));
    m_price.SetWindowText(FormatDoubleGrouped(m_pOrder ? m_pOrder->m_LmtPrice : 0, false));
    SetDlgItemText(IdContra, QString());
    if (auto* time = GetDlgItemAs<CDateTimeCtrl>(IdTime)) {
        time->SetFormat(QStringLiteral("HH:mm:ss"));
        time->SetTime(QDateTime::fromSecsSinceEpoch(ServerTime()));
    }
    CheckDlgButton(IdClearable, BST_CHECKED);
    return true;
}

bool CTmQuickFillDlg::PreTranslateMessage(MSG* pMsg)
{
    // Up and Down step the quantity and the price, as their spins do.
    if (pMsg->message == WM_KEYDOWN && (pMsg->wParam == WPARAM(VK_UP) || pMsg->wParam == WPARAM(VK_DOWN))) {
        const int direction = pMsg->wParam == WPARAM(VK_UP) ? 1 : -1;
        CWnd* qty = GetDlgItem(IdQty);
        if (m_price.GetSafeHwnd() && pMsg->hwnd == m_price.GetSafeHwnd()) {
            m_price.Step(direction);
            return true;
        }
        if (qty && pMsg->hwnd == qty->GetSafeHwnd()) {
            bool ok = false;
            const int value = GetDlgItemText(IdQty).trimmed().toInt(&ok);
            if (ok) {
                int next = qMax(0, value + direction * m_steps.qty);
                if (m_pOrder) next = qMin(next, m_pOrder->m_LvsQty);
                SetDlgItemText(IdQty, QString::number(next));
            }
            return true;
        }
    }
    return CDialog::PreTranslateMessage(pMsg);
}

void CTmQuickFillDlg::Refuse(UINT text, int focusId)
{
    PlatformMessageBox(this, LoadResString(text), LoadResString(IDS_QUICK_FILL_CAPTION), MB_OK | MB_ICONWARNING);
    GotoDlgCtrl(GetDlgItem(focusId));
}

void CTmQuickFillDlg::OnOK()
{
    bool ok = false;
    const int qty = GetDlgItemText(IdQty).trimmed().toInt(&ok);
    auto* time = GetDlgItemAs<CDateTimeCtrl>(IdTime);
    if (!ok || !time) return;
    Result r;
    r.qty = qty;
    r.price = GetDlgItemText(IdPrice).trimmed();
    r.contra = GetDlgItemText(IdContra);
    r.tradeTime = time->GetTime().toSecsSinceEpoch();
    r.clearable = IsDlgButtonChecked(IdClearable) == BST_CHECKED;
    const int leaves = m_pOrder ? m_pOrder->m_LvsQty : 0;
    if (qty <= 0) return Refuse(IDS_QUICK_QTY_POSITIVE, IdQty);
    if (qty > leaves) return Refuse(IDS_QUICK_FILL_OVER_OPEN, IdQty);
    if (ParsePriceText(r.price) <= 0) return Refuse(IDS_QUICK_INVALID_PRICE, IdPrice);
    const QString now = FormatDateTimeYmdHms(ServerTime());
    const QString trade = GetTodayYmd() + FormatTimeHms(r.tradeTime);
    const QString ordered = m_pOrder ? m_pOrder->m_OrderTime : QString();
    if (trade > now) return Refuse(IDS_QUICK_FILL_FUTURE, IdTime);
    if (ordered > trade) return Refuse(IDS_QUICK_FILL_BEFORE_ORDER, IdTime);
    m_result = r;
    EndDialog(IDOK);
}
