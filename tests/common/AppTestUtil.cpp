/*
 * Runs the application's real windows inside a test process and plays the user to them. The
 * fixtures build a main window in a folder of their own, either bare or through the whole
 * application start against a simulated broker, and the helpers send it commands, keys and mouse
 * messages. A modal window or menu blocks the call that opens it, so its answer is set up
 * beforehand and delivered by a timer running in the nested event loop. The fixtures share the one
 * Global() object, so teardown has to put back what a test changed before the next one starts.
 */
#include "common/AppTestUtil.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QRadioButton>
#include <QTimer>
#include <csignal>

#include "app/frames/WindowManager.h"
#include "app/shell/AppWindowHost.h"
#include "app/shell/MainFrame.h"
#include "app/shell/ShutdownSignal.h"
#include "common/TestWait.h"
#include "common/WidgetKeys.h"
#include "core/cache/BaseCache.h"
#include "core/cache/MsgHandler.h"
#include "core/global/Global.h"
#include "core/global/HotKeyTable.h"
#include "platform/KeyState.h"
#include "platform/Resources.h"
#include "platformgui/FileDialog.h"
#include "platformgui/MessageBox.h"
#include "platformgui/ModalLoop.h"
#include "platformgui/Wnd.h"
#include "protocol/marketdata/QuoteMsgs.h"

// The condition never holds, so the wait lasts the full ms while events are handled.
void PumpEvents(int ms)
{
    WaitFor([] { return false; }, ms);
}

namespace {
QString g_layoutAnswer; // the path the layout commands' file dialogs are answered with
} // namespace

// The file dialog's answer and the script must both be in place before SendMessage, which does not
// return until the windows it opens are closed. The result tells whether the confirming window
// came up and was given IDOK, not whether a file was written.
bool SaveLayoutTo(CMainFrame* frame, const QString& path)
{
    g_layoutAnswer = path;
    CFileDialog::s_answer = [](const CFileDialog&) { return g_layoutAnswer; };
    ModalScript script;
    script.Then([](const Modal& m) { m.End(IDOK); });
    frame->SendMessage(WM_COMMAND, ID_FILE_SAVE_LAYOUT, 0);
    CFileDialog::s_answer = nullptr;
    return script.Done();
}

// Returns every open frame, including those that were open before the load.
QList<CBaseFrame*> LoadLayoutFrom(CMainFrame* frame, const QString& path)
{
    g_layoutAnswer = path;
    CFileDialog::s_answer = [](const CFileDialog&) { return g_layoutAnswer; };
    frame->SendMessage(WM_COMMAND, ID_FILE_LOAD_LAYOUT, 0);
    PumpEvents(20);
    CFileDialog::s_answer = nullptr;
    return Global().m_allFrames;
}

QList<CBaseFrame*> RestoreDesktopAgain()
{
    // While this flag is set the desktop counts as restored, so it is cleared to let the restore
    // run a second time.
    Global().m_desktopRestored = false;
    Global().RestoreDesktop();
    PumpEvents(50);
    return Global().m_allFrames;
}

// Call this before the action that opens the menu, since fn runs from a timer while the menu is
// up. It is called at most once. The timer belongs to owner, so deleting owner cancels the watch.
void OnNextPopupMenu(std::function<void(QMenu*)> fn, QObject* owner)
{
    auto* poll = new QTimer(owner);
    poll->setInterval(5);
    QElapsedTimer waited;
    waited.start();
    // a watch no menu ended does not outlive its test: the next test's menu is not its own
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    QObject::connect(poll, &QTimer::timeout, [poll, waited, test, fn = std::move(fn)] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        const bool ours = testing::UnitTest::GetInstance()->current_test_info() == test;
        const bool open = ours && menu && menu->isVisible();
        // Polling goes on only while the same test runs and ten seconds have not passed; otherwise
        // the watch ends without calling fn.
        if (!open && ours && waited.elapsed() < 10000) return;
        // Stopped before fn runs, because fn may spin an event loop in which a live timer would
        // fire again. The timer is deleted later since this is its own slot.
        poll->stop();
        poll->deleteLater();
        if (open) fn(menu);
    });
    poll->start();
}

