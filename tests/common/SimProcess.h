#pragma once
// The simulated broker as a child process, and a wait that pumps the event loop; shared
// by the test programs that talk to orvix-sim.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QStringList>
#include <QThread>
#include <functional>

// Pumps the event loop until pred holds or timeoutMs pass; returns pred().
inline bool WaitFor(const std::function<bool()>& pred, int timeoutMs = 5000)
{
    QElapsedTimer t;
    t.start();
    while (!pred()) {
        if (t.elapsed() > timeoutMs) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::usleep(200);
    }
    return true;
}

class SimProcess {
public:
    ~SimProcess() { Stop(); }

    bool Start(const QStringList& args)
    {
        m_proc.start(QStringLiteral(ORVIX_BINARY_DIR "/sim/orvix-sim"), args);
        if (!m_proc.waitForStarted(5000)) return false;
        QElapsedTimer t;
        t.start();
        QByteArray out;
        while ((dataPort == 0 || quotePort == 0) && t.elapsed() < 10000) {
            if (!m_proc.waitForReadyRead(200) && m_proc.state() != QProcess::Running) return false;
            out += m_proc.readAllStandardOutput();
            for (const QByteArray& line : out.split('\n')) {
                if (line.startsWith("data-server 127.0.0.1:")) dataPort = line.mid(22).toInt();
                if (line.startsWith("quote-server 127.0.0.1:")) quotePort = line.mid(23).toInt();
            }
        }
        return dataPort > 0 && quotePort > 0;
    }

    void Stop()
    {
        if (m_proc.state() == QProcess::NotRunning) return;
        m_proc.closeWriteChannel(); // the sim ends when its input closes
        if (!m_proc.waitForFinished(5000)) {
            m_proc.kill();
            m_proc.waitForFinished(2000);
        }
    }

    // What it logged so far.
    QByteArray StdErr()
    {
        m_err += m_proc.readAllStandardError();
        return m_err;
    }

    int dataPort = 0;
    int quotePort = 0;

private:
    QProcess m_proc;
    QByteArray m_err;
};
