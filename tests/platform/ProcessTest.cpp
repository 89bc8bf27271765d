#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <QRegularExpression>
#include <csetjmp>
#include <csignal>
#include <fcntl.h>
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

namespace {

// The file's text once its writer has finished it (the writer ends its output with "end").
QByteArray WaitForOutput(const QString& path)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 10000) {
        QFile f(path);
        if (f.open(QIODevice::ReadOnly)) {
            const QByteArray text = f.readAll();
            if (text.endsWith("end\n")) return text;
        }
        QThread::msleep(10);
    }
    return {};
}

} // namespace

TEST(Process, LaunchesAndReportsFailure)
{
    QTemporaryDir dir;
    // A file that is executable but no program: found, then refused by exec.
    const QString notAProgram = dir.filePath("not-a-program");
    {
        QFile f(notAProgram);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("\x7f"
                "ELF garbage");
        f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
    }
    for (const QString& line : {QStringLiteral("no-such-program-orvix-test --flag"), QString(), notAProgram})
        EXPECT_EQ(LaunchProgram(line), 0) << line.toStdString();

    const QString marker = dir.filePath("ran");
    const qint64 pid =
        LaunchProgram(QStringLiteral("sh -c \"echo \\\"$0 $1\\\" > '%1'; echo end >> '%1'\" one two").arg(marker));
    ASSERT_GT(pid, 0);
    EXPECT_EQ(WaitForOutput(marker), QByteArray("one two\nend\n"));
}

TEST(Process, LaunchedProgramInheritsNoDescriptorAndIsNotOurChild)
{
    QTemporaryDir dir;
    const QString openFile = dir.filePath("held-open-by-the-launcher");
    const int fd = ::open(QFile::encodeName(openFile).constData(), O_CREAT | O_RDWR, 0600); // no O_CLOEXEC
    ASSERT_GE(fd, 3);
    const QString out = dir.filePath("out");
    // The shell lists its own descriptors, then names its pid and its parent's.
    const qint64 pid =
        LaunchProgram(QStringLiteral("/bin/sh -c \"ls -l /proc/$$/fd > '%1'; echo $$ $PPID end >> '%1'\"").arg(out));
    ASSERT_GT(pid, 0);
    const QByteArray text = WaitForOutput(out);
    ::close(fd);
    ASSERT_FALSE(text.isEmpty());
    EXPECT_FALSE(text.contains("held-open-by-the-launcher")) << text.constData();
    const QList<QByteArray> last = text.trimmed().split('\n').last().split(' ');
    ASSERT_EQ(last.size(), 3);
    EXPECT_EQ(last[0].toLongLong(), pid);
    EXPECT_NE(last[1].toLongLong(), qint64(getpid()));
    // Nothing is left for us to reap.
    EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1);
    EXPECT_EQ(errno, ECHILD);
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
        // The faults' default actions, as in a program of its own: a sanitizer's handlers, which the
        // crash handler passes a signal on to, would end the process in their own way.
        for (int sig : {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT})
            signal(sig, SIG_DFL);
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

// A deliberate fault: the undefined-behaviour sanitizer would report it before the processor traps it.
__attribute__((no_sanitize("integer-divide-by-zero"))) void DivideByZero()
{
    g_zero = 10 / g_zero;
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
        {SIGFPE, "C0000094", DivideByZero},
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
