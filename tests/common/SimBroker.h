#pragma once
// orvix-sim as the broker a test logs in to: a user file of the test's own, throwaway certificates for
// TLS, and the workstation's command line and environment for logging in to it.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include "common/CoreTestUtil.h"
#include "common/FaultProxy.h"
#include "common/SimClient.h"
#include "common/TestNet.h"
#include "core/session/SessionUi.h"

class SimBroker {
public:
    // Starts orvix-sim with the users (lines "NAME password [accounts=...]") and the extra options; with
    // tls its data port is a TLS port when the system gives one (see Tls()); with lowPorts its data and
    // quote ports are plain ports below the TLS range.
    bool Start(const QByteArray& users, const QStringList& extra = {}, bool tls = true, bool lowPorts = false);
    // Whether the data port is in the TLS range (the system may give a lower one).
    bool Tls() const { return sim.dataPort >= 19050; }
    // Starts orvix-sim again, after a Stop(), on the same ports and with the same options.
    bool StartAgain();
    // The workstation's command line that logs pid in to this broker.
    QStringList LoginArgs(const QString& pid) const;
    // The password the workstation reads, and the CA it trusts when the broker speaks TLS.
    void SetLoginEnvironment(const QByteArray& password) const;
    // With "--hold-quote SYM" among the options the broker keeps the symbol's Level I quote reply
    // back: QuoteHeld tells that a request for it came and waits, ReleaseQuote sends it (and what
    // follows).
    bool QuoteHeld(const QString& symbol);
    bool ReleaseQuote(const QString& symbol);

    SimProcess sim;
    TestCa certs;
    // Fault proxies in front of the data and quote ports, set before Start: the login goes through them.
    CFaultProxy* dataProxy = nullptr;
    CFaultProxy* quoteProxy = nullptr;
    QString usersFile;

private:
    bool Started(bool ok);
    QStringList m_args;
};

// The session's dialogs and main window with nobody there: nothing asked, nothing shown.
class QuietSessionUi : public ILoginUi, public ISessionHost {
public:
    void ShowProgress(const QString&) override {}
    bool IsProgressShown() const override { return false; }
    void AddProgressLine(const QString&, bool) override {}
    void CloseProgress() override {}
    bool AskCredentials(QString&, bool, QString&, bool&) override { return false; }
    bool ShowRejection(const QString&, bool) override { return false; }
    bool AskNewPassword(const QString&, QString&) override { return false; }
    void ShowMessage(const QString&, const QString&, Icon) override {}
    void PostExitCommand(bool) override {}
};

// The workstation's core logged in to a SimBroker: a global services object of its own
// (CoreFixture) that logs in from the command line with the password from the environment,
// its received messages going to the message handler. The first resubscribe pass, which
// connects the data server, comes sooner than in a real run.
struct SimSession : CoreFixture {
    QuietSessionUi ui;
    SimSession();
    ~SimSession();
    // Starts the login of pid; false when it cannot start.
    bool StartLogin(const SimBroker& broker, const QString& pid, const QByteArray& password);
    // Logs pid in and waits until the station configuration, the account list and the day's
    // equity orders are in.
    bool LogIn(const SimBroker& broker, const QString& pid, const QByteArray& password);
};
