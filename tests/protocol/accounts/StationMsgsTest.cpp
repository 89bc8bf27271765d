// Station records, the station list request and reply.
#include "protocol/MsgTestUtil.h"

#include "protocol/accounts/StationMsgs.h"

using namespace MsgTest;

TEST(StationItem, FieldsAndFlags)
{
    CStationItem s;
    QByteArray out;
    EXPECT_EQ(s.Encode(out), 0);
    s.m_Station = "DESK4";
    s.m_TraderType = 'T';
    s.m_AllowAcctMaint = true;
    s.m_DollarLimit = 0.1;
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
    EXPECT_EQ(DecodeItem(flags, "211=Y~240=0~26=2~"), 17);
    EXPECT_FALSE(flags.m_AllowAcctMaint);
    EXPECT_TRUE(flags.m_Chart);
}

TEST(StationItem, EndsAndMalformedText)
{
    CStationItem s;
    EXPECT_EQ(DecodeItem(s, "34=S1~68=D1~"), 12); // no end field: the count so far
    EXPECT_EQ(s.m_Station, "S1");
    EXPECT_EQ(DecodeItem(s, "34=S2~32=~26=2~"), -1);
}

TEST(StationItem, UnknownNestedEntryDoesNotOverwriteTheRecord)
{
    CStationItem s;
    const QByteArray text = "34=S1~25=77~34=OTHER~26=77~32=desc~26=2~";
    EXPECT_EQ(DecodeItem(s, text), text.size());
    EXPECT_EQ(s.m_Station, "S1");
    EXPECT_EQ(s.m_Description, "desc");
}

TEST(StationItem, RoutingEntriesByVersion)
{
    CStationItem s;
    s.m_Station = "S1";
    CRoutingItem r;
    r.m_Dest = "D1";
    s.m_routes = {r};
    struct Case {
        int version;
        QByteArray text;
        int routesBack;
    } cases[] = {{502, "34=S1~25=23~68=D1~26=23~", 1}, {501, "34=S1~68=D1~", 0}, {0, "34=S1~68=D1~", 0}};
    for (const auto& c : cases) {
        s.m_version = c.version;
        QByteArray out;
        s.Encode(out);
        EXPECT_EQ(out, c.text) << c.version;
        CStationItem back;
        EXPECT_EQ(DecodeItem(back, out + "26=2~"), out.size() + 5);
        ASSERT_EQ(back.m_routes.size(), c.routesBack) << c.version;
        if (c.routesBack) {
            EXPECT_EQ(back.m_routes[0].m_Dest, "D1");
        }
        EXPECT_EQ(back.m_Station, "S1");
    }
    CStationItem bad;
    EXPECT_EQ(DecodeItem(bad, "34=S1~25=23~68=~26=23~26=2~"), -1);
}

TEST(StationListRqst, DefaultsAndStationKinds)
{
    CStationListRqstMsg r;
    EXPECT_EQ(EncodeOf(r), QByteArray("1=000086~2=0030~267=0000000000~266=1~3=-ALLSTATIONS-~492=502~690=1~12=1~"
                                      "350=1~351=1~352=1~353=1~582=0~"));
    struct Case {
        char type;
        bool trader, manager, super;
    } kinds[] = {{'T', true, false, false}, {'M', true, true, false}, {'S', true, true, true}, {'X', true, true, true}};
    for (const auto& k : kinds) {
        CStationListRqstMsg m;
        m.SetStationKind(k.type);
        EXPECT_EQ(m.m_Trader, k.trader) << k.type;
        EXPECT_EQ(m.m_Manager, k.manager) << k.type;
        EXPECT_EQ(m.m_SuperManager, k.super) << k.type;
    }
    CStationListRqstMsg m;
    m.m_Compressed = false;
    m.m_Object = "A1";
    m.m_Acct = "A1";
    m.m_FullRecord = false;
    m.SetStationKind('T');
    m.m_Csd = true;
    m.m_Flags = 4;
    m.m_LastStation = "S9";
    m.m_RecordCnt = 10;
    auto back = RoundTripExpecting(m, BodyOf, "54=A1~350=1~351=0~352=0~353=0~582=1~299=4~692=S9~128=10~");
    ASSERT_TRUE(back);
    EXPECT_FALSE(back->m_Manager);
    EXPECT_TRUE(back->m_Csd);
    EXPECT_EQ(back->m_MsgVersion, 502u);
}

TEST(StationListRqst, FlagValuesOtherThanOneAreOff)
{
    auto r = ReceiveAs<CStationListRqstMsg>(TextFrame(MsgTypes::StationListRqstMsg, "350=Y~351=true~352=1~582=1~"));
    ASSERT_TRUE(r);
    EXPECT_FALSE(r->m_Trader);
    EXPECT_FALSE(r->m_Manager);
    EXPECT_TRUE(r->m_SuperManager);
    EXPECT_TRUE(r->m_FullRecord);
    EXPECT_TRUE(r->m_Csd);
}

