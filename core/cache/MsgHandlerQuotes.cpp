// CMsgHandler: level 1 quotes, quote replies and depth-book messages (queued path), and
// the quote, chart and market alert list requests of local client programs.
#include <QMap>

#include "core/cache/BaseCache.h"
#include "core/cache/MsgHandler.h"
#include "core/cache/OldRegistration.h"
#include "core/cache/RegTable.h"
#include "core/cache/WindowHost.h"
#include "core/global/Global.h"
#include "protocol/framework/ServerObjects.h"
#include "protocol/marketdata/BookMsgs.h"
#include "protocol/marketdata/QuoteMsgs.h"
#include "protocol/marketinfo/AlertMsgs.h"
#include "protocol/marketinfo/ChartMsgs.h"
#include "protocol/transport/DataSocket.h"

namespace {
char FirstChar(const QString& text)
{
    // Only the low byte of the first character is kept. An empty text gives 0, which stands for no
    // exchange in ReplyItemKey too.
    return text.isEmpty() ? 0 : char(text.at(0).unicode());
}

// The level 1 quote that a Quote2 stands for; its flags, market character, level and
// volume stay those of a new quote until the branch sets them.
void FromQuote2(const CQuote2Msg& q2, CQuoteMsg& q)
{
    q.m_QuoteService = q2.m_QuoteService;
    q.m_PriceScale = q2.m_PriceScale;
    q.m_Symbol = q2.m_Symbol;
    q.m_LastPrice = q2.m_LastPrice;
    q.m_LastSize = q2.m_LastSize;
    q.m_Bbo = q2.m_Bbo;
    q.m_BidPrice = q2.m_BidPrice;
    q.m_BidSize = q2.m_BidSize;
    q.m_AskPrice = q2.m_AskPrice;
    q.m_AskSize = q2.m_AskSize;
    q.m_TradedValue = q2.m_TradedValue;
    q.m_AuctionPrice = q2.m_AuctionPrice;
    q.m_UpdateTime = q2.m_UpdateTime;
    q.m_MarketMakerId = q2.m_MarketMakerId;
    q.m_AltMarketMakerId = q2.m_AltMarketMakerId;
    q.m_BidBrokerCode = q2.m_BidBrokerCode;
    q.m_AskBrokerCode = q2.m_AskBrokerCode;
    q.m_AuxText1 = q2.m_AuxText1;
    q.m_OpenInterest = q2.m_OpenInterest;
    q.m_ShortRestriction = q2.m_ShortRestriction;
    q.m_TradeCondition = q2.m_TradeCondition;
    q.m_Aux1 = q2.m_Aux1;
    q.m_Instrument = q2.m_Instrument;
    q.m_LastExch = FirstChar(q2.m_LastExch);
    q.m_BidExch = FirstChar(q2.m_BidExch);
    q.m_AskExch = FirstChar(q2.m_AskExch);
}

// Rebuilds the key from m_Symbol each time, so OnQuote2 can send one quote under several keys in
// turn: symbol ABC gives "ABC@*", then "ABC@&".
void SetKey(CQuoteMsg& q, char c)
{
    q.m_Object = q.m_Symbol;
    q.m_Object += QLatin1Char('@');
    // The step through quint8 keeps a character above 0x7F at its own code. A signed char would be
    // widened as a negative number and give another key.
    q.m_Object += QChar(char16_t(quint8(c)));
}
} // namespace

// The result is the count that the registration table's Deliver returns. Local client programs,
// served through the old registration, are not in it.
int CMsgHandler::OnQuote(CQuoteMsg* quote)
{
    return ProcessQuote(quote);
}

namespace {
// Whether the quote's symbol and exchange are its key's (Symbol@Exch...): its record is then the key's.
bool RecordFollowsKey(const CQuoteMsg& q)
{
    // With symbol ABC and m_Exch 'N', the key "ABC@N" passes and "ABC@&" does not. The size test
    // comes first because it keeps the two at() calls inside the key.
    const qsizetype n = q.m_Symbol.size();
    const QString& key = q.m_Object;
    return n > 0 && n + 1 < key.size() && key.at(n) == QLatin1Char('@') && key.at(n + 1).unicode() == quint8(q.m_Exch) &&
           QStringView(key).left(n) == q.m_Symbol;
}
} // namespace

