#include "platform/Process.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <cerrno>
#include <cstring>
#include <csignal>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

bool IsBlank(QChar c)
{
    return c == u' ' || c == u'\t';
}

QString FindProgram(QString name)
{
    name.replace(u'\\', u'/');
    QStringList names{name};
    if (name.endsWith(QLatin1String(".exe"), Qt::CaseInsensitive)) names << name.chopped(4);
    for (const QString& n : names) {
        if (n.contains(u'/')) {
            if (QFileInfo(n).isExecutable() && QFileInfo(n).isFile()) return n;
            continue;
        }
        for (const QString& dir : {QCoreApplication::applicationDirPath(), QDir::currentPath()}) {
            const QFileInfo fi(QDir(dir).filePath(n));
            if (fi.isFile() && fi.isExecutable()) return fi.absoluteFilePath();
        }
        const QString onPath = QStandardPaths::findExecutable(n);
        if (!onPath.isEmpty()) return onPath;
    }
    return {};
}

// What the two children of a launch tell the caller through the pipe.
struct LaunchReport {
    char kind; // 'P': the program's pid (from the first child), 'E': exec failed with the error number
    qint64 value;
};

void WriteReport(int fd, char kind, qint64 value)
{
    const LaunchReport r{kind, value};
    while (write(fd, &r, sizeof r) < 0 && errno == EINTR) {
    }
}

// In the child before exec: every descriptor above 2 closes on exec, signals are as in a new process.
void PrepareChild()
{
    if (close_range(3, ~0U, CLOSE_RANGE_CLOEXEC) != 0) {
        rlimit lim{};
        const int top =
            getrlimit(RLIMIT_NOFILE, &lim) == 0 && lim.rlim_cur != RLIM_INFINITY ? int(lim.rlim_cur) : 65536;
        for (int fd = 3; fd < top; ++fd)
            fcntl(fd, F_SETFD, FD_CLOEXEC);
    }
    struct sigaction dfl {};
    dfl.sa_handler = SIG_DFL;
    for (int s = 1; s < NSIG; ++s)
        sigaction(s, &dfl, nullptr);
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
}

// Starts the program in a new session as a grandchild, so that nothing of ours waits for it
// and no zombie is left; returns its pid, 0 when it could not be started. secretFd, when not
// -1, is handed to the program as its descriptor 3 and named in its environment.
qint64 SpawnDetached(const QString& program, const QStringList& args, int secretFd = -1)
{
    // Everything the children use is made before fork: after it only async-signal-safe calls.
    std::vector<QByteArray> bytes;
    bytes.push_back(QFile::encodeName(program));
    for (const QString& a : args)
        bytes.push_back(a.toLocal8Bit());
    std::vector<char*> argv;
    for (QByteArray& b : bytes)
        argv.push_back(b.data());
    argv.push_back(nullptr);
    std::vector<char*> envp;
    static char secretVar[] = "ORVIX_SECRET_FD=3";
    for (char** e = environ; e && *e; ++e) {
        if (secretFd >= 0 && strncmp(*e, "ORVIX_SECRET_FD=", 16) == 0) continue;
        envp.push_back(*e);
    }
    if (secretFd >= 0) envp.push_back(secretVar);
    envp.push_back(nullptr);

    int report[2];
    if (pipe2(report, O_CLOEXEC) != 0) return 0;
    const pid_t first = fork();
    if (first < 0) {
        close(report[0]);
        close(report[1]);
        return 0;
    }
    if (first == 0) {
        close(report[0]);
        setsid();
        const pid_t second = fork();
        if (second == 0) {
            int reportFd = report[1];
            PrepareChild();
            if (secretFd >= 0) {
                // The secret's pipe becomes descriptor 3, the only one the program inherits.
                if (reportFd == 3) reportFd = fcntl(reportFd, F_DUPFD_CLOEXEC, 4);
                if (secretFd == 3)
                    fcntl(3, F_SETFD, 0);
                else if (dup2(secretFd, 3) < 0)
                    _exit(127);
            }
            execve(argv[0], argv.data(), envp.data());
            WriteReport(reportFd, 'E', errno);
            _exit(127);
        }
        WriteReport(report[1], second > 0 ? 'P' : 'E', second > 0 ? second : errno);
        _exit(0);
    }
    close(report[1]);
    while (waitpid(first, nullptr, 0) < 0 && errno == EINTR) {
    }

    // Both reports arrive in either order; end of file once the program runs (the pipe closes on exec).
    qint64 pid = 0;
    bool failed = false;
    LaunchReport r{};
    for (;;) {
        const ssize_t n = read(report[0], &r, sizeof r);
        if (n < 0 && errno == EINTR) continue;
        if (n != ssize_t(sizeof r)) break;
        if (r.kind == 'P')
            pid = r.value;
        else
            failed = true;
    }
    close(report[0]);
    return failed ? 0 : pid;
}

} // namespace

