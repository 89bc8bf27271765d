// CGlobal: the names of the hot-key actions, the text of a key combination, the actions
// that belong to no single window and the key handling that the quick order-entry windows
// share (keypad quantities, Enter, arrows, digit and letter shortcuts).
#include <cstdlib>

#include "core/cache/BaseCache.h"
#include "core/cache/RegBase.h"
#include "core/cache/WindowHost.h"
#include "core/global/Global.h"
#include "platform/KeyState.h"
#include "platform/MessageIds.h"
#include "platform/ResourceIds.h"
#include "platform/VirtualKeys.h"
#include "platform/Resources.h"

namespace {

// Resource text of each action code; 0: no name (28), negative: a fixed text.
constexpr int kActionText[] = {
    0,                                                                         // 0
    IDS_SIDE_BUY, IDS_SIDE_SELL, IDS_SIDE_SHORT,                               // 1-3
    IDS_SIDE_BUY_MINUS, IDS_SIDE_SELL_PLUS, IDS_SIDE_SHORT_EXEMPT,             // 4-6
    IDS_HK_CLOSE_POS, IDS_HK_CLOSE_HALF,                                       // 7-8
    IDS_HK_CXL_LAST, IDS_HK_CXL_SPECIFIC, IDS_HK_CXLREP_QTY, IDS_HK_CXLREP_PRICE, // 9-12
    IDS_HK_BUY_LOWER, IDS_HK_SELL_LOWER, IDS_WORD_SHORT,                       // 13-15
    IDS_HK_L1_TM, IDS_HK_QTY_FIELD, IDS_HK_ORDER_ATTRIB, IDS_HK_CVR_ALL,       // 16-19
    IDS_HK_CVR_ALL_LONG, IDS_HK_CVR_ALL_SHORT, IDS_HK_CXL_ALL, IDS_HK_CXL_ALL_BUY, // 20-23
    IDS_HK_CXL_ALL_SELL, IDS_HK_CXL_ALL_SHORT, IDS_HK_CXL_ALL_SELL_SHORT,      // 24-26
    IDS_HK_SET_LINK_SYM, 0, IDS_HK_INVALID,                                    // 27-29
    IDS_HK_FOCUS_TO_OE, IDS_HK_QUICK_OE, IDS_HK_CLEAR_WND, IDS_HK_LINKED_OE_TAB, // 30-33
    IDS_HK_QUICK_CHANGE, IDS_HK_TOGGLE_FILTER, IDS_HK_RESTORE_ALL, IDS_HK_MINIMIZE_ALL, // 34-37
    IDS_HK_WINDOWS_TOOLBAR, IDS_HK_WINDOWS_MENU, IDS_HK_ZOOM_IN, IDS_HK_ZOOM_OUT, // 38-41
    IDS_HK_L2_TAB, IDS_HK_CXL_ALL_ORDERS, IDS_HK_WINDOW_TAB, IDS_HK_CXL_SMART_SWIPE, // 42-45
    IDS_HK_CXL_MODE, IDS_HK_CLOSE_OE_WND, IDS_HK_INC_QTY, IDS_HK_DEC_QTY,      // 46-49
    IDS_HK_INC_PRICE, IDS_HK_DEC_PRICE, IDS_HK_NEXT_DEST, IDS_HK_PREV_DEST,    // 50-53
    IDS_HK_CXL_ALL_BEST, IDS_HK_CXL_BEST_BUYS, IDS_HK_CXL_BEST_SELLS,          // 54-56
    IDS_SIDE_BUY_COVER, IDS_HK_CVR_ALL_PUTS, IDS_HK_CVR_ALL_CALLS,             // 57-59
    IDS_HK_POS_SUM, IDS_HK_LOCATE_MON, IDS_HK_AGGREGATE, IDS_HK_CXL_OUTSIDE,   // 60-63
    -64, IDS_HK_CURRENT, -66,                                                  // 64-66
};
// The table index is the action code, so this comes to 66 and grows with the table. A new code
// must also be entered in kOrder of ParseHotkeyActionName, or its name is not found again.
constexpr int kLastAction = int(std::size(kActionText)) - 1;

// Digits and letters have key codes equal to their characters, so the code itself is the text. A
// key with no entry gives an empty text, and FormatHotkeyText then shows the modifiers alone.
QString KeyName(int key)
{
    if (key >= '0' && key <= '9') return QString(QChar(key));
    if (key >= 'A' && key <= 'Z') return QString(QChar(key));
    if (key >= 96 && key <= 105) return QStringLiteral("Num %1").arg(key - 96);
    if (key >= 112 && key <= 135) return QStringLiteral("F%1").arg(key - 111);
    switch (key) {
    case 3: return LoadResString(IDS_KEY_CXL);
    case 8: return QStringLiteral("Back");
    case 9: return QStringLiteral("Tab");
    case 12: return LoadResString(IDS_KEY_CLEAR);
    case 13: return QStringLiteral("Return");
    case 18: return QStringLiteral("Menu");
    case 19: return QStringLiteral("Pause");
    case 20: return QStringLiteral("Cap");
    case 27: return QStringLiteral("Esc");
    case 32: return QStringLiteral("Space");
    case 33: return QStringLiteral("Prior");
    case 34: return QStringLiteral("Next");
    case 35: return LoadResString(IDS_KEY_END);
    case 36: return QStringLiteral("Home");
    case 37: return QStringLiteral("Left");
    case 38: return QStringLiteral("Up");
    case 39: return QStringLiteral("Right");
    case 40: return QStringLiteral("Down");
    case 41: return QStringLiteral("Select");
    case 42: return QStringLiteral("Print Screen");
    case 43: return QStringLiteral("Exec");
    case 45: return QStringLiteral("Insert");
    case 106: return QStringLiteral("Num *");
    case 107: return QStringLiteral("Num +");
    case 109: return QStringLiteral("Num -");
    case 110: return QStringLiteral("Num Del");
    case 111: return QStringLiteral("Num /");
    case 144: return QStringLiteral("Num Lock");
    case 145: return QStringLiteral("Scroll Lock");
    case 186: return QStringLiteral(";");
    case 187: return QStringLiteral("=");
    case 188: return QStringLiteral(",");
    case 189: return QStringLiteral("-");
    case 190: return QStringLiteral(".");
    case 191: return QStringLiteral("/");
    case 192: return QStringLiteral("`");
    case 219: return QStringLiteral("[");
    case 220: return QStringLiteral("\\");
    case 221: return QStringLiteral("]");
    case 222: return QStringLiteral("'");
    default: return {};
    }
}

} // namespace

