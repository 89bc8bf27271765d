#include "common/TestNet.h"

#include <QFile>
#include <QProcess>
#include <QRandomGenerator>

#include "platform/Net.h"

bool TestCa::Run(const QStringList& args)
{
    QProcess p;
    p.setWorkingDirectory(m_dir.path());
    p.start(QStringLiteral("openssl"), args);
    return p.waitForFinished(30000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// P-256 keys: made in a millisecond, where an RSA key of 2,048 bits takes a few hundred (twice a test).
bool TestCa::Make(bool withOthers)
{
    if (!m_dir.isValid()) return false;
    const QString d = m_dir.path() + '/';
    caFile = d + "ca.pem";
    otherCaFile = d + "other-ca.pem";
    certFile = d + "server.pem";
    keyFile = d + "server.key";
    wrongNameCert = d + "wrong.pem";
    auto makeCa = [&](const QString& name, const QString& cn) {
        return Run({"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes", "-days", "2",
                    "-subj", "/CN=" + cn, "-keyout", name + ".key", "-out", name + ".pem"});
    };
    auto makeCert = [&](const QString& out, const QString& san) {
        QFile ext(d + out + ".ext");
        if (!ext.open(QIODevice::WriteOnly)) return false;
        ext.write(("subjectAltName=" + san + "\n").toLatin1());
        ext.close();
        return Run({"x509", "-req", "-in", "server.csr", "-CA", "ca.pem", "-CAkey", "ca.key", "-CAcreateserial",
                    "-days", "2", "-extfile", out + ".ext", "-out", out + ".pem"});
    };
    const bool made = makeCa("ca", "Orvix Test CA") &&
                      Run({"req", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes", "-subj",
                           "/CN=orvix-sim", "-keyout", "server.key", "-out", "server.csr"}) &&
                      makeCert("server", "IP:127.0.0.1");
    if (!made || !withOthers) return made;
    return makeCa("other-ca", "Other CA") && makeCert("wrong", "DNS:wrong.example");
}

int LowFreePort()
{
    for (int tries = 0; tries < 200; ++tries) {
        const int port = 15000 + int(QRandomGenerator::global()->bounded(4000));
        int fd = Net::ListenLoopback(port, 1);
        if (fd >= 0) {
            Net::Close(fd);
            return port;
        }
    }
    return 0;
}
