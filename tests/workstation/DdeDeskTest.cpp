// The DDE server end to end: orvix logged in to orvix-sim as a user with the DDE right starts the
// built juxdde from its own folder; juxdde-cli advises, requests and pokes as a user would; a second
// copy started by hand leaves; closing orvix ends juxdde; a user without the right gets none.
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <csignal>
#include <functional>
#include <memory>
#include <vector>
#include <gtest/gtest.h>

#include "common/DdeCliText.h"
#include "common/FaultProxy.h"
#include "common/SimBroker.h"
#include "common/TestNet.h"
#include "automation/AxClassTable.h"
#include "common/TestWait.h"
#include "dde/layer/DdeClient.h"
#include "platform/MessageIds.h"
#include "protocol/framework/ProtocolEnums.h"
#include "protocol/orders/OrderMsgs.h"
#include "protocol/session/LoginMsgs.h"
#include "protocol/transport/DataSocket.h"
#include "workstation/DeskProcess.h"

namespace {

const QString kOrvix = QStringLiteral(ORVIX_BINARY_DIR "/workstation/orvix");
const QString kJuxDde = QStringLiteral(ORVIX_BINARY_DIR "/workstation/juxdde");
const QString kCli = QStringLiteral(ORVIX_BINARY_DIR "/workstation/juxdde-cli");
const QString kSim = QStringLiteral(ORVIX_BINARY_DIR "/sim/orvix-sim");

// orvix-sim with the users, on plain ports (tried again on others when another program took one first).
struct DdeBroker {
    SimBroker broker;
    int dataPort = 0, quotePort = 0;
    bool Start(const QByteArray& users, const QStringList& more = {})
    {
        if (!broker.Start(users, QStringList{QStringLiteral("--quote-rate"), QStringLiteral("20")} + more, false, true))
            return false;
        dataPort = broker.sim.dataPort;
        quotePort = broker.sim.quotePort;
        return true;
    }
    // One input line to orvix-sim ("quote SYM BID ASK LAST").
    void Command(const QByteArray& line) { broker.sim.Command(line); }
};

// A session bus of the test's own, so that the orvix it starts takes the automation server's usual name
// whatever else runs beside it.
struct PrivateBus {
    QProcess daemon;
    QString address;
    bool Start()
    {
        daemon.start(QStringLiteral("dbus-daemon"),
                     {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address=1")});
        if (!daemon.waitForStarted(5000) || !WaitFor([&] { return daemon.canReadLine(); }, 10000)) return false;
        address = QString::fromLatin1(daemon.readLine().trimmed());
        return !address.isEmpty();
    }
    ~PrivateBus()
    {
        QDBusConnection::disconnectFromBus(QStringLiteral("desk-restart"));
        daemon.terminate();
        daemon.waitForFinished(5000);
    }
};

// The automation position object of the orvix on a bus: each record read as a client reads it.
struct AxPositions {
    QDBusConnection bus;
    QString object;
    explicit AxPositions(const QString& address)
        : bus(QDBusConnection::connectToBus(address, QStringLiteral("desk-restart")))
    {
    }
    // Once orvix's server is on the bus: a new position object.
    bool Create()
    {
        if (!bus.isConnected() ||
            !WaitFor([&] { return bus.interface()->isServiceRegistered(QLatin1String(AxBus::Service)).value(); },
                     30000))
            return false;
        QDBusMessage call =
            QDBusMessage::createMethodCall(QLatin1String(AxBus::Service), QLatin1String(AxBus::ServerPath),
                                           QLatin1String(AxBus::ServerInterface), QStringLiteral("CreateObject"));
        call << QStringLiteral("Brevant.JUXPosition");
        const QDBusMessage reply = bus.call(call, QDBus::Block, 10000);
        object = qvariant_cast<QDBusObjectPath>(reply.arguments().value(0)).path();
        return reply.type() == QDBusMessage::ReplyMessage && !object.isEmpty();
    }
    QVariantMap Record(const QString& sym, char instrument, const QString& account)
    {
        QDBusMessage call = QDBusMessage::createMethodCall(QLatin1String(AxBus::Service), object,
                                                           QStringLiteral("com.brevant.Orvix.IJUXPosition"),
                                                           QStringLiteral("GetPositionRecord"));
        call << sym << QString(QLatin1Char(instrument)) << account;
        const QDBusMessage reply = bus.call(call, QDBus::Block, 10000);
        return qdbus_cast<QVariantMap>(reply.arguments().value(0));
    }
};

// One orvix logged in as pid, in a working folder and a runtime folder of its own (on the session bus
// at bus when given).
struct DdeDesk {
    QTemporaryDir home, runtime;
    QProcess proc;
    DdeDesk(const DdeBroker& broker, const QString& pid, const QString& password, const QString& bus = {})
    {
        QProcessEnvironment env = HeadlessEnvironment(runtime.path());
        env.insert(QStringLiteral("ORVIX_PASSWORD"), password);
        if (!bus.isEmpty()) env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), bus);
        proc.setProcessEnvironment(env);
        proc.setWorkingDirectory(home.path());
        proc.start(kOrvix, {QStringLiteral("/Pid:") + pid, QStringLiteral("/ServerParams"),
                            QStringLiteral("/Cs:127.0.0.1:%1").arg(broker.dataPort),
                            QStringLiteral("/Qcs:127.0.0.1:%1").arg(broker.quotePort)});
    }
    ~DdeDesk()
    {
        if (proc.state() != QProcess::NotRunning) {
            proc.kill();
            proc.waitForFinished(5000);
        }
    }
    QString Log() const { return ReadDeskLog(home.path()); }
    // The pid orvix logged for the DDE server it started; 0 before.
    qint64 DdePid() const
    {
        const auto m = QRegularExpression(QStringLiteral("Started JuxDde\\.exe\\((\\d+)\\)")).match(Log());
        return m.hasMatch() ? m.captured(1).toLongLong() : 0;
    }
    // juxdde-cli with the arguments, run to its end: its exit code and output.
    int Cli(const QStringList& args, QByteArray* out = nullptr)
    {
        QProcess cli;
        cli.setProcessEnvironment(HeadlessEnvironment(runtime.path()));
        cli.start(kCli, args);
        if (!cli.waitForFinished(15000)) return -1;
        if (out) *out = cli.readAllStandardOutput();
        return cli.exitCode();
    }
};

// A juxdde-cli advise left running on a desk's DDE server, and what it printed so far.
struct CliAdvise {
    QProcess proc;
    QByteArray out;
    CliAdvise(const DdeDesk& desk, const QStringList& args)
    {
        proc.setProcessEnvironment(HeadlessEnvironment(desk.runtime.path()));
        proc.start(kCli, args);
    }
    // Reads what it printed until done holds of all of it.
    bool Until(const std::function<bool(const QByteArray&)>& done, int ms)
    {
        return WaitFor(
            [&] {
                out += proc.readAllStandardOutput();
                return done(out);
            },
            ms);
    }
    void Stop()
    {
        proc.kill();
        proc.waitForFinished(5000);
    }
};

// Alive and not a zombie (the program is nobody's child here, and the system may reap late).
bool Running(qint64 pid)
{
    if (pid <= 0 || ::kill(pid_t(pid), 0) != 0) return false;
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly)) return false;
    const QByteArray line = stat.readAll();
    const qsizetype close = line.lastIndexOf(')');
    return close < 0 || line.mid(close + 2, 1) != "Z";
}

