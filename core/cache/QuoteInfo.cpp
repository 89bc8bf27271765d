#include "core/cache/QuoteInfo.h"

#include <QDateTime>
#include <QHash>
#include <cmath>

#include "core/cache/BaseCache.h"
#include "core/cache/SpreadInfo.h"
#include "core/cache/WindowHost.h"
#include "core/global/Global.h"
#include "core/trading/OptionModel.h"
#include "platform/WallClock.h"
#include "protocol/marketdata/QuoteMsgs.h"
#include "protocol/marketinfo/SymbolMsgs.h"
#include "protocol/texts/DateTexts.h"
#include "protocol/texts/Formatting.h"

namespace {
constexpr double kNoAsk = 99999;
constexpr double kEps = 1e-10;

template <class T> inline void SetIfDiffers(T& dst, const T& src)
{
    if (!(dst == src)) dst = src;
}

inline void TakeText(QString& to, const QString& from)
{
    if (!from.isEmpty()) SetIfDiffers(to, from);
}

// '?' resolved against the price before: up, down, or the tick as it was.
inline char ResolveTick(char tick, double price, double before, char previous)
{
    if (tick != '?') return tick;
    if (price > before + kEps) return 'U';
    if (price < before - kEps) return 'D';
    return previous;
}

inline double Pct(double change, double base)
{
    return base != 0 ? change * 100.0 / base : 0;
}

// A price's difference from a base price, and that difference in percent of the base.
inline void SetDifference(double& difference, double& pct, double price, double base)
{
    difference = price - base;
    pct = Pct(difference, base);
}

const CQuoteInfo::CSettings& DefaultSettings()
{
    static const CQuoteInfo::CSettings settings;
    return settings;
}
} // namespace

double GetQuoteMidPrice(const CQuoteInfo& record)
{
    if (!(record.m_BidPrice > 0)) return record.m_AskPrice;
    if (!(record.m_AskPrice > 0)) return record.m_BidPrice;
    return record.m_mid;
}

CQuoteInfo::CQuoteInfo()
{
    NormalizeAbsent();
}

CQuoteInfo::CQuoteInfo(const CQuoteItem& item, const CQuoteRplyMsg& reply, bool quiet, CSocketThread* connection,
                       CBaseCache* cache)
    : m_cache(cache)
{
    ApplyQuoteItem(item, reply, quiet, connection);
}

CQuoteInfo::CQuoteInfo(CQuoteMsg& quoteMsg, CBaseCache* cache) : m_cache(cache)
{
    ApplyQuoteMsg(quoteMsg, true);
    NormalizeAbsent();
}

CQuoteInfo::~CQuoteInfo()
{
    // The spreads are not ours; they stop pointing here.
    for (CSpreadInfo* spread : std::as_const(m_spreads)) {
        if (!spread) continue;
        if (spread->m_item1 == this) spread->m_item1 = nullptr;
        if (spread->m_item2 == this) spread->m_item2 = nullptr;
    }
}

const CQuoteInfo::CSettings& CQuoteInfo::Settings() const
{
    return m_cache ? m_cache->QuoteSettings() : DefaultSettings();
}

void CQuoteInfo::Clear()
{
    CBaseCache* cache = m_cache;
    *this = CQuoteInfo(); // every derived value at its empty state
    m_cache = cache;
    CQuoteItem::Reset();
}

