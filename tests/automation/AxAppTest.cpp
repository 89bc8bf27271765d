// The application object on the bus: the trader, the destinations, the automation right, the
// server's time, the mail to a station with its refusals, the link to a group of windows and the
// one XML switch that every event source follows.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QDBusVariant>

#include "AxEventsListener.h"
#include "AxTestFixture.h"
#include "automation/AxApp.h"
#include "automation/AxBookEvents.h"
#include "automation/AxQuoteEvents.h"
#include "automation/AxServer.h"
#include "automation/AxXml.h"
#include "app/frames/WindowManager.h"
#include "common/TestWait.h"
#include "core/global/Global.h"
#include "protocol/admin/MailMsgs.h"
#include "protocol/marketdata/BookMsgs.h"
#include "protocol/orders/OrderUpdateMsgs.h"

namespace {

const QString kAxAppProps = QStringLiteral("org.freedesktop.DBus.Properties");

// The program's outlet, but the links to the window groups are recorded.
class AxAppLinkOutlet : public CAxGlobalOutlet {
public:
    void BroadcastLinkedSymbol(const QString& symbol, int group) override { links.append({symbol, group}); }
    QList<QPair<QString, int>> links;
};

// What the application object reads of the session, set by the test; the mails it sent.
struct AxAppSessionState {
    QString trader = QStringLiteral("TRADER7");
    qint64 serverTime = 0;
    qint64 zone = 0;
    bool connected = true;
    bool sendWorks = true;
    char stationType = 'S';
    QStringList destinations;
    // A list of pairs rather than a map, because the order of the accounts decides the order of
    // the names when no account is given.
    QList<QPair<QString, QStringList>> accountDestinations;
    struct Mail {
        int type;
        QStringList stations;
        QString text;
        char stationType;
        QString origin;
    };
    QList<Mail> mails;
};

// Runs one application object against a session made of the fields of state. The session's
// functions read state when they are called, so a test changes a field and the next call over the
// bus sees it, with no need to set the session again.
class AxAppTest : public AxServerFixture {
protected:
    void SetUp() override
    {
        AxServerFixture::SetUp();
        // A skip or a fatal failure in the base SetUp returns only from there; going on would use
        // a server that may not have been made.
        if (IsSkipped() || HasFatalFailure()) return;
        server->RegTable().SetOutlet(&outlet);
        Allow(true);
        CAxAppSession s;
        s.traderId = [this] { return state.trader; };
        s.serverTime = [this] { return state.serverTime; };
        s.timeZoneOffset = [this] { return state.zone; };
        s.connected = [this] { return state.connected; };
        s.stationType = [this] { return state.stationType; };
        s.sendToServer = [this](CBaseMsg& msg) {
            // A refused message is not recorded, so the list of mails holds only what the server
            // took.
            if (!state.sendWorks) return false;
            // The cast is unchecked: it holds only while the application object sends nothing but
            // CNewMailMsg through the session.
            const auto& mail = static_cast<CNewMailMsg&>(msg);
            state.mails.append({mail.GetType(), mail.m_Station, mail.m_Text, mail.m_StationType, mail.m_OriginPid});
            return true;
        };
        s.destinations = [this] { return state.destinations; };
        s.accountDestinations = [this] { return state.accountDestinations; };
        CAxApp::SetSession(std::move(s));
        client = std::make_unique<AxBusClient>(QStringLiteral("axapp-client"));
        app = client->Create(QStringLiteral("Brevant.JUXApp"));
        ASSERT_FALSE(app.isEmpty());
    }
    void TearDown() override
    {
        // The session is static and its functions point into this test, so the program's own goes
        // back before the fixture and its state are destroyed.
        CAxApp::SetSession(CAxAppSession::Program());
        // The client leaves the bus while the server still runs.
        client.reset();
        AxServerFixture::TearDown();
    }
    void Allow(bool allowed)
    {
        // The flag is captured by value, so a change of the right takes another call of Allow. The
        // other two rights stay the same in every test here.
        server->Workers().SetRights({[allowed] { return allowed; }, [] { return false; }, [] { return 'S'; }});
    }
    QDBusMessage Call(const char* member, const QVariantList& args = {})
    {
        return client->Call(app, kAxAppIface, QLatin1String(member), args);
    }
    QVariant Property(const char* name)
    {
        const QDBusMessage reply = client->Call(app, kAxAppProps, QStringLiteral("Get"),
                                                {kAxAppIface, QLatin1String(name)});
        // The bus wraps a property's value in a variant of its own, which is taken off here. A
        // failed call gives an invalid value, which shows up in the caller's comparison.
        return qvariant_cast<QDBusVariant>(reply.arguments().value(0)).variant();
    }

