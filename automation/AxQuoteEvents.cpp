#include "automation/AxQuoteEvents.h"

#include <QMetaObject>

#include "automation/AxEvents.h"
#include "automation/AxQuote.h"
#include "automation/AxServer.h"
#include "core/cache/BaseCache.h"
#include "core/cache/QuoteInfo.h"
#include "core/global/DisplayNames.h"
#include "core/global/Global.h"
#include "core/trading/BidAskRow.h"
#include "platform/ResourceIds.h"
#include "platform/Resources.h"
#include "protocol/framework/MsgTypes.h"
#include "protocol/framework/ServerObjects.h"
#include "protocol/marketdata/BookMsgs.h"
#include "protocol/marketdata/QuoteItem.h"
#include "protocol/marketdata/QuoteMsgs.h"
#include "protocol/marketinfo/AlertMsgs.h"
#include "protocol/marketinfo/NewsMsgs.h"
#include "protocol/marketinfo/ScannerMsgs.h"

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

namespace {
int QuoteKind(bool xml, int recordKind)
{
    if (!xml) return recordKind;
    return recordKind == AxEventKinds::QuoteSnap ? AxEventKinds::QuoteSnapXml : AxEventKinds::QuoteUpdateXml;
}

CGenericEvent RecordEvent(int kind, CAxRecord record)
{
    CGenericEvent event;
    event.kind = kind;
    event.record = std::move(record);
    return event;
}

// A level-2 entry is the state of one maker's quote, or one book entry, on one side: the newest
// entry of the same symbol, side and identifier replaces it. A list of a symbol's entries keeps
// those held before it before it.
QString LevelTwoScope(const QString& symbol)
{
    return QStringLiteral("L|") + symbol;
}
QString LevelTwoKey(const CAxRecord& r)
{
    return r.Text("bstrSide") + QLatin1Char('|') + r.Text("bstrID");
}

// The Level I values of a symbol, as a record of it names them.
QString LevelOneScope(const CAxRecord& r)
{
    return QStringLiteral("Q|") + r.Text("bstrSymbol") + r.Text("bstrExch").left(1);
}
} // namespace

void CAxQuoteEvents::Queue(CAxObject& object, int recordKind, CAxRecord record)
{
    // Updates held before a snapshot of their symbol go before it; those after it, after.
    const QString scope = recordKind == AxEventKinds::QuoteSnap ? LevelOneScope(record) : QString();
    QueueOrHold(object, RecordEvent(QuoteKind(m_xml, recordKind), std::move(record)), scope);
}

void CAxQuoteEvents::Fire(CAxObject& object, int recordKind, CAxRecord record)
{
    m_server.Events().QueueRecord(object, QuoteKind(m_xml, recordKind), std::move(record));
}

QString CAxQuoteEvents::ScopeKey(const CAxObject& object, const QString& scope)
{
    return QString::number(object.ReceiverId()) + QLatin1Char('|') + scope;
}

QString CAxQuoteEvents::HeldKey(const QString& key, const CAxObject& object, const QString& scope) const
{
    return key + QLatin1Char('#') + QString::number(m_heldInOrder.value(ScopeKey(object, scope)));
}

void CAxQuoteEvents::QueueOrHold(CAxObject& object, CGenericEvent event, const QString& scope)
{
    if (!m_server.Events().Flow().Holding(object.Creator())) {
        m_server.Events().Queue(object, std::move(event));
        return;
    }
    if (!scope.isEmpty()) ++m_heldInOrder[ScopeKey(object, scope)];
    const bool list = !event.record;
    Push({&object, list ? CAxRecord(AxRecordKind::L2Update) : std::move(*event.record), QString(), event.kind, list,
          std::move(event.records)});
    BoundHeld(object.Creator());
}

qsizetype CAxQuoteEvents::BytesOf(const Merging& m)
{
    qsizetype bytes = qsizetype(sizeof(Merging)) + m.key.size() * qsizetype(sizeof(QChar));
    if (!m.list) return bytes + m.record.Bytes();
    for (const CAxRecord& r : m.records)
        bytes += r.Bytes();
    return bytes;
}

void CAxQuoteEvents::Push(Merging m)
{
    m.bytes = BytesOf(m);
    Held& held = m_held[m.object->Creator()];
    ++held.events;
    held.bytes += m.bytes;
    if (!m.key.isEmpty()) m_mergeIndex.insert(m.key, qsizetype(m_merging.size()));
    m_merging.push_back(std::move(m));
}

