// Quote server: the book of brokers of ".BR" stocks. A request (177) for a symbol (special
// instruction 32) is answered (178) with one record per broker that traded it, for a broker code
// (64) with one record per symbol that broker traded: its trade counts, quantities, average
// prices and money volumes so far. The trades come from the "-MDCHARTS-" feed of a symbol ("SYM@t"),
// whose updates carry the buyer's and the seller's codes, and from a test's "bob-trade".
#include <QHash>
#include <QMap>
#include <QPointer>
#include <QSet>
#include <QTime>
#include <memory>
#include <vector>

#include "protocol/marketdata/QuoteMsgs.h"
#include "sim/BookOfBrokersHandlers.h"
#include "sim/SimConnection.h"
#include "sim/SimMarketData.h"
#include "sim/SimServer.h"
#include "sim/SimClock.h"

namespace {

// Tested as bits of m_SpecialInst; when both are set the broker question wins.
constexpr qint32 kBobBySymbol = 32, kBobByBroker = 64;
const char* const kBobBrokers[] = {"3", "8", "27", "72", "85", "120"};

// Only sums are kept, and BobItem derives the average from them: 100 at 10 and 300 at 12 give qty
// 400, money 4600 and an average of 11.5.
struct SimBobSide {
    int count = 0;
    qint64 qty = 0;
    double money = 0;
};
struct SimBobEntry {
    SimBobSide buy, sell;
};

// symbol -> broker code -> figures; in the order they first traded.
QMap<QString, QMap<QString, SimBobEntry>>& BobBook()
{
    // Lives as long as the process and is shared by the connections. QMap walks its keys in text
    // order, so a reply lists broker "120" before "27" and "27" before "3".
    static QMap<QString, QMap<QString, SimBobEntry>> book;
    return book;
}

// A request whose symbol a test holds back, sent at its release.
struct SimHeldBob {
    // Turns null when the connection object is destroyed, which lets a later release skip a client
    // that has gone.
    QPointer<SimConnection> conn;
    std::unique_ptr<CQuoteRplyMsg> reply;
};
std::vector<SimHeldBob>& BobHeld()
{
    static std::vector<SimHeldBob> held;
    return held;
}
QSet<QString>& BobHeldSymbols()
{
    static QSet<QString> symbols;
    return symbols;
}

// Books one trade twice, as a buy of one broker and a sale of the other. Brokers and symbols not
// seen before start from zero, since operator[] creates their entries; a broker on both sides gets
// both halves in one entry.
void BobRecord(const QString& symbol, qint32 size, double price, const QString& buyer, const QString& seller)
{
    auto& brokers = BobBook()[symbol];
    for (const auto& [code, side] : {std::pair{buyer, &SimBobEntry::buy}, std::pair{seller, &SimBobEntry::sell}}) {
        SimBobSide& s = brokers[code].*side;
        ++s.count;
        s.qty += size;
        s.money += double(size) * price;
    }
}

// Puts the figures into the fields of an ordinary quote item: quantities as sizes, averages as
// prices, money as text with two decimals in the broker code fields, trade counts in m_Aux10 and
// m_Aux11. A side that has not traded shows 0 as its average instead of dividing by zero.
CQuoteItem BobItem(const QString& symbol, const QString& code, const SimBobEntry& e)
{
    CQuoteItem item;
    item.m_Symbol = symbol;
    item.m_MarketMakerId = code;
    item.m_BidSize = qint32(e.buy.qty);
    item.m_AskSize = qint32(e.sell.qty);
    item.m_BidPrice = e.buy.qty > 0 ? e.buy.money / double(e.buy.qty) : 0;
    item.m_AskPrice = e.sell.qty > 0 ? e.sell.money / double(e.sell.qty) : 0;
    item.m_BidBrokerCode = QString::number(e.buy.money, 'f', 2);
    item.m_AskBrokerCode = QString::number(e.sell.money, 'f', 2);
    item.m_Aux10 = e.buy.count;
    item.m_Aux11 = e.sell.count;
    item.m_ValidFlags[0] = QuoteValid::Bid | QuoteValid::Ask;
    return item;
}

void HandleBookOfBrokersRqst(SimConnection& conn, CBaseMsg& msg)
{
    auto& rqst = static_cast<CQuoteRqstMsg&>(msg);
    // Only the first entry counts, up to its '@': "ABC.BR@t" asks for "ABC.BR". For a broker
    // question the same field holds the broker code.
    const QString wanted = rqst.m_Sym.isEmpty() ? QString() : rqst.m_Sym.first().section(u'@', 0, 0);
    const bool byBroker = rqst.m_SpecialInst & kBobByBroker;
    SimLog(QStringLiteral("book of brokers %1 %2%3")
               .arg(byBroker ? QStringLiteral("broker") : QStringLiteral("symbol"), wanted,
                    rqst.m_Registering || byBroker ? QString() : QStringLiteral(" cancelled")));
    if (wanted.isEmpty() || (!byBroker && !(rqst.m_SpecialInst & kBobBySymbol))) return;
    if (!byBroker && !rqst.m_Registering) return; // a cancel has no answer
    // On the heap so that the finished reply can either be sent at once or change owner to the
    // held list.
    auto held = std::make_unique<CQuoteRplyMsg>();
    CQuoteRplyMsg& reply = *held;
    reply.m_type = MsgTypes::BookOfBrokersRplyMsg;
    reply.SetDestFromSource(rqst);
    reply.m_Object = rqst.m_Object;
    reply.m_RqstId = rqst.m_RqstId;
    reply.m_Registering = rqst.m_Registering;
    reply.m_SpecialInst = rqst.m_SpecialInst & (kBobBySymbol | kBobByBroker);
    if (byBroker) {
        for (auto it = BobBook().cbegin(); it != BobBook().cend(); ++it)
            if (const auto e = it->find(wanted); e != it->cend()) reply.AddItem(BobItem(it.key(), wanted, *e));
    } else {
        // An unknown symbol gets an empty entry here and is answered with a reply of no items.
        const auto& brokers = BobBook()[wanted];
        for (auto it = brokers.cbegin(); it != brokers.cend(); ++it)
            reply.AddItem(BobItem(wanted, it.key(), *it));
    }
    // A held reply keeps the figures of the moment it was asked for; trades booked before the
    // release do not change it.
    if (!byBroker && BobHeldSymbols().contains(wanted)) {
        SimLog(QStringLiteral("book of brokers reply held %1").arg(wanted));
        BobHeld().push_back({&conn, std::move(held)});
        return;
    }
    conn.Send(reply);
}

const SimHandlerReg kBookOfBrokersRqst(SimRole::Quote, MsgTypes::BookOfBrokersRqstMsg, &HandleBookOfBrokersRqst);

bool SendBobTrade(SimConnection& conn, const QString& symbol, qint32 size, double price, const QString& buyer,
                  const QString& seller)
{
    CQuoteMsg msg;
    msg.m_Symbol = symbol;
    msg.m_Exch = 't';
    msg.m_LastPrice = price;
    msg.m_LastSize = size;
    msg.m_BidBrokerCode = buyer;
    msg.m_AskBrokerCode = seller;
    msg.m_ValidFlags[0] = QuoteValid::Last;
    msg.m_UpdateTime = SimClock::TimeText();
    unsigned char area[Frame::MaxBinaryFrameLen];
    const int n = msg.EncodeFrame(area);
    return n > 0 && conn.SendBytes(QByteArray(reinterpret_cast<const char*>(area), n));
}

// The test's trade, sent to the symbol's "-MDCHARTS-" subscribers.
struct SimBobPendingTrade {
    QString symbol, buyer, seller;
    qint32 size = 0;
    double price = 0;
};
// Carries the trade to SendBobPendingTrade, whose signature has room only for a connection and a
// key; it must be filled before SendToKey is called.
SimBobPendingTrade g_bobTrade;

bool SendBobPendingTrade(SimConnection& conn, const QString& key)
{
    if (key != g_bobTrade.symbol + QStringLiteral("@t")) return true;
    return SendBobTrade(conn, g_bobTrade.symbol, g_bobTrade.size, g_bobTrade.price, g_bobTrade.buyer,
                        g_bobTrade.seller);
}

} // namespace

