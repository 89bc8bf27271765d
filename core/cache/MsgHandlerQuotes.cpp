// CMsgHandler: level 1 quotes, quote replies and depth-book messages (queued path).
#include "core/cache/BaseCache.h"
#include "core/cache/MsgHandler.h"
#include "core/cache/OldRegistration.h"
#include "core/cache/RegTable.h"
#include "core/cache/WindowHost.h"
#include "core/global/Global.h"
#include "protocol/marketdata/BookMsgs.h"
#include "protocol/marketdata/QuoteMsgs.h"

namespace {
char FirstChar(const QString& text)
{
    return text.isEmpty() ? 0 : char(text.at(0).unicode());
}

// The level 1 quote that a Quote2 stands for; its flags, market character, level and
// volume stay those of a new quote until the branch sets them.
void FromQuote2(const CQuote2Msg& q2, CQuoteMsg& q)
{
    q.m_QuoteService = q2.m_QuoteService;
    q.m_PriceScale = q2.m_PriceScale;
    q.m_Symbol = q2.m_Symbol;
    q.m_LastPrice = q2.m_LastPrice;
    q.m_LastSize = q2.m_LastSize;
    q.m_Bbo = q2.m_Bbo;
    q.m_BidPrice = q2.m_BidPrice;
    q.m_BidSize = q2.m_BidSize;
    q.m_AskPrice = q2.m_AskPrice;
    q.m_AskSize = q2.m_AskSize;
    q.m_TradedValue = q2.m_TradedValue;
    q.m_AuctionPrice = q2.m_AuctionPrice;
    q.m_UpdateTime = q2.m_UpdateTime;
    q.m_MarketMakerId = q2.m_MarketMakerId;
    q.m_AltMarketMakerId = q2.m_AltMarketMakerId;
    q.m_BidBrokerCode = q2.m_BidBrokerCode;
    q.m_AskBrokerCode = q2.m_AskBrokerCode;
    q.m_AuxText1 = q2.m_AuxText1;
    q.m_OpenInterest = q2.m_OpenInterest;
    q.m_ShortRestriction = q2.m_ShortRestriction;
    q.m_TradeCondition = q2.m_TradeCondition;
    q.m_Aux1 = q2.m_Aux1;
    q.m_Instrument = q2.m_Instrument;
    q.m_LastExch = FirstChar(q2.m_LastExch);
    q.m_BidExch = FirstChar(q2.m_BidExch);
    q.m_AskExch = FirstChar(q2.m_AskExch);
}

void SetKey(CQuoteMsg& q, char c)
{
    q.m_Object = q.m_Symbol;
    q.m_Object += QLatin1Char('@');
    q.m_Object += QChar(char16_t(quint8(c)));
}
} // namespace

int CMsgHandler::OnQuote(CQuoteMsg* quote)
{
    return ProcessQuote(quote);
}

int CMsgHandler::ProcessQuote(CQuoteMsg* quote)
{
    const bool entitled = m_global.IsMarketEnabled(quote->m_QuoteService);
    CQuoteInfo* record = nullptr;
    if (quote->m_Level != 2) {
        const QString& key = quote->m_Object;
        const char16_t feed = key.isEmpty() ? 0 : key.back().unicode();
        if (feed != u't' && feed != u'&') {
            record = m_global.GetCache().FindQuoteInfo(quote->m_Symbol, char16_t(quint8(quote->m_Exch)));
            if (record) record->ApplyQuoteMsg(*quote, m_prePostTrades);
            if (record) m_global.GetCache().EvaluatePriceAlerts(*quote, *record, quote->m_Symbol, m_prePostTrades);
        }
    }
    // Level II books, spreads, price alerts and the automation server's quotes take
    // their part here as they come.
    (void)entitled;
    return m_global.DistributeQuoteToSubscribers(*quote, record);
}

