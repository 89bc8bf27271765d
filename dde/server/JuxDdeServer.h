#pragma once
// juxdde's server: the conversations of the service "JUXDDE" (topics Q, P and R), the quote and
// position groups behind their links, and what goes to and comes from orvix on the link. Everything
// runs on the one thread: refreshes are posted to the event loop, batches and "~" waits are timers.
#include <array>
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "dde/layer/DdeServer.h"
#include "dde/server/DdeValues.h"
#include "dde/server/Links.h"
#include "dde/server/QuoteRequests.h"
#include "dde/server/TildeRequests.h"

class CBaseMsg;
class CQuoteItem;
class CQuoteMsg;
class CQuoteRplyMsg;
class CPositionMsg;
class CPositionRplyMsg;
struct CPositionFields;
class CAlert2Msg;
class CAcctMaintRqstMsg;
class CMdxListRply2Msg;
class CStationConfigMsg;

namespace JuxDde {

// The lamps of the Monitor, by the transaction that flashes them.
enum class Lamp { Done, RequestAll, RequestNew, PosListUpdated, SymAcctList, NewPositions };

class CJuxDdeServer : public QObject, public IDdeHandler {
public:
    static constexpr int ProcessType = 119;
    enum class PosListState { Asked = 0, Handed = 1, Stored = 2 };

    using SendFn = std::function<bool(CBaseMsg&)>;
    CJuxDdeServer(const QString& pid, bool manager, SendFn send, QObject* parent = nullptr);
    ~CJuxDdeServer() override;

    CDdeServer& Server() { return m_dde; }
    // The settings file ("$JuxLast.ini") whose PrePostTrades is read now and on general action 82.
    void SetSettingsFile(const QString& path);
    const QString& SettingsFile() const { return m_settingsFile; }
    void ReadPrePostTrades();
    bool PrePostTrades() const { return m_prePostTrades; }
    // Where orvix keeps its position files (tests use another).
    void SetPositionFolder(const QString& folder) { m_positionFolder = folder; }
    CQuotePacer& Pacer() { return m_pacer; }
    CTildeRequests& Tildes() { return m_tildes; }

    // ---- the link
    void OnIdentified();
    // One message from orvix (deleted by the caller afterwards).
    void OnMessage(CBaseMsg& msg);
    // The main window closes: the alert registration is withdrawn.
    void OnClosing();

    // ---- what the admin windows show
    struct Conversation {
        CDdeConversation* dde = nullptr;
        CLinks links;
        QSet<QByteArray> registered; // the symbols of its "REGARRAY" pokes
        bool adviseFailed = false;   // logged once
    };
    // Newest first, every group holding its own values.
    const std::vector<std::unique_ptr<Conversation>>& Conversations() const
    {
        SettleAll();
        return m_convs;
    }
    std::function<void(Lamp)> onLamp;
    std::function<void(const QString&)> onDebugLine;
    // The warnings of rejected requests: text and caption.
    std::function<void(const QString&, const QString&)> onWarning;
    // Things worth a line in the log (the first failed push of a conversation).
    std::function<void(const QString&)> onLog;

    // ---- state, for the tests
    const QByteArray& PositionsText() const { return m_positionsText; }
    qsizetype PendingSymbolCount() const { return m_pending.size(); }

    // ---- the conversations (our DDE layer)
    bool OnConnect(CDdeConversation& conv, const QByteArray& topic) override;
    void OnDisconnect(CDdeConversation& conv) override;
    bool OnAdviseStart(CDdeConversation& conv, quint16 format, const QByteArray& item) override;
    void OnAdviseStop(CDdeConversation& conv, const QByteArray& item) override;
    void OnRequest(CDdeConversation& conv, quint32 number, quint16 format, const QByteArray& item) override;
    bool OnPoke(CDdeConversation& conv, const QByteArray& item, const QByteArray& data) override;

    // The refreshes of the poke "DONE" (run on the event loop after the poke).
    void RefreshQuotes();
    void RefreshPositions();

private:
    Conversation* Find(const CDdeConversation& conv) const;
    Conversation* FindById(quint64 id) const;
    static bool IsQP(const QByteArray& topic) { return topic == "Q" || topic == "P"; }

