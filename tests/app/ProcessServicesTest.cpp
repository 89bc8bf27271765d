// The single-instance lock with its raise socket, and SIGTERM delivered on the event loop.
#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QSysInfo>
#include <QUuid>
#include <csignal>
#include <gtest/gtest.h>

#include "app/shell/ShutdownSignal.h"
#include "platform/SingleInstance.h"
#include "common/TestWait.h"

namespace {
QString UniqueName()
{
    return QStringLiteral("OrvixTest-") + QUuid::createUuid().toString(QUuid::Id128);
}
} // namespace

TEST(SingleInstance, SecondStartRaisesTheFirstAndLeaves)
{
    const QString name = UniqueName();
    CSingleInstance first(name);
    int raised = 0;
    first.SetRaiseHandler([&] { ++raised; });
    ASSERT_EQ(first.Acquire(), CSingleInstance::Result::First);

    CSingleInstance second(name);
    EXPECT_EQ(second.Acquire(), CSingleInstance::Result::Second);
    EXPECT_TRUE(WaitFor([&] { return raised == 1; }));
}

TEST(SingleInstance, LockOfADeadProcessIsTakenOver)
{
    const QString name = UniqueName();
    CSingleInstance probe(name);
    QProcess gone;
    gone.start(QStringLiteral("true"), {});
    ASSERT_TRUE(gone.waitForStarted(5000));
    const qint64 pid = gone.processId();
    ASSERT_TRUE(gone.waitForFinished(5000));
    QFile lock(probe.LockPath());
    ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
    lock.write(QByteArray::number(pid) + '\n' + QCoreApplication::applicationName().toUtf8() + '\n' +
               QSysInfo::machineHostName().toUtf8() + '\n');
    lock.close();

    CSingleInstance next(name);
    EXPECT_EQ(next.Acquire(), CSingleInstance::Result::First);
    CSingleInstance after(name);
    EXPECT_EQ(after.Acquire(), CSingleInstance::Result::Second);
}

TEST(SingleInstance, ReleasedWithTheObject)
{
    const QString name = UniqueName();
    {
        CSingleInstance first(name);
        ASSERT_EQ(first.Acquire(), CSingleInstance::Result::First);
    }
    CSingleInstance again(name);
    EXPECT_EQ(again.Acquire(), CSingleInstance::Result::First);
}

// Whether another program holds a lock, read from its record without taking it, as a start would judge
// it: a live holder counts, and so does another computer's record (which cannot be checked); a record of
// a process that has ended, or of a process id now running another program, does not. Looking takes
// nothing.
TEST(SingleInstance, HeldOnlyByALiveHolderAndLookingTakesNothing)
{
    QProcess gone;
    gone.start(QStringLiteral("true"), {});
    ASSERT_TRUE(gone.waitForStarted(5000));
    const qint64 ended = gone.processId();
    ASSERT_TRUE(gone.waitForFinished(5000));
    const QByteArray self = QByteArray::number(QCoreApplication::applicationPid());
    const QByteArray app = QCoreApplication::applicationName().toUtf8();
    const QByteArray host = QSysInfo::machineHostName().toUtf8();
    struct Case {
        const char* name;
        QByteArray record; // the lock file's text; empty: taken by a CSingleInstance of this process
        bool held;
    };
    const Case cases[] = {
        {"a live holder", {}, true},
        {"an ended process", QByteArray::number(ended) + '\n' + app + '\n' + host + '\n', false},
        {"another program under the id", self + "\nsome-other-program\n" + host + '\n', false},
        {"another computer", self + '\n' + app + "\nnot-" + host + '\n', true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString name = UniqueName();
        CSingleInstance looking(name);
        EXPECT_FALSE(looking.IsHeld());
        CSingleInstance holder(name);
        if (c.record.isEmpty()) {
            ASSERT_EQ(holder.Acquire(), CSingleInstance::Result::First);
        } else {
            QFile lock(looking.LockPath());
            ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
            lock.write(c.record);
        }
        EXPECT_EQ(looking.IsHeld(), c.held);
        {
            // Looking took nothing: a start after it gets the lock exactly when it is not held.
            CSingleInstance next(name);
            EXPECT_EQ(next.Acquire(), c.held ? CSingleInstance::Result::Second : CSingleInstance::Result::First);
        }
        if (!c.record.isEmpty()) QFile::remove(looking.LockPath());
    }
}

TEST(ShutdownSignal, TermAndInterruptArriveOnTheEventLoop)
{
    for (const int signo : {SIGTERM, SIGINT}) {
        int calls = 0;
        {
            CShutdownSignal signal([&] { ++calls; });
            ASSERT_TRUE(signal.IsInstalled());
            ::raise(signo);
            ::raise(signo);
            EXPECT_EQ(calls, 0) << signo; // never inside the handler
            EXPECT_TRUE(WaitFor([&] { return calls >= 1; })) << signo;
        }
        for (const int restored : {SIGTERM, SIGINT}) {
            struct sigaction now = {};
            ::sigaction(restored, nullptr, &now);
            EXPECT_EQ(now.sa_handler, SIG_DFL) << restored;
        }
    }
}

TEST(ShutdownSignal, AnIgnoredInterruptStaysIgnored)
{
    struct sigaction ignore = {}, before = {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    ::sigaction(SIGINT, &ignore, &before);
    {
        CShutdownSignal signal([] {});
        ASSERT_TRUE(signal.IsInstalled());
        struct sigaction now = {};
        ::sigaction(SIGINT, nullptr, &now);
        EXPECT_EQ(now.sa_handler, SIG_IGN);
    }
    struct sigaction now = {};
    ::sigaction(SIGINT, nullptr, &now);
    EXPECT_EQ(now.sa_handler, SIG_IGN);
    ::sigaction(SIGINT, &before, nullptr);
}
