// The orvix program as a process: headless without a display, one instance per user, and the
// desktop session's shutdown (SIGTERM) or Ctrl-C (SIGINT) while the login dialog waits.
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <csignal>
#include <functional>
#include <memory>
#include <vector>
#include <gtest/gtest.h>

#include "common/CaseNames.h"
#include "common/FileKinds.h"
#include "common/SimBroker.h"
#include "common/TestNet.h"
#include "common/TestWait.h"
#include "platform/IniFile.h"
#include "workstation/DeskProcess.h"

namespace {
const QString kProgram = QStringLiteral(ORVIX_BINARY_DIR "/workstation/orvix");
const QString kUnskinnedProgram = QStringLiteral(ORVIX_BINARY_DIR "/workstation/orvix-unskinned");

// One orvix process in a working folder of its own; every instance of a test shares the
// runtime folder (where the single-instance lock lives).
class Workstation {
public:
    Workstation(const QString& runtime, const QStringList& args, const QString& password = {},
                const QString& program = kProgram, const std::function<void(const QString&)>& prepare = {})
    {
        if (prepare) prepare(home.path()); // the working folder's files before the start
        QProcessEnvironment env = HeadlessEnvironment(runtime);
        if (!password.isEmpty()) env.insert(QStringLiteral("ORVIX_PASSWORD"), password);
        // Freed memory is overwritten, so a use after free ends in a crash rather than in luck.
        env.insert(QStringLiteral("MALLOC_PERTURB_"), QStringLiteral("165"));
        proc.setProcessEnvironment(env);
        proc.setWorkingDirectory(home.path());
        proc.start(program, args);
    }
    ~Workstation()
    {
        if (proc.state() != QProcess::NotRunning) {
            proc.kill();
            proc.waitForFinished(5000);
        }
    }
    bool WaitForLog(const QString& text, int ms)
    {
        return WaitFor([&] { return ReadDeskLog(home.path()).contains(text); }, ms);
    }
    bool Finish(int ms) { return proc.state() == QProcess::NotRunning || proc.waitForFinished(ms); }
    QString Base(const char* key) const
    {
        return Ini::ReadString(QStringLiteral("Base"), QString::fromLatin1(key), QStringLiteral("<none>"),
                               home.path() + QStringLiteral("/$JuxLast.ini"));
    }
    QTemporaryDir home;
    QProcess proc;
};

const QStringList kArgs = {QStringLiteral("/ServerParams"), QStringLiteral("/Cs:127.0.0.1:9"),
                           QStringLiteral("/Qcs:127.0.0.1:9")};
} // namespace

// SIGTERM from the desktop session, SIGINT from Ctrl-C in a terminal (as under scripts/run).
class WorkstationSignal : public testing::TestWithParam<int> {};

