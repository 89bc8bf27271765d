#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <QRegularExpression>
#include <csetjmp>
#include <csignal>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/CrashDump.h"
#include "platform/Process.h"

TEST(Process, SplitsLikeTheDesktopPlatform)
{
    const struct {
        const char* line;
        QStringList args;
    } cases[] = {
        {R"(prog a b)", {"prog", "a", "b"}},
        {R"(  prog   a  )", {"prog", "a"}},
        {R"("C:\Program Files\x.exe" -s)", {"C:\\Program Files\\x.exe", "-s"}},
        {R"(p "a b" c)", {"p", "a b", "c"}},
        {R"(p a\\b a\"b)", {"p", "a\\\\b", "a\"b"}},
        {R"(p a\\\"b "c\\" d)", {"p", "a\\\"b", "c\\", "d"}},
        {R"(p "" x)", {"p", "", "x"}},
        {R"(p "say ""hi""")", {"p", "say \"hi\""}},
        {R"(p ab"c d"e)", {"p", "abc de"}},
        {R"(p\dir\x "unterminated)", {"p\\dir\\x", "unterminated"}},
        {"", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SplitCommandLine(QString::fromLatin1(c.line)), c.args) << c.line;
}

TEST(Process, LaunchesAndReportsFailure)
{
    EXPECT_EQ(LaunchProgram("no-such-program-orvix-test --flag"), 0);
    EXPECT_EQ(LaunchProgram(""), 0);
    QTemporaryDir dir;
    const QString marker = dir.filePath("ran");
    const qint64 pid = LaunchProgram(QStringLiteral("sh -c \"echo \\\"$0 $1\\\" > '%1'\" one two").arg(marker));
    ASSERT_GT(pid, 0);
    QElapsedTimer t;
    t.start();
    while (!QFile::exists(marker) && t.elapsed() < 10000)
        QThread::msleep(10);
    QThread::msleep(50);
    QFile f(marker);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("one two\n"));
}

namespace {

// Runs body in a child process in dir with the crash handler installed; returns the wait status.
template <class F> int RunChild(const QString& dir, F body)
{
    const pid_t pid = fork();
    if (pid == 0) {
        rlimit noCore{0, 0};
        setrlimit(RLIMIT_CORE, &noCore);
        if (chdir(dir.toLocal8Bit().constData()) != 0) _exit(90);
        body();
        _exit(0);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return status;
}

volatile int* g_null = nullptr;
volatile int g_zero = 0;
sigjmp_buf g_recover;
void Recover(int)
{
    siglongjmp(g_recover, 1);
}

QStringList Dumps(const QString& dir)
{
    return QDir(dir).entryList({"*.dmp"}, QDir::Files, QDir::Name);
}

} // namespace

TEST(CrashDump, FaultsWriteOneReportAndEndTheProcess)
{
    const struct {
        int signal;
        const char* code;
        void (*crash)();
    } cases[] = {
        {SIGSEGV, "C0000005", [] { *g_null = 1; }},
        {SIGFPE, "C0000094", [] { g_zero = 10 / g_zero; }},
        {SIGABRT, "40000015", [] { abort(); }},
    };
    for (const auto& c : cases) {
        QTemporaryDir dir;
        const int status = RunChild(dir.path(), [&] {
            InstallCrashDumpHandler();
            c.crash();
        });
        ASSERT_TRUE(WIFSIGNALED(status)) << c.code;
        EXPECT_EQ(WTERMSIG(status), c.signal);
        const QStringList dumps = Dumps(dir.path());
        ASSERT_EQ(dumps.size(), 1) << c.code;
        const QRegularExpression name(QStringLiteral("^test_platform_\\d{8}_\\d{6}_%1_1\\.dmp$").arg(c.code));
        EXPECT_TRUE(name.match(dumps[0]).hasMatch()) << dumps[0].toStdString();
        QFile f(QDir(dir.path()).filePath(dumps[0]));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray report = f.readAll();
        EXPECT_TRUE(report.contains("Exception code: " + QByteArray(c.code))) << report.constData();
        EXPECT_TRUE(report.contains("Backtrace:\n"));
        EXPECT_GT(report.count('\n'), 10);
    }
}

TEST(CrashDump, AtMostThreeDumpsPerRun)
{
    QTemporaryDir dir;
    const int status = RunChild(dir.path(), [] {
        // A handler installed before ours recovers from each fault.
        struct sigaction sa {};
        sa.sa_handler = Recover;
        sa.sa_flags = SA_NODEFER;
        sigaction(SIGSEGV, &sa, nullptr);
        InstallCrashDumpHandler();
        for (int i = 0; i < 4; ++i) {
            if (sigsetjmp(g_recover, 1) == 0) *g_null = i;
        }
        _exit(CrashDumpCount() == 4 ? 0 : 1);
    });
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    const QStringList dumps = Dumps(dir.path());
    ASSERT_EQ(dumps.size(), 3);
    QStringList numbers;
    for (const QString& d : dumps)
        numbers << d.section(u'_', -1);
    numbers.sort();
    EXPECT_EQ(numbers, QStringList({"1.dmp", "2.dmp", "3.dmp"}));
}
