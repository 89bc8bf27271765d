/*
 * Translates between Qt keys and Windows virtual keys, scan codes and key-message parameters,
 * using constant tables searched in order. KeyEventToMessage builds a message number and lParam by
 * way of QtKeyToVirtualKey and MakeKeyLParam, KeyEventChars gives the characters that belong to a
 * press, and RecordKeyState writes the key, the modifiers and the locks into the shared Keys
 * state. VirtualKeyToQtKey goes the other way; several Qt keys share one virtual key there, so the
 * order of tables and rows decides which comes back.
 */
#include "platformgui/KeyMap.h"

#include <QGuiApplication>

#include "platform/KeyState.h"
#include "platform/MessageIds.h"

namespace {

// One Qt key and its virtual key. A Qt key has one row in its table, while a virtual key may have
// several; the usual, unshifted key must then come first, because the way back takes the first
// match.
struct Pair {
    int qt;
    int vk;
};

// Keys whose code does not depend on the keypad.
constexpr Pair kPlain[] = {
    {Qt::Key_Escape, VK_ESCAPE},
    {Qt::Key_Tab, VK_TAB},
    {Qt::Key_Backtab, VK_TAB},
    {Qt::Key_Backspace, VK_BACK},
    {Qt::Key_Return, VK_RETURN},
    {Qt::Key_Pause, VK_PAUSE},
    {Qt::Key_Clear, VK_CLEAR},
    {Qt::Key_Shift, VK_SHIFT},
    {Qt::Key_Control, VK_CONTROL},
    {Qt::Key_Alt, VK_MENU},
    {Qt::Key_CapsLock, VK_CAPITAL},
    {Qt::Key_ScrollLock, VK_SCROLL},
    {Qt::Key_Help, VK_HELP},
    {Qt::Key_Space, VK_SPACE},
    {Qt::Key_Select, VK_SELECT},
    {Qt::Key_Execute, VK_EXECUTE},
    {Qt::Key_Sleep, VK_SLEEP},
    {Qt::Key_Equal, VK_OEM_PLUS},
    {Qt::Key_Semicolon, VK_OEM_1},
    {Qt::Key_Colon, VK_OEM_1},
    {Qt::Key_Less, VK_OEM_COMMA},
    {Qt::Key_Greater, VK_OEM_PERIOD},
    {Qt::Key_Question, VK_OEM_2},
    {Qt::Key_QuoteLeft, VK_OEM_3},
    {Qt::Key_AsciiTilde, VK_OEM_3},
    {Qt::Key_BracketLeft, VK_OEM_4},
    {Qt::Key_BraceLeft, VK_OEM_4},
    {Qt::Key_Backslash, VK_OEM_5},
    {Qt::Key_Bar, VK_OEM_5},
    {Qt::Key_BracketRight, VK_OEM_6},
    {Qt::Key_BraceRight, VK_OEM_6},
    {Qt::Key_Apostrophe, VK_OEM_7},
    {Qt::Key_QuoteDbl, VK_OEM_7},
    {Qt::Key_Underscore, VK_OEM_MINUS},
    {Qt::Key_Exclam, '1'},
    {Qt::Key_At, '2'},
    {Qt::Key_NumberSign, '3'},
    {Qt::Key_Dollar, '4'},
    {Qt::Key_Percent, '5'},
    {Qt::Key_AsciiCircum, '6'},
    {Qt::Key_Ampersand, '7'},
    {Qt::Key_ParenLeft, '9'},
    {Qt::Key_ParenRight, '0'},
    {Qt::Key_VolumeMute, VK_VOLUME_MUTE},
    {Qt::Key_VolumeDown, VK_VOLUME_DOWN},
    {Qt::Key_VolumeUp, VK_VOLUME_UP},
    {Qt::Key_MediaNext, VK_MEDIA_NEXT_TRACK},
    {Qt::Key_MediaPrevious, VK_MEDIA_PREV_TRACK},
    {Qt::Key_MediaStop, VK_MEDIA_STOP},
    {Qt::Key_MediaTogglePlayPause, VK_MEDIA_PLAY_PAUSE},
    {Qt::Key_MediaPlay, VK_MEDIA_PLAY_PAUSE},
};

// Keys that always carry the extended bit.
constexpr Pair kExtended[] = {
    {Qt::Key_Enter, VK_RETURN},    {Qt::Key_Print, VK_SNAPSHOT}, {Qt::Key_SysReq, VK_SNAPSHOT},
    {Qt::Key_NumLock, VK_NUMLOCK}, {Qt::Key_Meta, VK_LWIN},      {Qt::Key_Super_L, VK_LWIN},
    {Qt::Key_Super_R, VK_RWIN},    {Qt::Key_Menu, VK_APPS},      {Qt::Key_AltGr, VK_MENU},
};

// Navigation keys: extended unless on the keypad.
constexpr Pair kNavigation[] = {
    {Qt::Key_Insert, VK_INSERT}, {Qt::Key_Delete, VK_DELETE}, {Qt::Key_Home, VK_HOME},   {Qt::Key_End, VK_END},
    {Qt::Key_Left, VK_LEFT},     {Qt::Key_Up, VK_UP},         {Qt::Key_Right, VK_RIGHT}, {Qt::Key_Down, VK_DOWN},
    {Qt::Key_PageUp, VK_PRIOR},  {Qt::Key_PageDown, VK_NEXT},
};

// Keys that differ on the keypad: {Qt key, main keyboard, keypad}.
struct Split {
    int qt;
    int main;
    int keypad;
};
// Qt names the character where Windows names the key, so an asterisk typed on the main keyboard
// becomes '8', the key that carries it on a US layout.
constexpr Split kSplit[] = {
    {Qt::Key_Asterisk, '8', VK_MULTIPLY},       {Qt::Key_Plus, VK_OEM_PLUS, VK_ADD},
    {Qt::Key_Minus, VK_OEM_MINUS, VK_SUBTRACT}, {Qt::Key_Period, VK_OEM_PERIOD, VK_DECIMAL},
    {Qt::Key_Comma, VK_OEM_COMMA, VK_DECIMAL},  {Qt::Key_Slash, VK_OEM_2, VK_DIVIDE},
};

// Set-1 scan codes by virtual key.
struct Scan {
    int vk;
    int code;
};
// Keys that share a physical place or differ only in the extended bit share a code: VK_HOME and
// VK_NUMPAD7 are both 0x47. The search goes by virtual key, so each still finds its own row.
// Extended keys stand here with the plain code, without a prefix; MakeKeyLParam marks them in bit
// 24.
constexpr Scan kScan[] = {
    {VK_ESCAPE, 0x01},    {'1', 0x02},           {'2', 0x03},         {'3', 0x04},        {'4', 0x05},
    {'5', 0x06},          {'6', 0x07},           {'7', 0x08},         {'8', 0x09},        {'9', 0x0A},
    {'0', 0x0B},          {VK_OEM_MINUS, 0x0C},  {VK_OEM_PLUS, 0x0D}, {VK_BACK, 0x0E},    {VK_TAB, 0x0F},
    {'Q', 0x10},          {'W', 0x11},           {'E', 0x12},         {'R', 0x13},        {'T', 0x14},
    {'Y', 0x15},          {'U', 0x16},           {'I', 0x17},         {'O', 0x18},        {'P', 0x19},
    {VK_OEM_4, 0x1A},     {VK_OEM_6, 0x1B},      {VK_RETURN, 0x1C},   {VK_CONTROL, 0x1D}, {'A', 0x1E},
    {'S', 0x1F},          {'D', 0x20},           {'F', 0x21},         {'G', 0x22},        {'H', 0x23},
    {'J', 0x24},          {'K', 0x25},           {'L', 0x26},         {VK_OEM_1, 0x27},   {VK_OEM_7, 0x28},
    {VK_OEM_3, 0x29},     {VK_SHIFT, 0x2A},      {VK_OEM_5, 0x2B},    {'Z', 0x2C},        {'X', 0x2D},
    {'C', 0x2E},          {'V', 0x2F},           {'B', 0x30},         {'N', 0x31},        {'M', 0x32},
    {VK_OEM_COMMA, 0x33}, {VK_OEM_PERIOD, 0x34}, {VK_OEM_2, 0x35},    {VK_DIVIDE, 0x35},  {VK_RSHIFT, 0x36},
    {VK_MULTIPLY, 0x37},  {VK_SNAPSHOT, 0x37},   {VK_MENU, 0x38},     {VK_SPACE, 0x39},   {VK_CAPITAL, 0x3A},
    {VK_F1, 0x3B},        {VK_F2, 0x3C},         {VK_F3, 0x3D},       {VK_F4, 0x3E},      {VK_F5, 0x3F},
    {VK_F6, 0x40},        {VK_F7, 0x41},         {VK_F8, 0x42},       {VK_F9, 0x43},      {VK_F10, 0x44},
    {VK_NUMLOCK, 0x45},   {VK_PAUSE, 0x45},      {VK_SCROLL, 0x46},   {VK_HOME, 0x47},    {VK_NUMPAD7, 0x47},
    {VK_UP, 0x48},        {VK_NUMPAD8, 0x48},    {VK_PRIOR, 0x49},    {VK_NUMPAD9, 0x49}, {VK_SUBTRACT, 0x4A},
    {VK_LEFT, 0x4B},      {VK_NUMPAD4, 0x4B},    {VK_CLEAR, 0x4C},    {VK_NUMPAD5, 0x4C}, {VK_RIGHT, 0x4D},
    {VK_NUMPAD6, 0x4D},   {VK_ADD, 0x4E},        {VK_END, 0x4F},      {VK_NUMPAD1, 0x4F}, {VK_DOWN, 0x50},
    {VK_NUMPAD2, 0x50},   {VK_NEXT, 0x51},       {VK_NUMPAD3, 0x51},  {VK_INSERT, 0x52},  {VK_NUMPAD0, 0x52},
    {VK_DELETE, 0x53},    {VK_DECIMAL, 0x53},    {VK_OEM_102, 0x56},  {VK_F11, 0x57},     {VK_F12, 0x58},
    {VK_LWIN, 0x5B},      {VK_RWIN, 0x5C},       {VK_APPS, 0x5D},
};

} // namespace

