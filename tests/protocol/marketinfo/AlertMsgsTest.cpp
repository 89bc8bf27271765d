// Market alert list requests, replies with their entries, and streamed alerts.
#include "protocol/MsgTestUtil.h"
#include "protocol/marketinfo/AlertMsgs.h"
#include "protocol/transport/ReceivedMsg.h"

using namespace MsgTest;

namespace {
QByteArray Zeros(int n)
{
    return QByteArray(n, '\0');
}

QByteArray Int32(qint32 v)
{
    return Bytes({v & 0xFF, (v >> 8) & 0xFF, (v >> 16) & 0xFF, (v >> 24) & 0xFF});
}

std::unique_ptr<CMdx2Item> Entry(const char* sym)
{
    auto e = std::make_unique<CMdx2Item>();
    e->m_Symbol = sym;
    e->m_StatusBits = 0x0805;
    e->m_IndicationHigh = 12.3456;
    e->m_IndicationLow = -1; // negative: not written
    e->m_FinStatus = "1";
    e->m_CorpAction = QString(300, 'A'); // a long text is not cut
    e->m_TransactTime = "093000";
    e->m_HaltReason = 'D';
    e->m_ClearingPrice = 10.5;
    e->m_HaltReasonCode = "T1";
    return e;
}
} // namespace

TEST(AlertMsgs, RequestBodies)
{
    CMdxListRqst2Msg r;
    QByteArray out = EncodeExpecting(r, BodyOf, Bytes({1, 0x0E, 1, 0, '0', 2}));
    EXPECT_TRUE(out.contains("273=1~3=-ALERT-~"));

    r.m_Keys = {"IBM", "MSFT"};
    r.m_ListFlag = true;
    r.AddMsgReason(1); // a binary body carries no reasons
    out = EncodeExpecting(r, BodyOf, Bytes({1, 0x0F, 2, 0, 3, 'I', 'B', 'M', 4, 'M', 'S', 'F', 'T', 1, 0, '1', 2}));

    auto back = ReceiveAs<CMdxListRqst2Msg>(out);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->m_Keys, r.m_Keys);
    EXPECT_TRUE(back->m_ListFlag);
    EXPECT_EQ(back->m_ListByte, 2);
}

TEST(AlertMsgs, DefaultEntryIs42Bytes)
{
    CMdx2Item e;
    QByteArray rec;
    ASSERT_TRUE(e.Encode(rec));
    const QByteArray expected =
        Bytes({42, 0, 4, 0x00, 0x3F, 0x05, 0x01}) + Zeros(24) + Zeros(4) + Bytes({2, 0, 0}) + Zeros(4);
    EXPECT_EQ(rec, expected);
}

TEST(AlertMsgs, DefaultAlertBodyIs41Bytes)
{
    CAlert2Msg a;
    const QByteArray out = EncodeOf(a);
    EXPECT_TRUE(out.contains("~3=-ALERT-~"));
    const QByteArray body = BodyOf(out);
    EXPECT_EQ(body, Bytes({4, 0x00, 0x3A, 0x2D, 0x10}) + Zeros(16) + Zeros(4) + Bytes({8}) + Zeros(8) +
                        Bytes({127, 1, 0}) + Zeros(4));
    EXPECT_EQ(body.size(), 41);
}

