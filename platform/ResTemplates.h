#pragma once
// The templates of the language bundles besides texts: dialogs (type 5), menus (type 4) and
// accelerator tables (type 9), in the bundle's own binary form, written by the resource
// compiler and read by the window layer; and the style bits and flags those templates carry,
// with the desktop platform's names and values.
//
// Binary forms, integers little-endian; a text is u16 length (UTF-16 units) then its units:
//   dialog:  u16 version 1, u32 style, u32 exStyle, i16 x, y, cx, cy, u16 point size,
//            u16 weight, u8 italic, u8 charset, text face, text caption, u32 menu id,
//            text class, u16 item count, items:
//              u32 style, u32 exStyle, i32 id, i16 x, y, cx, cy, text class,
//              u8 text kind (0 a text, 1 a resource id), then the text or u32 id
//   menu:    u16 version 1, a list: u16 count, items: u16 flags, u32 id, text, and for
//            MF_POPUP the item's own list (at most 8 levels, 4096 items in all)
//   accel:   u16 version 1, u16 count, entries: u8 flags, u16 key, u32 command
// Readers check every count and length against the data and refuse what does not fit.
#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

// Window styles.
constexpr quint32 WS_OVERLAPPED = 0x00000000;
constexpr quint32 WS_POPUP = 0x80000000;
constexpr quint32 WS_CHILD = 0x40000000;
constexpr quint32 WS_MINIMIZE = 0x20000000;
constexpr quint32 WS_VISIBLE = 0x10000000;
constexpr quint32 WS_DISABLED = 0x08000000;
constexpr quint32 WS_CLIPSIBLINGS = 0x04000000;
constexpr quint32 WS_CLIPCHILDREN = 0x02000000;
constexpr quint32 WS_MAXIMIZE = 0x01000000;
constexpr quint32 WS_CAPTION = 0x00C00000;
constexpr quint32 WS_BORDER = 0x00800000;
constexpr quint32 WS_DLGFRAME = 0x00400000;
constexpr quint32 WS_VSCROLL = 0x00200000;
constexpr quint32 WS_HSCROLL = 0x00100000;
constexpr quint32 WS_SYSMENU = 0x00080000;
constexpr quint32 WS_THICKFRAME = 0x00040000;
constexpr quint32 WS_GROUP = 0x00020000;
constexpr quint32 WS_TABSTOP = 0x00010000;
constexpr quint32 WS_MINIMIZEBOX = 0x00020000;
constexpr quint32 WS_MAXIMIZEBOX = 0x00010000;
constexpr quint32 WS_OVERLAPPEDWINDOW =
    WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
constexpr quint32 WS_POPUPWINDOW = WS_POPUP | WS_BORDER | WS_SYSMENU;

constexpr quint32 WS_EX_DLGMODALFRAME = 0x00000001;
constexpr quint32 WS_EX_NOPARENTNOTIFY = 0x00000004;
constexpr quint32 WS_EX_TOPMOST = 0x00000008;
constexpr quint32 WS_EX_ACCEPTFILES = 0x00000010;
constexpr quint32 WS_EX_TRANSPARENT = 0x00000020;
constexpr quint32 WS_EX_TOOLWINDOW = 0x00000080;
constexpr quint32 WS_EX_WINDOWEDGE = 0x00000100;
constexpr quint32 WS_EX_CLIENTEDGE = 0x00000200;
constexpr quint32 WS_EX_CONTEXTHELP = 0x00000400;
constexpr quint32 WS_EX_RIGHT = 0x00001000;
constexpr quint32 WS_EX_CONTROLPARENT = 0x00010000;
constexpr quint32 WS_EX_STATICEDGE = 0x00020000;
constexpr quint32 WS_EX_APPWINDOW = 0x00040000;

// Dialog styles.
constexpr quint32 DS_ABSALIGN = 0x0001;
constexpr quint32 DS_SYSMODAL = 0x0002;
constexpr quint32 DS_3DLOOK = 0x0004;
constexpr quint32 DS_FIXEDSYS = 0x0008;
constexpr quint32 DS_NOFAILCREATE = 0x0010;
constexpr quint32 DS_SETFONT = 0x0040;
constexpr quint32 DS_MODALFRAME = 0x0080;
constexpr quint32 DS_NOIDLEMSG = 0x0100;
constexpr quint32 DS_SETFOREGROUND = 0x0200;
constexpr quint32 DS_CONTROL = 0x0400;
constexpr quint32 DS_CENTER = 0x0800;
constexpr quint32 DS_CENTERMOUSE = 0x1000;
constexpr quint32 DS_CONTEXTHELP = 0x2000;
constexpr quint32 DS_SHELLFONT = DS_SETFONT | DS_FIXEDSYS;

