// Command routing and the command-update pass: menus, toolbars, status panes and dialog bars
// take their state from update handlers; accelerators and menu items send WM_COMMAND.
#include <gtest/gtest.h>

#include <QAction>
#include <QBuffer>
#include <QImage>
#include <QTemporaryDir>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <map>

#include "common/TestDialogTemplates.h"
#include "common/TestWait.h"
#include "common/WidgetKeys.h"
#include "platform/ResourceIds.h"
#include "platform/Resources.h"
#include "platform/VirtualKeys.h"
#include "platformgui/Button.h"
#include "platformgui/DialogBar.h"
#include "platformgui/Edit.h"
#include "platformgui/FrameWnd.h"
#include "platformgui/IdleUpdate.h"
#include "platformgui/Menu.h"
#include "platformgui/ModalLoop.h"
#include "platformgui/StatusBar.h"
#include "platformgui/ToolBar.h"
#include "platformgui/View.h"

namespace {

// Each id stands for one way of being handled in the fixture. ID_NEW has a command handler on the
// frame, ID_OPEN has one on the view, ID_SAVE and ID_TRACE have both a command and an update
// handler, and ID_NOBODY has neither. ID_PANE_D has only an update handler and ID_PANE_Q none.
// Adding a handler to one of the bare ids would defeat the checks that rely on its absence.
enum : UINT {
    ID_NEW = 32771,
    ID_OPEN = 32772,
    ID_SAVE = 32773,
    ID_TRACE = 32774,
    ID_NOBODY = 32775,
    ID_PANE_D = 59142,
    ID_PANE_Q = 59154,
};

// One popup of six entries, by position: 0 New, 1 Open, 2 separator, 3 Save, 4 Nobody, 5 Trace.
// Tests ask for entries by position and for the count, so a new or moved entry changes their
// expected numbers.
CMenuTemplate SampleMenu()
{
    CMenuTemplate m;
    CMenuItemTemplate file;
    file.flags = MF_POPUP;
    file.text = QStringLiteral("&File");
    auto item = [](UINT id, const char* text, quint16 flags = 0) {
        CMenuItemTemplate i;
        i.id = id;
        i.text = QString::fromLatin1(text);
        i.flags = flags;
        return i;
    };
    CMenuItemTemplate sep;
    sep.flags = MF_SEPARATOR;
    // The GRAYED and CHECKED flags are only starting states. They agree with the fixture's initial
    // canSave and trace, and hold until the first update of the menu.
    file.items = {item(ID_NEW, "&New\tCtrl+N"),      item(ID_OPEN, "&Open..."), sep,
                  item(ID_SAVE, "&Save", MF_GRAYED), item(ID_NOBODY, "Nobody"), item(ID_TRACE, "&Trace", MF_CHECKED)};
    m.items = {file};
    return m;
}

// A frame with a view that handles some commands itself.
class CTestView : public CView {
public:
    int opens = 0;
    CTestView()
    {
        // Mapped on the view alone, so a command that arrives at the frame counts here only if it
        // is routed on to the view.
        MapCommand(ID_OPEN, [this] { ++opens; });
    }
};

// A frame that counts its timer messages.
class CTestFrame : public CFrameWnd {
public:
    int timers = 0;
    void OnTimer(UINT_PTR id) override
    {
        ++timers;
        CFrameWnd::OnTimer(id);
    }
};

// The handlers mapped below capture this, so a fixture must stay where it was built and outlive
// the frame's window. The toolbar and status bar are members: they are destroyed after the
// destructor's body, and so still exist while the frame's window is torn down.
struct FrameFixture {
    CTestFrame* frame = new CTestFrame;
    CTestView* view = new CTestView;
    CToolBar toolbar;
    CStatusBar status;
    // Kept apart from the pointer so that the destructor can ask whether the window still exists
    // without touching the frame object.
    HWND hFrame = 0;
    int news = 0;
    int saves = 0;
    bool canSave = false;
    bool trace = true;

