// Quote server: what a depth window asks beyond the plain book. Market makers' Level II quotes
// (a quote request of level 2: one reply item per maker, then streamed quotes that each name
// their maker) and the market-data depth book (a snapshot of every maker at ten prices a side,
// sent as the reply and then again as the book moves). Whatever a connection holds of a symbol's
// depth is kept on its side of the inside market as the market moves.
#include <QHash>
#include <QPointer>
#include <QTime>
#include <algorithm>
#include <array>
#include <set>
#include <tuple>
#include <vector>

#include "protocol/marketdata/BookMsgs.h"
#include "protocol/marketdata/QuoteMsgs.h"
#include "sim/SimConnection.h"
#include "sim/SimHandlers.h"
#include "sim/SimMarketData.h"
#include "sim/SimReplies.h"
#include "sim/SimServedDepth.h"
#include "sim/SimServer.h"
#include "sim/SimClock.h"

namespace {

constexpr int kSimL2Levels = 10;
constexpr int kSimL2MaxSymbols = 100;
const std::array<const char*, 8> kSimL2Makers = {"GSCO", "MSCO", "UBSS", "NITE", "CDRG", "ARCA", "EDGX", "BATS"};
// The makers ahead of the exchanges: the inside is one of theirs, as a depth window hides an exchange's
// maker line while it shows that exchange's book.
constexpr int kSimL2Dealers = 5;

QString SimL2Now()
{
    return SimClock::TimeText();
}

// A maker's quote in cents: the market's bid and ask moved out by a few ticks (none for the maker
// at the inside), sizes in round lots.
struct SimL2Quote {
    qint64 bid = 0, ask = 0;
    int bidSize = 0, askSize = 0;
};

SimL2Quote SimL2MakerQuote(const QString& symbol, bool atInside)
{
    SimMarketData& market = SimMarketData::Instance();
    const SimQuote& q = market.Quote(symbol);
    const qint64 bidTicks = atInside ? 0 : market.Pick(symbol, 0, 4), askTicks = atInside ? 0 : market.Pick(symbol, 0, 4);
    SimL2Quote quote;
    quote.bid = std::max(q.tick, q.bid - bidTicks * q.tick);
    quote.ask = q.ask + askTicks * q.tick;
    quote.bidSize = market.Pick(symbol, 1, 20) * 100;
    quote.askSize = market.Pick(symbol, 1, 20) * 100;
    return quote;
}

// What one connection holds of one symbol's depth, by source.
struct SimL2Held {
    QPointer<SimConnection> conn;
    QHash<QString, std::pair<qint64, qint64>> makers;        // maker: bid, ask
    QString inside;                                          // the maker quoting the inside
    QHash<QString, std::pair<qint64, qint64>> depth;         // depth book key: best bid, best ask
    std::set<std::tuple<QString, int, char, qint64>> levels; // origin, display type, side, price
};

QHash<QString, std::vector<SimL2Held>>& SimL2Holders()
{
    static QHash<QString, std::vector<SimL2Held>> holders;
    return holders;
}

SimL2Held& SimL2HeldBy(SimConnection& conn, const QString& symbol)
{
    return SimHeldBy(SimL2Holders(), conn, symbol);
}

QString SimL2Symbol(const QString& entry)
{
    const qsizetype at = entry.indexOf('@');
    return at < 0 ? entry : entry.left(at);
}

bool SimL2SendQuoteOf(SimConnection& conn, const QString& symbol, const QString& maker, bool atInside = false)
{
    CQuoteMsg msg;
    msg.m_Symbol = symbol;
    msg.m_Exch = '2';
    msg.m_Level = 2;
    msg.m_MarketMakerId = maker;
    const SimL2Quote quote = SimL2MakerQuote(symbol, atInside);
    msg.m_BidPrice = double(quote.bid) * SimMarketData::Cent;
    msg.m_AskPrice = double(quote.ask) * SimMarketData::Cent;
    msg.m_BidSize = quote.bidSize;
    msg.m_AskSize = quote.askSize;
    msg.m_UpdateTime = SimL2Now();
    msg.m_ValidFlags[0] = QuoteValid::Bid | QuoteValid::Ask;
    unsigned char area[Frame::MaxBinaryFrameLen];
    const int n = msg.EncodeFrame(area);
    if (n <= 0 || !conn.SendBytes(QByteArray(reinterpret_cast<const char*>(area), n))) return false;
    SimL2Held& held = SimL2HeldBy(conn, symbol);
    held.makers.insert(maker, {quote.bid, quote.ask});
    if (atInside)
        held.inside = maker;
    else if (held.inside == maker)
        held.inside.clear();
    return true;
}

// One maker's streamed quote, keyed "L2:symbol".
bool SimL2SendMakerQuote(SimConnection& conn, const QString& key)
{
    const QString symbol = key.mid(3);
    SimMarketData& market = SimMarketData::Instance();
    // The market steps first (its watcher quotes every maker across the new inside again and one maker
    // at it); then one other maker moves about, away from the inside; then the Level I quote: a depth
    // window's header and best lines show one market after each step.
    const bool stepped = !market.Frozen();
    market.Step(symbol);
    const QString maker =
        QString::fromLatin1(kSimL2Makers[size_t(market.Pick(symbol, 0, int(kSimL2Makers.size()) - 1))]);
    const SimL2Held& held = SimL2HeldBy(conn, symbol);
    const bool sent = maker == held.inside || SimL2SendQuoteOf(conn, symbol, maker);
    if (stepped) SimSendQuoteUpdatesNow(symbol);
    return sent;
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

} // namespace

bool SimParseBookKey(const QString& key, QStringView prefix, QString& symbol, QString& origin, int& displayType)
{
    const qsizetype at = key.lastIndexOf('@'), dash = key.lastIndexOf('-');
    if (!key.startsWith(prefix) || at < prefix.size() || dash < at) return false;
    symbol = key.mid(prefix.size(), at - prefix.size());
    origin = key.mid(at + 1, dash - at - 1);
    displayType = key.mid(dash + 1).toInt();
    return true;
}

namespace {

// Sends the depth book of key to conn and notes where its inside lies.
bool SimL2SendDepthBook(SimConnection& conn, CBookRplyMsg& book, const QString& key)
{
    SimL2FillDepth(book, book.m_Sym);
    if (!conn.Send(book)) return false;
    const SimQuote& q = SimMarketData::Instance().Quote(book.m_Sym);
    SimL2HeldBy(conn, book.m_Sym).depth.insert(key, {q.bid, q.ask});
    return true;
}

bool SimL2ResendDepth(SimConnection& conn, const QString& key)
{
    CBookRplyMsg book;
    book.m_type = MsgTypes::BookSnapUpdateMsg;
    if (!SimParseBookKey(key, u"D:", book.m_Sym, book.m_Origin, book.m_DisplayType)) return false;
    book.m_Object = QStringLiteral("%1@%2-%3").arg(book.m_Sym, book.m_Origin).arg(book.m_DisplayType);
    return SimL2SendDepthBook(conn, book, key);
}

// The depth book again as it moved, to every subscriber of "symbol@origin-displaytype".
bool SimL2SendDepth(SimConnection& conn, const QString& key)
{
    QString symbol, origin;
    int displayType = 0;
    if (!SimParseBookKey(key, u"D:", symbol, origin, displayType)) return false;
    SimMarketData& market = SimMarketData::Instance();
    const bool stepped = !market.Frozen();
    market.Step(symbol);
    if (stepped) SimSendQuoteUpdatesNow(symbol);
    return SimL2ResendDepth(conn, key);
}

bool SimL2SendLevelDelete(SimConnection& conn, const QString& symbol,
                          const std::tuple<QString, int, char, qint64>& level)
{
    CBookUpdateMsg msg;
    msg.m_Sym = symbol;
    msg.m_Origin = std::get<0>(level);
    msg.m_DisplayType = std::get<1>(level);
    msg.m_Action = 'D';
    msg.m_Side = std::get<2>(level);
    msg.m_Price = double(std::get<3>(level)) * SimMarketData::Cent;
    msg.m_Qty = 0;
    msg.m_Time = SimL2Now();
    unsigned char area[Frame::BinaryHeaderLen + Frame::MaxBinaryBodyLen];
    const int n = msg.EncodeBinary(area);
    return n > 0 && conn.SendBytes(QByteArray(reinterpret_cast<const char*>(area), n));
}

// After the inside of symbol moved: every maker quoted across it is quoted again, every book level
// across it deleted and every depth book across it sent again; one maker quotes the inside itself.
void SimL2KeepOnSide(const QString& symbol)
{
    auto it = SimL2Holders().find(symbol);
    if (it == SimL2Holders().end()) return;
    const SimQuote& q = SimMarketData::Instance().Quote(symbol);
    const auto across = [&q](const std::pair<qint64, qint64>& quote) {
        return quote.first > q.bid || quote.second < q.ask;
    };
    std::vector<QPointer<SimConnection>> conns;
    for (const SimL2Held& held : *it)
        conns.push_back(held.conn);
    for (const QPointer<SimConnection>& conn : conns) {
        if (!conn) continue;
        SimL2Held& held = SimL2HeldBy(*conn, symbol);
        QStringList makers, depth;
        for (auto m = held.makers.cbegin(); m != held.makers.cend(); ++m)
            if (across(m.value())) makers.append(m.key());
        // A depth book's best prices are the inside itself: sent again whenever the inside moved.
        for (auto d = held.depth.cbegin(); d != held.depth.cend(); ++d)
            if (d.value() != std::make_pair(q.bid, q.ask)) depth.append(d.key());
        std::vector<std::tuple<QString, int, char, qint64>> gone;
        for (const auto& level : held.levels) {
            const char side = std::get<2>(level);
            if ((side == 'B' && std::get<3>(level) > q.bid) || (side != 'B' && std::get<3>(level) < q.ask))
                gone.push_back(level);
        }
        // What goes away first, so that nothing served on its side meets what is still across.
        for (const auto& level : gone) {
            held.levels.erase(level);
            SimL2SendLevelDelete(*conn, symbol, level);
        }
        for (const QString& key : depth)
            SimL2ResendDepth(*conn, key);
        for (const QString& maker : makers)
            SimL2SendQuoteOf(*conn, symbol, maker);
        // The inside is some maker's quote: a depth window's best lines are its Level I quote.
        const auto inside = held.makers.constFind(held.inside);
        if (!held.makers.isEmpty() &&
            (inside == held.makers.cend() || inside.value() != std::make_pair(q.bid, q.ask))) {
            SimMarketData& market = SimMarketData::Instance();
            const QString inside = QString::fromLatin1(kSimL2Makers[size_t(market.Pick(symbol, 0, kSimL2Dealers - 1))]);
            SimL2SendQuoteOf(*conn, symbol, inside, true);
        }
    }
}

const bool kSimL2Watching = (SimMarketData::Instance().SetStepWatcher(&SimL2KeepOnSide), true);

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
        SimL2HeldBy(conn, symbol).depth.remove(key);
        return;
    }
    if (rqst.m_SnapQuote || rqst.m_Registering == 1) {
        CBookRplyMsg reply;
        reply.m_type = MsgTypes::BookSnapUpdateMsg;
        reply.m_Origin = origin;
        reply.m_Sym = symbol;
        reply.m_DisplayType = rqst.m_DisplayType;
        reply.m_Object = QStringLiteral("%1@%2-%3").arg(symbol, origin).arg(rqst.m_DisplayType);
        SimL2SendDepthBook(conn, reply, key);
    }
    if (rqst.m_Registering == 1 && !feed.Add(conn, key, &SimL2SendDepth))
        SimLog(QStringLiteral("depth subscriptions of %1:%2 at their limit").arg(conn.m_peerIp).arg(conn.m_peerPort));
}

