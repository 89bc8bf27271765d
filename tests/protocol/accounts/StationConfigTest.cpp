// Station configuration and its key/value settings.
#include "protocol/MsgTestUtil.h"

#include "protocol/accounts/StationConfigMsgs.h"

using namespace MsgTest;

TEST(StationConfig, DefaultWritesOnlyTheBasePart)
{
    CStationConfigMsg m;
    EXPECT_EQ(EncodeOf(m), QByteArray("1=000016~2=0060~3=-S~690=1~12=1~"));
    EXPECT_EQ(m.m_Object, "-S");
    m.m_Object.clear();
    m.m_Station = "DESK4";
    EXPECT_EQ(EncodeOf(m).mid(16), QByteArray("3=DESK4-S~690=1~12=1~34=DESK4~"));
}

TEST(StationConfig, FieldsInOrderAndRoundTrip)
{
    CStationConfigMsg m;
    m.m_Object = "OBJ";
    m.m_Station = "DESK4";
    m.m_QuoteEntitlement0 = 1u << 27;
    m.m_QuoteEntitlement3 = 0x80000000u;
    m.m_Features = 8;
    m.m_Features3 = 0x80000020u;
    m.m_Features8 = 7;
    m.m_Chart = true;
    m.m_EqQtyLmt = 5000;
    m.m_EqDollarLmt = 1e-16;
    m.m_SymbolLimit = 200;
    m.m_RegionFlags = -1;
    m.m_LiteMode = 'L';
    m.m_SymbolLimitLite = 50;
    m.m_MaxWndPerType = 3;
    m.m_ExpireDateScanner = "20271231";
    m.m_TaxCode = 'W';
    m.m_Name = QString::fromUtf8("Zoë");
    m.m_Email = "z@example.com";
    m.m_City = "Town";
    m.m_State = "ST";
    m.m_Country = "CC";
    m.m_EqpUserName = "eu";
    m.m_EqpPassword = "ep";
    m.m_EqpUserGroup = "eg";
    m.m_EqpIp = "127.0.0.1";
    m.m_EqpPort = 7000;
    m.m_items = {new CStationConfigItem("k1", "v1"), new CStationConfigItem("k2", "")};
    auto back = RoundTripExpecting(m, BodyOf,
                                   "34=DESK4~261=134217728~264=2147483648~265=8~641=2147483680~682=7~240=1~"
                                   "483=5000~484=1e-16~542=200~598=-1~645=L~652=50~653=3~655=20271231~667=W~"
                                   "668=Zo\xEB~669=z@example.com~670=Town~671=ST~672=CC~674=eu~675=ep~676=eg~"
                                   "677=127.0.0.1~678=7000~181=k1~147=v1~181=k2~");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->m_Features3, 0x80000020u);
    EXPECT_EQ(back->m_QuoteEntitlement3, 0x80000000u);
    EXPECT_EQ(back->m_EqDollarLmt, 1e-16);
    EXPECT_EQ(back->m_Name, m.m_Name);
    EXPECT_EQ(back->m_EqpPassword, "ep");
    ASSERT_EQ(back->m_items.size(), 2);
    EXPECT_EQ(back->m_items[1]->m_Key, "k2");
    EXPECT_TRUE(back->m_items[1]->m_Value.isEmpty());
}

TEST(StationConfig, DollarLimitZeroLeftOutNegativeWritten)
{
    CStationConfigMsg m;
    EXPECT_EQ(BodyOf(EncodeOf(m)), QByteArray());
    m.m_EqDollarLmt = -250.5;
    EXPECT_EQ(BodyOf(EncodeOf(m)), QByteArray("484=-250.5~"));
}

