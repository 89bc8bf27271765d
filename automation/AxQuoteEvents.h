#pragma once
// CAxQuoteEvents: the quote objects' market data as events: a Level I snapshot when a quote
// registration's reply comes, then every update of the registered key, built on the
// user-interface thread and handed to the server's event queue. While the merge switch is on,
// the updates of one symbol for one object that come before the queue takes them are merged
// into one record, so a slow client does not pile up one event per tick; so are those of a
// client that does not read its events, until it does (CAxClientFlow).
#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "automation/AxRecords.h"

class CAlert2Msg;
class CAxObject;
class CAxServer;
struct CGenericEvent;
class CBookRplyMsg;
class CBookUpdateMsg;
class CMdx2Item;
class CMdxListRply2Msg;
class CNewsHeadlineMsg;
class CQuoteInfo;
class CQuoteItem;
class CQuoteMsg;
class CQuoteRplyMsg;
class CScannerMsg;

class CAxQuoteEvents {
public:
    static constexpr int QuoteMsgType = 13;
    static constexpr int BookMsgType = 45;
    static constexpr int NewsMsgType = 76;
    static constexpr int ScannerMsgType = 186;

    explicit CAxQuoteEvents(CAxServer& server);

    // Whether the station may pass market data to automation clients; the station's right
    // until a test sets another answer.
    void SetAllowed(std::function<bool()> allowed) { m_allowed = std::move(allowed); }
    bool Allowed() const;

    // The switches that shape the events (all off at start).
    void SetXml(bool on) { m_xml = on; }
    void SetMerge(bool on) { m_merge = on; }
    // Merging follows this setting when one is given (the station's "combine queued quotes").
    void SetMergeSetting(std::function<bool()> setting) { m_mergeSetting = std::move(setting); }
    bool MergeOn() const { return m_mergeSetting ? m_mergeSetting() : m_merge; }
    void SetLastSaleOnly(bool on) { m_lastSaleOnly = on; }
    void SetExtendedTrades(bool on) { m_extendedTrades = on; }
    bool Xml() const { return m_xml; }

    // The snapshot record of a quote item.
    CAxRecord SnapRecord(const CQuoteItem& item) const;
    void QueueSnap(CAxObject& object, const CQuoteItem& item);
    // An update of a Level I quote (item: the cache's record of the symbol, when there is one).
    void QueueUpdate(CAxObject& object, const CQuoteMsg& quote, const CQuoteItem* item);
    // The quote objects registered for the quote's key get its update.
    void Deliver(const CQuoteMsg& quote, const CQuoteItem* item);
    // A quote reply for object: the items that registered go in the table under their keys
    // (for the live quote object target, the one the reply was asked for) and each item's
    // snapshot goes to object. False when the reply named an object that is not there: then
    // nothing is registered.
    bool TakeReply(CAxObject& object, CAxObject* target, CQuoteRplyMsg& reply);

    // ---- level 2, news, scanner and market alerts
    // A level 2 quote: its bid, then its ask, to the objects registered for "symbol@2".
    void DeliverLevelTwo(const CQuoteMsg& quote);
    // A book change: one entry to the quote objects registered for its key.
    void DeliverBook(const CBookUpdateMsg& update);
    // A whole book, or a level 2 quote reply (which also registers target for "symbol@2"),
    // as one list for object. Only the entitled items are in the list.
    void TakeBookReply(CAxObject& object, CBookRplyMsg& reply);
    void TakeLevelTwoReply(CAxObject& object, CAxObject* target, CQuoteRplyMsg& reply);
    void DeliverNews(const CNewsHeadlineMsg& headline);
    void DeliverScanner(const CScannerMsg& hit);
    // A market alert, or the items of an alert list reply, to every live quote object, as the
    // alert switches and the cache's alert filters let them through.
    void DeliverAlert(const CAlert2Msg& alert);
    void DeliverAlertList(const CMdxListRply2Msg& reply);
    // An option's model values, computed again: a greeks event for every quote object registered
    // under key ("symbol@exchange").
    void DeliverGreeks(const QString& key, const CQuoteInfo& record);
    void QueueGreeks(CAxObject& object, const CQuoteInfo& record);
    // The alert switches, shared by every quote object (all off at start).
    void SetAlertSwitches(bool on, bool allSymbols, bool noSnapshot);
    bool AlertsOn() const { return m_alertsOn; }
    bool AlertsForAllSymbols() const { return m_alertsAll; }
    bool AlertsWithoutSnapshot() const { return m_alertsNoSnapshot; }

    // The records as the events carry them.
    static CAxRecord BookEntryRecord(const CBookUpdateMsg& update);
    static CAxRecord LevelTwoRecord(const CQuoteMsg& quote, bool bid);
    static CAxRecord NewsRecord(const CNewsHeadlineMsg& headline);
    static CAxRecord ScannerRecord(const CScannerMsg& hit);
    static CAxRecord AlertRecord(const CAlert2Msg& alert);
    static CAxRecord AlertItemRecord(const CMdx2Item& item, const QString& object);
    // The list of a book reply; of a level 2 quote reply without the items that are not entitled.
    static std::vector<CAxRecord> BookReplyRecords(CBookRplyMsg& reply);
    static std::vector<CAxRecord> LevelTwoReplyRecords(CQuoteRplyMsg& reply);

