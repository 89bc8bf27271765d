/*
 * Checks the key-state table and key-message tests, then theme detection and dark colours. Both
 * tests begin by resetting the process-wide state they read, the held keys and an environment
 * variable.
 */
#include <QByteArray>
#include <gtest/gtest.h>

#include "platform/KeyThemeUtils.h"
#include "platform/KeyState.h"

TEST(KeyTheme, KeyMessages)
{
    Keys::ReleaseAllKeys();
    EXPECT_FALSE(IsCtrlEnter(Keys::WmKeyDown, Keys::VkReturn, 0));
    Keys::SetKeyDown(Keys::VkControl, true);
    EXPECT_TRUE(IsCtrlEnter(Keys::WmKeyDown, Keys::VkReturn, 0));
    EXPECT_FALSE(IsCtrlEnter(Keys::WmKeyUp, Keys::VkReturn, 0));
    EXPECT_TRUE(IsKeyDown(Keys::VkControl));
    Keys::SetKeyDown(Keys::VkControl, false);
    EXPECT_FALSE(IsKeyDown(Keys::VkControl));
    EXPECT_FALSE(IsKeyDown(1000));
    // Bit 24 of the last argument, the extended-key flag, marks the keypad's Enter: 0x011C0001 has
    // it, 0x001C0001 does not.
    EXPECT_TRUE(IsKeypadEnter(Keys::WmKeyDown, Keys::VkReturn, 0x011C0001));
    EXPECT_FALSE(IsKeypadEnter(Keys::WmKeyDown, Keys::VkReturn, 0x001C0001));
    EXPECT_FALSE(IsKeypadEnter(Keys::WmKeyUp, Keys::VkReturn, 0x011C0001));
}

TEST(KeyTheme, AppearanceAndColours)
{
    qunsetenv("ORVIX_APPEARANCE_SCHEME");
    EXPECT_TRUE(IsThemedAppearance());
    qputenv("ORVIX_APPEARANCE_SCHEME", "Windows Standard");
    EXPECT_FALSE(IsThemedAppearance());
    EXPECT_FALSE(IsVistaThemedAppearance());
    // The scheme name has to match in full; a longer one with the same start still counts as
    // themed.
    qputenv("ORVIX_APPEARANCE_SCHEME", "Windows Standard (large)");
    EXPECT_TRUE(IsThemedAppearance());
    qunsetenv("ORVIX_APPEARANCE_SCHEME");
    EXPECT_EQ(GetDarkThemeColor(13), 0xC67200u);
    EXPECT_EQ(GetDarkThemeColor(5), 0x181818u);
    EXPECT_EQ(GetDarkThemeColor(6), 0xFFFFFFu);
}
