// Write rules of the field tables, reading a frame from its first byte, and
// reason fields of a compressed body.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "protocol/framework/FieldTable.h"
#include "platform/WireFormat.h"
#include "platform/Cp1252.h"
#include "protocol/framework/FieldWriter.h"
#include "protocol/transport/ReceivedMsg.h"
#include "protocol/MsgTestUtil.h"

namespace {

class CRulesMsg : public CBaseMsg {
public:
    CRulesMsg() : CBaseMsg(MsgTypes::GeneralMsg) { Table().Reset(*this); }
    explicit CRulesMsg(CBaseMsg& received)
    {
        TakeFrom(received);
        Table().Reset(*this);
    }
    bool Encode(QByteArray& out) override { return MsgBody::EncodeWithTable(*this, Table(), out); }
    bool Decode(const char* = nullptr) override { return MsgBody::DecodeFrameWithTable(*this, Table()); }

    static const FieldTable<CRulesMsg>& Table()
    {
        using M = CRulesMsg;
        static const FieldTable<M> t{
            FFlag(MsgTags::Clear, &M::m_Clear).UnsetFlag(true),
            FDouble(MsgTags::TargetPctVolume, &M::m_TargetPctVolume).UnsetDouble(-1).NotNegative(),
            FInt(MsgTags::DbsNo, &M::m_DbsNo),
        };
        return t;
    }

    bool m_Clear = true;
    double m_TargetPctVolume = -1;
    qint32 m_DbsNo = 0; // own field beside the base one
};

QByteArray OwnPart(CRulesMsg& m)
{
    QByteArray out;
    EXPECT_TRUE(m.Encode(out));
    return out.mid(out.indexOf("12=1~") + 5);
}

} // namespace

TEST(FieldTableRules, FlagWhoseUnsetValueIsOnIsWrittenOnlyWhenOff)
{
    CRulesMsg m;
    EXPECT_EQ(OwnPart(m), QByteArray());
    m.m_Clear = false;
    EXPECT_EQ(OwnPart(m), QByteArray("206=0~"));
}

TEST(FieldTableRules, NotNegativeDoubleWritesZeroWithoutTheNudge)
{
    const struct {
        double value;
        const char* written;
    } cases[] = {{-1, ""}, {-0.5, ""}, {0, "457=0~"}, {12.5, "457=12.5~"}, {1e-11, "457=1.0001e-11~"}};
    for (const auto& c : cases) {
        CRulesMsg m;
        m.m_TargetPctVolume = c.value;
        EXPECT_EQ(OwnPart(m), QByteArray(c.written)) << c.value;
    }
}

TEST(FieldTableRules, FrameReadFromItsFirstByteGivesTheRoutingDbsNoToTheOwnField)
{
    CRulesMsg m;
    m.CBaseMsg::m_DbsNo = 5;
    QByteArray out;
    ASSERT_TRUE(m.Encode(out));
    auto back = DecodeDirectAs<CRulesMsg>(out);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->m_DbsNo, 5);
    EXPECT_EQ(back->CBaseMsg::m_DbsNo, 5u);

    m.m_DbsNo = 7;
    ASSERT_TRUE(m.Encode(out));
    auto back2 = DecodeDirectAs<CRulesMsg>(out);
    ASSERT_TRUE(back2);
    EXPECT_EQ(back2->m_DbsNo, 7);
    EXPECT_EQ(back2->CBaseMsg::m_DbsNo, 5u);

    CRulesMsg noFrame;
    EXPECT_FALSE(noFrame.Decode());
}

