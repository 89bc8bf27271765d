// Choosing servers: the server list, the server-list file, the port rule.
#include <gtest/gtest.h>

#include <QFile>
#include <QSet>
#include <sys/stat.h>

#include "common/DialogsTestUtil.h"
#include "common/TestFiles.h"
#include "core/global/Global.h"
#include "session/SessionTestUtil.h"
#include "common/TestHooks.h"

namespace {

// Writes the server-list file as UTF-16 into the temporary directory. TempWorkDir has already made
// that directory the current one, so the loader finds the file under its relative name.
void WriteScsd(const TempWorkDir& dir, const QString& text)
{
    WriteUtf16File(dir.Path("$JuxScsd.dat"), text);
}

} // namespace

// The list gives 12 ms as the fastest matching server, and the limit is inclusive: h17 is 17 - 12
// = 5 ms behind and counts, h18 is 6 ms behind and does not. The -1 entry must not pass as the
// fastest. The last two entries have a ping of 0, so they would pull the minimum down and shut out
// the others if type or region were ignored.
TEST(ServerChoice, FastestWithinFiveMilliseconds)
{
    CGlobal g;
    g.m_serverList = {TestLoginServer("CS", "", "h12", 1, 12),  TestLoginServer("CS", "", "h15", 2, 15),
                      TestLoginServer("CS", "", "h17", 3, 17),  TestLoginServer("CS", "", "h18", 4, 18),
                      TestLoginServer("CS", "", "hneg", 5, -1), TestLoginServer("QCS", "", "q", 6, 0),
                      TestLoginServer("CS", "NA", "na", 7, 0)};
    QSet<QString> chosen;
    // The pick varies from call to call, so it is repeated until each eligible host has almost
    // certainly turned up. With an even spread over three hosts, missing one in 300 draws is
    // practically impossible.
    for (int i = 0; i < 300; ++i) {
        QString host;
        int port = 0;
        ASSERT_TRUE(g.SelectServer("CS", "", host, port));
        chosen.insert(host);
    }
    EXPECT_EQ(chosen, (QSet<QString>{"h12", "h15", "h17"}));
}

TEST(ServerChoice, AvoidedAndChosenServers)
{
    TempWorkDir dir;
    CGlobal g;
    QStringList log;
    const ScopedLogSink logHook(g, [&](const QString& line) { log.append(line); });
    g.m_serverList = {TestLoginServer("CS", "", "only", 19000, 3)};
    // Host and port together name the server to avoid. It is the only entry in the list, so
    // excluding it leaves no candidate.
    g.m_csToAvoid = {"only", 19000};
    QString host;
    int port = 0;
    EXPECT_FALSE(g.SelectServer("CS", "", host, port));
    // The avoided server must still be set after the failed SelectServer above, otherwise this
    // call would find "only" and create a socket.
    g.ConnectDataSocket(true);
    EXPECT_TRUE(log.contains("Missing CS connection parameters"));
    EXPECT_EQ(g.m_pDataSocket, nullptr);
    EXPECT_FALSE(g.m_csToAvoid.IsSet()); // cleared after the choice

    // The trader's choice wins, also over an empty list.
    g.m_serverList.clear();
    g.m_chosenCs = {"mine", 19001};
    EXPECT_TRUE(g.SelectServer("CS", "", host, port));
    EXPECT_EQ(host, "mine");
    EXPECT_EQ(port, 19001);
    // Slot 3 of the chosen quote servers belongs to EUROPE. The choice does not spill over to
    // other regions, so with the list empty the NA request below fails.
    g.m_chosenQcs[3] = {"eu", 7000};
    EXPECT_TRUE(g.SelectServer("QCS", "EUROPE", host, port));
    EXPECT_EQ(host, "eu");
    EXPECT_FALSE(g.SelectServer("QCS", "NA", host, port));
    g.ShutdownSession();
}

