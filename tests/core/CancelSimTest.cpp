// Against orvix-sim: bulk cancels of resting orders, the destination list and mail
// between two stations, through the cache and its message handler.
#include <gtest/gtest.h>

#include "AnnSimTest.h"
#include "common/DayOrder.h"
#include "common/SimBroker.h"
#include "common/TestWait.h"
#include "common/CoreTestUtil.h"
#include "core/cache/PropDestItemEx.h"
#include "protocol/admin/MailMsgs.h"
#include "protocol/orders/OrderMsgs.h"
#include "protocol/orders/OrderUpdateMsgs.h"

namespace {

struct CancelSim : AnnSimTest {
    // The macro turns a fatal failure inside StartAsAnn into one of SetUp itself, and gtest then
    // skips the test body instead of running it without a started session.
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(StartAsAnn("ANN secret accounts=A1\nBOB pw2 accounts=B1\n")); }
    // Sends the order, then polls the cache's open orders until the one with this temp id has a
    // positive record id. Returns 0 when the wait ends first, which is why callers assert on the
    // result. The temp id must be unique within a test, or the id of another order could come
    // back.
    qint32 PlaceRestingOrder(const QString& sym, char side, const QString& tempId)
    {
        COrderMsg o;
        // A limit far from the market: it rests.
        FillDayOrder(o, QStringLiteral("A1"), sym, side, 100, side == 'B' ? 1.00 : 9999.00, tempId);
        g.SendToServer(o);
        qint32 id = 0;
        WaitFor([&] {
            for (const auto& [key, order] : *cache().GetOpenOrderMap('E'))
                if (order->m_TempId == tempId && order->m_RecordId > 0) id = order->m_RecordId;
            return id > 0;
        });
        return id;
    }
};

TEST_F(CancelSim, BulkCancelsReachTheServerAndCloseTheOrders)
{
    const qint32 buy = PlaceRestingOrder("IBM", 'B', "T-1");
    const qint32 sell = PlaceRestingOrder("IBM", 'S', "T-2");
    const qint32 other = PlaceRestingOrder("MSFT", 'B', "T-3");
    ASSERT_GT(buy, 0);
    ASSERT_GT(sell, 0);
    ASSERT_GT(other, 0);

    // The three orders separate the two filters: the IBM sell must survive because of its side,
    // the MSFT buy because of its symbol.
    cache().CancelOrders("IBM", CBaseCache::CxlBuys, QString(), 'E');
    ASSERT_TRUE(WaitFor([&] { return !cache().FindOpenOrder(buy); })) << broker.sim.StdErr().constData();
    EXPECT_TRUE(cache().FindOpenOrder(sell));
    EXPECT_TRUE(cache().FindOpenOrder(other));

    cache().CancelAllOpenOrders();
    ASSERT_TRUE(WaitFor([&] { return cache().GetOpenOrderMap('E')->empty(); }));
    // FindOrder still returns an order that has left the open map, so its final status can be read
    // here.
    EXPECT_EQ(cache().FindOrder(sell)->m_Status, OrderStatus::Canceled);
}

TEST_F(CancelSim, DestinationListComesFromTheServer)
{
    // The login asks for it once the account list is in; asked again, it comes again.
    ASSERT_TRUE(WaitFor([&] { return host.destLists == 1; }));
    g.RequestPropDestList();
    ASSERT_TRUE(WaitFor([&] { return host.destLists == 2; }));
    QStringList dests;
    // Each entry is the destination followed by its instrument letter, so destination * with
    // instrument E gives *E. The list comparison below also checks the order and would show a
    // duplicate.
    for (const auto& d : cache().m_destProperties)
        dests << d->m_Dest + QLatin1Char(d->m_Instrument);
    EXPECT_EQ(dests,
              (QStringList{"*E",       "*F",         "*O",         "*X",    "AMEXO",   "ARCAE",   "BAMLA",
                           "BAMLE",    "BESTA",      "BESTE",      "BOFAA", "BOFAE",   "BOSXO",   "CBOEO",
                           "CITADELA", "CITADELE",   "CLEARPOOLA", "CLEARPOOLE", "DTTXA", "DTTXE", "FBCOA",
                           "FBCOE",    "GLBXF",      "ISEO",       "ITGA",  "ITGE",    "LHMSA",   "LHMSE",
                           "LIMEA",    "LIMEE",      "MIAXO",      "MLA",   "MLE",     "MLASIAA", "MLASIAE",
                           "MLCANA",   "MLCANE",     "MLEUA",      "MLEUE", "NITEA",   "NITEE",   "NSDQE",
                           "PHLXO",    "WEDBUSHA",   "WEDBUSHE"}));
}

TEST_F(CancelSim, MailBetweenStations)
{
    SimLink bob;
    ASSERT_TRUE(bob.Connect(broker.sim.dataPort, false));
    bob.SendLogin("BOB", "pw2");
    ASSERT_TRUE(bob.Next<CLoginMsg>(0));
    // Bob writes to ann: the workstation lights its mail indicator.
    CNewMailMsg note;
    note.m_Station = QStringList{"ANN"};
    note.m_Text = "lunch?";
    ASSERT_TRUE(bob.socket->SendMsg(note));
    ASSERT_TRUE(WaitFor([&] { return host.mailIndicator; })) << broker.sim.StdErr().constData();

    // A satellite of ann's answers through the workstation, in ann's name.
    SocketPair satellite(6001);
    AddClient(satellite);
    CNewMailMsg answer;
    answer.m_Station = QStringList{"BOB"};
    answer.m_Text = "yes";
    answer.m_OriginPid = "BOB"; // not the satellite's to choose
    HandleReceived(answer, satellite.raw);
    std::unique_ptr<CMailMsg> mail;
    // Message 0 was the login reply, so the search starts at 1 and takes the first mail among the
    // next three; other messages may come before it.
    for (size_t i = 1; i < 4 && !mail; ++i) {
        auto next = bob.Decoded(i);
        // The type check makes the static_cast valid, and release hands the message to mail; a
        // message of another type is freed at the end of its pass.
        if (next && next->GetType() == MsgTypes::MailMsg) mail.reset(static_cast<CMailMsg*>(next.release()));
    }
    ASSERT_TRUE(mail);
    EXPECT_EQ(mail->m_Text, "yes");
    EXPECT_EQ(mail->m_OriginPid, "ANN");
}

} // namespace