TEST_P(WorkstationSignal, HeadlessDuringTheLoginDialogClosesAndSaves)
{
    if (!QFile::exists(kProgram)) GTEST_SKIP() << "orvix is not built";
    QTemporaryDir runtime;
    Workstation w(runtime.path(), kArgs);
    ASSERT_TRUE(w.proc.waitForStarted(5000));
    // No trader and no password: the login dialog waits.
    ASSERT_TRUE(w.WaitForLog(QStringLiteral("--- StartLoginProcess ---"), 15000));
    QThread::msleep(300);
    ::kill(pid_t(w.proc.processId()), GetParam());
    ASSERT_TRUE(w.Finish(10000));
    EXPECT_EQ(w.proc.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(w.proc.exitCode(), 0);
    EXPECT_TRUE(w.proc.readAllStandardError().contains("offscreen"));
    EXPECT_TRUE(ReadDeskLog(w.home.path()).contains(QStringLiteral("Shutdown")));
    EXPECT_EQ(w.Base("WindowPosSaved"), QStringLiteral("1"));
    EXPECT_EQ(w.Base("OpenApps"), QString());
}

INSTANTIATE_TEST_SUITE_P(TermAndInterrupt, WorkstationSignal, testing::Values(SIGTERM, SIGINT), SignalCase);

namespace {

// The desktop the last run saved: two windows, their stacking and the Level I window's symbol.
void SaveDesktopOfTheLastRun(const QString& home)
{
    const QString desktop = home + QStringLiteral("/$JuxLast.ini");
    Ini::WriteString(QStringLiteral("Base"), QStringLiteral("OpenApps"), QStringLiteral("101 104"), desktop);
    Ini::WriteString(QStringLiteral("Base"), QStringLiteral("StackOrder"), QStringLiteral("-1 0 1"), desktop);
    Ini::WriteString(QStringLiteral("OrderEntry-1"), QStringLiteral("Symbol"), QStringLiteral("IBM"), desktop);
}

void ExpectDesktopOfTheLastRun(const Workstation& w)
{
    EXPECT_EQ(w.Base("OpenApps"), QStringLiteral("101 104"));
    EXPECT_EQ(w.Base("StackOrder"), QStringLiteral("-1 0 1"));
    EXPECT_EQ(Ini::ReadString(QStringLiteral("OrderEntry-1"), QStringLiteral("Symbol"), {},
                              w.home.path() + QStringLiteral("/$JuxLast.ini")),
              QStringLiteral("IBM"));
}

} // namespace

// The desktop saved by the last run, and the session's shutdown while the login waits (before the restore
// has opened any of its windows): the list stays for the next start, and so do the windows' sections.
TEST(Workstation, AShutdownDuringTheLoginKeepsTheSavedDesktop)
{
    if (!QFile::exists(kProgram)) GTEST_SKIP() << "orvix is not built";
    QTemporaryDir runtime;
    Workstation w(runtime.path(), kArgs, {}, kProgram, SaveDesktopOfTheLastRun);
    ASSERT_TRUE(w.proc.waitForStarted(5000));
    ASSERT_TRUE(w.WaitForLog(QStringLiteral("--- StartLoginProcess ---"), 15000));
    ::kill(pid_t(w.proc.processId()), SIGTERM);
    ASSERT_TRUE(w.Finish(10000));
    EXPECT_EQ(w.proc.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(w.Base("WindowPosSaved"), QStringLiteral("1"));
    ExpectDesktopOfTheLastRun(w);
}

// An abort (SIGABRT, as an uncaught exception's std::terminate raises it): the crash handler writes its
// report and nothing else; the desktop file keeps the list and the sections of the last save.
TEST(Workstation, AnAbortLeavesTheSavedDesktopAsItWas)
{
    if (!QFile::exists(kProgram)) GTEST_SKIP() << "orvix is not built";
    QTemporaryDir runtime;
    Workstation w(runtime.path(), kArgs, {}, kProgram, SaveDesktopOfTheLastRun);
    ASSERT_TRUE(w.proc.waitForStarted(5000));
    ASSERT_TRUE(w.WaitForLog(QStringLiteral("--- StartLoginProcess ---"), 15000));
    ::kill(pid_t(w.proc.processId()), SIGABRT);
    ASSERT_TRUE(w.Finish(10000));
    EXPECT_EQ(w.proc.exitStatus(), QProcess::CrashExit);
    EXPECT_EQ(QDir(w.home.path()).entryList({QStringLiteral("orvix_*.dmp")}, QDir::Files).size(), 1);
    ExpectDesktopOfTheLastRun(w);
}

// The unskinned build is a program of its own that starts and ends as orvix does.
TEST(Workstation, UnskinnedProgramStartsHeadlessAndEnds)
{
    if (!QFile::exists(kUnskinnedProgram)) GTEST_SKIP() << "orvix-unskinned is not built";
    QTemporaryDir runtime;
    Workstation w(runtime.path(), kArgs, {}, kUnskinnedProgram);
    ASSERT_TRUE(w.proc.waitForStarted(5000));
    ASSERT_TRUE(w.WaitForLog(QStringLiteral("--- StartLoginProcess ---"), 15000));
    ::kill(pid_t(w.proc.processId()), SIGTERM);
    ASSERT_TRUE(w.Finish(10000));
    EXPECT_EQ(w.proc.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(w.proc.exitCode(), 0);
    EXPECT_TRUE(w.proc.readAllStandardError().contains("orvix-unskinned: no display"));
    EXPECT_EQ(w.Base("WindowPosSaved"), QStringLiteral("1"));
}

// Files that cannot be written at the shutdown: the failures are logged and the program ends. The
// tests run as root, which mode bits do not stop, so each file is a folder of the same name: its
// rewrite (a temporary file renamed over it) fails for root too.
TEST(Workstation, ShutdownWithUnwritableFilesLogsAndEnds)
{
    if (!QFile::exists(kProgram)) GTEST_SKIP() << "orvix is not built";
    QTemporaryDir runtime;
    Workstation w(runtime.path(), kArgs);
    // The desktop file and the symbols file of the cache (whose failed save shows a box otherwise).
    for (const char* name : {"$JuxLast.ini", "$JuxSymInfo.dat"})
        ASSERT_TRUE(QDir(w.home.path()).mkdir(QString::fromLatin1(name)));
    ASSERT_TRUE(w.proc.waitForStarted(5000));
    ASSERT_TRUE(w.WaitForLog(QStringLiteral("--- StartLoginProcess ---"), 15000));
    QThread::msleep(300);
    ::kill(pid_t(w.proc.processId()), SIGTERM);
    ASSERT_TRUE(w.Finish(10000));
    EXPECT_EQ(w.proc.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(w.proc.exitCode(), 0);
    const QString log = ReadDeskLog(w.home.path());
    EXPECT_TRUE(log.contains(QStringLiteral("Could not write ./$JuxLast.ini"))) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("Not shown at shutdown: ")) &&
                log.contains(QStringLiteral("Unable to open $JuxSymInfo.dat.")))
        << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("Shutdown")));
}

