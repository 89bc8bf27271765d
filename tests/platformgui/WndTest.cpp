// The window base: posted and sent messages, timers, control notifications, key and mouse
// messages with their pre-translation, destruction.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QStringList>

#include "common/TestWait.h"
#include "platform/KeyState.h"
#include "platform/ResourceIds.h"
#include "platform/VirtualKeys.h"
#include "platformgui/Button.h"
#include "platformgui/ComboBox.h"
#include "platformgui/Edit.h"
#include "platformgui/FrameWnd.h"
#include "platformgui/ModalLoop.h"
#include "platformgui/Static.h"

namespace {

constexpr UINT WM_WND_TEST = WM_USER + 1;

// Records the messages it is given.
class CRecorder : public CWnd {
public:
    struct Msg {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
    };
    std::vector<Msg> got;
    std::function<LRESULT(UINT, WPARAM, LPARAM)> onMessage;
    std::function<bool(MSG*)> preTranslate;

    bool PreTranslateMessage(MSG* pMsg) override { return preTranslate && preTranslate(pMsg); }

protected:
    bool OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override
    {
        got.push_back({message, wParam, lParam});
        if (onMessage && message >= WM_USER) {
            *pResult = onMessage(message, wParam, lParam);
            return true;
        }
        return CWnd::OnWndMsg(message, wParam, lParam, pResult);
    }

public:
    int Count(UINT message) const
    {
        return int(std::count_if(got.begin(), got.end(), [&](const Msg& m) { return m.message == message; }));
    }
};

std::unique_ptr<CRecorder> NewTopWindow()
{
    auto w = std::make_unique<CRecorder>();
    EXPECT_TRUE(w->Create(QStringLiteral("test"), WS_OVERLAPPEDWINDOW, QRect(10, 10, 300, 200), nullptr, 0));
    return w;
}

void SendKey(QWidget* target, QEvent::Type type, int key, Qt::KeyboardModifiers mods = {}, const QString& text = {})
{
    QKeyEvent e(type, key, mods, text);
    QApplication::sendEvent(target, &e);
}

} // namespace

TEST(Wnd, PostedMessagesArriveInOrderAcrossWindows)
{
    auto a = NewTopWindow();
    auto b = NewTopWindow();
    std::vector<std::pair<HWND, WPARAM>> order;
    a->onMessage = [&](UINT, WPARAM w, LPARAM) {
        order.push_back({1, w});
        return 0;
    };
    b->onMessage = [&](UINT, WPARAM w, LPARAM) {
        order.push_back({2, w});
        return 0;
    };
    for (WPARAM i = 0; i < 50; ++i) {
        ASSERT_TRUE((i % 3 ? a.get() : b.get())->PostMessage(WM_WND_TEST, i, 0));
    }
    ASSERT_TRUE(WaitFor([&] { return order.size() == 50; }));
    for (WPARAM i = 0; i < 50; ++i) {
        EXPECT_EQ(order[i].second, i);
        EXPECT_EQ(order[i].first, HWND(i % 3 ? 1 : 2));
    }
    // A window that is gone gets nothing; its id is never used again.
    const HWND gone = a->GetSafeHwnd();
    a->PostMessage(WM_WND_TEST, 99, 0);
    a.reset();
    EXPECT_FALSE(PostMessage(gone, WM_WND_TEST, 0, 0));
    PumpUntil([] { return false; }, 30);
    EXPECT_EQ(order.size(), 50u);
    EXPECT_EQ(CWnd::FromHandle(gone), nullptr);
}

TEST(Wnd, SentMessagesAreDirectAndReentrant)
{
    auto a = NewTopWindow();
    auto b = NewTopWindow();
    QStringList trace;
    // a asks b, b asks a again (one level deeper) before answering.
    a->onMessage = [&](UINT, WPARAM depth, LPARAM) -> LRESULT {
        trace.append(QStringLiteral("a%1").arg(depth));
        if (depth < 3) return b->SendMessage(WM_WND_TEST, depth + 1, 0) + 10;
        return 1;
    };
    b->onMessage = [&](UINT, WPARAM depth, LPARAM) -> LRESULT {
        trace.append(QStringLiteral("b%1").arg(depth));
        return a->SendMessage(WM_WND_TEST, depth + 1, 0) + 100;
    };
    EXPECT_EQ(a->SendMessage(WM_WND_TEST, 0, 0), 221); // ((1 + 100) + 10 + 100) + 10
    EXPECT_EQ(trace, (QStringList{"a0", "b1", "a2", "b3", "a4"}));
    // Sent, not queued: nothing arrives later.
    PumpMessages();
    EXPECT_EQ(trace.size(), 5);
}

