// Quote server: an option's quote at each option exchange (a level 2 quote request of instrument
// 'O', its symbols "SYM@^"). The reply (level 2, instrument 'O', the option's underlying in
// Underlying) holds one item per exchange, both sides under the exchange's letter, and one
// indication item (maker "IND", no exchange letter) at the option's own quote; then the
// subscription streams level 2 quotes ("SYM@^"), one exchange at a time, and every exchange again
// whenever the option's inside moves, so that no exchange is quoted across it. Two exchanges of each
// option have their quote withdrawn (conditions 13 and 53); the input command
// "option-exchange SYM X COND" sets exchange X's condition of option SYM (0 quotes it again) and
// sends that quote at once.
#include <QHash>
#include <QPointer>
#include <QTime>
#include <algorithm>
#include <array>
#include <vector>

#include "protocol/framework/ProtocolEnums.h"
#include "protocol/marketdata/QuoteMsgs.h"
#include "sim/SimConnection.h"
#include "sim/SimMarketData.h"
#include "sim/SimReplies.h"
#include "sim/SimOptionMarket.h"
#include "sim/SimServedDepth.h"
#include "sim/SimServer.h"
#include "sim/SimClock.h"

namespace {

constexpr int kOptBookMaxSymbols = 100;
constexpr qint32 kOptBookWithdrawn = 13, kOptBookWithdrawnToo = 53;

struct OptExchange {
    char letter;
    const char* name;
};
constexpr std::array<OptExchange, 15> kOptExchanges = {{{'A', "AMEX"},
                                                        {'B', "BOSX"},
                                                        {'C', "CBOE"},
                                                        {'E', "EDGO"},
                                                        {'H', "GEM"},
                                                        {'I', "ISE"},
                                                        {'J', "MCRY"},
                                                        {'M', "MIAX"},
                                                        {'N', "PSEX"},
                                                        {'Q', "NASD"},
                                                        {'S', "MPRL"},
                                                        {'T', "NQBX"},
                                                        {'W', "C2"},
                                                        {'X', "PHLX"},
                                                        {'Z', "BATS"}}};
constexpr int kOptBookIndication = int(kOptExchanges.size()); // the row after the exchanges

QString OptBookNow()
{
    return SimClock::TimeText();
}

// The conditions the input commands set, by option and exchange letter.
QHash<QString, QHash<char, qint32>>& OptBookConditions()
{
    static QHash<QString, QHash<char, qint32>> conditions;
    return conditions;
}

// The exchanges at the option's inside bid and ask, and the two whose quotes are withdrawn: fixed
// per option by its name.
struct OptBookRoles {
    int bidHome = 0, askHome = 0, withdrawn = 0, withdrawnToo = 0;
};

OptBookRoles OptBookRolesOf(const QString& symbol)
{
    constexpr int n = int(kOptExchanges.size());
    const quint32 h = SimMarketData::NameHash(symbol);
    OptBookRoles r;
    r.bidHome = int(h % quint32(n));
    r.askHome = int(h / 16 % quint32(n));
    const auto free = [&r](int i) {
        for (;; i = (i + 1) % n)
            if (i != r.bidHome && i != r.askHome && i != r.withdrawn) return i;
    };
    r.withdrawn = free(int(h / 256 % quint32(n)));
    r.withdrawnToo = free(int(h / 4096 % quint32(n)));
    return r;
}

qint32 OptBookConditionOf(const QString& symbol, int exchange)
{
    const auto set = OptBookConditions().constFind(symbol);
    const char letter = kOptExchanges[size_t(exchange)].letter;
    if (set != OptBookConditions().constEnd() && set->contains(letter)) return set->value(letter);
    const OptBookRoles r = OptBookRolesOf(symbol);
    return exchange == r.withdrawn ? kOptBookWithdrawn : exchange == r.withdrawnToo ? kOptBookWithdrawnToo : 0;
}

// One exchange's quote in cents: the option's inside at its home exchanges, a few ticks outside
// it elsewhere; sizes in contracts.
struct OptBookQuote {
    qint64 bid = 0, ask = 0;
    qint32 bidSize = 0, askSize = 0, volume = 0, condition = 0;
};

OptBookQuote OptBookQuoteAt(const QString& symbol, int exchange)
{
    SimMarketData& market = SimMarketData::Instance();
    const SimQuote& q = market.Quote(symbol);
    OptBookQuote out;
    if (exchange == kOptBookIndication) {
        out.bid = q.bid;
        out.ask = q.ask;
        out.bidSize = out.askSize = -1;
        return out;
    }
    const OptBookRoles r = OptBookRolesOf(symbol);
    const qint64 tick = SimOptionMarket::TickCents(q.ask);
    const qint64 below = exchange == r.bidHome ? 0 : market.Pick(symbol, 1, 3);
    const qint64 above = exchange == r.askHome ? 0 : market.Pick(symbol, 1, 3);
    out.bid = std::max<qint64>(0, q.bid - below * tick);
    out.ask = q.ask + above * tick;
    out.bidSize = out.bid > 0 ? market.Pick(symbol, 1, 50) * 10 : 0;
    out.askSize = market.Pick(symbol, 1, 50) * 10;
    out.volume = std::max(0, q.volume / 20 + market.Pick(symbol, 0, 40));
    out.condition = OptBookConditionOf(symbol, exchange);
    return out;
}

// What one connection was last sent of one option's book.
struct OptBookHeld {
    QPointer<SimConnection> conn;
    bool subscribed = false;
    qint64 insideBid = -1, insideAsk = -1;
    std::array<std::pair<qint64, qint64>, kOptExchanges.size() + 1> served{};
};

QHash<QString, std::vector<OptBookHeld>>& OptBookHolders()
{
    static QHash<QString, std::vector<OptBookHeld>> holders;
    return holders;
}

OptBookHeld& OptBookHeldBy(SimConnection& conn, const QString& symbol)
{
    return SimHeldBy(OptBookHolders(), conn, symbol);
}

char OptBookTickOf(qint64 now, qint64 before)
{
    return before <= 0 || now == before ? '?' : now > before ? 'U' : 'D';
}

// The quote fields of both shapes: a reply's item and a streamed quote.
template <class Q> void OptBookFill(Q& out, const QString& symbol, int exchange, OptBookHeld& held)
{
    const OptBookQuote quote = OptBookQuoteAt(symbol, exchange);
    out.m_Symbol = symbol;
    if (exchange == kOptBookIndication) {
        out.m_MarketMakerId = QStringLiteral("IND");
    } else {
        out.m_BidExch = out.m_AskExch = kOptExchanges[size_t(exchange)].letter;
        out.m_MarketMakerId = QString::fromLatin1(kOptExchanges[size_t(exchange)].name);
        out.m_CumVolume = quote.volume;
    }
    out.m_BidPrice = double(quote.bid) * SimMarketData::Cent;
    out.m_AskPrice = double(quote.ask) * SimMarketData::Cent;
    out.m_BidSize = quote.bidSize;
    out.m_AskSize = quote.askSize;
    out.m_QuoteCondition = quote.condition;
    out.m_ValidFlags[0] = QuoteValid::Bid | QuoteValid::Ask;
    auto& [bid, ask] = held.served[size_t(exchange)];
    out.m_BidTick = OptBookTickOf(quote.bid, bid);
    out.m_AskTick = OptBookTickOf(quote.ask, ask);
    bid = quote.bid;
    ask = quote.ask;
}

bool OptBookSendExchange(SimConnection& conn, OptBookHeld& held, const QString& symbol, int exchange)
{
    CQuoteMsg msg;
    msg.m_Exch = '^';
    msg.m_Level = 2;
    OptBookFill(msg, symbol, exchange, held);
    msg.m_UpdateTime = OptBookNow();
    unsigned char area[Frame::MaxBinaryFrameLen];
    const int n = msg.EncodeFrame(area);
    return n > 0 && conn.SendBytes(QByteArray(reinterpret_cast<const char*>(area), n));
}

// Every exchange and the indication, when the inside moved since the connection's last quotes.
bool OptBookSendAllIfMoved(SimConnection& conn, const QString& symbol)
{
    const SimQuote& q = SimMarketData::Instance().Quote(symbol);
    OptBookHeld& held = OptBookHeldBy(conn, symbol);
    if (held.insideBid == q.bid && held.insideAsk == q.ask) return true;
    held.insideBid = q.bid;
    held.insideAsk = q.ask;
    // The indication (the new inside) first: no exchange quoted after it lies across it.
    for (int i = kOptBookIndication; i >= 0; --i)
        if (!OptBookSendExchange(conn, held, symbol, i)) return false;
    return true;
}

// One streamed turn of "OX:symbol": the option follows its underlying; one exchange quotes anew.
bool SendOptBookTurn(SimConnection& conn, const QString& key)
{
    const QString symbol = key.mid(3);
    SimMarketData& market = SimMarketData::Instance();
    market.Step(symbol);
    OptBookHeld& held = OptBookHeldBy(conn, symbol);
    const SimQuote& q = market.Quote(symbol);
    if (held.insideBid != q.bid || held.insideAsk != q.ask) return OptBookSendAllIfMoved(conn, symbol);
    return OptBookSendExchange(conn, held, symbol, market.Pick(symbol, 0, kOptBookIndication - 1));
}

} // namespace

