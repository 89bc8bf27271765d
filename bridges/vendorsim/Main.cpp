// orvix-vendorsim: the simulated outside market-data services the bridges are tested against.
// Prints "listening 127.0.0.1:PORT" once it listens. --today=YYYY-MM-DD and --time=HH:MM:SS set the
// date and time of day the services trade on (the system's clock unless given).
#include <QCoreApplication>
#include <cstdio>

#include "bridges/vendorsim/VendorSim.h"
#include "platform/WallClock.h"

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    CSimOptions options;
    QString error;
    if (!options.Parse(app.arguments().mid(1), error)) {
        std::fprintf(stderr, "orvix-vendorsim: %s\n", qPrintable(error));
        return 2;
    }
    const QDate today = QDate::fromString(options.Text(QStringLiteral("today")), QStringLiteral("yyyy-MM-dd"));
    const QTime at = QTime::fromString(options.Text(QStringLiteral("time")), QStringLiteral("HH:mm:ss"));
    if ((options.Has(QStringLiteral("today")) && !today.isValid()) ||
        (options.Has(QStringLiteral("time")) && !at.isValid())) {
        std::fprintf(stderr, "orvix-vendorsim: bad --today (YYYY-MM-DD) or --time (HH:MM:SS)\n");
        return 2;
    }
    WallClock::Start(today, at);
    CVendorSim sim(options);
    RegisterVendorServices(sim);
    if (!sim.Listen()) {
        std::fprintf(stderr, "orvix-vendorsim: cannot listen on 127.0.0.1:%d\n",
                     options.Int(QStringLiteral("port"), 0));
        return 1;
    }
    std::printf("listening 127.0.0.1:%d\n", sim.Port());
    std::fflush(stdout);
    return app.exec();
}