TEST(FieldTableRules, FrameReadPastItsRoutingPartGivesWhatTheWholeFrameGives)
{
    // Routing parts with fields the base keeps, one with the own field's DbsNo, a reason, a tag of
    // the table and a tag nobody knows: only the first two are passed over.
    const struct {
        const char* routing;
        bool passedOver;
    } cases[] = {{"3=ACC~690=1~12=1~", true},
                 {"3=ACC~4=pc~5=10.0.0.1~6=51234~487=1~492=2~239=5~12=1~", false},
                 {"3=ACC~492=2~12=1~", true},
                 {"3=ACC~27=4~12=1~", false},
                 {"206=0~12=1~", false},
                 {"3=ACC~9999=x~12=1~", false}};
    for (const auto& c : cases) {
        const QByteArray frame = MsgTest::TextFrame(MsgTypes::GeneralMsg, "27=3~457=12.5~239=7~", c.routing);
        auto received = MakeReceivedMsg(frame);
        ASSERT_TRUE(received) << c.routing;
        EXPECT_EQ(received->RoutingReadApartFrom(CRulesMsg::Table().Core().RoutingTags()), c.passedOver) << c.routing;
        CRulesMsg fast(*received);
        ASSERT_TRUE(fast.Decode());
        // The same frame read whole: its routing part read, then the frame taken again.
        auto again = MakeReceivedMsg(frame);
        ASSERT_TRUE(again && again->SetFrame(frame));
        EXPECT_FALSE(again->RoutingReadApartFrom(0));
        CRulesMsg whole(*again);
        ASSERT_TRUE(whole.Decode());
        EXPECT_EQ(fast.m_Clear, whole.m_Clear) << c.routing;
        EXPECT_EQ(fast.m_TargetPctVolume, 12.5) << c.routing;
        EXPECT_EQ(fast.m_DbsNo, whole.m_DbsNo) << c.routing;
        EXPECT_EQ(fast.m_DbsNo, 7) << c.routing;
        EXPECT_EQ(fast.m_msgReasons, whole.m_msgReasons) << c.routing;
        EXPECT_EQ(fast.CBaseMsg::m_DbsNo, whole.CBaseMsg::m_DbsNo) << c.routing;
        EXPECT_EQ(fast.m_MsgVersion, whole.m_MsgVersion) << c.routing;
        EXPECT_EQ(fast.m_BaseFlags, whole.m_BaseFlags) << c.routing;
        EXPECT_EQ(fast.m_Object, whole.m_Object) << c.routing;
    }
}

TEST(FieldTableRules, CompressedBodyCarriesTheReasonFields)
{
    CRulesMsg m;
    m.m_Compressed = true;
    m.m_Clear = false;
    m.AddMsgReason(3);
    m.AddRejectReason(8);
    QByteArray out;
    ASSERT_TRUE(m.Encode(out));
    EXPECT_FALSE(out.contains("27=3~"));
    EXPECT_EQ(m.m_OrigBodyLen, int(QByteArray("27=3~28=8~206=0~").size()));
    auto back = DecodeDirectAs<CRulesMsg>(out);
    ASSERT_TRUE(back);
    EXPECT_FALSE(back->m_Clear);
    EXPECT_EQ(back->m_msgReasons, QList<int>{3});
    EXPECT_EQ(back->m_rejectReasons, QList<int>{8});
}

TEST(FieldTableRules, FastDoubleFormIsTheLibraryForm)
{
    std::vector<double> values = {0.1,
                                  1.0 / 3,
                                  25.5,
                                  1e-11,
                                  1e-16 + 1e-15,
                                  123456789012.0,
                                  9999999999.5,
                                  1e21,
                                  1e-5,
                                  0.0001,
                                  0.00012345,
                                  -0.0,
                                  0.0,
                                  100,
                                  1e15,
                                  12.34567891,
                                  -1.2345678905,
                                  12345678.0,
                                  10000000.0,
                                  99999999.0,
                                  99999999.5,
                                  123456780.0,
                                  100000000.0,
                                  -1234567.8,
                                  401.25,
                                  0.000123,
                                  5e-324,
                                  1.7976931348623157e308,
                                  std::numeric_limits<double>::infinity(),
                                  std::numeric_limits<double>::quiet_NaN()};
    quint64 bits = 0x9E3779B97F4A7C15ull;
    for (int i = 0; i < 20000; ++i) {
        bits ^= bits << 13;
        bits ^= bits >> 7;
        bits ^= bits << 17;
        double v;
        memcpy(&v, &bits, sizeof v);
        values.push_back(v);
        values.push_back(double(qint64(bits % 100000000)) / 10000.0); // prices
        values.push_back(double(qint64(bits % 1000)) / 8.0);
        // prices as written (nudged), and values whose digit after the last kept one is a 5
        values.push_back(double(qint64(bits % 100000000)) / 10000.0 + 1e-15);
        values.push_back((double(qint64(bits % 10000000000ull)) + 0.5) / 1e5);
        values.push_back((double(qint64(bits % 1000000)) * 10 + 5) * 1e-11);
        values.push_back(9.9999999999 + double(bits % 100) * 1e-12);
        values.push_back(double(qint64(bits % 100000000)) * std::pow(10.0, int(bits % 13) - 8)); // eight digits anywhere
    }
    for (double v : values) {
        for (int precision = 1; precision <= 15; ++precision) {
            char buf[512];
            const char* end = FieldWriter::FormatDouble(buf, v, precision);
            ASSERT_EQ(QByteArray(buf, int(end - buf)), Wire::FormatDouble(v, precision, 'g')) << v << " " << precision;
        }
    }
}

