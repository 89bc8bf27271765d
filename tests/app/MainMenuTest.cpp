// The main window's menu: the Admin menu by the command line, the Windows menu fitted to the
// station's rights, the enable pass and the commands handled here.
#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QTemporaryDir>
#include <QToolBar>
#include <functional>
#include <memory>
#include <gtest/gtest.h>

#include "app/frames/WindowManager.h"
#include "app/shell/AppWindowHost.h"
#include "app/shell/MainFrame.h"
#include "common/AppTestUtil.h"
#include "common/TestWait.h"
#include "core/global/Global.h"
#include "platform/IniFile.h"
#include "platform/Process.h"
#include "platform/ResourceIds.h"
#include "platform/Resources.h"
#include "platform/SingleInstance.h"
#include "platformgui/FileDialog.h"
#include "platformgui/Menu.h"
#include "platformgui/ToolBar.h"
#include "protocol/transport/DataSocket.h"

namespace {

QStringList TopTitles(CMenu& menu)
{
    QStringList titles;
    for (int i = 0; i < menu.GetMenuItemCount(); ++i)
        titles << menu.GetMenuString(UINT(i), MF_BYPOSITION);
    return titles;
}

struct RightsGuard {
    CStationCfg& cfg = Global().m_stationCfg;
    quint32 saved[8];
    int region = cfg.m_regionFlags;
    bool sheet = Global().m_cmdInfo.m_bSheetQuotes;
    RightsGuard() { std::copy(std::begin(cfg.m_features), std::end(cfg.m_features), saved); }
    ~RightsGuard()
    {
        std::copy(std::begin(saved), std::end(saved), cfg.m_features);
        cfg.m_regionFlags = region;
        Global().m_cmdInfo.m_bSheetQuotes = sheet;
    }
};

} // namespace

TEST_F(MainFrameTest, AdminMenuOnlyWithTheAdminSwitch)
{
    CMenu* menu = frame->GetMenu();
    ASSERT_NE(menu, nullptr);
    ASSERT_FALSE(Global().m_cmdInfo.m_bAdmin);
    EXPECT_EQ(TopTitles(*menu), (QStringList{"&Actions", "&View", "&Windows", "&Help"}));
    EXPECT_EQ(menu->FindItem(ID_ADMIN_SERVER_INFO, MF_BYCOMMAND), nullptr);
}

TEST_F(MainFrameTest, WindowsMenuFollowsTheStationsRights)
{
    RightsGuard guard;
    CMenu menu;
    ASSERT_TRUE(menu.LoadMenu(IDR_MAINFRAME));
    CMenu* windows = CMainFrame::WindowsMenuOf(menu);
    ASSERT_NE(windows, nullptr);
    const int before = windows->GetMenuItemCount();

    // No rights at all: options and futures popups, order desk, algo, locate, sheet quotes go.
    std::fill(std::begin(guard.cfg.m_features), std::end(guard.cfg.m_features), 0u);
    guard.cfg.m_regionFlags = 0;
    Global().m_cmdInfo.m_bSheetQuotes = false;
    CMainFrame::FitWindowsMenuToRights(*windows, false);
    // Two popups, the locate monitor, the order desk and the two algo entries.
    EXPECT_EQ(windows->GetMenuItemCount(), before - 6);
    for (UINT gone : {ID_WND_OPTIONS_OE, ID_WND_FUTURES_OE, ID_WND_ORDER_DESK, ID_WND_ALGO_OE,
                      ID_WND_CLASSIC_ALGO_OE, ID_WND_LOCATE_MONITOR, ID_SHEET_QUOTE_SERVER, ID_WND_BOOK_OF_BROKERS})
        EXPECT_EQ(windows->FindItem(gone, MF_BYCOMMAND), nullptr) << gone;
    for (UINT stays : {ID_WND_LEVEL_ONE, ID_WND_STOCK_WATCH, ID_WND_TRADE_MAINT, ID_DDE_SERVER, ID_BASKET_ADDON})
        EXPECT_NE(windows->FindItem(stays, MF_BYCOMMAND), nullptr) << stays;
}

