// The window manager's requests to the servers: quote, book, chart, feed and top-ten
// subscriptions kept in step with the subscription table, spreads, and orders.
#include "app/frames/WindowManager.h"

#include "platform/WallClock.h"
#include "protocol/framework/ServerObjects.h"
#include "protocol/marketinfo/ScannerMsgs.h"

#include <QDate>

#include "app/frames/BaseFrame.h"
#include "core/cache/BaseCache.h"
#include "core/cache/MsgHandler.h"
#include "core/cache/OldRegistration.h"
#include "core/cache/QuoteInfo.h"
#include "core/cache/RegTable.h"
#include "core/cache/SpreadInfo.h"
#include "core/global/Global.h"
#include "core/orders/OrderChecker.h"
#include "protocol/marketdata/BookMsgs.h"
#include "protocol/marketdata/QuoteMsgs.h"
#include "protocol/marketdata/QuoteRqstFields.h"
#include "protocol/marketinfo/ChartMsgs.h"
#include "protocol/marketinfo/TopTenMsgs.h"
#include "protocol/orders/TradeUpdateMsgs.h"
#include "protocol/session/SessionMsgs.h"
#include "protocol/transport/DataSocket.h"

namespace {
// A book request's key: "%s@%s-%d" with Sym, Origin and DisplayType.
QString BookKey(const CBookRqstMsg& request)
{
    // Sym "ABC", Origin "Q" and DisplayType 1 give "ABC@Q-1". Registering and releasing must build
    // the same text, or the release finds no entry in the table.
    return QStringLiteral("%1@%2-%3").arg(request.m_Sym, request.m_Origin).arg(request.m_DisplayType);
}

// The key with text inserted before its last character.
void InsertBeforeLast(QString& object, const QString& text)
{
    // "WXYZ" with ".TO" becomes "WXY.TOZ". An empty object stays empty, since there is no last
    // character to insert before.
    if (!object.isEmpty()) object.insert(object.size() - 1, text);
}

// Requests carry the window's receiver id rather than its pointer; 0 stands for a request made
// without a window.
qint32 RequesterId(const CRegBase* window)
{
    return window ? window->ReceiverId() : 0;
}
} // namespace

QString CWindowManager::QuoteLookupKey(const QString& entry)
{
    QString copy = entry, root, shareClass;
    copy.replace(QLatin1Char('@'), QLatin1Char('.'));
    // The split works on the copy with dots. An empty class is passed on as a null QChar, because
    // at(0) on an empty string is out of range.
    if (CGlobal::SplitShareClass(copy, root, shareClass))
        return CGlobal::JoinShareClass(root, shareClass.isEmpty() ? QChar() : shareClass.at(0), false);
    // The fallback goes back to the entry as given, not to the dotted copy: "ABC@2" gives "ABC",
    // and an entry without "@" comes back unchanged.
    const qsizetype at = entry.indexOf(QLatin1Char('@'));
    return at < 0 ? entry : entry.left(at);
}

// ------------------------------------------------------------------------------- quotes