TEST(FieldTableRules, TextWriterLeavesOutSeparatorsAtEveryPosition)
{
    // Every length up to 20 with a '~', a zero, a euro sign, a Latin letter from 0x80 up or a
    // character without a byte (below 0x8000 and above) at each position: the bytes are the code
    // page's, without '~' and zero.
    const QChar specials[] = {QChar('~'), QChar(0), QChar(0x20AC), QChar(0xE9), QChar(0x4E2D), QChar(0x9AD8)};
    for (int len = 1; len <= 20; ++len) {
        for (int at = 0; at < len; ++at) {
            for (QChar special : specials) {
                QString text;
                for (int i = 0; i < len; ++i) text += QChar('a' + i);
                text[at] = special;
                QByteArray expected = Cp1252::Encode(text);
                expected.removeIf([](char c) { return c == '~' || c == 0; });
                QByteArray out;
                MsgWrite::Text(out, 5, text);
                EXPECT_EQ(out, expected.isEmpty() ? QByteArray() : "5=" + expected + "~") << len << " " << at << " " << int(special.unicode());
            }
        }
    }
}

TEST(FieldTableRules, WriterGivesTheBytesOfTheMessageWriters)
{
    const QString texts[] = {QString(),
                             "A~B",
                             QString(QChar(0)),
                             QStringLiteral("\u20ac\U0001F600x"),
                             QString(70000, QChar('x')),
                             QString(65535, QChar('~')) + "y"};
    for (const QString& t : texts) {
        QByteArray a = "x", b = "x";
        MsgWrite::Text(a, 94, t);
        {
            FieldWriter w(b);
            w.Text(94, t);
        }
        EXPECT_EQ(a, b);
    }
    QByteArray a, b;
    MsgWrite::Int(a, 1, -2147483648LL);
    MsgWrite::UInt(a, 2, 4294967295u);
    MsgWrite::Char(a, 3, '~');
    MsgWrite::Char(a, 4, 'Z');
    MsgWrite::Flag(a, 5);
    MsgWrite::Double(a, 6, 0.1, 15, true);
    FieldWriter w(b);
    w.Int(1, -2147483648LL);
    w.UInt(2, 4294967295u);
    w.Char(3, '~');
    w.Char(4, 'Z');
    w.Flag(5);
    w.Double(6, 0.1, 15, true);
    w.Finish();
    EXPECT_EQ(a, b);
}

namespace {
struct SharedFields {
    static const FieldTable<SharedFields>& Table()
    {
        using M = SharedFields;
        static const FieldTable<M> t{
            FText(MsgTags::Acct, &M::m_Acct),
            FInt(MsgTags::Display, &M::m_Display).Unset(-1),
            FTextList(MsgTags::RegisterObject, &M::m_RegisterObject),
        };
        return t;
    }
    QString m_Acct;
    qint32 m_Display = -1;
    QStringList m_RegisterObject;
};
struct Derived : SharedFields {
    char m_Side = 0;
};
} // namespace

TEST(FieldTableRules, ThirtyTwoBitNumbersAreWrittenInTheirDecimalForm)
{
    std::vector<quint32> values = {0, 1, 9, 10, 99, 100, 9999, 10000, 99999999, 100000000, 999999999, 1000000000,
                                   2147483647u, 2147483648u, 4294967295u};
    quint32 bits = 0x9E3779B9u;
    for (int i = 0; i < 2000; ++i) values.push_back(MsgTest::NextBits(bits) >> (i % 32)); // every count of digits
    const WireTag tag(7);
    for (quint32 v : values) {
        const qint32 signedValue = qint32(v);
        QByteArray out;
        {
            FieldWriter w(out);
            w.UInt(tag, v);
            w.Int(tag, signedValue);
        }
        EXPECT_EQ(out, "7=" + QByteArray::number(v) + "~7=" + QByteArray::number(signedValue) + "~") << v;
    }
}

