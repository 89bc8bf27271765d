#pragma once
// Helpers of the administration message tests: encode, the plain body of a frame,
// and the round trip through the message factory.
#include <gtest/gtest.h>

#include <memory>

#include "protocol/MsgFactory.h"

namespace AdminTest {

inline QByteArray EncodeOf(CBaseMsg& m)
{
    QByteArray out;
    EXPECT_TRUE(m.Encode(out));
    return out;
}

// The class's own fields of a frame (inflated when compressed).
inline QByteArray BodyOf(const QByteArray& frame)
{
    auto base = MakeReceivedMsg(frame);
    if (!base) return "<no frame>";
    const CBaseMsg::Body b = base->GetBody();
    if (!b.ok) return "<no body>";
    return QByteArray(b.begin, b.end - b.begin);
}

// A frame of the given type whose body is the text given (routing part "12=1~").
inline QByteArray FrameOf(int type, const QByteArray& body)
{
    QByteArray f = "1=000000~2=0000~12=1~" + body;
    const QByteArray len = QByteArray::number(f.size() - 16).rightJustified(6, '0');
    const QByteArray t = QByteArray::number(type).rightJustified(4, '0');
    f.replace(2, 6, len);
    f.replace(11, 4, t);
    return f;
}

// Frame -> routing part -> the class of its type, decoded.
template <class T>
std::unique_ptr<T> Receive(const QByteArray& frame, bool* ok = nullptr)
{
    auto base = MakeReceivedMsg(frame);
    if (!base) return nullptr;
    bool decodeOk = false;
    std::unique_ptr<CBaseMsg> msg = CreateMessageOfType(*base, &decodeOk);
    if (ok) *ok = decodeOk;
    T* typed = dynamic_cast<T*>(msg.get());
    if (!typed) return nullptr;
    msg.release();
    return std::unique_ptr<T>(typed);
}

template <class T>
std::unique_ptr<T> RoundTrip(CBaseMsg& m)
{
    bool ok = false;
    auto back = Receive<T>(EncodeOf(m), &ok);
    EXPECT_TRUE(ok);
    return back;
}

} // namespace AdminTest
