// The strategy panels' engine: every broker and strategy's template and enabled controls, the
// interlocks, the defaults record in and out, the send mapping to wire fields and the checks.
#include <gtest/gtest.h>

#include <memory>

#include "common/ScopedLocale.h"
#include "common/AppTestUtil.h"
#include "core/cache/AlgoStrat.h"
#include "core/cache/OrderFix.h"
#include "core/global/AlgoBrokers.h"
#include "protocol/orders/OrderMsgs.h"
#include "protocol/orders/OrderUpdateMsgs.h"
#include "protocol/texts/DateTexts.h"
#include "windows/algo/AlgoOePanel.h"

class AlgoOePanel : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(LoadTestLanguage()); }
};

namespace {

CAlgoOeValues Panel(const char* broker, const char* strategy,
                    std::initializer_list<std::pair<int, const char*>> set = {})
{
    CAlgoOeValues p = MakeAlgoOeValues(QLatin1String(broker), QLatin1String(strategy));
    for (const auto& [id, value] : set)
        p.Set(id, QString::fromUtf8(value));
    RefreshAlgoOeEnabled(p);
    return p;
}

std::unique_ptr<COrderMsg> Send(const CAlgoOeValues& p, qint32 qty = 1000)
{
    auto o = std::make_unique<COrderMsg>();
    o->m_Qty = qty;
    ApplyAlgoOeValues(p, *o);
    return o;
}

} // namespace

TEST_F(AlgoOePanel, EveryBrokerAndStrategyHasItsTemplateAndControls)
{
    int pairs = 0;
    for (const AlgoBrokerRow& broker : AlgoBrokers())
        for (const AlgoStrategyRow& s : broker.strategies) {
            ++pairs;
            const QString b = QLatin1String(broker.broker), st = QLatin1String(s.strategy);
            EXPECT_GT(AlgoTemplateOf(b, st), 0) << broker.broker << " " << s.strategy;
            const QSet<int> controls = AlgoOeTemplateControls(b, st);
            EXPECT_FALSE(controls.isEmpty()) << broker.broker << " " << s.strategy;
            for (int id : controls)
                EXPECT_TRUE(FindAlgoOeControl(broker.panel, id)) << broker.broker << " " << s.strategy << " " << id;
            // Every list the template shows has items, but CLEARPOOL's and ITG's typed combos.
            for (int id : controls) {
                const AlgoOeControl* c = FindAlgoOeControl(broker.panel, id);
                if (c && c->kind == AlgoOeKind::List) {
                    EXPECT_FALSE(AlgoOeListItems(b, st, id).isEmpty())
                        << broker.broker << " " << s.strategy << " " << id;
                }
            }
        }
    EXPECT_EQ(pairs, 57);

    const struct {
        const char *broker, *strategy;
        int templateId;
        std::initializer_list<int> on, off;
    } cases[] = {
        {"BAML", "VWAP", 647, {1166, 1167, 1176, 1213, 1460, 1461, 1023}, {1174, 1168, 1029}},
        {"BAML", "QMOC", 653, {1166, 1168, 1460}, {1167}},
        {"BAML", "SMA", 658, {1029, 1026, 1030}, {1166, 1167}},
        {"CITADEL", "POV", 708, {1209, 1034, 1035}, {1176, 1033}},
        {"CITADEL", "SMART", 711, {1168, 1460, 1023}, {1213}},
        {"CLEARPOOL", "SOR", 598, {1002, 1530}, {1703, 1213}},
        {"ITG", "CUSTOM", 606, {1166, 1167}, {1209}},
        {"ITG", "OPEN", 623, {1167, 1730, 1041}, {1166}},
        {"WEDBUSH", "SORT", 719, {1062, 1058}, {1176}},
        {"LIME", "VWAP", 627, {1703, 1165}, {1049, 1050}}, // the quantities wait for "Y"
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AlgoTemplateOf(QLatin1String(c.broker), QLatin1String(c.strategy)), c.templateId) << c.strategy;
        const CAlgoOeValues p = Panel(c.broker, c.strategy);
        for (int id : c.on)
            EXPECT_TRUE(p.On(id)) << c.broker << " " << c.strategy << " " << id;
        for (int id : c.off)
            EXPECT_FALSE(p.On(id)) << c.broker << " " << c.strategy << " " << id;
    }
    EXPECT_EQ(AlgoPanelOf("WEDBUSH"), AlgoPanel::Lime);
    EXPECT_EQ(AlgoTemplateOf("ACME", "VWAP"), 0);
    EXPECT_EQ(AlgoTemplateOf("ITG", "NOPE"), 0);
    EXPECT_TRUE(AlgoOeTemplateControls("ITG", "NOPE").isEmpty());
    EXPECT_EQ(AlgoStrategyNames("WEDBUSH"), AlgoStrategyNames("LIME"));
}