    void Send(CBaseMsg& msg);
    void RequestQuote(const QByteArray& symbol, bool registering);
    void RequestQuotes(const QList<QByteArray>& symbols);
    // What an ended conversation held and no other holds: unsubscribed, and dropped from the
    // subscriptions and refreshes still to go.
    void ReleaseSymbols(const QSet<QByteArray>& symbols);
    bool IsHeld(const QByteArray& symbol) const;
    // The stored record of a position link's symbol and (upper-case) account; null when none.
    // False, with a log line, for a position with a field no position holds.
    bool IsSound(const CPositionFields& position) const;
    // The symbol a position link's quote is asked under: an option's with its class (".O") when a
    // stored position of it is an option named without one.
    QByteArray PositionQuoteSymbol(const QByteArray& symbol) const;
    const StoredPosition* FindStored(const QByteArray& symbol, const QByteArray& account) const;
    void RequestMarketAlertLists(const QList<QByteArray>& symbols);
    void RequestAccounts();
    void RequestPositions();
    void RequestAllPositions();
    void RegisterAlerts(bool registering);
    // The futures lists: the point value of each listed contract, which its quote record (one byte of
    // the multiplier) cannot carry. The Brazilian list is asked for once the station's region says so.
    void RequestFuturesList(const QString& key);
    void OnFuturesList(CBaseMsg& msg);
    // What a contract's per-unit money is multiplied by: a future's listed point value, else what its
    // quote reply gave (the group's, or another conversation's); an option without one, 100. 0 for a
    // future that neither gives (a feed's record carries no contract size): its money is not known.
    double ContractMultiplier(const StoredPosition& r, const CQuoteGroup* replied) const;

    void Advise(Conversation& conv, Item& item, bool quote, double value);
    // The frames of one group's quote items, made once and queued to each conversation whose group of
    // the symbol holds the same state (its own, and its followers').
    struct QuoteRun {
        std::vector<char> bytes;
        qsizetype used = 0;
        std::vector<qsizetype> ends;    // where each frame ends in bytes
        std::vector<const Item*> items; // each frame's item (for the log)
        bool allMade = true;            // no frame that cannot go
        void Clear();
        void Add(const Item& item, const QByteArray& frame) { Add(item, frame.constData(), frame.size()); }
        void Add(const Item& item, const char* frame, qsizetype size);
        void Add(const Item& item, const QByteArray& handle, quint16 format, const QByteArray& data);
        // Room for the next frame of size bytes (0: one that cannot go).
        char* Next(const Item& item, qsizetype size);
        void Grow(qsizetype size);
    };
    // A quote item's value: stored, and its frame added to the run when it changed (and its field is
    // entitled); the frame is shared by the conversations that push the same value under the same
    // item name.
    void RunSlot(QuoteRun& run, QuoteSlot& slot, double value);
    void RunText(QuoteRun& run, Item& item, const QByteArray& text);
    // The slot's text for a text field, else its value.
    void RunField(QuoteRun& run, QuoteSlot& slot, const QByteArray& text, double value);
    // The slots of a group with a value into the run: valueOf(slot, value, text) says whether the slot's
    // field has one, and gives it.
    template <class ValueOf> void RunSlots(QuoteRun& run, std::vector<QuoteSlot>& quoteSlots, ValueOf valueOf)
    {
        for (QuoteSlot& slot : quoteSlots) {
            double value = 0;
            QByteArray text;
            if (valueOf(slot, value, text)) RunField(run, slot, text, value);
        }
    }
    void QueueRun(Conversation& conv, const QuoteRun& run);
    void AdviseSlot(Conversation& conv, QuoteSlot& slot, double value);
    void Push(Conversation& conv, Item& item);
    void NotePushFailed(Conversation& conv, const Item& item);
    struct NumberText;
    // LinkData of a number, the last text of each field and form kept: the conversations that link the
    // same value of a quote share its text, made once. Null for a field with none.
    NumberText* NumberEntry(int field, double value, quint16 format);
    // Out of the way of the pushes that find them made: the text of a new value, and its frame under a
    // slot's name.
    static void MakeNumberText(NumberText& kept, int field, double value, quint16 format);
    static void MakeFrame(NumberText& kept, const QuoteSlot& slot);
    // The handle's bytes shared with every link of the same name (what the frames of a value are
    // shared by); the ones no link holds any more are let go when a conversation ends.
    QByteArray SharedHandle(const QByteArray& handle);
    void AdviseGroupAll(Conversation& conv, CQuoteGroup& group);

