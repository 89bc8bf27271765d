// Parcelo's engine, bus objects and journal against orvix's automation server and orvix-sim: a
// one-at-a-time parent sends slice after slice as each fills; a timed buy below the market is
// cancelled at its expiry ("X"), or replaced by exactly one market order for its leaves ("M").
#include <QDBusConnection>
#include <QEventLoop>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <atomic>
#include <gtest/gtest.h>

#include "AxBusClient.h"
#include "AxTestFixture.h"
#include "addons/slicer/SliceBus.h"
#include "addons/slicer/SlicerDb.h"
#include "addons/slicer/SlicerRules.h"
#include "automation/AxOrder.h"
#include "common/TestHooks.h"
#include "common/TestWait.h"
#include "core/global/Global.h"
#include "protocol/marketdata/QuoteMsgs.h"

namespace {

// What one Run reports. The worker thread fills it, and the test reads it once that thread has
// ended. A submit that returns a negative number, a message from the engine, or a database or bus
// that does not open counts as refused. An order the server rejects after submit stays counted as
// sent.
struct Outcome {
    int sent = 0, refused = 0;
    int settled = 0; // order updates that ended an order (Filled or Canceled)
    QStringList statuses, journal, messages; // the slices' statuses; the journal's "price type:status" rows
    QString parentStatus;
};

class ParceloSim : public AxSimFixture {
protected:
    void RegisterClasses(CAxServer& s) override { RegisterAxOrderClasses(s); }

    // The symbol's ask in orvix's cache once it is above zero. If none comes, the expectation
    // fails and the result is the cached ask or 0, so the caller still goes on.
    double Ask(const QString& sym)
    {
        AskQuotes({sym});
        EXPECT_TRUE(WaitFor([&] {
            const CQuoteInfo* q = Cache().FindQuoteInfo(sym, 0);
            return q && q->m_AskPrice > 0;
        }));
        const CQuoteInfo* q = Cache().FindQuoteInfo(sym, 0);
        return q ? q->m_AskPrice : 0;
    }

