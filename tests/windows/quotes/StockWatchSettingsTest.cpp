// The Stock Watch's settings: the section's keys and their defaults, the highlight-symbol list, the
// precision, the sheet driven by keyboard alone and applied on OK, settings handed to the other stock
// watches through [StockWatch-Prop], and the bars; pictures of the sheet in both languages.
#include <QApplication>
#include <QDir>
#include <QHeaderView>
#include <QKeyEvent>
#include <QWidget>
#include <gtest/gtest.h>

#include "app/shell/BaseApp.h"
#include "app/shell/MainFrame.h"
#include "common/AppTestUtil.h"
#include "common/CaseNames.h"
#include "common/TestHooks.h"
#include "common/TestWait.h"
#include "controls/SwGeneralPg.h"
#include "controls/SwMiscPg.h"
#include "controls/SwSettingsIds.h"
#include "core/global/Global.h"
#include "platform/IniFile.h"
#include "platform/ResourceIds.h"
#include "platformgui/Button.h"
#include "platformgui/ComboBox.h"
#include "platformgui/HeaderCtrl.h"
#include "platformgui/IdleUpdate.h"
#include "platformgui/ListCtrl.h"
#include "platformgui/MessageBox.h"
#include "common/DialogKeys.h"
#include "platformgui/PropertyPage.h"
#include "platformgui/PropertySheet.h"
#include "platformgui/StatusBar.h"
#include "windows/quotes/QuotesFamily.h"
#include "windows/quotes/QuotesListFont.h"
#include "windows/quotes/StockWatchFrame.h"
#include "windows/quotes/StockWatchIds.h"
#include "tests/windows/TestWindows.h"

using namespace StockWatchIds;

