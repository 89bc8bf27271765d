// The hooks that core reaches the windows through, as the program wires them: the hot-key
// actions of no single window (CGlobal::RunHotKeyAction through the application's window host to
// the window manager, the windows' own commands and the window opening), the new-mail indicator
// lit by a mail from the server and blinking on the main window's timer, the client cancel
// requests' main window in front, the reloaded destination list, and the session host's lost
// data server.
#include <QWidget>
#include <gtest/gtest.h>

#include "app/frames/BaseFrame.h"
#include "app/frames/WindowManager.h"
#include "app/shell/AppSessionUi.h"
#include "app/shell/AppWindowHost.h"
#include "app/shell/MainFrame.h"
#include "common/AppTestUtil.h"
#include "common/CoreTestUtil.h"
#include "common/FrameTestUtil.h"
#include "common/TestWait.h"
#include "core/cache/MsgHandler.h"
#include "core/global/Global.h"
#include "platform/IniFile.h"
#include "platformgui/StatusBar.h"
#include "protocol/admin/MailMsgs.h"
#include "protocol/records/PropDestMsgs.h"
#include "protocol/session/SessionMsgs.h"
#include "protocol/transport/DataSocket.h"

namespace {

class HotKeyActionsUiTest : public MenuWindowsTest {
protected:
    void SetUp() override
    {
        MenuWindowsTest::SetUp();
        savedRights = Global().m_stationCfg.m_features[1];
        Global().m_stationCfg.m_features[1] |= 1u << 19; // the locate monitor
        manager->m_bringToFront = [this](CBaseFrame* w) { fronted << Kind(w); };
        manager->m_sendToSatellite = [this](CDataSocket*, int kind, const QString& value) {
            told << (value.isEmpty() ? QString::number(kind) : QStringLiteral("%1:%2").arg(kind).arg(value));
        };
        satellite.m_peerProcessType = 118;
        satellite.m_state = SocketStates::Ok;
        Global().m_localClients.append(&satellite);
    }
    void TearDown() override
    {
        Global().m_localClients.removeAll(&satellite);
        Global().m_stationCfg.m_features[1] = savedRights;
        CBaseFrame::s_bNewMail = false;
        MenuWindowsTest::TearDown();
    }
    CBaseFrame* OpenedOfType(int type) const
    {
        for (CBaseFrame* w : Global().m_allFrames)
            if (w->m_nWindowType == type) return w;
        return nullptr;
    }
    QString Kind(CBaseFrame* w) const { return w == frame ? QStringLiteral("main") : w->KindName(); }

