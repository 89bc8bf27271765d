/*
 * Follows resources from script text to the values a program reads, and checks the printf-like
 * formatter on its own. Compiler tests write scripts into a temporary directory, run the resource
 * compiler there as a separate process, load the bundle it produces and decode single resources
 * with the template classes. Other tests build bundles or templates in memory, so that damaged
 * bytes can be fed to the readers. The string, dialog, menu and image loaders read one
 * process-wide current library, which has to be loaded first and is unloaded after each test that
 * uses the fixture.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QRect>
#include <climits>
#include <cmath>
#include <map>
#include <QTemporaryDir>

#include "common/TestFiles.h"
#include "platform/ResFormat.h"
#include "platform/ResourceIds.h"
#include "platform/Resources.h"

namespace {
QString Bundle(const char* name)
{
    // The macro expands to a string literal, so the slash is joined to it at compile time.
    return QStringLiteral(ORVIX_BINARY_DIR "/") + QString::fromLatin1(name);
}

// The current library outlives a test, so it is dropped after each one. Tests here begin by
// expecting that none is loaded, and would depend on their running order without this.
class ResourcesTest : public ::testing::Test {
protected:
    void TearDown() override { UnloadResourceLibrary(); }
};

TEST_F(ResourcesTest, BothLanguages)
{
    const struct {
        quint32 id;
        const char* eng;
        const char* chi;
    } cases[] = {
        {IDS_SIDE_BUY, "BUY", "买入"},
        {IDS_SIDE_SHORT_EXEMPT, "SSHRT EX", "豁免卖空"},
        {IDS_PRICE_MKT_CLO, "MKT CLO", "收盘市价"},
        {IDS_EXEC_SIDE_BOT_COVER, "BOT CVR", "已买入平仓"},
        {IDS_PEG_MID_MARKET, "Mid Market", "中间价"},
    };
    // With no library loaded a lookup gives an empty string, not a failure the caller has to
    // handle.
    EXPECT_FALSE(IsResourceLibraryLoaded());
    EXPECT_EQ(LoadResString(IDS_SIDE_BUY), "");
    ASSERT_TRUE(LoadResourceLibrary(Bundle("OrvixRes_ENG")));
    for (const auto& c : cases)
        EXPECT_EQ(LoadResString(c.id), QString::fromUtf8(c.eng));
    // Loading a second library replaces the first with no unload between: the same ids now give
    // the other language.
    ASSERT_TRUE(LoadResourceLibrary(Bundle("OrvixRes_CHI")));
    for (const auto& c : cases)
        EXPECT_EQ(LoadResString(c.id), QString::fromUtf8(c.chi));
    EXPECT_EQ(LoadResString(1), "");
    // Both bundles hold the same ids.
    CResourceBundle eng, chi;
    // These two bundles are separate objects, loaded side by side without touching the current
    // library.
    ASSERT_TRUE(eng.Load(Bundle("OrvixRes_ENG")));
    ASSERT_TRUE(chi.Load(Bundle("OrvixRes_CHI")));
    EXPECT_EQ(eng.Count(), chi.Count());
    // Equal counts alone would also hold for two empty bundles, hence the lower bound.
    EXPECT_GE(eng.Count(), 32);
}

TEST_F(ResourcesTest, LongAndMissingStrings)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("bundle");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // An entry is a pair of type and id followed by its bytes. The text has 600 characters, more
    // than one string lookup returns.
    f.write(CResourceBundle::Build({{{ResTypes::String, 7}, CResourceBundle::StringData(QString(600, u'a'))},
                                    {{ResTypes::Dialog, 8}, QByteArray("dialog")}}));
    // Closing flushes the buffered bytes; the loader opens the same path on its own and could
    // otherwise find a short file.
    f.close();
    ASSERT_TRUE(LoadResourceLibrary(path));
    // A lookup returns at most 511 characters, so 89 of the 600 are cut off.
    EXPECT_EQ(LoadResString(7), QString(511, u'a'));
    EXPECT_EQ(LoadResString(8), ""); // another type under that id
    EXPECT_EQ(CurrentResourceLibrary()->Find(ResTypes::Dialog, 8), QByteArrayView("dialog"));
}

TEST_F(ResourcesTest, DamagedBundlesAreRefused)
{
    QByteArray good = CResourceBundle::Build({{{ResTypes::String, 1}, CResourceBundle::StringData("x")}});
    QByteArray badOffset = good;
    // Byte 20 is where the first entry's data offset begins: 12 bytes of header, then 8 bytes of
    // the entry before it.
    badOffset[12 + 8] = char(0x7F); // data offset far outside the file
    // In order: no data, the signature alone, a cut at byte 20 inside the first entry, the changed
    // offset, and a signature followed only by 0xFF bytes.
    const QByteArray cases[] = {QByteArray(), QByteArray("ORVXRES1"), good.left(20), badOffset,
                                QByteArray("ORVXRES1\xFF\xFF\xFF\xFF")};
    for (const QByteArray& data : cases) {
        CResourceBundle b;
        EXPECT_FALSE(b.LoadFromData(data));
        // A refused load leaves the bundle without entries, so even id 1, present in the undamaged
        // data, is not found.
        EXPECT_TRUE(b.Find(ResTypes::String, 1).isNull());
    }
    CResourceBundle b;
    EXPECT_TRUE(b.LoadFromData(good));
    EXPECT_EQ(b.FindString(1), "x");
    EXPECT_FALSE(LoadResourceLibrary(QStringLiteral("/nonexistent/OrvixRes_ENG")));
    EXPECT_FALSE(IsResourceLibraryLoaded());
}

TEST(ResFormat, Conversions)
{
    const QString name = QStringLiteral("Zoë");
    EXPECT_EQ(ResFormat("Resource DLL load failed with error %d:\n%s", 126, name),
              QString::fromUtf8("Resource DLL load failed with error 126:\nZoë"));
    // "%hu" keeps the low 16 bits: 70000 - 65536 = 4464. Octal 8 is written as 10.
    EXPECT_EQ(ResFormat("%u %hu %ld %x %X %o", 7u, 70000, -5L, 255, 255, 8), "7 4464 -5 ff FF 10");
    // 1.005 has no exact double; the nearest one lies slightly below it, so two decimals give 1.00
    // and not 1.01.
    EXPECT_EQ(ResFormat("%.2f|%lf|%.10lg|%e", 1.005, 2.5, 0.1, 12345.0), "1.00|2.500000|0.1|1.234500e+04");
    EXPECT_EQ(ResFormat("%c%c %%", 'A', u'é'), QString::fromUtf8("Aé %"));
    // A '*' takes an argument of its own before the value: 4 is the width and 7 the number. "%.2s"
    // cuts "abc" after two characters.
    EXPECT_EQ(ResFormat("[%5s][%-5s][%.2s][%05d][%+d][%*d]", "ab", "ab", "abc", 42, 3, 4, 7),
              "[   ab][ab   ][ab][00042][+3][   7]");
    // 1 << 40 does not fit in 32 bits, so a conversion that dropped the 64-bit size prefix would
    // show up here. "%I64d" is the Windows spelling of "%lld".
    EXPECT_EQ(ResFormat("%I64d %lld", qint64(1) << 40, -(qint64(1) << 40)), "1099511627776 -1099511627776");
    EXPECT_EQ(ResFormat("%d", qint64(1) << 32), "0"); // "%d" takes 32 bits
    EXPECT_EQ(ResFormat("%s and %d", 5), "5 and 0");  // missing argument
    // The pair "%%" gives one percent sign, and the single one left at the end of the format is
    // copied as it stands.
    EXPECT_EQ(ResFormat("%d%%%", 1), "1%%");
    EXPECT_EQ(ResFormat("%q"), "%q");
    // A negative width from '*' means left-aligned: -3 pads "1" to three columns. -1 changes
    // nothing for "ab", which is already wider than one column.
    EXPECT_EQ(ResFormat("[%*d][%*s]", -3, 1, -1, "ab"), "[1  ][ab]");
    // "%n" writes nothing, neither to the output nor through its argument, but it does use that
    // argument up: "%s" gets "x" and not 1.
    EXPECT_EQ(ResFormat("%n%s", 1, "x"), "x");
}

// Writes the files into dir and runs the resource compiler there with the arguments; the
// error text it gives.
bool RunCompiler(const QTemporaryDir& dir, const std::map<QString, QByteArray>& files, const QStringList& args,
                 QString* error = nullptr)
{
    for (const auto& [name, text] : files) {
        // The file object ends with each round, which flushes and closes the file before the
        // compiler starts.
        QFile f(dir.filePath(name));
        if (!f.open(QIODevice::WriteOnly)) return false;
        f.write(text);
    }
    QProcess p;
    p.setWorkingDirectory(dir.path());
    // The source directory is on the include path so that scripts can include
    // "platform/ResourceIds.h"; the caller's arguments follow it.
    p.start(QStringLiteral(ORVIX_BINARY_DIR "/tools/rescomp/orvix-rescomp"),
            QStringList{QStringLiteral("-I"), QStringLiteral(ORVIX_SOURCE_DIR)} + args);
    // False both when the program cannot be started and when it runs longer than 30 seconds. The
    // error text is then left as the caller passed it.
    if (!p.waitForFinished(30000)) return false;
    if (error) *error = QString::fromUtf8(p.readAllStandardError());
    return p.exitCode() == 0;
}

// Compiles a script with the resource compiler; the error text when it fails.
bool Compile(const QTemporaryDir& dir, const QByteArray& script, CResourceBundle& out, QString* error = nullptr)
{
    // The bundle is loaded only after the compiler has succeeded, so false means either a refused
    // script or an output that cannot be read back.
    return RunCompiler(dir, {{QStringLiteral("test.rc"), script}},
                       {QStringLiteral("-o"), dir.filePath("bundle"), dir.filePath("test.rc")}, error) &&
           out.Load(dir.filePath("bundle"));
}

// The eight bytes every PNG file starts with. The array also holds a terminating zero, so users
// pass the length 8 explicitly.
const char kPng[] = "\x89PNG\r\n\x1a\n";

TEST(ResourceCompiler, DialogsMenusAcceleratorsAndImages)
{
    QTemporaryDir dir;
    // The signature is all that makes this a PNG for the compiler; the text after it is no image
    // data.
    WriteFileBytes(dir.filePath("pic.png"), QByteArray(kPng, 8) + "rest of the picture");
    // Id 128 names an icon, a menu and an accelerator table at once: ids have to be unique only
    // within one type. Names without a #define here, such as ID_APP_EXIT, come from the included
    // header.
    const QByteArray script = R"(#include "platform/ResourceIds.h"
#define IDD_TEST 300
#define IDC_NAME 1000
#define IDR_MAIN 128
#define ID_FILE_NEW 0xE100

IDR_MAIN ICON "pic.png"
301 BITMAP DISCARDABLE "pic.png"

IDD_TEST DIALOGEX 10, 20, 200, 100
STYLE DS_SETFONT | DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU
EXSTYLE WS_EX_TOOLWINDOW
CAPTION "Test ""quoted"""
FONT 8, "MS Shell Dlg", 400, 0, 0x1
BEGIN
    LTEXT           "&Name:", IDC_STATIC, 7, 9, 40, 8
    EDITTEXT        IDC_NAME, 50, 7, 100, 14, ES_AUTOHSCROLL | ES_PASSWORD | NOT WS_BORDER
    COMBOBOX        1001, 50, 25, 100, 80, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP
    CONTROL         "", 1002, "SysListView32", LVS_REPORT | WS_BORDER |
                    WS_TABSTOP, 7, 40, 100, 30, WS_EX_CLIENTEDGE
    CONTROL         301, 1003, STATIC, SS_BITMAP, 150, 40, 20, 20
    ICON            IDR_MAIN, 1004, 175, 40
    AUTORADIOBUTTON "Buy", 1005, 7, 75, 40, 10, WS_GROUP | WS_TABSTOP
    DEFPUSHBUTTON   "OK", IDOK, 90, 80, 50, 14
    PUSHBUTTON      "Cancel", IDCANCEL, 143, 80, 50, 14, NOT WS_TABSTOP
    COMBOBOX        1006, 7, 95, 60, 80, CBS_DROPDOWN | WS_VSCROLL
    COMBOBOX        1007, 70, 95, 60, 80
END

IDR_MAIN MENU
BEGIN
    POPUP "&File"
    BEGIN
        MENUITEM "&New\tCtrl+N",        ID_FILE_NEW
        MENUITEM SEPARATOR
        POPUP "&Recent"
        BEGIN
            MENUITEM "One", 0xE110, CHECKED
        END
        MENUITEM "E&xit",               ID_APP_EXIT, GRAYED
    END
    MENUITEM "&Help", 0xE140
END

IDR_MAIN ACCELERATORS
BEGIN
    "N",            ID_FILE_NEW,            VIRTKEY, CONTROL, NOINVERT
    VK_F5,          0xE111,                 VIRTKEY, SHIFT, ALT
    "^X",           0xE112
    "a",            0xE113,                 ASCII
END
)";
    CResourceBundle b;
    QString error;
    ASSERT_TRUE(Compile(dir, script, b, &error)) << error.toStdString();
    EXPECT_EQ(b.Find(ResTypes::Icon, 128).first(8), QByteArrayView(kPng, 8));
    // The picture is stored whole: 8 signature bytes and the 19 characters of "rest of the
    // picture".
    EXPECT_EQ(b.Find(ResTypes::Bitmap, 301).size(), 8 + 19);

    CDialogTemplate d;
    ASSERT_TRUE(CDialogTemplate::Read(b.Find(ResTypes::Dialog, 300), d));
    // The dialog's style holds just the bits of the STYLE line; unlike the controls, it gets none
    // added.
    EXPECT_EQ(d.style, DS_SETFONT | DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU);
    EXPECT_EQ(d.exStyle, WS_EX_TOOLWINDOW);
    EXPECT_EQ(d.caption, "Test \"quoted\"");
    EXPECT_EQ(d.faceName, "MS Shell Dlg");
    EXPECT_EQ(d.pointSize, 8);
    EXPECT_EQ(d.weight, 400);
    EXPECT_EQ(QRect(d.x, d.y, d.cx, d.cy), QRect(10, 20, 200, 100));
    ASSERT_EQ(d.items.size(), 11);
    // Bits each control gets without the script naming them.
    constexpr quint32 child = WS_CHILD | WS_VISIBLE;
    // The style a control ends up with is the bits above, the defaults of its keyword and the
    // written bits, less those after NOT. OK has WS_TABSTOP though the script does not write it,
    // while Cancel loses it through NOT WS_TABSTOP. CONTROL brings no defaults of its own, so item
    // 1003 has only SS_BITMAP added.
    const struct {
        qint32 id;
        const char* cls;
        quint32 style;
        quint32 exStyle;
        const char* text;
    } items[] = {
        {-1, "Static", child | SS_LEFT | WS_GROUP, 0, "&Name:"},
        {1000, "Edit", child | ES_AUTOHSCROLL | ES_PASSWORD | WS_TABSTOP, 0, ""},
        {1001, "ComboBox", child | CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 0, ""},
        {1002, "SysListView32", child | LVS_REPORT | WS_BORDER | WS_TABSTOP, WS_EX_CLIENTEDGE, ""},
        {1003, "Static", child | SS_BITMAP, 0, nullptr},
        {1004, "Static", child | SS_ICON, 0, nullptr},
        {1005, "Button", child | BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, 0, "Buy"},
        {IDOK, "Button", child | BS_DEFPUSHBUTTON | WS_TABSTOP, 0, "OK"},
        {IDCANCEL, "Button", child | BS_PUSHBUTTON, 0, "Cancel"},
        // A combo box's own kind replaces the default one; without a style it is a simple one.
        {1006, "ComboBox", child | CBS_DROPDOWN | WS_VSCROLL | WS_TABSTOP, 0, ""},
        {1007, "ComboBox", child | CBS_SIMPLE | WS_TABSTOP, 0, ""},
    };
    // The size assertion above ends the test unless there are exactly 11 items, so indexing both
    // lists is within bounds.
    for (int i = 0; i < 11; ++i) {
        const CDialogItemTemplate& it = d.items[i];
        EXPECT_EQ(it.id, items[i].id) << i;
        EXPECT_EQ(it.className, QString::fromLatin1(items[i].cls)) << i;
        EXPECT_EQ(it.style, items[i].style) << i;
        EXPECT_EQ(it.exStyle, items[i].exStyle) << i;
        // A null text marks the two picture controls, whose resource number is checked after the
        // loop.
        if (items[i].text) {
            EXPECT_FALSE(it.textIsId) << i;
            EXPECT_EQ(it.text, QString::fromLatin1(items[i].text)) << i;
        }
    }
    EXPECT_TRUE(d.items[4].textIsId);
    // A number in place of a control's text becomes its image id, both through CONTROL (301) and
    // through ICON, where IDR_MAIN is 128.
    EXPECT_EQ(d.items[4].imageId, 301u);
    EXPECT_EQ(d.items[5].imageId, 128u);
    EXPECT_EQ(QRect(d.items[3].x, d.items[3].y, d.items[3].cx, d.items[3].cy), QRect(7, 40, 100, 30));

    CMenuTemplate m;
    ASSERT_TRUE(CMenuTemplate::Read(b.Find(ResTypes::Menu, 128), m));
    ASSERT_EQ(m.items.size(), 2);
    const CMenuItemTemplate& file = m.items[0];
    EXPECT_EQ(file.flags, MF_POPUP);
    EXPECT_EQ(file.text, "&File");
    ASSERT_EQ(file.items.size(), 4);
    // The script is a raw string, so it holds a backslash and a 't'; the compiler turns the two
    // into a real tab.
    EXPECT_EQ(file.items[0].text, "&New\tCtrl+N");
    EXPECT_EQ(file.items[0].id, 0xE100u);
    EXPECT_EQ(file.items[1].flags, MF_SEPARATOR);
    EXPECT_EQ(file.items[2].items.size(), 1);
    EXPECT_EQ(file.items[2].items[0].flags, MF_CHECKED);
    // The value of ID_APP_EXIT, which shows that names from the included header reach menu items.
    EXPECT_EQ(file.items[3].id, 0xE141u);
    EXPECT_EQ(file.items[3].flags, MF_GRAYED);
    EXPECT_EQ(m.items[1].id, 0xE140u);

    CAccelTemplate a;
    ASSERT_TRUE(CAccelTemplate::Read(b.Find(ResTypes::Accelerator, 128), a));
    ASSERT_EQ(a.entries.size(), 4);
    EXPECT_EQ(a.entries[0].fVirt, FVIRTKEY | FCONTROL | FNOINVERT);
    EXPECT_EQ(a.entries[0].key, 'N');
    EXPECT_EQ(a.entries[0].cmd, 0xE100u);
    EXPECT_EQ(a.entries[1].fVirt, FVIRTKEY | FSHIFT | FALT);
    EXPECT_EQ(a.entries[1].key, 0x74); // VK_F5
    // Without VIRTKEY the key is a character and no flag is set. "^X" stands for the control
    // character, 'X' (88) - 64 = 24.
    EXPECT_EQ(a.entries[2].fVirt, 0);
    EXPECT_EQ(a.entries[2].key, 24); // Ctrl+X
    // A character key keeps its case: 'a' is not turned into the virtual key 'A'.
    EXPECT_EQ(a.entries[3].key, 'a');
}

TEST(ResourceCompiler, ErrorsNameTheLine)
{
    const struct {
        const char* script;
        const char* error;
    } cases[] = {
        {"1 DIALOG 0, 0, 10, 10\nBEGIN\n  EDITTEXT NOSUCH, 1, 2, 3, 4\nEND\n", "test.rc:3: unknown name NOSUCH"},
        {"1 DIALOG 0, 0, 10, 10\nBEGIN\n  WIDGET 1, 2, 3, 4, 5\nEND\n", "test.rc:3: unknown control WIDGET"},
        {"1 DIALOG 0, 0, 10, 10\nBEGIN\n  LTEXT \"x\", 1, 2\nEND\n", "test.rc:3: malformed LTEXT"},
        {"1 DIALOG 0, 0, 10, 10\nBEGIN\n", "unterminated dialog"},
        {"1 MENU\nBEGIN\n  MENUITEM 5, 6\nEND\n", "test.rc:3: menu item text expected"},
        {"1 ACCELERATORS\nBEGIN\n  \"ab\", 5\nEND\n", "test.rc:3: accelerator key must be one character"},
        {"1 ACCELERATORS\nBEGIN\n  \"a\", 5, CONTROL\nEND\n", "SHIFT and CONTROL need VIRTKEY"},
        {"1 ICON \"missing.png\"\n", "test.rc:1: cannot read missing.png"},
        {"1 ICON \"test.rc\"\n", "test.rc is not a PNG file"},
        {"1 MENU\nBEGIN\nEND\n1 MENU\nBEGIN\nEND\n", "test.rc:4: duplicate resource 1 of type 4"},
        {"1 RCDATA\n", "test.rc:1: unsupported statement RCDATA"},
    };
    for (const auto& c : cases) {
        // A directory for each case keeps an output of an earlier script from being loaded in
        // place of a missing one.
        QTemporaryDir dir;
        CResourceBundle b;
        QString error;
        EXPECT_FALSE(Compile(dir, c.script, b, &error)) << c.script;
        EXPECT_TRUE(error.contains(QString::fromLatin1(c.error))) << error.toStdString() << " / " << c.error;
    }
}

TEST(ResourceTemplates, RoundTripAndDamagedDataAreRefused)
{
    CDialogTemplate d;
    d.style = WS_POPUP | WS_CAPTION;
    d.cx = 100;
    // Negative sizes and positions have to survive the trip, which they would not if the fields
    // were read back as unsigned.
    d.cy = -5;
    d.caption = QString::fromUtf8("登录");
    d.pointSize = 9;
    CDialogItemTemplate item;
    item.className = QStringLiteral("Edit");
    item.id = -1;
    item.x = -3;
    item.text = QStringLiteral("x");
    CDialogItemTemplate picture;
    picture.className = QStringLiteral("Static");
    // With this set the item refers to a picture by number, and imageId takes the place of the
    // text.
    picture.textIsId = true;
    picture.imageId = 30062;
    d.items = {item, picture};
    const QByteArray data = d.Write();
    CDialogTemplate back;
    ASSERT_TRUE(CDialogTemplate::Read(data, back));
    // Writing again and comparing bytes covers the fields that are not checked singly. The single
    // checks below catch a value that both writes would lose in the same way.
    EXPECT_EQ(back.Write(), data);
    EXPECT_EQ(back.items[0].id, -1);
    EXPECT_EQ(back.items[0].x, -3);
    EXPECT_EQ(back.cy, -5);
    EXPECT_EQ(back.items[1].imageId, 30062u);
    EXPECT_EQ(back.FindItem(-1)->text, "x");
    // Every cut of the data, a wrong version, a count beyond the data and trailing bytes are refused.
    for (qsizetype n = 0; n < data.size(); ++n) {
        // A new template for each cut, so that the empty item list comes from the refused read and
        // not from an earlier round.
        CDialogTemplate t;
        EXPECT_FALSE(CDialogTemplate::Read(data.left(n), t)) << n;
        EXPECT_TRUE(t.items.isEmpty());
    }
    QByteArray badVersion = data;
    // The version is at the start of the data, and 2 is not accepted.
    badVersion[0] = 2;
    QByteArray bigCount = data;
    // Counts back from the end to the two-byte item count: 39 bytes for the "Static" item, 35 for
    // the "Edit" item and the count's own 2, so 76 in all. An item has 20 bytes of numbers, a
    // length and two bytes per character of the class name, a flag byte, then either a text with
    // its length or a four-byte image id. A change of layout or of the test's items has to be
    // followed here.
    const qsizetype countAt =
        data.size() - (4 + 4 + 4 + 8 + 2 + 4 * 2 + 1 + 2 + 2) - (4 + 4 + 4 + 8 + 2 + 6 * 2 + 1 + 4) - 2;
    // Both bytes of the count are set, announcing 65535 items where two follow.
    bigCount[countAt] = char(0xFF);
    bigCount[countAt + 1] = char(0xFF);
    CDialogTemplate t;
    EXPECT_FALSE(CDialogTemplate::Read(badVersion, t));
    EXPECT_FALSE(CDialogTemplate::Read(bigCount, t));
    EXPECT_FALSE(CDialogTemplate::Read(data + "x", t));

    CMenuTemplate m;
    CMenuItemTemplate popup;
    popup.flags = MF_POPUP;
    popup.text = QStringLiteral("&File");
    CMenuItemTemplate leaf;
    leaf.id = 5;
    leaf.text = QStringLiteral("New");
    // Two children inside the popup and one item after it: the reader has to find where the nested
    // list ends to get the last one right.
    popup.items = {leaf, leaf};
    m.items = {popup, leaf};
    const QByteArray menu = m.Write();
    CMenuTemplate mb;
    ASSERT_TRUE(CMenuTemplate::Read(menu, mb));
    EXPECT_EQ(mb.Write(), menu);
    for (qsizetype n = 0; n < menu.size(); ++n)
        EXPECT_FALSE(CMenuTemplate::Read(menu.left(n), mb)) << n;
    // Popups nested deeper than the limit are refused.
    CMenuItemTemplate deep = leaf;
    // Wraps the leaf in MaxDepth + 1 popups, one more than the limit: each round makes the tree so
    // far the only child of a new popup.
    for (int i = 0; i < CMenuTemplate::MaxDepth + 1; ++i) {
        CMenuItemTemplate p;
        p.flags = MF_POPUP;
        p.items = {deep};
        deep = p;
    }
    CMenuTemplate tooDeep;
    tooDeep.items = {deep};
    EXPECT_FALSE(CMenuTemplate::Read(tooDeep.Write(), mb));

    CAccelTemplate a;
    // The fields in order are the flags, the key and the command, so 7 is the command checked
    // below.
    a.entries = {ACCEL{FVIRTKEY, 0x74, 7}};
    const QByteArray accel = a.Write();
    CAccelTemplate ab;
    ASSERT_TRUE(CAccelTemplate::Read(accel, ab));
    EXPECT_EQ(ab.entries[0].cmd, 7u);
    for (qsizetype n = 0; n < accel.size(); ++n)
        EXPECT_FALSE(CAccelTemplate::Read(accel.left(n), ab)) << n;
    EXPECT_FALSE(CAccelTemplate::Read(accel + "x", ab));

    CToolbarTemplate tt;
    tt.width = tt.height = 24;
    // A 0 between two command ids stands for a separator.
    tt.items = {32775, 0, 32797};
    const QByteArray bar = tt.Write();
    CToolbarTemplate tb;
    ASSERT_TRUE(CToolbarTemplate::Read(bar, tb));
    EXPECT_EQ(tb.items, tt.items);
    EXPECT_EQ(tb.width, 24);
    for (qsizetype n = 0; n < bar.size(); ++n)
        EXPECT_FALSE(CToolbarTemplate::Read(bar.left(n), tb)) << n;
    EXPECT_FALSE(CToolbarTemplate::Read(bar + "x", tb));
}

TEST(ResourceCompiler, Toolbars)
{
    QTemporaryDir dir;
    CResourceBundle b;
    QString error;
    ASSERT_TRUE(Compile(dir, "#define ID_A 32775\n128 TOOLBAR 24, 22\nBEGIN\n  BUTTON ID_A\n  SEPARATOR\n  BUTTON 7\nEND\n", b,
                        &error))
        << error.toStdString();
    CToolbarTemplate t;
    ASSERT_TRUE(CToolbarTemplate::Read(b.Find(ResTypes::Toolbar, 128), t));
    EXPECT_EQ(t.width, 24);
    EXPECT_EQ(t.height, 22);
    // SEPARATOR is stored as 0 among the button ids, in script order.
    EXPECT_EQ(t.items, (QList<quint32>{32775, 0, 7}));
    // Refused in turn: a width of 0, an unknown entry, a button with id 0, which the stored list
    // could not tell from a separator, and a toolbar without END.
    for (const char* bad : {"1 TOOLBAR 0, 16\nBEGIN\nEND\n", "1 TOOLBAR 16, 16\nBEGIN\n  KNOB 3\nEND\n",
                            "1 TOOLBAR 16, 16\nBEGIN\n  BUTTON 0\nEND\n", "1 TOOLBAR 16, 16\nBEGIN\n"}) {
        QTemporaryDir d2;
        CResourceBundle b2;
        EXPECT_FALSE(Compile(d2, bad, b2, &error)) << bad;
    }
}

TEST_F(ResourcesTest, TemplatesOfTheLibrary)
{
    CDialogTemplate d;
    EXPECT_FALSE(LoadResDialog(IDD_LOGIN, d)); // no library
    ASSERT_TRUE(LoadResourceLibrary(Bundle("OrvixRes_ENG")));
    ASSERT_TRUE(LoadResDialog(IDD_LOGIN, d));
    EXPECT_EQ(d.caption, "Login");
    EXPECT_NE(d.FindItem(IDC_LOGIN_PASSWORD), nullptr);
    // The image comes back as the bytes of the PNG file, signature included.
    EXPECT_TRUE(LoadResImageData(ResTypes::Bitmap, IDB_LOGIN_PICTURE).startsWith("\x89PNG"));
    EXPECT_FALSE(LoadResDialog(1, d));
    CMenuTemplate m;
    // The id exists, but as a dialog; a lookup has to match the type as well.
    EXPECT_FALSE(LoadResMenu(IDD_LOGIN, m));
}

TEST(ResFormat, WidthsAndPrecisionsAreBounded)
{
    // Written or given through '*', a width or precision above the bound counts as the bound.
    const QString pad = QString(kResFormatMaxWidth - 1, u' ') + u'7';
    // The bound is the width of the whole field, so the single digit leaves room for one space
    // less.
    EXPECT_EQ(ResFormat("%*d", 1 << 30, 7), pad);
    EXPECT_EQ(ResFormat("%99999999d", 7), pad);
    // INT_MIN has no positive counterpart in an int, so its sign cannot simply be flipped. It
    // still means left-aligned, with the width held to the bound.
    EXPECT_EQ(ResFormat("%*d", INT_MIN, 7), u'7' + QString(kResFormatMaxWidth - 1, u' ')); // left-aligned
    // The 2 counts the "1." in front of the decimals.
    EXPECT_EQ(ResFormat("%.*f", 1 << 30, 1.0).size(), 2 + kResFormatMaxWidth);
    // For a string the precision is only an upper limit, so a huge one adds no padding.
    EXPECT_EQ(ResFormat("%.*s|", 1 << 30, "ab"), "ab|");
    EXPECT_EQ(ResFormat("%.*d", -5, 3), "3"); // a negative precision is none
}

TEST(ResFormat, DoublesGivenToIntegerConversions)
{
    // The integer part, saturated at the 64-bit limits; NaN is 0.
    EXPECT_EQ(ResFormat("%lld %lld %lld", 1e300, -1e300, 2.9), "9223372036854775807 -9223372036854775808 2");
    // 1e300 becomes the largest 64-bit value, whose low 32 bits are all ones and read as -1. -1e30
    // becomes the smallest, whose low 32 bits are all 0.
    EXPECT_EQ(ResFormat("%d %x", 1e300, -1e30), "-1 0"); // the low 32 bits of the saturated value
    // As a character NaN gives code 0. It is added as a QChar because a zero inside a string
    // literal would end the expected text early.
    EXPECT_EQ(ResFormat("%d|%c|", std::nan(""), std::nan("")), QString("0|") + QChar(0) + "|");
    // The width is bounded before it is cut to 32 bits: the saturated 1e20 would otherwise turn
    // into -1, which is left-aligned with width 1.
    EXPECT_EQ(ResFormat("%*d", 1e20, 5), QString(kResFormatMaxWidth - 1, u' ') + u'5');
}

TEST(ResFormat, NumbersAsTheCLibraryWritesThem)
{
    // With '#', "%g" keeps its trailing zeros: 0.025 to three significant digits is 0.0250.
    EXPECT_EQ(ResFormat("%#.3g|%#x|%#o|%+.1e|%a", 0.025, 255, 8, 12345.0, 1.0), "0.0250|0xff|010|+1.2e+04|0x1p+0");
    // The space flag takes one of the five columns, so 42 gets only two zeros in front.
    EXPECT_EQ(ResFormat("% 05d|%-6.2f|", 42, 3.14159), " 0042|3.14  |");
}

// A script of both languages and the bundles built from it.
struct Bundles {
    CResourceBundle eng, chi;
};

bool CompileLanguages(const QTemporaryDir& dir, const std::map<QString, QByteArray>& files, Bundles& out,
                      QString* error)
{
    // With several languages the output name is only a stem: the compiler appends _ENG and _CHI,
    // and those two files are loaded below.
    QStringList args{QStringLiteral("-o"), dir.filePath("bundle")};
    // Only scripts go on the command line; headers are merely written to the directory for
    // #include to find. The map iterates in name order, so a.rc is passed before b.rc.
    for (const auto& [name, text] : files) {
        if (name.endsWith(QLatin1String(".rc"))) args << dir.filePath(name);
    }
    return RunCompiler(dir, files, args, error) && out.eng.Load(dir.filePath("bundle_ENG")) &&
           out.chi.Load(dir.filePath("bundle_CHI"));
}

const char kIdsHeader[] = R"rc(#pragma once
namespace TestIds {
constexpr UINT IdRangeFirst = 100;
constexpr UINT IdRangeLast = 199;
constexpr UINT IDD_TEST = 100; // a dialog
enum TestControls : UINT {
    IdcFirst = 150,
    IdcSecond, // 151
    IdcMadeByCode = 160, // [runtime]
};
enum TestTexts : UINT { IdsCaption = 180, IdsOther };
constexpr int NotAnId = 5000;
} // namespace TestIds
)rc";

} // namespace

TEST(ResourceCompiler, OneSourceMakesBothLanguages)
{
    QTemporaryDir dir;
    // T(...) gives one text per language in the order of LANGUAGES, and CHI(...) replaces the
    // values before it for that language only. The text "..." has no letters and may stand alone,
    // while "Same" has to be written twice. The raw string needs its own delimiter because the
    // Chinese menu text contains a closing parenthesis followed by a quote, which would end a
    // plain one.
    const QByteArray script = R"rc(#include "platform/ResourceIds.h"
#include "ids.h"
LANGUAGES ENG, CHI

IDD_TEST DIALOGEX 0, 0, 200, 100 CHI(0, 0, 220, 110)
CAPTION T("Hot ""Keys""", "热键")
FONT 8, "MS Shell Dlg", 400, 0, 0x1 CHI(9, "宋体", 400, 0, 0x86)
BEGIN
    LTEXT           T("Name:", "名称："), IdcFirst, 7, 9, 40, 8 CHI(7, 9, 48, 9)
    EDITTEXT        IdcSecond, 50, 7, 100, 14, ES_AUTOHSCROLL
    LTEXT           "...", IDC_STATIC, 7, 30, 40, 8
END

STRINGTABLE
BEGIN
    IdsCaption      T("Long " "text", "长" "文本")
    IdsOther        T("Same", "Same")
END

IDD_TEST MENU
BEGIN
    POPUP T("&File", "文件(&F)")
    BEGIN
        MENUITEM T("&New", "新建(&N)"), IdcSecond
    END
END
)rc";
    Bundles b;
    QString error;
    ASSERT_TRUE(CompileLanguages(dir, {{"ids.h", kIdsHeader}, {"test.rc", script}}, b, &error))
        << error.toStdString();
    // What differs between the languages is listed here; ids and shared values are checked against
    // constants in the loop, the same for both bundles.
    const struct {
        CResourceBundle* bundle;
        const char* caption;
        const char* label;
        QRect dialog, label_geometry;
        int pointSize;
        const char* face;
        const char* text;
        const char* item;
    } cases[] = {
        {&b.eng, "Hot \"Keys\"", "Name:", {0, 0, 200, 100}, {7, 9, 40, 8}, 8, "MS Shell Dlg", "Long text", "&New"},
        {&b.chi, "热键", "名称：", {0, 0, 220, 110}, {7, 9, 48, 9}, 9, "宋体", "长文本", "新建(&N)"},
    };
    for (const auto& c : cases) {
        CDialogTemplate d;
        ASSERT_TRUE(CDialogTemplate::Read(c.bundle->Find(ResTypes::Dialog, 100), d));
        EXPECT_EQ(d.caption, QString::fromUtf8(c.caption));
        EXPECT_EQ(QRect(d.x, d.y, d.cx, d.cy), c.dialog);
        EXPECT_EQ(d.pointSize, c.pointSize);
        EXPECT_EQ(d.faceName, QString::fromUtf8(c.face));
        ASSERT_EQ(d.items.size(), 3);
        EXPECT_EQ(d.items[0].id, 150);
        EXPECT_EQ(d.items[0].text, QString::fromUtf8(c.label));
        EXPECT_EQ(QRect(d.items[0].x, d.items[0].y, d.items[0].cx, d.items[0].cy), c.label_geometry);
        // Without an override a control has the same geometry in both languages.
        EXPECT_EQ(d.items[1].id, 151);
        EXPECT_EQ(QRect(d.items[1].x, d.items[1].y, d.items[1].cx, d.items[1].cy), QRect(50, 7, 100, 14));
        // Adjacent literals inside T(...) are joined for each language before they are stored, so
        // "Long " "text" is one string.
        EXPECT_EQ(c.bundle->FindString(180), QString::fromUtf8(c.text));
        EXPECT_EQ(c.bundle->FindString(181), "Same");
        CMenuTemplate m;
        ASSERT_TRUE(CMenuTemplate::Read(c.bundle->Find(ResTypes::Menu, 100), m));
        ASSERT_EQ(m.items.size(), 1);
        ASSERT_EQ(m.items[0].items.size(), 1);
        EXPECT_EQ(m.items[0].items[0].text, QString::fromUtf8(c.item));
        EXPECT_EQ(m.items[0].items[0].id, 151u);
    }
    EXPECT_EQ(b.eng.Count(), b.chi.Count());
}

TEST(ResourceCompiler, FaultsOfLanguagesAndIdsNameTheLine)
{
    const QByteArray dialog = "#include \"ids.h\"\nLANGUAGES ENG, CHI\nIDD_TEST DIALOG 0, 0, 10, 10\nBEGIN\n";
    const struct {
        // Cases with a.rc and b.rc pass two scripts in one run, since their language lists have to
        // agree. The fault is reported in b.rc whether its list lacks a language, has one too many
        // or is absent.
        std::map<QString, QByteArray> files;
        const char* error;
    } cases[] = {
        {{{"test.rc", "LANGUAGES ENG, CHI\nSTRINGTABLE\nBEGIN\n  1 T(\"a\", \"b\")\n  2 T(\"c\")\nEND\n"}},
         "test.rc:5: text missing for CHI"},
        {{{"test.rc", "LANGUAGES ENG, CHI\nSTRINGTABLE\nBEGIN\n  1 T(\"a\", \"b\", \"c\")\nEND\n"}},
         "test.rc:4: 3 texts for the languages ENG, CHI"},
        {{{"test.rc", "LANGUAGES ENG, CHI\nSTRINGTABLE\nBEGIN\n  1 \"Untranslated\"\nEND\n"}},
         "test.rc:4: a text with letters needs one per language"},
        {{{"ids.h", kIdsHeader}, {"test.rc", dialog + "  LTEXT \"x\", IdcFirst, 1, 2, 3, 4\nEND\n"}},
         "test.rc:5: a text with letters needs one per language"},
        {{{"ids.h", kIdsHeader}, {"test.rc", dialog + "  EDITTEXT IdcFirst, 1, 2, 3, 4 FRA(1, 2, 5, 4)\nEND\n"}},
         "test.rc:5: language FRA is not named in LANGUAGES"},
        {{{"ids.h", kIdsHeader}, {"test.rc", dialog + "  EDITTEXT IdcFirst, 1, 2, 3, 4 CHI(1, 2)\nEND\n"}},
         "test.rc:5: CHI(...) needs 4 values"},
        {{{"a.rc", "LANGUAGES ENG, CHI\n"}, {"b.rc", "// other\nLANGUAGES ENG\n"}},
         "b.rc:2: language CHI (named at"},
        {{{"a.rc", "LANGUAGES ENG, CHI\n"}, {"b.rc", "LANGUAGES ENG, CHI, FRA\n"}},
         "b.rc:1: language FRA is named nowhere else"},
        {{{"a.rc", "LANGUAGES ENG, CHI\n"}, {"b.rc", "1 MENU\nBEGIN\nEND\n"}}, "b.rc:1: LANGUAGES expected"},
        {{{"ids.h", QByteArray(kIdsHeader).replace("IdsOther }", "IdsOther, IdsTooFar = 200 }")},
          {"test.rc", "#include \"ids.h\"\n"}},
         "ids.h:11: IdsTooFar = 200 is outside the ids range 100-199"},
        {{{"ids.h", kIdsHeader}, {"test.rc", "#define IdcSecond 152\n#include \"ids.h\"\n"}},
         "ids.h:8: IdcSecond is 151 here and 152 at"},
        {{{"ids.h", kIdsHeader}, {"test.rc", dialog + "  EDITTEXT NotAnId, 1, 2, 3, 4\nEND\n"}},
         "test.rc:5: unknown name NotAnId"},
        {{{"ids.h", kIdsHeader}, {"test.rc", dialog + "  EDITTEXT 151, 1, 2, 3, 4\nEND\n"}},
         "test.rc:5: id 151 by number: a family's scripts name their ids"},
    };
    for (const auto& c : cases) {
        QTemporaryDir dir;
        Bundles b;
        QString error;
        EXPECT_FALSE(CompileLanguages(dir, c.files, b, &error)) << c.error;
        EXPECT_TRUE(error.contains(QString::fromUtf8(c.error))) << error.toStdString() << " / " << c.error;
    }
}

TEST(ResourceCompiler, IdsTheCodeNamesMustBeInTheTemplates)
{
    // IdcSecond and IdsOther are declared in the header but used in no template here; naming them
    // in code is what the failing cases do.
    const QByteArray script = R"rc(#include "ids.h"
LANGUAGES ENG, CHI
IDD_TEST DIALOG 0, 0, 10, 10
BEGIN
    EDITTEXT IdcFirst, 1, 2, 3, 4
END
STRINGTABLE
BEGIN
    IdsCaption T("a", "b")
END
)rc";
    // The first case passes although it mentions IdcSecond, as that is in a comment, and
    // IdcMadeByCode, as the header marks it [runtime]. Names count with or without their
    // namespace. The failing cases expect the file, the line and the value of the id, such as 150
    // + 1 = 151.
    const struct {
        const char* code;
        const char* error; // none: the check passes
    } cases[] = {
        {"// IdcSecond in a comment\nUINT a = TestIds::IdcFirst, b = IdcMadeByCode, c = IdsCaption, d = IDD_TEST;\n",
         nullptr},
        {"int a;\nUINT b = TestIds::IdcSecond;\n", "page.cpp:2: IdcSecond (151, "},
        {"UINT b = TestIds::IdsOther;\n", "page.cpp:1: IdsOther (181, "},
    };
    for (const auto& c : cases) {
        QTemporaryDir dir;
        QString error;
        // After --check-ids come the header that declares the ids and then the code to search. The
        // bundles are not loaded; only the exit code and the error text matter.
        const bool ok = RunCompiler(dir, {{"ids.h", kIdsHeader}, {"test.rc", script}, {"page.cpp", c.code}},
                                    {"-o", dir.filePath("bundle"), dir.filePath("test.rc"), "--check-ids",
                                     dir.filePath("ids.h"), dir.filePath("page.cpp")},
                                    &error);
        // A null error marks the case that has to pass; the checks for a failure below do not
        // apply to it.
        if (!c.error) {
            EXPECT_TRUE(ok) << error.toStdString();
            continue;
        }
        EXPECT_FALSE(ok) << c.code;
        EXPECT_TRUE(error.contains(QString::fromUtf8(c.error))) << error.toStdString() << " / " << c.error;
    }
}
