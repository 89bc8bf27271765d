// orvix-sim's Brazilian futures on loopback: the market's contract list and a contract's book by
// position, streamed as changes of single places that keep each place's price.
#include <QSet>
#include <map>
#include <gtest/gtest.h>

#include "common/SimClient.h"
#include "sim/FrameClient.h"
#include "protocol/marketdata/BookMsgs.h"
#include "protocol/marketinfo/SymbolMsgs.h"

namespace {

struct BmfBookSim : QuoteServerSim<200> {};

TEST_F(BmfBookSim, TheMarketListsItsMiniContracts)
{
    CFuturesSymListRqstMsg rqst;
    rqst.m_Object = QStringLiteral("-BMFBFL1.BR-");
    ASSERT_TRUE(quotes.Send(rqst));
    auto reply = quotes.NextOf<CFuturesSymListRplyMsg>(MsgTypes::FuturesSymListRplyMsg);
    ASSERT_TRUE(reply);
    ASSERT_EQ(reply->m_Sym.size(), 3);
    for (const QString& symbol : reply->m_Sym) EXPECT_TRUE(symbol.endsWith(QLatin1String(".BR"))) << symbol.toStdString();
    EXPECT_TRUE(reply->m_Sym[0].startsWith(QLatin1String("WIN")));
    EXPECT_TRUE(reply->m_Sym[2].startsWith(QLatin1String("WDO")));
    EXPECT_EQ(reply->m_Items.size(), 3);
}

TEST_F(BmfBookSim, ABookByPositionThenChangesOfItsPlacesUntilUnsubscribed)
{
    const QString symbol = QStringLiteral("WINZ6.BR");
    CBookRqstMsg rqst;
    auto reply =
        SubscribeBookByPosition(quotes, rqst, QStringLiteral("-BOOKBMFB.FUT-"), symbol, QStringLiteral("BMFBF"));
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->m_Sym, symbol);
    EXPECT_EQ(reply->m_DisplayType, 4);
    // Each side's places in order, the best price first, the broker of each order named.
    std::map<std::pair<char, int>, double> prices;
    std::map<char, double> previous{{'B', 1e9}, {'S', 0}};
    const QSet<QString> brokers{QStringLiteral("3"),  QStringLiteral("8"),   QStringLiteral("27"), QStringLiteral("40"),
                                QStringLiteral("72"), QStringLiteral("85"),  QStringLiteral("114"),
                                QStringLiteral("120"), QStringLiteral("127"), QStringLiteral("147")};
    for (CBookItem* it = reply->GetFirstItem(); it; it = reply->GetNextItem()) {
        ASSERT_TRUE(it->m_Side == 'B' || it->m_Side == 'S');
        EXPECT_FALSE(it->m_MarketMakerId.isEmpty());
        EXPECT_TRUE(brokers.contains(it->m_MarketMakerId)) << it->m_MarketMakerId.toStdString();
        EXPECT_GT(it->m_Qty, 0);
        if (it->m_Side == 'B') EXPECT_LE(it->m_Price, previous['B']);
        else EXPECT_GE(it->m_Price, previous['S']);
        previous[it->m_Side] = it->m_Price;
        prices[{it->m_Side, it->m_OrderId}] = it->m_Price;
    }
    ASSERT_EQ(prices.size(), 30u);
    EXPECT_EQ(prices.begin()->first.second, 0);

    // A change names a place of the snapshot and keeps that place's price.
    for (int i = 0; i < 8; ++i) {
        auto u = quotes.NextOf<CBookUpdateMsg>(MsgTypes::BookUpdateMsg);
        ASSERT_TRUE(u) << "update " << i;
        EXPECT_EQ(u->m_Sym, symbol);
        EXPECT_EQ(u->m_DisplayType, 4);
        EXPECT_EQ(u->m_Action, 'C');
        const auto place = prices.find({char(u->m_Side), int(u->m_OrderId)});
        ASSERT_NE(place, prices.end()) << u->m_OrderId;
        EXPECT_DOUBLE_EQ(u->m_Price, place->second);
        // Keyed by the book; the place's broker is the update's origin, as in the snapshot's items.
        EXPECT_EQ(u->m_Object, symbol + QStringLiteral("@BMFBF-4"));
        EXPECT_TRUE(brokers.contains(u->m_Origin)) << u->m_Origin.toStdString();
        EXPECT_TRUE(u->m_EntryText.isEmpty());
    }

    CBookRqstMsg unsub;
    unsub.m_Object = rqst.m_Object;
    unsub.m_Sym = symbol;
    unsub.m_Origin = rqst.m_Origin;
    unsub.m_DisplayType = 4;
    unsub.m_Registering = 0;
    unsub.m_SnapQuote = false;
    ASSERT_TRUE(quotes.Send(unsub));
    EXPECT_TRUE(QuietAfterTheGrace());
}

} // namespace
