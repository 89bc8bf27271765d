// The position windows' eleven colour keys in both builds: the unskinned build reads and writes them
// without "Skin", with the Night defaults, and leaves the standard build's keys of a shared file alone.
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "common/BuildVariant.h"
#include "platform/IniFile.h"
#include "platform/IniValues.h"
#include "windows/positions/OptionsRiskSettings.h"
#include "windows/positions/PosSettings.h"

namespace {

// Both settings classes use the same member names, so one template covers them. The standard keys
// are planted first, then the unskinned build reads and writes the same file, and last the
// standard build reads it again. That order makes a leak visible in either direction.
template <class Settings> void CheckBothBuilds(const QString& section)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("last.ini"));
    // Pointers to members let the same loops seed, read and compare the colours. With Theme and
    // GridLines, checked by hand further down, they make up the eleven keys.
    const struct {
        const char* key;
        COLORREF Settings::*member;
        COLORREF night;
    } cases[] = {
        {"FirstColor", &Settings::SkinFirstColor, RGB(0, 0, 64)},
        {"SecondColor", &Settings::SkinSecondColor, RGB(0, 0, 0)},
        {"GridColor", &Settings::SkinGridColor, RGB(80, 80, 80)},
        {"TextColor", &Settings::SkinTextColor, RGB(255, 255, 255)},
        {"PosColor", &Settings::SkinPosColor, RGB(0, 255, 0)},
        {"NegColor", &Settings::SkinNegColor, RGB(255, 96, 96)},
        {"LongColor", &Settings::SkinLongColor, RGB(0, 255, 255)},
        {"ShortColor", &Settings::SkinShortColor, RGB(255, 96, 96)},
        {"TotalColor", &Settings::SkinTotalColor, RGB(0, 0, 0)},
    };
    // 1 2 3 equals none of the night values, so an unskinned read that picked up a "Skin" key
    // would fail the comparison below.
    for (const auto& c : cases)
        Ini::WriteString(section, QStringLiteral("Skin") + QLatin1String(c.key), QStringLiteral("1 2 3"), file);
    Ini::WriteString(section, QStringLiteral("SkinTheme"), QStringLiteral("5"), file);
    Ini::WriteString(section, QStringLiteral("SkinGridLines"), QStringLiteral("1"), file);
    {
        // The build switch lasts as long as this block; the read after it runs in the standard
        // build again.
        ScopedBuild unskinned(true);
        Settings s;
        s.Read(section, file);
        for (const auto& c : cases)
            EXPECT_EQ(s.*c.member, c.night) << c.key;
        // The file holds SkinTheme=5 and no Theme key at this point, so 9 is the default and not a
        // value read.
        EXPECT_EQ(s.SkinTheme, 9);
        EXPECT_FALSE(s.SkinGridLines);
        // Turned on because the default is off: the 1 read back below then proves that Write
        // stored the member.
        s.SkinGridLines = true;
        s.Write(section, file);
        // The fallback 9 9 9 matches no night value, so a key that Write left out would show up as
        // a mismatch.
        for (const auto& c : cases)
            EXPECT_EQ(ReadIniColor(section, QLatin1String(c.key), QStringLiteral("9 9 9"), file), c.night) << c.key;
        EXPECT_EQ(Ini::ReadString(section, QStringLiteral("Theme"), {}, file), QStringLiteral("9"));
        EXPECT_EQ(Ini::ReadString(section, QStringLiteral("GridLines"), {}, file), QStringLiteral("1"));
    }
    // A fresh object, so 1 2 3 and 5 must come from the file: the unskinned Write went to its own
    // names and left these keys as planted.
    Settings s;
    s.Read(section, file);
    for (const auto& c : cases)
        EXPECT_EQ(s.*c.member, RGB(1, 2, 3)) << c.key;
    EXPECT_EQ(s.SkinTheme, 5);
}

TEST(PosBuildKeys, PositionSummaryOfBothBuilds)
{
    CheckBothBuilds<CPosSettings>(QStringLiteral("PositionSummary-2"));
}

TEST(PosBuildKeys, OptionsRiskOfBothBuilds)
{
    CheckBothBuilds<COrSettings>(QStringLiteral("OptionsRisk-2"));
}

} // namespace
