#pragma once
// What Quillon's replies share: the request fields a quote reply (or a request's copy) echoes
// (CopyQuoteRequestFields) and the replies kept open until the service completes them.
#include <QByteArray>
#include <memory>
#include <unordered_map>

#include "protocol/marketdata/QuoteRqstFields.h"

// Open replies by request number (a chain's by its request text): each stays until the service
// completes it (a number used again takes its place).
template <class Key, class Msg> class COpenReplies {
public:
    void Open(const Key& key, std::unique_ptr<Msg> reply) { m_open[key] = std::move(reply); }
    // The open reply, or nullptr.
    Msg* Find(const Key& key) const
    {
        const auto it = m_open.find(key);
        return it == m_open.end() ? nullptr : it->second.get();
    }
    // The open reply taken out, or nullptr.
    std::unique_ptr<Msg> Take(const Key& key)
    {
        const auto it = m_open.find(key);
        if (it == m_open.end()) return nullptr;
        std::unique_ptr<Msg> reply = std::move(it->second);
        m_open.erase(it);
        return reply;
    }
    int Size() const { return int(m_open.size()); }

private:
    std::unordered_map<Key, std::unique_ptr<Msg>> m_open;
};