TEST(Wnd, TimersFireResetAndStop)
{
    auto w = NewTopWindow();
    ASSERT_EQ(w->SetTimer(7, 20), 7u);
    ASSERT_TRUE(WaitFor([&] { return w->Count(WM_TIMER) >= 3; }));
    for (const auto& m : w->got) {
        if (m.message != WM_TIMER) continue;
        EXPECT_EQ(m.wParam, 7u);
    }
    // Setting the same id again restarts it with the new period.
    w->SetTimer(7, 60000);
    w->got.clear();
    PumpUntil([] { return false; }, 150);
    EXPECT_EQ(w->Count(WM_TIMER), 0);
    w->SetTimer(7, 15);
    ASSERT_TRUE(WaitFor([&] { return w->Count(WM_TIMER) >= 1; }));
    EXPECT_TRUE(w->KillTimer(7));
    EXPECT_FALSE(w->KillTimer(7));
    EXPECT_FALSE(w->KillTimer(8));
    w->got.clear();
    PumpUntil([] { return false; }, 80);
    EXPECT_EQ(w->Count(WM_TIMER), 0);
    // A timer that kills itself from its own message, and timers of a destroyed window.
    auto self = std::make_unique<CRecorder>();
    self->Create({}, WS_OVERLAPPEDWINDOW, QRect(0, 0, 50, 50), nullptr, 0);
    self->SetTimer(1, 10);
    self->SetTimer(2, 10);
    ASSERT_TRUE(WaitFor([&] { return self->Count(WM_TIMER) >= 1; }));
    self->DestroyWindow();
    self->got.clear();
    PumpUntil([] { return false; }, 60);
    EXPECT_EQ(self->Count(WM_TIMER), 0);
}

TEST(Wnd, ControlsNotifyTheirParent)
{
    auto parent = NewTopWindow();
    std::vector<std::pair<int, UINT>> notes; // (id, code)
    parent->MapCommand(10, [&] { notes.push_back({10, BN_CLICKED}); });
    parent->MapNotify(11, EN_CHANGE, [&] { notes.push_back({11, EN_CHANGE}); });
    parent->MapNotify(12, CBN_SELCHANGE, [&] { notes.push_back({12, CBN_SELCHANGE}); });
    parent->MapNotify(12, CBN_SELENDOK, [&] { notes.push_back({12, CBN_SELENDOK}); });
    CButton button;
    CEdit edit;
    CComboBox combo;
    ASSERT_TRUE(button.Create(QStringLiteral("Go"), WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, QRect(0, 0, 60, 20),
                              parent.get(), 10));
    ASSERT_TRUE(edit.Create({}, WS_CHILD | WS_VISIBLE | WS_BORDER, QRect(0, 30, 100, 20), parent.get(), 11));
    ASSERT_TRUE(combo.Create({}, WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, QRect(0, 60, 100, 20), parent.get(), 12));
    button.Click();
    edit.SetWindowText(QStringLiteral("abc"));
    combo.AddString(QStringLiteral("one"));
    combo.AddString(QStringLiteral("two"));
    EXPECT_EQ(combo.GetCurSel(), CB_ERR); // adding selects nothing
    combo.SetCurSel(1);                   // code: no notification
    emit combo.GetComboBox()->activated(0);
    combo.GetComboBox()->setCurrentIndex(0); // as the user would
    EXPECT_EQ(notes, (std::vector<std::pair<int, UINT>>{
                         {10, BN_CLICKED}, {11, EN_CHANGE}, {12, CBN_SELENDOK}, {12, CBN_SELCHANGE}}));
    // The WM_COMMAND carries the control's id, the code and the control's window.
    const auto& cmds = parent->got;
    auto it = std::find_if(cmds.begin(), cmds.end(), [](const CRecorder::Msg& m) { return m.message == WM_COMMAND; });
    ASSERT_NE(it, cmds.end());
    EXPECT_EQ(it->wParam, MAKEWPARAM(10, BN_CLICKED));
    EXPECT_EQ(HWND(it->lParam), button.GetSafeHwnd());
    EXPECT_EQ(parent->GetDlgItem(11), &edit);
    EXPECT_EQ(edit.GetDlgCtrlID(), 11);
    EXPECT_EQ(edit.GetParent(), parent.get());
}

