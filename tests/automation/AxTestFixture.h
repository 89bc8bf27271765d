#pragma once
// The automation server of a test, on the test bus under the test program's own name: alone
// (AxServerFixture), or as the automation host of a workstation logged in to orvix-sim
// (AxSimFixture). Tests skip without a session bus.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <memory>

#include "AxBusClient.h"
#include "automation/AxQuoteEvents.h"
#include "automation/AxServer.h"
#include "common/AppTestUtil.h"
#include "common/TestHooks.h"

class CBaseCache;

class AxServerFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // The classes the test's server needs beyond those every server has (order, account
    // maintenance), registered before it starts.
    virtual void RegisterClasses(CAxServer&) {}

    std::unique_ptr<CAxServer> server;
};

// A server whose quote events any client may have, and one client of it on the bus.
class AxQuoteClientFixture : public AxServerFixture {
protected:
    explicit AxQuoteClientFixture(const char* clientName) : m_clientName(clientName) {}
    void SetUp() override
    {
        AxServerFixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        server->QuoteEvents().SetAllowed([] { return true; });
        client = std::make_unique<AxBusClient>(QLatin1String(m_clientName));
    }
    void TearDown() override
    {
        client.reset();
        AxServerFixture::TearDown();
    }

    std::unique_ptr<AxBusClient> client;

private:
    const char* m_clientName;
};

class AxSimFixture : public SimAppTest {
protected:
    // Starts orvix-sim with users and simOptions, logs pid in (password "secret12"), waits for the
    // account and the data connection, then starts the server as the workstation's automation host.
    void StartServer(const QByteArray& users, const QString& account,
                     const QStringList& simOptions = {"--quote-rate", "0"},
                     const QString& pid = QStringLiteral("DEMO"));
    void TearDown() override;
    virtual void RegisterClasses(CAxServer&) {}
    // Runs once the application is up, before the login is waited for (a window host of the test).
    virtual void BeforeLogin() {}
    // Runs once the login is in, before the server starts (further lists to wait for).
    virtual void AfterLogin() {}

    static CBaseCache& Cache();
    // Asks the quote servers for the symbol's Level I snapshot for the receiver (AskQuotes), then waits
    // for the symbol's quote record in the cache: false when none comes.
    static bool HaveQuoteSnapshot(const QString& sym, qint32 receiver = 0);

    std::unique_ptr<CAxServer> server;
};

// The lines the workstation logs while it lives.
class AxLogLines {
public:
    // How many lines hold part.
    int Count(const QString& part) const;
    QStringList lines;

private:
    const ScopedLogSink m_sink{[this](const QString& line) { lines.append(line); }};
};

// The id of a process of ours that runs the program at that path, 0 when none does (a program started
// detached is nobody's child).
qint64 ProgramRunsFrom(const QString& path);
