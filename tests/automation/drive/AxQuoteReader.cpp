// A quote client of the automation server in a process of its own, for the tests that stop it
// (SIGSTOP) so that it reads nothing while quotes stream to it. Started with the server's bus
// name: it creates a quote object, listens to its updates and prints "ready <unique name> <path>".
// Each line "dump" on its input prints "<symbol> <last price>" for every symbol it has heard of,
// the last it heard, then "end".
#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QMap>
#include <QSocketNotifier>
#include <cstdio>
#include <unistd.h>

class AxQuoteReader : public QObject {
    Q_OBJECT
public:
    QMap<QString, double> last;
public slots:
    void OnUpdate(const QDBusMessage& message)
    {
        const QVariantMap record = qdbus_cast<QVariantMap>(message.arguments().value(0));
        if (record.value(QStringLiteral("bLastPrice")).toBool())
            last.insert(record.value(QStringLiteral("bstrSymbol")).toString(),
                        record.value(QStringLiteral("fLastPrice")).toDouble());
    }
};

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 2) return 2;
    const QString service = QString::fromLocal8Bit(argv[1]);
    QDBusConnection bus = QDBusConnection::sessionBus();
    QDBusMessage create = QDBusMessage::createMethodCall(service, QStringLiteral("/com/brevant/Orvix"),
                                                         QStringLiteral("com.brevant.Orvix.Server"),
                                                         QStringLiteral("CreateObject"));
    create.setArguments({QStringLiteral("Brevant.JUXQuote")});
    const QDBusMessage created = bus.call(create);
    if (created.type() != QDBusMessage::ReplyMessage) return 3;
    const QString path = qvariant_cast<QDBusObjectPath>(created.arguments().value(0)).path();
    AxQuoteReader reader;
    if (!bus.connect(QString(), path, QStringLiteral("com.brevant.Orvix._IJUXQuoteEvents"),
                     QStringLiteral("OnJUXQuoteUpdate"), &reader, SLOT(OnUpdate(QDBusMessage))))
        return 4;
    // A round trip: the match rule is on the bus before the server is told to stream.
    bus.call(QDBusMessage::createMethodCall(service, path, QStringLiteral("org.freedesktop.DBus.Introspectable"),
                                            QStringLiteral("Introspect")));
    std::printf("ready %s %s\n", qPrintable(bus.baseService()), qPrintable(path));
    std::fflush(stdout);

    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, &app, [&] {
        char line[64];
        const ssize_t n = read(STDIN_FILENO, line, sizeof line);
        if (n <= 0) {
            app.quit();
            return;
        }
        for (auto it = reader.last.cbegin(); it != reader.last.cend(); ++it)
            std::printf("%s %s\n", qPrintable(it.key()), qPrintable(QString::number(it.value(), 'f', 4)));
        std::printf("end\n");
        std::fflush(stdout);
    });
    return app.exec();
}

#include "AxQuoteReader.moc"