// The edit field of an editable combo holds the focus for the box: its parent hears the box take and lose
// it (CBN_SETFOCUS, CBN_KILLFOCUS), as from a box that held the focus itself.
TEST(Wnd, AComboTellsItsParentWhenItsEditFieldTakesAndLosesTheFocus)
{
    auto parent = NewTopWindow();
    std::vector<UINT> notes;
    parent->MapNotify(12, CBN_SETFOCUS, [&] { notes.push_back(CBN_SETFOCUS); });
    parent->MapNotify(12, CBN_KILLFOCUS, [&] { notes.push_back(CBN_KILLFOCUS); });
    CComboBox combo;
    CEdit field, other;
    ASSERT_TRUE(combo.Create({}, WS_CHILD | WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWN, QRect(0, 0, 100, 20), parent.get(), 12));
    ASSERT_TRUE(combo.SetEditWnd(&field));
    ASSERT_TRUE(combo.SetEditWnd(&field)) << "again: still one report of each";
    ASSERT_TRUE(other.Create({}, WS_CHILD | WS_VISIBLE | WS_TABSTOP, QRect(0, 30, 100, 20), parent.get(), 13));
    parent->GetWidget()->show();
    parent->GetWidget()->activateWindow();
    PumpUntil([] { return false; }, 20);
    combo.SetFocus();
    PumpUntil([] { return false; }, 5);
    ASSERT_EQ(QApplication::focusWidget(), field.GetWidget());
    other.SetFocus();
    PumpUntil([] { return false; }, 5);
    EXPECT_EQ(notes, (std::vector<UINT>{CBN_SETFOCUS, CBN_KILLFOCUS}));
}

// An editable combo given the focus for the first time, not by a click, has its text selected: what is
// typed replaces it. CBS_UPPERCASE makes typed letters capitals, in the box's own edit field and in one
// set by SetEditWnd.
TEST(Wnd, AComboFocusedFirstSelectsItsTextAndItsUpperCaseStyleTypesCapitals)
{
    auto parent = NewTopWindow();
    CComboBox plain, upper, bound;
    CEdit field;
    ASSERT_TRUE(plain.Create({}, WS_CHILD | WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWN, QRect(0, 0, 100, 20), parent.get(), 21));
    ASSERT_TRUE(upper.Create({}, WS_CHILD | WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWN | CBS_UPPERCASE, QRect(0, 30, 100, 20),
                             parent.get(), 22));
    ASSERT_TRUE(bound.Create({}, WS_CHILD | WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWN | CBS_UPPERCASE, QRect(0, 60, 100, 20),
                             parent.get(), 23));
    ASSERT_TRUE(bound.SetEditWnd(&field));
    // Texts the window shows as it opens.
    plain.SetWindowText(QStringLiteral("IBM"));
    bound.SetWindowText(QStringLiteral("GE"));
    parent->GetWidget()->show();
    parent->GetWidget()->activateWindow();
    PumpUntil([] { return false; }, 20);
    const auto typeInto = [](CComboBox& box, const QString& text) {
        box.SetFocus();
        PumpUntil([] { return false; }, 5);
        for (const QChar c : text) {
            const int key = Qt::Key_A + (c.toLower().unicode() - u'a');
            SendKey(QApplication::focusWidget(), QEvent::KeyPress, key, {}, QString(c));
            SendKey(QApplication::focusWidget(), QEvent::KeyRelease, key, {}, QString(c));
        }
    };
    typeInto(plain, QStringLiteral("MSFT"));
    EXPECT_EQ(plain.GetWindowText(), "MSFT") << "the first focus selects the text";
    typeInto(upper, QStringLiteral("ibm"));
    EXPECT_EQ(upper.GetWindowText(), "IBM");
    typeInto(bound, QStringLiteral("aapl"));
    EXPECT_EQ(bound.GetWindowText(), "AAPL");
}

