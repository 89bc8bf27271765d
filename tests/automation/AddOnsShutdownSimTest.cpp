// The real parcelo, valumo and tabulon against orvix's automation server and orvix-sim: /SheetQuotes's
// start finds tabulon in the install folder; once each has finished its start-up, orvix ends (the server
// stops) and each hears OnJUXShutdown and closes by itself.
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

#include "AxTestFixture.h"
#include "automation/AxRegTable.h"
#include "automation/AxServer.h"
#include "common/TestWait.h"
#include "core/global/Global.h"
#include "platform/Process.h"

namespace {

// orvix's own outlet, but the quote requests are only recorded: the last step of valumo's start-up is
// its quote registration.
class QuoteRequestsSeen : public CAxGlobalOutlet {
public:
    void FlushQuoteRequest(CQuoteRqstMsg& request) override { symbols << request.m_Sym; }
    QStringList symbols;
};

class AddOnsShutdownSim : public AxSimFixture {
protected:
    QuoteRequestsSeen requests; // outlives the server's stop in TearDown
};

TEST_F(AddOnsShutdownSim, OrvixsEndClosesAllThree)
{
    ASSERT_NO_FATAL_FAILURE(StartServer("DEMO secret12 accounts=DEMO1\n", QStringLiteral("DEMO1")));
    if (IsSkipped()) return;
    const quint32 features = Global().m_stationCfg.m_features[0];
    Global().m_stationCfg.m_features[0] |= 1u << 4;
    struct Program {
        const char* name;
        QStringList args;
    };
    const Program programs[] = {
        {"parcelo", {}},
        {"valumo", {"/Side:BUY", "/Symbol:IBM", "/Amount:25000", "/Acct:DEMO1"}},
    };
    const int before = int(server->Objects().size());
    server->RegTable().SetOutlet(&requests);
    std::vector<std::unique_ptr<QTemporaryDir>> dirs;
    std::vector<std::unique_ptr<QProcess>> running;
    for (const Program& p : programs) {
        const QString built = QStringLiteral(ORVIX_BINARY_DIR "/workstation/") + QLatin1String(p.name);
        if (!QFile::exists(built)) GTEST_SKIP() << p.name << " is not built";
        // Started where orvix runs, as orvix starts them: their files go there, not beside the program.
        auto& dir = dirs.emplace_back(std::make_unique<QTemporaryDir>());
        // Valumo's two lists, empty (a missing one is a box of its own, which would hold its start-up).
        for (const char* list : {"vlo_accounts.txt", "vlo_exec_accounts.txt"}) {
            QFile f(dir->filePath(QLatin1String(list)));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        }
        auto& process = running.emplace_back(std::make_unique<QProcess>());
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("ORVIX_AUTOMATION_SERVICE"), AxTestService());
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        process->setProcessEnvironment(env);
        process->setWorkingDirectory(dir->path());
        process->start(built, p.args);
        ASSERT_TRUE(process->waitForStarted()) << p.name;
    }
    // orvix /SheetQuotes: tabulon from the install folder, started as orvix starts it.
    QTemporaryDir install;
    const QString tabulon = install.filePath(QStringLiteral("tabulon"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(ORVIX_BINARY_DIR "/workstation/tabulon"), tabulon));
    SetInstallDirectory(install.path());
    qputenv("ORVIX_AUTOMATION_SERVICE", AxTestService().toUtf8());
    EXPECT_TRUE(Global().StartSheetQuoteServer());
    SetInstallDirectory(QString());
    qunsetenv("ORVIX_AUTOMATION_SERVICE");
    // The start-ups are over: Parcelo's three objects (its last step), Valumo's two and its quote
    // registration, Tabulon's quote. A server stopped before would fail a start-up half done.
    EXPECT_TRUE(WaitFor(
        [&] {
            return int(server->Objects().size()) >= before + 6 && requests.symbols.contains(QStringLiteral("IBM@*"));
        },
        30000))
        << server->Objects().size() << " objects, quote requests " << requests.symbols.join(u' ').toStdString();
    for (size_t i = 0; i < running.size(); ++i)
        ASSERT_EQ(running[i]->state(), QProcess::Running) << programs[i].name;
    ASSERT_TRUE(ProgramRunsFrom(tabulon));
    EXPECT_TRUE(QFile::exists(dirs[0]->filePath(QStringLiteral("slicer.db"))));
    server->Stop();
    EXPECT_TRUE(WaitFor([&] { return !ProgramRunsFrom(tabulon); }, 20000));
    for (size_t i = 0; i < running.size(); ++i) {
        QProcess& p = *running[i];
        EXPECT_TRUE(WaitFor([&] { return p.state() == QProcess::NotRunning; }, 20000)) << programs[i].name;
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit) << programs[i].name;
        EXPECT_EQ(p.exitCode(), 0) << programs[i].name << p.readAllStandardError().constData();
        if (p.state() != QProcess::NotRunning) {
            p.kill();
            p.waitForFinished(5000);
        }
    }
    Global().m_stationCfg.m_features[0] = features;
}

} // namespace
