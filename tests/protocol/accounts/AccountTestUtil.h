#pragma once
// Helpers of the account, position and station message tests.
#include <gtest/gtest.h>

#include <memory>

#include "protocol/framework/BaseMsg.h"
#include "protocol/MsgFactory.h"
#include "protocol/transport/ReceivedMsg.h"

namespace AccountTest {

inline QByteArray EncodeOf(CBaseMsg& m)
{
    QByteArray out;
    EXPECT_TRUE(m.Encode(out));
    return out;
}

// The frame's own fields: what follows the end of the routing part.
inline QByteArray BodyOf(const QByteArray& frame)
{
    const qsizetype at = frame.indexOf("12=1~");
    return at < 0 ? QByteArray() : frame.mid(at + 5);
}

// A whole frame around the given routing fields and body text.
inline QByteArray MakeFrame(int type, const QByteArray& body, const QByteArray& routing = "690=1~")
{
    const QByteArray rest = routing + "12=1~" + body;
    return "1=" + QByteArray::number(rest.size()).rightJustified(6, '0') +
           "~2=" + QByteArray::number(type).rightJustified(4, '0') + "~" + rest;
}

// Frame -> routing -> class of the type -> Decode. ok tells the Decode's result.
template <class T> std::unique_ptr<T> Receive(const QByteArray& frame, bool* ok = nullptr)
{
    auto base = MakeReceivedMsg(frame);
    if (!base) return nullptr;
    bool decodeOk = false;
    std::unique_ptr<CBaseMsg> msg = CreateMessageOfType(*base, &decodeOk);
    if (ok) *ok = decodeOk;
    auto* typed = dynamic_cast<T*>(msg.get());
    if (!typed) return nullptr;
    msg.release();
    return std::unique_ptr<T>(typed);
}

// Encode, receive, and encode the received message again: the two frames agree.
template <class T> std::unique_ptr<T> RoundTrip(T& sent)
{
    const QByteArray frame = EncodeOf(sent);
    bool ok = false;
    auto back = Receive<T>(frame, &ok);
    EXPECT_TRUE(back);
    EXPECT_TRUE(ok);
    if (!back) return back;
    EXPECT_EQ(back->m_type, sent.m_type);
    QByteArray again;
    EXPECT_TRUE(back->Encode(again));
    EXPECT_EQ(again, frame);
    return back;
}

// Runs an item's Decode over text; returns its result.
template <class Item> int DecodeItem(Item& item, const QByteArray& text)
{
    return item.Decode(text.constData(), text.constData() + text.size());
}

} // namespace AccountTest