const SimHandlerReg kSimL2DepthRqst(SimRole::Quote, MsgTypes::BookSnapRqstMsg, &HandleSimL2DepthRqst);

} // namespace

// A quote request of level 2: the makers' quotes of each symbol, then their stream. False when
// the request is not one of level 2 (the plain quote handler answers it).
bool HandleSimFuturesLevelsRqst(SimConnection& conn, CQuoteRqstMsg& rqst);
bool HandleSimOptionBookRqst(SimConnection& conn, CQuoteRqstMsg& rqst);

bool HandleSimLevelTwoQuoteRqst(SimConnection& conn, CQuoteRqstMsg& rqst)
{
    if (HandleSimFuturesLevelsRqst(conn, rqst)) return true; // sim/FuturesHandlers.cpp
    if (HandleSimOptionBookRqst(conn, rqst)) return true;    // sim/OptionBookHandlers.cpp
    const bool level2 =
        rqst.m_Level == 2 ||
        (!rqst.m_Sym.isEmpty() && std::all_of(rqst.m_Sym.begin(), rqst.m_Sym.end(),
                                              [](const QString& s) { return s.endsWith(QStringLiteral("@2")); }));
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
            SimL2HeldBy(conn, symbol).makers.clear();
            continue;
        }
        if (rqst.m_SnapQuote) {
            CQuoteRplyMsg reply;
            SimReply::StartBookSnapshot(reply, rqst);
            reply.m_Market = rqst.m_Market;
            QHash<QString, std::pair<qint64, qint64>> served;
            // One maker quotes the inside: the list's best lines are the Level I quote.
            const QString inside = QString::fromLatin1(
                kSimL2Makers[size_t(SimMarketData::Instance().Pick(symbol, 0, kSimL2Dealers - 1))]);
            for (const char* maker : kSimL2Makers) {
                CQuoteItem& item = reply.AddItem();
                item.m_Symbol = symbol;
                item.m_Exch = '2';
                item.m_MarketMakerId = QString::fromLatin1(maker);
                const SimL2Quote quote = SimL2MakerQuote(symbol, item.m_MarketMakerId == inside);
                item.m_BidPrice = double(quote.bid) * SimMarketData::Cent;
                item.m_AskPrice = double(quote.ask) * SimMarketData::Cent;
                item.m_BidSize = quote.bidSize;
                item.m_AskSize = quote.askSize;
                item.m_BidTime = item.m_AskTime = SimL2Now();
                item.m_ValidFlags[0] = QuoteValid::Bid | QuoteValid::Ask;
                served.insert(item.m_MarketMakerId, {quote.bid, quote.ask});
            }
            if (conn.Send(reply)) {
                SimL2Held& held = SimL2HeldBy(conn, symbol);
                held.makers.insert(served);
                held.inside = inside;
            }
        }
        if (rqst.m_Registering && !feed.Add(conn, key, &SimL2SendMakerQuote))
            SimLog(QStringLiteral("Level II subscriptions of %1:%2 at their limit")
                       .arg(conn.m_peerIp)
                       .arg(conn.m_peerPort));
    }
    return true;
}

void SimServedBookLevel(SimConnection& conn, const QString& symbol, const QString& origin, int displayType, char side,
                        qint64 cents)
{
    SimL2HeldBy(conn, symbol).levels.emplace(origin, displayType, side, cents);
}
