// Modal loops keep the program running: timers, posted messages and socket notifications are
// delivered while a dialog or a message box is up, and nested loops end in their own order.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QElapsedTimer>
#include <QSocketNotifier>
#include <sys/socket.h>
#include <unistd.h>

#include "common/TestDialogTemplates.h"
#include "common/TestHooks.h"
#include "common/TestWait.h"
#include "platform/ResourceIds.h"
#include "platformgui/Button.h"
#include "platformgui/Dialog.h"
#include "platformgui/MessageBox.h"
#include "platformgui/ModalLoop.h"

namespace {

constexpr UINT WM_TEST = WM_USER + 7;

CDialogTemplate SmallDialog(const char* caption)
{
    CDialogTemplate t = TestDialog(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_SETFONT | DS_MODALFRAME, 120, 50,
                                   QString::fromLatin1(caption));
    t.items = {TestDialogItem("Button", IDOK, WS_TABSTOP | BS_DEFPUSHBUTTON, "OK", 10, 30, 40, 14)};
    return t;
}

// A dialog whose OnInitDialog runs a hook.
class CHookDialog : public CDialog {
public:
    explicit CHookDialog(CWnd* parent, const char* caption) : CDialog(0, parent) { SetTemplate(SmallDialog(caption)); }
    std::function<void(CHookDialog*)> onInit;
    bool OnInitDialog() override
    {
        CDialog::OnInitDialog();
        if (onInit) onInit(this);
        return true;
    }
};

// A window that counts its timer ticks and the posted messages it gets.
class CTicker : public CWnd {
public:
    int ticks = 0;
    std::vector<WPARAM> posted;
    std::function<void()> onTick;
    std::function<void(WPARAM)> onPosted;

protected:
    void OnTimer(UINT_PTR) override
    {
        ++ticks;
        if (auto fn = onTick) fn(); // the handler may replace itself
    }
    bool OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override
    {
        if (message == WM_TEST) {
            posted.push_back(wParam);
            if (auto fn = onPosted) fn(wParam);
            return true;
        }
        return CWnd::OnWndMsg(message, wParam, lParam, pResult);
    }
};

} // namespace

TEST(ModalLoop, TimersAndPostsRunWhileADialogIsUp)
{
    CTicker owner;
    ASSERT_TRUE(owner.Create({}, WS_OVERLAPPEDWINDOW | WS_VISIBLE, QRect(0, 0, 200, 100), nullptr, 0));
    owner.SetTimer(1, 10);
    CHookDialog dlg(&owner, "modal");
    bool ownerDisabled = false;
    int ticksAtStart = -1;
    int depthAtPost = -1;
    dlg.onInit = [&](CHookDialog*) {
        ownerDisabled = !owner.IsWindowEnabled();
        ticksAtStart = owner.ticks;
        owner.PostMessage(WM_TEST, 1, 0);
    };
    owner.onPosted = [&](WPARAM) { depthAtPost = CModalLoop::Depth(); };
    // The owner's timer ends the dialog after three more ticks, once the post has arrived.
    owner.onTick = [&] {
        if (dlg.IsModal() && owner.ticks >= ticksAtStart + 3 && !owner.posted.empty()) dlg.EndDialog(42);
    };
    EXPECT_EQ(dlg.DoModal(), 42);
    EXPECT_TRUE(ownerDisabled);
    EXPECT_TRUE(owner.IsWindowEnabled()); // enabled again
    EXPECT_EQ(owner.posted, std::vector<WPARAM>{1});
    EXPECT_EQ(depthAtPost, 1);
    EXPECT_GE(owner.ticks, ticksAtStart + 3);
    EXPECT_EQ(CModalLoop::Depth(), 0);
    EXPECT_FALSE(dlg.IsCreated());
    // The same object runs again.
    dlg.onInit = [](CHookDialog* d) { d->EndDialog(IDCANCEL); };
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
}

