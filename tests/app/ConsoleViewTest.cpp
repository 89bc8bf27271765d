// The console view: the main window's options in section "Base", the hot keys of global
// actions while the main window has the focus, Ctrl+Tab and its kin, the background.
#include <QApplication>
#include <QKeyEvent>
#include <QWidget>
#include <gtest/gtest.h>

#include "app/frames/WindowManager.h"
#include "app/shell/AppWindowHost.h"
#include "app/shell/LayoutsBar.h"
#include "app/shell/MainFrame.h"
#include "app/shell/OrvixView.h"
#include "common/AppTestUtil.h"
#include "common/TestWait.h"
#include "common/WidgetKeys.h"
#include "core/global/Global.h"
#include "core/global/HotKeyTable.h"
#include "platform/IniFile.h"
#include "platform/MessageIds.h"
#include "platform/VirtualKeys.h"
#include "platformgui/StatusBar.h"
#include "platformgui/ToolBar.h"
#include "protocol/transport/DataSocket.h"

// The window system's shortcut pass (Qt's own, as its test library uses it): true when a shortcut
// took the key.
Q_GUI_EXPORT bool qt_sendShortcutOverrideEvent(QObject* o, ulong timestamp, int k, Qt::KeyboardModifiers mods,
                                               const QString& text, bool autorep, ushort count);

namespace {

// A key as the window system delivers it: the shortcuts first, the key press only when none
// took it.
bool PlatformKeyClick(QWidget* w, int key, Qt::KeyboardModifiers modifiers, const QString& text)
{
    if (qt_sendShortcutOverrideEvent(w, 0, key, modifiers, text, false, 1)) return false;
    KeyOnWidget(w, key, modifiers, text);
    return true;
}

// A key pressed and released on a widget.
void KeyClick(QWidget* w, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    KeyOnWidget(w, key, modifiers);
}

QString Base(const QString& key, const QString& file = Global().m_desktopFile)
{
    return Ini::ReadString(QStringLiteral("Base"), key, QStringLiteral("<none>"), file);
}

class ConsoleViewTest : public MainFrameTest {
protected:
    void SetUp() override
    {
        MainFrameTest::SetUp();
        view = frame->GetConsoleView();
        ASSERT_NE(view, nullptr);
        COrvixView::Actions() = {};
        COrvixView::Actions().activateFirstWindow = [this](bool tabStopsOnly) {
            steps.append(tabStopsOnly ? QStringLiteral("first-tab") : QStringLiteral("first"));
        };
        COrvixView::Actions().activateLastWindow = [this] { steps.append(QStringLiteral("last")); };
    }
    void TearDown() override
    {
        COrvixView::Actions() = {};
        Global().GetHotKeyTable().Clear();
        MainFrameTest::TearDown();
    }
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QWidget* w = view->GetWidget();
        w->activateWindow();
        w->setFocus();
        KeyClick(w, key, modifiers);
    }
    COrvixView* view = nullptr;
    QStringList steps;
};

TEST_F(ConsoleViewTest, OptionsAreLoadedAndSavedInTheBaseSection)
{
    const QString desk = Global().m_desktopFile;
    const struct {
        const char* key;
        const char* value;
    } stored[] = {{"Tabstop", "1"},   {"Topmost", "0"},  {"SnapParent", "1"}, {"SnapGroup", "4"},
                  {"SnapSide", "2"}, {"ShowTool", "0"}, {"ShowStatus", "0"}};
    for (const auto& s : stored)
        Ini::WriteString(QStringLiteral("Base"), QLatin1String(s.key), QLatin1String(s.value), desk);
    bool layoutsShown = true;
    frame->m_showLayoutsBar = [&](bool show) { layoutsShown = show; };
    frame->LoadMainWindowOptions(true);
    EXPECT_TRUE(frame->m_bTabStop);
    EXPECT_FALSE(frame->m_bTopmost);
    EXPECT_TRUE(frame->m_bSnapParent);
    EXPECT_EQ(frame->m_nSnapGroup, 4);
    EXPECT_EQ(frame->m_nSnapSide, 2);
    EXPECT_FALSE(frame->IsToolbarVisible());
    EXPECT_TRUE(frame->GetStatusBar()->GetWidget()->isHidden());
    EXPECT_FALSE(layoutsShown); // "ShowLayouts" of the global file, default 0

    // Saved back as decimal integers, with the layouts bar's flag in the global file and
    // StartDDE in the values file.
    frame->m_bTopmost = true;
    frame->ShowToolbar(true);
    int layoutSaves = 0;
    frame->m_isLayoutsBarVisible = [] { return true; };
    frame->m_saveLayoutsBarState = [&] { ++layoutSaves; };
    frame->SaveMainWindowOptions();
    EXPECT_EQ(Base("Tabstop"), QStringLiteral("1"));
    EXPECT_EQ(Base("Topmost"), QStringLiteral("1"));
    EXPECT_EQ(Base("ShowTool"), QStringLiteral("1"));
    EXPECT_EQ(Base("ShowStatus"), QStringLiteral("0"));
    EXPECT_EQ(Base("SnapGroup"), QStringLiteral("4"));
    EXPECT_EQ(Base("ShowLayouts", QStringLiteral("./$JuxGlobal.ini")), QStringLiteral("1"));
    EXPECT_EQ(Ini::ReadString(QStringLiteral("General"), QStringLiteral("StartDDE"), {}, QStringLiteral("./$JuxValues.ini")),
              QStringLiteral("0"));
    EXPECT_EQ(layoutSaves, 1);
    frame->m_bTopmost = false;
}