void CAxQuoteEvents::BoundHeld(const QString& creator)
{
    const auto it = m_held.find(creator);
    if (it == m_held.end() || (it->events <= m_maxHeldEvents && it->bytes <= m_maxHeldBytes)) return;
    // Down to seven eighths at once, so that a client that stays away costs one pass now and then.
    const qsizetype events = m_maxHeldEvents - m_maxHeldEvents / 8;
    const qsizetype bytes = m_maxHeldBytes - m_maxHeldBytes / 8;
    Held left = *it;
    qint64 dropped = 0;
    std::vector<Merging> kept;
    kept.reserve(m_merging.size());
    for (Merging& m : m_merging) {
        if ((left.events > events || left.bytes > bytes) && m.object->Creator() == creator) {
            --left.events;
            left.bytes -= m.bytes;
            ++m_dropped[m.object->ReceiverId()];
            ++dropped;
            continue;
        }
        kept.push_back(std::move(m));
    }
    m_merging.swap(kept);
    m_held.insert(creator, left);
    IndexMerging();
    m_server.Events().Flow().CountDropped(creator, dropped, m_maxHeldEvents, m_maxHeldBytes);
}

void CAxQuoteEvents::RecountHeld()
{
    m_held.clear();
    for (const Merging& m : m_merging) {
        Held& held = m_held[m.object->Creator()];
        ++held.events;
        held.bytes += m.bytes;
    }
}

qsizetype CAxQuoteEvents::HeldBytes() const
{
    qsizetype bytes = 0;
    for (const Held& held : m_held)
        bytes += held.bytes;
    return bytes;
}

void CAxQuoteEvents::QueueOrMerge(CAxObject& object, CGenericEvent event, const QString& scope, const QString& key)
{
    CAxClientFlow& flow = m_server.Events().Flow();
    if (!flow.Holding(object.Creator())) {
        m_server.Events().Queue(object, std::move(event));
        return;
    }
    const QString held = HeldKey(scope + QLatin1Char('|') + key + QLatin1Char('_') + QString::number(object.ReceiverId()),
                                 object, scope);
    if (const auto it = m_mergeIndex.constFind(held); it != m_mergeIndex.constEnd()) {
        Merging& m = m_merging[size_t(*it)];
        // The newest values; an entry first seen as added stays added unless it went.
        const bool added = m.record.Text("bstrAction") == QLatin1String("A") &&
                           event.record->Text("bstrAction") != QLatin1String("D");
        m.record = std::move(*event.record);
        if (added) m.record.SetText("bstrAction", QStringLiteral("A"));
        m.kind = event.kind;
        const qsizetype bytes = BytesOf(m);
        m_held[object.Creator()].bytes += bytes - m.bytes;
        m.bytes = bytes;
        flow.CountMerged(object.Creator());
        BoundHeld(object.Creator());
        return;
    }
    Push({&object, std::move(*event.record), held, event.kind, false, {}});
    BoundHeld(object.Creator());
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
    const bool auction = item.m_StateBytes[2] != 0 && item.m_AuctionPrice > 0;
    r.SetLong("nAuction", auction ? 1 : 2);
    // The contract terms and the VWAP are the cache's record's when it holds the symbol (a
    // reply's item carries neither); without one an option is 100 shares of premium times 100.
    const CQuoteInfo* record = Global().GetCache().FindQuoteInfo(item.m_Symbol, char16_t(quint8(item.m_Exch)));
    const bool option = item.m_Instrument == 'O';
    const qint32 shares = record && record->SharesPerContract() > 0 ? record->SharesPerContract() : option ? 100 : 1;
    const double multiplier =
        record && record->ContractMultiplier() > 0 ? record->ContractMultiplier() : option ? 100.0 : 1.0;
    r.SetLong("nSharesPerContract", shares);
    r.SetDouble("fPremiumMultiplier", multiplier);
    r.SetLong("nPremiumMultiplier", qint32(multiplier));
    if (!entitled) return r;

    r.SetDouble("fVwap", record ? record->m_vwap : 0.0);
    const quint8 f = item.m_ValidFlags[0];
    double last = 0;
    if (auction)
        last = item.m_AuctionPrice;
    else if (m_extendedTrades && item.IsValid(1, QuoteValid::ExtLast))
        last = item.m_ExtLastPrice;
    else if (f & QuoteValid::Last)
        last = item.m_LastPrice;
    else if (f & QuoteValid::Close)
        last = item.m_ClosePrice;
    r.SetDouble("fLastPrice", last);
    // A price the item does not carry is 0, not the item's unset mark.
    const auto price = [&item](double value, quint8 bit) {
        return item.IsValid(0, bit) || value >= 0 ? value : 0.0;
    };
    r.SetText("bstrLastExch", AxQuoteChar(item.m_LastExch));
    r.SetLong("nLastSize", qMax(0, item.m_LastSize));
    r.SetDouble("fHighPrice", price(item.m_HighPrice, QuoteValid::High));
    r.SetDouble("fLowPrice", price(item.m_LowPrice, QuoteValid::Low));
    r.SetDouble("fOpenPrice", price(item.m_OpenPrice, QuoteValid::Open));
    r.SetDouble("fClosePrice", price(item.m_ClosePrice, QuoteValid::Close));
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
    r.SetDouble("fBidPrice", price(item.m_BidPrice, QuoteValid::Bid));
    r.SetLong("nBidSize", qMax(0, item.m_BidSize));
    r.SetDouble("fAskPrice", price(item.m_AskPrice, QuoteValid::Ask));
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
    // Alerts for the registered symbols: the symbol's current alert lists follow its snapshot.
    if (!m_alertsOn || m_alertsAll || m_alertsNoSnapshot || item.m_Symbol.isEmpty()) return;
    for (int type : {MsgTypes::MdxListRqst2Msg, MsgTypes::BovespaMdxListRqstMsg, MsgTypes::TmxMdxListRqstMsg,
                     MsgTypes::ArcaMdxListRqstMsg}) {
        CMdxListRqst2Msg request;
        request.m_type = type;
        request.m_Object = ServerObjects::Alerts();
        request.m_Keys = QStringList{item.m_Symbol};
        Global().SendToQuoteServers(request, request.m_Object, object.ReceiverId(), true);
    }
}

