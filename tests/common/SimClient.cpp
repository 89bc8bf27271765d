/*
 * Drives orvix-sim as a child process and talks to its data server over a real socket. SimProcess
 * learns the ports from the simulator's standard output and the outcome of commands from its
 * standard error. SimLink opens a socket whose window messages go to its Recorder, and then waits
 * on that record for the connection and for replies. Connect comes before SendLogin and Decoded,
 * since it creates the socket and starts the traffic.
 */
#include "common/SimClient.h"

#include <QCoreApplication>
#include <QFile>
#include <QThread>
#include <gtest/gtest.h>

#include "common/TestNet.h"
#include "core/global/Global.h"
#include "platform/Net.h"
#include "protocol/MsgFactory.h"

// ---------------------------------------------------------------- SimProcess

SimProcess::~SimProcess()
{
    Stop();
}

// Returns once the three ports have been printed, or false when the process ends first or ten
// seconds pass.
bool SimProcess::Start(const QStringList& args)
{
    m_proc.start(QStringLiteral(ORVIX_BINARY_DIR "/sim/orvix-sim"), args);
    if (!m_proc.waitForStarted(5000)) return false;
    dataPort = quotePort = scsdPort = 0; // a restart reads the ports again
    QElapsedTimer t;
    t.start();
    QByteArray out;
    while ((dataPort == 0 || quotePort == 0 || scsdPort == 0) && t.elapsed() < 10000) {
        // A wait that merely times out goes round again; one that fails with the process gone ends
        // the start.
        if (!m_proc.waitForReadyRead(200) && m_proc.state() != QProcess::Running) return false;
        out += m_proc.readAllStandardOutput();
        for (const QByteArray& line : out.split('\n')) {
            if (line.startsWith("data-server 127.0.0.1:")) dataPort = line.mid(22).toInt();
            if (line.startsWith("quote-server 127.0.0.1:")) quotePort = line.mid(23).toInt();
            if (line.startsWith("scsd-server 127.0.0.1:")) scsdPort = line.mid(22).toInt();
        }
    }
    return dataPort > 0 && quotePort > 0 && scsdPort > 0;
}

bool SimProcess::StartWithLowPorts(const QStringList& args)
{
    for (int tries = 0; tries < 5; ++tries) {
        // Each try asks for two fresh ports, so a port lost to another program is not asked for
        // again on purpose.
        if (Start(QStringList{QStringLiteral("--data-port"), QString::number(LowFreePort()),
                              QStringLiteral("--quote-port"), QString::number(LowFreePort())} +
                  args))
            return true;
    }
    return false;
}

void SimProcess::Stop()
{
    // Makes a second call harmless, such as the destructor's after a test has stopped the
    // simulator itself.
    if (m_proc.state() == QProcess::NotRunning) return;
    m_proc.closeWriteChannel(); // the sim ends when its input closes
    if (!m_proc.waitForFinished(5000)) {
        m_proc.kill();
        m_proc.waitForFinished(2000);
    }
}

bool SimProcess::Command(const QByteArray& line)
{
    if (m_proc.state() != QProcess::Running) return false;
    // Just the log after this point counts, so the "done" line of an earlier identical command is
    // not taken for this one's.
    const qsizetype from = StdErr().size();
    if (m_proc.write(line + '\n') != line.size() + 1 || !m_proc.waitForBytesWritten(5000)) return false;
    // Done once the simulator says so (it reads its input between the messages it serves).
    const QByteArray done = "orvix-sim: done " + line + '\n', refused = "orvix-sim: refused " + line + '\n';
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 10000) {
        const QByteArray err = StdErr().mid(from);
        if (err.contains(done)) return true;
        if (err.contains(refused)) return false;
        // This waits on standard output, the process's current read channel, while the answer
        // comes on standard error. The short limit brings the loop back to look there.
        m_proc.waitForReadyRead(50);
    }
    return false;
}

QByteArray SimProcess::StdErr()
{
    // QProcess hands over its error bytes once, so they are gathered here for later searches. A
    // restart does not clear them.
    m_err += m_proc.readAllStandardError();
    return m_err;
}

