// Data server: trade allocations (142). The executions of the named orders move to the lines'
// accounts: each is reversed on its own account and every line is booked on its account at its
// price. A request whose lines do not add up to the executions, that names executions already
// allocated or none at all, or a line for an account the user does not hold, comes back to its
// sender with a text and changes nothing.
#include <QSet>
#include <climits>

#include "protocol/orders/TradeUpdateMsgs.h"
#include "protocol/records/AllocMsgs.h"
#include "protocol/texts/OrderTexts.h"
#include "sim/SimConnection.h"
#include "sim/SimReplies.h"
#include "sim/SimServer.h"

namespace {

// Executions already allocated, by record id (one book per run).
QSet<qint32>& AllocatedTrades()
{
    static QSet<qint32> ids;
    return ids;
}

void RefuseAllocation(SimConnection& conn, CTradeAllocRqstMsg& rqst, const QString& text)
{
    SimLog(QStringLiteral("allocation of %1 refused: %2").arg(conn.m_user.isEmpty() ? QStringLiteral("-") : conn.m_user, text));
    rqst.SetDestFromSource(rqst);
    rqst.m_SourceHostName.clear();
    rqst.m_SourceIp.clear();
    rqst.m_SourcePort = 0;
    rqst.m_Text = text;
    conn.Send(rqst);
}

char ReversedSide(char side)
{
    return IsBuySide(char16_t(quint8(side))) ? 'S' : 'B';
}

void HandleTradeAlloc(SimConnection& conn, CBaseMsg& msg)
{
    auto& rqst = static_cast<CTradeAllocRqstMsg&>(msg);
    if (conn.m_user.isEmpty()) return RefuseAllocation(conn, rqst, QStringLiteral("Log in before allocating"));
    const QStringList accounts = SimReply::AccountsOf(conn);
    SimBook& book = conn.Server().Options().book;
    const QSet<qint32> orderIds(rqst.m_OrderRecordId.cbegin(), rqst.m_OrderRecordId.cend());
    std::vector<const CTradeUpdateItem*> originals;
    qint64 executed = 0;
    for (const CTradeUpdateItem* trade : book.Trades(accounts, QString(), rqst.m_Instrument, 0, INT_MAX)) {
        if (!orderIds.contains(trade->m_OrderRecordId)) continue;
        if (AllocatedTrades().contains(trade->m_RecordId))
            return RefuseAllocation(conn, rqst, QStringLiteral("Executions of these orders are allocated already"));
        originals.push_back(trade);
        executed += trade->m_Qty;
    }
    if (originals.empty()) return RefuseAllocation(conn, rqst, QStringLiteral("No executions of these orders"));
    qint64 allocated = 0;
    for (const CTradeAllocItem& line : rqst.m_AllocItems) {
        if (!accounts.contains(line.m_Acct))
            return RefuseAllocation(conn, rqst, QStringLiteral("Account %1 is not open to this user").arg(line.m_Acct));
        if (line.m_Qty <= 0) return RefuseAllocation(conn, rqst, QStringLiteral("A line without a quantity"));
        allocated += line.m_Qty;
    }
    if (allocated != executed)
        return RefuseAllocation(conn, rqst, QStringLiteral("Allocated quantity %1 does not match the executed quantity %2")
                                                .arg(allocated)
                                                .arg(executed));

    std::vector<std::pair<QString, SimBook::Outcome>> booked;
    for (const CTradeUpdateItem* trade : originals) {
        AllocatedTrades().insert(trade->m_RecordId);
        auto reverse = std::make_unique<CTradeUpdateMsg>();
        reverse->m_Instrument = trade->m_Instrument;
        reverse->m_Acct = trade->m_Acct;
        reverse->m_Sym = trade->m_Sym;
        reverse->m_Side = ReversedSide(trade->m_Side);
        reverse->m_Qty = trade->m_Qty;
        reverse->m_ExecPrice = trade->m_ExecPrice;
        reverse->m_Dest = trade->m_Dest;
        reverse->m_OrderRecordId = trade->m_OrderRecordId;
        reverse->m_Clear = rqst.m_OldClear;
        reverse->m_Currency = trade->m_Currency;
        booked.emplace_back(trade->m_Acct, SimBook::Outcome());
        book.BookExecution(std::move(reverse), booked.back().second);
    }
    for (const CTradeAllocItem& line : rqst.m_AllocItems) {
        auto trade = std::make_unique<CTradeUpdateMsg>();
        trade->m_Instrument = rqst.m_Instrument;
        trade->m_Acct = line.m_Acct;
        trade->m_Sym = line.m_Sym;
        trade->m_Side = line.m_Side;
        trade->m_Qty = line.m_Qty;
        trade->m_ExecPrice = line.m_ExecPrice;
        trade->m_Dest = line.m_Dest;
        trade->m_TradeFlags = line.m_Flags;
        trade->m_CommName = line.m_CommName;
        trade->m_CommType = line.m_CommType;
        trade->m_CommRate = line.m_CommRate;
        trade->m_Currency = line.m_Currency;
        trade->m_Underlying = line.m_Underlying;
        trade->m_Maturity = line.m_Maturity;
        trade->m_StrikePrice = line.m_StrikePrice;
        trade->m_PutCall = line.m_PutCall;
        trade->m_OpenClose = line.m_OpenClose;
        trade->m_Clear = rqst.m_NewClear;
        booked.emplace_back(line.m_Acct, SimBook::Outcome());
        book.BookExecution(std::move(trade), booked.back().second);
    }
    SimLog(QStringLiteral("allocation of %1: %2 shares over %3 lines").arg(conn.m_user).arg(allocated).arg(rqst.m_AllocItems.size()));
    for (auto& [acct, out] : booked)
        for (const auto& report : out.reports)
            SimReply::Publish(conn, *report, acct);
}

const SimHandlerReg kTradeAlloc(SimRole::Data, MsgTypes::TradeAllocRqstMsg, &HandleTradeAlloc);

} // namespace
