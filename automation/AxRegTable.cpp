/*
 * Keeps the automation objects' subscriptions and turns changes in them into requests through an
 * outlet. A subscription is one link object, reachable both from its key and type entry and from
 * its receiver, so additions and removals must update both sides. Removing an entry's last
 * receiver frees the entry, brings the symbol and holder sets into step, and then leads to a
 * server deregistration if no holder outside the table needs the key. The quote and book
 * operations build their messages from short request records and need an outlet, without which
 * they do nothing. The second half implements that outlet with the global services and the window
 * manager.
 */
#include "automation/AxRegTable.h"

#include <QCoreApplication>
#include <QMetaObject>

#include "app/frames/WindowManager.h"
#include "automation/AxQuote.h"
#include "core/cache/BaseCache.h"
#include "core/cache/OldRegistration.h"
#include "core/cache/QuoteInfo.h"
#include "core/cache/RegBase.h"
#include "core/cache/RegTable.h"
#include "core/global/Global.h"
#include "protocol/framework/MsgTypes.h"
#include "protocol/framework/ServerObjects.h"
#include "protocol/marketdata/BookMsgs.h"
#include "protocol/marketdata/QuoteMsgs.h"
#include "protocol/session/SessionMsgs.h"

namespace {
constexpr int axRegQuoteType = 13;
constexpr int axRegBookType = 45;
// The two book types share one key form and both feed the book holder set, but each has its own
// entry under a key.
constexpr int axRegBookType2 = 184;
constexpr int axRegNewsType = 76;

// When a receiver leaves, its keys of these types are gathered into one alert deregistration,
// which the program's outlet sends to all quote connections.
bool AxRegIsAlertType(int type)
{
    return type == 90 || type == 167 || type == 181 || type == 190 || type == 193;
}

// The symbol of a quote key: the text before its first "@" (the whole key without one).
QString AxRegQuoteSymbol(const QString& key)
{
    const qsizetype at = key.indexOf(QLatin1Char('@'));
    return at < 0 ? key : key.left(at);
}

// A book key read as "%[^@]@%[^-]-%d": symbol, origin and display type, all three present.
bool AxRegReadBookKey(const QString& key, QString& symbol, QString& origin, int& displayType)
{
    // The split is at the first "@" and then at the first "-" after it, so a dash inside the
    // symbol does no harm: "A-B@N-1" gives "A-B", "N" and 1. An "@" in first place means an empty
    // symbol and is refused.
    const qsizetype at = key.indexOf(QLatin1Char('@'));
    if (at <= 0) return false;
    const qsizetype dash = key.indexOf(QLatin1Char('-'), at + 1);
    // Catches both a missing dash (-1) and an empty origin, where the dash follows the "@"
    // directly.
    if (dash <= at + 1) return false;
    qsizetype i = dash + 1;
    while (i < key.size() && key[i].isSpace()) ++i;
    const qsizetype start = i;
    if (i < key.size() && (key[i] == QLatin1Char('-') || key[i] == QLatin1Char('+'))) ++i;
    const qsizetype digits = i;
    while (i < key.size() && key[i].isDigit()) ++i;
    // At least one digit is required, but text after the digits is ignored, as sscanf would do:
    // "ABC@N-1x" still reads as display type 1.
    if (i == digits) return false;
    bool ok = false;
    displayType = key.mid(start, i - start).toInt(&ok);
    // A number too large for an int fails here. By then displayType has been overwritten, while
    // symbol and origin are still untouched, so a caller must not use the outputs after false.
    if (!ok) return false;
    symbol = key.left(at);
    origin = key.mid(at + 1, dash - at - 1);
    return true;
}

// Puts a market suffix inside the closing dash of an object key: "-MDQUOTES.FUT-" with ".LN"
// becomes "-MDQUOTES.FUT.LN-". An empty text stays empty.
void AxRegInsertBeforeLast(QString& text, const QString& insert)
{
    if (!text.isEmpty()) text.insert(text.size() - 1, insert);
}

// Only trailing blanks go: "N  " becomes "N", and an empty or blank exchange becomes "*".
// Registering and unregistering both pass through here, so that the same input leads to the same
// key.
QString AxRegTrimExchange(const QString& exchange)
{
    QString trimmed = exchange;
    while (!trimmed.isEmpty() && trimmed.back().isSpace()) trimmed.chop(1);
    return trimmed.isEmpty() ? QStringLiteral("*") : trimmed;
}
} // namespace

