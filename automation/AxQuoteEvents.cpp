#include "automation/AxQuoteEvents.h"

#include <QMetaObject>

#include "automation/AxEvents.h"
#include "automation/AxServer.h"
#include "core/cache/QuoteInfo.h"
#include "core/global/Global.h"
#include "protocol/marketdata/QuoteItem.h"
#include "protocol/marketdata/QuoteMsgs.h"

namespace {
// The change flags of a quote message.
enum : quint8 {
    axQuoteLast = 0x01,
    axQuoteBid = 0x02,
    axQuoteAsk = 0x04,
    axQuoteOpen = 0x08,
    axQuoteHigh = 0x10,
    axQuoteLow = 0x20,
    axQuoteSecondTrade = 0x40,
    axQuoteVolume = 0x80,
};

// A one-character field: empty when the character is not set (a NUL cannot cross the bus).
QString AxQuoteChar(char c)
{
    return c ? QString(QChar(char16_t(quint8(c)))) : QString();
}

// The key character of a reply's item: the options feed, or the item's exchange.
char AxQuoteKeyChar(const CQuoteItem& item)
{
    return item.m_Instrument == 'O' ? 'O' : item.m_Exch;
}

// "B", "A" or "X" after a merged message: which sides of the best bid and offer are held.
QString AxQuoteMergedBbo(const QString& held, char incoming, double bid, double ask)
{
    const bool heldB = held == QLatin1String("B") || held == QLatin1String("X");
    const bool heldA = held == QLatin1String("A") || held == QLatin1String("X");
    switch (incoming) {
    case 'A': return bid != 0 ? QStringLiteral("A") : heldB ? QStringLiteral("X") : QStringLiteral("A");
    case 'B': return ask != 0 ? QStringLiteral("B") : heldA ? QStringLiteral("X") : QStringLiteral("B");
    case 'X': return QStringLiteral("X");
    default:
        if (bid != 0 && ask != 0) return held;
        if (bid == 0) return heldB ? QStringLiteral("B") : held;
        return heldA ? QStringLiteral("A") : held;
    }
}
} // namespace

CAxQuoteEvents::CAxQuoteEvents(CAxServer& server) : m_server(server) {}

bool CAxQuoteEvents::Allowed() const
{
    return m_allowed ? m_allowed() : StationRights().CanSendAutomationEvents();
}

void CAxQuoteEvents::Queue(CAxObject& object, int recordKind, CAxRecord record)
{
    const int kind = m_xml ? (recordKind == AxEventKinds::QuoteSnap ? AxEventKinds::QuoteSnapXml
                                                                     : AxEventKinds::QuoteUpdateXml)
                           : recordKind;
    m_server.Events().QueueRecord(object, kind, std::move(record));
}