    FrameFixture()
    {
        // EXPECT and not ASSERT throughout: a fatal gtest assertion returns from the function,
        // which a constructor does not allow.
        EXPECT_TRUE(frame->Create(QStringLiteral("Main"), WS_OVERLAPPEDWINDOW | WS_VISIBLE, QRect(0, 0, 500, 300)));
        hFrame = frame->GetSafeHwnd();
        EXPECT_TRUE(view->Create(frame));
        CMenu menu;
        menu.LoadMenuIndirect(SampleMenu());
        // The local menu gives up its widget here, so from now on the menu is reached through
        // frame->GetMenu().
        EXPECT_TRUE(frame->SetMenu(&menu));
        EXPECT_EQ(menu.GetSafeWidget(), nullptr); // the frame has it now
        EXPECT_TRUE(toolbar.Create(frame));
        // ID_TRACE has no button, so tests reach it through the menu or an accelerator.
        const UINT buttons[] = {ID_NEW, ID_OPEN, ID_SEPARATOR, ID_SAVE, ID_NOBODY};
        toolbar.SetButtons(buttons, 5);
        EXPECT_TRUE(status.Create(frame));
        // Pane 0 is the message pane; the two indicators are panes 1 and 2, the indexes the tests
        // use.
        const UINT panes[] = {ID_SEPARATOR, ID_PANE_D, ID_PANE_Q};
        status.SetIndicators(panes, 3);
        frame->MapCommand(ID_NEW, [this] { ++news; });
        frame->MapCommand(ID_SAVE, [this] { ++saves; });
        // The handler reads canSave when it is called. Changing the flag alone alters nothing on
        // screen; the state follows at the next idle pass or opening of the menu.
        frame->MapUpdateCommandUI(ID_SAVE, [this](CCmdUI* ui) { ui->Enable(canSave); });
        frame->MapCommand(ID_TRACE, [this] { trace = !trace; });
        frame->MapUpdateCommandUI(ID_TRACE, [this](CCmdUI* ui) { ui->SetCheck(trace); });
        frame->MapUpdateCommandUI(
            ID_PANE_D, [this](CCmdUI* ui) { ui->SetText(canSave ? QStringLiteral("D+") : QStringLiteral("D")); });
    }
    ~FrameFixture()
    {
        if (CWnd* f = CWnd::FromHandle(hFrame)) f->DestroyWindow();
    }
    QAction* MenuItem(UINT id) { return frame->GetMenu()->FindItem(id, MF_BYCOMMAND); }
    // The result is used unchecked, so pass only ids that are in the button array above.
    QAction* Button(UINT id) { return toolbar.GetButton(toolbar.CommandToIndex(id)); }
};

} // namespace

TEST(CmdUI, IdlePassUpdatesToolbarsAndStatusPanes)
{
    FrameFixture f;
    // The pass is run by hand, so the results can be checked at once without waiting for the event
    // loop.
    RunIdlePass();
    EXPECT_TRUE(f.Button(ID_NEW)->isEnabled());     // the frame handles it
    EXPECT_TRUE(f.Button(ID_OPEN)->isEnabled());    // the view handles it
    EXPECT_FALSE(f.Button(ID_SAVE)->isEnabled());   // its update handler says so
    EXPECT_FALSE(f.Button(ID_NOBODY)->isEnabled()); // nobody handles it
    EXPECT_EQ(f.status.GetPaneText(1), "D");
    EXPECT_EQ(f.status.GetPaneText(2), ""); // no handler: the pane keeps its text
    f.canSave = true;
    RunIdlePass();
    EXPECT_TRUE(f.Button(ID_SAVE)->isEnabled());
    EXPECT_EQ(f.status.GetPaneText(1), "D+");
    EXPECT_EQ(f.status.GetPaneLabel(1)->text(), "D+");
    // Tool buttons send their command to the frame.
    f.Button(ID_SAVE)->trigger();
    // No wait is needed: a tool button's command has run by the time trigger() returns, while a
    // menu item's is still queued then.
    EXPECT_EQ(f.saves, 1);
    f.Button(ID_OPEN)->trigger();
    EXPECT_EQ(f.view->opens, 1);
}

