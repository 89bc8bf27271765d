// Data server: the day's log records and the log list request.
#include <QDate>
#include <QDateTime>

#include "protocol/orders/OrderUpdateMsgs.h"
#include "protocol/orders/TradeUpdateMsgs.h"
#include "protocol/session/SessionMsgs.h"
#include "sim/SimClock.h"
#include "sim/SimConnection.h"
#include "sim/SimLogList.h"
#include "sim/SimReplies.h"
#include "sim/SimServer.h"

namespace {

QString Now()
{
    return SimClock::NowText();
}

QString SideText(char side)
{
    return side == 'B' ? QStringLiteral("Buy") : side == 'S' ? QStringLiteral("Sell") : QStringLiteral("Short");
}

QString StatusText(const COrderUpdateMsg& u)
{
    if (u.m_CumExecQty > 0 && u.m_CumExecQty >= u.m_Qty) return QStringLiteral("Filled");
    switch (u.m_Status) {
    case OrderStatus::Canceled: return QStringLiteral("Canceled");
    case OrderStatus::Rejected: return QStringLiteral("Rejected");
    case OrderStatus::Expired: return QStringLiteral("Expired");
    case OrderStatus::Replaced: return QStringLiteral("Replaced");
    default: break;
    }
    return u.m_CumExecQty > 0 ? QStringLiteral("Partial") : QStringLiteral("Open");
}

// The price an order's text names: its fills' average once filled, else its limit, a stop's stop
// price after "STP" (a stop limit's both), "MKT" for a market order.
QString PriceText(const COrderUpdateMsg& u)
{
    const auto cents = [](double v) { return QString::number(v, 'f', 2); };
    if (u.m_CumExecQty > 0 && u.m_AvgExecPrice > 0) return cents(u.m_AvgExecPrice);
    const QString limit = u.m_LmtPrice > 0 ? cents(u.m_LmtPrice) : QString();
    if (u.m_StpPrice > 0)
        return (limit.isEmpty() ? QString() : limit + u' ') + QStringLiteral("STP ") + cents(u.m_StpPrice);
    return limit.isEmpty() ? QStringLiteral("MKT") : limit;
}

// What a log record takes alike from an order or a trade report. A report without a log text is
// given one: "<what> <side> <quantity> <symbol> @ <price> <destination>".
template <class Report>
void TakeReport(CLogItem& item, Report& report, const QString& what, const QString& price, const QString& time,
                qint32 orderRecordId, char type)
{
    if (report.m_LogMsg.isEmpty())
        report.m_LogMsg = QStringLiteral("%1 %2 %3 %4 @ %5 %6")
                              .arg(what, SideText(report.m_Side))
                              .arg(report.m_Qty)
                              .arg(report.m_Sym)
                              .arg(price)
                              .arg(report.m_Dest)
                              .trimmed();
    item.m_Acct = report.m_Acct;
    item.m_Time = time.isEmpty() ? Now() : time;
    item.m_LogMsg = report.m_LogMsg;
    item.m_OrderRecordId = orderRecordId;
    item.m_BasketRecordId = report.m_BasketRecordId;
    item.m_Side = report.m_Side;
    item.m_Dest = report.m_Dest;
    item.m_Type = type;
}

} // namespace

