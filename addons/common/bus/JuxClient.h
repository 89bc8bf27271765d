#pragma once
// The add-ons' typed client of orvix's automation server on the session bus: the server's objects
// as proxies (events, order maintenance, quotes, orders), its event records as structs, and bus
// failures as the numbered errors the add-ons show. Calls block without running an event loop;
// events, the quote registrations' replies and the server watcher need the caller's event loop.
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantMap>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "addons/common/bus/JuxRecords.h"

class QDBusServiceWatcher;

// A failure: number 0 is none. Where the add-ons show one, the text is the number, a blank and the
// description.
struct CJuxError {
    int number = 0;
    QString description;

    explicit operator bool() const { return number != 0; }
    QString Text() const { return QString::number(number) + QLatin1Char(' ') + description; }
};

namespace JuxErrors {
constexpr int InvalidArgument = 5;
constexpr int PermissionDenied = 70;
constexpr int ObjectNotSet = 91;
constexpr int CannotCreate = 429;
constexpr int NotSupported = 438;
constexpr int ServerUnavailable = 462;
// Any other failure of the server, as the platform's unspecified-failure code.
constexpr int AutomationFailure = -2147467259;

CJuxError Make(int number, const QString& detail = {});
// The error of a reply (none for a reply that is not an error); creating: the reply of CreateObject.
CJuxError FromReply(const QDBusMessage& reply, bool creating = false);
} // namespace JuxErrors

class CJuxClient;

// One object of the server; released (without waiting) when the proxy goes.
class CJuxObject {
public:
    CJuxObject(CJuxClient& client, const QString& path, const char* interface);
    virtual ~CJuxObject();
    CJuxObject(const CJuxObject&) = delete;
    CJuxObject& operator=(const CJuxObject&) = delete;

    const QString& Path() const { return m_path; }
    // Releases the object now; later calls fail with 91.
    void Release();

    // A method of the object's interface; the reply's values, empty on a failure.
    QVariantList Call(const QString& member, const QVariantList& args = {}, CJuxError* error = nullptr);
    bool Put(const QString& property, const QVariant& value, CJuxError* error = nullptr);
    // The properties set in one go: every set is sent before the first reply is awaited (the server takes
    // them in order); false with the first failure.
    bool PutAll(const std::vector<std::pair<QString, QVariant>>& properties, CJuxError* error = nullptr);
    QVariant Get(const QString& property, CJuxError* error = nullptr);

protected:
    CJuxClient& m_client;
    QString m_path;
    QString m_interface;
};

// The events of one object (by their names) delivered to handlers on the client's thread.
class CJuxEventSink : public QObject {
    Q_OBJECT
public:
    CJuxEventSink(CJuxClient& client, const QString& path, const QString& source);
    ~CJuxEventSink() override;
    void Listen(const QString& event, std::function<void(const QDBusMessage&)> handler);
    // OnJUXShutdown, taken once: from the server, or from the watcher when orvix is gone without it
    // (then the client's ServerGone() is already true).
    std::function<void()> onShutdown;
    void TakeShutdown();

public slots:
    void OnSignal(const QDBusMessage& message);

private:
    CJuxClient& m_client;
    QString m_path;
    QString m_source;
    QStringList m_events;
    std::vector<std::pair<QString, std::function<void(const QDBusMessage&)>>> m_handlers;
    bool m_shutDown = false;
};

// JUXEvents: order events as records.
class CJuxEvents : public CJuxObject {
public:
    CJuxEvents(CJuxClient& client, const QString& path);
    ~CJuxEvents() override;
    // True: records (the only form the add-ons take).
    bool SetEventMode(bool records, CJuxError* error = nullptr);

    std::function<void(const JuxOrderUpdate&)> onOrderUpdate;
    std::function<void(const JuxOrderReject&)> onOrderReject;
    std::function<void(const JuxOrderConfirm&)> onOrderConfirm;
    std::function<void(const JuxTradeUpdate&)> onTradeUpdate;
    std::function<void()> onShutdown;

private:
    std::unique_ptr<CJuxEventSink> m_sink;
};

