#pragma once
// Qt keys to the platform's virtual keys and back, and the key messages made of Qt key events.
//
// Keypad keys carry Qt's KeypadModifier: with Num Lock on they are VK_NUMPAD0..9, VK_DECIMAL
// and the operator keys; with Num Lock off the keypad's Home, arrows, Insert, Delete... have
// the navigation keys' codes without the extended bit, which the separate navigation keys,
// the keypad's Enter and '/', the right Ctrl and Alt, Num Lock and the Windows and menu keys
// carry (bit 24 of a key message's lParam).
#include <QKeyEvent>
#include <QString>

#include "platform/VirtualKeys.h"
#include "platform/WindowMessages.h"

struct VirtualKey {
    int vk = 0; // 0: no virtual key
    bool extended = false;
};

VirtualKey QtKeyToVirtualKey(int qtKey, Qt::KeyboardModifiers modifiers);
// The Qt key of a virtual key, with KeypadModifier in modifiers for keypad keys (VK_RETURN
// extended is the keypad's Enter); Qt::Key_unknown when none.
int VirtualKeyToQtKey(int vk, bool extended, Qt::KeyboardModifiers* modifiers);
// The scan code of the key (set 1, as key messages carry it in bits 16-23); 0 when unknown.
int VirtualKeyScanCode(int vk);
// The lParam of a key message: repeat count, scan code, extended bit, Alt context, previous
// state and transition.
LPARAM MakeKeyLParam(int vk, bool extended, bool up, bool wasDown, bool alt, int repeat = 1);

// The key message of a Qt key event: WM_KEYDOWN / WM_KEYUP, or WM_SYSKEYDOWN / WM_SYSKEYUP
// when Alt is held without Ctrl, and for F10. False for a key without a virtual key.
struct KeyMessage {
    UINT message = 0;
    int vk = 0;
    LPARAM lParam = 0;
    bool extended = false;
};
bool KeyEventToMessage(const QKeyEvent& e, KeyMessage& out);
// The characters that the key produces as WM_CHAR (WM_SYSCHAR with Alt), as the platform's
// key translation gives them: Backspace 8, Tab 9, Enter 13, Escape 27, Ctrl+letter 1..26;
// none for Delete and keys without text.
QString KeyEventChars(const QKeyEvent& e);
// Records the key and the modifier keys of the event in the keyboard state (platform/KeyState.h),
// and Num Lock's state as far as the event tells it.
void RecordKeyState(const QKeyEvent& e, int vk);
