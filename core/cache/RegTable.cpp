/*
 * Keeps subscriptions as linked chains: m_keys leads from a key to its first entry, an entry
 * stands for one message type and carries the links of its receivers, and a receiver lists its own
 * links in m_links. Registering and unregistering must change both sides together. Dispatch finds
 * the entry for a message and Deliver walks its receivers. While m_delivering is above zero,
 * removed links and entries are parked in the dead lists, and FreePending deletes them afterwards.
 * UnregisterReceiver is the one removal that also sends requests to servers.
 */
#include "core/cache/RegTable.h"

#include "core/cache/BaseCache.h"
#include "core/cache/OldRegistration.h"
#include "core/cache/WindowHost.h"
#include "core/global/Global.h"
#include "protocol/framework/ServerObjects.h"
#include "protocol/marketdata/BookMsgs.h"
#include "protocol/marketdata/QuoteMsgs.h"
#include "protocol/marketinfo/ScannerMsgs.h"
#include "protocol/session/SessionMsgs.h"

CRegBase::~CRegBase()
{
    // The derived part is already destroyed here, so ReceiverId can no longer be called;
    // DropReceiver needs no virtual method, unlike UnregisterReceiver. m_table is null when
    // nothing was registered or the table went first.
    if (m_table) m_table->DropReceiver(this);
}

CRegTable::CRegTable(CGlobal& global) : m_global(global), m_keys(HashSize / 2 + 1) {}

CRegTable::~CRegTable()
{
    // Parked links and entries are no longer reachable from m_keys, so the walk below would miss
    // them.
    FreePending();
    m_keys.ForEach([](const QString&, CRegEntry* first) {
        for (CRegEntry* e = first; e;) {
            for (CRegDest* d = e->m_first; d;) {
                // A receiver may outlive the table. Clearing its links and m_table keeps its
                // destructor from reaching into freed memory; a receiver with several links is
                // simply cleared again.
                if (d->m_receiver) {
                    d->m_receiver->m_links.clear();
                    d->m_receiver->m_table = nullptr;
                }
                CRegDest* next = d->m_next;
                delete d;
                d = next;
            }
            CRegEntry* next = e->m_next;
            delete e;
            e = next;
        }
    });
    m_keys.clear();
}

CRegEntry* CRegTable::FindEntry(QStringView key, int type) const
{
    CRegEntry* const* first = m_keys.Find(key);
    if (!first) return nullptr;
    CRegEntry* e = *first;
    while (e && e->m_msgType != type)
        e = e->m_next;
    return e;
}

bool CRegTable::Register(const QString& key, int type, CRegBase* receiver)
{
    if (!receiver) return false;
    bool isNew = false;
    CRegEntry* entry = nullptr;
    // This points at the map's own slot, which holds the head of the key's chain. A new type is
    // added at the tail, so the slot changes only for a new key.
    CRegEntry** first = m_keys.Find(key);
    if (!first) {
        entry = new CRegEntry;
        entry->m_msgType = type;
        entry->m_key = key;
        m_keys.Insert(key, entry);
        ++m_entryGeneration;
        isNew = true;
    } else {
        CRegEntry* last = nullptr;
        for (CRegEntry* e = *first; e; e = e->m_next) {
            if (e->m_msgType == type) {
                entry = e;
                break;
            }
            // When no entry matches, last ends up on the tail, where the new entry is hung.
            last = e;
        }
        if (!entry) {
            entry = new CRegEntry;
            entry->m_msgType = type;
            entry->m_key = key;
            entry->m_prev = last;
            last->m_next = entry;
            ++m_entryGeneration;
            isNew = true;
        }
    }
    // A receiver has at most one link per entry, so registering it twice does not deliver a
    // message to it twice.
    bool present = false;
    for (CRegDest* d = entry->m_first; d && !present; d = d->m_next)
        present = d->m_receiver == receiver;
    if (!present) {
        CRegDest* dest = new CRegDest;
        dest->m_receiver = receiver;
        dest->m_entry = entry;
        dest->m_prev = entry->m_last;
        if (entry->m_last)
            entry->m_last->m_next = dest;
        else
            entry->m_first = dest;
        entry->m_last = dest;
        receiver->m_links.append(dest);
        // A receiver remembers a single table, so all its links have to belong to the same one.
        receiver->m_table = this;
    }
    // The subscription has been made by this point; these two types only have their answer fixed.
    if (type == MsgTypes::OrderMsg || type == MsgTypes::BasketOrderMsg) return false;
    return isNew;
}

