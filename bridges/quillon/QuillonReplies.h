#pragma once
// What Quillon's replies share: the request fields a quote reply (or a request's copy) echoes
// (CopyQuoteRequestFields) and the replies kept open until the service completes them.
#include <QByteArray>
#include <memory>
#include <type_traits>
#include <unordered_map>

#include "protocol/marketdata/QuoteRqstFields.h"

// Open replies by request number (a chain's by its request text), each with the time it was
// opened: one whose completion never comes is dropped after its lifetime, with a log line.
template <class Key, class Msg> class CTimedReplies {
public:
    void Open(const Key& key, std::unique_ptr<Msg> reply, qint64 nowMs) { m_open[key] = {std::move(reply), nowMs}; }
    // The open reply, or nullptr.
    Msg* Find(const Key& key) const
    {
        const auto it = m_open.find(key);
        return it == m_open.end() ? nullptr : it->second.reply.get();
    }
    // The open reply taken out, or nullptr.
    std::unique_ptr<Msg> Take(const Key& key)
    {
        const auto it = m_open.find(key);
        if (it == m_open.end()) return nullptr;
        std::unique_ptr<Msg> reply = std::move(it->second.reply);
        m_open.erase(it);
        return reply;
    }
    int Size() const { return int(m_open.size()); }

    // Drops the replies opened lifetimeMs or more before nowMs, one line each through log (kind
    // names them: "chain", "tick", ...).
    template <class Log> int Expire(qint64 nowMs, qint64 lifetimeMs, const char* kind, Log&& log)
    {
        int expired = 0;
        for (auto it = m_open.begin(); it != m_open.end();) {
            if (nowMs - it->second.since < lifetimeMs) {
                ++it;
                continue;
            }
            QByteArray key;
            if constexpr (std::is_same_v<Key, QByteArray>)
                key = it->first;
            else
                key = QByteArray::number(it->first);
            log(QByteArray("Expired ") + kind + " rply [" + key + "] after " + QByteArray::number(lifetimeMs / 1000) +
                " s without its completion");
            it = m_open.erase(it);
            ++expired;
        }
        return expired;
    }

private:
    struct Entry {
        std::unique_ptr<Msg> reply;
        qint64 since = 0;
    };
    std::unordered_map<Key, Entry> m_open;
};
