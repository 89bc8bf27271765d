// The cache's orders and executions: keyed by RecordId ("%d"), an order sent from
// here by its TempId until its first update re-keys it.
#include <QDateTime>

#include "core/cache/BaseCache.h"
#include "core/global/Global.h"
#include "protocol/orders/OrderMsgs.h"
#include "protocol/orders/OrderUpdateMsgs.h"
#include "protocol/orders/TradeUpdateMsgs.h"
#include "protocol/transport/DataSocket.h"

namespace {
QString RecordKey(qint32 recordId)
{
    return QString::number(recordId);
}

COrderCompanion* Companion(const COrderUpdateItem* order)
{
    return static_cast<COrderCompanion*>(order->m_CacheLink.get());
}

COrderUpdateItem* NewOrder()
{
    auto* order = new COrderUpdateItem;
    order->m_CacheLink = new COrderCompanion;
    return order;
}

QString TimeText(qint64 secs)
{
    return QDateTime::fromSecsSinceEpoch(secs).toString(QStringLiteral("yyyyMMddHHmmss"));
}
} // namespace

void CBaseCache::FreeOrder(COrderUpdateItem* order)
{
    if (!order) return;
    delete Companion(order);
    delete order;
}

CBaseCache::COrderMap* CBaseCache::GetOrderMap(char instrument)
{
    const int i = OrderIndex(instrument);
    return i < 0 ? nullptr : &m_allOrders[i];
}

CBaseCache::COrderMap* CBaseCache::GetOpenOrderMap(char instrument)
{
    const int i = OrderIndex(instrument);
    return i < 0 ? nullptr : &m_openOrders[i];
}

void CBaseCache::StoreOrder(int index, const QString& key, COrderUpdateItem* order)
{
    COrderMap& all = m_allOrders[index];
    COrderMap& open = m_openOrders[index];
    auto it = all.find(QStringView(key));
    if (it == all.end()) {
        all.emplace(key, order);
    } else if (it->second != order) {
        // A later record of the same order replaces the one held: the old one goes, and
        // with it its place among the open orders.
        open.erase(key);
        FreeOrder(it->second);
        it->second = order;
    }
    if (order->m_LvsQty > 0)
        open[key] = order;
    else
        open.erase(key);
}

COrderUpdateItem* CBaseCache::AddSentOrder(const COrderMsg& msg)
{
    const int i = OrderIndex(msg.m_Instrument);
    if (i < 0 || msg.m_TempId.isEmpty()) return nullptr;
    COrderMap& all = m_allOrders[i];
    auto it = all.find(QStringView(msg.m_TempId));
    COrderUpdateItem* order = it != all.end() ? it->second : NewOrder();
    static_cast<COrderFields&>(*order) = static_cast<const COrderFields&>(msg);
    order->m_Instrument = msg.m_Instrument;
    order->m_OrderTime = TimeText(m_global.GetServerTime());
    order->m_LvsQty = msg.m_Qty;
    order->m_Status = OrderStatus::New;
    StoreOrder(i, msg.m_TempId, order);
    return order;
}

bool CBaseCache::HasSentOrder(const COrderUpdateMsg& update, char instrument)
{
    const int i = OrderIndex(instrument);
    return i >= 0 && !update.m_TempId.isEmpty() && m_allOrders[i].count(QStringView(update.m_TempId)) != 0;
}

COrderUpdateItem* CBaseCache::UpdateOrder(const COrderUpdateMsg& update, char instrument)
{
    const int i = OrderIndex(instrument);
    if (i < 0) return nullptr;
    COrderMap& all = m_allOrders[i];
    COrderMap& open = m_openOrders[i];
    const QString key = RecordKey(update.m_RecordId);

    COrderUpdateItem* order = nullptr;
    if (!update.m_TempId.isEmpty()) {
        auto t = all.find(QStringView(update.m_TempId));
        if (t != all.end()) {
            order = t->second;
            all.erase(t);
            open.erase(update.m_TempId);
        }
    }
    if (!order) {
        auto k = all.find(QStringView(key));
        if (k != all.end()) order = k->second;
    }

    if (order && update.m_Action == 'D') {
        auto k = all.find(QStringView(key));
        if (k != all.end() && k->second == order) all.erase(k);
        auto o = open.find(QStringView(key));
        if (o != open.end() && o->second == order) open.erase(o);
        m_deletedOrders.push_back(order);
        AppendOrderJournal(*order);
        return order;
    }
    if (order) {
        const qint32 saved = order->m_Status;
        update.FillItem(*order);
        if (order->m_Status == OrderStatus::Statused) order->m_Status = saved;
    } else {
        order = NewOrder();
        update.FillItem(*order);
    }
    order->m_Instrument = instrument;
    StoreOrder(i, key, order);
    if (instrument == 'O' && (order->m_OrderFlags2 & 0x08)) m_optionsSpreadSymbols[order->m_SpreadId] = order->m_Sym;
    AppendOrderJournal(*order);
    return order;
}

qint32 CBaseCache::LoadOrderListReply(COrderListRplyMsg& reply)
{
    const int i = OrderIndex(reply.m_Instrument);
    if (i < 0) return 0;
    qint32 last = 0;
    for (COrderUpdateItem* item = reply.GetFirstItem(); item; item = reply.GetNextItem()) {
        // The listed order takes the place of a sent order still held under its TempId.
        if (!item->m_TempId.isEmpty()) {
            auto t = m_allOrders[i].find(QStringView(item->m_TempId));
            if (t != m_allOrders[i].end()) {
                COrderUpdateItem* sent = t->second;
                m_allOrders[i].erase(t);
                m_openOrders[i].erase(item->m_TempId);
                FreeOrder(sent);
            }
        }
        auto* order = new COrderUpdateItem(*item);
        order->m_CacheLink = new COrderCompanion;
        order->m_Instrument = reply.m_Instrument;
        StoreOrder(i, RecordKey(order->m_RecordId), order);
        if (reply.m_Instrument == 'O' && (order->m_OrderFlags2 & 0x08))
            m_optionsSpreadSymbols[order->m_SpreadId] = order->m_Sym;
        last = order->m_RecordId;
    }
    return last;
}