// Edit styles.
constexpr quint32 ES_LEFT = 0x0000;
constexpr quint32 ES_CENTER = 0x0001;
constexpr quint32 ES_RIGHT = 0x0002;
constexpr quint32 ES_MULTILINE = 0x0004;
constexpr quint32 ES_UPPERCASE = 0x0008;
constexpr quint32 ES_LOWERCASE = 0x0010;
constexpr quint32 ES_PASSWORD = 0x0020;
constexpr quint32 ES_AUTOVSCROLL = 0x0040;
constexpr quint32 ES_AUTOHSCROLL = 0x0080;
constexpr quint32 ES_NOHIDESEL = 0x0100;
constexpr quint32 ES_OEMCONVERT = 0x0400;
constexpr quint32 ES_READONLY = 0x0800;
constexpr quint32 ES_WANTRETURN = 0x1000;
constexpr quint32 ES_NUMBER = 0x2000;

// Button styles.
constexpr quint32 BS_PUSHBUTTON = 0x0000;
constexpr quint32 BS_DEFPUSHBUTTON = 0x0001;
constexpr quint32 BS_CHECKBOX = 0x0002;
constexpr quint32 BS_AUTOCHECKBOX = 0x0003;
constexpr quint32 BS_RADIOBUTTON = 0x0004;
constexpr quint32 BS_3STATE = 0x0005;
constexpr quint32 BS_AUTO3STATE = 0x0006;
constexpr quint32 BS_GROUPBOX = 0x0007;
constexpr quint32 BS_USERBUTTON = 0x0008;
constexpr quint32 BS_AUTORADIOBUTTON = 0x0009;
constexpr quint32 BS_PUSHBOX = 0x000A;
constexpr quint32 BS_OWNERDRAW = 0x000B;
constexpr quint32 BS_TYPEMASK = 0x000F;
constexpr quint32 BS_LEFTTEXT = 0x0020;
constexpr quint32 BS_RIGHTBUTTON = BS_LEFTTEXT;
constexpr quint32 BS_TEXT = 0x0000;
constexpr quint32 BS_ICON = 0x0040;
constexpr quint32 BS_BITMAP = 0x0080;
constexpr quint32 BS_LEFT = 0x0100;
constexpr quint32 BS_RIGHT = 0x0200;
constexpr quint32 BS_CENTER = 0x0300;
constexpr quint32 BS_TOP = 0x0400;
constexpr quint32 BS_BOTTOM = 0x0800;
constexpr quint32 BS_VCENTER = 0x0C00;
constexpr quint32 BS_PUSHLIKE = 0x1000;
constexpr quint32 BS_MULTILINE = 0x2000;
constexpr quint32 BS_NOTIFY = 0x4000;
constexpr quint32 BS_FLAT = 0x8000;

// Static styles.
constexpr quint32 SS_LEFT = 0x0000;
constexpr quint32 SS_CENTER = 0x0001;
constexpr quint32 SS_RIGHT = 0x0002;
constexpr quint32 SS_ICON = 0x0003;
constexpr quint32 SS_BLACKRECT = 0x0004;
constexpr quint32 SS_GRAYRECT = 0x0005;
constexpr quint32 SS_WHITERECT = 0x0006;
constexpr quint32 SS_BLACKFRAME = 0x0007;
constexpr quint32 SS_GRAYFRAME = 0x0008;
constexpr quint32 SS_WHITEFRAME = 0x0009;
constexpr quint32 SS_SIMPLE = 0x000B;
constexpr quint32 SS_LEFTNOWORDWRAP = 0x000C;
constexpr quint32 SS_OWNERDRAW = 0x000D;
constexpr quint32 SS_BITMAP = 0x000E;
constexpr quint32 SS_ETCHEDHORZ = 0x0010;
constexpr quint32 SS_ETCHEDVERT = 0x0011;
constexpr quint32 SS_ETCHEDFRAME = 0x0012;
constexpr quint32 SS_TYPEMASK = 0x001F;
constexpr quint32 SS_REALSIZECONTROL = 0x0040;
constexpr quint32 SS_NOPREFIX = 0x0080;
constexpr quint32 SS_NOTIFY = 0x0100;
constexpr quint32 SS_CENTERIMAGE = 0x0200;
constexpr quint32 SS_RIGHTJUST = 0x0400;
constexpr quint32 SS_REALSIZEIMAGE = 0x0800;
constexpr quint32 SS_SUNKEN = 0x1000;
constexpr quint32 SS_ENDELLIPSIS = 0x4000;

