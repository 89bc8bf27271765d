// Pictures of the execution report, the session's dialogs and the diagnostic dialogs in
// English and Chinese, to look at: written to ORVIX_SCREENSHOT_DIR, skipped without it.
#include <QDir>
#include <QPixmap>
#include <QWidget>
#include <gtest/gtest.h>

#include "AppTestUtil.h"
#include "app/ClientSocketListDlg.h"
#include "app/EditPasswordDlg.h"
#include "app/ExeReportDlg.h"
#include "app/GsGeneralPg.h"
#include "app/LoginConnectionsDlg.h"
#include "app/MainFrame.h"
#include "app/ModalDialog.h"
#include "app/PasswordDlg.h"
#include "app/ProfileDlg.h"
#include "app/RegistrationTableDlg.h"
#include "app/ServerInfoDlg.h"
#include "core/global/Global.h"
#include "platform/ResourceIds.h"
#include "platformgui/TreeCtrl.h"

namespace {
// The parameter picks the language: false for English, true for Chinese.
class DialogsScreenshotTest : public testing::TestWithParam<bool> {};

// The file is dir/name.png. A null widget ends only this function, because the assertion returns
// from the function it stands in; the test is marked as failed but the caller goes on.
void Save(QWidget* w, const QString& dir, const QString& name)
{
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->grab().save(dir + QLatin1Char('/') + name + QStringLiteral(".png")));
}

CLoginServerItem Server(const char* type, const char* region, const char* ip, int port, int ping)
{
    CLoginServerItem s;
    s.m_ServerType = QLatin1String(type);
    s.m_Region = QLatin1String(region);
    s.m_Ip = QLatin1String(ip);
    s.m_Port = port;
    s.m_PingTime = ping;
    return s;
}
} // namespace

TEST_P(DialogsScreenshotTest, Dialogs)
{
    const QString dir = qEnvironmentVariable("ORVIX_SCREENSHOT_DIR");
    // The skip returns from the body, so without the variable no folder, language or window is set
    // up.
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
    frame->ShowWindow(SW_SHOW);

    ModalScript script;
    // Queues one step for the next modal dialog, so it has to be called before that dialog opens:
    // the opening call returns only once the dialog has ended. The step runs later than this call,
    // hence its own copies of the name, the folder and the end code. In the Chinese run "password"
    // becomes password-chi.png.
    auto grab = [&](const QString& name, int end) {
        script.Then([=](const Modal& m) {
            PumpEvents(50);
            Save(m.widget, dir, name + QLatin1Char('-') + lang);
            // Ending comes last, since the picture is taken from the dialog's live widget.
            m.End(end);
        });
    };

    grab(QStringLiteral("connections"), IDCANCEL);
    {
        // The CS entries come slower first (ping 40, then 25), while the NA entries of QCS come
        // faster first (7, then 12).
        CLoginConnectionsDlg dlg({Server("CS", "NA", "10.0.0.9", 19000, 40), Server("CS", "NA", "10.0.0.2", 19000, 25),
                                  Server("QCS", "NA", "10.1.0.1", 19100, 7), Server("QCS", "NA", "10.1.0.7", 19100, 12),
                                  Server("QCS", "LA", "10.3.0.1", 19100, 90), Server("QCS", "ASIA", "10.4.0.1", 19100, 210),
                                  Server("QCS", "EUROPE", "10.5.0.1", 19100, 80),
                                  Server("QCS", "OPT", "10.2.0.1", 19200, 15)},
                                 frame);
        DoModalDialog(dlg);
    }
    // The assignment replaces the whole feature word, and it precedes the dialog's construction so
    // that the bit is set whenever the dialog reads it.
    Global().m_stationCfg.m_features[1] = CGlobal::StrictPasswordRulesBit;
    grab(QStringLiteral("editpassword"), IDCANCEL);
    {
        CEditPasswordDlg dlg(frame);
        DoModalDialog(dlg);
    }
    // The word is global, so it is zeroed before the plain password dialog opens.
    Global().m_stationCfg.m_features[1] = 0;
    grab(QStringLiteral("password"), IDCANCEL);
    {
        CPasswordDlg dlg(frame);
        DoModalDialog(dlg);
    }
    grab(QStringLiteral("profile"), IDCANCEL);
    {
        CProfileDlg dlg(frame);
        dlg.m_strName = QStringLiteral("Ann Lee");
        dlg.m_strEmail = QStringLiteral("ann@example.com");
        dlg.m_strCity = QStringLiteral("Chicago");
        dlg.m_strCountry = QStringLiteral("United States");
        dlg.m_strState = QStringLiteral("IL");
        DoModalDialog(dlg);
    }
    SOCKETINFO entry;
    entry.host = QStringLiteral("10.1.0.1");
    entry.port = 19100;
    Global().m_quoteServers = {entry};
    Global().m_dataServer.host = QStringLiteral("10.0.0.2");
    Global().m_dataServer.port = 19000;
    grab(QStringLiteral("serverinfo"), IDOK);
    {
        CServerInfoDlg dlg(frame);
        DoModalDialog(dlg);
    }
    // The server entries are global too and would otherwise outlast this dialog.
    Global().m_quoteServers.clear();
    Global().m_dataServer.Clear();
    grab(QStringLiteral("clientsockets"), IDCANCEL);
    {
        CClientSocketListDlg dlg({}, frame);
        DoModalDialog(dlg);
    }
    grab(QStringLiteral("report"), IDOK);
    ShowReport(nullptr, nullptr, QStringLiteral("Basket has been rejected for the following reason:"),
               QStringLiteral("BUY 100 IBM @ 120.50 LMT DAY"), QString(), ReportIcons::Exclamation, 0, 0xC67200);

    {
        // The page is not run modally, so no step is queued: it is shown, painted and saved
        // directly, and its window is destroyed while the page object still exists.
        CGsGeneralPg page;
        page.LoadFrom(settings);
        ASSERT_TRUE(page.Create(CGsGeneralPg::TemplateId, frame)); // a page lives in a host window
        page.ShowWindow(SW_SHOW);
        PumpEvents(50);
        Save(page.GetWidget(), dir, QStringLiteral("generalpage-") + lang);
        page.DestroyWindow();
    }

    // Also modeless. The tree is expanded before the picture is taken, and the window goes before
    // the frame that it was opened on.
    CRegistrationTableDlg* reg = CRegistrationTableDlg::Open(frame);
    ASSERT_TRUE(reg);
    reg->OnExpandAll();
    PumpEvents(50);
    Save(reg->GetWidget(), dir, QStringLiteral("registration-") + lang);
    reg->DestroyWindow();

    frame->DestroyWindow();
}

// Gives two runs of the one test: index 0 is English, index 1 Chinese.
INSTANTIATE_TEST_SUITE_P(Languages, DialogsScreenshotTest, testing::Values(false, true));
