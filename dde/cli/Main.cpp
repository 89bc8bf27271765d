// juxdde-cli: the command-line client of the DDE server (dde/cli/DdeCli.h).
#include <QCoreApplication>
#include <cstdio>

#include "dde/cli/DdeCli.h"

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const auto writer = [](FILE* stream) {
        return [stream](const QByteArray& bytes) {
            fwrite(bytes.constData(), 1, size_t(bytes.size()), stream);
            fflush(stream);
        };
    };
    CDdeCli cli(writer(stdout), writer(stderr));
    cli.onExit = [](int code) { QCoreApplication::exit(code); };
    if (!cli.Start(app.arguments().mid(1))) return CDdeCli::Usage;
    return app.exec();
}