void CWindowManager::SendQuoteRequest(CQuoteRqstMsg& request, CRegBase* window, bool answerFromCache,
                                      bool acceptPartial)
{
    if (m_onWindowRequest) m_onWindowRequest(request, window);
    CBaseCache& cache = m_global.GetCache();
    CRegTable& table = m_global.GetRegTable();
    // A snapshot takes this branch even when m_Registering is off, so it never releases a
    // subscription. The other branch is the plain release.
    if (request.m_Registering || request.m_SnapQuote) {
        m_global.EnforceSymbolLimit(request);
        // One symbol's request for several time-and-sales records, with bit 8 clear, bypasses the
        // cache and goes to the server whole.
        const bool timeSalesOnly = request.m_TimeSalesType == 'T' && request.m_Sym.size() == 1 &&
                                   request.m_RecordCnt > 1 && !(request.m_SpecialInst & 8);
        CQuoteRplyMsg reply;
        if (!timeSalesOnly) {
            // With bit 2 set the cache composes the reply itself; the completeness test and the
            // table entries made below for each symbol are skipped.
            if (request.m_SpecialInst & 2) {
                cache.AnswerQuoteRequestFromCache(reply, request);
            } else if (answerFromCache) {
                QStringList left;
                for (const QString& entry : std::as_const(request.m_Sym)) {
                    // A record whose quote link went holds values from before: the server is asked again.
                    const CQuoteInfo* item = cache.FindQuoteInfoByKey(QuoteLookupKey(entry));
                    // acceptPartial waives just the first flag test. A lost link, an empty symbol,
                    // a clear second flag or instrument 'F' still sends the entry to the server.
                    const bool complete = item && !item->m_linkLost &&
                                          ((item->m_ValidFlags[0] & 0x01) || acceptPartial) &&
                                          !item->m_Symbol.isEmpty() && (item->m_ValidFlags[1] & 0x02) &&
                                          item->m_Instrument != 'F';
                    if (!complete) {
                        left.append(entry);
                        continue;
                    }
                    reply.AddItem(static_cast<const CQuoteItem&>(*item));
                    if (window) {
                        // An entry answered here leaves the request, so no server reply will
                        // register the window for it. Without these two registrations the window
                        // would get this one answer and miss the updates.
                        table.Register(entry, MsgTypes::QuoteMsg, window);
                        // And under the key the record's updates carry, as a reply from the server registers.
                        table.Register(CMsgHandler::ReplyItemKey(request.m_Level, request.m_Instrument,
                                                                 request.m_TimeSalesType, *item),
                                       MsgTypes::QuoteMsg, window);
                    }
                }
                // Replaced after the loop, which iterates over the old list. With "AAA" complete
                // in the cache and "BBB" not, the window gets "AAA" at once and the server is
                // asked for "BBB" alone.
                request.m_Sym = left;
            }
        }
        if (reply.ItemCount() > 0) {
            reply.m_Object = request.m_Object;
            CopyQuoteRequestFields(reply, request);
            reply.m_DestThreadId = RequesterId(window);
            // Encoded once, so that it reads as a received message.
            QByteArray frame;
            // If encoding fails, the reply is still delivered, just without a frame.
            if (reply.Encode(frame)) reply.SetFrame(frame);
            if (window) {
                // Delivered synchronously: the window's handlers run inside its own call to this
                // method, before the remaining symbols go to the server.
                window->OnRequestReply(reply);
                window->RequestQuoteData(reply);
            }
        }
    } else {
        const bool level1 = request.m_Level == 1 && request.m_TimeSalesType != 'T' && request.m_TimeSalesType != 'Q';
        bool removed = false;
        QStringList left;
        for (const QString& entry : std::as_const(request.m_Sym)) {
            // An entry without "@" is dropped from the release: the table is not touched for it
            // and it is not sent.
            if (!entry.contains(QLatin1Char('@'))) continue;
            // With a window, its entry is removed and the result tells whether it was the last
            // one. Without a window nothing is removed; the table is merely asked whether the key
            // is still held.
            const bool last = window ? table.Unregister(entry, MsgTypes::QuoteMsg, window) : !table.HoldsKey(entry);
            // Two further tables can hold the same key. The server is told to stop only when
            // neither does, otherwise their holders would lose the stream.
            if (!last || m_global.GetOldRegistration().HoldsKey(entry) || m_global.AxRegTableHoldsKey(entry)) continue;
            left.append(entry);
            // An "@2" entry is still released at the server, but the cached record stays, as it
            // does for requests that are not plain Level I.
            if (!level1 || entry.contains(QLatin1String("@2"))) continue;
            if (cache.ForgetQuote(QuoteLookupKey(entry))) removed = true;
        }
        request.m_Sym = left;
        // Announced once after the loop, however many records were forgotten, and before the
        // release goes out.
        if (removed) BroadcastQuoteRequestSent();
    }
    // Empty when the cache answered every symbol, or when each released key still has another
    // holder.
    if (request.m_Sym.isEmpty()) return;
    m_global.GetMsgHandler().SendQuoteRequestByMarket(request, RequesterId(window));
}

void CWindowManager::FlushQuoteRequest(CQuoteRqstMsg& request, bool moreToCome)
{
    // The last argument is the requester, taken from the request itself because no window is
    // passed; m_SourceThreadId must be set before this call. The flag is the inverse of
    // moreToCome.
    m_global.GetMsgHandler().FlushQuoteRequest(request, !moreToCome, request.m_SourceThreadId);
}