TEST(StationListRply, ItemsRoundTripCompressedOrNot)
{
    for (bool compressed : {false, true}) {
        CStationListRplyMsg m;
        m.m_Compressed = compressed;
        m.m_MsgVersion = 502;
        m.m_Acct = "A1";
        m.m_DbsPid = "P";
        m.m_DbsNo = 3;
        m.m_SuperManager = false;
        m.m_items = {new CStationItem, new CStationItem};
        m.m_items[0]->m_Station = "S1";
        CRoutingItem r;
        r.m_Dest = "D1";
        m.m_items[0]->m_routes = {r};
        m.m_items[1]->m_Station = "S2";
        const QByteArray frame = EncodeOf(m);
        if (!compressed) {
            EXPECT_EQ(BodyOf(frame), QByteArray("54=A1~590=P~239=3~350=1~351=1~352=0~353=1~25=2~34=S1~25=23~68=D1~"
                                                "26=23~26=2~25=2~34=S2~26=2~"));
        }
        auto back = RoundTrip(m);
        ASSERT_TRUE(back);
        EXPECT_EQ(back->m_DbsNo, 3);
        EXPECT_FALSE(back->m_SuperManager);
        ASSERT_EQ(back->m_items.size(), 2);
        EXPECT_EQ(back->GetFirstItem()->m_routes.size(), 1);
        EXPECT_EQ(back->GetNextItem()->m_Station, "S2");
        EXPECT_EQ(back->GetNextItem(), nullptr);
    }
    CStationListRplyMsg empty;
    empty.m_Compressed = true;
    const QByteArray frame = EncodeOf(empty);
    EXPECT_TRUE(empty.m_Compressed); // the four flags are always there to compress
    EXPECT_FALSE(frame.contains("350=1~"));
    auto back = Receive<CStationListRplyMsg>(frame);
    ASSERT_TRUE(back);
    EXPECT_TRUE(back->m_FullRecord);
}

TEST(StationListRply, ReceivedEdges)
{
    auto m = ReceiveAs<CStationListRplyMsg>(TextFrame(MsgTypes::StationListRplyMsg, "54=A1~239=7~350=Y~25=23~54=OTHER~26=23~25=2~34=S1~26=2~", "239=5~690=1~12=1~"));
    ASSERT_TRUE(m);
    EXPECT_EQ(m->m_Acct, "A1"); // the routing entry's fields are not the reply's
    EXPECT_EQ(m->m_DbsNo, 7);
    EXPECT_EQ(m->CBaseMsg::m_DbsNo, 5u);
    EXPECT_FALSE(m->m_Trader);
    EXPECT_TRUE(m->m_Manager); // absent: stays on
    ASSERT_EQ(m->m_items.size(), 1);

    m = ReceiveAs<CStationListRplyMsg>(
        TextFrame(MsgTypes::StationListRplyMsg, "25=2~34=S1~26=2~25=2~34=S2~1234567=1~26=2~"), false);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->m_items.size(), 1);
}

TEST(StationItem, LoginServerEntries)
{
    CStationItem s;
    CLoginServerItem l;
    l.m_ServerType = "QCS";
    l.m_Port = 9000;
    s.m_loginServers = {l};
    QByteArray out;
    s.Encode(out);
    EXPECT_EQ(out, QByteArray("25=39~611=QCS~613=9000~26=39~"));
    CStationItem back;
    EXPECT_EQ(DecodeItem(back, out + "26=2~"), out.size() + 5);
    ASSERT_EQ(back.m_loginServers.size(), 1);
    EXPECT_EQ(back.m_loginServers[0].m_Port, 9000);
    EXPECT_EQ(DecodeItem(back, "25=39~613=~26=39~26=2~"), -1);
}

namespace {
const QByteArray kDefaultMasks = "296=16383~303=2147483647~565=2147483647~643=2147483647~644=2147483647~683=127~684=1~"
                                 "685=1~686=1~599=511~304=4294967295~305=536870911~";
}

