// Quote server: the Brazilian futures market. Its symbol list ("-BMFBFL1.BR-") names the mini index
// and mini dollar contracts of the coming months; a book request for one of them with display type
// 4 is answered with its book by position (each order at its place: the best price first, several
// brokers at one price) and then streamed as changes of single places (message type 45), each keyed
// by the book and naming its broker as its origin. The listed
// Brazilian options ("PETRA32.BR", sim/SimOptionMarket.h; asked with origin "BMFBO") have books the
// same way around their quotes, in lots of 100, the reply's Underlying their underlying.
#include <QDate>
#include <QHash>
#include <QTime>
#include <algorithm>
#include <array>

#include "protocol/marketdata/BookMsgs.h"
#include "protocol/marketinfo/SymbolMsgs.h"
#include "sim/SimClock.h"
#include "sim/SimConnection.h"
#include "sim/SimMarketData.h"
#include "sim/SimOptionMarket.h"
#include "sim/SimServer.h"
#include "sim/SymbolRules.h"

namespace {

// Orders a side holds: three brokers at each of the side's best prices.
constexpr int kBmfPlaces = 15;
constexpr int kBmfPerPrice = 3;
constexpr int kBmfMaxSymbols = 20;
constexpr int kBmfMaxBooks = 200;
// Broker codes of the exchange's members (names in the broker codes file as "BR_<code>").
const char* const kBmfBrokers[] = {"3", "8", "27", "40", "72", "85", "114", "120", "127", "147"};

QString BmfFeedKey(const QString& symbol, const QString& origin)
{
    return QStringLiteral("B:%1@%2-4").arg(symbol, origin);
}

// The place's order: its side's price level, a broker and a size of whole contracts.
struct BmfPlace {
    double price = 0;
    qint32 qty = 0;
    QString broker;
};

// The prices of each book's places as its last snapshot gave them: a change keeps its place's
// price, so the book stays in price order however the quote moves meanwhile.
QHash<QString, std::array<std::array<qint64, kBmfPlaces>, 2>>& BmfBookPrices()
{
    static QHash<QString, std::array<std::array<qint64, kBmfPlaces>, 2>> prices;
    return prices;
}

BmfPlace BmfPlaceOf(const QString& symbol, char side, int place, bool snapshot)
{
    SimMarketData& market = SimMarketData::Instance();
    qint64& cents = BmfBookPrices()[symbol][side == 'B' ? 0 : 1][size_t(place)];
    if (snapshot || cents <= 0) {
        const SimQuote& q = market.Quote(symbol);
        const int level = place / kBmfPerPrice;
        cents = side == 'B' ? std::max(q.tick, q.bid - level * q.tick) : q.ask + level * q.tick;
    }
    BmfPlace order;
    order.price = double(cents) * SimMarketData::Cent;
    order.qty = market.Pick(symbol, 1, 60) * (SimOptionMarket::Find(symbol) ? 100 : 5);
    order.broker = QString::fromLatin1(kBmfBrokers[market.Pick(symbol, 0, int(std::size(kBmfBrokers)) - 1)]);
    return order;
}

// "B:<symbol>@<origin>-4"
bool BmfParseKey(const QString& key, QString& symbol, QString& origin)
{
    const qsizetype at = key.lastIndexOf(u'@'), dash = key.lastIndexOf(u'-');
    if (!key.startsWith(QLatin1String("B:")) || at < 3 || dash < at) return false;
    symbol = key.mid(2, at - 2);
    origin = key.mid(at + 1, dash - at - 1);
    return true;
}

// One place of one side changes its order (a new size, sometimes a new broker).
bool BmfSendChange(SimConnection& conn, const QString& key)
{
    CBookUpdateMsg msg;
    QString book;
    if (!BmfParseKey(key, msg.m_Sym, book)) return false;
    SimMarketData& market = SimMarketData::Instance();
    // Keyed by the book's source; the origin names the place's broker, so the frame carries it.
    msg.m_Object = QStringLiteral("%1@%2-4").arg(msg.m_Sym, book);
    msg.m_KeyCarriesSymbol = false;
    msg.m_DisplayType = 4;
    msg.m_Action = 'C';
    msg.m_Side = market.Pick(msg.m_Sym, 0, 1) ? 'S' : 'B';
    msg.m_OrderId = market.Pick(msg.m_Sym, 0, kBmfPlaces - 1);
    const BmfPlace order = BmfPlaceOf(msg.m_Sym, msg.m_Side, msg.m_OrderId, false);
    msg.m_Price = order.price;
    msg.m_Qty = order.qty;
    msg.m_Origin = order.broker;
    msg.m_Time = SimClock::TimeText();
    unsigned char area[Frame::BinaryHeaderLen + Frame::MaxBinaryBodyLen];
    const int n = msg.EncodeBinary(area);
    return n > 0 && conn.SendBytes(QByteArray(reinterpret_cast<const char*>(area), n));
}

} // namespace

