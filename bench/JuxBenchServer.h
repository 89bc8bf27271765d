#pragma once
// A stand-in automation server on a thread of its own, answering every call at once: a new path for
// CreateObject, 0 for SubmitOrder, nothing for the rest (a property set, InjectQuote), so that a figure is
// the client's and the bus's. Needs a session bus (dbus-run-session).
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVirtualObject>
#include <QThread>

class JuxBenchServer : public QDBusVirtualObject {
public:
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override
    {
        QVariantList out;
        if (message.member() == QLatin1String("CreateObject"))
            out.append(
                QVariant::fromValue(QDBusObjectPath(QStringLiteral("/com/brevant/Orvix/JUXOrder/%1").arg(++m_n))));
        else if (message.member() == QLatin1String("SubmitOrder"))
            out.append(0);
        connection.send(message.createReply(out));
        return true;
    }
    QString introspect(const QString&) const override { return {}; }

private:
    int m_n = 0;
};

// The server started under Service() for the host's life.
class JuxBenchHost {
public:
    JuxBenchHost()
        : m_service(QStringLiteral("com.brevant.OrvixJuxBench.P%1").arg(QCoreApplication::applicationPid())),
          m_server(new JuxBenchServer)
    {
        m_server->moveToThread(&m_thread);
        m_thread.start();
        QMetaObject::invokeMethod(
            m_server,
            [this] {
                QDBusConnection bus =
                    QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("jux-bench-server"));
                m_started = bus.registerVirtualObject(QStringLiteral("/com/brevant/Orvix"), m_server,
                                                      QDBusConnection::SubPath) &&
                            bus.registerService(m_service);
            },
            Qt::BlockingQueuedConnection);
    }
    ~JuxBenchHost()
    {
        QMetaObject::invokeMethod(
            m_server,
            [this] {
                QDBusConnection::disconnectFromBus(QStringLiteral("jux-bench-server"));
                delete m_server;
            },
            Qt::BlockingQueuedConnection);
        m_thread.quit();
        m_thread.wait();
    }
    JuxBenchHost(const JuxBenchHost&) = delete;
    JuxBenchHost& operator=(const JuxBenchHost&) = delete;

    bool Started() const { return m_started; }
    const QString& Service() const { return m_service; }

private:
    QString m_service;
    QThread m_thread;
    JuxBenchServer* m_server;
    bool m_started = false;
};
