// Book maintenance: streamed book entries of each display type, market makers' quotes and
// indications, odd lots, repositioning, and the flags kept per line.
#include <gtest/gtest.h>

#include "L2BookTestUtil.h"

namespace {

struct EntryStep {
    // 'A' adds, 'C' changes and 'D' deletes; one case sends 'Q' to show that another letter leaves
    // the type 0 book as it was.
    char16_t action;
    const char* maker;
    // A plain decimal price; L2P turns it into the book's ten-thousandths, so 10.01 becomes
    // 100100.
    double price;
    int size;
    const char* time;
};

struct EntryCase {
    const char* name;
    // Type 0 goes through ApplyBookEntry, where a maker can hold one line per price; type 1 goes
    // through ApplyMakerEntry, where a new price moves the maker's single line.
    int displayType;
    bool grouped;
    // True turns the odd lot filter on, so a line whose size falls below 100 leaves the book: 99
    // goes, 100 stays.
    bool oddLots;
    std::vector<EntryStep> steps;
    // Lines read maker@price/size, best ask first, with a space between them; an empty text means
    // that no ask is left.
    const char* asks; // L2SideText of the asks after the steps
};

TEST(L2BookMaintenance, EntriesBuildTheAsks)
{
    // In the first case B ends with two lines, because its add at 10.01 does not take away its
    // line at 10.02. In the grouped cases 10.011, 10.019 and 10.015 all round up to 100200: the
    // two adds sum to 300 on one line, and the delete at 10.015 removes that whole line although
    // no add had that exact price.
    const EntryCase cases[] = {
        {"add, change, reposition", 0, false, false,
         {{'A', "A", 10.01, 100, "093000"}, {'A', "B", 10.02, 100, "093001"}, {'A', "B", 10.01, 100, "093002"},
          {'C', "A", 10.01, 300, "093003"}},
         "B@100100/100 A@100100/300 B@100200/100"},
        {"type 0 change to size 0 removes", 0, false, false,
         {{'A', "A", 10.01, 100, "093000"}, {'C', "A", 10.01, 0, "093001"}}, ""},
        {"type 0 delete of an unknown key", 0, false, false,
         {{'A', "A", 10.01, 100, "093000"}, {'D', "B", 10.01, 0, "093001"}}, "A@100100/100"},
        {"other actions are ignored", 0, false, false, {{'Q', "A", 10.01, 100, "093000"}}, ""},
        {"empty maker is ignored", 0, false, false, {{'A', "", 10.01, 100, "093000"}}, ""},
        {"odd lots removed", 0, false, true,
         {{'A', "A", 10.01, 100, "093000"}, {'C', "A", 10.01, 99, "093001"}}, ""},
        {"round lot kept", 0, false, true,
         {{'A', "A", 10.01, 200, "093000"}, {'C', "A", 10.01, 100, "093001"}}, "A@100100/100"},
        {"type 1 keeps a zero size", 1, false, false,
         {{'A', "A", 10.01, 100, "093000"}, {'C', "A", 10.02, 0, "093001"}}, "A@100200/0"},
        {"type 1 delete changes like any action", 1, false, false,
         {{'A', "A", 10.01, 100, "093000"}, {'D', "A", 10.03, 500, "093001"}}, "A@100300/500"},
        {"grouped sizes sum per maker", 0, true, false,
         {{'A', "A", 10.011, 100, "093000"}, {'A', "A", 10.019, 200, "093001"}}, "A@100200/300"},
        {"grouped delete removes the maker's level", 0, true, false,
         {{'A', "A", 10.011, 100, "093000"}, {'A', "A", 10.019, 200, "093001"}, {'D', "A", 10.015, 0, "093002"}}, ""},
    };
    for (const EntryCase& c : cases) {
        CL2Book book;
        // The grouping must be set before the steps run, since LevelPrice reads it for each entry.
        book.MutableSettings().roundBidAskPrice = c.grouped;
        book.MutableSettings().filterOddLot = c.oddLots;
        for (const EntryStep& s : c.steps) {
            CL2BookMsg e = L2Entry(s.action, QString::fromLatin1(s.maker), L2P(s.price), s.size,
                                   QString::fromLatin1(s.time), c.displayType);
            // The entry has to carry its level price before it is applied. With grouping on, an
            // ask of 10.011 is filed at 100200; the 4 is the number of decimals the book's prices
            // have, and true asks for the rounding of the ask side.
            e.m_nLevelPrice = book.LevelPrice(s.price, 4, true);
            if (c.displayType == 0)
                book.ApplyBookEntry(true, e, false);
            else
                book.ApplyMakerEntry(true, e, false);
        }
        EXPECT_EQ(L2SideText(book, true).join(' '), QString::fromLatin1(c.asks)) << c.name;
    }
}

// A line is decorated only if its entry has no text and the last argument of ApplyBookEntry is
// false. The plain entry is the better ask, so it is the one at index 0.
TEST(L2BookMaintenance, DecorationFollowsTheEntryTextAndTheCanadianBook)
{
    CL2Book book;
    CL2BookMsg plain = L2Entry('A', QStringLiteral("A"), L2P(10), 100);
    CL2BookMsg texted = L2Entry('A', QStringLiteral("B"), L2P(10.01), 100);
    texted.m_strEntryText = QStringLiteral("x");
    book.ApplyBookEntry(true, plain, false);
    book.ApplyBookEntry(true, texted, false);
    book.ApplyBookEntry(false, L2Entry('A', QStringLiteral("C"), L2P(9), 100), true);
    EXPECT_TRUE(book.Asks()[0]->m_bDecorated);
    EXPECT_FALSE(book.Asks()[1]->m_bDecorated);
    EXPECT_FALSE(book.Bids()[0]->m_bDecorated);
}

TEST(L2BookMaintenance, PositionEntriesAddressLinesByPlace)
{
    CL2Book book;
    // Sends a bid of display type 4. The last argument is the line's place counted from 0, and it
    // decides which line is meant, not the maker or the price.
    auto apply = [&](char16_t action, const char* maker, double price, int size, int position) {
        book.ApplyPositionEntry(false, L2Entry(action, QString::fromLatin1(maker), L2P(price), size,
                                               QStringLiteral("093000"), 4, position));
    };
    apply('A', "A", 10, 100, 0);
    apply('A', "B", 9, 100, 1);
    // The change at place 1 finds B's line and overwrites its maker, price and size with C's.
    apply('C', "C", 9.5, 200, 1);
    apply('C', "D", 8, 300, 2); // past the end: added
    apply('A', "E", 7, 100, -1); // no position: ignored
    EXPECT_EQ(L2SideText(book, false).join(' '), "A@100000/100 C@95000/200 D@80000/300");
    // A delete needs nothing but the place; the lines below move up, so C is now at place 0.
    apply('D', "", 0, 0, 0);
    EXPECT_EQ(L2SideText(book, false).join(' '), "C@95000/200 D@80000/300");
    // An ask is put in so that the reset below can be seen to empty both sides, though it is sent
    // for the bids.
    book.ApplyPositionEntry(true, L2Entry('A', QStringLiteral("S"), L2P(11), 100, QStringLiteral("093000"), 4, 0));
    book.AppendGridRows(false, 60); // a book grown deeper than 50 lines
    // 'X' clears the whole book and brings both grids to 50 lines, so the deeper bid grid shrinks.
    apply('X', "", 0, 0, 0);
    EXPECT_TRUE(book.Bids().empty());
    EXPECT_TRUE(book.Asks().empty());
    EXPECT_EQ(book.GridRows(false).size(), 50u);
    EXPECT_EQ(book.GridRows(true).size(), 50u);
}

TEST(L2BookMaintenance, PositionChangeWithoutPriceKeepsThePriceItHad)
{
    CL2Book book;
    book.ApplyPositionEntry(true, L2Entry('A', QStringLiteral("A"), L2P(10), 100, QStringLiteral("093000"), 4, 0));
    // A price of -1 means that the change names no price: the line keeps 100000 and takes only the
    // new size of 300.
    book.ApplyPositionEntry(true, L2Entry('C', QStringLiteral("A"), -1, 300, QStringLiteral("093001"), 4, 0));
    EXPECT_EQ(L2SideText(book, true).join(' '), "A@100000/300");
    EXPECT_FALSE(book.Asks()[0]->m_bNoPrice);
    // A line that came without a price is one no longer once a change names no price of 0.
    book.ApplyPositionEntry(false, L2Entry('A', QStringLiteral("B"), 0, 100, QStringLiteral("093000"), 4, 0));
    ASSERT_EQ(book.Bids().size(), 1u);
    // Unlike -1, a price of 0 is taken as "has no price" and sets the flag.
    EXPECT_TRUE(book.Bids()[0]->m_bNoPrice);
    book.ApplyPositionEntry(false, L2Entry('C', QStringLiteral("B"), -1, 200, QStringLiteral("093001"), 4, 0));
    EXPECT_FALSE(book.Bids()[0]->m_bNoPrice);
    EXPECT_EQ(book.Bids()[0]->m_nSize, 200);
}

TEST(L2BookMaintenance, ASymbolChangeEmptiesTheBookAndKeepsTheGridLines)
{
    CL2Book book;
    L2Symbol(book);
    book.SetQuote({10, 10.01, 1});
    book.AppendGridRows(true, 4);
    book.ApplyBookEntry(true, L2Entry('A', QStringLiteral("A"), L2P(10), 100), false);
    // The refresh ties the ask to a grid line first, so the null check below shows that the symbol
    // change cut that tie.
    book.RefreshBook();
    book.ChangeSymbol(QStringLiteral("MSFT"));
    EXPECT_EQ(book.Symbol(), "MSFT");
    EXPECT_TRUE(book.Asks().empty());
    EXPECT_EQ(book.GridRows(true).size(), 4u);
    EXPECT_EQ(book.LineAtGridRow(true, 1), nullptr);
    // The old symbol's quote goes too; otherwise its prices would stand beside the new symbol's
    // book.
    EXPECT_EQ(book.Quote().ask, 0);
}

TEST(L2BookMaintenance, PositionEntryWithoutPriceTakesTheQuoteWhenItHasAnIndicator)
{
    CL2Book book;
    book.SetQuote({9.98, 10.02, 1});
    book.ApplyPositionEntry(true, L2Entry('A', QStringLiteral("A"), 0, 100, QStringLiteral("093000"), 4, 0));
    ASSERT_EQ(book.Asks().size(), 1u);
    // The entry came with price 0, so the ask side takes the quote's ask: 10.02 becomes 100200.
    EXPECT_EQ(book.Asks()[0]->m_nPrice, L2P(10.02));
    // The flag stays set although a price is now filled in, which keeps a borrowed price distinct
    // from one the entry brought.
    EXPECT_TRUE(book.Asks()[0]->m_bNoPrice);
}

TEST(L2BookMaintenance, MakerQuotesOnBothSides)
{
    CL2Book book;
    // ApplyQuote handles one side per call, so a two-sided quote is applied twice. The helper's
    // arguments are bid, bid size, ask and ask size, then the condition and the time; -1 stands
    // for a value the quote does not carry.
    book.ApplyQuote(false, L2MakerQuote(L2P(10), 100, L2P(10.05), 200), QStringLiteral("GSCO"));
    book.ApplyQuote(true, L2MakerQuote(L2P(10), 100, L2P(10.05), 200), QStringLiteral("GSCO"));
    EXPECT_EQ(L2SideText(book, false).join(' '), "GSCO@100000/100");
    EXPECT_EQ(L2SideText(book, true).join(' '), "GSCO@100500/200");
    // A better bid moves the line; the time is taken.
    book.ApplyQuote(false, L2MakerQuote(L2P(10.01), 300, -1, -1, 0, QStringLiteral("093100")), QStringLiteral("GSCO"));
    EXPECT_EQ(L2SideText(book, false).join(' '), "GSCO@100100/300");
    EXPECT_EQ(book.Bids()[0]->m_strTime, "093100");
    // Condition 13: the maker has no quote any more; its lines go.
    for (bool ask : {false, true})
        book.ApplyQuote(ask, L2MakerQuote(-1, -1, -1, -1, 13), QStringLiteral("GSCO"));
    EXPECT_TRUE(book.Bids().empty());
    EXPECT_TRUE(book.Asks().empty());
    // An indication line stays at its side's marker with size 0.
    for (bool ask : {false, true})
        book.ApplyQuote(ask, L2MakerQuote(-1, -1, -1, -1, 53), QStringLiteral("IND"));
    ASSERT_EQ(book.Bids().size(), 1u);
    EXPECT_TRUE(book.Bids()[0]->m_bIndication);
    EXPECT_EQ(book.Bids()[0]->m_nPrice, 0);
    // The asks use NoPrice where the bids use 0, so that the line sorts behind priced lines on
    // either side.
    EXPECT_EQ(book.Asks()[0]->m_nPrice, BookPrices::NoPrice);
    EXPECT_EQ(book.Asks()[0]->m_nSize, 0);
    // A quote that carries nothing adds nothing.
    book.ApplyQuote(true, L2MakerQuote(-1, -1, -1, -1), QStringLiteral("MSCO"));
    // The one line left is the indication from IND; MSCO got none.
    EXPECT_EQ(book.Asks().size(), 1u);
}

// A maker's quote with a size but no price: kept on both sides alike, at the bottom.
TEST(L2BookMaintenance, QuoteWithoutPriceShowsOnBothSides)
{
    CL2Book book;
    book.ApplyQuote(false, L2MakerQuote(L2P(10), 100, L2P(10.05), 100), QStringLiteral("A"));
    book.ApplyQuote(true, L2MakerQuote(L2P(10), 100, L2P(10.05), 100), QStringLiteral("A"));
    for (bool ask : {false, true})
        book.ApplyQuote(ask, L2MakerQuote(-1, 200, -1, 200), QStringLiteral("B"));
    // B has the size 200 but no price. It is filed at 0 among the bids and at NoPrice among the
    // asks, the worst value of each side.
    EXPECT_EQ(L2SideText(book, false).join(' '), "A@100000/100 B@0/200");
    EXPECT_EQ(L2SideText(book, true).join(' '), QStringLiteral("A@100500/100 B@%1/200").arg(BookPrices::NoPrice));
}

TEST(L2BookMaintenance, CachedQuotesRefillTheBook)
{
    CL2Book book;
    book.MutableSettings().roundBidAskPrice = true;
    // Grouping rounds away from the inside: asks go up, so 10.011 is filed at 100200, and bids go
    // down, so 10.019 is filed at 100100. The later ask of 10.031 goes up to 100400 and takes over
    // A's line, as a maker has one line per side here.
    book.AddQuoteFromCache(true, QStringLiteral("A"), QStringLiteral("093000"), 10.011, true, 100, 0);
    book.AddQuoteFromCache(false, QStringLiteral("A"), QStringLiteral("093000"), 10.019, true, 100, 0);
    book.AddQuoteFromCache(true, QStringLiteral("A"), QStringLiteral("093000"), 10.031, true, 200, 0); // replaces
    EXPECT_EQ(L2SideText(book, true).join(' '), "A@100400/200");
    EXPECT_EQ(L2SideText(book, false).join(' '), "A@100100/100");
    // With showLevel2 off a cached quote is dropped, so B adds no line and A's stays.
    book.MutableSettings().showLevel2 = false;
    book.AddQuoteFromCache(true, QStringLiteral("B"), QStringLiteral("093000"), 10, true, 100, 0);
    EXPECT_EQ(book.Asks().size(), 1u);
}

TEST(L2BookMaintenance, FlagsFollowTheMakerTests)
{
    CL2Book book;
    book.ApplyBookEntry(true, L2Entry('A', QStringLiteral("ARCA"), L2P(10), 100), false);
    book.ApplyBookEntry(true, L2Entry('A', QStringLiteral("GSCO"), L2P(10.01), 100), false);
    // With no maker test installed, a line counts as not routable.
    EXPECT_FALSE(book.Asks()[0]->m_bRoutable);
    book.isRoutableMaker = [](const QString& maker) { return maker == u"ARCA"; };
    book.brokerName = [](const QString& maker) { return maker == u"GSCO" ? QStringLiteral("Goldman") : QString(); };
    // Installing a function leaves the lines already in the book as they are; these two calls run
    // the functions over them.
    book.RefreshRoutableFlags();
    book.RefreshBrokerNames();
    EXPECT_TRUE(book.Asks()[0]->m_bRoutable);
    EXPECT_FALSE(book.Asks()[1]->m_bRoutable);
    EXPECT_EQ(book.Asks()[1]->m_strBrokerName, "Goldman");
    book.SetSpecificEcnFlag(u"GSCO", true);
    EXPECT_TRUE(book.Asks()[1]->m_bSpecificEcn);
    // The refresh works the flag out anew for each line, so the one set by hand for GSCO is lost.
    book.RefreshSpecificEcnFlags();
    EXPECT_FALSE(book.Asks()[1]->m_bSpecificEcn);
}

TEST(L2BookMaintenance, RefreshKeepsBothGridsEvenWithShowScroll)
{
    CL2Book book;
    book.MutableSettings().showScroll = true;
    book.AppendGridRows(false, 3);
    book.AppendGridRows(true, 7);
    book.RefreshBook();
    // The refresh brings the shorter grid up to the longer one: the bids had 3 lines, the asks 7,
    // and showScroll does not prevent it.
    EXPECT_EQ(book.GridRows(false).size(), 7u);
}

} // namespace
