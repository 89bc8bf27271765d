/*
 * Stores dialog, menu, accelerator and toolbar templates as compact little-endian blocks and reads
 * them back, and supplies a table of style names with their values. Each Write sends its fields
 * through a Writer, and the matching Read takes them in the same order through a Reader; the
 * blocks carry no field tags, so the two must change together. A Read clears its result first,
 * fills a local template and hands it over only when the data proved well formed to its last byte.
 * Counts are checked against the bytes left before any list is reserved or filled.
 */
#include "platform/ResTemplates.h"

#include <QtEndian>
#include <array>

namespace {

// Opens each of the four kinds of block as the bytes 01 00. The readers refuse any other value,
// and empty data too, since a failed U16 gives 0. The constant is shared, so raising it for one
// layout makes the stored blocks of all four kinds unreadable.
constexpr quint16 kVersion = 1;

// Appends to out without an error state; limits on counts are the callers' concern.
class Writer {
public:
    QByteArray out;
    void U8(quint8 v) { out.append(char(v)); }
    void U16(quint16 v)
    {
        char b[2];
        qToLittleEndian(v, b);
        out.append(b, 2);
    }
    void U32(quint32 v)
    {
        char b[4];
        qToLittleEndian(v, b);
        out.append(b, 4);
    }
    // Stored as a count of UTF-16 units, then the units: "OK" becomes 02 00 4F 00 4B 00. The count
    // has 16 bits, so a longer text is cut to 65535 units to keep count and content in step.
    void Text(const QString& s)
    {
        const qsizetype n = qMin<qsizetype>(s.size(), 0xFFFF);
        U16(quint16(n));
        for (qsizetype i = 0; i < n; ++i)
            U16(s[i].unicode());
    }
};

// Reads within [p, end); any read past the end clears ok and gives zeros.
class Reader {
public:
    // Keeps pointers into the caller's bytes, which must outlive the Reader.
    explicit Reader(QByteArrayView d) : m_p(d.data()), m_end(d.data() + d.size()) {}
    // Once false it stays false, so a caller can read a run of fields and test it once at the end.
    bool ok = true;
    qsizetype Left() const { return m_end - m_p; }
    bool AtEnd() const { return m_p == m_end; }
    // Only checks; the caller moves m_p itself. Comparing n with the bytes left avoids forming a
    // pointer beyond the end of the data.
    bool Take(qsizetype n)
    {
        if (!ok || n > Left()) {
            ok = false;
            return false;
        }
        return true;
    }
    quint8 U8()
    {
        if (!Take(1)) return 0;
        return quint8(*m_p++);
    }
    quint16 U16()
    {
        if (!Take(2)) return 0;
        // Reads from any address, which matters because single-byte fields and texts leave later
        // numbers unaligned.
        const quint16 v = qFromLittleEndian<quint16>(m_p);
        m_p += 2;
        return v;
    }
    quint32 U32()
    {
        if (!Take(4)) return 0;
        const quint32 v = qFromLittleEndian<quint32>(m_p);
        m_p += 4;
        return v;
    }
    QString Text()
    {
        // When the count itself cannot be read, n is 0 and Take still fails because ok is already
        // false, so a truncated text gives an empty string and a failed Reader.
        const quint16 n = U16();
        if (!Take(qsizetype(n) * 2)) return {};
        QString s(n, Qt::Uninitialized);
        for (quint16 i = 0; i < n; ++i)
            s[i] = QChar(qFromLittleEndian<quint16>(m_p + 2 * i));
        m_p += 2 * qsizetype(n);
        return s;
    }

private:
    const char* m_p;
    const char* m_end;
};

// Smallest stored size of a dialog item, a menu item and an accelerator: what bounds their counts.
constexpr qsizetype kMinDialogItem = 4 + 4 + 4 + 8 + 2 + 1 + 2;
// 8 bytes: flags, id and the length of an empty text. A popup also stores its child count, so this
// is a lower bound and not the size of each item.
constexpr qsizetype kMinMenuItem = 2 + 4 + 2;
constexpr qsizetype kAccelSize = 1 + 2 + 4;

// Writes depth first: a popup's children, with a count of their own, follow its text directly,
// before the next item of the same level. Children of an item without MF_POPUP are not stored, and
// ReadMenuList tests the same flag to know whether a list follows.
void WriteMenuList(Writer& w, const QList<CMenuItemTemplate>& items)
{
    w.U16(quint16(qMin<qsizetype>(items.size(), 0xFFFF)));
    for (const CMenuItemTemplate& item : items) {
        w.U16(item.flags);
        w.U32(item.id);
        w.Text(item.text);
        if (item.flags & MF_POPUP) WriteMenuList(w, item.items);
    }
}

// Reads one level and calls itself for each popup. On false, items may be partly filled;
// CMenuTemplate::Read then drops the whole local template.
bool ReadMenuList(Reader& r, QList<CMenuItemTemplate>& items, int depth, int& total)
{
    // Bounds the recursion, so deeply nested data cannot exhaust the stack; the top level counts
    // as depth 1.
    if (depth > CMenuTemplate::MaxDepth) return false;
    const quint16 count = r.U16();
    // Refuses a count the remaining bytes cannot hold before reserve allocates for it: a count of
    // 1000 needs at least 8000 bytes left.
    if (!r.ok || qsizetype(count) * kMinMenuItem > r.Left()) return false;
    items.reserve(count);
    for (quint16 i = 0; i < count; ++i) {
        // total is shared by all levels, so MaxItems limits the whole menu and not each popup.
        if (++total > CMenuTemplate::MaxItems) return false;
        CMenuItemTemplate item;
        item.flags = r.U16();
        item.id = r.U32();
        item.text = r.Text();
        if (!r.ok) return false;
        if ((item.flags & MF_POPUP) && !ReadMenuList(r, item.items, depth + 1, total)) return false;
        items.append(std::move(item));
    }
    return r.ok;
}

// A fixed array filled from the front; count tells how many entries are in use. Add does not check
// the room, so names must be enlarged before more than 200 entries are added.
struct StyleTable {
    std::array<StyleName, 200> names{};
    int count = 0;
    void Add(const char* name, quint32 value) { names[size_t(count++)] = {name, value}; }
};

// Takes the identifier both as text and as value, so the two cannot drift apart. It expects a
// StyleTable called t in scope.
#define ORVIX_STYLE(name) t.Add(#name, name)

// Fills 174 of the 200 places, grouped by the prefix of the names. Field masks such as BS_TYPEMASK
// stand among the styles.
StyleTable MakeStyleTable()
{
    StyleTable t;
    ORVIX_STYLE(WS_OVERLAPPED);
    ORVIX_STYLE(WS_POPUP);
    ORVIX_STYLE(WS_CHILD);
    ORVIX_STYLE(WS_MINIMIZE);
    ORVIX_STYLE(WS_VISIBLE);
    ORVIX_STYLE(WS_DISABLED);
    ORVIX_STYLE(WS_CLIPSIBLINGS);
    ORVIX_STYLE(WS_CLIPCHILDREN);
    ORVIX_STYLE(WS_MAXIMIZE);
    ORVIX_STYLE(WS_CAPTION);
    ORVIX_STYLE(WS_BORDER);
    ORVIX_STYLE(WS_DLGFRAME);
    ORVIX_STYLE(WS_VSCROLL);
    ORVIX_STYLE(WS_HSCROLL);
    ORVIX_STYLE(WS_SYSMENU);
    ORVIX_STYLE(WS_THICKFRAME);
    ORVIX_STYLE(WS_GROUP);
    ORVIX_STYLE(WS_TABSTOP);
    ORVIX_STYLE(WS_MINIMIZEBOX);
    ORVIX_STYLE(WS_MAXIMIZEBOX);
    ORVIX_STYLE(WS_OVERLAPPEDWINDOW);
    ORVIX_STYLE(WS_POPUPWINDOW);
    // Second names for values already listed. The same value can therefore appear under several
    // names, and a search by value must not expect a single match.
    t.Add("WS_CHILDWINDOW", WS_CHILD);
    t.Add("WS_SIZEBOX", WS_THICKFRAME);
    t.Add("WS_TILED", WS_OVERLAPPED);
    ORVIX_STYLE(WS_EX_DLGMODALFRAME);
    ORVIX_STYLE(WS_EX_NOPARENTNOTIFY);
    ORVIX_STYLE(WS_EX_TOPMOST);
    ORVIX_STYLE(WS_EX_ACCEPTFILES);
    ORVIX_STYLE(WS_EX_TRANSPARENT);
    ORVIX_STYLE(WS_EX_TOOLWINDOW);
    ORVIX_STYLE(WS_EX_WINDOWEDGE);
    ORVIX_STYLE(WS_EX_CLIENTEDGE);
    ORVIX_STYLE(WS_EX_CONTEXTHELP);
    ORVIX_STYLE(WS_EX_RIGHT);
    ORVIX_STYLE(WS_EX_CONTROLPARENT);
    ORVIX_STYLE(WS_EX_STATICEDGE);
    ORVIX_STYLE(WS_EX_APPWINDOW);
    ORVIX_STYLE(DS_ABSALIGN);
    ORVIX_STYLE(DS_SYSMODAL);
    ORVIX_STYLE(DS_3DLOOK);
    ORVIX_STYLE(DS_FIXEDSYS);
    ORVIX_STYLE(DS_NOFAILCREATE);
    ORVIX_STYLE(DS_SETFONT);
    ORVIX_STYLE(DS_MODALFRAME);
    ORVIX_STYLE(DS_NOIDLEMSG);
    ORVIX_STYLE(DS_SETFOREGROUND);
    ORVIX_STYLE(DS_CONTROL);
    ORVIX_STYLE(DS_CENTER);
    ORVIX_STYLE(DS_CENTERMOUSE);
    ORVIX_STYLE(DS_CONTEXTHELP);
    ORVIX_STYLE(DS_SHELLFONT);
    ORVIX_STYLE(ES_LEFT);
    ORVIX_STYLE(ES_CENTER);
    ORVIX_STYLE(ES_RIGHT);
    ORVIX_STYLE(ES_MULTILINE);
    ORVIX_STYLE(ES_UPPERCASE);
    ORVIX_STYLE(ES_LOWERCASE);
    ORVIX_STYLE(ES_PASSWORD);
    ORVIX_STYLE(ES_AUTOVSCROLL);
    ORVIX_STYLE(ES_AUTOHSCROLL);
    ORVIX_STYLE(ES_NOHIDESEL);
    ORVIX_STYLE(ES_OEMCONVERT);
    ORVIX_STYLE(ES_READONLY);
    ORVIX_STYLE(ES_WANTRETURN);
    ORVIX_STYLE(ES_NUMBER);
    ORVIX_STYLE(BS_PUSHBUTTON);
    ORVIX_STYLE(BS_DEFPUSHBUTTON);
    ORVIX_STYLE(BS_CHECKBOX);
    ORVIX_STYLE(BS_AUTOCHECKBOX);
    ORVIX_STYLE(BS_RADIOBUTTON);
    ORVIX_STYLE(BS_3STATE);
    ORVIX_STYLE(BS_AUTO3STATE);
    ORVIX_STYLE(BS_GROUPBOX);
    ORVIX_STYLE(BS_USERBUTTON);
    ORVIX_STYLE(BS_AUTORADIOBUTTON);
    ORVIX_STYLE(BS_PUSHBOX);
    ORVIX_STYLE(BS_OWNERDRAW);
    ORVIX_STYLE(BS_TYPEMASK);
    ORVIX_STYLE(BS_LEFTTEXT);
    ORVIX_STYLE(BS_RIGHTBUTTON);
    ORVIX_STYLE(BS_TEXT);
    ORVIX_STYLE(BS_ICON);
    ORVIX_STYLE(BS_BITMAP);
    ORVIX_STYLE(BS_LEFT);
    ORVIX_STYLE(BS_RIGHT);
    ORVIX_STYLE(BS_CENTER);
    ORVIX_STYLE(BS_TOP);
    ORVIX_STYLE(BS_BOTTOM);
    ORVIX_STYLE(BS_VCENTER);
    ORVIX_STYLE(BS_PUSHLIKE);
    ORVIX_STYLE(BS_MULTILINE);
    ORVIX_STYLE(BS_NOTIFY);
    ORVIX_STYLE(BS_FLAT);
    ORVIX_STYLE(SS_LEFT);
    ORVIX_STYLE(SS_CENTER);
    ORVIX_STYLE(SS_RIGHT);
    ORVIX_STYLE(SS_ICON);
    ORVIX_STYLE(SS_BLACKRECT);
    ORVIX_STYLE(SS_GRAYRECT);
    ORVIX_STYLE(SS_WHITERECT);
    ORVIX_STYLE(SS_BLACKFRAME);
    ORVIX_STYLE(SS_GRAYFRAME);
    ORVIX_STYLE(SS_WHITEFRAME);
    ORVIX_STYLE(SS_SIMPLE);
    ORVIX_STYLE(SS_LEFTNOWORDWRAP);
    ORVIX_STYLE(SS_OWNERDRAW);
    ORVIX_STYLE(SS_BITMAP);
    ORVIX_STYLE(SS_ETCHEDHORZ);
    ORVIX_STYLE(SS_ETCHEDVERT);
    ORVIX_STYLE(SS_ETCHEDFRAME);
    ORVIX_STYLE(SS_TYPEMASK);
    ORVIX_STYLE(SS_REALSIZECONTROL);
    ORVIX_STYLE(SS_NOPREFIX);
    ORVIX_STYLE(SS_NOTIFY);
    ORVIX_STYLE(SS_CENTERIMAGE);
    ORVIX_STYLE(SS_RIGHTJUST);
    ORVIX_STYLE(SS_REALSIZEIMAGE);
    ORVIX_STYLE(SS_SUNKEN);
    ORVIX_STYLE(SS_ENDELLIPSIS);
    ORVIX_STYLE(CBS_SIMPLE);
    ORVIX_STYLE(CBS_DROPDOWN);
    ORVIX_STYLE(CBS_DROPDOWNLIST);
    ORVIX_STYLE(CBS_OWNERDRAWFIXED);
    ORVIX_STYLE(CBS_OWNERDRAWVARIABLE);
    ORVIX_STYLE(CBS_AUTOHSCROLL);
    ORVIX_STYLE(CBS_OEMCONVERT);
    ORVIX_STYLE(CBS_SORT);
    ORVIX_STYLE(CBS_HASSTRINGS);
    ORVIX_STYLE(CBS_NOINTEGRALHEIGHT);
    ORVIX_STYLE(CBS_DISABLENOSCROLL);
    ORVIX_STYLE(CBS_UPPERCASE);
    ORVIX_STYLE(CBS_LOWERCASE);
    ORVIX_STYLE(LBS_NOTIFY);
    ORVIX_STYLE(LBS_SORT);
    ORVIX_STYLE(LBS_NOREDRAW);
    ORVIX_STYLE(LBS_MULTIPLESEL);
    ORVIX_STYLE(LBS_OWNERDRAWFIXED);
    ORVIX_STYLE(LBS_OWNERDRAWVARIABLE);
    ORVIX_STYLE(LBS_HASSTRINGS);
    ORVIX_STYLE(LBS_USETABSTOPS);
    ORVIX_STYLE(LBS_NOINTEGRALHEIGHT);
    ORVIX_STYLE(LBS_MULTICOLUMN);
    ORVIX_STYLE(LBS_WANTKEYBOARDINPUT);
    ORVIX_STYLE(LBS_EXTENDEDSEL);
    ORVIX_STYLE(LBS_DISABLENOSCROLL);
    ORVIX_STYLE(LBS_NOSEL);
    ORVIX_STYLE(LBS_STANDARD);
    ORVIX_STYLE(LVS_ICON);
    ORVIX_STYLE(LVS_REPORT);
    ORVIX_STYLE(LVS_SMALLICON);
    ORVIX_STYLE(LVS_LIST);
    ORVIX_STYLE(LVS_TYPEMASK);
    ORVIX_STYLE(LVS_SINGLESEL);
    ORVIX_STYLE(LVS_SHOWSELALWAYS);
    ORVIX_STYLE(LVS_SORTASCENDING);
    ORVIX_STYLE(LVS_SORTDESCENDING);
    ORVIX_STYLE(LVS_SHAREIMAGELISTS);
    ORVIX_STYLE(LVS_NOLABELWRAP);
    ORVIX_STYLE(LVS_AUTOARRANGE);
    ORVIX_STYLE(LVS_EDITLABELS);
    ORVIX_STYLE(LVS_OWNERDRAWFIXED);
    ORVIX_STYLE(LVS_OWNERDATA);
    ORVIX_STYLE(LVS_NOSCROLL);
    ORVIX_STYLE(LVS_NOCOLUMNHEADER);
    ORVIX_STYLE(LVS_NOSORTHEADER);
    ORVIX_STYLE(TVS_HASBUTTONS);
    ORVIX_STYLE(TVS_HASLINES);
    ORVIX_STYLE(TVS_LINESATROOT);
    ORVIX_STYLE(TVS_DISABLEDRAGDROP);
    ORVIX_STYLE(TVS_SHOWSELALWAYS);
    ORVIX_STYLE(PBS_SMOOTH);
    ORVIX_STYLE(PBS_VERTICAL);
    ORVIX_STYLE(PBS_MARQUEE);
    return t;
}

#undef ORVIX_STYLE

} // namespace