// The outlet is borrowed, not owned, and may be null: the table still keeps its books, but no
// request goes out.
CAxRegTable::CAxRegTable(CAxRequestOutlet* outlet) : m_outlet(outlet) {}

// Links are freed through the entries alone. m_byReceiver holds the same pointers, so deleting
// through it as well would free them twice. The receivers are not owned, and nothing is
// deregistered with the servers here.
CAxRegTable::~CAxRegTable()
{
    for (const QList<CAxRegEntry*>& entries : std::as_const(m_keys))
        for (CAxRegEntry* entry : entries) {
            qDeleteAll(entry->receivers);
            delete entry;
        }
}

// AxRegReadBookKey takes this form apart again, so the two must change together. For example
// "ABC", "N" and 1 give "ABC@N-1".
QString CAxRegTable::BookKeyOf(const QString& symbol, const QString& origin, int displayType)
{
    return symbol + QLatin1Char('@') + origin + QLatin1Char('-') + QString::number(displayType);
}

// The table stores pointers, so an entry found here stays valid while other keys come and go,
// until DropEntry frees it.
CAxRegEntry* CAxRegTable::FindEntry(const QString& key, int msgType) const
{
    const auto it = m_keys.constFind(key);
    if (it == m_keys.constEnd()) return nullptr;
    for (CAxRegEntry* entry : *it)
        if (entry->msgType == msgType) return entry;
    return nullptr;
}

// Returns a copy, so a caller can walk it while receivers subscribe or leave. The copy does not
// keep a receiver alive, and it is empty for an unknown key or type.
QList<CRegBase*> CAxRegTable::Receivers(const QString& key, int msgType) const
{
    QList<CRegBase*> receivers;
    if (const CAxRegEntry* entry = FindEntry(key, msgType))
        for (const CAxRegDest* dest : entry->receivers)
            receivers.append(dest->receiver);
    return receivers;
}

// Updates the sets derived from the table. Adding may be repeated for a key already held, since
// sets ignore duplicates; removing is called only once the entry has been dropped.
void CAxRegTable::Companions(const QString& key, int msgType, bool adding)
{
    if (msgType == axRegQuoteType) {
        if (key.contains(QLatin1String("@2"))) return;
        const QString symbol = AxRegQuoteSymbol(key);
        if (adding) {
            m_quoteSymbols.insert(symbol);
            return;
        }
        // The symbol stays while another of its Level I keys is still held.
        for (auto it = m_keys.constBegin(); it != m_keys.constEnd(); ++it)
            if (it.key() != key && !it.key().contains(QLatin1String("@2")) && AxRegQuoteSymbol(it.key()) == symbol &&
                FindEntry(it.key(), axRegQuoteType))
                return;
        // Reached only when no other key keeps the symbol: with "ABC@N" and "ABC@Q" held, dropping
        // the first leaves "ABC" in the set and dropping the second removes it.
        m_quoteSymbols.remove(symbol);
    } else if (msgType == axRegBookType || msgType == axRegBookType2) {
        QString symbol, origin;
        int displayType = 0;
        // Only books of display type 1 have a holder; a key that cannot be read is passed over.
        if (!AxRegReadBookKey(key, symbol, origin, displayType) || displayType != 1) return;
        const QString holder = symbol + origin;
        // Worked out before the set is altered, so that the hook hears only real changes, not a
        // second registration of the same book. The hook runs after the set has been updated.
        const bool changed = adding ? !m_bookHolders.contains(holder) : m_bookHolders.contains(holder);
        if (adding)
            m_bookHolders.insert(holder);
        else
            m_bookHolders.remove(holder);
        if (changed && m_bookHolderHook) m_bookHolderHook(holder, adding);
    }
}

