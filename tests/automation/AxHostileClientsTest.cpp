// Clients that try to break the automation server: calls too large to take (one, or a burst while
// the server is busy), a quote client that stops reading its events, number properties put to
// what is not a number, and clients that hold many objects. Whatever one client does, the server
// keeps answering the others, within bounded memory, and the log says what it refused or held.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDBusPendingCall>
#include <QDBusVariant>
#include <QScopeGuard>
#include <algorithm>
#include <climits>
#include <malloc.h>
#include <memory>
#include <unistd.h>
#include <vector>

#include "AxTestFixture.h"
#include "automation/AxBusLimits.h"
#include "automation/AxClassTable.h"
#include "automation/AxOrder.h"
#include "common/TestWait.h"
#include "core/global/Global.h"

namespace {

const QString kAxHostileProps = QStringLiteral("org.freedesktop.DBus.Properties");
const QString kAxHostileInvalidArgs = QStringLiteral("org.freedesktop.DBus.Error.InvalidArgs");

// A call left to run while the test goes on; a call of 90 MB takes seconds on a busy machine.
QDBusPendingCall AxStart(AxBusClient& client, const QString& path, const QString& iface, const QString& member,
                         const QVariantList& args)
{
    QDBusMessage call = QDBusMessage::createMethodCall(AxTestService(), path, iface, member);
    call.setArguments(args);
    return client.Bus().asyncCall(call, 120000);
}

QDBusMessage AxFinish(const QDBusPendingCall& pending)
{
    WaitFor([&] { return pending.isFinished(); }, 125000);
    return pending.reply();
}

// Whether the server still answers: the client's own small call, and a new object of another client.
void AxExpectAnswering(AxBusClient& client, const QString& order, AxBusClient& other)
{
    const QDBusMessage get = client.Call(order, kAxHostileProps, QStringLiteral("Get"),
                                         {QStringLiteral("com.brevant.Orvix.IJUXOrder"), QStringLiteral("Symbol")});
    EXPECT_EQ(get.type(), QDBusMessage::ReplyMessage) << get.errorMessage().toStdString();
    QString error;
    EXPECT_FALSE(other.Create(QStringLiteral("Brevant.JUXQuote"), &error).isEmpty()) << error.toStdString();
}

class AxHostileClientsTest : public AxServerFixture {
protected:
    void RegisterClasses(CAxServer& s) override { RegisterAxOrderClasses(s); }
};

// A text of n characters that are three bytes each on the bus.
QString AxWideText(qsizetype n)
{
    return QString(n, QChar(0x4E2D));
}

// Each call is refused with InvalidArgs before the server does anything with it, the client learns
// why, the log says so once for the client, and the server goes on answering every client: the
// large ones (90 MB and 30 MB) used to leave it deaf until the program restarted.
TEST_F(AxHostileClientsTest, CallsPastTheSizeLimitsAreRefusedAndTheServerKeepsAnswering)
{
    AxBusClient client(QStringLiteral("ax-hostile-large"));
    AxBusClient other(QStringLiteral("ax-hostile-bystander"));
    const QString order = client.Create(QStringLiteral("Brevant.JUXOrder.1"));
    const QString maint = client.Create(QStringLiteral("Brevant.JUXOrderMaint.1"));
    ASSERT_FALSE(order.isEmpty());
    ASSERT_FALSE(maint.isEmpty());
    AxLogLines log;
    const QString orderIface = QStringLiteral("com.brevant.Orvix.IJUXOrder");
    const auto set = [&](const QVariant& value) {
        return QVariantList{orderIface, QStringLiteral("Symbol"), QVariant::fromValue(QDBusVariant(value))};
    };
    QVariantMap wideRecord; // many fields, each small
    for (int i = 0; i < 40000; ++i)
        wideRecord.insert(QStringLiteral("f%1").arg(i), i);
    struct Case {
        const char* what;
        QString path;
        QString iface;
        const char* member;
        QVariantList args;
        const char* says; // in the error's text; null: taken
    };
    const QString big = AxWideText(10'000'000);
    const Case cases[] = {
        {"three texts of 10,000,000 characters (90 MB)", order, orderIface, "ReportExternalFillEx",
         {big, 1, big, 2, big}, "a text of 10000000 characters is over the limit of 4096"},
        {"a text of 10,000,000 characters", maint, QStringLiteral("com.brevant.Orvix.IJUXOrderMaint"), "CancelOrder",
         {big, 1, QString(), QString()}, "a text of 10000000 characters"},
        {"a ProgID of 10,000,000 characters", QLatin1String(AxBus::ServerPath), QLatin1String(AxBus::ServerInterface),
         "CreateObject", {big}, "a text of 10000000 characters"},
        {"a value one character past the limit", order, kAxHostileProps, "Set",
         set(QString(AxBus::MaxTextArgument + 1, 'A')), "a text of 4097 characters"},
        {"a record of 40,000 fields", order, orderIface, "SubmitOrderRecord", {wideRecord},
         "the arguments are over the limit of 65536"},
        {"a value at the limit", order, kAxHostileProps, "Set", set(QString(AxBus::MaxTextArgument, 'A')), nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QDBusMessage reply = AxFinish(AxStart(client, c.path, c.iface, QLatin1String(c.member), c.args));
        if (c.says) {
            EXPECT_EQ(reply.errorName(), kAxHostileInvalidArgs);
            EXPECT_TRUE(reply.errorMessage().contains(QLatin1String(c.says))) << reply.errorMessage().toStdString();
        } else {
            EXPECT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
        }
        ASSERT_NO_FATAL_FAILURE(AxExpectAnswering(client, order, other));
    }
    EXPECT_EQ(log.Count(client.UniqueName()), 1) << log.lines.join('\n').toStdString();
    EXPECT_EQ(log.Count(QStringLiteral("Automation: a call of %1 was refused").arg(client.UniqueName())), 1);
}

// Calls that pass 63 MB together while the server's thread is busy: the bus library stopped reading
// the server's connection, and never started again.
TEST_F(AxHostileClientsTest, ABurstOfLargeCallsWhileTheServerIsBusyLeavesItAnswering)
{
    AxBusClient client(QStringLiteral("ax-hostile-burst"));
    AxBusClient other(QStringLiteral("ax-hostile-burst-bystander"));
    const QString order = client.Create(QStringLiteral("Brevant.JUXOrder.1"));
    ASSERT_FALSE(order.isEmpty());
    AxLogLines log;
    // 24 calls of 3 MB, sent while this thread (the server's) serves nothing.
    std::vector<QDBusPendingCall> calls;
    {
        const QVariant value = QVariant::fromValue(QDBusVariant(AxWideText(1'000'000)));
        for (int i = 0; i < 24; ++i)
            calls.push_back(AxStart(client, order, kAxHostileProps, QStringLiteral("Set"),
                                    {QStringLiteral("com.brevant.Orvix.IJUXOrder"), QStringLiteral("Symbol"), value}));
    }
    for (const QDBusPendingCall& call : calls)
        EXPECT_EQ(AxFinish(call).errorName(), kAxHostileInvalidArgs);
    ASSERT_NO_FATAL_FAILURE(AxExpectAnswering(client, order, other));
    EXPECT_EQ(log.Count(client.UniqueName()), 1);
}

// No number property of any class takes NaN or an infinity; what it held stays.
TEST_F(AxHostileClientsTest, NoNumberPropertyTakesWhatIsNotANumber)
{
    AxBusClient client(QStringLiteral("ax-hostile-numbers"));
    int checked = 0;
    for (const CAxClass& cls : AxClasses()) {
        const QString path = client.Create(QLatin1String(cls.progId));
        for (const CAxMember& m : cls.members) {
            if (m.kind != CAxMember::Kind::Property || qstrcmp(m.out, "d") != 0) continue;
            SCOPED_TRACE(std::string(cls.coclass) + "." + m.name);
            const QString iface = cls.BusInterface();
            const QString name = QLatin1String(m.name);
            const auto put = [&](double value) {
                return client.Call(path, kAxHostileProps, QStringLiteral("Set"),
                                   {iface, name, QVariant::fromValue(QDBusVariant(value))});
            };
            if (put(2.5).type() != QDBusMessage::ReplyMessage) continue; // a class that keeps none yet
            for (const double bad : {qQNaN(), qInf(), -qInf()}) {
                const QDBusMessage reply = put(bad);
                EXPECT_EQ(reply.errorName(), kAxHostileInvalidArgs);
                EXPECT_TRUE(reply.errorMessage().contains(QLatin1String("takes a finite number")));
            }
            const QDBusMessage got = client.Call(path, kAxHostileProps, QStringLiteral("Get"), {iface, name});
            EXPECT_EQ(qvariant_cast<QDBusVariant>(got.arguments().value(0)).variant().toDouble(), 2.5);
            ++checked;
        }
    }
    EXPECT_GE(checked, 20); // the order's prices and amounts, the quote's injection prices

    // Nor does an order record, whole: nothing of it is copied and nothing is sent.
    const QString order = client.Create(QStringLiteral("Brevant.JUXOrder"));
    auto* held = dynamic_cast<CAxOrder*>(server->FindObject(order));
    ASSERT_NE(held, nullptr);
    held->Order().m_LmtPrice = 10.5;
    const QString iface = QStringLiteral("com.brevant.Orvix.IJUXOrder");
    for (const char* field : {"fLmtPrice", "fStpPrice", "fStrikePrice"})
        for (const double bad : {qQNaN(), -qInf()}) {
            SCOPED_TRACE(field);
            QVariantMap record = CAxOrder::EmptyRecord();
            record[QStringLiteral("bstrSymbol")] = QStringLiteral("IBM");
            record[QLatin1String(field)] = bad;
            const QDBusMessage submit = client.Call(order, iface, QStringLiteral("SubmitOrderRecord"), {record});
            const QDBusMessage replace =
                client.Call(order, iface, QStringLiteral("ReplaceOrderRecord"), {record, 7, QString()});
            for (const QDBusMessage& reply : {submit, replace}) {
                EXPECT_EQ(reply.errorName(), kAxHostileInvalidArgs);
                EXPECT_TRUE(reply.errorMessage().contains(QLatin1String(field))) << reply.errorMessage().toStdString();
            }
            EXPECT_EQ(held->Order().m_LmtPrice, 10.5);
            EXPECT_TRUE(held->Order().m_Sym.isEmpty());
        }
}

// The objects of a client are counted for its process and its user, whatever connection made them;
// past either limit CreateObject says which, and the room comes back when they go.
TEST_F(AxHostileClientsTest, ObjectsAreCountedPerProcessAndUserOverEveryConnection)
{
    struct Case {
        int perProcess;
        int perUser;
        const char* says;
    };
    const Case cases[] = {
        {30, 100, "a client process may hold at most 30 objects"},
        {100, 30, "the clients of one user may hold at most 30 objects together"},
    };
    const uint pid = uint(QCoreApplication::applicationPid());
    const uint uid = uint(getuid());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.says);
        AxLogLines log;
        server->SetObjectLimits(c.perProcess, c.perUser);
        std::vector<std::unique_ptr<AxBusClient>> connections;
        for (int i = 0; i < 3; ++i)
            connections.push_back(std::make_unique<AxBusClient>(QStringLiteral("ax-hostile-count-%1").arg(i)));
        int made = 0;
        QString error;
        for (int round = 0; round < 20 && error.isEmpty(); ++round)
            for (auto& connection : connections) {
                const QDBusMessage reply =
                    connection->CallServer(QStringLiteral("CreateObject"), {QStringLiteral("Brevant.JUXOrder")});
                if (reply.type() != QDBusMessage::ReplyMessage) {
                    EXPECT_EQ(reply.errorName(), QStringLiteral("com.brevant.Orvix.Error.TooManyObjects"));
                    error = reply.errorMessage();
                    break;
                }
                ++made;
            }
        EXPECT_EQ(made, 30);
        EXPECT_TRUE(error.contains(QLatin1String(c.says))) << error.toStdString();
        // Once for the client, however often it tries.
        for (auto& connection : connections)
            connection->Create(QStringLiteral("Brevant.JUXOrder"));
        EXPECT_EQ(log.Count(QStringLiteral("Automation: a new object of")), 3) << log.lines.join('\n').toStdString();
        EXPECT_EQ(log.Count(QLatin1String(c.says)), 3);
        EXPECT_EQ(server->ProcessObjectCount(pid), 30);
        EXPECT_EQ(server->UserObjectCount(uid), 30);
        // One connection leaves: its objects go, and the others may make as many again.
        const int itsObjects = server->ObjectCount(connections[0]->UniqueName());
        connections[0]->Disconnect();
        ASSERT_TRUE(WaitFor([&] { return server->ProcessObjectCount(pid) == 30 - itsObjects; }, 10000));
        EXPECT_FALSE(connections[1]->Create(QStringLiteral("Brevant.JUXOrder")).isEmpty());
        connections.clear();
        ASSERT_TRUE(WaitFor([&] { return server->ObjectCount() == 0; }, 10000));
        EXPECT_EQ(server->ProcessObjectCount(pid), 0);
        EXPECT_EQ(server->UserObjectCount(uid), 0);
    }
}