void CQuoteInfo::NormalizeAbsent()
{
    using namespace QuoteValid;
    const auto zeroIfAbsent = [this](double& v, quint8 bit) {
        if (!IsValid(0, bit) && v < 0) v = 0;
    };
    zeroIfAbsent(m_LastPrice, QuoteValid::Last);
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
    const quint8 a = it.m_ValidFlags[0], b = it.m_ValidFlags[1];

    // 1. The kind of instrument, by the letter and the symbol's shape.
    if (m_cache) {
        m_Instrument = m_cache->GetGlobal().GetInstrumentKind(it.m_Symbol, it.m_Instrument);
    } else {
        const char c = it.m_Instrument;
        m_Instrument = (c == 'B' || c == 'F' || c == 'O' || c == 'X') ? c
                       : CGlobal::IsFuturesSymbolShape(it.m_Symbol)   ? 'F'
                                                                      : 'E';
    }

    // 2. The last sale: the pre/post-market one while those count.
    char condition;
    if ((b & ExtLast) && Settings().m_prePostTrades) {
        m_LastPrice = it.m_ExtLastPrice;
        if (it.m_Aux6 >= 0) m_LastSize = it.m_Aux6; // its size, exchange and condition
        if (it.m_Aux5) m_LastExch = it.m_Aux5;
        condition = it.m_Aux7;
    } else {
        if (a & QuoteValid::Last) {
            m_LastPrice = it.m_LastPrice;
            m_LastTick = it.m_LastTick;
        } else if (a & Close) {
            m_LastPrice = it.m_ClosePrice;
        }
        if (it.m_LastSize >= 0) m_LastSize = it.m_LastSize;
        if (it.m_LastExch) m_LastExch = it.m_LastExch;
        condition = it.m_TradeCondition;
    }
    if (condition != 0) m_TradeCondition = condition;

    // 3. Texts, when the item has them.
    for (QString CQuoteItem::*text :
         {&CQuoteItem::m_LastTime,      &CQuoteItem::m_BidTime,       &CQuoteItem::m_AskTime,
          &CQuoteItem::m_Symbol,        &CQuoteItem::m_Underlying,    &CQuoteItem::m_CompanyName,
          &CQuoteItem::m_ExDivDate,     &CQuoteItem::m_Cusip,         &CQuoteItem::m_BidBrokerCode,
          &CQuoteItem::m_AskBrokerCode, &CQuoteItem::m_MarketMakerId, &CQuoteItem::m_AltMarketMakerId,
          &CQuoteItem::m_CountryCode,   &CQuoteItem::m_AuxText1,      &CQuoteItem::m_AuxText2,
          &CQuoteItem::m_AuxText3,      &CQuoteItem::m_AuxText4,      &CQuoteItem::m_AuxText5,
          &CQuoteItem::m_AuxText6,      &CQuoteItem::m_AuxText7,      &CQuoteItem::m_AuxText8})
        TakeText(this->*text, it.*text);
    if (!it.m_Maturity.isEmpty())
        m_Maturity = it.m_Maturity;
    else if (m_Instrument == 'O')
        m_Maturity = QStringLiteral("99999999");

    // 4. Prices by their presence bits.
    if (a & Bid) {
        m_BidPrice = it.m_BidPrice;
        m_BidTick = it.m_BidTick;
    }
    if (a & Ask) {
        m_AskPrice = it.m_AskPrice;
        m_AskTick = it.m_AskTick;
    }
    if (a & High) m_HighPrice = it.m_HighPrice;
    if (a & Low) m_LowPrice = it.m_LowPrice;
    if (a & Open) m_OpenPrice = it.m_OpenPrice;
    if (a & Close) m_ClosePrice = it.m_ClosePrice;
    if (b & TradedValue2) m_TradedValue = it.m_TradedValue;
    if (b & AuxValue1) m_AuxValue1 = it.m_AuxValue1;
    if (b & AuxValue2) m_AuxValue2 = it.m_AuxValue2;
    if (b & AuxValue3) m_AuxValue3 = it.m_AuxValue3;
    if (b & 0x40) m_StrikePrice = it.m_StrikePrice;
    if (b & ExtLast) {
        m_ExtLastPrice = it.m_ExtLastPrice;
        m_Aux6 = it.m_Aux6;
    }
    if (it.IsValid(2, Auction3)) m_AuctionPrice = it.m_AuctionPrice;

    // 5. Numbers and codes.
    if (it.m_BidSize >= 0) m_BidSize = it.m_BidSize;
    if (it.m_AskSize >= 0) m_AskSize = it.m_AskSize;
    if (it.m_CumVolume >= 0) m_CumVolume = it.m_CumVolume;
    if (it.m_QuoteService >= 0) m_QuoteService = it.m_QuoteService;
    if (it.m_PriceScale >= 0) m_PriceScale = it.m_PriceScale;
    if (it.m_QuoteCondition >= 0) m_QuoteCondition = it.m_QuoteCondition;
    if (it.m_OpenInterest > 0) m_OpenInterest = it.m_OpenInterest;
    if (it.m_AuxValue4 > 0) m_AuxValue4 = it.m_AuxValue4; // volatility
    if (it.m_Aux4 > 0) m_Aux4 = it.m_Aux4;                // shares per contract
    if (it.m_Aux9 > 0) {                                  // contract multiplier
        m_Aux9 = it.m_Aux9;
        m_pointValue = it.m_Aux9;
    }
    for (qint32 CQuoteItem::*count : {&CQuoteItem::m_Aux1, &CQuoteItem::m_Aux2, &CQuoteItem::m_Aux8,
                                      &CQuoteItem::m_Aux10, &CQuoteItem::m_Aux11, &CQuoteItem::m_Aux12})
        if (it.*count > 0) this->*count = it.*count;
    // The quote servers carry the symbol's two quantity units in Aux1 and Aux2 (the board lot).
    if (it.m_Aux1 > 0) m_lotUnit = it.m_Aux1;
    if (it.m_Aux2 > 0) m_roundLot = it.m_Aux2;
    for (char CQuoteItem::*code :
         {&CQuoteItem::m_ListingExch, &CQuoteItem::m_Exch, &CQuoteItem::m_BidExch, &CQuoteItem::m_AskExch,
          &CQuoteItem::m_Bbo, &CQuoteItem::m_PutCall, &CQuoteItem::m_Market, &CQuoteItem::m_Aux3, &CQuoteItem::m_Aux5,
          &CQuoteItem::m_Aux7})
        if (it.*code != 0) this->*code = it.*code;
    for (int i = 0; i < 2; ++i)
        if (it.m_StateBytes[i] != 0) m_StateBytes[i] = it.m_StateBytes[i];
    if (it.m_ShortRestriction > 0) {
        m_ShortRestriction = it.m_ShortRestriction;
        if (m_cache) m_cache->UpdateMdxInfoFromQuote(it);
    }

    // 6. Volumes, 52-week values and fundamentals by their bits.
    if ((a & 0x80) || (b & 0x02)) m_AvgVolume = it.m_AvgVolume;
    if (b & 0x03) {
        m_High52Week = it.m_High52Week;
        m_Low52Week = it.m_Low52Week;
    }
    if (b & 0x02) {
        m_SharesOutstanding = it.m_SharesOutstanding;
        m_SpCode = it.m_SpCode;
        m_DivFreq = it.m_DivFreq;
        m_Eps = it.m_Eps;
        m_Beta = it.m_Beta;
        m_DivAmt = it.m_DivAmt;
    }

    // 7. The dividends expected before expiry, always.
    for (int i = 0; i < 4; ++i) {
        m_DividendAmount[i] = it.m_DividendAmount[i];
        m_DividendDate[i] = it.m_DividendDate[i];
    }

    // 8. A presence bit or mark once set stays set.
    for (int i = 0; i < 3; ++i)
        m_ValidFlags[i] |= it.m_ValidFlags[i];
    m_StateBytes[2] |= it.m_StateBytes[2];
}