namespace {

TEST(StockWatchSettings, SectionKeysRoundTripWithTheirDefaults)
{
    TestFolder folder;
    const QString file = QStringLiteral("./sw.ini");
    CStockWatchSettings defaults;
    // Neither the section nor the file has been written yet, so each value checked below is what
    // Read gives for a missing key.
    defaults.Read(QStringLiteral("StockWatch-3"), file);
    EXPECT_EQ(defaults.theme, CStockWatchSettings::ThemeDark);
    EXPECT_EQ(defaults.colours[CStockWatchSettings::First], RGB(24, 24, 24));
    EXPECT_EQ(defaults.lowColour, RGB(88, 184, 254));
    EXPECT_TRUE(defaults.hiliteBidAsk);
    EXPECT_FALSE(defaults.finiteHilite);
    EXPECT_EQ(defaults.sortInterval, -1);
    EXPECT_EQ(defaults.alertDuration, 5);
    EXPECT_TRUE(defaults.showTitle && defaults.showMenu && defaults.showHeader);
    EXPECT_FALSE(defaults.showStatus);

    CStockWatchSettings s;
    s.colours[CStockWatchSettings::Grid] = RGB(1, 2, 3);
    s.hiliteBuy = true;
    s.sortInterval = 4;
    s.hiliteAll = false;
    s.finiteHilite = true;
    s.hiliteSymbols = {QStringLiteral("IBM"), QStringLiteral("MSFT")};
    s.localPrec = QStringLiteral("4");
    s.showMenu = false;
    s.Write(QStringLiteral("StockWatch-3"), file);
    // Colours are stored as three decimal numbers, red, green and blue, with spaces between them.
    EXPECT_EQ(Ini::ReadString(QStringLiteral("StockWatch-3"), QStringLiteral("SkinGridColor"), {}, file), "1 2 3");
    // Each symbol is followed by a comma, the last one too. The reader needs it:
    // ParseHiliteSymbols drops a name with no comma after it.
    EXPECT_EQ(Ini::ReadString(QStringLiteral("StockWatch-3"), QStringLiteral("HiliteSyms"), {}, file), "IBM,MSFT,");
    // The first, second, fourth and fifth numbers are the title, menu, status bar and header. Here
    // the menu was switched off and the status bar is off by default, which gives "1,0,0,0,1".
    EXPECT_EQ(Ini::ReadString(QStringLiteral("StockWatch-3"), QStringLiteral("ControlBars"), {}, file), "1,0,0,0,1");
    CStockWatchSettings back;
    back.Read(QStringLiteral("StockWatch-3"), file);
    EXPECT_EQ(back.colours, s.colours);
    EXPECT_TRUE(back.hiliteBuy);
    EXPECT_EQ(back.sortInterval, 4);
    EXPECT_EQ(back.hiliteSymbols, s.hiliteSymbols);
    EXPECT_EQ(back.localPrec, "4");
    EXPECT_FALSE(back.showMenu);
}

// Writing the section drops the keys older versions kept in it, and only those.
TEST(StockWatchSettings, WritingDropsTheKeysOfOlderVersions)
{
    TestFolder folder;
    const QString file = QStringLiteral("./sw.ini");
    const QString section = QStringLiteral("StockWatch-2");
    const QStringList old = {"ShowTool", "QtyToOpen", "BuyStp", "FlatPrice", "ListAcct", "OtcTif", "Tif",
                             "DefQuantities", "DefPrices", "DefListed", "DefOtc"};
    // The old keys are written first, so that finding them gone afterwards shows that Write
    // removed them.
    for (const QString& key : old)
        Ini::WriteString(section, key, QStringLiteral("1"), file);
    // This key is not one of the settings' old keys, and it shares the section with them. Write
    // must leave it alone, so it cannot simply clear the whole section.
    Ini::WriteString(section, QStringLiteral("StockFile"), QStringLiteral("a.stk"), file);
    CStockWatchSettings().Write(section, file);
    for (const QString& key : old)
        EXPECT_EQ(Ini::ReadString(section, key, QStringLiteral("<none>"), file), QStringLiteral("<none>")) << key.toStdString();
    EXPECT_EQ(Ini::ReadString(section, QStringLiteral("StockFile"), {}, file), QStringLiteral("a.stk"));
}

TEST(StockWatchSettings, ControlBarsHiliteSymbolsAndPrecision)
{
    TestFolder folder;
    const QString file = QStringLiteral("./sw.ini");
    struct Bars {
        const char* text;
        bool title, menu, status, header;
    };
    // "1,0" ends after the menu, so the status bar and the header take their defaults, off and on.
    // In "0,1,0,1,0" the fourth number turns the status bar on and the fifth turns the header off.
    for (const Bars& b : {Bars{"1,0", true, false, false, true}, Bars{"0,1,0,1,0", false, true, true, false},
                          Bars{"1,1,1,1,1", true, true, true, true}}) {
        Ini::WriteString(QStringLiteral("StockWatch-1"), QStringLiteral("ControlBars"), QLatin1String(b.text), file);
        CStockWatchSettings s;
        s.Read(QStringLiteral("StockWatch-1"), file);
        EXPECT_EQ(s.showTitle, b.title) << b.text;
        EXPECT_EQ(s.showMenu, b.menu) << b.text;
        EXPECT_EQ(s.showStatus, b.status) << b.text;
        EXPECT_EQ(s.showHeader, b.header) << b.text;
    }
    struct Syms {
        const char* text;
        QStringList symbols;
    };
    // Reading takes names that end in a comma and stops at the first empty one. "IBM,MSFT"
    // therefore gives only IBM, "IBM,,MSFT," also stops after IBM, and ",A," gives nothing.
    for (const Syms& c : {Syms{"IBM,MSFT", {"IBM"}}, Syms{"IBM,,MSFT,", {"IBM"}}, Syms{"A,B,", {"A", "B"}},
                          Syms{"", {}}, Syms{",A,", {}}})
        EXPECT_EQ(CStockWatchSettings::ParseHiliteSymbols(QLatin1String(c.text)), c.symbols) << c.text;
    struct Prec {
        const char* text;
        int global, expected;
    };
    // A number in range wins over the global precision, as "3" does over 2, and "9" is cut to 6.
    // "1", an empty text and "Use Global" all give the global value.
    for (const Prec& p : {Prec{"1", 4, 4}, Prec{"Use Global", 3, 3}, Prec{"9", 2, 6}, Prec{"3", 2, 3}, Prec{"", 5, 5}})
        EXPECT_EQ(CStockWatchSettings::PrecisionOf(QLatin1String(p.text), p.global), p.expected) << p.text;
}

TEST(StockWatchSettings, SharedSectionKeepsUnlistedValuesAndWritesOnlyChanges)
{
    TestFolder folder;
    const QString file = QStringLiteral("./def.ini");
    CStockWatchSettings before;
    CStockWatchSettings after = before;
    after.hiliteLast = true;
    after.colours[CStockWatchSettings::Text] = RGB(0, 0, 0);
    // Passing the earlier settings limits the output to what differs from them, here one flag and
    // one colour. A null pointer, as further down, writes the full set.
    after.WriteShared(QStringLiteral("StockWatch-Prop"), file, &before);
    const Ini::KeyValues keys = Ini::ReadSection(QStringLiteral("StockWatch-Prop"), file);
    ASSERT_EQ(keys.size(), 2);
    // The keys come in the order of writing and not of setting: the colour is first although the
    // flag was changed before it.
    EXPECT_EQ(keys[0].first, "TextColor");
    EXPECT_EQ(keys[1].first, "HiliteLast");

    CStockWatchSettings other;
    other.hiliteBuy = true; // not in the section: kept
    // ReadShared lays the section's keys over the values the object already has. Read, in
    // contrast, fills missing keys with defaults, which would wipe out a watch's own choices here.
    other.ReadShared(QStringLiteral("StockWatch-Prop"), file);
    EXPECT_TRUE(other.hiliteLast);
    EXPECT_TRUE(other.hiliteBuy);
    EXPECT_EQ(other.colours[CStockWatchSettings::Text], RGB(0, 0, 0));
    // The accent colour is not in the section, which holds two keys. It is worked out from the
    // text colour while reading.
    EXPECT_EQ(other.accentColour, RGB(0, 0, 255)) << "black text: the positive quantities turn blue";

    after.WriteShared(QStringLiteral("StockWatch-Prop"), file, nullptr);
    EXPECT_GT(Ini::ReadSection(QStringLiteral("StockWatch-Prop"), file).size(), 30);
}

// Runs the real windows: a stock watch is opened by the main frame's menu command, and its sheet
// is driven through scripted keys. Changes are then checked both in the window's settings and in
// the file.
class StockWatchSettingsTest : public MenuWindowsTest {
protected:
    // The member app is already built when this body runs, so the quotes windows are registered
    // before a test sends the command that opens one.
    StockWatchSettingsTest() { RegisterQuotesFamily(app); }
    void TearDown() override
    {
        // Message boxes that come up while the windows close are answered without a user, or the
        // teardown would wait on them. The handler is reset afterwards so it does not carry over
        // into other tests.
        SetUnattendedMessageBoxes([](const QString&, const QString&) {});
        MenuWindowsTest::TearDown();
        SetUnattendedMessageBoxes({});
    }
    // Collects the stock watches from the application's list of all frames, keeping that list's
    // order. Other kinds of frame fail the cast and are left out.
    QList<CStockWatchFrame*> Watches()
    {
        QList<CStockWatchFrame*> out;
        for (CBaseFrame* f : Global().m_allFrames)
            if (auto* sw = dynamic_cast<CStockWatchFrame*>(f)) out << sw;
        return out;
    }
    // Returns the last watch in the list, which is the new one as long as new frames are added at
    // the end. If the command opened nothing, an earlier watch would come back, so a test with two
    // windows checks that they differ.
    CStockWatchFrame* Open()
    {
        frame->SendMessage(WM_COMMAND, ID_WND_STOCK_WATCH, 0);
        return Watches().isEmpty() ? nullptr : Watches().last();
    }
    // The window from the menu with its section StockWatch-2 and its grid lines on: null, the failure
    // recorded, when it is not.
    CStockWatchFrame* OpenWithGridLines()
    {
        CStockWatchFrame* sw = Open();
        EXPECT_NE(sw, nullptr);
        if (!sw) return nullptr;
        // The section name is fixed here so that the tests know where in the desktop file to look
        // for the saved keys.
        sw->m_strSection = QStringLiteral("StockWatch-2");
        EXPECT_TRUE(sw->Settings().gridLines);
        return sw->Settings().gridLines ? sw : nullptr;
    }
    static int FocusId(const Modal& m) { return SheetFocusId(m); }
    static bool TabTo(const Modal& m, int id) { return SheetTabTo(m, id, 80); }
    static void Press(const Modal& m, int id)
    {
        // A failed assertion leaves only this helper, not the test that called it: the key is then
        // not pressed, and the script goes on with its next step.
        ASSERT_TRUE(TabTo(m, id)) << id;
        KeyTo(m.widget, Qt::Key_Space);
    }