CAxRecord CAxQuoteEvents::SnapRecord(const CQuoteItem& item) const
{
    CAxRecord r(AxRecordKind::QuoteSnap);
    const bool entitled = item.m_QuoteService == 127 || Global().IsMarketEnabled(item.m_QuoteService);
    r.SetText("bstrSymbol", item.m_Symbol);
    r.SetText("bstrExch", AxQuoteChar(item.m_Exch));
    r.SetText("bstrListingExch", AxQuoteChar(item.m_ListingExch));
    r.SetText("bstrCompanyName", item.m_CompanyName);
    r.SetDouble("fEps", item.m_Eps);
    r.SetLong("nSharesOutstanding", qint32(item.m_SharesOutstanding));
    r.SetLong("nSpCode", qint32(item.m_SpCode));
    r.SetDouble("fBeta", item.m_Beta);
    r.SetText("bstrExDivDate", item.m_ExDivDate);
    r.SetLong("nDivFreq", qint32(item.m_DivFreq));
    r.SetDouble("fDivAmt", item.m_DivAmt);
    r.SetText("bstrCusip", item.m_Cusip);
    r.SetText("bstrUpdateTime", item.m_LastTime);
    r.SetText("bstrUnderlying", item.m_Underlying);
    r.SetLong("nOpenInterest", item.m_OpenInterest);
    r.SetLong("nShortRestriction", item.m_ShortRestriction);
    r.SetLong("nAuction", item.m_AuctionPrice > 0 ? 1 : 2);
    const bool option = item.m_Instrument == 'O';
    r.SetLong("nSharesPerContract", option ? 100 : 1);
    r.SetDouble("fPremiumMultiplier", option ? 100.0 : 1.0);
    r.SetLong("nPremiumMultiplier", option ? 100 : 1);
    if (!entitled) return r;

    const quint8 f = item.m_ValidFlags[0];
    double last = 0;
    if (item.m_AuctionPrice > 0)
        last = item.m_AuctionPrice;
    else if (m_extendedTrades && (item.m_ValidFlags[2] & 0x80))
        last = item.m_ExtLastPrice;
    else if (f & QuoteValid::Last)
        last = item.m_LastPrice;
    else if (f & QuoteValid::Close)
        last = item.m_ClosePrice;
    r.SetDouble("fLastPrice", last);
    r.SetText("bstrLastExch", AxQuoteChar(item.m_LastExch));
    r.SetLong("nLastSize", qMax(0, item.m_LastSize));
    r.SetDouble("fHighPrice", item.m_HighPrice);
    r.SetDouble("fLowPrice", item.m_LowPrice);
    r.SetDouble("fOpenPrice", item.m_OpenPrice);
    r.SetDouble("fClosePrice", item.m_ClosePrice);
    r.SetLong("nCumVolume", qMax(0, item.m_CumVolume));
    r.SetText("bstrTradeCondition", AxQuoteChar(item.m_TradeCondition));
    r.SetDouble("f52WeekHigh", item.m_High52Week);
    r.SetDouble("f52WeekLow", item.m_Low52Week);
    r.SetLong("nAvgVolume", qint32(item.m_AvgVolume));
    for (const char* flag : {"bLastPrice", "bHighPrice", "bLowPrice", "bOpenPrice", "bBidPrice", "bAskPrice"})
        r.SetFlag(flag, 1);
    r.SetText("bstrBbo", AxQuoteChar(item.m_Bbo));
    r.SetText("bstrBidExch", AxQuoteChar(item.m_BidExch));
    r.SetText("bstrAskExch", AxQuoteChar(item.m_AskExch));
    r.SetDouble("fBidPrice", item.m_BidPrice);
    r.SetLong("nBidSize", qMax(0, item.m_BidSize));
    r.SetDouble("fAskPrice", item.m_AskPrice);
    r.SetLong("nAskSize", qMax(0, item.m_AskSize));
    r.SetLong("nQuoteCondition", qMax(0, item.m_QuoteCondition));
    r.SetText("bstrBidBrokerCode", item.m_BidBrokerCode);
    r.SetText("bstrAskBrokerCode", item.m_AskBrokerCode);
    return r;
}

void CAxQuoteEvents::QueueSnap(CAxObject& object, const CQuoteItem& item)
{
    if (!Allowed()) return;
    Queue(object, AxEventKinds::QuoteSnap, SnapRecord(item));
}

