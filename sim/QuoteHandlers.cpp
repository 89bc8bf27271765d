// Quote server: quote subscriptions (snapshot reply, then streamed binary updates) and
// their cancellation.
#include <QDate>
#include <QPointer>
#include <QTime>
#include <cmath>
#include <memory>
#include <vector>

#include "protocol/marketdata/QuoteMsgs.h"
#include "sim/SimClock.h"
#include "sim/BookOfBrokersHandlers.h"
#include "sim/SimConnection.h"
#include "sim/SimMarketData.h"
#include "sim/SimOptionMarket.h"
#include "sim/SimServer.h"
#include "sim/SymbolRules.h"

bool HandleSimLevelTwoQuoteRqst(SimConnection& conn, CQuoteRqstMsg& rqst);

namespace {

constexpr int kMaxSymbolsPerRqst = 500;

// "IBM@N" -> IBM and 'N'; a bare symbol takes the exchange '*'.
void SplitKey(const QString& entry, QString& symbol, char& exch)
{
    const qsizetype at = entry.indexOf('@');
    symbol = at < 0 ? entry : entry.left(at);
    const QString rest = at < 0 ? QString() : entry.mid(at + 1);
    exch = rest.isEmpty() || rest[0].unicode() > 0x7E || rest[0].unicode() < 0x21 ? '*' : char(rest[0].unicode());
}

QString QuoteNowTime()
{
    return SimClock::TimeText();
}

// A restricted symbol's quotes carry the short-sale restriction in force (code 2); the
// record's Aux2 carries the board lot.
constexpr qint32 kRestrictionInForce = 2;
// The record's validity bit of the strike (second byte).
constexpr quint8 kStrikeValid = 0x40;
// A request's and its reply's special instruction: the answer is a list the client keeps.
constexpr qint32 kFromCacheInst = 0x2;

CQuoteItem SnapshotItem(SimConnection& conn, const QString& symbol, char exch)
{
    const SimQuote& q = SimMarketData::Instance().Quote(symbol);
    CQuoteItem item;
    item.m_Symbol = symbol;
    item.m_Exch = exch;
    item.m_ListingExch = 'Q';
    item.m_BidPrice = q.bid * SimMarketData::Cent;
    item.m_AskPrice = q.ask * SimMarketData::Cent;
    item.m_LastPrice = q.last * SimMarketData::Cent;
    item.m_OpenPrice = q.open * SimMarketData::Cent;
    item.m_HighPrice = q.high * SimMarketData::Cent;
    item.m_LowPrice = q.low * SimMarketData::Cent;
    item.m_ClosePrice = q.close * SimMarketData::Cent;
    item.m_BidSize = q.bidSize;
    item.m_AskSize = q.askSize;
    item.m_LastSize = q.lastSize;
    item.m_CumVolume = q.volume;
    item.m_LastTime = item.m_BidTime = item.m_AskTime = QuoteNowTime();
    item.m_CompanyName = SimMarketData::CompanyName(symbol);
    item.m_Cusip = SimMarketData::Cusip(symbol);
    item.m_Aux2 = SimSymbols::BoardLot(symbol);
    if (conn.Server().Options().restricted.contains(symbol)) item.m_ShortRestriction = kRestrictionInForce;
    // A futures contract's multiplier: its point value (whole dollars; the lists give the rest).
    if (SimSymbols::IsFuturesContract(symbol) || SimSymbols::IsCalendarSpread(symbol))
        item.m_Aux9 = qint32(SimSymbols::PointValue(symbol));
    item.m_ValidFlags[0] = QuoteValid::Last | QuoteValid::Bid | QuoteValid::Ask | QuoteValid::Open | QuoteValid::High |
                           QuoteValid::Low | QuoteValid::Close;
    if (const SimOptionSeries* series = SimOptionMarket::Find(symbol)) {
        // An option: its contract terms; its bid may be 0.
        item.m_Instrument = 'O';
        item.m_Exch = 'O';
        item.m_ListingExch = 'O';
        item.m_Underlying = series->underlying;
        item.m_Maturity = series->maturity;
        item.m_StrikePrice = series->strike;
        item.m_ValidFlags[1] |= kStrikeValid;
        item.m_PutCall = series->putCall;
        item.m_Aux4 = series->sharesPerContract;
        item.m_Aux9 = series->sharesPerContract; // the contract multiplier: a premium's dollars per point
        item.m_Aux8 = series->kind;
        item.m_Aux2 = 1;
        item.m_OpenInterest = SimMarketData::Instance().Pick(symbol, 0, 20000);
        item.m_CompanyName.clear();
        item.m_Cusip.clear();
        // The dividends its model values take off: those of the underlying before expiry.
        const std::vector<SimOptionMarket::Dividend> dividends =
            SimOptionMarket::DividendsBeforeExpiry(*series, SimClock::Today());
        for (size_t i = 0; i < dividends.size() && i < 4; ++i) {
            item.m_DividendAmount[i] = dividends[i].amount;
            item.m_DividendDate[i] = dividends[i].date;
        }
    } else if (SimOptionMarket::Optionable(symbol)) {
        // An underlying: the volatility and cash dividends its options are valued with.
        item.m_AuxValue4 = SimOptionMarket::Volatility(symbol);
        const std::vector<SimOptionMarket::Dividend> dividends = SimOptionMarket::Dividends(symbol);
        for (size_t i = 0; i < dividends.size() && i < 4; ++i) {
            if (!(dividends[i].amount > 0)) continue;
            item.m_DividendAmount[i] = dividends[i].amount;
            item.m_DividendDate[i] = dividends[i].date;
        }
    }
    return item;
}

// A stock's fundamentals, as a request for them gets them: the 52-week range around the close,
// average volume, beta, a quarterly dividend, the currency, ISIN and IPO date (the record's texts 2
// to 4) and the day's traded value, from which the VWAP comes; the same on every request of the day.
void AddFundamentals(CQuoteItem& item, const QString& symbol)
{
    SimMarketData& market = SimMarketData::Instance();
    const SimQuote& q = market.Quote(symbol);
    const auto day = [&](const char* what, int lo, int hi) { return SimMarketData::DayPick(symbol, what, lo, hi); };
    const auto fixed = [&](const char* what, int lo, int hi) { return SimMarketData::FixedPick(symbol, what, lo, hi); };
    item.m_High52Week = qRound64(q.close * 1.35) * SimMarketData::Cent;
    item.m_Low52Week = qRound64(q.close * 0.7) * SimMarketData::Cent;
    item.m_AvgVolume = day("avgvol", 200, 9000) * 1000;
    item.m_Beta = day("beta", 50, 180) / 100.0;
    item.m_DivFreq = 4;
    item.m_DivAmt = fixed("div", 5, 120) / 100.0;
    item.m_ExDivDate = SimClock::Today().addDays(day("exdiv", 5, 80)).toString(QStringLiteral("yyyyMMdd"));
    item.m_AuxText2 = QStringLiteral("USD");
    item.m_AuxText3 = QStringLiteral("US") + SimMarketData::Cusip(symbol) + QChar(u'0' + fixed("isin", 0, 9));
    item.m_AuxText4 =
        QDate(1960 + fixed("ipoyear", 0, 55), 1 + fixed("ipomonth", 0, 11), 15).toString(QStringLiteral("yyyyMMdd"));
    item.m_TradedValue = q.traded;
    item.m_Eps = day("eps", 50, 900) / 100.0;
    item.m_SharesOutstanding = fixed("shares", 100, 9000) * 100000;
    item.m_SpCode = fixed("sp", 1, 99);
    item.m_Cusip = SimMarketData::Cusip(symbol);
    item.m_ValidFlags[1] |= 0x01 | 0x02 | QuoteValid::TradedValue2; // 52-week range, fundamentals, traded value
}

// The option list of an underlying ("ROOT@$"): one record per listed series, the reply's
// Underlying the root.
void PutOptionList(SimConnection& conn, const CQuoteRqstMsg& rqst, const QString& root, CQuoteRplyMsg& reply)
{
    reply.m_Underlying = root;
    reply.m_Instrument = 'O';
    reply.m_SpecialInst = rqst.m_SpecialInst & (CQuoteRplyMsg::RecordsV2 | kFromCacheInst);
    for (const SimOptionSeries& series : SimOptionMarket::SeriesOf(root))
        reply.AddItem(SnapshotItem(conn, series.symbol, 'O'));
    SimLog(QStringLiteral("option list %1 (%2 series)").arg(root).arg(reply.ItemCount()));
}

// One streamed change of the quote under key, as a binary frame.
// One streamed stock trade in this many is a pre- or post-market trade (flag 0x40).
constexpr unsigned kPrePostEvery = 16;

bool SendQuoteUpdate(SimConnection& conn, const QString& key)
{
    QString symbol;
    char exch = '*';
    SplitKey(key, symbol, exch);
    SimMarketData& market = SimMarketData::Instance();
    const bool stepped = !market.Frozen();
    market.Step(symbol);
    CQuoteMsg msg(SnapshotItem(conn, symbol, exch));
    msg.m_UpdateTime = QuoteNowTime();
    msg.m_LastExch = msg.m_BidExch = msg.m_AskExch = "NPQZK"[SimMarketData::Instance().Quote(symbol).volume % 5];
    msg.m_Bbo = 'X';
    // Last, bid, ask, high, low and the day's traded value (the VWAP stays among the day's prints).
    msg.m_ValidFlags[0] = 0x01 | 0x02 | 0x04 | 0x10 | 0x20 | 0x80;
    msg.m_TradedValue = market.Quote(symbol).traded;
    if (exch == 't') SimBookOfBrokersTrade(msg);
    // Now and then a stock's trade is a pre- or post-market one: its price and size as such.
    static unsigned streamed = 0;
    if (stepped && msg.m_Instrument == 'E' && ++streamed % kPrePostEvery == 0) {
        msg.m_ValidFlags[0] = quint8((msg.m_ValidFlags[0] & ~0x01) | 0x40);
        msg.m_ExtLastSize = msg.m_LastSize;
        msg.m_LastSize = -1;
    }
    unsigned char area[Frame::MaxBinaryFrameLen];
    const int n = msg.EncodeFrame(area);
    const bool sent = n > 0 && conn.SendBytes(QByteArray(reinterpret_cast<const char*>(area), n));
    // A contract's levels move with its quote, after it.
    if (stepped && SimSymbols::IsFuturesContract(symbol)) SimFutSendLevelsNow(symbol);
    return sent;
}

// A reply kept back until the test releases its symbol, with the subscriptions it starts.
struct SimHeldQuoteReply {
    QPointer<SimConnection> conn;
    std::unique_ptr<CQuoteRplyMsg> reply; // null: the request asked for no snapshot
    QStringList symbols;
    QStringList subscribe;
};

std::vector<SimHeldQuoteReply>& SimHeldQuoteReplies()
{
    static std::vector<SimHeldQuoteReply> held;
    return held;
}

// Whether the market quotes the symbol: a listed one of its kind (an option series, a futures contract
// or spread, a share), or an index ("$SPX", ".DJI").
bool Quoted(const QString& symbol)
{
    if (symbol.startsWith(u'$') || symbol.startsWith(u'.')) return true;
    char instrument = 'E';
    if (SimOptionMarket::Find(symbol))
        instrument = 'O';
    else if (SimSymbols::IsFuturesContract(symbol) || SimSymbols::IsCalendarSpread(symbol) ||
             SimSymbols::PointValue(symbol) != 1)
        instrument = 'F';
    return SimSymbols::IsListed(symbol, instrument);
}

void SimSubscribeQuotes(SimConnection& conn, const QStringList& keys)
{
    for (const QString& key : keys)
        if (!SimFeed::Instance().Add(conn, key, &SendQuoteUpdate))
            SimLog(
                QStringLiteral("quote subscriptions of %1:%2 at their limit").arg(conn.m_peerIp).arg(conn.m_peerPort));
}

void HandleQuoteRqst(SimConnection& conn, CBaseMsg& msg)
{
    auto& rqst = static_cast<CQuoteRqstMsg&>(msg);
    if (HandleSimLevelTwoQuoteRqst(conn, rqst)) return; // makers' quotes: sim/LevelTwoHandlers.cpp
    SimFeed& feed = SimFeed::Instance();
    feed.SetRate(conn.Server().Options().quoteRate);
    const bool unsubscribe = !rqst.m_Registering && !rqst.m_SnapQuote;

    auto held = std::make_unique<CQuoteRplyMsg>();
    CQuoteRplyMsg& reply = *held;
    QStringList heldSymbols, subscribe;
    reply.SetDestFromSource(rqst);
    reply.m_Object = rqst.m_Object;
    reply.m_RqstId = rqst.m_RqstId;
    reply.m_Market = rqst.m_Market;
    reply.m_Level = rqst.m_Level;
    reply.m_Registering = rqst.m_Registering;
    reply.m_SnapQuote = rqst.m_SnapQuote;
    reply.m_TimeSalesType = rqst.m_TimeSalesType;
    reply.m_RecordCnt = rqst.m_RecordCnt;
    reply.m_Time = rqst.m_Time;
    reply.m_RqstType = rqst.m_RqstType;
    reply.m_RqstFields = rqst.m_RqstFields;
    reply.m_SpecialInst = rqst.m_SpecialInst & CQuoteRplyMsg::RecordsV2;
    // A record with its fundamentals outgrows the first version's 255 bytes.
    if (rqst.m_FundamentalData) reply.m_SpecialInst |= CQuoteRplyMsg::RecordsV2;
    reply.m_Registration = rqst.m_Registration;

    int taken = 0;
    for (const QString& entry : rqst.m_Sym) {
        if (++taken > kMaxSymbolsPerRqst) break;
        QString symbol;
        char exch = '*';
        SplitKey(entry, symbol, exch);
        if (symbol.isEmpty()) continue;
        const QString key = symbol + '@' + QChar(exch);
        if (exch == '$') {
            // An option list: a snapshot of the series, nothing streamed.
            if (!unsubscribe && reply.ItemCount() == 0) PutOptionList(conn, rqst, symbol, reply);
            continue;
        }
        if (unsubscribe) {
            feed.Remove(conn, key);
            SimLog(QStringLiteral("quote unsubscribed %1").arg(key));
            continue;
        }
        if (!Quoted(symbol)) {
            // A symbol the market does not list: its item names it and carries no quote; nothing streams.
            if (rqst.m_SnapQuote) {
                CQuoteItem item;
                item.m_Symbol = symbol;
                item.m_Exch = exch;
                reply.AddItem(item);
            }
            SimLog(QStringLiteral("quote of an unlisted symbol %1").arg(symbol.left(40)));
            continue;
        }
        if (conn.Server().Options().heldQuotes.contains(symbol)) heldSymbols.append(symbol);
        if (rqst.m_SnapQuote) {
            CQuoteItem item = SnapshotItem(conn, symbol, exch);
            if (rqst.m_FundamentalData && item.m_Instrument == 'E') AddFundamentals(item, symbol);
            reply.AddItem(item);
        }
        if (rqst.m_Registering) subscribe.append(key);
    }
    if (rqst.m_SnapQuote && reply.ItemCount() == 1) reply.m_CompanyName = reply.GetFirstItem()->m_CompanyName;
    if (!heldSymbols.isEmpty()) {
        for (const QString& symbol : heldSymbols)
            SimLog(QStringLiteral("quote reply held %1").arg(symbol));
        SimHeldQuoteReplies().push_back({&conn, rqst.m_SnapQuote ? std::move(held) : nullptr, heldSymbols, subscribe});
        return;
    }
    SimSubscribeQuotes(conn, subscribe);
    if (rqst.m_SnapQuote) conn.Send(reply);
}

const SimHandlerReg kQuoteRqst(SimRole::Quote, MsgTypes::QuoteRqstMsg, &HandleQuoteRqst);

// A price in dollars as whole cents; false unless it has at most two decimals.
// A price of the command in cents; Hold refuses what the symbol cannot trade at (a share at 0 or
// below, a calendar spread may).
bool Cents(const QByteArray& text, qint64& cents)
{
    bool ok = false;
    const double v = text.toDouble(&ok);
    if (!ok || !(std::abs(v) <= 1e7)) return false;
    cents = qRound64(v * 100);
    return std::abs(double(cents) - v * 100) < 1e-6;
}

} // namespace

