#pragma once
// CAutomationHost: what the cache, the subscription tables and the message handler need of
// the automation server: whether its registration table holds a subscription key (the
// unsubscribe decisions), its live objects by receiver id (the requester of a reply), and the
// events the message handlers hand it. automation/ implements it; until the server is
// installed, CGlobal holds this base, which has no objects, no subscriptions and takes no event.
#include <QString>
#include <QStringList>
#include <QtGlobal>

class CBookUpdateMsg;
class CQuoteItem;
class CQuoteMsg;
class CRegBase;
class COrderUpdateMsg;
class CTradeUpdateMsg;
class COrderMsg;
class COrderIdMsg;
class CPositionMsg;
class CPositionRplyMsg;
class CAcctMaintRqstMsg;
class CAlert2Msg;
class CMdxListRply2Msg;
class CQuoteInfo;
class CNewsHeadlineMsg;
class CScannerMsg;

class CAutomationHost {
public:
    virtual ~CAutomationHost() = default;

    virtual bool AxRegTableHoldsKey(const QString& key) const { return false; }
    // The live automation object whose receiver id is id; null when none.
    virtual CRegBase* FindAutomationObject(qint32 id) { return nullptr; }

    // ---- order and trade events: called on the user-interface thread as the messages arrive
    // (the order and trade updates the cache takes, just before it takes them; an update left for its
    // list's blocks makes no event).
    virtual void QueueOrderUpdateEvent(const COrderUpdateMsg&) {}
    virtual void QueueTradeUpdateEvent(const CTradeUpdateMsg&) {}
    // An order the data server returned with reject reasons.
    virtual void QueueOrderRejectEvent(const COrderMsg&) {}
    // An order id message with a confirmation, after the cache took it.
    virtual void QueueOrderConfirmEvent(const COrderIdMsg&) {}
    // A symbol sent to a link group above 0; a symbol a window took up.
    virtual void QueueLinkSymbolEvent(int linkGroup, const QString& symbol, const QString& text) {}
    virtual void QueueSymbolDropEvent(int linkGroup, const QString& symbol, const QString& text) {}

    // ---- positions and accounts
    // A real-time position change, before the cache takes it.
    virtual void QueuePositionUpdateEvent(const CPositionMsg&) {}
    // The positions of a reply the cache took, as one snapshot (the last one marked).
    virtual void QueuePositionReplyEvents(const CPositionRplyMsg&) {}
    // An update of a known account, after the cache took it.
    virtual void QueueAcctUpdateEvent(const CAcctMaintRqstMsg&) {}

    // A level 1 quote as the quote subscribers get it (record: the cache's record of the
    // symbol, when it has one), and a change of a book: the automation objects registered for
    // its key get their events.
    virtual void DeliverQuote(const CQuoteMsg& quote, const CQuoteItem* record) {}
    virtual void DeliverBookUpdate(const CBookUpdateMsg& update) {}
    // Whether a book object registered the book of symbol + origin (its last bid and ask are kept).
    virtual bool HasBookHolder(const QString& symbol, const QString& origin) const { return false; }
    // The quote objects' market feeds, entitled ones only: a level 2 quote, a news headline, a
    // scanner hit, a market alert, and the reply to an alert list request that no window took.
    virtual void DeliverLevelTwoQuote(const CQuoteMsg& quote) {}
    virtual void DeliverNews(const CNewsHeadlineMsg& headline) {}
    virtual void DeliverScanner(const CScannerMsg& hit) {}
    virtual void DeliverMarketAlert(const CAlert2Msg& alert) {}
    virtual void DeliverAlertList(const CMdxListRply2Msg& reply) {}
    // An option record's model values, computed again: the quote objects registered under key
    // ("symbol@exchange") get its greeks.
    virtual void DeliverGreeks(const QString& key, const CQuoteInfo& record) {}
    // The keys of the quote objects' level 1 registrations, and one key registered again (after a
    // login) for every quote object that holds it.
    virtual QStringList AutomationQuoteKeys() const { return {}; }
    virtual void RegisterAutomationQuote(const QString& key, const QString& symbol, const QString& exchange) {}

    // The trader switched the combining of queued quotes: the quotes combined so far go on to
    // their objects' queues, none is kept back under the old switch.
    virtual void EmptyCombinedQuotes() {}

    // The main window's "ActiveX Info" command: the server's information dialog (nothing without a server).
    virtual void ShowInfoDialog() {}

    // The host of a program without an automation server.
    static CAutomationHost& None();
};
