// The order object and the order maintenance object on the bus, without a broker: properties,
// records, the order flags a client may not set, the real outcome of a submission or a cancel
// that could not go out, and the pacing of the order actions with what the status bar says meanwhile.
#include <gtest/gtest.h>

#include <QDBusArgument>
#include <QDBusPendingCall>
#include <QDBusVariant>
#include <QScopeGuard>
#include <QTimer>
#include <algorithm>
#include <memory>
#include <vector>

#include "common/DayOrder.h"
#include "AxTestFixture.h"
#include "automation/AxOrder.h"
#include "automation/AxOrderSend.h"
#include "automation/AxPacedReplies.h"
#include "automation/AxServer.h"
#include "common/TestWait.h"
#include "core/cache/WindowHost.h"
#include "core/OrderCheckTestUi.h"
#include "core/global/Global.h"
#include "platform/Resources.h"

namespace {

const QString kAxOrderProps = QStringLiteral("org.freedesktop.DBus.Properties");

// Adds typed property access to the server fixture. The tests drive objects through a bus client
// and, where the bus shows too little, look at the same object in the server directly, which works
// because the server runs in this process.
class AxOrderTest : public AxServerFixture {
protected:
    // The fixture's hook for what the server can create. Both objects used here, the order and the
    // order maintenance object, come from this one registration, so every Create in these tests
    // depends on it.
    void RegisterClasses(CAxServer& s) override { RegisterAxOrderClasses(s); }

