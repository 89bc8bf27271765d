#include "automation/AxBusLimits.h"

#include <QDBusArgument>
#include <QDBusObjectPath>
#include <QDBusSignature>
#include <QDBusVariant>
#include <QStringList>
#include <climits>
#include <dlfcn.h>

namespace {
// libdbus's own setters and the outgoing queue's size, looked up in the library QtDBus has loaded (its headers are not needed
// for two calls on the connection it hands out).
using AxDBusSetLimit = void (*)(void* connection, long limit);

void* AxDBusFunction(const char* name)
{
    if (void* f = dlsym(RTLD_DEFAULT, name)) return f;
    // A QtDBus that opened libdbus privately.
    void* library = dlopen("libdbus-1.so.3", RTLD_NOW | RTLD_NOLOAD);
    void* f = library ? dlsym(library, name) : nullptr;
    if (library) dlclose(library);
    return f;
}

// Adds one value's size to total; false (with why) at the first value past a limit.
class AxArgumentSize {
public:
    bool Add(const QVariant& value)
    {
        const QMetaType type = value.metaType();
        if (type == QMetaType::fromType<QString>()) return AddText(value.toString().size());
        if (type == QMetaType::fromType<QByteArray>()) return AddText(value.toByteArray().size());
        if (type == QMetaType::fromType<QStringList>()) {
            for (const QString& text : value.toStringList())
                if (!AddText(text.size())) return false;
            return true;
        }
        if (type == QMetaType::fromType<QDBusObjectPath>())
            return AddText(value.value<QDBusObjectPath>().path().size());
        if (type == QMetaType::fromType<QDBusSignature>())
            return AddText(value.value<QDBusSignature>().signature().size());
        if (type == QMetaType::fromType<QDBusVariant>()) return Add(value.value<QDBusVariant>().variant());
        if (type == QMetaType::fromType<QDBusArgument>()) return AddArgument(value.value<QDBusArgument>());
        return AddUnits(1);
    }

    QString why;
    qsizetype Total() const { return m_total; }

private:
    bool AddText(qsizetype length)
    {
        if (length > AxBus::MaxTextArgument) {
            why = QStringLiteral("a text of %1 characters is over the limit of %2")
                      .arg(length)
                      .arg(AxBus::MaxTextArgument);
            return false;
        }
        return AddUnits(qMax<qsizetype>(1, length));
    }

    bool AddUnits(qsizetype n)
    {
        m_total += n;
        if (m_total <= AxBus::MaxCallSize) return true;
        why = QStringLiteral("the arguments are over the limit of %1 characters and values").arg(AxBus::MaxCallSize);
        return false;
    }

    // A container read element by element, so that a long one costs no more than the limit. Every
    // begin has its end, also when the walk stops early: the reader of a level left open is never
    // freed, nor the message it holds.
    bool AddArgument(const QDBusArgument& arg)
    {
        bool ok = true;
        switch (arg.currentType()) {
        case QDBusArgument::BasicType:
        case QDBusArgument::VariantType:
            return Add(arg.asVariant());
        case QDBusArgument::ArrayType:
            arg.beginArray();
            ok = AddElements(arg);
            arg.endArray();
            return ok;
        case QDBusArgument::StructureType:
            arg.beginStructure();
            ok = AddElements(arg);
            arg.endStructure();
            return ok;
        case QDBusArgument::MapType:
            arg.beginMap();
            while (ok && !arg.atEnd()) {
                arg.beginMapEntry();
                ok = AddArgument(arg) && AddArgument(arg);
                arg.endMapEntry();
            }
            arg.endMap();
            return ok;
        case QDBusArgument::MapEntryType:
        case QDBusArgument::UnknownType:
            break;
        }
        return AddUnits(1);
    }

    // The elements of an array or a structure, up to its end or the first past a limit.
    bool AddElements(const QDBusArgument& arg)
    {
        bool ok = true;
        while (ok && !arg.atEnd())
            ok = AddArgument(arg);
        return ok;
    }

    qsizetype m_total = 0;
};
} // namespace

bool AxLiftReceiveThrottle(const QDBusConnection& bus)
{
    void* connection = bus.internalPointer();
    const auto setSize = reinterpret_cast<AxDBusSetLimit>(AxDBusFunction("dbus_connection_set_max_received_size"));
    const auto setFds = reinterpret_cast<AxDBusSetLimit>(AxDBusFunction("dbus_connection_set_max_received_unix_fds"));
    if (!connection || !setSize || !setFds) return false;
    setSize(connection, LONG_MAX);
    setFds(connection, LONG_MAX);
    return true;
}

qint64 AxOutgoingBytes(const QDBusConnection& bus)
{
    using AxDBusGetSize = long (*)(void* connection);
    static const auto getSize = reinterpret_cast<AxDBusGetSize>(AxDBusFunction("dbus_connection_get_outgoing_size"));
    void* connection = bus.internalPointer();
    if (!connection || !getSize) return -1;
    return getSize(connection);
}

QString AxOversizeArguments(const QDBusMessage& call, qsizetype* size)
{
    AxArgumentSize counted;
    for (const QVariant& value : call.arguments())
        if (!counted.Add(value)) return counted.why;
    if (size) *size = counted.Total();
    return {};
}
