#include "automation/AxOrderEvents.h"

#include <QDBusMessage>

bool CJUXEvents::HandleCall(const QDBusMessage& call, const QDBusConnection& bus)
{
    if (call.member() == QLatin1String("SetEventMode")) {
        // false: message objects; anything else: records, or XML texts while the XML switch is on.
        Workers().SetMessageObjectMode(!call.arguments().value(0).toBool());
        bus.send(call.createReply());
        return true;
    }
    return HandleSharedCall(call, bus);
}

bool CJUXEvents::GetProperty(const CAxMember& property, QVariant& value)
{
    if (qstrcmp(property.name, "PendingEventCount") != 0) return false;
    value = Workers().PendingEventCount(Class().coclass);
    return true;
}
