#pragma once
// The application's test pieces: a main window in a folder of its own, and scripts that
// answer the modal dialogs as they come up.
#include <QList>
#include <QString>
#include <Qt>
#include <QTemporaryDir>
#include <deque>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <vector>

#include "app/settings/SettingsStore.h"
#include "app/shell/AppWindowHost.h"
#include "app/shell/BaseApp.h"
#include "common/SimBroker.h"
#include "core/cache/ItemInfo.h"
#include "core/global/NumberFormat.h"
#include "core/global/HotKeyRow.h"

class CAppWindowHost;
class CMainFrame;
class CModalLoop;
class CWnd;
struct MSG;
class CWindowManager;
class QTimer;
class QWidget;

// Delivers events for a while.
void PumpEvents(int ms);

// The desktop restored once more (its done flag cleared first) and the events it posts delivered: the
// windows open then.
class CBaseFrame;
QList<CBaseFrame*> RestoreDesktopAgain();
// Of the windows open, which must be one, a Frame: back is that window.
template <class Frame> void OneWindowOf(const QList<CBaseFrame*>& frames, Frame*& back)
{
    ASSERT_EQ(frames.size(), 1);
    back = dynamic_cast<Frame*>(frames.first());
    ASSERT_NE(back, nullptr);
}
// The desktop restored again, which must bring back one window, a Frame: back is that window.
template <class Frame> void RestoreOneWindow(Frame*& back)
{
    ASSERT_NO_FATAL_FAILURE(OneWindowOf(RestoreDesktopAgain(), back));
}
// File > Save Layout on the main window, its file dialog answered with path and its "saved" notice with
// OK: true when the notice came.
bool SaveLayoutTo(CMainFrame* frame, const QString& path);
// File > Load Layout from path and the events it posts delivered: the windows open then.
QList<CBaseFrame*> LoadLayoutFrom(CMainFrame* frame, const QString& path);
// The same, which must bring back one window, a Frame: back is that window.
template <class Frame> void LoadLayoutOfOne(CMainFrame* frame, const QString& path, Frame*& back)
{
    ASSERT_NO_FATAL_FAILURE(OneWindowOf(LoadLayoutFrom(frame, path), back));
}

// Runs fn on the next popup menu once it is open (within ten seconds), as the call that opens it
// runs: a menu opened by a key or a click runs its own loop, from which fn reads and closes it.
// With an owner, the watch ends with the owner too: a step that may open no menu leaves no watch
// behind for the next step's menu.
class QMenu;
class QObject;
void OnNextPopupMenu(std::function<void(QMenu*)> fn, QObject* owner = nullptr);

// The English (or Chinese) language library of the build folder: the product's bundle, or another the
// build makes (OrvixTestRes, with the test-only families' scripts).
bool LoadTestLanguage(bool chinese = false, const QString& bundle = QStringLiteral("OrvixRes"));
// Each test language and the word its day order's time in force shows.
struct TestLanguageDay {
    bool chinese;
    const char16_t* day;
};
inline constexpr TestLanguageDay kTestLanguageDays[] = {{false, u"DAY"}, {true, u"当日"}};

// A key pressed and released where the window takes it: the control that has the focus within
// the window (or gets it once the window is active), else the window itself; Space carries its
// text. It does not depend on when the platform activates the window, which differs with the
// build type and the load.
void KeyTo(QWidget* window, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
// Each character of the text pressed and released where the window takes it (as KeyTo), the key of its
// capital carrying the character.
void TypeTo(QWidget* window, const QString& text);
// A right-button press on the widget at the screen point, a move by the offset and the release there.
void RightDragAt(QWidget* widget, QPoint global, QPoint by);

// The right button on a window's control (a list header that stands for the caption): pressed at
// `at`, moved by `by` and released, which must move the window by as much; the release given back.
MSG RightDragMovesWindow(CWnd& window, HWND control, QPoint at, QPoint by);
// The same drag, then the button pressed and released in place, which opens the window's menu (closed
// again once open).
void RightDragThenClick(CWnd& window, HWND control, QPoint at, QPoint by);

// A special (window action) hot-key row: command id, virtual key, modifier bits, action code.
CHotKeyRow SpecialHotKey(int id, int key, int modifiers, int action);
// The rows written as the hot-key file and the global accelerator table built again from it in the hot-key
// mode given (0: send): false when the file could not be written or no table was built.
bool InstallHotKeyRows(const QList<CHotKeyRow>& rows, int mode = 0);
// The global accelerator table destroyed and its rows gone, as a test that installed keys leaves it.
void ClearHotKeyTable();
// An order hot-key row for the selected symbol ("Current"), a day order sent once.
CHotKeyRow OrderHotKey(int action, int quantity, const QString& price, const QString& destination,
                       const QString& account);

// A working folder of the test's own: the INI files go there.
class TestFolder {
public:
    TestFolder();
    ~TestFolder();
    QString Path(const QString& name) const;
    QTemporaryDir dir;

private:
    QString m_previous;
};

// A main window (no login, no timers: InitFrame is not called).
class MainFrameTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Whether the main window still exists.
    bool FrameAlive() const;

    // The language library SetUp loads.
    QString bundle = QStringLiteral("OrvixRes");
    bool chinese = false;
    // Whether SetUp loads the user's settings from the test's folder before it makes the window.
    bool userSettings = false;

    std::unique_ptr<TestFolder> folder;
    CSettingsStore settings;
    CMainFrame* frame = nullptr;
};

