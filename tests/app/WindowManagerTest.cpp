// The window manager: the cycle of activation over satellites, windows and the main window,
// order-window cycling, symbol linking with and without simulator linking, the Link Target,
// the broadcasts and the satellites' general messages.
#include <QApplication>
#include <gtest/gtest.h>

#include "app/shell/OrvixView.h"
#include "common/AppTestUtil.h"
#include "common/CoreTestUtil.h"
#include "common/FrameTestUtil.h"
#include "common/TestWait.h"
#include "core/cache/MsgHandler.h"
#include "core/cache/RegTable.h"
#include "core/session/SocketThread.h"
#include "protocol/framework/MsgTypes.h"
#include "core/global/Global.h"
#include "platform/IniFile.h"
#include "platform/KeyState.h"
#include "platform/VirtualKeys.h"
#include "protocol/session/SessionMsgs.h"
#include "protocol/transport/DataSocket.h"

namespace {
// A satellite connection with its application type and identity.
std::unique_ptr<CDataSocket> Satellite(int type, qint64 id)
{
    auto client = std::make_unique<CDataSocket>();
    client->m_peerProcessType = type;
    client->m_peerThreadId = id;
    client->m_state = SocketStates::Ok;
    return client;
}

class ManagerTest : public WindowFixture {
protected:
    void TearDown() override
    {
        Global().m_localClients.clear();
        Global().SetWindowHost(nullptr);
        Global().m_desktopRestored = false;
        WindowFixture::TearDown();
    }
    void AddSatellite(std::unique_ptr<CDataSocket> client)
    {
        Global().m_localClients.append(client.get());
        clients.push_back(std::move(client));
    }
    std::vector<std::unique_ptr<CDataSocket>> clients;
    QuietAppHost host; // answers the cancel-all question with No
};

TEST_F(ManagerTest, CycleRunsOverSatellitesWindowsAndTheMainWindow)
{
    AddSatellite(Satellite(118, 7)); // the chart program
    AddSatellite(Satellite(119, 8)); // the DDE server: never cycled to
    CTestFrame* a = Open(101, QStringLiteral("OrderEntry"));
    CTestFrame* b = Open(104, QStringLiteral("StockWatch"));
    CTestFrame* c = Open(105, QStringLiteral("TimeAndSales"));

    manager->ActivateNextWindow(nullptr, a, 0, false);
    EXPECT_EQ(fronted, QStringList{"StockWatch"});
    // From the last window: the main window, when all windows count.
    manager->ActivateNextWindow(nullptr, c, 0, false);
    EXPECT_EQ(fronted.last(), QStringLiteral("Main"));
    // From the chart program: the DDE server is passed over, the first window follows.
    manager->ActivateNextWindow(clients[0].get(), nullptr, 0, false);
    EXPECT_EQ(fronted.last(), QStringLiteral("OrderEntry"));

    // Tab stops only, none marked: nothing at all.
    fronted.clear();
    satellite.clear();
    manager->ActivateNextWindow(nullptr, a, 0, true);
    EXPECT_TRUE(fronted.isEmpty());
    EXPECT_TRUE(satellite.isEmpty());

    // With a type filter, from the last match: wrap to the first matching window.
    CTestFrame* d = Open(104, QStringLiteral("StockWatch"));
    d->SetFrameTitle(QStringLiteral("Second watch"));
    manager->ActivateNextWindow(nullptr, d, 104, false);
    EXPECT_EQ(fronted, QStringList{"StockWatch"});

    // A satellite that is a tab stop comes first in the wrap.
    manager->SatelliteOf(clients[0].get()).tabStop = true;
    main->m_bTabStop = false;
    b->m_bTabStop = true;
    fronted.clear();
    manager->ActivateNextWindow(nullptr, b, 0, true);
    EXPECT_TRUE(fronted.isEmpty());
    EXPECT_EQ(satellite, QStringList{"7:15"});

    // Backwards: the earlier window, else the satellites from the last (DDE passed over), else main.
    fronted.clear();
    satellite.clear();
    manager->ActivatePreviousWindow(nullptr, b);
    EXPECT_EQ(fronted, QStringList{"OrderEntry"});
    manager->ActivatePreviousWindow(nullptr, a);
    EXPECT_EQ(satellite, QStringList{"7:15"});
    manager->ActivatePreviousWindow(clients[0].get(), nullptr);
    EXPECT_EQ(fronted.last(), QStringLiteral("Main"));
    manager->ActivateLastWindow();
    EXPECT_EQ(fronted.last(), QStringLiteral("Second watch"));
}

TEST_F(ManagerTest, OrderWindowCyclingStaysInTheGroup)
{
    CTestFrame* levelOne = Open(101, QStringLiteral("OrderEntry"));
    CTestFrame* watch = Open(104, QStringLiteral("StockWatch"));
    levelOne->SetLinkGroup(3);
    watch->SetLinkGroup(3);
    EXPECT_TRUE(manager->FindNextOrderWindow(0, nullptr, levelOne).IsNull());
    // One order window in the group: itself.
    EXPECT_EQ(manager->FindNextOrderWindow(3, nullptr, levelOne).frame, levelOne);
    // From a window that is no order window: none.
    EXPECT_TRUE(manager->FindNextOrderWindow(3, nullptr, watch).IsNull());

    CTestFrame* levelTwo = Open(102, QStringLiteral("LevelTwo"));
    CTestFrame* other = Open(124, QStringLiteral("MiniOe"));
    levelTwo->SetLinkGroup(3);
    other->SetLinkGroup(4);
    EXPECT_EQ(manager->FindNextOrderWindow(3, nullptr, levelOne).frame, levelTwo);
    EXPECT_EQ(manager->FindNextOrderWindow(3, nullptr, levelTwo).frame, levelOne);
    AddSatellite(Satellite(101, 21));
    manager->RunGeneralAction(22, QStringLiteral("3"), clients[0].get());
    EXPECT_EQ(manager->FindNextOrderWindow(3, nullptr, levelTwo).client, clients[0].get());
    manager->ActivateNextOrderWindow(3, nullptr, levelTwo);
    EXPECT_EQ(satellite, QStringList{"21:50"});
}

TEST_F(ManagerTest, LinkedSymbolsReachTheGroupAndTheLinkTarget)
{
    Global().SetWindowHost(&host);
    CTestFrame* levelTwo = Open(102, QStringLiteral("LevelTwo"));
    CTestFrame* levelOne = Open(101, QStringLiteral("OrderEntry"));
    CTestFrame* tas = Open(105, QStringLiteral("TimeAndSales"));
    CTestFrame* elsewhere = Open(105, QStringLiteral("TimeAndSales"));
    CTestFrame* target = Open(104, QStringLiteral("StockWatch"));
    for (CTestFrame* w : {levelTwo, levelOne, tas})
        w->SetLinkGroup(3);
    elsewhere->SetLinkGroup(4);
    target->m_bLinkTarget = true;
    AddSatellite(Satellite(101, 31)); // an order-entry satellite
    AddSatellite(Satellite(118, 32)); // the chart program

    manager->BroadcastLinkedSymbol(QStringLiteral("IBM"), QStringLiteral("x"), 3, nullptr, levelTwo);
    EXPECT_EQ(levelOne->linked, QStringList{"IBM/3"});
    EXPECT_EQ(tas->linked, QStringList{"IBM/3"});
    EXPECT_TRUE(levelTwo->linked.isEmpty());
    EXPECT_EQ(target->linked, QStringList{"IBM/3"} + QStringList{"IBM/-1"});
    // Every window hears it with the group; each compares the group with its own.
    EXPECT_EQ(elsewhere->linked, QStringList{"IBM/3"});
    EXPECT_EQ(satellite, (QStringList{"31:21:IBM, x,3", "32:21:IBM, x,3"}));

    // Without simulator linking: a Level II symbol reaches Time and Sales, not Level I.
    Ini::WriteString("OES-Misc", "DisableSimLinking", "1", Global().m_desktopFile);
    satellite.clear();
    manager->BroadcastLinkedSymbol(QStringLiteral("MSFT"), QStringLiteral("x"), 3, nullptr, levelTwo);
    EXPECT_EQ(tas->linked.last(), QStringLiteral("MSFT/3"));
    EXPECT_EQ(levelOne->linked, QStringList{"IBM/3"});
    EXPECT_EQ(satellite, QStringList{"32:21:MSFT, x,3"});
    // Group 0 reaches the Link Target alone.
    manager->BroadcastLinkedSymbol(QStringLiteral("AAPL"), QString(), 0, nullptr, tas);
    EXPECT_EQ(target->linked.last(), QStringLiteral("AAPL/-1"));
    EXPECT_EQ(levelOne->linked.size(), 1);
}

TEST_F(ManagerTest, CancelAllAskedNoCancelsNothingButRaisesTheWindow)
{
    Global().SetWindowHost(&host);
    CTestFrame* window = Open(156, QStringLiteral("TradingMonitor"));
    manager->CancelAllOpenOrders(window);
    EXPECT_EQ(host.asked, QStringList{"Are you sure you want to cancel all of the open orders?"});
    EXPECT_EQ(host.captions, QStringList{"Cancel All Open Orders Confirmation (No)"});
    EXPECT_EQ(fronted, QStringList{"TradingMonitor"});
    Ini::WriteString("OES-Misc", "MultiCxlConfirm", "0", Global().m_desktopFile);
    manager->CancelAllOpenOrders(window);
    EXPECT_EQ(host.asked.size(), 1);
}

// The windows a program asks for by a general message: what each asks the window host to make.
class OpenRecordingHost : public QuietAppHost {
public:
    CBaseFrame* CreateWindowFrame(const CWindowOpenArgs& args, bool& refused) override
    {
        QStringList numbers;
        for (int v : args.values)
            numbers << QString::number(v);
        opened << QStringLiteral("%1:%2:%3").arg(args.windowType).arg(args.symbol, numbers.join(QLatin1Char(',')));
        refused = true;
        return nullptr;
    }
    QStringList opened;
};

TEST_F(ManagerTest, ProgramsOpenTheWindowsTheyAskFor)
{
    OpenRecordingHost opener;
    Global().SetWindowHost(&opener);
    const struct {
        int action;
        const char* value;
        const char* opened;
    } cases[] = {
        {24, "IBM", "101:IBM:"},
        {25, " MSFT ", "102:MSFT:"},
        {33, "IBM", "120:IBM:"},
        {35, "IBM", "105:IBM:"},
        {68, "7,E", "109::7,0,69"},
        {68, "x,E", nullptr},
    };
    for (const auto& c : cases) {
        opener.opened.clear();
        manager->RunGeneralAction(c.action, QString::fromLatin1(c.value), nullptr);
        EXPECT_EQ(opener.opened, c.opened ? QStringList{QString::fromLatin1(c.opened)} : QStringList()) << c.action;
    }
}

TEST_F(ManagerTest, ProgramsHearTheLinkGroupsInUse)
{
    CTestFrame* a = Open(101, QStringLiteral("OrderEntry"));
    CTestFrame* b = Open(104, QStringLiteral("StockWatch"));
    a->SetLinkGroup(4);
    b->SetLinkGroup(2);
    AddSatellite(Satellite(118, 7));
    manager->RunGeneralAction(22, QStringLiteral("9"), clients[0].get());
    EXPECT_EQ(manager->RunGeneralAction(23, QString(), clients[0].get()), QStringLiteral("2 4 9 "));
}

TEST_F(ManagerTest, BroadcastsSkipAWindowClosedOnTheWay)
{
    CTestFrame* a = Open(104, QStringLiteral("StockWatch"));
    CTestFrame* b = Open(105, QStringLiteral("TimeAndSales"));
    CTestFrame* c = Open(106, QStringLiteral("PositionSummary"));
    manager->ForEachFrame([&](CBaseFrame* frame) {
        static_cast<CTestFrame*>(frame)->events << QStringLiteral("seen");
        if (frame == a) b->DestroyWindow();
    });
    EXPECT_EQ(a->events, QStringList{"seen"});
    EXPECT_EQ(c->events, QStringList{"seen"});
    EXPECT_EQ(Global().m_allFrames.size(), 2);

    manager->BroadcastStartupComplete();
    EXPECT_EQ(main->events, QStringList{"startup"}); // the main window last
    manager->ResubscribeAll(true);
    EXPECT_EQ(c->events.last(), QStringLiteral("subscribe"));
    EXPECT_EQ(main->events.size(), 1);
}

// After the start-up the cache's own subscriptions are made again with the windows': the
// options chains it kept from before go (their quotes are asked for anew).
TEST_F(ManagerTest, ResubscribingRenewsTheCachesOwnSubscriptionsAfterTheStartup)
{
    CBaseCache& cache = Global().GetCache();
    cache.m_optionsChains[QStringLiteral("IBM")].push_back(CQuoteItem());
    manager->ResubscribeAll(true); // before the start-up completed: its own step does it
    EXPECT_EQ(cache.m_optionsChains.size(), 1u);
    manager->m_bDesktopRestored = true;
    manager->ResubscribeAll(false); // the caller renewed them itself
    EXPECT_EQ(cache.m_optionsChains.size(), 1u);
    manager->ResubscribeAll(true);
    EXPECT_TRUE(cache.m_optionsChains.empty());
}

// A quote-feed bridge back after the start-up: the cache's own subscriptions (the alert lists
// among them) go to the quote servers once, with the windows' pass.
TEST_F(ManagerTest, ABridgeBackAfterTheStartupRenewsTheCachesOwnSubscriptionsOnce)
{
    CGlobal& g = Global();
    g.SetWindowHost(&host);
    QuotePeer quote(g);
    ASSERT_TRUE(quote.Open());
    g.GetCache().AddRegisteredConnection("-ALERT-", quote.link); // the server announced the alert feed
    CSocketThread bridge(0, &g);
    g.m_pEsignalConn = &bridge;
    g.m_dataReady = true;
    manager->m_bDesktopRestored = true;
    CTestFrame* watch = Open(104, QStringLiteral("StockWatch"));
    CIdentifyMsg id;
    id.m_Pid = "BRIDGE";
    auto typed = Typed(id);
    ASSERT_TRUE(typed);
    g.GetMsgHandler().HandleQueuedMessage(typed.get(), &bridge);
    g.m_pEsignalConn = nullptr;
    g.m_dataReady = false;
    EXPECT_EQ(watch->events.count(QStringLiteral("subscribe")), 1);

    // Everything sent before the marker has arrived when it has.
    CGeneralMsg marker;
    marker.m_Action = 4242;
    quote.link->SendMsg(marker);
    ASSERT_TRUE(WaitFor([&] {
        const QList<QByteArray>& frames = quote.Frames();
        return !frames.isEmpty() && frames.last().contains("~146=4242~");
    }));
    int alertLists = 0;
    for (const QByteArray& frame : quote.Frames())
        if (frame.contains("~2=0091~")) ++alertLists;
    EXPECT_EQ(alertLists, 1);
}

// A quote record made outside a quote reply: the main window holds its quotes, the satellites
// hear its symbol (kind 78), and every window is told.
TEST_F(ManagerTest, ANewQuoteRecordIsAnnouncedToTheMainWindowSatellitesAndWindows)
{
    AddSatellite(Satellite(118, 41));
    CTestFrame* watch = Open(104, QStringLiteral("StockWatch"));
    CQuoteInfo item;
    item.m_Symbol = QStringLiteral("INJN");
    item.m_Exch = 'Q';
    manager->AnnounceQuoteItem(item);
    EXPECT_TRUE(Global().GetRegTable().Holds(QStringLiteral("INJN@Q"), MsgTypes::QuoteMsg, main));
    EXPECT_TRUE(satellite.contains(QStringLiteral("41:78:INJN"))) << satellite.join(u' ').toStdString();
    EXPECT_EQ(watch->events, QStringList{QStringLiteral("item:INJN")});
}

TEST_F(ManagerTest, ClosingAWindowDropsItsSubscriptions)
{
    CTestFrame* window = Open(104, QStringLiteral("StockWatch"), QRect(0, 0, 100, 100));
    manager->RegisterFrame(window, CWindowManager::Refresh125ms);
    EXPECT_TRUE(Global().m_fastRefreshFrames.contains(window));
    Global().GetRegTable().Register(QStringLiteral("-NEWS-"), 92, window);
    ASSERT_TRUE(Global().GetRegTable().HoldsKey(QStringLiteral("-NEWS-")));
    window->DestroyWindow();
    EXPECT_FALSE(Global().GetRegTable().HoldsKey(QStringLiteral("-NEWS-")));
    EXPECT_TRUE(Global().m_allFrames.isEmpty());
    EXPECT_TRUE(Global().m_fastRefreshFrames.isEmpty());
}

TEST_F(ManagerTest, SatellitesDriveTheWindows)
{
    AddSatellite(Satellite(118, 41));
    CTestFrame* summary = Open(106, QStringLiteral("PositionSummary"));
    manager->RunGeneralAction(37, QString(), clients[0].get());
    EXPECT_EQ(fronted, QStringList{"PositionSummary"});
    manager->RunGeneralAction(74, QStringLiteral("1"), clients[0].get());
    EXPECT_TRUE(manager->SatelliteOf(clients[0].get()).tabStop);
    manager->RunGeneralAction(22, QStringLiteral("5"), clients[0].get());
    summary->SetLinkGroup(1);
    EXPECT_EQ(manager->FindFreeLinkGroup(), 2);
    main->SetLinkGroup(2);
    EXPECT_EQ(manager->FindFreeLinkGroup(), 3);
    manager->RunGeneralAction(90015, QString(), clients[0].get());
    EXPECT_TRUE(summary->GetWindowText().startsWith(QStringLiteral("Market Data Delayed - ")));
    CBaseFrame::s_bDelayedData = false;
    manager->RunGeneralAction(21, QStringLiteral("IBM, x,1"), clients[0].get());
    EXPECT_EQ(static_cast<CTestFrame*>(summary)->linked, QStringList{"IBM/1"});
}

// A satellite's answer (kind 28) to the layout save's request lets the save go on; the save
// ends when the last one has answered.
TEST_F(ManagerTest, SatellitesAnswerTheLayoutSave)
{
    QuietAppHost quiet;
    Global().SetWindowHost(&quiet);
    AddSatellite(Satellite(118, 41));
    AddSatellite(Satellite(119, 42));
    CGlobal& g = Global();
    g.m_layoutPath = folder->Path(QStringLiteral("Answer.lyt"));
    g.m_layoutSaveInProgress = true;
    g.m_layoutSaveWaiting = 2;
    manager->RunGeneralAction(28, QString(), clients[0].get());
    EXPECT_TRUE(g.m_layoutSaveInProgress);
    manager->RunGeneralAction(28, QString(), nullptr); // not from a satellite: not an answer
    EXPECT_TRUE(g.m_layoutSaveInProgress);
    manager->RunGeneralAction(28, QString(), clients[1].get());
    EXPECT_FALSE(g.m_layoutSaveInProgress);
    EXPECT_EQ(quiet.messages, QStringList{"Layout Answer.lyt saved successfully."});
    // Outside a layout save an answer changes nothing.
    manager->RunGeneralAction(28, QString(), clients[0].get());
    EXPECT_EQ(quiet.messages.size(), 1);
    g.SetWindowHost(&host);
}

// The end of the initial data finishes the start-up once: the windows are told, the desktop is
// reopened and the data-ready flag is set.
TEST_F(ManagerTest, InitialDataFinishesTheStartupOnce)
{
    CTestFrame* watch = Open(104, QStringLiteral("StockWatch"));
    int restores = 0;
    manager->m_restoreDesktop = [&] { ++restores; };
    Global().m_dataReady = false;
    Global().SetWindowHost(&host);
    // No satellite of the start may be started here (the DDE right).
    const quint32 rights = std::exchange(Global().m_stationCfg.m_features[0], 0u);
    host.CompleteStartup();
    Global().m_stationCfg.m_features[0] = rights;
    EXPECT_TRUE(Global().m_dataReady);
    EXPECT_EQ(restores, 1);
    EXPECT_EQ(watch->events, QStringList{"startup"});
    host.CompleteStartup();
    EXPECT_EQ(restores, 1);
    Global().m_dataReady = false;
}

// In the main window Ctrl+Tab and Ctrl+Right go to the first window of the cycle, every window
// counting, Ctrl+Shift+Tab and Ctrl+Left to the last.
TEST_F(ManagerTest, ConsoleViewKeysStepThroughTheManagersCycle)
{
    Open(101, QStringLiteral("OrderEntry"));
    Open(104, QStringLiteral("StockWatch"));
    COrvixView::Actions() = {};
    COrvixView view;
    const auto ctrl = [&](int vk, bool shift) {
        Keys::SetKeyDown(VK_CONTROL, true);
        Keys::SetKeyDown(VK_SHIFT, shift);
        MSG msg{};
        msg.message = WM_KEYDOWN;
        msg.wParam = WPARAM(vk);
        EXPECT_TRUE(view.PreTranslateMessage(&msg));
        Keys::ReleaseAllKeys();
    };
    ctrl(VK_TAB, false);
    ctrl(VK_TAB, true);
    ctrl(VK_RIGHT, false);
    ctrl(VK_LEFT, false);
    EXPECT_EQ(fronted, (QStringList{"OrderEntry", "StockWatch", "OrderEntry", "StockWatch"}));
}

// "BringToFront": a click on a window, or a coming back to the program (no window of it was
// active) once the desktop is open, restores and raises every window, the satellites told (12);
// a keyboard switch between the program's own windows does not.
TEST_F(ManagerTest, BringToFrontOnAClickOrOnComingBackToTheProgram)
{
    Global().SetWindowHost(&host);
    AddSatellite(Satellite(118, 7));
    CTestFrame* a = Open(101, QStringLiteral("OrderEntry"));
    enum Desktop { NotBegun, Reopening, Reopened, NothingToReopen };
    const struct {
        WPARAM state;
        LPARAM previous; // nonzero: another window of the program was active
        Desktop desktop;
        bool setting;
        bool raises;
        const char* what;
    } cases[] = {
        {2, 1, NotBegun, true, true, "a click, before the desktop is open too"},
        {1, 0, Reopened, true, true, "back to the program once the desktop is open"},
        {1, 0, NothingToReopen, true, true, "back to the program, an empty desktop"},
        {1, 0, NotBegun, true, false, "back to the program before the desktop opens"},
        {1, 0, Reopening, true, false, "back to the program while the desktop opens"},
        {1, 1, Reopened, true, false, "from another of its windows by the keyboard"},
        {2, 1, Reopened, false, false, "a click with the setting off"},
        {0, 0, Reopened, true, false, "deactivated"},
    };
    for (const auto& c : cases) {
        satellite.clear();
        Ini::WriteString(QStringLiteral("General"), QStringLiteral("BringToFront"),
                         c.setting ? QStringLiteral("1") : QStringLiteral("0"), Global().m_desktopFile);
        Global().m_desktopRestored = c.desktop == Reopened;
        manager->m_bDesktopRestored = c.desktop != NotBegun;
        Global().m_pendingWindowsText = c.desktop == Reopening ? QStringLiteral("104 105") : QString();
        a->SendMessage(WM_ACTIVATE, c.state, c.previous);
        EXPECT_EQ(satellite.contains(QStringLiteral("7:12")), c.raises) << c.what;
    }
    Global().m_pendingWindowsText.clear();
}


// The window layer's activations tell whether another window of the program was active before:
// from one window to the next it was, after every window lost the activation it was not.
TEST_F(ManagerTest, AnActivationSaysWhetherTheProgramWasActiveBefore)
{
    Global().SetWindowHost(&host);
    AddSatellite(Satellite(118, 7));
    Ini::WriteString(QStringLiteral("General"), QStringLiteral("BringToFront"), QStringLiteral("1"),
                     Global().m_desktopFile);
    Global().m_desktopRestored = true;
    CTestFrame* a = Open(101, QStringLiteral("OrderEntry"));
    CTestFrame* b = Open(104, QStringLiteral("StockWatch"));
    a->GetWidget()->activateWindow();
    ASSERT_TRUE(WaitFor([a] { return a->GetWidget()->isActiveWindow(); }));
    satellite.clear();
    b->GetWidget()->activateWindow();
    ASSERT_TRUE(WaitFor([b] { return b->GetWidget()->isActiveWindow(); }));
    EXPECT_FALSE(satellite.contains(QStringLiteral("7:12"))) << "from another window of the program";
    QApplication::setActiveWindow(nullptr);
    ASSERT_TRUE(WaitFor([] { return QApplication::activeWindow() == nullptr; }));
    satellite.clear();
    a->GetWidget()->activateWindow();
    ASSERT_TRUE(WaitFor([a] { return a->GetWidget()->isActiveWindow(); }));
    EXPECT_TRUE(satellite.contains(QStringLiteral("7:12"))) << "back to the program";
}

} // namespace
