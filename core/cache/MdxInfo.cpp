#include "core/cache/MdxInfo.h"

#include "protocol/marketdata/QuoteItem.h"
#include "protocol/marketinfo/AlertMsgs.h"

CMdxInfo::CMdxInfo()
{
    Clear();
}

CMdxInfo::~CMdxInfo() = default;

void CMdxInfo::Clear()
{
    MarketIndex = Imbalance = MktImbalance = IntradayMktImbalance = ShortRestriction = PairedQty = 0;
    HaltStatus = HaltReason = MktImbSide = IntradayImbSide = 0;
    CrossType = ImbalanceDirection = 0;
    IndicatorLow = IndicatorHigh = SecondPriceLow = SecondPriceHigh = ClearingPrice = ReferencePrice = 0;
    Symbol.clear();
    Market.clear();
    Text.clear();
    Time.clear();
}

qint32 CMdxInfo::SignedImbalance(int side, qint32 buy, qint32 sell)
{
    return side == 1 ? buy : side == 2 ? -sell : 0;
}

void CMdxInfo::ApplyHalt(int code, quint16 reason)
{
    if (code == 0) return;
    HaltStatus = quint16(code);
    switch (code) {
    case 3: // resume: the imbalances are over
        HaltReason = 0;
        MktImbSide = IntradayImbSide = 3;
        MktImbalance = IntradayMktImbalance = Imbalance = 0;
        break;
    case 1:
    case 2:
    case 5: HaltReason = reason; break;
    default: break;
    }
}

void CMdxInfo::TakeState(const Mdx2Fields& fields, const Mdx2ImbalanceFields& imbalance, quint32 first,
                         int intradaySide)
{
    Symbol = fields.m_Symbol;
    Text = imbalance.m_HaltReasonCode;
    Time = fields.m_AlertTime;
    ImbalanceDirection = imbalance.m_ImbalanceSide;
    CrossType = imbalance.m_CrossType;
    PairedQty = imbalance.m_PairedQty;

    if (const int side = int(first & 0x03)) {
        MktImbSide = quint16(side);
        MktImbalance = Imbalance = SignedImbalance(side, fields.m_BuyVolume, fields.m_SellVolume);
    }
    if (intradaySide) {
        IntradayImbSide = quint16(intradaySide);
        IntradayMktImbalance = Imbalance = SignedImbalance(intradaySide, fields.m_BuyVolume, fields.m_SellVolume);
    }
    ApplyHalt(int((first >> 2) & 0x07), quint16(quint8(fields.m_HaltReason)));
}

void CMdxInfo::UpdateFromAlert(const CAlert2Msg& alert)
{
    const quint32 first = alert.m_StatusBits & 0xFF;
    const quint32 second = (alert.m_StatusBits >> 8) & 0xFF;
    const quint32 third = alert.m_ShortSaleBits & 0xFF;

    MarketIndex = alert.m_QuoteService;
    Market = alert.m_Exch;
    TakeState(alert, alert, first, int((second >> 6) & 0x03));

    if (first & 0x20) {
        if (alert.m_PriceFlags & Alert2Fields::IndicationLowValid) IndicatorLow = alert.m_IndicationLow;
        if (alert.m_PriceFlags & Alert2Fields::IndicationHighValid) IndicatorHigh = alert.m_IndicationHigh;
    }
    if (second & 0x10) {
        if (alert.m_PriceFlags & Alert2Fields::IndicationLowValid) SecondPriceLow = alert.m_IndicationLow;
        if (alert.m_PriceFlags & Alert2Fields::IndicationHighValid) SecondPriceHigh = alert.m_IndicationHigh;
    }
    if (alert.m_PriceFlags & Alert2Fields::ClearingPriceValid) ClearingPrice = alert.m_ClearingPrice;
    if (alert.m_PriceFlags & Alert2Fields::ReferencePriceValid) ReferencePrice = alert.m_ReferencePrice;
    if (const quint32 state = third & 0x07) ShortRestriction = qint32(state);
}

void CMdxInfo::UpdateFromListEntry(const CMdx2Item& entry, const QString& market, qint32 marketIndex)
{
    const quint32 first = entry.m_StatusBits & 0xFF;
    const quint32 second = (entry.m_StatusBits >> 8) & 0xFF;

    MarketIndex = marketIndex;
    Market = market;
    TakeState(entry, entry, first, int((second >> 4) & 0x03));

    if (first & 0x20) {
        IndicatorLow = entry.m_IndicationLow;
        IndicatorHigh = entry.m_IndicationHigh;
    }
    if (second & 0x04) {
        SecondPriceLow = entry.m_IndicationLow;
        SecondPriceHigh = entry.m_IndicationHigh;
    }
    if (entry.m_ClearingPrice > 0) ClearingPrice = entry.m_ClearingPrice;
    if (entry.m_ReferencePrice > 0) ReferencePrice = entry.m_ReferencePrice;
}

void CMdxInfo::UpdateFromQuote(const CQuoteItem& quoteRecord)
{
    if (quoteRecord.m_ShortRestriction > 0) ShortRestriction = quoteRecord.m_ShortRestriction;
}