// The main window with the application's window host and window manager, logged in: its commands
// open windows as in the program. TearDown closes every window left open.
class MenuWindowsTest : public MainFrameTest {
protected:
    MenuWindowsTest();
    ~MenuWindowsTest() override;
    void SetUp() override;
    void TearDown() override;

    // The desktop session's shutdown (SIGTERM) while a window asks a question inside its
    // start-up: open() opens the window (from a menu, a layout, the desktop restore) and SIGTERM
    // comes as its first question (a message box or a dialog) is up. Expects the question to end
    // without an answer, open() to return with no window gone, and only then every window and
    // the main one to go. The text of the question.
    QString ShutDownDuringStartupQuestion(const std::function<void()>& open);

    std::unique_ptr<CAppWindowHost> host;
    std::unique_ptr<CWindowManager> manager;
};

// Runs each script on the next modal dialog or message box that comes up (the window of
// its loop), in order; a script ends the dialog as a user would.
struct Modal {
    CModalLoop* loop;
    QWidget* widget;
    CWnd* wnd; // null for a window that is no CWnd (a message box)
    // The text of a message box, empty otherwise.
    QString BoxText() const;
    void End(int result) const;
};

// The print dialog of a Print command answered by keyboard: the PDF named as its output file and
// Enter; *selectionOffered and *selectionChosen say how the dialog showed its Selection choice.
void AnswerPrintDialog(const Modal& m, const QString& pdf, bool* selectionOffered = nullptr,
                       bool* selectionChosen = nullptr);

class ModalScript {
public:
    using Step = std::function<void(const Modal& modal)>;
    ModalScript();
    ~ModalScript();
    void Then(Step step) { m_steps.push_back(std::move(step)); }
    // A step for a message box: its text added to asked, and the box answered with result.
    void ThenAnswer(QStringList& asked, int result)
    {
        Then([&asked, result](const Modal& m) {
            asked << m.BoxText();
            m.End(result);
        });
    }
    // The same with the box's text kept in box (the last box's, where several are answered).
    void ThenAnswer(QString& box, int result)
    {
        Then([&box, result](const Modal& m) {
            box = m.BoxText();
            m.End(result);
        });
    }
    // A step for a message box over a dialog: its text added to asked, the box answered with result,
    // and next run on the dialog once the box has returned and the dialog waits in its own loop again.
    void ThenAnswer(QStringList& asked, int result, Step next);
    // Steps taken so far; a step taken runs on the next pass of the event loop, so a test that reads
    // what a step does waits for that, not for this count.
    int Ran() const { return m_ran; }
    bool Done() const { return m_steps.empty(); }

private:
    void Poll();
    std::deque<Step> m_steps;
    std::unique_ptr<QTimer> m_timer;

    int m_ran = 0;
};

// The application's window host, quiet: message boxes and questions are recorded, not shown
// (questions answered No); given windows, they stand in for the window manager's.
class QuietAppHost : public CAppWindowHost {
public:
    QuietAppHost() = default;
    explicit QuietAppHost(QList<CRegBase*> windows) : m_windows(std::move(windows)) {}
    QList<CRegBase*> OpenWindows() override { return m_windows ? *m_windows : CAppWindowHost::OpenWindows(); }
    void ShowMessageBox(const QString& text, int) override { messages << text; }
    bool AskYesNo(const QString& text, int) override
    {
        asked << text;
        return false;
    }
    bool AskQuestion(const QString& text, const QString& caption, bool defaultNo) override
    {
        captions << caption + (defaultNo ? QStringLiteral(" (No)") : QString());
        return AskYesNo(text, 0);
    }
    QStringList messages;
    QStringList asked;
    QStringList captions; // of AskQuestion, " (No)" after one whose default is No

private:
    std::optional<QList<CRegBase*>> m_windows;
};