    // An event for a quote or book object: queued, or, while its client is held back
    // (CAxClientFlow), held here with the merged updates, in the order they came, until it reads
    // again. QueueOrHold keeps the event as it came; what it says of scope (a symbol's book, its
    // Level I values) then merges only into what is held after it. QueueOrMerge puts the event in
    // the place of the one held for the same object, scope and key (a book entry's side and
    // identifier, say), so that only the newest goes.
    void QueueOrHold(CAxObject& object, CGenericEvent event, const QString& scope = QString());
    void QueueOrMerge(CAxObject& object, CGenericEvent event, const QString& scope, const QString& key);

    // Hands the merged updates to the queue (the queue's own turn, a client that reads again, or,
    // with all, the server's stop); those of a client held back (CAxClientFlow) stay, unless all.
    void FlushMerged(bool all = false);
    // Merged updates not yet handed to the queue, of one object or of all.
    int MergingFor(qint32 receiver) const;
    // The object goes: its merged updates with it.
    void Forget(qint32 receiver);

    // What the server keeps for one client held back: past either bound the oldest of its events
    // are dropped (an eighth of the bound at a time), with a line in the log the first time in
    // each hold; the object's DroppedEventCount counts them.
    static constexpr qsizetype MaxHeldEvents = 20000;
    static constexpr qsizetype MaxHeldBytes = qsizetype(16) << 20;
    void SetHeldLimits(qsizetype events, qsizetype bytes)
    {
        m_maxHeldEvents = events;
        m_maxHeldBytes = bytes;
    }
    // The object's events dropped so far.
    qint64 DroppedFor(qint32 receiver) const { return m_dropped.value(receiver); }
    // What is kept for a client (its bus name), or for all, about in bytes.
    qsizetype HeldBytes(const QString& creator) const { return m_held.value(creator).bytes; }
    qsizetype HeldBytes() const;

private:
    struct Merging {
        CAxObject* object;
        CAxRecord record;
        QString key; // in m_mergeIndex; empty when nothing merges into it
        int kind = 0; // 0: a Level I update, its form chosen when it goes; else a held event's kind
        bool list = false;              // a held list: its entries in records, record unused
        std::vector<CAxRecord> records;
        qsizetype bytes = 0;
    };
    struct Held {
        qsizetype events = 0;
        qsizetype bytes = 0;
    };
    // Appends an update or held event, counted for its client.
    void Push(Merging m);
    static qsizetype BytesOf(const Merging& m);
    // Drops the oldest of creator's held events while it is past a bound.
    void BoundHeld(const QString& creator);
    // The counts again from what is kept.
    void RecountHeld();
    // As a record (recordKind) or, with the XML switch, as its XML kind: queued, or held
    // (QueueOrHold) without merging.
    void Queue(CAxObject& object, int recordKind, CAxRecord record);
    // The same, always queued.
    void Fire(CAxObject& object, int recordKind, CAxRecord record);
    // The merge key of a client held back: the count of events held in order for the scope keeps
    // merges after them.
    QString HeldKey(const QString& key, const CAxObject& object, const QString& scope) const;
    static QString ScopeKey(const CAxObject& object, const QString& scope);
    // The quote objects registered for key and type; every live quote object.
    QList<CAxObject*> QuoteReceivers(const QString& key, int msgType) const;
    QList<CAxObject*> LiveQuoteObjects() const;
    void QueueList(CAxObject& object, std::vector<CAxRecord> records);
    // The merge key of a symbol's updates for one object.
    static QString MergeKey(const QString& symbol, const QString& exchange, const CAxObject& object);
    void IndexMerging();
    // Whether an alert for symbol may go out as the switches say.
    bool AlertSymbolWanted(const QString& symbol) const;

    CAxServer& m_server;
    std::function<bool()> m_allowed;
    bool m_xml = false;
    bool m_merge = false;
    std::function<bool()> m_mergeSetting;
    bool m_lastSaleOnly = false;
    bool m_extendedTrades = false;
    bool m_alertsOn = false;
    bool m_alertsAll = false;
    bool m_alertsNoSnapshot = false;
    QHash<QString, qsizetype> m_mergeIndex; // merge key -> place in m_merging
    std::vector<Merging> m_merging;         // in the order they came
    QHash<QString, quint32> m_heldInOrder;  // by receiver and scope: the events held in order
    QHash<QString, Held> m_held;            // by client: what m_merging holds for it
    QHash<qint32, qint64> m_dropped;        // by receiver: held events dropped
    qsizetype m_maxHeldEvents = MaxHeldEvents;
    qsizetype m_maxHeldBytes = MaxHeldBytes;
    bool m_flushPosted = false;
};

class QDBusConnection;
class QDBusMessage;

// A quote or book registration under the shared limit of the server: run now when its second
// has room, else answered when its turn comes, with "Sending queued API quote requests..." in
// the main window's status bar meanwhile. work runs when the call's turn comes, on the object
// at object's path then (looked up again: its client may have released it or left meanwhile,
// and then the call is answered UnknownObject without running).
void AxPaceQuoteRequest(CAxServer& server, const CAxObject& object, const QDBusMessage& call,
                        const QDBusConnection& bus, std::function<void(CAxObject&)> work);
// After registrations ran or were dropped unrun (their object went): once none waits, the status
// bar stops saying that some do.
void AxQuoteRequestsSettled(CAxServer& server);
