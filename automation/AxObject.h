#pragma once
// CAxObject: one automation object on the session bus, at /com/brevant/Orvix/<Coclass>/<n>,
// exporting its class's default interface. It belongs to the bus name that created it:
// only that client receives its events, and it goes when that client releases it or leaves
// the bus. As a receiver of server data it is a CRegBase, whose subscriptions the
// registration table drops at its final release. A member that no object class answers yet
// is refused with com.brevant.Orvix.Error.NotImplemented; a call from any other client than
// the creator with org.freedesktop.DBus.Error.AccessDenied.
#include <QDBusConnection>
#include <QDBusMessage>
#include <QString>
#include <QVariant>

#include "automation/AxClassTable.h"
#include "core/cache/RegBase.h"

class CAxServer;

class CAxObject : public CRegBase {
public:
    explicit CAxObject(const CAxClass& cls) : m_class(cls) {}
    ~CAxObject() override = default;

    const CAxClass& Class() const { return m_class; }
    const QString& Path() const { return m_path; }
    const QString& Creator() const { return m_creator; }
    int Number() const { return m_number; }
    qint32 ReceiverId() const override { return m_receiverId; }

    // A method of the default interface. True when answered (the reply is sent, now or later
    // through the server's paced replies); false: the server answers NotImplemented.
    virtual bool HandleCall(const QDBusMessage& call, const QDBusConnection& bus) { return false; }
    // Sends call's reply with out (its arguments, or one value as its one argument) now; true, as
    // HandleCall answers a member it has served.
    template <class Out = QVariantList>
    static bool Answer(const QDBusMessage& call, const QDBusConnection& bus, const Out& out = {})
    {
        bus.send(call.createReply(out));
        return true;
    }
    // A property of the default interface; false: NotImplemented.
    virtual bool GetProperty(const CAxMember& property, QVariant& value) { return false; }
    virtual bool SetProperty(const CAxMember& property, const QVariant& value) { return false; }
    // The object goes (released, or its creator left the bus); its subscriptions are dropped
    // by the server right after.
    virtual void OnFinalRelease() {}

    // Sends one event of the class's event interface to the creator; false when the object is
    // not on the bus or the class has no such event.
    bool Fire(const char* event, const QVariantList& args = {});

private:
    friend class CAxServer;
    const CAxClass& m_class;
    CAxServer* m_server = nullptr;
    QString m_path;
    QString m_creator;
    int m_number = 0;
    qint32 m_receiverId = 0;
};