TEST(Wnd, KeysBecomeMessagesThatParentsMayTakeFirst)
{
    auto frame = NewTopWindow();
    CEdit edit;
    ASSERT_TRUE(edit.Create({}, WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP, QRect(0, 0, 120, 22), frame.get(), 5));
    std::vector<UINT> seen;
    frame->preTranslate = [&](MSG* m) {
        seen.push_back(m->message);
        EXPECT_EQ(m->hwnd, edit.GetSafeHwnd());
        return m->message == WM_KEYDOWN && m->wParam == VK_F5; // the frame takes F5
    };
    QWidget* w = edit.GetWidget();
    SendKey(w, QEvent::KeyPress, Qt::Key_A, {}, QStringLiteral("a"));
    SendKey(w, QEvent::KeyRelease, Qt::Key_A, {}, QStringLiteral("a"));
    EXPECT_EQ(edit.GetWindowText(), "a");
    EXPECT_EQ(seen, (std::vector<UINT>{WM_KEYDOWN, WM_CHAR, WM_KEYUP}));
    SendKey(w, QEvent::KeyPress, Qt::Key_F5);
    SendKey(w, QEvent::KeyPress, Qt::Key_B, Qt::ShiftModifier, QStringLiteral("B"));
    EXPECT_EQ(edit.GetWindowText(), "aB");
    EXPECT_TRUE(Keys::IsKeyDown('B'));
    EXPECT_TRUE(Keys::IsKeyDown(VK_SHIFT));
    SendKey(w, QEvent::KeyRelease, Qt::Key_B);
    EXPECT_FALSE(Keys::IsKeyDown('B'));
    EXPECT_FALSE(Keys::IsKeyDown(VK_SHIFT));
    // Code may send characters and keys; ES_UPPERCASE converts them.
    edit.ModifyStyle(0, ES_UPPERCASE);
    edit.SendMessage(WM_CHAR, 'c', 0);
    EXPECT_EQ(edit.GetWindowText(), "aBC");
    edit.SendMessage(WM_KEYDOWN, VK_HOME, 0);
    edit.SendMessage(WM_CHAR, 'x', 0);
    EXPECT_EQ(edit.GetWindowText(), "XaBC");
}

namespace {
// An edit that takes only digits: its OnChar does not pass the others on.
class CDigitsEdit : public CEdit {
public:
    std::vector<UINT> keys;

protected:
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override
    {
        keys.push_back(nChar);
        CEdit::OnKeyDown(nChar, nRepCnt, nFlags);
    }
    void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) override
    {
        if (nChar >= '0' && nChar <= '9') CEdit::OnChar(nChar, nRepCnt, nFlags);
    }
};
} // namespace

TEST(Wnd, HandlersDecideWhetherTheControlSeesAKey)
{
    auto frame = NewTopWindow();
    CDigitsEdit edit;
    ASSERT_TRUE(edit.Create({}, WS_CHILD | WS_VISIBLE, QRect(0, 0, 120, 22), frame.get(), 5));
    QWidget* w = edit.GetWidget();
    SendKey(w, QEvent::KeyPress, Qt::Key_1, {}, QStringLiteral("1"));
    SendKey(w, QEvent::KeyPress, Qt::Key_X, {}, QStringLiteral("x"));
    SendKey(w, QEvent::KeyPress, Qt::Key_2, Qt::KeypadModifier, QStringLiteral("2"));
    EXPECT_EQ(edit.GetWindowText(), "12");
    EXPECT_EQ(edit.keys, (std::vector<UINT>{'1', 'X', VK_NUMPAD2}));
    // Navigation keys have no character: their default runs at the key-down message.
    SendKey(w, QEvent::KeyPress, Qt::Key_Home);
    SendKey(w, QEvent::KeyPress, Qt::Key_3, {}, QStringLiteral("3"));
    EXPECT_EQ(edit.GetWindowText(), "312");
}

TEST(Wnd, MouseMessagesCarryClientPoints)
{
    auto frame = NewTopWindow();
    CRecorder child;
    ASSERT_TRUE(child.Create({}, WS_CHILD | WS_VISIBLE, QRect(20, 30, 100, 80), frame.get(), 3));
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(7, 9), QPointF(7, 9), Qt::LeftButton, Qt::LeftButton,
                      Qt::ControlModifier);
    QApplication::sendEvent(child.GetWidget(), &press);
    auto it = std::find_if(child.got.begin(), child.got.end(),
                           [](const CRecorder::Msg& m) { return m.message == WM_LBUTTONDOWN; });
    ASSERT_NE(it, child.got.end());
    EXPECT_EQ(it->wParam, MK_LBUTTON | MK_CONTROL);
    EXPECT_EQ(GET_X_LPARAM(it->lParam), 7);
    EXPECT_EQ(GET_Y_LPARAM(it->lParam), 9);
    // The parent does not get the click of its child.
    EXPECT_EQ(frame->Count(WM_LBUTTONDOWN), 0);
}

