// The main window: indicators, the received-message drain, the close in two passes and the
// shutdown request.
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QScopeGuard>
#include <csignal>
#include <unistd.h>
#include <gtest/gtest.h>

#include "app/frames/BaseFrame.h"
#include "app/frames/WindowManager.h"
#include "app/shell/AppWindowHost.h"
#include "app/shell/BaseApp.h"
#include "app/shell/LayoutsBar.h"
#include "app/shell/MainFrame.h"
#include "app/shell/OrvixView.h"
#include "app/shell/ShutdownSignal.h"
#include "common/AppTestUtil.h"
#include "common/CaseNames.h"
#include "common/CoreTestUtil.h"
#include "common/CountedMsg.h"
#include "common/TestHooks.h"
#include "common/TestWait.h"
#include "common/WindowAccounts.h"
#include "core/cache/BaseCache.h"
#include "core/cache/PositionItemEx.h"
#include "core/global/Global.h"
#include "core/session/SocketThread.h"
#include "platform/IniFile.h"
#include "platform/MessageIds.h"
#include "platform/ResourceIds.h"
#include "platformgui/MessageBox.h"
#include "platformgui/StatusBar.h"
#include "platformgui/ToolBar.h"
#include "protocol/accounts/AcctMsgs.h"
#include "protocol/transport/DataSocket.h"
#include "platform/SteadyClock.h"
#include "platform/WallClock.h"

namespace {
QColor PaneBackground(CMainFrame* frame, int pane)
{
    QLabel* label = frame->GetStatusBar()->GetPaneLabel(pane);
    return label ? label->palette().color(QPalette::Window) : QColor();
}

} // namespace

// ---------------------------------------------------------------- first size

TEST_F(MainFrameTest, FirstStartOpensAtTheFormsSize)
{
    // 452 x 216 dialog units of the form in the dialog font, whole below the bars.
    COrvixView* view = frame->GetConsoleView();
    ASSERT_TRUE(view);
    const QSize form = view->GetFormSize();
    ASSERT_FALSE(form.isEmpty());
    EXPECT_GT(form.width(), 452);
    EXPECT_GT(form.height(), 216);
    PumpEvents(50);
    EXPECT_EQ(view->GetWidget()->size(), form);
    EXPECT_GE(frame->GetWidget()->width(), form.width());
    EXPECT_GT(frame->GetWidget()->height(), form.height());
    frame->GetWidget()->resize(600, 300); // then free to be resized
    PumpEvents(50);
    EXPECT_EQ(frame->GetWidget()->size(), QSize(600, 300));
}

// ---------------------------------------------------------------- indicators

TEST_F(MainFrameTest, LoginIndicatorFollowsTheStateWithinOneTick)
{
    CGlobal& g = Global();
    g.m_loginState = 0;
    frame->UpdateIndicators();
    EXPECT_EQ(frame->m_loginImage, 610u);
    EXPECT_EQ(PaneBackground(frame, CMainFrame::PaneLogin), QColor(128, 0, 0));
    EXPECT_EQ(frame->GetStatusBar()->GetPaneText(CMainFrame::PaneLogin), QStringLiteral("D"));

    // One 125 ms tick after the change shows it.
    const struct {
        int state;
        quint32 image;
        QColor background;
    } steps[] = {{1, 609, QColor(0, 128, 0)}, {2, 611, QColor(192, 192, 0)}, {0, 610, QColor(128, 0, 0)}};
    for (const auto& step : steps) {
        g.m_loginState = step.state;
        frame->SendMessage(WM_TIMER, CMainFrame::TimerTick125, 0);
        EXPECT_EQ(frame->m_loginImage, step.image) << "state " << step.state;
        EXPECT_EQ(PaneBackground(frame, CMainFrame::PaneLogin), step.background);
    }
    g.m_loginState = 0;
}

TEST_F(MainFrameTest, QuoteIndicatorRedWithoutConnections)
{
    frame->UpdateIndicators();
    EXPECT_EQ(frame->m_quoteImage, 610u);
    EXPECT_EQ(frame->GetStatusBar()->GetPaneText(CMainFrame::PaneQuotes), QStringLiteral("Q"));
}

