// Hot-key action names, key combination texts and keypad quantities.
#include <gtest/gtest.h>

#include "core/global/Global.h"
#include "platform/KeyState.h"
#include "platform/MessageIds.h"
#include "platform/Resources.h"
#include "platform/VirtualKeys.h"

namespace {
// The action and key names are read from the resource library, so a failed load in SetUp ends the
// test before its body runs.
class HotKeyActionsTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(LoadResourceLibrary(QStringLiteral(ORVIX_BINARY_DIR "/OrvixRes_ENG"))); }
};

TEST_F(HotKeyActionsTest, NamesOfTheActionCodes)
{
    // Codes 1 and 13 differ only in letter case, which forces the reverse lookup to be
    // case-sensitive. Codes 0, 28 and 67 have no name and give an empty text.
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
        // Code 28 has an empty name, which reads back as 0, so the round trip cannot hold for it.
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
    // Modifiers are put in the fixed order Ctrl, Shift, Alt. Key 46 has no name here, so only the
    // "Ctrl + " prefix remains, while the keypad's 110 does have one.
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
    // Units 0, 1 and 2 multiply the digit by 100, 1000 and 10000; the alternate factors are 1000,
    // 100 and 1000. Digit 3 in unit 1 thus gives 3000 or 300. An unknown unit such as 5 gives 0.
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

// An order-entry window's fields as the shared key handling sees them.
class Fields : public CGlobal::IOrderEntryKeyFields {
public:
    QString QuantityText() const override { return qty; }
    void SetQuantityText(const QString& text) override { qty = text; }
    void SetPriceText(const QString& text) override { price = text; }
    // Each step becomes a short text: the signed count, "ud" or "lr" for the arrow pair, and "L"
    // for a large step, so Shift+Down reads "-1udL".
    void StepPrice(int steps, bool upDown, bool large) override
    {
        this->steps << QStringLiteral("%1%2%3").arg(steps).arg(upDown ? "ud" : "lr").arg(large ? "L" : "");
    }
    bool CanStepPrice() override { return stepAllowed; }
    void SendOrder() override { ++sent; }
    bool HasSecondQuantity() const override { return second; }
    void SetSecondQuantityText(const QString& text) override { qty2 = text; }
    // The count is never zero after the increment, so the handler is always told that the
    // selection worked.
    bool SelectFirstSecondQuantity() override { return ++firstSecond; }
    void SetShortcutText(const QString& text) override { shortcut = text; }
    QString qty, qty2, price, shortcut;
    QStringList steps;
    bool stepAllowed = true, second = false;
    int sent = 0, firstSecond = 0;
};

TEST_F(HotKeyActionsTest, KeypadKeysAsQuantities)
{
    CGlobal g;
    Fields f;
    // Key states are shared by the whole process, so each test starts from known ones instead of
    // those a former test left.
    Keys::ReleaseAllKeys();
    Keys::SetKeyToggled(Keys::VkNumLock, true);
    g.m_orderKeys.keypadUnit = 0;
    // Option off: the keypad is left alone.
    EXPECT_FALSE(g.HandleKeypadQty(WM_KEYDOWN, VK_INSERT, 0, f));
    g.m_orderKeys.keypadQty = true;
    // With NumLock on, Windows sends the navigation codes for keypad keys while Shift is held.
    // Insert is therefore the 0 key, which counts as ten, and Clear is the 5 key.
    EXPECT_TRUE(g.HandleKeypadQty(WM_KEYDOWN, VK_INSERT, 0, f));
    EXPECT_EQ(f.qty, "10000"); // 10 times 1000, alternate on
    EXPECT_TRUE(g.HandleKeypadQty(WM_KEYDOWN, VK_CLEAR, 0, f));
    EXPECT_EQ(f.qty, "5000");
    // The separate arrow keys are extended: not quantities.
    EXPECT_FALSE(g.HandleKeypadQty(WM_KEYDOWN, VK_LEFT, LPARAM(Keys::ExtendedKeyBit), f));
    EXPECT_FALSE(g.HandleKeypadQty(WM_KEYDOWN, 'A', 0, f));
    // With NumLock off, End is plain navigation and must be left to the window.
    Keys::SetKeyToggled(Keys::VkNumLock, false);
    EXPECT_FALSE(g.HandleKeypadQty(WM_KEYDOWN, VK_END, 0, f));
    Keys::SetKeyToggled(Keys::VkNumLock, true);
}

TEST_F(HotKeyActionsTest, OrderEntryKeys)
{
    CGlobal g;
    Keys::ReleaseAllKeys();
    Keys::SetKeyToggled(Keys::VkNumLock, true);
    g.m_orderKeys.keypadUnit = 1;
    Fields f;
    // Sends one message with a position of -350. It does not change the stored key states, so held
    // modifiers have to be set separately through SetKeyDown.
    auto key = [&](int vk, LPARAM flags = 0, UINT message = WM_KEYDOWN) {
        g.HandleOrderEntryKeys(message, WPARAM(vk), flags, f, -350);
    };
    // Enter: the keypad's sends unless its choice is on; the main one only when asked; Ctrl+Enter always.
    key(VK_RETURN, LPARAM(Keys::ExtendedKeyBit));
    EXPECT_EQ(f.sent, 1);
    // Bit 30 says that the key was already down. Holding Enter must not send a second order, so
    // the count stays at 1.
    key(VK_RETURN, LPARAM(Keys::ExtendedKeyBit) | LPARAM(1u << 30)); // auto-repeat
    EXPECT_EQ(f.sent, 1);
    key(VK_RETURN);
    EXPECT_EQ(f.sent, 1);
    g.m_orderKeys.enterSends = true;
    key(VK_RETURN);
    EXPECT_EQ(f.sent, 2);
    g.m_orderKeys.keypadEnterNoSend = true;
    key(VK_RETURN, LPARAM(Keys::ExtendedKeyBit));
    EXPECT_EQ(f.sent, 2);
    // Ctrl overrides keypadEnterNoSend, which is still on from the step before.
    Keys::SetKeyDown(VK_CONTROL, true);
    key(VK_RETURN, LPARAM(Keys::ExtendedKeyBit));
    EXPECT_EQ(f.sent, 3);
    Keys::SetKeyDown(VK_CONTROL, false);

    // Digits: the unit's quantity; Shift in Shift mode the alternate one; Ctrl in Ctrl-digit mode appends.
    key('3');
    EXPECT_EQ(f.qty, "3000");
    // Zero counts as ten, giving 10 times 1000 in unit 1.
    key(VK_NUMPAD0);
    EXPECT_EQ(f.qty, "10000");
    g.m_orderKeys.shiftMode = true;
    Keys::SetKeyDown(VK_SHIFT, true);
    key('3');
    EXPECT_EQ(f.qty, "300");
    key('C'); // Shift held in Shift mode: not the position
    EXPECT_EQ(f.qty, "300");
    Keys::SetKeyDown(VK_SHIFT, false);
    g.m_orderKeys.ctrlDigitMode = true;
    // Pressing Ctrl itself empties the quantity, so the digits typed while it is held build a new
    // number: "", "1", "15".
    key(VK_CONTROL);
    EXPECT_EQ(f.qty, "");
    Keys::SetKeyDown(VK_CONTROL, true);
    key('1');
    key('5');
    EXPECT_EQ(f.qty, "15");
    Keys::SetKeyDown(VK_CONTROL, false);
    // Alt mode with a second quantity field.
    g.m_orderKeys.altMode = true;
    f.second = true;
    // Windows reports keys pressed with Alt as WM_SYSKEYDOWN. In Alt mode these go to the second
    // quantity field, and the plain 'O' further down selects nothing.
    key('2', 0, WM_SYSKEYDOWN);
    EXPECT_EQ(f.qty2, "2000");
    key('O', 0, WM_SYSKEYDOWN);
    EXPECT_EQ(f.firstSecond, 1);
    key('O');
    EXPECT_EQ(f.firstSecond, 1);

    // Letters: the position, half of it, a zero more, market.
    key('C');
    EXPECT_EQ(f.qty, "350");
    key('H');
    EXPECT_EQ(f.qty, "175");
    g.m_hundredsRounding = true;
    key('H');
    EXPECT_EQ(f.qty, "200");
    key('K');
    EXPECT_EQ(f.qty, "2000");
    key('M');
    EXPECT_EQ(f.price, "MKT");

    // Arrows step the price when the window allows.
    key(VK_LEFT, LPARAM(Keys::ExtendedKeyBit));
    key(VK_UP, LPARAM(Keys::ExtendedKeyBit));
    Keys::SetKeyDown(VK_SHIFT, true);
    key(VK_DOWN, LPARAM(Keys::ExtendedKeyBit));
    Keys::SetKeyDown(VK_SHIFT, false);
    // The window now refuses steps, so the right arrow leaves no fourth entry in the list.
    f.stepAllowed = false;
    key(VK_RIGHT, LPARAM(Keys::ExtendedKeyBit));
    EXPECT_EQ(f.steps, (QStringList{"-1lr", "1ud", "-1udL"}));

    // Any other letter: the shortcut table.
    g.m_orderKeys.shortcutLetters.insert(QChar(u'A'), "ARCA");
    key('A');
    EXPECT_EQ(f.shortcut, "ARCA");
    // A letter missing from the table leaves the shortcut text as it was.
    key('Z');
    EXPECT_EQ(f.shortcut, "ARCA");
    Keys::ReleaseAllKeys();
}

} // namespace
