// Start-up of the workstation to logged in, against the simulated broker on loopback over
// TLS: each iteration starts the orvix program headless and ends when the simulated data
// server has accepted its login (the program is then asked to shut down, outside the time).
// Counters: the quote connection's identification and the login, in seconds from the start.
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <csignal>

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
    bool Start(const QString& program)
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
                            dir.path() + "/server.key", "--quote-rate", "0"});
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
        orvix.setWorkingDirectory(home.path());
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("ORVIX_PASSWORD", "bench-secret-1");
        env.insert("ORVIX_CA_FILE", broker.dir.path() + "/ca.pem");
        orvix.setProcessEnvironment(env);
        orvix.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        const int identified = int(broker.err.count("quote client DEMO identified"));
        QElapsedTimer t;
        t.start();
        orvix.start(bin + "/workstation/orvix",
                    {"/Pid:demo", "/ServerParams", QString("/Cs:127.0.0.1:%1").arg(broker.dataPort),
                     QString("/Qcs:127.0.0.1:%1").arg(broker.quotePort)});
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
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
