// Quantity rounding, settlement texts, order colours and other small order rules.
#include <cstdlib>
#include <utility>

#include "core/global/Global.h"
#include "core/cache/BaseCache.h"
#include "core/cache/PositionItemEx.h"
#include "core/cache/QuoteInfo.h"
#include "core/trading/BidAskRow.h"
#include "protocol/orders/OrderMsgs.h"
#include "protocol/orders/OrderUpdateMsgs.h"
#include "protocol/texts/Formatting.h"

namespace {

// part of the magnitude m, in whole hundreds when asked: rounded down to a hundred and
// one hundred more, never above m.
qint64 RoundPart(qint64 m, qint64 part, bool hundreds)
{
    // With hundreds, 300 and a part of 150 give 200, while 400 and 200 stay at 200 because both
    // are whole hundreds. A whole-hundred part still grows when m is not one: 401 and 200 give
    // 300. Below 100 nothing is rounded.
    if (hundreds && m >= 100 && (m % 100 != 0 || part % 100 != 0)) part = part / 100 * 100 + 100;
    // The cap matters after rounding up: m 150 with part 135 becomes 200 and is cut back to 150.
    return std::min(part, m);
}

// Length decides the meaning: one character is a settlement code, anything longer is taken as a
// date, and only an empty field lets flag bit 0x40 show as T+1.
QString SettlementText(const COrderFields& order)
{
    if (order.m_SettlementDate.size() == 1) return CGlobal::GetSettlementName(order.m_SettlementDate[0]);
    if (!order.m_SettlementDate.isEmpty()) return FormatDateForDisplay(order.m_SettlementDate);
    return (order.m_OrderFlags2 & 0x40) ? QStringLiteral("T+1") : QString();
}

} // namespace

int COrderEntryWindowOps::HalfQuantity(int quantity, bool hundreds)
{
    // Widening before llabs matters because the magnitude of the smallest int does not fit an int.
    // Short and long positions of equal size give the same half.
    const qint64 m = std::llabs(qint64(quantity));
    return int(RoundPart(m, m / 2, hundreds));
}

int COrderEntryWindowOps::QuarterQuantity(int quantity, bool hundreds)
{
    const qint64 m = std::llabs(qint64(quantity));
    return int(RoundPart(m, m / 4, hundreds));
}

qint32 COrderEntryWindowOps::PositionQuantity(qint32 position, bool closing, qint32 qtyToOpen, qint32 qtyToClose,
                                              qint32 qtyToInc, bool roundUp)
{
    const qint64 size = std::llabs(qint64(position));
    if (closing) {
        // A negative value is a fixed quantity, independent of the position: -300 gives 300, even
        // for a position of 100.
        if (qtyToClose < 1) return qint32(std::llabs(qint64(qtyToClose)));
        // Only this case obeys roundUp: a position of 250 gives 200 with it and 125 without.
        if (qtyToClose == 50) return HalfQuantity(position, roundUp);
        // Other percentages truncate, so 33 percent of 250 gives 82. The product is formed in 64
        // bits so that it cannot overflow before the division.
        return qint32(qint64(qtyToClose) * size / 100);
    }
    if (qtyToInc >= 0) return qtyToInc;
    // Returning here also keeps the division by lot below from dividing by zero.
    if (qtyToOpen == 0) return qint32(std::llabs(qint64(qtyToInc)));
    const qint64 lot = std::llabs(qint64(qtyToOpen));
    // A size of 250 with a lot of 100 goes to 300, so 50 is returned. An exact multiple moves a
    // full lot on: 300 goes to 400 and returns 100, never 0.
    const qint64 next = (size / lot + 1) * lot;
    return qint32(next - size);
}

