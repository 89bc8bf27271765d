// A quote client of the automation server in a process of its own, for the tests that stop it
// (SIGSTOP) so that it reads nothing while quotes stream to it. Started with the server's bus
// name: it creates a quote object and a book object, listens to their updates and prints "ready
// <unique name> <quote object's path> <book object's path>".
// Each line "dump" on its input prints "<symbol> <last price>" for every symbol it has heard of,
// the last it heard; "L2 <symbol>|<side>|<id> <size>" for every level-2 entry and "G <symbol>
// <delta>" for every symbol's greeks, "B <symbol>|<origin>|<side>|<price> <size>" for every book
// entry, the last of each; "N <headlines> <in order: 1 or 0>"; then "end".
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
    QMap<QString, qint64> levelTwo;
    QMap<QString, double> delta;
    QMap<QString, qint64> book;
    qint64 headlines = 0;
    bool inOrder = true; // each headline's sequence number one more than the one before
public slots:
    void OnLevelTwo(const QDBusMessage& message)
    {
        const QVariantMap r = qdbus_cast<QVariantMap>(message.arguments().value(0));
        levelTwo.insert(r.value(QStringLiteral("bstrSymbol")).toString() + QLatin1Char('|') +
                            r.value(QStringLiteral("bstrSide")).toString() + QLatin1Char('|') +
                            r.value(QStringLiteral("bstrID")).toString(),
                        r.value(QStringLiteral("nQty")).toLongLong());
    }
    void OnGreeks(const QDBusMessage& message)
    {
        const QVariantMap r = qdbus_cast<QVariantMap>(message.arguments().value(0));
        delta.insert(r.value(QStringLiteral("bstrSymbol")).toString(), r.value(QStringLiteral("fDelta")).toDouble());
    }
    void OnBook(const QDBusMessage& message)
    {
        const QVariantMap r = qdbus_cast<QVariantMap>(message.arguments().value(0));
        book.insert(r.value(QStringLiteral("bstrSymbol")).toString() + QLatin1Char('|') +
                        r.value(QStringLiteral("bstrOrigin")).toString() + QLatin1Char('|') +
                        r.value(QStringLiteral("bstrSide")).toString() + QLatin1Char('|') +
                        QString::number(r.value(QStringLiteral("fPrice")).toDouble(), 'f', 2),
                    r.value(QStringLiteral("nQty")).toLongLong());
    }
    void OnNews(const QDBusMessage& message)
    {
        const QVariantMap r = qdbus_cast<QVariantMap>(message.arguments().value(0));
        inOrder = inOrder && r.value(QStringLiteral("bstrSeq")).toString().toLongLong() == headlines + 1;
        ++headlines;
    }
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
    create.setArguments({QStringLiteral("Brevant.JUXBook")});
    const QDBusMessage createdBook = bus.call(create);
    if (createdBook.type() != QDBusMessage::ReplyMessage) return 3;
    const QString bookPath = qvariant_cast<QDBusObjectPath>(createdBook.arguments().value(0)).path();
    AxQuoteReader reader;
    const QString events = QStringLiteral("com.brevant.Orvix._IJUXQuoteEvents");
    if (!bus.connect(QString(), path, events, QStringLiteral("OnJUXQuoteUpdate"), &reader, SLOT(OnUpdate(QDBusMessage))) ||
        !bus.connect(QString(), path, events, QStringLiteral("OnJUXL2Update"), &reader, SLOT(OnLevelTwo(QDBusMessage))) ||
        !bus.connect(QString(), path, events, QStringLiteral("OnJUXGreeksUpdate"), &reader, SLOT(OnGreeks(QDBusMessage))) ||
        !bus.connect(QString(), path, events, QStringLiteral("OnJUXNewsUpdate"), &reader, SLOT(OnNews(QDBusMessage))) ||
        !bus.connect(QString(), bookPath, QStringLiteral("com.brevant.Orvix._IJUXBookEvents"),
                     QStringLiteral("OnJUXBookUpdate"), &reader, SLOT(OnBook(QDBusMessage))))
        return 4;
    // A round trip: the match rule is on the bus before the server is told to stream.
    bus.call(QDBusMessage::createMethodCall(service, path, QStringLiteral("org.freedesktop.DBus.Introspectable"),
                                            QStringLiteral("Introspect")));
    std::printf("ready %s %s %s\n", qPrintable(bus.baseService()), qPrintable(path), qPrintable(bookPath));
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
        for (auto it = reader.levelTwo.cbegin(); it != reader.levelTwo.cend(); ++it)
            std::printf("L2 %s %lld\n", qPrintable(it.key()), it.value());
        for (auto it = reader.book.cbegin(); it != reader.book.cend(); ++it)
            std::printf("B %s %lld\n", qPrintable(it.key()), it.value());
        for (auto it = reader.delta.cbegin(); it != reader.delta.cend(); ++it)
            std::printf("G %s %s\n", qPrintable(it.key()), qPrintable(QString::number(it.value(), 'f', 4)));
        std::printf("N %lld %d\n", reader.headlines, reader.inOrder ? 1 : 0);
        std::printf("end\n");
        std::fflush(stdout);
    });
    return app.exec();
}

#include "AxQuoteReader.moc"