// -------------------------------------------------------------------------------- books

namespace {
// Sending: a market suffix of the symbol goes into the object, before its last character.
void SendBook(CGlobal& global, CBookRqstMsg& request, qint32 requester)
{
    // Conversion comes first, so the suffix test below reads the converted symbol.
    global.ConvertOutgoingMsg(request);
    if (CGlobal::HasMarketSuffixText(request.m_Sym) && !request.m_Object.isEmpty()) {
        // A symbol such as "ABC.TO" yields ".TO", so object "WXYZ" goes out as "WXY.TOZ"; a symbol
        // under four characters is taken whole. The request is changed in place, and the new
        // object also selects the servers.
        const QString suffix = request.m_Sym.size() < 4 ? request.m_Sym : request.m_Sym.right(3);
        InsertBeforeLast(request.m_Object, suffix);
    }
    global.SendToQuoteServers(request, request.m_Object, requester, false);
}
} // namespace

void CWindowManager::SendBookRequest(CBookRqstMsg& request, CRegBase* window)
{
    if (m_onWindowRequest) m_onWindowRequest(request, window);
    // Built before SendBook, which may alter the request, so that the table holds the symbol as
    // the window gave it.
    const QString key = BookKey(request);
    CRegTable& table = m_global.GetRegTable();
    bool send = request.m_SnapQuote;
    if (request.m_Registering == 1 && window) {
        // The compound |= evaluates its right side even when send is already true. A
        // short-circuiting || would leave a window that also asks for a snapshot out of the table.
        send |= table.Register(key, MsgTypes::BookUpdateMsg, window);
    } else if (request.m_Registering == 0) {
        const bool last = window ? table.Unregister(key, MsgTypes::BookUpdateMsg, window) : !table.HoldsKey(key);
        // A release goes out when this window was the last holder here and neither other table has
        // the key. A snapshot goes out regardless.
        send |= last && !m_global.GetOldRegistration().HoldsKey(key) && !m_global.AxRegTableHoldsKey(key);
    }
    if (send) SendBook(m_global, request, RequesterId(window));
}

// Uses the same key text as SendBookRequest but another message type, so one window can hold both
// subscriptions and release them independently.
void CWindowManager::SendMdBookRequest(CBookRqstMsg& request, CRegBase* window)
{
    const QString key = BookKey(request);
    CRegTable& table = m_global.GetRegTable();
    bool send = request.m_SnapQuote;
    if (request.m_Registering == 1 && window)
        send |= table.Register(key, MsgTypes::BookSnapUpdateMsg, window);
    else if (request.m_Registering == 0)
        send |= window ? table.Unregister(key, MsgTypes::BookSnapUpdateMsg, window) : !table.HoldsKey(key);
    if (!send) return;
    // The table entry is made under the update type, while the message itself goes out under the
    // request type.
    request.m_type = MsgTypes::BookSnapRqstMsg;
    SendBook(m_global, request, RequesterId(window));
}

// ------------------------------------------------------------------------------- charts

void CWindowManager::SendChartRequest(CChartRqstMsg& request, CRegBase* window)
{
    // A window names an option's chart by its exchange code 'O'.
    m_global.GetMsgHandler().SendChartRequestToServers(request, RequesterId(window), request.m_Exch == 'O');
}

// ---------------------------------------------------------------------- feed registration