// In the cases without server parameters, 19050 is used in the connect-server mode or with the
// secure-port bit set, and 19000 otherwise, whichever of the two ports was configured. With server
// parameters the configured port stays: {true, false, true, 19000} keeps 19000 although the mode
// alone would give 19050.
TEST(ServerChoice, PortRule)
{
    const struct {
        bool scsd, securePort, serverParams;
        int port, expected;
    } cases[] = {
        {true, false, false, 19000, 19050},  {true, false, false, 19050, 19050}, {false, false, false, 19050, 19000},
        {false, false, false, 19000, 19000}, {false, true, false, 19000, 19050}, {false, false, true, 19050, 19050},
        {true, false, true, 19000, 19000},
    };
    for (const auto& c : cases) {
        TempWorkDir dir;
        // A new CGlobal for each case keeps the mode, features and log of one case out of the
        // next.
        CGlobal g;
        QStringList log;
        const ScopedLogSink logHook(g, [&](const QString& line) { log.append(line); });
        g.m_scsdMode = c.scsd;
        g.m_stationCfg.m_features[3] = c.securePort ? CStationCfg::SecurePortBit : 0;
        g.m_cmdInfo.m_bServerParams = c.serverParams;
        g.m_dataServer = {"127.0.0.1", c.port};
        g.ConnectDataSocket(false);
        // The log line carries the port after the rule was applied, so the check needs no server
        // listening on it.
        EXPECT_TRUE(log.contains(QString("ConnectDataSocket(127.0.0.1:%1)").arg(c.expected)))
            << c.port << " " << log.join('|').toStdString();
        g.ShutdownSession();
    }
}

TEST(ServerChoice, ServerListFileRoundRobin)
{
    TempWorkDir dir;
    // The text mixes in blank lines and leading spaces on purpose: they must neither become
    // entries nor stay part of an address.
    WriteScsd(dir, "\r\n  10.0.0.1,19000\r\n10.0.0.2,19001\r\n\r\n10.0.0.3,19002\r\n");
    CGlobal g;
    ScriptedSession ui;
    g.SetLoginUi(&ui);
    g.SetSessionHost(&ui);
    ui.progressShown = true;
    ASSERT_TRUE(g.LoadScsdServers());
    EXPECT_EQ(g.m_scsdServerList, (QStringList{"10.0.0.1,19000", "10.0.0.2,19001", "10.0.0.3,19002"}));
    // A random start at index 1: the attempts use 2, 0 and 1, each once.
    g.m_scsdIndex = 1;
    // The attempt count limits a round to the length of the list, so it is reset together with the
    // index. The index moves on before it is used: from 1 to 2, then it wraps to 0, then 1.
    g.m_scsdAttempts = 0;
    const char* expected[] = {"10.0.0.3", "10.0.0.1", "10.0.0.2"};
    for (const char* host : expected) {
        ASSERT_TRUE(g.SelectNextScsdServer());
        EXPECT_EQ(g.m_dataServer.host, host);
    }
    EXPECT_EQ(g.m_dataServer.port, 19001);
    // Three attempts have used up the three entries, so the fourth fails, shows the message and
    // asks for an exit without confirmation.
    EXPECT_FALSE(g.SelectNextScsdServer());
    EXPECT_EQ(ui.exits, 1);
    EXPECT_FALSE(ui.lastExitConfirm);
    ASSERT_EQ(ui.messages.size(), 1);
    EXPECT_TRUE(ui.messages[0].contains("Unable to connect and/or redirect from SCSD."));
    EXPECT_TRUE(ui.progressLines.last().endsWith("Unable to connect to and/or redirect from SCSD (Trader ID?)"));

    // The quiet switch cycles without end.
    g.m_cmdInfo.m_bTorvane = true;
    // Seven calls go round the three entries more than twice, well past the point where the limit
    // stopped the attempts above.
    for (int i = 0; i < 7; ++i)
        EXPECT_TRUE(g.SelectNextScsdServer());

    // The random start lies in the list.
    for (int i = 0; i < 20; ++i) {
        // Each load draws a new start index. Repeating it gives an index of 3, one past the last
        // entry, a chance to show up.
        ASSERT_TRUE(g.LoadScsdServers());
        EXPECT_GE(g.m_scsdIndex, 0);
        EXPECT_LT(g.m_scsdIndex, 3);
    }
}