    // Puts a property through the standard Properties interface and hands back the raw reply, so a
    // test can look at the error name and text as well as at success.
    QDBusMessage Set(AxBusClient& client, const QString& path, const QString& name, const QVariant& value)
    {
        // The nested QDBusVariant makes the value travel as a bus variant, which is what Set
        // takes. The type inside follows the QVariant: an int goes as i, a double as d, a qint64
        // as x. The tests of refused puts rely on that, so a value must not be converted on the
        // way.
        return client.Call(path, kAxOrderProps, QStringLiteral("Set"),
                           {kAxOrderIface, name, QVariant::fromValue(QDBusVariant(value))});
    }
    QVariant Get(AxBusClient& client, const QString& path, const QString& name)
    {
        // Two layers come off the reply: the QDBusVariant that Get answers with, then the value in
        // it. A reply that holds no variant gives an invalid QVariant, so the comparison in the
        // test fails and nothing crashes.
        const QDBusMessage reply = client.Call(path, kAxOrderProps, QStringLiteral("Get"), {kAxOrderIface, name});
        return qvariant_cast<QDBusVariant>(reply.arguments().value(0)).variant();
    }
};

// A window's new limit buy of 100 IBM, as the order road takes it.
void AxOrderTestLimitBuy(COrderMsg& msg, const QString& account)
{
    FillDayOrder(msg, account, QStringLiteral("IBM"), 'B', 100, 10);
    msg.m_Dest = QStringLiteral("NSDQ");
}

QVariantMap AxOrderTestRecord(const QDBusMessage& reply)
{
    // A map inside a reply arrives still marshalled, as a QDBusArgument, so a plain toMap() would
    // come back empty. The cast does the unpacking.
    return qdbus_cast<QVariantMap>(reply.arguments().value(0).value<QDBusArgument>());
}

TEST_F(AxOrderTest, PropertiesKeepWhatIsPutAsTheirTypesSay)
{
    AxBusClient client(QStringLiteral("ax-order-props"));
    const QString order = client.Create(QStringLiteral("Brevant.JUXOrder.1"));
    // What is put and what is read are kept apart because they can differ: "Sell" goes in and "S"
    // comes out. The values must have the property's own bus type, since a put of another type is
    // refused.
    struct Case {
        const char* name;
        QVariant put;
        QVariant read;
    };
    const Case cases[] = {
        {"Symbol", QStringLiteral("IBM"), QStringLiteral("IBM")},
        {"Side", QStringLiteral("Sell"), QStringLiteral("S")}, // the first character counts
        {"Tif", QString(), QString()},                         // none set reads empty
        {"Quantity", 300, 300},
        {"LimitPrice", 187.25, 187.25},
        {"PossDupe", true, true},
        {"Tag", QStringLiteral("batch-7"), QStringLiteral("batch-7")},
        {"ClientData", 42, 42},
        {"Contra", QStringLiteral("MLCO"), QStringLiteral("MLCO")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Set(client, order, QLatin1String(c.name), c.put).type(), QDBusMessage::ReplyMessage);
        EXPECT_EQ(Get(client, order, QLatin1String(c.name)), c.read);
    }
    // Located follows the locate broker; putting it changes nothing.
    EXPECT_EQ(Get(client, order, QStringLiteral("Located")).toBool(), false);
    EXPECT_EQ(Set(client, order, QStringLiteral("Located"), true).type(), QDBusMessage::ReplyMessage);
    EXPECT_EQ(Get(client, order, QStringLiteral("Located")).toBool(), false);
    // Located turns true here without a put of its own. Together with the ignored put above, this
    // shows that the value is worked out from the broker at each read and is not stored.
    Set(client, order, QStringLiteral("LocateBroker"), QStringLiteral("GSCO"));
    EXPECT_EQ(Get(client, order, QStringLiteral("Located")).toBool(), true);
}

// A put of another bus type than the property's, or a number that is none, is refused at once with
// what is wrong, and the property keeps its value. A value the submission refuses is stored as put.
TEST_F(AxOrderTest, APutOfTheWrongTypeIsRefusedWithWhatIsWrongAndAnyValueOfItsTypeIsStored)
{
    AxBusClient client(QStringLiteral("ax-order-refused-puts"));
    const QString order = client.Create(QStringLiteral("Brevant.JUXOrder.1"));
    // Quantity and LimitPrice get values other than their defaults first, so that "kept" can be
    // told from "reset": after a refused put they must still read 100 and 10.5. Symbol and
    // PossDupe are left alone and must still read empty and false.
    ASSERT_EQ(Set(client, order, QStringLiteral("Quantity"), 100).type(), QDBusMessage::ReplyMessage);
    ASSERT_EQ(Set(client, order, QStringLiteral("PriceType"), 5).type(), QDBusMessage::ReplyMessage);
    ASSERT_EQ(Set(client, order, QStringLiteral("LimitPrice"), 10.5).type(), QDBusMessage::ReplyMessage);
    struct Case {
        const char* name;
        QVariant put;
        const char* says; // in the error's text
        QVariant kept;
    };
    // The match is on the bus type, with no conversion even where the value would fit: 100.0 and
    // qint64(100) are refused for Quantity although both equal 100, and the int 11 is refused for
    // LimitPrice. NaN and the infinities do have type d, so they need the separate check for a
    // finite number.
    const Case cases[] = {
        {"Quantity", QStringLiteral("100"), "takes a value of type i, not s", 100},
        {"Quantity", 100.0, "takes a value of type i, not d", 100},
        {"Quantity", qint64(100), "takes a value of type i, not x", 100},
        {"LimitPrice", 11, "takes a value of type d, not i", 10.5},
        {"Symbol", 7, "takes a value of type s, not i", QString()},
        {"PossDupe", 1, "takes a value of type b, not i", false},
        {"LimitPrice", qQNaN(), "takes a finite number, not nan", 10.5},
        {"LimitPrice", qInf(), "takes a finite number, not inf", 10.5},
        {"LimitPrice", -qInf(), "takes a finite number, not -inf", 10.5},
    };
    for (const Case& c : cases) {
        // Property names repeat in the table, so the trace adds the expected text to tell the
        // cases apart.
        SCOPED_TRACE(std::string(c.name) + " " + c.says);
        const QDBusMessage reply = Set(client, order, QLatin1String(c.name), c.put);
        EXPECT_EQ(reply.errorName(), QStringLiteral("org.freedesktop.DBus.Error.InvalidArgs"));
        EXPECT_TRUE(reply.errorMessage().contains(QLatin1String(c.says))) << reply.errorMessage().toStdString();
        // The text must also name the property, as the error name is the same for all these
        // refusals.
        EXPECT_TRUE(reply.errorMessage().contains(QLatin1String(c.name))) << reply.errorMessage().toStdString();
        EXPECT_EQ(Get(client, order, QLatin1String(c.name)), c.kept);
    }
    // These have the right type but doubtful values, and the put takes them as they are. Side
    // still keeps just the first character, and in the case it came in: "buy" reads "b", not "B".
    const struct {
        const char* name;
        QVariant put;
        QVariant read;
    } stored[] = {
        {"Quantity", 0, 0},
        {"Quantity", -5, -5},
        {"PriceType", 0, 0},
        {"PriceType", 103, 103},
        {"Side", QStringLiteral("Q"), QStringLiteral("Q")},
        {"Side", QStringLiteral("buy"), QStringLiteral("b")},
    };
    for (const auto& c : stored) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Set(client, order, QLatin1String(c.name), c.put).type(), QDBusMessage::ReplyMessage);
        EXPECT_EQ(Get(client, order, QLatin1String(c.name)), c.read);
    }
    for (int priceType : {1, 7, 100, 102}) {
        EXPECT_EQ(Set(client, order, QStringLiteral("PriceType"), priceType).type(), QDBusMessage::ReplyMessage);
        EXPECT_EQ(Get(client, order, QStringLiteral("PriceType")).toInt(), priceType);
    }
    // Walks the class's own list of side letters, so a letter added there is covered here without
    // a change to the test.
    for (const QChar side : QStringView(CAxOrder::SideLetters)) {
        EXPECT_EQ(Set(client, order, QStringLiteral("Side"), QString(side)).type(), QDBusMessage::ReplyMessage);
        EXPECT_EQ(Get(client, order, QStringLiteral("Side")).toString(), QString(side));
    }
    // The loop above leaves the last letter set, so an empty read here proves that putting an
    // empty string clears the side.
    EXPECT_EQ(Set(client, order, QStringLiteral("Side"), QString()).type(), QDBusMessage::ReplyMessage);
    EXPECT_EQ(Get(client, order, QStringLiteral("Side")).toString(), QString());
}