bool SimIsBookOfBrokersSymbol(const QString& symbol)
{
    return symbol.endsWith(QStringLiteral(".BR")) && symbol.size() > 3;
}

void SimBookOfBrokersTrade(CQuoteMsg& msg)
{
    // Written as !(price > 0) so that a NaN price is turned away too.
    if (!SimIsBookOfBrokersSymbol(msg.m_Symbol) || !(msg.m_LastPrice > 0) || msg.m_LastSize <= 0) return;
    SimMarketData& market = SimMarketData::Instance();
    const int n = int(std::size(kBobBrokers));
    const int buyer = market.Pick(msg.m_Symbol + QString::number(market.Quote(msg.m_Symbol).volume), 0, n - 1);
    // The offset from the buyer runs from 1 to n - 1, so no broker trades with itself: with n = 6,
    // buyer 4 and a pick of 3 the seller is (4 + 1 + 3) % 6 = 2.
    const int seller = (buyer + 1 + market.Pick(msg.m_Symbol, 0, n - 2)) % n;
    msg.m_BidBrokerCode = QString::fromLatin1(kBobBrokers[buyer]);
    msg.m_AskBrokerCode = QString::fromLatin1(kBobBrokers[seller]);
    // The codes are in the message before the trade is booked, so stream and book name the same
    // two brokers.
    BobRecord(msg.m_Symbol, msg.m_LastSize, msg.m_LastPrice, msg.m_BidBrokerCode, msg.m_AskBrokerCode);
}

