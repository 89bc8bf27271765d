#pragma once
// A stand-in for orvix's automation server on a private bus (a dbus-daemon of the test's own), served
// on a thread of its own so that the client's blocking calls can be answered. It answers what it is
// told and keeps a log of what it ran, in the order it ran it.
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QMap>
#include <QMutex>
#include <QProcess>
#include <QStringList>
#include <QThread>
#include <gtest/gtest.h>
#include <memory>

// A dbus-daemon of the test's own; its address, empty when it could not start.
class CPrivateBus {
public:
    CPrivateBus();
    ~CPrivateBus();
    const QString& Address() const { return m_address; }
    // A new client connection of the test (closed when the bus goes).
    QDBusConnection Connect(const QString& name);

private:
    QProcess m_daemon;
    QString m_address;
    QStringList m_names;
};

class CFakeOrvix : public QDBusVirtualObject {
    Q_OBJECT
public:
    explicit CFakeOrvix(QObject* parent = nullptr) : QDBusVirtualObject(parent) {}
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override;
    QString introspect(const QString&) const override { return {}; }

    // Guarded by mutex: what the server answers and what it ran.
    mutable QMutex mutex;
    // member -> error name it answers with.
    QMap<QString, QString> errors;
    qint32 submitResult = 0;
    // RegisterQuote runs (and is answered) after the calls already waiting, as the paced server does.
    bool holdRegistrations = false;
    // SubmitOrder is answered after the calls already waiting.
    bool holdSubmit = false;
    QStringList log;
    QString lastCreator;

private:
    void Answer(const QDBusMessage& message, const QDBusConnection& connection);
    int m_objects = 0;
    QMap<QString, QVariant> m_properties;
};

class CFakeServer {
public:
    CFakeServer(const QString& address, const QString& service);
    ~CFakeServer();
    bool Started() const { return m_started; }
    CFakeOrvix& Orvix() { return *m_orvix; }
    QStringList Log() const;
    void ClearLog();
    // Sends an event of an object to its creator.
    void Fire(const QString& path, const QString& source, const QString& event, const QVariantList& args = {});
    // Leaves the bus at once, as a killed orvix does.
    void Die();

private:
    QString m_address, m_service, m_name;
    QThread m_thread;
    CFakeOrvix* m_orvix;
    bool m_started = false;
    bool m_dead = false;
};

// A private bus with the stand-in server of the service on it; the test is skipped when no
// dbus-daemon starts. A fixture's own SetUp calls this one's first and goes on only when it passed.
class FakeServerFixture : public ::testing::Test {
protected:
    explicit FakeServerFixture(QString serviceName = QStringLiteral("com.brevant.OrvixFake"))
        : service(std::move(serviceName))
    {
    }
    void SetUp() override
    {
        bus = std::make_unique<CPrivateBus>();
        if (bus->Address().isEmpty()) GTEST_SKIP() << "no dbus-daemon";
        server = std::make_unique<CFakeServer>(bus->Address(), service);
        ASSERT_TRUE(server->Started());
    }
    // Whether the server's SetUp passed and the fixture's own may go on.
    bool ServerUp() const { return !IsSkipped() && !HasFatalFailure(); }
    void TearDown() override
    {
        server.reset();
        bus.reset();
    }
    bool LogHas(const QString& line) const { return server->Log().contains(line); }

    const QString service;
    std::unique_ptr<CPrivateBus> bus;
    std::unique_ptr<CFakeServer> server;
};