// ---------------------------------------------------------------- drain

class DrainTest : public MainFrameTest {
protected:
    void SetUp() override
    {
        MainFrameTest::SetUp();
        link = new CSocketThread(frame->GetSafeHwnd(), &Global());
        Global().m_quoteConns.append(link);
        Global().SetQueuedMessageHandler([this](CBaseMsg&, CSocketThread* from) {
            ++handled;
            EXPECT_EQ(from, link);
        });
    }
    void TearDown() override
    {
        Global().ClearReceivedMsgs();
        Global().m_quoteConns.removeAll(link);
        delete link;
        MainFrameTest::TearDown();
    }
    void Queue(int n)
    {
        std::vector<CBaseMsg*> msgs;
        for (int i = 0; i < n; ++i)
            msgs.push_back(new CBaseMsg(MsgTypes::QuoteMsg));
        Global().QueueReceivedMsgs(msgs, link);
    }
    CSocketThread* link = nullptr;
    int handled = 0;
};

TEST_F(DrainTest, BatchesOf1001AndRepostsUntilEmpty)
{
    Global().m_quoteMsgCount = 0;
    Queue(2500);
    frame->OnMsgReceived(WPARAM(link), 0);
    EXPECT_EQ(handled, 1001);
    EXPECT_EQ(Global().ReceivedCount(), 1499);
    // The rest comes by the notices the drain posts to itself.
    ASSERT_TRUE(WaitFor([&] { return handled == 2500; }, 5000));
    EXPECT_EQ(Global().ReceivedCount(), 0);
    EXPECT_EQ(Global().m_quoteMsgCount, 2500);
}

TEST_F(DrainTest, MoreThan1000NoticesRunThe125msTickAtOnce)
{
    frame->m_n125Tick = 0;
    for (int i = 0; i < CMainFrame::DrainNoticeLimit; ++i)
        frame->OnMsgReceived(WPARAM(link), 0);
    EXPECT_EQ(frame->m_n125Tick, 0);
    EXPECT_EQ(frame->m_nDrainNotices, 1000);
    frame->OnMsgReceived(WPARAM(link), 0);
    EXPECT_EQ(frame->m_n125Tick, 1);
    EXPECT_EQ(frame->m_nDrainNotices, 0);
}

TEST_F(DrainTest, MissedDrainIsMadeUpByTheFiveSecondTimer)
{
    Queue(10);
    frame->OnDrainTimer();
    ASSERT_TRUE(WaitFor([&] { return handled == 10; }, 2000));
}

TEST_F(MainFrameTest, DirectMessageOfADeadSocketIsDroppedUnhandled)
{
    int handled = 0, deleted = 0;
    Global().SetMessageHandler([&](CBaseMsg&, CDataSocket*) { ++handled; });
    auto* live = new CDataSocket(frame->GetSafeHwnd());
    frame->OnMsgReceived(WPARAM(live), LPARAM(new CountedMsg(MsgTypes::PingMsg, &deleted)));
    EXPECT_EQ(handled, 1);
    EXPECT_EQ(deleted, 1);
    delete live; // gone: the next message of it is not handled
    frame->OnMsgReceived(WPARAM(live), LPARAM(new CountedMsg(MsgTypes::PingMsg, &deleted)));
    EXPECT_EQ(handled, 1);
    EXPECT_EQ(deleted, 2);
    Global().SetMessageHandler(nullptr);
}

