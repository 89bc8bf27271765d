// Start-up of the workstation to logged in, against the simulated broker on loopback over
// TLS: each iteration starts the orvix program headless and ends when the simulated data
// server has accepted its login (the program is then asked to shut down, outside the time).
// Counters: the quote connection's identification and the login, in seconds from the start.
//
// And the program under load: logged in with two Level II windows and a Stock Watch of 250
// symbols restored from its desktop file while the simulated broker streams quotes at the rate
// given. A probe asks the program's automation server for a property every 10 ms over the
// session bus; the call is answered on the user-interface thread, so its round trip is how long
// that thread keeps the trader waiting. Counters: the longest round trip, the 99th percentile,
// the round trips over 50 ms, and the program's CPU time as a share of one core. Run under
// dbus-run-session.
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusInterface>
#include <QDBusReply>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <csignal>
#include <unistd.h>
#include <vector>
#include "CoreMain.h"

namespace {
struct Broker {
    QTemporaryDir dir;
    QProcess sim;
    int dataPort = 0;
    int quotePort = 0;
    QByteArray err;

    bool Run(const QStringList& args)
    {
        QProcess p;
        p.setWorkingDirectory(dir.path());
        p.start(QStringLiteral("openssl"), args);
        return p.waitForFinished(30000) && p.exitCode() == 0;
    }
    bool Start(const QString& program, int quoteRate = 0)
    {
        QFile ext(dir.path() + "/server.ext");
        QFile users(dir.path() + "/users.txt");
        if (!ext.open(QIODevice::WriteOnly) || !users.open(QIODevice::WriteOnly)) return false;
        ext.write("subjectAltName=IP:127.0.0.1\n");
        users.write("DEMO bench-secret-1\n");
        ext.close();
        users.close();
        if (!Run({"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2", "-subj", "/CN=Bench CA", "-keyout",
                  "ca.key", "-out", "ca.pem"}) ||
            !Run({"req", "-newkey", "rsa:2048", "-nodes", "-subj", "/CN=orvix-sim", "-keyout", "server.key", "-out",
                  "server.csr"}) ||
            !Run({"x509", "-req", "-in", "server.csr", "-CA", "ca.pem", "-CAkey", "ca.key", "-CAcreateserial",
                  "-days", "2", "-extfile", "server.ext", "-out", "server.pem"}))
            return false;
        sim.start(program, {"--users", dir.path() + "/users.txt", "--cert", dir.path() + "/server.pem", "--key",
                            dir.path() + "/server.key", "--quote-rate", QString::number(quoteRate)});
        QByteArray out;
        QElapsedTimer t;
        t.start();
        while ((dataPort == 0 || quotePort == 0) && t.elapsed() < 10000) {
            sim.waitForReadyRead(200);
            out += sim.readAllStandardOutput();
            for (const QByteArray& line : out.split('\n')) {
                if (line.startsWith("data-server 127.0.0.1:")) dataPort = line.mid(22).toInt();
                if (line.startsWith("quote-server 127.0.0.1:")) quotePort = line.mid(23).toInt();
            }
        }
        return dataPort >= 19050 && quotePort > 0;
    }
    // The program set to run in home on the offscreen platform, trusting this broker's CA, with the
    // demo user's password.
    void PrepareOrvix(QProcess& orvix, const QString& home) const
    {
        orvix.setWorkingDirectory(home);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("ORVIX_PASSWORD", "bench-secret-1");
        env.insert("ORVIX_CA_FILE", dir.path() + "/ca.pem");
        orvix.setProcessEnvironment(env);
        orvix.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    }
    // The program's arguments: the demo user at this broker's data and quote servers.
    QStringList OrvixArgs() const
    {
        return {"/Pid:demo", "/ServerParams", QString("/Cs:127.0.0.1:%1").arg(dataPort),
                QString("/Qcs:127.0.0.1:%1").arg(quotePort)};
    }
    // Waits until the simulated broker's log holds the text count times.
    bool WaitFor(const QByteArray& text, int count, int timeoutMs)
    {
        QElapsedTimer t;
        t.start();
        while (err.count(text) < count && t.elapsed() < timeoutMs) {
            sim.waitForReadyRead(5);
            err += sim.readAllStandardError();
        }
        return err.count(text) >= count;
    }
    ~Broker()
    {
        sim.closeWriteChannel();
        if (!sim.waitForFinished(5000)) sim.kill();
    }
};

void BM_StartupToLoggedIn(benchmark::State& state)
{
    const QString bin = QCoreApplication::applicationDirPath() + "/..";
    Broker broker;
    if (!broker.Start(bin + "/sim/orvix-sim")) {
        state.SkipWithError("orvix-sim did not start with a TLS data port");
        return;
    }
    int logins = 0;
    double quoteSeconds = 0, loginSeconds = 0;
    for (auto _ : state) {
        QTemporaryDir home;
        QProcess orvix;
        broker.PrepareOrvix(orvix, home.path());
        const int identified = int(broker.err.count("quote client DEMO identified"));
        QElapsedTimer t;
        t.start();
        orvix.start(bin + "/workstation/orvix", broker.OrvixArgs());
        const bool quotes = broker.WaitFor("quote client DEMO identified", identified + 1, 30000);
        const double quoteAt = t.nsecsElapsed() / 1e9;
        const bool loggedIn = broker.WaitFor("login accepted for DEMO", logins + 1, 30000);
        const double loginAt = t.nsecsElapsed() / 1e9;
        state.SetIterationTime(loginAt);
        state.PauseTiming();
        ::kill(pid_t(orvix.processId()), SIGTERM);
        if (!orvix.waitForFinished(10000)) orvix.kill();
        state.ResumeTiming();
        if (!quotes || !loggedIn) {
            state.SkipWithError("no login");
            return;
        }
        ++logins;
        quoteSeconds += quoteAt;
        loginSeconds += loginAt;
    }
    state.counters["quote_identified_s"] = quoteSeconds / std::max(logins, 1);
    state.counters["logged_in_s"] = loginSeconds / std::max(logins, 1);
}
BENCHMARK(BM_StartupToLoggedIn)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
// User and system CPU time of a process so far, in seconds.
// How long the loaded program is probed: five seconds are some 400 round trips, enough for the
// longest and the 99th percentile, and keep the program's run short.
constexpr qint64 kLoadedProbeMs = 5000;

double ProcessCpuSeconds(qint64 pid)
{
    QFile stat(QString("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly)) return 0;
    const QByteArray line = stat.readAll();
    // The fields after the command's closing parenthesis; utime and stime are the 12th and 13th.
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 13) return 0;
    return double(fields[11].toLongLong() + fields[12].toLongLong()) / double(sysconf(_SC_CLK_TCK));
}

void BM_LoadedWorkstation(benchmark::State& state)
{
    const QString bin = QCoreApplication::applicationDirPath() + "/..";
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        state.SkipWithError("no session bus: run under dbus-run-session");
        return;
    }
    Broker broker;
    if (!broker.Start(bin + "/sim/orvix-sim", int(state.range(0)))) {
        state.SkipWithError("orvix-sim did not start with a TLS data port");
        return;
    }
    QTemporaryDir home;
    if (qEnvironmentVariableIsSet("ORVIX_BENCH_KEEP")) {
        home.setAutoRemove(false);
        fprintf(stderr, "program folder kept: %s\n", qPrintable(home.path()));
    }
    QDir(home.path()).mkdir("Stocks");
    QFile list(home.path() + "/Stocks/Load.stk");
    QFile desktop(home.path() + "/$JuxLast.ini");
    if (!list.open(QIODevice::WriteOnly) || !desktop.open(QIODevice::WriteOnly)) {
        state.SkipWithError("cannot write the desktop");
        return;
    }
    for (int i = 0; i < 250; ++i)
        list.write(QString("S%1\r\n").arg(i, 3, 10, QLatin1Char('0')).toLatin1());
    list.close();
    desktop.write("[Base]\r\nOpenApps=102 102 104\r\n[LevelTwo-1]\r\nSymbol=S000\r\n[LevelTwo-2]\r\nSymbol=S001\r\n"
                  "[StockWatch-1]\r\nStockFile=Load.stk\r\n");
    desktop.close();

    QProcess orvix;
    broker.PrepareOrvix(orvix, home.path());
    orvix.start(bin + "/workstation/orvix", broker.OrvixArgs());
    const auto stop = [&] {
        ::kill(pid_t(orvix.processId()), SIGTERM);
        if (!orvix.waitForFinished(10000)) orvix.kill();
    };
    if (!broker.WaitFor("login accepted for DEMO", 1, 30000)) {
        stop();
        state.SkipWithError("no login");
        return;
    }
    // The windows open after the login; their subscriptions reach the quote server.
    QDBusInterface server("com.brevant.Orvix", "/com/brevant/Orvix", "com.brevant.Orvix.Server", bus);
    QDBusReply<QDBusObjectPath> app;
    QElapsedTimer wait;
    wait.start();
    do {
        QThread::msleep(200);
        app = server.call("CreateObject", "Brevant.JUXApp.1");
    } while (!app.isValid() && wait.elapsed() < 20000);
    if (!app.isValid()) {
        stop();
        state.SkipWithError("no automation server on the bus");
        return;
    }
    QThread::msleep(5000); // the desktop restored and the quotes flowing
    QDBusInterface props("com.brevant.Orvix", app.value().path(), "org.freedesktop.DBus.Properties", bus);
    props.setTimeout(10000);
    std::vector<double> trips;
    double cpu = 0, seconds = 0;
    for (auto _ : state) {
        const double cpuBefore = ProcessCpuSeconds(orvix.processId());
        QElapsedTimer run;
        run.start();
        while (run.elapsed() < kLoadedProbeMs) {
            QElapsedTimer trip;
            trip.start();
            const QDBusMessage reply = props.call("Get", "com.brevant.Orvix.IJUXApp", "TraderId");
            trips.push_back(trip.nsecsElapsed() / 1e6);
            if (reply.type() != QDBusMessage::ReplyMessage) {
                stop();
                state.SkipWithError(qPrintable("probe failed: " + reply.errorMessage()));
                return;
            }
            QThread::msleep(10);
        }
        seconds += run.elapsed() / 1000.0;
        cpu += ProcessCpuSeconds(orvix.processId()) - cpuBefore;
        state.SetIterationTime(run.elapsed() / 1000.0);
    }
    stop();
    std::sort(trips.begin(), trips.end());
    state.counters["probes"] = double(trips.size());
    state.counters["longest_ms"] = trips.back();
    state.counters["p99_ms"] = trips[trips.size() * 99 / 100];
    state.counters["over_50ms"] = double(std::count_if(trips.begin(), trips.end(), [](double t) { return t > 50; }));
    state.counters["cpu_pct_of_core"] = 100.0 * cpu / seconds;
}
BENCHMARK(BM_LoadedWorkstation)->Arg(20000)->Arg(100000)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);
} // namespace

int main(int argc, char** argv)
{
    return RunCoreBenchmarks(argc, argv);
}