QStringList SplitCommandLine(const QString& line)
{
    QStringList args;
    const qsizetype n = line.size();
    qsizetype i = 0;
    while (i < n && IsBlank(line[i]))
        ++i;
    if (i >= n) return args;

    QString program;
    if (line[i] == u'"') {
        const qsizetype close = line.indexOf(u'"', i + 1);
        program = close < 0 ? line.mid(i + 1) : line.mid(i + 1, close - i - 1);
        i = close < 0 ? n : close + 1;
    } else {
        while (i < n && !IsBlank(line[i]))
            program += line[i++];
    }
    args << program;

    for (;;) {
        while (i < n && IsBlank(line[i]))
            ++i;
        if (i >= n) break;
        QString arg;
        bool quoted = false;
        while (i < n && (quoted || !IsBlank(line[i]))) {
            if (line[i] == u'\\') {
                qsizetype slashes = 0;
                while (i < n && line[i] == u'\\') {
                    ++slashes;
                    ++i;
                }
                if (i < n && line[i] == u'"') {
                    arg += QString(slashes / 2, u'\\');
                    if (slashes % 2) {
                        arg += u'"';
                        ++i;
                    }
                } else {
                    arg += QString(slashes, u'\\');
                }
                continue;
            }
            if (line[i] == u'"') {
                if (quoted && i + 1 < n && line[i + 1] == u'"') {
                    arg += u'"';
                    i += 2;
                    continue;
                }
                quoted = !quoted;
                ++i;
                continue;
            }
            arg += line[i++];
        }
        args << arg;
    }
    return args;
}

qint64 LaunchProgram(const QString& commandLine)
{
    QStringList args = SplitCommandLine(commandLine);
    if (args.isEmpty() || args.first().isEmpty()) return 0;
    const QString program = FindProgram(args.takeFirst());
    if (program.isEmpty()) return 0;
    return SpawnDetached(program, args);
}

// ---------------------------------------------------------------- installed programs

namespace {
QString g_installDir;

// A pipe whose read end holds the secret and then ends; -1 on failure. The write end is
// closed before anything is started, so the reader sees the end of the data.
int SecretPipe(const QByteArray& secret)
{
    // A pipe holds at least 4 KiB without a reader; a secret is far smaller.
    if (secret.size() > 4096) return -1;
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) return -1;
    const char* data = secret.constData();
    qsizetype left = secret.size();
    while (left > 0) {
        const ssize_t n = write(fds[1], data, size_t(left));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            close(fds[0]);
            close(fds[1]);
            return -1;
        }
        data += n;
        left -= n;
    }
    close(fds[1]);
    return fds[0];
}
} // namespace

QString InstallDirectory()
{
    return g_installDir.isEmpty() ? QCoreApplication::applicationDirPath() : g_installDir;
}

void SetInstallDirectory(const QString& dir)
{
    g_installDir = dir;
}

CInstalledLaunch LaunchInstalledProgram(const QString& name, const QStringList& args, const QByteArray& secret)
{
    CInstalledLaunch result;
    // Only a plain file name: nothing that leads out of the install folder.
    if (name.isEmpty() || name.contains(u'/') || name.contains(u'\\') || name == QLatin1String("..") ||
        name == QLatin1String(".")) {
        result.status = CInstalledLaunch::Missing;
        return result;
    }
    const QDir dir(InstallDirectory());
    QStringList candidates;
    const QString bare = name.endsWith(QLatin1String(".exe"), Qt::CaseInsensitive) ? name.chopped(4) : name;
    candidates << bare << bare.toLower() << name;
    candidates.removeDuplicates();
    for (const QString& c : candidates) {
        const QFileInfo fi(dir.absoluteFilePath(c));
        if (fi.isFile() && fi.isExecutable()) {
            result.path = fi.absoluteFilePath();
            break;
        }
    }
    if (result.path.isEmpty()) {
        result.status = CInstalledLaunch::Missing;
        result.path = dir.absoluteFilePath(bare);
        return result;
    }
    int secretFd = -1;
    if (!secret.isEmpty() && (secretFd = SecretPipe(secret)) < 0) return result;
    result.pid = SpawnDetached(result.path, args, secretFd);
    if (secretFd >= 0) close(secretFd);
    result.status = result.pid > 0 ? CInstalledLaunch::Started : CInstalledLaunch::Failed;
    return result;
}

bool IsProcessRunning(qint64 pid)
{
    if (pid <= 0) return false;
    if (kill(pid_t(pid), 0) != 0 && errno != EPERM) return false;
    // An ended program that nobody has reaped yet (a zombie) no longer runs.
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly)) return true;
    const QByteArray text = stat.read(512);
    const qsizetype close = text.lastIndexOf(')');
    return close < 0 || close + 2 >= text.size() || text[close + 2] != 'Z';
}