// Data silence: 40 s shows the quiet state, 240 s logs why and logs out for a new login. The
// silence is a duration: a step of the calendar clock (an NTP step, a resumed machine) neither
// makes a live link silent nor hides a dead one.
TEST_F(MainFrameTest, DataSilenceLogsWhyANewLoginStarts)
{
    CGlobal& g = Global();
    QStringList log;
    const ScopedLogSink logHook(g, [&](const QString& text) { log.append(text); });
    const qint64 offset = WallClock::OffsetMSecs();
    const auto restore = qScopeGuard([offset] { WallClock::SetOffsetMSecs(offset); });
    constexpr qint64 day = 24 * 3600 * 1000;
    const struct {
        int quietSeconds;
        qint64 wallStepMs; // the calendar clock's step since the last receipt
        int stateAfter;
        bool logged;
    } cases[] = {{10, 0, 1, false},         {41, 0, 2, false},           {241, 0, 0, true},
                 {10, 36 * day / 24, 1, false}, {41, 3 * day, 2, false}, {241, -2 * day, 0, true}};
    for (const auto& c : cases) {
        log.clear();
        WallClock::SetOffsetMSecs(offset);
        auto* socket = new CDataSocket(frame->GetSafeHwnd());
        socket->m_lastReceiveTime = SteadyClock::NowSecs() - c.quietSeconds; // the last receipt
        WallClock::SetOffsetMSecs(offset + c.wallStepMs);
        g.m_pDataSocket = socket;
        g.m_loginState = 1;
        frame->OnPingTimer();
        EXPECT_EQ(g.m_loginState, c.stateAfter) << c.quietSeconds;
        EXPECT_EQ(log.filter(QStringLiteral("DBS silent for 241 s")).size(), c.logged ? 1 : 0) << log.join('|').toStdString();
        if (g.m_pDataSocket == socket) {
            g.m_pDataSocket = nullptr;
            delete socket;
        }
    }
    g.m_loginState = 0;
}

// ---------------------------------------------------------------- close

class CloseTest : public MainFrameTest {
protected:
    void SetUp() override
    {
        MainFrameTest::SetUp();
        frame->m_askExit = [this](const QString& question, const QString& orders, const QString& positions) {
            ++asked;
            lastQuestion = question;
            lastOrders = orders;
            lastPositions = positions;
            return answer;
        };
        frame->m_openOrderCount = [this] { return orders; };
        frame->m_openPositionCount = [this] { return positions; };
        frame->SetTimer(CMainFrame::TimerPing, 20000);
        Global().SetQuoteTimer();
    }
    void TearDown() override
    {
        Global().KillQuoteTimer();
        MainFrameTest::TearDown();
    }
    QString Base(const char* key) const
    {
        return Ini::ReadString(QStringLiteral("Base"), QString::fromLatin1(key), QStringLiteral("<none>"),
                               Global().m_desktopFile);
    }
    int asked = 0;
    int answer = IDYES;
    int orders = 0;
    int positions = 0;
    QString lastQuestion, lastOrders, lastPositions;
};

TEST_F(CloseTest, AskingFollowsExitConfirmAndItsCondition)
{
    struct Case {
        bool confirm;
        int cond, orders, positions;
        bool asks;
    } cases[] = {{false, 0, 1, 1, false}, {true, 0, 0, 0, true}, {true, 1, 0, 0, false},
                 {true, 1, 2, 0, true},   {true, 2, 2, 0, false}, {true, 3, 0, 1, true}};
    for (const Case& c : cases) {
        settings.m_ExitConfirm = c.confirm;
        settings.m_ExitCfrmCond = c.cond;
        orders = c.orders;
        positions = c.positions;
        asked = 0;
        answer = IDNO; // the window stays for the next case
        frame->SendMessage(WM_CLOSE);
        EXPECT_EQ(asked, c.asks ? 1 : 0) << c.confirm << ' ' << c.cond << ' ' << c.orders << ' ' << c.positions;
        if (!c.asks) break; // closed without asking
    }
}

TEST_F(CloseTest, NoLeavesEverythingRunningAndUnsaved)
{
    orders = 3;
    positions = 2;
    answer = IDNO;
    frame->SendMessage(WM_CLOSE);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(lastQuestion, QStringLiteral("Are you sure you want to exit Brevant Trader(R) Orvix?"));
    EXPECT_EQ(lastOrders, QStringLiteral("You currently have 3 open order(s)."));
    EXPECT_EQ(lastPositions, QStringLiteral("You currently have 2 open position(s)."));
    PumpEvents(100);
    EXPECT_TRUE(FrameAlive());
    EXPECT_TRUE(frame->m_bFullClose);
    EXPECT_EQ(Base("WindowPos"), QStringLiteral("<none>"));
    EXPECT_TRUE(frame->KillTimer(CMainFrame::TimerPing)); // still set
    EXPECT_TRUE(Global().IsQuoteTimerActive());
}

