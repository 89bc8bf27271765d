/*
 * Checks the two sources GetDarkThemeColor can read from: the application palette while
 * UseSystemColors is on, and a fixed dark table while it is off. It also checks the palette the
 * program starts with and that ApplicationPalette builds a dark palette matching the table. The
 * switch and the application palette are shared by the whole process, so a test that changes them
 * puts them back at its end. Expected numbers are COLORREF values, with red in the lowest byte,
 * while QColor takes red first.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QPalette>

#include "platform/Appearance.h"
#include "platform/KeyThemeUtils.h"
#include "platformgui/SystemColors.h"

TEST(SystemColors, ThemeColoursFollowTheApplicationPalette)
{
    // Before anything is switched, the source in use must be the one that belongs to the build.
    EXPECT_EQ(UsesSystemColors(), IsUnskinnedBuild());
    const QPalette saved = QApplication::palette();
    QPalette p = saved;
    const struct {
        int index;
        QPalette::ColorGroup group;
        QPalette::ColorRole role;
        QColor colour;
        // Bytes run blue, green, red from the top, so QColor(0x12, 0x34, 0x56) is expected as
        // 0x563412. The components within a colour differ, which makes swapped channels show.
        COLORREF expected;
    } cases[] = {
        {5, QPalette::Active, QPalette::Base, QColor(0x12, 0x34, 0x56), 0x563412},
        {8, QPalette::Active, QPalette::Text, QColor(0x01, 0x02, 0x03), 0x030201},
        {13, QPalette::Active, QPalette::Highlight, QColor(0xAA, 0x00, 0x11), 0x1100AA},
        {15, QPalette::Active, QPalette::Button, QColor(0x20, 0x40, 0x60), 0x604020},
        {17, QPalette::Disabled, QPalette::Text, QColor(0x70, 0x71, 0x72), 0x727170},
        {18, QPalette::Active, QPalette::ButtonText, QColor(0x05, 0x06, 0x07), 0x070605},
    };
    for (const auto& c : cases)
        p.setColor(c.group, c.role, c.colour);
    QApplication::setPalette(p);

    UseSystemColors(true);
    for (const auto& c : cases)
        EXPECT_EQ(GetDarkThemeColor(c.index), c.expected) << c.index;
    EXPECT_EQ(GetDarkThemeColor(31), 0u); // no palette role: 0, as for an index the platform does not know
    EXPECT_EQ(GetDarkThemeColor(-1), 0u);

    UseSystemColors(false);
    // From here the palette set above must no longer matter. 0xC67200 is red 0x00, green 0x72,
    // blue 0xC6, and index 31, which gave 0 from the palette, has a colour in the table.
    EXPECT_EQ(GetDarkThemeColor(5), 0x181818u);
    EXPECT_EQ(GetDarkThemeColor(13), 0xC67200u);
    EXPECT_EQ(GetDarkThemeColor(31), 0xFFFFFFu);

    UseSystemColors(IsUnskinnedBuild());
    QApplication::setPalette(saved);
}

namespace {
QColor SystemColoursThemeColour(int index)
{
    const COLORREF c = GetDarkThemeColor(index);
    return QColor(GetRValue(c), GetGValue(c), GetBValue(c));
}
} // namespace

TEST(SystemColors, StartUpSetsTheLookOfTheBuild)
{
    const QPalette p = QApplication::palette();
    if (IsUnskinnedBuild()) {
        // The desktop's own colours are unknown here, so the check is only that the dark base was
        // not applied.
        EXPECT_NE(p.color(QPalette::Base), QColor(0x18, 0x18, 0x18));
        return;
    }
    const struct {
        QPalette::ColorGroup group;
        QPalette::ColorRole role;
        QColor colour;
    } cases[] = {
        {QPalette::Active, QPalette::Window, QColor(0x2D, 0x2D, 0x2D)},
        {QPalette::Active, QPalette::WindowText, QColor(0xE6, 0xE6, 0xE6)},
        {QPalette::Active, QPalette::Base, QColor(0x18, 0x18, 0x18)},
        {QPalette::Active, QPalette::Text, QColor(0xE6, 0xE6, 0xE6)},
        {QPalette::Active, QPalette::Button, QColor(0x2D, 0x2D, 0x2D)},
        {QPalette::Active, QPalette::ButtonText, QColor(0xE6, 0xE6, 0xE6)},
        {QPalette::Active, QPalette::Highlight, QColor(0x00, 0x72, 0xC6)},
        {QPalette::Inactive, QPalette::Text, QColor(0xE6, 0xE6, 0xE6)},
        {QPalette::Disabled, QPalette::Text, QColor(0x80, 0x80, 0x80)},
        {QPalette::Disabled, QPalette::ButtonText, QColor(0x80, 0x80, 0x80)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(p.color(c.group, c.role), c.colour) << c.group << ' ' << c.role;
}

TEST(SystemColors, TheDarkPaletteReadsBackAsTheThemeColours)
{
    const bool wasSystem = UsesSystemColors();
    UseSystemColors(false);
    QPalette system;
    // A colour no theme is likely to use, so finding it again proves that the given palette was
    // passed through.
    system.setColor(QPalette::Base, QColor(1, 2, 3));
    EXPECT_EQ(ApplicationPalette(true, system).color(QPalette::Base), QColor(1, 2, 3));
    const QPalette dark = ApplicationPalette(false, system);
    // Read through the system-colour reader, the dark palette gives the theme's table.
    QColor expected[23];
    const int indices[] = {5, 7, 8, 13, 15, 16, 17, 18, 20, 22};
    // Read while the switch is still off, so these values come from the table. Once it is on, the
    // same calls read the palette, and the two sets can be compared. The array has 23 places
    // because the highest index is 22.
    for (int i : indices)
        expected[i] = SystemColoursThemeColour(i);
    const QPalette saved = QApplication::palette();
    QApplication::setPalette(dark);
    UseSystemColors(true);
    for (int i : indices)
        EXPECT_EQ(SystemColoursThemeColour(i), expected[i]) << i;
    UseSystemColors(wasSystem);
    QApplication::setPalette(saved);
}
