#pragma once
// The simulated broker's trading state for one run: orders, executions and
// positions, the rules by which orders fill, and the account values that follow.
//
// Fill rules (tests rely on them):
// - every symbol has a last price from a hash of its name (10.00 to 199.99, the same
//   in every run, on the symbol's tick: sim/SymbolRules.h), a bid one tick below it
//   and an ask one tick above it, from which the streamed quote walks (sim/SimMarketData.h);
// - buys fill at the streamed quote's ask, sells at its bid; a market order fills at once, a limit
//   order at once when it is marketable (a buy limit at the ask or above, a sell
//   limit at the bid or below), otherwise it rests until a cancel, a replace or a quote
//   set from the command line ("quote SYM ...") that reaches its price: then the resting limits
//   of the symbol that the new quote crosses fill at it, in the order they came to rest;
//   orders of other price types rest; an order routed to "DESK" rests (the desk works it);
// - an immediate-or-cancel order (Tif 'I') that does not fill at once is cancelled;
// - an order of more than 100 shares fills in two executions: half of it (rounded
//   down), reported as a partial fill, then the rest.
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "protocol/admin/AcctGroupIdItem.h"
#include "protocol/accounts/AcctMsgs.h"
#include "protocol/orders/OrderMsgs.h"
#include "protocol/orders/OrderUpdateMsgs.h"
#include "protocol/accounts/PositionMsgs.h"
#include "protocol/orders/TradeUpdateMsgs.h"

namespace SimMarket {
// The symbol's price of origin (its close): 10.00 to 199.99 from a hash of its name, on its tick.
double LastPrice(const QString& sym);
// The quote the quote server streams now (sim/SimMarketData.h): orders fill at its bid and ask.
double BidPrice(const QString& sym);
double AskPrice(const QString& sym);
double TradePrice(const QString& sym);
} // namespace SimMarket

class SimBook {
public:
    static constexpr double StartingCash = 100000.0;
    static constexpr int SplitAbove = 100;
    static constexpr int MaxOrders = 100000; // per run; later orders are refused

    // What an order message brought about: a reject reason (MsgRejectReasons) with
    // its text, or the reports to send, in sending order, for the order's account.
    struct Outcome {
        int rejectReason = 0;
        QString text;
        QString acct;
        std::vector<std::unique_ptr<CBaseMsg>> reports;
    };

    // accounts: those of the user that sent the order.
    // execute false: the order rests whatever its price (a complex order's parent).
    Outcome Create(const COrderMsg& order, const QStringList& accounts, const QString& user, bool execute = true);
    Outcome Cancel(const COrderMsg& order, const QStringList& accounts);
    // execute false: the order's new terms without trading it (a complex order's parent).
    Outcome Replace(const COrderMsg& order, const QStringList& accounts, bool execute = true);

    // Positions keep the cost of their open shares at the average price, as cash goes: a long's
    // PositionCost is negative, a short's positive; DayPositionCost is its part beyond the overnight
    // shares still held (those at their close); Real is the realised P&L of closing fills. Money is per
    // unit of the price: the workstation multiplies an option's or a contract's by its multiplier.

    // Records of the given accounts with a record id above afterId, in record id
    // order, at most max. An empty sym or acct filter takes all.
    std::vector<const COrderUpdateItem*> Orders(const QStringList& accounts, char instrument, qint32 afterId,
                                                int max) const;
    std::vector<const CTradeUpdateItem*> Trades(const QStringList& accounts, const QString& sym, char instrument,
                                                qint32 afterId, int max) const;
    std::vector<const CPositionItem*> Positions(const QStringList& accounts, const QString& sym, qint32 afterId,
                                                int max) const;

    // Records located shares (a locate quantity and the broker that located them) on the
    // account's equity position in sym, made when there is none; the update to publish.
    std::unique_ptr<CPositionMsg> SetLocate(const QString& acct, const QString& sym, qint32 qty, const QString& broker);
    // The opening position of an account's symbol: quantity (its overnight quantity too), close price and
    // mark-to-market price. The overnight shares cost their close, so the position keeps a cost.
    std::unique_ptr<CPositionMsg> SetOpeningPosition(const QString& acct, char instrument, const QString& sym,
                                                     qint32 qty, double closePrice, double markToMkt);
    // Whether the account has shares of sym located: a locate quantity or a broker.
    bool HasLocate(const QString& acct, const QString& sym) const;

