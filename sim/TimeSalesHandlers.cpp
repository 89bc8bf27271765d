// Quote server: the time-and-sales history request (message 96): the prints of a symbol before
// ('<') or after ('>') a time of the day, newest first, generated from the symbol's market.
#include <QTime>
#include <algorithm>

#include "protocol/marketdata/QuoteMsgs.h"
#include "sim/SimConnection.h"
#include "sim/SimHandlers.h"
#include "sim/SimMarketData.h"

namespace {

constexpr int kTsMaxRecords = 500;
constexpr char kTsMarkets[] = {'N', 'P', 'Q', 'Z', 'K'};

// One print of the day at time t: a deterministic walk around the symbol's close.
CQuoteItem TsHistoryItem(const QString& symbol, const QTime& t, qint64 close, int index)
{
    const int seconds = t.msecsSinceStartOfDay() / 1000;
    const uint h = qHash(symbol) ^ uint(seconds * 2654435761u);
    const qint64 cents = std::max<qint64>(1, close + qint64(h % 41) - 20);
    CQuoteItem item;
    item.m_Symbol = symbol;
    item.m_Exch = 't';
    item.m_LastExch = kTsMarkets[h % std::size(kTsMarkets)];
    item.m_LastPrice = double(cents) * SimMarketData::Cent;
    item.m_LastSize = int(100 * (1 + (h >> 8) % 9) + ((h >> 12) % 4 == 0 ? 50 : 0));
    item.m_BidExch = item.m_AskExch = item.m_LastExch;
    item.m_BidPrice = double(cents - 1) * SimMarketData::Cent;
    item.m_AskPrice = double(cents + 1) * SimMarketData::Cent;
    item.m_BidSize = 100 * int(1 + (h >> 16) % 5);
    item.m_AskSize = 100 * int(1 + (h >> 20) % 5);
    item.m_LastTime = item.m_BidTime = item.m_AskTime = t.toString(QStringLiteral("HHmmss"));
    item.m_Aux1 = index;
    item.m_ValidFlags[0] = 0x01 | 0x02 | 0x04;
    return item;
}

void HandleTimeSalesRqst(SimConnection& conn, CBaseMsg& msg)
{
    CQuoteRqstMsg rqst(msg);
    rqst.Decode();
    CQuoteRplyMsg reply;
    reply.SetDestFromSource(rqst);
    reply.m_Object = rqst.m_Object;
    reply.m_RqstId = rqst.m_RqstId;
    reply.m_Level = rqst.m_Level;
    reply.m_TimeSalesType = rqst.m_TimeSalesType;
    reply.m_RecordCnt = rqst.m_RecordCnt;
    reply.m_Time = rqst.m_Time;
    reply.m_RqstType = rqst.m_RqstType;
    const QString entry = rqst.m_Sym.isEmpty() ? QString() : rqst.m_Sym.first();
    const QString symbol = entry.section(u'@', 0, 0);
    QTime at = QTime::fromString(rqst.m_Time, QStringLiteral("HHmmss"));
    if (!at.isValid()) at = QTime(23, 59, 58);
    const int count = std::clamp(rqst.m_RecordCnt, 0, kTsMaxRecords);
    if (!symbol.isEmpty() && count > 0) {
        const qint64 close = SimMarketData::Instance().Quote(symbol).close;
        reply.m_CompanyName = SimMarketData::CompanyName(symbol);
        const int start = at.msecsSinceStartOfDay() / 1000;
        // Older prints count back from just before the time, newer ones forward from just after it;
        // either way the reply lists them newest first.
        for (int i = 0; i < count; ++i) {
            const int second = rqst.m_RqstType == '>' ? start + count - i : start - 1 - i;
            if (second < 0 || second >= 24 * 3600) continue;
            reply.AddItem(TsHistoryItem(symbol, QTime(0, 0).addSecs(second), close, second));
        }
    }
    conn.Send(reply);
}

const SimHandlerReg kTimeSalesRqst(SimRole::Quote, MsgTypes::TimeSalesRqstMsg, &HandleTimeSalesRqst);

} // namespace
