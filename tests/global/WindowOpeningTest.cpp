// Opening windows: rights, the per-kind limit, single-instance kinds, the desktop restore chain
// (sections by instance, older monitor codes, satellites it waits for, but not for ever) and layouts.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>

#include "core/cache/WindowHost.h"
#include "core/global/Global.h"
#include "platform/IniFile.h"
#include "platform/ResourceIds.h"
#include "platform/Resources.h"
#include "protocol/transport/DataSocket.h"
#include "common/TestHooks.h"

namespace {

// A window layer that records what the opening asks of it; its windows are tokens.
class OpeningHost : public CWindowHost {
public:
    // One record for each window created, kept after the window closes with open set to false.
    // savedAs holds the instance number from the last save and stays at -1 if the window was not
    // saved.
    struct Window {
        int type = 0;
        QString section;
        bool restoring = false;
        int linkGroup = 0;
        bool join = false;
        QString symbol;
        char filter = 0;
        bool open = true;
        int savedAs = -1;
    };
    std::vector<Window> windows;
    QStringList events;
    // Makes CreateWindowFrame return null, as when a window cannot be built.
    bool failCreate = false;
    // The main-window commands this host claims to handle. The restore chain waits for a satellite
    // only if its start command is among them.
    QSet<UINT> handledCommands;
    QList<UINT> postedCommands;
    QStringList messages;
    // Keys have the form section/key, such as OES-LevelOne/AutoLink; a missing key yields the
    // caller's default.
    QHash<QString, int> settings;

    // Turns a position in windows into a fake frame pointer: position 0 becomes 16 and position 2
    // becomes 48. Adding one keeps the first token from being null. No object lies behind it, so a
    // token may be passed around and compared but must not be dereferenced.
    static CBaseFrame* Token(size_t index) { return reinterpret_cast<CBaseFrame*>(quintptr(index + 1) * 16); }
    // The reverse of Token: 48 / 16 - 1 gives 2. Null has no position, since 0 - 1 wraps to a huge
    // number, so callers must rule it out first.
    static size_t Index(CBaseFrame* frame) { return size_t(reinterpret_cast<quintptr>(frame) / 16 - 1); }
    // Lists the sections in order of creation, closed windows included.
    QStringList Sections() const
    {
        QStringList list;
        for (const Window& w : windows)
            list << w.section;
        return list;
    }

