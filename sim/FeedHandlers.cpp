// Quote server: the market information feeds. Registrations of "-NEWS-", "-ALERT-" and
// "-SCANNER-" (and of the compact quote keys "SYM@b", "SYM@e", "SYM@x", "SYM@2") stream
// headlines, market alerts, scanner hits and compact quotes, each with its quote service
// number: some of services the simulated station is entitled to, some not, some 127.
// Market alert lists and futures symbol lists are answered at once.
#include "protocol/framework/ServerObjects.h"
#include "sim/SimClock.h"
#include "sim/FeedHandlers.h"

#include <QDate>
#include <QTime>

#include "platform/Cp1252.h"
#include "protocol/framework/ProtocolEnums.h"
#include "protocol/marketdata/QuoteMsgs.h"
#include "protocol/marketinfo/AlertMsgs.h"
#include "protocol/marketinfo/NewsMsgs.h"
#include "protocol/marketinfo/ScannerMsgs.h"
#include "protocol/marketinfo/SymbolMsgs.h"
#include "protocol/session/SessionMsgs.h"
#include "sim/ExchangeAlerts.h"
#include "sim/SimConnection.h"
#include "sim/SimMarketData.h"
#include "sim/SimServer.h"
#include "sim/SymbolRules.h"

bool HandleSimBmfFuturesList(SimConnection& conn, CBaseMsg& msg);