TEST_F(AlgoOePanel, Interlocks)
{
    EXPECT_FALSE(Panel("BAML", "SMA", {{1029, "0"}}).On(1208));
    EXPECT_TRUE(Panel("BAML", "SMA", {{1029, "1"}}).On(1366));
    EXPECT_FALSE(Panel("BAML", "QMOC", {{1460, "MOC Only"}}).On(1168));
    EXPECT_FALSE(Panel("BAML", "INSTINCT", {{1168, "5"}}).On(1176));
    EXPECT_TRUE(Panel("BAML", "INSTINCT", {{1168, "3"}}).On(1176));
    EXPECT_TRUE(Panel("LIME", "VWAP", {{1703, "Y"}}).On(1049));

    CAlgoOeValues dyn = Panel("ITG", "DYNAMIC IS", {{1170, "Min cash risk"}});
    EXPECT_TRUE(dyn.On(1170));
    dyn.Set(1168, "Zero");
    AlgoOeSelectionChanged(dyn, 1168);
    EXPECT_EQ(dyn.Text(1170), "Disabled");
    EXPECT_FALSE(dyn.On(1170));

    CAlgoOeValues slimit = Panel("ITG", "SLIMIT");
    slimit.priceText = "MKT";
    RefreshAlgoOeEnabled(slimit);
    EXPECT_FALSE(slimit.On(1213));

    CAlgoOeValues change = Panel("BAML", "VWAP");
    change.changing = true;
    RefreshAlgoOeEnabled(change);
    EXPECT_FALSE(change.On(1023));
}

TEST_F(AlgoOePanel, DefaultsInAndOut)
{
    // BAML VWAP saved from 10:00 to 15:30 with Max % Volume 20 writes the line of the record.
    CAlgoOeValues p =
        Panel("BAML", "VWAP", {{1166, "100000"}, {1167, "153000"}, {1176, "20"}, {1460, "On Open"}, {1461, "Regular"}});
    CAlgoStrat record;
    record.m_reserved = "gone";
    SaveAlgoOeDefaults(p, record);
    EXPECT_EQ(record.FormatText(),
              "21=100000~22=153000~7=20~77=On Open~82=Regular~78=0~79=0~80=0~83=0~84=0~85=0~92=0~93=0~");

    CAlgoOeValues back = Panel("BAML", "VWAP");
    LoadAlgoOeDefaults(back, record);
    EXPECT_EQ(back.Text(1166), "100000");
    EXPECT_EQ(back.Int(1176), 20);
    EXPECT_EQ(back.Text(1460), "On Open");

    // CLEARPOOL's Max Floor -1 is "Order Qty" both ways; CITADEL's Custom is cut but for SMART.
    CAlgoStrat cp;
    cp.ParseText("8=-1~");
    CAlgoOeValues sor = Panel("CLEARPOOL", "SOR");
    LoadAlgoOeDefaults(sor, cp);
    EXPECT_EQ(sor.Text(1530), "Order Qty");
    SaveAlgoOeDefaults(sor, cp);
    EXPECT_EQ(cp.m_display, -1);
    CAlgoStrat ct;
    SaveAlgoOeDefaults(Panel("CITADEL", "VWAP", {{1023, "  abcdefghij  "}}), ct);
    EXPECT_EQ(ct.m_custom, "abcdefgh");
    SaveAlgoOeDefaults(Panel("CITADEL", "SMART", {{1023, "arca,bats"}}), ct);
    EXPECT_EQ(ct.m_custom, "ARCA,BATS");

    // ITG's Auction Vol % is kept in the auction percentage, "Optimal" as 0.
    CAlgoStrat itg;
    SaveAlgoOeDefaults(Panel("ITG", "CLOSE", {{1730, "35"}}), itg);
    EXPECT_EQ(itg.m_auctionPct, 35.0);
    CAlgoOeValues close = Panel("ITG", "CLOSE");
    LoadAlgoOeDefaults(close, itg);
    EXPECT_EQ(close.Text(1730), "35");
    itg.m_auctionPct = 0;
    LoadAlgoOeDefaults(close, itg);
    EXPECT_EQ(close.Text(1730), "Optimal");
}

