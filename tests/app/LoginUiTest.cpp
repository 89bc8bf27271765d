// The login's dialogs answered by scripts: the login dialog, the rejection, the new password,
// the progress window, and the exit when the trader cancels.
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollBar>
#include <QAbstractScrollArea>
#include <gtest/gtest.h>

#include "app/session/LoginDlg.h"
#include "app/session/LoginProgressDlg.h"
#include "app/session/LoginRejectDlg.h"
#include "app/session/NewPasswordDlg.h"
#include "app/shell/AppSessionUi.h"
#include "app/shell/MainFrame.h"
#include "common/AppTestUtil.h"
#include "common/TestWait.h"
#include "core/global/Global.h"
#include "platform/ResourceIds.h"
#include "platformgui/Button.h"
#include "platformgui/Edit.h"
#include "platformgui/ListCtrl.h"

namespace {
// Sends the command a button press would produce: the control id in the low word, BN_CLICKED in
// the high word. SendMessage is synchronous, so the dialog's handler has run by the time this
// returns. No mouse event is involved, and the button's enabled state is not looked at here.
void LoginClick(CWnd* dlg, int id)
{
    dlg->SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0);
}

// False also when the control is missing or is not a CEdit, so a test that expects false should
// check the field's text as well.
bool IsEditable(CWnd* dlg, int id)
{
    auto* edit = dlg->GetDlgItemAs<CEdit>(id);
    return edit && !edit->IsReadOnly();
}
} // namespace

// The modal calls on ui block until their dialog ends, so each test queues its answers in script
// before making the call. The answers are used in the order they were queued, one for each modal
// window that comes up.
class LoginUiTest : public MainFrameTest {
protected:
    // The credentials a new trader's login gives: BOB and secret1, the replace box as the trader left it.
    void ExpectBobsCredentials(bool wantReplace)
    {
        QString trader, password;
        bool replace = false;
        // A failing ASSERT leaves only this helper, not the test that called it. The second
        // argument, true, is what makes the trader field editable.
        ASSERT_TRUE(ui.AskCredentials(trader, true, password, replace));
        EXPECT_EQ(trader, QStringLiteral("BOB"));
        EXPECT_EQ(password, QStringLiteral("secret1"));
        EXPECT_EQ(replace, wantReplace);
    }

    CAppSessionUi ui;
    ModalScript script;
};

TEST_F(LoginUiTest, CredentialsAreTakenTrimmed)
{
    script.Then([](const Modal& m) {
        ASSERT_TRUE(dynamic_cast<CLoginDlg*>(m.wnd));
        EXPECT_EQ(m.wnd->GetWindowText(), QStringLiteral("Brevant Trader(R) Orvix Login"));
        EXPECT_TRUE(IsEditable(m.wnd, CLoginDlg::IdTrader));
        // The blanks are deliberate: "  BOB " and "secret1 " must come back as "BOB" and
        // "secret1", which ExpectBobsCredentials compares exactly.
        m.wnd->SetDlgItemText(CLoginDlg::IdTrader, QStringLiteral("  BOB "));
        m.wnd->SetDlgItemText(CLoginDlg::IdPassword, QStringLiteral("secret1 "));
        m.wnd->CheckDlgButton(CLoginDlg::IdReplace, 1);
        LoginClick(m.wnd, CLoginDlg::IdLogin);
    });
    ExpectBobsCredentials(true);
}

TEST_F(LoginUiTest, KnownTraderIsReadOnlyAndAMissingPasswordIsRefused)
{
    QStringList boxTexts;
    script.Then([](const Modal& m) {
        EXPECT_FALSE(IsEditable(m.wnd, CLoginDlg::IdTrader));
        EXPECT_EQ(m.wnd->GetDlgItemText(CLoginDlg::IdTrader), QStringLiteral("DEMO"));
        LoginClick(m.wnd, CLoginDlg::IdLogin); // no password
    });
    // After the warning the login dialog is still up: give it the password.
    script.ThenAnswer(boxTexts, IDOK, [](const Modal& m) {
        ASSERT_TRUE(dynamic_cast<CLoginDlg*>(m.wnd));
        m.wnd->SetDlgItemText(CLoginDlg::IdPassword, QStringLiteral("pw"));
        LoginClick(m.wnd, CLoginDlg::IdLogin);
    });
    // A guard: it runs only if another modal window appears after the password was given. It then
    // records a failure and ends that window, so the blocked call can return.
    script.Then([](const Modal& m) { ADD_FAILURE() << "a third modal window"; m.End(IDCANCEL); });
    QString trader = QStringLiteral("DEMO"), password;
    bool replace = false;
    ASSERT_TRUE(ui.AskCredentials(trader, false, password, replace));
    EXPECT_EQ(boxTexts, QStringList{QStringLiteral("Password needed to login.")});
    EXPECT_EQ(password, QStringLiteral("pw"));
    // The script never ticks the replace box, so the flag stays false.
    EXPECT_FALSE(replace);
}