TEST_F(ConsoleViewTest, OptionsDefaultToToolbarAndStatusBarShown)
{
    frame->ShowToolbar(false);
    frame->GetStatusBar()->GetWidget()->hide();
    frame->LoadMainWindowOptions(false);
    EXPECT_TRUE(frame->IsToolbarVisible());
    EXPECT_FALSE(frame->GetStatusBar()->GetWidget()->isHidden());
    EXPECT_FALSE(frame->m_bTabStop);
    EXPECT_EQ(frame->m_nSnapSide, 0);
}

// Loading a layout reloads the settings: the main window's options come from the layout's
// "Base" section again, and the view takes the hot keys' new accelerators.
TEST_F(ConsoleViewTest, ALayoutLoadRereadsTheOptionsAndTheHotKeys)
{
    const QString desk = Global().m_desktopFile;
    CHotKeyTable& table = Global().GetHotKeyTable();
    table.AddRow(SpecialHotKey(510, VK_F8, 0, 12));
    frame->ShowToolbar(true);
    Ini::WriteString(QStringLiteral("Base"), QStringLiteral("ShowTool"), QStringLiteral("0"), desk);
    Ini::WriteString(QStringLiteral("Base"), QStringLiteral("SnapGroup"), QStringLiteral("6"), desk);
    Ini::WriteString(QStringLiteral("OES-HotKeys"), QStringLiteral("Enable"), QStringLiteral("1"), desk);
    settings.LoadUserSettings(true);
    EXPECT_FALSE(frame->IsToolbarVisible());
    EXPECT_EQ(frame->m_nSnapGroup, 6);
    EXPECT_EQ(view->HasAccelerators(), table.GetAccelerators() != nullptr);
    EXPECT_EQ(view->HasAccelerators(), table.BuildAcceleratorTable(true));

    Ini::WriteString(QStringLiteral("OES-HotKeys"), QStringLiteral("Enable"), QStringLiteral("0"), desk);
    settings.LoadUserSettings(true);
    EXPECT_FALSE(view->HasAccelerators());
    EXPECT_EQ(table.GetAccelerators(), nullptr);
    frame->ShowToolbar(true);
}

TEST_F(ConsoleViewTest, GlobalHotKeysRunWhileTheMainWindowHasTheFocus)
{
    // The global action runs through the application's window host: Restore All tells the
    // satellites (kind 12).
    CAppWindowHost host;
    CWindowManager manager(Global());
    Global().SetWindowHost(&host);
    CDataSocket satellite;
    satellite.m_peerProcessType = 118;
    satellite.m_state = SocketStates::Ok;
    Global().m_localClients.append(&satellite);
    manager.m_sendToSatellite = [this](CDataSocket*, int kind, const QString&) {
        steps.append(QStringLiteral("sat%1").arg(kind));
    };
    // The accelerators are built from the hot-key file.
    const auto row = [](int id, int key, int modifiers, int action, int type) {
        CHotKeyRow r;
        r.CommandId = quint16(id);
        r.VirtualKey = quint16(key);
        r.Modifiers = quint16(modifiers);
        r.Action = action;
        r.Type = type;
        return r;
    };
    ASSERT_TRUE(HotKeyFile::WriteRows(
        HotKeyFile::FileName(), {},
        {row(500, VK_F5, 0, 36, CHotKeyTable::GlobalKind),
         row(501, VK_F6, CGlobal::HotkeyCtrl, COrvixView::ActionFirstWindow, CHotKeyTable::GlobalKind),
         row(502, VK_F7, 0, 1, CHotKeyRow::TypeOrder)})); // an order window's key: not the console's
    Global().GetHotKeyTable().m_hotKeyMode = 2;
    view->BuildAccelerators(false);
    ASSERT_TRUE(view->HasAccelerators());

    Key(Qt::Key_F5);
    Key(Qt::Key_F6, Qt::ControlModifier);
    Key(Qt::Key_F7);
    EXPECT_EQ(steps, (QStringList{"sat12", "first-tab"})); // the first tab-stop window
    // The same keys reaching the main window itself.
    steps.clear();
    KeyClick(frame->GetWidget(), Qt::Key_F5);
    EXPECT_EQ(steps, (QStringList{"sat12"}));

    // A hot-key command by its id (mode "Load": the load range) and, under "Load and Go", by
    // its offset id.
    steps.clear();
    frame->SendMessage(WM_COMMAND, 500, 0);
    frame->SendMessage(WM_COMMAND, 500 + CHotKeyTable::OffsetCommand, 0);
    frame->SendMessage(WM_COMMAND, 502, 0);
    EXPECT_EQ(steps, (QStringList{"sat12"}));
    Global().GetHotKeyTable().m_hotKeyMode = 1;
    view->BuildAccelerators(false);
    frame->SendMessage(WM_COMMAND, 500, 0);
    frame->SendMessage(WM_COMMAND, 500 + CHotKeyTable::OffsetCommand, 0);
    EXPECT_EQ(steps, (QStringList{"sat12", "sat12"}));
    Global().GetHotKeyTable().m_hotKeyMode = 2;

    // Without the accelerators the keys do nothing.
    steps.clear();
    view->RemoveAccelerators();
    Key(Qt::Key_F5);
    EXPECT_TRUE(steps.isEmpty());
    Global().m_localClients.removeAll(&satellite);
    Global().SetWindowHost(nullptr);
}

