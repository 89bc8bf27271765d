/*
 * Pumps Qt events until a condition holds, reads the process's resident memory from the kernel,
 * and counts renames into a folder through an inotify descriptor owned by its counter.
 */
#include "common/TestWait.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <sys/inotify.h>
#include <unistd.h>

bool WaitFor(const std::function<bool()>& pred, int timeoutMs)
{
    QElapsedTimer t;
    t.start();
    while (!pred()) {
        // The condition is tested again after each pump and before the clock, so one met by the
        // last pump still returns true.
        if (t.elapsed() > timeoutMs) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::usleep(200);
    }
    return true;
}

qint64 ResidentBytes()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly)) return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    // The second field counts resident pages, so 500 pages of 4096 bytes give 2048000.
    return fields.size() > 1 ? fields[1].toLongLong() * sysconf(_SC_PAGESIZE) : 0;
}

RewriteCounter::RewriteCounter(const QString& file)
    : m_name(QFile::encodeName(QFileInfo(file).fileName())), m_fd(::inotify_init1(IN_NONBLOCK))
{
    ::inotify_add_watch(m_fd, QFile::encodeName(QFileInfo(file).absolutePath()).constData(), IN_MOVED_TO);
}

RewriteCounter::~RewriteCounter() { ::close(m_fd); }

int RewriteCounter::Count()
{
    alignas(inotify_event) char buffer[64 * 1024];
    for (ssize_t n; (n = ::read(m_fd, buffer, sizeof buffer)) > 0;) {
        for (char* p = buffer; p < buffer + n;) {
            const auto* event = reinterpret_cast<const inotify_event*>(p);
            // The name is null-padded up to len, so comparing it as a C string ignores the
            // padding.
            if (event->len > 0 && m_name == event->name) ++m_count;
            p += sizeof(inotify_event) + event->len;
        }
    }
    return m_count;
}
