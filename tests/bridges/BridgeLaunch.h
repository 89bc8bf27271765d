#pragma once
// A bridge program started as orvix starts it and ended by orvix's close, for the end-to-end tests.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "bridges/vendorsim/VendorSim.h"
#include "common/TestFiles.h"
#include "common/TestWait.h"
#include "platform/Process.h"
#include "protocol/session/LoginMsgs.h"
#include "protocol/session/SessionMsgs.h"
#include "tests/bridges/FakeOrvix.h"

// What a bridge program started as orvix starts it talks to: the vendor's simulated services (all of them),
// orvix's end played by the test, and the folder the program runs in.
struct InstalledBridgeRun {
    CSimOptions options;
    CVendorSim sim{options};
    CFakeOrvix orvix;
    QTemporaryDir dir;
    // The services registered and listening: false when the vendor's port could not be opened.
    bool Listen()
    {
        RegisterVendorServices(sim);
        return sim.Listen();
    }
};

// The installed program started from the test's folder (its day log goes there) with the arguments,
// the password handed over as orvix hands it: the launch.
inline CInstalledLaunch LaunchBridgeIn(const QTemporaryDir& dir, const QString& program, const QStringList& args,
                                       const QByteArray& secret)
{
    const QString oldDir = QDir::currentPath();
    const QString oldInstall = InstallDirectory();
    QDir::setCurrent(dir.path());
    SetInstallDirectory(QStringLiteral(ORVIX_BINARY_DIR "/workstation"));
    const CInstalledLaunch launch = LaunchInstalledProgram(program, args, secret);
    SetInstallDirectory(oldInstall);
    QDir::setCurrent(oldDir);
    return launch;
}

// The password is not in the started program's environment (where the system lets the test read it).
inline void ExpectSecretNotInEnvironment(qint64 pid, const QByteArray& secret)
{
    QFile environ(QStringLiteral("/proc/%1/environ").arg(pid));
    if (environ.open(QIODevice::ReadOnly)) {
        EXPECT_FALSE(environ.readAll().contains(secret));
    }
}

// The started program's command line, as the system shows it, holds no password: the command line.
inline QByteArray ExpectSecretNotOnCommandLine(qint64 pid, const QByteArray& secret)
{
    const QByteArray args = ReadFileBytes(QStringLiteral("/proc/%1/cmdline").arg(pid));
    EXPECT_FALSE(args.isEmpty()) << "the command line reads";
    EXPECT_FALSE(args.contains(secret));
    return args;
}

// Orvix's close (of the action given) ends the bridge with a logout; its day log in the folder says it
// connected to the service and holds no password.
inline void ExpectClosedByOrvix(CFakeOrvix& orvix, qint64 pid, int action, const QString& logPath,
                                const QByteArray& secret)
{
    CGeneralMsg close;
    close.m_Action = action;
    orvix.Send(close);
    EXPECT_TRUE(WaitFor([&] { return orvix.Of(MsgTypes::LogoutMsg) != nullptr; }, 15000));
    EXPECT_TRUE(WaitFor([&] { return !IsProcessRunning(pid); }, 15000));
    QFile log(logPath);
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QByteArray text = log.readAll();
    EXPECT_TRUE(text.contains("Connected to Velmar"));
    EXPECT_FALSE(text.contains(secret));
}