// Data and settings files that are no regular files (a pipe, which would hold the start for ever,
// or a folder) or too large: each is refused with its line in the log, the start goes on to the
// login, and the program ends on SIGTERM. The refusals of the data files come while the program's
// global object is still being built (they once waited on it for ever).
TEST(Workstation, RefusedFilesAreLoggedAndTheStartGoesOn)
{
    if (!QFile::exists(kProgram)) GTEST_SKIP() << "orvix is not built";
    const struct {
        const char* name;
        FileKind kind;
        const char* line;
    } cases[] = {
        {"$JuxSpreads.dat", FileKind::Pipe, "is not a regular file"},
        {"$JuxSpreads.dat", FileKind::Folder, "is not a regular file"},
        {"$JuxSpreads.dat", FileKind::Large, "is larger than 64 MB"},
        {"$JuxLocal.dat", FileKind::Pipe, "is not a regular file"},
        {"$JuxLocal.dat", FileKind::Folder, "is not a regular file"},
        {"$JuxLocal.dat", FileKind::Large, "is larger than 64 MB"},
        {"$JuxValues.ini", FileKind::Pipe, "is not a regular file"},
        {"$JuxValues.ini", FileKind::Folder, "is not a regular file"},
        {"$JuxLast.ini", FileKind::Pipe, "is not a regular file"},
        {"$JuxGlobal.ini", FileKind::Pipe, "is not a regular file"},
        {"$JuxGlobal.ini", FileKind::Large, "is larger than 16 MB"},
    };
    // One program per case, all at once, each in its own folders.
    std::vector<std::unique_ptr<QTemporaryDir>> runtimes;
    std::vector<std::unique_ptr<Workstation>> runs;
    for (const auto& c : cases) {
        const auto make = [&c](const QString& home) {
            ASSERT_TRUE(MakeFileKind(home + u'/' + QString::fromLatin1(c.name), c.kind, qint64(65) << 20))
                << c.name << " " << FileKindName(c.kind);
        };
        runtimes.push_back(std::make_unique<QTemporaryDir>());
        runs.push_back(std::make_unique<Workstation>(runtimes.back()->path(), kArgs, QString(), kProgram, make));
    }
    for (size_t i = 0; i < runs.size(); ++i) {
        const auto& c = cases[i];
        Workstation& w = *runs[i];
        const QString what = QString::fromLatin1(c.name) + u' ' + QLatin1String(FileKindName(c.kind));
        EXPECT_TRUE(w.WaitForLog(QStringLiteral("--- StartLoginProcess ---"), 30000)) << what.toStdString();
        const QString line = QString::fromLatin1(c.name) + u' ' + QLatin1String(c.line);
        EXPECT_TRUE(w.WaitForLog(line, 10000)) << what.toStdString() << "\n" << ReadDeskLog(w.home.path()).toStdString();
        EXPECT_EQ(ReadDeskLog(w.home.path()).count(line), 1) << what.toStdString();
        // Never kill(0): a program that ended already has no id, and 0 is the test's own group.
        if (w.proc.processId() > 0) ::kill(pid_t(w.proc.processId()), SIGTERM);
    }
    for (size_t i = 0; i < runs.size(); ++i) {
        Workstation& w = *runs[i];
        EXPECT_TRUE(w.Finish(15000)) << cases[i].name;
        EXPECT_EQ(w.proc.exitStatus(), QProcess::NormalExit) << cases[i].name;
        EXPECT_EQ(w.proc.exitCode(), 0) << cases[i].name;
    }
}