    // Runs the parent on a thread of its own (the server answers on this one) with the engine's clock at
    // start, moved on by step seconds a tick once its first slice has a record id, until done says so.
    // The engine then gets the rest of its 400 ticks at once, the clock still moving, so an order it
    // would send later still counts.
    Outcome Run(const Slicer::ParentEntry& e, const Slicer::QuoteRow& quote, QTime start, int step,
                const std::function<bool(const Slicer::SliceEngine&, const Outcome&)>& done)
    {
        Outcome out;
        // Atomic because the worker sets it while this thread polls it. out needs no lock: this
        // thread reads it only after wait() returns.
        std::atomic<bool> finished = false;
        QTemporaryDir dir;
        const QString service = AxTestService();
        std::unique_ptr<QThread> worker(QThread::create([&] {
            // The client, the bus and the database live in the inner block, so they are gone
            // before the connection is closed by name below.
            const QString name = QStringLiteral("parcelo-sim");
            {
                CJuxClient client(QDBusConnection::connectToBus(QDBusConnection::SessionBus, name), service);
                Slicer::CSliceBus bus(client);
                Slicer::SlicerDb db;
                CJuxError error;
                if (db.Open(dir.path()) && bus.Open(&error)) {
                    QDateTime now(QDate::currentDate(), start);
                    Slicer::SliceEngine::Ports ports;
                    bus.Connect(ports, [&](const QString&) { ++out.refused; });
                    // The port that Connect set is kept by value before it is wrapped; a wrapper
                    // that called ports.submit would call itself.
                    const auto submit = ports.submit;
                    ports.submit = [&, submit](const Slicer::SliceOrder& o) {
                        const int r = submit(o);
                        // Zero and above count as sent, and the result goes back to the engine
                        // unchanged.
                        r < 0 ? ++out.refused : ++out.sent;
                        return r;
                    };
                    // Reads the variable itself, so a step of the clock shows at the engine's next
                    // call.
                    ports.now = [&] { return now; };
                    // One message is enough to end the run, because the tick handler stops once
                    // refused is above zero.
                    ports.message = [&](const QString&, const QString& text) {
                        ++out.refused;
                        out.messages << text;
                    };
                    ports.journal = [&](const Slicer::JournalEntry& j) { db.JournalSlice(j, now); };
                    // Only Filled and Canceled count as settled. Partial fills pass through to the
                    // journal uncounted, and a rejection goes by journalReject.
                    ports.journalUpdate = [&](const Slicer::OrderUpdate& u, QTime t) {
                        const QString status = Slicer::StatusText(u.status);
                        if (status == QLatin1String("Filled") || status == QLatin1String("Canceled")) ++out.settled;
                        db.UpdateOrderStatus(u, t);
                    };
                    ports.journalReject = [&](const QString& clOrderId) { db.RecordReject(clOrderId); };
                    Slicer::SliceEngine engine(ports);
                    bus.onOrderUpdate = [&](const Slicer::OrderUpdate& u) { engine.OnOrderUpdate(u); };
                    bus.onOrderReject = [&](const QString& clOrderId) { engine.OnOrderReject(clOrderId); };
                    // The price comes from this hand-made row rather than from the bus, so a test
                    // decides what "(Ask)" is worth.
                    engine.quotes.append(quote);
                    // Parent and slices are made from the same entry with the same id "1", which
                    // ties them together.
                    engine.AddParent(Slicer::MakeParentRow(e, QStringLiteral("1")),
                                     Slicer::MakeSlices(e, QStringLiteral("1")));
                    QEventLoop loop;
                    QTimer tick;
                    int ticks = 0;
                    // The clock waits for the record id so that a slow answer cannot let the
                    // expiry pass before the order works. With step 10 from 09:30:00, the sixth
                    // move gives 09:31:00, past an expiry at 09:30:59; with step 0 the time never
                    // changes.
                    const auto step1 = [&] {
                        if (engine.slices[0].cols[Slicer::SlRecId] != QLatin1String("0")) now = now.addSecs(step);
                        engine.Tick();
                    };
                    QObject::connect(&tick, &QTimer::timeout, [&] {
                        step1();
                        const bool settled = done(engine, out);
                        // The tick count rises here only while done says no. If done says yes on
                        // the 31st timeout, ticks is 30 and the loop below runs the other 370
                        // steps at once. After a refusal or at the limit no further steps are run.
                        if (settled || out.refused > 0 || ++ticks > 400) {
                            while (settled && ++ticks <= 400) step1();
                            // Copied after the extra steps, so a late change shows, and before the
                            // engine goes out of scope.
                            for (const Slicer::SliceRow& s : engine.slices)
                                out.statuses << s.cols[Slicer::SlStatus];
                            out.parentStatus = engine.parents[0][Slicer::PaStatus];
                            loop.quit();
                        }
                    });
                    // 400 ticks of 50 ms are about 20 seconds, well inside the 40 seconds the test
                    // thread waits.
                    tick.start(50);
                    loop.exec();
                    {
                        // Reads the journal back from its file through a second connection, in the
                        // order the rows were inserted. The block ends before removeDatabase
                        // because Qt wants no query or database object left on a connection that
                        // is removed.
                        QSqlDatabase check =
                            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("parcelo-check"));
                        check.setDatabaseName(db.Path());
                        check.open();
                        QSqlQuery q(check);
                        q.exec(QStringLiteral("SELECT strPriceType, strStatus FROM tblOrders ORDER BY rowid"));
                        while (q.next())
                            out.journal << q.value(0).toString() + u':' + q.value(1).toString();
                    }
                    QSqlDatabase::removeDatabase(QStringLiteral("parcelo-check"));
                } else {
                    // Without a database or a bus no tick runs; the count keeps this from looking
                    // like a run without refusals.
                    ++out.refused;
                }
            }
            // Frees the name, since a test may call Run again and connectToBus would hand back the
            // connection still held under it.
            QDBusConnection::disconnectFromBus(name);
            finished = true;
        }));
        worker->start();
        // This wait has to come before worker->wait(), which blocks the thread the server answers
        // on and would leave the worker's calls unanswered.
        EXPECT_TRUE(WaitFor([&] { return finished.load(); }, 40000)) << broker.sim.StdErr().constData();
        worker->wait();
        return out;
    }

    // A parent of 100 shares a slice, so 3 slices give a total of "300". The price is text: a
    // number or a type such as "(Ask)".
    static Slicer::ParentEntry Entry(const QString& sym, const char* side, const QString& price, const char* interval,
                                     int slices, const char* action)
    {
        Slicer::ParentEntry e;
        e.side = QLatin1String(side);
        e.qty = QStringLiteral("100");
        e.symbol = sym;
        e.price = price;
        e.dest = QStringLiteral("NSDQ");
        e.acct = QStringLiteral("DEMO1");
        e.start = QTime(9, 30);
        e.interval = QLatin1String(interval);
        e.slices = QString::number(slices);
        e.totalQty = QString::number(100 * slices);
        e.expAction = QLatin1String(action);
        return e;
    }
};