// Links receiver to the key and type, creating the entry if needed. The result speaks of the
// entry, not the link: a second receiver is added but gets false.
bool CAxRegTable::AddRegistration(const QString& key, int msgType, CRegBase* receiver)
{
    Companions(key, msgType, true);
    bool created = false;
    CAxRegEntry* entry = FindEntry(key, msgType);
    if (!entry) {
        entry = new CAxRegEntry{msgType, key, {}};
        m_keys[key].append(entry);
        created = true;
    }
    // A receiver is linked once however often it subscribes, so a single removal ends its
    // subscription; there is no count to balance.
    bool present = false;
    for (const CAxRegDest* dest : std::as_const(entry->receivers))
        present |= dest->receiver == receiver;
    if (!present) {
        // The same link goes into both lists. Each removal path has to take it out of both before
        // deleting it.
        auto* dest = new CAxRegDest{receiver, entry};
        entry->receivers.append(dest);
        m_byReceiver[receiver].append(dest);
    }
    // For the two order types the caller is never told that the entry is new, though it is created
    // and linked like the others.
    return created && msgType != MsgTypes::OrderMsg && msgType != MsgTypes::BasketOrderMsg;
}

// Frees an entry whose receivers are already gone; links still in it would be left pointing at
// freed memory.
void CAxRegTable::DropEntry(CAxRegEntry* entry)
{
    auto it = m_keys.find(entry->key);
    if (it != m_keys.end()) {
        it->removeAll(entry);
        // An empty list must not stay behind, because HoldsKey asks only whether the key is
        // present.
        if (it->isEmpty()) m_keys.erase(it);
    }
    delete entry;
}

// False has three meanings: no such entry, receiver not linked to it, or other receivers remain.
// Only true calls for a deregistration.
bool CAxRegTable::RemoveRegistration(const QString& key, int msgType, CRegBase* receiver)
{
    CAxRegEntry* entry = FindEntry(key, msgType);
    if (!entry) return false;
    CAxRegDest* link = nullptr;
    for (CAxRegDest* dest : std::as_const(entry->receivers))
        if (dest->receiver == receiver) link = dest;
    if (!link) return false;
    entry->receivers.removeOne(link);
    // The lookup needs no check, because a link found in an entry is also in its receiver's list.
    auto own = m_byReceiver.find(receiver);
    own->removeOne(link);
    if (own->isEmpty()) m_byReceiver.erase(own);
    delete link;
    if (!entry->receivers.isEmpty()) return false;
    // The entry goes first, so that the companions see only what is still held.
    const QString entryKey = entry->key;
    // This frees the entry together with its key text, which is why Companions is given the copy.
    DropEntry(entry);
    Companions(entryKey, msgType, false);
    return true;
}

// Only the hash tables shrink; the lists stored as their values keep their capacity.
void CAxRegTable::Squeeze()
{
    m_keys.squeeze();
    m_byReceiver.squeeze();
    m_quoteSymbols.squeeze();
    m_bookHolders.squeeze();
}

