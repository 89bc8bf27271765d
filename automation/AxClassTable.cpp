/*
 * Holds the fixed table of automation classes and answers questions about it: finding a class by
 * ProgID or coclass, finding a member by name, forming bus names and writing the introspection
 * XML. The lookups and the XML read the same rows, so what a client sees described is what the
 * lookups find. The table is built once and never changed afterwards. Lookups walk it from the
 * front and return null when nothing matches.
 */
#include "automation/AxClassTable.h"

#include <QStringList>

namespace {
// Used in the rows whose source interface name is empty. Name and list belong together: a class
// with events needs both its source interface and its event table.
const std::vector<CAxEvent> axClassNoEvents;
}

// The table is a function-local static, so it is built on the first call, in a way C++ makes safe
// between threads, and lives until the program ends. Pointers to its rows can therefore be kept.
// The row values are positional: a new class must give them in the same order as the others, and a
// ProgID ending in ".1" if clients are to find it without the version too.
const std::vector<CAxClass>& AxClasses()
{
    using namespace AxMemberTables;
    // JUXApp has no registration script of its own; its ProgIDs follow the others' pattern so that a
    // client on the bus can create it.
    static const std::vector<CAxClass> classes = {
        {"JUXOrder", "CJUXOrder", "IJUXOrder", "{D83313CB-A1B7-4130-B161-824507ECBC83}", "", "",
         "{4E58088E-7275-4EAA-8958-A9CCC971DDE9}", 103, "Brevant.JUXOrder.1", "JUXOrder Class", IJUXOrder,
         axClassNoEvents},
        {"JUXOrderUpdateMsg", "CJUXOrderUpdateMsg", "IJUXOrderUpdateMsg", "{B9919086-687B-4117-9B2A-D0C9DFE34979}", "",
         "", "{9833C7CE-5223-4323-A0A6-A39B6A575FFD}", 105, "Brevant.JUXOrderUpdateMsg.1", "JUXOrderUpdateMsg Class",
         IJUXOrderUpdateMsg, axClassNoEvents},
        {"JUXEvents", "CJUXEvents", "IJUXEvents", "{18A8B57B-D223-4796-9948-E2426ED7C9E7}", "_IJUXEventsEvents",
         "{192B9F3E-DF39-41A5-95E0-0333B061CAB8}", "{5E89F49B-6A12-420F-8570-E510EF1B580A}", 106,
         "Brevant.JUXEvents.1", "JUXEvents Class", IJUXEvents, IJUXEventsEvents},
        {"JUXTradeUpdateMsg", "CJUXTradeUpdateMsg", "IJUXTradeUpdateMsg", "{803F925B-8C91-431F-AE55-C079FDC0137A}", "",
         "", "{B252EC95-124E-4087-9600-85A58B170FFE}", 107, "Brevant.JUXTradeUpdateMsg.1", "JUXTradeUpdateMsg Class",
         IJUXTradeUpdateMsg, axClassNoEvents},
        {"JUXOrderMaint", "CJUXOrderMaint", "IJUXOrderMaint", "{6D471B07-7372-4FC0-82CA-AAB4B6EAE91C}", "", "",
         "{B9A792C1-9922-4DF7-B4AC-994EC261D92C}", 108, "Brevant.JUXOrderMaint.1", "JUXOrderMaint Class",
         IJUXOrderMaint, axClassNoEvents},
        {"JUXOrderRejectMsg", "CJUXOrderRejectMsg", "IJUXOrderRejectMsg", "{6626A80A-8BA6-431F-AB5C-F942880E3FDD}", "",
         "", "{89B00179-9C02-4F3D-84CD-14982AD65DC0}", 109, "Brevant.JUXOrderRejectMsg.1", "JUXOrderRejectMsg Class",
         IJUXOrderRejectMsg, axClassNoEvents},
        {"JUXOrderConfirmMsg", "CJUXOrderConfirmMsg", "IJUXOrderConfirmMsg", "{56D4DD56-17B7-4734-95CF-EBA8B05C0F4D}",
         "", "", "{3E133A9D-B4AB-4431-B7DA-7D27C9A71C10}", 110, "Brevant.JUXOrderConfirmMsg.1",
         "JUXOrderConfirmMsg Class", IJUXOrderConfirmMsg, axClassNoEvents},
        {"JUXApp", "CJUXApp", "IJUXApp", "{4C21CF91-E578-460A-9AA5-F95A24D7B69A}", "", "",
         "{56B7DAF0-5105-469A-BF74-2294CAC8479D}", 111, "Brevant.JUXApp.1", "JUXApp Class", IJUXApp, axClassNoEvents},
        {"JUXBook", "CJUXBook", "IJUXBook", "{74871167-237A-458A-8809-DC75AC53994C}", "_IJUXBookEvents",
         "{9DB44389-EC8C-4DE9-BD52-843C33D67484}", "{5B7E12C7-955F-49DD-A3E1-977005C3B838}", 114, "Brevant.JUXBook.1",
         "JUXBook Class", IJUXBook, IJUXBookEvents},
        {"JUXPosition", "CJUXPosition", "IJUXPosition", "{76133572-27F7-45DB-BF63-7A0A1E8065C4}", "_IJUXPositionEvents",
         "{52DA1024-3469-4260-9A71-E5ED514383B7}", "{F14F2F5B-6141-4F7C-A266-6C31124BDD00}", 115,
         "Brevant.JUXPosition.1", "JUXPosition Class", IJUXPosition, IJUXPositionEvents},
        {"JUXQuote", "CJUXQuote", "IJUXQuote", "{F8D282CC-FEE7-45EC-A080-4276E43E8214}", "_IJUXQuoteEvents",
         "{7482011F-7414-460B-92A8-693F1FDB8C27}", "{8EB74552-C174-4D51-819B-9E65A8916273}", 116, "Brevant.JUXQuote.1",
         "JUXQuote Class", IJUXQuote, IJUXQuoteEvents},
        {"JUXAcctMaint", "CJUXAcctMaint", "IJUXAcctMaint", "{2265E0D0-4EB6-11DE-8A39-0800200C9A66}",
         "_IJUXAcctMaintEvents", "{66246B80-4EBA-11DE-8A39-0800200C9A66}", "{45696700-4EBB-11DE-8A39-0800200C9A66}",
         632, "Brevant.JUXAcctMaint.1", "JUXAcctMaint Class", IJUXAcctMaint, IJUXAcctMaintEvents},
    };
    return classes;
}

