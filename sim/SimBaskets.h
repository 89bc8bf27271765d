#pragma once
// The data server's baskets: each basket a station sent, under its record id, with the figures
// its orders (ordinary orders carrying the basket's record id) add up to.
#include <QSet>
#include <QString>
#include <map>
#include <vector>

#include "protocol/orders/BasketListMsgs.h"

class SimConnection;

struct SimBaskets {
    std::map<qint32, CBasketItem> items;
    qint32 lastId = 0;
    QSet<QString> seeded; // stations given their basket of yesterday
    // "<station>\t<basket id>" of a created basket: its record id, which the basket's orders carry.
    std::map<QString, qint32> byBasketId;
};

namespace SimBasket {
// After an order message's reports went out: the baskets of the orders reported follow their
// orders' figures, and each changed one is reported to its station ("<station>-S").
void FollowOrders(SimConnection& conn, const std::vector<qint32>& basketIds);
// The record id of the caller's basket of that basket id (the client order id the basket and its
// orders share); 0 for none.
qint32 RecordOfBasketId(SimConnection& conn, const QString& basketId);
} // namespace SimBasket