// Works in two phases: first all links are removed and the deregistrations collected, then the
// requests are sent, so the outlet's send calls meet a table that no longer knows the receiver.
void CAxRegTable::RemoveReceiver(CRegBase* receiver)
{
    // Taking the whole list out first means that the loop need only unlink from the entries. An
    // unknown receiver yields an empty list, and nothing is sent.
    const QList<CAxRegDest*> links = m_byReceiver.take(receiver);
    std::vector<std::unique_ptr<CQuoteRqstMsg>> quotes;
    std::vector<std::unique_ptr<CBookRqstMsg>> books2, books;
    CRegisterMsg news, alerts, general;
    news.m_Registering = alerts.m_Registering = general.m_Registering = false;

    for (CAxRegDest* link : links) {
        CAxRegEntry* entry = link->entry;
        entry->receivers.removeOne(link);
        delete link;
        if (!entry->receivers.isEmpty()) continue;
        // Key and type are copied because DropEntry frees the entry they live in.
        const QString key = entry->key;
        const int type = entry->msgType;
        DropEntry(entry);
        Companions(key, type, false);
        // A window or local client still uses the key, so its stream and cached record must stay.
        if (m_outlet && m_outlet->OthersHoldKey(key)) continue;
        const bool atInside = key.indexOf(QLatin1Char('@')) > 0;
        if (type == axRegQuoteType) {
            // Nobody streams it any more: the cache's record goes too, as with a single deregistration.
            if (m_outlet && atInside && !key.contains(QLatin1String("@2")))
                m_outlet->ForgetQuote(key.left(key.indexOf(QLatin1Char('@'))), key.right(1));
            auto request = std::make_unique<CQuoteRqstMsg>();
            request->m_Level = 1;
            request->m_Registering = request->m_SnapQuote = false;
            request->m_Sym = QStringList{key};
            quotes.push_back(std::move(request));
        } else if ((type == axRegBookType && !key.contains(QLatin1String("-1")) && atInside) ||
                   (type == axRegBookType2 && atInside)) {
            auto request = std::make_unique<CBookRqstMsg>();
            request->m_SnapQuote = false;
            request->m_Registering = 0;
            const qsizetype at = key.indexOf(QLatin1Char('@'));
            request->m_Sym = key.left(at);
            const qsizetype dash = key.indexOf(QLatin1Char('-'), at + 1);
            // The origin lies between the "@" and the dash; without a dash it is the rest of the
            // key.
            request->m_Origin = dash < 0 ? key.mid(at + 1) : key.mid(at + 1, dash - at - 1);
            if (m_outlet) request->m_Object = m_outlet->BookKey(request->m_Origin);
            (type == axRegBookType2 ? books2 : books).push_back(std::move(request));
        } else if (type == axRegNewsType) {
            // News types are merged into one message that names the news object once, instead of
            // one message per key.
            news.AddMsgType(type);
            if (!news.m_RegisterObject.contains(ServerObjects::News())) news.AddObject(ServerObjects::News());
        } else if (AxRegIsAlertType(type)) {
            alerts.AddMsgType(type);
            if (!alerts.m_RegisterObject.contains(ServerObjects::Alerts())) alerts.AddObject(ServerObjects::Alerts());
        } else if (!key.contains(QLatin1Char('@'))) {
            // The remaining keys without "@" are server object names; they are gathered with their
            // types into one general deregistration.
            general.AddMsgType(type);
            general.AddObject(key);
        }
    }
    // Without an outlet the table has still been fully cleaned by this point.
    if (!m_outlet) return;

    for (auto& request : quotes) {
        // The key is tested in dotted form: "ABC@O" becomes "ABC.O", which the ".O" test below
        // recognises as an option.
        QString test = request->m_Sym.value(0);
        test.replace(QLatin1Char('@'), QLatin1Char('.'));
        if (m_outlet->IsForexPair(test)) {
            request->m_Object = QStringLiteral("-MDQUOTES.FOR-");
        } else if (m_outlet->IsFuturesSymbol(test)) {
            request->m_Object = QStringLiteral("-MDQUOTES.FUT-");
        } else if (test.contains(QLatin1String(".O"))) {
            request->m_Object = QStringLiteral("-MDQUOTES.OPT-");
            // Options are requested under the default options exchange rather than "O", as
            // FillQuoteRequest does. If that exchange were "X", "ABC@O" would be deregistered as
            // "ABC@X".
            request->m_Sym = QStringList{test.left(test.indexOf(QLatin1Char('.'))) + QLatin1Char('@') +
                                         m_outlet->OptionsExchange()};
        }
        const QString suffix = m_outlet->MarketSuffix(test);
        if (!suffix.isEmpty()) AxRegInsertBeforeLast(request->m_Object, suffix);
        m_outlet->FlushQuoteRequest(*request);
    }
    // The requests of book type 184 go out before those of type 45, and without a requester.
    for (auto* list : {&books2, &books})
        for (auto& request : *list) {
            const QString suffix = m_outlet->MarketSuffix(request->m_Sym);
            if (!suffix.isEmpty() && !request->m_Object.isEmpty()) AxRegInsertBeforeLast(request->m_Object, suffix);
            m_outlet->SendBookRequest(*request, nullptr);
        }
    // A message that collected no types is not sent.
    if (!news.m_RegisterMsgType.isEmpty()) m_outlet->SendNewsRegister(news);
    if (!alerts.m_RegisterMsgType.isEmpty()) m_outlet->SendAlertRegister(alerts);
    if (!general.m_RegisterMsgType.isEmpty()) m_outlet->SendGeneralRegister(general);
}

