/*
 * Builds the parts of an order from one spread row and its legs: the parent's fields, a leg item
 * for each call, the resolved price text and the price warnings. Nothing is kept between calls, so
 * the caller joins the parts. The implied prices are passed in, while the spread key comes from
 * SpreadRules.
 */
#include "windows/options/spreadmonitor/SpreadOrder.h"

#include <cmath>

#include "protocol/framework/ProtocolEnums.h"
#include "protocol/marketdata/QuoteItem.h"
#include "protocol/orders/OrderMsgs.h"
#include "protocol/texts/OrderTexts.h"
#include "protocol/texts/SmallUtils.h"

QString SpreadOrder::ResolvePrice(const QString& priceText, const std::optional<SpreadRules::Implied>& implied)
{
    QString base;
    double offset = 0;
    ParsePriceOffset(priceText, base, offset);
    const SpreadRules::Implied prices = implied.value_or(SpreadRules::Implied{});
    // Bid is tested first, so a base that held both words would resolve against the bid.
    if (base.contains(QLatin1String("Bid"))) return FormatPrice(prices.bid + offset);
    if (base.contains(QLatin1String("Ask"))) return FormatPrice(prices.ask + offset);
    return priceText;
}

void SpreadOrder::FillParent(COrderMsg& order, const COcSpreadFields& spread, const std::vector<COcLegFacts>& legs,
                             const std::optional<SpreadRules::Implied>& implied, char source, char coverUncover)
{
    order.AddMsgReason(MsgReasons::Create);
    order.m_OrderFlags2 |= 0x8;
    order.m_Source = source;
    order.m_Instrument = 'O';
    order.m_Sym = spread.name;
    order.m_Underlying = spread.under;
    order.m_Side = char(ParseSideName(spread.side.section(u' ', 0, 0)));
    order.m_Acct = spread.acct;
    order.m_Dest = spread.dest;
    const char16_t tif = ParseTifText(spread.tif);
    order.m_Tif = char(tif);
    order.m_TifSeconds = GetTifDurationSeconds(tif);
    order.m_Qty = spread.qty;
    order.m_Display = spread.qty;
    // The key skips legs without a quote but does not look at switchedOn, so the caller's list
    // decides which legs enter it.
    order.m_SpreadId = SpreadRules::BuildSpreadKey(legs, spread.type, spread.acct);
    order.m_CoverUncover = coverUncover;
    if (implied) {
        order.m_BidPrice = implied->bid;
        order.m_AskPrice = implied->ask;
    }
}

std::unique_ptr<COrderLegItem> SpreadOrder::MakeLeg(const COcLegFacts& leg, const QString& openClose)
{
    auto item = std::make_unique<COrderLegItem>();
    item->m_LegInstrument = leg.stock ? 'E' : 'O';
    // Without a quote the item still gets its instrument, ratio, side and O/C, and its quote
    // fields keep their initial values.
    if (const CQuoteItem* q = leg.quote) {
        item->m_LegSym = q->m_Symbol;
        item->m_LegMaturity = q->m_Maturity;
        item->m_LegStrikePrice = q->m_StrikePrice;
        item->m_LegPutCall = q->m_PutCall;
        item->m_LastPrice = q->m_LastPrice;
        item->m_BidPrice = q->m_BidPrice;
        item->m_AskPrice = q->m_AskPrice;
    }
    item->m_LegRatioQty = leg.Ratio();
    item->m_LegSide = char(ParseSideName(leg.SideWord()));
    item->m_LegOpenClose = openClose.contains(QLatin1String("CLOSE")) ? 'C' : 'O';
    return item;
}

std::vector<SpreadOrder::PriceWarning> SpreadOrder::PriceWarnings(double limit, double bid, double ask,
                                                                  const WarningSettings& settings)
{
    constexpr double epsilon = 1e-10;
    std::vector<PriceWarning> warnings;
    // Unit 1 reads the amount as a percent: an ask of 2.00 and an amount of 5 give a margin of
    // 0.10, so a limit of 2.15 is asked about with 2.10 as acceptable. The absolute value keeps
    // the margin from turning negative on a negative net price.
    const double askMargin = settings.askUnit == 1 ? settings.askAmount * std::fabs(ask / 100.0) : settings.askAmount;
    if (limit - ask - askMargin > epsilon) warnings.push_back({true, ask + askMargin});
    const double bidMargin = settings.bidUnit == 1 ? std::fabs(bid / 100.0) * settings.bidAmount : settings.bidAmount;
    const double floor = bid - bidMargin;
    if (floor - limit > epsilon) warnings.push_back({false, floor});
    return warnings;
}
