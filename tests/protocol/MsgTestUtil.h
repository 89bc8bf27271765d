#pragma once
// Helpers of the message tests: frames by hand, encode, the received path through
// the factory, and filling and comparing every field of a table.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstddef>
#include <memory>
#include <type_traits>

#include "protocol/framework/FieldTable.h"
#include "protocol/framework/FrameLimits.h"
#include "protocol/MsgFactory.h"
#include "protocol/transport/ReceivedMsg.h"

namespace MsgTest {

inline QByteArray EncodeOf(CBaseMsg& m)
{
    QByteArray out;
    EXPECT_TRUE(m.Encode(out));
    return out;
}

// Where a step was called from, taken by its default argument at the call: the step puts it
// under its failures, so that they name the caller's line.
struct CallSite {
    explicit CallSite(const char* f = __builtin_FILE(), int l = __builtin_LINE()) : file(f), line(l) {}
    const char* file;
    int line;
};

// What follows a frame's header (its length and type).
inline QByteArray AfterHeader(const QByteArray& frame)
{
    return frame.mid(16);
}

// m's frame, expecting view(frame) to be expected; a failure names the caller's line.
inline QByteArray EncodeExpecting(CBaseMsg& m, QByteArray (*view)(const QByteArray&), const QByteArray& expected,
                                  CallSite at = CallSite())
{
    const testing::ScopedTrace trace(at.file, at.line, "encoded here");
    const QByteArray out = EncodeOf(m);
    EXPECT_EQ(view(out), expected);
    return out;
}

// The same for a frame to a server object: its routing part names that object too.
inline QByteArray EncodeExpecting(CBaseMsg& m, const char* object, QByteArray (*view)(const QByteArray&),
                                  const QByteArray& expected, CallSite at = CallSite())
{
    const QByteArray out = EncodeExpecting(m, view, expected, at);
    const testing::ScopedTrace trace(at.file, at.line, "encoded here");
    EXPECT_TRUE(out.contains("~3=" + QByteArray(object) + "~")) << out.constData();
    return out;
}

// m's frame, expecting what follows its header to be afterHeader.
inline QByteArray EncodeExpecting(CBaseMsg& m, const QByteArray& afterHeader, CallSite at = CallSite())
{
    return EncodeExpecting(m, AfterHeader, afterHeader, at);
}

// What follows the routing part of an uncompressed text frame: the reasons and the
// class's own fields.
inline QByteArray BodyOf(const QByteArray& frame)
{
    const qsizetype at = frame.indexOf("~12=1~");
    return at < 0 ? QByteArray() : frame.mid(at + 6);
}

// The same of m's encoded frame.
inline QByteArray BodyOf(CBaseMsg& m)
{
    const QByteArray out = EncodeOf(m);
    return out.mid(m.m_bodyPos);
}

// The class's own fields of a frame, inflated when the frame is compressed.
inline QByteArray FieldsOf(const QByteArray& frame)
{
    auto base = MakeReceivedMsg(frame);
    if (!base) return "<no frame>";
    const CBaseMsg::Body b = base->GetBody();
    if (!b.ok) return "<no body>";
    return QByteArray(b.begin, b.end - b.begin);
}

// The next of a sequence of made-up bits (xorshift), for tests that go through many values.
inline quint32 NextBits(quint32& bits)
{
    bits ^= bits << 13;
    bits ^= bits >> 17;
    bits ^= bits << 5;
    return bits;
}

// A text frame of the given type: header, routing part (ending with its "12=1~"), body.
inline QByteArray TextFrame(int type, const QByteArray& body, const QByteArray& routing = "12=1~")
{
    const QByteArray rest = routing + body;
    return "1=" + QByteArray::number(rest.size()).rightJustified(6, '0') + "~2=" +
           QByteArray::number(type).rightJustified(4, '0') + "~" + rest;
}

// The same with a compressed body (and its announced length); extraRouting goes
// before the end of the routing part.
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

// Frame -> routing part -> class of its type, decoded. Null when the header or the
// routing part does not read; ok tells whether the class's Decode succeeded.
inline std::unique_ptr<CBaseMsg> Receive(const QByteArray& frame, bool* ok = nullptr)
{
    auto base = MakeReceivedMsg(frame);
    if (!base) return nullptr;
    bool decodeOk = false;
    auto msg = CreateMessageOfType(*base, &decodeOk);
    if (ok) *ok = decodeOk;
    return msg;
}

// As Receive, null unless the factory built class T.
template <class T> std::unique_ptr<T> Receive(const QByteArray& frame, bool* ok = nullptr)
{
    auto msg = Receive(frame, ok);
    T* typed = dynamic_cast<T*>(msg.get());
    if (!typed) return nullptr;
    msg.release();
    return std::unique_ptr<T>(typed);
}

// As Receive, expecting class T and a Decode that gives expectOk.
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

// A row's ok column (true for a table without one), and what names the row in a failure: its name,
// or else its body.
template <class Row> bool RowOk(const Row& row)
{
    if constexpr (requires { row.ok; })
        return row.ok;
    else
        return true;
}

template <class Row> const auto& RowLabel(const Row& row)
{
    if constexpr (requires { row.name; })
        return row.name;
    else
        return row.body;
}

// A table of received bodies: each row's body, in the frame that frameOf makes of it, comes to class T
// with a Decode that gives the row's ok (the row named in a failure); then check(message, row) checks
// the row's own columns.
template <class T, class FrameOf, class Row, std::size_t N, class Check>
requires std::is_invocable_r_v<QByteArray, FrameOf, const QByteArray&>
void ExpectDecodeCases(FrameOf frameOf, const Row (&rows)[N], Check check, CallSite at = CallSite())
{
    const testing::ScopedTrace trace(at.file, at.line, "cases here");
    for (const Row& row : rows) {
        SCOPED_TRACE(RowLabel(row));
        auto m = ReceiveAs<T>(frameOf(row.body), RowOk(row));
        ASSERT_TRUE(m);
        check(*m, row);
    }
}

// The same with each body in a text frame of the given type.
template <class T, class Row, std::size_t N, class Check>
void ExpectDecodeCases(int type, const Row (&rows)[N], Check check, CallSite at = CallSite())
{
    ExpectDecodeCases<T>([type](const QByteArray& body) { return MsgTest::TextFrame(type, body); }, rows, check, at);
}

// Every cut of a binary frame's body, its length byte saying the cut, comes to its class and does not
// decode.
inline void ExpectEveryBinaryCutFails(const QByteArray& frame)
{
    for (int cut = 3 + quint8(frame[3]); cut < frame.size(); ++cut) {
        QByteArray f = frame.left(cut);
        f[1] = char(cut - 3);
        bool ok = true;
        ASSERT_TRUE(Receive(f, &ok)) << cut;
        EXPECT_FALSE(ok) << cut;
    }
}

// The same for a text frame whose body starts at bodyPos, its header's length saying the cut.
inline void ExpectEveryTextCutFails(const QByteArray& text, int bodyPos)
{
    for (int cut = bodyPos; cut < text.size(); ++cut) {
        QByteArray f = text.left(cut);
        f.replace(2, 6, QByteArray::number(cut - 16).rightJustified(6, '0'));
        bool ok = true;
        ASSERT_TRUE(Receive(f, &ok)) << cut;
        EXPECT_FALSE(ok) << cut;
    }
}

// The class T built straight from a received frame and decoded, without the factory
// (for types that it leaves plain); ok tells the Decode's result.
template <class T> std::unique_ptr<T> DecodeDirect(const QByteArray& frame, bool* ok = nullptr)
{
    auto base = MakeReceivedMsg(frame);
    if (!base) return nullptr;
    auto m = std::make_unique<T>(*base);
    const bool decodeOk = m->Decode();
    if (ok) *ok = decodeOk;
    return m;
}

// As DecodeDirect, expecting a frame that reads and a Decode that gives expectOk; null unless both.
template <class T> std::unique_ptr<T> DecodeDirectAs(const QByteArray& frame, bool expectOk = true)
{
    bool ok = !expectOk;
    auto m = DecodeDirect<T>(frame, &ok);
    EXPECT_TRUE(m) << "the frame does not read";
    if (!m) return nullptr;
    EXPECT_EQ(ok, expectOk);
    return ok == expectOk ? std::move(m) : nullptr;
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

// Every field of the table set to a value of its own, other than its unset value.
template <class C> void FillAll(C& o, const FieldTable<C>& table, int seed = 0)
{
    for (const FieldEntry& d : table.Defs()) {
        const int v = d.tag + seed;
        switch (d.kind) {
        case FieldKind::Text: d.Ref<QString>(&o) = QStringLiteral("T%1\u00e9").arg(v); break;
        case FieldKind::Int: d.Ref<qint32>(&o) = v == d.unsetInt ? -v : v; break;
        case FieldKind::UInt: d.Ref<quint32>(&o) = quint32(v) | 0x80000000u; break;
        case FieldKind::Char: d.Ref<char>(&o) = char('A' + v % 26); break;
        case FieldKind::Double: d.Ref<double>(&o) = v + 0.25; break;
        case FieldKind::Flag: d.Ref<bool>(&o) = !d.unsetFlag; break;
        case FieldKind::TextList:
            d.Ref<QStringList>(&o) = QStringList{QStringLiteral("L%1").arg(v), QStringLiteral("M")};
            break;
        }
    }
}

// Every field of the table equal in a and b.
template <class C> void ExpectSameFields(const C& a, const C& b, const FieldTable<C>& table)
{
    for (const FieldEntry& d : table.Defs()) {
        switch (d.kind) {
        case FieldKind::Text: EXPECT_EQ(d.Ref<QString>(&a), d.Ref<QString>(&b)) << "tag " << d.tag; break;
        case FieldKind::Int: EXPECT_EQ(d.Ref<qint32>(&a), d.Ref<qint32>(&b)) << "tag " << d.tag; break;
        case FieldKind::UInt: EXPECT_EQ(d.Ref<quint32>(&a), d.Ref<quint32>(&b)) << "tag " << d.tag; break;
        case FieldKind::Char: EXPECT_EQ(d.Ref<char>(&a), d.Ref<char>(&b)) << "tag " << d.tag; break;
        case FieldKind::Double: EXPECT_DOUBLE_EQ(d.Ref<double>(&a), d.Ref<double>(&b)) << "tag " << d.tag; break;
        case FieldKind::Flag: EXPECT_EQ(d.Ref<bool>(&a), d.Ref<bool>(&b)) << "tag " << d.tag; break;
        case FieldKind::TextList:
            EXPECT_EQ(d.Ref<QStringList>(&a), d.Ref<QStringList>(&b)) << "tag " << d.tag;
            break;
        }
    }
}

// Every field of the table at its unset value.
template <class C> void ExpectUnset(const C& o, const FieldTable<C>& table)
{
    C fresh;
    ExpectSameFields(o, fresh, table);
}

// Encode, receive, and encode the received message again: the same class, type and frame.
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

// As RoundTrip, with view(frame) of the sent frame expected to be expected; a failure names the
// caller's line.
template <class T>
std::unique_ptr<T> RoundTripExpecting(T& sent, QByteArray (*view)(const QByteArray&), const QByteArray& expected,
                                      CallSite at = CallSite())
{
    const testing::ScopedTrace trace(at.file, at.line, "sent here");
    EXPECT_EQ(view(EncodeOf(sent)), expected);
    return RoundTrip(sent);
}

// As RoundTrip, and every field of the class's table comes back as it was sent
// (values that the wire carries exactly).
template <class T> std::unique_ptr<T> RoundTripFields(T& sent)
{
    auto back = RoundTrip(sent);
    if (back) ExpectSameFields<T>(*back, sent, T::Table());
    return back;
}

// An item's own text, as a list writes it.
template <class Item> QByteArray TextOf(const Item& item)
{
    QByteArray out;
    item.Encode(out);
    return out;
}

// One row of a table of field forms: what the row sets on a fresh T, and the text that T's own
// fields then write.
template <class T> struct FieldForm {
    void (*set)(T&);
    const char* text;
};

// Each row, set on a fresh T, writes the row's text: a message its own fields (BodyOf), an item
// its TextOf.
template <class T, std::size_t N> void ExpectFieldForms(const FieldForm<T> (&rows)[N])
{
    for (std::size_t i = 0; i < N; ++i) {
        T o;
        rows[i].set(o);
        if constexpr (std::is_base_of_v<CBaseMsg, T>)
            EXPECT_EQ(BodyOf(o), QByteArray(rows[i].text)) << "row " << i;
        else
            EXPECT_EQ(TextOf(o), QByteArray(rows[i].text)) << "row " << i;
    }
}

// Runs an item's Decode over text; returns its result.
template <class Item> int DecodeItem(Item& item, const QByteArray& text)
{
    return item.Decode(text.constData(), text.constData() + text.size());
}

// The item's text, closed by the given end of its list item, read into a fresh item: every byte
// taken and every field of the item's table as it was.
template <class Item> void ExpectItemRoundTrip(const Item& item, const QByteArray& close)
{
    const QByteArray text = TextOf(item) + close;
    Item back;
    EXPECT_EQ(DecodeItem(back, text), text.size());
    ExpectSameFields(back, item, Item::Table());
}

inline QByteArray Bytes(std::initializer_list<int> bytes)
{
    QByteArray b;
    for (int v : bytes)
        b.append(char(quint8(v)));
    return b;
}

inline QByteArray FrameOf(const unsigned char* area, int len)
{
    return QByteArray(reinterpret_cast<const char*>(area), len);
}

// m's binary frame, through the binary Encode of its class: empty when m does not fit one.
template <class M> QByteArray BinaryFrameOf(M& m)
{
    unsigned char area[Frame::BinaryHeaderLen + Frame::MaxBinaryBodyLen];
    int len;
    if constexpr (requires { m.EncodeBinary(area); })
        len = m.EncodeBinary(area);
    else
        len = m.EncodeFrame(area);
    return len > 0 ? FrameOf(area, len) : QByteArray();
}

} // namespace MsgTest
