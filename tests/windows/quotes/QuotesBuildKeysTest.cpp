// The quote windows' colour keys in both builds: the unskinned build reads and writes them without
// "Skin", with the Night defaults, and leaves the standard build's keys of a shared file alone.
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "common/BuildVariant.h"
#include "platform/IniFile.h"
#include "platform/IniValues.h"
#include "windows/quotes/StockWatchSettings.h"
#include "windows/quotes/TopTenSettings.h"
#include "windows/quotes/TsPrints.h"

namespace {

// A section as the standard build writes it: every colour its own non-default value.
void WriteStandardSection(const QString& section, const QString& file, std::initializer_list<const char*> keys)
{
    // The value reads back as RGB(1, 2, 3), which no unskinned default in these tests equals, so a
    // read from the wrong build's key shows up at once.
    for (const char* key : keys)
        Ini::WriteString(section, QLatin1String(key), QStringLiteral("1 2 3"), file);
    Ini::WriteString(section, QStringLiteral("SkinTheme"), QStringLiteral("5"), file);
    Ini::WriteString(section, QStringLiteral("SkinGridLines"), QStringLiteral("1"), file);
    // Two colours in one value, separated by commas where the single colours use spaces: 1,2,3 is
    // the uptick and 4,5,6 the downtick.
    Ini::WriteString(section, QStringLiteral("SkinTickColors"), QStringLiteral("1,2,3,4,5,6"), file);
}

// The steps depend on their order: the standard keys go in first, the unskinned build reads and
// writes the same sections, the raw keys are compared, and only then does the standard build read
// again.
TEST(QuotesBuildKeys, StockWatchAndTopTenTakeTheNightDefaultsAndTheirOwnKeys)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("last.ini"));
    const auto standardKeys = {"SkinFirstColor", "SkinSecondColor", "SkinGridColor", "SkinTextColor",
                               "SkinPosColor",   "SkinNegColor",    "SkinHighColor", "SkinLowColor"};
    WriteStandardSection(QStringLiteral("StockWatch-2"), file, standardKeys);
    WriteStandardSection(QStringLiteral("TopTen-2"), file, standardKeys);
    // The theme colours and their unskinned defaults.
    const struct {
        // Serves as the failure label in the first loop and as the real key name, with and without
        // "Skin", in the later one.
        const char* key;
        COLORREF night;
    } colours[] = {
        {"FirstColor", RGB(0, 0, 64)},     {"SecondColor", RGB(0, 0, 0)}, {"GridColor", RGB(80, 80, 80)},
        {"TextColor", RGB(255, 255, 255)}, {"PosColor", RGB(0, 255, 0)},  {"NegColor", RGB(255, 96, 96)},
    };
    {
        // Holds only to the end of this block; the read at the end of the test relies on the
        // standard build being back.
        ScopedBuild unskinned(true);
        CStockWatchSettings sw;
        sw.Read(QStringLiteral("StockWatch-2"), file);
        // The index pairs the two arrays, so the rows of the table must keep the order of
        // sw.colours.
        for (size_t i = 0; i < std::size(colours); ++i)
            EXPECT_EQ(sw.colours[i], colours[i].night) << colours[i].key;
        EXPECT_EQ(sw.theme, 9);
        EXPECT_FALSE(sw.gridLines);
        EXPECT_EQ(sw.highColour, RGB(255, 255, 0));
        EXPECT_EQ(sw.lowColour, RGB(0, 128, 255));
        EXPECT_EQ(sw.accentColour, RGB(0, 255, 255)); // from a text colour that is not black
        // Stores the defaults just read under the keys without "Skin"; the loop over both sections
        // below needs them in the file.
        sw.Write(QStringLiteral("StockWatch-2"), file);

        CTopTenSettings tt;
        tt.Read(QStringLiteral("TopTen-2"), file);
        // One colour is enough here, since the others are checked through what Write leaves in the
        // file.
        EXPECT_EQ(tt.SkinFirstColor, RGB(0, 0, 64));
        EXPECT_EQ(tt.SkinTheme, 9);
        EXPECT_FALSE(tt.SkinGridLines);
        tt.Write(QStringLiteral("TopTen-2"), file);
    }
    for (const char* section : {"StockWatch-2", "TopTen-2"}) {
        SCOPED_TRACE(section);
        const QString s = QLatin1String(section);
        for (const auto& c : colours) {
            // The fallback 9 9 9 equals none of the expected colours, so a key that was not
            // written fails instead of passing as a default.
            EXPECT_EQ(ReadIniColor(s, QLatin1String(c.key), QStringLiteral("9 9 9"), file), c.night) << c.key;
            EXPECT_EQ(Ini::ReadString(s, QStringLiteral("Skin") + QLatin1String(c.key), {}, file),
                      QStringLiteral("1 2 3"));
        }
        EXPECT_EQ(Ini::ReadString(s, QStringLiteral("Theme"), {}, file), QStringLiteral("9"));
        EXPECT_EQ(Ini::ReadString(s, QStringLiteral("GridLines"), {}, file), QStringLiteral("0"));
        EXPECT_EQ(Ini::ReadString(s, QStringLiteral("SkinTheme"), {}, file), QStringLiteral("5"));
    }
    // The standard build still reads its own colours back.
    CStockWatchSettings sw;
    // The section now holds both sets, for example FirstColor from the unskinned write and
    // SkinFirstColor still 1 2 3, so this shows which one the build picks.
    sw.Read(QStringLiteral("StockWatch-2"), file);
    EXPECT_EQ(sw.colours[0], RGB(1, 2, 3));
    EXPECT_EQ(sw.theme, 5);
    EXPECT_TRUE(sw.gridLines);
    // The text colour is 1 2 3, not black, for which the unskinned build would give RGB(0, 255,
    // 255); the standard build has its own accent.
    EXPECT_EQ(sw.accentColour, RGB(88, 184, 254));
}

