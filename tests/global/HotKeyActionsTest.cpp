// Hot-key action names, key combination texts and keypad quantities.
#include <gtest/gtest.h>

#include "core/global/Global.h"
#include "platform/Resources.h"

namespace {
class HotKeyActionsTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(LoadResourceLibrary(QStringLiteral(ORVIX_BINARY_DIR "/OrvixRes_ENG"))); }
};
} // namespace

TEST_F(HotKeyActionsTest, NamesOfTheActionCodes)
{
    const struct {
        int code;
        const char* name;
    } cases[] = {{1, "BUY"},          {13, "Buy"},          {15, "Short"},        {16, "L1 <--> TM"},
                 {29, "Invalid"},     {38, "Windows Toolbar"}, {56, "Cxl Best Sells"}, {57, "BUY CVR"},
                 {62, "Aggregate"},   {63, "Cxl Outside"},  {64, "Close Quarter"}, {65, "Current"},
                 {66, "Cxl All Selected Syms"}, {28, ""},   {0, ""},              {67, ""}};
    for (const auto& c : cases)
        EXPECT_EQ(CGlobal::GetHotkeyActionName(c.code), QString::fromUtf8(c.name)) << c.code;
    // Every named code reads back as itself.
    for (int code = 1; code <= 66; ++code) {
        if (code == 28) continue;
        EXPECT_EQ(CGlobal::ParseHotkeyActionName(CGlobal::GetHotkeyActionName(code)), code) << code;
    }
    EXPECT_EQ(CGlobal::ParseHotkeyActionName("Buy"), 13);
    EXPECT_EQ(CGlobal::ParseHotkeyActionName("BUY"), 1);
    EXPECT_EQ(CGlobal::ParseHotkeyActionName("buy"), 0);
    EXPECT_EQ(CGlobal::ParseHotkeyActionName(""), 0);
}

TEST_F(HotKeyActionsTest, KeyCombinationTexts)
{
    const struct {
        int key, modifiers;
        const char* text;
    } cases[] = {
        {124, CGlobal::HotkeyCtrl | CGlobal::HotkeyAlt, "Ctrl + Alt + F13"},
        {46, CGlobal::HotkeyCtrl, "Ctrl + "},
        {'B', CGlobal::HotkeyShift, "Shift + B"},
        {96, 0, "Num 0"},
        {110, 0, "Num Del"},
        {220, 0, "\\"},
        {35, 0, "End"},
        {3, 0, "Cxl"},
        {13, CGlobal::HotkeyCtrl | CGlobal::HotkeyShift | CGlobal::HotkeyAlt, "Ctrl + Shift + Alt + Return"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CGlobal::FormatHotkeyText(c.key, c.modifiers), QString::fromUtf8(c.text)) << c.key;
}

TEST_F(HotKeyActionsTest, KeypadQuantities)
{
    CGlobal g;
    const struct {
        int unit, digit;
        bool alternate;
        const char* text;
    } cases[] = {{1, 3, false, "3000"}, {1, 3, true, "300"}, {0, 10, true, "10000"}, {0, 4, false, "400"},
                 {2, 2, false, "20000"}, {2, 2, true, "2000"}, {5, 3, false, "0"}};
    for (const auto& c : cases) {
        g.m_orderKeys.keypadUnit = c.unit;
        EXPECT_EQ(g.KeypadQtyText(c.digit, c.alternate), QString::fromUtf8(c.text)) << c.unit << " " << c.digit;
    }
}
