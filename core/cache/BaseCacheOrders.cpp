// The cache's orders and executions: keyed by RecordId ("%d"), an order sent from
// here by its TempId until its first update re-keys it.
#include <QDateTime>

#include "core/cache/BaseCache.h"
#include "core/cache/RegBase.h"
#include "core/cache/WindowHost.h"
#include "core/global/Global.h"
#include "platform/WallClock.h"
#include "protocol/orders/OrderMsgs.h"
#include "protocol/records/OrderIdMsgs.h"
#include "protocol/session/SessionMsgs.h"
#include "protocol/texts/OrderTexts.h"
#include "protocol/orders/OrderUpdateMsgs.h"
#include "protocol/orders/TradeUpdateMsgs.h"
#include "protocol/transport/DataSocket.h"

namespace {
QString RecordKey(qint32 recordId)
{
    return QString::number(recordId);
}

// The cast relies on every cached order carrying a COrderCompanion in m_CacheLink, which is why
// orders are created through NewOrder or given a companion right after they are copied.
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

// Written in local time, which ParseTimeText also assumes, so a time survives the round trip to
// the second.
QString TimeText(qint64 secs)
{
    return QDateTime::fromSecsSinceEpoch(secs).toString(QStringLiteral("yyyyMMddHHmmss"));
}

bool IsMonthCode(QChar c)
{
    return QStringView(u"FGHJKMNQUVXZ").contains(c);
}

// A calendar spread ends in two contract months, each a month code and two year digits.
bool IsSpreadTail(QStringView base)
{
    // Seven characters are the six of the two months plus at least one for the root: "ESH24M24"
    // passes, "H24M24" alone does not.
    const qsizetype n = base.size();
    return n >= 7 && IsMonthCode(base[n - 6]) && base[n - 5].isDigit() && base[n - 4].isDigit() &&
           IsMonthCode(base[n - 3]) && base[n - 2].isDigit() && base[n - 1].isDigit();
}

// The futures root of a contract symbol: its contract month (two for a calendar spread,
// a month code and one or two year digits otherwise) cut off before any market suffix,
// which stays. A symbol of no contract shape is its own root.
QString FuturesRoot(const QString& symbol)
{
    const qsizetype dot = symbol.indexOf(QLatin1Char('.'));
    const QStringView base = dot < 0 ? QStringView(symbol) : QStringView(symbol).left(dot);
    // The base ends at the first dot, while the suffix starts at the last one.
    const QStringView suffix = dot < 0 ? QStringView() : QStringView(symbol).mid(symbol.lastIndexOf(QLatin1Char('.')));
    const qsizetype n = base.size();
    qsizetype cut = 0;
    // The spread is tested first: "ESH24M24" also ends like a single month, and cutting only "M24"
    // would leave "ESH24" instead of "ES". The other branches turn "ESH24" and "ESH4" into "ES",
    // and each length check leaves at least one character of root.
    if (IsSpreadTail(base))
        cut = 6;
    else if (n > 3 && IsMonthCode(base[n - 3]) && base[n - 2].isDigit() && base[n - 1].isDigit())
        cut = 3;
    else if (n > 2 && IsMonthCode(base[n - 2]) && base[n - 1].isDigit())
        cut = 2;
    if (cut == 0) return symbol;
    return base.left(n - cut).toString() + suffix.toString();
}

bool SameSide(char a, char b)
{
    // 'E' and 'T' count as one side here; all other sides must be equal.
    const auto norm = [](char c) { return c == 'E' ? 'T' : c; };
    return norm(a) == norm(b);
}

qint64 ParseTimeText(const QString& text)
{
    const QDateTime t = QDateTime::fromString(text, QStringLiteral("yyyyMMddHHmmss"));
    // 0 marks a text that is no valid time; FindRecentNysePlusOrder skips such orders.
    return t.isValid() ? t.toSecsSinceEpoch() : 0;
}
} // namespace

// The one place where the cache frees an order: an order that someone holds (COrderHold)
// is only marked, and goes with its last hold.
void CBaseCache::FreeOrder(COrderUpdateItem* order)
{
    // The maps are not touched here, so the caller must erase or overwrite every entry that points
    // to the order, or the cache would keep a dangling pointer.
    if (!order) return;
    COrderCompanion* companion = Companion(order);
    if (companion && companion->m_holds > 0) {
        // From now on the holds own the order: COrderHold::Get returns null for it, and the last
        // Release deletes it.
        companion->m_released = true;
        return;
    }
    delete companion;
    delete order;
}

