// The futures ladder's book layout: lines in price and time order or at their positions, the pool,
// streamed levels by key, one line per price, and the panels' totals and colour levels.
#include <gtest/gtest.h>

#include "windows/futures/DomeBook.h"
#include "windows/futures/DomeCells.h"

namespace {

// The defaults let a test name only the fields it checks. A position of -1 means the entry has
// none, so a by-position test must pass one. Prices go in as decimals, while the book's lines hold
// them in hundredths: 99.5 is read back as 9950.
CDomeBookEntry BookEntry(const char* maker, double price, qint32 size, const char* time = "093000", int position = -1)
{
    CDomeBookEntry e;
    e.maker = QLatin1String(maker);
    e.price = price;
    e.size = size;
    e.time = QLatin1String(time);
    e.position = position;
    return e;
}

// Lists the makers in the side's own line order, so one comparison checks both which lines are
// there and how they are sorted.
QStringList BookMakers(const CDomeBook::Side& side)
{
    QStringList makers;
    for (const CBidAskRow* line : side) makers << line->m_strMaker;
    return makers;
}

// A book with its colours set, plus the panel rows it binds to. The panel holds pointers into
// rows, so rows must keep its size after construction, and a copied fixture would still point at
// the first one's rows.
struct LadderBookFixture {
    CDomeBook book;
    std::vector<CDomePanelRow> rows;
    std::vector<CDomePanelRow*> panel;

