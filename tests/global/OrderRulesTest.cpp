// Quantity rounding, settlement texts and order colours.
#include <gtest/gtest.h>

#include "core/global/Global.h"
#include "protocol/orders/OrderMsgs.h"
#include "protocol/orders/OrderUpdateMsgs.h"

namespace {

// The rounding step is a hundred shares, and the size of the whole order decides whether it
// applies, not the size of the half or the quarter.
TEST(OrderRulesTest, HalvesQuartersAndPercents)
{
    // Each row is quantity, rounding switch and expected half. With rounding on, a half goes up to
    // the next hundred, so 250 gives 125 and then 200. The sign is dropped: -350 gives 175 and
    // then 200. A quantity of 50 stays at 25 because it is below a hundred, while 100 is not, so
    // its half of 50 becomes 100.
    const std::tuple<int, bool, int> halves[] = {
        {300, true, 200}, {250, true, 200}, {400, true, 200}, {-350, true, 200},
        {50, true, 25},   {350, false, 175}, {0, true, 0},     {100, true, 100},
    };
    for (const auto& [q, h, r] : halves)
        EXPECT_EQ(CGlobal::HalfQuantity(q, h), r) << q << " " << h;
    // A quarter of 500 is 125, which becomes 200 with rounding and stays 125 without it. A quarter
    // of 400 is already a full hundred and doesn't move up.
    const std::tuple<int, bool, int> quarters[] = {{300, true, 100}, {400, true, 100}, {500, true, 200}, {500, false, 125}};
    for (const auto& [q, h, r] : quarters)
        EXPECT_EQ(CGlobal::QuarterQuantity(q, h), r) << q << " " << h;

    CGlobal g;
    EXPECT_EQ(g.PercentOfQuantity(1000, 33), 330);
    EXPECT_EQ(g.PercentOfQuantity(-1000, 150), 1000); // never above the quantity
    // The percentage reads its rounding switch from the object, where the halves and quarters take
    // it as an argument. The 330 from above now becomes 400, and 500 stays as it is.
    g.m_hundredsRounding = true;
    EXPECT_EQ(g.PercentOfQuantity(1000, 33), 400);
    EXPECT_EQ(g.PercentOfQuantity(1000, 50), 500);
    EXPECT_EQ(g.PercentOfQuantity(80, 50), 40); // under a hundred shares: no rounding
}

TEST(OrderRulesTest, InstrumentKinds)
{
    CGlobal g;
    // Without these codes nothing tells EUR/USD from an ordinary symbol with a slash. Both sides
    // of the pair are listed here.
    g.m_currencyCodes = {QStringLiteral("EUR"), QStringLiteral("USD")};
    // A kind passed in is kept for IBM, but the currency pair comes back as 'X' although 'E' was
    // passed. A zero kind is worked out from the symbol: the ESZ0 form gives a future, plain IBM
    // an equity.
    EXPECT_EQ(g.GetInstrumentKind("IBM", 'O'), 'O');
    EXPECT_EQ(g.GetInstrumentKind("ESZ0", 0), 'F');
    EXPECT_EQ(g.GetInstrumentKind("EUR/USD", 'E'), 'X');
    EXPECT_EQ(g.GetInstrumentKind("IBM", 0), 'E');
}

TEST(OrderRulesTest, SettlementTexts)
{
    // The codes don't run in step with the days: '5' is T+4 and '9' is T+5. A code without a name,
    // such as '7', is returned as its own text.
    const std::pair<char16_t, const char*> names[] = {
        {u'0', "Regular"}, {u'1', "Cash"}, {u'2', "T+1"}, {u'3', "T+2"},
        {u'4', "T+3"},     {u'5', "T+4"},  {u'9', "T+5"}, {u'7', "7"},
    };
    for (const auto& [code, name] : names)
        EXPECT_EQ(CGlobal::GetSettlementName(QChar(code)), QLatin1String(name));

    COrderUpdateItem order;
    EXPECT_EQ(CGlobal::GetSettlementText(order), "");
    // With no settlement date on the order, this flag bit alone gives T+1.
    order.m_OrderFlags2 = 0x40;
    EXPECT_EQ(CGlobal::GetSettlementText(order), "T+1");
    // The flag is still set here, so the result shows that a settlement code on the order wins
    // over the flag.
    order.m_SettlementDate = QStringLiteral("1");
    EXPECT_EQ(CGlobal::GetSettlementText(order), "Cash");
    COrderMsg msg;
    msg.m_SettlementDate = QStringLiteral("3");
    EXPECT_EQ(CGlobal::GetOrderMsgSettlementText(msg), "T+2");
    COrderUpdateMsg update;
    update.m_OrderFlags2 = 0x40;
    EXPECT_EQ(CGlobal::GetOrderUpdateSettlementText(update), "T+1");
}

TEST(OrderRulesTest, OrderColours)
{
    EXPECT_EQ(CGlobal::GetOrderColour(nullptr, 7), 0xE6E6E6u);
    // The three colours belong to column numbers: text is expected for 7 and 11, background for
    // 100 and other for 3. A COLORREF keeps red in its lowest byte, so 0x0000FF is red and
    // 0x20FFFF is yellow. The unlisted status 99 gets the same colours as 12.
    struct Case {
        int status, cumExec;
        COLORREF text, background, other;
    } cases[] = {
        {1, 0, 0x008080, 0x20FFFF, 0x20FFFF},  {14, 0, 0x008080, 0x20FFFF, 0x20FFFF},
        {8, 0, 0x808080, 0xB0B0B0, 0xB0B0B0},  {5, 100, 0x008000, 0x40FF40, 0x20FF20},
        {10, 100, 0x008000, 0x40FF40, 0x20FF20}, {13, 0, 0x000000, 0xE6E6E6, 0xFFFFFF},
        {16, 0, 0x0072E4, 0x53A9FF, 0x53A9FF}, {12, 0, 0x0000FF, 0x4848FF, 0x4040FF},
        {99, 0, 0x0000FF, 0x4848FF, 0x4040FF},
        {8, 100, 0x408040, 0x80FF80, 0x80FF80}, // partly executed, then canceled: not grey
    };
    for (const Case& c : cases) {
        COrderUpdateItem o;
        o.m_Status = c.status;
        o.m_CumExecQty = c.cumExec;
        EXPECT_EQ(CGlobal::GetOrderColour(&o, 7), c.text) << c.status;
        EXPECT_EQ(CGlobal::GetOrderColour(&o, 11), c.text) << c.status;
        EXPECT_EQ(CGlobal::GetOrderColour(&o, 100), c.background) << c.status;
        EXPECT_EQ(CGlobal::GetOrderColour(&o, 3), c.other) << c.status;
    }
}

TEST(OrderRulesTest, BookSourceLevels)
{
    // Sources 11 to 19 map to their number less ten, as 11 to 1 and 19 to 9. The two round numbers
    // 10 and 20 both give 4, and 9 lies below the range and gives 0.
    EXPECT_EQ(CGlobal::BookSourceLevel(9), 0);
    EXPECT_EQ(CGlobal::BookSourceLevel(11), 1);
    EXPECT_EQ(CGlobal::BookSourceLevel(19), 9);
    EXPECT_EQ(CGlobal::BookSourceLevel(10), 4);
    EXPECT_EQ(CGlobal::BookSourceLevel(20), 4);
}

TEST(OrderRulesTest, TimeTextsShiftAcrossMidnight)
{
    CGlobal g;
    g.m_serverTimeOffset = 3600; // the server is an hour ahead
    EXPECT_EQ(g.ShiftTimeText("233000"), "003000");
    EXPECT_EQ(g.ShiftTimeTextFromServer("003000"), "233000");
    // Six zeros count as no time given. Shifted like a real time they would become 010000.
    EXPECT_EQ(g.ShiftTimeText("000000"), "000000");
    // Eight digits are a date without a time and stay unchanged. Fourteen digits are shifted as a
    // whole, so the hour added at 23:30 on the last of December also carries the day, month and
    // year.
    EXPECT_EQ(g.ShiftTimeText("20261231"), "20261231");
    EXPECT_EQ(g.ShiftTimeText("20261231233000"), "20270101003000");
    EXPECT_EQ(g.ShiftTimeTextFromServer("20261399000000"), "20261399000000"); // no real time
    EXPECT_EQ(g.ShiftTimeText("20451231233000"), "20460101003000"); // past 2037
    // A negative offset moves local times back: 000030 less 90 seconds is 235900 of the day
    // before. Texts with letters or with an hour of 25 come back as they were.
    g.m_serverTimeOffset = -90; // the server 90 s behind
    const std::pair<const char*, const char*> behind[] = {
        {"000030", "235900"}, {"235959", "235829"}, {"120000", "115830"}, {"12ab00", "12ab00"}, {"250000", "250000"}};
    for (const auto& [local, server] : behind)
        EXPECT_EQ(g.ShiftTimeText(local), QLatin1String(server)) << local;
    EXPECT_EQ(g.ShiftTimeTextFromServer("235900"), "000030");
    g.m_serverTimeOffset = 2 * 86400 + 60; // days drop out of a time of day
    EXPECT_EQ(g.ShiftTimeText("235930"), "000030");
}

} // namespace

