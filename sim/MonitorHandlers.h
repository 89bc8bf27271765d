#pragma once
// Data server: the order and execution lists of a day of the last month before today. The sim
// keeps no history: each account's records of such a date are made up from the date and the
// account, always the same, in record-id order (an order and, for every second order, its fill at
// a varied price); an older date has none.
#include <QString>
#include <QStringList>

#include "sim/SimBook.h"

class COrderListRplyMsg;
class COrderMsg;
class CTradeListRplyMsg;

namespace SimPriorLists {

// Records of one account and date: 300 orders, or 50,000 for an account named "BULK...".
int OrdersPerAccount(const QString& account);
// One page (at most page records after afterId) of the accounts' records of that date.
void PutOrders(const QStringList& accounts, const QString& date, char instrument, qint32 afterId, int page,
               COrderListRplyMsg& reply);
void PutTrades(const QStringList& accounts, const QString& date, char instrument, qint32 afterId, int page,
               CTradeListRplyMsg& reply);

} // namespace SimPriorLists

namespace SimOrderStatus {

// A status request (reason Status) of one of the accounts' orders: its update again with the
// status Statused (17) and the reason Status; the stored order is not changed.
SimBook::Outcome Answer(SimBook& book, const COrderMsg& rqst, const QStringList& accounts);

} // namespace SimOrderStatus