bool LoadTestLanguage(bool chinese, const QString& bundle)
{
    const QString path = QStringLiteral(ORVIX_BINARY_DIR "/") + bundle + (chinese ? "_CHI" : "_ENG");
    return LoadResourceLibrary(path);
}

TestFolder::TestFolder() : m_previous(QDir::currentPath())
{
    QDir::setCurrent(dir.path());
    Global().m_desktopFile = dir.path() + QStringLiteral("/$JuxLast.ini");
}

TestFolder::~TestFolder()
{
    // Destructor bodies run before members are destroyed, so the process has left the folder by
    // the time dir goes.
    QDir::setCurrent(m_previous);
}

QString TestFolder::Path(const QString& name) const
{
    return dir.path() + QLatin1Char('/') + name;
}

// The language comes first because the windows take their resources from it, and the folder
// precedes the settings and the window, which use files in it.
void MainFrameTest::SetUp()
{
    ASSERT_TRUE(LoadTestLanguage(chinese, bundle));
    folder = std::make_unique<TestFolder>();
    if (userSettings) {
        settings.m_globalIni = folder->Path(QStringLiteral("$JuxGlobal.ini"));
        settings.LoadUserSettings();
    }
    frame = new CMainFrame(&settings);
    frame->SetQuitOnDestroy(false);
    ASSERT_TRUE(frame->CreateMainWindow());
    frame->ShowWindow(SW_SHOW);
}

// The pointer is compared but never followed, so this also works after the window has deleted
// itself. The second test keeps two null pointers from counting as alive.
bool MainFrameTest::FrameAlive() const
{
    return GetMainFrame() == frame && frame;
}

void MainFrameTest::TearDown()
{
    // A test may have closed the main window itself, so it is destroyed only if it is still the
    // current one. The folder outlives it, for anything written on closing.
    if (FrameAlive()) frame->DestroyWindow();
    frame = nullptr;
    folder.reset();
}

// Defined here, where the window host and manager are complete types, as unique_ptr needs in order
// to destroy them.
MenuWindowsTest::MenuWindowsTest() = default;
MenuWindowsTest::~MenuWindowsTest() = default;

// Puts the program in its logged-in state without any login, by setting the flags a real one would
// set.
void MenuWindowsTest::SetUp()
{
    MainFrameTest::SetUp();
    host = std::make_unique<CAppWindowHost>();
    manager = std::make_unique<CWindowManager>(Global());
    Global().SetWindowHost(host.get());
    Global().m_loginState = 1;
    // The start-up is done, its desktop restore begun.
    frame->m_bStartupDone = true;
    manager->m_bDesktopRestored = true;
    // A different flag from the manager's above: left false, it allows a test to start a desktop
    // restore itself.
    Global().m_desktopRestored = false;
    // An earlier test's desktop save leaves its window numbers counted: a new window here starts
    // from its kind's defaults section, as in a fresh program.
    Global().ResetInstanceCounters();
    // A complete trader profile: the end of a restore asks for nothing.
    CStationCfg& cfg = Global().m_stationCfg;
    cfg.m_name = cfg.m_email = cfg.m_city = cfg.m_state = cfg.m_country = QStringLiteral("x");
}

void MenuWindowsTest::TearDown()
{
    // Loops over a copy, because closing a frame changes the global list.
    for (CBaseFrame* open : QList<CBaseFrame*>(Global().m_allFrames))
        open->CloseWithoutSaving();
    PumpEvents(20);
    Global().m_loginState = 0;
    CStationCfg& cfg = Global().m_stationCfg;
    cfg.m_name = cfg.m_email = cfg.m_city = cfg.m_state = cfg.m_country = QString();
    Global().m_layoutPath.clear();
    CFileDialog::s_answer = nullptr;
    // Global lets go of the host before it is freed. The main window is then destroyed while
    // manager and host still exist.
    Global().SetWindowHost(nullptr);
    MainFrameTest::TearDown();
    manager.reset();
    host.reset();
}