QString CHotKeyTexts::GetHotkeyActionName(int code)
{
    // Keeps the index inside the table. Code 0 is turned away here, while code 28 passes and ends
    // as an empty text below.
    if (code < 1 || code > kLastAction) return {};
    const int text = kActionText[code];
    if (text == -64) return QStringLiteral("Close Quarter");
    if (text == -66) return QStringLiteral("Cxl All Selected Syms");
    return text > 0 ? LoadResString(quint32(text)) : QString();
}

// Works backwards: it builds the name of each code in kOrder and compares it exactly, case
// included. The names are those the resources give now, so a text kept from another language gives
// 0. If two codes share a text, the one earlier in kOrder wins.
int CHotKeyTexts::ParseHotkeyActionName(const QString& name)
{
    if (name.isEmpty()) return 0;
    // The order of comparison puts "Close Quarter" after the close actions.
    static constexpr int kOrder[] = {1,  2,  3,  4,  5,  6,  7,  8,  64, 9,  10, 11, 12, 13, 14, 15, 16, 17,
                                     18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 29, 30, 31, 32, 33, 34, 35, 36,
                                     37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 50, 51, 52, 53, 54,
                                     55, 56, 57, 58, 59, 60, 61, 62, 63, 65, 66};
    for (int code : kOrder) {
        if (GetHotkeyActionName(code) == name) return code;
    }
    return 0;
}

// The parts are joined in the fixed order Ctrl, Shift, Alt, key. No separator is added here, so
// whatever stands between them has to be in the resource texts. Key 112 with Shift gives the Shift
// text followed by "F1".
QString CHotKeyTexts::FormatHotkeyText(int key, int modifiers)
{
    QString text;
    if (modifiers & HotkeyCtrl) text += LoadResString(IDS_KEY_CTRL);
    if (modifiers & HotkeyShift) text += LoadResString(IDS_KEY_SHIFT);
    if (modifiers & HotkeyAlt) text += LoadResString(IDS_KEY_ALT);
    return text + KeyName(key);
}

