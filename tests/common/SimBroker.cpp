/*
 * Runs orvix-sim for a test and logs the workstation's core in to it. Start writes the users file
 * into the certificate folder, launches the simulator and hands its ports to the proxies.
 * LoginArgs and SetLoginEnvironment turn the result into a command line and environment, which
 * SimSession feeds to the global object. The ports are known after a successful start, so the
 * login arguments have to be built after it.
 */
#include "common/SimBroker.h"

#include <QFile>

#include "common/TestWait.h"

bool SimBroker::Start(const QByteArray& users, const QStringList& extra, bool tls, bool lowPorts)
{
    if (tls && !certs.Make()) return false;
    usersFile = certs.Dir() + QStringLiteral("/users.txt");
    QFile f(usersFile);
    if (!f.open(QIODevice::WriteOnly) || f.write(users) != users.size()) return false;
    // The simulator opens the file by its path, so the buffered bytes must be written out before
    // it starts.
    f.close();
    QStringList args{QStringLiteral("--users"), usersFile};
    if (tls) args << QStringLiteral("--cert") << certs.certFile << QStringLiteral("--key") << certs.keyFile;
    args << extra;
    // Kept without port options, because StartAgain puts the ports of the last run in front.
    m_args = args;
    return Started(lowPorts ? sim.StartWithLowPorts(args) : sim.Start(args));
}

bool SimBroker::Started(bool ok)
{
    // A start can bring new ports, so the proxies are aimed again after each successful one.
    if (ok && dataProxy) dataProxy->SetTarget(sim.dataPort);
    if (ok && quoteProxy) quoteProxy->SetTarget(sim.quotePort);
    return ok;
}

bool SimBroker::StartAgain()
{
    const QString dataPort = QString::number(sim.dataPort), quotePort = QString::number(sim.quotePort);
    return Started(sim.Start(
        QStringList{QStringLiteral("--data-port"), dataPort, QStringLiteral("--quote-port"), quotePort} + m_args));
}

QStringList SimBroker::LoginArgs(const QString& pid) const
{
    // A proxy's own port takes the place of the simulator's: with a proxy on 40001 before 19050,
    // the login goes to 40001.
    const int dataPort = dataProxy ? dataProxy->Port() : sim.dataPort;
    const int quotePort = quoteProxy ? quoteProxy->Port() : sim.quotePort;
    return {QStringLiteral("/Pid:") + pid, QStringLiteral("/ServerParams"), QStringLiteral("/Cs:127.0.0.1:%1").arg(dataPort),
            QStringLiteral("/Qcs:127.0.0.1:%1").arg(quotePort)};
}

void SimBroker::SetLoginEnvironment(const QByteArray& password) const
{
    qputenv("ORVIX_PASSWORD", password);
    if (!certs.caFile.isEmpty()) qputenv("ORVIX_CA_FILE", certs.caFile.toLocal8Bit());
}

bool SimBroker::QuoteHeld(const QString& symbol)
{
    // Looks at the log so far without waiting, so a test has to poll it.
    return sim.StdErr().contains(("quote reply held " + symbol).toUtf8());
}

bool SimBroker::ReleaseQuote(const QString& symbol)
{
    return sim.Command("release-quote " + symbol.toUtf8());
}

SimSession::SimSession()
{
    g.SetLoginUi(&ui);
    g.SetSessionHost(&ui);
    g.SetTimerPeriods(1500, 200);
    g.SetMessageHandler([this](CBaseMsg& msg, CDataSocket* link) { handler().HandleMessage(&msg, link); });
}

SimSession::~SimSession()
{
    // ui is destroyed before the inherited g, and the message handler captures this. The shutdown
    // therefore runs while both still exist, and the pointers to them are cleared after it.
    g.m_localClients.clear(); // the test's own
    g.ShutdownSession();
    g.SetMessageHandler(nullptr);
    g.SetLoginUi(nullptr);
    g.SetSessionHost(nullptr);
}

bool SimSession::StartLogin(const SimBroker& broker, const QString& pid, const QByteArray& password)
{
    // The password has to be in the environment before the login starts.
    broker.SetLoginEnvironment(password);
    g.ParseCommandLine(broker.LoginArgs(pid));
    return g.StartLogin();
}

bool SimSession::LogIn(const SimBroker& broker, const QString& pid, const QByteArray& password)
{
    if (!StartLogin(broker, pid, password)) return false;
    // The account list asks for the order lists again when it completes: wait for that load.
    return WaitFor(
        [&] {
            return g.IsLoggedIn() && handler().StationConfigReceived() && cache().IsAccountListComplete() &&
                   cache().Lists().m_orderListComplete[0];
        },
        15000);
}