TEST(CmdUI, MenusAreUpdatedWhenTheyOpenAndPostTheirCommands)
{
    FrameFixture f;
    QMenu* file = f.frame->GetMenu()->GetSubMenu(0)->GetQMenu();
    ASSERT_NE(file, nullptr);
    // Nothing has updated the menu yet, so the template's states show. Both flags are then turned
    // to the opposite, so that an opening without an update would fail the checks that follow.
    EXPECT_FALSE(f.MenuItem(ID_SAVE)->isEnabled()); // GRAYED in the template
    EXPECT_TRUE(f.MenuItem(ID_TRACE)->isChecked());
    f.canSave = true;
    f.trace = false;
    file->popup(QPoint(10, 10));
    ASSERT_TRUE(WaitFor([&] { return file->isVisible(); }));
    EXPECT_TRUE(f.MenuItem(ID_SAVE)->isEnabled());
    EXPECT_FALSE(f.MenuItem(ID_TRACE)->isChecked());
    EXPECT_FALSE(f.MenuItem(ID_NOBODY)->isEnabled());
    EXPECT_TRUE(f.MenuItem(ID_OPEN)->isEnabled());
    EXPECT_EQ(f.MenuItem(ID_NEW)->text(), "&New\tCtrl+N");
    // A chosen item posts WM_COMMAND to the frame.
    f.MenuItem(ID_NEW)->trigger();
    // Still 0 because the command is only posted; the wait below lets the event loop deliver it.
    EXPECT_EQ(f.news, 0);
    ASSERT_TRUE(WaitFor([&] { return f.news == 1; }));
    file->hide();
    // A command whose update handler disables it does not run, also when it arrives.
    f.canSave = false;
    // The Save item was last updated while canSave was true and still looks enabled. The count
    // stays 0 only because the update handler is asked again when the command arrives.
    f.frame->SendMessage(WM_COMMAND, MAKEWPARAM(ID_SAVE, 0), 0);
    EXPECT_EQ(f.saves, 0);
    // A popup has no command id and reports 0xFFFFFFFF, unlike the separator, which reports 0.
    EXPECT_EQ(f.frame->GetMenu()->GetMenuItemID(0), 0xFFFFFFFFu);
    EXPECT_EQ(f.frame->GetMenu()->GetSubMenu(0)->GetMenuItemID(2), 0u); // the separator
    EXPECT_EQ(f.frame->GetMenu()->GetSubMenu(0)->GetMenuItemCount(), 6);
}