TEST_F(AxOrderTest, RecordsRoundTripAndAnEmptyInstrumentIsAnEquity)
{
    AxBusClient client(QStringLiteral("ax-order-record"));
    const QString path = client.Create(QStringLiteral("Brevant.JUXOrder"));
    const QVariantMap empty = AxOrderTestRecord(client.Call(path, kAxOrderIface, QStringLiteral("InitOrderRecord")));
    EXPECT_EQ(empty.value(QStringLiteral("nQuantity")).toInt(), 0);
    EXPECT_EQ(empty.value(QStringLiteral("bstrSymbol")).toString(), QString());
    EXPECT_EQ(empty.value(QStringLiteral("bMoo")).toBool(), false);
    // value() gives 0, an empty string or false for a missing key too, so the checks above would
    // pass on an empty map. This one proves that the record really carries its keys when nothing
    // is set.
    EXPECT_TRUE(empty.contains(QStringLiteral("bstrCommName")));

    // The server's own object behind the path, needed because FromRecord, ToRecord and the order
    // message are used directly here and not over the bus.
    auto* order = dynamic_cast<CAxOrder*>(server->FindObject(path));
    ASSERT_NE(order, nullptr);
    QVariantMap record = empty;
    record[QStringLiteral("bstrSymbol")] = QStringLiteral("MSFT");
    record[QStringLiteral("bstrSide")] = QStringLiteral("B");
    record[QStringLiteral("nQuantity")] = 200;
    record[QStringLiteral("fLmtPrice")] = 410.5;
    record[QStringLiteral("bstrInstrument")] = QString();
    // Starts from another instrument on purpose. Were it left at its initial value, the 'E'
    // expected below could be a leftover; from 'O' it can come only from FromRecord turning the
    // empty instrument into an equity.
    order->Order().m_Instrument = 'O';
    order->FromRecord(record);
    EXPECT_EQ(order->Order().m_Sym, QStringLiteral("MSFT"));
    EXPECT_EQ(order->Order().m_Side, 'B');
    EXPECT_EQ(order->Order().m_Qty, 200);
    EXPECT_EQ(order->Order().m_Instrument, 'E');
    // The one field that doesn't come back as it went in: empty was put, "E" is read. With that
    // adjusted, the whole maps are compared, so every other key must survive the trip unchanged,
    // the untouched ones included.
    record[QStringLiteral("bstrInstrument")] = QStringLiteral("E");
    EXPECT_EQ(order->ToRecord(), record);
}

