#include "JuxFakeServer.h"

#include <QCoreApplication>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QTimer>

namespace {
// Unwraps D-Bus variants and object paths, whose content toString would not give. A Set of
// Quantity to 100 arrives as a variant and is logged as "100".
QString ArgText(const QVariant& v)
{
    if (v.canConvert<QDBusVariant>() && v.userType() == qMetaTypeId<QDBusVariant>())
        return qvariant_cast<QDBusVariant>(v).variant().toString();
    if (v.userType() == qMetaTypeId<QDBusObjectPath>()) return qvariant_cast<QDBusObjectPath>(v).path();
    return v.toString();
}
} // namespace

// Leaves the address empty if the daemon does not start.
CPrivateBus::CPrivateBus()
{
    // Without forking, the daemon stays a child process that the destructor can kill. It prints
    // its address to standard output, where it is read below.
    m_daemon.start(QStringLiteral("dbus-daemon"),
                   {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address=1")});
    if (!m_daemon.waitForStarted(10000)) return;
    // Output may come in pieces, so this waits for a whole line and gives up after ten seconds
    // without any.
    while (!m_daemon.canReadLine() && m_daemon.waitForReadyRead(10000)) {
    }
    m_address = QString::fromLatin1(m_daemon.readLine()).trimmed();
}

// Connections are closed while the daemon is still up, and only then is it killed.
CPrivateBus::~CPrivateBus()
{
    for (const QString& name : m_names)
        QDBusConnection::disconnectFromBus(name);
    m_daemon.kill();
    m_daemon.waitForFinished(10000);
}

QDBusConnection CPrivateBus::Connect(const QString& name)
{
    m_names.append(name);
    return QDBusConnection::connectToBus(m_address, name);
}

bool CFakeOrvix::handleMessage(const QDBusMessage& message, const QDBusConnection& connection)
{
    const QString member = message.member();
    bool hold = false;
    {
        // The lock covers just the flags and ends before Answer, which takes the same mutex.
        QMutexLocker lock(&mutex);
        hold = (holdRegistrations && member == QLatin1String("RegisterQuote")) ||
               (holdSubmit && member == QLatin1String("SubmitOrder"));
    }
    if (!hold) {
        Answer(message, connection);
        return true;
    }
    // Tells Qt that the reply comes later, from Answer. The lambda keeps copies of the message and
    // the connection, since both references end with this call.
    message.setDelayedReply(true);
    // Runs after the messages already waiting for this thread.
    QTimer::singleShot(0, this, [this, message, connection] { Answer(message, connection); });
    return true;
}

void CFakeOrvix::Answer(const QDBusMessage& message, const QDBusConnection& connection)
{
    const QString member = message.member();
    QStringList args;
    for (const QVariant& v : message.arguments())
        args.append(ArgText(v));
    // Held until the reply is sent, and the call is logged first: a client that has its answer
    // will find the call in the log.
    QMutexLocker lock(&mutex);
    // The arguments are interface, property and value; the interface is left out of the entry, as
    // in "Set Symbol=IBM".
    if (member == QLatin1String("Set"))
        log.append(QStringLiteral("Set %1=%2").arg(args.value(1), args.value(2)));
    else
        log.append((member + QLatin1Char(' ') + args.join(QLatin1Char(','))).trimmed());
    // A refused call is in the log but changes nothing, and the error applies to each call of that
    // name until the test removes it.
    if (errors.contains(member)) {
        connection.send(message.createErrorReply(errors.value(member), QStringLiteral("told to fail")));
        return;
    }
    QVariantList out;
    if (member == QLatin1String("CreateObject")) {
        // Takes the part after the dot: "Brevant.JUXOrder" gives "JUXOrder" and a path ending in
        // "JUXOrder/1". One counter serves all classes, so a number is not used twice.
        QString coclass = args.value(0).section(QLatin1Char('.'), 1, 1);
        // The caller's own bus name, to which Fire addresses its signals.
        lastCreator = message.service();
        out.append(QVariant::fromValue(
            QDBusObjectPath(QStringLiteral("/com/brevant/Orvix/%1/%2").arg(coclass).arg(++m_objects))));
    } else if (member == QLatin1String("Set")) {
        // Keyed by object path and property, so two objects do not share values.
        m_properties.insert(message.path() + QLatin1Char('/') + args.value(1),
                            qvariant_cast<QDBusVariant>(message.arguments().value(2)).variant());
    } else if (member == QLatin1String("Get")) {
        out.append(
            QVariant::fromValue(QDBusVariant(m_properties.value(message.path() + QLatin1Char('/') + args.value(1)))));
    } else if (member == QLatin1String("SubmitOrder")) {
        out.append(submitResult);
    }
    // Members without a branch above, such as ReleaseObject, get an empty reply.
    connection.send(message.createReply(out));
}

CFakeServer::CFakeServer(const QString& address, const QString& service)
    : m_address(address), m_service(service), m_name(QStringLiteral("fake-orvix-") + service), m_orvix(new CFakeOrvix)
{
    m_orvix->moveToThread(&m_thread);
    m_thread.start();
    // Blocking, so m_started is settled when the constructor returns. The object is registered
    // before the service name, so whoever sees the name can already call it. SubPath brings in
    // calls to every path below, as created objects are not registered singly.
    QMetaObject::invokeMethod(
        m_orvix,
        [this] {
            QDBusConnection bus = QDBusConnection::connectToBus(m_address, m_name);
            m_started =
                bus.isConnected() &&
                bus.registerVirtualObject(QStringLiteral("/com/brevant/Orvix"), m_orvix, QDBusConnection::SubPath) &&
                bus.registerService(m_service);
        },
        Qt::BlockingQueuedConnection);
}

// The object is deleted in its own thread, which needs that thread's event loop, so quit comes
// after it.
CFakeServer::~CFakeServer()
{
    Die();
    QMetaObject::invokeMethod(
        m_orvix, [this] { delete m_orvix; }, Qt::BlockingQueuedConnection);
    m_thread.quit();
    m_thread.wait();
}

QStringList CFakeServer::Log() const
{
    QMutexLocker lock(&m_orvix->mutex);
    return m_orvix->log;
}

void CFakeServer::ClearLog()
{
    QMutexLocker lock(&m_orvix->mutex);
    m_orvix->log.clear();
}

// Capturing by reference is sound because the caller blocks until the lambda has run. Needs the
// connection that Die closes, so it has to be called before that.
void CFakeServer::Fire(const QString& path, const QString& source, const QString& event, const QVariantList& args)
{
    QMetaObject::invokeMethod(
        m_orvix,
        [&] {
            QString creator;
            {
                QMutexLocker lock(&m_orvix->mutex);
                creator = m_orvix->lastCreator;
            }
            QDBusMessage signal = QDBusMessage::createTargetedSignal(creator, path, source, event);
            signal.setArguments(args);
            QDBusConnection(m_name).send(signal);
        },
        Qt::BlockingQueuedConnection);
}

void CFakeServer::Die()
{
    // A test may call this itself and the destructor calls it again; the second time does nothing.
    if (m_dead) return;
    m_dead = true;
    QMetaObject::invokeMethod(
        m_orvix,
        [this] {
            // Calls on their way to the object are queued to it as events, and an event dropped after
            // the connection is gone (with the object, at the end) answers on it and crashes: no call
            // reaches the object from here on, and those queued are dropped while the bus is still up.
            QDBusConnection(m_name).unregisterObject(QStringLiteral("/com/brevant/Orvix"));
            QCoreApplication::removePostedEvents(m_orvix);
            QDBusConnection::disconnectFromBus(m_name);
        },
        Qt::BlockingQueuedConnection);
}