namespace SimLogList {

void Record(SimOptions& options, CBaseMsg& report)
{
    CLogItem item;
    if (auto* u = dynamic_cast<COrderUpdateMsg*>(&report)) {
        TakeReport(item, *u, StatusText(*u), PriceText(*u), u->m_UpdateTime, u->m_RecordId, 'O');
        item.m_OriginHostName = u->m_OriginHostName;
        item.m_OriginIp = u->m_OriginIp;
        item.m_OriginPid = u->m_OriginPid;
    } else if (auto* t = dynamic_cast<CTradeUpdateMsg*>(&report)) {
        TakeReport(item, *t, QStringLiteral("Executed"), QString::number(t->m_ExecPrice, 'f', 2), t->m_TradeTime,
                   t->m_OrderRecordId, 'E');
    } else {
        return;
    }
    // Log records are numbered in the order they are kept; the report carries its record's number.
    item.m_RecordId = qint32(options.dayLog.size()) + 1;
    if (auto* u = dynamic_cast<COrderUpdateMsg*>(&report)) u->m_LogRecordId = item.m_RecordId;
    if (auto* t = dynamic_cast<CTradeUpdateMsg*>(&report)) t->m_LogRecordId = item.m_RecordId;
    options.dayLog.push_back(std::move(item));
}

bool Command(SimServer& data, const QByteArray& line)
{
    const QList<QByteArray> words = line.simplified().split(' ');
    // "log-records ACCT N": N more records of the account, "Log record K" each.
    if (words.size() == 3 && words[0] == "log-records") {
        bool ok = false;
        const int n = words[2].toInt(&ok);
        if (!ok || n < 1 || n > 100000 || words[1].isEmpty()) return false;
        auto& log = data.Options().dayLog;
        for (int i = 0; i < n; ++i) {
            CLogItem item;
            item.m_Acct = QString::fromUtf8(words[1]);
            item.m_Time = Now();
            item.m_RecordId = qint32(log.size()) + 1;
            item.m_LogMsg = QStringLiteral("Log record %1").arg(item.m_RecordId);
            item.m_Type = 'L';
            log.push_back(std::move(item));
        }
        return true;
    }
    // "notice TEXT": a server notice to every logged-in station.
    if (words.size() >= 2 && words[0] == "notice") {
        CGeneralMsg notice;
        notice.m_Action = 90001;
        notice.m_Value = QString::fromUtf8(line.simplified().mid(7));
        const QList<SimConnection*> all = data.Connections();
        for (SimConnection* conn : all)
            if (!conn->m_user.isEmpty()) conn->Send(notice);
        return true;
    }
    return false;
}

} // namespace SimLogList

namespace {

// The day's records of the asker's accounts; with an order or basket record id, only theirs.
void HandleLogList(SimConnection& conn, CBaseMsg& msg)
{
    // The request arrives as a plain message: the class reads it.
    CLogListRqstMsg rqst(msg);
    if (!rqst.Decode()) {
        SimLog(QStringLiteral("Decode Error (LogListRqstMsg)."));
        return;
    }
    SimLog(QStringLiteral("log list of %1 for order %2, basket %3")
               .arg(conn.m_user.isEmpty() ? QStringLiteral("-") : conn.m_user)
               .arg(rqst.m_OrderRecordId)
               .arg(rqst.m_BasketRecordId));
    CLogListRplyMsg reply;
    reply.SetDestFromSource(rqst);
    reply.m_Instrument = rqst.m_Instrument;
    reply.m_Station = rqst.m_Station;
    reply.m_Date = rqst.m_Date;
    reply.m_RqstType = rqst.m_RqstType;
    reply.m_RqstLogRecordId = rqst.m_LogRecordId;
    reply.m_OrderRecordId = rqst.m_OrderRecordId;
    reply.m_BasketRecordId = rqst.m_BasketRecordId;
    reply.m_Flags = rqst.m_Flags;
    const bool today =
        rqst.m_Date.isEmpty() || rqst.m_Date == SimClock::TodayText();
    // A page: '<' the records below LogRecordId newest first, '>' those above it oldest first, at
    // most RecordCnt of them; without a direction every record.
    reply.m_RqstRecordCnt = rqst.m_RecordCnt;
    if (SimReply::MayAsk(conn, rqst.m_Station, reply) && today) {
        const QStringList accounts = SimReply::AccountsOf(conn);
        const auto& log = conn.Server().Options().dayLog;
        const bool down = rqst.m_RqstType == '<';
        const bool up = rqst.m_RqstType == '>';
        const qsizetype n = qsizetype(log.size());
        for (qsizetype k = 0; k < n; ++k) {
            const CLogItem& item = log[size_t(down ? n - 1 - k : k)];
            if (!accounts.contains(item.m_Acct)) continue;
            if ((down && item.m_RecordId >= rqst.m_LogRecordId) || (up && item.m_RecordId <= rqst.m_LogRecordId))
                continue;
            const bool byOrder = rqst.m_OrderRecordId > 0 && item.m_OrderRecordId == rqst.m_OrderRecordId;
            const bool byBasket = rqst.m_BasketRecordId > 0 && item.m_BasketRecordId == rqst.m_BasketRecordId;
            if ((rqst.m_OrderRecordId > 0 || rqst.m_BasketRecordId > 0) && !byOrder && !byBasket) continue;
            reply.AddItem(std::make_unique<CLogItem>(item));
            if ((down || up) && rqst.m_RecordCnt > 0 && reply.GetItemCount() >= rqst.m_RecordCnt) break;
        }
    }
    conn.Send(reply);
}

const SimHandlerReg kLogList(SimRole::Data, MsgTypes::LogListRqstMsg, &HandleLogList);

} // namespace
