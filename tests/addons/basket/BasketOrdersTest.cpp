#include <gtest/gtest.h>

#include "addons/basket/BasketOrders.h"
#include "addons/basket/IndexBaskets.h"
#include "common/ScopedLocale.h"

using namespace BasketOrders;

namespace {

JuxOrderUpdate Update(qint32 id, const char* tag, const char* symbol, qint32 qty, qint32 leaves, qint32 filled,
                      double avg, double limit, const char* side = "B")
{
    JuxOrderUpdate u;
    u.orderRecordId = id;
    u.batchId = tag;
    u.clOrderId = QStringLiteral("A-1-%1").arg(id);
    u.symbol = symbol;
    u.quantity = qty;
    u.lvsQuantity = leaves;
    u.cumExecQuantity = filled;
    u.avgExecPrice = avg;
    u.lmtPrice = limit;
    u.side = side;
    u.orderTime = "20261219142305";
    return u;
}

std::optional<double> NoPrice(const QString&, bool)
{
    return std::nullopt;
}

} // namespace

TEST(BasketOrders, TagRule)
{
    struct Case {
        const char* tag;
        const char* name; // null: no basket order
        qint32 seq;
    } cases[] = {
        {"Tech-12-/bskt", "Tech", 12},
        {"Tech-12", nullptr, 0},
        {"Tech-12-/BSKT", nullptr, 0},
        {"-12-/bskt", nullptr, 0},
        {"Tech-A-12-/bskt", "Tech-A", 12},
        {"Tech-x-/bskt", nullptr, 0},
        {"", nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        const auto tag = ParseTag(c.tag);
        ASSERT_EQ(tag.has_value(), c.name != nullptr);
        if (tag) {
            EXPECT_EQ(tag->basketName, c.name);
            EXPECT_EQ(tag->seqNum, c.seq);
        }
    }
    EXPECT_EQ(TimeText("20261219142305"), "02:23:05 PM");
    EXPECT_EQ(TimeText("x"), "");
}

// A basket change cancels an order and sends its unfilled rest again: the basket's quantity is what
// the trader asked, not the two orders' quantities added up.
TEST(BasketOrders, AChangedOrderCountsWhatItFilledBesideItsReplacement)
{
    COrderBook book;
    ASSERT_TRUE(book.Apply(Update(1, "Tech-12-/bskt", "IBM", 1000, 0, 300, 10, 10)));
    book.MarkReplaced(1);
    ASSERT_TRUE(book.Apply(Update(2, "Tech-12-/bskt", "IBM", 700, 700, 0, 0, 10)));
    const std::vector<COrderRow> rows = book.Rows(true);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].totalQty, 1000);
    EXPECT_EQ(rows[0].openQty, 700);
    EXPECT_EQ(rows[0].filledQty, 300);
}

TEST(BasketOrders, UpdatesGroupByBasketAndKeepTheFirstClientOrderId)
{
    COrderBook book;
    EXPECT_FALSE(book.Apply(Update(1, "Tech-12", "IBM", 100, 100, 0, 0, 10)));
    EXPECT_TRUE(book.Apply(Update(1, "Tech-12-/bskt", "IBM", 100, 100, 0, 0, 10)));
    EXPECT_TRUE(book.Apply(Update(2, "Tech-12-/bskt", "MSFT", 50, 0, 50, 20, 20, "S")));
    EXPECT_TRUE(book.Apply(Update(3, "Banks-13-/bskt", "JPM", 10, 0, 10, 5, 5)));
    JuxOrderUpdate second = Update(1, "", "IBM", 100, 40, 60, 10, 10);
    second.clOrderId = "other";
    EXPECT_TRUE(book.Apply(second));
    EXPECT_EQ(book.Orders()[0].clOrderId, "A-1-1");
    EXPECT_EQ(book.Orders()[0].cumExecQuantity, 60);

    QStringList symbols;
    std::vector<COrderRow> rows = book.Rows(false, &symbols);
    ASSERT_EQ(rows.size(), 1u); // Banks has nothing open
    EXPECT_EQ(rows[0].basketName, "Tech");
    EXPECT_EQ(rows[0].totalOrders, 2);
    EXPECT_EQ(rows[0].openOrders, 1);
    EXPECT_EQ(rows[0].totalQty, 150);
    EXPECT_EQ(rows[0].openQty, 40);
    EXPECT_EQ(rows[0].filledQty, 110);
    EXPECT_DOUBLE_EQ(rows[0].dlrsBot, 600);
    EXPECT_DOUBLE_EQ(rows[0].dlrsSld, 1000);
    EXPECT_EQ(symbols, QStringList({"IBM", "MSFT"}));
    rows = book.Rows(true);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1].basketNum, 13);

    JuxOrderReject reject;
    reject.clOrderId = "A-1-1";
    reject.symbol = "IBM";
    reject.quantity = 100;
    reject.destination = "NYSE";
    reject.rejectReason = 7;
    EXPECT_EQ(book.Reject(reject), "Order: IBM 100 NYSE was rejected. Code:  7\r\n");
    EXPECT_EQ(book.Orders()[0].lvsQuantity, 0);
    // Without "ShowAll" a basket leaves the list once nothing of it is open; with it, it stays.
    EXPECT_TRUE(book.Rows(false).empty());
    EXPECT_EQ(book.Rows(true).size(), 2u);
}

