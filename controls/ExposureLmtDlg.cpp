/*
 * Warns about an order that breaks an exposure limit, with the amount used, the limit and the
 * order's one-line text. The four public flags choose the wording in TextsFor, which OnInitDialog
 * calls, so they have to be set before the dialog runs.
 */
#include "controls/ExposureLmtDlg.h"

#include "platform/ResFormat.h"
#include "platform/Resources.h"
#include "protocol/orders/OrderMsgs.h"
#include "protocol/texts/Formatting.h"

using namespace OrderDialogsIds;

CExposureLmtDlg::CExposureLmtDlg(const COrderMsg& order, double exposure, double limit, CWnd* pParent)
    : COrderWarningDlg(TemplateId, pParent), m_order(order), m_exposure(exposure), m_limit(limit)
{
}

QString CExposureLmtDlg::OrderText(const COrderMsg& order)
{
    return OrderHead(order) + QLatin1Char(' ') + PriceText(order) + QLatin1Char(' ') + order.m_Acct +
           QLatin1Char(' ') + order.m_Dest;
}

CExposureLmtDlg::Texts CExposureLmtDlg::TextsFor() const
{
    // Margin wins over floating BP when both flags are set, and buying power is what remains. The
    // choice of the used label below keeps the same precedence, so header and label name the same
    // kind.
    const UINT kind = m_margin ? IdsKindMargin : m_floatingBp ? IdsKindFloatingBp : IdsKindBuyingPower;
    const QString kindText = LoadResString(kind);
    const QString owner = LoadResString(m_symbolLevel ? IdsOwnerSymbol : IdsOwnerAccount);
    Texts t;
    t.header = m_includingOrder ? ResFormat(LoadResString(IdsExposureWould), owner, kindText)
                                : ResFormat(LoadResString(IdsExposureHas), owner, kindText);
    UINT used = m_includingOrder ? IdsBpUsedWith : IdsBpUsed;
    if (m_margin)
        used = m_includingOrder ? IdsMarginUsedWith : IdsMarginUsed;
    else if (m_floatingBp)
        used = m_includingOrder ? IdsFloatingUsedWith : IdsFloatingUsed;
    // The limit label and the caption are built from kindText, while the used label has a resource
    // text for each kind, with and without the order.
    t.usedLabel = LoadResString(used);
    t.limitLabel = kindText + QLatin1Char(':');
    t.caption = kindText + LoadResString(IdsExceeded);
    return t;
}

bool CExposureLmtDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // For an instrument other than 'E' the flags have no visible effect, but the amounts and the
    // order text are still filled in.
    if (m_order.m_Instrument == 'E') {
        const Texts t = TextsFor();
        SetWindowText(t.caption);
        SetDlgItemText(IdcExposureHeader, t.header);
        SetDlgItemText(IdcExposureUsedLabel, t.usedLabel);
        SetDlgItemText(IdcExposureLimitLabel, t.limitLabel);
    }
    SetDlgItemText(IdcExposureUsed, FormatMoney(m_exposure, true, true));
    SetDlgItemText(IdcExposureLimit, FormatMoney(m_limit, true, true));
    InitWarning(OrderText(m_order), Icon::Warning);
    return true;
}