TEST(AlertMsgs, AlertRoundTripInEveryMarket)
{
    CAlert2Msg a;
    a.m_Object = "IBM@N";
    a.m_Symbol = "IBM";
    a.m_PriceScaleCode = 12;
    a.m_PriceFlags = CAlert2Msg::IndicationHighValid | CAlert2Msg::ClearingPriceValid;
    a.m_IndicationHigh = 101.25;
    a.m_IndicationLow = 99; // its flag is clear: not carried
    a.m_ClearingPrice = 100.5;
    a.m_StatusBits = 0x0104;
    a.m_ShortSaleBits = 2;
    a.m_QuoteService = 46;
    a.m_Exch = "NYSE";
    a.m_AlertTime = "153000";
    a.m_ImbalanceSide = 'B';
    a.m_PairedQty = -1;
    for (int type : {MsgTypes::Alert2Msg, MsgTypes::NasdaqAlertMsg, MsgTypes::BovespaAlertMsg, MsgTypes::TmxAlertMsg,
                     MsgTypes::ArcaAlertMsg}) {
        a.m_type = type;
        auto back = ReceiveAs<CAlert2Msg>(EncodeOf(a));
        ASSERT_TRUE(back) << type;
        EXPECT_EQ(back->GetType(), type);
        EXPECT_EQ(back->m_Object, "IBM@N");
        EXPECT_EQ(back->m_Symbol, "IBM");
        EXPECT_DOUBLE_EQ(back->m_IndicationHigh, 101.25);
        EXPECT_EQ(back->m_IndicationLow, 0.0);
        EXPECT_DOUBLE_EQ(back->m_ClearingPrice, 100.5);
        EXPECT_EQ(back->m_StatusBits, 0x0104u);
        EXPECT_EQ(back->m_ShortSaleBits, 2u);
        EXPECT_EQ(back->m_QuoteService, 46);
        EXPECT_EQ(back->m_Exch, "NYSE");
        EXPECT_EQ(back->m_AlertTime, "153000");
        EXPECT_EQ(back->m_ImbalanceSide, 'B');
        EXPECT_EQ(back->m_PairedQty, 0); // negative: not carried
    }
}

TEST(AlertMsgs, ReplyRoundTripCompressedAndPlain)
{
    CMdxListRply2Msg reply;
    reply.m_Exch = "NYSE";
    reply.m_QuoteService = 46;
    reply.m_Entries.push_back(Entry("IBM"));
    reply.m_Entries.push_back(Entry("MSFT"));
    reply.AddMsgReason(1); // a binary body carries none
    for (bool compressed : {true, false}) {
        reply.m_Compressed = compressed;
        const QByteArray out = EncodeOf(reply);
        EXPECT_EQ(out.startsWith("1=") && out.mid(16, 4) == "267=", compressed);
        for (int type : {MsgTypes::MdxListRply2Msg, MsgTypes::BovespaMdxListRplyMsg}) {
            QByteArray frame = out;
            frame.replace(9, 6, "2=" + QByteArray::number(type).rightJustified(4, '0'));
            auto back = ReceiveAs<CMdxListRply2Msg>(frame);
            ASSERT_TRUE(back);
            EXPECT_EQ(back->m_Exch, "NYSE");
            EXPECT_EQ(back->m_QuoteService, 46);
            ASSERT_EQ(back->m_Entries.size(), 2u);
            const CMdx2Item& e = *back->m_Entries[1];
            EXPECT_EQ(e.m_Symbol, "MSFT");
            EXPECT_EQ(e.m_StatusBits, 0x0805);
            EXPECT_DOUBLE_EQ(e.m_IndicationHigh, 12.3456);
            EXPECT_EQ(e.m_IndicationLow, 0.0);
            EXPECT_EQ(e.m_CorpAction.size(), 300);
            EXPECT_EQ(e.m_TransactTime, "093000");
            EXPECT_EQ(e.m_HaltReason, 'D');
            EXPECT_DOUBLE_EQ(e.m_ClearingPrice, 10.5);
            EXPECT_EQ(e.m_HaltReasonCode, "T1");
        }
    }
}

TEST(AlertMsgs, ReplyWithoutEntriesHasNoCount)
{
    CMdxListRply2Msg reply;
    reply.m_Compressed = false;
    EXPECT_EQ(BodyOf(EncodeOf(reply)), Bytes({1, 0x01, 1, 0}));
    auto back = ReceiveAs<CMdxListRply2Msg>(EncodeOf(reply));
    ASSERT_TRUE(back);
    EXPECT_TRUE(back->m_Entries.empty());
}

TEST(AlertMsgs, RecordsThatCannotStateTheirLengthAreNotWritten)
{
    CMdxListRply2Msg reply;
    reply.m_Entries.push_back(Entry("IBM"));
    reply.m_Entries.back()->m_FinStatus = QString(70000, '1'); // past a 2-byte record length
    QByteArray out;
    EXPECT_FALSE(reply.Encode(out));

    CMdxListRqst2Msg rq;
    for (int i = 0; i < 0x10000; ++i)
        rq.m_Keys.append("K");
    EXPECT_FALSE(rq.Encode(out)); // past a 2-byte key count
}

