/*
 * Lets the user edit a working order's price, price type, stop limit and quantity, and confirm an
 * order before it goes out. The change dialog loads its controls from its members in OnInitDialog
 * and keeps a copy of those values in m_opening. UpdateStates then enables or resets the dependent
 * fields as the price or type changes. OnSend gathers the entries, has CheckChange compare them
 * with m_opening, and stores them in the members only when they pass, ending with IDOK. The
 * confirmation dialog shows the order as one coloured line and can swap its side.
 */
#include "windows/futures/DomeChangeDlg.h"

#include <QFont>
#include <QLineEdit>
#include <QLocale>
#include <QWidget>

#include "controls/QtyEdit.h"
#include "core/global/DisplayTexts.h"
#include "core/global/OrderRecordOps.h"
#include "core/global/StationRights.h"
#include "core/trading/SideColours.h"
#include "platform/Appearance.h"
#include "platform/KeyThemeUtils.h"
#include "platform/ResourceIds.h"
#include "platform/Resources.h"
#include "platformgui/ComboBox.h"
#include "platform/UserNumber.h"
#include "platformgui/MessageBox.h"
#include "protocol/framework/ProtocolEnums.h"
#include "protocol/orders/OrderMsgs.h"
#include "protocol/texts/Formatting.h"
#include "protocol/texts/OrderTexts.h"
#include "windows/futures/DomePriceWords.h"
#include "windows/futures/DomeWindowIds.h"

using namespace DomeWindowIds;

namespace {
// The two order words and any text that opens with a bracket pass without being read as a number.
// Anything else must parse to a price above 0, or to exactly 0 where the caller allows it.
bool DomeChgIsPriceText(const QString& text, bool zeroAllowed)
{
    if (text == QLatin1String("MKT") || text == QLatin1String("MTL") || text.startsWith(QLatin1Char('('))) return true;
    double price = 0;
    const bool ok = UserNumber::Read(text, price); // in the user's separator or '.'
    return ok && (price > 0 || (zeroAllowed && price == 0));
}

bool DomeChgIsStopLimit(const QString& type)
{
    return type == QLatin1String("STP LMT") || type == QLatin1String("S-STP LMT");
}
} // namespace

CDomeChangeDlg::CDomeChangeDlg(CWnd* pParent) : CDialog(IddDomeChange, pParent)
{
    m_price.SubclassDlgItem(IdcDomeChgPrice, this);
    MapCommand(IdcDomeChgSend, [this] { OnSend(); });
    MapNotify(IdcDomeChgPriceType, CBN_SELCHANGE, [this] { UpdateStates(); });
}

bool CDomeChangeDlg::SamePrice(const QString& a, const QString& b)
{
    if (a == b) return true;
    const double pa = ParsePriceText(a), pb = ParsePriceText(b);
    // Different spellings of one price match here, such as "10.5" and "10.50". Requiring a
    // positive value keeps two different texts that both parse to 0 from counting as equal; the
    // last line lets only "0" and an empty text match.
    if (pa > 0 && pa == pb) return true;
    return (a == QLatin1String("0") && b.isEmpty()) || (b == QLatin1String("0") && a.isEmpty());
}

// Returns the string id of the first failed check, or 0 when the change may go out. OnSend shows
// that string and also picks the field to focus from the id, so a new id needs a place there too.
quint32 CDomeChangeDlg::CheckChange(const Values& now, const Values& opening, int leaves, bool qtyEnabled)
{
    // The new quantity must exceed what is already filled. An order for 10 with 6 left has 4
    // filled, so 4 is refused and 5 is the lowest accepted.
    const int filled = opening.qty - leaves;
    if (qtyEnabled) {
        if (now.qty <= 0) return IdsDomeQtyPositive;
        if (now.qty <= filled) return IdsDomeQtyAboveFilled;
    }
    // A price of 0 is accepted only together with a non-zero stop limit; otherwise the price must
    // be positive or one of the accepted words.
    if (!DomeChgIsPriceText(now.price, false) && !(now.stopLimit != 0 && DomeChgIsPriceText(now.price, true)))
        return IdsDomeInvalidPrice;
    if (DomeChgIsStopLimit(DomePriceWords::ToOrderType(now.priceType)) && now.stopLimit <= 0)
        return IdsDomeInvalidStopLimit;
    // Comes last, so an entry that is both unchanged and invalid gets the more specific message.
    if (SamePrice(now.price, opening.price) && now.qty == opening.qty && now.priceType == opening.priceType &&
        now.stopLimit == opening.stopLimit)
        return IdsDomeNoChanges;
    return 0;
}