// Searches the whole log kept so far, so text logged before the call is found at once.
bool SimProcess::Logged(const QByteArray& text, int timeoutMs)
{
    QElapsedTimer t;
    t.start();
    while (!StdErr().contains(text)) {
        if (t.elapsed() > timeoutMs) return false;
        m_proc.waitForReadyRead(20);
    }
    return true;
}

// ---------------------------------------------------------------- Recorder

LRESULT Recorder::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // On a quote link the message is just a notice: the received messages wait in the global list,
    // and each gets an entry of its own with lParam 0.
    if (message == WM_APP + 1 && quoteLink) {
        Global().DrainReceivedMsgs(
            [&](CBaseMsg& m, CSocketThread*) {
                auto copy = std::make_unique<CBaseMsg>(0);
                copy->TakeFrom(m);
                posted.push_back(Posted{message, wParam, 0, std::move(copy), {}});
            },
            1 << 30);
        return 0;
    }
    Posted p{message, wParam, lParam, nullptr, {}};
    // The entry takes ownership of the message that lParam points to and frees it with itself.
    if (message == WM_APP + 1) p.msg.reset(reinterpret_cast<CBaseMsg*>(lParam));
    if ((message == WM_APP + 2 || message == WM_APP + 3) && lParam) p.text = reinterpret_cast<const char*>(lParam);
    posted.push_back(std::move(p));
    return 0;
}

int Recorder::Count(UINT message) const
{
    int n = 0;
    for (const Posted& p : posted)
        n += p.message == message;
    return n;
}

// The pointer leads into the posted vector, so the next recorded message may invalidate it.
const Posted* Recorder::Last(UINT message) const
{
    for (auto it = posted.rbegin(); it != posted.rend(); ++it) {
        if (it->message == message) return &*it;
    }
    return nullptr;
}

// The entries keep ownership. The pointers survive growth of the vector, but not the removal of
// their entries.
std::vector<CBaseMsg*> Recorder::Messages() const
{
    std::vector<CBaseMsg*> out;
    for (const Posted& p : posted) {
        if (p.msg) out.push_back(p.msg.get());
    }
    return out;
}

// ---------------------------------------------------------------- SimLink

bool SimLink::Connect(int port, bool tls)
{
    socket = std::make_unique<CDataSocket>(owner.GetSafeHwnd());
    socket->Create(2 << 20, 2 << 20);
    socket->m_state = SocketStates::ConnectPending;
    if (!socket->Connect("127.0.0.1", port)) return false;
    // The count covers everything recorded, so a link is good for one Connect: a second would
    // count two.
    if (!WaitFor([&] { return owner.Count(SocketMsgs::Connect) == 1; })) return false;
    // A nonzero lParam on the connect message is taken as a failed connection.
    if (owner.Last(SocketMsgs::Connect)->lParam != 0) return false;
    Net::SetNoDelay(socket->Handle(), true);
    socket->m_state = SocketStates::Connected;
    return !tls || socket->StartTls();
}

// Needs a connected socket, whose local name, address and port go into the message. A failed send
// fails the test but returns from this method alone.
void SimLink::SendLogin(const QString& user, const QString& password, int flags)
{
    CLoginMsg login;
    login.m_Pid = user;
    login.m_Password = password;
    login.m_ProcessType = ProcessTypes::Station;
    login.m_LocalHostName = socket->m_localHostName;
    login.m_LocalIp = socket->m_localIp;
    login.m_LocalPort = socket->m_localPort;
    login.m_LoginFlags = flags;
    login.m_Compressed = true;
    socket->FillSourceInfo(login);
    ASSERT_TRUE(socket->SendMsg(login, false));
}

// The index counts received messages from 0 and nothing is removed, so index 2 waits for the third
// message.
std::unique_ptr<CBaseMsg> SimLink::Decoded(size_t index)
{
    if (!WaitFor([&] { return owner.Messages().size() > index; })) return nullptr;
    bool ok = false;
    std::unique_ptr<CBaseMsg> msg = CreateMessageOfType(*owner.Messages()[index], &ok);
    return ok ? std::move(msg) : nullptr;
}

QString WriteSimUsers(const QString& folder, const QByteArray& users)
{
    QFile f(folder + QStringLiteral("/users"));
    if (!f.open(QIODevice::WriteOnly) || f.write(users) != users.size()) return {};
    return f.fileName();
}
