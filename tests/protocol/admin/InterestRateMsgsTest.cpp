// Interest rate messages; bounds of received entry lists.
#include "protocol/MsgTestUtil.h"
#include "protocol/admin/InterestRateMsgs.h"

using namespace MsgTest;

// Checks interest rate requests, replies and maintenance messages, with attention to how rates are
// rounded and how large a received list may be. Rates travel as text with four decimals inside
// entries marked 34. The requests fall back to a fixed object, while the list reply does not. The
// last tests feed in an overlong list and a damaged compressed body, both of which must fail the
// decode.
TEST(InterestRateMsgs, RateForms)
{
    // The column back differs from rate where four decimals cannot hold the value: 0.05125 returns
    // as 0.0512. A rate is left out when it is exactly 0, judged before rounding, so 0.00004 is
    // still written as 0.0000.
    struct {
        const char* date;
        double rate;
        const char* bytes;
        double back;
    } cases[] = {
        {"202403", 0.0525, "25=34~106=202403~165=0.0525~26=34~", 0.0525},
        {"202404", 0.031, "25=34~106=202404~165=0.0310~26=34~", 0.031},
        {"202405", 0.05125, "25=34~106=202405~165=0.0512~26=34~", 0.0512},
        {"202406", 0.00004, "25=34~106=202406~165=0.0000~26=34~", 0},
        {"202407", 0, "25=34~106=202407~26=34~", 0},
        {"", 0.01, "25=34~165=0.0100~26=34~", 0.01},
    };
    for (const auto& c : cases) {
        CInterestRateRplyMsg m;
        m.m_Compressed = false;
        CInterestRateItem* it = m.m_items.AddNew();
        it->m_Date = c.date;
        it->m_Rate = c.rate;
        EXPECT_EQ(FieldsOf(EncodeOf(m)), QByteArray(c.bytes));
        auto b = ReceiveEncoded<CInterestRateRplyMsg>(m);
        ASSERT_TRUE(b);
        ASSERT_EQ(b->m_items.size(), 1);
        EXPECT_EQ(b->GetFirstItem()->m_Date, c.date);
        EXPECT_DOUBLE_EQ(b->GetFirstItem()->m_Rate, c.back);
    }
}

TEST(InterestRateMsgs, RequestObjects)
{
    CInterestRateRqstMsg rq;
    EXPECT_EQ(EncodeOf(rq), QByteArray("1=000029~2=0148~3=-INTEREST-RATE-~690=1~12=1~"));
    CInterestRateRqstMsg keyed;
    // An object set by the caller takes the place of the default -INTEREST-RATE-.
    keyed.m_Object = "K";
    EXPECT_EQ(EncodeOf(keyed).mid(16), QByteArray("3=K~690=1~12=1~"));
    bool ok = false;
    // The empty value in 27=~ would fail a decode that parsed the body, so success here shows that
    // it is left alone.
    auto b = Receive<CInterestRateRqstMsg>(TextFrame(MsgTypes::InterestRateRqstMsg, "27=~"), &ok);
    EXPECT_TRUE(b && ok); // nothing of the body is read

    CInterestRateMaintRqstMsg maint;
    EXPECT_TRUE(maint.m_Compressed);
    const QByteArray empty = EncodeExpecting(maint, FieldsOf, "");
    EXPECT_EQ(Receive<CInterestRateMaintRqstMsg>(empty)->m_Object, "-INTEREST-RATE-");

    CInterestRateRplyMsg rply;
    EXPECT_TRUE(rply.m_Compressed);
    // The list reply has no default object, so its receiver sees an empty one.
    EXPECT_EQ(Receive<CInterestRateRplyMsg>(EncodeOf(rply))->m_Object, "");
}

TEST(InterestRateMsgs, CompressedTableRoundTrip)
{
    CInterestRateMaintRqstMsg m;
    for (int month = 1; month <= 12; ++month) {
        CInterestRateItem* it = m.m_items.AddNew();
        it->m_Date = QStringLiteral("2024%1").arg(month, 2, 10, QLatin1Char('0'));
        // Rates run from 0.0501 to 0.0512 and fit four decimals, so the comparison after decoding
        // needs no rounding.
        it->m_Rate = 0.05 + month / 10000.0;
    }
    const QByteArray out = EncodeOf(m);
    EXPECT_NE(out.indexOf("266=1~"), -1);
    auto b = RoundTrip<CInterestRateMaintRqstMsg>(m);
    ASSERT_TRUE(b);
    ASSERT_EQ(b->m_items.size(), 12);
    int month = 0;
    // The walk must meet the entries in the order they were added, since month, counted along with
    // it, gives the expected date and rate.
    for (CInterestRateItem* it = b->GetFirstItem(); it; it = b->GetNextItem()) {
        ++month;
        EXPECT_EQ(it->m_Date, QStringLiteral("2024%1").arg(month, 2, 10, QLatin1Char('0')));
        EXPECT_DOUBLE_EQ(it->m_Rate, 0.05 + month / 10000.0);
    }
}

TEST(InterestRateMsgs, MaintReply)
{
    CInterestRateMaintRplyMsg m;
    EXPECT_EQ(FieldsOf(EncodeOf(m)), QByteArray(""));
    m.m_Result = -1;
    EXPECT_EQ(RoundTripExpecting<CInterestRateMaintRplyMsg>(m, FieldsOf, "243=-1~")->m_Result, -1);
}

TEST(InterestRateMsgs, ReceivedListsAreBounded)
{
    CInterestRateRplyMsg m; // compressed: a plain frame cannot hold that many entries
    // Exactly MaxListItems entries must still decode. One more is added to the same message below,
    // and that frame has to fail.
    for (int i = 0; i < MsgBody::MaxListItems; ++i) m.m_items.AddNew();
    auto full = ReceiveAs<CInterestRateRplyMsg>(EncodeOf(m));
    ASSERT_TRUE(full);
    EXPECT_EQ(full->m_items.size(), MsgBody::MaxListItems);
    m.m_items.AddNew();
    // The false argument is the decode result expected. A message object still comes back after
    // the failure, so callers must look at the result and not just at the pointer.
    auto over = ReceiveAs<CInterestRateRplyMsg>(EncodeOf(m), false);
    ASSERT_TRUE(over);
}

TEST(InterestRateMsgs, BadCompressedBodyFailsDecode)
{
    CInterestRateRplyMsg m;
    m.m_items.AddNew()->m_Date = "202401";
    QByteArray out = EncodeOf(m);
    // XOR with a nonzero value is certain to change the byte, whatever the compressed data holds
    // there.
    out[out.size() - 2] = char(out[out.size() - 2] ^ 0x55);
    auto b = ReceiveAs<CInterestRateRplyMsg>(out, false);
    ASSERT_TRUE(b);
    // The damaged body must not leave a partly read entry behind.
    EXPECT_EQ(b->m_items.size(), 0);
}