// Opens a question through open, raises SIGTERM while it is showing, and checks that the shutdown
// closes the question first and tears windows down only after open has returned. The result is the
// window's title and text joined by a bar, or the text alone when the box has no CWnd.
QString MenuWindowsTest::ShutDownDuringStartupQuestion(const std::function<void()>& open)
{
    // Must be installed before the raise below, as the default action of SIGTERM ends the process.
    CShutdownSignal signal(&CBaseApp::OnTerminateRequest);
    EXPECT_TRUE(signal.IsInstalled());
    QObject watcher; // the windows' destructions are recorded while it lives
    QString question;
    bool opened = false;
    int goneDuringStartup = 0;
    int watched = 0;
    ModalScript script;
    script.Then([&](const Modal& m) {
        question = m.wnd ? m.wnd->GetWindowText() + QLatin1Char('|') + m.BoxText() : m.BoxText();
        QList<CWnd*> windows{frame};
        for (CBaseFrame* f : Global().m_allFrames)
            windows.append(f);
        for (CWnd* w : windows) {
            // A frame whose widget has not been created has nothing to watch.
            if (!w->GetWidget()) continue;
            ++watched;
            // The lambda refers to locals of this function, so watcher is the context that cuts
            // the connection when they go.
            QObject::connect(w->GetWidget(), &QObject::destroyed, &watcher, [&] {
                if (!opened || CModalLoop::Nested()) ++goneDuringStartup;
            });
        }
        ::raise(SIGTERM);
        // Not answered here: the shutdown ends it.
    });
    open();
    opened = true;
    EXPECT_TRUE(script.Done()) << "no question came up";
    EXPECT_EQ(goneDuringStartup, 0) << "windows were torn down under the question or the start-up";
    EXPECT_TRUE(WaitFor([&] { return !FrameAlive(); }, 10000)) << "the shutdown did not end";
    EXPECT_TRUE(Global().m_allFrames.isEmpty());
    EXPECT_GE(watched, 2); // the main window and the one asking
    // Checked again because windows may also have gone under a nested loop during the wait above.
    EXPECT_EQ(goneDuringStartup, 0);
    // The next test starts afresh.
    Global().m_exiting = false;
    Global().GetCache().Reopen();
    return question;
}

// The timer fires inside nested modal loops too, which is how a step reaches a window whose opener
// is still blocked. The script owns it, so polling stops when the script is destroyed.
ModalScript::ModalScript() : m_timer(std::make_unique<QTimer>())
{
    QObject::connect(m_timer.get(), &QTimer::timeout, [this] { Poll(); });
    m_timer->start(10);
}

ModalScript::~ModalScript() = default;

// Gives each new innermost modal window the next step in order. A window that appears when no
// steps are left is not touched.
void ModalScript::Poll()
{
    CModalLoop* loop = CModalLoop::Innermost();
    if (!loop || !loop->Widget() || m_steps.empty()) return;
    // Each window once: loops and windows may come back at the same address.
    QWidget* widget = loop->Widget();
    if (widget->property("orvixScripted").toBool()) return;
    widget->setProperty("orvixScripted", true);
    const Modal modal{loop, widget, CWnd::FromWidget(widget)};
    Step step = std::move(m_steps.front());
    m_steps.pop_front();
    // Counts a step when it is handed out, before it has run.
    ++m_ran;
    // Outside the poll: a step may open a modal window of its own, which is polled in turn.
    QTimer::singleShot(0, [step = std::move(step), modal] { step(modal); });
}

namespace {
// next on the innermost loop's window once depth loops run, no more (those above have returned);
// dropped when that loop has ended too, or its test has.
void AtDepth(int depth, ModalScript::Step next, const testing::TestInfo* test)
{
    QTimer::singleShot(0, [depth, next = std::move(next), test]() mutable {
        // With fewer loops than depth, the window next was meant for has closed too.
        if (CModalLoop::Depth() < depth || testing::UnitTest::GetInstance()->current_test_info() != test) return;
        CModalLoop* loop = CModalLoop::Innermost();
        // A loop told to exit is still counted until its call unwinds, so this posts itself again
        // and lets the stack return first.
        if (CModalLoop::Depth() > depth || !loop || !loop->Widget()) {
            AtDepth(depth, std::move(next), test);
            return;
        }
        next(Modal{loop, loop->Widget(), CWnd::FromWidget(loop->Widget())});
    });
}
} // namespace

