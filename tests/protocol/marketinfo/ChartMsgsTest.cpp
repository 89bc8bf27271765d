// Chart requests and replies with their bars.
#include "protocol/MsgTestUtil.h"
#include "protocol/marketinfo/ChartMsgs.h"
#include "protocol/framework/FieldTable.h"
#include "protocol/transport/ReceivedMsg.h"

using namespace MsgTest;

TEST(ChartMsgs, RequestSymbolForms)
{
    const struct {
        const char* sym;
        char exch;
        const char* body;
    } cases[] = {
        {"IBM", 'N', "29=IBM@N~36=N~238=100~"},
        {"IBM@*", '*', "29=IBM@*~36=*~238=100~"},
        {"IBM", 0, "29=IBM~238=100~"},
    };
    for (const auto& c : cases) {
        CChartRqstMsg r;
        r.m_Sym = c.sym;
        r.m_Exch = c.exch;
        const QByteArray out = EncodeOf(r);
        EXPECT_TRUE(out.contains("~3=-CHARTS-~"));
        EXPECT_EQ(BodyOf(out), QByteArray(c.body)) << c.sym;
    }
}

TEST(ChartMsgs, RequestRoundTrip)
{
    CChartRqstMsg r;
    r.m_Sym = "IBM@*";
    r.m_Exch = '*';
    r.m_RqstFields = 1;
    r.m_Duration = -1;
    r.m_EndTime = "20261216160000";
    r.m_Granularity = 3;
    r.m_Interval = 5;
    r.m_MinItems = 300;
    r.m_RqstType = 'H';
    r.m_Id = "B42";
    auto back = RoundTripExpecting<CChartRqstMsg>(
        r, BodyOf, "29=IBM@*~36=*~216=1~223=-1~218=20261216160000~221=3~222=5~238=300~127=H~234=B42~");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->m_Sym, "IBM@*");
    EXPECT_EQ(back->m_Duration, -1);
    EXPECT_EQ(back->m_MinItems, 300);
    EXPECT_EQ(back->m_RqstType, 'H');
    EXPECT_EQ(back->m_Id, "B42");
    back->Reset();
    EXPECT_EQ(back->m_MinItems, 100);
    EXPECT_TRUE(back->m_Sym.isEmpty());
}

TEST(ChartMsgs, EmptyReply)
{
    CChartRplyMsg reply;
    reply.m_Compressed = false;
    auto back = RoundTripExpecting<CChartRplyMsg>(reply, BodyOf, "261=127~238=100~25=0~");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->GetFirstItem(), nullptr);
    EXPECT_EQ(back->GetLastItem(), nullptr);
    EXPECT_EQ(back->m_PriceDisplay, 14);
}

TEST(ChartMsgs, BarRecords)
{
    CChartItem bar;
    bar.m_BarTime = "202612160930";
    bar.m_ClosePrice = 12.3;
    QByteArray rec;
    ASSERT_TRUE(bar.Encode(rec, 11));
    // length, presence length 2, presence (close and time), close 123, count 6 and the pairs
    EXPECT_EQ(rec, Bytes({15, 2, 0x28, 0, 123, 0, 0, 0, 6, 20, 26, 12, 16, 9, 30}));

    CChartItem back;
    const auto* p = reinterpret_cast<const unsigned char*>(rec.constData());
    EXPECT_EQ(back.Decode(p, p + rec.size(), 11), 15);
    EXPECT_EQ(back.m_BarTime, "202612160930");
    EXPECT_DOUBLE_EQ(back.m_ClosePrice, 12.3);
    EXPECT_EQ(back.m_OpenPrice, 0.0);

    bar.m_BarTime = "1530";
    rec.clear();
    ASSERT_TRUE(bar.Encode(rec, 11));
    EXPECT_EQ(rec.mid(8), Bytes({2, 15, 30}));
    p = reinterpret_cast<const unsigned char*>(rec.constData());
    EXPECT_EQ(back.Decode(p, p + rec.size(), 11), rec.size());
    EXPECT_EQ(back.m_BarTime, "1530");

    bar.m_BarId = QString(250, 'x'); // the record would pass 255 bytes
    EXPECT_FALSE(bar.Encode(rec, 11));
}