TEST(Wnd, DisabledTopLevelWindowsTakeNoInput)
{
    auto frame = NewTopWindow();
    CEdit edit;
    ASSERT_TRUE(edit.Create({}, WS_CHILD | WS_VISIBLE, QRect(0, 0, 120, 22), frame.get(), 5));
    EXPECT_FALSE(frame->EnableWindow(false));
    EXPECT_FALSE(frame->IsWindowEnabled());
    EXPECT_TRUE(edit.IsWindowEnabled()); // its controls keep their own state
    EXPECT_EQ(frame->Count(WM_ENABLE), 1);
    SendKey(edit.GetWidget(), QEvent::KeyPress, Qt::Key_A, {}, QStringLiteral("a"));
    EXPECT_EQ(edit.GetWindowText(), "");
    EXPECT_TRUE(frame->EnableWindow(true));
    SendKey(edit.GetWidget(), QEvent::KeyPress, Qt::Key_A, {}, QStringLiteral("a"));
    EXPECT_EQ(edit.GetWindowText(), "a");
    // A child window is disabled the platform's way: greyed.
    edit.EnableWindow(false);
    EXPECT_FALSE(edit.GetWidget()->isEnabled());
}

namespace {
class CTracked : public CWnd {
public:
    std::vector<std::string>* log = nullptr;
    std::string name;

protected:
    void OnDestroy() override { log->push_back("destroy " + name); }
    void PostNcDestroy() override
    {
        log->push_back("gone " + name);
        CWnd::PostNcDestroy();
    }
};
} // namespace

TEST(Wnd, DestructionReachesParentThenChildren)
{
    std::vector<std::string> log;
    auto* top = new CTracked;
    top->log = &log;
    top->name = "top";
    top->SetAutoDelete(true);
    ASSERT_TRUE(top->Create({}, WS_OVERLAPPEDWINDOW, QRect(0, 0, 100, 100), nullptr, 0));
    auto* child = new CTracked;
    child->log = &log;
    child->name = "child";
    child->SetAutoDelete(true);
    ASSERT_TRUE(child->Create({}, WS_CHILD | WS_VISIBLE, QRect(0, 0, 10, 10), top, 1));
    CTracked member; // owned by code, not deleted by the window
    member.log = &log;
    member.name = "member";
    ASSERT_TRUE(member.Create({}, WS_CHILD | WS_VISIBLE, QRect(0, 0, 10, 10), top, 2));
    const HWND hTop = top->GetSafeHwnd();
    const HWND hChild = child->GetSafeHwnd();
    // Closing the window destroys it.
    top->SendMessage(WM_CLOSE);
    EXPECT_EQ(log, (std::vector<std::string>{"destroy top", "destroy child", "destroy member", "gone child",
                                             "gone member", "gone top"}));
    EXPECT_EQ(CWnd::FromHandle(hTop), nullptr);
    EXPECT_EQ(CWnd::FromHandle(hChild), nullptr);
    EXPECT_FALSE(member.IsCreated());
    // The member can be made again.
    auto again = NewTopWindow();
    EXPECT_TRUE(member.Create({}, WS_CHILD, QRect(0, 0, 10, 10), again.get(), 2));
}

TEST(Wnd, StaticTextsShowMnemonicsOnlyWithABuddy)
{
    EXPECT_EQ(CStatic::StripPrefix(QStringLiteral("&Trader && co")), "Trader & co");
    EXPECT_EQ(CStatic::StripPrefix(QStringLiteral("a&")), "a");
    auto frame = NewTopWindow();
    CStatic text;
    ASSERT_TRUE(text.Create(QStringLiteral("&Name:"), WS_CHILD | WS_VISIBLE | SS_LEFT, QRect(0, 0, 60, 16), frame.get(),
                            IDC_STATIC));
    EXPECT_EQ(text.GetWindowText(), "&Name:");
    EXPECT_EQ(text.GetLabel()->text(), "Name:");
}
