#pragma once
// Helpers of the administration message tests, on top of the account test helpers.
#include "protocol/accounts/AccountTestUtil.h"
#include "protocol/transport/ReceivedMsg.h"

namespace AdminTest {

using namespace AccountTest;

// The class's own fields of a frame, inflated when the frame is compressed.
inline QByteArray FieldsOf(const QByteArray& frame)
{
    auto base = MakeReceivedMsg(frame);
    if (!base) return "<no frame>";
    const CBaseMsg::Body b = base->GetBody();
    if (!b.ok) return "<no body>";
    return QByteArray(b.begin, b.end - b.begin);
}

// Encode, receive and decode, for messages whose values do not all survive the wire
// (so that encoding the received message again gives other bytes).
template <class T> std::unique_ptr<T> ReceiveEncoded(T& sent)
{
    bool ok = false;
    auto back = Receive<T>(EncodeOf(sent), &ok);
    EXPECT_TRUE(back);
    EXPECT_TRUE(ok);
    return back;
}

} // namespace AdminTest
