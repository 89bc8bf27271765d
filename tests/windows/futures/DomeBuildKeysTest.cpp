// The futures ladder's nine grid colours in both builds: plain names and light defaults in the
// unskinned build (the grid-line default by the layout), the standard build's "Skin" keys left alone.
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "common/BuildVariant.h"
#include "core/trading/LevelThemes.h"
#include "platform/IniFile.h"
#include "platform/IniValues.h"
#include "windows/futures/DomeChangeDlg.h"
#include "windows/futures/DomeSettings.h"
#include "windows/futures/DomeStatusBar.h"

namespace {

// One file goes through both builds. It starts with only the "Skin" colours and a theme, so the
// unskinned load has to fall back on its defaults; Save then writes those under the plain names,
// and the standard load at the end must still find its own keys as they were.
TEST(DomeBuildKeys, GridColoursOfBothBuilds)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("last.ini"));
    const QString section = QStringLiteral("Dome-2");
    const struct {
        const char* key;
        // A pointer to member, so that one table row names both the key and the field it loads
        // into.
        COLORREF CDomeSettings::*member;
        COLORREF light;
    } cases[] = {
        {"GridBack1", &CDomeSettings::m_crBack, RGB(240, 240, 240)},
        {"GridText", &CDomeSettings::m_crText, RGB(0, 0, 0)},
        {"GridLines", &CDomeSettings::m_crGridLines, RGB(144, 144, 144)},
        {"GridLastBack", &CDomeSettings::m_crLastBack, RGB(96, 96, 96)},
        {"GridLastText", &CDomeSettings::m_crLastText, RGB(255, 255, 255)},
        {"GridBidBack", &CDomeSettings::m_crBidBack, RGB(0, 0, 255)},
        {"GridBidText", &CDomeSettings::m_crBidText, RGB(255, 255, 255)},
        {"GridAskBack", &CDomeSettings::m_crAskBack, RGB(255, 0, 0)},
        {"GridAskText", &CDomeSettings::m_crAskText, RGB(255, 255, 255)},
    };
    // 1 2 3 is none of the light defaults, so a load that took the wrong build's key would show at
    // once.
    for (const auto& c : cases)
        Ini::WriteString(section, QStringLiteral("Skin") + QLatin1String(c.key), QStringLiteral("1 2 3"), file);
    Ini::WriteString(section, QStringLiteral("Theme"), QStringLiteral("2"), file);
    {
        // Lasts to the end of this block; the load after the block runs without it.
        ScopedBuild unskinned(true);
        CDomeSettings s;
        s.m_bGridLayout = true;
        s.Load(section, file);
        for (const auto& c : cases)
            EXPECT_EQ(s.*c.member, c.light) << c.key;
        EXPECT_EQ(s.m_nTheme, 2); // the same key in both builds
        // The book's back follows the theme here, not the grid's 240 grey: black for theme 2,
        // white for Soft.
        EXPECT_EQ(s.BookBack(), RGB(0, 0, 0));
        s.m_nTheme = LevelThemes::Soft;
        EXPECT_EQ(s.BookBack(), RGB(255, 255, 255));
        s.Save(section, file, {});
        // The fallback 9 9 9 matches no expected colour, so a key that Save left out fails the
        // check.
        for (const auto& c : cases)
            EXPECT_EQ(ReadIniColor(section, QLatin1String(c.key), QStringLiteral("9 9 9"), file), c.light) << c.key;

        // Save has just written this key, and a stored value would hide the default. With it gone
        // the layout decides: 144 grey with the grid layout, 64 without it.
        Ini::DeleteKey(section, QStringLiteral("GridLines"), file);
        s.m_bGridLayout = false;
        s.Load(section, file);
        EXPECT_EQ(s.m_crGridLines, RGB(64, 64, 64));
    }
    CDomeSettings s;
    s.Load(section, file);
    for (const auto& c : cases)
        EXPECT_EQ(s.*c.member, RGB(1, 2, 3)) << c.key;
    // Without the unskinned build the book takes the grid's back colour, here 1 2 3.
    EXPECT_EQ(s.BookBack(), s.m_crBack);
}

// The order sides' colours in the status bar and the confirmation: classic ones in the unskinned build.
TEST(DomeBuildKeys, SideColoursOfBothBuilds)
{
    // The sides go in pairs of one colour: B with M, S with P, T with E. A COLORREF holds blue in
    // its high byte, so 0xFEB858 is red 0x58, green 0xB8, blue 0xFE.
    const struct {
        char side;
        COLORREF standard, unskinned;
    } cases[] = {
        {'B', 0xFEB858, RGB(0, 0, 255)}, {'M', 0xFEB858, RGB(0, 0, 255)},   {'S', 0x4848FF, RGB(255, 0, 0)},
        {'P', 0x4848FF, RGB(255, 0, 0)}, {'T', 0xFF50FF, RGB(128, 0, 128)}, {'E', 0xFF50FF, RGB(128, 0, 128)},
    };
    for (bool unskinned : {false, true}) {
        ScopedBuild build(unskinned);
        for (const auto& c : cases) {
            const COLORREF expected = unskinned ? c.unskinned : c.standard;
            EXPECT_EQ(CDomeStatusBar::SideColour(c.side), expected) << c.side << unskinned;
            EXPECT_EQ(CDomeConfirmDlg::SideColour(c.side), expected) << c.side << unskinned;
        }
    }
}

} // namespace
