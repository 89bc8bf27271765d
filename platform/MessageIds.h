#pragma once
// Every window message number that the layers exchange, by name. Command ids live with the
// resources (platform/ResourceIds.h); timer ids with the window that sets them.
#include "platform/WindowMessages.h"

// What a connection tells its owner window, wParam the connection.
namespace SocketMsgs {
enum : UINT {
    Connect = WM_APP + 0,     // connect done; lParam the error code (0 connected)
    Received = WM_APP + 1,    // message received (lParam a CBaseMsg* for a data socket; a drain for quote links)
    Closed = WM_APP + 2,      // peer closed
    Failed = WM_APP + 3,      // failure; lParam a static text
    Accept = WM_APP + 5,      // a listener has a connection to accept (sent)
    AcceptError = WM_APP + 6, // a listener failed (sent)
};
}

// Steps that the session posts to its own receiver, to run after the message at hand.
namespace SessionMsgs {
enum : UINT {
    DropQuoteLink = WM_APP + 0x300, // wParam the quote connection whose message did not decode
    DecodeErrorLogout,              // wParam the message type whose body did not decode
    DropLocalClient,                // wParam the local client whose message did not decode
};
}

// What the main window and the console view receive besides the connections' notices.
namespace AppMsgs {
enum : UINT {
    RouteResults = WM_APP + 0x20E, // the route measurement's results are ready
    AutomationFirst = 1126,        // automation requests handed to the user-interface thread: 1126 to 1132
    AutomationLast = 1132,
    SymbolLookupClosed = 1134, // to the console view
};
}

// What the order entry forms post to their frame.
namespace OrderEntryMsgs {
enum : UINT {
    SwitchForm = WM_APP + 0x207,      // show the expanded form
    SwitchFormRerun = WM_APP + 0x208, // show the expanded form, then run the pending hot key again
};
}

// What the typed edits of the control library post to themselves.
namespace EditFieldMsgs {
enum : UINT {
    QtyRegroup = WM_APP + 0x20B, // a quantity edit regroups its text (wParam 1: and selects it all)
};
}

// The desktop platform's own message numbers, notification codes and the values they carry, with the
// platform's names and numbers (window classes port with them unchanged).
constexpr UINT WM_NULL = 0x0000;
constexpr UINT WM_CREATE = 0x0001;
constexpr UINT WM_DESTROY = 0x0002;
constexpr UINT WM_MOVE = 0x0003;
constexpr UINT WM_SIZE = 0x0005;
constexpr UINT WM_ACTIVATE = 0x0006;
constexpr UINT WM_SETFOCUS = 0x0007;
constexpr UINT WM_KILLFOCUS = 0x0008;
constexpr UINT WM_ENABLE = 0x000A;
constexpr UINT WM_SETTEXT = 0x000C;
constexpr UINT WM_GETTEXT = 0x000D;
constexpr UINT WM_PAINT = 0x000F;
constexpr UINT WM_CLOSE = 0x0010;
constexpr UINT WM_SYSCOLORCHANGE = 0x0015;
constexpr UINT WM_SHOWWINDOW = 0x0018;
constexpr UINT WM_GETMINMAXINFO = 0x0024;
constexpr UINT WM_SETFONT = 0x0030;
constexpr UINT WM_NOTIFY = 0x004E;
constexpr UINT WM_CONTEXTMENU = 0x007B;
constexpr UINT WM_KEYDOWN = 0x0100;
constexpr UINT WM_KEYUP = 0x0101;
constexpr UINT WM_CHAR = 0x0102;
constexpr UINT WM_SYSKEYDOWN = 0x0104;
constexpr UINT WM_SYSKEYUP = 0x0105;
constexpr UINT WM_SYSCHAR = 0x0106;
constexpr UINT WM_INITDIALOG = 0x0110;
constexpr UINT WM_COMMAND = 0x0111;
constexpr UINT WM_SYSCOMMAND = 0x0112;
constexpr UINT WM_TIMER = 0x0113;
constexpr UINT WM_INITMENUPOPUP = 0x0117;
// A menu item highlighted: wParam the item's id and its MF_ flags (0xFFFF: the menu closed).
constexpr UINT WM_MENUSELECT = 0x011F;
constexpr UINT WM_MOUSEMOVE = 0x0200;
constexpr UINT WM_LBUTTONDOWN = 0x0201;
constexpr UINT WM_LBUTTONUP = 0x0202;
constexpr UINT WM_LBUTTONDBLCLK = 0x0203;
constexpr UINT WM_RBUTTONDOWN = 0x0204;
constexpr UINT WM_RBUTTONUP = 0x0205;
constexpr UINT WM_RBUTTONDBLCLK = 0x0206;
constexpr UINT WM_MBUTTONDOWN = 0x0207;
constexpr UINT WM_MBUTTONUP = 0x0208;
constexpr UINT WM_MBUTTONDBLCLK = 0x0209;
constexpr UINT WM_MOUSEWHEEL = 0x020A;
constexpr UINT WM_IDLEUPDATECMDUI = 0x0363; // the class library's command-update pass
constexpr UINT WM_SOCKET_NOTIFY = 0x0373;   // the class library's socket notification
// Property sheets and tree views (window layer).
constexpr UINT WM_KICKIDLE = 0x036A; // a modal dialog's loop went idle (sent by the idle pass)
constexpr UINT WM_USER = 0x0400;