void CMsgHandler::OnQuote2(CQuote2Msg* msg)
{
    if (msg->m_Object.isEmpty()) return;
    const char16_t kind = msg->m_Object.back().unicode();
    if (kind != u'2' && kind != u'b' && kind != u'e' && kind != u'x') return;
    CQuoteMsg q;
    FromQuote2(*msg, q);
    const bool option = msg->m_Instrument == 'O';
    const quint8 f0 = msg->m_ValidFlags[0], f1 = msg->m_ValidFlags[1], f2 = msg->m_ValidFlags[2];
    const auto bidAsk = [&] {
        if ((f0 & 0x20) || (f1 & 0x40)) q.m_ValidFlags[0] |= 0x02;
        if ((f0 & 0x40) || (f1 & 0x80)) q.m_ValidFlags[0] |= 0x04;
    };

    if (kind == u'2') {
        bidAsk();
        SetKey(q, option ? '^' : '2');
        q.m_Level = 2;
        m_global.DistributeQuoteToSubscribers(q, nullptr);
        return;
    }
    q.m_Level = 1;
    if (kind == u'b' || kind == u'e') {
        bidAsk();
        if (f0 & 0x60) {
            const char c = option ? 'O' : '*';
            SetKey(q, c);
            q.m_Exch = c;
            ProcessQuote(&q);
        }
        if (f1 & 0xC0) {
            SetKey(q, option ? 'O' : q.m_LastExch);
            q.m_Exch = FirstChar(msg->m_BidExch);
            ProcessQuote(&q);
        }
        SetKey(q, option ? 'O' : '&');
        q.m_Bbo = (f0 & 0x60) == 0x60 ? 'X' : (f0 & 0x20) ? 'B' : (f0 & 0x40) ? 'A' : 0;
        m_global.DistributeQuoteToSubscribers(q, nullptr);
        if (!(f2 & 0x10)) {
            SetKey(q, option ? '^' : '2');
            q.m_Level = 2;
            m_global.DistributeQuoteToSubscribers(q, nullptr);
        }
        return;
    }

    // A trade.
    quint8 first = f0, second = f1;
    q.m_ValidFlags[0] |= 0x01;
    if ((first & 0x04) || (second & 0x08)) {
        q.m_HighPrice = q.m_LastPrice;
        q.m_ValidFlags[0] |= 0x10;
    }
    if ((first & 0x08) || (second & 0x10)) {
        q.m_LowPrice = q.m_LastPrice;
        q.m_ValidFlags[0] |= 0x20;
    }
    if ((first & 0x02) || (second & 0x04)) {
        q.m_OpenPrice = q.m_LastPrice;
        q.m_ValidFlags[0] |= 0x08;
    }
    if (f2 & 0x04) { // before or after the market
        first |= 0x01;
        second |= 0x02;
        q.m_ValidFlags[0] = quint8((q.m_ValidFlags[0] & ~0x01) | 0x40);
        q.m_ExtLastSize = q.m_LastSize;
        q.m_LastSize = -1;
    }
    if (f2 & 0x08) { // an auction
        first |= 0x01;
        second |= 0x02;
        q.m_ValidFlags[0] &= quint8(~0x01);
        q.m_ValidFlags[1] |= 0x08;
        q.m_AuctionState = 1;
    }
    if (first & 0x01) {
        const char c = option ? 'O' : '*';
        SetKey(q, c);
        q.m_Exch = c;
        q.m_CumVolume = msg->m_CompositeVolume;
        ProcessQuote(&q);
    }
    if (second & 0x02) {
        SetKey(q, option ? 'O' : q.m_LastExch);
        q.m_Exch = FirstChar(msg->m_LastExch);
        q.m_CumVolume = msg->m_ExchVolume;
        ProcessQuote(&q);
    }
    if (q.m_ValidFlags[0] & 0x40) {
        q.m_LastSize = q.m_ExtLastSize;
        q.m_ExtLastSize = -1;
        q.m_ValidFlags[0] = quint8((q.m_ValidFlags[0] & ~0x40) | 0x01);
    }
    SetKey(q, option ? 'O' : '&');
    m_global.DistributeQuoteToSubscribers(q, nullptr);
    SetKey(q, option ? 'O' : 't');
    m_global.DistributeQuoteToSubscribers(q, nullptr);
}

void CMsgHandler::OnQuoteReply(CQuoteRplyMsg* reply, CSocketThread* link)
{
    CBaseCache& cache = m_global.GetCache();
    if (reply->m_Level == 1 && reply->m_TimeSalesType != 'T' && reply->m_TimeSalesType != 'Q')
        cache.ApplyQuoteReply(*reply, link);
    if (reply->m_DestThreadId == 0) return;
    if ((reply->m_SpecialInst & 0x02) && !reply->m_Underlying.isEmpty() &&
        cache.m_optionsChains.count(QStringView(reply->m_Underlying)) == 0) {
        std::vector<CQuoteItem>& chain = cache.m_optionsChains[reply->m_Underlying];
        for (CQuoteItem* item = reply->GetFirstItem(); item; item = reply->GetNextItem())
            chain.push_back(*item);
    }
    const CGlobal::CRequester requester = m_global.RouteReplyToRequester(*reply);
    if (!(reply->m_Registering || reply->m_Registration == 1) || (reply->m_SpecialInst & 0x08) || !requester) return;

    for (CQuoteItem* item = reply->GetFirstItem(); item; item = reply->GetNextItem()) {
        char c;
        if (reply->m_Level == 2)
            c = reply->m_Instrument == 'O' ? '^' : '2';
        else if (reply->m_TimeSalesType == 'Q')
            c = '&';
        else if (reply->m_TimeSalesType == 'T')
            c = 't';
        else
            c = item->m_Instrument == 'O' ? 'O' : item->m_Exch;
        const QString key = item->m_Symbol + QLatin1Char('@') + QChar(char16_t(quint8(c)));
        if (requester.client && m_global.IsClientSocket(requester.client)) {
            m_global.GetOldRegistration().AddSubscription(key, MsgTypes::QuoteMsg, requester.client);
        } else if (requester.window) {
            m_global.GetRegTable().Register(key, MsgTypes::QuoteMsg, requester.window);
            if (c == '2' && reply->m_Instrument == 'F')
                m_global.GetRegTable().Register(key, MsgTypes::L2QuoteSnapUpdateMsg, requester.window);
        }
        if (reply->m_Level == 2) break;
    }
    // The main window's own requests (books and smart swipe orders) take their part here
    // as they come.
    if (requester.window) requester.window->RequestQuoteData(*reply);
}

void CMsgHandler::OnQuoteStatus(CQuoteStatusMsg* msg)
{
    m_global.BroadcastMessage(*msg);
}

void CMsgHandler::OnBookUpdate(CBookUpdateMsg* msg)
{
    if (!m_global.IsMarketEnabled(msg->m_QuoteEntitlement0)) return;
    m_global.DistributeToSubscribers(*msg, nullptr);
}

void CMsgHandler::OnBookReply(CBookRplyMsg* reply)
{
    if (reply->m_DestThreadId == 0) return;
    m_global.RouteReplyToRequester(*reply);
}

void CMsgHandler::OnBookSnapUpdate(CBookRplyMsg* msg)
{
    if (!m_global.IsMarketEnabled(msg->m_QuoteEntitlement0)) return;
    m_global.DistributeToSubscribers(*msg, nullptr);
}
