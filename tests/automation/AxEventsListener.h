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
    bool Listen(AxBusClient& client, const QString& path, const QString& source, const QStringList& names)
    {
        for (const QString& name : names)
            if (!client.Bus().connect(QString(), path, source, name, this, SLOT(OnSignal(QDBusMessage))))
                return false;
        // A call's round trip puts the match rules on the bus before the first event.
        client.CallServer(QStringLiteral("CreateObject"), {QStringLiteral("Brevant.JUXApp")});
        return true;
    }
    QStringList Members() const
    {
        QStringList names;
        for (const QDBusMessage& m : received)
            names.append(m.member());
        return names;
    }
    static QVariantMap Map(const QDBusMessage& m, int i = 0) { return qdbus_cast<QVariantMap>(m.arguments().value(i)); }

    QList<QDBusMessage> received;
public slots:
    void OnSignal(const QDBusMessage& message) { received.append(message); }
};

inline const QString kAxEventsSource = QStringLiteral("com.brevant.Orvix._IJUXEventsEvents");
inline const QString kAxPositionSource = QStringLiteral("com.brevant.Orvix._IJUXPositionEvents");
inline const QString kAxAcctSource = QStringLiteral("com.brevant.Orvix._IJUXAcctMaintEvents");