qint32 COrderEntryWindowOps::HotKeyDefaultQuantity(const CHotKeyQtyInputs& in)
{
    // The order of this list is the priority, and zero or negative entries are passed over.
    for (const qint32 own : {in.symbolQty, in.boardLot, in.lastQty})
        if (own > 0) return own;
    // Unlike the three values above, 0 counts as an answer here and ends the search; only a
    // negative value falls through.
    if (in.instrumentQty >= 0) return in.instrumentQty;
    if (in.position == 0) return in.qtyToOpen;
    // Buying against a short or selling against a long closes; the flat case has already returned,
    // so everything else adds to the position.
    const bool closing = (in.position < 0 && in.buying) || (in.position > 0 && !in.buying);
    return PositionQuantity(in.position, closing, in.qtyToOpen, in.qtyToClose, in.qtyToInc, in.roundUp);
}

int CGlobal::PercentOfQuantity(int quantity, double percent) const
{
    const qint64 m = std::llabs(qint64(quantity));
    // The fraction is dropped before rounding: 33 percent of 250 gives 82, which becomes 100 when
    // m_hundredsRounding is set.
    const qint64 x = qint64(percent / 100.0 * double(m));
    return int(RoundPart(m, x, m_hundredsRounding));
}

// The letters B, F, O and X are trusted as given without looking at the symbol. Any other letter
// is derived anew, with futures tested before forex pairs, so a symbol matching both yields 'F'.
char CGlobal::GetInstrumentKind(const QString& symbol, char letter) const
{
    if (letter == 'B' || letter == 'F' || letter == 'O' || letter == 'X') return letter;
    if (IsFuturesSymbol(symbol, false)) return 'F';
    if (IsForexPair(symbol, false)) return 'X';
    return 'E';
}

namespace {
// Settlement words and their codes (the FIX settlement types; T+5 is '9').
constexpr std::pair<char16_t, const char*> kSettlementTypes[] = {
    {u'0', "Regular"}, {u'1', "Cash"}, {u'2', "T+1"}, {u'3', "T+2"}, {u'4', "T+3"}, {u'5', "T+4"}, {u'9', "T+5"}};
} // namespace

QString CGlobal::GetSettlementName(QChar code)
{
    for (const auto& [letter, name] : kSettlementTypes)
        if (code == QChar(letter)) return QLatin1String(name);
    // An unknown code is shown as itself, so SettlementTypeCode can turn that text back into the
    // same code.
    return QString(code);
}

// The match is exact and case-sensitive: "T+2" gives '3', but "cash" matches no name and gives its
// first character, 'c'. Empty text gives a null QChar.
QChar CGlobal::SettlementTypeCode(const QString& text)
{
    for (const auto& [letter, name] : kSettlementTypes)
        if (text == QLatin1String(name)) return QChar(letter);
    return text.isEmpty() ? QChar() : text[0];
}

QString CGlobal::GetSettlementText(const COrderUpdateItem& order)
{
    return SettlementText(order);
}

QString CGlobal::GetOrderMsgSettlementText(const COrderMsg& order)
{
    return SettlementText(order);
}

QString CGlobal::GetOrderUpdateSettlementText(const COrderUpdateMsg& order)
{
    return SettlementText(order);
}

COLORREF CGlobal::GetOrderColour(const COrderUpdateItem* order, int role)
{
    // The column indexes each three-entry table below, so it must stay within 0 to 2.
    const int column = role == 7 || role == 11 ? 0 : role == 100 ? 1 : 2;
    if (!order) return 0xE6E6E6;
    // Executed quantity outranks the status: an order with status 6 and some executions gets these
    // greens instead of the working colour. Statuses 5 and 10 are exempt so that they reach the
    // filled table.
    if (order->m_CumExecQty > 0 && order->m_Status != 5 && order->m_Status != 10)
        return column == 0 ? 0x408040 : 0x80FF80;
    static constexpr COLORREF pending[] = {0x008080, 0x20FFFF, 0x20FFFF};
    static constexpr COLORREF done[] = {0x808080, 0xB0B0B0, 0xB0B0B0};
    static constexpr COLORREF filled[] = {0x008000, 0x40FF40, 0x20FF20};
    static constexpr COLORREF working[] = {0x000000, 0xE6E6E6, 0xFFFFFF};
    static constexpr COLORREF adjusted[] = {0x0072E4, 0x53A9FF, 0x53A9FF};
    // COLORREF keeps red in the lowest byte, so 0x0000FF is pure red.
    static constexpr COLORREF rejected[] = {0x0000FF, 0x4848FF, 0x4040FF};
    switch (order->m_Status) {
    case 1:
    case 2:
    case 14: return pending[column];
    case 3:
    case 8:
    case 9: return done[column];
    case 5:
    case 10: return filled[column];
    case 6:
    case 7:
    case 11:
    case 13:
    case 15: return working[column];
    case 16: return adjusted[column];
    default: return rejected[column];
    }
}

