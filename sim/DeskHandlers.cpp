/*
 * Stages a fixed set of parent orders in the simulated book for each desk account and carries the
 * fills of their child orders up to them. Seeding builds ordinary order messages and hands them to
 * the book's Create. Later, the reports of a book outcome are searched for trades, and each trade
 * leads by record id to the child and from there to its parent. The parent's record is changed in
 * place in the server's book, and then an update built from it is published for its account.
 */
#include "sim/DeskHandlers.h"

#include <QDateTime>
#include <QSet>
#include <algorithm>
#include <cmath>

#include "protocol/framework/ProtocolEnums.h"
#include "protocol/framework/MsgTypes.h"
#include "protocol/orders/OrderMsgs.h"
#include "protocol/orders/OrderUpdateMsgs.h"
#include "protocol/orders/TradeUpdateMsgs.h"
#include "sim/SimClock.h"
#include "sim/SimConnection.h"
#include "sim/SimReplies.h"
#include "sim/SimServer.h"

namespace {

// Tested as a single bit, so a child order may carry other flags beside it.
constexpr qint32 simDeskChildFlag = 0x1000000;

struct SimDeskParent {
    const char* sym;
    char side;
    int qty;
    char priceType; // 'L' limit (at the ask plus offset), 'M' market, 'A' dollar amount
    double offset;
};

// A buy limited at the ask (its children fill at once), a sell far above the market (its
// children rest), a dollar-amount order (quantity 1, the amount in the limit price) and a
// market short sale.
const SimDeskParent simDeskParents[] = {
    {"IBM", 'B', 1000, 'L', 0},
    {"MSFT", 'S', 600, 'L', 50.00},
    {"AAPL", 'B', 1, 'A', 25000.00},
    {"ORCL", 'T', 300, 'M', 0},
};

// The match is case-sensitive: "DESK" and "DESK7" pass, "desk7" does not.
bool SimDeskAccount(const QString& account)
{
    return account.startsWith(QLatin1String("DESK"));
}

} // namespace

namespace SimDesk {

bool HasDeskAccount(SimConnection& conn)
{
    const QStringList accounts = SimReply::AccountsOf(conn);
    return std::any_of(accounts.begin(), accounts.end(), SimDeskAccount);
}

void SeedParents(SimConnection& conn)
{
    // Shared by all connections, so a second login with the same account stages nothing again.
    static QSet<QString> seeded; // one run of the sim serves one book
    const QStringList accounts = SimReply::AccountsOf(conn);
    SimBook& book = conn.Server().Options().book;
    for (const QString& account : accounts) {
        if (!SimDeskAccount(account) || seeded.contains(account)) continue;
        seeded.insert(account);
        for (const SimDeskParent& p : simDeskParents) {
            COrderMsg order;
            order.m_Acct = account;
            order.m_Sym = QString::fromLatin1(p.sym);
            order.m_Side = p.side;
            order.m_Qty = p.qty;
            order.m_Tif = 'D';
            order.m_Dest = QStringLiteral("DESK");
            order.m_Instrument = 'E';
            if (p.priceType == 'M') {
                order.m_PriceType = PriceTypes::Mkt;
            } else {
                order.m_PriceType = PriceTypes::Lmt;
                // The amount goes in as it stands; a limit is the ask plus the offset, rounded to
                // the cent: an ask of 400.25 with offset 50.00 gives 450.25.
                order.m_LmtPrice = p.priceType == 'A'
                                       ? p.offset
                                       : std::round((SimMarket::AskPrice(order.m_Sym) + p.offset) * 100.0) / 100.0;
            }
            order.AddMsgReason(MsgReasons::Create);
            book.Create(order, accounts, conn.m_user); // the order list carries them
        }
        SimLog(QStringLiteral("desk parents staged for %1").arg(account));
    }
}

void FollowChildren(SimServer& server, const SimBook::Outcome& out)
{
    SimBook& book = server.Options().book;
    for (const auto& report : out.reports) {
        const auto* trade = dynamic_cast<const CTradeUpdateMsg*>(report.get());
        // Reports of other types give a null cast and are passed over.
        if (!trade) continue;
        const COrderUpdateItem* child = book.Record(trade->m_OrderRecordId);
        if (!child || !(child->m_OrderFlags & simDeskChildFlag) || child->m_ParentRecordId <= 0) continue;
        COrderUpdateItem* parent = book.Record(child->m_ParentRecordId);
        // A parent in another account, or one with nothing left to execute, takes no fill.
        if (!parent || parent->m_Acct != child->m_Acct || parent->m_LvsQty <= 0) continue;
        // Capped so that the leaves quantity cannot drop below zero: a fill of 250 against 200
        // left counts as 200.
        const int qty = std::min(trade->m_Qty, parent->m_LvsQty);
        // The quantity-weighted average needs the executed quantity from before this fill, so it
        // comes ahead of the addition below. With 300 done at 10.00, a fill of 100 at 10.40 gives
        // 4040 / 400 = 10.10.
        parent->m_AvgExecPrice = (parent->m_AvgExecPrice * parent->m_CumExecQty + trade->m_ExecPrice * qty) /
                                 double(parent->m_CumExecQty + qty);
        parent->m_CumExecQty += qty;
        parent->m_LvsQty -= qty;
        parent->m_Status = parent->m_LvsQty > 0 ? OrderStatus::PartiallyFilled : OrderStatus::Filled;
        parent->m_UpdateTime = SimClock::NowText();
        COrderUpdateMsg update;
        update.m_type = parent->m_Instrument == 'O'   ? MsgTypes::OptionsOrderUpdateMsg
                        : parent->m_Instrument == 'F' ? MsgTypes::FuturesOrderUpdateMsg
                                                      : MsgTypes::OrderUpdateMsg;
        // Copied only after all changes to the record, so the update carries the new quantities,
        // average and status.
        update.FillFromItem(*parent);
        update.AddMsgReason(MsgReasons::Trade);
        SimReply::Publish(server, update, parent->m_Acct);
    }
}

} // namespace SimDesk