// False when the request is not one for a Brazilian book by position.
bool HandleSimBmfBookRqst(SimConnection& conn, CBookRqstMsg& rqst)
{
    const qsizetype at = rqst.m_Sym.indexOf(u'@');
    const QString symbol = at < 0 ? rqst.m_Sym : rqst.m_Sym.left(at);
    if (rqst.m_DisplayType != 4 || !symbol.endsWith(QLatin1String(".BR"))) return false;
    if (symbol.size() > 40 || rqst.m_Origin.size() > 20) return true;
    const QString origin = rqst.m_Origin.isEmpty() ? QStringLiteral("BMFBF") : rqst.m_Origin;
    SimFeed& feed = SimFeed::Instance();
    feed.SetRate(conn.Server().Options().quoteRate);
    const QString key = BmfFeedKey(symbol, origin);
    if (rqst.m_Registering == 0) {
        feed.Remove(conn, key);
        return true;
    }
    if (rqst.m_SnapQuote || rqst.m_Registering == 1) {
        if (BmfBookPrices().size() >= kBmfMaxBooks && !BmfBookPrices().contains(symbol)) return true;
        CBookRplyMsg reply;
        reply.SetDestFromSource(rqst);
        reply.m_Object = rqst.m_Object;
        reply.m_Origin = origin;
        reply.m_Sym = symbol;
        reply.m_DisplayType = 4;
        if (const SimOptionSeries* series = SimOptionMarket::Find(symbol)) reply.m_Underlying = series->underlying;
        const QString now = SimClock::TimeText();
        for (char side : {'B', 'S'}) {
            for (int place = 0; place < kBmfPlaces; ++place) {
                const BmfPlace order = BmfPlaceOf(symbol, side, place, true);
                CBookItem& item = reply.AddItem();
                item.m_Side = side;
                item.m_OrderId = place;
                item.m_Price = order.price;
                item.m_Qty = order.qty;
                item.m_MarketMakerId = order.broker;
                item.m_Time = now;
            }
        }
        conn.Send(reply);
    }
    if (rqst.m_Registering == 1 && !feed.Add(conn, key, &BmfSendChange))
        SimLog(QStringLiteral("book subscriptions of %1:%2 at their limit").arg(conn.m_peerIp).arg(conn.m_peerPort));
    return true;
}

// False when the list asked for is not the Brazilian market's.
bool HandleSimBmfFuturesList(SimConnection& conn, CBaseMsg& msg)
{
    if (!msg.m_Object.contains(QLatin1String("BMFB"))) return false;
    CFuturesSymListRplyMsg reply;
    reply.SetDestFromSource(msg);
    reply.m_Object = msg.m_Object;
    // The next two even months of the index, the next month of the dollar; with the market's suffix
    // a contract's year has two digits ("WING27.BR").
    static const char kMonths[] = "FGHJKMNQUVXZ";
    const QDate today = SimClock::Today();
    const auto contract = [&](const char* root, int monthsAhead) {
        const QDate month = today.addMonths(monthsAhead);
        return QStringLiteral("%1%2%3.BR")
            .arg(QLatin1String(root))
            .arg(QLatin1Char(kMonths[month.month() - 1]))
            .arg(month.year() % 100, 2, 10, QLatin1Char('0'));
    };
    const int even = today.month() % 2 == 0 ? 2 : 1;
    reply.m_Sym = {contract("WIN", even), contract("WIN", even + 2), contract("WDO", 1)};
    for (const QString& symbol : std::as_const(reply.m_Sym)) {
        if (reply.m_Items.size() >= kBmfMaxSymbols) break;
        CSymItem* item = reply.m_Items.AddNew();
        item->m_Sym = symbol;
        item->m_Category = QStringLiteral("Futures");
        item->m_CompanyName = symbol.startsWith(u'W') && symbol.at(1) == u'I' ? QStringLiteral("Mini Ibovespa")
                                                                              : QStringLiteral("Mini Dolar");
        item->m_TickInc = 0.01;
        item->m_Decimals = 2;
        item->m_PointValue = SimSymbols::PointValue(symbol);
    }
    conn.Send(reply);
    return true;
}
