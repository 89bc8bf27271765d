// Window subclassing hooks: several hooks on one window see its messages newest first, come off
// in any order, can take a message away from the window, and all come off with the window.
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>
#include <gtest/gtest.h>

#include "common/WidgetKeys.h"
#include "controls/CtSubclassWnd.h"

namespace {
// Counts the left-button presses the window itself handles.
class SubclassTarget : public CWnd {
public:
    int presses = 0;
    int custom = 0;

protected:
    // Runs only for presses that no hook has kept, so the count tells what reached the window
    // apart from what the hooks merely saw.
    void OnLButtonDown(UINT, QPoint) override { ++presses; }
    bool OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override
    {
        // The answer 42 is a value a test can recognise after it has come back through the hooks.
        // Returning true marks the message as handled, so the base class is not asked.
        if (message == WM_USER + 5) {
            ++custom;
            *pResult = 42;
            return true;
        }
        return CWnd::OnWndMsg(message, wParam, lParam, pResult);
    }
};

// A hook that writes its name into a shared log for each press it sees.
class SubclassProbe : public CCtSubclassWnd {
public:
    // The log is kept by reference and must outlive the probe. All probes of a test write to the
    // fixture's list, so the order of its entries is the order in which the hooks saw the message.
    SubclassProbe(QString name, QStringList& log) : m_name(std::move(name)), m_log(log) {}
    bool swallow = false;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // Logged before the swallow check, so a probe that keeps a press still shows that it saw
        // it.
        if (message == WM_LBUTTONDOWN || message == WM_USER + 5) m_log.append(m_name);
        // Leaving without the base call is what stops the message: the base procedure is the way
        // on to the older hooks and the window.
        if (swallow && message == WM_LBUTTONDOWN) return 0;
        return CCtSubclassWnd::WindowProc(message, wParam, lParam);
    }

private:
    QString m_name;
    QStringList& m_log;
};

class SubclassHookTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(target.Create(QString(), WS_OVERLAPPEDWINDOW, QRect(0, 0, 200, 120), nullptr, 0));
        target.ShowWindow(SW_SHOW);
    }
    void TearDown() override
    {
        // One test destroys the window itself, and TearDown also runs when SetUp has failed, so
        // the window may not exist here.
        if (target.IsCreated()) target.DestroyWindow();
    }
    void Press() { LeftClickAt(target.GetWidget(), QPointF(20, 20)); }
    // Gives the newest hook still on the window, or nullptr once none is left.
    CCtSubclassWnd* Newest() { return CCtSubclassWndMap::GetHookMap().Lookup(target.GetSafeHwnd()); }

    SubclassTarget target;
    QStringList log;
};

TEST_F(SubclassHookTest, NewestSeesFirstAndRemovalInTheMiddleKeepsTheChain)
{
    SubclassProbe a(QStringLiteral("a"), log), b(QStringLiteral("b"), log), c(QStringLiteral("c"), log);
    EXPECT_TRUE(a.HookWindow(&target));
    EXPECT_TRUE(b.HookWindow(&target));
    EXPECT_TRUE(c.HookWindow(target.GetSafeHwnd()));
    Press();
    EXPECT_EQ(log, QStringList({"c", "b", "a"}));
    EXPECT_EQ(target.presses, 1);

    log.clear();
    // A null window handle takes the hook off. Here b sits between c and a, so c must afterwards
    // hand on to a.
    EXPECT_TRUE(b.HookWindow(HWND(0)));
    EXPECT_FALSE(b.IsHooked());
    Press();
    EXPECT_EQ(log, QStringList({"c", "a"}));
    EXPECT_EQ(target.presses, 2);
    EXPECT_EQ(Newest(), &c);

    // The older one off first: the newer one still works, the window is still hooked.
    log.clear();
    a.HookWindow(HWND(0));
    Press();
    EXPECT_EQ(log, QStringList({"c"}));
    EXPECT_EQ(Newest(), &c);

    // The last one off: the window has its own handling again.
    log.clear();
    c.HookWindow(HWND(0));
    EXPECT_EQ(Newest(), nullptr);
    Press();
    EXPECT_TRUE(log.isEmpty());
    // Four presses so far and no probe swallowed one, so the window counted them all, whatever
    // hooks were on it.
    EXPECT_EQ(target.presses, 4);
}