TEST_F(LoginUiTest, CancelledLoginEndsTheProgram)
{
    // Global is handed the address of a fixture member, so both pointers are set back to null
    // before the test ends and ui is destroyed.
    Global().SetLoginUi(&ui);
    Global().SetSessionHost(&ui);
    Global().m_cmdInfo.m_strPid.clear();
    script.Then([](const Modal& m) {
        ASSERT_TRUE(dynamic_cast<CLoginDlg*>(m.wnd));
        LoginClick(m.wnd, IDCANCEL);
    });
    Global().PromptLoginAndConnect(false);
    EXPECT_FALSE(frame->m_bConfirmExit); // nothing open: no question
    // The main window goes away while events are processed, not necessarily within the call above,
    // hence the wait of up to 3 seconds.
    ASSERT_TRUE(WaitFor([&] { return !FrameAlive(); }, 3000));
    Global().SetLoginUi(nullptr);
    Global().SetSessionHost(nullptr);
    // Global outlives the test; left set, the flag would carry over into the tests that follow.
    Global().m_exiting = false;
}

TEST_F(LoginUiTest, RejectionOffersLoginAgainOrExit)
{
    script.Then([](const Modal& m) {
        ASSERT_TRUE(dynamic_cast<CLoginRejectDlg*>(m.wnd));
        EXPECT_EQ(m.wnd->GetDlgItemText(CLoginRejectDlg::IdReason), QStringLiteral("Invalid Password"));
        EXPECT_TRUE(m.wnd->GetDlgItem(IDOK)->IsWindowEnabled());
        LoginClick(m.wnd, IDOK);
    });
    EXPECT_TRUE(ui.ShowRejection(QStringLiteral("Invalid Password"), false));
    // The same rejection answered the other way: IDOK gave true, to log in again, and IDCANCEL
    // gives false, to exit.
    script.Then([](const Modal& m) { LoginClick(m.wnd, IDCANCEL); });
    EXPECT_FALSE(ui.ShowRejection(QStringLiteral("Invalid Password"), false));
}

TEST_F(LoginUiTest, TooManyFailedLoginsLeaveOnlyExit)
{
    script.Then([](const Modal& m) {
        EXPECT_FALSE(m.wnd->GetDlgItem(IDOK)->IsWindowEnabled());
        EXPECT_FALSE(m.wnd->GetDlgItem(CLoginRejectDlg::IdAgain)->IsWindowVisible());
        EXPECT_FALSE(m.wnd->GetDlgItem(CLoginRejectDlg::IdExit)->IsWindowVisible());
        EXPECT_EQ(m.wnd->GetDlgItemText(CLoginRejectDlg::IdChoices), QStringLiteral("Please contact your manager."));
        LoginClick(m.wnd, IDCANCEL);
    });
    // The second argument, true, is what takes the retry away; the rejection test passes false and
    // finds IDOK enabled.
    EXPECT_FALSE(ui.ShowRejection(QStringLiteral("Too many failed logins"), true));
}