// The table is built at the first call and lives until the program ends, so the pointer stays
// valid and is not to be freed. count gives the entries in use; the places behind them are empty.
const StyleName* StyleNames(int& count)
{
    static const StyleTable table = MakeStyleTable();
    count = table.count;
    return table.names.data();
}

QByteArray CDialogTemplate::Write() const
{
    Writer w;
    w.U16(kVersion);
    w.U32(style);
    w.U32(exStyle);
    // Signed positions keep their bits in the unsigned field: -5 is stored as 0xFFFB, and the
    // qint16 cast in Read turns it back into -5.
    for (qint16 v : {x, y, cx, cy})
        w.U16(quint16(v));
    w.U16(pointSize);
    w.U16(weight);
    w.U8(italic ? 1 : 0);
    w.U8(charset);
    w.Text(faceName);
    w.Text(caption);
    w.U32(menuId);
    w.Text(className);
    w.U16(quint16(qMin<qsizetype>(items.size(), 0xFFFF)));
    // Bounded just like the count written before it; more items than announced would be left over
    // as trailing bytes and make Read refuse the block.
    for (const CDialogItemTemplate& item : items.first(qMin<qsizetype>(items.size(), 0xFFFF))) {
        w.U32(item.style);
        w.U32(item.exStyle);
        w.U32(quint32(item.id));
        for (qint16 v : {item.x, item.y, item.cx, item.cy})
            w.U16(quint16(v));
        w.Text(item.className);
        // This byte tells Read which form follows: 1 for a 32-bit imageId, 0 for a text.
        w.U8(item.textIsId ? 1 : 0);
        if (item.textIsId)
            w.U32(item.imageId);
        else
            w.Text(item.text);
    }
    return w.out;
}

