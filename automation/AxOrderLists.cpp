// The order maintenance object's reading side: one order by client order id and the order and
// execution lists of the cache, as records.
#include <QDBusArgument>

#include "automation/AxOrderMaint.h"
#include "automation/AxOrderSend.h"
#include "automation/AxRecordsOrders.h"
#include "core/cache/BaseCache.h"
#include "core/global/Global.h"
#include "protocol/orders/OrderUpdateMsgs.h"
#include "protocol/orders/TradeUpdateMsgs.h"

namespace {

// The station may pass the executing broker and the contra on (Features bit 24).
bool AxListsShowBrokers()
{
    return (Global().m_stationCfg.m_features[0] & 0x1000000u) != 0;
}

bool AxListsMatches(const QString& symbol, const QString& account, const QString& wantSymbol,
                    const QString& wantAccount)
{
    return (wantSymbol.isEmpty() || symbol == wantSymbol) && (wantAccount.isEmpty() || account == wantAccount);
}

// The records of a cache list's orders or executions of that symbol and account (empty: any), in
// the list's order; those without a record id yet are left out.
template <class Map, class Item>
QList<QVariantMap> AxListsRecords(const Map& map, const QString& symbol, const QString& account,
                                  CAxRecord (*record)(const Item&))
{
    QList<QVariantMap> records;
    for (const auto& [key, item] : map)
        if (item->m_RecordId > 0 && AxListsMatches(item->m_Sym, item->m_Acct, symbol, account))
            records.append(record(*item).ToMap());
    return records;
}

// An instrument argument: its first character; empty: an equity.
char AxListsInstrument(const QString& text)
{
    return text.isEmpty() ? 'E' : char(text.at(0).toLatin1());
}

// A list member's reply: the records (aa{sv}) and their count; an instrument without a list
// answers an empty one.
QDBusMessage AxListsReply(const QDBusMessage& call, const std::optional<QList<QVariantMap>>& records)
{
    QDBusArgument list;
    list.beginArray(QMetaType::fromType<QVariantMap>());
    if (records)
        for (const QVariantMap& record : *records)
            list << record;
    list.endArray();
    return call.createReply({QVariant::fromValue(list), records ? int(records->size()) : 0});
}

struct AxListsMember {
    const char* name;
    char instrument; // 0: from the filter argument
    bool trades;
};

constexpr AxListsMember axListsMembers[] = {
    {"GetOrderList", 'E', false},        {"GetFuturesOrderList", 'F', false}, {"GetOptionOrderList", 'O', false},
    {"GetForexOrderList", 'X', false},   {"GetTradeList", 'E', true},         {"GetFuturesTradeList", 'F', true},
    {"GetOptionTradeList", 'O', true},   {"GetForexTradeList", 'X', true},    {"GetOrderListByFilter", 0, false},
    {"GetTradeListByFilter", 0, true},
};

} // namespace

CAxRecord CAxOrderMaint::OrderRecord(const COrderUpdateItem& order)
{
    COrderUpdateMsg msg;
    msg.FillFromItem(order);
    return AxOrderRecords::FromOrderUpdate(msg, AxListsShowBrokers());
}

CAxRecord CAxOrderMaint::TradeRecord(const CTradeUpdateItem& trade)
{
    CTradeUpdateMsg msg;
    static_cast<CTradeUpdateFields&>(msg) = trade;
    msg.m_Instrument = trade.m_Instrument;
    return AxOrderRecords::FromTradeUpdate(msg, AxListsShowBrokers());
}

std::optional<QList<QVariantMap>> CAxOrderMaint::OrderList(char instrument, bool openOnly, const QString& symbol,
                                                           const QString& account)
{
    CBaseCache& cache = Global().GetCache();
    const CBaseCache::COrderMap* map = openOnly ? cache.GetOpenOrderMap(instrument) : cache.GetOrderMap(instrument);
    if (!map) return std::nullopt;
    return AxListsRecords(*map, symbol, account, &CAxOrderMaint::OrderRecord);
}

std::optional<QList<QVariantMap>> CAxOrderMaint::TradeList(char instrument, const QString& symbol,
                                                           const QString& account)
{
    const CBaseCache::CTradeMap* map = Global().GetCache().GetTradeMap(instrument);
    if (!map) return std::nullopt;
    return AxListsRecords(*map, symbol, account, &CAxOrderMaint::TradeRecord);
}

bool CAxOrderMaint::HandleListCall(const QDBusMessage& call, const QDBusConnection& bus)
{
    const QString member = call.member();
    const QList<QVariant> args = call.arguments();
    if (member == QLatin1String("GetOrderByClOrderId")) {
        // An order the cache does not hold answers the empty record.
        const COrderUpdateItem* order = Global().GetCache().FindOrderByClOrdId(args.value(0).toString());
        return Answer(call, bus, order ? OrderRecord(*order).ToMap() : CAxRecord(AxRecordKind::OrderUpdate).ToMap());
    }
    for (const AxListsMember& m : axListsMembers) {
        if (member != QLatin1String(m.name)) continue;
        char instrument = m.instrument;
        bool openOnly = !m.trades && args.value(0).toBool();
        QString symbol, account;
        if (!instrument) {
            const QVariantMap filter = AxRecordArgument(args.value(0));
            instrument = AxListsInstrument(filter.value(QStringLiteral("bstrInstrument")).toString());
            symbol = filter.value(QStringLiteral("bstrSymbol")).toString();
            account = filter.value(QStringLiteral("bstrAccount")).toString();
            openOnly = !m.trades && filter.value(QStringLiteral("bRestrict")).toBool();
        }
        bus.send(AxListsReply(call, m.trades ? TradeList(instrument, symbol, account)
                                             : OrderList(instrument, openOnly, symbol, account)));
        return true;
    }
    return false;
}