TEST(AlertMsgs, ScaleCodeAbove19CarriesNoPrice)
{
    CMdx2Item e;
    e.m_PriceScaleCode = 20;
    e.m_IndicationHigh = 5;
    QByteArray rec;
    ASSERT_TRUE(e.Encode(rec));
    EXPECT_EQ(rec.mid(8, 4), Zeros(4)); // after the code byte
    CMdx2Item back;
    const auto* p = reinterpret_cast<const unsigned char*>(rec.constData());
    EXPECT_EQ(back.Decode(p, p + rec.size()), rec.size());
    EXPECT_EQ(back.m_PriceScaleCode, 20);
    EXPECT_EQ(back.m_IndicationHigh, 0.0);
}

TEST(AlertMsgs, UnknownFieldsOfANewerRecordAreSkippedByItsLength)
{
    CMdx2Item e;
    e.m_Symbol = "IBM";
    QByteArray rec;
    ASSERT_TRUE(e.Encode(rec));
    // A newer record: bit 30 set and three bytes of it after the known fields.
    rec[6] = char(quint8(rec[6]) | 0x40);
    rec.append("xyz");
    rec[0] = char(rec.size());
    QByteArray second;
    CMdx2Item e2;
    e2.m_Symbol = "MSFT";
    ASSERT_TRUE(e2.Encode(second));
    const QByteArray body = Bytes({1, 0x03, 1, 0}) + Int32(2) + rec + second;
    auto back = ReceiveAs<CMdxListRply2Msg>(TextFrame(MsgTypes::MdxListRply2Msg, body, "273=1~12=1~"));
    ASSERT_TRUE(back);
    ASSERT_EQ(back->m_Entries.size(), 2u);
    EXPECT_EQ(back->m_Entries[0]->m_Symbol, "IBM");
    EXPECT_EQ(back->m_Entries[1]->m_Symbol, "MSFT");
}

TEST(AlertMsgs, MalformedBodiesFail)
{
    CMdx2Item e;
    e.m_Symbol = "IBM";
    QByteArray rec;
    ASSERT_TRUE(e.Encode(rec));
    const QByteArray head = Bytes({1, 0x03, 1, 0});
    QByteArray shortText = rec;
    shortText[rec.indexOf("IBM") - 1] = char(50); // a short text longer than its record
    CAlert2Msg alert;
    alert.m_Symbol = "IBM";
    const QByteArray alertBody = BodyOf(EncodeOf(alert));

    const struct {
        const char* name;
        int type;
        QByteArray body;
    } cases[] = {
        {"count above the records there", MsgTypes::MdxListRply2Msg, head + Int32(2) + rec},
        {"negative count", MsgTypes::MdxListRply2Msg, head + Int32(-1)},
        {"record longer than the body", MsgTypes::MdxListRply2Msg, head + Int32(1) + rec.left(rec.size() - 1)},
        {"record length below its head", MsgTypes::MdxListRply2Msg, head + Int32(1) + Bytes({2, 0, 4})},
        {"field past its record", MsgTypes::MdxListRply2Msg, head + Int32(1) + shortText},
        {"presence map past the body", MsgTypes::MdxListRply2Msg, Bytes({4, 1})},
        {"empty body", MsgTypes::Alert2Msg, QByteArray()},
        {"alert cut short", MsgTypes::Alert2Msg, alertBody.left(alertBody.size() - 1)},
        {"keys past the body", MsgTypes::MdxListRqst2Msg, Bytes({1, 0x0F, 3, 0, 3, 'I', 'B', 'M'})},
        {"counted character past the body", MsgTypes::MdxListRqst2Msg, Bytes({1, 0x02, 5, 'x'})},
    };
    for (const auto& c : cases) {
        auto base = MakeReceivedMsg(TextFrame(c.type, c.body, "273=1~12=1~"));
        ASSERT_TRUE(base) << c.name;
        bool ok = true;
        auto msg = CreateMessageOfType(*base, &ok);
        EXPECT_FALSE(ok) << c.name;
    }
}