QString AxBus::ErrorName(const char* name)
{
    // Callers pass only the last part of the name; the shared prefix is added here so that all
    // errors made this way lie under one bus name.
    return QLatin1String(ErrorPrefix) + QLatin1String(name);
}

QString CAxClass::IndependentProgId() const
{
    // Only a version of exactly ".1" is cut, dot and digit together: "Lib.Thing.1" gives
    // "Lib.Thing". Any other id comes back unchanged.
    QString id = QLatin1String(progId);
    if (id.endsWith(QLatin1String(".1"))) id.chop(2);
    return id;
}

QString CAxClass::BusInterface() const
{
    return QLatin1String(AxBus::InterfacePrefix) + QLatin1String(interfaceName);
}

QString CAxClass::BusSourceInterface() const
{
    // The empty result for a class without events keeps a bare prefix from being taken for an
    // interface name.
    return HasEvents() ? QLatin1String(AxBus::InterfacePrefix) + QLatin1String(sourceName) : QString();
}

const CAxMember* CAxClass::FindMember(const QString& name) const
{
    // The name must match in case. The result points into this class's own member list, so it is
    // valid no longer than that list.
    for (const CAxMember& member : members)
        if (name == QLatin1String(member.name)) return &member;
    return nullptr;
}

const CAxClass* FindAxClassByProgId(const QString& progId)
{
    // Both forms are accepted in any case: "lib.thing" and "LIB.THING.1" both find a class whose
    // ProgID is "Lib.Thing.1".
    for (const CAxClass& cls : AxClasses())
        if (progId.compare(QLatin1String(cls.progId), Qt::CaseInsensitive) == 0 ||
            progId.compare(cls.IndependentProgId(), Qt::CaseInsensitive) == 0)
            return &cls;
    return nullptr;
}

