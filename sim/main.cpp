// orvix-sim: the broker's connect (SCSD), data and quote servers on 127.0.0.1, for tests
// and scripts/run.
//
//   orvix-sim [--data-port N] [--quote-port N] [--scsd-port N] [--host 127.0.0.1]
//             [--cert FILE --key FILE] [--users FILE] [--compress] [--quote-rate N]
//             [--ping-ms N] [--redirect-scsd PORT] [--redirect-data PORT] [--redirect-quote PORT]
//             [--account-page N] [--restricted SYM,SYM...] [--time-zone HOURS] [--hold-quote SYM,SYM...]
//             [--reject-strategy NAME,NAME...] [--today YYYY-MM-DD] [--time HH:MM:SS]
//
// --today and --time set the date the market trades on and the time of day it starts at (the real
// ones otherwise); its clock runs on from there.
//
// Prints "data-server 127.0.0.1:PORT", "quote-server 127.0.0.1:PORT" and
// "scsd-server 127.0.0.1:PORT", then serves until its standard input closes or it
// receives SIGTERM. An input line "quote SYM BID ASK LAST" puts the symbol's quote there
// and holds it (fills follow it; it is sent to the symbol's quote subscriptions at once).
// The Level I quote replies of a --hold-quote symbol wait (logged as "quote reply held SYM")
// until a line "release-quote SYM" comes. A line "option-exchange SYM X COND" gives exchange X's
// quote of the option SYM the condition COND (13 or 53 withdraw it, 0 restores it) and sends it to
// the option's book subscriptions. Each command line is answered on the standard error by
// "orvix-sim: done LINE" or "orvix-sim: refused LINE". A new algo order (OrderFlags
// 0x4000) of a --reject-strategy strategy is rejected with a reason.
#include <QCoreApplication>
#include <QFile>
#include <QSocketNotifier>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

#include "sim/AccountHandlers.h"
#include "sim/BookOfBrokersHandlers.h"
#include "sim/LocateHandlers.h"
#include "sim/OrderHandlers.h"
#include "sim/SimClock.h"
#include "sim/SimLogList.h"
#include "sim/SimMarketData.h"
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
            "orvix-sim: %s\nusage: orvix-sim [--data-port N] [--quote-port N] [--scsd-port N] [--host 127.0.0.1] "
            "[--cert FILE --key FILE] [--users FILE] [--compress] [--extended-hours] [--quote-rate N] [--ping-ms N] "
            "[--redirect-scsd PORT] [--redirect-data PORT] [--redirect-quote PORT] [--account-page N] "
            "[--restricted SYM,SYM...] [--time-zone HOURS] [--hold-quote SYM,SYM...] "
            "[--reject-strategy NAME,NAME...] [--today YYYY-MM-DD] [--time HH:MM:SS]\n",
            why);
    return 2;
}

// "user password" per line, then optional words: "expired" makes the password change
// first, "accounts=A1,A2" names the user's accounts (without it the one account is
// the user's name); "carded" lets the station enter carded trades; "ladder" sets the station's
// futures order-entry flag (the futures window shows its price ladder, else its book panels);
// "complex" allows multi-leg option orders, "coveredcalls" covered calls only, "keepoptions" keeps
// option quotes subscribed, "fourdests" limits an order to four destinations, "repeathotkeys" lets
// hot keys repeat their orders, "multidest" offers multi-destination lists, "swipe" SWIPE orders and
// "No Delta" prices, "nothrottle" leaves the
// station's orders unpaced, "unpaced" its orders and automation quote requests; "dde" gives the DDE right;
// "vendorq" lists no quote server (the station's quotes come through Quillon's bridge); "nofutures" takes
// the futures right away (permission word 0, bit 12); "openclose=A1,A2" makes
// those of the user's accounts mark open or close on option orders (account flag 0x200), "sellopen=A1,A2"
// lets those open option positions by selling (account flag word 2, 0x40), "margin=A1,A2" limits those
// by their margin (account flag 0x4000) and "buyingpower=A1,A2" by their buying power (0x40000000);
// "maxloss=AMOUNT:ACTION" gives the user's accounts a maximum loss of their total profit and loss
// with its action letter (W, C or D); "vendort" or "vendort=[HOST:]PORT" gives the station Tessaro's
// outside service at orvix-vendorsim's address (127.0.0.1:7001 by default).
struct AccountFlagWord {
    QByteArray prefix;
    qint32 flags, flags2;
};
const AccountFlagWord kAccountFlagWords[] = {{"openclose=", 0x200, 0},
                                             {"sellopen=", 0, 0x40},
                                             {"margin=", 0x4000, 0},
                                             {"buyingpower=", 0x40000000, 0}};