TEST(BasketOrders, PercentFilledAndIndex)
{
    IndexBaskets::CIndexData index;
    struct Case {
        std::vector<JuxOrderUpdate> orders;
        std::optional<double> ask;
        const char* filled;
    } cases[] = {
        // Cancelled unfilled limit orders: nothing left to fill.
        {{Update(1, "T-1-/bskt", "A", 100, 0, 0, 0, 10)}, {}, "100.00"},
        {{Update(1, "T-1-/bskt", "A", 100, 100, 0, 0, 0)}, 10.0, "0.00"},
        {{Update(1, "T-1-/bskt", "A", 100, 0, 100, 10.05, 0)}, 10.0, "100.00"},
        {{Update(1, "T-1-/bskt", "A", 100, 100, 0, 0, 0)}, {}, "0.00"},
        {{Update(1, "T-1-/bskt", "A", 100, 50, 50, 10, 10)}, {}, "50.00"},
    };
    for (const Case& c : cases) {
        COrderBook book;
        for (const JuxOrderUpdate& u : c.orders)
            book.Apply(u);
        const auto price = [&](const QString&, bool) { return c.ask; };
        EXPECT_EQ(book.Refresh(book.Rows(true)[0], price, index).pctFilled, c.filled);
    }

    COrderBook book;
    book.Apply(Update(1, "Tech-1-/bskt", "IBM", 10, 0, 10, 10, 10, "M"));
    book.Apply(Update(2, "Tech-1-/bskt", "MSFT", 10, 0, 10, 20, 20));
    index.SetDivisor("Tech", 2);
    CRefresh r = book.Refresh(book.Rows(true)[0], NoPrice, index);
    EXPECT_EQ(r.index, "15.0000");
    EXPECT_EQ(r.side, ""); // "M" buys but names no side
    index.SetIndexType("Tech", IndexBaskets::MktCapWeighted);
    index.AddShares("Tech", "IBM", 3);
    index.AddShares("Tech", "MSFT", 1);
    EXPECT_EQ(book.Refresh(book.Rows(true)[0], NoPrice, index).index, "25.0000");
    index.SetDivisor("Tech", 0);
    EXPECT_EQ(book.Refresh(book.Rows(true)[0], NoPrice, index).index, "");
}

// The order list's "#0.00" and "#0.0000" cells: the user's decimal separator, no thousands
// separator, a half away from zero, no "-0.00".
TEST(BasketOrders, FixedCellsFollowTheirPattern)
{
    const ScopedDisplayLocale german(QLocale(QLocale::German, QLocale::Germany));
    const struct {
        double value;
        int decimals;
        const char* text;
    } cases[] = {{1234.5, 2, "1234,50"}, {0.125, 2, "0,13"},  {-0.001, 2, "0,00"},
                 {15, 4, "15,0000"},     {0.5, 2, "0,50"}, {-2.5, 2, "-2,50"}};
    for (const auto& c : cases)
        EXPECT_EQ(BasketOrders::Fixed(c.value, c.decimals), QLatin1String(c.text)) << c.value;
}