TEST(CmdUI, IdlePassStartsAfterInputAndPostsButNotTimers)
{
    FrameFixture f;
    // The frame's showing and activation have had their pass.
    ASSERT_TRUE(WaitFor([&] { return f.frame->GetWidget()->isActiveWindow() && !IdlePassPending(); }));
    const int before = IdlePassCount();
    // A timer message starts none.
    f.frame->SetTimer(1, 10);
    // Three ticks, so that the unchanged count below covers several timer messages and not just
    // the first.
    ASSERT_TRUE(WaitFor([&] { return f.frame->timers >= 3; }));
    EXPECT_FALSE(IdlePassPending());
    EXPECT_EQ(IdlePassCount(), before);
    // A posted message does, unless exempt.
    SetIdleExempt(WM_APP + 1);
    int delivered = 0;
    // Starts as true, so the first EXPECT_FALSE holds only if the handler ran and wrote the value.
    bool pendingOnDelivery = true;
    for (UINT message : {UINT(WM_APP + 1), UINT(WM_USER + 3)})
        f.frame->MapMessage(message, [&](WPARAM, LPARAM) {
            ++delivered;
            // Sampled inside the handler, because the pass may already be over when WaitFor
            // returns. It also pins the order: the pass is pending before the message's handler
            // runs.
            pendingOnDelivery = IdlePassPending();
            return LRESULT(0);
        });
    f.frame->PostMessage(WM_APP + 1);
    ASSERT_TRUE(WaitFor([&] { return delivered == 1; }));
    EXPECT_FALSE(pendingOnDelivery);
    EXPECT_EQ(IdlePassCount(), before);
    f.frame->PostMessage(WM_USER + 3);
    ASSERT_TRUE(WaitFor([&] { return delivered == 2; }));
    EXPECT_TRUE(pendingOnDelivery);
    ASSERT_TRUE(WaitFor([&] { return IdlePassCount() > before; }));
    f.frame->KillTimer(1);
    // The exemption was set for a message number, not for this frame, so it is withdrawn before
    // the test ends.
    SetIdleExempt(WM_APP + 1, false);
    // So does input, and the state follows.
    const int afterPost = IdlePassCount();
    f.canSave = true;
    // Shift alone is input without being a command, so a new pass can only come from the key event
    // itself.
    QKeyEvent key(QEvent::KeyPress, Qt::Key_Shift, Qt::ShiftModifier);
    QApplication::sendEvent(f.view->GetWidget(), &key);
    ASSERT_TRUE(WaitFor([&] { return IdlePassCount() > afterPost; }));
    EXPECT_TRUE(f.Button(ID_SAVE)->isEnabled());
}

TEST(CmdUI, AcceleratorsSendCommandsBeforeTheFocusedControlSeesTheKey)
{
    FrameFixture f;
    CAccelTemplate table;
    // F5 is bound to the command whose update handler can refuse it, so the same key is tried in
    // both states.
    table.entries = {ACCEL{FVIRTKEY | FCONTROL, 'N', ID_NEW}, ACCEL{FVIRTKEY, VK_F5, ID_SAVE},
                     ACCEL{FVIRTKEY | FSHIFT | FALT, 'T', ID_TRACE}};
    f.frame->SetAccelTable(table);
    CEdit edit;
    // The edit is a child of the view, not of the frame, so the frame's table has to be found from
    // a window two levels down.
    ASSERT_TRUE(edit.Create({}, WS_CHILD | WS_VISIBLE, QRect(0, 0, 100, 20), f.view, 7));
    auto key = [&](int k, Qt::KeyboardModifiers m, const char* text) {
        KeyOnWidget(edit.GetWidget(), k, m, QString::fromLatin1(text));
    };
    // The text is the control character Ctrl+N produces: N is the 14th letter, hence 0x0e.
    key(Qt::Key_N, Qt::ControlModifier, "\x0e");
    EXPECT_EQ(f.news, 1);
    key(Qt::Key_N, {}, "n"); // no Ctrl: the edit's key
    EXPECT_EQ(f.news, 1);
    EXPECT_EQ(edit.GetWindowText(), "n");
    key(Qt::Key_F5, {}, "");
    EXPECT_EQ(f.saves, 0); // its update handler disables it
    f.canSave = true;
    key(Qt::Key_F5, {}, "");
    EXPECT_EQ(f.saves, 1);
    key(Qt::Key_T, Qt::ShiftModifier | Qt::AltModifier, "T");
    EXPECT_FALSE(f.trace);
    // A "T" that got past the accelerator would have made this "nT".
    EXPECT_EQ(edit.GetWindowText(), "n");
}