    AxAppLinkOutlet outlet;
    AxAppSessionState state;
    std::unique_ptr<AxBusClient> client;
    QString app;
};

TEST_F(AxAppTest, PropertiesGiveTheTraderTheRightAndTheServersTime)
{
    EXPECT_EQ(Property("TraderId").toString(), QStringLiteral("TRADER7"));
    EXPECT_EQ(Property("AutomationAllowed").toBool(), true);
    Allow(false);
    EXPECT_EQ(Property("AutomationAllowed").toBool(), false);

    // The moment is built from local time and expected back as the same digits, so the property
    // writes local time when the zone offset is zero.
    state.serverTime = QDateTime(QDate(2026, 3, 5), QTime(9, 30, 15)).toSecsSinceEpoch();
    EXPECT_EQ(Property("ServerTime").toString(), QStringLiteral("20260305093015"));
    // The offset is in seconds and is added to the server's time: 09:30:15 less 18000 seconds is
    // 04:30:15.
    state.zone = -5 * 3600;
    EXPECT_EQ(Property("ServerTime").toString(), QStringLiteral("20260305043015"));

    // Read only, and all three at once.
    const QDBusMessage set = client->Call(app, kAxAppProps, QStringLiteral("Set"),
                                          {kAxAppIface, QStringLiteral("TraderId"),
                                           QVariant::fromValue(QDBusVariant(QStringLiteral("X")))});
    EXPECT_EQ(set.type(), QDBusMessage::ErrorMessage);
    const QDBusMessage all = client->Call(app, kAxAppProps, QStringLiteral("GetAll"), {kAxAppIface});
    ASSERT_EQ(all.type(), QDBusMessage::ReplyMessage) << all.errorMessage().toStdString();
    // The reply is one map of names to values, with an entry for each of the three properties.
    EXPECT_EQ(qdbus_cast<QVariantMap>(all.arguments().value(0)).size(), 3);
}

TEST_F(AxAppTest, GetDestinationsGivesEachNameOnceWithoutTheStar)
{
    // Of the four entries the star and the second NSDQ fall away; the other two keep the order in
    // which they first came, and the count is that of the names left.
    state.destinations = {QStringLiteral("*"), QStringLiteral("NSDQ"), QStringLiteral("ARCA"), QStringLiteral("NSDQ")};
    const QDBusMessage reply = Call("GetDestinations");
    ASSERT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
    EXPECT_EQ(reply.arguments().value(0).toStringList(), (QStringList{QStringLiteral("NSDQ"), QStringLiteral("ARCA")}));
    EXPECT_EQ(reply.arguments().value(1).toInt(), 2);
}

TEST_F(AxAppTest, GetAccountDestinationsCountsTheAccountsListOrEveryNameOnce)
{
    // ACC1 has a repeated name and ACC2 a blank one in the middle. For a named account the count
    // stays the length of its list: ACC2 gives EDGX and ARCA moved together, an empty text at the
    // end, and 3. With no account given, repeats and blanks are left out of the count as well, and
    // the three names come in the order of their first place over both lists.
    state.accountDestinations = {
        {QStringLiteral("ACC1"), {QStringLiteral("NSDQ"), QStringLiteral("ARCA"), QStringLiteral("NSDQ")}},
        {QStringLiteral("ACC2"), {QStringLiteral("EDGX"), QString(), QStringLiteral("ARCA")}},
    };
    struct Case {
        const char* account;
        bool allowed;
        QStringList names;
        int count;
    } const cases[] = {
        // A repeated name counts twice; its second place stays an empty text.
        {"ACC1", true, {"NSDQ", "ARCA", ""}, 3},
        {"ACC2", true, {"EDGX", "ARCA", ""}, 3},
        {"", true, {"NSDQ", "ARCA", "EDGX"}, 3},
        {"NOSUCH", true, {}, 0},
        {"ACC1", false, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.account);
        // Without the right the answer is the same as for an unknown account: an ordinary reply
        // with no names and a count of 0.
        Allow(c.allowed);
        const QDBusMessage reply = Call("GetAccountDestinations", {QLatin1String(c.account)});
        ASSERT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
        EXPECT_EQ(reply.arguments().value(0).toStringList(), c.names);
        EXPECT_EQ(reply.arguments().value(1).toInt(), c.count);
    }
}

// Each refused case breaks one condition only, so the code it returns belongs to that condition. A
// message the session does not take gives the same code as a missing connection.
TEST_F(AxAppTest, SendMailRefusesWithTheCodesAndCutsTheText)
{
    struct Case {
        const char* name;
        bool allowed, connected, sendWorks;
        char stationType;
        int result;
    } const cases[] = {
        {"not permitted", false, true, true, 'S', CAxApp::MailNotPermitted},
        {"no connection", true, false, true, 'S', CAxApp::MailNoConnection},
        {"trader station", true, true, true, 'T', CAxApp::MailTraderStation},
        {"not taken", true, true, false, 'S', CAxApp::MailNoConnection},
        {"sent", true, true, true, 'S', 0},
    };
    // The text is 50 characters over the 250 that a mail keeps.
    const QString text = QString(300, QLatin1Char('m'));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Allow(c.allowed);
        state.connected = c.connected;
        state.sendWorks = c.sendWorks;
        state.stationType = c.stationType;
        // Cleared for each case, so the size check counts this case's mail alone. The case that
        // succeeds has to stay last, since the checks after the loop look at the mail it leaves.
        state.mails.clear();
        const QDBusMessage reply = Call("SendMail", {QStringLiteral("ST42"), text});
        ASSERT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
        // The refusal travels as the call's result, not as a bus error.
        EXPECT_EQ(reply.arguments().value(0).toInt(), c.result);
        EXPECT_EQ(state.mails.size(), c.result == 0 ? 1 : 0);
    }
    ASSERT_EQ(state.mails.size(), 1);
    const AxAppSessionState::Mail& mail = state.mails[0];
    EXPECT_EQ(mail.stations, QStringList{QStringLiteral("ST42")});
    EXPECT_EQ(mail.text, QString(250, QLatin1Char('m')));
    // The mail is marked 'T' although the sending station is an 'S'; its origin is the trader id
    // of the session.
    EXPECT_EQ(mail.stationType, 'T');
    EXPECT_EQ(mail.origin, QStringLiteral("TRADER7"));
    EXPECT_EQ(mail.type, 71);
}