TEST_F(CloseTest, YesSavesTheDesktopAndClosesInASecondPass)
{
    frame->MoveWindow(40, 30, 800, 500);
    frame->SendMessage(WM_CLOSE);
    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(frame->m_bFullClose); // the second pass is on its way
    EXPECT_TRUE(FrameAlive());
    EXPECT_FALSE(Global().IsQuoteTimerActive()); // no quote server is connected again on the way out
    EXPECT_EQ(Base("WindowPosSaved"), QStringLiteral("1"));
    EXPECT_EQ(Base("OpenApps"), QString());
    const QStringList pos = Base("WindowPos").split(' ');
    ASSERT_EQ(pos.size(), 4);
    EXPECT_EQ(pos[2].toInt() - pos[0].toInt(), frame->GetWindowRect().width());
    ASSERT_TRUE(WaitFor([&] { return !FrameAlive(); }, 2000));
    EXPECT_TRUE(Global().m_exiting);
    EXPECT_TRUE(Global().GetCache().IsShutDown()); // its files saved while the windows still existed
    Global().m_exiting = false;
}

TEST_F(CloseTest, WithoutTheConfirmFlagItClosesInOnePassWithoutSavingTheDesktop)
{
    frame->m_bConfirmExit = false;
    frame->SendMessage(WM_CLOSE);
    EXPECT_EQ(asked, 0);
    EXPECT_FALSE(FrameAlive());
    EXPECT_EQ(Base("OpenApps"), QStringLiteral("<none>"));
    EXPECT_EQ(Base("WindowPosSaved"), QStringLiteral("1"));
    Global().m_exiting = false;
}

// With "SaveExitLayout" the desktop saved at exit goes over the current layout file too; without it
// the layout file stays as it was.
class SaveExitLayoutTest : public CloseTest, public ::testing::WithParamInterface<bool> {};

TEST_P(SaveExitLayoutTest, DecidesWhetherTheSavedDesktopGoesOverTheCurrentLayout)
{
    settings.m_SaveExitLayout = GetParam();
    const QString layout = folder->Path(QStringLiteral("Day.lyt"));
    Global().m_layoutPath = layout;
    frame->SendMessage(WM_CLOSE);
    Global().m_layoutPath.clear();
    EXPECT_EQ(Ini::ReadString(QStringLiteral("Base"), QStringLiteral("WindowPosSaved"), {}, layout),
              GetParam() ? QStringLiteral("1") : QString());
    ASSERT_TRUE(WaitFor([&] { return !FrameAlive(); }, 2000));
    Global().m_exiting = false;
}

INSTANTIATE_TEST_SUITE_P(OnAndOff, SaveExitLayoutTest, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "On" : "Off"); });

// SIGTERM from the desktop session and SIGINT from Ctrl-C in the terminal.
class CloseOnSignalTest : public CloseTest, public ::testing::WithParamInterface<int> {};

TEST_P(CloseOnSignalTest, ClosesWithoutAskingAndSaves)
{
    settings.m_ExitConfirm = true;
    settings.m_ExitCfrmCond = 0; // would always ask
    CShutdownSignal signal(&CBaseApp::OnTerminateRequest);
    ASSERT_TRUE(signal.IsInstalled());
    ::raise(GetParam());
    ASSERT_TRUE(WaitFor([&] { return !FrameAlive(); }, 3000));
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(Base("WindowPosSaved"), QStringLiteral("1"));
    EXPECT_EQ(Base("OpenApps"), QString());
    Global().m_exiting = false;
}

INSTANTIATE_TEST_SUITE_P(TermAndInterrupt, CloseOnSignalTest, ::testing::Values(SIGTERM, SIGINT), SignalCase);