bool CDomeChangeDlg::IsQuantityIncreaseOnly(const Values& now, const Values& opening)
{
    // The type is converted to its order form before it is compared with the opening one, and the
    // price goes through SamePrice, so respelling the same price does not count as a change.
    const QString type = DomePriceWords::ToOrderType(now.priceType);
    return SamePrice(now.price, opening.price) && now.qty > opening.qty && type == opening.priceType &&
           now.stopLimit == opening.stopLimit;
}

bool CDomeChangeDlg::IsQuantityIncreaseOnly()
{
    // Has a side effect: a price type that maps to no order type is cleared in the member, not
    // just for this comparison. The comparison relies on m_opening, which OnInitDialog fills.
    if (DomePriceWords::ToOrderType(m_strPriceType).isEmpty()) m_strPriceType.clear();
    return IsQuantityIncreaseOnly({m_strPrice, m_strPriceType, m_dStopLimit, m_nQty}, m_opening);
}

bool CDomeChangeDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    for (const QString& word : DomePriceWords::Offered())
        m_price.GetCombo().AddString(word);
    // Filled before the textChanged connection below, so this does not run UpdateStates while the
    // other fields are still empty.
    m_price.SetWindowText(m_strPrice);
    // The entry's text decides the other fields' states at once (the entry itself tells later).
    if (QLineEdit* line = m_price.GetEdit().GetLineEdit())
        QObject::connect(line, &QLineEdit::textChanged, GetWidget(), [this] { UpdateStates(); });
    // A limited station's list stays empty: the order keeps the price type it came with.
    if (auto* type = GetDlgItemAs<CComboBox>(IdcDomeChgPriceType)) {
        if (StationRights().GetLimitedAccountKind() != 'L')
            for (const QString& t : {ShownPriceWords(QStringLiteral("STP")), ShownPriceWords(QStringLiteral("STP LMT")),
                                     DomePriceWords::NoTypeTextUpper()})
                type->AddString(t);
        const QString shown = ShownPriceWords(m_strPriceType);
        // When the list lacks the order's type, as an empty list does, nothing is selected.
        if (type->FindStringExact(-1, shown) >= 0) type->SetCurSel(type->FindStringExact(-1, shown));
    }
    GetDlgItem(IdcDomeChgStopLimit)->SetWindowText(FormatDoubleGrouped(m_dStopLimit, false));
    GetDlgItem(IdcDomeChgQty)->SetWindowText(QString::number(m_nQty));
    // An order without a positive quantity gets a disabled field; OnSend then keeps m_nQty and
    // CheckChange skips the quantity checks.
    GetDlgItem(IdcDomeChgQty)->EnableWindow(m_nQty > 0);
    if (m_nLeaves > 0) GetDlgItem(IdcDomeChgLeaves)->SetWindowText(QStringLiteral("(%1)").arg(m_nLeaves));
    // The baseline for CheckChange and IsQuantityIncreaseOnly. It is a separate copy because
    // OnSend overwrites the members with the new values.
    m_opening = {m_strPrice, m_strPriceType, m_dStopLimit, m_nQty};
    UpdateStates();
    return true;
}

QString CDomeChangeDlg::ShownPriceType()
{
    auto* type = GetDlgItemAs<CComboBox>(IdcDomeChgPriceType);
    if (!type) return {};
    // With an empty list the box cannot tell the type, so the one the order came with is used.
    return type->GetCount() > 0 ? type->GetWindowText() : m_strPriceType;
}

void CDomeChangeDlg::UpdateStates()
{
    const QString price = GetDlgItem(IdcDomeChgPrice)->GetWindowText();
    auto* type = GetDlgItemAs<CComboBox>(IdcDomeChgPriceType);
    CWnd* stop = GetDlgItem(IdcDomeChgStopLimit);
    // Any digit or bracket marks the text as a price that can carry a price type. A word such as
    // MKT has neither, so its type selection is cleared and its stop limit set to 0.
    const bool priced =
        std::any_of(price.begin(), price.end(), [](QChar c) { return QStringLiteral("(0123456789)").contains(c); });
    if (type) {
        type->EnableWindow(priced);
        if (!priced) {
            type->SetCurSel(-1);
            stop->SetWindowText(QStringLiteral("0"));
        }
    }
    // Read after the block above, which may just have cleared the selection, so the stop limit's
    // state follows the type as it now stands.
    const bool stopLimit = DomeChgIsStopLimit(DomePriceWords::ToOrderType(ShownPriceType()));
    stop->EnableWindow(stopLimit);
    if (!stopLimit) stop->SetWindowText(QStringLiteral("0"));
}

