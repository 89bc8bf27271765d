// Relative prices that order-entry fields keep as text: a base word in parentheses and
// an offset, evaluated against the current quote whenever the number is needed.
#include "core/global/Global.h"
#include "platform/ResourceIds.h"
#include "platform/Resources.h"
#include "platform/UserNumber.h"
#include "protocol/marketdata/QuoteItem.h"
#include "protocol/orders/OrderMsgs.h"
#include "protocol/orders/OrderUpdateMsgs.h"
#include "protocol/orders/TradeUpdateMsgs.h"
#include "protocol/records/TradeRecordMsgs.h"
#include "protocol/texts/OrderTexts.h"
#include "protocol/texts/Formatting.h"
#include "protocol/texts/SmallUtils.h"

namespace {

enum class Base { LastPct, BidPct, AskPct, YCloPct, Last, Bid, Ask, YClo, Opn, High, Low, OpB, OpA };

// In the order they are looked for: each percent form contains its plain form, and the shown words
// of the opening bid and ask contain those of the opening and of the bid and ask. A base is known by
// its shown word and by its English one (the word of settings and hot keys written in English).
struct BaseWord {
    unsigned id;
    const char* english;
    Base kind;
};
constexpr BaseWord kBaseWords[] = {
    {IDS_BASE_LAST_PCT, "Last%", Base::LastPct},
    {IDS_BASE_BID_PCT, "Bid%", Base::BidPct},
    {IDS_BASE_ASK_PCT, "Ask%", Base::AskPct},
    {IDS_BASE_YCLO_PCT, "YClo%", Base::YCloPct},
    {IDS_BASE_OPB, "OpB", Base::OpB},
    {IDS_BASE_OPA, "OpA", Base::OpA},
    {IDS_BASE_LAST, "Last", Base::Last},
    {IDS_BASE_BID, "Bid", Base::Bid},
    {IDS_BASE_ASK, "Ask", Base::Ask},
    {IDS_BASE_YCLO, "YClo", Base::YClo},
    {IDS_BASE_OPN, "Opn", Base::Opn},
    {IDS_BASE_HIGH, "High", Base::High},
    {IDS_BASE_LOW, "Low", Base::Low},
};

bool NamesBase(const QString& text, const BaseWord& word)
{
    const QString shown = LoadResString(word.id);
    return (!shown.isEmpty() && text.contains(shown)) || text.contains(QLatin1String(word.english));
}

} // namespace

bool IsNumericPriceText(const QString& text)
{
    for (unsigned id : {IDS_PRICE_MKT, IDS_PRICE_PEG, IDS_PRICE_CLO, IDS_PRICE_MTL, IDS_PRICE_NO_DELTA}) {
        const QString word = LoadResString(id);
        if (!word.isEmpty() && text.contains(word)) return false;
    }
    return true;
}

QString CurrentPriceWithOffset(const QString& field, double offset)
{
    if (field.contains(QLatin1Char('('))) {
        QString base;
        double fieldOffset = 0;
        ParsePriceOffset(field, base, fieldOffset);
        return FormatPriceOffset(base, fieldOffset + offset);
    }
    if (IsNumericPriceText(field) && !field.isEmpty())
        return FormatDoubleGrouped(ParsePriceText(field) + offset, false);
    return field;
}

double CGlobal::ComputeRelativePrice(const QString& base, double offset, const CQuoteItem* quote) const
{
    const bool usable = quote && IsMarketEnabled(quote->m_QuoteService);
    for (const BaseWord& word : kBaseWords) {
        if (!NamesBase(base, word)) continue;
        const Base kind = word.kind;
        if (!usable) return 0;
        const double pct = offset / 100 + 1;
        switch (kind) {
        case Base::LastPct: return pct * quote->m_LastPrice;
        case Base::BidPct: return pct * quote->m_BidPrice;
        case Base::AskPct: return pct * quote->m_AskPrice;
        case Base::YCloPct: return pct * quote->m_ClosePrice;
        case Base::Last: return quote->m_LastPrice + offset;
        case Base::Bid: return quote->m_BidPrice + offset;
        case Base::Ask: return quote->m_AskPrice + offset;
        case Base::YClo: return quote->m_ClosePrice + offset;
        case Base::Opn: return quote->m_OpenPrice + offset;
        case Base::High: return quote->m_HighPrice + offset;
        case Base::Low: return quote->m_LowPrice + offset;
        case Base::OpB:
        case Base::OpA: {
            const auto it = m_openingQuotes.constFind(quote->m_Symbol + u'_' + GetSymbolExchange(quote));
            if (it == m_openingQuotes.constEnd() || !IsMarketEnabled(it->quoteService)) return 0;
            return (kind == Base::OpB ? it->bid : it->ask) + offset;
        }
        }
    }
    // No base word: the number in the parentheses.
    QString number = base;
    if (number.startsWith(u'(')) number.remove(0, 1);
    if (number.endsWith(u')')) number.chop(1);
    return UserNumber::Leading(number.trimmed()) + offset;
}

double CGlobal::EvalPriceText(const QString& text, const CQuoteItem* quote, IPriceDepth* depth) const
{
    if (!text.isEmpty() && text.contains(u'(')) {
        QString base;
        double offset = 0;
        ParsePriceOffset(text, base, offset);
        return depth ? depth->EvalRelativePrice(base, offset) : ComputeRelativePrice(base, offset, quote);
    }
    return ParsePriceText(text);
}

// ---------------------------------------------------------------- price descriptions

QString CGlobal::FormatMsgPrice(const COrderMsg& order, int decimals)
{
    return FormatPriceTypeText(order.m_PriceType, order.m_LmtPrice, order.m_StpPrice, decimals, order.m_Discretion,
                               order.m_PegDiff, order.m_ExecInst, quint32(order.m_OrderFlags), order.m_TrailAmt,
                               order.m_TrailInc, 0);
}

QString CGlobal::FormatOrderPrice(const COrderUpdateItem& order, int decimals)
{
    return FormatPriceTypeText(order.m_PriceType, order.m_LmtPrice, order.m_StpPrice, decimals, order.m_Discretion,
                               order.m_PegDiff, order.m_ExecInst, quint32(order.m_OrderFlags), order.m_TrailAmt,
                               order.m_TrailInc, 0);
}

QString CGlobal::FormatItemPriceText(const CTradeUpdateItem& trade, int decimals)
{
    return FormatPriceTypeText(trade.m_PriceType, trade.m_LmtPrice, trade.m_StpPrice, decimals, trade.m_Discretion,
                               trade.m_PegDiff, trade.m_ExecInst, quint32(trade.m_TradeFlags), 0, 0, 0);
}

QString CGlobal::FormatTradePriceText(const CTradeRecordRplyMsg& trade, int decimals)
{
    return FormatPriceTypeText(trade.m_PriceType, trade.m_LmtPrice, trade.m_StpPrice, decimals, trade.m_Discretion,
                               trade.m_PegDiff, trade.m_ExecInst, quint32(trade.m_TradeFlags), 0, 0, 0);
}
