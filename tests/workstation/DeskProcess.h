#pragma once
// The orvix program run as a process of its own by the tests: its log and its headless environment.
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include "common/TestNet.h"
#include "common/TestWait.h"

// The log orvix writes in its working folder (UTF-16), or empty when there is none yet.
inline QString ReadDeskLog(const QString& dir)
{
    QFile f(dir + QStringLiteral("/$JuxLog.txt"));
    if (!f.open(QIODevice::ReadOnly)) return {};
    const QByteArray bytes = f.readAll();
    return QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData()), bytes.size() / 2);
}

// This process's environment without a display and without a password, sharing the runtime folder
// given (where the single-instance lock and the bus names live).
inline QProcessEnvironment HeadlessEnvironment(const QString& runtime)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "ORVIX_PASSWORD"})
        env.remove(QString::fromLatin1(name));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    return env;
}

// orvix-sim started on two plain ports below the TLS ones, with the arguments after them; true once it
// has printed its first line. Another program may take a free port before orvix-sim listens on it (it then
// ends, "cannot listen"): a few other ports are tried.
inline bool StartSimOnLowPorts(QProcess& sim, const QString& program, const QStringList& args, int& dataPort,
                               int& quotePort)
{
    for (int tries = 0; tries < 5; ++tries) {
        dataPort = LowFreePort();
        quotePort = LowFreePort();
        sim.start(program, QStringList{QStringLiteral("--data-port"), QString::number(dataPort),
                                       QStringLiteral("--quote-port"), QString::number(quotePort)} +
                               args);
        if (!sim.waitForStarted(5000)) return false;
        WaitFor([&] { return sim.canReadLine() || sim.state() == QProcess::NotRunning; }, 10000);
        if (sim.canReadLine()) return true;
        if (sim.state() != QProcess::NotRunning) return false;
        sim.waitForFinished(1000);
    }
    return false;
}