    explicit LadderBookFixture(int panelRows = 20) : rows(size_t(panelRows))
    {
        CDomeBook::LevelColours colours;
        // Each level gets its own back and text colour, so a test can read the level straight from
        // a line: 0x103 is level 3's back colour, 0x203 its text.
        for (int i = 0; i < CDomeBook::LevelCount; ++i) {
            colours.back[size_t(i)] = COLORREF(0x100 + i);
            colours.text[size_t(i)] = COLORREF(0x200 + i);
        }
        book.SetLevelColours(colours);
        for (CDomePanelRow& r : rows) panel.push_back(&r);
    }
};

TEST(LadderBook, PriceThenTimeOrderOnBothSides)
{
    LadderBookFixture f;
    f.book.TakeEntry(true, BookEntry("A", 99.50, 1, "093001"));
    f.book.TakeEntry(true, BookEntry("B", 99.75, 1, "093005"));
    f.book.TakeEntry(true, BookEntry("C", 99.50, 1, "093000"));
    f.book.TakeEntry(true, BookEntry("D", 99.50, 1, "093001")); // equal time: after the earlier one
    f.book.TakeEntry(false, BookEntry("E", 100.25, 1, "093002"));
    f.book.TakeEntry(false, BookEntry("F", 100.00, 1, "093009"));
    f.book.TakeEntry(false, BookEntry("G", 100.25, 1, "093001"));
    // B leads with the highest bid; the three at 99.50 follow by time, C at 093000 before A and D
    // at 093001. Asks run the other way, lowest price first.
    EXPECT_EQ(BookMakers(f.book.Lines(true)), (QStringList{"B", "C", "A", "D"}));
    EXPECT_EQ(BookMakers(f.book.Lines(false)), (QStringList{"F", "G", "E"}));
}

TEST(LadderBook, NegativePriceOrSizeKeepsZeroAndBothNegativeIsDropped)
{
    LadderBookFixture f;
    EXPECT_EQ(f.book.TakeEntry(true, BookEntry("A", -1, -1)), nullptr);
    const CBidAskRow* noPrice = f.book.TakeEntry(true, BookEntry("B", -1, 5));
    const CBidAskRow* noSize = f.book.TakeEntry(true, BookEntry("C", 99.5, -1));
    EXPECT_EQ(noPrice->m_nPrice, 0);
    EXPECT_EQ(noSize->m_nSize, 0);
    EXPECT_EQ(noSize->m_nPrice, 9950);
    // Only B and C became lines; the entry with both values negative returned null and added
    // nothing.
    EXPECT_EQ(f.book.Lines(true).size(), 2u);
}

TEST(LadderBook, ByPositionEntries)
{
    LadderBookFixture f;
    f.book.TakeByPosition(false, 'A', BookEntry("P0", 100.00, 1, "", 0));
    f.book.TakeByPosition(false, 'A', BookEntry("P3", 100.75, 4, "", 3)); // padded with empty lines
    ASSERT_EQ(f.book.Lines(false).size(), 4u);
    EXPECT_EQ(f.book.Lines(false)[1]->m_strMaker, QString());
    EXPECT_EQ(f.book.Lines(false)[3]->m_strMaker, QStringLiteral("P3"));
    f.book.TakeByPosition(false, 'C', BookEntry("P1", 100.25, 2, "", 1)); // in place
    EXPECT_EQ(f.book.Lines(false)[1]->m_strMaker, QStringLiteral("P1"));
    EXPECT_EQ(f.book.Lines(false).size(), 4u);
    f.book.TakeByPosition(false, 'C', BookEntry("P9", 101.0, 2, "", 9)); // an empty place: added
    EXPECT_EQ(f.book.Lines(false).back()->m_strMaker, QStringLiteral("P9"));
    // Deleting position 0 closes the gap: P1 moves from index 1 to the front, so later positions
    // count from the shifted lines.
    f.book.TakeByPosition(false, 'D', BookEntry("", 0, 0, "", 0));
    EXPECT_EQ(f.book.Lines(false).front()->m_strMaker, QStringLiteral("P1"));
    f.book.TakeByPosition(false, 'D', BookEntry("", 0, 0, "", 40)); // nothing there
    f.book.TakeByPosition(false, 'A', BookEntry("X", 1, 1, "", -1)); // no position: ignored
    // Counted before the clear, because the pool check below needs the number of lines that were
    // still in the book.
    const size_t lines = f.book.Lines(false).size();
    EXPECT_EQ(f.book.FindKey(false, QStringLiteral("X")), nullptr);
    // The call names the bid side, yet it is the asks that are checked: 'X' empties them all the
    // same.
    f.book.TakeByPosition(true, 'X', BookEntry("", 0, 0, "", 0));
    EXPECT_TRUE(f.book.Lines(false).empty());
    EXPECT_EQ(f.book.PoolSize(), int(lines) + 1); // the deleted one too
}

TEST(LadderBook, RemovedLinesAreReused)
{
    LadderBookFixture f;
    CBidAskRow* a = f.book.TakeEntry(true, BookEntry("A", 99.5, 1));
    f.book.RemoveLine(true, a);
    EXPECT_EQ(f.book.PoolSize(), 1);
    // The same pointer comes back, so a pointer kept after RemoveLine may later show another
    // entry's data.
    EXPECT_EQ(f.book.TakeEntry(true, BookEntry("B", 99.25, 3)), a);
    EXPECT_EQ(f.book.PoolSize(), 0);
    EXPECT_EQ(a->m_strMaker, QStringLiteral("B"));
    // The removed line's key went with it: an update keyed "A" finds nothing, not B's line.
    EXPECT_EQ(f.book.FindKey(true, QStringLiteral("A")), nullptr);
    EXPECT_EQ(f.book.FindKey(true, QStringLiteral("B")), a);
}

TEST(LadderBook, StreamedLevelsByKey)
{
    LadderBookFixture f;
    f.book.TakeLevel(true, 0, true, 99.75, 4, "093000");
    f.book.TakeLevel(true, 1, true, 99.50, 6, "093000");
    // The key is the level number plus one, as text: level 0 is found under "1" and level 1 under
    // "2". The maker shows the same text.
    CBidAskRow* first = f.book.FindKey(true, QStringLiteral("1"));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->m_strMaker, QStringLiteral("1"));
    f.book.TakeLevel(true, 0, true, 99.25, 5, "093010"); // moves below level 1
    EXPECT_EQ(BookMakers(f.book.Lines(true)), (QStringList{"2", "1"}));
    // The pointer taken before the move still reads the new size, so the update re-sorted the
    // existing line instead of replacing it.
    EXPECT_EQ(first->m_nSize, 5);
    // With the third argument false the level is removed, and its key with it; the zero price and
    // size are not stored as a line.
    f.book.TakeLevel(true, 1, false, 0, 0, "093011");
    EXPECT_EQ(f.book.FindKey(true, QStringLiteral("2")), nullptr);
    EXPECT_EQ(BookMakers(f.book.Lines(true)), (QStringList{"1"}));
    f.book.Bind(true, f.panel);
    EXPECT_EQ(f.rows[0].m_nLevel, 0);
}

