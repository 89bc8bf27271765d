// The depth windows' book records: price scaling by price display, the book entry read from a
// book update, the grouped sizes of a book line, its copy and reset, and the grid line.
#include <gtest/gtest.h>

#include <limits>

#include "BookTestUtil.h"
#include "core/trading/BidAskRow.h"
#include "core/trading/L2Row.h"
#include "protocol/marketdata/BookMsgs.h"

// Builds messages and lines by hand, calls their methods directly with no cache in between, and
// compares the fields left behind. A scaled integer price links the tests: the price display picks
// the decimals, the decimals scale the double, and the integer then keys the sizes a line holds.
// The tests share no state, but within several of them one record lives through a run of calls, so
// those steps can't be reordered without changing the expected values.
TEST(BookRow, DecimalsAndScaling)
{
    struct Case {
        int display;
        int decimals;
        double price;
        qint32 scaled;
    };
    // Displays 11 to 14 and 19 stand for the display less 10, so 12 gives 2 decimals and 10.07
    // becomes 1007. 9 gives none, and 10, 20, 0 and -3 fall back to 4. Digits past the decimals
    // are cut, not rounded: 0.29 at one decimal is 2.9 and is held as 2.
    const Case cases[] = {
        {12, 2, 10.07, 1007},   {14, 4, 10.07, 100700}, {10, 4, 10.07, 100700}, {9, 0, 10.07, 10},
        {13, 3, 1.5, 1500},     {11, 1, 0.29, 2},       {19, 9, 1.0, 1000000000}, {20, 4, 1.0, 10000},
        {0, 4, 0.0, 0},         {-3, 4, 2.0, 20000},    {14, 4, -1.0, -9999},  {14, 4, 4.35, 43500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.display);
        EXPECT_EQ(BookPrices::DecimalsFromPriceDisplay(c.display), c.decimals);
        EXPECT_EQ(BookPrices::ScalePrice(c.price, c.decimals), c.scaled);
    }
    // Beyond 32 bits the price is held at the bound instead of wrapping.
    EXPECT_EQ(BookPrices::ScalePrice(3.0, 9), std::numeric_limits<qint32>::max());
    // 3.0 at nine decimals is 3,000,000,000, above the 32-bit maximum of 2,147,483,647, and the
    // negative price passes the lower bound in the same way.
    EXPECT_EQ(BookPrices::ScalePrice(-3.0, 9), std::numeric_limits<qint32>::min());
    // NaN fails every ordered comparison, so a check against the two bounds alone would let it
    // through, and converting it to an integer is undefined in C++. It needs an answer of its own,
    // here 0.
    EXPECT_EQ(BookPrices::ScalePrice(std::numeric_limits<double>::quiet_NaN(), 4), 0);
}

TEST(BookRow, EntryFromABookUpdate)
{
    CL2BookMsg fresh;
    EXPECT_EQ(fresh.m_nDecimals, 0);
    EXPECT_EQ(fresh.m_chAction, 0);
    EXPECT_TRUE(fresh.m_szKeySource.isEmpty());

    CBookUpdateMsg msg;
    msg.m_Object = "IBM@ARB-0";
    msg.m_Price = 10.07;
    msg.m_PriceDisplay = 12;
    msg.m_Qty = 300;
    msg.m_DisplayType = 0;
    msg.m_OrderId = 3;
    msg.m_Action = 'C';
    msg.m_Time = "093000";
    msg.m_EntryText = "x";
    msg.m_Origin = "ARB";
    // The constructor takes the decimals from the message: display 12 gives 2, so 10.07 is held as
    // 1007. The order id becomes the position, the origin the maker, and the key source is cut out
    // of the object's text.
    CL2BookMsg entry(msg);
    EXPECT_EQ(entry.m_nDecimals, 2);
    EXPECT_EQ(entry.m_nPrice, 1007);
    EXPECT_EQ(entry.m_nLevelPrice, 0);
    EXPECT_EQ(entry.m_nSize, 300);
    EXPECT_EQ(entry.m_nPosition, 3);
    EXPECT_EQ(entry.m_chAction, u'C');
    EXPECT_EQ(entry.m_strTime, "093000");
    EXPECT_EQ(entry.m_strEntryText, "x");
    EXPECT_EQ(entry.m_strMaker, "ARB");
    EXPECT_EQ(entry.m_szKeySource, "ARB");

    // Without taking decimals the record's own are kept.
    entry.m_nLevelPrice = 5;
    // 4 differs from the 2 that display 12 would give, so the 100700 below can only come from the
    // record's own decimals. The level price is set to 5 first to show that reading an item puts
    // it back to 0.
    entry.m_nDecimals = 4;
    msg.m_Object = "IBM";
    entry.SetFromBookItem(msg, false);
    EXPECT_EQ(entry.m_nPrice, 100700);
    EXPECT_EQ(entry.m_nLevelPrice, 0);
    EXPECT_EQ(entry.m_szKeySource, "ARB"); // a key of another form leaves it
}

