// Write rules of the field tables, reading a frame from its first byte, and
// reason fields of a compressed body.
#include <gtest/gtest.h>

#include "protocol/FieldTable.h"
#include "protocol/MsgFactory.h"

namespace {

// Puts a small message class through encode and decode to pin down the rules of its three-field
// table. The fields are a flag whose unset value is on, a double that refuses negatives, and a
// number that hides a base member of the same name. The tests compare the text that follows the
// routing part, then the values that a received frame decodes to.
class CRulesMsg : public CBaseMsg {
public:
    CRulesMsg() : CBaseMsg(MsgTypes::GeneralMsg) { Table().Reset(*this); }
    explicit CRulesMsg(CBaseMsg& received) { TakeFrom(received); Table().Reset(*this); }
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
    // -1 is the unset value and -0.5 is negative, so neither is written, while 0 is a real value.
    // A nonzero value gets a tiny addition: 1e-11 comes out 1e-15 larger, which the written digits
    // of 12.5 do not show.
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
    auto base = MakeReceivedMsg(out);
    ASSERT_TRUE(base);
    CRulesMsg back(*base);
    ASSERT_TRUE(back.Decode());
    // The own field was 0 and stayed out of the body, so the routing part's 5 reaches both
    // members. Below, the 7 in the body comes later and replaces it in the own field only.
    EXPECT_EQ(back.m_DbsNo, 5);
    EXPECT_EQ(back.CBaseMsg::m_DbsNo, 5u);

    m.m_DbsNo = 7;
    ASSERT_TRUE(m.Encode(out));
    base = MakeReceivedMsg(out);
    CRulesMsg back2(*base);
    ASSERT_TRUE(back2.Decode());
    EXPECT_EQ(back2.m_DbsNo, 7);
    EXPECT_EQ(back2.CBaseMsg::m_DbsNo, 5u);

    CRulesMsg noFrame;
    EXPECT_FALSE(noFrame.Decode());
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
    // The length is that of the text before compression, reasons first: 5 + 5 + 6 = 16 bytes.
    EXPECT_EQ(m.m_OrigBodyLen, int(QByteArray("27=3~28=8~206=0~").size()));
    auto base = MakeReceivedMsg(out);
    ASSERT_TRUE(base);
    CRulesMsg back(*base);
    ASSERT_TRUE(back.Decode());
    EXPECT_FALSE(back.m_Clear);
    EXPECT_EQ(back.m_msgReasons, QList<int>{3});
    EXPECT_EQ(back.m_rejectReasons, QList<int>{8});
}