// Answers a box and then passes the window beneath it to next. That window must be modal itself,
// or next never runs. The asked list is held by reference and must outlive the script.
void ModalScript::ThenAnswer(QStringList& asked, int result, Step next)
{
    Then([&asked, result, next = std::move(next)](const Modal& m) {
        asked << m.BoxText();
        // Read before End, while the box's own loop still counts: a box over one dialog gives
        // depth 2, so next waits for depth 1.
        const int below = CModalLoop::Depth() - 1;
        m.End(result);
        AtDepth(below, next, testing::UnitTest::GetInstance()->current_test_info());
    });
}

QString Modal::BoxText() const
{
    return MessageBoxText(widget);
}

// Only tells the loop to finish; the call that opened the window returns once the running step has
// gone back to it.
void Modal::End(int result) const
{
    loop->Exit(result);
}

// The rows reach the table only through the hot key file, so that is written first, and a failed
// write leaves the table as it was. The old accelerators are dropped before the new ones are
// built.
bool InstallHotKeyRows(const QList<CHotKeyRow>& rows, int mode)
{
    if (!HotKeyFile::WriteRows(HotKeyFile::FileName(), {}, rows)) return false;
    CHotKeyTable& table = Global().GetHotKeyTable();
    table.m_hotKeyMode = mode;
    table.BuildAcceleratorTable(false);
    return table.BuildAcceleratorTable(true);
}

void ClearHotKeyTable()
{
    CHotKeyTable& table = Global().GetHotKeyTable();
    table.BuildAcceleratorTable(false);
    table.Clear();
}

// The id, key and modifiers are cut to 16 bits, so 65537 would be stored as 1.
CHotKeyRow SpecialHotKey(int id, int key, int modifiers, int action)
{
    CHotKeyRow row;
    row.NewFormat = true;
    row.CommandId = quint16(id);
    row.VirtualKey = quint16(key);
    row.Modifiers = quint16(modifiers);
    row.Action = action;
    row.Type = CHotKeyRow::TypeSpecial;
    return row;
}

// Leaves the key and modifiers at the row's defaults for the caller to set. The symbol is the word
// Current, not a ticker.
CHotKeyRow OrderHotKey(int action, int quantity, const QString& price, const QString& destination,
                       const QString& account)
{
    CHotKeyRow key;
    key.Type = CHotKeyRow::TypeOrder;
    key.Action = action;
    key.Symbol = QStringLiteral("Current");
    key.Quantity = quantity;
    key.Price = price;
    key.Destination = destination;
    key.Account = account;
    key.Tif = QStringLiteral("DAY");
    key.RepeatCount = 1;
    return key;
}

// Meant for a modal step. Either out pointer may be null, and both states are read before Return
// closes the dialog. Every path ends the loop, so a wrong or refusing dialog fails the test
// instead of hanging it.
void AnswerPrintDialog(const Modal& m, const QString& pdf, bool* selectionOffered, bool* selectionChosen)
{
    auto* selection = m.widget->findChild<QRadioButton*>(QStringLiteral("printSelection"));
    auto* file = m.widget->findChild<QLineEdit*>(QStringLiteral("filename"));
    if (!selection || !file) {
        ADD_FAILURE() << "not the print dialog";
        m.End(IDCANCEL);
        return;
    }
    if (selectionOffered) *selectionOffered = selection->isEnabled();
    if (selectionChosen) *selectionChosen = selection->isChecked();
    file->setText(pdf);
    KeyTo(m.widget, Qt::Key_Return);
    if (!m.loop->HasExited()) m.End(IDCANCEL);
}

// Expects the window to take all three messages itself. With at (10,10) and by (5,0) the press is
// at (10,10), the move and release are at (15,10), and the window's corner shifts by (5,0). The
// message returned still holds the release point.
MSG RightDragMovesWindow(CWnd& window, HWND control, QPoint at, QPoint by)
{
    const QPoint start = window.GetWindowRect().topLeft();
    MSG msg;
    msg.hwnd = control;
    msg.pt = at;
    for (const UINT message : {UINT(WM_RBUTTONDOWN), UINT(WM_MOUSEMOVE), UINT(WM_RBUTTONUP)}) {
        msg.message = message;
        if (message == WM_MOUSEMOVE) msg.pt += by;
        EXPECT_TRUE(window.PreTranslateMessage(&msg)) << message;
    }
    EXPECT_EQ(window.GetWindowRect().topLeft(), start + by);
    return msg;
}