// ---------------------------------------------------------------- holds

COrderHold::COrderHold(COrderUpdateItem* order) : m_order(order)
{
    // A null order gives an empty hold, which counts nothing and releases nothing.
    if (COrderCompanion* companion = order ? Companion(order) : nullptr) ++companion->m_holds;
}

COrderHold::~COrderHold()
{
    Release();
}

// The hold moves over without a change of the count; the emptied source then has nothing to
// release in its destructor.
COrderHold::COrderHold(COrderHold&& other) noexcept : m_order(std::exchange(other.m_order, nullptr)) {}

COrderHold& COrderHold::operator=(COrderHold&& other) noexcept
{
    // Without this test a self-move would release the hold and end up empty, possibly freeing the
    // order on the way.
    if (this != &other) {
        Release();
        m_order = std::exchange(other.m_order, nullptr);
    }
    return *this;
}

COrderUpdateItem* COrderHold::Get() const
{
    if (!m_order) return nullptr;
    const COrderCompanion* companion = Companion(m_order);
    // An order the cache has let go reads as null although its memory still exists, so a holder
    // can tell after a dialog or an event loop that the order is gone.
    return companion && companion->m_released ? nullptr : m_order;
}

void COrderHold::Release()
{
    // The pointer is cleared first, so a second Release, or the destructor after it, finds nothing
    // to count down.
    COrderUpdateItem* order = std::exchange(m_order, nullptr);
    COrderCompanion* companion = order ? Companion(order) : nullptr;
    // The order is deleted only when both the last hold is gone and the cache has released it.
    // With two holds on a released order, the first Release leaves a count of 1 and returns, the
    // second deletes it; without the mark the cache still owns it.
    if (!companion || --companion->m_holds > 0 || !companion->m_released) return;
    delete companion;
    delete order;
}

// Null for an instrument without an order map, so callers must test the result.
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

// Takes ownership of the order. Both maps point to the same object under the same key, and
// m_openOrders holds it exactly while its m_LvsQty is above zero. The index must already be
// checked by the caller, and the quantity must be final before the call.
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
        // The open entry went first, so m_openOrders never points to a freed order; the slot in
        // m_allOrders is overwritten right after.
        FreeOrder(it->second);
        it->second = order;
    }
    // After 300 of 500 are executed, 200 are left and the order stays open; at 0 it leaves the
    // open map but remains in m_allOrders.
    if (order->m_LvsQty > 0)
        open[key] = order;
    else
        open.erase(key);
}

COrderUpdateItem* CBaseCache::AddSentOrder(const COrderMsg& msg)
{
    const int i = OrderIndex(msg.m_Instrument);
    // An empty TempId could not serve as a key: different sent orders would share one entry.
    if (i < 0 || msg.m_TempId.isEmpty()) return nullptr;
    COrderMap& all = m_allOrders[i];
    auto it = all.find(QStringView(msg.m_TempId));
    // Sending again under the same TempId refreshes the existing object, so pointers to it stay
    // valid.
    COrderUpdateItem* order = it != all.end() ? it->second : NewOrder();
    static_cast<COrderFields&>(*order) = static_cast<const COrderFields&>(msg);
    order->m_Instrument = msg.m_Instrument;
    order->m_OrderTime = TimeText(m_global.GetServerTime());
    // Nothing is executed yet, so the whole quantity is open. This must be set before StoreOrder,
    // which decides by it whether the order is filed as open.
    order->m_LvsQty = msg.m_Qty;
    order->m_Status = OrderStatus::New;
    StoreOrder(i, msg.m_TempId, order);
    return order;
}

// Ask this before UpdateOrder, which removes the entry under the TempId.
bool CBaseCache::HasSentOrder(const COrderUpdateMsg& update, char instrument)
{
    const int i = OrderIndex(instrument);
    return i >= 0 && !update.m_TempId.isEmpty() && m_allOrders[i].count(QStringView(update.m_TempId)) != 0;
}

