// Qt keys to virtual keys and back, keypad and extended keys included, and the key messages.
#include <gtest/gtest.h>

#include "platform/KeyState.h"
#include "platform/MessageIds.h"
#include "platformgui/KeyMap.h"

TEST(KeyMap, QtKeysToVirtualKeys)
{
    const Qt::KeyboardModifiers kp = Qt::KeypadModifier;
    const struct {
        int qt;
        Qt::KeyboardModifiers mods;
        int vk;
        bool extended;
    } cases[] = {
        {Qt::Key_A, {}, 'A', false},
        {Qt::Key_Z, Qt::ShiftModifier, 'Z', false},
        {Qt::Key_5, {}, '5', false},
        {Qt::Key_5, kp, VK_NUMPAD5, false},
        {Qt::Key_0, kp, VK_NUMPAD0, false},
        {Qt::Key_F1, {}, VK_F1, false},
        {Qt::Key_F12, {}, VK_F12, false},
        {Qt::Key_F24, {}, VK_F24, false},
        {Qt::Key_Return, {}, VK_RETURN, false},
        {Qt::Key_Enter, kp, VK_RETURN, true}, // the keypad's Enter
        {Qt::Key_Home, {}, VK_HOME, true},
        {Qt::Key_Home, kp, VK_HOME, false}, // keypad 7 without Num Lock
        {Qt::Key_Left, {}, VK_LEFT, true},
        {Qt::Key_Down, kp, VK_DOWN, false},
        {Qt::Key_PageUp, {}, VK_PRIOR, true},
        {Qt::Key_PageDown, {}, VK_NEXT, true},
        {Qt::Key_Insert, {}, VK_INSERT, true},
        {Qt::Key_Delete, {}, VK_DELETE, true},
        {Qt::Key_Delete, kp, VK_DELETE, false},
        {Qt::Key_Clear, kp, VK_CLEAR, false}, // keypad 5 without Num Lock
        {Qt::Key_Asterisk, kp, VK_MULTIPLY, false},
        {Qt::Key_Plus, kp, VK_ADD, false},
        {Qt::Key_Minus, kp, VK_SUBTRACT, false},
        {Qt::Key_Period, kp, VK_DECIMAL, false},
        {Qt::Key_Slash, kp, VK_DIVIDE, true},
        {Qt::Key_Slash, {}, VK_OEM_2, false},
        {Qt::Key_Minus, {}, VK_OEM_MINUS, false},
        {Qt::Key_Equal, {}, VK_OEM_PLUS, false},
        {Qt::Key_Plus, Qt::ShiftModifier, VK_OEM_PLUS, false},
        {Qt::Key_Semicolon, {}, VK_OEM_1, false},
        {Qt::Key_BracketLeft, {}, VK_OEM_4, false},
        {Qt::Key_Apostrophe, {}, VK_OEM_7, false},
        {Qt::Key_Exclam, Qt::ShiftModifier, '1', false},
        {Qt::Key_ParenRight, Qt::ShiftModifier, '0', false},
        {Qt::Key_Escape, {}, VK_ESCAPE, false},
        {Qt::Key_Tab, {}, VK_TAB, false},
        {Qt::Key_Backtab, Qt::ShiftModifier, VK_TAB, false},
        {Qt::Key_Backspace, {}, VK_BACK, false},
        {Qt::Key_Space, {}, VK_SPACE, false},
        {Qt::Key_Shift, {}, VK_SHIFT, false},
        {Qt::Key_Control, {}, VK_CONTROL, false},
        {Qt::Key_Alt, {}, VK_MENU, false},
        {Qt::Key_AltGr, {}, VK_MENU, true},
        {Qt::Key_NumLock, {}, VK_NUMLOCK, true},
        {Qt::Key_Print, {}, VK_SNAPSHOT, true},
        {Qt::Key_Pause, {}, VK_PAUSE, false},
        {Qt::Key_Menu, {}, VK_APPS, true},
        {Qt::Key_unknown, {}, 0, false},
    };
    for (const auto& c : cases) {
        const VirtualKey v = QtKeyToVirtualKey(c.qt, c.mods);
        EXPECT_EQ(v.vk, c.vk) << std::hex << c.qt;
        EXPECT_EQ(v.extended, c.extended) << std::hex << c.qt;
    }
}