// Finds the record by symbol and exchange, through the key's slot where it can. A slot belongs to
// a key, so it may hold the record only if the key alone determines symbol and exchange; otherwise
// two quotes with one key could get each other's record.
CQuoteInfo* CMsgHandler::QuoteRecordOf(const CQuoteMsg& quote, CQuoteRoutes::Slot* route)
{
    CBaseCache& cache = m_global.GetCache();
    if (!route || !RecordFollowsKey(quote)) return cache.FindQuoteInfo(quote.m_Symbol, char16_t(quint8(quote.m_Exch)));
    const quint32 epoch = m_routes.RecordEpoch(cache.m_quotes.Generation());
    // A different epoch means that the pointer was stored under another state of the quote map and
    // must not be followed. A null result is stored as well, so a symbol without a record is not
    // searched for again until the epoch changes.
    if (route->recordEpoch != epoch) {
        route->record = cache.FindQuoteInfo(quote.m_Symbol, char16_t(quint8(quote.m_Exch)));
        route->recordEpoch = epoch;
    }
    return route->record;
}

// The subscribers' entry for the quote's key, kept in the slot in the same way as the record but
// with an epoch of its own, since the table and the quote map change independently.
const CRegEntry* CMsgHandler::QuoteEntryOf(const CQuoteMsg& quote, CQuoteRoutes::Slot* route)
{
    CRegTable& table = m_global.GetRegTable();
    // The slot has room for one entry, that of QuoteMsg. Another message type asks the table
    // directly, or it would be given the wrong subscribers.
    if (!route || quote.GetType() != MsgTypes::QuoteMsg) return table.Entry(quote.m_Object, quote.GetType());
    const quint32 epoch = m_routes.EntryEpoch(table.EntryGeneration());
    if (route->entryEpoch != epoch) {
        route->entry = table.Entry(quote.m_Object, MsgTypes::QuoteMsg);
        route->entryEpoch = epoch;
    }
    return route->entry;
}

// Takes one quote through the cache, the automation receivers and the subscribers of its key, in
// that order, so that receivers find the record already updated. Entitlement limits the level 2
// book, spreads, alerts and automation; the record update and the delivery by key happen without
// it.
int CMsgHandler::ProcessQuote(CQuoteMsg* quote)
{
    const bool entitled = m_global.IsMarketEnabled(quote->m_QuoteService);
    CQuoteInfo* record = nullptr;
    if (quote->m_Level == 2 && entitled) m_global.GetCache().ApplyLevelTwoQuote(*quote);
    // The key is looked up once: its record and its subscribers.
    CQuoteRoutes::Slot* route = m_routes.Of(quote->m_Object);
    if (quote->m_Level != 2) {
        const QString& key = quote->m_Object;
        const char16_t feed = key.isEmpty() ? 0 : key.back().unicode();
        // Quotes under 't' and '&' keys only pass through to their subscribers. OnQuote2 sends the
        // same trade or bid and ask under the market's own key, and that one updates the record.
        // An empty key gives feed 0, so its quote still reaches a record.
        if (feed != u't' && feed != u'&') {
            record = QuoteRecordOf(*quote, route);
            if (record) {
                // Must stay ahead of ApplyQuoteMsg, which overwrites the values that the cache is
                // to see here.
                m_global.GetCache().NoteQuoteBeforeUpdate(*record);
                record->ApplyQuoteMsg(*quote, false);
                if (entitled) {
                    // The spreads are worked out from the prices just applied, and the alerts are
                    // evaluated after both.
                    record->UpdateSpreads(false);
                    // the price alerts see only the markets the station may show
                    CBaseCache& cache = m_global.GetCache();
                    cache.EvaluatePriceAlerts(*quote, *record, quote->m_Symbol, cache.QuoteSettings().m_prePostTrades);
                }
            }
        }
    }
    // The automation receivers first, then the windows and clients of the key. Level II books,
    // spreads and price alerts take their part here as they come. The subscribers as
    // CGlobal::DistributeQuoteToSubscribers finds them: the local client programs, then the table's
    // (its entry asked after the record's updates, which may have changed the table).
    if (quote->m_Level != 2 && entitled) m_global.GetAutomationHost().DeliverQuote(*quote, record);
    if (quote->m_Level == 2 && entitled) m_global.GetAutomationHost().DeliverLevelTwoQuote(*quote);
    int delivered = 0;
    // A quote without a key has no subscribers to look up. It has still updated its record and
    // reached the automation receivers above.
    if (!quote->m_Object.isEmpty()) {
        m_global.GetOldRegistration().SendToSubscribers(*quote, quote->m_Object);
        route = m_routes.Of(quote->m_Object); // the record's updates may have led another quote through it
        delivered = m_global.GetRegTable().Deliver(QuoteEntryOf(*quote, route), *quote, record);
    }
    return delivered;
}