int CGlobal::BookSourceLevel(int code)
{
    return BookPrices::DecimalsFromPriceDisplay(code);
}

// ---------------------------------------------------------------- prices of quotes and positions

double CGlobal::GetTickSize(const QString& symbol, double defaultTick)
{
    const CQuoteInfo* quote = GetCache().FindQuoteInfo(symbol, 0);
    if (!quote) return defaultTick;
    QString market = QStringLiteral("US");
    // The last two characters of the server form name the market, so a symbol ending in ".CA"
    // looks up "CA".
    if (HasMarketSuffix(symbol, false)) market = ToServerSymbol(symbol).right(2);
    // The first row whose bound is not below the close price (less a hair for rounding).
    const double tick = GetCache().TickSize(market, quote->m_ClosePrice - 1e-10);
    return tick > 0 ? tick : defaultTick;
}

double CGlobal::GetModelPrice(const CQuoteInfo& quote, const CPositionItemEx& position)
{
    if (quote.m_BidPrice > 0 && quote.m_AskPrice > 0) return GetQuoteMidPrice(quote);
    // Reached when either side is missing. A flat or short position takes the ask and a long one
    // the bid, and the result can be 0 if that side is the missing one.
    return position.m_position <= 0 ? quote.m_AskPrice : quote.m_BidPrice;
}

// Differs from GetModelPrice in never using the midpoint: the side is chosen first, then the
// position's close price stands in, and 0 means neither was positive.
double CGlobal::GetModelPriceOrClose(const CQuoteInfo& quote, const CPositionItemEx& position)
{
    const double price = position.m_position <= 0 ? quote.m_AskPrice : quote.m_BidPrice;
    if (price > 0) return price;
    return position.m_ClosePrice > 0 ? position.m_ClosePrice : 0;
}

double CGlobal::GetContractMultiplier(const QString& symbol, char instrument)
{
    if (instrument != 'F' && instrument != 'O') return 1.0;
    const CQuoteInfo* quote = GetCache().FindQuoteInfoByKey(CBaseCache::QualifySymbol(symbol, instrument));
    // A missing quote or a non-positive multiplier gives 1.0, which leaves a product unchanged.
    return quote && quote->ContractMultiplier() > 0 ? double(quote->ContractMultiplier()) : 1.0;
}

// ---------------------------------------------------------------- price steps

double CGlobal::GetPriceStep(const QString& symbol) const
{
    QString root;
    // A root that is found but has no contract entry also ends at the default step.
    if (GetFuturesRoot(symbol, root))
        if (const auto it = m_futuresContracts.constFind(root); it != m_futuresContracts.constEnd())
            return it->priceStep;
    return m_defaultPriceStep;
}

void CGlobal::GetFuturesRootInfo(const QString& symbol, double& step, double& value) const
{
    // Both outputs are cleared first, so each early return leaves 0 and 0; unlike GetPriceStep, no
    // default step is substituted.
    step = 0;
    value = 0;
    QString root;
    if (!GetFuturesRoot(symbol, root)) return;
    const auto it = m_futuresContracts.constFind(root);
    if (it == m_futuresContracts.constEnd()) return;
    step = it->priceStep;
    value = it->value;
}
