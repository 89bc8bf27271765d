#include "platform/RegularFile.h"

#include <QStringList>
#include <cerrno>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

namespace RegularFile {
namespace {
std::mutex logLock;
RefusalLog refusalLog = nullptr;
QStringList kept;
constexpr qsizetype kMaxKept = 100;
} // namespace

Opened OpenForReading(const QString& path, QFile& file)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat st {};
    if (name.isEmpty() || ::stat(name.constData(), &st) != 0)
        return errno == ENOENT || errno == ENOTDIR || name.isEmpty() ? Opened::Missing : Opened::Failed;
    if (!S_ISREG(st.st_mode)) return Opened::NotAFile;
    // The name may have been swapped for a pipe since: the open does not wait for a writer, and
    // what it opened is looked at again.
    const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) return errno == ENOENT ? Opened::Missing : Opened::Failed;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return Opened::NotAFile;
    }
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0 ||
        !file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return Opened::Failed;
    }
    return Opened::Yes;
}

QString NotAFileLine(const QString& path)
{
    return QStringLiteral("Not read: %1 is not a regular file").arg(path);
}

QString TooLargeLine(const QString& path, qint64 maxBytes)
{
    return QStringLiteral("Not read: %1 is larger than %2 MB").arg(path).arg(maxBytes / (1024 * 1024));
}

void SetRefusalLog(RefusalLog log)
{
    QStringList lines;
    {
        std::lock_guard<std::mutex> g(logLock);
        refusalLog = log;
        if (log) lines.swap(kept);
    }
    for (const QString& line : std::as_const(lines))
        log(line);
}

void LogRefusal(const QString& line)
{
    RefusalLog log = nullptr;
    {
        std::lock_guard<std::mutex> g(logLock);
        log = refusalLog;
        if (!log && kept.size() < kMaxKept) kept.append(line);
    }
    if (log) log(line);
}

} // namespace RegularFile