void CQuoteInfo::SetChange()
{
    SetDifference(m_change, m_changePct, m_LastPrice, m_ClosePrice);
}

void CQuoteInfo::SetOpenChange()
{
    SetDifference(m_openChange, m_openChangePct, m_OpenPrice, m_ClosePrice);
}

void CQuoteInfo::SetChangeFromOpen()
{
    SetDifference(m_changeFromOpen, m_changeFromOpenPct, m_LastPrice, m_OpenPrice);
}

void CQuoteInfo::SetChangeFromHigh()
{
    SetDifference(m_changeFromHigh, m_changeFromHighPct, m_LastPrice, m_HighPrice);
}

void CQuoteInfo::SetChangeFromLow()
{
    SetDifference(m_changeFromLow, m_changeFromLowPct, m_LastPrice, m_LowPrice);
}

void CQuoteInfo::SetVwap()
{
    m_vwap = m_CumVolume > 0 ? m_TradedValue / m_CumVolume : 0;
}

void CQuoteInfo::SetQuoteDerived()
{
    m_mid = (m_BidPrice + m_AskPrice) / 2;
    m_spread = m_AskPrice - m_BidPrice;
    m_markPrice = m_auctionPriceCopy > 0 ? m_auctionPriceCopy : m_LastPrice;
    m_bidCopy = m_BidPrice;
    m_askCopy = m_AskPrice;
}