TEST(StationMaintRqst, DefaultRequestWritesTheMasks)
{
    CStationMaintRqstMsg r;
    const QByteArray frame = EncodeOf(r);
    EXPECT_EQ(frame.mid(16, 35), QByteArray("3=-ALLSTATIONS-~492=502~690=1~12=1~"));
    EXPECT_EQ(BodyOf(frame), kDefaultMasks);
    auto back = RoundTrip(r);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->m_FieldMask, 16383);
    EXPECT_EQ(back->m_QeMask0, 4294967295u);
    EXPECT_EQ(back->m_RegionFlagsMask, 511);

    auto bare = ReceiveAs<CStationMaintRqstMsg>(TextFrame(MsgTypes::StationUpdateMsg, "34=S1~"));
    ASSERT_TRUE(bare);
    EXPECT_EQ(bare->m_type, MsgTypes::StationUpdateMsg);
    EXPECT_EQ(bare->m_FeaturesMask, 1);
    EXPECT_EQ(bare->m_FieldMask, 0);
    EXPECT_EQ(bare->m_FeaturesMask8, 0);
    EXPECT_EQ(bare->m_RegionFlagsMask, 0);
    EXPECT_EQ(bare->m_QeMask0, 0u);
    EXPECT_EQ(bare->m_QeMask1, 0u);
    bare->Reset();
    EXPECT_EQ(bare->m_FieldMask, 16383);
    EXPECT_TRUE(bare->m_Station.isEmpty());
}

TEST(StationMaintRqst, FieldsListsAndRoundTrip)
{
    CStationMaintRqstMsg r;
    r.m_Action = 'C';
    r.m_Station = "DESK4";
    r.m_AllowAcctMaint = true;
    r.m_DollarLimit = 1e-16; // written after the 1e-15 increase
    EXPECT_TRUE(BodyOf(EncodeOf(r)).startsWith("146=C~34=DESK4~211=1~162=1.1e-15~"));
    r.m_DollarLimit = 0.1;
    r.m_QuoteEntitlement0 = 0x80000000u;
    r.m_Features = qint32(0x80000000u);
    r.m_Chart = true;
    r.m_NoLoginServer = true;
    r.m_Name = "N";
    r.m_UpdateFields = 1;
    r.m_OriginPid = "trader";
    r.m_AcctList = {"A2", "A1"};
    r.m_EntitledStationList = {"S9"};
    CRoutingItem route;
    route.m_Dest = "D1";
    r.m_routes = {route};
    r.m_CommNameList = {"C1"};
    CLoginServerItem login;
    login.m_Ip = "127.0.0.1";
    r.m_loginServers = {login};
    auto back =
        RoundTripExpecting(r, BodyOf,
                           "146=C~34=DESK4~211=1~162=0.1~261=2147483648~265=-2147483648~240=1~615=1~" + kDefaultMasks +
                               "85=trader~668=N~322=1~54=A2~54=A1~213=S9~25=23~68=D1~26=23~339=C1~25=39~"
                               "612=127.0.0.1~26=39~");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->m_Features, qint32(0x80000000u));
    EXPECT_EQ(back->m_QuoteEntitlement0, 0x80000000u);
    EXPECT_EQ(back->m_AcctList, (QStringList{"A2", "A1"}));
    EXPECT_EQ(back->m_routes.size(), 1);
    EXPECT_EQ(back->m_loginServers.size(), 1);
    EXPECT_TRUE(back->m_AllowAcctMaint);
    EXPECT_TRUE(back->m_NoLoginServer);
}

TEST(StationMaintRqst, ReceivedEdges)
{
    struct Case {
        const char* name;
        QByteArray body;
        bool ok;
        QString station;
        int routes;
    } cases[] = {
        {"other kind skipped whole", "34=S1~25=17~34=POS~26=17~25=23~68=D~26=23~", true, "S1", 1},
        {"flag not 1 is off", "34=S1~211=Y~192=1~", true, "S1", 0},
        {"failed route", "34=S1~25=23~68=~26=23~", false, "S1", 0},
        {"malformed field", "34=S1~1234567=1~", false, "S1", 0},
    };
    ExpectDecodeCases<CStationMaintRqstMsg>(MsgTypes::StationMaintRqstMsg, cases,
                                            [](CStationMaintRqstMsg& m, const Case& c) {
                                                EXPECT_EQ(m.m_Station, c.station);
                                                EXPECT_EQ(m.m_routes.size(), c.routes);
                                                EXPECT_FALSE(m.m_AllowAcctMaint);
                                            });
}

TEST(StationMaintRply, ObjectAndRoundTrip)
{
    CStationMaintRplyMsg r;
    EXPECT_EQ(EncodeOf(r), QByteArray("1=000016~2=0041~3=-S~690=1~12=1~"));
    r.m_Object.clear();
    r.m_Action = 'C';
    r.m_Station = "DESK4";
    auto back = RoundTripExpecting(r, AfterHeader, "3=DESK4-S~690=1~12=1~146=C~34=DESK4~");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->m_Action, 'C');
    back->Reset();
    EXPECT_EQ(back->m_Action, 0);
}