// Letters, digits and function keys are computed from their ranges, the rest is looked up table by
// table, and the first hit returns. With the keypad flag Key_5 gives VK_NUMPAD0 + 5, without it
// '5'.
VirtualKey QtKeyToVirtualKey(int qtKey, Qt::KeyboardModifiers modifiers)
{
    const bool keypad = modifiers.testFlag(Qt::KeypadModifier);
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) return {'A' + (qtKey - Qt::Key_A), false};
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
        return {keypad ? VK_NUMPAD0 + (qtKey - Qt::Key_0) : '0' + (qtKey - Qt::Key_0), false};
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24) return {VK_F1 + (qtKey - Qt::Key_F1), false};
    for (const Pair& p : kNavigation) {
        // Home from the main block is extended; the keypad's Home, sent with Num Lock off, has the
        // same virtual key without the bit.
        if (p.qt == qtKey) return {p.vk, !keypad};
    }
    for (const Split& s : kSplit) {
        // Of the keypad's operators only the slash is extended, which tells it from VK_OEM_2 with
        // the same scan code 0x35.
        if (s.qt == qtKey) return {keypad ? s.keypad : s.main, keypad && s.keypad == VK_DIVIDE};
    }
    for (const Pair& p : kExtended) {
        if (p.qt == qtKey) return {p.vk, true};
    }
    for (const Pair& p : kPlain) {
        if (p.qt == qtKey) return {p.vk, false};
    }
    return {};
}