void CQuoteInfo::ApplyQuoteItem(const CQuoteItem& item, const CQuoteRplyMsg& reply, bool quiet,
                                CSocketThread* connection)
{
    m_connection = connection;
    m_linkLost = 0;
    m_changed = 1;
    if (m_cache) m_cache->m_quoteMarksPending = true;
    m_subscribed = (reply.m_SpecialInst & 0x2) == 0;
    MergeItem(item);
    NormalizeAbsent();

    bool entitled = m_QuoteService == 127, second = entitled;
    if (m_cache) m_cache->GetGlobal().m_stationCfg.TestQuoteEntitlement(m_QuoteService, entitled, second);
    m_entitled = entitled;
    m_entitled2 = second;

    if (m_Underlying.isEmpty()) m_Underlying = reply.m_Underlying.isEmpty() ? item.m_Symbol : reply.m_Underlying;
    if (m_Instrument == 'O' && m_cache) m_cache->NoteOptionUnderlying(m_Underlying);

    ResolvePointValue();

    SetChange();
    SetOpenChange();
    SetVwap();
    SetIfDiffers(m_updateTime, m_LastTime);
    m_auctionPriceCopy = HasAuctionMark() ? m_AuctionPrice : 0;
    SetQuoteDerived();
    if (m_OpenPrice != 0) SetChangeFromOpen();
    if (m_HighPrice != 0) SetChangeFromHigh();
    if (m_LowPrice != 0) SetChangeFromLow();

    BuildDescription();

    if (quiet) return;
    UpdateSpreads(true);
    if (m_Instrument == 'E' && m_cache)
        m_cache->RecalcOptionQuotes(m_Symbol, false);
    else if (m_Instrument == 'O')
        RecalcOption();
}

bool CQuoteInfo::ResolvePointValue()
{
    const double before = m_pointValue;
    if (m_Instrument == 'F' && m_cache) {
        QString root;
        if (m_cache->GetGlobal().GetFuturesRoot(m_Symbol, root)) {
            const CSymItem* entry = m_cache->FindFuturesSymbol(root);
            if (entry && entry->m_PointValue > 0) m_pointValue = entry->m_PointValue;
        }
    }
    if (m_Aux4 < 1) m_Aux4 = m_Instrument == 'O' ? 100 : 1;
    if (!(m_pointValue > 0)) m_pointValue = m_Aux4;
    return m_pointValue != before;
}

