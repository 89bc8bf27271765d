// Data server: orders (create, cancel, replace) and the order and trade lists.
#include <QDate>

#include "protocol/orders/OrderMsgs.h"
#include "protocol/orders/OrderUpdateMsgs.h"
#include "protocol/orders/TradeUpdateMsgs.h"
#include "sim/OrderHandlers.h"
#include "sim/SimClock.h"
#include "sim/AlgoHandlers.h"
#include "sim/ClassicAlgoHandlers.h"
#include "sim/ComplexOrderHandlers.h"
#include "sim/DeskHandlers.h"
#include "sim/ExchangeRules.h"
#include "sim/LocateHandlers.h"
#include "sim/MonitorHandlers.h"
#include "sim/SimConnection.h"
#include "sim/SymbolRules.h"
#include "sim/SimReplies.h"
#include "sim/SimServer.h"

namespace {

// A refused order goes back to its sender with the reject reason and its text.
void ReturnOrder(SimConnection& conn, COrderMsg& order, int reason, const QString& text)
{
    // The user is still empty when HandleOrder refuses an order sent before login, hence the dash.
    SimLog(QStringLiteral("order of %1 rejected (%2): %3")
               .arg(conn.m_user.isEmpty() ? QStringLiteral("-") : conn.m_user)
               .arg(reason)
               .arg(text));
    // The request object itself is changed and sent back, so a caller returns right after this and
    // does not use the order again.
    SimReply::ReturnRefused(order, reason);
    order.m_Status = OrderStatus::Rejected;
    order.m_Text = text;
    conn.Send(order);
}

// Runs a request through the first branch that fits. The outcome is either a reject reason, which
// goes back to the sender alone, or reports, which are published for the account and then passed
// to the desk, algo and basket followers. An order may carry several reasons, so the sequence of
// the tests decides: Cancel wins over Replace, and both win over Create.
void HandleOrder(SimConnection& conn, CBaseMsg& msg)
{
    auto& order = static_cast<COrderMsg&>(msg);
    if (conn.m_user.isEmpty()) {
        ReturnOrder(conn, order, MsgRejectReasons::AccessDenied, QStringLiteral("Log in before sending orders"));
        return;
    }
    const QStringList accounts = SimReply::AccountsOf(conn);
    SimBook& book = conn.Server().Options().book;
    SimBook::Outcome out;
    // Locate and multi-leg orders are picked out before the reasons are tested, so their own Run
    // gets the cancels and replaces too.
    if (SimLocate::Handles(order.m_Instrument)) {
        out = SimLocate::Run(order, accounts, conn.m_user);
    } else if (SimComplex::Handles(book, order)) {
        // The entitlement is asked for Create only; other requests on a multi-leg order reach Run
        // without it.
        if (order.HasReason(MsgReasons::Create) && !conn.Server().Options().users.value(conn.m_user).complexOptions) {
            ReturnOrder(conn, order, MsgRejectReasons::AccessDenied,
                        QStringLiteral("Not entitled to multi-leg option orders"));
            return;
        }
        out = SimComplex::Run(book, order, accounts, conn.m_user);
    } else if (order.HasReason(MsgReasons::Cancel)) {
        out = book.Cancel(order, accounts);
    } else if (order.HasReason(MsgReasons::Replace)) {
        out = book.Replace(order, accounts);
    } else if (order.HasReason(MsgReasons::Create) && !SimSymbols::IsListed(order.m_Sym, order.m_Instrument)) {
        // A symbol the market does not list, as a broker's server refuses it.
        out.rejectReason = MsgRejectReasons::InvalidSym;
        // The cut to 40 characters bounds the text, however long the symbol sent.
        out.text = QStringLiteral("Invalid Symbol %1").arg(order.m_Sym.left(40));
    } else if (order.HasReason(MsgReasons::Create)) {
        QString ruleText;
        // The checks run in turn and the first nonzero reason stops the rest, so ruleText belongs
        // to the reason sent back.
        int rule = SimClassicAlgo::RejectReason(conn.Server().Options(), order, ruleText);
        if (!rule) rule = SimExchangeRules::ConfirmationNeeded(order, ruleText);
        // The short sale check covers the user's own accounts only; an order for another account
        // goes on to book.Create, which is given the account list.
        if (!rule && accounts.contains(order.m_Acct))
            rule = SimExchangeRules::ShortSaleRefused(order, conn.Server().Options().restricted.contains(order.m_Sym),
                                                      book.HasLocate(order.m_Acct, order.m_Sym), ruleText);
        if (rule) {
            ReturnOrder(conn, order, rule, ruleText);
            return;
        }
        // An order of a basket sent before it carries the basket's record id.
        if (order.m_BasketRecordId <= 0) order.m_BasketRecordId = SimBasket::RecordOfBasketId(conn, order.m_BasketId);
        out = book.Create(order, accounts, conn.m_user);
    } else if (order.HasReason(MsgReasons::Status)) {
        out = SimOrderStatus::Answer(book, order, accounts);
    } else {
        out.rejectReason = MsgRejectReasons::NotSupported;
        out.text = QStringLiteral("Request not supported");
    }
    if (out.rejectReason) {
        ReturnOrder(conn, order, out.rejectReason, out.text);
        return;
    }
    if (order.HasReason(MsgReasons::Create) && !order.HasReason(MsgReasons::Cancel) &&
        !order.HasReason(MsgReasons::Replace))
        SimLog(QStringLiteral("order %1 of %2 from %3 (%4) origin %5 source %6")
                   .arg(order.m_TempId, conn.m_user, order.m_OriginHostName, order.m_OriginIp, order.m_OriginPid,
                        order.m_Source ? QString(QChar(order.m_Source)) : QStringLiteral("-")));
    // Gets one entry per order update that names a basket, so two such reports of one order put
    // its basket in twice. Reports of other types fail the cast and are passed over.
    std::vector<qint32> baskets;
    for (const auto& report : out.reports) {
        SimReply::Publish(conn, *report, out.acct);
        if (const auto* update = dynamic_cast<const COrderUpdateMsg*>(report.get());
            update && update->m_BasketRecordId > 0)
            baskets.push_back(update->m_BasketRecordId);
    }
    if (order.HasReason(MsgReasons::Create) && !order.HasReason(MsgReasons::Cancel) &&
        !order.HasReason(MsgReasons::Replace))
        SimClassicAlgo::ConfirmOrderId(conn, order, out);
    // The followers run after the loop, so whatever they send goes out behind the order's own
    // reports.
    SimDesk::FollowChildren(conn.Server(), out);
    SimAlgo::Follow(conn, order, out);
    SimBasket::FollowOrders(conn, baskets);
}

// Only the day's records are held: a list of another day is empty.
bool IsToday(const QString& date)
{
    // An empty date counts as today, so such a request reads the live records.
    return date.isEmpty() || date == SimClock::TodayText();
}

// Builds one page of orders after m_RecordId: today's from the locate orders or the book, another
// day's from SimPriorLists. A request refused with a reason keeps its list empty, and the reply is
// sent either way.
void HandleOrderList(SimConnection& conn, CBaseMsg& msg)
{
    auto& rqst = static_cast<COrderListRqstMsg&>(msg);
    COrderListRplyMsg reply;
    reply.SetDestFromSource(rqst);
    reply.m_Instrument = rqst.m_Instrument;
    reply.m_Compressed = rqst.m_Compressed;
    reply.m_Station = rqst.m_Station;
    reply.m_RqstType = rqst.m_RqstType;
    reply.m_RqstRecordId = rqst.m_RecordId;
    reply.m_Date = rqst.m_Date;
    const int page = SimReply::PageSize(rqst.m_RecordCnt);
    reply.m_RqstRecordCnt = page;
    if (SimReply::MayAsk(conn, rqst.m_Station, reply) && IsToday(rqst.m_Date)) {
        // Comes before the page is read, since records seeded later could not be in this reply.
        SimDesk::SeedParents(conn);
        SimReply::PutPage(
            SimLocate::Handles(rqst.m_Instrument)
                ? SimLocate::Orders(SimReply::AccountsOf(conn), rqst.m_RecordId, page)
                : conn.Server().Options().book.Orders(SimReply::AccountsOf(conn), rqst.m_Instrument, rqst.m_RecordId,
                                                      page),
            reply.m_OrderUpdateList, reply.m_RqstRecordCnt);
    } else if (reply.m_rejectReasons.isEmpty()) {
        // PutOrders adds nothing for a future, malformed or too old date, so the client then gets
        // an empty list without a reject reason.
        SimPriorLists::PutOrders(SimReply::AccountsOf(conn), rqst.m_Date, rqst.m_Instrument, rqst.m_RecordId, page,
                                 reply);
    }
    conn.Send(reply);
}

// Follows the pattern of HandleOrderList, with an optional account that narrows the list.
void HandleTradeList(SimConnection& conn, CBaseMsg& msg)
{
    auto& rqst = static_cast<CTradeListRqstMsg&>(msg);
    CTradeListRplyMsg reply;
    reply.SetDestFromSource(rqst);
    reply.m_Instrument = rqst.m_Instrument;
    reply.m_Compressed = rqst.m_Compressed;
    reply.m_Station = rqst.m_Station;
    reply.m_Acct = rqst.m_Acct;
    reply.m_Sym = rqst.m_Sym;
    reply.m_Date = rqst.m_Date;
    reply.m_RqstType = rqst.m_RqstType;
    reply.m_RqstRecordId = rqst.m_RecordId;
    const int page = SimReply::PageSize(rqst.m_RecordCnt);
    reply.m_RqstRecordCnt = page;
    QStringList accounts = SimReply::AccountsOf(conn);
    if (!rqst.m_Acct.isEmpty()) {
        if (!accounts.contains(rqst.m_Acct)) reply.SetRejectReason(MsgRejectReasons::InvalidAcct);
        // The list now names the asked account even when it is not the user's; the reject reason
        // set above is what keeps both branches below from reading its trades.
        accounts = QStringList{rqst.m_Acct};
    }
    // A set m_PriorTradingDate rules out both branches, so the reply goes out with an empty list.
    if (SimReply::MayAsk(conn, rqst.m_Station, reply) && reply.m_rejectReasons.isEmpty() && IsToday(rqst.m_Date) &&
        !rqst.m_PriorTradingDate) {
        SimReply::PutPage(
            conn.Server().Options().book.Trades(accounts, rqst.m_Sym, rqst.m_Instrument, rqst.m_RecordId, page),
            reply.m_TradeUpdateList, reply.m_RqstRecordCnt);
    } else if (reply.m_rejectReasons.isEmpty() && !rqst.m_PriorTradingDate) {
        SimPriorLists::PutTrades(accounts, rqst.m_Date, rqst.m_Instrument, rqst.m_RecordId, page, reply);
    }
    conn.Send(reply);
}

// Each handler casts its message without a check to the class that belongs to the type registered
// here, so type and handler must change together.
const SimHandlerReg kOrder(SimRole::Data, MsgTypes::OrderMsg, &HandleOrder);
const SimHandlerReg kOrderList(SimRole::Data, MsgTypes::OrderListRqstMsg, &HandleOrderList);
const SimHandlerReg kTradeList(SimRole::Data, MsgTypes::TradeListRqstMsg, &HandleTradeList);

} // namespace

void SimOrders::TradeResting(SimServer& data, const QString& symbol)
{
    // No client request stands behind these fills, so reports are published through the server
    // instead of a connection. Each outcome carries its own account, and its children are followed
    // once its reports are out.
    for (const SimBook::Outcome& out : data.Options().book.TradeResting(symbol)) {
        for (const auto& report : out.reports)
            SimReply::Publish(data, *report, out.acct);
        SimDesk::FollowChildren(data, out);
    }
}