// A second station of the same trader at the broker, which buys: the fill's position update reaches
// every session of the account, orvix's too.
class DdeTrader : public CMsgProc {
public:
    LRESULT WindowProc(UINT message, WPARAM, LPARAM lParam) override
    {
        if (message == SocketMsgs::Connect) connected = lParam == 0 ? 1 : -1;
        if (message == SocketMsgs::Received) delete reinterpret_cast<CBaseMsg*>(lParam);
        return 0;
    }
    bool LogIn(int port, const QString& user, const QString& password)
    {
        socket = std::make_unique<CDataSocket>(GetSafeHwnd());
        socket->Create(1 << 20, 1 << 20);
        socket->m_state = SocketStates::ConnectPending;
        if (!socket->Connect("127.0.0.1", port) || !WaitFor([&] { return connected != 0; }) || connected < 0)
            return false;
        socket->m_state = SocketStates::Connected;
        CLoginMsg login;
        login.m_Pid = user;
        login.m_Password = password;
        login.m_ProcessType = ProcessTypes::Station;
        login.m_LoginFlags = LoginFlagBits::Request;
        socket->FillSourceInfo(login);
        return socket->SendMsg(login, false);
    }
    bool Buy(const QString& account, const QString& symbol, int qty, char instrument = 'E', char side = 'B')
    {
        COrderMsg order;
        order.m_Instrument = instrument;
        order.m_Acct = account;
        order.m_Sym = symbol;
        order.m_Side = side;
        order.m_Qty = qty;
        order.m_PriceType = PriceTypes::Mkt;
        order.m_Tif = 'D';
        order.m_TempId = QStringLiteral("DDE-1");
        order.AddMsgReason(MsgReasons::Create);
        socket->FillSourceInfo(order);
        return socket->SendMsg(order, false);
    }
    std::unique_ptr<CDataSocket> socket;
    int connected = 0;
};

// The first of the programs these tests run that is not built, as the skip says it; empty when all are.
QString MissingProgram()
{
    for (const QString& p : {kOrvix, kJuxDde, kCli, kSim})
        if (!QFile::exists(p)) return p + QStringLiteral(" is not built");
    return {};
}

// orvix logged in to orvix-sim as DEMO, a user with the DDE right, once it has started its DDE server.
struct DemoDesk {
    DdeBroker broker;
    std::unique_ptr<DdeDesk> desk;
    qint64 dde = 0;
    void Start()
    {
        ASSERT_TRUE(broker.Start("DEMO ddepass1 dde\n"));
        desk = std::make_unique<DdeDesk>(broker, QStringLiteral("demo"), QStringLiteral("ddepass1"));
        ASSERT_TRUE(WaitFor([&] { return desk->DdePid() > 0; }, 30000)) << desk->Log().toStdString();
        dde = desk->DdePid();
    }
};

} // namespace

