// CBaseCache: closing (flattening) positions with one order each, and the default
// account of a symbol.
#include <cstdlib>
#include <utility>

#include "core/cache/BaseCache.h"
#include "core/cache/ItemInfo.h"
#include "core/cache/WindowHost.h"
#include "core/global/Global.h"
#include "core/orders/OrderChecker.h"
#include "protocol/orders/OrderMsgs.h"
#include "protocol/orders/OrderUpdateMsgs.h"
#include "protocol/texts/OrderTexts.h"
#include "protocol/texts/SmallUtils.h"

namespace {
// Filters of CBaseCache::FlattenPositions.
enum FlattenFilter { AnyPosition = 19, LongPositions = 20, ShortPositions = 21, Puts = 58, Calls = 59 };

// A filter number outside the enum selects nothing, so an unknown code sends no order. A flat
// position never qualifies either, whichever filter is asked for. The option type is the caller's;
// FlattenPositions passes the one of the request.
bool Qualifies(int filter, int qty, char optionType)
{
    switch (filter) {
    case AnyPosition: return qty != 0;
    case LongPositions: return qty > 0;
    case ShortPositions: return qty < 0;
    case Puts: return qty != 0 && optionType == 'P';
    case Calls: return qty != 0 && optionType == 'C';
    default: return false;
    }
}

// A code outside 1 to 5 gives a null string, which SendFlattenOrder hands on as it is.
QString PriceTypeText(int code)
{
    switch (code) {
    case 1: return QStringLiteral("STP");
    case 2: return QStringLiteral("S-STP");
    case 3: return QStringLiteral("STP LMT");
    case 4: return QStringLiteral("S-STP LMT");
    case 5: return QStringLiteral("T-STP");
    default: return QString();
    }
}

} // namespace

void CBaseCache::FlattenPositions(const CFlattenRequest& request, int filter, CRegBase* window)
{
    // The positions first, then the orders: sending runs the order checks, which may
    // show dialogs while server messages keep changing the aggregates.
    std::vector<CPositionPtr> chosen;
    // An empty account in the request stands for all accounts, so one request can choose the same
    // symbol in several of them.
    for (auto& [acct, aggregate] : m_accountTotals)
        for (const CPositionPtr& p : aggregate->m_positions)
            if (p->m_Sym == request.symbol && p->m_Instrument == request.instrument &&
                (request.account.isEmpty() || p->m_Acct == request.account) &&
                Qualifies(filter, p->m_position, request.optionType))
                chosen.push_back(p);
    // Positions are not netted across accounts: with AnyPosition, 300 long in one account and 200
    // short in another give a sell order and a buy order.
    for (const CPositionPtr& p : chosen)
        SendFlattenOrder(*p, request, window);
}

void CBaseCache::SendFlattenOrder(const CPositionItemEx& position, const CFlattenRequest& request, CRegBase* window)
{
    // The sign picks the side: long is sold, short is bought back. Zero would count as a buy, but
    // the filters of FlattenPositions let no zero through.
    const int q = position.m_position;
    const CQuoteInfo* quote = FindPositionQuote(position.m_Sym, position.m_Instrument);
    COrderMsg order;
    order.AddMsgReason(MsgReasons::Create);
    order.m_Instrument = position.m_Instrument;
    order.m_Side = q > 0 ? 'S' : 'B';
    order.m_Sym = position.m_Sym;
    order.m_Acct = position.m_Acct;
    order.m_Qty = m_global.GetCloseQuantity(q, request.percent);
    order.m_Dest = request.dest;
    order.m_Tif = char(ParseTifText(request.tif));

    if (!request.usePriceSettings) {
        order.m_PriceType = request.marketOnClose ? PriceTypes::MktClo : PriceTypes::Mkt;
    } else {
        // The close price tables are indexed by the order's side, not the position's: closing a
        // long sells and reads row 1, closing a short buys and reads row 0.
        const int side = IsBuySide(char16_t(quint8(order.m_Side))) ? 0 : 1;
        const CGlobal::CClosePriceSet* set = nullptr;
        if (position.m_Instrument == 'O') {
            if (m_global.m_closePriceOptions) set = &m_global.m_optionClosePrice[side];
        } else if (m_global.m_closePriceEquity) {
            // Equities have a second index: 1 once the quote shows an open price, 0 before that or
            // without a quote.
            set = &m_global.m_equityClosePrice[side][quote && quote->m_OpenPrice > 0 ? 1 : 0];
        }
        // When the close prices of the instrument are switched off, set stays null and the order
        // keeps the price type it was constructed with.
        if (set)
            m_global.GetOrderChecker().SetOrderPriceType(order, FormatPriceOffset(set->base, set->offset),
                                                         PriceTypeText(set->type), 0, quote);
    }

    // The first cached order of the symbol, open or finished, from whichever account, lends the
    // contract data that a position does not supply here. It can stay null, so each use below
    // tests it.
    const COrderUpdateItem* cached = nullptr;
    if (COrderMap* orders = GetOrderMap(position.m_Instrument))
        for (const auto& [key, item] : *orders)
            if (item->m_Sym == position.m_Sym) {
                cached = item;
                break;
            }
    order.m_ListingExch = cached ? cached->m_ListingExch : 0;
    if (position.m_Instrument == 'O') {
        order.m_OpenClose = 'C';
        if (quote) order.m_PutCall = quote->m_PutCall;
        if (cached) {
            order.m_Underlying = cached->m_Underlying;
            order.m_Maturity = cached->m_Maturity;
            order.m_StrikePrice = cached->m_StrikePrice;
        }
    }
    m_global.GetWindowHost().SendOrder(order, window, quote);
}

QString CBaseCache::FindAccountForSymbol(QStringView sym) const
{
    // The root: the share class taken off ("BRK.B" -> "BRK"), a market suffix kept.
    QString root, shareClass;
    CGlobal::SplitShareClass(sym.toString(), root, shareClass);
    return m_global.m_defaultAcctByPosition ? FindAccountByLargestPosition(root) : FindAccountByLargestVolume(root);
}

namespace {
// The comparison is strict and starts at zero, so an account whose value is 0 is never chosen and
// the result can be empty. On a tie the earlier account stays: values 100, 300, 300 give the
// second account.
template <class Value>
QString LargestAccount(const CTextMap<COwned<CItemInfo>>& accounts, QStringView root, Value value)
{
    QString best;
    qint64 bestValue = 0;
    for (const auto& [acct, aggregate] : accounts)
        for (const auto& p : aggregate->m_positions) {
            if (p->m_Sym != root) continue;
            const qint64 v = value(*p);
            if (v > bestValue) {
                bestValue = v;
                best = acct;
            }
            break; // only the account's first position of the symbol counts
        }
    return best;
}
} // namespace

QString CBaseCache::FindAccountByLargestVolume(QStringView root) const
{
    return LargestAccount(m_accountTotals, root,
                          [](const CPositionItemEx& p) { return qint64(p.m_TicketsBot) + p.m_TicketsSld; });
}

QString CBaseCache::FindAccountByLargestPosition(QStringView root) const
{
    // The size counts without its sign, so 500 short beats 300 long. Widening to 64 bits first
    // keeps the absolute value of the lowest 32-bit number representable.
    return LargestAccount(m_accountTotals, root,
                          [](const CPositionItemEx& p) { return std::llabs(qint64(p.m_OpeningPosition)); });
}