// The application's window host, its modeless reports kept for the test (not shown).
class ReportingAppHost : public CAppWindowHost {
public:
    void ShowReportModeless(CDataSocket*, CRegBase*, const CReportNotice& notice) override
    {
        reports.push_back(notice);
    }
    std::vector<CReportNotice> reports;
};

// The whole application logged in to a SimBroker over TLS, in a folder of its own. The global
// services object outlives the tests: a test waits for its own start's login.
class SimAppTest : public testing::Test {
protected:
    // Starts the broker with the users and options, then the application, which logs pid in
    // with the password from the environment; its resubscribe pass, which connects the data
    // server, comes after resubscribeMs. Skips the test when the system gives the broker a data
    // port below the TLS range.
    void StartApp(const QByteArray& users, const QStringList& simOptions, const QString& pid,
                  const QByteArray& password, int resubscribeMs);
    // Waits for this start's login and WaitStartupSettled.
    bool WaitLoggedIn(int ms = 20000) const;
    // StartApp for the one user DEMO, password "secret12", with the users-file words given after it
    // ("accounts=DEMO1 carded") and the resubscribe pass after 500 ms, then WaitLoggedIn. A test
    // goes on only when it is not skipped. A host given stands in for the program's window host from
    // the application's start, before its login is through.
    void StartDemo(const QByteArray& words, const QStringList& simOptions, CWindowHost* host = nullptr);
    // Waits for the start-up's resubscribe passes to be over (the session's, and the one when this
    // start's quote servers announce their keys): each asks every open window to register again,
    // which may clear its rows, so a test opens its windows after them.
    bool WaitStartupSettled(int ms = 20000) const;
    // Waits for the end of the start-up after the login: the desk file, the master groups and the
    // automation quotes registered again, the desktop restored.
    bool WaitStartedUp(int ms = 20000) const;
    // Asks again, as a new login does, for the futures lists and then for the position list, whose
    // records replace the cached ones; waits for both.
    static bool AskListsAsALogin(int ms = 10000);
    // Asks the quote servers for the symbols' Level I for the receiver (0: for none), as a window does: a
    // snapshot, and the updates after it when registering; an option's symbols with their class. False
    // when the request could not be sent.
    static bool AskQuotes(const QStringList& symbols, qint32 receiver = 0, bool registering = false,
                          const QString& cls = QString());
    // The shutdown request: waits for the main window to go, then ends the application. TearDown
    // does it when the test has not (without the test's window host).
    void ShutDown();
    // A stop and a new start of the application in the same folder, against the same broker: the
    // cache starts empty and the new session's login fills it (wait with WaitLoggedIn). whileDown runs
    // between the two (the files as another ending would have left them).
    void StartAgain(const std::function<void()>& whileDown = {});
    // start() (the fixture's start-up steps), then open() for the test's window: null when the start
    // was skipped or failed, or no window came (the failure recorded). A test goes on only with one.
    template <class Start, class Open> auto StartAndOpen(Start&& start, Open&& open) -> decltype(open())
    {
        start();
        if (HasFatalFailure() || IsSkipped()) return nullptr;
        auto* window = open();
        EXPECT_NE(window, nullptr) << broker.sim.StdErr().constData();
        return window;
    }
    void TearDown() override;

    SimBroker broker;
    std::unique_ptr<TestFolder> folder;
    CBaseApp app; // a test may register window families before StartApp
    CMainFrame* frame = nullptr;
    int loginsBefore = 0;         // the global's logins before this start
    int quoteRegistersBefore = 0; // the quote servers' registrations before this start

private:
    bool StartupSettled() const;
    void InitApp();
    // The start's settings set the prices the account sums take: the next test finds them as they were.
    CItemPricing m_savedPricing = CItemInfo::Pricing();
    // The start reads the number settings and the system locale's thousands separator into the
    // global: the next test formats numbers as the process began.
    CNumberFormat::CNumberSettings m_savedNumbers = SavedNumberSettings();
    static CNumberFormat::CNumberSettings SavedNumberSettings();
    bool m_running = false;
    QString m_pid;
    QByteArray m_password;
};
