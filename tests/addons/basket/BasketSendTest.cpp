#include <gtest/gtest.h>

#include <QLocale>
#include <QSet>

#include "addons/basket/BasketSend.h"

using namespace BasketSend;

namespace {

const QLocale SendLocale(QLocale::English, QLocale::UnitedStates);
const QDate Day(2026, 12, 19);

Row Quoted(const char* symbol, const char* qty = "100", const char* dest = "nyse")
{
    return {symbol, qty, dest, "0", "DAY", "10.00", "10.10", "10.05", ""};
}

} // namespace

TEST(BasketSend, CodesAndTexts)
{
    struct Case {
        const char* word;
        const char* code;
    } tifs[] = {{"AEX", "A"}, {"CHXP", "C"}, {"DAY", "D"}, {"GTC", "G"}, {"GTX", "X"}, {"FOK", "F"}, {"IOC", "I"},
                {"OPG", "O"}, {"OS", "1"},   {"NOW", "N"}, {"EXT", "E"}, {"day", "D"}, {"", "D"},    {"XYZ", "D"}};
    for (const Case& c : tifs)
        EXPECT_EQ(TifToCode(c.word), c.code) << c.word;
    EXPECT_EQ(SubmitErrorText(-1), "Account is not valid.");
    EXPECT_EQ(SubmitErrorText(-12), SubmitErrorText(-14));
    EXPECT_EQ(SubmitErrorText(-16), "Orvix is offline.");
    EXPECT_EQ(SubmitErrorText(-25), "Trader not enabled for odd-lot transactions.");
    EXPECT_EQ(SubmitErrorText(-40), "Unknown SubmitOrder Error. SubmitOrder Error Code = -40");
    EXPECT_EQ(BasketTag("Tech", 99999), "Tech-99999-/bskt");
    EXPECT_EQ(ClientOrderId("ACC1", Day, 12, 3), "ACC1-20261219-12-3");
    EXPECT_TRUE(IsOtcDestination("inet"));
    EXPECT_FALSE(IsOtcDestination("NYSE"));
}

TEST(BasketSend, ButtonsPriceTheirOrders)
{
    Row row = Quoted("IBM");
    row.mod = "0.05";
    row.tif = "OS";
    row.price = "9.5";
    struct Case {
        int button;
        const char* side;
        int priceType;
        std::optional<double> limit;
        const char* tif;
    } cases[] = {
        {0, "B", 5, 10.05, "1"}, {1, "B", 5, 10.15, "1"}, {6, "S", 5, 10.10, "1"}, {3, "B", 1, {}, "1"},
        {12, "B", 2, {}, "1"},   {16, "S", 1, {}, "O"},   {15, "T", 1, {}, "O"},   {20, "T", 5, 9.55, "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        const Plan plan = PlanOrders({row}, c.button, "acc1", "Tech", 7, 1, Day, {}, SendLocale);
        ASSERT_EQ(plan.orders.size(), 1u);
        const Order& o = plan.orders[0];
        EXPECT_EQ(o.side, c.side);
        EXPECT_EQ(o.priceType, c.priceType);
        EXPECT_EQ(o.tif, c.tif);
        ASSERT_EQ(o.limitPrice.has_value(), c.limit.has_value());
        if (c.limit) {
            EXPECT_DOUBLE_EQ(*o.limitPrice, *c.limit);
        }
        EXPECT_EQ(o.account, "ACC1");
        EXPECT_EQ(o.destination, "NYSE");
        EXPECT_EQ(o.tag, "Tech-7-/bskt");
        EXPECT_EQ(o.clientOrderId, "ACC1-20261219-7-1");
    }
}

TEST(BasketSend, RowsWithoutQuotesAreListedAndMarketButtonsSendThem)
{
    Row noBid = Quoted("MSFT", "200", "arca");
    noBid.bid = "0.00";
    Row empty = Quoted("GE");
    empty.ask.clear();
    const std::vector<Row> rows{Quoted("IBM"), noBid, empty};
    Plan plan = PlanOrders(rows, 0, "A", "Basket", 1, 1, Day, {}, SendLocale);
    EXPECT_EQ(plan.orders.size(), 1u);
    EXPECT_EQ(plan.notSent, QStringList({"MSFT 200 ARCA", "GE 100 NYSE"}));
    plan = PlanOrders(rows, 3, "A", "Basket", 1, 1, Day, {}, SendLocale);
    EXPECT_EQ(plan.orders.size(), 3u);
    EXPECT_TRUE(plan.notSent.isEmpty());
    // A quantity beyond 32 bits or a modifier that is no number: not sent, listed.
    Row huge = Quoted("X", "3000000000");
    Row badMod = Quoted("Y");
    badMod.mod = "abc";
    plan = PlanOrders({huge, badMod}, 1, "A", "Basket", 1, 1, Day, {}, SendLocale);
    EXPECT_TRUE(plan.orders.empty());
    EXPECT_EQ(plan.notSent.size(), 2);
}

TEST(BasketSend, ReserveGoesToLargeOtcOrders)
{
    const std::vector<Row> rows{Quoted("A", "500", "INET"), Quoted("B", "50", "INET"), Quoted("C", "500", "NYSE")};
    const Plan plan = PlanOrders(rows, 3, "A", "Basket", 1, 1, Day, {true, 100}, SendLocale);
    ASSERT_EQ(plan.orders.size(), 3u);
    EXPECT_EQ(plan.orders[0].display, 100);
    EXPECT_EQ(plan.orders[1].display, 0);
    EXPECT_EQ(plan.orders[2].display, 0);
}

TEST(BasketSend, TradeNumbersWrapButNeverRepeatInABasket)
{
    std::vector<Row> rows(5, Quoted("A"));
    Plan plan = PlanOrders(rows, 3, "A", "B", 1, 9998, Day, {}, SendLocale);
    QStringList ends;
    for (const Order& o : plan.orders)
        ends << o.clientOrderId.section(u'-', -1);
    EXPECT_EQ(ends, QStringList({"9998", "9999", "1", "2", "3"}));
    rows.assign(10001, Quoted("A"));
    plan = PlanOrders(rows, 3, "A", "B", 1, 5, Day, {}, SendLocale);
    QSet<QString> ids;
    for (const Order& o : plan.orders)
        ids.insert(o.clientOrderId);
    EXPECT_EQ(ids.size(), 10001);
}

TEST(BasketSend, SummaryListsNotSentFirst)
{
    EXPECT_EQ(Summary({}, {}), "");
    EXPECT_EQ(Summary({"GE 100 NYSE"}, {{"IBM 100 NYSE", SubmitErrorText(-1)}, {"T 5 ARCA", SubmitErrorText(-3)}}),
              "***** Orders Not Sent *****\r\nGE 100 NYSE\r\n\r\n"
              "***** Submit Order Error *****\r\nIBM 100 NYSE: Account is not valid.\r\n"
              "T 5 ARCA: Quantity is not valid.\r\n");
}