// JUXOrderMaint.
class CJuxOrderMaint : public CJuxObject {
public:
    CJuxOrderMaint(CJuxClient& client, const QString& path);
    // No result: a cancel the server refuses is not reported (the call itself succeeds).
    bool CancelOrder(const QString& account, qint32 orderRecordId, const QString& orderClOrderId,
                     const QString& cancelClOrderId, CJuxError* error = nullptr);
};

// JUXQuote: registrations are not awaited (RegisterQuote returns at once), yet a later
// DeregisterAllQuotes is never overtaken by one of them.
class CJuxQuote : public CJuxObject {
public:
    // Registrations on their way at once; the others wait their turn.
    static constexpr int RegistrationsInFlight = 8;

    CJuxQuote(CJuxClient& client, const QString& path);
    ~CJuxQuote() override;
    bool RegisterQuote(const QString& symbol, const QString& exchange, CJuxError* error = nullptr);
    // Drops the registrations not sent yet, waits for those on their way, then deregisters.
    bool DeregisterAllQuotes(CJuxError* error = nullptr);
    int PendingRegistrations() const { return int(m_waiting.size() + m_inFlight.size()); }

    std::function<void(const JuxQuoteSnap&)> onQuoteSnap;
    std::function<void(const JuxQuoteUpdate&)> onQuoteUpdate;
    std::function<void()> onShutdown;

private:
    struct Sent {
        quint64 id;
        QDBusPendingCall call;
    };
    void SendWaiting();
    void Answered(quint64 id);

    std::unique_ptr<CJuxEventSink> m_sink;
    std::deque<std::pair<QString, QString>> m_waiting;
    std::vector<Sent> m_inFlight;
    quint64 m_nextId = 1;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

// JUXOrder: one object, one submission. The property puts and SetOrderFlag go out at once without
// waiting for their answers; SubmitOrder (and Get) first waits for them, and a put the server refused
// is SubmitOrder's error: nothing is submitted then. So a put fails only for a released proxy.
class CJuxOrder : public CJuxObject {
public:
    CJuxOrder(CJuxClient& client, const QString& path);
    bool Put(const QString& property, const QVariant& value, CJuxError* error = nullptr);
    QVariant Get(const QString& property, CJuxError* error = nullptr);
    bool SetAccount(const QString& v, CJuxError* e = nullptr) { return Put(QStringLiteral("Account"), v, e); }
    bool SetSymbol(const QString& v, CJuxError* e = nullptr) { return Put(QStringLiteral("Symbol"), v, e); }
    bool SetQuantity(qint32 v, CJuxError* e = nullptr) { return Put(QStringLiteral("Quantity"), v, e); }
    bool SetDestination(const QString& v, CJuxError* e = nullptr) { return Put(QStringLiteral("Destination"), v, e); }
    bool SetSide(const QString& v, CJuxError* e = nullptr) { return Put(QStringLiteral("Side"), v, e); }
    bool SetTif(const QString& v, CJuxError* e = nullptr) { return Put(QStringLiteral("Tif"), v, e); }
    bool SetPriceType(qint32 v, CJuxError* e = nullptr) { return Put(QStringLiteral("PriceType"), v, e); }
    bool SetLimitPrice(double v, CJuxError* e = nullptr) { return Put(QStringLiteral("LimitPrice"), v, e); }
    bool SetClientOrderId(const QString& v, CJuxError* e = nullptr)
    {
        return Put(QStringLiteral("ClientOrderId"), v, e);
    }
    bool SetDisplay(qint32 v, CJuxError* e = nullptr) { return Put(QStringLiteral("Display"), v, e); }
    bool SetTag(const QString& v, CJuxError* e = nullptr) { return Put(QStringLiteral("Tag"), v, e); }
    bool SetExecInst(const QString& v, CJuxError* e = nullptr) { return Put(QStringLiteral("ExecInst"), v, e); }
    bool SetInstrument(const QString& v, CJuxError* e = nullptr) { return Put(QStringLiteral("Instrument"), v, e); }
    bool SetParentRecordId(qint32 v, CJuxError* e = nullptr) { return Put(QStringLiteral("ParentRecordId"), v, e); }
    bool SetCommissionName(const QString& v, CJuxError* e = nullptr)
    {
        return Put(QStringLiteral("CommissionName"), v, e);
    }
    // The leaves quantity (the server's name of the property).
    bool SetLeavesQuantity(qint32 v, CJuxError* e = nullptr) { return Put(QStringLiteral("LeavesQuantity"), v, e); }
    // Sets bit (number modulo 32) of the order's flag word.
    bool SetOrderFlag(qint32 bit, CJuxError* e = nullptr);
    // 0: accepted and passed on; negative: refused, nothing sent. Failures of the call itself, or of a
    // put before it, are errors (error set, result 0).
    qint32 SubmitOrder(CJuxError* error = nullptr);

private:
    bool Send(const QString& interface, const QString& member, const QVariantList& args, CJuxError* error);
    // The first failure of the calls on their way; they are done after it.
    CJuxError Settle();
    std::vector<QDBusPendingCall> m_pending;
};

// The client: the bus, the server's name, its objects and a watcher of the server.
class CJuxClient : public QObject {
    Q_OBJECT
public:
    static constexpr char DefaultService[] = "com.brevant.Orvix";
    static constexpr char ServerPath[] = "/com/brevant/Orvix";
    static constexpr char ServerInterface[] = "com.brevant.Orvix.Server";
    static constexpr char InterfacePrefix[] = "com.brevant.Orvix.";
    // A blocking call waits at most this long (the server holds paced calls up to their second).
    static constexpr int CallTimeoutMs = 30000;

