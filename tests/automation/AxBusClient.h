#pragma once
// A client of the automation server on its own connection to the session bus (its own unique
// name), calling without blocking the thread that serves the server.
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCall>
#include <QString>
#include <QVariantList>
#include <vector>

class AxBusClient {
public:
    explicit AxBusClient(const QString& name);
    ~AxBusClient();
    AxBusClient(const AxBusClient&) = delete;
    AxBusClient& operator=(const AxBusClient&) = delete;

    QDBusConnection& Bus() { return m_bus; }
    QString UniqueName() const { return m_bus.baseService(); }
    // Leaves the bus (as a client that ends without releasing).
    void Disconnect();

    QDBusMessage Call(const QString& path, const QString& iface, const QString& member,
                      const QVariantList& args = {});
    QDBusMessage CallServer(const QString& member, const QVariantList& args);
    // The path of a new object; empty on an error.
    QString Create(const QString& progId, QString* error = nullptr);
    QString Introspect(const QString& path);

private:
    QString m_name;
    QDBusConnection m_bus;
};

// True when a session bus is there (scripts/test starts a private one).
bool HaveSessionBus();
// True once the first n of the calls have their answers.
bool FirstAnswered(const std::vector<QDBusPendingCall>& calls, size_t n);
// The name the test's server takes: one per test process, since the test programs share one bus with
// each other and with the workstation's own tests.
QString AxTestService();

// The names on the bus of the automation interfaces a client calls, and of those the objects' events come from.
inline const QString kAxAppIface = QStringLiteral("com.brevant.Orvix.IJUXApp");
inline const QString kAxOrderIface = QStringLiteral("com.brevant.Orvix.IJUXOrder");
inline const QString kAxOrderMaintIface = QStringLiteral("com.brevant.Orvix.IJUXOrderMaint");
inline const QString kAxAcctIface = QStringLiteral("com.brevant.Orvix.IJUXAcctMaint");
inline const QString kAxQuoteIface = QStringLiteral("com.brevant.Orvix.IJUXQuote");
inline const QString kAxBookIface = QStringLiteral("com.brevant.Orvix.IJUXBook");
inline const QString kAxEventsSource = QStringLiteral("com.brevant.Orvix._IJUXEventsEvents");
inline const QString kAxPositionSource = QStringLiteral("com.brevant.Orvix._IJUXPositionEvents");
inline const QString kAxAcctSource = QStringLiteral("com.brevant.Orvix._IJUXAcctMaintEvents");
inline const QString kAxQuoteSource = QStringLiteral("com.brevant.Orvix._IJUXQuoteEvents");
inline const QString kAxBookSource = QStringLiteral("com.brevant.Orvix._IJUXBookEvents");
