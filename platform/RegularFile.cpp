#include "platform/RegularFile.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QSaveFile>

#include "platform/RefusalLog.h"

namespace RegularFile {

Opened OpenForReading(const QString& path, QFile& file)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat st {};
    if (name.isEmpty() || ::stat(name.constData(), &st) != 0)
        return name.isEmpty() || errno == ENOENT || errno == ENOTDIR ? Opened::Missing : Opened::Failed;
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

ReadResult ReadAll(const QString& path, QByteArray& bytes, qint64 maxBytes)
{
    bytes.clear();
    QFile f;
    switch (OpenForReading(path, f)) {
    case Opened::Yes: break;
    case Opened::NotAFile: return ReadResult::NotAFile;
    case Opened::Missing:
    case Opened::Failed: return ReadResult::Missing;
    }
    const qint64 size = f.size();
    if (size > maxBytes) return ReadResult::TooLarge;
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
        return ReadResult::TooLarge;
    }
    return ReadResult::Read;
}

bool ReadAllLogged(const QString& path, QByteArray& bytes, qint64 maxBytes)
{
    switch (ReadAll(path, bytes, maxBytes)) {
    case ReadResult::Read: return true;
    case ReadResult::Missing: return false;
    case ReadResult::NotAFile: RefusalLog::Write(NotAFileLine(path)); return false;
    case ReadResult::TooLarge: RefusalLog::Write(TooLargeLine(path, maxBytes)); return false;
    }
    return false;
}

bool WriteAll(const QString& path, const QByteArray& bytes)
{
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly)) return false;
    // commit() does not see a failed flush of the buffer: flush first.
    if (f.write(bytes) != bytes.size() || !f.flush()) {
        f.cancelWriting();
        return false;
    }
    return f.commit();
}

QString NotAFileLine(const QString& path)
{
    return QStringLiteral("Not read: %1 is not a regular file").arg(path);
}

QString TooLargeLine(const QString& path, qint64 maxBytes)
{
    return QStringLiteral("Not read: %1 is larger than %2 MB").arg(path).arg(maxBytes / (1024 * 1024));
}

} // namespace RegularFile
