// The whole application against the simulated broker: start-up, the login over TLS with the
// password from the environment, the indicators, and the shutdown request.
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "AppTestUtil.h"
#include "app/BaseApp.h"
#include "app/MainFrame.h"
#include "common/SimClient.h"
#include "common/TestWait.h"
#include "core/global/Global.h"

namespace {
// A CA and a server certificate for 127.0.0.1, made with the openssl command.
bool MakeCertificates(const QString& dir)
{
    auto run = [&](const QStringList& args) {
        QProcess p;
        p.setWorkingDirectory(dir);
        p.start(QStringLiteral("openssl"), args);
        return p.waitForFinished(30000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    };
    QFile ext(dir + QStringLiteral("/server.ext"));
    if (!ext.open(QIODevice::WriteOnly)) return false;
    ext.write("subjectAltName=IP:127.0.0.1\n");
    ext.close();
    return run({"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2", "-subj", "/CN=Orvix App Test CA",
                "-keyout", "ca.key", "-out", "ca.pem"}) &&
           run({"req", "-newkey", "rsa:2048", "-nodes", "-subj", "/CN=orvix-sim", "-keyout", "server.key", "-out",
                "server.csr"}) &&
           run({"x509", "-req", "-in", "server.csr", "-CA", "ca.pem", "-CAkey", "ca.key", "-CAcreateserial", "-days",
                "2", "-extfile", "server.ext", "-out", "server.pem"});
}
} // namespace

TEST(AppSim, StartsLogsInOverTlsAndShutsDownOnRequest)
{
    QTemporaryDir certs;
    ASSERT_TRUE(MakeCertificates(certs.path()));
    const QString users = certs.path() + QStringLiteral("/users.txt");
    {
        QFile f(users);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("DEMO secret12\n");
    }
    SimProcess sim;
    ASSERT_TRUE(sim.Start({"--users", users, "--cert", certs.path() + "/server.pem", "--key",
                           certs.path() + "/server.key", "--quote-rate", "0"}));
    if (sim.dataPort < 19050) GTEST_SKIP() << "the system gave a data port below the TLS range";

    TestFolder folder;
    qputenv("ORVIX_PASSWORD", "secret12");
    qputenv("ORVIX_CA_FILE", (certs.path() + "/ca.pem").toLocal8Bit());
    // The resubscribe pass, which connects the data server, comes sooner than in a real run.
    Global().SetTimerPeriods(6000, 300);

    CBaseApp app;
    app.m_bCheckInstance = false;
    app.m_bShowLoadFailure = false;
    ASSERT_TRUE(app.InitInstance({QStringLiteral("/Pid:demo"), QStringLiteral("/ServerParams"),
                                  QStringLiteral("/Cs:127.0.0.1:%1").arg(sim.dataPort),
                                  QStringLiteral("/Qcs:127.0.0.1:%1").arg(sim.quotePort)}));
    CMainFrame* frame = GetMainFrame();
    ASSERT_TRUE(frame);
    frame->SetQuitOnDestroy(false);
    EXPECT_TRUE(qgetenv("ORVIX_PASSWORD").isEmpty()); // read once and removed

    ASSERT_TRUE(WaitFor([] { return Global().m_loginState == 1; }, 20000)) << sim.StdErr().constData();
    EXPECT_TRUE(WaitFor([&] { return frame->m_loginImage == 609; }, 1000));
    EXPECT_TRUE(WaitFor([&] { return frame->m_quoteImage == 609; }, 1000));
    EXPECT_EQ(frame->GetWindowText(), QStringLiteral("Brevant Trader(R) Orvix"));

    CBaseApp::OnTerminateRequest();
    ASSERT_TRUE(WaitFor([] { return GetMainFrame() == nullptr; }, 5000));
    app.ExitInstance();
    EXPECT_TRUE(WaitFor([&] { return sim.StdErr().contains("logout of DEMO"); }, 3000)) << sim.StdErr().constData();

    QFile log(folder.Path(QStringLiteral("$JuxLog.txt")));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QByteArray bytes = log.readAll();
    const QString text = QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData()), bytes.size() / 2);
    EXPECT_TRUE(text.contains(QStringLiteral("Logged in to DBS")));
    EXPECT_TRUE(text.contains(QStringLiteral("Shutdown")));
    EXPECT_FALSE(text.contains(QStringLiteral("secret12")));
    Global().m_exiting = false;
}