// With keypadUnit 0, digit 3 gives "300", or "3000" when alternate; digit 10, the keypad's zero
// key, gives "1000". A keypadUnit outside 0 to 2 leaves the unit at 0, so the text is "0".
QString CGlobal::KeypadQtyText(int digit, bool alternate) const
{
    int unit = 0;
    switch (m_orderKeys.keypadUnit) {
    case 0: unit = alternate ? 1000 : 100; break;
    case 1: unit = alternate ? 100 : 1000; break;
    case 2: unit = alternate ? 1000 : 10000; break;
    default: break;
    }
    return QString::number(qint64(digit) * unit);
}

// ---------------------------------------------------------------- actions and order-entry keys

void CGlobal::RunHotKeyAction(int action, CRegBase* window)
{
    CWindowHost& host = GetWindowHost();
    switch (action) {
    case 30: host.SwitchToFocusWindow(); break;
    case 36: host.RestoreAllWindows(window); break;
    case 37: host.MinimizeAllWindows(window); break;
    case 38: host.ShowToolbarAtCursor(); break;
    case 39: host.ShowWindowsMenuAtCursor(); break;
    case 43: host.CancelAllOpenOrders(window); break;
    case 44: host.ActivateNextWindow(window); break;
    case 45: GetCache().CancelAllSwipeOrders(nullptr, window, true); break;
    // The window may be null here, and a window of another type stays open.
    case 47:
        if (window && IsOrderEntryWindowType(window->WindowType())) host.PostCloseRequest(window);
        break;
    case 60: host.ActivatePositionSummary(); break;
    case 61: OpenLocateMonitor(); break;
    default: break; // the windows handle the order actions themselves
    }
}

namespace {

// Windows sends WM_SYSKEYDOWN in place of WM_KEYDOWN while Alt is held; without it the Alt+digit
// and Alt+O shortcuts would be dropped.
bool IsKeyDownMsg(UINT message)
{
    return message == WM_KEYDOWN || message == WM_SYSKEYDOWN;
}

// The digit of a keypad key by its navigation code (the keypad without Num Lock, or with
// Shift held): Insert 10, End 1, Down 2, Next 3, Left 4, Clear 5, Right 6, Home 7, Up 8, Prior 9.
int KeypadNavigationDigit(WPARAM key)
{
    switch (key) {
    case VK_INSERT: return 10;
    case VK_END: return 1;
    case VK_DOWN: return 2;
    case VK_NEXT: return 3;
    case VK_LEFT: return 4;
    case VK_CLEAR: return 5;
    case VK_RIGHT: return 6;
    case VK_HOME: return 7;
    case VK_UP: return 8;
    case VK_PRIOR: return 9;
    // 0 can mean "not a keypad key" because the keypad's zero key counts as 10.
    default: return 0;
    }
}

} // namespace

// Catches Shift with a keypad digit. While Num Lock is on, Windows then reports the navigation
// code instead of the digit code, so the code itself tells that Shift is held and the alternate
// unit is taken. With keypadUnit 0, Shift and keypad 3 arrive as VK_NEXT and write 3 x 1000 =
// "3000". True means that the key is used up.
bool CGlobal::HandleKeypadQty(UINT message, WPARAM key, LPARAM flags, IOrderEntryKeyFields& fields)
{
    if (!IsKeyDownMsg(message) || !m_orderKeys.keypadQty || !Keys::IsKeyToggled(Keys::VkNumLock)) return false;
    // These keys send the same codes as the keypad and differ by this bit; without the test a
    // plain arrow key would overwrite the quantity instead of stepping the price.
    if (quint32(flags) & Keys::ExtendedKeyBit) return false; // the separate arrow and page keys
    const int digit = KeypadNavigationDigit(key);
    if (digit == 0) return false;
    fields.SetQuantityText(KeypadQtyText(digit, true));
    return true;
}