const CAxClass* FindAxClassByCoclass(const QString& coclass)
{
    // Unlike a ProgID, the coclass name is compared with its case.
    for (const CAxClass& cls : AxClasses())
        if (coclass == QLatin1String(cls.coclass)) return &cls;
    return nullptr;
}

namespace {
// One <arg/> per complete type of a signature.
void AxAppendArgs(QStringList& xml, const char* signature, const char* direction)
{
    // Cuts the signature into types of three shapes: a single letter, a letter after one or more
    // 'a', and a dictionary up to its closing brace. So "sa{sv}as" gives "s", "a{sv}" and "as", in
    // that order. An empty signature adds no line.
    const QString sig = QLatin1String(signature);
    int i = 0;
    while (i < sig.size()) {
        int end = i;
        while (end < sig.size() && sig[end] == QLatin1Char('a')) ++end;
        // A dictionary ends at the first closing brace after its opening one, so the whole "a{sv}"
        // stays one argument.
        if (end < sig.size() && sig[end] == QLatin1Char('{')) end = sig.indexOf(QLatin1Char('}'), end);
        // Until here end stands on the last character of the type; one step on, it is both the end
        // of the cut and the start of the next type.
        ++end;
        const QString type = sig.mid(i, end - i);
        // Signals pass a null direction, and their arguments are then written without that
        // attribute.
        xml << (direction ? QStringLiteral("    <arg type=\"%1\" direction=\"%2\"/>").arg(type, QLatin1String(direction))
                          : QStringLiteral("    <arg type=\"%1\"/>").arg(type));
        i = end;
    }
}
} // namespace

QString AxClassIntrospection(const CAxClass& cls)
{
    // The result is a fragment with one or two interface elements and no enclosing node, so the
    // caller has to supply the document around it. Members and events appear in table order.
    QStringList xml;
    xml << QStringLiteral("  <interface name=\"%1\">").arg(cls.BusInterface());
    for (const CAxMember& member : cls.members) {
        if (member.kind == CAxMember::Kind::Method) {
            xml << QStringLiteral("   <method name=\"%1\">").arg(QLatin1String(member.name));
            // The input types are written before the output types, each in the order of its
            // signature, which is the order in which a client passes and receives them.
            AxAppendArgs(xml, member.in, "in");
            AxAppendArgs(xml, member.out, "out");
            xml << QStringLiteral("   </method>");
        } else {
            // Every kind that is neither Method nor Property is described as read-only. For these
            // members the out signature is the type of the value.
            const char* access = member.kind == CAxMember::Kind::Property ? "readwrite" : "read";
            xml << QStringLiteral("   <property name=\"%1\" type=\"%2\" access=\"%3\"/>")
                       .arg(QLatin1String(member.name), QLatin1String(member.out), QLatin1String(access));
        }
    }
    xml << QStringLiteral("  </interface>");
    // Events go into an interface of their own, as signals. Without this check a class without
    // events would get a second interface with an empty name.
    if (cls.HasEvents()) {
        xml << QStringLiteral("  <interface name=\"%1\">").arg(cls.BusSourceInterface());
        for (const CAxEvent& event : cls.events) {
            xml << QStringLiteral("   <signal name=\"%1\">").arg(QLatin1String(event.name));
            AxAppendArgs(xml, event.signature, nullptr);
            xml << QStringLiteral("   </signal>");
        }
        xml << QStringLiteral("  </interface>");
    }
    // The closing line break lets fragments of several classes be joined directly.
    return xml.join(QLatin1Char('\n')) + QLatin1Char('\n');
}
