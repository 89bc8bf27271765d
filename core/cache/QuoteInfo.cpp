#include "core/cache/QuoteInfo.h"

#include "protocol/marketdata/QuoteMsgs.h"

namespace {
constexpr double kNoAsk = 99999;
}

CQuoteInfo::CQuoteInfo()
{
    NormalizeAbsent();
}

CQuoteInfo::CQuoteInfo(const CQuoteItem& item, const CQuoteRplyMsg& reply, CSocketThread* link)
{
    ApplyQuoteItem(item, reply, link);
}

void CQuoteInfo::Clear()
{
    *this = CQuoteInfo();
}

void CQuoteInfo::NormalizeAbsent()
{
    using namespace QuoteValid;
    const auto zeroIfAbsent = [this](double& v, quint8 bit) {
        if (!IsValid(0, bit) && v < 0) v = 0;
    };
    zeroIfAbsent(m_LastPrice, Last);
    zeroIfAbsent(m_BidPrice, Bid);
    zeroIfAbsent(m_AskPrice, Ask);
    zeroIfAbsent(m_HighPrice, High);
    zeroIfAbsent(m_LowPrice, Low);
    zeroIfAbsent(m_OpenPrice, Open);
    zeroIfAbsent(m_ClosePrice, Close);
    if (IsValid(0, Ask) && m_AskPrice == kNoAsk) m_AskPrice = 0;
    if (m_LastSize < 0) m_LastSize = 0;
    if (m_BidSize < 0) m_BidSize = 0;
    if (m_AskSize < 0) m_AskSize = 0;
    if (m_CumVolume < 0) m_CumVolume = 0;
}

void CQuoteInfo::MergeItem(const CQuoteItem& it)
{
    using namespace QuoteValid;
    m_Instrument = it.m_Instrument;
    if (it.IsValid(0, Last)) {
        m_LastPrice = it.m_LastPrice;
        m_LastTick = it.m_LastTick;
    } else if (it.IsValid(0, Close)) {
        m_LastPrice = it.m_ClosePrice;
    }
    if (it.m_LastSize >= 0) m_LastSize = it.m_LastSize;
    if (it.m_LastExch) m_LastExch = it.m_LastExch;
    if (it.m_TradeCondition != 0) m_TradeCondition = it.m_TradeCondition;

    const auto text = [](QString& to, const QString& from) {
        if (!from.isEmpty()) to = from;
    };
    text(m_LastTime, it.m_LastTime);
    text(m_BidTime, it.m_BidTime);
    text(m_AskTime, it.m_AskTime);
    text(m_Symbol, it.m_Symbol);
    text(m_Underlying, it.m_Underlying);
    text(m_CompanyName, it.m_CompanyName);
    text(m_ExDivDate, it.m_ExDivDate);
    text(m_Cusip, it.m_Cusip);
    text(m_BidBrokerCode, it.m_BidBrokerCode);
    text(m_AskBrokerCode, it.m_AskBrokerCode);
    text(m_MarketMakerId, it.m_MarketMakerId);
    if (!it.m_Maturity.isEmpty())
        m_Maturity = it.m_Maturity;
    else if (m_Instrument == 'O')
        m_Maturity = QStringLiteral("99999999");

    if (it.IsValid(0, Bid)) {
        m_BidPrice = it.m_BidPrice;
        m_BidTick = it.m_BidTick;
    }
    if (it.IsValid(0, Ask)) {
        m_AskPrice = it.m_AskPrice;
        m_AskTick = it.m_AskTick;
    }
    if (it.IsValid(0, High)) m_HighPrice = it.m_HighPrice;
    if (it.IsValid(0, Low)) m_LowPrice = it.m_LowPrice;
    if (it.IsValid(0, Open)) m_OpenPrice = it.m_OpenPrice;
    if (it.IsValid(0, Close)) m_ClosePrice = it.m_ClosePrice;
    if (it.IsValid(1, TradedValue2)) m_TradedValue = it.m_TradedValue;
    if (it.IsValid(1, AuxValue1)) m_AuxValue1 = it.m_AuxValue1;
    if (it.IsValid(1, AuxValue2)) m_AuxValue2 = it.m_AuxValue2;
    if (it.IsValid(1, AuxValue3)) m_AuxValue3 = it.m_AuxValue3;
    if (it.IsValid(2, Auction3)) m_AuctionPrice = it.m_AuctionPrice;

    if (it.m_BidSize >= 0) m_BidSize = it.m_BidSize;
    if (it.m_AskSize >= 0) m_AskSize = it.m_AskSize;
    if (it.m_CumVolume >= 0) m_CumVolume = it.m_CumVolume;
    if (it.m_QuoteService >= 0) m_QuoteService = it.m_QuoteService;
    if (it.m_QuoteCondition >= 0) m_QuoteCondition = it.m_QuoteCondition;
    if (it.m_OpenInterest > 0) m_OpenInterest = it.m_OpenInterest;
    if (it.m_ShortRestriction > 0) m_ShortRestriction = it.m_ShortRestriction;
    if (it.m_ListingExch) m_ListingExch = it.m_ListingExch;
    if (it.m_Exch) m_Exch = it.m_Exch;
    if (it.m_BidExch) m_BidExch = it.m_BidExch;
    if (it.m_AskExch) m_AskExch = it.m_AskExch;
    if (it.m_Bbo) m_Bbo = it.m_Bbo;
    if (it.m_PutCall) m_PutCall = it.m_PutCall;
    if (it.m_StrikePrice != 0) m_StrikePrice = it.m_StrikePrice;
    if (it.m_AvgVolume > 0) m_AvgVolume = it.m_AvgVolume;
    if (it.m_High52Week != 0) m_High52Week = it.m_High52Week;
    if (it.m_Low52Week != 0) m_Low52Week = it.m_Low52Week;
    for (int i = 0; i < 4; ++i) {
        m_DividendAmount[i] = it.m_DividendAmount[i];
        m_DividendDate[i] = it.m_DividendDate[i];
    }
    for (int i = 0; i < 3; ++i)
        m_ValidFlags[i] |= it.m_ValidFlags[i];
}