    CBaseApp app;
};

TEST_F(StockWatchSettingsTest, TheSheetByKeyboardAppliesAndSavesOnOk)
{
    using namespace SwSettingsIds;
    CStockWatchFrame* sw = OpenWithGridLines();
    if (!sw) return;
    // The script has to be in place before the command is sent, because SendMessage opens the
    // modal sheet and returns only after the sheet has closed.
    ModalScript script;
    script.Then([&](const Modal& m) {
        // Space toggles the box, so this turns the grid lines off only because OpenWithGridLines
        // made sure they were on.
        Press(m, IdcSwGridLines); // off
        // Ctrl+Tab turns to the second page, and the messages are pumped so that its controls are
        // ready before the next Tab key.
        KeyTo(m.widget, Qt::Key_Tab, Qt::ControlModifier);
        PumpEvents(20);
        Press(m, IdcSwHiliteLast);
        Press(m, IdcSwAutoSort);
        // The interval list is enabled by idle work after "auto sort" is ticked. The test asks for
        // that work and waits for the list, since Tab passes over a disabled control.
        NoteIdleWork();
        CPropertyPage* misc = static_cast<CPropertySheet*>(m.wnd)->GetActivePage();
        ASSERT_TRUE(WaitFor([&] { return misc->GetDlgItem(IdcSwSortInterval)->IsWindowEnabled(); }, 2000));
        ASSERT_TRUE(TabTo(m, IdcSwSortInterval));
        KeyTo(m.widget, Qt::Key_Down); // the next interval
        // Return presses OK, which applies the settings and closes the sheet, so SendMessage can
        // return.
        KeyTo(m.widget, Qt::Key_Return);
    });
    sw->SendMessage(WM_COMMAND, IDC_SWWND_SETTINGS, 0);
    EXPECT_TRUE(script.Done());
    EXPECT_FALSE(sw->Settings().gridLines);
    EXPECT_TRUE(sw->Settings().hiliteLast);
    const int interval = sw->Settings().sortInterval;
    ASSERT_GE(interval, 1);
    ASSERT_LE(interval, 5);
    // The interval is an index into these ticks, from 0 for two seconds to 5 for sixty. The Down
    // key moved past the first entry, which is why at least 1 is expected above.
    const int ticks[] = {CBaseFrame::Tick2s,  CBaseFrame::Tick5s,  CBaseFrame::Tick10s,
                         CBaseFrame::Tick15s, CBaseFrame::Tick30s, CBaseFrame::Tick60s};
    EXPECT_NE(sw->m_nTimerFlags & ticks[interval], 0) << "the sort runs on its tick";
    const QString& file = Global().m_desktopFile;
    // The fallback is 1, the opposite of the expected 0, so a key that was never written would
    // fail the check. The other two reads work the same way.
    EXPECT_EQ(Ini::ReadInt(QStringLiteral("StockWatch-2"), QStringLiteral("SkinGridLines"), 1, file), 0);
    EXPECT_EQ(Ini::ReadInt(QStringLiteral("StockWatch-2"), QStringLiteral("SortInterval"), -1, file), interval);
    EXPECT_EQ(Ini::ReadInt(QStringLiteral("StockWatch-2"), QStringLiteral("HiliteLast"), 0, file), 1);
}

// Apply: grey until a box changes, then the window takes and writes the settings as with OK and Apply greys
// again; Escape afterwards keeps what was applied.
TEST_F(StockWatchSettingsTest, ApplyTakesAndWritesTheSettingsAndGreysAgain)
{
    using namespace SwSettingsIds;
    CStockWatchFrame* sw = OpenWithGridLines();
    if (!sw) return;
    ApplySeen seen;
    ModalScript script;
    script.Then([&](const Modal& m) {
        PumpEvents(20);
        // The helper gets the change to make and a test of whether the window took it. The test
        // looks at the window's settings while the sheet is still open, which is what tells Apply
        // from OK.
        ChangeApplyAndEscape(
            m, seen, [&] { Press(m, IdcSwGridLines); }, // off
            [&] { return !sw->Settings().gridLines; });
    });
    sw->SendMessage(WM_COMMAND, IDC_SWWND_SETTINGS, 0);
    EXPECT_TRUE(script.Done());
    ExpectApplyLitOnlyByTheChange(seen);
    EXPECT_TRUE(seen.took);
    EXPECT_FALSE(sw->Settings().gridLines);
    // Escape closed the sheet, so a 0 in the file can only come from Apply.
    EXPECT_EQ(Ini::ReadInt(QStringLiteral("StockWatch-2"), QStringLiteral("SkinGridLines"), 1, Global().m_desktopFile),
              0);
}

TEST_F(StockWatchSettingsTest, EscapeLeavesTheSettings)
{
    CStockWatchFrame* sw = Open();
    ASSERT_NE(sw, nullptr);
    // The hook changes the page's data before the sheet is shown, so there is a change for Escape
    // to throw away. Without it the settings would stay the same whatever Escape did.
    sw->m_beforeSheet = [](CSwGeneralPg& general, CSwMiscPg&) { general.m_bGridLines = false; };
    ModalScript script;
    script.Then([&](const Modal& m) { KeyTo(m.widget, Qt::Key_Escape); });
    sw->SendMessage(WM_COMMAND, IDC_SWWND_SETTINGS, 0);
    EXPECT_TRUE(script.Done());
    EXPECT_TRUE(sw->Settings().gridLines);
}

TEST_F(StockWatchSettingsTest, PropagatedChangesReachTheOtherStockWatches)
{
    CStockWatchFrame* first = Open();
    CStockWatchFrame* second = Open();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, first);
    // Set in the second window alone and not touched in the sheet. It would be lost if the first
    // window handed over all its settings instead of the changed ones.
    second->Settings().hiliteBuy = true;
    // Only the first three columns are named; the others follow in their usual order, so the saved
    // text starts with "2 0 1 3".
    first->SetColumnOrder({2, 0, 1}); // "Chg" dragged to the front
    first->m_beforeSheet = [](CSwGeneralPg& general, CSwMiscPg& misc) {
        general.m_bPropagate = true;
        general.m_nPropagateMode = 1; // changes only
        misc.m_bHiliteSell = true;
        general.m_columns[10] = true; // "Open" shown
    };
    ModalScript script;
    script.Then([&](const Modal& m) { KeyTo(m.widget, Qt::Key_Return); });
    first->SendMessage(WM_COMMAND, IDC_SWWND_SETTINGS, 0);
    EXPECT_TRUE(script.Done());
    EXPECT_TRUE(second->Settings().hiliteSell);
    EXPECT_TRUE(second->Settings().hiliteBuy) << "a value not changed in the sheet stays";
    // Column 10 was ticked in the first window's sheet, and the second window must give it a real
    // width for it to be seen.
    EXPECT_EQ(second->List()->GetColumnWidth(10), 70);
    EXPECT_EQ(second->ColumnOrder()[0], 2) << "the column order goes with the columns";
    EXPECT_EQ(second->ColumnOrder()[1], 0);
    const QString shared = CStockWatchFrame::SharedSettingsFile();
    EXPECT_TRUE(Ini::ReadString(QStringLiteral("StockWatch-Prop"), QStringLiteral("Columns"), {}, shared)
                    .startsWith("2 0 1 3"));
    EXPECT_EQ(Ini::ReadInt(QStringLiteral("StockWatch-Prop"), QStringLiteral("HiliteSell"), 0, shared), 1);
    // This setting was not changed, so in "changes only" mode its key must be missing, and the
    // fallback "none" comes back.
    EXPECT_EQ(Ini::ReadString(QStringLiteral("StockWatch-Prop"), QStringLiteral("HiliteBidAsk"), QStringLiteral("none"),
                              shared),
              "none");
}

