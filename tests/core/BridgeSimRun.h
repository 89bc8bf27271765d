#pragma once
// What the stations whose quotes come through a bridge share in their tests: orvix-vendorsim on a
// free port of 127.0.0.1, the bridge's command line as ps shows it, and its restart and end.
#include <QFile>
#include <QProcess>
#include <QTcpSocket>
#include <QtEndian>
#include <csignal>
#include <functional>
#include <gtest/gtest.h>

#include "common/TestFiles.h"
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
    return ReadFileBytes(QStringLiteral("/proc/%1/cmdline").arg(pid));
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

// A test's own connection to orvix-vendorsim, for its commands: the hello naming the service
// ('T' or 'Q'), then each command a frame of the service's command kind (199 or 203) whose body is
// the text with its 32-bit length before it.
struct VendorSimControl {
    QTcpSocket socket;
    quint16 commandKind;
    VendorSimControl(int port, char service)
        : commandKind(service == 'T' ? 199 : 203)
    {
        socket.connectToHost(QStringLiteral("127.0.0.1"), quint16(port));
        WaitFor([&] { return socket.state() == QAbstractSocket::ConnectedState; });
        socket.write(Frame(1, QByteArray(1, service)));
    }
    void Command(const QByteArray& text)
    {
        QByteArray body(4, '\0');
        qToLittleEndian<qint32>(qint32(text.size()), body.data());
        socket.write(Frame(commandKind, body + text));
    }
    static QByteArray Frame(quint16 kind, const QByteArray& body)
    {
        QByteArray f(6, '\0');
        qToLittleEndian<quint32>(quint32(body.size()), f.data());
        qToLittleEndian<quint16>(kind, f.data() + 4);
        return f + body;
    }
};
