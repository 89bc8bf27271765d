// The headline list's filters: service patterns, symbol tests, the symbols text, and the set of
// headlines already listed, keyed by service and sequence number and bounded.
#include <gtest/gtest.h>

#include "windows/news/NewsRow.h"

// Each row runs with the filter on. A trailing * matches by prefix and a pattern without it must
// match the whole service, both ignoring letter case: DJ* takes DJN but not D, and pn takes PN.
// The hide flag turns the result round, so an empty list passes everything when hiding and nothing
// when showing.
TEST(NewsFilters, ServicePatterns)
{
    const QStringList djPn{QStringLiteral("DJ*"), QStringLiteral("pn")};
    const struct {
        QStringList patterns;
        bool hide;
        const char* service;
        bool allowed;
    } cases[] = {
        {djPn, true, "DJN", false},
        {djPn, true, "PN", false},
        {djPn, true, "CX", true},
        {djPn, false, "DJN", true},
        {djPn, false, "pN", true},
        {djPn, false, "CX", false},
        {djPn, false, "D", false},
        {{QStringLiteral("*")}, true, "X", false},
        {{QStringLiteral("*")}, false, "X", true},
        {{QStringLiteral("AB*")}, false, "abc", true},
        {{QStringLiteral("AB*")}, false, "XAB", false},
        {{}, false, "X", false},
        {{}, true, "X", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NewsFilters::ServiceAllowed(QString::fromLatin1(c.service), true, c.patterns, c.hide), c.allowed)
            << c.service << " " << c.patterns.join(u',').toStdString() << " " << c.hide;
    // With the filter off the patterns are not consulted: the same CX is refused in the table by
    // this show list.
    EXPECT_TRUE(NewsFilters::ServiceAllowed(QStringLiteral("CX"), false, djPn, false));
}

TEST(NewsFilters, SymbolsAndTheirText)
{
    const QStringList keys{QStringLiteral("IBM"), QString(), QStringLiteral("MSFT")};
    const QSet<QString> set{QStringLiteral("MSFT")};
    // In multi-symbol mode one key in the set is enough; here the third, MSFT, matches.
    EXPECT_TRUE(NewsFilters::SymbolPasses(keys, true, set, QString()));
    // An empty key never counts as a match, even if the set holds an empty string.
    EXPECT_FALSE(NewsFilters::SymbolPasses({QString()}, true, {QString()}, QString()));
    // Outside multi-symbol mode the set is ignored and the single symbol is compared with exact
    // letter case.
    EXPECT_TRUE(NewsFilters::SymbolPasses(keys, false, {}, QStringLiteral("IBM")));
    EXPECT_FALSE(NewsFilters::SymbolPasses(keys, false, {}, QStringLiteral("ibm")));
    // An empty symbol sets no restriction, so even a headline without keys passes.
    EXPECT_TRUE(NewsFilters::SymbolPasses({}, false, {}, QString()));
    EXPECT_EQ(CNewsRow::BuildSymbolText(keys), QStringLiteral("IBM, MSFT"));
    EXPECT_EQ(CNewsRow::BuildSymbolText({}), QString());
    // Joined in full this would be 100 * 4 + 99 * 2 = 598 characters; the text is cut at 250.
    EXPECT_EQ(CNewsRow::BuildSymbolText(QStringList(100, QStringLiteral("ABCD"))).size(), 250);
}

TEST(NewsSeen, KeyedByServiceAndNumberAndBounded)
{
    CNewsSeen seen;
    EXPECT_TRUE(seen.Insert(QStringLiteral("DJ"), QStringLiteral("17")));
    EXPECT_FALSE(seen.Insert(QStringLiteral("DJ"), QStringLiteral("17")));
    EXPECT_TRUE(seen.Insert(QStringLiteral("PN"), QStringLiteral("17"))); // another service's 17
    EXPECT_TRUE(seen.Insert(QStringLiteral("D"), QStringLiteral("J17"))); // no run-together collision
    seen.Remove(QStringLiteral("DJ"), QStringLiteral("17"));
    EXPECT_TRUE(seen.Insert(QStringLiteral("DJ"), QStringLiteral("17")));
    // Three times the bound forces evictions, including the entries inserted above, so only the
    // newest MaxEntries numbers remain.
    for (int i = 0; i < 3 * CNewsSeen::MaxEntries; ++i)
        seen.Insert(QStringLiteral("S"), QString::number(i));
    EXPECT_EQ(seen.Size(), CNewsSeen::MaxEntries);
    EXPECT_TRUE(seen.Contains(QStringLiteral("S"), QString::number(3 * CNewsSeen::MaxEntries - 1)));
    EXPECT_FALSE(seen.Contains(QStringLiteral("S"), QStringLiteral("0"))); // the oldest went first
    seen.Clear();
    EXPECT_EQ(seen.Size(), 0);
}
