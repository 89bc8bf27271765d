// Quote server: what a depth window asks beyond the plain book. Market makers' Level II quotes
// (a quote request of level 2: one reply item per maker, then streamed quotes that each name
// their maker) and the market-data depth book (a snapshot of every maker at ten prices a side,
// sent as the reply and then again as the book moves).
#include <QTime>
#include <algorithm>
#include <array>

#include "protocol/marketdata/BookMsgs.h"
#include "protocol/marketdata/QuoteMsgs.h"
#include "sim/SimConnection.h"
#include "sim/SimHandlers.h"
#include "sim/SimMarketData.h"
#include "sim/SimServer.h"

namespace {

constexpr int kSimL2Levels = 10;
constexpr int kSimL2MaxSymbols = 100;
const std::array<const char*, 8> kSimL2Makers = {"GSCO", "MSCO", "UBSS", "NITE", "CDRG", "ARCA", "EDGX", "BATS"};

QString SimL2Now()
{
    return QTime::currentTime().toString(QStringLiteral("HHmmss"));
}

// A maker's quote: the market's bid and ask moved out by a few ticks, sizes in round lots.
void SimL2MakerQuote(const QString& symbol, double& bid, double& ask, int& bidSize, int& askSize)
{
    SimMarketData& market = SimMarketData::Instance();
    const SimQuote& q = market.Quote(symbol);
    const qint64 bidTicks = market.Pick(symbol, 0, 4), askTicks = market.Pick(symbol, 0, 4);
    bid = double(std::max(q.tick, q.bid - bidTicks * q.tick)) * SimMarketData::Cent;
    ask = double(q.ask + askTicks * q.tick) * SimMarketData::Cent;
    bidSize = market.Pick(symbol, 1, 20) * 100;
    askSize = market.Pick(symbol, 1, 20) * 100;
}

QString SimL2Symbol(const QString& entry)
{
    const qsizetype at = entry.indexOf('@');
    return at < 0 ? entry : entry.left(at);
}

// One maker's streamed quote, keyed "L2:symbol".
bool SimL2SendMakerQuote(SimConnection& conn, const QString& key)
{
    const QString symbol = key.mid(3);
    SimMarketData& market = SimMarketData::Instance();
    market.Step(symbol);
    CQuoteMsg msg;
    msg.m_Symbol = symbol;
    msg.m_Exch = '2';
    msg.m_Level = 2;
    msg.m_MarketMakerId =
        QString::fromLatin1(kSimL2Makers[size_t(market.Pick(symbol, 0, int(kSimL2Makers.size()) - 1))]);
    SimL2MakerQuote(symbol, msg.m_BidPrice, msg.m_AskPrice, msg.m_BidSize, msg.m_AskSize);
    msg.m_UpdateTime = SimL2Now();
    msg.m_ValidFlags[0] = QuoteValid::Bid | QuoteValid::Ask;
    unsigned char area[Frame::MaxBinaryFrameLen];
    const int n = msg.EncodeFrame(area);
    return n > 0 && conn.SendBytes(QByteArray(reinterpret_cast<const char*>(area), n));
}

// The depth book of a symbol: every maker at each of ten prices a side, bids then asks.
void SimL2FillDepth(CBookRplyMsg& book, const QString& symbol)
{
    SimMarketData& market = SimMarketData::Instance();
    const SimQuote& q = market.Quote(symbol);
    const QString now = SimL2Now();
    for (char side : {'B', 'S'}) {
        for (int level = 0; level < kSimL2Levels; ++level) {
            const qint64 cents = side == 'B' ? std::max(q.tick, q.bid - level * q.tick) : q.ask + level * q.tick;
            const int makers = market.Pick(symbol, 1, 3);
            for (int m = 0; m < makers; ++m) {
                CBookItem& item = book.AddItem();
                item.m_Side = side;
                item.m_Price = double(cents) * SimMarketData::Cent;
                item.m_Qty = market.Pick(symbol, 1, 40) * 100;
                item.m_Time = now;
                item.m_MarketMakerId = QString::fromLatin1(kSimL2Makers[size_t((level + m * 3) % kSimL2Makers.size())]);
            }
        }
    }
}

bool SimL2ParseDepthKey(const QString& key, QString& symbol, QString& origin, int& displayType)
{
    const qsizetype at = key.lastIndexOf('@'), dash = key.lastIndexOf('-');
    if (!key.startsWith(QStringLiteral("D:")) || at < 2 || dash < at) return false;
    symbol = key.mid(2, at - 2);
    origin = key.mid(at + 1, dash - at - 1);
    displayType = key.mid(dash + 1).toInt();
    return true;
}

// The depth book again as it moved, to every subscriber of "symbol@origin-displaytype".
bool SimL2SendDepth(SimConnection& conn, const QString& key)
{
    CBookRplyMsg book;
    book.m_type = MsgTypes::BookSnapUpdateMsg;
    if (!SimL2ParseDepthKey(key, book.m_Sym, book.m_Origin, book.m_DisplayType)) return false;
    SimMarketData::Instance().Step(book.m_Sym);
    book.m_Object = QStringLiteral("%1@%2-%3").arg(book.m_Sym, book.m_Origin).arg(book.m_DisplayType);
    SimL2FillDepth(book, book.m_Sym);
    return conn.Send(book);
}

void HandleSimL2DepthRqst(SimConnection& conn, CBaseMsg& msg)
{
    CBookRqstMsg rqst(msg);
    if (!rqst.Decode()) return;
    const QString symbol = SimL2Symbol(rqst.m_Sym);
    const QString origin = rqst.m_Origin.isEmpty() ? QStringLiteral("NSDQ") : rqst.m_Origin;
    if (symbol.isEmpty() || symbol.size() > 40 || origin.size() > 20) return;
    SimFeed& feed = SimFeed::Instance();
    feed.SetRate(conn.Server().Options().quoteRate);
    const QString key = QStringLiteral("D:%1@%2-%3").arg(symbol, origin).arg(rqst.m_DisplayType);
    if (rqst.m_Registering == 0) {
        feed.Remove(conn, key);
        return;
    }
    if (rqst.m_SnapQuote || rqst.m_Registering == 1) {
        CBookRplyMsg reply;
        reply.m_type = MsgTypes::BookSnapUpdateMsg;
        reply.m_Origin = origin;
        reply.m_Sym = symbol;
        reply.m_DisplayType = rqst.m_DisplayType;
        reply.m_Object = QStringLiteral("%1@%2-%3").arg(symbol, origin).arg(rqst.m_DisplayType);
        SimL2FillDepth(reply, symbol);
        conn.Send(reply);
    }
    if (rqst.m_Registering == 1 && !feed.Add(conn, key, &SimL2SendDepth))
        SimLog(QStringLiteral("depth subscriptions of %1:%2 at their limit").arg(conn.m_peerIp).arg(conn.m_peerPort));
}

const SimHandlerReg kSimL2DepthRqst(SimRole::Quote, MsgTypes::BookSnapRqstMsg, &HandleSimL2DepthRqst);

} // namespace