TEST(KeyMap, VirtualKeysBackToQtKeys)
{
    const struct {
        int vk;
        bool extended;
        int qt;
        bool keypad;
    } cases[] = {
        {'A', false, Qt::Key_A, false},
        {'7', false, Qt::Key_7, false},
        {VK_NUMPAD7, false, Qt::Key_7, true},
        {VK_RETURN, false, Qt::Key_Return, false},
        {VK_RETURN, true, Qt::Key_Enter, true},
        {VK_F10, false, Qt::Key_F10, false},
        {VK_HOME, true, Qt::Key_Home, false},
        {VK_DELETE, true, Qt::Key_Delete, false},
        {VK_MULTIPLY, false, Qt::Key_Asterisk, true},
        {VK_ADD, false, Qt::Key_Plus, true},
        {VK_DECIMAL, false, Qt::Key_Period, true},
        {VK_DIVIDE, true, Qt::Key_Slash, true},
        {VK_OEM_PLUS, false, Qt::Key_Equal, false},
        {VK_OEM_MINUS, false, Qt::Key_Minus, false},
        {VK_OEM_1, false, Qt::Key_Semicolon, false},
        {VK_OEM_3, false, Qt::Key_QuoteLeft, false},
        {VK_ESCAPE, false, Qt::Key_Escape, false},
        {VK_MENU, false, Qt::Key_Alt, false},
        {VK_LWIN, true, Qt::Key_Meta, false},
        {0xFF, false, Qt::Key_unknown, false},
    };
    for (const auto& c : cases) {
        Qt::KeyboardModifiers m;
        EXPECT_EQ(VirtualKeyToQtKey(c.vk, c.extended, &m), c.qt) << std::hex << c.vk;
        EXPECT_EQ(m.testFlag(Qt::KeypadModifier), c.keypad) << std::hex << c.vk;
    }
    // Every key that maps one way maps back to itself.
    for (int vk = 1; vk < 256; ++vk) {
        for (bool ext : {false, true}) {
            Qt::KeyboardModifiers m;
            const int qt = VirtualKeyToQtKey(vk, ext, &m);
            if (qt == Qt::Key_unknown) continue;
            EXPECT_EQ(QtKeyToVirtualKey(qt, m).vk, vk) << std::hex << vk;
        }
    }
}