    // Closed records stay in the vector, so open has to be tested here or they would still count
    // towards the limit.
    int CountFramesOfType(int type) override
    {
        int n = 0;
        for (const Window& w : windows)
            n += w.open && w.type == type ? 1 : 0;
        return n;
    }
    CBaseFrame* FindFrameOfType(int type) override
    {
        // Searches from the oldest record, so when a limit is reached it is the first window still
        // open that comes to the front.
        for (size_t i = 0; i < windows.size(); ++i)
            if (windows[i].open && windows[i].type == type) return Token(i);
        return nullptr;
    }
    void ActivateFrame(CBaseFrame* frame) override
    {
        // A null frame is logged as type 0, because Index cannot be used on it.
        events << QStringLiteral("activate %1").arg(frame ? windows[Index(frame)].type : 0);
    }
    CBaseFrame* CreateWindowFrame(const CWindowOpenArgs& args, bool& refused) override
    {
        // With refused false, a null result counts as a failure and not as a deliberate refusal,
        // which is what leads to the error message.
        refused = false;
        if (failCreate) return nullptr;
        Window w;
        w.type = args.windowType;
        w.section = args.section;
        w.restoring = args.restoring;
        w.symbol = args.symbol;
        w.filter = args.filter;
        w.join = args.joinLinkGroup;
        w.linkGroup = args.linkGroup;
        windows.push_back(w);
        // The record has just been added at the end, so its position is size - 1. Records are not
        // removed while their tokens are in use, which keeps older tokens pointing at the right
        // ones.
        return Token(windows.size() - 1);
    }
    void ShowNewWindow(CBaseFrame* frame, const CWindowOpenArgs&) override
    {
        events << QStringLiteral("open %1").arg(windows[Index(frame)].section);
    }
    bool RunMainWindowCommand(UINT id) override
    {
        // The command is logged whether or not it is handled; only the return value tells the
        // opening whether a program was started.
        events << QStringLiteral("command %1").arg(id);
        return handledCommands.contains(id);
    }
    // Posted commands are only collected, so a test can check that one was asked for without
    // running it.
    void PostMainWindowCommand(UINT id) override { postedCommands << id; }
    int ReadSettingInt(const QString& section, const QString& key, int def) override
    {
        return settings.value(section + QLatin1Char('/') + key, def);
    }
    // A fixed number, easily recognised in a window's linkGroup.
    int FindFreeLinkGroup() override { return 7; }
    void ShowMessageBox(const QString& text, int) override { messages << text; }
    void ShowProgressWindow(const QString& text, int step) override
    {
        events << QStringLiteral("progress %1 %2").arg(text).arg(step);
    }
    void CloseProgressWindow() override { events << QStringLiteral("progress closed"); }
    int FrameWindowType(CBaseFrame* frame) override { return windows[Index(frame)].type; }
    // Keeps only the number given to the frame and writes no settings, so a test can check the
    // numbering by itself.
    void SaveFrameState(CBaseFrame* frame, int instance) override { windows[Index(frame)].savedAs = instance; }
    void CloseFrameWithoutSaving(CBaseFrame* frame) override
    {
        // The record is marked, not erased; erasing it would shift the positions behind the tokens
        // of later windows.
        windows[Index(frame)].open = false;
        events << QStringLiteral("close %1").arg(windows[Index(frame)].type);
    }
    void SetMainTitle(const QString& title) override { events << QStringLiteral("title ") + title; }
};

class WindowOpeningTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        LoadResourceLibrary(QStringLiteral(ORVIX_BINARY_DIR "/OrvixRes_ENG"));
        // Without a temporary folder the test stops here, before any settings path is set.
        ASSERT_TRUE(dir.isValid());
        // The settings migration stamps ".\$JuxValues.ini" of the working folder.
        previous = QDir::currentPath();
        QDir::setCurrent(dir.path());
        // Both settings files lie in the temporary folder, so each test starts without a saved
        // desktop and leaves nothing behind.
        g.m_desktopFile = dir.filePath(QStringLiteral("$JuxLast.ini"));
        g.m_valuesFile = dir.filePath(QStringLiteral("$JuxValues.ini"));
        g.SetWindowHost(&host);
        // This name opens the window title that the layout tests expect, as in "TRADER1 -
        // [Day.lyt] ".
        g.m_cmdInfo.m_strPid = QStringLiteral("TRADER1");
        CStationCfg& cfg = g.m_stationCfg;
        // Fills the profile texts. If one were empty, a restore would end by posting the command
        // for the profile window, and tests that expect no posted command would fail.
        cfg.m_name = cfg.m_email = cfg.m_city = cfg.m_state = cfg.m_country = QStringLiteral("x");
    }
    void TearDown() override
    {
        // Frames of the fake host are only tokens: the lists must not outlive it.
        g.m_allFrames.clear();
        // The refresh lists hold the same tokens as m_allFrames, so they are emptied with it.
        g.m_fastRefreshFrames.clear();
        g.m_refreshFrames2.clear();
        g.m_localClients.clear();
        // host is declared after g and so is destroyed before it. Detaching it here keeps g from
        // holding a pointer to a host that is gone.
        g.SetWindowHost(nullptr);
        // The working folder belongs to the whole process. It is put back before dir is destroyed,
        // so later tests do not run in a deleted folder.
        QDir::setCurrent(previous);
    }
    // list holds window-type codes separated by spaces, in the order in which the restore opens
    // them. A code that appears twice stands for two windows.
    void SetOpenApps(const QString& list)
    {
        Ini::WriteString(QStringLiteral("Base"), QStringLiteral("OpenApps"), list, g.m_desktopFile);
    }
    void LiteMode(int limit, quint32 liteBits = 0xFFFFFFFFu)
    {
        // The lite-mode bit is added to whatever is passed, so liteBits of 0 means lite mode with
        // nothing granted, and the default grants every right in the word.
        g.m_stationCfg.m_features[2] = liteBits | CStationCfg::LiteModeBit;
        g.m_stationCfg.m_maxWndPerType = limit;
    }

    QTemporaryDir dir;
    QString previous;
    CGlobal g;
    OpeningHost host;
};