TEST_F(LoginUiTest, NewPasswordFollowsTheRules)
{
    QStringList warnings;
    script.Then([](const Modal& m) {
        ASSERT_TRUE(dynamic_cast<CNewPasswordDlg*>(m.wnd));
        EXPECT_EQ(m.wnd->GetDlgItemText(CNewPasswordDlg::IdReason), QStringLiteral("Password expired"));
        // Eight letters meet the length but contain no digit, and are refused. The accepted
        // "abcdefg1" is just as long and differs only in its last character.
        m.wnd->SetDlgItemText(CNewPasswordDlg::IdNew, QStringLiteral("abcdefgh"));
        m.wnd->SetDlgItemText(CNewPasswordDlg::IdAgain, QStringLiteral("abcdefgh"));
        LoginClick(m.wnd, IDOK);
    });
    // Answers the warning box with IDOK and keeps its text in warnings, then runs the lambda on
    // the password dialog, which is still up. AskNewPassword has not returned in between.
    script.ThenAnswer(warnings, IDOK, [](const Modal& m) {
        ASSERT_TRUE(dynamic_cast<CNewPasswordDlg*>(m.wnd));
        m.wnd->SetDlgItemText(CNewPasswordDlg::IdNew, QStringLiteral("abcdefg1"));
        m.wnd->SetDlgItemText(CNewPasswordDlg::IdAgain, QStringLiteral("abcdefg1"));
        LoginClick(m.wnd, IDOK);
    });
    QString chosen;
    ASSERT_TRUE(ui.AskNewPassword(QStringLiteral("Password expired"), chosen));
    EXPECT_EQ(chosen, QStringLiteral("abcdefg1"));
    ASSERT_EQ(warnings.size(), 1);
    EXPECT_TRUE(warnings[0].startsWith(QStringLiteral("Password must be at least 8 characters long")));

    script.Then([](const Modal& m) { LoginClick(m.wnd, IDCANCEL); });
    EXPECT_FALSE(ui.AskNewPassword(QStringLiteral("Password expired"), chosen));
}

TEST_F(LoginUiTest, ProgressLinesAndCancelEndTheProgram)
{
    Global().SetLoginUi(&ui);
    Global().SetSessionHost(&ui);
    // The progress of the run's first login (an earlier test may have logged in): the accounts
    // are then not yet asked for either.
    Global().m_loginCount = 0;
    Global().m_accountsRequested = false;
    ui.ShowProgress(QStringLiteral("Please wait... logging in to system."));
    ASSERT_TRUE(ui.IsProgressShown());
    // The progress window does not block its caller: ShowProgress returns and the main window is
    // disabled instead. That is why this test drives the dialog directly and queues nothing in
    // script.
    EXPECT_FALSE(frame->IsWindowEnabled());
    ui.AddProgressLine(QStringLiteral("[10:00:00]  Starting login process..."), false);
    ui.AddProgressLine(QStringLiteral("[10:00:01]  CS connected"), true);
    CLoginProgressDlg* dlg = ui.Progress();
    ASSERT_EQ(dlg->LineCount(), 2);
    EXPECT_EQ(dlg->Line(1), QStringLiteral("[10:00:01]  CS connected"));
    EXPECT_FALSE(dlg->IsHighlighted(0));
    EXPECT_TRUE(dlg->IsHighlighted(1));
    EXPECT_EQ(dlg->GetDlgItemText(CLoginProgressDlg::IdText), QStringLiteral("Please wait... logging in to system."));

    dlg->SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0); // Enter does nothing
    EXPECT_TRUE(ui.IsProgressShown());
    LoginClick(dlg, IDCANCEL);
    EXPECT_FALSE(ui.IsProgressShown());
    ASSERT_TRUE(WaitFor([&] { return !FrameAlive(); }, 3000));
    Global().SetLoginUi(nullptr);
    Global().SetSessionHost(nullptr);
    Global().m_exiting = false;
}

TEST_F(LoginUiTest, CancelAfterALoginEndsTheProgramWithoutAQuestion)
{
    Global().SetLoginUi(&ui);
    Global().SetSessionHost(&ui);
    Global().m_loginCount = 1; // the progress of a lost session's new login
    int asked = 0;
    // Stands in for the exit question. Answering IDNO means that a question, if asked, would show
    // up twice: in the count and as a refusal to exit.
    frame->m_askExit = [&](const QString&, const QString&, const QString&) {
        ++asked;
        return int(IDNO);
    };
    // Asks for the confirmation on purpose, so that the cancel has to get past it.
    frame->m_bConfirmExit = true;
    ui.ShowProgress(QStringLiteral("Please wait... refreshing data."));
    ASSERT_TRUE(ui.IsProgressShown());
    ui.Progress()->SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    EXPECT_FALSE(ui.IsProgressShown());
    ASSERT_TRUE(WaitFor([&] { return !FrameAlive(); }, 3000));
    // Checked only once the main window is gone, when the whole way out has been run through.
    EXPECT_EQ(asked, 0);
    Global().m_loginCount = 0;
    Global().SetLoginUi(nullptr);
    Global().SetSessionHost(nullptr);
    Global().m_exiting = false;
}