void CWindowManager::SendRegisterRequest(CRegisterMsg& request, CRegBase* window, void* automation, bool force)
{
    CRegTable& table = m_global.GetRegTable();
    const COldRegistration& satellites = m_global.GetOldRegistration();
    // One request may name several feeds. Its objects are sorted into three messages because news,
    // alerts and everything else travel by different routes.
    CRegisterMsg news, alerts, data;
    news.m_Registering = alerts.m_Registering = data.m_Registering = request.m_Registering;
    for (const QString& object : std::as_const(request.m_RegisterObject)) {
        const bool feed = object == ServerObjects::News() || object == ServerObjects::Alerts();
        CRegisterMsg& out = object == ServerObjects::News() ? news : object == ServerObjects::Alerts() ? alerts : data;
        for (int type : std::as_const(request.m_RegisterMsgType)) {
            bool take = true;
            if (feed) {
                // Registering for news or alerts is sent even when the window already holds the
                // entry; take stays true here.
                if (request.m_Registering) {
                    // Automation registrations are entered by the automation server's own table.
                    if (!automation && window) table.Register(object, type, window);
                } else {
                    // For automation the table is only asked, so its own entry must be gone before
                    // this call or the release is held back. Without automation and without a
                    // window, nothing is released.
                    const bool last = automation ? !m_global.AxRegTableHoldsKey(object)
                                                 : window && table.Unregister(object, type, window);
                    take = last && !satellites.HoldsKey(object) && (automation || !m_global.AxRegTableHoldsKey(object));
                }
            } else if (request.m_Registering) {
                // Without a window there is nothing to enter and the pair counts as new. With one,
                // a repeated pair is sent again only under force.
                const bool isNew = window ? table.Register(object, type, window) : true;
                take = isNew || force;
            } else {
                take = window && table.Unregister(object, type, window) && !satellites.HoldsKey(object);
            }
            if (!take) continue;
            // The message keeps types and objects as two separate lists, so each value is added
            // once, however many pairs passed.
            if (!out.m_RegisterMsgType.contains(type)) out.AddMsgType(type);
            if (!out.m_RegisterObject.contains(object)) out.AddObject(object);
        }
    }
    if (!news.m_RegisterMsgType.isEmpty()) {
        news.m_Object = ServerObjects::News();
        m_global.SendToQuoteServers(news, ServerObjects::News(), RequesterId(window), true);
    }
    if (!alerts.m_RegisterMsgType.isEmpty()) m_global.SendToAllQuoteConns(alerts);
    // When the data connection is not up, the message is not sent or queued here, while the table
    // changes made above remain.
    if (!data.m_RegisterMsgType.isEmpty() && m_global.m_pDataSocket &&
        m_global.m_pDataSocket->m_state == SocketStates::Ok)
        m_global.SendToServer(data);
}

// ------------------------------------------------------------------------------ top ten

void CWindowManager::SendTopTenRequest(CTopTenRqstMsg& request, CRegBase* window)
{
    // The table key is the symbol, whereas the servers are chosen by the object.
    CRegTable& table = m_global.GetRegTable();
    const QString& key = request.m_Sym;
    bool send = request.m_SnapQuote;
    if (request.m_Registering == 1 && window)
        send |= table.Register(key, MsgTypes::TopTenMsg, window);
    else if (request.m_Registering == 0)
        send |= (window ? table.Unregister(key, MsgTypes::TopTenMsg, window) : !table.HoldsKey(key)) &&
                !m_global.GetOldRegistration().HoldsKey(key);
    if (send) m_global.SendToQuoteServers(request, request.m_Object, RequesterId(window), true);
}

void CWindowManager::SendScannerRequest(CScannerRqstMsg& request, CRegBase* window)
{
    CRegTable& table = m_global.GetRegTable();
    // Entered before sending, so the window is already known when hits arrive. The result is
    // ignored: the request goes out even if another window holds the key.
    if (request.m_Registering == 1 && window) table.Register(request.m_Object, MsgTypes::ScannerMsg, window);
    m_global.SendToQuoteServers(request, request.m_Object, RequesterId(window), true);
}

void CWindowManager::SendNewsRequest(CBaseMsg& request, CRegBase* window)
{
    m_global.SendToQuoteServers(request, ServerObjects::News(), RequesterId(window), true);
}

void CWindowManager::SendQuoteServerRequest(CBaseMsg& request, const QString& key, CRegBase* window)
{
    m_global.SendToQuoteServers(request, key, RequesterId(window), true);
}

// ------------------------------------------------------------------------------ spreads

QHash<QString, CSpreadInfo*> CWindowManager::Spreads() const
{
    // Returns a separate map of borrowed pointers. Callers may delete spreads while walking it,
    // but a pointer dies with its cache entry.
    QHash<QString, CSpreadInfo*> spreads;
    for (const auto& [name, spread] : m_global.GetCache().m_spreads)
        if (spread) spreads.insert(name, spread.get());
    return spreads;
}

CSpreadInfo* CWindowManager::FindSpread(const QString& name) const
{
    const auto& spreads = m_global.GetCache().m_spreads;
    const auto it = spreads.find(name);
    return it == spreads.end() ? nullptr : it->second.get();
}

