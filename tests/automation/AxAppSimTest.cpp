// The application object against the simulated broker: the accounts' lists come from the broker's
// station list replies, and the server time carries the time-zone offset the broker gave.
#include <QDBusVariant>
#include <QDateTime>

#include "AxTestFixture.h"
#include "common/TestWait.h"
#include "core/cache/BaseCache.h"
#include "core/global/Global.h"

namespace {

class AxAppSim : public AxSimFixture {
protected:
    // The global outlives the test: the lists are kept once per account, the offset until the next.
    void SetUp() override { Cache().ClearStationLists(); }
    void TearDown() override
    {
        // The globals are cleared after the fixture's own teardown, so that nothing written while
        // it runs carries over to the next test.
        AxSimFixture::TearDown();
        Cache().ClearStationLists();
        // Zero means that no offset has come yet: a leftover -16200 would end the wait in the time
        // test before its own broker had answered.
        Global().m_timeZoneOffset = 0;
    }
    void AfterLogin() override
    {
        // Both tests' brokers serve DEMO1 and DEMO2, so two lists mean that all have come; an
        // earlier call could miss one account's names.
        ASSERT_TRUE(WaitFor([] { return Cache().AccountStationLists().size() == 2; }, 10000));
    }
    // The names and the count of GetAccountDestinations.
    static std::pair<QStringList, int> Destinations(AxBusClient& client, const QString& app, const QString& account)
    {
        const QDBusMessage reply = client.Call(app, kAxAppIface, QStringLiteral("GetAccountDestinations"), {account});
        EXPECT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
        return {reply.arguments().value(0).toStringList(), reply.arguments().value(1).toInt()};
    }
};

TEST_F(AxAppSim, AccountDestinationsAreTheListsTheBrokerGaveEachAccount)
{
    ASSERT_NO_FATAL_FAILURE(StartServer("DEMO secret12 accounts=DEMO1,DEMO2\nALICE secret12 accounts=DEMO1\n",
                                        QStringLiteral("DEMO2")));
    // A skip inside StartServer leaves only that function, so the test has to leave its own body.
    if (IsSkipped()) return;
    // The first right is the permission to automate; without it the destinations come back empty
    // whatever the broker sent.
    server->Workers().SetRights({[] { return true; }, [] { return false; }, [] { return 'S'; }});
    AxBusClient client(QStringLiteral("axapp-sim-dests"));
    const QString app = client.Create(QStringLiteral("Brevant.JUXApp"));
    ASSERT_FALSE(app.isEmpty());
    // ALICE and DEMO both hold DEMO1, while DEMO2 belongs to DEMO alone. The comparison also fixes
    // the order of the names.
    const QStringList both{QStringLiteral("ALICE"), QStringLiteral("DEMO")};
    EXPECT_EQ(Destinations(client, app, QStringLiteral("DEMO1")), std::make_pair(both, 2));
    EXPECT_EQ(Destinations(client, app, QStringLiteral("DEMO2")), std::make_pair(QStringList{QStringLiteral("DEMO")}, 1));
    EXPECT_EQ(Destinations(client, app, QString()), std::make_pair(both, 2)); // each name once over all accounts
    // An unknown account gets an ordinary reply with no names, not a bus error.
    EXPECT_EQ(Destinations(client, app, QStringLiteral("NOBODY")), std::make_pair(QStringList(), 0));
}

TEST_F(AxAppSim, ServerTimeCarriesTheTimeZoneTheBrokerGave)
{
    ASSERT_NO_FATAL_FAILURE(StartServer("DEMO secret12 accounts=DEMO1,DEMO2\nALICE secret12 accounts=DEMO1\n",
                                        QStringLiteral("DEMO2"), {"--quote-rate", "0", "--time-zone", "-4.5"}));
    if (IsSkipped()) return;
    ASSERT_TRUE(WaitFor([] { return Global().m_timeZoneOffset != 0; }, 10000));
    // The broker gives hours and the global keeps seconds: -4.5 * 3600 = -16200.
    EXPECT_EQ(Global().m_timeZoneOffset, -16200);
    AxBusClient client(QStringLiteral("axapp-sim-time"));
    const QString app = client.Create(QStringLiteral("Brevant.JUXApp"));
    const QDBusMessage reply = client.Call(app, QStringLiteral("org.freedesktop.DBus.Properties"),
                                           QStringLiteral("Get"), {kAxAppIface, QStringLiteral("ServerTime")});
    const QString text = qvariant_cast<QDBusVariant>(reply.arguments().value(0)).variant().toString();
    const QDateTime shown = QDateTime::fromString(text, QStringLiteral("yyyyMMddHHmmss"));
    ASSERT_TRUE(shown.isValid()) << text.toStdString();
    // The text names no zone and is read as local time; with the clock at 12:00:00 and no server
    // offset it shows 07:30:00.
    const qint64 expected = QDateTime::currentSecsSinceEpoch() + Global().m_serverTimeOffset - 16200;
    // The slack covers the time between the reply and this clock reading, and the fraction of a
    // second the text leaves out.
    EXPECT_NEAR(double(shown.toSecsSinceEpoch()), double(expected), 3.0);
}

} // namespace
