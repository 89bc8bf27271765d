#pragma once
// A smart swipe order: an order to the destination "SWIPE" that the cache works off as a
// series of immediate-or-cancel limit orders, each routed to a market centre that shows
// liquidity at the next price level of the symbol's Level II book.
//
// While it runs, some order fields carry its state: Qty the quantity left, OldQty the
// quantity at the start, OldLvsQty the quantity left before the last child finished,
// OldOrigLvsQty the steps in a row without an execution, LmtPrice the thru delta (as
// entered; negative: no limit), StpPrice the thru price (computed at the first step,
// while PossDupe is set), ExecBroker the swipe list's name, BatchId the swipe's key.
#include <QString>
#include <QStringList>

#include "core/cache/CacheContainers.h"
#include "protocol/orders/OrderMsgs.h"

class CDataSocket;

// The book identifiers that a destination's real destination code routes: "ARCA" and
// "ARCA=" take ARCA and PSEX, "BYXX" BYX, "NSDQ" the NASDAQ group, "NY/AM" NYSE and AMEX,
// any other code itself.
QStringList SwipeBookIds(const QString& realDest);

// One swipe list of the order-entry settings: its destinations in the order of
// preference, and which destination takes each market name.
struct CSwipeList {
    QStringList m_dests;
    QStringList m_marketNames; // the keys of m_routes, in the order they were made
    CTextMap<QString> m_routes;

    // The destination of a market name; null when the list routes none there.
    const QString* RouteOf(QStringView marketName) const
    {
        const auto it = m_routes.find(marketName);
        return it == m_routes.end() ? nullptr : &it->second;
    }
};

class CSwipeOrder : public COrderMsg {
public:
    CSwipeOrder() = default;

    bool m_inProgress = false; // the first child has been sent
    qint64 m_startTime = 0;    // when the book subscriptions were made (seconds); 0: never
    CTextSet m_neededSources;  // "2", "NSDQ" and the book sources of the list's markets
    // Who sent the order, to report to: a local client connection or a window (by id).
    CDataSocket* m_senderClient = nullptr;
    qint32 m_senderWindow = 0;
    // Why the swipe stopped early, for its report (empty: it ran its course).
    QString m_stopNote;
};