TEST(DdeDesk, OrvixStartsJuxDdeAndTheClientAdvisesRequestsAndPokes)
{
    if (const QString missing = MissingProgram(); !missing.isEmpty()) GTEST_SKIP() << missing.toStdString();
    DemoDesk demo;
    ASSERT_NO_FATAL_FAILURE(demo.Start());
    DdeDesk& desk = *demo.desk;
    DdeBroker& broker = demo.broker;
    const qint64 dde = demo.dde;
    const QString socket = QDir(desk.runtime.path()).filePath(QStringLiteral("JUXDDE"));
    ASSERT_TRUE(WaitFor([&] { return QFile::exists(socket); }, 15000));

    // The positions list, once juxdde has it: DEMO holds none.
    QByteArray out;
    ASSERT_TRUE(WaitFor([&] { return desk.Cli({"request", "P", "REQUESTCHECK"}, &out) == 0; }, 15000));
    EXPECT_EQ(out, QByteArray("REQUESTCHECK\tEMPTY\n"));

    // An advise prints each value and then the changes at the broker's rate; the fundamentals come too.
    const QString csv = desk.home.filePath(QStringLiteral("ibm.csv"));
    CliAdvise advise(desk, {"--csv", csv, "advise", "Q", "IBM,1", "IBM,4", "IBM,13", "IBM,15", "IBM,19", "IBM,27"});
    const QByteArray& advised = advise.out;
    ASSERT_TRUE(advise.Until(
        [](const QByteArray& text) {
            return DdeValueLines(text, "IBM,1") >= 3 && !LastDdeValue(text, "IBM,19").isEmpty() &&
                   LastDdeValue(text, "IBM,19") != "-1.000000" && !LastDdeValue(text, "IBM,27").isEmpty();
        },
        20000))
        << advised.constData();
    EXPECT_EQ(advised.split('\n').first(), QByteArray("IBM,1\t-1.000000"));
    EXPECT_GT(LastDdeValue(advised, "IBM,1").toDouble(), 0);
    EXPECT_GT(LastDdeValue(advised, "IBM,15").toDouble(), 0);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d\\d/\\d\\d/\\d\\d$"))
                    .match(QString::fromLatin1(LastDdeValue(advised, "IBM,27")))
                    .hasMatch());
    ASSERT_TRUE(WaitFor(
        [&] {
            QFile f(csv);
            return f.open(QIODevice::ReadOnly) && f.readAll().contains("IBM,19");
        },
        5000));

    // A position link shows the position after a fill at the broker.
    CliAdvise positions(desk, {"advise", "P", "IBM_DEMO,54", "IBM_DEMO,55"});
    const QByteArray& held = positions.out;
    ASSERT_TRUE(positions.Until([](const QByteArray& text) { return text.contains("IBM_DEMO,54\t"); }, 10000));
    DdeTrader trader;
    ASSERT_TRUE(trader.LogIn(broker.dataPort, QStringLiteral("DEMO"), QStringLiteral("ddepass1")));
    ASSERT_TRUE(trader.Buy(QStringLiteral("DEMO"), QStringLiteral("IBM"), 100));
    ASSERT_TRUE(
        positions.Until([](const QByteArray& text) { return LastDdeValue(text, "IBM_DEMO,54") == "100.000000"; }, 15000))
        << held.constData();
    // Its unrealised P&L moves with IBM's trades (the quote link above keeps IBM subscribed).
    const qsizetype filled = held.size();
    ASSERT_TRUE(
        positions.Until([&](const QByteArray& text) { return DdeValueLines(text.mid(filled), "IBM_DEMO,55") >= 2; }, 20000))
        << held.constData();
    positions.Stop();
    // REQUEST_NEW, a fill in a symbol no link names, REQUEST_NEW again (one conversation, as a
    // spreadsheet keeps it): that position once.
    CDdeClient sheet;
    bool opened = false;
    QList<QByteArray> answers;
    sheet.onConnected = [&opened](bool ok) { opened = ok; };
    sheet.onReply = [&answers](quint32, bool has, quint16, const QByteArray& data) { answers << (has ? data : "-"); };
    sheet.Open(socket, "P");
    ASSERT_TRUE(WaitFor([&] { return opened; }));
    sheet.Request("REQUEST_NEW");
    ASSERT_TRUE(WaitFor([&] { return answers.size() == 1; }));
    EXPECT_EQ(answers[0], QByteArray("-"));
    ASSERT_TRUE(trader.Buy(QStringLiteral("DEMO"), QStringLiteral("GE"), 10));
    ASSERT_TRUE(WaitFor(
        [&] {
            if (answers.last() != "-") return true;
            const qsizetype asked = answers.size();
            sheet.Request("REQUEST_NEW");
            return WaitFor([&] { return answers.size() > asked; }) && answers.last() != "-";
        },
        15000));
    EXPECT_EQ(answers.last(), QByteArray("GE_DEMO,", 9));
    sheet.Request("REQUEST_NEW");
    const qsizetype got = answers.size();
    ASSERT_TRUE(WaitFor([&] { return answers.size() > got; }));
    EXPECT_EQ(answers.last(), QByteArray("-"));
    sheet.Close();

    // REGARRAY then "~Q,GE": GE's own record.
    ASSERT_EQ(desk.Cli({"poke", "Q", "REGARRAY", "IBM,GE,"}), 0);
    ASSERT_EQ(desk.Cli({"request", "Q", "~Q,GE"}, &out), 0);
    EXPECT_TRUE(out.startsWith("~Q,GE\tGE,")) << out.constData();
    // The table format: the 20-byte cell in hexadecimal.
    ASSERT_EQ(desk.Cli({"--table", "request", "Q", "OTHER"}, &out), 1);
    ASSERT_EQ(desk.Cli({"poke", "Q", "DONE", "X"}), 0);
    ASSERT_EQ(desk.Cli({"poke", "P", "POKE_REQUEST_ALL", ""}), 0);
    ASSERT_TRUE(WaitFor([&] { return desk.Cli({"request", "P", "REQUESTCHECK"}, &out) == 0; }, 15000));
    // Topic R connects and serves nothing; an unknown topic is refused.
    EXPECT_EQ(desk.Cli({"poke", "R", "DONE", "Q"}), 1);
    EXPECT_EQ(desk.Cli({"request", "X", "IBM,1"}), 3);

    // A second copy started by hand raises the first and leaves.
    QProcess second;
    second.setProcessEnvironment(HeadlessEnvironment(desk.runtime.path()));
    second.setWorkingDirectory(desk.home.path());
    second.start(kJuxDde, {"/Pid:DEMO", "/ServerIp:127.0.0.1", "/ServerPort:9"});
    ASSERT_TRUE(second.waitForFinished(15000));
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_TRUE(Running(dde));
    // So does one started without its switches.
    QProcess bare;
    bare.setProcessEnvironment(HeadlessEnvironment(desk.runtime.path()));
    bare.setWorkingDirectory(desk.home.path());
    bare.start(kJuxDde, {});
    ASSERT_TRUE(bare.waitForFinished(15000));
    EXPECT_EQ(bare.exitCode(), 0);
    EXPECT_TRUE(Running(dde));
    // The first copy's socket still serves new conversations.
    EXPECT_EQ(desk.Cli({"request", "Q", "~Q,GE"}), 0);
    advise.out += advise.proc.readAllStandardOutput();
    const int before = DdeValueLines(advised, "IBM,1");
    ASSERT_TRUE(advise.Until([&](const QByteArray& text) { return DdeValueLines(text, "IBM,1") > before; }, 20000));

    // Closing orvix ends juxdde (its link closes); the advise sees the conversation end.
    ::kill(pid_t(desk.proc.processId()), SIGTERM);
    ASSERT_TRUE(desk.proc.waitForFinished(20000));
    ASSERT_TRUE(WaitFor([&] { return !Running(dde); }, 15000));
    ASSERT_TRUE(advise.proc.waitForFinished(10000));
    EXPECT_EQ(advise.proc.exitCode(), 3);
}

