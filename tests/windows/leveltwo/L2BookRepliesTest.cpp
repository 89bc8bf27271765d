// Book replies into the Level II book: snapshots of each kind, price grouping at every display
// precision, lines without a price on both sides, the book-code table, the Brazilian summary and
// crossed entries.
#include <gtest/gtest.h>

#include "L2BookTestUtil.h"
#include "protocol/marketdata/BookMsgs.h"

namespace {

struct ReplyItem {
    char side;
    double price;
    int size;
    const char* maker;
    const char* time;
};

void L2Fill(CBookRplyMsg& reply, std::initializer_list<ReplyItem> items, int displayType = 0)
{
    reply.m_Origin = QStringLiteral("NSDQ");
    reply.m_DisplayType = displayType;
    for (const ReplyItem& i : items) {
        CBookItem& item = reply.AddItem();
        item.m_Side = i.side;
        item.m_Price = i.price;
        item.m_Qty = i.size;
        item.m_MarketMakerId = QString::fromLatin1(i.maker);
        item.m_Time = QString::fromLatin1(i.time);
    }
}

TEST(L2BookReplies, MdSnapshotTakesTheTopOnlyUnlessTheEntireBookIsShown)
{
    for (bool entire : {false, true}) {
        CL2Book book;
        book.MutableSettings().entireBook = entire;
        CBookRplyMsg reply;
        L2Fill(reply, {{'B', 10.00, 100, "A", "093000"},
                       {'B', 9.99, 100, "B", "093000"},
                       {'S', 10.01, 100, "C", "093000"},
                       {'S', 10.02, 100, "D", "093000"}});
        book.OnMdBookReply(reply);
        EXPECT_EQ(book.Bids().size(), entire ? 2u : 1u);
        EXPECT_EQ(book.Asks().size(), entire ? 2u : 1u);
    }
}

struct GroupCase {
    int precision;
    bool ask;
    double price;
    qint32 filed; // in the book's four decimals
};

// Grouping files asks up and bids down to the display precision; a precision finer than the
// book's own decimals keeps the exact price instead of filing every price at 0.
TEST(L2BookReplies, GroupingKeepsThePrecision)
{
    const GroupCase cases[] = {
        {2, true, 10.011, 100200},  {2, true, 10.019, 100200}, {2, false, 10.011, 100100},
        {2, false, 10.019, 100100}, {0, true, 10.2, 110000},   {0, false, 10.7, 100000},
        {4, true, 10.0112, 100112}, {5, true, 10.0112, 100112}, {6, false, 10.0112, 100112},
        {5, false, 0.0001, 1},
    };
    for (const GroupCase& c : cases) {
        CL2Book book;
        book.MutableSettings().precision = c.precision;
        book.MutableSettings().roundBidAskPrice = true;
        EXPECT_EQ(book.LevelPrice(c.price, 4, c.ask), c.filed) << c.precision << " " << c.price;
    }
    // A six-decimal book grouped at precision 6 keeps its six decimals.
    CL2Book fine;
    fine.MutableSettings().precision = 6;
    fine.MutableSettings().roundBidAskPrice = true;
    EXPECT_EQ(fine.LevelPrice(1.234567, 6, false), 1234567);
    fine.MutableSettings().precision = 5;
    EXPECT_EQ(fine.LevelPrice(1.234567, 6, false), 1234560);
    EXPECT_EQ(fine.LevelPrice(1.234567, 6, true), 1234570);
}

TEST(L2BookReplies, PrecisionSixBookStaysWhole)
{
    CL2Book book;
    book.MutableSettings().precision = 6;
    book.MutableSettings().roundBidAskPrice = true;
    CBookRplyMsg reply;
    L2Fill(reply, {{'B', 1.2345, 100, "A", "093000"}, {'B', 1.2344, 200, "B", "093000"}});
    book.OnMdBookReply(reply);
    EXPECT_EQ(L2SideText(book, false).join(' '), "A@12345/100 B@12344/200");
}

TEST(L2BookReplies, TwoItemsOfAMakerInOneBucketReplaceEachOther)
{
    CL2Book book;
    book.MutableSettings().roundBidAskPrice = true;
    CBookRplyMsg reply;
    L2Fill(reply, {{'S', 10.011, 100, "A", "093000"}, {'S', 10.019, 300, "A", "093001"}});
    book.OnMdBookReply(reply);
    ASSERT_EQ(book.Asks().size(), 1u);
    EXPECT_EQ(book.Asks()[0]->m_nPrice, 100200);
    EXPECT_EQ(book.Asks()[0]->m_nSize, 300);
    EXPECT_EQ(book.Asks()[0]->m_mapSizeByPrice.size(), 1u);
}

TEST(L2BookReplies, KeysByDisplayType)
{
    struct Case {
        int displayType;
        size_t lines;
    };
    // Two items of one maker and price: keyed books replace, a display type 2 book keeps both.
    for (const Case& c : {Case{0, 1}, Case{1, 1}, Case{2, 2}}) {
        CL2Book book;
        CBookRplyMsg reply;
        L2Fill(reply, {{'B', 10, 100, "A", "093000"}, {'B', 10, 200, "A", "093001"}}, c.displayType);
        book.OnBookReply(reply);
        EXPECT_EQ(book.Bids().size(), c.lines) << c.displayType;
    }
}

TEST(L2BookReplies, EmptyMakersTakeTheOriginAndTwoCodesAreRenamed)
{
    CL2Book book;
    CBookRplyMsg reply;
    L2Fill(reply, {{'B', 10, 100, "", "093000"}, {'B', 9, 100, "ATB", "093000"}, {'S', 11, 100, "NOB", "093000"}});
    book.OnBookReply(reply);
    EXPECT_EQ(L2SideText(book, false).join(' '), "NSDQ@100000/100 EAB@90000/100");
    EXPECT_EQ(L2SideText(book, true).join(' '), "EXB@110000/100");
}

TEST(L2BookReplies, MakerFilterSelectsOrRemoves)
{
    for (bool remove : {false, true}) {
        CL2Book book;
        book.MutableSettings().selectEcns = true;
        book.MutableSettings().removeEcns = remove;
        book.MutableSettings().makerFilter.insert(QStringLiteral("A"));
        CBookRplyMsg reply;
        L2Fill(reply, {{'B', 10, 100, "A", "093000"}, {'B', 9, 100, "B", "093000"}});
        book.OnBookReply(reply);
        ASSERT_EQ(book.Bids().size(), 1u);
        EXPECT_EQ(book.Bids()[0]->m_strMaker, remove ? "B" : "A");
    }
}

// Items without a price are kept on both sides alike, at the bottom of their side, and take
// the quote's price when it has one.
TEST(L2BookReplies, ItemsWithoutPriceShowOnBothSides)
{
    CL2Book book;
    CBookRplyMsg reply;
    L2Fill(reply, {{'B', 10, 100, "A", "093000"}, {'B', -1, 300, "P", "093000"}, {'S', 11, 100, "C", "093000"},
                   {'S', -1, 300, "Q", "093000"}, {'B', -1, -1, "N", "093000"}});
    book.OnBookReply(reply);
    EXPECT_EQ(L2SideText(book, false).join(' '), "A@100000/100 P@0/300");
    EXPECT_EQ(L2SideText(book, true).join(' '), QStringLiteral("C@110000/100 Q@%1/300").arg(BookPrices::NoPrice));
    EXPECT_TRUE(book.Bids()[1]->m_bNoPrice);
    EXPECT_TRUE(book.Asks()[1]->m_bNoPrice);

    book.SetQuote({9.5, 11.5, 1});
    book.RepriceNoPriceRows();
    EXPECT_EQ(L2SideText(book, false).join(' '), "A@100000/100 P@95000/300");
    EXPECT_EQ(L2SideText(book, true).join(' '), "C@110000/100 Q@115000/300");
}

TEST(L2BookReplies, PositionSnapshotPlacesByPosition)
{
    CL2Book book;
    CBookRplyMsg reply;
    reply.m_Origin = QStringLiteral("NSDQ");
    reply.m_DisplayType = 4;
    for (int i : {0, 1, 2}) {
        CBookItem& item = reply.AddItem();
        item.m_Side = 'S';
        item.m_Price = 11 - i; // out of price order: positions rule
        item.m_Qty = 50;       // odd lots stay in a position book
        item.m_OrderId = i;
        item.m_MarketMakerId = QStringLiteral("M%1").arg(i);
    }
    book.MutableSettings().filterOddLot = true;
    book.OnPositionBookReply(reply);
    EXPECT_EQ(L2SideText(book, true).join(' '), "M0@110000/50 M1@100000/50 M2@90000/50");
}

// A book whose entries carry order ids (a bridge's order book) is a book by price: the ids, small
// or large, neither pad the side with empty lines nor fix the lines' places; so are its updates.
TEST(L2BookReplies, OrderIdsOfABookByPriceAreNoPositions)
{
    for (const int displayType : {0, 1, 2}) {
        CL2Book book;
        CBookRplyMsg reply;
        reply.m_Origin = QStringLiteral("ARCA");
        reply.m_DisplayType = displayType;
        const struct {
            double price;
            int orderId;
            const char* maker;
        } bids[] = {{25.66, 900, "A"}, {25.70, 123456, "B"}, {25.68, 3, "C"}};
        for (const auto& b : bids) {
            CBookItem& item = reply.AddItem();
            item.m_Side = 'B';
            item.m_Price = b.price;
            item.m_Qty = 100;
            item.m_OrderId = b.orderId;
            item.m_MarketMakerId = QString::fromLatin1(b.maker);
        }
        book.OnBookReply(reply);
        EXPECT_EQ(L2SideText(book, false).join(' '), "B@257000/100 C@256800/100 A@256600/100") << displayType;
        for (const CBidAskRow* line : book.Bids())
            EXPECT_EQ(line->m_nPosition, -1);
        // An update of another order at a better price goes on top, whatever its id.
        const CL2BookMsg update =
            L2Entry('A', QStringLiteral("D"), L2P(25.72), 100, QStringLiteral("093001"), displayType, 7);
        if (displayType == 1)
            book.ApplyMakerEntry(false, update, false);
        else
            book.ApplyBookEntry(false, update, false);
        EXPECT_EQ(L2SideText(book, false).front(), "D@257200/100") << displayType;
    }
}

QString L2GridMaker(const CL2Book& book, bool ask, int row)
{
    const CBidAskRow* line = book.LineAtGridRow(ask, row);
    return line ? line->m_strMaker : QStringLiteral("-");
}

TEST(L2BookReplies, BookMarketsHideAMarketsQuoteLinesForOnePass)
{
    CL2Book book;
    CL2BookSettings& s = book.MutableSettings();
    s.bookMarkets = true;
    s.bookArca = true;
    for (bool ask : {false, true})
        book.ApplyQuote(ask, L2MakerQuote(L2P(10.02), 100, L2P(10.10), 100), QStringLiteral("ARCA"));
    book.ApplyBookEntry(false, L2Entry('A', QStringLiteral("ARB"), L2P(10.01), 100), false);
    book.ApplyBookEntry(false, L2Entry('A', QStringLiteral("ARB"), L2P(10.03), 100), false);
    book.AppendGridRows(false, 5);
    book.AppendGridRows(true, 5);
    book.RefreshBook();
    // The best ARB line is at 10.03: the ARCA quote at 10.02 is not better, so it stays.
    EXPECT_EQ(L2GridMaker(book, false, 2), "ARCA");
    // ARB now only at 10.01: the ARCA quote at 10.02 is hidden.
    book.ApplyBookEntry(false, L2Entry('D', QStringLiteral("ARB"), L2P(10.03), 0), false);
    book.RefreshBook();
    EXPECT_EQ(L2GridMaker(book, false, 1), "ARB");
    EXPECT_EQ(L2GridMaker(book, false, 2), "-");
    // The ask side has no ARB line and the flag is set: every ARCA ask line is hidden.
    EXPECT_EQ(L2GridMaker(book, true, 1), "-");
    // The mark holds for one pass only.
    book.MutableSettings().bookMarkets = false;
    book.RefreshBook();
    EXPECT_EQ(L2GridMaker(book, true, 1), "ARCA");
}

TEST(L2BookReplies, BrazilianSummaryOneLinePerPrice)
{
    CL2Book book;
    L2Symbol(book, QStringLiteral("PETR4"));
    CL2BookSettings& s = book.MutableSettings();
    s.brazilSymbol = s.brazilSummary = true;
    book.ApplyBookEntry(true, L2Entry('A', QStringLiteral("A"), L2P(10.00), 100, QStringLiteral("100000")), false);
    book.ApplyBookEntry(true, L2Entry('A', QStringLiteral("B"), L2P(10.00), 200, QStringLiteral("100005")), false);
    book.ApplyBookEntry(true, L2Entry('A', QStringLiteral("C"), L2P(10.01), 300), false);
    book.AppendGridRows(true, 5);
    book.ColorLevels(true);
    QStringList summary;
    for (const CBidAskRow* line : book.BrazilLines(true))
        summary << QStringLiteral("%1@%2/%3 %4").arg(line->m_strMaker).arg(line->m_nPrice).arg(line->m_nSize).arg(line->m_strTime);
    EXPECT_EQ(summary.join(", "), "BVMF@100000/300 100005, BVMF@100100/300 093000");
    EXPECT_EQ(book.LineAtGridRow(true, 1), book.BrazilLines(true)[0]);
    // Fewer prices next pass: the spare summary line goes back.
    book.ApplyBookEntry(true, L2Entry('D', QStringLiteral("C"), L2P(10.01), 0), false);
    book.ColorLevels(true);
    EXPECT_EQ(book.BrazilLines(true).size(), 1u);
}

struct CrossCase {
    const char* bidTime;
    const char* askTime;
    bool bidGone;
    bool askGone;
};

TEST(L2BookReplies, CrossedEntriesLoseTheStaleSide)
{
    const CrossCase cases[] = {
        {"093000", "093005", true, false}, // the bid is 5 s older
        {"093005", "093000", false, true},
        {"093000", "093001", false, false}, // 1 s apart: both stay
    };
    for (const CrossCase& c : cases) {
        CL2Book book;
        book.ApplyBookEntry(false, L2Entry('A', QStringLiteral("B"), L2P(10.05), 100, QString::fromLatin1(c.bidTime)), false);
        book.ApplyBookEntry(true, L2Entry('A', QStringLiteral("S"), L2P(10.00), 100, QString::fromLatin1(c.askTime)), false);
        book.RemoveCrossedEntries();
        EXPECT_EQ(book.Bids().empty(), c.bidGone) << c.bidTime;
        EXPECT_EQ(book.Asks().empty(), c.askGone) << c.askTime;
    }
    CL2Book off;
    off.MutableSettings().fixCrossed = false;
    off.ApplyBookEntry(false, L2Entry('A', QStringLiteral("B"), L2P(10.05), 100, QStringLiteral("093000")), false);
    off.ApplyBookEntry(true, L2Entry('A', QStringLiteral("S"), L2P(10.00), 100, QStringLiteral("093010")), false);
    EXPECT_EQ(off.RemoveCrossedEntries(), 0);
}

} // namespace