TEST_F(AxOrderTest, SetOrderFlagSetsTheBitButNeverOneThatSwitchesAChecksOff)
{
    AxBusClient client(QStringLiteral("ax-order-flags"));
    const QString path = client.Create(QStringLiteral("Brevant.JUXOrder"));
    auto* order = dynamic_cast<CAxOrder*>(server->FindObject(path));
    ASSERT_NE(order, nullptr);
    EXPECT_EQ(client.Call(path, kAxOrderIface, QStringLiteral("SetOrderFlag"), {24}).type(),
              QDBusMessage::ReplyMessage);
    // Bit numbers wrap at 32: 37 means bit 5, which is 0x20. Bit 24 from the call before is
    // 0x1000000, and the flags must hold both, so a call adds its bit and keeps those already set.
    EXPECT_EQ(client.Call(path, kAxOrderIface, QStringLiteral("SetOrderFlag"), {32 + 5}).type(),
              QDBusMessage::ReplyMessage);
    EXPECT_EQ(order->Order().m_OrderFlags, 0x1000000 | 0x20);
    // 35 and -29 both wrap to bit 3, which is refused under its plain number as well. The refusal
    // therefore has to look at the bit after wrapping; a test of the raw number would let these
    // two through.
    for (int bit : {0, 1, 2, 3, 7, 16, 17, 32 + 3, -29}) {
        SCOPED_TRACE(bit);
        EXPECT_EQ(client.Call(path, kAxOrderIface, QStringLiteral("SetOrderFlag"), {bit}).errorName(),
                  QStringLiteral("com.brevant.Orvix.Error.InvalidArg"));
    }
    // Exactly the two flags set earlier: a refused call leaves the order's flags as they were.
    EXPECT_EQ(order->Order().m_OrderFlags, 0x1000000 | 0x20);
}

// Orders that the checks send in parts during an automation call: the 26th of a second waits on
// the checker's clock and serves no events meanwhile (a posted one runs only after the call).
TEST(AxQuietCheckUi, TheThrottleSleepsUntilTheNextSecondWithoutServingEvents)
{
    COrderChecker& checker = Global().GetOrderChecker();
    FakeClock clock;
    RecordingSink sink;
    // The sink notes the clock's second for each message that goes out, which is how the test
    // knows when a send happened without a server.
    sink.clock = &clock;
    checker.SetClock(&clock);
    checker.SetSendSink(&sink);
    const qint64 start = clock.now;
    bool served = false;
    {
        CAxQuietCheckUi quiet(checker);
        // Queued before the first send, so it is due the whole time. Any event processing during
        // the 26 sends would run it and set the flag.
        QTimer::singleShot(0, [&] { served = true; });
        for (int i = 0; i < 26; ++i) {
            COrderMsg msg;
            AxOrderTestLimitBuy(msg, QStringLiteral("QUIET1"));
            EXPECT_FALSE(checker.SendOrderMessage(msg, nullptr, nullptr, true).isEmpty()) << i;
        }
    }
    // The checker is global and outlives this test, while the clock and the sink are locals. Both
    // are taken out before the first ASSERT, which could leave the function early.
    checker.SetClock(nullptr);
    checker.SetSendSink(nullptr);
    ASSERT_EQ(sink.seconds.size(), 26);
    EXPECT_EQ(sink.seconds[24], start);
    EXPECT_EQ(sink.seconds[25], start + 1);
    EXPECT_EQ(clock.sleeps, 50); // a second in 20 ms sleeps
    EXPECT_FALSE(served);
    // Shows that the timer was live all along: it runs as soon as events are served, so the false
    // above means that none were served during the sends.
    ASSERT_TRUE(WaitFor([&] { return served; }, 5000));
}

