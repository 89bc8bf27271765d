// Order and trade records, order and trade maintenance, baskets: every field of the
// long field tables written in wire order and read back.
#include "protocol/MsgTestUtil.h"

#include <functional>
#include <typeinfo>

#include "protocol/records/BasketMsgs.h"
#include "protocol/records/OrderMaintMsgs.h"
#include "protocol/records/OrderRecordMsgs.h"
#include "protocol/records/TradeMaintMsgs.h"
#include "protocol/records/TradeRecordMsgs.h"
#include "protocol/transport/ReceivedMsg.h"

using namespace MsgTest;

namespace {

// Every field of each class, in wire order: texts "T<tag>", integers <tag>, doubles
// 1.25, characters K, flags 1 (0 for the flags that are on when unset).
const char* const kOrderRecordBody =
    "54=T54~55=55~56=T56~171=T171~172=T172~573=T573~58=K~29=T29~179=K~68=T68~122=T122~69=T69~65=1.25~"
    "102=102~103=1.25~174=T174~196=T196~50=T50~101=101~197=1~60=60~118=118~61=61~59=59~145=145~"
    "270=270~62=1.25~63=1.25~64=64~66=K~124=124~120=T120~67=K~57=T57~104=T104~70=70~378=378~178=K~"
    "177=1.25~323=323~479=479~326=1.25~328=1.25~339=T339~34=T34~377=T377~396=396~405=T405~426=1.25~"
    "427=1.25~428=428~444=T444~366=T366~217=T217~218=T218~223=223~367=367~368=368~369=369~370=1.25~"
    "371=371~372=372~373=1.25~374=1.25~375=1.25~376=T376~420=420~421=421~424=424~452=1.25~453=453~"
    "454=454~455=455~456=456~457=1.25~458=1.25~459=T459~460=1.25~461=461~462=T462~463=1.25~464=1.25~"
    "465=1.25~466=1.25~467=1~468=1~469=1~470=1~471=471~472=472~473=T473~474=T474~475=1.25~476=K~"
    "477=K~478=K~552=552~661=T661~499=T499~501=T501~502=T502~503=T503~506=T506~513=513~37=1.25~"
    "39=1.25~42=1.25~532=T532~697=697~698=1.25~699=1.25~700=1.25~701=K~702=K~703=K~200=T200~156=1.25~"
    "534=534~621=T621~500=T500~711=T711~712=T712~";
const char* const kTradeRecordBody =
    "54=T54~55=55~56=T56~112=T112~171=T171~172=T172~573=T573~173=T173~58=K~60=60~61=61~29=T29~"
    "89=1.25~62=1.25~63=1.25~64=64~66=K~124=124~621=T621~120=T120~91=K~67=K~68=T68~122=T122~69=T69~"
    "92=T92~93=T93~104=T104~88=T88~174=T174~50=T50~175=1~176=K~177=1.25~178=K~198=1.25~95=K~97=1~"
    "108=108~70=70~206=0~228=0~207=1~324=324~326=1.25~328=1.25~339=T339~289=1~34=T34~260=K~505=T505~"
    "659=T659~660=1.25~362=362~377=T377~396=396~441=T441~403=403~444=T444~473=T473~474=T474~475=1.25~"
    "476=K~477=K~478=K~661=T661~501=T501~502=T502~503=T503~506=T506~513=513~560=1.25~341=T341~"
    "342=T342~343=T343~344=T344~345=T345~";
const char* const kOrderMaintBody =
    "146=K~54=T54~55=55~56=T56~171=T171~172=T172~573=T573~58=K~29=T29~179=K~68=T68~122=T122~69=T69~"
    "65=1.25~102=102~103=1.25~174=T174~196=T196~50=T50~101=101~197=1~60=60~118=118~61=61~59=59~"
    "145=145~270=270~62=1.25~63=1.25~64=64~66=K~124=124~120=T120~67=K~57=T57~104=T104~70=70~178=K~"
    "177=1.25~302=302~299=299~442=442~403=403~296=296~326=1.25~328=1.25~85=T85~86=T86~87=T87~"
    "339=T339~34=T34~405=T405~426=1.25~427=1.25~428=428~444=T444~499=T499~500=T500~";
const char* const kTradeMaintBody =
    "146=K~54=T54~55=55~56=T56~112=T112~171=T171~172=T172~573=T573~173=T173~58=K~60=60~61=61~29=T29~"
    "89=1.25~62=1.25~63=1.25~64=64~66=K~124=124~120=T120~91=K~67=K~68=T68~122=T122~69=T69~92=T92~"
    "93=T93~104=T104~88=T88~174=T174~50=T50~175=1~176=K~177=1.25~178=K~198=1.25~95=K~97=1~108=108~"
    "70=70~206=0~228=0~126=126~302=302~299=299~296=296~326=1.25~328=1.25~85=T85~86=T86~87=T87~"
    "339=T339~289=1~362=362~34=T34~94=T94~260=K~505=T505~659=T659~660=1.25~377=T377~441=T441~442=442~"
    "403=403~444=T444~473=T473~474=T474~475=1.25~476=K~477=K~478=K~499=T499~501=T501~502=T502~"
    "503=T503~560=1.25~341=T341~342=T342~343=T343~344=T344~345=T345~";
const char* const kBasketOrderBody =
    "506=T506~514=514~60=60~507=507~508=1.25~64=64~509=1.25~510=1.25~511=1.25~512=1.25~191=T191~"
    "516=T516~521=T521~522=T522~85=T85~86=T86~87=T87~70=70~94=T94~";
const char* const kBasketUpdateBody =
    "34=T34~506=T506~107=T107~514=514~515=515~60=60~61=61~102=102~158=1.25~159=1.25~101=101~510=1.25~"
    "511=1.25~512=1.25~191=T191~70=70~299=299~507=507~508=1.25~105=T105~109=109~300=K~311=K~517=517~"
    "85=T85~86=T86~87=T87~";

struct FullCase {
    int type;
    const char* body;
    bool factoryBuilds;
    std::function<std::unique_ptr<CBaseMsg>(const QByteArray&, bool*)> decode;
};

template <class T> FullCase Full(int type, const char* body, bool factoryBuilds)
{
    return {type, body, factoryBuilds,
            [](const QByteArray& f, bool* ok) -> std::unique_ptr<CBaseMsg> { return DecodeDirect<T>(f, ok); }};
}

} // namespace