// Gives Qt::Key_unknown when nothing matches. The modifiers pointer may be null; otherwise its
// target is overwritten, with KeypadModifier or with none. The extended argument is read only for
// VK_RETURN, where it chooses Enter over Return.
int VirtualKeyToQtKey(int vk, bool extended, Qt::KeyboardModifiers* modifiers)
{
    Qt::KeyboardModifiers m;
    int key = Qt::Key_unknown;
    if (vk >= 'A' && vk <= 'Z') {
        key = Qt::Key_A + (vk - 'A');
    } else if (vk >= '0' && vk <= '9') {
        key = Qt::Key_0 + (vk - '0');
    } else if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD9) {
        key = Qt::Key_0 + (vk - VK_NUMPAD0);
        m |= Qt::KeypadModifier;
    } else if (vk >= VK_F1 && vk <= VK_F24) {
        key = Qt::Key_F1 + (vk - VK_F1);
    } else if (vk == VK_RETURN) {
        key = extended ? Qt::Key_Enter : Qt::Key_Return;
        if (extended) m |= Qt::KeypadModifier;
    } else {
        for (const Pair& p : kNavigation) {
            if (p.vk == vk) key = p.qt;
        }
        for (const Split& s : kSplit) {
            // Stops at the first hit, also one from the navigation table. VK_DECIMAL therefore
            // ends at the Period row and does not reach Comma.
            if (key != Qt::Key_unknown) break;
            // The main column is passed over for Asterisk and Plus, because they are shifted
            // characters: VK_OEM_PLUS goes on to kPlain and comes back as Key_Equal.
            if (s.keypad == vk) {
                key = s.qt;
                m |= Qt::KeypadModifier;
            } else if (s.main == vk && s.qt != Qt::Key_Asterisk && s.qt != Qt::Key_Plus) {
                key = s.qt;
            }
        }
        for (const Pair& p : kExtended) {
            // VK_MENU is held back so that kPlain answers with Key_Alt, not this table's
            // Key_AltGr. VK_LWIN gives Key_Meta, whose row stands before Key_Super_L.
            if (key == Qt::Key_unknown && p.vk == vk && vk != VK_RETURN && vk != VK_MENU) key = p.qt;
        }
        for (const Pair& p : kPlain) {
            // The first row stands: VK_TAB gives Key_Tab rather than Key_Backtab, and VK_OEM_1
            // gives Key_Semicolon rather than Key_Colon.
            if (key == Qt::Key_unknown && p.vk == vk) key = p.qt;
        }
        if (key == Qt::Key_Comma && vk == VK_DECIMAL) key = Qt::Key_Period;
    }
    if (modifiers) *modifiers = m;
    return key;
}