// With interval "0" and a step of 0 the clock stands at 09:30:00, so only the fills can bring the
// next slice. The ticks after the parent is Filled would show a fourth order.
TEST_F(ParceloSim, AnAsapParentSendsSliceAfterSliceAsEachFills)
{
    ASSERT_NO_FATAL_FAILURE(StartServer("DEMO secret12 accounts=DEMO1\n", QStringLiteral("DEMO1")));
    if (IsSkipped()) return;
    const QString sym = QStringLiteral("PRCL");
    const double ask = Ask(sym);
    const Outcome out = Run(Entry(sym, "BUY", QStringLiteral("(Ask)"), "0", 3, "N - Do Nothing"),
                            {sym, QString(), QString(), QString::number(ask, 'f', 2)}, QTime(9, 30), 0,
                            [](const Slicer::SliceEngine& e, const Outcome&) {
                                return e.parents[0][Slicer::PaStatus] == "Filled";
                            });
    EXPECT_EQ(out.refused, 0);
    EXPECT_EQ(out.sent, 3);
    EXPECT_EQ(out.parentStatus, "Filled");
    EXPECT_EQ(out.statuses, QStringList({"Filled", "Filled", "Filled"}));
    EXPECT_EQ(out.journal, QStringList({"(Ask):Filled", "(Ask):Filled", "(Ask):Filled"}));
}

// A symbol typed with Shift stays as typed ("prcl"): the workstation's checks pass a symbol of more
// than one letter, and the server refuses it as a symbol it does not list (reason 33); nothing is
// filled as another symbol, and the slice shows the refusal.
TEST_F(ParceloSim, ASymbolInLowerCaseIsRefusedByTheServer)
{
    ASSERT_NO_FATAL_FAILURE(StartServer("DEMO secret12 accounts=DEMO1\n", QStringLiteral("DEMO1")));
    if (IsSkipped()) return;
    // Set from the log sink and read by done on the worker thread.
    std::atomic<bool> rejected = false;
    QStringList log;
    const ScopedLogSink logHook([&](const QString& line) {
        log.append(line);
        // The reason and the symbol must both match, so a rejection for another cause does not
        // pass.
        if (line.contains(QLatin1String("Order rejected(33 ")) && line.contains(QLatin1String("prcl"))) rejected = true;
    });
    const QString sym = QStringLiteral("prcl");
    const Outcome out = Run(Entry(sym, "BUY", QStringLiteral("10.00"), "0", 1, "N - Do Nothing"),
                            {sym, QString(), QString(), QStringLiteral("10.00")}, QTime(9, 30), 0,
                            [&](const Slicer::SliceEngine& e, const Outcome&) {
                                // The log line and the slice's status arrive by separate ways, so
                                // the run ends only when both are there.
                                return rejected.load() && e.slices[0].cols[Slicer::SlStatus] == "Rejected";
                            });
    EXPECT_EQ(out.sent, 1);
    EXPECT_TRUE(rejected) << log.join(u'\n').toStdString();
    EXPECT_EQ(out.statuses, QStringList({"Rejected"}));
    // The slice reads Rejected, but its parent ends as Canceled.
    EXPECT_EQ(out.parentStatus, "Canceled");
    EXPECT_EQ(out.journal, QStringList({"10.00:Rejected"}));
    EXPECT_EQ(out.settled, 0);
}

TEST_F(ParceloSim, ATimedBuyBelowTheMarketAtItsExpiry)
{
    ASSERT_NO_FATAL_FAILURE(StartServer("DEMO secret12 accounts=DEMO1\n", QStringLiteral("DEMO1")));
    if (IsSkipped()) return;
    struct Case {
        const char* action;
        int sent;
        QStringList journal;
    };
    // "low" stands for the limit price, known only once the market is quoted. The market order's
    // price type is empty, hence the row ":Filled".
    const Case cases[] = {{"X - Cancel", 1, {"low:Canceled"}}, {"M - Change to MKT", 2, {"low:Canceled", ":Filled"}}};
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        const QString sym = QStringLiteral("PRX") + QChar(u'A' + n++); // a market of each case's own
        // Ten percent under the ask, so the buy rests unfilled until it expires: an ask of 20.00
        // gives "18.00".
        const QString low = QString::number(Ask(sym) * 0.9, 'f', 2);
        // One slice sent at 09:30:00 and expiring at 09:30:59; the clock runs 10 s a tick once it works.
        const Outcome out = Run(Entry(sym, "BUY", low, "1", 1, c.action), {sym, QString(), QString(), QString()},
                                QTime(9, 30), 10, [&](const Slicer::SliceEngine&, const Outcome& o) {
                                    // Each order sent must also have ended: one cancel for "X", a
                                    // cancel and a fill for "M". The remaining ticks then show
                                    // whether another order follows.
                                    return o.sent == c.sent && o.settled == c.sent;
                                });
        EXPECT_EQ(out.refused, 0) << out.messages.join(u'|').toStdString();
        EXPECT_EQ(out.sent, c.sent) << "one replacement at most";
        // The replacement adds no slice, and the one slice stays Canceled even when the market
        // order fills.
        EXPECT_EQ(out.statuses, QStringList({"Canceled"}));
        EXPECT_EQ(out.journal.join(u'|'), c.journal.join(u'|').replace(QLatin1String("low"), low));
    }
}

} // namespace
