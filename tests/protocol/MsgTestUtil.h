#pragma once
// Helpers of the message tests: encode, and a received frame through the factory.
#include <gtest/gtest.h>

#include <memory>

#include "protocol/MsgFactory.h"
#include "protocol/transport/ReceivedMsg.h"

namespace MsgTest {

inline QByteArray Encoded(CBaseMsg& m)
{
    QByteArray out;
    EXPECT_TRUE(m.Encode(out));
    return out;
}

// The class's own body of an encoded text frame (after the routing part).
inline QByteArray BodyOf(CBaseMsg& m)
{
    const QByteArray out = Encoded(m);
    return out.mid(m.m_bodyPos);
}

// Frame -> routing part -> class of its type, decoded. Null when the header or the
// routing part does not read; decodeOk tells whether the class's Decode succeeded.
inline std::unique_ptr<CBaseMsg> Receive(const QByteArray& frame, bool* decodeOk = nullptr)
{
    auto base = MakeReceivedMsg(frame);
    if (!base) return nullptr;
    bool ok = false;
    auto msg = CreateMessageOfType(*base, &ok);
    if (decodeOk) *decodeOk = ok;
    return msg;
}

// As Receive, expecting a successful decode into class C.
template <class C> std::unique_ptr<C> ReceiveAs(const QByteArray& frame)
{
    bool ok = false;
    auto msg = Receive(frame, &ok);
    EXPECT_TRUE(msg);
    EXPECT_TRUE(ok);
    C* typed = dynamic_cast<C*>(msg.get());
    EXPECT_NE(typed, nullptr);
    if (!typed || !ok) return nullptr;
    msg.release();
    return std::unique_ptr<C>(typed);
}

inline QByteArray Bytes(std::initializer_list<int> bytes)
{
    QByteArray b;
    for (int v : bytes)
        b.append(char(v));
    return b;
}

inline QByteArray FrameOf(const unsigned char* area, int len)
{
    return QByteArray(reinterpret_cast<const char*>(area), len);
}

} // namespace MsgTest
