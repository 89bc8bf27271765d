/*
 * Lets the user enter one fill by hand against a desk parent order, starting from its open
 * quantity, limit price and destination. OnInitDialog reads the price and quantity steps, the
 * destinations and the server time from members, so these must be set before the dialog opens.
 * While it is open, OnNotify turns spin clicks into steps of the two edits. OnOK gathers the
 * controls into a local fill, checks it against the parent and the server time, and stores it in
 * m_fill only when every check has passed.
 */
#include "windows/desk/DeskQuickFillDlg.h"

#include <QDateTime>

#include "controls/TradeDialogsIds.h"
#include "platform/ResourceIds.h"
#include "platform/Resources.h"
#include "platformgui/Button.h"
#include "platformgui/ComboBox.h"
#include "platformgui/DateTimeCtrl.h"
#include "platformgui/MessageBox.h"
#include "protocol/orders/OrderUpdateMsgs.h"
#include "protocol/texts/DateTexts.h"
#include "protocol/texts/Formatting.h"

using namespace DeskIds;

namespace {
// Parents of these two price types skip the limit check in OnOK.
constexpr int kDeskStopType = 7;
constexpr int kDeskStopLimitType = 8;
} // namespace

CDeskQuickFillDlg::CDeskQuickFillDlg(const COrderUpdateItem& parent, CWnd* pParent)
    : CDialog(TemplateId, pParent), m_parent(parent)
{
    m_qty.SubclassDlgItem(IdcDeskFillQty, this);
    m_price.SubclassDlgItem(IdcDeskFillPrice, this);
    m_time.SubclassDlgItem(IdcDeskFillTime, this);
    m_qtySpin.SubclassDlgItem(IdcDeskFillQtySpin, this);
    m_priceSpin.SubclassDlgItem(IdcDeskFillPriceSpin, this);
}

bool CDeskQuickFillDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetWindowText(QLatin1Char('[') + m_parent.m_Sym + LoadResString(TradeDialogsIds::IdsQuickFillTitle));
    for (CSpinButtonCtrl* spin : {&m_qtySpin, &m_priceSpin}) {
        // The spins only report clicks and their position is never read as a value. Starting at
        // 16383, the middle of 0 to 32767, leaves room to click either way.
        spin->SetRange32(0, 32767);
        spin->SetPos32(16383);
    }
    m_qty.SetStep(std::max(1, m_qtyStep));
    m_qty.SetMin(100);
    m_qty.SetMax(m_parent.m_LvsQty);
    m_qty.SetArrowKeyStep(true);
    m_price.SetStep(m_priceSteps[0]);
    m_price.SetSideStep(m_priceSteps[1]);
    m_price.SetShiftStep(m_priceSteps[2]);
    m_price.SetShiftSideStep(m_priceSteps[3]);
    m_qty.SetWindowText(QString::number(m_parent.m_LvsQty));
    m_price.SetWindowText(FormatDoubleGrouped(m_parent.m_LmtPrice, true));
    if (m_time.IsCreated()) {
        m_time.SetFormat(QStringLiteral("HH:mm:ss"));
        m_time.SetTime(QDateTime::fromSecsSinceEpoch(m_serverTime));
    }
    if (auto* dest = GetDlgItemAs<CComboBox>(IdcDeskFillDest)) {
        for (const QString& d : m_dests) dest->AddString(d);
        // A parent destination missing from the list gives -1, which leaves the box with no
        // selection.
        dest->SetCurSel(dest->FindStringExact(-1, m_parent.m_Dest));
    }
    CheckDlgButton(IdcDeskFillClearable, BST_CHECKED);
    CheckDlgButton(IdcDeskFillBillable, BST_UNCHECKED);
    return true;
}

bool CDeskQuickFillDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    const auto* hdr = reinterpret_cast<const NMHDR*>(lParam);
    if (hdr && hdr->code == UDN_DELTAPOS && (hdr->idFrom == IdcDeskFillQtySpin || hdr->idFrom == IdcDeskFillPriceSpin)) {
        const int delta = reinterpret_cast<const NMUPDOWN*>(lParam)->iDelta;
        if (hdr->idFrom == IdcDeskFillQtySpin)
            m_qty.Step(delta, m_qtyStep, m_qtyStep);
        else
            m_price.Step(delta, true, false, true);
        // Zero lets the spin move its own position too; a nonzero result would veto the move.
        if (pResult) *pResult = 0;
        return true;
    }
    return CDialog::OnNotify(wParam, lParam, pResult);
}

void CDeskQuickFillDlg::Refuse(UINT text, int focusId)
{
    WarnAndFocus(LoadResString(text), LoadResString(TradeDialogsIds::IdsQuickFillCaption), focusId);
}

// The first failed check warns, names the control to focus and returns before EndDialog, so the
// dialog stays open with the entries kept.
void CDeskQuickFillDlg::OnOK()
{
    using namespace TradeDialogsIds;
    CDeskStaging::ManualFill f;
    f.qty = CQtyEdit::ParseUserQty(GetDlgItemText(IdcDeskFillQty));
    const QString priceText = GetDlgItemText(IdcDeskFillPrice).trimmed();
    f.price = ParsePriceText(priceText);
    f.contra = GetDlgItemText(IdcDeskFillContra).trimmed().toUpper();
    f.dest = GetDlgItemText(IdcDeskFillDest).trimmed();
    f.execBroker = GetDlgItemText(IdcDeskFillExecBroker).trimmed().toUpper();
    f.clearable = IsDlgButtonChecked(IdcDeskFillClearable) == BST_CHECKED;
    f.billable = IsDlgButtonChecked(IdcDeskFillBillable) == BST_CHECKED;
    auto* time = GetDlgItemAs<CDateTimeCtrl>(IdcDeskFillTime);
    f.tradeTime = time ? FormatTimeHms(time->GetTime().toSecsSinceEpoch()) : QString();
    if (f.qty <= 0) return Refuse(IdsQuickQtyPositive, IdcDeskFillQty);
    if (f.qty > m_parent.m_LvsQty) return Refuse(IdsQuickFillOverOpen, IdcDeskFillQty);
    if (f.price <= 0) return Refuse(IdsQuickInvalidPrice, IdcDeskFillPrice);
    // Within the parent's limit, whatever the desk's price option says.
    if (m_parent.m_LmtPrice > 0 && m_parent.m_PriceType != kDeskStopType && m_parent.m_PriceType != kDeskStopLimitType) {
        // These sides must not pay above the limit, and the others must not sell below it. With a
        // limit of 10.00, a fill at 10.05 is refused for 'B' but accepted for a side not listed
        // here; a price equal to the limit passes both ways.
        const bool buying = m_parent.m_Side == 'B' || m_parent.m_Side == 'C' || m_parent.m_Side == 'M';
        if (buying ? m_parent.m_LmtPrice < f.price : m_parent.m_LmtPrice > f.price)
            return Refuse(IdsDeskFillOutOfRange, IdcDeskFillPrice);
    }
    // Date and time are joined as text and compared as text, so the order is right only while this
    // value, the formatted server time and m_OrderTime share one year-first, fixed-width layout. A
    // fill at exactly the server time or the order time is accepted.
    const QString trade = GetTodayYmd() + f.tradeTime;
    if (trade > FormatDateTimeYmdHms(m_serverTime)) return Refuse(IdsQuickFillFuture, IdcDeskFillTime);
    if (m_parent.m_OrderTime > trade) return Refuse(IdsQuickFillBeforeOrder, IdcDeskFillTime);
    m_fill = f;
    EndDialog(IDOK);
}