// A spreadsheet's position link, made after its price link has the quote (the position topic is a
// conversation of its own), values a position bought at the broker at the held quote's last. Per
// instrument, the DDE position topic and the automation position object read the hand figures after
// the live fills, and again from a new orvix process started after the first one ended.
TEST(DdeDesk, APositionIsValuedAtTheHeldLast)
{
    if (const QString missing = MissingProgram(); !missing.isEmpty()) GTEST_SKIP() << missing.toStdString();
    PrivateBus bus;
    ASSERT_TRUE(bus.Start()) << "dbus-daemon did not start";
    AxPositions ax(bus.address);
    DdeBroker broker;
    // The sim's trading day lists ESH7 (from the morning on, so that no midnight ends it during the test).
    ASSERT_TRUE(broker.Start("DEMO ddepass1 dde\n", {QStringLiteral("--today"), QStringLiteral("2026-12-29"),
                                                      QStringLiteral("--time"), QStringLiteral("10:30:00")}));
    // Bid 50.00, ask 50.10, last 50.05, held.
    broker.Command("quote XYZ 50.00 50.10 50.05");
    DdeDesk desk(broker, QStringLiteral("demo"), QStringLiteral("ddepass1"), bus.address);
    ASSERT_TRUE(WaitFor([&] { return desk.DdePid() > 0; }, 30000)) << desk.Log().toStdString();
    ASSERT_TRUE(
        WaitFor([&] { return QFile::exists(QDir(desk.runtime.path()).filePath(QStringLiteral("JUXDDE"))); }, 15000));
    CliAdvise quotes(desk, {"advise", "Q", "XYZ,1"});
    ASSERT_TRUE(quotes.Until([](const QByteArray& text) { return LastDdeValue(text, "XYZ,1") == "50.050000"; }, 20000))
        << quotes.out.constData();
    // As a spreadsheet does, the position list first: once it is in (REQUESTCHECK answers; DEMO holds
    // none), so is the server's subscription to the account's positions, which it made before asking
    // for the list. A fill before that reaches the server only in the list, whose records a "DONE"
    // poke applies to the links, never by itself.
    QByteArray none;
    ASSERT_TRUE(WaitFor([&] { return desk.Cli({"request", "P", "REQUESTCHECK"}, &none) == 0; }, 30000))
        << desk.Log().toStdString();
    EXPECT_EQ(none, QByteArray("REQUESTCHECK\tEMPTY\n"));
    CliAdvise positions(desk, {"advise", "P", "XYZ_DEMO,54", "XYZ_DEMO,55", "XYZ_DEMO,60", "XYZ_DEMO,65"});
    const QByteArray& held = positions.out;
    ASSERT_TRUE(positions.Until([](const QByteArray& text) { return text.contains("XYZ_DEMO,55\t"); }, 10000));
    // A market buy of 100 fills at the ask: PositionCost = -(100 x 50.10) = -5010.00.
    DdeTrader trader;
    ASSERT_TRUE(trader.LogIn(broker.dataPort, QStringLiteral("DEMO"), QStringLiteral("ddepass1")));
    ASSERT_TRUE(trader.Buy(QStringLiteral("DEMO"), QStringLiteral("XYZ"), 100));
    // $Unreal = -5010.00 + 100 x 50.05 = -5.00; $Total P/L the same (nothing realised); Avd Exe Prc
    // = 5010.00 / 100 = 50.10.
    ASSERT_TRUE(positions.Until(
        [](const QByteArray& text) {
            return LastDdeValue(text, "XYZ_DEMO,54") == "100.000000" && LastDdeValue(text, "XYZ_DEMO,55") == "-5.000000";
        },
        30000))
        << held.constData();
    EXPECT_EQ(LastDdeValue(held, "XYZ_DEMO,60"), QByteArray("-5.000000"));
    EXPECT_EQ(LastDdeValue(held, "XYZ_DEMO,65"), QByteArray("50.100000"));

    // The contracts in dollars, as orvix shows them: a market buy of 2 fills at the ask, a market sell of 1
    // at the bid; the record's money is per unit (the one left costs the average), the average stays per unit.
    struct ContractCase {
        const char* name;
        const char* sym; // as ordered, quoted and linked
        char instrument;
        const char* quote;                               // bid ask last
        const char *unreal, *real, *bought, *sold, *avg; // by hand
        double cost;                                     // the position's cost in dollars, by hand
    };
    const ContractCase contracts[] = {
        // Shares: 190.05 and 190.00: $Unreal -190.05 + 190.50 = 0.45, $Real -0.05, $Bot 380.10, $Sld 190.00.
        {"equity", "AAPL", 'E', "190.00 190.05 190.50", "0.450000", "-0.050000", "380.100000", "190.000000",
         "190.050000", -190.05},
        // 50 a point, 77.50 and 77.25: $Unreal (-77.50 + 78.00) x 50 = 25.00, $Real (77.25 - 77.50) x 50
        // = -12.50, $Bot 2 x 77.50 x 50 = 7,750.00, $Sld 3,862.50.
        {"index future", "ESH7", 'F', "77.25 77.50 78.00", "25.000000", "-12.500000", "7750.000000", "3862.500000",
         "77.500000", -3875.00},
        // 1,000 a point, more than the quote record's multiplier byte holds (it reads 232): the futures list
        // gives it. 70.05 and 70.00: $Unreal (-70.05 + 70.40) x 1,000 = 350.00, $Real -50.00, $Bot 140,100.00,
        // $Sld 70,000.00.
        {"crude future", "CLG7", 'F', "70.00 70.05 70.40", "350.000000", "-50.000000", "140100.000000",
         "70000.000000", "70.050000", -70050.00},
        // 100 shares a contract, 5.20 and 5.00: $Unreal (-5.20 + 6.10) x 100 = 90.00, $Real -20.00,
        // $Bot 1,040.00, $Sld 500.00.
        {"option", "IBM 270115C120", 'O', "5.00 5.20 6.10", "90.000000", "-20.000000", "1040.000000", "500.000000",
         "5.200000", -520.00},
    };
    // The contract's quote and position linked on d's server; with buy, bought there and then, else
    // served from the position list the server asked for at its start (a "DONE" poke applies it).
    std::vector<std::unique_ptr<CliAdvise>> clients;
    const auto valued = [&](DdeDesk& d, const ContractCase& k, bool buy) {
        const QByteArray sym(k.sym);
        const QByteArray quoteItem = sym + (k.instrument == 'O' ? ".O,1" : ",1");
        auto& quote = clients.emplace_back(
            std::make_unique<CliAdvise>(d, QStringList{"advise", "Q", QString::fromLatin1(quoteItem)}));
        const QByteArray last = QByteArray::number(QByteArray(k.quote).split(' ').at(2).toDouble(), 'f', 6);
        ASSERT_TRUE(quote->Until([&](const QByteArray& text) { return LastDdeValue(text, quoteItem) == last; }, 20000))
            << quote->out.constData();
        const QString key = QString::fromLatin1(sym + "_DEMO,");
        auto& position = clients.emplace_back(std::make_unique<CliAdvise>(
            d, QStringList{"advise", "P", key + "55", key + "56", key + "58", key + "59", key + "65"}));
        const QByteArray& held = position->out;
        ASSERT_TRUE(position->Until([&](const QByteArray& text) { return text.contains(sym + "_DEMO,55\t"); }, 10000));
        if (buy) {
            ASSERT_TRUE(trader.Buy(QStringLiteral("DEMO"), QString::fromLatin1(sym), 2, k.instrument));
            ASSERT_TRUE(trader.Buy(QStringLiteral("DEMO"), QString::fromLatin1(sym), 1, k.instrument, 'S'));
        } else {
            ASSERT_EQ(d.Cli({"poke", "P", "DONE", "P"}), 0);
        }
        ASSERT_TRUE(position->Until(
            [&](const QByteArray& text) {
                return LastDdeValue(text, sym + "_DEMO,55") == k.unreal && LastDdeValue(text, sym + "_DEMO,56") == k.real;
            },
            30000))
            << held.constData() << d.Log().toStdString();
        EXPECT_EQ(LastDdeValue(held, sym + "_DEMO,58"), QByteArray(k.bought));
        EXPECT_EQ(LastDdeValue(held, sym + "_DEMO,59"), QByteArray(k.sold));
        EXPECT_EQ(LastDdeValue(held, sym + "_DEMO,65"), QByteArray(k.avg));
        // The automation position object: the same dollars.
        const QVariantMap r = ax.Record(QString::fromLatin1(sym), k.instrument, QStringLiteral("DEMO"));
        EXPECT_EQ(r.value("nSharesBot").toInt(), 2);
        EXPECT_EQ(r.value("nSharesSld").toInt(), 1);
        EXPECT_NEAR(r.value("fDollarsBot").toDouble(), QByteArray(k.bought).toDouble(), 1e-6);
        EXPECT_NEAR(r.value("fDollarsSld").toDouble(), QByteArray(k.sold).toDouble(), 1e-6);
        EXPECT_NEAR(r.value("fReal").toDouble(), QByteArray(k.real).toDouble(), 1e-6);
        EXPECT_NEAR(r.value("fPositionCost").toDouble(), k.cost, 1e-6);
    };
    const auto endClients = [&] {
        for (auto& p : clients)
            p->Stop();
        clients.clear();
    };
    ASSERT_TRUE(ax.Create()) << desk.Log().toStdString();
    for (const ContractCase& k : contracts) {
        SCOPED_TRACE(k.name);
        broker.Command("quote " + QByteArray(k.sym) + ' ' + k.quote);
        ASSERT_NO_FATAL_FAILURE(valued(desk, k, true));
    }
    endClients();
    for (CliAdvise* p : {&positions, &quotes})
        p->Stop();

    // orvix ends (its DDE server with it) and starts again: the new server's position list gives the
    // same dollars as the live fills did.
    const qint64 firstServer = desk.DdePid();
    ::kill(pid_t(desk.proc.processId()), SIGTERM);
    ASSERT_TRUE(desk.proc.waitForFinished(20000));
    ASSERT_TRUE(WaitFor([&] { return !Running(firstServer); }, 15000));
    DdeDesk again(broker, QStringLiteral("demo"), QStringLiteral("ddepass1"), bus.address);
    ASSERT_TRUE(WaitFor([&] { return again.DdePid() > 0; }, 30000)) << again.Log().toStdString();
    ASSERT_TRUE(
        WaitFor([&] { return QFile::exists(QDir(again.runtime.path()).filePath(QStringLiteral("JUXDDE"))); }, 15000));
    // As a spreadsheet does: the new server's position list is in (REQUESTCHECK answers) before a
    // "DONE" poke applies it.
    QByteArray listed;
    ASSERT_TRUE(WaitFor([&] { return again.Cli({"request", "P", "REQUESTCHECK"}, &listed) == 0; }, 30000))
        << again.Log().toStdString();
    ASSERT_TRUE(ax.Create()) << again.Log().toStdString();
    for (const ContractCase& k : contracts) {
        SCOPED_TRACE(std::string("after a restart: ") + k.name);
        ASSERT_NO_FATAL_FAILURE(valued(again, k, false));
    }
    endClients();
}
// A position opened while no sheet links it (juxdde running) reads right at a sheet's first link of it,
// and a sheet that links only positions (no quote link of the symbol anywhere) values it at the
// market's last, moving with it, not at the previous close.
TEST(DdeDesk, APositionOpenedWhileNoSheetLinksItIsServedAndFollowsTheMarket)
{
    if (const QString missing = MissingProgram(); !missing.isEmpty()) GTEST_SKIP() << missing.toStdString();
    PrivateBus bus;
    ASSERT_TRUE(bus.Start()) << "dbus-daemon did not start";
    AxPositions ax(bus.address);
    DdeBroker broker;
    ASSERT_TRUE(broker.Start("DEMO ddepass1 dde\n", {QStringLiteral("--today"), QStringLiteral("2026-12-29"),
                                                      QStringLiteral("--time"), QStringLiteral("10:30:00")}));
    DdeDesk desk(broker, QStringLiteral("demo"), QStringLiteral("ddepass1"), bus.address);
    ASSERT_TRUE(WaitFor([&] { return desk.DdePid() > 0; }, 30000)) << desk.Log().toStdString();
    ASSERT_TRUE(
        WaitFor([&] { return QFile::exists(QDir(desk.runtime.path()).filePath(QStringLiteral("JUXDDE"))); }, 15000));
    // The server's position list is in, and with it its subscription to the account's positions.
    QByteArray none;
    ASSERT_TRUE(WaitFor([&] { return desk.Cli({"request", "P", "REQUESTCHECK"}, &none) == 0; }, 30000))
        << desk.Log().toStdString();
    ASSERT_TRUE(ax.Create()) << desk.Log().toStdString();
    DdeTrader trader;
    ASSERT_TRUE(trader.LogIn(broker.dataPort, QStringLiteral("DEMO"), QStringLiteral("ddepass1")));

    struct Case {
        const char* name;
        const char* sym;
        char instrument;
        const char* quote;      // bid ask last, held
        const char* moved;      // the same with another last
        const char *avg, *unreal, *movedUnreal; // by hand, in dollars
    };
    const Case cases[] = {
        // 2 bought at the ask 50.10: cost -100.20; at 50.05 $Unreal -0.10, at 51.05 1.90.
        {"equity", "XYZ", 'E', "50.00 50.10 50.05", "50.00 50.10 51.05", "50.100000", "-0.100000", "1.900000"},
        // 2 at 77.50, 50 a point: (-155.00 + 2 x 78.00) x 50 = 50.00, at 79.00 150.00.
        {"index future", "ESH7", 'F', "77.25 77.50 78.00", "77.25 77.50 79.00", "77.500000", "50.000000",
         "150.000000"},
        // 2 at 5.20, 100 shares a contract: (-10.40 + 2 x 6.10) x 100 = 180.00, at 7.10 380.00.
        {"option", "IBM 270115C120", 'O', "5.00 5.20 6.10", "5.00 5.20 7.10", "5.200000", "180.000000",
         "380.000000"},
    };
    std::vector<std::unique_ptr<CliAdvise>> sheets;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const QByteArray sym(k.sym);
        broker.Command("quote " + sym + ' ' + k.quote);
        ASSERT_TRUE(trader.Buy(QStringLiteral("DEMO"), QString::fromLatin1(sym), 2, k.instrument));
        // orvix has the fill's position (and has passed it on to its DDE server) before any sheet links it.
        ASSERT_TRUE(WaitFor(
            [&] { return ax.Record(QString::fromLatin1(sym), k.instrument, QStringLiteral("DEMO")).value("nSharesBot").toInt() == 2; },
            20000))
            << desk.Log().toStdString();
        const QString key = QString::fromLatin1(sym + "_DEMO,");
        auto& sheet =
            sheets.emplace_back(std::make_unique<CliAdvise>(desk, QStringList{"advise", "P", key + "54", key + "55", key + "65"}));
        const QByteArray& held = sheet->out;
        ASSERT_TRUE(sheet->Until(
            [&](const QByteArray& text) {
                return LastDdeValue(text, sym + "_DEMO,54") == "2.000000" && LastDdeValue(text, sym + "_DEMO,55") == k.unreal;
            },
            30000))
            << held.constData() << desk.Log().toStdString();
        EXPECT_EQ(LastDdeValue(held, sym + "_DEMO,65"), QByteArray(k.avg));
        broker.Command("quote " + sym + ' ' + k.moved);
        ASSERT_TRUE(sheet->Until([&](const QByteArray& text) { return LastDdeValue(text, sym + "_DEMO,55") == k.movedUnreal; },
                                 30000))
            << held.constData();
    }
    for (auto& sheet : sheets)
        sheet->Stop();
}

