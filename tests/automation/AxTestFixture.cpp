/*
 * Starts and stops an automation server for the tests, either alone or beside an app logged in to
 * a simulated broker, and adds small helpers for quotes, log lines and processes. Both set-ups
 * skip without a session bus, and register the classes before starting the server. The second logs
 * in first and then publishes the server as automation host, so its teardown withdraws that
 * pointer before destroying the server.
 */
#include "AxTestFixture.h"

#include <QDir>
#include <QFile>
#include <algorithm>

#include "common/TestWait.h"
#include "core/cache/BaseCache.h"
#include "core/global/Global.h"

void AxServerFixture::SetUp()
{
    if (!HaveSessionBus()) GTEST_SKIP() << "no session bus";
    server = std::make_unique<CAxServer>(QDBusConnection::sessionBus(), AxTestService());
    RegisterClasses(*server);
    QString error;
    ASSERT_TRUE(server->Start(&error)) << error.toStdString();
}

void AxServerFixture::TearDown()
{
    server.reset();
}

void AxSimFixture::StartServer(const QByteArray& users, const QString& account, const QStringList& simOptions,
                               const QString& pid)
{
    if (!HaveSessionBus()) GTEST_SKIP() << "no session bus";
    ASSERT_NO_FATAL_FAILURE(StartApp(users, simOptions, pid, "secret12", 500));
    // A skip inside StartApp is no fatal failure, so the macro above lets it pass.
    if (IsSkipped()) return;
    BeforeLogin();
    ASSERT_TRUE(WaitLoggedIn()) << broker.sim.StdErr().constData();
    ASSERT_TRUE(WaitFor([&] { return Cache().FindAccount(account) != nullptr; }, 10000));
    ASSERT_TRUE(WaitFor([&] { return Global().GetDataSocket() != nullptr; }, 10000));
    ASSERT_NO_FATAL_FAILURE(AfterLogin());
    server = std::make_unique<CAxServer>(QDBusConnection::sessionBus(), AxTestService());
    RegisterClasses(*server);
    QString error;
    ASSERT_TRUE(server->Start(&error)) << error.toStdString();
    Global().SetAutomationHost(server.get());
}

void AxSimFixture::TearDown()
{
    Global().SetAutomationHost(nullptr);
    server.reset();
    SimAppTest::TearDown();
}

CBaseCache& AxSimFixture::Cache()
{
    return Global().GetCache();
}

bool AxSimFixture::HaveQuoteSnapshot(const QString& sym, qint32 receiver)
{
    AskQuotes({sym}, receiver);
    // The answer comes later; false means none reached the cache in time.
    return WaitFor([&] { return Cache().FindQuoteInfo(sym, 0) != nullptr; });
}

int AxLogLines::Count(const QString& part) const
{
    return int(std::count_if(lines.cbegin(), lines.cend(), [&](const QString& line) { return line.contains(part); }));
}

qint64 ProgramRunsFrom(const QString& path)
{
    for (const QString& pid : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        // An entry that is no process, or whose link cannot be read, gives an empty target and
        // matches no real path.
        const QString exe = QFile::symLinkTarget(QStringLiteral("/proc/") + pid + QStringLiteral("/exe"));
        if (exe == path) return pid.toLongLong();
    }
    return 0;
}
