#pragma once
// The catalogue of the automation server: every class with its ProgIDs, its default interface
// and its event interface, and the members and events of each interface as they cross the
// session bus (see "Automation server: the bus mapping" in docs/ARCHITECTURE.md).
#include <QString>
#include <vector>

struct CAxMember {
    enum class Kind : char { Method, Property, ReadOnly };
    const char* name;
    Kind kind;
    const char* in;  // a method's input signature
    const char* out; // a method's output signature; a property's type
};

struct CAxEvent {
    int dispId;
    const char* name;
    const char* signature;
};

struct CAxClass {
    const char* coclass;      // JUXOrder: the object paths' folder
    const char* implClass;    // CJUXOrder
    const char* interfaceName; // IJUXOrder
    const char* iid;
    const char* sourceName;   // _IJUXQuoteEvents; empty for none
    const char* diid;
    const char* clsid;
    int script;               // the registration script's number
    const char* progId;       // versioned: "Brevant.JUXOrder.1"
    const char* description;
    const std::vector<CAxMember>& members;
    const std::vector<CAxEvent>& events;

    bool HasEvents() const { return !events.empty(); }
    // The version-independent ProgID: the versioned one without its ".1".
    QString IndependentProgId() const;
    // com.brevant.Orvix.<interface>, com.brevant.Orvix.<source interface>.
    QString BusInterface() const;
    QString BusSourceInterface() const;
    const CAxMember* FindMember(const QString& name) const;
};

namespace AxBus {
inline constexpr char Service[] = "com.brevant.Orvix";
inline constexpr char ServerPath[] = "/com/brevant/Orvix";
inline constexpr char ServerInterface[] = "com.brevant.Orvix.Server";
inline constexpr char InterfacePrefix[] = "com.brevant.Orvix.";
inline constexpr char ErrorPrefix[] = "com.brevant.Orvix.Error.";
// The D-Bus error of a failure: com.brevant.Orvix.Error.<name>.
QString ErrorName(const char* name);
} // namespace AxBus

// Every class in registration order.
const std::vector<CAxClass>& AxClasses();
// The class of a ProgID, versioned or not (any letter case); null when none.
const CAxClass* FindAxClassByProgId(const QString& progId);
const CAxClass* FindAxClassByCoclass(const QString& coclass);
// The introspection of an object of the class: its interface and its event interface.
QString AxClassIntrospection(const CAxClass& cls);

// The member and event tables of the interfaces (AxMembers.cpp).
namespace AxMemberTables {
extern const std::vector<CAxMember> IJUXOrder, IJUXApp, IJUXAcctMaint, IJUXBook, IJUXEvents, IJUXOrderMaint, IJUXQuote,
    IJUXPosition, IJUXOrderUpdateMsg, IJUXTradeUpdateMsg, IJUXOrderRejectMsg, IJUXOrderConfirmMsg;
extern const std::vector<CAxEvent> IJUXAcctMaintEvents, IJUXBookEvents, IJUXEventsEvents, IJUXQuoteEvents,
    IJUXPositionEvents;
} // namespace AxMemberTables