TEST_F(MainFrameTest, WindowsMenuKeepsWhatTheRightsAllow)
{
    RightsGuard guard;
    guard.cfg.m_features[0] = (1u << 12) | (1u << 13) | (1u << 15) | (1u << 20);
    guard.cfg.m_features[1] = 1u << 19;
    guard.cfg.m_regionFlags = 8;
    Global().m_cmdInfo.m_bSheetQuotes = true;
    CMenu menu;
    ASSERT_TRUE(menu.LoadMenu(IDR_MAINFRAME));
    CMenu* windows = CMainFrame::WindowsMenuOf(menu);
    ASSERT_NE(windows, nullptr);
    const int before = windows->GetMenuItemCount();
    CMainFrame::FitWindowsMenuToRights(*windows, false);
    EXPECT_EQ(windows->GetMenuItemCount(), before);
    for (UINT stays : {ID_WND_OPTIONS_OE, ID_WND_FUTURES_OE, ID_WND_ORDER_DESK, ID_WND_ALGO_OE,
                       ID_WND_LOCATE_MONITOR, ID_SHEET_QUOTE_SERVER, ID_WND_BOOK_OF_BROKERS})
        EXPECT_NE(windows->FindItem(stays, MF_BYCOMMAND), nullptr) << stays;
    EXPECT_EQ(windows->GetMenuString(ID_WND_LOCATE_MONITOR, MF_BYCOMMAND), LoadResString(IDS_WND_LOCATE_MONITOR));
}

// The window list at the mouse on a manager station: only the options and futures popups follow
// the rights; the sheet quotes, desk, algo and locate entries stay as the menu has them.
TEST_F(MainFrameTest, ManagerStationsWindowListAtTheMouse)
{
    RightsGuard guard;
    const bool manager = Global().m_cmdInfo.m_bMgr;
    Global().m_cmdInfo.m_bMgr = true;
    std::fill(std::begin(guard.cfg.m_features), std::end(guard.cfg.m_features), 0u);
    guard.cfg.m_regionFlags = 0;
    Global().m_cmdInfo.m_bSheetQuotes = false;
    CMenu menu;
    const bool loaded = menu.LoadMenu(IDR_MAINFRAME);
    CMenu* windows = loaded ? CMainFrame::WindowsMenuOf(menu) : nullptr;
    if (windows) {
        const QString locate = windows->GetMenuString(ID_WND_LOCATE_MONITOR, MF_BYCOMMAND);
        CMainFrame::FitWindowsMenuToRights(*windows, true);
        for (UINT gone : {ID_WND_OPTIONS_OE, ID_WND_FUTURES_OE})
            EXPECT_EQ(windows->FindItem(gone, MF_BYCOMMAND), nullptr) << gone;
        for (UINT stays : {ID_SHEET_QUOTE_SERVER, ID_WND_ORDER_DESK, ID_WND_ALGO_OE, ID_WND_CLASSIC_ALGO_OE,
                           ID_WND_LOCATE_MONITOR, ID_WND_BOOK_OF_BROKERS})
            EXPECT_NE(windows->FindItem(stays, MF_BYCOMMAND), nullptr) << stays;
        EXPECT_EQ(windows->GetMenuString(ID_WND_LOCATE_MONITOR, MF_BYCOMMAND), locate);
    }
    Global().m_cmdInfo.m_bMgr = manager;
    ASSERT_NE(windows, nullptr);
}

// Once the rights are known a manager station's Actions menu loses its topmost and focus-window
// entries; a trader's keeps them.
TEST_F(MainFrameTest, AManagerStationsActionsMenuHasNoTopmostOrFocusWindowEntry)
{
    RightsGuard guard;
    const bool manager = Global().m_cmdInfo.m_bMgr;
    for (bool mgr : {false, true}) {
        Global().m_cmdInfo.m_bMgr = mgr;
        frame->ShowToolbarButtonsByRights();
        CMenu* actions = frame->GetMenu() ? frame->GetMenu()->GetSubMenu(0) : nullptr;
        ASSERT_NE(actions, nullptr);
        for (UINT id : {ID_WINDOW_TOPMOST, ID_SWITCH_TO_FOCUS_WINDOW})
            EXPECT_EQ(actions->FindItem(id, MF_BYCOMMAND) != nullptr, !mgr) << id << " manager " << mgr;
        for (UINT stays : {ID_WINDOW_SNAP_PARENT, ID_WINDOW_TABBED, ID_APP_EXIT})
            EXPECT_NE(actions->FindItem(stays, MF_BYCOMMAND), nullptr) << stays;
    }
    Global().m_cmdInfo.m_bMgr = manager;
}

