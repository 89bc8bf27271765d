#pragma once
// Helpers of the order record, routing, maintenance and allocation message tests.
#include <gtest/gtest.h>

#include <memory>

#include "protocol/MsgFactory.h"
#include "protocol/transport/ReceivedMsg.h"

namespace RecordMsgTest {

inline QByteArray EncodeOf(CBaseMsg& m)
{
    QByteArray out;
    EXPECT_TRUE(m.Encode(out));
    return out;
}

// The message's own fields: what follows the routing part.
inline QByteArray BodyOf(const QByteArray& frame)
{
    const qsizetype at = frame.indexOf("12=1~");
    return at < 0 ? QByteArray() : frame.mid(at + 5);
}

// A text frame of the given type around a routing part and a body.
inline QByteArray FrameOf(int type, const QByteArray& body, const QByteArray& routing = "12=1~")
{
    const QByteArray rest = routing + body;
    return QByteArray("1=") + QByteArray::number(rest.size()).rightJustified(6, '0') +
           "~2=" + QByteArray::number(type).rightJustified(4, '0') + "~" + rest;
}

// Frame -> routing read -> the factory's class, decoded.
inline std::unique_ptr<CBaseMsg> Receive(const QByteArray& frame, bool* ok = nullptr)
{
    auto base = MakeReceivedMsg(frame);
    if (!base) return nullptr;
    bool decodeOk = false;
    auto msg = CreateMessageOfType(*base, &decodeOk);
    if (ok) *ok = decodeOk;
    return msg;
}

// Receives a frame and casts it to the class that the factory must build.
template <class T> std::unique_ptr<T> ReceiveAs(const QByteArray& frame, bool expectOk = true)
{
    bool ok = false;
    auto msg = Receive(frame, &ok);
    EXPECT_TRUE(msg);
    if (!msg) return nullptr;
    EXPECT_EQ(ok, expectOk);
    T* typed = dynamic_cast<T*>(msg.get());
    EXPECT_TRUE(typed) << "type " << frame.mid(11, 4).constData() << " not built as the expected class";
    if (!typed) return nullptr;
    msg.release();
    return std::unique_ptr<T>(typed);
}

} // namespace RecordMsgTest