// An ITG coded list its defaults record names no item for shows the item the order carries for it
// ("$" goes out as 6033=4); a named item is kept, and a list without codes stays without a choice.
TEST_F(AlgoOePanel, AnItgCodedListWithoutADefaultShowsTheItemItsOrderCarries)
{
    const struct {
        const char* strategy;
        const char* record;
        int id;
        const char* shown;
    } cases[] = {
        {"VWAP", "21=093000~22=160000~91=In Line~53=Optimal~54=Optimal~96=Disabled~97=Arrival~98=%~", 1704, "$"},
        {"VOL PARTICIPATION", "44=15~", 1704, "$"},
        {"ACTIVE", "94=SD~", 1704, "SD"},
        {"VWAP", "", 1705, "Disabled"},
        {"VWAP", "", 1706, "Arrival"},
        {"VWAP", "98=SD~", 1707, "SD"},
        {"VWAP", "", 1707, "%"},
        {"DYNAMIC IS", "", 1169, "Disabled"},
        {"DYNAMIC IS", "101=T + 2~", 1169, "T + 2"},
        {"DYNAMIC IS", "63=Medium~", 1170, "Disabled"},
        {"DYNAMIC IS", "", 1171, "Disabled"},
        {"VWAP", "", 1462, ""},
        {"DYNAMIC IS", "", 1168, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.strategy << " " << c.id << " " << c.record);
        CAlgoStrat record;
        record.ParseText(QString::fromLatin1(c.record));
        CAlgoOeValues p = Panel("ITG", c.strategy);
        LoadAlgoOeDefaults(p, record);
        EXPECT_EQ(p.Text(c.id), QString::fromLatin1(c.shown));
    }
    // What a fresh VWAP panel shows is what its order sends.
    CAlgoStrat vwap;
    CAlgoOeValues p = Panel("ITG", "VWAP");
    LoadAlgoOeDefaults(p, vwap);
    const auto sent = Send(p);
    EXPECT_TRUE((sent->m_Fix1 + sent->m_Fix2).contains(QStringLiteral("6033=4|")));
}