// ---------------------------------------------------------------- requests

void CAxRegTable::Post(QObject* owner, std::function<void()> work)
{
    // Queued explicitly, because the default connection type would run the work at once, inside
    // the asking call, when that call is already on the owner's thread.
    QMetaObject::invokeMethod(owner, std::move(work), Qt::QueuedConnection);
}

// Sets symbol, level and object key alike for registering and unregistering, so both address the
// same stream. The caller adds the flags. The outlet must not be null.
void CAxRegTable::FillQuoteRequest(CQuoteRqstMsg& request, const QString& symbol, const QString& exchange)
{
    const bool options = exchange == QLatin1String("O");
    request.m_Sym = QStringList{symbol + QLatin1Char('@') + (options ? m_outlet->OptionsExchange() : exchange)};
    request.m_Level = 1;
    // The first match wins: forex, then futures, then options. For other symbols m_Object is left
    // as it was.
    if (m_outlet->IsForexPair(symbol))
        request.m_Object = QStringLiteral("-MDQUOTES.FOR-");
    else if (m_outlet->IsFuturesSymbol(symbol))
        request.m_Object = QStringLiteral("-MDQUOTES.FUT-");
    else if (options)
        request.m_Object = QStringLiteral("-MDQUOTES.OPT-");
    const QString suffix = m_outlet->MarketSuffix(symbol);
    if (!suffix.isEmpty()) AxRegInsertBeforeLast(request.m_Object, suffix);
}

// Ends in one of three ways: the symbol is refused, it is answered from the cache with the
// registration made here, or a request is sent and the registration waits for the reply.
void CAxRegTable::RegisterQuote(std::unique_ptr<CAxQuoteRequest> record)
{
    if (!record || !m_outlet) return;
    const QString exchange = AxRegTrimExchange(record->exchange);
    // Asked before the cache, so the symbol limit also holds for quotes that are already cached.
    if (m_outlet->RefuseSymbol(record->symbol)) return;
    // A symbol the cache holds whole is answered from its record at once.
    if (const CQuoteInfo* item = m_outlet->CompleteQuote(record->symbol, exchange)) {
        // A non-zero id is looked up among the live quote objects, as this runs after the asking
        // call has returned; if none is found, no registration is made.
        CRegBase* object = record->requestId ? m_outlet->FindQuoteObject(record->requestId) : record->receiver;
        if (object) AddRegistration(record->symbol + QLatin1Char('@') + exchange, axRegQuoteType, object);
        if (auto* quote = dynamic_cast<CAxQuote*>(record->receiver)) quote->AnswerFromRecord(*item, item->HasModelValues());
        return;
    }
    // The registration itself is made by the quote reply, for its item's exchange.
    CQuoteRqstMsg request;
    FillQuoteRequest(request, record->symbol, exchange);
    // The request carries the id and, below, the receiver's thread id.
    request.m_RqstId = record->requestId;
    request.m_Registering = request.m_SnapQuote = true;
    request.m_RqstFields = -1;
    request.m_FundamentalData = 1;
    if (m_outlet->MarkQuoteRequests()) request.m_SpecialInst = 1;
    if (record->receiver) request.m_SourceThreadId = record->receiver->ReceiverId();
    m_outlet->FlushQuoteRequest(request);
}