    // Maintenance (sim/MaintHandlers.cpp): the stored order or execution of a record id, null
    // when there is none. After a change, ReportOrder and ReportTrade give the update to publish.
    COrderUpdateItem* OrderRecord(qint32 recordId);
    CTradeUpdateItem* TradeRecord(qint32 recordId);
    static void ReportOrder(const COrderUpdateItem& order, int reason, Outcome& out);
    static void ReportTrade(const CTradeUpdateItem& trade, Outcome& out);
    // Takes an execution out of the book; its update (action 'D') to publish. False when there is none.
    bool DeleteTrade(qint32 recordId, Outcome& out);
    // Books an execution entered by hand, under a new record id. One naming a working order
    // of its account (OrderRecordId) fills that order; the position follows either way.
    Outcome BookTrade(const CTradeUpdateItem& trade);

    // Books an execution that no order of the book made (an allocation's): a new record id, the
    // trade time, its position; the trade and the position's update go to out.reports.
    void BookExecution(std::unique_ptr<CTradeUpdateMsg> trade, Outcome& out);

    // The account's record: its values at the start of the day (the starting cash and the positions
    // held overnight at their close; the day's fills are not in it), its flags and its loss limit.
    CAcctItem Account(const QString& acct) const;
    // A maximum loss of the account's total profit and loss, with its action letter ('W' warn,
    // 'C' close and cancel only, 'D' disable); the account records carry it from then on.
    void SetMaxLoss(const QString& acct, double amount, char action);
    // Bits the account's records carry from then on in their first and second flag words: 0x200
    // its option orders mark whether they open or close, 0x4000 its margin is its limit,
    // 0x40000000 its buying power is; the second word's 0x40 lets it open option positions by selling.
    void AddAccountFlags(const QString& acct, qint32 flags, qint32 flags2);
    CAcctGroupIdItem AccountGroupEntry(const QString& acct) const;

    // Fills qty of a working order at the streamed quote when its price allows (an algorithmic
    // parent's slice, sim/AlgoHandlers.cpp); nothing when it does not.
    Outcome WorkSlice(COrderUpdateItem& order, int qty);

    // The kept record of an order, null when unknown (the desk follows its parents with it).
    COrderUpdateItem* Record(qint32 recordId);

    // The symbol's quote moved: its resting limit orders that the quote now crosses fill, in the
    // order they came to rest; one outcome per order that traded. Only the symbol's own resting
    // orders are looked at.
    std::vector<Outcome> TradeResting(const QString& sym);

private:
    struct Balances {
        double cash = StartingCash;
        double marketValue = 0; // signed: shorts count against it
        double grossValue = 0;
    };
    COrderUpdateItem* FindOrder(const COrderMsg& order, const QStringList& accounts, Outcome& out);
    void Execute(COrderUpdateItem& order, Outcome& out);
    // Whether the order trades at the streamed quote now, and at which price.
    static bool Marketable(const COrderUpdateItem& order, double& price);
    void Fill(COrderUpdateItem& order, int qty, double price, Outcome& out);
    CPositionItem& PositionOf(const QString& acct, char instrument, const QString& sym);
    static QString PositionKey(const QString& acct, char instrument, const QString& sym);
    Balances StartOfDay(const QString& acct) const;
    // An execution of no working order: a new record id, its times and exchange id, the position;
    // the trade and the position's update go to out.reports.
    void BookUnmatched(const CTradeUpdateItem& trade, Outcome& out);

    std::map<qint32, COrderUpdateItem> m_orders;
    // Per symbol, the record ids of the limit orders that rested when last traded, in record id
    // order; an id whose order has since closed or changed its kind is dropped when next looked at.
    QHash<QString, std::set<qint32>> m_resting;
    std::map<qint32, CTradeUpdateItem> m_trades;
    std::map<qint32, CPositionItem> m_positions;
    QHash<QString, qint32> m_positionIds; // account, instrument and symbol -> record id
    struct LossLimit {
        double amount = 0;
        char action = 0;
    };
    QHash<QString, LossLimit> m_lossLimits;
    struct AccountFlags {
        qint32 flags = 0;
        qint32 flags2 = 0;
    };
    QHash<QString, AccountFlags> m_accountFlags;
    qint32 m_lastOrderId = 0;
    qint32 m_lastTradeId = 0;
    qint32 m_lastPositionId = 0;
    qint32 m_lastSeqNo = 0;
};