// A level 2 request of option symbols: false when the request is none (the other level 2
// handlers answer it).
bool HandleSimOptionBookRqst(SimConnection& conn, CQuoteRqstMsg& rqst)
{
    const auto option = [](const QString& s) { return s.endsWith(QLatin1String("@^")); };
    if (rqst.m_Level != 2 || rqst.m_Sym.isEmpty() || !std::all_of(rqst.m_Sym.begin(), rqst.m_Sym.end(), option))
        return false;
    SimFeed& feed = SimFeed::Instance();
    feed.SetRate(conn.Server().Options().quoteRate);
    // The window asks with Registration 1 (0 to stop), other requesters with Registering.
    const bool subscribe = rqst.m_Registering || rqst.m_Registration == 1;
    int taken = 0;
    for (const QString& entry : rqst.m_Sym) {
        if (++taken > kOptBookMaxSymbols) break;
        const QString symbol = entry.chopped(2);
        const QString key = QStringLiteral("OX:") + symbol;
        if (!subscribe && !rqst.m_SnapQuote) {
            feed.Remove(conn, key);
            OptBookHeldBy(conn, symbol).subscribed = false;
            SimLog(QStringLiteral("option book unsubscribed %1").arg(symbol));
            continue;
        }
        const SimOptionSeries* series = SimOptionMarket::Find(symbol);
        if (rqst.m_SnapQuote) {
            CQuoteRplyMsg reply;
            SimReply::StartBookSnapshot(reply, rqst);
            reply.m_Market = rqst.m_Market;
            reply.m_Instrument = 'O';
            if (series) {
                reply.m_Underlying = series->underlying;
                reply.m_SharesPerContract = series->sharesPerContract;
                OptBookHeld& held = OptBookHeldBy(conn, symbol);
                const SimQuote& q = SimMarketData::Instance().Quote(symbol);
                held.insideBid = q.bid;
                held.insideAsk = q.ask;
                const QString now = OptBookNow();
                for (int i = 0; i <= kOptBookIndication; ++i) {
                    CQuoteItem& item = reply.AddItem();
                    item.m_Instrument = 'O';
                    item.m_Exch = '^';
                    OptBookFill(item, symbol, i, held);
                    item.m_Underlying = series->underlying;
                    item.m_QuoteService = QuoteServices::Opra; // the options feed
                    item.m_BidTime = item.m_AskTime = now;
                }
            }
            conn.Send(reply);
        }
        if (!series || !subscribe) continue;
        OptBookHeldBy(conn, symbol).subscribed = true;
        if (!feed.Add(conn, key, &SendOptBookTurn))
            SimLog(QStringLiteral("option book subscriptions of %1:%2 at their limit")
                       .arg(conn.m_peerIp)
                       .arg(conn.m_peerPort));
    }
    return true;
}