// Sends nothing unless this removal took the last receiver and no window or local client holds the
// key.
void CAxRegTable::UnregisterQuote(std::unique_ptr<CAxQuoteRequest> record)
{
    if (!record || !m_outlet) return;
    const QString exchange = AxRegTrimExchange(record->exchange);
    const QString key = record->symbol + QLatin1Char('@') + exchange;
    CRegBase* object = record->requestId ? m_outlet->FindQuoteObject(record->requestId) : record->receiver;
    // The order matters: the removal must happen even when others hold the key, so it stands first
    // in the condition.
    if (!RemoveRegistration(key, axRegQuoteType, object) || m_outlet->OthersHoldKey(key)) return;
    m_outlet->ForgetQuote(record->symbol, exchange);
    CQuoteRqstMsg request;
    FillQuoteRequest(request, record->symbol, exchange);
    request.m_Registering = request.m_SnapQuote = false;
    request.m_RqstFields = -1;
    request.m_FundamentalData = 1;
    if (m_outlet->MarkQuoteRequests()) request.m_SpecialInst = 1;
    if (record->receiver) request.m_SourceThreadId = record->receiver->ReceiverId();
    m_outlet->FlushQuoteRequest(request);
}

// Builds the same message for both directions; only the snapshot and registering fields differ.
void CAxRegTable::FillBookRequest(CBookRqstMsg& request, const CAxBookRequest& record, bool registering)
{
    request.m_Sym = record.symbol;
    request.m_Origin = record.exchange;
    request.m_SnapQuote = registering;
    request.m_Registering = registering ? 1 : 0;
    // BookKeyOf also defaults to display type 1, so the request and the table key name the same
    // book.
    request.m_DisplayType = 1;
    request.m_Object = m_outlet->BookKey(record.exchange);
    const QString suffix = m_outlet->MarketSuffix(record.symbol);
    if (!suffix.isEmpty() && !request.m_Object.isEmpty()) AxRegInsertBeforeLast(request.m_Object, suffix);
}

// Unlike a quote, a book is registered before its request goes out. The request is sent even when
// the table already holds the book, since the result of AddRegistration is not consulted.
void CAxRegTable::RegisterBook(std::unique_ptr<CAxBookRequest> record)
{
    if (!record || !m_outlet) return;
    CBookRqstMsg request;
    FillBookRequest(request, *record, true);
    AddRegistration(BookKeyOf(record->symbol, record->exchange), axRegBookType, record->receiver);
    m_outlet->SendBookRequest(request, record->receiver);
}

void CAxRegTable::UnregisterBook(std::unique_ptr<CAxBookRequest> record)
{
    if (!record || !m_outlet) return;
    CBookRqstMsg request;
    FillBookRequest(request, *record, false);
    const QString key = BookKeyOf(record->symbol, record->exchange);
    // The removal comes first, so the receiver is unlinked even if another holder keeps the book
    // streaming.
    if (RemoveRegistration(key, axRegBookType, record->receiver) && !m_outlet->OthersHoldKey(key))
        m_outlet->SendBookRequest(request, record->receiver);
}

void CAxRegTable::LinkSymbol(std::unique_ptr<CAxLinkRequest> record)
{
    // A group of zero or less means no link group, so nothing is broadcast.
    if (!record || !m_outlet || record->group <= 0) return;
    m_outlet->BroadcastLinkedSymbol(record->symbol, record->group);
}

// ---------------------------------------------------------------- the program's outlet

bool CAxGlobalOutlet::OthersHoldKey(const QString& key)
{
    CGlobal& global = Global();
    // The automation table itself is not asked, so callers remove their own entry first and then
    // learn about the others.
    return global.GetOldRegistration().HoldsKey(key) || global.GetRegTable().HoldsKey(key);
}