// "Open List OE" is offered as the last double-click action only to a station that may use the list
// order window; picking it stores its action, and the first window's choice is the next window's too.
TEST_F(StockWatchSettingsTest, ListOeIsOfferedByTheStationsRightAndTheFirstWindowsChoiceIsTheTemplate)
{
    using namespace SwSettingsIds;
    // The present right is copied when the guard is made and put back when the test ends, also
    // when an assertion ends it early. The flag is global and would otherwise affect later tests.
    ScopeExit restore([listOe = Global().m_cmdInfo.m_bListOe] { Global().m_cmdInfo.m_bListOe = listOe; });
    for (const bool allowed : {false, true}) {
        SCOPED_TRACE(allowed ? "List OE allowed" : "List OE not allowed");
        Global().m_cmdInfo.m_bListOe = allowed;
        CStockWatchFrame* sw = Open();
        ASSERT_NE(sw, nullptr);
        sw->m_strSection = QStringLiteral("StockWatch-1");
        int actions = 0;
        ModalScript script;
        script.Then([&](const Modal& m) {
            KeyTo(m.widget, Qt::Key_Tab, Qt::ControlModifier);
            PumpEvents(20);
            CPropertyPage* misc = static_cast<CPropertySheet*>(m.wnd)->GetActivePage();
            // If the page or the list is not found, the count stays 0 and the check after the
            // sheet fails, instead of the script using a null pointer.
            auto* combo = misc ? misc->GetDlgItemAs<CComboBox>(IdcSwDoubleClick) : nullptr;
            if (combo) {
                actions = combo->GetCount();
                // The last entry is picked. With 11 actions that is index 10, "Open List OE"; with
                // 10 it is index 9.
                combo->SetCurSel(actions - 1);
            }
            KeyTo(m.widget, Qt::Key_Return);
        });
        sw->SendMessage(WM_COMMAND, IDC_SWWND_SETTINGS, 0);
        EXPECT_TRUE(script.Done());
        EXPECT_EQ(actions, allowed ? 11 : 10);
        const int chosen = allowed ? 10 : 9; // "Open List OE", else "Open Exchange Alerts"
        EXPECT_EQ(sw->Settings().doubleClickAction, chosen);
        const QString& file = Global().m_desktopFile;
        EXPECT_EQ(Ini::ReadInt(QStringLiteral("StockWatch-1"), QStringLiteral("DoubleClkAct"), -1, file), chosen);
        EXPECT_EQ(Ini::ReadInt(QStringLiteral("StockWatch-0"), QStringLiteral("DoubleClkAct"), -1, file), chosen)
            << "the first window's settings are the template of new ones";
    }
}