TEST(QuotesBuildKeys, StockWatchPositiveColourFollowsTheTextColourInTheUnskinnedBuild)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("last.ini"));
    ScopedBuild unskinned(true);
    const struct {
        const char* text;
        COLORREF positive;
    } cases[] = {{"0 0 0", RGB(0, 0, 255)}, {"1 0 0", RGB(0, 255, 255)}, {"", RGB(0, 0, 255)}};
    for (const auto& c : cases) {
        Ini::WriteString(QStringLiteral("StockWatch-3"), QStringLiteral("TextColor"), QLatin1String(c.text), file);
        CStockWatchSettings sw;
        sw.Read(QStringLiteral("StockWatch-3"), file);
        EXPECT_EQ(sw.accentColour, c.positive) << c.text;
    }
}

TEST(QuotesBuildKeys, TimeAndSalesColoursOfBothBuilds)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("last.ini"));
    const QString section = QStringLiteral("TimeAndSales-2");
    // Only these three single colours and the tick pair get standard values; the last check of the
    // test needs the at-bid colour left out.
    WriteStandardSection(section, file, {"SkinBackColor", "SkinOtherColor", "SkinGridColor"});
    const struct {
        int colour;
        COLORREF night;
    } cases[] = {
        {TsColour::Back, RGB(0, 0, 0)},           {TsColour::AtBid, RGB(255, 96, 96)},
        {TsColour::AtAsk, RGB(0, 255, 0)},        {TsColour::MidMkt, RGB(255, 255, 255)},
        {TsColour::Bbo, RGB(0, 128, 255)},        {TsColour::Other, RGB(255, 255, 0)},
        {TsColour::Irregular, RGB(255, 169, 83)}, {TsColour::Grid, RGB(48, 48, 48)},
        {TsColour::Uptick, RGB(0, 255, 0)},       {TsColour::Downtick, RGB(255, 96, 96)},
        {TsColour::UpNeutral, RGB(0, 255, 0)},    {TsColour::DownNeutral, RGB(255, 96, 96)},
    };
    {
        ScopedBuild unskinned(true);
        CTsSettings ts;
        ts.Read(section, file);
        for (const auto& c : cases)
            EXPECT_EQ(ts.colours[size_t(c.colour)], c.night) << c.colour;
        ts.Write(section, file);
        EXPECT_EQ(Ini::ReadString(section, QStringLiteral("TickColors"), {}, file),
                  QStringLiteral("0,255,0,255,96,96"));
        // The colour page's defaults: a pure red down-neutral, a 45 grey grid.
        EXPECT_EQ(CTsSettings::DefaultColours()[TsColour::DownNeutral], RGB(255, 0, 0));
        // These differ from what Read falls back to: the same two colours came out as RGB(255, 96,
        // 96) and RGB(48, 48, 48) above, so the two sets of defaults cannot be merged.
        EXPECT_EQ(CTsSettings::DefaultColours()[TsColour::Grid], RGB(45, 45, 45));

        // Without its own key the neutral pair is the tick pair.
        Ini::WriteString(section, QStringLiteral("TickColors"), QStringLiteral("10,20,30,40,50,60"), file);
        // The section has been through Write, so the key is removed explicitly to make Read take
        // its fallback.
        Ini::DeleteKey(section, QStringLiteral("NeutralTickColors"), file);
        // The same object is read again, so Read has to replace the neutral colours it holds from
        // the first read.
        ts.Read(section, file);
        EXPECT_EQ(ts.colours[TsColour::UpNeutral], RGB(10, 20, 30));
        EXPECT_EQ(ts.colours[TsColour::DownNeutral], RGB(40, 50, 60));
    }
    EXPECT_EQ(Ini::ReadString(section, QStringLiteral("SkinTickColors"), {}, file), QStringLiteral("1,2,3,4,5,6"));
    CTsSettings ts;
    ts.Read(section, file);
    EXPECT_EQ(ts.colours[TsColour::Back], RGB(1, 2, 3));
    // From the first half of SkinTickColors; TickColors in the same section would give RGB(10, 20,
    // 30).
    EXPECT_EQ(ts.colours[TsColour::Uptick], RGB(1, 2, 3));
    // No standard value was written for this colour, so it is the standard default, distinct from
    // the unskinned RGB(255, 96, 96).
    EXPECT_EQ(ts.colours[TsColour::AtBid], RGB(255, 72, 72));
}

} // namespace