#include "common/CoreTestUtil.h"
#include "core/cache/BaseCache.h"
#include "core/cache/PositionItemEx.h"
#include "core/cache/QuoteInfo.h"

namespace {

TEST(QuoteRulesTest, TickSizeByMarketRows)
{
    CGlobal g;
    // A row holds the market, the upper price of its band and the tick. The -1 row has no upper
    // price and takes what the first row leaves, so a close of 5.00 gets 0.01. IBM has no market
    // suffix and uses the US rows.
    g.GetCache().m_tickSizes[QStringLiteral("US")] = {{QStringLiteral("US"), 1.0, 0.0001}, {QStringLiteral("US"), -1, 0.01}};
    EXPECT_EQ(g.GetTickSize("IBM", 0.05), 0.05); // no cached quote
    // The band is the close price's, whatever the last sale.
    StoreQuote(g.GetCache(), "IBM", 0, 0, 5.00, 0.9999999999);
    EXPECT_EQ(g.GetTickSize("IBM", 0.05), 0.0001);
    StoreQuote(g.GetCache(), "MSFT", 0, 0, 0.50, 5.00);
    EXPECT_EQ(g.GetTickSize("MSFT", 0.05), 0.01);
    StoreQuote(g.GetCache(), "VOD.LN", 0, 0, 5.00, 5.00); // no rows for LN
    EXPECT_EQ(g.GetTickSize("VOD.LN", 0.05), 0.05);
}

TEST(QuoteRulesTest, ModelPrices)
{
    CGlobal g;
    CQuoteInfo* twoSided = StoreQuote(g.GetCache(), "A", 9.9, 10.1, 10);
    CQuoteInfo* bidOnly = StoreQuote(g.GetCache(), "B", 9.9, 0, 10);
    // The sign of the position picks the side when the quote has only one: a long position is
    // valued at the bid, a short one at the ask. With both sides present the middle price is used.
    CPositionItemEx longPos, shortPos;
    longPos.m_position = 100;
    shortPos.m_position = -100;
    // The fallback is the close kept in the position, so it differs here from the 10 stored with
    // the quote.
    shortPos.m_ClosePrice = 9.5;
    EXPECT_DOUBLE_EQ(CGlobal::GetModelPrice(*twoSided, longPos), GetQuoteMidPrice(*twoSided));
    EXPECT_DOUBLE_EQ(CGlobal::GetModelPrice(*bidOnly, longPos), 9.9);
    EXPECT_DOUBLE_EQ(CGlobal::GetModelPrice(*bidOnly, shortPos), 0);
    EXPECT_DOUBLE_EQ(CGlobal::GetModelPriceOrClose(*bidOnly, shortPos), 9.5); // no ask: the close
    EXPECT_DOUBLE_EQ(CGlobal::GetModelPriceOrClose(*bidOnly, longPos), 9.9);
    EXPECT_EQ(g.GetContractMultiplier("A", 'E'), 1.0);
    EXPECT_EQ(g.GetContractMultiplier("ESZ0", 'F'), 1.0); // no cached quote
}

} // namespace