TEST(BookRow, KeySourceOfTheEntrysKey)
{
    // A source is taken only when a symbol, an @, a source, a dash and a number follow one
    // another. The number may be negative and may have text after it, as in ARB--1 and ARB-12x.
    // With an empty symbol, an empty source or no number, the entry keeps the source it had.
    const std::pair<const char*, const char*> cases[] = {
        {"IBM@ARB-0", "ARB"},     {"IBM@NSDQ-4", "NSDQ"},  {"IBM@ARB--1", "ARB"},  {"IBM@ARB-12x", "ARB"},
        {"IBM", "old"},           {"@ARB-0", "old"},       {"IBM@-0", "old"},      {"IBM@ARB-", "old"},
        {"IBM@ARB-x", "old"},     {"IBM@ARB", "old"},      {"", "old"},
    };
    for (const auto& [key, source] : cases) {
        SCOPED_TRACE(key);
        CBookUpdateMsg msg;
        msg.m_Object = key;
        CL2BookMsg entry;
        entry.m_szKeySource = "old";
        entry.SetFromBookItem(msg, true);
        EXPECT_EQ(entry.m_szKeySource, QString::fromLatin1(source));
    }
    CBookUpdateMsg msg;
    // A source of 80 letters is longer than the record keeps. It is cut to KeySourceCapacity and
    // still taken, unlike a malformed key, which changes nothing.
    msg.m_Object = "IBM@" + QString(80, u'M') + "-0";
    CL2BookMsg entry(msg);
    EXPECT_EQ(entry.m_szKeySource, QString(CL2BookMsg::KeySourceCapacity, u'M'));
}

TEST(BookRow, FreshLine)
{
    const CBidAskRow row;
    EXPECT_TRUE(row.m_strMaker.isEmpty());
    EXPECT_EQ(row.m_nPrice, 0);
    EXPECT_EQ(row.m_nSize, 0);
    EXPECT_EQ(row.m_nOrderId, 0);
    // The display type and the position start at -1, so a line not yet filled can be told from one
    // holding a real 0.
    EXPECT_EQ(row.m_nDisplayType, -1);
    EXPECT_EQ(row.m_nPosition, -1);
    EXPECT_EQ(row.m_nDecimals, 4);
    EXPECT_TRUE(row.m_bShow);
    EXPECT_FALSE(row.m_bOwnOrder || row.m_bMarketOrder || row.m_bIndication || row.m_bBest || row.m_bNoPrice ||
                 row.m_bRoutable || row.m_bSpecificEcn || row.m_bDecorated);
    EXPECT_EQ(row.m_clrBack, RGB(24, 24, 24));
    EXPECT_EQ(row.m_clrText, RGB(230, 230, 230));
    EXPECT_TRUE(row.m_szPrice.IsEmpty());
    EXPECT_TRUE(row.m_mapSizeByPrice.empty());
    EXPECT_EQ(CL2Row().m_pBidAskRow, nullptr);
}