// Five clients ask for 2,000 objects each without waiting, then a sixth sets a property: it is
// served after a turn of theirs, not after all they sent first (the server serves the senders in
// turn, not in the order the calls came).
TEST_F(AxHostileClientsTest, AClientsCallIsServedInTurnWhileOthersSendWithoutPause)
{
    constexpr int senders = 5;
    constexpr int perSender = 2000;
    server->SetObjectLimits(senders * perSender + 10, senders * perSender + 10);
    std::vector<std::unique_ptr<AxBusClient>> flood;
    for (int i = 0; i < senders; ++i)
        flood.push_back(std::make_unique<AxBusClient>(QStringLiteral("ax-hostile-flood-%1").arg(i)));
    AxBusClient patient(QStringLiteral("ax-hostile-patient"));
    const QString own = patient.Create(QStringLiteral("Brevant.JUXQuote"));
    CAxObject* quote = server->FindObject(own);
    ASSERT_NE(quote, nullptr);
    const CAxMember* objectId = quote->Class().FindMember(QStringLiteral("ObjectId"));
    ASSERT_NE(objectId, nullptr);
    const int before = server->ObjectCount();

    std::vector<QDBusPendingCall> calls;
    for (int n = 0; n < perSender; ++n)
        for (auto& client : flood)
            calls.push_back(client->Bus().asyncCall(
                QDBusMessage::createMethodCall(AxTestService(), QLatin1String(AxBus::ServerPath),
                                               QLatin1String(AxBus::ServerInterface), QStringLiteral("CreateObject"))
                    << QStringLiteral("Brevant.JUXOrder"),
                60000));
    QDBusMessage set = QDBusMessage::createMethodCall(AxTestService(), own,
                                                      QStringLiteral("org.freedesktop.DBus.Properties"),
                                                      QStringLiteral("Set"));
    set.setArguments({kAxQuoteIface, QStringLiteral("ObjectId"), QVariant::fromValue(QDBusVariant(7))});
    const QDBusPendingCall mine = patient.Bus().asyncCall(set, 60000);
    // Every call has reached the server's connection before the server runs again: a round trip
    // to the bus from each connection (its calls went before it), then from the server's own (the
    // calls routed to it come before the answer). No event is handled meanwhile.
    const auto roundTrip = [](const QDBusConnection& bus) {
        bus.call(QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.DBus"),
                                                QStringLiteral("/org/freedesktop/DBus"),
                                                QStringLiteral("org.freedesktop.DBus"), QStringLiteral("GetId")),
                 QDBus::Block);
    };
    for (auto& client : flood)
        roundTrip(client->Bus());
    roundTrip(patient.Bus());
    roundTrip(server->Bus());

    int madeBefore = -1;
    ASSERT_TRUE(WaitFor(
        [&] {
            QVariant value;
            if (!quote->GetProperty(*objectId, value) || value.toInt() != 7) return false;
            madeBefore = server->ObjectCount() - before;
            return true;
        },
        60000));
    EXPECT_LT(madeBefore, senders * perSender / 2);
    ASSERT_TRUE(WaitFor([&] { return mine.isFinished() && FirstAnswered(calls, calls.size()); }, 60000));
    EXPECT_FALSE(mine.isError()) << mine.error().message().toStdString();
    for (const QDBusPendingCall& call : calls)
        EXPECT_FALSE(call.isError());
    EXPECT_EQ(server->ObjectCount() - before, senders * perSender);
}

