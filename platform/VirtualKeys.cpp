/*
 * Pairs the names of virtual keys with their codes in one table that is filled once and then only
 * read. The table's constructor appends the entries in a fixed order, and VirtualKeyNames hands
 * out the array with the number of entries in use. A caller walks that many entries from the
 * returned pointer.
 */
#include "platform/VirtualKeys.h"

#include <array>

namespace {
struct Table {
    // Fixed storage, larger than the list: the constructor fills 101 of the 110 slots and the rest
    // stay value-initialised, so a reader must stop at count.
    std::array<VirtualKeyName, 110> names{};
    int count = 0;
    // The index is not checked against the array's size, so the size above must grow before the
    // list passes 110 entries.
    void Add(const char* name, int vk) { names[size_t(count++)] = {name, vk}; }
    Table()
    {
        Add("VK_LBUTTON", VK_LBUTTON);
        Add("VK_RBUTTON", VK_RBUTTON);
        Add("VK_CANCEL", VK_CANCEL);
        Add("VK_MBUTTON", VK_MBUTTON);
        Add("VK_BACK", VK_BACK);
        Add("VK_TAB", VK_TAB);
        Add("VK_CLEAR", VK_CLEAR);
        Add("VK_RETURN", VK_RETURN);
        Add("VK_SHIFT", VK_SHIFT);
        Add("VK_CONTROL", VK_CONTROL);
        Add("VK_MENU", VK_MENU);
        Add("VK_PAUSE", VK_PAUSE);
        Add("VK_CAPITAL", VK_CAPITAL);
        Add("VK_ESCAPE", VK_ESCAPE);
        Add("VK_SPACE", VK_SPACE);
        Add("VK_PRIOR", VK_PRIOR);
        Add("VK_NEXT", VK_NEXT);
        Add("VK_END", VK_END);
        Add("VK_HOME", VK_HOME);
        Add("VK_LEFT", VK_LEFT);
        Add("VK_UP", VK_UP);
        Add("VK_RIGHT", VK_RIGHT);
        Add("VK_DOWN", VK_DOWN);
        Add("VK_SELECT", VK_SELECT);
        Add("VK_PRINT", VK_PRINT);
        Add("VK_EXECUTE", VK_EXECUTE);
        Add("VK_SNAPSHOT", VK_SNAPSHOT);
        Add("VK_INSERT", VK_INSERT);
        Add("VK_DELETE", VK_DELETE);
        Add("VK_HELP", VK_HELP);
        Add("VK_LWIN", VK_LWIN);
        Add("VK_RWIN", VK_RWIN);
        Add("VK_APPS", VK_APPS);
        Add("VK_SLEEP", VK_SLEEP);
        static const char* const numpad[] = {"VK_NUMPAD0", "VK_NUMPAD1", "VK_NUMPAD2", "VK_NUMPAD3", "VK_NUMPAD4",
                                             "VK_NUMPAD5", "VK_NUMPAD6", "VK_NUMPAD7", "VK_NUMPAD8", "VK_NUMPAD9"};
        // Relies on the ten digit codes being consecutive: i = 7 pairs "VK_NUMPAD7" with
        // VK_NUMPAD0 + 7. The names must therefore stay in digit order.
        for (int i = 0; i < 10; ++i)
            Add(numpad[i], VK_NUMPAD0 + i);
        Add("VK_MULTIPLY", VK_MULTIPLY);
        Add("VK_ADD", VK_ADD);
        Add("VK_SEPARATOR", VK_SEPARATOR);
        Add("VK_SUBTRACT", VK_SUBTRACT);
        Add("VK_DECIMAL", VK_DECIMAL);
        Add("VK_DIVIDE", VK_DIVIDE);
        static const char* const fkeys[] = {"VK_F1",  "VK_F2",  "VK_F3",  "VK_F4",  "VK_F5",  "VK_F6",
                                            "VK_F7",  "VK_F8",  "VK_F9",  "VK_F10", "VK_F11", "VK_F12",
                                            "VK_F13", "VK_F14", "VK_F15", "VK_F16", "VK_F17", "VK_F18",
                                            "VK_F19", "VK_F20", "VK_F21", "VK_F22", "VK_F23", "VK_F24"};
        // The same scheme for the function keys, offset by one: i = 0 is F1 and i = 23 is F24, so
        // the bound must match the number of names.
        for (int i = 0; i < 24; ++i)
            Add(fkeys[i], VK_F1 + i);
        Add("VK_NUMLOCK", VK_NUMLOCK);
        Add("VK_SCROLL", VK_SCROLL);
        // The left and right modifiers have codes of their own, apart from the general VK_SHIFT,
        // VK_CONTROL and VK_MENU entered earlier.
        Add("VK_LSHIFT", VK_LSHIFT);
        Add("VK_RSHIFT", VK_RSHIFT);
        Add("VK_LCONTROL", VK_LCONTROL);
        Add("VK_RCONTROL", VK_RCONTROL);
        Add("VK_LMENU", VK_LMENU);
        Add("VK_RMENU", VK_RMENU);
        Add("VK_VOLUME_MUTE", VK_VOLUME_MUTE);
        Add("VK_VOLUME_DOWN", VK_VOLUME_DOWN);
        Add("VK_VOLUME_UP", VK_VOLUME_UP);
        Add("VK_MEDIA_NEXT_TRACK", VK_MEDIA_NEXT_TRACK);
        Add("VK_MEDIA_PREV_TRACK", VK_MEDIA_PREV_TRACK);
        Add("VK_MEDIA_STOP", VK_MEDIA_STOP);
        Add("VK_MEDIA_PLAY_PAUSE", VK_MEDIA_PLAY_PAUSE);
        Add("VK_OEM_1", VK_OEM_1);
        Add("VK_OEM_PLUS", VK_OEM_PLUS);
        Add("VK_OEM_COMMA", VK_OEM_COMMA);
        Add("VK_OEM_MINUS", VK_OEM_MINUS);
        Add("VK_OEM_PERIOD", VK_OEM_PERIOD);
        Add("VK_OEM_2", VK_OEM_2);
        Add("VK_OEM_3", VK_OEM_3);
        Add("VK_OEM_4", VK_OEM_4);
        Add("VK_OEM_5", VK_OEM_5);
        Add("VK_OEM_6", VK_OEM_6);
        Add("VK_OEM_7", VK_OEM_7);
        Add("VK_OEM_102", VK_OEM_102);
    }
};
} // namespace

// The returned pointer refers to the shared table, which the caller must not free.
const VirtualKeyName* VirtualKeyNames(int& count)
{
    // Built on the first call, with initialisation that C++ makes safe between threads; later
    // calls return the same array.
    static const Table table;
    count = table.count;
    return table.names.data();
}
