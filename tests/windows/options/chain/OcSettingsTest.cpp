// The chain's keys in both builds: the colour keys and the grid-line switch under each build's own
// names and defaults, the other keys shared, and the window font through the build's font keys.
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "app/settings/SettingsStore.h"
#include "app/shell/DrawingResources.h"
#include "common/BuildVariant.h"
#include "platform/IniFile.h"
#include "platform/IniValues.h"
#include "windows/options/chain/OcSettings.h"

namespace {

const QString kSection = QStringLiteral("OptionsChain-2");

// Each row ties a key name to a pointer to member, so the loops below can set or check a colour as
// s.*k.member. A colour left out of the table is missed by both the defaults test and the write
// test.
struct OcKeyCase {
    const char* key; // the unskinned build's name
    COLORREF COcSettings::*member;
    COLORREF standardDefault;
    COLORREF unskinnedDefault;
};
// Only FirstColor and DescBack have different defaults in the two builds, so only those rows can
// show that the right build's default was chosen.
const OcKeyCase kOcKeyCases[] = {
    {"FirstColor", &COcSettings::firstColor, RGB(12, 12, 12), RGB(0, 0, 0)},
    {"SecondColor", &COcSettings::secondColor, RGB(24, 24, 24), RGB(24, 24, 24)},
    {"GridColor", &COcSettings::gridColor, RGB(45, 45, 45), RGB(45, 45, 45)},
    {"TextColor", &COcSettings::textColor, RGB(230, 230, 230), RGB(230, 230, 230)},
    {"DescBack", &COcSettings::descBack, RGB(64, 64, 64), RGB(68, 68, 68)},
    {"DescText", &COcSettings::descText, RGB(230, 230, 230), RGB(230, 230, 230)},
    {"PosColor", &COcSettings::posColor, RGB(64, 255, 64), RGB(64, 255, 64)},
    {"NegColor", &COcSettings::negColor, RGB(255, 72, 72), RGB(255, 72, 72)},
    {"InTheMoneyColor", &COcSettings::inTheMoneyColor, RGB(0, 64, 0), RGB(0, 64, 0)},
    {"MonthlyColor", &COcSettings::monthlyColor, RGB(32, 32, 255), RGB(32, 32, 255)},
};

// The parameter is true for the unskinned build and false for the standard one. Each test gets a
// new fixture and so an empty directory, and no ini file carries over between runs.
class OcSettingsKeys : public testing::TestWithParam<bool> {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    QString File() const { return dir.filePath(QStringLiteral("JuxLast.ini")); }
    // With the parameter false, Own("GridLines") is "SkinGridLines" and Other("GridLines") is
    // "GridLines"; with true the two swap.
    static QString Own(const char* key) { return (GetParam() ? "" : "Skin") + QString::fromLatin1(key); }
    static QString Other(const char* key) { return (GetParam() ? "Skin" : "") + QString::fromLatin1(key); }
    QTemporaryDir dir;
};

TEST_P(OcSettingsKeys, AMissingSectionGivesTheBuildsDefaults)
{
    ScopedBuild build(GetParam());
    COcSettings s;
    // Nothing has written the file yet, so every value checked below is a fallback.
    s.Read(kSection, File());
    for (const OcKeyCase& k : kOcKeyCases)
        EXPECT_EQ(s.*k.member, GetParam() ? k.unskinnedDefault : k.standardDefault) << k.key;
    EXPECT_TRUE(s.gridLines);
    // The shared keys keep one default in both builds.
    EXPECT_EQ(s.strikes, 5);
    EXPECT_EQ(s.expanded, 1);
    EXPECT_EQ(s.doubleClickAction, 3);
}

TEST_P(OcSettingsKeys, EachBuildWritesAndReadsOnlyItsOwnNames)
{
    ScopedBuild build(GetParam());
    COcSettings s;
    for (const OcKeyCase& k : kOcKeyCases)
        s.*k.member = RGB(1, 2, 3);
    // False and 7 differ from the defaults true and 5, so getting them back proves they came from
    // the file.
    s.gridLines = false;
    s.strikes = 7;
    s.Write(kSection, File());
    for (const OcKeyCase& k : kOcKeyCases) {
        // The raw text is read past COcSettings, so a wrong name used alike by Write and Read
        // would still fail here.
        EXPECT_EQ(Ini::ReadString(kSection, Own(k.key), {}, File()), QStringLiteral("1 2 3")) << k.key;
        EXPECT_TRUE(Ini::ReadString(kSection, Other(k.key), {}, File()).isEmpty()) << k.key;
    }
    EXPECT_EQ(Ini::ReadInt(kSection, Own("GridLines"), -1, File()), 0);
    // The fallback of -1 tells an absent key from a stored 0.
    EXPECT_EQ(Ini::ReadInt(kSection, Other("GridLines"), -1, File()), -1);
    COcSettings back;
    back.Read(kSection, File());
    EXPECT_EQ(back.firstColor, RGB(1, 2, 3));
    EXPECT_FALSE(back.gridLines);
    EXPECT_EQ(back.strikes, 7);
}

TEST_P(OcSettingsKeys, TheOtherBuildsSectionGivesOurColoursAndKeepsTheSharedKeys)
{
    {
        // The inner block ends this build selection before the one for the reading build starts,
        // so the two never overlap.
        ScopedBuild other(!GetParam());
        COcSettings s;
        s.firstColor = s.descBack = RGB(9, 9, 9);
        s.gridLines = false;
        s.strikes = 8;
        s.showZeroBids = false;
        s.Write(kSection, File());
    }
    ScopedBuild build(GetParam());
    COcSettings s;
    s.Read(kSection, File());
    // The file holds 9 9 9 under the other build's name only, so the reader must fall back to its
    // own default.
    EXPECT_EQ(s.firstColor, GetParam() ? RGB(0, 0, 0) : RGB(12, 12, 12));
    EXPECT_EQ(s.descBack, GetParam() ? RGB(68, 68, 68) : RGB(64, 64, 64));
    EXPECT_TRUE(s.gridLines);
    EXPECT_EQ(s.strikes, 8);
    EXPECT_FALSE(s.showZeroBids);
}

TEST_P(OcSettingsKeys, APresentButEmptyColourIsBlack)
{
    ScopedBuild build(GetParam());
    QFile ini(File());
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    // In the standard build this writes "SkinTextColor=" with no value. The key exists, so black
    // is expected and not the default of 230, 230, 230.
    ini.write(("[" + kSection + "]\n" + Own("TextColor") + "=\n").toUtf8());
    // Closing flushes the buffered text before Read opens the same path.
    ini.close();
    COcSettings s;
    s.Read(kSection, File());
    EXPECT_EQ(s.textColor, RGB(0, 0, 0));
}

TEST_P(OcSettingsKeys, TheFontGoesUnderTheBuildsFontKey)
{
    ScopedBuild build(GetParam());
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSize(11);
    // Writing and reading use the same DPI value. Only the family is compared afterwards, so the
    // point size is not covered.
    CSettingsStore::WriteFont(kSection, File(), LogFontFromFont(font), LOGPIXELSY_DEFAULT);
    EXPECT_FALSE(Ini::ReadString(kSection, Own("Font"), {}, File()).isEmpty());
    EXPECT_TRUE(Ini::ReadString(kSection, Other("Font"), {}, File()).isEmpty());
    LOGFONTW back{};
    ASSERT_TRUE(CSettingsStore::ReadFont(kSection, File(), back, LOGPIXELSY_DEFAULT));
    EXPECT_EQ(FontFromLogFont(back).family(), QStringLiteral("DejaVu Sans"));
}

// The lambda turns the parameter into the test name's suffix, so a failure shows which build it
// came from.
INSTANTIATE_TEST_SUITE_P(Builds, OcSettingsKeys, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& i) { return i.param ? "Unskinned" : "Standard"; });

} // namespace