// The shutdown writes the desktop file once, and the main window's bars go with it.
TEST_F(CloseTest, ShutdownRewritesTheDesktopFileOnceAndFreesTheBars)
{
    const HWND bars[] = {frame->GetStatusBar()->GetSafeHwnd(), frame->GetToolBar()->GetSafeHwnd(),
                         frame->GetLayoutsBar()->GetSafeHwnd()};
    RewriteCounter rewrites(Global().m_desktopFile);
    frame->PostMessage(CMainFrame::ShutdownMessage());
    ASSERT_TRUE(WaitFor([&] { return !FrameAlive(); }, 3000));
    EXPECT_EQ(Base("WindowPosSaved"), QStringLiteral("1"));
    EXPECT_EQ(rewrites.Count(), 1);
    for (HWND bar : bars)
        EXPECT_EQ(CWnd::FromHandle(bar), nullptr);
    Global().m_exiting = false;
}

// ---------------------------------------------------------------- the cache's window host

TEST_F(CloseTest, WindowHostGivesTheCacheTheMainWindowAndTheDesktopSettings)
{
    CAppWindowHost host;
    host.SetMainTitle(QStringLiteral("Account DEMO1"));
    EXPECT_TRUE(frame->GetWindowText().contains(QStringLiteral("Account DEMO1")));
    ASSERT_TRUE(Ini::WriteString(QStringLiteral("OES-Misc"), QStringLiteral("AutoHedges"), QStringLiteral("3"),
                                 Global().m_desktopFile));
    EXPECT_EQ(host.ReadSettingInt(QStringLiteral("OES-Misc"), QStringLiteral("AutoHedges"), 0), 3);
    EXPECT_EQ(host.ReadSettingInt(QStringLiteral("OES-Misc"), QStringLiteral("Missing"), 7), 7);
    EXPECT_EQ(host.ReadSettingString(QStringLiteral("OES-Misc"), QStringLiteral("AutoHedges")), QStringLiteral("3"));

    // The server ended the session: the program closes without the exit question.
    orders = 2;
    answer = IDNO;
    host.SetClosedByServer();
    host.ExitProgram(false);
    ASSERT_TRUE(WaitFor([&] { return !FrameAlive(); }, 2000));
    EXPECT_EQ(asked, 0);
    Global().m_exiting = false;
}

// ---------------------------------------------------------------- the periodic work of timers 5, 6 and 13

namespace {
// Counts the account totals rebuilds the cache reports.
class TotalsHost : public CAppWindowHost {
public:
    void NotifyPositionTotalsUpdated() override { ++rebuilds; }
    int rebuilds = 0;
};
} // namespace

// The account totals: every 500 ms with the real-time option, every 2 s without.
TEST_F(MainFrameTest, AccountTotalsFollowTheRealTimeOption)
{
    TotalsHost host;
    Global().SetWindowHost(&host);
    const struct {
        bool realTime;
        int from125, from1s; // rebuilds in eight 125 ms ticks, in four 1 s ticks
    } cases[] = {{true, 2, 0}, {false, 0, 2}};
    for (const auto& c : cases) {
        settings.m_RealTime = c.realTime;
        frame->m_n125Tick = 0;
        frame->m_n1sTick = 0;
        host.rebuilds = 0;
        for (int i = 0; i < 8; ++i)
            frame->OnTick125();
        EXPECT_EQ(host.rebuilds, c.from125) << c.realTime;
        host.rebuilds = 0;
        for (int i = 0; i < 4; ++i)
            frame->OnTickSecond();
        EXPECT_EQ(host.rebuilds, c.from1s) << c.realTime;
    }
    Global().SetWindowHost(nullptr);
    settings.m_RealTime = false;
}

// The windows' refresh is spread over the 125 ms period: window n of the 125 ms windows, then of the
// 250 ms ones counted on, refreshes in slice n mod TickSlices, the first slice with the tick and each
// other in a turn of its own; the 250 ms windows on every second tick only, and a window that leaves
// the lists before its slice is not called.
class CTickCountingFrame : public CBaseFrame {
public:
    void OnTick125ms() override { ++fast; }
    void OnTick250ms() override { ++slow; }
    int fast = 0, slow = 0;
};

