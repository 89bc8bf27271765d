// A Top Ten window's settings in its section: defaults, a round trip, the column order read back
// with each column once, the decimals, and the list keys and titles of the types and markets.
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <set>

#include "platform/IniFile.h"
#include "windows/quotes/TopTenSettings.h"

namespace {

TEST(TopTenSettingsTest, ListKeysAndTitlesByTypeAndMarket)
{
    // Types 0 to 4 each have a list here. A type outside them (-1 or 5), or a market without a
    // list (2), must give an empty key and an empty title rather than a leftover or a neighbour's
    // text.
    const struct {
        int type, market;
        const char* key;
        const char* title;
    } cases[] = {
        {0, 7, ">ACT", "(US Most Active)"},     {1, 7, ">NCU", "(US $ Gainers)"},
        {2, 1, ">NCDBR", "(BRAZIL $ Losers)"},  {3, 1, ">PCUBR", "(BRAZIL % Gainers)"},
        {4, 3, ">PCDTE", "(CANADA % Losers)"},  {0, 3, ">ACTTE", "(CANADA Most Active)"},
        {-1, -1, "", ""},                        {5, 7, "", ""},
        {0, 2, "", ""},
    };
    for (const auto& c : cases) {
        QString key, title;
        CTopTenSettings::ListKeyAndTitle(c.type, c.market, key, title);
        EXPECT_EQ(key, QLatin1String(c.key)) << c.type << " " << c.market;
        EXPECT_EQ(title, QString::fromUtf8(c.title)) << c.type << " " << c.market;
    }
}

TEST(TopTenSettingsTest, TheDefaultColumnsShowEachColumnOnce)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("desk.ini"));
    CTopTenSettings s;
    // Nothing has written desk.ini yet, so all the values checked below are the ones Read falls
    // back on.
    s.Read(QStringLiteral("TopTen-1"), file);
    // A set drops repeats, so a column listed twice in the order would make it smaller than
    // ColumnCount.
    const std::set<int> all(s.order.begin(), s.order.end());
    EXPECT_EQ(all.size(), size_t(CTopTenSettings::ColumnCount));
    // Column 14 takes place 10 in the default order, which pushes column 10 itself to place 11.
    EXPECT_EQ(s.order[10], 14);
    EXPECT_EQ(s.order[11], 10) << "the column the default list does not name comes after it, once";
    for (int c = 0; c < CTopTenSettings::ColumnCount; ++c)
        EXPECT_EQ(s.widths[size_t(c)], (c <= 9 || c == 14) ? 60 : 0) << c;
    EXPECT_EQ(s.SkinTextColor, RGB(230, 230, 230));
    EXPECT_EQ(s.HiliteType, CTopTenSettings::HiliteColumn);
    EXPECT_EQ(s.SearchType, -1);
    EXPECT_EQ(s.MarketSearch, -1);
}

