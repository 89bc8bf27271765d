/*
 * Builds two fixed FIX 4.2 messages with QuickFIX and lets a caller encode, parse or refill them
 * through Msg, so that no QuickFIX type reaches the caller. Each factory hands QfMsg a fill
 * function, which the constructor runs once, so a new message can be encoded straight away.
 * Encode, Parse and Fill all work on the same FIX::Message: after a Parse, Encode writes what was
 * parsed, not what Fill had set.
 */
#include "QuickFixPeer.h"

#include <quickfix/Message.h>
#include <quickfix/Values.h>

namespace QuickFixPeer {

namespace {

class QfMsg : public Msg {
public:
    explicit QfMsg(void (*fill)(FIX::Message&)) : m_fill(fill) { Fill(); }
    const std::string& Encode(std::string& out) const override { return m_msg.toString(out); }
    bool Parse(const std::string& frame) override
    {
        // QuickFIX reports a malformed frame by throwing. The exception stops here, so callers
        // need only the bool; nothing restores the message's earlier fields after a throw.
        try {
            m_msg.setString(frame, false, nullptr);
        } catch (const FIX::Exception&) {
            return false;
        }
        return true;
    }
    // The message is not cleared first: setField overwrites a field of the same tag, so repeated
    // calls leave one of each.
    void Fill() override { m_fill(m_msg); }

private:
    void (*m_fill)(FIX::Message&);
    FIX::Message m_msg;
};

void Head(FIX::Message& m, const char* type)
{
    // Body length and checksum are not set here, because toString works them out for each frame.
    FIX::Header& h = m.getHeader();
    h.setField(FIX::BeginString("FIX.4.2"));
    h.setField(FIX::MsgType(type));
}

// An execution report with the frame's routing part (sender, its host and address and port) and its
// twelve fields.
void FillExecReport(FIX::Message& m)
{
    Head(m, "8");
    FIX::Header& h = m.getHeader();
    h.setField(FIX::SenderCompID("ACCT001"));
    h.setField(FIX::SenderSubID("trader-pc"));
    h.setField(FIX::SenderLocationID("127.0.0.1"));
    h.setField(FIX::IntField(5001, 51234));
    m.setField(FIX::Account("ACCT001"));
    // A header field may be set between body fields: QuickFIX orders the fields itself, so the
    // order of these calls does not show in the frame.
    h.setField(FIX::MsgSeqNum(1234));
    m.setField(FIX::ClOrdID("20261216-000123"));
    m.setField(FIX::Side('1'));
    m.setField(FIX::OrderQty(500));
    m.setField(FIX::LeavesQty(500));
    m.setField(FIX::Symbol("MSFT"));
    m.setField(FIX::Price(412.37));
    m.setField(FIX::OrdType('2'));
    m.setField(FIX::TimeInForce('0'));
    m.setField(FIX::ExDestination("ARCA"));
    m.setField(FIX::IntField(5002, 13));
}

// The new limit order as the order entry window fills it, field for field (the frame's own fields
// without a FIX field of their own under user tags).
void FillNewOrder(FIX::Message& m)
{
    Head(m, "D");
    FIX::Header& h = m.getHeader();
    h.setField(FIX::SenderCompID("TRADER7"));
    h.setField(FIX::MsgSeqNum(1234));
    h.setField(FIX::IntField(5010, 1)); // the message's reason
    m.setField(FIX::Account("ACCT0001"));
    m.setField(FIX::ClearingAccount("BO0001"));
    // In FIX, Side '1' is a buy, OrdType '2' a limit order and TimeInForce '0' a day order;
    // MaxFloor lets at most 100 of the 500 shares show.
    m.setField(FIX::Side('1'));
    m.setField(FIX::OrderQty(500));
    m.setField(FIX::MaxFloor(100));
    m.setField(FIX::Symbol("MSFT"));
    m.setField(FIX::Price(401.25));
    m.setField(FIX::OrdType('2'));
    m.setField(FIX::TimeInForce('0'));
    m.setField(FIX::ExecInst("G"));
    m.setField(FIX::CharField(581, '1'));
    m.setField(FIX::ExDestination("ARCA"));
    m.setField(FIX::ClOrdID("T-000123"));
    // An IntField is written in decimal, so 0x4000 goes out as 5011=16384.
    m.setField(FIX::IntField(5011, 0x4000));
    m.setField(FIX::Username("trader7"));
    m.setField(FIX::StringField(5012, "STD"));
    m.setField(FIX::StringField(5013, "20240119093015"));
    m.setField(FIX::LastPx(401.1));
    m.setField(FIX::BidPx(401.05));
    m.setField(FIX::OfferPx(401.3));
    m.setField(FIX::StringField(5014, "VWAP"));
    m.setField(FIX::StringField(5015, "093000"));
    m.setField(FIX::StringField(5016, "160000"));
    m.setField(FIX::IntField(5017, 20));
}

} // namespace

std::unique_ptr<Msg> Msg::ExecReport() { return std::unique_ptr<Msg>(new QfMsg(&FillExecReport)); }
std::unique_ptr<Msg> Msg::NewOrder() { return std::unique_ptr<Msg>(new QfMsg(&FillNewOrder)); }

} // namespace QuickFixPeer
