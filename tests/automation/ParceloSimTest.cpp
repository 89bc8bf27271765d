// Parcelo's engine and bus objects against orvix's automation server and orvix-sim: a one-at-a-time parent
// of three slices at the ask sends slice after slice as each fills, and the parent ends "Filled".
#include <QDBusConnection>
#include <QEventLoop>
#include <QThread>
#include <QTimer>
#include <atomic>
#include <gtest/gtest.h>

#include "AxBusClient.h"
#include "AxTestFixture.h"
#include "addons/slicer/SliceBus.h"
#include "addons/slicer/SlicerRules.h"
#include "automation/AxOrder.h"
#include "common/TestWait.h"
#include "core/global/Global.h"
#include "protocol/marketdata/QuoteMsgs.h"

namespace {

class ParceloSim : public AxSimFixture {
protected:
    void RegisterClasses(CAxServer& s) override { RegisterAxOrderClasses(s); }
};

TEST_F(ParceloSim, AnAsapParentSendsSliceAfterSliceAsEachFills)
{
    ASSERT_NO_FATAL_FAILURE(StartServer("DEMO secret12 accounts=DEMO1\n", QStringLiteral("DEMO1")));
    if (IsSkipped()) return;
    const QString sym = QStringLiteral("PRCL");
    CQuoteRqstMsg request;
    request.m_Level = 1;
    request.m_SnapQuote = true;
    request.AddSymbol(sym);
    Global().SendToQuoteServers(request, sym, 0, true);
    ASSERT_TRUE(WaitFor([&] {
        const CQuoteInfo* q = Cache().FindQuoteInfo(sym, 0);
        return q && q->m_AskPrice > 0;
    }));
    const double ask = Cache().FindQuoteInfo(sym, 0)->m_AskPrice;

    std::atomic<int> sent = 0, refused = 0;
    std::atomic<bool> filled = false, done = false, quit = false;
    QStringList statuses;
    const QString service = AxTestService();
    std::unique_ptr<QThread> worker(QThread::create([&] {
        const QString name = QStringLiteral("parcelo-sim");
        {
            CJuxClient client(QDBusConnection::connectToBus(QDBusConnection::SessionBus, name), service);
            Slicer::CSliceBus bus(client);
            CJuxError error;
            if (bus.Open(&error)) {
                Slicer::SliceEngine::Ports ports;
                bus.Connect(ports, [&](const QString&) { ++refused; });
                const auto submit = ports.submit;
                ports.submit = [&, submit](const Slicer::SliceOrder& o) {
                    const int r = submit(o);
                    r < 0 ? ++refused : ++sent;
                    return r;
                };
                ports.message = [&](const QString&, const QString&) { ++refused; };
                Slicer::SliceEngine engine(ports);
                bus.onOrderUpdate = [&](const Slicer::OrderUpdate& u) { engine.OnOrderUpdate(u); };
                Slicer::ParentEntry e;
                e.side = QStringLiteral("BUY");
                e.qty = QStringLiteral("100");
                e.symbol = sym;
                e.price = QStringLiteral("(Ask)");
                e.dest = QStringLiteral("NSDQ");
                e.acct = QStringLiteral("DEMO1");
                e.interval = QStringLiteral("0");
                e.slices = QStringLiteral("3");
                e.totalQty = QStringLiteral("300");
                e.expAction = QStringLiteral("N - Do Nothing");
                engine.quotes.append({sym, QString(), QString(), QString::number(ask, 'f', 2)});
                engine.AddParent(Slicer::MakeParentRow(e, QStringLiteral("1")),
                                 Slicer::MakeSlices(e, QStringLiteral("1")));
                QEventLoop loop;
                QTimer tick;
                QObject::connect(&tick, &QTimer::timeout, [&] {
                    engine.Tick();
                    filled = engine.parents[0][Slicer::PaStatus] == QLatin1String("Filled");
                    if (quit || filled) {
                        for (const Slicer::SliceRow& s : engine.slices)
                            statuses << s.cols[Slicer::SlStatus];
                        loop.quit();
                    }
                });
                tick.start(50);
                loop.exec();
            } else {
                ++refused;
            }
        }
        QDBusConnection::disconnectFromBus(name);
        done = true;
    }));
    worker->start();
    // The server answers on this thread.
    EXPECT_TRUE(WaitFor([&] { return filled.load() || refused.load() > 0; }, 30000)) << broker.sim.StdErr().constData();
    quit = true;
    ASSERT_TRUE(WaitFor([&] { return done.load(); }, 10000));
    worker->wait();
    EXPECT_EQ(refused.load(), 0);
    EXPECT_EQ(sent.load(), 3);
    EXPECT_TRUE(filled.load());
    EXPECT_EQ(statuses, QStringList({"Filled", "Filled", "Filled"}));
}

} // namespace
