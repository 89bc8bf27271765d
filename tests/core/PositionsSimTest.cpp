// Positions from the simulated broker: the position list paged in, positions that fills
// bring as streamed updates, and a later session's list that holds them.
#include <QFile>
#include <gtest/gtest.h>

#include "common/SimClient.h"
#include "common/TestNet.h"
#include "common/TestWait.h"
#include "common/CoreTestUtil.h"
#include "core/cache/ItemInfo.h"
#include "core/cache/PositionItemEx.h"
#include "core/session/SessionUi.h"
#include "protocol/accounts/AcctMsgs.h"
#include "protocol/orders/OrderMsgs.h"

namespace {

// The session's dialogs: nothing asked, nothing shown.
class QuietUi : public ILoginUi, public ISessionHost {
public:
    void ShowProgress(const QString&) override {}
    bool IsProgressShown() const override { return false; }
    void AddProgressLine(const QString&, bool) override {}
    void CloseProgress() override {}
    bool AskCredentials(QString&, bool, QString&, bool&) override { return false; }
    bool ShowRejection(const QString&, bool) override { return false; }
    bool AskNewPassword(const QString&, QString&) override { return false; }
    void ShowMessage(const QString&, const QString&, Icon) override {}
    void PostExitCommand(bool) override {}
};

// One logged-in session of the workstation's core against the broker.
struct SimSession : CoreFixture {
    QuietUi ui;
    explicit SimSession(int dataPort)
    {
        g.SetLoginUi(&ui);
        g.SetSessionHost(&ui);
        g.SetTimerPeriods(1500, 200); // the first pass connects the data server sooner than in a real run
        g.SetMessageHandler([this](CBaseMsg& msg, CDataSocket* link) { handler().HandleMessage(&msg, link); });
        qputenv("ORVIX_PASSWORD", "secret1");
        g.ParseCommandLine({QStringLiteral("/Pid:DEMO"), QStringLiteral("/ServerParams"),
                            QStringLiteral("/Cs:127.0.0.1:%1").arg(dataPort)});
    }
    ~SimSession()
    {
        g.ShutdownSession();
        qunsetenv("ORVIX_PASSWORD");
    }
    bool LogIn()
    {
        if (!g.StartLogin()) return false;
        if (!WaitFor([&] { return g.IsLoggedIn() && handler().StationConfigReceived(); }, 10000)) return false;
        // Positions are filed under the accounts of the station's account list.
        return WaitFor([&] { return cache().IsAccountListComplete() && cache().FindAccount(u"D1"); }, 10000);
    }
    void Buy(const char* sym, int qty, const char* tempId)
    {
        COrderMsg order;
        order.m_Acct = QStringLiteral("D1");
        order.m_Sym = QLatin1String(sym);
        order.m_Side = 'B';
        order.m_Qty = qty;
        order.m_PriceType = PriceTypes::Mkt;
        order.m_Tif = 'D';
        order.m_TempId = QLatin1String(tempId);
        order.AddMsgReason(MsgReasons::Create);
        g.SendToServer(order);
    }
    int Qty(const char* sym) { return cache().GetPositionQty(u"D1", QString::fromLatin1(sym), 'E', false); }
};

} // namespace

TEST(PositionsSim, ListAndStreamedUpdatesReachTheCache)
{
    TempCwd cwd;
    {
        QFile users(QStringLiteral("users.txt"));
        ASSERT_TRUE(users.open(QIODevice::WriteOnly));
        users.write("DEMO secret1 accounts=D1\n");
    }
    const QString usersFile = QDir::current().filePath(QStringLiteral("users.txt"));
    SimProcess sim;
    bool started = false;
    for (int tries = 0; tries < 5 && !started; ++tries)
        started = sim.Start({"--data-port", QString::number(LowFreePort()), "--quote-port",
                             QString::number(LowFreePort()), "--users", usersFile, "--quote-rate", "0"});
    ASSERT_TRUE(started);

    {
        SimSession s(sim.dataPort);
        ASSERT_TRUE(s.LogIn()) << sim.StdErr().constData();
        s.cache().RequestPositionList(0);
        ASSERT_TRUE(WaitFor([&] { return s.cache().Lists().m_positionListComplete; }, 5000));
        EXPECT_EQ(s.cache().CountPositions(), 0);
        EXPECT_EQ(s.host.startups, 1);

        // Fills bring position updates: 150 shares fill in two executions.
        s.Buy("IBM", 150, "T-1");
        s.Buy("MSFT", 40, "T-2");
        ASSERT_TRUE(WaitFor([&] { return s.Qty("IBM") == 150 && s.Qty("MSFT") == 40; }, 5000))
            << s.Qty("IBM") << " " << s.Qty("MSFT");
        EXPECT_EQ(s.cache().CountPositions(), 2);
        const CPositionItemEx* ibm = s.cache().FindPosition(u"D1", u"IBM", 'E');
        ASSERT_TRUE(ibm);
        EXPECT_EQ(ibm->m_SharesBot, 150);
        EXPECT_EQ(ibm->m_TicketsBot, 2);
        EXPECT_GT(ibm->m_DollarsBot, 0);
        s.cache().RebuildAccountTotals();
        EXPECT_GT(s.cache().m_accountTotals.at(QStringLiteral("D1"))->m_marketValue, 0);
    }

    // A new session finds them in the broker's position list.
    SimSession later(sim.dataPort);
    ASSERT_TRUE(later.LogIn()) << sim.StdErr().constData();
    later.cache().RequestPositionList(0);
    ASSERT_TRUE(WaitFor([&] { return later.cache().Lists().m_positionListComplete; }, 5000));
    EXPECT_EQ(later.cache().CountPositions(), 2);
    EXPECT_EQ(later.Qty("IBM"), 150);
    EXPECT_EQ(later.Qty("MSFT"), 40);
}
