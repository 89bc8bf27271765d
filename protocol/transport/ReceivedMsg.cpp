#include "protocol/transport/ReceivedMsg.h"

std::unique_ptr<CBaseMsg> MakeReceivedMsg(QByteArray frame, const char** error)
{
    auto msg = std::make_unique<CBaseMsg>(0);
    if (!TakeReceivedFrame(*msg, std::move(frame), error)) return nullptr;
    return msg;
}

namespace {
// The routing part of a frame the message has just taken (framed: its header read).
bool TakeRouting(CBaseMsg& msg, bool framed, const char** error)
{
    if (!framed) {
        if (error) *error = "Msg header decode error";
        return false;
    }
    // A frame without a body (a ping) has no routing part.
    const bool ok = msg.m_bodyLen == 0 ||
                    (msg.m_Encoding == MsgEncodings::Binary ? msg.DecodeBinaryRouting() : msg.DecodeRouting());
    if (msg.m_bodyLen == 0) msg.m_Object = QString(); // a reused message keeps none of its last frame's
    if (!ok) {
        if (error) *error = "Error decoding routing info";
        return false;
    }
    return true;
}
} // namespace

bool TakeReceivedFrame(CBaseMsg& msg, QByteArray frame, const char** error)
{
    return TakeRouting(msg, msg.SetFrame(std::move(frame)), error);
}

bool TakeReceivedFrame(CBaseMsg& msg, const char* bytes, int len, const char** error)
{
    return TakeRouting(msg, msg.SetFrame(bytes, len), error);
}