TEST_F(LoginUiTest, ProgressListShowsItsLastLineWithoutAHorizontalScrollBar)
{
    ui.ShowProgress(QStringLiteral("Please wait... logging in to system."));
    ASSERT_TRUE(ui.Progress());
    // Thirty lines are meant to overflow the list, so that the last one is visible only if the
    // list has scrolled to it.
    for (int i = 0; i < 30; ++i)
        ui.AddProgressLine(QStringLiteral("[09:30:02]  Requesting data..."), false);
    PumpEvents(50);
    CListCtrl* list = ui.Progress()->GetDlgItemAs<CListCtrl>(CLoginProgressDlg::IdList);
    QAbstractScrollArea* view = list->GetScrollArea();
    ASSERT_TRUE(view);
    EXPECT_FALSE(view->horizontalScrollBar()->isVisible());
    EXPECT_TRUE(view->verticalScrollBar()->isVisible());
    const QRect last = list->GetItemRect(list->GetItemCount() - 1);
    // A null QRect has its bottom at -1 and would pass the next comparison without the row being
    // shown at all.
    ASSERT_FALSE(last.isEmpty());
    EXPECT_LE(last.bottom(), view->viewport()->rect().bottom());
    ui.CloseProgress();
}

TEST_F(LoginUiTest, ClosingTheProgressEnablesTheWindowsAgain)
{
    ui.ShowProgress(QStringLiteral("Please wait... logging in to system."));
    EXPECT_FALSE(frame->IsWindowEnabled());
    ui.CloseProgress();
    EXPECT_FALSE(ui.IsProgressShown());
    EXPECT_TRUE(frame->IsWindowEnabled());
    // Gives a queued close the chance to run; unlike a cancel, CloseProgress must leave the main
    // window alive.
    PumpEvents(50);
    EXPECT_TRUE(FrameAlive());
}

TEST_F(LoginUiTest, LoginDialogDrivenByTheKeyboardAlone)
{
    // Type into whatever has the focus, as a trader at the keyboard does.
    const auto key = [](int k, const QString& text = QString(), Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QKeyEvent press(QEvent::KeyPress, k, mods, text);
        QApplication::sendEvent(QApplication::focusWidget(), &press);
        // The focus is read again because the press may have moved it, as Tab does, or closed the
        // dialog, as Return does, leaving none.
        if (QWidget* focus = QApplication::focusWidget()) {
            QKeyEvent release(QEvent::KeyRelease, k, mods, text);
            QApplication::sendEvent(focus, &release);
        }
    };
    const auto type = [&](const QString& text) {
        // Works for the letters A to Z and digits only: 'B' gives Key_A + 1, '1' gives Key_0 + 1.
        // The case travels in the text alone, so 's' is sent as Key_S with "s".
        for (QChar c : text)
            key(c.isLetter() ? Qt::Key_A + (c.toUpper().unicode() - 'A') : Qt::Key_0 + (c.unicode() - '0'), QString(c));
    };
    script.Then([&](const Modal& m) {
        // The key lambda sends to the focus widget without a null check, so typing must wait until
        // there is one.
        ASSERT_TRUE(WaitFor([&] { return QApplication::focusWidget() != nullptr; }));
        EXPECT_EQ(CWnd::GetFocus(), m.wnd->GetDlgItem(CLoginDlg::IdTrader)); // the trader first
        type(QStringLiteral("BOB"));
        key(Qt::Key_Tab);
        EXPECT_EQ(CWnd::GetFocus(), m.wnd->GetDlgItem(CLoginDlg::IdPassword));
        type(QStringLiteral("secret1"));
        key(Qt::Key_Return, QStringLiteral("\r")); // the default button, Login
    });
    ExpectBobsCredentials(false);
}
