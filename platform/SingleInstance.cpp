#include "platform/SingleInstance.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QPointer>
#include <QSysInfo>
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/Process.h"

namespace {
constexpr char RaiseRequest[] = "raise\n";
} // namespace

QString UserRuntimeFolder()
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QDir(runtime).exists()) return runtime;
    const QByteArray own = QFile::encodeName(QDir::tempPath() + QStringLiteral("/orvix-") + QString::number(::getuid()));
    if (::mkdir(own.constData(), 0700) != 0 && errno != EEXIST) return {};
    struct stat st = {};
    if (::lstat(own.constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid() ||
        (st.st_mode & 077) != 0)
        return {};
    return QFile::decodeName(own);
}

CSingleInstance::CSingleInstance(const QString& name, QObject* parent) : QObject(parent)
{
    const QString folder = UserRuntimeFolder();
    if (!folder.isEmpty()) m_base = folder + QLatin1Char('/') + name + QLatin1Char('-') + QString::number(::getuid());
}

CSingleInstance::~CSingleInstance()
{
    delete m_server;
    m_server = nullptr;
    if (m_lock) m_lock->unlock();
}

QString CSingleInstance::LockPath() const
{
    return m_base + QStringLiteral(".lock");
}

QString CSingleInstance::SocketPath() const
{
    return m_base + QStringLiteral(".sock");
}

bool CSingleInstance::IsHeld() const
{
    if (m_base.isEmpty()) return false;
    if (m_lock && m_lock->isLocked()) return true;
    qint64 pid = 0;
    QString host, app;
    // Reading the lock's record takes nothing: a start at this moment still gets the lock.
    if (!QLockFile(LockPath()).getLockInfo(&pid, &host, &app)) return false;
    // As a start judges it: another computer's holder cannot be checked, so it holds the lock; here
    // the holder's process has ended, or its id runs another program now.
    if (host != QSysInfo::machineHostName()) return true;
    if (!IsProcessRunning(pid)) return false;
    const QFileInfo exe(QStringLiteral("/proc/%1/exe").arg(pid));
    const QString running = exe.exists() ? QFileInfo(exe.symLinkTarget()).fileName() : QString();
    return running.isEmpty() || app.isEmpty() || running == app || running == QFileInfo(app).fileName();
}

CSingleInstance::Result CSingleInstance::Acquire()
{
    if (m_base.isEmpty()) return Result::Failed;
    m_lock = std::make_unique<QLockFile>(LockPath());
    // Stale only when its process is gone: a running instance never loses it.
    m_lock->setStaleLockTime(0);
    if (!m_lock->tryLock(0)) {
        if (m_lock->error() != QLockFile::LockFailedError) {
            m_lock.reset();
            return Result::Failed;
        }
        m_lock.reset();
        QLocalSocket socket;
        socket.connectToServer(SocketPath());
        if (socket.waitForConnected(2000)) {
            socket.write(RaiseRequest);
            socket.waitForBytesWritten(2000);
            socket.disconnectFromServer();
        }
        return Result::Second;
    }
    // Holding the lock, a socket file left by a dead instance is ours to replace.
    QLocalServer::removeServer(SocketPath());
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    if (m_server->listen(SocketPath()))
        connect(m_server, &QLocalServer::newConnection, this, [this] { OnConnection(); });
    return Result::First;
}

void CSingleInstance::OnConnection()
{
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        QPointer<QLocalSocket> guard(socket);
        connect(socket, &QLocalSocket::readyRead, this, [this, guard] {
            if (!guard) return;
            const QByteArray request = guard->readAll();
            guard->disconnectFromServer();
            if (request.startsWith("raise") && m_onRaise) m_onRaise();
        });
    }
}