void CAxQuoteEvents::QueueUpdate(CAxObject& object, const CQuoteMsg& q, const CQuoteItem* item)
{
    if (!Allowed()) return;
    const quint8 f = q.m_ValidFlags[0];
    const bool trade = (f & axQuoteLast) || ((f & axQuoteSecondTrade) && m_extendedTrades);
    if (m_lastSaleOnly && !trade) return;

    CAxRecord fresh(AxRecordKind::QuoteUpdate);
    CAxRecord* r = &fresh;
    bool merging = false;
    const bool heldBack = m_server.Events().Flow().Holding(object.Creator());
    const bool merge = heldBack || MergeOn();
    QString key = MergeKey(q.m_Symbol, AxQuoteChar(q.m_Exch), object);
    if (heldBack)
        key = HeldKey(key, object, QStringLiteral("Q|") + q.m_Symbol + AxQuoteChar(q.m_Exch).left(1));
    if (merge) {
        const auto it = m_mergeIndex.constFind(key);
        if (it != m_mergeIndex.constEnd()) {
            r = &m_merging[size_t(*it)].record;
            merging = true;
            if (heldBack) m_server.Events().Flow().CountMerged(object.Creator());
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
    // A side the message does not carry has no price (the message's unset mark is not one); a
    // message without a quote side or a mark of its own (a trade) leaves the held mark as it is.
    const bool quoteSide = (f & (axQuoteBid | axQuoteAsk)) || q.m_Bbo == 'A' || q.m_Bbo == 'B' || q.m_Bbo == 'X';
    if (isNew)
        r->SetText("bstrBbo", AxQuoteChar(q.m_Bbo));
    else if (quoteSide)
        r->SetText("bstrBbo", AxQuoteMergedBbo(r->Text("bstrBbo"), q.m_Bbo, (f & axQuoteBid) ? q.m_BidPrice : 0.0,
                                               (f & axQuoteAsk) ? q.m_AskPrice : 0.0));
    r->SetLong("nAuction", item && item->m_AuctionPrice > 0 ? 1 : 2);

    if (merging) return;
    if (!merge) {
        // Not held when it came: it goes, even if the hold began since (the flow's count is the
        // sending thread's), so that one symbol is never both held and merged.
        Fire(object, AxEventKinds::QuoteUpdate, std::move(fresh));
        return;
    }
    Push({&object, std::move(fresh), key, 0, false, {}});
    if (heldBack) BoundHeld(object.Creator());
    if (!m_flushPosted) {
        m_flushPosted = true;
        QMetaObject::invokeMethod(&m_server, [this] { FlushMerged(); }, Qt::QueuedConnection);
    }
}

void CAxQuoteEvents::FlushMerged(bool all)
{
    m_flushPosted = false;
    std::vector<Merging> merged;
    merged.swap(m_merging);
    for (Merging& m : merged) {
        if (!all && m_server.Events().Flow().Holding(m.object->Creator())) {
            m_merging.push_back(std::move(m));
        } else if (m.kind == 0) {
            Fire(*m.object, AxEventKinds::QuoteUpdate, std::move(m.record));
        } else {
            CGenericEvent event;
            event.kind = m.kind;
            if (m.list) event.records = std::move(m.records);
            else event.record = std::move(m.record);
            m_server.Events().Queue(*m.object, std::move(event));
        }
    }
    if (m_merging.empty()) m_heldInOrder.clear(); // the counts only order what is held
    IndexMerging();
    RecountHeld();
}

QString CAxQuoteEvents::MergeKey(const QString& symbol, const QString& exchange, const CAxObject& object)
{
    return symbol + exchange.left(1) + QLatin1Char('_') + QString::number(object.ReceiverId());
}

void CAxQuoteEvents::IndexMerging()
{
    m_mergeIndex.clear();
    for (size_t i = 0; i < m_merging.size(); ++i)
        if (!m_merging[i].key.isEmpty()) m_mergeIndex.insert(m_merging[i].key, qsizetype(i));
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
    const QString mine = QString::number(receiver) + QLatin1Char('|');
    m_heldInOrder.removeIf([&mine](const auto& it) { return it.key().startsWith(mine); });
    m_dropped.remove(receiver);
    IndexMerging();
    RecountHeld();
    if (m_merging.empty()) {
        // A client that was held back long may leave much behind: the room goes with it.
        std::vector<Merging>().swap(m_merging);
        m_mergeIndex.squeeze();
        m_heldInOrder.squeeze();
    }
}

void CAxQuoteEvents::Deliver(const CQuoteMsg& quote, const CQuoteItem* item)
{
    if (quote.m_Object.isEmpty()) return;
    const QList<CRegBase*> receivers = m_server.RegTable().Receivers(quote.m_Object, QuoteMsgType);
    for (CRegBase* receiver : receivers)
        if (auto* object = dynamic_cast<CAxObject*>(receiver)) QueueUpdate(*object, quote, item);
}

void CAxQuoteEvents::QueueGreeks(CAxObject& object, const CQuoteInfo& record)
{
    if (!Allowed()) return;
    CAxRecord r(AxRecordKind::GreeksUpdate);
    r.SetText("bstrSymbol", record.m_Symbol);
    r.SetDouble("fDelta", record.m_delta);
    r.SetDouble("fGamma", record.m_gamma);
    r.SetDouble("fTheta", record.m_theta);
    r.SetDouble("fVega", record.m_vega);
    r.SetDouble("fRho", record.m_rho);
    r.SetDouble("fTheoPrice", record.m_theoPrice);
    r.SetDouble("fImpVol", record.m_impliedVol);
    // A symbol's greeks are one set of values: the newest is what counts.
    QueueOrMerge(object, RecordEvent(m_xml ? AxEventKinds::GreeksUpdateXml : AxEventKinds::GreeksUpdate, std::move(r)),
                 QStringLiteral("G|") + record.m_Symbol, QString());
}

void CAxQuoteEvents::DeliverGreeks(const QString& key, const CQuoteInfo& record)
{
    for (CRegBase* receiver : m_server.RegTable().Receivers(key, QuoteMsgType))
        if (auto* object = dynamic_cast<CAxObject*>(receiver)) QueueGreeks(*object, record);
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
        if (!reply.m_SnapQuote && !registering) continue;
        QueueSnap(object, *item);
        // An option whose model values the cache holds: its greeks follow the snapshot.
        if (item->m_Instrument != 'O') continue;
        const CQuoteInfo* record = Global().GetCache().FindQuoteInfo(item->m_Symbol, char16_t(quint8(item->m_Exch)));
        if (record && record->HasModelValues()) QueueGreeks(object, *record);
    }
    return target != nullptr;
}

namespace {
bool axQuoteWaitShown = false; // the status bar says that registrations wait
} // namespace

void AxQuoteRequestsSettled(CAxServer& server)
{
    if (server.QuoteRequests().Pending() == 0 && axQuoteWaitShown) {
        axQuoteWaitShown = false;
        Global().SetStatusText(0, QString());
    }
}

void AxPaceQuoteRequest(CAxServer& server, const CAxObject& object, const QDBusMessage& call,
                        const QDBusConnection& bus, std::function<void(CAxObject&)> work)
{
    CAxPacedReplies& paced = server.QuoteRequests();
    // A station flag lifts the limit.
    paced.SetUnlimited((StationRights().m_stationCfg.m_features[0] & (1u << 29)) != 0);
    paced.Submit(call, bus, [&server, path = object.Path(), work = std::move(work)](const QDBusMessage& c) {
        CAxObject* self = server.FindObject(path);
        if (self) work(*self);
        AxQuoteRequestsSettled(server);
        if (!self)
            return c.createErrorReply(AxBus::ErrorName("UnknownObject"), QStringLiteral("no object at %1").arg(path));
        return c.createReply();
    });
    if (paced.Pending() > 0 && !axQuoteWaitShown) {
        axQuoteWaitShown = true;
        Global().SetStatusText(0, LoadResString(IDS_AX_QUOTE_REQUESTS_QUEUED));
    }
}

// ---------------------------------------------------------------- level 2, news, scanner, alerts

namespace {
// The maker codes of two books that clients know by other names.
QString AxQuoteBookMaker(const QString& maker)
{
    if (maker == QLatin1String("ATB")) return QStringLiteral("EAB");
    if (maker == QLatin1String("NOB")) return QStringLiteral("EXB");
    return maker;
}

// A book entry's identifier: the order number for a Brazilian symbol, else maker and the
// price as an integer of the book's decimals.
QString AxQuoteBookEntryId(bool brazil, qint32 orderId, const QString& maker, double price, int priceDisplay)
{
    if (brazil) return QString::number(orderId);
    return maker + QLatin1Char('-') +
           QString::number(BookPrices::ScalePrice(price, BookPrices::DecimalsFromPriceDisplay(priceDisplay)));
}

bool AxQuoteBrazil(const QString& symbol)
{
    return Global().IsBrazilSymbol(symbol, true);
}

// Quote conditions 13 and 53 take the side out of the book.
bool AxQuoteSideGone(qint32 condition)
{
    return condition == 13 || condition == 53;
}

QString AxQuoteAlertSymbol(const QString& symbol)
{
    const qsizetype at = symbol.indexOf(QLatin1Char('@'));
    return at < 0 ? symbol : symbol.left(at);
}

// The quote update record of an alert and of an alert list item begins alike: the symbol, the
// exchange or list the alert came from, the time and the imbalance's prices and quantity.
CAxRecord AxQuoteAlertHead(const Mdx2Fields& a, const Mdx2ImbalanceFields& imbalance, const QString& exch)
{
    CAxRecord r(AxRecordKind::QuoteUpdate);
    r.SetText("bstrSymbol", a.m_Symbol);
    r.SetText("bstrExch", exch);
    r.SetText("bstrUpdateTime", a.m_AlertTime);
    r.SetDouble("fClearingPrice", imbalance.m_ClearingPrice);
    r.SetDouble("fReferencePrice", imbalance.m_ReferencePrice);
    r.SetLong("nPairedQty", imbalance.m_PairedQty);
    return r;
}

// The fields an alert and an alert list item share, by their indication and imbalance bytes.
void AxQuoteAlertFields(CAxRecord& r, const Mdx2Fields& a, quint8 indication, quint8 imbalance, quint32 restriction)
{
    const int type = indication & 0x03;
    // In this order: an indication or a short-sale restriction, a halt or resume, a market
    // imbalance, then an intraday imbalance.
    if (imbalance < 64 && type == 0 && !(indication & 0x1C)) {
        if (indication & 0x20) {
            if (a.m_IndicationLow > 0) r.SetDouble("fIndicatorLow", a.m_IndicationLow);
            if (a.m_IndicationHigh > 0) r.SetDouble("fIndicatorHigh", a.m_IndicationHigh);
            r.SetLong("nMdxMsgType", 4);
            r.SetFlag("bValidIndicators", 1);
        } else if (restriction & 0x07) {
            r.SetLong("nShortRestriction", qint32(restriction & 0x07));
            r.SetLong("nMdxMsgType", 5);
        }
    } else if (type == 0 && (indication & 0x1C)) {
        r.SetText("bstrHaltResumeStatus", QString::number(a.m_StatusCode));
        r.SetText("bstrHaltResumeReason", AxQuoteChar(a.m_HaltReason));
        r.SetLong("nMdxMsgType", 3);
    } else if (type != 0) {
        const qint32 n = type == 1 ? a.m_BuyVolume : type == 2 ? -a.m_SellVolume : 0;
        r.SetLong("nMktImbalance", n);
        r.SetLong("nImbalance", n);
        r.SetLong("nMdxMsgType", 1);
        r.SetFlag("bValidMktImb", 1);
    } else if (imbalance >= 64) {
        const int side = imbalance / 64;
        const qint32 n = side == 1 ? a.m_BuyVolume : side == 2 ? -a.m_SellVolume : 0;
        r.SetLong("nImbalance", n);
        r.SetLong("nIntradayMktImbalance", n);
        r.SetLong("nMdxMsgType", 2);
        r.SetFlag("bValidIntradayMktImb", 1);
    }
}
} // namespace

QList<CAxObject*> CAxQuoteEvents::QuoteReceivers(const QString& key, int msgType) const
{
    QList<CAxObject*> objects;
    for (CRegBase* receiver : m_server.RegTable().Receivers(key, msgType))
        if (auto* quote = dynamic_cast<CAxQuote*>(receiver); quote && !quote->Detached()) objects.append(quote);
    return objects;
}

QList<CAxObject*> CAxQuoteEvents::LiveQuoteObjects() const
{
    QList<CAxObject*> objects;
    for (CAxObject* object : m_server.Objects())
        if (auto* quote = dynamic_cast<CAxQuote*>(object); quote && !quote->Detached()) objects.append(quote);
    return objects;
}

void CAxQuoteEvents::QueueList(CAxObject& object, std::vector<CAxRecord> records)
{
    CGenericEvent event;
    event.kind = m_xml ? AxEventKinds::L2ReplyXml : AxEventKinds::L2Reply;
    const QString scope = records.empty() ? QString() : LevelTwoScope(records.front().Text("bstrSymbol"));
    event.records = std::move(records);
    QueueOrHold(object, std::move(event), scope);
}

CAxRecord CAxQuoteEvents::LevelTwoRecord(const CQuoteMsg& q, bool bid)
{
    CAxRecord r(AxRecordKind::L2Update);
    QString maker = q.m_MarketMakerId;
    if (maker.isEmpty() && q.m_Exch) maker = CDisplayNames::ExchangeName(q.m_Exch, 'E');
    r.SetText("bstrMaker", maker);
    r.SetText("bstrID", q.m_AltMarketMakerId.isEmpty() ? maker : q.m_AltMarketMakerId);
    const bool gone = AxQuoteSideGone(q.m_QuoteCondition);
    const qint32 qty = gone ? 0 : qMax(0, bid ? q.m_BidSize : q.m_AskSize);
    r.SetLong("nQty", qty);
    r.SetDouble("fPrice", gone ? 0.0 : qMax(0.0, bid ? q.m_BidPrice : q.m_AskPrice));
    r.SetText("bstrAction", qty != 0 ? QStringLiteral("C") : QStringLiteral("D"));
    r.SetText("bstrSide", bid ? QStringLiteral("B") : QStringLiteral("S"));
    r.SetText("bstrSymbol", q.m_Symbol);
    r.SetText("bstrTime", q.m_UpdateTime);
    return r;
}

void CAxQuoteEvents::DeliverLevelTwo(const CQuoteMsg& quote)
{
    if (quote.m_Object.isEmpty() || !Allowed()) return;
    for (CAxObject* object : QuoteReceivers(quote.m_Symbol + QStringLiteral("@2"), QuoteMsgType))
        for (bool bid : {true, false}) {
            CAxRecord record = LevelTwoRecord(quote, bid);
            const QString key = LevelTwoKey(record);
            QueueOrMerge(*object,
                         RecordEvent(m_xml ? AxEventKinds::L2UpdateXml : AxEventKinds::L2Update, std::move(record)),
                         LevelTwoScope(quote.m_Symbol), key);
        }
}

CAxRecord CAxQuoteEvents::BookEntryRecord(const CBookUpdateMsg& u)
{
    CAxRecord r(AxRecordKind::L2Update);
    const bool brazil = AxQuoteBrazil(u.m_Sym);
    r.SetText("bstrID", AxQuoteBookEntryId(brazil, u.m_OrderId, u.m_Origin, u.m_Price, u.m_PriceDisplay));
    r.SetText("bstrMaker", AxQuoteBookMaker(u.m_Origin));
    r.SetText("bstrSymbol", u.m_Sym);
    r.SetText("bstrSide", AxQuoteChar(u.m_Side));
    r.SetText("bstrTime", u.m_Time);
    r.SetLong("nQty", u.m_Qty);
    r.SetDouble("fPrice", u.m_Price);
    QString action = QStringLiteral("D");
    if (u.m_Qty != 0 || brazil)
        action = (u.m_Action == 0 || u.m_Action == 'U') ? QStringLiteral("C") : AxQuoteChar(u.m_Action);
    r.SetText("bstrAction", action);
    return r;
}

void CAxQuoteEvents::DeliverBook(const CBookUpdateMsg& update)
{
    if (update.m_Object.isEmpty()) return;
    const QList<CAxObject*> objects = QuoteReceivers(update.m_Object, BookMsgType);
    if (objects.isEmpty() || !Allowed()) return;
    const CAxRecord record = BookEntryRecord(update);
    const QString key = LevelTwoKey(record);
    for (CAxObject* object : objects)
        QueueOrMerge(*object, RecordEvent(m_xml ? AxEventKinds::L2UpdateXml : AxEventKinds::L2Update, record),
                     LevelTwoScope(update.m_Sym), key);
}

std::vector<CAxRecord> CAxQuoteEvents::BookReplyRecords(CBookRplyMsg& reply)
{
    std::vector<CAxRecord> records;
    const bool brazil = AxQuoteBrazil(reply.m_Sym);
    for (CBookItem* item = reply.GetFirstItem(); item; item = reply.GetNextItem()) {
        CAxRecord r(AxRecordKind::L2Update);
        const QString maker = item->m_MarketMakerId.isEmpty() ? reply.m_Origin : item->m_MarketMakerId;
        r.SetText("bstrID", AxQuoteBookEntryId(brazil, item->m_OrderId, maker, item->m_Price, reply.m_PriceDisplay));
        r.SetText("bstrMaker", AxQuoteBookMaker(maker));
        r.SetText("bstrAction", item->m_Qty > 0 || brazil ? QStringLiteral("C") : QStringLiteral("D"));
        r.SetText("bstrSymbol", reply.m_Sym);
        r.SetText("bstrSide", AxQuoteChar(item->m_Side));
        r.SetText("bstrTime", item->m_Time);
        r.SetLong("nQty", item->m_Qty);
        r.SetDouble("fPrice", item->m_Price);
        records.push_back(std::move(r));
    }
    return records;
}

void CAxQuoteEvents::TakeBookReply(CAxObject& object, CBookRplyMsg& reply)
{
    if (!Allowed()) return;
    if (reply.m_QuoteEntitlement0 != 127 && !Global().IsMarketEnabled(reply.m_QuoteEntitlement0)) return;
    QueueList(object, BookReplyRecords(reply));
}

std::vector<CAxRecord> CAxQuoteEvents::LevelTwoReplyRecords(CQuoteRplyMsg& reply)
{
    std::vector<CAxRecord> records;
    for (CQuoteItem* item = reply.GetFirstItem(); item; item = reply.GetNextItem()) {
        // Items the station is not entitled to are left out: the list holds what it sends.
        if (item->m_QuoteService != 127 && !Global().IsMarketEnabled(item->m_QuoteService)) continue;
        const bool gone = AxQuoteSideGone(item->m_QuoteCondition);
        for (bool bid : {true, false}) {
            CAxRecord r(AxRecordKind::L2Update);
            const qint32 size = gone ? 0 : qMax(0, bid ? item->m_BidSize : item->m_AskSize);
            r.SetText("bstrSide", bid ? QStringLiteral("B") : QStringLiteral("S"));
            r.SetLong("nQty", size);
            r.SetDouble("fPrice", gone ? 0.0 : qMax(0.0, bid ? item->m_BidPrice : item->m_AskPrice));
            r.SetText("bstrTime", bid ? item->m_BidTime : item->m_AskTime);
            r.SetText("bstrMaker", item->m_MarketMakerId);
            r.SetText("bstrID", item->m_AltMarketMakerId);
            r.SetText("bstrSymbol", item->m_Symbol);
            r.SetText("bstrAction", size < 1 ? QStringLiteral("D") : QStringLiteral("C"));
            records.push_back(std::move(r));
        }
    }
    return records;
}

void CAxQuoteEvents::TakeLevelTwoReply(CAxObject& object, CAxObject* target, CQuoteRplyMsg& reply)
{
    if (reply.m_Level != 2) return;
    const bool registering = reply.m_Registering || reply.m_Registration == 1;
    if (registering && target)
        if (CQuoteItem* first = reply.GetFirstItem())
            m_server.RegTable().AddRegistration(first->m_Symbol + QStringLiteral("@2"), QuoteMsgType, target);
    if (!Allowed()) return;
    QueueList(object, LevelTwoReplyRecords(reply));
}

CAxRecord CAxQuoteEvents::NewsRecord(const CNewsHeadlineMsg& n)
{
    CAxRecord r(AxRecordKind::NewsUpdate);
    r.SetText("bstrService", n.m_Service);
    r.SetText("bstrArticleDate", n.m_Date);
    r.SetText("bstrSeq", n.m_SeqNo);
    r.SetText("bstrDisplayTime", n.m_Time);
    r.SetText("bstrHeadline", n.m_Text);
    r.SetFlag("bHot", n.m_Hot ? 1 : 0);
    r.SetText("bstrKeys", n.m_Key.join(QLatin1Char(',')));
    return r;
}

void CAxQuoteEvents::DeliverNews(const CNewsHeadlineMsg& headline)
{
    const QList<CAxObject*> objects = QuoteReceivers(ServerObjects::News(), NewsMsgType);
    if (objects.isEmpty() || !Allowed()) return;
    const CAxRecord record = NewsRecord(headline);
    for (CAxObject* object : objects) // every headline goes: none merges
        QueueOrHold(*object, RecordEvent(m_xml ? AxEventKinds::NewsUpdateXml : AxEventKinds::NewsUpdate, record));
}

CAxRecord CAxQuoteEvents::ScannerRecord(const CScannerMsg& s)
{
    CAxRecord r(AxRecordKind::ScannerUpdate);
    r.SetText("bstrTime", s.m_Time);
    r.SetText("bstrSymbol", s.m_Symbol);
    const quint8 f = s.m_HitFlags;
    r.SetFlag("bHigh", (f & ScannerHit::NewHigh) ? 1 : 0);
    r.SetFlag("bLow", (f & ScannerHit::NewLow) ? 1 : 0);
    r.SetFlag("b52High", (f & ScannerHit::New52WeekHigh) ? 1 : 0);
    r.SetFlag("b52Low", (f & ScannerHit::New52WeekLow) ? 1 : 0);
    double price = 0;
    if (f & ScannerHit::New52WeekHigh)
        price = s.m_52WeekHigh;
    else if (f & ScannerHit::New52WeekLow)
        price = s.m_52WeekLow;
    else if (f & ScannerHit::NewHigh)
        price = s.m_HighPrice;
    else if (f & ScannerHit::NewLow)
        price = s.m_LowPrice;
    r.SetDouble("fPrice", price);
    r.SetLong("nLastSize", s.m_LastSize);
    return r;
}

void CAxQuoteEvents::DeliverScanner(const CScannerMsg& hit)
{
    const QList<CAxObject*> objects = QuoteReceivers(ServerObjects::Scanner(), ScannerMsgType);
    if (objects.isEmpty() || !Allowed()) return;
    const CAxRecord record = ScannerRecord(hit);
    for (CAxObject* object : objects) // each hit is news of its own: none merges
        QueueOrHold(*object,
                    RecordEvent(m_xml ? AxEventKinds::ScannerUpdateXml : AxEventKinds::ScannerUpdate, record));
}

void CAxQuoteEvents::SetAlertSwitches(bool on, bool allSymbols, bool noSnapshot)
{
    m_alertsOn = on;
    m_alertsAll = allSymbols;
    m_alertsNoSnapshot = noSnapshot;
}

bool CAxQuoteEvents::AlertSymbolWanted(const QString& symbol) const
{
    return m_alertsOn && (m_alertsAll || m_server.RegTable().QuoteSymbols().contains(AxQuoteAlertSymbol(symbol)));
}

CAxRecord CAxQuoteEvents::AlertRecord(const CAlert2Msg& a)
{
    CAxRecord r = AxQuoteAlertHead(a, a, a.m_Exch);
    AxQuoteAlertFields(r, a, quint8(a.m_StatusBits), quint8(a.m_StatusBits >> 8), a.m_ShortSaleBits);
    return r;
}

CAxRecord CAxQuoteEvents::AlertItemRecord(const CMdx2Item& item, const QString& object)
{
    CAxRecord r = AxQuoteAlertHead(item, item, object);
    r.SetFlag("bMdxSnapShot", 1);
    AxQuoteAlertFields(r, item, quint8(item.m_StatusBits), quint8(item.m_StatusBits >> 8), 0);
    return r;
}

void CAxQuoteEvents::DeliverAlert(const CAlert2Msg& alert)
{
    if (!AlertSymbolWanted(alert.m_Symbol) || !Global().GetCache().PassesAlertFilter(alert) || !Allowed()) return;
    const CAxRecord record = AlertRecord(alert);
    for (CAxObject* object : LiveQuoteObjects())
        Queue(*object, AxEventKinds::QuoteUpdate, record);
}

void CAxQuoteEvents::DeliverAlertList(const CMdxListRply2Msg& reply)
{
    if (!m_alertsOn || m_alertsNoSnapshot || !Allowed()) return;
    if (reply.m_QuoteService != 127 && !Global().IsMarketEnabled(reply.m_QuoteService)) return;
    const QList<CAxObject*> objects = LiveQuoteObjects();
    for (const auto& item : reply.m_Entries) {
        if (!AlertSymbolWanted(item->m_Symbol) || !Global().GetCache().PassesMdxListFilter(*item, reply.m_Exch))
            continue;
        const CAxRecord record = AlertItemRecord(*item, reply.m_Object);
        for (CAxObject* object : objects)
            Queue(*object, AxEventKinds::QuoteUpdate, record);
    }
}
