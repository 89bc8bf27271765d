// The automation position object read from outside, against orvix-sim: an option's and a future's
// position (crude's 1,000 a point, more than a quote's multiplier byte holds) bought and sold at held
// quotes read as the hand computation in dollars, the average per unit.
#include <gtest/gtest.h>

#include "AxBusClient.h"
#include "AxEventsSim.h"

namespace {

struct AxPositionCase;

class AxPositionSim : public AxEventsSimBase {
protected:
    void TradeAndRead(AxBusClient& client, const QString& position, const AxPositionCase& c, bool withMultiplier,
                      QVariantMap& record);
    // 29 December 2026: the option series and CLG7 are listed.
    void StartOnListedDay(const char* userWords = "")
    {
        StartServer(QByteArray("DEMO secret12 accounts=DEMO1") + userWords + "\n", QStringLiteral("DEMO1"),
                    {"--quote-rate", "0", "--today", "2026-12-29"});
    }
    bool Hold(const char* sym, double bid, double ask, double last)
    {
        return broker.sim.Command(QByteArray("quote ") + sym + ' ' + QByteArray::number(bid, 'f', 2) + ' ' +
                                  QByteArray::number(ask, 'f', 2) + ' ' + QByteArray::number(last, 'f', 2));
    }
    // A market order of DEMO1 straight to the simulator, which fills it at the held quote.
    static void SendMarket(const char* sym, char side, int qty, char instrument)
    {
        COrderMsg order;
        FillOrder(order, QString::fromLatin1(sym), side, qty, 0);
        order.m_Instrument = instrument;
        order.m_Dest.clear(); // the simulator's own
        Global().SendToServer(order);
    }
    // The symbol's quote, as the position's own window would ask for it (an option under its class).
    void Subscribe(const char* sym, char instrument)
    {
        AskQuotes({QString::fromLatin1(sym)}, host.window.ReceiverId(), false,
                  instrument == 'O' ? QStringLiteral("O") : QString());
    }
};

struct AxPositionCase {
    const char* sym;
    char instrument;
    double bid, ask; // the held quote the fills take
    int bought, sold;
    double multiplier;
    double dollarsBot, dollarsSld, real, cost; // by hand, in dollars
};
// Option: buy 2 at 5.20, sell 1 at 5.00: bought 2 x 5.20 x 100 = 1,040.00, sold 500.00, real -20.00,
// cost -520.00. Crude: buy 2 at 70.05, sell 1 at 70.00: bought 140,100.00, sold 70,000.00, real
// 1 x (70.00 - 70.05) x 1,000 = -50.00, cost -70,050.00.
const AxPositionCase kAxPositionCases[] = {
    {"IBM 270115C120", 'O', 5.00, 5.20, 2, 1, 100, 1040.00, 500.00, -20.00, -520.00},
    {"CLG7", 'F', 70.00, 70.05, 2, 1, 1000, 140100.00, 70000.00, -50.00, -70050.00},
};

// The case's buy and sell at its held quote (its quote subscribed, with its multiplier when the
// station has one), then the position object's record of it.
void AxPositionSim::TradeAndRead(AxBusClient& client, const QString& position, const AxPositionCase& c,
                                 bool withMultiplier, QVariantMap& record)
{
    ASSERT_TRUE(Hold(c.sym, c.bid, c.ask, c.ask)) << broker.sim.StdErr().constData();
    Subscribe(c.sym, c.instrument);
    ASSERT_TRUE(WaitFor(
        [&] {
            const CQuoteInfo* q = Cache().FindPositionQuote(QString::fromLatin1(c.sym), c.instrument);
            return q && (!withMultiplier || qAbs(q->ContractMultiplier() - c.multiplier) < 1e-9);
        },
        10000))
        << broker.sim.StdErr().constData();
    SendMarket(c.sym, 'B', c.bought, c.instrument);
    SendMarket(c.sym, 'S', c.sold, c.instrument);
    ASSERT_TRUE(WaitFor(
        [&] {
            const CPositionItemEx* p = Cache().FindPosition(u"DEMO1", QString::fromLatin1(c.sym), c.instrument);
            return p && p->m_SharesBot == c.bought && p->m_SharesSld == c.sold;
        },
        10000))
        << broker.sim.StdErr().constData();
    const QDBusMessage read = client.Call(position, QStringLiteral("com.brevant.Orvix.IJUXPosition"),
                                          QStringLiteral("GetPositionRecord"),
                                          {QString::fromLatin1(c.sym), QString(QLatin1Char(c.instrument)),
                                           QStringLiteral("DEMO1")});
    ASSERT_EQ(read.type(), QDBusMessage::ReplyMessage) << read.errorMessage().toStdString();
    record = AxEventsListener::Map(read);
}

TEST_F(AxPositionSim, AnOptionsAndAFuturesPositionReadInDollars)
{
    ASSERT_NO_FATAL_FAILURE(StartOnListedDay());
    if (IsSkipped()) return;
    AxBusClient client(QStringLiteral("axpos-sim"));
    const QString position = client.Create(QStringLiteral("Brevant.JUXPosition"));
    ASSERT_FALSE(position.isEmpty());
    for (const AxPositionCase& c : kAxPositionCases) {
        SCOPED_TRACE(c.sym);
        QVariantMap r;
        ASSERT_NO_FATAL_FAILURE(TradeAndRead(client, position, c, true, r));
        EXPECT_EQ(r.value("nSharesBot").toInt(), c.bought);
        EXPECT_EQ(r.value("nSharesSld").toInt(), c.sold);
        EXPECT_NEAR(r.value("fDollarsBot").toDouble(), c.dollarsBot, 1e-6);
        EXPECT_NEAR(r.value("fDollarsSld").toDouble(), c.dollarsSld, 1e-6);
        EXPECT_NEAR(r.value("fReal").toDouble(), c.real, 1e-6);
        EXPECT_NEAR(r.value("fPositionCost").toDouble(), c.cost, 1e-6);
        EXPECT_NEAR(r.value("fPremiumMultiplier").toDouble(), c.multiplier, 1e-9);
        EXPECT_EQ(r.value("nPremiumMultiplier").toInt(), int(c.multiplier));
    }
}

// A station without the futures right asks for no futures list: nothing gives crude's 1,000 a point
// (its quote's multiplier keeps 232 of it), so the record reads multiplier 0 and no money, never
// 232 or 1 times the points; the counts stay.
TEST_F(AxPositionSim, AContractWithoutItsPointValueReadsNoMoney)
{
    ASSERT_NO_FATAL_FAILURE(StartOnListedDay(" nofutures"));
    if (IsSkipped()) return;
    AxBusClient client(QStringLiteral("axpos-nofutures"));
    const QString position = client.Create(QStringLiteral("Brevant.JUXPosition"));
    ASSERT_FALSE(position.isEmpty());
    QVariantMap r;
    ASSERT_NO_FATAL_FAILURE(TradeAndRead(client, position, kAxPositionCases[1], false, r));
    EXPECT_EQ(r.value("nSharesBot").toInt(), 2);
    EXPECT_EQ(r.value("nSharesSld").toInt(), 1);
    EXPECT_EQ(r.value("fPremiumMultiplier").toDouble(), 0.0);
    EXPECT_EQ(r.value("nPremiumMultiplier").toInt(), 0);
    for (const char* money : {"fDollarsBot", "fDollarsSld", "fReal", "fPositionCost"})
        EXPECT_EQ(r.value(money).toDouble(), 0.0) << money;
}

} // namespace