TEST_F(AlgoOePanel, SendMapping)
{
    const QString today = GetTodayYmd();
    // BAML VWAP: the short time form; the auction part; disabled controls send nothing.
    auto o = Send(Panel("BAML", "VWAP", {{1176, "20"}, {1460, "Both"}, {1174, "7"}, {1461, "T+5"}}));
    EXPECT_EQ(o->m_StartTime, "093000");
    EXPECT_EQ(o->m_EndTime, "160000");
    EXPECT_EQ(o->m_MaxPctVolume, 20);
    EXPECT_EQ(o->m_MinPctVolume, 0); // not in the VWAP template
    EXPECT_TRUE(o->m_Moo && o->m_Moc);
    EXPECT_EQ(o->m_SettlementDate, "9");
    EXPECT_EQ(Send(Panel("BAML", "QMOC", {{1460, "MOC Only"}, {1168, "Standard"}}))->m_OrderFlags2, 0x400);
    EXPECT_EQ(Send(Panel("BAML", "QMOC", {{1460, "Close Included"}, {1168, "Start Later"}}))->m_RiskFactor, "H");
    o = Send(Panel("BAML", "SMA", {{1029, "1"}, {1026, "1"}, {1459, "BID"}, {1208, "300"}, {1030, "ARCA"}}));
    EXPECT_EQ(o->m_OrderFlags2, 0x80 | 0x200);
    EXPECT_EQ(o->m_CrossLmtPrice, 'B');
    EXPECT_EQ(o->m_Display, 300);
    EXPECT_EQ(o->m_ExecBroker, "ARCA");
    EXPECT_EQ(o->m_OrderFlags, 0);
    EXPECT_EQ(Send(Panel("BAML", "BLOCKSEEKER", {{1418, "Targeted"}}))->m_Mode, 'T');

    // CITADEL: full times, none at midnight; Custom cut to 8 but for SMART.
    o = Send(Panel("CITADEL", "VWAP", {{1166, "000000"}, {1023, "abcdefghijkl"}, {1034, "1"}}));
    EXPECT_EQ(o->m_StartTime, "");
    EXPECT_EQ(o->m_EndTime, today + "160000");
    EXPECT_EQ(o->m_User, "abcdefgh");
    EXPECT_EQ(o->m_OrderFlags2, 0x800);
    EXPECT_EQ(Send(Panel("CITADEL", "SMART", {{1023, "abcdefghijkl"}}))->m_User, "abcdefghijkl");
    EXPECT_EQ(Send(Panel("CITADEL", "ARRIVAL", {{1168, "Moderate"}}))->m_RiskFactor, "3");

    // CLEARPOOL: an empty OPG or CLO sets its bit and no auction; Max Floor "Order Qty" is the quantity.
    o = Send(Panel("CLEARPOOL", "VWAP", {{1703, ""}, {1165, "Y"}, {1168, "3"}}));
    EXPECT_FALSE(o->m_Moo);
    EXPECT_TRUE(o->m_Moc);
    EXPECT_EQ(o->m_OrderFlags2, 0x4000);
    EXPECT_EQ(o->m_RiskFactor, "3");
    EXPECT_EQ(Send(Panel("CLEARPOOL", "SOR", {{1530, "Order Qty"}}), 700)->m_Display, 700);
    EXPECT_EQ(Send(Panel("CLEARPOOL", "DARKAGG", {{1530, "250"}}))->m_Display, 250);
    o = Send(Panel("CLEARPOOL", "POV", {{1183, "12.7"}, {1181, "30.2"}, {1215, "9.5"}}));
    EXPECT_EQ(o->m_SizeLow, 12);
    EXPECT_EQ(o->m_SizeMax, 30);
    EXPECT_EQ(o->m_MaxLowPctDeviation, 9.5);

    // ITG: the parameter record, the IAL offset always, DYNAMIC IS's risk, the split at 250.
    o = Send(Panel("ITG", "VWAP",
                   {{1729, "Optimal"},
                    {1746, "40"},
                    {1462, "All Residuals"},
                    {1704, "BPS"},
                    {1705, "Sector"},
                    {1706, "Open"},
                    {1707, "SD"},
                    {1210, "30"}}));
    EXPECT_EQ(o->m_SizeLow, -1);
    EXPECT_EQ(o->m_SizeMax, 40);
    EXPECT_EQ(o->m_OrderFlags2, 0x80000);
    COrderFix fix;
    fix.ParseTags(o->m_Fix1 + o->m_Fix2);
    EXPECT_EQ(fix.m_iWouldUnit, "1");
    EXPECT_EQ(fix.m_ialIndex, "-11");
    EXPECT_EQ(fix.m_ialStart, "-2");
    EXPECT_EQ(fix.m_ialOffsetUnit, "2");
    EXPECT_EQ(fix.m_iWouldPct, 30);
    EXPECT_TRUE(o->m_Fix1.contains("6028=0.00|"));
    o = Send(Panel("ITG", "DYNAMIC IS", {{1168, "Zero"}, {1169, "T + 3"}, {1171, "Cash Neutral"}}));
    EXPECT_EQ(o->m_RiskFactor, "0");
    EXPECT_TRUE(o->m_Fix1.contains("6137=0|"));
    EXPECT_TRUE(o->m_Fix1.contains("6021=4|"));
    EXPECT_EQ(Send(Panel("ITG", "ACTIVE", {{1042, "1"}, {1703, "Optimal"}}))->m_Duration, 1);
    EXPECT_EQ(Send(Panel("ITG", "CLOSE", {{1730, "Optimal"}, {1041, "1"}}))->m_OrderFlags2, 0x200000);
    EXPECT_EQ(Send(Panel("ITG", "POSIT MKTPLACE", {{1459, "Peg Mid"}}))->m_CrossLmtPrice, 'M');

    // LIME: the record's quantities, cleanup type and tracking; Open Part "Y" only.
    o = Send(
        Panel("LIME", "IS",
              {{1703, "Y"}, {1049, "200"}, {1055, "CONTRA"}, {1169, "S&P-Trend-Low"}, {1214, "12.5"}, {1168, "7"}}));
    EXPECT_TRUE(o->m_Moo);
    EXPECT_EQ(o->m_RiskFactor, "7");
    fix = COrderFix();
    fix.ParseTags(o->m_Fix1 + o->m_Fix2);
    EXPECT_EQ(fix.m_openQty, 200);
    EXPECT_EQ(fix.m_cleanupType, "2");
    EXPECT_EQ(fix.m_tracking, "10");
    EXPECT_EQ(fix.m_refPrice, 12.5);
    EXPECT_TRUE(Send(Panel("WEDBUSH", "VWAP", {{1703, "N"}, {1049, "200"}}))->m_Fix1.isEmpty());
}