// One action a second per order: by its record id, or by the old client order id a request names
// without one.
TEST(AxOrderActions, OneActionASecondCountsByRecordIdOrElseByTheOldClientOrderId)
{
    COrderChecker& checker = Global().GetOrderChecker();
    FakeClock clock;
    checker.SetClock(&clock);
    // Declared after the clock, so it runs before the clock is destroyed and the global checker
    // isn't left with a dangling pointer.
    const auto restore = qScopeGuard([&] { checker.SetClock(nullptr); });
    struct Case {
        const char* name;
        qint32 recordId;
        const char* oldClOrdId;
        bool allowed;
    };
    // The rows share one second and build on each other, so their order matters. 77 with AXA1
    // passes although AXA1 is used up, because a record id counts alone; 77 with AXA3 then fails
    // for the same reason. With neither there is nothing to count by, and both calls pass.
    const Case cases[] = {
        {"first by the old id", 0, "AXA1", true},
        {"second by the old id", 0, "AXA1", false},
        {"another old id", 0, "AXA2", true},
        {"a record id", 77, "AXA1", true},
        {"the record id again, whatever the old id", 77, "AXA3", false},
        {"neither", 0, "", true},
        {"neither again", 0, "", true},
    };
    for (const Case& k : cases)
        EXPECT_EQ(checker.AllowOrderAction(k.recordId, QString::fromLatin1(k.oldClOrdId)), k.allowed) << k.name;
    ++clock.now;
    EXPECT_TRUE(checker.AllowOrderAction(0, QStringLiteral("AXA1"))) << "the next second";
}

TEST_F(AxOrderTest, WithoutTheDataServerNothingGoesOutAndTheResultSaysSo)
{
    AxBusClient client(QStringLiteral("ax-order-offline"));
    const QString order = client.Create(QStringLiteral("Brevant.JUXOrder"));
    Set(client, order, QStringLiteral("Symbol"), QStringLiteral("IBM"));
    // The failure comes back as a number in a normal reply, not as a bus error, so a client has to
    // look at the result.
    const QDBusMessage submit = client.Call(order, kAxOrderIface, QStringLiteral("SubmitOrder"));
    ASSERT_EQ(submit.type(), QDBusMessage::ReplyMessage) << submit.errorMessage().toStdString();
    EXPECT_EQ(submit.arguments().value(0).toInt(), -16);

    const QString maint = client.Create(QStringLiteral("Brevant.JUXOrderMaint"));
    const QVariantList cancel = {QStringLiteral("DEMO1"), 12, QString(), QString()};
    // CancelOrder reports the refusal as a bus error, whereas CancelOrderEx below answers the same
    // cancel with the number that the submission gave.
    EXPECT_EQ(client.Call(maint, kAxOrderMaintIface, QStringLiteral("CancelOrder"), cancel).errorName(),
              QStringLiteral("com.brevant.Orvix.Error.CancelRefused"));
    const QDBusMessage ex = client.Call(maint, kAxOrderMaintIface, QStringLiteral("CancelOrderEx"),
                                        cancel + QVariantList{QStringLiteral("E")});
    EXPECT_EQ(ex.arguments().value(0).toInt(), -16);
}

