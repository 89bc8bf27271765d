// Pictures of the main window and the application's dialogs in English and Chinese, to look
// at: written by scripts/pictures into the folder named by ORVIX_SCREENSHOT_DIR.
#include <QDir>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QWidget>
#include <gtest/gtest.h>

#include "common/AppTestUtil.h"
#include "common/BuildVariant.h"
#include "app/shell/AboutDlg.h"
// ---- dialogs
#include "common/CaseNames.h"
#include "common/SharedPictures.h"
#include "common/DialogsTestUtil.h"
#include "app/frames/ExeReportDlg.h"
#include "app/session/EditPasswordDlg.h"
#include "app/session/LoginConnectionsDlg.h"
#include "app/session/PasswordDlg.h"
#include "app/session/ProfileDlg.h"
#include "app/settings/AddEditIntRateDlg.h"
#include "app/settings/GsGeneralPg.h"
#include "app/settings/GsNotifPg.h"
#include "app/settings/GsQuotesPg.h"
#include "app/settings/InterestRateDlg.h"
#include "app/shell/ClientSocketListDlg.h"
#include "app/shell/RegistrationTableDlg.h"
#include "app/shell/ServerInfoDlg.h"
// ---- end dialogs
#include "app/frames/ModalDialog.h"
#include "app/session/LoginDlg.h"
#include "app/session/LoginProgressDlg.h"
#include "app/shell/AppSessionUi.h"
#include "app/shell/ExitConfirmDlg.h"
#include "app/shell/MainFrame.h"
#include "common/TestWait.h"
#include "core/cache/BaseCache.h"
#include "core/global/Global.h"
#include "platform/ResFormat.h"
#include "platform/ResourceIds.h"
#include "platform/Resources.h"
#include "platformgui/ListCtrl.h"