TEST_F(AlgoOePanel, ChecksInOrder)
{
    COrderMsg order;
    order.m_Qty = 400;
    order.m_Side = 'B';
    order.m_LmtPrice = 10;
    const struct {
        CAlgoOeValues panel;
        const COrderMsg* order;
        const char* message;
        int focus;
    } cases[] = {
        {Panel("BAML", "VWAP", {{1166, "160000"}}), nullptr, "Start Time must be before End Time.", 1166},
        {Panel("BAML", "POV", {{1209, "0.5"}}), nullptr, "Target % Volume must be between 1 and 100.", 1209},
        {Panel("BAML", "POV", {{1209, "10"}, {1211, "50"}}), nullptr, "Speed Price must be greater than zero.", 1210},
        {Panel("BAML", "POV", {{1209, "10"}}), nullptr, "", 0},
        {Panel("BAML", "IS", {{1174, "30"}, {1176, "20"}}), nullptr,
         "Min % target volume cannot be greater than max % target volume.", 1174},
        {Panel("BAML", "SMA", {{1029, "1"}, {1366, "0.02"}, {1355, "0.01"}, {1030, "ARCA"}}), nullptr,
         "Discretion Offset must be greater than Peg Offset.", 1355},
        {Panel("BAML", "SMA", {{1029, "1"}, {1366, "0.02"}, {1030, "ARCA"}}), nullptr, "Please select a Peg To.", 1459},
        {Panel("BAML", "SMA", {{1029, "0"}, {1366, "0.02"}, {1030, "ARCA"}}), nullptr, "", 0},
        {Panel("BAML", "BLOCKSEEKER", {{1178, "500"}, {1418, "Block"}}), &order, "Invalid Min Cross Qty.", 1178},
        {Panel("BAML", "BLOCKSEEKER", {{1178, "500"}, {1418, "Block"}}), nullptr, "", 0},
        {Panel("BAML", "BLOCKSEEKER", {}), nullptr, "Please select a Mode.", 1418},
        {Panel("CLEARPOOL", "SOR", {{1002, "600"}}), &order, "Invalid Minimum Qty.", 1002},
        {Panel("CLEARPOOL", "DARKAGG", {{1530, "-5"}}), nullptr, "Invalid Max Floor", 1530},
        {Panel("CLEARPOOL", "DARKAGG", {{1530, "Order Qty"}}), nullptr, "", 0},
        {Panel("CLEARPOOL", "AUCTION", {{1185, "1000"}}), nullptr, "", 0},
        {Panel("CITADEL", "POV", {{1209, "0"}}), nullptr, "Please enter a valid Target % Volume.", 1209},
        {Panel("CITADEL", "POV", {{1209, "100.5"}}), nullptr, "Please enter a valid Target % Volume.", 1209},
        {Panel("CITADEL", "POV", {{1209, "100"}}), nullptr, "", 0},
        {Panel("ITG", "VWAP", {{1729, "120"}}), nullptr, "MOO Participation must be between 0 and 100.", 1729},
        {Panel("ITG", "SLIMIT", {{1213, "10"}}), &order,
         "Secondary Limit must be less than Limit Price for BUY orders.", 1213},
        {Panel("ITG", "VOL PARTICIPATION", {{1209, "0"}}), nullptr, "Target % Volume must be between 1 and 100.", 1209},
        {Panel("ITG", "DYNAMIC IS", {{1209, "10"}, {1214, "1"}}), nullptr, "Buy Imb % must be between 0 and 0.99",
         1214},
        {Panel("LIME", "SCALEPOV", {{1174, "30"}, {1176, "20"}}), nullptr,
         "Min % target volume cannot be greater than max % target volume.", 1174},
        {Panel("LIME", "SORT", {}), nullptr, "", 0},
    };
    for (const auto& c : cases) {
        const AlgoOeCheck check = ValidateAlgoOe(c.panel, c.order);
        EXPECT_EQ(check.message, QString::fromUtf8(c.message))
            << c.panel.broker.toStdString() << " " << c.panel.strategy.toStdString();
        if (!check.Passed()) {
            EXPECT_EQ(check.focus, c.focus) << c.message;
        }
    }
}

