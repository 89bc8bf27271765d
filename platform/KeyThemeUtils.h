#pragma once
// Keyboard tests of key messages, the themed-drawing test and the colours of
// the dark look.
#include <QtGlobal>

#include "platform/ColorRef.h"

// A key-down message of Return while Ctrl is held.
bool IsCtrlEnter(quint32 message, quint32 wParam, qint64 lParam);
// A key-down message of the keypad's Enter (Return with the extended-key bit).
bool IsKeypadEnter(quint32 message, quint32 wParam, qint64 lParam);
bool IsKeyDown(int vk);
// False only when the appearance scheme is exactly "Windows Standard".
bool IsThemedAppearance();
bool IsVistaThemedAppearance();
// The dark look's colour of a system-colour index; 0xFFFFFF for indexes it does not set.
// While system colours are used (UseSystemColors), the system colour of the index.
COLORREF GetDarkThemeColor(int index);
