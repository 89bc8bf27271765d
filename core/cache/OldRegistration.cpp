/*
 * Keeps the subscriptions of local client sockets, by key and, under each key, by message type.
 * Every entry lists its sockets and each socket lists its entries, so both sides have to change
 * together. Adding and removing report whether the caller should pass the change on to a server,
 * and a closing socket is taken out of all its entries in one go. An outgoing message is encoded
 * once and sent to the sockets of its key and type. An entry goes when its last socket leaves, and
 * a key goes with its last entry.
 */
#include "core/cache/OldRegistration.h"

#include <typeinfo>

#include "core/cache/MsgHandler.h"
#include "core/cache/RegTable.h"
#include "core/global/Global.h"
#include "protocol/marketdata/BookMsgs.h"
#include "protocol/marketdata/QuoteMsgs.h"
#include "protocol/transport/DataSocket.h"
#include "protocol/transport/MsgType.h"

COldRegistration::COldRegistration(CGlobal& global) : m_global(global), m_keys(HashSize / 2 + 1) {}

COldRegistration::~COldRegistration()
{
    // The sockets are not touched (they may be gone already at the program's end); what
    // they keep of the entries is never read again.
    m_keys.ForEach([](const QString&, QList<CMsgType*>& entries) { qDeleteAll(entries); });
}

CMsgType* COldRegistration::FindEntry(QStringView key, int type) const
{
    const QList<CMsgType*>* entries = m_keys.Find(key);
    if (!entries) return nullptr;
    for (CMsgType* entry : *entries)
        if (entry->m_msgType == type) return entry;
    return nullptr;
}

const QList<CMsgType*>* COldRegistration::Entries(QStringView key) const
{
    return m_keys.Find(key);
}

// Returns true when the key or the type is new and the change has to go upstream: the first client
// of a pair gets true, the second false. A null client creates the entry without a subscriber.
bool COldRegistration::AddSubscription(const QString& key, int type, CDataSocket* client)
{
    const auto [entries, inserted] = m_keys.Insert(key, QList<CMsgType*>());
    bool result = inserted;
    CMsgType* entry = nullptr;
    for (CMsgType* e : *entries)
        if (e->m_msgType == type) entry = e;
    if (!entry) {
        entry = new CMsgType(type);
        entry->m_key = key;
        entries->append(entry);
        result = true;
    }
    // The two order types are recorded but never reported as new, so OnRegisterMsg does not
    // forward them.
    if (type == MsgTypes::OrderMsg || type == MsgTypes::BasketOrderMsg) result = false;
    if (client && !entry->m_subscribers.contains(client)) {
        entry->m_subscribers.append(client);
        client->m_registrations.append(entry);
    }
    return result;
}

// True means that nobody here needs the pair any more: the key is unknown, or the last subscriber
// has just left. A client that was not subscribed, or others remaining, gives false.
bool COldRegistration::RemoveSubscription(const QString& key, int type, CDataSocket* client)
{
    QList<CMsgType*>* found = m_keys.Find(key);
    if (!found) return true;
    QList<CMsgType*>& entries = *found;
    CMsgType* entry = nullptr;
    for (CMsgType* e : entries)
        if (e->m_msgType == type) entry = e;
    if (!entry || !entry->m_subscribers.contains(client)) return false;
    entry->m_subscribers.removeOne(client);
    if (client) client->m_registrations.removeAll(entry);
    if (!entry->m_subscribers.isEmpty()) return false;
    entries.removeOne(entry);
    delete entry;
    if (entries.isEmpty()) m_keys.Erase(key);
    return true;
}

void COldRegistration::RemoveSocket(CDataSocket* client)
{
    if (!client) return;
    std::unique_ptr<CQuoteRqstMsg> unsubscribe;
    // Taking from the front shortens the list even when an entry is skipped, so the loop ends.
    // Keys with '@' that no window holds are gathered into one unsubscribe request, sent only
    // after the table is in order.
    while (!client->m_registrations.isEmpty()) {
        CMsgType* entry = client->m_registrations.takeFirst();
        if (!entry->m_subscribers.removeOne(client)) continue;
        if (!entry->m_subscribers.isEmpty()) continue;
        QList<CMsgType*>* entries = m_keys.Find(entry->m_key);
        if (!entries || !entries->contains(entry)) continue;
        const QString key = entry->m_key;
        if (!key.isEmpty() && key.contains(QLatin1Char('@')) && !m_global.GetRegTable().HoldsKey(key) &&
            !m_global.AxRegTableHoldsKey(key)) {
            if (!unsubscribe) {
                unsubscribe = std::make_unique<CQuoteRqstMsg>();
                unsubscribe->m_Registering = false;
                unsubscribe->m_SnapQuote = false;
            }
            unsubscribe->AddSymbol(key, QString());
        }
        entries->removeOne(entry);
        delete entry;
        if (entries->isEmpty()) m_keys.Erase(key);
    }
    if (unsubscribe) m_global.GetMsgHandler().OnClientQuoteRequest(unsubscribe.get(), client);
}

int COldRegistration::SendToSubscribers(CBaseMsg& msg, const QString& key)
{
    if (m_keys.empty()) return 0;
    // An empty key argument means that the message's own object selects the subscribers.
    const QStringView k = key.isEmpty() ? QStringView(msg.m_Object) : QStringView(key);
    const CMsgType* entry = FindEntry(k, msg.GetType());
    if (!entry || entry->m_subscribers.isEmpty()) return 0;

    QByteArray bytes;
    if (msg.m_Encoding == MsgEncodings::Binary) {
        // Binary quotes and book updates go on in binary form (shorter); other binary
        // messages are not forwarded.
        unsigned char area[Frame::MaxBinaryFrameLen + 8];
        int len = 0;
        if (auto* q = dynamic_cast<CQuoteMsg*>(&msg))
            len = q->EncodeFrame(area);
        else if (auto* q2 = dynamic_cast<CQuote2Msg*>(&msg))
            len = q2->EncodeFrame(area);
        else if (auto* b = dynamic_cast<CBookUpdateMsg*>(&msg))
            len = b->EncodeBinary(area);
        if (len <= 0) return 0;
        bytes = QByteArray(reinterpret_cast<const char*>(area), len);
    } else if (typeid(msg) == typeid(CBaseMsg)) {
        // A message without a class of its own goes on as it was received: encoding it
        // would leave its body out.
        if (!msg.HasFrame()) return 0;
        bytes = msg.FrameBuffer();
    } else {
        bytes.reserve(1024);
        if (!msg.Encode(bytes)) return 0;
    }
    int count = 0;
    // The subscribers are copied: a failing send may make its owner drop the client.
    const QList<CDataSocket*> clients = entry->m_subscribers;
    for (CDataSocket* client : clients) {
        // Asked anew for each client, as an earlier send in this loop may have destroyed a later
        // one. The count is of sends tried, not of deliveries confirmed.
        if (!CDataSocket::IsLive(client)) continue;
        client->SendData(bytes.constData(), int(bytes.size()), true);
        ++count;
    }
    return count;
}
