#pragma once
// CAxRegTable: the automation objects' own subscription table, beside the windows' CRegTable:
// key -> one entry per message type -> the receivers in the order they subscribed. It answers
// whether a subscription is the first of its key and type, whether a removal left a key and
// type without receivers, and who receives a key and type; its request operations run the
// quote and book registrations of the objects on the user-interface thread, after the call
// that asked for them has returned, in the order they were made. One table for the program
// (the automation server's); it has no lock: everything here runs on the user-interface thread.
#include <QHash>
#include <QObject>
#include <QList>
#include <QSet>
#include <QString>
#include <functional>
#include <memory>

class CBookRqstMsg;
class CQuoteInfo;
class CQuoteRqstMsg;
class CRegBase;
class CRegisterMsg;

// What the table asks of the rest of the program: the other holders of a key, the symbol
// forms, and where its requests go. CAxGlobalOutlet is the program's.
class CAxRequestOutlet {
public:
    virtual ~CAxRequestOutlet() = default;
    // A window (CRegTable) or a local client program (COldRegistration) holds the key.
    virtual bool OthersHoldKey(const QString& key) = 0;
    virtual bool IsForexPair(const QString& symbol) = 0;
    virtual bool IsFuturesSymbol(const QString& symbol) = 0;
    // The last three characters of the server symbol when the symbol ends in a market suffix
    // (".LN"); empty when it has none.
    virtual QString MarketSuffix(const QString& symbol) = 0;
    virtual QString OptionsExchange() = 0;
    virtual QString BookKey(const QString& origin) = 0;
    // True when the automation symbol limit refuses the symbol (the client has been told).
    virtual bool RefuseSymbol(const QString& symbol) = 0;
    // The live quote object whose ObjectId is id; null when none.
    virtual CRegBase* FindQuoteObject(qint32 id) = 0;

    // The window manager's quote request flush (not batched).
    virtual void FlushQuoteRequest(CQuoteRqstMsg& request) = 0;
    // To the quote servers routed by the request's object key, converted.
    virtual void SendBookRequest(CBookRqstMsg& request, CRegBase* requester) = 0;
    virtual void SendNewsRegister(CRegisterMsg& request) = 0;
    virtual void SendAlertRegister(CRegisterMsg& request) = 0;
    virtual void SendGeneralRegister(CRegisterMsg& request) = 0;
    virtual void BroadcastLinkedSymbol(const QString& symbol, int group) = 0;

    // The cache's record of symbol and exchange when a quote reply has filled it (not a
    // future's): a registration is then answered from it; null when there is none.
    virtual const CQuoteInfo* CompleteQuote(const QString& symbol, const QString& exchange) { return nullptr; }
    // The program's switch that marks automation quote requests (SpecialInst 1).
    virtual bool MarkQuoteRequests() { return false; }
    // Nobody holds the key of symbol and exchange any more: the cache's record of it goes, so that
    // a later registration is not answered from values no longer streamed.
    virtual void ForgetQuote(const QString& symbol, const QString& exchange) {}
};

struct CAxRegEntry;

struct CAxRegDest {
    CRegBase* receiver = nullptr;
    CAxRegEntry* entry = nullptr;
};

struct CAxRegEntry {
    int msgType = 0;
    QString key;
    QList<CAxRegDest*> receivers; // in subscription order
};

// The record of a quote or book request (a book's exchange is its origin code).
struct CAxQuoteRequest {
    QString symbol;
    QString exchange;
    CRegBase* receiver = nullptr;
    qint32 requestId = 0;
};
using CAxBookRequest = CAxQuoteRequest;

struct CAxLinkRequest {
    int group = 0;
    QString symbol;
};

class CAxRegTable {
public:
    explicit CAxRegTable(CAxRequestOutlet* outlet = nullptr);
    virtual ~CAxRegTable();
    CAxRegTable(const CAxRegTable&) = delete;
    CAxRegTable& operator=(const CAxRegTable&) = delete;

    void SetOutlet(CAxRequestOutlet* outlet) { m_outlet = outlet; }
    CAxRequestOutlet* Outlet() const { return m_outlet; }