// The spread's window list acts as its reference count: the first subscriber creates the record,
// and the last one to leave deletes it.
void CWindowManager::RequestSpreadQuotes(const QString& name, CRegBase* window, bool subscribe)
{
    if (name.isEmpty() || !window) return;
    if (!subscribe) {
        CSpreadInfo* spread = FindSpread(name);
        if (!spread) return;
        spread->m_windows.removeAll(window);
        if (spread->m_windows.isEmpty()) DeleteSpread(name);
        return;
    }
    CSpreadInfo* spread = FindSpread(name);
    if (!spread) {
        auto made = MakeOwned<CSpreadInfo>(name);
        // Taken before the move below; ownership passes to the cache and the record stays at the
        // same address.
        spread = made.get();
        // Load must precede LinkSpreadLegs, which reads the legs from the definition.
        spread->Load(m_global.GetCache());
        m_global.GetCache().m_spreads.insert_or_assign(name, std::move(made));
        LinkSpreadLegs(*spread);
    }
    // A window is listed once even if it subscribes twice, so a single unsubscribe removes it.
    if (!spread->m_windows.contains(window)) spread->m_windows.append(window);
    RequestSpreadLegQuotes(*spread);
}

void CWindowManager::RequestSpreadLegQuotes(const CSpreadInfo& spread)
{
    CQuoteRqstMsg request;
    request.m_Registering = true;
    request.m_SnapQuote = true;
    request.m_Level = 1;
    request.m_RqstFields = -1;
    request.m_FundamentalData = 1;
    for (const QString& leg : {spread.m_def.leg1, spread.m_def.leg2}) {
        // Legs "ABC" and "ABC" are requested once: on the first pass the symbol list is still
        // empty and the leg is added, on the second it is skipped.
        if (leg.isEmpty() || (leg == spread.m_def.leg2 && leg == spread.m_def.leg1 && !request.m_Sym.isEmpty()))
            continue;
        QString root, shareClass;
        if (!CGlobal::SplitShareClass(leg, root, shareClass)) root = leg;
        request.AddSymbol(root, shareClass);
    }
    if (request.m_Sym.isEmpty()) return;
    CBaseFrame* main = MainWindow();
    // The registration belongs to the main window, not to the window watching the spread, and the
    // cache is bypassed so that the server is asked each time.
    SendQuoteRequest(request, main, false, false);
}

void CWindowManager::RequestSpreadQuotesList(const QStringList& spreads, CRegBase* window, bool subscribe)
{
    for (const QString& spread : spreads)
        RequestSpreadQuotes(spread, window, subscribe);
}

void CWindowManager::LinkSpreadLegs(CSpreadInfo& spread)
{
    CBaseCache& cache = m_global.GetCache();
    CQuoteInfo** items[2] = {&spread.m_item1, &spread.m_item2};
    const QString legs[2] = {spread.m_def.leg1, spread.m_def.leg2};
    for (int i = 0; i < 2; ++i) {
        if (legs[i].isEmpty()) continue;
        // A leg not yet quoted gets a bare record holding just its symbol, so the spread has
        // something to attach to before the first quote.
        CQuoteInfo* item = cache.FindQuoteInfoByKey(legs[i]);
        if (!item) {
            auto record = std::make_unique<CQuoteInfo>();
            record->m_Symbol = legs[i];
            item = cache.AddQuoteInfo(legs[i], std::move(record));
        }
        // When both legs are the same symbol, both item pointers share one record and the spread
        // is still listed there once.
        if (!item->m_spreads.contains(&spread)) item->m_spreads.append(&spread);
        // The set holds symbols without their suffix: leg "ABC.B" adds "ABC".
        const qsizetype dot = legs[i].indexOf(QLatin1Char('.'));
        cache.m_quotedSymbols.insert(dot < 0 ? legs[i] : legs[i].left(dot));
        *items[i] = item;
    }
}

void CWindowManager::UnlinkSpreadLegs(CSpreadInfo& spread)
{
    // Unlinked from the legs' records that are still in the cache.
    for (CQuoteInfo* item : {spread.m_item1, spread.m_item2})
        if (item) item->m_spreads.removeAll(&spread);
    // Cleared because LinkSpreadLegs skips an empty leg; after a reload that leg would otherwise
    // keep pointing at the old record.
    spread.m_item1 = spread.m_item2 = nullptr;
}