bool CAxGlobalOutlet::IsForexPair(const QString& symbol)
{
    return Global().IsForexPair(symbol, true);
}

bool CAxGlobalOutlet::IsFuturesSymbol(const QString& symbol)
{
    return Global().IsFuturesSymbol(symbol, true);
}

QString CAxGlobalOutlet::MarketSuffix(const QString& symbol)
{
    CGlobal& global = Global();
    // The three characters include the dot, as in ".LN", so they can be inserted into an object
    // key as they are.
    return global.HasMarketSuffix(symbol, true) ? global.ToServerSymbol(symbol).right(3) : QString();
}

QString CAxGlobalOutlet::OptionsExchange()
{
    return Global().m_defaultOptionsExch;
}

QString CAxGlobalOutlet::BookKey(const QString& origin)
{
    return Global().GetCache().GetBookKey(origin);
}

bool CAxGlobalOutlet::RefuseSymbol(const QString& symbol)
{
    return Global().CheckAutomationSymbolLimit(symbol);
}

CRegBase* CAxGlobalOutlet::FindQuoteObject(qint32 id)
{
    // The finder is optional; while it is unset, no id is found.
    return findQuoteObject ? findQuoteObject(id) : nullptr;
}

void CAxGlobalOutlet::FlushQuoteRequest(CQuoteRqstMsg& request)
{
    // Without a window manager the request is dropped silently.
    if (CWindowManager* manager = Global().m_pWindowManager) manager->FlushQuoteRequest(request, false);
}

void CAxGlobalOutlet::SendBookRequest(CBookRqstMsg& request, CRegBase* requester)
{
    // A null requester, as when a receiver has been removed, is sent as id 0.
    Global().SendToQuoteServers(request, request.m_Object, requester ? requester->ReceiverId() : 0, true);
}

void CAxGlobalOutlet::SendNewsRegister(CRegisterMsg& request)
{
    Global().SendToQuoteServers(request, ServerObjects::News(), 0, true);
}

void CAxGlobalOutlet::SendAlertRegister(CRegisterMsg& request)
{
    Global().SendToAllQuoteConns(request);
}

void CAxGlobalOutlet::SendGeneralRegister(CRegisterMsg& request)
{
    CGlobal& global = Global();
    // With no data socket the request is dropped, not kept for later.
    if (global.HasDataSocket()) global.SendToServer(request);
}

const CQuoteInfo* CAxGlobalOutlet::CompleteQuote(const QString& symbol, const QString& exchange)
{
    // The cache is keyed by a single letter, so only the first character of the exchange counts,
    // and an empty exchange gives the null character.
    const QChar letter = exchange.isEmpty() ? QChar() : exchange.at(0);
    const CQuoteInfo* item = Global().GetCache().FindQuoteInfo(symbol, letter.unicode());
    // The record counts only if its link is up, its symbol is filled in and bit 0x02 of the second
    // flag word is set. Instrument 'F' is excluded, so such symbols go to the server each time.
    const bool complete = item && !item->m_linkLost && !item->m_Symbol.isEmpty() && (item->m_ValidFlags[1] & 0x02) &&
                          item->m_Instrument != 'F';
    return complete ? item : nullptr;
}

void CAxGlobalOutlet::ForgetQuote(const QString& symbol, const QString& exchange)
{
    const QChar letter = exchange.isEmpty() ? QChar() : exchange.at(0);
    // The letter is derived as in CompleteQuote, so that the record forgotten is the one a later
    // lookup would find.
    Global().GetCache().ForgetQuote(CBaseCache::QuoteKey(symbol, letter.unicode()));
}

bool CAxGlobalOutlet::MarkQuoteRequests()
{
    return Global().m_markCacheQuoteRequests;
}

void CAxGlobalOutlet::BroadcastLinkedSymbol(const QString& symbol, int group)
{
    if (CWindowManager* manager = Global().m_pWindowManager)
        manager->BroadcastLinkedSymbol(symbol, QString(), group, nullptr, nullptr);
}