// Splits one compact message into the level 1 and level 2 quotes that subscribers know by key. The
// last character of the key chooses the branch: '2' is a level 2 quote, 'b' and 'e' are a bid and
// ask, 'x' is a trade; other kinds are dropped. One quote object is reused for all the sends, so
// what one step sets is still there in the next.
void CMsgHandler::OnQuote2(CQuote2Msg* msg)
{
    if (msg->m_Object.isEmpty()) return;
    const char16_t kind = msg->m_Object.back().unicode();
    if (kind != u'2' && kind != u'b' && kind != u'e' && kind != u'x') return;
    CQuoteMsg q;
    FromQuote2(*msg, q);
    const bool option = msg->m_Instrument == 'O';
    // The first byte holds the flags of the composite market, the second those of the single
    // exchange, and the third holds conditions of the whole message.
    const quint8 f0 = msg->m_ValidFlags[0], f1 = msg->m_ValidFlags[1], f2 = msg->m_ValidFlags[2];
    // Joins the two markets' flags into the quote's own: 0x02 for the bid, 0x04 for the ask. With
    // f0 = 0x20 (composite bid) and f1 = 0x80 (exchange ask) the quote gets 0x06, both sides.
    const auto bidAsk = [&] {
        if ((f0 & 0x20) || (f1 & 0x40)) q.m_ValidFlags[0] |= 0x02;
        if ((f0 & 0x40) || (f1 & 0x80)) q.m_ValidFlags[0] |= 0x04;
    };

    if (kind == u'2') {
        bidAsk();
        SetKey(q, option ? '^' : '2');
        q.m_Level = 2;
        // This branch goes straight to the subscribers, not through ProcessQuote, so the
        // automation receivers need their own call with its own entitlement check.
        m_global.DistributeQuoteToSubscribers(q, nullptr);
        if (m_global.IsMarketEnabled(q.m_QuoteService)) m_global.GetAutomationHost().DeliverLevelTwoQuote(q);
        return;
    }
    q.m_Level = 1;
    if (kind == u'b' || kind == u'e') {
        bidAsk();
        // 0x60 is the composite bid or ask. Key and m_Exch get the same character, so the quote
        // updates the composite record and can use the slot of its key.
        if (f0 & 0x60) {
            const char c = option ? 'O' : '*';
            SetKey(q, c);
            q.m_Exch = c;
            ProcessQuote(&q);
        }
        if (f1 & 0xC0) {
            SetKey(q, option ? 'O' : q.m_LastExch);
            q.m_Exch = FirstChar(msg->m_BidExch);
            ProcessQuote(&q);
        }
        SetKey(q, option ? 'O' : '&');
        // Tells which side of the composite quote changed: 0x60 gives 'X' for both, 0x20 'B', 0x40
        // 'A', and neither gives 0. It is set after the ProcessQuote calls, so those still carry
        // the m_Bbo of the message.
        q.m_Bbo = (f0 & 0x60) == 0x60 ? 'X' : (f0 & 0x20) ? 'B' : (f0 & 0x40) ? 'A' : 0;
        m_global.DistributeQuoteToSubscribers(q, nullptr);
        // Unless 0x10 is set, the same bid and ask also go out as a level 2 quote. This comes last
        // because it changes m_Level, which the sends above need at 1.
        if (!(f2 & 0x10)) {
            SetKey(q, option ? '^' : '2');
            q.m_Level = 2;
            m_global.DistributeQuoteToSubscribers(q, nullptr);
        }
        return;
    }

    // A trade.
    quint8 first = f0, second = f1;
    q.m_ValidFlags[0] |= 0x01;
    // The flag says that this trade made the day's high, so its price is copied there and marked
    // valid. The low and the open below work in the same way.
    if ((first & 0x04) || (second & 0x08)) {
        q.m_HighPrice = q.m_LastPrice;
        q.m_ValidFlags[0] |= 0x10;
    }
    if ((first & 0x08) || (second & 0x10)) {
        q.m_LowPrice = q.m_LastPrice;
        q.m_ValidFlags[0] |= 0x20;
    }
    if ((first & 0x02) || (second & 0x04)) {
        q.m_OpenPrice = q.m_LastPrice;
        q.m_ValidFlags[0] |= 0x08;
    }
    if (f2 & 0x04) { // before or after the market
        // Both market flags are forced on, so the trade reaches the composite and the exchange
        // record even if the message marked neither.
        first |= 0x01;
        second |= 0x02;
        // Bit 0x01, a regular last trade, gives way to 0x40, an extended one: 0x11 becomes 0x50.
        // The size moves along, so a trade of 300 has m_ExtLastSize 300 and m_LastSize -1.
        q.m_ValidFlags[0] = quint8((q.m_ValidFlags[0] & ~0x01) | 0x40);
        q.m_ExtLastSize = q.m_LastSize;
        q.m_LastSize = -1;
    }
    if (f2 & 0x08) { // an auction
        first |= 0x01;
        second |= 0x02;
        // An auction is no regular last trade either: its own bit in the second flag byte replaces
        // 0x01.
        q.m_ValidFlags[0] &= quint8(~0x01);
        q.m_ValidFlags[1] |= 0x08;
        q.m_AuctionState = 1;
    }
    if (first & 0x01) {
        const char c = option ? 'O' : '*';
        SetKey(q, c);
        q.m_Exch = c;
        // The volume belongs to the market that the quote is sent for. It is set anew before each
        // of the two calls, composite here and exchange below.
        q.m_CumVolume = msg->m_CompositeVolume;
        ProcessQuote(&q);
    }
    if (second & 0x02) {
        SetKey(q, option ? 'O' : q.m_LastExch);
        q.m_Exch = FirstChar(msg->m_LastExch);
        q.m_CumVolume = msg->m_ExchVolume;
        ProcessQuote(&q);
    }
    // The '&' and 't' subscribers get an extended trade in the form of an ordinary one: 0x40 turns
    // back into 0x01 and the 300 returns to m_LastSize. This has to wait until both ProcessQuote
    // calls are done, since the records need the extended form.
    if (q.m_ValidFlags[0] & 0x40) {
        q.m_LastSize = q.m_ExtLastSize;
        q.m_ExtLastSize = -1;
        q.m_ValidFlags[0] = quint8((q.m_ValidFlags[0] & ~0x40) | 0x01);
    }
    SetKey(q, option ? 'O' : '&');
    m_global.DistributeQuoteToSubscribers(q, nullptr);
    SetKey(q, option ? 'O' : 't');
    m_global.DistributeQuoteToSubscribers(q, nullptr);
}