TEST_F(AxOrderTest, TheTwentySixthOrderActionInOneSecondIsAnsweredInTheNext)
{
    AxBusClient client(QStringLiteral("ax-order-pace"));
    const QString order = client.Create(QStringLiteral("Brevant.JUXOrder"));
    const QString maint = client.Create(QStringLiteral("Brevant.JUXOrderMaint"));
    // The count is the order road's: its clock and the pacer's stand late in one second until
    // the test moves them on.
    COrderChecker& checker = Global().GetOrderChecker();
    FakeClock clock;
    // Each paced test uses seconds of its own, here 1'700'000'000 and in the next test
    // 1'700'000'500. The checker and its count are shared by the process, so sends of one test
    // must not use up the 25 of another.
    clock.now = 1'700'000'000;
    checker.SetClock(&clock);
    CAxPacedReplies& paced = server->OrderActions();
    // The checker's clock counts seconds and the pacer's milliseconds. Both derive from the same
    // variable, so they can't disagree on the second; the pacer sees 100 ms left in it.
    paced.SetClock([&clock] { return clock.now * 1000 + 900; });
    std::vector<QDBusPendingCall> calls;
    for (int i = 0; i < 27; ++i) {
        // Submissions and cancels count together.
        QDBusMessage call =
            i % 2 ? QDBusMessage::createMethodCall(AxTestService(), order, kAxOrderIface, QStringLiteral("SubmitOrder"))
                  : QDBusMessage::createMethodCall(AxTestService(), maint, kAxOrderMaintIface,
                                                   QStringLiteral("CancelOrderEx"));
        // Even calls are cancels, each with its own record id so that the limit of one action a
        // second per order stays out of play. Of 27 calls the last two wait: number 25, a
        // submission, and number 26, a cancel.
        if (i % 2 == 0) call.setArguments({QStringLiteral("DEMO1"), i + 1, QString(), QString(), QStringLiteral("E")});
        // Asynchronous by need: a blocking call would sit waiting for a turn that comes only when
        // this test moves the clock.
        calls.push_back(client.Bus().asyncCall(call, 5000));
    }
    ASSERT_TRUE(WaitFor([&] { return paced.Pending() == 2; }, 5000));
    ASSERT_TRUE(WaitFor([&] { return FirstAnswered(calls, 25); }, 5000));
    // The second is full: the two wait, however often the pacer looks.
    paced.RunDue();
    EXPECT_EQ(paced.Pending(), 2);
    EXPECT_FALSE(calls[25].isFinished());
    EXPECT_FALSE(calls[26].isFinished());

    ++clock.now; // the next second
    paced.RunDue();
    EXPECT_EQ(paced.Pending(), 0);
    // RunDue empties the queue at once, but the replies still have to cross the bus, so their
    // arrival is waited for.
    ASSERT_TRUE(WaitFor([&] { return calls[25].isFinished() && calls[26].isFinished(); }, 5000));
    for (const QDBusPendingCall& call : calls)
        EXPECT_FALSE(call.isError()) << call.error().message().toStdString();
    // The pacer's function refers to the local clock, so it goes back to its default before the
    // clock goes out of scope.
    paced.SetClock({});
    checker.SetClock(nullptr);
}

// Order actions still waiting for their turn when their client leaves are never sent, and the log
// says how many of whose went.
TEST_F(AxOrderTest, OrderActionsDroppedBecauseTheirClientLeftAreLogged)
{
    auto client = std::make_unique<AxBusClient>(QStringLiteral("ax-order-left"));
    // Taken while the client is still connected; the log line names the client by it after the
    // connection is gone.
    const QString name = client->UniqueName();
    const QString order = client->Create(QStringLiteral("Brevant.JUXOrder"));
    COrderChecker& checker = Global().GetOrderChecker();
    FakeClock clock;
    clock.now = 1'700'000'500;
    checker.SetClock(&clock);
    CAxPacedReplies& paced = server->OrderActions();
    paced.SetClock([&clock] { return clock.now * 1000 + 900; });
    const auto restore = qScopeGuard([&] {
        paced.SetClock({});
        checker.SetClock(nullptr);
    });
    std::vector<QDBusPendingCall> calls;
    // 28 submissions against 25 a second leave three waiting, the number the log line must give.
    for (int i = 0; i < 28; ++i)
        calls.push_back(client->Bus().asyncCall(
            QDBusMessage::createMethodCall(AxTestService(), order, kAxOrderIface, QStringLiteral("SubmitOrder")), 5000));
    ASSERT_TRUE(WaitFor([&] { return paced.Pending() == 3; }, 5000));
    // Has to exist before the disconnect, since the line it looks for is written when the server
    // drops the waiting actions.
    AxLogLines log;
    // Letting go of the handles gives up the replies on this side only. The three stay in the
    // server's queue until the disconnect removes them; the clock stands still, so they can't
    // leave it by being sent.
    calls.clear();
    client->Disconnect();
    ASSERT_TRUE(WaitFor([&] { return paced.Pending() == 0; }, 5000));
    EXPECT_EQ(log.Count(QStringLiteral("Automation: 3 order actions of %1 that waited for their turn were dropped unsent")
                            .arg(name)),
              1)
        << log.lines.join(QLatin1Char('\n')).toStdString();
}