// Finds the order first by TempId, then by record id, and creates it if neither is known. The
// returned pointer belongs to the cache, also after a deletion; null means an instrument without
// an order map.
COrderUpdateItem* CBaseCache::UpdateOrder(const COrderUpdateMsg& update, char instrument)
{
    const int i = OrderIndex(instrument);
    if (i < 0) return nullptr;
    COrderMap& all = m_allOrders[i];
    COrderMap& open = m_openOrders[i];
    const QString key = RecordKey(update.m_RecordId);

    COrderUpdateItem* order = nullptr;
    // The first update of an order sent from here moves it to its record key: an order held under
    // "T7" that arrives as record 1234 leaves both maps here and StoreOrder files the same object
    // under "1234". Pointers to it therefore survive the change of key.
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
        // The entry is erased only if it is this very order; one found by TempId has already left
        // the maps, and the record key might then lead to another object.
        if (k != all.end() && k->second == order) all.erase(k);
        auto o = open.find(QStringView(key));
        if (o != open.end() && o->second == order) open.erase(o);
        // A deleted order is kept in m_deletedOrders, not freed, because the journal, the caller
        // and possibly windows still use the pointer.
        m_deletedOrders.push_back(order);
        RemoveCxlInfos(*order);
        AppendOrderJournal(*order);
        return order;
    }
    if (order) {
        // Statused is a reply to a status query rather than a state of its own, so the status held
        // before the fill is put back.
        const qint32 saved = order->m_Status;
        update.FillItem(*order);
        if (order->m_Status == OrderStatus::Statused) order->m_Status = saved;
        // Set after the fill, so the caller's instrument, which also chose the map, stands.
        order->m_Instrument = instrument;
        if (!CGlobal::IsOpenOrderStatus(order->m_Status)) RemoveCxlInfos(*order);
    } else {
        order = NewOrder();
        update.FillItem(*order);
        order->m_Instrument = instrument;
        if (CGlobal::IsOpenOrderStatus(order->m_Status)) CreateCxlInfos(*order);
    }
    // Must follow the fill, since StoreOrder reads the new m_LvsQty to keep or drop the open
    // entry.
    StoreOrder(i, key, order);
    UpdateOrderFix(*order);
    // Remembers the symbol by spread id; a later order with the same id overwrites it.
    if (instrument == 'O' && (order->m_OrderFlags2 & 0x08)) m_optionsSpreadSymbols[order->m_SpreadId] = order->m_Sym;
    AppendOrderJournal(*order);
    return order;
}

// Copies a page of the list into the cache and returns the record id of its last item, or 0 for an
// empty page or an instrument without an order map.
qint32 CBaseCache::LoadOrderListReply(COrderListRplyMsg& reply)
{
    const int i = OrderIndex(reply.m_Instrument);
    if (i < 0) return 0;
    qint32 last = 0;
    for (COrderUpdateItem* item = reply.GetFirstItem(); item; item = reply.GetNextItem()) {
        // The listed order takes the place of a sent order still held under its TempId.
        if (!item->m_TempId.isEmpty()) {
            ConfirmOrderOnWire(item->m_TempId);
            auto t = m_allOrders[i].find(QStringView(item->m_TempId));
            if (t != m_allOrders[i].end()) {
                // Unlike UpdateOrder, which re-keys the object, this replaces it: the sent order
                // is freed, so a pointer kept across the load needs a COrderHold.
                COrderUpdateItem* sent = t->second;
                m_allOrders[i].erase(t);
                m_openOrders[i].erase(item->m_TempId);
                FreeOrder(sent);
            }
        }
        auto* order = new COrderUpdateItem(*item);
        // The copy needs a companion of its own, so that its holds are counted apart from those of
        // other orders.
        order->m_CacheLink = new COrderCompanion;
        order->m_Instrument = reply.m_Instrument;
        // An order already stored under this record id is replaced and freed, so loading the same
        // page twice leaves no duplicates.
        StoreOrder(i, RecordKey(order->m_RecordId), order);
        UpdateOrderFix(*order);
        if (reply.m_Instrument == 'O' && (order->m_OrderFlags2 & 0x08))
            m_optionsSpreadSymbols[order->m_SpreadId] = order->m_Sym;
        if (CGlobal::IsOpenOrderStatus(order->m_Status)) CreateCxlInfos(*order);
        last = order->m_RecordId;
    }
    return last;
}

void CBaseCache::DropUnconfirmedOrder(const COrderMsg& msg)
{
    const int i = OrderIndex(msg.m_Instrument);
    if (i < 0 || msg.m_TempId.isEmpty()) return;
    auto it = m_allOrders[i].find(QStringView(msg.m_TempId));
    // An order with a record id is known to the server and stays, even if it is still found under
    // its TempId.
    if (it == m_allOrders[i].end() || it->second->m_RecordId > 0) return;
    COrderUpdateItem* order = it->second;
    m_allOrders[i].erase(it);
    m_openOrders[i].erase(msg.m_TempId);
    FreeOrder(order);
}

