#pragma once
// CAxQuote: the quote object (JUXQuote): Level I registrations of symbols, whose snapshot and
// updates come as its events; level 2 books, the news feed, the market scanner and exchange
// alerts; and the injection of a quote of the client's own into the workstation, guarded by
// the station's access key.
#include <QString>

#include <QHash>
#include <QSet>
#include <optional>

#include "automation/AxObject.h"
#include "protocol/marketdata/QuoteMsgs.h"

class CAxServer;
class CQuoteInfo;

// The access key of quote injection: [Automation] InjectionKey of ".\$JuxGlobal.ini", and the
// key that a quote-providing add-on is built with when the station sets none.
QString AxInjectionAccessKey();

class CAxQuote : public CAxObject {
public:
    // Results of an injection.
    static constexpr qint32 InjectDone = 0;
    static constexpr qint32 InjectWrongKey = -1;
    static constexpr qint32 InjectNoSymbol = -2;
    static constexpr qint32 InjectNotAllowed = -15;

    CAxQuote(const CAxClass& cls, CAxServer& server);

    bool HandleCall(const QDBusMessage& call, const QDBusConnection& bus) override;
    bool GetProperty(const CAxMember& property, QVariant& value) override;
    bool SetProperty(const CAxMember& property, const QVariant& value) override;
    void OnFinalRelease() override;
    void OnRequestReply(CBaseMsg& msg) override;

    qint32 ObjectId() const { return m_objectId; }
    bool Detached() const { return m_detached; }
    // Pushes the injection quote into the workstation with key; the result code.
    qint32 Inject(const QString& key);
    // The live quote object of the server whose ObjectId is id; null when none (id 0: none).
    static CAxQuote* FindByObjectId(CAxServer& server, qint32 id);

    // A registration sent again (after a login): as the object's own RegisterQuote, not paced.
    void RegisterAgain(const QString& symbol, const QString& exchange) { PostRegistration(symbol, exchange, true, 0); }
    // A registration the cache answered: the record's snapshot (and its greeks) as a reply's would be.
    void AnswerFromRecord(const CQuoteInfo& record, bool greeks);

private:
    void ResetInjection();
    // False for the answer of a registration DeregisterAllQuotes dropped.
    bool TakeAwaitedReply(CQuoteRplyMsg& reply);
    // Posts a registration (or its removal) of symbol and exchange for this object, or for the
    // quote object whose ObjectId is objectId.
    // asked: the count of DeregisterAllQuotes when the registration was asked for (a paced one runs later).
    void PostRegistration(const QString& symbol, const QString& exchange, bool registering, qint32 objectId,
                          std::optional<quint64> asked = std::nullopt);
    void Detach();
    // Level 2 books of one symbol (the fields of a structJUXL2Rqst).
    void RegisterL2(const QVariantMap& request);
    // Takes this object off the key's receivers: true when no receiver, window or subscription
    // holds the key any more, so that its unsubscription goes out.
    bool LastToLeave(const QString& key, int msgType);
    void SendLevelTwoQuoteRequest(const QString& symbol, const QString& suffix, bool registering, bool specialInst);
    void SendBookRequest(const QString& symbol, const QString& key, const QString& origin, int displayType,
                         bool registering);
    void RegisterScanner(bool on);
    void RegisterNews(bool on);
    // Sets the alert switches and the cache's filters, then registers the alerts.
    void RegisterAlerts(bool on, bool allSymbols, bool noSnapshot, const QString& keys, const QString& types);

    CAxServer& m_server;
    CQuoteMsg m_injection;
    qint32 m_defaultQuantity = 0;
    QString m_defaultAccount;
    QString m_defaultDestination;
    qint32 m_quoteFlag = 1;
    qint32 m_objectId = 0;
    bool m_detached = false;
    // The object's own registrations asked of the quote servers and not answered yet (symbols upper
    // case), and those DeregisterAllQuotes dropped while they waited: their late answers register
    // nothing. A registration posted before DeregisterAllQuotes that runs after it asks nothing.
    QHash<QString, int> m_awaited;
    QSet<QString> m_dropped;
    quint64 m_deregistrations = 0;
};
