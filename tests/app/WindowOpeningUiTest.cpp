// Window kinds opened from the main menu as their placeholder windows, the layout bar's layouts
// and its reorder dialog, and a layout saved and loaded through the main window.
#include <QLabel>
#include <QListWidget>
#include <QMainWindow>
#include <functional>
#include <gtest/gtest.h>

#include "app/frames/PlaceholderFrame.h"
#include "app/frames/WindowManager.h"
#include "app/shell/AppWindowHost.h"
#include "app/shell/LayoutsBar.h"
#include "app/shell/MainFrame.h"
#include "common/AppTestUtil.h"
#include "common/CaseNames.h"
#include "common/SharedPictures.h"
#include "core/global/Global.h"
#include "core/global/WindowKinds.h"
#include "platform/IniFile.h"
#include "platform/ResourceIds.h"
#include "platformgui/Button.h"
#include "platformgui/FileDialog.h"
#include "platformgui/ListBox.h"
#include "platformgui/Menu.h"

namespace {

// Tests here drive the main window with WM_COMMAND messages and then read the result from
// `Global().m_allFrames`, the shared list in which opened frames stand in opening order. File
// dialogs are answered through a plain function and modal boxes through a `ModalScript`, so both
// must be set up before the command that shows them.
class WindowOpeningUiTest : public MenuWindowsTest {
protected:
    // Null has two causes: `value()` gives a null pointer for an index outside the list, and the
    // cast gives null for a frame that is not a placeholder.
    CPlaceholderFrame* Opened(int index) const
    {
        return dynamic_cast<CPlaceholderFrame*>(Global().m_allFrames.value(index));
    }
};

// Path that `Answer` hands to a file dialog. `Answer` captures nothing, so a test passes its
// choice through this global and sets it before sending the command.
QString g_answer;
QString Answer(const CFileDialog&)
{
    return g_answer;
}

TEST_F(WindowOpeningUiTest, MenuCommandsOpenPlaceholdersThatSayWhatTheyStandFor)
{
    frame->SendMessage(WM_COMMAND, ID_WND_CLOCK, 0);
    frame->SendMessage(WM_COMMAND, ID_WND_ACCOUNT_VALUES, 0);
    frame->SendMessage(WM_COMMAND, ID_WND_CLOCK, 0); // a single-instance kind comes to the front
    // Three commands leave two frames, the clock at index 0 and the account values at 1; the
    // second clock command added none.
    ASSERT_EQ(Global().m_allFrames.size(), 2);
    CPlaceholderFrame* clock = Opened(0);
    ASSERT_NE(clock, nullptr);
    EXPECT_EQ(clock->m_nWindowType, 116);
    EXPECT_EQ(clock->m_strSection, "Clock-0");
    EXPECT_EQ(clock->GetTitle(), "Clock");
    EXPECT_TRUE(clock->Text().startsWith(QStringLiteral("Clock\n\nThis window (type 116, section Clock-0)")));
    EXPECT_TRUE(clock->GetWidget()->isVisible());
    EXPECT_EQ(Opened(1)->KindName(), "AccountValues");

    // The trading monitor of the menu takes the template section of the single monitor.
    frame->SendMessage(WM_COMMAND, ID_WND_TRADING_MONITOR, 0);
    ASSERT_EQ(Global().m_allFrames.size(), 3);
    EXPECT_EQ(Opened(2)->m_strSection, "SingleMonitor-0");

    // A closed window leaves the lists.
    clock->SendMessage(WM_CLOSE);
    // The close is given time to finish before the lists are counted; `clock` is not used after
    // this.
    PumpEvents(20);
    EXPECT_EQ(Global().m_allFrames.size(), 2);
    EXPECT_EQ(Global().CountWindowsOfType(116), 0);
}

// Every command of the Windows menu is a kind's row (the satellites' aside), and opens a window
// of that kind in its template section.
TEST_F(WindowOpeningUiTest, EveryWindowCommandOpensTheKindOfItsRow)
{
    // `cfg` refers to the global configuration itself, so the old values are copied before bits
    // are added and written back at the end.
    CStationCfg& cfg = Global().m_stationCfg;
    const quint32 saved0 = cfg.m_features[0], saved1 = cfg.m_features[1];
    const int savedRegion = cfg.m_regionFlags;
    cfg.m_regionFlags |= CStationCfg::BmfFuturesRegionBit;
    cfg.m_features[0] |= (1u << 3) | (1u << 12) | (1u << 13) | (1u << 15) | (1u << 18) | (1u << 20);
    cfg.m_features[1] |= 1u << 19;
    const bool savedListOe = Global().m_cmdInfo.m_bListOe;
    Global().m_cmdInfo.m_bListOe = true; // List Order Entry comes with the option
    CMenu menu;
    ASSERT_TRUE(menu.LoadMenu(IDR_MAINFRAME));
    CMenu* windows = CMainFrame::WindowsMenuOf(menu);
    ASSERT_NE(windows, nullptr);
    QList<UINT> ids;
    // A `std::function` because the lambda calls itself for submenus, which needs a named type; it
    // is captured by reference along with `ids`.
    std::function<void(CMenu&)> collect = [&](CMenu& m) {
        for (int i = 0; i < m.GetMenuItemCount(); ++i) {
            // Submenus are descended into rather than listed. Ids 0 and 0xFFFFFFFF, which MFC
            // menus give for separators and popups, are no commands.
            if (CMenu* sub = m.GetSubMenu(i)) collect(*sub);
            else if (const UINT id = m.GetMenuItemID(i); id != 0 && id != 0xFFFFFFFF) ids.append(id);
        }
    };
    collect(*windows);
    // These commands are in the menu but are not sent: the loop skips them before it demands a
    // kind.
    const QList<UINT> satellites{ID_DDE_SERVER, ID_SHEET_QUOTE_SERVER, ID_BASKET_ADDON, ID_WND_CLASSIC_CHART};
    int opened = 0;
    for (UINT id : ids) {
        const CWindowKind* kind = FindWindowKindByCommand(id);
        if (satellites.contains(id)) continue;
        ASSERT_NE(kind, nullptr) << id;
        // Windows stay open from one command to the next, so the count is taken afresh and must
        // grow by exactly one. A command that merely brought an existing window to the front would
        // fail here.
        const qsizetype before = Global().m_allFrames.size();
        frame->SendMessage(WM_COMMAND, id, 0);
        ASSERT_EQ(Global().m_allFrames.size(), before + 1) << kind->type;
        const CBaseFrame* window = Global().m_allFrames.last();
        EXPECT_EQ(window->m_nWindowType, kind->type);
        EXPECT_EQ(window->m_strSection, QLatin1String(kind->section) + QStringLiteral("-0"));
        ++opened;
    }
    // Also proves that the four satellites are in the menu: were one absent, `opened` would be
    // `ids.size() - 3` and the check would fail.
    EXPECT_EQ(opened, ids.size() - satellites.size());
    cfg.m_features[0] = saved0;
    cfg.m_features[1] = saved1;
    cfg.m_regionFlags = savedRegion;
    Global().m_cmdInfo.m_bListOe = savedListOe;
}

TEST_F(WindowOpeningUiTest, LayoutSavedAndLoadedThroughTheMenu)
{
    frame->SendMessage(WM_COMMAND, ID_WND_NEWS, 0);
    frame->SendMessage(WM_COMMAND, ID_WND_NEWS, 0);
    frame->SendMessage(WM_COMMAND, ID_WND_MESSENGER, 0);
    const QString layout = folder->Path(QStringLiteral("Desk.lyt"));
    g_answer = layout;
    CFileDialog::s_answer = Answer;
    // The save ends in a modal box that is answered from within, so the script has to exist before
    // the command is sent.
    ModalScript script;
    script.Then([](const Modal& m) {
        EXPECT_EQ(m.BoxText(), "Layout Desk.lyt saved successfully.");
        m.End(IDOK);
    });
    frame->SendMessage(WM_COMMAND, ID_FILE_SAVE_LAYOUT, 0); // no current layout: as "Save Layout As"
    EXPECT_TRUE(script.Done());
    // The layout lists window types in opening order, with repeats: two news windows (120) and
    // then the messenger (108).
    EXPECT_EQ(Ini::ReadString(QStringLiteral("Base"), QStringLiteral("OpenApps"), QString(), layout), "120 120 108");
    EXPECT_EQ(Global().m_layoutPath, layout);

    // `g_answer` still names the saved file, so the load dialog gets the same path.
    frame->SendMessage(WM_COMMAND, ID_FILE_LOAD_LAYOUT, 0);
    PumpEvents(20);
    // Three, not six: loading replaces the open windows instead of adding to them.
    ASSERT_EQ(Global().m_allFrames.size(), 3);
    QStringList sections;
    for (CBaseFrame* open : Global().m_allFrames)
        sections << open->m_strSection;
    // Loaded sections count from 1 within their kind, unlike the "-0" template section of a window
    // opened from the menu.
    EXPECT_EQ(sections, (QStringList{"News-1", "News-2", "Messenger-1"}));
    EXPECT_TRUE(Global().m_desktopRestored);
}

TEST(LayoutSlotsTest, TextFormAndSlots)
{
    CLayoutSlots layouts;
    layouts.paths[0] = QStringLiteral(".\\Layouts\\Day.lyt");
    layouts.paths[2] = QStringLiteral(".\\Layouts\\Night.lyt");
    // A free slot keeps its comma, so the text shows positions: slot 1 is empty between the two
    // paths.
    EXPECT_EQ(layouts.Text(), ".\\Layouts\\Day.lyt,,.\\Layouts\\Night.lyt,,,,,,,,,,");
    EXPECT_EQ(layouts.FirstFreeSlot(), 1);
    EXPECT_EQ(layouts.UsedCount(), 2);
    // Read again, the empty piece is skipped and the paths move up.
    CLayoutSlots again;
    again.SetText(layouts.Text());
    EXPECT_EQ(again.paths[1], ".\\Layouts\\Night.lyt");
    EXPECT_EQ(again.FirstFreeSlot(), 2);
    // More than twelve pieces: the rest is ignored.
    again.SetText(QStringLiteral("a,b,c,d,e,f,g,h,i,j,k,l,m,n"));
    // With no slot free the result is `Count`, one past the last index, so it must be checked
    // before it is used as an index.
    EXPECT_EQ(again.FirstFreeSlot(), CLayoutSlots::Count);
    EXPECT_EQ(again.paths[11], "l");
    // Reordered with a free slot among the used ones: the used ones fill the first layouts.
    layouts.paths[5] = QStringLiteral("x.lyt");
    // The list holds old slot numbers in their new order: slot 5 moves to 0, slot 2 to 1 and slot
    // 0 to 2.
    layouts.Reorder({5, 2, 0});
    EXPECT_EQ(layouts.Text(), "x.lyt,.\\Layouts\\Night.lyt,.\\Layouts\\Day.lyt,,,,,,,,,,");
    // The caption drops the folder, with either kind of slash, and just the last extension, so
    // "My.Day.lyt" keeps its inner dot.
    EXPECT_EQ(CLayoutSlots::Caption(QStringLiteral(".\\Layouts\\My.Day.lyt")), "My.Day");
    EXPECT_EQ(CLayoutSlots::Caption(QStringLiteral("/tmp/x/Plain")), "Plain");
}

TEST_F(WindowOpeningUiTest, LayoutBarButtonsAndMenuStates)
{
    CLayoutsBar* bar = frame->GetLayoutsBar();
    ASSERT_NE(bar, nullptr);
    frame->ShowLayoutsBar(true);
    EXPECT_TRUE(frame->IsLayoutsBarVisible());
    MainMenuRules::State s = frame->MenuState();
    EXPECT_TRUE(s.layoutBarVisible);
    EXPECT_EQ(s.layoutButtons, 0);

    CFileDialog::s_answer = Answer;
    const QString a = folder->Path(QStringLiteral("A.lyt")), b = folder->Path(QStringLiteral("B.lyt"));
    for (const QString& path : {a, b}) {
        // Gives the file one window of type 116 to open, which the count after the button's click
        // relies on.
        Ini::WriteString(QStringLiteral("Base"), QStringLiteral("OpenApps"), QStringLiteral("116"), path);
        g_answer = path;
        frame->SendMessage(WM_COMMAND, ID_LAYOUT_BAR_ADD, 0);
    }
    EXPECT_EQ(bar->ButtonCount(), 2);
    CButton* second = bar->ButtonOf(1);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->GetWindowText(), "B");
    // Buttons stand side by side with one pixel between them.
    EXPECT_EQ(second->GetWidget()->geometry().left(), CLayoutsBar::ButtonWidth + 1);
    EXPECT_EQ(frame->MenuState().layoutButtons, 2);

