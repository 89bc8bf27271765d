#include "platform/RegularFile.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFileInfo>
#include <QMutex>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <map>
#include <signal.h>

#include "platform/RefusalLog.h"

namespace RegularFile {
namespace {

enum class Under { File, None, Link, Failed };

QByteArray RealPath(const QByteArray& name)
{
    char* real = ::realpath(name.constData(), nullptr);
    if (!real) return {};
    QByteArray out(real);
    std::free(real);
    return out;
}

// What is under the name, and the name of the file to use: the name itself, or for a symbolic
// link the file it leads to when that lies in the link's folder (Link when it leads elsewhere or
// nowhere).
Under Resolve(const QByteArray& name, QByteArray& target)
{
    struct stat st {};
    if (name.isEmpty() || ::lstat(name.constData(), &st) != 0)
        return name.isEmpty() || errno == ENOENT || errno == ENOTDIR ? Under::None : Under::Failed;
    if (!S_ISLNK(st.st_mode)) {
        target = name;
        return Under::File;
    }
    const qsizetype slash = name.lastIndexOf('/');
    QByteArray folder = RealPath(slash < 0 ? QByteArray(".") : slash == 0 ? QByteArray("/") : name.left(slash));
    const QByteArray real = RealPath(name);
    if (folder.isEmpty() || real.isEmpty()) return Under::Link;
    if (!folder.endsWith('/')) folder += '/';
    if (!real.startsWith(folder)) return Under::Link;
    target = real;
    return Under::File;
}

// Opens the resolved name with the flags (never waiting on a writer) when it is a regular file
// (or, with O_CREAT, none yet); the descriptor then blocks as a file's does.
Opened OpenResolved(const QString& path, int flags, QIODevice::OpenMode mode, QFile& file)
{
    QByteArray target;
    switch (Resolve(QFile::encodeName(path), target)) {
    case Under::File: break;
    case Under::None:
        if (!(flags & O_CREAT)) return Opened::Missing;
        target = QFile::encodeName(path);
        break;
    case Under::Link: return Opened::Link;
    case Under::Failed: return Opened::Failed;
    }
    struct stat st {};
    if (::stat(target.constData(), &st) == 0) {
        if (!S_ISREG(st.st_mode)) return Opened::NotAFile;
    } else if (errno != ENOENT || !(flags & O_CREAT)) {
        return errno == ENOENT ? Opened::Missing : Opened::Failed;
    }
    // The name may have been swapped for a pipe or a link since: the open neither waits for a
    // writer nor follows a link, and what it opened is looked at again.
    const int fd = ::open(target.constData(), flags | O_CLOEXEC | O_NOCTTY | O_NONBLOCK | O_NOFOLLOW, 0666);
    if (fd < 0) return errno == ENOENT ? Opened::Missing : errno == ELOOP ? Opened::Link : Opened::Failed;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return Opened::NotAFile;
    }
    const int fl = ::fcntl(fd, F_GETFL);
    if (fl < 0 || ::fcntl(fd, F_SETFL, fl & ~O_NONBLOCK) != 0 || !file.open(fd, mode, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return Opened::Failed;
    }
    return Opened::Yes;
}

// The files refused when read, by absolute path; true once a write over it was logged.
QMutex g_refusedMutex;
std::map<QString, bool> g_refused;

QString RefusedKey(const QString& path)
{
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

void ClearRefused(const QString& path)
{
    const QMutexLocker lock(&g_refusedMutex);
    g_refused.erase(RefusedKey(path));
}

// Whether the write over path is refused for its refused read; the first refusal is logged.
bool WriteRefused(const QString& path, const QByteArray& target)
{
    QString line;
    {
        const QMutexLocker lock(&g_refusedMutex);
        auto it = g_refused.find(RefusedKey(path));
        if (it == g_refused.end()) it = g_refused.find(RefusedKey(QFile::decodeName(target)));
        if (it == g_refused.end()) return false;
        if (!it->second) line = QStringLiteral("Not written: %1 was refused when read; it is kept as it is").arg(path);
        it->second = true;
    }
    if (!line.isEmpty()) RefusalLog::Write(line);
    return true;
}

bool WriteFd(int fd, const QByteArray& bytes)
{
    const char* p = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, size_t(std::min<qsizetype>(left, 1 << 20)));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        p += n;
        left -= n;
    }
    return true;
}

} // namespace

Opened OpenForReading(const QString& path, QFile& file)
{
    return OpenResolved(path, O_RDONLY, QIODevice::ReadOnly, file);
}

Opened OpenForAppend(const QString& path, QFile& file)
{
    return OpenResolved(path, O_WRONLY | O_APPEND | O_CREAT, QIODevice::WriteOnly | QIODevice::Append, file);
}