void CQuoteInfo::ApplyQuoteMsg(CQuoteMsg& msg, bool full)
{
    const CSettings& settings = Settings();
    quint8& f1 = msg.m_ValidFlags[0];
    const quint8 f2 = msg.m_ValidFlags[1];

    // 1. The values the price alerts compare against.
    m_changed = 1;
    if (m_cache) m_cache->m_quoteMarksPending = true;
    if (m_cache) m_cache->RememberPrevQuoteValues(*this);

    // 2. The update time and the codes of the quote's source.
    if (msg.m_UpdateTime.isEmpty()) {
        const qint64 now = m_cache ? m_cache->GetGlobal().GetServerTime() : WallClock::NowSecs();
        msg.m_UpdateTime = FormatTimeHms(now);
    }
    SetIfDiffers(m_updateTime, msg.m_UpdateTime);
    m_PriceScale = msg.m_PriceScale;
    m_Market = msg.m_Market;
    if (msg.m_LastExch) {
        m_LastExch = msg.m_LastExch;
        SetIfDiffers(m_LastTime, m_updateTime);
    }
    if (msg.m_BidExch) {
        m_BidExch = msg.m_BidExch;
        SetIfDiffers(m_BidTime, m_updateTime);
    }
    if (msg.m_AskExch) {
        m_AskExch = msg.m_AskExch;
        SetIfDiffers(m_AskTime, m_updateTime);
    }

    // 3. An auction.
    const bool auction = (f2 & 0x08) != 0;
    if (auction) {
        m_StateBytes[2] = msg.m_AuctionState ? msg.m_AuctionState : 1;
        m_auctionPriceCopy = msg.m_AuctionPrice;
    }

    // 4. The last sale.
    bool lastChanged = false;
    if ((f1 & 0x01) || ((f1 & 0x40) && settings.m_prePostTrades)) {
        if (!auction) {
            m_StateBytes[2] = 0;
            m_auctionPriceCopy = 0;
        }
        if (!(settings.m_useClosePrice && m_QuoteCondition == 59)) {
            const char tick = ResolveTick(msg.m_LastTick, msg.m_LastPrice, m_LastPrice, m_LastTick);
            m_prevLastPrice = m_LastPrice;
            m_prevLastTick = m_LastTick;
            m_LastPrice = msg.m_LastPrice;
            m_LastTick = tick;
            SetChange();
            lastChanged = true;
            if ((f1 & 0x01) && m_OpenPrice == 0 && !(f1 & 0x08)) {
                msg.m_OpenPrice = msg.m_LastPrice; // the first trade opens the day
                f1 |= 0x08;
            }
        }
    }

    // 5. The last size.
    if (msg.m_LastSize >= 0) {
        m_prevLastSize = m_LastSize;
        m_LastSize = msg.m_LastSize;
    } else if (settings.m_prePostTrades && msg.m_ExtLastSize >= 0) {
        m_prevLastSize = m_LastSize;
        m_LastSize = msg.m_ExtLastSize;
    }

    // 6, 7. Traded value and auction price.
    const double tradedBefore = m_TradedValue;
    if (f1 & 0x80) m_TradedValue = msg.m_TradedValue;
    if (f2 & 0x10) m_AuctionPrice = msg.m_AuctionPrice;

    // 8. Bid and ask.
    if (f1 & 0x02) {
        m_BidTick = ResolveTick(msg.m_BidTick, msg.m_BidPrice, m_BidPrice, m_BidTick);
        m_BidPrice = msg.m_BidPrice;
    }
    if (msg.m_BidSize >= 0) m_BidSize = msg.m_BidSize;
    if (f1 & 0x04) {
        m_AskTick = ResolveTick(msg.m_AskTick, msg.m_AskPrice, m_AskPrice, m_AskTick);
        m_AskPrice = msg.m_AskPrice == kNoAsk ? 0 : msg.m_AskPrice;
    }
    if (msg.m_AskSize >= 0) m_AskSize = msg.m_AskSize;

    // 9. High, low and open. A high or low that the record does not take leaves the
    // message without it.
    bool highChanged = false, lowChanged = false, openChanged = false;
    if (f1 & 0x10) {
        if (msg.m_HighPrice > m_HighPrice + kEps || m_HighPrice == 0) {
            m_HighPrice = msg.m_HighPrice;
            if (m_HighPrice > m_High52Week) m_High52Week = m_HighPrice;
            highChanged = true;
        } else {
            f1 &= quint8(~0x10);
        }
    }
    if (f1 & 0x20) {
        if (msg.m_LowPrice < m_LowPrice - kEps || m_LowPrice == 0) {
            m_LowPrice = msg.m_LowPrice;
            if (m_Low52Week != 0 && m_Low52Week > m_LowPrice) m_Low52Week = m_LowPrice;
            lowChanged = true;
        } else {
            f1 &= quint8(~0x20);
        }
    }
    if (f1 & 0x08) {
        m_OpenPrice = msg.m_OpenPrice;
        SetOpenChange();
        openChanged = true;
    }

    // 10. Volume, further prices and states.
    const qint32 volumeBefore = m_CumVolume;
    if (msg.m_CumVolume >= 0) m_CumVolume = msg.m_CumVolume;
    if (f2 & 0x01) m_AuxValue1 = msg.m_AuxValue1;
    if (f2 & 0x02) m_AuxValue2 = msg.m_AuxValue2;
    if (f2 & 0x04) m_AuxValue3 = msg.m_AuxValue3;
    if (msg.m_OpenInterest > 0) m_OpenInterest = msg.m_OpenInterest;
    if (msg.m_QuoteCondition >= 0) m_QuoteCondition = msg.m_QuoteCondition;
    if (msg.m_ShortRestriction > 0) {
        m_ShortRestriction = msg.m_ShortRestriction;
        if (m_cache) m_cache->UpdateMdxInfoFromQuote(*this);
    }

    // 11. Derived values.
    SetQuoteDerived();
    if (m_CumVolume != volumeBefore || m_TradedValue != tradedBefore) SetVwap();
    if ((lastChanged || openChanged) && m_OpenPrice != 0) SetChangeFromOpen();
    if ((lastChanged || highChanged) && m_HighPrice != 0) SetChangeFromHigh();
    if ((lastChanged || lowChanged) && m_LowPrice != 0) SetChangeFromLow();

    if (!full) return;

    // 12a. A trade without a condition is placed against the symbol's quote.
    if ((f1 & 0x01) && msg.m_TradeCondition == '0' && m_cache) {
        if (const CQuoteInfo* quote = m_cache->FindQuoteInfoByKey(msg.m_Symbol)) {
            const double p = msg.m_LastPrice, bid = quote->m_BidPrice, ask = quote->m_AskPrice;
            if (std::fabs(p - bid) <= kEps)
                msg.m_TradeCondition = '2';
            else if (p < bid)
                msg.m_TradeCondition = '1';
            else if (std::fabs(p - ask) <= kEps)
                msg.m_TradeCondition = '4';
            else if (p > ask)
                msg.m_TradeCondition = '5';
            else
                msg.m_TradeCondition = '3';
        }
    }
    // 12b. The message's identity, texts and presence bits.
    SetIfDiffers(m_Symbol, msg.m_Symbol);
    m_Exch = msg.m_Exch;
    m_Bbo = msg.m_Bbo;
    m_TradeCondition = msg.m_TradeCondition;
    m_QuoteService = msg.m_QuoteService;
    SetIfDiffers(m_BidBrokerCode, msg.m_BidBrokerCode);
    SetIfDiffers(m_AskBrokerCode, msg.m_AskBrokerCode);
    SetIfDiffers(m_AuxText6, msg.m_AuxText6);
    SetIfDiffers(m_AuxText7, msg.m_AuxText7);
    m_ValidFlags[0] |= quint8(f1 & 0x3F);
    if (f1 & 0x80) m_ValidFlags[1] |= QuoteValid::TradedValue2;
    m_ValidFlags[1] |= quint8((f2 & 0x07) << 3);
    if (f2 & 0x10) m_ValidFlags[2] |= QuoteValid::Auction3;
}

