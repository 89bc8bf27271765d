// orvix-vendorsim's Quillon service on its wire, as the bridge's loopback layer speaks to it: the
// records of one symbol agree (a time-and-sales subscription priced as its symbol, a steady close,
// the markets of the bid, ask and last), options are priced from their underlying and strike, and
// history holds trading days only, weekly and monthly bars made of them.
#include <QDate>
#include <QSet>
#include <QtEndian>
#include <algorithm>
#include <cstring>
#include <map>
#include <gtest/gtest.h>

#include "bridges/common/LoopbackFrame.h"
#include "bridges/common/QuillonWire.h"
#include "bridges/vendorsim/QuillonService.h"
#include "bridges/vendorsim/VendorSim.h"
#include "common/TestWait.h"

namespace {

struct Event {
    qint32 type = 0;
    QByteArray symbol, data;
};

// One logged-in connection of a service (1 data manager, 4 history).
struct ServiceClient {
    Loopback::CChannel channel;
    std::vector<Event> events;
    ServiceClient(int port, int service)
    {
        channel.onFrame = [this](quint16 kind, const QByteArray& body) {
            if (kind != QuillonWire::Event) return;
            Loopback::CFrameReader r(body);
            Event e;
            qint32 status = 0;
            if (r.GetI32(e.type) && r.GetI32(status) && r.GetBytes(e.symbol) && r.GetBytes(e.data))
                events.push_back(e);
        };
        channel.Connect(QStringLiteral("127.0.0.1"), port);
        WaitFor([&] { return channel.IsConnected(); });
        channel.Send(Loopback::CFrameWriter(Loopback::HelloKind).PutU8(quint8(Loopback::QuillonService)).Frame() +
                     Loopback::CFrameWriter(QuillonWire::Login)
                         .PutI32(service)
                         .PutBytes("trader")
                         .PutBytes("pw")
                         .PutI64(0)
                         .Frame());
    }
    void Request(const QByteArray& name, const QByteArray& symbol, const QList<qint64>& numbers)
    {
        Loopback::CFrameWriter w(QuillonWire::Request);
        w.PutBytes(name).PutBytes(symbol).PutI32(qint32(numbers.size()));
        for (qint64 n : numbers)
            w.PutI64(n);
        w.PutBytes({});
        channel.Send(w.Frame());
    }
    void Command(const QByteArray& text) { channel.Send(Loopback::CFrameWriter(QuillonWire::SimCommand).PutBytes(text).Frame()); }
    // The quote records of a symbol so far.
    std::vector<QByteArray> Records(const QByteArray& symbol) const
    {
        std::vector<QByteArray> out;
        for (const Event& e : events)
            if (e.type == 23 && e.symbol == symbol) out.push_back(e.data);
        return out;
    }
};

qint32 I32(const QByteArray& r, int at)
{
    return qFromLittleEndian<qint32>(r.constData() + at);
}
double Price(const QByteArray& r, int at)
{
    return I32(r, at) / 100.0;
}

struct ServiceRun {
    CSimOptions options;
    std::unique_ptr<CVendorSim> sim;
    ServiceRun()
    {
        QString error;
        options.Parse({QStringLiteral("--rate=0")}, error);
        sim = std::make_unique<CVendorSim>(options);
        RegisterVendorServices(*sim);
        sim->Listen();
    }
};

TEST(QuillonService, ARecordsSymbolAgreesWithItself)
{
    ServiceRun run;
    ServiceClient l1(run.sim->Port(), 1);
    for (const QByteArray& s : {QByteArray("IBM"), QByteArray("IBM=*")})
        l1.Request("DbcAddDMSymbol", s, {1});
    for (int i = 0; i < 4; ++i) {
        l1.Command("update IBM");
        l1.Command("update IBM=*");
    }
    ASSERT_TRUE(WaitFor([&] { return l1.Records("IBM").size() == 5 && l1.Records("IBM=*").size() == 5; }));
    const double close = Price(l1.Records("IBM").front(), 36);
    for (const QByteArray& s : {QByteArray("IBM"), QByteArray("IBM=*")}) {
        for (const QByteArray& r : l1.Records(s)) {
            // The day's close stays; the last stays near it; bid, ask and last carry their markets.
            EXPECT_DOUBLE_EQ(Price(r, 36), close) << s.constData();
            EXPECT_NEAR(Price(r, 8), close, 1.0) << s.constData();
            const quint32 bits = quint32(I32(r, 0));
            EXPECT_EQ(bits & 0x1c000u, 0x1c000u);
            EXPECT_NE(r[68], '\0');
            EXPECT_NE(r[72], '\0');
            EXPECT_NE(r[76], '\0');
        }
    }
}

TEST(QuillonService, OptionsArePricedFromTheirUnderlyingAndStrike)
{
    ServiceRun run;
    ServiceClient l1(run.sim->Port(), 1);
    l1.Request("DbcAddDMSymbol", "IBM", {1});
    ASSERT_TRUE(WaitFor([&] { return l1.Records("IBM").size() == 1; }));
    // The day's range is centred on the price the records move about.
    const QByteArray ibm = l1.Records("IBM").front();
    const double under = (Price(ibm, 20) + Price(ibm, 24)) / 2;
    const int atm = int(under);
    QList<QByteArray> calls, puts;
    for (int k : {atm - 20, atm, atm + 20}) {
        // Month letters: A (January) a call, M (January) a put.
        calls << "O:IBM 27A" + QByteArray::number(k) + ".00";
        puts << "O:IBM 27M" + QByteArray::number(k) + ".00";
    }
    for (const QByteArray& s : calls + puts)
        l1.Request("DbcAddDMSymbol", s, {1});
    ASSERT_TRUE(WaitFor([&] {
        for (const QByteArray& s : calls + puts)
            if (l1.Records(s).empty()) return false;
        return true;
    }));
    const auto last = [&](const QByteArray& s) { return Price(l1.Records(s).front(), 8); };
    for (int i = 0; i < 3; ++i) {
        const double strike = atm - 20 + 20 * i;
        EXPECT_GE(last(calls[i]) + 0.11, std::max(0.0, under - strike)) << calls[i].constData();
        EXPECT_GE(last(puts[i]) + 0.11, std::max(0.0, strike - under)) << puts[i].constData();
        EXPECT_LT(last(calls[i]), under) << calls[i].constData();
    }
    // Calls fall and puts rise with the strike.
    EXPECT_GT(last(calls[0]), last(calls[1]));
    EXPECT_GT(last(calls[1]), last(calls[2]));
    EXPECT_LT(last(puts[0]), last(puts[1]));
    EXPECT_LT(last(puts[1]), last(puts[2]));
}

double F64(const QByteArray& r, int at)
{
    double v = 0;
    std::memcpy(&v, r.constData() + at, sizeof v);
    return v;
}

// The best bid and offer of a side's prices kept by id; false while a side is empty.
bool Inside(const std::map<QByteArray, double>& bids, const std::map<QByteArray, double>& asks, double& bid,
            double& ask)
{
    if (bids.empty() || asks.empty()) return false;
    bid = -1e9;
    ask = 1e9;
    for (const auto& [id, price] : bids)
        bid = std::max(bid, price);
    for (const auto& [id, price] : asks)
        ask = std::min(ask, price);
    return true;
}

// Many steps of a symbol's quote with its makers and its book churning: no moment of either has a
// bid at or over an offer, and both end where the quote is, having moved with it.
TEST(QuillonService, BooksAndMakersFollowTheQuoteAndNeverCross)
{
    ServiceRun run;
    ServiceClient l1(run.sim->Port(), 1), l2(run.sim->Port(), 16);
    l1.Request("DbcAddDMSymbol", "IBM", {1});
    l2.Request("SubscribeDepthSymbol", "IBM", {3001, 1});
    l2.Request("SubscribeDepthSymbol", "IBM", {1003, 3});
    const auto depth = [&] {
        return std::count_if(l2.events.begin(), l2.events.end(),
                             [](const Event& e) { return e.type == 201 || e.type == 203; });
    };
    ASSERT_TRUE(WaitFor([&] { return depth() == 2 && !l1.Records("IBM").empty(); }));
    constexpr int kSteps = 60;
    for (int i = 0; i < kSteps; ++i)
        l1.Command("update IBM");
    ASSERT_TRUE(WaitFor([&] { return l1.Records("IBM").size() == kSteps + 1; }));
    // Each step moves the five makers; the list itself came first.
    const auto makerUpdates = [&] {
        return std::count_if(l2.events.begin(), l2.events.end(),
                             [](const Event& e) { return e.type == 203 && I32(e.data, 32) == 1; });
    };
    ASSERT_TRUE(WaitFor([&] { return makerUpdates() == 5 * kSteps; }));
    // The orders stay on the service's connection a moment longer than the makers: the last step's.
    l1.Command("update IBM");
    ASSERT_TRUE(WaitFor([&] { return makerUpdates() == 5 * (kSteps + 1); }));

    std::map<QByteArray, double> makerBids, makerAsks, bookBids, bookAsks;
    QSet<double> insideBids;
    for (const Event& e : l2.events) {
        if (e.type != 201 && e.type != 203) continue;
        ASSERT_GE(e.data.size(), 56);
        const int rows = I32(e.data, 32);
        const bool makers = e.type == 203;
        const int size = makers ? 80 : 112;
        ASSERT_EQ(e.data.size(), 56 + rows * size);
        auto& bids = makers ? makerBids : bookBids;
        auto& asks = makers ? makerAsks : bookAsks;
        if (rows > 1) bids.clear(), asks.clear();
        for (int i = 0; i < rows; ++i) {
            const QByteArray row = e.data.mid(56 + i * size, size);
            const QByteArray id = row.left(32).split('\0').front();
            if (makers) {
                bids[id] = F64(row, 32);
                asks[id] = F64(row, 48);
                continue;
            }
            auto& side = I32(row, 32) ? asks : bids;
            if (I32(row, 64) == 3)
                side.erase(id);
            else
                side[id] = F64(row, 40);
        }
        double bid = 0, ask = 0;
        if (!Inside(bids, asks, bid, ask)) continue;
        EXPECT_LT(bid, ask - 0.001) << (makers ? "makers" : "book");
        if (!makers) insideBids.insert(bid);
    }
    const QByteArray quote = l1.Records("IBM").back();
    for (const auto& [bids, asks] : {std::pair{&makerBids, &makerAsks}, std::pair{&bookBids, &bookAsks}}) {
        double bid = 0, ask = 0;
        ASSERT_TRUE(Inside(*bids, *asks, bid, ask));
        EXPECT_NEAR(bid, Price(quote, 12), 0.015);
        EXPECT_NEAR(ask, Price(quote, 16), 0.015);
    }
    EXPECT_GE(insideBids.size(), 5);
}

TEST(QuillonService, HistoryHoldsTradingDaysOnly)
{
    ServiceRun run;
    ServiceClient history(run.sim->Port(), 4);
    const QDate today = QDate::currentDate();
    // Periods: 0 days, 1 weeks, 2 months; the bar's date is its first trading day.
    for (int period : {0, 1, 2}) {
        history.events.clear();
        history.Request("DbcRequestHistBarData", "IBM", {30, 0, period, 0, 0, 7});
        ASSERT_TRUE(WaitFor([&] { return !history.events.empty() && history.events.back().type == 77; }));
        const QByteArray e = history.events.back().data;
        const int count = I32(e, 4);
        EXPECT_EQ(count, 30) << period;
        ASSERT_EQ(e.size(), 176 + count * 116);
        QDate previous;
        for (int i = 0; i < count; ++i) {
            const QByteArray row = e.mid(176 + i * 116, 116);
            const QDate d = QDate::fromString(QString::number(I32(row, 0)), QStringLiteral("yyyyMMdd"));
            ASSERT_TRUE(d.isValid());
            EXPECT_LE(d.dayOfWeek(), 5) << d.toString().toStdString();
            EXPECT_LT(d, today);
            double open, high, low, close;
            std::memcpy(&open, row.constData() + 8, 8);
            std::memcpy(&high, row.constData() + 16, 8);
            std::memcpy(&low, row.constData() + 24, 8);
            std::memcpy(&close, row.constData() + 32, 8);
            EXPECT_GE(high, std::max(open, close));
            EXPECT_LE(low, std::min(open, close));
            if (previous.isValid()) {
                EXPECT_GT(d, previous);
                // One bar a week or a month.
                const QDate week = d.addDays(1 - d.dayOfWeek());
                const QDate previousWeek = previous.addDays(1 - previous.dayOfWeek());
                if (period == 1) {
                    EXPECT_NE(week, previousWeek) << d.toString().toStdString();
                }
                if (period == 2) {
                    EXPECT_NE(d.month() + 12 * d.year(), previous.month() + 12 * previous.year());
                }
            }
            previous = d;
        }
    }
}

} // namespace
