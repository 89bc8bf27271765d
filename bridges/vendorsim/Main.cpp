// orvix-vendorsim: the simulated outside market-data services the bridges are tested against.
// Prints "listening 127.0.0.1:PORT" once it listens.
#include <QCoreApplication>
#include <cstdio>

#include "bridges/vendorsim/VendorSim.h"

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    CSimOptions options;
    QString error;
    if (!options.Parse(app.arguments().mid(1), error)) {
        std::fprintf(stderr, "orvix-vendorsim: %s\n", qPrintable(error));
        return 2;
    }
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
