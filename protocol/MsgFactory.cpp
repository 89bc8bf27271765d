/*
 * Turns a received message into an object of its type's class by asking the family creators in
 * array order; the first non-null answer wins and is decoded at once.
 */
#include "protocol/MsgFactory.h"

namespace {
using Creator = CBaseMsg* (*)(int, CBaseMsg&);
constexpr Creator kCreators[] = {
    CreateSessionMsgOfType, CreateLoginMsgOfType,       CreateLogMsgOfType,     CreateMarketDataMsgOfType,
    CreateMarketInfoMsgOfType, CreateOrderMsgOfType, CreateOrderRecordMsgOfType, CreateAccountMsgOfType,
    CreateAdminMsgOfType,
};
} // namespace

std::unique_ptr<CBaseMsg> CreateMessageOfType(CBaseMsg& received, bool* decodeOk)
{
    // Read before any creator runs, since a matching one takes the received message over.
    const int type = received.m_type;
    for (Creator create : kCreators) {
        if (CBaseMsg* m = create(type, received)) {
            // A failed Decode still returns the object; only decodeOk reports the failure.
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