TEST(RecordTables, EveryFieldRoundTripsInWireOrder)
{
    const FullCase cases[] = {
        Full<COrderRecordRplyMsg>(MsgTypes::OrderRecordRplyMsg, kOrderRecordBody, true),
        Full<CTradeRecordRplyMsg>(MsgTypes::TradeRecordRplyMsg, kTradeRecordBody, true),
        Full<COrderMaintRqstMsg>(MsgTypes::OrderMaintRqstMsg, kOrderMaintBody, false),
        Full<CTradeMaintRqstMsg>(MsgTypes::TradeMaintRqstMsg, kTradeMaintBody, false),
        Full<CBasketOrderMsg>(MsgTypes::BasketOrderMsg, kBasketOrderBody, true),
        Full<CBasketUpdateMsg>(MsgTypes::BasketUpdateMsg, kBasketUpdateBody, true),
    };
    for (const FullCase& c : cases) {
        SCOPED_TRACE(c.type);
        const QByteArray frame = TextFrame(c.type, c.body, "3=OBJ~12=1~");
        bool built = false;
        auto viaFactory = Receive(frame, &built);
        ASSERT_TRUE(viaFactory);
        const auto& viaFactoryObject = *viaFactory;
        EXPECT_EQ(typeid(viaFactoryObject) != typeid(CBaseMsg), c.factoryBuilds);

        bool ok = false;
        auto m = c.decode(frame, &ok);
        ASSERT_TRUE(m);
        EXPECT_TRUE(ok);
        m->m_type = c.type;
        EXPECT_EQ(BodyOf(EncodeOf(*m)), QByteArray(c.body));
    }
}

TEST(RecordTables, FieldsLandInTheirMembers)
{
    bool ok = false;
    auto o = DecodeDirect<COrderRecordRplyMsg>(TextFrame(55, kOrderRecordBody), &ok);
    ASSERT_TRUE(o);
    EXPECT_EQ(o->m_Acct, "T54");
    EXPECT_EQ(o->m_OrigLvsQty, 59);
    EXPECT_EQ(o->m_Side, 'K');
    EXPECT_EQ(o->m_AvgExecPrice, 1.25);
    EXPECT_EQ(o->m_MarketStructure, 454);
    EXPECT_EQ(o->m_TargetPctVolume, 1.25);
    EXPECT_TRUE(o->m_Open);
    EXPECT_TRUE(o->m_TakeLiquidity);
    EXPECT_EQ(o->m_FutSettDate, "T503");
    EXPECT_EQ(o->m_Fix2, "T712");

    auto t = DecodeDirect<CTradeRecordRplyMsg>(TextFrame(53, kTradeRecordBody), &ok);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->m_ExecId, "T112");
    EXPECT_EQ(t->m_CommAmt, 1.25);
    EXPECT_FALSE(t->m_Clear);
    EXPECT_FALSE(t->m_EcnFee);
    EXPECT_TRUE(t->m_Deleted);
    EXPECT_EQ(t->m_User5, "T345");

    auto tm = DecodeDirect<CTradeMaintRqstMsg>(TextFrame(56, kTradeMaintBody), &ok);
    ASSERT_TRUE(tm);
    EXPECT_EQ(tm->m_TankIndexRecNo, 126);
    EXPECT_EQ(tm->m_FlagsMask, 302);
    EXPECT_EQ(tm->m_Flags2Mask, 442);
    EXPECT_EQ(tm->m_SettCurrAmt, 1.25);
}