TEST(ModalLoop, NestedLoopsUnwindInOrder)
{
    CTicker owner;
    ASSERT_TRUE(owner.Create({}, WS_OVERLAPPEDWINDOW | WS_VISIBLE, QRect(0, 0, 200, 100), nullptr, 0));
    CHookDialog outer(&owner, "outer");
    std::vector<std::string> order;
    outer.onInit = [&](CHookDialog* self) {
        // The inner dialog opens from a posted message, inside the outer loop.
        owner.onPosted = [&, self](WPARAM) {
            CHookDialog inner(self, "inner");
            inner.onInit = [&, self](CHookDialog* in) {
                EXPECT_FALSE(self->IsWindowEnabled()); // the inner dialog's owner is the outer one
                // End the outer one first: it may only return after the inner one.
                owner.onTick = [&, self, in] {
                    if (!self->IsModal()) return;
                    self->EndDialog(1);
                    order.push_back("outer ended");
                    owner.onTick = [&, in] {
                        if (!in->IsModal()) return;
                        EXPECT_EQ(CModalLoop::Depth(), 2);
                        in->EndDialog(2);
                        order.push_back("inner ended");
                        owner.onTick = nullptr;
                    };
                };
            };
            const qintptr r = inner.DoModal();
            order.push_back("inner returned " + std::to_string(r));
            EXPECT_TRUE(self->IsWindowEnabled());
        };
        owner.PostMessage(WM_TEST, 0, 0);
    };
    owner.SetTimer(1, 10);
    const qintptr r = outer.DoModal();
    order.push_back("outer returned " + std::to_string(r));
    EXPECT_EQ(order, (std::vector<std::string>{"outer ended", "inner ended", "inner returned 2", "outer returned 1"}));
    EXPECT_EQ(CModalLoop::Depth(), 0);
    EXPECT_TRUE(owner.IsWindowEnabled());
}

TEST(ModalLoop, MessageBoxReturnsTheButtonAndKeepsTimersRunning)
{
    CTicker owner;
    ASSERT_TRUE(
        owner.Create(QStringLiteral("owner"), WS_OVERLAPPEDWINDOW | WS_VISIBLE, QRect(0, 0, 200, 100), nullptr, 0));
    int ticksInBox = 0;
    owner.onTick = [&] {
        CModalLoop* loop = CModalLoop::Innermost();
        CWnd* box = loop ? CWnd::FromWidget(loop->Widget()) : nullptr;
        CButton* no = box ? box->GetDlgItemAs<CButton>(IDNO) : nullptr;
        if (!no) return;
        EXPECT_FALSE(owner.IsWindowEnabled());
        if (++ticksInBox == 3) no->Click();
    };
    owner.SetTimer(1, 10);
    EXPECT_EQ(PlatformMessageBox(&owner, QStringLiteral("Exit?"), QStringLiteral("Orvix"), MB_YESNO | MB_ICONQUESTION),
              IDNO);
    EXPECT_EQ(ticksInBox, 3);
    EXPECT_TRUE(owner.IsWindowEnabled());
    // Ended from outside, the box gives what it is ended with.
    owner.onTick = [&] {
        if (CModalLoop* loop = CModalLoop::Innermost()) loop->Exit(IDCANCEL);
    };
    EXPECT_EQ(owner.MessageBox(QStringLiteral("Text"), {}, MB_OKCANCEL), IDCANCEL);
}

// During a shutdown nobody answers: the box is not shown, its text goes to the sink and the
// default button answers.
TEST(ModalLoop, UnattendedMessageBoxGoesToTheSinkWithTheDefaultButton)
{
    QStringList seen;
    const ScopedMessageBoxes boxHook([&](const QString& caption, const QString& text) { seen << caption + u'|' + text; });
    const struct {
        UINT type;
        int answer;
    } cases[] = {{MB_OK | MB_ICONERROR, IDOK},
                 {MB_YESNO, IDYES},
                 {MB_YESNO | MB_DEFBUTTON2, IDNO},
                 {MB_YESNOCANCEL | MB_DEFBUTTON3, IDCANCEL},
                 {MB_ABORTRETRYIGNORE | MB_DEFBUTTON3, IDIGNORE},
                 {MB_OKCANCEL | MB_DEFBUTTON3, IDCANCEL}};
    for (const auto& c : cases) {
        seen.clear();
        EXPECT_EQ(PlatformMessageBox(nullptr, QStringLiteral("Text"), {}, c.type), c.answer) << c.type;
        EXPECT_EQ(seen, QStringList{QStringLiteral("Error|Text")}) << c.type;
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    }
}

TEST(ModalLoop, PumpUntilKeepsSocketsTimersAndPostsFlowing)
{
    int fds[2];
    ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, fds), 0);
    QSocketNotifier notifier(fds[1], QSocketNotifier::Read);
    int reads = 0;
    QObject::connect(&notifier, &QSocketNotifier::activated, [&] {
        char buf[16];
        if (read(fds[1], buf, sizeof buf) > 0) ++reads;
    });
    CTicker w;
    ASSERT_TRUE(w.Create({}, WS_OVERLAPPEDWINDOW, QRect(0, 0, 10, 10), nullptr, 0));
    w.SetTimer(3, 10);
    w.onTick = [&] {
        if (w.ticks == 2) {
            ASSERT_EQ(write(fds[0], "x", 1), 1);
            w.PostMessage(WM_TEST, 5, 0);
        }
    };
    EXPECT_TRUE(PumpUntil([&] { return reads == 1 && w.posted.size() == 1; }, 5000));
    // A predicate that never holds gives up at the time-out.
    QElapsedTimer t;
    t.start();
    EXPECT_FALSE(PumpUntil([] { return false; }, 60));
    EXPECT_GE(t.elapsed(), 55);
    EXPECT_LT(t.elapsed(), 3000);
    close(fds[0]);
    close(fds[1]);
}

