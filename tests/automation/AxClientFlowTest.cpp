// A quote client that stops reading its events (its process stopped) while 400 symbols stream to
// it: the server holds its quotes back once it has 2048 unread, merged into the newest of each
// symbol, so the bus daemon holds a few megabytes for it rather than growing to its limit; the
// other clients go on getting theirs; when it reads again it gets the newest quote of every symbol.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QMap>
#include <QObject>
#include <QProcess>
#include <QScopeGuard>
#include <signal.h>

#include "AxTestFixture.h"
#include "automation/AxQuoteEvents.h"
#include "common/TestWait.h"
#include "protocol/marketdata/QuoteMsgs.h"

namespace {

// The last trade price of each symbol that reached one client's quote object.
class AxLastPrices : public QObject {
    Q_OBJECT
public:
    bool Listen(AxBusClient& client, const QString& path)
    {
        if (!client.Bus().connect(QString(), path, QStringLiteral("com.brevant.Orvix._IJUXQuoteEvents"),
                                  QStringLiteral("OnJUXQuoteUpdate"), this, SLOT(OnUpdate(QDBusMessage))))
            return false;
        client.Introspect(path); // the match rule is on the bus before the first event
        return true;
    }
    QMap<QString, double> last;
public slots:
    void OnUpdate(const QDBusMessage& message)
    {
        const QVariantMap r = qdbus_cast<QVariantMap>(message.arguments().value(0));
        last.insert(r.value(QStringLiteral("bstrSymbol")).toString(), r.value(QStringLiteral("fLastPrice")).toDouble());
    }
};

// The bytes the bus daemon has held at most for a connection; -1 when it keeps no statistics.
qint64 AxDaemonPeakBytes(const QString& name)
{
    QDBusMessage stats = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
        QStringLiteral("org.freedesktop.DBus.Debug.Stats"), QStringLiteral("GetConnectionStats"));
    stats.setArguments({name});
    const QDBusMessage reply = QDBusConnection::sessionBus().call(stats);
    if (reply.type() != QDBusMessage::ReplyMessage) return -1;
    return qdbus_cast<QVariantMap>(reply.arguments().value(0)).value(QStringLiteral("PeakOutgoingBytes")).toLongLong();
}

// A trade of symbol at price, as the message handler hands it to the server.
void AxTrade(CAxServer& server, const QString& symbol, double price)
{
    CQuoteMsg q;
    q.m_Symbol = symbol;
    q.m_Exch = '*';
    q.m_Object = symbol + QStringLiteral("@*");
    q.m_ValidFlags[0] = 0x01; // the last trade
    q.m_LastPrice = price;
    q.m_LastSize = 100;
    q.m_UpdateTime = QStringLiteral("093000");
    server.DeliverQuote(q, nullptr);
}

class AxClientFlowTest : public AxServerFixture {};