    // The server's name an add-on program reaches: orvix's, or a test's own (ORVIX_AUTOMATION_SERVICE).
    static QString ProgramService();

    // service: the server's name (tests give their own).
    explicit CJuxClient(const QDBusConnection& bus = QDBusConnection::sessionBus(),
                        const QString& service = QLatin1String(DefaultService), QObject* parent = nullptr);
    ~CJuxClient() override;

    const QString& Service() const { return m_service; }
    QDBusConnection& Bus() { return m_bus; }
    // The server left the bus (orvix ended, killed or not); later calls fail with 462.
    bool ServerGone() const { return m_gone; }

    // Each fails with 429 when the server does not create the object.
    std::unique_ptr<CJuxEvents> CreateEvents(CJuxError* error = nullptr);
    std::unique_ptr<CJuxOrderMaint> CreateOrderMaint(CJuxError* error = nullptr);
    std::unique_ptr<CJuxQuote> CreateQuote(CJuxError* error = nullptr);
    std::unique_ptr<CJuxOrder> CreateOrder(CJuxError* error = nullptr);
    // Any class by its ProgID ("Brevant.JUXOrder"): the new object's path, empty on a failure.
    QString CreateObject(const QString& progId, CJuxError* error = nullptr);
    // Not awaited.
    void ReleaseObject(const QString& path);

    // A call sent without waiting; a default pending call when the server is gone.
    QDBusPendingCall Send(const QString& path, const QString& interface, const QString& member,
                          const QVariantList& args);
    // A blocking call; the reply (an error reply on a failure, with error set).
    QDBusMessage Call(const QString& path, const QString& interface, const QString& member, const QVariantList& args,
                      CJuxError* error);

    // Called once when the server leaves the bus, after every live sink took its shutdown.
    std::function<void()> onServerGone;

    // The members the client uses, as "Interface.Member" with the D-Bus signature of the arguments and
    // the reply (properties as "Interface.Property" and their type): checked against the server.
    struct UsedMember {
        const char* interface;
        const char* member;
        bool property;
        const char* in;
        const char* out;
    };
    static const std::vector<UsedMember>& UsedMembers();

private:
    friend class CJuxEventSink;
    void AddSink(CJuxEventSink* sink);
    void RemoveSink(CJuxEventSink* sink);
    void OnServerUnregistered();

    QDBusConnection m_bus;
    QString m_service;
    QDBusServiceWatcher* m_watcher = nullptr;
    std::vector<QPointer<CJuxEventSink>> m_sinks;
    bool m_gone = false;
};