// Builds the key under which later quotes for this item arrive, so it must agree with the keys
// that OnQuote2 sets. At level 1, ABC with exchange 'N' gives "ABC@N", without an exchange
// "ABC@*", and as time and sales type 'T' "ABC@t". The instrument argument counts for level 2
// only; level 1 looks at the item's own.
QString CMsgHandler::ReplyItemKey(int level, char instrument, char timeSalesType, const CQuoteItem& item)
{
    char c;
    if (level == 2)
        c = instrument == 'O' ? '^' : '2';
    else if (timeSalesType == 'Q')
        c = '&';
    else if (timeSalesType == 'T')
        c = 't';
    else
        c = item.m_Instrument == 'O' ? 'O' : item.m_Exch ? item.m_Exch : '*'; // none: the composite quote
    return item.m_Symbol + QLatin1Char('@') + QChar(char16_t(quint8(c)));
}

// Updates the records first, then routes the reply to its requester, and then subscribes that
// requester to the keys of the items if the request was a registering one.
void CMsgHandler::OnQuoteReply(CQuoteRplyMsg* reply, CSocketThread* link)
{
    CBaseCache& cache = m_global.GetCache();
    if (reply->m_Level == 1 && reply->m_TimeSalesType != 'T' && reply->m_TimeSalesType != 'Q') {
        cache.ApplyQuoteReply(*reply, link);
        cache.FileWaitingPositions(); // the positions that waited for these records
    }
    // No requester is named, so there is nobody to route to or subscribe. The records above have
    // been updated all the same.
    if (reply->m_DestThreadId == 0) return;
    if (reply->m_SpecialInst & 0x02) cache.KeepQuoteReplyItems(*reply);
    const CGlobal::CRequester requester = m_global.RouteReplyToRequester(*reply);
    // A snapshot reply ends here, as does one with 0x08 set or one whose requester is not found:
    // it has been routed but makes no subscription.
    if (!(reply->m_Registering || reply->m_Registration == 1) || (reply->m_SpecialInst & 0x08) || !requester) return;

    for (CQuoteItem* item = reply->GetFirstItem(); item; item = reply->GetNextItem()) {
        const QString key = ReplyItemKey(reply->m_Level, reply->m_Instrument, reply->m_TimeSalesType, *item);
        // Local client programs are kept in the old registration and windows in the table, the two
        // places that ProcessQuote delivers to.
        if (requester.client && m_global.IsClientSocket(requester.client)) {
            m_global.GetOldRegistration().AddSubscription(key, MsgTypes::QuoteMsg, requester.client);
        } else if (requester.window) {
            m_global.GetRegTable().Register(key, MsgTypes::QuoteMsg, requester.window);
            if (reply->m_Level == 2 && reply->m_Instrument == 'F')
                m_global.GetRegTable().Register(key, MsgTypes::L2QuoteSnapUpdateMsg, requester.window);
        }
        // A level 2 reply is registered under the symbol of its first item only.
        if (reply->m_Level == 2) break;
    }
    // The main window's own requests: the smart swipe orders' books.
    if (requester.window && requester.window == m_global.GetWindowHost().MainWindow()) {
        if (reply->m_Level == 2) cache.ApplyQuoteReplyToBook(*reply);
        // GetFirstItem starts the walk again, as the loop above has moved the reply's position.
        // The symbol of the last item names the book for which the waiting orders are tried again,
        // after the book has been filled.
        if (const int n = reply->ItemCount()) {
            CQuoteItem* last = reply->GetFirstItem();
            for (int i = 1; i < n; ++i)
                last = reply->GetNextItem();
            cache.RetrySwipeOrders(CBaseCache::LevelTwoKey(last->m_Symbol, reply->m_Instrument));
        }
    }
    // Comes after the registration, so the window is already subscribed when it handles the reply.
    if (requester.window) requester.window->RequestQuoteData(*reply);
}

