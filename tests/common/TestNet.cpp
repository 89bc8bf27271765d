#include "common/TestNet.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <sys/socket.h>

#include "platform/Net.h"

bool TestCa::Run(const QStringList& args)
{
    QProcess p;
    p.setWorkingDirectory(m_dir.path());
    p.start(QStringLiteral("openssl"), args);
    return p.waitForFinished(30000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

namespace {
// The files an authority leaves for the tests.
const char* const kCaFiles[] = {"ca.pem",       "ca.key",       "server.pem", "server.key",
                                "other-ca.pem", "other-ca.key", "wrong.pem"};

bool CopyCaFiles(const QString& from, const QString& to)
{
    if (!QFile::exists(from + QStringLiteral("/done"))) return false;
    for (const char* name : kCaFiles) {
        const QString source = from + '/' + QLatin1String(name);
        if (QFile::exists(source) && !QFile::copy(source, to + '/' + QLatin1String(name))) return false;
    }
    return true;
}
} // namespace

// P-256 keys: made in a millisecond, where an RSA key of 2,048 bits took a few hundred. One authority a day
// is made per build folder and copied by every test after the first (the openssl runs cost more than the
// keys); it is published by a rename, so that a test running beside the first reads it whole or not at all.
bool TestCa::Make(bool withOthers)
{
    if (!m_dir.isValid()) return false;
    const QString d = m_dir.path() + '/';
    caFile = d + "ca.pem";
    otherCaFile = d + "other-ca.pem";
    certFile = d + "server.pem";
    keyFile = d + "server.key";
    wrongNameCert = d + "wrong.pem";
    const QString cache = QStringLiteral(ORVIX_BINARY_DIR "/tests/test-ca-%1-%2")
                              .arg(withOthers ? QStringLiteral("all") : QStringLiteral("one"),
                                   QDate::currentDate().toString(QStringLiteral("yyyyMMdd")));
    if (CopyCaFiles(cache, m_dir.path())) {
        // An authority made under another clock (a test run with its time moved) may not be valid
        // now: it is made again.
        if (Run({"verify", "-CAfile", "ca.pem", "server.pem"})) return true;
        QDir(cache).removeRecursively();
    }
    if (!Generate(withOthers)) return false;
    QTemporaryDir staging(cache + QStringLiteral("-XXXXXX"));
    if (!staging.isValid()) return true;
    for (const char* name : kCaFiles) {
        const QString source = d + QLatin1String(name);
        if (QFile::exists(source) && !QFile::copy(source, staging.path() + '/' + QLatin1String(name))) return true;
    }
    QFile done(staging.path() + QStringLiteral("/done"));
    if (!done.open(QIODevice::WriteOnly)) return true;
    done.close();
    // Another test may have published first: its authority serves as well.
    if (QDir().rename(staging.path(), cache)) staging.setAutoRemove(false);
    return true;
}

bool TestCa::Generate(bool withOthers)
{
    const QString d = m_dir.path() + '/';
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

QByteArray ReadAvailableBytes(int fd)
{
    QByteArray all;
    char buf[65536];
    for (;;) {
        const ssize_t n = ::recv(fd, buf, sizeof buf, 0);
        if (n <= 0) break;
        all.append(buf, n);
    }
    return all;
}
