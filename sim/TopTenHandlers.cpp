// Quote server: top ten lists of the generated market. A subscribing request is answered with the
// list (20 symbols, first rank first) and streams a new ranking, on the quote feed's turn, whenever
// the ranking changed; an unsubscribing request ends the stream.
#include <QHash>
#include <QPair>
#include <algorithm>

#include "protocol/marketinfo/TopTenMsgs.h"
#include "sim/SimConnection.h"
#include "sim/SimMarketData.h"
#include "sim/SimServer.h"

namespace {

constexpr int kSimTopTenSize = 20;

// ">ACT", ">NCU", ">NCD", ">PCU", ">PCD", each also with the suffix "BR" or "TE"; empty for others.
QStringList SimTopTenRanking(const QString& key)
{
    const QString list = key.left(4);
    SimMarketData& market = SimMarketData::Instance();
    QList<QString> symbols = SimMarketData::KnownSymbols();
    const auto change = [&](const QString& s) {
        const SimQuote& q = market.Quote(s);
        return double(q.last - q.close) * SimMarketData::Cent;
    };
    const auto pct = [&](const QString& s) { return change(s) / (market.Quote(s).close * SimMarketData::Cent); };
    const auto by = [&](auto value, bool descending) {
        std::stable_sort(symbols.begin(), symbols.end(), [&](const QString& a, const QString& b) {
            return descending ? value(a) > value(b) : value(a) < value(b);
        });
    };
    if (list == QStringLiteral(">ACT"))
        by([&](const QString& s) { return market.Quote(s).volume; }, true);
    else if (list == QStringLiteral(">NCU"))
        by(change, true);
    else if (list == QStringLiteral(">NCD"))
        by(change, false);
    else if (list == QStringLiteral(">PCU"))
        by(pct, true);
    else if (list == QStringLiteral(">PCD"))
        by(pct, false);
    else
        return {};
    return symbols.mid(0, kSimTopTenSize);
}

// The ranking last sent on each stream.
QHash<QPair<const SimConnection*, QString>, QStringList>& SimTopTenSent()
{
    static QHash<QPair<const SimConnection*, QString>, QStringList> sent;
    return sent;
}

// The market moves on (one symbol trades), and the stream's ranking goes out when it changed.
bool SendTopTenUpdate(SimConnection& conn, const QString& key)
{
    const QList<QString>& known = SimMarketData::KnownSymbols();
    static int next = 0;
    SimMarketData::Instance().Step(known[next++ % known.size()]);
    const QStringList ranking = SimTopTenRanking(key);
    QStringList& last = SimTopTenSent()[qMakePair(&conn, key)];
    if (ranking == last) return true;
    last = ranking;
    CTopTenMsg msg;
    msg.m_Object = key;
    msg.m_Sym = key;
    msg.m_SymList = ranking;
    return conn.Send(msg);
}

void HandleTopTenRqst(SimConnection& conn, CBaseMsg& msg)
{
    auto& rqst = static_cast<CTopTenRqstMsg&>(msg);
    SimFeed& feed = SimFeed::Instance();
    feed.SetRate(conn.Server().Options().quoteRate);
    const QString key = rqst.m_Sym.left(16);
    if (rqst.m_Registering == 0) {
        feed.Remove(conn, key);
        SimTopTenSent().remove(qMakePair(&conn, key));
        return;
    }
    const QStringList ranking = SimTopTenRanking(key);
    if (rqst.m_SnapQuote) {
        CTopTenRplyMsg reply;
        reply.SetDestFromSource(rqst);
        reply.m_Object = rqst.m_Object;
        reply.m_Sym = rqst.m_Sym;
        reply.m_SymList = ranking;
        conn.Send(reply);
    }
    if (rqst.m_Registering == 1 && !ranking.isEmpty()) {
        SimTopTenSent()[qMakePair(&conn, key)] = ranking;
        if (!feed.Add(conn, key, &SendTopTenUpdate)) SimTopTenSent().remove(qMakePair(&conn, key));
    }
}

const SimHandlerReg kSimTopTenRqst(SimRole::Quote, MsgTypes::TopTenRqstMsg, &HandleTopTenRqst);

} // namespace
