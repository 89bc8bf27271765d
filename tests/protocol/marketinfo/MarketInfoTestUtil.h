#pragma once
// Helpers of the market information message tests: encode, receive and rebuild frames.
#include <gtest/gtest.h>
#include <memory>
#include <zlib.h>

#include "protocol/MsgFactory.h"
#include "protocol/transport/ReceivedMsg.h"

namespace mdtest {

inline QByteArray EncodeOf(CBaseMsg& m)
{
    QByteArray out;
    EXPECT_TRUE(m.Encode(out));
    return out;
}

// Frame -> routing part read -> class of its type built and decoded.
template <class T> std::unique_ptr<T> Receive(const QByteArray& frame, bool* ok = nullptr)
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

// The class's own part of an uncompressed text frame: what follows "12=1~".
inline QByteArray BodyOf(const QByteArray& frame)
{
    const qsizetype at = frame.indexOf("~12=1~");
    return at < 0 ? QByteArray() : frame.mid(at + 6);
}

// A text frame of the given type with a plain routing part and this body.
inline QByteArray TextFrame(int type, const QByteArray& body, const QByteArray& routing = "12=1~")
{
    QByteArray out = "1=" + QByteArray::number(routing.size() + body.size()).rightJustified(6, '0') +
                     "~2=" + QByteArray::number(type).rightJustified(4, '0') + "~" + routing + body;
    return out;
}

// The same with a compressed body (and its announced length).
inline QByteArray CompressedFrame(int type, const QByteArray& body, const QByteArray& extraRouting = "")
{
    uLongf cap = compressBound(uLong(body.size()));
    QByteArray z(qsizetype(cap), 0);
    compress2(reinterpret_cast<Bytef*>(z.data()), &cap, reinterpret_cast<const Bytef*>(body.constData()),
              uLong(body.size()), 9);
    z.truncate(qsizetype(cap));
    const QByteArray routing =
        "267=" + QByteArray::number(body.size()).rightJustified(10, '0') + "~266=1~" + extraRouting + "12=1~";
    return TextFrame(type, z, routing);
}

inline QByteArray Bytes(std::initializer_list<int> bytes)
{
    QByteArray b;
    for (int v : bytes)
        b.append(char(quint8(v)));
    return b;
}

} // namespace mdtest