TEST_F(ConsoleViewTest, AltHotKeysWinOverTheMenusMnemonics)
{
    // The accelerators are translated before the menu sees the key: a hot key on Alt and a menu's
    // letter runs the hot key; a letter without a hot key still opens its menu.
    ASSERT_TRUE(HotKeyFile::WriteRows(HotKeyFile::FileName(), {},
                                      {[] {
                                          CHotKeyRow r;
                                          r.CommandId = 500;
                                          r.VirtualKey = 'A';
                                          r.Modifiers = CHotKeyRow::ModAlt;
                                          r.Action = COrvixView::ActionFirstWindow;
                                          r.Type = CHotKeyTable::GlobalKind;
                                          return r;
                                      }()}));
    Global().GetHotKeyTable().m_hotKeyMode = 2;
    view->BuildAccelerators(false);
    QWidget* w = view->GetWidget();
    w->activateWindow();
    w->setFocus();
    ASSERT_TRUE(WaitFor([w] { return QApplication::focusWidget() == w; }, 2000));
    EXPECT_TRUE(PlatformKeyClick(w, Qt::Key_A, Qt::AltModifier, QStringLiteral("a")));
    PumpEvents(20);
    EXPECT_EQ(steps, (QStringList{"first-tab"}));
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);

    steps.clear();
    view->RemoveAccelerators();
    EXPECT_FALSE(PlatformKeyClick(w, Qt::Key_A, Qt::AltModifier, QStringLiteral("a")));
    EXPECT_TRUE(steps.isEmpty());
    PumpEvents(20);
    if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
}

TEST_F(ConsoleViewTest, CtrlTabAndArrowsStepThroughTheWindows)
{
    Key(Qt::Key_Tab, Qt::ControlModifier);
    Key(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    Key(Qt::Key_Left, Qt::ControlModifier);
    Key(Qt::Key_Right, Qt::ControlModifier);
    EXPECT_EQ(steps, (QStringList{"first", "last", "last", "first"}));
}

TEST_F(ConsoleViewTest, PictureAtTheTopLeftOnTheBackgroundColour)
{
    ASSERT_FALSE(view->m_picture.isNull());
    EXPECT_EQ(view->m_picture.size(), QSize(792, 348));
    QWidget* w = view->GetWidget();
    w->resize(1000, 500);
    const QImage shot = w->grab().toImage();
    EXPECT_EQ(shot.pixelColor(990, 490), QColor(52, 52, 52));
    EXPECT_EQ(shot.pixelColor(795, 10), QColor(52, 52, 52));
    EXPECT_EQ(shot.pixelColor(10, 10), view->m_picture.toImage().pixelColor(10, 10));
}

// The layouts bar goes with the main window's options: its visibility ("ShowLayouts") and its
// buttons ("LayoutButtons" of the main section, both in the global file) are written with them and
// come back with them.
TEST_F(ConsoleViewTest, LayoutsBarButtonsGoWithTheMainWindowOptions)
{
    const QString global = QStringLiteral("./$JuxGlobal.ini");
    const QString section = CGlobal::GetMainSectionName();
    ASSERT_TRUE(Ini::WriteString(section, QStringLiteral("LayoutButtons"), QStringLiteral("Layouts/A.lyt,,Layouts/B.lyt,"),
                                 global));
    ASSERT_TRUE(Ini::WriteString(QStringLiteral("Base"), QStringLiteral("ShowLayouts"), QStringLiteral("1"), global));
    frame->LoadMainWindowOptions(true);
    CLayoutsBar* bar = frame->GetLayoutsBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(frame->IsLayoutsBarVisible());
    EXPECT_EQ(bar->ButtonCount(), 2);
    EXPECT_EQ(bar->SlotPath(1), QStringLiteral("Layouts/B.lyt"));

    ASSERT_TRUE(Ini::WriteString(section, QStringLiteral("LayoutButtons"), QString(), global));
    frame->ShowLayoutsBar(false);
    frame->SaveMainWindowOptions();
    EXPECT_EQ(Ini::ReadString(section, QStringLiteral("LayoutButtons"), {}, global),
              QStringLiteral("Layouts/A.lyt,Layouts/B.lyt,,,,,,,,,,,"));
    EXPECT_EQ(Base(QStringLiteral("ShowLayouts"), global), QStringLiteral("0"));
}

} // namespace