TEST(FieldTableRules, TableTakesBaseFieldsInItsOwnOrder)
{
    using M = Derived;
    const FieldTable<M> table({FChar(MsgTags::Side, &M::m_Side)}, SharedFields::Table(),
                              {MsgTags::RegisterObject, MsgTags::Side, MsgTags::Display, MsgTags::Acct});
    ASSERT_EQ(table.Defs().size(), 4u);
    Derived d;
    d.m_Acct = "A1";
    d.m_Side = 'B';
    d.m_RegisterObject = {"X", "Y"};
    QByteArray out;
    table.Encode(d, out);
    EXPECT_EQ(out, QByteArray("20=X~20=Y~58=B~54=A1~"));
    d.m_Display = 0;
    out.clear();
    table.Encode(d, out);
    EXPECT_EQ(out, QByteArray("20=X~20=Y~58=B~145=0~54=A1~"));

    Derived back;
    EXPECT_EQ(table.DecodeItem(back, out.constData(), out.constData() + out.size(), MsgTags::EndListItem), out.size());
    EXPECT_EQ(back.m_RegisterObject, d.m_RegisterObject);
    EXPECT_EQ(back.m_Display, 0);
    table.Reset(back);
    EXPECT_EQ(back.m_Display, -1);
    EXPECT_TRUE(back.m_RegisterObject.isEmpty());
}

namespace {
struct Padding {
    virtual ~Padding() = default;
    double m_pad[3] = {};
};
struct RuledFields {
    static const FieldTable<RuledFields>& Table()
    {
        using M = RuledFields;
        static const FieldTable<M> t{
            FInt(MsgTags::Qty, &M::m_Qty).When([](const M& m) { return m.m_Qty > 0; }),
            FText(MsgTags::Sym, &M::m_Sym),
        };
        return t;
    }
    qint32 m_Qty = 0;
    QString m_Sym;
    char m_Side = 0;
};
// The fields struct lies behind another base, as it does in a message class.
struct Ruled : Padding, RuledFields {
    qint32 m_Display = 0;
};
} // namespace

TEST(FieldTableRules, BaseFieldsKeepTheirWhenRulesBehindAnotherBase)
{
    using M = Ruled;
    // Side is a base member named in the derived table's own fields.
    const FieldTable<M> table({FChar(MsgTags::Side, &M::m_Side), FInt(MsgTags::Display, &M::m_Display)},
                              RuledFields::Table(), {MsgTags::Display, MsgTags::Qty, MsgTags::Sym, MsgTags::Side});
    Ruled r;
    r.m_Qty = -5;
    r.m_Sym = "IBM";
    r.m_Side = 'S';
    r.m_Display = 3;
    QByteArray out;
    table.Encode(r, out);
    EXPECT_EQ(out, QByteArray("145=3~29=IBM~58=S~"));
    r.m_Qty = 7;
    out.clear();
    table.Encode(r, out);
    EXPECT_EQ(out, QByteArray("145=3~60=7~29=IBM~58=S~"));

    Ruled back;
    EXPECT_EQ(table.DecodeItem(back, out.constData(), out.constData() + out.size(), MsgTags::EndListItem), out.size());
    EXPECT_EQ(back.m_Display, 3);
    EXPECT_EQ(back.m_Qty, 7);
    EXPECT_EQ(back.m_Sym, "IBM");
    EXPECT_EQ(back.m_Side, 'S');
    EXPECT_EQ(back.m_pad[0], 0);
}

namespace {
// A table of a kind of each field, for bodies of changing fields.
struct ShapeFields {
    static const FieldTable<ShapeFields>& Table()
    {
        using M = ShapeFields;
        static const FieldTable<M> t{
            FText(MsgTags::Acct, &M::m_Acct),     FInt(MsgTags::Qty, &M::m_Qty),
            FChar(MsgTags::Side, &M::m_Side),     FDouble(MsgTags::LmtPrice, &M::m_LmtPrice),
            FText(MsgTags::Sym, &M::m_Sym),       FUInt(MsgTags::OrderFlags, &M::m_OrderFlags),
            FText(MsgTags::Dest, &M::m_Dest),     FFlag(MsgTags::CoverPos, &M::m_CoverPos),
            FInt(MsgTags::SeqNo, &M::m_SeqNo),    FText(MsgTags::User, &M::m_User),
        };
        return t;
    }
    QString m_Acct, m_Sym, m_Dest, m_User;
    qint32 m_Qty = 0, m_SeqNo = 0;
    quint32 m_OrderFlags = 0;
    char m_Side = 0;
    double m_LmtPrice = 0;
    bool m_CoverPos = false;
    bool operator==(const ShapeFields&) const = default;
};
} // namespace