TEST(Workstation, SecondStartLeavesUnlessMulti)
{
    if (!QFile::exists(kProgram)) GTEST_SKIP() << "orvix is not built";
    QTemporaryDir runtime;
    Workstation first(runtime.path(), kArgs);
    ASSERT_TRUE(first.WaitForLog(QStringLiteral("--- StartLoginProcess ---"), 15000));

    Workstation second(runtime.path(), kArgs);
    ASSERT_TRUE(second.Finish(10000));
    EXPECT_EQ(second.proc.exitCode(), 0);
    EXPECT_FALSE(QFile::exists(second.home.path() + QStringLiteral("/$JuxLog.txt")));

    Workstation multi(runtime.path(), kArgs + QStringList{QStringLiteral("/Multi")});
    EXPECT_TRUE(multi.WaitForLog(QStringLiteral("--- StartLoginProcess ---"), 15000));
    for (Workstation* w : {&first, &multi}) {
        ::kill(pid_t(w->proc.processId()), SIGTERM);
        EXPECT_TRUE(w->Finish(10000));
        EXPECT_EQ(w->proc.exitCode(), 0);
    }
}

namespace {
const QString kSimProgram = QStringLiteral(ORVIX_BINARY_DIR "/sim/orvix-sim");
} // namespace

// A full login to the simulated broker, the cache filled, then SIGTERM: each settings file is
// rewritten at most once by the exit save.
TEST(Workstation, LoggedInExitRewritesTheDesktopFileOnce)
{
    if (!QFile::exists(kProgram) || !QFile::exists(kSimProgram)) GTEST_SKIP() << "orvix or orvix-sim is not built";
    QTemporaryDir runtime;
    // Plain data port: below the TLS ports.
    SimBroker broker;
    ASSERT_TRUE(broker.Start("DEMO exitpass1\n", {}, false, true)) << broker.sim.StdErr().toStdString();
    const int dataPort = broker.sim.dataPort, quotePort = broker.sim.quotePort;

    Workstation w(runtime.path(),
                  {QStringLiteral("/Pid:demo"), QStringLiteral("/ServerParams"),
                   QStringLiteral("/Cs:127.0.0.1:%1").arg(dataPort), QStringLiteral("/Qcs:127.0.0.1:%1").arg(quotePort)},
                  QStringLiteral("exitpass1"));
    ASSERT_TRUE(w.WaitForLog(QStringLiteral("Logged in"), 20000)) << ReadDeskLog(w.home.path()).toStdString();
    // The cache files arrive after the login.
    ASSERT_TRUE(WaitFor([&] { return QFile::exists(w.home.path() + QStringLiteral("/$JuxFees.dat")); }, 15000));
    QThread::msleep(1000);
    const QStringList files = {QStringLiteral("$JuxLast.ini"), QStringLiteral("$JuxGlobal.ini"),
                               QStringLiteral("$JuxValues.ini")};
    std::vector<std::unique_ptr<RewriteCounter>> rewrites;
    for (const QString& file : files)
        rewrites.push_back(std::make_unique<RewriteCounter>(w.home.path() + QLatin1Char('/') + file));
    ::kill(pid_t(w.proc.processId()), SIGTERM);
    ASSERT_TRUE(w.Finish(15000));
    EXPECT_EQ(w.proc.exitCode(), 0);
    EXPECT_EQ(w.Base("WindowPosSaved"), QStringLiteral("1"));
    EXPECT_EQ(rewrites[0]->Count(), 1) << "$JuxLast.ini";
    for (size_t i = 1; i < rewrites.size(); ++i)
        EXPECT_LE(rewrites[i]->Count(), 1) << files[int(i)].toStdString();
    broker.sim.Stop();
}