TEST_F(StockWatchSettingsTest, TheBarsToggleAndAreSaved)
{
    CStockWatchFrame* sw = Open();
    ASSERT_NE(sw, nullptr);
    // The name of the section WriteSection saves to, set by hand so that the check of
    // "ControlBars" knows where to read.
    sw->m_strSection = QStringLiteral("StockWatch-5");
    ASSERT_NE(sw->GetMenu(), nullptr);
    QWidget* header = sw->List()->GetHeaderCtrl()->GetWidget();
    // Asks whether the header would be visible inside its window, so the answer does not depend on
    // the window itself being on screen.
    ASSERT_TRUE(header->isVisibleTo(sw->GetWidget()));
    // Each command flips its bar from where it stands. The status bar starts off and the other two
    // start on, so one round shows the first and hides the others.
    sw->SendMessage(WM_COMMAND, IDC_SWWND_STATUS_BAR, 0);
    sw->SendMessage(WM_COMMAND, IDC_SWWND_COLUMN_HEADER, 0);
    sw->SendMessage(WM_COMMAND, IDC_SWWND_MENU_BAR, 0);
    EXPECT_EQ(sw->GetMenu(), nullptr);
    EXPECT_TRUE(sw->StatusBar()->IsVisible());
    EXPECT_FALSE(header->isVisibleTo(sw->GetWidget()));
    sw->WriteSection();
    // Title on, menu off, status bar on, header off: the numbers in places one, two, four and
    // five.
    EXPECT_EQ(
        Ini::ReadString(QStringLiteral("StockWatch-5"), QStringLiteral("ControlBars"), {}, Global().m_desktopFile),
        "1,0,0,1,0");
    // A second command brings the menu and the header back, so hiding them must not lose them for
    // good.
    sw->SendMessage(WM_COMMAND, IDC_SWWND_MENU_BAR, 0);
    sw->SendMessage(WM_COMMAND, IDC_SWWND_COLUMN_HEADER, 0);
    EXPECT_NE(sw->GetMenu(), nullptr);
    EXPECT_TRUE(header->isVisibleTo(sw->GetWidget()));
}