TEST(ModalLoop, DialogKeysEndTheDialog)
{
    CTicker owner;
    ASSERT_TRUE(owner.Create({}, WS_OVERLAPPEDWINDOW | WS_VISIBLE, QRect(0, 0, 200, 100), nullptr, 0));
    CHookDialog dlg(&owner, "keys");
    // Escape is IDCANCEL, Enter the default button; a closed window is IDCANCEL.
    for (int key : {Qt::Key_Escape, Qt::Key_Return}) {
        dlg.onInit = [key](CHookDialog* d) {
            QMetaObject::invokeMethod(
                d->GetWidget(),
                [d, key] {
                    CWnd* ok = d->GetDlgItem(IDOK);
                    QKeyEvent press(QEvent::KeyPress, key, {},
                                    key == Qt::Key_Return ? QStringLiteral("\r") : QStringLiteral("\x1b"));
                    QApplication::sendEvent(ok->GetWidget(), &press);
                },
                Qt::QueuedConnection);
        };
        EXPECT_EQ(dlg.DoModal(), key == Qt::Key_Escape ? IDCANCEL : IDOK);
    }
    dlg.onInit = [](CHookDialog* d) {
        QMetaObject::invokeMethod(
            d->GetWidget(), [d] { d->GetWidget()->close(); }, Qt::QueuedConnection);
    };
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
}

// The shutdown's end of every question: each open loop ends as its window's cancel or default
// button would, loops opened later end at once, and work waiting for the stack to unwind runs
// only once the code that asked has returned.
TEST(ModalLoop, CloseAllEndsEveryQuestionAndWorkWaitsForTheUnwind)
{
    CTicker owner;
    ASSERT_TRUE(owner.Create({}, WS_OVERLAPPEDWINDOW | WS_VISIBLE, QRect(0, 0, 200, 100), nullptr, 0));
    CHookDialog dlg(&owner, "outer");
    std::vector<std::string> order;
    int boxAnswer = 0;
    dlg.onInit = [&](CHookDialog*) { owner.PostMessage(WM_TEST, 0, 0); };
    owner.onPosted = [&](WPARAM) {
        boxAnswer =
            ShowMessageBox(&owner, QStringLiteral("question"), QStringLiteral("caption"), MB_YESNO | MB_DEFBUTTON2);
        order.push_back("box returned");
    };
    owner.onTick = [&] {
        if (CModalLoop::Depth() != 2) return;
        owner.onTick = nullptr;
        EXPECT_TRUE(CModalLoop::Nested());
        CModalLoop::WhenUnwound([&] {
            order.push_back("unwound");
            EXPECT_FALSE(CModalLoop::Nested());
        });
        CModalLoop::CloseAll();
        order.push_back("closed");
    };
    owner.SetTimer(1, 10);
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    order.push_back("dialog returned");
    EXPECT_EQ(boxAnswer, IDNO);
    // Later questions end at once, each with its cancel or default button.
    CHookDialog later(&owner, "later");
    EXPECT_EQ(later.DoModal(), IDCANCEL);
    EXPECT_EQ(ShowMessageBox(&owner, QStringLiteral("again"), QStringLiteral("caption"), MB_OKCANCEL), IDOK);
    order.push_back("later returned");
    ASSERT_TRUE(WaitFor([&] { return order.back() == "unwound"; }, 2000));
    EXPECT_EQ(order,
              (std::vector<std::string>{"closed", "box returned", "dialog returned", "later returned", "unwound"}));
    EXPECT_FALSE(CModalLoop::Nested());

    CModalLoop::ReopenAll();
    later.onInit = [](CHookDialog* d) { d->EndDialog(7); };
    EXPECT_EQ(later.DoModal(), 7);
}

// Work for the unwound stack waits for a pump too, and runs once.
TEST(ModalLoop, WorkWaitsForAPumpToReturn)
{
    int runs = 0;
    bool insideFinished = false;
    PumpUntil(
        [&] {
            if (runs == 0 && !insideFinished) {
                CModalLoop::WhenUnwound([&] { ++runs; });
                insideFinished = true;
            }
            return false;
        },
        50);
    EXPECT_EQ(runs, 0);
    ASSERT_TRUE(WaitFor([&] { return runs == 1; }, 2000));
    WaitFor([] { return false; }, 20);
    EXPECT_EQ(runs, 1);
}
