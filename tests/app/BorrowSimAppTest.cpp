// What the order checks ask of the simulated broker, as the application's cache sees it:
// a short sale of a hard-to-borrow symbol comes back as the "Order Rejected" report, a
// locate lands on the cached position and its answer on the asking window, the
// easy-to-borrow answer reaches the asking window, and the quote records carry the
// board lot and the short-sale restriction.
#include <gtest/gtest.h>

#include "app/shell/AppWindowHost.h"
#include "common/AppTestUtil.h"
#include "common/DayOrder.h"
#include "common/SimBroker.h"
#include "common/TestWait.h"
#include "core/cache/BaseCache.h"
#include "core/cache/PositionItemEx.h"
#include "core/cache/QuoteInfo.h"
#include "core/cache/RegBase.h"
#include "core/global/Global.h"
#include "protocol/admin/PositionMaintMsgs.h"
#include "protocol/marketdata/QuoteMsgs.h"
#include "protocol/orders/OrderMsgs.h"
#include "protocol/session/SessionMsgs.h"

namespace {

// A window that keeps the replies to its requests.
class BorrowAskingWindow : public CRegBase {
public:
    qint32 ReceiverId() const override { return 4715; }
    void OnRequestReply(CBaseMsg& msg) override
    {
        types.append(msg.GetType());
        if (msg.GetType() == MsgTypes::EtbInfoRplyMsg) values.append(static_cast<CGeneralMsg&>(msg).m_Value);
        if (msg.GetType() == MsgTypes::BulletMaintRplyMsg) values.append(static_cast<CBulletMaintRplyMsg&>(msg).m_Text);
    }
    QList<int> types;
    QStringList values;
};

// The application's host with its reports kept and the asking window open.
class BorrowSimHost : public ReportingAppHost {
public:
    CRegBase* MainWindow() override { return &main; }
    CRegBase* FindWindow(qint32 id) override
    {
        return id == asking.ReceiverId() ? &asking : CAppWindowHost::FindWindow(id);
    }

    StandInWindow main{4714, 151};
    BorrowAskingWindow asking;
};

} // namespace

using BorrowAppSim = SimAppTest;

TEST_F(BorrowAppSim, CacheSeesRefusalLocateBoardLotAndRestriction)
{
    BorrowSimHost host;
    ASSERT_NO_FATAL_FAILURE(StartDemo("accounts=DEMO1", {"--quote-rate", "0", "--restricted", "XYZ"}, &host));
    if (IsSkipped()) return;
    CGlobal& g = Global();
    SimProcess& sim = broker.sim;
    ASSERT_TRUE(WaitFor([&] { return !g.m_quoteConns.isEmpty(); }, 10000)) << "the quote link is up";
    CBaseCache& cache = g.GetCache();
    // Position updates are taken once the session's position list is in.
    ASSERT_TRUE(WaitFor([&] { return cache.Lists().m_positionListComplete; }, 10000));

    COrderMsg order;
    FillDayOrder(order, QStringLiteral("DEMO1"), QStringLiteral("XYZ"), 'T', 100, 0, QStringLiteral("HTB-1"));
    ASSERT_TRUE(g.SendToServer(order));
    ASSERT_TRUE(WaitFor([&] { return !host.reports.empty(); }, 5000)) << sim.StdErr().constData();
    EXPECT_EQ(host.reports[0].title, QStringLiteral("Order Rejected"));
    EXPECT_EQ(host.reports[0].heading, QStringLiteral("Order has been rejected for the following reason:"));
    EXPECT_EQ(host.reports[0].text, QStringLiteral("XYZ is hard to borrow: a short sale needs located shares"));

    CBulletMaintRqstMsg locate;
    locate.m_Acct = QStringLiteral("DEMO1");
    locate.m_Sym = QStringLiteral("XYZ");
    locate.m_Locate = 500;
    locate.m_LocateBroker = QStringLiteral("LB1");
    locate.m_SourceThreadId = host.asking.ReceiverId();
    ASSERT_TRUE(g.SendToServer(locate));
    ASSERT_TRUE(WaitFor([&] { return cache.FindPosition(u"DEMO1", u"XYZ", 'E') != nullptr; }, 5000));
    const CPositionItemEx* position = cache.FindPosition(u"DEMO1", u"XYZ", 'E');
    EXPECT_EQ(position->m_Locate, 500);
    EXPECT_EQ(position->m_LocateBroker, QStringLiteral("LB1"));
    ASSERT_TRUE(WaitFor([&] { return !host.asking.types.isEmpty(); }, 5000));
    EXPECT_EQ(host.asking.types, QList<int>{MsgTypes::BulletMaintRplyMsg});
    EXPECT_EQ(host.asking.values, QStringList{QString()}) << "an empty text: done";

    for (const char* sym : {"GE", "XYZ"}) {
        CGeneralMsg etb;
        etb.m_type = MsgTypes::EtbInfoRqstMsg;
        etb.m_Object = QStringLiteral("DEMO1");
        etb.m_Value = QStringLiteral("DEMO1,%1").arg(QLatin1String(sym));
        etb.m_SourceThreadId = host.asking.ReceiverId();
        ASSERT_TRUE(g.SendToServer(etb));
    }
    ASSERT_TRUE(WaitFor([&] { return host.asking.types.size() == 3; }, 5000));
    EXPECT_EQ(host.asking.values.mid(1), QStringList({"DEMO1,GE,Y,Y", "DEMO1,XYZ,N,N"}));

    AskQuotes({QStringLiteral("BA"), QStringLiteral("XYZ")}, host.main.ReceiverId());
    ASSERT_TRUE(WaitFor([&] { return cache.FindQuoteInfo(u"XYZ", 0) && cache.FindQuoteInfo(u"BA", 0); }, 5000));
    EXPECT_EQ(cache.FindQuoteInfo(u"BA", 0)->m_Aux2, 10);
    EXPECT_EQ(cache.FindQuoteInfo(u"XYZ", 0)->m_Aux2, 100);
    EXPECT_EQ(cache.FindQuoteInfo(u"XYZ", 0)->m_ShortRestriction, 2);
    EXPECT_EQ(cache.FindQuoteInfo(u"BA", 0)->m_ShortRestriction, 0);
}