// Gives 0 for a key without a row, such as VK_F13.
int VirtualKeyScanCode(int vk)
{
    for (const Scan& s : kScan) {
        if (s.vk == vk) return s.code;
    }
    return 0;
}

// Packs the lParam of a key message. A first press of the main keyboard's Home gives 1 | 0x47 <<
// 16 | 1 << 24 = 0x01470001; its release adds bits 30 and 31 and gives 0xC1470001.
LPARAM MakeKeyLParam(int vk, bool extended, bool up, bool wasDown, bool alt, int repeat)
{
    // The count has the low 16 bits to itself; without the upper bound a larger one would run into
    // the scan code.
    quint32 l = quint32(qBound(1, repeat, 0xFFFF));
    l |= quint32(VirtualKeyScanCode(vk) & 0xFF) << 16;
    if (extended) l |= 1u << 24;
    if (alt) l |= 1u << 29;
    // A released key was down before, so a release sets this bit whatever wasDown says.
    if (wasDown || up) l |= 1u << 30;
    if (up) l |= 1u << 31;
    return LPARAM(l);
}

// Returns false and leaves out untouched when the key has no virtual key.
bool KeyEventToMessage(const QKeyEvent& e, KeyMessage& out)
{
    const VirtualKey v = QtKeyToVirtualKey(e.key(), e.modifiers());
    if (!v.vk) return false;
    const bool up = e.type() == QEvent::KeyRelease;
    const Qt::KeyboardModifiers mods = e.modifiers();
    // The press of Alt counts as Alt held even if the event's modifiers do not show it yet; its
    // release counts only if they still do.
    const bool alt = mods.testFlag(Qt::AltModifier) || (e.key() == Qt::Key_Alt && !up);
    // Alt+A is a system key, Ctrl+Alt+A an ordinary one although bit 29 is still set for it. F10
    // and Alt itself are system keys with or without other modifiers.
    const bool sys = (alt && !mods.testFlag(Qt::ControlModifier)) || v.vk == VK_F10 || e.key() == Qt::Key_Alt;
    out.vk = v.vk;
    out.extended = v.extended;
    out.message = up ? (sys ? WM_SYSKEYUP : WM_KEYUP) : (sys ? WM_SYSKEYDOWN : WM_KEYDOWN);
    // Auto-repeat stands for "was down", so a first press has bit 30 clear and its repeats have it
    // set.
    out.lParam = MakeKeyLParam(v.vk, v.extended, up, e.isAutoRepeat(), alt, qMax(1, e.count()));
    return true;
}