void CMsgHandler::OnQuoteStatus(CQuoteStatusMsg* msg, CSocketThread* link)
{
    // A bridge whose outside service stopped or came back: the trader reads it in the log, the
    // quote lamp follows it, and the windows mark the bridge's quotes as stale meanwhile.
    if (link && m_global.IsBridgeConnection(link)) m_global.SetBridgeFeedUp(link, msg->m_IsQuoteUp, msg->m_QuoteId);
    // Each status goes on to everyone, including one whose link is null or is not a bridge.
    m_global.BroadcastMessage(*msg);
}

void CMsgHandler::OnBookUpdate(CBookUpdateMsg* msg)
{
    // Unlike a quote, a book update without entitlement stops here and reaches no subscriber
    // either.
    if (!m_global.IsMarketEnabled(msg->m_QuoteEntitlement0)) return;
    // Only display type 1 changes the cached book. It is applied before the update is passed on,
    // so receivers that look at the cache find the new state.
    if (msg->m_DisplayType == 1) m_global.GetCache().ApplyBookUpdate(*msg);
    m_global.GetAutomationHost().DeliverBookUpdate(*msg);
    m_global.DistributeToSubscribers(*msg, nullptr);
}

void CMsgHandler::OnBookReply(CBookRplyMsg* reply)
{
    if (reply->m_DestThreadId == 0) return;
    // A window or a local client takes its reply as it is; an automation object only an entitled one.
    const bool entitled = m_global.IsMarketEnabled(reply->m_QuoteEntitlement0);
    const CGlobal::CRequester requester = m_global.RouteReplyToRequester(*reply, entitled);
    if (!entitled) return;
    // The cache's own book requests for its smart swipe orders.
    if (requester.window && requester.window == m_global.GetWindowHost().MainWindow()) {
        CBaseCache& cache = m_global.GetCache();
        // The book has to hold the reply before the waiting orders are tried again, because they
        // are tried against it.
        cache.ApplyBookReply(*reply, true);
        cache.RetrySwipeOrders(CBaseCache::LevelTwoKey(reply->m_Sym, reply->m_Instrument));
    }
}

void CMsgHandler::OnBookSnapUpdate(CBookRplyMsg* msg)
{
    if (!m_global.IsMarketEnabled(msg->m_QuoteEntitlement0)) return;
    CAutomationHost& automation = m_global.GetAutomationHost();
    // The two changes are built only if an automation object holds this book. The snapshot itself
    // goes to the subscribers either way.
    if (automation.HasBookHolder(msg->m_Sym, msg->m_Origin)) {
        // The book objects take the snapshot's top of each side as two changes.
        const CBookItem* bid = nullptr;
        const CBookItem* ask = nullptr;
        // Takes the first item of each side as its top, which relies on the items coming best
        // first. Any side other than 'B' counts as ask, and the walk ends once both are found.
        for (const CBookItem* item = msg->GetFirstItem(); item && (!bid || !ask); item = msg->GetNextItem()) {
            if (item->m_Side == 'B' && !bid) bid = item;
            if (item->m_Side != 'B' && !ask) ask = item;
        }
        for (const CBookItem* top : {bid, ask}) {
            // A side without items has no top and sends no change.
            if (!top) continue;
            CBookUpdateMsg update;
            update.m_Object = msg->m_Object;
            update.m_QuoteEntitlement0 = msg->m_QuoteEntitlement0;
            update.m_Sym = msg->m_Sym;
            update.m_Origin = msg->m_Origin;
            update.m_DisplayType = msg->m_DisplayType;
            update.m_Side = top == bid ? 'B' : top->m_Side;
            update.m_Qty = top->m_Qty;
            update.m_Price = top->m_Price;
            update.m_Time = top->m_Time;
            automation.DeliverBookUpdate(update);
        }
    }
    m_global.DistributeToSubscribers(*msg, nullptr);
}

// ---------------------------------------------------------------- requests of local clients