// "bob-trade SYM SIZE PRICE BUYER SELLER": a trade booked and sent to the symbol's feed;
// "bob-hold SYM" and "bob-release SYM": the symbol's book-of-brokers replies held back, then sent.
bool SimBookOfBrokersCommand(const QByteArray& line)
{
    const QList<QByteArray> words = line.simplified().split(' ');
    if (words.size() == 2 && words[0] == "bob-hold") {
        BobHeldSymbols().insert(QString::fromLatin1(words[1]));
        return true;
    }
    if (words.size() == 2 && words[0] == "bob-release") {
        const QString symbol = QString::fromLatin1(words[1]);
        BobHeldSymbols().remove(symbol);
        // Replies are first moved out of the held list and sent after the loop, so no send runs
        // while the list is being changed.
        std::vector<SimHeldBob> due;
        auto& held = BobHeld();
        for (auto it = held.begin(); it != held.end();) {
            if (it->reply->ItemCount() == 0 || it->reply->GetFirstItem()->m_Symbol == symbol) {
                due.push_back(std::move(*it));
                it = held.erase(it);
            } else {
                ++it;
            }
        }
        for (SimHeldBob& h : due)
            if (h.conn) h.conn->Send(*h.reply);
        return true;
    }
    if (words.size() != 6 || words[0] != "bob-trade") return false;
    bool okSize = false, okPrice = false;
    const int size = words[2].toInt(&okSize);
    const double price = words[3].toDouble(&okPrice);
    if (!okSize || !okPrice || size <= 0 || !(price > 0) || price > 1e7 || words[1].size() > 40 ||
        words[4].size() > 20 || words[5].size() > 20)
        return false;
    g_bobTrade = {QString::fromLatin1(words[1]), QString::fromLatin1(words[4]), QString::fromLatin1(words[5]), size,
                  price};
    // Booked first, so a client that asks again on seeing the trade finds it counted.
    BobRecord(g_bobTrade.symbol, size, price, g_bobTrade.buyer, g_bobTrade.seller);
    SimFeed::Instance().SendToKey(g_bobTrade.symbol + QStringLiteral("@t"), &SendBobPendingTrade);
    return true;
}