namespace {

// The services of each stream, in turn: entitled, not entitled (the simulated station
// has no Bovespa, Arca imbalance or Brazilian news), and the one that needs none.
constexpr int kNewsServices[] = {QuoteServices::NewsBasic, QuoteServices::NewsBrazilian, 127};
constexpr int kAlertServices[] = {QuoteServices::NyseL1, QuoteServices::ArcaImbalance, 127};
constexpr int kScannerServices[] = {QuoteServices::NasdaqL1, QuoteServices::Bovespa, 127};

const QString kNewsKey = ServerObjects::News();
const QString kAlertKey = ServerObjects::Alerts();
const QString kScannerKey = ServerObjects::Scanner();

QString NowTime()
{
    return SimClock::TimeText();
}

// The n-th symbol of the known market, round the list.
const QString& SymbolAt(int n)
{
    const QList<QString>& symbols = SimMarketData::KnownSymbols();
    return symbols[n % symbols.size()];
}

bool SendNews(SimConnection& conn, const QString&)
{
    static int n = 0;
    const int i = n++;
    CNewsHeadlineMsg msg;
    msg.m_Object = kNewsKey;
    msg.m_QuoteEntitlement0 = quint32(kNewsServices[i % 3]);
    msg.m_Service = QStringLiteral("SIM");
    msg.m_SeqNo = QString::number(i + 1);
    msg.m_Time = NowTime();
    msg.m_Key = {SymbolAt(i)};
    msg.m_Text = QStringLiteral("%1 headline %2").arg(SymbolAt(i)).arg(i + 1);
    msg.m_Hot = i % 10 == 0;
    return conn.Send(msg);
}

bool SendAlert(SimConnection& conn, const QString&)
{
    static int n = 0;
    const int i = n++;
    CAlert2Msg msg;
    msg.m_Object = kAlertKey;
    msg.m_QuoteService = kAlertServices[i % 3];
    msg.m_Symbol = SymbolAt(i);
    // Each service speaks for its own market: NYSE Arca's imbalances are Arca's ("P"), so a symbol's
    // record of one market never changes service (and entitlement) from one alert to the next.
    msg.m_Exch = msg.m_QuoteService == QuoteServices::ArcaImbalance ? QStringLiteral("P") : QStringLiteral("N");
    msg.m_AlertTime = NowTime();
    // each kind on each of the three services in turn, priced at the symbol's market
    SimExchangeAlerts::Fill(msg, i / 3, SimMarketData::Instance().Quote(msg.m_Symbol).last * SimMarketData::Cent);
    return conn.Send(msg);
}

bool SendScannerHit(SimConnection& conn, const QString&)
{
    static int n = 0;
    const int i = n++;
    CScannerMsg msg;
    msg.m_Object = kScannerKey;
    msg.m_QuoteService = kScannerServices[i % 3];
    msg.m_Symbol = SymbolAt(i);
    const SimQuote& q = SimMarketData::Instance().Quote(msg.m_Symbol);
    // Highs, lows and 52-week marks in turn; every second hit also reports its last size.
    static const quint8 flags[] = {ScannerHit::NewHigh, ScannerHit::NewLow,
                                   ScannerHit::NewHigh | ScannerHit::New52WeekHigh, ScannerHit::New52WeekLow};
    msg.m_HitFlags = flags[i % 4];
    msg.m_HighPrice = q.high * SimMarketData::Cent;
    msg.m_LowPrice = q.low * SimMarketData::Cent;
    msg.m_52WeekHigh = msg.m_HighPrice;
    msg.m_52WeekLow = msg.m_LowPrice;
    msg.m_Time = NowTime();
    msg.m_LastSize = i % 2 == 0 ? q.lastSize : 0;
    QByteArray frame;
    return msg.EncodeBinary(frame) > 0 && conn.SendBytes(frame);
}

// A compact quote of the symbol under key, of the kind its last character names.
bool SendQuote2(SimConnection& conn, const QString& key)
{
    const qsizetype at = key.indexOf(u'@');
    if (at <= 0 || at + 2 != key.size()) return false;
    const QString symbol = key.left(at);
    const SimQuote& q = SimMarketData::Instance().Step(symbol);
    CQuote2Msg msg;
    msg.m_Object = key;
    msg.m_Symbol = symbol;
    msg.m_QuoteService = QuoteServices::NasdaqL1;
    msg.m_LastExch = msg.m_BidExch = msg.m_AskExch = QStringLiteral("Q");
    msg.m_BidPrice = q.bid * SimMarketData::Cent;
    msg.m_BidSize = q.bidSize;
    msg.m_AskPrice = q.ask * SimMarketData::Cent;
    msg.m_AskSize = q.askSize;
    msg.m_LastPrice = q.last * SimMarketData::Cent;
    msg.m_LastSize = q.lastSize;
    msg.m_CompositeVolume = msg.m_ExchVolume = q.volume;
    msg.m_UpdateTime = NowTime();
    if (key.back() == u'x')
        msg.m_ValidFlags[0] = 0x01; // a trade of the composite
    else
        msg.m_ValidFlags[0] = 0x20 | 0x40; // the best bid and offer
    unsigned char area[Frame::MaxBinaryFrameLen];
    const int len = msg.EncodeFrame(area);
    return len > 0 && conn.SendBytes(QByteArray(reinterpret_cast<const char*>(area), len));
}

SimFeed::Sender SenderOf(const QString& key)
{
    if (key == kNewsKey) return &SendNews;
    if (key == kAlertKey) return &SendAlert;
    if (key == kScannerKey) return &SendScannerHit;
    const qsizetype at = key.indexOf(u'@');
    if (at > 0 && at + 2 == key.size()) {
        switch (key.back().unicode()) {
        case u'b':
        case u'e':
        case u'x':
        case u'2': return &SendQuote2;
        default: break;
        }
    }
    return nullptr;
}

void Subscribe(SimConnection& conn, const QString& key, bool on)
{
    const SimFeed::Sender sender = SenderOf(key);
    if (!sender) return;
    SimFeed& feed = SimFeed::Instance();
    feed.SetRate(conn.Server().Options().quoteRate);
    if (!on) {
        feed.Remove(conn, key);
        return;
    }
    feed.Remove(conn, key); // once per key and connection
    if (!feed.Add(conn, key, sender))
        SimLog(QStringLiteral("feed subscriptions of %1:%2 at their limit").arg(conn.m_peerIp).arg(conn.m_peerPort));
}

void HandleRegister(SimConnection& conn, CBaseMsg& msg)
{
    const auto& reg = static_cast<CRegisterMsg&>(msg);
    for (const QString& key : reg.m_RegisterObject)
        Subscribe(conn, key, reg.m_Registering);
}

void HandleScannerRqst(SimConnection& conn, CBaseMsg& msg)
{
    const auto& rqst = static_cast<CScannerRqstMsg&>(msg);
    if (rqst.m_Registering == 2) return;
    Subscribe(conn, kScannerKey, rqst.m_Registering == 1);
    if (rqst.m_Registering != 1) return;
    // The hits so far: IBM's new high that is also a 52-week high, with a trade of 1,500, and
    // MSFT's new low.
    CScannerRplyMsg reply;
    reply.SetDestFromSource(rqst);
    reply.m_Object = kScannerKey;
    auto add = [&reply](const QString& symbol, quint8 flags, qint32 lastSize) {
        const SimQuote& q = SimMarketData::Instance().Quote(symbol);
        auto item = std::make_unique<CScannerItem>();
        item->m_Symbol = symbol;
        item->m_HitFlags = flags;
        item->m_HighPrice = item->m_52WeekHigh = q.high * SimMarketData::Cent;
        item->m_LowPrice = item->m_52WeekLow = q.low * SimMarketData::Cent;
        item->m_Time = NowTime();
        item->m_LastSize = lastSize;
        reply.m_Entries.push_back(std::move(item));
    };
    add(QStringLiteral("IBM"), ScannerHit::NewHigh | ScannerHit::New52WeekHigh, 1500);
    add(QStringLiteral("MSFT"), ScannerHit::NewLow, 0);
    conn.Send(reply);
}

// The scanners the servers run: their names, for the alert rules that name one.
void HandleScannerListRqst(SimConnection& conn, CBaseMsg& msg)
{
    CScannerListRplyMsg reply;
    reply.SetDestFromSource(msg);
    reply.m_ScannerNames = {QStringLiteral("Gap Up"), QStringLiteral("New Highs"), QStringLiteral("Volume Spike")};
    conn.Send(reply);
}

// Today's headlines of a symbol: a minute apart from 09:30 on, over three services, every tenth
// hot (a request marked Hot gets only those); sequence numbers "SYMBOL-k".
constexpr int kNewsOfTheDay = 120;
const QString kNewsServiceNames[] = {QStringLiteral("DJN"), QStringLiteral("PRN"), QStringLiteral("SIM")};

QString NewsTime(int k)
{
    return SimClock::TodayText() +
           QTime(9, 30).addSecs(60 * k).toString(QStringLiteral("HHmmss"));
}

QString NewsHeadline(const QString& symbol, int k)
{
    return QStringLiteral("%1 headline of the day %2").arg(symbol).arg(k + 1);
}

// The headline list of a symbol (its Key; all symbols when empty): newest first, at most the
// count asked for and never more than 100.
void HandleNewsHeadlineRqst(SimConnection& conn, CBaseMsg& msg)
{
    const auto& rqst = static_cast<CNewsHeadlineRqstMsg&>(msg);
    CNewsHeadlineRplyMsg reply;
    reply.SetDestFromSource(rqst);
    reply.m_Object = rqst.m_Object;
    static_cast<NewsHeadlineRqstFields&>(reply) = rqst;
    const int wanted = rqst.m_RqstRecordCnt > 0 ? std::min(rqst.m_RqstRecordCnt, 100) : 100;
    for (int k = kNewsOfTheDay - 1, n = 0; k >= 0 && n < wanted; --k) {
        const QString symbol = rqst.m_Key.isEmpty() ? SymbolAt(k) : rqst.m_Key;
        const QString& service = kNewsServiceNames[k % 3];
        if (!rqst.m_Service.isEmpty() && rqst.m_Service != service) continue;
        if (rqst.m_Hot && k % 10 != 0) continue; // hot headlines only
        CNewsHeadlineItem* item = reply.m_Items.AddNew();
        item->m_Service = service;
        item->m_Date = NewsTime(k).left(8);
        item->m_SeqNo = QStringLiteral("%1-%2").arg(symbol).arg(k + 1);
        item->m_Time = NewsTime(k);
        item->m_Hot = k % 10 == 0;
        item->m_Key = {symbol};
        item->m_Text = NewsHeadline(symbol, k);
        ++n;
    }
    conn.Send(reply);
}

// A story: the headline, a line end, the body. Asked with Flags 2, and always for the SIM service,
// the text travels as UTF-8 bytes, each byte one Windows-1252 character, and says so with Flags 2.
void HandleNewsStoryRqst(SimConnection& conn, CBaseMsg& msg)
{
    const auto& rqst = static_cast<CNewsStoryRqstMsg&>(msg);
    CNewsStoryRplyMsg reply;
    reply.SetDestFromSource(rqst);
    reply.m_Object = rqst.m_Object;
    reply.m_Service = rqst.m_Service;
    reply.m_Date = rqst.m_Date;
    reply.m_SeqNo = rqst.m_SeqNo;
    const qsizetype dash = rqst.m_SeqNo.lastIndexOf(u'-');
    const QString symbol = dash > 0 ? rqst.m_SeqNo.left(dash) : QStringLiteral("IBM");
    const int k = dash > 0 ? std::clamp(rqst.m_SeqNo.mid(dash + 1).toInt() - 1, 0, kNewsOfTheDay - 1) : 0;
    reply.m_Time = NewsTime(k);
    reply.m_Key = {symbol};
    const QString headline = NewsHeadline(symbol, k);
    QString body = QStringLiteral("%1 reported its figures today.\r\nMore at https://example.com/%1\r\n").arg(symbol);
    if ((rqst.m_Flags & 2) || rqst.m_Service == QLatin1String("SIM")) {
        body += QStringLiteral("\u8d22\u62a5 \u2013 %1\r\n").arg(symbol);
        reply.m_Flags = 2;
    }
    reply.m_HeadlineLen = qint32(headline.size());
    reply.m_Text = headline + QStringLiteral("\r\n") + body;
    if (reply.m_Flags == 2) reply.m_Text = Cp1252::Decode(reply.m_Text.toUtf8());
    conn.Send(reply);
}

// The market's current alert state: a closing imbalance for the first few symbols.
void HandleMdxListRqst(SimConnection& conn, CBaseMsg& msg)
{
    const auto& rqst = static_cast<CMdxListRqst2Msg&>(msg);
    CMdxListRply2Msg reply;
    reply.SetDestFromSource(rqst);
    reply.m_Object = rqst.m_Object;
    reply.m_ListCode = rqst.m_ListCode;
    reply.m_Exch = QStringLiteral("N");
    reply.m_QuoteService = QuoteServices::NyseL1;
    const QStringList symbols =
        rqst.m_Keys.isEmpty() ? QStringList(SimMarketData::KnownSymbols().mid(0, 5)) : rqst.m_Keys;
    for (const QString& symbol : symbols) {
        auto entry = std::make_unique<CMdx2Item>();
        entry->m_Symbol = symbol;
        entry->m_StatusCode = 0;
        entry->m_BuyVolume = SimMarketData::Instance().Pick(symbol, 1, 50) * 100;
        entry->m_AlertTime = NowTime();
        reply.m_Entries.push_back(std::move(entry));
    }
    conn.Send(reply);
}

// The listed futures contracts: the live contracts of the trading date, front month first, and the
// calendar spread of the two crude months (each month with its two year digits: "CLG27H27").
void HandleFuturesSymListRqst(SimConnection& conn, CBaseMsg& msg)
{
    if (HandleSimBmfFuturesList(conn, msg)) return; // sim/BmfBookHandlers.cpp
    CFuturesSymListRplyMsg reply;
    reply.SetDestFromSource(msg);
    reply.m_Object = msg.m_Object;
    reply.m_Sym = SimSymbols::LiveFuturesContracts(SimClock::Today());
    QString spread = QStringLiteral("CL");
    for (const QString& contract : reply.m_Sym) {
        if (!contract.startsWith(QLatin1String("CL"))) continue;
        const int year = SimSymbols::ContractYear(contract, SimClock::Today().year());
        spread += contract.at(2) + QStringLiteral("%1").arg(year % 100, 2, 10, QLatin1Char('0'));
    }
    if (spread.size() == 8) reply.m_Sym.append(spread);
    // A record per contract and one per root (the root's point value and margin, which the
    // workstation looks up by a contract's root).
    QStringList records = reply.m_Sym;
    records << QStringLiteral("ES") << QStringLiteral("CL");
    for (const QString& symbol : records) {
        const bool index = symbol.startsWith(u'E');
        CSymItem* item = reply.m_Items.AddNew();
        item->m_Sym = symbol;
        item->m_Category = QStringLiteral("Futures");
        item->m_CompanyName = index ? QStringLiteral("E-mini S&P 500") : QStringLiteral("Crude Oil");
        item->m_TickInc = index ? 0.25 : 0.01;
        item->m_Decimals = 2;
        item->m_PointValue = SimSymbols::PointValue(symbol);
        item->m_Margin = index ? 12000 : 6000;
    }
    conn.Send(reply);
}

const SimHandlerReg kRegister(SimRole::Quote, MsgTypes::RegisterMsg, &HandleRegister);
const SimHandlerReg kScannerRqst(SimRole::Quote, MsgTypes::ScannerRqstMsg, &HandleScannerRqst);
const SimHandlerReg kScannerListRqst(SimRole::Quote, MsgTypes::ScannerListRqstMsg, &HandleScannerListRqst);
const SimHandlerReg kNewsHeadlineRqst(SimRole::Quote, MsgTypes::NewsHeadlineRqstMsg, &HandleNewsHeadlineRqst);
const SimHandlerReg kNewsStoryRqst(SimRole::Quote, MsgTypes::NewsStoryRqstMsg, &HandleNewsStoryRqst);
const SimHandlerReg kMdxListRqst(SimRole::Quote, MsgTypes::MdxListRqst2Msg, &HandleMdxListRqst);
const SimHandlerReg kFuturesSymListRqst(SimRole::Quote, MsgTypes::FuturesSymListRqstMsg, &HandleFuturesSymListRqst);

} // namespace

void AnnounceFeedKeys(SimConnection& conn)
{
    // Every feed a request may name: the workstation sends a request only to the servers that
    // announced its key. Quotes and charts come by instrument class and by market.
    const QStringList markets = {"", ".LN", ".BR", ".HK", ".TO"};
    QStringList keys;
    for (const char* feed : {"-QUOTES-", "-CHARTS-"})
        for (const char* cls : {"", ".FUT", ".OPT", ".FOR"})
            for (const QString& market : markets) {
                QString key = QString::fromLatin1(feed);
                keys << key.insert(key.size() - 1, QString::fromLatin1(cls) + market);
            }
    keys << SimBookFeedKeys(markets);
    // Futures: the symbol lists, the ladder's level I and market-by-price feeds.
    keys << ServerObjects::FuturesQuotes();
    for (const char* key : {"-CMEFL1-", "-CMEFL2-", "-BMFBFL1-", "-BMFBFL1.BR-"})
        keys << QString::fromLatin1(key);
    keys << ServerObjects::News() << ServerObjects::Alerts() << ServerObjects::Scanner();
    CRegisterMsg announce;
    announce.m_Registering = true;
    for (const QString& key : keys)
        announce.AddObject(key);
    conn.Send(announce);
}
