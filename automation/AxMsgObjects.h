#pragma once
// The read-only message objects: JUXOrderUpdateMsg, JUXTradeUpdateMsg, JUXOrderRejectMsg and
// JUXOrderConfirmMsg each hold one copy of a received order-side message and show its fields as
// read-only properties. While the message-object form is on, an order event goes out as the path
// of a new one, which belongs to the events object's creator: it goes when that client releases
// it or leaves the bus. A client may also create one itself (an empty message).
#include <QString>
#include <functional>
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

class CAxMsgObject : public CAxObject {
public:
    // msg: the message of the class's kind (order update, trade update, order, order id).
    CAxMsgObject(const CAxClass& cls, std::unique_ptr<CBaseMsg> msg);
    ~CAxMsgObject() override;

    const CBaseMsg& Message() const { return *m_msg; }
    bool GetProperty(const CAxMember& property, QVariant& value) override;

private:
    std::unique_ptr<CBaseMsg> m_msg;
    const CAxMsgLayout* m_layout = nullptr;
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
// brokers may be shown; the settlement text in SettlementDate; a reject's first reason alone.
void Prepare(COrderUpdateMsg& msg, bool showBrokers);
void Prepare(CTradeUpdateMsg& msg, bool showBrokers);
void Prepare(COrderMsg& msg, bool showBrokers);
void Prepare(COrderIdMsg& msg, bool showBrokers); // a confirmation is taken as it came

// Sets the four classes' factories and the event queue's message-object maker.
void Register(CAxServer& server, std::function<bool()> showBrokers);
// The message object of an order event (kinds 1 to 4 with a message copy) for receiver's creator;
// its path, empty when the event has none.
QString Make(CAxServer& server, const CGenericEvent& event, const CAxObject& receiver, bool showBrokers);
} // namespace AxMsgObjects