TEST(CmdUI, DialogBarControlsFollowTheirFrame)
{
    FrameFixture f;
    CDialogTemplate t = TestDialog(WS_CHILD | DS_CONTROL | DS_SETFONT, 200, 16);
    auto button = [](UINT id, const char* text, qint16 x) {
        return TestDialogItem("Button", qint32(id), WS_TABSTOP | BS_PUSHBUTTON, text, x, 2, 40, 12);
    };
    // Each button is 40 units wide with gaps of 2: 2 + 40 + 2 = 44 and 44 + 40 + 2 = 86. The last
    // ends at 126, within the bar's 200.
    t.items = {button(ID_NEW, "New", 2), button(ID_SAVE, "Save", 44), button(ID_NOBODY, "None", 86)};
    CDialogBar bar;
    ASSERT_TRUE(bar.CreateIndirect(f.frame, t, CBRS_TOP, IDW_DIALOGBAR));
    RunIdlePass();
    // New has no update handler; having a command handler on the frame is enough to enable it.
    EXPECT_TRUE(bar.GetDlgItem(ID_NEW)->IsWindowEnabled());
    EXPECT_FALSE(bar.GetDlgItem(ID_SAVE)->IsWindowEnabled());
    EXPECT_FALSE(bar.GetDlgItem(ID_NOBODY)->IsWindowEnabled());
    // Its buttons' commands go to the frame.
    static_cast<CButton*>(bar.GetDlgItem(ID_NEW))->Click();
    EXPECT_EQ(f.news, 1);
}

TEST(CmdUI, TheMainWindowTranslatesTheKeysOfOtherWindowsUnlessDisabled)
{
    FrameFixture f;
    CAccelTemplate table;
    table.entries = {ACCEL{FVIRTKEY | FCONTROL, 'N', ID_NEW}};
    f.frame->SetAccelTable(table);
    CWnd::SetMainWnd(f.frame);
    CWnd other;
    // Created without a parent, so its keys can reach the frame's table only through the main
    // window.
    ASSERT_TRUE(
        other.Create(QStringLiteral("other"), WS_OVERLAPPEDWINDOW | WS_VISIBLE, QRect(0, 0, 100, 50), nullptr, 0));
    CEdit edit;
    ASSERT_TRUE(edit.Create({}, WS_CHILD | WS_VISIBLE, QRect(0, 0, 80, 20), &other, 1));
    auto ctrlN = [&] {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_N, Qt::ControlModifier, QStringLiteral("\x0e"));
        QApplication::sendEvent(edit.GetWidget(), &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_N, Qt::ControlModifier);
        QApplication::sendEvent(edit.GetWidget(), &release);
    };
    ctrlN();
    EXPECT_EQ(f.news, 1);
    // While a modal dialog has the main window disabled its accelerators rest.
    f.frame->EnableWindow(false);
    ctrlN();
    EXPECT_EQ(f.news, 1);
    f.frame->EnableWindow(true);
    // The main window is a global setting and has to be cleared before the fixture destroys the
    // frame it points to.
    CWnd::SetMainWnd(nullptr);
}