ReadResult ReadAll(const QString& path, QByteArray& bytes, qint64 maxBytes)
{
    bytes.clear();
    QFile f;
    switch (OpenForReading(path, f)) {
    case Opened::Yes: break;
    case Opened::NotAFile: return ReadResult::NotAFile;
    case Opened::Link: return ReadResult::Link;
    case Opened::Missing:
    case Opened::Failed: return ReadResult::Missing;
    }
    const qint64 size = f.size();
    if (size > maxBytes) {
        MarkRefused(path);
        return ReadResult::TooLarge;
    }
    // Read as large as the file is, not as large as it may be (a buffer of maxBytes for every small
    // file), and on while it grows.
    bytes = f.read(size + 1);
    while (bytes.size() <= maxBytes) {
        const QByteArray more = f.read(std::min<qint64>(maxBytes + 1 - bytes.size(), 1 << 16));
        if (more.isEmpty()) break;
        bytes += more;
    }
    if (bytes.size() > maxBytes) { // grew since
        bytes.clear();
        MarkRefused(path);
        return ReadResult::TooLarge;
    }
    ClearRefused(path);
    return ReadResult::Read;
}

bool ReadAllLogged(const QString& path, QByteArray& bytes, qint64 maxBytes)
{
    switch (ReadAll(path, bytes, maxBytes)) {
    case ReadResult::Read: return true;
    case ReadResult::Missing: return false;
    case ReadResult::NotAFile: RefusalLog::Write(NotAFileLine(path)); return false;
    case ReadResult::Link: RefusalLog::Write(LinkLine(path)); return false;
    case ReadResult::TooLarge: RefusalLog::Write(TooLargeLine(path, maxBytes)); return false;
    }
    return false;
}

bool WriteAll(const QString& path, const QByteArray& bytes)
{
    QByteArray target;
    struct stat st {};
    bool existed = false;
    switch (Resolve(QFile::encodeName(path), target)) {
    case Under::File:
        if (::stat(target.constData(), &st) != 0) return false;
        if (!S_ISREG(st.st_mode)) {
            RefusalLog::Write(NotWrittenLine(path, ReadResult::NotAFile));
            return false;
        }
        existed = true;
        break;
    case Under::None: target = QFile::encodeName(path); break;
    case Under::Link: RefusalLog::Write(NotWrittenLine(path, ReadResult::Link)); return false;
    case Under::Failed: return false;
    }
    if (WriteRefused(path, target)) return false;
    // The temporary file is made here, never through a name that exists (a link planted under it
    // is not followed), with the mode of the file it replaces (else as the umask has it); the rename
    // replaces the name itself, whatever stands under it by then.
    QByteArray temporary;
    int fd = -1;
    for (int attempt = 0; attempt < 64 && fd < 0; ++attempt) {
        temporary = target + '.' + QByteArray::number(qint64(::getpid())) + '.' +
                    QByteArray::number(QRandomGenerator::global()->generate() & 0xFFFFFF, 16).rightJustified(6, '0') +
                    ".tmp";
        fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
        if (fd < 0 && errno != EEXIST) return false;
    }
    if (fd < 0) return false;
    bool ok = (!existed || ::fchmod(fd, st.st_mode & 07777) == 0) && WriteFd(fd, bytes);
    if (ok) ::fsync(fd); // as far as the file system does it
    ok = ::close(fd) == 0 && ok;
    if (ok && ::rename(temporary.constData(), target.constData()) == 0) return true;
    ::unlink(temporary.constData());
    return false;
}

void MarkRefused(const QString& path)
{
    const QMutexLocker lock(&g_refusedMutex);
    g_refused.emplace(RefusedKey(path), false);
}

bool IsRefused(const QString& path)
{
    const QMutexLocker lock(&g_refusedMutex);
    return g_refused.count(RefusedKey(path)) != 0;
}

void ForgetRefused()
{
    const QMutexLocker lock(&g_refusedMutex);
    g_refused.clear();
}

int RemoveStaleTemporaries(const QString& folder)
{
    static const QRegularExpression name(QStringLiteral("^.+\\.([0-9]{1,10})\\.[0-9a-f]{6}\\.tmp$"));
    const QDir dir(folder);
    int removed = 0;
    for (const QString& entry : dir.entryList(QStringList{QStringLiteral("*.tmp")}, QDir::Files | QDir::Hidden | QDir::System)) {
        const QRegularExpressionMatch m = name.match(entry);
        if (!m.hasMatch()) continue;
        const qint64 pid = m.captured(1).toLongLong();
        // A writer still running (another instance in the same folder) is mid-save: left alone.
        if (pid == qint64(::getpid()) || pid <= 0 || pid > INT_MAX || ::kill(pid_t(pid), 0) == 0 || errno != ESRCH) continue;
        const QByteArray file = QFile::encodeName(dir.filePath(entry));
        struct stat st {};
        if (::lstat(file.constData(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
        if (::unlink(file.constData()) == 0) ++removed;
    }
    return removed;
}

QString NotAFileLine(const QString& path)
{
    return QStringLiteral("Not read: %1 is not a regular file").arg(path);
}

QString TooLargeLine(const QString& path, qint64 maxBytes)
{
    return QStringLiteral("Not read: %1 is larger than %2 MB").arg(path).arg(maxBytes / (1024 * 1024));
}

QString LinkLine(const QString& path)
{
    return QStringLiteral("Not read: %1 is a link out of its folder").arg(path);
}

QString NotWrittenLine(const QString& path, ReadResult why)
{
    QString line = why == ReadResult::Link ? LinkLine(path) : NotAFileLine(path);
    return line.replace(0, 8, QStringLiteral("Not written"));
}

} // namespace RegularFile