namespace {
// Adds nothing to the base fixture; a class of its own gives these pictures their own test name
// and their own instantiation below.
class ScreenshotTest : public MainFramePictures {};

// One long test goes through all windows, so steps share the frame, the script and the global
// state. Whatever a picture changes in Global() for its own sake is put back before it can show in
// later pictures or in the next language's run.
TEST_P(ScreenshotTest, MainWindowAndDialogs)
{
    const QString lang = Lang();
    frame->SetFrameTitle(QString());
    // The main window is drawn in its logged-in state. The value is global and outlives the frame,
    // so the last line of the test sets it back to 0.
    Global().m_loginState = 1;
    frame->UpdateIndicators();
    // Painting and layout happen in the event loop, so events are pumped before each picture is
    // taken.
    PumpEvents(100);
    SavePicture(frame->GetWidget(), QStringLiteral("main-") + lang);
    // A pop-up of the main menu, as it drops down.
    if (QMenuBar* bar = frame->GetMainWindow()->menuBar(); bar && !bar->actions().isEmpty()) {
        if (QMenu* menu = bar->actions().first()->menu()) {
            // popup() returns at once, unlike exec(), so the open menu can be pictured here and
            // then hidden by hand.
            menu->popup(QPoint(40, 40));
            PumpEvents(50);
            SavePicture(menu, QStringLiteral("menu-") + lang);
            menu->hide();
        }
    }

    CAppSessionUi ui;
    ModalScript script;
    // Queues one step for the next modal dialog: let it paint, save its picture under the name and
    // language, and close it with the given result. It must be called before the dialog is opened,
    // because opening blocks until the step ends it. The step runs later, so it copies name and
    // end instead of referring to them.
    auto grab = [&](const QString& name, int end) {
        script.Then([=](const Modal& m) {
            PumpEvents(50);
            SavePicture(m.widget, name + QLatin1Char('-') + lang);
            m.End(end);
        });
    };
    grab(QStringLiteral("login"), IDCANCEL);
    QString trader = QStringLiteral("DEMO"), password;
    bool replace = false;
    // The queued step cancels the dialog, so this call returns without any typing.
    ui.AskCredentials(trader, false, password, replace);

    grab(QStringLiteral("reject"), IDCANCEL);
    ui.ShowRejection(QStringLiteral("Invalid Password"), false);
    grab(QStringLiteral("newpassword"), IDCANCEL);
    // The password variable from the login call serves again as the output here; its content does
    // not matter for the picture.
    ui.AskNewPassword(QStringLiteral("Password expired"), password);

    grab(QStringLiteral("exit"), IDNO);
    {
        CExitConfirmDlg dlg(frame);
        // The texts are put together before the dialog opens, with 3 and 2 as sample counts, so
        // that the question, orders and positions lines all have something to show.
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

    // The progress window does not block, so it needs no queued step: it is filled, pictured and
    // closed directly from here.
    ui.ShowProgress(QStringLiteral("Please wait... logging in to system."));
    ui.AddProgressLine(QStringLiteral("[09:30:00]  Starting login process..."), false);
    ui.AddProgressLine(QStringLiteral("[09:30:00]  Connecting to QCS..."), false);
    ui.AddProgressLine(QStringLiteral("[09:30:00]  QCS connected"), true);
    ui.AddProgressLine(QStringLiteral("[09:30:01]  CS connected"), true);
    // Repeating the line gives the list enough rows to show how it looks when well filled.
    for (int i = 0; i < 10; ++i)
        ui.AddProgressLine(QStringLiteral("[09:30:02]  Requesting data..."), false);
    ui.AddProgressLine(QStringLiteral("[09:30:03]  Initial data received"), false);
    PumpEvents(100);
    // The picture is taken only if the progress window exists.
    if (ui.Progress()) SavePicture(ui.Progress()->GetWidget(), QStringLiteral("progress-") + lang);
    ui.CloseProgress();

    // ---- dialogs: the execution report, the session's dialogs, the diagnostics, the General page
    grab(QStringLiteral("connections"), IDCANCEL);
    {
        // The sample servers mix both kinds and several regions, and are not in order, so the
        // picture shows a list with varied content.
        CLoginConnectionsDlg dlg({TestLoginServer("CS", "NA", "10.0.0.9", 19000, 40), TestLoginServer("CS", "NA", "10.0.0.2", 19000, 25),
                                  TestLoginServer("QCS", "NA", "10.1.0.1", 19100, 7), TestLoginServer("QCS", "NA", "10.1.0.7", 19100, 12),
                                  TestLoginServer("QCS", "LA", "10.3.0.1", 19100, 90), TestLoginServer("QCS", "ASIA", "10.4.0.1", 19100, 210),
                                  TestLoginServer("QCS", "EUROPE", "10.5.0.1", 19100, 80),
                                  TestLoginServer("QCS", "OPT", "10.2.0.1", 19200, 15)},
                                 frame);
        DoModalDialog(dlg);
    }
    // The strict rules are switched on for the edit dialog alone and taken off again right after
    // it, so the password dialog that follows is drawn without them.
    Global().m_stationCfg.m_features[1] = CGlobal::StrictPasswordRulesBit;
    grab(QStringLiteral("editpassword"), IDCANCEL);
    {
        CEditPasswordDlg dlg(frame);
        DoModalDialog(dlg);
    }
    Global().m_stationCfg.m_features[1] = 0;
    grab(QStringLiteral("password"), IDCANCEL);
    {
        CPasswordDlg dlg(frame);
        DoModalDialog(dlg);
    }
    grab(QStringLiteral("profile"), IDCANCEL);
    {
        CProfileDlg dlg(frame);
        // The fields are filled before the dialog runs, so the sample profile is there when the
        // window is drawn.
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
    // The dialog gets only the frame, so its server data has to be in Global() before it opens;
    // both entries are cleared again afterwards.
    Global().m_quoteServers = {entry};
    Global().m_dataServer.host = QStringLiteral("10.0.0.2");
    Global().m_dataServer.port = 19000;
    grab(QStringLiteral("serverinfo"), IDOK);
    {
        CServerInfoDlg dlg(frame);
        DoModalDialog(dlg);
    }
    Global().m_quoteServers.clear();
    Global().m_dataServer.Clear();
    grab(QStringLiteral("clientsockets"), IDCANCEL);
    {
        // The empty braces pass no sockets, so this pictures the dialog with an empty list.
        CClientSocketListDlg dlg({}, frame);
        DoModalDialog(dlg);
    }
    grab(QStringLiteral("report"), IDOK);
    // ShowReport opens its own dialog, so the step queued above has to be in place before this
    // call.
    ShowReport(nullptr, nullptr, LoadResString(IDS_NOTICE_BASKET_REJECTED_REASON),
               QStringLiteral("BUY 100 IBM @ 120.50 LMT DAY"), QString(), ReportIcons::Exclamation, 0, 0xC67200);

    {
        CGsGeneralPg page;
        // The values are loaded into the page first, and the window is created from them
        // afterwards.
        page.LoadFrom(settings);
        ASSERT_TRUE(page.Create(CGsGeneralPg::TemplateId, frame)); // a page lives in a host window
        page.ShowWindow(SW_SHOW);
        PumpEvents(50);
        SavePicture(page.GetWidget(), QStringLiteral("generalpage-") + lang);
        page.DestroyWindow();
    }
    // ---- general settings pages: Quotes, Notifications and the interest rate dialogs
    {
        // Both feature words are saved whole and restored at the end of the block, because other
        // bits in them may be set and must survive. The bits are added before the Quotes page
        // loads and is created.
        const quint32 features0 = Global().m_stationCfg.m_features[0];
        const quint32 features4 = Global().m_stationCfg.m_features[4];
        Global().m_stationCfg.m_features[0] |= 1u << 13; // the order desk's group
        Global().m_stationCfg.m_features[4] |= 1u << 3;  // combined automation quotes
        CGsQuotesPg quotes;
        quotes.LoadFrom(settings, Global().GetCache());
        // The sample values come after LoadFrom, which would otherwise overwrite them, and before
        // Create, so that the controls start with them.
        quotes.m_nVolThreshold = 1000000;
        quotes.m_bServerIntRates = false;
        quotes.m_interestRates = {{QStringLiteral("202603"), 0.0425}, {QStringLiteral("202606"), 0.045},
                                  {QStringLiteral("202612"), 0.0475}};
        ASSERT_TRUE(quotes.Create(CGsQuotesPg::TemplateId, frame));
        quotes.ShowWindow(SW_SHOW);
        PumpEvents(50);
        SavePicture(quotes.GetWidget(), QStringLiteral("quotespage-") + lang);

        CGsNotifPg notif;
        notif.LoadFrom(settings);
        // Only the trade event is changed, again between loading and creating; the other events
        // keep what the settings gave.
        notif.m_events[CGsNotifPg::EventTrade] = {true, false, true, QStringLiteral("/usr/share/sounds/fill.wav")};
        ASSERT_TRUE(notif.Create(CGsNotifPg::TemplateId, frame));
        notif.ShowWindow(SW_SHOW);
        PumpEvents(50);
        SavePicture(notif.GetWidget(), QStringLiteral("notifpage-") + lang);
        notif.DestroyWindow();

        // This step runs inside the interest rate dialog and opens a second dialog from there. The
        // picture of the outer one is taken first, then a step for the inner one is queued, and
        // OnAdd blocks until that step has cancelled it. Only then is the outer dialog ended.
        script.Then([&](const Modal& m) {
            auto* rates = dynamic_cast<CInterestRateDlg*>(m.wnd);
            ASSERT_TRUE(rates);
            // Rows count from 0, so this selects the second rate.
            rates->List()->SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
            PumpEvents(50);
            SavePicture(m.widget, QStringLiteral("interestrates-") + lang);
            grab(QStringLiteral("addinterestrate"), IDCANCEL);
            rates->OnAdd();
            m.End(IDCANCEL);
        });
        {
            // The dialog is built on the Quotes page, which is why that page, unlike the
            // Notifications page, is destroyed only after this block.
            CInterestRateDlg rates(&quotes);
            DoModalDialog(rates, false);
        }
        quotes.DestroyWindow();
        Global().m_stationCfg.m_features[0] = features0;
        Global().m_stationCfg.m_features[4] = features4;
    }

    // Open returns a window that does not block, so it is expanded, pictured and destroyed
    // directly through the pointer.
    CRegistrationTableDlg* reg = CRegistrationTableDlg::Open(frame);
    ASSERT_TRUE(reg);
    reg->OnExpandAll();
    PumpEvents(50);
    SavePicture(reg->GetWidget(), QStringLiteral("registration-") + lang);
    reg->DestroyWindow();

    // ---- end dialogs

    Global().m_loginState = 0;
}

// Each picture test runs twice, once for each value of the language switch, and LanguageCase names
// the two runs.
INSTANTIATE_TEST_SUITE_P(Languages, ScreenshotTest, testing::Values(false, true), LanguageCase);

// The main window of the unskinned build: its status bar in the bar's own colours.
class UnskinnedMainPictures : public MainFramePictures {
protected:
    void SetUp() override
    {
        // The build switch has to be in place before the base SetUp creates the main window, or
        // the window would be made with the skin.
        m_build = std::make_unique<ScopedBuild>(true);
        MainFramePictures::SetUp();
    }
    void TearDown() override
    {
        // Taken down in reverse order: the main window goes while the unskinned setting still
        // holds, and only then is the setting released.
        MainFramePictures::TearDown();
        m_build.reset();
    }
    std::unique_ptr<ScopedBuild> m_build;
};

TEST_P(UnskinnedMainPictures, MainWindow)
{
    frame->SetFrameTitle(QString());
    Global().m_loginState = 1;
    frame->UpdateIndicators();
    PumpEvents(100);
    // The prefix keeps these files apart from the skinned pictures, which use the plain "main-"
    // name in the same languages.
    SavePicture(frame->GetWidget(), QStringLiteral("unskinned-main-") + Lang());
    Global().m_loginState = 0;
}

INSTANTIATE_TEST_SUITE_P(Languages, UnskinnedMainPictures, testing::Values(false, true), LanguageCase);

} // namespace