TEST_F(AlgoOePanel, ChangedOrderLoadsWhatWasSent)
{
    // Sent, then loaded back from the cached order and its parameter record: the same values.
    const struct {
        const char *broker, *strategy;
        std::initializer_list<std::pair<int, const char*>> values;
    } cases[] = {
        {"BAML", "VWAP", {{1166, "100000"}, {1176, "20"}, {1460, "Both"}, {1461, "T+5"}, {1213, "10.5"}}},
        {"BAML", "QMOC", {{1460, "MOC Only"}, {1461, "Cash"}}},
        {"BAML", "SMA", {{1029, "1"}, {1026, "1"}, {1459, "BID"}, {1208, "300"}, {1030, "ARCA"}}},
        {"BAML", "IS", {{1025, "Momentum"}, {1168, "High"}, {1460, "On Open"}}},
        {"BAML", "BLOCKSEEKER", {{1418, "Targeted"}, {1178, "200"}, {1027, "1"}}},
        {"CITADEL", "POV", {{1209, "12.5"}, {1035, "1"}, {1460, "None"}}},
        {"CLEARPOOL", "VWAP", {{1703, ""}, {1165, "Y"}, {1033, "1"}, {1174, "5"}}},
        {"CLEARPOOL", "SOR", {{1530, "Order Qty"}, {1002, "100"}}},
        {"CLEARPOOL", "POV", {{1183, "12"}, {1181, "30"}, {1215, "9.5"}, {1214, "11"}}},
        {"ITG", "CLOSE", {{1730, "35"}, {1041, "1"}, {1705, "Sector"}, {1706, "Previous Close"}, {1211, "2.5"}}},
        {"ITG", "OPEN", {{1730, "Optimal"}, {1707, "SD"}}},
        {"ITG", "VWAP", {{1729, "Optimal"}, {1746, "40"}, {1462, "All Residuals"}, {1704, "BPS"}, {1210, "30"}}},
        {"ITG", "DYNAMIC IS", {{1168, "High"}, {1169, "T + 3"}, {1170, "Min beta risk"}, {1171, "Cash Neutral"}}},
        {"ITG", "ACTIVE", {{1042, "1"}, {1703, "Optimal"}, {1168, "Low"}}},
        {"ITG", "POSIT MKTPLACE", {{1459, "Peg Mid"}, {1004, "25"}, {1003, "100"}}},
        {"LIME", "IS", {{1703, "Y"}, {1049, "200"}, {1055, "CONTRA"}, {1169, "S&P-Trend-Low"}, {1214, "12.5"}}},
        {"WEDBUSH", "SORT", {{1062, "300"}, {1058, "100"}}},
    };
    for (const auto& c : cases) {
        const CAlgoOeValues sent = Panel(c.broker, c.strategy, c.values);
        const auto order = Send(sent, 1000);
        COrderUpdateItem cached;
        static_cast<COrderFields&>(cached) = *order;
        cached.m_Display = order->m_Display;
        COrderFix fix;
        fix.ParseTags(order->m_Fix1 + order->m_Fix2);
        CAlgoOeValues loaded = Panel(c.broker, c.strategy);
        LoadAlgoOeOrder(loaded, cached, &fix);
        for (const auto& [id, value] : c.values)
            EXPECT_EQ(loaded.Text(id), QString::fromUtf8(value).trimmed())
                << c.broker << " " << c.strategy << " " << id;
    }
    // Without its parameter record an ITG order's coded lists show their first items.
    CAlgoOeValues loaded = Panel("ITG", "VWAP", {{1704, "BPS"}, {1705, "Sector"}, {1706, "Open"}, {1707, "SD"}});
    COrderUpdateItem bare;
    LoadAlgoOeOrder(loaded, bare, nullptr);
    EXPECT_EQ(loaded.Text(1704), "$");
    EXPECT_EQ(loaded.Text(1705), "Disabled");
    EXPECT_EQ(loaded.Text(1706), "Arrival");
    EXPECT_EQ(loaded.Text(1707), "%");
    // So do they when the record holds a code that names none of their items.
    COrderFix odd;
    odd.m_iWouldUnit = QStringLiteral("9");
    odd.m_ialIndex = QStringLiteral("-12");
    odd.m_ialStart = QStringLiteral("-7");
    odd.m_ialOffsetUnit = QStringLiteral("5");
    CAlgoOeValues kept = Panel("ITG", "VWAP", {{1704, "BPS"}, {1705, "Sector"}, {1706, "Open"}, {1707, "SD"}});
    LoadAlgoOeOrder(kept, bare, &odd);
    EXPECT_EQ(kept.Text(1704), "$");
    EXPECT_EQ(kept.Text(1705), "Disabled");
    EXPECT_EQ(kept.Text(1706), "Arrival");
    EXPECT_EQ(kept.Text(1707), "%");
}

