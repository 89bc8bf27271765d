// orvix-sim: the broker's data and quote servers on 127.0.0.1, for tests and scripts/run.
//
//   orvix-sim [--data-port N] [--quote-port N] [--host 127.0.0.1] [--cert FILE --key FILE]
//             [--users FILE] [--compress] [--quote-rate N]
//
// Prints "data-server 127.0.0.1:PORT" and "quote-server 127.0.0.1:PORT", then serves
// until its standard input closes or it receives SIGTERM.
#include <QCoreApplication>
#include <QFile>
#include <QSocketNotifier>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

#include "sim/SimServer.h"

namespace {

constexpr int kTlsPortFrom = 19050;
int g_signalPipe[2] = {-1, -1};

void OnSignal(int)
{
    const char c = 1;
    [[maybe_unused]] ssize_t n = write(g_signalPipe[1], &c, 1);
}

int Usage(const char* why)
{
    fprintf(stderr,
            "orvix-sim: %s\nusage: orvix-sim [--data-port N] [--quote-port N] [--host 127.0.0.1] "
            "[--cert FILE --key FILE] [--users FILE] [--compress] [--quote-rate N]\n",
            why);
    return 2;
}

// "user password" per line, then optional words: "expired" makes the password change
// first, "accounts=A1,A2" names the user's accounts (without it the one account is
// the user's name).
bool LoadUsers(const QString& path, QHash<QString, SimUser>& users)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return false;
    while (!f.atEnd()) {
        const QList<QByteArray> words = f.readLine().simplified().split(' ');
        if (words.size() < 2 || words[0].isEmpty() || words[0].startsWith('#')) continue;
        SimUser u;
        u.password = QString::fromUtf8(words[1]);
        for (qsizetype i = 2; i < words.size(); ++i) {
            if (words[i] == "expired") u.mustChange = true;
            if (words[i].startsWith("accounts="))
                u.accounts = QString::fromUtf8(words[i].mid(9)).split(u',', Qt::SkipEmptyParts);
        }
        if (u.accounts.isEmpty()) u.accounts = QStringList{QString::fromUtf8(words[0])};
        users.insert(QString::fromUtf8(words[0]), u);
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    int dataPort = 0, quotePort = 0;
    QString cert, key, usersFile;
    SimOptions options;
    const QStringList args = app.arguments();
    for (int i = 1; i < args.size(); ++i) {
        const QString& a = args[i];
        const bool hasValue = i + 1 < args.size();
        bool ok = true;
        if (a == "--compress")
            options.compress = true;
        else if (!hasValue)
            return Usage("missing value or unknown option");
        else if (a == "--data-port")
            dataPort = args[++i].toInt(&ok);
        else if (a == "--quote-port")
            quotePort = args[++i].toInt(&ok);
        else if (a == "--cert")
            cert = args[++i];
        else if (a == "--key")
            key = args[++i];
        else if (a == "--quote-rate") {
            options.quoteRate = args[++i].toInt(&ok);
            if (ok && (options.quoteRate < 0 || options.quoteRate > 100000)) return Usage("bad quote rate");
        } else if (a == "--users")
            usersFile = args[++i];
        else if (a == "--host") {
            if (args[++i] != "127.0.0.1") return Usage("only 127.0.0.1 is served");
        } else
            return Usage("unknown option");
        if (!ok || dataPort < 0 || dataPort > 65535 || quotePort < 0 || quotePort > 65535) return Usage("bad port");
    }
    if (cert.isEmpty() != key.isEmpty()) return Usage("--cert and --key go together");
    if (!usersFile.isEmpty() && !LoadUsers(usersFile, options.users)) return Usage("cannot read the users file");

    SSL_CTX* tls = nullptr;
    if (!cert.isEmpty()) {
        QByteArray error;
        tls = Tls::NewServerContext(cert, key, &error);
        if (!tls) return Usage(("cannot load the certificate: " + error).constData());
    }

    SimServer data(SimRole::Data, options);
    SimServer quotes(SimRole::Quote, options);
    if (!data.Listen(dataPort) || !quotes.Listen(quotePort)) {
        if (tls) Tls::FreeContext(tls);
        return Usage("cannot listen");
    }
    // TLS from port 19050 up, as the workstation expects.
    if (tls && data.Port() >= kTlsPortFrom)
        data.SetTls(tls);
    else if (tls)
        Tls::FreeContext(tls);
    printf("data-server 127.0.0.1:%d\nquote-server 127.0.0.1:%d\n", data.Port(), quotes.Port());
    fflush(stdout);

    if (pipe2(g_signalPipe, O_CLOEXEC | O_NONBLOCK) != 0) return 1;
    signal(SIGTERM, OnSignal);
    signal(SIGINT, OnSignal);
    signal(SIGPIPE, SIG_IGN);
    QSocketNotifier onSignal(g_signalPipe[0], QSocketNotifier::Read);
    QObject::connect(&onSignal, &QSocketNotifier::activated, &app, [] { QCoreApplication::quit(); });
    QSocketNotifier onInput(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&onInput, &QSocketNotifier::activated, &app, [&onInput] {
        char buf[256];
        const ssize_t n = read(STDIN_FILENO, buf, sizeof buf);
        if (n == 0 || (n < 0 && errno != EAGAIN && errno != EINTR)) {
            onInput.setEnabled(false);
            QCoreApplication::quit();
        }
    });
    return app.exec();
}