// The sheet at its real size in English and Chinese.
using StockWatchSheetPicture = InParamLanguage<StockWatchSettingsTest>;

TEST_P(StockWatchSheetPicture, BothPagesAreDrawn)
{
    CStockWatchFrame* sw = Open();
    ASSERT_NE(sw, nullptr);
    QList<QImage> shots;
    ModalScript script;
    // The sheet opens on the general page, and Ctrl+Tab turns to the other one. The pumping before
    // each picture lets the page finish drawing, and Escape closes the sheet without applying
    // anything.
    script.Then([&](const Modal& m) {
        PumpEvents(30);
        shots << m.widget->grab().toImage();
        KeyTo(m.widget, Qt::Key_Tab, Qt::ControlModifier);
        PumpEvents(30);
        shots << m.widget->grab().toImage();
        KeyTo(m.widget, Qt::Key_Escape);
    });
    sw->SendMessage(WM_COMMAND, IDC_SWWND_SETTINGS, 0);
    ASSERT_TRUE(script.Done());
    ASSERT_EQ(shots.size(), 2);
    EXPECT_GE(shots[0].width(), 300);
#if ORVIX_PICTURES
    // The pictures are saved only when the environment names a folder. The checks above run either
    // way.
    const QByteArray dir = qgetenv("ORVIX_SCREENSHOT_DIR");
    if (!dir.isEmpty())
        for (int i = 0; i < shots.size(); ++i)
            shots[i].save(QDir(QString::fromLocal8Bit(dir))
                              .filePath(QStringLiteral("stock-watch-sheet-%1-%2.png")
                                            .arg(i ? QStringLiteral("misc") : QStringLiteral("general"))
                                            .arg(GetParam() ? QStringLiteral("chi") : QStringLiteral("eng"))));
#endif
}

