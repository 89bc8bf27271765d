#pragma once
// CAxOrderMaint: the order maintenance object (JUXOrderMaint). It keeps no state: it cancels
// orders of the cache one by one (as order actions, paced with the submissions) or all that
// match a filter, and reads the cache's orders and executions as records.
#include <QDBusConnection>
#include <QDBusMessage>
#include <QList>
#include <QVariantMap>
#include <optional>

#include "automation/AxObject.h"
#include "automation/AxRecords.h"

class COrderUpdateItem;
class CTradeUpdateItem;

class CAxServer;

class CAxOrderMaint : public CAxObject {
public:
    CAxOrderMaint(const CAxClass& cls, CAxServer& server) : CAxObject(cls), m_server(server) {}

    bool HandleCall(const QDBusMessage& call, const QDBusConnection& bus) override;

    // The cancel path: 0 sent, or held until the order's pending action is confirmed; -1 the
    // account is not in the cache; -16 no data-server connection; -34 the cache does not track
    // the order (nothing sent); -37 a second action on the order in one second.
    static int Cancel(const QString& account, qint32 recordId, const QString& oldClOrdId, const QString& clOrdId,
                      char instrument);
    // Cancels the open orders that match (an empty text matches all); instrument 0: every kind.
    static void CancelAll(char instrument, const QString& symbol, const QString& account, bool openingOnly);

    // The records of a cached order and execution, as the order events give them.
    static CAxRecord OrderRecord(const COrderUpdateItem& order);
    static CAxRecord TradeRecord(const CTradeUpdateItem& trade);
    // The cached orders of an instrument (the open ones, or all of the day) that the server has
    // numbered, whose symbol and account equal the filters (exactly; an empty filter matches
    // all), in the cache's order; nothing for an instrument without orders (std::nullopt).
    static std::optional<QList<QVariantMap>> OrderList(char instrument, bool openOnly, const QString& symbol,
                                                       const QString& account);
    // The same for the executions (E, F, O, X).
    static std::optional<QList<QVariantMap>> TradeList(char instrument, const QString& symbol,
                                                       const QString& account);

private:
    // The order and trade list members; false for any other.
    bool HandleListCall(const QDBusMessage& call, const QDBusConnection& bus);

    CAxServer& m_server;
};