TEST_F(AlgoOePanel, ChecksSpeakTheLoadedLanguage)
{
    ASSERT_TRUE(LoadTestLanguage(true));
    const AlgoOeCheck cap = ValidateAlgoOe(Panel("ITG", "VOL PARTICIPATION", {{1209, "0"}}), nullptr);
    EXPECT_EQ(cap.message, QString::fromUtf8("目标成交量百分比必须在 1 到 100 之间。"));
    EXPECT_EQ(ValidateAlgoOe(Panel("BAML", "VWAP", {{1166, "170000"}}), nullptr).message,
              QString::fromUtf8("开始时间必须早于结束时间。"));
    // The wire carries the same codes whatever the language.
    EXPECT_EQ(Send(Panel("BAML", "VWAP", {{1460, "Both"}, {1461, "T+1"}}))->m_SettlementDate, "2");
    ASSERT_TRUE(LoadTestLanguage());
}

// A panel spin's click: whole numbers and percentages by 1 within the field's bounds (a text that is
// no number counts as 0), prices by the price step and never below 0 unless the field takes
// negatives, the ITG decimals by their own steps, the quantities by the quantity step from 100.
TEST_F(AlgoOePanel, ASpinStepsItsFieldByItsKindWithinItsBounds)
{
    struct Case {
        AlgoPanel panel;
        int id;
        const char* text;
        int delta;
        const char* after; // nullptr: the field has no spin
    };
    const Case cases[] = {
        {AlgoPanel::Baml, 1176, "20", 1, "21"},          // Max % Volume up
        {AlgoPanel::Baml, 1176, "20", -1, "19"},         // and down
        {AlgoPanel::Baml, 1176, "100", 1, "100"},        // the top holds
        {AlgoPanel::Baml, 1174, "abc", 1, "1"},          // no number: 0, then up
        {AlgoPanel::Baml, 1209, "abc", -1, "1"},         // Target % Volume's floor is 1
        {AlgoPanel::Baml, 1209, "12.7", 1, "13"},        // the decimals dropped
        {AlgoPanel::Baml, 1213, "10", 1, "10.05"},       // GetDone Price by the price step
        {AlgoPanel::Baml, 1213, "0.02", -1, "0"},        // never below 0
        {AlgoPanel::Baml, 1366, "0", -1, "-0.05"},       // Peg Offset takes negatives
        {AlgoPanel::Baml, 1208, "0", 1, "100"},          // Display Quantity from the minimum 100
        {AlgoPanel::Baml, 1208, "300", -1, "200"},
        {AlgoPanel::Baml, 1023, "x", 1, nullptr},        // Custom has no spin
        {AlgoPanel::Clearpool, 1002, "250", 1, "100"},   // Min Quantity's spin stops at 100
        {AlgoPanel::Clearpool, 1185, "999", 1, "1000"},  // Target% for Auction up to 1000
        {AlgoPanel::Citadel, 1209, "100", 1, "100"},
        {AlgoPanel::Itg, 1209, "15", 1, "15.1"},         // Volume Cap % by 0.1
        {AlgoPanel::Itg, 1210, "5", -1, "4"},            // I Would % by 1
        {AlgoPanel::Itg, 1211, "0", -1, "-0.01"},        // IAL Offset takes negatives
        {AlgoPanel::Itg, 1214, "0", -1, "0"},            // Max Buy Imb % does not
        {AlgoPanel::Lime, 1060, "7", 1, "8"},            // Block Limit
        {AlgoPanel::Lime, 1214, "1.5", 1, "1.55"},       // Reference Price
        {AlgoPanel::Lime, 1168, "3", 1, nullptr},        // a list has no spin
        {AlgoPanel::Itg, 1729, "Optimal", 1, "1"},       // MOO Part's quantity edit: 1 to 100 by 1
        {AlgoPanel::Itg, 1746, "100", 1, "100"},
        {AlgoPanel::Itg, 1730, "2", -1, "1"},
        {AlgoPanel::Clearpool, 1530, "Order Qty", 1, "100"}, // Max Floor from 0 by 100
        {AlgoPanel::Clearpool, 1530, "50", -1, "0"},
    };
    for (const Case& c : cases) {
        const std::optional<QString> after = StepAlgoOeField(c.panel, c.id, QLatin1String(c.text), c.delta, 0.05);
        if (!c.after) {
            EXPECT_FALSE(after.has_value()) << c.id;
            EXPECT_FALSE(HasAlgoOeSpin(c.panel, c.id)) << c.id;
            continue;
        }
        ASSERT_TRUE(after.has_value()) << c.id;
        // A list's quantity edit steps by its keys alone; the number fields have a spin.
        EXPECT_EQ(HasAlgoOeSpin(c.panel, c.id), c.id != 1729 && c.id != 1746 && c.id != 1730 && c.id != 1530)
            << c.id;
        EXPECT_EQ(*after, QLatin1String(c.after)) << int(c.panel) << " " << c.id << " " << c.text;
    }
}

// A quantity typed in the user's grouping steps from what it says: "1.500" under a decimal comma,
// "1,500" in English.
TEST(AlgoOePanelSteps, AQuantityTypedInTheUsersGroupingStepsFromItsValue)
{
    for (bool german : {false, true}) {
        SCOPED_TRACE(german ? "de" : "en");
        const ScopedDisplayLocale locale(german ? QLocale(QLocale::German, QLocale::Germany)
                                                : QLocale(QLocale::English, QLocale::UnitedStates));
        const QString typed = german ? QStringLiteral("1.500") : QStringLiteral("1,500");
        EXPECT_EQ(StepAlgoOeField(AlgoPanel::Baml, 1208, typed, 1, 0.05), std::optional<QString>(QStringLiteral("1600")));
        EXPECT_EQ(StepAlgoOeField(AlgoPanel::Clearpool, 1530, typed, -1, 0.05),
                  std::optional<QString>(QStringLiteral("1400")));
    }
}