// The windows' order sends and the automation order actions take from one count of 25 a second:
// a window send that finds the second full waits for the next (pumping, as ever); an automation
// call is answered in the next second.
TEST_F(AxOrderTest, WindowSendsAndAutomationOrderActionsShareOneCountASecond)
{
    AxBusClient client(QStringLiteral("ax-order-shared"));
    const QString order = client.Create(QStringLiteral("Brevant.JUXOrder"));
    COrderChecker& checker = Global().GetOrderChecker();
    CAxPacedReplies& paced = server->OrderActions();
    // A reference into the global configuration: setting the exemption bit below acts on the
    // checker directly, and the saved value must be put back after each case.
    quint32& features = Global().m_stationCfg.m_features[0];
    const struct {
        const char* name;
        bool windowsFirst;
        bool exempt;
        int windowsNext;    // of the 20 window sends, how many go out in the next second
        // Worked through: 20 window sends leave 5 of the 25, so 5 of 10 submissions wait. The
        // other way round, 10 submissions leave 15, so 5 of 20 window sends wait. With the
        // exemption all 30 go in the first second.
        int automationNext; // of the 10 automation submissions, how many are answered in the next second
    } cases[] = {
        {"20 window sends, then 10 automation submissions", true, false, 0, 5},
        {"10 automation submissions, then 20 window sends", false, false, 5, 0},
        {"the exemption lifts the limit for both", true, true, 0, 0},
    };
    qint64 second = 1'750'000'000;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FakeClock clock;
        // Every case moves on by 100 seconds and so starts with an unused count.
        clock.now = second += 100;
        RecordingSink sink;
        sink.clock = &clock;
        ScriptedUi ui;
        // A waiting window send pumps until the second changes. The fake clock stands still
        // otherwise, so the pump has to move it; in the second case the 16th send pumps, and it
        // and the four after it go out at start + 1.
        ui.onPump = [&] { ++clock.now; };
        IOrderCheckUi* previousUi = checker.Ui();
        checker.SetClock(&clock);
        checker.SetSendSink(&sink);
        checker.SetUi(&ui);
        paced.SetClock([&clock] { return clock.now * 1000 + 900; });
        const quint32 savedFeatures = features;
        if (c.exempt) features |= 0x10000000;
        const qint64 start = clock.now;

        auto windows = [&] {
            for (int i = 0; i < 20; ++i) {
                COrderMsg msg;
                AxOrderTestLimitBuy(msg, QStringLiteral("SHARED1"));
                EXPECT_FALSE(checker.SendOrderMessage(msg, nullptr, nullptr, true).isEmpty()) << i;
            }
        };
        std::vector<QDBusPendingCall> calls;
        auto answered = [&] {
            return int(
                std::count_if(calls.begin(), calls.end(), [](const QDBusPendingCall& x) { return x.isFinished(); }));
        };
        auto automation = [&] {
            for (int i = 0; i < 10; ++i)
                calls.push_back(
                    client.Bus().asyncCall(QDBusMessage::createMethodCall(AxTestService(), order, kAxOrderIface,
                                                                          QStringLiteral("SubmitOrder")),
                                           5000));
            // Both numbers are needed. Together they account for all 10 calls, so none is still on
            // its way when the window sends start and take their share of the count.
            EXPECT_TRUE(WaitFor(
                [&] { return answered() == 10 - c.automationNext && paced.Pending() == c.automationNext; }, 5000));
        };
        if (c.windowsFirst) {
            windows();
            automation();
        } else {
            automation();
            windows();
        }
        EXPECT_EQ(answered(), 10 - c.automationNext);
        EXPECT_EQ(paced.Pending(), c.automationNext);
        ASSERT_EQ(sink.seconds.size(), 20);
        EXPECT_EQ(sink.seconds.count(start), 20 - c.windowsNext);
        EXPECT_EQ(sink.seconds.count(start + 1), c.windowsNext);
        // The status text is set once, however many sends wait, and then cleared. In the first
        // case just automation waits, and that must not put the windows' text up.
        EXPECT_EQ(ui.status, (c.windowsNext ? QStringList{"0:Sending queued orders...", "0:"} : QStringList{}));

        // An assignment and not an increment, because in the second case the pump has already
        // moved the clock there.
        clock.now = start + 1;
        paced.RunDue();
        EXPECT_EQ(paced.Pending(), 0);
        EXPECT_TRUE(WaitFor([&] { return answered() == 10; }, 5000));
        for (const QDBusPendingCall& call : calls)
            EXPECT_FALSE(call.isError()) << call.error().message().toStdString();

        features = savedFeatures;
        paced.SetClock({});
        checker.SetUi(previousUi);
        checker.SetSendSink(nullptr);
        checker.SetClock(nullptr);
    }
}

