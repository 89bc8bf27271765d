#include "bridges/common/FeedLog.h"

#include <QFile>
#include <QTime>
#include <fcntl.h>
#include <unistd.h>

#include "platform/RegularFile.h"

CFeedLog::CFeedLog(QString path) : m_path(std::move(path)) {}

CFeedLog::~CFeedLog()
{
    Close();
}

QString CFeedLog::FirstLineDay(const QByteArray& line)
{
    const QByteArray last = line.right(8);
    if (last.size() != 8 || last[2] != '/' || last[5] != '/') return {};
    for (int i : {0, 1, 3, 4, 6, 7})
        if (last[i] < '0' || last[i] > '9') return {};
    return QString::fromLatin1("20" + last.mid(6, 2) + last.mid(0, 2) + last.mid(3, 2));
}

void CFeedLog::Open()
{
    Close();
    const QString today = this->today().toString(QStringLiteral("yyyyMMdd"));
    {
        // A pipe or a folder under the log's name is never read nor written: the bridge runs without a log.
        QFile old;
        if (RegularFile::OpenForReading(m_path, old) == RegularFile::Opened::Yes) {
            QByteArray first = old.readLine(FirstLineBytes);
            while (first.endsWith('\n') || first.endsWith('\r'))
                first.chop(1);
            old.close();
            if (FirstLineDay(first) != today) QFile::remove(m_path);
        }
    }
    QFile file;
    if (RegularFile::OpenForAppend(m_path, file) != RegularFile::Opened::Yes) return;
    // The log is private to the user: it names the user's service account.
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    const int fd = ::fcntl(file.handle(), F_DUPFD_CLOEXEC, 0);
    if (fd < 0) return;
    m_file = ::fdopen(fd, "a");
    if (!m_file) {
        ::close(fd);
        return;
    }
    Write(this->today().toString(QStringLiteral("MM/dd/yy")));
    Write(QString(60, u'-'));
}

void CFeedLog::Close()
{
    QMutexLocker lock(&m_mutex);
    if (m_file) std::fclose(m_file);
    m_file = nullptr;
}

void CFeedLog::Write(const QString& text)
{
    QMutexLocker lock(&m_mutex);
    if (!m_file) return;
    const QString time = now ? now() : QTime::currentTime().toString(QStringLiteral("HH:mm:ss"));
    QByteArray line = ('[' + time + QStringLiteral("] ") + text).toLatin1();
    // One line per write: a line end inside the text would start a line of its own.
    line.replace('\n', ' ');
    line.replace('\r', ' ');
    if (line.size() > LineBytes - 1) line.truncate(LineBytes - 1);
    if (mirror) mirror(QString::fromLatin1(line));
    line.append('\n');
    std::fwrite(line.constData(), 1, size_t(line.size()), m_file);
    std::fflush(m_file);
}