TEST_F(MainFrameTest, WindowRefreshIsSpreadOverThePeriod)
{
    static_assert(CMainFrame::TickSlices == 4);
    CGlobal& g = Global();
    std::vector<std::unique_ptr<CTickCountingFrame>> fast, slow;
    const QList<CBaseFrame*> fastBefore = g.m_fastRefreshFrames, slowBefore = g.m_refreshFrames2;
    const ScopeExit restore([&] {
        g.m_fastRefreshFrames = fastBefore;
        g.m_refreshFrames2 = slowBefore;
    });
    g.m_fastRefreshFrames.clear();
    g.m_refreshFrames2.clear();
    for (int i = 0; i < 6; ++i)
        g.m_fastRefreshFrames.append(fast.emplace_back(std::make_unique<CTickCountingFrame>()).get());
    for (int i = 0; i < 3; ++i)
        g.m_refreshFrames2.append(slow.emplace_back(std::make_unique<CTickCountingFrame>()).get());

    frame->m_n125Tick = 1; // the next is a second tick
    frame->OnTick125();
    // With the tick: the 125 ms windows 0 and 4, and the 250 ms window 2 (the ninth window).
    const auto counts = [](const auto& frames, int CTickCountingFrame::*count) {
        std::vector<int> n;
        for (const auto& f : frames)
            n.push_back((*f).*count);
        return n;
    };
    EXPECT_EQ(counts(fast, &CTickCountingFrame::fast), (std::vector<int>{1, 0, 0, 0, 1, 0}));
    EXPECT_EQ(counts(slow, &CTickCountingFrame::slow), (std::vector<int>{0, 0, 1}));
    g.m_fastRefreshFrames.removeOne(fast[1].get()); // it closes before its slice
    ASSERT_TRUE(WaitFor([&] {
        return fast[5]->fast > 0 && fast[2]->fast > 0 && fast[3]->fast > 0 && slow[0]->slow > 0 && slow[1]->slow > 0;
    }));
    EXPECT_EQ(fast[1]->fast, 0);
    for (const auto& f : fast)
        EXPECT_EQ(f->slow, 0);

    // A first tick: the 125 ms windows only.
    for (const auto& f : slow)
        f->slow = 0;
    frame->m_n125Tick = 2;
    frame->OnTick125();
    const int last = fast[3]->fast; // of the last slice, after which no 250 ms window is due
    ASSERT_TRUE(WaitFor([&] { return fast[3]->fast > last; }));
    EXPECT_EQ(counts(slow, &CTickCountingFrame::slow), (std::vector<int>{0, 0, 0}));
}

// The minute drops the order action times older than 4 s; the fifth minute saves the local accounts file.
TEST_F(MainFrameTest, MinuteAndFiveMinuteHousekeeping)
{
    CBaseCache& cache = Global().GetCache();
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    cache.SetOrderActionTime(QStringLiteral("1"), now - 10);
    cache.SetOrderActionTime(QStringLiteral("2"), now);
    frame->m_n1sTick = 58;
    frame->OnTickSecond();
    EXPECT_EQ(cache.m_orderActionTimes.count(QStringLiteral("1")), 1u); // still there at n = 59
    frame->OnTickSecond();
    EXPECT_EQ(cache.m_orderActionTimes.count(QStringLiteral("1")), 0u);
    EXPECT_EQ(cache.m_orderActionTimes.count(QStringLiteral("2")), 1u);
    cache.ClearOrderActionTimes();

    QFile::remove(CBaseCache::LocalFile);
    frame->m_n1sTick = 299;
    frame->OnTickSecond();
    EXPECT_TRUE(QFile::exists(CBaseCache::LocalFile));
}

// Off a trader's station the account list starts the list timer, whose tick asks for the blocks
// still to come; a trader's station asks for them at once and needs no timer.
TEST_F(MainFrameTest, ListTimerFollowsTheStationType)
{
    CGlobal& g = Global();
    CListProgress& lists = g.GetCache().Lists();
    const char saved = g.m_stationType;
    g.m_stationType = 'T';
    frame->OnAccountListComplete();
    EXPECT_FALSE(frame->KillTimer(CMainFrame::TimerLists));

    g.m_stationType = 'M';
    lists.m_orderListContinues[0] = true;
    lists.m_lastOrderId[0] = 250;
    frame->OnAccountListComplete();
    EXPECT_TRUE(WaitFor([&] { return !lists.m_orderListContinues[0]; }, 3000));
    EXPECT_TRUE(frame->KillTimer(CMainFrame::TimerLists));
    lists.m_lastOrderId[0] = 0;
    g.m_stationType = saved;
}