TEST(FieldTableRules, BodiesOfChangingFieldsReadAsWritten)
{
    // Each body leaves out other fields, some in table order and some backwards, so that the field a
    // read expects next is now right and now wrong: every body reads back what was written.
    const auto& table = ShapeFields::Table();
    quint32 bits = 0x2545F491u;
    for (int i = 0; i < 400; ++i) {
        const quint32 present = MsgTest::NextBits(bits);
        ShapeFields written;
        if (present & 1) written.m_Acct = QStringLiteral("ACCT%1").arg(i);
        if (present & 2) written.m_Qty = int(present % 1000) + 1;
        if (present & 4) written.m_Side = 'B';
        if (present & 8) written.m_LmtPrice = 100.25 + i;
        if (present & 16) written.m_Sym = QStringLiteral("SYM%1").arg(i % 7);
        if (present & 32) written.m_OrderFlags = present;
        if (present & 64) written.m_Dest = QStringLiteral("DEST");
        if (present & 128) written.m_CoverPos = true;
        if (present & 256) written.m_SeqNo = -i - 1;
        if (present & 512) written.m_User = QString(i % 20 + 1, QChar('u'));
        QByteArray body;
        table.Encode(written, body);
        if (present & 1024) { // the same fields backwards
            QList<QByteArray> fields = body.split('~');
            fields.removeLast();
            std::reverse(fields.begin(), fields.end());
            body = fields.join('~') + (fields.isEmpty() ? "" : "~");
        }
        ShapeFields read;
        int others = 0;
        ASSERT_TRUE(table.DecodeBody(read, body.constData(), body.constData() + body.size(),
                                     [&](const MsgField&, const char*&) { return ++others > 0; }))
            << body.constData();
        EXPECT_EQ(others, 0) << body.constData();
        EXPECT_TRUE(read == written) << body.constData();
    }
}

TEST(FieldTableRules, WriterLeavesAnotherHolderOfTheOutputAsItWas)
{
    // The last frame still held elsewhere (a queue to the socket) while the next is written over it.
    const QByteArray qty = QByteArray::number(MsgTags::Qty) + "=";
    QByteArray out;
    {
        FieldWriter w(out);
        w.Text(MsgTags::Acct, QStringLiteral("FIRST"));
    }
    const QByteArray first = out;
    const QByteArray held = out;
    for (int round = 0; round < 3; ++round) {
        FieldWriter w(out);
        w.Clear();
        w.Int(MsgTags::Qty, 100 + round);
        w.Finish();
        EXPECT_EQ(out, qty + QByteArray::number(100 + round) + "~");
        w.Text(MsgTags::Sym, QString(3000, QChar('s'))); // past the storage there was: the bytes move
        w.Finish();
        const QByteArray sym = QByteArray::number(MsgTags::Sym) + "=";
        EXPECT_EQ(out, qty + QByteArray::number(100 + round) + "~" + sym + QByteArray(3000, 's') + "~");
        EXPECT_EQ(out.constData()[out.size()], '\0');
    }
    EXPECT_EQ(held, first);
    EXPECT_EQ(held, QByteArray::number(MsgTags::Acct) + "=FIRST~");
    // Cut shorter between two writes, the output goes on at the writer's length.
    FieldWriter w(out);
    w.Clear();
    w.Int(MsgTags::Qty, 7);
    w.Finish();
    out.truncate(2);
    w.Char(MsgTags::Side, 'S');
    w.Finish();
    const QByteArray side = QByteArray::number(MsgTags::Side) + "=S~";
    EXPECT_EQ(out.size(), qty.size() + 2 + side.size());
    EXPECT_TRUE(out.startsWith(qty.left(2)) && out.endsWith(side)) << out.constData();
}