void CQuoteInfo::BuildDescription()
{
    // Labels show "&&" as one ampersand; the company name itself only loses the escaped
    // form the servers send, so that applying this again does not double it.
    m_CompanyName.replace(QLatin1String("&AMP;"), QLatin1String("&"));
    switch (m_Instrument) {
    case 'O': {
        const QString month = CGlobal::GetMonthAbbrev(m_Maturity.mid(4, 2).toInt());
        m_description = QStringLiteral("%1 %2-%3 %4 %5")
                            .arg(m_Underlying, month, m_Maturity.mid(2, 2), FormatDoubleGrouped(m_StrikePrice, false),
                                 m_PutCall == 'C' ? QStringLiteral("CALL") : QStringLiteral("PUT"));
        return;
    }
    case 'F': {
        if (!m_cache) return;
        QString root;
        if (!m_cache->GetGlobal().GetFuturesRoot(m_Symbol, root)) return;
        const auto entry = m_cache->m_futuresSymbols.find(root);
        const auto year = m_cache->m_futuresYears.find(m_Symbol);
        if (entry == m_cache->m_futuresSymbols.end() || !entry->second || year == m_cache->m_futuresYears.end()) return;
        const QString contract = m_Symbol.section(QLatin1Char('.'), 0, 0);
        const qsizetype n = contract.size();
        const auto monthAt = [&](qsizetype back) {
            return n >= back ? CGlobal::GetFuturesMonthName(contract[n - back]) : QStringLiteral("???");
        };
        const QString& name = entry->second->m_CompanyName;
        if (IsFuturesSpreadSymbol(m_Symbol))
            m_description =
                QStringLiteral("%1 (%2-%3, %4-%5)").arg(name, monthAt(6), year->second, monthAt(3), contract.right(2));
        else
            m_description = QStringLiteral("%1 (%2-%3)")
                                .arg(name, monthAt(CGlobal::HasMarketSuffixText(m_Symbol) ? 3 : 2), year->second);
        return;
    }
    default: {
        QString name = m_CompanyName;
        m_description = name.replace(QLatin1String("&"), QLatin1String("&&"));
        return;
    }
    }
}