// While the server's outgoing queue is over its bound (the bus daemon has not taken its answers)
// no call is served: an answer would go out behind all of them (ten clients with 2,000 calls in
// flight each held another client's answer for 10 s). The calls wait in their senders' queues, and
// once the queue drains they are served in turn: the newcomer's after one of each sender before it.
TEST_F(AxHostileClientsTest, NoCallIsServedWhileTheAnswersBeforeItWaitToGoOut)
{
    constexpr int senders = 3;
    constexpr int perSender = 100;
    bool full = true;
    QStringList served; // senders, in the order served
    server->SetOutgoingProbe([&full] { return full ? CAxServer::MaxOutgoingBytes + 1 : qint64(0); });
    server->SetHeldServeMs(INT_MAX);
    server->SetServeHook([&served](const QDBusMessage& call) { served.append(call.service()); });
    const auto restore = qScopeGuard([this] {
        server->SetOutgoingProbe({});
        server->SetHeldServeMs(CAxServer::HeldServeMs);
        server->SetServeHook({});
    });
    std::vector<std::unique_ptr<AxBusClient>> flood;
    for (int i = 0; i < senders; ++i)
        flood.push_back(std::make_unique<AxBusClient>(QStringLiteral("ax-hostile-outgoing-%1").arg(i)));
    AxBusClient patient(QStringLiteral("ax-hostile-outgoing-patient"));
    full = false;
    const QString own = patient.Create(QStringLiteral("Brevant.JUXQuote"));
    ASSERT_FALSE(own.isEmpty());
    full = true;
    served.clear();
    const int before = server->ObjectCount();

    std::vector<QDBusPendingCall> calls;
    for (int n = 0; n < perSender; ++n)
        for (auto& client : flood)
            calls.push_back(client->Bus().asyncCall(
                QDBusMessage::createMethodCall(AxTestService(), QLatin1String(AxBus::ServerPath),
                                               QLatin1String(AxBus::ServerInterface), QStringLiteral("CreateObject"))
                    << QStringLiteral("Brevant.JUXOrder"),
                60000));
    QDBusMessage set = QDBusMessage::createMethodCall(AxTestService(), own,
                                                      QStringLiteral("org.freedesktop.DBus.Properties"),
                                                      QStringLiteral("Set"));
    set.setArguments({kAxQuoteIface, QStringLiteral("ObjectId"), QVariant::fromValue(QDBusVariant(7))});
    const QDBusPendingCall mine = patient.Bus().asyncCall(set, 60000);
    const auto roundTrip = [](const QDBusConnection& bus) {
        bus.call(QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.DBus"),
                                                QStringLiteral("/org/freedesktop/DBus"),
                                                QStringLiteral("org.freedesktop.DBus"), QStringLiteral("GetId")),
                 QDBus::Block);
    };
    for (auto& client : flood)
        roundTrip(client->Bus());
    roundTrip(patient.Bus());
    roundTrip(server->Bus());
    WaitFor([] { return false; }, 300); // every call taken, none served
    EXPECT_TRUE(served.isEmpty()) << served.size();
    EXPECT_EQ(server->ObjectCount(), before);

    full = false;
    ASSERT_TRUE(WaitFor([&] { return mine.isFinished() && FirstAnswered(calls, calls.size()); }, 60000));
    EXPECT_FALSE(mine.isError()) << mine.error().message().toStdString();
    for (const QDBusPendingCall& call : calls)
        EXPECT_FALSE(call.isError());
    EXPECT_EQ(server->ObjectCount() - before, senders * perSender);
    ASSERT_EQ(served.size(), senders * perSender + 1);
    EXPECT_LE(served.indexOf(patient.UniqueName()), senders);
}