QString KeyEventChars(const QKeyEvent& e)
{
    // Releases give no characters, nor does Delete, whatever text Qt attaches to it.
    if (e.type() != QEvent::KeyPress || e.key() == Qt::Key_Delete) return {};
    QString text = e.text();
    // Enter and Return give a carriage return whatever the event's text holds, as Backtab gives a
    // plain tab below.
    if (e.key() == Qt::Key_Enter || e.key() == Qt::Key_Return) return QStringLiteral("\r");
    if (e.key() == Qt::Key_Backtab) return QStringLiteral("\t");
    // Ctrl+C gives Key_C - Key_A + 1 = 3. Both Ctrl tests leave out Ctrl with Alt, the form in
    // which AltGr arrives on Windows, so characters typed with AltGr keep their text.
    const Qt::KeyboardModifiers mods = e.modifiers();
    // Ctrl with a letter gives its control character, also where Qt gives the letter.
    if (mods.testFlag(Qt::ControlModifier) && !mods.testFlag(Qt::AltModifier) && e.key() >= Qt::Key_A &&
        e.key() <= Qt::Key_Z)
        return QString(QChar(char16_t(e.key() - Qt::Key_A + 1)));
    // Text below 0x20 passes on, because it already is a control character.
    if (mods.testFlag(Qt::ControlModifier) && !mods.testFlag(Qt::AltModifier) && !text.isEmpty() &&
        text[0].unicode() >= 0x20)
        return {}; // Ctrl with another key gives no character
    if (text.size() == 1 && text[0].unicode() == 0x7F) return {};
    return text;
}

namespace {

// Num Lock's (and Caps Lock's) state as the key event tells it. A key from the X server carries the lock in its
// modifier state (Mod2). Otherwise: the Num Lock key flips it, and a keypad key pressed without
// Shift shows it (a digit or the decimal point with it on, a navigation key with it off; Shift
// swaps the two, so a shifted keypad key says nothing).
void RecordNumLock(const QKeyEvent& e, int vk)
{
    constexpr quint32 X11NumLockMask = 0x10;  // Mod2Mask
    constexpr quint32 X11CapsLockMask = 0x02; // LockMask
    // Counting the release of a lock key too would flip its state straight back.
    if (e.type() != QEvent::KeyPress) return;
    // Both conditions are needed: the masks hold only for X11 modifier bits, and an event made by
    // the program, with scan code 0, would otherwise read as both locks off.
    if (e.nativeScanCode() != 0 && QGuiApplication::platformName() == QLatin1String("xcb")) {
        Keys::SetKeyToggled(Keys::VkNumLock, (e.nativeModifiers() & X11NumLockMask) != 0);
        Keys::SetKeyToggled(VK_CAPITAL, (e.nativeModifiers() & X11CapsLockMask) != 0);
        return;
    }
    if (vk == VK_CAPITAL) {
        // Holding the key sends repeated presses but toggles the lock once, so repeats are
        // ignored.
        if (!e.isAutoRepeat()) Keys::SetKeyToggled(VK_CAPITAL, !Keys::IsKeyToggled(VK_CAPITAL));
        return;
    }
    if (vk == VK_NUMLOCK) {
        if (!e.isAutoRepeat()) Keys::SetKeyToggled(Keys::VkNumLock, !Keys::IsKeyToggled(Keys::VkNumLock));
        return;
    }
    const Qt::KeyboardModifiers mods = e.modifiers();
    if (!mods.testFlag(Qt::KeypadModifier) || mods.testFlag(Qt::ShiftModifier)) return;
    const int key = e.key();
    if ((key >= Qt::Key_0 && key <= Qt::Key_9) || key == Qt::Key_Period || key == Qt::Key_Comma) {
        Keys::SetKeyToggled(Keys::VkNumLock, true);
        return;
    }
    // Keypad keys that are the same with the lock on or off, such as plus or Enter, fall to the
    // default and leave the state alone.
    switch (key) {
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Insert:
    case Qt::Key_Delete:
    case Qt::Key_Clear: Keys::SetKeyToggled(Keys::VkNumLock, false); break;
    default: break;
    }
}

} // namespace

// Any event type but KeyPress marks the key as up. CHotKeyCtrl asks Keys for the held modifiers,
// so this has to run before a key message is handled there.
void RecordKeyState(const QKeyEvent& e, int vk)
{
    const Qt::KeyboardModifiers mods = e.modifiers();
    const bool down = e.type() == QEvent::KeyPress;
    RecordNumLock(e, vk);
    Keys::SetKeyDown(vk, down);
    // The event's modifiers bring the other modifier keys into step, also after a press or release
    // that never arrived here. The event's own key is left out, since Qt's modifiers may not
    // include it yet and would undo the state just set.
    if (vk != VK_SHIFT) Keys::SetKeyDown(VK_SHIFT, mods.testFlag(Qt::ShiftModifier));
    if (vk != VK_CONTROL) Keys::SetKeyDown(VK_CONTROL, mods.testFlag(Qt::ControlModifier));
    if (vk != VK_MENU) Keys::SetKeyDown(VK_MENU, mods.testFlag(Qt::AltModifier));
}