void CQuoteInfo::UpdateSpreads(bool withBase)
{
    if (!m_cache || m_spreads.isEmpty()) return;
    CWindowHost& host = m_cache->GetGlobal().GetWindowHost();
    for (CSpreadInfo* spread : m_spreads)
        if (spread) host.UpdateSpread(*spread, withBase, false);
}

const CQuoteInfo* CQuoteInfo::PricingUnderlying() const
{
    if (!m_cache) return nullptr;
    const CQuoteInfo* underlying = m_cache->FindQuoteInfoByKey(m_Underlying);
    return underlying && underlying->m_LastPrice != 0 ? underlying : nullptr;
}

double CQuoteInfo::GetModelVolatility(const CQuoteInfo* underlying) const
{
    switch (Settings().m_volType) {
    case 0: return underlying ? underlying->Volatility() : 0;
    case 1: return m_impliedVol;
    default: return Settings().m_volatility;
    }
}

void CQuoteInfo::RecalcOption()
{
    switch (Settings().m_greekModel) {
    case 0: RecalcClosedForm(); break;
    case 1: RecalcBinomial(); break;
    default: break;
    }
    if (m_entitled && m_cache) {
        QString key = m_Symbol;
        key += QLatin1Char('@');
        key += QChar(char16_t(quint8(m_Exch)));
        m_cache->GetGlobal().GetAutomationHost().DeliverGreeks(key, *this);
    }
}

namespace {
// What both models need of the option's dates: days from the recalculation time, the
// rate of a month, which dividends count.
struct COptionDates {
    const CBaseCache& cache;
    qint64 now;
    QString today;

    explicit COptionDates(const CBaseCache& c) : cache(c), now(c.m_optionRecalcTime), today(c.m_optionRecalcDate)
    {
        if (now == 0) {
            now = WallClock::NowSecs();
            today = FormatDateYmd(now);
        }
    }
    qint64 DaysTo(const QString& date) const { return (LocalMidnight(date) - now) / 86400; }
    // A date's local midnight, kept for one pass over the options: the pass over thousands of
    // options of a few expiries reads the time-zone rules once a date, not once an option.
    qint64 LocalMidnight(const QString& date) const
    {
        struct Kept {
            qint64 pass = -1;
            QHash<QString, qint64> midnights;
        };
        static Kept kept;
        if (kept.pass != cache.m_optionRecalcTime || cache.m_optionRecalcTime == 0 || kept.midnights.size() > 4096) {
            kept.pass = cache.m_optionRecalcTime;
            kept.midnights.clear();
        }
        if (cache.m_optionRecalcTime == 0) return ParseDateYmd(date);
        const auto it = kept.midnights.constFind(date);
        if (it != kept.midnights.constEnd()) return it.value();
        const qint64 midnight = ParseDateYmd(date);
        kept.midnights.insert(date, midnight);
        return midnight;
    }
    double Rate(const QString& date) const
    {
        const auto it = cache.m_interestRates.find(QStringView(date).left(6));
        return it == cache.m_interestRates.end() ? 0 : it->second;
    }
    bool Counts(double amount, const QString& date, const QString& expiry) const
    {
        return amount > 0 && today <= date && date <= expiry;
    }
};
} // namespace