// On false, out is an empty template and keeps nothing of what it held before.
bool CDialogTemplate::Read(QByteArrayView data, CDialogTemplate& out)
{
    out = CDialogTemplate();
    Reader r(data);
    CDialogTemplate t;
    if (r.U16() != kVersion) return false;
    // The header fields are read without a test after each one: past the end they turn into zeros,
    // and the check after the item count catches it before anything is used.
    t.style = r.U32();
    t.exStyle = r.U32();
    t.x = qint16(r.U16());
    t.y = qint16(r.U16());
    t.cx = qint16(r.U16());
    t.cy = qint16(r.U16());
    t.pointSize = r.U16();
    t.weight = r.U16();
    t.italic = r.U8() != 0;
    t.charset = r.U8();
    t.faceName = r.Text();
    t.caption = r.Text();
    t.menuId = r.U32();
    t.className = r.Text();
    const quint16 count = r.U16();
    // An item takes at least 25 bytes (an empty class name and an empty text), so a count of 100
    // is refused when fewer than 2500 bytes are left. Longer names can still run out later, hence
    // the test inside the loop.
    if (!r.ok || qsizetype(count) * kMinDialogItem > r.Left()) return false;
    t.items.reserve(count);
    for (quint16 i = 0; i < count; ++i) {
        CDialogItemTemplate item;
        item.style = r.U32();
        item.exStyle = r.U32();
        item.id = qint32(r.U32());
        item.x = qint16(r.U16());
        item.y = qint16(r.U16());
        item.cx = qint16(r.U16());
        item.cy = qint16(r.U16());
        item.className = r.Text();
        const quint8 kind = r.U8();
        // Another value would leave the form of the next field unknown, and every later field
        // would be read from the wrong place.
        if (kind > 1) return false;
        item.textIsId = kind == 1;
        if (item.textIsId)
            item.imageId = r.U32();
        else
            item.text = r.Text();
        if (!r.ok) return false;
        t.items.append(std::move(item));
    }
    // Bytes left over mean that the data does not follow this layout, so they count as a failure
    // too.
    if (!r.ok || !r.AtEnd()) return false;
    out = std::move(t);
    return true;
}

