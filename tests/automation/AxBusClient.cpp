/*
 * Sends D-Bus calls to the automation server and waits for each answer without blocking the
 * thread, which may be the one that serves them. CallServer, Create and Introspect all go through
 * Call and differ in the path they address and what they take from the reply. The connection is
 * found by its name, so clients that live at the same time need different names.
 */
#include "AxBusClient.h"

#include <QCoreApplication>
#include <QDBusPendingCall>
#include <algorithm>

#include "automation/AxClassTable.h"
#include "common/TestWait.h"

AxBusClient::AxBusClient(const QString& name)
    : m_name(name), m_bus(QDBusConnection::connectToBus(QDBusConnection::SessionBus, name))
{
}

AxBusClient::~AxBusClient()
{
    // After an explicit Disconnect there is no connection of this name left, and the second call
    // changes nothing.
    Disconnect();
}

void AxBusClient::Disconnect()
{
    // The connection closes with its last reference.
    m_bus = QDBusConnection(QStringLiteral("ax-gone"));
    QDBusConnection::disconnectFromBus(m_name);
}

QDBusMessage AxBusClient::Call(const QString& path, const QString& iface, const QString& member,
                               const QVariantList& args)
{
    QDBusMessage call = QDBusMessage::createMethodCall(AxTestService(), path, iface, member);
    call.setArguments(args);
    QDBusPendingCall pending = m_bus.asyncCall(call, 5000);
    // The wait is longer than the call's own limit of 5000 ms, so a server that stays silent ends
    // in an error reply rather than an unfinished call.
    WaitFor([&] { return pending.isFinished(); }, 6000);
    return pending.reply();
}

QDBusMessage AxBusClient::CallServer(const QString& member, const QVariantList& args)
{
    return Call(QLatin1String(AxBus::ServerPath), QLatin1String(AxBus::ServerInterface), member, args);
}

QString AxBusClient::Create(const QString& progId, QString* error)
{
    const QDBusMessage reply = CallServer(QStringLiteral("CreateObject"), {progId});
    if (reply.type() != QDBusMessage::ReplyMessage) {
        // Set only on failure, to the bus name of the error and not its text.
        if (error) *error = reply.errorName();
        return {};
    }
    return qvariant_cast<QDBusObjectPath>(reply.arguments().value(0)).path();
}

QString AxBusClient::Introspect(const QString& path)
{
    const QDBusMessage reply =
        Call(path, QStringLiteral("org.freedesktop.DBus.Introspectable"), QStringLiteral("Introspect"));
    return reply.arguments().value(0).toString();
}

QString AxTestService()
{
    return QStringLiteral("com.brevant.OrvixTest.P%1").arg(QCoreApplication::applicationPid());
}

bool FirstAnswered(const std::vector<QDBusPendingCall>& calls, size_t n)
{
    // n must not be more than the number of calls; with n = 0 the answer is true at once.
    return std::all_of(calls.begin(), calls.begin() + std::ptrdiff_t(n),
                       [](const QDBusPendingCall& c) { return c.isFinished(); });
}

bool HaveSessionBus()
{
    return QDBusConnection::sessionBus().isConnected();
}