TEST_F(SubclassHookTest, AHookThatDoesNotHandOnTakesTheMessage)
{
    SubclassProbe older(QStringLiteral("older"), log), newer(QStringLiteral("newer"), log);
    older.HookWindow(&target);
    newer.HookWindow(&target);
    newer.swallow = true;
    Press();
    EXPECT_EQ(log, QStringList({"newer"}));
    EXPECT_EQ(target.presses, 0);
}

TEST_F(SubclassHookTest, MessagesRunThroughTheMapReachTheWindowProcedure)
{
    SubclassProbe hook(QStringLiteral("h"), log);
    hook.HookWindow(&target);
    // The result travels back as well: 42 is set in SubclassTarget and returned through the hook
    // to the caller of Dispatch.
    EXPECT_EQ(CCtSubclassWndMap::GetHookMap().Dispatch(target.GetSafeHwnd(), WM_USER + 5, 0, 0), 42);
    EXPECT_EQ(log, QStringList({"h"}));
    EXPECT_EQ(target.custom, 1);
    // Default hands on the message being processed.
    struct Defaulting : CCtSubclassWnd {
        LRESULT WindowProc(UINT, WPARAM, LPARAM) override { return Default(); }
    } defaulting;
    defaulting.HookWindow(&target);
    EXPECT_EQ(CCtSubclassWndMap::GetHookMap().Dispatch(target.GetSafeHwnd(), WM_USER + 5, 0, 0), 42);
    EXPECT_EQ(target.custom, 2);
}

TEST_F(SubclassHookTest, DestroyingTheWindowTakesEveryHookOff)
{
    SubclassProbe a(QStringLiteral("a"), log), b(QStringLiteral("b"), log);
    a.HookWindow(&target);
    b.HookWindow(&target);
    // Taken while the window exists, because the last lookup needs the old handle.
    const HWND h = target.GetSafeHwnd();
    target.DestroyWindow();
    // Qt holds deferred deletions back until control returns to an event loop, so they are asked
    // for by type here.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); // the widget goes
    EXPECT_EQ(a.GetHwnd(), HWND(0));
    EXPECT_EQ(b.GetHwnd(), HWND(0));
    EXPECT_EQ(CCtSubclassWndMap::GetHookMap().Lookup(h), nullptr);
}

TEST_F(SubclassHookTest, UnhookingAHookOnNoWindowChangesNothing)
{
    SubclassProbe a(QStringLiteral("a"), log);
    // Taking off a hook that is on no window counts as success.
    EXPECT_TRUE(a.HookWindow(HWND(0)));
    EXPECT_FALSE(a.IsHooked());
    {
        // This probe is hooked first and so lies under a when its scope ends; a must then work
        // without it.
        SubclassProbe gone(QStringLiteral("gone"), log);
        gone.HookWindow(&target);
        a.HookWindow(&target);
    } // destroyed while on the window: it comes off
    Press();
    EXPECT_EQ(log, QStringList({"a"}));
}

TEST_F(SubclassHookTest, KeysAndPlacementArriveAsTheirMessages)
{
    struct Recorder : CCtSubclassWnd {
        QList<std::pair<UINT, WPARAM>> seen;
        LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
        {
            seen.append({message, wParam});
            return CCtSubclassWnd::WindowProc(message, wParam, lParam);
        }
    } recorder;
    recorder.HookWindow(&target);
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::AltModifier);
    QApplication::sendEvent(target.GetWidget(), &down);
    QKeyEvent a(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    QApplication::sendEvent(target.GetWidget(), &a);
    // The position has to change really, since Qt sends no move event for a move to the same
    // place.
    target.GetWidget()->move(target.GetWidget()->pos() + QPoint(5, 0));
    // Alt turns the key press into the system variant of the message, and 0x28 is the virtual-key
    // code of the Down arrow. The list is searched, not compared whole, because other messages may
    // arrive in between.
    EXPECT_TRUE(recorder.seen.contains(std::make_pair(UINT(WM_SYSKEYDOWN), WPARAM(0x28))));
    EXPECT_TRUE(recorder.seen.contains(std::make_pair(UINT(WM_KEYDOWN), WPARAM('A'))));
    EXPECT_TRUE(recorder.seen.contains(std::make_pair(CCtSubclassWnd::WmWindowPosChanged, WPARAM(0))));
}

} // namespace