    // A button loads its layout.
    second->Click();
    PumpEvents(20);
    EXPECT_EQ(Global().m_layoutPath, b);
    EXPECT_EQ(Global().CountWindowsOfType(116), 1);

    // Saved and read again.
    bar->m_globalIni = folder->Path(QStringLiteral("$JuxGlobal.ini"));
    bar->SaveButtons();
    bar->m_slots = CLayoutSlots();
    bar->LoadButtons();
    EXPECT_EQ(bar->SlotPath(1), b);

    // Delete the clicked first button: its slot is free for the next "Add...". The rebuilt
    // bar's old buttons are gone.
    const HWND first = bar->ButtonOf(0)->GetSafeHwnd(), last = bar->ButtonOf(1)->GetSafeHwnd();
    // The delete command acts on the button recorded here, so it is set first.
    bar->m_nClicked = 0;
    frame->SendMessage(WM_COMMAND, ID_LAYOUT_BAR_DELETE, 0);
    EXPECT_EQ(bar->ButtonCount(), 1);
    // The remaining layout stays in slot 1 and does not move up; otherwise the first free slot
    // would be 1.
    EXPECT_EQ(bar->FirstFreeSlot(), 0);
    EXPECT_EQ(CWnd::FromHandle(first), nullptr);
    EXPECT_EQ(CWnd::FromHandle(last), nullptr);
}