// The share class is joined with a dot and only its first letter counts, so BF with Bx becomes
// BF.B. A star or an empty class adds nothing: BRK with a star stays BRK.
TEST_F(AxAppTest, LinkSymbolJoinsTheShareClassAndSkipsGroupZero)
{
    struct Case {
        int group;
        const char* symbol;
        const char* shareClass;
    } const cases[] = {{3, "IBM", ""}, {2, "BRK", "B"}, {4, "BRK", "*"}, {0, "MSFT", ""}, {5, "BF", "Bx"}};
    for (const Case& c : cases)
        ASSERT_EQ(Call("LinkSymbol", {c.group, QLatin1String(c.symbol), QLatin1String(c.shareClass)}).type(),
                  QDBusMessage::ReplyMessage);
    ASSERT_TRUE(WaitFor([&] { return outlet.links.size() == 4; }));
    // The condition never holds, so this lets 50 ms pass in which a fifth link, the one for group
    // 0, could still turn up.
    WaitFor([] { return false; }, 50);
    const QList<QPair<QString, int>> expected = {
        {QStringLiteral("IBM"), 3}, {QStringLiteral("BRK.B"), 2}, {QStringLiteral("BRK"), 4}, {QStringLiteral("BF.B"), 5}};
    EXPECT_EQ(outlet.links, expected);
}

