// The Level II book's lines: the display filter, the order of a side, placing by position, the
// pool, own orders on both sides, finding a line again, level colours and level sizes.
#include <gtest/gtest.h>

#include "L2BookTestUtil.h"

namespace {

// Fields not named here keep their defaults, so a test sets the position, display type or
// indication itself. Lines built without a time all carry 093000 and tie on it.
CBidAskRow L2Line(const QString& maker, qint32 price, qint32 size, const QString& time = QStringLiteral("093000"))
{
    CBidAskRow line;
    line.m_strMaker = maker;
    line.m_nPrice = price;
    line.m_nSize = size;
    line.m_strTime = time;
    return line;
}

struct FilterCase {
    const char* name;
    qint32 price;
    qint32 size;
    bool oddLotFilter;
    int displayType;
    bool indication;
    bool accepted;
};

TEST(L2Book, DisplayFilterTakesOnlyShowableLines)
{
    // The odd lot rows stand on both sides of the limit: 99 is refused and 100 is taken with the
    // filter on, while display type 4 lets 99 through. An indication passes with neither price nor
    // size, even with the filter on.
    const FilterCase cases[] = {
        {"priced", L2P(10), 100, false, 0, false, true},
        {"no size", L2P(10), 0, false, 0, false, false},
        {"price 0", 0, 100, false, 0, false, false},
        {"odd lot filtered", L2P(10), 99, true, 0, false, false},
        {"odd lot of a position book", L2P(10), 99, true, 4, false, true},
        {"round lot", L2P(10), 100, true, 0, false, true},
        {"indication without size", 0, 0, true, 0, true, true},
    };
    for (const FilterCase& c : cases) {
        // A new book for each case, so that the side holds exactly one line or none.
        CL2Book book;
        book.MutableSettings().filterOddLot = c.oddLotFilter;
        CBidAskRow line = L2Line(QStringLiteral("MM"), c.price, c.size);
        line.m_nDisplayType = c.displayType;
        line.m_bIndication = c.indication;
        // A refused line is reported by a null return, and the size check makes sure that nothing
        // was added all the same.
        EXPECT_EQ(book.AddAskRow(line, QStringLiteral("k")) != nullptr, c.accepted) << c.name;
        EXPECT_EQ(int(book.Asks().size()), c.accepted ? 1 : 0) << c.name;
    }
}

struct TieCase {
    bool secondSort;
    const char* firstTime;
    int firstSize;
    const char* secondTime;
    int secondSize;
    const char* expected; // makers best first
};

TEST(L2Book, TiesAtAPriceByTimeOrBySize)
{
    const TieCase cases[] = {
        {false, "093005", 100, "093001", 100, "B,A"}, // the earlier time first
        {false, "093001", 100, "093005", 900, "A,B"},
        {true, "093001", 100, "093005", 500, "B,A"}, // the larger size first
        {true, "093001", 300, "093005", 300, "A,B"}, // equal sizes: the older stays first
    };
    for (const TieCase& c : cases) {
        // The tie rule is not mirrored like the price order: both sides must give the same
        // sequence.
        for (bool ask : {false, true}) {
            CL2Book book;
            book.MutableSettings().secondSort = c.secondSort;
            const CBidAskRow a = L2Line(QStringLiteral("A"), L2P(10), c.firstSize, QString::fromLatin1(c.firstTime));
            const CBidAskRow b = L2Line(QStringLiteral("B"), L2P(10), c.secondSize, QString::fromLatin1(c.secondTime));
            // A goes in before B each time, so "B,A" can come about only by the tie rule moving B
            // ahead.
            ask ? book.AddAskRow(a, QStringLiteral("a")) : book.AddBidRow(a, QStringLiteral("a"));
            ask ? book.AddAskRow(b, QStringLiteral("b")) : book.AddBidRow(b, QStringLiteral("b"));
            QStringList makers;
            for (const CBidAskRow* line : book.Side(ask))
                makers << line->m_strMaker;
            EXPECT_EQ(makers.join(','), QString::fromLatin1(c.expected)) << c.firstTime << c.secondTime << ask;
        }
    }
}

TEST(L2Book, SidesSortBestFirst)
{
    CL2Book book;
    // The prices come in mixed order and each line has its own key, so the result shows sorting
    // and not the order of arrival.
    for (double p : {10.02, 10.00, 10.05, 10.01}) {
        book.AddBidRow(L2Line(QStringLiteral("M"), L2P(p), 100), QString::number(p));
        book.AddAskRow(L2Line(QStringLiteral("M"), L2P(p), 100), QString::number(p));
    }
    // Prices print in the four-decimal scale: 10.05 is 100500. The same four lines read in
    // opposite order on the two sides.
    EXPECT_EQ(L2SideText(book, false).join(' '), "M@100500/100 M@100200/100 M@100100/100 M@100000/100");
    EXPECT_EQ(L2SideText(book, true).join(' '), "M@100000/100 M@100100/100 M@100200/100 M@100500/100");
}

TEST(L2Book, LondonLinesWithoutPriceLeadTheBids)
{
    CL2Book book;
    book.MutableSettings().londonMarket = true;
    CBidAskRow lse = L2Line(QStringLiteral("LSE"), 0, 100);
    // Without the indication flag the display filter would refuse a line at price 0 and nothing
    // would be left to sort.
    lse.m_bIndication = true;
    book.AddBidRow(L2Line(QStringLiteral("M"), L2P(10), 100), QStringLiteral("m"));
    // The line without a price is added last, so it can reach the front only by its sort price.
    book.AddBidRow(lse, QStringLiteral("LSE"));
    // The stored price is 0, which would put the line last among the bids. With the London setting
    // it sorts as NoPrice, ahead of the 100000 of the other line.
    EXPECT_EQ(book.GetBidSortPrice(*book.Bids().front()), BookPrices::NoPrice);
    EXPECT_EQ(book.Bids().front()->m_strMaker, "LSE");
}

TEST(L2Book, APositionBeyondTheSideAppendsEmptyLines)
{
    CL2Book book;
    book.AddAskRow(L2Line(QStringLiteral("A"), L2P(10), 100), {});
    book.AddAskRow(L2Line(QStringLiteral("B"), L2P(11), 100), {});
    CBidAskRow placed = L2Line(QStringLiteral("P"), L2P(12), 100);
    // Positions count from 0, so 5 is the sixth place. Two lines are there already, places 2 to 4
    // are filled with empty lines, and the side ends with six.
    placed.m_nPosition = 5;
    book.AddAskRow(placed, {});
    ASSERT_EQ(book.Asks().size(), 6u);
    EXPECT_EQ(book.Asks()[5]->m_strMaker, "P");
    EXPECT_TRUE(book.Asks()[3]->m_strMaker.isEmpty());
}

TEST(L2Book, RemovedLinesGoToThePoolAndAreReused)
{
    CL2Book book;
    CBidAskRow* first = book.AddAskRow(L2Line(QStringLiteral("A"), L2P(10), 100), QStringLiteral("a"));
    // Removing by key reports whether a line was found. The second try below finds none.
    ASSERT_TRUE(book.RemoveKey(true, u"a"));
    EXPECT_EQ(book.PoolSize(), 1);
    EXPECT_FALSE(book.RemoveKey(true, u"a"));
    CBidAskRow* second = book.AddAskRow(L2Line(QStringLiteral("B"), L2P(11), 200), QStringLiteral("b"));
    // The very same object comes back with new contents. A pointer kept over a removal can
    // therefore show another maker's line without any sign of it.
    EXPECT_EQ(first, second);
    EXPECT_EQ(book.PoolSize(), 0);
    EXPECT_EQ(second->m_strMaker, "B");
}

TEST(L2Book, RemovingThePickedLineClearsThePick)
{
    CL2Book book;
    CBidAskRow* line = book.AddBidRow(L2Line(QStringLiteral("A"), L2P(10), 100), QStringLiteral("a"));
    // The pick is held in two places, the line's own flag and the book's BestRow.
    book.SetBestRow(line, &book);
    EXPECT_TRUE(line->m_bBest);
    book.RemoveBidRow(line);
    // The removed line goes to the pool, so a pick left on it would later point at whatever line
    // reuses it.
    EXPECT_EQ(book.BestRow(), nullptr);
}

// A click handler keeps a reference, not the line: the line it saw may since hold another maker.
TEST(L2Book, AReferenceNeverFindsALineReusedForAnotherMaker)
{
    CL2Book book;
    // Added without a key and at the better price, so it stands at place 0, ahead of the keyed
    // line. The second half of the test uses it.
    book.AddAskRow(L2Line(QStringLiteral("X"), L2P(9), 100), {});
    CBidAskRow* clicked = book.AddAskRow(L2Line(QStringLiteral("ARCA"), L2P(10), 100), QStringLiteral("ARCA-100000"));
    const CL2LineRef ref = book.RefOf(clicked);
    EXPECT_EQ(ref.key, "ARCA-100000");
    EXPECT_EQ(book.FindLine(ref), clicked);
    book.RemoveKey(true, u"ARCA-100000");
    CBidAskRow* reused = book.AddAskRow(L2Line(QStringLiteral("BATS"), L2P(10), 100), QStringLiteral("BATS-100000"));
    ASSERT_EQ(reused, clicked); // the pooled line came back for another maker
    // The address is the same as before, but the reference looks for the key ARCA-100000, and that
    // left with the first line.
    EXPECT_EQ(book.FindLine(ref), nullptr);

    // A line placed by position is checked by maker and price at its place.
    CBidAskRow* unkeyed = book.Asks()[0];
    const CL2LineRef byPlace = book.RefOf(unkeyed);
    EXPECT_TRUE(byPlace.key.isEmpty());
    EXPECT_EQ(book.FindLine(byPlace), unkeyed);
    book.RemoveAskRow(unkeyed);
    // The BATS line has moved up to place 0. The place is filled, but maker and price differ from
    // the reference, so nothing is found.
    EXPECT_EQ(book.FindLine(byPlace), nullptr);
}

// Own orders without a price stand at the top of their side on both sides alike.
TEST(L2Book, OwnMarketOrdersShowOnBothSides)
{
    struct Case {
        char side;
        double limit, stop;
        bool ask;
        qint32 price;
        bool market;
    };
    // A market order takes the price that sorts first on its side: NoPrice for a bid, 0 for an
    // ask. 'S' and 'T' both go to the asks. With no limit but a stop, the stop price is used, so
    // 9.25 gives 92500 and the line is no market order.
    const Case cases[] = {
        {'B', 0, 0, false, BookPrices::NoPrice, true},
        {'S', 0, 0, true, 0, true},
        {'T', 0, 0, true, 0, true},
        {'B', 10.5, 0, false, L2P(10.5), false},
        {'S', 0, 9.25, true, L2P(9.25), false},
    };
    for (const Case& c : cases) {
        CL2Book book;
        // The orders are for IBM, and the book takes only orders of its own symbol.
        L2Symbol(book);
        // A maker's line on each side gives the market order something to stand ahead of.
        book.AddBidRow(L2Line(QStringLiteral("M"), L2P(10), 100), QStringLiteral("mb"));
        book.AddAskRow(L2Line(QStringLiteral("M"), L2P(11), 100), QStringLiteral("ma"));
        EXPECT_EQ(book.ApplyOwnOrder(L2Order(7, c.side, c.limit, c.stop, 300), 'A', false), 1);
        // An own order's key is JUX_ followed by its record id, here 7, and it is looked up on the
        // side the case expects.
        const CBidAskRow* line = book.FindKey(c.ask, u"JUX_7");
        ASSERT_NE(line, nullptr) << c.side << c.limit;
        EXPECT_EQ(line->m_nPrice, c.price);
        EXPECT_EQ(line->m_bMarketOrder, c.market);
        if (c.market) { EXPECT_EQ(book.Side(c.ask).front(), line) << c.side; }
        // The line shows the order's destination in the maker's place.
        EXPECT_EQ(line->m_strMaker, "ARCA");
        ASSERT_NE(book.FindOwnOrder(7), nullptr);
    }
}

TEST(L2Book, OwnOrdersChangeAndLeave)
{
    CL2Book book;
    L2Symbol(book);
    book.ApplyOwnOrder(L2Order(3, 'S', 11, 0, 500), 'A', false);
    book.AddAskRow(L2Line(QStringLiteral("M"), L2P(10.5), 100), QStringLiteral("m"));
    EXPECT_EQ(L2SideText(book, true).join(' '), "M@105000/100 ARCA@110000/500");
    // The change moves the line as well as altering it: at 11 it stood behind the maker's 10.5, at
    // 10 it goes ahead of it.
    book.ApplyOwnOrder(L2Order(3, 'S', 10, 0, 200), 'C', false);
    EXPECT_EQ(L2SideText(book, true).join(' '), "ARCA@100000/200 M@105000/100");
    book.ApplyOwnOrder(L2Order(3, 'S', 10, 0, 0), 'C', false); // nothing left open
    EXPECT_EQ(L2SideText(book, true).join(' '), "M@105000/100");
    EXPECT_EQ(book.FindOwnOrder(3), nullptr);
    book.ApplyOwnOrder(L2Order(4, 'B', 9, 0, 100), 'A', false);
    // 'D' takes the line away even though the order still has 100 open.
    book.ApplyOwnOrder(L2Order(4, 'B', 9, 0, 100), 'D', false);
    EXPECT_TRUE(book.Bids().empty());
    EXPECT_EQ(book.FindKey(false, u"JUX_4"), nullptr);
    // Another symbol's orders, or while orders are hidden, are not shown.
    EXPECT_EQ(book.ApplyOwnOrder(L2Order(5, 'B', 9, 0, 100, QStringLiteral("MSFT")), 'A', false), 0);
    book.MutableSettings().includeOrders = false;
    // The symbol fits this time, so only the setting can keep the order out.
    EXPECT_EQ(book.ApplyOwnOrder(L2Order(6, 'B', 9, 0, 100), 'A', false), 0);
    EXPECT_TRUE(book.Bids().empty());
}

TEST(L2Book, TraderOrdersShowOnlyTheLoggedInTradersOrders)
{
    CL2Book book;
    L2Symbol(book);
    // With this on, an order shows only if its station equals traderId.
    book.MutableSettings().traderOrders = true;
    book.MutableSettings().traderId = QStringLiteral("TRADER1");
    COrderUpdateItem mine = L2Order(1, 'B', 9, 0, 100);
    mine.m_Station = QStringLiteral("TRADER1");
    COrderUpdateItem theirs = L2Order(2, 'B', 9.5, 0, 100);
    theirs.m_Station = QStringLiteral("TRADER2");
    EXPECT_EQ(book.ApplyOwnOrder(mine, 'A', false), 1);
    // The other trader's order has the better price, so it would lead the text below if it got in.
    EXPECT_EQ(book.ApplyOwnOrder(theirs, 'A', false), 0);
    EXPECT_EQ(L2SideText(book, false).join(' '), "ARCA@90000/100");
    // Off, every order of the symbol shows.
    book.MutableSettings().traderOrders = false;
    // The order refused before is applied again. The setting is read when an order comes in, and
    // the refused one was not kept for later.
    EXPECT_EQ(book.ApplyOwnOrder(theirs, 'A', false), 1);
    EXPECT_EQ(book.Bids().size(), 2u);
}

TEST(L2Book, OwnOrdersOfABrazilianSymbolNeedTheForceFlag)
{
    CL2Book book;
    L2Symbol(book);
    book.MutableSettings().brazilSymbol = true;
    // Without the force argument the order is left out, though symbol and settings would otherwise
    // show it. The same order with the argument set is then taken.
    book.ApplyOwnOrder(L2Order(1, 'B', 9, 0, 100), 'A', false);
    EXPECT_TRUE(book.Bids().empty());
    book.ApplyOwnOrder(L2Order(1, 'B', 9, 0, 100), 'A', true);
    EXPECT_EQ(book.Bids().size(), 1u);
}

TEST(L2Book, ThirteenPricesColourByLevel)
{
    CL2Book book;
    CL2BookSettings& s = book.MutableSettings();
    // Each level's colour carries its number, 0x100 + i behind and 0x200 + i for the text, so the
    // level can be read back from a line's colour.
    for (int i = 0; i < 6; ++i) {
        s.levelBack[size_t(i)] = COLORREF(0x100 + i);
        s.levelText[size_t(i)] = COLORREF(0x200 + i);
    }
    // Thirteen prices a cent apart, more than twice the six colours, so the colours have to start
    // over.
    for (int i = 0; i < 13; ++i)
        book.AddAskRow(L2Line(QStringLiteral("M"), L2P(10 + i * 0.01), 100), QStringLiteral("k%1").arg(i));
    book.AddAskRow(L2Line(QStringLiteral("N"), L2P(10), 200), QStringLiteral("n")); // shares level 0
    // Twenty grid lines for fourteen lines, so all of them are dealt and some grid lines are left
    // over.
    book.AppendGridRows(true, 20);
    book.ColorLevels(true);
    QList<int> levels;
    for (const CBidAskRow* line : book.Asks())
        levels << int(line->m_clrBack - 0x100);
    // The first two lines share the price 10 and so level 0. Twelve prices run through 0 to 5
    // twice; the thirteenth does not start a third round at 0 but takes 5.
    EXPECT_EQ(levels, (QList<int>{0, 0, 1, 2, 3, 4, 5, 0, 1, 2, 3, 4, 5, 5}));
    EXPECT_EQ(book.Asks()[1]->m_clrText, COLORREF(0x200));
    // Every line is dealt to a grid line in order; the rest show none.
    EXPECT_EQ(book.GridRows(true)[0]->m_pBidAskRow, book.Asks()[0]);
    EXPECT_EQ(book.GridRows(true)[13]->m_pBidAskRow, book.Asks()[13]);
    EXPECT_EQ(book.GridRows(true)[14]->m_pBidAskRow, nullptr);
}

TEST(L2Book, BidLevelsCountDownwards)
{
    CL2Book book;
    for (int i = 0; i < 6; ++i)
        book.MutableSettings().levelBack[size_t(i)] = COLORREF(i);
    for (double p : {10.0, 9.99, 9.98})
        book.AddBidRow(L2Line(QStringLiteral("M"), L2P(p), 100), QString::number(p));
    book.ApplyOwnOrder(L2Order(1, 'B', 0, 0, 100), 'A', false); // no symbol set: not for this book
    // One grid line fewer than there are bids, so the last bid is not dealt.
    book.AppendGridRows(false, 2);
    book.ColorLevels(false);
    // The highest bid is level 0 and each lower price is the next level.
    EXPECT_EQ(book.Bids()[0]->m_clrBack, 0u);
    EXPECT_EQ(book.Bids()[1]->m_clrBack, 1u);
    // Only two grid lines: the third line is not dealt and keeps level 5's colours.
    EXPECT_EQ(book.Bids()[2]->m_clrBack, 5u);
}

TEST(L2Book, LevelSizeSumsTheDealtLinesOfOnePrice)
{
    CL2Book book;
    book.AddAskRow(L2Line(QStringLiteral("A"), L2P(10.01), 100), QStringLiteral("a"));
    // The later time puts B behind A at the same price, so the two are neighbours on one level.
    book.AddAskRow(L2Line(QStringLiteral("B"), L2P(10.01), 200, QStringLiteral("093001")), QStringLiteral("b"));
    book.AddAskRow(L2Line(QStringLiteral("C"), L2P(10.02), 400), QStringLiteral("c"));
    book.AppendGridRows(true, 5);
    // The sizes are read from the lines on the grid, so the lines must be dealt out first.
    book.ColorLevels(true);
    // 100 and 200 at 10.01 add up to 300. The 400 at 10.02 is the next level, and a level with no
    // lines gives 0.
    EXPECT_EQ(book.GetLevelSize(0, true), 300);
    EXPECT_EQ(book.GetLevelSize(1, true), 400);
    EXPECT_EQ(book.GetLevelSize(2, true), 0);
}

TEST(L2Book, MakersFoundFromTheBestPriceSkippingOwnOrders)
{
    CL2Book book;
    L2Symbol(book);
    // Sent to ARB, so its line bears the same maker name as the two below, and at 10.5 it is the
    // best bid. Only its being an own order can make the search pass over it.
    book.ApplyOwnOrder(L2Order(1, 'B', 10.5, 0, 100, QStringLiteral("IBM"), QStringLiteral("ARB")), 'A', false);
    book.AddBidRow(L2Line(QStringLiteral("ARB"), L2P(10.2), 100), QStringLiteral("a1"));
    book.AddBidRow(L2Line(QStringLiteral("ARB"), L2P(10.1), 100), QStringLiteral("a2"));
    const CBidAskRow* found = book.FindBidRowByMaker(u"ARB");
    ASSERT_NE(found, nullptr);
    // Of the two ARB lines left, the better one is found, not the one at 10.1.
    EXPECT_EQ(found->m_nPrice, L2P(10.2));
    EXPECT_EQ(book.FindAskRowByMaker(u"ARB"), nullptr);
}

TEST(L2Book, ColumnKindsAndIndexes)
{
    CL2Book book;
    EXPECT_EQ(book.GetColumnIndex(false, L2ColPrice), -1);
    // The list is indexed by column kind and holds the grid column where that kind is shown, or -1
    // if it is not shown. Column 2 stands at index 3, which is the price; the time, at index 5, is
    // in column 4.
    book.SetColumns(false, {0, 1, -1, 2, 3, 4, -1});
    EXPECT_EQ(book.GetColumnType(false, 2), int(L2ColPrice));
    // Two kinds hold -1 in the list, yet asking for column -1 must not return either of them.
    EXPECT_EQ(book.GetColumnType(false, -1), -1);
    EXPECT_EQ(book.GetColumnType(false, 9), -1);
    EXPECT_EQ(book.GetColumnIndex(false, L2ColTime), 4);
    // The list has seven entries, kinds 0 to 6, so 7 lies just past its end.
    EXPECT_EQ(book.GetColumnIndex(false, 7), -1);
    book.ResetColumnIndexes();
    EXPECT_EQ(book.GetColumnIndex(false, L2ColTime), -1);
}

TEST(L2Book, ClearingEmptiesEverything)
{
    CL2Book book;
    book.AddAskRow(L2Line(QStringLiteral("A"), L2P(10), 100), QStringLiteral("a"));
    book.AddBidRow(L2Line(QStringLiteral("B"), L2P(9), 100), QStringLiteral("b"));
    book.AppendGridRows(true, 3);
    book.ColorLevels(true);
    // With false the grid lines stay, but they must let go of their book lines, which are no
    // longer on a side. With true, further down, the grid lines go as well.
    book.ClearBook(false);
    EXPECT_TRUE(book.Asks().empty());
    EXPECT_TRUE(book.Bids().empty());
    // The key has to go with the line, or a lookup would return one that is no longer in the book.
    EXPECT_EQ(book.FindKey(true, u"a"), nullptr);
    EXPECT_EQ(book.GridRows(true).size(), 3u);
    EXPECT_EQ(book.GridRows(true)[0]->m_pBidAskRow, nullptr);
    book.ClearBook(true);
    EXPECT_TRUE(book.GridRows(true).empty());
}

} // namespace