// Button, edit, combo box, list box and static notifications (the high word of WM_COMMAND's wParam).
constexpr UINT BN_CLICKED = 0;
constexpr UINT BN_DOUBLECLICKED = 5;
constexpr UINT BN_SETFOCUS = 6;
constexpr UINT BN_KILLFOCUS = 7;
constexpr UINT EN_SETFOCUS = 0x0100;
constexpr UINT EN_KILLFOCUS = 0x0200;
constexpr UINT EN_CHANGE = 0x0300;
constexpr UINT EN_UPDATE = 0x0400;
constexpr UINT EN_MAXTEXT = 0x0501;
constexpr UINT CBN_SELCHANGE = 1;
constexpr UINT CBN_DBLCLK = 2;
constexpr UINT CBN_SETFOCUS = 3;
constexpr UINT CBN_KILLFOCUS = 4;
constexpr UINT CBN_EDITCHANGE = 5;
constexpr UINT CBN_EDITUPDATE = 6;
constexpr UINT CBN_DROPDOWN = 7;
constexpr UINT CBN_CLOSEUP = 8;
constexpr UINT CBN_SELENDOK = 9;
constexpr UINT CBN_SELENDCANCEL = 10;
constexpr UINT LBN_SELCHANGE = 1;
constexpr UINT LBN_DBLCLK = 2;
constexpr UINT LBN_SELCANCEL = 3;
constexpr UINT LBN_SETFOCUS = 4;
constexpr UINT LBN_KILLFOCUS = 5;
constexpr UINT STN_CLICKED = 0;
constexpr UINT STN_DBLCLK = 1;

// WM_NOTIFY codes (NMHDR::code), negative numbers as unsigned.
constexpr UINT NM_CLICK = UINT(-2);
constexpr UINT NM_DBLCLK = UINT(-3);
constexpr UINT NM_RETURN = UINT(-4);
constexpr UINT NM_RCLICK = UINT(-5);
constexpr UINT NM_RDBLCLK = UINT(-6);
constexpr UINT NM_SETFOCUS = UINT(-7);
constexpr UINT NM_KILLFOCUS = UINT(-8);
constexpr UINT LVN_ITEMCHANGED = UINT(-101);
// Property sheets and tree views (window layer).
constexpr UINT TVN_SELCHANGING = UINT(-450); // non-zero result refuses the change
constexpr UINT TVN_SELCHANGED = UINT(-451);