    quint32 savedRights = 0;
    CDataSocket satellite;
    QStringList fronted, told;
};

TEST_F(HotKeyActionsUiTest, ActionsOfNoSingleWindowReachTheWindowManager)
{
    Global().OpenLevelOneWindow(false);
    Global().OpenPositionSummaryWindow();
    Global().OpenClock(false);
    CBaseFrame* levelOne = OpenedOfType(101);
    CBaseFrame* summary = OpenedOfType(106);
    CBaseFrame* clock = OpenedOfType(116);
    ASSERT_TRUE(levelOne && summary && clock);
    levelOne->m_bTabStop = summary->m_bTabStop = true;
    Ini::WriteString("OES-Misc", "MultiCxlConfirm", "0", Global().m_desktopFile);
    const QString focus = QStringLiteral("45:%1, ").arg(frame->ReceiverId());

    const struct {
        int code;
        CBaseFrame* window;
        QStringList fronted, told;
    } cases[] = {
        {30, clock, {}, {focus}},                // the focus window gets an empty symbol
        {36, clock, {}, {"12"}},                 // the window's Restore All
        {37, frame, {}, {"11"}},                 // the main window's Minimize All
        {43, clock, {"Clock"}, {}},              // every open order cancelled, the window raised
        {44, levelOne, {"PositionSummary"}, {}}, // the next tab-stop window
        {44, clock, {"OrderEntry"}, {}},         // none after it: the first
        {44, frame, {"OrderEntry"}, {}},         // from the main window: the first
        {60, clock, {"PositionSummary"}, {}},
        {1, clock, {}, {}}, // the order actions are the windows' own
        {22, clock, {}, {}},
        {47, clock, {}, {}}, // not an order-entry window: stays open
    };
    for (const auto& c : cases) {
        fronted.clear();
        told.clear();
        Global().RunHotKeyAction(c.code, c.window);
        PumpEvents(5);
        EXPECT_EQ(fronted, c.fronted) << c.code;
        EXPECT_EQ(told, c.told) << c.code;
    }
    EXPECT_TRUE(manager->IsOpen(clock));

    // The order-entry window is asked to close.
    Global().RunHotKeyAction(47, levelOne);
    EXPECT_TRUE(WaitFor([&] { return !OpenedOfType(101); }, 2000));
    // The locate monitor opens.
    Global().RunHotKeyAction(61, frame);
    EXPECT_NE(OpenedOfType(150), nullptr);
}

TEST_F(HotKeyActionsUiTest, MailFromTheServerLightsTheIndicatorAndTheWindowsBlink)
{
    CStatusBar* bar = frame->GetStatusBar();
    ASSERT_NE(bar, nullptr);
    frame->UpdateIndicators();
    EXPECT_EQ(bar->GetPaneText(CMainFrame::PaneMail), QString());

    CMailMsg mail;
    mail.m_Text = QStringLiteral("lunch?");
    mail.m_OriginPid = QStringLiteral("BOSS");
    auto received = Received(mail);
    ASSERT_TRUE(received);
    Global().GetMsgHandler().HandleMessage(received.get(), nullptr);
    EXPECT_TRUE(CBaseFrame::s_bNewMail);

    // The main window's 500 ms timer has every window blink, the "M" pane lit.
    auto* window = new CTestFrame(116, QStringLiteral("Clock"));
    ASSERT_TRUE(window->Create(QStringLiteral("Clock"), WS_OVERLAPPEDWINDOW, QRect(50, 50, 200, 150)));
    manager->RegisterFrame(window);
    EXPECT_TRUE(WaitFor([&] { return window->events.count(QStringLiteral("blink")) >= 2; }, 3000));
    EXPECT_EQ(bar->GetPaneText(CMainFrame::PaneMail), QStringLiteral("M"));

    // Read: the blinking stops and the pane is dark again.
    manager->StopMailBlink();
    EXPECT_FALSE(CBaseFrame::s_bNewMail);
    EXPECT_EQ(bar->GetPaneText(CMainFrame::PaneMail), QString());
    window->events.clear();
    PumpEvents(700);
    EXPECT_EQ(window->events, QStringList{}); // the timer is gone
}

// A local client's cancel requests bring the main window to the front: before the question and,
// for everything, again before the cancels.
TEST_F(HotKeyActionsUiTest, ClientCancelRequestsBringTheMainWindowToFront)
{
    satellite.m_peerIdentified = true;
    const struct {
        int action;
        const char* value;
        QStringList fronted;
    } cases[] = {{60, "IBM_ACC1_E", {"main"}}, {63, "_ACC1_E", {"main"}}, {60, "AB_E", {}}};
    Ini::WriteString("OES-Misc", "MultiCxlConfirm", "0", Global().m_desktopFile);
    for (const auto& c : cases) {
        fronted.clear();
        CGeneralMsg msg;
        msg.m_Action = c.action;
        msg.m_Value = QString::fromLatin1(c.value);
        auto received = Received(msg);
        ASSERT_TRUE(received);
        Global().GetMsgHandler().HandleMessage(received.get(), &satellite);
        EXPECT_EQ(fronted, c.fronted) << c.action << c.value;
    }
    // Everything (the data server's session action 73 on the client's behalf).
    fronted.clear();
    Global().GetCache().CancelAllOpenOrdersForSatellite(&satellite);
    EXPECT_EQ(fronted, (QStringList{"main", "main"}));
}

// The reconnect timer's lost data server reaches the satellites (kind 5) and every window.
TEST_F(HotKeyActionsUiTest, ALostDataServerIsToldToTheSatellitesAndWindows)
{
    auto* window = new CTestFrame(116, QStringLiteral("Clock"));
    ASSERT_TRUE(window->Create(QStringLiteral("Clock"), WS_OVERLAPPEDWINDOW, QRect(50, 50, 200, 150)));
    manager->RegisterFrame(window);
    CAppSessionUi session;
    ISessionHost& host = session;
    host.OnDataConnectionLost();
    EXPECT_EQ(told, QStringList{"5"});
    EXPECT_EQ(window->events, QStringList{"disconnected"});
}

// A destination list of the station's own reaches every window as the loaded route list.
TEST_F(HotKeyActionsUiTest, TheDestinationListTellsTheWindowsTheRoutesAreLoaded)
{
    auto* window = new CTestFrame(116, QStringLiteral("Clock"));
    ASSERT_TRUE(window->Create(QStringLiteral("Clock"), WS_OVERLAPPEDWINDOW, QRect(50, 50, 200, 150)));
    manager->RegisterFrame(window);
    for (const QString& station : {QStringLiteral("SOMEONE ELSE"), Global().GetTraderId()}) {
        CPropDestListRplyMsg reply;
        reply.m_Station = station;
        auto received = Received(reply);
        ASSERT_TRUE(received);
        Global().GetMsgHandler().HandleMessage(received.get(), nullptr);
    }
    EXPECT_EQ(window->events, QStringList{"routes"});
}

} // namespace