// orvix's data link stalls while another station of the trader buys at the broker, then drops: orvix
// logs in again, and its new session holds another position. The DDE server is given the new
// session's position list (REQUESTCHECK answers it once more): a "DONE" poke and a new link serve it.
TEST(DdeDesk, AfterAReloginThePositionTopicServesTheNewSessionsPositions)
{
    if (const QString missing = MissingProgram(); !missing.isEmpty()) GTEST_SKIP() << missing.toStdString();
    CFaultProxy proxy(LowFreePort()); // a plain port, as the broker's
    ASSERT_GT(proxy.Port(), 0);
    DdeBroker broker;
    broker.broker.dataProxy = &proxy;
    ASSERT_TRUE(broker.Start("DEMO ddepass1 dde\n"));
    const int brokerPort = broker.dataPort;
    broker.dataPort = proxy.Port(); // orvix logs in through the proxy
    broker.Command("quote XYZ 50.00 50.10 50.05");
    DdeDesk desk(broker, QStringLiteral("demo"), QStringLiteral("ddepass1"));
    ASSERT_TRUE(WaitFor([&] { return desk.DdePid() > 0; }, 30000)) << desk.Log().toStdString();
    ASSERT_TRUE(
        WaitFor([&] { return QFile::exists(QDir(desk.runtime.path()).filePath(QStringLiteral("JUXDDE"))); }, 15000));
    QByteArray listed;
    ASSERT_TRUE(WaitFor([&] { return desk.Cli({"request", "P", "REQUESTCHECK"}, &listed) == 0; }, 30000))
        << desk.Log().toStdString();
    EXPECT_EQ(listed, QByteArray("REQUESTCHECK\tEMPTY\n"));

    DdeTrader trader;
    ASSERT_TRUE(trader.LogIn(brokerPort, QStringLiteral("DEMO"), QStringLiteral("ddepass1")));
    ASSERT_TRUE(trader.Buy(QStringLiteral("DEMO"), QStringLiteral("XYZ"), 2));
    CliAdvise sheet(desk, {"advise", "P", "XYZ_DEMO,54"});
    ASSERT_TRUE(sheet.Until([](const QByteArray& text) { return LastDdeValue(text, "XYZ_DEMO,54") == "2.000000"; }, 20000))
        << sheet.out.constData();

    // 3 more while orvix hears nothing; its link drops and it logs in again: the new session holds 5.
    proxy.Stall(true);
    ASSERT_TRUE(trader.Buy(QStringLiteral("DEMO"), QStringLiteral("XYZ"), 3));
    proxy.Cut();
    proxy.Stall(false);
    ASSERT_TRUE(WaitFor([&] { return desk.Cli({"request", "P", "REQUESTCHECK"}, &listed) == 0; }, 60000))
        << desk.Log().toStdString();
    EXPECT_EQ(listed, QByteArray("REQUESTCHECK\tXYZ_DEMO,\n"));
    ASSERT_EQ(desk.Cli({"poke", "P", "DONE", "P"}), 0);
    ASSERT_TRUE(sheet.Until([](const QByteArray& text) { return LastDdeValue(text, "XYZ_DEMO,54") == "5.000000"; }, 20000))
        << sheet.out.constData();
    CliAdvise fresh(desk, {"advise", "P", "XYZ_DEMO,54"});
    ASSERT_TRUE(fresh.Until([](const QByteArray& text) { return LastDdeValue(text, "XYZ_DEMO,54") == "5.000000"; }, 20000))
        << fresh.out.constData();
    sheet.Stop();
    fresh.Stop();
}