// A quote request of level 2: the makers' quotes of each symbol, then their stream. False when
// the request is not one of level 2 (the plain quote handler answers it).
bool HandleSimFuturesLevelsRqst(SimConnection& conn, CQuoteRqstMsg& rqst);

bool HandleSimLevelTwoQuoteRqst(SimConnection& conn, CQuoteRqstMsg& rqst)
{
    if (HandleSimFuturesLevelsRqst(conn, rqst)) return true; // sim/FuturesHandlers.cpp
    const bool level2 = rqst.m_Level == 2 || (!rqst.m_Sym.isEmpty() && std::all_of(rqst.m_Sym.begin(), rqst.m_Sym.end(), [](const QString& s) {
                                                 return s.endsWith(QStringLiteral("@2"));
                                             }));
    if (!level2) return false;
    SimFeed& feed = SimFeed::Instance();
    feed.SetRate(conn.Server().Options().quoteRate);
    const bool unsubscribe = !rqst.m_Registering && !rqst.m_SnapQuote;
    int taken = 0;
    for (const QString& entry : rqst.m_Sym) {
        if (++taken > kSimL2MaxSymbols) break;
        const QString symbol = SimL2Symbol(entry);
        if (symbol.isEmpty() || symbol.size() > 40) continue;
        const QString key = QStringLiteral("L2:") + symbol;
        if (unsubscribe) {
            feed.Remove(conn, key);
            continue;
        }
        if (rqst.m_SnapQuote) {
            CQuoteRplyMsg reply;
            reply.SetDestFromSource(rqst);
            reply.m_Object = rqst.m_Object;
            reply.m_RqstId = rqst.m_RqstId;
            reply.m_Market = rqst.m_Market;
            reply.m_Level = 2;
            reply.m_Registering = rqst.m_Registering;
            reply.m_SnapQuote = rqst.m_SnapQuote;
            reply.m_Registration = rqst.m_Registration;
            for (const char* maker : kSimL2Makers) {
                CQuoteItem& item = reply.AddItem();
                item.m_Symbol = symbol;
                item.m_Exch = '2';
                item.m_MarketMakerId = QString::fromLatin1(maker);
                SimL2MakerQuote(symbol, item.m_BidPrice, item.m_AskPrice, item.m_BidSize, item.m_AskSize);
                item.m_BidTime = item.m_AskTime = SimL2Now();
                item.m_ValidFlags[0] = QuoteValid::Bid | QuoteValid::Ask;
            }
            conn.Send(reply);
        }
        if (rqst.m_Registering && !feed.Add(conn, key, &SimL2SendMakerQuote))
            SimLog(QStringLiteral("Level II subscriptions of %1:%2 at their limit").arg(conn.m_peerIp).arg(conn.m_peerPort));
    }
    return true;
}