TEST_F(AxClientFlowTest, AClientThatStopsReadingIsHeldBackAndThenGetsTheNewestQuoteOfEachSymbol)
{
    server->QuoteEvents().SetAllowed([] { return true; });
    QProcess reader;
    reader.start(QCoreApplication::applicationDirPath() + QStringLiteral("/ax-quote-reader"), {AxTestService()});
    bool stopped = false;
    const auto end = qScopeGuard([&] {
        if (stopped) ::kill(pid_t(reader.processId()), SIGCONT);
        reader.kill();
        reader.waitForFinished(5000);
    });
    ASSERT_TRUE(WaitFor([&] { return reader.canReadLine(); }, 20000)) << reader.readAllStandardError().constData();
    const QStringList ready = QString::fromLatin1(reader.readLine()).trimmed().split(QLatin1Char(' '));
    ASSERT_EQ(ready.value(0), QStringLiteral("ready"));
    const QString name = ready.value(1);
    CAxObject* far = server->FindObject(ready.value(2));
    ASSERT_NE(far, nullptr);
    ASSERT_EQ(far->Creator(), name);

    AxBusClient bystander(QStringLiteral("ax-flow-bystander"));
    const QString near = bystander.Create(QStringLiteral("Brevant.JUXQuote"));
    AxLastPrices nearPrices;
    ASSERT_TRUE(nearPrices.Listen(bystander, near));
    constexpr int symbols = 400;
    constexpr int rounds = 40;
    const auto symbol = [](int i) { return QStringLiteral("S%1").arg(i); };
    for (int i = 0; i < symbols; ++i)
        server->RegTable().AddRegistration(symbol(i) + QStringLiteral("@*"), CAxQuoteEvents::QuoteMsgType, far);
    server->RegTable().AddRegistration(symbol(7) + QStringLiteral("@*"), CAxQuoteEvents::QuoteMsgType,
                                       server->FindObject(near));

    AxLogLines log;
    ASSERT_EQ(::kill(pid_t(reader.processId()), SIGSTOP), 0);
    stopped = true;
    const auto price = [](int round, int i) { return round + i / 1000.0; };
    for (int round = 1; round <= rounds; ++round) {
        for (int i = 0; i < symbols; ++i)
            AxTrade(*server, symbol(i), price(round, i));
        ASSERT_TRUE(WaitFor([&] { return server->Events().PendingForClass("JUXQuote") == 0; }, 20000));
        EXPECT_LE(server->Events().Flow().Outstanding(name), CAxClientFlow::MaxOutstanding + symbols) << round;
    }
    // Held back, and said so once; the bystander got every trade of its symbol and is answered.
    EXPECT_EQ(log.Count(QStringLiteral("Automation: client %1 has not read").arg(name)), 1)
        << log.lines.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(server->Events().PendingFor(far->ReceiverId()) + server->QuoteEvents().MergingFor(far->ReceiverId()),
              symbols);
    EXPECT_TRUE(WaitFor([&] { return nearPrices.last.value(symbol(7)) == price(rounds, 7); }));
    EXPECT_FALSE(bystander.Create(QStringLiteral("Brevant.JUXQuote")).isEmpty());
    // 16,000 quotes of about 1.5 KB were 24 MB for the daemon to hold.
    const qint64 peak = AxDaemonPeakBytes(name);
    if (peak >= 0) {
        EXPECT_LT(peak, 8 << 20) << peak;
    }

    ASSERT_EQ(::kill(pid_t(reader.processId()), SIGCONT), 0);
    stopped = false;
    const QString again = QStringLiteral("Automation: client %1 reads its events again").arg(name);
    ASSERT_TRUE(WaitFor([&] { return log.Count(again) == 1; }, 20000))
        << log.lines.join(QLatin1Char('\n')).toStdString();
    QMap<QString, double> farPrices;
    const auto newest = [&] {
        for (int i = 0; i < symbols; ++i)
            if (farPrices.value(symbol(i)) != price(rounds, i)) return false;
        return true;
    };
    for (int attempt = 0; attempt < 50 && !newest(); ++attempt) {
        reader.write("dump\n");
        farPrices.clear();
        for (QByteArray line; line != "end";) {
            if (!reader.canReadLine() && !WaitFor([&] { return reader.canReadLine(); }, 10000)) break;
            line = reader.readLine().trimmed();
            const QList<QByteArray> parts = line.split(' ');
            if (parts.size() == 2) farPrices.insert(QString::fromLatin1(parts[0]), parts[1].toDouble());
        }
        if (!newest()) WaitFor([] { return false; }, 100);
    }
    EXPECT_TRUE(newest()) << farPrices.size() << " symbols, " << symbol(0).toStdString() << " at "
                          << farPrices.value(symbol(0));
    EXPECT_EQ(server->QuoteEvents().MergingFor(far->ReceiverId()), 0);
}

} // namespace

#include "AxClientFlowTest.moc"