TEST(BookRow, GroupedSizesFollowTheEntries)
{
    struct Step {
        char16_t action;
        qint32 price;
        qint32 size;
        qint32 sum;
        size_t prices;
    };
    // The line's size is the sum over its prices. Adding 300 and 200 gives 500, changing the 200
    // to 250 gives 550, and deleting price 1000 leaves 250. Deleting it again changes nothing, and
    // neither does action U, whose 900 never enters the sum. The last delete empties the map and
    // the sum returns to 0.
    const Step steps[] = {
        {u'A', 1000, 300, 300, 1}, {u'A', 1001, 200, 500, 2}, {u'C', 1001, 250, 550, 2},
        {u'D', 1000, 0, 250, 1},   {u'D', 1000, 0, 250, 1},   {u'U', 1002, 900, 250, 1},
        {u'D', 1001, 0, 0, 0},
    };
    CBidAskRow row;
    int n = 0;
    for (const Step& s : steps) {
        // The counter gives every step a different time, 093001, 093002 and so on, so a step that
        // failed to store its time would still show the previous one.
        const QString time = QStringLiteral("0930%1").arg(++n, 2, 10, QLatin1Char('0'));
        row.ApplyPriceUpdate(DepthEntry(s.action, s.price, s.size, nullptr, qPrintable(time)));
        EXPECT_EQ(row.m_nSize, s.sum) << n;
        EXPECT_EQ(row.m_mapSizeByPrice.size(), s.prices) << n;
        EXPECT_EQ(row.m_strTime, time) << n; // every action takes the time
    }

    CBookItem item;
    item.m_Qty = 700;
    item.m_Time = "100000";
    row.SetPriceSize(item, 1005);
    row.SetPriceSize(item, 1006);
    item.m_Qty = 100;
    // A second size at the same price replaces the first: 1005 goes from 700 to 100, and with the
    // 700 at 1006 the sum is 800. Adding would have given 1500.
    row.SetPriceSize(item, 1005);
    EXPECT_EQ(row.m_nSize, 800);
    EXPECT_EQ(row.m_strTime, "100000");

    // Sizes beyond 32 bits in sum are held at the bound.
    row.m_mapSizeByPrice = {{1, std::numeric_limits<qint32>::max()}, {2, 10}};
    // The map was written directly, so the size is stale until SumSizes works it out again.
    row.SumSizes();
    EXPECT_EQ(row.m_nSize, std::numeric_limits<qint32>::max());
}

TEST(BookRow, AssignTakesEverythingAndOnlyTheOthersPrices)
{
    CBidAskRow from;
    from.m_strMaker = "ARCA";
    from.m_nPrice = 1007;
    from.m_nDecimals = 2;
    from.m_strSource = "ARB";
    from.m_strBrokerName = "Arca";
    from.m_nOrderId = 42;
    from.m_bOwnOrder = from.m_bBest = true;
    from.m_bShow = false;
    from.m_clrBack = RGB(1, 2, 3);
    from.m_clrText = RGB(4, 5, 6);
    from.m_szPrice.Set(u"10.07");
    from.m_szTime.Set(u"09:30:00");
    from.m_mapSizeByPrice = {{1, 10}, {2, 20}, {3, 30}};

    CBidAskRow to;
    // The target starts with more prices than the source, and none in common, so any entry left
    // over from before would make the maps differ.
    to.m_mapSizeByPrice = {{4, 1}, {5, 1}, {6, 1}, {7, 1}, {8, 1}};
    to.m_szSize.Set(u"999");
    to.Assign(from);
    EXPECT_EQ(to.m_mapSizeByPrice, from.m_mapSizeByPrice);
    EXPECT_EQ(to.m_strMaker, "ARCA");
    EXPECT_EQ(to.m_nDecimals, 2);
    EXPECT_EQ(to.m_nOrderId, 42);
    EXPECT_TRUE(to.m_bOwnOrder && to.m_bBest);
    EXPECT_FALSE(to.m_bShow);
    EXPECT_EQ(to.m_clrBack, RGB(1, 2, 3));
    EXPECT_EQ(to.m_clrText, RGB(4, 5, 6));
    EXPECT_TRUE(to.m_szPrice == u"10.07");
    // The source never set its size text, so the old 999 must go too: an empty text is copied like
    // any other value.
    EXPECT_TRUE(to.m_szSize.IsEmpty());
    EXPECT_TRUE(to.m_szTime == u"09:30:00");

    const CBidAskRow copy(from);
    EXPECT_EQ(copy.m_strBrokerName, "Arca");
    EXPECT_EQ(copy.m_mapSizeByPrice.size(), 3u);
    // Assigning a line to itself must keep its prices; clearing the map before copying would lose
    // all three.
    to.Assign(to);
    EXPECT_EQ(to.m_mapSizeByPrice.size(), 3u);
}

TEST(BookRow, DrawnTextsAreCutToTheirFields)
{
    CBidAskRow row;
    row.m_szPrice.Set(QString(40, u'9'));
    row.m_szTime.Set(QString(40, u't'));
    // Both texts are 40 characters long and are cut without an error. The price field keeps 30 and
    // the time field 31, so the limits belong to the fields and aren't shared.
    EXPECT_EQ(row.m_szPrice.Length(), 30);
    EXPECT_EQ(row.m_szTime.Length(), 31);
    row.m_szSize.Set(u"1,000");
    EXPECT_EQ(row.m_szSize.Text(), "1,000");
}
