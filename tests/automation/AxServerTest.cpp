// The automation server on the session bus, driven by clients of its own.
#include <gtest/gtest.h>

#include <algorithm>

#include <QCoreApplication>
#include <QDBusConnectionInterface>
#include <QDBusVariant>
#include <QDateTime>
#include <QObject>

#include "AxTestFixture.h"
#include "common/TestWait.h"
#include "core/cache/RegBase.h"
#include "platform/SteadyClock.h"
#include "platformgui/ModalLoop.h"

namespace {

// Paths that CreateObject returns are expected to be this prefix, the coclass name, a slash and a
// tail that differs per object. The unknown-object check below builds JUXOrder/999 from it by
// hand.
const QString kObjectPrefix = QStringLiteral("/com/brevant/Orvix/");

class AxServerTest : public AxServerFixture {};

TEST_F(AxServerTest, IntrospectionShowsTheServerAndAnObjectsInterfaces)
{
    AxBusClient client(QStringLiteral("ax-introspect"));
    const QString root = client.Introspect(QStringLiteral("/com/brevant/Orvix"));
    for (const char* part : {"com.brevant.Orvix.Server", "CreateObject", "ReleaseObject"})
        EXPECT_TRUE(root.contains(QLatin1String(part))) << part;

    const QString order = client.Create(QStringLiteral("Brevant.JUXOrder.1"));
    const QString xml = client.Introspect(order);
    for (const char* part : {"<interface name=\"com.brevant.Orvix.IJUXOrder\">", "<method name=\"SubmitOrder\">",
                             "<property name=\"Symbol\" type=\"s\" access=\"readwrite\"/>"})
        EXPECT_TRUE(xml.contains(QLatin1String(part))) << part;
    // Event interfaces carry a leading underscore, as the quote object's does below; an order
    // object must not show one.
    EXPECT_FALSE(xml.contains(QLatin1String("_IJUX")));

    const QString quote = client.Create(QStringLiteral("Brevant.JUXQuote"));
    const QString quoteXml = client.Introspect(quote);
    for (const char* part :
         {"<interface name=\"com.brevant.Orvix._IJUXQuoteEvents\">", "<signal name=\"OnJUXQuoteUpdateXml\">"})
        EXPECT_TRUE(quoteXml.contains(QLatin1String(part))) << part;
    // The root is asked again after the quote was created, so its child node is looked for while
    // an object of that class exists.
    EXPECT_TRUE(client.Introspect(QStringLiteral("/com/brevant/Orvix")).contains(QLatin1String("<node name=\"JUXQuote\"/>")));
}

TEST_F(AxServerTest, EveryClassIsCreatedByBothProgIdsAndReleased)
{
    AxBusClient client(QStringLiteral("ax-create"));
    // Running over the class table covers a class added to AxClasses() without a change here.
    for (const CAxClass& cls : AxClasses()) {
        SCOPED_TRACE(cls.progId);
        const QString folder = kObjectPrefix + QLatin1String(cls.coclass) + QLatin1Char('/');
        const QString versioned = client.Create(QLatin1String(cls.progId));
        // The lower-cased id without a version must find the same class, so the lookup may not
        // depend on case.
        const QString independent = client.Create(cls.IndependentProgId().toLower());
        EXPECT_TRUE(versioned.startsWith(folder)) << versioned.toStdString();
        EXPECT_TRUE(independent.startsWith(folder)) << independent.toStdString();
        // Two creations of one class give two objects, not a shared one.
        EXPECT_NE(versioned, independent);
        // An assertion rather than an expectation, because the next line dereferences the result.
        ASSERT_NE(server->FindObject(versioned), nullptr);
        EXPECT_EQ(server->FindObject(versioned)->Creator(), client.UniqueName());

        // QDBusObjectPath makes the argument travel as a D-Bus object path; a plain QString would
        // be sent as a string, which is another signature.
        EXPECT_EQ(client.CallServer(QStringLiteral("ReleaseObject"), {QVariant::fromValue(QDBusObjectPath(versioned))})
                      .type(),
                  QDBusMessage::ReplyMessage);
        EXPECT_EQ(server->FindObject(versioned), nullptr);
        // Releasing the same path twice must give an error reply, as the first release has already
        // removed the object.
        const QDBusMessage again =
            client.CallServer(QStringLiteral("ReleaseObject"), {QVariant::fromValue(QDBusObjectPath(versioned))});
        EXPECT_EQ(again.errorName(), QStringLiteral("com.brevant.Orvix.Error.InvalidArg"));
    }
}

TEST_F(AxServerTest, AnUnknownProgIdIsAnError)
{
    AxBusClient client(QStringLiteral("ax-unknown"));
    // A name that no class has, a class name without its prefix and a version other than 1 must
    // each miss.
    for (const char* progId : {"Brevant.JUXNothing.1", "JUXOrder", "Brevant.JUXOrder.2", ""}) {
        QString error;
        EXPECT_TRUE(client.Create(QLatin1String(progId), &error).isEmpty()) << progId;
        EXPECT_EQ(error, QStringLiteral("com.brevant.Orvix.Error.ClassNotRegistered")) << progId;
    }
    // A refused creation may leave nothing behind in the server's object table.
    EXPECT_EQ(server->ObjectCount(), 0);
}

// Each way a call can go wrong has its own error name, so a client can tell a member that is
// declared but not built from one that does not exist.
TEST_F(AxServerTest, MembersNotBuiltAnswerNotImplementedAndBadCallsAreRefused)
{
    AxBusClient client(QStringLiteral("ax-members"));
    const QString order = client.Create(QStringLiteral("Brevant.JUXOrder"));
    const QString iface = QStringLiteral("com.brevant.Orvix.IJUXOrder");
    EXPECT_EQ(client.Call(order, iface, QStringLiteral("SubmitOrder")).errorName(),
              QStringLiteral("com.brevant.Orvix.Error.NotImplemented"));
    // The same method with an argument it does not take: the signature is checked before the
    // answer that it is not built.
    EXPECT_EQ(client.Call(order, iface, QStringLiteral("SubmitOrder"), {42}).errorName(),
              QStringLiteral("org.freedesktop.DBus.Error.InvalidArgs"));
    // Symbol is a property, so calling it like a method finds nothing.
    EXPECT_EQ(client.Call(order, iface, QStringLiteral("Symbol")).errorName(),
              QStringLiteral("org.freedesktop.DBus.Error.UnknownMethod"));
    const QString props = QStringLiteral("org.freedesktop.DBus.Properties");
    // Properties are read through the standard D-Bus interface, whose Get takes the owning
    // interface and then the property name. Symbol is declared on the order but answers as not
    // built, while NoSuch is not declared at all.
    EXPECT_EQ(client.Call(order, props, QStringLiteral("Get"), {iface, QStringLiteral("Symbol")}).errorName(),
              QStringLiteral("com.brevant.Orvix.Error.NotImplemented"));
    EXPECT_EQ(client.Call(order, props, QStringLiteral("Get"), {iface, QStringLiteral("NoSuch")}).errorName(),
              QStringLiteral("org.freedesktop.DBus.Error.UnknownProperty"));
    EXPECT_EQ(client.Call(kObjectPrefix + QStringLiteral("JUXOrder/999"), iface, QStringLiteral("SubmitOrder"))
                  .errorName(),
              QStringLiteral("com.brevant.Orvix.Error.UnknownObject"));
}

TEST_F(AxServerTest, OnlyTheCreatorReleasesItsObject)
{
    AxBusClient owner(QStringLiteral("ax-owner"));
    AxBusClient other(QStringLiteral("ax-other"));
    const QString path = owner.Create(QStringLiteral("Brevant.JUXBook.1"));
    // A stranger's release gets the same error name as a release of a path that is already gone.
    EXPECT_EQ(other.CallServer(QStringLiteral("ReleaseObject"), {QVariant::fromValue(QDBusObjectPath(path))})
                  .errorName(),
              QStringLiteral("com.brevant.Orvix.Error.InvalidArg"));
    EXPECT_NE(server->FindObject(path), nullptr);
}

// An object answers its creator only: another client's methods and properties are refused, as its
// release is, and change nothing.
TEST_F(AxServerTest, OnlyTheCreatorCallsItsObject)
{
    AxBusClient owner(QStringLiteral("ax-caller-owner"));
    AxBusClient other(QStringLiteral("ax-caller-other"));
    const QString path = owner.Create(QStringLiteral("Brevant.JUXQuote.1"));
    ASSERT_FALSE(path.isEmpty());
    const QString iface = QStringLiteral("com.brevant.Orvix.IJUXQuote");
    const QString props = QStringLiteral("org.freedesktop.DBus.Properties");
    // Set declares its value as a D-Bus variant, so the string has to be wrapped; unwrapped it
    // would go out as a plain string and not fit the signature.
    const QVariant symbol = QVariant::fromValue(QDBusVariant(QStringLiteral("IBM")));
    // One table of calls serves both clients. The owner repeats exactly what the stranger tried,
    // which shows that the refusals came from who called and not from malformed arguments.
    struct Call {
        QString iface, member;
        QVariantList args;
    };
    const Call calls[] = {
        {props, QStringLiteral("Set"), {iface, QStringLiteral("Symbol"), symbol}},
        {props, QStringLiteral("Get"), {iface, QStringLiteral("Symbol")}},
        {props, QStringLiteral("GetAll"), {iface}},
        {iface, QStringLiteral("IsQuoteRegistered"), {QStringLiteral("IBM"), QStringLiteral("*")}},
        {iface, QStringLiteral("DeregisterAllQuotes"), {}},
    };
    for (const Call& c : calls) {
        SCOPED_TRACE(c.member.toStdString());
        const QDBusMessage refused = other.Call(path, c.iface, c.member, c.args);
        EXPECT_EQ(refused.errorName(), QStringLiteral("org.freedesktop.DBus.Error.AccessDenied"));
        EXPECT_TRUE(refused.errorMessage().contains(path)) << refused.errorMessage().toStdString();
    }
    // The object's Symbol, as its owner reads it.
    const auto symbolRead = [&] {
        // The reply of Get holds one variant: value(0) takes the argument, the QDBusVariant step
        // unwraps it and toString gives the text.
        return owner.Call(path, props, QStringLiteral("Get"), {iface, QStringLiteral("Symbol")})
            .arguments()
            .value(0)
            .value<QDBusVariant>()
            .variant()
            .toString();
    };
    EXPECT_EQ(symbolRead(), QString()) << "the stranger's put changed nothing";
    for (const Call& c : calls) {
        SCOPED_TRACE(c.member.toStdString());
        EXPECT_EQ(owner.Call(path, c.iface, c.member, c.args).type(), QDBusMessage::ReplyMessage);
    }
    // The Symbol put by the owner's first call outlasts the DeregisterAllQuotes that ends the
    // table.
    EXPECT_EQ(symbolRead(), QStringLiteral("IBM"));
}

TEST_F(AxServerTest, AVanishedClientsObjectsAndSubscriptionsAreGone)
{
    AxBusClient leaving(QStringLiteral("ax-leaving"));
    AxBusClient staying(QStringLiteral("ax-staying"));
    const QString quote = leaving.Create(QStringLiteral("Brevant.JUXQuote.1"));
    const QString book = leaving.Create(QStringLiteral("Brevant.JUXBook"));
    const QString kept = staying.Create(QStringLiteral("Brevant.JUXQuote"));
    ASSERT_FALSE(quote.isEmpty());
    // The registrations go straight into the table, so this test needs no RegisterQuote call and
    // no pacing. A key is the symbol and the second RegisterQuote argument joined by @, and the
    // object passed last is the one the entry belongs to.
    server->RegTable().AddRegistration(QStringLiteral("IBM@*"), 13, server->FindObject(quote));
    server->RegTable().AddRegistration(QStringLiteral("IBM@ISB-1"), 45, server->FindObject(book));
    server->RegTable().AddRegistration(QStringLiteral("MSFT@*"), 13, server->FindObject(kept));
    EXPECT_TRUE(server->AxRegTableHoldsKey(QStringLiteral("IBM@*")));
    // The id is read while the object exists; after the client has gone there is no object left to
    // ask.
    const qint32 id = server->FindObject(quote)->ReceiverId();
    EXPECT_EQ(server->FindAutomationObject(id), server->FindObject(quote));

    // No release is sent here. The server learns of the departure from the bus some time later,
    // hence the wait: three objects were made, two belong to the leaving client, so one remains.
    leaving.Disconnect();
    ASSERT_TRUE(WaitFor([&] { return server->ObjectCount() == 1; }));
    EXPECT_EQ(server->FindObject(quote), nullptr);
    EXPECT_EQ(server->FindObject(book), nullptr);
    // The lookup by id must be cleared along with the lookup by path, or it would still hand out a
    // destroyed object.
    EXPECT_EQ(server->FindAutomationObject(id), nullptr);
    EXPECT_FALSE(server->AxRegTableHoldsKey(QStringLiteral("IBM@*")));
    EXPECT_FALSE(server->AxRegTableHoldsKey(QStringLiteral("IBM@ISB-1")));
    // The other client's entry in the same table has to survive the clean-up.
    EXPECT_TRUE(server->AxRegTableHoldsKey(QStringLiteral("MSFT@*")));
    EXPECT_NE(server->FindObject(kept), nullptr);
}

// Counts the events of one object that reach one client.
class AxEventCounter : public QObject {
    Q_OBJECT
public:
    // Payloads in order of arrival, so that a test can compare the sequence and not just the
    // number.
    QStringList texts;
public slots:
    // QDBusConnection::connect takes its receiver as a SLOT string, so this must be a real slot of
    // a Q_OBJECT class, and the moc file is included at the end of this source.
    void OnText(const QString& text) { texts.append(text); }
};

TEST_F(AxServerTest, EventsReachOnlyTheCreatorInOrder)
{
    AxBusClient creator(QStringLiteral("ax-creator"));
    AxBusClient stranger(QStringLiteral("ax-stranger"));
    const QString path = creator.Create(QStringLiteral("Brevant.JUXQuote.1"));
    CAxObject* object = server->FindObject(path);
    ASSERT_NE(object, nullptr);
    const QString source = QStringLiteral("com.brevant.Orvix._IJUXQuoteEvents");
    AxEventCounter mine, theirs;
    // The empty service name accepts the signal from any sender. The stranger subscribes in the
    // same way, so an event that was broadcast would reach it too.
    ASSERT_TRUE(creator.Bus().connect(QString(), path, source, QStringLiteral("OnJUXQuoteUpdateXml"), &mine,
                                      SLOT(OnText(QString))));
    ASSERT_TRUE(stranger.Bus().connect(QString(), path, source, QStringLiteral("OnJUXQuoteUpdateXml"), &theirs,
                                       SLOT(OnText(QString))));
    // The match rules reach the bus before the first event.
    creator.CallServer(QStringLiteral("CreateObject"), {QStringLiteral("Brevant.JUXApp")});
    // Each connection needs its own round trip. The bus handles the messages of one connection in
    // order, so the reply shows that the match rule sent before the call has been taken in.
    stranger.CallServer(QStringLiteral("CreateObject"), {QStringLiteral("Brevant.JUXApp")});

    QStringList sent;
    // The numbers 0 to 49 make every payload different, so a lost, doubled or swapped event shows
    // in the comparison.
    for (int i = 0; i < 50; ++i) {
        sent.append(QStringLiteral("<JUXQuoteUpdate><nLastSize>%1</nLastSize></JUXQuoteUpdate>").arg(i));
        ASSERT_TRUE(object->Fire("OnJUXQuoteUpdateXml", {sent.back()}));
    }
    // An event name that the class does not declare is reported by false.
    EXPECT_FALSE(object->Fire("OnJUXNoSuchEvent", {}));
    ASSERT_TRUE(WaitFor([&] { return mine.texts.size() == sent.size(); }));
    EXPECT_EQ(mine.texts, sent);
    // The condition never holds, so this simply waits 200 ms. Silence can be judged only after a
    // stray event had time to arrive.
    WaitFor([] { return false; }, 200);
    EXPECT_TRUE(theirs.texts.isEmpty());
}

// A quote object whose registrations are paced by a pacer of the test's clock.
class AxPacedQuote : public CAxObject {
public:
    // The pacer and the list belong to the test and are kept by reference; the object touches them
    // only when a call is handed in or run.
    AxPacedQuote(const CAxClass& cls, CAxPacedReplies& pacer, QStringList& ran)
        : CAxObject(cls), m_pacer(pacer), m_ran(ran)
    {
    }
    bool HandleCall(const QDBusMessage& call, const QDBusConnection& bus) override
    {
        // False leaves the call to the server's other handling. True claims it even though no
        // reply exists yet: the pacer answers later with what the lambda returns.
        if (call.member() != QLatin1String("RegisterQuote")) return false;
        // The lambda holds a bare this pointer, so a held call must not run after its object has
        // been destroyed.
        m_pacer.Submit(call, bus, [this](const QDBusMessage& held) {
            // The symbol is noted when the call runs, not when it is submitted, so the list shows
            // which calls got through the pacer and in what order.
            m_ran.append(held.arguments().value(0).toString());
            return held.createReply();
        });
        return true;
    }

private:
    CAxPacedReplies& m_pacer;
    QStringList& m_ran;
};

// The test's paced quote object, made by the client: its path.
QString AxPacedQuotePath(CAxServer& server, AxBusClient& client, CAxPacedReplies& pacer, QStringList& ran)
{
    // The factory must be in place before Create, which is what makes the object. It replaces the
    // way this server builds the class and captures the test's pacer and list by reference.
    server.SetFactory(QStringLiteral("JUXQuote"),
                      [&pacer, &ran](const CAxClass& cls) { return std::make_unique<AxPacedQuote>(cls, pacer, ran); });
    return client.Create(QStringLiteral("Brevant.JUXQuote"));
}

// A quote registration of the test's paced quote object, not waited for.
QDBusPendingCall AxRegisterQuoteAsync(AxBusClient& client, const QString& path, const QString& symbol)
{
    QDBusMessage call = QDBusMessage::createMethodCall(AxTestService(), path,
                                                       QStringLiteral("com.brevant.Orvix.IJUXQuote"),
                                                       QStringLiteral("RegisterQuote"));
    call.setArguments({symbol, QStringLiteral("*")});
    // A blocking call would hang here, since a held call is answered only after the test has moved
    // the clock or run the pacer.
    return client.Bus().asyncCall(call);
}

TEST_F(AxServerTest, ThrottledCallsAreAnsweredLaterInOrder)
{
    // The clock stands still in the middle of a second, so no call becomes due by itself and
    // adding 1000 crosses exactly one second boundary.
    qint64 now = 1'000'000'000'500;
    // The checks rest on a limit of five a second: of the seven calls S0 to S4 run at once, while
    // S5 and S6 wait.
    CAxPacedReplies pacer(CAxServer::QuoteRequestsPerSecond, [&] { return now; });
    QStringList ran;
    AxBusClient client(QStringLiteral("ax-paced"));
    const QString path = AxPacedQuotePath(*server, client, pacer, ran);
    std::vector<QDBusPendingCall> calls;
    QStringList symbols;
    for (int i = 0; i < 7; ++i) {
        symbols.append(QStringLiteral("S%1").arg(i));
        calls.push_back(AxRegisterQuoteAsync(client, path, symbols.back()));
    }
    ASSERT_TRUE(WaitFor([&] { return calls[4].isFinished(); }));
    // The last two calls get time to reach the server, so that they are counted as pending and
    // would show up in the list if they were let through too early.
    WaitFor([] { return false; }, 100);
    EXPECT_EQ(ran, symbols.mid(0, 5));
    EXPECT_FALSE(calls[5].isFinished());
    EXPECT_EQ(pacer.Pending(), 2);

    now += 1000;
    // The pacer is run by hand, as its clock is the test's variable. The new second has room for
    // five, so both waiting calls run.
    pacer.RunDue();
    ASSERT_TRUE(WaitFor([&] { return calls[6].isFinished(); }));
    EXPECT_EQ(ran, symbols);
    for (const QDBusPendingCall& call : calls)
        EXPECT_FALSE(call.isError());
}

TEST_F(AxServerTest, ThePacerWaitsForTheNextSecondOnItsOwn)
{
    // Without a clock of its own the pacer uses the steady clock, and its timer has to do the
    // work.
    CAxPacedReplies pacer(2);
    QStringList ran;
    AxBusClient client(QStringLiteral("ax-paced-timer"));
    const QString path = AxPacedQuotePath(*server, client, pacer, ran);
    std::vector<QDBusPendingCall> calls;
    // Read before the first call is sent, so it can only be too early, which keeps the lower bound
    // below true.
    const qint64 start = SteadyClock::NowMSecs(); // the pacer's clock
    for (int i = 0; i < 5; ++i) {
        calls.push_back(AxRegisterQuoteAsync(client, path, QString::number(i)));
    }
    // The pacer's own timer answers the last call two or three seconds on; a loaded machine may take longer.
    ASSERT_TRUE(WaitFor([&] { return calls.back().isFinished(); }, 30000));
    EXPECT_EQ(ran, (QStringList{"0", "1", "2", "3", "4"}));
    // Five calls at two a second span at least two second boundaries (a lower bound: it holds however slow
    // the machine is).
    EXPECT_GE(SteadyClock::NowMSecs() / 1000 - start / 1000, 2);
}

TEST_F(AxServerTest, StoppingAnswersTheWaitingCalls)
{
    // This clock is never moved. With a limit of one a second the second call can therefore not
    // run, and AbandonAll is what answers it.
    qint64 now = 5'000;
    CAxPacedReplies pacer(1, [&] { return now; });
    QStringList ran;
    AxBusClient client(QStringLiteral("ax-paced-stop"));
    const QString path = AxPacedQuotePath(*server, client, pacer, ran);
    std::vector<QDBusPendingCall> calls;
    for (int i = 0; i < 2; ++i) {
        calls.push_back(AxRegisterQuoteAsync(client, path, QString::number(i)));
    }
    ASSERT_TRUE(WaitFor([&] { return calls[0].isFinished(); }));
    // The second call may still be on its way through the bus: stop only once it waits.
    ASSERT_TRUE(WaitFor([&] { return pacer.Pending() == 1; }));
    pacer.AbandonAll(QStringLiteral("com.brevant.Orvix.Error.ServerStopped"), QStringLiteral("closing"));
    ASSERT_TRUE(WaitFor([&] { return calls[1].isFinished(); }));
    EXPECT_EQ(calls[1].error().name(), QStringLiteral("com.brevant.Orvix.Error.ServerStopped"));
    // The abandoned call got its error without its handler having been run.
    EXPECT_EQ(ran, QStringList{"0"});
}

TEST_F(AxServerTest, ASecondServerCannotTakeTheName)
{
    AxBusClient other(QStringLiteral("ax-second"));
    // The second server sits on the client's own connection, because the bus gives a name to one
    // connection at a time and the fixture's server already holds this one on the session
    // connection.
    CAxServer second(other.Bus(), AxTestService());
    QString error;
    EXPECT_FALSE(second.Start(&error));
    EXPECT_TRUE(error.contains(QLatin1String("taken"))) << error.toStdString();
}

// A quote client that goes (released or gone from the bus) while most of its registrations
// wait in the server's pacer: they never run, are answered as calls of a gone object, and
// other clients' calls no longer queue behind them.
TEST_F(AxServerTest, WaitingRegistrationsGoWithTheirQuoteObject)
{
    for (const bool leaves : {false, true}) {
        SCOPED_TRACE(leaves ? "client leaves the bus" : "client releases the object");
        AxBusClient client(leaves ? QStringLiteral("ax-paced-leaving") : QStringLiteral("ax-paced-release"));
        const QString path = client.Create(QStringLiteral("Brevant.JUXQuote"));
        ASSERT_FALSE(path.isEmpty());
        // With 40 sent, thirty or more are still waiting when the object goes.
        constexpr int count = 40; // at most ten run in the two seconds the calls may straddle
        std::vector<QDBusPendingCall> calls;
        for (int i = 0; i < count; ++i)
            calls.push_back(AxRegisterQuoteAsync(client, path, QStringLiteral("PACE%1").arg(i)));
        const auto answered = [&] {
            return int(
                std::count_if(calls.begin(), calls.end(), [](const QDBusPendingCall& c) { return c.isFinished(); }));
        };
        // A call still travelling is in neither count. Once the sum reaches 40, each call has
        // either been answered or sits in the pacer, so none can arrive after the object is gone.
        ASSERT_TRUE(WaitFor([&] { return answered() + server->QuoteRequests().Pending() == count; }));
        // With nothing waiting, the rest of the test would prove nothing.
        ASSERT_GT(server->QuoteRequests().Pending(), 0);

        if (leaves) {
            client.Disconnect();
        } else {
            ASSERT_EQ(
                client.CallServer(QStringLiteral("ReleaseObject"), {QVariant::fromValue(QDBusObjectPath(path))}).type(),
                QDBusMessage::ReplyMessage);
        }
        ASSERT_TRUE(WaitFor([&] { return server->FindObject(path) == nullptr; }));
        // There is no wait before this check: the held calls have to go together with the object,
        // not at the pacer's next run.
        EXPECT_EQ(server->QuoteRequests().Pending(), 0);
        // A client that left the bus can no longer receive replies, so the answers are checked
        // only for the release.
        if (!leaves) {
            ASSERT_TRUE(WaitFor([&] { return answered() == count; }));
            // Calls run in order, so with any call waiting the last one was among them and must
            // carry the error.
            EXPECT_EQ(calls.back().error().name(), QStringLiteral("com.brevant.Orvix.Error.UnknownObject"));
        }
        // Nothing of it is left to run, and none of its symbols stays registered.
        server->QuoteRequests().RunDue();
        // Lets work that is still queued run before the table is read, so a late registration
        // would be seen.
        PumpMessages();
        // The loop also covers the few symbols that did get registered; those entries must leave
        // with the object.
        for (int i = 0; i < count; ++i)
            EXPECT_FALSE(server->AxRegTableHoldsKey(QStringLiteral("PACE%1@*").arg(i))) << i;
    }
}

// A client process holds at most MaxObjectsPerClient objects over all its connections; all of a
// connection's objects go when it leaves.
TEST_F(AxServerTest, AClientsObjectsAreCappedAndGoWhenItLeaves)
{
    AxBusClient greedy(QStringLiteral("ax-greedy"));
    AxBusClient other(QStringLiteral("ax-modest"));
    const QString kept = other.Create(QStringLiteral("Brevant.JUXQuote"));
    ASSERT_FALSE(kept.isEmpty());
    const CAxClass* cls = FindAxClassByProgId(QStringLiteral("Brevant.JUXBook"));
    ASSERT_NE(cls, nullptr);
    // The objects are added directly to save a bus round trip for each. With a cap of 100, the
    // other client's one, these 98 and the one created next would make exactly 100.
    for (int i = 0; i < CAxServer::MaxObjectsPerClient - 2; ++i)
        server->AddObject(std::make_unique<CAxObject>(*cls), greedy.UniqueName());
    const QString last = greedy.Create(QStringLiteral("Brevant.JUXBook"));
    EXPECT_FALSE(last.isEmpty());
    // This connection alone is still one below the cap. The process, which includes the other
    // client's object, has reached it, so the next creation is refused on the process count.
    EXPECT_EQ(server->ObjectCount(greedy.UniqueName()), CAxServer::MaxObjectsPerClient - 1);
    EXPECT_EQ(server->ProcessObjectCount(uint(QCoreApplication::applicationPid())), CAxServer::MaxObjectsPerClient);
    QString error;
    EXPECT_TRUE(greedy.Create(QStringLiteral("Brevant.JUXBook"), &error).isEmpty());
    EXPECT_EQ(error, QStringLiteral("com.brevant.Orvix.Error.TooManyObjects"));
    // Another connection of the same process counts with it.
    error.clear();
    // This connection holds a single object and is refused all the same.
    EXPECT_TRUE(other.Create(QStringLiteral("Brevant.JUXBook"), &error).isEmpty());
    EXPECT_EQ(error, QStringLiteral("com.brevant.Orvix.Error.TooManyObjects"));
    // Releasing one makes room again.
    ASSERT_EQ(greedy.CallServer(QStringLiteral("ReleaseObject"), {QVariant::fromValue(QDBusObjectPath(last))}).type(),
              QDBusMessage::ReplyMessage);
    // This fills the freed place, so the process is at the cap again when the client leaves.
    EXPECT_FALSE(greedy.Create(QStringLiteral("Brevant.JUXBook")).isEmpty());

    greedy.Disconnect();
    ASSERT_TRUE(WaitFor([&] { return server->ObjectCount() == 1; }, 10000));
    EXPECT_EQ(server->ObjectCount(greedy.UniqueName()), 0);
    ASSERT_NE(server->FindObject(kept), nullptr);
    // The survivor must still be found by its id after so many others were removed.
    EXPECT_EQ(server->FindAutomationObject(server->FindObject(kept)->ReceiverId()), server->FindObject(kept));
    // The departed connection's objects no longer count against the process, so there is room
    // again.
    EXPECT_FALSE(other.Create(QStringLiteral("Brevant.JUXBook")).isEmpty());
}

} // namespace

#include "AxServerTest.moc"
