// The futures ladder's window settings: defaults, the themes' level colours, stored theme rows,
// columns read from the section, and the darkened backs.
#include <QFile>
#include <string>
#include <gtest/gtest.h>

#include "platform/IniFile.h"
#include "windows/futures/DomeSettings.h"

namespace {

// Covers the ladder's settings from the ini section to the colours and columns in use, and back
// through Save. Load reads the keys, puts defaults where one is absent or unusable, and works out
// the values derived from them: the dark backs and the level colours of the chosen theme. The
// tests share one file and one section, so keys written by one stay for the next until the file is
// removed; those that need a clean start remove it first. Code that changes m_nTheme afterwards
// has to call ApplyTheme itself.
const QString kLadderIni = QStringLiteral("./layout.ini");
const QString kLadderSection = QStringLiteral("Dome-1");

void LadderWrite(const char* key, const char* value)
{
    Ini::WriteString(kLadderSection, QLatin1String(key), QLatin1String(value), kLadderIni);
}

struct ThemeCase {
    int theme;
    COLORREF firstBack, sixthBack, firstText, sixthText;
};

class LadderThemes : public ::testing::TestWithParam<ThemeCase> {};

TEST_P(LadderThemes, LevelColours)
{
    const ThemeCase c = GetParam();
    // Nothing is loaded, so the theme rows are those a new object starts with, and ApplyTheme
    // copies the chosen one into the level colours.
    CDomeSettings s;
    s.m_nTheme = c.theme;
    s.ApplyTheme();
    EXPECT_EQ(s.m_levelBack[0], c.firstBack) << c.theme;
    EXPECT_EQ(s.m_levelBack[5], c.sixthBack) << c.theme;
    EXPECT_EQ(s.m_levelText[0], c.firstText) << c.theme;
    EXPECT_EQ(s.m_levelText[5], c.sixthText) << c.theme;
}

// The table is indexed by theme number, 0 to 10. Numbers outside it get a name made from the
// number, such as Theme11, so that the table is not read past its end and the name stays unique.
std::string LadderThemeName(const testing::TestParamInfo<ThemeCase>& info)
{
    static const char* const names[] = {"Custom", "Classic", "Dark", "Neon",  "Soft", "Fog",
                                        "Ocean",  "Gold",    "Copper", "Lava", "Storm"};
    const int t = info.param.theme;
    return t >= 0 && t <= 10 ? std::string(names[t]) : "Theme" + std::to_string(t);
}

// Colours are COLORREFs with red in the lowest byte, so 0x00FFFF is yellow. Taking the first and
// the sixth level tells the rows apart, for instance Fog and Ocean, which both begin with white.
INSTANTIATE_TEST_SUITE_P(Themes, LadderThemes,
                         ::testing::Values(ThemeCase{1, 0x00FFFF, 0xC000C0, 0x000000, 0x000000},  // Classic
                                           ThemeCase{2, 0x008080, 0x800080, 0xFFFFFF, 0xFFFFFF},  // Dark
                                           ThemeCase{3, 0x003030, 0x300030, 0x00FFFF, 0xFF00FF},  // Neon
                                           ThemeCase{4, 0x60FFFF, 0xFF60FF, 0x000000, 0x000000},  // Soft
                                           ThemeCase{5, 0xFFFFFF, 0x9B9B9B, 0x000000, 0x000000},  // Fog
                                           ThemeCase{6, 0xFFFFFF, 0xA6A653, 0x000000, 0x000000},  // Ocean
                                           ThemeCase{7, 0xB0FFFF, 0x009B9B, 0x000000, 0x000000},  // Gold
                                           ThemeCase{8, 0xFFFFFF, 0x5F859C, 0x000000, 0x000000},  // Copper
                                           ThemeCase{9, 0xFFFFFF, 0x0000FF, 0x000000, 0x000000},  // Lava
                                           ThemeCase{10, 0xFFFFFF, 0xC28956, 0x000000, 0x000000}, // Storm
                                           ThemeCase{11, 0x60FFFF, 0xFF60FF, 0x000000, 0x000000}, // above 10: Soft
                                           ThemeCase{0, 0x60FFFF, 0xFF60FF, 0x000000, 0x000000}),
                         LadderThemeName); // Custom, new

TEST(LadderSettings, DefaultsOfAnEmptySection)
{
    CDomeSettings s;
    // The section must hold no keys at this point, as the values checked are those that Load falls
    // back to.
    s.Load(kLadderSection, kLadderIni);
    EXPECT_EQ(s.m_crBack, RGB(24, 24, 24));
    EXPECT_EQ(s.m_crGridLines, RGB(45, 45, 45));
    EXPECT_EQ(s.m_crLastBack, RGB(68, 68, 68));
    EXPECT_EQ(s.m_crBidBack, RGB(0, 0, 255));
    EXPECT_EQ(s.m_crAskBack, RGB(255, 0, 0));
    // The dark backs are derived from the normal ones: 255 comes down to 195, and a channel at 0
    // stays there.
    EXPECT_EQ(s.m_crBidBackDark, RGB(0, 0, 195));
    EXPECT_EQ(s.m_crAskBackDark, RGB(195, 0, 0));
    EXPECT_EQ(s.m_nTheme, CDomeSettings::Soft);
    EXPECT_TRUE(s.m_bOeBar);
    EXPECT_TRUE(s.m_bPosBar);
    EXPECT_TRUE(s.m_bAutosizeCols);
    EXPECT_FALSE(s.m_bShowHeader);
    EXPECT_EQ(s.m_qtyButtons, (std::array<int, 5>{100, 50, 20, 10, 5}));
    // The selection counts from 0, so 5 is the sixth button, whose quantity is kept apart from the
    // array of five.
    EXPECT_EQ(s.m_nQtyButtonSelected, 5);
    EXPECT_EQ(s.m_nQtyButtonSixth, 1);
    EXPECT_EQ(s.m_ladderColumns, CDomeSettings::DefaultLadderColumns());
    // Grid columns count from 1 for the kinds. LadderColumnOf and LadderKindOf are inverses, and
    // column 0, which holds no kind, gives -1.
    EXPECT_EQ(s.LadderColumnOf(CDomeSettings::Price), 3);
    EXPECT_EQ(s.LadderKindOf(7), CDomeSettings::Last);
    EXPECT_EQ(s.LadderKindOf(0), -1);
    // The custom theme's keys default to the ladder's back and text.
    s.m_nTheme = CDomeSettings::Custom;
    // Changing m_nTheme does not touch the level colours until the theme is applied.
    s.ApplyTheme();
    EXPECT_EQ(s.m_levelBack[2], RGB(24, 24, 24));
    EXPECT_EQ(s.m_levelText[2], RGB(230, 230, 230));
}

TEST(LadderSettings, KeysOfTheSection)
{
    LadderWrite("SkinGridBidBack", "0 100 200");
    LadderWrite("Theme", "1");
    // Fewer colours than levels: the three replace the start of the Classic row, and the levels
    // after them keep the built-in colours.
    LadderWrite("ClassicColors", "1,2,3");
    LadderWrite("BboHilite", "1,0,1,0,1");
    LadderWrite("ShowHeader", "1");
    // The first five numbers are the buttons, the sixth is the selected index, 2, and the seventh
    // is the sixth button's quantity, 9.
    LadderWrite("QtyButtons", "7,6,5,4,3,2,9");
    // The list gives kinds in order of their columns. Price is kind 2 and stands first, so it
    // moves to column 1; Last is kind 6 and moves to column 6.
    LadderWrite("Cols", "2 1 0 3 4 6 5");
    // Widths go by place and not by kind: 70 belongs to whichever column stands first.
    LadderWrite("Widths", "70 30");
    CDomeSettings s;
    s.Load(kLadderSection, kLadderIni);
    EXPECT_EQ(s.m_crBidBack, RGB(0, 100, 200));
    EXPECT_EQ(s.m_crBidBackDark, RGB(0, 70, 170));
    EXPECT_EQ(s.m_levelBack[0], COLORREF(1));
    EXPECT_EQ(s.m_levelBack[2], COLORREF(3));
    EXPECT_EQ(s.m_levelBack[3], COLORREF(0x0000FF)); // the rest of the built-in row
    EXPECT_EQ(s.m_bboHilite, (std::array<bool, 5>{true, false, true, false, true}));
    EXPECT_TRUE(s.m_bShowHeader);
    EXPECT_EQ(s.m_qtyButtons[0], 7);
    EXPECT_EQ(s.m_nQtyButtonSelected, 2);
    EXPECT_EQ(s.m_nQtyButtonSixth, 9);
    EXPECT_EQ(s.LadderColumnOf(CDomeSettings::Price), 1);
    EXPECT_EQ(s.m_ladderColumns[0].m_nWidth, 70);
    EXPECT_EQ(s.m_ladderColumns[1].m_nWidth, 30);
    EXPECT_EQ(s.m_ladderColumns[2].m_nWidth, 50); // the default width of the third entry's place
    EXPECT_EQ(s.LadderKindOf(6), CDomeSettings::Last);
}

TEST(LadderSettings, ShortOrBrokenColumnListsStillShowEveryColumnOnce)
{
    struct Case {
        const char* cols;
        std::array<int, 7> kinds;
    };
    // A valid kind stays at its listed place; repeats and numbers out of range are dropped. In "6
    // 6 6", place 0 keeps 6, places 3 to 5 keep their defaults 3, 4 and 5, and the kinds left
    // over, 0, 1 and 2, fill the free places 1, 2 and 6 in order. That gives 6 0 1 3 4 5 2.
    for (const Case& c : {Case{"2 0", {2, 0, 1, 3, 4, 5, 6}}, Case{"6 6 6", {6, 0, 1, 3, 4, 5, 2}},
                          Case{"9 -1 3", {0, 1, 3, 2, 4, 5, 6}}}) {
        // Removes the keys of the case before, and of earlier tests, so that the Cols list alone
        // decides the result.
        QFile::remove(kLadderIni);
        LadderWrite("Cols", c.cols);
        CDomeSettings s;
        s.Load(kLadderSection, kLadderIni);
        std::array<int, 7> kinds{};
        for (int i = 0; i < 7; ++i) kinds[size_t(i)] = s.m_ladderColumns[size_t(i)].m_nId;
        EXPECT_EQ(kinds, c.kinds) << c.cols;
    }
}

} // namespace