void CDomeChangeDlg::OnOK()
{
    // Enter presses the default button, Send; the plain OK command sends nothing.
}

void CDomeChangeDlg::OnSend()
{
    // Entries are collected in a local, so a failed check leaves the members as they were and the
    // dialog open for correction.
    Values now;
    // Converted to order text first, because CheckChange recognises the order words and not the
    // words offered in the list.
    now.price = DomePriceWords::ToOrderText(m_price.GetWindowText().trimmed());
    now.priceType = ShownPriceType();
    now.stopLimit = ParsePriceText(GetDlgItem(IdcDomeChgStopLimit)->GetWindowText().trimmed());
    const bool qtyEnabled = GetDlgItem(IdcDomeChgQty)->IsWindowEnabled();
    now.qty = qtyEnabled ? CQtyEdit::ParseUserQty(GetDlgItem(IdcDomeChgQty)->GetWindowText()) : m_nQty;
    if (const quint32 error = CheckChange(now, m_opening, m_nLeaves, qtyEnabled)) {
        ShowMessageBox(this, LoadResString(error), LoadResString(IdsDomeChgCaption), MB_ICONWARNING);
        // An unchanged order maps to 0 and moves no focus, as no single field is at fault.
        const UINT focus = error == IdsDomeQtyPositive || error == IdsDomeQtyAboveFilled ? IdcDomeChgQty
                           : error == IdsDomeInvalidPrice                                ? IdcDomeChgPrice
                           : error == IdsDomeInvalidStopLimit                            ? IdcDomeChgStopLimit
                                                                                         : 0u;
        // The price entry is a composite control, so the focus goes to its inner edit.
        if (focus == IdcDomeChgPrice)
            m_price.GetEdit().SetFocus();
        else if (focus)
            GetDlgItem(int(focus))->SetFocus();
        return;
    }
    m_strPrice = now.price;
    m_strPriceType = now.priceType;
    m_dStopLimit = now.stopLimit;
    m_nQty = now.qty;
    EndDialog(IDOK);
}

// ------------------------------------------------------------------------- confirmation

CDomeConfirmDlg::CDomeConfirmDlg(COrderMsg& order, int decimals, CWnd* pParent)
    : CDialog(IddDomeConfirm, pParent), m_order(order), m_nDecimals(decimals)
{
    // Both buttons end with IDOK, so the dialog's result does not tell whether the side was
    // swapped; only the order's m_Side does.
    MapCommand(IdcDomeCfmSend, [this] { EndDialog(IDOK); });
    MapCommand(IdcDomeCfmReverse, [this] { OnReverse(); });
}

COLORREF CDomeConfirmDlg::SideColour(char side)
{
    return SideColourOf(side, GetDarkThemeColor(8));
}

QString CDomeConfirmDlg::FormatOrderText(const COrderMsg& order, int decimals)
{
    // The program's own description of the order's price.
    const QString priceText = OrderRecordOps::FormatMsgPrice(order, decimals);
    // The cast through quint8 keeps a negative char from being sign-extended into a different
    // character code. The last four texts go into one arg call, which fills their places in a
    // single pass, so a "%1" inside one of them is not replaced by another.
    return QStringLiteral("%1 %2 %3 %4 %5 %6")
        .arg(GetSideText(char16_t(quint8(order.m_Side))))
        .arg(order.m_Qty)
        .arg(order.m_Sym, priceText, order.m_Acct, order.m_Dest);
}

bool CDomeConfirmDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (CWnd* text = GetDlgItem(IdcDomeCfmText)) {
        QWidget* w = text->GetWidget();
        QFont bold = w->font();
        bold.setWeight(QFont::Bold);
        w->setFont(bold);
        const COLORREF c = SideColour(m_order.m_Side);
        w->setStyleSheet(
            QStringLiteral("color: rgb(%1, %2, %3);").arg(GetRValue(c)).arg(GetGValue(c)).arg(GetBValue(c)));
        text->SetWindowText(FormatOrderText(m_order, m_nDecimals));
    }
    return true;
}

void CDomeConfirmDlg::OnReverse()
{
    // The else matters: with two separate tests a 'B' would become 'S' and then 'B' again. Any
    // other side code stays as it is, and the dialog still ends with IDOK.
    if (m_order.m_Side == 'B')
        m_order.m_Side = 'S';
    else if (m_order.m_Side == 'S')
        m_order.m_Side = 'B';
    EndDialog(IDOK);
}