bool SimOptionExchangeCommand(const QByteArray& line)
{
    // "option-exchange SYM X COND": the symbol may hold blanks ("XYZ 270115C100").
    const QList<QByteArray> words = line.simplified().split(' ');
    if (words.size() < 4 || words[0] != "option-exchange" || words[words.size() - 2].size() != 1) return false;
    bool ok = false;
    const qint32 condition = words.back().toInt(&ok);
    if (!ok || condition < 0 || condition > 999) return false;
    QByteArrayList parts = words.mid(1, words.size() - 3);
    const QString symbol = QString::fromLatin1(parts.join(' '));
    const char letter = words[words.size() - 2][0];
    const auto at = std::find_if(kOptExchanges.begin(), kOptExchanges.end(),
                                 [letter](const OptExchange& e) { return e.letter == letter; });
    if (at == kOptExchanges.end() || !SimOptionMarket::Find(symbol)) return false;
    OptBookConditions()[symbol].insert(letter, condition);
    const auto holders = OptBookHolders().constFind(symbol);
    if (holders == OptBookHolders().constEnd()) return true;
    std::vector<QPointer<SimConnection>> conns;
    for (const OptBookHeld& held : *holders)
        if (held.subscribed) conns.push_back(held.conn);
    for (const QPointer<SimConnection>& conn : conns)
        if (conn) OptBookSendExchange(*conn, OptBookHeldBy(*conn, symbol), symbol, int(at - kOptExchanges.begin()));
    return true;
}