TEST(StationConfig, KeyValuePairing)
{
    struct Case {
        const char* name;
        QByteArray body;
        QList<QPair<QString, QString>> items;
    } cases[] = {
        {"key key value", "181=a~181=b~147=x~", {{"a", ""}, {"b", "x"}}},
        {"value before key", "147=x~181=a~", {{"a", ""}}},
        {"value pairs once", "181=a~147=x~147=y~", {{"a", "x"}}},
        {"chart by presence", "240=0~181=a~", {{"a", ""}}},
    };
    ExpectDecodeCases<CStationConfigMsg>(MsgTypes::StationConfigMsg, cases, [](CStationConfigMsg& m, const Case& c) {
        QList<QPair<QString, QString>> got;
        for (auto* i = m.GetFirstItem(); i; i = m.GetNextItem())
            got.append(qMakePair(i->m_Key, i->m_Value));
        EXPECT_EQ(got, c.items);
    });
    auto chart = Receive<CStationConfigMsg>(TextFrame(MsgTypes::StationConfigMsg, "240=0~"));
    ASSERT_TRUE(chart);
    EXPECT_TRUE(chart->m_Chart);
}

TEST(StationConfig, ItemWithoutKeyIsDroppedOnDecode)
{
    CStationConfigMsg m;
    m.m_items = {new CStationConfigItem("", "x"), new CStationConfigItem("", "")};
    const QByteArray frame = EncodeExpecting(m, BodyOf, "147=x~");
    auto back = Receive<CStationConfigMsg>(frame);
    ASSERT_TRUE(back);
    EXPECT_TRUE(back->m_items.isEmpty());
    EXPECT_EQ(back->GetFirstItem(), nullptr);
    EXPECT_EQ(back->GetNextItem(), nullptr);
}

TEST(StationConfig, WalkAndLending)
{
    CStationConfigMsg m;
    EXPECT_EQ(m.GetNextItem(), nullptr); // no walk begun
    CStationConfigItem a("a", "1"), b("b", "2");
    m.m_items = {&a, &b};
    EXPECT_EQ(m.GetFirstItem(), &a);
    EXPECT_EQ(m.GetNextItem(), &b);
    EXPECT_EQ(m.GetNextItem(), nullptr);
    EXPECT_EQ(m.GetNextItem(), nullptr);
    EXPECT_EQ(m.GetFirstItem(), &a);
    m.m_items.clear(); // lent items go back before the message is destroyed
}

TEST(StationConfig, CompressedBodies)
{
    CStationConfigMsg empty;
    empty.m_Compressed = true;
    const QByteArray plain = EncodeOf(empty);
    EXPECT_EQ(plain, QByteArray("1=000037~2=0060~267=0000000000~266=1~3=-S~690=1~12=1~"));
    EXPECT_FALSE(empty.m_Compressed);
    auto back = ReceiveAs<CStationConfigMsg>(plain);
    ASSERT_TRUE(back);

    CStationConfigMsg m;
    m.m_Compressed = true;
    m.m_Station = "S1";
    for (int i = 0; i < 50; ++i)
        m.m_items.append(new CStationConfigItem(QString("key%1").arg(i), "value"));
    const QByteArray frame = EncodeOf(m);
    EXPECT_FALSE(frame.contains("181=key1~"));
    back = ReceiveAs<CStationConfigMsg>(frame);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->m_Station, "S1");
    ASSERT_EQ(back->m_items.size(), 50);
    EXPECT_EQ(back->m_items[49]->m_Key, "key49");

    QByteArray broken = frame;
    broken[broken.size() - 3] = char(broken[broken.size() - 3] ^ 0x55);
    EXPECT_TRUE(ReceiveAs<CStationConfigMsg>(broken, false));
}

TEST(StationConfig, MalformedFieldFailsKeepingWhatWasRead)
{
    auto m = ReceiveAs<CStationConfigMsg>(TextFrame(MsgTypes::StationConfigMsg, "34=S1~181=a~542=~181=b~"), false);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->m_Station, "S1");
    EXPECT_EQ(m->m_items.size(), 1);
}

TEST(StationConfigItem, EncodeAndDecode)
{
    CStationConfigItem i("k", "v");
    QByteArray out;
    EXPECT_EQ(i.Encode(out), 12);
    EXPECT_EQ(out, QByteArray("181=k~147=v~"));
    CStationConfigItem back;
    EXPECT_EQ(DecodeItem(back, "181=k~9=z~147=v~26=25~34=x~"), 22);
    EXPECT_EQ(back.m_Key, "k");
    EXPECT_EQ(back.m_Value, "v");
    EXPECT_EQ(DecodeItem(back, "181=~"), -1);
}