void CAxQuoteEvents::QueueUpdate(CAxObject& object, const CQuoteMsg& q, const CQuoteItem* item)
{
    if (!Allowed()) return;
    const quint8 f = q.m_ValidFlags[0];
    const bool trade = (f & axQuoteLast) || ((f & axQuoteSecondTrade) && m_extendedTrades);
    if (m_lastSaleOnly && !trade) return;

    const QString key = q.m_Symbol + AxQuoteChar(q.m_Exch) + QLatin1Char('_') + QString::number(object.ReceiverId());
    CAxRecord fresh(AxRecordKind::QuoteUpdate);
    CAxRecord* r = &fresh;
    bool merging = false;
    if (m_merge) {
        const auto it = m_mergeIndex.constFind(key);
        if (it != m_mergeIndex.constEnd()) {
            r = &m_merging[size_t(*it)].record;
            merging = true;
        }
    }
    const bool isNew = !merging;

    r->SetText("bstrSymbol", q.m_Symbol);
    r->SetText("bstrUpdateTime", q.m_UpdateTime);
    for (const char* flag : {"bMdxSnapShot", "bValidMktImb", "bValidIntradayMktImb", "bValidIndicators"})
        r->SetFlag(flag, 0);
    for (const char* value : {"fIndicatorHigh", "fIndicatorLow", "fClearingPrice", "fReferencePrice"})
        r->SetDouble(value, 0);
    for (const char* value : {"nMktImbalance", "nIntradayMktImbalance", "nMdxMsgType", "nImbalance", "nPairedQty"})
        r->SetLong(value, 0);
    const std::pair<const char*, char> exchanges[] = {
        {"bstrExch", q.m_Exch}, {"bstrLastExch", q.m_LastExch}, {"bstrBidExch", q.m_BidExch}, {"bstrAskExch", q.m_AskExch}};
    for (const auto& [field, c] : exchanges)
        if (c || isNew) r->SetText(field, AxQuoteChar(c));

    if (q.m_AuctionState) {
        r->SetDouble("fLastPrice", q.m_AuctionPrice > 0 ? q.m_AuctionPrice : item ? item->m_LastPrice : 0.0);
        r->SetFlag("bLastPrice", 1);
    } else if (trade) {
        r->SetDouble("fLastPrice", q.m_LastPrice);
        r->SetFlag("bLastPrice", 1);
    } else if (isNew) {
        r->SetDouble("fLastPrice", 0);
        r->SetFlag("bLastPrice", 0);
    }
    if (q.m_LastSize > 0)
        r->SetLong("nLastSize", q.m_LastSize);
    else if (q.m_ExtLastSize > 0 && m_extendedTrades)
        r->SetLong("nLastSize", q.m_ExtLastSize);
    else if (isNew)
        r->SetLong("nLastSize", 0);
    if (isNew || r->Flag("bLastPrice")) r->SetText("bstrTradeCondition", AxQuoteChar(q.m_TradeCondition));

    const std::tuple<quint8, const char*, const char*, double> prices[] = {
        {axQuoteBid, "fBidPrice", "bBidPrice", q.m_BidPrice},    {axQuoteAsk, "fAskPrice", "bAskPrice", q.m_AskPrice},
        {axQuoteOpen, "fOpenPrice", "bOpenPrice", q.m_OpenPrice}, {axQuoteHigh, "fHighPrice", "bHighPrice", q.m_HighPrice},
        {axQuoteLow, "fLowPrice", "bLowPrice", q.m_LowPrice}};
    for (const auto& [bit, price, flag, value] : prices) {
        if (f & bit) {
            r->SetDouble(price, value);
            r->SetFlag(flag, 1);
        } else if (isNew) {
            r->SetDouble(price, 0);
            r->SetFlag(flag, 0);
        }
    }
    const std::pair<const char*, qint32> sizes[] = {{"nBidSize", q.m_BidSize},
                                                    {"nAskSize", q.m_AskSize},
                                                    {"nOpenInterest", q.m_OpenInterest},
                                                    {"nShortRestriction", q.m_ShortRestriction}};
    for (const auto& [field, value] : sizes)
        if (value > 0 || isNew) r->SetLong(field, qMax(0, value));
    if (q.m_QuoteCondition > 0)
        r->SetLong("nQuoteCondition", q.m_QuoteCondition);
    else if (isNew || r->Flag("bBidPrice") || r->Flag("bAskPrice"))
        r->SetLong("nQuoteCondition", 0);
    const bool volume = q.m_CumVolume >= 1;
    if (volume)
        r->SetLong("nCumVolume", q.m_CumVolume);
    else if (isNew)
        r->SetLong("nCumVolume", 0);
    const auto* record = dynamic_cast<const CQuoteInfo*>(item);
    if ((volume || (f & axQuoteVolume)) && record)
        r->SetDouble("fVwap", record->m_vwap);
    else if (isNew)
        r->SetDouble("fVwap", 0);
    if (isNew || !r->Text("bstrBidBrokerCode").isEmpty()) r->SetText("bstrBidBrokerCode", q.m_BidBrokerCode);
    if (isNew || !r->Text("bstrAskBrokerCode").isEmpty()) r->SetText("bstrAskBrokerCode", q.m_AskBrokerCode);
    r->SetText("bstrBbo", isNew ? AxQuoteChar(q.m_Bbo)
                                : AxQuoteMergedBbo(r->Text("bstrBbo"), q.m_Bbo, q.m_BidPrice, q.m_AskPrice));
    r->SetLong("nAuction", item && item->m_AuctionPrice > 0 ? 1 : 2);

    if (merging) return;
    if (!m_merge) {
        Queue(object, AxEventKinds::QuoteUpdate, std::move(fresh));
        return;
    }
    m_mergeIndex.insert(key, qsizetype(m_merging.size()));
    m_merging.push_back({&object, std::move(fresh)});
    if (!m_flushPosted) {
        m_flushPosted = true;
        QMetaObject::invokeMethod(&m_server, [this] { FlushMerged(); }, Qt::QueuedConnection);
    }
}

