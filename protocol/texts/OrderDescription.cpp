/*
 * Builds the one-line description of an order message. Prefixes for basket, instrument and special
 * states come first, then a body chosen by the message's reason, then the locate and strategy
 * notes. The reasons are tested in a fixed order and the first match alone writes a body; with no
 * match only prefixes and notes remain. The bodies share the lambdas line, terms and details,
 * which read the members directly, so a change in one shows in several message kinds.
 */
#include "protocol/texts/DateTexts.h"
#include "protocol/orders/OrderMsgs.h"
#include "protocol/texts/OrderTexts.h"
#include "protocol/texts/SmallUtils.h"

using namespace Qt::Literals::StringLiterals;

namespace {

namespace Bits {
// ComplexOption is tested against m_OrderFlags2 and the other bits against m_OrderFlags; a bit
// tested on the wrong word would mean something else.
enum : qint32 {
    Located = 0x2,
    Algo = 0x4000,
    Cover = 0x10000,
    ComplexOption = 0x8, // second flag word
};
}

char16_t Ch(char c)
{
    // Going through unsigned char keeps a char above 0x7F from being sign-extended where char is
    // signed: 0xE9 becomes 0x00E9 rather than 0xFFE9.
    return char16_t(static_cast<unsigned char>(c));
}

QString Num(qint64 v)
{
    return QString::number(v);
}

} // namespace

QString COrderMsg::FormatDescription(bool withDetails) const
{
    QString text;
    text.reserve(256);

    QString label = m_Dest;
    if (!m_ExecBroker.isEmpty()) label += u'-' + m_ExecBroker;

    const bool complex = (m_OrderFlags2 & Bits::ComplexOption) != 0;
    if (!m_BasketName.isEmpty()) text += u"BASKET: "_s;
    switch (m_Instrument) {
    case 'B': text += u"LOCATE: "_s; break;
    case 'F': text += u"FUTURES: "_s; break;
    case 'O':
        // The break stands outside the if, so a simple option gets no prefix and does not run on
        // into the FOREX case.
        if (complex) text += u"COMPLEX OPT: "_s;
        break;
    case 'X': text += u"FOREX: "_s; break;
    default: break;
    }
    if (m_PossDupe) text += u"POSS DUPE "_s;
    if (m_Source == 'I') text += u"OCO "_s;
    if (HasReason(MsgReasons::WashTrades)) text += u"WASH TRADES: "_s;

    const bool option = m_Instrument == 'O';
    const quint32 flags = quint32(m_OrderFlags);
    const QString side = GetSideName(Ch(m_Side));
    // A simple option is spelled out from its underlying, maturity, strike and put/call code; a
    // complex one shows m_Sym and, on Create, its leg count.
    const QString instrument =
        option && !complex ? FormatOptionSymbolText(m_Underlying, m_Maturity, m_StrikePrice, Ch(m_PutCall), m_Sym)
                           : m_Sym;
    // Peg difference goes in as 0 for an option, so a pegged option shows no offset.
    const QString price =
        FormatPriceTypeText(m_PriceType, m_LmtPrice, m_StpPrice, 0, m_Discretion, option ? 0 : m_PegDiff, m_ExecInst,
                            flags, option ? 0 : m_TrailAmt, option ? 0 : m_TrailInc, 0);
    auto terms = [&] {
        QString t;
        // The currency is named only when it is set and is not USD.
        if (!m_Currency.isEmpty() && m_Currency != u"USD"_s) t += m_Currency + u' ';
        t += GetTifText(Ch(m_Tif), flags, 0);
        if (!m_GoodTilDate.isEmpty()) t += u' ' + m_GoodTilDate;
        if (!m_ExecInst.isEmpty()) t += u' ' + FormatExecInstText(m_ExecInst);
        return t;
    };
    // " (label, acct-seq[-dbs])", or with a tail after the closing bracket
    auto details = [&](const QString& tail) {
        // With label "X", account "A1" and sequence 7 this gives " (X, A1-7)"; a m_DbsNo of 3
        // makes it " (X, A1-7-3)".
        QString t = u" ("_s + label + u", "_s + m_Acct + u'-' + Num(m_SeqNo);
        if (m_DbsNo != 0) t += u'-' + Num(m_DbsNo);
        return t + u')' + tail;
    };
    // "side qty instrument price"
    auto line = [&](qint32 qty, const QString& p) { return side + u' ' + Num(qty) + u' ' + instrument + u' ' + p; };

    // A day order to buy 100 ABC at 10.5 reads "BUY 100 ABC 10.5 DAY", followed by the details if
    // asked for. With the Cover bit a non-option buy reads "BUY COVER 100 ABC ...".
    if (HasReason(MsgReasons::Create)) {
        if (option)
            text += line(m_Qty, price);
        else
            text += side + (m_Side == 'B' && (flags & Bits::Cover) ? u" COVER "_s : u" "_s) + Num(m_Qty) + u' ' +
                    m_Sym + u' ' + price;
        text += u' ' + terms();
        if (complex) text += u" ("_s + Num(qint64(m_Legs.size())) + u" LEGS)"_s;
        if (withDetails) text += details({});
    } else if (HasReason(MsgReasons::Cancel)) {
        text += u"CXL "_s + line(m_Qty, price) + u' ' + terms();
        // The cancel's own number comes first and the cancelled order's after RE: " (X, A1 8, RE
        // 7)".
        if (withDetails)
            text += u" ("_s + label + u", "_s + m_OldAcct + u' ' + Num(m_SeqNo) + u", RE "_s + Num(m_OldSeqNo) + u')';
    } else if (HasReason(MsgReasons::Status)) {
        text += u"REPORT STATUS "_s + line(m_Qty, price) + u' ' + terms();
        if (withDetails) text += details({});
    } else if (HasReason(MsgReasons::Replace) || HasReason(MsgReasons::QtyReduction)) {
        const QString oldPrice =
            FormatPriceTypeText(m_OldPriceType, m_OldLmtPrice, m_OldStpPrice, 0, m_OldDiscretion, m_OldPegDiff,
                                m_OldExecInst, flags, m_OldTrailAmt, m_OldTrailInc, 0);
        // The new order comes first and the old one after CXL: "BUY 200 ABC 10.5 DAY (X, A1-8) CXL
        // BUY 100 ABC 10 DAY (A1-7)". Both halves use the message's one side, instrument and flag
        // word, and both show their account and number whatever withDetails says.
        text += line(m_Qty, price) + u' ' + terms() + details(u" CXL "_s);
        text += line(m_OldQty, oldPrice) + u' ' + GetTifText(Ch(m_OldTif), flags, 0);
        if (!m_OldGoodTilDate.isEmpty()) text += u' ' + m_OldGoodTilDate;
        if (!m_OldExecInst.isEmpty()) text += u' ' + FormatExecInstText(m_OldExecInst);
        text += u" ("_s + m_OldAcct + u'-' + Num(m_OldSeqNo);
        if (m_DbsNo != 0) text += u'-' + Num(m_DbsNo);
        text += u')';
    }

    if (flags & Bits::Located) {
        text += u" (LOCATED: "_s + m_LocateBroker;
        // Quantity and time appear together, and only for a positive quantity: " (LOCATED: B 500
        // SHARES 09:30:00)".
        if (m_LocateQty > 0) text += u' ' + Num(m_LocateQty) + u" SHARES "_s + FormatTimeWithColons(m_LocateTime);
        text += u')';
    }
    if (flags & Bits::Algo) text += u" (AOE-"_s + m_Strategy + u')';
    return text;
}