// Classic Chart starts the chart program with the link symbol: none outside Link Windows mode,
// the second link text when the first names an option.
TEST_F(MainFrameTest, ClassicChartStartsWithTheLinkSymbol)
{
    RightsGuard guard;
    // A disabled command does not run: logged in and started up, until the test ends.
    struct SessionGuard {
        CMainFrame* frame;
        ~SessionGuard()
        {
            Global().m_loginState = 0;
            frame->m_bStartupDone = false;
            SetInstallDirectory(QString());
        }
    } session{frame};
    Global().m_loginState = 1;
    frame->m_bStartupDone = true;
    QTemporaryDir install;
    ASSERT_TRUE(install.isValid());
    SetInstallDirectory(install.path());
    const QString out = install.filePath(QStringLiteral("chart.out"));
    {
        QFile f(install.filePath(QStringLiteral("chart")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QStringLiteral("#!/bin/sh\nfor a in \"$@\"; do echo \"$a\" >> '%1.tmp'; done\nmv '%1.tmp' '%1'\n")
                    .arg(out)
                    .toUtf8());
        f.close();
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    guard.cfg.m_features[2] = CStationCfg::LiteModeBit | (1u << 26);
    std::unique_ptr<CWindowManager> own;
    if (!CWindowManager::Get()) own = std::make_unique<CWindowManager>(Global());
    CWindowManager* manager = CWindowManager::Get();
    ASSERT_NE(manager, nullptr);
    const struct {
        bool linkMode;
        const char* first;
        const char* second;
        const char* sym;
    } cases[] = {
        {false, "IBM", "MSFT", "/Sym:"},
        {true, "IBM", "MSFT", "/Sym:IBM"},
        {true, "MSFT.O 250117C400", "MSFT", "/Sym:MSFT"},
    };
    for (const auto& c : cases) {
        QFile::remove(out);
        if (c.linkMode) manager->StartLinkWindows(QString::fromLatin1(c.first), QString::fromLatin1(c.second));
        frame->SendMessage(WM_COMMAND, ID_WND_CLASSIC_CHART, 0);
        if (c.linkMode) manager->StopLinkWindows();
        ASSERT_TRUE(WaitFor([&] { return QFile::exists(out); }, 5000)) << c.first;
        QFile f(out);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QStringList args = QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
        EXPECT_TRUE(args.contains(QString::fromLatin1(c.sym))) << c.first << ": " << args.join(u' ').toStdString();
    }
}

TEST_F(MainFrameTest, MenuCommandsAndTheEnablePass)
{
    CGlobal& g = Global();
    CMenu* menu = frame->GetMenu();
    ASSERT_NE(menu, nullptr);

    // The trace command flips its flag and is ticked while it is set.
    ASSERT_TRUE(frame->HasCommandHandler(ID_ADMIN_TRACE));
    frame->SendMessage(WM_COMMAND, ID_ADMIN_TRACE, 0);
    EXPECT_TRUE(frame->m_bTrace);
    EXPECT_EQ(MainMenuRules::CommandState(ID_ADMIN_TRACE, frame->MenuState(), g).check, 1);
    frame->SendMessage(WM_COMMAND, ID_ADMIN_TRACE, 0);
    EXPECT_FALSE(frame->m_bTrace);

    // A command the rules allow but that nothing handles in this build stays grey; one
    // with a handler follows its rule.
    CMenu* actions = menu->GetSubMenu(0);
    ASSERT_NE(actions, nullptr);
    CMenu* view = menu->GetSubMenu(1);
    ASSERT_NE(view, nullptr);
    frame->MapCommand(ID_WND_CLOCK, [] {});
    CMenu* windows = CMainFrame::WindowsMenuOf(*menu);
    ASSERT_NE(windows, nullptr);
    g.m_loginState = 1;
    frame->m_bStartupDone = true;
    actions->UpdateCmdUI(frame, true);
    view->UpdateCmdUI(frame, true);
    windows->UpdateCmdUI(frame, true);
    EXPECT_TRUE(menu->FindItem(ID_APP_EXIT, MF_BYCOMMAND)->isEnabled());
    EXPECT_FALSE(menu->FindItem(ID_VIEW_SPREADS, MF_BYCOMMAND)->isEnabled());
    EXPECT_TRUE(menu->FindItem(ID_WND_CLOCK, MF_BYCOMMAND)->isEnabled());
    g.m_loginState = 0;
    frame->m_bStartupDone = false;
    actions->UpdateCmdUI(frame, true);
    windows->UpdateCmdUI(frame, true);
    EXPECT_FALSE(menu->FindItem(ID_WND_CLOCK, MF_BYCOMMAND)->isEnabled());
    // The backup commands are there before the login too.
    EXPECT_TRUE(menu->FindItem(ID_FILE_CREATE_BACKUP, MF_BYCOMMAND)->isEnabled());
    EXPECT_TRUE(menu->FindItem(ID_FILE_RESTORE_BACKUP, MF_BYCOMMAND)->isEnabled());
}

namespace {
QString s_backupFolder;
QStringList s_folderTitles;
QString AnswerFolder(const QString& title)
{
    s_folderTitles << title;
    return s_backupFolder;
}
} // namespace

// Create Backup and Restore Backup: the folder browser with its title, the copy, and the
// outcome in a message box; a cancelled browser does nothing.
TEST_F(MainFrameTest, BackupCommandsCopyTheSettingsThroughTheChosenFolder)
{
    CAppWindowHost host;
    Global().SetWindowHost(&host);
    QTemporaryDir backup;
    ASSERT_TRUE(Ini::WriteString(QStringLiteral("General"), QStringLiteral("Backed"), QStringLiteral("1"),
                                 QStringLiteral("$JuxTest.ini")));
    s_folderTitles.clear();
    CFileDialog::s_folderAnswer = AnswerFolder;
    QStringList boxes;
    ModalScript script;
    const auto answerBox = [&](const Modal& m) {
        boxes << m.BoxText();
        m.End(IDOK);
    };

    s_backupFolder.clear(); // cancelled
    frame->SendMessage(WM_COMMAND, ID_FILE_CREATE_BACKUP, 0);
    EXPECT_FALSE(QFile::exists(backup.filePath(QStringLiteral("$JuxTest.ini"))));

    s_backupFolder = backup.path();
    script.Then(answerBox);
    frame->SendMessage(WM_COMMAND, ID_FILE_CREATE_BACKUP, 0);
    EXPECT_TRUE(QFile::exists(backup.filePath(QStringLiteral("$JuxTest.ini"))));
    EXPECT_TRUE(QDir(backup.filePath(QStringLiteral("Layouts"))).exists());

    ASSERT_TRUE(QFile::remove(QStringLiteral("$JuxTest.ini")));
    script.Then(answerBox);
    frame->SendMessage(WM_COMMAND, ID_FILE_RESTORE_BACKUP, 0);
    EXPECT_EQ(Ini::ReadString(QStringLiteral("General"), QStringLiteral("Backed"), QString(),
                              QStringLiteral("$JuxTest.ini")),
              QStringLiteral("1"));

    CFileDialog::s_folderAnswer = nullptr;
    Global().SetWindowHost(nullptr);
    EXPECT_TRUE(script.Done());
    EXPECT_EQ(s_folderTitles, (QStringList{"Select folder to save backup to:", "Select folder to save backup to:",
                                           "Select folder where backup files are located:"}));
    EXPECT_EQ(boxes, (QStringList{"Backup created successfully!", "Backup restored successfully!"}));
}

// ---------------------------------------------------------------- toolbars

namespace {
QList<UINT> VisibleItems(CToolBar* bar)
{
    QList<UINT> ids;
    for (int i = 0; i < bar->GetCount(); ++i) {
        if (bar->GetButton(i)->isVisible()) ids << bar->GetItemID(i);
    }
    return ids;
}
} // namespace

TEST_F(MainFrameTest, ToolbarsShowTheButtonsTheRightsAllow)
{
    RightsGuard guard;
    CToolbarTemplate full;
    ASSERT_TRUE(LoadResToolbar(IDR_MAINFRAME, full));
    CToolBar* bars[] = {frame->GetToolBar(), frame->GetWindowsToolBar()};
    for (CToolBar* bar : bars) {
        ASSERT_NE(bar, nullptr);
        // Before the rights are known: no futures, options, algo, desk, locate or broker buttons,
        // and none of the separators of those groups.
        const QList<UINT> before = VisibleItems(bar);
        for (UINT id : {ID_WND_FUTURES_OE, ID_WND_OPTIONS_OE, ID_WND_ALGO_OE, ID_WND_LOCATE_MONITOR,
                        ID_WND_BOOK_OF_BROKERS})
            EXPECT_FALSE(before.contains(id)) << id;
        EXPECT_EQ(before.count(0u), full.items.count(0u) - 3);
        EXPECT_TRUE(before.contains(ID_WND_LEVEL_ONE));
    }
    // Every right: the toolbars are the whole resource again, separators in place.
    guard.cfg.m_features[0] = (1u << 12) | (1u << 13) | (1u << 15) | (1u << 20);
    guard.cfg.m_features[1] = 1u << 19;
    guard.cfg.m_regionFlags = 8;
    frame->ShowToolbarButtonsByRights();
    for (CToolBar* bar : bars)
        EXPECT_EQ(VisibleItems(bar), full.items);
    EXPECT_EQ(frame->GetToolBar()->GetButton(0)->toolTip(), QStringLiteral("Level I Order Entry"));
}

TEST_F(MainFrameTest, WindowsToolbarFloatsAtTheMouseAndTheViewTogglesWork)
{
    EXPECT_FALSE(frame->GetWindowsToolBar()->GetToolBar()->isVisible());
    frame->ShowToolbarAtCursor(true);
    EXPECT_TRUE(frame->GetWindowsToolBar()->GetToolBar()->isVisible());
    EXPECT_TRUE(frame->GetWindowsToolBar()->GetToolBar()->isWindow());
    frame->ShowToolbarAtCursor(false);
    EXPECT_FALSE(frame->GetWindowsToolBar()->GetToolBar()->isVisible());

    ASSERT_TRUE(frame->IsToolbarVisible());
    frame->SendMessage(WM_COMMAND, ID_VIEW_TOOLBAR, 0);
    EXPECT_FALSE(frame->IsToolbarVisible());
    frame->SendMessage(WM_COMMAND, ID_VIEW_TOOLBAR, 0);
    EXPECT_TRUE(frame->IsToolbarVisible());
}

// The DDE Server item of the Windows menu, as the menu's update shows it when it opens: ticked
// exactly while a DDE server runs, whether it is linked to us or found running (its lock held by a
// copy we did not start), and unticked once it has ended.
TEST_F(MainFrameTest, DdeServerItemIsTickedExactlyWhileAServerRuns)
{
    RightsGuard guard;
    QTemporaryDir runtime;
    const QByteArray oldRuntime = qgetenv("XDG_RUNTIME_DIR");
    qputenv("XDG_RUNTIME_DIR", runtime.path().toUtf8());
    CGlobal& g = Global();
    struct Restore {
        const QByteArray& runtime;
        CGlobal& g;
        ~Restore()
        {
            g.m_loginState = 0;
            qputenv("XDG_RUNTIME_DIR", runtime);
        }
    } restore{oldRuntime, g};
    g.m_loginState = 1;
    frame->m_bStartupDone = true;
    guard.cfg.m_features[0] |= 1u << 2; // the DDE right
    QAction* item = frame->GetMenu()->FindItem(ID_DDE_SERVER, MF_BYCOMMAND);
    ASSERT_NE(item, nullptr);
    auto* utilities = qobject_cast<QMenu*>(item->parent());
    ASSERT_NE(utilities, nullptr);
    const auto shown = [&] {
        emit utilities->aboutToShow();
        return item->isChecked();
    };

    CDataSocket linked;
    std::unique_ptr<CSingleInstance> other;
    struct Case {
        const char* name;
        std::function<void()> start, end;
    };
    const Case cases[] = {
        {"linked",
         [&] {
             linked.m_state = SocketStates::Ok;
             linked.m_peerIdentified = true;
             linked.m_peerProcessType = CGlobal::DdeServerType;
             g.m_localClients.append(&linked);
         },
         [&] { g.ForgetLocalClient(&linked); }},
        {"found running",
         [&] {
             other = std::make_unique<CSingleInstance>(QString::fromLatin1(CSingleInstance::DdeServerName));
             ASSERT_EQ(other->Acquire(), CSingleInstance::Result::First);
         },
         [&] { other.reset(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(shown());
        c.start();
        EXPECT_TRUE(shown());
        EXPECT_TRUE(item->isEnabled());
        c.end();
        EXPECT_FALSE(shown());
    }
    g.m_localClients.removeOne(&linked);
}
