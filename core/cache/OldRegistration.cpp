#include "core/cache/OldRegistration.h"

#include <typeinfo>

#include "core/cache/MsgHandler.h"
#include "core/cache/RegTable.h"
#include "core/global/Global.h"
#include "protocol/marketdata/BookMsgs.h"
#include "protocol/marketdata/QuoteMsgs.h"
#include "protocol/transport/DataSocket.h"
#include "protocol/transport/MsgType.h"

COldRegistration::COldRegistration(CGlobal& global) : m_global(global)
{
    m_keys.rehash(HashSize);
}

COldRegistration::~COldRegistration()
{
    for (auto& [key, entries] : m_keys) {
        for (CMsgType* entry : entries) {
            for (CDataSocket* client : entry->m_subscribers)
                if (CDataSocket::IsLive(client)) client->m_registrations.removeAll(entry);
            delete entry;
        }
    }
}

CMsgType* COldRegistration::FindEntry(QStringView key, int type) const
{
    const auto it = m_keys.find(key);
    if (it == m_keys.end()) return nullptr;
    for (CMsgType* entry : it->second)
        if (entry->m_msgType == type) return entry;
    return nullptr;
}

const QList<CMsgType*>* COldRegistration::Entries(QStringView key) const
{
    const auto it = m_keys.find(key);
    return it == m_keys.end() ? nullptr : &it->second;
}

bool COldRegistration::AddSubscription(const QString& key, int type, CDataSocket* client)
{
    bool result = false;
    auto it = m_keys.find(QStringView(key));
    if (it == m_keys.end()) {
        it = m_keys.emplace(key, QList<CMsgType*>()).first;
        result = true;
    }
    CMsgType* entry = nullptr;
    for (CMsgType* e : it->second)
        if (e->m_msgType == type) entry = e;
    if (!entry) {
        entry = new CMsgType(type);
        entry->m_key = key;
        it->second.append(entry);
        result = true;
    }
    if (type == MsgTypes::OrderMsg || type == MsgTypes::BasketOrderMsg) result = false;
    if (client && !entry->m_subscribers.contains(client)) {
        entry->m_subscribers.append(client);
        client->m_registrations.append(entry);
    }
    return result;
}

bool COldRegistration::RemoveSubscription(const QString& key, int type, CDataSocket* client)
{
    const auto it = m_keys.find(QStringView(key));
    if (it == m_keys.end()) return true;
    QList<CMsgType*>& entries = it->second;
    CMsgType* entry = nullptr;
    for (CMsgType* e : entries)
        if (e->m_msgType == type) entry = e;
    if (!entry || !entry->m_subscribers.contains(client)) return false;
    entry->m_subscribers.removeOne(client);
    if (client) client->m_registrations.removeAll(entry);
    if (!entry->m_subscribers.isEmpty()) return false;
    entries.removeOne(entry);
    delete entry;
    if (entries.isEmpty()) m_keys.erase(it);
    return true;
}

void COldRegistration::RemoveSocket(CDataSocket* client)
{
    if (!client) return;
    std::unique_ptr<CQuoteRqstMsg> unsubscribe;
    while (!client->m_registrations.isEmpty()) {
        CMsgType* entry = client->m_registrations.takeFirst();
        if (!entry->m_subscribers.removeOne(client)) continue;
        if (!entry->m_subscribers.isEmpty()) continue;
        const auto it = m_keys.find(QStringView(entry->m_key));
        if (it == m_keys.end() || !it->second.contains(entry)) continue;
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
        it->second.removeOne(entry);
        delete entry;
        if (it->second.isEmpty()) m_keys.erase(it);
    }
    if (unsubscribe) m_global.GetMsgHandler().OnClientQuoteRequest(unsubscribe.get(), client);
}

int COldRegistration::SendToSubscribers(CBaseMsg& msg, const QString& key)
{
    if (m_keys.empty()) return 0;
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
        if (!CDataSocket::IsLive(client)) continue;
        client->SendData(bytes.constData(), int(bytes.size()), true);
        ++count;
    }
    return count;
}
