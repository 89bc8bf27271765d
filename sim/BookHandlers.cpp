// Quote server: book requests (the whole book now, then streamed changes) and their
// cancellation.
#include <QTime>
#include <algorithm>

#include "protocol/marketdata/BookMsgs.h"
#include "sim/SimConnection.h"
#include "sim/SimMarketData.h"
#include "sim/SimServedDepth.h"
#include "sim/SimServer.h"
#include "sim/SimClock.h"

// True means the request was dealt with there, and HandleBookRqst does nothing more with it.
bool HandleSimBmfBookRqst(SimConnection& conn, CBookRqstMsg& rqst);

namespace {

// Depth of each side: a snapshot carries 2 x 5 = 10 items, and SendBookUpdate picks its level
// below this same bound, so a change falls on a level number the snapshot also covers.
constexpr int kLevels = 5;
const QString kDefaultOrigin = QStringLiteral("NSDQ");

// The internal feed key: "B:" and the book's routing key "symbol@origin-displaytype".
QString FeedKey(const QString& sym, const QString& origin, int displayType)
{
    // IBM, NSDQ and 1 give "B:IBM@NSDQ-1". SendBookUpdate gets symbol, origin and display type
    // back from this text alone, so the layout must stay readable to SimParseBookKey.
    return QStringLiteral("B:%1@%2-%3").arg(sym, origin).arg(displayType);
}

// Level 0 is the best price; bids step down and asks step up by one tick per level, in the quote's
// own unit until Cent scales the result. With bid 3 and tick 1, level 2 gives 1, and level 4 would
// give -1 but is held at one tick, so deep bids of a low quote can share a price.
double LevelPrice(const SimQuote& q, char side, int level)
{
    return double(side == 'B' ? std::max(q.tick, q.bid - level * q.tick) : q.ask + level * q.tick) *
           SimMarketData::Cent;
}

// One change of a level: a new size at one of the top prices of a side.
bool SendBookUpdate(SimConnection& conn, const QString& key)
{
    CBookUpdateMsg msg;
    if (!SimParseBookKey(key, u"B:", msg.m_Sym, msg.m_Origin, msg.m_DisplayType)) return false;
    SimMarketData& market = SimMarketData::Instance();
    const char side = market.Pick(msg.m_Sym, 0, 1) ? 'S' : 'B';
    const int level = market.Pick(msg.m_Sym, 0, kLevels - 1);
    msg.m_Action = 'C';
    msg.m_Side = side;
    msg.m_Price = LevelPrice(market.Quote(msg.m_Sym), side, level);
    msg.m_Qty = market.Pick(msg.m_Sym, 1, 40) * 100;
    msg.m_Time = SimClock::TimeText();
    unsigned char area[Frame::BinaryHeaderLen + Frame::MaxBinaryBodyLen];
    const int n = msg.EncodeBinary(area);
    if (n <= 0 || !conn.SendBytes(QByteArray(reinterpret_cast<const char*>(area), n))) return false;
    // Recorded only once the bytes were accepted. The price is rounded, not cut, to whole
    // hundredths: 0.29 * 100 is just under 29 in a double, and a cast would give 28.
    SimServedBookLevel(conn, msg.m_Sym, msg.m_Origin, msg.m_DisplayType, side, qRound64(msg.m_Price * 100));
    return true;
}

// The feeds the quote server serves its books on, by the book's origin: a request names the feed in
// its Object, with a market suffix of the symbol before the closing dash.
const std::pair<const char*, const char*> kBookFeeds[] = {
    {"ISB", "-BOOKISLD-"}, {"ARB", "-BOOKARCA-"}, {"EAB", "-BOOKATTN-"},    {"ATB", "-BOOKATTN-"},
    {"EXB", "-BOOKNOCI-"}, {"NOB", "-BOOKNOCI-"}, {"NYB", "-BOOKNYSE-"},    {"AXB", "-BOOKAMEX-"},
    {"BRB", "-BOOKBRUT-"}, {"NYLQ", "-BOOKNYLQ-"}, {"BAB", "-BOOKBATS-"},   {"TRB", "-BOOKTRAC-"},
    {"CHIX", "-BOOKCHIX-"}, {"BMFB", "-BOOKBMFB-"}, {"NSDQ", "-TOTALVIEW-"}, {"BMFBF", "-BOOKBMFB.FUT-"},
    {"BMFBO", "-BOOKBMFB.OPT-"}};

bool NamesItsFeed(const CBookRqstMsg& rqst, const QString& origin)
{
    for (const auto& [code, feed] : kBookFeeds) {
        if (origin != QLatin1String(code)) continue;
        const QString key = QString::fromLatin1(feed);
        if (rqst.m_Object == key) return true;
        const QString suffix = rqst.m_Sym.size() < 4 ? rqst.m_Sym : rqst.m_Sym.right(3);
        // The suffix goes in before the closing dash: ABC.TO with origin ARB may name
        // "-BOOKARCA.TO-" as well as "-BOOKARCA-". Without a dot at the start of the suffix only
        // the plain name passes.
        return suffix.startsWith(u'.') && rqst.m_Object == QString(key).insert(key.size() - 1, suffix);
    }
    return false;
}

void HandleBookRqst(SimConnection& conn, CBaseMsg& msg)
{
    auto& rqst = static_cast<CBookRqstMsg&>(msg);
    const QString origin = rqst.m_Origin.isEmpty() ? kDefaultOrigin : rqst.m_Origin;
    if (!NamesItsFeed(rqst, origin)) {
        SimLog(QStringLiteral("book request of %1 from %2 for no feed it serves: \"%3\"")
                   .arg(rqst.m_Sym.left(40), origin.left(20), rqst.m_Object.left(40)));
        return;
    }
    if (HandleSimBmfBookRqst(conn, rqst)) return; // sim/BmfBookHandlers.cpp
    // Cuts at the first '@' for the key and the quote; the reply still carries the symbol as the
    // client sent it.
    const QString sym = rqst.m_Sym.left(rqst.m_Sym.indexOf('@') < 0 ? rqst.m_Sym.size() : rqst.m_Sym.indexOf('@'));
    if (sym.isEmpty() || sym.size() > 40 || origin.size() > 20) return;
    SimFeed& feed = SimFeed::Instance();
    feed.SetRate(conn.Server().Options().quoteRate);
    const QString key = FeedKey(sym, origin, rqst.m_DisplayType);
    // A cancel gets no answer, and it finds its subscription only if symbol, origin and display
    // type build the same key.
    if (rqst.m_Registering == 0) {
        feed.Remove(conn, key);
        return;
    }
    // Registering 1 gives the snapshot and the stream, SnapQuote without it the snapshot alone.
    if (rqst.m_SnapQuote || rqst.m_Registering == 1) {
        const SimQuote& q = SimMarketData::Instance().Quote(sym);
        CBookRplyMsg reply;
        reply.SetDestFromSource(rqst);
        reply.m_Object = rqst.m_Object;
        reply.m_Origin = origin;
        reply.m_Sym = rqst.m_Sym;
        reply.m_DisplayType = rqst.m_DisplayType;
        const QString now = SimClock::TimeText();
        // Bids from the best down, then asks from the best up.
        for (char side : {'B', 'S'}) {
            for (int level = 0; level < kLevels; ++level) {
                CBookItem& item = reply.AddItem();
                item.m_Side = side;
                item.m_Price = LevelPrice(q, side, level);
                item.m_Qty = SimMarketData::Instance().Pick(sym, 1, 40) * 100;
                item.m_Time = now;
                SimServedBookLevel(conn, sym, origin, rqst.m_DisplayType, side, qRound64(item.m_Price * 100));
            }
        }
        // Sent before the subscription is added, so the whole book goes out ahead of its first
        // change.
        conn.Send(reply);
    }
    if (rqst.m_Registering == 1 && !feed.Add(conn, key, &SendBookUpdate))
        SimLog(QStringLiteral("book subscriptions of %1:%2 at their limit").arg(conn.m_peerIp).arg(conn.m_peerPort));
}

const SimHandlerReg kBookRqstQuote(SimRole::Quote, MsgTypes::BookRqstMsg, &HandleBookRqst);

} // namespace

QStringList SimBookFeedKeys(const QStringList& markets)
{
    QStringList keys;
    for (const auto& entry : kBookFeeds) {
        const QString key = QString::fromLatin1(entry.second);
        for (const QString& market : markets) {
            const QString marketKey = QString(key).insert(key.size() - 1, market);
            // EAB and ATB share a feed, so without this test "-BOOKATTN.TO-" would be listed
            // twice.
            if (!keys.contains(marketKey)) keys << marketKey;
        }
    }
    return keys;
}