TEST(LadderBook, OneLinePerPrice)
{
    LadderBookFixture f;
    f.book.TakeEntry(false, BookEntry("A", 100.00, 3, "093000"));
    f.book.TakeEntry(false, BookEntry("B", 100.00, 4, "093005"));
    f.book.TakeEntry(false, BookEntry("C", 100.25, 1, "093001"));
    f.book.TakeEntry(false, BookEntry("Z", -1, 9, "093001")); // no price: left out
    f.book.Aggregate(false);
    const auto& groups = f.book.Aggregated(false);
    ASSERT_EQ(groups.size(), 2u);
    // The sizes at 100.00 add up, 3 + 4 = 7, and the group carries the later of the two times.
    EXPECT_EQ(groups[0]->m_nSize, 7);
    EXPECT_EQ(groups[0]->m_strTime, QStringLiteral("093005"));
    // The group's maker is neither A nor B, so it can't be used to find the lines behind it.
    EXPECT_EQ(groups[0]->m_strMaker, QStringLiteral("BVMF"));
    EXPECT_EQ(groups[1]->m_nPrice, 10025);
    f.book.RemoveLine(false, f.book.FindKey(false, QStringLiteral("C")));
    // The groups are built again after the removal and fetched afresh; with C gone only the 100.00
    // group is left.
    f.book.Aggregate(false);
    EXPECT_EQ(f.book.Aggregated(false).size(), 1u);
}

// Levels follow distinct prices, not lines, and the running total follows lines. The repeated
// maker "M" also shows that TakeEntry adds a line each time, even when the maker is already in the
// book.
TEST(LadderBook, PanelTotalsAndColourLevels)
{
    LadderBookFixture f(16);
    // Fourteen distinct ask prices, the second one twice.
    for (int i = 0; i < 14; ++i) f.book.TakeEntry(false, BookEntry("M", 100.0 + i * 0.25, 1, "093000"));
    f.book.TakeEntry(false, BookEntry("N", 100.25, 2, "093001"));
    f.book.Bind(false, f.panel);
    // Both lines at 100.25 share level 1. The six levels run through twice, for prices one to
    // twelve, and then stay on the last: the thirteenth and fourteenth prices, 103.00 and 103.25,
    // keep level 5.
    const std::vector<int> levels = {0, 1, 1, 2, 3, 4, 5, 0, 1, 2, 3, 4, 5, 5, 5};
    for (size_t i = 0; i < levels.size(); ++i) {
        EXPECT_EQ(f.rows[i].m_pBidAskRow->m_clrBack, COLORREF(0x100 + levels[i])) << i;
        EXPECT_EQ(f.rows[i].m_pBidAskRow->m_clrText, COLORREF(0x200 + levels[i])) << i;
    }
    // Row 2 is N, which sorts after the earlier M at 100.25: 1 + 1 + 2 = 4. The last line reaches
    // 14 + 2 = 16.
    EXPECT_EQ(f.rows[2].m_nCumulative, 4);
    EXPECT_EQ(f.rows[14].m_nCumulative, 16);
    // Fifteen lines on sixteen rows: the spare row is bound to null, so code reading a row must
    // check its line first.
    EXPECT_EQ(f.rows[15].m_pBidAskRow, nullptr);
    // A line added later takes the sixth level until the next binding.
    EXPECT_EQ(f.book.TakeEntry(false, BookEntry("O", 99.0, 1))->m_clrBack, COLORREF(0x105));
}

// B and C share level 1. D has price 0 and sorts last, yet it is still bound and counts as a third
// price, level 2, unlike in the one-line-per-price view, which leaves out lines without a price.
TEST(LadderBook, BidsColourByFallingPrices)
{
    LadderBookFixture f(4);
    f.book.TakeEntry(true, BookEntry("A", 99.75, 1));
    f.book.TakeEntry(true, BookEntry("B", 99.50, 1));
    f.book.TakeEntry(true, BookEntry("C", 99.50, 1));
    f.book.TakeEntry(true, BookEntry("D", 0, 1));
    f.book.Bind(true, f.panel);
    EXPECT_EQ(f.rows[0].m_pBidAskRow->m_clrBack, COLORREF(0x100));
    EXPECT_EQ(f.rows[2].m_pBidAskRow->m_clrBack, COLORREF(0x101));
    EXPECT_EQ(f.rows[3].m_pBidAskRow->m_clrBack, COLORREF(0x102));
}

} // namespace