TEST_F(WindowOpeningTest, WindowLimitByMode)
{
    // 99999 stands for no limit in practice; outside lite mode it is returned even when the
    // station has a limit of its own.
    EXPECT_EQ(g.GetWindowLimit(), 99999);
    g.m_stationCfg.m_maxWndPerType = 3;
    EXPECT_EQ(g.GetWindowLimit(), 99999) << "only lite mode limits";
    LiteMode(3);
    EXPECT_EQ(g.GetWindowLimit(), 3);

    // A limit of 2 stops the third window and brings the first to the front; 0 means no limit.
    const std::pair<int, size_t> cases[] = {{2, 2}, {1, 1}, {0, 4}, {-1, 4}};
    for (const auto& [limit, opened] : cases) {
        // The host's records and g's frame list are cleared together, since the tokens in the list
        // are positions in these records.
        host.windows.clear();
        g.m_allFrames.clear();
        LiteMode(limit);
        for (int i = 0; i < 4; ++i)
            g.OpenNewsWindow();
        // With a limit of 2, the first two calls find 0 and 1 windows and open one each; the third
        // and fourth find 2 and open none. With 0 or -1 all four open.
        EXPECT_EQ(host.windows.size(), opened) << limit;
    }
    // 120 is the news window's type code; the entry comes from a call that found the limit
    // reached.
    EXPECT_TRUE(host.events.contains(QStringLiteral("activate 120")));
}

TEST_F(WindowOpeningTest, ChartWindowsAndChartProgramShareOneCount)
{
    LiteMode(2);
    CDataSocket chartProgram;
    // A connected satellite is known by its process type, and 118 is the code of the chart program
    // as well as of the chart window. This is why the count below is 1 before any window is open.
    chartProgram.m_peerProcessType = 118;
    g.m_localClients.append(&chartProgram);
    EXPECT_EQ(g.CountWindowsOfType(118), 1);
    g.OpenChartWindow(false, QStringLiteral("IBM US"));
    ASSERT_EQ(host.windows.size(), 1u);
    // The space in the symbol has become a hyphen on its way to the window.
    EXPECT_EQ(host.windows[0].symbol, "IBM-US");
    g.OpenChartWindow(false);
    EXPECT_EQ(host.windows.size(), 1u) << "one chart window and one chart program reach the limit of 2";
    // With the program gone the count falls from 2 to 1, so the next window fits under the limit.
    g.m_localClients.clear();
    g.OpenChartWindow(false);
    EXPECT_EQ(host.windows.size(), 2u);
}

TEST_F(WindowOpeningTest, SingleInstanceKindsAndRights)
{
    g.OpenClock(false);
    // A second call for a single-instance kind brings the first window to the front and creates
    // nothing, although no limit is set outside lite mode.
    g.OpenClock(false);
    g.OpenActivityLog(false);
    g.OpenNotificationLog(false);
    // Windows opened by hand get instance 0 in their section name; restored ones are numbered from
    // 1, apart from MarketWatch.
    EXPECT_EQ(host.Sections(), (QStringList{"Clock-0", "ActivityLog-0", "NotifLog-0"}));
    EXPECT_TRUE(host.events.contains(QStringLiteral("activate 116")));

    // Lite mode without the Level I bit: nothing opens and nothing is said.
    LiteMode(0, 0);
    g.OpenLevelOneWindow(false, QStringLiteral("IBM"));
    g.OpenOrderMaintWindow(1, QStringLiteral(" K "), 0); // permission word 0 bit 3 missing
    EXPECT_EQ(host.windows.size(), 3u);
    g.m_positionsOnly = true;
    // All lite rights are granted again and the limit is off, so only m_positionsOnly can be what
    // stops the Trade Summary.
    LiteMode(0);
    g.OpenTradeSummary();
    EXPECT_EQ(host.windows.size(), 3u) << "no Trade Summary in a positions-only session";
    EXPECT_TRUE(host.messages.isEmpty());

    // Trade maintenance: bit 18 for a new trade, bit 3 for an existing one.
    g.m_stationCfg.m_features[0] = 1u << 18;
    // The first argument is the trade number: 5 is an existing trade and needs bit 3, which is not
    // set. Below, 0 asks for a new trade, for which bit 18 is enough.
    g.OpenTradeMaintWindow(5, QString(), 0);
    EXPECT_EQ(host.windows.size(), 3u);
    g.OpenTradeMaintWindow(0, QString(), 0);
    EXPECT_EQ(host.windows.size(), 4u);
}