TEST(TopTenSettingsTest, WrittenSettingsReadBackTheSame)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("desk.ini"));
    CTopTenSettings s;
    s.SkinTheme = 10;
    s.SkinPosColor = RGB(1, 2, 3);
    s.SkinGridLines = false;
    s.HiliteHiLow = true;
    s.FiniteHilite = true;
    s.HiliteDuration = 11;
    s.HiliteType = CTopTenSettings::HiliteRow;
    s.Hilite = CTopTenSettings::StyleBorder;
    s.BasedOn = CTopTenSettings::BasedOnOpenChg;
    s.LocalPrec = 5;
    s.DoubleClkAct = 9;
    s.ColDblClk = true;
    s.SearchType = 4;
    s.MarketSearch = 3;
    // Both widths are the reverse of their defaults (column 20 starts at 0, column 3 at 60), so a
    // Read that ignored the file would fail the comparison.
    s.widths[20] = 77;
    s.widths[3] = 0;
    const int listed[] = {5, 0, 20, 1};
    // Only four columns are named; CompleteOrder supplies the others after them. The count passed
    // must match the length of listed.
    s.order = CTopTenSettings::CompleteOrder(listed, 4);
    s.Write(QStringLiteral("TopTen-2"), file);
    // A colour is stored as its red, green and blue parts in decimal with spaces between, so
    // RGB(1, 2, 3) reads "1 2 3".
    EXPECT_EQ(Ini::ReadString(QStringLiteral("TopTen-2"), QStringLiteral("SkinPosColor"), {}, file), "1 2 3");
    EXPECT_EQ(Ini::ReadString(QStringLiteral("TopTen-2"), QStringLiteral("ColumnsConverted"), {}, file), "1");

    // A fresh object, so that a value Read misses shows its default and not what was set on s.
    CTopTenSettings r;
    r.Read(QStringLiteral("TopTen-2"), file);
    EXPECT_EQ(r.SkinTheme, 10);
    EXPECT_EQ(r.SkinPosColor, RGB(1, 2, 3));
    EXPECT_FALSE(r.SkinGridLines);
    EXPECT_TRUE(r.HiliteHiLow);
    EXPECT_TRUE(r.FiniteHilite);
    EXPECT_EQ(r.HiliteDuration, 11);
    EXPECT_EQ(r.HiliteType, CTopTenSettings::HiliteRow);
    EXPECT_EQ(r.Hilite, CTopTenSettings::StyleBorder);
    EXPECT_EQ(r.BasedOn, CTopTenSettings::BasedOnOpenChg);
    EXPECT_EQ(r.LocalPrec, 5);
    EXPECT_EQ(r.DoubleClkAct, 9);
    EXPECT_TRUE(r.ColDblClk);
    EXPECT_EQ(r.SearchType, 4);
    EXPECT_EQ(r.MarketSearch, 3);
    EXPECT_EQ(r.widths, s.widths);
    EXPECT_EQ(r.order, s.order);
    // Comparing with s.order proves only the round trip. These fixed places tie the order to
    // listed, where 5 is first and 20 third, so a wrong result of CompleteOrder cannot pass by
    // being the same on both sides.
    EXPECT_EQ(r.order[0], 5);
    EXPECT_EQ(r.order[2], 20);
}

TEST(TopTenSettingsTest, TheListFontRoundTripsAsSkinFont)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("last.ini"));
    CTopTenSettings none;
    none.Write(QStringLiteral("TopTen-3"), file);
    CTopTenSettings r;
    r.Read(QStringLiteral("TopTen-3"), file);
    ASSERT_TRUE(r.hasFont) << "without a font of its own the list takes the program's default";
    EXPECT_EQ(r.ListFont().pointSize(), 8);

    CTopTenSettings s;
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSize(12);
    font.setBold(true);
    s.SetListFont(font);
    // This overwrites the section written above, and r is read again without being reset, so Read
    // has to replace the 8 point font it already holds.
    s.Write(QStringLiteral("TopTen-3"), file);
    EXPECT_FALSE(Ini::ReadString(QStringLiteral("TopTen-3"), QStringLiteral("SkinFont"), {}, file).isEmpty());
    r.Read(QStringLiteral("TopTen-3"), file);
    ASSERT_TRUE(r.hasFont);
    const QFont back = r.ListFont();
    EXPECT_EQ(back.family(), "DejaVu Sans");
    EXPECT_EQ(back.pointSize(), 12);
    EXPECT_TRUE(back.bold());
    EXPECT_FALSE(back.italic());
}

TEST(TopTenSettingsTest, DecimalsFollowLocalPrecisionOrTheGlobalOne)
{
    // A local precision of 0, 3 or 4 gives that number plus 2 and ignores the global one: 3 gives
    // 5 even with a global 4. A local precision of 5 takes the global value instead, held to at
    // most 6: 4 stays 4, 8 becomes 6.
    const struct {
        int localPrec, global, decimals;
    } cases[] = {{0, 4, 2}, {3, 4, 5}, {4, 2, 6}, {5, 4, 4}, {5, 8, 6}};
    for (const auto& c : cases) {
        CTopTenSettings s;
        s.LocalPrec = c.localPrec;
        EXPECT_EQ(s.Decimals(c.global), c.decimals) << c.localPrec << " " << c.global;
    }
}

} // namespace