// After a drag, a press and release without a move must open the menu again, which shows the drag
// state was cleared.
void RightDragThenClick(CWnd& window, HWND control, QPoint at, QPoint by)
{
    MSG msg = RightDragMovesWindow(window, control, at, by);
    bool opened = false;
    QObject watch;
    // Set before the click, which blocks while the menu is open. If none opens, watch takes the
    // timer with it on return.
    OnNextPopupMenu(
        [&opened](QMenu* menu) {
            opened = true;
            menu->close();
        },
        &watch);
    for (const UINT message : {UINT(WM_RBUTTONDOWN), UINT(WM_RBUTTONUP)}) {
        msg.message = message;
        EXPECT_TRUE(window.PreTranslateMessage(&msg)) << message;
    }
    EXPECT_TRUE(opened) << "no menu opened";
}

void KeyTo(QWidget* window, int key, Qt::KeyboardModifiers modifiers)
{
    // A fatal assertion leaves only this function, so the caller carries on.
    ASSERT_NE(window, nullptr);
    PressKeyIn(window, key, modifiers, key == Qt::Key_Space ? QStringLiteral(" ") : QString());
}

void TypeTo(QWidget* window, const QString& text)
{
    for (QChar c : text) {
        // Looked up for each character, since a keystroke may move the focus.
        QWidget* target = window->focusWidget() ? window->focusWidget() : window;
        // Qt's letter key codes are the capitals' values, so an a is sent as key 65 with the text
        // a.
        KeyOnWidget(target, c.toUpper().unicode(), Qt::NoModifier, QString(c));
    }
}

// The broker has to be running first, as the login arguments come from it. The skip returns only
// from this function, so callers must test IsSkipped themselves.
void SimAppTest::StartApp(const QByteArray& users, const QStringList& simOptions, const QString& pid,
                          const QByteArray& password, int resubscribeMs)
{
    ASSERT_TRUE(broker.Start(users, simOptions));
    if (!broker.Tls()) GTEST_SKIP() << "the system gave a data port below the TLS range";
    folder = std::make_unique<TestFolder>();
    broker.SetLoginEnvironment(password);
    Global().SetTimerPeriods(resubscribeMs, 300);
    m_pid = pid;
    m_password = password;
    InitApp();
}

void SimAppTest::InitApp()
{
    CGlobal& g = Global();
    // Both counters run on across the tests in a process, so the waits compare with their values
    // from before this start.
    loginsBefore = g.m_loginCount;
    quoteRegistersBefore = g.GetMsgHandler().QuoteRegisterCount();
    app.m_bCheckInstance = false;
    app.m_bShowLoadFailure = false;
    // Set before the start is tried, so that TearDown also cleans up after one that fails halfway.
    m_running = true;
    ASSERT_TRUE(app.InitInstance(broker.LoginArgs(m_pid)));
    frame = GetMainFrame();
    ASSERT_TRUE(frame);
    frame->SetQuitOnDestroy(false);
}

void SimAppTest::StartDemo(const QByteArray& words, const QStringList& simOptions, CWindowHost* host)
{
    const QByteArray users = "DEMO secret12" + (words.isEmpty() ? QByteArray() : " " + words) + "\n";
    // A fatal failure inside StartApp would otherwise return here and go on.
    ASSERT_NO_FATAL_FAILURE(StartApp(users, simOptions, QStringLiteral("DEMO"), "secret12", 500));
    if (IsSkipped()) return;
    if (host) Global().SetWindowHost(host);
    ASSERT_TRUE(WaitLoggedIn()) << broker.sim.StdErr().constData();
}

// The folder is kept between the two runs, so the second finds the files the first one saved and
// whatever whileDown changed.
void SimAppTest::StartAgain(const std::function<void()>& whileDown)
{
    ShutDown();
    if (whileDown) whileDown();
    broker.SetLoginEnvironment(m_password); // the first login took it
    InitApp();
}