// Without a count of its own the exit question counts the cached positions that hold a quantity.
TEST_F(MainFrameTest, ExitQuestionCountsTheCachedOpenPositions)
{
    CBaseCache& cache = Global().GetCache();
    cache.ClearAccountTotals(); // only this test's positions (an earlier test may have left its own)
    AddCacheAccount(QStringLiteral("ACC9"));
    for (const auto& [sym, opening] : {std::pair{"IBM", 100}, std::pair{"MSFT", 0}, std::pair{"AAPL", -5}}) {
        CPositionItem item;
        FillPosition(item, QStringLiteral("ACC9"), QString::fromLatin1(sym), opening);
        StoreNewPosition(cache, item);
    }
    ASSERT_EQ(cache.CountPositions(), 3);
    QString positionsLine;
    frame->m_askExit = [&](const QString&, const QString&, const QString& positions) {
        positionsLine = positions;
        return IDNO;
    };
    settings.m_ExitConfirm = true;
    settings.m_ExitCfrmCond = 2; // only with open positions
    frame->SendMessage(WM_CLOSE);
    EXPECT_EQ(positionsLine, QStringLiteral("You currently have 2 open position(s)."));
    cache.ClearAccountTotals();
    cache.m_accounts.erase(QStringLiteral("ACC9"));
}

// ---------------------------------------------------------------- shutdown under a window's question

