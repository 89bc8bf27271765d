#include "protocol/MsgFactory.h"

namespace {
using Creator = CBaseMsg* (*)(int, CBaseMsg&);
constexpr Creator kCreators[] = {
    CreateSessionMsgOfType, CreateLoginMsgOfType,       CreateLogMsgOfType,     CreateMarketDataMsgOfType,
    CreateMarketInfoMsgOfType, CreateOrderMsgOfType, CreateOrderRecordMsgOfType, CreateAccountMsgOfType,
    CreateAdminMsgOfType,
};
} // namespace

std::unique_ptr<CBaseMsg> MakeReceivedMsg(QByteArray frame, const char** error)
{
    auto msg = std::make_unique<CBaseMsg>(0);
    if (!msg->SetFrame(std::move(frame))) {
        if (error) *error = "Msg header decode error";
        return nullptr;
    }
    // A frame without a body (a ping) has no routing part.
    const bool ok = msg->m_bodyLen == 0 ||
                    (msg->m_Encoding == MsgEncodings::Binary ? msg->DecodeBinaryRouting() : msg->DecodeRouting());
    if (!ok) {
        if (error) *error = "Error decoding routing info";
        return nullptr;
    }
    return msg;
}

std::unique_ptr<CBaseMsg> CreateMessageOfType(CBaseMsg& received, bool* decodeOk)
{
    const int type = received.m_type;
    for (Creator create : kCreators) {
        if (CBaseMsg* m = create(type, received)) {
            const bool ok = m->Decode();
            if (decodeOk) *decodeOk = ok;
            return std::unique_ptr<CBaseMsg>(m);
        }
    }
    auto plain = std::make_unique<CBaseMsg>(0);
    plain->TakeFrom(received);
    if (decodeOk) *decodeOk = true;
    return plain;
}