    void OnQuoteReply(CQuoteRplyMsg& reply);
    void ApplyReplyItem(const CQuoteItem& item);
    void OnQuoteUpdate(const CQuoteMsg& msg);
    void UpdatePositionPrices(const QByteArray& symbol, double last, bool lastTrade);
    // The conversations' groups of the symbol, their items' loads started (until the next call).
    const std::vector<std::pair<Conversation*, CQuoteGroup*>>& FindGroups(const QByteArray& symbol);
    // The conversations' groups of a symbol as found, and which of them share their state. Groups of
    // a symbol that hold the same values take a quote update to the same values, whatever fields they
    // link: the first of them is updated, and its fields' values worked out once for them all. Groups
    // that also hold item for item the same field, form, name and last value take it to the same
    // pushes: the first of them (the leader) makes them, and the others follow it. A follower's own
    // state stays untouched until it is settled.
    struct SymbolGroups {
        std::vector<std::pair<Conversation*, CQuoteGroup*>> groups;
        std::vector<int> values; // per group, the index of the group whose values it holds (its own when none)
        std::vector<int> fields; // per group, its values' field table
        std::vector<int> leader; // per group, the index of the group whose pushes it takes (its own when none)
        std::vector<int> run;    // per group, its leader's run
        int runs = 0;
        int tables = 0;
        std::vector<std::pair<Conversation*, CQuoteGroup*>> positioned; // the groups with position groups
        // While formed, the leaders' slots side by side (each leader's span of them), each by its class:
        // the slots of groups of the same values that hold the same field, form, name and last value
        // (or text) take a quote update alike, so each class is updated and its frame made once, and a
        // leader only picks its classes' frames in its own order. The groups' own slots and items stay
        // as they were until the symbol is settled.
        struct SlotClass {
            QuoteSlot slot;          // its first slot, with the value the quote updates left
            QByteArray text;         // a text field's last text
            quint64 updatedAt = 0;   // the quote update that last worked it out
            qsizetype frameAt = 0;   // that update's frame in m_classFrames
            qsizetype frameSize = 0; // 0: one that cannot go
            bool push = false;       // that update pushes the frame
        };
        struct Span {
            int begin = 0, end = 0;
        };
        std::vector<SlotClass> classes;
        std::vector<int> classOf; // the leaders' slots' classes, leader after leader
        std::vector<Span> spans;  // per group (a follower's empty)
        std::vector<char> followed; // per group, whether another follows it
        bool formed = false;     // compared since found or settled
        bool shared = false;     // a group follows another
        bool behind = false;     // a quote update changed the classes since they were made
    };
    SymbolGroups& GroupsOf(const QByteArray& symbol);
    void FormShares(SymbolGroups& groups);
    // Followers take their leader's state and stand alone again, until the symbol's next quote update
    // compares them afresh, and the leaders' items take their slots' values: before anything but a
    // quote update reads or changes a group.
    void Settle(const QByteArray& symbol) const;
    void SettleAll() const;
    static void SettleGroups(SymbolGroups& groups);
    void UpdatePositionPrices(const std::vector<std::pair<Conversation*, CQuoteGroup*>>& groups, double last);
    void OnAlert(const CAlert2Msg& alert);
    // A received alert that carries a halt, an imbalance or an indication goes on to OnAlert; so does every
    // entry of a market-alert list, as an alert.
    void OnAlertMsg(const CAlert2Msg& alert);
    void OnMdxList(const CMdxListRply2Msg& list);
    // The station's entitlements, and the Brazilian futures list asked once when its region is on.
    void OnStationConfig(const CStationConfigMsg& cfg);
    // An account's changed net liquidation value.
    void OnAcctUpdate(const CAcctMaintRqstMsg& update);
    void OnPositionReply(CPositionRplyMsg& reply);
    void OnPositionUpdate(const CPositionMsg& msg);
    void ApplyPosition(Conversation& conv, CQuoteGroup& group, CPosGroup& pos, const StoredPosition& rec);
    void OnAccountReply(CBaseMsg& msg);
    double NetLiq(const QByteArray& account, bool& known) const;