namespace {
// The most symbols one request gathers before it is sent: 250 symbols of one kind go out as 100,
// 100 and 50.
constexpr int kQuoteBatch = 100;

QString UpToAt(const QString& symbol)
{
    const qsizetype at = symbol.indexOf(u'@');
    return at < 0 ? symbol : symbol.left(at);
}

// The key with text inserted before its last character ("-QUOTES-" -> "-QUOTES.FUT-"),
// or the given key when it is empty.
QString InsertBeforeLast(const QString& key, const QString& text, const QString& whenEmpty)
{
    if (key.isEmpty()) return whenEmpty;
    QString s = key;
    // The closing character stays last, so insertions can follow one another: "-CHARTS-" becomes
    // "-CHARTS.OPT-" and then, with ".TO", "-CHARTS.OPT.TO-".
    s.insert(s.size() - 1, text);
    return s;
}

// A market suffix's text: the root's last three characters, or the whole of a short root.
QString SuffixOf(const QString& root)
{
    return root.size() <= 3 ? root : root.right(3);
}

// A record the cache holds in full: a company name, the fundamentals, no futures.
const CQuoteInfo* CompleteRecord(CBaseCache& cache, const QString& symbol)
{
    // "ABC@N" is looked up as ABC with exchange 'N'. Without an '@', or with nothing after it, the
    // exchange is 0.
    const qsizetype at = symbol.indexOf(u'@');
    const char16_t c = at >= 0 && at + 1 < symbol.size() ? symbol.at(at + 1).unicode() : 0;
    const CQuoteInfo* record = cache.FindQuoteInfo(QStringView(symbol).left(at < 0 ? symbol.size() : at), c);
    if (!record || record->m_CompanyName.isEmpty() || record->m_Instrument == 'F') return nullptr;
    // Bit 0x02 of the second flag byte marks the fundamentals as present.
    return (record->m_ValidFlags[1] & 0x02) ? record : nullptr;
}
} // namespace

// The thread id that replies are addressed to. For a connected local client it is the id known for
// its link, whatever the message says; otherwise the message's own source is used.
qint32 CMsgHandler::ClientRequester(const CBaseMsg& request, const CDataSocket* client) const
{
    if (client && m_global.IsClientSocket(client)) return qint32(client->m_peerThreadId);
    return request.m_SourceThreadId;
}

// Called after each added symbol. It does nothing until the request is full or the last symbol has
// been handled, and then sends it and empties it for further use.
void CMsgHandler::FlushQuoteRequest(CQuoteRqstMsg& request, bool last, qint32 requester)
{
    if (request.m_Sym.isEmpty() || (!last && request.m_Sym.size() < kQuoteBatch)) return;
    // The servers' keys have no "MD": "-MDQUOTES.FUT-" goes out as "-QUOTES.FUT-". The change
    // stays in the request, and a second flush finds nothing left to replace.
    request.m_Object.replace(QLatin1String("-MDQUOTES"), QLatin1String("-QUOTES"));
    request.m_Object.replace(QLatin1String("-MDCHARTS"), QLatin1String("-CHARTS"));
    m_global.SendToQuoteServers(request, request.m_Object, requester, false);
    request.m_Sym.clear();
}

// Handles both subscribing and unsubscribing. Either way m_Sym is cut down to the symbols that the
// servers still have to hear about, and those are then sent market by market.
void CMsgHandler::OnClientQuoteRequest(CQuoteRqstMsg* request, CDataSocket* client)
{
    CBaseCache& cache = m_global.GetCache();
    COldRegistration& registry = m_global.GetOldRegistration();
    const qint32 requester = ClientRequester(*request, client);

    if (request->m_Registering || request->m_SnapQuote) {
        m_global.EnforceSymbolLimit(*request);
        // With this id the client accepts an answer from the cache. The id is set to 0 so that the
        // servers do not receive it.
        if (request->m_RqstId == -999) {
            request->m_RqstId = 0;
            CQuoteRplyMsg reply;
            reply.m_Object = request->m_Object;
            reply.m_DestThreadId = requester;
            reply.m_Instrument = request->m_Instrument;
            reply.m_Market = request->m_Market;
            reply.m_Level = request->m_Level;
            reply.m_Registering = request->m_Registering;
            reply.m_SnapQuote = request->m_SnapQuote;
            reply.m_TimeSalesType = request->m_TimeSalesType;
            reply.m_Registration = request->m_Registration;
            QStringList left;
            for (const QString& symbol : request->m_Sym) {
                // A symbol with a complete record is answered here and subscribed locally. The
                // others, or all of them when there is no client, stay in the request.
                const CQuoteInfo* record = client ? CompleteRecord(cache, symbol) : nullptr;
                if (!record) {
                    left.append(symbol);
                    continue;
                }
                CQuoteItem& item = reply.AddItem(static_cast<const CQuoteItem&>(*record));
                item.m_ValidFlags[0] |= 0x0F;
                registry.AddSubscription(symbol, MsgTypes::QuoteMsg, client);
            }
            request->m_Sym = left;
            if (reply.ItemCount() > 0 && CDataSocket::IsLive(client)) client->SendMsg(reply);
        }
    } else {
        const bool level1 = request->m_Level == 1 && request->m_TimeSalesType != 'T' && request->m_TimeSalesType != 'Q';
        bool removed = false;
        QStringList left;
        for (const QString& symbol : request->m_Sym) {
            if (!symbol.contains(u'@')) continue;
            if (!registry.RemoveSubscription(symbol, MsgTypes::QuoteMsg, client)) continue;
            // A window or another holder still uses the key, so the servers must go on sending it
            // and its record has to stay.
            if (m_global.GetRegTable().HoldsKey(symbol) || m_global.AxRegTableHoldsKey(symbol)) continue;
            left.append(symbol);
            // The record goes only with a level 1 key. Time and sales and "@2" keys are
            // unsubscribed at the servers but leave it alone.
            if (!level1 || symbol.endsWith(QLatin1String("@2"))) continue;
            QString copy = symbol, root, shareClass;
            // The record's key is written with a dot: "ABC@N" becomes "ABC.N", is split into root
            // and class, and is joined again in the form that ForgetQuote takes.
            copy.replace(u'@', u'.');
            CGlobal::SplitShareClass(copy, root, shareClass);
            const QString key = CGlobal::JoinShareClass(root, shareClass.isEmpty() ? QChar() : shareClass.at(0), false);
            removed |= cache.ForgetQuote(key);
        }
        request->m_Sym = left;
        // The windows are told once after the loop, however many records were removed.
        if (removed) m_global.GetWindowHost().QuoteRecordsRemoved();
    }
    SendQuoteRequestByMarket(*request, requester);
}