void CQuoteInfo::ApplyQuoteItem(const CQuoteItem& item, const CQuoteRplyMsg& reply, CSocketThread* link)
{
    m_connection = link;
    m_changed = 1;
    m_subscribed = (reply.m_SpecialInst & 0x2) == 0;
    MergeItem(item);
    NormalizeAbsent();
    if (m_Underlying.isEmpty()) m_Underlying = reply.m_Underlying.isEmpty() ? item.m_Symbol : reply.m_Underlying;
    Derive(true, true, true);
}

void CQuoteInfo::ApplyQuoteMsg(const CQuoteMsg& msg, bool prePostTrades)
{
    using namespace QuoteValid;
    const quint8 f1 = msg.m_ValidFlags[0];
    m_changed = 1;
    const double oldHigh = m_HighPrice, oldLow = m_LowPrice, oldLast = m_LastPrice;
    const qint32 oldSize = m_LastSize, oldVolume = m_CumVolume;
    const char oldTick = m_LastTick;
    const double oldTraded = m_TradedValue;
    const bool hadOpen = IsValid(0, Open);

    const QuoteApplyResult r = ApplyUpdate(msg, prePostTrades);
    if (r.lastSet) {
        m_prevLastPrice = oldLast;
        m_prevLastTick = oldTick;
        m_change = r.netChange;
        m_changePct = r.pctChange;
        m_auctionPriceCopy = (msg.m_ValidFlags[1] & 0x10) ? msg.m_AuctionPrice : 0;
    }
    if (msg.m_LastSize >= 0) m_prevLastSize = oldSize;
    if ((f1 & 0x04) && m_AskPrice == kNoAsk) m_AskPrice = 0;
    if (f1 & 0x10) {
        if (oldHigh > 0 && msg.m_HighPrice <= oldHigh) m_HighPrice = oldHigh;
        if (m_HighPrice > m_High52Week && m_High52Week != 0) m_High52Week = m_HighPrice;
    }
    if (f1 & 0x20) {
        if (oldLow > 0 && msg.m_LowPrice >= oldLow) m_LowPrice = oldLow;
        if (m_Low52Week != 0 && m_LowPrice < m_Low52Week) m_Low52Week = m_LowPrice;
    }
    // Compared first: the time texts are shared with the connection's worker, and an
    // equal one is not taken again.
    if (!msg.m_UpdateTime.isEmpty() && m_updateTime != msg.m_UpdateTime) m_updateTime = msg.m_UpdateTime;
    const bool openChanged = (f1 & 0x08) || (!hadOpen && IsValid(0, Open));
    Derive(r.lastSet, m_CumVolume != oldVolume || m_TradedValue != oldTraded, openChanged);
}

void CQuoteInfo::Derive(bool lastChanged, bool volumeChanged, bool openChanged)
{
    const double bid = m_BidPrice > 0 ? m_BidPrice : 0, ask = m_AskPrice > 0 ? m_AskPrice : 0;
    m_mid = (bid + ask) / 2;
    m_spread = ask - bid;
    m_markPrice = m_auctionPriceCopy > 0 ? m_auctionPriceCopy : m_LastPrice;
    if (volumeChanged) m_vwap = m_CumVolume > 0 ? m_TradedValue / m_CumVolume : 0;
    if ((lastChanged || openChanged) && m_OpenPrice > 0) {
        m_changeFromOpen = m_LastPrice - m_OpenPrice;
        m_changeFromOpenPct = m_changeFromOpen * 100.0 / m_OpenPrice;
    }
    if (openChanged && m_ClosePrice > 0 && m_OpenPrice > 0) {
        m_openChange = m_OpenPrice - m_ClosePrice;
        m_openChangePct = m_openChange * 100.0 / m_ClosePrice;
    }
}
