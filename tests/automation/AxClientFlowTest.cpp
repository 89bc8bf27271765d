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
#include <functional>
#include <signal.h>

#include "AxTestFixture.h"
#include "automation/AxBookEvents.h"
#include "automation/AxQuoteEvents.h"
#include "automation/AxRegTable.h"
#include "common/TestWait.h"
#include "core/cache/QuoteInfo.h"
#include "protocol/marketdata/BookMsgs.h"
#include "protocol/marketdata/QuoteMsgs.h"
#include "protocol/marketinfo/NewsMsgs.h"
#include "protocol/marketinfo/ScannerMsgs.h"

namespace {

// The last trade price of each symbol that reached one client's quote object.
class AxLastPrices : public QObject {
    Q_OBJECT
public:
    bool Listen(AxBusClient& client, const QString& path)
    {
        if (!client.Bus().connect(QString(), path, kAxQuoteSource, QStringLiteral("OnJUXQuoteUpdate"), this,
                                  SLOT(OnUpdate(QDBusMessage))))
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

// The reader process (tests/automation/drive), let run again and ended however the test ends.
struct AxReaderProcess {
    QProcess reader;
    bool stopped = false;
    ~AxReaderProcess() { End(); }
    void End()
    {
        if (stopped) ::kill(pid_t(reader.processId()), SIGCONT);
        stopped = false;
        reader.kill();
        reader.waitForFinished(5000);
    }
    // Its "ready" line, cut at its spaces; empty when none came.
    QStringList Start()
    {
        reader.start(QCoreApplication::applicationDirPath() + QStringLiteral("/ax-quote-reader"), {AxTestService()});
        if (!WaitFor([&] { return reader.canReadLine(); }, 20000)) return {};
        return QString::fromLatin1(reader.readLine()).trimmed().split(QLatin1Char(' '));
    }
    // Stops it reading (SIGSTOP), or lets it go on.
    bool Stop(bool stop)
    {
        if (::kill(pid_t(reader.processId()), stop ? SIGSTOP : SIGCONT) != 0) return false;
        stopped = stop;
        return true;
    }
    // Asks for what it heard until done() (at most 50 times): clear() first, then each line of the
    // answer, cut at its spaces, to take.
    void DumpUntil(const std::function<bool()>& done, const std::function<void()>& clear,
                   const std::function<void(const QList<QByteArray>&)>& take)
    {
        for (int attempt = 0; attempt < 50 && !done(); ++attempt) {
            reader.write("dump\n");
            clear();
            for (QByteArray line; line != "end";) {
                if (!reader.canReadLine() && !WaitFor([&] { return reader.canReadLine(); }, 10000)) break;
                line = reader.readLine().trimmed();
                take(line.split(' '));
            }
            if (!done()) WaitFor([] { return false; }, 100);
        }
    }
};

class AxClientFlowTest : public AxServerFixture {
protected:
    // Starts the reader, its market data allowed: its bus name and its quote and book objects.
    void StartReader()
    {
        server->QuoteEvents().SetAllowed([] { return true; });
        server->BookEvents().SetAllowed([] { return true; });
        const QStringList ready = reader.Start();
        ASSERT_EQ(ready.value(0), QStringLiteral("ready")) << reader.reader.readAllStandardError().constData();
        name = ready.value(1);
        far = server->FindObject(ready.value(2));
        farBook = server->FindObject(ready.value(3));
        ASSERT_NE(far, nullptr);
        ASSERT_NE(farBook, nullptr);
        ASSERT_EQ(far->Creator(), name);
    }
    // The reader goes before the server.
    void TearDown() override
    {
        reader.End();
        AxServerFixture::TearDown();
    }
    AxReaderProcess reader;
    QString name;
    CAxObject* far = nullptr;
    CAxObject* farBook = nullptr;
};

TEST_F(AxClientFlowTest, AClientThatStopsReadingIsHeldBackAndThenGetsTheNewestQuoteOfEachSymbol)
{
    ASSERT_NO_FATAL_FAILURE(StartReader());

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
    ASSERT_TRUE(reader.Stop(true));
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
    // The events sent before the hold began may still be on their way to the bus.
    EXPECT_TRUE(WaitFor([&] {
        return server->Events().PendingFor(far->ReceiverId()) + server->QuoteEvents().MergingFor(far->ReceiverId()) ==
               symbols;
    })) << server->Events().PendingFor(far->ReceiverId()) << " + " << server->QuoteEvents().MergingFor(far->ReceiverId());
    EXPECT_TRUE(WaitFor([&] { return nearPrices.last.value(symbol(7)) == price(rounds, 7); }));
    EXPECT_FALSE(bystander.Create(QStringLiteral("Brevant.JUXQuote")).isEmpty());
    // 16,000 quotes of about 1.5 KB were 24 MB for the daemon to hold.
    const qint64 peak = AxDaemonPeakBytes(name);
    if (peak >= 0) {
        EXPECT_LT(peak, 8 << 20) << peak;
    }

    ASSERT_TRUE(reader.Stop(false));
    const QString again = QStringLiteral("Automation: client %1 reads its events again").arg(name);
    ASSERT_TRUE(WaitFor([&] { return log.Count(again) == 1; }, 20000))
        << log.lines.join(QLatin1Char('\n')).toStdString();
    QMap<QString, double> farPrices;
    const auto newest = [&] {
        for (int i = 0; i < symbols; ++i)
            if (farPrices.value(symbol(i)) != price(rounds, i)) return false;
        return true;
    };
    reader.DumpUntil(newest, [&] { farPrices.clear(); }, [&](const QList<QByteArray>& parts) {
        if (parts.size() == 2) farPrices.insert(QString::fromLatin1(parts[0]), parts[1].toDouble());
    });
    EXPECT_TRUE(newest()) << farPrices.size() << " symbols, " << symbol(0).toStdString() << " at "
                          << farPrices.value(symbol(0));
    EXPECT_EQ(server->QuoteEvents().MergingFor(far->ReceiverId()), 0);
}

// Book entries, greeks and news to a client that stops reading: its level-2 entries, greeks and
// book objects' entries are held back too, the newest of each entry and symbol kept, while every
// headline is kept, in order.
TEST_F(AxClientFlowTest, AHeldBackClientGetsTheNewestBookEntriesAndGreeksAndEveryHeadlineInOrder)
{
    ASSERT_NO_FATAL_FAILURE(StartReader());

    constexpr int symbols = 200;
    constexpr int rounds = 30;
    // A bid and an ask entry, the greeks and a book object's entry of each symbol, a headline.
    constexpr int perRound = symbols * 4 + 1;
    const auto symbol = [](int i) { return QStringLiteral("S%1").arg(i); };
    for (int i = 0; i < symbols; ++i) {
        server->RegTable().AddRegistration(symbol(i) + QStringLiteral("@2"), CAxQuoteEvents::QuoteMsgType, far);
        server->RegTable().AddRegistration(symbol(i) + QStringLiteral("@*"), CAxQuoteEvents::QuoteMsgType, far);
    }
    server->RegTable().AddRegistration(QStringLiteral("-NEWS-"), CAxQuoteEvents::NewsMsgType, far);
    const QString bookKey = CAxRegTable::BookKeyOf(QStringLiteral("IBM"), QStringLiteral("NSDQ"));
    server->RegTable().AddRegistration(bookKey, CAxBookEvents::BookMsgType, farBook);

    AxLogLines log;
    ASSERT_TRUE(reader.Stop(true));
    const auto bidSize = [](int round, int i) { return round * 1000 + i; };
    const auto delta = [](int round, int i) { return round + i / 1000.0; };
    for (int round = 1; round <= rounds; ++round) {
        for (int i = 0; i < symbols; ++i) {
            CQuoteMsg q;
            q.m_Level = 2;
            q.m_Symbol = symbol(i);
            q.m_Object = symbol(i) + QStringLiteral("@2");
            q.m_MarketMakerId = QStringLiteral("MM");
            q.m_BidPrice = 10;
            q.m_BidSize = bidSize(round, i);
            q.m_AskPrice = 10.01;
            q.m_AskSize = bidSize(round, i) + 1;
            q.m_UpdateTime = QStringLiteral("093000");
            server->DeliverLevelTwoQuote(q);
            CQuoteInfo option;
            option.m_Symbol = symbol(i);
            option.m_delta = delta(round, i);
            server->DeliverGreeks(symbol(i) + QStringLiteral("@*"), option);
            CBookUpdateMsg entry; // the size at one of 200 prices
            entry.m_Action = 'C';
            entry.m_Sym = QStringLiteral("IBM");
            entry.m_Origin = QStringLiteral("NSDQ");
            entry.m_Side = 'B';
            entry.m_Price = 100 + i / 100.0;
            entry.m_Qty = bidSize(round, i);
            entry.m_Time = QStringLiteral("093000");
            entry.m_Object = bookKey;
            server->DeliverBookUpdate(entry);
        }
        CNewsHeadlineMsg headline;
        headline.m_Service = QStringLiteral("DJ");
        headline.m_SeqNo = QString::number(round);
        headline.m_Text = QStringLiteral("Headline %1").arg(round);
        server->DeliverNews(headline);
        ASSERT_TRUE(WaitFor([&] { return server->Events().PendingForClass("JUXQuote") == 0; }, 20000));
        EXPECT_LE(server->Events().Flow().Outstanding(name), CAxClientFlow::MaxOutstanding + perRound) << round;
    }
    // What the server holds is one of each entry and symbol, and the headlines.
    EXPECT_EQ(log.Count(QStringLiteral("Automation: client %1 has not read").arg(name)), 1)
        << log.lines.join(QLatin1Char('\n')).toStdString();
    EXPECT_LE(server->QuoteEvents().MergingFor(far->ReceiverId()), symbols * 3 + rounds);
    EXPECT_GT(server->QuoteEvents().MergingFor(far->ReceiverId()), 0);
    EXPECT_LE(server->QuoteEvents().MergingFor(farBook->ReceiverId()), symbols);
    const qint64 peak = AxDaemonPeakBytes(name);
    if (peak >= 0) {
        EXPECT_LT(peak, 8 << 20) << peak;
    }

    ASSERT_TRUE(reader.Stop(false));
    QMap<QString, QString> seen; // "L2 S1|B|MM" -> size, "G S1" -> delta, "N" -> "<count> <in order>"
    const auto newest = [&] {
        for (int i = 0; i < symbols; ++i)
            if (seen.value(QStringLiteral("L2 %1|B|MM").arg(symbol(i))).toInt() != bidSize(rounds, i) ||
                seen.value(QStringLiteral("L2 %1|S|MM").arg(symbol(i))).toInt() != bidSize(rounds, i) + 1 ||
                seen.value(QStringLiteral("G ") + symbol(i)).toDouble() != delta(rounds, i) ||
                seen.value(QStringLiteral("B IBM|NSDQ|B|%1").arg(100 + i / 100.0, 0, 'f', 2)).toInt() !=
                    bidSize(rounds, i))
                return false;
        return seen.value(QStringLiteral("N")) == QStringLiteral("%1 1").arg(rounds);
    };
    reader.DumpUntil(newest, [&] { seen.clear(); }, [&](const QList<QByteArray>& parts) {
        if (parts.size() == 3 && parts[0] != "N")
            seen.insert(QString::fromLatin1(parts[0] + ' ' + parts[1]), QString::fromLatin1(parts[2]));
        else if (parts.size() == 3)
            seen.insert(QStringLiteral("N"), QString::fromLatin1(parts[1] + ' ' + parts[2]));
    });
    EXPECT_TRUE(newest()) << seen.value(QStringLiteral("L2 S0|B|MM")).toStdString() << " "
                          << seen.value(QStringLiteral("G S0")).toStdString() << " "
                          << seen.value(QStringLiteral("N")).toStdString();
    EXPECT_EQ(server->QuoteEvents().MergingFor(far->ReceiverId()), 0);
    EXPECT_EQ(server->QuoteEvents().MergingFor(farBook->ReceiverId()), 0);
}

// Headlines and scanner hits to a client that stops reading: what the server keeps for it stays
// within a bound of events and one of bytes, the oldest dropped past it, the log says so once and
// its object counts them; when it leaves, nothing it held is left.
TEST_F(AxClientFlowTest, AHeldBackClientKeepsABoundedTailOfHeadlinesAndHitsAndLeavesNothing)
{
    struct Case {
        const char* name;
        qsizetype events;
        qsizetype bytes;
        int textLength;
    };
    const Case cases[] = {{"by count", 1000, qsizetype(64) << 20, 10}, {"by bytes", 1000000, 256 << 10, 2000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(StartReader());
        server->QuoteEvents().SetHeldLimits(c.events, c.bytes);
        server->RegTable().AddRegistration(QStringLiteral("-NEWS-"), CAxQuoteEvents::NewsMsgType, far);
        server->RegTable().AddRegistration(QStringLiteral("-SCANNER-"), CAxQuoteEvents::ScannerMsgType, far);
        const QString farPath = far->Path();
        const qint32 farId = far->ReceiverId();

        AxLogLines log;
        ASSERT_TRUE(reader.Stop(true));
        constexpr int rounds = 40;
        constexpr int perRound = 250; // a headline and a hit each
        for (int round = 0; round < rounds; ++round) {
            for (int i = 0; i < perRound; ++i) {
                CNewsHeadlineMsg headline;
                headline.m_Service = QStringLiteral("DJ");
                headline.m_SeqNo = QString::number(round * perRound + i);
                headline.m_Text = QString(c.textLength, u'h');
                server->DeliverNews(headline);
                CScannerMsg hit;
                hit.m_Symbol = QStringLiteral("S%1").arg(i);
                hit.m_HitFlags = ScannerHit::NewHigh;
                server->DeliverScanner(hit);
            }
            ASSERT_TRUE(WaitFor([&] { return server->Events().PendingForClass("JUXQuote") == 0; }, 20000));
            EXPECT_LE(server->QuoteEvents().MergingFor(farId), c.events);
            EXPECT_LE(server->QuoteEvents().HeldBytes(name), c.bytes);
        }
        const QString dropped = QStringLiteral("Automation: client %1 does not read its events; ").arg(name);
        EXPECT_EQ(log.Count(dropped), 1) << log.lines.join(QLatin1Char('\n')).toStdString();
        const qint64 count = server->QuoteEvents().DroppedFor(farId);
        EXPECT_GT(count, 0);
        // Sent, held and dropped make up every event.
        EXPECT_EQ(server->Events().Flow().Outstanding(name) + server->QuoteEvents().MergingFor(farId) + count,
                  2 * rounds * perRound);

        // What its client reads (the property answers only the object's own client).
        const CAxMember* property = far->Class().FindMember(QStringLiteral("DroppedEventCount"));
        ASSERT_NE(property, nullptr);
        QVariant value;
        ASSERT_TRUE(far->GetProperty(*property, value));
        EXPECT_EQ(value.toLongLong(), count);

        reader.End();
        ASSERT_TRUE(WaitFor([&] { return server->FindObject(farPath) == nullptr; }, 20000));
        EXPECT_EQ(server->QuoteEvents().HeldBytes(name), 0);
        EXPECT_EQ(server->QuoteEvents().HeldBytes(), 0);
        EXPECT_EQ(server->QuoteEvents().DroppedFor(farId), 0);
    }
}

// Clients of this process hold the user's whole count of objects: another process of the user
// still makes the objects it needs, up to the room each process keeps, while this one may not
// make more.
TEST_F(AxClientFlowTest, AnotherProcessOfTheUserKeepsRoomWhenOthersHoldTheUsersCount)
{
    server->SetObjectLimits(1000, 40); // each process keeps room for 2
    std::vector<std::unique_ptr<AxBusClient>> greedy;
    for (int i = 0; i < 4; ++i)
        greedy.push_back(std::make_unique<AxBusClient>(QStringLiteral("ax-flow-greedy-%1").arg(i)));
    for (int n = 0; n < 10; ++n)
        for (auto& client : greedy)
            ASSERT_FALSE(client->Create(QStringLiteral("Brevant.JUXOrder")).isEmpty());
    QString error;
    EXPECT_TRUE(greedy[0]->Create(QStringLiteral("Brevant.JUXOrder"), &error).isEmpty());
    EXPECT_EQ(error, QStringLiteral("com.brevant.Orvix.Error.TooManyObjects"));
    // The reader makes a quote and a book object.
    ASSERT_NO_FATAL_FAILURE(StartReader());
    EXPECT_EQ(server->ObjectCount(name), 2);
    greedy.clear();
    reader.End();
    ASSERT_TRUE(WaitFor([&] { return server->ObjectCount() == 0; }, 20000));
    server->SetObjectLimits(CAxServer::MaxObjectsPerClient, CAxServer::MaxObjectsPerUser);
}

} // namespace

#include "AxClientFlowTest.moc"