void CBaseCache::DropUnconfirmedOrder(const COrderMsg& msg)
{
    const int i = OrderIndex(msg.m_Instrument);
    if (i < 0 || msg.m_TempId.isEmpty()) return;
    auto it = m_allOrders[i].find(QStringView(msg.m_TempId));
    if (it == m_allOrders[i].end() || it->second->m_RecordId > 0) return;
    COrderUpdateItem* order = it->second;
    m_allOrders[i].erase(it);
    m_openOrders[i].erase(msg.m_TempId);
    FreeOrder(order);
}

void CBaseCache::SendListRequest(CBaseMsg& request)
{
    CDataSocket* socket = m_global.GetDataSocket();
    if (!socket) return;
    if (CDataSocket::IsLive(socket)) socket->FillSourceInfo(request);
    m_global.SendToServer(request);
}

void CBaseCache::RequestOrderList(qint32 start, char instrument)
{
    const int i = OrderIndex(instrument);
    if (start == 0 && i >= 0) {
        if (m_lists.m_orderListRequested[i]) return;
        m_lists.m_orderListRequested[i] = true;
        m_lists.m_orderListComplete[i] = false;
        m_lists.m_lastOrderId[i] = 0;
        m_lists.m_orderListContinues[i] = false;
        ClearOrders(instrument);
        if (instrument == 'E') {
            ClearCxlInfo();
            ClearOrderFix();
        }
    }
    COrderListRqstMsg request;
    request.m_Instrument = instrument;
    request.m_Station = m_global.GetTraderId();
    request.m_RqstType = '>';
    request.m_RecordId = start;
    request.m_RecordCnt = OrderPageSize;
    SendListRequest(request);
}

COrderUpdateItem* CBaseCache::FindOrderByKey(QStringView key)
{
    for (COrderMap& map : m_allOrders) {
        auto it = map.find(key);
        if (it != map.end()) return it->second;
    }
    return nullptr;
}

COrderUpdateItem* CBaseCache::FindOrder(qint32 recordId)
{
    return FindOrderByKey(RecordKey(recordId));
}

COrderUpdateItem* CBaseCache::FindOpenOrder(qint32 recordId)
{
    const QString key = RecordKey(recordId);
    for (COrderMap& map : m_openOrders) {
        auto it = map.find(QStringView(key));
        if (it != map.end()) return it->second;
    }
    return nullptr;
}

// ---------------------------------------------------------------- executions

CBaseCache::CTradeMap* CBaseCache::GetTradeMap(char instrument)
{
    const int i = TradeIndex(instrument);
    return i < 0 ? nullptr : &m_trades[i];
}

CTradeUpdateItem* CBaseCache::UpdateTrade(const CTradeUpdateMsg& update)
{
    CTradeMap* map = GetTradeMap(update.m_Instrument);
    if (!map) return nullptr;
    auto it = map->find(update.m_RecordId);
    CTradeUpdateItem* trade = nullptr;
    if (it != map->end()) {
        if (update.m_Action == 'D') {
            trade = it->second.get();
            m_deletedTrades.push_back(std::move(it->second));
            map->erase(it);
        } else {
            trade = it->second.get();
            update.FillItem(*trade);
        }
    } else {
        if (update.m_Action == 'D') return nullptr;
        auto fresh = std::make_unique<CTradeUpdateItem>();
        update.FillItem(*fresh);
        trade = fresh.get();
        map->emplace(update.m_RecordId, std::move(fresh));
    }
    m_symbolCurrencies[trade->m_Sym] = trade->m_Currency;
    return trade;
}

qint32 CBaseCache::LoadTradeReply(CTradeListRplyMsg& reply)
{
    CTradeMap* map = GetTradeMap(reply.m_Instrument);
    if (!map) return 0;
    qint32 last = 0;
    for (CTradeUpdateItem* item = reply.GetFirstItem(); item; item = reply.GetNextItem()) {
        auto copy = std::make_unique<CTradeUpdateItem>(*item);
        copy->m_Instrument = reply.m_Instrument;
        m_symbolCurrencies[copy->m_Sym] = copy->m_Currency;
        last = copy->m_RecordId;
        (*map)[last] = std::move(copy);
    }
    return last;
}

void CBaseCache::RequestTradeList(qint32 start, char instrument)
{
    const int i = TradeIndex(instrument);
    if (start == 0 && i >= 0) {
        if (m_lists.m_tradeListRequested[i]) return;
        m_lists.m_tradeListRequested[i] = true;
        m_lists.m_tradeListComplete[i] = false;
        m_lists.m_lastTradeId[i] = 0;
        m_lists.m_tradeListContinues[i] = false;
        ClearTrades(instrument);
    }
    CTradeListRqstMsg request;
    request.m_Instrument = instrument;
    request.m_Station = m_global.GetTraderId();
    request.m_Date = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd"));
    request.m_RqstType = '>';
    request.m_RecordId = start;
    request.m_RecordCnt = TradePageSize;
    SendListRequest(request);
}