namespace {
// A window whose start-up asks a question and then goes on with its own members, as a window
// restored from the desktop does (a list over the limit, an unreadable filter).
class CAskingFrame : public CBaseFrame {
public:
    CAskingFrame() { m_nWindowType = 101; }
    QString KindName() const override { return QStringLiteral("Asking"); }
    bool StartUp()
    {
        const HWND self = GetSafeHwnd();
        answer = ShowMessageBox(this, QStringLiteral("Go on?"), QStringLiteral("Start-up"), MB_YESNO | MB_ICONQUESTION);
        SetFrameTitle(QStringLiteral("answered %1").arg(answer));
        return CWnd::FromHandle(self) == this && GetTitle() == QStringLiteral("answered %1").arg(answer);
    }
    int answer = 0;
};

class StaleQuotesTest : public MenuWindowsTest {};

// A bridge whose outside service stopped: the titles of orvix's windows say whose quotes are stale
// until they flow again (the feed flags as orvix's message handler and the bridges' links set them).
TEST_F(StaleQuotesTest, TitlesSayWhoseQuotesAreStale)
{
    CGlobal& g = Global();
    const auto title = [&] { return frame->GetWindowText(); };
    const QString before = title();
    g.SetFeedDown(true, true);
    EXPECT_TRUE(title().startsWith(QStringLiteral("Tessaro Quotes Stale - "))) << title().toStdString();
    g.SetFeedDown(false, true);
    EXPECT_TRUE(title().startsWith(QStringLiteral("Tessaro/Quillon Quotes Stale - "))) << title().toStdString();
    g.SetFeedDown(true, false);
    EXPECT_TRUE(title().startsWith(QStringLiteral("Quillon Quotes Stale - "))) << title().toStdString();
    g.SetFeedDown(false, false);
    EXPECT_EQ(title(), before);
}

// Every open window hears each change of a bridge's feed (and redraws its quote cells), once a change.
class CFeedCountingFrame : public CBaseFrame {
public:
    CFeedCountingFrame() { m_nWindowType = 101; }
    QString KindName() const override { return QStringLiteral("FeedCounting"); }
    void OnQuoteFeedsChanged() override
    {
        ++changes;
        CBaseFrame::OnQuoteFeedsChanged();
    }
    int changes = 0;
};

TEST_F(StaleQuotesTest, EveryWindowHearsEachChangeOfAFeed)
{
    auto* w = new CFeedCountingFrame;
    ASSERT_TRUE(w->Create(QStringLiteral("Counting"), WS_OVERLAPPEDWINDOW, QRect(40, 40, 200, 120)));
    manager->RegisterFrame(w);
    CGlobal& g = Global();
    const ScopeExit restore([&] { g.SetFeedDown(true, false); });
    g.SetFeedDown(true, true);
    EXPECT_EQ(w->changes, 1);
    g.SetFeedDown(true, true); // no change
    EXPECT_EQ(w->changes, 1);
    g.SetFeedDown(true, false);
    EXPECT_EQ(w->changes, 2);
    EXPECT_FALSE(w->GetWindowText().contains(QStringLiteral("Stale")));
}

class ShutdownQuestionTest : public MenuWindowsTest {};

// A window the desktop lists (a Stock Watch).
class CListedFrame : public CBaseFrame {
public:
    CListedFrame() { m_nWindowType = 104; }
    QString KindName() const override { return QStringLiteral("StockWatch"); }
};

class LayoutBeforeRestoreTest : public MenuWindowsTest {};

// The layout commands need no finished start-up: Save Layout before the login's restore has begun
// leaves the desktop file's list as it is, and saves once the restore has opened its windows.
TEST_F(LayoutBeforeRestoreTest, SaveLayoutWaitsForTheLoginsRestore)
{
    CGlobal& g = Global();
    manager->m_bDesktopRestored = false; // logged in, the data still coming
    const QString layout = folder->Path(QStringLiteral("Early.lyt"));
    ASSERT_TRUE(Ini::WriteString(QStringLiteral("Base"), QStringLiteral("OpenApps"), QStringLiteral("104"),
                                 g.m_desktopFile));
    g.m_layoutPath = layout;
    QString notice; // the save's notice, whenever it comes
    ModalScript script;
    script.ThenAnswer(notice, IDOK);
    frame->SendMessage(WM_COMMAND, ID_FILE_SAVE_LAYOUT, 0);
    EXPECT_TRUE(notice.isEmpty());
    EXPECT_FALSE(QFile::exists(layout));
    EXPECT_EQ(Ini::ReadString(QStringLiteral("Base"), QStringLiteral("OpenApps"), {}, g.m_desktopFile),
              QStringLiteral("104"));

    // The end of the start-up: the restore opens the listed window, then the save runs.
    manager->m_restoreDesktop = [this, &g] {
        auto* w = new CListedFrame;
        ASSERT_TRUE(w->Create(QStringLiteral("Watch"), WS_OVERLAPPEDWINDOW, QRect(40, 40, 200, 120)));
        manager->RegisterFrame(w);
        g.m_desktopRestored = true;
    };
    const quint32 rights = std::exchange(g.m_stationCfg.m_features[0], 0u); // no satellite of the start
    const bool ready = std::exchange(g.m_dataReady, true);
    manager->FinishStartup();
    g.m_dataReady = ready;
    g.m_stationCfg.m_features[0] = rights;
    EXPECT_EQ(notice, QStringLiteral("Layout Early.lyt saved successfully."));
    for (const QString& file : {g.m_desktopFile, layout})
        EXPECT_EQ(Ini::ReadString(QStringLiteral("Base"), QStringLiteral("OpenApps"), {}, file), QStringLiteral("104"))
            << file.toStdString();
    EXPECT_TRUE(g.m_layoutSaveAfterRestore.isEmpty());
}

TEST_F(ShutdownQuestionTest, AWindowAskingInItsStartUpOutlivesTheQuestion)
{
    bool whole = false;
    int answer = 0;
    const QString question = ShutDownDuringStartupQuestion([&] {
        auto* w = new CAskingFrame;
        ASSERT_TRUE(w->Create(QStringLiteral("Asking"), WS_OVERLAPPEDWINDOW, QRect(40, 40, 200, 120)));
        w->ShowWindow(SW_SHOW);
        manager->RegisterFrame(w);
        whole = w->StartUp();
        answer = w->answer;
    });
    EXPECT_TRUE(question.contains(QLatin1String("Go on?"))) << question.toStdString();
    EXPECT_TRUE(whole);
    EXPECT_EQ(answer, IDYES); // the default button, as nobody answered
}

} // namespace