void CWindowManager::DeleteSpread(const QString& name)
{
    CBaseCache& cache = m_global.GetCache();
    const auto it = cache.m_spreads.find(name);
    if (it == cache.m_spreads.end()) return;
    // The quote records hold raw pointers to the spread, so they must let go before erase destroys
    // it.
    if (it->second) UnlinkSpreadLegs(*it->second);
    cache.m_spreads.erase(it);
}

void CWindowManager::DropSpreadSubscriptions(CRegBase* window)
{
    // Walks a copy, since unsubscribing the last window erases the spread from the cache's own
    // map.
    const QHash<QString, CSpreadInfo*> spreads = Spreads();
    for (auto it = spreads.cbegin(); it != spreads.cend(); ++it)
        if (it.value()->m_windows.contains(window)) RequestSpreadQuotes(it.key(), window, false);
}

void CWindowManager::UpdateSpread(CSpreadInfo& spread, bool withBase, bool reload)
{
    if (reload) {
        // Copied before Load replaces the definition, to tell afterwards whether the legs changed.
        const QString legs[2] = {spread.m_def.leg1, spread.m_def.leg2};
        UnlinkSpreadLegs(spread);
        spread.Load(m_global.GetCache());
        LinkSpreadLegs(spread);
        // A definition replaced under its name may have new legs: their quotes are asked for.
        if (spread.m_def.leg1 != legs[0] || spread.m_def.leg2 != legs[1]) RequestSpreadLegQuotes(spread);
    }
    if (withBase) spread.CalcBaseValue();
    spread.CalcValue();
    // Copied because a window's handler may subscribe or unsubscribe and so change the list during
    // the loop. Watchers that are not a CBaseFrame are skipped.
    const QList<CRegBase*> windows = spread.m_windows;
    for (CRegBase* window : windows)
        if (auto* frame = dynamic_cast<CBaseFrame*>(window)) frame->OnSpreadUpdated(spread);
}

// ------------------------------------------------------------------------------- orders

QString CWindowManager::SendOrder(COrderMsg& order, CRegBase* window, const CQuoteInfo* quote, bool send)
{
    // No confirmation here: an order window asks "OrderConfirm" itself before it calls this, and
    // a second question for the same order would be one too many.
    return m_global.GetOrderChecker().CheckAndSendOrder(order, nullptr, window, send, quote);
}

qint64 CWindowManager::ServerTime() const
{
    return m_global.GetServerTime();
}

bool CWindowManager::SendMaintenanceRequest(CBaseMsg& msg, CRegBase* window,
                                            const std::function<void(const QString&, const QString&)>& origin)
{
    if (!m_global.m_pDataSocket) return false;
    // Stamped before origin runs, because origin is handed the host name and IP that this call
    // fills in.
    m_global.m_pDataSocket->FillSourceInfo(msg);
    msg.m_SourceThreadId = RequesterId(window);
    if (origin) origin(msg.m_SourceHostName, msg.m_SourceIp);
    return m_global.SendToServer(msg);
}

void CWindowManager::RequestListForDate(CTradeListRqstMsg& request, CBaseFrame* window)
{
    const QString today = WallClock::Today().toString(QStringLiteral("yyyyMMdd"));
    // Compared as text, so the request's date must be in the same yyyyMMdd form.
    if (request.m_Date != today) {
        if (m_global.m_pDataSocket) m_global.m_pDataSocket->FillSourceInfo(request);
        request.m_SourceThreadId = RequesterId(window);
        m_global.SendToServer(request);
        return;
    }
    // Today's list, when already loaded, is there at once.
    const char instrument = request.m_Instrument;
    if (instrument != 'E' && instrument != 'F' && instrument != 'O' && instrument != 'X') return;
    const int index = CBaseCache::TradeIndex(instrument);
    // The index is checked before it reaches the array. If today's list is not complete yet,
    // nothing is announced or requested here.
    if (index >= 0 && index < 4 && m_global.GetCache().Lists().m_tradeListComplete[index] && window)
        window->OnTradeListLoaded(instrument);
}