TEST_F(WindowOpeningTest, FailedCreationIsReportedAndListsNothing)
{
    host.failCreate = true;
    g.OpenTopTen();
    // A frame that could not be created must not be entered in the list, which later code walks to
    // save and close windows.
    EXPECT_TRUE(g.m_allFrames.isEmpty());
    EXPECT_EQ(host.messages, QStringList{"Failed to create empty document."});
}

TEST_F(WindowOpeningTest, RefreshListsByKind)
{
    g.OpenLevelTwoWindow(false);
    g.OpenLevelOneWindow(false);
    g.OpenBasketWindow();
    g.OpenClock(false);
    // Every opened frame is in m_allFrames. The basket is in both refresh lists and the clock in
    // neither, so four windows give two entries in each.
    EXPECT_EQ(g.m_allFrames.size(), 4);
    EXPECT_EQ(g.m_fastRefreshFrames.size(), 2); // Level II and the basket
    EXPECT_EQ(g.m_refreshFrames2.size(), 2);    // Level I and the basket
}

TEST_F(WindowOpeningTest, CompanionWindowsOfOrderEntry)
{
    // OpenTasChart brings up two more windows beside the order entry, of types 162 and 105.
    // AutoLink puts the order entry in a free link group, here the host's fixed 7.
    host.settings[QStringLiteral("OES-LevelOne/OpenTasChart")] = 1;
    host.settings[QStringLiteral("OES-LevelOne/AutoLink")] = 1;
    g.OpenLevelOneWindow(false, QStringLiteral("IBM"));
    ASSERT_EQ(host.windows.size(), 3u);
    EXPECT_EQ(host.windows[0].type, 101);
    EXPECT_EQ(host.windows[0].linkGroup, 7);
    EXPECT_EQ(host.windows[1].type, 162);
    EXPECT_TRUE(host.windows[1].join);
    EXPECT_EQ(host.windows[2].type, 105);
    // The symbol is handed on to the companion as well.
    EXPECT_EQ(host.windows[2].symbol, "IBM");
    // Restored windows bring no companions.
    g.OpenLevelOneWindow(true, QStringLiteral("IBM"));
    EXPECT_EQ(host.windows.size(), 4u);
}

TEST_F(WindowOpeningTest, RestoreReopensEachWindowFromItsSection)
{
    // Thirteen codes yield twelve windows, because 999 is no known kind and is passed over without
    // ending the chain. The two 101 entries become OrderEntry-1 and OrderEntry-2, so each window
    // finds its own saved section.
    SetOpenApps(QStringLiteral("101 101 104 107 108 116 123 143 115 999 103 156 128"));
    g.RestoreDesktop();
    EXPECT_EQ(host.Sections(), (QStringList{"OrderEntry-1", "OrderEntry-2", "StockWatch-1", "ActivityLog-1",
                                            "Messenger-1", "Clock-1", "Alerts-1", "NotifLog-1", "MarketWatch-0",
                                            "TradingMonitor-1", "SingleMonitor-1", "FuturesMonitor-1"}));
    EXPECT_TRUE(host.windows[0].restoring);
    // The three monitor codes at the end of the list differ in the filter they set: 103 gives 'E',
    // 156 none and 128 'F'.
    EXPECT_EQ(host.windows[9].filter, 'E');
    EXPECT_EQ(host.windows[10].filter, 0);
    EXPECT_EQ(host.windows[11].filter, 'F');
    EXPECT_TRUE(g.m_desktopRestored);
    // Without the reset the next restore would go on at OrderEntry-3 and miss the saved sections.
    EXPECT_EQ(g.InstanceNumber(101), 0) << "the counters are reset at the end";
    EXPECT_TRUE(host.events.contains(QStringLiteral("progress Opening apps... 76")));
    EXPECT_TRUE(host.events.contains(QStringLiteral("progress closed")));
    // All the profile texts are filled in, so nothing asks for the profile.
    EXPECT_TRUE(host.postedCommands.isEmpty());
    // Once restored, a second restore does nothing until a layout is loaded.
    g.RestoreDesktop();
    EXPECT_EQ(host.windows.size(), 12u);
}