void CQuoteInfo::RecalcBinomial()
{
    const CQuoteInfo* underlying = PricingUnderlying();
    if (!underlying) return;
    const COptionDates dates(*m_cache);
    const double s = underlying->m_LastPrice, k = m_StrikePrice, price = GetQuoteMidPrice(*this);
    const bool call = m_PutCall == 'C';
    std::vector<double> times, amounts;
    for (int i = 0; i < 4; ++i) {
        if (!dates.Counts(m_DividendAmount[i], m_DividendDate[i], m_Maturity)) continue;
        times.push_back(double(dates.DaysTo(m_DividendDate[i])) / 365.0);
        amounts.push_back(m_DividendAmount[i]);
    }
    const double r = dates.Rate(m_Maturity);
    m_expiryValid = CGlobal::IsValidDateText(m_Maturity);
    if (!m_expiryValid) return;
    const double t = double(dates.DaysTo(m_Maturity) + 1) / 365.0;
    const int steps = Settings().m_binomSteps;
    m_impliedVol = call ? COptionModel::ImpliedVolCallBinomial(price, s, k, r, t, steps, times, amounts)
                        : COptionModel::ImpliedVolPutBinomial(price, s, k, r, t, steps, times, amounts);
    const double vol = GetModelVolatility(underlying);
    if (!(vol > 0) || !(t > 0)) {
        ClearModelValues();
        return;
    }
    m_theoPrice =
        call ? COptionModel::BinomialCall(s, k, r, vol, t, steps) : COptionModel::BinomialPut(s, k, r, vol, t, steps);
    SetGreeks(call ? COptionModel::BinomialCallGreeks(s, k, r, vol, t, steps)
                   : COptionModel::BinomialPutGreeks(s, k, r, vol, t, steps));
}

void CQuoteInfo::RecalcClosedForm()
{
    const CQuoteInfo* underlying = PricingUnderlying();
    if (!underlying) return;
    const COptionDates dates(*m_cache);
    double s = underlying->m_LastPrice;
    const double k = m_StrikePrice, price = GetQuoteMidPrice(*this);
    const bool call = m_PutCall == 'C';
    for (int i = 0; i < 4; ++i) {
        if (!dates.Counts(m_DividendAmount[i], m_DividendDate[i], m_Maturity)) continue;
        const double t = double(dates.DaysTo(m_DividendDate[i])) / 365.0;
        s -= m_DividendAmount[i] * std::exp(-dates.Rate(m_DividendDate[i]) * t);
    }
    const double r = dates.Rate(m_Maturity);
    m_expiryValid = CGlobal::IsValidDateText(m_Maturity);
    if (!m_expiryValid) return;
    const double t = double(dates.DaysTo(m_Maturity) + 1) / 365.0;
    m_impliedVol = call ? COptionModel::ImpliedVolCallNewton(s, k, r, t, price)
                        : COptionModel::ImpliedVolPutNewton(s, k, r, t, price);
    const double vol = GetModelVolatility(underlying);
    if (!(vol > 0) || !(t > 0)) {
        ClearModelValues();
        return;
    }
    m_theoPrice =
        call ? COptionModel::BlackScholesCall(s, k, r, vol, t) : COptionModel::BlackScholesPut(s, k, r, vol, t);
    SetGreeks(call ? COptionModel::BlackScholesCallGreeks(s, k, r, vol, t)
                   : COptionModel::BlackScholesPutGreeks(s, k, r, vol, t));
}

// A volatility or time the model cannot use leaves the value and the greeks empty.
void CQuoteInfo::ClearModelValues()
{
    m_theoPrice = 0;
    SetGreeks(COptionGreeks());
}

void CQuoteInfo::SetGreeks(const COptionGreeks& g)
{
    m_delta = g.delta;
    m_gamma = g.gamma;
    m_theta = g.theta;
    m_vega = g.vega;
    m_rho = g.rho;
}
