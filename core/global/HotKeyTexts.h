#pragma once
// Hot-key actions and keys as the trader reads them, in the loaded language
// (core/global/HotKeyActions.cpp). CGlobal is one.
#include <QString>

class CHotKeyTexts {
public:
    // Modifier flags of a key combination.
    enum HotkeyModifiers { HotkeyShift = 1, HotkeyCtrl = 2, HotkeyAlt = 4 };
    // The display name of an action code; empty for 28 and codes outside the table.
    static QString GetHotkeyActionName(int code);
    // The code of a display name (exact, with case); 0 for none.
    static int ParseHotkeyActionName(const QString& name);
    // "Ctrl + ", "Shift + ", "Alt + " as set, then the key's name (none for a key without one).
    static QString FormatHotkeyText(int key, int modifiers);
};