TEST(ServerChoice, ServerListFileFaults)
{
    TempWorkDir dir;
    CGlobal g;
    ScriptedSession ui;
    g.SetLoginUi(&ui);
    g.SetSessionHost(&ui);
    // No file: the program closes.
    EXPECT_FALSE(g.LoadScsdServers());
    EXPECT_EQ(ui.exits, 1);
    ASSERT_EQ(ui.messages.size(), 1);
    EXPECT_EQ(ui.messages[0], "Error: Unable to open ./$JuxScsd.dat.");

    // A pipe under its name (which held the start for ever) is no file: the same, at once.
    ASSERT_EQ(::mkfifo("$JuxScsd.dat", 0600), 0);
    // Opening a pipe for reading normally blocks until a writer appears, so the loader has to turn
    // it down without waiting on it.
    EXPECT_FALSE(g.LoadScsdServers());
    EXPECT_EQ(ui.exits, 2);
    ASSERT_EQ(ui.messages.size(), 2);
    EXPECT_EQ(ui.messages[1], "Error: Unable to open ./$JuxScsd.dat.");
    // The pipe must go before the next file is written under the same name, or that write would
    // meet the pipe instead of creating a file.
    QFile::remove("$JuxScsd.dat");

    // A line without a port gives no server; an address is cut to 30 characters.
    WriteScsd(dir, "no-port-here\n" + QString(40, 'a') + ",19000\n");
    ASSERT_TRUE(g.LoadScsdServers());
    // With two entries, starting from index 1 makes the first attempt wrap to entry 0, the line
    // without a port, and the second use entry 1, the long address.
    g.m_scsdIndex = 1;
    g.m_scsdAttempts = 0;
    ASSERT_TRUE(g.SelectNextScsdServer());
    // SelectNextScsdServer returns true even for the unusable line. Its result alone does not say
    // that a server was set; IsSet() does.
    EXPECT_FALSE(g.m_dataServer.IsSet());
    ASSERT_TRUE(g.SelectNextScsdServer());
    EXPECT_EQ(g.m_dataServer.host, QString(30, 'a'));
    EXPECT_EQ(g.m_dataServer.port, 19000);

    // An empty file changes nothing and lets the login go on.
    WriteScsd(dir, "");
    ASSERT_TRUE(g.LoadScsdServers());
    EXPECT_TRUE(g.SelectNextScsdServer());
}

TEST(ServerChoice, QuoteServersFromTheServerList)
{
    TempWorkDir dir;
    CGlobal g;
    g.m_serverList = {TestLoginServer("QCS", "NA", "127.0.0.1", 1, 4), TestLoginServer("QCS", "OPT", "127.0.0.1", 2, 4),
                      TestLoginServer("CS", "", "127.0.0.1", 3, 4)};
    g.ConnectQuoteFeeds();
    ASSERT_EQ(g.m_quoteServers.size(), 1); // no options right: no OPT server
    EXPECT_EQ(g.m_quoteServers[0].region, "NA");
    EXPECT_TRUE(g.m_quoteFeedsStarted);
    EXPECT_FALSE(g.AllQuoteServersInUse());

    // The option right is a bit in the first feature word. Calling ConnectQuoteFeeds again
    // rebuilds the list rather than adding to it, so the result is two servers and not three.
    g.m_stationCfg.m_features[0] = 1u << 20; // options
    g.ConnectQuoteFeeds();
    ASSERT_EQ(g.m_quoteServers.size(), 2);
    EXPECT_EQ(g.m_quoteServers[1].region, "OPT");

    // From the command line: pairs up to the shorter list, without a region.
    g.m_cmdInfo.ParseCommandLine(
        {"/ServerParams", "/QuoteServerIP:127.0.0.1", "/QuoteServerIP:127.0.0.2", "/QuoteServerPort:4"});
    g.ConnectQuoteFeeds();
    ASSERT_EQ(g.m_quoteServers.size(), 1);
    EXPECT_EQ(g.m_quoteServers[0].host, "127.0.0.1");
    EXPECT_EQ(g.m_quoteServers[0].port, 4);
    EXPECT_TRUE(g.m_quoteServers[0].region.isEmpty());
    g.ShutdownSession();
    // Shutdown leaves the server entry in place without a link in use, hence false. Once the list
    // is cleared, no server is left unconnected and the answer is true.
    EXPECT_TRUE(g.AllQuoteServersInUse() == false);
    g.m_quoteServers.clear();
    EXPECT_TRUE(g.AllQuoteServersInUse());
}

TEST(ServerChoice, VersionNumber)
{
    EXPECT_EQ(CGlobal::GetVersionText(), "10.10.1");
    EXPECT_EQ(CGlobal::ParseVersionNumber("10.10.1"), 10100100);
    EXPECT_EQ(CGlobal::ParseVersionNumber("1.2.3.4"), 1020304);
}
