// Station records, the station list request and reply.
#include "AccountTestUtil.h"

#include "protocol/StationMsgs.h"

using namespace AccountTest;

TEST(StationItem, FieldsAndFlags)
{
    CStationItem s;
    QByteArray out;
    // Every field of a new item is at its unset value, so nothing is written and the count is 0.
    EXPECT_EQ(s.Encode(out), 0);
    s.m_Station = "DESK4";
    s.m_TraderType = 'T';
    s.m_AllowAcctMaint = true;
    s.m_DollarLimit = 0.1;
    // Bit 31 alone is 2147483648, one more than a signed 32-bit integer holds, so the field must
    // be written and read as unsigned.
    s.m_Features = 0x80000000u;
    s.m_RegionFlags = 3;
    s.m_Chart = true;
    s.m_LoggedIn = true;
    s.m_Firm5 = "F5";
    s.m_EqpPort = 1;
    const int n = s.Encode(out);
    EXPECT_EQ(n, out.size());
    EXPECT_EQ(out, QByteArray("34=DESK4~210=T~211=1~162=0.1~265=2147483648~598=3~240=1~295=1~640=F5~678=1~"));

    CStationItem back;
    const QByteArray text = out + "26=2~";
    EXPECT_EQ(DecodeItem(back, text), text.size());
    EXPECT_EQ(back.m_Station, "DESK4");
    EXPECT_TRUE(back.m_AllowAcctMaint);
    EXPECT_EQ(back.m_Features, 0x80000000u); // the whole bit set, bit 31 included
    EXPECT_TRUE(back.m_Chart);
    EXPECT_TRUE(back.m_LoggedIn);

    CStationItem flags;
    // Two flag rules meet here: 211=Y~ reads as false, but 240=0~ reads as true. The count is 6 +
    // 6 + 5 = 17, end field included.
    EXPECT_EQ(DecodeItem(flags, "211=Y~240=0~26=2~"), 17);
    EXPECT_FALSE(flags.m_AllowAcctMaint);
    EXPECT_TRUE(flags.m_Chart);
}

TEST(StationItem, EndsAndMalformedText)
{
    CStationItem s;
    EXPECT_EQ(DecodeItem(s, "34=S1~68=D1~"), 12); // no end field: the count so far
    EXPECT_EQ(s.m_Station, "S1");
    // A field with nothing after its equals sign makes the whole Decode return -1.
    EXPECT_EQ(DecodeItem(s, "34=S2~32=~26=2~"), -1);
}

TEST(StationItem, UnknownNestedEntryDoesNotOverwriteTheRecord)
{
    CStationItem s;
    // The entry from 25=77~ to 26=77~ is passed over as a unit. Its 34=OTHER~ does not replace S1,
    // its end field does not end the station, and 32=desc~ after it is still read.
    const QByteArray text = "34=S1~25=77~34=OTHER~26=77~32=desc~26=2~";
    EXPECT_EQ(DecodeItem(s, text), text.size());
    EXPECT_EQ(s.m_Station, "S1");
    EXPECT_EQ(s.m_Description, "desc");
}