// A desktop naming more windows than its list is read for (10,000 order entries) opens those read and
// names in the log how many were left out.
TEST_F(WindowOpeningTest, WindowsPastTheListsBoundAreNamedInTheLog)
{
    QStringList types;
    for (int i = 0; i < 10000; ++i)
        types.append(QStringLiteral("101"));
    SetOpenApps(types.join(u' '));
    QStringList log;
    // The sink refers to log, so log is declared first and outlives it.
    const ScopedLogSink logHook(g, [&](const QString& line) { log.append(line); });
    g.RestoreDesktop();
    // How many windows open is measured, not assumed: the checks allow 201 to 299, and the log
    // line must name exactly the rest. With 250 opened it would have to say 9750.
    const int opened = int(host.windows.size());
    EXPECT_GT(opened, 200);
    EXPECT_LT(opened, 300);
    // The size of 1 also demands that the notice is written once and not once for each window left
    // out.
    EXPECT_EQ(log.filter(QStringLiteral("Desktop: %1 of the 10000 windows in OpenApps not opened").arg(10000 - opened)).size(), 1)
        << log.join(u'|').toStdString();
}

TEST_F(WindowOpeningTest, EmptyDesktopLeavesTheRestoreOpen)
{
    g.RestoreDesktop();
    // With no windows listed the restore is not marked as done, so a later call can still run, as
    // the second half of this test does.
    EXPECT_FALSE(g.m_desktopRestored);
    EXPECT_TRUE(host.events.isEmpty()) << "no progress window";
    // A missing trader profile text asks for the profile at the end of a restore.
    g.m_stationCfg.m_city.clear();
    SetOpenApps(QStringLiteral("116"));
    g.RestoreDesktop();
    EXPECT_TRUE(g.m_desktopRestored);
    // The list must hold exactly this one command, so the profile is asked for once.
    EXPECT_EQ(host.postedCommands, QList<UINT>{ID_EDIT_PROFILE_ALT});
}

TEST_F(WindowOpeningTest, RestoreWaitsForTheSatelliteItStarted)
{
    // Claiming the chart command makes the chain believe that the program was started, so it stops
    // at 118 and holds 102 back.
    host.handledCommands = {ID_WND_CLASSIC_CHART};
    SetOpenApps(QStringLiteral("101 118 102"));
    g.RestoreDesktop();
    EXPECT_EQ(host.Sections(), QStringList{"OrderEntry-1"});
    // The code of the satellite being waited for; only a client that identifies itself with this
    // type lets the chain go on.
    EXPECT_EQ(g.m_restoreWaitType, 118);
    g.OnSatelliteIdentified(119); // another satellite does not end the wait
    EXPECT_EQ(host.windows.size(), 1u);
    g.OnSatelliteIdentified(118);
    // The identification itself resumes the chain, and 102 is open by the time the call returns.
    EXPECT_EQ(host.Sections(), (QStringList{"OrderEntry-1", "LevelTwo-1"}));
    EXPECT_TRUE(g.m_desktopRestored);
}