    // True when the (key, type) entry was created by this call; always false for types 6 and 152.
    bool AddRegistration(const QString& key, int msgType, CRegBase* receiver);
    // True when this removal dropped the last receiver of the (key, type) entry.
    bool RemoveRegistration(const QString& key, int msgType, CRegBase* receiver);
    // Every subscription of receiver goes; the keys left without any holder are unsubscribed.
    void RemoveReceiver(CRegBase* receiver);
    // The tables give back the room of what went (after many receivers left).
    void Squeeze();

    bool HoldsKey(const QString& key) const { return m_keys.contains(key); }
    bool HoldsReceiver(CRegBase* receiver) const { return m_byReceiver.contains(receiver); }
    // The receivers of a key and type, in subscription order (what a delivery walks).
    QList<CRegBase*> Receivers(const QString& key, int msgType) const;
    int KeyCount() const { return int(m_keys.size()); }
    // Every key with its entries, one per type, in the order the types came.
    const QHash<QString, QList<CAxRegEntry*>>& Keys() const { return m_keys; }

    // The companions kept in step: the quote events' registered symbols, the book holders
    // (symbol + origin).
    const QSet<QString>& QuoteSymbols() const { return m_quoteSymbols; }
    const QSet<QString>& BookHolders() const { return m_bookHolders; }
    // Told when a book holder (symbol + origin) comes or goes.
    void SetBookHolderHook(std::function<void(const QString& holder, bool added)> hook)
    {
        m_bookHolderHook = std::move(hook);
    }

    // ---- requests on the user-interface thread (each takes its record and frees it)
    void RegisterQuote(std::unique_ptr<CAxQuoteRequest> request);
    void UnregisterQuote(std::unique_ptr<CAxQuoteRequest> request);
    void RegisterBook(std::unique_ptr<CAxBookRequest> request);
    void UnregisterBook(std::unique_ptr<CAxBookRequest> request);
    void LinkSymbol(std::unique_ptr<CAxLinkRequest> request);
    // Runs work on the user-interface thread after the current call has returned; requests run
    // in the order they were posted. Work whose owner (the server) has gone is dropped.
    static void Post(QObject* owner, std::function<void()> work);

    // "%s@%s-%d" of a book: symbol, origin, display type.
    static QString BookKeyOf(const QString& symbol, const QString& origin, int displayType = 1);

private:
    CAxRegEntry* FindEntry(const QString& key, int msgType) const;
    void DropEntry(CAxRegEntry* entry);
    void Companions(const QString& key, int msgType, bool adding);
    // The quote request of a symbol as the registrations send it.
    void FillQuoteRequest(CQuoteRqstMsg& request, const QString& symbol, const QString& exchange);
    void FillBookRequest(CBookRqstMsg& request, const CAxBookRequest& record, bool registering);

    CAxRequestOutlet* m_outlet;
    QHash<QString, QList<CAxRegEntry*>> m_keys;          // a key's entries, one per type
    QHash<CRegBase*, QList<CAxRegDest*>> m_byReceiver;   // a receiver's links, in order
    QSet<QString> m_quoteSymbols;
    QSet<QString> m_bookHolders;
    std::function<void(const QString&, bool)> m_bookHolderHook;
};

// The program's outlet: the global services and the window manager.
class CAxGlobalOutlet : public CAxRequestOutlet {
public:
    bool OthersHoldKey(const QString& key) override;
    bool IsForexPair(const QString& symbol) override;
    bool IsFuturesSymbol(const QString& symbol) override;
    QString MarketSuffix(const QString& symbol) override;
    QString OptionsExchange() override;
    QString BookKey(const QString& origin) override;
    bool RefuseSymbol(const QString& symbol) override;
    CRegBase* FindQuoteObject(qint32 id) override;
    void FlushQuoteRequest(CQuoteRqstMsg& request) override;
    void SendBookRequest(CBookRqstMsg& request, CRegBase* requester) override;
    void SendNewsRegister(CRegisterMsg& request) override;
    void SendAlertRegister(CRegisterMsg& request) override;
    void SendGeneralRegister(CRegisterMsg& request) override;
    void BroadcastLinkedSymbol(const QString& symbol, int group) override;
    const CQuoteInfo* CompleteQuote(const QString& symbol, const QString& exchange) override;
    bool MarkQuoteRequests() override;
    void ForgetQuote(const QString& symbol, const QString& exchange) override;

    // Finds the live quote objects by ObjectId (the quote object's own class answers).
    std::function<CRegBase*(qint32)> findQuoteObject;

};