// Sorts the symbols into requests for stocks, forex, futures and options, and sends each in
// batches under its own key. Symbols with a market suffix are set aside in the first pass and sent
// in a second, one suffix at a time.
void CMsgHandler::SendQuoteRequestByMarket(CQuoteRqstMsg& rqst, qint32 requester)
{
    CQuoteRqstMsg* request = &rqst;
    if (request->m_Sym.isEmpty()) return;

    // The symbols go out in three further requests of their own feed keys: forex pairs,
    // futures and options; symbols of other markets follow, market by market.
    m_global.ConvertOutgoingMsg(*request);
    const QString object = request->m_Object;
    // The list is taken out before the copies are made, so no copy starts with symbols. The given
    // request itself then gathers the stocks.
    const QStringList symbols = std::exchange(request->m_Sym, {});
    CQuoteRqstMsg forex, futures, options;
    CGlobal::CopyQuoteRqstMsg(&forex, request);
    CGlobal::CopyQuoteRqstMsg(&futures, request);
    CGlobal::CopyQuoteRqstMsg(&options, request);
    forex.m_Object = QStringLiteral("-MDQUOTES.FOR-");
    // These keys already name a futures feed and are kept without ".FUT".
    if (object.contains(QLatin1String("-BMFBFL")) || object.contains(QLatin1String("-CMEFL")))
        futures.m_Object = object;
    else
        futures.m_Object = InsertBeforeLast(object, QStringLiteral(".FUT"), QStringLiteral("-MDQUOTES.FUT-"));
    options.m_Object = InsertBeforeLast(object, QStringLiteral(".OPT"), QStringLiteral("-MDQUOTES.OPT-"));
    // Kept because a flush rewrites m_Object, while the second pass needs the keys as they were
    // before.
    const QString futuresObject = futures.m_Object;
    const QString optionsObject = options.m_Object;
    const bool optionRequest = request->m_Instrument == 'O';
    const QString& optionsExch = m_global.m_defaultOptionsExch;

    QMap<QString, QString> bySuffix;
    for (qsizetype i = 0; i < symbols.size(); ++i) {
        const QString& symbol = symbols[i];
        QString copy = symbol, root, shareClass;
        copy.replace(u'@', u'.');
        if (!CGlobal::SplitShareClass(copy, root, shareClass)) {
            root = UpToAt(symbol);
            shareClass.clear();
        }
        // The order of the tests matters. A market suffix comes before everything, and options
        // come before forex and futures, so a futures root in an option request goes out as an
        // option.
        if (CGlobal::HasMarketSuffixText(root)) {
            bySuffix[SuffixOf(root)] +=
                CGlobal::JoinShareClass(root, shareClass.isEmpty() ? QChar() : shareClass.at(0), false) +
                QLatin1Char(',');
        } else if (shareClass == QLatin1String("O")) {
            options.AddSymbol(root, optionsExch);
        } else if (optionRequest) {
            options.AddSymbol(root, shareClass);
        } else if (m_global.IsForexPair(root, false)) {
            forex.AddSymbol(root, shareClass);
        } else if (m_global.IsFuturesSymbol(root, false)) {
            futures.AddSymbol(root, shareClass);
        } else {
            request->AddSymbol(root, shareClass);
        }
        // Tested for every symbol, including one set aside by suffix, so the last symbol sends
        // whatever the four requests still hold, and they are empty for the second pass.
        const bool last = i == symbols.size() - 1;
        FlushQuoteRequest(*request, last, requester);
        FlushQuoteRequest(forex, last, requester);
        FlushQuoteRequest(futures, last, requester);
        FlushQuoteRequest(options, last, requester);
    }

    for (auto it = bySuffix.cbegin(); it != bySuffix.cend(); ++it) {
        const QString& suffix = it.key();
        // Each suffix starts from the saved key, so suffixes do not pile up: with ".TO",
        // "-MDQUOTES-" gives "-MDQUOTES.TO-".
        request->m_Object = InsertBeforeLast(object, suffix, QStringLiteral("-MDQUOTES%1-").arg(suffix));
        futures.m_Object = InsertBeforeLast(futuresObject, suffix, futuresObject);
        options.m_Object = InsertBeforeLast(optionsObject, suffix, optionsObject);
        // Every entry was stored with a comma after it, which would otherwise give an empty last
        // part.
        const QStringList entries = it.value().split(u',', Qt::SkipEmptyParts);
        for (qsizetype i = 0; i < entries.size(); ++i) {
            QString root, shareClass;
            if (!CGlobal::SplitShareClass(entries[i], root, shareClass)) shareClass.clear();
            if (shareClass == QLatin1String("O"))
                options.AddSymbol(root, optionsExch);
            else if (optionRequest)
                options.AddSymbol(root, shareClass);
            else if (m_global.IsFuturesSymbol(root, false))
                futures.AddSymbol(root, shareClass);
            else
                request->AddSymbol(root, shareClass);
            // The last entry empties all three requests before the next suffix changes their keys;
            // symbols left over would go out under the wrong market.
            const bool last = i == entries.size() - 1;
            FlushQuoteRequest(*request, last, requester);
            FlushQuoteRequest(futures, last, requester);
            FlushQuoteRequest(options, last, requester);
        }
    }
    // The flushes and suffixes have changed the caller's key, so it is put back. The symbols are
    // not: m_Sym is left empty.
    request->m_Object = object;
}

