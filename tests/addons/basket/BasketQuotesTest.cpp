#include <gtest/gtest.h>

#include <QLocale>
#include <map>

#include "addons/basket/BasketQuotes.h"

using namespace BasketQuotes;

namespace {

const QLocale UsEnglish(QLocale::English, QLocale::UnitedStates);

std::map<std::pair<int, int>, QString> Tick(CQuoteBook& book, int decimals = 2)
{
    std::map<std::pair<int, int>, QString> cells;
    book.Tick(
        [&](int row, int cell, const QString& text) {
            cells[{row, cell}] = text;
        },
        decimals, 1, 100000, UsEnglish);
    return cells;
}

JuxQuoteSnap Snap(const char* symbol)
{
    JuxQuoteSnap s;
    s.symbol = symbol;
    return s;
}

} // namespace

TEST(BasketQuotes, TextForms)
{
    EXPECT_EQ(PriceText(10.5, 4, UsEnglish), "10.5000");
    EXPECT_EQ(PriceText(-1.23456, 4, UsEnglish), "-1.2346");
    EXPECT_EQ(PriceText(1234.5, 2, UsEnglish), "1234.50");
    EXPECT_EQ(PriceText(0.125, 3, UsEnglish), "0.125");
    EXPECT_EQ(PriceText(2.5, 7, UsEnglish), "2.5");
    EXPECT_EQ(VolumeText(1234567, 1, 100000, UsEnglish), "1,235k");
    // Picture patterns round a half away from zero at the last place shown.
    EXPECT_EQ(VolumeText(1234500, 1, 100000, UsEnglish), "1,235k");
    EXPECT_EQ(PriceText(1.005, 2, UsEnglish), "1.01");
    EXPECT_EQ(PriceText(-0.001, 2, UsEnglish), "0.00");
    EXPECT_EQ(VolumeText(1234567, 0, 100000, UsEnglish), "1,234,567");
    EXPECT_EQ(VolumeText(0, 1, 100000, UsEnglish), "0");
    EXPECT_EQ(VolumeText(99999, 1, 100000, UsEnglish), "99,999");
}

TEST(BasketQuotes, ASnapshotFillsEveryRowOfItsSymbolAndThePriceMaps)
{
    CQuoteBook book;
    book.Add("IBM", 0);
    book.Add("MSFT", 1);
    book.Add("ibm", 2);
    JuxQuoteSnap s = Snap("IBM");
    s.lastPrice = 0;
    s.closePrice = 25.10;
    s.bidPrice = 24.5;
    s.askPrice = -1;
    s.cumVolume = 2000000;
    book.OnSnap(s);
    auto cells = Tick(book);
    for (int row : {0, 2}) {
        EXPECT_EQ((cells[{row, Last}]), "0.00");
        EXPECT_EQ((cells[{row, Change}]), "-25.10");
        EXPECT_EQ((cells[{row, PctChange}]), "-100.00");
        EXPECT_EQ((cells[{row, PctOpenChg}]), "0.00"); // open 0
        EXPECT_EQ((cells[{row, Ask}]), "0.00");
        EXPECT_EQ((cells[{row, Volume}]), "2,000k");
    }
    EXPECT_FALSE(cells.count({1, Bid}));
    double price = 0;
    ASSERT_TRUE(book.LastPrice("IBM", price));
    EXPECT_DOUBLE_EQ(price, 25.10);
    ASSERT_TRUE(book.BidPrice("ibm", price));
    EXPECT_DOUBLE_EQ(price, 24.5);
    // A second tick writes nothing: the flags went with the first.
    EXPECT_TRUE(Tick(book).empty());

    // A symbol without rows refreshes only the price maps.
    JuxQuoteSnap other = Snap("GE");
    other.askPrice = 7;
    book.OnSnap(other);
    ASSERT_TRUE(book.AskPrice("GE", price));
    EXPECT_TRUE(Tick(book).empty());
}

TEST(BasketQuotes, UpdatesTakeOnlyValuesAboveZero)
{
    CQuoteBook book;
    book.Add("IBM", 0);
    JuxQuoteSnap s = Snap("IBM");
    s.bidPrice = 10;
    s.closePrice = 10;
    s.openPrice = 8;
    book.OnSnap(s);
    Tick(book);
    JuxQuoteUpdate u;
    u.symbol = "IBM";
    u.bidPrice = 0;
    u.lowPrice = -1;
    u.lastPrice = 10.02;
    book.OnUpdate(u);
    auto cells = Tick(book);
    EXPECT_FALSE(cells.count({0, Bid}));
    EXPECT_FALSE(cells.count({0, Low}));
    EXPECT_EQ((cells[{0, Last}]), "10.02");
    EXPECT_EQ((cells[{0, Change}]), "0.02");
    EXPECT_EQ((cells[{0, OpenChg}]), "2.02");
    double bid = 0;
    ASSERT_TRUE(book.BidPrice("IBM", bid));
    EXPECT_DOUBLE_EQ(bid, 10);

    // Updates of symbols not in the list change nothing, not even the price maps.
    JuxQuoteUpdate none;
    none.symbol = "GE";
    none.bidPrice = 3;
    book.OnUpdate(none);
    EXPECT_FALSE(book.BidPrice("GE", bid));
}

TEST(BasketQuotes, RemovingARowKeepsTheOthersOfItsSymbol)
{
    CQuoteBook book;
    book.Add("B", 1);
    book.Add("B", 3);
    book.Remove("b", 1);
    EXPECT_EQ(book.RowsOf("B"), std::vector<int>{3});
    book.Remove("B", 3);
    EXPECT_FALSE(book.Has("B"));
    EXPECT_EQ(book.QuoteCount(), 0u);
}