// A client sends far more than the server serves meanwhile: what waits of its calls stays within a
// bound; the calls past it are refused at once (LimitsExceeded, logged once), and once its calls
// have been served it is heard again.
TEST_F(AxHostileClientsTest, TheCallsOfOneSenderThatWaitAreBounded)
{
    constexpr qsizetype bound = 100000;
    constexpr int sent = 100;
    server->SetMaxQueuedSize(bound);
    AxLogLines log;
    AxBusClient client(QStringLiteral("ax-hostile-queue"));
    const QString order = client.Create(QStringLiteral("Brevant.JUXOrder"));
    ASSERT_FALSE(order.isEmpty());
    const auto setSymbol = [&](const QString& symbol) {
        QDBusMessage set = QDBusMessage::createMethodCall(AxTestService(), order,
                                                          QStringLiteral("org.freedesktop.DBus.Properties"),
                                                          QStringLiteral("Set"));
        set.setArguments({kAxOrderIface, QStringLiteral("Symbol"), QVariant::fromValue(QDBusVariant(symbol))});
        return set;
    };
    std::vector<QDBusPendingCall> calls;
    for (int i = 0; i < sent; ++i)
        calls.push_back(client.Bus().asyncCall(setSymbol(QString(4000, QLatin1Char('A' + i % 26))), 60000));
    // All of them reach the server before it serves any (as in the test above).
    const auto roundTrip = [](const QDBusConnection& bus) {
        bus.call(QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.DBus"),
                                                QStringLiteral("/org/freedesktop/DBus"),
                                                QStringLiteral("org.freedesktop.DBus"), QStringLiteral("GetId")),
                 QDBus::Block);
    };
    roundTrip(client.Bus());
    roundTrip(server->Bus());
    ASSERT_TRUE(WaitFor([&] { return FirstAnswered(calls, calls.size()); }, 60000));
    int refused = 0;
    for (const QDBusPendingCall& call : calls) {
        if (!call.isError()) continue;
        EXPECT_EQ(call.error().name(), QStringLiteral("org.freedesktop.DBus.Error.LimitsExceeded"));
        ++refused;
    }
    // Each call is some 4,000 in size: a fortieth of the bound.
    EXPECT_GE(sent - refused, 20);
    EXPECT_LE(sent - refused, 26);
    EXPECT_EQ(log.Count(QStringLiteral("Automation: a call of %1 was refused").arg(client.UniqueName())), 1)
        << log.lines.join(QLatin1Char('\n')).toStdString();
    const QDBusMessage again = client.Call(order, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Set"),
                                           {kAxOrderIface, QStringLiteral("Symbol"), QVariant::fromValue(QDBusVariant(QStringLiteral("IBM")))});
    EXPECT_EQ(again.type(), QDBusMessage::ReplyMessage) << again.errorMessage().toStdString();
}