TEST_F(AxAppTest, SetXmlModeTurnsEveryEventSourceToXmlTexts)
{
    EXPECT_FALSE(server->XmlMode());
    // The listeners belong to another client than the one that switches the mode, which shows that
    // the switch holds for the whole server.
    AxBusClient other(QStringLiteral("axapp-events"));
    const QString events = other.Create(QStringLiteral("Brevant.JUXEvents"));
    const QString book = other.Create(QStringLiteral("Brevant.JUXBook"));
    ASSERT_FALSE(events.isEmpty());
    ASSERT_FALSE(book.isEmpty());
    AxEventsListener orderSeen, bookSeen;
    // Both forms of each event are listened to, so that Members tells which one was raised and
    // that the other was not.
    ASSERT_TRUE(orderSeen.Listen(other, events, kAxEventsSource, {"OnJUXOrderUpdate", "OnJUXOrderUpdateXml"}));
    ASSERT_TRUE(bookSeen.Listen(other, book, kAxBookSource, {"OnJUXBookUpdate", "OnJUXBookUpdateXml"}));
    ASSERT_EQ(other.Call(events, QStringLiteral("com.brevant.Orvix.IJUXEvents"), QStringLiteral("SetEventMode"), {true})
                  .type(),
              QDBusMessage::ReplyMessage);
    server->BookEvents().SetAllowed([] { return true; });
    // The registration goes straight into the table. Its key has to be the same text that the
    // update carries in m_Object, or the update finds no book object.
    const QString key = CAxRegTable::BookKeyOf(QStringLiteral("IBM"), QStringLiteral("NSDQ"));
    server->RegTable().AddRegistration(key, CAxBookEvents::BookMsgType, server->FindObject(book));

    // Raises one order event and one book event. The quantity tells the rounds apart and goes into
    // the order id, as in APP-100 and APP-200.
    auto raise = [&](int qty) {
        COrderUpdateMsg order;
        order.m_Sym = QStringLiteral("IBM");
        order.m_Side = 'B';
        order.m_Qty = qty;
        order.m_ClOrdId = QStringLiteral("APP-%1").arg(qty);
        server->Workers().QueueOrderUpdateEvent(order);
        CBookUpdateMsg update;
        update.m_Action = 'A';
        update.m_Sym = QStringLiteral("IBM");
        update.m_Origin = QStringLiteral("NSDQ");
        update.m_Side = 'B';
        update.m_Price = 10.5;
        update.m_Qty = qty;
        update.m_Object = key;
        server->DeliverBookUpdate(update);
    };
    raise(100);
    // Both events of the first round are in before the mode changes, so neither can fall between
    // the two modes.
    ASSERT_TRUE(WaitFor([&] { return orderSeen.received.size() == 1 && bookSeen.received.size() == 1; }));
    ASSERT_EQ(Call("SetXmlMode", {true}).type(), QDBusMessage::ReplyMessage);
    EXPECT_TRUE(server->XmlMode());
    EXPECT_TRUE(server->QuoteEvents().Xml());
    raise(200);
    ASSERT_TRUE(WaitFor([&] { return orderSeen.received.size() == 2 && bookSeen.received.size() == 2; }));
    // One event a round and two in all: the plain form before the switch and the XML form after
    // it, never both for the same update.
    EXPECT_EQ(orderSeen.Members(), (QStringList{QStringLiteral("OnJUXOrderUpdate"), QStringLiteral("OnJUXOrderUpdateXml")}));
    EXPECT_EQ(bookSeen.Members(), (QStringList{QStringLiteral("OnJUXBookUpdate"), QStringLiteral("OnJUXBookUpdateXml")}));
    CAxRecord order(AxRecordKind::OrderUpdate);
    // The XML event carries one text, which is parsed back into a record to show that the second
    // round's quantity survived.
    ASSERT_TRUE(AxXml::Parse(orderSeen.received[1].arguments().value(0).toString(), order));
    EXPECT_EQ(order.Long("nQuantity"), 200);

    // Switching back has to reach the quote events too, which keep a flag of their own to ask.
    ASSERT_EQ(Call("SetXmlMode", {false}).type(), QDBusMessage::ReplyMessage);
    EXPECT_FALSE(server->XmlMode());
    EXPECT_FALSE(server->QuoteEvents().Xml());
}

TEST_F(AxAppTest, ALinkThroughTheWindowManagerReachesTheOrderEventsClients)
{
    CAxGlobalOutlet program;
    // The program's outlet takes the place of the recorder, so a link passes through the window
    // manager to the automation host, which is this server, and comes out as an event.
    server->RegTable().SetOutlet(&program);
    CWindowManager manager(Global());
    Global().SetAutomationHost(server.get());
    AxBusClient other(QStringLiteral("axapp-links"));
    const QString events = other.Create(QStringLiteral("Brevant.JUXEvents"));
    AxEventsListener seen;
    ASSERT_TRUE(seen.Listen(other, events, kAxEventsSource, {"OnJUXLinkSymbol"}));
    // Group 0 goes first, so an event for it would be expected ahead of the one for group 6.
    for (int group : {0, 6})
        ASSERT_EQ(Call("LinkSymbol", {group, QStringLiteral("BRK"), QStringLiteral("A")}).type(),
                  QDBusMessage::ReplyMessage);
    // The outcome is only noted here and checked after the host and the outlet are put back, so a
    // wait that fails does not leave Global pointing at this server or the table at a local
    // outlet.
    const bool arrived = WaitFor([&] { return !seen.received.isEmpty(); });
    WaitFor([] { return false; }, 50);
    Global().SetAutomationHost(nullptr);
    server->RegTable().SetOutlet(&outlet);
    ASSERT_TRUE(arrived);
    ASSERT_EQ(seen.received.size(), 1) << "group 0 raises no event";
    const QVariantMap link = AxEventsListener::Map(seen.received[0]);
    EXPECT_EQ(link.value("nLinkGroup").toInt(), 6);
    EXPECT_EQ(link.value("bstrSymbol").toString(), QStringLiteral("BRK.A"));
    EXPECT_EQ(link.value("bstrText").toString(), QString());
}

TEST_F(AxAppTest, TheProgramsServerTimeTakesTheTimeZoneASatelliteAnnounces)
{
    CWindowManager manager(Global());
    // The satellite gives hours and the session answers in seconds: -2.5 * 3600 = -9000.
    manager.SetTimeZone(-2.5);
    const qint64 zone = CAxAppSession::Program().timeZoneOffset();
    // The offset is global, so it is set back before the check and stays zero for later tests
    // whatever the result.
    Global().m_timeZoneOffset = 0;
    EXPECT_EQ(zone, -9000);
}

} // namespace