TEST_F(WindowOpeningUiTest, ReorderDialogStoresTheNewOrder)
{
    CLayoutSlots layouts;
    layouts.paths[1] = QStringLiteral("One.lyt");
    layouts.paths[4] = QStringLiteral("Two.lyt");
    // The dialog works on `layouts` itself, not on a copy: the new order is read from it after OK.
    CLayoutOrderDlg dlg(layouts, frame);
    ModalScript script;
    script.Then([](const Modal& m) {
        auto* dlg = dynamic_cast<CLayoutOrderDlg*>(m.wnd);
        ASSERT_NE(dlg, nullptr);
        QListWidget* list = dlg->List()->GetListWidget();
        // Slots 1 and 4 give two adjacent rows; free slots are not shown.
        ASSERT_EQ(list->count(), 2);
        EXPECT_EQ(list->item(0)->text(), "One");
        // The user drags "Two" to the top.
        list->insertItem(0, list->takeItem(1));
        dlg->SendMessage(WM_COMMAND, IDOK, 0);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_TRUE(script.Done());
    // The used paths now fill slots 0 and 1, though they came from 1 and 4.
    EXPECT_EQ(layouts.Text(), "Two.lyt,One.lyt,,,,,,,,,,,");
}

} // namespace

namespace {
#if ORVIX_PICTURES
// Pictures to look at (ORVIX_SCREENSHOT_DIR): a placeholder window, the main window with its
// layouts bar, the reorder dialog; English and Chinese.
class WindowOpeningShots : public MainFramePictures {};

TEST_P(WindowOpeningShots, PlaceholderLayoutsBarAndReorderDialog)
{
    CWindowManager manager(Global());
    CAppWindowHost host;
    Global().SetWindowHost(&host);
    // Events are pumped before the picture so that pending layout and painting are done; the
    // language suffix keeps the two runs from sharing a file name.
    const auto save = [&](QWidget* w, const QString& name) {
        PumpEvents(50);
        SavePicture(w, name + QLatin1Char('-') + Lang());
    };

    Global().OpenLevelTwoWindow(false, QStringLiteral("IBM"));
    ASSERT_EQ(Global().m_allFrames.size(), 1);
    save(Global().m_allFrames.first()->GetWidget(), QStringLiteral("placeholder"));

    CLayoutsBar* bar = frame->GetLayoutsBar();
    bar->m_slots.paths[0] = QStringLiteral(".\\Layouts\\Morning.lyt");
    bar->m_slots.paths[1] = QStringLiteral(".\\Layouts\\Futures.lyt");
    frame->ShowLayoutsBar(true);
    save(frame->GetWidget(), QStringLiteral("layoutsbar"));

    // `OnReorder` shows the dialog modally, so the picture is taken inside the script, which then
    // cancels and leaves the order alone.
    ModalScript script;
    script.Then([&](const Modal& m) {
        save(m.widget, QStringLiteral("layoutorder"));
        m.End(IDCANCEL);
    });
    bar->OnReorder();

    // Iterates over a copy, since closing a window takes it out of `m_allFrames`.
    for (CBaseFrame* open : QList<CBaseFrame*>(Global().m_allFrames))
        open->CloseWithoutSaving();
    PumpEvents(20);
    // The global keeps a pointer to the local `host`, so it is cleared before `host` goes out of
    // scope, and after the windows are closed.
    Global().SetWindowHost(nullptr);
    frame->DestroyWindow();
}
INSTANTIATE_TEST_SUITE_P(Languages, WindowOpeningShots, testing::Values(false, true), LanguageCase);
#endif
} // namespace
