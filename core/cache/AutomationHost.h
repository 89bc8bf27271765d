#pragma once
// CAutomationHost: what the cache, the subscription tables and the message handler need of
// the automation server: whether its registration table holds a subscription key (the
// unsubscribe decisions), and its live objects by receiver id (the requester of a reply).
// automation/ implements it; until the server is installed, CGlobal holds this base, which
// has no objects and no subscriptions.
#include <QString>
#include <QtGlobal>

class CBookUpdateMsg;
class CQuoteItem;
class CQuoteMsg;
class CRegBase;

class CAutomationHost {
public:
    virtual ~CAutomationHost() = default;

    virtual bool AxRegTableHoldsKey(const QString& key) const { return false; }
    // The live automation object whose receiver id is id; null when none.
    virtual CRegBase* FindAutomationObject(qint32 id) { return nullptr; }

    // A level 1 quote as the quote subscribers get it (record: the cache's record of the
    // symbol, when it has one), and a change of a book: the automation objects registered for
    // its key get their events.
    virtual void DeliverQuote(const CQuoteMsg& quote, const CQuoteItem* record) {}
    virtual void DeliverBookUpdate(const CBookUpdateMsg& update) {}

    // The host of a program without an automation server.
    static CAutomationHost& None();
};