TEST(KeyMap, KeyMessagesAndCharacters)
{
    const struct {
        QEvent::Type type;
        int key;
        Qt::KeyboardModifiers mods;
        const char* text;
        bool repeat;
        UINT message;
        int vk;
        quint32 lParam;
        const char* chars;
    } cases[] = {
        {QEvent::KeyPress, Qt::Key_A, {}, "a", false, WM_KEYDOWN, 'A', 0x001E0001, "a"},
        {QEvent::KeyPress, Qt::Key_A, {}, "a", true, WM_KEYDOWN, 'A', 0x401E0001, "a"},
        {QEvent::KeyRelease, Qt::Key_A, {}, "a", false, WM_KEYUP, 'A', 0xC01E0001, ""},
        {QEvent::KeyPress, Qt::Key_Enter, Qt::KeypadModifier, "\r", false, WM_KEYDOWN, VK_RETURN, 0x011C0001, "\r"},
        {QEvent::KeyPress, Qt::Key_Return, {}, "\r", false, WM_KEYDOWN, VK_RETURN, 0x001C0001, "\r"},
        {QEvent::KeyPress, Qt::Key_Right, {}, "", false, WM_KEYDOWN, VK_RIGHT, 0x014D0001, ""},
        {QEvent::KeyPress, Qt::Key_Delete, {}, "\x7f", false, WM_KEYDOWN, VK_DELETE, 0x01530001, ""},
        {QEvent::KeyPress, Qt::Key_F, Qt::AltModifier, "f", false, WM_SYSKEYDOWN, 'F', 0x20210001, "f"},
        {QEvent::KeyPress, Qt::Key_F10, {}, "", false, WM_SYSKEYDOWN, VK_F10, 0x00440001, ""},
        {QEvent::KeyPress, Qt::Key_C, Qt::ControlModifier, "\x03", false, WM_KEYDOWN, 'C', 0x002E0001, "\x03"},
        {QEvent::KeyPress, Qt::Key_C, Qt::ControlModifier | Qt::AltModifier, "c", false, WM_KEYDOWN, 'C', 0x202E0001,
         "c"},
        {QEvent::KeyPress, Qt::Key_1, Qt::ControlModifier, "1", false, WM_KEYDOWN, '1', 0x00020001, ""},
        {QEvent::KeyPress, Qt::Key_Escape, {}, "\x1b", false, WM_KEYDOWN, VK_ESCAPE, 0x00010001, "\x1b"},
    };
    for (const auto& c : cases) {
        QKeyEvent e(c.type, c.key, c.mods, QString::fromLatin1(c.text), c.repeat);
        KeyMessage m;
        ASSERT_TRUE(KeyEventToMessage(e, m)) << c.key;
        EXPECT_EQ(m.message, c.message) << std::hex << c.key;
        EXPECT_EQ(m.vk, c.vk) << std::hex << c.key;
        EXPECT_EQ(quint32(m.lParam), c.lParam) << std::hex << c.key;
        EXPECT_EQ(KeyEventChars(e), QString::fromLatin1(c.chars)) << std::hex << c.key;
    }
    QKeyEvent unknown(QEvent::KeyPress, Qt::Key_unknown, {});
    KeyMessage m;
    EXPECT_FALSE(KeyEventToMessage(unknown, m));
}

TEST(KeyMap, NumLockStateFollowsTheKeys)
{
    const Qt::KeyboardModifiers kp = Qt::KeypadModifier;
    const auto press = [](int key, Qt::KeyboardModifiers mods, bool repeat = false) {
        QKeyEvent e(QEvent::KeyPress, key, mods, QString(), repeat);
        KeyMessage km;
        if (KeyEventToMessage(e, km)) RecordKeyState(e, km.vk);
    };
    const struct {
        int key;
        Qt::KeyboardModifiers mods;
        bool before, after;
    } cases[] = {
        {Qt::Key_Home, kp, true, false},                  // the keypad's 7 with Num Lock off
        {Qt::Key_7, kp, false, true},                     // and with it on
        {Qt::Key_Period, kp, false, true},                // the decimal point
        {Qt::Key_Insert, kp, true, false},
        {Qt::Key_Home, kp | Qt::ShiftModifier, true, true}, // Shift swaps: nothing said
        {Qt::Key_Home, {}, true, true},                   // the separate Home key
        {Qt::Key_7, {}, false, false},                    // the main row's 7
        {Qt::Key_NumLock, {}, true, false},               // the lock key flips it
        {Qt::Key_NumLock, {}, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        Keys::SetKeyToggled(Keys::VkNumLock, c.before);
        press(c.key, c.mods);
        EXPECT_EQ(Keys::IsKeyToggled(Keys::VkNumLock), c.after);
    }
    // A held Num Lock key flips it once.
    Keys::SetKeyToggled(Keys::VkNumLock, true);
    press(Qt::Key_NumLock, {});
    press(Qt::Key_NumLock, {}, true);
    EXPECT_FALSE(Keys::IsKeyToggled(Keys::VkNumLock));
    Keys::SetKeyToggled(Keys::VkNumLock, true);
    Keys::ReleaseAllKeys();
}
