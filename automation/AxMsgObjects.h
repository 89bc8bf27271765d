#pragma once
// The read-only message objects: JUXOrderUpdateMsg, JUXTradeUpdateMsg, JUXOrderRejectMsg and
// JUXOrderConfirmMsg each hold one copy of a received order-side message and show its fields as
// read-only properties. While the message-object form is on, an order event goes out as the path
// of a new one, which belongs to the events object's creator: it goes when that client releases
// it or leaves the bus, or when the client holds too many (CAxHeldMsgObjects). A client may also
// create one itself (an empty message).
#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <memory>

#include "automation/AxObject.h"
#include "protocol/framework/FieldCopy.h"

class CAxServer;
class CBaseMsg;
class COrderIdMsg;
class COrderMsg;
class COrderUpdateMsg;
class CTradeUpdateMsg;
struct CGenericEvent;
struct CAxMsgLayout;

// The message objects made for events that each client holds, oldest first. Past the limit the
// oldest goes, as if its client had released it, so that a client that never releases them holds
// a bounded number instead of one per event for as long as it stays on the bus.
class CAxHeldMsgObjects {
public:
    // More than the open orders of a busy station and minutes of its busiest event stream, while a
    // client's copies stay near 12 MB (about 3 KB an object).
    static constexpr int DefaultLimit = 4096;

    explicit CAxHeldMsgObjects(int limit = DefaultLimit) : m_limit(limit) {}
    // The number the next object is entered under.
    quint64 Next() { return ++m_last; }
    // Enters creator's new object; the paths of the objects it pushes out, oldest first.
    QStringList Add(const QString& creator, quint64 number, const QString& path);
    void Remove(const QString& creator, quint64 number);
    int Count(const QString& creator) const;

private:
    int m_limit;
    quint64 m_last = 0;
    QHash<QString, std::map<quint64, QString>> m_held; // creator -> number -> path
};

class CAxMsgObject : public CAxObject {
public:
    // msg: the message of the class's kind (order update, trade update, order, order id).
    CAxMsgObject(const CAxClass& cls, std::unique_ptr<CBaseMsg> msg);
    ~CAxMsgObject() override;

    const CBaseMsg& Message() const { return *m_msg; }
    bool GetProperty(const CAxMember& property, QVariant& value) override;
    void OnFinalRelease() override;
    // An object made for an event counts among its creator's held objects until it goes.
    void HoldIn(std::shared_ptr<CAxHeldMsgObjects> held, quint64 number);

private:
    std::unique_ptr<CBaseMsg> m_msg;
    const CAxMsgLayout* m_layout = nullptr;
    std::shared_ptr<CAxHeldMsgObjects> m_held;
    quint64 m_heldNumber = 0;
};

namespace AxMsgObjects {
// A full copy of a received message: routing fields, every field of its table, its instrument
// and its reject reasons.
template <class Msg>
std::unique_ptr<Msg> Copy(const Msg& msg)
{
    static const CFieldCopyPlan plan = MakeFieldCopyPlan<Msg, Msg>();
    auto copy = std::make_unique<Msg>();
    copy->CopyFrom(msg);
    plan.Apply(copy.get(), &msg);
    copy->m_Instrument = msg.m_Instrument;
    return copy;
}

// The conversions the copies carry, applied once to a fresh copy: a buy to cover as 'C'; an order
// update's automation price types (100, 101, 102); the executing broker (and contra) only when
// brokers may be shown; a reject's first reason alone. SettlementDate stays as received (the
// records carry the settlement text).
void Prepare(COrderUpdateMsg& msg, bool showBrokers);
void Prepare(CTradeUpdateMsg& msg, bool showBrokers);
void Prepare(COrderMsg& msg, bool showBrokers);
void Prepare(COrderIdMsg& msg, bool showBrokers); // a confirmation is taken as it came

// Sets the four classes' factories and the event queue's message-object maker, which keeps each
// client to heldLimit objects made for events.
void Register(CAxServer& server, std::function<bool()> showBrokers, int heldLimit = CAxHeldMsgObjects::DefaultLimit);
// The message object of an order event (kinds 1 to 4 with a message copy) for receiver's creator;
// its path, empty when the event has none. With held, the creator's oldest objects past its limit go.
QString Make(CAxServer& server, const CGenericEvent& event, const CAxObject& receiver, bool showBrokers,
             const std::shared_ptr<CAxHeldMsgObjects>& held = nullptr);
} // namespace AxMsgObjects
