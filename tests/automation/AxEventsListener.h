#pragma once
// The events of one object's event interface that reach one client, as the client sees them.
#include <QDBusArgument>
#include <QDBusMessage>
#include <QList>
#include <QObject>
#include <QStringList>

#include "AxBusClient.h"

class AxEventsListener : public QObject {
    Q_OBJECT
public:
    // How the match rules are put on the bus before the first event: by the round trip of a call that
    // makes an application object, or of one that only reads the object's interfaces.
    enum class RoundTrip { CreateObject, Introspect };

    bool Listen(AxBusClient& client, const QString& path, const QString& source, const QStringList& names,
                RoundTrip roundTrip = RoundTrip::CreateObject)
    {
        for (const QString& name : names)
            if (!client.Bus().connect(QString(), path, source, name, this, SLOT(OnSignal(QDBusMessage)))) return false;
        if (roundTrip == RoundTrip::Introspect)
            client.Introspect(path);
        else
            client.CallServer(QStringLiteral("CreateObject"), {QStringLiteral("Brevant.JUXApp")});
        return true;
    }
    // The same, the round trip an introspection.
    bool ListenIntrospecting(AxBusClient& client, const QString& path, const QString& source, const QStringList& names)
    {
        return Listen(client, path, source, names, RoundTrip::Introspect);
    }
    QStringList Members() const
    {
        QStringList names;
        for (const QDBusMessage& m : received)
            names.append(m.member());
        return names;
    }
    static QVariantMap Map(const QDBusMessage& m, int i = 0) { return qdbus_cast<QVariantMap>(m.arguments().value(i)); }
    // The record of the i-th event received (its list, for an event that carries one), empty past the last.
    QVariantMap Record(int i) const { return Map(received.value(i)); }
    QList<QVariantMap> List(int i) const
    {
        return qdbus_cast<QList<QVariantMap>>(received.value(i).arguments().value(0));
    }
    // How many of the events received are of that member.
    int Count(const QString& member) const { return int(Members().count(member)); }

    QList<QDBusMessage> received;
public slots:
    void OnSignal(const QDBusMessage& message) { received.append(message); }
};
