// juxdde-cli: the command-line client of the DDE server (dde/cli/DdeCli.h).
#include <QCoreApplication>
#include <QTimer>
#include <cstdio>

#include "dde/cli/DdeCli.h"

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // Lines are buffered and the stream flushed once the lines of a burst are written (when the event
    // loop comes back), not line by line.
    setvbuf(stdout, nullptr, _IOFBF, 1 << 16);
    const auto writer = [](FILE* stream) {
        return [stream](const QByteArray& bytes) {
            fwrite(bytes.constData(), 1, size_t(bytes.size()), stream);
            static bool flushPending[2] = {false, false};
            bool& pending = flushPending[stream == stderr ? 1 : 0];
            if (pending) return;
            pending = true;
            QTimer::singleShot(0, [stream, &pending] {
                pending = false;
                fflush(stream);
            });
        };
    };
    CDdeCli cli(writer(stdout), writer(stderr));
    cli.onExit = [](int code) { QCoreApplication::exit(code); };
    if (!cli.Start(app.arguments().mid(1))) return CDdeCli::Usage;
    const int code = app.exec();
    fflush(stdout);
    fflush(stderr);
    return code;
}
