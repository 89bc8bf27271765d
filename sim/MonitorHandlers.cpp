/*
 * Computes the n-th order or trade of a past date on demand instead of storing it, and answers
 * status requests from the live book. PutOrders and PutTrades both go through SimPriorWalk, which
 * checks the request, turns the last id the client has into a start position and hands each n to a
 * callback. Both callbacks build on SimPriorOrder, so a trade agrees with its order without any
 * shared state. Answer stands apart: it returns a changed copy of one SimBook order as an outcome.
 */
#include "sim/MonitorHandlers.h"

#include <QDate>
#include <algorithm>
#include <memory>

#include "protocol/framework/ProtocolEnums.h"
#include "protocol/orders/OrderMsgs.h"
#include "protocol/orders/OrderUpdateMsgs.h"
#include "protocol/orders/TradeUpdateMsgs.h"
#include "sim/SimClock.h"

namespace {

// Record ids: the account's place in the sorted list times this, plus the record's number.
constexpr qint32 simPriorIdBlock = 1000000;
const char* const simPriorSymbols[] = {"IBM", "MSFT", "AAPL", "ORCL", "INTC", "CSCO", "GE", "F"};

// The sim answers for the last month only: an older date has no records.
constexpr int simPriorDays = 31;

// Today is out and the day exactly 31 days back is in. A text that is not yyyyMMdd, the empty one
// too, gives an invalid QDate and so false.
bool SimPriorIsPast(const QString& date)
{
    const QDate day = QDate::fromString(date, QStringLiteral("yyyyMMdd"));
    const QDate today = SimClock::Today();
    return day.isValid() && day < today && day >= today.addDays(-simPriorDays);
}

// The n-th order (0 on) of an account on a date.
COrderUpdateItem SimPriorOrder(const QString& account, int accountPlace, const QString& date, int n)
{
    COrderUpdateItem o;
    // Places and records both count from 1: place 2 with n = 4 gives 2000005. SimPriorWalk
    // reverses this sum, so the two must change together.
    o.m_RecordId = accountPlace * simPriorIdBlock + n + 1;
    o.m_Acct = account;
    o.m_Station = account;
    o.m_Sym = QString::fromLatin1(simPriorSymbols[n % int(std::size(simPriorSymbols))]);
    o.m_Side = "BST"[n % 3];
    o.m_Qty = 100 * (1 + n % 5);
    o.m_PriceType = PriceTypes::Lmt;
    // For n = 4 the limit is 10 + 148 / 100 = 11.48, and the fill below is at 11.48 - 0.04 =
    // 11.44.
    o.m_LmtPrice = 10.0 + double((n * 37) % 9000) / 100.0;
    o.m_Tif = 'D';
    o.m_Dest = QStringLiteral("SIM");
    // Times run from 09:30:00 to 15:59:59 and start over at n = 23400, so in a long list a higher
    // id can have an earlier time.
    const int seconds = 9 * 3600 + 30 * 60 + (n % 23400);
    const QString time = QStringLiteral("%1%2%3%4")
                             .arg(date)
                             .arg(seconds / 3600, 2, 10, QLatin1Char('0'))
                             .arg(seconds / 60 % 60, 2, 10, QLatin1Char('0'))
                             .arg(seconds % 60, 2, 10, QLatin1Char('0'));
    o.m_OrderTime = o.m_UpdateTime = time;
    const bool filled = n % 2 == 0;
    o.m_CumExecQty = filled ? o.m_Qty : 0;
    o.m_LvsQty = 0;
    o.m_AvgExecPrice = filled ? o.m_LmtPrice - 0.01 * (n % 7) : 0;
    o.m_Status = filled ? OrderStatus::Filled : OrderStatus::Canceled;
    o.m_Instrument = 'E';
    return o;
}

template <class Make>
void SimPriorWalk(const QStringList& accounts, const QString& date, char instrument, qint32 afterId, int page, int every,
                  Make make)
{
    if (instrument != 'E' || !SimPriorIsPast(date) || page <= 0) return;
    QStringList sorted = accounts;
    sorted.sort();
    int left = page;
    for (int place = 0; place < sorted.size() && left > 0; ++place) {
        const int count = SimPriorLists::OrdersPerAccount(sorted[place]);
        const qint32 base = (place + 1) * simPriorIdBlock;
        // The difference is how many of this account's records are already passed. With afterId
        // 1000300 and 300 orders, place 1 starts at 300 and gives nothing, while place 2 gets a
        // negative number and starts at 0. This holds from page to page only while the same
        // accounts are passed.
        for (int n = std::max(0, afterId - base); n < count && left > 0; ++n)
            if (n % every == 0) {
                make(sorted[place], place + 1, n);
                --left;
            }
    }
}

} // namespace

namespace SimPriorLists {

int OrdersPerAccount(const QString& account)
{
    // Both counts must stay below simPriorIdBlock, or one account's ids would run into the next
    // one's.
    return account.startsWith(QLatin1String("BULK")) ? 50000 : 300;
}

void PutOrders(const QStringList& accounts, const QString& date, char instrument, qint32 afterId, int page,
               COrderListRplyMsg& reply)
{
    SimPriorWalk(accounts, date, instrument, afterId, page, 1, [&](const QString& account, int place, int n) {
        reply.m_OrderUpdateList.push_back(std::make_unique<COrderUpdateItem>(SimPriorOrder(account, place, date, n)));
    });
}

void PutTrades(const QStringList& accounts, const QString& date, char instrument, qint32 afterId, int page,
               CTradeListRplyMsg& reply)
{
    // The fills of the even orders carry the order's record id as their own.
    SimPriorWalk(accounts, date, instrument, afterId, page, 2, [&](const QString& account, int place, int n) {
        // The walk's step of 2 gives even n only, which SimPriorOrder fills, so the price taken
        // below is never the 0 of a canceled order.
        const COrderUpdateItem o = SimPriorOrder(account, place, date, n);
        auto t = std::make_unique<CTradeUpdateItem>();
        t->m_RecordId = o.m_RecordId;
        t->m_OrderRecordId = o.m_RecordId;
        t->m_Acct = o.m_Acct;
        t->m_Station = o.m_Station;
        t->m_Sym = o.m_Sym;
        t->m_Side = o.m_Side;
        t->m_Qty = o.m_Qty;
        t->m_ExecPrice = o.m_AvgExecPrice;
        t->m_LmtPrice = o.m_LmtPrice;
        t->m_PriceType = o.m_PriceType;
        t->m_Dest = o.m_Dest;
        t->m_OrderTime = o.m_OrderTime;
        t->m_TradeTime = o.m_OrderTime;
        t->m_Instrument = 'E';
        reply.m_TradeUpdateList.push_back(std::move(t));
    });
}

} // namespace SimPriorLists

namespace SimOrderStatus {

SimBook::Outcome Answer(SimBook& book, const COrderMsg& rqst, const QStringList& accounts)
{
    SimBook::Outcome out;
    const COrderUpdateItem* order = book.OrderRecord(rqst.m_RecordId);
    // An order of another account gets the same answer as an unknown id.
    if (!order || !accounts.contains(order->m_Acct)) {
        out.rejectReason = MsgRejectReasons::NotFound;
        out.text = QStringLiteral("Order not found");
        return out;
    }
    COrderUpdateItem statused(*order);
    statused.m_Status = OrderStatus::Statused;
    SimBook::ReportOrder(statused, MsgReasons::Status, out);
    out.acct = order->m_Acct;
    return out;
}

} // namespace SimOrderStatus
