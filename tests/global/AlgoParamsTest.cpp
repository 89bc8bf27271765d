// Algorithmic order defaults, parameter codes and price-type texts.
#include <gtest/gtest.h>

#include "core/cache/AlgoStrat.h"
#include "core/cache/BaseCache.h"
#include "core/cache/OrderFix.h"
#include "core/global/Global.h"
#include "platform/Resources.h"
#include "protocol/orders/OrderMsgs.h"
#include "protocol/orders/OrderUpdateMsgs.h"
#include "protocol/texts/DateTexts.h"

namespace {

// Runs strategy definitions, price types and broker parameters through CGlobal and COrderFix and
// compares the exact codes that come out. Define parses a tag=value text into the strategy object
// kept in the cache of g, and Apply then fills a new order for the same destination and strategy,
// so Define has to run first. The tables of static conversions need no definition. The English
// resource library is loaded before each test.
class AlgoParamsTest : public testing::Test {
protected:
    void SetUp() override { LoadResourceLibrary(QStringLiteral(ORVIX_BINARY_DIR "/OrvixRes_ENG")); }
    void Define(const char* dest, const char* strategy, const char* text)
    {
        // The pointer is used at once, so the lookup has to yield an object even for a pair first
        // named here.
        CAlgoStrat* def = g.GetCache().GetAlgoStrategy(QString::fromLatin1(dest), QString::fromLatin1(strategy));
        // The ACTIVE cases define the same pair four times; the reset keeps the options of one
        // text out of the next.
        def->Reset();
        ASSERT_TRUE(def->ParseText(QString::fromUtf8(text)));
    }
    // The order is returned even when the call is expected to refuse, so that a test can check it
    // was left unchanged.
    std::unique_ptr<COrderMsg> Apply(const char* dest, const char* strategy, bool expected = true)
    {
        auto order = std::make_unique<COrderMsg>();
        order->m_Dest = QString::fromLatin1(dest);
        order->m_Strategy = QString::fromLatin1(strategy);
        // A display size of -1 resolves to this quantity, so 700 is what the VWAP case expects in
        // m_Display.
        order->m_Qty = 700;
        EXPECT_EQ(g.ApplyAlgoDefaults(*order), expected) << dest << " " << strategy;
        return order;
    }
    CGlobal g;
};

TEST_F(AlgoParamsTest, EncodedParameterValues)
{
    // The same word gets its code from strategy and destination together: High is G for BAML
    // GETDONE, H for BAML VWAP and 8 for ITG VWAP. A word without a code for its pair passes
    // through unchanged, as Low does for BAML QMOC, and the match is case-sensitive: medium stays
    // medium.
    const struct {
        const char *value, *strategy, *dest, *code;
    } cases[] = {
        {"Start Earlier", "QMOC", "ITG", "L"},  {"Standard", "QMOC", "BAML", "M"},
        {"Low", "QMOC", "BAML", "Low"},         {"High", "GETDONE", "BAML", "G"},
        {"High", "VWAP", "BAML", "H"},          {"High", "VWAP", "ITG", "8"},
        {"Extreme", "VWAP", "ITG", "15"},       {"Medium", "VWAP", "CLEARPOOL", "Medium"},
        {"Super Passive", "VWAP", "LIME", "1"}, {"Extreme", "VWAP", "LIME", "I"},
        {"medium", "VWAP", "BAML", "medium"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CGlobal::EncodeAlgoParamValue(c.value, c.strategy, c.dest), QLatin1String(c.code))
            << c.value << " " << c.strategy << " " << c.dest;
}

TEST_F(AlgoParamsTest, DefaultsFromTheStrategyDefinition)
{
    // No definition: the order stays as it was.
    auto none = Apply("BAML", "NOPE", false);
    EXPECT_EQ(none->m_OrderCompletion, -1);

    Define("BAML", "VWAP",
           "21=100000~22=000000~7=20~8=-1~44=12.5~63=High~75=Neutral~24=Block~76=Peg Mid~81=SMART~82=T+5~"
           "77=Both~29= abc ~78=1~80=1~85=1~91=All Residuals~");
    auto o = Apply("BAML", "VWAP");
    // The text holds only a time of day; today's date is put in front of it.
    EXPECT_EQ(o->m_StartTime, GetTodayYmd() + "100000");
    EXPECT_EQ(o->m_EndTime, ""); // no time set
    EXPECT_EQ(o->m_MaxPctVolume, 20);
    EXPECT_EQ(o->m_TargetPctVolume, 12.5);
    EXPECT_EQ(o->m_Display, 700); // -1: the order's quantity
    // High is stored as its code, the same H that the table of encoded values gives for BAML VWAP.
    EXPECT_EQ(o->m_RiskFactor, "H");
    EXPECT_EQ(o->m_Scaling, 'N');
    EXPECT_EQ(o->m_Mode, 'B');
    EXPECT_EQ(o->m_CrossLmtPrice, 'P'); // other brokers: the first character
    EXPECT_EQ(o->m_RealDest, "SMART");
    EXPECT_EQ(o->m_SettlementDate, "9"); // T+5 is '9', not '6'
    // The single word Both in tag 77 sets the opening and the closing flag.
    EXPECT_TRUE(o->m_Moo);
    EXPECT_TRUE(o->m_Moc);
    // The blanks around the user text are trimmed.
    EXPECT_EQ(o->m_User, "abc");
    EXPECT_EQ(o->m_OrderFlags, 0); // the strategy bits go in the second flags
    // The sum is 0x82280. Comparing the whole value also catches a bit that should not be set.
    EXPECT_EQ(o->m_OrderFlags2, 0x80 | 0x200 | 0x2000 | 0x80000);

    // ITG: its own cross-price words, sizes instead of auction fields.
    Define("ITG", "VOL PARTICIPATION", "76=Peg Mid~53=500~54=Optimal~63=Medium~82=Cash~");
    // Peg Mid becomes M here, while BAML above got P from the same words.
    o = Apply("ITG", "VOL PARTICIPATION");
    EXPECT_EQ(o->m_CrossLmtPrice, 'M');
    EXPECT_EQ(o->m_SizeLow, 0); // a number gives 0 for this strategy
    EXPECT_EQ(o->m_SizeMax, -1);
    EXPECT_EQ(o->m_RiskFactor, "5");
    EXPECT_EQ(o->m_SettlementDate, "1");
    // Tag 53 is a size for ITG, so its 500 must not switch on the opening auction as Y does for
    // LIME below.
    EXPECT_FALSE(o->m_Moo);
    Define("ITG", "VWAP", "76=Peg Market~53=500~54=No~");
    o = Apply("ITG", "VWAP");
    // Under VWAP the number 500 is kept, where VOL PARTICIPATION turned it into 0. No gives 0 and
    // Optimal gave -1, so the two words stay distinct.
    EXPECT_EQ(o->m_SizeLow, 500);
    EXPECT_EQ(o->m_SizeMax, 0);
    EXPECT_EQ(o->m_CrossLmtPrice, 'P');

    // CITADEL's user text; LIME's auction choices; MOC Only.
    Define("CITADEL", "SMART", "29=nyse arca~");
    // This strategy upper-cases the text and keeps all nine characters; VWAP below keeps the case
    // but cuts to eight, so averylongtext ends as averylon.
    EXPECT_EQ(Apply("CITADEL", "SMART")->m_User, "NYSE ARCA");
    Define("CITADEL", "VWAP", "29=averylongtext~");
    EXPECT_EQ(Apply("CITADEL", "VWAP")->m_User, "averylon");
    Define("LIME", "VWAP", "53=Y~54=N~");
    o = Apply("LIME", "VWAP");
    EXPECT_TRUE(o->m_Moo);
    EXPECT_FALSE(o->m_Moc);
    Define("BAML", "MOC", "77=MOC Only~");
    // MOC Only is carried by a bit of the second flags, and no other bit may come with it.
    EXPECT_EQ(Apply("BAML", "MOC")->m_OrderFlags2, 0x400);

    // ITG ACTIVE: Must Finish is the record's flag; the other options and styles by bit.
    const struct {
        const char* text;
        qint32 duration, flags2;
    } active[] = {
        {"93=1~", 1, 0},
        {"93=0~23=5~", 0, 0},
        {"92=1~91=In Line~", 0, 0x200000 | 0x40000},
        {"79=1~83=1~84=1~91=On~", 0, 0x100 | 0x1000 | 0x800 | 0x100000},
    };
    // In the second case 93=0 leaves the duration at 0, and the 5 of tag 23 does not end up there.
    for (const auto& c : active) {
        Define("ITG", "ACTIVE", c.text);
        o = Apply("ITG", "ACTIVE");
        EXPECT_EQ(o->m_Duration, c.duration) << c.text;
        EXPECT_EQ(o->m_OrderFlags2, c.flags2) << c.text;
        EXPECT_EQ(o->m_OrderFlags, 0) << c.text;
    }
}

TEST_F(AlgoParamsTest, BrokerParameterRecord)
{
    // Eight options give eight fields. Comparing the whole text fixes their order as well as their
    // codes.
    Define("ITG", "DYNAMIC IS", "100=25~94=SD~96=Sector~97=Open~98=%~101=T + 3~102=Min beta risk~103=Cash Neutral~");
    const auto o = Apply("ITG", "DYNAMIC IS");
    EXPECT_EQ(o->m_Fix1, "6019=25|6033=3|6022=-11|6027=-2|6029=1|6021=4|6137=6|6037=2|");
    COrderFix back;
    // A record may be spread over both fields, so they are joined before parsing.
    back.ParseTags(o->m_Fix1 + o->m_Fix2);
    EXPECT_EQ(back.m_minQtyFirst, 25);
    EXPECT_EQ(back.m_dayChoice, "4");

    // The record's own text: numbers when set, the reference price with four decimals, and a
    // text longer than 250 characters split over the two fields.
    COrderFix fix;
    // Only members that were set are written: two here, so two fields come out.
    fix.m_minQtyFirst = 25;
    fix.m_tracking = "5";
    QString first, second = "untouched";
    fix.FormatTags(first, second);
    EXPECT_EQ(first, "6019=25|9145=5|");
    // The second text is written only on overflow. A caller that reuses the variable keeps its old
    // content after a short record.
    EXPECT_EQ(second, "untouched");
    fix.m_refPrice = 12.5;
    fix.m_iWouldPct = 30;
    fix.FormatTags(first, second);
    // The order of the fields is fixed, not that of the assignments: tracking was set first and
    // still comes last.
    EXPECT_EQ(first, "6019=25|6035=30|9146=12.5000|9145=5|");
    // A zero offset is otherwise left out, as the exact texts above show; this flag forces it to
    // be written.
    fix.m_sendZeroOffset = true;
    fix.FormatTags(first, second);
    EXPECT_TRUE(first.contains("6028=0.00|"));
    fix.m_riskChoice = QString(260, u'x');
    fix.FormatTags(first, second);
    // The run of 260 characters is longer than the limit, so the cut falls inside its value.
    // Neither part can be read alone, and only the joined text gives the value back.
    EXPECT_EQ(first.size(), 250);
    COrderFix read;
    read.ParseTags(first + second);
    EXPECT_EQ(read.m_riskChoice, fix.m_riskChoice);
    EXPECT_EQ(read.m_tracking, "5");
}

TEST_F(AlgoParamsTest, PriceTexts)
{
    EXPECT_EQ(CGlobal::GetPriceBaseText('O'), "OFFER");
    EXPECT_EQ(CGlobal::GetPriceBaseText('P'), "MARKET");
    EXPECT_EQ(CGlobal::GetPriceBaseText('X'), "");
    EXPECT_EQ(CGlobal::GetPegTypeText("MR"), "Primary"); // 'R' is tried first
    EXPECT_EQ(CGlobal::GetPegTypeText("T"), "Best");
    EXPECT_EQ(CGlobal::GetPegTypeText(""), "");
    EXPECT_EQ(CGlobal::PriceTypeLetter(8), 'M');
    EXPECT_EQ(CGlobal::PriceTypeLetter(5), 0);

    // For a stop limit, type 8, the text is the stop price 9.75 and the number is the limit 10.5.
    // The trailing stop, type 1 with 0x20000, shows the amount 0.25 and returns the increment
    // 0.05. Flag 4 puts S- before the stop names.
    const struct {
        int priceType;
        qint32 flags;
        const char *price, *type;
        double value;
    } cases[] = {
        {1, 0, "MKT", "", 0},
        {1, 0x20000, "0.25", "T-STP", 0.05},
        {2, 0, "MKT CLO", "", 0},
        {5, 0, "10.5", "", 0},
        {6, 0, "10.5", "CLO", 0},
        {7, 0, "9.75", "STP", 0},
        {7, 4, "9.75", "S-STP", 0},
        {8, 0, "9.75", "STP LMT", 10.5},
        {8, 4, "9.75", "S-STP LMT", 10.5},
        {13, 0, "CLO", "", 0},
        {14, 0, "PEG", "", 0},
        {15, 0, "MTL", "", 0},
        {28, 0, "10.5", "FUNARI", 0},
        {99, 0, "", "", 0},
    };
    for (const auto& c : cases) {
        COrderMsg order;
        order.m_PriceType = c.priceType;
        order.m_OrderFlags = c.flags;
        order.m_LmtPrice = 10.5;
        order.m_StpPrice = 9.75;
        order.m_TrailAmt = 0.25;
        order.m_TrailInc = 0.05;
        // The outputs start with junk so that type 99, which has no text, proves that all three
        // are overwritten.
        QString price = "x", type = "x";
        double value = -1;
        CGlobal::GetOrderPriceTypeText(order, price, value, type);
        EXPECT_EQ(price, QLatin1String(c.price)) << c.priceType;
        EXPECT_EQ(type, QLatin1String(c.type)) << c.priceType;
        EXPECT_DOUBLE_EQ(value, c.value) << c.priceType;
        COrderUpdateItem item;
        // Only the fields shared by both classes are copied, which is all the item form needs to
        // give the same texts.
        static_cast<COrderFields&>(item) = order;
        QString price2, type2;
        double value2 = 0;
        CGlobal::GetOrderItemPriceTypeText(item, price2, value2, type2);
        EXPECT_EQ(price2, price);
        EXPECT_EQ(type2, type);
    }
}

} // namespace