// A DDE server killed while orvix runs: orvix logs its end under the address its link came from,
// starts no other, and ends on SIGTERM as before.
TEST(DdeDesk, AKilledServerIsLogged)
{
    if (const QString missing = MissingProgram(); !missing.isEmpty()) GTEST_SKIP() << missing.toStdString();
    DemoDesk demo;
    ASSERT_NO_FATAL_FAILURE(demo.Start());
    DdeDesk& desk = *demo.desk;
    const qint64 dde = demo.dde;
    // Linked: its position list came through orvix.
    ASSERT_TRUE(WaitFor([&] { return desk.Cli({"request", "P", "REQUESTCHECK"}) == 0; }, 30000))
        << desk.Log().toStdString();
    const auto linked = QRegularExpression(QStringLiteral("Local client connected\\((127\\.0\\.0\\.1:\\d+)\\)")).match(desk.Log());
    ASSERT_TRUE(linked.hasMatch()) << desk.Log().toStdString();
    const QString ended = QStringLiteral("JuxDde.exe ended(%1)").arg(linked.captured(1));
    EXPECT_FALSE(desk.Log().contains(ended));

    ASSERT_EQ(::kill(pid_t(dde), SIGKILL), 0);
    ASSERT_TRUE(WaitFor([&] { return !Running(dde); }, 15000));
    ASSERT_TRUE(WaitFor([&] { return desk.Log().contains(ended); }, 15000)) << desk.Log().toStdString();
    EXPECT_EQ(desk.Log().count(QStringLiteral("Started JuxDde.exe")), 1);

    ::kill(pid_t(desk.proc.processId()), SIGTERM);
    ASSERT_TRUE(desk.proc.waitForFinished(20000));
    EXPECT_EQ(desk.proc.exitStatus(), QProcess::NormalExit);
    EXPECT_FALSE(desk.Log().contains(QStringLiteral("ended: no link"))) << desk.Log().toStdString();
}

TEST(DdeDesk, UserWithoutTheRightGetsNoServer)
{
    for (const QString& p : {kOrvix, kJuxDde, kSim})
        if (!QFile::exists(p)) GTEST_SKIP() << p.toStdString() << " is not built";
    DdeBroker broker;
    ASSERT_TRUE(broker.Start("PLAIN plainpass1\n"));
    DdeDesk desk(broker, QStringLiteral("plain"), QStringLiteral("plainpass1"));
    ASSERT_TRUE(WaitFor([&] { return desk.Log().contains(QStringLiteral("Logged in")); }, 30000))
        << desk.Log().toStdString();
    ASSERT_TRUE(WaitFor([&] { return QFile::exists(desk.home.filePath(QStringLiteral("$JuxFees.dat"))); }, 15000));
    ::kill(pid_t(desk.proc.processId()), SIGTERM);
    ASSERT_TRUE(desk.proc.waitForFinished(20000));
    EXPECT_FALSE(desk.Log().contains(QStringLiteral("JuxDde"))) << desk.Log().toStdString();
    EXPECT_FALSE(QFile::exists(QDir(desk.runtime.path()).filePath(QStringLiteral("JUXDDE"))));
}
