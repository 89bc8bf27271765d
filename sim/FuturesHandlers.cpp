// Quote server: the futures ladder's depth. A level 2 quote request for a futures contract (object
// "-CMEFL2-" or instrument 'F') is answered with the contract's market-by-price levels, ten a side
// around its moving quote (one reply item per level, best first), and then streamed as level
// snapshots (message type 187) addressed to the requester, as the quote walks.
#include <algorithm>

#include "protocol/marketdata/QuoteMsgs.h"
#include "sim/SimConnection.h"
#include "sim/SimMarketData.h"
#include "sim/SimReplies.h"
#include "sim/SimServer.h"

// One level's change between the snapshots (sim/FuturesLevelHandlers.cpp).
bool SimFutSendLevelChange(SimConnection& conn, const QString& symbol);

namespace {

constexpr int kSimFutLevels = 10;
constexpr int kSimFutMaxSymbols = 20;

// The levels of symbol as reply items: level k of each side k ticks away from the inside.
void SimFutFillLevels(CQuoteRplyMsg& reply, const QString& symbol)
{
    SimMarketData& market = SimMarketData::Instance();
    const SimQuote& q = market.Quote(symbol);
    for (int level = 0; level < kSimFutLevels; ++level) {
        CQuoteItem& item = reply.AddItem();
        item.m_Symbol = symbol;
        item.m_Exch = '2';
        item.m_Instrument = 'F';
        item.m_BidPrice = double(std::max(q.tick, q.bid - level * q.tick)) * SimMarketData::Cent;
        item.m_AskPrice = double(q.ask + level * q.tick) * SimMarketData::Cent;
        // The best level is the Level I quote's.
        item.m_BidSize = level == 0 ? q.bidSize : market.Pick(symbol, 1, 250);
        item.m_AskSize = level == 0 ? q.askSize : market.Pick(symbol, 1, 250);
        item.m_ValidFlags[0] = QuoteValid::Bid | QuoteValid::Ask;
    }
}

// "FL2:<requester>:<symbol>"
bool SimFutSendLevels(SimConnection& conn, const QString& key)
{
    const qsizetype second = key.indexOf(u':', 4);
    if (second < 0) return false;
    const QString symbol = key.mid(second + 1);
    SimMarketData& market = SimMarketData::Instance();
    const bool stepped = !market.Frozen();
    market.Step(symbol);
    // The contract's Level I quote moves with its levels, before them.
    if (stepped) SimSendQuoteUpdatesNow(symbol);
    CQuoteRplyMsg update;
    update.m_type = MsgTypes::L2QuoteSnapUpdateMsg;
    update.m_DestThreadId = key.mid(4, second - 4).toInt();
    update.m_Object = QStringLiteral("-CMEFL2-");
    update.m_Instrument = 'F';
    update.m_Level = 2;
    SimFutFillLevels(update, symbol);
    return conn.Send(update) && SimFutSendLevelChange(conn, symbol);
}

} // namespace

void SimFutSendLevelsNow(const QString& symbol)
{
    SimMarketData& market = SimMarketData::Instance();
    const bool frozen = market.Frozen();
    market.SetFrozen(true);
    SimFeed::Instance().SendAlso(
        &SimFutSendLevels, [](const QString& key, const QString& sym) { return key.endsWith(u':' + sym); }, symbol);
    market.SetFrozen(frozen);
}

// False when the request is not one for futures levels.
bool HandleSimFuturesLevelsRqst(SimConnection& conn, CQuoteRqstMsg& rqst)
{
    if (rqst.m_Level != 2 || (rqst.m_Instrument != 'F' && !rqst.m_Object.contains(QLatin1String("CMEFL2"))))
        return false;
    SimFeed& feed = SimFeed::Instance();
    feed.SetRate(conn.Server().Options().quoteRate);
    const bool unsubscribe = !rqst.m_Registering && !rqst.m_SnapQuote;
    int taken = 0;
    for (const QString& entry : rqst.m_Sym) {
        if (++taken > kSimFutMaxSymbols) break;
        const qsizetype at = entry.indexOf(u'@');
        const QString symbol = at < 0 ? entry : entry.left(at);
        if (symbol.isEmpty() || symbol.size() > 40) continue;
        const QString key = QStringLiteral("FL2:%1:%2").arg(rqst.m_SourceThreadId).arg(symbol);
        if (unsubscribe) {
            feed.Remove(conn, key);
            continue;
        }
        if (rqst.m_SnapQuote) {
            CQuoteRplyMsg reply;
            SimReply::StartBookSnapshot(reply, rqst);
            reply.m_Instrument = 'F';
            SimFutFillLevels(reply, symbol);
            conn.Send(reply);
        }
        if (rqst.m_Registering && !feed.Add(conn, key, &SimFutSendLevels))
            SimLog(QStringLiteral("futures level subscriptions of %1:%2 at their limit")
                       .arg(conn.m_peerIp)
                       .arg(conn.m_peerPort));
    }
    return true;
}