void ReleaseSimQuoteReplies(SimOptions& options, const QString& symbol)
{
    options.heldQuotes.remove(symbol);
    std::vector<SimHeldQuoteReply> due;
    auto& held = SimHeldQuoteReplies();
    for (auto it = held.begin(); it != held.end();) {
        if (it->symbols.contains(symbol)) {
            due.push_back(std::move(*it));
            it = held.erase(it);
        } else {
            ++it;
        }
    }
    SimLog(QStringLiteral("quote replies released %1 (%2)").arg(symbol).arg(due.size()));
    for (SimHeldQuoteReply& h : due) {
        if (!h.conn) continue;
        SimSubscribeQuotes(*h.conn, h.subscribe);
        if (h.reply) h.conn->Send(*h.reply);
    }
}

void SimSendQuoteUpdatesNow(const QString& symbol)
{
    SimMarketData& market = SimMarketData::Instance();
    const bool frozen = market.Frozen();
    market.SetFrozen(true);
    SimFeed::Instance().SendAlso(
        &SendQuoteUpdate, [](const QString& key, const QString& sym) { return key.startsWith(sym + u'@'); }, symbol);
    market.SetFrozen(frozen);
}

bool SimQuoteCommand(const QByteArray& line, QString* quoted)
{
    QList<QByteArray> words = line.simplified().split(' ');
    // An option's symbol holds a space: "quote XYZ 270115C100 BID ASK LAST".
    if (words.size() == 6 && SimOptionMarket::Find(QString::fromLatin1(words[1] + ' ' + words[2]))) {
        words[1] += ' ' + words[2];
        words.removeAt(2);
    }
    if (words.size() != 5 || words[0] != "quote" || words[1].isEmpty() || words[1].size() > 40) return false;
    const QString symbol = QString::fromLatin1(words[1]);
    qint64 bid = 0, ask = 0, last = 0;
    if (!Cents(words[2], bid) || !Cents(words[3], ask) || !Cents(words[4], last)) return false;
    if (!SimMarketData::Instance().Hold(symbol, bid, ask, last)) return false;
    SimFeed::Instance().SendNow(&SendQuoteUpdate, symbol + '@');
    if (quoted) *quoted = symbol;
    return true;
}