// The status bar's first pane, every text it was given.
class AxPaneHost : public CWindowHost {
public:
    // Registers itself as the process's window host for as long as it lives, so a test only has to
    // declare one.
    AxPaneHost() { Global().SetWindowHost(this); }
    ~AxPaneHost() override { Global().SetWindowHost(nullptr); }
    void SetStatusText(int pane, const QString& text) override
    {
        if (pane == 0) texts.append(text);
    }
    QStringList texts;
};

TEST_F(AxOrderTest, WaitingOrderActionsSayWhatWaitsInTheStatusBar)
{
    AxPaneHost host;
    AxBusClient client(QStringLiteral("ax-order-pane"));
    const QString order = client.Create(QStringLiteral("Brevant.JUXOrder"));
    const QString maint = client.Create(QStringLiteral("Brevant.JUXOrderMaint"));
    // More than two seconds' worth at once: some wait, wherever the burst meets the clock.
    constexpr int burst = 2 * 25 + 10;
    struct Phase {
        bool cancels;
        const char* library;
        const char* text;
    };
    for (const Phase& phase : {Phase{false, "OrvixRes_ENG", "Sending queued API orders..."},
                               Phase{true, "OrvixRes_ENG", "Sending queued API cancels..."},
                               Phase{false, "OrvixRes_CHI", "正在发送排队的API委托..."}}) {
        SCOPED_TRACE(phase.text);
        ASSERT_TRUE(LoadResourceLibrary(QStringLiteral(ORVIX_BINARY_DIR "/") + QLatin1String(phase.library)));
        // Cleared after the library is loaded and before the burst, so the list holds what this
        // phase alone wrote.
        host.texts.clear();
        std::vector<QDBusPendingCall> calls;
        for (int i = 0; i < burst; ++i) {
            QDBusMessage call = phase.cancels
                                    ? QDBusMessage::createMethodCall(AxTestService(), maint, kAxOrderMaintIface,
                                                                     QStringLiteral("CancelOrderEx"))
                                    : QDBusMessage::createMethodCall(AxTestService(), order, kAxOrderIface,
                                                                     QStringLiteral("SubmitOrder"));
            if (phase.cancels)
                call.setArguments({QStringLiteral("DEMO1"), i + 1, QString(), QString(), QStringLiteral("E")});
            // The call's timeout of 10 s is longer than the 8 s waited below, so a slow queue
            // shows up as a failed wait and not as a bus error.
            calls.push_back(client.Bus().asyncCall(call, 10000));
        }
        ASSERT_TRUE(WaitFor([&] { return FirstAnswered(calls, calls.size()); }, 8000));
        for (const QDBusPendingCall& call : calls)
            EXPECT_FALSE(call.isError()) << call.error().message().toStdString();
        // Exactly two entries: the text once, though up to 35 actions wait and go out over more
        // than one second, and an empty one when the queue is done.
        EXPECT_EQ(host.texts, (QStringList{QString::fromUtf8(phase.text), QString()}));
    }
}

} // namespace