// Combo box styles.
constexpr quint32 CBS_SIMPLE = 0x0001;
constexpr quint32 CBS_DROPDOWN = 0x0002;
constexpr quint32 CBS_DROPDOWNLIST = 0x0003;
constexpr quint32 CBS_OWNERDRAWFIXED = 0x0010;
constexpr quint32 CBS_OWNERDRAWVARIABLE = 0x0020;
constexpr quint32 CBS_AUTOHSCROLL = 0x0040;
constexpr quint32 CBS_OEMCONVERT = 0x0080;
constexpr quint32 CBS_SORT = 0x0100;
constexpr quint32 CBS_HASSTRINGS = 0x0200;
constexpr quint32 CBS_NOINTEGRALHEIGHT = 0x0400;
constexpr quint32 CBS_DISABLENOSCROLL = 0x0800;
constexpr quint32 CBS_UPPERCASE = 0x2000;
constexpr quint32 CBS_LOWERCASE = 0x4000;

// List box styles.
constexpr quint32 LBS_NOTIFY = 0x0001;
constexpr quint32 LBS_SORT = 0x0002;
constexpr quint32 LBS_NOREDRAW = 0x0004;
constexpr quint32 LBS_MULTIPLESEL = 0x0008;
constexpr quint32 LBS_OWNERDRAWFIXED = 0x0010;
constexpr quint32 LBS_OWNERDRAWVARIABLE = 0x0020;
constexpr quint32 LBS_HASSTRINGS = 0x0040;
constexpr quint32 LBS_USETABSTOPS = 0x0080;
constexpr quint32 LBS_NOINTEGRALHEIGHT = 0x0100;
constexpr quint32 LBS_MULTICOLUMN = 0x0200;
constexpr quint32 LBS_WANTKEYBOARDINPUT = 0x0400;
constexpr quint32 LBS_EXTENDEDSEL = 0x0800;
constexpr quint32 LBS_DISABLENOSCROLL = 0x1000;
constexpr quint32 LBS_NOSEL = 0x4000;
constexpr quint32 LBS_STANDARD = LBS_NOTIFY | LBS_SORT | WS_VSCROLL | WS_BORDER;

// List control (report list) styles.
constexpr quint32 LVS_ICON = 0x0000;
constexpr quint32 LVS_REPORT = 0x0001;
constexpr quint32 LVS_SMALLICON = 0x0002;
constexpr quint32 LVS_LIST = 0x0003;
constexpr quint32 LVS_TYPEMASK = 0x0003;
constexpr quint32 LVS_SINGLESEL = 0x0004;
constexpr quint32 LVS_SHOWSELALWAYS = 0x0008;
constexpr quint32 LVS_SORTASCENDING = 0x0010;
constexpr quint32 LVS_SORTDESCENDING = 0x0020;
constexpr quint32 LVS_SHAREIMAGELISTS = 0x0040;
constexpr quint32 LVS_NOLABELWRAP = 0x0080;
constexpr quint32 LVS_AUTOARRANGE = 0x0100;
constexpr quint32 LVS_EDITLABELS = 0x0200;
constexpr quint32 LVS_OWNERDRAWFIXED = 0x0400;
constexpr quint32 LVS_OWNERDATA = 0x1000;
constexpr quint32 LVS_NOSCROLL = 0x2000;
constexpr quint32 LVS_NOCOLUMNHEADER = 0x4000;
constexpr quint32 LVS_NOSORTHEADER = 0x8000;

// Tree view styles.
constexpr quint32 TVS_HASBUTTONS = 0x0001;
constexpr quint32 TVS_HASLINES = 0x0002;
constexpr quint32 TVS_LINESATROOT = 0x0004;
constexpr quint32 TVS_DISABLEDRAGDROP = 0x0010;
constexpr quint32 TVS_SHOWSELALWAYS = 0x0020;

