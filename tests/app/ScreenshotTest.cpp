// Pictures of the main window and the application's dialogs in English and Chinese, to look
// at: written to the folder named by ORVIX_SCREENSHOT_DIR, skipped without it.
#include <QDir>
#include <QPixmap>
#include <QWidget>
#include <gtest/gtest.h>

#include "AppTestUtil.h"
#include "app/AboutDlg.h"
#include "app/AppSessionUi.h"
#include "app/ExitConfirmDlg.h"
#include "app/LoginDlg.h"
#include "app/LoginProgressDlg.h"
#include "app/MainFrame.h"
#include "app/ModalDialog.h"
#include "common/TestWait.h"
#include "core/global/Global.h"
#include "platform/ResFormat.h"
#include "platform/ResourceIds.h"
#include "platform/Resources.h"

namespace {
// Renders the main frame, the application's dialogs and the login progress window, and saves each
// as a PNG, once per language: the bool parameter is true for Chinese. One test body does it all
// in order: main window, modal dialogs, progress window. A modal call does not return until its
// dialog ends, so the step that takes the picture is queued in the script before the call that
// opens the dialog.
class ScreenshotTest : public testing::TestWithParam<bool> {};

// A null widget fails the assertion, which returns from Save alone: the test goes on to its next
// picture. The extension added here selects the image format.
void Save(QWidget* w, const QString& dir, const QString& name)
{
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->grab().save(dir + QLatin1Char('/') + name + QStringLiteral(".png")));
}
} // namespace

TEST_P(ScreenshotTest, MainWindowAndDialogs)
{
    const QString dir = qEnvironmentVariable("ORVIX_SCREENSHOT_DIR");
    if (dir.isEmpty()) GTEST_SKIP() << "ORVIX_SCREENSHOT_DIR not set";
    QDir().mkpath(dir);
    const bool chinese = GetParam();
    const QString lang = chinese ? QStringLiteral("chi") : QStringLiteral("eng");
    ASSERT_TRUE(LoadTestLanguage(chinese));
    TestFolder folder;
    CSettingsStore settings;
    auto* frame = new CMainFrame(&settings);
    frame->SetQuitOnDestroy(false);
    ASSERT_TRUE(frame->CreateMainWindow());
    frame->GetConsoleView();
    frame->ShowWindow(SW_SHOW);
    frame->SetFrameTitle(QString());
    Global().m_loginState = 1;
    frame->UpdateIndicators();
    PumpEvents(100);
    Save(frame->GetWidget(), dir, QStringLiteral("main-") + lang);

    CAppSessionUi ui;
    ModalScript script;
    // Queues one step and returns; the step runs later, inside the dialog's modal loop. It copies
    // its captures because grab's own parameters are gone by then, and it must end the dialog or
    // the test would hang.
    auto grab = [&](const QString& name, int end) {
        script.Then([=](const Modal& m) {
            PumpEvents(50);
            Save(m.widget, dir, name + QLatin1Char('-') + lang);
            m.End(end);
        });
    };
    grab(QStringLiteral("login"), IDCANCEL);
    QString trader = QStringLiteral("DEMO"), password;
    bool replace = false;
    ui.AskCredentials(trader, false, password, replace);

    grab(QStringLiteral("reject"), IDCANCEL);
    ui.ShowRejection(QStringLiteral("Invalid Password"), false);
    grab(QStringLiteral("newpassword"), IDCANCEL);
    ui.AskNewPassword(QStringLiteral("Password expired"), password);

    grab(QStringLiteral("exit"), IDNO);
    {
        CExitConfirmDlg dlg(frame);
        dlg.m_strQuestion = ResFormat(LoadResString(IDS_EXIT_CONFIRM_QUESTION), Global().m_productTitle);
        dlg.m_strOrders = ResFormat(LoadResString(IDS_EXIT_CONFIRM_ORDERS), 3);
        dlg.m_strPositions = ResFormat(LoadResString(IDS_EXIT_CONFIRM_POSITIONS), 2);
        DoModalDialog(dlg);
    }
    grab(QStringLiteral("about"), IDOK);
    {
        CAboutDlg dlg(frame);
        DoModalDialog(dlg);
    }

    ui.ShowProgress(QStringLiteral("Please wait... logging in to system."));
    ui.AddProgressLine(QStringLiteral("[09:30:00]  Starting login process..."), false);
    ui.AddProgressLine(QStringLiteral("[09:30:00]  Connecting to QCS..."), false);
    ui.AddProgressLine(QStringLiteral("[09:30:00]  QCS connected"), true);
    ui.AddProgressLine(QStringLiteral("[09:30:01]  CS connected"), true);
    PumpEvents(100);
    if (ui.Progress()) Save(ui.Progress()->GetWidget(), dir, QStringLiteral("progress-") + lang);
    ui.CloseProgress();

    // The login state belongs to the global object that the next language's run also uses, so it
    // goes back to 0 before the frame is destroyed.
    Global().m_loginState = 0;
    frame->DestroyWindow();
}

INSTANTIATE_TEST_SUITE_P(Languages, ScreenshotTest, testing::Values(false, true));