// Searches in list order, so of several items with the same id only the first is found. The
// pointer leads into items and holds only until that list changes; null when no item has the id.
const CDialogItemTemplate* CDialogTemplate::FindItem(qint32 id) const
{
    for (const CDialogItemTemplate& item : items) {
        if (item.id == id) return &item;
    }
    return nullptr;
}

QByteArray CMenuTemplate::Write() const
{
    Writer w;
    w.U16(kVersion);
    WriteMenuList(w, items);
    return w.out;
}

// Reads into a local template, so a failure deep inside a popup leaves out empty and not half
// filled.
bool CMenuTemplate::Read(QByteArrayView data, CMenuTemplate& out)
{
    out = CMenuTemplate();
    Reader r(data);
    if (r.U16() != kVersion) return false;
    CMenuTemplate t;
    int total = 0;
    // The item total starts at 0 and is counted up through all levels. The list must also end
    // exactly at the end of the data.
    if (!ReadMenuList(r, t.items, 1, total) || !r.AtEnd()) return false;
    out = std::move(t);
    return true;
}

QByteArray CAccelTemplate::Write() const
{
    Writer w;
    w.U16(kVersion);
    w.U16(quint16(qMin<qsizetype>(entries.size(), 0xFFFF)));
    // The loop stops at the same bound as the stored count, which Read relies on when it compares
    // the count with the size of the data.
    for (const ACCEL& a : entries.first(qMin<qsizetype>(entries.size(), 0xFFFF))) {
        w.U8(a.fVirt);
        w.U16(a.key);
        w.U32(a.cmd);
    }
    return w.out;
}

