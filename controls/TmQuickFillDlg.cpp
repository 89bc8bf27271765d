/*
 * Copies the order's fields at construction, fills the controls from them in OnInitDialog, and in
 * OnOK reads the controls back, checks them and only then stores the result and closes. The opener
 * puts the steps, and a server time if it has one, into the public members before the dialog
 * opens. The number fields do the stepping themselves; the two spins only pass their direction on
 * to them through OnNotify.
 */
#include "controls/TmQuickFillDlg.h"

#include <QDateTime>
#include <algorithm>
#include <limits>

#include "app/settings/SettingsStore.h"
#include "core/global/Global.h"
#include "core/global/OrderEntryOps.h"
#include "core/global/SharedObjects.h"
#include "platform/ResourceIds.h"
#include "platform/UserNumber.h"
#include "platform/Resources.h"
#include "platform/VirtualKeys.h"
#include "platformgui/Button.h"
#include "platformgui/DateTimeCtrl.h"
#include "platformgui/MessageBox.h"
#include "protocol/orders/OrderUpdateMsgs.h"
#include "protocol/texts/Formatting.h"

using namespace TradeDialogsIds;

CTmQuickFillDlg::CTmQuickFillDlg(const COrderUpdateItem* order, CWnd* pParent) : CDialog(TemplateId, pParent)
{
    // A null order gives an empty symbol and leaves of 0, so OnOK then refuses positive quantities
    // too.
    if (order) {
        m_symbol = order->m_Sym;
        m_orderTime = order->m_OrderTime;
        m_leaves = order->m_LvsQty;
        m_limitPrice = order->m_LmtPrice;
    }
    m_qty.SubclassDlgItem(IdQty, this);
    m_price.SubclassDlgItem(IdPrice, this);
    m_time.SubclassDlgItem(IdTime, this);
    m_qtySpin.SubclassDlgItem(IdQtySpin, this);
    m_priceSpin.SubclassDlgItem(IdPriceSpin, this);
}

CTmQuickFillDlg::Steps CTmQuickFillDlg::StepsFor(const COrderUpdateItem& order, const CSettingsStore& settings)
{
    Steps steps;
    // The symbol's lot when it has one, else QtyInc.
    const int lot = OrderEntryOps().GetSymbolBoardLot(order.m_Sym);
    steps.qty = lot > 0 ? lot : qMax(1, settings.m_QtyInc);
    // A symbol with a lot of 100 steps by 100 and has 100 as its minimum; without a lot and with a
    // QtyInc of 50 the step is 50, but the minimum 1.
    steps.minQty = lot > 0 ? lot : 1;
    if (order.m_Instrument == 'F') {
        steps.price = Global().GetPriceStep(order.m_Sym);
        // For a future only the plain step comes from the contract; the other three are the
        // settings' values as they are, not passed through GetTickSize.
        steps.priceSide = settings.m_PriceIncLR;
        steps.priceShift = settings.m_PriceIncShift;
        steps.priceShiftSide = settings.m_PriceIncLRShift;
    } else {
        steps.price = Global().GetTickSize(order.m_Sym, settings.m_PriceInc);
        steps.priceSide = Global().GetTickSize(order.m_Sym, settings.m_PriceIncLR);
        steps.priceShift = Global().GetTickSize(order.m_Sym, settings.m_PriceIncShift);
        steps.priceShiftSide = Global().GetTickSize(order.m_Sym, settings.m_PriceIncLRShift);
    }
    return steps;
}

TimeValue CTmQuickFillDlg::ServerTime() const
{
    return m_serverTime ? m_serverTime : Global().GetServerTime();
}