// Mouse message wParam bits.
constexpr WPARAM MK_LBUTTON = 0x0001;
constexpr WPARAM MK_RBUTTON = 0x0002;
constexpr WPARAM MK_SHIFT = 0x0004;
constexpr WPARAM MK_CONTROL = 0x0008;
constexpr WPARAM MK_MBUTTON = 0x0010;

// WM_SIZE kinds.
constexpr WPARAM SIZE_RESTORED = 0;
constexpr WPARAM SIZE_MINIMIZED = 1;
constexpr WPARAM SIZE_MAXIMIZED = 2;

// WM_SYSCOMMAND commands.
constexpr WPARAM SC_SIZE = 0xF000;
constexpr WPARAM SC_MOVE = 0xF010;
constexpr WPARAM SC_MINIMIZE = 0xF020;
constexpr WPARAM SC_MAXIMIZE = 0xF030;
constexpr WPARAM SC_CLOSE = 0xF060;
constexpr WPARAM SC_RESTORE = 0xF120;

// Owner drawing, control colours, mouse tracking and capture, scrolling, up-down and tool-tip
// controls (window layer).
constexpr UINT WM_DRAWITEM = 0x002B;
constexpr UINT WM_MEASUREITEM = 0x002C;
constexpr UINT WM_CTLCOLORMSGBOX = 0x0132;
constexpr UINT WM_CTLCOLOREDIT = 0x0133;
constexpr UINT WM_CTLCOLORLISTBOX = 0x0134;
constexpr UINT WM_CTLCOLORBTN = 0x0135;
constexpr UINT WM_CTLCOLORDLG = 0x0136;
constexpr UINT WM_CTLCOLORSCROLLBAR = 0x0137;
constexpr UINT WM_CTLCOLORSTATIC = 0x0138;
constexpr UINT WM_HSCROLL = 0x0114;
constexpr UINT WM_VSCROLL = 0x0115;
constexpr UINT WM_CAPTURECHANGED = 0x0215;
constexpr UINT WM_MOUSELEAVE = 0x02A3;
constexpr WPARAM SB_THUMBPOSITION = 4;
constexpr UINT UDN_DELTAPOS = UINT(-722);
constexpr UINT TTN_NEEDTEXTW = UINT(-530);
constexpr UINT ODT_LISTBOX = 2;
constexpr UINT ODT_COMBOBOX = 3;
constexpr UINT ODT_BUTTON = 4;
constexpr UINT ODA_DRAWENTIRE = 0x0001;
constexpr UINT ODA_SELECT = 0x0002;
constexpr UINT ODA_FOCUS = 0x0004;
constexpr UINT ODS_SELECTED = 0x0001;
constexpr UINT ODS_GRAYED = 0x0002;
constexpr UINT ODS_DISABLED = 0x0004;
constexpr UINT ODS_CHECKED = 0x0008;
constexpr UINT ODS_FOCUS = 0x0010;
constexpr UINT ODS_DEFAULT = 0x0020;
constexpr UINT ODS_HOTLIGHT = 0x0040;
constexpr UINT TME_LEAVE = 0x0002;

// The parts of a message's wParam and lParam.
constexpr WPARAM MAKEWPARAM(unsigned low, unsigned high)
{
    return WPARAM(quint32((low & 0xFFFF) | ((high & 0xFFFF) << 16)));
}
constexpr LPARAM MAKELPARAM(unsigned low, unsigned high)
{
    return LPARAM(quint32((low & 0xFFFF) | ((high & 0xFFFF) << 16)));
}
constexpr unsigned LOWORD(quintptr v)
{
    return unsigned(v & 0xFFFF);
}
constexpr unsigned HIWORD(quintptr v)
{
    return unsigned((v >> 16) & 0xFFFF);
}
// Signed coordinates of a mouse message's lParam.
constexpr int GET_X_LPARAM(LPARAM l)
{
    return int(qint16(l & 0xFFFF));
}
constexpr int GET_Y_LPARAM(LPARAM l)
{
    return int(qint16((l >> 16) & 0xFFFF));
}