bool CAccelTemplate::Read(QByteArrayView data, CAccelTemplate& out)
{
    out = CAccelTemplate();
    Reader r(data);
    if (r.U16() != kVersion) return false;
    const quint16 count = r.U16();
    // Entries have a fixed size of 7 bytes, so the size must match exactly and not just suffice: 3
    // entries need 21 bytes after the count. This also rules out trailing bytes, and no read in
    // the loop below can run short.
    if (!r.ok || qsizetype(count) * kAccelSize != r.Left()) return false;
    CAccelTemplate t;
    t.entries.reserve(count);
    for (quint16 i = 0; i < count; ++i) {
        ACCEL a;
        a.fVirt = r.U8();
        a.key = r.U16();
        a.cmd = r.U32();
        t.entries.append(a);
    }
    out = std::move(t);
    return r.ok;
}

QByteArray CToolbarTemplate::Write() const
{
    Writer w;
    w.U16(kVersion);
    w.U16(width);
    w.U16(height);
    // Bounded by MaxItems, the limit Read enforces, so a longer list is stored cut and not in a
    // form that would be refused. The count and the ids below both use this value.
    const qsizetype count = qMin<qsizetype>(items.size(), MaxItems);
    w.U16(quint16(count));
    for (quint32 id : items.first(count))
        w.U32(id);
    return w.out;
}

bool CToolbarTemplate::Read(QByteArrayView data, CToolbarTemplate& out)
{
    out = CToolbarTemplate();
    Reader r(data);
    if (r.U16() != kVersion) return false;
    CToolbarTemplate t;
    t.width = r.U16();
    t.height = r.U16();
    const quint16 count = r.U16();
    // Each id takes 4 bytes, so 5 buttons need exactly 20 bytes after the count. Checking MaxItems
    // here keeps the list within bounds before the first id is appended.
    if (!r.ok || count > MaxItems || qsizetype(count) * 4 != r.Left()) return false;
    for (quint16 i = 0; i < count; ++i)
        t.items.append(r.U32());
    if (!r.ok) return false;
    out = std::move(t);
    return true;
}