// Progress bar styles.
constexpr quint32 PBS_SMOOTH = 0x01;
constexpr quint32 PBS_VERTICAL = 0x04;
constexpr quint32 PBS_MARQUEE = 0x08;

// Menu item flags.
constexpr quint32 MF_STRING = 0x0000;
constexpr quint32 MF_ENABLED = 0x0000;
constexpr quint32 MF_UNCHECKED = 0x0000;
constexpr quint32 MF_BYCOMMAND = 0x0000;
constexpr quint32 MF_GRAYED = 0x0001;
constexpr quint32 MF_DISABLED = 0x0002;
constexpr quint32 MF_CHECKED = 0x0008;
constexpr quint32 MF_POPUP = 0x0010;
constexpr quint32 MF_MENUBARBREAK = 0x0020;
constexpr quint32 MF_MENUBREAK = 0x0040;
constexpr quint32 MF_OWNERDRAW = 0x0100;
constexpr quint32 MF_RADIOCHECK = 0x0200;
constexpr quint32 MF_BYPOSITION = 0x0400;
constexpr quint32 MF_SEPARATOR = 0x0800;
constexpr quint32 MF_HELP = 0x4000;

// Accelerator flags.
constexpr quint8 FVIRTKEY = 0x01;
constexpr quint8 FNOINVERT = 0x02;
constexpr quint8 FSHIFT = 0x04;
constexpr quint8 FCONTROL = 0x08;
constexpr quint8 FALT = 0x10;

// Every name above with its value, for resource scripts.
struct StyleName {
    const char* name;
    quint32 value;
};
const StyleName* StyleNames(int& count);

// One control of a dialog template. Geometry in dialog units.
struct CDialogItemTemplate {
    quint32 style = 0;
    quint32 exStyle = 0;
    qint32 id = 0;
    qint16 x = 0, y = 0, cx = 0, cy = 0;
    QString className; // "Button", "Edit", "Static", "ListBox", "ComboBox" or another class's name
    QString text;
    quint32 imageId = 0; // the text is this resource id (an icon or a bitmap) when textIsId
    bool textIsId = false;
};

class CDialogTemplate {
public:
    quint32 style = 0;
    quint32 exStyle = 0;
    qint16 x = 0, y = 0, cx = 0, cy = 0;
    quint16 pointSize = 0; // 0: no font given (the system's dialog font)
    quint16 weight = 0;
    bool italic = false;
    quint8 charset = 0;
    QString faceName;
    QString caption;
    quint32 menuId = 0;
    QString className;
    QList<CDialogItemTemplate> items; // in declaration order, which is the tab order

    QByteArray Write() const;
    // False (and out left empty) when the data is not a whole dialog template.
    static bool Read(QByteArrayView data, CDialogTemplate& out);
    // The first item of that id, null when none.
    const CDialogItemTemplate* FindItem(qint32 id) const;
};

struct CMenuItemTemplate {
    quint16 flags = 0; // MF_POPUP, MF_SEPARATOR, MF_GRAYED, MF_CHECKED, MF_MENUBARBREAK, ...
    quint32 id = 0;
    QString text;
    QList<CMenuItemTemplate> items; // a popup's items
};

class CMenuTemplate {
public:
    QList<CMenuItemTemplate> items;

    QByteArray Write() const;
    static bool Read(QByteArrayView data, CMenuTemplate& out);
    static constexpr int MaxDepth = 8;
    static constexpr int MaxItems = 4096;
};

// One accelerator: a virtual key (FVIRTKEY) or a character, the modifier flags and the command.
struct ACCEL {
    quint8 fVirt = 0;
    quint16 key = 0;
    quint32 cmd = 0;
};

class CAccelTemplate {
public:
    QList<ACCEL> entries;

    QByteArray Write() const;
    static bool Read(QByteArrayView data, CAccelTemplate& out);
};

// A toolbar: the size of its button images and its buttons by command id (0 a separator).
class CToolbarTemplate {
public:
    quint16 width = 16;
    quint16 height = 15;
    QList<quint32> items;

    QByteArray Write() const;
    static bool Read(QByteArrayView data, CToolbarTemplate& out);
    static constexpr int MaxItems = 1024;
};
