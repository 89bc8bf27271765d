// The places of a Top Ten list: a reply fills them in rank order, a streamed ranking moves the rows
// of symbols that change places and gives the new ones fresh rows, and says what to subscribe.
#include <QStringList>
#include <gtest/gtest.h>

#include "core/trading/SwRow.h"
#include "windows/quotes/TopTenRows.h"

namespace {

QStringList Split(const char* text)
{
    return QString::fromLatin1(text).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

QStringList Places(const CTopTenRows& rows, int count)
{
    QStringList out;
    for (int i = 0; i < count; ++i)
        out << (rows.Row(i).m_strSymbol.isEmpty() ? QStringLiteral("-") : rows.Row(i).m_strSymbol);
    return out;
}

TEST(TopTenRowsTest, AReplyFillsThePlacesInRankOrderAtMostTwenty)
{
    CTopTenRows rows;
    QStringList symbols;
    for (int i = 0; i < 25; ++i)
        symbols << QStringLiteral("S%1").arg(i);
    QStringList added;
    rows.TakeReply(symbols, added);
    EXPECT_EQ(added, symbols.mid(0, 20));
    EXPECT_EQ(rows.Shown(), symbols.mid(0, 20));
    for (int i = 0; i < CTopTenRows::RowCount; ++i) {
        EXPECT_EQ(rows.Row(i).m_nIndex, i);
        EXPECT_EQ(rows.PlaceOf(symbols[i]), i);
    }
    EXPECT_EQ(rows.Find(QStringLiteral("S20")), nullptr);
}

TEST(TopTenRowsTest, RankingsMoveRowsAndNameWhatEntersAndLeaves)
{
    const struct {
        const char* before;
        const char* after;
        const char* places; // rows 0..5 after the ranking
        const char* dropped;
        const char* added;
    } cases[] = {
        {"A B C D", "A B C D", "A B C D - -", "", ""},
        {"A B C D", "C A B D", "C A B D - -", "", ""},          // C moves up from place 3 to 1
        {"A B C D", "A X C Y", "A X C Y - -", "B D", "X Y"},     // two leave, two enter
        {"A B C D", "X A B C", "X A B C - -", "D", "X"},         // a new first: the rows move down
        {"A B C D", "B C", "B C - - - -", "A D", ""},            // a shorter list leaves no stale rows
        {"A B C D", "", "- - - - - -", "A B C D", ""},
        {"A B C D", "D C B A E F", "D C B A E F", "", "E F"},
        {"A B", "A A B", "A B - - - -", "", ""},                 // a repeated symbol counts once
    };
    for (const auto& c : cases) {
        CTopTenRows rows;
        QStringList added, dropped;
        rows.TakeReply(Split(c.before), added);
        rows.TakeRanking(Split(c.after), dropped, added);
        EXPECT_EQ(Places(rows, 6), Split(c.places)) << c.before << " -> " << c.after;
        EXPECT_EQ(dropped, Split(c.dropped)) << c.after;
        EXPECT_EQ(added, Split(c.added)) << c.after;
        for (int i = 0; i < CTopTenRows::RowCount; ++i)
            EXPECT_EQ(rows.Row(i).m_nIndex, i) << c.after;
        for (const QString& s : rows.Shown())
            EXPECT_EQ(rows.Row(rows.PlaceOf(s)).m_strSymbol, s);
    }
}

TEST(TopTenRowsTest, ARowTakesItsQuoteAndHighlightsWhenItMoves)
{
    CTopTenRows rows;
    QStringList added, dropped;
    rows.TakeReply(Split("A B C D"), added);
    auto* quote = reinterpret_cast<CQuoteInfo*>(quintptr(0x1000));
    CSwRow* c = rows.Find(QStringLiteral("C"));
    ASSERT_NE(c, nullptr);
    c->m_pQuote = quote;
    c->m_nFlashBid = 4;
    c->m_szLast.Set(u"12.50");
    rows.TakeDirty();
    rows.TakeRanking(Split("C A B D"), dropped, added);
    EXPECT_EQ(&rows.Row(0), c);
    EXPECT_EQ(rows.Row(0).m_pQuote, quote);
    EXPECT_EQ(rows.Row(0).m_nFlashBid, 4);
    EXPECT_EQ(rows.Row(0).m_szLast.Text(), "12.50");
    EXPECT_TRUE(added.isEmpty()) << "no quote request for a symbol that only moved";
    // Only the places that changed repaint, each once.
    const std::vector<int> dirty = rows.TakeDirty();
    EXPECT_EQ(std::set<int>(dirty.begin(), dirty.end()), (std::set<int>{0, 1, 2, 3}));
    EXPECT_TRUE(rows.TakeDirty().empty());
}

} // namespace