void CMsgHandler::OnClientMdxListRequest(CMdxListRqst2Msg* request, CDataSocket* link)
{
    m_global.SendToQuoteServers(*request, request->m_Object, ClientRequester(*request, link), true);
}

// A satellite values its futures positions with the list's point values (the quote record keeps
// one byte of a contract's multiplier): its request goes on as its market alert lists do, and the
// reply comes back addressed to it.
void CMsgHandler::OnClientFuturesListRequest(CBaseMsg* request, CDataSocket* link)
{
    if (!link || !m_global.IsClientSocket(link)) return;
    // A request without a key gets the one of the futures list, since the key is also what
    // SendToQuoteServers is given.
    if (request->m_Object.isEmpty()) request->m_Object = ServerObjects::FuturesQuotes();
    m_global.SendToQuoteServers(*request, request->m_Object, ClientRequester(*request, link), true);
}

void CMsgHandler::OnClientChartRequest(CChartRqstMsg* request, CDataSocket* link)
{
    SendChartRequestToServers(*request, ClientRequester(*request, link), request->m_Instrument == 'O');
}

// Builds the feed key for one symbol: first the instrument, then the market suffix. An option on
// ABC.TO turns "-MDCHARTS-" into "-MDCHARTS.OPT.TO-", which is sent as "-CHARTS.OPT.TO-".
void CMsgHandler::SendChartRequestToServers(CChartRqstMsg& rqst, qint32 requester, bool option)
{
    CChartRqstMsg* request = &rqst;
    m_global.ConvertOutgoingMsg(*request);
    const QString root = UpToAt(request->m_Sym);
    // A reference, so the edits below change the request that is sent.
    QString& object = request->m_Object;
    // Futures are tested first: a futures root gets ".FUT" even if the caller asks for an option.
    if (m_global.IsFuturesSymbol(root, false))
        object = InsertBeforeLast(object, QStringLiteral(".FUT"), QStringLiteral("-MDCHARTS.FUT-"));
    else if (option)
        object = InsertBeforeLast(object, QStringLiteral(".OPT"), QStringLiteral("-MDCHARTS.OPT-"));
    if (CGlobal::HasMarketSuffixText(root)) {
        const QString suffix = SuffixOf(root);
        object = InsertBeforeLast(object, suffix, QStringLiteral("-MDCHARTS%1-").arg(suffix));
    }
    // Comes after the insertions, because the keys they supply for an empty object start with
    // "-MDCHARTS" too.
    object.replace(QLatin1String("-MDCHARTS"), QLatin1String("-CHARTS"));
    m_global.SendToQuoteServers(*request, object, requester, false);
}
