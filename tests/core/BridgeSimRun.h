#pragma once
// What the stations whose quotes come through a bridge share in their tests: orvix-vendorsim on a
// free port of 127.0.0.1, the bridge's command line as ps shows it, and its restart and end.
#include <QFile>
#include <QProcess>
#include <csignal>
#include <functional>
#include <gtest/gtest.h>

#include "common/TestWait.h"
#include "core/global/Global.h"
#include "platform/Process.h"

// Starts orvix-vendorsim with options; its port, 0 when it did not start.
inline int StartVendorSim(QProcess& vendorsim, const QStringList& options)
{
    vendorsim.start(QStringLiteral(ORVIX_BINARY_DIR "/workstation/orvix-vendorsim"), QStringList{"--port=0"} + options);
    if (!vendorsim.waitForStarted(5000) || !WaitFor([&] { return vendorsim.canReadLine(); }, 10000)) return 0;
    const QByteArray line = vendorsim.readLine().trimmed(); // "listening 127.0.0.1:PORT"
    return line.mid(line.lastIndexOf(':') + 1).toInt();
}

inline QByteArray BridgeCommandLine(qint64 pid)
{
    QFile f(QStringLiteral("/proc/%1/cmdline").arg(pid));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The bridge killed by hand is started again and connects back; orvix's end ends the new one.
inline void KillRestartAndEnd(CGlobal& g, const CGlobal::BridgeRestart& restart, const std::function<bool()>& connected)
{
    const qint64 pid = restart.pid;
    ::kill(pid_t(pid), SIGKILL);
    ASSERT_TRUE(WaitFor([&] { return restart.pid != pid && connected(); }, 20000));
    const qint64 again = restart.pid;
    EXPECT_TRUE(IsProcessRunning(again));
    g.ShutdownSession();
    EXPECT_TRUE(WaitFor([&] { return !IsProcessRunning(again); }, 15000));
}