void CAxQuoteEvents::FlushMerged()
{
    m_flushPosted = false;
    std::vector<Merging> merged;
    merged.swap(m_merging);
    m_mergeIndex.clear();
    for (Merging& m : merged)
        Queue(*m.object, AxEventKinds::QuoteUpdate, std::move(m.record));
}

int CAxQuoteEvents::MergingFor(qint32 receiver) const
{
    int n = 0;
    for (const Merging& m : m_merging)
        n += m.object->ReceiverId() == receiver;
    return n;
}

void CAxQuoteEvents::Forget(qint32 receiver)
{
    std::vector<Merging> kept;
    for (Merging& m : m_merging)
        if (m.object->ReceiverId() != receiver) kept.push_back(std::move(m));
    m_merging.swap(kept);
    m_mergeIndex.clear();
    for (size_t i = 0; i < m_merging.size(); ++i) {
        const CAxRecord& r = m_merging[i].record;
        const QString exch = r.Text("bstrExch");
        m_mergeIndex.insert(r.Text("bstrSymbol") + exch.left(1) + QLatin1Char('_') +
                                QString::number(m_merging[i].object->ReceiverId()),
                            qsizetype(i));
    }
}

void CAxQuoteEvents::Deliver(const CQuoteMsg& quote, const CQuoteItem* item)
{
    if (quote.m_Object.isEmpty()) return;
    const QList<CRegBase*> receivers = m_server.RegTable().Receivers(quote.m_Object, QuoteMsgType);
    for (CRegBase* receiver : receivers)
        if (auto* object = dynamic_cast<CAxObject*>(receiver)) QueueUpdate(*object, quote, item);
}

bool CAxQuoteEvents::TakeReply(CAxObject& object, CAxObject* target, CQuoteRplyMsg& reply)
{
    if (reply.m_Level != 1) return true;
    const bool registering = reply.m_Registering || reply.m_Registration == 1;
    for (CQuoteItem* item = reply.GetFirstItem(); item; item = reply.GetNextItem()) {
        if (registering && target) {
            const QString key = item->m_Symbol + QLatin1Char('@') + AxQuoteChar(AxQuoteKeyChar(*item));
            m_server.RegTable().AddRegistration(key, QuoteMsgType, target);
        }
        if (reply.m_SnapQuote || registering) QueueSnap(object, *item);
    }
    return target != nullptr;
}

namespace {
bool axQuoteWaitShown = false; // the status bar says that registrations wait
} // namespace

void AxPaceQuoteRequest(CAxServer& server, const QDBusMessage& call, const QDBusConnection& bus,
                        std::function<void()> work)
{
    CAxPacedReplies& paced = server.QuoteRequests();
    // A station flag lifts the limit.
    paced.SetUnlimited((StationRights().m_stationCfg.m_features[0] & (1u << 29)) != 0);
    paced.Submit(call, bus, [&paced, work = std::move(work)](const QDBusMessage& c) {
        work();
        if (paced.Pending() == 0 && axQuoteWaitShown) {
            axQuoteWaitShown = false;
            Global().SetStatusText(0, QString());
        }
        return c.createReply();
    });
    if (paced.Pending() > 0 && !axQuoteWaitShown) {
        axQuoteWaitShown = true;
        Global().SetStatusText(0, QStringLiteral("Sending queued API quote requests..."));
    }
}