TEST(CmdUI, LoadFrameTakesMenuAcceleratorsIconAndTitleFromTheLibrary)
{
    // One id names the menu, accelerators, icon and string alike; LoadFrame is given nothing else
    // to find them by.
    constexpr UINT IDR_MAIN = 128;
    QImage image(16, 16, QImage::Format_ARGB32);
    image.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    CAccelTemplate accel;
    accel.entries = {ACCEL{FVIRTKEY | FCONTROL, 'N', ID_NEW}};
    QTemporaryDir dir;
    QFile f(dir.filePath("bundle"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(CResourceBundle::Build(
        {{{ResTypes::Menu, IDR_MAIN}, SampleMenu().Write()},
         {{ResTypes::Accelerator, IDR_MAIN}, accel.Write()},
         {{ResTypes::Icon, IDR_MAIN}, png},
         {{ResTypes::String, IDR_MAIN}, CResourceBundle::StringData(QStringLiteral("Orvix\nMain"))}}));
    // Closing writes out what the file object still buffers, so the library is complete when it is
    // loaded.
    f.close();
    ASSERT_TRUE(LoadResourceLibrary(dir.filePath("bundle")));
    auto* frame = new CFrameWnd;
    ASSERT_TRUE(frame->LoadFrame(IDR_MAIN));
    // Taken before DestroyWindow, since the frame pointer must not be used afterwards; the handle
    // can still be looked up.
    const HWND h = frame->GetSafeHwnd();
    // The title is the string up to the first '\n': "Orvix\nMain" gives "Orvix".
    EXPECT_EQ(frame->GetWindowText(), "Orvix");
    EXPECT_FALSE(frame->GetWidget()->windowIcon().isNull());
    ASSERT_NE(frame->GetMenu(), nullptr);
    EXPECT_EQ(frame->GetMenu()->GetSubMenu(0)->GetMenuItemID(0), UINT(ID_NEW));
    ASSERT_EQ(frame->GetAccelTable().entries.size(), 1);
    EXPECT_EQ(frame->GetAccelTable().entries[0].cmd, UINT(ID_NEW));
    frame->DestroyWindow();
    EXPECT_EQ(CWnd::FromHandle(h), nullptr);
    UnloadResourceLibrary();
}

// Only the system-command block is left to the system menu: a window's own command above it (the
// families' id ranges reach 65535) takes its state from its handler, and one without a handler is
// not greyed.
TEST(CmdUI, OnlyTheSystemCommandBlockSkipsTheUpdatePass)
{
    CCmdTarget target;
    // The handler covers the id of each case and always disables, so a disabled action means that
    // the handler was called.
    target.MapUpdateCommandUIRange(0xF000, 0xFFFE, [](CCmdUI* ui) { ui->Enable(false); });
    // The cases sit on both sides of the block's end: 0xF1FF is still skipped and 0xF200 (61952)
    // is updated. 64700 is 0xFCBC, well above it.
    const struct {
        UINT id;
        bool updated;
    } cases[] = {{0xF000, false}, {0xF060, false}, {0xF1FF, false}, {0xF200, true}, {64700, true}, {0xFFFE, true}};
    for (const auto& c : cases) {
        // A new action for each case starts enabled, so no state carries over from the case
        // before.
        QAction action(QStringLiteral("item"));
        CCmdUI ui;
        ui.m_nID = c.id;
        ui.m_pAction = &action;
        ui.DoUpdate(&target, true);
        EXPECT_EQ(action.isEnabled(), !c.updated) << std::hex << c.id;
    }
    CCmdTarget bare;
    QAction action(QStringLiteral("item"));
    CCmdUI ui;
    ui.m_nID = 64700;
    ui.m_pAction = &action;
    ui.DoUpdate(&bare, true);
    // ID_NOBODY also lacks a handler and is greyed in the tests above; an id in this upper range
    // stays enabled.
    EXPECT_TRUE(action.isEnabled());
}

// A highlighted menu item's prompt (the text of the string of its id, up to '\n') shows in the message pane
// of the frame's status line, or of the main window's while the frame shows none, for the commands the
// frame names; its other items leave the line blank, and the line's text comes back when the menu closes.
// An item highlighted in a popup that a child window owns prompts in its frame; a frame that names no
// prompts leaves its line alone.
TEST(CmdUI, MenuItemsPromptInTheStatusLineWhileHighlighted)
{
    QTemporaryDir dir;
    QFile f(dir.filePath("bundle"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(CResourceBundle::Build(
        {{{ResTypes::String, ID_NEW}, CResourceBundle::StringData(QStringLiteral("Create a document\nNew"))},
         {{ResTypes::String, ID_OPEN}, CResourceBundle::StringData(QStringLiteral("Open a document"))},
         {{ResTypes::String, ID_NOBODY}, CResourceBundle::StringData(QStringLiteral("a text of another window"))}}));
    f.close();
    ASSERT_TRUE(LoadResourceLibrary(dir.filePath("bundle")));
    // One row per arrangement: which line shows the prompt, who owns the popup and whether the
    // frame names prompts, then the text expected for each item.
    struct Case {
        const char* what;
        bool ownBarShown;
        bool viewOwnsPopup;
        bool namesPrompts;
        const char* onNew; // the frame's line (or the main window's) while New is highlighted
        const char* onOpen;
        const char* onNobody;
    };
    const Case cases[] = {
        {"the frame's own line", true, false, true, "Create a document", "Open a document", ""},
        {"a popup of the view", true, true, true, "Create a document", "Open a document", ""},
        {"no line of its own: the main window's", false, false, true, "Create a document", "Open a document", ""},
        {"no prompts named", true, false, false, "idle", "idle", "idle"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FrameFixture fx;
        auto* main = new CFrameWnd;
        ASSERT_TRUE(main->Create(QStringLiteral("Main window"), WS_OVERLAPPEDWINDOW | WS_VISIBLE, QRect(0, 0, 300, 200)));
        const HWND hMain = main->GetSafeHwnd();
        CStatusBar mainLine;
        ASSERT_TRUE(mainLine.Create(main));
        const UINT panes[] = {ID_SEPARATOR};
        mainLine.SetIndicators(panes, 1);
        // Remembered so that each case puts the previous main window back before it destroys its
        // own.
        CWnd* before = CWnd::GetMainWnd();
        CWnd::SetMainWnd(main);
        fx.frame->ShowControlBar(&fx.status, c.ownBarShown);
        // ID_NOBODY is left out although the library has a string under its id, and ID_TRACE is
        // named although it has none. Both should leave the line blank, for different reasons.
        if (c.namesPrompts) fx.frame->SetMenuPrompts({ID_NEW, ID_OPEN, ID_SAVE, ID_TRACE});
        CStatusBar& line = c.ownBarShown ? fx.status : mainLine;
        // A marker text: it tells a line left alone ("idle") from one that was blanked (""), and
        // shows that the text is restored on closing.
        line.SetPaneText(0, QStringLiteral("idle"));
        QMenu* file = fx.frame->GetMenu()->GetSubMenu(0)->GetQMenu();
        ASSERT_NE(file, nullptr);
        if (c.viewOwnsPopup) CMenu::SetOwner(file, fx.view->GetSafeHwnd());
        file->popup(QPoint(10, 10));
        ASSERT_TRUE(WaitFor([&] { return file->isVisible(); }));
        std::map<QString, QString> shown;
        // Eight presses for six entries: the highlight wraps round, so the walk passes the end
        // whichever item it starts from. An item visited twice just overwrites its own reading.
        for (int i = 0; i < 8; ++i) {
            KeyOnWidget(file, Qt::Key_Down);
            if (QAction* at = file->activeAction()) shown[at->text()] = line.GetPaneText(0);
        }
        EXPECT_EQ(shown[QStringLiteral("&New\tCtrl+N")], c.onNew);
        EXPECT_EQ(shown[QStringLiteral("&Open...")], c.onOpen);
        // Whether the arrow keys stop at a disabled item depends on the Qt style, so Nobody is
        // checked only if it was highlighted.
        if (shown.count(QStringLiteral("Nobody"))) {
            EXPECT_EQ(shown[QStringLiteral("Nobody")], c.onNobody) << "another window's text under its id";
        }
        EXPECT_EQ(shown[QStringLiteral("&Trace")], c.namesPrompts ? "" : "idle") << "named, without a text";
        file->hide();
        EXPECT_EQ(line.GetPaneText(0), "idle") << "the menu closed";
        // Done before the window is destroyed, so the global setting does not point at a destroyed
        // window.
        CWnd::SetMainWnd(before);
        if (CWnd* m = CWnd::FromHandle(hMain)) m->DestroyWindow();
    }
    UnloadResourceLibrary();
}