    QString m_pid;
    bool m_manager;
    SendFn m_send;
    CQuotePacer m_pacer;
    CTildeRequests m_tildes;
    std::vector<std::unique_ptr<Conversation>> m_convs;
    QHash<quint64, Conversation*> m_byId;

    QString m_settingsFile = QStringLiteral("./$JuxLast.ini");
    QString m_positionFolder;
    bool m_prePostTrades = false;
    bool m_closed = false;
    CEntitlements m_entitlements;
    bool m_lastEntitled = true, m_bidAskEntitled = true;
    struct NumberText {
        bool made = false;
        double value = 0;
        QByteArray data;
        // The AdviseData frame of data under the name whose bytes are at frameHandle (a shared handle,
        // which m_handles keeps where it is until a conversation ends), until data changes. The buffers
        // keep their room from value to value.
        const char* frameHandle = nullptr;
        qsizetype frameHandleSize = 0;
        QByteArray frame;
    };
    std::array<NumberText, 2 * 72> m_numberTexts; // by field, table form or not

    QHash<QByteArray, double> m_netLiq;   // the account table: NetLiq by account
    QHash<QString, double> m_pointValues; // the futures lists' point values by contract
    // A quote record's own symbol -> the spreadsheet symbol it is quoted under, where they differ.
    QHash<QByteArray, QByteArray> m_quotedAs;
    // A position link's symbol whose quote was asked under another (an option's with its class).
    QHash<QByteArray, QByteArray> m_positionQuotes;
    bool m_bmfListAsked = false;
    std::vector<StoredPosition> m_stored; // newest first
    QByteArray m_positionsText;
    PosListState m_posState = PosListState::Asked;
    std::vector<StoredPosition> m_newPositions;                  // newest first
    std::vector<std::pair<Conversation*, CQuoteGroup*>> m_found; // FindGroups's, kept for its room
    std::vector<int> m_foundLeader, m_foundRun;                  // the quote update's, the same
    std::vector<int> m_foundValues, m_foundFields;               // the same
    std::vector<std::pair<Conversation*, CQuoteGroup*>> m_foundPositioned; // the same
    std::vector<QuoteRun> m_runs;                                // the quote update's, one per leader
    // What a quote update gives each field, worked out once for the groups that hold the same values.
    struct FieldTable {
        static constexpr int Fields = 33;
        std::array<double, Fields> value{};
        quint64 has = 0; // a bit per field
        const QByteArray* text[Fields] = {};
    };
    std::vector<FieldTable> m_fieldTables; // the quote update's, one per group of values
    // A slot class's part of a quote update: its value or text from the table, and its frame when it
    // pushes one (as RunSlot and RunText make it).
    void UpdateClass(SymbolGroups::SlotClass& cls, const FieldTable& table);
    quint64 m_quoteUpdates = 0;
    QByteArray m_quoteSymbol, m_quoteTime; // the quote update's texts, their room kept
    QByteArray m_classFrames; // the quote update's frames of the slot classes
    QuoteRun m_run;                                              // the other advising paths', one group at a time
    // The conversations' groups by symbol as found, while CLinks::GroupsGeneration stays
    // m_groupsFoundAt; the symbols whose groups share or whose items are behind their slots.
    mutable QHash<QByteArray, SymbolGroups> m_groupsOf;
    mutable QSet<QByteArray> m_unsettled;
    quint64 m_groupsFoundAt = 0;
    QSet<QByteArray> m_handles;    // SharedHandle's
    QList<QByteArray> m_pending;   // symbols linked on Q since the last quote refresh, in order
    QSet<QByteArray> m_pendingSet; // the same, to look them up
    // Last: its conversations end (calling back into the state above) before that state goes.
    CDdeServer m_dde;
};

} // namespace JuxDde