void CGlobal::HandleOrderEntryKeys(UINT message, WPARAM key, LPARAM flags, IOrderEntryKeyFields& fields,
                                   int positionQty)
{
    if (!IsKeyDownMsg(message)) return;
    // Has to come before the arrow test: Shift with keypad 8 arrives as VK_UP and would otherwise
    // step the price.
    if (HandleKeypadQty(message, key, flags, fields)) return;
    const COrderEntryKeys& k = m_orderKeys;
    const bool ctrl = Keys::IsKeyDown(VK_CONTROL);
    const bool shift = Keys::IsKeyDown(VK_SHIFT);
    const bool alt = Keys::IsKeyDown(VK_MENU) || message == WM_SYSKEYDOWN;
    // For VK_RETURN this bit marks the Enter key of the keypad.
    const bool extended = (quint32(flags) & Keys::ExtendedKeyBit) != 0;

    if (key == VK_RETURN) {
        // Bit 30 is set when the key was already down, so holding Enter does not send the order
        // again and again.
        if (quint32(flags) & (1u << 30)) return; // auto-repeated
        // Ctrl+Enter sends whatever the settings say. Without Ctrl, the keypad's Enter sends
        // unless keypadEnterNoSend is set, and the main Enter sends if enterSends is set.
        const bool sends = ctrl || (extended ? !k.keypadEnterNoSend : k.enterSends);
        if (sends) fields.SendOrder();
        return;
    }
    if (key == VK_CONTROL) {
        // Pressing Ctrl empties the quantity so that the digits typed while it is held build a new
        // one: Ctrl with 2, 5, 0 gives "250".
        if (k.ctrlDigitMode) fields.SetQuantityText(QString());
        return;
    }
    if (key == VK_LEFT || key == VK_RIGHT || key == VK_UP || key == VK_DOWN) {
        if (!fields.CanStepPrice()) return;
        const bool upDown = key == VK_UP || key == VK_DOWN;
        // Right and Up step by +1, Left and Down by -1. The second argument tells the two pairs
        // apart, so the window can give each its own step.
        fields.StepPrice(key == VK_RIGHT || key == VK_UP ? 1 : -1, upDown, shift);
        return;
    }
    // digit is the multiplier for KeypadQtyText, typed the character to append; -1 means that the
    // key is no digit. They differ for the keypad's zero key, which multiplies as 10 but is typed
    // as "0", while the zero of the main row is 0 in both.
    int digit = -1;
    QChar typed;
    if (key >= '0' && key <= '9') {
        digit = int(key - '0');
        typed = QChar(char16_t(key));
    } else if (key >= VK_NUMPAD0 && key <= VK_NUMPAD0 + 9) {
        digit = key == VK_NUMPAD0 ? 10 : int(key - VK_NUMPAD0);
        typed = QChar(char16_t('0' + (key - VK_NUMPAD0)));
    }
    if (digit >= 0) {
        // Appending with Ctrl goes first, then Alt for the second quantity; in a window without
        // one, Alt+digit falls through to the first quantity. With keypadUnit 0 and shiftMode on,
        // 5 writes "500" and Shift+5 "5000".
        if (k.ctrlDigitMode && ctrl)
            fields.SetQuantityText(fields.QuantityText() + typed);
        else if (k.altMode && alt && fields.HasSecondQuantity())
            fields.SetSecondQuantityText(KeypadQtyText(digit, false));
        else
            fields.SetQuantityText(KeypadQtyText(digit, k.shiftMode && shift));
        return;
    }
    // Ctrl and Shift hold back C, H and K just in the modes that give those modifiers a meaning
    // with the digits.
    const bool plainLetter = !(k.ctrlDigitMode && ctrl) && !(k.shiftMode && shift);
    // Each of these letters returns even when it did nothing, so a configured shortcut for C, H,
    // K, M or O is not reached.
    switch (key) {
    case 'C':
        // A short position of -300 gives "300". The widening comes before abs because the lowest
        // int has no positive counterpart in 32 bits.
        if (plainLetter) fields.SetQuantityText(QString::number(std::abs(qint64(positionQty))));
        return;
    case 'H':
        if (plainLetter) fields.SetQuantityText(QString::number(HalfQuantity(positionQty, m_hundredsRounding)));
        return;
    case 'K':
        // Adds a zero at the end, so "5" becomes "50".
        if (plainLetter) fields.SetQuantityText(fields.QuantityText() + u'0');
        return;
    case 'M': fields.SetPriceText(LoadResString(IDS_PRICE_MKT)); return;
    case 'O':
        if (k.altMode && alt) fields.SelectFirstSecondQuantity();
        return;
    default: break;
    }
    if (key < 0x20 || key > 0xFF) return;
    const QChar letter = QChar(char16_t(key));
    auto it = k.shortcutLetters.constFind(letter);
    // Letter keys arrive as capitals, so a shortcut stored under "a" is found at the second try.
    // The capital goes first: if "A" is stored with an empty text, "a" is not tried and nothing is
    // written.
    if (it == k.shortcutLetters.constEnd()) it = k.shortcutLetters.constFind(letter.toLower());
    if (it != k.shortcutLetters.constEnd() && !it->isEmpty()) fields.SetShortcutText(*it);
}