// Leaves two things to the caller: taking the link out of the receiver's m_links, and calling
// UnlinkEntry when the entry's m_first has become null.
void CRegTable::UnlinkDest(CRegDest* dest)
{
    CRegEntry* entry = dest->m_entry;
    if (dest->m_prev)
        dest->m_prev->m_next = dest->m_next;
    else
        entry->m_first = dest->m_next;
    if (dest->m_next)
        dest->m_next->m_prev = dest->m_prev;
    else
        entry->m_last = dest->m_prev;
    // The null receiver makes a running walk pass over this link.
    dest->m_receiver = nullptr;
    // A walk standing on this link still follows its m_next.
    if (m_delivering > 0)
        m_deadDests.push_back(dest);
    else
        delete dest;
}

void CRegTable::UnlinkEntry(CRegEntry* entry)
{
    // Tells holders of an entry pointer from Entry that it may no longer be valid.
    ++m_entryGeneration;
    // An entry without a predecessor is the head, so the map slot must move on to the next one. If
    // there is none, the key is erased, which keeps HoldsKey true only for keys that still have
    // entries.
    if (entry->m_prev) {
        entry->m_prev->m_next = entry->m_next;
    } else if (CRegEntry** first = m_keys.Find(entry->m_key)) {
        if (entry->m_next)
            *first = entry->m_next;
        else
            m_keys.Erase(entry->m_key);
    }
    if (entry->m_next) entry->m_next->m_prev = entry->m_prev;
    if (m_delivering > 0)
        m_deadEntries.push_back(entry);
    else
        delete entry;
}

void CRegTable::FreePending()
{
    for (CRegDest* d : m_deadDests)
        delete d;
    for (CRegEntry* e : m_deadEntries)
        delete e;
    m_deadDests.clear();
    m_deadEntries.clear();
}

bool CRegTable::Unregister(const QString& key, int type, CRegBase* receiver)
{
    CRegEntry** first = m_keys.Find(key);
    if (!first) return true;
    CRegEntry* entry = *first;
    while (entry && entry->m_msgType != type)
        entry = entry->m_next;
    if (!entry) return false;
    CRegDest* dest = entry->m_first;
    while (dest && dest->m_receiver != receiver)
        dest = dest->m_next;
    if (!dest || !receiver) return false;
    // Taken from the list first, because UnlinkDest may delete the link.
    receiver->m_links.removeOne(dest);
    UnlinkDest(dest);
    if (entry->m_first) return false;
    UnlinkEntry(entry);
    return true;
}

void CRegTable::UnregisterType(int type, CRegBase* receiver)
{
    if (!receiver) return;
    // The loop removes from m_links, so it walks a copy. m_table stays set, as links of other
    // types may remain.
    const QList<CRegDest*> links = receiver->m_links;
    for (CRegDest* dest : links) {
        CRegEntry* entry = dest->m_entry;
        if (entry->m_msgType != type) continue;
        receiver->m_links.removeOne(dest);
        UnlinkDest(dest);
        if (!entry->m_first) UnlinkEntry(entry);
    }
}

void CRegTable::DropReceiver(CRegBase* receiver)
{
    // The list is emptied in one step, so the loop need not remove links one by one.
    const QList<CRegDest*> links = std::exchange(receiver->m_links, {});
    for (CRegDest* dest : links) {
        CRegEntry* entry = dest->m_entry;
        UnlinkDest(dest);
        if (!entry->m_first) UnlinkEntry(entry);
    }
    receiver->m_table = nullptr;
}