bool CTmQuickFillDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // The loaded text has to bring the closing bracket, as only the opening one is added here.
    SetWindowText(QLatin1Char('[') + m_symbol + LoadResString(IdsQuickFillTitle));
    // Mid-range, so that the spins step either way many times.
    for (CSpinButtonCtrl* spin : {&m_qtySpin, &m_priceSpin}) {
        spin->SetRange32(0, 32767);
        spin->SetPos32(16383);
    }
    const int leaves = m_leaves;
    m_qty.SetStep(m_steps.qty);
    m_qty.SetMin(m_steps.minQty);
    m_qty.SetMax(leaves);
    // Up and Down step the quantity as its spin does.
    m_qty.SetArrowKeyStep(true);
    m_price.SetStep(m_steps.price);
    m_price.SetSideStep(m_steps.priceSide);
    m_price.SetShiftStep(m_steps.priceShift);
    m_price.SetShiftSideStep(m_steps.priceShiftSide);
    m_price.SetOptionFlag(true);
    m_qty.SetWindowText(QString::number(leaves));
    m_price.SetWindowText(FormatDoubleGrouped(m_limitPrice, false));
    SetDlgItemText(IdContra, QString());
    if (m_time.IsCreated()) {
        m_time.SetFormat(QStringLiteral("HH:mm:ss"));
        m_time.SetTime(QDateTime::fromSecsSinceEpoch(ServerTime()));
    }
    CheckDlgButton(IdClearable, BST_CHECKED);
    return true;
}

bool CTmQuickFillDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    const auto* hdr = reinterpret_cast<const NMHDR*>(lParam);
    if (hdr && hdr->code == UDN_DELTAPOS && (hdr->idFrom == IdQtySpin || hdr->idFrom == IdPriceSpin)) {
        const int delta = reinterpret_cast<const NMUPDOWN*>(lParam)->iDelta;
        if (hdr->idFrom == IdQtySpin)
            m_qty.Step(delta, 100, 100);
        else
            m_price.Step(delta, true, false, true);
        if (pResult) *pResult = 0;
        return true;
    }
    return CDialog::OnNotify(wParam, lParam, pResult);
}

// Returns nothing so that OnOK can leave with it in one statement; the dialog stays open because
// EndDialog is not reached.
void CTmQuickFillDlg::Refuse(UINT text, int focusId)
{
    WarnAndFocus(LoadResString(text), LoadResString(IdsQuickFillCaption), focusId);
}

void CTmQuickFillDlg::OnOK()
{
    qint64 qty = 0;
    auto* time = GetDlgItemAs<CDateTimeCtrl>(IdTime);
    // An unreadable quantity ends here without a message, with the dialog still open.
    if (!UserNumber::ReadWhole(GetDlgItemText(IdQty), qty) || !time) return;
    Result r;
    // Clamped so that a huge entry cannot wrap: 5000000000 becomes 2147483647. The checks below
    // use the 64-bit value.
    r.qty = int(std::clamp<qint64>(qty, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    r.price = GetDlgItemText(IdPrice).trimmed();
    r.contra = GetDlgItemText(IdContra);
    r.tradeTime = time->GetTime().toSecsSinceEpoch();
    r.clearable = IsDlgButtonChecked(IdClearable) == BST_CHECKED;
    const int leaves = m_leaves;
    if (qty <= 0) return Refuse(IdsQuickQtyPositive, IdQty);
    if (qty > leaves) return Refuse(IdsQuickFillOverOpen, IdQty);
    if (ParsePriceText(r.price) <= 0) return Refuse(IdsQuickInvalidPrice, IdPrice);
    const QString now = FormatDateTimeYmdHms(ServerTime());
    // The date is today's, whatever date the time control holds. The checks below compare texts,
    // which gives the order in time only while all three run from year to second in one layout;
    // equal times pass.
    const QString trade = GetTodayYmd() + FormatTimeHms(r.tradeTime);
    const QString& ordered = m_orderTime;
    if (trade > now) return Refuse(IdsQuickFillFuture, IdTime);
    if (ordered > trade) return Refuse(IdsQuickFillBeforeOrder, IdTime);
    // Set last, so that a refused entry does not show up in GetResult().
    m_result = r;
    EndDialog(IDOK);
}
