#pragma once
// QuickFIX, the peer of the wire benchmarks: the same messages as FIX frames. Its headers are C++14
// (dynamic exception specifications), so it is built apart and reached through these calls.
#include <memory>
#include <string>

namespace QuickFixPeer {

class Msg {
public:
    // BM_TextEncode's frame: routing (sender, its host and address, port) and the order's dozen fields.
    static std::unique_ptr<Msg> ExecReport();
    // BM_OrderMsgNewOrder's new limit order, field for field.
    static std::unique_ptr<Msg> NewOrder();
    virtual ~Msg() = default;
    // The frame, written into out (its storage kept): QuickFIX's fastest encode.
    virtual const std::string& Encode(std::string& out) const = 0;
    // Parsed into this message (no dictionary, no validation: QuickFIX's fastest decode).
    virtual bool Parse(const std::string& frame) = 0;
    // Sets every field again (as a sender that builds each message does).
    virtual void Fill() = 0;
};

} // namespace QuickFixPeer