// Works in two stages: the loop takes out every link and gathers what nobody wants any more, then
// the requests are sent with the table already up to date. The receiver must still be whole, since
// its ReceiverId is called for the scanner request.
void CRegTable::UnregisterReceiver(CRegBase* receiver)
{
    if (!receiver) return;
    CQuoteRqstMsg quotes;
    quotes.m_Level = 1;
    quotes.m_Registering = false;
    quotes.m_SnapQuote = false;
    quotes.m_Object = ServerObjects::Quotes();
    CRegisterMsg news, alerts, others;
    news.m_Registering = alerts.m_Registering = others.m_Registering = false;
    std::vector<std::unique_ptr<CBookRqstMsg>> books45, books184;
    bool scanner = false;

    const QList<CRegDest*> links = std::exchange(receiver->m_links, {});
    for (CRegDest* dest : links) {
        CRegEntry* entry = dest->m_entry;
        UnlinkDest(dest);
        // Other receivers still want this key and type, so the entry stays and no server is told.
        if (entry->m_first) continue;
        const QString& key = entry->m_key;
        // The two other registries may still need the key. Then nothing is sent for it, but the
        // entry is removed from this table all the same.
        if (!m_global.GetOldRegistration().HoldsKey(key) && !m_global.AxRegTableHoldsKey(key)) {
            switch (const int type = entry->m_msgType) {
            case MsgTypes::QuoteMsg: quotes.AddSymbol(key, QString()); break;
            case MsgTypes::BookUpdateMsg:
            case MsgTypes::BookSnapUpdateMsg: {
                // For the key "ABC@XY-1" the '@' is at 3, so the symbol is "ABC"; the rest "XY-1"
                // is cut at the dash and the origin is "XY". A key with no '@', or nothing before
                // it, gives no request, and the break still leads to UnlinkEntry.
                const qsizetype at = key.indexOf(QLatin1Char('@'));
                if (at < 1) break;
                auto book = std::make_unique<CBookRqstMsg>();
                book->m_Registering = 0;
                book->m_SnapQuote = false;
                book->m_Sym = key.left(at);
                const QString rest = key.mid(at + 1);
                const qsizetype dash = rest.indexOf(QLatin1Char('-'));
                book->m_Origin = dash < 0 ? rest : rest.left(dash);
                book->m_Object = m_global.GetCache().GetBookKey(book->m_Origin);
                (type == MsgTypes::BookUpdateMsg ? books45 : books184).push_back(std::move(book));
                break;
            }
            case MsgTypes::NewsHeadlineMsg:
                news.AddMsgType(type);
                news.AddObject(ServerObjects::News());
                break;
            case MsgTypes::Alert2Msg:
            case MsgTypes::NasdaqAlertMsg:
            case MsgTypes::BovespaAlertMsg:
            case MsgTypes::TmxAlertMsg:
            case MsgTypes::ArcaAlertMsg:
                alerts.AddMsgType(type);
                alerts.AddObject(ServerObjects::Alerts());
                break;
            // A flag is enough: several scanner keys still lead to one request.
            case MsgTypes::ScannerMsg: scanner = true; break;
            default:
                if (!key.contains(QLatin1Char('@'))) {
                    others.AddMsgType(type);
                    others.AddObject(key);
                }
                break;
            }
        }
        // Has to come last, because key refers to the entry's own m_key.
        UnlinkEntry(entry);
    }
    receiver->m_table = nullptr;

    CWindowHost& host = m_global.GetWindowHost();
    if (!quotes.m_Sym.isEmpty()) host.SendQuoteRequest(quotes, receiver);
    for (auto& book : books45)
        host.SendBookRequest(*book, receiver);
    for (auto& book : books184)
        host.SendMdBookRequest(*book, receiver);
    if (scanner) {
        CScannerRqstMsg scan;
        scan.m_Object = ServerObjects::Scanner();
        scan.m_Registering = 0;
        m_global.SendToQuoteServers(scan, ServerObjects::Scanner(), receiver->ReceiverId(), true);
    }
    if (!news.m_RegisterMsgType.isEmpty()) m_global.SendToQuoteServers(news, ServerObjects::News(), 0, true);
    if (!alerts.m_RegisterMsgType.isEmpty()) m_global.SendToAllQuoteConns(alerts);
    if (!others.m_RegisterMsgType.isEmpty() && m_global.HasDataSocket()) m_global.SendToServer(others);
}

int CRegTable::Dispatch(CBaseMsg& msg, QStringView key, void* item)
{
    return Deliver(FindEntry(key, msg.GetType()), msg, item);
}

int CRegTable::Deliver(const CRegEntry* entry, CBaseMsg& msg, void* item)
{
    if (!entry) return 0;
    int count = 0;
    // A hook may dispatch again, so this is a depth, not a flag. If an inner delivery freed the
    // parked links, the outer walk could be standing on one of them.
    ++m_delivering;
    // m_next is read after the hook returns, so changes the hook made to the chain are seen.
    for (CRegDest* d = entry->m_first; d; d = d->m_next) {
        if (CRegBase* receiver = d->m_receiver) {
            receiver->OnServerMessage(msg, item);
            ++count;
        }
    }
    if (--m_delivering == 0 && (!m_deadDests.empty() || !m_deadEntries.empty())) FreePending();
    return count;
}

bool CRegTable::HoldsKey(QStringView key) const
{
    return m_keys.Contains(key);
}

bool CRegTable::Holds(QStringView key, int type, const CRegBase* receiver) const
{
    const CRegEntry* entry = FindEntry(key, type);
    if (!entry) return false;
    for (const CRegDest* d = entry->m_first; d; d = d->m_next)
        if (d->m_receiver == receiver) return true;
    return false;
}

// Does not raise m_delivering, so a link removed by visit would be deleted under the walk; visit
// must leave the table unchanged.
void CRegTable::ForEach(const std::function<void(const QString&, int, CRegBase*)>& visit) const
{
    m_keys.ForEach([&](const QString& key, CRegEntry* first) {
        for (const CRegEntry* e = first; e; e = e->m_next)
            for (const CRegDest* d = e->m_first; d; d = d->m_next)
                visit(key, e->m_msgType, d->m_receiver);
    });
}
