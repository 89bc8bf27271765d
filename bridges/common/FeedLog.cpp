#include "bridges/common/FeedLog.h"

#include <QFile>
#include <QTime>
#include <fcntl.h>
#include <unistd.h>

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
    const QByteArray name = QFile::encodeName(m_path);
    const QString today = this->today().toString(QStringLiteral("yyyyMMdd"));
    if (FILE* old = std::fopen(name.constData(), "rb")) {
        char buffer[FirstLineBytes];
        QByteArray first;
        if (std::fgets(buffer, sizeof buffer, old)) {
            first = QByteArray(buffer);
            while (first.endsWith('\n') || first.endsWith('\r'))
                first.chop(1);
        }
        std::fclose(old);
        if (FirstLineDay(first) != today) ::unlink(name.constData());
    }
    // The log is private to the user: it names the user's service account.
    const int fd = ::open(name.constData(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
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