namespace {

// What Save writes, Load reads back.
TEST(LadderSettings, SaveWritesWhatLoadReads)
{
    QFile::remove(kLadderIni);
    CDomeSettings saved;
    // The values differ from the defaults, so a key that Save leaves out or Load fails to read
    // shows up as a difference.
    saved.m_crBidBack = RGB(10, 20, 30);
    saved.m_crLastText = RGB(200, 100, 50);
    saved.m_nTheme = CDomeSettings::Ocean;
    saved.m_custom[2] = RGB(1, 2, 3);
    saved.m_themes[3][0] = 0x123456;
    saved.m_bboHilite = {true, false, true, false, true};
    saved.m_bOeBar = false;
    saved.m_bShowHeader = true;
    saved.m_strTradeWavFile = QStringLiteral("fill.wav");
    saved.SetQtyButton(1, 25);
    // Index 5 reaches the sixth button, which is stored outside the array of five.
    saved.SetQtyButton(5, 3);
    saved.m_nQtyButtonSelected = 1;
    saved.m_strHkButtons = QStringLiteral("~1,0,0,");
    // Exchanges whole entries, so the kind and its width move together and both must come back at
    // the new place.
    std::swap(saved.m_ladderColumns[0], saved.m_ladderColumns[6]);
    saved.m_ladderColumns[2].m_nWidth = 77;
    saved.Save(kLadderSection, kLadderIni);

    CDomeSettings loaded;
    loaded.Load(kLadderSection, kLadderIni);
    EXPECT_EQ(loaded.m_crBidBack, saved.m_crBidBack);
    EXPECT_EQ(loaded.m_crLastText, saved.m_crLastText);
    EXPECT_EQ(loaded.m_nTheme, CDomeSettings::Ocean);
    EXPECT_EQ(loaded.m_custom, saved.m_custom);
    EXPECT_EQ(loaded.m_themes, saved.m_themes);
    EXPECT_EQ(loaded.m_bboHilite, saved.m_bboHilite);
    EXPECT_FALSE(loaded.m_bOeBar);
    EXPECT_TRUE(loaded.m_bShowHeader);
    EXPECT_EQ(loaded.m_strTradeWavFile, "fill.wav");
    EXPECT_EQ(loaded.QtyButton(1), 25);
    EXPECT_EQ(loaded.QtyButton(5), 3);
    EXPECT_EQ(loaded.m_nQtyButtonSelected, 1);
    EXPECT_EQ(loaded.m_strHkButtons, "~1,0,0,");
    for (int i = 0; i < CDomeSettings::LadderKindCount; ++i) {
        EXPECT_EQ(loaded.m_ladderColumns[size_t(i)].m_nId, saved.m_ladderColumns[size_t(i)].m_nId) << i;
        EXPECT_EQ(loaded.m_ladderColumns[size_t(i)].m_nWidth, saved.m_ladderColumns[size_t(i)].m_nWidth) << i;
    }
    // Compares the stored text itself, since Save and Load could agree with each other on a wrong
    // order. It holds five buttons, then the selected index 1, then the sixth button's 3.
    EXPECT_EQ(Ini::ReadString(kLadderSection, QStringLiteral("QtyButtons"), {}, kLadderIni), "100,25,20,10,5,1,3");
    QFile::remove(kLadderIni);
}

// A stored font comes back without its italic: the ladder's cells are never italic.
TEST(LadderSettings, TheStoredFontIsNeverItalic)
{
    QFile::remove(kLadderIni);
    CDomeSettings saved;
    QFont font(QStringLiteral("DejaVu Sans"), 11);
    font.setItalic(true);
    font.setBold(true);
    saved.m_font = font;
    saved.Save(kLadderSection, kLadderIni);
    CDomeSettings loaded;
    loaded.Load(kLadderSection, kLadderIni);
    // The font is optional and is dereferenced below, so the test stops here if none was read.
    ASSERT_TRUE(loaded.m_font.has_value());
    EXPECT_FALSE(loaded.m_font->italic());
    EXPECT_TRUE(loaded.m_font->bold());
    // QFont::family returns the name asked for, so this holds on a machine without that font too.
    EXPECT_EQ(loaded.m_font->family(), font.family());
    QFile::remove(kLadderIni);
}

} // namespace