bool SimAppTest::WaitLoggedIn(int ms) const
{
    const CGlobal& g = Global();
    // The main window's commands run only once its start-up is done: a test that goes on before then
    // finds the menu commands disabled (as a trader would, clicking during the login's last steps).
    return WaitFor(
        [&] {
            const CMainFrame* main = GetMainFrame();
            return g.m_loginState == 1 && g.m_loginCount > loginsBefore && main && main->m_bStartupDone &&
                   StartupSettled();
        },
        ms);
}

bool SimAppTest::AskQuotes(const QStringList& symbols, qint32 receiver, bool registering, const QString& cls)
{
    CQuoteRqstMsg request;
    request.m_Level = 1;
    request.m_SnapQuote = true;
    request.m_Registering = registering;
    for (const QString& sym : symbols)
        request.AddSymbol(sym, cls);
    return Global().SendToQuoteServers(request, request.m_Object, receiver, true);
}

bool SimAppTest::WaitStartupSettled(int ms) const
{
    return WaitFor([this] { return StartupSettled(); }, ms);
}

// Every quote server must have been sent a registration since this start: with two servers and an
// earlier count of 4, it takes 6.
bool SimAppTest::StartupSettled() const
{
    CGlobal& g = Global();
    return !g.m_resubscribePending &&
           g.GetMsgHandler().QuoteRegisterCount() >= quoteRegistersBefore + int(g.m_quoteServers.size());
}

bool SimAppTest::WaitStartedUp(int ms) const
{
    return WaitFor(
        [] {
            // Null until the start-up has made the manager, which the wait treats as not yet
            // ready.
            const CWindowManager* manager = Global().m_pWindowManager;
            return manager && manager->m_bDesktopRestored;
        },
        ms);
}

// Repeats the login's list requests in order, futures symbols and then positions. Each wait has
// its own ms, so the call may take twice that.
bool SimAppTest::AskListsAsALogin(int ms)
{
    CBaseCache& cache = Global().GetCache();
    if (!Global().RequestFuturesSymbols()) return false;
    if (!WaitFor([&] { return cache.m_futuresListReplies == -1; }, ms)) return false;
    CListProgress& lists = cache.Lists();
    // Cleared before asking, or the last wait would end at once on the login's own completion.
    lists.m_positionListRequested = false;
    lists.m_positionListComplete = false;
    cache.RequestPositionList(0);
    return WaitFor([&] { return lists.m_positionListComplete; }, ms);
}

void SimAppTest::ShutDown()
{
    // Cleared first so that TearDown does not shut down a second time.
    m_running = false;
    CBaseApp::OnTerminateRequest();
    // A loaded machine (or the sanitizers) may take a while over the shutdown's saving.
    EXPECT_TRUE(WaitFor([] { return GetMainFrame() == nullptr; }, 30000));
    // A main window still up would outlive the settings and the global state that ExitInstance
    // frees, and take the next test's messages.
    if (CMainFrame* still = GetMainFrame()) still->DestroyWindow();
    app.ExitInstance();
    frame = nullptr;
    Global().SetWindowHost(nullptr);
    Global().m_exiting = false;
    // The next start restores its desktop, as a fresh process does.
    Global().m_desktopRestored = false;
}

void SimAppTest::TearDown()
{
    // A window host of the test's is gone with the test.
    Global().SetWindowHost(nullptr);
    if (m_running) ShutDown();
    // Removed only after the shutdown, which still saves into it.
    folder.reset();
    CItemInfo::Pricing() = m_savedPricing;
    Global().m_numberSettings = m_savedNumbers;
}

// Returns a copy, so a test's later changes to the global settings do not reach it.
CNumberFormat::CNumberSettings SimAppTest::SavedNumberSettings()
{
    return Global().m_numberSettings;
}

void RightDragAt(QWidget* widget, QPoint global, QPoint by)
{
    // The local position is worked out anew for each event because the window may have moved: once
    // it has followed the drag, the release falls on the same local point as the press.
    const auto send = [widget](QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
        QMouseEvent e(type, widget->mapFromGlobal(at), at, Qt::RightButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(widget, &e);
    };
    send(QEvent::MouseButtonPress, global, Qt::RightButton);
    send(QEvent::MouseMove, global + by, Qt::RightButton);
    // Qt's button state leaves out the button just released, hence NoButton.
    send(QEvent::MouseButtonRelease, global + by, Qt::NoButton);
}