bool LoadUsers(const QString& path, QHash<QString, SimUser>& users, SimBook& book)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return false;
    while (!f.atEnd()) {
        const QList<QByteArray> words = f.readLine().simplified().split(' ');
        if (words.size() < 2 || words[0].isEmpty() || words[0].startsWith('#')) continue;
        SimUser u;
        QList<std::pair<QStringList, const AccountFlagWord*>> flagged;
        u.password = QString::fromUtf8(words[1]);
        for (qsizetype i = 2; i < words.size(); ++i) {
            if (words[i] == "expired") u.mustChange = true;
            if (words[i] == "carded") u.carded = true;
            if (words[i] == "ladder") u.futuresLadder = true;
            if (words[i] == "bmf") u.bmf = true;
            if (words[i] == "complex") u.complexOptions = true;
            if (words[i] == "coveredcalls") u.coveredCallsOnly = true;
            if (words[i] == "keepoptions") u.keepOptionQuotes = true;
            if (words[i] == "fourdests") u.fourDestinations = true;
            if (words[i] == "repeathotkeys") u.repeatHotKeys = true;
            if (words[i] == "multidest") u.multiDestLists = true;
            if (words[i] == "swipe") u.swipe = true;
            if (words[i] == "nothrottle") u.unthrottled = true;
            if (words[i] == "unpaced") u.unpaced = true;
            if (words[i] == "locates") u.locates = true;
            if (words[i] == "dde") u.dde = true;
            if (words[i] == "vendorq") u.vendorQ = true;
            if (words[i] == "nofutures") u.noFutures = true;
            for (const AccountFlagWord& word : kAccountFlagWords)
                if (words[i].startsWith(word.prefix))
                    flagged.append({QString::fromUtf8(words[i].mid(word.prefix.size())).split(u',', Qt::SkipEmptyParts),
                                    &word});
            if (words[i].startsWith("maxloss=")) {
                const QList<QByteArray> parts = words[i].mid(8).split(':');
                bool ok = false;
                u.maxLoss = parts[0].toDouble(&ok);
                if (!ok || !(u.maxLoss > 0)) u.maxLoss = 0;
                if (parts.size() > 1 && parts[1].size() == 1 && QByteArray("WCD").contains(parts[1][0]))
                    u.maxLossAction = parts[1][0];
            }
            if (words[i] == "vendort" || words[i].startsWith("vendort=")) {
                u.vendorT = true;
                const QString where = QString::fromUtf8(words[i].mid(8));
                const qsizetype colon = where.lastIndexOf(u':');
                if (colon > 0) u.vendorTHost = where.left(colon);
                if (!where.isEmpty()) u.vendorTPort = where.mid(colon + 1).toInt();
            }
            if (words[i].startsWith("accounts="))
                u.accounts = QString::fromUtf8(words[i].mid(9)).split(u',', Qt::SkipEmptyParts);
        }
        if (u.accounts.isEmpty()) u.accounts = QStringList{QString::fromUtf8(words[0])};
        for (const auto& [accounts, word] : std::as_const(flagged))
            for (const QString& acct : accounts)
                if (u.accounts.contains(acct)) book.AddAccountFlags(acct, word->flags, word->flags2);
        users.insert(QString::fromUtf8(words[0]), u);
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // Per server: its port, and the port of a redirect due once (-1 none, 0 its own).
    int dataPort = 0, quotePort = 0, scsdPort = 0, pingMs = 20000;
    int redirectData = -1, redirectQuote = -1, redirectScsd = -1;
    QString cert, key, usersFile;
    SimOptions options;
    QDate today;
    QTime at;
    const struct {
        const char* name;
        int* value;
        int low, high;
    } numbers[] = {{"--data-port", &dataPort, 0, 65535},
                   {"--quote-port", &quotePort, 0, 65535},
                   {"--scsd-port", &scsdPort, 0, 65535},
                   {"--quote-rate", &options.quoteRate, 0, 100000},
                   {"--ping-ms", &pingMs, 0, 3600000},
                   {"--redirect-data", &redirectData, 0, 65535},
                   {"--redirect-quote", &redirectQuote, 0, 65535},
                   {"--redirect-scsd", &redirectScsd, 0, 65535},
                   {"--account-page", &options.accountPage, 0, 100000}};
    const QStringList args = app.arguments();
    for (int i = 1; i < args.size(); ++i) {
        const QString& a = args[i];
        if (a == "--compress") {
            options.compress = true;
            continue;
        }
        if (a == "--extended-hours") {
            options.extendedHours = true;
            continue;
        }
        if (i + 1 >= args.size()) return Usage("missing value or unknown option");
        const QString& value = args[++i];
        bool known = false;
        for (const auto& n : numbers) {
            if (a != QLatin1String(n.name)) continue;
            bool ok = false;
            *n.value = value.toInt(&ok);
            if (!ok || *n.value < n.low || *n.value > n.high) return Usage("bad number");
            known = true;
        }
        if (known) continue;
        if (a == "--cert")
            cert = value;
        else if (a == "--key")
            key = value;
        else if (a == "--users")
            usersFile = value;
        else if (a == "--restricted") {
            for (const QString& sym : value.split(u',', Qt::SkipEmptyParts))
                if (!sym.trimmed().isEmpty()) options.restricted.insert(sym.trimmed());
        } else if (a == "--hold-quote") {
            for (const QString& sym : value.split(u',', Qt::SkipEmptyParts))
                if (!sym.trimmed().isEmpty()) options.heldQuotes.insert(sym.trimmed());
        } else if (a == "--reject-strategy") {
            for (const QString& strategy : value.split(u',', Qt::SkipEmptyParts))
                if (!strategy.trimmed().isEmpty()) options.rejectedStrategies.insert(strategy.trimmed());
        } else if (a == "--time-zone") {
            bool ok = false;
            const double hours = value.toDouble(&ok);
            if (!ok || hours < -24 || hours > 24) return Usage("bad time zone");
            options.timeZoneHours = value;
        } else if (a == "--today") {
            today = QDate::fromString(value, QStringLiteral("yyyy-MM-dd"));
            if (!today.isValid()) return Usage("bad date (YYYY-MM-DD)");
        } else if (a == "--time") {
            at = QTime::fromString(value, QStringLiteral("HH:mm:ss"));
            if (!at.isValid()) return Usage("bad time of day (HH:MM:SS)");
        } else if (a == "--host") {
            if (value != "127.0.0.1") return Usage("only 127.0.0.1 is served");
        } else
            return Usage("unknown option");
    }
    if (cert.isEmpty() != key.isEmpty()) return Usage("--cert and --key go together");
    SimClock::Start(today, at);
    if (!usersFile.isEmpty() && !LoadUsers(usersFile, options.users, options.book))
        return Usage("cannot read the users file");
    for (const SimUser& u : std::as_const(options.users))
        if (u.maxLoss > 0)
            for (const QString& acct : u.accounts)
                options.book.SetMaxLoss(acct, u.maxLoss, u.maxLossAction);
    if (!cert.isEmpty()) {
        QByteArray error;
        SSL_CTX* probe = Tls::NewServerContext(cert, key, &error);
        if (!probe) return Usage(("cannot load the certificate: " + error).constData());
        Tls::FreeContext(probe);
    }

    SimServer data(SimRole::Data, options);
    SimServer quotes(SimRole::Quote, options);
    SimServer scsd(SimRole::Scsd, options);
    if (!data.Listen(dataPort) || !quotes.Listen(quotePort) || !scsd.Listen(scsdPort)) return Usage("cannot listen");
    // TLS from port 19050 up, as the workstation expects of its data-server connections
    // (the connect server's included); quote connections are plain.
    const std::pair<SimServer*, int> tlsRoles[] = {{&data, dataPort}, {&scsd, scsdPort}};
    for (const auto& [server, asked] : tlsRoles) {
        if (server->Port() < kTlsPortFrom) continue;
        if (cert.isEmpty()) {
            if (asked != 0)
                fprintf(stderr, "orvix-sim: port %d is plain without --cert; a workstation expects TLS there\n", asked);
            continue;
        }
        SSL_CTX* ctx = Tls::NewServerContext(cert, key);
        if (!ctx) return Usage("cannot load the certificate");
        server->SetTls(ctx);
    }
    options.dataPort = data.Port();
    options.quotePort = quotes.Port();
    options.dataTls = data.UsesTls();
    const std::pair<SimServer*, int> servers[] = {
        {&data, redirectData}, {&quotes, redirectQuote}, {&scsd, redirectScsd}};
    for (const auto& [server, redirect] : servers) {
        server->SetPingPeriod(pingMs);
        if (redirect >= 0) server->SetRedirectOnce(redirect);
    }
    printf("data-server 127.0.0.1:%d\nquote-server 127.0.0.1:%d\nscsd-server 127.0.0.1:%d\n", data.Port(),
           quotes.Port(), scsd.Port());
    fflush(stdout);

    if (pipe2(g_signalPipe, O_CLOEXEC | O_NONBLOCK) != 0) return 1;
    signal(SIGTERM, OnSignal);
    signal(SIGINT, OnSignal);
    signal(SIGPIPE, SIG_IGN);
    QSocketNotifier onSignal(g_signalPipe[0], QSocketNotifier::Read);
    QObject::connect(&onSignal, &QSocketNotifier::activated, &app, [] { QCoreApplication::quit(); });
    // Input lines are commands of a test: "quote SYM BID ASK LAST", "release-quote SYM",
    // "option-exchange SYM X COND", "log-records ACCT N", "notice TEXT", "mail FROM N TEXT",
    // "locate-offer SYM QTY PRICE", "locate-pending SYM", "locate-reject SYM",
    // "bob-trade SYM SIZE PRICE BUYER SELLER", "bob-hold SYM", "bob-release SYM",
    // "station-config USER swipe|noswipe".
    QSocketNotifier onInput(STDIN_FILENO, QSocketNotifier::Read);
    QByteArray input;
    QObject::connect(&onInput, &QSocketNotifier::activated, &app, [&onInput, &input, &options, &data] {
        char buf[256];
        const ssize_t n = read(STDIN_FILENO, buf, sizeof buf);
        if (n == 0 || (n < 0 && errno != EAGAIN && errno != EINTR)) {
            onInput.setEnabled(false);
            QCoreApplication::quit();
            return;
        }
        if (n < 0) return;
        // Commands of a test, a line each; a line that never ends is not kept beyond a bound.
        input.append(buf, n);
        for (qsizetype end = input.indexOf('\n'); end >= 0; end = input.indexOf('\n')) {
            const QByteArray line = input.left(end).trimmed();
            input.remove(0, end + 1);
            if (line.isEmpty()) continue;
            bool done = true;
            QString quoted;
            if (line.startsWith("release-quote "))
                ReleaseSimQuoteReplies(options, QString::fromUtf8(line.mid(14).trimmed()));
            else if (line.startsWith("option-exchange "))
                done = SimOptionExchangeCommand(line);
            else if (line.startsWith("log-records ") || line.startsWith("notice "))
                done = SimLogList::Command(data, line);
            else if (line.startsWith("mail "))
                done = SimMail::Command(data, line);
            else if (line.startsWith("bob-"))
                done = SimBookOfBrokersCommand(line);
            else if (line.startsWith("locate-"))
                done = SimLocate::Command(data, line);
            else if (line.startsWith("station-config "))
                done = SimStation::Command(data, line);
            else if ((done = SimQuoteCommand(line, &quoted)))
                SimOrders::TradeResting(data, quoted);
            fprintf(stderr, "orvix-sim: %s %s\n", done ? "done" : "refused", line.left(80).constData());
        }
        if (input.size() > 4096) input.clear(); // no line that long is a command
    });
    return app.exec();
}
