#pragma once
// orvix-sim as the broker a test logs in to: a user file of the test's own, throwaway certificates for
// TLS, and the workstation's command line and environment for logging in to it.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include "common/SimClient.h"
#include "common/TestNet.h"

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

    SimProcess sim;
    TestCa certs;
    QString usersFile;

private:
    QStringList m_args;
};
