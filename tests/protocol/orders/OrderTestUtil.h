#pragma once
// Helpers of the order family's tests: frames by hand, the received path, and
// filling and comparing every field of a table.
#include <gtest/gtest.h>

#include <memory>

#include "protocol/framework/FieldTable.h"
#include "protocol/MsgFactory.h"
#include "protocol/transport/ReceivedMsg.h"

namespace OrderTest {

// A text frame with the given routing fields (before the EndOfRoutingInfo) and body.
inline QByteArray MakeFrame(int type, const QByteArray& routing, const QByteArray& body)
{
    const QByteArray rest = routing + "12=1~" + body;
    return QByteArray("1=") + QByteArray::number(rest.size()).rightJustified(6, '0') +
           "~2=" + QByteArray::number(type).rightJustified(4, '0') + "~" + rest;
}

inline QByteArray EncodeOf(CBaseMsg& m)
{
    QByteArray out;
    EXPECT_TRUE(m.Encode(out));
    return out;
}

// What follows the routing part of an uncompressed frame.
inline QByteArray BodyOf(const QByteArray& frame)
{
    const qsizetype at = frame.indexOf("12=1~");
    return at < 0 ? QByteArray() : frame.mid(at + 5);
}

// What follows the base part (routing, reasons and BaseFlags) of an encoded message.
inline QByteArray OwnPart(CBaseMsg& m)
{
    return BodyOf(EncodeOf(m));
}

// The received path: routing part read, class of the type built and decoded.
template <class C> std::unique_ptr<C> Receive(const QByteArray& frame, bool* ok = nullptr)
{
    auto base = MakeReceivedMsg(frame);
    if (!base) return nullptr;
    bool decodeOk = false;
    std::unique_ptr<CBaseMsg> msg = CreateMessageOfType(*base, &decodeOk);
    if (ok) *ok = decodeOk;
    auto* typed = dynamic_cast<C*>(msg.get());
    if (!typed) return nullptr;
    msg.release();
    return std::unique_ptr<C>(typed);
}

// Every field of the table set to a value of its own, other than its unset value.
template <class C> void FillAll(C& o, const FieldTable<C>& table, int seed = 0)
{
    for (const auto& d : table.Defs()) {
        const int v = d.tag + seed;
        switch (d.kind) {
        case FieldKind::Text: o.*(d.m.text) = QStringLiteral("T%1\u00e9").arg(v); break;
        case FieldKind::Int: o.*(d.m.i) = v == d.unsetInt ? -v : v; break;
        case FieldKind::UInt: o.*(d.m.u) = quint32(v) | 0x80000000u; break;
        case FieldKind::Char: o.*(d.m.c) = char('A' + v % 26); break;
        case FieldKind::Double: o.*(d.m.d) = v + 0.25; break;
        case FieldKind::Flag: o.*(d.m.f) = !d.unsetFlag; break;
        case FieldKind::TextList:
            o.*(d.m.texts) = QStringList{QStringLiteral("L%1").arg(v), QStringLiteral("M")};
            break;
        }
    }
}

// Every field of the table equal in a and b.
template <class C> void ExpectSameFields(const C& a, const C& b, const FieldTable<C>& table)
{
    for (const auto& d : table.Defs()) {
        switch (d.kind) {
        case FieldKind::Text: EXPECT_EQ(a.*(d.m.text), b.*(d.m.text)) << "tag " << d.tag; break;
        case FieldKind::Int: EXPECT_EQ(a.*(d.m.i), b.*(d.m.i)) << "tag " << d.tag; break;
        case FieldKind::UInt: EXPECT_EQ(a.*(d.m.u), b.*(d.m.u)) << "tag " << d.tag; break;
        case FieldKind::Char: EXPECT_EQ(a.*(d.m.c), b.*(d.m.c)) << "tag " << d.tag; break;
        case FieldKind::Double: EXPECT_DOUBLE_EQ(a.*(d.m.d), b.*(d.m.d)) << "tag " << d.tag; break;
        case FieldKind::Flag: EXPECT_EQ(a.*(d.m.f), b.*(d.m.f)) << "tag " << d.tag; break;
        case FieldKind::TextList: EXPECT_EQ(a.*(d.m.texts), b.*(d.m.texts)) << "tag " << d.tag; break;
        }
    }
}

// Every field of the table at its unset value.
template <class C> void ExpectUnset(const C& o, const FieldTable<C>& table)
{
    C fresh;
    ExpectSameFields(o, fresh, table);
}

// Through Encode, the received path and Decode: the fields of every table entry
// come back, and the type stays.
template <class C> std::unique_ptr<C> RoundTrip(C& sent)
{
    bool ok = false;
    auto back = Receive<C>(EncodeOf(sent), &ok);
    EXPECT_TRUE(ok);
    if (back) {
        ExpectSameFields(*back, sent, C::Table());
        EXPECT_EQ(back->m_type, sent.m_type);
    }
    return back;
}

} // namespace OrderTest