// Ten thousand order objects over five connections, then all of them gone: the memory they held
// goes back to the system, not only to the server's free lists.
TEST_F(AxHostileClientsTest, TheMemoryOfManyObjectsGoesBackWhenTheyGo)
{
    if (kAddressSanitizer) GTEST_SKIP() << "the sanitizer's quarantine keeps freed memory";
    std::vector<std::unique_ptr<AxBusClient>> connections;
    for (int i = 0; i < 5; ++i)
        connections.push_back(std::make_unique<AxBusClient>(QStringLiteral("ax-hostile-memory-%1").arg(i)));
    WaitFor([] { return false; }, 50);
    malloc_trim(0); // what earlier tests freed would otherwise take the objects unseen
    const qint64 before = ResidentBytes();
    const int perConnection = CAxServer::MaxObjectsPerClient / 5;
    for (auto& connection : connections) {
        std::vector<QDBusPendingCall> calls;
        for (int i = 0; i < perConnection; ++i)
            calls.push_back(AxStart(*connection, QLatin1String(AxBus::ServerPath),
                                    QLatin1String(AxBus::ServerInterface), QStringLiteral("CreateObject"),
                                    {QStringLiteral("Brevant.JUXOrder")}));
        for (const QDBusPendingCall& call : calls)
            ASSERT_EQ(AxFinish(call).type(), QDBusMessage::ReplyMessage);
    }
    ASSERT_EQ(server->ObjectCount(), CAxServer::MaxObjectsPerClient);
    const qint64 held = ResidentBytes();
    connections.clear();
    ASSERT_TRUE(WaitFor([&] { return server->ObjectCount() == 0; }, 20000));
    WaitFor([] { return false; }, 50);
    const qint64 after = ResidentBytes();
    ASSERT_GT(held - before, 8 << 20) << "the objects hold less than the test assumes";
    EXPECT_LT(after - before, (held - before) / 4) << "before " << before << ", held " << held << ", after " << after;
}

} // namespace