void CBaseCache::ResetOrders(char instrument)
{
    if (OrderIndex(instrument) < 0) return;
    // The windows are told before the orders are cleared, so they can drop their pointers while
    // the objects still exist.
    for (CRegBase* window : m_global.GetWindowHost().OpenWindows())
        window->OnOrderListReset(instrument);
    ClearOrders(instrument);
}

void CBaseCache::ResetTrades(char instrument)
{
    if (TradeIndex(instrument) < 0) return;
    // The same order as in ResetOrders: windows first, then the executions they may point to.
    for (CRegBase* window : m_global.GetWindowHost().OpenWindows())
        window->OnTradeListReset(instrument);
    ClearTrades(instrument);
}

void CBaseCache::SendListRequest(CBaseMsg& request)
{
    CDataSocket* socket = m_global.GetDataSocket();
    if (!socket) return;
    // Only a live socket fills in the source; the request goes to SendToServer in either case.
    // Without a socket the request is dropped silently.
    if (CDataSocket::IsLive(socket)) socket->FillSourceInfo(request);
    m_global.SendToServer(request);
}

void CBaseCache::RequestOrderList(qint32 start, char instrument)
{
    const int i = OrderIndex(instrument);
    // A start of 0 begins the list anew, any other start asks for a further page and leaves the
    // stored orders alone.
    if (start == 0 && i >= 0) {
        // While the flag is set, a second request from the start does nothing; this keeps several
        // windows from resetting and loading the same list over each other.
        if (m_lists.m_orderListRequested[i]) return;
        m_lists.m_orderListRequested[i] = true;
        m_lists.m_orderListComplete[i] = false;
        m_lists.m_lastOrderId[i] = 0;
        m_lists.m_orderListContinues[i] = false;
        ResetOrders(instrument);
        // Cleared only with the 'E' list, so restarting another instrument's list leaves both as
        // they are.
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

// Goes through the instruments in index order and returns the first match. The key may be a record
// id as text or the TempId of an order not yet updated.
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

// Looks only in the map of the given instrument, unlike the overload without one.
COrderUpdateItem* CBaseCache::FindOrder(qint32 recordId, char instrument)
{
    const int i = OrderIndex(instrument);
    if (i < 0) return nullptr;
    const auto it = m_allOrders[i].find(QStringView(RecordKey(recordId)));
    return it == m_allOrders[i].end() ? nullptr : it->second;
}

COrderUpdateItem* CBaseCache::FindOpenOrder(qint32 recordId)
{
    const QString key = RecordKey(recordId);
    // An order with nothing left to execute is not found here, though FindOrder still finds it.
    for (COrderMap& map : m_openOrders) {
        auto it = map.find(QStringView(key));
        if (it != map.end()) return it->second;
    }
    return nullptr;
}

// ---------------------------------------------------------------- lookups, counts and sums

bool CBaseCache::IsHeldOrder(const COrderUpdateItem& order)
{
    return (order.m_OrderFlags2 & 0x10) != 0;
}

bool CBaseCache::CStationFilter::Passes(const COrderUpdateItem& order) const
{
    return !on || order.m_Station == trader;
}

// Reads the setting once, so that a walk over many orders can take the filter before its loop
// instead of reading the setting for each order.
CBaseCache::CStationFilter CBaseCache::GetStationFilter()
{
    CStationFilter filter;
    filter.on =
        m_global.GetWindowHost().ReadSettingInt(QStringLiteral("OES-Misc"), QStringLiteral("CxlAllByTrader"), 0);
    if (filter.on) filter.trader = m_global.GetTraderId();
    return filter;
}

bool CBaseCache::PassesStationFilter(const COrderUpdateItem& order)
{
    // For a single order; loops should keep the result of GetStationFilter.
    return GetStationFilter().Passes(order);
}

bool CBaseCache::OrderMatchesMsg(const COrderUpdateItem& order, const COrderMsg& msg)
{
    // When the message names both old exchange ids, they alone decide; a mismatch does not fall
    // back to the record id.
    if (!msg.m_OldOrderId.isEmpty() && !msg.m_OldOrderId2.isEmpty())
        return order.m_ExchOrderId == msg.m_OldOrderId && order.m_ExchOrderId2 == msg.m_OldOrderId2;
    // An order with a record id is compared by that id; one still waiting for it has only its
    // ClOrdId to go by.
    if (order.m_RecordId >= 1) return order.m_RecordId == msg.m_RecordId;
    return order.m_ClOrdId == msg.m_ClOrdId;
}

COrderUpdateItem* CBaseCache::FindOrderByClOrdId(QStringView clOrdId)
{
    // Orders without a ClOrdId would all match an empty one, so the search is refused.
    if (clOrdId.isEmpty()) return nullptr;
    for (COrderMap& map : m_allOrders)
        for (const auto& [key, order] : map)
            if (order->m_ClOrdId == clOrdId) return order;
    return nullptr;
}

COrderUpdateItem* CBaseCache::FindOrderForMsg(const COrderMsg& msg)
{
    COrderMap* open = GetOpenOrderMap(msg.m_Instrument);
    if (!open) return nullptr;
    // A ClOrdId in the message decides alone: if no open order carries it, the result is null even
    // when the record id would have matched.
    if (!msg.m_ClOrdId.isEmpty()) {
        for (const auto& [key, order] : *open)
            if (order->m_ClOrdId == msg.m_ClOrdId) return order;
        return nullptr;
    }
    auto it = open->find(QStringView(RecordKey(msg.m_RecordId)));
    return it == open->end() ? nullptr : it->second;
}

COrderUpdateItem* CBaseCache::FindFirstOrderOfSymbol(QStringView symbol, char instrument)
{
    COrderMap* all = GetOrderMap(instrument);
    if (!all) return nullptr;
    // Includes finished orders, and "first" is the order of the map's keys, not of time.
    for (const auto& [key, order] : *all)
        if (order->m_Sym == symbol) return order;
    return nullptr;
}

COrderUpdateItem* CBaseCache::PickOpenOrder(QStringView symbol, char instrument, bool newest)
{
    COrderMap* open = GetOpenOrderMap(instrument);
    if (!open) return nullptr;
    const CStationFilter filter = GetStationFilter();
    COrderUpdateItem* best = nullptr;
    for (const auto& [key, order] : *open) {
        // Orders without a record id yet are left out, as are held ones and those of other
        // stations when the filter is on.
        if (order->m_Sym != symbol || order->m_RecordId <= 0 || IsHeldOrder(*order) || !filter.Passes(*order)) continue;
        // Compares the ids as numbers, because the keys are text, in which "12" comes before "5".
        // Of 5, 9 and 12 the newest is 12 and the oldest 5.
        if (!best || (newest ? order->m_RecordId > best->m_RecordId : order->m_RecordId < best->m_RecordId))
            best = order;
    }
    return best;
}

COrderUpdateItem* CBaseCache::FindRecentNysePlusOrder(COrderMsg& msg)
{
    // This also changes the caller's message: an empty station is filled with the trader id.
    if (msg.m_Station.isEmpty()) msg.m_Station = m_global.GetTraderId();
    COrderMap* all = GetOrderMap(msg.m_Instrument);
    if (!all) return nullptr;
    const qint64 now = m_global.GetServerTime();
    for (const auto& [key, order] : *all) {
        if (order->m_Station != msg.m_Station || !SameSide(order->m_Side, msg.m_Side) || order->m_Sym != msg.m_Sym)
            continue;
        if (m_global.GetRoutedDest(order->m_Dest, order->m_Instrument) != QLatin1String("NYSE+")) continue;
        // An order with nothing open and nothing executed, such as one cancelled before any fill,
        // does not count.
        if (order->m_LvsQty <= 0 && order->m_CumExecQty <= 0) continue;
        const qint64 sent = ParseTimeText(order->m_OrderTime);
        // Sent at 12:00:00, an order still counts at 12:00:30 but not at 12:00:31. A send time
        // slightly ahead of the server clock counts too. The first match is returned, not the
        // latest.
        if (sent > 0 && now - sent <= 30) return order;
    }
    return nullptr;
}

bool CBaseCache::IsBatchIdInUse(QStringView batchId)
{
    // An empty id is never in use; otherwise any order without a batch would seem to claim it.
    if (batchId.isEmpty()) return false;
    for (COrderMap& map : m_allOrders)
        for (const auto& [key, order] : map)
            if (order->m_BatchId == batchId) return true;
    return false;
}

int CBaseCache::CountOpenOrders(QStringView symbol, QStringView account, char instrument, bool buying)
{
    COrderMap* open = GetOpenOrderMap(instrument);
    if (!open) return 0;
    int n = 0;
    // With buying false, every side that is not a buying one counts, short sales included.
    for (const auto& [key, order] : *open)
        if (order->m_Sym == symbol && order->m_Acct == account && IsBuySide(order->m_Side) == buying) ++n;
    return n;
}

// Sums the open quantity of the account's other orders as a change of position: buys add, sells
// and shorts subtract. With 300 to buy, 100 to sell and 50 to sell short, all three flags give
// 150; without shorts it is 200.
qint32 CBaseCache::GetPendingQty(const COrderMsg& msg, bool buys, bool sells, bool shorts, bool byRoot)
{
    COrderMap* open = GetOpenOrderMap(msg.m_Instrument);
    if (!open) return 0;
    // Roots matter only for futures: with byRoot, orders in "ESH4" and "ESM4" both count for the
    // root "ES". For other instruments the full symbol must match.
    const bool roots = byRoot && msg.m_Instrument == 'F';
    const QString symbol = roots ? FuturesRoot(msg.m_Sym) : msg.m_Sym;
    qint32 sum = 0;
    for (const auto& [key, order] : *open) {
        if (order->m_Acct != msg.m_Acct) continue;
        if (roots ? FuturesRoot(order->m_Sym) != symbol : order->m_Sym != symbol) continue;
        // The order the message itself refers to is left out, so replacing an order does not count
        // its quantity twice.
        if (OrderMatchesMsg(*order, msg)) continue;
        if (IsBuySide(order->m_Side)) {
            if (buys) sum += order->m_LvsQty;
        } else if (IsSellSide(order->m_Side)) {
            if (sells) sum -= order->m_LvsQty;
        } else if (IsShortSide(order->m_Side)) {
            if (shorts) sum -= order->m_LvsQty;
        }
    }
    return sum;
}

bool CBaseCache::HasOpenSellOrder(const COrderMsg& msg)
{
    COrderMap* open = GetOpenOrderMap(msg.m_Instrument);
    if (!open) return false;
    for (const auto& [key, order] : *open)
        if (order->m_Sym == msg.m_Sym && order->m_Acct == msg.m_Acct && IsSellSide(order->m_Side)) return true;
    return false;
}

namespace {
// What the children of the parent among the orders (none without a map) count together.
template <class Counts> qint32 SumOfChildren(CBaseCache::COrderMap* orders, qint32 parent, Counts counts)
{
    // The sum stays 0 for an instrument without a map as well as for a parent without children, so
    // the two cannot be told apart.
    qint32 sum = 0;
    if (orders)
        for (const auto& [key, order] : *orders)
            if (order->m_ParentRecordId == parent) sum += counts(*order);
    return sum;
}
} // namespace

qint32 CBaseCache::SumChildOrderQty(qint32 parent, char instrument)
{
    // Uses all orders, so the quantity of finished children still counts.
    return SumOfChildren(GetOrderMap(instrument), parent, [](const COrderUpdateItem& o) { return o.m_Qty; });
}

qint32 CBaseCache::SumChildExecQty(qint32 parent, char instrument)
{
    // Executed quantity remains after an order is finished, so the open orders alone would miss
    // part of it.
    return SumOfChildren(GetOrderMap(instrument), parent, [](const COrderUpdateItem& o) { return o.m_CumExecQty; });
}

qint32 CBaseCache::SumChildLeavesQty(qint32 parent, char instrument, qint32 excluded)
{
    // The open orders are enough, since a child outside that map has nothing left. The excluded
    // child counts 0: with 200 and 300 left, excluding the second gives 200.
    return SumOfChildren(GetOpenOrderMap(instrument), parent,
                         [excluded](const COrderUpdateItem& o) { return o.m_RecordId != excluded ? o.m_LvsQty : 0; });
}

// ---------------------------------------------------------------- ids, trigger prices, confirmation

void CBaseCache::ApplyOrderId(const COrderIdMsg& msg)
{
    COrderMap* all = GetOrderMap(msg.m_Instrument);
    if (!all) return;
    // Only the record key is tried, so an order still filed under its TempId is not reached. For
    // an unknown order nothing is stored and OnCancelConfirmed is not called.
    auto it = all->find(QStringView(RecordKey(msg.m_RecordId)));
    if (it == all->end()) return;
    COrderUpdateItem* order = it->second;
    order->m_ExchClOrdId = msg.m_ExchClOrdId;
    order->m_ExchOrderId = msg.m_ExchOrderId;
    order->m_ExchOrderId2 = msg.m_ExchOrderId2;
    order->m_MsgConfirm = msg.m_MsgConfirm;
    order->m_SenderPid = msg.m_SenderPid;
    OnCancelConfirmed(msg);
}

void CBaseCache::ApplyTriggerPrice(const CGeneralEventMsg& msg)
{
    // Both the order (bit 0, 1) and its trigger price (bit 1, 2) are valid, as the message writes them.
    if (!msg.CarriesTriggerPrice()) return;
    COrderMap* all = GetOrderMap(msg.m_Instrument);
    if (!all) return;
    auto it = all->find(QStringView(RecordKey(msg.m_OrderRecordId)));
    // The price affects neither the key nor the open quantity, so the order can be changed in
    // place without StoreOrder.
    if (it != all->end()) it->second->m_TriggerPrice = msg.m_TriggerPrice;
}

int CBaseCache::ConfirmNysePlusOrder(COrderMsg& msg, CDataSocket* client, CRegBase* window)
{
    constexpr int kRefused = -17;
    // With neither a client nor a window there is nobody to ask, which counts as a refusal.
    if (!client && !window) return kRefused;
    const bool ok = m_global.GetWindowHost().ConfirmNysePlus(msg, true, client, window);
    // The client may have gone while the dialog was up.
    if (client && m_global.IsClientSocket(client) && CDataSocket::IsLive(client))
        m_global.BroadcastGeneralMsg(15, client);
    // Tested only after the broadcast, so the client is told when the dialog ends whichever way it
    // was answered.
    if (!ok) return kRefused;
    // Marks the message itself as confirmed; a refused message keeps its flags.
    msg.m_OrderFlags |= 0x2;
    return 0;
}

void CBaseCache::PurgeOrderActionTimes()
{
    PurgeOrderActionTimes(WallClock::NowSecs()); // the order checker's clock, which stamped them
}

void CBaseCache::PurgeOrderActionTimes(qint64 now)
{
    for (auto it = m_orderActionTimes.begin(); it != m_orderActionTimes.end();) {
        // At time 100 a stamp of 96 stays, while 95 and 105 go. The iterator moves on only when
        // nothing is erased, because erase already returns the next entry.
        if (qAbs(now - it->second) > 4) // a step of the clock back drops them too
            it = m_orderActionTimes.erase(it);
        else
            ++it;
    }
}

// ---------------------------------------------------------------- executions

CBaseCache::CTradeMap* CBaseCache::GetTradeMap(char instrument)
{
    const int i = TradeIndex(instrument);
    return i < 0 ? nullptr : &m_trades[i];
}

// The returned execution belongs to the cache, to m_deletedTrades after a deletion. Null means an
// instrument without a trade map or the deletion of an unknown execution.
CTradeUpdateItem* CBaseCache::UpdateTrade(const CTradeUpdateMsg& update)
{
    CTradeMap* map = GetTradeMap(update.m_Instrument);
    if (!map) return nullptr;
    auto it = map->find(update.m_RecordId);
    CTradeUpdateItem* trade = nullptr;
    if (it != map->end()) {
        if (update.m_Action == 'D') {
            trade = it->second.get();
            // Ownership moves before the entry is erased; erasing first would destroy the
            // execution that RemoveSpreadExecution and the caller still use.
            m_deletedTrades.push_back(std::move(it->second));
            map->erase(it);
            RemoveSpreadExecution(trade);
        } else {
            trade = it->second.get();
            update.FillItem(*trade);
        }
    } else {
        if (update.m_Action == 'D') return nullptr;
        auto fresh = std::make_unique<CTradeUpdateItem>();
        update.FillItem(*fresh);
        // Taken before the move, which leaves fresh empty; the object itself does not move in
        // memory.
        trade = fresh.get();
        map->emplace(update.m_RecordId, std::move(fresh));
        FileSpreadExecution(trade, LookupStringValue(trade->m_Sym));
    }
    m_symbolCurrencies[trade->m_Sym] = trade->m_Currency;
    return trade;
}

void CBaseCache::LogUnsoundTrade(const CTradeUpdateFields& trade, const QString& field)
{
    m_global.WriteLog(QStringLiteral("Refused the server's execution %1 of %2 in %3: %4; the last sound values stay.")
                          .arg(trade.m_RecordId)
                          .arg(trade.m_Acct, trade.m_Sym, field));
}

qint32 CBaseCache::LoadTradeReply(CTradeListRplyMsg& reply)
{
    CTradeMap* map = GetTradeMap(reply.m_Instrument);
    if (!map) return 0;
    qint32 last = 0;
    for (CTradeUpdateItem* item = reply.GetFirstItem(); item; item = reply.GetNextItem()) {
        // Taken before the check, so a refused execution still advances the position and the next
        // page does not start at it again.
        last = item->m_RecordId;
        if (const QString bad = UnsoundTradeField(*item); !bad.isEmpty()) {
            LogUnsoundTrade(*item, bad);
            // Skipping leaves an execution already stored under this id untouched, with its
            // earlier values.
            continue;
        }
        auto copy = std::make_unique<CTradeUpdateItem>(*item);
        copy->m_Instrument = reply.m_Instrument;
        m_symbolCurrencies[copy->m_Sym] = copy->m_Currency;
        const auto replaced = map->find(last);
        // The old execution must leave the spread data first: the assignment below destroys it.
        if (replaced != map->end()) RemoveSpreadExecution(replaced->second.get());
        FileSpreadExecution(copy.get(), copy->m_Currency);
        (*map)[last] = std::move(copy);
    }
    return last;
}

void CBaseCache::RequestContinuedLists()
{
    for (char instrument : {'E', 'O', 'F', 'X', 'B'}) {
        const int i = OrderIndex(instrument);
        if (!m_lists.m_orderListContinues[i]) continue;
        // Cleared before the request, so each announced continuation is asked for once. The last
        // id is the start of the next page; being above 0, it passes by the reset in
        // RequestOrderList.
        m_lists.m_orderListContinues[i] = false;
        RequestOrderList(m_lists.m_lastOrderId[i], instrument);
    }
    // Executions are continued for four instruments only, without 'B'.
    for (char instrument : {'E', 'O', 'F', 'X'}) {
        const int i = TradeIndex(instrument);
        if (!m_lists.m_tradeListContinues[i]) continue;
        m_lists.m_tradeListContinues[i] = false;
        RequestTradeList(m_lists.m_lastTradeId[i], instrument);
    }
}

void CBaseCache::RequestTradeList(qint32 start, char instrument)
{
    const int i = TradeIndex(instrument);
    if (start == 0 && i >= 0) {
        // As with the orders, a repeated request from the start is ignored while the flag is set,
        // so loaded executions are not cleared again.
        if (m_lists.m_tradeListRequested[i]) return;
        m_lists.m_tradeListRequested[i] = true;
        m_lists.m_tradeListComplete[i] = false;
        m_lists.m_lastTradeId[i] = 0;
        m_lists.m_tradeListContinues[i] = false;
        ResetTrades(instrument);
    }
    CTradeListRqstMsg request;
    request.m_Instrument = instrument;
    request.m_Station = m_global.GetTraderId();
    // The day is taken from this machine's clock at each request, so a page asked for after
    // midnight carries the new date.
    request.m_Date = WallClock::Now().toString(QStringLiteral("yyyyMMdd"));
    request.m_RqstType = '>';
    request.m_RecordId = start;
    request.m_RecordCnt = TradePageSize;
    SendListRequest(request);
}

// The table copies the fields it describes; everything outside it is copied by hand below, so a
// new member that is not in the table must be added here or it is lost. The two messages must be
// different objects.
void CBaseCache::CopyWholeOrderMsg(COrderMsg& to, const COrderMsg& from)
{
    COrderMsg::Table().Copy(to, from);
    to.m_Object = from.m_Object;
    to.m_SourceHostName = from.m_SourceHostName;
    to.m_SourceIp = from.m_SourceIp;
    to.m_SourcePort = from.m_SourcePort;
    to.m_SourceThreadId = from.m_SourceThreadId;
    to.m_DestHostName = from.m_DestHostName;
    to.m_DestIp = from.m_DestIp;
    to.m_DestPort = from.m_DestPort;
    to.m_DestThreadId = from.m_DestThreadId;
    to.m_msgReasons = from.m_msgReasons;
    to.m_rejectReasons = from.m_rejectReasons;
    to.m_Instrument = from.m_Instrument;
    to.m_Encoding = from.m_Encoding;
    to.m_MsgVersion = from.m_MsgVersion;
    to.m_BaseFlags = from.m_BaseFlags;
    // The qualified name makes sure that the member of CBaseMsg is the one copied.
    to.CBaseMsg::m_DbsNo = from.CBaseMsg::m_DbsNo;
    // Each leg is cloned because a message owns its legs. Clearing first replaces the old legs,
    // and would empty the source too if both were the same message.
    to.m_Legs.clear();
    for (const auto& leg : from.m_Legs)
        to.m_Legs.push_back(std::make_unique<COrderLegItem>(*leg));
}
