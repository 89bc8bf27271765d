// Quote server: the futures ladder's streamed level changes. Between two level snapshots a
// contract's depth changes one level at a time: a level-2 quote (message type 13, key
// "symbol@2") with both sides of that level, the level number (0 the best) in the quote's first
// server value.
#include <algorithm>

#include "protocol/marketdata/QuoteMsgs.h"
#include "sim/SimConnection.h"
#include "sim/SimMarketData.h"

namespace {
constexpr int kSimFutChangedLevels = 10;
}

bool SimFutSendLevelChange(SimConnection& conn, const QString& symbol)
{
    SimMarketData& market = SimMarketData::Instance();
    const SimQuote& q = market.Quote(symbol);
    // Level 0 is the Level I quote's, which moves with it.
    const int level = market.Pick(symbol, 1, kSimFutChangedLevels - 1);
    CQuoteMsg msg;
    msg.m_Symbol = symbol;
    msg.m_Exch = '2';
    msg.m_Market = '2';
    msg.m_Level = 2;
    msg.m_Aux1 = level;
    msg.m_BidPrice = double(std::max(q.tick, q.bid - level * q.tick)) * SimMarketData::Cent;
    msg.m_AskPrice = double(q.ask + level * q.tick) * SimMarketData::Cent;
    msg.m_BidSize = market.Pick(symbol, 1, 250);
    msg.m_AskSize = market.Pick(symbol, 1, 250);
    msg.m_ValidFlags[0] = QuoteValid::Bid | QuoteValid::Ask;
    unsigned char area[Frame::MaxBinaryFrameLen];
    const int n = msg.EncodeFrame(area);
    return n > 0 && conn.SendBytes(QByteArray(reinterpret_cast<const char*>(area), n));
}