TEST_F(WindowOpeningTest, RestoreGoesOnWhenTheSatelliteNeverConnects)
{
    QStringList log;
    const ScopedLogSink logHook(g, [&](const QString& line) { log << line; });
    host.handledCommands = {ID_DDE_SERVER};
    // A wait of 30 ms keeps the test short. The program is never identified here, so only this
    // timeout can end the wait.
    g.m_satelliteWaitMs = 30;
    SetOpenApps(QStringLiteral("119 164"));
    g.RestoreDesktop();
    // RestoreDesktop returns while the chain is still waiting; 164 comes after 119 and must not be
    // open yet.
    EXPECT_TRUE(host.windows.empty());
    QElapsedTimer timer;
    timer.start();
    // The timeout is delivered by the event loop, so events have to be processed for it to fire.
    // The cap of 5000 ms turns a chain that never resumes into a failed check instead of a hanging
    // test.
    while (!g.m_desktopRestored && timer.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_TRUE(g.m_desktopRestored);
    EXPECT_EQ(host.Sections(), QStringList{"AccountValues-1"});
    EXPECT_TRUE(log.join(u'\n').contains(QStringLiteral("did not connect"))) << log.join(u'\n').toStdString();

    // A satellite command the main window does not handle: the chain does not wait at all.
    CGlobal other;
    OpeningHost quiet;
    other.SetWindowHost(&quiet);
    // The second object reads the same desktop file, so the list written next is the one it
    // restores.
    other.m_desktopFile = g.m_desktopFile;
    SetOpenApps(QStringLiteral("118 164"));
    other.RestoreDesktop();
    // quiet handles no commands, so 118 is passed over and 164 is already open when RestoreDesktop
    // returns, without any events being processed.
    EXPECT_EQ(quiet.Sections(), QStringList{"AccountValues-1"});
    // TearDown cleans up only g. quiet is destroyed before other, so other has to drop its tokens
    // and its host here.
    other.m_allFrames.clear();
    other.SetWindowHost(nullptr);
}

// ---------------------------------------------------------------- layouts

TEST_F(WindowOpeningTest, SaveLayoutNumbersEveryKindAndCopiesTheDesktop)
{
    // The clock is opened between the two order entries, which shows that the saved list keeps the
    // opening order and that each kind is counted separately.
    g.OpenLevelOneWindow(false);
    g.OpenClock(false);
    g.OpenLevelOneWindow(false);
    g.OpenAccountValues();
    const QString layout = dir.filePath(QStringLiteral("Day.lyt"));
    g.SaveLayout(layout);
    EXPECT_EQ(Ini::ReadString(QStringLiteral("Base"), QStringLiteral("OpenApps"), QString(), g.m_desktopFile),
              "101 116 101 164");
    // One counter per kind: the order entries get 1 and 2 although the clock lies between them,
    // and the clock and the account values each start at 1. A restore numbers the sections in the
    // same way, so each window finds its settings again.
    EXPECT_EQ(host.windows[0].savedAs, 1);
    EXPECT_EQ(host.windows[1].savedAs, 1) << "the clock is numbered by its own counter";
    EXPECT_EQ(host.windows[2].savedAs, 2);
    EXPECT_EQ(host.windows[3].savedAs, 1);
    EXPECT_EQ(Ini::ReadString(QStringLiteral("Base"), QStringLiteral("OpenApps"), QString(), layout),
              "101 116 101 164");
    EXPECT_EQ(host.messages, QStringList{"Layout Day.lyt saved successfully."});
    EXPECT_TRUE(host.events.contains(QStringLiteral("title TRADER1 - [Day.lyt] ")));
    // The flag is already down when SaveLayout returns, because no satellite is connected that
    // would have to answer first.
    EXPECT_FALSE(g.m_layoutSaveInProgress);
    EXPECT_EQ(g.m_layoutPath, layout);
}

// A layout saved while the restore waits for the chart program it started: the windows it has still to
// open come back, and the save, made once they are open, lists them in the layout and the desktop.
TEST_F(WindowOpeningTest, LayoutSavedDuringTheRestoreKeepsTheWindowsStillToOpen)
{
    // The chain stops at 118 with two windows still to open. A save made now would list one window
    // and lose 102 and the second 101.
    host.handledCommands = {ID_WND_CLASSIC_CHART};
    SetOpenApps(QStringLiteral("101 118 102 101"));
    g.RestoreDesktop();
    ASSERT_EQ(host.Sections(), QStringList{"OrderEntry-1"});
    const QString layout = dir.filePath(QStringLiteral("Midway.lyt"));
    g.SaveLayout(layout);
    EXPECT_FALSE(QFile::exists(layout)) << "saved before the restore was done";
    // This call finishes the restore and then carries out the save that was put off, so both
    // results can be checked right after it.
    g.OnSatelliteIdentified(118);
    EXPECT_EQ(host.Sections(), (QStringList{"OrderEntry-1", "LevelTwo-1", "OrderEntry-2"}));
    EXPECT_TRUE(g.m_desktopRestored);
    // 118 is not in the saved list: the identification is reported here without any client in
    // m_localClients.
    for (const QString& file : {g.m_desktopFile, layout})
        EXPECT_EQ(Ini::ReadString(QStringLiteral("Base"), QStringLiteral("OpenApps"), QString(), file), "101 102 101")
            << file.toStdString();
    EXPECT_EQ(host.messages, QStringList{"Layout Midway.lyt saved successfully."});
    EXPECT_EQ(g.m_layoutPath, layout);
}

TEST_F(WindowOpeningTest, LayoutSaveDoesNotWaitForeverForASatellite)
{
    // A client that claims to be connected but has no connection behind it. It lives on the stack
    // and m_localClients holds only its address, so that entry must not be used after the test
    // body ends.
    CDataSocket client;
    client.m_peerProcessType = 119;
    client.m_state = SocketStates::Ok;
    g.m_localClients.append(&client);
    // Shortens the longest wait for a satellite's answer, so the test stays quick even if the save
    // does have to wait.
    g.m_layoutSaveWaitMs = 30;
    g.OpenClock(false);
    g.SaveLayout(dir.filePath(QStringLiteral("Sat.lyt")));
    // The request could not be sent on a socket that never connected: the save ends at once.
    QElapsedTimer timer;
    timer.start();
    // Events are processed so that a save ending through a timer can finish too; the cap keeps the
    // loop from running for ever.
    while (g.m_layoutSaveInProgress && timer.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_FALSE(g.m_layoutSaveInProgress);
    // The connected satellite is saved by its process type, ahead of the program's own windows.
    EXPECT_EQ(Ini::ReadString(QStringLiteral("Base"), QStringLiteral("OpenApps"), QString(), g.m_desktopFile),
              "119 116");
}

TEST_F(WindowOpeningTest, LoadLayoutConvertsTheLayoutAndReopensIt)
{
    // This program has run before (its version is stamped), and a layout of an older version,
    // without a stamp of its own and with the older order-entry keys, is loaded.
    Ini::WriteString(QStringLiteral("SpecialValues"), QStringLiteral("MajorVersion"), QStringLiteral("10"),
                     g.m_valuesFile);
    Ini::WriteString(QStringLiteral("SpecialValues"), QStringLiteral("MinorVersion"), QStringLiteral("10"),
                     g.m_valuesFile);
    Ini::WriteString(QStringLiteral("SpecialValues"), QStringLiteral("MiniVersion"), QStringLiteral("1"),
                     g.m_valuesFile);
    const QString layout = dir.filePath(QStringLiteral("Old.lyt"));
    // The layout gets a window list and the older key Qty but no version stamp, which marks it as
    // still to be converted.
    Ini::WriteString(QStringLiteral("Base"), QStringLiteral("OpenApps"), QStringLiteral("164 120"), layout);
    Ini::WriteString(QStringLiteral("OES-General"), QStringLiteral("Qty"), QStringLiteral("300"), layout);
    g.OpenClock(false);
    // Puts g in the state after a finished restore. LoadLayout has to reopen this, or the restore
    // of the new layout would do nothing.
    g.m_desktopRestored = true;
    g.LoadLayout(layout);
    EXPECT_TRUE(host.events.contains(QStringLiteral("close 116")));
    // The layout itself is stored converted.
    EXPECT_EQ(Ini::ReadString(QStringLiteral("OES-General"), QStringLiteral("QtyToOpen"), QString(), layout), "300");
    EXPECT_EQ(Ini::ReadString(QStringLiteral("OES-General"), QStringLiteral("QtyToOpen"), QString(), g.m_desktopFile),
              "300");
    // Clock-0 is the window opened before the load; it has been closed, but its record stays in
    // the host. The two after it come from the layout and are numbered from 1.
    EXPECT_EQ(host.Sections(), (QStringList{"Clock-0", "AccountValues-1", "News-1"}));
    EXPECT_TRUE(g.m_desktopRestored);
    EXPECT_TRUE(host.events.contains(QStringLiteral("title TRADER1 - [Old.lyt] ")));

    // A layout file that is gone: the desktop stays and is written under the missing name.
    const QString gone = dir.filePath(QStringLiteral("Gone.lyt"));
    g.LoadLayout(gone);
    EXPECT_TRUE(QFile::exists(gone));
    // The new file holds the list of the desktop loaded just before, so the missing layout has not
    // emptied anything.
    EXPECT_EQ(Ini::ReadString(QStringLiteral("Base"), QStringLiteral("OpenApps"), QString(), gone), "164 120");
}

TEST_F(WindowOpeningTest, StartingLayoutIsCopiedIntoPlace)
{
    const QString layout = dir.filePath(QStringLiteral("Start.lyt"));
    Ini::WriteString(QStringLiteral("Base"), QStringLiteral("OpenApps"), QStringLiteral("116"), layout);
    // The path of the starting layout is kept in the values file, not in the desktop file that the
    // copy overwrites.
    Ini::WriteString(QStringLiteral("General"), QStringLiteral("StartingLayout"), layout, g.m_valuesFile);
    g.CopyStartingLayout();
    EXPECT_EQ(g.m_layoutPath, layout);
    // The list is now in the desktop file, but no window has been opened: the copy only prepares
    // what a later restore will read.
    EXPECT_EQ(Ini::ReadString(QStringLiteral("Base"), QStringLiteral("OpenApps"), QString(), g.m_desktopFile), "116");
    // The migration stamped the desktop file, and the stamp went back into the starting layout.
    EXPECT_EQ(Ini::ReadString(QStringLiteral("SpecialValues"), QStringLiteral("MajorVersion"), QString(), layout),
              "10");
    // Without a starting layout nothing is copied.
    Ini::WriteString(QStringLiteral("General"), QStringLiteral("StartingLayout"), QString(), g.m_valuesFile);
    // Clears the path set by the first call, so the session no longer counts that layout as its
    // own.
    g.CopyStartingLayout();
    EXPECT_TRUE(g.m_layoutPath.isEmpty());
    // Another instance's section (the settings store names it).
    Ini::WriteString(QStringLiteral("Desk B"), QStringLiteral("StartingLayout"), layout, g.m_valuesFile);
    // The argument replaces General as the section to read. General is empty at this point, so the
    // path can only come from Desk B.
    g.CopyStartingLayout(QStringLiteral("Desk B"));
    EXPECT_EQ(g.m_layoutPath, layout);
}

TEST_F(WindowOpeningTest, CloseAllTellsTheSatellitesButTheDdeServer)
{
    CDataSocket dde;
    dde.m_peerProcessType = 119;
    g.m_localClients.append(&dde);
    g.OpenClock(false);
    // The result does not tell whether windows were closed: the clock is closed, yet the answer is
    // false because the only client is the DDE server (119).
    EXPECT_FALSE(g.CloseAllWindowsNoSave());
    EXPECT_TRUE(host.events.contains(QStringLiteral("close 116")));
    CDataSocket chart;
    chart.m_peerProcessType = 118;
    g.m_localClients.append(&chart);
    // No window is open any more, so the chart program (118) alone turns the answer to true, with
    // the DDE server still in the list.
    EXPECT_TRUE(g.CloseAllWindowsNoSave());
}

} // namespace
