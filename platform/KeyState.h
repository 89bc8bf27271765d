#pragma once
// The keyboard state that the desktop platform kept for every program: which
// virtual keys are held down now. The input layer records key presses and
// releases here (virtual-key codes, 0 to 255); anyone may ask.
#include <QtGlobal>

namespace Keys {
// Window messages and virtual keys that the key helpers read.
constexpr quint32 WmKeyDown = 0x0100;
constexpr quint32 WmKeyUp = 0x0101;
constexpr int VkReturn = 0x0D;
constexpr int VkShift = 0x10;
constexpr int VkControl = 0x11;
constexpr int VkMenu = 0x12;
// Bit of a key message's lParam set for an extended key (the keypad's Enter).
constexpr quint32 ExtendedKeyBit = 1u << 24;

void SetKeyDown(int vk, bool down);
bool IsKeyDown(int vk);
void ReleaseAllKeys();

// ---- rules: the toggle state of the lock keys, Num Lock and Caps Lock (Num Lock is taken as on
// until the input layer says otherwise: the keypad's digits arrive as digits; Caps Lock as off)
constexpr int VkNumLock = 0x90;
void SetKeyToggled(int vk, bool on);
bool IsKeyToggled(int vk);
} // namespace Keys