// Runs the picture test twice, with false for English and true for Chinese, the same value that
// picks the "eng" or "chi" ending of the file names.
INSTANTIATE_TEST_SUITE_P(Languages, StockWatchSheetPicture, testing::Bool(), LanguageCase);

} // namespace

namespace {

// The list font is kept in the section as "SkinFont" and read back; without the key there is none.
TEST(StockWatchSettings, TheListFontRoundTrips)
{
    TestFolder folder;
    const QString file = QStringLiteral("./sw.ini");
    CStockWatchSettings none;
    // The section does not exist yet, so hasFont must come back false. It tells "no font chosen"
    // apart from a font that was read.
    none.Read(QStringLiteral("StockWatch-2"), file);
    EXPECT_FALSE(none.hasFont);
    CStockWatchSettings s;
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSize(11);
    font.setBold(true);
    // The font is kept in the LOGFONT form and turned back after reading. The size has to survive
    // both conversions and still be 11 points, with no rounding to 10 or 12.
    s.font = QuotesListFont::ToLogFont(font);
    s.hasFont = true;
    s.Write(QStringLiteral("StockWatch-2"), file);
    CStockWatchSettings back;
    back.Read(QStringLiteral("StockWatch-2"), file);
    ASSERT_TRUE(back.hasFont);
    const QFont read = QuotesListFont::FromLogFont(back.font);
    // QFont gives the family that was asked for, even if the system draws with another, so the
    // font need not be installed for this check.
    EXPECT_EQ(read.family(), font.family());
    EXPECT_EQ(read.pointSize(), 11);
    EXPECT_TRUE(read.bold());
}

} // namespace