TEST(ChartMsgs, ReplyRoundTripAndWalk)
{
    CChartRplyMsg reply;
    reply.m_Sym = "IBM@*";
    reply.m_Granularity = 5;
    reply.m_Interval = 1;
    reply.m_PriceDisplay = 12;
    for (int i = 0; i < 3; ++i) {
        auto bar = std::make_unique<CChartItem>();
        bar->m_HighPrice = 101 + i;
        bar->m_LowPrice = 99 + i;
        bar->m_OpenPrice = i == 1 ? 0 : 100;
        bar->m_ClosePrice = 100.25 + i;
        bar->m_Volume = 1000 * (i + 1);
        bar->m_BarTime = "20261216";
        bar->m_BarExtra = i;
        bar->m_BarId = QString("B%1").arg(i);
        reply.m_Items.push_back(std::move(bar));
    }
    auto back = ReceiveAs<CChartRplyMsg>(EncodeOf(reply));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->m_PriceDisplay, 12);
    EXPECT_EQ(back->m_Sym, "IBM@*");
    ASSERT_EQ(back->m_Items.size(), 3u);
    EXPECT_EQ(back->m_Items[1]->m_OpenPrice, 0.0);
    EXPECT_DOUBLE_EQ(back->m_Items[2]->m_ClosePrice, 102.25);
    EXPECT_EQ(back->m_Items[2]->m_Volume, 3000);
    EXPECT_EQ(back->m_Items[0]->m_BarTime, "202612160016"); // long form: five pairs from the start, then the last

    QStringList forward, backward;
    for (CChartItem* b = back->GetFirstItem(); b; b = back->GetNextItem())
        forward << b->m_BarId;
    for (CChartItem* b = back->GetLastItem(); b; b = back->GetPrevItem())
        backward << b->m_BarId;
    EXPECT_EQ(forward, (QStringList{"B0", "B1", "B2"}));
    EXPECT_EQ(backward, (QStringList{"B2", "B1", "B0"}));
}

TEST(ChartMsgs, MalformedRepliesFail)
{
    CChartItem bar;
    bar.m_ClosePrice = 1;
    QByteArray rec;
    ASSERT_TRUE(bar.Encode(rec, 14));
    const struct {
        const char* name;
        QByteArray body;
    } cases[] = {
        {"count above the bars", "25=2~" + rec},
        {"negative count", "25=-3~"},
        {"bar past the body", "25=1~" + rec.left(rec.size() - 1)},
        {"bar length below its head", "25=1~" + Bytes({1})},
        {"time count past the bar", "25=1~" + Bytes({5, 2, 0x20, 0, 6})},
        {"malformed field", "261=~25=0~"},
    };
    for (const auto& c : cases) {
        auto base = MakeReceivedMsg(TextFrame(MsgTypes::ChartRplyMsg, c.body));
        ASSERT_TRUE(base) << c.name;
        bool ok = true;
        CreateMessageOfType(*base, &ok);
        EXPECT_FALSE(ok) << c.name;
    }
}

TEST(ChartMsgs, BarCountIsBounded)
{
    const int most = MsgBody::MaxListItems;
    QByteArray bars;
    for (int i = 0; i <= most; ++i)
        bars.append(Bytes({2, 0})); // bars with no field
    const QByteArray count = QByteArray::number(most);
    auto full = ReceiveAs<CChartRplyMsg>(CompressedFrame(MsgTypes::ChartRplyMsg, "25=" + count + "~" + bars));
    ASSERT_TRUE(full);
    EXPECT_EQ(full->m_Items.size(), size_t(most));
    const QByteArray over = QByteArray::number(most + 1);
    auto tooMany = ReceiveAs<CChartRplyMsg>(CompressedFrame(MsgTypes::ChartRplyMsg, "25=" + over + "~" + bars), false);
    ASSERT_TRUE(tooMany);
    EXPECT_TRUE(tooMany->m_Items.empty());
}

TEST(ChartMsgs, UnknownFieldsOfANewerBarAreSkippedByItsLength)
{
    CChartItem bar;
    bar.m_ClosePrice = 2;
    QByteArray rec;
    ASSERT_TRUE(bar.Encode(rec, 14));
    QByteArray newer = rec;
    newer[3] = char(0x02); // bit 9: a field this reader does not know
    newer.append("zz");
    newer[0] = char(newer.size());
    auto back = ReceiveAs<CChartRplyMsg>(TextFrame(MsgTypes::ChartRplyMsg, "25=2~" + newer + rec));
    ASSERT_TRUE(back);
    ASSERT_EQ(back->m_Items.size(), 2u);
    EXPECT_EQ(back->m_Items[0]->m_ClosePrice, 2.0);
    EXPECT_EQ(back->m_Items[1]->m_ClosePrice, 2.0);
}
